#include "paraminfo/PasteCellCommandDialog.h"

#include "core/CellClipboardText.h"
#include "core/DataType.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "paraminfo/GridCommands.h"
#include "paraminfo/ParamClipboardText.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A grid of texts and cell colours.
class PasteFakeGrid : public IDialogPasteGrid
{
public:
    PasteFakeGrid(int rows, int cols) : cells(rows, std::vector<QString>(cols)) {}
    int Rows() const override { return static_cast<int>(cells.size()); }
    int Cols() const override { return static_cast<int>(cells[0].size()); }
    QString TextMatrix(int row, int col) const override { return cells.at(row).at(col); }
    void SetTextMatrix(int row, int col, const QString& text) override { cells.at(row).at(col) = text; }
    void AddItem(const QString&, int) override { ADD_FAILURE() << "no row is added"; }
    void RemoveItem(int) override { ADD_FAILURE() << "no row is removed"; }
    quint32 CellBackColor(int row, int col) const override
    {
        return grey.count({row, col}) ? PasteCellCommandDialogVXNET::GREY_CELL : 0xFFFFFF;
    }
    // Cells (r1..r2, c1..c2) as "a/b|c/d".
    QString Block(int r1, int c1, int r2, int c2) const
    {
        QStringList rows;
        for (int r = r1; r <= r2; ++r) {
            QStringList row;
            for (int c = c1; c <= c2; ++c)
                row << cells[r][c];
            rows << row.join('/');
        }
        return rows.join('|');
    }
    std::vector<std::vector<QString>> cells;
    std::map<std::pair<int, int>, bool> grey;
};

// Also the parent of its rows' objects, as the dialog is.
class PasteFakeParamDialog : public IParamGridDialog, public IParamOwnerGrid
{
public:
    QString GetGridDataTypeText(qint32) const override { return {}; }
    _ST_PARAM_INFO GetParamRow(int index) override { return rows.at(index); }
    void SetParamRow(int index, _ST_PARAM_INFO row) override { rows.at(index) = std::move(row); }
    void InsertParamRow(int, _ST_PARAM_INFO) override { ADD_FAILURE(); }
    void DeleteParamRow(int) override { ADD_FAILURE(); }
    // Which objects each row holds: r range, s structure, e enumeration, - none.
    QString Objects() const
    {
        QString text;
        for (const auto& row : rows)
            text += row.pRangeDlg ? 'r' : row.pStructDlg ? 's' : row.pEnumDlg ? 'e' : '-';
        return text;
    }
    std::vector<_ST_PARAM_INFO> rows;
};

class PasteFakeMemberDialog : public IMemberGridDialog, public IParamOwnerGrid
{
public:
    QString GetGridDataTypeText(qint32) const override { return {}; }
    _ST_STRUCT_INFO GetMemberRow(int index) override { return rows.at(index); }
    void SetMemberRow(int index, _ST_STRUCT_INFO row) override { rows.at(index) = std::move(row); }
    void InsertMemberRow(int, _ST_STRUCT_INFO) override { ADD_FAILURE(); }
    void DeleteMemberRow(int) override { ADD_FAILURE(); }
    QString Objects() const
    {
        QString text;
        for (const auto& row : rows)
            text += row.pRangeDlg ? 'r' : row.pEnumDlg ? 'e' : '-';
        return text;
    }
    std::vector<_ST_STRUCT_INFO> rows;
};

QString PasteMarker(unsigned id) { return ParamInfoText(id); }

