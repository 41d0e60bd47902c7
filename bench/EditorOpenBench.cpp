// editor-open-bench: what opening the parameter information editor and its
// OK cost beside reading the file they work on, and the same for the
// command information editor.
//
//   editor-open-bench                 1,000, 4,000 and 20,000 rows; 1,024,
//                                     4,096 and 8,192 commands
//   editor-open-bench ROWS...         those row counts instead
//
// Each case generates its file with the editor's own OK into a temporary
// folder, as a project file of the format plug-in of the build's program
// folder: into a copy of a complete project that F7 passes under its device
// model (tests/data/shell/export-ok.kvdproj), so that the project as it
// stands holds no error of its own and OK's judge checks once. It then reads
// it (every part loaded, as profile-probe read does), opens the editor on it (the verification, the reading and the trial of
// OK on copies) and runs OK on the rows opened, BENCH_REPEAT times
// (default 3; the least CPU time of each step counts).
// The parameter rows come in one group (one category) and in many (a new
// category every 16 rows); they mix plain, enumeration, range and
// structure rows. BENCH_LAYOUTS (default "one many commands") names the
// cases to run; BENCH_COMMANDS (default "1024 4096 8192") the command
// counts; BENCH_FOLDER keeps the generated files in a folder made there.
// One line per case: the rows (or commands), the groups, the file's size,
// the CPU seconds of the read, of the opening and of OK, the opening's and
// OK's ratio to the read, and the pages each of the three touched first
// (minor page faults, "pf", in the run that counts), against the goal of
// both editors (at most 2 x the read, and 50 ms more for the fixed costs of
// a small file).
// The exit status is 0 when every case ran within the goal, 3 when one is
// OVER, 1 when a case could not run.

#include "bench/CmdBenchSupport.h"
#include "bench/ParamBenchSupport.h"
#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"
#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/EditorFrame.h"
#include "model/ProfileModel.h"
#include "paraminfo/ParamGenerator.h"
#include "paraminfo/ParamOpening.h"
#include "paraminfo/ParamWriting.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

using namespace bench;

namespace {

constexpr double GOAL_RATIO = 2.0;
// What a step may take beyond GOAL_RATIO x the read: the fixed costs of a
// small file.
constexpr double GOAL_SLACK_SECONDS = 0.05;

int Repeats()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("BENCH_REPEAT", &ok);
    return ok && n > 0 ? n : 3;
}

// The read as profile-probe read times it: every part loaded now rather
// than when an editor first asks for it.
[[gnu::noinline]] void LoadEveryPart(CMSF_Profile_ProfileData& profile)
{
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        for (CMSF_Profile_PartInfo* pPart : pSection ? pSection->m_arrParts : CMSF_Profile_PartArray()) {
            if (pPart)
                pPart->EnsureElementsLoaded();
        }
    }
}

struct ST_STEP_TIMES {
    double dRead = std::numeric_limits<double>::max();
    double dOpen = std::numeric_limits<double>::max();
    double dOk = std::numeric_limits<double>::max();
    // The pages each step touched first (minor page faults), in its run of
    // least CPU time: fresh memory costs the most of all an OK does here.
    long nReadFaults = 0;
    long nOpenFaults = 0;
    long nOkFaults = 0;
};

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The step's CPU time and page faults, kept where its time is the least yet.
template <class FStep>
auto TimeStep(double& dLeast, long& nFaults, FStep&& step)
{
    const long nFaultsBefore = MinorFaults();
    const double dStart = CpuSeconds();
    auto result = step();
    const double dTime = CpuSeconds() - dStart;
    if (dTime < dLeast) {
        dLeast = dTime;
        nFaults = MinorFaults() - nFaultsBefore;
    }
    return result;
}

// Reads the file, then opens and saves with the editor's steps; the least
// CPU time of each step over the repeats. False when a step failed.
bool TimeSteps(CCommonUtility& utility, const QString& path, const std::function<bool()>& fnOpen,
               const std::function<bool()>& fnOk, ST_STEP_TIMES& times)
{
    for (int n = Repeats(); n > 0; --n) {
        TimeStep(times.dRead, times.nReadFaults, [&] {
            utility.m_pProfile = new CMSF_Profile_ProfileData(path, DEVICE_MODEL_KIND);
            LoadEveryPart(*utility.m_pProfile);
            return true;
        });
        const bool bOpened = TimeStep(times.dOpen, times.nOpenFaults, fnOpen);
        const bool bSaved = bOpened && TimeStep(times.dOk, times.nOkFaults, fnOk);
        CommandManager::GetInstance()->Clear();
        utility.CloseProfile();
        if (!bSaved)
            return false;
    }
    return true;
}

constexpr int EXIT_OVER = 3;

// Set by a case whose opening or OK takes more than the goal.
bool g_bOver = false;

