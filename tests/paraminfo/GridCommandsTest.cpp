/*
 * Drives the commands that add rows, delete rows and change cells through execute, undo and redo,
 * with grids and dialogs kept in plain vectors. A command is created by name from the registry and
 * given pointers to a grid, a counter and usually a dialog; the grid logs its row operations, and
 * the dialog's rows are turned into text so that owned objects are compared by content. The three
 * command tests repeat each case with a growing stop value, so the command is also destroyed in
 * each state. The last test checks row wording from a string table.
 */
#include "paraminfo/GridCommands.h"

#include "editor/CommandGrid.h"
#include "editor/CommandRegistry.h"
#include "platform/StringTable.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stands for the enumeration dialog, which only tells the kind of rows.
class CNoMarks : public IParamCellMarks
{
public:
    void MarkCell(int, int) override {}
    void ClearMark(int, int) override {}
};

// A grid of texts that records its row operations.
class FakeGrid : public ICommandGrid
{
public:
    FakeGrid(int rows, int cols) : m_cells(rows, std::vector<QString>(cols)) {}
    int Rows() const override { return static_cast<int>(m_cells.size()); }
    // The width is read from row 0, the heading row, so a grid must have been built with at least
    // one row before AddItem can give a new row any cells.
    int Cols() const override { return m_cells.empty() ? 0 : static_cast<int>(m_cells[0].size()); }
    QString TextMatrix(int row, int col) const override { return m_cells.at(row).at(col); }
    void SetTextMatrix(int row, int col, const QString& text) override { m_cells.at(row).at(col) = text; }
    void AddItem(const QString& text, int index) override
    {
        ops.push_back("add " + std::to_string(index));
        m_cells.insert(m_cells.begin() + index, std::vector<QString>(Cols()));
        m_cells[index][0] = text;
    }
    void RemoveItem(int index) override
    {
        ops.push_back("remove " + std::to_string(index));
        // The rows below move up by one at once. That is why removing rows 4 to 6 from the top is
        // logged as "remove 4" three times, while rows 3 to 5 taken from the bottom are logged as
        // 5, 4, 3.
        m_cells.erase(m_cells.begin() + index);
    }
    // Column col of rows 1 onwards.
    QStringList Column(int col) const
    {
        QStringList texts;
        for (int r = 1; r < Rows(); ++r)
            texts << m_cells[r][col];
        return texts;
    }

    std::vector<std::vector<QString>> m_cells;
    std::vector<std::string> ops;
};

// Builds a row whose detail kind is chosen by number: 1 a range, 2 a structure with one member, 3
// an enumeration, any other none. The name is worked into the text of each object, so a row that
// got another row's object shows up when described.
_ST_PARAM_INFO MakeParam(const QString& name, int detail)
{
    _ST_PARAM_INFO row;
    row.strAddress = "A" + name;
    row.strName = name;
    if (detail == 1) {
        row.nRangeFlag = 1;
        row.pRangeDlg = std::make_unique<DialogRangeSet>(nullptr, 0);
        row.pRangeDlg->m_strLower = "lo" + name;
    } else if (detail == 2) {
        row.nStructFlag = 1;
        row.pStructDlg = std::make_unique<DialogStructSet>();
        _ST_STRUCT_INFO member;
        member.strName = "m" + name;
        member.nEnumFlag = 1;
        member.pEnumDlg = std::make_unique<DialogEnumSet>();
        member.pEnumDlg->m_arrEntries.append({"1", "e" + name});
        // The member holds a range object although only its enumeration flag is set, so a command
        // must carry over objects that no flag announces.
        member.pRangeDlg = std::make_unique<DialogRangeSet>();
        member.pRangeDlg->m_strUpper = "up" + name;
        row.pStructDlg->m_arrMembers.append(member);
    } else if (detail == 3) {
        row.nEnumFlag = 1;
        row.pEnumDlg = std::make_unique<DialogEnumSet>();
        row.pEnumDlg->m_arrEntries.append({"0", "z" + name});
    }
    return row;
}

