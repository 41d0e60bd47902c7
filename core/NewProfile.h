#pragma once
// The record from which one section of a new profile is built, with its
// info part. The operations are those of CCommonUtility (NewProfile.cpp).

#include <QString>

struct _ST_INFO_SECTION_RECORD {
    quint32 dwSectionType = 0;  // 1 FILE, 2 DEVICE, 3 COMM_IF, 4 BLOCK
    QString strLabel;           // empty: no section of this type
    QString strComment;
    QString strInfoLabel;
    QString strInfoComment;
};
