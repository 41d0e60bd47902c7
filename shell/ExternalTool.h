#pragma once
// The two external tools of the private plug-in folder: an archive tool
// (command 1604) and a format-conversion tool (command 1605). A tool is
// started unless one of the user's processes runs that very file already.

#include <QByteArray>
#include <QString>
#include <QStringList>

// "<program folder>/PrivatePlugin/"
QString GetExternalToolFolder(const QString& appPath);
// The tool's file name with its leading "/": "/Caskwell" or "/Ulvorex";
// empty for another id.
QString GetExternalToolFileName(int id);
// The full path of tool `id` in the folder; a path to the folder itself for
// another id.
QString GetExternalToolPath(int id, const QString& appPath);

// What the system tells of one running process.
struct ST_TOOL_PROCESS {
    uint nOwner = 0;          // the user the process runs as
    QString strImage;         // the program file it runs, links resolved
    QString strWorkingDir;    // where relative arguments are taken from
    QByteArray commandLine;   // NUL-separated arguments, as the system keeps them
};

// The tool as a process shows it: its own file, or, for a script (a file
// whose first line names its interpreter), one of the programs that can run
// it: that interpreter and every shell of the system (links resolved; none
// for a program).
struct ST_TOOL_IDENTITY {
    QString strPath;
    QStringList arrInterpreters;
};

// The tool file at the path, links resolved, with what can run it.
ST_TOOL_IDENTITY GetToolIdentity(const QString& path);

// Whether a process of the user runs the tool: its image carries the tool's
// file name (from whatever folder it was started), or its image can run the
// script and the script it was given (the first argument that is neither
// one of the interpreter's options nor an option's value) carries that name.
// A process that merely names the file (an editor, "tail -f", a shell's "-c"
// text, a value of an option) does not.
bool ProcessRunsTool(const ST_TOOL_PROCESS& process, const ST_TOOL_IDENTITY& tool, uint nUser);

// True when one of this user's processes runs the tool file at the path.
bool IsToolRunning(const QString& path);

// Starts tool `id` of the program folder; a missing file (10063), a tool
// that runs already (10062) and a failed start (10064) are reported with
// an error icon instead.
void LaunchExternalTool(int id, const QString& appPath);
