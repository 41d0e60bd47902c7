// The dialogs of the command-information editor: the command list, the
// read/write and fixed-write dialogs and their sub-dialogs, driven as a
// user drives them, and the whole way from the command list to the saved
// profile.
#include "CnvTestSupport.h"
#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/DlgCmdAddrSet.h"
#include "cmdinfo/DlgCmdEnumSet.h"
#include "cmdinfo/DlgCmdFixedWrite.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "cmdinfo/DlgCmdRangeSet.h"
#include "cmdinfo/DlgCmdReadWrite.h"
#include "cmdinfo/DlgCmdStructSet.h"
#include "core/HoldableText.h"
#include "model/ProfileNamespace.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/Picture.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/platform/PastedBlock.h"
#include "tests/QtApplicationEnvironment.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iterator>
#include <utility>

using namespace cnv_test;

namespace {

const auto* g_pDialogsEnvironment = QtTestEnvironment("cmdinfo_dialogs_tests");

QString Str(unsigned id)
{
    return LoadResourceString(id);
}

// Ends whatever modal dialog is left open after a while, so a test that
// lost its way fails instead of hanging. The while is long: a sanitizer
// build on a busy machine takes seconds for a dialog's first showing.
void StartWatchdog(int milliseconds)
{
    QTimer::singleShot(milliseconds, [milliseconds] {
        if (auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a modal dialog stayed open: " << pDialog->metaObject()->className() << " "
                          << pDialog->windowTitle().toStdString();
            pDialog->done(QDialog::Rejected);
            StartWatchdog(milliseconds);
        }
    });
}

// Runs the action on the next modal command dialog other than pCurrent,
// once it shows and is the active window: the keys the action presses go to
// the focus widget, which only an active window has. A dialog that never
// comes is a failure, not a wait for ever.
void WhenModal(QWidget* pCurrent, std::function<void(CDlgBaseCmd*)> action, int tries = 100)
{
    QTimer::singleShot(20, [pCurrent, action, tries] {
        auto* pDialog = qobject_cast<CDlgBaseCmd*>(QApplication::activeModalWidget());
        const bool bShown = pDialog && pDialog != pCurrent && pDialog->isVisible();
        if (bShown && !pDialog->isActiveWindow())
            pDialog->activateWindow();
        if (!bShown || !pDialog->isActiveWindow()) {
            if (tries > 0)
                WhenModal(pCurrent, action, tries - 1);
            else
                ADD_FAILURE() << "no active command dialog came";
            return;
        }
        action(pDialog);
    });
}

// A key as the user presses it in the grid.
void KeyToGrid(CGrid* pGrid, Qt::Key key)
{
    pGrid->setFocus();
    QWidget* pTarget = pGrid->focusWidget();
    QTest::keyClick(pTarget && (pTarget == pGrid || pGrid->isAncestorOf(pTarget)) ? pTarget : pGrid, key);
}

void ClickOK(CDlgBaseCmd* pDialog)
{
    QTest::mouseClick(static_cast<QPushButton*>(pDialog->GetControl(IDOK)), Qt::LeftButton);
}

// Space on a button cell: opens the sub-dialog of the cell, and returns
// once that is closed.
void OpenCellDialog(CDlgBaseCmd* pDialog, int row, int column)
{
    pDialog->GetGrid()->Select(row, column);
    KeyToGrid(pDialog->GetGrid(), Qt::Key_Space);
}

// The read/write dialog's first address, typed and confirmed with Return.
void TypeFirstAddress(CDlgBaseCmd* pReadWrite, const QString& address)
{
    QLineEdit* pEdit = static_cast<CDlgCmdReadWrite*>(pReadWrite)->GetFirstAddressEdit();
    QTest::keyClicks(pEdit, address);
    QTest::keyClick(pEdit, Qt::Key_Return);
}

// What the grid does when the user has typed a cell's text and left it.
void EditCell(CDlgBaseCmd* pDialog, int row, int column, const QString& text)
{
    pDialog->GetGrid()->setTextMatrix(row, column, text);
    pDialog->OnAfterEdit(row, column);
}

// Typing into the open cell editor of a dialog's grid: the characters the
// key-press handlers let through.
QString TypeIntoCell(CDlgBaseCmd* pDialog, int row, int column, const QString& keys)
{
    QString typed;
    for (QChar c : keys) {
        short key = static_cast<short>(c.unicode());
        emit pDialog->GetGrid()->KeyPressEdit(row, column, &key);
        if (key != 0)
            typed += QChar(key);
    }
    return typed;
}

short KeyDownInCell(CDlgBaseCmd* pDialog, int row, int column, short key, short shift)
{
    emit pDialog->GetGrid()->KeyDownEdit(row, column, &key, shift);
    return key;
}

class CmdDialogs : public CCnvFixture
{
protected:
    void SetUp() override
    {
        const CResourceModule* pModule = editor_test::ProgramResources();
        ASSERT_NE(pModule, nullptr) << "Tallisker_RC.so is missing from " TALLISKER_PROGRAM_DIR;
        m_pStrings = std::make_unique<CModuleStateGuard>(pModule->Strings());
    }
    void TearDown() override { m_pStrings.reset(); }

    // The program's own texts, over the fixture's kind names.
    std::unique_ptr<CModuleStateGuard> m_pStrings;

    CMessageRecorder m_messages;

    // Every message shown, to say why a run did not end as it should.
    std::string ShownMessages() const
    {
        QStringList shown;
        for (const ST_SHOWN_MESSAGE& m : m_messages.m_arrMessages)
            shown << m.text;
        return shown.join(QStringLiteral(" | ")).toStdString();
    }

    QList<unsigned> Ids() const
    {
        QList<unsigned> ids;
        for (const ST_SHOWN_MESSAGE& m : m_messages.m_arrMessages)
            ids << m.id;
        return ids;
    }

    // The rows in the dialog's own clipboard form beside a text, pasted with
    // Ctrl+V over the whole grid row; what the paste said is taken from the
    // messages.
    QList<ST_SHOWN_MESSAGE> PasteRows(CDlgBaseCmd* pDialog, const CDataCmdArray& rows, const QString& text, int row)
    {
        auto* pData = new QMimeData;
        pData->setText(text);
        pData->setData(CmdInfoClipboardMimeType(),
                       CEvntCmdClipBoard().SerializeRows(&rows, pDialog->GetTemplateId(), 0, 1));
        QGuiApplication::clipboard()->setMimeData(pData);
        CGrid* pGrid = pDialog->GetGrid();
        pGrid->Select(row, 1, row, pGrid->Cols() - 1);
        pGrid->setFocus();
        QTest::keyClick(pGrid->focusWidget() ? pGrid->focusWidget() : pGrid, Qt::Key_V, Qt::ControlModifier);
        return std::exchange(m_messages.m_arrMessages, {});
    }

    // Each message as its id and inserts.
    static QStringList Said(const QList<ST_SHOWN_MESSAGE>& messages)
    {
        QStringList said;
        for (const ST_SHOWN_MESSAGE& m : messages)
            said << QString::number(m.id) + u' ' + m.inserts.join(u' ');
        return said;
    }

    // Nothing in the profile is what no file can hold.
    void ExpectProfileHoldable()
    {
        CNonXmlCharDrop unholdable;
        unholdable.TakeInPlace(m_profile);
        EXPECT_EQ(unholdable.Count(), 0);
    }
};

// A read/write dialog over a data row with the first address, the count and
// one WORD argument.
struct CReadWriteFixture {
    CDataCmdOperator holder;
    CDlgCmdReadWrite dialog;

    explicit CReadWriteFixture(const QString& count = QStringLiteral("3"))
    {
        const CDataCmdArray details = Rows(CMDROW_DETAIL, {Detail(QStringLiteral("WORD"))});
        auto* pData = new CDataCmdData(CMDKIND_READ, QStringLiteral("10"), QStringLiteral("0"), &details, nullptr);
        pData->SetText(2, count);
        holder.GetRows().Add(pData);
        dialog.SetCommandKind(1);
        dialog.SetRows(&holder);
        dialog.OnInitDialog();
    }
    CDataBaseCmd* Data() const { return holder.GetRows().GetAt(0); }
    // The argument made an INT16 with a range whose bounds stand largest
    // first, which the dialog's check refuses on the range's cell.
    void RangeOutOfOrder();
};

void CReadWriteFixture::RangeOutOfOrder()
{
    EditCell(&dialog, 2, 1, QStringLiteral("INT16"));
    EditCell(&dialog, 2, 6, Str(63104));
    CDataBaseCmd* pDetail = dialog.GetRows()->GetRows().GetAt(0);
    pDetail->SetText(6, QStringLiteral("1"));
    pDetail->SetText(7, QStringLiteral("5"));
}

}  // namespace

