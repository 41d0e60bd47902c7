/*
 * Gives the conversion nodes their common ground: a tree in which a node answers what it knows and
 * passes other questions to its parent, until the root ends the climb with a fixed default. Values
 * come from an editor row through GetRowText and GetRowFlag, or from a loaded element through
 * ReadElement. Writing runs from WriteElement over AddItems to AppendElement, which puts the
 * finished element at the end of its part. The controller found at the root lends a label index
 * and a journal, and changes to a part's elements have to be reported to both.
 */
#include "cmdinfo/CnvBaseCmd.h"

#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/CmdInfoJournal.h"
#include "cmdinfo/CmdRow.h"
#include "model/KeptContent.h"
#include "platform/Message.h"

#include <algorithm>
#include <memory>

QString CnvNumber(int number)
{
    QString text;
    AppendCnvNumber(text, number);
    return text;
}

void AppendCnvNumber(QString& text, int number)
{
    // Every generated label holds such numbers: formatted by hand, as the
    // general formatting costs many times more.
    if (number < 0) {
        // The width counts the sign, so -5 becomes "-05". The digit loop below needs a number that
        // is not negative, since % would give negative remainders.
        text += QString::asprintf("%03d", number);
        return;
    }
    // At least three digits, from the last.
    QChar digits[12];
    qsizetype n = 0;
    // 42 yields '2', '4' and a filling '0', reversed to "042"; 1234 keeps its four digits and 0
    // gives "000". An int has at most ten digits, so the twelve places suffice.
    do {
        digits[n++] = QChar(char16_t(u'0' + number % 10));
        number /= 10;
    } while (number > 0 || n < 3);
    std::reverse(digits, digits + n);
    text.append(digits, n);
}

CCnvBaseCmd::CCnvBaseCmd(CCnvBaseCmd* pParent) : m_pParent(pParent) {}

CCnvBaseCmd::~CCnvBaseCmd() = default;

// Both nodes then point to the same parent and element. The row is not taken over, so the Make
// functions of the target go on reading its own row.
CCnvBaseCmd& CCnvBaseCmd::operator=(const CCnvBaseCmd& other)
{
    if (this != &other) {
        m_pParent = other.m_pParent;
        m_pElement = other.m_pElement;
        m_stLabel = other.m_stLabel;
        m_stName = other.m_stName;
    }
    return *this;
}

// Every accessor a class does not override is the parent's answer; the root
// answers the empty text.
#define CNV_DELEGATE(Operation)                                                      \
    QString CCnvBaseCmd::Operation() const                                           \
    {                                                                                \
        return m_pParent ? m_pParent->Operation() : QString();                       \
    }
// CNV_DELEGATE_ITEM(Range) defines MakeRange, GetRange and GetRangeForRow.
#define CNV_DELEGATE_ITEM(Item) CNV_DELEGATE(Make##Item) CNV_DELEGATE(Get##Item) CNV_DELEGATE(Get##Item##ForRow)

// Label and name are the node's own.
CNV_DELEGATE(MakeLabel)
QString CCnvBaseCmd::GetLabel() const { return m_stLabel.strValue; }
QString CCnvBaseCmd::GetLabelForRow() const { return m_stLabel.strValue; }
CNV_DELEGATE_ITEM(Category)
CNV_DELEGATE(MakeName)
QString CCnvBaseCmd::GetName() const { return m_stName.strValue; }
QString CCnvBaseCmd::GetNameForRow() const { return m_stName.strValue; }
// An enumeration entry overrides none of the data type accessors and so answers with its owner's
// type. A class for which the parent's value would be wrong has to override the accessor, even if
// only to return its own empty field.
CNV_DELEGATE_ITEM(DataType)
CNV_DELEGATE_ITEM(Range)
CNV_DELEGATE_ITEM(MinInc)
CNV_DELEGATE_ITEM(EngUnit)
CNV_DELEGATE_ITEM(Access)
CNV_DELEGATE_ITEM(Argument)
CNV_DELEGATE_ITEM(Offset)
CNV_DELEGATE_ITEM(Code)
CNV_DELEGATE_ITEM(Ref)
CNV_DELEGATE_ITEM(Target)
CNV_DELEGATE_ITEM(MessageType)
CNV_DELEGATE_ITEM(RequestType)
CNV_DELEGATE_ITEM(RequestData)
CNV_DELEGATE_ITEM(RequestDataType)
CNV_DELEGATE_ITEM(ResponseType)
CNV_DELEGATE_ITEM(ResponseData)
CNV_DELEGATE_ITEM(ResponseDataType)
CNV_DELEGATE_ITEM(RelatedMessage)
CNV_DELEGATE_ITEM(Comment)
CNV_DELEGATE_ITEM(Comment1)

