#include "platform/ResourceModule.h"

#include <QFileInfo>
#include <QLibrary>

CResourceModule::~CResourceModule()
{
    if (m_pLibrary)
        m_pLibrary->unload();
}

std::unique_ptr<CResourceModule> CResourceModule::Load(const QString& path)
{
    if (!QFileInfo::exists(path))
        return nullptr;
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load())
        return nullptr;
    auto pfnStrings = reinterpret_cast<PFN_ResourceStrings>(library->resolve(RESOURCE_STRINGS_EXPORT));
    if (!pfnStrings) {
        library->unload();
        return nullptr;
    }
    std::unique_ptr<CResourceModule> module(new CResourceModule);
    size_t count = 0;
    const ST_STRING_ROW* rows = pfnStrings(&count);
    module->m_table.Add(rows, count);
    // Menus and dialogs are optional: a module of strings alone still serves.
    if (auto pfnRows = reinterpret_cast<PFN_ResourceRows>(library->resolve(RESOURCE_ROWS_EXPORT))) {
        size_t rowCount = 0;
        const ST_RESOURCE_ROW* resourceRows = pfnRows(&rowCount);
        for (size_t i = 0; i < rowCount; ++i) {
            const ST_RESOURCE_ROW& row = resourceRows[i];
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
    return info.absolutePath() + QLatin1Char('/') + QStringLiteral("%1_RC.so").arg(info.completeBaseName());
}

QList<ST_RESOURCE_ENTRY> CResourceModule::Resource(unsigned kind, unsigned resourceId) const
{
    return m_mapResources.value((quint64(kind) << 32) | resourceId);
}

QString CResourceModule::DialogText(unsigned dialogId, int controlId) const
{
    for (const ST_RESOURCE_ENTRY& entry : m_mapResources.value((quint64(RESOURCE_DIALOG) << 32) | dialogId)) {
        if (entry.id == controlId)
            return entry.text;
    }
    return QString();
}
