/*
 * Judges the information parts of a profile (file, device, block and communication interface) in
 * two ways. RunInformationGroup first walks the whole profile for mandatory members that are
 * absent or empty, then hands over to the group's RunRuleMajor. The rule classes judge one item at
 * a time: Check returns 1 to pass and 0 to fail, and SetMessage supplies the message id and
 * inserts for a failure. Most rules are driven by constant tables, chosen by part type, label and
 * the application's current mode. Some findings go straight into the application's message list
 * without failing an item.
 */
#include "plugins/profile_format/check/InformationRules.h"

#include "model/DataTypeCheck.h"
#include "model/KeptContent.h"
#include "model/ProfileModel.h"
#include "model/RegexMatch.h"
#include "model/ValueExpression.h"
#include "platform/StrToUL.h"
#include "plugins/profile_format/FormatTables.h"
#include "plugins/profile_format/KVD_ja.h"
#include "plugins/profile_format/PluginStringTable.h"
#include "plugins/profile_format/check/ItemRuleSupport.h"
#include "plugins/profile_format/check/RuleValueList.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace {

enum : qint32 {
    MSG_LABEL_MISSING = 40027,
    MSG_WRONG_DATATYPE = 40028,
    MSG_VERSION_FORMAT = 40029,
    MSG_VALUE_FORMAT = 40030,
    MSG_FILE_NAME_CHARACTER = 40031,
    MSG_VERSION_DISPLAY = 40032,
    MSG_VALUE_CHOICE = 40033,
    MSG_VALUE_NOT_OF_TYPE = 40034,
    MSG_DATA_MISSING = 40089,
    // Raised without inserts, because it speaks for two members at once, DeviceTypeID and
    // DeviceTypeDetail.
    MSG_DEVICE_TYPE_MISSING = 40093,
    MSG_DOUBLE_BYTE_FILE_NAME = 41030,
    MSG_UNKNOWN_PACKAGE_TYPE = 41031,
};

// String ids for LoadResourceString; they name the expected file format where a row of
// kInfoFormats has no literal text for it.
enum : unsigned {
    IDS_ICON_FILE_FORMAT = 41006,
    IDS_GRAPHICS_FILE_FORMAT = 41007,
};

// Tests the application's current mode, which is global state read afresh on each call, so the
// same profile can be judged differently after a mode change.
bool ModeIsOneOf(std::initializer_list<int> modes)
{
    return std::find(modes.begin(), modes.end(), GetKvdApp().m_nMode) != modes.end();
}

// Modes 4 and 6 write the second flavour of the format, whose FILE_INFO
// carries ProfileSpecVersion in place of VortanFamilyProfileVersion.
bool IsSecondFamilyMode()
{
    return ModeIsOneOf({4, 6});
}

// The item must already hang in an element that belongs to a part: neither parent pointer is
// tested here.
const CMSF_Profile_PartInfo* PartOf(const CMSF_Profile_ItemInfo* pItem)
{
    return pItem->m_pParentElem->m_pParentPart;
}

bool InDeviceSection(const CMSF_Profile_PartInfo* pPart)
{
    return pPart->m_pParentSection->m_dwSectionType == SECTIONTYPE_DEVICE;
}

// The element's own item of the type holds a non-empty first value.
bool HasOwnText(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    const CMSF_Profile_ItemInfo* pItem = FindColumnItem(pElem, itemType);
    // Only a zero-length text counts as empty. A value of one blank is text and satisfies a
    // mandatory member.
    return pItem && pItem->GetDataCount() > 0 && !pItem->GetValueText().isEmpty();
}

// The message is shared with the item's other rules: inserts a rule left
// there while passing must not reach this rule's message. Every DATA item
// passes here: one that never fails keeps going without a message.
void ClearArguments(CCheckItemInfo* pEntry)
{
    pEntry->ClearArguments();
}

// ---- Mandatory members ------------------------------------------------------

const char* const kFileInfoRequired[] = {"CreateDate", "CreateTime", "ModDate", "ModTime", "Language", "FileVersion"};
// DeviceTypeID and DeviceTypeDetail are not listed, since either one of them is enough and only
// some modes ask for them; CCheckInfoRequiredLabels::Run handles that pair separately.
const char* const kDeviceInfoRequired[] = {"VendorName", "VendorCode",        "DeviceModel",
                                           "Version",    "VersionDisplayFlg", "VersionPolicyType"};
const char* const kBlockInfoRequired[] = {"VendorName", "VendorCode", "Version"};
const char* const kCommIfInfoRequired[] = {"VendorName", "VendorCode", "CommIFTypeID"};

// Ties a section type to its information part and to the labels that part must hold.
struct ST_INFO_PART_ROW {
    quint32 dwSectionType;
    quint32 dwPartType;
    // A view only: the label arrays it points to must live as long as the table, which the
    // constant arrays above do.
    std::span<const char* const> required;
};

// The lookup stops at the first row of a section type, so a second row for the same section would
// never be used.
const ST_INFO_PART_ROW kInfoParts[] = {
    {SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, kFileInfoRequired},
    {SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, kDeviceInfoRequired},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO, kCommIfInfoRequired},
    {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO, kBlockInfoRequired},
};