CNV_DELEGATE(GetCommandKindText)
CNV_DELEGATE(GetCommIfPartName)
CNV_DELEGATE(GetMessagePartName)
CNV_DELEGATE(GetBlockPartName)
CNV_DELEGATE(GetCommIfElementName)
CNV_DELEGATE(GetBlockElementRef)
CNV_DELEGATE(GetBlockElementName)
CNV_DELEGATE(GetRequestHeader)
CNV_DELEGATE(GetRequestHeaderDataType)
CNV_DELEGATE(GetArgumentPartName)
CNV_DELEGATE(GetStructPartName)
CNV_DELEGATE(GetEnumPartName)

#undef CNV_DELEGATE_ITEM
#undef CNV_DELEGATE

quint16 CCnvBaseCmd::GetGroupNumber() const
{
    return m_pParent ? m_pParent->GetGroupNumber() : 0;
}

// The default at the root is 1 here, unlike the 0 of IsReadCommand.
int CCnvBaseCmd::HasArgumentValue() const
{
    return m_pParent ? m_pParent->HasArgumentValue() : 1;
}

int CCnvBaseCmd::IsReadCommand() const
{
    return m_pParent ? m_pParent->IsReadCommand() : 0;
}

CMSF_Profile_SectionInfo* CCnvBaseCmd::GetCommIfSection() const
{
    return m_pParent ? m_pParent->GetCommIfSection() : nullptr;
}

CMSF_Profile_SectionInfo* CCnvBaseCmd::GetBlockSection() const
{
    return m_pParent ? m_pParent->GetBlockSection() : nullptr;
}

CMSF_Profile_PartInfo* CCnvBaseCmd::GetCommIfCommandPart()
{
    return m_pParent ? m_pParent->GetCommIfCommandPart() : nullptr;
}

CMSF_Profile_PartInfo* CCnvBaseCmd::GetBlockCommandPart()
{
    return m_pParent ? m_pParent->GetBlockCommandPart() : nullptr;
}

void CCnvBaseCmd::SetElement(CMSF_Profile_ElemInfo* pElement)
{
    m_pElement = pElement;
}

// Must come before BuildFromRows: without a row GetRowText answers the empty text and GetRowFlag
// 0.
void CCnvBaseCmd::SetRow(CDataBaseCmd* pRow)
{
    m_pRow = pRow;
}

CMSF_Profile_ElemInfo* CCnvBaseCmd::GetElement() const
{
    return m_pElement;
}

CCnvBaseCmd* CCnvBaseCmd::GetParent() const
{
    return m_pParent;
}

