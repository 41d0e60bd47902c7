/*
 * Turns numbers and texts into a flat run of little-endian bytes and back. The constructor fixes
 * the direction: a storing archive appends to m_data, a loading one moves m_nPos through it.
 * Values carry no type, so they must be read in the order they were written. Each read goes
 * through Take, which throws when too few bytes are left.
 */
#include "cmdinfo/CmdArchive.h"

#include <QtEndian>

CCmdArchive::CCmdArchive() : m_bStoring(true) {}

CCmdArchive::CCmdArchive(const QByteArray& data) : m_data(data), m_bStoring(false) {}

CCmdArchive::CNestingLevel::CNestingLevel(CCmdArchive& archive) : m_archive(archive)
{
    // Tested before counting: when the constructor throws, the destructor does not run, so the
    // count stays right. Five levels pass, a sixth throws.
    if (m_archive.m_nNesting == MAX_ARRAY_NESTING)
        throw CCmdArchiveException("rows nested deeper than any command");
    ++m_archive.m_nNesting;
}

void CCmdArchive::WriteInt(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    m_data.append(bytes, 4);
}

void CCmdArchive::WriteString(const QString& text)
{
    auto put = [this](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            m_data.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    // The marker 0xFF 0xFFFE announces UTF-16; the length follows in the
    // smallest of one, two or four bytes that can hold it.
    put(0xFF, 1);
    put(0xFFFE, 2);
    // A length of 300 gives FF FE FF FF 2C 01: the marker, FF for a two-byte length, then 0x012C.
    const quint32 length = static_cast<quint32>(text.size());
    if (length < 0xFF) {
        put(length, 1);
    } else if (length < 0xFFFE) {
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

QByteArray CCmdArchive::Take(qsizetype count)
{
    if (count < 0 || count > m_data.size() - m_nPos)
        throw CCmdArchiveException("archived rows end early");
    const QByteArray bytes = m_data.mid(m_nPos, count);
    m_nPos += count;
    return bytes;
}

quint32 CCmdArchive::ReadUnsigned(int bytes)
{
    const QByteArray raw = Take(bytes);
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<quint32>(static_cast<quint8>(raw[i])) << (8 * i);
    return value;
}

qint32 CCmdArchive::ReadInt()
{
    return static_cast<qint32>(ReadUnsigned(4));
}

QString CCmdArchive::ReadString()
{
    bool bUnicode = false;
    quint32 length = ReadUnsigned(1);
    if (length == 0xFF) {
        length = ReadUnsigned(2);
        if (length == 0xFFFE) {
            bUnicode = true;
            length = ReadUnsigned(1);
            if (length == 0xFF)
                length = ReadUnsigned(2);
        }
        if (length == 0xFFFF)
            length = ReadUnsigned(4);
    }
    // Without the marker each character is one byte.
    if (!bUnicode)
        return QString::fromLatin1(Take(length));
    // Take checks the claimed length against the data before the text is allocated.
    const QByteArray raw = Take(static_cast<qsizetype>(length) * 2);
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    for (quint32 i = 0; i < length; ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(raw.constData() + 2 * i));
    return text;
}