// Rows 1..4: WORD plain, INT16 range, structure, enumeration.
void FillParams(PasteFakeGrid& grid, PasteFakeParamDialog& dlg)
{
    const char* types[] = {"WORD", "INT16", "WORD", "INT16"};
    for (int i = 0; i < 4; ++i) {
        _ST_PARAM_INFO row;
        row.strAddress = QString::number(i);
        row.strDataType = types[i];
        row.strName = QString("p%1").arg(i);
        row.strMinInc = "1";
        row.strEngUnit = "u";
        row.strDefault = "d";
        if (i == 1) {
            row.nRangeFlag = 1;
            row.pRangeDlg = std::make_unique<DialogRangeSet>(&dlg, i);
        } else if (i == 2) {
            row.nStructFlag = 1;
            row.pStructDlg = std::make_unique<DialogStructSet>(nullptr, i);
            _ST_STRUCT_INFO member;
            member.nEnumFlag = 1;
            member.pEnumDlg = std::make_unique<DialogEnumSet>(row.pStructDlg.get());
            row.pStructDlg->m_arrMembers.append(member);
        } else if (i == 3) {
            row.nEnumFlag = 1;
            row.pEnumDlg = std::make_unique<DialogEnumSet>(&dlg, i);
        }
        dlg.rows.push_back(row);
        WriteParamRow(&grid, i + 1, row);
    }
    grid.grey[{1, 3}] = true;
}

// Rows 1..3: plain, range, enumeration.
void FillMembers(PasteFakeGrid& grid, PasteFakeMemberDialog& dlg)
{
    for (int i = 0; i < 3; ++i) {
        _ST_STRUCT_INFO row;
        row.strName = QString("m%1").arg(i);
        row.strDataType = "WORD";
        if (i == 1) {
            row.nRangeFlag = 1;
            row.pRangeDlg = std::make_unique<DialogRangeSet>(&dlg);
        } else if (i == 2) {
            row.nEnumFlag = 1;
            row.pEnumDlg = std::make_unique<DialogEnumSet>(&dlg);
        }
        dlg.rows.push_back(row);
        WriteMemberRow(&grid, i + 1, row);
    }
}

struct Case {
    const char* name;
    int kind;
    int row, col, rows, cols;
    QString text;
    int clear;
    QString pasted;        // the block after Execute and after redo
    QString undone;        // the block after Undo
    QString objectsPasted; // dialog objects after Execute and redo
    QString objectsUndone; // dialog objects after Undo (also before Execute)
};

const QString R = PasteMarker(IDS_DETAIL_RANGE), S = PasteMarker(IDS_DETAIL_STRUCT), E = PasteMarker(IDS_DETAIL_ENUM);
const QString MR = PasteMarker(IDS_MEMBER_DETAIL_RANGE), ME = PasteMarker(IDS_MEMBER_DETAIL_ENUM);

