#include "plugins/profile_format/CheckEntry.h"

#include "model/KeptContent.h"
#include "model/LabelIndex.h"
#include "model/ProfileConst.h"
#include "model/ProfileModel.h"
#include "platform/DisplayText.h"
#include "platform/MessageFormat.h"
#include "platform/StringTable.h"
#include "plugins/profile_format/KVD_ja.h"
#include "plugins/profile_format/check/CheckContext.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

namespace {

constexpr unsigned IDS_CHECK_LOCATION = 41016;  // "[No%1!d!, %2!s! item]"
constexpr qsizetype MAX_INSERTS = 15;

// These carry no location: the rule's own inserts begin with the third.
constexpr qint32 kIdsWithoutLocation[] = {40012, 40027, 40089, 40111, 40112};
// What an information member the file leaves out (its DATA has no text) is
// still told: its data type, its required items, the form of its values.
constexpr qint32 kIdsOnLeftOutInfoMembers[] = {40011, 40018, 40019, 40020, 40028, 40030};
// Reported against MIN_INC, though the location names the item the rule saw.
constexpr qint32 kIdsOnMinInc[] = {40041, 40042};

bool IsOneOf(qint32 id, const auto& ids)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// A run's messages, and where the messages of each step of the run order end.
struct ST_RUN_MESSAGES {
    CCheckMessageArray messages;
    QList<qsizetype> stepEnds;
};

// Runs the context and takes the messages that `keep` accepts, noting where
// each step's messages end. A step's rules read only the messages of their
// own step: as each step ends its messages move here, and those not kept
// go, instead of being held twice for the rest of the run.
template <class TKeep>
ST_RUN_MESSAGES RunSteps(CCheckContext& context, QObject* pProgress, TKeep keep)
{
    ST_RUN_MESSAGES run;
    CCheckMessageArray& added = GetKvdApp().m_arrCheckMessage;
    context.RunAll(pProgress, [&] {
        for (_ST_KVD_CHECK_MESSAGE& message : added) {
            if (keep(message))
                run.messages.append(std::move(message));
        }
        added.clear();
        run.stepEnds.append(run.messages.size());
    });
    return run;
}

// Where a message stands in the profile file: its section, its part, its row.
using CFilePlace = std::tuple<qsizetype, qsizetype, qint32>;

// The place of each section and part label in the content, the first of a
// label where two share it; a label it does not hold comes after all.
class CFilePlaces
{
public:
    explicit CFilePlaces(const CMSF_Profile_ProfileData& content)
    {
        const CConstNodeList<CMSF_Profile_SectionInfo> sections = content.Sections();
        for (qsizetype section = 0; section < qsizetype(sections.size()); ++section) {
            const CMSF_Profile_SectionInfo* pSection = sections[section];
            if (!pSection)
                continue;
            const CConstNodeList<CMSF_Profile_PartInfo> parts = pSection->Parts();
            for (qsizetype part = 0; part < qsizetype(parts.size()); ++part) {
                const CMSF_Profile_PartInfo* pPart = parts[part];
                const CLabels labels{pSection->m_strLabel, pPart ? pPart->m_strLabel : QString()};
                if (pPart && !m_places.contains(labels))
                    m_places.insert(labels, {section, part});
            }
        }
    }

