// The DATATYPE and DATA values of the known labels of the information parts,
// and the labels an extension module's profile must leave without a value.

#include "plugins/device_model/VXNEOrrery_EX_5.0/ModuleRules.h"

#include "model/RegexMatch.h"
#include "model/ValueExpression.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/CheckMessageEx.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// How a label's DATA values are judged.
enum class EValueRule {
    // Only the data type is judged; any value passes.
    None,
    Priority,         // a whole decimal number from -128 to 127
    BasicModuleType,  // one of the allowed communication-interface types
    OccupiedModules,  // exactly "1"
    CanProfile,       // one of the allowed CAN standard numbers
    DictionaryFile,   // a ".csv" file name
    AutoSettingType,  // 0, 1 or 2
    SafetyNodeType,   // 6, also when empty
    // 0x1C00 to 0x1CFF, or empty.
    PdoIndex,
    // 0 or 1, or empty.
    PdoType,
    // 1 or 2 for each entry, or empty.
    PdoCommunicationType,
    SizeRelation,     // default, maximum and minimum of the label's size group agree
    SafetySizeRelation,  // the same, only with the safety sending function
};

// One row holds both judgements on a label: CheckLabelDataType reads dataType and bPattern, while
// IsLabelValueValid reads valueRule. A null dataType would switch the type check off.
struct ST_LABEL_RULE {
    const char* label;     // a label, or a label prefix for the PDO rows
    const char* dataType;  // compared ignoring case, or a pattern
    // When true, dataType goes to RegexMatch; when false, it is compared as plain text, brackets
    // included.
    bool bPattern;
    EValueRule valueRule;
};

const char* const kPossibleMappingPattern =
    "WORD\\[(([1-9][0-9]{0,1})|([1-4][0-9]{2})|(5[0-1][0-2]))\\]$";
// The index starts with 0x1C, the C in either case, followed by two hex digits: 0x1C12 fits,
// 0x1A00 does not.
const char* const kPdoIndexPattern = "0x1(c|C)[0-9a-fA-F]{2}";
// At least one character must stand before the extension, so map.CSV fits and a bare .csv does
// not.
const char* const kDictionaryFilePattern = ".+\\.(c|C)(s|S)(v|V)$";

const ST_LABEL_RULE kDeviceInfoLabels[] = {
    {"CyclicPDUFlg", "BOOL", false, EValueRule::None},
    {"SpecList", "STRING_U(256)()", false, EValueRule::None},
};

