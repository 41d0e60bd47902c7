// A safety device's transmission-interval monitoring time and the two QORD
// messages that write its safety parameters and then enable them.

#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "model/ValueExpression.h"
#include "plugins/device_model/VortanIEField/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <QStringList>

namespace {

const QLatin1String kMonitorTimeLabel("P_TransIntervalMonitorTime");
const QLatin1String kParameterWriteLabel("QORD_P_Safety_ParameterWrite");
const QLatin1String kEnableParameterLabel("QORD_P_Safety_EnableParameter");
const QLatin1String kSequenceTarget("SEQ_TARGET");

// What the monitored parameter must describe; MIN_INC must stay empty.
const struct {
    quint32 itemType;
    QStringList accepted;
} kMonitorTimeItems[] = {
    {ITEMTYPE_DATATYPE, {"UINT16"}},
    {ITEMTYPE_MIN_INC, {}},
    {ITEMTYPE_ENG_UNIT, {"ms"}},
    {ITEMTYPE_ACCESS, {"W", "RW"}},
};

// The values a CONDITION part's RESULTn column gives, empty cells left out.
QStringList ConditionResultValues(const CMSF_Profile_ItemInfo* pItem)
{
    quint32 resultNumber = 0;
    const CMSF_Profile_PartInfo* pCondition = pItem->GetResultRefPart(resultNumber);
    QStringList values;
    // Result columns are numbered 1 to 32; any other number names no column.
    if (resultNumber < 1 || resultNumber > 32)
        return values;
    CMSF_Profile_ConstItemArray results;
    CollectColumnItems(results, pCondition, ITEMTYPE_RESULT_BASE + resultNumber);
    for (const CMSF_Profile_ItemInfo* pResult : std::as_const(results)) {
        const QString value = pResult->GetValueText();
        if (!value.isEmpty())
            values.append(value);
    }
    return values;
}

bool IsMonitorTimeValueValid(const CMSF_Profile_ItemInfo* pItem, const QStringList& accepted)
{
    const bool bMustBeEmpty = accepted.isEmpty();
    if (pItem->GetValueKind() == VALUEKIND_CONDITION_REF) {
        const QStringList values = ConditionResultValues(pItem);
        if (bMustBeEmpty)
            return values.isEmpty();
        if (values.isEmpty())
            return false;
        for (const QString& value : values) {
            if (!accepted.contains(value))
                return false;
        }
        return true;
    }
    const QString value = pItem->GetValueText();
    return bMustBeEmpty ? value.isEmpty() : accepted.contains(value);
}

}  // namespace

void CDeviceModelPlugin::CheckTransIntervalMonitorTime()
{
    for (CMSF_Profile_PartInfo* pPart : SectionParts(PARTTYPE_COMM_IF_PARAMETER)) {
        CMSF_Profile_ElemInfo* pElem = pPart->FindElem(kMonitorTimeLabel);
        if (!pElem)
            continue;
        for (const auto& required : kMonitorTimeItems) {
            const CMSF_Profile_ItemInfo* pItem = FindMemberItem(pElem, required.itemType);
            if (!pItem) {
                if (required.itemType != ITEMTYPE_MIN_INC)
                    AddElemError(pElem, required.itemType, IDS_ERR_SAFETY_PARAMETER);
                continue;
            }
            // Reported where the item is, also when it comes through REF.
            if (!IsMonitorTimeValueValid(pItem, required.accepted))
                AddItemError(pItem, IDS_ERR_SAFETY_PARAMETER);
        }
    }
}

void CDeviceModelPlugin::CheckSafetyParameterWriteMessages()
{
    for (CMSF_Profile_PartInfo* pPart : SectionParts(PARTTYPE_MESSAGE)) {
        for (QLatin1String label : {kParameterWriteLabel, kEnableParameterLabel}) {
            CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
            if (!pElem)
                continue;
            CMSF_Profile_ItemInfo* pMessageType = FindColumnItem(pElem, ITEMTYPE_MESSAGE_TYPE);
            if (!pMessageType) {
                AddElemError(pElem, ITEMTYPE_MESSAGE_TYPE, IDS_ERR_SAFETY_WRITE_MESSAGE);
                continue;
            }
            const bool bWrite = label == kParameterWriteLabel;
            if (!IsItemValue(pMessageType, bWrite ? QStringLiteral("PARAMETER") : QStringLiteral("COMMAND"))) {
                AddItemError(pMessageType, IDS_ERR_SAFETY_WRITE_MESSAGE);
                continue;
            }
            if (!bWrite)
                continue;
            // The CRC32 word stands in the response of the message that is
            // sent: a sequence's related messages, or this message itself,
            // also when it names no TARGET.
            const CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pElem, ITEMTYPE_TARGET);
            if (pTarget && pTarget->GetValueText() == kSequenceTarget) {
                if (!HasCrc32InRelatedMessage(FindColumnItem(pElem, ITEMTYPE_RELATED_MESSAGE)))
                    AddElemError(pElem, ITEMTYPE_RELATED_MESSAGE, IDS_ERR_SAFETY_CRC32);
            } else if (!HasCrc32Word(FindColumnItem(pElem, ITEMTYPE_RESPONSE_DATA))) {
                AddElemError(pElem, ITEMTYPE_RESPONSE_DATA, IDS_ERR_SAFETY_CRC32);
            }
        }
    }
}
