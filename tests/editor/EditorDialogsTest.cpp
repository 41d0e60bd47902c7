// The list-value editor and the creation dialogs, driven through their
// controls offscreen, with the program's texts and the KVD+ 4.0 format
// plug-in from the program folder.
#include "EditorTestSupport.h"

#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/DialogEditDataEX.h"
#include "editor/DialogNewPart.h"
#include "editor/DialogNewProfile.h"
#include "editor/DialogNewSection.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "editor/MyCEdit.h"
#include "tests/platform/EditorPasteWays.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// GoogleTest finds a printer by looking in the namespace of the argument's type, so this one has
// to stand where QString does, also when Qt is built inside a namespace of its own. Without it a
// failed comparison would list single characters.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& str, std::ostream* pStream)
{
    *pStream << '"' << str.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace editor_test;
using namespace ProfileInnerConst;

namespace {

// A frame over the service object's current profile whose label checks are
// the real ones.
class DialogFrame : public RecordingFrame
{
public:
    CMSF_Profile_ProfileData* GetCurrentProfile() override { return pUtility->m_pProfile; }
    CCommonUtility* GetCommonUtility() override { return pUtility; }
    int CheckNodeName(const QString& label, const void* parent, int kind) override
    {
        return pUtility->CheckNodeName(label, parent, kind);
    }
    CCommonUtility* pUtility = nullptr;
};

// Sets up an empty open profile with the real format plug-in; the derived fixtures call this SetUp
// first and then add the nodes their dialogs need.
class EditorDialogsTest : public editor_test::CProgramTextsTest
{
protected:
    void SetUp() override
    {
        // Stops here when the base fixture failed, since an ASSERT there ends that function and
        // not this one.
        ASSERT_NO_FATAL_FAILURE(CProgramTextsTest::SetUp());
        ASSERT_TRUE(m_dir.isValid());
        m_pUtility = std::make_unique<CCommonUtility>(m_dir.path());
        // Chosen before the load below, which is expected to find exactly this one plug-in.
        m_pUtility->m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
        ASSERT_EQ(m_pUtility->LoadProfilePluginFromFolder(TALLISKER_PROGRAM_DIR "/PublicPlugin/"), 1);
        m_pUtility->m_pProfile = new CMSF_Profile_ProfileData;
        m_pUtility->m_bProfileOpen = 1;
        m_frame.pUtility = m_pUtility.get();
    }

    void TearDown() override
    {
        // The commands point into the profile, so the history is emptied before the profile is
        // deleted.
        CommandManager::GetInstance()->Clear();
        // Takes the profile that is current now and not one remembered from SetUp, because the
        // new-profile dialogs replace it.
        delete m_pUtility->m_pProfile;
        m_pUtility->m_pProfile = nullptr;
        m_pUtility->UnloadPlugins();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        CProgramTextsTest::TearDown();
    }

    CMSF_Profile_ProfileData& Profile() { return *m_pUtility->m_pProfile; }

    // The entries as the user sees them, number included, such as [2]ENUM Mode; ValueTexts gives
    // the bare values instead.
    static QStringList Entries(const QListWidget* pList)
    {
        QStringList texts;
        for (int i = 0; i < pList->count(); ++i)
            texts << pList->item(i)->text();
        return texts;
    }
    // The texts of the values the entries stand for, as OK would write them.
    static QStringList ValueTexts(const CDialogEditDataEX& dialog)
    {
        QStringList texts;
        for (const _ST_MSF_PROFILE_DATAINFO& value : dialog.GetListValues())
            texts << value.strText;
        return texts;
    }
    static QStringList Positions(const QComboBox* pCombo)
    {
        QStringList texts;
        for (int i = 0; i < pCombo->count(); ++i)
            texts << pCombo->itemText(i);
        return texts;
    }
    // Undoes to the beginning to count the steps and then redoes as many, so later checks see the
    // tree as it was before the call.
    static int HistorySize()
    {
        int n = 0;
        CommandManager* pManager = CommandManager::GetInstance();
        for (; pManager->CanUndo(); ++n)
            pManager->Undo();
        for (int i = 0; i < n; ++i)
            pManager->Redo();
        return n;
    }
    static QStringList SectionLabels(const CMSF_Profile_ProfileData& profile)
    {
        QStringList labels;
        for (const auto* pSection : profile.m_arrSections)
            labels << pSection->m_strLabel;
        return labels;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CCommonUtility> m_pUtility;
    DialogFrame m_frame;
};

// ---- list-value editor ---------------------------------------------------------

class ListEditorTest : public EditorDialogsTest
{
protected:
    void SetUp() override
    {
        EditorDialogsTest::SetUp();
        // Block information members have DATATYPE and DATA columns.
        m_pElem = AddElem(AddPart(AddSection(Profile(), "S", SECTIONTYPE_BLOCK), "P", PARTTYPE_BLOCK_INFO), "E");
        // The editor opens a DATA cell where DATA holds a function's arguments.
        AddItem(ITEMTYPE_DATATYPE, {{DATAKIND_ITEM, "STRING(8)()"}});
    }
    // Each pair is a data kind and its text, so {DATAKIND_ENUMREF, "Mode"} becomes a value that
    // Values prints as 2:Mode. The item is handed to the element, and RemoveItems deletes it
    // again.
    CMSF_Profile_ItemInfo* AddItem(quint32 itemType, const QList<std::pair<quint32, QString>>& values)
    {
        auto* pItem = new CMSF_Profile_ItemInfo;
        pItem->m_dwItemType = itemType;
        for (const auto& [kind, text] : values)
            pItem->AddData(kind, text);
        m_pElem->AddItem(pItem);
        return pItem;
    }
    CMSF_Profile_ItemInfo* AddData(std::initializer_list<std::pair<quint32, QString>> values)
    {
        return AddItem(ITEMTYPE_DATA, values);
    }
    // Every item but the function's data type.
    void RemoveItems()
    {
        CMSF_Profile_ItemArray kept;
        for (CMSF_Profile_ItemInfo* pItem : std::as_const(m_pElem->m_arrItems.List())) {
            if (pItem->m_dwItemType == ITEMTYPE_DATATYPE)
                kept << pItem;
            else
                delete pItem;
        }
        // Until this assignment the element's array still lists the items deleted above.
        m_pElem->m_arrItems = kept;
    }
    std::unique_ptr<CDialogEditDataEX> Open(quint32 itemType = ITEMTYPE_DATA)
    {
        // A RANGE cell is a parameter's, DATA an information member's.
        m_pElem->m_pParentPart->m_dwPartType =
            itemType == ITEMTYPE_RANGE ? PARTTYPE_BLOCK_PARAMETER : PARTTYPE_BLOCK_INFO;
        auto pDialog = std::make_unique<CDialogEditDataEX>();
        pDialog->SetData(itemType, m_pElem, &m_frame);
        pDialog->OnInitDialog();
        return pDialog;
    }
    // Gives each value as kind:text, where 1 is a plain value, 2 an enum and 3 a struct reference.
    // A missing item and an item without values both give an empty list, so a test that needs the
    // difference asks FindItem.
    QStringList Values(quint32 itemType = ITEMTYPE_DATA) const
    {
        QStringList texts;
        if (const CMSF_Profile_ItemInfo* pItem = m_pElem->FindItem(itemType, 0))
            for (qsizetype i = 0; i < pItem->GetDataCount(); ++i)
                texts << QString::number(pItem->GetDataAt(i).dwDataKind) + ":" + pItem->GetDataAt(i).strText;
        return texts;
    }
    CMSF_Profile_ElemInfo* m_pElem = nullptr;
};

TEST_F(ListEditorTest, OpensWithNumberedEntriesAndReferenceKeywords)
{
    // One value of each kind, so each keyword shows once, and a plain text with a bracket of its
    // own.
    AddData({{DATAKIND_ITEM, "10"}, {DATAKIND_ENUMREF, "Mode"}, {DATAKIND_STRUCTREF, "St"},
             {DATAKIND_CONDITIONREF, "C"}, {DATAKIND_ITEM, "a]b"}});
    auto pDialog = Open();
    EXPECT_EQ(Entries(pDialog->m_pList),
              (QStringList{"[1]10", "[2]ENUM Mode", "[3]STRUCT St", "[4]CONDITION C", "[5]a]b"}));
    EXPECT_EQ(Positions(pDialog->m_pPosition), (QStringList{"1", "2", "3", "4", "5"}));
    // Opening chooses no entry, so there is nothing to type over, set or delete yet.
    EXPECT_TRUE(pDialog->m_editValue->isReadOnly());
    EXPECT_FALSE(pDialog->m_pSet->isEnabled());
    EXPECT_FALSE(pDialog->m_pDelete->isEnabled());
    // The number in front ends at the first bracket; the one inside the value must survive when
    // the entry is read back.
    EXPECT_EQ(ValueTexts(*pDialog).last(), "a]b");

    // An element without the item opens empty.
    auto pEmpty = std::make_unique<CDialogEditDataEX>();
    // An item type the element does not have.
    pEmpty->SetData(ITEMTYPE_DATA + 1, m_pElem, &m_frame);
    pEmpty->OnInitDialog();
    EXPECT_EQ(pEmpty->m_pList->count(), 0);
}

// The list's first focus makes a row current but chooses no entry: the
// dialog opens, and comes back after a deletion, with nothing to set.
TEST_F(ListEditorTest, TheFirstFocusChoosesNoEntry)
{
    AddData({{DATAKIND_ITEM, "10"}, {DATAKIND_ITEM, "20"}});
    auto pDialog = Open();
    pDialog->show();
    pDialog->activateWindow();
    // A window that is not active gives its widgets no focus, and the checks below depend on
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog.get()));
    // Run once after opening and once after a deletion; the label tells in a failure which of the
    // two it was.
    const auto expectNothingChosen = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(pDialog->m_pList->selectedItems().isEmpty());
        EXPECT_TRUE(pDialog->m_editValue->isReadOnly());
        EXPECT_EQ(pDialog->m_editValue->text(), QString());
        EXPECT_FALSE(pDialog->m_pSet->isEnabled());
        EXPECT_FALSE(pDialog->m_pDelete->isEnabled());
    };
    pDialog->m_pList->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(pDialog->m_pList->hasFocus());
    expectNothingChosen("opened");

    // A click chooses the entry, including the row the focus made current.
    QListWidget* pList = pDialog->m_pList;
    // Focus has already made row 0 current, so a handler that waits for the current row to change
    // would miss this click.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(0)).center());
    EXPECT_EQ(pDialog->m_editValue->text(), "10");
    EXPECT_FALSE(pDialog->m_editValue->isReadOnly());
    EXPECT_TRUE(pDialog->m_pDelete->isEnabled());

    QTest::mouseClick(pDialog->m_pDelete, Qt::LeftButton);
    // The remaining entry moves up and is numbered again from 1.
    EXPECT_EQ(Entries(pList), QStringList{"[1]20"});
    // Focus moves away first, so that the list really gains it again on the next line.
    pDialog->m_pNew->setFocus(Qt::TabFocusReason);
    pList->setFocus(Qt::TabFocusReason);
    expectNothingChosen("focused again after a deletion");
}

