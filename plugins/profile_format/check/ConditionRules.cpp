#include "plugins/profile_format/check/ConditionRules.h"

#include "model/ProfileModel.h"
#include "model/RangeValue.h"
#include "model/ValueExpression.h"
#include "plugins/profile_format/check/ItemRuleSupport.h"
#include "plugins/profile_format/check/ReferenceRules.h"

#include <algorithm>
#include <memory>

namespace {

enum : qint32 {
    MSG_VARIABLE_ORIGIN = 40106,
    MSG_CONDITION_NA = 40107,
    MSG_CONDITION_ALL_OMITTED = 40108,
    MSG_CONDITION_DEFAULT_ROW = 40109,
};

constexpr quint32 MAX_CONDITION_COLUMNS = 32;

// The variable row's first cell; the rows hold the second numbering.
constexpr quint32 ITEMTYPE_VARIABLE_CONDITION1 = ITEMTYPE_CONDITIONVAR_BASE + 1;
constexpr quint32 ITEMTYPE_ROW_CONDITION1 = ITEMTYPE_CONDITION_BASE + 1;

// A parameter of a block other than the one whose value is decided.
bool IsOtherParameter(const CMSF_Profile_ElemInfo* pElem, const CMSF_Profile_ElemInfo* pOwn)
{
    return pElem && pElem != pOwn && pElem->m_pParentPart
           && pElem->m_pParentPart->m_dwPartType == PARTTYPE_BLOCK_PARAMETER;
}

}  // namespace

int CCheckConditionXInfo::Check()
{
    // The part's table is seen from its variable row's label, which every
    // table has, whatever its counts and cells.
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    CMSF_Profile_ElemInfo* pVariables = pItem->m_pParentElem;
    CMSF_Profile_PartInfo* pPart = pVariables ? pVariables->m_pParentPart : nullptr;
    if (pItem->m_dwItemType != ITEMTYPE_LABEL || !pPart || pPart->m_dwPartType != PARTTYPE_CONDITION)
        return 1;
    CMSF_Profile_ElemArray rows;
    pPart->GetElems(rows);
    if (rows.isEmpty() || rows.first() != pVariables)
        return 1;
    if (rows.size() < 2) {
        AddElementMessage(pVariables, ITEMTYPE_VARIABLE_CONDITION1, MSG_CONDITION_DEFAULT_ROW);
        return 1;
    }

    // A count beyond the numbered cells would read into the RESULT columns.
    const quint32 columns = std::min(pPart->m_dwConditionNumber, MAX_CONDITION_COLUMNS);
    for (qsizetype index = 1; index < rows.size(); ++index) {
        const CMSF_Profile_ElemInfo* pRow = rows[index];
        const bool bDefaultRow = index == rows.size() - 1;
        bool bHasCondition = false;
        for (quint32 column = 1; column <= columns; ++column) {
            const quint32 cellType = ITEMTYPE_CONDITION_BASE + column;
            const QString text = ItemRule::FirstText(FindColumnItem(pRow, cellType));
            if (bDefaultRow) {
                if (text != QLatin1String("DEFAULT"))
                    AddElementMessage(pRow, cellType, MSG_CONDITION_DEFAULT_ROW);
            } else if (text == QLatin1String("NA")) {
                AddElementMessage(pRow, cellType, MSG_CONDITION_NA);
            }
            if (!text.isEmpty())
                bHasCondition = true;
        }
        // Without a condition column there is no cell to point at: the
        // message names the row as a whole, which its line then selects.
        if (!bDefaultRow && !bHasCondition)
            AddElementMessage(pRow, columns > 0 ? ITEMTYPE_ROW_CONDITION1 : quint32(ITEMTYPE_NONE),
                              MSG_CONDITION_ALL_OMITTED);
    }
    return 1;
}

int CCheckVariableRefOrigin::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (pItem->GetValueKind() != VALUEKIND_CONDITION_REF)
        return 1;
    const CMSF_Profile_ElemInfo* pOwn = pItem->m_pParentElem;

    // A table that cannot be read is the reference rules' to report.
    _ST_MSF_PROFILE_CONDITION_RESULT_TABLE table;
    pItem->GetConditionResultItems(table);
    for (const CMSF_Profile_ElemInfo* pVariable : std::as_const(table.arrVariables)) {
        if (!IsOtherParameter(pVariable, pOwn))
            return 0;
    }
    for (const _ST_MSF_PROFILE_CONDITION_RESULT_DATA& row : std::as_const(table.arrRows)) {
        for (CMSF_Profile_ItemInfo* pCell : row.arrConditions) {
            if (!IsAcceptable(pCell, pOwn))
                return 0;
        }
        // The result copy stands in the parameter's own element, so its
        // short references are read from there.
        if (row.pResult && !IsAcceptable(row.pResult, pOwn))
            return 0;
    }
    return 1;
}

bool CCheckVariableRefOrigin::IsAcceptable(CMSF_Profile_ItemInfo* pCell, const CMSF_Profile_ElemInfo* pOwn)
{
    ItemRule::CTempItems values;
    CMSF_Profile_ItemArray examined{pCell};
    if (pCell->GetValueKind() == VALUEKIND_LIST) {
        ResolveSingleReference(pCell, values.m_arrItems);
        examined = values.m_arrItems;
    }
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(examined)) {
        const quint32 kind = pValue->GetValueKind();
        if (kind == VALUEKIND_REF_ELEM_VALUE) {
            if (!IsOtherParameter(pValue->GetValueRefElem(), pOwn))
                return false;
        } else if (kind == VALUEKIND_RANGE) {
            // Only bounds that are variable references come back as items.
            _ST_RANGE_INFO range;
            GetRangeBounds(pValue, range);
            const std::unique_ptr<CMSF_Profile_ItemInfo> pLower(range.pLowerItem);
            const std::unique_ptr<CMSF_Profile_ItemInfo> pUpper(range.pUpperItem);
            for (CMSF_Profile_ItemInfo* pBound : {pLower.get(), pUpper.get()}) {
                if (pBound && pBound->GetValueKind() == VALUEKIND_REF_ELEM_VALUE
                    && !IsOtherParameter(pBound->GetValueRefElem(), pOwn))
                    return false;
            }
        }
    }
    return true;
}

void CCheckVariableRefOrigin::SetMessage()
{
    SetMessageId(MSG_VARIABLE_ORIGIN);
}
