#pragma once
// The binary form of command rows on the clipboard: 32-bit little-endian
// numbers and texts in the length-prefixed UTF-16 form of the old archive
// format, so rows copied by one editor instance paste into another.

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Thrown when archived data ends early or holds something no row can be.
class CCmdArchiveException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class CCmdArchive
{
public:
    // An archive that stores into an empty buffer.
    CCmdArchive();
    // An archive that loads from the given bytes.
    explicit CCmdArchive(const QByteArray& data);

    bool IsStoring() const { return m_bStoring; }
    const QByteArray& GetData() const { return m_data; }

    void WriteInt(qint32 value);
    void WriteString(const QString& text);
    qint32 ReadInt();
    QString ReadString();

    // Row arrays nest: a command holds data rows, a data row its details
    // and addresses, a detail its members and entries, a member its
    // entries. Loaded data says the kind of each level itself, so without
    // a bound a crafted block would recurse until the stack runs out.
    static constexpr int MAX_ARRAY_NESTING = 5;
    // Counts one array level while it loads; throws CCmdArchiveException
    // when the data nests deeper than any rows can.
    class CNestingLevel
    {
    public:
        explicit CNestingLevel(CCmdArchive& archive);
        ~CNestingLevel() { --m_archive.m_nNesting; }
        CNestingLevel(const CNestingLevel&) = delete;
        CNestingLevel& operator=(const CNestingLevel&) = delete;

    private:
        CCmdArchive& m_archive;
    };

private:
    QByteArray Take(qsizetype count);
    quint32 ReadUnsigned(int bytes);

    QByteArray m_data;
    qsizetype m_nPos = 0;
    int m_nNesting = 0;
    bool m_bStoring;
};
