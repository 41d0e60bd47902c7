// Zip archives written by the KVD+_4.0 library, read back with minizip's
// unzip API: entry names, times, contents, and what a failure leaves.

#include "platform/PluginLibrary.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <memory>
#include <ostream>
#include <random>

#include <sys/stat.h>

// Runs the plugin's CreateArchive on files made in a temporary folder and compares the result with
// what minizip reads or writes itself. The fixture loads the library and fetches one plugin
// instance for each test; MakeFile fills the staging folder, Create packs the listed files into
// out.zip beside it, and ReadZip turns that archive back into a list the tests can compare.
// Failure tests also look at the folder around the target, so a leftover file counts as an error.
// PrintTo lets a failed comparison show a QString as quoted text instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

constexpr const char* kPluginPath = TALLISKER_PROGRAM_DIR "/PublicPlugin/KVD+_4.0.so";
// Bit 11 of a zip entry's general purpose flags, which declares the entry name to be UTF-8.
constexpr unsigned long ZIP_FLAG_UTF8_NAME = 0x800;

struct ST_ZIP_ENTRY {
    QString strName;
    QByteArray content;
    tm_unz time;
    unsigned long flag;
};

// Null when the file is not a readable zip archive.
std::unique_ptr<QList<ST_ZIP_ENTRY>> ReadZip(const QString& path)
{
    // Opening reads the central directory, so a file without a usable one ends here with null.
    // From here on, each return has to close the handle first.
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return nullptr;
    auto entries = std::make_unique<QList<ST_ZIP_ENTRY>>();
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        // Names are stored without a guarantee of length; the buffer takes up to 1023 bytes plus
        // the terminator that fromUtf8 relies on.
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzOpenCurrentFile(zip) != UNZ_OK) {
            unzClose(zip);
            return nullptr;
        }
        // The buffer takes its size from the directory's uncompressed size, so one read call must
        // deliver the whole entry. An empty entry reads 0 bytes, which equals its size and passes.
        QByteArray content(qsizetype(info.uncompressed_size), '\0');
        const int read = unzReadCurrentFile(zip, content.data(), unsigned(content.size()));
        unzCloseCurrentFile(zip);
        // A negative error code or a short read both differ from the expected size, and either one
        // rejects the whole archive rather than returning part of it.
        if (read != content.size()) {
            unzClose(zip);
            return nullptr;
        }
        entries->append({QString::fromUtf8(name), content, info.tmu_date, info.flag});
    }
    unzClose(zip);
    return entries;
}

// Keeps archive order, so comparing the result checks the sequence of entries as well as their
// names.
QStringList Names(const QList<ST_ZIP_ENTRY>& entries)
{
    QStringList names;
    for (const ST_ZIP_ENTRY& entry : entries)
        names.append(entry.strName);
    return names;
}

class ArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_pLibrary = CPluginLibrary::Load(QString::fromUtf8(kPluginPath));
        ASSERT_NE(m_pLibrary, nullptr) << kPluginPath;
        // The delete function is stored before the instance is requested: googletest runs TearDown
        // even after a fatal failure in SetUp, and it can then still clean up.
        m_pfnDeleteInstance = reinterpret_cast<PFN_DeleteInstance>(m_pLibrary->Resolve(3));
        auto pfnGetInstance = reinterpret_cast<PFN_GetInstance>(m_pLibrary->Resolve(2));
        ASSERT_TRUE(pfnGetInstance && m_pfnDeleteInstance);
        m_pPlugin = static_cast<IProfilePlugin*>(pfnGetInstance());
        ASSERT_NE(m_pPlugin, nullptr);
        // The staging folder is a subfolder of the temporary one, so staged files are not counted
        // among the files beside the target. V exists in every test, which lets one failure case
        // pass it as a folder.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("stage/V"));
    }

    void TearDown() override
    {
        // Null when loading failed. The function comes from the library, so it has to be called
        // before the library object is released.
        if (m_pfnDeleteInstance)
            m_pfnDeleteInstance();
        m_pLibrary.reset();
    }

    QString Stage() const { return m_dir.filePath("stage"); }
    QString Target() const { return m_dir.filePath("out.zip"); }

    // A file below the staging folder, with its modification time set.
    QString MakeFile(const QString& relative, const QByteArray& content,
                     const QDateTime& modified = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)))
    {
        const QString path = Stage() + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // EXPECT instead of ASSERT, because googletest's ASSERT macros return without a value and
        // cannot be used in a function that returns a path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.flush();  // a later flush would move the time again
        EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        return path;
    }

    // Takes the list by value because CreateArchive wants a pointer to one; callers can then pass
    // a braced list. The result is 1 on success and 0 on failure.
    int Create(QStringList files, const QString& base)
    {
        return m_pPlugin->CreateArchive(Target(), &files, base);
    }

    // Only the folder's own files: no temporary archive may be left behind.
    QStringList FilesBesideTarget() const
    {
        // Hidden and system entries are included so that a temporary file with a leading dot would
        // show up too. Folders such as stage are not listed.
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CPluginLibrary> m_pLibrary;
    PFN_DeleteInstance m_pfnDeleteInstance = nullptr;
    // Not owned through this pointer: the instance is given up by calling m_pfnDeleteInstance, not
    // by delete.
    IProfilePlugin* m_pPlugin = nullptr;
};

