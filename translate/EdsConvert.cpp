/*
 * Fills a new profile from an EDS file's reader in the order device, communication interface,
 * block, and stops at the first result that is a real failure. Info parts must already stand in
 * the profile and get values put into their elements; the other parts are made, linked, filled and
 * dropped again if they stay without content. Below that, RunEntryLoop turns entry numbers into
 * elements, AddConvertedItem turns item types into items, and MakeItemValue picks the function
 * that makes the value. The steps share one CEDSConvertContext, which carries the profile, the
 * reader, the current labels and counters, and the error flag.
 */
#include "translate/EdsConvert.h"

#include "model/ProfileModel.h"
#include "translate/EdsDeviceInfo.h"
#include "translate/EdsEnumeration.h"
#include "translate/EdsFileReader.h"
#include "translate/EdsIoData.h"
#include "translate/EdsParameter.h"
#include "translate/EdsParameterItem.h"
#include "translate/EdsText.h"

#include <initializer_list>
#include <memory>

namespace {

// The information elements and where they live in the new profile.
struct ST_INFO_ELEMENT {
    EEDS_ELEM_TYPE eKind;
    // Serves twice: FindElem looks the element up by it in the info part, and the value functions
    // compare it with their keywords. A changed spelling must fit both.
    const char* label;
    // Section and part type steer MakeItemValue to the function that makes the value.
    quint32 dwSectionType;
    quint32 dwPartType;
};

// Labels repeat across sections ("VendorName" stands here three times), so rows are found by kind.
// A kind without a row makes FillInfoElement return EDS_RESULT_BAD_KIND.
constexpr ST_INFO_ELEMENT kInfoElements[] = {
    {EDS_ELEM_DEVICE_VENDOR_NAME, "VendorName", SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO},
    {EDS_ELEM_DEVICE_MODEL, "DeviceModel", SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO},
    {EDS_ELEM_DEVICE_PRODUCT_ID, "ProductID", SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO},
    {EDS_ELEM_DEVICE_TYPE_DETAIL, "DeviceTypeDetail", SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO},
    {EDS_ELEM_DEVICE_VERSION, "Version", SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO},
    {EDS_ELEM_DEVICE_REFERENCE_URL, "ReferenceURL", SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO},
    {EDS_ELEM_DEVICE_ICON_FILE, "IconFileName", SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO},
    {EDS_ELEM_COMMIF_VENDOR_NAME, "VendorName", SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO},
    {EDS_ELEM_COMMIF_VERSION, "Version", SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO},
    {EDS_ELEM_BLOCK_VENDOR_NAME, "VendorName", SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO},
};

const ST_INFO_ELEMENT* FindInfoElement(EEDS_ELEM_TYPE eKind)
{
    for (const ST_INFO_ELEMENT& row : kInfoElements) {
        if (row.eKind == eKind)
            return &row;
    }
    return nullptr;
}

// A section the import made, with its info part; 49 when the new profile
// is not laid out as the import lays it out.
int BeginInfoPart(CEDSConvertContext* pContext, const char* sectionLabel, const char* partLabel,
                  CMSF_Profile_SectionInfo*& pSection, CMSF_Profile_PartInfo*& pPart)
{
    // The section label is set before the lookup, so after a failure the context names the section
    // that was wanted. A null profile, a missing section and a missing part all end as a null
    // pPart.
    pContext->m_strSectionLabel = QString::fromLatin1(sectionLabel);
    pSection = pContext->m_pProfile ? pContext->m_pProfile->FindSection(pContext->m_strSectionLabel) : nullptr;
    pPart = pSection ? pSection->FindPart(QString::fromLatin1(partLabel)) : nullptr;
    if (!pPart)
        return EDS_RESULT_BAD_PART;
    pContext->m_strPartLabel = QString::fromLatin1(partLabel);
    // Counting starts anew with each part; FillInfoElement and BuildConvertedElement count up from
    // here.
    pContext->m_nElementCounter = 0;
    return EDS_RESULT_OK;
}

// Stops at the first failing kind and leaves the elements filled before it as they are. A value
// the EDS file lacks is no failure here, since FillInfoElement has already turned that result into
// OK.
int FillInfoElements(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart,
                     std::initializer_list<EEDS_ELEM_TYPE> kinds)
{
    for (const EEDS_ELEM_TYPE eKind : kinds) {
        const int result = FillInfoElement(pContext, pPart, eKind);
        if (result != EDS_RESULT_OK)
            return result;
    }
    return EDS_RESULT_OK;
}

int MakeCommIfInfoValue(CEDSConvertContext* pContext, quint32 dwItemType, const QString& text, qint64 llNumber,
                        int& nDataKind, QString& value)
{
    if (dwItemType != ITEMTYPE_DATA)
        return EDS_RESULT_BAD_ITEM;
    // The communication interface takes its vendor name and version from the EDS file's device
    // section, as MakeBlockValue does for the block's vendor name.
    if (text == QLatin1String("VendorName"))
        return GetVendorNameValue(pContext, GetEdsSection(pContext, EDS_SECTION_DEVICE), llNumber, value, nDataKind);
    if (text == QLatin1String("Version"))
        return GetVersionValue(pContext, GetEdsSection(pContext, EDS_SECTION_DEVICE), llNumber, value, nDataKind);
    return EDS_RESULT_BAD_KEYWORD;
}

int MakeCommIfValue(CEDSConvertContext* pContext, quint32 dwItemType, quint32 dwPartType, const QString& text,
                    qint64 llNumber, int& nDataKind, QString& value)
{
    // The part type is judged first, then the item type within it. ITEMTYPE_REF thus leads to
    // MakeIoReference in an input part but to MakeParameterReference in a parameter part, while
    // ITEMTYPE_NAME is EDS_RESULT_BAD_ITEM in both. AddConvertedItem does not soften that result,
    // so it ends the conversion.
    switch (dwPartType) {
    case PARTTYPE_COMM_IF_INFO:
        return MakeCommIfInfoValue(pContext, dwItemType, text, llNumber, nDataKind, value);
    case PARTTYPE_COMM_IF_INPUT:
    case PARTTYPE_COMM_IF_OUTPUT:
        if (dwItemType == ITEMTYPE_ASSIGN)
            return MakeAssignValue(llNumber, value, nDataKind);
        if (dwItemType == ITEMTYPE_REF)
            return MakeIoReference(text, llNumber, value, nDataKind);
        return EDS_RESULT_BAD_ITEM;
    case PARTTYPE_COMM_IF_PARAMETER:
        if (dwItemType == ITEMTYPE_ASSIGN)
            return MakeAssignValue(llNumber, value, nDataKind);
        if (dwItemType == ITEMTYPE_REF)
            return MakeParameterReference(text, llNumber, value, nDataKind);
        return EDS_RESULT_BAD_ITEM;
    default:
        return EDS_RESULT_BAD_PART;
    }
}

int MakeBlockValue(CEDSConvertContext* pContext, quint32 dwItemType, quint32 dwPartType, const QString& text,
                   qint64 llNumber, int& nDataKind, QString& value)
{
    // Follows the same scheme as MakeCommIfValue with other item types: the block's parts describe
    // a member by name, data type and comment, where the interface's parts hold assignments and
    // references.
    switch (dwPartType) {
    case PARTTYPE_BLOCK_INFO:
        if (dwItemType != ITEMTYPE_DATA)
            return EDS_RESULT_BAD_ITEM;
        if (text == QLatin1String("VendorName"))
            return GetVendorNameValue(pContext, GetEdsSection(pContext, EDS_SECTION_DEVICE), llNumber, value,
                                      nDataKind);
        return EDS_RESULT_BAD_KEYWORD;
    case PARTTYPE_BLOCK_INPUT:
    case PARTTYPE_BLOCK_OUTPUT:
        switch (dwItemType) {
        case ITEMTYPE_NAME:
            return MakeIoName(pContext, text, llNumber, value, nDataKind);
        case ITEMTYPE_DATATYPE:
            return MakeIoDataType(pContext, text, llNumber, value, nDataKind);
        case ITEMTYPE_COMMENT:
            return MakeIoComment(pContext, text, llNumber, value, nDataKind);
        default:
            return EDS_RESULT_BAD_ITEM;
        }
    case PARTTYPE_BLOCK_PARAMETER:
        // The accepted types are listed although they share one call, so that another type is
        // refused here and does not reach ConvertParameterItem. A new parameter item needs a case
        // here as well as support there.
        switch (dwItemType) {
        case ITEMTYPE_CATEGORY:
        case ITEMTYPE_NAME:
        case ITEMTYPE_DATATYPE:
        case ITEMTYPE_DEFAULT:
        case ITEMTYPE_RANGE:
        case ITEMTYPE_ENG_UNIT:
        case ITEMTYPE_ACCESS:
        case ITEMTYPE_COMMENT:
            return ConvertParameterItem(pContext, dwItemType, text, llNumber, value, nDataKind);
        default:
            return EDS_RESULT_BAD_ITEM;
        }
    default:
        return EDS_RESULT_BAD_PART;
    }
}

// Puts a new item into the element in place of one of the same type, or
// behind its items.
void PutItem(CMSF_Profile_ElemInfo* pElem, std::unique_ptr<CMSF_Profile_ItemInfo> pItem)
{
    // release() gives the item up to the element; the unique_ptr no longer frees it.
    pElem->SetItem(pItem.release(), 1);
}

}  // namespace

