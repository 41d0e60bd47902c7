/*
 * Turns a rule's findings into rows of the plug-in's message array. Callers name a message id and
 * either a member or a label of a part; the adders collect the inserts, decide which row and item
 * type the message points at, and pass the formatted text to one shared append helper. For label
 * messages, a lookup by id decides both the inserts and the place, so a new label id has to be
 * entered there before it yields a message. A separate helper picks the id for a label that must
 * have DATA, without adding anything itself.
 */
#include "plugins/device_model/VXNEOrrery_EX_5.0/CheckMessageEx.h"

#include "model/ProfileModel.h"
#include "model/RangeValue.h"
#include "platform/MessageFormat.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/ModuleRules.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Messages from this id on name no label of their own.
constexpr unsigned FIRST_ID_WITHOUT_LABEL_INSERT = 20029;

// What follows the section and part labels in the text. None marks an id that has no label rule,
// and AddLabelMessageEx then adds nothing.
enum class ELabelInserts { None, Label, LabelTwice, LabelAndPartType };

// Where a label message points: at the labelled member only (nothing when
// the part has none), at it when there is one, or at the part.
enum class ELabelPlace { Part, MemberRequired, MemberIfPresent };

// The defaults matter: an id that matches no list keeps None and is dropped, and one that matches
// only an insert list points at the part with row 0 and item type 0.
struct ST_LABEL_MESSAGE_RULE {
    ELabelInserts inserts = ELabelInserts::None;
    ELabelPlace place = ELabelPlace::Part;
    int itemType = 0;
};

bool IsOneOf(unsigned id, std::initializer_list<unsigned> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Two independent chains are run over the same id, the first for the inserts and the second for
// the place. An id listed only in the second still has None as its inserts and gives no message.
// For example, IDS_ERR_DATA_REQUIRED gets LabelTwice from the first and MemberIfPresent with
// ITEMTYPE_DATA from the second.
ST_LABEL_MESSAGE_RULE LabelMessageRule(unsigned id)
{
    ST_LABEL_MESSAGE_RULE rule;
    // The last condition takes a whole range of ids, both ends included, so an id placed between
    // the two gets the single-label inserts without being listed.
    if (IsOneOf(id, {IDS_ERR_PART_NOT_CREATABLE, IDS_ERR_LABEL_NOT_DESCRIBABLE, IDS_ERR_LABEL_REQUIRED,
                     IDS_ERR_LABEL_NOT_ALLOWED, IDS_ERR_LABEL_NUMBER, IDS_ERR_PDO_ORDER})
        || (id >= IDS_ERR_SS_LABEL_REQUIRED && id <= IDS_ERR_SAFETY_RECEIVE_ADDRESS)) {
        rule.inserts = ELabelInserts::Label;
    } else if (IsOneOf(id, {IDS_ERR_LABEL_REQUIRED_CAN, IDS_ERR_LABEL_REQUIRED_PDO, IDS_ERR_PARALLEL_LABEL_REQUIRED,
                            IDS_ERR_DATA_REQUIRED, IDS_ERR_DATA_REQUIRED_CAN, IDS_ERR_DATA_REQUIRED_PDO,
                            IDS_ERR_PARALLEL_DATA_REQUIRED})) {
        rule.inserts = ELabelInserts::LabelTwice;
    } else if (IsOneOf(id, {IDS_ERR_DUPLICATE_EXT_LABEL, IDS_ERR_DUPLICATE_COMMAND_LABEL})) {
        rule.inserts = ELabelInserts::LabelAndPartType;
    }

    if (IsOneOf(id, {IDS_ERR_LABEL_NOT_DESCRIBABLE, IDS_ERR_DUPLICATE_EXT_LABEL, IDS_ERR_DUPLICATE_COMMAND_LABEL,
                     IDS_ERR_SS_LABEL_NOT_ALLOWED, IDS_ERR_SS_LABEL_NUMBER, IDS_ERR_SS_ORDER,
                     IDS_ERR_SS_SIZE_NOT_ALLOWED})) {
        rule.place = ELabelPlace::MemberRequired;
        rule.itemType = ITEMTYPE_LABEL;
    } else if (IsOneOf(id, {IDS_ERR_SS_DATA_REQUIRED, IDS_ERR_CYCLIC_DATA_REQUIRED, IDS_ERR_SS_SIZE_DATA_REQUIRED})) {
        rule.place = ELabelPlace::MemberRequired;
        rule.itemType = ITEMTYPE_DATA;
    } else if (IsOneOf(id, {IDS_ERR_LABEL_NOT_ALLOWED, IDS_ERR_LABEL_NUMBER, IDS_ERR_PDO_ORDER})) {
        // The item type stays 0 here: the message carries the member's row but names no item of
        // it.
        rule.place = ELabelPlace::MemberRequired;
    } else if (IsOneOf(id, {IDS_ERR_LABEL_REQUIRED, IDS_ERR_LABEL_REQUIRED_CAN, IDS_ERR_LABEL_REQUIRED_PDO,
                            IDS_ERR_PARALLEL_LABEL_REQUIRED, IDS_ERR_DATA_REQUIRED, IDS_ERR_DATA_REQUIRED_CAN,
                            IDS_ERR_DATA_REQUIRED_PDO, IDS_ERR_PARALLEL_DATA_REQUIRED})) {
        rule.place = ELabelPlace::MemberIfPresent;
        rule.itemType = ITEMTYPE_DATA;
    } else if (IsOneOf(id, {IDS_ERR_SAFETY_LABEL_REQUIRED, IDS_ERR_SAFETY_SEND_ADDRESS,
                            IDS_ERR_SAFETY_RECEIVE_ADDRESS})) {
        // Given only where the checked part holds no member of the label:
        // at the part, or at the cell of one the project holds without data.
        rule.place = ELabelPlace::MemberIfPresent;
        rule.itemType = ITEMTYPE_DATA;
    }
    return rule;
}

// The row is stored as given, counted from 0; only the message text counts from 1.
void AppendRow(CDeviceModelPlugin& plugin, const QString& text, const QString& section, const QString& part,
               quint32 row, int itemType, int severity)
{
    _ST_KVD_CHECK_MESSAGE message;
    message.strText = text;
    message.strSection = section;
    message.strPart = part;
    message.nRow = qint32(row);
    message.nItemType = itemType;
    message.nFlags = qint32(DEVICE_MODEL_MESSAGE_FLAG);
    message.nSeverity = severity;
    plugin.m_arrMessage.append(message);
}

}  // namespace

