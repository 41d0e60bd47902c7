// Shows the parameter editor dialog for a look at its layout: over a profile
// with generated parameter information, or with "empty" over one without;
// "invalid" presses OK on a bad address so that the marked cell shows.
// Not a test; the screenshot tool runs it.

#include "paraminfo/DialogVXNETParam.h"

#include "ParamTestSupport.h"
#include "platform/Grid.h"
#include "platform/ResourceModule.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    auto pModule = CResourceModule::Load(QStringLiteral(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so"));
    if (!pModule)
        return 1;
    SetCurrentStringTable(&pModule->Strings());
    param_test::CParamProfile profile;
    if (argc < 2 || QString::fromLocal8Bit(argv[1]) != QLatin1String("empty"))
        profile.Generate();
    if (argc >= 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("invalid")) {
        QTimer::singleShot(300, [&]() {
            auto* pDialog = qobject_cast<DialogVXNETParam*>(QApplication::activeModalWidget());
            if (!pDialog)
                return;
            pDialog->GetGrid()->setTextMatrix(2, 1, QStringLiteral("1g"));
            pDialog->GetOkButton()->click();
        });
    }
    param_test::CTestFrame frame;
    frame.pProfile = &profile.profile;
    const int result = RunParamInfoEditor(16, &frame);
    SetCurrentStringTable(nullptr);
    return result < 0 ? 2 : 0;
}
