#include "platform/DisplayText.h"

#include "platform/MessageFormat.h"

#include <algorithm>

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
