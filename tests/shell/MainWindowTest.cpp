// The main window through a long day of use: its menus opened and closed
// again and again, and a seeded random walk of menus, keys and commands,
// on the real window with a profile open, offscreen.
#include "OpenProfileTestSupport.h"

#include "editor/CommandManager.h"
#include "model/ProfileException.h"
#include "platform/Grid.h"
#include "plugin_api/ProfilePlugin.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/resource/ResourceIds.h"
#include "tools/probe/ProfileDump.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTreeWidgetItemIterator>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string_view>

using namespace window_test;

namespace {

class MainWindowTest : public OpenProfileTest
{
protected:
    QMenuBar* MenuBar() const { return Frame()->m_wndMenuBar; }

    QList<QAction*> TopMenus() const
    {
        QList<QAction*> menus;
        for (QAction* pAction : MenuBar()->actions()) {
            if (pAction->menu() && pAction->isVisible())
                menus.append(pAction);
        }
        return menus;
    }

    // Clicks the menu's title in the menu bar; true once the popup is up.
    bool OpenMenu(QAction* pTop) const
    {
        QTest::mouseClick(MenuBar(), Qt::LeftButton, Qt::NoModifier, MenuBar()->actionGeometry(pTop).center());
        return QTest::qWaitFor([pTop] { return pTop->menu()->isVisible(); }, 2000);
    }

