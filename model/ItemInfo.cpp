/*
 * Holds an item's values together with what was worked out from them: the value kind and the marks
 * of how the item was read. The writing methods end in ValuesWritten, which drops those results,
 * and the kind is worked out again when next asked for. GetPlainValue and GetListItems accept one
 * kind apiece and throw for another kind or for an item without values. How a plain value is
 * unescaped also depends on the profile's format version, reached through the parent pointers.
 */
#include "model/ProfileModel.h"

#include "model/LabelIndex.h"
#include "model/NodeParents.h"
#include "model/ProfileException.h"
#include "platform/CheckedIndex.h"

using namespace ProfileInnerConst;

// The copy points to the source's parent, but the parent's item list is not touched. The value
// kind may be carried over because the values are the same.
CMSF_Profile_ItemInfo::CMSF_Profile_ItemInfo(const CMSF_Profile_ItemInfo& src)
    : m_dwKind(src.m_dwKind),
      m_dwItemType(src.m_dwItemType),
      m_pParentElem(src.m_pParentElem),
      m_dwLiteral(src.m_dwLiteral),
      m_arrData(src.m_arrData),
      m_dwValueKind(src.m_dwValueKind),
      m_dwIndex(src.m_dwIndex),
      m_bIndexed(src.m_bIndexed),
      m_bReadAsComment1(src.m_bReadAsComment1),
      m_dwReadIndex(src.m_dwReadIndex)
{
}

CMSF_Profile_ItemInfo::~CMSF_Profile_ItemInfo()
{
    // An active label index may hold an answer for this node, which must not outlive it.
    if (CLabelIndexes* pIndexes = ActiveLabelIndexes())
        pIndexes->ForgetNodeAnswer(this);
}

CMSF_Profile_ItemInfo::CMSF_Profile_ItemInfo(quint32 dwItemType)
    : m_dwItemType(dwItemType)
{
    if (IsIndexedItemType(dwItemType)) {
        m_dwIndex = GetIndexedItemNumber(dwItemType - ITEMTYPE_FIRST_INDEXED);
        m_bIndexed = true;
    }
}

void CMSF_Profile_ItemInfo::AddData(const _ST_MSF_PROFILE_DATAINFO& value)
{
    m_arrData.append(value);
    ValuesWritten();
}

void CMSF_Profile_ItemInfo::AddData(quint32 dwDataKind, const QString& text)
{
    m_arrData.append(_ST_MSF_PROFILE_DATAINFO{dwDataKind, text});
    ValuesWritten();
}

void CMSF_Profile_ItemInfo::SetValues(const QList<_ST_MSF_PROFILE_DATAINFO>& values)
{
    m_arrData = values;
    ValuesWritten();
}

// Code that changes m_arrData directly on an item already classified has to call this itself, or
// the old kind stays in force.
void CMSF_Profile_ItemInfo::ValuesWritten()
{
    ForgetValueKind();
    m_bReadAsComment1 = false;
    m_dwReadIndex = 0;
}

void CMSF_Profile_ItemInfo::ForgetValueKind()
{
    // 0 means not yet classified; the readers below test for it.
    m_dwValueKind = 0;
}

_ST_MSF_PROFILE_DATAINFO CMSF_Profile_ItemInfo::GetDataAt(qsizetype index) const
{
    return CheckedAt(m_arrData, index);
}