// The number is written in plain decimal without padding: "Param" and 7 give "Param7", "Param" and
// 12 give "Param12".
QString MakeEdsElementName(const QString& keywordText, qint64 llNumber)
{
    return keywordText + QString::number(llNumber);
}

int ConvertEdsToProfile(CMSF_Profile_ProfileData* pProfile, CEDSFileReader* pReader, CEDSConvertContext* pContext)
{
    // Profile and reader go into the context before the first step, because the section functions
    // and RunEntryLoop take them from there. After a failure the parts finished so far stay in the
    // profile.
    pContext->m_pProfile = pProfile;
    pContext->m_pReader = pReader;
    int result = ConvertDeviceSection(pContext);
    if (result == EDS_RESULT_OK)
        result = ConvertCommIfSection(pContext);
    if (result == EDS_RESULT_OK)
        result = ConvertBlockSection(pContext);
    return result;
}

// Needs a section labelled "DeviceSection" with a part "DeviceInfo" in the profile. This section
// gets no further parts, so its info elements are the whole work.
int ConvertDeviceSection(CEDSConvertContext* pContext)
{
    CMSF_Profile_SectionInfo* pSection = nullptr;
    CMSF_Profile_PartInfo* pInfo = nullptr;
    const int result = BeginInfoPart(pContext, "DeviceSection", "DeviceInfo", pSection, pInfo);
    if (result != EDS_RESULT_OK)
        return result;
    return FillInfoElements(pContext, pInfo,
                            {EDS_ELEM_DEVICE_VENDOR_NAME, EDS_ELEM_DEVICE_MODEL, EDS_ELEM_DEVICE_PRODUCT_ID,
                             EDS_ELEM_DEVICE_TYPE_DETAIL, EDS_ELEM_DEVICE_VERSION, EDS_ELEM_DEVICE_REFERENCE_URL,
                             EDS_ELEM_DEVICE_ICON_FILE});
}

