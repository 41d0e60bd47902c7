// The "ParamInitialize" method that writes the device's parameters at
// start-up: its targets, its fixed write placeholders and its handshake.

#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "plugins/device_model/VortanIEField/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"

namespace {

// Holds the items a split creates and deletes them at the end of the block that asked for them. A
// copy would delete them a second time, so copying is disabled.
struct CTempItems {
    CMSF_Profile_ItemArray items;
    CTempItems() = default;
    CTempItems(const CTempItems&) = delete;
    CTempItems& operator=(const CTempItems&) = delete;
    ~CTempItems() { DeleteItemInfoArray(items); }
};

// The placeholders are compared as plain text, character by character, so a different spelling or
// an added blank fails.
const struct {
    quint32 itemType;
    const char* value;
} kFixedItems[] = {
    {ITEMTYPE_METHOD_TYPE, "OTHER"},
    {ITEMTYPE_WRITE_REGISTER, "<$(*.ASSIGN)>"},
    {ITEMTYPE_WRITE_DATA, "<$(*.VALUE)>"},
    {ITEMTYPE_WRITE_DATATYPE, "<$(*.DATATYPE)>"},
};

// One request and completion handshake: a single interlock comparison, two
// request flags, two end comparisons.
const struct {
    quint32 itemType;
    // Counts list entries for REQ_FLAG and comparisons for the two condition items;
    // CheckInitialHandshakeItem turns the latter into a number of pieces.
    int count;
} kHandshakeItems[] = {
    {ITEMTYPE_INTERLOCK, 1},
    {ITEMTYPE_REQ_FLAG, 2},
    {ITEMTYPE_END_CONDITION, 2},
};

// The initial setting only writes.
constexpr quint32 kForbiddenItems[] = {
    ITEMTYPE_READ_REGISTER, ITEMTYPE_READ_DATA, ITEMTYPE_READ_DATATYPE, ITEMTYPE_RELATED_METHOD,
};

}  // namespace

// Runs all its checks even after one fails, so a single member can collect several messages. The
// results of the helpers are dropped because the message count decides the return value.
bool CDeviceModelPlugin::CheckParamInitializeMember(CMSF_Profile_ElemInfo* pElem)
{
    const qsizetype messagesBefore = m_arrErrMessage.size();

    // The targets are the parameters of the communication interface.
    CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pElem, ITEMTYPE_TARGET);
    if (!pTarget) {
        AddElemError(pElem, ITEMTYPE_TARGET, IDS_ERR_INITIAL_SETTING);
    } else if (pTarget->GetValueKind() != VALUEKIND_LIST) {
        AddItemError(pTarget, IDS_ERR_INITIAL_SETTING);
    } else {
        CTempItems entries;
        pTarget->SplitListValue(entries.items);
        // An empty list is as invalid as one with a wrong entry.
        bool bValid = !entries.items.isEmpty();
        for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
            const CMSF_Profile_ElemInfo* pParameter = pEntry->GetRefElem();
            if (!pParameter || !pParameter->m_pParentPart
                || pParameter->m_pParentPart->m_dwPartType != PARTTYPE_COMM_IF_PARAMETER) {
                // One bad entry settles the matter; the list gets a single message at TARGET,
                // however many entries are wrong.
                bValid = false;
                break;
            }
        }
        if (!bValid)
            AddItemError(pTarget, IDS_ERR_INITIAL_SETTING);
    }

    for (const auto& fixed : kFixedItems)
        CheckFixedItemValue(pElem, fixed.itemType, QLatin1String(fixed.value));
    for (const auto& handshake : kHandshakeItems)
        CheckInitialHandshakeItem(pElem, handshake.itemType, handshake.count);
    // Here presence alone is the error; the value is not looked at.
    for (quint32 itemType : kForbiddenItems) {
        if (CMSF_Profile_ItemInfo* pItem = FindColumnItem(pElem, itemType))
            AddItemError(pItem, IDS_ERR_INITIAL_SETTING);
    }
    return m_arrErrMessage.size() == messagesBefore;
}

// A missing item is reported at the member and a differing one at the item itself, so the message
// points to the closest place that exists.
bool CDeviceModelPlugin::CheckFixedItemValue(CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QString& value)
{
    CMSF_Profile_ItemInfo* pItem = FindColumnItem(pElem, itemType);
    if (!pItem) {
        AddElemError(pElem, itemType, IDS_ERR_INITIAL_SETTING);
        return false;
    }
    if (pItem->GetValueText() != value) {
        AddItemError(pItem, IDS_ERR_INITIAL_SETTING);
        return false;
    }
    return true;
}

bool CDeviceModelPlugin::CheckInitialHandshakeItem(CMSF_Profile_ElemInfo* pElem, quint32 itemType, int count)
{
    // Reported at the ParamInitialize member also when the item comes through its REF.
    const CMSF_Profile_ItemInfo* pItem = FindMemberItem(pElem, itemType);
    // The later tests all depend on this, so a missing item skips them and ends in the same
    // message as a malformed one.
    bool bValid = pItem != nullptr;
    if (bValid && itemType == ITEMTYPE_REQ_FLAG) {
        bValid = pItem->GetValueKind() == VALUEKIND_LIST;
        if (bValid) {
            CTempItems entries;
            pItem->SplitListValue(entries.items);
            // The number must match exactly: one flag or three are refused as well. What the
            // entries say is not tested here.
            bValid = entries.items.size() == count;
        }
    } else if (bValid) {
        bValid = pItem->GetValueKind() == VALUEKIND_CONDITION_EXPR;
        if (bValid) {
            // Each comparison divides into left, right and operator, joined by
            // "&&"; an end condition leads with its wait time.
            CTempItems pieces;
            pItem->SplitWaitCondition(pieces.items);
            // A comparison gives three pieces and each "&&" one more, so n comparisons make 4n -
            // 1. One INTERLOCK comparison gives 3. Two END_CONDITION comparisons give 3 + 1 + 3 =
            // 7, and the leading wait time makes 8.
            const int expected = itemType == ITEMTYPE_END_CONDITION ? 4 * count : 4 * count - 1;
            bValid = pieces.items.size() == expected;
        }
    }
    if (!bValid)
        AddElemError(pElem, itemType, IDS_ERR_INITIAL_SETTING);
    return bValid;
}