// OK records one step exactly when the list differs from the item's own
// values (count, kind, and text, a keyword read in any case), whatever the
// cell showed: an empty value the cell leaves out is edited like any other,
// and a list of several values accepted as it opened records nothing.
TEST_F(ListEditorTest, OkMakesACommandExactlyWhenTheListDiffersFromTheItem)
{
    using Edit = std::function<void(CDialogEditDataEX&)>;
    // Edits entry k when the list has one and otherwise appends through New. The returned function
    // runs after this one has ended, so it captures k and the text by value.
    const auto setEntry = [](int k, const QString& text) {
        return [k, text](CDialogEditDataEX& d) {
            if (k < d.m_pList->count())
                d.m_pList->setCurrentRow(k);
            else
                d.m_pNew->click();
            d.m_editValue->setText(text);
            d.m_pSet->click();
        };
    };
    // A deletion leaves nothing chosen, so row 0 is chosen again before each click.
    const Edit deleteAll = [](CDialogEditDataEX& d) {
        while (d.m_pList->count() > 0) {
            d.m_pList->setCurrentRow(0);
            d.m_pDelete->click();
        }
    };
    // A value's kind counts as well as its text. "enum x" stored as a plain value keeps kind 1
    // while it is left alone, whereas typing "enum Mode" over an enum reference gives kind 2 and
    // "Mode" again, which equals the stored value and records nothing.
    const struct {
        const char* name;
        quint32 itemType;
        QList<std::pair<quint32, QString>> values;
        QString cellText;
        Edit edit;
        QStringList after;
        int nCommands;
    } cases[] = {
        {"one value untouched", ITEMTYPE_DATA, {{DATAKIND_ITEM, "10"}}, "10", {}, {"1:10"}, 0},
        {"two values untouched", ITEMTYPE_DATA, {{DATAKIND_ITEM, "Spec A"}, {DATAKIND_ITEM, "Spec B"}},
         "Spec A\r\nSpec B", {}, {"1:Spec A", "1:Spec B"}, 0},
        {"two enum references untouched", ITEMTYPE_RANGE, {{DATAKIND_ENUMREF, "Lo"}, {DATAKIND_ENUMREF, "Hi"}},
         "ENUM Lo\r\nENUM Hi", {}, {"2:Lo", "2:Hi"}, 0},
        {"a keyword set again in another case", ITEMTYPE_RANGE, {{DATAKIND_ITEM, "10"}, {DATAKIND_ENUMREF, "Mode"}},
         "10\r\nENUM Mode", setEntry(1, "enum Mode"), {"1:10", "2:Mode"}, 0},
        {"a plain value that reads like a keyword, untouched", ITEMTYPE_RANGE,
         {{DATAKIND_ITEM, "a"}, {DATAKIND_ITEM, "enum x"}}, "a\r\nenum x", {}, {"1:a", "1:enum x"}, 0},
        {"an item without values untouched", ITEMTYPE_DATA, {}, "", {}, {}, 0},
        {"the empty value beside List A edited", ITEMTYPE_DATA, {{DATAKIND_ITEM, ""}, {DATAKIND_ITEM, "List A"}},
         "List A", setEntry(0, "Spec 0"), {"1:Spec 0", "1:List A"}, 1},
        {"the last value edited", ITEMTYPE_DATA, {{DATAKIND_ITEM, "a"}, {DATAKIND_ITEM, "b"}}, "a\r\nb",
         setEntry(1, "c"), {"1:a", "1:c"}, 1},
        {"every entry deleted", ITEMTYPE_RANGE, {{DATAKIND_ITEM, "10"}, {DATAKIND_ENUMREF, "Mode"}},
         "10\r\nENUM Mode", deleteAll, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the items are removed, because commands of the last case may still refer
        // to them.
        CommandManager::GetInstance()->Clear();
        RemoveItems();
        AddItem(c.itemType, c.values);
        auto pDialog = Open(c.itemType);
        if (c.edit)
            c.edit(*pDialog);
        pDialog->m_pOK->click();
        // OK closes the dialog as accepted whether or not it had something to record.
        EXPECT_EQ(pDialog->result(), QDialog::Accepted);
        // HistorySize leaves the steps redone, so the values read next are those after the edit.
        EXPECT_EQ(HistorySize(), c.nCommands);
        EXPECT_EQ(Values(c.itemType), c.after);
        if (c.nCommands == 0) {
            // Values cannot tell a removed item from an empty one, so the item itself is looked
            // up: accepting an unchanged list must not remove it.
            EXPECT_NE(m_pElem->FindItem(c.itemType, 0), nullptr);
        }
    }

    // An element without the item: OK alone makes nothing, a new entry makes the item.
    for (const bool bNewEntry : {false, true}) {
        SCOPED_TRACE(bNewEntry ? "a new entry on an element without the item" : "no item, untouched");
        CommandManager::GetInstance()->Clear();
        RemoveItems();
        auto pDialog = Open(ITEMTYPE_RANGE);
        if (bNewEntry)
            setEntry(0, "STRUCT St")(*pDialog);
        pDialog->m_pOK->click();
        EXPECT_EQ(HistorySize(), bNewEntry ? 1 : 0);
        // The typed keyword is taken off and becomes the kind, so "STRUCT St" is stored as kind 3
        // with the text "St".
        EXPECT_EQ(Values(ITEMTYPE_RANGE), bNewEntry ? QStringList{"3:St"} : QStringList{});
    }
}

// The entry box takes one line, as a one-line cell does: a TAB or a line
// break that a key, an input method's commit or a paste brings stays out,
// and a copied cell pastes as its value, without the grid's quotes.
TEST_F(ListEditorTest, TheEntryBoxTakesOneLine)
{
    auto pDialog = Open();
    pDialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pDialog.get()));
    QLineEdit* pEdit = pDialog->m_editValue;
    // Sends several characters as the text of one key press, which reaches the box by another way
    // than a paste.
    const auto sendKeyText = [pEdit](const QString& text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(pEdit, &key);
    };
    // An input method hands over finished text in an event of its own, not as key presses, so the
    // box has to filter this way too.
    const auto commit = [pEdit](const QString& text) {
        QInputMethodEvent input;
        input.setCommitString(text);
        QApplication::sendEvent(pEdit, &input);
    };
    const auto pasteByKey = [pEdit](const QString& clip) {
        QGuiApplication::clipboard()->setText(clip);
        QTest::keyClick(pEdit, Qt::Key_V, Qt::ControlModifier);
    };
    // The box's own menu, answered from the event loop whether it runs
    // its own or not.
    const auto pasteByMenu = [pEdit](const QString& clip) {
        QGuiApplication::clipboard()->setText(clip);
        bool bAnswered = false;
        // Armed before the menu event is sent: a menu that runs its own event loop holds up
        // sendEvent until something closes it.
        QTimer::singleShot(0, [&] {
            // Set before the ASSERT below, which returns from this lambda alone; the wait at the
            // end then does not run out when no menu came up.
            bAnswered = true;
            auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(pMenu, nullptr) << "the box showed no menu";
            // The box names its actions by their texts only.
            for (QAction* pAction : pMenu->actions()) {
                // An action's text may carry its shortcut behind a TAB, so the part in front of it
                // is compared.
                if (pAction->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
                    pAction->trigger();
            }
            // Closes the menu in case it is still open, so that a menu with its own loop returns.
            pMenu->close();
        });
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(4, 4), pEdit->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(pEdit, &menu);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bAnswered; }, 2000)) << "the menu was never answered";
    };
    // Each expected text stands between the p typed before the input and the q typed after it. For
    // the quoted cell, the outer quotes and the final line break go, the doubled quote becomes one
    // and the inner line feed drops out, which leaves pa"bcq. Plain lines have no quotes to remove
    // and are simply joined.
    const struct {
        const char* name;
        std::function<void()> input;
        const char16_t* expected;
    } cases[] = {
        {"the TAB key", [pEdit] { QTest::keyClick(pEdit, Qt::Key_Tab); }, u"pq"},
        {"a key's text with a TAB", [&] { sendKeyText(QStringLiteral("x\ty")); }, u"pxyq"},
        {"a key's text with a line break", [&] { sendKeyText(QStringLiteral("u\r\nv")); }, u"puvq"},
        {"a commit with a TAB and line breaks", [&] { commit(QStringLiteral("r\ts\r\nt\nw")); }, u"prstwq"},
        {"Ctrl+V of a copied cell", [&] { pasteByKey(QStringLiteral("\"x\ty\"\r\n")); }, u"pxyq"},
        {"Ctrl+V of a copied cell with quotes", [&] { pasteByKey(QStringLiteral("\"a\"\"b\nc\"\r\n")); }, u"pa\"bcq"},
        {"Ctrl+V of plain lines", [&] { pasteByKey(QStringLiteral("line 1\r\nline 2\nend\r\n")); }, u"pline 1line 2endq"},
        {"the menu's Paste of a copied cell", [&] { pasteByMenu(QStringLiteral("\"x\ty\"\r\n")); }, u"pxyq"},
        {"a drop of a copied cell",
         [pEdit] {
             QMimeData mime;
             mime.setText(QStringLiteral("\"x\ty\"\r\n"));
             // Near the right edge and so behind the typed p, which puts the dropped text at the
             // end.
             const QPointF at(pEdit->width() - 2, 4);
             // Qt offers a drag to a widget with an enter event before it delivers the drop, so
             // both are sent in that order.
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
             QApplication::sendEvent(pEdit, &enter);
             QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
             QApplication::sendEvent(pEdit, &drop);
         },
         u"pxyq"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before New, which would otherwise store the previous case's text as an entry.
        pEdit->clear();
        pDialog->m_pNew->click();
        pEdit->setFocus();
        QTest::keyClicks(pEdit, QStringLiteral("p"));
        c.input();
        // Puts the caret behind whatever came in, so the q marks the end of the text and shows
        // that the box still takes typing.
        pEdit->end(false);
        QTest::keyClicks(pEdit, QStringLiteral("q"));
        EXPECT_EQ(pEdit->text(), QString::fromUtf16(c.expected));
    }
    // What the box holds is what Set stores.
    pDialog->m_pSet->click();
    // One entry and no more: the earlier cases were cleared away before New could store them.
    EXPECT_EQ(ValueTexts(*pDialog), QStringList{"pxyq"});
    // The clipboard is shared with the tests that follow, so nothing is left in it.
    QGuiApplication::clipboard()->clear();
}

