#include "shell/FileNameRule.h"

#include "core/UnsafeNameChars.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/resource/ResourceIds.h"

int RefuseUnsafeNameChars(const QString& path)
{
    if (!HoldsUnsafeNameChar(path))
        return 0;
    ShowMessage({}, IDS_NAME_CONTROL_CHAR, MB_ICONINFORMATION);
    return 1;
}

void TellProposedNameForm(const QString& completeProposedName)
{
    const qsizetype dot = completeProposedName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? completeProposedName : completeProposedName.left(dot);
    const QString extension = dot < 0 ? QString() : completeProposedName.mid(dot);
    const QString form = base + LoadResourceString(IDS_NAME_SUFFIX_HINT) + extension;
    const ST_SHOWN_HIDDEN_CHARS shown = ShowHiddenChars(form);
    if (shown.arrNames.isEmpty())
        ShowMessage({form}, IDS_NAME_MUST_BE_PROPOSED, MB_ICONINFORMATION);
    else
        ShowMessage({shown.strText, shown.arrNames.join(QStringLiteral(", "))}, IDS_NAME_MUST_BE_PROPOSED_HIDDEN,
                    MB_ICONINFORMATION);
}
