// How an engineering tool reads the device's error history: the command
// with its argument part of date fields, the QORD messages of the entries,
// and the sequence members that run them.

#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "model/RegexMatch.h"
#include "plugins/device_model/VortanIEField/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"

#include <iterator>
#include <memory>

namespace {

// Labels are matched by this prefix alone, so a member such as GetErrorLogCommand2 is checked as
// well.
const QLatin1String kCommandPrefix("GetErrorLogCommand");
// EntryNumber skips exactly this many characters, and the label pattern below spells the same text
// again, so a change has to reach both.
const QLatin1String kMessagePrefix("QORDGetErrorLogMessage");
const QLatin1String kSequenceTarget("SEQ_TARGET");
// Kept as the network's description gives it: the alternation lets a bare
// "0" match as well.
const QLatin1String kErrorLogLabelPattern("QORDGetErrorLogMessage([1-9][0-9]*)|0$");

// Listed from the largest unit to the smallest. The gap search in CheckErrorLogArgumentPart relies
// on that order, and DATE_YEAR, DATE_MONTH and DATE_DAY are positions in this table.
constexpr const char* kDateMembers[] = {
    "ErrorYear", "ErrorMonth", "ErrorDay", "ErrorHour", "ErrorMinute", "ErrorSecond",
};
constexpr int DATE_MEMBER_COUNT = int(std::size(kDateMembers));
enum : int { DATE_YEAR = 0, DATE_MONTH = 1, DATE_DAY = 2 };

const QLatin1String kErrorCodeLabel("ErrorCode");
const QLatin1String kDayOfWeekLabel("ErrorDayOfWeek");

// Data types of the error code: whole types, and families by their prefix.
constexpr const char* kErrorCodeTypes[] = {"BYTE", "WORD", "DWORD"};
// UINT needs its own entry because the test is on the start of the text: "UINT16" does not begin
// with "INT".
constexpr const char* kErrorCodeTypePrefixes[] = {"BIT_STRING", "INT", "UINT"};

// Owns the items an expansion creates and deletes them when the scope is left, also through break
// or continue. Copying is barred because two copies would delete the same items twice.
struct CTempItems {
    CMSF_Profile_ItemArray items;
    CTempItems() = default;
    CTempItems(const CTempItems&) = delete;
    CTempItems& operator=(const CTempItems&) = delete;
    ~CTempItems() { DeleteItemInfoArray(items); }
};

// The comparison is case-sensitive. "WORD" passes as a whole name and "INT16" by its prefix, while
// "WORD16" fits neither list and is refused.
bool IsErrorCodeType(const QString& dataType)
{
    for (const char* type : kErrorCodeTypes) {
        if (dataType == QLatin1String(type))
            return true;
    }
    for (const char* prefix : kErrorCodeTypePrefixes) {
        if (dataType.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// The entry number after the message prefix: its leading digits, 0 for none.
quint32 EntryNumber(const QString& label)
{
    // The value is capped at 1000 in each round, so a long run of digits cannot overflow: from
    // 1000 the next step gives at most 10009, which becomes 1000 again. The cap lies above 99, the
    // highest entry the caller accepts. "12a" after the prefix gives 12.
    quint32 number = 0;
    for (QChar c : QStringView(label).mid(kMessagePrefix.size())) {
        if (c < u'0' || c > u'9')
            break;
        number = qMin<quint32>(number * 10 + quint32(c.unicode() - u'0'), 1000);
    }
    return number;
}

}  // namespace

// Depends on the error-history command rule having run before it in the same check; if that one
// failed, the dates in the response data are not examined.
void CDeviceModelPlugin::CheckErrorLogMessages()
{
    if (IsRuleFailed(RULE_ERROR_HISTORY_COMMANDS))
        return;
    if (!ApplyElementRule(CODE_ERROR_LOG_DATES, SectionParts(PARTTYPE_MESSAGE), {ITEMTYPE_RESPONSE_DATA}))
        RecordFailedRule(RULE_ERROR_LOG_MESSAGES);
}

// Unlike CheckErrorLogMessages, this runs whether or not the command rule failed.
void CDeviceModelPlugin::CheckErrorHistoryReferences()
{
    if (!CheckSequenceRelatedMessages(SectionParts(PARTTYPE_MESSAGE), {ITEMTYPE_RELATED_MESSAGE}))
        RecordFailedRule(RULE_ERROR_HISTORY_REFERENCES);
}

// Looks at members whose TARGET is SEQ_TARGET, expands their macro items into sequence entries and
// sorts the member each entry runs into error-log or other. The result comes from comparing the
// message count before and after, so every message added in between makes it false.
bool CDeviceModelPlugin::CheckSequenceRelatedMessages(const CMSF_Profile_PartArray& parts,
                                                      const QList<quint32>& itemTypes)
{
    const qsizetype messagesBefore = m_arrErrMessage.size();
    for (CMSF_Profile_PartInfo* pPart : parts) {
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            const CMSF_Profile_ItemInfo* pTarget = pElem ? FindColumnItem(pElem, ITEMTYPE_TARGET) : nullptr;
            if (!pTarget || pTarget->GetValueText() != kSequenceTarget)
                continue;
            // A sequence runs either error-log messages only or none of them.
            bool bErrorLogSeen = false;
            // Both flags belong to one member and sit outside the item type loop, so entries from
            // several item types are judged as one sequence.
            bool bOtherSeen = false;
            for (quint32 itemType : itemTypes) {
                CMSF_Profile_ItemInfo* pItem = FindColumnItem(pElem, itemType);
                if (!pItem || pItem->GetValueKind() != VALUEKIND_MACRO)
                    continue;
                CTempItems entries;
                pItem->ExpandMacroValue(entries.items);
                for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
                    // The step item is owned here and freed at the end of each round, so pRun is
                    // used only within that round.
                    const std::unique_ptr<CMSF_Profile_ItemInfo> pStep(pEntry->GetSequenceTarget().second);
                    const CMSF_Profile_ElemInfo* pRun = pStep->GetRefElem();
                    // An entry that runs nothing says nothing about the sequence.
                    if (!pRun)
                        continue;
                    const bool bErrorLog = RegexMatch(pRun->m_strLabel, kErrorLogLabelPattern) != 0;
                    // The first entry that runs something never fails, since both flags are still
                    // false; it settles the kind. With QORDGetErrorLogMessage1 followed by a
                    // member of another kind, bErrorLogSeen is set and the second entry is
                    // reported. The break leaves only this item's entries, so an item gets at most
                    // one message.
                    if ((bErrorLog && bOtherSeen) || (!bErrorLog && bErrorLogSeen)) {
                        AddItemError(pItem, IDS_ERR_ERROR_HISTORY_SEQUENCE);
                        break;
                    }
                    (bErrorLog ? bErrorLogSeen : bOtherSeen) = true;
                }
            }
        }
    }
    return m_arrErrMessage.size() == messagesBefore;
}

// Each error-log command must have exactly one of ARGUMENT and REF. The argument, direct or taken
// from the referenced block command, has to lead to a command argument part, which is then checked
// for its date fields.
bool CDeviceModelPlugin::CheckErrorLogCommandPart(CMSF_Profile_PartInfo* pPart)
{
    const qsizetype messagesBefore = m_arrErrMessage.size();
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (!pElem || !pElem->m_strLabel.startsWith(kCommandPrefix))
            continue;
        const CMSF_Profile_ItemInfo* pArgument = FindColumnItem(pElem, ITEMTYPE_ARGUMENT);
        CMSF_Profile_ItemInfo* pRef = FindColumnItem(pElem, ITEMTYPE_REF);
        // With neither item there is nothing to attach the error to, so it goes to the member
        // under the ARGUMENT item type.
        if (!pArgument && !pRef) {
            AddElemError(pElem, ITEMTYPE_ARGUMENT, IDS_ERR_ERROR_LOG_COMMAND);
            continue;
        }
        if (pArgument && pRef) {
            AddItemError(pArgument, IDS_ERR_ERROR_LOG_COMMAND);
            continue;
        }
        if (pRef) {
            // The command is a block command's; its argument is used.
            const CMSF_Profile_ElemInfo* pCommand = pRef->GetRefElem();
            if (!pCommand || !pCommand->m_pParentPart
                || pCommand->m_pParentPart->m_dwPartType != PARTTYPE_BLOCK_COMMAND) {
                AddItemError(pRef, IDS_ERR_ERROR_LOG_COMMAND);
                continue;
            }
            pArgument = FindColumnItem(pCommand, ITEMTYPE_ARGUMENT);
            // A block command without an argument is accepted and adds no message.
            if (!pArgument)
                continue;
        }
        // After the first fault the argument parts are not looked at any more.
        if (m_arrErrMessage.size() != messagesBefore)
            continue;
        // The result of the argument part check is not used here; its messages are picked up by
        // the count comparison at the end.
        const CMSF_Profile_PartInfo* pArgumentPart = pArgument->GetRefPart();
        if (pArgumentPart && pArgumentPart->m_dwPartType == PARTTYPE_COMMAND_ARGUMENT)
            CheckErrorLogArgumentPart(ChangeableNode(pArgumentPart));  // loads the part's members
        else
            AddItemError(pArgument, IDS_ERR_ERROR_LOG_COMMAND);
    }
    return m_arrErrMessage.size() == messagesBefore;
}

