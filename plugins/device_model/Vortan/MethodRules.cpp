// The method rules: the fixed shape of the initial-setting method
// "ParamInitialize", and the devices and bit values that the condition
// items of every method name.

#include "plugins/device_model/Vortan/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "platform/CheckedIndex.h"
#include "plugins/device_model/Vortan/ExpressionEvaluator.h"
#include "plugins/device_model/Vortan/PluginStringTable.h"
#include "plugins/device_model/Vortan/RuleNumbers.h"
#include "plugins/device_model/Vortan/RuleSupport.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

using namespace VortanRules;

namespace {

struct ST_FIXED_TEXT {
    quint32 itemType;
    QLatin1String text;
};

// The item's whole text is compared, case-sensitively, so an added blank already counts as a
// violation. A row added here is checked with no further code.
const ST_FIXED_TEXT kParamInitializeTexts[] = {
    {ITEMTYPE_METHOD_TYPE, QLatin1String("OTHER")},
    {ITEMTYPE_WRITE_REGISTER, QLatin1String("<$(*.ASSIGN)>")},
    {ITEMTYPE_WRITE_DATA, QLatin1String("<$(*.VALUE)>")},
    {ITEMTYPE_WRITE_DATATYPE, QLatin1String("<$(*.DATATYPE)>")},
};

// Items an initial-setting method must not have.
const quint32 kParamInitializeAbsent[] = {
    ITEMTYPE_READ_REGISTER, ITEMTYPE_READ_DATA, ITEMTYPE_READ_DATATYPE, ITEMTYPE_RELATED_METHOD};

// A wait condition of n comparisons splits into 4n - 1 terms; END_CONDITION
// adds its leading wait term.
constexpr qsizetype INTERLOCK_TERMS = 4 * 1 - 1;
// Two comparisons give 4 * 2 - 1 = 7 terms, and the leading wait makes 8. INTERLOCK holds one
// comparison and no wait, hence 3.
constexpr qsizetype END_CONDITION_TERMS = 4 * 2;
constexpr qsizetype REQ_FLAG_ENTRIES = 2;

// What a bit device may be set to or compared with. Blanks around the
// value are not part of it, as the bit condition itself reads them.
bool IsOnOff(QString text)
{
    // The parameter is a copy, so the caller's text keeps its blanks. Case counts: " ON " passes,
    // "on" does not.
    text.remove(u' ');
    return text == QLatin1String("ON") || text == QLatin1String("OFF");
}

QString TextAfterFirstEquals(const QString& text)
{
    // Without "=" indexOf gives -1 and the whole text comes back, so callers test for "=" first.
    // "X=ON" gives "ON", "X=Y=ON" gives "Y=ON".
    return text.mid(text.indexOf(u'=') + 1);
}

}  // namespace

// Parts without the member are skipped, so a section that lacks the method breaks no rule. The
// failure is recorded once for each bad member, after its messages.
void CDeviceModelPlugin::CheckParamInitialize()
{
    CMSF_Profile_ConstPartArray methods;
    m_pSection->Get(PARTTYPE_METHOD, methods);
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(methods)) {
        const CMSF_Profile_ElemInfo* pMember = pPart->FindElem(QStringLiteral("ParamInitialize"));
        if (pMember && !CheckParamInitializeMember(pMember))
            RecordFailedRule(RULE_PARAM_INITIALIZE);
    }
}

// Runs all checks instead of stopping at the first violation, so one member can give several
// messages, in the order of the checks below. A missing item is reported on the member, as there
// is no item to attach the message to; a bad value is reported on the item itself.
bool CDeviceModelPlugin::CheckParamInitializeMember(const CMSF_Profile_ElemInfo* pMember)
{
    bool bResult = true;
    const auto missing = [&](quint32 itemType) {
        AddElemError(pMember, itemType, IDS_ERR_PARAM_INITIALIZE);
        bResult = false;
    };
    const auto wrong = [&](const CMSF_Profile_ItemInfo* pItem) {
        AddItemError(pItem, IDS_ERR_PARAM_INITIALIZE);
        bResult = false;
    };

    // The targets: the parameters the method writes.
    if (const CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pMember, ITEMTYPE_TARGET); !pTarget) {
        missing(ITEMTYPE_TARGET);
    } else if (pTarget->GetValueKind() != VALUEKIND_LIST) {
        wrong(pTarget);
    } else {
        CTempItems entries;
        pTarget->SplitListValue(entries.items);
        if (entries.items.isEmpty())
            wrong(pTarget);
        // An entry that yields no element, or an element without a parent part, fails like one
        // from another part type. The loop stops at the first bad entry, so TARGET gets a single
        // message.
        for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
            const CMSF_Profile_ElemInfo* pParam = pEntry->GetRefElem();
            if (!pParam || !pParam->m_pParentPart || pParam->m_pParentPart->m_dwPartType != PARTTYPE_COMM_IF_PARAMETER) {
                wrong(pTarget);
                break;
            }
        }
    }

    for (const ST_FIXED_TEXT& fixed : kParamInitializeTexts) {
        const CMSF_Profile_ItemInfo* pItem = FindColumnItem(pMember, fixed.itemType);
        if (!pItem)
            missing(fixed.itemType);
        else if (pItem->GetValueText() != fixed.text)
            wrong(pItem);
    }

    // Tests the form alone: the kind first, then the number of terms after the split. Which
    // devices the terms name is left to CheckConditionItem.
    const auto checkWaitCondition = [&](quint32 itemType, qsizetype terms) {
        const CMSF_Profile_ItemInfo* pItem = FindColumnItem(pMember, itemType);
        if (!pItem) {
            missing(itemType);
            return;
        }
        if (pItem->GetValueKind() != VALUEKIND_CONDITION_EXPR) {
            wrong(pItem);
            return;
        }
        CTempItems split;
        pItem->SplitWaitCondition(split.items);
        if (split.items.size() != terms)
            wrong(pItem);
    };
    checkWaitCondition(ITEMTYPE_INTERLOCK, INTERLOCK_TERMS);

    if (const CMSF_Profile_ItemInfo* pFlag = FindColumnItem(pMember, ITEMTYPE_REQ_FLAG); !pFlag) {
        missing(ITEMTYPE_REQ_FLAG);
    } else if (pFlag->GetValueKind() != VALUEKIND_LIST) {
        wrong(pFlag);
    } else {
        CTempItems entries;
        pFlag->SplitListValue(entries.items);
        if (entries.items.size() != REQ_FLAG_ENTRIES)
            wrong(pFlag);
    }

    checkWaitCondition(ITEMTYPE_END_CONDITION, END_CONDITION_TERMS);

    // Here presence is the violation, and each item found gets its own message.
    for (quint32 itemType : kParamInitializeAbsent) {
        if (const CMSF_Profile_ItemInfo* pItem = FindColumnItem(pMember, itemType))
            wrong(pItem);
    }
    return bResult;
}

