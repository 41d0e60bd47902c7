#pragma once
// A private folder in the temporary folder where files are put together
// before they are packed. Its name is a prefix of the caller's and six
// random characters. The object holds a lock on the folder while it lives
// and removes the folder with it. A process that is killed cannot remove its
// folder; a later object of the same prefix does, once the folder is this
// user's, older than the running program and no longer locked (a lock dies
// with its process; another instance that still runs keeps its own).

#include <QByteArray>
#include <QString>

class CStagingFolder
{
public:
    // Sweeps what killed processes left under the prefix in tempFolder, then
    // makes the folder; IsValid tells whether that worked.
    CStagingFolder(const QByteArray& prefix, const QString& tempFolder);
    ~CStagingFolder();
    CStagingFolder(const CStagingFolder&) = delete;
    CStagingFolder& operator=(const CStagingFolder&) = delete;

    bool IsValid() const { return !m_path.isEmpty(); }
    const QString& Path() const { return m_path; }

    // The length of the random part of the name.
    static constexpr int RANDOM_LENGTH = 6;

private:
    static void RemoveLeftovers(const QByteArray& temp, const QByteArray& prefix);

    QString m_path;
    int m_lockFd = -1;
};
