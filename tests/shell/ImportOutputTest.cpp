// The import command in the window: the translators' warnings land in the
// output pane, each line leads to the element it names, and a failed import
// says where the file went wrong.
#include "OpenProfileTestSupport.h"

#include "shell/DialogSelectFilePath.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

using namespace window_test;

namespace {

const QString kTranslateData = QStringLiteral(TALLISKER_TEST_DATA_DIR "/translate/");

QString Formatted(unsigned id, const QStringList& inserts)
{
    QString text = LoadResourceString(id);
    for (qsizetype i = 0; i < inserts.size(); ++i)
        text.replace(u'%' + QString::number(i + 1), inserts[i]);
    return text;
}

class ImportOutputTest : public OpenProfileTest
{
protected:
    // Runs the menu command on the file, as chosen in the file dialog.
    void Import(const QString& path)
    {
        m_app->m_fnChooseOpenFile = [path](const QString&, const QString&, const QString&) { return path; };
        Frame()->OnCommand(ID_IMPORT);
        QApplication::processEvents();
    }

    COutputList* List() const { return Frame()->m_wndOutput->m_wndOutputList; }

    QStringList Lines() const
    {
        QStringList lines;
        for (int i = 0; i < List()->count(); ++i)
            lines.append(List()->item(i)->text());
        return lines;
    }

    QString CurrentNode() const
    {
        const QTreeWidgetItem* pItem = Tree().currentItem();
        return pItem ? pItem->text(0) : QString();
    }
};

}  // namespace

TEST_F(ImportOutputTest, WarningsAreListedInThePaneAndLeadToTheirElements)
{
    Start();
    enum { NO_JUMP, DOUBLE_CLICK, ENTER };
    const struct {
        const char* file;
        QStringList lines;  // after the header; each a text the line holds
        unsigned header;
        QString message;    // the message box, empty for none
        int jump;           // how the last line is followed
        const char* part;   // where it leads
        int row;            // the grid row selected
        quint32 itemType;   // the column selected; none: the whole row
        const char* label;  // the element in that row
    } cases[] = {
        {"unknown_types.eds", {"Param2", "Param3"}, 40107, {}, DOUBLE_CLICK, "BlockParameter", 3, ITEMTYPE_DATATYPE,
         "Parameter3"},
        // A second import replaces what the first one listed.
        {"clean.eds", {}, 0, {}, NO_JUMP, "", 0, 0, ""},
        // Modules are not converted: named, with the parameters only they
        // place, and the conversion of the rest is complete.
        {"module_parameters.gsd", {"GSD_Revision", R"("4AI", "8DI")", "not placed"}, 40120, {}, ENTER, "BlockParameter", 3,
         ITEMTYPE_LABEL, "M_Parameter3"},
        // A line about a part's first member leads to that member's row,
        // not to the part alone.
        {"first_module_parameter.gsd", {R"("4AI")", "M_Parameter1"}, 40120, {}, DOUBLE_CLICK, "BlockParameter", 1,
         ITEMTYPE_LABEL, "M_Parameter1"},
        {"first_link_path.eds", {"Param1"}, 40107, {}, ENTER, "BlockParameter", 1, ITEMTYPE_LABEL, "Parameter1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CMessageRecorder messages;
        Import(kTranslateData + QLatin1String(c.file));
        ASSERT_TRUE(Utility().m_bProfileOpen);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.m_arrMessages.isEmpty());
        } else {
            ASSERT_EQ(messages.m_arrMessages.size(), 1);
            EXPECT_EQ(messages.m_arrMessages[0].text, c.message);
            EXPECT_EQ(messages.m_arrMessages[0].style & MB_ICONMASK, MB_ICONWARNING);
        }

        const QStringList lines = Lines();
        if (c.lines.isEmpty()) {
            EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(lines.size(), c.lines.size() + 1) << lines.join('\n').toStdString();
        EXPECT_EQ(lines[0], LoadResourceString(c.header));
        for (qsizetype i = 0; i < c.lines.size(); ++i)
            EXPECT_TRUE(lines[i + 1].contains(c.lines[i])) << lines[i + 1].toStdString();
        // One check message per line behind the header.
        EXPECT_EQ(m_app->m_arrCheckMessage.size(), c.lines.size());

        const int last = static_cast<int>(lines.size()) - 1;
        const QPoint point = List()->visualItemRect(List()->item(last)).center();
        if (c.jump == DOUBLE_CLICK) {
            QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        } else {
            QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
            ASSERT_EQ(List()->currentRow(), last);
            QTest::keyClick(List(), Qt::Key_Return);
        }
        EXPECT_TRUE(CurrentNode().startsWith(QLatin1String(c.part))) << CurrentNode().toStdString();
        if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR"))
            Frame()->grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/import-line-jump-" + c.file + ".png");
        CWorkView* pView = Frame()->m_pWorkDocManager->FindDocumentView("BlockSection", QLatin1String(c.part));
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->m_grid.Row(), c.row);
        EXPECT_EQ(pView->m_grid.TextMatrix(c.row, 1), QLatin1String(c.label));
        if (c.itemType != 0) {
            EXPECT_EQ(pView->m_grid.Col(), pView->GetItemColumn(c.itemType));
        }
    }
}

