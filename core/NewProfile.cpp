// New profiles built from the plug-ins' element templates, and the import
// of a foreign device description through a translator.
#include "core/NewProfile.h"

#include "core/CommonUtility.h"
#include "core/HoldableText.h"
#include "core/PluginCall.h"
#include "model/ProfileModel.h"
#include "model/RegexMatch.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "platform/XmlText.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/ProfilePlugin.h"
#include "translate/Translate.h"
#include "translate/TranslateOutput.h"
#include "translate/TranslatorFactory.h"

#include <QScopeGuard>

#include <memory>
#include <new>

namespace {

struct ST_INFO_PART_OF_SECTION {
    quint32 dwSectionType;
    quint32 dwPartType;
};

constexpr ST_INFO_PART_OF_SECTION kInfoParts[] = {
    {SECTIONTYPE_FILE, PARTTYPE_FILE_INFO},
    {SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO},
    {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO},
};

struct ST_TRANSLATOR_MESSAGE {
    int nStatus;
    unsigned id;
    unsigned icon;
};

constexpr ST_TRANSLATOR_MESSAGE kTranslatorMessages[] = {
    {TRANSLATE_STATUS_MISSING, 40101, MB_ICONERROR},
    {TRANSLATE_STATUS_CONVERT, 40102, MB_ICONWARNING},
    {TRANSLATE_STATUS_NOT_READABLE, 40103, MB_ICONERROR},
    {TRANSLATE_STATUS_SYNTAX, 40105, MB_ICONERROR},
    {TRANSLATE_STATUS_UNTERMINATED, 40106, MB_ICONERROR},
};

constexpr unsigned IDS_NEW_PROFILE_FAILED = 40103;

// Appends one item of the given type with the given values, each of data
// kind 0; null when it cannot be allocated.
CMSF_Profile_ItemInfo* AddTemplateItem(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType,
                                       const std::vector<QString>& values)
{
    auto* pItem = new (std::nothrow) CMSF_Profile_ItemInfo(dwItemType);
    if (!pItem)
        return nullptr;
    for (const QString& value : values)
        pItem->AddData(ProfileInnerConst::DATAKIND_NONE, value);
    pElem->AddItem(pItem);
    return pItem;
}

// Closes the translator on every way out of the import.
struct CTranslatorCloser {
    void operator()(CTranslate* pTranslator) const
    {
        pTranslator->Close();
        delete pTranslator;
    }
};

}  // namespace

int CCommonUtility::GetDeviceDescriptionKind(const QString& path)
{
    const QString extension = path.mid(path.lastIndexOf(u'.') + 1);
    if (RegexMatch(extension, QStringLiteral("(GS|gs)[a-zA-Z]")))
        return DEVICE_DESCRIPTION_GSD;
    if (RegexMatch(extension, QStringLiteral("(EDS|eds)")))
        return DEVICE_DESCRIPTION_EDS;
    return DEVICE_DESCRIPTION_NONE;
}

QString CCommonUtility::GetTranslatorMessage(int status, const QStringList& arguments, unsigned* pIcon)
{
    unsigned icon = MB_ICONERROR;
    QString text;
    for (const ST_TRANSLATOR_MESSAGE& row : kTranslatorMessages) {
        if (row.nStatus == status) {
            text = LoadResourceString(row.id);
            icon = row.icon;
            break;
        }
    }
    // In argument order: an argument that itself holds a later placeholder
    // gets that one replaced too.
    for (qsizetype i = 0; i < arguments.size(); ++i)
        text.replace(QLatin1Char('%') + QString::number(i + 1), arguments[i]);
    if (pIcon)
        *pIcon = icon;
    return text;
}

