// Shows the enumeration dialog ("enum", the default) or the range dialog
// ("range") with a few values for a look at their layout; "invalid" shows
// the range dialog after an OK that the check refused. With a second
// argument the window is saved there as a PNG and the program ends. Not a
// test; the screenshot tool runs it.

#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogRangeSet.h"

#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    auto pModule = CResourceModule::Load(QStringLiteral(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so"));
    if (!pModule)
        return 1;
    SetCurrentStringTable(&pModule->Strings());
    const QString mode = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("enum");
    if (argc >= 3) {
        const QString out = QString::fromLocal8Bit(argv[2]);
        QTimer::singleShot(800, [out]() {
            if (QWidget* pDialog = QApplication::activeModalWidget()) {
                pDialog->grab().save(out);
                pDialog->close();
            }
        });
    }
    int result = 0;
    if (mode == QLatin1String("enum")) {
        DialogEnumSet holder;
        holder.m_arrEntries = {{QStringLiteral("0"), QStringLiteral("Stopped")},
                               {QStringLiteral("1"), QStringLiteral("Running")},
                               {QStringLiteral("0x1F"), QStringLiteral("Fault\r\nreset needed")}};
        result = RunDetailDialog(&holder, nullptr);
    } else {
        DialogRangeSet holder;
        holder.SetLowerBound(QStringLiteral("-100"));
        holder.SetUpperBound(QStringLiteral("100"));
        if (mode == QLatin1String("invalid")) {
            QTimer::singleShot(300, [&]() {
                auto* pDialog = qobject_cast<DialogRangeSetWindow*>(QApplication::activeModalWidget());
                if (!pDialog)
                    return;
                pDialog->GetGrid()->setTextMatrix(1, 2, QStringLiteral("-200"));
                // The refusal's message box would cover the marks.
                CMessageRecorder quiet;
                pDialog->OnBnClickedOk();
            });
        }
        result = RunDetailDialog(&holder, nullptr);
    }
    SetCurrentStringTable(nullptr);
    return result;
}
