/*
 * Holds the name-to-creator map as a function-local static, so registrars that run before main
 * find it constructed, and makes commands from it.
 */
#include "editor/CommandRegistry.h"

CommandRegistry* GetCommandRegistry()
{
    static CommandRegistry s_registry;
    return &s_registry;
}

BaseCommand* CreateCommand(CommandRegistry* pRegistry, const std::string& className)
{
    if (!pRegistry)
        return nullptr;
    const auto it = pRegistry->find(className);
    if (it == pRegistry->end() || !it->second)
        return nullptr;
    return it->second();
}
