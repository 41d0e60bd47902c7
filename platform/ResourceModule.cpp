/*
 * Loads a shared object and copies its string, menu, tool bar and dialog rows into tables, which
 * later lookups read without calling the library again. LoadForProgram derives the path from the
 * program's own and passes it to the Load that reports a reason. That one fills the whole object
 * before returning it, so a caller gets a complete module or null.
 */
#include "platform/ResourceModule.h"

#include "platform/LoadedModule.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>

CResourceModule::~CResourceModule() = default;

std::unique_ptr<CResourceModule> CResourceModule::Load(const QString& path)
{
    QString reason;
    return Load(path, reason);
}

// The system loader opens the file at exactly this path (made absolute, so
// that no search path is tried): its reason is about this file. It starts
// that reason with the path, which the caller names already.
std::unique_ptr<CResourceModule> CResourceModule::Load(const QString& path, QString& reason)
{
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    struct stat status {};
    if (::stat(file.constData(), &status) != 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    std::string error;
    std::unique_ptr<CLoadedModule> library = CLoadedModule::Load(file, error);
    if (!library) {
        QByteArray text = QByteArray::fromStdString(error);
        // For the file "/a/b.so" the text "/a/b.so: bad header" becomes "bad header"; a text that
        // starts otherwise is kept whole.
        if (text.startsWith(file + ": "))
            text.remove(0, file.size() + 2);
        reason = QString::fromLocal8Bit(text);
        return nullptr;
    }
    auto pfnStrings = reinterpret_cast<PFN_ResourceStrings>(library->Symbol(RESOURCE_STRINGS_EXPORT));
    if (!pfnStrings) {
        reason = QStringLiteral("not a resource module of this program: it exports no %1")
                     .arg(QLatin1String(RESOURCE_STRINGS_EXPORT));
        return nullptr;
    }
    std::unique_ptr<CResourceModule> module(new CResourceModule);
    size_t count = 0;
    const ST_STRING_ROW* rows = pfnStrings(&count);
    module->m_table.Add(rows, count);
    // Menus and dialogs are optional: a module of strings alone still serves.
    if (auto pfnRows = reinterpret_cast<PFN_ResourceRows>(library->Symbol(RESOURCE_ROWS_EXPORT))) {
        size_t rowCount = 0;
        const ST_RESOURCE_ROW* resourceRows = pfnRows(&rowCount);
        for (size_t i = 0; i < rowCount; ++i) {
            const ST_RESOURCE_ROW& row = resourceRows[i];
            // The kind is widened before the shift, since shifting a 32-bit value by 32 is
            // undefined. Kind 3 with resource 100 gives the key 0x300000064, and append keeps the
            // module's row order within a key.
            module->m_mapResources[(quint64(row.kind) << 32) | row.resourceId].append(
                ST_RESOURCE_ENTRY{row.level, row.id, QString::fromUtf8(row.text)});
        }
    }
    module->m_pLibrary = std::move(library);
    return module;
}

QString CResourceModule::PathFor(const QString& programPath)
{
    const QFileInfo info(programPath);
    // completeBaseName drops only the last suffix: "/opt/t/app.1.bin" gives "/opt/t/app.1_RC.so".
    return info.absolutePath() + QLatin1Char('/') + QStringLiteral("%1_RC.so").arg(info.completeBaseName());
}

std::unique_ptr<CResourceModule> CResourceModule::LoadForProgram(const QString& programPath, QString& failure)
{
    const QString path = PathFor(programPath);
    QString reason;
    std::unique_ptr<CResourceModule> module = Load(path, reason);
    // Both values go in through one arg call, so a "%2" inside the path is not taken for the place
    // of the reason. On success failure keeps what it held.
    if (!module)
        failure = QStringLiteral("the resource module %1 cannot be loaded (%2)").arg(path, reason);
    return module;
}

QList<ST_RESOURCE_ENTRY> CResourceModule::Resource(unsigned kind, unsigned resourceId) const
{
    return m_mapResources.value((quint64(kind) << 32) | resourceId);
}

QString CResourceModule::DialogText(unsigned dialogId, int controlId) const
{
    for (const ST_RESOURCE_ENTRY& entry : m_mapResources.value((quint64(RESOURCE_DIALOG) << 32) | dialogId)) {
        // When several rows share the id, the first one wins.
        if (entry.id == controlId)
            return entry.text;
    }
    return QString();
}
