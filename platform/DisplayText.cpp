#include "platform/DisplayText.h"

#include <algorithm>

QString BoundedDisplayText(QStringView text)
{
    if (text.size() <= DISPLAY_TEXT_LIMIT)
        return text.toString();
    return text.left(DISPLAY_TEXT_LIMIT).toString() + QStringLiteral("...");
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
