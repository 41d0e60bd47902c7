#pragma once
// Runs a command or event handler so that no exception leaves it into Qt:
// whatever escapes the handler is reported through the message function
// (message 31000 with the error code or text; a plug-in's failure and a
// command that needs the profile type's plug-ins while they are not loaded
// have messages of their own).

#include <functional>

// True when the handler finished, false when it threw.
bool RunGuarded(const std::function<void()>& handler) noexcept;
