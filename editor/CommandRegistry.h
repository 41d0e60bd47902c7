#pragma once
// The command registry: every command object is created from its class name.
//
// Each command class registers a creator under its own name from a static
// registrar in its source file (REGISTER_COMMAND), before main runs. Nothing
// else refers to those registrars, which is why a library of commands is
// linked as a whole archive: a plain archive link would let the linker drop them.

#include <map>
#include <new>
#include <string>

class BaseCommand;

// Allocates one new, empty command; null when the allocation fails.
using CommandCreator = BaseCommand* (*)();
// Class name (8-bit, compared byte by byte) -> creator.
using CommandRegistry = std::map<std::string, CommandCreator>;

// The process-wide registry, created empty on the first call.
CommandRegistry* GetCommandRegistry();

// A new command of the class registered under exactly that name, or null.
// The caller owns it until it hands it to the command manager.
BaseCommand* CreateCommand(CommandRegistry* pRegistry, const std::string& className);

// Assigns a class's creator to its name (a second assignment replaces it).
template <class T>
class CommandRegistrar
{
public:
    explicit CommandRegistrar(const char* className) { (*GetCommandRegistry())[className] = &Create; }

private:
    static BaseCommand* Create() { return new (std::nothrow) T; }
};

// Registers ClassName under its own name; use once, at namespace scope of
// the class's source file.
#define REGISTER_COMMAND(ClassName)                                                      \
    namespace {                                                                          \
    const CommandRegistrar<ClassName> s_registrar##ClassName(#ClassName);                \
    }
