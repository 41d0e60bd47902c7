#include "platform/ZipWriter.h"

#include "platform/AtomicFile.h"

#include <QDateTime>
#include <QFile>

#include <minizip/zip.h>
#include <zlib.h>

#include <vector>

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

// The archive's one deflate state with the buffer its output passes
// through on the way into the entry.
struct CZipWriter::ST_DEFLATE {
    ST_DEFLATE() = default;
    ST_DEFLATE(const ST_DEFLATE&) = delete;
    ST_DEFLATE& operator=(const ST_DEFLATE&) = delete;
    ~ST_DEFLATE()
    {
        if (bInitialised)
            deflateEnd(&stream);
    }

    z_stream stream = {};
    bool bInitialised = false;
    std::vector<Bytef> output = std::vector<Bytef>(1 << 16);
};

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
    // The same parameters minizip would deflate an entry with, so that the
    // entries hold the very bytes it would write; the entry itself is opened
    // raw and takes the deflated bytes as they come.
    if (!m_pDeflate) {
        auto pDeflate = std::make_unique<ST_DEFLATE>();
        if (deflateInit2(&pDeflate->stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, ZIP_MEM_LEVEL,
                         Z_DEFAULT_STRATEGY)
            != Z_OK)
            return false;
        pDeflate->bInitialised = true;
        m_pDeflate = std::move(pDeflate);
    } else if (deflateReset(&m_pDeflate->stream) != Z_OK) {
        return false;
    }
    m_entryName = name.toUtf8();
    m_nEntryDosTime = dosDateTime;
    m_bEntryOpen = true;
    m_bEntryStarted = false;
    m_nEntryBytes = 0;
    m_nEntryCrc = 0;
    return true;
}

// Writes the entry's header once deflate has produced its first bytes:
// by then deflate has judged the data text or binary, which the central
// directory records as minizip records it for the entries it deflates.
bool CZipWriter::StartEntry()
{
    zip_fileinfo info = {};
    info.dosDate = m_nEntryDosTime;
    info.internal_fa = m_pDeflate->stream.data_type == Z_TEXT ? 1 : 0;
    const int result = zipOpenNewFileInZip4_64(AsZip(m_pZip), m_entryName.constData(), &info, nullptr, 0, nullptr,
                                               0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS,
                                               ZIP_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                               ZIP_FLAG_UTF8_NAME, 0);
    m_bEntryStarted = result == ZIP_OK;
    return m_bEntryStarted;
}

bool CZipWriter::Write(const char* pData, qint64 size)
{
    if (!m_bEntryOpen || size < 0)
        return false;
    // Guards the 32-bit sizes of the entry even when a file grows while read.
    if (!FitsEntry(m_nEntryBytes + size))
        return false;
    z_stream& stream = m_pDeflate->stream;
    while (size > 0) {
        const unsigned chunk = unsigned(qMin<qint64>(size, 1 << 20));
        const Bytef* pChunk = reinterpret_cast<const Bytef*>(pData);
        m_nEntryCrc = quint32(crc32(m_nEntryCrc, pChunk, chunk));
        stream.next_in = const_cast<Bytef*>(pChunk);
        stream.avail_in = chunk;
        if (!Deflate(Z_NO_FLUSH))
            return false;
        pData += chunk;
        size -= chunk;
        m_nEntryBytes += chunk;
    }
    return true;
}

// Runs deflate over the pending input (to the end of the entry with
// Z_FINISH) and hands every byte it produces to the open entry.
bool CZipWriter::Deflate(int flush)
{
    z_stream& stream = m_pDeflate->stream;
    std::vector<Bytef>& output = m_pDeflate->output;
    for (;;) {
        stream.next_out = output.data();
        stream.avail_out = uInt(output.size());
        const int result = deflate(&stream, flush);
        const uInt produced = uInt(output.size()) - stream.avail_out;
        // Z_BUF_ERROR only says that nothing was left to do, which is an
        // error only while the end of the entry is still missing.
        if (result == Z_STREAM_ERROR || (result == Z_BUF_ERROR && flush == Z_FINISH && produced == 0))
            return false;
        if (produced > 0 && ((!m_bEntryStarted && !StartEntry())
                             || zipWriteInFileInZip(AsZip(m_pZip), output.data(), produced) != ZIP_OK))
            return false;
        if (flush == Z_FINISH ? result == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0)
            return true;
    }
}

bool CZipWriter::CloseEntry()
{
    if (!m_bEntryOpen)
        return false;
    // Finishing always yields bytes, so the entry has been started after it.
    const bool bFinished = Deflate(Z_FINISH) && m_bEntryStarted;
    m_bEntryOpen = false;
    if (!m_bEntryStarted)
        return false;
    m_bEntryStarted = false;
    return zipCloseFileInZipRaw64(AsZip(m_pZip), ZPOS64_T(m_nEntryBytes), m_nEntryCrc) == ZIP_OK && bFinished;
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
        if (m_bEntryStarted)
            zipCloseFileInZip(AsZip(m_pZip));
        zipClose(AsZip(m_pZip), nullptr);
        m_pZip = nullptr;
        m_bEntryOpen = false;
        m_bEntryStarted = false;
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
