#pragma once
// The checks that run when a parameter-information dialog is confirmed: the
// parameter rows with their groups, and the message texts of the check codes.
// The holders' own checks (range, enumeration, structure members) are
// methods of the holders (ParamRecords.h) and live in ParamValidation.cpp too.

#include "paraminfo/ParamRecords.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// Messages of the checks.
enum : unsigned {
    IDS_PCHK_ALL_EMPTY = 63108,
    IDS_PCHK_REQUIRED = 63110,
    IDS_PCHK_ADDRESS_FORM = 63144,
    IDS_PCHK_ADDRESS_ORDER = 63129,
    IDS_PCHK_ADDRESS_OVERLAP = 63130,
    IDS_PCHK_CATEGORY_SPLIT = 63122,
    IDS_PCHK_GROUP_SPAN = 63109,
    IDS_PCHK_HEADER_TYPE = 63336,
    IDS_PCHK_STRUCT_EMPTY = 63112,
    IDS_PCHK_MEMBERS_EMPTY = 63319,
    IDS_PCHK_MEMBER_REQUIRED = 63322,
    IDS_PCHK_MEMBER_OFFSET = 63320,
    IDS_PCHK_MEMBER_OVERLAP = 63321,
    IDS_PCHK_STRUCT_SIZE = 63332,
    IDS_PCHK_ENUM_EMPTY = 63113,
    IDS_PCHK_ENTRIES_EMPTY = 63324,
    IDS_PCHK_ENTRY_GAP = 63141,
    IDS_PCHK_ENTRY_REQUIRED = 63325,
    IDS_PCHK_RANGE_ONE_BOUND = 63222,
    IDS_PCHK_RANGE_EMPTY = 63223,
};

// Words a group may span, and a structure may occupy.
inline constexpr quint32 PINFO_MAX_GROUP_WORDS = 480;

// The text of message id with "%d" and "%s" inserts filled in order: each
// insert takes the first "%s" left, else the first "%d" left, else it is
// dropped.
QString FormatParamCheckText(unsigned id, const QStringList& inserts);

// The message of a check code (error-code map): empty for a code the map
// lacks; nRow -1 leaves the text as it is, else the first "%d" gets nRow and
// the inserts follow as in FormatParamCheckText. *pId gets the message id.
QString GetErrorMessage(int nCode, int nRow, const QStringList& inserts = {}, unsigned* pId = nullptr);

// Size of a row's data in 16-bit words: 0 without a data type; a structure
// from its last-lying member.
quint32 GetRowWordCount(_ST_PARAM_INFO& row);

// What a failed check reports: the message id (0 when none), its inserts
// and text, and the cells it marked.
struct ST_PARAM_CHECK_RESULT {
    int nResult = 1;
    unsigned nMessageId = 0;
    QStringList inserts;
    QString strMessage;
    QList<QPair<int, int>> arrMarked;  // (grid row, column)
    // Pairs of rows whose addresses the row check compared: what its cost
    // grows with, for tests.
    qint64 nAddressPairsCompared = 0;
};

// What the parameter check reads besides the rows and groups.
struct ST_PARAM_CHECK_INPUT {
    bool bHeaderTypeEnabled = false;
    QString strHeaderType;
    // The data type that the parameter grid shows in column 2 of a row
    // (index); the rows' own data type when not given.
    std::function<QString(qint32)> fnGridDataType;
};

// Steps 3 to 7 of the parameter check on rows that were just read from the
// grid, with groups built from them. Marks go to pMarks when given (and are
// listed in the result); a duplicate category empties the group list.
ST_PARAM_CHECK_RESULT CheckParamRowData(QList<_ST_PARAM_INFO>& rows, QList<_ST_CATEGORY_INFO>& groups,
                                        const ST_PARAM_CHECK_INPUT& input, IParamCellMarks* pMarks);
