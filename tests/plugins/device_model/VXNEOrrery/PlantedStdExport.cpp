// A stand-in plug-in library for the exports check: its four entry points
// and, planted beside them, a weak instantiation of the standard library
// that names a profile class, made visible as a plug-in's own helper could
// be. The check must refuse it whichever compiler built it.
#include "plugin_api/PluginExports.h"

#include <utility>

class CMSF_Profile_ElemInfo;

template __attribute__((visibility("default"))) void std::swap<CMSF_Profile_ElemInfo*>(CMSF_Profile_ElemInfo*&,
                                                                                       CMSF_Profile_ElemInfo*&);

QString GetProfilePluginCategory()
{
    return QString::fromLatin1(PLUGIN_CATEGORY_DEVICE_MODEL);
}

void* GetInstance()
{
    return nullptr;
}

void DeleteInstance() {}

TALLISKER_PLUGIN_INTERFACE_VERSION_EXPORT
