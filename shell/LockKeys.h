#pragma once
// The state of the keyboard's lock keys, where the platform tells it.

#include <array>

// Caps lock, num lock and scroll lock, in that order. False when the
// platform gives no state (only an X11 display does); the array is then
// left as it was.
bool ReadLockKeyStates(std::array<bool, 3>& states);
