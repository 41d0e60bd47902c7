/*
 * Checks the DATATYPE and DATA of one member of a communication-interface information part, with
 * the rule chosen by the member's label. ApplyCommIfValueRules makes a short-lived CValueRuleRun,
 * whose Run sends numbered PDO labels to ApplyPdoRule and looks the others up in kValueRules. The
 * datatype is tested first, and DATA is judged only when it is right. The size rules read a table
 * that starts as zeros from NewCommIfSizeTable, so the sizes have to be stored in it before the
 * members are checked. Station modes are remembered in the plug-in from one call to the next,
 * which is how duplicates are found.
 */
#include "plugins/device_model/VXNEOrrery/CommIfValueRules.h"

#include "model/RegexMatch.h"
#include "model/ValueExpression.h"
#include "plugins/device_model/VXNEOrrery/InfoPartRules.h"
#include "plugins/device_model/VXNEOrrery/RuleSupport.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <QStringList>

using namespace BaseRules;

namespace {

// Message ids. The duplicate message is built without the label as an extra insert; the other
// three get it.
enum : unsigned {
    IDS_ERR_LABEL_DATATYPE = 10008,
    IDS_ERR_LABEL_VALUE = 10009,
    IDS_ERR_VALUE_DUPLICATED = 10261,
    IDS_ERR_VALUE_CHARACTERS = 10269,
};

// What a label's DATA must hold, once its DATATYPE is right.
enum class EDataRule {
    // The datatype is still checked; any DATA is accepted.
    None,
    StationMode,       // a number no other COMM_IF_INFO part of the check uses
    CanProfile,        // "401" or "402"
    FileName,          // a CSV file name in single-byte characters
    // No double-byte characters, and a match of kUpperLettersPattern.
    CertificationClass,
    Flag,              // "0" or "1"
    NotZero,           // any text but "0"
    SizeTriple,        // Min <= Default <= Max of its kind of data
    CycleNanoseconds,  // 0 to 999999999
    BitExpansion,      // not below L_B_MaxSize
    WordExpansion,     // not below L_W_MaxSize
    ZeroToTwo,
    HexByte,           // "0x" and two hexadecimal digits
    SafetyNodeType,    // 2 or 6
    InvokeFunctions,   // at most 7
    SlpCount,          // a whole number of at least 1
    ResponseTime,      // 0 to 20
    // A list whose first entry repeats the part's CertificationClass.
    CertificationChoice,
    // Judged by the leading number, where Flag compares the exact text.
    ZeroOrOne,
    // Judged by the leading number, where NotZero refuses just the exact text "0".
    NonZero,
};

// Ties a label to the exact datatype text it must have and to the rule for its DATA.
struct ST_VALUE_RULE {
    const char* label;
    const char* dataType;
    EDataRule rule;
};

// Searched from the top for an exact, case-sensitive label. A label that is not listed passes
// unchecked, so a new member needs a row here even if its datatype is the one thing to test.
// Numbered PDO labels are taken out before this table is reached.
const ST_VALUE_RULE kValueRules[] = {
    {"StationMode", "WORD", EDataRule::StationMode},
    {"DevModel", "STRING(48)", EDataRule::None},
    {"CanProfileNum", "STRING(32)", EDataRule::CanProfile},
    {"ObjectDictionaryFileName", "STRING(52)", EDataRule::FileName},
    {"StationModeName", "STRING_U(32)", EDataRule::None},
    {"CertificationClass", "STRING_U(2)", EDataRule::CertificationClass},
    {"LocalFunction", "BOOL", EDataRule::Flag},
    {"SubMasterFlg", "BOOL", EDataRule::Flag},
    {"MasterSwitchingFlg", "BOOL", EDataRule::Flag},
    {"ReceiveFunction100M", "BOOL", EDataRule::None},
    {"RelayFunction100M", "BOOL", EDataRule::None},
    {"ReceiveFunction1G", "BOOL", EDataRule::None},
    {"RelayFunction1G", "BOOL", EDataRule::None},
    {"MultiCastFunction", "BOOL", EDataRule::None},
    {"ModelCode", "UINT32", EDataRule::None},
    {"SyncMinTime_SS", "UINT32", EDataRule::NotZero},
    {"CommunicationMinTime_SS", "UINT32", EDataRule::NotZero},
    {"S_B_DefaultSize", "UINT32", EDataRule::SizeTriple},
    {"S_B_MaxSize", "UINT32", EDataRule::SizeTriple},
    {"S_B_MinSize", "UINT32", EDataRule::SizeTriple},
    {"R_B_DefaultSize", "UINT32", EDataRule::SizeTriple},
    {"R_B_MaxSize", "UINT32", EDataRule::SizeTriple},
    {"R_B_MinSize", "UINT32", EDataRule::SizeTriple},
    {"L_B_DefaultSize", "UINT32", EDataRule::SizeTriple},
    {"L_B_MaxSize", "UINT32", EDataRule::SizeTriple},
    {"L_B_MinSize", "UINT32", EDataRule::SizeTriple},
    {"S_Safe_DefaultSize", "UINT32", EDataRule::SizeTriple},
    {"S_Safe_MaxSize", "UINT32", EDataRule::SizeTriple},
    {"S_Safe_MinSize", "UINT32", EDataRule::SizeTriple},
    {"R_Safe_DefaultSize", "UINT32", EDataRule::SizeTriple},
    {"R_Safe_MaxSize", "UINT32", EDataRule::SizeTriple},
    {"R_Safe_MinSize", "UINT32", EDataRule::SizeTriple},
    {"CommunicationCycleMinTime_ns", "UINT32", EDataRule::CycleNanoseconds},
    {"S_W_DefaultSize", "UINT16", EDataRule::SizeTriple},
    {"S_W_MaxSize", "UINT16", EDataRule::SizeTriple},
    {"S_W_MinSize", "UINT16", EDataRule::SizeTriple},
    {"R_W_DefaultSize", "UINT16", EDataRule::SizeTriple},
    {"R_W_MaxSize", "UINT16", EDataRule::SizeTriple},
    {"R_W_MinSize", "UINT16", EDataRule::SizeTriple},
    {"L_W_DefaultSize", "UINT16", EDataRule::SizeTriple},
    {"L_W_MaxSize", "UINT16", EDataRule::SizeTriple},
    {"L_W_MinSize", "UINT16", EDataRule::SizeTriple},
    {"ModelCodeEx", "UINT16", EDataRule::None},
    {"CommunicationCycleMinTime_s", "UINT16", EDataRule::None},
    {"L_B_MaxSize_Expantion", "UINT32", EDataRule::BitExpansion},
    {"L_W_MaxSize_Expantion", "UINT32", EDataRule::WordExpansion},
    {"IEEE802_1ASFunction", "BOOL", EDataRule::None},
    {"Version", "UINT16", EDataRule::None},
    {"AutoSettingType", "WORD", EDataRule::ZeroToTwo},
    {"AutoSettingHeaderType", "BYTE", EDataRule::HexByte},
    {"SafetyNodeType", "BYTE", EDataRule::SafetyNodeType},
    {"SafetyProtocolVersion", "BYTE", EDataRule::HexByte},
    {"SupportSafetyInvokeFunc", "DWORD", EDataRule::InvokeFunctions},
    {"NumOfIESSLP", "UINT16", EDataRule::SlpCount},
    {"SupportSafetyCommService", "DWORD", EDataRule::None},
    {"R_Safe_Address", "DWORD", EDataRule::None},
    {"S_Safe_Address", "DWORD", EDataRule::None},
    {"R_General_Address", "DWORD", EDataRule::None},
    {"S_General_Address", "DWORD", EDataRule::None},
    {"R_B_Address", "DWORD", EDataRule::None},
    {"R_W_Address", "DWORD", EDataRule::None},
    {"S_B_Address", "DWORD", EDataRule::None},
    {"S_W_Address", "DWORD", EDataRule::None},
    {"StsW_Address", "DWORD", EDataRule::None},
    {"SSFunction", "BOOL", EDataRule::None},
    {"CommunicationCycleMinTime_ns_SS", "UINT32", EDataRule::CycleNanoseconds},
    {"CommunicationCycleMinTime_s_SS", "UINT16", EDataRule::None},
    {"S_W_MinSize_SM", "UINT16", EDataRule::SizeTriple},
    {"S_W_MinSize_SS", "UINT16", EDataRule::SizeTriple},
    {"R_W_MinSize_SM", "UINT16", EDataRule::SizeTriple},
    {"R_W_MinSize_SS", "UINT16", EDataRule::SizeTriple},
    {"S_W_DefaultSize_SM", "UINT16", EDataRule::SizeTriple},
    {"S_W_DefaultSize_SS", "UINT16", EDataRule::SizeTriple},
    {"R_W_DefaultSize_SM", "UINT16", EDataRule::SizeTriple},
    {"R_W_DefaultSize_SS", "UINT16", EDataRule::SizeTriple},
    {"S_W_MaxSize_SM", "UINT16", EDataRule::SizeTriple},
    {"S_W_MaxSize_SS", "UINT16", EDataRule::SizeTriple},
    {"R_W_MaxSize_SM", "UINT16", EDataRule::SizeTriple},
    {"R_W_MaxSize_SS", "UINT16", EDataRule::SizeTriple},
    {"CyclicResMaxTime", "UINT8", EDataRule::ResponseTime},
    {"CertificationClassChoice", "STRING_U(2)()", EDataRule::CertificationChoice},
    {"SupportFlg_IPAddressSet", "BOOL", EDataRule::None},
    {"SupportFlg_NodeIndication", "BOOL", EDataRule::None},
    {"ConnectionPortCableType", "WORD", EDataRule::ZeroOrOne},
    {"ConnectionPortNum", "UINT16", EDataRule::NonZero},
};

// Min, Default and Max of one kind of data.
struct ST_SIZE_TRIPLE {
    const char* minSize;
    const char* defaultSize;
    const char* maxSize;
};
// Shared by NewCommIfSizeTable, which makes a zero entry for each name, and IsSizeRelationValid,
// which finds the triple of a label. A new kind of data needs a row here and three SizeTriple rows
// in kValueRules; without the row here its relation would count as valid.
constexpr ST_SIZE_TRIPLE kSizeTriples[] = {
    {"S_B_MinSize", "S_B_DefaultSize", "S_B_MaxSize"},
    {"R_B_MinSize", "R_B_DefaultSize", "R_B_MaxSize"},
    {"L_B_MinSize", "L_B_DefaultSize", "L_B_MaxSize"},
    {"S_W_MinSize", "S_W_DefaultSize", "S_W_MaxSize"},
    {"R_W_MinSize", "R_W_DefaultSize", "R_W_MaxSize"},
    {"L_W_MinSize", "L_W_DefaultSize", "L_W_MaxSize"},
    {"S_Safe_MinSize", "S_Safe_DefaultSize", "S_Safe_MaxSize"},
    {"R_Safe_MinSize", "R_Safe_DefaultSize", "R_Safe_MaxSize"},
    {"S_W_MinSize_SM", "S_W_DefaultSize_SM", "S_W_MaxSize_SM"},
    {"S_W_MinSize_SS", "S_W_DefaultSize_SS", "S_W_MaxSize_SS"},
    {"R_W_MinSize_SM", "R_W_DefaultSize_SM", "R_W_MaxSize_SM"},
    {"R_W_MinSize_SS", "R_W_DefaultSize_SS", "R_W_MaxSize_SS"},
};
// The size table holds the triples and the two extension limits.
constexpr const char* kExtensionLimits[] = {"L_B_MaxSize_Expantion", "L_W_MaxSize_Expantion"};

// Covers 0x1C00 to 0x1CFF with hexadecimal letters in either case; 0x1A00 is refused.
const QLatin1String kIndexPattern("0x1(c|C)[0-9a-fA-F]{2}");
const QLatin1String kMappingPattern(R"(WORD\[(([1-9][0-9]{0,1})|([1-4][0-9]{2})|(5[0-1][0-2]))\]$)");
// At least one character has to stand before the dot, and the extension may mix upper and lower
// case, as in "a.Csv".
const QLatin1String kFileNamePattern(R"(.+\.(c|C)(s|S)(v|V)$)");
// The prefix is required and its x is lower case: "0x0F" matches, "15" and "0X0F" do not.
const QLatin1String kHexBytePattern("0x[0-9a-fA-F]{2}");
const QLatin1String kUpperLettersPattern("^[A-Z]+");

// Temporary items of the list splitter, freed on every way out.
struct CTempItems {
    CMSF_Profile_ItemArray items;
    CTempItems() = default;
    // Copying is ruled out because two copies would free the same items twice.
    CTempItems(const CTempItems&) = delete;
    CTempItems& operator=(const CTempItems&) = delete;
    ~CTempItems() { DeleteItemInfoArray(items); }
};

// One run over one member. It keeps references to the plug-in and the size table, so it must not
// outlive either, and it expects non-null element and items, which ApplyCommIfValueRules makes
// sure of. The result starts as true and each reported error turns it to false; nothing sets it
// back.
class CValueRuleRun
{
public:
    CValueRuleRun(CDeviceModelPlugin& plugin, const QString& label, CMSF_Profile_ElemInfo* pElem,
                  CMSF_Profile_ItemInfo* pDataType, CMSF_Profile_ItemInfo* pData, const CCommIfSizeTable& sizes)
        : m_plugin(plugin), m_label(label), m_pElem(pElem), m_pDataType(pDataType), m_pData(pData), m_sizes(sizes)
    {
    }

