#pragma once
// The setup record of a new part, handed by value to the add-part command
// by every editor that creates parts (the profile editor, the parameter- and
// command-information generators).

#include <QString>
#include <QtGlobal>

struct _ST_ADD_PART_INFO {
    QString strName;
    QString strComment;
    QString strLabel2;              // STRUCT parts only
    quint32 dwConditionNumber = 0;  // CONDITION parts only
    quint32 dwResultNumber = 0;     // CONDITION parts only
    qint32 nElemCount = 0;          // empty elements the part is created with
};