int CCommonUtility::ImportDeviceDescription(const QString& path, QString& message, unsigned& icon)
{
    // An extension of neither kind is no import at all: nothing to say.
    const int kind = path.isEmpty() ? DEVICE_DESCRIPTION_NONE : GetDeviceDescriptionKind(path);
    if (kind == DEVICE_DESCRIPTION_NONE)
        return 0;
    std::unique_ptr<CTranslate> pOpened(CreateTranslator(kind));
    if (!pOpened || !pOpened->Open(path))
        return 0;
    std::unique_ptr<CTranslate, CTranslatorCloser> pTranslator(pOpened.release());

    int status = TRANSLATE_STATUS_NONE;
    QStringList arguments;
    // A description that cannot be read leaves the open profile alone.
    if (!pTranslator->Parse()) {
        pTranslator->GetResult(&status, &arguments);
        message = GetTranslatorMessage(status, arguments, &icon);
        return 0;
    }

    CSectionNameTable names;
    pTranslator->FillSectionNames(&names);
    if (!CreateNewProfile(names) || !m_pProfile) {
        message = LoadResourceString(IDS_NEW_PROFILE_FAILED);
        icon = MB_ICONERROR;
        return 0;
    }

    m_bProfileOpen = 1;
    const int result = pTranslator->Convert(m_pProfile) ? 1 : 0;
    if (!result) {
        pTranslator->GetResult(&status, &arguments);
        message = GetTranslatorMessage(status, arguments, &icon);
        // Other statuses keep what the conversion filled in, for the user to mend.
        if (status == TRANSLATE_STATUS_NOT_READABLE)
            CloseProfile();
    }
    // A description may carry any character in its strings; what no profile
    // file can hold is left out of every text the import made, in one place
    // for every translator, and said after the translator's own warnings.
    if (m_pProfile) {
        CNonXmlCharDrop drop;
        drop.TakeInPlace(*m_pProfile);
        ITranslateOutput* pOutput = GetTranslateOutput();
        if (drop.Count() > 0 && pOutput)
            pOutput->AddOutputLine(FormatResourceMessage({QString::number(drop.Count()), XmlCharName(drop.First())},
                                                         IDS_IMPORT_NON_XML_CHARS));
    }
    return result;
}

int CCommonUtility::CreateNewProfile(const std::array<QString, 16>& names)
{
    // The members come from the format plug-in: without it the open
    // profile stays as it is.
    GetFormatPlugin();
    // Closing, not only deleting: the old file path and any copied tree
    // node must not outlive the profile they belong to.
    CloseProfile();
    m_pProfile = new (std::nothrow) CMSF_Profile_ProfileData(static_cast<quint32>(GetDeviceModelKind()));
    if (!m_pProfile)
        return 0;
    // A plug-in that fails half-way leaves no half-built profile open.
    auto closeUnfinished = qScopeGuard([this] { CloseProfile(); });

    for (quint32 dwType = SECTIONTYPE_FILE; dwType <= SECTIONTYPE_BLOCK; ++dwType) {
        _ST_INFO_SECTION_RECORD record;
        record.dwSectionType = dwType;
        record.strLabel = names[SectionNameIndex(dwType, SECTION_NAME_LABEL)];
        record.strComment = names[SectionNameIndex(dwType, SECTION_NAME_COMMENT)];
        record.strInfoLabel = names[SectionNameIndex(dwType, SECTION_NAME_INFO_LABEL)];
        record.strInfoComment = names[SectionNameIndex(dwType, SECTION_NAME_INFO_COMMENT)];
        if (!AddInfoSection(m_pProfile, record))
            return 0;
        if (dwType == SECTIONTYPE_COMM_IF)
            SetDefaultCommIfType(record.strLabel, record.strInfoLabel);
    }
    closeUnfinished.dismiss();
    return 1;
}

int CCommonUtility::AddInfoSection(CMSF_Profile_ProfileData* pProfile, const _ST_INFO_SECTION_RECORD& record)
{
    if (record.strLabel.isEmpty())
        return 1;
    if (!pProfile)
        return 0;
    auto* pSection = new (std::nothrow) CMSF_Profile_SectionInfo;
    if (!pSection)
        return 0;
    pSection->m_dwSectionType = record.dwSectionType;
    pSection->m_strLabel = record.strLabel;
    pSection->m_strComment = record.strComment;
    pProfile->AddSection(pSection);
    return AddInfoPart(pSection, record);
}

