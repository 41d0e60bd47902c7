#include "editor/CellValueClip.h"

#include "core/CellClipboardText.h"
#include "editor/CellColumn.h"

#include <QDataStream>
#include <QIODevice>

namespace CellValueClip {

namespace {

// The first field of the data, so that nothing else is taken for it.
constexpr quint32 FORMAT_TAG = 0x54435631;  // "TCV1"
// The fewest bytes a value takes in the data: its kind and its text's length.
constexpr qint64 VALUE_BYTES = 8;
// A text's length field that stands for the null string.
constexpr quint32 NULL_TEXT = 0xFFFFFFFF;

// Reads the data as written, trusting no count: any other program may
// offer the format, so every field is checked as it is read against the
// most the caller takes and the bytes left, and a larger count ends the
// reading at once, before anything of its size is made.
class CReader
{
public:
    explicit CReader(const QByteArray& data) : m_in(data) { m_in.setVersion(QDataStream::Qt_6_0); }

    bool Ok() const { return m_in.status() == QDataStream::Ok; }
    bool AtEnd() const { return m_in.atEnd(); }

    bool Tag(quint32& value)
    {
        m_in >> value;
        return Ok();
    }
    // A count of exactly nCount things.
    bool CountOf(qsizetype nCount)
    {
        qint32 count = 0;
        m_in >> count;
        return Ok() && count == nCount;
    }
    // A count of at most nMost things, each nEachBytes long at the least.
    bool Count(qint32& count, qsizetype nMost, qint64 nEachBytes)
    {
        m_in >> count;
        return Ok() && count >= 0 && count <= nMost && qint64(count) * nEachBytes <= BytesLeft();
    }
    bool Flag(bool& value)
    {
        m_in >> value;
        return Ok();
    }
    bool Kind(quint32& value)
    {
        m_in >> value;
        return Ok();
    }
    // A text as QDataStream writes it: its length in bytes, then UTF-16;
    // of at most nMostChars characters.
    bool Text(QString& text, qsizetype nMostChars)
    {
        quint32 nBytes = 0;
        m_in >> nBytes;
        if (!Ok())
            return false;
        if (nBytes == NULL_TEXT) {
            text = QString();
            return true;
        }
        if (nBytes % 2 != 0 || qint64(nBytes) > BytesLeft() || qint64(nBytes / 2) > nMostChars)
            return false;
        QByteArray raw(qsizetype(nBytes), Qt::Uninitialized);
        if (m_in.readRawData(raw.data(), int(nBytes)) != int(nBytes))
            return false;
        text.resize(qsizetype(nBytes / 2));
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(char16_t((uchar(raw[2 * i]) << 8) | uchar(raw[2 * i + 1])));
        return true;
    }

private:
    qint64 BytesLeft() const { return m_in.device()->bytesAvailable(); }

    QDataStream m_in;
};

}  // namespace

QByteArray Write(const QString& text, const ValueRows& rows)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << FORMAT_TAG << text << qint32(rows.size());
    for (const QList<CellValues>& row : rows) {
        out << qint32(row.size());
        for (const CellValues& cell : row) {
            out << bool(cell.has_value());
            if (!cell)
                continue;
            out << qint32(cell->size());
            for (const _ST_MSF_PROFILE_DATAINFO& value : *cell)
                out << value.dwDataKind << value.strText;
        }
    }
    return data;
}

std::optional<ValueRows> Read(const QByteArray& data, const QString& text)
{
    // The data is the block its text stands for, or nothing: its rows and
    // cells are the text's, and a cell's values are those the cell shows
    // as its text. Every count is checked against the text before anything
    // is read for it, so that reading costs what the text does.
    CReader in(data);
    quint32 tag = 0;
    QString written;
    if (!in.Tag(tag) || tag != FORMAT_TAG || !in.Text(written, text.size()) || written != text)
        return std::nullopt;
    const CellRows cells = ClipboardTextToCells(text);
    if (!in.CountOf(cells.size()))
        return std::nullopt;
    ValueRows rows;
    for (const QStringList& cellRow : cells) {
        if (!in.CountOf(cellRow.size()))
            return std::nullopt;
        QList<CellValues>& row = rows.emplace_back();
        for (const QString& cellText : cellRow) {
            bool bValues = false;
            if (!in.Flag(bValues))
                return std::nullopt;
            CellValues& cell = row.emplace_back();
            if (!bValues)
                continue;
            // Each value after the first is shown after a separator, and
            // the values' texts are shown whole: neither outgrows the cell.
            qint32 nValues = 0;
            if (!in.Count(nValues, cellText.size() + 1, VALUE_BYTES))
                return std::nullopt;
            cell.emplace();
            qsizetype nCharsLeft = cellText.size();
            for (qint32 v = 0; v < nValues; ++v) {
                _ST_MSF_PROFILE_DATAINFO value;
                if (!in.Kind(value.dwDataKind) || !in.Text(value.strText, nCharsLeft))
                    return std::nullopt;
                nCharsLeft -= value.strText.size();
                cell->append(value);
            }
            if (CCellColumn::ShownText(*cell) != cellText)
                return std::nullopt;
        }
    }
    if (!in.Ok() || !in.AtEnd())
        return std::nullopt;
    return rows;
}

CellValues ValuesAt(const ValueRows& rows, int row, int col)
{
    if (rows.size() == 1 && rows.first().size() == 1)
        return rows.first().first();
    if (row < 0 || col < 0 || row >= rows.size() || col >= rows.at(row).size())
        return std::nullopt;
    return rows.at(row).at(col);
}

}  // namespace CellValueClip
