/*
 * Checks the table that turns a command's class name into a new command object. It already holds
 * the expected classes without any setup here, its names compare by exact text, and each request
 * hands back a fresh object that the test owns. A registrar object enters its class under a name
 * and overwrites an earlier entry. All tests share one registry, so a test that adds a name must
 * remove it again, or the full name list no longer matches.
 */
#include "editor/Command.h"
#include "editor/CommandRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The command classes built so far; every other name arrives with its class.
const std::vector<std::string> EXPECTED_NAMES = {
    "AddElemCommand",     "AddRowCommand",     "CAddPartCommand",   "CAddSecCommand",     "CChgItemCommand",
    "CChgProCommand",     "CDeleteNodeCommand", "CMoveNodeCommand", "CPasteCellCommand",  "CPasteNodeCommand",
    "ChgCellCommand",     "Command",           "DelElemCommand",    "DelRowCommand",      "MacroCommand",
    "PasteCellCommandDialogVXNET",
};

}  // namespace

TEST(CommandRegistry, HoldsTheRegisteredClassesBeforeAnyoneAsks)
{
    const CommandRegistry* pRegistry = GetCommandRegistry();
    ASSERT_NE(pRegistry, nullptr);
    std::vector<std::string> names;
    // The names are compared as a sequence, so the registry must iterate in character-code order:
    // CPasteNodeCommand comes before ChgCellCommand because capitals sort ahead of small letters.
    for (const auto& [name, creator] : *pRegistry) {
        names.push_back(name);
        EXPECT_NE(creator, nullptr) << name;
    }
    EXPECT_EQ(names, EXPECTED_NAMES);
    EXPECT_EQ(GetCommandRegistry(), pRegistry);
}

TEST(CommandRegistry, NamesCompareExactly)
{
    struct Case {
        const char* name;
        bool bFound;
    };
    const Case cases[] = {
        {"MacroCommand", true},    {"macrocommand", false}, {"MACROCOMMAND", false},
        {"MacroCommand ", false},  {"Macro", false},        {"", false},
        {"Command", true},         {"command", false},      {"CChgItemCommand", true},
        {"cchgitemcommand", false}, {"addelemcommand", false}, {"AddElemCommand", true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), c.name));
        EXPECT_EQ(pCommand != nullptr, c.bFound) << '"' << c.name << '"';
    }
    // A null registry is a permitted argument and gives null, just as an unknown name does.
    EXPECT_EQ(CreateCommand(nullptr, "MacroCommand"), nullptr);
}

TEST(CommandRegistry, EveryRequestMakesANewObject)
{
    for (const auto& name : EXPECTED_NAMES) {
        // Both objects stay alive until the comparison, so equal addresses could not come from
        // reused memory.
        std::unique_ptr<BaseCommand> pFirst(CreateCommand(GetCommandRegistry(), name));
        std::unique_ptr<BaseCommand> pSecond(CreateCommand(GetCommandRegistry(), name));
        ASSERT_NE(pFirst, nullptr) << name;
        ASSERT_NE(pSecond, nullptr) << name;
        EXPECT_NE(pFirst, pSecond) << name;
    }
}

namespace {

class ProbeCommand : public BaseCommand
{
public:
    bool Execute() override { return true; }
    bool Undo() override { return true; }
};

// Deriving from ProbeCommand means that only a cast to this class can tell the two registrations
// apart.
class OtherProbeCommand : public ProbeCommand
{
};

}  // namespace

TEST(CommandRegistry, ARegistrarAssignsItsClassAndASecondOneReplacesIt)
{
    {
        const CommandRegistrar<ProbeCommand> first("ProbeCommand");
        std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "ProbeCommand"));
        EXPECT_NE(dynamic_cast<ProbeCommand*>(pCommand.get()), nullptr);
        EXPECT_EQ(dynamic_cast<OtherProbeCommand*>(pCommand.get()), nullptr);

        const CommandRegistrar<OtherProbeCommand> second("ProbeCommand");
        pCommand.reset(CreateCommand(GetCommandRegistry(), "ProbeCommand"));
        EXPECT_NE(dynamic_cast<OtherProbeCommand*>(pCommand.get()), nullptr);
    }
    // The entry is erased by hand so the exact name list still holds if that test runs later.
    GetCommandRegistry()->erase("ProbeCommand");
}
