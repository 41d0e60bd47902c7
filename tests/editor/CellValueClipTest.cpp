// The values of copied cells on the clipboard: read back only beside the
// very text they were written with, and never from damaged or hostile data.
#include "editor/CellValueClip.h"

#include "model/ProfileConst.h"
#include "platform/GridClipText.h"

#include "../PeakMemory.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QIODevice>

#include <gtest/gtest.h>

#include <functional>

using namespace ProfileInnerConst;

TEST(CellValueClip, ValuesComeBackOnlyWithTheirText)
{
    const CellValueClip::ValueRows rows = {
        {QList<_ST_MSF_PROFILE_DATAINFO>{{DATAKIND_ENUMREF, "Mode"}, {DATAKIND_ITEM, "a,\r\nb"}}, std::nullopt},
        {QList<_ST_MSF_PROFILE_DATAINFO>{}, QList<_ST_MSF_PROFILE_DATAINFO>{{DATAKIND_ITEM, ""}}},
    };
    const QString text = CellsToClipboardText({{"ENUM Mode,\r\na,\r\nb", "L"}, {"", ""}});
    const QByteArray data = CellValueClip::Write(text, rows);
    ASSERT_EQ(CellValueClip::Read(data, text), rows);

    // Another text beside them (a clipboard manager's rewrite), a cut or a
    // grown copy of the data, and another program's bytes give nothing.
    EXPECT_FALSE(CellValueClip::Read(data, text + u'x'));
    EXPECT_FALSE(CellValueClip::Read(data.left(data.size() - 1), text));
    EXPECT_FALSE(CellValueClip::Read(data + '\0', text));
    EXPECT_FALSE(CellValueClip::Read(QByteArray("ENUM Mode"), text));
    EXPECT_FALSE(CellValueClip::Read(QByteArray(64, '\xff'), text));

    // A block puts each cell in its place; a single cell fills every place.
    EXPECT_EQ(CellValueClip::ValuesAt(rows, 1, 1), rows[1][1]);
    EXPECT_EQ(CellValueClip::ValuesAt(rows, 0, 1), std::nullopt);
    EXPECT_EQ(CellValueClip::ValuesAt(rows, 2, 0), std::nullopt);
    const CellValueClip::ValueRows one = {{rows[0][0]}};
    EXPECT_EQ(CellValueClip::ValuesAt(one, 3, 2), rows[0][0]);
}