// Reports against the part as a whole, for a member that has no row to point at. Row and item type
// therefore keep the defaults of the message structure.
void AddPartMessage(const CMSF_Profile_PartInfo* pPart, qint32 messageId, std::vector<QString> args = {})
{
    _ST_KVD_CHECK_MESSAGE message;
    message.strSection = pPart->m_pParentSection->m_strLabel;
    message.strPart = pPart->m_strLabel;
    message.nMessageId = messageId;
    message.vecArgs = std::move(args);
    GetKvdApp().m_arrCheckMessage.append(message);
}

// A required member whose DATA has no text is left out of the file, yet the
// user is told where it stands that its DATA is not set, rather than that
// it is missing.
// The message, with the member's label as its insert when asked, at the
// DATA cell of the member of the label that the project holds and the
// checked part lacks; false when there is none.
bool AddLeftOutMessage(const CMSF_Profile_PartInfo* pPart, const QString& label, qint32 messageId,
                       bool bLabelInsert)
{
    const CProfileFileContent* pContent = GetKvdApp().m_pCheckContent;
    // Without a content object, or without a matching project part, nothing can be known about
    // left-out members, and the caller falls back to its other messages.
    const CMSF_Profile_PartInfo* pProjectPart = pContent ? pContent->ProjectPart(pPart) : nullptr;
    // The checked part lacks the label: every member of it there is left out.
    const CMSF_Profile_ElemInfo* pLeftOut = pProjectPart ? pContent->LeftOutMember(pPart, label) : nullptr;
    if (!pLeftOut)
        return false;
    _ST_KVD_CHECK_MESSAGE message;
    message.strSection = pPart->m_pParentSection->m_strLabel;
    message.strPart = pPart->m_strLabel;
    const CConstNodeList<CMSF_Profile_ElemInfo> elems = pProjectPart->Elems();
    const auto found = std::find(elems.begin(), elems.end(), pLeftOut);
    // The row is counted in the project's part, not in the checked one, because the checked part
    // lacks the member. The third element gives row 2; an element not found in the list gives -1.
    message.nRow = found == elems.end() ? -1 : qint32(found - elems.begin());
    message.nItemType = qint32(ITEMTYPE_DATA);
    message.nMessageId = messageId;
    // The insert is the label as the project spells it, which need not be the spelling the caller
    // asked for.
    if (bLabelInsert)
        message.vecArgs = {pLeftOut->m_strLabel};
    GetKvdApp().m_arrCheckMessage.append(message);
    // True means the message has been added, so the caller must not add a second one for the same
    // label.
    return true;
}

bool AddLeftOutDataMessage(const CMSF_Profile_PartInfo* pPart, const QString& label)
{
    return AddLeftOutMessage(pPart, label, MSG_DATA_MISSING, true);
}

// Neither device-type member has DATA text: the message leads to the DATA
// cell of the first of them that is held, in the checked part or left out
// of the file for its empty DATA; only when neither is held, to the part.
void AddDeviceTypeMessage(const CMSF_Profile_PartInfo* pPart)
{
    // The order of the labels decides where the message lands, and each label is tried in both
    // places before the next. If DeviceTypeID was left out of the file while DeviceTypeDetail
    // stands in the checked part without text, the message goes to DeviceTypeID.
    for (const QString& label : {QStringLiteral("DeviceTypeID"), QStringLiteral("DeviceTypeDetail")}) {
        if (const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label)) {
            AddElementMessageWithArgs(pElem, ITEMTYPE_DATA, MSG_DEVICE_TYPE_MISSING, {});
            return;
        }
        if (AddLeftOutMessage(pPart, label, MSG_DEVICE_TYPE_MISSING, false))
            return;
    }
    AddPartMessage(pPart, MSG_DEVICE_TYPE_MISSING);
}

// Gives at most one message per label: DATA missing at the project's cell for a left-out member,
// label missing at the part when the member is nowhere, or DATA missing at the element when it is
// present without text.
void CheckRequiredLabel(const CMSF_Profile_PartInfo* pPart, const QString& label)
{
    const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
    // This must come before the label-missing message, or a member that the user can see in the
    // project would be reported as absent.
    if (!pElem && AddLeftOutDataMessage(pPart, label))
        return;
    if (!pElem)
        AddPartMessage(pPart, MSG_LABEL_MISSING, {label});
    else if (!HasOwnText(pElem, ITEMTYPE_DATA))
        AddElementMessageWithArgs(pElem, ITEMTYPE_DATA, MSG_DATA_MISSING, {pElem->m_strLabel});
}

// ---- Data types of the members ----------------------------------------------

// How a row's label is recognised: exactly (ignoring case), or as the word
// followed by one or more digits of the range named.
enum class ELabelForm {
    Exact,
    Digits0To9,
    Digits1To9,
};

// When a row applies; a row that does not apply leaves the label to the
// rows below it, and a label no row takes passes.
enum class ERowWhen {
    AllModes,
    SecondFamilyModes,
    OtherModes,
    Mode16,
    DedicatedTool,  // other modes, and the part's DedicatedToolFlg is "1"
};

