/*
 * Ties the dynamic loader's handle to an object's lifetime; Load makes the object only once dlopen
 * has given a handle.
 */
#include "platform/LoadedModule.h"

#include <dlfcn.h>

CLoadedModule::~CLoadedModule()
{
    ::dlclose(m_pHandle);
}

std::unique_ptr<CLoadedModule> CLoadedModule::Load(const QByteArray& path, std::string& error)
{
    // RTLD_NODELETE keeps the code mapped after the destructor's dlclose.
    void* pHandle = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!pHandle) {
        const char* reason = ::dlerror();
        error = reason ? reason : "unknown reason";
        return nullptr;
    }
    return std::unique_ptr<CLoadedModule>(new CLoadedModule(pHandle));
}

void* CLoadedModule::Symbol(const char* name) const
{
    return ::dlsym(m_pHandle, name);
}