TEST_F(ImportOutputTest, AFileThatCannotBeReadSaysWhereAndTheOpenProfileIsClosedFirst)
{
    Start();
    // Lines of an earlier import must not outlive the profile they lead into.
    Import(kTranslateData + "unknown_types.eds");
    ASSERT_FALSE(Lines().isEmpty());

    const QString path = kTranslateData + "syntax_error.eds";
    CMessageRecorder messages;
    Import(path);
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].text, Formatted(40105, {"eds", path, "8"}));
    EXPECT_EQ(messages.m_arrMessages[0].style & MB_ICONMASK, MB_ICONERROR);
    // The open profile was closed before the file was tried.
    EXPECT_FALSE(Utility().m_bProfileOpen);
    EXPECT_EQ(Utility().m_pProfile, nullptr);
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    EXPECT_TRUE(Lines().isEmpty()) << Lines().join('\n').toStdString();
    EXPECT_TRUE(m_app->m_arrCheckMessage.isEmpty());
}

// An import names every kind of entry the conversion does not take (the
// modules of a GSD file, the sections of an EDS file it has no place for),
// each with how many and the line of the first; the conversion of the rest
// is complete, so no box speaks of problems. The module line names each
// module apart and says which lines inside them were taken all the same:
// the SpecList of the device information holds a module's text. A line
// that leads nowhere selects nothing when followed.
TEST_F(ImportOutputTest, AnImportNamesWhatItDoesNotTake)
{
    Start();
    const struct {
        const char* file;
        QStringList lines;  // each a line of the pane, after the header
        QStringList specList;  // the DATA of DeviceInfo's SpecList
    } cases[] = {
        {"modules.gsd",
         {Formatted(40134, {"GSD_Revision", "1", "4"}), Formatted(40134, {"Ident_Number", "1", "7"}),
          Formatted(40134, {"Modular_Station", "1", "8"}), Formatted(40134, {"Max_Module", "1", "9"}),
          Formatted(40136, {"Module", "4", "17", R"("8DI DC24V", "8DO DC24V", "4AI U/I", "2AO U/I")", "Info_Text"})},
         {"Eight inputs"}},
        {"ethernetip.eds",
         {Formatted(40130, {"File", "DescText", "1", "5"}), Formatted(40130, {"File", "CreateDate", "1", "6"}),
          Formatted(40130, {"File", "CreateTime", "1", "7"}), Formatted(40130, {"File", "ModDate", "1", "8"}),
          Formatted(40130, {"File", "ModTime", "1", "9"}), Formatted(40130, {"File", "Revision", "1", "10"}),
          Formatted(40130, {"Device", "VendCode", "1", "13"}), Formatted(40130, {"Device", "ProdType", "1", "15"}),
          Formatted(40130, {"Device", "Catalog", "1", "21"}), Formatted(40130, {"Device", "IconContents", "1", "23"}),
          Formatted(40129, {"Device Classification", "", "1", "29"}),
          Formatted(40129, {"Assembly", "", "1", "43"}), Formatted(40129, {"Connection Manager", "", "1", "46"}),
          Formatted(40138, {"Params", "1", "Param1", "33", "20 64 24 01 30 01"})},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CMessageRecorder messages;
        Import(kTranslateData + QLatin1String(c.file));
        ASSERT_TRUE(Utility().m_bProfileOpen);
        EXPECT_TRUE(messages.m_arrMessages.isEmpty());
        const unsigned header = QLatin1String(c.file).endsWith(QLatin1String(".gsd")) ? 40120 : 40107;
        EXPECT_EQ(Lines(), QStringList{LoadResourceString(header)} + c.lines) << Lines().join('\n').toStdString();
        EXPECT_EQ(m_app->m_arrCheckMessage.size(), c.lines.size());
        if (!c.specList.isEmpty()) {
            CMSF_Profile_SectionInfo* pDevice = Utility().m_pProfile->FindSection("DeviceSection");
            CMSF_Profile_PartInfo* pInfo = pDevice ? pDevice->FindPart("DeviceInfo") : nullptr;
            CMSF_Profile_ElemInfo* pSpec = pInfo ? pInfo->FindElem("SpecList") : nullptr;
            CMSF_Profile_ItemInfo* pData = pSpec ? pSpec->FindItem(ITEMTYPE_DATA, 0) : nullptr;
            ASSERT_NE(pData, nullptr);
            QStringList specList;
            for (const _ST_MSF_PROFILE_DATAINFO& value : pData->m_arrData)
                specList.append(value.strText);
            EXPECT_EQ(specList, c.specList);
        }

        // The first line after the header names an entry not taken.
        const QString before = CurrentNode();
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                           List()->visualItemRect(List()->item(1)).center());
        EXPECT_EQ(CurrentNode(), before);
    }
}

