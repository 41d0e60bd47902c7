#pragma once
// The values of one item, one item per value, as the information and
// data-type rules walk them: a list split into its values, a macro expanded
// into its pieces, any other value the item itself.

#include "model/ProfileModel.h"

class CRuleValueList
{
public:
    // Throws what the model's value operations throw (no value, a macro
    // that does not close); the rule then lets the item pass.
    explicit CRuleValueList(CMSF_Profile_ItemInfo* pItem)
    {
        switch (pItem->GetValueKind()) {
            case VALUEKIND_LIST:
                pItem->SplitListValue(m_arrTemporary);
                m_arrValues = m_arrTemporary;
                break;
            case VALUEKIND_MACRO:
                pItem->ExpandMacroValue(m_arrTemporary);
                m_arrValues = m_arrTemporary;
                break;
            default:
                m_arrValues.append(pItem);
                break;
        }
    }
    ~CRuleValueList() { DeleteItemInfoArray(m_arrTemporary); }
    CRuleValueList(const CRuleValueList&) = delete;
    CRuleValueList& operator=(const CRuleValueList&) = delete;

    const CMSF_Profile_ItemArray& Values() const { return m_arrValues; }

private:
    CMSF_Profile_ItemArray m_arrTemporary;  // owned
    CMSF_Profile_ItemArray m_arrValues;     // the temporaries, or the item itself
};
