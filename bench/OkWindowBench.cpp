// ok-window-bench: the parameter information editor's OK in the program's
// window, offscreen, beside the same OK without a window.
//
//   ok-window-bench            1,000, 2,000 and 7,000 rows
//   ok-window-bench ROWS...    those row counts instead
//
// Each case writes, with the editor's own OK and no window, a project of
// BENCH_PARTS parts (default 2,000, in a BLOCK section of their own) and
// the parameter rows in 16 categories at most, mixing plain, enumeration,
// range and structure rows, so that each OK adds many parts. On that file:
// - without a window: the file read, the editor's rows opened, and OK (the
//   category list and the write, as `profile-probe param-rows --regenerate`
//   runs it) with a frame that refreshes nothing;
// - in the window: the program started offscreen in a program folder of
//   its own, the file opened, Tools > Part/element batch creation >
//   Parameter information opened, and its OK clicked, up to the return of
//   the menu command (the rows read from the grid, their check, the
//   question answered, the write and the tree pane built again).
// BENCH_REPEAT (default 3) runs each; the least CPU time counts.
// One line per case: rows, categories, the profile's parts after OK, the
// CPU seconds of each OK, their ratio and the window's OK per row. Goals:
// the window's OK at most 2 x the one without, and linear: its time per
// row at the largest count at most 1.5 x that at the smallest. A case or
// the whole over a goal prints OVER and makes the exit status 1; 2 when a
// case could not run.
//
//   cmake --build BUILD --target ok-window-bench && BUILD/tools/ok-window-bench

#include "bench/ParamBenchSupport.h"
#include "bench/ProgramFolder.h"
#include "editor/CommandManager.h"
#include "paraminfo/DialogVXNETParam.h"
#include "paraminfo/ParamGenerator.h"
#include "paraminfo/ParamOpening.h"
#include "paraminfo/ParamWriting.h"
#include "platform/Message.h"
#include "editor/ProfileView.h"
#include "shell/MainFrame.h"
#include "shell/TalliskerApp.h"
#include "shell/resource/ResourceIds.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <tuple>

using namespace bench;

