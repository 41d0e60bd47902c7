// clipboard-bench: what refusing another program's clipboard data costs the
// window. Each case builds hostile data of the size given, reads it as the
// paste does, and prints one line: the case, the data's size, the result,
// the seconds of the reading and the peak memory it added (MB), beside the
// goals (within 0.2 s and 64 MB).
//
//   clipboard-bench          every case
//
// The cases: the parameter grids' private block of 100 MB (one row of 52
// million enumeration entries; the same bytes as rows of full enumerations
// or of full structures, bounded by the block's whole), the work view's
// cell values beside a one-cell text (millions of values, a long value
// text), and the structure types carried beside a copy (a long type).

#include "editor/CellValueClip.h"
#include "model/ProfileConst.h"
#include "paraminfo/ParamClipboard.h"
#include "platform/Archive.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>

#include <cstdio>
#include <functional>

namespace {

constexpr double GOAL_SECONDS = 0.2;
constexpr double GOAL_MB = 64.0;

qint64 PeakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

bool ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QByteArray Ints(std::initializer_list<qint32> values)
{
    CArchive ar;
    for (qint32 value : values)
        ar.WriteInt(value);
    return ar.GetData();
}

// Rows of the parameter grid's block, each an enumeration of nEntries empty
// entries in their smallest form (two 8-bit empty strings).
QByteArray EnumRows(qint32 nRows, qint32 nEntries)
{
    const QByteArray row = Ints({DETAIL_ENUM, nEntries}) + QByteArray(2 * qsizetype(nEntries), '\0')
                         + Ints({CLIP_ROW_END});
    return Ints({CLIP_SOURCE_PARAM, nRows}) + row.repeated(nRows);
}

// Rows of structures of nMembers members in their smallest form: seven
// empty texts, a flag, two texts, a flag, two texts, the range form's two
// texts and an empty enumeration form.
QByteArray StructRows(qint32 nRows, qint32 nMembers)
{
    const QByteArray member = QByteArray(7, '\0') + Ints({0}) + QByteArray(2, '\0') + Ints({0}) + QByteArray(4, '\0')
                            + Ints({0});
    const QByteArray row = Ints({DETAIL_STRUCT, nMembers}) + member.repeated(nMembers) + Ints({CLIP_ROW_END});
    return Ints({CLIP_SOURCE_PARAM, nRows}) + row.repeated(nRows);
}

QByteArray ValuesData(const QString& text, const std::function<void(QDataStream&)>& fields, const QByteArray& tail)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(0x54435631) << text;
    fields(out);
    return data + tail;
}

bool Run(const char* name, const QByteArray& data, const std::function<bool(const QByteArray&)>& refused)
{
    if (!ResetPeak()) {
        std::printf("%-58s the peak memory cannot be measured here\n", name);
        return false;
    }
    const qint64 nBefore = PeakResident();
    QElapsedTimer timer;
    timer.start();
    const bool bRefused = refused(data);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double mb = double(PeakResident() - nBefore) / (1024.0 * 1024.0);
    const bool bMet = bRefused && seconds <= GOAL_SECONDS && mb <= GOAL_MB;
    std::printf("%-58s %7.1f MB  %-8s %7.3f s  %7.1f MB  %s\n", name, double(data.size()) / (1024.0 * 1024.0),
                bRefused ? "refused" : "TAKEN", seconds, mb, bMet ? "ok" : "MISSED");
    return bMet;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%-58s %10s  %-8s %9s  %10s  (goals: %.1f s, %.0f MB)\n", "case", "data", "result", "read",
                "peak added", GOAL_SECONDS, GOAL_MB);
    const auto paramRefused = [](const QByteArray& block) {
        QList<_ST_PARAM_INFO> rows;
        return ReadClipboardRows(block, rows, nullptr) == 0;
    };
    const QString x = QStringLiteral("x");
    const auto valuesRefused = [&x](const QByteArray& data) { return !CellValueClip::Read(data, x); };
    bool bAll = true;
    bAll &= Run("parameter block: one row of 52,000,000 entries", EnumRows(1, 52'000'000), paramRefused);
    bAll &= Run("parameter block: 800 rows of 65,536 entries", EnumRows(800, 1 << 16), paramRefused);
    bAll &= Run("parameter block: 520 rows of 7,680 empty members", StructRows(520, 480 * 16), paramRefused);
    bAll &= Run("cell values: 12,000,000 values beside one cell",
                ValuesData(x, [](QDataStream& out) { out << qint32(1) << qint32(1) << true << qint32(12'000'000); },
                           Ints({ProfileInnerConst::DATAKIND_ITEM, -1}).repeated(12'000'000)),
                valuesRefused);
    bAll &= Run("cell values: a value text of 100 MB beside one cell",
                ValuesData(x,
                           [](QDataStream& out) {
                               out << qint32(1) << qint32(1) << true << qint32(1)
                                   << quint32(ProfileInnerConst::DATAKIND_ITEM) << quint32(100'000'000);
                           },
                           QByteArray(100'000'000, 'x')),
                valuesRefused);
    const QString typesText = QStringLiteral("0\tSTRUCT\r\n");
    bAll &= Run("carried types: a type of 50,000,000 characters",
                WriteCarriedTypes(typesText, {QString(50'000'000, u'W')}),
                [&typesText](const QByteArray& data) { return ReadCarriedTypes(data, typesText, 1).isEmpty(); });
    return bAll ? 0 : 1;
}