// A row with SizeRelation or SafetySizeRelation also needs its label in kSizeGroups, because
// IsLabelValueValid uses the group it finds there without a null test.
const ST_LABEL_RULE kCommIfInfoLabels[] = {
    {"EXTBasicModuleCommIFTypeID", "STRING(32)", false, EValueRule::BasicModuleType},
    {"EXTExtensionModulePriority", "INT8", false, EValueRule::Priority},
    {"EXTExtensionModuleType", "STRING(32)", false, EValueRule::None},
    {"EXTNumOccupiedModule", "UINT16", false, EValueRule::OccupiedModules},
    {"ModelCode", "UINT32", false, EValueRule::None},
    {"EXTBuiltInType", "BOOL", false, EValueRule::None},
    {"CanProfileNum", "STRING(32)", false, EValueRule::CanProfile},
    {"ObjectDictionaryFileName", "STRING(52)", false, EValueRule::DictionaryFile},
    {"S_W_DefaultSize", "UINT16", false, EValueRule::SizeRelation},
    {"R_W_DefaultSize", "UINT16", false, EValueRule::SizeRelation},
    {"S_W_MaxSize", "UINT16", false, EValueRule::SizeRelation},
    {"R_W_MaxSize", "UINT16", false, EValueRule::SizeRelation},
    {"S_W_MinSize", "UINT16", false, EValueRule::SizeRelation},
    {"R_W_MinSize", "UINT16", false, EValueRule::SizeRelation},
    {"AutoSettingHeaderType", "BYTE", false, EValueRule::None},
    {"AutoSettingType", "WORD", false, EValueRule::AutoSettingType},
    {"SSFunction", "BOOL", false, EValueRule::None},
    {"S_W_DefaultSize_SM", "UINT16", false, EValueRule::SafetySizeRelation},
    {"S_W_DefaultSize_SS", "UINT16", false, EValueRule::SafetySizeRelation},
    {"R_W_DefaultSize_SM", "UINT16", false, EValueRule::SafetySizeRelation},
    {"R_W_DefaultSize_SS", "UINT16", false, EValueRule::SafetySizeRelation},
    {"S_W_MaxSize_SM", "UINT16", false, EValueRule::SafetySizeRelation},
    {"S_W_MaxSize_SS", "UINT16", false, EValueRule::SafetySizeRelation},
    {"R_W_MaxSize_SM", "UINT16", false, EValueRule::SafetySizeRelation},
    {"R_W_MaxSize_SS", "UINT16", false, EValueRule::SafetySizeRelation},
    {"S_W_MinSize_SM", "UINT16", false, EValueRule::SafetySizeRelation},
    {"S_W_MinSize_SS", "UINT16", false, EValueRule::SafetySizeRelation},
    {"R_W_MinSize_SM", "UINT16", false, EValueRule::SafetySizeRelation},
    {"R_W_MinSize_SS", "UINT16", false, EValueRule::SafetySizeRelation},
    {"SupportSafetyCommService", "DWORD", false, EValueRule::None},
    {"SupportSafetyInvokeFunc", "DWORD", false, EValueRule::None},
    {"NumOfIESSLP", "UINT16", false, EValueRule::None},
    {"SafetyNodeType", "BYTE", false, EValueRule::SafetyNodeType},
    {"S_Safe_DefaultSize", "UINT32", false, EValueRule::SizeRelation},
    {"S_Safe_MaxSize", "UINT32", false, EValueRule::SizeRelation},
    {"S_Safe_MinSize", "UINT32", false, EValueRule::SizeRelation},
    {"R_Safe_DefaultSize", "UINT32", false, EValueRule::SizeRelation},
    {"R_Safe_MaxSize", "UINT32", false, EValueRule::SizeRelation},
    {"R_Safe_MinSize", "UINT32", false, EValueRule::SizeRelation},
};

// Tested top to bottom, so the safety prefixes win over the shorter plain ones.
const ST_LABEL_RULE kPdoLabelPrefixes[] = {
    {"PDOConfigIndex_SS", "WORD", false, EValueRule::PdoIndex},
    {"PDOConfigPDOType_SS", "BYTE", false, EValueRule::PdoType},
    {"PDOConfigPossibleMapping_SS", kPossibleMappingPattern, true, EValueRule::None},
    {"PDOConfigCommunicationType_SS", "BYTE()", false, EValueRule::PdoCommunicationType},
    {"PDOConfigIndex", "WORD", false, EValueRule::PdoIndex},
    {"PDOConfigPDOType", "BYTE", false, EValueRule::PdoType},
    {"PDOConfigPossibleMapping", kPossibleMappingPattern, true, EValueRule::None},
};

// Default, maximum and minimum of one size group.
struct ST_SIZE_GROUP {
    const char* defaultSize;
    const char* maxSize;
    const char* minSize;
};

// Sending and receiving sizes, and the plain, _SM, _SS and Safe variants, are compared only within
// their own group. Each name used here must also be in kUngivenSizes or kZeroSizes, otherwise its
// value is never collected and reads as 0.
const ST_SIZE_GROUP kSizeGroups[] = {
    {"S_W_DefaultSize", "S_W_MaxSize", "S_W_MinSize"},
    {"R_W_DefaultSize", "R_W_MaxSize", "R_W_MinSize"},
    {"S_W_DefaultSize_SM", "S_W_MaxSize_SM", "S_W_MinSize_SM"},
    {"S_W_DefaultSize_SS", "S_W_MaxSize_SS", "S_W_MinSize_SS"},
    {"R_W_DefaultSize_SM", "R_W_MaxSize_SM", "R_W_MinSize_SM"},
    {"R_W_DefaultSize_SS", "R_W_MaxSize_SS", "R_W_MinSize_SS"},
    {"S_Safe_DefaultSize", "S_Safe_MaxSize", "S_Safe_MinSize"},
    {"R_Safe_DefaultSize", "R_Safe_MaxSize", "R_Safe_MinSize"},
};

