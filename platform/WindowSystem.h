#pragma once
// The editor window's way into the window system. Qt ends the process with an
// abort (and a core file) when no platform can be reached, as without a
// display, and again when the first window is made on a platform that has no
// screen; a program that cannot open its window says so instead.

#include <QApplication>
#include <QString>

#include <memory>

// Tells the user that no window can be opened, and why.
using PFN_NO_WINDOW = void (*)(const QString& reason);

// The widgets' application object on a platform with a screen. When no
// window can be opened, pfnNoWindow is told why and the process then ends
// with status 1, from inside Qt where Qt itself gives up on the platform.
// Qt's own messages of the attempt are passed on only when it succeeds.
std::unique_ptr<QApplication> OpenWindowApplication(int& argc, char** argv, PFN_NO_WINDOW pfnNoWindow);
