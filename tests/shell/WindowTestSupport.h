#pragma once
// Fixtures of the window tests: a program folder of their own with the
// resource module (and, when asked, the shipped plug-ins), and a main frame
// built in it.

#include "core/CommonUtility.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/FileAssociation.h"
#include "shell/MainFrame.h"
#include "shell/TalliskerApp.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>

namespace window_test {

inline const QString kBuiltProgram = QStringLiteral(TALLISKER_PROGRAM_DIR);

// The string ids of the messages shown, in order.
inline QList<unsigned> Ids(const CMessageRecorder& recorder)
{
    QList<unsigned> ids;
    for (const ST_SHOWN_MESSAGE& message : recorder.m_arrMessages)
        ids.append(message.id);
    return ids;
}

// How long a test waits for a modal dialog, or for what blocks it to go,
// before it says so and closes what blocks.
inline constexpr int kModalBoundMs = 10000;

// Closes a window that blocks a test: a dialog as Cancel does, anything else
// as its close box does.
inline void CloseBlocking(QWidget* pWidget)
{
    if (auto* pDialog = qobject_cast<QDialog*>(pWidget))
        pDialog->done(QDialog::Rejected);
    else
        pWidget->close();
}

// Runs open(), which is to show a modal dialog of the type, and hands the
// dialog to answer() once it is up; a dialog that answer() leaves open is
// closed. Whatever keeps open() from returning (the dialog never coming
// up, a dialog or menu of another kind, a second dialog after the answer)
// is a failure named here once it has blocked for the bound, and is then
// closed, so that the test fails instead of hanging. An optional dialog
// may also not come at all. Returns whether answer() ran.
template <class TDialog>
bool AnswerModal(const std::function<void()>& open, const std::function<void(TDialog&)>& answer,
                 bool bOptional = false, int boundMs = kModalBoundMs)
{
    const char* const expected = TDialog::staticMetaObject.className();
    QWidget* const pBefore = QApplication::activeModalWidget();
    bool bAnswered = false;
    bool bToldMissing = false;
    // The clock runs from the moment the program waits on what blocks it now.
    bool bWaiting = false;
    QPointer<QWidget> pSeen;
    QElapsedTimer blocked;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (pModal == pBefore)
            pModal = nullptr;
        if (auto* pDialog = qobject_cast<TDialog*>(pModal); pDialog && !bAnswered) {
            poll.stop();
            bAnswered = true;
            const QPointer<TDialog> pAnswered(pDialog);
            answer(*pDialog);
            if (pAnswered && pAnswered->isVisible())
                static_cast<QDialog*>(pAnswered.data())->done(QDialog::Rejected);
            bWaiting = false;
            poll.start();
            return;
        }
        QWidget* pBlocking = QApplication::activePopupWidget();
        if (!pBlocking)
            pBlocking = pModal;
        if (!bWaiting || pBlocking != pSeen) {
            bWaiting = true;
            pSeen = pBlocking;
            blocked.start();
            return;
        }
        if (blocked.elapsed() < boundMs)
            return;
        if (pBlocking) {
            ADD_FAILURE() << (bAnswered ? "after the " : "instead of the ") << expected << ", a "
                          << pBlocking->metaObject()->className() << " \"" << pBlocking->windowTitle().toStdString()
                          << "\" blocked for " << boundMs << " ms; it is closed";
            CloseBlocking(pBlocking);
            bToldMissing = bToldMissing || !bAnswered;
        } else if (!bAnswered && !bOptional && !bToldMissing) {
            ADD_FAILURE() << "no " << expected << " came up within " << boundMs << " ms";
            bToldMissing = true;
        }
        bWaiting = false;
    });
    poll.start();
    open();
    poll.stop();
    if (!bAnswered && !bOptional && !bToldMissing)
        ADD_FAILURE() << "no " << expected << " came up";
    return bAnswered;
}

