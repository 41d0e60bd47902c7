#include "core/HoldableText.h"

#include "model/ProfileModel.h"
#include "platform/Message.h"
#include "platform/XmlText.h"

#include <algorithm>

void TellNonXmlCharsDropped(qsizetype nCount, char32_t first)
{
    if (nCount > 0)
        ShowMessage({QString::number(nCount), XmlCharName(first)}, IDS_NON_XML_CHARS_DROPPED, MB_ICONWARNING);
}

void TellCharsLeftOut(int nCount, uint nFirst)
{
    TellNonXmlCharsDropped(nCount, char32_t(nFirst));
}

QString CNonXmlCharDrop::Take(const QString& text)
{
    QString kept = text;
    TakeInPlace(kept);
    return kept;
}

void CNonXmlCharDrop::TakeInPlace(QString& text)
{
    char32_t first = 0;
    const qsizetype dropped = RemoveNonXmlChars(text, &first);
    Add(dropped, first);
}

void CNonXmlCharDrop::Add(qsizetype nCount, char32_t first)
{
    if (nCount <= 0)
        return;
    if (m_nCount == 0)
        m_first = first;
    m_nCount += nCount;
}

void CNonXmlCharDrop::TakeInPlace(CMSF_Profile_ElemInfo& elem)
{
    TakeInPlace(elem.m_strLabel);
    for (CMSF_Profile_ItemInfo* pItem : elem.m_arrItems) {
        if (!pItem)
            continue;
        // Most items hold only what XML holds: their values stay shared.
        const QList<_ST_MSF_PROFILE_DATAINFO>& held = pItem->m_arrData;
        if (std::none_of(held.cbegin(), held.cend(),
                         [](const _ST_MSF_PROFILE_DATAINFO& data) { return FindNonXmlChar(data.strText) >= 0; }))
            continue;
        QList<_ST_MSF_PROFILE_DATAINFO> values = held;
        for (auto& data : values)
            TakeInPlace(data.strText);
        // The value is classified again from the text that is left.
        pItem->SetValues(values);
    }
}

void CNonXmlCharDrop::TakeInPlace(CMSF_Profile_SectionInfo& section)
{
    TakeInPlace(section.m_strLabel);
    TakeInPlace(section.m_strComment);
    for (CMSF_Profile_PartInfo* pPart : section.m_arrParts) {
        if (!pPart)
            continue;
        TakeInPlace(pPart->m_strLabel);
        TakeInPlace(pPart->m_strComment);
        TakeInPlace(pPart->m_strLabel2);
        for (CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
            if (pElem)
                TakeInPlace(*pElem);
        }
    }
}

void CNonXmlCharDrop::TakeInPlace(CMSF_Profile_ProfileData& profile)
{
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        if (pSection)
            TakeInPlace(*pSection);
    }
}

void CNonXmlCharDrop::Tell()
{
    if (m_nCount == 0 || m_bTold)
        return;
    m_bTold = true;
    TellNonXmlCharsDropped(m_nCount, m_first);
}

QString DropNonXmlChars(const QString& text)
{
    CNonXmlCharDrop drop;
    QString kept = drop.Take(text);
    drop.Tell();
    return kept;
}
