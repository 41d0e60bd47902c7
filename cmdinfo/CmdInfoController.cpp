#include "cmdinfo/CmdInfoController.h"

#include "cmdinfo/CmdInfoJournal.h"
#include "cmdinfo/CmdInfoJudge.h"
#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"
#include "cmdinfo/CnvArgument.h"
#include "cmdinfo/CnvMessage.h"
#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/CreationCommands.h"
#include "editor/EditorFrame.h"
#include "editor/NodeCommands.h"
#include "model/NodeParents.h"
#include "model/ProfileReader.h"
#include "model/ProfileXmlWriter.h"
#include "model/ValueNotation.h"
#include "model/RangeValue.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>

namespace {

const QString MESSAGE_PART = QStringLiteral("CInfo_Message_Data");
const QString COMMIF_PART = QStringLiteral("CInfo_CommIf_Data");
const QString BLOCK_PART = QStringLiteral("CInfo_Block_Data");
const QString ARGUMENT_PART_PREFIX = QStringLiteral("CInfo_Arg_Gr");

// Part types that no generated argument part can have: a part of the first
// BLOCK section labelled like one but of these types was not generated here.
constexpr quint32 FOREIGN_ARGUMENT_PART_TYPES[] = {
    PARTTYPE_BLOCK_INFO,      PARTTYPE_BLOCK_INPUT,   PARTTYPE_BLOCK_OUTPUT,
    PARTTYPE_BLOCK_PARAMETER, PARTTYPE_BLOCK_COMMAND, PARTTYPE_CONDITION,
};

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The type the editor gives a part of that label beginning "CInfo_Arg_Gr":
// a structure part ends in "_St", an enumeration part in "_En".
quint32 ArgumentPartType(const QString& label)
{
    if (label.endsWith(QLatin1String("_St")))
        return PARTTYPE_STRUCT;
    if (label.endsWith(QLatin1String("_En")))
        return PARTTYPE_ENUM;
    return PARTTYPE_COMMAND_ARGUMENT;
}

// A command of the registry's class of that name, owned by the caller.
template <class T>
std::unique_ptr<T> CreateRegisteredCommand(const char* className)
{
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), className));
    auto* pTyped = dynamic_cast<T*>(pCommand.get());
    if (!pTyped)
        return nullptr;
    pCommand.release();
    return std::unique_ptr<T>(pTyped);
}

bool ExecuteDeleteNode(IEditorFrame* pFrame, void* pNode)
{
    std::unique_ptr<CDeleteNodeCommand> pCommand = CreateRegisteredCommand<CDeleteNodeCommand>("CDeleteNodeCommand");
    if (!pCommand)
        return false;
    // Only the node to delete: the command holds the node it took out itself,
    // so a command that is discarded unrun frees nothing of the profile.
    if (pNode)
        pCommand->m_pNode = pNode;
    pCommand->m_pMainFrame = pFrame;
    return CommandManager::GetInstance()->Execute(pCommand.release());
}

// The text of the element's first item of that type; "" without one.
QString ItemText(const CMSF_Profile_ElemInfo* pElement, quint32 dwItemType)
{
    const CMSF_Profile_ItemInfo* pItem = pElement->FindItem(dwItemType, 0);
    return pItem ? pItem->GetValueText() : QString();
}

// The elements the nodes were read from, and their parts; with pRoots,
// each element's command element (the element of the tree's root).
void CollectLoaded(const CCnvCommandList& commands, QSet<const CMSF_Profile_ElemInfo*>* pElements,
                   QSet<const CMSF_Profile_PartInfo*>* pParts,
                   QHash<const CMSF_Profile_ElemInfo*, const CMSF_Profile_ElemInfo*>* pRoots = nullptr);

// Runs one step of a load or save; whatever it throws becomes status 2.
template <class Step>
int Guarded(Step&& step)
{
    try {
        return step();
    } catch (...) {
        return CNVSTATUS_EXCEPTION;
    }
}

}  // namespace

// ---------------------------------------------------------------- profile services

CMSF_Profile_PartInfo* FindGeneratedPart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                         quint32 dwPartType)
{
    // A part no save keeps is not the editor's, whatever its label: it
    // neither hides the generated part nor is written into. A kept part of
    // that label and another type is not it either; the load refuses it.
    // The section is of the project this editor owns and writes into.
    return FindProjectFilePart(ChangeableNode(pSection), label, dwPartType);
}

CMSF_Profile_PartInfo* FindOrAddPart(IEditorFrame* pFrame, const QString& label, CMSF_Profile_SectionInfo* pSection,
                                     quint32 dwPartType)
{
    if (!pSection)
        return nullptr;
    if (CMSF_Profile_PartInfo* pPart = FindGeneratedPart(pSection, label, dwPartType))
        return pPart;
    AddPartByCommand(pFrame, pSection, label, dwPartType);
    return FindGeneratedPart(pSection, label, dwPartType);
}

void DeleteProfileNode(IEditorFrame* pFrame, void* pNode)
{
    ExecuteDeleteNode(pFrame, pNode);
}

void SplitRelatedMessage(const QString& text, QStringList* pLabels)
{
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(u'>'); end >= 0; end = text.indexOf(u'>', start)) {
        pLabels->append(text.mid(start, end - start).remove(u'<').remove(QStringLiteral("SEQ")).trimmed());
        start = end + 1;
    }
    if (start < text.size())
        pLabels->append(text.mid(start));
}

