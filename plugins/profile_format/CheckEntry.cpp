#include "plugins/profile_format/CheckEntry.h"

#include "model/KeptContent.h"
#include "model/ProfileConst.h"
#include "model/ProfileModel.h"
#include "platform/DisplayText.h"
#include "platform/MessageFormat.h"
#include "platform/StringTable.h"
#include "plugins/profile_format/KVD_ja.h"
#include "plugins/profile_format/check/CheckContext.h"

#include <algorithm>
#include <iterator>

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

// The application's check state is back to idle on every way out,
// exceptions from collecting the items included.
class CCheckStateScope
{
public:
    CCheckStateScope(CMSF_Profile_ProfileData* pProfile, const CProfileFileContent* pContent)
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

void RunFormatCheck(QObject* pProgress, CProfileFileContent& content, CCheckMessageArray* pMessages)
{
    CCheckMessageArray messages;
    {
        CCheckStateScope scope(&content.Profile(), &content);
        CCheckContext context;
        if (!context.Init(&content.Profile())) {
            context.Destroy();
            return;
        }
        context.RunAll(pProgress);
        context.Destroy();
        messages = GetKvdApp().m_arrCheckMessage;
    }
    // An information member whose DATA has no text is not in the file, yet
    // its data type, its required items and the form of its values are
    // still the user's to set right.
    {
        CCheckStateScope scope(&content.Project(), nullptr);
        CCheckContext context;
        if (context.InitLeftOutInfoMembers(&content.Project())) {
            context.RunAll(nullptr);
            for (const _ST_KVD_CHECK_MESSAGE& message : std::as_const(GetKvdApp().m_arrCheckMessage)) {
                if (IsOneOf(message.nMessageId, kIdsOnLeftOutInfoMembers))
                    messages.append(message);
            }
        }
        context.Destroy();
    }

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