TEST_F(ArchiveTest, StoresFilesUnderTheirRelativeNamesWithTheirTimes)
{
    const QString profile = MakeFile("p.kvdp", "<profile/>", QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    const QString icon = MakeFile("V/icon.png", QByteArray(5000, 'x'), QDateTime(QDate(2020, 12, 31), QTime(23, 59, 58)));

    ASSERT_EQ(Create({profile, icon}, Stage()), 1);

    const auto entries = ReadZip(Target());
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(Names(*entries), QStringList({"p.kvdp", "V/icon.png"}));
    EXPECT_EQ(entries->at(0).content, "<profile/>");
    EXPECT_EQ(entries->at(1).content, QByteArray(5000, 'x'));

    // DOS times keep every second second: 05:06:07 is stored as 05:06:06.
    const tm_unz& first = entries->at(0).time;
    EXPECT_EQ(first.tm_year, 2021u);
    // Months in tm_unz count from zero, so March is 2 and December, below, is 11.
    EXPECT_EQ(first.tm_mon, 2u);
    EXPECT_EQ(first.tm_mday, 4u);
    EXPECT_EQ(first.tm_hour, 5u);
    EXPECT_EQ(first.tm_min, 6u);
    EXPECT_EQ(first.tm_sec, 6u);
    const tm_unz& second = entries->at(1).time;
    EXPECT_EQ(second.tm_year, 2020u);
    EXPECT_EQ(second.tm_mon, 11u);
    EXPECT_EQ(second.tm_mday, 31u);
    EXPECT_EQ(second.tm_hour, 23u);
    EXPECT_EQ(second.tm_min, 59u);
    // An even second survives the two-second steps unchanged, unlike the 7 of the first file.
    EXPECT_EQ(second.tm_sec, 58u);
    EXPECT_EQ(FilesBesideTarget(), QStringList({"out.zip"}));
}

TEST_F(ArchiveTest, HoldsTheBytesMinizipWritesWithAFreshDeflatePerEntry)
{
    // Noise with runs of zeros as pictures compress, large enough to pass
    // several read chunks; then text, an empty file and a one-byte file.
    std::mt19937 random(7);
    QByteArray picture;
    // Each round adds 64 random and 192 zero bytes. The limit is 2621563, so the loop stops after
    // 10241 rounds at 2621696 bytes. The fixed seed gives the same picture in every run.
    while (picture.size() < (5 << 19) + 123) {
        for (int i = 0; i < 64; ++i)
            picture.append(char(random()));
        picture.append(QByteArray(192, '\0'));
    }
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += "<p:item>DM" + QByteArray::number(i % 97) + "</p:item>\n";
    // The last entry begins with the same bytes as the first, so compressor state carried over
    // from an earlier entry could change its output and break the comparison.
    const struct {
        const char* pszName;
        QByteArray content;
    } files[] = {{"p.kvdp", text}, {"V/icon.png", picture}, {"V/empty.txt", {}}, {"one.bin", "x"},
                 {"q.kvdp", text.left(70001)}};

    // The reference: every entry deflated by minizip itself, in one write,
    // with the writer's parameters and the files' DOS time (2021-03-04
    // 05:06:06).
    const uLong dosDateTime = uLong((2021 - 1980) << 9 | 3 << 5 | 4) << 16 | (5 << 11 | 6 << 5 | 3);
    const QString reference = m_dir.filePath("reference.zip");
    zipFile zip = zipOpen64(QFile::encodeName(reference).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    QStringList paths;
    for (const auto& file : files) {
        paths.append(MakeFile(QString::fromUtf8(file.pszName), file.content));
        // Everything but the date stays zero, so both attribute fields of the reference entries
        // are zero as well. With dosDate set, minizip does not look at the broken-down time.
        zip_fileinfo info = {};
        info.dosDate = dosDateTime;
        // Negative window bits select raw deflate without a zlib header, as zip entries need. The
        // UTF-8 flag goes in as the base flags, and the zero after it is the version-made-by
        // field; each of these ends up in the compared bytes.
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, file.pszName, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                          0, ZIP_FLAG_UTF8_NAME, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, file.content.constData(), unsigned(file.content.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, so the reference is complete only after this call.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);

    ASSERT_EQ(Create(paths, Stage()), 1);

    QFile ours(Target());
    QFile theirs(reference);
    ASSERT_TRUE(ours.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly));
    const QByteArray written = ours.readAll();
    // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes and not megabytes of
    // binary data.
    EXPECT_TRUE(written == theirs.readAll()) << written.size() << " bytes written, " << theirs.size() << " expected";
}

TEST_F(ArchiveTest, EntryNames)
{
    // A leading dot is lost from the entry name, and a file outside the base folder is stored
    // without its "../". Non-ASCII names come back unchanged.
    struct {
        QString strRelative;  // below the staging folder
        QString strEntry;
    } const cases[] = {
        {"p.kvdp", "p.kvdp"},
        {"V/Tools/tool.bin", "V/Tools/tool.bin"},
        {".hidden", "hidden"},
        {QString::fromUtf8("Ü/ßicon.png"), QString::fromUtf8("Ü/ßicon.png")},
        {"../outside.txt", "outside.txt"},
        {"empty.txt", "empty.txt"},
    };
    QStringList files, expected;
    for (const auto& entry : cases) {
        // The empty file must remain the last case, since the final check reads the last entry's
        // content.
        files.append(MakeFile(entry.strRelative, entry.strRelative == "empty.txt" ? QByteArray() : "data"));
        expected.append(entry.strEntry);
    }

    // A trailing separator on the base folder changes nothing.
    ASSERT_EQ(Create(files, Stage() + "//"), 1);

    const auto entries = ReadZip(Target());
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(Names(*entries), expected);
    // The flag is expected on plain ASCII names too, not just on the one that needs it.
    for (const ST_ZIP_ENTRY& entry : *entries)
        EXPECT_TRUE(entry.flag & ZIP_FLAG_UTF8_NAME) << entry.strName.toStdString();
    EXPECT_TRUE(entries->last().content.isEmpty());
}

TEST_F(ArchiveTest, EmptyListGivesAValidEmptyArchive)
{
    ASSERT_EQ(Create({}, Stage()), 1);
    // Only the end-of-central-directory record, counting no entries. (The
    // unzip API refuses an archive without entries, so it is read here.)
    QFile archive(Target());
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    // 22 bytes in total: the four-byte signature, then 18 zero bytes for the disk numbers, entry
    // counts, directory size and offset, and comment length.
    EXPECT_EQ(archive.readAll(), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
}

TEST_F(ArchiveTest, AFailedFileLeavesTheTargetAsItWas)
{
    const QString first = MakeFile("p.kvdp", "one");
    const QString third = MakeFile("V/icon.png", "three");
    const QString locked = MakeFile("locked.png", "two");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // Root can open a file without any permission bits, so the outcome is probed and the case is
    // skipped when the open succeeds.
    const bool lockedIsUnreadable = !QFile(locked).open(QIODevice::ReadOnly);  // not so for root

    struct {
        const char* pszWhat;
        QString strSecond;
    } const cases[] = {
        {"missing file", Stage() + "/missing.png"},
        {"folder", Stage() + "/V"},
        {"unreadable file", locked},
    };
    for (const auto& entry : cases) {
        if (!lockedIsUnreadable && entry.strSecond == locked)
            continue;
        SCOPED_TRACE(entry.pszWhat);
        QFile previous(Target());
        // Written anew for each case, so one round's result cannot hide or cause a failure in the
        // next.
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly | QIODevice::Truncate));
        previous.write("previous archive");
        previous.close();

        // The bad file stands between two good ones, so the failure comes after an entry that
        // could already have been written.
        EXPECT_EQ(Create({first, entry.strSecond, third}, Stage()), 0);

        QFile target(Target());
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        EXPECT_EQ(target.readAll(), "previous archive");
        EXPECT_EQ(FilesBesideTarget(), QStringList({"out.zip"}));
    }

    // Without a previous file nothing appears at all.
    QFile::remove(Target());
    EXPECT_EQ(Create({first, Stage() + "/missing.png"}, Stage()), 0);
    EXPECT_TRUE(FilesBesideTarget().isEmpty());
    EXPECT_EQ(m_pPlugin->CreateArchive(Target(), nullptr, Stage()), 0);
    QStringList none;
    // An empty list succeeds elsewhere, so the 0 here comes from the missing folder and not from
    // the list.
    EXPECT_EQ(m_pPlugin->CreateArchive(m_dir.filePath("no/such/folder/out.zip"), &none, Stage()), 0);
}

TEST_F(ArchiveTest, AFileBeyondTheThirtyTwoBitSizeFailsTheArchive)
{
    // Sparse: takes no room on the disk, and is refused before it is read.
    const QString huge = Stage() + "/huge.bin";
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The size is 16 bytes past 4 GiB; cut to 32 bits it would read as 16, a harmless-looking
    // small file.
    if (!file.resize(qint64(0x100000000) + 16))
        GTEST_SKIP() << "the file system cannot hold a sparse file of 4 GiB";
    file.close();
    const QString small = MakeFile("p.kvdp", "one");

    // The small file goes first, so the refusal must also discard an archive that may already have
    // been started.
    EXPECT_EQ(Create({small, huge}, Stage()), 0);
    EXPECT_TRUE(FilesBesideTarget().isEmpty());
}

}  // namespace