int FindElementIndex(CMSF_Profile_PartInfo* pPart, const QString& label, qsizetype* pIndex)
{
    if (!pPart)
        return 0;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (qsizetype i = 0; i < elems.size(); ++i) {
        if (elems[i] && elems[i]->m_strLabel == label) {
            *pIndex = i;
            return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- controller

CCmdInfoController::CCmdInfoController(CCommonUtility* pUtility, IEditorFrame* pFrame)
    : m_pUtility(pUtility), m_pFrame(pFrame)
{
    CMSF_Profile_ProfileData* pProfile = pUtility ? pUtility->m_pProfile : nullptr;
    if (!pProfile)
        return;
    m_dwDeviceModelKind = pProfile->m_dwDeviceModelKind;
    pProfile->Get(SECTIONTYPE_COMM_IF, m_arrCommIfSections);
    pProfile->Get(SECTIONTYPE_BLOCK, m_arrBlockSections);
}

CCmdInfoController::~CCmdInfoController()
{
    DeleteCommandNodes();
}

void CCmdInfoController::DeleteCommandNodes()
{
    m_arrCommands.clear();
}

CMSF_Profile_SectionInfo* CCmdInfoController::GetFirstCommIfSection() const
{
    return m_arrCommIfSections.isEmpty() ? nullptr : m_arrCommIfSections.first();
}

CMSF_Profile_SectionInfo* CCmdInfoController::GetFirstBlockSection() const
{
    return m_arrBlockSections.isEmpty() ? nullptr : m_arrBlockSections.first();
}

int CCmdInfoController::Run(int* pbModified)
{
    CDataCmdOperator rows;
    if (Load(rows) != CNVSTATUS_OK)
        return 1;
    if (m_pListDialog)
        m_pListDialog->SetController(this);
    const int result = m_pListDialog ? m_pListDialog->DoModal(rows) : IDCANCEL;
    if (result == IDOK) {
        // The write the list's OK judged is the one taken in, unwritten again.
        const int status = HasJudgedWrite(rows) ? CommitJudgedWrite() : ReplaceGeneratedData(rows);
        // The write clears the history, so only the flag still tells that
        // the profile has changed since it was saved.
        if (status != CNVSTATUS_OK)
            ShowMessage({QString::number(status)}, IDS_CMDINFO_SAVE_FAILED, MB_ICONERROR);
        else if (pbModified)
            *pbModified = 1;
    }
    DropJudgedWrite();
    return result;
}

int CCmdInfoController::Load(CDataCmdOperator& rows)
{
    if (!GetFirstCommIfSection() || !GetFirstBlockSection()) {
        ShowMessage({}, IDS_CMDINFO_NO_SECTION, MB_ICONINFORMATION);
        return CMDINFO_STATUS_NO_SECTION;
    }
    m_strLoadFault.clear();
    const CCmdLabelIndex::CScope finds(m_index);
    CCmdInfoConverter converter(this);
    int status = converter.LoadCommands();
    if (status == CNVSTATUS_OK)
        status = converter.ParseCommands();
    if (status == CNVSTATUS_OK)
        status = converter.ValidateCommands();
    if (status == CNVSTATUS_OK)
        status = converter.MakeRows(rows);
    // What OK would write back differs from the profile: refused before
    // anything is shown, like data of another shape.
    QString fault = m_strLoadFault;
    if (status == CNVSTATUS_OK) {
        status = converter.VerifyWriteBack(rows, &fault);
        if (status != CNVSTATUS_OK)
            rows.GetRows().DeleteAll();
    }
    if (status != CNVSTATUS_OK) {
        QString text = LoadResourceString(IDS_CMDINFO_LOAD_FAILED) + LoadResourceString(IDS_CMDINFO_GENERATED_PARTS)
                       + LoadResourceString(IDS_CMDINFO_DO_NOT_EDIT);
        if (!fault.isEmpty())
            text += QStringLiteral("\n\n") + fault;
        ShowMessageText(text, MB_ICONINFORMATION);
        return status;
    }
    if (rows.GetRows().GetSize() == 0) {
        rows.GetRows().DeleteAll();
        rows.GetRows().SetKind(CMDROW_INFO);
    }
    return CNVSTATUS_OK;
}

namespace {

// Points the controller at a journal for the length of one write.
class CJournalScope
{
public:
    CJournalScope(CCmdInfoEditJournal*& rSlot, CCmdInfoEditJournal* pJournal) : m_rSlot(rSlot)
    {
        m_rSlot = pJournal;
    }
    ~CJournalScope() { m_rSlot = nullptr; }
    CJournalScope(const CJournalScope&) = delete;
    CJournalScope& operator=(const CJournalScope&) = delete;

private:
    CCmdInfoEditJournal*& m_rSlot;
};

// Runs a write under a journal: kept as a whole, with the document's history
// cleared, or taken back as a whole with the history as it was. The frame's
// tree is held over the write and its rollback alike: each part added or
// deleted, and each undone, asks for a rebuild, and the tree is built once.
template <class Write>
int WriteJournalled(IEditorFrame* pFrame, CCmdInfoEditJournal*& rSlot, CCmdLabelIndex& index, Write&& write)
{
    const CTreeRebuildBatch treeBatch(pFrame);
    CCmdInfoEditJournal journal;
    int status = CNVSTATUS_OK;
    {
        const CCmdLabelIndex::CScope finds(index);
        CJournalScope scope(rSlot, &journal);
        status = Guarded(write);
    }
    if (status != CNVSTATUS_OK) {
        journal.Rollback();
        return status;
    }
    journal.Commit();
    // Parts the editor added and deleted are not undone one by one.
    CommandManager::GetInstance()->Clear();
    return CNVSTATUS_OK;
}

}  // namespace

template <class Write, class Look>
int CCmdInfoController::DryRun(Write&& write, Look&& look)
{
    CQuietEditorFrame quiet(m_pFrame);
    IEditorFrame* const pFrame = m_pFrame;
    m_pFrame = pFrame ? &quiet : nullptr;
    const auto restoreFrame = qScopeGuard([&] { m_pFrame = pFrame; });
    // The write's finds see the parts as it changes them; the rollback
    // puts back what they saw before.
    const CCmdLabelIndex::CScope finds(m_index);
    // The commands of the write report to the quiet frame, also while the
    // rollback undoes them: it outlives the journal.
    CCmdInfoEditJournal journal;
    int status = CNVSTATUS_OK;
    {
        CJournalScope scope(m_pJournal, &journal);
        status = Guarded(write);
    }
    if (status == CNVSTATUS_OK)
        look(std::as_const(journal));
    journal.Rollback();
    return status;
}

int CCmdInfoController::Save(CDataCmdOperator& rows)
{
    CCmdInfoConverter converter(this);
    size_t firstNew = 0;
    const int status = converter.BuildCommands(rows, m_arrCommands, &firstNew);
    if (status != CNVSTATUS_OK)
        return status;
    // Each part added is a command of its own; the tree is built once.
    return WriteJournalled(m_pFrame, m_pJournal, m_index,
                           [&] { return converter.WriteCommands(m_arrCommands, firstNew); });
}

int CCmdInfoController::ReplaceGeneratedData(CDataCmdOperator& rows)
{
    // Written on copies first: rows that cannot be built or written change
    // nothing at all.
    if (const int status = PrepareWrite(rows, nullptr, nullptr, nullptr); status != CNVSTATUS_OK)
        return status;
    return CommitJudgedWrite();
}

void CCmdInfoController::RemoveGeneratedData()
{
    m_arrEmptiedParts.clear();
    m_unfilledParts.clear();
    if (m_arrCommands.empty())
        return;
    // Taken while every member the nodes were read from is still there.
    QSet<const CMSF_Profile_ElemInfo*> loaded;
    QSet<const CMSF_Profile_PartInfo*> loadedParts;
    CollectLoaded(m_arrCommands, &loaded, &loadedParts);
    // A write on copies takes the members out of the copies.
    if (m_pCopyOf) {
        QSet<const CMSF_Profile_ElemInfo*> copiedMembers;
        for (const CMSF_Profile_ElemInfo* pElem : std::as_const(loaded))
            copiedMembers.insert(static_cast<const CMSF_Profile_ElemInfo*>(m_pCopyOf->value(pElem, nullptr)));
        QSet<const CMSF_Profile_PartInfo*> copiedParts;
        for (const CMSF_Profile_PartInfo* pPart : std::as_const(loadedParts))
            copiedParts.insert(static_cast<const CMSF_Profile_PartInfo*>(m_pCopyOf->value(pPart, nullptr)));
        copiedMembers.remove(nullptr);
        copiedParts.remove(nullptr);
        loaded = std::move(copiedMembers);
        loadedParts = std::move(copiedParts);
    }
    const struct {
        const QString& label;
        CMSF_Profile_SectionInfo* pSection;
        quint32 dwPartType;
    } fixedParts[] = {
        {MESSAGE_PART, GetFirstCommIfSection(), PARTTYPE_MESSAGE},
        {COMMIF_PART, GetFirstCommIfSection(), PARTTYPE_COMM_IF_COMMAND},
        {BLOCK_PART, GetFirstBlockSection(), PARTTYPE_BLOCK_COMMAND},
    };
    for (const auto& fixed : fixedParts) {
        QStringList labels;
        for (const auto& pCommand : m_arrCommands)
            pCommand->CollectElementNames(fixed.label, &labels);
        // The part the loaded nodes were read from, as the write finds it.
        CMSF_Profile_PartInfo* pPart = FindGeneratedPart(fixed.pSection, fixed.label, fixed.dwPartType);
        if (!pPart)
            continue;
        // Each label takes out at most one element, the first spelled so
        // that is still there.
        QSet<const CMSF_Profile_ElemInfo*> going;
        QHash<QString, qsizetype> taken;
        for (const QString& label : std::as_const(labels)) {
            qsizetype& nTaken = taken[label];
            qsizetype nSpelled = 0;
            for (const CMSF_Profile_ElemInfo* pElement : m_index.MembersOfLabel(pPart, label)) {
                if (pElement->m_strLabel == label && nSpelled++ == nTaken) {
                    going.insert(pElement);
                    ++nTaken;
                    break;
                }
            }
        }
        RemoveElements(pPart, going);
    }

    // The argument, structure and enumeration parts lose only the members
    // the nodes were read from: the part's comment, its second label and
    // the user's members stay where they are, and the write fills the
    // part again where it stands.
    const QList<CMSF_Profile_PartInfo*> fixed = {
        FindGeneratedPart(GetFirstCommIfSection(), MESSAGE_PART, PARTTYPE_MESSAGE),
        FindGeneratedPart(GetFirstCommIfSection(), COMMIF_PART, PARTTYPE_COMM_IF_COMMAND),
        FindGeneratedPart(GetFirstBlockSection(), BLOCK_PART, PARTTYPE_BLOCK_COMMAND)};
    CMSF_Profile_SectionInfo* pBlock = GetFirstBlockSection();
    if (!pBlock)
        return;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(pBlock->m_arrParts.List())) {
        if (!pPart || fixed.contains(pPart) || !loadedParts.contains(pPart))
            continue;
        RemoveElements(pPart, loaded);
        m_arrEmptiedParts.append(pPart);
        m_unfilledParts.insert(pPart);
    }
}

CMSF_Profile_PartInfo* CCmdInfoController::ReusePart(const QString& label, quint32 dwPartType)
{
    const QList<CMSF_Profile_PartInfo*> parts = m_index.KeptPartsOfLabel(GetFirstBlockSection(), label);
    if (parts.isEmpty() || parts.first()->m_dwPartType != dwPartType || !m_unfilledParts.remove(parts.first()))
        return nullptr;
    return parts.first();
}

namespace {

// The members of every part of the sections, as they stand.
using CPartMembers = QList<QPair<CMSF_Profile_PartInfo*, CMSF_Profile_ElemArray>>;

CPartMembers TakeMembers(std::initializer_list<CMSF_Profile_SectionInfo*> sections)
{
    CPartMembers members;
    for (CMSF_Profile_SectionInfo* pSection : sections) {
        if (!pSection)
            continue;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            if (pPart && pPart->EnsureElementsLoaded())
                members.append({pPart, pPart->m_arrElems});
        }
    }
    return members;
}

// Every part the sections hold.
QSet<const CMSF_Profile_PartInfo*> PartsOf(std::span<const CMSF_Profile_SectionInfo* const> sections)
{
    QSet<const CMSF_Profile_PartInfo*> parts;
    for (const CMSF_Profile_SectionInfo* pSection : sections) {
        if (pSection)
            parts.unite(QSet<const CMSF_Profile_PartInfo*>(pSection->m_arrParts.cbegin(), pSection->m_arrParts.cend()));
    }
    return parts;
}

// Puts the part's members back in the places they held before the write
// (see CCmdInfoController::WriteBack): a member the write did not take out
// stays at its place, and the written members fill the places of those it
// took out, in the order written; the rest follow the last such place.
void KeepMembersInPlace(CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemArray& before, quint64& rCopied)
{
    const CMSF_Profile_ElemArray now = pPart->m_arrElems;
    if (now == before)
        return;
    rCopied += quint64(now.size());
    const QSet<CMSF_Profile_ElemInfo*> old(before.cbegin(), before.cend());
    const QSet<CMSF_Profile_ElemInfo*> standing(now.cbegin(), now.cend());
    CMSF_Profile_ElemArray written;
    for (CMSF_Profile_ElemInfo* pElement : now) {
        if (!old.contains(pElement))
            written.append(pElement);
    }
    CMSF_Profile_ElemArray result;
    qsizetype next = 0;
    qsizetype anchor = -1;
    for (CMSF_Profile_ElemInfo* pElement : before) {
        if (standing.contains(pElement)) {
            result.append(pElement);
            continue;
        }
        if (next < written.size())
            result.append(written[next++]);
        anchor = result.size();
    }
    if (anchor < 0)
        anchor = result.size();
    if (next < written.size()) {
        CMSF_Profile_ElemArray placed = result.first(anchor);
        placed.append(written.sliced(next));
        placed.append(result.sliced(anchor));
        result = std::move(placed);
    }
    pPart->m_arrElems = result;
}

// A written member that stands for a member of its label that the write
// took out gives each item it writes with the very values of an item of
// that member the form that item was read in (a lone enumeration comment
// read as COMMENT1 keeps its element and number), so that a file written
// afterwards holds what the opened file held.
void KeepReadForms(CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemArray& before)
{
    const QSet<CMSF_Profile_ElemInfo*> standing(pPart->m_arrElems.List().cbegin(), pPart->m_arrElems.List().cend());
    QHash<QString, const CMSF_Profile_ElemInfo*> takenOut;
    for (const CMSF_Profile_ElemInfo* pElement : before) {
        if (!standing.contains(const_cast<CMSF_Profile_ElemInfo*>(pElement)))
            takenOut.insert(pElement->m_strLabel, pElement);
    }
    if (takenOut.isEmpty())
        return;
    const QSet<const CMSF_Profile_ElemInfo*> old(before.cbegin(), before.cend());
    for (CMSF_Profile_ElemInfo* pElement : std::as_const(pPart->m_arrElems.List())) {
        const CMSF_Profile_ElemInfo* pWas = old.contains(pElement) ? nullptr : takenOut.value(pElement->m_strLabel);
        if (!pWas)
            continue;
        for (CMSF_Profile_ItemInfo* pItem : std::as_const(pElement->m_arrItems.List())) {
            for (const CMSF_Profile_ItemInfo* pRead : pWas->m_arrItems) {
                if (pRead->m_bReadAsComment1 && pRead->m_dwItemType == pItem->m_dwItemType
                    && pRead->GetDataCount() == 1 && pItem->GetDataCount() == 1
                    && pRead->GetValueText() == pItem->GetValueText()) {
                    pItem->m_bReadAsComment1 = true;
                    pItem->m_dwReadIndex = pRead->m_dwReadIndex;
                    break;
                }
            }
        }
    }
}

}  // namespace

int CCmdInfoController::WriteBack(CCmdInfoConverter& converter, const CCnvCommandList& commands)
{
    const CPartMembers before = TakeMembers({GetFirstCommIfSection(), GetFirstBlockSection()});
    const auto forget = qScopeGuard([this] {
        m_arrEmptiedParts.clear();
        m_unfilledParts.clear();
    });
    RemoveGeneratedData();
    if (const int status = converter.WriteCommands(commands); status != CNVSTATUS_OK)
        return status;
    // A part left over from a command, an argument or a member the rows no
    // longer have.
    QList<CMSF_Profile_PartInfo*> unfilled;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(m_arrEmptiedParts)) {
        if (m_unfilledParts.contains(pPart))
            unfilled.append(pPart);
    }
    for (CMSF_Profile_PartInfo* pPart : unfilled)
        DeleteProfilePart(pPart);
    const QSet<const CMSF_Profile_PartInfo*> gone(unfilled.cbegin(), unfilled.cend());
    const CMSF_Profile_SectionInfo* const sections[] = {GetFirstCommIfSection(), GetFirstBlockSection()};
    const QSet<const CMSF_Profile_PartInfo*> standing = PartsOf(sections);
    // The members are put in their places below without the index knowing.
    m_index.Clear();
    for (const auto& [pPart, members] : before) {
        if (gone.contains(pPart) || !standing.contains(pPart))
            continue;
        if (m_pJournal)
            m_pJournal->RecordPart(pPart);
        KeepMembersInPlace(pPart, members, m_nMembersCopied);
        // The members taken out are still held by the journal.
        if (m_pJournal)
            KeepReadForms(pPart, members);
    }
    return CNVSTATUS_OK;
}