// One expected data type for a label. Several rows may carry the same label with different
// conditions, so the order of the rows is part of the rule.
struct ST_INFO_DATATYPE_ROW {
    quint32 dwPartType;
    const char* pszLabel;
    ELabelForm eForm;
    ERowWhen eWhen;
    const char* pszType;     // null: one of the version patterns
    // Looked at only when pszType is set; a row that uses the version patterns ignores it.
    const char* pszAltType;  // a second text that is accepted, or null
};

// The types a Version member may have when no fixed type applies. The numbered forms cover
// BIT_STRING2 to BIT_STRING15, and INT and UINT with 2 to 15 as well as 16 and 32. The length in
// STRING(n) must be at least 1 and has no leading zero, so STRING(032) is not among them.
constexpr const char* kVersionPatterns[] = {
    R"(BYTE|WORD|DWORD|BIT_STRING([2-9]|1[0-5]))",
    R"(INT(8|16|32|([2-9]|1[0-5])))",
    R"(UINT(8|16|32|([2-9]|1[0-5])))",
    R"(STRING\([1-9][0-9]{0,}\))",
};

using F = ELabelForm;
using W = ERowWhen;
// Short forms of the part types, shared by the rows of kInfoDataTypes and kInfoFormats.
constexpr quint32 FI = PARTTYPE_FILE_INFO;
constexpr quint32 DI = PARTTYPE_DEVICE_INFO;
constexpr quint32 BI = PARTTYPE_BLOCK_INFO;
constexpr quint32 CI = PARTTYPE_COMM_IF_INFO;

// Within a part the first row that takes the label decides.
const ST_INFO_DATATYPE_ROW kInfoDataTypes[] = {
    {FI, "CreateDate", F::Exact, W::AllModes, "STRING(10)", nullptr},
    {FI, "ModDate", F::Exact, W::AllModes, "STRING(10)", nullptr},
    {FI, "CreateTime", F::Exact, W::AllModes, "STRING(8)", nullptr},
    {FI, "ModTime", F::Exact, W::AllModes, "STRING(8)", nullptr},
    {FI, "Language", F::Exact, W::AllModes, "STRING(12)", nullptr},
    {FI, "FileVersion", F::Exact, W::AllModes, "STRING(32)", nullptr},
    {FI, "V0000MODELVER", F::Exact, W::AllModes, "STRING(32)", nullptr},
    {FI, SPEC_VERSION_LABEL, F::Exact, W::SecondFamilyModes, "STRING(32)", nullptr},
    {FI, FAMILY_VERSION_LABEL, F::Exact, W::OtherModes, "STRING(32)", nullptr},

    {DI, "VendorName", F::Exact, W::AllModes, "STRING_U(64)", nullptr},
    {DI, "VendorCodeType", F::Exact, W::AllModes, "BYTE", nullptr},
    {DI, "VendorCode", F::Exact, W::AllModes, "WORD", nullptr},
    {DI, "DeviceModel", F::Exact, W::AllModes, "STRING(48)", nullptr},
    {DI, "ProductID", F::Exact, W::AllModes, "STRING(256)", nullptr},
    {DI, "DeviceTypeID", F::Exact, W::AllModes, "WORD", nullptr},
    {DI, "DeviceTypeDetail", F::Exact, W::AllModes, "STRING_U(256)", nullptr},
    {DI, "Version", F::Exact, W::Mode16, "UINT16", nullptr},
    {DI, "Version", F::Exact, W::AllModes, nullptr, nullptr},
    {DI, "VersionDisplayFlg", F::Exact, W::AllModes, "BOOL", nullptr},
    {DI, "VersionPolicyType", F::Exact, W::AllModes, "UINT16", nullptr},
    {DI, "DisplayVersionValue", F::Exact, W::AllModes, "STRING(32)", nullptr},
    {DI, "DeviceConfigurationID", F::Exact, W::AllModes, "STRING(32)", nullptr},
    {DI, "VersionComment", F::Exact, W::AllModes, "STRING_U(256)", nullptr},
    {DI, "URLInfo", F::Exact, W::AllModes, "STRING_U(256)", nullptr},
    {DI, "Outline", F::Exact, W::AllModes, "STRING_U(256)", nullptr},
    {DI, "Feature", F::Exact, W::AllModes, "STRING_U(256)", nullptr},
    {DI, "Height", F::Exact, W::AllModes, "STRING_U(256)", nullptr},
    {DI, "Width", F::Exact, W::AllModes, "STRING_U(256)", nullptr},
    {DI, "Depth", F::Exact, W::AllModes, "STRING_U(256)", nullptr},
    {DI, "Weight", F::Exact, W::AllModes, "STRING_U(256)", nullptr},
    {DI, "Price", F::Exact, W::AllModes, "STRING_U(256)", nullptr},
    {DI, "DeviceConfigurationComment", F::Exact, W::AllModes, "STRING_U(64)", nullptr},
    {DI, "ReferenceURL", F::Exact, W::AllModes, "STRING_U(1024)", nullptr},
    {DI, "SpecList", F::Exact, W::AllModes, "STRING_U(256)()", nullptr},
    {DI, "PowerSupplyVoltage", F::Exact, W::AllModes, "REAL", nullptr},
    {DI, "ConsumptionCurrent", F::Exact, W::AllModes, "REAL", nullptr},
    {DI, "IconFileName", F::Exact, W::AllModes, "STRING(52)", nullptr},
    {DI, "GraphicsFileName", F::Exact, W::AllModes, "STRING(52)", nullptr},
    {DI, "UI_ATTRIBUTE_Window", F::Digits0To9, W::AllModes, "STRING_U(256)", nullptr},
    // Before "ParallelSection", which would otherwise never see these.
    {DI, "ParallelSectionNum", F::Digits1To9, W::AllModes, "UINT8", nullptr},
    {DI, "ParallelSection", F::Digits1To9, W::AllModes, "STRING(64)", nullptr},
    {DI, "DedicatedToolArgument_Ex", F::Exact, W::AllModes, "STRING_U(128)()", nullptr},
    {DI, "RelatedObjectName", F::Exact, W::AllModes, "STRING_U(256)", nullptr},
    {DI, "PackageType", F::Exact, W::AllModes, "WORD", nullptr},
    {DI, "ProjectInfo", F::Digits1To9, W::AllModes, "STRING_U(256)", "STRING_U(256)()"},
    {DI, "EXTExtensionIFTypeID", F::Exact, W::AllModes, "STRING(32)", nullptr},
    {DI, "EXTExtensionMax", F::Exact, W::AllModes, "UINT16", nullptr},
    {DI, "EXTBuiltInType", F::Exact, W::AllModes, "BOOL", nullptr},
    {DI, "V0000EXTExtensionModuleType", F::Exact, W::AllModes, "STRING(32)()", nullptr},
    {DI, "DedicatedToolFlg", F::Exact, W::OtherModes, "BOOL", nullptr},
    {DI, "DedicatedToolName", F::Exact, W::DedicatedTool, "STRING_U(256)", nullptr},
    {DI, "InstallRegistryKeyName", F::Exact, W::DedicatedTool, "STRING(255)", nullptr},
    {DI, "InstallRegistryValueName", F::Exact, W::DedicatedTool, "STRING(255)", nullptr},
    {DI, "ExePathRegistryKeyName", F::Exact, W::DedicatedTool, "STRING(255)", nullptr},
    {DI, "ExePathRegistryValueName", F::Exact, W::DedicatedTool, "STRING(255)", nullptr},
    {DI, "ParamCooperateFlg", F::Exact, W::DedicatedTool, "BOOL", nullptr},
    {DI, "DedicatedToolArgument", F::Exact, W::DedicatedTool, "STRING_U(128)()", nullptr},

    {BI, "VendorName", F::Exact, W::AllModes, "STRING_U(64)", nullptr},
    {BI, "VendorCodeType", F::Exact, W::AllModes, "BYTE", nullptr},
    {BI, "VendorCode", F::Exact, W::AllModes, "WORD", nullptr},
    {BI, "Version", F::Exact, W::AllModes, nullptr, nullptr},

    {CI, "VendorName", F::Exact, W::AllModes, "STRING_U(64)", nullptr},
    {CI, "VendorCode", F::Exact, W::AllModes, "WORD", nullptr},
    {CI, "CommIFTypeID", F::Exact, W::AllModes, "STRING(32)", nullptr},
};