// Sizes that are "not given" until the part says otherwise; the minimum
// sizes and every safety size start at 0.
const char* const kUngivenSizes[] = {
    "S_W_DefaultSize",    "R_W_DefaultSize",    "S_W_MaxSize",        "R_W_MaxSize",
    "S_W_DefaultSize_SM", "S_W_DefaultSize_SS", "R_W_DefaultSize_SM", "R_W_DefaultSize_SS",
    "S_W_MaxSize_SM",     "S_W_MaxSize_SS",     "R_W_MaxSize_SM",     "R_W_MaxSize_SS",
};
// Starting at 0 has an effect on the comparison: an absent minimum sets no lower limit, but an
// absent safety maximum counts as a maximum of 0 and not as "not given".
const char* const kZeroSizes[] = {
    "S_W_MinSize",    "R_W_MinSize",    "S_W_MinSize_SM", "S_W_MinSize_SS", "R_W_MinSize_SM", "R_W_MinSize_SS",
    "S_Safe_DefaultSize", "S_Safe_MaxSize", "S_Safe_MinSize", "R_Safe_DefaultSize", "R_Safe_MaxSize",
    "R_Safe_MinSize",
};

const char* const kUndescribableFileInfo[] = {"ProfileSpecVersion"};
const char* const kUndescribableDeviceInfo[] = {
    "DedicatedToolFlg",       "DedicatedToolName",        "InstallRegistryKeyName", "InstallRegistryValueName",
    "ExePathRegistryKeyName", "ExePathRegistryValueName", "ParamCooperateFlg",      "DedicatedToolArgument",
};
const char* const kUndescribableCommIfInfo[] = {
    "RYSize", "RWwSize", "RXSize", "RWrSize", "ReadVersionType", "V0000EXTVER", "StationMode", "StationModeName",
};

