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

bool IsProcessImageRunning(const QString& text)
{
    // Every process is looked at: a tool missed here would be started twice.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool bPid = false;
        entry.toLongLong(&bPid);
        if (!bPid)
            continue;
        // Processes of other users do not let us read their image.
        const QString image = QFile::symLinkTarget(QStringLiteral("/proc/") + entry + QStringLiteral("/exe"));
        if (!image.isEmpty() && image.contains(text, Qt::CaseSensitive))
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
