#include "shell/ExternalTool.h"

#include "platform/Message.h"
#include "platform/StringTable.h"
#include "platform/UserProcesses.h"
#include "shell/resource/ResourceIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

enum : unsigned {
    IDS_TOOL_RUNNING = 10062,
    IDS_TOOL_MISSING = 10063,
    IDS_TOOL_NOT_STARTED = 10064,
};

}  // namespace

QString GetExternalToolFolder(const QString& appPath)
{
    return appPath + QStringLiteral("/PrivatePlugin/");
}

QString GetExternalToolFileName(int id)
{
    switch (id) {
    case ID_EXTERNAL_TOOL_1: return QStringLiteral("/Caskwell");
    case ID_EXTERNAL_TOOL_2: return QStringLiteral("/Ulvorex");
    default: return QString();
    }
}

namespace {

// The absolute path, links resolved where the file is there to resolve them.
QString ResolvedPath(const QString& path, const QString& baseDir)
{
    const QFileInfo info(QDir(baseDir).absoluteFilePath(path));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The program a script's first line names; "env" stands for the program it looks up.
QString ScriptInterpreter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray firstLine = file.readLine(256);
    if (!firstLine.startsWith("#!"))
        return QString();
    const QStringList words = QString::fromLocal8Bit(firstLine.mid(2)).simplified().split(QLatin1Char(' '));
    QString program = words.value(0);
    if (QFileInfo(program).fileName() == QLatin1String("env") && words.size() > 1 && !words[1].startsWith(QLatin1Char('-')))
        program = QStandardPaths::findExecutable(words[1]);
    return program.isEmpty() ? QString() : ResolvedPath(program, QString());
}

// How an interpreter reads its arguments up to the script it runs: which
// of its options take a value, and which run something else than a script
// file. An option's value is never the script, so the script is found
// wherever it stands after the options.
struct ST_INTERPRETER_SYNTAX {
    const char* pszNames;             // the image's file names, ' '-separated; "python*" also matches "python3.11"
    bool bPlusOptions;                // "+o name" is an option as "-o name" is
    bool bAttachedValues;             // a value may follow its letter in the same argument ("-Wignore")
    const char* pszValueLetters;      // one-letter options that take a value
    const char* pszNoScriptLetters;   // one-letter options that run a command text, a module or the standard input
    const char* pszValueLongOptions;  // long options whose value is the next argument, ' '-separated
    bool bDashEndsOptions;            // a lone "-" ends the options, as "--" does; else it is the standard input
};

// A shell takes each value as a separate argument, in the order of the
// value letters of a cluster ("-eo pipefail").
const ST_INTERPRETER_SYNTAX INTERPRETER_SYNTAX[] = {
    {"bash rbash", true, false, "oO", "cs", "--rcfile --init-file", true},
    {"sh dash ash ksh mksh zsh busybox", true, false, "o", "cs", "", true},
    {"python*", false, true, "WX", "cm", "--check-hash-based-pycs", false},
};

// Any other interpreter (the one a script's first line names may be any
// program): its options are not known here, so each is taken to stand
// alone and the script is its first argument that is no option. A value
// given to one of its options in a separate argument hides the script.
const ST_INTERPRETER_SYNTAX OTHER_INTERPRETER = {"", false, false, "", "", "", false};

bool IsListed(const char* pszList, QByteArrayView word)
{
    for (const QByteArray& listed : QByteArray(pszList).split(' ')) {
        if (listed.endsWith('*') ? word.startsWith(listed.chopped(1)) : word == listed)
            return true;
    }
    return false;
}

const ST_INTERPRETER_SYNTAX& SyntaxOf(const QString& image)
{
    const QByteArray name = QFileInfo(image).fileName().toLocal8Bit();
    for (const ST_INTERPRETER_SYNTAX& syntax : INTERPRETER_SYNTAX) {
        if (IsListed(syntax.pszNames, name))
            return syntax;
    }
    return OTHER_INTERPRETER;
}

// The script the interpreter at image was given; empty when it runs none.
QByteArray ScriptArgument(const QString& image, const QByteArray& commandLine)
{
    const ST_INTERPRETER_SYNTAX& syntax = SyntaxOf(image);
    const QList<QByteArray> arguments = commandLine.split('\0');
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        if (argument == "--")
            return arguments.value(i + 1);
        if (argument == "-")
            return syntax.bDashEndsOptions ? arguments.value(i + 1) : QByteArray();
        if (argument.startsWith("--")) {
            if (IsListed(syntax.pszValueLongOptions, argument))
                ++i;
            continue;
        }
        const bool bMinus = argument.size() > 1 && argument.startsWith('-');
        if (!bMinus && !(syntax.bPlusOptions && argument.size() > 1 && argument.startsWith('+')))
            return argument;
        for (qsizetype at = 1; at < argument.size(); ++at) {
            const char letter = argument[at];
            if (bMinus && QByteArrayView(syntax.pszNoScriptLetters).contains(letter))
                return {};
            if (QByteArrayView(syntax.pszValueLetters).contains(letter)) {
                if (!syntax.bAttachedValues) {
                    ++i;
                    continue;
                }
                if (at + 1 == argument.size())
                    ++i;
                break;
            }
        }
    }
    return {};
}

}  // namespace

