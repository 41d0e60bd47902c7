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
    module->m_pLibrary = std::move(library);
    return module;
}

QString CResourceModule::PathFor(const QString& programPath)
{
    const QFileInfo info(programPath);
    return info.absolutePath() + QLatin1Char('/') + QStringLiteral("%1_RC.so").arg(info.completeBaseName());
}
