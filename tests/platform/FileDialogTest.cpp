// The file dialog, offscreen, on a folder that holds a file whose kind only
// its content tells: the list, its details and the completion of its path
// typed into the name field never open it. A dialog kept for the next use
// watches its folder only while it is shown.

#include "platform/FileDialog.h"
#include "tests/QtApplicationEnvironment.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include <csignal>
#include <ctime>

#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const auto* g_pFileDialogEnvironment = QtTestEnvironment("platform_filedialog_tests");

// The entries of one folder that anybody opened while it watched.
class COpenWatch
{
public:
    explicit COpenWatch(const QString& folder)
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_wd = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
    }
    ~COpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    COpenWatch(const COpenWatch&) = delete;
    COpenWatch& operator=(const COpenWatch&) = delete;

    bool IsWatching() const { return m_wd >= 0; }

    QStringList Opened()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n;) {
                const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + i);
                // Events of the folder itself (its listing) carry no name.
                if (pEvent->len > 0 && !m_arrOpened.contains(QFile::decodeName(pEvent->name)))
                    m_arrOpened << QFile::decodeName(pEvent->name);
                i += ssize_t(sizeof(inotify_event) + pEvent->len);
            }
        }
        return m_arrOpened;
    }

private:
    int m_fd = -1;
    int m_wd = -1;
    QStringList m_arrOpened;
};

TEST(FileDialog, ShowsAFolderByNamesAndKindsOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No extension: only its first bytes say that it is XML.
    const QString plain = dir.filePath(QStringLiteral("plain"));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<profile/>\n");
    }
    COpenWatch watch(dir.path());
    ASSERT_TRUE(watch.IsWatching());

    for (const auto mode : {QFileDialog::AcceptSave, QFileDialog::AcceptOpen}) {
        SCOPED_TRACE(mode == QFileDialog::AcceptSave ? "save" : "open");
        CFileDialog dialog(nullptr, QStringLiteral("Save As"), dir.path());
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The detail view shows each entry's type as well.
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* pModel = dialog.findChild<QFileSystemModel*>();
        auto* pEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(pModel, nullptr);
        ASSERT_NE(pEdit, nullptr);
        const QModelIndex folder = pModel->index(dir.path());
        // The list shows the file.
        for (int i = 0; i < 500 && pModel->rowCount(folder) < 1; ++i)
            QTest::qWait(10);
        ASSERT_GE(pModel->rowCount(folder), 1);

        // Typed key by key, each key completed as the user sees it.
        pEdit->setFocus();
        pEdit->clear();
        QTest::keyClicks(pEdit, plain);
        QTest::qWait(200);
        dialog.grab();
        for (int r = 0; r < pModel->rowCount(folder); ++r)
            for (int c = 0; c < pModel->columnCount(folder); ++c) {
                pModel->data(pModel->index(r, c, folder), Qt::DisplayRole);
                pModel->data(pModel->index(r, c, folder), Qt::DecorationRole);
            }
        const QStringList opened = watch.Opened();
        EXPECT_TRUE(opened.isEmpty()) << "opened: " << opened.join(QStringLiteral(", ")).toStdString();
        dialog.reject();
    }
}

// Whether any inotify instance of this process watches the folder, as
// the kernel lists each watch: "inotify wd:1 ino:<hex> sdev:<hex> ...".
bool IsWatched(const QString& folder)
{
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    const QString inode = QStringLiteral("ino:%1 ").arg(quint64(info.st_ino), 0, 16);
    const QString device =
        QStringLiteral("sdev:%1 ").arg((quint64(major(info.st_dev)) << 20) | minor(info.st_dev), 0, 16);
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const ssize_t n = ::readlink(QFile::encodeName(descriptors.filePath(fd)).constData(), target, sizeof target - 1);
        if (n <= 0 || QByteArray(target, n) != "anon_inode:inotify")
            continue;
        QFile fdinfo(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!fdinfo.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromLatin1(fdinfo.readAll()).split(u'\n')) {
            if (line.startsWith(QLatin1String("inotify ")) && line.contains(inode) && line.contains(device))
                return true;
        }
    }
    return false;
}

