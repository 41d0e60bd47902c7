#include "platform/PluginLibrary.h"

#include <QFile>
#include <QHash>
#include <QLibrary>

#include <cerrno>
#include <cstring>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <type_traits>

namespace {

// Ordinal -> exported name.
constexpr const char* kOrdinalNames[] = {
    nullptr,
    "GetProfilePluginCategory",
    "GetInstance",
    "DeleteInstance",
    "GetPluginInterfaceVersion",
};

// The ELF records of this build's word size.
using ElfHeader = std::conditional_t<sizeof(void*) == 8, Elf64_Ehdr, Elf32_Ehdr>;
using ElfProgramHeader = std::conditional_t<sizeof(void*) == 8, Elf64_Phdr, Elf32_Phdr>;
constexpr unsigned char kElfClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kElfData = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;

// True when every byte the header and the program headers promise lies
// within the file.
bool FitsInFile(quint64 offset, quint64 length, quint64 fileSize)
{
    return offset <= fileSize && length <= fileSize - offset;
}

}  // namespace

QString CheckPluginFile(const QString& path)
{
    // Anything but a regular file at the end of the links is refused
    // before and after the open: a FIFO or a device would block the open or
    // the reads for good. The open itself never waits, so an entry swapped
    // in between cannot hang the caller either.
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status {};
    if (::stat(encoded.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return QStringLiteral("is not a regular file");
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("cannot be opened: ") + QString::fromLocal8Bit(std::strerror(errno));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("cannot be opened: ") + file.errorString();
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return QStringLiteral("is not a regular file");
    const quint64 fileSize = quint64(status.st_size);

    ElfHeader header;
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header))
        return QStringLiteral("is too short for an ELF header");
    if (header.e_ident[EI_MAG0] != ELFMAG0 || header.e_ident[EI_MAG1] != ELFMAG1
        || header.e_ident[EI_MAG2] != ELFMAG2 || header.e_ident[EI_MAG3] != ELFMAG3)
        return QStringLiteral("is not an ELF file");
    if (header.e_ident[EI_CLASS] != kElfClass || header.e_ident[EI_DATA] != kElfData)
        return QStringLiteral("is an ELF file of another word size or byte order");
    if (header.e_type != ET_DYN)
        return QStringLiteral("is not a shared object");
    if (header.e_phentsize != sizeof(ElfProgramHeader) || header.e_phnum == 0 || header.e_phnum == PN_XNUM)
        return QStringLiteral("has no usable program header table");
    if (!FitsInFile(header.e_phoff, quint64(header.e_phnum) * header.e_phentsize, fileSize))
        return QStringLiteral("is truncated: its program header table lies past the end of the file");

    if (!file.seek(qint64(header.e_phoff)))
        return QStringLiteral("cannot be read: ") + file.errorString();
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        ElfProgramHeader segment;
        if (file.read(reinterpret_cast<char*>(&segment), sizeof segment) != qint64(sizeof segment))
            return QStringLiteral("cannot be read: ") + file.errorString();
        if (segment.p_type == PT_LOAD && !FitsInFile(segment.p_offset, segment.p_filesz, fileSize))
            return QStringLiteral("is truncated: a loadable segment lies past the end of the file");
    }
    return QString();
}

CPluginLibrary::CPluginLibrary(std::unique_ptr<QLibrary> library)
    : m_pLibrary(std::move(library))
{
}

namespace {

// QLibrary objects of one file name share one handle, and unloading any of
// them unloads the library under all the others. So a library bound twice
// (a settings file may name one file for two roles) is unloaded only by
// the last of its owners.
std::mutex g_loadCountMutex;
QHash<QString, int> g_loadCounts;

void AddOwner(const QString& fileName)
{
    std::lock_guard<std::mutex> lock(g_loadCountMutex);
    ++g_loadCounts[fileName];
}

// True when the caller was the last owner.
bool RemoveOwner(const QString& fileName)
{
    std::lock_guard<std::mutex> lock(g_loadCountMutex);
    const auto it = g_loadCounts.find(fileName);
    if (it == g_loadCounts.end())
        return true;
    if (--it.value() > 0)
        return false;
    g_loadCounts.erase(it);
    return true;
}

}  // namespace

CPluginLibrary::~CPluginLibrary()
{
    if (RemoveOwner(m_pLibrary->fileName()))
        m_pLibrary->unload();
}

std::unique_ptr<CPluginLibrary> CPluginLibrary::Load(const QString& path)
{
    // The loader maps segments straight from the file, and touching a page
    // past the end of a truncated file kills the process (SIGBUS): such a
    // file must never reach it.
    const QString problem = CheckPluginFile(path);
    if (!problem.isEmpty()) {
        qWarning("plug-in library %s skipped: it %s", qUtf8Printable(path), qUtf8Printable(problem));
        return nullptr;
    }
    auto library = std::make_unique<QLibrary>(path);
    // Resolve everything at load time so a broken plug-in fails here, not
    // in the middle of a call. Its own copy of the profile library is
    // hidden inside it and binds locally.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
        qWarning("plug-in library %s skipped: %s", qUtf8Printable(path), qUtf8Printable(library->errorString()));
        return nullptr;
    }
    AddOwner(library->fileName());
    return std::unique_ptr<CPluginLibrary>(new CPluginLibrary(std::move(library)));
}

void* CPluginLibrary::Resolve(int ordinal) const
{
    if (ordinal < 1 || ordinal > 4)
        return nullptr;
    return reinterpret_cast<void*>(m_pLibrary->resolve(kOrdinalNames[ordinal]));
}

QString CPluginLibrary::FilePath() const
{
    return m_pLibrary->fileName();
}

QString PlatformLibraryName(const QString& windowsName)
{
    if (windowsName.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        return windowsName.left(windowsName.size() - 4) + QLatin1String(".so");
    return windowsName;
}

QString PluginFilePattern()
{
    return QStringLiteral("*.so");
}