namespace {

// One token of a template; one without '<' is trimmed where it stands and
// copied once.
QString TemplatePiece(const QString& text, qsizetype start, qsizetype length)
{
    const QStringView piece = QStringView(text).mid(start, length);
    // The bracket goes before the trimming, so blanks behind it vanish too: "< ab" becomes "ab".
    if (piece.contains(u'<'))
        return piece.toString().remove(u'<').trimmed();
    return piece.trimmed().toString();
}

// Calls take(start, length) for each token's place in the text until it
// answers false.
template <class Take>
void ForEachTemplatePiece(const QString& text, Take&& take)
{
    qsizetype start = 0;
    // For "<ab> <cd>" the calls are take(0, 3) and take(4, 4), the pieces "<ab" and " <cd"; the
    // '>' belongs to neither.
    for (qsizetype end = text.indexOf(u'>'); end >= 0; end = text.indexOf(u'>', start)) {
        if (!take(start, end - start))
            return;
        start = end + 1;
    }
    // Text after the last '>' is a token as well, so a text without brackets is one token and an
    // empty text gives none.
    if (start < text.size())
        take(start, text.size() - start);
}

}  // namespace

void CCnvBaseCmd::SplitTemplate(const QString& text, QStringList* pTokens) const
{
    ForEachTemplatePiece(text, [&](qsizetype start, qsizetype length) {
        pTokens->append(TemplatePiece(text, start, length));
        return true;
    });
}

// Positions count from 0. Earlier pieces are counted without being copied, and the walk stops at
// the match. With too few tokens the result is false and *pToken keeps what it held.
bool CCnvBaseCmd::TemplateToken(const QString& text, qsizetype position, QString* pToken)
{
    bool bFound = false;
    qsizetype n = 0;
    ForEachTemplatePiece(text, [&](qsizetype start, qsizetype length) {
        if (n++ < position)
            return true;
        *pToken = TemplatePiece(text, start, length);
        bFound = true;
        return false;
    });
    return bFound;
}

QString CCnvBaseCmd::GetRowText(int field) const
{
    return m_pRow ? m_pRow->GetText(field) : QString();
}

int CCnvBaseCmd::GetRowFlag(int field) const
{
    return m_pRow ? m_pRow->GetFlag(field) : 0;
}

int CCnvBaseCmd::AddItem(CMSF_Profile_ElemInfo* pElement, quint32 dwItemType, const QString& text,
                         quint32 dwDataKind)
{
    // An empty field counts as success and leaves no item, so callers can pass their full list of
    // fields.
    if (text.isEmpty())
        return CNVSTATUS_OK;
    try {
        // The unique_ptr holds the item until the element has taken it, so a throw before that
        // frees it and ends as a status. The link to the element is set before GetValueKind,
        // because an item is classified by the part it belongs to.
        auto pItem = std::make_unique<CMSF_Profile_ItemInfo>(dwItemType);
        pItem->m_pParentElem = pElement;
        pItem->AddData(dwDataKind, text);
        pItem->GetValueKind();
        pElement->AddItem(pItem.get());
        pItem.release();
        return CNVSTATUS_OK;
    } catch (...) {
        return CNVSTATUS_ITEM_FAILED;
    }
}

CMSF_Profile_PartInfo* CCnvBaseCmd::GetOrCreatePart(quint32 dwPartType, const QString& label)
{
    return m_pParent ? m_pParent->GetOrCreatePart(dwPartType, label) : nullptr;
}

void CCnvBaseCmd::DeleteNode(void* pNode)
{
    if (m_pParent)
        m_pParent->DeleteNode(pNode);
}

bool CCnvBaseCmd::HasWrittenCommandInfo() const
{
    return m_pParent && m_pParent->HasWrittenCommandInfo();
}

void CCnvBaseCmd::NoteCommandInfoWritten()
{
    if (m_pParent)
        m_pParent->NoteCommandInfoWritten();
}

CMSF_Profile_ElemInfo* CCnvBaseCmd::NewElement(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    auto* pElement = new CMSF_Profile_ElemInfo;
    pElement->m_strLabel = label;
    // Linked to its part from the start: the items are classified as items
    // of that part.
    pElement->m_pParentPart = pPart;
    return pElement;
}

