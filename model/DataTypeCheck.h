#pragma once
// Checks of values, array counts and sizes against the data-type texts of
// DATATYPE items ("WORD", "CONST INT16[4]", "STRING(10)", ...), and the
// elements a TARGET item designates. Stateless; used by the profile checker
// and the device-model plug-ins. Whole-text pattern matching is RegexMatch
// (model/RegexMatch.h).

#include "model/ProfileModel.h"
#include "model/RegexMatch.h"

#include <QString>
#include <QtGlobal>

// 1 when the value text is valid for the data type, also for a type this
// does not know (a structure's name, say); else 0.
int CheckValueAgainstDataType(const QString& value, const QString& dataType);

// 1 when an array of `count` elements of the type is allowed, else 0.
int CheckDataTypeArrayCount(const QString& dataType, quint64 count);

// Size in bits of the type, array suffix included. A count or width that
// is no number raises CMSF_Profile_InvalidDescException; an unknown type, a
// width the type does not have, or a size beyond 32 bits raises
// CMSF_Profile_RangeException.
quint32 GetDataTypeBitSize(const QString& dataType);
