#pragma once
// One place of a profile as read that no save keeps as it stands, as the
// reader and the part content loader note it where they meet it.

#include "platform/XmlText.h"

#include <QString>
#include <QStringList>

#include <algorithm>

enum : int {
    UNREAD_NODE = 0,         // a section or part of no known type
    UNREAD_TAG = 1,          // an element not read where it stands, skipped with all it holds
    UNREAD_TEXT = 2,         // text outside any value element
    UNREAD_ATTRIBUTE = 3,    // an attribute not read on an element that is read
    UNREAD_INSTRUCTION = 4,  // a processing instruction
    UNREAD_MOVED = 5,        // a section a save writes ahead of sections that stand before it
    UNREAD_COMMENT = 6,      // an XML comment
    UNREAD_LINE_FEED = 7,    // a line feed in a section's or part's label, which the label cannot hold
    UNREAD_DOCUMENT_TYPE = 8,  // a document type declaration with declarations of its own
    UNREAD_CARRIAGE_RETURN = 9,  // a carriage return in a section's or part's label, which the label cannot hold
};

struct ST_UNREAD_PLACE {
    QString strPlace;  // `section "S", part "P", member "M", column "name", tag "t"`
    int nKind = UNREAD_NODE;
    // Where the place leads in the tree and the work view: the labels of the
    // known section and part it stands in (empty for none), the index of
    // the member among the part's members (-1 outside any member) and the
    // item type of the column it stands in (the member's label outside any
    // column; 0 for none).
    QString strSection;
    QString strPart;
    int nRow = -1;
    int nItemType = 0;
    bool operator==(const ST_UNREAD_PLACE&) const = default;
};

// Whether a text between the elements only lays out the file: XML's own
// white space (space, TAB, CR, LF) or nothing. Any other space (a no-break
// or an ideographic one, a line separator) is text like any letter.
inline bool IsLayoutText(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    });
}

// How a place names a text between the elements that is white space, but
// not XML's alone: by its characters ("white space U+00A0 U+3000"), each
// once, in the order they first stand, so that the user can find what no
// eye tells from the layout. Empty for layout text and for any text that
// holds more than white space.
inline QString UnreadSpaceWords(const QString& text)
{
    if (IsLayoutText(text) || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }))
        return QString();
    QStringList names;
    for (QChar c : text) {
        const QString name = XmlCharName(c.unicode());
        if (!IsLayoutText(QString(c)) && !names.contains(name))
            names.append(name);
    }
    return QStringLiteral("white space ") + names.join(QLatin1Char(' '));
}

// A label or tag as a place names it, in double quotes. A long one is cut
// short: a place is noted for every unread thing beneath its labels, so a
// label copied whole into each would cost its length as often.
inline QString QuotedInPlace(const QString& text)
{
    constexpr qsizetype kShownLength = 200;
    if (text.size() <= kShownLength)
        return QLatin1Char('"') + text + QLatin1Char('"');
    return QLatin1Char('"') + text.left(kShownLength) + QStringLiteral("\u2026\"");
}

// How a place names an XML comment: by its text, on one line, so that the
// user can tell it from the others of its place.
inline QString CommentInPlace(const QString& text)
{
    return QStringLiteral("XML comment ") + QuotedInPlace(text.simplified());
}