// Letter case is ignored here, unlike in the keys of m_mapLabelValue.
bool IsLabel(const QString& label, const char* name)
{
    return label.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The row of the label table that judges the label: fixed labels by
// equality, PDO labels by prefix.
const ST_LABEL_RULE* FindLabelRule(const QString& label)
{
    // The part type plays no role in the search: the two fixed tables are tried first, then the
    // prefixes. A label found in none of them gives null, which the callers take as "no rule".
    for (const ST_LABEL_RULE& rule : kDeviceInfoLabels) {
        if (IsLabel(label, rule.label))
            return &rule;
    }
    for (const ST_LABEL_RULE& rule : kCommIfInfoLabels) {
        if (IsLabel(label, rule.label))
            return &rule;
    }
    for (const ST_LABEL_RULE& rule : kPdoLabelPrefixes) {
        if (HasLabelPrefix(label, QLatin1String(rule.label)))
            return &rule;
    }
    return nullptr;
}

const ST_SIZE_GROUP* FindSizeGroup(const QString& label)
{
    for (const ST_SIZE_GROUP& group : kSizeGroups) {
        if (IsLabel(label, group.defaultSize) || IsLabel(label, group.maxSize) || IsLabel(label, group.minSize))
            return &group;
    }
    return nullptr;
}

// Only the collected sizes count, not the value under check itself; a
// group without its default or maximum size is not compared.
int IsSizeRelationValid(const CDeviceModelPlugin& plugin, const ST_SIZE_GROUP& group)
{
    // The keys come from the group, not from the member, so the spelling of the member's label
    // does not matter. Default 16, maximum 32, minimum 0 passes; default 64 with maximum 32 fails.
    // If S_W_MaxSize is absent it reads as -1 and the group passes, but with S_Safe_DefaultSize 16
    // and no S_Safe_MaxSize the maximum reads as 0 and the group fails.
    const qint32 defaultSize = plugin.m_mapLabelValue.value(QLatin1String(group.defaultSize));
    const qint32 maxSize = plugin.m_mapLabelValue.value(QLatin1String(group.maxSize));
    const qint32 minSize = plugin.m_mapLabelValue.value(QLatin1String(group.minSize));
    if (defaultSize < 0 || maxSize < 0)
        return 1;
    return minSize <= defaultSize && defaultSize <= maxSize ? 1 : 0;
}

// Builds the values that IsSizeRelationValid compares. The start values go in first, and then each
// one is replaced by the part's DATA where that item exists, so a label the part lacks keeps its
// -1 or 0. Clearing first keeps sizes of an earlier part out.
void FillLabelValues(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    plugin.m_mapLabelValue.clear();
    for (const char* label : kUngivenSizes)
        plugin.m_mapLabelValue.insert(QLatin1String(label), -1);
    for (const char* label : kZeroSizes)
        plugin.m_mapLabelValue.insert(QLatin1String(label), 0);
    // Only values are changed inside the loop, no key is added or removed, so the iterator stays
    // valid.
    for (auto it = plugin.m_mapLabelValue.begin(); it != plugin.m_mapLabelValue.end(); ++it) {
        const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(it.key());
        const CMSF_Profile_ItemInfo* pData = pElem ? FindColumnItem(pElem, ITEMTYPE_DATA) : nullptr;
        // Stored as the 32-bit pattern: values from 2^31 up turn negative.
        if (pData)
            it.value() = qint32(StrToUL32(pData->GetValueText(), 0));
    }
}

// Lists the labels to look up in the part. For a DEVICE_INFO part these are the fixed names alone;
// for the other type CheckLabelTable lets through, the PDO labels are added as they are written in
// the part, since their endings vary and a fixed table cannot hold them.
QStringList LabelTableOf(CMSF_Profile_PartInfo* pPart)
{
    QStringList labels;
    if (pPart->m_dwPartType == PARTTYPE_DEVICE_INFO) {
        for (const ST_LABEL_RULE& rule : kDeviceInfoLabels)
            labels.append(QLatin1String(rule.label));
        return labels;
    }
    for (const ST_LABEL_RULE& rule : kCommIfInfoLabels)
        labels.append(QLatin1String(rule.label));
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (!pElem)
            continue;
        const QString& label = pElem->m_strLabel;
        bool bSafetyPrefix = false;
        for (QLatin1String prefix : kSafetyPdoPrefixes)
            bSafetyPrefix = bSafetyPrefix || HasLabelPrefix(label, prefix);
        if (bSafetyPrefix) {
            _ST_LABEL_NUMBER parsed;
            // A label with a safety prefix is taken only when it parses fully. If it does not, it
            // is left out altogether and the plain prefixes are not tried on it.
            if (ParsePdoConfigSsLabel(label, parsed) == 1)
                labels.append(label);
            continue;
        }
        for (int i = PDO_INDEX; i <= PDO_POSSIBLE_MAPPING; ++i) {
            if (HasLabelPrefix(label, kPlainPdoPrefixes[i])) {
                labels.append(label);
                // One matching prefix is enough; going on could add the same label twice.
                break;
            }
        }
    }
    return labels;
}

// Compares numbers, not text, so different spellings of the same number are treated alike.
bool IsOneOfNumbers(const QString& text, std::initializer_list<quint32> numbers)
{
    const quint32 value = StrToUL32(text, 0);
    return std::find(numbers.begin(), numbers.end(), value) != numbers.end();
}

}  // namespace

// Both limits are allowed values: with -128 and 127, the text 127 gives 1 and 128 gives 0. Text
// that ParseInt rejects gives 0 as well.
int IsIntInRange(const QString& text, qint32 minimum, qint32 maximum)
{
    qint32 value = 0;
    return ParseInt(text, &value) && minimum <= value && value <= maximum ? 1 : 0;
}

// Kind 1 is used for the basic module type and kind 2 for the CAN profile number. The comparison
// is exact, including letter case, and an unknown kind accepts everything.
int IsAllowedValue(const QString& text, int kind)
{
    switch (kind) {
    case 1:
        return text == QLatin1String("VortanIETSN") ? 1 : 0;
    case 2:
        return text == QLatin1String("401") || text == QLatin1String("402") ? 1 : 0;
    default:
        return 1;
    }
}

