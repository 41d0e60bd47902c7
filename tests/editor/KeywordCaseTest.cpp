// A reference keyword ("STRUCT ", "ENUM ", "CONDITION ") written in any
// case means the same however the text comes into a cell: typed, set in the
// list-value editor, pasted into a closed or an open cell, pasted as a
// block; and as a reference, whose clipboard only the program fills, with
// the keyword in capitals. Each makes the same reference value, and a text
// that names what the cell holds already records no step.
#include "WorkViewTestSupport.h"

#include "editor/DialogEditDataEX.h"

#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace view_test;

namespace {

enum class EKeywordWay { eTyped, eListEditor, eClosedCell, eOpenCell, eBlock, eReference };

struct ST_KEYWORD_WAY {
    EKeywordWay way;
    const char* name;
};
const ST_KEYWORD_WAY kKeywordWays[] = {
    {EKeywordWay::eTyped, "typed"},
    {EKeywordWay::eListEditor, "list editor"},
    {EKeywordWay::eClosedCell, "paste into a closed cell"},
    {EKeywordWay::eOpenCell, "paste into an open cell"},
    {EKeywordWay::eBlock, "block paste"},
    {EKeywordWay::eReference, "reference paste"},
};

struct ST_KEYWORD_SPELLING {
    quint32 dwDataKind;
    const char* shown;      // as the cell shows it
    const char* spellings[3];
};
const ST_KEYWORD_SPELLING kKeywords[] = {
    {DATAKIND_STRUCTREF, "STRUCT ", {"STRUCT ", "struct ", "Struct "}},
    {DATAKIND_ENUMREF, "ENUM ", {"ENUM ", "enum ", "eNuM "}},
    {DATAKIND_CONDITIONREF, "CONDITION ", {"CONDITION ", "condition ", "Condition "}},
};

class KeywordCaseTest : public WorkViewTest
{
protected:
    // The DATATYPE of rows 1 and 2 holds one value of the kind.
    static void SetDataType(CMSF_Profile_PartInfo* pPart, quint32 dwDataKind, const QString& text)
    {
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(pPart->m_arrElems.List())) {
            if (CMSF_Profile_ItemInfo* pItem = pElem->FindItem(ITEMTYPE_DATATYPE, 0)) {
                pElem->RemoveItem(ITEMTYPE_DATATYPE);
                delete pItem;
            }
            AddItem(pElem, ITEMTYPE_DATATYPE, {{dwDataKind, text}});
        }
    }

    // F2 on the cell, its drop-down list closed, the whole text selected.
    static void OpenSelected()
    {
        QTest::keyClick(Focus(), Qt::Key_F2);
        if (QApplication::activePopupWidget())
            QTest::keyClick(Focus(), Qt::Key_Escape);
        QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
    }

    // Writes text into the DATATYPE cell of row 1 the given way.
    void Write(EKeywordWay way, CWorkView& view, const QString& text)
    {
        CGrid& grid = view.m_grid;
        const int col = view.GetItemColumn(ITEMTYPE_DATATYPE);
        grid.setFocus();
        grid.Select(1, col);
        switch (way) {
        case EKeywordWay::eTyped:
            OpenSelected();
            QTest::keyClicks(Focus(), text);
            QTest::keyClick(Focus(), Qt::Key_Return);
            break;
        case EKeywordWay::eListEditor: {
            CDialogEditDataEX dialog(&view);
            dialog.SetData(ITEMTYPE_DATATYPE, view.m_pPartInfo->m_arrElems.first(), &m_frame);
            dialog.OnInitDialog();
            dialog.show();
            QListWidget* pList = dialog.m_pList;
            QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(0)).center());
            dialog.m_editValue->selectAll();
            QTest::keyClicks(dialog.m_editValue, text);
            QTest::mouseClick(dialog.m_pSet, Qt::LeftButton);
            QTest::mouseClick(dialog.m_pOK, Qt::LeftButton);
            break;
        }
        case EKeywordWay::eClosedCell:
            QGuiApplication::clipboard()->setText(text);
            view.PasteCells();
            break;
        case EKeywordWay::eOpenCell:
            QGuiApplication::clipboard()->setText(text);
            OpenSelected();
            QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
            // The cell opens again for typing to go on; Return, nothing
            // typed, adds no step.
            EXPECT_TRUE(grid.IsEditing());
            QTest::keyClick(Focus(), Qt::Key_Return);
            break;
        case EKeywordWay::eBlock:
            QGuiApplication::clipboard()->setText(text + QStringLiteral("\r\n") + text + QStringLiteral("\r\n"));
            view.PasteCells();
            break;
        case EKeywordWay::eReference: {
            // Copied from the same section: the section is left out.
            const qsizetype blank = text.indexOf(u' ');
            const QString name = text.mid(blank + 1);
            const bool bTypeReference = !text.startsWith(QStringLiteral("CONDITION "));
            m_pUtility->m_arrReferenceClipboard = {text.left(blank + 1) + (bTypeReference ? QStringLiteral("S.") : QString())
                                                   + name};
            ASSERT_TRUE(view.CanPasteReference());
            view.PasteReference();
            break;
        }
        }
    }
};

}  // namespace

// Over a plain value the text makes a reference to Bar, as one step; over
// the same reference in the cell's own spelling it records nothing and
// leaves the value as it was. Row 2 changes only in a block paste.
TEST_F(KeywordCaseTest, AKeywordInAnyCaseMakesTheSameReferenceEveryWayIn)
{
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    editor_test::AddElem(pPart, QStringLiteral("E1"));
    editor_test::AddElem(pPart, QStringLiteral("E2"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    const int col = pView->GetItemColumn(ITEMTYPE_DATATYPE);
    ASSERT_GT(col, 0);

    for (const ST_KEYWORD_WAY& way : kKeywordWays) {
        for (const ST_KEYWORD_SPELLING& keyword : kKeywords) {
            const QString reference = QStringLiteral("%1:Bar").arg(keyword.dwDataKind);
            for (const char* spelling : keyword.spellings) {
                if (way.way == EKeywordWay::eReference && qstrcmp(spelling, keyword.shown) != 0)
                    continue;
                for (const bool bSame : {false, true}) {
                    const QString text = QString::fromLatin1(spelling) + QStringLiteral("Bar");
                    SCOPED_TRACE(std::string(way.name) + ", \"" + text.toStdString() + "\" over "
                                 + (bSame ? "the same reference" : "a plain value"));
                    if (bSame)
                        SetDataType(pPart, keyword.dwDataKind, QStringLiteral("Bar"));
                    else
                        SetDataType(pPart, DATAKIND_ITEM, QStringLiteral("X"));
                    const QString before = editor_test::ItemValues(pPart->m_arrElems.at(1), ITEMTYPE_DATATYPE);
                    pView->FillGrid();
                    CommandManager::GetInstance()->Clear();

                    Write(way.way, *pView, text);
                    EXPECT_FALSE(pView->m_grid.IsEditing());
                    EXPECT_EQ(editor_test::ItemValues(pPart->m_arrElems.at(0), ITEMTYPE_DATATYPE), reference);
                    EXPECT_EQ(editor_test::ItemValues(pPart->m_arrElems.at(1), ITEMTYPE_DATATYPE),
                              way.way == EKeywordWay::eBlock ? reference : before);
                    EXPECT_EQ(pView->m_grid.TextMatrix(1, col), QString::fromLatin1(keyword.shown) + "Bar");
                    EXPECT_EQ(UndoAll(), bSame ? 0 : 1);
                }
            }
        }
    }
    QGuiApplication::clipboard()->clear();
}