int CCommonUtility::AddInfoPart(CMSF_Profile_SectionInfo* pSection, const _ST_INFO_SECTION_RECORD& record)
{
    if (!pSection)
        return 0;
    auto* pPart = new (std::nothrow) CMSF_Profile_PartInfo;
    if (!pPart)
        return 0;
    pSection->AddPart(pPart);
    pPart->m_strLabel = record.strInfoLabel;
    pPart->m_strComment = record.strInfoComment;

    const ST_INFO_PART_OF_SECTION* pInfoPart = nullptr;
    for (const ST_INFO_PART_OF_SECTION& row : kInfoParts) {
        if (row.dwSectionType == pSection->m_dwSectionType)
            pInfoPart = &row;
    }
    if (!pInfoPart)
        return 0;
    pPart->m_dwPartType = pInfoPart->dwPartType;

    // The format plug-in answers for the format; the device models add
    // their network's interface members after its own.
    IProfilePlugin& format = GetFormatPlugin();
    CElemInfoArray rows;
    switch (pInfoPart->dwSectionType) {
    case SECTIONTYPE_FILE:
    case SECTIONTYPE_DEVICE: {
        CElemInfoArray deviceRows;
        CallIntoPlugin([&] { format.BuildNewProfileItems(&rows, &deviceRows); });
        if (pInfoPart->dwSectionType == SECTIONTYPE_DEVICE)
            rows.swap(deviceRows);
        break;
    }
    case SECTIONTYPE_COMM_IF:
        CallIntoPlugin([&] { format.GetCommIfInfoElements(&rows); });
        for (const _ST_DLL_DEVICE_MODEL& model : m_arrDeviceModelPlugin) {
            if (!model.pPlugin)
                continue;
            CElemInfoArray modelRows;
            CallIntoPlugin([&] { model.pPlugin->GetCommIfElements(&modelRows); });
            rows.append(modelRows);
        }
        break;
    default:
        CallIntoPlugin([&] { format.GetBlockInfoElements(&rows); });
        break;
    }
    return AddMembersFromTemplates(pPart, rows);
}

int CCommonUtility::AddMembersFromTemplates(CMSF_Profile_PartInfo* pPart, const CElemInfoArray& rows)
{
    if (!pPart)
        return 0;
    // A member that fails half-built stays in the part; the caller drops
    // the whole profile.
    for (const _ST_CT_ELEM_INFO& row : rows) {
        auto* pElem = new (std::nothrow) CMSF_Profile_ElemInfo;
        if (!pElem)
            return 0;
        pPart->AddElem(pElem);
        pElem->m_strLabel = row.strLabel;
        const bool bItems = AddTemplateItem(pElem, ITEMTYPE_LABEL2, {row.strLabel2})
                            && AddTemplateItem(pElem, ITEMTYPE_CATEGORY, {row.strCategory})
                            && AddTemplateItem(pElem, ITEMTYPE_NAME, {row.strName})
                            && AddTemplateItem(pElem, ITEMTYPE_DATATYPE, {row.strDatatype})
                            && AddTemplateItem(pElem, ITEMTYPE_DATA,
                                               row.vecData.empty() ? std::vector<QString>{QString()} : row.vecData);
        if (!bItems)
            return 0;
    }
    return 1;
}

int CCommonUtility::SetDefaultCommIfType(const QString& sectionLabel, const QString& partLabel)
{
    const QString text = GetDefaultCommIfTypeText();
    // Without a network to default to, the member keeps its template's value.
    if (text.isEmpty() || !m_pProfile)
        return 0;
    CMSF_Profile_SectionInfo* pSection = m_pProfile->FindSection(sectionLabel);
    CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(partLabel) : nullptr;
    CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(QStringLiteral("CommIFTypeID")) : nullptr;
    if (!pElem)
        return 0;
    auto* pItem = new (std::nothrow) CMSF_Profile_ItemInfo(ITEMTYPE_DATA);
    if (!pItem)
        return 0;
    pItem->AddData(ProfileInnerConst::DATAKIND_NONE, text);
    pElem->SetItem(pItem, 1);
    return 1;
}