bool LabelMatches(const ST_INFO_DATATYPE_ROW& row, const QString& label)
{
    if (row.eForm == ELabelForm::Exact)
        return EqualsIgnoringAsciiCase(label, row.pszLabel);
    // Digits alone after the word's length leave no room for the word
    // anywhere but at the start.
    const qsizetype wordLength = qsizetype(std::strlen(row.pszLabel));
    // The size test also refuses the bare word: without it, all_of over an empty rest would be
    // true and "ProjectInfo" alone would match a row that needs a digit.
    if (label.size() <= wordLength || !StartsWithIgnoringAsciiCase(label, row.pszLabel))
        return false;
    // The bound holds for every digit, not just the first. With Digits1To9, "ProjectInfo12"
    // matches but "ProjectInfo10" does not, because of its 0.
    const char16_t lowest = row.eForm == ELabelForm::Digits0To9 ? u'0' : u'1';
    return std::all_of(label.begin() + wordLength, label.end(),
                       [lowest](QChar c) { return c.unicode() >= lowest && c.unicode() <= u'9'; });
}

// The dedicated-tool members are declared only for a device that has the tool.
bool HasDedicatedTool(const CMSF_Profile_PartInfo* pPart)
{
    const CMSF_Profile_ElemInfo* pFlag = pPart->FindElem(QStringLiteral("DedicatedToolFlg"));
    const CMSF_Profile_ItemInfo* pData = FindColumnItem(pFlag, ITEMTYPE_DATA, 2);
    // Only the exact text "1" counts. With another text, or with no value, the DedicatedTool rows
    // do not apply and those members pass with whatever data type they have.
    return pData && pData->GetDataCount() > 0 && pData->GetValueText() == u"1";
}