void CCmdInfoController::NoteLoadFault(const QString& fault)
{
    if (m_strLoadFault.isEmpty())
        m_strLoadFault = fault;
}

void CCmdInfoController::RemoveElements(CMSF_Profile_PartInfo* pPart,
                                        const QSet<const CMSF_Profile_ElemInfo*>& elements)
{
    if (!pPart || elements.isEmpty())
        return;
    CMSF_Profile_ElemArray kept;
    CMSF_Profile_ElemArray going;
    kept.reserve(pPart->m_arrElems.size());
    m_nMembersCopied += quint64(pPart->m_arrElems.size());
    for (CMSF_Profile_ElemInfo* pElement : std::as_const(pPart->m_arrElems.List()))
        (elements.contains(pElement) ? going : kept).append(pElement);
    if (going.isEmpty())
        return;
    if (m_pJournal)
        m_pJournal->RecordPart(pPart);
    pPart->m_arrElems = std::move(kept);
    for (CMSF_Profile_ElemInfo* pElement : std::as_const(going)) {
        m_index.NoteMemberRemoved(pPart, pElement);
        if (m_pJournal)
            m_pJournal->DiscardElement(pElement);
        else
            delete pElement;
    }
}

CMSF_Profile_PartInfo* CCmdInfoController::FindOrAddProfilePart(const QString& label,
                                                                CMSF_Profile_SectionInfo* pSection,
                                                                quint32 dwPartType)
{
    if (!pSection)
        return nullptr;
    if (CMSF_Profile_PartInfo* pPart = m_index.KeptPart(pSection, label, dwPartType))
        return pPart;
    // The part is an ordinary edit of the document until the history is cleared.
    if (CMSF_Profile_PartInfo* pAdded = AddPartByCommand(m_pFrame, pSection, label, dwPartType)) {
        m_index.NotePartAdded(pSection, pAdded);
        if (m_pJournal)
            m_pJournal->CountCommand();
    }
    return m_index.KeptPart(pSection, label, dwPartType);
}

void CCmdInfoController::DeleteProfilePart(void* pNode)
{
    const bool bPart = pNode && GetNodeKind(pNode) == MSF_KIND_PART;
    auto* pPart = bPart ? static_cast<CMSF_Profile_PartInfo*>(pNode) : nullptr;
    const CMSF_Profile_SectionInfo* pSection = pPart ? pPart->m_pParentSection : nullptr;
    m_unfilledParts.remove(pPart);
    const bool bDeleted = ExecuteDeleteNode(m_pFrame, pNode);
    if (pPart)
        m_index.NotePartRemoved(pSection, pPart);
    else
        m_index.Clear();
    if (!bDeleted || !m_pJournal)
        return;
    m_pJournal->CountCommand();
    // The command holds the part it took out, as it was.
    if (GetNodeKind(pNode) == MSF_KIND_PART)
        m_pJournal->NotePartTaken(static_cast<CMSF_Profile_PartInfo*>(pNode));
}

// ---------------------------------------------------------------- converter

int CCmdInfoConverter::LoadCommands()
{
    m_pController->DeleteCommandNodes();
    CMSF_Profile_SectionInfo* pCommIf = m_pController->GetFirstCommIfSection();
    CMSF_Profile_SectionInfo* pBlock = m_pController->GetFirstBlockSection();
    if (!pCommIf || !pBlock)
        return CMDINFO_STATUS_NO_SECTION;

    for (const CMSF_Profile_PartInfo* pPart : std::as_const(pBlock->m_arrParts)) {
        if (!pPart || !pPart->m_strLabel.contains(ARGUMENT_PART_PREFIX))
            continue;
        for (quint32 type : FOREIGN_ARGUMENT_PART_TYPES) {
            if (pPart->m_dwPartType != type)
                continue;
            m_pController->NoteLoadFault(FormatResourceMessage(
                {Quoted(pPart->m_strLabel), GetPartTypeName(type), GetPartTypeName(ArgumentPartType(pPart->m_strLabel))},
                IDS_CMDINFO_PART_TYPE));
            return CMDINFO_STATUS_INCONSISTENT;
        }
    }

    // The parts the editor writes into, found as the write finds them. Once
    // one of them stands, each must stand once, with its type: a second
    // part of such a label would be read by every reference in its place
    // when it stands first, and the write would pass it by.
    const struct {
        const CMSF_Profile_SectionInfo* pSection;
        const QString& label;
        quint32 dwPartType;
    } fixedParts[] = {
        {pCommIf, MESSAGE_PART, PARTTYPE_MESSAGE},
        {pCommIf, COMMIF_PART, PARTTYPE_COMM_IF_COMMAND},
        {pBlock, BLOCK_PART, PARTTYPE_BLOCK_COMMAND},
    };
    QList<CMSF_Profile_PartInfo*> found[std::size(fixedParts)];
    const CMSF_Profile_PartInfo* pStanding = nullptr;
    for (size_t i = 0; i < std::size(fixedParts); ++i) {
        found[i] = FindProjectFilePartsOfLabel(ChangeableNode(fixedParts[i].pSection), fixedParts[i].label);
        if (!pStanding && !found[i].isEmpty())
            pStanding = found[i].first();
    }
    // No command information yet.
    if (!pStanding)
        return CNVSTATUS_OK;
    for (size_t i = 0; i < std::size(fixedParts); ++i) {
        const auto& fixed = fixedParts[i];
        if (found[i].isEmpty()) {
            m_pController->NoteLoadFault(FormatResourceMessage(
                {Quoted(pStanding->m_strLabel), Quoted(fixed.label), GetPartTypeName(fixed.dwPartType)},
                IDS_CMDINFO_PART_MISSING));
            return CMDINFO_STATUS_INCONSISTENT;
        }
        const CMSF_Profile_PartInfo* pFirst = found[i].first();
        if (pFirst->m_dwPartType != fixed.dwPartType) {
            m_pController->NoteLoadFault(
                FormatResourceMessage({Quoted(pFirst->m_strLabel), GetPartTypeName(pFirst->m_dwPartType),
                                       GetPartTypeName(fixed.dwPartType)},
                                      IDS_CMDINFO_PART_TYPE));
            return CMDINFO_STATUS_INCONSISTENT;
        }
        if (found[i].size() > 1) {
            m_pController->NoteLoadFault(FormatResourceMessage(
                {Quoted(found[i][1]->m_strLabel), Quoted(pFirst->m_strLabel)}, IDS_CMDINFO_SECOND_FIXED_PART));
            return CMDINFO_STATUS_INCONSISTENT;
        }
    }
    CMSF_Profile_PartInfo* pMessages = found[0].first();
    return Guarded([&] { return ReadCommandElements(pMessages); });
}

int CCmdInfoConverter::ReadCommandElements(CMSF_Profile_PartInfo* pMessages)
{
    if (!pMessages)
        return CMDINFO_STATUS_NO_MESSAGE_PART;
    CMSF_Profile_ElemArray elems;
    pMessages->GetElems(elems);
    int status = CNVSTATUS_OK;
    quint16 wGroupNumber = 1;
    // An element of no kind is remembered and reading goes on.
    static const QRegularExpression commandLabel(QStringLiteral("_CInfo_Gr\\d+$"));
    for (CMSF_Profile_ElemInfo* pElement : std::as_const(elems)) {
        if (CCnvCommandCommon* pCommand = CreateCommandFromElement(pElement, m_pController, wGroupNumber, &status)) {
            m_pController->m_arrCommands.emplace_back(pCommand);
            ++wGroupNumber;
            continue;
        }
        // A command's member made a message: read as one, it would give
        // every later command the number of the one before it, and the
        // first of them would be named for it. Its MESSAGE_TYPE is named.
        if (status == CNVSTATUS_OK && ClassifyCommandElement(pElement) == 0
            && commandLabel.match(pElement->m_strLabel).hasMatch()) {
            m_pController->NoteLoadFault(FormatResourceMessage(
                {Quoted(pMessages->m_strLabel), Quoted(pElement->m_strLabel), GetItemTypeName(ITEMTYPE_MESSAGE_TYPE),
                 Quoted(ItemText(pElement, ITEMTYPE_MESSAGE_TYPE)), Quoted(QStringLiteral("COMMAND"))},
                IDS_CMDINFO_ITEM_DIFFERS));
            return CNVSTATUS_SHAPE;
        }
    }
    return status;
}

int CCmdInfoConverter::ParseCommands()
{
    return Guarded([&] {
        for (const auto& pCommand : m_pController->m_arrCommands) {
            if (const int status = pCommand->Parse(); status != CNVSTATUS_OK)
                return status;
        }
        return CNVSTATUS_OK;
    });
}

int CCmdInfoConverter::ValidateCommands()
{
    return Guarded([&] {
        // A member moved by hand between the generated parts of any
        // command is named before the members it left behind.
        for (const auto& pCommand : m_pController->m_arrCommands) {
            if (const int status = CnvRefuseMovedMembers(*pCommand); status != CNVSTATUS_OK)
                return status;
        }
        for (const auto& pCommand : m_pController->m_arrCommands) {
            if (const int status = pCommand->Validate(); status != CNVSTATUS_OK)
                return status;
        }
        return CNVSTATUS_OK;
    });
}

int CCmdInfoConverter::MakeRows(CDataCmdOperator& rows)
{
    return Guarded([&] {
        // The rows take the commands' rows once every command made its own.
        CDataCmdArray commandRows;
        commandRows.SetKind(CMDROW_INFO);
        for (const auto& pCommand : m_pController->m_arrCommands) {
            if (const int status = pCommand->MakeRows(&commandRows); status != CNVSTATUS_OK)
                return status;
        }
        rows.GetRows().TakeFrom(commandRows);
        return CNVSTATUS_OK;
    });
}

