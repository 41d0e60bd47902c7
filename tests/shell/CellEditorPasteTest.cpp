// A paste, a delete or a cut while a cell of a work view is being edited,
// as the user brings it about: the editor's own paste keys and its context
// menu, a drop, the middle button, and the Edit menu's commands. Each is
// the Paste (Delete, Cut) command of the view, so the pasted text loses
// its TABs and FORM FEEDs, and what no profile file can hold is left out of
// the value the cell shows, with one message that counts exactly that.
// Each writes the editor's own cell alone, as one step with what was typed
// before.
#include "OpenProfileTestSupport.h"

#include "core/HoldableText.h"
#include "platform/XmlText.h"
#include "shell/resource/ResourceIds.h"
#include "tests/platform/EditorPasteWays.h"
#include "tests/platform/EditorTextInput.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <algorithm>

using namespace window_test;

namespace {

// One step of the user, on the open editor or the main window.
enum class EStep {
    eOpenAtEnd,      // F2, End
    eHome,           // Home
    eSelectRight3,   // Shift+Right three times
    eTypeUnholdable, // "a<VT>b" typed at the cursor, as an input method puts it
    eCtrlV,
    eShiftInsert,
    eContextPaste,   // the editor's own context menu, Paste
    eRightClickPaste,  // a right click inside the text, then Paste in the menu it gives
    eMenuKeyPaste,   // the menu key, then Paste
    eDrop,           // the clipboard's text dragged from elsewhere and dropped at the caret
    eMiddleButton,   // the clipboard's text as the X selection, middle-clicked at the caret
    eEscape,
    eMenuPaste,      // Edit > Paste
    eMenuDelete,     // Edit > Delete
    eMenuCut,        // Edit > Cut
};

struct ST_EDITOR_CASE {
    const char* name;
    const char16_t* start;     // the cell's value before
    const char16_t* clipboard;
    std::vector<EStep> steps;
    const char16_t* value;     // the value after, and what the cell shows
    QStringList leftOut;       // the message's inserts; empty: no message
};

const std::vector<ST_EDITOR_CASE> kCases = {
    // The clipboard's TAB and FORM FEED go, the cell's own TAB stays.
    {"CtrlV", u"a\tb", u"X\tY\fZ", {EStep::eOpenAtEnd, EStep::eCtrlV}, u"a\tbXYZ", {}},
    {"ShiftInsert", u"a\tb", u"X\tY\fZ", {EStep::eOpenAtEnd, EStep::eShiftInsert}, u"a\tbXYZ", {}},
    {"ContextMenuPaste", u"a\tb", u"X\tY\fZ", {EStep::eOpenAtEnd, EStep::eContextPaste}, u"a\tbXYZ", {}},
    // A right click inside the text gives the text box's menu, whose Paste
    // goes in at the caret: the view's menu would replace the whole cell.
    {"RightClickPaste", u"XYhello abcdworld", u"CM", {EStep::eOpenAtEnd, EStep::eRightClickPaste},
     u"XYhello abcdworldCM", {}},
    {"MenuKeyPaste", u"a\tb", u"X\tY\fZ", {EStep::eOpenAtEnd, EStep::eMenuKeyPaste}, u"a\tbXYZ", {}},
    {"Drop", u"a\tb", u"X\tY\fZ", {EStep::eOpenAtEnd, EStep::eDrop}, u"a\tbXYZ", {}},
    {"MiddleButton", u"a\tb", u"X\tY\fZ", {EStep::eOpenAtEnd, EStep::eMiddleButton}, u"a\tbXYZ", {}},
    {"MenuPaste", u"a\tb", u"X\tY\fZ", {EStep::eOpenAtEnd, EStep::eMenuPaste}, u"a\tbXYZ", {}},
    // After Escape the next edit pastes the same way.
    {"CtrlVAfterEscape", u"a\tb", u"X\tY\fZ",
     {EStep::eOpenAtEnd, EStep::eEscape, EStep::eOpenAtEnd, EStep::eCtrlV}, u"a\tbXYZ", {}},
    // What no file can hold: left out of the value, and said once. (A
    // VERTICAL TAB pasted is no such character: it is a line break.)
    {"CtrlVUnholdable", u"DM1", u"a\001b", {EStep::eOpenAtEnd, EStep::eCtrlV}, u"DM1ab", {"1", "U+0001"}},
    {"ShiftInsertUnholdable", u"DM1", u"a\001b", {EStep::eOpenAtEnd, EStep::eShiftInsert}, u"DM1ab", {"1", "U+0001"}},
    {"ContextMenuPasteUnholdable", u"DM1", u"a\001b", {EStep::eOpenAtEnd, EStep::eContextPaste}, u"DM1ab",
     {"1", "U+0001"}},
    {"MenuPasteUnholdable", u"DM1", u"a\001b", {EStep::eOpenAtEnd, EStep::eMenuPaste}, u"DM1ab", {"1", "U+0001"}},
    {"DropUnholdable", u"DM1", u"a\001b", {EStep::eOpenAtEnd, EStep::eDrop}, u"DM1ab", {"1", "U+0001"}},
    {"MiddleButtonUnholdable", u"DM1", u"a\001b", {EStep::eOpenAtEnd, EStep::eMiddleButton}, u"DM1ab",
     {"1", "U+0001"}},
    // After Escape a drop into the next edit is a paste all the same.
    {"DropAfterEscape", u"a\tb", u"X\tY\fZ",
     {EStep::eOpenAtEnd, EStep::eEscape, EStep::eOpenAtEnd, EStep::eDrop}, u"a\tbXYZ", {}},
    // The editor holds such a character already: the paste leaves it out
    // with the clipboard's, in one message.
    {"MenuPasteAfterTyped", u"DM1", u"a\001b", {EStep::eOpenAtEnd, EStep::eTypeUnholdable, EStep::eMenuPaste},
     u"DM1abab", {"2", "U+0001"}},
    {"CtrlVAfterTyped", u"DM1", u"a\001b", {EStep::eOpenAtEnd, EStep::eTypeUnholdable, EStep::eCtrlV}, u"DM1abab",
     {"2", "U+0001"}},
    // Delete and Cut of a selection inside the editor keep the rest of it,
    // without what no file can hold.
    {"MenuDeleteInEditor", u"DM1", u"",
     {EStep::eOpenAtEnd, EStep::eTypeUnholdable, EStep::eHome, EStep::eSelectRight3, EStep::eMenuDelete}, u"ab",
     {"1", "U+000B"}},
    {"MenuCutInEditor", u"DM1", u"",
     {EStep::eOpenAtEnd, EStep::eTypeUnholdable, EStep::eHome, EStep::eSelectRight3, EStep::eMenuCut}, u"ab",
     {"1", "U+000B"}},
};

class CellEditorPasteTest : public OpenProfileTest
{
protected:
    // The element on row 1 of a parameter part whose ACCESS cell edits in a
    // list; null when the part has none.
    CMSF_Profile_ElemInfo* AccessElem() const
    {
        CMSF_Profile_PartInfo* pPart = Part(kAccessSection, kAccessPart);
        CMSF_Profile_ElemArray elems;
        if (pPart)
            pPart->GetElems(elems);
        return elems.isEmpty() ? nullptr : elems.first();
    }
    static inline const QString kAccessSection = QStringLiteral("BlockSection");
    static inline const QString kAccessPart = QStringLiteral("CInfo_Arg_Gr001");
    CMSF_Profile_ElemInfo* DeviceModel() const
    {
        CMSF_Profile_PartInfo* pPart = Part(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"));
        return pPart ? pPart->FindElem(QStringLiteral("DeviceModel")) : nullptr;
    }
    QString DataValue() const
    {
        CMSF_Profile_ItemInfo* pItem = DeviceModel()->FindItem(ITEMTYPE_DATA, 0);
        return pItem ? pItem->GetValueText() : QStringLiteral("(none)");
    }
    int DeviceModelRow() const
    {
        CMSF_Profile_ElemArray elems;
        DeviceModel()->m_pParentPart->GetElems(elems);
        return int(elems.indexOf(DeviceModel())) + 1;
    }
    // The device model's DATA cell holding value, focused and selected
    // alone in its view; null when the view does not open.
    CWorkView* FocusDataCell(const QString& value)
    {
        DeviceModel()->FindItem(ITEMTYPE_DATA, 0)->SetValueText(value);
        CWorkView* pView = FocusCell(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"), DeviceModelRow(),
                                     ITEMTYPE_DATA);
        if (!pView)
            return nullptr;
        pView->FillGrid();
        pView->m_grid.Select(DeviceModelRow(), pView->GetItemColumn(ITEMTYPE_DATA));
        return pView;
    }
    QPlainTextEdit* Editor() const { return qobject_cast<QPlainTextEdit*>(Focus()); }
    // The Edit menu opened, its command chosen.
    void ChooseMenuCommand(int id) const
    {
        QAction* pAction = Frame()->GetCommandAction(id);
        ASSERT_NE(pAction, nullptr);
        for (QObject* pOwner : pAction->associatedObjects()) {
            if (auto* pMenu = qobject_cast<QMenu*>(pOwner))
                emit pMenu->aboutToShow();
        }
        ASSERT_TRUE(pAction->isEnabled());
        pAction->trigger();
    }

    void Run(CWorkView& view, EStep step)
    {
        switch (step) {
        case EStep::eOpenAtEnd:
            QTest::keyClick(Focus(), Qt::Key_F2);
            ASSERT_NE(Editor(), nullptr);
            QTest::keyClick(Focus(), Qt::Key_End);
            break;
        case EStep::eHome:
            QTest::keyClick(Focus(), Qt::Key_Home);
            break;
        case EStep::eSelectRight3:
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(Focus(), Qt::Key_Right, Qt::ShiftModifier);
            break;
        case EStep::eTypeUnholdable:
            ASSERT_NE(Editor(), nullptr);
            Editor()->insertPlainText(QStringLiteral("a\vb"));
            break;
        case EStep::eCtrlV:
            editor_paste::PasteIntoOpenEditor(view.m_grid, editor_paste::EWay::eCtrlV);
            break;
        case EStep::eShiftInsert:
            editor_paste::PasteIntoOpenEditor(view.m_grid, editor_paste::EWay::eShiftInsert);
            break;
        case EStep::eContextPaste: {
            ASSERT_NE(Editor(), nullptr);
            std::unique_ptr<QMenu> pMenu(Editor()->createStandardContextMenu());
            QAction* pPaste = nullptr;
            for (QAction* pAction : pMenu->actions()) {
                if (pAction->objectName() == QLatin1String("edit-paste"))
                    pPaste = pAction;
            }
            ASSERT_NE(pPaste, nullptr);
            pPaste->trigger();
            break;
        }
        case EStep::eRightClickPaste:
            editor_paste::PasteIntoOpenEditor(view.m_grid, editor_paste::EWay::eRightClickMenu);
            break;
        case EStep::eMenuKeyPaste:
            editor_paste::PasteIntoOpenEditor(view.m_grid, editor_paste::EWay::eMenuKey);
            break;
        case EStep::eDrop:
            editor_paste::PasteIntoOpenEditor(view.m_grid, editor_paste::EWay::eDrop);
            break;
        case EStep::eMiddleButton:
            editor_paste::PasteIntoOpenEditor(view.m_grid, editor_paste::EWay::eMiddleButton);
            break;
        case EStep::eEscape:
            QTest::keyClick(Focus(), Qt::Key_Escape);
            ASSERT_FALSE(view.m_grid.IsEditing());
            break;
        case EStep::eMenuPaste:
            ChooseMenuCommand(ID_EDIT_PASTE);
            break;
        case EStep::eMenuDelete:
            ChooseMenuCommand(ID_EDIT_DELETE);
            break;
        case EStep::eMenuCut:
            ChooseMenuCommand(ID_EDIT_CUT);
            break;
        }
    }
};

}  // namespace

TEST_F(CellEditorPasteTest, EveryPasteDeleteAndCutInAnOpenEditorFollowsThePasteRuleAndSaysWhatItLeftOut)
{
    Start();
    ASSERT_NE(DeviceModel(), nullptr);
    for (const ST_EDITOR_CASE& c : kCases) {
        SCOPED_TRACE(c.name);
        if (std::ranges::count(c.steps, EStep::eMiddleButton) > 0
            && !editor_paste::CanTake(editor_paste::EWay::eMiddleButton))
            continue;
        CWorkView* pView = FocusDataCell(QString::fromUtf16(c.start));
        ASSERT_NE(pView, nullptr);
        QGuiApplication::clipboard()->setText(QString::fromUtf16(c.clipboard));

        CMessageRecorder messages;
        for (EStep step : c.steps)
            Run(*pView, step);
        // The command writes the cell: what it shows is the value. A paste
        // leaves the cell open on it, for typing to go on; Delete and Cut
        // end the edit.
        const EStep last = c.steps.back();
        EXPECT_EQ(pView->m_grid.IsEditing(), last != EStep::eMenuDelete && last != EStep::eMenuCut);
        const QString value = QString::fromUtf16(c.value);
        EXPECT_EQ(DataValue(), value);
        EXPECT_EQ(pView->m_grid.TextMatrix(DeviceModelRow(), pView->GetItemColumn(ITEMTYPE_DATA)), value);
        if (c.leftOut.isEmpty()) {
            EXPECT_EQ(Ids(messages), QList<unsigned>{});
        } else {
            EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_NON_XML_CHARS_DROPPED});
            EXPECT_EQ(messages.m_arrMessages.value(0).inserts, c.leftOut);
        }
        // A case that left the editor open leaves nothing to the next.
        if (pView->m_grid.IsEditing())
            QTest::keyClick(Focus(), Qt::Key_Escape);
        // What was typed and pasted in the editor is one step: Undo gives
        // back the value the cell held before the editor opened.
        EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
        CommandManager::GetInstance()->Undo();
        EXPECT_EQ(DataValue(), QString::fromUtf16(c.start));
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        CommandManager::GetInstance()->Clear();
    }
    QGuiApplication::clipboard()->clear();
}

