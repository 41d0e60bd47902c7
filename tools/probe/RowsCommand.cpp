/*
 * Gives the row commands their common course: read the arguments, choose the plug-ins, open the
 * profile, run the command's body and turn a failure into an error line and exit code 1. The
 * profile is kept in the service object, where both the body and CProbeFrame find it.
 */
#include "tools/probe/RowsCommand.h"

#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "platform/Message.h"
#include "tools/probe/ProbeSupport.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

// The program folder's service object with the command history, which
// goes before the profile and the libraries whose plug-ins served it.
class CRowsService : public CProbeService
{
public:
    CRowsService() = default;
    // A derived destructor's body runs before its base's, so the history is cleared before
    // CProbeService closes the profile and unloads the plug-ins.
    ~CRowsService() { CommandManager::GetInstance()->Clear(); }
    CRowsService(const CRowsService&) = delete;
    CRowsService& operator=(const CRowsService&) = delete;
};

}  // namespace

void PrintLine(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void PrintHistory()
{
    CommandManager* pManager = CommandManager::GetInstance();
    PrintLine(stdout, QStringLiteral("history: ")
                          + (pManager->CanUndo() || pManager->CanRedo() ? QStringLiteral("kept")
                                                                        : QStringLiteral("empty")));
}

CMSF_Profile_ProfileData* CProbeFrame::GetCurrentProfile()
{
    return m_service.m_pProfile;
}

int RunRowsCommand(const QStringList& args, QLatin1StringView outputOption, const char* commandName,
                   const RowsCommandBody& body)
{
    QString input;
    QString output;
    QString model;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // An option is taken once and needs a value behind it. In "--model A --model B" the second
        // --model fails the isEmpty test, cannot be the input because of its dashes, and so ends
        // in -1.
        if (args[i] == outputOption && i + 1 < args.size() && output.isEmpty())
            output = args[++i];
        else if (args[i] == QLatin1String("--model") && i + 1 < args.size() && model.isEmpty())
            model = args[++i];
        else if (input.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            input = args[i];
        else
            return -1;
    }
    if (input.isEmpty())
        return -1;
    // Thrown outside the try below, so it reaches the caller; no plug-in is loaded at this point.
    if (!QFileInfo(input).isFile())
        throw std::runtime_error("no such file: " + input.toStdString());

    // Destruction runs in reverse order: the service goes first and the strings last, so the
    // program's texts stay selected while the plug-ins are unloaded.
    CProgramStrings strings;
    CMessageRecorder messages;
    CRowsService probe;
    CCommonUtility& service = probe.m_service;
    // Whatever a plug-in throws is handled here, while its library is still
    // loaded: the exception object lives in the plug-in's code.
    try {
        ChooseProfileType(service, model);
        service.GetFileExtensions();
        service.m_pProfile = new CMSF_Profile_ProfileData(input, static_cast<quint32>(service.GetDeviceModelKind()));
        return body(service, messages, output);
    } catch (const CMSF_Profile_ExceptionBase& e) {
        PrintLine(stderr, QStringLiteral("error: 0x") + QString::number(e.GetCode(), 16));
    } catch (const std::exception& e) {
        PrintLine(stderr, QStringLiteral("error: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        PrintLine(stderr, QStringLiteral("error: %1 failed without a message").arg(QLatin1String(commandName)));
    }
    return 1;
}