namespace {

// Part and member labels as the profile finds them, without regard to case.
// A label appended as FoldLabel folds it, without a folded copy of its own
// in between.
void AppendFolded(QString& key, const QString& label)
{
    const qsizetype start = key.size();
    key += label;
    QChar* const pText = key.data() + start;
    for (qsizetype i = 0; i < label.size(); ++i) {
        const char16_t u = pText[i].unicode();
        if (u >= 0x80) {
            key.truncate(start);
            key += FoldLabel(label);
            return;
        }
        if (u >= u'A' && u <= u'Z')
            pText[i] = QChar(char16_t(u + (u'a' - u'A')));
    }
}

// The same into a text the caller holds, for a look-up: its room is reused.
const QString& LabelKey(const QString& part, const QString& member, QString& key)
{
    key.truncate(0);
    AppendFolded(key, part);
    key += QLatin1Char('\n');
    AppendFolded(key, member);
    return key;
}

QString LabelKey(const QString& part, const QString& member)
{
    QString key;
    key.reserve(part.size() + member.size() + 1);
    return LabelKey(part, member, key);
}

// The elements every node of the commands' trees was read from, the parts
// that hold them and, when asked, the command element above each. One
// stack serves every tree: the order of the nodes does not matter, as a
// node's command is the same whichever way its tree is walked.
void CollectLoaded(const CCnvCommandList& commands, QSet<const CMSF_Profile_ElemInfo*>* pElements,
                   QSet<const CMSF_Profile_PartInfo*>* pParts,
                   QHash<const CMSF_Profile_ElemInfo*, const CMSF_Profile_ElemInfo*>* pRoots)
{
    std::vector<const CCnvBaseCmd*> pending;
    for (const auto& pCommand : commands) {
        const CMSF_Profile_ElemInfo* const pRoot = pCommand->GetElement();
        pending.push_back(pCommand.get());
        while (!pending.empty()) {
            const CCnvBaseCmd* const pNode = pending.back();
            pending.pop_back();
            pNode->GetChildren(&pending);
            if (const CMSF_Profile_ElemInfo* pElement = pNode->GetElement()) {
                pElements->insert(pElement);
                pParts->insert(pElement->m_pParentPart);
                if (pRoots)
                    pRoots->insert(pElement, pRoot);
            }
        }
    }
}

// The values of an item as the profile file writes them: the value
// element each goes into (item, enumRefItem, structRefItem, ...) and its
// text. The item's value kind is classified where it stands, so the
// classification's cache is the only thing that changes.
QList<ST_PROFILE_XML_VALUE> FileValues(const CMSF_Profile_ItemInfo& item)
{
    return GetProfileXmlValues(const_cast<CMSF_Profile_ItemInfo&>(item), XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH);
}

// The same into a list the caller holds, whose room is reused.
void FileValues(const CMSF_Profile_ItemInfo& item, QList<ST_PROFILE_XML_VALUE>& values)
{
    GetProfileXmlValues(const_cast<CMSF_Profile_ItemInfo&>(item), XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH, values);
}

// The values a written item would get in the element, as the file writes them.
QList<ST_PROFILE_XML_VALUE> FileValues(const ST_CNV_WRITE& write, const CMSF_Profile_ElemInfo* pElement)
{
    CMSF_Profile_ItemInfo item(write.dwItemType);
    item.m_pParentElem = const_cast<CMSF_Profile_ElemInfo*>(pElement);
    item.AddData(write.dwDataKind, write.strValue);
    return FileValues(item);
}

void FileValues(const ST_CNV_WRITE& write, const CMSF_Profile_ElemInfo* pElement, QList<ST_PROFILE_XML_VALUE>& values)
{
    CMSF_Profile_ItemInfo item(write.dwItemType);
    item.m_pParentElem = const_cast<CMSF_Profile_ElemInfo*>(pElement);
    item.AddData(write.dwDataKind, write.strValue);
    FileValues(item, values);
}

// The lists the member compares fill again for every pair of items and
// members: their room is kept from one to the next.
struct ST_COMPARE_ROOM {
    QList<ST_PROFILE_XML_VALUE> a;
    QList<ST_PROFILE_XML_VALUE> b;
    std::vector<bool> used;
};


QString ValueElementName(const QList<ST_PROFILE_XML_VALUE>& values)
{
    using namespace ProfileInnerConst;
    const quint32 dwElement = values.isEmpty() ? DATAKIND_ITEM : values.first().dwElement;
    return QString::fromLatin1(
        MSF_PROFILE_VALUE_ELEM_NAMES[dwElement >= DATAKIND_ITEM && dwElement <= DATAKIND_CONDITIONREF ? dwElement
                                                                                                       : DATAKIND_ITEM]);
}

// The first item of an element that OK would not write back as it stands.
struct ST_UNKEPT_ITEM {
    const CMSF_Profile_ItemInfo* pItem = nullptr;  // null: every item comes back
    // The item of its type that OK writes in its place; null when OK
    // writes none, so that the item is dropped.
    const ST_CNV_WRITE* pInstead = nullptr;
    // OK writes the same text in another value element.
    bool bOtherForm = false;
};

// Each written item stands for one item of the element: the same type,
// the very text and the same value element in the file. An item with other
// than one value never comes back; an empty text is not written.
ST_UNKEPT_ITEM FirstItemNotWrittenBack(const CMSF_Profile_ElemInfo* pElement, const CCnvItemList& written,
                                       ST_COMPARE_ROOM& room)
{
    std::vector<bool>& used = room.used;
    used.assign(written.size(), false);
    // The file's values are worked out only for an item and a write of the
    // same type and text.
    QList<ST_PROFILE_XML_VALUE>& values = room.a;
    QList<ST_PROFILE_XML_VALUE>& writtenValues = room.b;
    const CMSF_Profile_ItemInfo* pFirst = nullptr;
    for (const CMSF_Profile_ItemInfo* pItem : pElement->m_arrItems) {
        if (!pItem)
            continue;
        bool bKept = false;
        if (pItem->GetDataCount() == 1) {
            const QString text = pItem->GetValueText();
            bool bHaveValues = false;
            for (size_t i = 0; i < written.size() && !bKept; ++i) {
                const ST_CNV_WRITE& write = written[i];
                if (used[i] || write.dwItemType != pItem->m_dwItemType || write.strValue.isEmpty()
                    || write.strValue != text)
                    continue;
                if (!bHaveValues) {
                    FileValues(*pItem, values);
                    bHaveValues = true;
                }
                FileValues(write, pElement, writtenValues);
                if (writtenValues.size() != values.size())
                    continue;
                bool bSameForm = true;
                for (qsizetype n = 0; n < values.size(); ++n)
                    bSameForm = bSameForm && values[n].dwElement == writtenValues[n].dwElement
                                && values[n].strText == writtenValues[n].strText;
                if (bSameForm)
                    used[i] = bKept = true;
            }
        }
        if (!bKept && !pFirst)
            pFirst = pItem;
    }
    ST_UNKEPT_ITEM unkept;
    unkept.pItem = pFirst;
    if (!pFirst || pFirst->GetDataCount() != 1)
        return unkept;
    for (size_t i = 0; i < written.size(); ++i) {
        if (!used[i] && written[i].dwItemType == pFirst->m_dwItemType && !written[i].strValue.isEmpty()) {
            unkept.pInstead = &written[i];
            unkept.bOtherForm = written[i].strValue == pFirst->GetValueText();
            break;
        }
    }
    return unkept;
}

// An item of more than one value, where the editor writes one: its second
// value is named, which OK would drop.
QString DescribeSecondValue(const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElement,
                            const CMSF_Profile_ItemInfo& item)
{
    return FormatResourceMessage({Quoted(pPart ? pPart->m_strLabel : QString()), Quoted(pElement->m_strLabel),
                                  GetItemTypeName(item.m_dwItemType), QString::number(item.GetDataCount()),
                                  Quoted(item.GetDataAt(1).strText)},
                                 IDS_CMDINFO_SECOND_VALUE);
}

// The words for an item OK would not write back as it stands: dropped, in
// another form, a copy that differs from the command's own text, or
// another text.
QString DescribeUnkeptItem(const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElement,
                           const ST_UNKEPT_ITEM& unkept,
                           const QHash<const CMSF_Profile_ElemInfo*, const CMSF_Profile_ElemInfo*>& commandOf)
{
    const CMSF_Profile_ElemInfo* pCommand = commandOf.value(pElement);
    const QString part = Quoted(pPart->m_strLabel);
    const QString member = Quoted(pElement->m_strLabel);
    const quint32 dwItemType = unkept.pItem->m_dwItemType;
    const QString item = GetItemTypeName(dwItemType);
    if (unkept.pItem->GetDataCount() > 1)
        return DescribeSecondValue(pPart, pElement, *unkept.pItem);
    // An item without a value has no text to name.
    if (unkept.pItem->GetDataCount() == 0)
        return FormatResourceMessage({part, member, item}, IDS_CMDINFO_UNKEPT_ITEM);
    const QString found = unkept.pItem->GetValueText();
    // NAME and COMMENT of the members below a command are copies of the
    // command's own, which the rows hold. Where no copy holds the
    // command's text, the command's own item was edited: it is named, with
    // the text its copies hold.
    const QString instead = unkept.pInstead ? unkept.pInstead->strValue : QString();
    const auto isCopy = [&](const CMSF_Profile_ElemInfo* pAt) {
        const QString label = pAt->m_pParentPart ? pAt->m_pParentPart->m_strLabel : QString();
        return pAt != pCommand && commandOf.value(pAt) == pCommand
               && (label == MESSAGE_PART || label == COMMIF_PART || label == BLOCK_PART);
    };
    const CMSF_Profile_ItemInfo* pOriginal = pCommand ? pCommand->FindItem(dwItemType, 0) : nullptr;
    const QString original = pOriginal && pOriginal->GetDataCount() > 0 ? pOriginal->GetValueText() : QString();
    if (pCommand && isCopy(pElement) && pCommand->m_pParentPart && !unkept.bOtherForm && original == instead) {
        // The copies that hold the command's text, and those that hold this one's.
        int nKept = 0;
        int nLikeThis = 0;
        for (auto it = commandOf.cbegin(); it != commandOf.cend(); ++it) {
            if (!isCopy(it.key()))
                continue;
            const CMSF_Profile_ItemInfo* pCopy = it.key()->FindItem(dwItemType, 0);
            const QString copy = pCopy && pCopy->GetDataCount() > 0 ? pCopy->GetValueText() : QString();
            nKept += copy == instead ? 1 : 0;
            nLikeThis += copy == found ? 1 : 0;
        }
        if (nKept == 0 && nLikeThis >= 2)
            return FormatResourceMessage({Quoted(pCommand->m_pParentPart->m_strLabel), Quoted(pCommand->m_strLabel),
                                          item, Quoted(instead), Quoted(found)},
                                         IDS_CMDINFO_ITEM_DIFFERS);
        if (unkept.pInstead)
            return FormatResourceMessage({part, member, item, Quoted(found), Quoted(pCommand->m_pParentPart->m_strLabel),
                                          Quoted(pCommand->m_strLabel), Quoted(instead)},
                                         IDS_CMDINFO_COPY_DIFFERS);
    }
    if (!unkept.pInstead)
        return FormatResourceMessage({part, member, item, Quoted(found)}, IDS_CMDINFO_UNKEPT_ITEM_TEXT);
    if (unkept.bOtherForm)
        return FormatResourceMessage({part, member, item, Quoted(found), ValueElementName(FileValues(*unkept.pItem)),
                                      ValueElementName(FileValues(*unkept.pInstead, pElement))},
                                     IDS_CMDINFO_FORM_DIFFERS);
    return FormatResourceMessage({part, member, item, Quoted(found), Quoted(instead)}, IDS_CMDINFO_ITEM_DIFFERS);
}

// Where no data type tells why a message's request counts fewer words than
// OK would write, the offset of a structure member that ends beyond the
// words the request leaves its structure, the other arguments counted as
// they stand. Empty when there is no such member, or more than one
// structure could be the one. pOnly: that member alone is looked at.
QString DescribeOffsetCause(const std::vector<ST_CNV_COUNTED_ARGUMENT>& arguments, const CMSF_Profile_ElemInfo* pMessage,
                            quint32 dwHeld, const CCnvBaseCmd* pOnly = nullptr)
{
    const CCmdInfoDataType& types = CCmdInfoDataType::GetInstance();
    const qint64 nNow = CnvCountArgumentWords(arguments, nullptr, 0);
    if (qint64(dwHeld) >= nNow)
        return QString();
    // With pOnly, the structure that holds that member, of however many.
    const ST_CNV_COUNTED_ARGUMENT* pStructure = nullptr;
    for (const ST_CNV_COUNTED_ARGUMENT& argument : arguments) {
        if (argument.members.empty())
            continue;
        if (pOnly) {
            const bool bHolds = std::any_of(argument.members.cbegin(), argument.members.cend(),
                                            [&](const auto& member) { return member.first == pOnly; });
            if (bHolds)
                pStructure = &argument;
            continue;
        }
        if (pStructure)
            return QString();
        pStructure = &argument;
    }
    if (!pStructure)
        return QString();
    // The structure's words now, and those the request leaves it.
    std::vector<ST_CNV_COUNTED_ARGUMENT> structure = {*pStructure};
    const qint64 nLeft = qint64(dwHeld) - (nNow - CnvCountArgumentWords(structure, nullptr, 0));
    if (nLeft < 1)
        return QString();
    for (const auto& [pMember, start] : pStructure->members) {
        if (pOnly && pMember != pOnly)
            continue;
        const int nBits = types.GetBitSize(pMember->GetDataType());
        const CMSF_Profile_ElemInfo* pElement = pMember->GetElement();
        if (start + nBits <= nLeft * 16 || !pElement || !pElement->m_pParentPart)
            continue;
        // The last offset at which its bits still end within those words
        // and lie over no other member's (the check refuses two members on
        // one bit), as the member rows write offsets; none where its data
        // type drops the increment it holds, which no offset mends.
        const CCnvCmdBlockStruct* pMoved = pMember;
        const auto liesOver = [&](qint64 at) {
            return std::any_of(pStructure->members.cbegin(), pStructure->members.cend(), [&](const auto& other) {
                return other.first != pMoved && other.second < at + nBits
                       && at < other.second + types.GetBitSize(other.first->GetDataType());
            });
        };
        const bool bTakesIncrement = pMember->GetMinInc().isEmpty() || types.IsDecimalType(pMember->GetDataType());
        const qint64 step = std::clamp(nBits, 1, 16);
        qint64 fit = -1;
        for (qint64 at = nLeft * 16 - std::min<qint64>(nBits, nLeft * 16); bTakesIncrement && at >= 0; at -= step) {
            if (!liesOver(at)) {
                fit = at;
                break;
            }
        }
        const QString words =
            FormatResourceMessage({QString::number(nBits), QString::number(nLeft), Quoted(pMessage->m_strLabel)},
                                  fit >= 0 ? IDS_CMDINFO_EXPECT_OFFSET_IN_WORDS : IDS_CMDINFO_EXPECT_NO_OFFSET_IN_WORDS);
        const QString fitting = QStringLiteral("%1.%2").arg(fit / 16, 0, 16).arg(fit % 16, 0, 16).toUpper();
        return FormatResourceMessage({Quoted(pElement->m_pParentPart->m_strLabel), Quoted(pElement->m_strLabel),
                                      GetItemTypeName(ITEMTYPE_OFFSET), Quoted(pMember->GetOffset()),
                                      fit >= 0 ? words + QStringLiteral(": ") + Quoted(fitting) : words},
                                     IDS_CMDINFO_ITEM_DIFFERS);
    }
    return QString();
}

// The part a member of the editor's argument parts is numbered into: its
// label without the number it ends in ("CInfo_Arg_Gr003" for
// "CInfo_Arg_Gr003_002", "..._St" for "..._St001"). Empty for a label the
// editor does not number so.
QString NumberedHome(const QString& label)
{
    if (!label.startsWith(ARGUMENT_PART_PREFIX, Qt::CaseInsensitive))
        return QString();
    qsizetype end = label.size();
    while (end > 0 && label[end - 1].isDigit())
        --end;
    if (end == label.size())
        return QString();
    if (end > 0 && label[end - 1] == u'_')
        --end;
    const QString home = label.left(end);
    return home.startsWith(ARGUMENT_PART_PREFIX, Qt::CaseInsensitive) && home.size() > ARGUMENT_PART_PREFIX.size()
               ? home
               : QString();
}

// The first member, in the order the sections hold them, that the loaded
// nodes do not stand for, numbered into a part the nodes were read from
// that is not the one it stands in and that holds no member of its label
// now: moved there from that part by hand. Empty when there is none.
QString DescribeMovedMember(std::initializer_list<const CMSF_Profile_SectionInfo*> sections,
                            const QSet<const CMSF_Profile_ElemInfo*>& loaded,
                            const QSet<const CMSF_Profile_PartInfo*>& loadedParts)
{
    QHash<QString, const CMSF_Profile_PartInfo*> readParts;
    for (const CMSF_Profile_PartInfo* pPart : loadedParts) {
        if (pPart)
            readParts.insert(FoldLabel(pPart->m_strLabel), pPart);
    }
    for (const CMSF_Profile_SectionInfo* pSection : sections) {
        for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (!pPart || !IsInProjectFile(*pPart))
                continue;
            for (const CMSF_Profile_ElemInfo* pElement : pPart->m_arrElems) {
                if (!pElement || loaded.contains(pElement))
                    continue;
                const QString home = FoldLabel(NumberedHome(pElement->m_strLabel));
                const CMSF_Profile_PartInfo* pHome = home.isEmpty() ? nullptr : readParts.value(home);
                if (!pHome || pHome == pPart)
                    continue;
                const QString folded = FoldLabel(pElement->m_strLabel);
                const bool bHeld = std::any_of(pHome->m_arrElems.cbegin(), pHome->m_arrElems.cend(),
                                               [&](const CMSF_Profile_ElemInfo* pAt) {
                                                   return pAt && FoldLabel(pAt->m_strLabel) == folded;
                                               });
                if (bHeld)
                    continue;
                return FormatResourceMessage({Quoted(pPart->m_strLabel), Quoted(pElement->m_strLabel),
                                              Quoted(pHome->m_strLabel)},
                                             IDS_CMDINFO_MEMBER_MOVED);
            }
        }
    }
    return QString();
}

