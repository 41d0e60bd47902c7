/*
 * Loads a profile's command rows through the controller, prints them as an indented tree and, when
 * an output path is given, puts them back into the profile and saves it. The work sits in the
 * function handed to RunRowsCommand, which receives the service, the message recorder and the
 * output path. Loaded rows pass two judgements before ReplaceGeneratedData is called, and each
 * failing stage returns 1, so SaveProfile is reached only after all of them succeeded. The row
 * layouts decide which cells a row shows, while the tree itself comes from the rows' own sub-row
 * arrays.
 */
#include "tools/probe/CmdRowsCommand.h"

#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/CmdRow.h"
#include "core/CommonUtility.h"
#include "platform/Message.h"
#include "tools/probe/RowsCommand.h"

namespace {

// What a row kind is called and which of its fields are printed, in order;
// a negative number is a flag.
struct ST_ROW_LAYOUT {
    int kind;
    const char* name;
    // How many entries of fields are in use. The rest of the array is zero-filled, and a zero
    // would otherwise be printed as text field 0.
    int count;
    // Room for the longest layout, the detail row with 11 entries. Since the sign marks a flag, a
    // flag numbered 0 cannot be expressed here.
    int fields[11];
};

// Looked up by kind, so the order of the rows is free. A kind without an entry prints a line
// holding just its indentation, and its sub-rows still follow.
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
        // An empty slot is passed over without a line, so the printed lines need not match the
        // array's indexes.
        if (!pRow)
            continue;
        QString line = QString(depth * 2, u' ');
        for (const ST_ROW_LAYOUT& layout : ROW_LAYOUTS) {
            if (layout.kind != pRow->GetKind())
                continue;
            QStringList cells;
            for (int n = 0; n < layout.count; ++n) {
                const int field = layout.fields[n];
                // For a detail row the sixth entry is -5, so the sixth cell is GetFlag(5) as a
                // number, while the seventh is GetText(6).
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
    // The style also carries button bits; masking leaves the icon part, so an error box compares
    // equal whatever buttons it has.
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
        // Icon name and text go in with one arg call, so a percent mark followed by a digit in the
        // message text is not taken for a placeholder. Line breaks become a visible backslash and
        // n to keep one message on one line.
        PrintLine(stdout, QStringLiteral("message: %1 %2 %3")
                              .arg(message.id)
                              .arg(IconName(message.style), QString(message.text).replace(u'\n', QLatin1String("\\n"))));
    }
    // The recorder is printed after the load and again after the write; without clearing, the
    // load's messages would appear twice.
    recorder.m_arrMessages.clear();
}

}  // namespace

int RunCmdRowsCommand(const QStringList& args)
{
    return RunRowsCommand(args, QLatin1StringView("--resave"), "cmd-rows",
                          [](CCommonUtility& service, CMessageRecorder& messages, const QString& output) {
                              CProbeFrame frame(service);
                              // The controller is given the frame's address, so the frame is
                              // declared first and is destroyed after it.
                              CCmdInfoController controller(&service, &frame);
                              CDataCmdOperator rows;
                              const int loaded = controller.Load(rows);
                              PrintLine(stdout, QStringLiteral("load: 0x") + QString::number(loaded, 16));
                              PrintMessages(messages);
                              // Rows and messages are printed before the load status is judged, so
                              // a failed load still shows what it left behind.
                              PrintRows(rows.GetRows(), 0);
                              if (loaded != CNVSTATUS_OK)
                                  return 1;
                              if (output.isEmpty())
                                  return 0;

                              // As the window's OK: rows without a command
                              // are refused (the command list's own words),
                              // then the road's check judges what OK would
                              // write; a refusal writes nothing. (The list's
                              // other form rules are the grid's, for what a
                              // user types.)
                              CChkCmdInfo checker;
                              // A zero from Check is not enough to refuse: the result codes must
                              // also hold CHKCMD_NO_COMMAND. Rows that fail for other reasons
                              // alone go on to JudgeWrite.
                              if (checker.Check(&rows, 1) == 0
                                  && checker.GetResultCodes().contains(CHKCMD_NO_COMMAND)) {
                                  QString refusal;
                                  checker.GetMessage(&refusal);
                                  PrintLine(stdout, QStringLiteral("refused: ") + refusal);
                                  return 1;
                              }
                              QStringList refusals;
                              // JudgeWrite can say no in two ways, by a status other than
                              // CNVSTATUS_OK or by an OK status with refusals in the list, so both
                              // have to be looked at.
                              if (const int judged = controller.JudgeWrite(rows, &refusals); judged != CNVSTATUS_OK) {
                                  PrintLine(stdout, QStringLiteral("save: 0x") + QString::number(judged, 16));
                                  return 1;
                              }
                              if (!refusals.isEmpty()) {
                                  PrintLine(stdout, QStringLiteral("refused: ") + refusals.join(QStringLiteral("\\n")));
                                  return 1;
                              }
                              const int saved = controller.ReplaceGeneratedData(rows);
                              PrintLine(stdout, QStringLiteral("save: 0x") + QString::number(saved, 16));
                              PrintMessages(messages);
                              PrintHistory();
                              // Status, messages and history are already printed at this point, so
                              // a failed write is fully reported although no file is saved.
                              if (saved != CNVSTATUS_OK)
                                  return 1;
                              service.SaveProfile(output);
                              return 0;
                          });
}
