#pragma once
// What the parameter dialog decides when it opens, kept apart from the
// window: which sections it works on, whether the generated information in
// the profile may be edited, and the rows it starts with. The dialog only
// shows the outcome.

#include "paraminfo/ParamReader.h"

#include <QList>
#include <QString>

#include <map>

// Message ids of the opening.
inline constexpr unsigned IDS_PINFO_NO_SECTION = 63107;
inline constexpr unsigned IDS_PINFO_LAYOUT = 63106;
inline constexpr unsigned IDS_PINFO_LAYOUT_LINE_FIRST = 63342;
inline constexpr unsigned IDS_PINFO_LAYOUT_LINE_LAST = 63346;

// Rows the dialog starts with when the profile holds no generated information.
inline constexpr int PINFO_EMPTY_ROW_COUNT = 16;

// The validation error codes and the messages that report them, one map for
// the whole program. The program may enter pairs of its own before a dialog
// exists; filling never replaces a pair that is there.
std::map<int, int>& GetParamErrorCodeMap();
void FillParamErrorCodeMap();

// The text that tells the user which parts generated parameter information
// consists of: 63106, a blank line, then 63342 to 63346 one a line.
QString BuildLayoutMessage();

// Column widths in twips from a width list: the text is cut at any of the
// separator characters; token k is the width of column k. A token that is
// not wholly a decimal number, or lies outside 0 .. INT_MAX, gives
// nDefaultWidth. Never more widths than nCols.
QList<int> ParseColumnWidths(const QString& text, const QString& separators, int nCols, int nDefaultWidth);

// Gives row i the values of a new row: texts empty but the data type " ",
// no flags, and a new range, structure and enumeration object owned by the
// row. Throws CInvalidArgException for an index outside the rows.
void InitParamRow(CParamRowSet& rows, qsizetype i, const IParamOwnerGrid* pDialog);
// 16 such rows in place of whatever the set held.
void InitEmptyRows(CParamRowSet& rows, const IParamOwnerGrid* pDialog);

// How an opening ended.
enum : int {
    PINFO_OPEN_EMPTY = 0,       // no generated information: 16 new rows
    PINFO_OPEN_READ = 1,        // the generated information was read into rows
    PINFO_OPEN_NO_SECTION = 2,  // no COMM_IF or no BLOCK section
    PINFO_OPEN_MISPLACED = 3,   // a generated name on a part of another type, or on two parts or members
    PINFO_OPEN_INCOMPLETE = 4,  // not the one set of generated parts
    PINFO_OPEN_UNREADABLE = 5,  // the generated parts failed their verification
    PINFO_OPEN_UNKEPT = 6,      // OK would remove an item, member or part the rows do not hold
};

struct _ST_PARAM_OPENING {
    int nOutcome = PINFO_OPEN_EMPTY;
    // -1 when the dialog must end before it is shown, else 0.
    int nResult = 0;
    // The message to show when refused: a string id (0 for the composed
    // layout text in strMessage) and its message-box style.
    unsigned nMessageId = 0;
    QString strMessage;
    unsigned nStyle = 0;
    // The generated-part counts that decided it.
    int nGroupParts = 0;
    int nBlockParts = 0;
    int nMessageParts = 0;
    // What the auto-setting controls show after a reading.
    _ST_AUTO_SETTING_STATE stAutoSetting;
};

// Takes the profile's COMM_IF and BLOCK sections into the row set, checks
// where generated parts stand, counts them, and either reads them back
// (verification first, then OK tried on copies, which must give back what
// it read as it stands) or starts with 16 empty rows. A part that the
// editor's finds by label could take for its own refuses either way. The
// row set must be fresh; pDialog becomes the parent of the detail objects
// made. A refusal leaves the profile untouched and the rows empty.
_ST_PARAM_OPENING OpenParamRows(CParamRowSet& rows, CMSF_Profile_ProfileData* pProfile, const IParamOwnerGrid* pDialog);

// The rows as text: one line per row with its fields in record order split
// by "|", then its range, enumeration entries and structure members, each
// indented by two blanks on a line of its own.
QStringList FormatParamRows(const CParamRowSet& rows);