// Gives the widget the keyboard focus as the user's click does: its window
// active first, since a window in the background takes no keys and runs no
// shortcuts. The window system answers an activation in its own time (a
// dialog just closed may hand it back to its parent meanwhile), so both are
// asked again until they hold, within the bound. True when both took.
inline bool FocusForKeys(QWidget* pWidget, int boundMs = kModalBoundMs)
{
    if (!pWidget)
        return false;
    QWidget* pWindow = pWidget->window();
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (!pWindow->isActiveWindow()) {
            pWindow->raise();
            pWindow->activateWindow();
            static_cast<void>(QTest::qWaitForWindowActive(pWindow, 100));
        }
        pWidget->setFocus(Qt::MouseFocusReason);
        if (pWidget->hasFocus() || clock.elapsed() >= boundMs)
            return pWidget->hasFocus();
        QTest::qWait(10);
    }
}

// Chooses, in the popup menu that the next event opens, the first enabled
// entry that `matches`, with Return as a user would, and closes the menu
// when none does; *pbChosen says whether an entry was chosen.
inline void ChooseInNextPopupMenu(std::function<bool(const QAction*)> matches, bool* pbChosen)
{
    QTimer::singleShot(0, [matches = std::move(matches), pbChosen] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->isEnabled() && matches(pAction)) {
                pMenu->setActiveAction(pAction);
                *pbChosen = true;
                QTest::keyClick(pMenu, Qt::Key_Return);
                return;
            }
        }
        pMenu->close();
    });
}

// A right click on the point of the widget, on whichever child shows it
// there, then the context menu's entry of the text, chosen by key.
inline void ChooseInContextMenu(QWidget* pWidget, QPoint at, const QString& entry)
{
    bool bChosen = false;
    ChooseInNextPopupMenu([entry](const QAction* pAction) { return pAction->text() == entry; }, &bChosen);
    QWidget* pTarget = pWidget->childAt(at);
    ASSERT_NE(pTarget, nullptr);
    const QPoint local = pTarget->mapFrom(pWidget, at);
    QTest::mousePress(pTarget, Qt::RightButton, {}, local);
    QTest::mouseRelease(pTarget, Qt::RightButton, {}, local);
    // The menu request the window system makes of a right click.
    QContextMenuEvent request(QContextMenuEvent::Mouse, local, pTarget->mapToGlobal(local));
    QApplication::sendEvent(pTarget, &request);
    ASSERT_TRUE(bChosen) << "no \"" << entry.toStdString() << "\" in the context menu";
}

inline bool CopyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile(from).permissions());
}

// A built program file put into a test's program folder: a hard link where
// the folders share a file system (a window test program makes dozens of
// program folders, and the sanitizer build's program and libraries weigh
// over 200 MB), else a copy. The program never writes its own files; a test
// that changes one replaces it (CopyFile removes first) or renames it, and
// never writes into it in place.
inline bool LinkProgramFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return CopyFile(from, to);
}

inline void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
}

// A program folder with the program and its resource module; the shipped
// profile-format and TSN plug-ins and their schema when asked.
class CProgramFolder
{
public:
    explicit CProgramFolder(bool bPlugins = false)
    {
        m_path = m_dir.path() + "/bin";
        QStringList files{"Tallisker", "Tallisker_RC.so", "TalliskerWindow.so"};
        if (bPlugins)
            files << "PublicPlugin/KVD+_4.0.so" << "PublicPlugin/VXNEOrrery.so" << "Schema/4/KVDPSchema.xsd";
        for (const QString& file : files)
            EXPECT_TRUE(LinkProgramFile(kBuiltProgram + '/' + file, m_path + '/' + file)) << file.toStdString();
        QDir(m_path).mkpath("PrivatePlugin");
        QDir(m_path).mkpath("PublicPlugin");
        // Installed programs have their file types associated: the start-up asks nothing.
        EXPECT_EQ(CFileAssociation(m_path, "kvdproj", "kvdp").WriteAssociationKeys(), 1);
    }