// The entry box holds 32,767 characters: a paste or a drop that brings more
// than fit beside what it keeps is cut there, never inside a pair of
// surrogates, and says how much it left out; one that fits says nothing.
TEST_F(ListEditorTest, APasteTheEntryBoxCannotHoldWholeSaysWhatItLeftOut)
{
    auto pDialog = Open();
    pDialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pDialog.get()));
    QLineEdit* pEdit = pDialog->m_editValue;
    // The cases below are worked out from this limit, so the test stops if it changes.
    ASSERT_EQ(pEdit->maxLength(), 32767);
    const auto pasteByKey = [pEdit](const QString& clip) {
        QGuiApplication::clipboard()->setText(clip);
        QTest::keyClick(pEdit, Qt::Key_V, Qt::ControlModifier);
    };
    const auto drop = [pEdit](const QString& clip) {
        QMimeData mime;
        mime.setText(clip);
        const QPointF at(pEdit->width() - 2, 4);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(pEdit, &enter);
        QDropEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(pEdit, &event);
    };
    // One character for the user but two UTF-16 units, a high and a low surrogate, for the box's
    // length.
    const QString pair = QString::fromUtf16(u"\U0001F600");
    // With "ab" kept there is room for 32765 units. Of 40000 letters that leaves out 7235. Of
    // 20000 pairs 16382 fit, as each takes two units, so 3618 are left out. The length is then 2 +
    // 32764 = 32766 units, while the user counts 2 + 16382 = 16384 characters.
    const struct {
        const char* what;
        // Selected text is replaced and takes no room, so the whole 32767 units are free.
        bool bSelectTyped;
        std::function<void(const QString&)> put;
        QString clip;
        qsizetype kept;  // the box's length after
        // In order: characters left out, characters brought, characters the box then holds.
        QStringList said;  // the message's inserts; empty: none
    } cases[] = {
        {"Ctrl+V beside two typed characters", false, pasteByKey, QString(40000, u'x'), 32767,
         {"7235", "40000", "32767"}},
        {"Ctrl+V over the typed characters", true, pasteByKey, QString(32767, u'x'), 32767, {}},
        // Characters are counted as the user sees them: a pair is one, and
        // so is a letter with its mark, which goes whole or not at all.
        {"Ctrl+V whose room ends inside a pair", false, pasteByKey, QString(32764, u'x') + pair, 32766,
         {"1", "32765", "32766"}},
        {"Ctrl+V of a full box's characters and a pair", true, pasteByKey, QString(32766, u'x') + pair, 32766,
         {"1", "32767", "32766"}},
        {"Ctrl+V whose room ends between a letter and its mark", false, pasteByKey,
         QString(32764, u'x') + QStringLiteral("e\u0301"), 32766, {"1", "32765", "32766"}},
        // What the box holds is said as the user counts it: two typed
        // characters and as many pairs as the room takes.
        {"Ctrl+V of pairs beside two typed characters", false, pasteByKey, pair.repeated(20000), 32766,
         {"3618", "20000", "16384"}},
        {"a drop beside two typed characters", false, drop, QString(32800, u'x'), 32767, {"35", "32800", "32767"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New stores the long text of the previous case as an entry and gives an empty box for
        // this one.
        pDialog->m_pNew->click();
        pEdit->setFocus();
        QTest::keyClicks(pEdit, QStringLiteral("ab"));
        if (c.bSelectTyped)
            pEdit->selectAll();
        // Created after the typing and just before the input, so it records what the paste or drop
        // itself causes.
        CMessageRecorder messages;
        c.put(c.clip);
        EXPECT_EQ(pEdit->text().size(), c.kept);
        // A high surrogate at the end would be the first half of a pair that was cut in two.
        EXPECT_FALSE(pEdit->text().back().isHighSurrogate());
        // No clip brings an e without its mark, so an e at the end would mean the mark was cut
        // off.
        EXPECT_NE(pEdit->text().back(), u'e');
        if (c.said.isEmpty()) {
            EXPECT_TRUE(messages.m_arrMessages.isEmpty());
            continue;
        }
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, 62197u);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, c.said);
    }
    QGuiApplication::clipboard()->clear();
}

