// Questions the file, export, archive and copy commands ask about a profile:
// file titles, the proposed profile file name, the attachments a profile
// file names, the info parts of a section and the row numbers.
#include "core/ProfileQueries.h"

#include "core/CommonUtility.h"
#include "core/UnsafeNameChars.h"
#include "model/DeviceModelKind.h"
#include "model/InfoMember.h"
#include "model/ProfileModel.h"
#include "model/ProfileReader.h"
#include "model/RangeValue.h"
#include "platform/StrToUL.h"
#include "platform/StringTable.h"

#include <QRegularExpression>

#include <memory>

namespace {

// Labels of the members the proposed file name is made of, and its pieces.
enum : unsigned {
    IDS_NAME_MEMBER_FIRST = 62028,
    IDS_NAME_MEMBER_SECOND = 62029,
    IDS_NAME_MEMBER_BRACKETED = 62030,
    IDS_NAME_SEPARATOR = 62031,
    IDS_NAME_MEMBER_VERSION = 62032,
    IDS_NAME_OPEN_BRACKET = 62033,
    IDS_NAME_CLOSE_BRACKET = 62034,
    IDS_NAME_MEMBER_VERSION_FALLBACK = 62035,
    IDS_NAME_MEMBER_FILE = 62036,
    IDS_DEVICE_INFO_REPLACE_LABEL = 62068,
    IDS_NAME_MEMBER_PREFIX = 62072,
    IDS_ATTACHED_DEVICE_INFO = 400,
    IDS_ATTACHED_NO_FILE_NAME = 403,
};

const QChar kInvalidFileNameChars[] = {u'\\', u'/', u':', u'?', u'"', u'<', u'>', u'|'};

// The DATA item of the header member labelled with string id, by the rule
// the header, the tree's caption and the stamps take (FindHeaderMember);
// null when no part holds the member or the member has no DATA item.
CMSF_Profile_ItemInfo* FindMemberData(CMSF_Profile_ProfileData* pProfile, quint32 dwSectionType,
                                      quint32 dwPartType, const QString& label)
{
    CMSF_Profile_ElemInfo* pElem = FindHeaderMember(pProfile, dwSectionType, dwPartType, label);
    return pElem ? pElem->FindItem(ITEMTYPE_DATA) : nullptr;
}

CMSF_Profile_ItemInfo* FindDeviceData(CMSF_Profile_ProfileData* pProfile, const QString& label)
{
    return FindMemberData(pProfile, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, label);
}

CMSF_Profile_ItemInfo* FindDeviceData(CMSF_Profile_ProfileData* pProfile, unsigned id)
{
    return FindDeviceData(pProfile, LoadResourceString(id));
}

// The value of a DATA item that counts (InfoValueIndex); an item without
// values fails as its first value is asked for.
QString ValueText(CMSF_Profile_ItemInfo* pData)
{
    const qsizetype index = InfoValueIndex(pData);
    return index < 0 ? pData->GetValueText() : pData->m_arrData[index].strText;
}

// The archive's view of the same value: as the value's notation reads
// plainly (GetPlainValue).
QString PlainValueText(CMSF_Profile_ItemInfo* pData)
{
    const qsizetype index = InfoValueIndex(pData);
    if (index < 0 || pData->m_arrData.size() == 1)
        return pData->GetPlainValue();
    // Read as the value alone, in the member's place (its notation follows
    // the profile's format version).
    CMSF_Profile_ItemInfo single(*pData);
    single.m_pParentElem = pData->m_pParentElem;
    single.SetValues({pData->m_arrData[index]});
    return single.GetPlainValue();
}

// The DATA item of the part's member of the label (FindInfoMember).
CMSF_Profile_ItemInfo* FindLabelledData(CMSF_Profile_PartInfo* pPart, const char* label)
{
    CMSF_Profile_ElemInfo* pElem = FindInfoMember(pPart, QString::fromLatin1(label));
    return pElem ? pElem->FindItem(ITEMTYPE_DATA) : nullptr;
}

const CMSF_Profile_SectionInfo* FirstSectionOfType(const CMSF_Profile_ProfileData* pProfile, quint32 dwType)
{
    CMSF_Profile_ConstSectionArray sections;
    pProfile->Get(dwType, sections);
    return sections.isEmpty() ? nullptr : sections.first();
}

const CMSF_Profile_PartInfo* FirstPartOfType(const CMSF_Profile_SectionInfo* pSection, quint32 dwType)
{
    for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
        if (pPart && pPart->m_dwPartType == dwType)
            return pPart;
    }
    return nullptr;
}

// The name is made of values the profile's author typed: it must never
// carry a folder part or a parent reference that would let a later write
// leave the folder the user chose, nor a control character (a line break
// in a file name breaks every list and script that meets it) or a mark
// that changes how it displays.
void RemoveUnsafeNameParts(QString& name)
{
    RemoveUnsafeNameChars(name);
    name.remove(u'/');
    name.remove(u'\\');
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("."));
}

// The extension of a path's last element from its last "." on; empty
// when that element has no ".".
qsizetype ExtensionStart(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > path.lastIndexOf(u'/') ? dot : path.size();
}

