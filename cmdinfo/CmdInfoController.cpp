#include "cmdinfo/CmdInfoController.h"

#include "cmdinfo/CmdInfoJournal.h"
#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"
#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/CreationCommands.h"
#include "editor/EditorFrame.h"
#include "editor/NodeCommands.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <memory>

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

CMSF_Profile_PartInfo* FindOrAddPart(IEditorFrame* pFrame, const QString& label, CMSF_Profile_SectionInfo* pSection,
                                     quint32 dwPartType)
{
    if (!pSection)
        return nullptr;
    if (CMSF_Profile_PartInfo* pPart = pSection->FindPart(label))
        return pPart;
    AddPartByCommand(pFrame, pSection, label, dwPartType);
    return pSection->FindPart(label);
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
    : m_pFrame(pFrame)
{
    const CMSF_Profile_ProfileData* pProfile = pUtility ? pUtility->m_pProfile : nullptr;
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
        const int status = ReplaceGeneratedData(rows);
        // The write clears the history, so only the flag still tells that
        // the profile has changed since it was saved.
        if (status != CNVSTATUS_OK)
            ShowMessage({QString::number(status)}, IDS_CMDINFO_SAVE_FAILED, MB_ICONERROR);
        else if (pbModified)
            *pbModified = 1;
    }
    return result;
}