// The reference points into m_arrData, so it must not be kept across a write to the values.
const QString& CMSF_Profile_ItemInfo::GetValueText() const
{
    if (m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    return m_arrData.first().strText;
}

void CMSF_Profile_ItemInfo::SetValueText(const QString& text)
{
    if (m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    // Replaces the first value alone; further values stay.
    m_arrData.first().strText = text;
    ValuesWritten();
}

bool CMSF_Profile_ItemInfo::IsAttached() const
{
    return m_pParentElem && m_pParentElem->m_pParentPart && m_pParentElem->m_pParentPart->m_pParentSection
        && m_pParentElem->m_pParentPart->m_pParentSection->m_pParentProfile;
}

bool CMSF_Profile_ItemInfo::IsLegacyNotation() const
{
    // Without a profile there is no version to read, so a detached item counts as legacy.
    if (!IsAttached())
        return true;
    const QString& version = m_pParentElem->m_pParentPart->m_pParentSection->m_pParentProfile->m_strFormatVersion;
    // Only the text before the first dot counts: "0.9" is legacy, "1.0" and an empty version are
    // not.
    return version.section(QLatin1Char('.'), 0, 0) == QLatin1String("0");
}

QString CMSF_Profile_ItemInfo::GetPlainValue()
{
    if (m_dwValueKind == 0)
        GetValueKind();
    // as_const selects the const overload; without it this method would call itself without end.
    return std::as_const(*this).GetPlainValue();
}

QString CMSF_Profile_ItemInfo::GetPlainValue() const
{
    if (GetValueKind() != 5)
        throw CMSF_Profile_InvalidAPICallException();
    if (m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();

    const QString text = m_arrData.first().strText;
    switch (m_dwItemType) {
    case ITEMTYPE_CATEGORY:
    case ITEMTYPE_NAME:
    case ITEMTYPE_COMMENT:
    case ITEMTYPE_REMARK:
        return text;
    case ITEMTYPE_DATA:
        if (!IsLegacyNotation())
            return text;
        // Legacy DATA goes on to lose its backslashes below.
        break;
    case ITEMTYPE_ASSIGN:
    case ITEMTYPE_WRITE_REGISTER:
    case ITEMTYPE_READ_REGISTER:
    case ITEMTYPE_INTERLOCK:
    case ITEMTYPE_REQ_FLAG:
    case ITEMTYPE_END_CONDITION:
    case ITEMTYPE_ERR_CONDITION:
    case ITEMTYPE_ERR_REGISTER:
        // A device address written as it is.
        if (text.startsWith(QLatin1String("SA\\")))
            return text;
        break;
    default:
        break;
    }
    // Works on a copy, so the stored value keeps its backslashes: a\b is returned as ab.
    QString plain = text;
    plain.remove(QLatin1Char('\\'));
    return plain;
}

void CMSF_Profile_ItemInfo::GetListItems(CMSF_Profile_ItemArray& array)
{
    if (m_dwValueKind == 0)
        GetValueKind();
    if (m_dwValueKind != 2)
        throw CMSF_Profile_InvalidAPICallException();
    if (m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();

    // Reached only after the checks, so a throw above leaves the array as it was. Clearing does
    // not delete: a caller reusing an array that owns items frees them with DeleteItemInfoArray
    // first.
    array.clear();
    auto makeItem = [&](const _ST_MSF_PROFILE_DATAINFO& value) {
        auto* pItem = new (std::nothrow) CMSF_Profile_ItemInfo(m_dwItemType);
        if (!pItem) {
            // Frees the items made so far, as the caller gets none of them after the throw.
            DeleteItemInfoArray(array);
            throw CMSF_Profile_MemoryRequestException();
        }
        // The parent is set for lookups, but its list does not take the new item; the caller owns
        // it.
        pItem->m_pParentElem = m_pParentElem;
        pItem->AddData(value);
        array.append(pItem);
    };

    // A star is expanded only in a lone value; among several values it is copied as text.
    if (m_arrData.size() == 1 && m_arrData.first().strText.contains(QLatin1Char('*'))) {
        // "part.*": one item per element of that part of the item's section.
        const QString text = m_arrData.first().strText;
        const QString partLabel = text.section(QLatin1Char('.'), 0, 0);
        CMSF_Profile_PartInfo* pPart = FindProfileFilePart(OwnSection(*this), partLabel);
        // An unknown part yields an empty array, not an exception.
        if (!pPart)
            return;
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        for (auto* pElem : elems) {
            // The label comes from the part found, not from the text: "p1.*" on part "P1" with
            // elements A and B gives "P1.A" and "P1.B".
            if (pElem)
                makeItem({DATAKIND_WILDCARD, pPart->m_strLabel + QLatin1Char('.') + pElem->m_strLabel});
        }
        return;
    }
    for (const auto& value : m_arrData)
        makeItem(value);
}

void DeleteItemInfoArray(CMSF_Profile_ItemArray& array)
{
    qDeleteAll(array);
    array.clear();
}
