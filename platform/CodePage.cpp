#include "platform/CodePage.h"

#include <QList>

#include <QtGlobal>

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
#error "the conversions below name the little-endian encodings of QChar and UCS-4"
#endif

namespace Platform {
namespace {

// One iconv descriptor per thread and direction: a descriptor carries shift
// state and must not be shared, and opening one per call is slow.
class CIconv
{
public:
    CIconv(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv: code page 932 is not available");
    }
    ~CIconv() { iconv_close(m_cd); }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;

    // Converts as much as possible; returns false at an input it cannot take.
    bool Convert(const char*& in, size_t& inLeft, QByteArray& out)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[256];
        while (inLeft > 0) {
            char* pOut = buffer;
            size_t outLeft = sizeof buffer;
            char* pIn = const_cast<char*>(in);
            const size_t rc = iconv(m_cd, &pIn, &inLeft, &pOut, &outLeft);
            in = pIn;
            out.append(buffer, static_cast<qsizetype>(pOut - buffer));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

bool IsAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool IsAscii(const QByteArray& bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

QByteArray ToAnsiCodePage(const QString& text)
{
    if (IsAscii(text))
        return text.toLatin1();

    thread_local CIconv conv("CP932", "UTF-32LE");
    // Code points, so that a character outside the code page is skipped
    // whole (a surrogate pair included) and replaced by one "?".
    const QList<uint> ucs4 = text.toUcs4();
    QByteArray out;
    out.reserve(text.size() * 2);
    const char* in = reinterpret_cast<const char*>(ucs4.constData());
    size_t inLeft = static_cast<size_t>(ucs4.size()) * 4;
    while (inLeft > 0) {
        if (conv.Convert(in, inLeft, out))
            break;
        out.append('?');
        in += 4;
        inLeft -= 4;
    }
    return out;
}

QString FromAnsiCodePage(const QByteArray& bytes)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);

    thread_local CIconv conv("UTF-16LE", "CP932");
    QByteArray out;
    const char* in = bytes.constData();
    size_t inLeft = static_cast<size_t>(bytes.size());
    while (inLeft > 0) {
        if (conv.Convert(in, inLeft, out))
            break;
        out.append("\xFD\xFF", 2);  // U+FFFD, little-endian
        ++in;
        --inLeft;
    }
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size() / 2);
}

}  // namespace Platform
