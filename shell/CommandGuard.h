#pragma once
// Runs a command handler or an event handler so that no exception leaves
// it: whatever escapes the handler is reported in a message box.

#include <functional>

void RunGuarded(const std::function<void()>& handler) noexcept;
