#pragma once
// The QORD read, write and automatic-write messages of each parameter group
// and the command sequences that chain them, in the message part.

#include "model/ProfileModel.h"

#include <QList>
#include <QString>

// One group's automatic-write message, collected while the groups are made.
struct ST_AUTOPARAM_INFO {
    QString strMessageName;  // "_PInfo_Gr%02d_CommIf_Data_W"
    QString strGroupLabel;
    CMSF_Profile_PartInfo* pGroupPart = nullptr;  // not owned
    qint32 nWords = 0;
};

inline constexpr quint32 PINFO_LONG_TEMPLATE_TYPE_CODE = 19;

// The REQUEST_DATA of a group's read or write message and of its
// automatic-write message: the group's first address (as its member holds
// it) and its size in words.
QString QordRequestData(bool bWrite, bool bLong, const QString& assign, qint32 nWords);
QString AutoRequestData(const QString& assign, qint32 nWords);

// The read and write message of group g, appended to `written` as well;
// with bAuto also its automatic-write record. Throws CInvalidArgException for
// a group part without elements.
void AppendGroupMessages(CMSF_Profile_PartInfo* pMessagePart, CMSF_Profile_PartInfo* pGroupPart, int g,
                         CMSF_Profile_SectionInfo* pCommIf, quint32 dwTypeCode, int bAuto,
                         QList<ST_AUTOPARAM_INFO>& records, CMSF_Profile_ElemArray& written);

// After the last group: automatic-write messages and sequence, then the read
// and write sequences, which chain only the messages `written` holds.
void AppendCommandSequences(CMSF_Profile_PartInfo* pMessagePart, const QList<ST_AUTOPARAM_INFO>& records,
                            const CMSF_Profile_ElemArray& written);