// Checks in stages: first gaps in the date fields, then the data types, last the range of the day
// of the week. A gap ends the check at once, so the later stages see only parts without one.
bool CDeviceModelPlugin::CheckErrorLogArgumentPart(CMSF_Profile_PartInfo* pPart)
{
    const qsizetype messagesBefore = m_arrErrMessage.size();
    // An absent field stays null, which the gap search and the type loop both rely on.
    CMSF_Profile_ElemInfo* dates[DATE_MEMBER_COUNT] = {};
    for (int i = 0; i < DATE_MEMBER_COUNT; ++i)
        dates[i] = pPart->FindElem(QLatin1String(kDateMembers[i]));

    // A gap: missing date fields with present ones on both sides; leading
    // and trailing ones may be left out.
    int first = 0;
    // If no date field is present, first ends at 6 and the loop below, starting at 7, does not
    // run.
    while (first < DATE_MEMBER_COUNT && !dates[first])
        ++first;
    for (int gap = first + 1; gap < DATE_MEMBER_COUNT; ++gap) {
        if (dates[gap])
            continue;
        int after = gap + 1;
        while (after < DATE_MEMBER_COUNT && !dates[after])
            ++after;
        // Nothing present follows, so these are trailing fields, which are allowed.
        if (after == DATE_MEMBER_COUNT)
            break;
        QStringList missing;
        for (int i = gap; i < after; ++i)
            missing.append(QLatin1String(kDateMembers[i]));
        // This field is always present: the search starts right after a present field and leaves
        // at the first missing one. With year, month and hour set, gap is 2, after is 3 and before
        // is 1, so ErrorDay is named as missing between ErrorMonth and ErrorHour.
        const int before = gap - 1;
        // Next to the first present field a single gap names the fields as the profile writes them.
        const bool bAsWritten = after - gap == 1 && before == first;
        const QString beforeName = bAsWritten ? dates[before]->m_strLabel : QLatin1String(kDateMembers[before]);
        const QString afterName = bAsWritten ? dates[after]->m_strLabel : QLatin1String(kDateMembers[after]);
        const QString sectionLabel = pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
        // The order is that of the message's placeholders: section, part, missing fields, then the
        // present neighbours. AddPartError puts no standard inserts in front, so section and part
        // must be given here.
        const QVariantList inserts{sectionLabel, pPart->m_strLabel, missing.join(u','), beforeName, afterName};
        // Only a month missing alone between year and day is reported at the year's label; other
        // gaps are reported at the part.
        if (gap == DATE_MONTH && before == DATE_YEAR && after == DATE_DAY) {
            AddElemMessage(dates[DATE_YEAR], m_arrErrMessage, FormatCheckMessage(IDS_ERR_ERROR_DATE_OMITTED, inserts),
                           DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, ITEMTYPE_LABEL);
        } else {
            AddPartError(pPart, IDS_ERR_ERROR_DATE_OMITTED, inserts);
        }
        return false;
    }

    // The error code is optional, and one without a DATATYPE item is not reported either.
    if (CMSF_Profile_ElemInfo* pErrorCode = pPart->FindElem(kErrorCodeLabel)) {
        CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pErrorCode, ITEMTYPE_DATATYPE);
        if (pDataType && !IsErrorCodeType(pDataType->GetValueText()))
            AddItemError(pDataType, IDS_ERR_ERROR_LOG_DATATYPE, {pErrorCode->m_strLabel});
    }
    // All present fields are checked even after one fails, so each wrong type gets its own
    // message.
    for (CMSF_Profile_ElemInfo* pDate : dates) {
        if (pDate)
            CheckErrorTimeDataType(pDate);
    }
    if (CMSF_Profile_ElemInfo* pDayOfWeek = pPart->FindElem(kDayOfWeekLabel)) {
        if (!CheckErrorTimeDataType(pDayOfWeek))
            return false;
        // Its names come from an ENUM part.
        if (m_arrErrMessage.size() == messagesBefore) {
            // Reached only if this part has no message so far. A missing RANGE is shown at the
            // label, since there is no item to point to, though the text still names RANGE.
            CMSF_Profile_ItemInfo* pRange = FindColumnItem(pDayOfWeek, ITEMTYPE_RANGE);
            if (!pRange) {
                AddElemMessage(pDayOfWeek, m_arrErrMessage,
                               FormatCheckMessage(IDS_ERR_DAY_OF_WEEK_RANGE, ElemInserts(pDayOfWeek, ITEMTYPE_RANGE)),
                               DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, ITEMTYPE_LABEL);
            } else if (pRange->GetValueKind() != VALUEKIND_ENUM_REF) {
                AddItemError(pRange, IDS_ERR_DAY_OF_WEEK_RANGE);
            }
        }
    }
    return m_arrErrMessage.size() == messagesBefore;
}