    // A settings file naming the shipped format plug-in with the TSN device
    // model; without the open notice when told so.
    void ConfigureShippedType(const QString& language = "ja", const QString& formatFile = "KVD+_4.0.so",
                              bool bOpenNotice = true) const
    {
        // The settings file takes its declaration from the program's texts.
        const auto resources = CResourceModule::Load(m_path + "/Tallisker_RC.so");
        ASSERT_NE(resources, nullptr);
        const CModuleStateGuard texts(resources->Strings());
        CCommonUtility utility(m_path);
        utility.m_pSystemSetting->Language = language;
        _PROFILE_TYPE* pType = utility.m_pSystemSetting->pProfileType;
        pType->Value = formatFile;
        pType->DisplayValue = "KVD+[4.3]";
        pType->Contents.append(new _PROFILE_CONTENT{{}, "VXNEOrrery.so", "Vortan IE TSN", 0x10006});
        if (!bOpenNotice)
            utility.m_pSystemSetting->ShowOpenMessage = QStringLiteral("0");
        EXPECT_EQ(utility.SaveSettings(), 0);
        utility.FreeSettings();
    }

    QString Program() const { return m_path + "/Tallisker"; }
    QString Path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Forgets the application's stored values (the window's look).
inline void ClearStoredValues()
{
    QSettings settings(LoadResourceString(112), "Tallisker");
    settings.clear();
}

// A main frame in a program folder of its own, built but not shown.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override { MakeFrame(); }

    void TearDown() override
    {
        m_app->m_clsCommonUtility.m_arrDeviceModelPlugin.clear();
        delete m_pFrame;
        m_pFrame = nullptr;
        // A look or a pane's place chosen here must not reach the next
        // test's frame; the settings' name comes from the string table.
        ClearStoredValues();
        SetCurrentStringTable(nullptr);
        m_app.reset();
    }

    void MakeFrame()
    {
        if (m_pFrame) {
            delete m_pFrame;
            m_pFrame = nullptr;
        }
        m_app.reset();
        m_app = std::make_unique<CTalliskerApp>(m_folder.Path());
        // The check dialog's closing pause is there for a person watching.
        m_app->m_optCheckEndDelayMs = 0;
        ASSERT_TRUE(m_app->LoadResourceLibrary(m_folder.Program()));
        m_pFrame = new CMainFrame(*m_app);
        ASSERT_EQ(m_pFrame->OnCreate(), 0);
        m_app->m_pMainWnd = m_pFrame;
    }

    // The top-level popup whose title is the text.
    QMenu* TopMenu(const QString& title) const
    {
        for (QAction* pAction : m_pFrame->m_wndMenuBar->actions()) {
            if (pAction->menu() && pAction->text() == title)
                return pAction->menu();
        }
        return nullptr;
    }

    QMenu* ToolsMenu() const { return TopMenu(LoadResourceString(63564)); }

    // Opens the popup as the user does and closes it again.
    static void ShowPopup(QMenu* pMenu)
    {
        pMenu->popup(QPoint(10, 10));
        pMenu->hide();
    }

    // The shown items of a popup: the command id, or -1 for a submenu.
    static QList<int> ShownItems(const QMenu* pMenu)
    {
        QList<int> ids;
        for (const QAction* pAction : pMenu->actions()) {
            if (pAction->isVisible())
                ids.append(pAction->isSeparator() ? 0 : pAction->menu() ? -1 : pAction->data().toInt());
        }
        return ids;
    }

    static QMenu* ShownSubmenu(const QMenu* pMenu, const QString& title)
    {
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->isVisible() && pAction->menu() && pAction->text() == title)
                return pAction->menu();
        }
        return nullptr;
    }

    CProgramFolder m_folder;
    std::unique_ptr<CTalliskerApp> m_app;
    CMainFrame* m_pFrame = nullptr;
};

}  // namespace window_test
