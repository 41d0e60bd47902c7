/*
 * Stores numbers and strings in one byte buffer and reads them back. Writing appends to the
 * buffer; each read goes through Take, which checks the mode and the bytes left before it moves
 * the position. The data carries no type marks, so values must be read in the order they were
 * written. A failed read throws and may leave the position past what it has already consumed.
 */
#include "platform/Archive.h"

#include "platform/CodePage.h"

#include <QtEndian>

#include <algorithm>
#include <utility>

namespace {

[[noreturn]] void Refuse(const char* what)
{
    throw CArchiveException(what);
}

}  // namespace

CArchive::CArchive() : m_bStoring(true) {}

CArchive::CArchive(QByteArray data) : m_data(std::move(data)), m_bStoring(false) {}

CArchive::CNestingLevel::CNestingLevel(CArchive& archive) : m_archive(archive)
{
    // Level 5 is accepted and a sixth throws. The throw comes before the increment, since the
    // destructor does not run for an object whose constructor failed.
    if (m_archive.m_nNesting == MAX_ARRAY_NESTING)
        throw CArchiveException("rows nested deeper than any grid holds");
    ++m_archive.m_nNesting;
}

void CArchive::WriteInt(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    m_data.append(bytes, 4);
}

void CArchive::WriteString(const QString& text)
{
    // Appends the low nBytes bytes of the value, lowest first.
    auto put = [this](quint32 value, int nBytes) {
        for (int i = 0; i < nBytes; ++i)
            m_data.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    // 0xFF and the word 0xFFFE announce UTF-16; the length follows in the
    // shortest of one, two or four bytes that holds it.
    put(0xFF, 1);
    put(0xFFFE, 2);
    const auto length = static_cast<quint32>(text.size());
    // 0xFF is the mark for a longer form, so 254 still fits one byte and 255 takes the mark and a
    // word. The text "AB" becomes FF FE FF 02 41 00 42 00.
    if (length < 0xFF) {
        put(length, 1);
    } else if (length < 0xFFFE) {
        // Lengths stop below 0xFFFE here, because that word is the UTF-16 mark.
        put(0xFF, 1);
        put(length, 2);
    } else {
        put(0xFF, 1);
        put(0xFFFF, 2);
        put(length, 4);
    }
    for (const QChar c : text)
        put(c.unicode(), 2);
}

const char* CArchive::Take(qsizetype nBytes)
{
    if (m_bStoring)
        Refuse("read from a storing archive");
    // Compared with the bytes left rather than added to the position, so a huge size cannot
    // overflow.
    if (nBytes < 0 || nBytes > BytesLeft())
        Refuse("data ends early");
    const char* p = m_data.constData() + m_nPos;
    m_nPos += nBytes;
    return p;
}

quint64 CArchive::ReadUnsigned(int nBytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(Take(nBytes));
    quint64 value = 0;
    for (int i = 0; i < nBytes; ++i)
        value |= static_cast<quint64>(p[i]) << (8 * i);
    // Bytes were widened to 64 bits before shifting, which the eight-byte form needs.
    return value;
}

qint32 CArchive::ReadInt()
{
    return static_cast<qint32>(static_cast<quint32>(ReadUnsigned(4)));
}

qint32 CArchive::ReadCount(qsizetype nMinItemBytes)
{
    const qint32 count = ReadInt();
    // Dividing avoids the overflow a product could have, and the minimum of 1 avoids dividing by
    // zero. With 10 bytes left and 4-byte items, 2 passes and 3 is refused.
    if (count < 0 || static_cast<qsizetype>(count) > BytesLeft() / std::max<qsizetype>(nMinItemBytes, 1))
        Refuse("count beyond the data");
    return count;
}

QString CArchive::ReadString()
{
    // Length forms: a byte below 0xFF; else a word below 0xFFFF; else a
    // double word below 0xFFFFFFFF; else a quad word. The word 0xFFFE in
    // place of the first word marks UTF-16 and starts the forms over.
    bool bWide = false;
    quint64 length = ReadUnsigned(1);
    if (length == 0xFF) {
        length = ReadUnsigned(2);
        if (length == 0xFFFE) {
            bWide = true;
            length = ReadUnsigned(1);
            if (length == 0xFF)
                length = ReadUnsigned(2);
        }
        if (length == 0xFFFF) {
            length = ReadUnsigned(4);
            if (length == 0xFFFFFFFFu)
                length = ReadUnsigned(8);
        }
    }
    const quint64 nUnit = bWide ? 2 : 1;
    // Tested before the multiplication and before the text is allocated, so a false length costs
    // no memory.
    if (length > static_cast<quint64>(BytesLeft()) / nUnit)
        Refuse("string beyond the data");
    const auto nBytes = static_cast<qsizetype>(length * nUnit);
    const char* p = Take(nBytes);
    if (!bWide)
        return Platform::FromAnsiCodePage(QByteArray(p, nBytes));
    // The characters start uninitialized; the loop fills every one.
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(p + 2 * i));
    return text;
}
