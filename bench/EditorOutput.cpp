// editor-output: what the parameter or the command information editor's OK
// writes, N rows or commands of it, into a copy of a complete project, for
// the benchmarks that time the check and the export of the editors' own
// output (bench/editor_check.py).
//
//   editor-output params N BASE OUT     N parameter rows in 16 categories
//   editor-output commands N BASE OUT   N commands
//
// BASE is read as the window reads a project file; the editor opens it (it
// must hold no information of that editor yet), takes the generated rows
// (bench/ParamBenchSupport.h, bench/CmdBenchSupport.h) and runs its OK with
// the build's program folder, and the project goes to OUT. The parameter
// rows pass the row check OK runs before it writes (CheckParamRowData: at
// most PINFO_MAX_GROUP_WORDS words a category) and the sequence limit (at
// most PINFO_SEQUENCE_LIMIT categories), so what is measured is what OK
// accepts: 16 categories hold at most 7,680 words. 0 on success, 1 when a
// step failed or OK refused the rows (with the reason), 2 for a wrong
// command line.

#include "bench/CmdBenchSupport.h"
#include "bench/ParamBenchSupport.h"
#include "cmdinfo/CmdInfoController.h"
#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "model/ProfileModel.h"
#include "paraminfo/ParamOpening.h"
#include "paraminfo/ParamValidation.h"
#include "paraminfo/ParamWriting.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

using namespace bench;

namespace {

constexpr int CATEGORIES = 16;

bool WriteParams(CCommonUtility& utility, CBenchFrame& frame, int nRows)
{
    CParamRowSet rows;
    rows.m_dwTypeCode = DEVICE_MODEL_KIND;
    const _ST_PARAM_OPENING opening = OpenParamRows(rows, utility.m_pProfile, nullptr);
    if (opening.nOutcome != PINFO_OPEN_EMPTY) {
        std::fprintf(stderr, "the parameter editor opened the base as outcome %d, not empty: %s\n",
                     opening.nOutcome, qPrintable(opening.strMessage));
        return false;
    }
    // The editor starts with empty rows: the generated ones take their place.
    rows.m_arrRows.clear();
    AddParamRows(rows, nRows, [nRows](int i) {
        return QStringLiteral("Group%1").arg(qint64(i) * CATEGORIES / nRows, 2, 10, QLatin1Char('0'));
    });
    BuildCategoryList(rows);
    // OK's own row check first, as the dialog runs it: rows it refuses are
    // no output of the editor.
    ST_PARAM_CHECK_INPUT input;
    input.bHeaderTypeEnabled = opening.stAutoSetting.bHeaderEnabled != 0;
    input.strHeaderType = opening.stAutoSetting.strHeaderType;
    const ST_PARAM_CHECK_RESULT checked = CheckParamRowData(rows.m_arrRows, rows.m_arrGroups, input, nullptr);
    if (checked.nResult == 0) {
        std::fprintf(stderr, "OK refuses %d rows in %d categories (message %u): %s\n", nRows, CATEGORIES,
                     checked.nMessageId, qPrintable(checked.strMessage));
        return false;
    }
    ST_AUTO_SETTING_INPUT autoSetting;
    autoSetting.bTicked = opening.stAutoSetting.bChecked;
    autoSetting.strHeaderType = opening.stAutoSetting.strHeaderType;
    QString error;
    if (!WriteParamInfo(rows, &frame, 0, autoSetting, &error)) {
        std::fprintf(stderr, "the parameter editor's OK failed: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

bool WriteCommands(CCommonUtility& utility, CBenchFrame& frame, int nCommands)
{
    CDataCmdOperator rows;
    rows.GetRows().SetKind(CMDROW_INFO);
    for (int i = 0; i < nCommands; ++i)
        rows.GetRows().Add(NewCommand(i));
    CCmdInfoController controller(&utility, &frame);
    const int saved = controller.Save(rows);
    if (saved != CNVSTATUS_OK) {
        std::fprintf(stderr, "the command editor could not write %d commands (0x%x)\n", nCommands, unsigned(saved));
        return false;
    }
    return true;
}

int Run(bool bParams, int n, const QString& base, const QString& out)
{
    const std::unique_ptr<CResourceModule> pModule =
        CResourceModule::Load(QStringLiteral(BENCH_PROGRAM_DIR "/Tallisker_RC.so"));
    if (!pModule) {
        std::fprintf(stderr, "cannot load the resource module of " BENCH_PROGRAM_DIR "\n");
        return 1;
    }
    SetCurrentStringTable(&pModule->Strings());
    CMessageRecorder messages;
    CCommonUtility utility(QStringLiteral(BENCH_PROGRAM_DIR));
    utility.m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
    if (utility.LoadProfilePluginFromFolder(QStringLiteral(BENCH_PROGRAM_DIR "/PublicPlugin/")) != 1) {
        std::fprintf(stderr, "cannot load the format plug-in of " BENCH_PROGRAM_DIR "\n");
        return 1;
    }
    bool bDone = false;
    {
        CBenchFrame frame(utility);
        utility.m_pProfile = new CMSF_Profile_ProfileData(base, DEVICE_MODEL_KIND);
        bDone = bParams ? WriteParams(utility, frame, n) : WriteCommands(utility, frame, n);
        CommandManager::GetInstance()->Clear();
        if (bDone && utility.SaveProfile(out) != 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            bDone = false;
        }
    }
    for (const ST_SHOWN_MESSAGE& message : std::as_const(messages.m_arrMessages))
        std::fprintf(stderr, "message %u: %s\n", message.id, qPrintable(message.text));
    utility.CloseProfile();
    utility.UnloadPlugins();
    utility.FreeSettings();
    SetCurrentStringTable(nullptr);
    return bDone ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int n = args.size() == 5 ? args[2].toInt(&ok) : 0;
    if (!ok || n <= 0 || (args[1] != QLatin1String("params") && args[1] != QLatin1String("commands"))) {
        std::fprintf(stderr, "usage: editor-output params|commands N BASE OUT\n");
        return 2;
    }
    return Run(args[1] == QLatin1String("params"), n, args[3], args[4]);
}