// A value pasted onto a closed cell is read as the same text typed there:
// the blanks at its ends go, a no-break space among them, so none reaches
// the proposed file name. Typed, the same text gives the same value.
TEST_F(CellEditorPasteTest, APasteOntoACellLosesTheBlanksAtItsEndsAsTypingDoes)
{
    Start();
    ASSERT_NE(DeviceModel(), nullptr);
    const struct {
        const char* what;
        const char16_t* text;
        const char16_t* value;
    } cases[] = {
        {"a trailing no-break space", u"DM2 ", u"DM2"},
        {"spaces at both ends", u"  DM3 ", u"DM3"},
        {"an ideographic space before", u"　DM4", u"DM4"},
        {"a no-break space inside", u"DM 5", u"DM 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool bTyped : {false, true}) {
            SCOPED_TRACE(bTyped ? "typed" : "pasted");
            CWorkView* pView = FocusDataCell(QStringLiteral("DM1"));
            ASSERT_NE(pView, nullptr);
            const QString text = QString::fromUtf16(c.text);
            if (bTyped) {
                QTest::keyClick(Focus(), Qt::Key_F2);
                ASSERT_NE(Editor(), nullptr);
                Editor()->selectAll();
                Editor()->insertPlainText(text);
                QTest::keyClick(Focus(), Qt::Key_Return);
            } else {
                QGuiApplication::clipboard()->setText(text);
                ChooseMenuCommand(ID_EDIT_PASTE);
            }
            const QString value = QString::fromUtf16(c.value);
            EXPECT_EQ(DataValue(), value);
            EXPECT_EQ(pView->m_grid.TextMatrix(DeviceModelRow(), pView->GetItemColumn(ITEMTYPE_DATA)), value);
            QString name;
            Utility().MakeDefaultFileName(Utility().m_pProfile, &name);
            if (!value.contains(QChar(0x00A0))) {
                EXPECT_TRUE(name.contains(value)) << name.toStdString();
            }
            EXPECT_FALSE(name.contains(value + QChar(0x00A0)));
            if (pView->m_grid.IsEditing())
                QTest::keyClick(Focus(), Qt::Key_Escape);
            CommandManager::GetInstance()->Clear();
        }
    }
    QGuiApplication::clipboard()->clear();
}

