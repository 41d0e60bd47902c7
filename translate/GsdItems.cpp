/*
 * Builds the profile tree for the conversion passes: each helper that adds something links it into
 * its parent and returns a plain pointer, which the caller uses to fill it in but does not own.
 */
#include "translate/GsdItems.h"

#include "model/ProfileModel.h"
#include "translate/TranslateGSDFile.h"
#include "translate/TranslateUtil.h"

#include <memory>

CMSF_Profile_ItemInfo* SetGsdItem(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType, const QStringList& values,
                                  quint32 dwDataKind)
{
    CMSF_Profile_ItemInfo* pItem = CreateItemWithValues(dwItemType, values, dwDataKind);
    pElem->SetItem(pItem, 1);
    return pItem;
}

void DeleteGsdItem(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType)
{
    // The pointer deletes the item when the function returns, so after RemoveItem has taken it out
    // of the element; with no match it holds null and deletes nothing.
    std::unique_ptr<CMSF_Profile_ItemInfo> pItem(pElem->FindItem(dwItemType, 0));
    pElem->RemoveItem(dwItemType);
}

CMSF_Profile_PartInfo* AddGsdPart(CTranslateGSDFile& translator, CMSF_Profile_SectionInfo* pSection,
                                  const QString& label, quint32 dwPartType, int nPosition)
{
    if (!pSection) {
        translator.SetStatus(TRANSLATE_STATUS_CONVERT);
        return nullptr;
    }
    auto pPart = std::make_unique<CMSF_Profile_PartInfo>();
    pPart->m_strLabel = label;
    pPart->m_dwPartType = dwPartType;
    // A part made in memory has nothing to load.
    pPart->EnsureElementsLoaded();
    // Position 1 in an empty section is past the end (1 > 0), so the part is appended; a position
    // equal to the size still inserts, at the end.
    if (nPosition < 0 || nPosition > pSection->m_arrParts.size()) {
        pSection->AddPart(pPart.get());
    } else {
        // This path bypasses AddPart, so the parent link is set by hand.
        pPart->m_pParentSection = pSection;
        pSection->m_arrParts.insert(nPosition, pPart.get());
    }
    return pPart.release();
}

CMSF_Profile_ElemInfo* AddGsdElem(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    auto pElem = std::make_unique<CMSF_Profile_ElemInfo>();
    pElem->m_strLabel = label;
    // No check for an equal label: a repeated one gives a second element.
    pPart->AddElem(pElem.get());
    return pElem.release();
}

CMSF_Profile_ElemInfo* FindOrAddGsdElem(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
    return pElem ? pElem : AddGsdElem(pPart, label);
}
