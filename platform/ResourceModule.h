#pragma once
// The program's resource module: a shared object beside the program that
// holds the program's string table. Loaded before anything else.

#include "platform/StringTable.h"

#include <QString>

#include <memory>

class QLibrary;

// Exported by the resource module: its string rows and their number.
using PFN_ResourceStrings = const ST_STRING_ROW* (*)(size_t* pCount);
inline constexpr const char* RESOURCE_STRINGS_EXPORT = "TalliskerResourceStrings";

class CResourceModule
{
public:
    ~CResourceModule();
    CResourceModule(const CResourceModule&) = delete;
    CResourceModule& operator=(const CResourceModule&) = delete;

    // Null when the file is missing or is not a resource module.
    static std::unique_ptr<CResourceModule> Load(const QString& path);
    // "<program base name>_RC.so" in the program folder.
    static QString PathFor(const QString& programPath);

    const CStringTable& Strings() const { return m_table; }

private:
    CResourceModule() = default;
    std::unique_ptr<QLibrary> m_pLibrary;
    CStringTable m_table;
};