// The row's texts and the contents of its objects, as one text.
std::string Describe(const _ST_PARAM_INFO& row)
{
    std::string text = row.strName.toStdString();
    if (row.pRangeDlg)
        text += " range " + row.pRangeDlg->m_strLower.toStdString();
    if (row.pEnumDlg)
        text += " enum " + row.pEnumDlg->m_arrEntries.value(0).strName.toStdString();
    // The pointers decide here, not the flags, so a lost or leftover object changes the text. The
    // row from MakeParam("p2", 2) reads "p2 member mp2/ep2/upp2".
    if (row.pStructDlg)
        for (const auto& member : row.pStructDlg->m_arrMembers)
            text += " member " + member.strName.toStdString() +
                    (member.pEnumDlg ? "/" + member.pEnumDlg->m_arrEntries.value(0).strName.toStdString() : "") +
                    (member.pRangeDlg ? "/" + member.pRangeDlg->m_strUpper.toStdString() : "");
    return text;
}

// The parameter dialog's rows; owns their objects as the dialog does.
class FakeParamDialog : public IParamGridDialog
{
public:
    // Returns a copy; the dialog keeps its own row. The index counts from 0 without the heading,
    // so grid row 3 is index 2 here.
    _ST_PARAM_INFO GetParamRow(int index) override { return m_rows.at(index); }
    void SetParamRow(int index, _ST_PARAM_INFO row) override { m_rows.at(index) = std::move(row); }
    void InsertParamRow(int index, _ST_PARAM_INFO row) override
    {
        m_rows.insert(m_rows.begin() + index, std::move(row));
    }
    void DeleteParamRow(int index) override
    {
        // Erasing destroys the row together with the objects it owns, so a command that wants to
        // undo must have taken its copy before this call.
        m_rows.erase(m_rows.begin() + index);
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const auto& row : m_rows)
            rows.push_back(Describe(row));
        return rows;
    }
    std::vector<_ST_PARAM_INFO> m_rows;
};

// Same contract as the parameter dialog above, for structure members. A member with both objects
// is listed as "m2/em2/um2", one without them by its bare name.
class FakeMemberDialog : public IMemberGridDialog
{
public:
    _ST_STRUCT_INFO GetMemberRow(int index) override { return m_rows.at(index); }
    void SetMemberRow(int index, _ST_STRUCT_INFO row) override { m_rows.at(index) = std::move(row); }
    void InsertMemberRow(int index, _ST_STRUCT_INFO row) override
    {
        m_rows.insert(m_rows.begin() + index, std::move(row));
    }
    void DeleteMemberRow(int index) override
    {
        m_rows.erase(m_rows.begin() + index);
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const auto& row : m_rows)
            rows.push_back(row.strName.toStdString() +
                           (row.pEnumDlg ? "/" + row.pEnumDlg->m_arrEntries.value(0).strName.toStdString() : "") +
                           (row.pRangeDlg ? "/" + row.pRangeDlg->m_strUpper.toStdString() : ""));
        return rows;
    }
    std::vector<_ST_STRUCT_INFO> m_rows;
};

// Five parameter rows p0..p4 (p1 range, p2 structure, p3 enumeration) in a
// 10-column grid, written as the dialog writes them.
struct ParamFixture {
    FakeGrid grid{6, 10};
    FakeParamDialog dialog;
    // The commands get this by pointer; the tests expect 1 after Execute and 0 again after Undo.
    qint32 count = 0;
    ParamFixture()
    {
        for (int i = 0; i < 5; ++i) {
            // i % 4 gives the kinds 0, 1, 2, 3, 0: p0 and p4 have no details.
            dialog.m_rows.push_back(MakeParam("p" + QString::number(i), i % 4));
            WriteParamRow(&grid, i + 1, dialog.m_rows.back());
        }
    }
};

// With details, both objects are made but only the enumeration flag is set, so the member's marker
// is the enumeration one while its range must still survive a delete and undo.
_ST_STRUCT_INFO MakeMember(const QString& name, bool bDetails)
{
    _ST_STRUCT_INFO row;
    row.strName = name;
    row.strComment = "c" + name;
    row.strDefault = "d" + name;
    if (bDetails) {
        row.nEnumFlag = 1;
        row.pEnumDlg = std::make_unique<DialogEnumSet>();
        row.pEnumDlg->m_arrEntries.append({"1", "e" + name});
        row.pRangeDlg = std::make_unique<DialogRangeSet>();
        row.pRangeDlg->m_strUpper = "u" + name;
    }
    return row;
}

struct MemberFixture {
    FakeGrid grid{4, 9};
    FakeMemberDialog dialog;
    qint32 count = 0;
    MemberFixture()
    {
        for (int i = 0; i < 3; ++i) {
            dialog.m_rows.push_back(MakeMember("m" + QString::number(i), i != 1));
            WriteMemberRow(&grid, i + 1, dialog.m_rows.back());
        }
    }
};