// A GSD file whose parameters all stand in modules leaves CommIfParameter
// empty, and the check says a part must hold an element. Its line leads to
// the empty part's view, whose menu adds the first element on the empty
// body; the Edit menu's Undo takes it back. Ctrl+V in the view pastes
// copied rows as its first elements, one step too.
TEST_F(ImportOutputTest, TheEmptyPartAnImportLeavesGetsItsFirstElement)
{
    Start();
    const QString path = m_files.path() + QStringLiteral("/all_in_modules.gsd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#Profibus_DP\n"
               "Vendor_Name = \"Tallow Works\"\n"
               "Model_Name = \"TW-300\"\n"
               "ExtUserPrmData = 1 \"Filter\"\n"
               "Unsigned8 0 0-3\n"
               "EndExtUserPrmData\n"
               "Module = \"8DI\" 0x10\n"
               "Ext_User_Prm_Data_Ref(0) = 1\n"
               "EndModule\n");
    file.close();
    CMessageRecorder messages;
    Import(path);
    ASSERT_TRUE(Utility().m_bProfileOpen);
    CMSF_Profile_PartInfo* pPart = Part("CommIfSection", "CommIfParameter");
    ASSERT_NE(pPart, nullptr);
    ASSERT_EQ(pPart->GetElemCount(), 0);

    Frame()->OnCommand(ID_PROFILE_CHECK);
    QApplication::processEvents();
    const QString said = QStringLiteral("One or more elements must be described in a part.");
    int line = -1;
    for (int i = 0; i < List()->count(); ++i) {
        if (List()->item(i)->text().contains(QStringLiteral("CommIfParameter")) && List()->item(i)->text().contains(said))
            line = i;
    }
    ASSERT_GE(line, 0) << Lines().join('\n').toStdString();
    List()->scrollToItem(List()->item(line));
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                       List()->visualItemRect(List()->item(line)).center());
    CWorkView* pView = Frame()->m_pWorkDocManager->FindDocumentView("CommIfSection", "CommIfParameter");
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    ASSERT_EQ(grid.Rows(), 1);

    const QRect header = grid.CellRect(0, 1);
    const QPoint body = header.center() + QPoint(0, 3 * header.height());
    QWidget* pTarget = grid.childAt(body);
    ASSERT_NE(pTarget, nullptr);
    QTest::mousePress(pTarget, Qt::RightButton, {}, pTarget->mapFrom(&grid, body));
    QTest::mouseRelease(pTarget, Qt::RightButton, {}, pTarget->mapFrom(&grid, body));
    ASSERT_NE(pView->m_pContextMenu, nullptr);
    QAction* pAdd = nullptr;
    for (QAction* pAction : pView->m_pContextMenu->actions()) {
        if (!pAction->isSeparator() && pAction->data().toInt() == CWorkView::ID_ELEMENT_ADD)
            pAdd = pAction;
    }
    ASSERT_NE(pAdd, nullptr);
    ASSERT_TRUE(pAdd->isEnabled());
    if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR"))
        Frame()->grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/empty-part-menu.png");
    pAdd->trigger();
    delete pView->m_pContextMenu;
    EXPECT_EQ(pPart->GetElemCount(), 1);
    EXPECT_EQ(grid.Rows(), 2);

    Frame()->UpdateCommandUI();
    QAction* pUndo = Frame()->GetCommandAction(ID_EDIT_UNDO);
    ASSERT_NE(pUndo, nullptr);
    ASSERT_TRUE(pUndo->isEnabled());
    pUndo->trigger();
    EXPECT_EQ(pPart->GetElemCount(), 0);
    EXPECT_EQ(grid.Rows(), 1);

    QGuiApplication::clipboard()->setText(QStringLiteral("First\r\nSecond\r\n"));
    ASSERT_TRUE(FocusForKeys(&grid));
    // The commands' states as the frame's refresh gives them.
    Frame()->UpdateCommandUI();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(pPart->GetElemCount(), 2);
    EXPECT_EQ(pPart->m_arrElems.at(0)->m_strLabel, "First");
    EXPECT_EQ(pPart->m_arrElems.at(1)->m_strLabel, "Second");
    EXPECT_EQ(grid.TextMatrix(2, 1), "Second");
    Frame()->UpdateCommandUI();
    ASSERT_TRUE(pUndo->isEnabled());
    pUndo->trigger();
    EXPECT_EQ(pPart->GetElemCount(), 0);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
}