// Rows 11 to 13 of the NAME column selected (Shift+Down twice), the editor
// opened on row 11 and a typed Z selected in it: Edit > Cut, Delete and
// Paste write row 11 alone, as one step, and leave rows 12 and 13 as they
// were.
TEST_F(CellEditorPasteTest, EditCommandsInAnOpenEditorWriteItsOwnCellOnly)
{
    const struct {
        const char* name;
        int id;
        const char* row11;      // the value after
        const char* clipboard;  // after the command
    } cases[] = {
        {"Edit > Cut", ID_EDIT_CUT, "VersionComment", "Z\r\n"},
        {"Edit > Delete", ID_EDIT_DELETE, "VersionComment", "PP"},
        {"Edit > Paste", ID_EDIT_PASTE, "VersionCommentPP", "PP"},
        {"Edit > Cut, again", ID_EDIT_CUT, "VersionComment", "Z\r\n"},
    };
    Start();
    CMSF_Profile_PartInfo* pPart = Part(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"));
    ASSERT_NE(pPart, nullptr);
    auto names = [pPart] {
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        QStringList values;
        for (int row = 11; row <= 13; ++row) {
            const CMSF_Profile_ItemInfo* pItem = elems.value(row - 1)->FindItem(ITEMTYPE_NAME, 0);
            values << (pItem ? pItem->GetValueText() : QStringLiteral("-"));
        }
        return values.join(u'|');
    };
    const QString before = names();
    ASSERT_EQ(before, QStringLiteral("VersionComment|DeviceConfigurationID|DeviceConfigurationComment"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkView* pView =
            FocusCell(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"), 11, ITEMTYPE_NAME);
        ASSERT_NE(pView, nullptr);
        QGuiApplication::clipboard()->setText(QStringLiteral("PP"));
        QTest::keyClick(Focus(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(Focus(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_NE(Editor(), nullptr);
        QTest::keyClick(Focus(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(Focus(), 'Z');
        QTest::keyClick(Focus(), Qt::Key_Left, Qt::ShiftModifier);
        ChooseMenuCommand(c.id);
        // A paste leaves the cell open for typing to go on.
        EXPECT_EQ(pView->m_grid.IsEditing(), c.id == ID_EDIT_PASTE);
        if (pView->m_grid.IsEditing())
            QTest::keyClick(Focus(), Qt::Key_Escape);
        EXPECT_EQ(names(), QString::fromLatin1(c.row11) + before.mid(before.indexOf(u'|')));
        const int col = pView->GetItemColumn(ITEMTYPE_NAME);
        EXPECT_EQ(pView->m_grid.TextMatrix(12, col), QStringLiteral("DeviceConfigurationID"));
        EXPECT_EQ(pView->m_grid.TextMatrix(13, col), QStringLiteral("DeviceConfigurationComment"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.clipboard));
        EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
        CommandManager::GetInstance()->Undo();
        EXPECT_EQ(names(), before);
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        CommandManager::GetInstance()->Clear();
    }
    QGuiApplication::clipboard()->clear();
}

// Edit > Cut and Edit > Delete in an open editor with nothing selected
// leave everything as it was: the editor stays open with its text, no step
// is recorded and the profile stays unmodified.
TEST_F(CellEditorPasteTest, CutAndDeleteWithNothingSelectedInAnOpenEditorDoNothing)
{
    Start();
    const struct {
        const char* name;
        int id;
        bool bTyped;  // "x" typed at the end first
    } cases[] = {
        {"Edit > Cut", ID_EDIT_CUT, false},
        {"Edit > Delete", ID_EDIT_DELETE, false},
        {"Edit > Cut after typing", ID_EDIT_CUT, true},
        {"Edit > Delete after typing", ID_EDIT_DELETE, true},
    };
    const QString value = DataValue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkView* pView = FocusCell(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"), DeviceModelRow(),
                                     ITEMTYPE_DATA);
        ASSERT_NE(pView, nullptr);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        Run(*pView, EStep::eOpenAtEnd);
        if (c.bTyped)
            QTest::keyClick(Focus(), 'x');
        ASSERT_EQ(pView->m_grid.EditSelLength(), 0);
        ChooseMenuCommand(c.id);
        EXPECT_TRUE(pView->m_grid.IsEditing());
        EXPECT_EQ(pView->m_grid.EditText(), c.bTyped ? value + u'x' : value);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
        QTest::keyClick(Focus(), Qt::Key_Escape);
        EXPECT_EQ(DataValue(), value);
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
    }
    QGuiApplication::clipboard()->clear();
}

// Typing commits through the grid, which leaves the characters out and
// reports them; the view says it, once, and a save takes the value.
TEST_F(CellEditorPasteTest, ATypedCharacterNoFileCanHoldIsLeftOutWithOneMessageAndTheSaveTakesTheValue)
{
    Start();
    CWorkView* pView =
        FocusCell(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"), DeviceModelRow(), ITEMTYPE_DATA);
    ASSERT_NE(pView, nullptr);
    const QString before = DataValue();
    CMessageRecorder messages;
    QTest::keyClick(Focus(), Qt::Key_F2);
    QTest::keyClick(Focus(), Qt::Key_End);
    ASSERT_NE(Editor(), nullptr);
    Editor()->insertPlainText(QStringLiteral("x\x1by"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(DataValue(), before + QStringLiteral("xy"));
    ASSERT_EQ(Ids(messages), QList<unsigned>{IDS_NON_XML_CHARS_DROPPED});
    EXPECT_EQ(messages.m_arrMessages[0].inserts, (QStringList{"1", "U+001B"}));

    messages.m_arrMessages.clear();
    Frame()->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_WRITTEN});
}

// A block is split into cells before anything is left out: a left-out
// character makes no row and no quote.
TEST_F(CellEditorPasteTest, ALeftOutCharacterLeavesThePastedCellsAsTheyWereRead)
{
    Start();
    struct {
        const char16_t* clipboard;
        const char16_t* value;
        const char16_t* next;  // the value of the row below, which keeps its own
    } const cases[] = {
        {u"a\r\001\nb", u"a\r\nb", nullptr},
        {u"\"a\"\001\"b\"", u"\"a\"\"b\"", nullptr},
        {u"\"a\001b\"\r\nc\r\n", u"ab", u"c"},
    };
    CMSF_Profile_PartInfo* pPart = Part(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"));
    ASSERT_NE(pPart, nullptr);
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    const int row = DeviceModelRow();
    ASSERT_LT(row, elems.size());
    CMSF_Profile_ElemInfo* pNext = elems.at(row);
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.clipboard).toStdString());
        const QString nextBefore = pNext->FindItem(ITEMTYPE_DATA, 0) ? pNext->FindItem(ITEMTYPE_DATA, 0)->GetValueText()
                                                                     : QString();
        CWorkView* pView = FocusCell(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"), row, ITEMTYPE_DATA);
        ASSERT_NE(pView, nullptr);
        QGuiApplication::clipboard()->setText(QString::fromUtf16(c.clipboard));
        CMessageRecorder messages;
        ChooseMenuCommand(ID_EDIT_PASTE);
        EXPECT_EQ(DataValue(), QString::fromUtf16(c.value));
        const CMSF_Profile_ItemInfo* pNextItem = pNext->FindItem(ITEMTYPE_DATA, 0);
        EXPECT_EQ(pNextItem ? pNextItem->GetValueText() : QString(), c.next ? QString::fromUtf16(c.next) : nextBefore);
        ASSERT_EQ(Ids(messages), QList<unsigned>{IDS_NON_XML_CHARS_DROPPED});
        EXPECT_EQ(messages.m_arrMessages[0].inserts, (QStringList{"1", "U+0001"}));
        CommandManager::GetInstance()->Undo();
    }
    QGuiApplication::clipboard()->clear();
}

// A VERTICAL TAB of the clipboard, as a word processor copies a line break
// inside a paragraph, is a line break inside its cell: onto a closed cell
// and into an open editor it arrives as CR-LF, and nothing is said.
TEST_F(CellEditorPasteTest, APastedVerticalTabIsALineBreakInItsCell)
{
    Start();
    ASSERT_NE(DeviceModel(), nullptr);
    const struct {
        const char* what;
        const char16_t* clipboard;
        bool bOpen;  // into an open editor, at the end of "DM1"
        const char16_t* data;  // the value after
    } cases[] = {
        {"onto a closed cell", u"a\vb", false, u"a\r\nb"},
        {"a block of two cells", u"a\vb\tc\r\n", false, u"a\r\nb"},
        {"into an open editor", u"a\vb", true, u"DM1a\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const quint32 itemType : {ITEMTYPE_DATA}) {
            DeviceModel()->FindItem(ITEMTYPE_DATA, 0)->SetValueText(QStringLiteral("DM1"));
            CWorkView* pView = FocusCell(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"),
                                         DeviceModelRow(), itemType);
            ASSERT_NE(pView, nullptr);
            pView->FillGrid();
            pView->m_grid.Select(DeviceModelRow(), pView->GetItemColumn(itemType));
            QGuiApplication::clipboard()->setText(QString::fromUtf16(c.clipboard));
            CMessageRecorder messages;
            if (c.bOpen) {
                Run(*pView, EStep::eOpenAtEnd);
                Run(*pView, EStep::eCtrlV);
            } else {
                ChooseMenuCommand(ID_EDIT_PASTE);
            }
            const CMSF_Profile_ItemInfo* pItem = DeviceModel()->FindItem(itemType, 0);
            ASSERT_NE(pItem, nullptr);
            EXPECT_EQ(pItem->GetValueText(), QString::fromUtf16(c.data));
            EXPECT_EQ(Ids(messages), QList<unsigned>{});
            if (pView->m_grid.IsEditing())
                QTest::keyClick(Focus(), Qt::Key_Escape);
            CommandManager::GetInstance()->Clear();
        }
    }
    QGuiApplication::clipboard()->clear();
}

// The ACCESS cell edits in a list that takes typing: its line's paste keys,
// its own menu (a right click inside the text, the menu key), a drop and
// the middle button all follow the Paste rule with the text they bring, and
// the user is told once what was left out.
TEST_F(CellEditorPasteTest, EveryPasteIntoAListCellFollowsThePasteRule)
{
    Start();
    CMSF_Profile_ElemInfo* pElem = AccessElem();
    ASSERT_NE(pElem, nullptr);
    for (const editor_paste::ST_WAY& way : editor_paste::kWays) {
        SCOPED_TRACE(way.name);
        CWorkView* pView = FocusCell(kAccessSection, kAccessPart, 1, ITEMTYPE_ACCESS);
        ASSERT_NE(pView, nullptr);
        QGuiApplication::clipboard()->setText(QStringLiteral("S\tT\fR\001I"));
        QTest::keyClick(Focus(), 'Q');
        ASSERT_TRUE(pView->m_grid.IsEditing());
        CMessageRecorder messages;
        ASSERT_NO_FATAL_FAILURE(editor_paste::PasteIntoOpenEditor(pView->m_grid, way.way));
        // Written, and open again for typing to go on.
        EXPECT_TRUE(pView->m_grid.IsEditing());
        if (pView->m_grid.IsEditing())
            QTest::keyClick(Focus(), Qt::Key_Escape);
        const CMSF_Profile_ItemInfo* pItem = pElem->FindItem(ITEMTYPE_ACCESS, 0);
        EXPECT_EQ(pItem ? pItem->GetValueText() : QString(), QStringLiteral("QSTRI"));
        EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_NON_XML_CHARS_DROPPED});
        EXPECT_EQ(messages.m_arrMessages.value(0).inserts, (QStringList{"1", "U+0001"}));
        CommandManager::GetInstance()->Undo();
    }
    QGuiApplication::clipboard()->clear();
}

namespace {

// The value of an item of the first element of a part, as the program's
// reader finds it in a saved file; "(unread)" when the file cannot be read.
QString ReadBackValue(const QString& path, const QString& section, const QString& part, quint32 itemType)
{
    try {
        CMSF_Profile_ProfileData profile(path, 16);
        CMSF_Profile_SectionInfo* pSection = profile.FindSection(section);
        CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(part) : nullptr;
        CMSF_Profile_ElemArray elems;
        if (pPart)
            pPart->GetElems(elems);
        const CMSF_Profile_ItemInfo* pItem = elems.isEmpty() ? nullptr : elems.first()->FindItem(itemType, 0);
        return pItem ? pItem->GetValueText() : QString();
    } catch (...) {
        return QStringLiteral("(unread)");
    }
}

}  // namespace

// A value read from a project file, however awkward its characters (the
// no-break spaces of imported vendor names, line and paragraph separators,
// a lone LF beside CR LF), is opened in its cell and left with Return
// without a key typed: the value stays exactly, no step is recorded, the
// profile stays unmodified, and the saved file holds the value as it was.
TEST_F(CellEditorPasteTest, ACellOpenedAndLeftWithoutTypingKeepsItsValueExactly)
{
    const QString section = QStringLiteral("BlockSection");
    const QString part = QStringLiteral("CInfo_Arg_Gr001");
    const char16_t* const texts[] = {
        u"p\u00A0q\u2028w",        u"Ver\u00A0A\nB\u2029C", u"soft\u00ADhy\uFEFFph\uFFFCen",
        u"e\u0301\U0001F600",      u"lone\nLF\r\nCR LF",    u"tab\there",
    };
    const struct {
        quint32 itemType;
        bool bList;
    } cells[] = {{ITEMTYPE_NAME, false}, {ITEMTYPE_ACCESS, true}};
    Start();
    CMessageRecorder saved;  // the save's own message
    int nRound = 0;
    for (const auto& cell : cells) {
        for (const char16_t* pszText : texts) {
            const QString text = QString::fromUtf16(pszText);
            // Only the free-text items hold line breaks.
            if (cell.bList && (text.contains(u'\n') || text.contains(u'\r')))
                continue;
            SCOPED_TRACE(GetItemTypeName(cell.itemType).toStdString() + " " + text.toStdString());
            // The value goes into the file, and the file is opened again.
            CMSF_Profile_PartInfo* pPart = Part(section, part);
            ASSERT_NE(pPart, nullptr);
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            ASSERT_FALSE(elems.isEmpty());
            CMSF_Profile_ItemInfo* pItem = elems.first()->FindItem(cell.itemType, 0);
            ASSERT_NE(pItem, nullptr);
            pItem->SetValueText(text);
            Utility().SaveProfile(m_strPath);
            ASSERT_EQ(ReadBackValue(m_strPath, section, part, cell.itemType), text);
            m_app->OpenProfileFile(m_strPath);
            CommandManager::GetInstance()->Clear();

            CWorkView* pView = FocusCell(section, part, 1, cell.itemType);
            ASSERT_NE(pView, nullptr);
            const int col = pView->GetItemColumn(cell.itemType);
            ASSERT_EQ(pView->m_grid.TextMatrix(1, col), text);
            saved.m_arrMessages.clear();
            QTest::keyClick(Focus(), Qt::Key_F2);
            ASSERT_TRUE(pView->m_grid.IsEditing());
            QTest::keyClick(Focus(), Qt::Key_Return);  // in the open list of a list cell
            EXPECT_FALSE(pView->m_grid.IsEditing());
            EXPECT_EQ(pView->m_grid.TextMatrix(1, col), text);
            EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
            EXPECT_EQ(m_app->IsDocumentModified(), 0);
            EXPECT_EQ(Ids(saved), QList<unsigned>{});

            // Another cell typed into, so that the save writes the profile.
            const char typed = char('a' + nRound++);
            pView->m_grid.Select(1, pView->GetItemColumn(ITEMTYPE_COMMENT));
            QTest::keyClick(Focus(), typed);
            QTest::keyClick(Focus(), Qt::Key_Return);
            ASSERT_EQ(m_app->IsDocumentModified(), 1);
            m_app->OnFileSave();
            EXPECT_EQ(ReadBackValue(m_strPath, section, part, ITEMTYPE_COMMENT), QString(QLatin1Char(typed)));
            EXPECT_EQ(ReadBackValue(m_strPath, section, part, cell.itemType), text);
        }
    }
}

// Edit > Copy (the menu's and the toolbar's action) in an open editor does
// what the editor's Ctrl+C does: nothing selected copies nothing, and the
// clipboard keeps its text for the next paste; a selection is copied.
TEST_F(CellEditorPasteTest, EditCopyInAnOpenEditorCopiesWhatCtrlCCopies)
{
    Start();
    const struct {
        const char* name;
        bool bMenu;
        bool bSelect;  // Shift+Home first
        const char* clipboard;  // after the copy
    } cases[] = {
        {"Edit > Copy, nothing selected", true, false, "kept"},
        {"Ctrl+C, nothing selected", false, false, "kept"},
        {"Edit > Copy, a selection", true, true, "abc\r\n"},
        {"Edit > Copy, nothing selected, again", true, false, "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkView* pView = FocusDataCell(QStringLiteral("abc"));
        ASSERT_NE(pView, nullptr);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        Run(*pView, EStep::eOpenAtEnd);
        if (c.bSelect)
            QTest::keyClick(Focus(), Qt::Key_Home, Qt::ShiftModifier);
        if (c.bMenu)
            ChooseMenuCommand(ID_EDIT_COPY);
        else
            QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(pView->m_grid.IsEditing());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.clipboard));
        QTest::keyClick(Focus(), Qt::Key_Escape);

        // The next paste over a cell takes what the clipboard holds.
        CMessageRecorder messages;
        DeviceModel()->FindItem(ITEMTYPE_DATA, 0)->SetValueText(QStringLiteral("keepme"));
        pView->FillGrid();
        pView->m_grid.Select(DeviceModelRow(), pView->GetItemColumn(ITEMTYPE_DATA));
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(DataValue(), c.bSelect ? QStringLiteral("abc") : QStringLiteral("kept"));
        // The paste undone brings the item back, whatever the paste did.
        CommandManager::GetInstance()->Undo();
        CommandManager::GetInstance()->Clear();
    }
    QGuiApplication::clipboard()->clear();
}

// Keys typed at two places of a value read from a project file, the box's
// own undo among them, change only what was typed: every line break the
// user did not touch is saved with its own characters.
TEST_F(CellEditorPasteTest, EditsInAnOpenCellKeepEveryCharacterNotTouchedThroughTheSave)
{
    const QString section = QStringLiteral("BlockSection");
    const QString part = QStringLiteral("CInfo_Arg_Gr001");
    using Keys = std::vector<std::pair<int, Qt::KeyboardModifiers>>;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const struct {
        const char16_t* value;
        Keys keys;
        const char16_t* saved;
    } cases[] = {
        {u"lone\nLF", {{Qt::Key_Home, ctrl}, {Qt::Key_X, {}}, {Qt::Key_End, ctrl}, {Qt::Key_Y, {}}}, u"xlone\nLFy"},
        {u"x\r\r\ny", {{Qt::Key_End, ctrl}, {Qt::Key_Z, {}}}, u"x\r\r\nyz"},
        {u"a\r\n\rb", {{Qt::Key_Home, ctrl}, {Qt::Key_Right, {}}, {Qt::Key_Delete, {}}}, u"a\rb"},
        {u"p\u00A0q\nr\u2028s\u2029t",
         {{Qt::Key_End, ctrl}, {Qt::Key_W, {}}, {Qt::Key_Home, ctrl}, {Qt::Key_Delete, {}}, {Qt::Key_Z, ctrl}},
         u"p\u00A0q\nr\u2028s\u2029tw"},
    };
    Start();
    for (const auto& c : cases) {
        const QString value = QString::fromUtf16(c.value);
        SCOPED_TRACE(QString(value).replace(u'\r', u'R').replace(u'\n', u'N').toStdString());
        CMSF_Profile_PartInfo* pPart = Part(section, part);
        ASSERT_NE(pPart, nullptr);
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        ASSERT_FALSE(elems.isEmpty());
        elems.first()->FindItem(ITEMTYPE_NAME, 0)->SetValueText(value);
        Utility().SaveProfile(m_strPath);
        m_app->OpenProfileFile(m_strPath);
        CommandManager::GetInstance()->Clear();

        CWorkView* pView = FocusCell(section, part, 1, ITEMTYPE_NAME);
        ASSERT_NE(pView, nullptr);
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_NE(Editor(), nullptr);
        for (const auto& [nKey, modifiers] : c.keys)
            QTest::keyClick(Focus(), Qt::Key(nKey), modifiers);
        QTest::keyClick(Focus(), Qt::Key_Return);
        ASSERT_FALSE(pView->m_grid.IsEditing());
        QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
        EXPECT_EQ(ReadBackValue(m_strPath, section, part, ITEMTYPE_NAME), QString::fromUtf16(c.saved));
    }
}

// In an open editor every copy gives one text for one selection: the
// editor's Ctrl+C, its own menu's Copy and Edit > Copy (the menu's and the
// toolbar's action) all put the cell's characters on the clipboard, a
// no-break space and a lone line break as they are.
TEST_F(CellEditorPasteTest, EveryCopyInAnOpenEditorGivesTheCellsCharacters)
{
    Start();
    const QString value = QString::fromUtf16(u"MSTRIaZ\u00A0ker\nL");
    const QString expected = QString::fromUtf16(u"\"MSTRIaZ\u00A0ker\nL\"\r\n");
    enum class EWay { eCtrlC, eEditorMenu, eEditCopy };
    for (const EWay way : {EWay::eCtrlC, EWay::eEditorMenu, EWay::eEditCopy}) {
        SCOPED_TRACE(int(way));
        CWorkView* pView = FocusDataCell(value);
        ASSERT_NE(pView, nullptr);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_NE(Editor(), nullptr);
        QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
        switch (way) {
        case EWay::eCtrlC:
            QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
            break;
        case EWay::eEditorMenu: {
            std::unique_ptr<QMenu> pMenu(Editor()->createStandardContextMenu());
            for (QAction* pAction : pMenu->actions()) {
                if (pAction->objectName() == QLatin1String("edit-copy"))
                    pAction->trigger();
            }
            break;
        }
        case EWay::eEditCopy:
            ChooseMenuCommand(ID_EDIT_COPY);
            break;
        }
        EXPECT_TRUE(pView->m_grid.IsEditing());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
        QTest::keyClick(Focus(), Qt::Key_Escape);
    }
    QGuiApplication::clipboard()->clear();
}

// A list opened on a value that is none of its entries takes no entry the
// user did not move to: Shift, Ctrl or F2 in the open list, then Return,
// leave the value and record no step; a paste into it takes the value the
// editor holds, with no entry in front of it.
TEST_F(CellEditorPasteTest, AnOpenListTakesOnlyAnEntryTheUserMovedTo)
{
    Start();
    // Asked anew each time: an undo puts back items of its own.
    const auto access = [&]() -> CMSF_Profile_ItemInfo* {
        CMSF_Profile_ElemInfo* pElem = AccessElem();
        return pElem ? pElem->FindItem(ITEMTYPE_ACCESS, 0) : nullptr;
    };
    ASSERT_NE(access(), nullptr);
    const QString value = QStringLiteral("NOT_AN_ENTRY");
    for (const int nKey : {int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_F2)}) {
        SCOPED_TRACE(nKey);
        access()->SetValueText(value);
        CWorkView* pView = FocusCell(kAccessSection, kAccessPart, 1, ITEMTYPE_ACCESS);
        ASSERT_NE(pView, nullptr);
        pView->FillGrid();
        const int col = pView->GetItemColumn(ITEMTYPE_ACCESS);
        pView->m_grid.Select(1, col);
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(pView->m_grid.IsEditing());
        const Qt::KeyboardModifiers modifiers = nKey == Qt::Key_Shift     ? Qt::ShiftModifier
                                              : nKey == Qt::Key_Control ? Qt::ControlModifier
                                                                          : Qt::NoModifier;
        QTest::keyClick(Focus(), Qt::Key(nKey), modifiers);
        if (pView->m_grid.IsEditing())
            QTest::keyClick(Focus(), Qt::Key_Return);
        if (pView->m_grid.IsEditing())
            QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_FALSE(pView->m_grid.IsEditing());
        EXPECT_EQ(access()->GetValueText(), value);
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        CommandManager::GetInstance()->Clear();
    }
    // A paste with the list open.
    access()->SetValueText(value);
    CWorkView* pView = FocusCell(kAccessSection, kAccessPart, 1, ITEMTYPE_ACCESS);
    ASSERT_NE(pView, nullptr);
    pView->FillGrid();
    pView->m_grid.Select(1, pView->GetItemColumn(ITEMTYPE_ACCESS));
    QTest::keyClick(Focus(), Qt::Key_F2);
    QGuiApplication::clipboard()->setText(QStringLiteral("R\vW"));
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    if (pView->m_grid.IsEditing())
        QTest::keyClick(Focus(), Qt::Key_Escape);
    // In place of the text the editor holds, all of it selected as F2 left
    // it, no entry before it.
    EXPECT_EQ(access()->GetValueText(), QStringLiteral("RW"));
    int nSteps = 0;
    while (CommandManager::GetInstance()->CanUndo()) {
        CommandManager::GetInstance()->Undo();
        ++nSteps;
    }
    EXPECT_EQ(nSteps, 1);
    EXPECT_EQ(access()->GetValueText(), value);
    CommandManager::GetInstance()->Clear();
    QGuiApplication::clipboard()->clear();
}

// The DATATYPE list, opened with F2 on a value that is none of its entries
// (STRING_U(256) where the list offers STRING_U(?)), keeps the value's text
// selected whole and takes nothing the user did not choose: a letter no
// entry starts with, or Space, then Return leave the value with no step. A
// copy or a cut in the open list puts the cell's text on the clipboard,
// never the entry the list marks by itself; a paste, or a letter typed once
// Escape closed the list, replaces the whole text.
TEST_F(CellEditorPasteTest, TheDataTypeListOnAValueNoEntryHoldsChangesOnlyWhatTheUserChose)
{
    const QString section = QStringLiteral("DeviceSection");
    const QString part = QStringLiteral("DeviceInfo");
    const QString value = QStringLiteral("STRING_U(256)");
    Start();
    CMSF_Profile_PartInfo* pPart = Part(section, part);
    ASSERT_NE(pPart, nullptr);
    CMSF_Profile_ElemInfo* pElem = pPart->FindElem(QStringLiteral("DeviceTypeDetail"));
    ASSERT_NE(pElem, nullptr);
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    const int row = int(elems.indexOf(pElem)) + 1;
    // Asked anew each time: an undo puts back items of its own.
    const auto dataType = [pElem]() -> QString {
        const CMSF_Profile_ItemInfo* pItem = pElem->FindItem(ITEMTYPE_DATATYPE, 0);
        return pItem ? pItem->GetValueText() : QStringLiteral("(none)");
    };
    ASSERT_EQ(dataType(), value);
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers] { QTest::keyClick(Focus(), k, modifiers); };
    };
    const auto type = [](char c) { return [c] { QTest::keyClick(Focus(), c); }; };
    const struct {
        const char* name;
        const char* clipboard;  // before
        std::vector<std::function<void()>> keys;  // after F2, in the open list
        const char* value;      // after
        const char* copied;     // the clipboard after; null: as before
    } cases[] = {
        {"a letter no entry starts with", "kept", {type('q'), key(Qt::Key_Return)}, "STRING_U(256)", nullptr},
        {"Space", "kept", {key(Qt::Key_Space), key(Qt::Key_Return)}, "STRING_U(256)", nullptr},
        {"Ctrl+C", "kept", {key(Qt::Key_C, Qt::ControlModifier), key(Qt::Key_Return)}, "STRING_U(256)",
         "STRING_U(256)\r\n"},
        {"Ctrl+X", "kept", {key(Qt::Key_X, Qt::ControlModifier), key(Qt::Key_Escape)}, "STRING_U(256)",
         "STRING_U(256)\r\n"},
        // The paste writes the cell, which opens again: Return, nothing
        // typed, ends it.
        {"Ctrl+V", "UINT16", {key(Qt::Key_V, Qt::ControlModifier), key(Qt::Key_Return)}, "UINT16", nullptr},
        {"Escape, then a letter", "kept", {key(Qt::Key_Escape), type('X'), key(Qt::Key_Return)},
         "X", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkView* pView = FocusCell(section, part, row, ITEMTYPE_DATATYPE);
        ASSERT_NE(pView, nullptr);
        const int col = pView->GetItemColumn(ITEMTYPE_DATATYPE);
        ASSERT_EQ(pView->m_grid.TextMatrix(row, col), value);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(pView->m_grid.IsEditing());
        ASSERT_EQ(pView->m_grid.EditSelLength(), value.size()) << "F2 leaves the whole text selected";
        for (const auto& press : c.keys)
            press();
        EXPECT_FALSE(pView->m_grid.IsEditing());
        // An edit the keys left open leaves nothing to the next case.
        for (int i = 0; i < 2 && pView->m_grid.IsEditing(); ++i)
            QTest::keyClick(Focus(), Qt::Key_Escape);
        const QString after = QString::fromLatin1(c.value);
        EXPECT_EQ(dataType(), after);
        EXPECT_EQ(pView->m_grid.TextMatrix(row, col), after);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.copied ? c.copied : c.clipboard));
        EXPECT_EQ(CommandManager::GetInstance()->CanUndo(), after != value);
        if (CommandManager::GetInstance()->CanUndo())
            CommandManager::GetInstance()->Undo();
        EXPECT_EQ(dataType(), value);
        CommandManager::GetInstance()->Clear();
    }
    QGuiApplication::clipboard()->clear();
}

// The ACCESS list holds a blank entry among its values. Only the user's
// choice in the open list changes the cell: Space finds no blank entry,
// the wheel over the closed list and a commit into it end no edit, and a
// copy with the highlight moved takes the cell's own value, and Tab or
// Shift+Tab with it moved close the list and leave the cell. Each leaves
// the item as it was and records nothing.
TEST_F(CellEditorPasteTest, TheAccessListChangesOnlyByTheUsersChoice)
{
    Start();
    CMSF_Profile_ElemInfo* pElem = AccessElem();
    ASSERT_NE(pElem, nullptr);
    const auto access = [pElem] {
        const CMSF_Profile_ItemInfo* pItem = pElem->FindItem(ITEMTYPE_ACCESS, 0);
        return pItem ? pItem->GetValueText() : QStringLiteral("(none)");
    };
    const QString value = access();
    ASSERT_FALSE(value.trimmed().isEmpty());
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers] { QTest::keyClick(Focus(), k, modifiers); };
    };
    const struct {
        const char* name;
        std::vector<std::function<void()>> input;  // after F2, in the open list
        bool bCopies;
        bool bLeaves = false;  // the input itself ends the edit
    } cases[] = {
        {"Space", {key(Qt::Key_Space), key(Qt::Key_Return)}, false},
        {"Escape, the wheel",
         {key(Qt::Key_Escape),
          [] {
              auto* pCombo = qobject_cast<QComboBox*>(Focus());
              ASSERT_NE(pCombo, nullptr);
              editor_input::Wheel(pCombo, -120);
              editor_input::Wheel(pCombo, -120);
          },
          key(Qt::Key_Return)},
         false},
        {"Down, Ctrl+C", {key(Qt::Key_Down), key(Qt::Key_C, Qt::ControlModifier), key(Qt::Key_Escape)}, true},
        {"Down, Tab", {key(Qt::Key_Down), key(Qt::Key_Tab)}, false, true},
        {"Down, Shift+Tab", {key(Qt::Key_Down), key(Qt::Key_Backtab, Qt::ShiftModifier)}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkView* pView = FocusCell(kAccessSection, kAccessPart, 1, ITEMTYPE_ACCESS);
        ASSERT_NE(pView, nullptr);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(pView->m_grid.IsEditing());
        for (const auto& press : c.input)
            press();
        if (c.bLeaves) {
            EXPECT_FALSE(pView->m_grid.IsEditing());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
        for (int i = 0; i < 2 && pView->m_grid.IsEditing(); ++i)
            QTest::keyClick(Focus(), Qt::Key_Escape);
        EXPECT_EQ(access(), value);
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.bCopies ? value + QStringLiteral("\r\n") : QStringLiteral("kept"));
        CommandManager::GetInstance()->Clear();
    }
    QGuiApplication::clipboard()->clear();
}

