#pragma once
// RANGE values taken apart into their bounds, and the names of part types:
// shared by the editor's reference navigation, its new-part dialog and the
// profile checker.

#include "model/ProfileModel.h"

#include <QString>
#include <QtGlobal>

// Bracket codes of a parsed range. 1 and 3 only ever stand in the upper
// field, 2 and 4 only in the lower one; 0 means "no bound".
enum : quint32 {
    RANGE_BRACKET_NONE = 0,
    RANGE_BRACKET_OPEN_UPPER = 1,    // ")"
    RANGE_BRACKET_OPEN_LOWER = 2,    // "("
    RANGE_BRACKET_CLOSED_UPPER = 3,  // "]"
    RANGE_BRACKET_CLOSED_LOWER = 4,  // "["
};

// A parsed RANGE value. A bound that is a value reference is carried by a
// temporary item instead of its text; those items belong to whoever called
// GetRangeBounds, and copies of the record share them.
struct _ST_RANGE_INFO {
    QString strLower;
    quint32 nLowerBracket = RANGE_BRACKET_NONE;
    QString strUpper;
    quint32 nUpperBracket = RANGE_BRACKET_NONE;
    CMSF_Profile_ItemInfo* pLowerItem = nullptr;
    CMSF_Profile_ItemInfo* pUpperItem = nullptr;
};

// Fills `range` from the value's text: blanks dropped, the first and last
// characters taken as brackets, the bounds split at the first comma.
// A text without a comma raises CMSF_Profile_InvalidDescException.
void ParseRangeText(const _ST_MSF_PROFILE_DATAINFO& value, _ST_RANGE_INFO& range);

// Parses the range item's first value into `range` and turns bounds that are
// value references ("$(...VALUE)") into temporary items of the range item's
// type and element. Not a range: CMSF_Profile_InvalidAPICallException; no
// value or no comma: CMSF_Profile_InvalidDescException.
_ST_RANGE_INFO& GetRangeBounds(CMSF_Profile_ItemInfo* pItem, _ST_RANGE_INFO& range);

// The part type's name; empty for an id the table does not hold.
QString GetPartTypeName(quint32 partType);