// Decides whether a row is in force for the current mode. The part is needed only for
// DedicatedTool, which looks at another member of the same part.
bool RowApplies(ERowWhen when, const CMSF_Profile_PartInfo* pPart)
{
    switch (when) {
        case ERowWhen::AllModes:
            return true;
        case ERowWhen::SecondFamilyModes:
            return IsSecondFamilyMode();
        case ERowWhen::OtherModes:
            return !IsSecondFamilyMode();
        case ERowWhen::Mode16:
            // The Mode16 row for the device's Version stands before its AllModes row, so mode 16
            // accepts UINT16 alone while the other modes fall through to the version patterns.
            return GetKvdApp().m_nMode == 16;
        case ERowWhen::DedicatedTool:
            return !IsSecondFamilyMode() && HasDedicatedTool(pPart);
    }
    return false;
}

// Returns a pointer into the constant table, or null when no row takes the label, which the caller
// treats as a pass. The condition is tested last, so the search for DedicatedToolFlg runs only for
// labels that depend on it.
const ST_INFO_DATATYPE_ROW* FindDataTypeRow(const CMSF_Profile_PartInfo* pPart, const QString& label)
{
    for (const ST_INFO_DATATYPE_ROW& row : kInfoDataTypes) {
        if (row.dwPartType == pPart->m_dwPartType && LabelMatches(row, label) && RowApplies(row.eWhen, pPart))
            return &row;
    }
    return nullptr;
}

bool DataTypeAccepted(const ST_INFO_DATATYPE_ROW& row, const QString& dataType)
{
    // A row without a type accepts a match with one of the version patterns and returns here,
    // before the null pszType could be used as text.
    if (!row.pszType) {
        return std::any_of(std::begin(kVersionPatterns), std::end(kVersionPatterns),
                           [&](const char* pattern) { return RegexMatch(dataType, QLatin1String(pattern)) != 0; });
    }
    // Labels are matched without regard to letter case, but data types must match exactly:
    // "string(10)" does not satisfy STRING(10).
    return dataType == QLatin1String(row.pszType) || (row.pszAltType && dataType == QLatin1String(row.pszAltType));
}

// ---- Version numbers ----------------------------------------------------------

constexpr const char* kThreePartVersion =
    R"(^((([1-9][0-9]{0,9})|0)(\.(([1-9][0-9]{0,9})|0))?(\.(([1-9][0-9]{0,9})|0))?)$)";
// One or two numbers without leading zeros: "1" and "1.0" match, "01.0" and "1.2.3" do not.
constexpr const char* kTwoPartVersion = R"(^((([1-9][0-9]{0,9})|0)(\.(([1-9][0-9]{0,9})|0))?)$)";

// Ten digits pass the pattern; each number must still fit in 32 bits.
bool IsVersionNumber(const QString& text, const char* pattern)
{
    // The pattern goes first, so that the split below yields only runs of one to ten digits and no
    // empty pieces.
    if (!RegexMatch(text, QLatin1String(pattern)))
        return false;
    const QStringList numbers = text.split(QLatin1Char('.'));
    return std::all_of(numbers.begin(), numbers.end(), [](const QString& number) {
        bool ok = false;
        // Ten digits fit in 64 bits, so the conversion itself does not overflow and the comparison
        // sees the true number: 4294967295 passes, 4294967296 fails.
        return number.toULongLong(&ok, 10) <= 0xFFFFFFFFull && ok;
    });
}

// ---- Formats of values ----------------------------------------------------------

// A year 0001 to 9999, months and days of the calendar, 29 February only in
// leap years.
constexpr const char* kDatePattern =
    "^(([0-9]{3}[1-9]|[0-9]{2}[1-9][0-9]{1}|[0-9]{1}[1-9][0-9]{2}|[1-9][0-9]{3})/"
    "(((0[13578]|1[02])/(0[1-9]|[12][0-9]|3[01]))|((0[469]|11)/(0[1-9]|[12][0-9]|30))|"
    "(02/(0[1-9]|[1][0-9]|2[0-8]))))|((([0-9]{2})(0[48]|[2468][048]|[13579][26])|"
    "((0[48]|[2468][048]|[13579][26])00))/02/29)$";
// Hours 00 to 23, minutes and seconds 00 to 59, each with two digits: "09:05:00" matches,
// "9:05:00" and "24:00:00" do not.
constexpr const char* kTimePattern = R"(^(0\d{1}|1\d{1}|2[0-3]):[0-5]\d{1}:([0-5]\d{1})$)";

// The pattern the values of one label must match, with the name of the format shown to the user
// when they do not.
struct ST_INFO_FORMAT_ROW {
    quint32 dwPartType;
    const char* pszLabel;  // compared exactly
    const char* pszPattern;
    const char* pszFormat;  // the format the message names, or null
    unsigned nFormatId;     // else the string that names it
    // When set, double-byte characters bring an extra message, but the value still passes.
    bool bFileName;         // file names must be single-byte as well
};

const ST_INFO_FORMAT_ROW kInfoFormats[] = {
    {FI, "CreateDate", kDatePattern, "yyyy/mm/dd", 0, false},
    {FI, "ModDate", kDatePattern, "yyyy/mm/dd", 0, false},
    {FI, "CreateTime", kTimePattern, "hh:mm:ss", 0, false},
    {FI, "ModTime", kTimePattern, "hh:mm:ss", 0, false},
    {DI, "IconFileName", R"(.+\.(i|I)(c|C)(o|O)$)", nullptr, IDS_ICON_FILE_FORMAT, true},
    {DI, "GraphicsFileName", R"(.+\.(((p|P)(n|N)(g|G))|((b|B)(m|M)(p|P))|((j|J)(p|P)(g|G))|((g|G)(i|I)(f|F)))$)",
     nullptr, IDS_GRAPHICS_FILE_FORMAT, true},
};