// A drop into an open editor is a paste like any other: the same rule, the
// same message.
TEST_F(CellEditorPasteTest, ADropIntoAnOpenEditorTakesThePasteRule)
{
    Start();
    CWorkView* pView = FocusDataCell(QStringLiteral("ab"));
    ASSERT_NE(pView, nullptr);
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClick(Focus(), Qt::Key_End);
    CMessageRecorder messages;
    QMimeData dragged;
    dragged.setText(QStringLiteral("S\tT\fR\001I"));
    QWidget* pViewport = Editor()->viewport();
    const QPoint pt = Editor()->cursorRect().center();
    QDragEnterEvent enter(pt, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pViewport, &enter);
    QDropEvent drop(pt, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pViewport, &drop);
    if (pView->m_grid.IsEditing())
        QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(DataValue(), QStringLiteral("abSTRI"));
    EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_NON_XML_CHARS_DROPPED});
    EXPECT_EQ(messages.m_arrMessages.value(0).inserts, (QStringList{QStringLiteral("1"), QStringLiteral("U+0001")}));
    CommandManager::GetInstance()->Clear();
}

// Row 11 of the device information ("VersionComment"): an edit that gives a
// cell back what it holds, pasted or typed, records nothing. A paste of the
// cell's own text (a one-line cell dropping a pasted line break, a list
// taking its own entry, a character no file can hold left out, into the
// open or the closed cell) and a reference keyword typed in another case
// over the value it names each end the edit with the cell's text shown, no
// message, Edit > Undo off and the profile unmodified; Close then asks
// nothing. Each runs after the others, as the same edit made again.
TEST_F(CellEditorPasteTest, AnEditThatGivesTheCellBackItsValueRecordsNothing)
{
    const struct {
        const char* name;
        quint32 itemType;
        const char* value;      // the cell's saved text before the edit
        const char* clipboard;  // pasted over the whole text; null: typed
        const char* typed;      // typed over the whole text, the list closed first
        bool bClosedCell = false;  // the clipboard pasted with Ctrl+V on the closed cell
    } cases[] = {
        {"its own text pasted", ITEMTYPE_NAME, "VersionComment", "VersionComment", nullptr},
        {"a line break a one-line cell drops", ITEMTYPE_CATEGORY, "COMMON", "COM\nMON", nullptr},
        {"a list's own entry pasted", ITEMTYPE_DATATYPE, "STRING_U(256)", "STRING_U(256)", nullptr},
        {"a keyword in another case", ITEMTYPE_DATATYPE, "STRUCT Foo", nullptr, "struct Foo"},
        {"a keyword with more blanks", ITEMTYPE_DATATYPE, "STRUCT Foo", nullptr, "struct   Foo"},
        {"its own text pasted, again", ITEMTYPE_NAME, "VersionComment", "VersionComment", nullptr},
        {"its own text and a character left out", ITEMTYPE_NAME, "VersionComment", "VersionComment\x01", nullptr},
        {"the same into the closed cell", ITEMTYPE_NAME, "VersionComment", "VersionComment\x01", nullptr, true},
    };
    const QString section = QStringLiteral("DeviceSection");
    const QString part = QStringLiteral("DeviceInfo");
    const int row = 11;
    Start();
    // Typed over the whole text, Return; a list opened by F2 is closed
    // first so that the keys go to its line.
    const auto typeOver = [](const QString& text) {
        QTest::keyClick(Focus(), Qt::Key_F2);
        if (QApplication::activePopupWidget())
            QTest::keyClick(Focus(), Qt::Key_Escape);
        QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Focus(), text);
        QTest::keyClick(Focus(), Qt::Key_Return);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString value = QString::fromLatin1(c.value);
        CWorkView* pView = FocusCell(section, part, row, c.itemType);
        ASSERT_NE(pView, nullptr);
        const int col = pView->GetItemColumn(c.itemType);
        // Saved, so that each case starts unmodified whatever the one
        // before it left.
        if (pView->m_grid.TextMatrix(row, col) != value)
            typeOver(value);
        if (m_app->IsDocumentModified() != 0) {
            CMessageRecorder saving;
            QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
        }
        ASSERT_EQ(pView->m_grid.TextMatrix(row, col), value);
        ASSERT_EQ(m_app->IsDocumentModified(), 0);
        CMSF_Profile_ElemInfo* pElem = pView->m_pPartInfo->FindElem(QStringLiteral("VersionComment"));
        ASSERT_NE(pElem, nullptr);
        ASSERT_EQ(CWorkView::GetItemCellText(pElem, c.itemType), value);

        CMessageRecorder shown;
        if (c.bClosedCell) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
            Frame()->UpdateCommandUI();
            QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        } else if (c.clipboard) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
            QTest::keyClick(Focus(), Qt::Key_F2);
            ASSERT_TRUE(pView->m_grid.IsEditing());
            QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
            if (pView->m_grid.IsEditing())
                QTest::keyClick(Focus(), Qt::Key_Return);
        } else {
            typeOver(QString::fromLatin1(c.typed));
        }
        EXPECT_FALSE(pView->m_grid.IsEditing());
        EXPECT_EQ(pView->m_grid.TextMatrix(row, col), value);
        EXPECT_EQ(CWorkView::GetItemCellText(pElem, c.itemType), value);
        EXPECT_FALSE(Frame()->IsCommandEnabled(ID_EDIT_UNDO));
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
        EXPECT_EQ(Ids(shown), QList<unsigned>{});
    }
    QGuiApplication::clipboard()->clear();
    CMessageRecorder closing;
    closing.m_arrAnswers = {IDCANCEL};
    m_app->OnFileClose();
    EXPECT_TRUE(closing.m_arrMessages.isEmpty()) << closing.m_arrMessages.value(0).text.toStdString();
    EXPECT_FALSE(Utility().m_bProfileOpen);
}