void PrintTimes(const char* name, int nRows, int nGroups, const QString& path, const ST_STEP_TIMES& t)
{
    const double dOpenRatio = t.dOpen / t.dRead;
    const double dOkRatio = t.dOk / t.dRead;
    const double dGoal = GOAL_RATIO * t.dRead + GOAL_SLACK_SECONDS;
    const bool bOver = t.dOpen > dGoal || t.dOk > dGoal;
    g_bOver = g_bOver || bOver;
    std::printf("%-10s %7d %7d %7.1f MB %8.3f s %8.3f s %6.2f x %8.3f s %6.2f x %7ld %7ld %7ld  %s\n", name, nRows,
                nGroups, double(QFileInfo(path).size()) / (1024.0 * 1024.0), t.dRead, t.dOpen, dOpenRatio, t.dOk,
                dOkRatio, t.nReadFaults, t.nOpenFaults, t.nOkFaults, bOver ? "OVER" : "ok");
    std::fflush(stdout);
}

bool RunParam(CCommonUtility& utility, const QTemporaryDir& folder, int nRows, bool bManyGroups)
{
    const QString path = folder.filePath(QStringLiteral("param%1%2.kvdproj").arg(nRows).arg(bManyGroups ? "m" : "1"));
    CBenchFrame frame(utility);
    {
        CMSF_Profile_SectionInfo* pCommIf = nullptr;
        CMSF_Profile_SectionInfo* pBlock = nullptr;
        if (!OpenCompleteProfile(utility, QStringLiteral(BENCH_COMPLETE_PROJECT), true, &pCommIf, &pBlock)) {
            std::fprintf(stderr, "cannot read the complete project " BENCH_COMPLETE_PROJECT "\n");
            return false;
        }
        CParamRowSet source;
        source.m_arrCommIfSections = {pCommIf};
        source.m_arrBlockSections = {pBlock};
        source.m_dwTypeCode = DEVICE_MODEL_KIND;
        source.m_bAutoSetting = 1;
        AddParamRows(source, nRows, [bManyGroups, nRows](int i) {
            // As many groups as one command sequence chains: OK refuses more.
            return bManyGroups ? QStringLiteral("Group%1").arg(qint64(i) * PINFO_SEQUENCE_LIMIT / nRows)
                               : QStringLiteral("Setup");
        });
        source.RebuildGroups();
        CParamGenerator(source, &frame).WriteParamData();
        CommandManager::GetInstance()->Clear();
        utility.SaveProfile(path);
        utility.CloseProfile();
    }
    std::unique_ptr<CParamRowSet> pRows;
    _ST_PARAM_OPENING opening;
    int nGroups = 0;
    ST_STEP_TIMES times;
    const bool bDone = TimeSteps(
        utility, path,
        [&] {
            pRows = std::make_unique<CParamRowSet>();
            pRows->m_dwTypeCode = DEVICE_MODEL_KIND;
            opening = OpenParamRows(*pRows, utility.m_pProfile, nullptr);
            if (opening.nOutcome != PINFO_OPEN_READ || pRows->m_arrRows.size() != nRows) {
                std::fprintf(stderr, "the parameter editor opened %d rows of %d (outcome %d): %s\n",
                             int(pRows->m_arrRows.size()), nRows, opening.nOutcome, qPrintable(opening.strMessage));
                return false;
            }
            nGroups = int(pRows->m_arrGroupPartNames.size());
            return true;
        },
        [&] {
            BuildCategoryList(*pRows);
            QString error;
            const ST_AUTO_SETTING_INPUT autoSetting{opening.stAutoSetting.bChecked, opening.stAutoSetting.strHeaderType};
            if (!WriteParamInfo(*pRows, &frame, 1, autoSetting, &error)) {
                std::fprintf(stderr, "the parameter editor's OK failed: %s\n", qPrintable(error));
                return false;
            }
            pRows.reset();
            return true;
        },
        times);
    if (bDone)
        PrintTimes("parameters", nRows, nGroups, path, times);
    return bDone;
}