void AddElemMessageWith(int itemType, CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_ElemInfo* pElem,
                        const QVariantList& moreInserts)
{
    // The parent links are followed one by one, so a null member, or one outside a part or
    // section, ends in a null section and no message.
    const CMSF_Profile_PartInfo* pPart = pElem ? pElem->m_pParentPart : nullptr;
    const CMSF_Profile_SectionInfo* pSection = pPart ? pPart->m_pParentSection : nullptr;
    if (!pSection)
        return;
    CModuleStateGuard guard(GetPluginStringTable());
    // A member with row number 4 reads as 5 in the text, while its message row stays 4. Widening
    // before the addition keeps the largest row number from wrapping to 0.
    QVariantList inserts{pSection->m_strLabel, pPart->m_strLabel, qint64(pElem->m_dwRowNumber) + 1,
                         GetItemTypeName(quint32(itemType))};
    inserts += moreInserts;
    AppendRow(plugin, FormatCheckMessage(id, inserts), pSection->m_strLabel, pPart->m_strLabel,
              pElem->m_dwRowNumber, itemType, int(SEVERITY_ERROR));
}

void AddElemMessageEx(int itemType, CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_ElemInfo* pElem)
{
    QVariantList more;
    // Id 20028 gets the label as a fifth insert, and 20029 stops at the four common ones. The
    // member is tested here because its label is read before AddElemMessageWith does its own null
    // test.
    if (pElem && id < FIRST_ID_WITHOUT_LABEL_INSERT)
        more.append(pElem->m_strLabel);
    AddElemMessageWith(itemType, plugin, id, pElem, more);
}

void AddLabelMessageEx(unsigned id, CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart,
                       const QString& label, int severity)
{
    const CMSF_Profile_SectionInfo* pSection = pPart ? pPart->m_pParentSection : nullptr;
    if (!pSection)
        return;
    const ST_LABEL_MESSAGE_RULE rule = LabelMessageRule(id);
    if (rule.inserts == ELabelInserts::None)
        return;

    // These values stand for the part itself and remain when no member is found for a
    // MemberIfPresent id.
    quint32 row = 0;
    int itemType = 0;
    if (rule.place != ELabelPlace::Part) {
        // The rules pass parts of the content, whose members are all built.
        const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        // The project is searched only when the part lacks the label, so a member in the checked
        // part takes precedence over one that was left out.
        const ST_LEFT_OUT_MEMBER leftOut =
            pElem ? ST_LEFT_OUT_MEMBER{} : FindLeftOutMember(plugin.m_pCheckContent, pPart, label);
        if (pElem || leftOut) {
            row = pElem ? pElem->m_dwRowNumber : leftOut.nRow;
            itemType = rule.itemType;
        } else if (rule.place == ELabelPlace::MemberRequired) {
            // A message that must point at a member is dropped when neither the part nor the
            // project holds the label.
            return;
        }
    }

    CModuleStateGuard guard(GetPluginStringTable());
    QVariantList inserts{pSection->m_strLabel, pPart->m_strLabel, label};
    if (rule.inserts == ELabelInserts::LabelTwice)
        inserts.append(label);
    else if (rule.inserts == ELabelInserts::LabelAndPartType)
        inserts.append(GetPartTypeName(pPart->m_dwPartType));
    AppendRow(plugin, FormatCheckMessage(id, inserts), pSection->m_strLabel, pPart->m_strLabel, row, itemType,
              severity);
}

// The part must not be null, as it is used without a test. The result is an id for the caller to
// report, or 0 when there is nothing to report.
unsigned RequiredLabelMessage(const CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart, const QString& label,
                              unsigned missingId, unsigned noDataId)
{
    if (CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label))
        return HasDataValue(pElem) ? 0 : noDataId;
    // A left-out member exists in the project but has no data, so the complaint is about its DATA
    // and not about a missing label.
    return FindLeftOutMember(plugin.m_pCheckContent, pPart, label) ? noDataId : missingId;
}
