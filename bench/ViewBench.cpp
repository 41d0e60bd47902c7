// view-bench: times what the window does with a large profile, offscreen,
// with the program's texts and the format plug-in of the build's program
// folder.
//
//   view-bench view FILE   reads FILE, opens its largest part's work view
//   view-bench keys FILE   the same, then types into the view's last row
//   view-bench tree FILE   reads FILE, rebuilds the tree pane
//
// Prints one line of "name=value" pairs: the seconds of the step measured
// (wall time; for "view" also the process's CPU time of the opening), and
// for "view" the resident memory with the profile closed and with the
// view open (kB), each also after the heap's free pages went back; "keys"
// adds the CPU seconds per key typed, the view painted after each.

#include "bench/ResidentMemory.h"
#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/EditorFrame.h"
#include "editor/ProfileView.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "model/ProfileModel.h"
#include "platform/Grid.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// Lets the window lay itself out and paint until nothing is left to do.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class CBenchFrame : public IEditorFrame
{
public:
    void ActivateDocumentView(CMSF_Profile_PartInfo* pPart, int bRefill) override
    {
        m_pManager->ActivateDocumentView(pPart, bRefill);
    }
    void RefreshProfileRoot() override {}
    CMSF_Profile_ProfileData* GetCurrentProfile() override { return m_pUtility->m_pProfile; }
    CCommonUtility* GetCommonUtility() override { return m_pUtility; }

    CWorkDocManager* m_pManager = nullptr;
    CCommonUtility* m_pUtility = nullptr;
};

// Types KEY_COUNT letters into the cell of the view's last row and second
// column, key by key, and ends the edit with Escape; the CPU seconds per key.
double TypeKeys(CWorkView* pView)
{
    constexpr int KEY_COUNT = 20;
    if (!pView)
        return -1;
    CGrid& grid = pView->m_grid;
    grid.Select(grid.Rows() - 1, std::min(2, grid.Cols() - 1));
    grid.setFocus();
    Settle();
    auto press = [](int nKey, const QString& text) {
        QWidget* pTarget = QApplication::focusWidget();
        if (!pTarget)
            return;
        QKeyEvent down(QEvent::KeyPress, nKey, Qt::NoModifier, text);
        QApplication::sendEvent(pTarget, &down);
        QKeyEvent up(QEvent::KeyRelease, nKey, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : pTarget, &up);
        Settle();
    };
    const double dStart = CpuSeconds();
    for (int i = 0; i < KEY_COUNT; ++i)
        press(Qt::Key_A, QStringLiteral("a"));
    const double dPerKey = (CpuSeconds() - dStart) / KEY_COUNT;
    press(Qt::Key_Escape, QString());
    return dPerKey;
}

CMSF_Profile_PartInfo* LargestPart(CMSF_Profile_ProfileData& profile)
{
    CMSF_Profile_PartInfo* pLargest = nullptr;
    int nLargest = -1;
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        for (CMSF_Profile_PartInfo* pPart : pSection ? pSection->m_arrParts : CMSF_Profile_PartArray()) {
            const int nCount = pPart ? pPart->GetElemCount() : -1;
            if (nCount > nLargest) {
                nLargest = nCount;
                pLargest = pPart;
            }
        }
    }
    return pLargest;
}

int Run(bool bView, bool bKeys, const QString& path)
{
    const std::unique_ptr<CResourceModule> pModule =
        CResourceModule::Load(QStringLiteral(BENCH_PROGRAM_DIR "/Tallisker_RC.so"));
    if (!pModule) {
        std::fprintf(stderr, "cannot load the resource module of " BENCH_PROGRAM_DIR "\n");
        return 1;
    }
    SetCurrentStringTable(&pModule->Strings());
    CCommonUtility utility(QStringLiteral(BENCH_PROGRAM_DIR));
    utility.m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
    if (utility.LoadProfilePluginFromFolder(QStringLiteral(BENCH_PROGRAM_DIR "/PublicPlugin/")) != 1) {
        std::fprintf(stderr, "cannot load the format plug-in of " BENCH_PROGRAM_DIR "\n");
        return 1;
    }
    int nResult = 0;
    {
        QMainWindow window;
        auto* pArea = new QMdiArea(&window);
        pArea->setViewMode(QMdiArea::TabbedView);
        window.setCentralWidget(pArea);
        CBenchFrame frame;
        frame.m_pUtility = &utility;
        CWorkDocManager manager(&frame, pArea);
        frame.m_pManager = &manager;
        auto* pTreePane = new CProfileView(&frame, QStringLiteral("Profile"), &window);
        window.addDockWidget(Qt::LeftDockWidgetArea, pTreePane);
        window.resize(1600, 1000);
        window.show();
        Settle();
        malloc_trim(0);
        const long nClosedKb = ResidentKb();

        QElapsedTimer timer;
        timer.start();
        utility.m_pProfile = new CMSF_Profile_ProfileData(path, 0);
        const double dRead = timer.nsecsElapsed() / 1e9;
        timer.restart();
        pTreePane->RebuildProfileTree();
        Settle();
        const double dTree = timer.nsecsElapsed() / 1e9;
        if (!bView) {
            std::printf("read_s=%.4f tree_s=%.4f sections=%d\n", dRead, dTree,
                        int(utility.m_pProfile->m_arrSections.size()));
        } else if (CMSF_Profile_PartInfo* pPart = LargestPart(*utility.m_pProfile)) {
            timer.restart();
            const double dCpuStart = CpuSeconds();
            frame.ActivateDocumentView(pPart, 0);
            Settle();
            const double dOpen = timer.nsecsElapsed() / 1e9;
            const double dOpenCpu = CpuSeconds() - dCpuStart;
            const long nOpenKb = ResidentKb();
            malloc_trim(0);
            const long nOpenTrimmedKb = ResidentKb();
            std::printf("read_s=%.4f tree_s=%.4f open_s=%.4f open_cpu_s=%.4f members=%d closed_kb=%ld open_kb=%ld "
                        "open_trimmed_kb=%ld",
                        dRead, dTree, dOpen, dOpenCpu, pPart->GetElemCount(), nClosedKb, nOpenKb, nOpenTrimmedKb);
            if (bKeys)
                std::printf(" key_cpu_s=%.4f", TypeKeys(manager.GetActiveView()));
            std::printf("\n");
        } else {
            std::fprintf(stderr, "%s holds no part\n", qPrintable(path));
            nResult = 1;
        }
        std::fflush(stdout);
        // The views point into the profile: they go first.
        manager.CloseAllDocuments();
        CommandManager::GetInstance()->Clear();
        utility.CloseProfile();
    }
    utility.UnloadPlugins();
    utility.FreeSettings();
    SetCurrentStringTable(nullptr);
    return nResult;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool bKeys = argc == 3 && std::strcmp(argv[1], "keys") == 0;
    if (argc != 3 || (!bKeys && std::strcmp(argv[1], "view") != 0 && std::strcmp(argv[1], "tree") != 0)) {
        std::fprintf(stderr, "usage: view-bench view|keys|tree FILE\n");
        return 2;
    }
    return Run(bKeys || std::strcmp(argv[1], "view") == 0, bKeys, QString::fromLocal8Bit(argv[2]));
}