    CFilePlace Of(const _ST_KVD_CHECK_MESSAGE& message) const
    {
        const auto found = m_places.constFind(CLabels{message.strSection, message.strPart});
        const qsizetype last = std::numeric_limits<qsizetype>::max();
        return found == m_places.cend() ? CFilePlace{last, last, message.nRow}
                                        : CFilePlace{found->first, found->second, message.nRow};
    }

private:
    using CLabels = std::pair<QString, QString>;  // section, part
    QHash<CLabels, std::pair<qsizetype, qsizetype>> m_places;
};

// The messages in the order the rules run: step by step of the run order,
// and within a step the file's in the order its rules added them, each of
// the left-out members' standing before the first of those at a later
// place in the file.
// The places are made only when some left-out member has a message. The
// runs' messages move into the order.
CCheckMessageArray InRunOrder(ST_RUN_MESSAGES file, ST_RUN_MESSAGES leftOut, const CMSF_Profile_ProfileData& content)
{
    std::optional<CFilePlaces> places;
    if (!leftOut.messages.isEmpty())
        places.emplace(content);
    CCheckMessageArray ordered;
    ordered.reserve(file.messages.size() + leftOut.messages.size());
    qsizetype i = 0;
    qsizetype j = 0;
    const qsizetype steps = std::max(file.stepEnds.size(), leftOut.stepEnds.size());
    for (qsizetype step = 0; step <= steps; ++step) {
        const qsizetype fileEnd = step < file.stepEnds.size() ? file.stepEnds[step] : file.messages.size();
        const qsizetype leftOutEnd = step < leftOut.stepEnds.size() ? leftOut.stepEnds[step] : leftOut.messages.size();
        while (i < fileEnd || j < leftOutEnd) {
            if (j < leftOutEnd
                && (i >= fileEnd || places->Of(leftOut.messages[j]) < places->Of(file.messages[i])))
                ordered.append(std::move(leftOut.messages[j++]));
            else
                ordered.append(std::move(file.messages[i++]));
        }
    }
    return ordered;
}

// The application's check state is back to idle on every way out,
// exceptions from collecting the items included.
class CCheckStateScope
{
public:
    CCheckStateScope(const CMSF_Profile_ProfileData* pProfile, const CProfileFileContent* pContent)
    {
        GetKvdApp().m_pCheckProfile = pProfile;
        GetKvdApp().m_pCheckContent = pContent;
        GetKvdApp().m_arrCheckMessage.clear();
    }
    ~CCheckStateScope()
    {
        GetKvdApp().m_pCheckProfile = nullptr;
        GetKvdApp().m_pCheckContent = nullptr;
        GetKvdApp().m_arrCheckMessage.clear();
    }
    CCheckStateScope(const CCheckStateScope&) = delete;
    CCheckStateScope& operator=(const CCheckStateScope&) = delete;
};

}  // namespace

void RunFormatCheck(QObject* pProgress, CMSF_Profile_ProfileData* pProfile, CCheckMessageArray* pMessages)
{
    if (!pProfile)
        return;
    // The check judges the profile file the export writes, made as the
    // writer makes it: what the file leaves out gives no message, and no
    // rule finds it. Members keep their project rows, so messages lead to
    // the project.
    CProfileFileContent content(*pProfile);
    RunFormatCheck(pProgress, content, pMessages);
}

void RunFormatCheck(QObject* pProgress, const CProfileFileContent& content, CCheckMessageArray* pMessages)
{
    // Nothing the rules do renames or moves a member: each list's labels
    // are hashed once for the whole check instead of searched per member.
    CProfileLookupScope lookups;
    ST_RUN_MESSAGES fileRun;
    {
        CCheckStateScope scope(&content.Profile(), &content);
        CCheckContext context;
        if (!context.Init(&content.Profile())) {
            context.Destroy();
            return;
        }
        fileRun = RunSteps(context, pProgress, [](const _ST_KVD_CHECK_MESSAGE&) { return true; });
        context.Destroy();
    }
    // An information member whose DATA has no text is not in the file, yet
    // its data type, its required items and the form of its values are
    // still the user's to set right.
    ST_RUN_MESSAGES leftOutRun;
    {
        CCheckStateScope scope(&content.MadeFrom(), nullptr);
        CCheckContext context;
        if (context.InitLeftOutInfoMembers(&content.MadeFrom())) {
            leftOutRun = RunSteps(context, nullptr, [](const _ST_KVD_CHECK_MESSAGE& message) {
                return IsOneOf(message.nMessageId, kIdsOnLeftOutInfoMembers);
            });
        }
        context.Destroy();
    }
    CCheckMessageArray messages = InRunOrder(std::move(fileRun), std::move(leftOutRun), content.Profile());

    if (!pMessages)
        return;
    *pMessages = std::move(messages);
    FormatCheckMessageTexts(*pMessages);
}

void FormatCheckMessageTexts(CCheckMessageArray& messages)
{
    const QString locationPattern = LoadResourceString(IDS_CHECK_LOCATION);
    for (_ST_KVD_CHECK_MESSAGE& message : messages) {
        QStringList inserts{BoundedDisplayText(message.strSection), BoundedDisplayText(message.strPart)};
        if (!IsOneOf(message.nMessageId, kIdsWithoutLocation)) {
            const QString itemTypeName = GetItemTypeName(quint32(message.nItemType));
            inserts.append(FormatMessageText(locationPattern, QVariantList{message.nRow + 1, itemTypeName}));
            if (IsOneOf(message.nMessageId, kIdsOnMinInc))
                message.nItemType = ITEMTYPE_MIN_INC;
        }
        for (const QString& argument : message.vecArgs)
            inserts.append(BoundedDisplayText(argument));

        const QString pattern = LoadResourceString(unsigned(message.nMessageId));
        if (pattern.isEmpty() || inserts.size() > MAX_INSERTS)
            message.strText.clear();
        else
            message.strText = FormatMessageText(pattern, inserts);
    }
}
