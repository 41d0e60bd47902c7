#pragma once
// The messages a device-model check collects before it hands them to the
// program, the adders that place a message at a profile object, the
// failed-rule set and the item-type names of the message texts.

#include "plugin_api/PluginRecords.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

class CMSF_Profile_ItemInfo;
class CMSF_Profile_ElemInfo;
class CMSF_Profile_PartInfo;

// One message of a running check.
struct _ST_CT_ERRMESSAGE {
    QString strText;
    QString strSection;
    QString strPart;
    qint32 nRow = 0;       // member position in its part, from 0; 0 for a part
    qint32 nItemType = 0;  // 0 for a part
    qint32 nFlags = 0;     // carried over to the program unread
    qint32 nSeverity = 0;  // 0 error, 1 warning
    std::vector<QString> vecArgs;
    std::vector<QString> vecTexts;
};

using CErrMessageArray = QList<_ST_CT_ERRMESSAGE>;

// Every device-model message carries this flag word.
inline constexpr quint32 DEVICE_MODEL_MESSAGE_FLAG = 0x10000;

enum : quint32 {
    SEVERITY_ERROR = 0,
    SEVERITY_WARNING = 1,
};

// The adders take section, part and row from the object's own position:
// an item found through a REF belongs to the referenced member.
void AddItemMessage(const CMSF_Profile_ItemInfo* pItem, CErrMessageArray& messages, const QString& text,
                    quint32 flags, quint32 severity);
void AddElemMessage(const CMSF_Profile_ElemInfo* pElem, CErrMessageArray& messages, const QString& text,
                    quint32 flags, quint32 severity, quint32 itemType);
// A message at a row of the part that no member of it stands for: a member
// of the project that the checked part lacks.
void AddRowMessage(const CMSF_Profile_PartInfo* pPart, quint32 row, CErrMessageArray& messages, const QString& text,
                   quint32 flags, quint32 severity, quint32 itemType);
// A message about a whole part sits at row 0 with item type 0.
void AddPartMessage(const CMSF_Profile_PartInfo* pPart, CErrMessageArray& messages, const QString& text,
                    quint32 flags, quint32 severity);

// Replaces the caller's records with the collected messages, in order.
void CopyCheckMessages(const CErrMessageArray& messages, CCheckMessageArray* pOut);

// The text of a string id of the current table with numbered inserts.
QString FormatCheckMessage(unsigned id, const QVariantList& inserts);

// Runs the rules of one check and never throws. A rule that throws ends the
// check there; the messages found until then stay, followed by one error
// (flag word DEVICE_MODEL_MESSAGE_FLAG, no place in the profile) saying that
// the check of modelName could not be completed, so that a shortened list
// is never taken for a full result.
void RunCheckRules(CErrMessageArray& messages, const QString& modelName, const std::function<void()>& rules);
// The same for a plug-in that collects the program's records directly.
void RunCheckRules(CCheckMessageArray& messages, const QString& modelName, const std::function<void()>& rules);

// Rule numbers that failing rules record during one check; only the keys count.
using CFailedRuleMap = QMap<quint32, quint32>;

inline void RecordFailedRule(CFailedRuleMap& rules, quint32 rule)
{
    rules.insert(rule, rule);
}

inline bool IsRuleFailed(const CFailedRuleMap& rules, quint32 rule)
{
    return rules.contains(rule);
}

namespace DeviceModelCheck {

// The item-type name a device-model message shows; the device-model plug-ins
// have a table of their own, shorter than the profile library's.
QString GetItemTypeName(quint32 itemType);

}  // namespace DeviceModelCheck