// DeviceInfo, DATATYPE: `struct Bar` typed into row 11 (VersionComment) and
// the same text pasted from the clipboard with Ctrl+V into row 12
// (DeviceConfigurationID), a closed cell, each save a reference to the
// structure Bar, as the cells show it.
// A list cell holding a condition reference beside a plain value (the
// TARGET of the first message), copied with Ctrl+C and pasted with Ctrl+V
// onto the next message: both keep the reference through Ctrl+S.
TEST_F(CellEditorPasteTest, AListCellCopiedAndPastedByKeysKeepsItsConditionReference)
{
    const QString section = QStringLiteral("CommIfSection");
    const QString part = QStringLiteral("CInfo_Message_Data");
    QFile fixture(kEditorPathsFixture);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray xml = fixture.readAll();
    const QByteArray target = "<p:name><p:item>Unit1</p:item></p:name><p:target><p:item>CInfo_CommIf_Data.CInfo_C_Gr001"
                              "</p:item></p:target>";
    ASSERT_EQ(xml.count(target), 1);
    xml.replace(target, "<p:name><p:item>Unit1</p:item></p:name><p:target><p:conditionRefItem>C1.RESULT1"
                        "</p:conditionRefItem><p:item>x</p:item></p:target>");
    const QString source = m_files.filePath(QStringLiteral("condition-target.kvdproj"));
    QFile written(source);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly) && written.write(xml) == xml.size());
    written.close();
    Start(source);

    CWorkView* pView = FocusCell(section, part, 1, ITEMTYPE_TARGET);
    ASSERT_NE(pView, nullptr);
    const int col = pView->GetItemColumn(ITEMTYPE_TARGET);
    const QString shown = QStringLiteral("CONDITION C1.RESULT1,\r\nx");
    EXPECT_EQ(pView->m_grid.TextMatrix(1, col), shown);
    Frame()->UpdateCommandUI();
    QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(FocusCell(section, part, 2, ITEMTYPE_TARGET), pView);
    Frame()->UpdateCommandUI();
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pView->m_grid.TextMatrix(2, col), shown);

    {
        CMessageRecorder saving;
        QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
    }
    EXPECT_EQ(m_app->IsDocumentModified(), 0);
    QFile saved(m_strPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll()).replace(QRegularExpression(QStringLiteral(">\\s+<")),
                                                                     QStringLiteral("><"));
    EXPECT_EQ(text.count(QStringLiteral("<p:target><p:conditionRefItem>C1.RESULT1</p:conditionRefItem>"
                                        "<p:item>x</p:item></p:target>")),
              2);
    QGuiApplication::clipboard()->clear();
}

