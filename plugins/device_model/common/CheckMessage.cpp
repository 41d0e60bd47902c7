#include "plugins/device_model/common/CheckMessage.h"

#include "model/ProfileModel.h"
#include "platform/MessageFormat.h"
#include "plugins/device_model/common/PluginModule.h"

#include <iterator>

namespace {

struct ST_ITEM_TYPE_NAME {
    quint32 id;
    const char* name;
};

// Searched in this order; ids without a row have no name in the messages.
const ST_ITEM_TYPE_NAME kItemTypeNames[] = {
    {1, "LABEL"},
    {2, "LABEL2"},
    {3, "CATEGORY"},
    {4, "NAME"},
    {5, "DATATYPE"},
    {6, "DATA"},
    {7, "DEFAULT"},
    {8, "RANGE"},
    {9, "MIN_INC"},
    {10, "ENG_UNIT"},
    {11, "ACCESS"},
    {13, "ASSIGN"},
    {14, "UI_ATTRIBUTE"},
    {15, "WRITE_ORDER"},
    {16, "ARGUMENT"},
    {17, "OFFSET"},
    {18, "CODE"},
    {53, "CONDITIONx"},
    {54, "RESULTx"},
    {19, "REF"},
    {55, "COMMENT"},
    {56, "REMARK"},
    {21, "TARGET"},
    {22, "METHOD_TYPE"},
    {23, "WRITE_REGISTER"},
    {24, "WRITE_DATA"},
    {25, "WRITE_DATATYPE"},
    {26, "READ_REGISTER"},
    {27, "READ_DATA"},
    {28, "READ_DATATYPE"},
    {29, "INTERLOCK"},
    {30, "REQ_FLAG"},
    {31, "END_CONDITION"},
    {32, "ERR_CONDITION"},
    {33, "ERR_REGISTER"},
    {34, "INTER_REQ"},
    {35, "INTER_ANS"},
    {36, "RELATED_METHOD"},
    {37, "MESSAGE_TYPE"},
    {38, "MESSAGE_CODE"},
    {39, "REQUEST_AREA"},
    {40, "REQUEST_DATA"},
    {41, "REQUEST_DATATYPE"},
    {42, "RESPONSE_AREA"},
    {43, "RESPONSE_DATA"},
    {44, "RESPONSE_DATATYPE"},
    {45, "RELATED_MESSAGE"},
    {47, "REQUEST_TYPE"},
    {48, "RESPONSE_TYPE"},
    {49, "ERR_TYPE"},
};
static_assert(std::size(kItemTypeNames) == 50);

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
    return FormatMessageText(LoadResourceString(id), inserts);
}

namespace {

// False when a rule threw: the rules after it have not run.
bool RunsToTheEnd(const std::function<void()>& rules)
{
    try {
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
    for (const ST_ITEM_TYPE_NAME& row : kItemTypeNames) {
        if (row.id == itemType)
            return QString::fromLatin1(row.name);
    }
    return QString();
}

}  // namespace DeviceModelCheck