// A dialog kept for the next use: hidden, it watches no folder, and the
// file chosen before it hid stands in its folder; shown again, it lists and
// watches its folder, what changed there meanwhile included.
TEST(FileDialog, AHiddenDialogWatchesNoFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto touch = [&dir](const char* name) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(touch("first.kvdproj"));
    CFileDialog dialog(nullptr, QStringLiteral("Open"), dir.path());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* pModel = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(pModel, nullptr);
    // Among the rows the dialog's list shows.
    const auto listed = [&](const char* name) {
        const QModelIndex folder = pModel->index(dir.path());
        for (int row = 0; row < pModel->rowCount(folder); ++row) {
            if (pModel->fileName(pModel->index(row, 0, folder)) == QLatin1String(name))
                return true;
        }
        return false;
    };
    const auto shown = [&](const char* name) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed(name); }, 5000)) << name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return IsWatched(dir.path()); }, 5000)) << "shown, yet the folder is not watched";
    };

    shown("first.kvdproj");
    auto* pEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(pEdit, nullptr);
    pEdit->setText(QStringLiteral("first.kvdproj"));
    QTest::keyClick(pEdit, Qt::Key_Return);
    ASSERT_FALSE(dialog.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !IsWatched(dir.path()); }, 3000)) << "hidden, yet the folder is watched";
    EXPECT_EQ(dialog.selectedFiles(), QStringList{dir.filePath(QStringLiteral("first.kvdproj"))});
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());

    // Changed while hidden: the next show lists it.
    ASSERT_TRUE(touch("second.kvdproj"));
    shown("second.kvdproj");
    dialog.reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !IsWatched(dir.path()); }, 3000)) << "hidden again, yet the folder is watched";
}

// Pauses the file models' own threads (Qt names each "QFileInfoGatherer")
// where they stand: each is sent a signal whose handler waits until Resume
// or, so that no test can hang on it, ten seconds. A listing a dialog asks
// for meanwhile waits its turn, however fast the machine.
class CListingPause
{
public:
    CListingPause()
    {
        struct sigaction action {};
        action.sa_handler = &CListingPause::Hold;
        sigemptyset(&action.sa_mask);
        m_bInstalled = ::sigaction(SIGUSR1, &action, &m_old) == 0;
    }
    ~CListingPause()
    {
        Resume();
        // Every held thread is gone from the handler before it goes.
        for (int i = 0; i < 1000 && s_nHeld.load() > 0; ++i)
            QThread::msleep(1);
        if (m_bInstalled)
            ::sigaction(SIGUSR1, &m_old, nullptr);
    }
    CListingPause(const CListingPause&) = delete;
    CListingPause& operator=(const CListingPause&) = delete;

    // Pauses the file model thread of the one dialog there is; true once it
    // is held. Each condition is waited for, not a time: the dialog's thread
    // takes its name only once it runs, and the thread of a dialog gone just
    // before may still be on its way out, as long as the machine's load
    // keeps it from running (held, it would pass for the dialog's).
    bool Pause()
    {
        if (!m_bInstalled)
            return false;
        QStringList threads;
        if (!QTest::qWaitFor([&threads] { return (threads = FileModelThreads()).size() == 1; }, kWaitMs))
            return false;
        s_bReleased = false;
        if (::syscall(SYS_tgkill, ::getpid(), threads.front().toInt(), SIGUSR1) != 0)
            return false;
        return QTest::qWaitFor([] { return s_nHeld.load() == 1; }, kWaitMs);
    }
    void Resume() { s_bReleased = true; }
    // The file model thread held last, while it is held or after.
    static QThread* HeldThread() { return s_pHeldThread.load(); }

private:
    // Long enough for a thread to get its turn on a loaded machine; only a
    // fault waits this long.
    static constexpr int kWaitMs = 30000;

    // The ids of this process's threads that Qt named for a file model.
    static QStringList FileModelThreads()
    {
        QStringList threads;
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("QFileInfoGath"))
                threads.append(task);
        }
        return threads;
    }

    static void Hold(int)
    {
        // A thread Qt started knows its own object without a call that
        // could allocate or lock.
        s_pHeldThread = QThread::currentThread();
        s_nHeld.fetch_add(1);
        const timespec pause{0, 1000000};
        for (int i = 0; i < 10000 && !s_bReleased.load(); ++i)
            ::nanosleep(&pause, nullptr);
        s_nHeld.fetch_sub(1);
    }

    static inline std::atomic<bool> s_bReleased{true};
    static inline std::atomic<int> s_nHeld{0};
    static inline std::atomic<QThread*> s_pHeldThread{nullptr};
    struct sigaction m_old {};
    bool m_bInstalled = false;
};