// The cast gives null when the registry's object is not a T, so callers check the pointer before
// they use it.
template <class T>
std::unique_ptr<T> Create(const char* name)
{
    return std::unique_ptr<T>(dynamic_cast<T*>(CreateCommand(GetCommandRegistry(), name)));
}

using Strings = std::vector<std::string>;

std::string Marker(unsigned id) { return ParamInfoText(id).toStdString(); }

}  // namespace

TEST(GridCommands, RowsAreWrittenWithTheirMarkers)
{
    FakeGrid grid(2, 10);
    WriteParamRow(&grid, 1, MakeParam("x", 0));
    EXPECT_EQ(grid.TextMatrix(1, 4), "x");
    EXPECT_EQ(grid.TextMatrix(1, 9), "");
    // No objects are attached: the marker depends on the flags alone, and the enumeration wins
    // when the range flag is set too.
    _ST_PARAM_INFO both;
    both.nRangeFlag = 1;
    both.nEnumFlag = 1;
    EXPECT_EQ(ParamRowMarker(both), ParamInfoText(IDS_DETAIL_ENUM));
    both.nEnumFlag = 0;
    EXPECT_EQ(ParamRowMarker(both), ParamInfoText(IDS_DETAIL_RANGE));
    _ST_STRUCT_INFO member = MakeMember("m", false);
    member.strOffset = "o";
    member.strMinInc = "i";
    member.nRangeFlag = 1;
    FakeGrid memberGrid(2, 9);
    WriteMemberRow(&memberGrid, 1, member);
    // Fixes the column order of a member row: name 1, offset 3, comment 4, minimum increment 5,
    // default 7, marker 8. Columns 0, 2 and 6 stay empty for this member.
    EXPECT_EQ(memberGrid.m_cells[1], (std::vector<QString>{"", "m", "", "o", "cm", "i", "", "dm",
                                                           ParamInfoText(IDS_MEMBER_DETAIL_RANGE)}));
}

TEST(GridCommands, AddRowInEveryState)
{
    struct Case {
        const char* name;
        int kind;  // 0 parameter, 1 structure, 2 enumeration
        Strings executedOps;
        Strings undoneOps;
        // First new row the command should announce to its dialog, or -1, the untouched value,
        // where the command has no dialog.
        qint32 pendingFirst;
        std::vector<std::string> dataAfterUndo;
    };
    const Case cases[] = {
        {"parameter grid: three rows at 4", 0, {"add 4", "add 5", "add 6"},
         {"remove 4", "remove 4", "remove 4"}, 4, {"p0", "p1 range lop1", "p2 member mp2/ep2/upp2"}},
        {"structure grid", 1, {"add 4", "add 5", "add 6"}, {"remove 4", "remove 4", "remove 4"}, 4, {}},
        {"enumeration grid", 2, {"add 4", "add 5", "add 6"}, {"remove 4", "remove 4", "remove 4"}, -1, {}},
    };
    for (const auto& c : cases) {
        // stop 0 leaves the command unexecuted, 1 executed, 2 undone and 3 executed again; each
        // round starts from new fixtures.
        for (int stop = 0; stop <= 3; ++stop) {
            SCOPED_TRACE(std::string(c.name) + " stop " + std::to_string(stop));
            ParamFixture f;
            MemberFixture m;
            // Declared after the fixtures, so it is destroyed first, while the grid, dialogs and
            // counter it points to still exist. Keep this order.
            auto pCommand = Create<AddRowCommand>("AddRowCommand");
            ASSERT_NE(pCommand, nullptr);
            pCommand->m_pGrid = &f.grid;
            pCommand->m_nFirstRow = 4;
            pCommand->m_nRowCount = 3;
            pCommand->m_pCommandCount = &f.count;
            if (c.kind == 0)
                pCommand->m_pParamDlg = &f.dialog;
            else if (c.kind == 1)
                pCommand->m_pStructDlg = &m.dialog;
            if (stop == 0)
                continue;
            ASSERT_TRUE(pCommand->Execute());
            EXPECT_EQ(f.grid.ops, c.executedOps);
            EXPECT_EQ(f.count, 1);
            // For the enumeration kind the member dialog is read, which the command never got, so
            // its value must still be -1.
            const qint32 first = c.kind == 0 ? f.dialog.m_nAddedFirstRow : m.dialog.m_nAddedFirstRow;
            EXPECT_EQ(first, c.pendingFirst);
            if (c.kind < 2) {
                EXPECT_EQ(c.kind == 0 ? f.dialog.m_nAddedRowCount : m.dialog.m_nAddedRowCount, 3);
            }
            // The dialog makes its rows for the new grid rows.
            for (int i = 0; i < 3; ++i) {
                // Both dialogs get three rows at index 3, which is grid row 4, whatever the kind.
                // Undo must then take them only from the dialog the command knows: 8 back to 5
                // parameters or 6 back to 3 members, the other dialog unchanged.
                f.dialog.m_rows.insert(f.dialog.m_rows.begin() + 3 + i, MakeParam("new", 1));
                m.dialog.m_rows.insert(m.dialog.m_rows.begin() + 3, MakeMember("new", true));
            }
            f.grid.ops.clear();
            if (stop == 1)
                continue;
            ASSERT_TRUE(pCommand->Undo());
            EXPECT_EQ(f.grid.ops, c.undoneOps);
            EXPECT_EQ(f.count, 0);
            if (c.kind == 0) {
                const Strings rows = f.dialog.Rows();
                EXPECT_EQ(Strings(rows.begin(), rows.begin() + 3), c.dataAfterUndo);
            }
            EXPECT_EQ(f.dialog.m_rows.size(), c.kind == 0 ? 5u : 8u);
            EXPECT_EQ(m.dialog.m_rows.size(), c.kind == 1 ? 3u : 6u);
            EXPECT_EQ(f.grid.Rows(), 6);
            if (stop == 2)
                continue;
            f.grid.ops.clear();
            ASSERT_TRUE(pCommand->Execute());
            EXPECT_EQ(f.grid.ops, c.executedOps);
            EXPECT_EQ(f.count, 1);
        }
    }
}