int CCmdInfoController::Load(CDataCmdOperator& rows)
{
    if (!GetFirstCommIfSection() || !GetFirstBlockSection()) {
        ShowMessage({}, IDS_CMDINFO_NO_SECTION, MB_ICONINFORMATION);
        return CMDINFO_STATUS_NO_SECTION;
    }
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
    QString fault;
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
// cleared, or taken back as a whole with the history as it was.
template <class Write>
int WriteJournalled(CCmdInfoEditJournal*& rSlot, Write&& write)
{
    CCmdInfoEditJournal journal;
    int status = CNVSTATUS_OK;
    {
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

// The main frame as a write that is taken back must leave it: it answers
// what the frame is asked, but closes, selects and rebuilds nothing, so no
// view the user has open goes and the tree stays as it is.
class CQuietFrame final : public IEditorFrame
{
public:
    explicit CQuietFrame(IEditorFrame* pFrame) : m_pFrame(pFrame) {}
    void ActivateDocumentView(CMSF_Profile_PartInfo* /*pPart*/, int /*bRefill*/) override {}
    void RefreshProfileRoot() override {}
    CMSF_Profile_ProfileData* GetCurrentProfile() override
    {
        return m_pFrame ? m_pFrame->GetCurrentProfile() : nullptr;
    }
    CCommonUtility* GetCommonUtility() override { return m_pFrame ? m_pFrame->GetCommonUtility() : nullptr; }
    int CheckNodeName(const QString& label, const void* parent, int kind) override
    {
        return m_pFrame ? m_pFrame->CheckNodeName(label, parent, kind) : 0;
    }
    int IsLabel2Used(const CMSF_Profile_SectionInfo* pSection, const QString& label2) override
    {
        return m_pFrame ? m_pFrame->IsLabel2Used(pSection, label2) : 0;
    }

private:
    IEditorFrame* m_pFrame;
};

}  // namespace

template <class Write, class Look>
int CCmdInfoController::DryRun(Write&& write, Look&& look)
{
    CQuietFrame quiet(m_pFrame);
    IEditorFrame* const pFrame = m_pFrame;
    m_pFrame = pFrame ? &quiet : nullptr;
    const auto restoreFrame = qScopeGuard([&] { m_pFrame = pFrame; });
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
    return WriteJournalled(m_pJournal, [&] { return converter.WriteCommands(m_arrCommands, firstNew); });
}

int CCmdInfoController::ReplaceGeneratedData(CDataCmdOperator& rows)
{
    // Built before anything is removed: rows that cannot be built change
    // nothing at all.
    CCnvCommandList fresh;
    CCmdInfoConverter converter(this);
    int status = converter.BuildCommands(rows, fresh);
    if (status != CNVSTATUS_OK)
        return status;
    status = WriteJournalled(m_pJournal, [&] {
        RemoveGeneratedData();
        return converter.WriteCommands(fresh);
    });
    // After a failure the loaded nodes still describe the profile.
    if (status == CNVSTATUS_OK) {
        DeleteCommandNodes();
        m_arrCommands = std::move(fresh);
    }
    return status;
}

void CCmdInfoController::RemoveGeneratedData()
{
    for (const auto& pCommand : m_arrCommands)
        pCommand->Remove();
    if (m_arrCommands.empty())
        return;
    const struct {
        const QString& label;
        CMSF_Profile_SectionInfo* pSection;
    } fixedParts[] = {
        {MESSAGE_PART, GetFirstCommIfSection()},
        {COMMIF_PART, GetFirstCommIfSection()},
        {BLOCK_PART, GetFirstBlockSection()},
    };
    for (const auto& fixed : fixedParts) {
        QStringList labels;
        for (const auto& pCommand : m_arrCommands)
            pCommand->CollectElementNames(fixed.label, &labels);
        CMSF_Profile_PartInfo* pPart = fixed.pSection ? fixed.pSection->FindPart(fixed.label) : nullptr;
        if (!pPart)
            continue;
        // Each label takes out at most one element.
        for (const QString& label : std::as_const(labels)) {
            qsizetype index = -1;
            if (FindElementIndex(pPart, label, &index))
                RemoveElementAt(pPart, index);
        }
    }
}

void CCmdInfoController::RemoveElementAt(CMSF_Profile_PartInfo* pPart, qsizetype index)
{
    if (m_pJournal)
        m_pJournal->RecordPart(pPart);
    CMSF_Profile_ElemInfo* pElement = pPart->m_arrElems.takeAt(index);
    if (m_pJournal)
        m_pJournal->DiscardElement(pElement);
    else
        delete pElement;
}

CMSF_Profile_PartInfo* CCmdInfoController::FindOrAddProfilePart(const QString& label,
                                                                CMSF_Profile_SectionInfo* pSection,
                                                                quint32 dwPartType)
{
    if (!pSection)
        return nullptr;
    if (CMSF_Profile_PartInfo* pPart = pSection->FindPart(label))
        return pPart;
    // The part is an ordinary edit of the document until the history is cleared.
    if (AddPartByCommand(m_pFrame, pSection, label, dwPartType) && m_pJournal)
        m_pJournal->CountCommand();
    return pSection->FindPart(label);
}

void CCmdInfoController::DeleteProfilePart(void* pNode)
{
    if (!ExecuteDeleteNode(m_pFrame, pNode) || !m_pJournal)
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
            if (pPart->m_dwPartType == type)
                return CMDINFO_STATUS_INCONSISTENT;
        }
    }

    CMSF_Profile_PartInfo* pMessages = pCommIf->FindPart(MESSAGE_PART);
    const CMSF_Profile_PartInfo* pCommIfData = pCommIf->FindPart(COMMIF_PART);
    const CMSF_Profile_PartInfo* pBlockData = pBlock->FindPart(BLOCK_PART);
    // No command information yet.
    if (!pMessages && !pCommIfData && !pBlockData)
        return CNVSTATUS_OK;
    if (!pMessages || !pCommIfData || !pBlockData || pMessages->m_dwPartType != PARTTYPE_MESSAGE
        || pCommIfData->m_dwPartType != PARTTYPE_COMM_IF_COMMAND || pBlockData->m_dwPartType != PARTTYPE_BLOCK_COMMAND)
        return CMDINFO_STATUS_INCONSISTENT;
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
    for (CMSF_Profile_ElemInfo* pElement : std::as_const(elems)) {
        if (CCnvCommandCommon* pCommand = CreateCommandFromElement(pElement, m_pController, wGroupNumber, &status)) {
            m_pController->m_arrCommands.emplace_back(pCommand);
            ++wGroupNumber;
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
        CDataCmdArray commandRows;
        commandRows.SetKind(CMDROW_INFO);
        for (const auto& pCommand : m_pController->m_arrCommands) {
            if (const int status = pCommand->MakeRows(&commandRows); status != CNVSTATUS_OK)
                return status;
            rows.GetRows().CopyFrom(commandRows);
        }
        return CNVSTATUS_OK;
    });
}

