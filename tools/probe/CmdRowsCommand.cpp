#include "tools/probe/CmdRowsCommand.h"

#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/CmdRow.h"
#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/EditorFrame.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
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

// What a row kind is called and which of its fields are printed, in order;
// a negative number is a flag.
struct ST_ROW_LAYOUT {
    int kind;
    const char* name;
    int count;
    int fields[11];
};

const ST_ROW_LAYOUT ROW_LAYOUTS[] = {
    {CMDROW_INFO, "command", 3, {0, 1, 2}},
    {CMDROW_DATA, "data", 3, {0, 1, 2}},
    {CMDROW_DETAIL, "detail", 11, {0, 1, 2, 3, 4, -5, 6, 7, -8, -10, 12}},
    {CMDROW_STRUCT_SET, "member", 10, {0, 1, 2, 3, 4, 5, -6, 7, 8, -9}},
    {CMDROW_ENUM_SET, "entry", 4, {0, 1, 2, 3}},
    {CMDROW_ADDR_SET, "address", 3, {0, 1, 2}},
};

// One line per row, indented by depth; a row's sub-rows follow it, array by
// array.
void PrintRows(const CDataCmdArray& rows, int depth)
{
    for (int i = 0; i < rows.GetSize(); ++i) {
        const CDataBaseCmd* pRow = rows.GetAt(i);
        if (!pRow)
            continue;
        QString line = QString(depth * 2, u' ');
        for (const ST_ROW_LAYOUT& layout : ROW_LAYOUTS) {
            if (layout.kind != pRow->GetKind())
                continue;
            QStringList cells;
            for (int n = 0; n < layout.count; ++n) {
                const int field = layout.fields[n];
                cells << (field < 0 ? QString::number(pRow->GetFlag(-field)) : pRow->GetText(field));
            }
            line += QLatin1String(layout.name) + u' ' + cells.join(u'|');
        }
        PrintLine(stdout, line);
        for (int which = 0; which < pRow->GetSubRowArrayCount(); ++which) {
            if (const CDataCmdArray* pSubRows = pRow->GetSubRows(which))
                PrintRows(*pSubRows, depth + 1);
        }
    }
}

QString IconName(unsigned style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONERROR: return QStringLiteral("error");
    case MB_ICONWARNING: return QStringLiteral("warning");
    case MB_ICONINFORMATION: return QStringLiteral("information");
    case MB_ICONQUESTION: return QStringLiteral("question");
    default: return QStringLiteral("none");
    }
}

void PrintMessages(CMessageRecorder& recorder)
{
    for (const ST_SHOWN_MESSAGE& message : std::as_const(recorder.m_arrMessages)) {
        PrintLine(stdout, QStringLiteral("message: %1 %2 %3")
                              .arg(message.id)
                              .arg(IconName(message.style), QString(message.text).replace(u'\n', QLatin1String("\\n"))));
    }
    recorder.m_arrMessages.clear();
}

// The main frame as the add and delete commands see it: there is no tree
// to refresh.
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

// The service object of the program folder; the history and the profile go
// before the libraries whose plug-ins served them.
class CRowsService
{
public:
    CRowsService() : m_service(QStringLiteral(PROBE_PROGRAM_DIR)) {}
    ~CRowsService()
    {
        CommandManager::GetInstance()->Clear();
        m_service.CloseProfile();
        m_service.UnloadPlugins();
        m_service.FreeSettings();
    }
    CRowsService(const CRowsService&) = delete;
    CRowsService& operator=(const CRowsService&) = delete;

    CCommonUtility m_service;
};

}  // namespace

int RunCmdRowsCommand(const QStringList& args)
{
    QString input;
    QString output;
    QString model;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--resave") && i + 1 < args.size() && output.isEmpty())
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
    CRowsService probe;
    CCommonUtility& service = probe.m_service;
    // Whatever a plug-in throws is handled here, while its library is still
    // loaded: the exception object lives in the plug-in's code.
    try {
        ChooseFirstType(service, model);
        service.GetFileExtensions();
        service.m_pProfile = new CMSF_Profile_ProfileData(input, static_cast<quint32>(service.GetDeviceModelKind()));

        CProbeFrame frame(service);
        CCmdInfoController controller(&service, &frame);
        CDataCmdOperator rows;
        const int loaded = controller.Load(rows);
        PrintLine(stdout, QStringLiteral("load: 0x") + QString::number(loaded, 16));
        PrintMessages(messages);
        PrintRows(rows.GetRows(), 0);
        if (loaded != CNVSTATUS_OK)
            return 1;
        if (output.isEmpty())
            return 0;

        const int saved = controller.ReplaceGeneratedData(rows);
        PrintLine(stdout, QStringLiteral("save: 0x") + QString::number(saved, 16));
        PrintMessages(messages);
        CommandManager* pManager = CommandManager::GetInstance();
        PrintLine(stdout, QStringLiteral("history: ")
                              + (pManager->CanUndo() || pManager->CanRedo() ? QStringLiteral("kept")
                                                                            : QStringLiteral("empty")));
        if (saved != CNVSTATUS_OK)
            return 1;
        service.SaveProfile(output);
        return 0;
    } catch (const CMSF_Profile_ExceptionBase& e) {
        PrintLine(stderr, QStringLiteral("error: 0x") + QString::number(e.GetCode(), 16));
    } catch (const std::exception& e) {
        PrintLine(stderr, QStringLiteral("error: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        PrintLine(stderr, QStringLiteral("error: cmd-rows failed without a message"));
    }
    return 1;
}