// Judges a single value, so a list has to be split by the caller. The size rules look only at the
// collected sizes and not at pValue, which is why FillLabelValues must have run before. A label
// without a rule passes.
int IsLabelValueValid(CMSF_Profile_ItemInfo* pValue, CDeviceModelPlugin& plugin, const QString& label)
{
    const QString text = pValue->GetValueText();
    const ST_LABEL_RULE* pRule = FindLabelRule(label);
    const EValueRule valueRule = pRule ? pRule->valueRule : EValueRule::None;
    // Every value rule but the size relations and the safety node type lets an empty value pass.
    const bool bEmptyValid = valueRule != EValueRule::None && valueRule != EValueRule::SizeRelation
                             && valueRule != EValueRule::SafetySizeRelation
                             && valueRule != EValueRule::SafetyNodeType;
    if (bEmptyValid && text.isEmpty())
        return 1;

    // Empty text gets this far only for the size rules, the safety node type and labels without a
    // value rule.
    switch (valueRule) {
    case EValueRule::Priority:
        return IsIntInRange(text, -128, 127);
    case EValueRule::BasicModuleType:
        return IsAllowedValue(text, 1);
    case EValueRule::OccupiedModules:
        return text == QLatin1String("1") ? 1 : 0;
    case EValueRule::CanProfile:
        return IsAllowedValue(text, 2);
    case EValueRule::DictionaryFile:
        return RegexMatch(text, QLatin1String(kDictionaryFilePattern));
    case EValueRule::AutoSettingType:
        return IsOneOfNumbers(text, {0, 1, 2}) ? 1 : 0;
    case EValueRule::SafetySizeRelation:
        // The _SM and _SS sizes are judged only while m_bSSFunction is set, so the flag must have
        // its value before this is called.
        return plugin.m_bSSFunction ? IsSizeRelationValid(plugin, *FindSizeGroup(label)) : 1;
    case EValueRule::PdoIndex:
        return RegexMatch(text, QLatin1String(kPdoIndexPattern));
    case EValueRule::PdoType:
        return IsOneOfNumbers(text, {0, 1}) ? 1 : 0;
    case EValueRule::PdoCommunicationType:
        return IsOneOfNumbers(text, {1, 2}) ? 1 : 0;
    case EValueRule::SizeRelation:
        return IsSizeRelationValid(plugin, *FindSizeGroup(label));
    case EValueRule::SafetyNodeType:
        return StrToUL32(text, 0) == 6 ? 1 : 0;
    case EValueRule::None:
        break;
    }
    return 1;
}

// Compares the member's own DATATYPE text with the table row, either as a pattern or as plain
// text. A mismatch adds one message and records a rule number chosen by the part type. Labels
// without a row pass, so a new label stays unjudged until it gets one.
int CheckLabelDataType(CMSF_Profile_ElemInfo* pElem, CDeviceModelPlugin& plugin)
{
    const ST_LABEL_RULE* pRule = FindLabelRule(pElem->m_strLabel);
    if (!pRule || !pRule->dataType)
        return 1;
    const QString dataType = OwnItemText(pElem, ITEMTYPE_DATATYPE);
    const bool bValid = pRule->bPattern ? RegexMatch(dataType, QLatin1String(pRule->dataType)) != 0
                                        : dataType.compare(QLatin1String(pRule->dataType), Qt::CaseInsensitive) == 0;
    if (bValid)
        return 1;
    AddElemMessageEx(ITEMTYPE_DATATYPE, plugin, IDS_ERR_LABEL_DATATYPE, pElem);
    const bool bDeviceInfo = pElem->m_pParentPart && pElem->m_pParentPart->m_dwPartType == PARTTYPE_DEVICE_INFO;
    plugin.RecordFailedRule(bDeviceInfo ? RULE_DEVICE_INFO_DATATYPE : RULE_INFO_DATATYPE);
    return 0;
}