namespace {

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Part and member labels as the profile finds them, without regard to case.
QString LabelKey(const QString& part, const QString& member)
{
    return part.toCaseFolded() + QLatin1Char('\n') + member.toCaseFolded();
}

// Every node of the tree below and with the root.
void CollectNodes(const CCnvBaseCmd* pNode, std::vector<const CCnvBaseCmd*>* pNodes)
{
    pNodes->push_back(pNode);
    std::vector<const CCnvBaseCmd*> children;
    pNode->GetChildren(&children);
    for (const CCnvBaseCmd* pChild : children)
        CollectNodes(pChild, pNodes);
}

// The elements the nodes were read from, and their parts.
void CollectLoaded(const CCnvCommandList& commands, QSet<const CMSF_Profile_ElemInfo*>* pElements,
                   QSet<const CMSF_Profile_PartInfo*>* pParts)
{
    for (const auto& pCommand : commands) {
        std::vector<const CCnvBaseCmd*> nodes;
        CollectNodes(pCommand.get(), &nodes);
        for (const CCnvBaseCmd* pNode : nodes) {
            if (const CMSF_Profile_ElemInfo* pElement = pNode->GetElement()) {
                pElements->insert(pElement);
                pParts->insert(pElement->m_pParentPart);
            }
        }
    }
}

// The first item of the element that the written items do not give back
// with its very text (each written item stands for one item); null when all
// come back. An item with other than one value never does.
const CMSF_Profile_ItemInfo* FirstItemNotWrittenBack(const CMSF_Profile_ElemInfo* pElement, CCnvItemList written)
{
    for (const CMSF_Profile_ItemInfo* pItem : pElement->m_arrItems) {
        if (!pItem)
            continue;
        const auto same = std::find_if(written.begin(), written.end(), [pItem](const ST_CNV_WRITE& item) {
            // An empty text is not written.
            return item.dwItemType == pItem->m_dwItemType && !item.strValue.isEmpty()
                   && pItem->GetDataCount() == 1 && item.strValue == pItem->GetValueText();
        });
        if (same == written.end())
            return pItem;
        written.erase(same);
    }
    return nullptr;
}

}  // namespace

int CCmdInfoConverter::VerifyWriteBack(CDataCmdOperator& rows, QString* pFault)
{
    CCnvCommandList fresh;
    if (const int status = BuildCommands(rows, fresh); status != CNVSTATUS_OK)
        return status;
    return Guarded([&] {
        // What OK would write, the last write of a label standing, as the
        // write replaces an element of the same label.
        CCnvElementList writes;
        for (const auto& pCommand : fresh)
            pCommand->CollectWrites(&writes);
        QHash<QString, const ST_CNV_ELEMENT*> written;
        // The parts written, by their label without regard to case.
        QHash<QString, QString> madeParts;
        for (const ST_CNV_ELEMENT& element : writes) {
            written.insert(LabelKey(element.strPart, element.strLabel), &element);
            madeParts.insert(element.strPart.toCaseFolded(), element.strPart);
        }

        // What the loaded nodes stand for: OK takes it out and writes anew.
        QSet<const CMSF_Profile_ElemInfo*> loaded;
        QSet<const CMSF_Profile_PartInfo*> loadedParts;
        CollectLoaded(m_pController->m_arrCommands, &loaded, &loadedParts);

        CMSF_Profile_SectionInfo* pCommIf = m_pController->GetFirstCommIfSection();
        CMSF_Profile_SectionInfo* pBlock = m_pController->GetFirstBlockSection();
        if (!pCommIf || !pBlock)
            return CMDINFO_STATUS_NO_SECTION;
        // The parts OK writes into where they are (the first of their label).
        const QSet<const CMSF_Profile_PartInfo*> fixedParts = {
            pCommIf->FindPart(MESSAGE_PART), pCommIf->FindPart(COMMIF_PART), pBlock->FindPart(BLOCK_PART)};
        for (const QString& label : {MESSAGE_PART, COMMIF_PART, BLOCK_PART})
            madeParts.remove(label.toCaseFolded());

        for (CMSF_Profile_SectionInfo* pSection : {pCommIf, pBlock}) {
            for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts)) {
                if (!pPart)
                    continue;
                const bool bFixed = fixedParts.contains(pPart);
                // A part OK makes anew goes first, whatever it holds, and
                // comes back in the spelling OK gives its label.
                const auto made = madeParts.constFind(pPart->m_strLabel.toCaseFolded());
                if (pSection == pBlock && !bFixed && made != madeParts.cend()) {
                    if (!loadedParts.contains(pPart)) {
                        *pFault = FormatResourceMessage({Quoted(pPart->m_strLabel)}, IDS_CMDINFO_SECOND_PART);
                        return CMDINFO_STATUS_UNKEPT_ITEM;
                    }
                    if (made.value() != pPart->m_strLabel) {
                        *pFault = FormatResourceMessage({Quoted(pPart->m_strLabel), Quoted(made.value())},
                                                        IDS_CMDINFO_PART_RESPELLED);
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
                    const ST_CNV_ELEMENT* pWrite = written.value(LabelKey(pPart->m_strLabel, pElement->m_strLabel));
                    if (loaded.contains(pElement)) {
                        const bool bSameLabel = pWrite && pWrite->strLabel == pElement->m_strLabel;
                        if (const CMSF_Profile_ItemInfo* pItem =
                                FirstItemNotWrittenBack(pElement, bSameLabel ? pWrite->items : CCnvItemList())) {
                            *pFault = FormatResourceMessage({Quoted(pPart->m_strLabel), Quoted(pElement->m_strLabel),
                                                             GetItemTypeName(pItem->m_dwItemType)},
                                                            IDS_CMDINFO_UNKEPT_ITEM);
                            return CMDINFO_STATUS_UNKEPT_ITEM;
                        }
                    } else if (bFixed && pWrite) {
                        *pFault = FormatResourceMessage({Quoted(pPart->m_strLabel), Quoted(pElement->m_strLabel)},
                                                        IDS_CMDINFO_SECOND_MEMBER);
                        return CMDINFO_STATUS_UNKEPT_ITEM;
                    }
                }
            }
        }
        return CNVSTATUS_OK;
    });
}