// Where a message's request counts other words than OK would write, the
// data type of an argument or structure member edited by hand. Empty when
// the counts agree or nothing tells which data type it was.
QString DescribeCountCause(const CCnvCommandList& commands, const CMSF_Profile_ElemInfo* pMessage,
                           const QString& held, const QString& written)
{
    const CCmdInfoDataType& types = CCmdInfoDataType::GetInstance();
    QString heldToken;
    QString writtenToken;
    if (!CCnvBaseCmd::TemplateToken(held, 3, &heldToken) || !CCnvBaseCmd::TemplateToken(written, 3, &writtenToken))
        return QString();
    const quint32 dwHeld = types.ParseValue(QStringLiteral("WORD"), heldToken);
    const quint32 dwWritten = types.ParseValue(QStringLiteral("WORD"), writtenToken);
    if (dwHeld == CMD_PARSE_FAILED || dwWritten == CMD_PARSE_FAILED || dwHeld == dwWritten)
        return QString();
    const CCnvCmdMsgTypeOTHER* pNode = nullptr;
    for (const auto& pCommand : commands)
        for (const auto& pMessageNode : pCommand->GetMessages())
            if (pMessageNode->GetElement() == pMessage)
                pNode = pMessageNode.get();
    if (!pNode)
        return QString();
    std::vector<ST_CNV_COUNTED_ARGUMENT> arguments;
    if (!CnvCountedArguments(*pNode, &arguments))
        return QString();
    // The data types that alone, of other bits, give the request's count.
    // A data type can have been only one in whose form the node's bounds
    // and entry codes stand: a DWORD whose range is written in eight
    // digits was never a WORD. Of several, the one a structure member
    // holds across the word boundary its bits would keep to (a UINT16 at
    // bit 8) is the edited one; else a sole one. Otherwise nothing tells
    // which.
    const auto bitsItMayHave = [&](const CCnvBaseCmd* pNode) {
        QList<int> bits;
        for (const QString& type : CnvTypesOfValues(CnvTypedValues(*pNode))) {
            if (!bits.contains(types.GetBitSize(type)))
                bits << types.GetBitSize(type);
        }
        return bits;
    };
    const CCnvBaseCmd* pSole = nullptr;
    const CCnvBaseCmd* pAcross = nullptr;
    int nFound = 0;
    int nAcross = 0;
    for (const ST_CNV_COUNTED_ARGUMENT& argument : arguments) {
        std::vector<std::pair<const CCnvBaseCmd*, qint64>> candidates;
        if (argument.members.empty())
            candidates.emplace_back(argument.pNode, -1);
        for (const auto& [pMember, start] : argument.members)
            candidates.emplace_back(pMember, start);
        for (const auto& candidate : candidates) {
            const CCnvBaseCmd* pCandidate = candidate.first;
            const qint64 start = candidate.second;
            const int nOwnBits = types.GetBitSize(
                start < 0 ? argument.type : static_cast<const CCnvCmdBlockStruct*>(pCandidate)->GetDataType());
            const QList<int> bits = bitsItMayHave(pCandidate);
            const bool bGives = std::any_of(bits.cbegin(), bits.cend(), [&](int nBits) {
                return nBits != nOwnBits && CnvCountArgumentWords(arguments, pCandidate, nBits) == qint64(dwHeld);
            });
            if (!bGives)
                continue;
            if (nFound++ == 0)
                pSole = pCandidate;
            if (start >= 0 && nOwnBits > 0 && start % std::min(nOwnBits, 16) != 0 && nAcross++ == 0)
                pAcross = pCandidate;
        }
    }
    const CCnvBaseCmd* pNamed = nAcross == 1 ? pAcross : nFound == 1 ? pSole : nullptr;
    if (!pNamed && nFound == 0)
        return DescribeOffsetCause(arguments, pMessage, dwHeld);
    const CMSF_Profile_ElemInfo* pElement = pNamed ? pNamed->GetElement() : nullptr;
    if (!pElement || !pElement->m_pParentPart)
        return QString();
    const QString type = ItemText(pElement, ITEMTYPE_DATATYPE);
    // The types it may have been that give the count, by name.
    QStringList giving;
    for (const QString& candidate : CnvTypesOfValues(CnvTypedValues(*pNamed))) {
        if (candidate != type && CnvCountArgumentWords(arguments, pNamed, types.GetBitSize(candidate)) == qint64(dwHeld))
            giving << Quoted(candidate);
    }
    QString expected =
        FormatResourceMessage({QString::number(dwHeld), Quoted(pMessage->m_strLabel), QString::number(dwWritten)},
                              IDS_CMDINFO_EXPECT_COUNTED_TYPE);
    if (!giving.isEmpty())
        expected += QStringLiteral(": ") + giving.join(QStringLiteral(", "));
    const QString cause = FormatResourceMessage({Quoted(pElement->m_pParentPart->m_strLabel), Quoted(pElement->m_strLabel),
                                                 GetItemTypeName(ITEMTYPE_DATATYPE), Quoted(type), expected},
                                                IDS_CMDINFO_ITEM_DIFFERS);
    // A member of a byte or less whose offset alone would give the count
    // as well: the offset may as well be the edit, and is named beside the
    // data type. (A wider member across a word edge was not so written.)
    if (dynamic_cast<const CCnvCmdBlockStruct*>(pNamed) && types.GetBitSize(type) <= 8) {
        const QString offset = DescribeOffsetCause(arguments, pMessage, dwHeld, pNamed);
        if (!offset.isEmpty())
            return FormatResourceMessage({cause, offset}, IDS_CMDINFO_OR_OFFSET_EDIT);
    }
    return cause;
}

}  // namespace

