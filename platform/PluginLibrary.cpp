#include "platform/PluginLibrary.h"

#include <QLibrary>

namespace {

// Ordinal -> exported name.
constexpr const char* kOrdinalNames[] = {
    nullptr,
    "GetProfilePluginCategory",
    "GetInstance",
    "DeleteInstance",
};

}  // namespace

CPluginLibrary::CPluginLibrary(std::unique_ptr<QLibrary> library)
    : m_pLibrary(std::move(library))
{
}

CPluginLibrary::~CPluginLibrary()
{
    m_pLibrary->unload();
}

std::unique_ptr<CPluginLibrary> CPluginLibrary::Load(const QString& path)
{
    auto library = std::make_unique<QLibrary>(path);
    // Resolve everything at load time so a broken plug-in fails here, not
    // in the middle of a call. Its own copy of the profile library is
    // hidden inside it and binds locally.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load())
        return nullptr;
    return std::unique_ptr<CPluginLibrary>(new CPluginLibrary(std::move(library)));
}

void* CPluginLibrary::Resolve(int ordinal) const
{
    if (ordinal < 1 || ordinal > 3)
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