TEST_F(CellEditorPasteTest, AKeywordTypedOrPastedInLowerCaseSavesTheSameStructReference)
{
    const QString section = QStringLiteral("DeviceSection");
    const QString part = QStringLiteral("DeviceInfo");
    Start();
    // The <p:datatype> of the saved member, its white space collapsed.
    const auto savedDataType = [this](const QString& member) {
        QFile file(m_strPath);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("(unreadable)");
        const QString xml = QString::fromUtf8(file.readAll());
        const qsizetype at = xml.indexOf(QStringLiteral("label=\"%1\"").arg(member));
        const qsizetype from = xml.indexOf(QStringLiteral("<p:datatype>"), at);
        const qsizetype to = xml.indexOf(QStringLiteral("</p:datatype>"), from);
        if (at < 0 || from < 0 || to < 0)
            return QStringLiteral("(none)");
        return xml.mid(from, to - from).remove(QStringLiteral("<p:datatype>")).simplified().remove(u' ');
    };

    CWorkView* pView = FocusCell(section, part, 11, ITEMTYPE_DATATYPE);
    ASSERT_NE(pView, nullptr);
    const int col = pView->GetItemColumn(ITEMTYPE_DATATYPE);
    QTest::keyClick(Focus(), Qt::Key_F2);
    if (QApplication::activePopupWidget())
        QTest::keyClick(Focus(), Qt::Key_Escape);
    QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focus(), QStringLiteral("struct Bar"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    ASSERT_FALSE(pView->m_grid.IsEditing());

    QGuiApplication::clipboard()->setText(QStringLiteral("struct Bar"));
    ASSERT_EQ(FocusCell(section, part, 12, ITEMTYPE_DATATYPE), pView);
    // The commands' state as the idle update gives it before the key.
    Frame()->UpdateCommandUI();
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pView->m_grid.TextMatrix(11, col), QStringLiteral("STRUCT Bar"));
    EXPECT_EQ(pView->m_grid.TextMatrix(12, col), QStringLiteral("STRUCT Bar"));

    {
        CMessageRecorder saving;
        QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
    }
    EXPECT_EQ(m_app->IsDocumentModified(), 0);
    EXPECT_EQ(savedDataType(QStringLiteral("VersionComment")), QStringLiteral("<p:structRefItem>Bar</p:structRefItem>"));
    EXPECT_EQ(savedDataType(QStringLiteral("DeviceConfigurationID")),
              QStringLiteral("<p:structRefItem>Bar</p:structRefItem>"));
    QGuiApplication::clipboard()->clear();
}

