#pragma once
// A loaded plug-in library, bound by the ordinals of its four exports.
// Unloads when destroyed.

#include <QString>

#include <memory>

class QLibrary;

class CPluginLibrary
{
public:
    ~CPluginLibrary();
    CPluginLibrary(const CPluginLibrary&) = delete;
    CPluginLibrary& operator=(const CPluginLibrary&) = delete;

    // Null, with a warning in the log, when the file cannot be loaded or
    // fails CheckPluginFile.
    static std::unique_ptr<CPluginLibrary> Load(const QString& path);

    // The export bound to ordinal 1 to 4; null when the library lacks it.
    void* Resolve(int ordinal) const;
    QString FilePath() const;

private:
    explicit CPluginLibrary(std::unique_ptr<QLibrary> library);
    std::unique_ptr<QLibrary> m_pLibrary;
};

// Empty when the file is an ELF shared object of this build's word size and
// byte order whose program headers and loadable segments all lie within the
// file; otherwise what is wrong with it (as the rest of "it ...").
QString CheckPluginFile(const QString& path);

// A library the system names "X.dll" is the file "X.so" here; every
// comparison with such a literal name goes through this.
QString PlatformLibraryName(const QString& windowsName);
// The file pattern a plug-in folder scan looks for.
QString PluginFilePattern();