ST_TOOL_IDENTITY GetToolIdentity(const QString& path)
{
    ST_TOOL_IDENTITY tool{ResolvedPath(path, QString()), {}};
    const QString interpreter = ScriptInterpreter(path);
    if (interpreter.isEmpty())
        return tool;
    // A script is run as well by another interpreter than the one its first
    // line names: "bash Caskwell" of a "#!/bin/sh" script.
    tool.arrInterpreters.append(interpreter);
    for (const QString& shell : SystemShells()) {
        const QString resolved = ResolvedPath(shell, QString());
        if (!tool.arrInterpreters.contains(resolved))
            tool.arrInterpreters.append(resolved);
    }
    return tool;
}

bool ProcessRunsTool(const ST_TOOL_PROCESS& process, const ST_TOOL_IDENTITY& tool, uint nUser)
{
    if (process.nOwner != nUser || process.strImage.isEmpty() || tool.strPath.isEmpty())
        return false;
    // A copy of the tool started from another folder is the same tool running.
    const QString toolName = QFileInfo(tool.strPath).fileName();
    if (QFileInfo(process.strImage).fileName() == toolName)
        return true;
    if (!tool.arrInterpreters.contains(process.strImage))
        return false;
    const QByteArray script = ScriptArgument(process.strImage, process.commandLine);
    return !script.isEmpty()
           && QFileInfo(ResolvedPath(QFile::decodeName(script), process.strWorkingDir)).fileName() == toolName;
}

bool IsToolRunning(const QString& path)
{
    const ST_TOOL_IDENTITY tool = GetToolIdentity(path);
    const uint nUser = CurrentUserId();
    return AnyUserProcess([&](const CUserProcess& running) {
        ST_TOOL_PROCESS process{nUser, running.Image(), {}, {}};
        // Only an interpreter's arguments say which script it runs.
        if (tool.arrInterpreters.contains(process.strImage)) {
            process.strWorkingDir = running.WorkingFolder();
            process.commandLine = running.CommandLine();
        }
        return ProcessRunsTool(process, tool, nUser);
    });
}

QString GetExternalToolPath(int id, const QString& appPath)
{
    return GetExternalToolFolder(appPath) + GetExternalToolFileName(id).mid(1);
}

void LaunchExternalTool(int id, const QString& appPath)
{
    const QString fileName = GetExternalToolFileName(id);
    if (fileName.isEmpty())
        return;
    const QString displayName = LoadResourceString(static_cast<unsigned>(id)).section(QLatin1Char('\n'), -1);
    try {
        const QString path = GetExternalToolPath(id, appPath);
        if (!QFileInfo::exists(path)) {
            ShowMessage({displayName, GetExternalToolFolder(appPath)}, IDS_TOOL_MISSING, MB_ICONERROR);
            return;
        }
        if (IsToolRunning(path)) {
            ShowMessage({displayName}, IDS_TOOL_RUNNING, MB_ICONERROR);
            return;
        }
        if (!QProcess::startDetached(path, {}, QString()))
            ShowMessage({displayName}, IDS_TOOL_NOT_STARTED, MB_ICONERROR);
    } catch (...) {
        ShowMessage({displayName}, IDS_TOOL_NOT_STARTED, MB_ICONERROR);
    }
}
