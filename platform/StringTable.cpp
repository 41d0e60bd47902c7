#include "platform/StringTable.h"

CStringTable::CStringTable(const ST_STRING_ROW* rows, size_t count)
{
    Add(rows, count);
}

void CStringTable::Add(const ST_STRING_ROW* rows, size_t count)
{
    // Sized once: a table of thousands of texts is otherwise rehashed as it grows.
    m_mapText.reserve(m_mapText.size() + static_cast<qsizetype>(count));
    for (size_t i = 0; i < count; ++i)
        m_mapText.insert(rows[i].id, QString::fromUtf8(rows[i].text));
}

QString CStringTable::Load(unsigned id) const
{
    return m_mapText.value(id);
}

namespace {
// Per thread: the check worker loads plug-in texts while the interface
// thread keeps the program's table selected.
thread_local const CStringTable* t_pCurrentTable = nullptr;
const CStringTable* g_pDefaultTable = nullptr;
}  // namespace

const CStringTable* GetCurrentStringTable()
{
    return t_pCurrentTable ? t_pCurrentTable : g_pDefaultTable;
}

void SetCurrentStringTable(const CStringTable* pTable)
{
    g_pDefaultTable = pTable;
}

QString LoadResourceString(unsigned id)
{
    const CStringTable* pTable = GetCurrentStringTable();
    return pTable ? pTable->Load(id) : QString();
}

CModuleStateGuard::CModuleStateGuard(const CStringTable& table)
    : m_pPrevious(t_pCurrentTable)
{
    t_pCurrentTable = &table;
}

CModuleStateGuard::~CModuleStateGuard()
{
    t_pCurrentTable = m_pPrevious;
}