// A dialog kept for the next use starts each show in the folder it is
// given, however far the user went before a Cancel, and watches that
// folder alone, also when a listing asked for while it was hidden still
// waits its turn as it is shown: the file model's thread is paused from
// before the user goes to the other folder until the dialog is up again.
TEST(FileDialog, EachShowStartsInTheFolderItIsGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString start = dir.filePath(QStringLiteral("start"));
    const QString other = dir.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(start));
    ASSERT_TRUE(QDir().mkpath(other));
    CFileDialog dialog(nullptr, QStringLiteral("Open"), start);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* pModel = dialog.findChild<QFileSystemModel*>();
    auto* pEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* pList = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    ASSERT_NE(pModel, nullptr);
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pList, nullptr);
    // As the window opens it: the start folder, then the show.
    const auto showAtStart = [&] {
        dialog.setDirectory(start);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    };
    const auto startShownAndWatched = [&] {
        EXPECT_EQ(dialog.directory().absolutePath(), QDir(start).absolutePath());
        EXPECT_EQ(pModel->filePath(pList->rootIndex()), QDir(start).absolutePath());
        EXPECT_TRUE(QTest::qWaitFor([&] { return IsWatched(start); }, 5000)) << "the folder shown is not watched";
        EXPECT_FALSE(IsWatched(other)) << "a folder not shown is watched";
    };
    showAtStart();
    startShownAndWatched();
    // Twice: the dialog is used again after each Cancel.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CListingPause pause;
        ASSERT_TRUE(pause.Pause()) << "no file model thread to pause";
        // The user goes to the other folder by its path, then cancels.
        pEdit->setText(other);
        QTest::keyClick(pEdit, Qt::Key_Return);
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.directory().absolutePath(), QDir(other).absolutePath());
        dialog.reject();
        EXPECT_FALSE(IsWatched(start) || IsWatched(other)) << "hidden, yet a folder is watched";
        // Shown again while the listings asked for meanwhile wait.
        showAtStart();
        pause.Resume();
        startShownAndWatched();
    }
    dialog.reject();
}

// Holds a file model's thread right after it has listed the folder, until
// the window has taken that listing's end (Release): the thread's own signal
// is heard on the thread itself, before it takes the next listing waiting.
class CListingEndHold : public QSignalSpy
{
public:
    CListingEndHold(QThread* pGatherer, QString folder)
        : QSignalSpy(pGatherer, SIGNAL(directoryLoaded(QString))), m_strFolder(std::move(folder))
    {
    }
    ~CListingEndHold() override { Release(); }
    CListingEndHold(const CListingEndHold&) = delete;
    CListingEndHold& operator=(const CListingEndHold&) = delete;

    void Release() { m_bReleased = true; }
    bool HeldOnce() const { return m_bHeld.load(); }

    int qt_metacall(QMetaObject::Call call, int methodId, void** a) override
    {
        const int own = methodId - QObject::staticMetaObject.methodCount();
        if (call != QMetaObject::InvokeMetaMethod || own != 0)
            return QObject::qt_metacall(call, methodId, a);
        // The first end of the folder's listing only, ten seconds at most.
        if (*static_cast<const QString*>(a[1]) == m_strFolder && !m_bHeld.exchange(true)) {
            for (int i = 0; i < 10000 && !m_bReleased.load(); ++i)
                QThread::msleep(1);
        }
        return -1;
    }

private:
    QString m_strFolder;
    std::atomic<bool> m_bHeld{false};
    std::atomic<bool> m_bReleased{false};
};

// Asked for while hidden, a folder may be listed up to three times ahead of
// the show's own listing: two listings of it wait, another folder's between,
// when the first of them ends. The show's listing is still the one the
// dialog watches by, once the last of those has ended.
TEST(FileDialog, TheFolderShownIsWatchedWhateverListingsOfItWaitAhead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList folders;
    for (const char* name : {"start", "a", "b", "other"}) {
        folders.append(QDir(dir.path()).absoluteFilePath(QString::fromLatin1(name)));
        ASSERT_TRUE(QDir().mkpath(folders.last()));
    }
    const QString& start = folders[0];
    CFileDialog dialog(nullptr, QStringLiteral("Open"), start);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* pModel = dialog.findChild<QFileSystemModel*>();
    auto* pEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(pModel, nullptr);
    ASSERT_NE(pEdit, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The user goes through every folder and ends in the last, each listed.
    QSignalSpy loaded(pModel, &QFileSystemModel::directoryLoaded);
    for (const QString& folder : folders.mid(1)) {
        pEdit->setText(folder);
        QTest::keyClick(pEdit, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::any_of(loaded.begin(), loaded.end(), [&](const QList<QVariant>& args) {
                         return args.value(0).toString() == folder;
                     }); },
            5000))
            << folder.toStdString();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return IsWatched(folders.last()); }, 5000));

    CListingPause pause;
    ASSERT_TRUE(pause.Pause()) << "no file model thread to pause";
    ASSERT_NE(CListingPause::HeldThread(), nullptr);
    dialog.reject();
    // Hidden, the dialog is given the start folder, another two and the
    // start folder again: the start folder's two listings wait, the other
    // two between them.
    for (const QString& folder : {start, folders[1], folders[2], start})
        dialog.setDirectory(folder);
    CListingEndHold hold(CListingPause::HeldThread(), start);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Connected after the dialog's own: the hold ends once the dialog has
    // taken the end of the first listing.
    QObject::connect(pModel, &QFileSystemModel::directoryLoaded, &hold, [&](const QString& path) {
        if (path == start)
            hold.Release();
    });
    pause.Resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return hold.HeldOnce(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsWatched(start); }, 5000)) << "the folder shown is not watched";
    EXPECT_FALSE(IsWatched(folders[1]) || IsWatched(folders[2]) || IsWatched(folders[3]))
        << "a folder not shown is watched";
    dialog.reject();
}

