#pragma once
// The values of one item, one item per value, as the information and
// data-type rules walk them: a list split into its values, a macro expanded
// into its pieces, any other value the item itself.

#include "model/ProfileModel.h"

#include <span>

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
                m_values = m_arrTemporary;
                break;
            case VALUEKIND_MACRO:
                pItem->ExpandMacroValue(m_arrTemporary);
                m_values = m_arrTemporary;
                break;
            default:
                m_pItself = pItem;
                m_values = std::span(&m_pItself, 1);
                break;
        }
    }
    ~CRuleValueList() { DeleteItemInfoArray(m_arrTemporary); }
    CRuleValueList(const CRuleValueList&) = delete;
    CRuleValueList& operator=(const CRuleValueList&) = delete;

    std::span<CMSF_Profile_ItemInfo* const> Values() const { return m_values; }

private:
    CMSF_Profile_ItemArray m_arrTemporary;  // owned
    CMSF_Profile_ItemInfo* m_pItself = nullptr;  // an item that is its own one value
    std::span<CMSF_Profile_ItemInfo* const> m_values;  // the temporaries, or the item itself
};
