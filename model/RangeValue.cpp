#include "model/RangeValue.h"

#include "model/ProfileException.h"

#include <memory>

using namespace ProfileInnerConst;

namespace {

// A bound that names another element's value stands for that value; any
// other bound stays text. Returns the new item, or null.
CMSF_Profile_ItemInfo* NewReferenceBound(const CMSF_Profile_ItemInfo& range, const QString& text)
{
    auto pBound = std::make_unique<CMSF_Profile_ItemInfo>(range.m_dwItemType);
    pBound->m_pParentElem = range.m_pParentElem;
    pBound->AddData(DATAKIND_NONE, text);
    if (pBound->GetValueKind() != VALUEKIND_REF_ELEM_VALUE)
        return nullptr;
    return pBound.release();
}

}  // namespace

void ParseRangeText(const _ST_MSF_PROFILE_DATAINFO& value, _ST_RANGE_INFO& range)
{
    range = _ST_RANGE_INFO();
    QString text = value.strText;
    text.remove(QLatin1Char(' '));

    // The outer characters are taken as brackets whatever they are; an
    // unknown one only leaves its bound's code at 0.
    const QChar first = text.isEmpty() ? QChar() : text.front();
    const QChar last = text.isEmpty() ? QChar() : text.back();
    text.chop(1);
    text.remove(0, 1);

    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        throw CMSF_Profile_InvalidDescException();
    const QString lower = text.left(comma);
    const QString upper = text.mid(comma + 1);  // further commas stay here

    if (!lower.isEmpty()) {
        if (first == QLatin1Char('('))
            range.nLowerBracket = RANGE_BRACKET_OPEN_LOWER;
        else if (first == QLatin1Char('['))
            range.nLowerBracket = RANGE_BRACKET_CLOSED_LOWER;
        range.strLower = lower;
    }
    if (!upper.isEmpty()) {
        if (last == QLatin1Char(')'))
            range.nUpperBracket = RANGE_BRACKET_OPEN_UPPER;
        else if (last == QLatin1Char(']'))
            range.nUpperBracket = RANGE_BRACKET_CLOSED_UPPER;
        range.strUpper = upper;
    }
}

_ST_RANGE_INFO& GetRangeBounds(CMSF_Profile_ItemInfo* pItem, _ST_RANGE_INFO& range)
{
    if (!pItem)
        throw CMSF_Profile_InvalidAPICallException();
    if (pItem->m_dwValueKind == VALUEKIND_NONE)
        pItem->GetValueKind();
    if (pItem->m_dwValueKind != VALUEKIND_RANGE)
        throw CMSF_Profile_InvalidAPICallException();
    if (pItem->m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();

    ParseRangeText(pItem->m_arrData.first(), range);

    std::unique_ptr<CMSF_Profile_ItemInfo> pLower;
    std::unique_ptr<CMSF_Profile_ItemInfo> pUpper;
    if (range.nLowerBracket != RANGE_BRACKET_NONE)
        pLower.reset(NewReferenceBound(*pItem, range.strLower));
    if (range.nUpperBracket != RANGE_BRACKET_NONE)
        pUpper.reset(NewReferenceBound(*pItem, range.strUpper));
    // Handed over only once both exist, so a failure on the upper bound
    // cannot leave the lower one behind.
    if (pLower) {
        range.strLower.clear();
        range.pLowerItem = pLower.release();
    }
    if (pUpper) {
        range.strUpper.clear();
        range.pUpperItem = pUpper.release();
    }
    return range;
}

QString GetPartTypeName(quint32 partType)
{
    for (const _ST_MSF_PROFILE_PARTTYPE& row : MSF_PROFILE_PARTTYPE_LIST) {
        if (static_cast<quint32>(row.id) == partType)
            return QString::fromUtf8(row.name);
    }
    return QString();
}