// The middle button pastes the X selection as every other way in does: a
// copied cell comes in as its value on one line. Only a window system with
// an X selection gives the way (the desktop run).
TEST_F(ListEditorTest, TheMiddleButtonPastesTheSelectionAsOneLine)
{
    // Without an X selection there is nothing to try, and the test ends as passed.
    if (!editor_paste::CanTake(editor_paste::EWay::eMiddleButton))
        return;
    auto pDialog = Open();
    pDialog->show();
    pDialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog.get()));
    pDialog->m_pNew->click();
    QLineEdit* pEdit = pDialog->m_editValue;
    pEdit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([pEdit] { return pEdit->hasFocus(); }, 2000));
    QTest::keyClicks(pEdit, QStringLiteral("p"));
    // Two input rules meet here: the quoted cell loses its quotes and final line break, and the
    // line break and TAB inside it drop out, so xyz follows the typed p.
    ASSERT_NO_FATAL_FAILURE(editor_paste::MiddleClickAtCaret(QStringLiteral("\"x\r\ny\tz\"\r\n")));
    EXPECT_EQ(pEdit->text(), "pxyz");
    pDialog->m_pSet->click();
    EXPECT_EQ(ValueTexts(*pDialog), QStringList{"pxyz"});
}

// A text typed into the entry box is never dropped: New sets it as Set
// would before it empties the box, and Return in the box sets it as Set
// does, the dialog staying open; from a box that takes no typing, Return is
// the dialog's OK.
TEST_F(ListEditorTest, ATypedEntryIsNeverDropped)
{
    AddData({{DATAKIND_ITEM, "a"}, {DATAKIND_ITEM, "b"}});
    auto pDialog = Open();
    pDialog->show();
    pDialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog.get()));
    QListWidget* pList = pDialog->m_pList;
    QLineEdit* pEdit = pDialog->m_editValue;

    // An entry chosen, typed over, then New: the typed text replaces the
    // chosen entry, and the box is empty for the entry after the last.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(0)).center());
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QStringLiteral("a2"));
    QTest::mouseClick(pDialog->m_pNew, Qt::LeftButton);
    EXPECT_EQ(pEdit->text(), QString());
    // The list has two entries, so the position offered for a new one is 3.
    EXPECT_EQ(pDialog->m_pPosition->currentText(), "3");
    EXPECT_EQ(Entries(pList), (QStringList{"[1]a2", "[2]b"}));
    QTest::keyClicks(pEdit, QStringLiteral("c"));
    QTest::mouseClick(pDialog->m_pSet, Qt::LeftButton);
    EXPECT_EQ(Entries(pList), (QStringList{"[1]a2", "[2]b", "[3]c"}));

    // New on an entry only chosen starts empty.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(1)).center());
    // The box still shows the text of the chosen entry; New must neither keep it nor add it a
    // second time.
    QTest::mouseClick(pDialog->m_pNew, Qt::LeftButton);
    EXPECT_EQ(pEdit->text(), QString());

    // Return in the box sets the entry; the dialog stays.
    QTest::keyClicks(pEdit, QStringLiteral("d"));
    QTest::keyClick(pEdit, Qt::Key_Return);
    EXPECT_EQ(Entries(pList), (QStringList{"[1]a2", "[2]b", "[3]c", "[4]d"}));
    // Return would normally press the dialog's default button, so the dialog still being open
    // shows that the box kept the key for itself.
    EXPECT_TRUE(pDialog->isVisible());
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(0)).center());
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QStringLiteral("e"));
    // Key_Enter is the key on the number pad, which Qt reports apart from Return, so both have to
    // be handled.
    QTest::keyClick(pEdit, Qt::Key_Enter);
    EXPECT_EQ(Entries(pList), (QStringList{"[1]e", "[2]b", "[3]c", "[4]d"}));
    EXPECT_TRUE(pDialog->isVisible());
    // The edits live in the dialog until OK, so the history is still empty after four of them.
    EXPECT_EQ(HistorySize(), 0);

    // Once an entry is deleted the box takes no typing: Return is OK.
    QTest::mouseClick(pDialog->m_pDelete, Qt::LeftButton);
    ASSERT_TRUE(pEdit->isReadOnly());
    pEdit->setFocus();
    QTest::keyClick(pEdit, Qt::Key_Return);
    EXPECT_EQ(pDialog->result(), QDialog::Accepted);
    EXPECT_EQ(Values(), (QStringList{"1:b", "1:c", "1:d"}));
    // All the edits since the dialog opened make one step.
    EXPECT_EQ(HistorySize(), 1);
}

// New, a text, New, another text, OK: each text is an entry of its own,
// whatever it holds, and OK saves them in the order typed.
TEST_F(ListEditorTest, NewAfterATypedEntryKeepsItAsAnEntryOfItsOwn)
{
    const struct {
        const char* name;
        QString first;
        QString second;
    } cases[] = {
        {"plain letters", QStringLiteral("a"), QStringLiteral("b")},
        {"texts with blanks and umlauts", QStringLiteral("Spec2 Ä"), QStringLiteral("Spec3 x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveItems();
        // An item without values, so the list opens empty and the two texts make up the whole
        // result.
        AddData({});
        auto pDialog = Open();
        pDialog->show();
        pDialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog.get()));
        for (const QString& text : {c.first, c.second}) {
            // The second click also has to store the first text, because nobody pressed Set or
            // Return after typing it.
            QTest::mouseClick(pDialog->m_pNew, Qt::LeftButton);
            // The keys below go to whatever has the focus, so they would miss the box if New did
            // not move it there.
            ASSERT_EQ(QApplication::focusWidget(), pDialog->m_editValue);
            EXPECT_EQ(pDialog->m_editValue->text(), QString());
            QTest::keyClicks(QApplication::focusWidget(), text);
        }
        // The second text is still just in the entry box; OK has to take it from there before it
        // compares and saves.
        QTest::mouseClick(pDialog->m_pOK, Qt::LeftButton);
        EXPECT_EQ(pDialog->result(), QDialog::Accepted);
        EXPECT_EQ(Values(), (QStringList{"1:" + c.first, "1:" + c.second}));
        // The next pass deletes the items these commands refer to.
        CommandManager::GetInstance()->Clear();
    }
}