int CCmdInfoController::FindWriteLosses(CDataCmdOperator& rows, QStringList* pLosses)
{
    CCmdInfoConverter converter(this);
    return converter.FindWriteLosses(rows, pLosses);
}

int CCmdInfoConverter::FindWriteLosses(CDataCmdOperator& rows, QStringList* pLosses)
{
    CCnvCommandList fresh;
    if (const int status = BuildCommands(rows, fresh); status != CNVSTATUS_OK)
        return status;
    QSet<const CMSF_Profile_ElemInfo*> loaded;
    QSet<const CMSF_Profile_PartInfo*> loadedParts;
    CollectLoaded(m_pController->m_arrCommands, &loaded, &loadedParts);
    // OK's own write, taken back once it has told what it took: whatever
    // OK would take, this finds, in the order OK takes it.
    return m_pController->DryRun(
        [&] {
            m_pController->RemoveGeneratedData();
            return WriteCommands(fresh);
        },
        [&](const CCmdInfoEditJournal& journal) {
            for (const CCmdInfoEditJournal::ST_TAKEN& taken : journal.Taken()) {
                if (!taken.pElement && !loadedParts.contains(taken.pPart))
                    pLosses->append(FormatResourceMessage(
                        {Quoted(taken.strPart), QString::number(taken.nMembers)}, IDS_CMDINFO_PART_DELETED));
                else if (taken.pElement && !loaded.contains(taken.pElement))
                    pLosses->append(FormatResourceMessage({Quoted(taken.strPart), Quoted(taken.strMember)},
                                                          IDS_CMDINFO_MEMBER_REPLACED));
            }
        });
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

int CCmdInfoConverter::ClassifyCommandElement(CMSF_Profile_ElemInfo* pElement) const
{
    if (!pElement)
        return -1;
    CMSF_Profile_ItemInfo* pMessageType = pElement->FindItem(ITEMTYPE_MESSAGE_TYPE, 0);
    if (!pMessageType)
        return -1;
    const QString messageType = pMessageType->GetPlainValue();
    if (messageType == QLatin1String("OTHER"))
        return CMDKIND_NONE;
    if (messageType != QLatin1String("COMMAND"))
        return -1;

    // An error clear carries its request itself.
    if (ItemText(pElement, ITEMTYPE_REQUEST_DATA).contains(QLatin1String("<0x1617>"))
        && ItemText(pElement, ITEMTYPE_REQUEST_TYPE) == QLatin1String("wrReqMT_Binary"))
        return CMDKIND_ERROR_CLEAR;

    // The other kinds are told by their first message.
    QStringList labels;
    SplitRelatedMessage(ItemText(pElement, ITEMTYPE_RELATED_MESSAGE), &labels);
    CMSF_Profile_PartInfo* pPart = pElement->m_pParentPart;
    CMSF_Profile_ElemInfo* pFirst = !labels.isEmpty() && pPart ? pPart->FindElem(labels.first()) : nullptr;
    if (!pFirst)
        return -1;
    const QString data = ItemText(pFirst, ITEMTYPE_REQUEST_DATA);
    const QString requestType = ItemText(pFirst, ITEMTYPE_REQUEST_TYPE);
    if (data.contains(QLatin1String("<0x0613>")) && requestType == QLatin1String("rdReqMT_Binary"))
        return CMDKIND_READ;
    if (data.contains(QLatin1String("<0x1613>")) && requestType == QLatin1String("wrReqMT_Binary"))
        return data.contains(QLatin1String(CNV_ARGUMENT_VALUES)) ? CMDKIND_WRITE : CMDKIND_FIXED_WRITE;
    return -1;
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
    const int kind = ClassifyCommandElement(pElement);
    if (kind < 0) {
        if (pStatus)
            *pStatus = CMDINFO_STATUS_UNKNOWN_ELEMENT;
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
