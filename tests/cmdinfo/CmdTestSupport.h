#pragma once
// Kind names for the tests, selected as the program's string table.

#include "cmdinfo/CmdValueType.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

class CCmdKindNames : public ::testing::Test
{
protected:
    CCmdKindNames() : m_table(ROWS, 4), m_guard(m_table) {}

    static constexpr ST_STRING_ROW ROWS[] = {
        {IDS_CMDKIND_READ, "Read"},
        {IDS_CMDKIND_WRITE, "Write"},
        {IDS_CMDKIND_FIXED_WRITE, "Fixed write"},
        {IDS_CMDKIND_ERROR_CLEAR, "Error clear"},
    };
    CStringTable m_table;
    CModuleStateGuard m_guard;
};