    bool Run();

private:
    void ApplyPdoRule(const QString& prefix);
    void ApplyDataRule(EDataRule rule);
    bool IsSizeRelationValid() const;
    void CheckCommunicationTypes();
    void CheckCertificationChoice();

    // Compares the whole datatype text. A mismatch is reported here, and the callers that go on to
    // test DATA do so only on true, so a wrong datatype gives one message and no second one about
    // a value that was never meant for it.
    bool RequireDataType(const QString& dataType)
    {
        if (m_pDataType->GetValueText() == dataType)
            return true;
        DataTypeError();
        return false;
    }
    void DataTypeError()
    {
        AddItemError(m_plugin, m_pDataType, IDS_ERR_LABEL_DATATYPE,
                     ItemInserts(m_pDataType->m_pParentElem, ITEMTYPE_DATATYPE, {m_label}));
        m_bResult = false;
    }
    // Reports at the DATA cell and lets the rule go on, so one member can collect several
    // messages.
    void DataError(unsigned id = IDS_ERR_LABEL_VALUE)
    {
        AddItemError(m_plugin, m_pData, id, ItemInserts(m_pData->m_pParentElem, ITEMTYPE_DATA, {m_label}));
        m_bResult = false;
    }
    // A label without an entry reads as 0, so a misspelled name would not fail but quietly compare
    // with zero.
    quint32 Size(const char* label) const { return m_sizes.value(QLatin1String(label)); }

