/*
 * Finds members of one part by label, tests their DATA or DATATYPE text, and reports what it finds
 * through the plug-in object, with the message led to the cell that needs editing. A check that
 * covers several labels keeps its verdict in bResult and goes on after a finding, so one run lists
 * the faults side by side. CheckExtensionMax also reads the recorded outcome of rule 6, so that
 * outcome has to be recorded before it runs. The two dedicated-tool checks test the part type
 * themselves; the others take the part as given.
 */
#include "plugins/device_model/VXNEOrrery/DeviceInfoRules.h"

#include "plugins/device_model/VXNEOrrery/RuleSupport.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

using namespace BaseRules;

namespace {

enum : unsigned {
    IDS_ERR_LABEL_REQUIRED = 10007,
    IDS_ERR_LABEL_DATATYPE = 10008,
    IDS_ERR_LABEL_VALUE = 10009,
    IDS_ERR_DEVICE_TYPE_REQUIRED = 10204,
    IDS_ERR_TOOL_LABEL_REQUIRED = 10245,
    IDS_ERR_TOOL_LABEL_NOT_ALLOWED = 10246,
    IDS_ERR_TOOL_ARGUMENT_BRACKETS = 10247,
    IDS_ERR_LABEL_SET = 10267,
};

// Number of the rule whose recorded failure makes CheckExtensionMax hold back.
constexpr quint32 RULE_INFO_PARTS = 6;

// Serves both as the label to look up and as text inserted into the tool messages.
const QLatin1String kDedicatedToolFlag("DedicatedToolFlg");

// Temporary items of the list splitter, freed on every way out.
struct CTempItems {
    CMSF_Profile_ItemArray items;
    CTempItems() = default;
    // Copying is barred because two holders of the same items would both free them.
    CTempItems(const CTempItems&) = delete;
    CTempItems& operator=(const CTempItems&) = delete;
    ~CTempItems() { DeleteItemInfoArray(items); }
};

// A member that must be there with DATA; false when it is not.
bool RequireLabel(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart, const QString& label)
{
    // Absent and empty are told apart because an absent member has no cell of its own: the first
    // goes through AddMissingMemberError, the second to the existing DATA cell. The message id is
    // the same.
    const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
    if (!pElem) {
        AddMissingMemberError(plugin, pPart, label, IDS_ERR_LABEL_REQUIRED, IDS_ERR_LABEL_REQUIRED,
                              PartInserts(pPart, {label}));
        return false;
    }
    if (!HasDataValue(pElem)) {
        AddElemError(plugin, pElem, ITEMTYPE_DATA, IDS_ERR_LABEL_REQUIRED, PartInserts(pPart, {label}));
        return false;
    }
    return true;
}

// Neither device-type member has DATA text. The message leads to the first
// of them that is held, its DATA cell, the member the profile file leaves out
// for its empty DATA included; only when both are absent does it stand at the
// part.
void AddDeviceTypeError(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart, const QString (&labels)[2])
{
    // The inserts name the first label, DeviceTypeID, even when the message ends up at
    // DeviceTypeDetail.
    const QVariantList inserts = PartInserts(pPart, {labels[0]});
    // Both lookups are tried for one label before the next label's turn, so a left-out
    // DeviceTypeID takes the message ahead of a DeviceTypeDetail that is held. The return after
    // each report keeps it to one message.
    for (const QString& label : labels) {
        if (const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label)) {
            AddElemError(plugin, pElem, ITEMTYPE_DATA, IDS_ERR_DEVICE_TYPE_REQUIRED, inserts);
            return;
        }
        if (const ST_LEFT_OUT_MEMBER leftOut = FindLeftOutMember(plugin.m_pCheckContent, pPart, label)) {
            AddRowMessage(pPart, leftOut.nRow, plugin.m_arrErrMessage,
                          FormatCheckMessage(IDS_ERR_DEVICE_TYPE_REQUIRED, inserts), DEVICE_MODEL_MESSAGE_FLAG,
                          SEVERITY_ERROR, ITEMTYPE_DATA);
            return;
        }
    }
    AddPartError(plugin, pPart, IDS_ERR_DEVICE_TYPE_REQUIRED, inserts);
}