// ---------------------------------------------------------------- command list

TEST_F(CmdDialogs, CommandListShowsKindsButtonsAndDefaultLines)
{
    CDataCmdOperator rows;
    rows.GetRows().Add(ErrorClear(QStringLiteral("Clear")));
    CDlgCmdInfo dialog;
    dialog.SetRows(&rows);
    dialog.OnInitDialog();
    CGrid* pGrid = dialog.GetGrid();
    EXPECT_EQ(CDlgCmdInfo::GetKindList(),
              " |" + Str(63400) + "|" + Str(63402) + "|" + Str(63401) + "|" + Str(63403));
    EXPECT_EQ(pGrid->ColPickList(1), CDlgCmdInfo::GetKindList());
    EXPECT_EQ(pGrid->ColPickList(4), QStringLiteral("..."));
    EXPECT_EQ(pGrid->TextMatrix(0, 1), Str(63424));
    EXPECT_EQ(dialog.windowTitle(), Str(63408));

    // The error clear has no argument dialog: idle picture, and no click,
    // Enter or Space opens anything.
    pGrid->Select(1, 4);
    EXPECT_EQ(pGrid->CellPicture().toImage(), GetPictureFromBitmap(IDB_CELL_BUTTON_IDLE).toImage());
    EXPECT_FALSE(dialog.IsActionCell({1, 4, 1, 4}));
    dialog.OnCellAction(1, 4);
    KeyToGrid(pGrid, Qt::Key_Space);
    KeyToGrid(pGrid, Qt::Key_Return);
    EXPECT_TRUE(m_messages.m_arrMessages.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // An empty holder gets eight default lines.
    CDataCmdOperator empty;
    CDlgCmdInfo fresh;
    fresh.SetRows(&empty);
    fresh.OnInitDialog();
    EXPECT_EQ(empty.GetRows().GetSize(), 8);
    EXPECT_EQ(fresh.GetGrid()->Rows(), 9);
}

TEST_F(CmdDialogs, KindChangeAsksOnlyForLinesWithContent)
{
    CDataCmdOperator rows;
    rows.GetRows().Add(Command(CMDKIND_READ, QStringLiteral("R1"), QStringLiteral("reads"), QStringLiteral("10"),
                               Rows(CMDROW_DETAIL, {Detail(QStringLiteral("WORD"))})));
    rows.GetRows().Add(new CDataCmdInfo);
    CDlgCmdInfo dialog;
    dialog.SetRows(&rows);
    dialog.OnInitDialog();

    // An empty line takes fixed write without a question.
    EditCell(&dialog, 2, 1, Str(63402));
    EXPECT_TRUE(m_messages.m_arrMessages.isEmpty());
    EXPECT_EQ(static_cast<CDataCmdInfo*>(rows.GetRows().GetAt(1))->GetCmdKind(), CMDKIND_FIXED_WRITE);
    EXPECT_TRUE(dialog.IsActionCell({2, 4, 2, 4}));

    // The named line asks with its line number; No keeps the kind and the data.
    m_messages.m_arrAnswers = {IDNO};
    EditCell(&dialog, 1, 1, Str(63403));
    ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
    EXPECT_EQ(m_messages.m_arrMessages[0].text, FormatResourceMessage({QStringLiteral("1")}, 63452));
    EXPECT_EQ(dialog.GetGrid()->TextMatrix(1, 1), Str(63400));
    EXPECT_EQ(rows.GetRows().GetAt(0)->GetSubRows(0)->GetSize(), 1);

    // A write command whose data row the argument dialog made as a read:
    // changing it to read would drop that data too, so it asks.
    auto* pWrite = Command(CMDKIND_WRITE, QStringLiteral("W1"), QStringLiteral("writes"), QStringLiteral("20"),
                           Rows(CMDROW_DETAIL, {Detail(QStringLiteral("WORD"))}));
    static_cast<CDataCmdData*>(pWrite->GetSubRows(0)->GetAt(0))->SetCmdKind(CMDKIND_READ);
    rows.GetRows().Add(pWrite);
    dialog.FillGrid();
    m_messages.m_arrMessages.clear();
    m_messages.m_arrAnswers = {IDNO};
    EditCell(&dialog, 3, 1, Str(63400));
    ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
    EXPECT_EQ(pWrite->GetCmdKind(), CMDKIND_WRITE);
    EXPECT_EQ(pWrite->GetSubRows(0)->GetSize(), 1);
}

// A command whose comment holds two lines, whichever break parts them, has
// a line as tall as two lines of the grid's text, so the second shows; a
// one-line command keeps one line. A comment typed with a second line grows
// its line, also after the dialog was opened again.
TEST_F(CmdDialogs, CommandListLinesAreAsTallAsTheirComments)
{
    const struct {
        const char* what;
        QString comment;
        int lines;
    } cases[] = {
        {"CR LF", QStringLiteral("first\r\nsecond"), 2},
        {"a lone LF", QStringLiteral("first\nsecond"), 2},
        {"a lone CR", QStringLiteral("first\rsecond"), 2},
        {"three lines", QStringLiteral("one\r\ntwo\r\nthree"), 3},
        {"one line", QStringLiteral("one line"), 1},
    };
    CDataCmdOperator rows;
    for (const auto& c : cases)
        rows.GetRows().Add(ErrorClear(QString::fromLatin1(c.what).remove(u' '), c.comment));
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        CDlgCmdInfo dialog;
        dialog.SetRows(&rows);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        CGrid* pGrid = dialog.GetGrid();
        const int lineSpacing = QFontMetrics(pGrid->font()).lineSpacing();
        for (int i = 0; i < int(std::size(cases)); ++i) {
            SCOPED_TRACE(cases[i].what);
            const int line = i + 1;
            ASSERT_EQ(pGrid->TextMatrix(line, 3), cases[i].comment);
            EXPECT_GE(pGrid->RowHeight(line), pGrid->TextRowHeight(cases[i].lines));
            // As drawn: the cell has the room of every line.
            EXPECT_GE(pGrid->CellRect(line, 3).height(), cases[i].lines * lineSpacing);
            if (cases[i].lines == 1) {
                EXPECT_LT(pGrid->RowHeight(line), pGrid->TextRowHeight(2));
            }
        }

        // The one-line command's comment edited into two lines.
        const int oneLine = int(std::size(cases));
        const QString edited = QStringLiteral("edited %1\r\nsecond").arg(opening);
        EditCell(&dialog, oneLine, 3, edited);
        ASSERT_EQ(rows.GetRows().GetAt(oneLine - 1)->GetText(2), edited);
        EXPECT_GE(pGrid->RowHeight(oneLine), pGrid->TextRowHeight(2));
        EXPECT_GE(pGrid->CellRect(oneLine, 3).height(), 2 * lineSpacing);
        // Back as it was for the second opening.
        EditCell(&dialog, oneLine, 3, cases[oneLine - 1].comment);
        dialog.hide();
    }
}