    // Closes the open popup with Escape, or with a click outside it; true
    // once it is gone.
    static bool CloseMenu(QMenu* pMenu, bool bEscape)
    {
        if (bEscape)
            QTest::keyClick(pMenu, Qt::Key_Escape);
        else
            QTest::mouseClick(pMenu, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
        return QTest::qWaitFor([pMenu] { return !pMenu->isVisible(); }, 2000);
    }

    // The File menu's shown recent-file entries and whether the place
    // holder shows.
    static QStringList RecentEntries(const QMenu* pFile, bool* pbPlaceHolder)
    {
        QStringList shown;
        *pbPlaceHolder = false;
        for (const QAction* pItem : pFile->actions()) {
            const int id = pItem->data().toInt();
            if (!pItem->isVisible() || pItem->menu() || id < ID_FILE_MRU_FILE1 || id >= ID_FILE_MRU_FILE1 + 4)
                continue;
            if (pItem->text() == QLatin1String("Recent File"))
                *pbPlaceHolder = true;
            else
                shown.append(pItem->text());
        }
        return shown;
    }
};

}  // namespace

// Every top-level menu three times in a row, closed by Escape and by a
// click elsewhere in turn, with an empty, a short and a full recent-file list.
TEST_F(MainWindowTest, EveryMenuOpensAndClosesAgainWhateverTheRecentFiles)
{
    Start();
    for (const int count : {0, 1, 4}) {
        SCOPED_TRACE(count);
        ClearStoredValues();
        QStringList expected;  // the newest first
        for (int i = count; i >= 1; --i)
            m_app->AddToRecentFileList(m_files.path() + QStringLiteral("/R%1.kvdproj").arg(i));
        for (int i = 1; i <= count; ++i)
            expected.append(QStringLiteral("&%1 %2/R%1.kvdproj").arg(i).arg(m_files.path()));
        for (QAction* pTop : TopMenus()) {
            SCOPED_TRACE(pTop->text().toStdString());
            for (int round = 0; round < 3; ++round) {
                ASSERT_TRUE(OpenMenu(pTop)) << round;
                if (pTop->text() == QLatin1String("&File")) {
                    bool bPlaceHolder = false;
                    EXPECT_EQ(RecentEntries(pTop->menu(), &bPlaceHolder).join('\n').toStdString(),
                              expected.join('\n').toStdString())
                        << round;
                    EXPECT_EQ(bPlaceHolder, count == 0) << round;
                }
                EXPECT_TRUE(CloseMenu(pTop->menu(), round % 2 == 0)) << round;
            }
        }
    }
    ClearStoredValues();
    EXPECT_EQ(m_app->IsDocumentModified(), 0);
}

namespace {

// The commands the walk may choose; leaving the program, the external
// tools (real processes) and the customize window (modeless) are left out.
const int kWalkCommands[] = {
    ID_FILE_NEW,        ID_FILE_OPEN,       ID_FILE_CLOSE,           ID_FILE_SAVE,     ID_FILE_SAVE_AS,
    ID_FILE_EXPORT,     ID_PROFILE_CHECK,   ID_EXPORT_WITHOUT_CHECK, ID_IMPORT,        ID_SYSTEM_SETTING,
    ID_ARCHIVE,         ID_APP_ABOUT,       ID_COPY_TOOL,            ID_PARAM_INFO_EDITOR, ID_CMD_INFO_EDITOR,
    ID_EDIT_UNDO,       ID_EDIT_REDO,       ID_EDIT_COPY,            ID_EDIT_PASTE,    ID_EDIT_CUT,
    ID_EDIT_DELETE,     ID_GO_TO_REFERENCE, ID_COPY_REFERENCE,       ID_PASTE_REFERENCE, ID_WINDOW_MANAGER,
};

const Qt::Key kWalkKeys[] = {
    Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Up,    Qt::Key_Down,     Qt::Key_Left,
    Qt::Key_Right,  Qt::Key_Tab,    Qt::Key_F2,     Qt::Key_Delete, Qt::Key_Home,    Qt::Key_End,
    Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Backspace,
};

const char* const kWalkWords[] = {"a", "0", "-1", "0x1F", "65536", "INT16", "[0,10]", "x y", "1.5", "ABC_def"};

// What other programs leave on the clipboard: cells split by TAB and CR LF,
// quoted cells with quotes, separators and line breaks of their own, and
// characters no profile file can hold (VT, FF, ESC, NUL, C1, lone
// surrogates, the two non-characters).
using namespace std::string_view_literals;
constexpr std::u16string_view kWalkClipboardTexts[] = {
    u"a\tb\r\nc\td"sv,
    u"\"x\ty\"\t\"say \"\"hi\"\"\"\r\n\"two\r\nlines\"\t\"lf\nonly\"\r\n"sv,
    u"\"v\vt\"\r\n\"f\ff\"\r\n\"e\x1b" u"e\"\r\n"sv,
    u"n\0ul\tend\0"sv,
    u"lone\xD800" u"x\tpair\xD83D\xDE00\tlow\xDC00"sv,
    u"c\x01" u"d\x1f\x7f\x85\tnon\xFFFE\xFFFF"sv,
    u"cr\ronly\t\"open quote\r\n"sv,
};

// Names of Save As with a dot in them, in the walk's folder; the first and
// the last end in the same file.
const char* const kWalkSaveAsNames[] = {"walk_1.8", "walk_2.8", "walk_1.8.kvdproj"};

// The seed of the walk: TALLISKER_WALK_SEED when set, else a fixed one,
// so that a run can be repeated.
unsigned WalkSeed()
{
    bool bOk = false;
    const unsigned seed = qEnvironmentVariable("TALLISKER_WALK_SEED").toUInt(&bOk);
    return bOk ? seed : 20261213u;
}

int WalkSteps()
{
    bool bOk = false;
    const int steps = qEnvironmentVariable("TALLISKER_WALK_STEPS").toInt(&bOk);
    return bOk && steps > 0 ? steps : 3000;
}

// A user at random: every choice comes from one generator, so that a seed
// replays the walk. Dialogs that come up get a few keys and are then
// cancelled; message boxes get a random answer.
class CRandomWalk
{
public:
    // Save As writes into the folder, beside the profile.
    CRandomWalk(CTalliskerApp& app, const QString& profile, const QString& folder, unsigned seed)
        : m_app(app), m_strProfile(profile), m_strFolder(folder), m_random(seed)
    {
        // Soon after a dialog comes up: a walk meets hundreds of them.
        QObject::connect(&m_dialogs, &QTimer::timeout, [this] { HandleModal(); });
        m_dialogs.start(1);
        NewlySavedFiles();
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    void Step(CMessageRecorder& messages)
    {
        const int answers[] = {IDYES, IDNO, IDOK, IDCANCEL};
        messages.m_arrAnswers = {answers[Pick(4)], answers[Pick(4)]};
        CMainFrame* pFrame = m_app.m_pMainWnd;
        if (!m_app.m_clsCommonUtility.m_bProfileOpen && Pick(4) == 0) {
            m_app.OpenProfileFile(m_strProfile);
            return;
        }
        switch (Pick(10)) {
        case 0: OpenAndCloseMenu(pFrame); break;
        case 1: pFrame->OnCommand(kWalkCommands[Pick(int(std::size(kWalkCommands)))]); break;
        case 2: FocusPart(pFrame); break;
        case 3: FocusTree(pFrame); break;
        case 4: TypeWord(); break;
        case 5:
            QTest::keyClick(Target(pFrame), Pick(2) ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
            break;
        case 6: PasteText(pFrame); break;
        case 7:
            // A save with its read back costs as much as a hundred keys.
            if (Pick(10) == 0) {
                SaveAsNewName(pFrame);
                break;
            }
            [[fallthrough]];
        default: QTest::keyClick(Target(pFrame), kWalkKeys[Pick(int(std::size(kWalkKeys)))]); break;
        }
        QCoreApplication::processEvents();
    }

    // Every project or profile file written in the walk's folder since the
    // last call is read as File > Open reads it; the file of the open,
    // unmodified profile must hold what the window holds. Empty when all
    // read back, else what went wrong.
    QString CheckSavedFiles()
    {
        for (const QString& path : NewlySavedFiles()) {
            QString dump;
            const QString problem = ReadBack(path, dump);
            if (!problem.isEmpty())
                return path + QStringLiteral(" does not read back: ") + problem;
            CCommonUtility& utility = m_app.m_clsCommonUtility;
            if (path != utility.m_strFilePath || !utility.m_bProfileOpen || !utility.m_pProfile
                || m_app.IsDocumentModified())
                continue;
            const QString heldSections = SavedContent(DumpProfile(*utility.m_pProfile));
            const QString readSections = SavedContent(dump);
            if (heldSections != readSections)
                return path + QStringLiteral(" reads back other than the window holds it: ")
                    + FirstDifference(heldSections, readSections);
        }
        return {};
    }

private:
    static QWidget* Target(CMainFrame* pFrame)
    {
        QWidget* pFocus = QApplication::focusWidget();
        return pFocus ? pFocus : pFrame;
    }

    void OpenAndCloseMenu(CMainFrame* pFrame)
    {
        QMenuBar* pBar = pFrame->m_wndMenuBar;
        QList<QAction*> menus;
        for (QAction* pAction : pBar->actions()) {
            if (pAction->menu() && pAction->isVisible())
                menus.append(pAction);
        }
        if (menus.isEmpty())
            return;
        QAction* pTop = menus[Pick(int(menus.size()))];
        const int clicks = 1 + Pick(2);
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(pBar, Qt::LeftButton, Qt::NoModifier, pBar->actionGeometry(pTop).center());
        QMenu* pMenu = pTop->menu();
        if (!pMenu->isVisible())
            return;
        if (Pick(3) == 0) {
            // An item of it is chosen; submenus and disabled items only close it.
            QList<QAction*> items;
            for (QAction* pItem : pMenu->actions()) {
                const int id = pItem->data().toInt();
                if (pItem->isVisible() && pItem->isEnabled() && !pItem->isSeparator() && !pItem->menu()
                    && id != ID_APP_EXIT && id != ID_EXTERNAL_TOOL_1 && id != ID_EXTERNAL_TOOL_2
                    && id != ID_VIEW_CUSTOMIZE)
                    items.append(pItem);
            }
            if (!items.isEmpty()) {
                QAction* pItem = items[Pick(int(items.size()))];
                pMenu->hide();
                pItem->trigger();
                return;
            }
        }
        if (Pick(2))
            QTest::keyClick(pMenu, Qt::Key_Escape);
        else
            QTest::mouseClick(pMenu, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
        pMenu->hide();
    }

    void FocusPart(CMainFrame* pFrame)
    {
        CMSF_Profile_ProfileData* pProfile = m_app.m_clsCommonUtility.m_pProfile;
        if (!pProfile || pProfile->m_arrSections.isEmpty())
            return;
        CMSF_Profile_SectionInfo* pSection = pProfile->m_arrSections[Pick(int(pProfile->m_arrSections.size()))];
        if (pSection->m_arrParts.isEmpty())
            return;
        CMSF_Profile_PartInfo* pPart = pSection->m_arrParts[Pick(int(pSection->m_arrParts.size()))];
        pFrame->ActivateDocumentView(pPart, 0);
        CWorkView* pView = pFrame->m_pWorkDocManager->GetActiveView();
        if (!pView)
            return;
        pView->m_grid.setFocus();
        if (pView->m_grid.Rows() > 1 && pView->m_grid.Cols() > 1)
            pView->m_grid.Select(1 + Pick(pView->m_grid.Rows() - 1), 1 + Pick(pView->m_grid.Cols() - 1));
    }

    void FocusTree(CMainFrame* pFrame)
    {
        CProfileTree& tree = pFrame->GetProfileView()->GetTree();
        tree.expandAll();
        QList<QTreeWidgetItem*> items;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            items.append(*it);
        if (items.isEmpty())
            return;
        tree.setCurrentItem(items[Pick(int(items.size()))]);
        tree.setFocus();
    }

    // A text of another program pasted, into a cell or wherever the focus is.
    void PasteText(CMainFrame* pFrame)
    {
        if (Pick(2))
            FocusPart(pFrame);
        const std::u16string_view text = kWalkClipboardTexts[Pick(int(std::size(kWalkClipboardTexts)))];
        QGuiApplication::clipboard()->setText(QString::fromUtf16(text.data(), qsizetype(text.size())));
        if (Pick(2))
            QTest::keyClick(Target(pFrame), Qt::Key_V, Qt::ControlModifier);
        else
            pFrame->OnCommand(ID_EDIT_PASTE);
    }

    // File > Save As; the dialog gets a name with a dot typed into its name
    // field (see HandleModal).
    void SaveAsNewName(CMainFrame* pFrame)
    {
        m_strSaveAsName = m_strFolder + QLatin1Char('/')
            + QLatin1String(kWalkSaveAsNames[Pick(int(std::size(kWalkSaveAsNames)))]);
        pFrame->OnCommand(ID_FILE_SAVE_AS);
        m_strSaveAsName.clear();
    }

    // The project and profile files of the folder written since the last
    // call: a save replaces the file, so its inode, time or size change.
    QStringList NewlySavedFiles()
    {
        QStringList changed;
        const QDir folder(m_strFolder);
        for (const QString& name : folder.entryList({QStringLiteral("*.kvdproj"), QStringLiteral("*.kvdp")}, QDir::Files)) {
            const QString path = folder.filePath(name);
            struct stat status {};
            if (::stat(QFile::encodeName(path).constData(), &status) != 0)
                continue;
            const QString stamp = QStringLiteral("%1 %2.%3 %4")
                                      .arg(status.st_ino)
                                      .arg(status.st_mtim.tv_sec)
                                      .arg(status.st_mtim.tv_nsec)
                                      .arg(status.st_size);
            QString& known = m_hashStamps[path];
            if (known != stamp) {
                known = stamp;
                changed.append(path);
            }
        }
        return changed;
    }

    // The file read as File > Open reads it (a profile file against the
    // format's schema), every part loaded; the dump of what was read.
    QString ReadBack(const QString& path, QString& dump) const
    {
        const CCommonUtility& utility = m_app.m_clsCommonUtility;
        const quint32 kind = static_cast<quint32>(utility.GetDeviceModelKind());
        try {
            std::unique_ptr<CMSF_Profile_ProfileData> pRead;
            const bool bProfileFile = path.endsWith(QLatin1Char('.') + utility.m_strProfileExt, Qt::CaseInsensitive);
            if (bProfileFile && !utility.m_arrProfilePlugin.isEmpty() && utility.m_arrProfilePlugin.first().pPlugin) {
                const QString schema = utility.GetSchemaFolder()
                    + utility.m_arrProfilePlugin.first().pPlugin->GetSchemaFileName(utility.m_strProfileExt);
                pRead = std::make_unique<CMSF_Profile_ProfileData>(path, schema, kind);
            } else {
                pRead = std::make_unique<CMSF_Profile_ProfileData>(path, kind);
            }
            dump = DumpProfile(*pRead);
        } catch (const CMSF_Profile_ExceptionBase& e) {
            return QStringLiteral("0x") + QString::number(e.GetCode(), 16);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        if (dump.contains(QLatin1String(" load=failed")))
            return QStringLiteral("a part does not load");
        return {};
    }

    // What a save writes of a dump. Its first line holds what the reader
    // derives from the file's members (device model, language), which the
    // window does not derive again after an edit; a value's element is
    // chosen by the writer from the item's value kind, whatever kind the
    // value had in memory (a value typed in has none).
    static QString SavedContent(const QString& dump)
    {
        static const QRegularExpression valueKind(QStringLiteral("^( *value) data=\\d+ "),
                                                  QRegularExpression::MultilineOption);
        return dump.mid(dump.indexOf(QLatin1Char('\n'))).replace(valueKind, QStringLiteral("\\1 "));
    }

    static QString FirstDifference(const QString& held, const QString& read)
    {
        const QStringList a = held.split(QLatin1Char('\n'));
        const QStringList b = read.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (a.value(i) == b.value(i))
                continue;
            // Where it is: the part, element and item lines above it.
            QStringList where;
            for (const char* level : {"    part ", "      element ", "        item "}) {
                for (qsizetype j = i - 1; j >= 0; --j) {
                    if (a[j].startsWith(QLatin1String(level))) {
                        where.append(a[j].trimmed());
                        break;
                    }
                }
            }
            return QStringLiteral("%1: held %2, read %3").arg(where.join(QStringLiteral(", ")), a.value(i).trimmed(),
                                                             b.value(i).trimmed());
        }
        return {};
    }

    void TypeWord()
    {
        QWidget* pTarget = Target(m_app.m_pMainWnd);
        if (Pick(2))
            QTest::keyClick(pTarget, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : pTarget,
                         QString::fromLatin1(kWalkWords[Pick(int(std::size(kWalkWords)))]));
        if (Pick(2))
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pTarget,
                            Pick(2) ? Qt::Key_Return : Qt::Key_Escape);
    }

    // A dialog gets a few keys, as a user looks around in it, and is then
    // cancelled; one that stays after Escape is rejected. The check's
    // progress window ends by itself.
    void HandleModal()
    {
        if (QWidget* pPopup = QApplication::activePopupWidget()) {
            pPopup->close();
            return;
        }
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!pDialog || pDialog->inherits("CProfileProgressDlg"))
            return;
        // A question of Qt's own (replace the file?) gets one of its answers.
        if (auto* pBox = qobject_cast<QMessageBox*>(pDialog)) {
            const QList<QAbstractButton*> buttons = pBox->buttons();
            if (!buttons.isEmpty()) {
                QAbstractButton* pButton = buttons[Pick(int(buttons.size()))];
                QTimer::singleShot(0, pButton, [pButton] { pButton->click(); });
                return;
            }
        }
        // Save As of the walk: the name typed into the name field, which
        // keeps the focus, and Enter.
        auto* pSave = qobject_cast<CDialogSelectFilePath*>(pDialog);
        if (pSave && !m_strSaveAsName.isEmpty() && pSave->m_nProposedNameMode == 0) {
            if (auto* pEdit = pSave->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                pEdit->setFocus();
                pEdit->setText(m_strSaveAsName);
                m_strSaveAsName.clear();
                QTimer::singleShot(0, pEdit, [pEdit] { QTest::keyClick(pEdit, Qt::Key_Return); });
                return;
            }
        }
        if (m_pSeen != pDialog) {
            m_pSeen = pDialog;
            m_nKeys = Pick(4);
            m_nEscapes = 0;
        }
        QWidget* pFocus = QApplication::focusWidget();
        QWidget* pTarget = pFocus && pDialog->isAncestorOf(pFocus) ? pFocus : pDialog;
        Qt::Key key = Qt::Key_Escape;
        if (m_nKeys > 0) {
            --m_nKeys;
            const Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up, Qt::Key_Space, Qt::Key_A, Qt::Key_1};
            key = keys[Pick(int(std::size(keys)))];
        } else if (m_nEscapes++ > 0) {
            pDialog->reject();
            return;
        }
        // A key may open a dialog of its own: it is pressed from a timer of
        // its own, so that this one goes on firing inside the new dialog.
        QTimer::singleShot(0, pTarget, [pTarget, key] { QTest::keyClick(pTarget, key); });
    }