// Judges the DATA of one label, entry by entry when it is a list. For
// PDOConfigCommunicationType_SS the list 1, 2 passes, while 1, 3 fails at its second entry.
// Without a DATA item there is nothing to judge and the result is 1.
int CheckLabelDataValues(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pElem)
{
    const QString& label = pElem->m_strLabel;
    CMSF_Profile_ItemInfo* pData = FindColumnItem(pElem, ITEMTYPE_DATA);
    CTempItemArray listed;
    CMSF_Profile_ItemArray values;
    if (pData && pData->GetValueKind() == VALUEKIND_LIST) {
        pData->SplitListValue(listed.items);
        values = listed.items;
    } else if (pData) {
        values.append(pData);
    }

    int result = 1;
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(values)) {
        if (IsLabelValueValid(pValue, plugin, label))
            continue;
        AddElemMessageEx(ITEMTYPE_DATA, plugin, IDS_ERR_LABEL_DATA, pElem);
        plugin.RecordFailedRule(RULE_INFO_DATA);
        result = 0;
        // One message per label is enough, because it names the member and not the entry.
        break;
    }

    // The file name travels to other tools: plain one-byte text only.
    if (IsLabel(label, "ObjectDictionaryFileName") && pData) {
        // This test looks at the whole text and does not depend on the loop above, so a file name
        // that lacks the .csv ending and holds half-width kana gets two messages.
        const QString text = pData->GetValueText();
        if (!text.isEmpty() && (HasDoubleByteChar(text) || HasHalfWidthKana(text))) {
            AddElemMessageEx(ITEMTYPE_DATA, plugin, IDS_ERR_ONE_BYTE_TEXT, pElem);
            plugin.RecordFailedRule(RULE_INFO_DATA);
            result = 0;
        }
    }
    return result;
}

// Drives the table checks: collects the labels, fills the size map and then judges the data type
// and the values of each label the part has. The two judgements are independent, so a wrong type
// does not suppress the value check.
void CheckLabelTable(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    if (!pPart || (pPart->m_dwPartType != PARTTYPE_DEVICE_INFO && pPart->m_dwPartType != PARTTYPE_COMM_IF_INFO))
        return;
    const QStringList labels = LabelTableOf(pPart);
    // The sizes must be complete before the first label is judged, as a default size may stand in
    // the part before its maximum.
    if (pPart->m_dwPartType == PARTTYPE_COMM_IF_INFO)
        FillLabelValues(plugin, pPart);
    for (const QString& label : labels) {
        CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        if (!pElem)
            continue;
        CheckLabelDataType(pElem, plugin);
        CheckLabelDataValues(plugin, pElem);
    }
    // The map describes this one part only and must not reach the check of another.
    plugin.m_mapLabelValue.clear();
}

// Gathers the names that the part's type forbids and reports those that have a value. A forbidden
// label that is present but empty is accepted; part types other than these three are not judged.
void CheckUndescribableLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return;
    QStringList labels;
    // A generic lambda, because the name arrays differ in length and are therefore of different
    // types.
    auto append = [&labels](const auto& names) {
        for (const char* name : names)
            labels.append(QLatin1String(name));
    };
    switch (pPart->m_dwPartType) {
    case PARTTYPE_FILE_INFO:
        append(kUndescribableFileInfo);
        break;
    case PARTTYPE_DEVICE_INFO:
        append(kUndescribableDeviceInfo);
        break;
    case PARTTYPE_COMM_IF_INFO: {
        append(kUndescribableCommIfInfo);
        // Plain communication types belong to the base module's profile.
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            QString prefix;
            QString number;
            int kind = 0;
            // These labels carry varying endings, so they are picked from the part itself. The
            // prefix alone is not enough: the label must also parse as a PDO label to be refused.
            if (pElem && HasLabelPrefix(pElem->m_strLabel, kPlainPdoPrefixes[PDO_COMMUNICATION_TYPE])
                && ParsePdoConfigLabel(pElem->m_strLabel, prefix, number, kind))
                labels.append(pElem->m_strLabel);
        }
        break;
    }
    default:
        return;
    }

    for (const QString& label : std::as_const(labels)) {
        CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        if (pElem && HasDataValue(pElem))
            AddLabelMessageEx(IDS_ERR_LABEL_NOT_DESCRIBABLE, plugin, pPart, label, 0);
    }
}
