// What a cell of the work view shows is what it takes back: a copy of a
// cell or a row pasted onto another element gives that element the same
// values, reference kinds and empty entries included, and a text typed or
// pasted into a cell makes the same values and the same saved file.
#include "WorkViewTestSupport.h"

#include "editor/DialogEditDataEX.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace view_test;

namespace {

class CellTextTest : public WorkViewTest
{
protected:
    void TearDown() override
    {
        m_pUtility->m_pProfile = nullptr;
        QGuiApplication::clipboard()->clear();
        WorkViewTest::TearDown();
    }

    // A METHOD part of the elements M1 and M2.
    CMSF_Profile_PartInfo* AddMethods(const QString& label)
    {
        auto* pPart = AddPart(label, PARTTYPE_METHOD);
        editor_test::AddElem(pPart, QStringLiteral("M1"));
        editor_test::AddElem(pPart, QStringLiteral("M2"));
        return pPart;
    }

    // The profile saved as a project file; empty when the save failed.
    QByteArray Saved(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        m_pUtility->m_pProfile = &m_profile;
        const quint32 result = m_pUtility->SaveProfile(path);
        m_pUtility->m_pProfile = nullptr;
        QFile file(path);
        return result == 0 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

}  // namespace

// A cell of row 1 copied and pasted onto row 2 of the same column: row 2's
// item then holds row 1's values, data kinds included.
TEST_F(CellTextTest, ACopiedCellPastedOntoAnotherElementGivesItTheSameValues)
{
    struct Case {
        const char* name;
        quint32 itemType;
        std::initializer_list<std::pair<quint32, QString>> values;
        QString shown;
    };
    const Case cases[] = {
        {"a plain value", ITEMTYPE_ERR_CODE_RANGE, {{DATAKIND_ITEM, "x"}}, "x"},
        {"an enumeration", ITEMTYPE_ERR_CODE_RANGE, {{DATAKIND_ENUMREF, "E"}}, "ENUM E"},
        {"a structure", ITEMTYPE_WRITE_DATATYPE, {{DATAKIND_STRUCTREF, "S"}}, "STRUCT S"},
        {"a condition", ITEMTYPE_ERR_CODE_RANGE, {{DATAKIND_CONDITIONREF, "C1.RESULT2"}}, "CONDITION C1.RESULT2"},
        {"a condition in a list", ITEMTYPE_ERR_CODE_RANGE,
         {{DATAKIND_CONDITIONREF, "C1.RESULT1"}, {DATAKIND_ITEM, "x"}}, "CONDITION C1.RESULT1,\r\nx"},
        {"a list of every kind", ITEMTYPE_TARGET,
         {{DATAKIND_STRUCTREF, "S"}, {DATAKIND_ENUMREF, "E"}, {DATAKIND_CONDITIONREF, "C"}, {DATAKIND_ITEM, "p"}},
         "STRUCT S,\r\nENUM E,\r\nCONDITION C,\r\np"},
        {"a list with an empty entry", ITEMTYPE_ERR_CODE_RANGE,
         {{DATAKIND_ITEM, "A"}, {DATAKIND_ITEM, ""}, {DATAKIND_ITEM, "B"}}, "A,\r\n,\r\nB"},
        {"a list whose first entry is empty", ITEMTYPE_ERR_CODE_RANGE, {{DATAKIND_ITEM, ""}, {DATAKIND_ITEM, "A"}},
         ",\r\nA"},
        {"free text of two lines", ITEMTYPE_NAME, {{DATAKIND_ITEM, "A,\r\nB"}}, "A,\r\nB"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pPart = AddMethods(QStringLiteral("Methods%1").arg(++n));
        AddItem(pPart->m_arrElems.at(0), c.itemType, c.values);
        CWorkView* pView = Open(pPart);
        ASSERT_NE(pView, nullptr);
        CGrid& grid = pView->m_grid;
        const int col = pView->GetItemColumn(c.itemType);
        ASSERT_GT(col, 0);
        EXPECT_EQ(grid.TextMatrix(1, col), c.shown);

        grid.Select(1, col);
        pView->CopyCells();
        grid.Select(2, col);
        pView->PasteCells();
        const QString values = editor_test::ItemValues(pPart->m_arrElems.at(0), c.itemType);
        EXPECT_EQ(editor_test::ItemValues(pPart->m_arrElems.at(1), c.itemType), values);
        EXPECT_EQ(grid.TextMatrix(2, col), c.shown);
        // The row is as high as the cell's lines, a leading empty one too.
        const int lines = 1 + int(c.shown.count(QStringLiteral(",\r\n")));
        EXPECT_EQ(grid.RowHeight(2), std::max(int(grid.FontSize() * 22.0) * lines, grid.TextRowHeight(lines)));
    }
}

// Method M1's ERR_CODE_RANGE holds a condition reference and a plain value;
// its row copied onto M2 gives M2 the same, and the saved file holds both
// references as condition references.
TEST_F(CellTextTest, ACopiedRowKeepsItsConditionReferenceThroughTheSave)
{
    auto* pPart = AddMethods(QStringLiteral("Methods"));
    AddItem(pPart->m_arrElems.at(0), ITEMTYPE_ERR_CODE_RANGE,
            {{DATAKIND_CONDITIONREF, "C1.RESULT1"}, {DATAKIND_ITEM, "x"}});
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;

    grid.Select(1, 1, 1, grid.Cols() - 1);
    pView->CopyCells();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("\"CONDITION C1.RESULT1,\r\nx\"")))
        << QGuiApplication::clipboard()->text().toStdString();
    grid.Select(2, 1);
    pView->PasteCells();
    EXPECT_EQ(editor_test::ItemValues(pPart->m_arrElems.at(1), ITEMTYPE_ERR_CODE_RANGE), "4:C1.RESULT1|1:x");