TEST_F(ListEditorTest, NewSetAndDeleteEditTheEntriesInPlace)
{
    AddData({{DATAKIND_ITEM, "a"}, {DATAKIND_ITEM, "b"}, {DATAKIND_ITEM, "c"}});
    auto pDialog = Open();

    // New, a text, Set: appended as entry 4 and selected.
    pDialog->m_pNew->click();
    // New adds the position after the last one, here 4, and selects it.
    EXPECT_EQ(Positions(pDialog->m_pPosition), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(pDialog->m_pPosition->currentIndex(), 3);
    EXPECT_FALSE(pDialog->m_editValue->isReadOnly());
    // Blanks at both ends are cut off when the entry is set, so it is listed as "d".
    pDialog->m_editValue->setText("  d  ");
    EXPECT_TRUE(pDialog->m_pSet->isEnabled());
    pDialog->m_pSet->click();
    EXPECT_EQ(Entries(pDialog->m_pList), (QStringList{"[1]a", "[2]b", "[3]c", "[4]d"}));
    EXPECT_EQ(pDialog->m_pList->currentRow(), 3);

    // New, position 2, a text, Set: entry 2 is replaced, nothing inserted.
    pDialog->m_pNew->click();
    pDialog->m_pPosition->setCurrentIndex(1);
    // Setting the index from code does not send QComboBox's activated signal, so the handler is
    // called by hand.
    pDialog->OnPositionSelChange();
    EXPECT_EQ(pDialog->m_editValue->text(), "b");
    pDialog->m_editValue->setText("x");
    pDialog->m_pSet->click();
    EXPECT_EQ(Entries(pDialog->m_pList), (QStringList{"[1]a", "[2]x", "[3]c", "[4]d"}));

    // Blanks only: Set stays as it was and stores nothing.
    pDialog->m_editValue->setText("   ");
    // Called past the button, so the handler itself has to turn the blanks away whatever state the
    // button is in.
    pDialog->OnSetEntry();
    EXPECT_EQ(pDialog->m_pList->count(), 4);

    // Deleting entry 2 of 4 renumbers the rest.
    pDialog->m_pList->setCurrentRow(0);
    // The entry just set is the one to choose; going by way of row 0 makes the current row change,
    // so that the choice is noticed.
    pDialog->m_pList->setCurrentRow(1);
    EXPECT_EQ(pDialog->m_editValue->text(), "x");
    EXPECT_TRUE(pDialog->m_pDelete->isEnabled());
    pDialog->m_pDelete->click();
    EXPECT_EQ(Entries(pDialog->m_pList), (QStringList{"[1]a", "[2]c", "[3]d"}));
    EXPECT_EQ(Positions(pDialog->m_pPosition), (QStringList{"1", "2", "3"}));
    // A deletion drops the choice, so the box takes no typing until another entry is chosen.
    EXPECT_TRUE(pDialog->m_editValue->isReadOnly());
    EXPECT_FALSE(pDialog->m_pDelete->isEnabled());

    // OK stores the list; "enum " in any case makes a reference.
    pDialog->m_pList->setCurrentRow(2);
    // Replaces entry 3, "d". On OK the keyword becomes kind 2 and "Mode" alone is stored.
    pDialog->m_editValue->setText("enum Mode");
    pDialog->m_pSet->click();
    pDialog->m_pOK->click();
    EXPECT_EQ(Values(), (QStringList{"1:a", "1:c", "2:Mode"}));
    // One Undo takes back the appended, the replaced and the deleted entries together.
    CommandManager::GetInstance()->Undo();
    EXPECT_EQ(Values(), (QStringList{"1:a", "1:b", "1:c"}));
}

// An entry without text is a value like any other: chosen in the list or
// by its position, or emptied in the entry box, Delete takes it out, and OK
// stores what is left.
// New, by its mnemonic or by a click, leaves the caret in the entry box,
// so the new entry is typed at once and Return sets it; the positions box
// beside it is named by a caption whose mnemonic reaches it.
TEST_F(ListEditorTest, NewPutsTheCaretInTheEntryBoxAndThePositionsAreNamed)
{
    AddData({{DATAKIND_ITEM, "a"}});
    auto pDialog = Open();
    pDialog->show();
    pDialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog.get()));

    // Types to the widget that has the focus, not to the box by name, so it fails if New left the
    // focus on the button.
    const auto typeNew = [&](const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    // A button's mnemonic clicks it a moment after the key.
    QTest::keyClick(pDialog.get(), Qt::Key_N, Qt::AltModifier);
    // The second position appears when New has run, so it is the sign to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pDialog->m_pPosition->count() == 2; }));
    ASSERT_EQ(QApplication::focusWidget(), pDialog->m_editValue);
    typeNew("b");
    QTest::mouseClick(pDialog->m_pNew, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), pDialog->m_editValue);
    typeNew("c");
    EXPECT_EQ(Entries(pDialog->m_pList), (QStringList{"[1]a", "[2]b", "[3]c"}));
    EXPECT_TRUE(pDialog->isVisible());

    QLabel* pCaption = nullptr;
    // The caption is found through its buddy, the link that also makes a label's mnemonic move the
    // focus to that widget.
    for (QLabel* pLabel : pDialog->findChildren<QLabel*>()) {
        if (pLabel->buddy() == pDialog->m_pPosition)
            pCaption = pLabel;
    }
    ASSERT_NE(pCaption, nullptr);
    EXPECT_TRUE(pCaption->isVisible());
    EXPECT_FALSE(pCaption->text().isEmpty());
    // Visible is not enough: a caption that lay over its neighbours could not be read.
    EXPECT_FALSE(pCaption->geometry().intersects(pDialog->m_pEntryCaption->geometry()));
    EXPECT_FALSE(pCaption->geometry().intersects(pDialog->m_pPosition->geometry()));
    // Alt+P must reach the positions box through the caption's mnemonic, since a combo box has
    // none of its own.
    QTest::keyClick(pDialog.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), pDialog->m_pPosition);
}

TEST_F(ListEditorTest, DeleteRemovesAnEmptyEntryToo)
{
    AddData({{DATAKIND_ITEM, ""}, {DATAKIND_ITEM, "List A"}, {DATAKIND_ITEM, ""}, {DATAKIND_ITEM, "B"}});
    auto pDialog = Open();
    pDialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pDialog.get()));
    QListWidget* pList = pDialog->m_pList;

    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(0)).center());
    EXPECT_EQ(pDialog->m_editValue->text(), QString());
    // The box is empty for an empty entry just as for no entry, so the state of Delete has to come
    // from the choice and not from the text.
    EXPECT_TRUE(pDialog->m_pDelete->isEnabled());
    QTest::mouseClick(pDialog->m_pDelete, Qt::LeftButton);
    EXPECT_EQ(Entries(pList), (QStringList{"[1]List A", "[2]", "[3]B"}));
    EXPECT_FALSE(pDialog->m_pDelete->isEnabled());

    // Index 1 is the second entry, the empty one left after the first deletion.
    pDialog->m_pPosition->setCurrentIndex(1);
    pDialog->OnPositionSelChange();
    EXPECT_TRUE(pDialog->m_pDelete->isEnabled());
    QTest::mouseClick(pDialog->m_pDelete, Qt::LeftButton);
    EXPECT_EQ(Entries(pList), (QStringList{"[1]List A", "[2]B"}));

    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(1)).center());
    pDialog->m_editValue->selectAll();
    QTest::keyClick(pDialog->m_editValue, Qt::Key_Delete);
    EXPECT_EQ(pDialog->m_editValue->text(), QString());
    // With no text there is nothing to set, but the entry is still chosen and can be deleted.
    EXPECT_FALSE(pDialog->m_pSet->isEnabled());
    EXPECT_TRUE(pDialog->m_pDelete->isEnabled());
    QTest::mouseClick(pDialog->m_pDelete, Qt::LeftButton);
    EXPECT_EQ(Entries(pList), QStringList{"[1]List A"});

    QTest::mouseClick(pDialog->m_pOK, Qt::LeftButton);
    // Three deletions leave one of the four values, saved as one step.
    EXPECT_EQ(Values(), QStringList{"1:List A"});
    EXPECT_EQ(HistorySize(), 1);
}

TEST_F(ListEditorTest, DeletingEveryEntryRemovesTheItemUntilUndo)
{
    AddData({{DATAKIND_ITEM, "10"}, {DATAKIND_ENUMREF, "Mode"}});
    auto pDialog = Open();
    while (pDialog->m_pList->count() > 0) {
        pDialog->m_pList->setCurrentRow(0);
        pDialog->m_pDelete->click();
    }
    pDialog->m_pOK->click();
    // A list emptied in the dialog takes the item itself off the element; it does not stay behind
    // without values.
    EXPECT_EQ(m_pElem->FindItem(ITEMTYPE_DATA, 0), nullptr);
    CommandManager::GetInstance()->Undo();
    EXPECT_EQ(Values(), (QStringList{"1:10", "2:Mode"}));
    // Cancel after edits leaves the element alone.
    auto pCancelled = Open();
    pCancelled->m_pList->setCurrentRow(0);
    pCancelled->m_pDelete->click();
    // The deletion was made in the dialog's own list, so Cancel only has to drop it.
    pCancelled->m_pCancel->click();
    EXPECT_EQ(Values(), (QStringList{"1:10", "2:Mode"}));
    // The one command was undone above and Cancel added none, so nothing is left to undo.
    EXPECT_EQ(HistorySize(), 0);
}

TEST_F(ListEditorTest, ResizingMovesTheListAndTheButtons)
{
    auto pDialog = Open();
    pDialog->show();
    pDialog->resize(510, 350);
    // Lets the resize events through, so the positions are read after the new layout.
    QApplication::processEvents();
    ASSERT_EQ(pDialog->size(), QSize(510, 350));
    EXPECT_EQ(pDialog->m_pListBox->size(), QSize(459, 140));
    EXPECT_EQ(pDialog->m_pList->size(), QSize(418, 105));
    EXPECT_EQ(pDialog->m_pOK->pos(), QPoint(168, 325));
    EXPECT_EQ(pDialog->m_pCancel->pos(), QPoint(294, 325));
    pDialog->resize(620, 420);
    QApplication::processEvents();
    // The layout scales with the dialog: the group box takes 0.9 of the width and 0.4 of the
    // height, which gives 459 by 140 at 510 by 350 and 558 by 168 here. The OK button lies at
    // 13/14 of the height, 325 and now 390.
    EXPECT_EQ(pDialog->m_pListBox->size(), QSize(558, 168));
    EXPECT_EQ(pDialog->m_pOK->pos(), QPoint(204, 390));
}

