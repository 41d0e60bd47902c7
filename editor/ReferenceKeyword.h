#pragma once
// The reference keywords of item values. A value text that begins with
// "STRUCT ", "ENUM " or "CONDITION ", the keyword in any case, names a
// structure, an enumeration or a condition by reference. Typing, the
// list-value editor and every paste read a text here, so the same text
// makes the same value however it comes in; cells and lists show a
// reference with its keyword from here, and the reference clipboard, which
// only the program writes, is read here with the keyword as it writes it.

#include "model/ProfileModel.h"

#include <QList>
#include <QString>

namespace ReferenceKeyword {

// The data kind of the keyword the text begins with, in any case (0 for a
// text without one); pLength, when given, takes the keyword's length with
// its blank.
quint32 LeadingKind(const QString& text, qsizetype* pLength = nullptr);

// The data kind of the keyword a text of the program's own begins with, as
// the program writes it (capitals, one blank); 0 for any other text.
quint32 WrittenKind(const QString& text, qsizetype* pLength = nullptr);

// The value a text makes: a reference of the keyword's kind to the rest of
// the text, leading blanks removed; otherwise a plain value of dwPlainKind
// holding the whole text.
_ST_MSF_PROFILE_DATAINFO ValueOf(const QString& text, quint32 dwPlainKind);

// The keyword, as the grid and the list show it, of a reference value of
// the data kind; empty for any other kind.
QString KeywordOf(quint32 dwDataKind);

// Whether two lists of values are the same values; the two plain kinds
// (0 and 1) count as one.
bool SameValues(const QList<_ST_MSF_PROFILE_DATAINFO>& a, const QList<_ST_MSF_PROFILE_DATAINFO>& b);

}  // namespace ReferenceKeyword
