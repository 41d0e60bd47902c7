#include "platform/ZipWriter.h"

#include "platform/AtomicFile.h"

#include <QDateTime>
#include <QFile>

#include <minizip/zip.h>
#include <zlib.h>

namespace {

// General purpose bit 11: the entry name is UTF-8.
constexpr uLong ZIP_FLAG_UTF8_NAME = 0x800;
constexpr int ZIP_MEM_LEVEL = 8;
constexpr quint64 ZIP32_LIMIT = 0xFFFFFFFFu;  // the zip64 marker value itself

zipFile AsZip(void* p)
{
    return static_cast<zipFile>(p);
}

}  // namespace

CZipWriter::CZipWriter(void* pZip, std::unique_ptr<CAtomicFile> pFile) : m_pZip(pZip), m_pFile(std::move(pFile)) {}

CZipWriter::~CZipWriter()
{
    Abandon();
}

std::unique_ptr<CZipWriter> CZipWriter::Create(const QString& targetPath)
{
    // The archive replaces its target as a saved profile does: through
    // links, keeping the mode and owner (see CAtomicFile). minizip writes
    // the temporary through a handle of its own.
    auto pFile = std::make_unique<CAtomicFile>(targetPath);
    if (!pFile->IsOpen())
        return nullptr;
    const QByteArray encoded = QFile::encodeName(pFile->TempPath());
    zipFile pZip = zipOpen64(encoded.constData(), APPEND_STATUS_CREATE);
    if (!pZip)
        return nullptr;
    return std::unique_ptr<CZipWriter>(new CZipWriter(pZip, std::move(pFile)));
}

bool CZipWriter::OpenEntry(const QString& name, quint32 dosDateTime)
{
    if (!m_pZip || m_bEntryOpen)
        return false;
    zip_fileinfo info = {};
    info.dosDate = dosDateTime;
    const QByteArray utf8Name = name.toUtf8();
    const int result = zipOpenNewFileInZip4_64(AsZip(m_pZip), utf8Name.constData(), &info, nullptr, 0, nullptr, 0,
                                               nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                               ZIP_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                               ZIP_FLAG_UTF8_NAME, 0);
    if (result != ZIP_OK)
        return false;
    m_bEntryOpen = true;
    m_nEntryBytes = 0;
    return true;
}

bool CZipWriter::Write(const char* pData, qint64 size)
{
    if (!m_bEntryOpen || size < 0)
        return false;
    // Guards the 32-bit sizes of the entry even when a file grows while read.
    if (!FitsEntry(m_nEntryBytes + size))
        return false;
    while (size > 0) {
        const unsigned chunk = unsigned(qMin<qint64>(size, 1 << 20));
        if (zipWriteInFileInZip(AsZip(m_pZip), pData, chunk) != ZIP_OK)
            return false;
        pData += chunk;
        size -= chunk;
        m_nEntryBytes += chunk;
    }
    return true;
}

bool CZipWriter::CloseEntry()
{
    if (!m_bEntryOpen)
        return false;
    m_bEntryOpen = false;
    return zipCloseFileInZip(AsZip(m_pZip)) == ZIP_OK;
}

bool CZipWriter::Commit()
{
    if (!m_pZip || m_bEntryOpen)
        return false;
    const int closed = zipClose(AsZip(m_pZip), nullptr);
    m_pZip = nullptr;
    if (closed != ZIP_OK) {
        Abandon();
        return false;
    }
    // rename replaces an existing target in one step, read-only or not.
    const bool bCommitted = m_pFile->Commit();
    m_pFile.reset();
    return bCommitted;
}

void CZipWriter::Abandon()
{
    if (m_pZip) {
        if (m_bEntryOpen)
            zipCloseFileInZip(AsZip(m_pZip));
        zipClose(AsZip(m_pZip), nullptr);
        m_pZip = nullptr;
        m_bEntryOpen = false;
    }
    m_pFile.reset();
}

bool CZipWriter::FitsEntry(qint64 size)
{
    return size >= 0 && quint64(size) < ZIP32_LIMIT && quint64(compressBound(uLong(size))) < ZIP32_LIMIT;
}

quint32 CZipWriter::DosDateTime(const QDateTime& localTime)
{
    const QDateTime first(QDate(1980, 1, 1), QTime(0, 0, 0));
    const QDateTime last(QDate(2107, 12, 31), QTime(23, 59, 58));
    QDateTime moment = localTime.toLocalTime();
    if (!moment.isValid() || moment < first)
        moment = first;
    else if (moment > last)
        moment = last;
    const QDate date = moment.date();
    const QTime time = moment.time();
    const quint32 dosDate = quint32((date.year() - 1980) << 9 | date.month() << 5 | date.day());
    const quint32 dosTime = quint32(time.hour() << 11 | time.minute() << 5 | time.second() / 2);
    return dosDate << 16 | dosTime;
}