const Case CASES[] = {
    {"hex address upper-cased", 0, 1, 1, 1, 1, "1a2b", 0, "1A2B", "0", "-rse", "-rse"},
    {"nine digits refused", 0, 1, 1, 1, 1, "123456789", 0, "0", "0", "-rse", "-rse"},
    {"non-hex refused, empty written", 0, 1, 1, 2, 1, "12G4\f", 0, "0|", "0|1", "-rse", "-rse"},
    {"listed type written", 0, 1, 2, 1, 1, "INT16", 0, "INT16", "WORD", "-rse", "-rse"},
    {"unlisted types refused", 0, 1, 2, 2, 1, "int16\fFLOAT", 0, "WORD|INT16", "WORD|INT16", "-rse", "-rse"},
    {"value needs numeric type", 0, 1, 6, 2, 1, "1.5\f1.5", 0, "1|1.5", "1|1", "-rse", "-rse"},
    {"clear ignores type", 0, 1, 6, 1, 1, "", 1, "", "1", "-rse", "-rse"},
    {"structure row refuses 6..8", 0, 3, 6, 1, 3, "2\tv\tn", 0, "1/u/d", "1/u/d", "-rse", "-rse"},
    {"structure row cleared", 0, 3, 6, 1, 3, "", 1, "//", "1/u/d", "-rse", "-rse"},
    {"grey cell kept on paste", 0, 1, 3, 1, 2, "c\tn", 0, "/n", "/p0", "-rse", "-rse"},
    {"grey cell kept on clear", 0, 1, 3, 1, 2, "", 1, "/", "/p0", "-rse", "-rse"},
    {"enum marker cleared", 0, 4, 9, 1, 1, "", 1, "", E, "-rs-", "-rse"},
    {"structure over range", 0, 2, 9, 1, 1, S, 0, S, R, "--se", "-rse"},
    {"invalid marker refused", 0, 2, 9, 1, 1, "X", 0, R, R, "-rse", "-rse"},
    {"unchanged markers below a change keep their objects", 0, 2, 9, 3, 1, S + "\f" + S + "\f" + E, 0,
     S + "|" + S + "|" + E, R + "|" + S + "|" + E, "--se", "-rse"},
    {"block clamped to grid", 0, 4, 9, 3, 3, "\t\t\f\t\t", 1, "/", E + "/", "-rs-", "-rse"},
    // A cleared marker gives the command the member's objects until undo.
    {"member marker cleared alone", 1, 3, 8, 1, 1, "", 1, "", ME, "-r-", "-re"},
    // Every row whose marker changes, emptied ones too, gives the command
    // its objects until undo.
    {"member cleared with change", 1, 1, 8, 3, 1, MR + "\f\f", 0, MR + "||", "|" + MR + "|" + ME, "---",
     "-re"},
    {"member offset and name", 1, 1, 3, 1, 5, "1.5\tc\t2\tx\ta.b", 0, "1.5/c//x/", "////", "-re", "-re"},
    // A cell's own TAB (escaped in the block) stays out of a one-line value
    // (category, unit), as a line break does; names and comments keep it.
    {"one-line unit loses a TAB", 0, 1, 7, 1, 1, "m\x1b\tm", 0, "mm", "u", "-rse", "-rse"},
    {"category loses it, name keeps it", 0, 2, 3, 1, 2, "c\x1b\tc\tn\x1b\tn", 0, "cc/n\tn", "/p1", "-rse",
     "-rse"},
    {"member unit loses it, comment keeps it", 1, 1, 4, 1, 3, "c\x1b\tc\t\tm\x1b\tm", 0, "c\tc//mm", "//",
     "-re", "-re"},
    {"enum code and grey name", 2, 1, 1, 1, 2, "a.b\tname", 0, "/", "/", "", ""},
    {"enum code written", 2, 1, 1, 1, 2, "A-1\tname", 0, "A-1/", "/", "", ""},
    {"range keeps two columns", 3, 1, 1, 1, 3, "lo\thi\tx", 0, "lo/hi/", "//", "", ""},
    {"range refuses a dot", 3, 1, 1, 1, 2, "1.5\t2.5", 0, "/", "/", "", ""},
};

TEST(PasteCellCommandDialogTest, ExecuteUndoRedoAndDestruction)
{
    // The program builds the data-type table at start-up; the type rules use it.
    CDataTypeTable table;
    BuildDataTypeTable(&table);
    for (const Case& c : CASES) {
        // stop: 0 never run, 1 executed, 2 undone, 3 redone; then destroyed.
        for (int stop = 0; stop <= 3; ++stop) {
            SCOPED_TRACE(std::string(c.name) + " stop " + std::to_string(stop));
            PasteFakeGrid grid(c.kind == 0 ? 5 : c.kind == 1 ? 4 : 2, c.kind == 0 ? 11 : c.kind == 1 ? 10 : 4);
            PasteFakeParamDialog paramDlg;
            PasteFakeMemberDialog memberDlg;
            if (c.kind == 0)
                FillParams(grid, paramDlg);
            if (c.kind == 1)
                FillMembers(grid, memberDlg);
            if (c.kind == 2)
                grid.grey[{1, 2}] = true;
            qint32 count = 0;
            std::unique_ptr<BaseCommand> base(CreateCommand(GetCommandRegistry(), "PasteCellCommandDialogVXNET"));
            auto* pCommand = dynamic_cast<PasteCellCommandDialogVXNET*>(base.get());
            ASSERT_NE(pCommand, nullptr);
            pCommand->SetPasteTarget(&grid, c.row, c.col, c.rows, c.cols, c.text, c.clear, c.kind, &count);
            // The dialog hands over copies of the block's rows.
            for (int r = c.row; r < c.row + c.rows && r < grid.Rows(); ++r) {
                if (c.kind == 0)
                    pCommand->AddParamRow(&grid, &paramDlg, paramDlg.GetParamRow(r - 1), &count, 0);
                if (c.kind == 1)
                    pCommand->AddStructRow(&grid, &memberDlg, memberDlg.GetMemberRow(r - 1), &count, 0);
            }
            const int lastRow = std::min(c.row + c.rows, grid.Rows()) - 1;
            const int lastCol = std::min(c.col + c.cols, grid.Cols()) - 1;
            auto objects = [&] { return c.kind == 0 ? paramDlg.Objects() : memberDlg.Objects(); };
            const QString before = grid.Block(c.row, c.col, lastRow, lastCol);
            // No case writes a cell the text it holds: a block the paste
            // leaves as it was had every cell refused.
            const bool bRefused = c.pasted == c.undone;
            if (stop >= 1) {
                // A paste that wrote nothing is no step: the manager drops it.
                EXPECT_EQ(pCommand->Execute(), !bRefused);
                EXPECT_EQ(count, bRefused ? 0 : 1);
                EXPECT_EQ(grid.Block(c.row, c.col, lastRow, lastCol), c.pasted);
                EXPECT_EQ(objects(), c.objectsPasted);
                if (bRefused)
                    continue;
            }
            if (stop >= 2) {
                EXPECT_TRUE(pCommand->Undo());
                EXPECT_EQ(count, 0);
                EXPECT_EQ(grid.Block(c.row, c.col, lastRow, lastCol), c.undone);
                EXPECT_EQ(before, c.undone);
                EXPECT_EQ(objects(), c.objectsUndone);
            }
            if (stop >= 3) {
                EXPECT_TRUE(pCommand->Execute());
                EXPECT_EQ(count, 1);
                EXPECT_EQ(grid.Block(c.row, c.col, lastRow, lastCol), c.pasted);
                EXPECT_EQ(objects(), c.objectsPasted);
            }
            base.reset();
        }
    }
}