// A one-line value (CATEGORY of "VersionComment", row 11 of the device
// information) takes no TAB, whichever door brings it: a key whose text is
// one, an input method's commit, a paste. It is left out as a line break
// is, and the rest of the text is saved.
TEST_F(CellEditorPasteTest, AOneLineValueTakesNoTabFromAnyDoor)
{
    const QString section = QStringLiteral("DeviceSection");
    const QString part = QStringLiteral("DeviceInfo");
    const int row = 11;
    const struct {
        const char* name;
        std::function<void()> input;  // at the end of the open cell
    } cases[] = {
        {"an input method's commit", [] { editor_input::CommitText(QStringLiteral("\tX")); }},
        {"a key's text",
         [] {
             editor_input::SendTextKey(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\t"));
             QTest::keyClick(Focus(), 'X');
         }},
        {"a paste",
         [] {
             QGuiApplication::clipboard()->setText(QStringLiteral("\tX"));
             QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
         }},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkView* pView = FocusCell(section, part, row, ITEMTYPE_CATEGORY);
        ASSERT_NE(pView, nullptr);
        CMSF_Profile_ElemInfo* pElem = pView->m_pPartInfo->FindElem(QStringLiteral("VersionComment"));
        ASSERT_NE(pElem, nullptr);
        pElem->FindItem(ITEMTYPE_CATEGORY, 0)->SetValueText(QStringLiteral("COMMON"));
        pView->FillGrid();
        pView->m_grid.Select(row, pView->GetItemColumn(ITEMTYPE_CATEGORY));
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_NE(Editor(), nullptr);
        QTest::keyClick(Focus(), Qt::Key_End);
        c.input();
        if (pView->m_grid.IsEditing())
            QTest::keyClick(Focus(), Qt::Key_Return);
        ASSERT_FALSE(pView->m_grid.IsEditing());
        CMessageRecorder saving;
        QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
        CMSF_Profile_ProfileData saved(m_strPath, 16);
        CMSF_Profile_SectionInfo* pSection = saved.FindSection(section);
        CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(part) : nullptr;
        CMSF_Profile_ElemInfo* pSavedElem = pPart ? pPart->FindElem(QStringLiteral("VersionComment")) : nullptr;
        ASSERT_NE(pSavedElem, nullptr);
        const CMSF_Profile_ItemInfo* pItem = pSavedElem->FindItem(ITEMTYPE_CATEGORY, 0);
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetValueText(), QStringLiteral("COMMONX"));
    }
    QGuiApplication::clipboard()->clear();
}
