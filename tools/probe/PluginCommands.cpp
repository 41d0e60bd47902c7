/*
 * Holds the probe's commands that describe one plug-in library, check a profile and build a new
 * profile, together with the steps that let a profile file road run without a window. Each command
 * sets up the program strings and a probe service, picks the plug-ins it needs and then does its
 * work through the service. Bad arguments return -1, a finished command returns 0, and other
 * failures are thrown. DriveProbeRoad belongs to that scheme: it turns the road's failure results
 * into exceptions.
 */
#include "tools/probe/PluginCommands.h"

#include "core/CommonUtility.h"
#include "core/ProfileFileRoad.h"
#include "core/PluginCall.h"
#include "model/ProfileModel.h"
#include "platform/PluginLibrary.h"
#include "platform/ResourceModule.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"
#include "tools/probe/ProbeSupport.h"

#include <QDir>

#include <array>
#include <QFileInfo>

#include <cstdio>
#include <string>
#include <memory>
#include <stdexcept>

namespace {

void PrintLine(const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

// The cast makes a negative value print as its 32-bit pattern, so -1 becomes 0xffffffff.
QString Hex(qint32 value)
{
    return QStringLiteral("0x") + QString::number(quint32(value), 16);
}

// The auto parameter makes this a template: profile and device-model records are different types
// and need share nothing but the five members read here.
void PrintDescription(const char* category, const auto& record)
{
    PrintLine(QStringLiteral("category: ") + QLatin1String(category));
    PrintLine(QStringLiteral("version: ") + Hex(record.nVersion));
    PrintLine(QStringLiteral("name: ") + record.strName);
    PrintLine(QStringLiteral("version2: ") + Hex(record.nVersion2));
    PrintLine(QStringLiteral("display name: ") + record.strDisplayName);
    PrintLine(QStringLiteral("kind: ") + QString::number(record.nKind));
}

}  // namespace

int RunPluginCommand(const QStringList& args)
{
    // Exactly one argument, the library; there are no options.
    if (args.size() != 1)
        return -1;
    const QFileInfo library(args[0]);
    if (!library.isFile())
        throw std::runtime_error("no such file: " + args[0].toStdString());
    // Matched against the bare file name, since the pattern describes a name and not a path.
    if (!QDir::match(PluginFilePattern(), library.fileName()))
        throw std::runtime_error("not a plug-in library name: " + library.fileName().toStdString());

    // Bound as the plug-in manager's scan binds each library of its folder,
    // where it stands: a refusal names the file given, by its whole path (a
    // bare file name would have the loader search its own folders).
    CProgramStrings strings;
    CProbeService probe;
    CCommonUtility& service = probe.m_service;
    service.ScanPluginFile(library.absoluteFilePath());

    // The scan files a library under profile plug-ins or device-model plug-ins. The service is
    // new, so the first entry can only be the library just scanned, and two empty lists mean it
    // was neither.
    if (!service.m_arrProfilePlugin.isEmpty()) {
        PrintDescription(PLUGIN_CATEGORY_PROFILE, service.m_arrProfilePlugin.first());
        return 0;
    }
    if (service.m_arrDeviceModelPlugin.isEmpty())
        throw std::runtime_error("not a plug-in library: " + library.fileName().toStdString());
    const _ST_DLL_DEVICE_MODEL& model = service.m_arrDeviceModelPlugin.first();
    PrintDescription(PLUGIN_CATEGORY_DEVICE_MODEL, model);
    // Declared after the probe and so destroyed before it: what the plug-in put into the rows is
    // released while the service that loaded the plug-in still exists.
    CElemInfoArray rows;
    CallIntoPlugin([&] { model.pPlugin->GetCommIfElements(&rows); });
    for (const _ST_CT_ELEM_INFO& row : std::as_const(rows)) {
        QStringList data;
        for (const QString& value : row.vecData)
            data.append(value);
        // One line per element, its five texts parted by bars and its data values joined by commas
        // in the last cell: values 1, 2 and 3 end the line as |1,2,3.
        PrintLine(QStringList{row.strLabel, row.strLabel2, row.strCategory, row.strName, row.strDatatype,
                              data.join(QLatin1Char(','))}
                      .join(QLatin1Char('|')));
    }
    return 0;
}

int CProbeRoadSteps::RunCheck(const CCommonUtility& service, CProfileFileRoad& road, CCheckMessageArray& messages)
{
    // A plug-in's failure is the probe's error, not a quiet "not run".
    return CallIntoPlugin([&] { return road.Check(service, nullptr, messages); });
}

bool CProbeRoadSteps::ChoosePaths(const CCommonUtility&, CProfileFileRoad& road, const QString&, bool,
                                  const QStringList&, QStringList& paths)
{
    // There is one path to give, so a road with two files is turned down rather than written in
    // part. Steps made without a path choose nothing, which suits a run that only checks.
    if (m_strPath.isEmpty() || road.FileCount() != 1)
        return false;
    paths = {m_strPath};
    return true;
}

// Runs the road and sorts its result: a missing section, a check that broke off and a writer
// without output become exceptions with a readable text, and the remaining results are handed back
// to the caller.
int DriveProbeRoad(const CCommonUtility& service, CMSF_Profile_ProfileData& project,
                   const ST_PROFILE_FILE_ROAD_REQUEST& request, CProbeRoadSteps& steps,
                   ST_PROFILE_FILE_ROAD_RESULT& result)
{
    DriveProfileFileRoad(service, project, request, steps, result);
    switch (result.nResult) {
    case ROAD_NO_SECTION:
        // FILE and DEVICE are the two names known here; any missing section other than the file
        // section is reported as DEVICE.
        throw std::runtime_error(std::string("the profile has no ")
                                 + (result.nMissingSection == SECTIONTYPE_FILE ? "FILE" : "DEVICE")
                                 + " section, which every profile needs");
    case ROAD_NOT_RUN: throw std::runtime_error("the check could not run to its end");
    case ROAD_NOT_WRITTEN: throw std::runtime_error("the writer wrote nothing");
    default: break;
    }
    // In export mode ROAD_WRITTEN is the one success. Results the switch let pass, such as one
    // where no file was chosen, are stopped here, while in check mode they are returned as they
    // are.
    if (request.nMode == ROAD_EXPORT && result.nResult != ROAD_WRITTEN)
        throw std::runtime_error("no profile file was written");
    return result.nResult;
}

int RunCheckCommand(const QStringList& args)
{
    // IN, then "--mode N" (all plug-ins, the format plug-in in mode N) or
    // "--model FILE" (the first profile type with only that device model,
    // as a user would choose it) or neither (the type and device model the
    // window works with).
    if (args.size() != 1 && args.size() != 3)
        return -1;
    // Empty when the profile is the only argument, which leads to the default profile type below.
    const QString option = args.size() == 3 ? args[1] : QString();
    if (!option.isEmpty() && option != QLatin1String("--mode") && option != QLatin1String("--model"))
        return -1;
    bool ok = true;
    // ok is changed only by --mode, so "--mode x" is a usage error, whereas a --model file name is
    // never read as a number. The 0 is a filler that is not used without --mode.
    const int mode = option == QLatin1String("--mode") ? args[2].toInt(&ok) : 0;
    if (!ok)
        return -1;

    CProgramStrings strings;
    CProbeService probe;
    CCommonUtility& service = probe.m_service;
    if (option == QLatin1String("--mode")) {
        service.LoadPlugins();
        IProfilePlugin& format = service.GetFormatPlugin();
        // The mode is set before the profile is opened and checked, so both happen with the
        // plug-in already in that mode.
        CallIntoPlugin([&] { format.SetMode(mode); });
    } else {
        ChooseProfileType(service, option.isEmpty() ? QString() : args[2]);
    }
    service.GetFileExtensions();

    // F7 runs on a profile the window opened: what its open refuses is not checked.
    probe.m_pProfile = OpenAsTheWindowDoes(service, args[0]);

    // F7's check, on the road the window takes.
    CProbeRoadSteps steps;
    ST_PROFILE_FILE_ROAD_REQUEST request;
    request.nMode = ROAD_CHECK;
    ST_PROFILE_FILE_ROAD_RESULT result;
    DriveProbeRoad(service, *probe.m_pProfile, request, steps, result);
    // Seven cells parted by tabs: severity, section, part, row, item type, message number and,
    // last, the text.
    for (const _ST_KVD_CHECK_MESSAGE& message : std::as_const(result.messages)) {
        PrintLine(QStringList{QString::number(message.nSeverity), message.strSection, message.strPart,
                              QString::number(message.nRow), QString::number(message.nItemType),
                              QString::number(message.nMessageId), message.strText}
                      .join(QLatin1Char('\t')));
    }
    // Findings do not change the return value: a check that ran to its end gives 0 with no
    // messages as well as with many.
    return 0;
}

// Builds an empty profile and saves it. The sixteen names form four groups of four, one for each
// section type, with the section's name first, its information section third and empty texts
// between: index 8 is CommIfSection and index 10 is CommIfInfo. The order must match what
// CreateNewProfile reads.
int RunNewCommand(const QStringList& args)
{
    if (args.size() != 1 && !(args.size() == 3 && args[1] == QLatin1String("--model")))
        return -1;
    CProgramStrings strings;
    CProbeService probe;
    CCommonUtility& service = probe.m_service;
    ChooseProfileType(service, args.size() == 3 ? args[2] : QString());

    // The four information sections under the names an import gives them.
    const std::array<QString, 16> names = {
        QStringLiteral("FileSection"),   QString(), QStringLiteral("FileInfo"),   QString(),
        QStringLiteral("DeviceSection"), QString(), QStringLiteral("DeviceInfo"), QString(),
        QStringLiteral("CommIfSection"), QString(), QStringLiteral("CommIfInfo"), QString(),
        QStringLiteral("BlockSection"),  QString(), QStringLiteral("BlockInfo"),  QString(),
    };
    CallIntoPlugin([&] {
        // Throwing inside the call keeps SaveProfile from running on a profile that was not built,
        // so no file is written then.
        if (!service.CreateNewProfile(names))
            throw std::runtime_error("the new profile cannot be built");
        service.SaveProfile(args[0]);
    });
    return 0;
}
