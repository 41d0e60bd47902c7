#pragma once
// The program's resource module: a shared object beside the program that
// holds the program's string table. Loaded before anything else.

#include "platform/StringTable.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class CLoadedModule;

// Exported by the resource module: its string rows and their number.
using PFN_ResourceStrings = const ST_STRING_ROW* (*)(size_t* pCount);
inline constexpr const char* RESOURCE_STRINGS_EXPORT = "TalliskerResourceStrings";

// Menus, tool bars and dialog texts of the resource module, one row each.
enum : unsigned {
    RESOURCE_MENU = 1,     // level 0 are the top-level entries; id -1 opens a
                           // submenu holding the rows of the next level
                           // that follow, 0 is a separator
    RESOURCE_TOOLBAR = 2,  // the buttons in order; id 0 is a separator
    RESOURCE_DIALOG = 3,   // id is the control, 0 the window title
};

struct ST_RESOURCE_ROW {
    unsigned kind;
    unsigned resourceId;
    int level;
    int id;
    const char* text;  // UTF-8
};

// The same row with its text copied out of the module.
struct ST_RESOURCE_ENTRY {
    int level = 0;
    int id = 0;
    QString text;
};

using PFN_ResourceRows = const ST_RESOURCE_ROW* (*)(size_t* pCount);
inline constexpr const char* RESOURCE_ROWS_EXPORT = "TalliskerResourceRows";

class CResourceModule
{
public:
    ~CResourceModule();
    CResourceModule(const CResourceModule&) = delete;
    CResourceModule& operator=(const CResourceModule&) = delete;

    // Null when the file is missing or is not a resource module.
    static std::unique_ptr<CResourceModule> Load(const QString& path);
    // The same; when null, `reason` says why the file at `path` did not
    // serve, without naming the file again ("No such file or directory",
    // the system loader's words, or that the file is no resource module).
    static std::unique_ptr<CResourceModule> Load(const QString& path, QString& reason);
    // "<program base name>_RC.so" in the program folder.
    static QString PathFor(const QString& programPath);
    // The program's own module (PathFor). When null, `failure` says in one
    // sentence, without its end mark, which file did not serve and the
    // loader's reason: "the resource module <path> cannot be loaded
    // (<reason>)". A console line puts "Error: " before it; a box starts it
    // with a capital.
    static std::unique_ptr<CResourceModule> LoadForProgram(const QString& programPath, QString& failure);

    const CStringTable& Strings() const { return m_table; }
    // The rows of one menu, tool bar or dialog in module order; empty when
    // the module has no such resource.
    QList<ST_RESOURCE_ENTRY> Resource(unsigned kind, unsigned resourceId) const;
    // The text of a dialog's control (0: its title); empty when none.
    QString DialogText(unsigned dialogId, int controlId) const;

private:
    CResourceModule() = default;
    std::unique_ptr<CLoadedModule> m_pLibrary;
    CStringTable m_table;
    QHash<quint64, QList<ST_RESOURCE_ENTRY>> m_mapResources;  // kind << 32 | resource id
};