namespace {

constexpr double GOAL_RATIO = 2.0;
constexpr double GOAL_LINEAR = 1.5;
constexpr int MAX_CATEGORIES = 16;
constexpr int EXIT_OVER = 1;
constexpr int EXIT_FAILED = 2;

int EnvCount(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

struct ST_CASE {
    int nRows = 0;
    QString strPath;
    int nCategories = 0;
    qsizetype nParts = 0;
    double dWindowless = std::numeric_limits<double>::max();
    double dWindow = std::numeric_limits<double>::max();
    // The write alone with the window's frame: OK's commands reporting to
    // the main window and its tree pane, without the dialog's own checks.
    double dWindowWrite = std::numeric_limits<double>::max();
    // The tree pane's builds during the window's OK (each empties its model).
    int nTreeBuilds = 0;
};

qsizetype PartCount(const CMSF_Profile_ProfileData* pProfile)
{
    qsizetype n = 0;
    for (const auto* pSection : pProfile ? pProfile->Sections() : CConstNodeList<CMSF_Profile_SectionInfo>())
        n += pSection->m_arrParts.size();
    return n;
}

// The project of the case, written by the editor's own OK.
bool WriteProject(CCommonUtility& utility, ST_CASE& c, int nSpareParts)
{
    CBenchFrame frame(utility);
    CMSF_Profile_SectionInfo* pCommIf = nullptr;
    CMSF_Profile_SectionInfo* pBlock = nullptr;
    NewProfile(utility, &pCommIf, &pBlock);
    // The sections every profile the window opens holds.
    for (const auto& [label, dwSection, part, dwPart] :
         {std::tuple{"FileSection", SECTIONTYPE_FILE, "FileInfo", PARTTYPE_FILE_INFO},
          {"DeviceSection", SECTIONTYPE_DEVICE, "DeviceInfo", PARTTYPE_DEVICE_INFO}}) {
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = QString::fromLatin1(label);
        pSection->m_dwSectionType = dwSection;
        utility.m_pProfile->AddSection(pSection);
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = QString::fromLatin1(part);
        pPart->m_dwPartType = dwPart;
        pPart->m_dwLoaded = 1;
        pSection->AddPart(pPart);
    }
    auto* pSpare = new CMSF_Profile_SectionInfo;
    pSpare->m_strLabel = QStringLiteral("Spare");
    pSpare->m_dwSectionType = SECTIONTYPE_BLOCK;
    utility.m_pProfile->AddSection(pSpare);
    for (int i = 0; i < nSpareParts; ++i) {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = QStringLiteral("Spare%1").arg(i);
        pPart->m_dwPartType = PARTTYPE_BLOCK_PARAMETER;
        pPart->m_dwLoaded = 1;
        pSpare->AddPart(pPart);
    }
    CParamRowSet source;
    source.m_arrCommIfSections = {pCommIf};
    source.m_arrBlockSections = {pBlock};
    source.m_dwTypeCode = DEVICE_MODEL_KIND;
    source.m_bAutoSetting = 1;
    const int nRows = c.nRows;
    AddParamRows(source, nRows, [nRows](int i) {
        return QStringLiteral("Group%1").arg(qint64(i) * MAX_CATEGORIES / nRows);
    });
    source.RebuildGroups();
    c.nCategories = int(source.m_arrGroups.size());
    CParamGenerator(source, &frame).WriteParamData();
    CommandManager::GetInstance()->Clear();
    utility.SaveProfile(c.strPath);
    utility.CloseProfile();
    return true;
}

// OK without a window on the rows the editor opens from the file.
bool TimeWindowless(CCommonUtility& utility, ST_CASE& c)
{
    CBenchFrame frame(utility);
    for (int n = EnvCount("BENCH_REPEAT", 3); n > 0; --n) {
        utility.m_pProfile = new CMSF_Profile_ProfileData(c.strPath, DEVICE_MODEL_KIND);
        CParamRowSet rows;
        rows.m_dwTypeCode = DEVICE_MODEL_KIND;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, utility.m_pProfile, nullptr);
        bool bDone = opening.nOutcome == PINFO_OPEN_READ && rows.m_arrRows.size() == c.nRows;
        if (!bDone)
            std::fprintf(stderr, "the editor opened %d rows of %d (outcome %d): %s\n", int(rows.m_arrRows.size()),
                         c.nRows, opening.nOutcome, qPrintable(opening.strMessage));
        if (bDone) {
            const double dStart = CpuSeconds();
            BuildCategoryList(rows);
            QString error;
            const ST_AUTO_SETTING_INPUT autoSetting{opening.stAutoSetting.bChecked, opening.stAutoSetting.strHeaderType};
            bDone = WriteParamInfo(rows, &frame, 1, autoSetting, &error) != 0;
            c.dWindowless = std::min(c.dWindowless, CpuSeconds() - dStart);
            if (!bDone)
                std::fprintf(stderr, "OK without a window failed: %s\n", qPrintable(error));
        }
        CommandManager::GetInstance()->Clear();
        utility.CloseProfile();
        if (!bDone)
            return false;
    }
    return true;
}

bool OpenInWindow(CTalliskerApp& app, const ST_CASE& c)
{
    app.CloseCurrentProfile();
    CommandManager::GetInstance()->Clear();
    app.OpenProfileFile(c.strPath);
    if (!app.m_clsCommonUtility.m_bProfileOpen) {
        std::fprintf(stderr, "the window did not open %s\n", qPrintable(c.strPath));
        return false;
    }
    QApplication::processEvents();
    return true;
}

// The write of OK on the rows the editor opens, reporting to the main window.
bool TimeWindowWrite(CTalliskerApp& app, ST_CASE& c)
{
    if (!OpenInWindow(app, c))
        return false;
    CParamRowSet rows;
    rows.m_dwTypeCode = DEVICE_MODEL_KIND;
    const _ST_PARAM_OPENING opening = OpenParamRows(rows, app.m_clsCommonUtility.m_pProfile, nullptr);
    if (opening.nOutcome != PINFO_OPEN_READ)
        return false;
    CMessageRecorder messages;
    const double dStart = CpuSeconds();
    BuildCategoryList(rows);
    QString error;
    const ST_AUTO_SETTING_INPUT autoSetting{opening.stAutoSetting.bChecked, opening.stAutoSetting.strHeaderType};
    const bool bDone = WriteParamInfo(rows, app.m_pMainWnd, 1, autoSetting, &error) != 0;
    c.dWindowWrite = std::min(c.dWindowWrite, CpuSeconds() - dStart);
    if (!bDone)
        std::fprintf(stderr, "the write with the window's frame failed: %s\n", qPrintable(error));
    CommandManager::GetInstance()->Clear();
    return bDone;
}

// OK clicked in the editor opened from the menu of the window.
bool TimeWindow(CTalliskerApp& app, ST_CASE& c)
{
    for (int n = EnvCount("BENCH_REPEAT", 3); n > 0; --n) {
        if (!TimeWindowWrite(app, c) || !OpenInWindow(app, c))
            return false;
        CMessageRecorder messages;
        double dStart = -1.0;
        bool bClosed = false;
        auto* pTimer = new QTimer;
        pTimer->setInterval(10);
        QObject::connect(pTimer, &QTimer::timeout, [&, pTimer] {
            auto* pDialog = qobject_cast<DialogVXNETParam*>(QApplication::activeModalWidget());
            if (!pDialog || !pDialog->isVisible())
                return;
            pTimer->stop();
            pTimer->deleteLater();
            messages.m_arrAnswers = {IDOK};
            dStart = CpuSeconds();
            pDialog->GetOkButton()->click();
            bClosed = !pDialog->isVisible();
            if (!bClosed)
                pDialog->reject();
        });
        pTimer->start();
        int nTreeBuilds = 0;
        QAbstractItemModel* pTreeModel = app.m_pMainWnd->GetProfileView()->GetTree().model();
        const QMetaObject::Connection counting = QObject::connect(
            pTreeModel, &QAbstractItemModel::modelReset, [&nTreeBuilds, &dStart] { nTreeBuilds += dStart >= 0; });
        app.m_pMainWnd->OnCommand(ID_PARAM_INFO_EDITOR);
        const double dEnd = CpuSeconds();
        QObject::disconnect(counting);
        c.nTreeBuilds = nTreeBuilds;
        if (dStart < 0 || !bClosed) {
            std::fprintf(stderr, "the editor's OK in the window did not close it\n");
            for (const ST_SHOWN_MESSAGE& message : std::as_const(messages.m_arrMessages))
                std::fprintf(stderr, "message %u: %s\n", message.id, qPrintable(message.text));
            return false;
        }
        c.dWindow = std::min(c.dWindow, dEnd - dStart);
        c.nParts = PartCount(app.m_clsCommonUtility.m_pProfile);
    }
    app.CloseCurrentProfile();
    CommandManager::GetInstance()->Clear();
    return true;
}

int Run(const QList<int>& sizes)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/bin");
    if (!dir.isValid() || !MakeProgramFolder(folder)) {
        std::fprintf(stderr, "cannot make the program folder\n");
        return EXIT_FAILED;
    }
    QList<ST_CASE> cases;
    for (int nRows : sizes) {
        ST_CASE c;
        c.nRows = nRows;
        c.strPath = dir.filePath(QStringLiteral("ok%1.kvdproj").arg(nRows));
        cases.append(c);
    }
    const int nSpareParts = EnvCount("BENCH_PARTS", 2000);

