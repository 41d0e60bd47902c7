#pragma once
// A shared object loaded into the program with every symbol bound at once.
// Its code stays mapped until the process ends, since objects it made may
// still be torn down at exit; the handle is released with the object.

#include <QByteArray>

#include <memory>
#include <string>

class CLoadedModule
{
public:
    ~CLoadedModule();
    CLoadedModule(const CLoadedModule&) = delete;
    CLoadedModule& operator=(const CLoadedModule&) = delete;

    // Null when the file cannot be loaded; `error` then holds the system's reason.
    static std::unique_ptr<CLoadedModule> Load(const QByteArray& path, std::string& error);

    // The exported symbol; null when the module has none of that name.
    void* Symbol(const char* name) const;

private:
    explicit CLoadedModule(void* pHandle) : m_pHandle(pHandle) {}
    void* m_pHandle;
};
