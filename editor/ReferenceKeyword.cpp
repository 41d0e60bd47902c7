/*
 * Recognises a reference keyword at the start of a text, splits the text into kind and name, and
 * gives the keyword back for a kind. Both directions use one table, so reading and showing cannot
 * drift apart.
 */
#include "editor/ReferenceKeyword.h"

#include <algorithm>

using namespace ProfileInnerConst;

namespace ReferenceKeyword {

namespace {

struct ST_KEYWORD_KIND {
    QLatin1StringView keyword;
    quint32 dwDataKind;
};
// In the order they are tried; the blank is part of the keyword, so
// "STRUCTURE" or a bare "ENUM" stays plain.
const ST_KEYWORD_KIND KEYWORDS[] = {
    {QLatin1StringView("STRUCT "), DATAKIND_STRUCTREF},
    {QLatin1StringView("ENUM "), DATAKIND_ENUMREF},
    {QLatin1StringView("CONDITION "), DATAKIND_CONDITIONREF},
};

// Folds the two plain kinds into one for SameValues; reference kinds pass unchanged.
quint32 PlainAsOne(quint32 dwDataKind)
{
    return dwDataKind == DATAKIND_ITEM ? DATAKIND_NONE : dwDataKind;
}

quint32 KindOfKeyword(const QString& text, Qt::CaseSensitivity cs, qsizetype* pLength)
{
    for (const ST_KEYWORD_KIND& entry : KEYWORDS) {
        if (text.startsWith(entry.keyword, cs)) {
            if (pLength)
                *pLength = entry.keyword.size();
            return entry.dwDataKind;
        }
    }
    // The length is set to 0 without a match, so callers get a defined value either way.
    if (pLength)
        *pLength = 0;
    return DATAKIND_NONE;
}

}  // namespace

quint32 LeadingKind(const QString& text, qsizetype* pLength)
{
    return KindOfKeyword(text, Qt::CaseInsensitive, pLength);
}

quint32 WrittenKind(const QString& text, qsizetype* pLength)
{
    return KindOfKeyword(text, Qt::CaseSensitive, pLength);
}

_ST_MSF_PROFILE_DATAINFO ValueOf(const QString& text, quint32 dwPlainKind)
{
    qsizetype start = 0;
    const quint32 dwKind = LeadingKind(text, &start);
    if (dwKind == DATAKIND_NONE)
        return {dwPlainKind, text};
    // The keyword covers one blank; further ones are skipped here. "enum   Color" starts at 5,
    // moves on to 7 and yields "Color". A keyword with nothing after it gives a reference with an
    // empty text.
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return {dwKind, text.mid(start)};
}

QString KeywordOf(quint32 dwDataKind)
{
    for (const ST_KEYWORD_KIND& entry : KEYWORDS) {
        if (entry.dwDataKind == dwDataKind)
            return entry.keyword;
    }
    return {};
}

bool SameValues(const QList<_ST_MSF_PROFILE_DATAINFO>& a, const QList<_ST_MSF_PROFILE_DATAINFO>& b)
{
    // With both ends given, lists of different length are unequal. Order counts, and texts compare
    // case-sensitively.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const _ST_MSF_PROFILE_DATAINFO& x, const _ST_MSF_PROFILE_DATAINFO& y) {
                          return PlainAsOne(x.dwDataKind) == PlainAsOne(y.dwDataKind) && x.strText == y.strText;
                      });
}

}  // namespace ReferenceKeyword