// The command's rows are its own: an undo after the dialog's rows were all
// replaced gives back the objects the paste took, and the command and the
// dialog each free only their own.
TEST(PasteCellCommandDialogTest, UndoAfterTheDialogRowsWereRefilled)
{
    CDataTypeTable table;
    BuildDataTypeTable(&table);
    PasteFakeGrid grid(5, 11);
    PasteFakeParamDialog paramDlg;
    FillParams(grid, paramDlg);
    paramDlg.rows[1].pRangeDlg->SetLowerBound(QStringLiteral("7"));
    qint32 count = 0;
    auto pCommand = std::make_unique<PasteCellCommandDialogVXNET>();
    pCommand->SetPasteTarget(&grid, 2, 9, 1, 1, S, 0, PasteCellCommandDialogVXNET::KIND_PARAM, &count);
    pCommand->AddParamRow(&grid, &paramDlg, paramDlg.GetParamRow(1), &count, 0);
    ASSERT_TRUE(pCommand->Execute());
    EXPECT_EQ(paramDlg.Objects(), QStringLiteral("--se"));

    std::vector<_ST_PARAM_INFO> refilled(paramDlg.rows.size());
    refilled[1].pStructDlg = std::make_unique<DialogStructSet>(&paramDlg, 1);
    paramDlg.rows = std::move(refilled);
    ASSERT_TRUE(pCommand->Undo());
    EXPECT_EQ(paramDlg.Objects(), QStringLiteral("-r--"));
    EXPECT_EQ(paramDlg.rows[1].pRangeDlg->GetLowerBound(), QStringLiteral("7"));
    pCommand.reset();
    EXPECT_EQ(paramDlg.rows[1].pRangeDlg->GetLowerBound(), QStringLiteral("7"));
}

