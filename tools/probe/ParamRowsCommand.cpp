/*
 * Opens a profile's parameter rows, prints the outcome, the messages and the rows, and on request
 * generates the parameter information again from those rows and saves the profile. The steps run
 * inside the function handed to RunRowsCommand and share one CParamRowSet: the opening fills it,
 * the printing reads it, and the category building and the writing work on it in turn. An opening
 * with a message of its own, a set without any filled row or a failed writing ends with 1 before
 * anything is saved.
 */
#include "tools/probe/ParamRowsCommand.h"

#include "core/CommonUtility.h"
#include "paraminfo/ParamOpening.h"
#include "paraminfo/ParamWriting.h"
#include "platform/Message.h"
#include "tools/probe/RowsCommand.h"

#include <algorithm>

namespace {

// The recorder is emptied after printing, so the second call shows just what the writing added.
void PrintMessages(CMessageRecorder& recorder)
{
    for (const ST_SHOWN_MESSAGE& message : std::as_const(recorder.m_arrMessages))
        PrintLine(stdout, QStringLiteral("message: %1 %2")
                              .arg(message.id)
                              .arg(QString(message.text).replace(u'\n', QLatin1String("\\n"))));
    recorder.m_arrMessages.clear();
}

const char* OutcomeName(int nOutcome)
{
    switch (nOutcome) {
    case PINFO_OPEN_EMPTY: return "empty";
    case PINFO_OPEN_READ: return "read";
    case PINFO_OPEN_NO_SECTION: return "no-section";
    case PINFO_OPEN_MISPLACED: return "misplaced";
    case PINFO_OPEN_INCOMPLETE: return "incomplete";
    case PINFO_OPEN_UNREADABLE: return "unreadable";
    case PINFO_OPEN_UNKEPT: return "unkept";
    // Keeps the output line complete for an outcome that has no word here.
    default: return "unknown";
    }
}

}  // namespace

int RunParamRowsCommand(const QStringList& args)
{
    return RunRowsCommand(
        args, QLatin1StringView("--regenerate"), "param-rows",
        [](CCommonUtility& service, CMessageRecorder& messages, const QString& output) {
            CParamRowSet rows;
            // Set before the opening, because OpenParamRows is passed the rows and the profile but
            // not the service it could ask for the kind.
            rows.m_dwTypeCode = static_cast<quint32>(service.GetDeviceModelKind());
            const _ST_PARAM_OPENING opening = OpenParamRows(rows, service.m_pProfile, nullptr);
            PrintLine(stdout, QStringLiteral("open: ") + QString::fromLatin1(OutcomeName(opening.nOutcome)));
            // The opening's own message travels in its result and not through the recorder, so it
            // is printed separately.
            if (opening.nResult != 0)
                PrintLine(stdout, QStringLiteral("message: %1 %2")
                                      .arg(opening.nMessageId)
                                      .arg(QString(opening.strMessage).replace(u'\n', QLatin1String("\\n"))));
            PrintMessages(messages);
            for (const QString& line : FormatParamRows(rows))
                PrintLine(stdout, line);
            // Tested after the rows are printed, so a refused opening still shows which rows it
            // produced.
            if (opening.nResult != 0)
                return 1;
            if (output.isEmpty())
                return 0;
            // Without rows there is nothing to regenerate: what the writing
            // would make of none (parts without members) is no project the
            // editor reads back, so nothing is written.
            if (std::all_of(rows.m_arrRows.cbegin(), rows.m_arrRows.cend(), IsEmptyParamRow)) {
                // all_of is also true for an empty list, so a project with no rows and one with
                // nothing but empty rows are refused alike.
                PrintLine(stdout, QStringLiteral("regenerate: refused: the project holds no parameter rows, so there "
                                                 "is nothing to write; %1 was not written")
                                      .arg(output));
                return 1;
            }

            CProbeFrame frame(service);
            // Has to come before WriteParamInfo, which is given the same row set with its
            // categories in place.
            BuildCategoryList(rows);
            ST_AUTO_SETTING_INPUT autoSetting;
            // Tick and header type are taken over from the opening, so writing again keeps the
            // setting the profile came with.
            autoSetting.bTicked = opening.stAutoSetting.bChecked;
            autoSetting.strHeaderType = opening.stAutoSetting.strHeaderType;
            QString error;
            // The third argument is 1 only when the opening really read existing information; any
            // other outcome that gets this far passes 0.
            const int written =
                WriteParamInfo(rows, &frame, opening.nOutcome == PINFO_OPEN_READ ? 1 : 0, autoSetting, &error);
            PrintLine(stdout, written ? QStringLiteral("regenerate: ok") : QStringLiteral("regenerate: ") + error);
            PrintMessages(messages);
            PrintHistory();
            // The history is printed first, so it can be looked at for a failed writing too.
            if (!written)
                return 1;
            service.SaveProfile(output);
            return 0;
        });
}