int CCnvBaseCmd::AppendElement(CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pElement)
{
    // Ownership passes in at once, so the early return frees the element. After release() below,
    // pElement is only a plain pointer to what the part now owns.
    std::unique_ptr<CMSF_Profile_ElemInfo> pOwned(pElement);
    if (!pPart || !pPart->EnsureElementsLoaded())
        return CNVSTATUS_APPEND_FAILED;
    pElement->m_pParentPart = pPart;
    CCmdInfoEditJournal* pJournal = FindJournal();
    // The part is recorded before its element list is changed.
    if (pJournal)
        pJournal->RecordPart(pPart);
    CCmdInfoController* pController = FindController();
    // The new element goes at the end even when it replaces one: the part
    // then holds the elements in the order they were written, so the next
    // write of the same rows gives the same part.
    if (CMSF_Profile_ElemInfo* pOld = FindMember(pPart, pElement->m_strLabel)) {
        // With elements 1, 2, 3 in the part, writing 1 again gives 2, 3, 1, then writing 2 gives
        // 3, 1, 2, and writing 3 restores 1, 2, 3.
        pPart->m_arrElems.removeAt(pPart->m_arrElems.indexOf(pOld));
        if (pController)
            pController->GetLabelIndex().NoteMemberRemoved(pPart, pOld);
        // The index was told while the old element still existed. Now the journal takes that
        // element over or, without a journal, it is deleted, so pOld must not be used below.
        if (pJournal) {
            pJournal->NoteMemberReplaced(pPart, pOld);
            pJournal->DiscardElement(pOld);
        } else {
            delete pOld;
        }
    }
    pPart->m_arrElems.append(pOwned.release());
    if (pController)
        pController->GetLabelIndex().NoteMemberAppended(pPart, pElement);
    return CNVSTATUS_OK;
}

// Only a tree whose root is a CCnvCommandCommon can have a controller. On null the lookups below
// search the profile directly, and AppendElement works without index and journal.
CCmdInfoController* CCnvBaseCmd::FindController() const
{
    const CCnvBaseCmd* pRoot = this;
    while (pRoot->m_pParent)
        pRoot = pRoot->m_pParent;
    const auto* pCommand = dynamic_cast<const CCnvCommandCommon*>(pRoot);
    return pCommand ? pCommand->GetController() : nullptr;
}

QList<CMSF_Profile_PartInfo*> CCnvBaseCmd::FindKeptPartsOfLabel(const CMSF_Profile_SectionInfo* pSection,
                                                              const QString& label) const
{
    if (CCmdInfoController* pController = FindController())
        return pController->GetLabelIndex().KeptPartsOfLabel(pSection, label);
    return FindProjectFilePartsOfLabel(ChangeableNode(pSection), label);
}

CMSF_Profile_PartInfo* CCnvBaseCmd::FindKeptPart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                                 quint32 dwPartType) const
{
    if (CCmdInfoController* pController = FindController())
        return pController->GetLabelIndex().KeptPart(pSection, label, dwPartType);
    return FindProjectFilePart(ChangeableNode(pSection), label, dwPartType);
}

CMSF_Profile_ElemInfo* CCnvBaseCmd::FindMember(CMSF_Profile_PartInfo* pPart, const QString& label) const
{
    // The index answers in place of a search of the part, which is why AppendElement reports each
    // member it removes or appends.
    if (CCmdInfoController* pController = FindController())
        return pController->GetLabelIndex().Member(pPart, label);
    return pPart ? pPart->FindElem(label) : nullptr;
}

CCmdInfoEditJournal* CCnvBaseCmd::FindJournal() const
{
    const CCmdInfoController* pController = FindController();
    return pController ? pController->GetJournal() : nullptr;
}

// A failure leaves the earlier items in the element. WriteElement then drops that element as a
// whole, before the part has been touched.
int CCnvBaseCmd::AddItems(CMSF_Profile_ElemInfo* pElement, const CCnvItemList& items)
{
    for (const ST_CNV_WRITE& item : items) {
        const int status = AddItem(pElement, item.dwItemType, item.strValue, item.dwDataKind);
        if (status != CNVSTATUS_OK)
            return status;
    }
    return CNVSTATUS_OK;
}

