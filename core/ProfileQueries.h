#pragma once
// What the archive build learns about one profile file, and the file-name
// cleaning of the proposed profile file name. The queries themselves are
// operations of CCommonUtility (ProfileQueries.cpp).

#include <QList>
#include <QString>

struct _ST_ATTACHED_FILE_INFO {
    quint32 dwVendorCode = 0;       // "VendorCode" read as a number (base from its prefix)
    QString strVendorCode;          // "VendorCode" as written
    QString strIconFile;            // empty when absent
    QString strGraphicsFile;        // empty when absent
    QString strDefaultFileName;     // proposed name and the examined file's extension
    QList<QString> arrObjectDictionaryFiles;  // device-model kinds 16, 17 and 19 only
    QString strVendorCodeType;      // empty when absent
};

// Removes "\", "/", ":", "?", the double quote, "<", ">" and "|"; the
// asterisk stays.
void RemoveInvalidFileNameChars(QString& text);