int ConvertCommIfSection(CEDSConvertContext* pContext)
{
    CMSF_Profile_SectionInfo* pSection = nullptr;
    CMSF_Profile_PartInfo* pInfo = nullptr;
    // An OK from here also guarantees a non-null pSection, which AddConvertedPart uses without a
    // test. The checks on result between the steps keep that guarantee and let the first failure
    // through unchanged.
    int result = BeginInfoPart(pContext, "CommIfSection", "CommIfInfo", pSection, pInfo);
    if (result == EDS_RESULT_OK)
        result = FillInfoElements(pContext, pInfo, {EDS_ELEM_COMMIF_VENDOR_NAME, EDS_ELEM_COMMIF_VERSION});
    if (result == EDS_RESULT_OK)
        result = AddConvertedPart(pContext, pSection, QStringLiteral("CommIfInput"), PARTTYPE_COMM_IF_INPUT,
                                  FillCommIfInputPart);
    if (result == EDS_RESULT_OK)
        result = AddConvertedPart(pContext, pSection, QStringLiteral("CommIfOutput"), PARTTYPE_COMM_IF_OUTPUT,
                                  FillCommIfOutputPart);
    if (result == EDS_RESULT_OK)
        result = AddConvertedPart(pContext, pSection, QStringLiteral("CommIfParameter"), PARTTYPE_COMM_IF_PARAMETER,
                                  FillCommIfParameterPart);
    return result;
}