TEST_F(CmdDialogs, CommandListOKChecksThenAsksOnce)
{
    CDataCmdOperator rows;
    CDlgCmdInfo dialog;
    dialog.SetRows(&rows);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ClickOK(&dialog);
    ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
    EXPECT_EQ(m_messages.m_arrMessages[0].text, Str(63501));
    EXPECT_TRUE(dialog.isVisible());

    // Valid lines: one OK/Cancel box with 63461, 63462 and 63463; Cancel stays.
    rows.GetRows().DeleteAll();
    rows.GetRows().Add(ErrorClear(QStringLiteral("Clear")));
    dialog.FillGrid();
    m_messages.m_arrMessages.clear();
    m_messages.m_arrAnswers = {IDCANCEL, IDOK};
    ClickOK(&dialog);
    ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
    EXPECT_EQ(m_messages.m_arrMessages[0].text, Str(63461) + Str(63462) + Str(63463));
    // Asked before anything is written: it says what OK will do, not what is done.
    EXPECT_FALSE(Str(63461).contains(QStringLiteral("now written"))) << Str(63461).toStdString();
    EXPECT_TRUE(Str(63461).startsWith(QStringLiteral("OK writes"))) << Str(63461).toStdString();
    EXPECT_EQ(m_messages.m_arrMessages[0].style, unsigned(MB_OKCANCEL | MB_ICONWARNING));
    EXPECT_TRUE(dialog.isVisible());
    ClickOK(&dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

// ---------------------------------------------------------------- read/write

TEST_F(CmdDialogs, ReadWriteAddressBoxesFilterAndApply)
{
    CReadWriteFixture f;
    CEditFirstAddr* pFirst = f.dialog.GetFirstAddressEdit();
    EXPECT_EQ(pFirst->text(), QStringLiteral("10"));
    pFirst->clear();
    QTest::keyClicks(pFirst, QStringLiteral("a1f"));
    EXPECT_EQ(pFirst->text(), QStringLiteral("1"));
    pFirst->clear();
    QTest::keyClicks(pFirst, QStringLiteral("A1F"));
    EXPECT_EQ(pFirst->text(), QStringLiteral("A1F"));
    QTest::keyClicks(pFirst, QStringLiteral("123456"));
    EXPECT_EQ(pFirst->text(), QStringLiteral("A1F12345"));

    // Enter applies; undo brings the old text back into the box.
    QTest::keyClick(pFirst, Qt::Key_Return);
    EXPECT_EQ(f.Data()->GetText(1), QStringLiteral("A1F12345"));
    EXPECT_EQ(f.dialog.GetEditFlag(), 1);
    f.dialog.Undo();
    EXPECT_EQ(f.Data()->GetText(1), QStringLiteral("10"));
    EXPECT_EQ(pFirst->text(), QStringLiteral("10"));
    f.dialog.Redo();
    EXPECT_EQ(pFirst->text(), QStringLiteral("A1F12345"));
}

TEST_F(CmdDialogs, ReadWriteNumberOfAddresses)
{
    CReadWriteFixture f;
    CEditAddrCount* pCount = f.dialog.GetAddressCountEdit();
    ASSERT_EQ(f.Data()->GetSubRows(1)->GetSize(), 3);
    for (const char* bad : {"0", "481", ""}) {
        m_messages.m_arrMessages.clear();
        pCount->setText(QString::fromLatin1(bad));
        f.dialog.OnKillFocusAddressCount();
        ASSERT_EQ(Ids(), QList<unsigned>{63523}) << bad;
        EXPECT_EQ(m_messages.m_arrMessages[0].inserts,
                  QStringList{Str(*bad ? 63464u : 63465u)}) << bad;
        EXPECT_EQ(pCount->text(), QStringLiteral("3"));
    }
    QTest::keyClicks(pCount, QStringLiteral("x12"));
    EXPECT_EQ(pCount->text(), QStringLiteral("312"));  // digits only, at most three

    m_messages.m_arrMessages.clear();
    m_messages.m_arrAnswers = {IDYES};
    pCount->setText(QStringLiteral("1"));
    f.dialog.OnKillFocusAddressCount();
    ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
    EXPECT_EQ(m_messages.m_arrMessages[0].text,
              FormatResourceMessage({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}, 63458));
    EXPECT_EQ(f.Data()->GetSubRows(1)->GetSize(), 1);

    // Past the sequence limit the count is taken, and the limit said at once.
    m_messages.m_arrMessages.clear();
    pCount->setText(QStringLiteral("16"));
    f.dialog.OnKillFocusAddressCount();
    EXPECT_TRUE(m_messages.m_arrMessages.isEmpty());
    pCount->setText(QStringLiteral("480"));
    f.dialog.OnKillFocusAddressCount();
    ASSERT_EQ(Ids(), QList<unsigned>{IDS_RW_COUNT_PAST_SEQUENCE});
    EXPECT_EQ(m_messages.m_arrMessages[0].inserts, (QStringList{QStringLiteral("480"), QStringLiteral("16")}));
    EXPECT_EQ(f.Data()->GetSubRows(1)->GetSize(), 480);

    CReadWriteFixture none(QStringLiteral("0"));
    EXPECT_FALSE(none.dialog.GetControl(IDC_RW_ADDRESS_SET)->isEnabled());
    EXPECT_TRUE(f.dialog.GetControl(IDC_RW_ADDRESS_SET)->isEnabled());
}

TEST_F(CmdDialogs, ReadWriteGridColumnsAndFindings)
{
    CReadWriteFixture f;
    CGrid* pGrid = f.dialog.GetGrid();
    EXPECT_EQ(pGrid->FixedRows(), 2);
    EXPECT_EQ(pGrid->TextMatrix(1, 4), Str(63432));
    EXPECT_EQ(f.dialog.GetCellBackColor(2, 4), CMDCELL_GREY);  // WORD has no MIN_INC
    EXPECT_EQ(TypeIntoCell(&f.dialog, 2, 4, QStringLiteral("10.5a1")), QStringLiteral("10.1"));
    EXPECT_EQ(TypeIntoCell(&f.dialog, 2, 2, QStringLiteral("any")), QStringLiteral("any"));
    EXPECT_EQ(KeyDownInCell(&f.dialog, 2, 5, 13, 1), 0);
    EXPECT_EQ(KeyDownInCell(&f.dialog, 2, 2, 13, 1), 13);
    EXPECT_EQ(pGrid->ColPickList(6), " |" + Str(63104) + "|" + Str(63093) + "|" + Str(63094));

    // A range bound out of order is reported on the range: column 6.
    f.RangeOutOfOrder();
    QString message;
    EXPECT_EQ(f.dialog.RunCheck(&message), 0);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(f.dialog.GetCellBackColor(2, 6), CMDCELL_RED);
}

// What a refused OK marked, the user's edit of it unmarks: a cell of the
// grid, and the first address above it. Marks the edit does not touch stay.
TEST_F(CmdDialogs, AnEditTakesAwayTheMarkOfARefusedOk)
{
    CReadWriteFixture f;
    f.RangeOutOfOrder();
    QString message;
    ASSERT_EQ(f.dialog.RunCheck(&message), 0);
    ASSERT_EQ(f.dialog.GetCellBackColor(2, 6), CMDCELL_RED);
    f.dialog.SetCellColors(2, 2, CMDCELL_RED, CMDCELL_WHITE);  // a second mark, on a cell left alone

    m_messages.m_arrAnswers = {IDYES};  // the range goes with the other kind of detail
    EditCell(&f.dialog, 2, 6, Str(63094));
    ASSERT_EQ(f.dialog.GetGrid()->TextMatrix(2, 6), Str(63094));
    EXPECT_NE(f.dialog.GetCellBackColor(2, 6), CMDCELL_RED);
    EXPECT_EQ(f.dialog.GetCellBackColor(2, 2), CMDCELL_RED);

    CReadWriteFixture g;
    QLineEdit* pFirst = g.dialog.GetFirstAddressEdit();
    pFirst->setText(QString());
    g.dialog.OnKillFocusFirstAddress();
    ASSERT_EQ(g.dialog.RunCheck(&message), 0);
    ASSERT_EQ(g.dialog.GetHighlightState(), 1) << message.toStdString();
    quint32 back = 0, text = 0;
    g.dialog.OnCtlColor(IDC_CMD_FIRST_ADDRESS, &back, &text);
    ASSERT_EQ(back, CMDCELL_RED);
    pFirst->setText(QStringLiteral("20"));
    g.dialog.OnKillFocusFirstAddress();
    g.dialog.OnCtlColor(IDC_CMD_FIRST_ADDRESS, &back, &text);
    EXPECT_EQ(back, CMDCELL_WHITE);
    EXPECT_EQ(pFirst->palette().color(QPalette::Base), QColor(Qt::white));
}

// The detail column of an argument and of a structure member shows the
// entry the user chose from its list, and the range entry keeps a wording of
// its own beside the parameter editor's range and member enumeration.
TEST_F(CmdDialogs, ADetailChoiceShowsTheEntryChosen)
{
    EXPECT_NE(Str(63104), Str(63087));
    EXPECT_NE(Str(63104), Str(63111));

    CReadWriteFixture f;
    CDataCmdOperator members;
    members.GetRows().Add(new CDataCmdStructSet(QStringLiteral("WORD"), QStringLiteral("m"), "", "0", "", "", 0, "",
                                                "", 0, nullptr));
    CDlgCmdStructSet structure;
    structure.SetRows(&members);
    structure.OnInitDialog();
    const struct {
        const char* name;
        CDlgBaseCmd* pDialog;
        int column;
    } grids[] = {{"argument", &f.dialog, 6}, {"structure member", &structure, 7}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.name);
        CGrid* pGrid = g.pDialog->GetGrid();
        const QStringList entries = pGrid->ColPickList(g.column).split(u'|');
        ASSERT_TRUE(entries.contains(Str(63104)));
        for (const QString& entry : entries) {
            m_messages.m_arrAnswers = {IDYES, IDYES};
            EditCell(g.pDialog, 2, g.column, entry);
            EXPECT_EQ(pGrid->TextMatrix(2, g.column), entry) << entry.toStdString();
        }
    }
}

// Return in an open list of a cell (a command's kind, an argument's or a
// member's data type or detail) takes the entry the list marks and moves on
// to the next cell, as Return in a text cell does; so does Return in the
// list's editor once the list was closed with Escape. Shift+Return stays.
TEST_F(CmdDialogs, ReturnInAnOpenListTakesTheMarkedEntryAndMovesOn)
{
    CDataCmdOperator commands;
    CDlgCmdInfo list;
    list.SetRows(&commands);
    CReadWriteFixture rw;
    CDataCmdOperator members;
    members.GetRows().Add(new CDataCmdStructSet(QStringLiteral("WORD"), QStringLiteral("m"), "", "0", "", "", 0, "",
                                                "", 0, nullptr));
    CDlgCmdStructSet structure;
    structure.SetRows(&members);
    const struct {
        const char* name;
        CDlgBaseCmd* pDialog;
        int row;
        int column;
    } lists[] = {
        {"command kind", &list, 1, 1},
        {"argument data type", &rw.dialog, 2, 1},
        {"argument detail", &rw.dialog, 2, 6},
        {"member data type", &structure, 2, 1},
        {"member detail", &structure, 2, 7},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        m_messages.m_arrMessages.clear();
        CDlgBaseCmd* pDialog = l.pDialog;
        pDialog->show();
        pDialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog));
        CGrid* pGrid = pDialog->GetGrid();
        // Return on the cell opens its list, as the user opens it, and the
        // user marks the next entry.
        QAbstractItemView* pList = nullptr;
        auto markNext = [&]() -> QString {
            pGrid->Select(l.row, l.column);
            KeyToGrid(pGrid, Qt::Key_Return);
            pList = nullptr;
            for (QComboBox* pCombo : pGrid->findChildren<QComboBox*>())
                if (pGrid->IsEditing() && pCombo->isVisible() && pCombo->view()->isVisible())
                    pList = pCombo->view();
            if (!pList)
                return QString();
            QTest::keyClick(pList, Qt::Key_Down);
            return pList->currentIndex().data().toString();
        };

        const QString first = markNext();
        ASSERT_NE(pList, nullptr);
        ASSERT_FALSE(first.trimmed().isEmpty());
        ASSERT_NE(first, pGrid->TextMatrix(l.row, l.column));
        QTest::keyClick(pList, Qt::Key_Return);
        EXPECT_FALSE(pGrid->IsEditing());
        EXPECT_FALSE(pList->isVisible());
        EXPECT_EQ(pGrid->TextMatrix(l.row, l.column), first);
        EXPECT_EQ(pGrid->Row(), l.row);
        EXPECT_EQ(pGrid->Col(), l.column + 1);
        EXPECT_EQ(pDialog->GetEditFlag(), 1);
        EXPECT_TRUE(m_messages.m_arrMessages.isEmpty()) << "an empty line's choice asks nothing";

        // Shift+Return takes the entry and stays. (A detail that had one
        // asks before it changes.)
        m_messages.m_arrAnswers = {IDYES};
        const QString second = markNext();
        ASSERT_NE(pList, nullptr);
        ASSERT_FALSE(second.trimmed().isEmpty());
        ASSERT_NE(second, first);
        QTest::keyClick(pList, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_FALSE(pGrid->IsEditing());
        EXPECT_EQ(pGrid->TextMatrix(l.row, l.column), second);
        EXPECT_EQ(pGrid->Col(), l.column);

        // The list closed with Escape leaves its editor open; Return there moves on.
        markNext();
        ASSERT_NE(pList, nullptr);
        QTest::keyClick(pList, Qt::Key_Escape);
        ASSERT_TRUE(pGrid->IsEditing());
        ASSERT_TRUE(pDialog->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(pGrid->IsEditing());
        EXPECT_EQ(pGrid->TextMatrix(l.row, l.column), second);
        EXPECT_EQ(pGrid->Col(), l.column + 1);
        pDialog->hide();
    }
}

// A paste into a list's open editor replaces its entry whole, and the list
// decides: an entry it refuses changes nothing and says nothing, one it
// takes is the cell's change, with one message for what it left out.
TEST_F(CmdDialogs, APasteIntoAListsEditorTakesOnlyAnEntryAndSaysWhatItLeftOut)
{
    CDataCmdOperator commands;
    commands.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, QString(), QString(), nullptr));
    CDlgCmdInfo list;
    list.SetRows(&commands);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    CGrid* pGrid = list.GetGrid();
    const struct {
        QString clipboard;
        QStringList said;
        QString kind;
    } cases[] = {
        {QStringLiteral("garbage\x01"), {}, Str(63400)},
        {Str(63401) + u'\x01', {"1 U+0001"}, Str(63401)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard.toStdString());
        m_messages.m_arrMessages.clear();
        m_messages.m_arrAnswers = {IDYES};
        QGuiApplication::clipboard()->setText(c.clipboard);
        // The list's editor, its drop-down closed.
        pGrid->Select(1, 1);
        KeyToGrid(pGrid, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(pGrid->IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        if (pGrid->IsEditing())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QStringList said;
        for (const ST_SHOWN_MESSAGE& m : m_messages.m_arrMessages)
            if (m.id == IDS_NON_XML_CHARS_DROPPED)
                said << m.inserts.join(u' ');
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(commands.GetRows().GetAt(0)->GetText(0), c.kind);
    }
    QGuiApplication::clipboard()->clear();
}

// A VERTICAL TAB on the clipboard, as a word processor copies a line break
// inside a paragraph, is that line break (CR LF) in the cell it is pasted
// into, onto closed cells and into an open editor alike, as in the other
// grids, and is named as nothing left out; a one-line cell (the unit) takes
// no line break, so there it goes without a word, as a pasted CR LF does. A
// character no file can hold beside it is still left out and named.
TEST_F(CmdDialogs, APastedVerticalTabIsALineBreakInItsCell)
{
    CDataCmdOperator commands;
    for (const char* name : {"n1", "n2", "n3", "n4"})
        commands.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, QLatin1String(name), QStringLiteral("c"), nullptr));
    CDlgCmdInfo list;
    list.SetRows(&commands);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    CReadWriteFixture readWrite;
    const auto comment = [&](int index) { return commands.GetRows().GetAt(index)->GetText(2); };
    const auto name = [&](int index) { return commands.GetRows().GetAt(index)->GetText(1); };
    const struct {
        const char* what;
        CGrid* pGrid;
        int row;
        int col;
        bool bOpen;  // into the cell's open editor, its text selected
        QString clipboard;
        std::function<QString()> value;  // the cell's text after
        QString expected;
        QStringList said;  // what was named as left out
    } cases[] = {
        {"onto a closed comment cell", list.GetGrid(), 1, 3, false, QStringLiteral("one\vtwo"), [&] { return comment(0); },
         QStringLiteral("one\r\ntwo"), {}},
        {"the second cell of a block", list.GetGrid(), 2, 2, false, QStringLiteral("nm\tone\vtwo\r\n"),
         [&] { return comment(1); }, QStringLiteral("one\r\ntwo"), {}},
        {"the first cell of a block", list.GetGrid(), 2, 2, false, QStringLiteral("a\vb\tc\r\n"),
         [&] { return name(1); }, QStringLiteral("a\r\nb"), {}},
        {"a cell in quotes", list.GetGrid(), 3, 3, false, QStringLiteral("\"q\vr\"\r\n"), [&] { return comment(2); },
         QStringLiteral("q\r\nr"), {}},
        {"alone", list.GetGrid(), 3, 3, false, QStringLiteral("\v"), [&] { return comment(2); },
         QStringLiteral("\r\n"), {}},
        {"beside a character no file can hold", list.GetGrid(), 4, 3, false, QStringLiteral("x\vy\x01"),
         [&] { return comment(3); }, QStringLiteral("x\r\ny"), {"1 U+0001"}},
        {"onto the one-line unit cell", readWrite.dialog.GetGrid(), 2, 5, false, QStringLiteral("k\vu"),
         [&] { return readWrite.dialog.GetGrid()->TextMatrix(2, 5); }, QStringLiteral("ku"), {}},
        {"into an open comment editor", list.GetGrid(), 1, 3, true, QStringLiteral("e\vf"), [&] { return comment(0); },
         QStringLiteral("e\r\nf"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.m_arrMessages.clear();
        m_messages.m_arrAnswers = {IDYES, IDYES};
        QGuiApplication::clipboard()->setText(c.clipboard);
        c.pGrid->Select(c.row, c.col);
        c.pGrid->setFocus();
        if (c.bOpen) {
            KeyToGrid(c.pGrid, Qt::Key_F2);
            ASSERT_TRUE(c.pGrid->IsEditing());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            if (c.pGrid->IsEditing())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            QTest::keyClick(c.pGrid->focusWidget() ? c.pGrid->focusWidget() : c.pGrid, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(c.value(), c.expected);
        QStringList said;
        for (const ST_SHOWN_MESSAGE& m : m_messages.m_arrMessages) {
            if (m.id == IDS_NON_XML_CHARS_DROPPED)
                said << m.inserts.join(u' ');
        }
        EXPECT_EQ(said, c.said) << ShownMessages();
    }
    QGuiApplication::clipboard()->clear();
}

// A block pasted with Ctrl+V that runs past a grid's last row or column
// keeps its cut, and the paste says once how many of the clipboard's rows
// and columns it did not take and how many the grid has from where it
// began: the command list and the read/write dialog's argument grid. A
// block that fits says nothing, nor does one whose cells beyond the end
// are empty.
TEST_F(CmdDialogs, ABlockBeyondAGridsEndSaysWhatItDidNotTake)
{
    CDataCmdOperator empty;
    CDlgCmdInfo list;
    list.SetRows(&empty);
    list.OnInitDialog();
    CReadWriteFixture readWrite;
    CGrid* pList = list.GetGrid();
    CGrid* pArgs = readWrite.dialog.GetGrid();
    const int listLast = pList->Cols() - 1;
    const ST_GRID_PASTE_CASE cases[] = {
        {"ten rows into the eight lines of the list", pList, 1, 2, TabSeparatedBlock(10, 1), {"62161 2 10 1 8"}},
        // The arguments' buttons take no text: the list's text columns end
        // before them, and the cut counts only those.
        {"columns beyond the list's last", pList, 3, listLast - 1, TabSeparatedBlock(2, 4),
         {QStringLiteral("62162 3 4 %1 1").arg(listLast - pList->FixedCols())}},
        {"three rows into the one argument", pArgs, 2, 2, TabSeparatedBlock(3, 1), {"62161 2 3 1 1"}},
        {"a block that fits", pList, 7, 2, TabSeparatedBlock(2, 1), {}},
        // A cell of nothing but its quotes is empty: it loses nothing.
        {"empty quoted cells beyond the list's last", pList, 4, listLast - 1,
         QStringLiteral("r0\t\"\"\t\"\"\r\n"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.m_arrMessages.clear();
        m_messages.m_arrAnswers = {IDYES, IDYES};
        QGuiApplication::clipboard()->setText(c.text);
        c.pGrid->Select(c.row, c.col);
        c.pGrid->setFocus();
        QTest::keyClick(c.pGrid->focusWidget() ? c.pGrid->focusWidget() : c.pGrid, Qt::Key_V, Qt::ControlModifier);
        QStringList said;
        for (const ST_SHOWN_MESSAGE& m : m_messages.m_arrMessages) {
            if (m.id != IDS_NON_XML_CHARS_DROPPED && m.style == MB_ICONWARNING)
                said << QString::number(m.id) + u' ' + m.inserts.join(u' ');
        }
        EXPECT_EQ(said, c.said) << ShownMessages();
        EXPECT_EQ(c.pGrid->TextMatrix(c.row, c.col), QStringLiteral("r0"));
    }
    EXPECT_EQ(empty.GetRows().GetSize(), 8);
    QGuiApplication::clipboard()->clear();
}

// Cells of a Ctrl+V paste that their rows refuse keep what they held, and
// the paste says so once: how many, and the first by its row, its column
// and the text it was given. A data type outside the list, the address the
// first row of an address set keeps, command kinds of no command; cells the
// rows take say nothing, nor does a cell given the text it shows.
TEST_F(CmdDialogs, CellsAGridRefusesKeepTheirValuesAndThePasteSaysSo)
{
    CDataCmdOperator commands;
    CDlgCmdInfo list;
    list.SetRows(&commands);
    list.OnInitDialog();
    CReadWriteFixture readWrite;
    CDataCmdOperator addresses;
    addresses.GetRows().Add(Address(QStringLiteral("Command1"), QStringLiteral("0x00000010")));
    addresses.GetRows().Add(Address(QStringLiteral("Command2"), QStringLiteral("0x00000020")));
    CDlgCmdAddrSet addressSet;
    addressSet.SetRows(&addresses);
    addressSet.OnInitDialog();
    CGrid* pList = list.GetGrid();
    CGrid* pArgs = readWrite.dialog.GetGrid();
    CGrid* pAddresses = addressSet.GetGrid();
    const auto heading = [](CGrid* pGrid, int col) { return pGrid->TextMatrix(pGrid->FixedRows() - 1, col).simplified(); };
    const struct {
        ST_GRID_PASTE_CASE paste;
        QString kept;  // what the first cell of the paste shows after it
    } cases[] = {
        {{"a data type outside the list", pArgs, 2, 1, QStringLiteral("WORDS\tlevel\r\n"),
          {QStringLiteral("62182 1 1 1 %1 WORDS").arg(heading(pArgs, 1))}},
         QStringLiteral("WORD")},
        {{"the first row's address", pAddresses, 1, 1, QStringLiteral("Unit9\t0x40\r\nUnit8\t0x50\r\n"),
          {QStringLiteral("62182 1 1 2 %1 0x40").arg(heading(pAddresses, 2))}},
         QStringLiteral("Unit9")},
        {{"two kinds of no command", pList, 1, 1, QStringLiteral("reading\tA\r\nwriting\tB\r\n"),
          {QStringLiteral("62182 2 1 1 %1 reading").arg(heading(pList, 1))}},
         QString()},
        {{"one value over cells some of which refuse it", pAddresses, 2, 2, QStringLiteral("7"),
          {QStringLiteral("62182 1 2 3 %1 7").arg(heading(pAddresses, 3))}},
         QStringLiteral("7")},
        {{"a data type of the list", pArgs, 2, 1, QStringLiteral("DWORD\tcount\r\n"), {}}, QStringLiteral("DWORD")},
        {{"a cell given the text it shows", pAddresses, 1, 1, QStringLiteral("Command1\t0x00000010\r\n"), {}},
         QStringLiteral("Command1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paste.what);
        m_messages.m_arrMessages.clear();
        m_messages.m_arrAnswers = {IDYES, IDYES};
        QGuiApplication::clipboard()->setText(c.paste.text);
        CGrid* pGrid = c.paste.pGrid;
        if (c.paste.text.contains(u'\t'))
            pGrid->Select(c.paste.row, c.paste.col);
        else
            pGrid->Select(c.paste.row, c.paste.col, c.paste.row, c.paste.col + 1);
        pGrid->setFocus();
        QTest::keyClick(pGrid->focusWidget() ? pGrid->focusWidget() : pGrid, Qt::Key_V, Qt::ControlModifier);
        QStringList said;
        for (const ST_SHOWN_MESSAGE& m : m_messages.m_arrMessages) {
            if (m.style == MB_ICONWARNING)
                said << QString::number(m.id) + u' ' + m.inserts.join(u' ');
        }
        EXPECT_EQ(said, c.paste.said) << ShownMessages();
        EXPECT_EQ(pGrid->TextMatrix(c.paste.row, c.paste.col), c.kept);
    }
    QGuiApplication::clipboard()->clear();
}

// ---------------------------------------------------------------- fixed write

TEST_F(CmdDialogs, FixedWriteValuesAndEmptyValueFinding)
{
    CDataCmdOperator holder;
    CDlgCmdFixedWrite dialog;
    dialog.SetCommandKind(2);
    dialog.SetRows(&holder);
    dialog.OnInitDialog();
    CGrid* pGrid = dialog.GetGrid();
    EXPECT_EQ(pGrid->TextMatrix(2, 1), QStringLiteral("WORD"));
    EXPECT_EQ(dialog.GetCellBackColor(2, 1), CMDCELL_GREY);
    EXPECT_EQ(TypeIntoCell(&dialog, 2, 2, QStringLiteral("ffg-")), QStringLiteral("FF"));
    bool bCancel = false;
    dialog.OnBeforeEdit(2, 2, &bCancel);
    EXPECT_EQ(pGrid->EditMaxLength(), 4);
    bCancel = false;
    dialog.OnBeforeEdit(2, 1, &bCancel);
    EXPECT_TRUE(bCancel);
    EditCell(&dialog, 2, 2, QStringLiteral("ff"));
    EXPECT_EQ(pGrid->TextMatrix(2, 2), QStringLiteral("FF"));

    // A new line is a grey WORD too.
    dialog.AddRows(3, 1);
    EXPECT_EQ(pGrid->TextMatrix(3, 1), QStringLiteral("WORD"));
    EXPECT_EQ(dialog.GetCellBackColor(3, 1), CMDCELL_GREY);

    // The first address goes back with undo, as in the read/write dialog.
    dialog.GetFirstAddressEdit()->setText(QStringLiteral("20"));
    dialog.OnKillFocusFirstAddress();
    EXPECT_EQ(holder.GetRows().GetAt(0)->GetText(1), QStringLiteral("20"));
    dialog.Undo();
    EXPECT_EQ(dialog.GetFirstAddressEdit()->text(), QString());

    dialog.GetFirstAddressEdit()->setText(QStringLiteral("20"));
    dialog.OnKillFocusFirstAddress();
    QString message;
    EXPECT_EQ(dialog.RunCheck(&message), 0);
    CChkCmdFixedWrite checker;
    checker.Check(&holder, 0);
    ASSERT_FALSE(checker.GetResultCodes().isEmpty());
    EXPECT_EQ(checker.GetResultCodes().first(), 0x1009);
    EXPECT_EQ(dialog.GetCellBackColor(3, 2), CMDCELL_RED);
}

// ---------------------------------------------------------------- sub-dialogs

TEST_F(CmdDialogs, SubDialogGridsFilterAndShade)
{
    CDataCmdOperator members;
    members.GetRows().Add(new CDataCmdStructSet(QStringLiteral("WORD"), QStringLiteral("m"), "", "0", "", "", 0, "",
                                                "", 0, nullptr));
    members.GetRows().Add(new CDataCmdStructSet(QStringLiteral("INT16"), QStringLiteral("n"), "", "1", "", "", 0,
                                                "", "", 0, nullptr));
    CDlgCmdStructSet structure;
    structure.SetRows(&members);
    structure.OnInitDialog();
    EXPECT_EQ(structure.GetCellBackColor(2, 5), CMDCELL_GREY);
    EXPECT_NE(structure.GetCellBackColor(3, 5), CMDCELL_GREY);
    EXPECT_EQ(TypeIntoCell(&structure, 3, 5, QStringLiteral("01.2")), QStringLiteral("01."));
    EXPECT_EQ(TypeIntoCell(&structure, 3, 4, QStringLiteral("1a.g")), QStringLiteral("1A."));

    CDlgCmdEnumSet enumeration;
    CDataCmdOperator entries;
    enumeration.SetRows(&entries);
    enumeration.OnInitDialog();
    EXPECT_EQ(entries.GetRows().GetSize(), 8);
    EXPECT_EQ(TypeIntoCell(&enumeration, 1, 1, QStringLiteral("0Xag-")), QStringLiteral("0xA-"));
    EXPECT_EQ(enumeration.GetGrid()->TextMatrix(0, 2), Str(63426));

    // The address set: first address grey and locked, no context menu, and
    // every row editable again on OK.
    CDataCmdOperator addresses;
    addresses.GetRows().Add(Address(QStringLiteral("Command1"), QStringLiteral("0x00000010")));
    addresses.GetRows().Add(Address(QStringLiteral("Command2"), QStringLiteral("0x00000020")));
    CDlgCmdAddrSet addressSet;
    addressSet.SetRows(&addresses);
    addressSet.OnInitDialog();
    EXPECT_EQ(addressSet.GetCellBackColor(1, 2), CMDCELL_GREY);
    EXPECT_NE(addressSet.GetCellBackColor(2, 2), CMDCELL_GREY);
    EXPECT_EQ(addressSet.GetCellBackColor(2, 3), CMDCELL_GREY);
    EXPECT_EQ(static_cast<CDataCmdAddrSet*>(addresses.GetRows().GetAt(0))->IsAddressEditable(), 0);
    addressSet.OnContextMenu(QPoint(10, 10));
    EXPECT_EQ(addressSet.GetContextMenu(), nullptr);
    EXPECT_EQ(TypeIntoCell(&addressSet, 2, 2, QStringLiteral("ag.")), QStringLiteral("A"));
    QString message;
    ASSERT_NE(addressSet.RunCheck(&message), 0) << message.toStdString();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<CDataCmdAddrSet*>(addresses.GetRows().GetAt(i))->IsAddressEditable(), 1);

    // The range dialog: one line; the range shows once one bound is set.
    CDataCmdOperator range;
    range.GetRows().Add(Detail(QStringLiteral("INT16")));
    range.GetRows().GetAt(0)->SetFlag(5, 1);
    GetAdapter(range.GetRows().GetAt(0))->SetRangeEditing(1);
    CDlgCmdRangeSet rangeSet;
    rangeSet.SetRows(&range);
    rangeSet.OnInitDialog();
    EXPECT_EQ(rangeSet.GetGrid()->Rows(), 2);
    EXPECT_EQ(rangeSet.GetCellBackColor(1, 3), CMDCELL_GREY);
    EditCell(&rangeSet, 1, 2, QStringLiteral("100"));
    EXPECT_EQ(rangeSet.GetGrid()->TextMatrix(1, 3), FormatResourceMessage({QString(), QStringLiteral("100")}, 63451));
}

// The editor of every free-text cell takes as many characters as its row
// keeps, one limit for all the dialogs.
TEST_F(CmdDialogs, TextCellEditorsTakeWhatTheRowKeeps)
{
    CDataCmdOperator commands;
    commands.GetRows().Add(ErrorClear(QStringLiteral("Clear")));
    CDlgCmdInfo list;
    list.SetRows(&commands);
    CReadWriteFixture rw;
    CDataCmdOperator members;
    members.GetRows().Add(new CDataCmdStructSet(QStringLiteral("WORD"), QStringLiteral("m"), "", "0", "", "", 0, "",
                                                "", 0, nullptr));
    CDlgCmdStructSet structure;
    structure.SetRows(&members);
    CDataCmdOperator entries;
    CDlgCmdEnumSet enumeration;
    enumeration.SetRows(&entries);
    CDataCmdOperator addresses;
    addresses.GetRows().Add(Address(QStringLiteral("Command1"), QStringLiteral("0x00000010")));
    CDlgCmdAddrSet addressSet;
    addressSet.SetRows(&addresses);
    const struct {
        const char* name;
        CDlgBaseCmd* pDialog;
        int row;
        QList<int> columns;
    } grids[] = {
        {"command list", &list, 1, {2, 3}},
        {"arguments", &rw.dialog, 2, {2, 3, 5}},
        {"structure members", &structure, 2, {2, 3, 6}},
        {"enumeration", &enumeration, 1, {2, 3, 4}},
        {"address set", &addressSet, 1, {1}},
    };
    const QString longText(MAX_CELL_TEXT + 10, u'w');
    for (const auto& g : grids) {
        g.pDialog->OnInitDialog();
        for (const int column : g.columns) {
            SCOPED_TRACE(::testing::Message() << g.name << ", column " << column);
            bool bCancel = false;
            g.pDialog->OnBeforeEdit(g.row, column, &bCancel);
            ASSERT_FALSE(bCancel);
            EXPECT_EQ(g.pDialog->GetGrid()->EditMaxLength(), MAX_CELL_TEXT);
            EditCell(g.pDialog, g.row, column, longText);
            EXPECT_EQ(g.pDialog->GetGrid()->TextMatrix(g.row, column).size(), MAX_CELL_TEXT);
        }
    }
}

// ---------------------------------------------------------------- end to end

TEST_F(CmdDialogs, CommandListToEnumerationAndBackIntoTheProfile)
{
    // An edit in the document's history, which the write clears.
    FindOrAddPart(&m_frame, QStringLiteral("UserPart"), m_pBlock, PARTTYPE_BLOCK_PARAMETER);
    ASSERT_TRUE(CommandManager::GetInstance()->CanUndo());
    CDlgCmdInfo list;
    CCmdInfoController controller(&m_utility, &m_frame);
    controller.SetListDialog(&list);
    QStringList path;
    StartWatchdog(30000);
    // Each level opens the next with Space on its button cell, which
    // returns once that dialog is closed, and then confirms itself.
    WhenModal(nullptr, [&](CDlgBaseCmd* pList) {
        EditCell(pList, 1, 1, Str(63400));
        EditCell(pList, 1, 2, QStringLiteral("ReadStatus"));
        EditCell(pList, 1, 3, QStringLiteral("reads the status"));
        WhenModal(pList, [&](CDlgBaseCmd* pRw) {
            TypeFirstAddress(pRw, QStringLiteral("100"));
            EditCell(pRw, 2, 1, QStringLiteral("STRUCT"));
            EditCell(pRw, 2, 2, QStringLiteral("status"));
            EditCell(pRw, 2, 6, Str(63093));
            WhenModal(pRw, [&](CDlgBaseCmd* pStruct) {
                EditCell(pStruct, 2, 1, QStringLiteral("UINT16"));
                EditCell(pStruct, 2, 2, QStringLiteral("mode"));
                EditCell(pStruct, 2, 4, QStringLiteral("0.0"));
                EditCell(pStruct, 2, 7, Str(63094));
                WhenModal(pStruct, [&](CDlgBaseCmd* pEnum) {
                    path = pEnum->GetCaptionPath();
                    EditCell(pEnum, 1, 1, QStringLiteral("0"));
                    EditCell(pEnum, 1, 2, QStringLiteral("Off"));
                    EditCell(pEnum, 2, 1, QStringLiteral("1"));
                    EditCell(pEnum, 2, 2, QStringLiteral("On"));
                    ClickOK(pEnum);
                });
                OpenCellDialog(pStruct, 2, 8);
                ClickOK(pStruct);
            });
            OpenCellDialog(pRw, 2, 7);
            ClickOK(pRw);
        });
        OpenCellDialog(pList, 1, 4);
        m_messages.m_arrAnswers = {IDOK};
        ClickOK(pList);
    });
    const int result = controller.Run();

    ASSERT_EQ(result, IDOK) << ShownMessages();
    EXPECT_EQ(path, (QStringList{QStringLiteral("ReadStatus"), QStringLiteral("status"), QStringLiteral("mode")}));
    // The argument part of the command with the member structure and the
    // member's enumeration.
    EXPECT_EQ(PartLabels(m_pBlock),
              (QStringList{QStringLiteral("UserPart"), QStringLiteral("CInfo_Block_Data"),
                           QStringLiteral("CInfo_Arg_Gr001"), QStringLiteral("CInfo_Arg_Gr001_001_St"),
                           QStringLiteral("CInfo_Arg_Gr001_001_St001_En")}));
    EXPECT_EQ(Labels(Part(m_pBlock, "CInfo_Arg_Gr001_001_St001_En")).size(), 2);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
}

// Whole rows pasted from the command editor's own clipboard form carry
// texts of their own (another instance or another program wrote them):
// they pass the filter the cells do, the paste says so once, and the
// profile OK writes holds nothing a file cannot hold.
TEST_F(CmdDialogs, RowsFromThePrivateClipboardFormLeaveOutWhatNoFileCanHold)
{
    CDataCmdArray source;
    source.Add(Command(CMDKIND_READ, QStringLiteral("R1"), QStringLiteral("reads"), QStringLiteral("10"),
                       Rows(CMDROW_DETAIL, {Detail(QStringLiteral("WORD"), QStringLiteral("a\vc"))})));
    CDlgCmdInfo list;
    CCmdInfoController controller(&m_utility, &m_frame);
    controller.SetListDialog(&list);
    QList<ST_SHOWN_MESSAGE> pasted;
    StartWatchdog(30000);
    WhenModal(nullptr, [&](CDlgBaseCmd* pList) {
        pasted = PasteRows(pList, source, Str(63400) + QStringLiteral("\tR\x1b" "1\treads\t\r\n"), 1);
        m_messages.m_arrAnswers = {IDOK};
        ClickOK(pList);
    });
    const int result = controller.Run();
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(result, IDOK) << ShownMessages();
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted[0].id, IDS_NON_XML_CHARS_DROPPED);
    EXPECT_EQ(pasted[0].inserts, (QStringList{"2", "U+001B"}));

    QStringList names;
    for (const CMSF_Profile_SectionInfo* pSection : m_profile.m_arrSections)
        for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
            for (CMSF_Profile_ElemInfo* pElem : ChangeableNodesOf(pPart->m_arrElems))
                if (const CMSF_Profile_ItemInfo* pItem = pElem->FindItem(ITEMTYPE_NAME, 0))
                    names << pItem->GetValueText();
    EXPECT_TRUE(names.contains(QStringLiteral("R1"))) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("ac"))) << names.join(u',').toStdString();
    ExpectProfileHoldable();
}

// A comment read from the profile, however awkward its characters (a
// no-break space, a lone LF beside CR LF, a lone CR, a TAB), opened with F2
// and left with Return is no edit: no step, Cancel closes without a
// question, and OK writes the comment back exactly as it was.
TEST_F(CmdDialogs, ACellOpenedAndLeftAsItWasIsNoEdit)
{
    const QString comment = QString::fromUtf16(u"r\u00A0s\ny\r\nz\rw\tq");
    ASSERT_EQ(Save({ErrorClear(QStringLiteral("Clear"), comment)}), CNVSTATUS_OK);
    ASSERT_EQ(Text(BlockData(), "CInfo_B_Gr001", ITEMTYPE_COMMENT), comment);
    StartWatchdog(30000);
    for (const bool bOK : {false, true}) {
        SCOPED_TRACE(bOK ? "OK" : "Cancel");
        m_messages.m_arrMessages.clear();
        CDlgCmdInfo list;
        CCmdInfoController controller(&m_utility, &m_frame);
        controller.SetListDialog(&list);
        WhenModal(nullptr, [&](CDlgBaseCmd* pList) {
            CGrid* pGrid = pList->GetGrid();
            pGrid->Select(1, 3);
            KeyToGrid(pGrid, Qt::Key_F2);
            EXPECT_TRUE(pGrid->IsEditing());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(pGrid->IsEditing());
            EXPECT_EQ(pList->GetRows()->GetRows().GetAt(0)->GetText(2), comment);
            EXPECT_TRUE(pList->GetEventManager().UndoList().empty());
            EXPECT_EQ(pList->GetEditFlag(), 0);
            if (bOK) {
                m_messages.m_arrAnswers = {IDOK};
                ClickOK(pList);
            } else {
                m_messages.m_arrAnswers = {IDYES};
                QTest::mouseClick(static_cast<QPushButton*>(pList->GetControl(IDCANCEL)), Qt::LeftButton);
            }
        });
        const int result = controller.Run();
        QStringList shown;
        for (const ST_SHOWN_MESSAGE& m : m_messages.m_arrMessages)
            shown << m.text;
        // OK asks only the question before the write.
        EXPECT_EQ(result, bOK ? IDOK : IDCANCEL);
        EXPECT_EQ(shown, bOK ? QStringList{Str(63461) + Str(63462) + Str(63463)} : QStringList{});
        EXPECT_EQ(Text(BlockData(), "CInfo_B_Gr001", ITEMTYPE_COMMENT), comment);
    }
}

// Generated parts without commands, but with a member of a generated label
// left in them: a command typed into the first line reaches its label. The
// question before OK names the member the write would replace; Cancel there
// keeps the dialog open with its rows and writes nothing; OK then writes.
TEST_F(CmdDialogs, TheQuestionBeforeOkNamesAMemberTheWriteWouldReplace)
{
    AddPart(m_pCommIf, QStringLiteral("CInfo_Message_Data"), PARTTYPE_MESSAGE);
    AddElem(AddPart(m_pCommIf, QStringLiteral("CInfo_CommIf_Data"), PARTTYPE_COMM_IF_COMMAND),
            QStringLiteral("CInfo_C_Gr001"), {{ITEMTYPE_NAME, QStringLiteral("mine")}});
    AddPart(m_pBlock, QStringLiteral("CInfo_Block_Data"), PARTTYPE_BLOCK_COMMAND);
    CDlgCmdInfo list;
    CCmdInfoController controller(&m_utility, &m_frame);
    controller.SetListDialog(&list);
    bool bOpenAfterCancel = false;
    QString nameAfterCancel;
    StartWatchdog(30000);
    WhenModal(nullptr, [&](CDlgBaseCmd* pList) {
        EditCell(pList, 1, 1, Str(63403));
        EditCell(pList, 1, 2, QStringLiteral("ClearMore"));
        EditCell(pList, 1, 3, QStringLiteral("clears"));
        m_messages.m_arrAnswers = {IDCANCEL};
        ClickOK(pList);
        bOpenAfterCancel = pList->isVisible() && pList->GetRows()->GetRows().GetAt(0)->GetText(1) == "ClearMore";
        nameAfterCancel = Text(CommIfData(), "CInfo_C_Gr001", ITEMTYPE_NAME);
        m_messages.m_arrAnswers = {IDOK};
        ClickOK(pList);
    });
    const int result = controller.Run();
    ASSERT_EQ(result, IDOK) << ShownMessages();
    EXPECT_TRUE(bOpenAfterCancel);
    EXPECT_EQ(nameAfterCancel, QStringLiteral("mine"));
    const QString question = Str(63461) + Str(63462) + Str(63463) + QStringLiteral("\n\n") + Str(63486) + u'\n'
                             + FormatResourceMessage({QStringLiteral("\"CInfo_CommIf_Data\""),
                                                      QStringLiteral("\"CInfo_C_Gr001\"")},
                                                     63484);
    QStringList shown;
    for (const ST_SHOWN_MESSAGE& m : m_messages.m_arrMessages)
        shown << m.text;
    EXPECT_EQ(shown.join(u'|').toStdString(), (QStringList{question, question}).join(u'|').toStdString());
    EXPECT_EQ(Text(CommIfData(), "CInfo_C_Gr001", ITEMTYPE_NAME), QStringLiteral("ClearMore"));
}

// A command's kind whose change asks first (a write command whose data row
// the argument dialog made as a read would lose it) asks nothing when its
// cell is opened with F2 and left with Return as it was.
TEST_F(CmdDialogs, AKindLeftAsItWasAsksNothing)
{
    CDataCmdOperator rows;
    auto* pWrite = Command(CMDKIND_WRITE, QStringLiteral("W1"), QStringLiteral("writes"), QStringLiteral("20"),
                           Rows(CMDROW_DETAIL, {Detail(QStringLiteral("WORD"))}));
    static_cast<CDataCmdData*>(pWrite->GetSubRows(0)->GetAt(0))->SetCmdKind(CMDKIND_READ);
    rows.GetRows().Add(pWrite);
    CDlgCmdInfo list;
    list.SetRows(&rows);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    CGrid* pGrid = list.GetGrid();
    pGrid->Select(1, 1);
    KeyToGrid(pGrid, Qt::Key_F2);
    ASSERT_TRUE(pGrid->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (pGrid->IsEditing())  // the Return went to the open list
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(pGrid->IsEditing());
    EXPECT_EQ(Ids(), QList<unsigned>{});
    EXPECT_EQ(pWrite->GetCmdKind(), CMDKIND_WRITE);
    EXPECT_EQ(pWrite->GetSubRows(0)->GetSize(), 1);
    EXPECT_TRUE(list.GetEventManager().UndoList().empty());
    EXPECT_EQ(list.GetEditFlag(), 0);
}

// A range argument pasted whole from the command editor's own clipboard
// form is read in full (another instance or another program wrote it): its
// texts pass the filter the cells pass, the paste says what it left out,
// and the profile OK writes holds nothing a file cannot hold.
TEST_F(CmdDialogs, ARangeRowFromThePrivateClipboardFormLeavesOutWhatNoFileCanHold)
{
    CDlgCmdInfo list;
    CCmdInfoController controller(&m_utility, &m_frame);
    controller.SetListDialog(&list);
    QList<ST_SHOWN_MESSAGE> pasted;
    StartWatchdog(30000);
    WhenModal(nullptr, [&](CDlgBaseCmd* pList) {
        EditCell(pList, 1, 1, Str(63400));
        EditCell(pList, 1, 2, QStringLiteral("R1"));
        EditCell(pList, 1, 3, QStringLiteral("reads"));
        WhenModal(pList, [&](CDlgBaseCmd* pRw) {
            TypeFirstAddress(pRw, QStringLiteral("10"));
            // An argument of this dialog with a range, as the clipboard form carries it.
            CDataBaseCmd* pRange = pRw->GetRows()->GetRows().GetAt(0)->Clone();
            pRange->SetText(0, QStringLiteral("INT16"));
            pRange->SetText(1, QStringLiteral("a\vc"));
            pRange->SetFlag(5, 1);
            pRange->SetText(6, QStringLiteral("100"));
            pRange->SetText(7, QStringLiteral("-5"));
            pasted = PasteRows(pRw, Rows(CMDROW_DETAIL, {pRange}), QStringLiteral("INT16\tb\r\n"), 2);
            ClickOK(pRw);
        });
        OpenCellDialog(pList, 1, 4);
        m_messages.m_arrAnswers = {IDOK};
        ClickOK(pList);
    });
    const int result = controller.Run();
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(result, IDOK) << ShownMessages();
    EXPECT_EQ(Said(pasted), QStringList{QString::number(IDS_NON_XML_CHARS_DROPPED) + QStringLiteral(" 1 U+000B")});
    EXPECT_EQ(Items(Part(m_pBlock, "CInfo_Arg_Gr001"), "CInfo_Arg_Gr001_001"),
              (QStringList{"NAME=ac/5", "DATATYPE=INT16/5", "RANGE=[-5,100]/5", "ACCESS=R/0"}));
    ExpectProfileHoldable();
}

// An argument pasted as a structure keeps the data type it had before (the
// type it gets back when it is no structure any more): read from the
// clipboard form, that type too leaves out what no file can hold.
TEST_F(CmdDialogs, AStructureArgumentsFormerTypeFromTheClipboardFormLeavesOutWhatNoFileCanHold)
{
    CDataCmdDetail* pStructure = Detail(QStringLiteral("WO\vRD"));
    pStructure->SetFlag(8, 1);
    ASSERT_EQ(pStructure->GetSavedDataType(), QStringLiteral("WO\vRD"));
    CDataCmdArray source;
    source.Add(Command(CMDKIND_READ, QStringLiteral("R1"), QStringLiteral("reads"), QStringLiteral("10"),
                       Rows(CMDROW_DETAIL, {pStructure}),
                       Rows(CMDROW_ADDR_SET, {Address(QStringLiteral("Command1"), QStringLiteral("0x00000010"))})));
    CDlgCmdInfo list;
    CCmdInfoController controller(&m_utility, &m_frame);
    controller.SetListDialog(&list);
    QList<ST_SHOWN_MESSAGE> pasted;
    QString typeShown;
    StartWatchdog(30000);
    WhenModal(nullptr, [&](CDlgBaseCmd* pList) {
        pasted = PasteRows(pList, source, Str(63400) + QStringLiteral("\tR1\treads\t\r\n"), 1);
        WhenModal(pList, [&](CDlgBaseCmd* pRw) {
            // No structure any more: the argument takes its former type back.
            m_messages.m_arrAnswers = {IDYES};
            EditCell(pRw, 2, 6, QStringLiteral(" "));
            typeShown = pRw->GetGrid()->TextMatrix(2, 1);
            ClickOK(pRw);
        });
        OpenCellDialog(pList, 1, 4);
        m_messages.m_arrAnswers = {IDOK};
        ClickOK(pList);
    });
    const int result = controller.Run();
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(result, IDOK) << ShownMessages();
    EXPECT_EQ(Said(pasted), QStringList{QString::number(IDS_NON_XML_CHARS_DROPPED) + QStringLiteral(" 1 U+000B")});
    EXPECT_EQ(typeShown, QStringLiteral("WORD"));
    EXPECT_EQ(Items(Part(m_pBlock, "CInfo_Arg_Gr001"), "CInfo_Arg_Gr001_001"),
              (QStringList{"NAME=arg/5", "DATATYPE=WORD/5", "ACCESS=R/0"}));
    ExpectProfileHoldable();
}

TEST_F(CmdDialogs, EscapeAfterAnAcceptedSubDialogAsksBeforeClosing)
{
    CDataCmdOperator rows;
    rows.GetRows().Add(Command(CMDKIND_READ, QStringLiteral("R1"), QStringLiteral("reads"), QStringLiteral("10"),
                               Rows(CMDROW_DETAIL, {Detail(QStringLiteral("WORD"))}),
                               Rows(CMDROW_ADDR_SET, {Address(QStringLiteral("Command1"), QStringLiteral("0x00000010"))})));
    CDlgCmdInfo list;
    list.SetRows(&rows);
    WhenModal(nullptr, [&](CDlgBaseCmd* pList) {
        WhenModal(pList, [](CDlgBaseCmd* pRw) { ClickOK(pRw); });
        // The sub-dialog's modal loop returns once it is accepted: the keys
        // follow it, however slowly the machine runs.
        list.OnCellAction(1, 4);
        m_messages.m_arrAnswers = {IDNO, IDYES};
        KeyToGrid(pList->GetGrid(), Qt::Key_Escape);
        EXPECT_TRUE(pList->isVisible());
        KeyToGrid(pList->GetGrid(), Qt::Key_Escape);
    });
    EXPECT_EQ(list.DoModal(rows), IDCANCEL);
    ASSERT_EQ(m_messages.m_arrMessages.size(), 2);
    EXPECT_EQ(m_messages.m_arrMessages[0].text, Str(63200));
}
