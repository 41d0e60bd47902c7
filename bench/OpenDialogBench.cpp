// open-dialog-bench: what each File > Open left with Esc costs the program
// in memory. Starts the program's window offscreen in a program folder of
// its own (the build's program, its texts, the format plug-in and the TSN
// device model, with the shipped type configured), runs File > Open
// BENCH_DIALOGS times (default 30), each closed with Esc, and prints after
// each the resident memory (VmRSS) and the bytes the allocator has handed
// out. Goal: from the third dialog on, less than 20 kB more in use per
// dialog on average (each dialog made anew took some 230 kB into the
// style's pixmap cache until that cache was full, about 11 MB later).
//
//   open-dialog-bench        (cmake --build BUILD --target open-dialog-bench)

#include "bench/ProgramFolder.h"
#include "bench/ResidentMemory.h"
#include "core/CommonUtility.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "shell/FileAssociation.h"
#include "shell/MainFrame.h"
#include "shell/TalliskerApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <memory>

using bench::MakeProgramFolder;

namespace {

constexpr double GOAL_KB_PER_DIALOG = 20.0;

long AllocatedKb()
{
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

// Presses Esc in the file dialog once it is up.
void CloseOpenDialogWithEsc()
{
    auto* pTimer = new QTimer;
    pTimer->setInterval(20);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer] {
        auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!pDialog || !pDialog->isVisible())
            return;
        QWidget* pFocus = QApplication::focusWidget();
        QWidget* pTarget = pFocus && pFocus->window() == pDialog ? pFocus : pDialog;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(pTarget, &press);
        pTimer->stop();
        pTimer->deleteLater();
    });
    pTimer->start();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int dialogs = qEnvironmentVariableIsSet("BENCH_DIALOGS") ? qEnvironmentVariableIntValue("BENCH_DIALOGS") : 30;
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/bin");
    if (!dir.isValid() || !MakeProgramFolder(folder)) {
        std::fprintf(stderr, "cannot make the program folder\n");
        return 1;
    }
    int nResult = 0;
    {
        CTalliskerApp app(folder);
        if (app.InitInstance({folder + QStringLiteral("/Tallisker")}) != 1 || !app.m_pMainWnd) {
            std::fprintf(stderr, "the program did not start\n");
            return 1;
        }
        app.m_pMainWnd->show();
        QApplication::processEvents();
        std::printf("File > Open left with Esc, %d times\n%8s %12s %14s\n", dialogs, "dialog", "resident kB",
                    "allocated kB");
        long allocatedAtThird = 0;
        long allocated = 0;
        for (int i = 1; i <= dialogs; ++i) {
            CloseOpenDialogWithEsc();
            app.OnFileOpen();
            for (int n = 0; n < 3; ++n)
                QApplication::processEvents();
            allocated = AllocatedKb();
            if (i == 3)
                allocatedAtThird = allocated;
            std::printf("%8d %12ld %14ld\n", i, ResidentKb(), allocated);
        }
        if (dialogs > 3) {
            const double perDialog = double(allocated - allocatedAtThird) / (dialogs - 3);
            const bool bMet = perDialog < GOAL_KB_PER_DIALOG;
            std::printf("  allocated growth from the third dialog on: %.1f kB per dialog (goal < %.0f): %s\n",
                        perDialog, GOAL_KB_PER_DIALOG, bMet ? "met" : "NOT met");
            nResult = bMet ? 0 : 2;
        }
        app.ExitInstance();
    }
    SetCurrentStringTable(nullptr);
    return nResult;
}
