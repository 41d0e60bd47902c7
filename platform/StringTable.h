#pragma once
// String tables by numeric id. Every library (the program's resource module
// and each plug-in) owns one table; texts are loaded from the table that is
// current in this library's copy of the platform layer.

#include <QHash>
#include <QString>

struct ST_STRING_ROW {
    unsigned id;
    const char* text;  // UTF-8
};

class CStringTable
{
public:
    CStringTable() = default;
    CStringTable(const ST_STRING_ROW* rows, size_t count);

    void Add(const ST_STRING_ROW* rows, size_t count);
    // The text of an id; empty when the table does not hold it.
    QString Load(unsigned id) const;
    bool Contains(unsigned id) const { return m_mapText.contains(id); }

private:
    QHash<unsigned, QString> m_mapText;
};

// The table that LoadResourceString reads; null until one is selected.
const CStringTable* GetCurrentStringTable();
void SetCurrentStringTable(const CStringTable* pTable);
QString LoadResourceString(unsigned id);

// Selects a library's own table for the duration of a call into it and
// restores the caller's on every way out.
class CModuleStateGuard
{
public:
    explicit CModuleStateGuard(const CStringTable& table);
    ~CModuleStateGuard();
    CModuleStateGuard(const CModuleStateGuard&) = delete;
    CModuleStateGuard& operator=(const CModuleStateGuard&) = delete;

private:
    const CStringTable* m_pPrevious;
};
