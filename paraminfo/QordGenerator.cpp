/*
 * Builds the message elements that read and write parameter groups over the communication
 * interface, as text items in a message part. AppendGroupMessages handles one group at a time: it
 * adds a read and a write message, notes both in the shared `written` array and, for an automatic
 * group, leaves a record in `records`. AppendCommandSequences has to run after the last group,
 * because it turns those two lists into the sequence elements that call the messages by label. A
 * label format changed in one of the two functions must therefore be changed in the other as well.
 */
#include "paraminfo/QordGenerator.h"

#include "model/LabelIndex.h"
#include "paraminfo/ParamGenerator.h"
#include "paraminfo/ParamRecords.h"
#include "platform/CheckedIndex.h"

namespace {

// "%02d" of n.
QString QordNum2(int n) { return QString::number(n).rightJustified(2, u'0'); }

// The element gets its label, parent and items before the part receives it, so the part is never
// handed a half-filled one. The returned pointer lets the caller list the element in `written`.
CMSF_Profile_ElemInfo* AppendElem(CMSF_Profile_PartInfo* pPart, const QString& label,
                                  std::initializer_list<std::pair<quint32, QString>> items)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = label;
    pElem->m_pParentPart = pPart;
    pElem->m_arrItems.reserve(static_cast<qsizetype>(items.size()));
    for (const auto& [dwItemType, text] : items)
        AddTextItem(pElem, 0, dwItemType, text);
    pPart->AddElem(pElem);
    return pElem;
}

// A missing item reads as empty text, so a group without a name or address still gets its
// messages, with that field empty.
QString OwnText(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType)
{
    CMSF_Profile_ItemInfo* pItem = pElem->FindItem(dwItemType, 0);
    return pItem ? pItem->GetValueText() : QString();
}

// Fills the caller's array as well as returning its first entry, so the caller can go on to use
// the whole group. An empty group throws, since there is no element to take a name and address
// from.
CMSF_Profile_ElemInfo* FirstElem(CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemArray* pElems)
{
    pPart->GetElems(*pElems);
    if (pElems->isEmpty())
        throw CInvalidArgException();
    return pElems->first();
}

// At least four upper-case hex digits: 10 gives 000A. A count above 65535 is not cut but grows to
// five digits or more.
QString Words4(qint32 nWords) { return QString::asprintf("%04X", static_cast<quint32>(nWords)); }

// "<SEQ name>" for every message "<prefix>NN<suffix>" in the order of NN,
// taken only from the messages this run wrote: a member of the part under
// such a label that the run did not write is the user's, and no sequence of
// the editor names it. NN counts no further than the messages written.
QString ChainMessages(const CMSF_Profile_ElemArray& written, const char* pattern)
{
    // The array holds read and write messages together, so for groups 1 and 2 the loop runs to 4;
    // numbers 3 and 4 find no label and add nothing.
    const CLabelIndex<CMSF_Profile_ElemInfo> byLabel(written);
    QString chain;
    for (qsizetype k = 1; k <= written.size(); ++k) {
        const QString label = QString::fromLatin1(pattern).arg(QordNum2(int(k)));
        if (const CMSF_Profile_ElemInfo* pElem = byLabel.Find(label))
            chain += QStringLiteral("<SEQ ") + pElem->m_strLabel + QLatin1Char('>');
    }
    return chain;
}

}  // namespace

// The address goes in as the text it is, without conversion. A short read of 10 words at address
// text A gives <0x0613><0x0000><A><0x000A>; a write changes the code and adds the value
// placeholder at the end.
QString QordRequestData(bool bWrite, bool bLong, const QString& assign, qint32 nWords)
{
    const QString code = bWrite ? QStringLiteral("<0x1613>") : QStringLiteral("<0x0613>");
    const QString value = bWrite ? QStringLiteral("<$(*.VALUE)>") : QString();
    const QString words = Words4(nWords);
    // The long form has nine fields before any value, the short one four. Their number and order
    // must match the data type strings in AppendGroupMessages.
    if (bLong)
        return code + QStringLiteral("<0x0082><0x0000><%1><0x0000><0xB4><$(P_EXTNUM0)><0xF8><0x%2>").arg(assign, words)
             + value;
    return code + QStringLiteral("<0x0000><%1><0x%2>").arg(assign, words) + value;
}