    CTalliskerApp& m_app;
    QString m_strProfile;
    QString m_strFolder;
    QString m_strSaveAsName;  // typed into the next Save As dialog
    QHash<QString, QString> m_hashStamps;  // file: inode, time and size when last read back
    std::mt19937 m_random;
    QTimer m_dialogs;
    QPointer<QDialog> m_pSeen;
    int m_nKeys = 0;
    int m_nEscapes = 0;
};

}  // namespace

// Thousands of random steps end with the window still there and no
// sanitizer report, and every file saved on the way reads back with what
// the window held. The seed is printed; TALLISKER_WALK_SEED replays it and
// TALLISKER_WALK_STEPS sets the length.
TEST_F(MainWindowTest, ARandomWalkThroughTheWindow)
{
    Start();
    const unsigned seed = WalkSeed();
    const int steps = WalkSteps();
    std::printf("random walk: seed %u, %d steps (TALLISKER_WALK_SEED=%u replays it)\n", seed, steps, seed);
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    const QString profile = m_strPath;
    CMessageRecorder messages;
    CRandomWalk walk(*m_app, profile, m_files.path(), seed);
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(step);
        walk.Step(messages);
        if (step % 200 == 0)
            messages.m_arrMessages.clear();
        ASSERT_NE(m_app->m_pMainWnd, nullptr);
        const QString problem = walk.CheckSavedFiles();
        ASSERT_TRUE(problem.isEmpty()) << "random walk seed " << seed << " (TALLISKER_WALK_SEED=" << seed
                                       << "), step " << step << ": " << problem.toStdString();
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_app->m_pMainWnd->isVisible());
}
