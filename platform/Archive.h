#pragma once
// The binary archive form that the grids' private clipboard blocks use:
// 32-bit little-endian numbers and length-prefixed strings, so blocks pass
// between instances of the program unchanged. Writing always gives the
// UTF-16 string form; reading takes the UTF-16 and the 8-bit forms (8-bit
// text in the ANSI code page) with every length form.
//
// Any program can put data on the clipboard, so reading treats the bytes as
// foreign input: every length is checked against the bytes left.

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Thrown when a read finds too few bytes or data nothing can hold, and by
// every read from a storing archive.
class CArchiveException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class CArchive
{
public:
    // A storing archive on an empty buffer.
    CArchive();
    // A loading archive on the bytes.
    explicit CArchive(QByteArray data);

    bool IsStoring() const { return m_bStoring; }
    const QByteArray& GetData() const { return m_data; }
    qsizetype BytesLeft() const { return m_data.size() - m_nPos; }

    void WriteInt(qint32 value);
    void WriteString(const QString& text);
    qint32 ReadInt();
    QString ReadString();
    // A count of items that take at least nMinItemBytes each; refused when
    // negative or when the bytes left cannot hold that many items.
    qint32 ReadCount(qsizetype nMinItemBytes);

    // Row arrays nest (a command holds data rows, a data row its details and
    // addresses, a detail its members and entries, a member its entries),
    // and loaded data says the kind of each level itself: without a bound a
    // crafted block would recurse until the stack runs out.
    static constexpr int MAX_ARRAY_NESTING = 5;
    // Counts one array level while it loads; throws CArchiveException when
    // the data nests deeper than any rows can.
    class CNestingLevel
    {
    public:
        explicit CNestingLevel(CArchive& archive);
        ~CNestingLevel() { --m_archive.m_nNesting; }
        CNestingLevel(const CNestingLevel&) = delete;
        CNestingLevel& operator=(const CNestingLevel&) = delete;

    private:
        CArchive& m_archive;
    };

private:
    quint64 ReadUnsigned(int nBytes);
    const char* Take(qsizetype nBytes);

    QByteArray m_data;
    qsizetype m_nPos = 0;
    int m_nNesting = 0;
    bool m_bStoring;
};