// Returns null when the label has no prescribed format. The comparison minds letter case, unlike
// that of the data type table.
const ST_INFO_FORMAT_ROW* FindFormatRow(quint32 partType, const QString& label)
{
    for (const ST_INFO_FORMAT_ROW& row : kInfoFormats) {
        if (row.dwPartType == partType && label == QLatin1String(row.pszLabel))
            return &row;
    }
    return nullptr;
}

QString FormatName(const ST_INFO_FORMAT_ROW& row)
{
    // Rows with a literal format have 0 as their string id, so the literal must be preferred and
    // the id loaded only without it.
    return row.pszFormat ? QString::fromLatin1(row.pszFormat) : LoadResourceString(row.nFormatId);
}

constexpr quint32 kPackageTypes[] = {0xA000, 0xA001, 0xA002, 0xA003, 0x0A04, 0xA005, 0xA006, 0xB001, 0xB002, 0xC001};

// ---- Fixed choices ------------------------------------------------------------

constexpr const char* kLanguages[] = {"ja", "en", "zh-Hans", "ko", "zh-Hant", "de", "fr", "ru", "it", "es", "pt"};
// Compared as text, not as numbers, so "01" is not accepted for "1".
constexpr const char* kVersionPolicies[] = {"0", "1", "2"};

// Takes the array by reference so that its length is deduced; a list can grow without a count to
// maintain.
template <std::size_t N>
bool IsOneOf(const QString& text, const char* const (&choices)[N])
{
    return std::any_of(std::begin(choices), std::end(choices),
                       [&](const char* choice) { return text == QLatin1String(choice); });
}

}  // namespace

// ---- The mandatory-member pass --------------------------------------------------

void CCheckInfoRequiredLabels::Run(const CMSF_Profile_ProfileData* pProfile) const
{
    if (!pProfile)
        return;
    CMSF_Profile_ConstSectionArray sections;
    pProfile->GetSections(sections);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        // The lambda is false for a null section, so such a section ends up without a row and is
        // skipped before it is dereferenced.
        const auto* pRow = std::find_if(std::begin(kInfoParts), std::end(kInfoParts), [&](const ST_INFO_PART_ROW& row) {
            return pSection && row.dwSectionType == pSection->m_dwSectionType;
        });
        if (pRow == std::end(kInfoParts))
            continue;
        CMSF_Profile_ConstPartArray parts;
        pSection->Get(pRow->dwPartType, parts);
        // A section without its information part has no part that a
        // message could name.
        if (parts.isEmpty() || !parts.first())
            continue;
        // Only the first information part of a section is judged; further parts of the same type
        // are not looked at here.
        const CMSF_Profile_PartInfo* pPart = parts.first();

        for (const char* label : pRow->required)
            CheckRequiredLabel(pPart, QString::fromLatin1(label));
        // The version member depends on the mode, so it cannot stand in the constant label list
        // and is checked in addition to it.
        if (pRow->dwPartType == PARTTYPE_FILE_INFO)
            CheckRequiredLabel(pPart,
                               QString::fromLatin1(IsSecondFamilyMode() ? SPEC_VERSION_LABEL : FAMILY_VERSION_LABEL));

        // Text in either of the two members is enough. The message is added only when both lack
        // it, and only in modes 3, 5 and 7.
        if (pRow->dwPartType == PARTTYPE_DEVICE_INFO && ModeIsOneOf({3, 5, 7})
            && !HasOwnText(pPart->FindElem(QStringLiteral("DeviceTypeID")), ITEMTYPE_DATA)
            && !HasOwnText(pPart->FindElem(QStringLiteral("DeviceTypeDetail")), ITEMTYPE_DATA))
            AddDeviceTypeMessage(pPart);
    }
}

// ---- Rules --------------------------------------------------------------------------

int CCheckInfoDataType::Check()
{
    const CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (pItem->m_dwItemType != ITEMTYPE_DATATYPE)
        return 1;
    // A label without an applicable row is free to have any data type, so a missing row counts as
    // a pass.
    const ST_INFO_DATATYPE_ROW* pRow = FindDataTypeRow(PartOf(pItem), pItem->m_pParentElem->m_strLabel);
    return !pRow || DataTypeAccepted(*pRow, pItem->GetValueText()) ? 1 : 0;
}

void CCheckInfoDataType::SetMessage()
{
    SetMessageId(MSG_WRONG_DATATYPE);
    AddArgument(CurrentItem()->m_pParentElem->m_strLabel);
}

