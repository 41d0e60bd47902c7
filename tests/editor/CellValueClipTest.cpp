// The values of copied cells on the clipboard: read back only beside the
// very text they were written with, and never from damaged data.
#include "editor/CellValueClip.h"

#include "model/ProfileConst.h"

#include <gtest/gtest.h>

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