TEST(GridCommands, DelRowInEveryState)
{
    struct Case {
        const char* name;
        int kind;  // 0 parameter, 1 structure, 2 enumeration
        // Grid rows counted from 1, both ends included; parameter rows 3 to 5 are therefore p2 to
        // p4.
        int first, last;
        Strings executedOps;
        Strings dataAfter;
    };
    const Case cases[] = {
        {"parameter rows 3 to 5", 0, 3, 5, {"remove 5", "remove 4", "remove 3"}, {"p0", "p1 range lop1"}},
        {"parameter row 2 with a range", 0, 2, 2, {"remove 2"},
         {"p0", "p2 member mp2/ep2/upp2", "p3 enum zp3", "p4"}},
        {"member rows 1 to 2", 1, 1, 2, {"remove 2", "remove 1"}, {"m2/em2/um2"}},
        {"enumeration rows 2 to 3", 2, 2, 3, {"remove 3", "remove 2"}, {}},
    };
    for (const auto& c : cases) {
        for (int stop = 0; stop <= 3; ++stop) {
            SCOPED_TRACE(std::string(c.name) + " stop " + std::to_string(stop));
            ParamFixture f;
            MemberFixture m;
            FakeGrid& grid = c.kind == 1 ? m.grid : f.grid;
            if (c.kind == 2)
                for (int r = 1; r < grid.Rows(); ++r) {
                    // Columns 1 and 2 are overwritten with a code and a name, such as "2" and
                    // "n2"; the other columns keep the texts of the parameter fixture, which the
                    // check after Undo relies on.
                    grid.m_cells[r][1] = QString::number(r);
                    grid.m_cells[r][2] = "n" + QString::number(r);
                }
            const auto gridBefore = grid.m_cells;
            const Strings paramsBefore = f.dialog.Rows();
            const Strings membersBefore = m.dialog.Rows();
            CNoMarks enumDialog;
            auto pCommand = Create<DelRowCommand>("DelRowCommand");
            ASSERT_NE(pCommand, nullptr);
            pCommand->m_pGrid = &grid;
            pCommand->m_nFirstRow = c.first;
            pCommand->m_nLastRow = c.last;
            pCommand->m_pCommandCount = &f.count;
            if (c.kind == 0)
                pCommand->m_pParamDlg = &f.dialog;
            else if (c.kind == 1)
                pCommand->m_pStructDlg = &m.dialog;
            else
                pCommand->m_pEnumDlg = &enumDialog;
            if (stop == 0)
                continue;
            ASSERT_TRUE(pCommand->Execute());
            EXPECT_EQ(grid.ops, c.executedOps);
            EXPECT_EQ(f.count, 1);
            const int saved = c.last - c.first + 1;
            if (c.kind == 0) {
                EXPECT_EQ(f.dialog.Rows(), c.dataAfter);
                EXPECT_EQ(pCommand->m_nSavedParamCount, saved);
                // Rows are saved as they are removed, from the bottom up, so for rows 3 to 5 the
                // first one saved is grid row 5, which is p4.
                EXPECT_EQ(pCommand->m_arrParamInfo.front().strName, "p" + QString::number(c.last - 1));
            } else if (c.kind == 1) {
                EXPECT_EQ(m.dialog.Rows(), c.dataAfter);
                EXPECT_EQ(pCommand->m_nSavedStructCount, saved);
            } else {
                EXPECT_EQ(pCommand->m_nSavedEnumCount, saved);
                EXPECT_EQ(pCommand->m_arrEnumInfo.front().strCode, QString::number(c.last));
            }
            if (stop == 1)
                continue;
            grid.ops.clear();
            ASSERT_TRUE(pCommand->Undo());
            EXPECT_EQ(f.count, 0);
            if (c.kind == 2) {
                // Only the code and the name come back.
                EXPECT_EQ(grid.Column(1), QStringList({"1", "2", "3", "4", "5"}));
                EXPECT_EQ(grid.Column(2), QStringList({"n1", "n2", "n3", "n4", "n5"}));
                // mid(1, 2) picks grid rows 2 and 3, the deleted ones. They held the markers of p1
                // and p2 before, and come back blank.
                EXPECT_EQ(grid.Column(9).mid(1, 2), QStringList({"", ""}));
            } else {
                EXPECT_EQ(grid.m_cells, gridBefore);
            }
            // The objects handed back are read through: contents equal to the
            // originals. (Their addresses prove nothing: the originals were
            // freed, and a new object may take the same place.)
            EXPECT_EQ(f.dialog.Rows(), paramsBefore);
            EXPECT_EQ(m.dialog.Rows(), membersBefore);
            // Undo must empty what the command saved, so that the next Execute starts with nothing
            // left from the first.
            EXPECT_TRUE(pCommand->m_arrParamInfo.empty());
            EXPECT_TRUE(pCommand->m_arrStructInfo.empty());
            EXPECT_TRUE(pCommand->m_arrEnumInfo.empty());
            EXPECT_EQ(pCommand->m_nSavedParamCount + pCommand->m_nSavedStructCount + pCommand->m_nSavedEnumCount, 0);
            if (stop == 2)
                continue;
            grid.ops.clear();
            ASSERT_TRUE(pCommand->Execute());
            EXPECT_EQ(grid.ops, c.executedOps);
        }
    }
}

