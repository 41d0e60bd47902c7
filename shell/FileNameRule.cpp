#include "shell/FileNameRule.h"

#include "core/UnsafeNameChars.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/resource/ResourceIds.h"

#include <algorithm>

int RefuseUnsafeNameChars(const QString& path)
{
    if (!HoldsUnsafeNameChar(path))
        return 0;
    ShowMessage({}, IDS_NAME_CONTROL_CHAR, MB_ICONINFORMATION);
    return 1;
}

namespace {

// A name split as the rule reads it: the text before its last dot, and
// the extension from that dot on (empty without a dot).
struct ST_NAME_PARTS {
    QString strBase;
    QString strExtension;
};

ST_NAME_PARTS SplitName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? ST_NAME_PARTS{name, QString()} : ST_NAME_PARTS{name.left(dot), name.mid(dot)};
}

QString Quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// Where two runs of characters first differ (the extension's in any
// letter case), or -1 where they are the same.
qsizetype FirstUnlike(const QList<QStringView>& a, const QList<QStringView>& b, Qt::CaseSensitivity cs)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i].compare(b[i], cs) != 0)
            return i;
    }
    return a.size() == b.size() ? -1 : n;
}

// The sentence saying where the typed name first departs from the form
// the proposal gives (the proposal, or it with "_" and more characters
// before the extension, whose letter case is free); empty where the name
// has the form.
QString DescribeNameDeparture(const QString& completeProposedName, const QString& typedName)
{
    const QList<QStringView> typed = UserChars(typedName);
    const ST_NAME_PARTS proposal = SplitName(completeProposedName);
    const QList<QStringView> base = UserChars(proposal.strBase);
    const QList<QStringView> extension = UserChars(proposal.strExtension);
    const QString nameEnds = LoadResourceString(IDS_NAME_ENDS);

    // Where the typed name stops following the form: the character there
    // (null at its end) and what the form holds instead.
    qsizetype at = -1;
    QString formHolds;
    QStringView formChar;  // the form's character there, where it is one
    // The rest of the name from `from` on, set against the extension.
    const auto againstExtension = [&](qsizetype from) {
        const qsizetype j = FirstUnlike(typed.mid(from), extension, Qt::CaseInsensitive);
        if (j < 0)
            return false;
        at = from + j;
        formChar = extension.value(j);
        formHolds = j < extension.size() ? DistinctCharText(formChar, typed.value(at)) : nameEnds;
        return true;
    };

    const qsizetype inBase = FirstUnlike(typed.mid(0, base.size()), base, Qt::CaseSensitive);
    if (inBase >= 0) {
        at = inBase;
        formChar = base[inBase];
        formHolds = DistinctCharText(formChar, typed.value(at));
    } else if (typed.value(base.size()) != QLatin1String("_")) {
        // Straight on with the extension, or an underscore first.
        if (!againstExtension(base.size()))
            return QString();
        if (at == base.size()) {
            formChar = {};
            formHolds = FormatResourceMessage({Quoted(proposal.strExtension)}, IDS_NAME_GOES_ON);
        }
    } else {
        // After the underscore, the name's own characters up to its last
        // dot, then the extension.
        const qsizetype dot = typedName.lastIndexOf(QLatin1Char('.'));
        const qsizetype extensionAt = dot > proposal.strBase.size() ? UserChars(typedName.left(dot)).size() : -1;
        if (extensionAt < 0) {
            at = typed.size();
            formHolds = FormatResourceMessage({Quoted(proposal.strExtension)}, IDS_NAME_EXTENSION);
        } else if (!againstExtension(extensionAt)) {
            if (extensionAt > base.size() + 1)
                return QString();
            at = extensionAt;
            formHolds = LoadResourceString(IDS_NAME_OWN_CHARS);
        }
    }
    const QString nameHolds = at < typed.size() ? DistinctCharText(typed[at], formChar) : nameEnds;
    return FormatResourceMessage({QString::number(at + 1), nameHolds, formHolds}, IDS_NAME_DEPARTS);
}

}  // namespace

void TellProposedNameForm(const QString& completeProposedName, const QString& typedName)
{
    const ST_NAME_PARTS parts = SplitName(completeProposedName);
    const QString form = parts.strBase + LoadResourceString(IDS_NAME_SUFFIX_HINT) + parts.strExtension;
    const QString departure = DescribeNameDeparture(completeProposedName, typedName);
    const ST_SHOWN_HIDDEN_CHARS shown = ShowHiddenChars(form);
    if (shown.arrNames.isEmpty())
        ShowMessage({form, departure}, IDS_NAME_MUST_BE_PROPOSED, MB_ICONINFORMATION);
    else
        ShowMessage({shown.strText, shown.arrNames.join(QStringLiteral(", ")), departure},
                    IDS_NAME_MUST_BE_PROPOSED_HIDDEN, MB_ICONINFORMATION);
}