int CCheckInfoVersionFormat::Check()
{
    const CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (pItem->m_dwItemType != ITEMTYPE_DATA || PartOf(pItem)->m_dwPartType != PARTTYPE_FILE_INFO)
        return 1;
    const QString text = pItem->GetValueText();
    // An empty value is no format fault. FileVersion and the mode's version member are mandatory,
    // and the mandatory-member pass reports their missing text.
    if (text.isEmpty())
        return 1;

    const QString& label = pItem->m_pParentElem->m_strLabel;
    // Only the version label of the current mode is judged; the other one, if present, passes here
    // without a look at its value.
    const char* versionLabel = ModeIsOneOf({3, 5, 7, 16, 17, 19}) ? FAMILY_VERSION_LABEL : SPEC_VERSION_LABEL;
    if (EqualsIgnoringAsciiCase(label, versionLabel)) {
        // Stored before the verdict because SetMessage inserts it: the user is told the form that
        // belongs to the label that failed.
        m_strFormat = QStringLiteral("x.y.z");
        return IsVersionNumber(text, kThreePartVersion) ? 1 : 0;
    }
    if (EqualsIgnoringAsciiCase(label, "FileVersion")) {
        m_strFormat = QStringLiteral("m.n");
        return IsVersionNumber(text, kTwoPartVersion) ? 1 : 0;
    }
    // The remaining members of the part hold no version number and are left to other rules.
    return 1;
}

void CCheckInfoVersionFormat::SetMessage()
{
    SetMessageId(MSG_VERSION_FORMAT);
    AddArgument(m_strFormat);
}

int CCheckInfoFormat::Check()
{
    ClearArguments(m_pCheckItem);
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (pItem->m_dwItemType != ITEMTYPE_DATA)
        return 1;
    const CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;
    const QString& label = pElem->m_strLabel;
    const quint32 partType = PartOf(pItem)->m_dwPartType;

    if (partType == PARTTYPE_DEVICE_INFO && label == u"PackageType") {
        // An unknown package is worth a message, not a failed member.
        const quint32 packageType = StrToUL32(pItem->GetValueText(), 0);
        // The message is added directly and the item still passes, so neither SetMessage nor the
        // inserts of the shared entry are involved.
        if (std::find(std::begin(kPackageTypes), std::end(kPackageTypes), packageType) == std::end(kPackageTypes))
            AddElementMessageWithArgs(pElem, ITEMTYPE_DATA, MSG_UNKNOWN_PACKAGE_TYPE, {label});
        return 1;
    }

    const ST_INFO_FORMAT_ROW* pRow = FindFormatRow(partType, label);
    if (!pRow)
        return 1;
    // A member the file leaves out (no value with text) beside a member of
    // its label in any letter case that the file holds stands for nothing:
    // the file holds the other's value (the date the export stamps, for
    // one), and this one's empty values have no form for the user to set.
    // Without such a member, its empty value is still judged where it stands.
    if (IsLeftOutInfoMember(*pElem) && FindProfileFileElem(PartOf(pItem), label))
        return 1;
    const QString pattern = QLatin1String(pRow->pszPattern);
    CRuleValueList values(pItem);
    // A member may hold several values. The first that does not match fails the item, and those
    // after it are not examined.
    for (const CMSF_Profile_ItemInfo* pValue : values.Values()) {
        const QString text = pValue->GetValueText();
        if (!RegexMatch(text, pattern)) {
            // The inserts go in here, while the row is at hand, with the label first and the
            // format second. SetMessage then has only the id to set.
            AddArgument(label);
            AddArgument(FormatName(*pRow));
            return 0;
        }
        // Reached only by a value that matches the pattern. The loop goes on afterwards, so two
        // such names give two messages.
        if (pRow->bFileName && HasDoubleByteChar(text))
            AddElementMessageWithArgs(pElem, ITEMTYPE_DATA, MSG_DOUBLE_BYTE_FILE_NAME, {label});
    }
    return 1;
}

void CCheckInfoFormat::SetMessage()
{
    SetMessageId(MSG_VALUE_FORMAT);
}

int CCheckInfoDeviceModel::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const CMSF_Profile_PartInfo* pPart = PartOf(pItem);
    const QString& label = pItem->m_pParentElem->m_strLabel;
    // Only the two members named here are restricted, and only when the part belongs to a device
    // section; an information part of this type elsewhere passes.
    if (pItem->m_dwItemType != ITEMTYPE_DATA || pPart->m_dwPartType != PARTTYPE_DEVICE_INFO || !InDeviceSection(pPart)
        || (label != u"DeviceModel" && label != u"DeviceConfigurationID"))
        return 1;

    // Characters that Windows does not allow in file names. One of them anywhere in a value fails
    // the item: "AB/12" fails, "AB-12" passes.
    const QString forbidden = QStringLiteral("\\/:?\"<>|*");
    CRuleValueList values(pItem);
    for (const CMSF_Profile_ItemInfo* pValue : values.Values()) {
        const QString text = pValue->GetValueText();
        if (std::any_of(text.begin(), text.end(), [&](QChar c) { return forbidden.contains(c); }))
            return 0;
    }
    return 1;
}

void CCheckInfoDeviceModel::SetMessage()
{
    // The label is inserted here rather than in Check, so this is where inserts of earlier rules
    // have to go.
    ClearArguments(m_pCheckItem);
    SetMessageId(MSG_FILE_NAME_CHARACTER);
    AddArgument(CurrentItem()->m_pParentElem->m_strLabel);
}