TEST(GridCommands, ChgCellInEveryState)
{
    struct Case {
        const char* name;
        int mode;  // 0 text in the parameter grid, 1 parameter row, 2 member row, 3 text in the structure grid
        Strings gridAfter;  // the changed row's cells 1 onwards
    };
    const Case cases[] = {
        {"a parameter cell", 0, {"Ap2", "", "", "renamed", "", "", "", "", Marker(IDS_DETAIL_STRUCT)}},
        {"a parameter row", 1, {"Anew", "", "", "new", "", "", "", "", Marker(IDS_DETAIL_RANGE)}},
        {"a member row", 2, {"new", "", "", "cnew", "", "", "dnew", Marker(IDS_MEMBER_DETAIL_ENUM)}},
        {"a member cell", 3, {"x", "", "", "cm2", "", "", "dm2", Marker(IDS_MEMBER_DETAIL_ENUM)}},
    };
    for (const auto& c : cases) {
        // One state more than above: stop 4 undoes a second time, after the redo, so what the
        // command kept must serve more than one round.
        for (int stop = 0; stop <= 4; ++stop) {
            SCOPED_TRACE(std::string(c.name) + " stop " + std::to_string(stop));
            ParamFixture f;
            MemberFixture m;
            const bool bParam = c.mode <= 1;
            FakeGrid& grid = bParam ? f.grid : m.grid;
            // Row 3 is p2 or m2, at index 2 of the dialog; both own nested objects, so a restored
            // row is checked in depth.
            const int row = 3;
            const auto gridBefore = grid.m_cells;
            const Strings paramsBefore = f.dialog.Rows();
            const Strings membersBefore = m.dialog.Rows();
            auto pCommand = Create<ChgCellCommand>("ChgCellCommand");
            ASSERT_NE(pCommand, nullptr);
            if (c.mode == 0) {
                // The new text comes before the old one. The dialog is set separately because this
                // call takes none, whereas SetParamRow and SetStructRow do.
                pCommand->SetCellText(&grid, row, 4, &f.count, "renamed", "p2");
                pCommand->m_pParamDlg = &f.dialog;
            } else if (c.mode == 1) {
                pCommand->SetParamRow(&grid, row, &f.count, &f.dialog, MakeParam("new", 1));
            } else if (c.mode == 2) {
                pCommand->SetStructRow(&grid, row, &f.count, &m.dialog, MakeMember("new", true));
            } else {
                pCommand->SetCellText(&grid, row, 1, &f.count, "x", "m2");
                pCommand->m_pStructDlg = &m.dialog;
            }
            if (stop == 0)
                continue;
            ASSERT_TRUE(pCommand->Execute());
            EXPECT_EQ(f.count, 1);
            Strings cells;
            for (int col = 1; col < grid.Cols(); ++col)
                cells.push_back(grid.TextMatrix(row, col).toStdString());
            EXPECT_EQ(cells, c.gridAfter);
            // The dialog changes its own row after the first execution.
            if (c.mode == 0) {
                f.dialog.m_rows[2].strName = "renamed";
                // Changes an object deep inside the dialog's row. Undo is expected to bring back
                // "ep2", so the command must hold its own copy of the structure by the end of
                // Execute, not a pointer to the dialog's.
                f.dialog.m_rows[2].pStructDlg->m_arrMembers[0].pEnumDlg->m_arrEntries[0].strName = "changed";
            } else if (c.mode == 1) {
                f.dialog.SetParamRow(2, MakeParam("new", 1));
            } else if (c.mode == 2) {
                m.dialog.SetMemberRow(2, MakeMember("new", true));
            }
            const Strings paramsAfter = f.dialog.Rows();
            const Strings membersAfter = m.dialog.Rows();
            if (stop == 1)
                continue;
            ASSERT_TRUE(pCommand->Undo());
            EXPECT_EQ(f.count, 0);
            EXPECT_EQ(grid.m_cells, gridBefore);
            EXPECT_EQ(f.dialog.Rows(), paramsBefore);
            EXPECT_EQ(m.dialog.Rows(), membersBefore);
            if (stop == 2)
                continue;
            ASSERT_TRUE(pCommand->Execute());
            EXPECT_EQ(f.count, 1);
            cells.clear();
            for (int col = 1; col < grid.Cols(); ++col)
                cells.push_back(grid.TextMatrix(row, col).toStdString());
            EXPECT_EQ(cells, c.gridAfter);
            // A row change is back in the dialog's rows too.
            if (c.mode == 1) {
                EXPECT_EQ(f.dialog.Rows(), paramsAfter);
            }
            if (c.mode == 2) {
                EXPECT_EQ(m.dialog.Rows(), membersAfter);
            }
            if (stop == 3)
                continue;
            ASSERT_TRUE(pCommand->Undo());
            EXPECT_EQ(grid.m_cells, gridBefore);
            if (c.mode != 0) {
                EXPECT_EQ(f.dialog.Rows(), paramsBefore);
            }
            EXPECT_EQ(m.dialog.Rows(), membersBefore);
        }
    }
}

namespace {

// Adds nothing to the base fixture but a suite name of its own for the test below.
class RowWords : public editor_test::CProgramTextsTest
{
};

}  // namespace

// The questions before rows are deleted name them in the program's words,
// which a string table may give otherwise.
TEST_F(RowWords, ComeFromTheStringTable)
{
    // Equal ends give the singular text with one number, different ends the plural text with both.
    EXPECT_EQ(RowSpanText(3, 3), QStringLiteral("row 3"));
    EXPECT_EQ(RowSpanText(3, 5), QStringLiteral("rows 3-5"));
    const ST_STRING_ROW rows[] = {{IDS_GRID_ROW, "Zeile %1!s!"}, {IDS_GRID_ROWS, "Zeilen %1!s! bis %2!s!"}};
    const CStringTable table(rows, std::size(rows));
    // The table has to be in force before the calls below, and rows and table are declared first
    // so that they outlive the guard.
    CModuleStateGuard guard(table);
    EXPECT_EQ(RowSpanText(3, 3), QStringLiteral("Zeile 3"));
    EXPECT_EQ(RowSpanText(3, 5), QStringLiteral("Zeilen 3 bis 5"));
}