// The archive replaces its target as a saved profile does: a link stays a
// link and the file it points at gets the archive, and the target's mode
// bits stay (a private or read-only archive never becomes readable by others).
TEST_F(ArchiveTest, TheTargetKeepsItsLinksAndModeBits)
{
    const QString file = MakeFile("p.kvdp", "one");
    const struct {
        const char* what;
        mode_t mode;
        bool bLinked;
    } cases[] = {{"private", 0600, false}, {"read-only", 0444, false}, {"linked private", 0600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The linked file lives in a folder of its own, so beside the target there is only the
        // link to list.
        QTemporaryDir elsewhere;
        ASSERT_TRUE(elsewhere.isValid());
        const QString real = c.bLinked ? elsewhere.filePath("real.zip") : Target();
        // Clears the previous round's target: a read-only file could not be opened for writing by
        // an ordinary user, and a link cannot be created over an existing name.
        QFile::remove(Target());
        {
            // The inner scope closes the file, and so flushes it, before its mode changes and the
            // archive replaces it.
            QFile previous(real);
            ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
            previous.write("previous archive");
        }
        // Set after writing, because mode 0444 would already refuse the open above to an ordinary
        // user.
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), c.mode), 0);
        if (c.bLinked) {
            ASSERT_TRUE(QFile::link(real, Target()));
        }

        ASSERT_EQ(Create({file}, Stage()), 1);
        EXPECT_EQ(QFileInfo(Target()).isSymLink(), c.bLinked);
        // Reads the real file rather than the link, which shows that the archive arrived where the
        // link points.
        const auto entries = ReadZip(real);
        ASSERT_NE(entries, nullptr);
        EXPECT_EQ(Names(*entries), QStringList{"p.kvdp"});
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &status), 0);
        // The mask drops the file-type bits that st_mode also carries, leaving the permission and
        // special bits.
        EXPECT_EQ(status.st_mode & 07777, c.mode);
        EXPECT_EQ(FilesBesideTarget(), QStringList({"out.zip"}));
    }
}
