#pragma once
// The association of the two profile file types with this program, the
// freedesktop way. The program identifier (project extension + "_auto_file")
// is the desktop entry of that name under $XDG_DATA_HOME/applications, whose
// Exec is the quoted program path and "%f". Each extension gets a mime type
// of its own ("application/x-<extension>") with its glob, in a mime package
// named after the identifier under $XDG_DATA_HOME/mime/packages, and the
// user's mimeapps.list under $XDG_CONFIG_HOME names the entry as both types'
// default application.
//
// The keys the association is read and written through keep the names
// they have on the system the program comes from:
//   ".<ext>"                                 the default application of the
//                                            extension's mime type (the
//                                            desktop id without ".desktop");
//                                            empty when no package gives the
//                                            extension a type
//   "<identifier>"                           the desktop entry itself
//   "<identifier>\shell\open\command"        the entry's Exec line

#include <QString>

class CFileAssociation
{
public:
    // appPath without a trailing separator; the extensions without the dot.
    CFileAssociation(const QString& appPath, const QString& projectExt, const QString& profileExt);

    QString ProgramId() const { return m_strProjectExt + QStringLiteral("_auto_file"); }
    // The path the open command must name: the program in its folder.
    QString ProgramPath() const { return m_strAppPath + QStringLiteral("/Tallisker"); }
    // A double quote, the program path, a double quote, a blank and "%f".
    QString OpenCommand() const;
    static QString MimeTypeOf(const QString& extension);

    // 1 when both extensions lead to this program in this folder; else 0
    // and the string id of the question to ask (62073 missing, 62074 other).
    int IsFileAssociationValid(unsigned& questionId) const;
    // 1 when every file was written; 0 on the first failure (the writes
    // before it stay).
    int WriteFileAssociation() const;
    // The same without refreshing the desktop's databases afterwards.
    int WriteAssociationKeys() const;
    // The desktop databases are refreshed where their tools are installed.
    void NotifyAssociationChanged() const;

    // A key's value; a text holding a double quote gives what lies between
    // its first and its last one (empty with a single quote).
    QString ReadClassesRootValue(const QString& subkey) const;
    bool WriteClassesRootValue(const QString& subkey, const QString& text) const;

    // The user's folders: $XDG_DATA_HOME and $XDG_CONFIG_HOME when they are
    // absolute paths, else their defaults below the home folder.
    static QString DataHome();
    static QString ConfigHome();
    QString DesktopEntryPath() const;
    QString MimePackagePath() const;
    static QString MimeAppsPath();

private:
    QString ReadExtensionValue(const QString& extension) const;
    bool WriteExtensionValue(const QString& extension, const QString& programId) const;
    bool WriteProgramEntry() const;
    bool WriteCommandValue(const QString& command) const;

    QString m_strAppPath;
    QString m_strProjectExt;
    QString m_strProfileExt;
};
