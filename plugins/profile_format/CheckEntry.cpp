#include "plugins/profile_format/CheckEntry.h"

#include "model/ProfileConst.h"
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
    explicit CCheckStateScope(CMSF_Profile_ProfileData* pProfile) { GetKvdApp().m_pCheckProfile = pProfile; }
    ~CCheckStateScope()
    {
        GetKvdApp().m_pCheckProfile = nullptr;
        GetKvdApp().m_arrCheckMessage.clear();
    }
    CCheckStateScope(const CCheckStateScope&) = delete;
    CCheckStateScope& operator=(const CCheckStateScope&) = delete;
};

}  // namespace

void RunFormatCheck(QObject* pProgress, CMSF_Profile_ProfileData* pProfile, CCheckMessageArray* pMessages)
{
    CCheckStateScope scope(pProfile);
    CCheckContext context;
    if (!context.Init(pProfile)) {
        context.Destroy();
        return;
    }
    CKVD_jaApp& app = GetKvdApp();
    app.m_arrCheckMessage.clear();
    context.RunAll(pProgress);
    context.Destroy();
    app.m_pCheckProfile = nullptr;

    if (!pMessages)
        return;
    *pMessages = app.m_arrCheckMessage;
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