// ---- new part ------------------------------------------------------------------

class NewPartTest : public EditorDialogsTest
{
protected:
    void SetUp() override
    {
        EditorDialogsTest::SetUp();
        m_pSection = AddSection(Profile(), "B", SECTIONTYPE_BLOCK);
        m_pExisting = AddPart(m_pSection, "Existing");
    }
    // Without an argument the existing part is the selected node, and the dialog works on that
    // part's section.
    std::unique_ptr<CDialogNewPart> Open(const CProfileNodeRef& node = nullptr)
    {
        auto pDialog = std::make_unique<CDialogNewPart>(&m_frame, node ? node : CProfileNodeRef(m_pExisting));
        pDialog->OnInitDialog();
        return pDialog;
    }
    // The entry must be there exactly once. The ASSERT returns from this helper alone, so a caller
    // goes on with the old choice after the failure is noted.
    static void Choose(CDialogNewPart& dialog, const QString& entry)
    {
        const auto found = dialog.m_pPartType->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        dialog.m_pPartType->setCurrentItem(found.first());
    }
    // The section starts with "Existing" alone, so a second part is one the dialog has added. A
    // fixture that adds more parts itself cannot use this.
    CMSF_Profile_PartInfo* Created() const
    {
        return m_pSection->m_arrParts.size() > 1 ? m_pSection->m_arrParts.last() : nullptr;
    }
    CMSF_Profile_SectionInfo* m_pSection = nullptr;
    CMSF_Profile_PartInfo* m_pExisting = nullptr;
};

TEST_F(NewPartTest, ABlockSectionOffersItsPartTypesInOrder)
{
    auto pDialog = Open();
    EXPECT_EQ(Entries(pDialog->m_pPartType),
              (QStringList{"BLOCK_INPUT", "BLOCK_OUTPUT", "BLOCK_PARAMETER", "BLOCK_COMMAND", "STRUCT", "ENUM",
                           "COMMAND_ARGUMENT", "CONDITION"}));
    EXPECT_EQ(pDialog->m_pElemCount->text(), "20");
    EXPECT_EQ(pDialog->size(), QSize(472, 414));
    // No type is chosen and no name typed yet, so there is nothing to create.
    EXPECT_FALSE(pDialog->m_pCreate->isEnabled());
    // The section itself as the selected node gives the same target.
    auto pFromSection = Open(m_pSection);
    EXPECT_EQ(pFromSection->m_pSection, m_pSection);
}

TEST_F(NewPartTest, TheElementCountIsAWholeNumberInAnyBase)
{
    struct Case {
        const char* text;
        int nElems;
    };
    // The base follows the prefix, so 0x10 makes 16 elements and 010 makes 8; an empty box counts
    // as 0 and still creates the part.
    for (const Case& c : {Case{"0x10", 16}, Case{"010", 8}, Case{"", 0}, Case{"3", 3}}) {
        SCOPED_TRACE(c.text);
        auto pDialog = Open();
        Choose(*pDialog, "BLOCK_PARAMETER");
        // Parts of earlier cases stay in the section, so the name is built from their number, P1
        // and then P2, to avoid a duplicate.
        pDialog->m_pName->setText(QStringLiteral("P%1").arg(m_pSection->m_arrParts.size()));
        EXPECT_TRUE(pDialog->m_pCreate->isEnabled());
        pDialog->m_pElemCount->setText(c.text);
        pDialog->m_pCreate->click();
        ASSERT_NE(Created(), nullptr);
        EXPECT_EQ(Created()->m_arrElems.size(), c.nElems);
        EXPECT_EQ(Created()->m_dwPartType, PARTTYPE_BLOCK_PARAMETER);
        EXPECT_EQ(pDialog->result(), QDialog::Accepted);
    }
    // Each of the four parts is a step of its own.
    EXPECT_EQ(HistorySize(), 4);

    CMessageRecorder messages;
    auto pDialog = Open();
    Choose(*pDialog, "ENUM");
    pDialog->m_pName->setText("Bad");
    // Digits followed by a letter are refused as a whole and not read as 12.
    pDialog->m_pElemCount->setText("12a");
    pDialog->m_pCreate->click();
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].id, 10058u);
    EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{"12a"});
    // "Existing" and the four parts from above; the refused one was not added.
    EXPECT_EQ(m_pSection->m_arrParts.size(), 5);
}

TEST_F(NewPartTest, ConditionNumbersRunFromOneToThirtyTwo)
{
    struct Case {
        const char* condition;
        const char* result;
        unsigned id;  // 0: created
    };
    // 0x20 is 32, the highest number allowed, and 33 is the first one refused. The last case has a
    // valid condition number, so its message is the one for results.
    const Case cases[] = {{"0x20", "1", 0}, {"33", "1", 10049}, {"0", "1", 10049}, {"2", "x", 10050}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        CMessageRecorder messages;
        auto pDialog = Open();
        Choose(*pDialog, "CONDITION");
        EXPECT_EQ(pDialog->size(), QSize(472, 464));
        // The dialog is not shown, so the question is whether the box would be visible if it were.
        EXPECT_TRUE(pDialog->m_pConditionNumber->isVisibleTo(pDialog.get()));
        pDialog->m_pName->setText("Cond");
        pDialog->m_pConditionNumber->setText(c.condition);
        pDialog->m_pResultNumber->setText(c.result);
        pDialog->m_pElemCount->setText("0");
        pDialog->m_pCreate->click();
        if (c.id == 0) {
            ASSERT_TRUE(messages.m_arrMessages.isEmpty());
            ASSERT_NE(Created(), nullptr);
            EXPECT_EQ(Created()->m_dwConditionNumber, 32u);
            // Takes the part out again, since the refused cases expect Created to find none.
            CommandManager::GetInstance()->Undo();
        } else {
            ASSERT_EQ(messages.m_arrMessages.size(), 1);
            EXPECT_EQ(messages.m_arrMessages[0].id, c.id);
            EXPECT_EQ(Created(), nullptr);
        }
    }
}

TEST_F(NewPartTest, NamesAreCheckedAgainstTheSectionAndTheLabelRules)
{
    struct Case {
        const char* name;
        unsigned id;
        QStringList inserts;
    };
    // Each name breaks one rule: a duplicate in another letter case, a digit at the front, and an
    // accented letter. The duplicate is reported as it was typed, not as it stands in the section.
    const Case cases[] = {
        {"EXISTING", 10017, {"EXISTING"}},
        {"1abc", 63354, {"\n1abc: it begins with a digit"}},
        {"n\u00e4me", 10047, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageRecorder messages;
        auto pDialog = Open();
        Choose(*pDialog, "ENUM");
        pDialog->m_pName->setText(QString::fromUtf8(c.name));
        pDialog->m_pCreate->click();
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, c.id);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, c.inserts);
        EXPECT_EQ(Created(), nullptr);
        // After a refusal the dialog is not accepted, so the name can be corrected.
        EXPECT_NE(pDialog->result(), QDialog::Accepted);
    }
}

TEST_F(NewPartTest, OnlyDeviceInfoForcesTheName)
{
    auto pDialog = Open();
    // A BLOCK section does not offer this type, so the entry is added by hand to reach the rule.
    pDialog->m_pPartType->addItem("DEVICE_INFO");
    pDialog->m_pName->setText("Mine");
    Choose(*pDialog, "DEVICE_INFO");
    EXPECT_EQ(pDialog->m_pName->text(), "P_SpecialToolInfo");
    EXPECT_FALSE(pDialog->m_pName->isEnabled());
    // The flag records that the dialog and not the user wrote the name; it is what lets the next
    // choice clear the box once and leave later names alone.
    EXPECT_EQ(pDialog->m_bNameForced, 1);
    // Every other entry, the tall CONDITION layout included, gives it up.
    Choose(*pDialog, "CONDITION");
    EXPECT_EQ(pDialog->m_pName->text(), "");
    EXPECT_TRUE(pDialog->m_pName->isEnabled());
    EXPECT_EQ(pDialog->m_bNameForced, 0);
    // Once given up, later choices keep what the user typed.
    pDialog->m_pName->setText("Typed");
    Choose(*pDialog, "ENUM");
    EXPECT_EQ(pDialog->m_pName->text(), "Typed");
    // Leaving CONDITION also brings the dialog back to its lower height.
    EXPECT_EQ(pDialog->size(), QSize(472, 414));
}

