// The values of copied cells on the clipboard: read back only beside the
// very text they were written with, and never from damaged or hostile data.
#include "editor/CellValueClip.h"

#include "model/ProfileConst.h"

#include <QDataStream>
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
    const QString text = QStringLiteral("ENUM Mode,\r\na,\r\nb\tL\r\n\t\r\n");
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

// Any program on the desktop may offer the format: data that claims more
// rows, cells or values than its bytes could hold, data cut short, data
// with bytes after its end and data of another tag are refused, and
// refused at once, before anything of the claimed size is built.
TEST(CellValueClip, HostileDataIsRefused)
{
    const QString text = QStringLiteral("x");
    // The format's tag: "TCV1".
    const quint32 TAG = 0x54435631;
    constexpr qint32 HUGE_COUNT = 1 << 24;
    // The fields of a payload, in the format's order.
    const auto payload = [&](const std::function<void(QDataStream&)>& fields, quint32 tag) {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << tag << text;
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
        {"cut short", fields([](QDataStream& out) { out << qint32(1) << qint32(2) << false; })},
        {"bytes after the end", fields([](QDataStream& out) { out << qint32(0) << qint32(0); })},
        {"another tag", payload([](QDataStream& out) { out << qint32(0); }, TAG + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(CellValueClip::Read(c.data, text));
    }
    // The same fields with honest counts are read.
    const QByteArray honest = fields([](QDataStream& out) {
        out << qint32(1) << qint32(2) << false << true << qint32(1) << quint32(DATAKIND_ENUMREF) << QStringLiteral("M");
    });
    const std::optional<CellValueClip::ValueRows> rows = CellValueClip::Read(honest, text);
    ASSERT_TRUE(rows);
    const QList<_ST_MSF_PROFILE_DATAINFO> values{{DATAKIND_ENUMREF, "M"}};
    EXPECT_EQ(*rows, (CellValueClip::ValueRows{{std::nullopt, values}}));
}
