// The file dialog, offscreen, on a folder that holds a file whose kind only
// its content tells: the list, its details and the completion of its path
// typed into the name field never open it.

#include "platform/FileDialog.h"
#include "tests/QtApplicationEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CQtEnvironment("platform_filedialog_tests"));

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

}  // namespace
