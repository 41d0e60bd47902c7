#include "editor/CellValueClip.h"

#include <QDataStream>
#include <QIODevice>

namespace CellValueClip {

namespace {

// The first field of the data, so that nothing else is taken for it.
constexpr quint32 FORMAT_TAG = 0x54435631;  // "TCV1"
// More cells or values than a grid holds: damaged data.
constexpr qint32 MAX_COUNT = 1 << 24;

bool ReadCount(QDataStream& in, qint32& count)
{
    in >> count;
    return in.status() == QDataStream::Ok && count >= 0 && count <= MAX_COUNT;
}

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
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 tag = 0;
    QString written;
    in >> tag >> written;
    qint32 nRows = 0;
    if (in.status() != QDataStream::Ok || tag != FORMAT_TAG || written != text || !ReadCount(in, nRows))
        return std::nullopt;
    ValueRows rows;
    for (qint32 r = 0; r < nRows; ++r) {
        qint32 nCells = 0;
        if (!ReadCount(in, nCells))
            return std::nullopt;
        QList<CellValues>& row = rows.emplace_back();
        for (qint32 c = 0; c < nCells; ++c) {
            bool bValues = false;
            in >> bValues;
            CellValues& cell = row.emplace_back();
            if (!bValues)
                continue;
            qint32 nValues = 0;
            if (!ReadCount(in, nValues))
                return std::nullopt;
            cell.emplace();
            for (qint32 v = 0; v < nValues; ++v) {
                _ST_MSF_PROFILE_DATAINFO value;
                in >> value.dwDataKind >> value.strText;
                cell->append(value);
            }
        }
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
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