// Any program on the desktop may offer the format: data whose rows, cells
// or values are not those of the block its text stands for, data that
// claims more than its bytes could hold, data cut short, data with bytes
// after its end and data of another tag are refused, and refused at once,
// before anything of the claimed size is built.
TEST(CellValueClip, HostileDataIsRefused)
{
    const QString text = QStringLiteral("x");
    // The format's tag: "TCV1".
    const quint32 TAG = 0x54435631;
    constexpr qint32 HUGE_COUNT = 1 << 24;
    // The fields of a payload, in the format's order.
    const auto payload = [&](const std::function<void(QDataStream&)>& fields, quint32 tag,
                             const QString& written = QStringLiteral("x")) {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << tag << written;
        fields(out);
        return data;
    };
    const auto fields = [&](const std::function<void(QDataStream&)>& write) { return payload(write, TAG); };
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"rows", fields([](QDataStream& out) { out << HUGE_COUNT; })},
        {"cells", fields([](QDataStream& out) { out << qint32(1) << HUGE_COUNT << true; })},
        {"values", fields([](QDataStream& out) { out << qint32(1) << qint32(1) << true << HUGE_COUNT; })},
        {"the largest count",
         fields([](QDataStream& out) { out << qint32(1) << qint32(1) << true << qint32(0x7fffffff); })},
        {"a negative count", fields([](QDataStream& out) { out << qint32(-1); })},
        {"a value text longer than the data",
         fields([](QDataStream& out) {
             out << qint32(1) << qint32(1) << true << qint32(1) << quint32(1) << quint32(0x7ffffffe);
         })},
        {"a value text of an odd length",
         fields([](QDataStream& out) {
             out << qint32(1) << qint32(1) << true << qint32(1) << quint32(1) << quint32(3) << 'a' << 'b' << 'c';
         })},
        {"cut short", fields([](QDataStream& out) { out << qint32(1) << qint32(1); })},
        {"bytes after the end", fields([](QDataStream& out) { out << qint32(1) << qint32(1) << false << qint32(0); })},
        {"another tag", payload([](QDataStream& out) { out << qint32(1) << qint32(1) << false; }, TAG + 1)},
        // Honest counts that are not the text's block.
        {"no rows", fields([](QDataStream& out) { out << qint32(0); })},
        {"a row more than the text",
         fields([](QDataStream& out) { out << qint32(2) << qint32(1) << false << qint32(1) << false; })},
        {"a cell more than the text", fields([](QDataStream& out) { out << qint32(1) << qint32(2) << false << false; })},
        {"100,000 empty values",
         fields([](QDataStream& out) {
             out << qint32(1) << qint32(1) << true << qint32(100000);
             for (int i = 0; i < 100000; ++i)
                 out << quint32(DATAKIND_ITEM) << QString();
         })},
        {"a value the cell does not show",
         fields([](QDataStream& out) {
             out << qint32(1) << qint32(1) << true << qint32(1) << quint32(DATAKIND_ITEM) << QStringLiteral("y");
         })},
        {"a reference where the cell shows a plain value",
         fields([](QDataStream& out) {
             out << qint32(1) << qint32(1) << true << qint32(1) << quint32(DATAKIND_ENUMREF) << QStringLiteral("x");
         })},
        {"a second value the cell does not show",
         fields([](QDataStream& out) {
             out << qint32(1) << qint32(1) << true << qint32(2) << quint32(DATAKIND_ITEM) << QStringLiteral("x")
                 << quint32(DATAKIND_ITEM) << QString();
         })},
        {"written with a longer text",
         payload([](QDataStream& out) { out << qint32(1) << qint32(1) << false; }, TAG, QStringLiteral("xx"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(CellValueClip::Read(c.data, text));
    }
    // The same fields with the text's counts and values are read.
    const QByteArray honest = fields([](QDataStream& out) {
        out << qint32(1) << qint32(1) << true << qint32(1) << quint32(DATAKIND_ITEM) << QStringLiteral("x");
    });
    const std::optional<CellValueClip::ValueRows> rows = CellValueClip::Read(honest, text);
    ASSERT_TRUE(rows);
    const QList<_ST_MSF_PROFILE_DATAINFO> values{{DATAKIND_ITEM, "x"}};
    EXPECT_EQ(*rows, (CellValueClip::ValueRows{{values}}));
}

using peak_memory::PeakResident;
using peak_memory::ResetPeak;

// Reading costs what the text beside the data costs, however large the
// data: one row of millions of empty cells beside the one cell "x" is
// refused within a fraction of a second and without memory of its size.
// Measured as the process's peak memory, which the allocations of a
// reader that believed the counts raise by hundreds of megabytes.
TEST(CellValueClip, DataBesideATextCostsNoMoreThanTheText)
{
    constexpr qint64 MAX_BYTES = 64 * 1024 * 1024;
    constexpr qint64 MAX_MILLISECONDS = 200;
    const QString text = QStringLiteral("x");
    for (const qint32 nCells : {2'000'000, 20'000'000}) {
        SCOPED_TRACE(nCells);
        // One row of nCells cells, each of them the one-byte flag of a cell
        // without values.
        QByteArray data;
        {
            QDataStream out(&data, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_0);
            out << quint32(0x54435631) << text << qint32(1) << nCells;
        }
        data.append(QByteArray(nCells, '\0'));
        if (!ResetPeak())
            GTEST_SKIP() << "the peak memory cannot be measured here";
        const qint64 nBefore = PeakResident();
        ASSERT_GT(nBefore, 0);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(CellValueClip::Read(data, text));
        EXPECT_LT(timer.elapsed(), MAX_MILLISECONDS);
        EXPECT_LT(PeakResident() - nBefore, MAX_BYTES);
    }
}

// Within the text's block, a cell's values are as many as the cell can show
// and their texts no longer than it: data that claims millions of values for
// the one cell "x", or a value text or a written text of tens of millions of
// characters beside it, is refused before anything of that size is made.
TEST(CellValueClip, ValuesAndTextsCostNoMoreThanTheText)
{
    constexpr qint64 MAX_BYTES = 64 * 1024 * 1024;
    constexpr qint32 MANY_VALUES = 4'000'000;
    constexpr quint32 LONG_TEXT_BYTES = 80'000'000;
    const QString text = QStringLiteral("x");
    const auto header = [&](QDataStream& out) {
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(0x54435631);
    };
    QByteArray manyValues;
    {
        QDataStream out(&manyValues, QIODevice::WriteOnly);
        header(out);
        out << text << qint32(1) << qint32(1) << true << MANY_VALUES;
    }
    {
        // Each an empty value: its kind and the null text's length.
        QByteArray value;
        QDataStream out(&value, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(DATAKIND_ITEM) << quint32(0xFFFFFFFF);
        manyValues += value.repeated(MANY_VALUES);
    }
    QByteArray longValue;
    {
        QDataStream out(&longValue, QIODevice::WriteOnly);
        header(out);
        out << text << qint32(1) << qint32(1) << true << qint32(1) << quint32(DATAKIND_ITEM) << LONG_TEXT_BYTES;
    }
    longValue += QByteArray(LONG_TEXT_BYTES, 'x');
    QByteArray longWritten;
    {
        QDataStream out(&longWritten, QIODevice::WriteOnly);
        header(out);
        out << LONG_TEXT_BYTES;
    }
    longWritten += QByteArray(LONG_TEXT_BYTES, 'x');

    const struct {
        const char* name;
        const QByteArray& data;
    } cases[] = {{"millions of values", manyValues}, {"a long value text", longValue}, {"a long written text", longWritten}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!ResetPeak())
            GTEST_SKIP() << "the peak memory cannot be measured here";
        const qint64 nBefore = PeakResident();
        ASSERT_GT(nBefore, 0);
        EXPECT_FALSE(CellValueClip::Read(c.data, text));
        EXPECT_LT(PeakResident() - nBefore, MAX_BYTES);
    }
}
