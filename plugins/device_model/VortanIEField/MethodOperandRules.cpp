// The link devices a method's handshake reads and writes: each operand must
// be a device address, and a bit device is compared or set only with ON or OFF.

#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "platform/CheckedIndex.h"
#include "plugins/device_model/VortanIEField/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <QStringList>

namespace {

struct CTempItems {
    CMSF_Profile_ItemArray items;
    CTempItems() = default;
    CTempItems(const CTempItems&) = delete;
    CTempItems& operator=(const CTempItems&) = delete;
    ~CTempItems() { DeleteItemInfoArray(items); }
};

// Texts one "device=ON" entry of a REQ_FLAG list expands to, with the ","
// that separates it from the next.
constexpr int REQ_FLAG_ENTRY_TEXTS = 5;

bool IsBitDevice(const QString& text)
{
    return text.startsWith(QLatin1String("RX")) || text.startsWith(QLatin1String("RY"));
}

bool IsOnOff(const QString& text)
{
    return text == QLatin1String("ON") || text == QLatin1String("OFF");
}

// The part of an assignment after its first "=".
QString AssignedValue(const QString& text)
{
    return text.mid(text.indexOf(u'=') + 1);
}

}  // namespace

bool CDeviceModelPlugin::CheckMethodDeviceOperands(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem)
{
    const quint32 itemType = pItem->m_dwItemType;
    if (itemType != ITEMTYPE_ERR_REGISTER && itemType != ITEMTYPE_REQ_FLAG && itemType != ITEMTYPE_INTERLOCK
        && itemType != ITEMTYPE_END_CONDITION && itemType != ITEMTYPE_ERR_CONDITION)
        return true;

    QStringList texts;
    EvaluateExpression(GetContextMember(pElem), pItem, texts);
    auto isDevice = [itemType](const QString& text) { return IsValidDeviceAddress(text, itemType); };
    auto reportAddress = [this, pItem](const QString& value) {
        AddItemError(pItem, IDS_ERR_METHOD_DEVICE_ADDRESS, {value});
        return false;
    };
    auto reportBitValue = [this, pItem]() {
        AddItemError(pItem, IDS_ERR_BIT_DEVICE_OPERAND);
        return false;
    };

    if (itemType == ITEMTYPE_ERR_REGISTER)
        return isDevice(CheckedAt(texts, 0)) || reportAddress(pItem->GetValueText());

    if (itemType == ITEMTYPE_REQ_FLAG) {
        if (pItem->GetValueKind() == VALUEKIND_LIST) {
            CTempItems entries;
            pItem->SplitListValue(entries.items);
            for (qsizetype i = 0; i < entries.items.size(); ++i) {
                const QString entry = entries.items[i]->GetValueText();
                if (!entry.contains(u'='))
                    return reportAddress(entry);
                const QString& device = CheckedAt(texts, REQ_FLAG_ENTRY_TEXTS * i);
                if (!isDevice(device))
                    return reportAddress(entry);
                if (IsBitDevice(device) && !IsOnOff(AssignedValue(entry)))
                    return reportBitValue();
            }
            return true;
        }
        const QString value = pItem->GetValueText();
        if (!value.contains(u'='))
            return reportAddress(value);
        const QString& device = CheckedAt(texts, 0);
        if (!isDevice(device))
            return reportAddress(value);
        if (IsBitDevice(device) && !IsOnOff(AssignedValue(value)))
            return reportBitValue();
        return true;
    }

    // INTERLOCK, END_CONDITION, ERR_CONDITION: the left operands of the
    // comparisons, each with its right operand in the divided condition.
    if (pItem->GetValueKind() != VALUEKIND_CONDITION_EXPR)
        return reportAddress(pItem->GetValueText());
    CTempItems pieces;
    pItem->SplitWaitCondition(pieces.items);
    const int start = itemType == ITEMTYPE_END_CONDITION ? 1 : 0;  // after the wait time
    const int count = int(texts.size());
    const int end = ((count - start) / 4 + 1) * 3;
    for (int i = start, right = start + 1; i < end; i += 3, right += 3) {
        const QString& text = CheckedAt(texts, i);
        if (text == QLatin1String("&&")) {
            // Stay on the left operands of chained comparisons.
            i -= 2;
            right -= 2;
            continue;
        }
        if (!isDevice(text))
            return reportAddress(pItem->GetValueText());
        if (IsBitDevice(text) && !IsOnOff(CheckedAt(pieces.items, right)->GetValueText()))
            return reportBitValue();
    }
    return true;
}