bool RunCommands(CCommonUtility& utility, const QTemporaryDir& folder, int nCommands)
{
    const QString path = folder.filePath(QStringLiteral("commands%1.kvdproj").arg(nCommands));
    CBenchFrame frame(utility);
    {
        CMSF_Profile_SectionInfo* pCommIf = nullptr;
        CMSF_Profile_SectionInfo* pBlock = nullptr;
        if (!OpenCompleteProfile(utility, QStringLiteral(BENCH_COMPLETE_PROJECT), false, &pCommIf, &pBlock)) {
            std::fprintf(stderr, "cannot read the complete project " BENCH_COMPLETE_PROJECT "\n");
            return false;
        }
        CDataCmdOperator rows;
        rows.GetRows().SetKind(CMDROW_INFO);
        for (int i = 0; i < nCommands; ++i)
            rows.GetRows().Add(NewCommand(i));
        CCmdInfoController controller(&utility, &frame);
        if (controller.Save(rows) != CNVSTATUS_OK) {
            std::fprintf(stderr, "the command editor could not write %d commands\n", nCommands);
            return false;
        }
        CommandManager::GetInstance()->Clear();
        utility.SaveProfile(path);
        utility.CloseProfile();
    }
    std::unique_ptr<CCmdInfoController> pController;
    std::unique_ptr<CDataCmdOperator> pRows;
    ST_STEP_TIMES times;
    const bool bDone = TimeSteps(
        utility, path,
        [&] {
            pController = std::make_unique<CCmdInfoController>(&utility, &frame);
            pRows = std::make_unique<CDataCmdOperator>();
            const int loaded = pController->Load(*pRows);
            if (loaded != CNVSTATUS_OK || pRows->GetRows().GetSize() != nCommands) {
                std::fprintf(stderr, "the command editor opened %d commands of %d (0x%x)\n",
                             int(pRows->GetRows().GetSize()), nCommands, unsigned(loaded));
                return false;
            }
            return true;
        },
        [&] {
            // The window's OK: the check's judge of what it would write
            // (with the losses the question names), then the write.
            QStringList refusals;
            QStringList losses;
            const bool bPlain = qEnvironmentVariableIsSet("BENCH_OK_WITHOUT_JUDGE");
            const int judged = bPlain ? pController->FindWriteLosses(*pRows, &losses)
                                      : pController->JudgeWrite(*pRows, &refusals, &losses);
            if (judged != CNVSTATUS_OK || !refusals.isEmpty()) {
                std::fprintf(stderr, "the command editor's OK was refused (0x%x): %s\n", unsigned(judged),
                             qPrintable(refusals.value(0)));
                return false;
            }
            // The window takes in the write its judge made.
            const int saved = pController->HasJudgedWrite(*pRows) ? pController->CommitJudgedWrite()
                                                                  : pController->ReplaceGeneratedData(*pRows);
            pRows.reset();
            pController.reset();
            if (saved != CNVSTATUS_OK) {
                std::fprintf(stderr, "the command editor's OK failed (0x%x)\n", unsigned(saved));
                return false;
            }
            return true;
        },
        times);
    if (bDone)
        PrintTimes("commands", nCommands, 1, path, times);
    return bDone;
}

int Run(const QList<int>& sizes)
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
    // The device model of the complete project, which the judge of OK runs
    // as F7 does.
    auto* pModel = new _PROFILE_CONTENT;
    pModel->Value = QStringLiteral("VXNEOrrery.so");
    utility.m_pSystemSetting->pProfileType->Contents.append(pModel);
    if (utility.LoadDeviceModelPluginsFromFolder(QStringLiteral(BENCH_PROGRAM_DIR "/PublicPlugin/")) < 1) {
        std::fprintf(stderr, "cannot load the device model of " BENCH_PROGRAM_DIR "\n");
        return 1;
    }
    // BENCH_FOLDER keeps the files generated there, for profile-probe.
    QTemporaryDir folder(qEnvironmentVariable("BENCH_FOLDER", QDir::tempPath()) + QStringLiteral("/editor-open-XXXXXX"));
    folder.setAutoRemove(qEnvironmentVariableIsEmpty("BENCH_FOLDER"));
    std::printf("%-10s %7s %7s %10s %10s %10s %8s %10s %8s %7s %7s %7s  goal: open and OK at most %.0f x the read "
                "+ %.0f ms\n",
                "editor", "rows", "groups", "file", "read cpu", "open cpu", "/read", "OK cpu", "/read", "read pf",
                "open pf", "OK pf", GOAL_RATIO, GOAL_SLACK_SECONDS * 1000);
    bool bDone = folder.isValid();
    const QString layouts = qEnvironmentVariable("BENCH_LAYOUTS", QStringLiteral("one many commands"));
    for (int nRows : sizes) {
        for (bool bMany : {false, true}) {
            if (layouts.contains(bMany ? QLatin1String("many") : QLatin1String("one")))
                bDone = bDone && RunParam(utility, folder, nRows, bMany);
        }
    }
    if (layouts.contains(QLatin1String("commands"))) {
        const QStringList counts =
            qEnvironmentVariable("BENCH_COMMANDS", QStringLiteral("1024 4096 8192")).split(u' ', Qt::SkipEmptyParts);
        for (const QString& count : counts)
            bDone = bDone && RunCommands(utility, folder, std::max(1, count.toInt()));
    }
    for (const ST_SHOWN_MESSAGE& message : std::as_const(messages.m_arrMessages))
        std::fprintf(stderr, "message %u: %s\n", message.id, qPrintable(message.text));
    utility.CloseProfile();
    utility.UnloadPlugins();
    utility.FreeSettings();
    SetCurrentStringTable(nullptr);
    if (!bDone)
        return 1;
    if (g_bOver) {
        std::fprintf(stderr, "OVER: a case took more than %.0f x the read + %.0f ms\n", GOAL_RATIO,
                     GOAL_SLACK_SECONDS * 1000);
        return EXIT_OVER;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        bool ok = false;
        const int n = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || n <= 0) {
            std::fprintf(stderr, "usage: editor-open-bench [ROWS...]\n");
            return 2;
        }
        sizes.append(n);
    }
    if (sizes.isEmpty())
        sizes = {1000, 4000, 20000};
    return Run(sizes);
}