// A paste reports what it left out as its own result: what the cells its
// first run wrote lost of the clipboard's text, nothing of a refused cell.
// It keeps nothing of its caller's, whose count of the clipboard's cells is
// gone long before the paste is undone and redone. A paste that wrote no
// cell is no step, and gives back what it was given, uncounted.
TEST(PasteCellCommandDialogTest, ReportsWhatTheCellsItWroteLeftOut)
{
    CommandManager* pManager = CommandManager::GetInstance();
    pManager->Clear();
    // An enumeration grid whose name cell is grey.
    PasteFakeGrid grid(2, 4);
    grid.grey[{1, 2}] = true;
    qint32 count = 0;
    const auto paste = [&](const QString& clipboard) {
        CPastedCellsLeftOut leftOut;
        const ST_CELL_PASTE_BLOCK block = ClipboardTextToPasteBlock(clipboard, 1, 1, leftOut);
        auto pCommand = std::make_unique<PasteCellCommandDialogVXNET>();
        pCommand->SetPasteTarget(&grid, 1, 1, block.nRows, block.nCols, block.strText, 0,
                                 PasteCellCommandDialogVXNET::KIND_ENUM, &count);
        pCommand->SetLeftOut(leftOut);
        return RunPasteCommand(std::move(pCommand));
    };

    CPastedCellsLeftOut pasted = paste(QStringLiteral("A\v1\tna\x1b\x1bme\r\n"));
    EXPECT_EQ(grid.Block(1, 1, 1, 2), QStringLiteral("A1/"));
    EXPECT_EQ(pasted.Drop().Count(), 1);
    EXPECT_EQ(pasted.Drop().First(), U'\v');
    EXPECT_EQ(count, 1);
    pManager->Undo();
    EXPECT_EQ(grid.Block(1, 1, 1, 2), QStringLiteral("/"));
    pManager->Redo();
    EXPECT_EQ(grid.Block(1, 1, 1, 2), QStringLiteral("A1/"));
    EXPECT_EQ(count, 1);

    pasted = paste(QStringLiteral("a.b\v\tname\r\n"));
    EXPECT_EQ(grid.Block(1, 1, 1, 2), QStringLiteral("A1/"));
    EXPECT_EQ(pasted.Drop().Count(), 0);
    EXPECT_EQ(count, 1);
    pManager->Undo();
    EXPECT_EQ(grid.Block(1, 1, 1, 2), QStringLiteral("/"));
    EXPECT_FALSE(pManager->CanUndo());
    pManager->Clear();
}

TEST(PasteCellCommandDialogTest, EmptyMemberRow)
{
    const struct {
        const char* type;
        int rangeFlag;
        bool empty;
    } cases[] = {{"", 0, true}, {" ", 0, true}, {"", 1, false}, {"WORD", 0, false}};
    for (const auto& c : cases) {
        _ST_STRUCT_INFO row;
        row.strDataType = c.type;
        row.nRangeFlag = c.rangeFlag;
        row.strComment = "not looked at";
        EXPECT_EQ(IsEmptyStructRow(row), c.empty) << c.type << c.rangeFlag;
    }
}

}  // namespace

// The columns a paste cuts off are counted by the block's own cells: a TAB
// inside a quoted cell separates nothing, so a block whose cells past the
// grid's text columns are empty loses nothing and reports no cut.
TEST(PasteCellCommandDialogTest, TheColumnCutCountsTheBlocksOwnCells)
{
    const int nTextEnd = PastedTextColumnsEnd(PasteCellCommandDialogVXNET::KIND_PARAM, 11);
    const struct {
        const char* what;
        const char* clip;
        int nStartCol;
        int nExpected;  // the columns the cut is counted against
    } cases[] = {
        // Two cells from the last text column: the second is empty.
        {"a quoted cell with a TAB and an empty one", "\"a\tb\"\t\r\n", nTextEnd - 1, nTextEnd + 1},
        {"a plain cell and an empty one", "a\t\r\n", nTextEnd - 1, nTextEnd + 1},
        // The second cell holds text the grid cannot take: cut.
        {"a quoted cell with a TAB and a full one", "\"a\tb\"\tc\r\n", nTextEnd - 1, nTextEnd},
        {"two rows, the second's last cell full", "\"a\tb\"\t\r\nx\ty\r\n", nTextEnd - 1, nTextEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPastedCellsLeftOut leftOut;
        const ParamPasteBlock block = BuildPasteBlock(QString::fromUtf8(c.clip), 1, 1, leftOut);
        ASSERT_EQ(block.nCellCount, 2);
        EXPECT_EQ(PasteCutColumns(PasteCellCommandDialogVXNET::KIND_PARAM, 11, c.nStartCol, block), c.nExpected);
    }
}