TEST_F(NewPartTest, TheSpinArrowsStepTheCountAndNeverGoBelowZero)
{
    auto pDialog = Open();
    struct Case {
        const char* before;
        int nCode;
        const char* after;
    };
    // The text is read in any base and written back in decimal, so 0x10 stepped down becomes 15.
    // An empty box counts as 0 and steps up to 1, while a negative number or a text that is no
    // number stays as it is.
    const Case cases[] = {{"20", CDialogNewPart::SB_LINEUP, "21"},  {"0x10", CDialogNewPart::SB_LINEDOWN, "15"},
                          {"0", CDialogNewPart::SB_LINEDOWN, "0"},  {"-3", CDialogNewPart::SB_LINEUP, "-3"},
                          {"abc", CDialogNewPart::SB_LINEUP, "abc"}, {"", CDialogNewPart::SB_LINEUP, "1"}};
    for (const Case& c : cases) {
        pDialog->m_pElemCount->setText(c.before);
        pDialog->OnVScroll(c.nCode);
        EXPECT_EQ(pDialog->m_pElemCount->text(), c.after) << c.before;
    }
    // The arrows of the bar itself.
    pDialog->m_pElemCount->setText("5");
    // On a vertical scroll bar, stepping back is the upper arrow. The bar's own value would fall,
    // but the count has to rise, from 5 to 6.
    pDialog->m_pSpin->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(pDialog->m_pElemCount->text(), "6");
}

TEST_F(NewPartTest, TheSecondLabelOfAStructPartIsUniqueAmongStructParts)
{
    CMSF_Profile_PartInfo* pStruct = AddPart(m_pSection, "St1", PARTTYPE_STRUCT);
    pStruct->m_strLabel2 = "Shape";
    // Device models of kind 9 show the second-label field.
    _ST_DLL_DEVICE_MODEL model;
    // The kind is all the dialog needs to show the field; the record has no plug-in object behind
    // it.
    model.nKind = 9;
    m_pUtility->m_arrDeviceModelPlugin.append(model);
    struct Case {
        const char* label2;
        unsigned id;  // 0: created
    };
    // The label of a part is free as a second label; the comparison of
    // second labels keeps case.
    const Case cases[] = {{"Shape", 10055}, {"1x", 10054}, {"Existing", 0}, {"shape", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label2);
        CMessageRecorder messages;
        auto pDialog = Open();
        Choose(*pDialog, "STRUCT");
        EXPECT_EQ(pDialog->size(), QSize(472, 464));
        EXPECT_EQ(pDialog->m_pComment->y(), 315);
        EXPECT_TRUE(pDialog->m_pLabel2->isVisibleTo(pDialog.get()));
        // A refused case adds no part, so the next one can use the same name; a created one raises
        // the number.
        pDialog->m_pName->setText(QStringLiteral("St%1").arg(m_pSection->m_arrParts.size()));
        pDialog->m_pLabel2->setText(c.label2);
        pDialog->m_pCreate->click();
        if (c.id == 0) {
            EXPECT_TRUE(messages.m_arrMessages.isEmpty());
            // Both accepted labels are stored as typed, "shape" beside the existing "Shape"
            // included.
            EXPECT_EQ(m_pSection->m_arrParts.last()->m_strLabel2, c.label2);
        } else {
            ASSERT_EQ(messages.m_arrMessages.size(), 1);
            EXPECT_EQ(messages.m_arrMessages[0].id, c.id);
        }
    }
    // Another entry hides and empties the field and lifts the comment again.
    auto pDialog = Open();
    Choose(*pDialog, "STRUCT");
    pDialog->m_pLabel2->setText("x");
    Choose(*pDialog, "ENUM");
    EXPECT_TRUE(pDialog->m_pLabel2->text().isEmpty());
    EXPECT_FALSE(pDialog->m_pLabel2->isVisibleTo(pDialog.get()));
    // The field takes its space from below the name, so the comment box moves back up from 315 to
    // 260.
    EXPECT_EQ(pDialog->m_pComment->y(), 260);
    // This fixture's TearDown unloads the plug-ins without emptying the list, so the record
    // without a plug-in is taken out here.
    m_pUtility->m_arrDeviceModelPlugin.clear();
}

// ---- new section ---------------------------------------------------------------

class NewSectionTest : public EditorDialogsTest
{
protected:
    // One section of each kind the type choice has to deal with, and a part inside the block
    // section for the case where a part is selected.
    void SetUp() override
    {
        EditorDialogsTest::SetUp();
        m_pDevice = AddSection(Profile(), "Dev", SECTIONTYPE_DEVICE);
        m_pBlock = AddSection(Profile(), "Blk", SECTIONTYPE_BLOCK);
        m_pCommIf = AddSection(Profile(), "If", SECTIONTYPE_COMM_IF);
        m_pBlockPart = AddPart(m_pBlock, "Part");
    }
    // The node comes without its type, so the dialog has to find out for itself whether it is a
    // section or a part.
    std::unique_ptr<CDialogNewSection> Open(const void* pNode, const QString& text = {})
    {
        auto pDialog = std::make_unique<CDialogNewSection>(&m_frame, pNode, text);
        pDialog->OnInitDialog();
        return pDialog;
    }
    CMSF_Profile_SectionInfo* m_pDevice = nullptr;
    CMSF_Profile_SectionInfo* m_pBlock = nullptr;
    CMSF_Profile_SectionInfo* m_pCommIf = nullptr;
    CMSF_Profile_PartInfo* m_pBlockPart = nullptr;
};

TEST_F(NewSectionTest, TheSelectedNodeChoosesTheType)
{
    struct Case {
        const void* pNode;
        const char* text;
        int row;
    };
    // A part stands for its section, and a device section, whose type is not offered, falls back
    // to BLOCK. Without a node the text decides, and without either the first row is taken.
    const Case cases[] = {{m_pBlockPart, "", 0}, {m_pDevice, "", 0}, {m_pCommIf, "", 1},
                          {nullptr, "COMM_IF", 1}, {nullptr, "block", 0}, {nullptr, "", 0}};
    for (const Case& c : cases) {
        auto pDialog = Open(c.pNode, c.text);
        EXPECT_EQ(Entries(pDialog->m_pSectionType), (QStringList{"BLOCK", "COMM_IF"}));
        EXPECT_EQ(pDialog->m_pSectionType->currentRow(), c.row) << c.text;
        // The caption has to follow the chosen type, with text 2505 for BLOCK and 2507 for
        // COMM_IF.
        EXPECT_EQ(pDialog->m_pSectionNameCaption->text(), LoadResourceString(c.row == 0 ? 2505 : 2507));
    }
}

TEST_F(NewSectionTest, ADuplicateNameComesBeforeTheLabelRules)
{
    struct Case {
        const char* section;
        const char* info;
        unsigned id;
        QStringList inserts;
    };
    // The first case breaks both rules, yet the duplicate alone is reported. In the second, both
    // names break the label rules, and one message lists them with the field each belongs to.
    const Case cases[] = {
        {"blk", "1bad", 10017, {"blk"}},
        {"1new", "a-b",
         63354,
         {"\nSection name: it begins with a digit\nInformation part name: it holds a character that is not allowed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        CMessageRecorder messages;
        auto pDialog = Open(m_pBlock);
        pDialog->m_pSectionName->setText(c.section);
        pDialog->m_pInfoName->setText(c.info);
        EXPECT_TRUE(pDialog->m_pCreate->isEnabled());
        pDialog->m_pCreate->click();
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, c.id);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, c.inserts);
        // The three sections from SetUp, so nothing was added.
        EXPECT_EQ(Profile().m_arrSections.size(), 3);
    }
}

TEST_F(NewSectionTest, CreateAddsTheSectionAsOneUndoStep)
{
    auto pDialog = Open(m_pCommIf);
    // Differs from the existing "If", so the name passes the duplicate check.
    pDialog->m_pSectionName->setText("If2");
    // The information part may bear any existing name.
    pDialog->m_pInfoName->setText("Part");
    pDialog->m_pInfoComment->setText("info");
    pDialog->m_pCreate->click();
    EXPECT_EQ(pDialog->result(), QDialog::Accepted);
    ASSERT_EQ(SectionLabels(Profile()), (QStringList{"Dev", "Blk", "If", "If2"}));
    // Read before the Undo below, which takes this section out of the profile again.
    const CMSF_Profile_SectionInfo* pNew = Profile().m_arrSections.last();
    EXPECT_EQ(pNew->m_dwSectionType, SECTIONTYPE_COMM_IF);
    ASSERT_EQ(pNew->m_arrParts.size(), 1);
    EXPECT_EQ(pNew->m_arrParts[0]->m_dwPartType, PARTTYPE_COMM_IF_INFO);
    EXPECT_EQ(pNew->m_arrParts[0]->m_strComment, "info");
    // The information part came with the section, so one step removes both.
    CommandManager::GetInstance()->Undo();
    EXPECT_EQ(SectionLabels(Profile()), (QStringList{"Dev", "Blk", "If"}));
}

