#include "platform/DisplayText.h"

#include "platform/MessageFormat.h"

#include <QTextBoundaryFinder>

#include <unicode/uchar.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <memory>

namespace {

// The first n characters, one fewer where the n-th opens a surrogate pair:
// half a character would show as a replacement glyph.
QStringView Head(QStringView text, qsizetype n)
{
    if (n > 0 && n < text.size() && text[n - 1].isHighSurrogate())
        --n;
    return text.left(n);
}

// The last n characters, one fewer where they would start inside a pair.
QStringView Tail(QStringView text, qsizetype n)
{
    QStringView tail = text.right(n);
    if (!tail.isEmpty() && tail.size() < text.size() && tail.front().isLowSurrogate())
        tail = tail.mid(1);
    return tail;
}

QString CutAt(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    return Head(text, limit).toString() + QStringLiteral("...");
}

}  // namespace

QString BoundedDisplayText(QStringView text)
{
    return CutAt(text, DISPLAY_TEXT_LIMIT);
}

QString BoundedDisplayMiddle(QStringView text)
{
    if (text.size() <= DISPLAY_TEXT_LIMIT)
        return text.toString();
    // The end gets the larger share: it names what a path leads to.
    constexpr qsizetype HEAD = DISPLAY_TEXT_LIMIT * 2 / 5;
    return Head(text, HEAD).toString() + QStringLiteral("...") + Tail(text, DISPLAY_TEXT_LIMIT - HEAD).toString();
}

QString BoundedKeptText(QStringView text)
{
    return CutAt(text, KEPT_TEXT_LIMIT);
}

QString FormatKeptLine(const QString& pattern, const QStringList& inserts)
{
    QStringList kept;
    kept.reserve(inserts.size());
    for (const QString& insert : inserts)
        kept.append(BoundedKeptText(insert));
    return FormatMessageText(pattern, kept);
}

