#pragma once
// The editor window's way into the window system. Qt ends the process with an
// abort (and a core file) when no platform can be reached, as without a
// display; a program that cannot open its window says so instead.

#include <QApplication>

#include <memory>

// The widgets' application object. When no window can be opened, one line
// on standard error says so and the process ends with status 1; Qt's own
// messages of the attempt are passed on only when it succeeds.
std::unique_ptr<QApplication> OpenWindowApplication(int& argc, char** argv);