int ConvertBlockSection(CEDSConvertContext* pContext)
{
    CMSF_Profile_SectionInfo* pSection = nullptr;
    CMSF_Profile_PartInfo* pInfo = nullptr;
    int result = BeginInfoPart(pContext, "BlockSection", "BlockInfo", pSection, pInfo);
    if (result == EDS_RESULT_OK)
        result = FillInfoElements(pContext, pInfo, {EDS_ELEM_BLOCK_VENDOR_NAME});
    if (result == EDS_RESULT_OK)
        result = AddConvertedPart(pContext, pSection, QStringLiteral("BlockInput"), PARTTYPE_BLOCK_INPUT,
                                  FillBlockInputPart);
    if (result == EDS_RESULT_OK)
        result = AddConvertedPart(pContext, pSection, QStringLiteral("BlockOutput"), PARTTYPE_BLOCK_OUTPUT,
                                  FillBlockOutputPart);
    if (result == EDS_RESULT_OK)
        result = AddConvertedPart(pContext, pSection, QStringLiteral("BlockParameter"), PARTTYPE_BLOCK_PARAMETER,
                                  FillBlockParameterPart);
    // Comes last, when the parameter part, if there was content for one, is already linked into
    // the section. It gets the section itself, not a part made by AddConvertedPart.
    if (result == EDS_RESULT_OK)
        result = AddEnumerationParts(pContext, pSection);
    return result;
}

int FillInfoElement(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pInfoPart, EEDS_ELEM_TYPE eKind)
{
    const ST_INFO_ELEMENT* pRow = FindInfoElement(eKind);
    if (!pRow || !pInfoPart)
        return EDS_RESULT_BAD_KIND;
    const QString label = QString::fromLatin1(pRow->label);
    // Counted before the lookup, so a member the profile lacks still takes a number.
    ++pContext->m_nElementCounter;
    // A profile type whose info part lacks the member has nowhere to keep
    // the value: the element is passed over.
    CMSF_Profile_ElemInfo* pElem = pInfoPart->FindElem(label);
    if (!pElem)
        return EDS_RESULT_OK;
    // The row is the element's zero-based place in the info part, 2 for the third one. It is set
    // for this one conversion and put back to -1 afterwards, so that elements built later do not
    // carry it.
    pContext->m_nElementRow = static_cast<int>(pInfoPart->m_arrElems.indexOf(pElem));
    // Info elements come from no list of entry numbers, so the number passed is a fixed 1.
    const int result =
        AddConvertedItem(pContext, pElem, ITEMTYPE_DATA, pRow->dwSectionType, pRow->dwPartType, label, 1);
    pContext->m_nElementRow = -1;
    // Without a value the element stays as the new profile had it, since AddConvertedItem touches
    // it only on success.
    return result == EDS_RESULT_NO_VALUE ? EDS_RESULT_OK : result;
}