// Here the address is parsed and written as eight hex digits: address 0x1000 with 3 words starts
// <0x00001000><0x0003>.
QString AutoRequestData(const QString& assign, qint32 nWords)
{
    return QString::asprintf("<0x%08X><0x%04X><$(*.VALUE)>", ReadHexAddress(assign), static_cast<quint32>(nWords));
}

void AppendGroupMessages(CMSF_Profile_PartInfo* pMessagePart, CMSF_Profile_PartInfo* pGroupPart, int g,
                         CMSF_Profile_SectionInfo* pCommIf, quint32 dwTypeCode, int bAuto,
                         QList<ST_AUTOPARAM_INFO>& records, CMSF_Profile_ElemArray& written)
{
    CMSF_Profile_ElemArray elems;
    // Comes before anything is appended, so an empty group throws without leaving messages behind.
    // It also fills `elems`, which the word count below needs.
    CMSF_Profile_ElemInfo* pFirst = FirstElem(pGroupPart, &elems);
    // One request covers the whole group: the count is taken over all its elements, the address
    // from the first alone.
    const qint32 nWords = CountGroupWords(elems, pCommIf);
    const QString name = OwnText(pFirst, ITEMTYPE_NAME);
    const QString assign = OwnText(pFirst, ITEMTYPE_ASSIGN);
    const QString target = pGroupPart->m_strLabel + QStringLiteral(".*");
    const bool bLong = dwTypeCode == PINFO_LONG_TEMPLATE_TYPE_CODE;

    const QString readData = QordRequestData(false, bLong, assign, nWords);
    const QString readTypes = bLong ? QStringLiteral("<WORD><WORD><WORD><DWORD><WORD><BYTE><WORD><BYTE><WORD>")
                                    : QStringLiteral("<WORD><WORD><DWORD><WORD>");
    written << AppendElem(pMessagePart, QStringLiteral("QORD_PInfo_Gr%1_CommIf_Data_R").arg(QordNum2(g)),
                          {{ITEMTYPE_NAME, name},
                           {ITEMTYPE_TARGET, target},
                           {ITEMTYPE_MESSAGE_TYPE, QStringLiteral("OTHER")},
                           {ITEMTYPE_REQUEST_TYPE, QStringLiteral("rdReqMT_Binary")},
                           {ITEMTYPE_REQUEST_DATA, readData},
                           {ITEMTYPE_REQUEST_DATATYPE, readTypes},
                           {ITEMTYPE_RESPONSE_TYPE, QStringLiteral("rdResMT_Binary")},
                           {ITEMTYPE_RESPONSE_DATA, QStringLiteral("<$(*.VALUE)>")},
                           {ITEMTYPE_RESPONSE_DATATYPE, QStringLiteral("<$(*.DATATYPE)>")}});

    // Only noted here; the element itself is built in AppendCommandSequences, which puts "Auto"
    // before this name. The word count is kept so that it need not be worked out again.
    if (bAuto)
        records.append({QStringLiteral("_PInfo_Gr%1_CommIf_Data_W").arg(QordNum2(g)), pGroupPart->m_strLabel, pGroupPart,
                        nWords});

    const QString writeData = QordRequestData(true, bLong, assign, nWords);
    // The extra type at the end pairs with the value placeholder that only the write request
    // carries.
    const QString writeTypes = readTypes + QStringLiteral("<$(*.DATATYPE)>");
    written << AppendElem(pMessagePart, QStringLiteral("QORD_PInfo_Gr%1_CommIf_Data_W").arg(QordNum2(g)),
                          {{ITEMTYPE_NAME, name},
                           {ITEMTYPE_TARGET, target},
                           {ITEMTYPE_MESSAGE_TYPE, QStringLiteral("OTHER")},
                           {ITEMTYPE_REQUEST_TYPE, QStringLiteral("wrReqMT_Binary")},
                           {ITEMTYPE_REQUEST_DATA, writeData},
                           {ITEMTYPE_REQUEST_DATATYPE, writeTypes},
                           {ITEMTYPE_RESPONSE_TYPE, QStringLiteral("wrResMT_Binary")}});
}

