#include "shell/LockKeys.h"

#include <QGuiApplication>

#if defined(TALLISKER_HAVE_XKB) && QT_CONFIG(xcb)
// The X headers come last: their macros (None, KeyPress, Bool) would clash
// with Qt's names.
#include <X11/XKBlib.h>

bool ReadLockKeyStates(std::array<bool, 3>& states)
{
    auto* pX11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* pDisplay = pX11 ? pX11->display() : nullptr;
    if (!pDisplay)
        return false;
    // The indicators are found by name: their numbers depend on the keymap.
    static const char* const kNames[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    std::array<bool, 3> read{};
    for (size_t i = 0; i < read.size(); ++i) {
        const Atom name = XInternAtom(pDisplay, kNames[i], True);
        Bool bOn = False;
        if (name != None && XkbGetNamedIndicator(pDisplay, name, nullptr, &bOn, nullptr, nullptr))
            read[i] = bOn != False;
    }
    states = read;
    return true;
}

#else

bool ReadLockKeyStates(std::array<bool, 3>& /*states*/)
{
    return false;
}

#endif
