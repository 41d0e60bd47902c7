#pragma once
// The characters an XML 1.0 file can hold, for every layer that takes text
// in: the XML wrapper refuses to write any other, and the ways text enters
// a profile (paste, typing, dialogs, imports) drop them before they reach a
// value. XML holds no other control character than TAB, LF and CR, no
// U+FFFE or U+FFFF and no lone surrogate, not even as a character reference.

#include <QString>
#include <QStringView>

#include <limits>

constexpr bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Where the text first holds a character XML cannot hold (a lone surrogate
// counts as one): its index, or -1. *pCode gets that character.
inline qsizetype FindNonXmlChar(QStringView text, char32_t* pCode = nullptr)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        // The common case first: most text is printable below the surrogates.
        if (c >= 0x20 && c < 0xD800)
            continue;
        // A whole pair is a character beyond the first plane; a surrogate
        // alone fails IsXmlChar like any other unholdable unit.
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (IsXmlChar(c))
            continue;
        if (pCode)
            *pCode = c;
        return i;
    }
    return -1;
}

// Drops every character XML cannot hold; the number of characters dropped.
// *pFirst gets the first of them.
inline qsizetype RemoveNonXmlChars(QString& text, char32_t* pFirst = nullptr)
{
    char32_t first = 0;
    qsizetype at = FindNonXmlChar(text, &first);
    if (at < 0)
        return 0;
    if (pFirst)
        *pFirst = first;
    QString kept;
    kept.reserve(text.size());
    kept.append(QStringView(text).left(at));
    qsizetype dropped = 0;
    while (at >= 0) {
        ++dropped;
        const qsizetype rest = at + 1;
        const qsizetype next = FindNonXmlChar(QStringView(text).mid(rest));
        const qsizetype end = next < 0 ? text.size() : rest + next;
        kept.append(QStringView(text).mid(rest, end - rest));
        at = next < 0 ? -1 : end;
    }
    text = kept;
    return dropped;
}

// "U+000B": how a message names the character.
inline QString XmlCharName(char32_t c)
{
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// The longest text one value, label or comment may hold, in UTF-16 units:
// a cell and a paste take no more, the writers refuse to write more, and
// the reader takes every text up to it. The reader's own bound is one text
// of std::numeric_limits<int>::max() bytes of UTF-8, and no unit becomes
// more than three bytes.
inline constexpr qsizetype MAX_XML_TEXT_LENGTH = std::numeric_limits<int>::max() / 3;

inline qsizetype& XmlTextBoundSlot()
{
    static qsizetype s_nBound = MAX_XML_TEXT_LENGTH;
    return s_nBound;
}

// The bound the cells, the documents and the writers hold a text to:
// MAX_XML_TEXT_LENGTH, unless a test lowered it to try what a text beyond
// it meets without making a text of that size.
inline qsizetype XmlTextLengthBound()
{
    return XmlTextBoundSlot();
}

// Lowers the bound while it lives; for tests.
class CXmlTextBoundForTest
{
public:
    explicit CXmlTextBoundForTest(qsizetype nBound) : m_nOld(XmlTextBoundSlot()) { XmlTextBoundSlot() = nBound; }
    ~CXmlTextBoundForTest() { XmlTextBoundSlot() = m_nOld; }
    CXmlTextBoundForTest(const CXmlTextBoundForTest&) = delete;
    CXmlTextBoundForTest& operator=(const CXmlTextBoundForTest&) = delete;

private:
    qsizetype m_nOld;
};