int CCnvBaseCmd::WriteElement(CMSF_Profile_PartInfo* pPart, const QString& label, const CCnvItemList& items)
{
    if (!pPart)
        return CNVSTATUS_NO_TARGET;
    std::unique_ptr<CMSF_Profile_ElemInfo> pElement(NewElement(pPart, label));
    const int status = AddItems(pElement.get(), items);
    if (status != CNVSTATUS_OK)
        return status;
    return AppendElement(pPart, pElement.release());
}

// Needs m_pElement to be set. The label comes from the element itself, the values only from item
// types named in the pairs; if two items share a type, the later one wins.
void CCnvBaseCmd::ReadElement(std::initializer_list<ST_CNV_ITEM*> pairs)
{
    m_stLabel.strValue = m_pElement->m_strLabel;
    for (const CMSF_Profile_ItemInfo* pItem : std::as_const(m_pElement->m_arrItems)) {
        if (!pItem)
            continue;
        for (ST_CNV_ITEM* pPair : pairs) {
            // Type 0 marks a pair not in use, such as the comment pair that an enumeration entry's
            // device-model kind did not choose.
            if (pPair->dwItemType == 0 || pPair->dwItemType != pItem->m_dwItemType)
                continue;
            // Reading it throws; the load ends there, naming the item.
            if (pItem->GetDataCount() == 0) {
                const CMSF_Profile_PartInfo* pPart = m_pElement->m_pParentPart;
                RefuseLoad(CNVSTATUS_EXCEPTION,
                           FormatResourceMessage({QLatin1Char('"') + (pPart ? pPart->m_strLabel : QString()) + u'"',
                                                  QLatin1Char('"') + m_pElement->m_strLabel + u'"',
                                                  GetItemTypeName(pItem->m_dwItemType)},
                                                 IDS_CMDINFO_NO_VALUE));
            }
            pPair->strValue = pItem->GetValueText();
        }
    }
}

void CCnvBaseCmd::GetChildren(std::vector<const CCnvBaseCmd*>* /*pChildren*/) const {}

// Lists children before their parent without touching a part. An argument with two members, the
// first having one entry, gives the entry, member 1, member 2 and then the argument, the same
// order in which Write adds them.
void CCnvBaseCmd::CollectWrites(CCnvElementList* pWrites) const
{
    std::vector<const CCnvBaseCmd*> children;
    GetChildren(&children);
    for (const CCnvBaseCmd* pChild : children)
        pChild->CollectWrites(pWrites);
    pWrites->push_back({GetContainerName(), GetLabel(), GetWriteItems()});
}

CCnvItemList CCnvBaseCmd::GetWriteItems() const
{
    return {};
}

CMSF_Profile_PartInfo* CCnvBaseCmd::GetFreshPart(quint32 dwPartType, const QString& label)
{
    // The part written last time, emptied of what the loaded nodes read,
    // is filled where it stands: its comment, second label and the user's
    // members stay.
    if (CCmdInfoController* pController = FindController()) {
        // A null answer means there is no earlier part to fill again; only then does the code
        // below look for a leftover to delete.
        if (CMSF_Profile_PartInfo* pPart = pController->ReusePart(label, dwPartType))
            return pPart;
    }
    // Otherwise the first part of the label that a save keeps goes (a
    // leftover the question before OK named); a part no save keeps is not
    // the editor's and stays where it is.
    const QList<CMSF_Profile_PartInfo*> stale = FindKeptPartsOfLabel(GetBlockSection(), label);
    // Only the first part found is deleted, and before GetOrCreatePart is asked for the same
    // label.
    if (!stale.isEmpty())
        DeleteNode(stale.first());
    // The request climbs the parents and can come back null when no node above supplies parts; the
    // Write of the first child then reports it.
    return GetOrCreatePart(dwPartType, label);
}
