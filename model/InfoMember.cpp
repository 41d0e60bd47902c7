/*
 * Picks the member, part or value that answers for a label, preferring one with text over one that
 * is merely present. Lookups by profile share one walker over the matching sections and parts, and
 * a part's members are loaded before they are searched. The member found passes through
 * InfoValueIndex, which chooses the value whose text is returned. A missing node travels along
 * this chain as null, then as -1, then as an empty string.
 */
#include "model/InfoMember.h"

#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"

CMSF_Profile_ElemInfo* FindInfoMember(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (!pPart || !pPart->EnsureElementsLoaded())
        return nullptr;
    // In an information part this passes over members without DATA text, so a filled second member
    // wins over an empty first one.
    if (CMSF_Profile_ElemInfo* pHeld = FindProfileFileElem(pPart, label))
        return pHeld;
    return pPart->FindElem(label);
}

namespace {

// Calls fn on each part header members are read from, in the file's order,
// until it returns true.
template <typename Fn>
void ForEachHeaderPart(const CMSF_Profile_ProfileData* pProfile, quint32 dwSectionType, quint32 dwPartType, Fn fn)
{
    if (!pProfile)
        return;
    for (const CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections) {
        if (!pSection || pSection->m_dwSectionType != dwSectionType)
            continue;
        for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (!pPart || pPart->m_dwPartType != dwPartType)
                continue;
            // The label is compared exactly, letter case included.
            if (dwPartType == PARTTYPE_DEVICE_INFO && pPart->m_strLabel == QLatin1String(kExtraDeviceInfoLabel))
                continue;
            if (fn(pPart))
                return;
        }
    }
}

}  // namespace

const CMSF_Profile_ElemInfo* FindHeaderMember(const CMSF_Profile_ProfileData* pProfile, quint32 dwSectionType,
                                              quint32 dwPartType, const QString& label)
{
    const CMSF_Profile_ElemInfo* pHeld = nullptr;
    // Where no member of the label has text: the first of the label.
    const CMSF_Profile_ElemInfo* pFirst = nullptr;
    ForEachHeaderPart(pProfile, dwSectionType, dwPartType, [&](const CMSF_Profile_PartInfo* pPart) {
        // A part's members are built the first time anybody asks, the
        // holder of a const profile too.
        if (!pPart->EnsureElementsLoaded())
            return false;
        pHeld = FindProfileFileElem(pPart, label);
        // Set once and then kept while the walk goes on: with an empty member in the first part
        // and "A" in the second, the second part's member is returned.
        if (!pFirst)
            pFirst = pPart->FindElem(label);
        return pHeld != nullptr;
    });
    return pHeld ? pHeld : pFirst;
}

const CMSF_Profile_PartInfo* FindHeaderPart(const CMSF_Profile_ProfileData* pProfile, quint32 dwSectionType,
                                            quint32 dwPartType)
{
    const CMSF_Profile_PartInfo* pFound = nullptr;
    ForEachHeaderPart(pProfile, dwSectionType, dwPartType, [&](const CMSF_Profile_PartInfo* pPart) {
        pFound = pPart;
        // True ends the walk at the first match.
        return true;
    });
    return pFound;
}

qsizetype InfoValueIndex(const CMSF_Profile_ItemInfo* pData)
{
    if (!pData || pData->m_arrData.isEmpty())
        return -1;
    for (qsizetype i = 0; i < pData->m_arrData.size(); ++i) {
        if (!pData->m_arrData[i].strText.isEmpty())
            return i;
    }
    // The values "" and "A" give 1 above; "" and "" give 0 here.
    return 0;
}

QString InfoMemberText(const CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pData = pElem ? GetColumnItem(*pElem, ITEMTYPE_DATA) : nullptr;
    const qsizetype index = InfoValueIndex(pData);
    // An index of 0 or more implies a non-null pData.
    return index < 0 ? QString() : pData->m_arrData[index].strText;
}

QString HeaderMemberText(const CMSF_Profile_ProfileData* pProfile, quint32 dwSectionType, quint32 dwPartType,
                         const QString& label)
{
    return InfoMemberText(FindHeaderMember(pProfile, dwSectionType, dwPartType, label));
}
