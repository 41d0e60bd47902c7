#pragma once
// What the program knows of its own process before any application object
// exists: the file it was started from and whether it has a standard output.

#include <QByteArray>

// The program's own file as the kernel started it, whatever the working
// folder or argv[0] say, as the system's bytes; empty when the system does
// not tell.
QByteArray ProgramFilePath();

// Notes whether the program was started with a standard output, and points
// a closed one at the null device: the first file opened afterwards would
// take its place (Qt's event loop does so as the application object is
// made), and a line printed then would go into it. Called first in main.
void NoteStandardOutput();

// False when the program was started with its standard output closed.
bool IsStandardOutputOpen();