QString BoundedDisplayLines(QStringView text, int nMaxLines)
{
    QString shown;
    qsizetype from = 0;
    for (int nLine = 0; nLine < nMaxLines; ++nLine) {
        // The last line shown needs no end beyond what it shows.
        const qsizetype stop =
            nLine + 1 < nMaxLines ? text.size() : std::min(text.size(), from + DISPLAY_TEXT_LIMIT + 1);
        qsizetype end = from;
        while (end < stop && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (nLine > 0)
            shown += u'\n';
        shown += BoundedDisplayText(text.mid(from, end - from));
        if (end >= stop)
            break;
        from = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return shown;
}

namespace {

// The names of the hidden characters a text is most likely to carry:
// pasted from a word processor or a web page, or typed with a key that
// gives another space.
struct ST_HIDDEN_CHAR_NAME {
    char32_t code;
    const char* name;
};
constexpr ST_HIDDEN_CHAR_NAME kHiddenCharNames[] = {
    {0x0009, "CHARACTER TABULATION"},
    {0x000A, "LINE FEED"},
    {0x000D, "CARRIAGE RETURN"},
    {0x0085, "NEXT LINE"},
    {0x00A0, "NO-BREAK SPACE"},
    {0x00AD, "SOFT HYPHEN"},
    {0x034F, "COMBINING GRAPHEME JOINER"},
    {0x061C, "ARABIC LETTER MARK"},
    {0x1680, "OGHAM SPACE MARK"},
    {0x180E, "MONGOLIAN VOWEL SEPARATOR"},
    {0x2000, "EN QUAD"},
    {0x2001, "EM QUAD"},
    {0x2002, "EN SPACE"},
    {0x2003, "EM SPACE"},
    {0x2004, "THREE-PER-EM SPACE"},
    {0x2005, "FOUR-PER-EM SPACE"},
    {0x2006, "SIX-PER-EM SPACE"},
    {0x2007, "FIGURE SPACE"},
    {0x2008, "PUNCTUATION SPACE"},
    {0x2009, "THIN SPACE"},
    {0x200A, "HAIR SPACE"},
    {0x200B, "ZERO WIDTH SPACE"},
    {0x200C, "ZERO WIDTH NON-JOINER"},
    {0x200D, "ZERO WIDTH JOINER"},
    {0x200E, "LEFT-TO-RIGHT MARK"},
    {0x200F, "RIGHT-TO-LEFT MARK"},
    {0x2028, "LINE SEPARATOR"},
    {0x2029, "PARAGRAPH SEPARATOR"},
    {0x202A, "LEFT-TO-RIGHT EMBEDDING"},
    {0x202B, "RIGHT-TO-LEFT EMBEDDING"},
    {0x202C, "POP DIRECTIONAL FORMATTING"},
    {0x202D, "LEFT-TO-RIGHT OVERRIDE"},
    {0x202E, "RIGHT-TO-LEFT OVERRIDE"},
    {0x202F, "NARROW NO-BREAK SPACE"},
    {0x205F, "MEDIUM MATHEMATICAL SPACE"},
    {0x2060, "WORD JOINER"},
    {0x2066, "LEFT-TO-RIGHT ISOLATE"},
    {0x2067, "RIGHT-TO-LEFT ISOLATE"},
    {0x2068, "FIRST STRONG ISOLATE"},
    {0x2069, "POP DIRECTIONAL ISOLATE"},
    {0x3000, "IDEOGRAPHIC SPACE"},
    {0xFEFF, "ZERO WIDTH NO-BREAK SPACE"},
};

QString CodeText(char32_t c)
{
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

bool IsHiddenChar(char32_t c)
{
    if (c == u' ')
        return false;
    // What shows nothing without being a format character (a grapheme
    // joiner, a variation selector, the Hangul fillers, which some fonts
    // draw as an empty box), and the Braille pattern of no dots.
    if (c == 0x2800 || u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
        return true;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return true;
    default:
        return false;
    }
}

QString HiddenCharName(char32_t c)
{
    const auto* pEnd = std::end(kHiddenCharNames);
    const auto* pFound = std::find_if(std::begin(kHiddenCharNames), pEnd,
                                      [c](const ST_HIDDEN_CHAR_NAME& entry) { return entry.code == c; });
    if (pFound != pEnd)
        return CodeText(c) + u' ' + QLatin1StringView(pFound->name);
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_charName(UChar32(c), U_UNICODE_CHAR_NAME, name, int32_t(sizeof name), &status);
    if (U_SUCCESS(status) && length > 0 && length < int32_t(sizeof name))
        return CodeText(c) + u' ' + QLatin1StringView(name, length);
    const char* kind = "unassigned character";
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
        kind = "space character";
        break;
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        kind = "separator";
        break;
    case QChar::Other_Control:
        kind = "control character";
        break;
    case QChar::Other_Format:
        kind = "format character";
        break;
    case QChar::Other_Surrogate:
        kind = "half of a surrogate pair";
        break;
    case QChar::Other_PrivateUse:
        kind = "private-use character";
        break;
    default:
        break;
    }
    return CodeText(c) + u' ' + QLatin1StringView(kind);
}

ST_SHOWN_HIDDEN_CHARS ShowHiddenChars(QStringView text)
{
    ST_SHOWN_HIDDEN_CHARS shown;
    QList<char32_t> named;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        if (IsHiddenChar(c)) {
            shown.strText += u'<' + CodeText(c) + u'>';
            if (!named.contains(c)) {
                named.append(c);
                shown.arrNames.append(HiddenCharName(c));
            }
        } else {
            shown.strText += text.mid(i, length);
        }
        i += length;
    }
    return shown;
}

QList<QStringView> UserChars(QStringView text)
{
    QList<QStringView> chars;
    if (text.isEmpty())
        return chars;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype from = 0;
    for (qsizetype to = finder.toNextBoundary(); to > 0; to = finder.toNextBoundary()) {
        chars.append(text.mid(from, to - from));
        from = to;
    }
    return chars;
}

namespace {

QList<char32_t> CodePoints(QStringView text)
{
    QList<char32_t> codes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codes.append(QChar::surrogateToUcs4(text[i], text[i + 1]));
            ++i;
        } else {
            codes.append(text[i].unicode());
        }
    }
    return codes;
}

// Whether the two look the same in most fonts: the same letters composed
// otherwise, or letters of the confusable kind ("l" and "1", a Latin and a
// Cyrillic "a").
bool LookAlike(QStringView a, QStringView b)
{
    if (a.isEmpty() || b.isEmpty() || a == b)
        return false;
    if (a.toString().normalized(QString::NormalizationForm_KC) == b.toString().normalized(QString::NormalizationForm_KC))
        return true;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<USpoofChecker, decltype(&uspoof_close)> checker(uspoof_open(&status), &uspoof_close);
    if (U_FAILURE(status) || !checker)
        return false;
    uspoof_setChecks(checker.get(), USPOOF_CONFUSABLE, &status);
    const int32_t result =
        uspoof_areConfusable(checker.get(), reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                             reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()), &status);
    return U_SUCCESS(status) && result != 0;
}

}  // namespace

namespace {

bool IsBlankChar(char32_t c)
{
    return IsHiddenChar(c) || QChar::isSpace(c);
}

// One code point that shows: quoting it says all there is to it.
bool IsPlainChar(const QList<char32_t>& codes)
{
    return codes.size() == 1 && !IsBlankChar(codes.first());
}

}  // namespace

QString DistinctCharText(QStringView character, QStringView other)
{
    const QList<char32_t> codes = CodePoints(character);
    const bool bShows = !std::all_of(codes.begin(), codes.end(), IsBlankChar);
    // Where either needs its codes, both have them, so they can be set side by side.
    if (IsPlainChar(codes) && (other.isEmpty() || IsPlainChar(CodePoints(other))) && !LookAlike(character, other))
        return u'"' + character.toString() + u'"';
    QStringList names;
    for (const char32_t c : codes)
        names.append(HiddenCharName(c));
    if (!bShows)
        return names.join(QStringLiteral(", "));
    return u'"' + character.toString() + QStringLiteral("\" (") + names.join(QStringLiteral(", ")) + u')';
}
