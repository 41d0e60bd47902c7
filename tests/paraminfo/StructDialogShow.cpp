// Shows the structure dialog for a look at its layout: three members (one
// with a range and a comment of two lines, one with an enumeration) and the
// empty rows below; with "invalid" OK is pressed on an overlapping offset
// so the marked cell shows.
// Not a test; the screenshot tool runs it.

#include "paraminfo/DialogStructSet.h"

#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"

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
    {
        DialogStructSet set;
        const char* const members[][5] = {
            {"Mode", "WORD", "0.0", "Operating mode", ""},
            {"Speed", "INT16", "1.0", "Set speed\r\nof the motor", "rpm"},
            {"Flags", "BIT_STRING4", "2.0", "", ""},
        };
        for (const auto& m : members) {
            _ST_STRUCT_INFO member;
            member.strName = QString::fromLatin1(m[0]);
            member.strDataType = QString::fromLatin1(m[1]);
            member.strOffset = QString::fromLatin1(m[2]);
            member.strComment = QString::fromLatin1(m[3]);
            member.strEngUnit = QString::fromLatin1(m[4]);
            set.m_arrMembers.append(member);
        }
        set.m_arrMembers[1].nRangeFlag = 1;
        set.m_arrMembers[1].pRangeDlg = std::make_unique<DialogRangeSet>(&set, 1);
        set.m_arrMembers[0].nEnumFlag = 1;
        set.m_arrMembers[0].pEnumDlg = std::make_unique<DialogEnumSet>(&set, 0);
        for (int k = 0; k < 10; ++k)
            set.m_arrMembers.append(_ST_STRUCT_INFO());
        if (argc >= 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("invalid")) {
            SetMessageSink([](const ST_SHOWN_MESSAGE&) { return int(IDOK); });
            QTimer::singleShot(300, [&]() {
                auto* pWindow = qobject_cast<DialogStructSetWindow*>(QApplication::activeModalWidget());
                if (!pWindow)
                    return;
                pWindow->GetGrid()->setTextMatrix(3, STRUCT_COL_OFFSET, QStringLiteral("1.8"));
                pWindow->GetOkButton()->click();
            });
        }
        // "--grab FILE" (last arguments): saves the window as a PNG and closes it.
        const QStringList args = app.arguments();
        const qsizetype nGrab = args.indexOf(QStringLiteral("--grab"));
        if (nGrab >= 0 && nGrab + 1 < args.size()) {
            QTimer::singleShot(800, [&, file = args[nGrab + 1]]() {
                if (QWidget* pWindow = QApplication::activeModalWidget()) {
                    pWindow->grab().save(file);
                    pWindow->hide();
                    QApplication::exit(0);
                }
            });
        }
        RunStructSetDialog(set, nullptr);
    }
    SetCurrentStringTable(nullptr);
    return 0;
}
