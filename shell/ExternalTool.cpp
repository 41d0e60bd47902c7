#include "shell/ExternalTool.h"

#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/resource/ResourceIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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

bool CommandLineRunsProgram(const QByteArray& commandLine, const QString& fileName)
{
    QList<QByteArray> arguments = commandLine.split('\0');
    while (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    if (arguments.isEmpty())
        return false;
    if (QString::fromLocal8Bit(arguments.first()).contains(fileName, Qt::CaseSensitive))
        return true;
    // An interpreter's options come before the script it runs; a file that
    // only has the tool's name at its start ("Caskwell.log") is not the tool.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith('-'))
            return QString::fromLocal8Bit(arguments[i]).endsWith(fileName, Qt::CaseSensitive);
    }
    return false;
}

bool IsProcessImageRunning(const QString& text)
{
    // Every process is looked at: a tool missed here would be started twice.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool bPid = false;
        entry.toLongLong(&bPid);
        if (!bPid)
            continue;
        const QString process = QStringLiteral("/proc/") + entry;
        // Processes of other users do not let us read their image.
        const QString image = QFile::symLinkTarget(process + QStringLiteral("/exe"));
        if (!image.isEmpty() && image.contains(text, Qt::CaseSensitive))
            return true;
        // A tool that is a script runs as its interpreter: its own path is
        // only in the command line.
        QFile commandLine(process + QStringLiteral("/cmdline"));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        if (CommandLineRunsProgram(commandLine.readAll(), text))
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
        if (IsProcessImageRunning(fileName)) {
            ShowMessage({displayName}, IDS_TOOL_RUNNING, MB_ICONERROR);
            return;
        }
        if (!QProcess::startDetached(path, {}, QString()))
            ShowMessage({displayName}, IDS_TOOL_NOT_STARTED, MB_ICONERROR);
    } catch (...) {
        ShowMessage({displayName}, IDS_TOOL_NOT_STARTED, MB_ICONERROR);
    }
}
