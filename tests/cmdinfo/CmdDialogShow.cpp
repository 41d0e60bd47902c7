// Shows the command list for a look at its layout, over a few commands;
// with "rw" the read/write dialog of the first command opens over it.
// Not a test; the screenshot tool runs it.

#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"

#include <QApplication>
#include <QTimer>

namespace {

// Adds the rows in list order, so the order of the braces is the order of the lines shown. The
// kind is set first, on the still empty array.
CDataCmdArray Array(int kind, std::initializer_list<CDataBaseCmd*> rows)
{
    CDataCmdArray array;
    array.SetKind(kind);
    for (CDataBaseCmd* pRow : rows)
        array.Add(pRow);
    return array;
}

CDataCmdInfo* Command(int kind, const QString& name, const QString& comment, const CDataCmdArray& details,
                      int addresses)
{
    // The constructor gets "0" and field 2 is overwritten right after, so Command(..., 2) leaves
    // the text "2" there.
    auto* pData = new CDataCmdData(kind, QStringLiteral("100"), QStringLiteral("0"), &details, nullptr);
    pData->SetText(2, QString::number(addresses));
    const CDataCmdArray data = Array(CMDROW_DATA, {pData});
    return new CDataCmdInfo(kind, name, comment, &data);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The module has to live until the string table is reset below, because the table installed
    // next is a pointer into it.
    auto pModule = CResourceModule::Load(QStringLiteral(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so"));
    if (!pModule)
        return 1;
    SetCurrentStringTable(&pModule->Strings());

    // Built before the details, because the "status" detail takes the address of this array.
    const CDataCmdArray members = Array(CMDROW_STRUCT_SET, {new CDataCmdStructSet(
        QStringLiteral("UINT16"), QStringLiteral("mode"), QStringLiteral("operating mode"), QStringLiteral("0.0"),
        "", "", 0, "", "", 0, nullptr)});
    const CDataCmdArray readDetails = Array(
        CMDROW_DETAIL,
        {new CDataCmdDetail(QStringLiteral("STRUCT"), QStringLiteral("status"), QStringLiteral("device status"), "",
                            "", 0, "", "", 1, &members, 0, nullptr, ""),
         new CDataCmdDetail(QStringLiteral("INT16"), QStringLiteral("temperature"), QStringLiteral("in 0.1 degrees"),
                            QStringLiteral("0.1"), QStringLiteral("degC"), 1, QStringLiteral("1000"),
                            QStringLiteral("-400"), 0, nullptr, 0, nullptr, ""),
         new CDataCmdDetail(QStringLiteral("WORD"), QStringLiteral("flags"), "", "", "", 0, "", "", 0, nullptr, 0,
                            nullptr, "")});
    // Apart from its type, this detail carries just its last text, "00FF"; the name and the other
    // texts stay blank.
    const CDataCmdArray fixedDetails = Array(
        CMDROW_DETAIL, {new CDataCmdDetail(QStringLiteral("WORD"), "", "", "", "", 0, "", "", 0, nullptr, 0, nullptr,
                                           QStringLiteral("00FF"))});
    CDataCmdOperator rows;
    rows.GetRows().SetKind(CMDROW_INFO);
    rows.GetRows().Add(Command(CMDKIND_READ, QStringLiteral("ReadStatus"), QStringLiteral("reads the status"),
                               readDetails, 2));
    // The CR LF puts a comment of two lines into the list.
    rows.GetRows().Add(Command(CMDKIND_FIXED_WRITE, QStringLiteral("Reset"), QStringLiteral("resets the device\r\nand its counters"),
                               fixedDetails, 0));
    rows.GetRows().Add(new CDataCmdInfo(CMDKIND_ERROR_CLEAR, QStringLiteral("ClearErrors"),
                                        QStringLiteral("clears the error list"), nullptr));

    CDlgCmdInfo dialog;
    if (argc >= 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("rw"))
        QTimer::singleShot(300, [&dialog] { dialog.OnCellAction(1, 4); });
    const int result = dialog.DoModal(rows);
    SetCurrentStringTable(nullptr);
    // OK and Cancel both count as a normal end; another result gives exit code 1, as a failed load
    // does.
    return result == IDOK || result == IDCANCEL ? 0 : 1;
}
