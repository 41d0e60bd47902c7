#pragma once
// The two external tools of the private plug-in folder: an archive tool
// (command 1604) and a format-conversion tool (command 1605). A tool is
// started unless a process of that program file runs already.

#include <QByteArray>
#include <QString>

// "<program folder>/PrivatePlugin/"
QString GetExternalToolFolder(const QString& appPath);
// The tool's file name with its leading "/": "/Caskwell" or "/Ulvorex";
// empty for another id.
QString GetExternalToolFileName(int id);
// The full path of tool `id` in the folder; a path to the folder itself for
// another id.
QString GetExternalToolPath(int id, const QString& appPath);

// Whether a command line (NUL-separated arguments, as the system keeps it)
// runs the program of that file name ("/Caskwell"): its first argument
// holds the name, or, for an interpreter, the script (the first argument
// after the options) is a file of that name.
bool CommandLineRunsProgram(const QByteArray& commandLine, const QString& fileName);

// True when the image path of a running process that this user may look at
// contains the text (exact case), or its command line runs that program.
bool IsProcessImageRunning(const QString& text);

// Starts tool `id` of the program folder; a missing file (10063), a tool
// that runs already (10062) and a failed start (10064) are reported with
// an error icon instead.
void LaunchExternalTool(int id, const QString& appPath);
