#include "tools/probe/ParamRowsCommand.h"

#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/EditorFrame.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "paraminfo/ParamOpening.h"
#include "paraminfo/ParamWriting.h"
#include "platform/Message.h"
#include "tools/probe/ProbeSupport.h"

#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace {

void PrintLine(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void PrintMessages(CMessageRecorder& recorder)
{
    for (const ST_SHOWN_MESSAGE& message : std::as_const(recorder.m_arrMessages))
        PrintLine(stdout, QStringLiteral("message: %1 %2")
                              .arg(message.id)
                              .arg(QString(message.text).replace(u'\n', QLatin1String("\\n"))));
    recorder.m_arrMessages.clear();
}

const char* OutcomeName(int nOutcome)
{
    switch (nOutcome) {
    case PINFO_OPEN_EMPTY: return "empty";
    case PINFO_OPEN_READ: return "read";
    case PINFO_OPEN_NO_SECTION: return "no-section";
    case PINFO_OPEN_MISPLACED: return "misplaced";
    case PINFO_OPEN_INCOMPLETE: return "incomplete";
    case PINFO_OPEN_UNREADABLE: return "unreadable";
    default: return "unknown";
    }
}

// The main frame as the add-part command sees it: no tree to refresh.
class CProbeFrame final : public IEditorFrame
{
public:
    explicit CProbeFrame(CCommonUtility& service) : m_service(service) {}
    void ActivateDocumentView(CMSF_Profile_PartInfo*, int) override {}
    void RefreshProfileRoot() override {}
    CMSF_Profile_ProfileData* GetCurrentProfile() override { return m_service.m_pProfile; }
    CCommonUtility* GetCommonUtility() override { return &m_service; }

private:
    CCommonUtility& m_service;
};

// The service object of the program folder; the history, the rows and the
// profile go before the libraries whose plug-ins served them.
class CParamService
{
public:
    CParamService() : m_service(QStringLiteral(PROBE_PROGRAM_DIR)) {}
    ~CParamService()
    {
        CommandManager::GetInstance()->Clear();
        m_service.CloseProfile();
        m_service.UnloadPlugins();
        m_service.FreeSettings();
    }
    CParamService(const CParamService&) = delete;
    CParamService& operator=(const CParamService&) = delete;

    CCommonUtility m_service;
};

}  // namespace

int RunParamRowsCommand(const QStringList& args)
{
    QString input;
    QString output;
    QString model;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--regenerate") && i + 1 < args.size() && output.isEmpty())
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
    if (!QFileInfo(input).isFile())
        throw std::runtime_error("no such file: " + input.toStdString());

    CProgramStrings strings;
    CMessageRecorder messages;
    CParamService probe;
    CCommonUtility& service = probe.m_service;
    try {
        ChooseFirstType(service, model);
        service.GetFileExtensions();
        const auto dwKind = static_cast<quint32>(service.GetDeviceModelKind());
        service.m_pProfile = new CMSF_Profile_ProfileData(input, dwKind);

        CParamRowSet rows;
        rows.m_dwTypeCode = dwKind;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, service.m_pProfile, nullptr);
        PrintLine(stdout, QStringLiteral("open: ") + QString::fromLatin1(OutcomeName(opening.nOutcome)));
        if (opening.nResult != 0)
            PrintLine(stdout, QStringLiteral("message: %1 %2")
                                  .arg(opening.nMessageId)
                                  .arg(QString(opening.strMessage).replace(u'\n', QLatin1String("\\n"))));
        PrintMessages(messages);
        for (const QString& line : FormatParamRows(rows))
            PrintLine(stdout, line);
        if (opening.nResult != 0)
            return 1;
        if (output.isEmpty())
            return 0;

        CProbeFrame frame(service);
        BuildCategoryList(rows);
        ST_AUTO_SETTING_INPUT autoSetting;
        autoSetting.bTicked = opening.stAutoSetting.bChecked;
        autoSetting.strHeaderType = opening.stAutoSetting.strHeaderType;
        QString error;
        const int written =
            WriteParamInfo(rows, &frame, opening.nOutcome == PINFO_OPEN_READ ? 1 : 0, autoSetting, &error);
        PrintLine(stdout, written ? QStringLiteral("regenerate: ok") : QStringLiteral("regenerate: ") + error);
        PrintMessages(messages);
        CommandManager* pManager = CommandManager::GetInstance();
        PrintLine(stdout, QStringLiteral("history: ")
                              + (pManager->CanUndo() || pManager->CanRedo() ? QStringLiteral("kept")
                                                                            : QStringLiteral("empty")));
        if (!written)
            return 1;
        service.SaveProfile(output);
        return 0;
    } catch (const CMSF_Profile_ExceptionBase& e) {
        PrintLine(stderr, QStringLiteral("error: 0x") + QString::number(e.GetCode(), 16));
    } catch (const std::exception& e) {
        PrintLine(stderr, QStringLiteral("error: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        PrintLine(stderr, QStringLiteral("error: param-rows failed without a message"));
    }
    return 1;
}
