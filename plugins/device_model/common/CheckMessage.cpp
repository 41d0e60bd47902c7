#include "plugins/device_model/common/CheckMessage.h"

#include "model/LabelIndex.h"
#include "model/ProfileModel.h"
#include "platform/DisplayText.h"
#include "platform/MessageFormat.h"
#include "plugins/device_model/common/PluginModule.h"

#include <algorithm>
#include <iterator>

namespace {

// The item types the messages name, searched in this order; the names are
// the model's. Ids without an entry have no name in the messages.
const quint32 kNamedItemTypes[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_DATA,
    ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS, ITEMTYPE_ASSIGN,
    ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER, ITEMTYPE_ARGUMENT, ITEMTYPE_OFFSET, ITEMTYPE_CODE,
    ITEMTYPE_CONDITIONX, ITEMTYPE_RESULTX, ITEMTYPE_REF, ITEMTYPE_COMMENT, ITEMTYPE_REMARK, ITEMTYPE_TARGET,
    ITEMTYPE_METHOD_TYPE, ITEMTYPE_WRITE_REGISTER, ITEMTYPE_WRITE_DATA, ITEMTYPE_WRITE_DATATYPE,
    ITEMTYPE_READ_REGISTER, ITEMTYPE_READ_DATA, ITEMTYPE_READ_DATATYPE, ITEMTYPE_INTERLOCK, ITEMTYPE_REQ_FLAG,
    ITEMTYPE_END_CONDITION, ITEMTYPE_ERR_CONDITION, ITEMTYPE_ERR_REGISTER, ITEMTYPE_INTER_REQ,
    ITEMTYPE_INTER_ANS, ITEMTYPE_RELATED_METHOD, ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_MESSAGE_CODE,
    ITEMTYPE_REQUEST_AREA, ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE, ITEMTYPE_RESPONSE_AREA,
    ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE, ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_REQUEST_TYPE,
    ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_ERR_TYPE,
};
static_assert(std::size(kNamedItemTypes) == 50);

_ST_CT_ERRMESSAGE MakeMessage(const QString& text, const CMSF_Profile_PartInfo* pPart, quint32 row,
                              quint32 itemType, quint32 flags, quint32 severity)
{
    _ST_CT_ERRMESSAGE message;
    message.strText = text;
    if (pPart) {
        message.strPart = pPart->m_strLabel;
        if (pPart->m_pParentSection)
            message.strSection = pPart->m_pParentSection->m_strLabel;
    }
    message.nRow = qint32(row);
    message.nItemType = qint32(itemType);
    message.nFlags = qint32(flags);
    message.nSeverity = qint32(severity);
    return message;
}

}  // namespace

void AddItemMessage(const CMSF_Profile_ItemInfo* pItem, CErrMessageArray& messages, const QString& text,
                    quint32 flags, quint32 severity)
{
    CModuleStateGuard guard(GetPluginStringTable());
    const CMSF_Profile_ElemInfo* pElem = pItem ? pItem->m_pParentElem : nullptr;
    messages.append(MakeMessage(text, pElem ? pElem->m_pParentPart : nullptr, pElem ? pElem->m_dwRowNumber : 0,
                                pItem ? pItem->m_dwItemType : 0, flags, severity));
}

void AddElemMessage(const CMSF_Profile_ElemInfo* pElem, CErrMessageArray& messages, const QString& text,
                    quint32 flags, quint32 severity, quint32 itemType)
{
    CModuleStateGuard guard(GetPluginStringTable());
    messages.append(MakeMessage(text, pElem ? pElem->m_pParentPart : nullptr, pElem ? pElem->m_dwRowNumber : 0,
                                itemType, flags, severity));
}

void AddRowMessage(const CMSF_Profile_PartInfo* pPart, quint32 row, CErrMessageArray& messages, const QString& text,
                   quint32 flags, quint32 severity, quint32 itemType)
{
    CModuleStateGuard guard(GetPluginStringTable());
    messages.append(MakeMessage(text, pPart, row, itemType, flags, severity));
}

void AddPartMessage(const CMSF_Profile_PartInfo* pPart, CErrMessageArray& messages, const QString& text,
                    quint32 flags, quint32 severity)
{
    CModuleStateGuard guard(GetPluginStringTable());
    messages.append(MakeMessage(text, pPart, 0, 0, flags, severity));
}

void CopyCheckMessages(const CErrMessageArray& messages, CCheckMessageArray* pOut)
{
    if (!pOut)
        return;
    pOut->clear();
    for (const _ST_CT_ERRMESSAGE& row : messages) {
        _ST_KVD_CHECK_MESSAGE record;
        record.strText = row.strText;
        record.strSection = row.strSection;
        record.strPart = row.strPart;
        record.nRow = row.nRow;
        record.nItemType = row.nItemType;
        record.nFlags = row.nFlags;
        record.nSeverity = row.nSeverity;
        pOut->append(record);
    }
}

QString FormatCheckMessage(unsigned id, const QVariantList& inserts)
{
    // The output pane lists the message: the labels and values it quotes
    // are cut as the window shows them.
    QVariantList shown = inserts;
    for (QVariant& insert : shown) {
        if (insert.typeId() == QMetaType::QString)
            insert = BoundedDisplayText(insert.toString());
    }
    return FormatMessageText(LoadResourceString(id), shown);
}

namespace {

// False when a rule threw: the rules after it have not run.
bool RunsToTheEnd(const std::function<void()>& rules)
{
    try {
        // The rules edit nothing: each list's labels are hashed once for
        // the whole check instead of searched per member.
        CProfileLookupScope lookups;
        rules();
        return true;
    } catch (...) {
        // Whatever the rule met (an unreadable value, a bad index, no
        // memory), the result is incomplete; the caller says so.
        return false;
    }
}

_ST_CT_ERRMESSAGE IncompleteCheckMessage(const QString& modelName)
{
    _ST_CT_ERRMESSAGE message;
    message.strText = FormatMessageText(QStringLiteral("**Error** The check of %1!s! could not be completed."),
                                        QVariantList{modelName});
    message.nFlags = qint32(DEVICE_MODEL_MESSAGE_FLAG);
    message.nSeverity = qint32(SEVERITY_ERROR);
    return message;
}

}  // namespace

void RunCheckRules(CErrMessageArray& messages, const QString& modelName, const std::function<void()>& rules)
{
    if (RunsToTheEnd(rules))
        return;
    try {
        messages.append(IncompleteCheckMessage(modelName));
    } catch (...) {
        // Out of memory even for the one line: a check never throws.
    }
}

void RunCheckRules(CCheckMessageArray& messages, const QString& modelName, const std::function<void()>& rules)
{
    if (RunsToTheEnd(rules))
        return;
    try {
        CCheckMessageArray incomplete;
        CopyCheckMessages(CErrMessageArray{IncompleteCheckMessage(modelName)}, &incomplete);
        messages.append(incomplete);
    } catch (...) {
        // Out of memory even for the one line: a check never throws.
    }
}

namespace DeviceModelCheck {

QString GetItemTypeName(quint32 itemType)
{
    if (std::find(std::begin(kNamedItemTypes), std::end(kNamedItemTypes), itemType) == std::end(kNamedItemTypes))
        return QString();
    // The messages write the bare CONDITION and RESULT cells with a small x.
    if (itemType == ITEMTYPE_CONDITIONX)
        return QStringLiteral("CONDITIONx");
    if (itemType == ITEMTYPE_RESULTX)
        return QStringLiteral("RESULTx");
    return ::GetItemTypeName(itemType);
}

}  // namespace DeviceModelCheck
