#pragma once
// Plain records that cross the plug-in boundary. The program and every
// plug-in are built from these same definitions and fill each other's
// instances directly.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// What a plug-in reports about itself.
struct _ST_CT_PLUGININFO {
    qint32 nVersion = 0;  // major in the high, minor in the low 16 bits
    QString strName;      // self-name, tested by IsTargetProfile
    qint32 nVersion2 = 0; // stored, not interpreted
    QString strDisplayName;
    std::vector<QString> vecStrings;
    qint32 nKind = 0;     // 18 format plug-in; 3, 5, 16, 19 device models
};

// A predefined member of an info part.
struct _ST_CT_ELEM_INFO {
    QString strLabel;
    QString strLabel2;
    QString strCategory;
    QString strName;
    QString strDatatype;
    std::vector<QString> vecData;  // empty gives one empty DATA value
};

// An add-on menu entry the format plug-in asks the main frame to show.
struct _ST_CT_ADD_MENU_INFO {
    int nMenuPos = 0;    // 1406, 1407 or 1601
    int nCommandId = 0;  // -1 opens a sub-menu, 0 closes it
    QString strCaption;
};

// One finding of a check, from the program or any plug-in.
struct _ST_KVD_CHECK_MESSAGE {
    QString strText;
    QString strSection;
    QString strPart;
    qint32 nMessageId = 0;
    qint32 nRow = 0;       // element position in its part, from 0
    qint32 nItemType = 0;
    qint32 nFlags = 0;     // 0x10000 from device-model plug-ins
    qint32 nSeverity = 0;  // 0 error, 1 warning, anything else neither
    std::vector<QString> vecArgs;
    std::vector<QString> vecTexts;

    bool IsError() const { return nSeverity == 0; }
    bool IsWarning() const { return nSeverity == 1; }
};

// A value with text that a profile file leaves out, named by the writer
// that leaves it out. REMARK items, empty values, the members of an info
// part without data and the parts a profile file never holds (SELECT,
// device-information replacement) are not named: no profile file has them.
struct _ST_CT_LEFT_OUT_VALUE {
    QString strPlace;   // section, part, member or condition row, column
    qint32 nReason = 0; // LEFTOUT_*
};

enum : qint32 {
    LEFTOUT_NO_COLUMN = 0,      // no column of the file holds the item's type there
    LEFTOUT_COLUMN_TAKEN = 1,   // a second item of a column: the first is written
    LEFTOUT_PART_NOT_HELD = 2,  // a whole part of a type its section's file holds not (place: the part)
    LEFTOUT_PART_LABEL2 = 3,    // a part's second label, which no part of a profile file has (place: the part)
};

using CCheckMessageArray = QList<_ST_KVD_CHECK_MESSAGE>;

// The most messages one RELATED_MESSAGE sequence chains: the format's check
// refuses more, and the editors that write sequences say so before it.
inline constexpr qsizetype KVD_SEQUENCE_LIMIT = 16;
using CLeftOutValueArray = QList<_ST_CT_LEFT_OUT_VALUE>;
using CElemInfoArray = QList<_ST_CT_ELEM_INFO>;
using CAddMenuInfoArray = QList<_ST_CT_ADD_MENU_INFO>;
using CPluginInfoArray = QList<_ST_CT_PLUGININFO>;

// Progress of a running check, posted as events to the progress dialog
// (QEvent::User plus these offsets).
enum : int {
    WM_PROFILE_PROGRESS_RANGE = 200,
    WM_PROFILE_PROGRESS_POS = 201,
    WM_PROFILE_PROGRESS_END = 202,
    WM_PROFILE_PROGRESS_SHOW = 203,
};