// ---- new profile ---------------------------------------------------------------

class NewProfileDialogTest : public EditorDialogsTest
{
protected:
    void SetUp() override
    {
        EditorDialogsTest::SetUp();
        AddSection(Profile(), "Old", SECTIONTYPE_FILE);
        m_pOld = m_pUtility->m_pProfile;
        m_host.pFrame = &m_frame;
        m_host.pUtility = m_pUtility.get();
        // Plays the program's part when a profile is closed. The counter shows whether a dialog
        // got as far as giving up the old profile, which it may do only once the names and the
        // template are in order.
        m_host.fnCloseCurrentProfile = [this] {
            ++m_nClosed;
            delete m_pUtility->m_pProfile;
            m_pUtility->m_pProfile = nullptr;
            m_pUtility->m_bProfileOpen = 0;
            CommandManager::GetInstance()->Clear();
        };
    }
    template <class T>
    std::unique_ptr<T> Open()
    {
        auto pDialog = std::make_unique<T>(m_host);
        pDialog->OnInitDialog();
        return pDialog;
    }
    // The boxes run in pairs, a section name and then the name of its information part: file,
    // device and, in the longer dialog, interface and block.
    static void Fill(CDialogNewProfileBase& dialog, const QStringList& names)
    {
        for (int i = 0; i < names.size(); ++i)
            dialog.m_arrNames[i]->setText(names[i]);
    }
    // The dialog writes its template below the utility's folder, so a Temp entry there means
    // something was not cleaned up.
    bool TempLeft() const { return QFileInfo::exists(m_dir.path() + "/Temp"); }

    ST_NEW_PROFILE_HOST m_host;
    // Kept to compare addresses while the old profile is still open; after the close callback it
    // points to nothing.
    CMSF_Profile_ProfileData* m_pOld = nullptr;
    int m_nClosed = 0;
};

TEST_F(NewProfileDialogTest, TheTsnDialogAddsTwoSectionsAsCommands)
{
    auto pDialog = Open<CDialogNewProfileVXNET>();
    ASSERT_EQ(pDialog->m_arrNames.size(), 8);
    EXPECT_EQ(pDialog->m_arrNames[6]->text(), "BlockSection");
    EXPECT_TRUE(pDialog->m_pCreate->isEnabled());
    // One empty box among the eight is enough to disable Create, and filling it enables the button
    // again.
    pDialog->m_arrNames[3]->clear();
    EXPECT_FALSE(pDialog->m_pCreate->isEnabled());
    pDialog->m_arrNames[3]->setText("DeviceInformation");
    EXPECT_TRUE(pDialog->m_pCreate->isEnabled());

    pDialog->m_pCreate->click();
    EXPECT_EQ(pDialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_nClosed, 1);
    ASSERT_NE(m_pUtility->m_pProfile, nullptr);
    EXPECT_EQ(m_pUtility->m_bProfileOpen, 1);
    EXPECT_EQ(SectionLabels(Profile()),
              (QStringList{"FileSection", "DeviceSection", "CommIfSection", "BlockSection"}));
    // The file and device sections come with the new profile itself; the interface and block
    // sections are added by a command each.
    EXPECT_EQ(HistorySize(), 2);
    EXPECT_FALSE(TempLeft());

    CommandManager* pManager = CommandManager::GetInstance();
    // HistorySize has redone everything, so the first step back is the section added last.
    pManager->Undo();
    EXPECT_EQ(SectionLabels(Profile()), (QStringList{"FileSection", "DeviceSection", "CommIfSection"}));
    pManager->Undo();
    EXPECT_EQ(SectionLabels(Profile()), (QStringList{"FileSection", "DeviceSection"}));
    pManager->Redo();
    EXPECT_EQ(SectionLabels(Profile()), (QStringList{"FileSection", "DeviceSection", "CommIfSection"}));
    pManager->Redo();
    EXPECT_EQ(SectionLabels(Profile()),
              (QStringList{"FileSection", "DeviceSection", "CommIfSection", "BlockSection"}));
}

TEST_F(NewProfileDialogTest, RefusedNamesKeepTheOldProfile)
{
    struct Case {
        bool bTsn;
        QStringList names;
        unsigned id;
        QStringList inserts;
    };
    // Section names are compared with each other without regard to case, and each clashing name is
    // listed once: A, a and A give one line, while A, B, b and a give two. The names of
    // information parts stay out of that comparison but must keep the label rules, and
    // "DeviceInfoReplace" is refused with a text of its own.
    const Case cases[] = {
        {true, {"A", "fi", "a", "di", "A", "ci", "B", "bi"}, 10017, {"A"}},
        {true, {"A", "fi", "B", "di", "b", "ci", "a", "bi"}, 10017, {"A\n  B"}},
        {false, {"Same", "fi", "SAME", "di"}, 10017, {"SAME"}},
        // Parts may share names with each other and with a section.
        {false, {"1f", "fi", "D", "a b"}, 63354,
         {"\nFile section name: it begins with a digit\nDevice information part name: it holds a character that "
          "is not allowed"}},
        {false, {"F", "fi", "D", "DeviceInfoReplace"}, 63354, {LoadResourceString(10053)}},
        {false, {"F", "f\u00e9", "D", "di"}, 10047, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.join(",").toStdString());
        CMessageRecorder messages;
        // Both dialogs share this base, so the filling and the checks below serve either one.
        std::unique_ptr<CDialogNewProfileBase> pDialog;
        if (c.bTsn)
            pDialog = Open<CDialogNewProfileVXNET>();
        else
            pDialog = Open<CDialogNewProfile>();
        Fill(*pDialog, c.names);
        pDialog->m_pCreate->click();
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, c.id);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, c.inserts);
        // The names are checked before the old profile is closed, so a refusal costs the user
        // nothing.
        EXPECT_EQ(m_nClosed, 0);
        EXPECT_EQ(m_pUtility->m_pProfile, m_pOld);
    }
}

TEST_F(NewProfileDialogTest, ThePlainDialogMakesTwoSectionsWithoutHistory)
{
    auto pDialog = Open<CDialogNewProfile>();
    ASSERT_EQ(pDialog->m_arrNames.size(), 4);
    // Unlike the longer dialog, this one opens with boxes still to be filled, so Create waits.
    EXPECT_FALSE(pDialog->m_pCreate->isEnabled());
    // The same name for both information parts, which is allowed since they lie in different
    // sections.
    Fill(*pDialog, {"F", "Info", "D", "Info"});
    pDialog->m_pCreate->click();
    EXPECT_EQ(pDialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_nClosed, 1);
    EXPECT_EQ(SectionLabels(Profile()), (QStringList{"F", "D"}));
    EXPECT_EQ(Profile().m_arrSections[0]->m_arrParts[0]->m_strLabel, "Info");
    // Both sections are part of the new profile from the start, so there is no step to undo.
    EXPECT_EQ(HistorySize(), 0);
    EXPECT_FALSE(TempLeft());
}

TEST_F(NewProfileDialogTest, AnUnwritableTemplateKeepsTheOldProfile)
{
    // A plain file takes the place where the folder is needed, so the template cannot be written
    // there.
    QFile blocker(m_dir.path() + "/Temp");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CMessageRecorder messages;
    auto pDialog = Open<CDialogNewProfileVXNET>();
    // The longer dialog opens with usable names in its boxes, so it can be confirmed at once and
    // gets as far as the template.
    pDialog->m_pCreate->click();
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].id, 63365u);
    // The style also holds the buttons, so the mask picks out the icon bits to compare.
    EXPECT_EQ(messages.m_arrMessages[0].style & MB_ICONMASK, MB_ICONERROR);
    // Writing the template comes before closing, so after the failure the old profile is still the
    // open one.
    EXPECT_EQ(m_nClosed, 0);
    EXPECT_EQ(m_pUtility->m_pProfile, m_pOld);
    EXPECT_EQ(SectionLabels(Profile()), QStringList{"Old"});
    EXPECT_EQ(HistorySize(), 0);
    // The cleanup after the failure must leave the file that was already there.
    EXPECT_TRUE(QFileInfo(m_dir.path() + "/Temp").isFile());
}

}  // namespace