int AddConvertedPart(CEDSConvertContext* pContext, CMSF_Profile_SectionInfo* pSection, const QString& label,
                     quint32 dwPartType, PFN_EdsPartFiller pfnFiller)
{
    pContext->m_strPartLabel = label;
    pContext->m_nElementCounter = 0;
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_strLabel = label;
    pPart->m_dwPartType = dwPartType;
    // Linked before it is filled, because BuildConvertedElement reads the section type through
    // m_pParentSection. Without a parent it would pass 0, and MakeItemValue could not choose by
    // section.
    pSection->AddPart(pPart);

    const int result = pfnFiller(pContext, pPart);
    // Covers failure and EDS_RESULT_NOTHING alike, so a part without content does not stay in the
    // profile.
    if (result != EDS_RESULT_OK) {
        // Unlinked by identity: another part with the same label must stay.
        pSection->m_arrParts.removeOne(pPart);
        delete pPart;
    }
    // No content is a normal outcome: an EDS file without input entries gives a profile without
    // that part, and the conversion goes on.
    return result == EDS_RESULT_NOTHING ? EDS_RESULT_OK : result;
}

int FillPartByKinds(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart,
                    std::span<const ST_EDS_ELEM_KIND> kinds)
{
    // One kind with content is enough: NOTHING followed by OK gives OK, and NOTHING throughout
    // gives NOTHING. Kinds run in the order given, so the elements of the first stand before those
    // of the second. Another result returns at once, and AddConvertedPart then drops the
    // half-filled part.
    bool bAnyContent = false;
    for (const ST_EDS_ELEM_KIND& kind : kinds) {
        const int result = RunEntryLoop(pContext, pPart, kind);
        if (result == EDS_RESULT_OK)
            bAnyContent = true;
        else if (result != EDS_RESULT_NOTHING)
            return result;
    }
    return bAnyContent ? EDS_RESULT_OK : EDS_RESULT_NOTHING;
}

// Elements follow the file order of their entries' numbers.
int RunEntryLoop(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, const ST_EDS_ELEM_KIND& kind)
{
    // A missing reader, section or number list counts as no content, not as a failure.
    const CEDSSection* pSection = pContext->m_pReader ? pContext->m_pReader->GetSection(kind.eSection) : nullptr;
    const QList<qint64>* pNumbers = pSection ? pSection->GetNumbers(kind.eEntry) : nullptr;
    if (!pNumbers)
        return EDS_RESULT_NOTHING;
    // A kind may bring its own builder; without one the item list of the kind is worked through by
    // BuildConvertedElement.
    const PFN_EdsElementBuilder pfnBuild = kind.pfnBuilder ? kind.pfnBuilder : BuildConvertedElement;
    for (const qint64 llNumber : *pNumbers) {
        const int result = pfnBuild(pContext, pPart, kind, llNumber);
        // A builder can end the loop early without failing. With numbers 1, 2 and 3 and a stop at
        // 2, the element of 1 stays, 3 is not tried and the result is OK.
        if (result == EDS_RESULT_STOP_LOOP)
            return EDS_RESULT_OK;
        if (result != EDS_RESULT_OK)
            return result;
    }
    return EDS_RESULT_OK;
}

int BuildConvertedElement(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, const ST_EDS_ELEM_KIND& kind,
                          qint64 llNumber)
{
    const QString keywordText = QString::fromLatin1(kind.keywordText);
    ++pContext->m_nElementCounter;
    // Held here until AddElem takes it, so a return in the middle of the items frees the
    // unfinished element.
    auto pElem = std::make_unique<CMSF_Profile_ElemInfo>();
    // The label carries the number, but the value functions below get the bare keyword and the
    // number apart.
    pElem->m_strLabel = MakeEdsElementName(keywordText, llNumber);
    const quint32 dwSectionType = pPart->m_pParentSection ? pPart->m_pParentSection->m_dwSectionType : 0;
    for (const quint32 dwItemType : kind.items) {
        const int result = AddConvertedItem(pContext, pElem.get(), dwItemType, dwSectionType, pPart->m_dwPartType,
                                            keywordText, llNumber);
        // A missing value skips just that item. If the name can be made and the comment cannot,
        // the element is added with its name alone; it is added even if no item could be made.
        if (result != EDS_RESULT_OK && result != EDS_RESULT_NO_VALUE)
            return result;
    }
    pPart->AddElem(pElem.release());
    return EDS_RESULT_OK;
}