void CDeviceModelPlugin::CheckMethodConditions()
{
    CMSF_Profile_PartArray methods;
    // CheckConditionItem has cases for just these five item types and accepts other types
    // unchecked, so the list here and the switch there have to change together.
    ChangeableNode(m_pSection)->Get(PARTTYPE_METHOD, methods);
    if (!ForEachItemOfParts(WALK_CONDITIONS, methods,
                            {ITEMTYPE_INTERLOCK, ITEMTYPE_REQ_FLAG, ITEMTYPE_END_CONDITION, ITEMTYPE_ERR_CONDITION,
                             ITEMTYPE_ERR_REGISTER}))
        RecordFailedRule(RULE_METHOD_CONDITIONS);
}

// Works on two views of one value: the flattened `tokens`, with references resolved, give the
// devices, while the split items or the raw text give the ON or OFF side.
bool CDeviceModelPlugin::CheckConditionItem(CMSF_Profile_ElemInfo* pMember, CMSF_Profile_ItemInfo* pItem)
{
    QStringList tokens;
    VortanRules::EvaluateExpression(GetContextMember(pMember), pItem, tokens);

    // At most one message: the first violation ends the check.
    const auto deviceError = [&](const QString& shown) {
        AddItemError(pItem, IDS_ERR_CONDITION_DEVICE, {shown});
        return false;
    };
    const auto onOffError = [&]() {
        AddItemError(pItem, IDS_ERR_CONDITION_ON_OFF);
        return false;
    };

    switch (pItem->m_dwItemType) {
    case ITEMTYPE_ERR_REGISTER:
        if (!IsValidDeviceAddress(CheckedAt(tokens, 0), 0))
            return deviceError(pItem->GetValueText());
        return true;

    case ITEMTYPE_INTERLOCK:
    case ITEMTYPE_END_CONDITION:
    case ITEMTYPE_ERR_CONDITION: {
        if (pItem->GetValueKind() != VALUEKIND_CONDITION_EXPR)
            return deviceError(pItem->GetValueText());
        CTempItems terms;
        pItem->SplitWaitCondition(terms.items);
        // Terms come as left operand, right operand, operator, with "&&"
        // after each further comparison; END_CONDITION leads with its wait.
        const qsizetype start = pItem->m_dwItemType == ITEMTYPE_END_CONDITION ? 1 : 0;
        const qsizetype limit = ((tokens.size() - start) / 4 + 1) * 3;
        for (qsizetype p = start; p < limit;) {
            const QString& left = CheckedAt(tokens, p);
            // A comparison fills three places, "&&" one. In an INTERLOCK with three comparisons p
            // runs 0, 3, 6 (the "&&") and 7.
            if (left == QLatin1String("&&")) {
                ++p;
                continue;
            }
            if (!IsValidDeviceAddress(left, 0))
                return deviceError(pItem->GetValueText());
            // The right side comes from the split items, not from the flattened texts, so p + 1
            // relies on both lists having the same layout. In END_CONDITION the first device is at
            // 1 and its ON or OFF at 2. Devices that are not bit devices skip this test.
            if (IsBitDevice(left) && !IsOnOff(CheckedAt(terms.items, p + 1)->GetValueText()))
                return onOffError();
            p += 3;
        }
        return true;
    }

    case ITEMTYPE_REQ_FLAG: {
        if (pItem->GetValueKind() != VALUEKIND_LIST) {
            const QString text = pItem->GetValueText();
            if (!text.contains(u'='))
                return onOffError();
            const QString& device = CheckedAt(tokens, 0);
            if (!IsValidDeviceAddress(device, 0))
                return deviceError(text);
            if (IsBitDevice(device) && !IsOnOff(TextAfterFirstEquals(text)))
                return onOffError();
            return true;
        }
        // Each entry "device=ON" expands to four texts and a "," after it.
        CTempItems entries;
        pItem->SplitListValue(entries.items);
        for (qsizetype k = 0; k < entries.items.size(); ++k) {
            const QString text = entries.items[k]->GetValueText();
            if (!text.contains(u'='))
                return onOffError();
            // Four texts and the "," make a step of five: the devices of entries 0, 1 and 2 are at
            // 0, 5 and 10. The step counts on entries of the form "device=value", which is why "="
            // is tested first.
            const QString& device = CheckedAt(tokens, 5 * k);
            if (!IsValidDeviceAddress(device, 0))
                return deviceError(text);
            if (IsBitDevice(device) && !IsOnOff(TextAfterFirstEquals(text)))
                return onOffError();
        }
        return true;
    }

    default:
        return true;
    }
}