    CDeviceModelPlugin& m_plugin;
    const QString m_label;
    CMSF_Profile_ElemInfo* m_pElem;
    CMSF_Profile_ItemInfo* m_pDataType;
    CMSF_Profile_ItemInfo* m_pData;
    // Held by reference, unlike the label, which is copied.
    const CCommIfSizeTable& m_sizes;
    bool m_bResult = true;
};

// Returns true when no error was reported, which includes labels that have no rule at all.
bool CValueRuleRun::Run()
{
    QString prefix, number;
    int indexFlag = 0;
    // PDO labels carry a number, as in PDOConfigIndex1, so they cannot be listed one by one in the
    // table. The prefix alone picks the rule; the number and the flag are not used further.
    if (ParsePdoConfigLabel(m_label, prefix, number, indexFlag)) {
        ApplyPdoRule(prefix);
        return m_bResult;
    }
    for (const ST_VALUE_RULE& row : kValueRules) {
        if (m_label != QLatin1String(row.label))
            continue;
        if (RequireDataType(QLatin1String(row.dataType)))
            ApplyDataRule(row.rule);
        break;
    }
    return m_bResult;
}

// The prefix decides both datatype and DATA rule. A prefix that none of the named branches takes
// is handled as a group of communication types with datatype BYTE().
void CValueRuleRun::ApplyPdoRule(const QString& prefix)
{
    const QString data = m_pData->GetValueText();
    if (prefix == QLatin1String("PDOConfigIndex")) {
        if (RequireDataType(QStringLiteral("WORD")) && !RegexMatch(data, kIndexPattern))
            DataError();
    } else if (prefix == QLatin1String("PDOConfigPDOType")) {
        if (RequireDataType(QStringLiteral("BYTE")) && LeadingNumber(data) > 1)
            DataError();
    } else if (prefix == QLatin1String("PDOConfigMemoryAddress")) {
        // Any DATA is accepted, and the return value can be dropped because a mismatch has already
        // set the result.
        RequireDataType(QStringLiteral("DWORD"));
    } else if (prefix == QLatin1String("PDOConfigPossibleMapping")) {
        // The element count is part of this datatype, so a pattern replaces the exact comparison.
        // DATA is not looked at.
        if (!RegexMatch(m_pDataType->GetValueText(), kMappingPattern))
            DataTypeError();
    } else if (RequireDataType(QStringLiteral("BYTE()"))) {
        CheckCommunicationTypes();
    }
}

// Each communication type of a group is 0, 1 or 2.
void CValueRuleRun::CheckCommunicationTypes()
{
    // A value that is not a list is judged as a single type.
    if (m_pData->GetValueKind() != VALUEKIND_LIST) {
        if (LeadingNumber(m_pData->GetValueText()) > 2)
            DataError();
        return;
    }
    CTempItems entries;
    m_pData->SplitListValue(entries.items);
    // A list has to name at least one type.
    if (entries.items.isEmpty()) {
        DataError();
        return;
    }
    // Each bad entry adds its own message at the same DATA cell: for 0, 3, 5 the first passes and
    // the other two are reported.
    for (const CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
        const QString text = pEntry->GetValueText();
        if (text.isEmpty() || LeadingNumber(text) > 2)
            DataError();
    }
}

// Called once the datatype has proved right. Most rules read the DATA text itself, but the size
// rules compare entries of the size table.
void CValueRuleRun::ApplyDataRule(EDataRule rule)
{
    const QString data = m_pData->GetValueText();
    switch (rule) {
    case EDataRule::None:
        break;
    case EDataRule::StationMode: {
        // The station modes of all COMM_IF sections of the device differ.
        const quint32 mode = LeadingNumber(data);
        // The number is the key, not the text. The first part with a mode stores it and passes,
        // and a later one is reported: with modes 1, 2, 1 the third fails. The map lives in the
        // plug-in and is emptied by CheckFileContent, so modes of an earlier check do not count.
        if (m_plugin.m_mapStationModeValue.contains(mode)) {
            AddElemError(m_plugin, m_pElem, ITEMTYPE_DATA, IDS_ERR_VALUE_DUPLICATED,
                         ItemInserts(m_pElem, ITEMTYPE_DATA));
            m_bResult = false;
        } else {
            m_plugin.m_mapStationModeValue.insert(mode, mode);
        }
        break;
    }
    case EDataRule::CanProfile:
        if (data != QLatin1String("401") && data != QLatin1String("402"))
            DataError();
        break;
    case EDataRule::FileName:
        if (!RegexMatch(data, kFileNamePattern))
            DataError();
        // Tested apart from the extension, so a name that breaks both rules gets two messages.
        if (HasDoubleByteChar(data) || HasHalfWidthKana(data))
            DataError(IDS_ERR_VALUE_CHARACTERS);
        break;
    case EDataRule::CertificationClass:
        if (HasDoubleByteChar(data) || !RegexMatch(data, kUpperLettersPattern))
            DataError();
        break;
    case EDataRule::Flag:
        if (data != QLatin1String("0") && data != QLatin1String("1"))
            DataError();
        break;
    case EDataRule::NotZero:
        if (data == QLatin1String("0"))
            DataError();
        break;
    case EDataRule::SizeTriple:
        // Looks at the whole triple, so one wrong relation is reported at each of its members that
        // is checked, not just at the one that is out of line.
        if (!IsSizeRelationValid())
            DataError();
        break;
    case EDataRule::CycleNanoseconds: {
        // Read as signed so that a negative number is refused rather than taken for a large one.
        // The upper limit stays one nanosecond short of a full second.
        const qint32 value = SignedLeadingNumber(data, 10);
        if (value < 0 || value > 999999999)
            DataError();
        break;
    }
    case EDataRule::BitExpansion:
        // Equal sizes pass: with L_B_MaxSize at 64, an extension of 64 is accepted and 63 is not.
        if (Size("L_B_MaxSize_Expantion") < Size("L_B_MaxSize"))
            DataError();
        break;
    case EDataRule::WordExpansion:
        if (Size("L_W_MaxSize_Expantion") < Size("L_W_MaxSize"))
            DataError();
        break;
    case EDataRule::ZeroToTwo:
        if (LeadingNumber(data) > 2)
            DataError();
        break;
    case EDataRule::HexByte:
        if (!RegexMatch(data, kHexBytePattern))
            DataError();
        break;
    case EDataRule::SafetyNodeType: {
        const quint32 value = LeadingNumber(data);
        if (value != 2 && value != 6)
            DataError();
        break;
    }
    case EDataRule::InvokeFunctions:
        if (LeadingNumber(data) > 7)
            DataError();
        break;
    case EDataRule::SlpCount: {
        quint32 count = 0;
        // A text that cannot be parsed is refused in the same way as 0.
        if (!ParseUInt(data, &count, 0) || count < 1) {
            AddElemError(m_plugin, m_pElem, ITEMTYPE_DATA, IDS_ERR_LABEL_VALUE,
                         ItemInserts(m_pElem, ITEMTYPE_DATA, {m_label}));
            m_bResult = false;
        }
        break;
    }
    case EDataRule::ResponseTime: {
        const qint32 value = SignedLeadingNumber(data, 10);
        if (value < 0 || value > 20)
            DataError();
        break;
    }
    case EDataRule::CertificationChoice:
        CheckCertificationChoice();
        break;
    case EDataRule::ZeroOrOne:
        if (LeadingNumber(data) > 1)
            DataError();
        break;
    case EDataRule::NonZero:
        if (LeadingNumber(data) == 0)
            DataError();
        break;
    }
}

// Finds the triple that holds the label and compares its three table entries. Equal neighbours are
// allowed, so 0, 0, 0 is valid. With Min 10, Default 5 and Max 20 the first comparison, 5 >= 10,
// fails.
bool CValueRuleRun::IsSizeRelationValid() const
{
    for (const ST_SIZE_TRIPLE& triple : kSizeTriples) {
        if (m_label != QLatin1String(triple.minSize) && m_label != QLatin1String(triple.defaultSize)
            && m_label != QLatin1String(triple.maxSize))
            continue;
        const quint32 minSize = Size(triple.minSize);
        const quint32 defaultSize = Size(triple.defaultSize);
        const quint32 maxSize = Size(triple.maxSize);
        return defaultSize >= minSize && maxSize >= defaultSize;
    }
    // Reached when no triple holds the label, so there is nothing to compare.
    return true;
}

// The classes a device can be certified in; the first is the class it has.
void CValueRuleRun::CheckCertificationChoice()
{
    // The choice is judged against a sibling member of the same part. Without that member's DATA
    // the first entry has nothing to agree with, which counts as an error of the choice.
    const CMSF_Profile_ItemInfo* pClass =
        OwnItem(m_pElem->m_pParentPart->FindElem(QStringLiteral("CertificationClass")), ITEMTYPE_DATA);
    if (!pClass) {
        DataError();
        return;
    }
    const QString certificationClass = pClass->GetValueText();
    // A single value is refused even if it equals the class.
    if (m_pData->GetValueKind() != VALUEKIND_LIST) {
        DataError();
        return;
    }
    QStringList entries;
    GetListTexts(m_pData, entries);
    // Order matters for the first entry alone. With class "B", the list B, A passes, while A, B is
    // reported once, for entry 0. Later entries just have to be well formed, and each bad one adds
    // a message.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        if (HasDoubleByteChar(entry) || !RegexMatch(entry, kUpperLettersPattern)
            || (i == 0 && entry != certificationClass))
            DataError();
    }
}

}  // namespace