// For a DATA text that is there but not acceptable; missing or empty DATA is reported under other
// ids.
void AddValueError(CDeviceModelPlugin& plugin, const CMSF_Profile_ElemInfo* pElem, const QString& label)
{
    AddElemError(plugin, pElem, ITEMTYPE_DATA, IDS_ERR_LABEL_VALUE, ItemInserts(pElem, ITEMTYPE_DATA, {label}));
}

// Needs a member with a DATA item of its own, as the result of OwnItem is used without a null
// test. Callers run HasDataValue, directly or through RequireLabel, before they come here.
QString DataTextOf(const CMSF_Profile_ElemInfo* pElem)
{
    return OwnItem(pElem, ITEMTYPE_DATA)->GetValueText();
}

// A "$[" opened in the text is closed by a "]" somewhere after it.
bool AreArgumentBracketsClosed(const QString& text)
{
    // The search for "]" starts at the opening, so an earlier one does not count: in "x]$[y" the
    // opening is at 2, nothing follows it, and the result is false. Text without "$[" passes.
    const qsizetype open = text.indexOf(QLatin1String("$["));
    return open < 0 || text.indexOf(u']', open) >= 0;
}

}  // namespace

// Two independent requirements: a ProductID that fits an unsigned 32-bit number, and at least one
// device-type member with DATA. Failing the first does not skip the second, so a part can get a
// message for each.
bool CheckDeviceTypeLabels(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart)
{
    bool bResult = true;
    const QString productId = QStringLiteral("ProductID");
    if (!RequireLabel(plugin, pPart, productId)) {
        // RequireLabel has already added its message, so the range test is left out and the label
        // is not reported twice.
        bResult = false;
    } else {
        const CMSF_Profile_ElemInfo* pProduct = pPart->FindElem(productId);
        if (!IsUInt32Range(DataTextOf(pProduct))) {
            AddValueError(plugin, pProduct, productId);
            bResult = false;
        }
    }

    // The device type may be given as an id, as a detail, or both.
    const QString typeLabels[] = {QStringLiteral("DeviceTypeID"), QStringLiteral("DeviceTypeDetail")};
    // Only the presence of DATA counts here; the text itself is not examined.
    if (!HasDataValue(pPart->FindElem(typeLabels[0])) && !HasDataValue(pPart->FindElem(typeLabels[1]))) {
        AddDeviceTypeError(plugin, pPart, typeLabels);
        bResult = false;
    }
    return bResult;
}

// EXTExtensionIFTypeID is the switch: without DATA there, nothing is required or refused. With it,
// two labels must have DATA and a third must have none.
bool CheckExtensionLabels(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart)
{
    // Only a device that offers an extension interface describes its extensions.
    if (!HasDataValue(pPart->FindElem(QStringLiteral("EXTExtensionIFTypeID"))))
        return true;
    bool bResult = true;
    for (const char* label : {"EXTExtensionMax", "EXTCyclicPDUExtensionFlg"}) {
        // The call comes first in the condition, so the second label is still checked after the
        // first has failed.
        if (!RequireLabel(plugin, pPart, QLatin1String(label)))
            bResult = false;
    }
    const QLatin1String version("V0000EXTVER");
    // The reverse of RequireLabel: DATA is what makes this label wrong, so an absent or empty
    // member passes. The message goes to the LABEL cell, since the member as such is not wanted.
    if (const CMSF_Profile_ElemInfo* pVersion = pPart->FindElem(version); HasDataValue(pVersion)) {
        AddElemError(plugin, pVersion, ITEMTYPE_LABEL, IDS_ERR_LABEL_SET, PartInserts(pPart, {version}));
        bResult = false;
    }
    return bResult;
}

