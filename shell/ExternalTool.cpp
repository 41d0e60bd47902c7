#include "shell/ExternalTool.h"

#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/resource/ResourceIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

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

}  // namespace

ST_TOOL_IDENTITY GetToolIdentity(const QString& path)
{
    return {ResolvedPath(path, QString()), ScriptInterpreter(path)};
}

bool ProcessRunsTool(const ST_TOOL_PROCESS& process, const ST_TOOL_IDENTITY& tool, uint nUser)
{
    if (process.nOwner != nUser || process.strImage.isEmpty() || tool.strPath.isEmpty())
        return false;
    // A copy of the tool started from another folder is the same tool running.
    const QString toolName = QFileInfo(tool.strPath).fileName();
    if (QFileInfo(process.strImage).fileName() == toolName)
        return true;
    if (tool.strInterpreter.isEmpty() || process.strImage != tool.strInterpreter)
        return false;
    // The interpreter's options come before the script it runs.
    const QList<QByteArray> arguments = process.commandLine.split('\0');
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].isEmpty() || arguments[i].startsWith('-'))
            continue;
        return QFileInfo(ResolvedPath(QString::fromLocal8Bit(arguments[i]), process.strWorkingDir)).fileName() ==
               toolName;
    }
    return false;
}

bool IsToolRunning(const QString& path)
{
    const ST_TOOL_IDENTITY tool = GetToolIdentity(path);
    const uint nUser = static_cast<uint>(::geteuid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool bPid = false;
        entry.toLongLong(&bPid);
        if (!bPid)
            continue;
        const QString dir = QStringLiteral("/proc/") + entry;
        ST_TOOL_PROCESS process;
        process.nOwner = QFileInfo(dir).ownerId();
        if (process.nOwner != nUser)
            continue;
        process.strImage = QFile::symLinkTarget(dir + QStringLiteral("/exe"));
        // Only an interpreter's arguments say which script it runs.
        if (!tool.strInterpreter.isEmpty() && process.strImage == tool.strInterpreter) {
            process.strWorkingDir = QFile::symLinkTarget(dir + QStringLiteral("/cwd"));
            QFile commandLine(dir + QStringLiteral("/cmdline"));
            if (commandLine.open(QIODevice::ReadOnly))
                process.commandLine = commandLine.readAll();
        }
        if (ProcessRunsTool(process, tool, nUser))
            return true;
    }
    return false;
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