int CCmdInfoConverter::VerifyWriteBack(CDataCmdOperator& rows, QString* pFault)
{
    CCnvCommandList fresh;
    if (const int status = BuildCommands(rows, fresh); status != CNVSTATUS_OK)
        return status;
    // A member of the editor's that stands in a part other than the one it
    // is numbered into. Its move is what the user did: where the profile is
    // refused, it is named before what follows from it (the request of its
    // command counting other words, the places of the part it left).
    QString moved;
    int status = Guarded([&] {
        // What OK would write, the last write of a label standing, as the
        // write replaces an element of the same label.
        CCnvElementList writes;
        for (const auto& pCommand : fresh)
            pCommand->CollectWrites(&writes);
        QHash<QString, const ST_CNV_ELEMENT*> written;
        written.reserve(qsizetype(writes.size()));
        // The parts written, by their label without regard to case.
        QHash<QString, QString> madeParts;
        const QString* pLastPart = nullptr;
        for (const ST_CNV_ELEMENT& element : writes) {
            written.insert(LabelKey(element.strPart, element.strLabel), &element);
            // The writes of one part follow each other: the part of the
            // write before stands already as this one would put it.
            if (!pLastPart || *pLastPart != element.strPart)
                madeParts.insert(FoldLabel(element.strPart), element.strPart);
            pLastPart = &element.strPart;
        }

        // What the loaded nodes stand for: OK takes it out and writes anew.
        QSet<const CMSF_Profile_ElemInfo*> loaded;
        QSet<const CMSF_Profile_PartInfo*> loadedParts;
        QHash<const CMSF_Profile_ElemInfo*, const CMSF_Profile_ElemInfo*> commandOf;
        CollectLoaded(m_pController->m_arrCommands, &loaded, &loadedParts, &commandOf);
        ST_COMPARE_ROOM room;
        QString key;

        CMSF_Profile_SectionInfo* pCommIf = m_pController->GetFirstCommIfSection();
        CMSF_Profile_SectionInfo* pBlock = m_pController->GetFirstBlockSection();
        if (!pCommIf || !pBlock)
            return CMDINFO_STATUS_NO_SECTION;
        moved = DescribeMovedMember({pCommIf, pBlock}, loaded, loadedParts);
        // The parts OK writes into, found as the write finds them.
        const QSet<const CMSF_Profile_PartInfo*> fixedParts = {
            FindGeneratedPart(pCommIf, MESSAGE_PART, PARTTYPE_MESSAGE),
            FindGeneratedPart(pCommIf, COMMIF_PART, PARTTYPE_COMM_IF_COMMAND),
            FindGeneratedPart(pBlock, BLOCK_PART, PARTTYPE_BLOCK_COMMAND)};
        for (const QString& label : {MESSAGE_PART, COMMIF_PART, BLOCK_PART})
            madeParts.remove(FoldLabel(label));

        for (CMSF_Profile_SectionInfo* pSection : {pCommIf, pBlock}) {
            for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
                // A part no save keeps is not the editor's: OK passes it by.
                if (!pPart || !IsInProjectFile(*pPart))
                    continue;
                const bool bFixed = fixedParts.contains(pPart);
                // A part OK makes anew goes first, whatever it holds, and
                // comes back in the spelling OK gives its label.
                const auto made = madeParts.constFind(FoldLabel(pPart->m_strLabel));
                if (pSection == pBlock && !bFixed && made != madeParts.cend()) {
                    if (!loadedParts.contains(pPart)) {
                        *pFault = FormatResourceMessage({Quoted(pPart->m_strLabel)}, IDS_CMDINFO_SECOND_PART);
                        return CMDINFO_STATUS_UNKEPT_ITEM;
                    }
                    // Named as the part's label item, with the spelling
                    // OK gives it.
                    if (made.value() != pPart->m_strLabel) {
                        *pFault = FormatResourceMessage({Quoted(pPart->m_strLabel), GetItemTypeName(ITEMTYPE_LABEL),
                                                         Quoted(pPart->m_strLabel), Quoted(made.value())},
                                                        IDS_CMDINFO_PART_TEXT_DIFFERS);
                        return CMDINFO_STATUS_UNKEPT_ITEM;
                    }
                }
                if (!bFixed && !loadedParts.contains(pPart))
                    continue;
                CMSF_Profile_ElemArray elems;
                pPart->GetElems(elems);
                for (const CMSF_Profile_ElemInfo* pElement : std::as_const(elems)) {
                    if (!pElement)
                        continue;
                    const ST_CNV_ELEMENT* pWrite = written.value(LabelKey(pPart->m_strLabel, pElement->m_strLabel, key));
                    if (loaded.contains(pElement)) {
                        const bool bSameLabel = pWrite && pWrite->strLabel == pElement->m_strLabel;
                        // Held here: the answer points into it.
                        static const CCnvItemList nothingWritten;
                        const CCnvItemList& items = bSameLabel ? pWrite->items : nothingWritten;
                        const ST_UNKEPT_ITEM unkept = FirstItemNotWrittenBack(pElement, items, room);
                        if (unkept.pItem) {
                            // A request counted otherwise: the data type
                            // edited, not the count it changes.
                            QString cause;
                            if (unkept.pItem->m_dwItemType == ITEMTYPE_REQUEST_DATA && unkept.pInstead
                                && unkept.pItem->GetDataCount() == 1)
                                cause = DescribeCountCause(m_pController->m_arrCommands, pElement,
                                                           unkept.pItem->GetValueText(), unkept.pInstead->strValue);
                            *pFault = !cause.isEmpty()
                                          ? cause
                                          : DescribeUnkeptItem(pPart, pElement, unkept, commandOf);
                            return CMDINFO_STATUS_UNKEPT_ITEM;
                        }
                    } else if (pWrite) {
                        *pFault = FormatResourceMessage({Quoted(pPart->m_strLabel), Quoted(pElement->m_strLabel)},
                                                        IDS_CMDINFO_SECOND_MEMBER);
                        return CMDINFO_STATUS_UNKEPT_ITEM;
                    }
                }
            }
        }
        return CNVSTATUS_OK;
    });
    // What the item compare cannot see: the members' places, the user's
    // members and the parts themselves.
    if (status == CNVSTATUS_OK)
        status = m_pController->TryWriteBack(*this, fresh, pFault);
    if (status != CNVSTATUS_OK && !moved.isEmpty() && pFault)
        *pFault = moved;
    return status;
}

namespace {

// The item comes back as it stands: its type, its number and the form it
// was read in, and its values in the value elements the file writes.
bool IsSameItem(const CMSF_Profile_ItemInfo* pA, const CMSF_Profile_ItemInfo* pB, ST_COMPARE_ROOM& room)
{
    if (pA == pB)
        return true;
    if (!pA || !pB || pA->m_dwItemType != pB->m_dwItemType || pA->m_bIndexed != pB->m_bIndexed
        || pA->m_dwIndex != pB->m_dwIndex || pA->m_bReadAsComment1 != pB->m_bReadAsComment1
        || pA->m_dwReadIndex != pB->m_dwReadIndex || pA->GetDataCount() != pB->GetDataCount())
        return false;
    FileValues(*pA, room.a);
    FileValues(*pB, room.b);
    const QList<ST_PROFILE_XML_VALUE>& a = room.a;
    const QList<ST_PROFILE_XML_VALUE>& b = room.b;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].dwElement != b[i].dwElement || a[i].strText != b[i].strText)
            return false;
    }
    return true;
}

// The first item of a member that the member OK leaves in its place (of
// the same label) does not hold as it stands; null when it holds every one.
// It may hold more, what the rows give it (a command's comment that OK
// copies into its messages). The items in any order: every file writes a
// member's items in the order of its columns.
const CMSF_Profile_ItemInfo* FirstItemNotKept(const CMSF_Profile_ElemInfo* pA, const CMSF_Profile_ElemInfo* pB,
                                               ST_COMPARE_ROOM& room)
{
    if (pA == pB)
        return nullptr;
    std::vector<bool>& used = room.used;
    used.assign(pB->m_arrItems.size(), false);
    for (const CMSF_Profile_ItemInfo* pItem : pA->m_arrItems) {
        bool bFound = false;
        for (qsizetype i = 0; i < pB->m_arrItems.size() && !bFound; ++i) {
            if (!used[i] && IsSameItem(pItem, pB->m_arrItems[i], room))
                used[i] = bFound = true;
        }
        if (!bFound)
            return pItem;
    }
    return nullptr;
}

QString MemberWord(const CMSF_Profile_ElemInfo* pElement)
{
    return pElement ? Quoted(pElement->m_strLabel) : LoadResourceString(IDS_CMDINFO_NO_MEMBER);
}

}  // namespace

int CCmdInfoController::TryWriteBack(CCmdInfoConverter& converter, const CCnvCommandList& commands,
                                     QString* pFault)
{
    if (m_arrCommands.empty())
        return CNVSTATUS_OK;
    CMSF_Profile_SectionInfo* const sections[] = {GetFirstCommIfSection(), GetFirstBlockSection()};
    if (!sections[0] || !sections[1])
        return CMDINFO_STATUS_NO_SECTION;
    const CMSF_Profile_SectionInfo* const sectionsSeen[] = {sections[0], sections[1]};
    // The parts OK writes into: the fixed ones and those the loaded nodes
    // were read from. Another part OK passes by, and so does this trial.
    QSet<const CMSF_Profile_ElemInfo*> loaded;
    QSet<const CMSF_Profile_PartInfo*> written;
    CollectLoaded(m_arrCommands, &loaded, &written);
    written.insert(FindGeneratedPart(sections[0], MESSAGE_PART, PARTTYPE_MESSAGE));
    written.insert(FindGeneratedPart(sections[0], COMMIF_PART, PARTTYPE_COMM_IF_COMMAND));
    written.insert(FindGeneratedPart(sections[1], BLOCK_PART, PARTTYPE_BLOCK_COMMAND));
    written.remove(nullptr);

    struct ST_PART_BEFORE {
        CMSF_Profile_PartInfo* pPart;
        CMSF_Profile_ElemArray members;
        QString strComment;
        QString strLabel2;
    };
    std::vector<ST_PART_BEFORE> before;
    QSet<const CMSF_Profile_PartInfo*> standing;
    for (const auto& [pPart, members] : TakeMembers({sections[0], sections[1]})) {
        standing.insert(pPart);
        if (written.contains(pPart))
            before.push_back({pPart, members, pPart->m_strComment, pPart->m_strLabel2});
    }

    QString fault;
    const auto note = [&fault](const QString& text) {
        if (fault.isEmpty())
            fault = text;
    };
    const int status = DryRun([&] { return WriteBack(converter, commands); },
                              [&](const CCmdInfoEditJournal& /*journal*/) {
        const QSet<const CMSF_Profile_PartInfo*> standingAfter = PartsOf(sectionsSeen);
        ST_COMPARE_ROOM room;
        for (const ST_PART_BEFORE& part : before) {
            const CMSF_Profile_PartInfo* pPart = part.pPart;
            const QString label = Quoted(pPart->m_strLabel);
            if (!standingAfter.contains(pPart)) {
                note(FormatResourceMessage({label, QString::number(part.members.size())},
                                           IDS_CMDINFO_PART_DELETED_BY_OK));
                continue;
            }
            if (pPart->m_strComment != part.strComment)
                note(FormatResourceMessage({label, GetItemTypeName(ITEMTYPE_COMMENT), Quoted(part.strComment),
                                            Quoted(pPart->m_strComment)},
                                           IDS_CMDINFO_PART_TEXT_DIFFERS));
            if (pPart->m_strLabel2 != part.strLabel2)
                note(FormatResourceMessage({label, GetItemTypeName(ITEMTYPE_LABEL2), Quoted(part.strLabel2),
                                            Quoted(pPart->m_strLabel2)},
                                           IDS_CMDINFO_PART_TEXT_DIFFERS));
            const qsizetype n = std::max(part.members.size(), pPart->m_arrElems.size());
            for (qsizetype i = 0; i < n; ++i) {
                const CMSF_Profile_ElemInfo* pWas = part.members.value(i);
                const CMSF_Profile_ElemInfo* pIs = pPart->m_arrElems.value(i);
                if (pWas == pIs)
                    continue;
                if (!pWas || !pIs || pWas->m_strLabel != pIs->m_strLabel) {
                    note(FormatResourceMessage({label, QString::number(i + 1), MemberWord(pWas), MemberWord(pIs)},
                                               IDS_CMDINFO_MEMBER_PLACE));
                    break;
                }
                // An item in another form than it was read in, which the
                // item compare of the load does not see.
                if (const CMSF_Profile_ItemInfo* pItem = FirstItemNotKept(pWas, pIs, room)) {
                    note(FormatResourceMessage({label, Quoted(pWas->m_strLabel), GetItemTypeName(pItem->m_dwItemType)},
                                               IDS_CMDINFO_UNKEPT_ITEM));
                    break;
                }
            }
        }
        for (const CMSF_Profile_SectionInfo* pSection : sections) {
            for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
                if (pPart && !standing.contains(pPart) && IsInProjectFile(*pPart))
                    note(FormatResourceMessage({Quoted(pPart->m_strLabel)}, IDS_CMDINFO_PART_MADE_BY_OK));
            }
        }
    });
    // A write that cannot run is the other checks' to name; it changes nothing.
    if (status != CNVSTATUS_OK || fault.isEmpty())
        return CNVSTATUS_OK;
    *pFault = fault;
    return CMDINFO_STATUS_UNKEPT_ITEM;
}

