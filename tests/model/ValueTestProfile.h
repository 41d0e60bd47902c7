#pragma once
// A profile built in code for the tests of the value services: sections,
// parts, elements and items added by label, and temporary items that name
// an element as theirs without being in it.

#include "model/ProfileException.h"
#include "model/ProfileModel.h"

#include <QStringList>

#include <initializer_list>
#include <memory>
#include <ostream>

// Readable texts in the failure messages of GoogleTest.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace ValueTest {

using ItemPtr = std::unique_ptr<CMSF_Profile_ItemInfo>;

// An item of the type with one value per text; the numbered types get the
// numbered class, as the readers make them.
inline CMSF_Profile_ItemInfo* NewItem(quint32 type, const QStringList& texts,
                                      quint32 dataKind = ProfileInnerConst::DATAKIND_ITEM)
{
    auto* pItem = new CMSF_Profile_ItemInfo(type);
    for (const QString& text : texts)
        pItem->AddData(dataKind, text);
    return pItem;
}

class CTestProfile
{
public:
    CTestProfile() { profile.m_strFormatVersion = QStringLiteral("2.0"); }

    CMSF_Profile_SectionInfo* AddSection(const QString& label, quint32 type = SECTIONTYPE_COMM_IF)
    {
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = label;
        pSection->m_dwSectionType = type;
        profile.AddSection(pSection);
        return pSection;
    }

    static CMSF_Profile_PartInfo* AddPart(CMSF_Profile_SectionInfo* pSection, const QString& label, quint32 type)
    {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = label;
        pPart->m_dwPartType = type;
        pSection->AddPart(pPart);
        return pPart;
    }

    static CMSF_Profile_ElemInfo* AddElem(CMSF_Profile_PartInfo* pPart, const QString& label,
                                          std::initializer_list<CMSF_Profile_ItemInfo*> items)
    {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        for (auto* pItem : items)
            pElem->AddItem(pItem);
        pPart->AddElem(pElem);
        return pElem;
    }

    // A temporary item whose element is pElem; the test owns it.
    static ItemPtr Temp(CMSF_Profile_ElemInfo* pElem, quint32 type, const QString& text,
                        quint32 dataKind = ProfileInnerConst::DATAKIND_ITEM)
    {
        ItemPtr pItem(NewItem(type, {text}, dataKind));
        pItem->m_pParentElem = pElem;
        return pItem;
    }

    CMSF_Profile_ProfileData profile;
};

// "Section.Part.Element" of an element, empty for null.
inline QString Where(const CMSF_Profile_ElemInfo* pElem)
{
    if (!pElem)
        return QString();
    const CMSF_Profile_PartInfo* pPart = pElem->m_pParentPart;
    return pPart->m_pParentSection->m_strLabel + QLatin1Char('.') + pPart->m_strLabel + QLatin1Char('.')
           + pElem->m_strLabel;
}

inline QStringList Where(const CMSF_Profile_ElemArray& elems)
{
    QStringList out;
    for (const CMSF_Profile_ElemInfo* pElem : elems)
        out.append(Where(pElem));
    return out;
}

// The first value's text of each item.
inline QStringList Texts(const CMSF_Profile_ItemArray& items)
{
    QStringList out;
    for (const CMSF_Profile_ItemInfo* pItem : items)
        out.append(pItem->m_arrData.value(0).strText);
    return out;
}

// The code of the profile exception fn raises, 0 when it raises none.
template <class Fn>
quint32 CodeOf(Fn&& fn)
{
    try {
        fn();
    } catch (const CMSF_Profile_ExceptionBase& e) {
        return e.GetCode();
    }
    return 0;
}

}  // namespace ValueTest