// Compares the DATATYPE text of each listed label with its permitted spellings. An absent member
// is skipped, because whether a label must exist is not decided here.
bool CheckExtensionDataTypes(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart)
{
    static const struct {
        const char* label;
        // The permitted spellings are matched whole and case-sensitively: EXTExtensionModuleType
        // passes with its own name or with "STRING(32)()", while "STRING(16)()" is refused.
        QList<const char*> dataTypes;
    } kRows[] = {
        {"EXTCyclicPDUExtensionFlg", {"BOOL"}},
        {"EXTExtensionModuleType", {"EXTExtensionModuleType", "STRING(32)()"}},
        {"EXTSafetyExtensionFlg", {"BOOL"}},
    };

    bool bResult = true;
    for (const auto& row : kRows) {
        const QLatin1String label(row.label);
        const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        if (!pElem)
            continue;
        const QVariantList inserts = ItemInserts(pElem, ITEMTYPE_DATATYPE, {label});
        // A missing item and a wrong text need different calls: with no item to attach to, the
        // message is placed through the member and the column type.
        const CMSF_Profile_ItemInfo* pDataType = OwnItem(pElem, ITEMTYPE_DATATYPE);
        if (!pDataType) {
            // Counts as an empty data type; the message stands at the member's DATATYPE cell.
            AddElemError(plugin, pElem, ITEMTYPE_DATATYPE, IDS_ERR_LABEL_DATATYPE, inserts);
            bResult = false;
            continue;
        }
        const QString dataType = pDataType->GetValueText();
        bool bAllowed = false;
        for (const char* allowed : row.dataTypes)
            bAllowed = bAllowed || dataType == QLatin1String(allowed);
        if (!bAllowed) {
            AddItemError(plugin, pDataType, IDS_ERR_LABEL_DATATYPE, inserts);
            bResult = false;
        }
    }
    return bResult;
}

// Requires a number other than zero: "4" passes, while "0" and text that ParseUInt rejects get a
// value error.
bool CheckExtensionMax(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart)
{
    // A device whose information labels are already faulty is not judged further.
    if (plugin.IsRuleFailed(RULE_INFO_PARTS))
        return true;
    const QLatin1String label("EXTExtensionMax");
    const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
    // An EXTExtensionMax without DATA is left to CheckExtensionLabels, which knows whether the
    // label is needed at all.
    if (!HasDataValue(pElem))
        return true;
    quint32 count = 0;
    // The order matters: count is meaningful only once ParseUInt has succeeded.
    if (ParseUInt(DataTextOf(pElem), &count, 0) && count != 0)
        return true;
    AddValueError(plugin, pElem, label);
    return false;
}