// Returns 38 entries, three for each of the 12 triples and two extension limits, all at 0. Until
// real sizes are stored, each relation compares zeros and passes.
CCommIfSizeTable NewCommIfSizeTable()
{
    CCommIfSizeTable sizes;
    for (const ST_SIZE_TRIPLE& triple : kSizeTriples) {
        for (const char* label : {triple.minSize, triple.defaultSize, triple.maxSize})
            sizes.insert(QLatin1String(label), 0);
    }
    for (const char* label : kExtensionLimits)
        sizes.insert(QLatin1String(label), 0);
    return sizes;
}

// Returns false if at least one error was added to the plug-in for this member.
bool ApplyCommIfValueRules(CDeviceModelPlugin& plugin, const QString& label, const CMSF_Profile_ElemInfo* pElem,
                           const CMSF_Profile_ItemInfo* pDataType, const CMSF_Profile_ItemInfo* pData,
                           const CCommIfSizeTable& sizes)
{
    // A missing element or item is not an error of the value rules, so it passes without a
    // message.
    if (!pElem || !pDataType || !pData)
        return true;
    // The run evaluates value expressions, which have no const form.
    return CValueRuleRun(plugin, label, ChangeableNode(pElem), ChangeableNode(pDataType), ChangeableNode(pData), sizes)
        .Run();
}