// The C library's unsigned conversion with base 0 reads the whole text:
// "0x" and hexadecimal digits, "0" and octal digits, or decimal digits,
// after optional white space and a sign.
bool IsWholeUnsignedNumber(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A[ \\t\\n\\v\\f\\r]*[+-]?(0[xX][0-9A-Fa-f]+|0[0-7]*|[1-9][0-9]*)\\z"));
    return pattern.match(text).hasMatch();
}

}  // namespace

void RemoveInvalidFileNameChars(QString& text)
{
    for (QChar c : kInvalidFileNameChars)
        text.remove(c);
}

void CCommonUtility::GetCurrentFileTitle(QString& out) const
{
    out.clear();
    const qsizetype slash = m_strFilePath.lastIndexOf(u'/');
    if (slash < 0)
        return;
    out = m_strFilePath.mid(slash + 1);
    const qsizetype dot = out.lastIndexOf(u'.');
    if (dot >= 0)
        out.truncate(dot);
}

const CMSF_Profile_PartInfo* CCommonUtility::GetDeviceInfoPart(const CMSF_Profile_SectionInfo* pSection)
{
    if (!pSection)
        return nullptr;
    const QString replaceLabel = LoadResourceString(IDS_DEVICE_INFO_REPLACE_LABEL);
    for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
        if (pPart && pPart->m_dwPartType == PARTTYPE_DEVICE_INFO && pPart->m_strLabel != replaceLabel)
            return pPart;
    }
    return nullptr;
}

const CMSF_Profile_PartInfo* CCommonUtility::GetCommIfInfoPart(const CMSF_Profile_SectionInfo* pSection)
{
    return pSection ? FirstPartOfType(pSection, PARTTYPE_COMM_IF_INFO) : nullptr;
}

int CCommonUtility::MakeDefaultFileName(CMSF_Profile_ProfileData* pProfile, QString* pOut, QStringList* pNeeded) const
{
    if (!pProfile || !pOut)
        return 0;
    // Says what the name needs; the result of every failure below.
    const auto needs = [pNeeded](unsigned memberId, const QString& part) {
        if (pNeeded)
            *pNeeded = QStringList{LoadResourceString(memberId), part};
        return 0;
    };
    // The members are the header's, in whichever DEVICE section they stand;
    // a missing one is said of the first device-information part.
    CMSF_Profile_PartInfo* pDeviceInfo = FindHeaderPart(pProfile, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO);
    if (!pDeviceInfo)
        return needs(IDS_NAME_MEMBER_FIRST, GetPartTypeName(PARTTYPE_DEVICE_INFO));
    const QString deviceInfo = pDeviceInfo->m_strLabel;

    const QString sep = LoadResourceString(IDS_NAME_SEPARATOR);
    QString name;

    if (CMSF_Profile_ItemInfo* pData = FindDeviceData(pProfile, IDS_NAME_MEMBER_PREFIX)) {
        const QString value = ValueText(pData);
        if (!value.isEmpty() && value != QLatin1String("0x00"))
            name = value + sep;
    }

    CMSF_Profile_ItemInfo* pFirst = FindDeviceData(pProfile, IDS_NAME_MEMBER_FIRST);
    if (!pFirst)
        return needs(IDS_NAME_MEMBER_FIRST, deviceInfo);
    name += ValueText(pFirst);

    CMSF_Profile_ItemInfo* pSecond = FindDeviceData(pProfile, IDS_NAME_MEMBER_SECOND);
    if (!pSecond)
        return needs(IDS_NAME_MEMBER_SECOND, deviceInfo);
    name += sep + ValueText(pSecond);

    if (CMSF_Profile_ItemInfo* pData = FindDeviceData(pProfile, IDS_NAME_MEMBER_BRACKETED)) {
        const QString value = ValueText(pData);
        if (!value.isEmpty())
            name += LoadResourceString(IDS_NAME_OPEN_BRACKET) + value + LoadResourceString(IDS_NAME_CLOSE_BRACKET);
    }

    QString version;
    if (CMSF_Profile_ItemInfo* pData = FindDeviceData(pProfile, IDS_NAME_MEMBER_VERSION))
        version = ValueText(pData);
    if (version.isEmpty()) {
        // Without a display version the plain version stands in, even empty.
        CMSF_Profile_ItemInfo* pFallback = FindDeviceData(pProfile, IDS_NAME_MEMBER_VERSION_FALLBACK);
        if (!pFallback)
            return needs(IDS_NAME_MEMBER_VERSION_FALLBACK, deviceInfo);
        version = ValueText(pFallback);
    }
    RemoveInvalidFileNameChars(version);
    name += sep + version;

    // The member, in whichever FILE section, as the header reads it.
    const CMSF_Profile_PartInfo* pFileInfo = FindHeaderPart(pProfile, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO);
    if (!pFileInfo)
        return needs(IDS_NAME_MEMBER_FILE, GetPartTypeName(PARTTYPE_FILE_INFO));
    CMSF_Profile_ItemInfo* pFileData =
        FindMemberData(pProfile, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, LoadResourceString(IDS_NAME_MEMBER_FILE));
    if (!pFileData)
        return needs(IDS_NAME_MEMBER_FILE, pFileInfo->m_strLabel);
    name += sep + ValueText(pFileData);

    RemoveUnsafeNameParts(name);
    *pOut = name;
    return 1;
}