    // Without a window first: the files and the reference times.
    {
        const std::unique_ptr<CResourceModule> pTexts =
            CResourceModule::Load(folder + QStringLiteral("/Tallisker_RC.so"));
        if (!pTexts)
            return EXIT_FAILED;
        const CModuleStateGuard texts(pTexts->Strings());
        CMessageRecorder messages;
        CCommonUtility utility(folder);
        utility.m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
        if (utility.LoadProfilePluginFromFolder(folder + QStringLiteral("/PublicPlugin/")) != 1) {
            std::fprintf(stderr, "cannot load the format plug-in\n");
            return EXIT_FAILED;
        }
        bool bDone = true;
        for (ST_CASE& c : cases)
            bDone = bDone && WriteProject(utility, c, nSpareParts) && TimeWindowless(utility, c);
        utility.CloseProfile();
        utility.UnloadPlugins();
        utility.FreeSettings();
        if (!bDone)
            return EXIT_FAILED;
    }

    bool bDone = true;
    {
        CTalliskerApp app(folder);
        if (app.InitInstance({folder + QStringLiteral("/Tallisker")}) != 1 || !app.m_pMainWnd) {
            std::fprintf(stderr, "the program did not start\n");
            return EXIT_FAILED;
        }
        app.m_pMainWnd->resize(1100, 800);
        app.m_pMainWnd->show();
        QApplication::processEvents();
        for (ST_CASE& c : cases)
            bDone = bDone && TimeWindow(app, c);
        app.ExitInstance();
    }
    SetCurrentStringTable(nullptr);
    if (!bDone)
        return EXIT_FAILED;