// The flag decides which way the tool labels are judged: off means none of seven may have DATA, on
// means four of them must. A flag text other than empty, "0" or "1" matches neither branch and
// adds no message here.
bool CheckDedicatedToolLabels(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart)
{
    if (pPart->m_dwPartType != PARTTYPE_DEVICE_INFO)
        return true;
    const CMSF_Profile_ElemInfo* pFlag = pPart->FindElem(kDedicatedToolFlag);
    const CMSF_Profile_ItemInfo* pFlagData = pFlag ? FindColumnItem(pFlag, ITEMTYPE_DATA, 2) : nullptr;
    // An absent flag member, an absent DATA item and empty DATA all become an empty string, which
    // is then treated like "0".
    const QString flag = pFlagData ? pFlagData->GetValueText() : QString();

    bool bResult = true;
    if (flag.isEmpty() || flag == QLatin1String("0")) {
        // Without the tool its settings say nothing.
        static const char* const kToolLabels[] = {
            "DedicatedToolName",        "InstallRegistryKeyName", "InstallRegistryValueName",
            "ExePathRegistryKeyName",   "ExePathRegistryValueName", "DedicatedToolArgument",
            "ParamCooperateFlg",
        };
        // If the elements cannot be loaded, the list stays empty and the loop adds nothing.
        const CConstNodeList<CMSF_Profile_ElemInfo> elems =
            pPart->EnsureElementsLoaded() ? pPart->Elems() : CConstNodeList<CMSF_Profile_ElemInfo>();
        // Walks the members instead of looking labels up, so a label that occurs twice with DATA
        // is reported at both places.
        for (const CMSF_Profile_ElemInfo* pElem : elems) {
            bool bToolLabel = false;
            for (const char* label : kToolLabels)
                bToolLabel = bToolLabel || (pElem && pElem->m_strLabel == QLatin1String(label));
            // bToolLabel can be true only for a non-null pElem, so the dereferences below need no
            // further test.
            if (!bToolLabel || !HasDataValue(pElem))
                continue;
            AddElemError(plugin, pElem, ITEMTYPE_LABEL, IDS_ERR_TOOL_LABEL_NOT_ALLOWED,
                         PartInserts(pPart, {pElem->m_strLabel, kDedicatedToolFlag, QStringLiteral("0")}));
            bResult = false;
        }
    } else if (flag == QLatin1String("1")) {
        // InstallRegistryValueName, DedicatedToolArgument and ParamCooperateFlg are missing from
        // this list: they are refused with the flag off but optional with it on.
        for (const char* required :
             {"DedicatedToolName", "InstallRegistryKeyName", "ExePathRegistryKeyName", "ExePathRegistryValueName"}) {
            const QLatin1String label(required);
            const QVariantList inserts = PartInserts(pPart, {label, kDedicatedToolFlag, QStringLiteral("1")});
            const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
            if (!pElem) {
                AddMissingMemberError(plugin, pPart, label, IDS_ERR_TOOL_LABEL_REQUIRED, IDS_ERR_TOOL_LABEL_REQUIRED,
                                      inserts, ITEMTYPE_LABEL);
                bResult = false;
            } else if (!HasDataValue(pElem)) {
                AddElemError(plugin, pElem, ITEMTYPE_LABEL, IDS_ERR_TOOL_LABEL_REQUIRED, inserts);
                bResult = false;
            }
        }
    }
    return bResult;
}

// Looks for an unclosed "$[" in the two argument labels. A list value is tested entry by entry, so
// a "]" in one entry cannot close a bracket opened in another.
bool CheckDedicatedToolArguments(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart)
{
    if (pPart->m_dwPartType != PARTTYPE_DEVICE_INFO)
        return true;
    bool bResult = true;
    for (const char* label : {"DedicatedToolArgument", "DedicatedToolArgument_Ex"}) {
        const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(QLatin1String(label));
        const CMSF_Profile_ItemInfo* pData = pElem ? FindColumnItem(pElem, ITEMTYPE_DATA, 2) : nullptr;
        if (!pData)
            continue;
        // The member that holds the DATA, the REF target included, takes the message.
        const CMSF_Profile_ElemInfo* pHolder = pData->m_pParentElem;
        QStringList entries;
        if (pData->GetValueKind() == VALUEKIND_LIST) {
            // The split items live only in this block; their texts are taken over into entries
            // before the destructor frees them.
            CTempItems split;
            pData->SplitListValue(split.items);
            for (const CMSF_Profile_ItemInfo* pEntry : std::as_const(split.items))
                entries.append(pEntry->GetValueText());
        } else {
            // A plain value becomes a list of one, so both kinds go through the same loop.
            entries.append(pData->GetValueText());
        }
        for (const QString& entry : std::as_const(entries)) {
            if (AreArgumentBracketsClosed(entry))
                continue;
            // Each failing entry adds its own message, though all of them lead to the holder's
            // DATA cell.
            AddElemError(plugin, pHolder, ITEMTYPE_DATA, IDS_ERR_TOOL_ARGUMENT_BRACKETS,
                         ItemInserts(pHolder, ITEMTYPE_DATA));
            bResult = false;
        }
    }
    return bResult;
}