namespace {

// A part OK writes into or makes: the fixed parts and the argument parts
// with their structures and enumerations, by their labels.
bool IsWrittenByOk(const CMSF_Profile_PartInfo& part)
{
    const QString& label = part.m_strLabel;
    for (const QString* pFixed : {&MESSAGE_PART, &COMMIF_PART, &BLOCK_PART}) {
        if (label.compare(*pFixed, Qt::CaseInsensitive) == 0)
            return true;
    }
    return label.startsWith(ARGUMENT_PART_PREFIX, Qt::CaseInsensitive);
}

}  // namespace

// A write of the rows made on copies: the sections it changed, each beside
// the copy that shows it as the write left it, the nodes it wrote and the
// journal of its part commands, which stood on the copies.
struct CCmdInfoController::ST_PREPARED_WRITE {
    struct ST_SECTION {
        CMSF_Profile_SectionInfo* pOriginal = nullptr;
        // Lists copies of the parts OK writes into, the parts the write made,
        // and the original's other parts themselves, which it does not own.
        std::unique_ptr<CMSF_Profile_SectionInfo> pCopy;
        QSet<const CMSF_Profile_PartInfo*> shared;
    };

    explicit ST_PREPARED_WRITE(IEditorFrame* pFrame) : pQuiet(std::make_unique<CQuietEditorFrame>(pFrame)) {}
    ~ST_PREPARED_WRITE()
    {
        // Undone while the copies the commands stood on are still there.
        pJournal.reset();
        for (ST_SECTION& section : sections) {
            if (section.pCopy)
                section.pCopy->m_arrParts.removeIf(
                    [&](const CMSF_Profile_PartInfo* pPart) { return section.shared.contains(pPart); });
        }
    }
    ST_PREPARED_WRITE(const ST_PREPARED_WRITE&) = delete;
    ST_PREPARED_WRITE& operator=(const ST_PREPARED_WRITE&) = delete;

    const CDataCmdOperator* pRows = nullptr;
    // The frame the write's commands report to; it outlives them.
    std::unique_ptr<CQuietEditorFrame> pQuiet;
    std::vector<ST_SECTION> sections;
    CCnvCommandList commands;
    std::unique_ptr<CCmdInfoEditJournal> pJournal;
};

int CCmdInfoController::FindWriteLosses(CDataCmdOperator& rows, QStringList* pLosses)
{
    const int status = PrepareWrite(rows, nullptr, pLosses, nullptr);
    DropJudgedWrite();
    return status;
}

int CCmdInfoController::JudgeWrite(CDataCmdOperator& rows, QStringList* pRefusals, QStringList* pLosses,
                                   QList<ST_CMD_JUDGED>* pPlaces)
{
    return PrepareWrite(rows, pRefusals, pLosses, pPlaces);
}

bool CCmdInfoController::HasJudgedWrite(const CDataCmdOperator& rows) const
{
    return m_pPrepared && m_pPrepared->pRows == &rows;
}

void CCmdInfoController::DropJudgedWrite()
{
    m_pPrepared.reset();
}

int CCmdInfoController::PrepareWrite(CDataCmdOperator& rows, QStringList* pRefusals, QStringList* pLosses,
                                     QList<ST_CMD_JUDGED>* pPlaces)
{
    m_pPrepared.reset();
    auto pWrite = std::make_unique<ST_PREPARED_WRITE>(m_pFrame);
    pWrite->pRows = &rows;
    CCmdInfoConverter converter(this);
    if (const int status = converter.BuildCommands(rows, pWrite->commands); status != CNVSTATUS_OK)
        return status;
    CMSF_Profile_SectionInfo* const originals[] = {GetFirstCommIfSection(), GetFirstBlockSection()};
    if (!originals[0] || !originals[1])
        return CMDINFO_STATUS_NO_SECTION;

    // The copies: each part OK may write into or delete is copied, every
    // other part listed as it stands; the loaded nodes' parts and members
    // lead to their copies.
    QSet<const CMSF_Profile_ElemInfo*> loaded;
    QSet<const CMSF_Profile_PartInfo*> loadedParts;
    CollectLoaded(m_arrCommands, &loaded, &loadedParts);
    QHash<const void*, void*> copyOf;
    for (CMSF_Profile_SectionInfo* pOriginal : originals) {
        ST_PREPARED_WRITE::ST_SECTION section;
        section.pOriginal = pOriginal;
        section.pCopy = std::make_unique<CMSF_Profile_SectionInfo>();
        CMSF_Profile_SectionInfo* pCopy = section.pCopy.get();
        pCopy->m_strLabel = pOriginal->m_strLabel;
        pCopy->m_strComment = pOriginal->m_strComment;
        pCopy->m_dwSectionType = pOriginal->m_dwSectionType;
        pCopy->m_pParentProfile = pOriginal->m_pParentProfile;
        pCopy->m_bExpanded = pOriginal->m_bExpanded;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pOriginal->m_arrParts.List())) {
            if (!pPart)
                continue;
            // A part no save keeps is not the editor's, whatever its label.
            if (!(IsWrittenByOk(*pPart) && IsInProjectFile(*pPart)) && !loadedParts.contains(pPart)) {
                pCopy->m_arrParts.append(pPart);
                section.shared.insert(pPart);
                continue;
            }
            auto* pPartCopy = new CMSF_Profile_PartInfo(*pPart);
            pPartCopy->m_pParentSection = pCopy;
            pCopy->m_arrParts.append(pPartCopy);
            copyOf.insert(pPart, pPartCopy);
            qsizetype at = 0;
            for (const CMSF_Profile_ElemInfo* pElem : std::as_const(pPart->m_arrElems)) {
                if (pElem && at < pPartCopy->m_arrElems.size())
                    copyOf.insert(pElem, pPartCopy->m_arrElems[at++]);
            }
        }
        pWrite->sections.push_back(std::move(section));
    }

    // OK's write, on the copies, its commands reporting to a frame that
    // closes, selects and rebuilds nothing.
    pWrite->pJournal = std::make_unique<CCmdInfoEditJournal>();
    IEditorFrame* const pFrame = m_pFrame;
    m_pFrame = pFrame ? pWrite->pQuiet.get() : nullptr;
    m_arrCommIfSections.first() = pWrite->sections[0].pCopy.get();
    m_arrBlockSections.first() = pWrite->sections[1].pCopy.get();
    m_pCopyOf = &copyOf;
    int status = CNVSTATUS_OK;
    {
        const auto restore = qScopeGuard([&] {
            m_pFrame = pFrame;
            m_arrCommIfSections.first() = originals[0];
            m_arrBlockSections.first() = originals[1];
            m_pCopyOf = nullptr;
        });
        const CCmdLabelIndex::CScope finds(m_index);
        CJournalScope scope(m_pJournal, pWrite->pJournal.get());
        status = Guarded([&] { return WriteBack(converter, pWrite->commands); });
    }
    if (status != CNVSTATUS_OK)
        return status;

    if (pLosses) {
        // What the loaded nodes were read from, as the copies hold it.
        QSet<const void*> loadedCopies;
        for (const CMSF_Profile_ElemInfo* pElem : std::as_const(loaded))
            loadedCopies.insert(copyOf.value(pElem, nullptr));
        for (const CMSF_Profile_PartInfo* pPart : std::as_const(loadedParts))
            loadedCopies.insert(copyOf.value(pPart, nullptr));
        loadedCopies.remove(nullptr);
        for (const CCmdInfoEditJournal::ST_TAKEN& taken : pWrite->pJournal->Taken()) {
            if (!taken.pElement && !loadedCopies.contains(taken.pPart))
                pLosses->append(FormatResourceMessage({Quoted(taken.strPart), QString::number(taken.nMembers)},
                                                      IDS_CMDINFO_PART_DELETED));
            else if (taken.pElement && !loadedCopies.contains(taken.pElement))
                pLosses->append(FormatResourceMessage({Quoted(taken.strPart), Quoted(taken.strMember)},
                                                      IDS_CMDINFO_MEMBER_REPLACED));
        }
    }
    CCommonUtility* pService = m_pUtility;
    CMSF_Profile_ProfileData* pProject = pService ? pService->m_pProfile : nullptr;
    if ((pRefusals || pPlaces) && pProject) {
        const CCmdWriteJudge judge(rows, pWrite->commands);
        CCmdWriteJudge::CSectionParts sections;
        for (const ST_PREPARED_WRITE::ST_SECTION& section : pWrite->sections)
            sections.emplace_back(section.pOriginal, section.pCopy->m_arrParts);
        const QList<ST_CMD_JUDGED> judged = judge.Judge(*pService, *pProject, sections);
        for (const ST_CMD_JUDGED& one : judged) {
            if (pRefusals)
                pRefusals->append(one.strLine);
        }
        if (pPlaces)
            *pPlaces = judged;
    }
    m_pPrepared = std::move(pWrite);
    return CNVSTATUS_OK;
}