    std::printf("parameter editor's OK, in a project of %d more parts\n", nSpareParts);
    std::printf("%7s %10s %7s %6s %11s %11s %7s %11s %7s %11s  goal: at most %.0f x the OK without a window\n",
                "rows", "categories", "parts", "trees", "no window s", "write s", "/none", "dialog OK s", "/none",
                "us per row", GOAL_RATIO);
    bool bOver = false;
    for (const ST_CASE& c : cases) {
        const double dWriteRatio = c.dWindowWrite / c.dWindowless;
        const double dRatio = c.dWindow / c.dWindowless;
        const bool bCaseOver = dRatio > GOAL_RATIO || dWriteRatio > GOAL_RATIO;
        bOver = bOver || bCaseOver;
        std::printf("%7d %10d %7lld %6d %11.3f %11.3f %6.2fx %11.3f %6.2fx %11.1f  %s\n", c.nRows, c.nCategories,
                    static_cast<long long>(c.nParts), c.nTreeBuilds, c.dWindowless, c.dWindowWrite, dWriteRatio,
                    c.dWindow, dRatio, c.dWindow / c.nRows * 1e6, bCaseOver ? "OVER" : "ok");
    }
    // Per row at the largest count against the smallest: a rebuild per
    // added part would grow it with the rows.
    const auto spread = [&cases](double ST_CASE::*time) {
        return cases.size() > 1 ? (cases.last().*time / cases.last().nRows) / (cases.first().*time / cases.first().nRows)
                                : 1.0;
    };
    const double dWriteSpread = spread(&ST_CASE::dWindowWrite);
    const double dSpread = spread(&ST_CASE::dWindow);
    const bool bLinear = dWriteSpread <= GOAL_LINEAR && dSpread <= GOAL_LINEAR;
    std::printf("  per row, largest count against smallest: write %.2f x, dialog OK %.2f x (goal at most %.1f): %s\n",
                dWriteSpread, dSpread, GOAL_LINEAR, bLinear ? "linear" : "OVER");
    std::fflush(stdout);
    return bOver || !bLinear ? EXIT_OVER : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        bool ok = false;
        const int n = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || n <= 0) {
            std::fprintf(stderr, "usage: ok-window-bench [ROWS...]\n");
            return EXIT_FAILED;
        }
        sizes.append(n);
    }
    if (sizes.isEmpty())
        sizes = {1000, 2000, 7000};
    std::sort(sizes.begin(), sizes.end());
    return Run(sizes);
}