// A value that cannot be made leaves only its item out: the element and
// the conversion go on. Malformed data is remembered so that the import
// is not reported as clean.
int AddConvertedItem(CEDSConvertContext* pContext, CMSF_Profile_ElemInfo* pElem, quint32 dwItemType,
                     quint32 dwSectionType, quint32 dwPartType, const QString& text, qint64 llNumber)
{
    auto pItem = std::make_unique<CMSF_Profile_ItemInfo>(dwItemType);
    // Set before the value is made, so that the context names the item at hand when a warning is
    // reported.
    pContext->m_eItemType = dwItemType;
    int nDataKind = 0;
    QString value;
    int result = MakeItemValue(pContext, dwItemType, dwSectionType, dwPartType, text, llNumber, nDataKind, value);
    if (result == EDS_RESULT_OK) {
        pItem->AddData(static_cast<quint32>(nDataKind), value);
        PutItem(pElem, std::move(pItem));
        return EDS_RESULT_OK;
    }
    // Reported before the result is softened below, so the warning gets the original code.
    ReportConversionWarning(pContext, result);
    // Malformed data and EDS_RESULT_MODULE both become a missing value, but only the first sets
    // the error flag. Results such as EDS_RESULT_BAD_ITEM pass through unchanged and stop the
    // callers.
    if (result == EDS_RESULT_MALFORMED) {
        pContext->m_bError = 1;
        result = EDS_RESULT_NO_VALUE;
    } else if (result == EDS_RESULT_MODULE) {
        result = EDS_RESULT_NO_VALUE;
    }
    return result;
}

// For a text that is ready as it stands: it bypasses MakeItemValue, gets the plain data kind and
// can cause no warning.
int AddPlainItem(CEDSConvertContext*, CMSF_Profile_ElemInfo* pElem, quint32 dwItemType, const QString& value)
{
    auto pItem = std::make_unique<CMSF_Profile_ItemInfo>(dwItemType);
    pItem->AddData(ProfileInnerConst::DATAKIND_ITEM, value);
    PutItem(pElem, std::move(pItem));
    return EDS_RESULT_OK;
}

int MakeItemValue(CEDSConvertContext* pContext, quint32 dwItemType, quint32 dwSectionType, quint32 dwPartType,
                  const QString& text, qint64 llNumber, int& nDataKind, QString& value)
{
    // Both outputs get their defaults first, so a function that sets the text alone leaves the
    // plain data kind in force.
    value.clear();
    nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    switch (dwSectionType) {
    // OK with the cleared value: the caller stores an item whose text is empty.
    case SECTIONTYPE_FILE:
        return EDS_RESULT_OK;
    case SECTIONTYPE_DEVICE:
        // The part type comes before the item type here, the other way round than in the two calls
        // below. Both are quint32, so the compiler does not notice a swap.
        return GetDeviceInfoValue(pContext, dwPartType, text, dwItemType, llNumber, value, nDataKind);
    case SECTIONTYPE_COMM_IF:
        return MakeCommIfValue(pContext, dwItemType, dwPartType, text, llNumber, nDataKind, value);
    case SECTIONTYPE_BLOCK:
        return MakeBlockValue(pContext, dwItemType, dwPartType, text, llNumber, nDataKind, value);
    default:
        return EDS_RESULT_BAD_PART;
    }
}