    const QByteArray saved = Saved(QStringLiteral("rows.kvdproj"));
    EXPECT_EQ(saved.count("<p:conditionRefItem>C1.RESULT1</p:conditionRefItem><p:item>x</p:item>"), 2) << saved.data();
}

// "A,<CR><LF>B" typed into M1's cells (the NAME cell in place, Shift+Return
// between the lines; the ERR_CODE_RANGE list an entry at a time in the
// list-value editor) and the same text pasted from the cell clipboard into
// them: the same values, and the same saved file.
TEST_F(CellTextTest, ATextTypedOrPastedMakesTheSameValuesAndTheSameFile)
{
    auto* pPart = AddMethods(QStringLiteral("Methods"));
    CMSF_Profile_ElemInfo* pElem = pPart->m_arrElems.at(0);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    const int listCol = pView->GetItemColumn(ITEMTYPE_ERR_CODE_RANGE);
    const auto values = [&] {
        return editor_test::ItemValues(pElem, ITEMTYPE_NAME) + " / "
               + editor_test::ItemValues(pElem, ITEMTYPE_ERR_CODE_RANGE);
    };

    grid.setFocus();
    grid.Select(1, nameCol);
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    QTest::keyClicks(Focus(), QStringLiteral("A,"));
    QTest::keyClick(Focus(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(Focus(), QStringLiteral("B"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    ASSERT_FALSE(grid.IsEditing());
    {
        CDialogEditDataEX dialog(pView);
        dialog.SetData(ITEMTYPE_ERR_CODE_RANGE, pElem, &m_frame);
        dialog.OnInitDialog();
        dialog.show();
        for (const char* entry : {"A", "B"}) {
            QTest::mouseClick(dialog.m_pNew, Qt::LeftButton);
            QTest::keyClicks(dialog.m_editValue, QString::fromLatin1(entry));
            QTest::mouseClick(dialog.m_pSet, Qt::LeftButton);
        }
        QTest::mouseClick(dialog.m_pOK, Qt::LeftButton);
    }
    const QString typed = values();
    EXPECT_EQ(typed, "1:A,\r\nB / 1:A|1:B");
    const QByteArray typedFile = Saved(QStringLiteral("typed.kvdproj"));
    ASSERT_FALSE(typedFile.isEmpty());

    EXPECT_EQ(UndoAll(), 2);
    EXPECT_EQ(values(), "- / -");
    // As a copy of such a cell puts it on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("\"A,\r\nB\"\r\n"));
    for (int col : {nameCol, listCol}) {
        grid.Select(1, col);
        pView->PasteCells();
    }
    EXPECT_EQ(values(), typed);
    EXPECT_EQ(Saved(QStringLiteral("pasted.kvdproj")), typedFile);
}

// One value edited in an open cell, by typing at its end or by a paste
// there, keeps the kind of every value the edit left alone, however that
// value's text would read on its own: blanks at its ends, a keyword in a
// plain value, a reference in a column that makes none of a keyword. Both
// roads give the same kinds, and the saved file holds them.
TEST_F(CellTextTest, AnEditKeepsTheKindOfEveryValueItLeftAlone)
{
    struct Case {
        const char* name;
        quint32 itemType;
        std::initializer_list<std::pair<quint32, QString>> values;
        const char* typed;   // ItemValues after "x" typed at the end
        const char* pasted;  // after "x" pasted there
    };
    const Case cases[] = {
        {"blanks at a value's ends", ITEMTYPE_ARGUMENT,
         {{DATAKIND_ITEM, " b"}, {DATAKIND_ITEM, "Condition aa"}, {DATAKIND_ITEM, "b"}}, "1:b|1:Condition aa|1:bx",
         "1: b|1:Condition aa|1:bx"},
        {"a plain value that reads like a keyword", ITEMTYPE_ARGUMENT, {{DATAKIND_ITEM, " ENUM a"}, {DATAKIND_ITEM, "1"}},
         "1:ENUM a|1:1x", "1: ENUM a|1:1x"},
        {"a reference in a column without keywords", ITEMTYPE_CATEGORY,
         {{DATAKIND_ENUMREF, "e"}, {DATAKIND_ITEM, "c"}}, "2:e|1:cx", "2:e|1:cx"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pPart = AddPart(QStringLiteral("Commands%1").arg(++n), PARTTYPE_BLOCK_COMMAND);
        CMSF_Profile_ElemInfo* pElem = editor_test::AddElem(pPart, QStringLiteral("C1"));
        AddItem(pElem, c.itemType, c.values);
        const QString before = editor_test::ItemValues(pElem, c.itemType);
        CWorkView* pView = Open(pPart);
        ASSERT_NE(pView, nullptr);
        CGrid& grid = pView->m_grid;
        const int col = pView->GetItemColumn(c.itemType);
        ASSERT_GT(col, 0);
        for (const bool bPasted : {false, true}) {
            SCOPED_TRACE(bPasted ? "pasted" : "typed");
            grid.setFocus();
            grid.Select(1, col);
            QTest::keyClick(Focus(), Qt::Key_F2);
            ASSERT_TRUE(grid.IsEditing());
            QTest::keyClick(Focus(), Qt::Key_End, Qt::ControlModifier);
            if (bPasted) {
                QGuiApplication::clipboard()->setText(QStringLiteral("x"));
                QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClick(Focus(), Qt::Key_X);
            }
            QTest::keyClick(Focus(), Qt::Key_Return);
            ASSERT_FALSE(grid.IsEditing());
            EXPECT_EQ(editor_test::ItemValues(pElem, c.itemType), QString::fromUtf8(bPasted ? c.pasted : c.typed));
            if (c.itemType == ITEMTYPE_ARGUMENT && n == 1) {
                const QByteArray saved = Saved(QStringLiteral("kinds.kvdproj"));
                EXPECT_TRUE(saved.contains("<p:item>Condition aa</p:item>")) << saved.data();
                EXPECT_FALSE(saved.contains("conditionRef")) << saved.data();
            }
            EXPECT_EQ(UndoAll(), 1);
            EXPECT_EQ(editor_test::ItemValues(pElem, c.itemType), before);
        }
    }
}
