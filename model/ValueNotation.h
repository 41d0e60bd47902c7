#pragma once
// Value notation and placeholders: the value kinds every
// deliverable switches on, the sequence prefixes, the placeholder texts and
// the macro-text splitter. The classifying and splitting members live on
// CMSF_Profile_ItemInfo (model/ProfileModel.h).

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ProfileInnerConst {
struct _ST_MSF_PROFILE_DATAINFO;
}

// Value kinds 1..24 of CMSF_Profile_ItemInfo::GetValueKind. The numbers are
// an interface between deliverables; 0 means "not yet classified".
enum EMSF_PROFILE_VALUEKIND : quint32 {
    VALUEKIND_NONE = 0,
    VALUEKIND_ENUM_REF = 1,          // first value of data kind 2
    VALUEKIND_LIST = 2,              // several values, or a TARGET with "*"
    VALUEKIND_MACRO = 3,             // "<" ... ">" placeholder group
    VALUEKIND_RANGE = 4,             // "(" or "[" lo "," hi ")" or "]"
    VALUEKIND_PLAIN = 5,
    VALUEKIND_STRUCT_REF = 6,        // first value of data kind 3
    VALUEKIND_CONDITION_EXPR = 7,    // comparison, or END_CONDITION "WAIT(...)"
    VALUEKIND_ASSIGN_EXPR = 8,       // REQ_FLAG with "="
    VALUEKIND_SEQUENCE = 9,          // "PRE ", "SEQ ", "POST " + target
    VALUEKIND_DUMMY = 10,            // "$(DUMMY)"
    VALUEKIND_VALUE_ELEM = 11,       // ... ending "VALUE)"
    VALUEKIND_ITEM_BY_KEYWORD = 12,  // "$(ASSIGN)", "$(DATATYPE)", ...
    VALUEKIND_MEMBER_ASSIGN = 13,    // "#" member ".ASSIGN)"
    VALUEKIND_PART_REF = 14,
    VALUEKIND_ELEM_REF = 15,
    VALUEKIND_ITEM_REF = 16,
    VALUEKIND_VALUE_TEMPLATE = 17,   // "<$(*.VALUE)>", "<$(ARGUMENT.*. ... VALUE)>"
    VALUEKIND_ASSIGN_TEMPLATE = 18,  // "<$(*.ASSIGN)>", "<$(*.DATATYPE)>", ...
    VALUEKIND_DATATYPE_SIZE = 19,    // "$(DATATYPE).WORDSIZE", "$(DATATYPE).BITSIZE"
    VALUEKIND_CONDITION_REF = 20,    // first value of data kind 4
    VALUEKIND_REF_ELEM_VALUE = 21,   // ".VALUE)", condition cells
    VALUEKIND_CRC32_F1922815 = 22,
    VALUEKIND_CRC32_04C11DB7 = 23,
    VALUEKIND_P_EXTNUM0 = 24,
};

namespace MsfValueNotation {

// Sequence-step prefixes, each with its blank (exact case).
inline constexpr QLatin1String PREFIX_PRE{"PRE "};
inline constexpr QLatin1String PREFIX_SEQ{"SEQ "};
inline constexpr QLatin1String PREFIX_POST{"POST "};

// Placeholders.
inline constexpr QLatin1String PH_DUMMY{"$(DUMMY)"};
inline constexpr QLatin1String PH_VALUE{"$(VALUE)"};
inline constexpr QLatin1String PH_ASSIGN{"$(ASSIGN)"};
inline constexpr QLatin1String PH_DATATYPE{"$(DATATYPE)"};
inline constexpr QLatin1String PH_DATA{"$(DATA)"};
inline constexpr QLatin1String PH_ARGUMENT_PREFIX{"$(ARGUMENT"};
inline constexpr QLatin1String PH_DATATYPE_WORDSIZE{"$(DATATYPE).WORDSIZE"};
inline constexpr QLatin1String PH_DATATYPE_BITSIZE{"$(DATATYPE).BITSIZE"};
inline constexpr QLatin1String PH_CRC32_F1922815{"$(CRC32_F1922815)"};
inline constexpr QLatin1String PH_CRC32_04C11DB7{"$(CRC32_04C11DB7)"};
inline constexpr QLatin1String PH_P_EXTNUM0{"$(P_EXTNUM0)"};

// Templates between angle brackets.
inline constexpr QLatin1String TPL_ANY_VALUE{"<$(*.VALUE)>"};
inline constexpr QLatin1String TPL_ANY_ASSIGN{"<$(*.ASSIGN)>"};
inline constexpr QLatin1String TPL_ANY_DATATYPE{"<$(*.DATATYPE)>"};
inline constexpr QLatin1String TPL_ARGUMENT_ANY_PREFIX{"<$(ARGUMENT.*."};

}  // namespace MsfValueNotation

// Appends to `pieces` the pieces of the record's macro text, a placeholder
// piece marked by a leading "<". The array is not emptied
// first. A "<" at the start of a piece without an unescaped ">" after it
// raises CMSF_Profile_InvalidDescException; pieces appended before stay.
void ExpandMacroText(const ProfileInnerConst::_ST_MSF_PROFILE_DATAINFO& record, QStringList& pieces);