int CCommonUtility::GetAttachedFileNames(const QString& path, _ST_ATTACHED_FILE_INFO* pRecord,
                                         QString* pMessage) const
{
    if (!pRecord || !pMessage)
        return 0;
    std::unique_ptr<CMSF_Profile_ProfileData> pProfile;
    try {
        // Only these parts are asked: the rest of the file is checked, never built.
        pProfile = ReadProfileParts(path, static_cast<quint32>(GetDeviceModelKind()),
                                    {PARTTYPE_DEVICE_INFO, PARTTYPE_FILE_INFO, PARTTYPE_COMM_IF_INFO});

        // The header's members, in whichever DEVICE section they stand.
        CMSF_Profile_ItemInfo* pVendorCode = FindDeviceData(pProfile.get(), QStringLiteral("VendorCode"));
        const QString vendorCode = pVendorCode ? PlainValueText(pVendorCode) : QString();
        if (vendorCode.isEmpty() || !IsWholeUnsignedNumber(vendorCode)) {
            *pMessage = LoadResourceString(IDS_ATTACHED_DEVICE_INFO);
            return 0;
        }
        pRecord->dwVendorCode = StrToUL32(vendorCode, 0);
        pRecord->strVendorCode = vendorCode;

        pRecord->strVendorCodeType.clear();
        if (CMSF_Profile_ItemInfo* pData = FindDeviceData(pProfile.get(), QStringLiteral("VendorCodeType")))
            pRecord->strVendorCodeType = ValueText(pData);

        pRecord->strIconFile.clear();
        if (CMSF_Profile_ItemInfo* pData = FindDeviceData(pProfile.get(), QStringLiteral("IconFileName")))
            pRecord->strIconFile = PlainValueText(pData);
        pRecord->strGraphicsFile.clear();
        if (CMSF_Profile_ItemInfo* pData = FindDeviceData(pProfile.get(), QStringLiteral("GraphicsFileName")))
            pRecord->strGraphicsFile = PlainValueText(pData);

        QString proposed;
        if (!MakeDefaultFileName(pProfile.get(), &proposed)) {
            *pMessage = LoadResourceString(IDS_ATTACHED_NO_FILE_NAME);
            return 0;
        }
        pRecord->strDefaultFileName = proposed + path.mid(ExtensionStart(path));

        pRecord->arrObjectDictionaryFiles.clear();
        const int kind = GetDeviceModelKind();
        if (IsTsnKind(kind)) {
            CMSF_Profile_SectionArray sections;
            pProfile->Get(SECTIONTYPE_COMM_IF, sections);
            for (CMSF_Profile_SectionInfo* pSection : sections) {
                CMSF_Profile_PartInfo* pInfo = GetCommIfInfoPart(pSection);
                CMSF_Profile_ItemInfo* pData = pInfo ? FindLabelledData(pInfo, "ObjectDictionaryFileName") : nullptr;
                if (!pData)
                    continue;
                const QString file = PlainValueText(pData);
                if (!file.isEmpty())
                    pRecord->arrObjectDictionaryFiles.append(file);
            }
        }
    } catch (...) {
        // A file that cannot be read, or a member without a usable value:
        // the caller reports its own message.
        return 0;
    }
    return 1;
}

int CCommonUtility::IsOpenableProfile(const CMSF_Profile_ProfileData* pProfile)
{
    return pProfile && FirstSectionOfType(pProfile, SECTIONTYPE_FILE) && FirstSectionOfType(pProfile, SECTIONTYPE_DEVICE)
        ? 1
        : 0;
}

void CCommonUtility::NumberElementRows(CMSF_Profile_ProfileData* pProfile)
{
    if (!pProfile)
        return;
    for (CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections) {
        if (!pSection)
            continue;
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (!pPart)
                continue;
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            for (qsizetype i = 0; i < elems.size(); ++i)
                elems[i]->m_dwRowNumber = static_cast<quint32>(i);
        }
    }
}

void CCommonUtility::GetFileName(const QString& path, QString& out)
{
    out = path.mid(path.lastIndexOf(u'/') + 1);
}

int CCommonUtility::IsSameBaseFileName(QString name, QString reference)
{
    const qsizetype baseLength = ExtensionStart(reference);
    const QString extension = reference.mid(baseLength);
    if (!name.startsWith(QStringView(reference).left(baseLength)))
        return 0;

    if (name.endsWith(u'/'))
        name.chop(1);
    const qsizetype nameExtensionStart = ExtensionStart(name);
    if (nameExtensionStart < baseLength
        || name.mid(nameExtensionStart).compare(extension, Qt::CaseInsensitive) != 0)
        return 0;

    const QStringView middle = QStringView(name).mid(baseLength, nameExtensionStart - baseLength);
    if (middle.isEmpty())
        return 1;
    return middle.size() >= 2 && middle.front() == u'_' ? 1 : 0;
}