int CCmdInfoController::CommitJudgedWrite()
{
    std::unique_ptr<ST_PREPARED_WRITE> pWrite = std::move(m_pPrepared);
    if (!pWrite)
        return CNVSTATUS_NO_TARGET;
    const CTreeRebuildBatch treeBatch(m_pFrame);
    pWrite->pJournal->Commit();
    // Parts the editor added and deleted on the copies are not undone one by one.
    CommandManager::GetInstance()->Clear();
    for (ST_PREPARED_WRITE::ST_SECTION& section : pWrite->sections) {
        // The section takes the copy's list; the parts the copies stood for
        // go with the copy, their views closed first.
        CMSF_Profile_PartArray going;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(section.pOriginal->m_arrParts.List())) {
            if (pPart && !section.shared.contains(pPart))
                going.append(pPart);
        }
        section.pOriginal->m_arrParts = section.pCopy->m_arrParts;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(section.pOriginal->m_arrParts.List()))
            pPart->m_pParentSection = section.pOriginal;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(going)) {
            if (m_pFrame)
                m_pFrame->CloseDocumentView(pPart);
            pPart->m_pParentSection = section.pCopy.get();
        }
        section.pCopy->m_arrParts = going;
        section.shared.clear();
    }
    // The tree opens the sections and selects the part the write asked
    // for, as a write into the profile itself would have.
    pWrite->pQuiet->PassOn(
        [&](CMSF_Profile_SectionInfo* pSection) {
            for (const ST_PREPARED_WRITE::ST_SECTION& section : pWrite->sections) {
                if (section.pCopy.get() == pSection)
                    return section.pOriginal;
            }
            return pSection;
        },
        [&](const void* pNode) {
            return std::any_of(pWrite->sections.cbegin(), pWrite->sections.cend(),
                               [pNode](const ST_PREPARED_WRITE::ST_SECTION& section) {
                                   return section.pOriginal->m_arrParts.contains(
                                       static_cast<CMSF_Profile_PartInfo*>(const_cast<void*>(pNode)));
                               });
        });
    m_arrCommands = std::move(pWrite->commands);
    m_index.Clear();
    pWrite.reset();
    if (m_pFrame)
        m_pFrame->RebuildProfileTree();
    return CNVSTATUS_OK;
}

int CCmdInfoConverter::BuildCommands(CDataCmdOperator& rows, CCnvCommandList& commands, size_t* pFirstNew)
{
    const size_t firstNew = commands.size();
    if (pFirstNew)
        *pFirstNew = firstNew;
    quint16 wGroupNumber = 1;
    CDataCmdArray& rowArray = rows.GetRows();
    for (int i = 0; i < rowArray.GetSize(); ++i) {
        if (CCnvCommandCommon* pCommand = CreateCommandFromRow(rowArray.GetAt(i), m_pController, wGroupNumber)) {
            commands.emplace_back(pCommand);
            ++wGroupNumber;
        }
    }
    return Guarded([&] {
        for (size_t i = firstNew; i < commands.size(); ++i) {
            if (const int status = commands[i]->BuildFromRows(); status != CNVSTATUS_OK)
                return status;
        }
        return CNVSTATUS_OK;
    });
}

int CCmdInfoConverter::WriteCommands(const CCnvCommandList& commands, size_t firstNew)
{
    return Guarded([&] {
        CMSF_Profile_PartInfo* pMessages = m_pController->FindOrAddProfilePart(
            MESSAGE_PART, m_pController->GetFirstCommIfSection(), PARTTYPE_MESSAGE);
        for (size_t i = firstNew; i < commands.size(); ++i) {
            if (const int status = commands[i]->Write(pMessages); status != CNVSTATUS_OK)
                return status;
        }
        return CNVSTATUS_OK;
    });
}

int CCmdInfoConverter::ClassifyCommandElement(CMSF_Profile_ElemInfo* pElement, QString* pWhy) const
{
    if (!pElement)
        return -1;
    // The item that fits no kind, what it holds and what the editor writes there.
    const auto noKindText = [pWhy](const CMSF_Profile_ElemInfo* pAt, quint32 dwItemType, const QString& expected) {
        if (pWhy) {
            const CMSF_Profile_PartInfo* pPart = pAt->m_pParentPart;
            *pWhy = FormatResourceMessage({Quoted(pPart ? pPart->m_strLabel : QString()), Quoted(pAt->m_strLabel),
                                           GetItemTypeName(dwItemType), Quoted(ItemText(pAt, dwItemType)), expected},
                                          IDS_CMDINFO_ITEM_DIFFERS);
        }
        return -1;
    };
    const auto noKind = [&](const CMSF_Profile_ElemInfo* pAt, quint32 dwItemType, unsigned idExpected) {
        return noKindText(pAt, dwItemType, LoadResourceString(idExpected));
    };
    // An item without a value throws when the kind reads it; the load ends
    // there, naming it.
    const auto noteValueless = [pWhy](const CMSF_Profile_ElemInfo* pAt) {
        for (const CMSF_Profile_ItemInfo* pItem : pAt->m_arrItems) {
            if (pWhy && pItem && pItem->GetDataCount() == 0) {
                const CMSF_Profile_PartInfo* pPart = pAt->m_pParentPart;
                *pWhy = FormatResourceMessage({Quoted(pPart ? pPart->m_strLabel : QString()), Quoted(pAt->m_strLabel),
                                               GetItemTypeName(pItem->m_dwItemType)},
                                              IDS_CMDINFO_NO_VALUE);
                return;
            }
        }
    };
    noteValueless(pElement);
    CMSF_Profile_ItemInfo* pMessageType = pElement->FindItem(ITEMTYPE_MESSAGE_TYPE, 0);
    if (!pMessageType)
        return noKind(pElement, ITEMTYPE_MESSAGE_TYPE, IDS_CMDINFO_EXPECT_MESSAGE_TYPE);
    // No plain value: reading it throws, and the load ends there, naming it
    // or the value beside the one the editor writes.
    if (pWhy && pMessageType->GetDataCount() > 1) {
        *pWhy = DescribeSecondValue(pElement->m_pParentPart, pElement, *pMessageType);
    } else if (pWhy && pMessageType->GetDataCount() > 0 && pMessageType->GetValueKind() != VALUEKIND_PLAIN) {
        const QString valueElement = ValueElementName(FileValues(*pMessageType));
        const CMSF_Profile_PartInfo* pPart = pElement->m_pParentPart;
        const QStringList place = {Quoted(pPart ? pPart->m_strLabel : QString()), Quoted(pElement->m_strLabel),
                                   GetItemTypeName(ITEMTYPE_MESSAGE_TYPE), Quoted(pMessageType->GetValueText())};
        *pWhy = valueElement != ValueElementName({})
                    ? FormatResourceMessage(place + QStringList{valueElement, ValueElementName({})},
                                            IDS_CMDINFO_FORM_DIFFERS)
                    : FormatResourceMessage(place + QStringList{LoadResourceString(IDS_CMDINFO_EXPECT_MESSAGE_TYPE)},
                                            IDS_CMDINFO_ITEM_DIFFERS);
    }
    const QString messageType = pMessageType->GetPlainValue();
    if (messageType == QLatin1String("OTHER"))
        return CMDKIND_NONE;
    if (messageType != QLatin1String("COMMAND"))
        return noKind(pElement, ITEMTYPE_MESSAGE_TYPE, IDS_CMDINFO_EXPECT_MESSAGE_TYPE);

    // An error clear carries its request itself.
    if (ItemText(pElement, ITEMTYPE_REQUEST_DATA).contains(QLatin1String("<0x1617>"))
        && ItemText(pElement, ITEMTYPE_REQUEST_TYPE) == QLatin1String("wrReqMT_Binary"))
        return CMDKIND_ERROR_CLEAR;

    // The other kinds are told by their first message.
    QStringList labels;
    const QString related = ItemText(pElement, ITEMTYPE_RELATED_MESSAGE);
    SplitRelatedMessage(related, &labels);
    CMSF_Profile_PartInfo* pPart = pElement->m_pParentPart;
    CMSF_Profile_ElemInfo* pFirst = nullptr;
    if (!labels.isEmpty() && pPart)
        pFirst = m_pController ? m_pController->GetLabelIndex().Member(pPart, labels.first())
                               : pPart->FindElem(labels.first());
    if (!pFirst) {
        // Without messages, a command that carries a request itself is an
        // error clear whose request was edited: the request is named.
        const QString requestData = ItemText(pElement, ITEMTYPE_REQUEST_DATA);
        if (related.isEmpty() && (pElement->FindItem(ITEMTYPE_REQUEST_DATA, 0) || pElement->FindItem(ITEMTYPE_REQUEST_TYPE, 0))) {
            const CCnvCommandErrorClear errorClear(m_pController);
            const QString expectedData = errorClear.GetRequestData();
            return requestData.contains(QLatin1String("<0x1617>"))
                       ? noKindText(pElement, ITEMTYPE_REQUEST_TYPE, Quoted(errorClear.GetRequestType()))
                       : noKindText(pElement, ITEMTYPE_REQUEST_DATA, Quoted(expectedData));
        }
        if (pWhy)
            *pWhy = FormatResourceMessage({Quoted(pPart ? pPart->m_strLabel : QString()), Quoted(pElement->m_strLabel),
                                           GetItemTypeName(ITEMTYPE_RELATED_MESSAGE), Quoted(related)},
                                          IDS_CMDINFO_LEADS_NOWHERE);
        return -1;
    }
    noteValueless(pFirst);
    const QString data = ItemText(pFirst, ITEMTYPE_REQUEST_DATA);
    const QString requestType = ItemText(pFirst, ITEMTYPE_REQUEST_TYPE);
    const bool bRead = requestType == QLatin1String("rdReqMT_Binary");
    const bool bWrite = requestType == QLatin1String("wrReqMT_Binary");
    if (data.contains(QLatin1String("<0x0613>")) && bRead)
        return CMDKIND_READ;
    if (data.contains(QLatin1String("<0x1613>")) && bWrite)
        return data.contains(QLatin1String(CNV_ARGUMENT_VALUES)) ? CMDKIND_WRITE : CMDKIND_FIXED_WRITE;
    return noKind(pFirst, bRead || bWrite ? ITEMTYPE_REQUEST_DATA : ITEMTYPE_REQUEST_TYPE, IDS_CMDINFO_EXPECT_REQUEST);
}

namespace {

CCnvCommandCommon* NewCommand(int kind, CCmdInfoController* pController)
{
    switch (kind) {
    case CMDKIND_ERROR_CLEAR: return new (std::nothrow) CCnvCommandErrorClear(pController);
    case CMDKIND_READ: return new (std::nothrow) CCnvCommandRead(pController);
    case CMDKIND_WRITE: return new (std::nothrow) CCnvCommandWrite(pController);
    case CMDKIND_FIXED_WRITE: return new (std::nothrow) CCnvCommandFixedWrite(pController);
    default: return nullptr;
    }
}

}  // namespace

CCnvCommandCommon* CCmdInfoConverter::CreateCommandFromElement(CMSF_Profile_ElemInfo* pElement,
                                                               CCmdInfoController* pController,
                                                               quint16 wGroupNumber, int* pStatus) const
{
    QString why;
    int kind = -1;
    try {
        kind = ClassifyCommandElement(pElement, &why);
    } catch (...) {
        // An item the kind is told by that has no value, or no plain one.
        if (pController && !why.isEmpty())
            pController->NoteLoadFault(why);
        throw;
    }
    if (kind < 0) {
        if (pStatus)
            *pStatus = CMDINFO_STATUS_UNKNOWN_ELEMENT;
        if (pController && !why.isEmpty())
            pController->NoteLoadFault(why);
        return nullptr;
    }
    CCnvCommandCommon* pCommand = NewCommand(kind, pController);
    if (pCommand)
        pCommand->InitFromElement(pElement, wGroupNumber);
    return pCommand;
}

int CCmdInfoConverter::GetRowCommandKind(const CDataBaseCmd* pRow) const
{
    const auto* pCommand = dynamic_cast<const CDataCmdInfo*>(pRow);
    return pCommand ? pCommand->GetCmdKind() : CMDKIND_NONE;
}

CCnvCommandCommon* CCmdInfoConverter::CreateCommandFromRow(CDataBaseCmd* pRow, CCmdInfoController* pController,
                                                           quint16 wGroupNumber) const
{
    CCnvCommandCommon* pCommand = NewCommand(GetRowCommandKind(pRow), pController);
    if (pCommand)
        pCommand->InitFromRow(pRow, wGroupNumber);
    return pCommand;
}