// The automatic sequence exists only if some group left a record, while the read and write
// sequences are added in every case, even with an empty chain.
void AppendCommandSequences(CMSF_Profile_PartInfo* pMessagePart, const QList<ST_AUTOPARAM_INFO>& records,
                            const CMSF_Profile_ElemArray& written)
{
    const QString seqTarget = QStringLiteral("SEQ_TARGET");
    if (!records.isEmpty()) {
        QString chain;
        for (const ST_AUTOPARAM_INFO& record : records) {
            CMSF_Profile_ElemArray elems;
            // The group is read again through the recorded pointer, so its part must still exist
            // and hold an element, or this throws.
            CMSF_Profile_ElemInfo* pFirst = FirstElem(record.pGroupPart, &elems);
            const QString data = AutoRequestData(OwnText(pFirst, ITEMTYPE_ASSIGN), record.nWords);
            AppendElem(pMessagePart, QStringLiteral("Auto") + record.strMessageName,
                       {{ITEMTYPE_NAME, OwnText(pFirst, ITEMTYPE_NAME)},
                        {ITEMTYPE_TARGET, record.strGroupLabel + QStringLiteral(".*")},
                        {ITEMTYPE_MESSAGE_TYPE, QStringLiteral("OTHER")},
                        {ITEMTYPE_REQUEST_DATA, data},
                        {ITEMTYPE_REQUEST_DATATYPE, QStringLiteral("<DWORD><WORD><$(*.DATATYPE)>")}});
            // Must repeat the label given to the element just above, as the sequence finds its
            // messages by name. The chain follows the order in which the groups were recorded.
            chain += QStringLiteral("<SEQ Auto") + record.strMessageName + QLatin1Char('>');
        }
        AppendElem(pMessagePart, QStringLiteral("AutoWrite_PInfo"),
                   {{ITEMTYPE_NAME, ParamInfoText(IDS_PINFO_AUTO_NAME)},
                    {ITEMTYPE_TARGET, seqTarget},
                    {ITEMTYPE_MESSAGE_TYPE, QStringLiteral("AUTO_PARAMETER")},
                    {ITEMTYPE_RELATED_MESSAGE, chain},
                    {ITEMTYPE_COMMENT, ParamInfoText(IDS_PINFO_AUTO_COMMENT)}});
    }
    // For groups 1 and 2 this gives <SEQ QORD_PInfo_Gr01_CommIf_Data_R><SEQ
    // QORD_PInfo_Gr02_CommIf_Data_R>.
    const QString readChain = ChainMessages(written, "QORD_PInfo_Gr%1_CommIf_Data_R");
    const QString writeChain = ChainMessages(written, "QORD_PInfo_Gr%1_CommIf_Data_W");
    AppendElem(pMessagePart, QStringLiteral("QORDRead_PInfo"),
               {{ITEMTYPE_NAME, ParamInfoText(IDS_PINFO_READ_NAME)},
                {ITEMTYPE_TARGET, seqTarget},
                {ITEMTYPE_MESSAGE_TYPE, QStringLiteral("PARAMETER")},
                {ITEMTYPE_RELATED_MESSAGE, readChain},
                {ITEMTYPE_COMMENT, ParamInfoText(IDS_PINFO_READ_COMMENT)}});
    AppendElem(pMessagePart, QStringLiteral("QORDWrite_PInfo"),
               {{ITEMTYPE_NAME, ParamInfoText(IDS_PINFO_WRITE_NAME)},
                {ITEMTYPE_TARGET, seqTarget},
                {ITEMTYPE_MESSAGE_TYPE, QStringLiteral("PARAMETER")},
                {ITEMTYPE_RELATED_MESSAGE, writeChain},
                {ITEMTYPE_COMMENT, ParamInfoText(IDS_PINFO_WRITE_COMMENT)}});
}
