#include "cmdinfo/CmdInfoController.h"

#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"
#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/CreationCommands.h"
#include "editor/NodeCommands.h"

#include <memory>

namespace {

const QString MESSAGE_PART = QStringLiteral("CInfo_Message_Data");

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

}  // namespace

// ---------------------------------------------------------------- profile services

CMSF_Profile_PartInfo* FindOrAddPart(IEditorFrame* pFrame, const QString& label, CMSF_Profile_SectionInfo* pSection,
                                     quint32 dwPartType)
{
    if (!pSection)
        return nullptr;
    if (CMSF_Profile_PartInfo* pPart = pSection->FindPart(label))
        return pPart;
    std::unique_ptr<CAddPartCommand> pCommand = CreateRegisteredCommand<CAddPartCommand>("CAddPartCommand");
    if (!pCommand)
        return nullptr;
    _ST_ADD_PART_INFO info;
    info.strName = label;
    pCommand->CreatePart(pFrame, dwPartType, pSection, info);
    // The part is an ordinary edit of the document until the history is cleared.
    CommandManager::GetInstance()->Execute(pCommand.release());
    return pSection->FindPart(label);
}

void DeleteProfileNode(IEditorFrame* pFrame, void* pNode)
{
    std::unique_ptr<CDeleteNodeCommand> pCommand = CreateRegisteredCommand<CDeleteNodeCommand>("CDeleteNodeCommand");
    if (!pCommand)
        return;
    if (pNode)
        pCommand->m_pNode = pNode;
    pCommand->m_pMainFrame = pFrame;
    CommandManager::GetInstance()->Execute(pCommand.release());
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

int CCmdInfoController::Save(CDataCmdOperator& rows)
{
    return CCmdInfoConverter(this).Save(rows);
}

// ---------------------------------------------------------------- converter

int CCmdInfoConverter::GetRowCommandKind(const CDataBaseCmd* pRow) const
{
    const auto* pCommand = dynamic_cast<const CDataCmdInfo*>(pRow);
    return pCommand ? pCommand->GetCmdKind() : CMDKIND_NONE;
}

CCnvCommandCommon* CCmdInfoConverter::CreateCommandFromRow(CDataBaseCmd* pRow, CCmdInfoController* pController,
                                                           quint16 wGroupNumber) const
{
    CCnvCommandCommon* pCommand = nullptr;
    switch (GetRowCommandKind(pRow)) {
    case CMDKIND_ERROR_CLEAR: pCommand = new (std::nothrow) CCnvCommandErrorClear(pController); break;
    case CMDKIND_READ: pCommand = new (std::nothrow) CCnvCommandRead(pController); break;
    case CMDKIND_WRITE: pCommand = new (std::nothrow) CCnvCommandWrite(pController); break;
    case CMDKIND_FIXED_WRITE: pCommand = new (std::nothrow) CCnvCommandFixedWrite(pController); break;
    default: return nullptr;
    }
    if (pCommand)
        pCommand->InitFromRow(pRow, wGroupNumber);
    return pCommand;
}

int CCmdInfoConverter::Save(CDataCmdOperator& rows)
{
    // 1. One command node per command row; group numbers count the nodes made.
    std::vector<std::unique_ptr<CCnvCommandCommon>>& commands = m_pController->GetCommands();
    const qsizetype firstNew = static_cast<qsizetype>(commands.size());
    quint16 wGroupNumber = 1;
    CDataCmdArray& rowArray = rows.GetRows();
    for (int i = 0; i < rowArray.GetSize(); ++i) {
        if (CCnvCommandCommon* pCommand = CreateCommandFromRow(rowArray.GetAt(i), m_pController, wGroupNumber)) {
            commands.emplace_back(pCommand);
            ++wGroupNumber;
        }
    }

    // 2. Every node computes what it will write.
    try {
        for (qsizetype i = firstNew; i < static_cast<qsizetype>(commands.size()); ++i) {
            if (const int status = commands[i]->BuildFromRows(); status != CNVSTATUS_OK)
                return status;
        }
    } catch (...) {
        return CNVSTATUS_EXCEPTION;
    }

    // 3. Writing. What the nodes added or deleted through commands must not be
    // undone piecemeal afterwards, so the history goes whatever happens here.
    int status = CNVSTATUS_OK;
    try {
        CMSF_Profile_PartInfo* pMessages =
            FindOrAddPart(m_pController->GetFrame(), MESSAGE_PART, m_pController->GetFirstCommIfSection(),
                          PARTTYPE_MESSAGE);
        for (qsizetype i = firstNew; i < static_cast<qsizetype>(commands.size()) && status == CNVSTATUS_OK; ++i)
            status = commands[i]->Write(pMessages);
    } catch (...) {
        status = CNVSTATUS_EXCEPTION;
    }
    CommandManager::GetInstance()->Clear();
    return status;
}