// Shared by the date fields and the day of the week. Without a DATATYPE item it passes; "UINT16"
// is accepted by its prefix and "INT16" is reported.
bool CDeviceModelPlugin::CheckErrorTimeDataType(CMSF_Profile_ElemInfo* pElem)
{
    CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pElem, ITEMTYPE_DATATYPE);
    if (!pDataType)
        return true;
    const QString dataType = pDataType->GetValueText();
    if (dataType.startsWith(QLatin1String("UINT")) || dataType.startsWith(QLatin1String("BCD")))
        return true;
    AddItemError(pDataType, IDS_ERR_ERROR_LOG_DATATYPE, {pElem->m_strLabel});
    return false;
}

// Checks TARGET and MESSAGE_TYPE of the numbered QORD messages. The members are walked in order
// because bSequence carries over from one to the next; until a TARGET is met, the stricter
// sequence rule applies.
bool CDeviceModelPlugin::CheckErrorLogMessagePart(CMSF_Profile_PartInfo* pPart)
{
    const qsizetype messagesBefore = m_arrErrMessage.size();
    // A member without TARGET is held to the target of the last one that had one.
    bool bSequence = true;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (!pElem || !pElem->m_strLabel.startsWith(kMessagePrefix))
            continue;
        const quint32 entry = EntryNumber(pElem->m_strLabel);
        // Labels without a number, with 0 or with 100 and above are passed over without a message.
        if (entry < 1 || entry > 99)
            continue;

        CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pElem, ITEMTYPE_TARGET);
        if (!pTarget) {
            // The walk goes on to MESSAGE_TYPE, so one member can get two messages.
            AddElemError(pElem, ITEMTYPE_TARGET, IDS_ERR_ERROR_LOG_MESSAGE);
        } else if (pTarget->GetValueText() == kSequenceTarget) {
            bSequence = true;
        } else {
            // Set before the reference is tested, so a target that leads nowhere still counts as a
            // command target for the message type below.
            bSequence = false;
            const CMSF_Profile_ElemInfo* pCommand = pTarget->GetRefElem();
            if (!pCommand || !pCommand->m_pParentPart
                || pCommand->m_pParentPart->m_dwPartType != PARTTYPE_COMM_IF_COMMAND)
                AddItemError(pTarget, IDS_ERR_ERROR_LOG_MESSAGE);
        }

        CMSF_Profile_ItemInfo* pMessageType = FindColumnItem(pElem, ITEMTYPE_MESSAGE_TYPE);
        if (!pMessageType) {
            AddElemError(pElem, ITEMTYPE_MESSAGE_TYPE, IDS_ERR_ERROR_LOG_MESSAGE);
            continue;
        }
        const QString messageType = pMessageType->GetValueText();
        // COMMAND is valid for both kinds of target, OTHER only when the last target was not a
        // sequence. A member with SEQ_TARGET and OTHER is therefore reported.
        const bool bValid = messageType == QLatin1String("COMMAND")
                            || (!bSequence && messageType == QLatin1String("OTHER"));
        if (!bValid)
            AddItemError(pMessageType, IDS_ERR_ERROR_LOG_MESSAGE);
    }
    return m_arrErrMessage.size() == messagesBefore;
}
