#pragma once
// A zip archive under construction. The archive is written to a temporary
// file beside its target and takes the target's place only when Commit
// succeeds, so an archive that fails half-way never stands where a good
// file was; the target is found and keeps its mode as CAtomicFile says.
// Entry names are stored as UTF-8 with the format's UTF-8 flag.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

class CAtomicFile;
class QDateTime;

class CZipWriter
{
public:
    // Abandons an archive that was not committed and removes its file.
    ~CZipWriter();
    CZipWriter(const CZipWriter&) = delete;
    CZipWriter& operator=(const CZipWriter&) = delete;

    // Null when the temporary file beside the target cannot be created.
    static std::unique_ptr<CZipWriter> Create(const QString& targetPath);

    // Entries are deflated at the default level, without extra field or
    // comment. dosDateTime holds the date in the high and the time in the
    // low 16 bits.
    bool OpenEntry(const QString& name, quint32 dosDateTime);
    bool Write(const char* pData, qint64 size);
    bool CloseEntry();

    // Closes the archive without a global comment and moves it to the
    // target path, replacing what was there.
    bool Commit();

    // Whether an entry of this many bytes fits the archive's 32-bit sizes,
    // compressed as well as stored.
    static bool FitsEntry(qint64 size);
    // The DOS date and time of a moment in local time; moments outside the
    // DOS range (1980 to 2107) are clamped to its ends.
    static quint32 DosDateTime(const QDateTime& localTime);

private:
    CZipWriter(void* pZip, std::unique_ptr<CAtomicFile> pFile);
    void Abandon();

    struct ST_DEFLATE;
    bool StartEntry();
    bool Deflate(int flush);

    void* m_pZip;  // minizip's zipFile
    std::unique_ptr<ST_DEFLATE> m_pDeflate;  // made with the first entry
    std::unique_ptr<CAtomicFile> m_pFile;  // the temporary and its target
    bool m_bEntryOpen = false;
    bool m_bEntryStarted = false;  // its header is written
    QByteArray m_entryName;        // UTF-8
    quint32 m_nEntryDosTime = 0;
    qint64 m_nEntryBytes = 0;
    quint32 m_nEntryCrc = 0;
};