// When VersionDisplayFlg is "0", VersionPolicyType must be "0" too. The rule hangs on the DATA
// item of VersionPolicyType; a device without that member is not judged here but by the
// mandatory-member pass.
int CCheckInfoVersionDisplay::Check()
{
    ClearArguments(m_pCheckItem);
    const CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const CMSF_Profile_PartInfo* pPart = PartOf(pItem);
    const CMSF_Profile_ElemInfo* pPolicy = pItem->m_pParentElem;
    if (pItem->m_dwItemType != ITEMTYPE_DATA || pPart->m_dwPartType != PARTTYPE_DEVICE_INFO || !InDeviceSection(pPart)
        || pPolicy->m_strLabel != u"VersionPolicyType")
        return 1;

    const CMSF_Profile_ElemInfo* pDisplay = pPart->FindElem(QStringLiteral("VersionDisplayFlg"));
    const CMSF_Profile_ItemInfo* pDisplayData = FindColumnItem(pDisplay, ITEMTYPE_DATA);
    // A display flag that is absent, has no value or is not exactly "0" puts no demand on the
    // policy.
    if (!pDisplayData || pDisplayData->GetDataCount() == 0 || pDisplayData->GetValueText() != u"0")
        return 1;
    // A policy DATA without a value is no "0" either.
    const CMSF_Profile_ItemInfo* pPolicyData = FindColumnItem(pPolicy, ITEMTYPE_DATA);
    if (pPolicyData && pPolicyData->GetDataCount() > 0 && pPolicyData->GetValueText() == u"0")
        return 1;

    const QString display = pDisplayData->GetValueText();
    // The order of the inserts is fixed by the message: flag label, flag value, policy label, and
    // the value the policy has to take. For a policy of "1" beside a flag of "0" they are
    // VersionDisplayFlg, 0, VersionPolicyType, 0.
    AddArgument(pDisplay->m_strLabel);
    AddArgument(display);
    AddArgument(pPolicy->m_strLabel);
    AddArgument(display);
    return 0;
}

void CCheckInfoVersionDisplay::SetMessage()
{
    SetMessageId(MSG_VERSION_DISPLAY);
}

int CCheckInfoDataFromType::Check()
{
    ClearArguments(m_pCheckItem);
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;
    const quint32 partType = PartOf(pItem)->m_dwPartType;
    // Both the value and the data type need text, as there is nothing to compare otherwise.
    // Missing DATA of a mandatory member is reported by the mandatory-member pass.
    if (pItem->m_dwItemType != ITEMTYPE_DATA || !IsInfoPartType(partType) || !HasOwnText(pElem, ITEMTYPE_DATA)
        || !HasOwnText(pElem, ITEMTYPE_DATATYPE))
        return 1;

    const QString& label = pElem->m_strLabel;
    const QString text = pItem->GetValueText();
    // Set ahead of the tests because SetMessage reads it after a failure. It holds the choice
    // message first and is switched below once the fixed choices have passed; a Language of "jp"
    // therefore fails with 40033, not 40034.
    m_nMessageId = MSG_VALUE_CHOICE;
    if (partType == PARTTYPE_FILE_INFO && EqualsIgnoringAsciiCase(label, "Language") && !IsOneOf(text, kLanguages))
        return 0;
    if (partType == PARTTYPE_DEVICE_INFO && EqualsIgnoringAsciiCase(label, "VersionPolicyType")
        && !IsOneOf(text, kVersionPolicies))
        return 0;

    m_nMessageId = MSG_VALUE_NOT_OF_TYPE;
    // An information member holds a plain value: no enumeration or structure
    // describes it.
    const CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pElem, ITEMTYPE_DATATYPE);
    const quint32 typeKind = pDataType->GetValueKind();
    // Fails whatever the value is, since the fault lies in the kind of data type.
    if (typeKind == VALUEKIND_ENUM_REF || typeKind == VALUEKIND_STRUCT_REF)
        return 0;
    const QString dataType = pDataType->GetValueText();
    CRuleValueList values(pItem);
    for (const CMSF_Profile_ItemInfo* pValue : values.Values()) {
        // Every value has to suit the data type; a single one that does not fails the whole item.
        if (!CheckValueAgainstDataType(pValue->GetValueText(), dataType))
            return 0;
    }
    return 1;
}

void CCheckInfoDataFromType::SetMessage()
{
    // Uses the id that the failing Check left in the member, so it is valid only directly after
    // that Check on the same object.
    SetMessageId(m_nMessageId);
    AddArgument(CurrentItem()->m_pParentElem->m_strLabel);
}

// ---- The group ----------------------------------------------------------------------

void RunInformationGroup(CCheckGroup& group)
{
    const CCheckItemInfoArray& items = group.GetItems();
    // The profile is reached only through an item, so with an empty group even the
    // mandatory-member pass does not run.
    if (items.isEmpty())
        return;
    // Climbs from the first item to its profile. The pass below covers that profile alone, so the
    // items of a group are expected to share one.
    const CMSF_Profile_ItemInfo* pFirst = items.first()->m_pItem;
    const CMSF_Profile_ProfileData* pProfile = pFirst->m_pParentElem->m_pParentPart->m_pParentSection->m_pParentProfile;
    // Runs once for the profile instead of once per item, because an absent member has no item on
    // which a rule could be called.
    CCheckInfoRequiredLabels().Run(pProfile);
    group.RunRuleMajor();
}