// Holds a file model's thread after each listing of the folder it ends,
// until the window has taken that end (Taken, from a queued connection, so
// after the dialog's own): the dialog hears every end while the listings
// behind it still wait, however the threads are scheduled.
class CListingEndsHold : public QSignalSpy
{
public:
    CListingEndsHold(QThread* pGatherer, QString folder)
        : QSignalSpy(pGatherer, SIGNAL(directoryLoaded(QString))), m_strFolder(std::move(folder))
    {
    }
    ~CListingEndsHold() override { m_bReleased = true; }
    CListingEndsHold(const CListingEndsHold&) = delete;
    CListingEndsHold& operator=(const CListingEndsHold&) = delete;

    void Taken() { m_nTaken.fetch_add(1); }
    int Ended() const { return m_nEnded.load(); }
    // Whether the thread waits for the window to take an end.
    bool Holding() const { return m_nEnded.load() > m_nTaken.load(); }

    int qt_metacall(QMetaObject::Call call, int methodId, void** a) override
    {
        const int own = methodId - QObject::staticMetaObject.methodCount();
        if (call != QMetaObject::InvokeMetaMethod || own != 0)
            return QObject::qt_metacall(call, methodId, a);
        if (*static_cast<const QString*>(a[1]) == m_strFolder) {
            const int nEnd = m_nEnded.fetch_add(1) + 1;
            // Thirty seconds at most, so that no test can hang on it.
            for (int i = 0; i < 30000 && !m_bReleased.load() && m_nTaken.load() < nEnd; ++i)
                QThread::msleep(1);
        }
        return -1;
    }

private:
    QString m_strFolder;
    std::atomic<int> m_nEnded{0};
    std::atomic<int> m_nTaken{0};
    std::atomic<bool> m_bReleased{false};
};

// The folder given to a hidden dialog is still being listed as it is shown,
// and two more listings of it wait, another folder's between: three ends
// come before the show's own asking is taken, and so watched. (A hidden
// dialog given no folder shows the computer's drives, which it listed
// before: the folder given next is the first listing waiting.)
TEST(FileDialog, TheFolderShownIsWatchedAfterAListingUnderWayAndTwoWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList folders;
    for (const char* name : {"start", "a", "other"}) {
        folders.append(QDir(dir.path()).absoluteFilePath(QString::fromLatin1(name)));
        ASSERT_TRUE(QDir().mkpath(folders.last()));
    }
    const QString& start = folders[0];
    const QString& other = folders[2];
    CFileDialog dialog(nullptr, QStringLiteral("Open"), other);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* pModel = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(pModel, nullptr);
    QSignalSpy loaded(pModel, &QFileSystemModel::directoryLoaded);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.contains(QVariantList{other}); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return IsWatched(other); }, 10000));
    // The thread that lists, held once to be known.
    {
        CListingPause pause;
        ASSERT_TRUE(pause.Pause()) << "no file model thread to pause";
    }
    QThread* pGatherer = CListingPause::HeldThread();
    ASSERT_NE(pGatherer, nullptr);
    dialog.reject();
    dialog.setDirectory(QString());

    CListingEndsHold hold(pGatherer, start);
    // Given the folder, the thread lists it at once and waits with its end,
    // which no event carries to the window before the show.
    dialog.setDirectory(start);
    for (int i = 0; i < 30000 && !hold.Holding(); ++i)
        QThread::msleep(1);
    ASSERT_TRUE(hold.Holding()) << "the folder given was not listed";
    for (const QString& folder : {QString(), start, folders[1], start})
        dialog.setDirectory(folder);
    // Queued, an end is taken once the dialog's own connection, made as it
    // shows, has run.
    QObject::connect(
        pModel, &QFileSystemModel::directoryLoaded, &hold,
        [&](const QString& path) {
            if (path == start)
                hold.Taken();
        },
        Qt::QueuedConnection);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The three listings ahead, then the one the show's asking makes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hold.Ended() >= 4 && !hold.Holding(); }, 30000)) << hold.Ended();
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsWatched(start); }, 5000)) << "the folder shown is not watched";
    EXPECT_FALSE(IsWatched(folders[1]) || IsWatched(other)) << "a folder not shown is watched";
    dialog.reject();
}

}  // namespace