// Save As of an imported project proposes the name of the description it
// was made from, as it proposes an opened project's own; the save question
// names it so too. A project opened after it proposes its own name again.
TEST_F(ImportOutputTest, SaveAsOfAnImportedProjectProposesTheDescriptionsName)
{
    Start();
    for (const char* file : {"clean.eds", "module_parameters.gsd"}) {
        SCOPED_TRACE(file);
        CMessageRecorder messages;
        Import(kTranslateData + QLatin1String(file));
        ASSERT_TRUE(Utility().m_bProfileOpen);
        ASSERT_TRUE(Utility().m_strFilePath.isEmpty());
        QString proposal = QStringLiteral("not asked");
        m_app->m_fnRunFilePathDialog = [&](CDialogSelectFilePath& dialog) {
            proposal = dialog.m_strFileName;
            return IDCANCEL;
        };
        Frame()->OnCommand(ID_FILE_SAVE_AS);
        m_app->m_fnRunFilePathDialog = nullptr;
        const QString title = QFileInfo(QLatin1String(file)).completeBaseName();
        EXPECT_EQ(proposal, title);
    }
    // Closed, no name of it stays for the next project.
    m_app->CloseCurrentProfile();
    EXPECT_TRUE(m_app->ProjectTitle().isEmpty());
}
