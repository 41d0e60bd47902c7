/*
 * Builds new parts and sections as detached trees, then moves them into and out of the profile as
 * undoable commands. A setup call, CreatePart or CreateSection, comes first and leaves the node in
 * the command's COwnedNode. Execute appends the node to its parent's array and gives up ownership,
 * and Undo removes it and takes ownership back, so a redo hangs in the very same node. Exactly one
 * side owns the node at a time, while m_pPartInfo or m_pSectionInfo keeps pointing at it
 * throughout. Section setup also asks the plug-ins for the template elements of its information
 * part.
 */
#include "editor/CreationCommands.h"

#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/EditorFrame.h"
#include "model/ProfileModel.h"
#include "platform/CheckedIndex.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/ProfilePlugin.h"

#include <memory>

using namespace ProfileInnerConst;

namespace {

// CONDITION parts start with the two elements their first columns need.
constexpr qint32 CONDITION_MIN_ELEMS = 2;

// Links both ways, parent pointer and array entry, so the element hangs in the part before the
// caller fills it. pPart must not be null.
CMSF_Profile_ElemInfo* NewElem(CMSF_Profile_PartInfo* pPart)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_pParentPart = pPart;
    pPart->m_arrElems.append(pElem);
    return pElem;
}

// The first DEVICE section's first DEVICE_INFO part of the profile.
CMSF_Profile_PartInfo* FindDeviceInfoPart(CMSF_Profile_ProfileData* pProfile)
{
    if (!pProfile)
        throw CInvalidArgException();
    CMSF_Profile_SectionArray sections;
    pProfile->Get(SECTIONTYPE_DEVICE, sections);
    CMSF_Profile_PartArray parts;
    // CheckedAt guards both lookups: a profile without a DEVICE section, or a first one without a
    // DEVICE_INFO part, throws instead of reading past the end. Later DEVICE sections are not
    // searched.
    CheckedAt(sections, 0)->Get(PARTTYPE_DEVICE_INFO, parts);
    return CheckedAt(parts, 0);
}

}  // namespace

// ---------------------------------------------------------------- part

void CAddPartCommand::CreatePart(IEditorFrame* pFrame, quint32 dwPartType, CMSF_Profile_SectionInfo* pSection,
                                 _ST_ADD_PART_INFO info)
{
    m_pMainFrame = pFrame;
    m_strLabel = info.strName;
    m_pSectionInfo = pSection;
    auto pPart = std::make_unique<CMSF_Profile_PartInfo>();
    pPart->m_strLabel = info.strName;
    pPart->m_strComment = info.strComment;
    pPart->m_dwPartType = dwPartType;
    pPart->m_pParentSection = pSection;
    pPart->m_dwLoaded = 1;
    qint32 nElemCount = info.nElemCount;
    if (dwPartType == PARTTYPE_STRUCT) {
        pPart->m_strLabel2 = info.strLabel2;
    } else if (dwPartType == PARTTYPE_CONDITION) {
        pPart->m_dwConditionNumber = info.dwConditionNumber;
        pPart->m_dwResultNumber = info.dwResultNumber;
        for (qint32 i = 0; i < CONDITION_MIN_ELEMS; ++i)
            NewElem(pPart.get());
        // The requested count includes the two elements just made: a request for 5 leaves 3 for
        // the loop below. A request for 1 leaves -1, so that loop does not run and the part still
        // has 2.
        nElemCount -= CONDITION_MIN_ELEMS;
    } else if (dwPartType == PARTTYPE_DEVICE_INFO_REPLACE) {
        // A null frame is passed on as a null profile, which makes the lookup throw before any
        // member for the new part is set.
        CMSF_Profile_PartInfo* pSource = FindDeviceInfoPart(pFrame ? pFrame->GetCurrentProfile() : nullptr);
        CMSF_Profile_ElemArray elems;
        pSource->GetElems(elems);
        for (auto* pElem : elems) {
            auto* pCopy = new CMSF_Profile_ElemInfo(*pElem);
            // These copies bypass NewElem, so their parent has to be set to the new part here.
            pCopy->m_pParentPart = pPart.get();
            pPart->m_arrElems.append(pCopy);
        }
        // The source alone decides the number of elements: with 4 to copy and 6 requested, the
        // part gets 4.
        nElemCount = 0;
    }
    for (qint32 i = 0; i < nElemCount; ++i)
        NewElem(pPart.get());
    // Taken before release(), which empties pPart.
    m_pPartInfo = pPart.get();
    m_pOwnedPart.Reset(pPart.release());
}

bool CAddPartCommand::Execute()
{
    if (!m_pMainFrame || !m_pSectionInfo)
        return false;
    // Filled after CreatePart and again after Undo. When it is empty the part already hangs in the
    // section, and appending it again would list it twice.
    if (m_pOwnedPart.Get()) {
        m_pPartInfo->m_pParentSection = m_pSectionInfo;
        m_pSectionInfo->m_arrParts.append(m_pPartInfo);
        m_pOwnedPart.Release();
    }
    m_pMainFrame->ExpandSectionNode(m_pSectionInfo, 1);
    m_pMainFrame->RememberSelection(m_pPartInfo);
    m_pMainFrame->RebuildProfileTree();
    return true;
}

bool CAddPartCommand::Undo()
{
    if (!m_pMainFrame || !m_pSectionInfo || !m_pPartInfo)
        return false;
    // Taken out by identity: a part whose label differs only in case from the
    // new one must neither go nor end up owned twice.
    if (!m_pSectionInfo->m_arrParts.removeOne(m_pPartInfo))
        return false;
    // Only a part really removed from the section is owned again; the early return above leaves
    // ownership untouched.
    m_pOwnedPart.Reset(m_pPartInfo);
    m_pMainFrame->CloseDocumentView(m_pPartInfo);
    m_pMainFrame->RememberNeighbourSelection(m_pPartInfo);
    m_pMainFrame->RebuildProfileTree();
    return true;
}

CMSF_Profile_PartInfo* AddPartByCommand(IEditorFrame* pFrame, CMSF_Profile_SectionInfo* pSection,
                                        const QString& label, quint32 dwPartType)
{
    if (!pFrame || !pSection)
        return nullptr;
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "CAddPartCommand"));
    auto* pAddPart = dynamic_cast<CAddPartCommand*>(pCommand.get());
    if (!pAddPart)
        return nullptr;
    _ST_ADD_PART_INFO info;
    info.strName = label;
    // This can throw for a replacement part; pCommand still owns the command then and deletes it.
    pAddPart->CreatePart(pFrame, dwPartType, pSection, info);
    // Read now, so that the command need not be touched once the manager has it.
    CMSF_Profile_PartInfo* pPart = pAddPart->m_pPartInfo;
    // The manager owns the command from here on, whatever Execute says.
    if (!CommandManager::GetInstance()->Execute(pCommand.release()))
        return nullptr;
    return pPart;
}

// ---------------------------------------------------------------- section

void CAddSecCommand::CreateSection(IEditorFrame* pFrame, quint32 dwSectionType, QString strSectionLabel,
                                   QString strSectionComment, QString strInfoLabel, QString strInfoComment)
{
    m_pMainFrame = pFrame;
    m_pProfile = pFrame ? pFrame->GetCurrentProfile() : nullptr;
    // Other section types keep this value, and their information part gets no template elements.
    quint32 dwInfoPartType = PARTTYPE_UNKNOW_PART;
    if (dwSectionType == SECTIONTYPE_COMM_IF)
        dwInfoPartType = PARTTYPE_COMM_IF_INFO;
    else if (dwSectionType == SECTIONTYPE_BLOCK)
        dwInfoPartType = PARTTYPE_BLOCK_INFO;
    m_strLabel = strSectionLabel;
    auto pSection = std::make_unique<CMSF_Profile_SectionInfo>();
    pSection->m_strLabel = strSectionLabel;
    pSection->m_strComment = strSectionComment;
    pSection->m_dwSectionType = dwSectionType;
    pSection->m_pParentProfile = m_pProfile;
    auto pPart = std::make_unique<CMSF_Profile_PartInfo>();
    pPart->m_strLabel = strInfoLabel;
    pPart->m_strComment = strInfoComment;
    pPart->m_dwPartType = dwInfoPartType;
    pPart->m_pParentSection = pSection.get();
    pPart->m_dwLoaded = 1;
    // Runs while both nodes are still held by unique_ptr, so a throw leaves neither behind and
    // m_pOwnedSection unchanged.
    AddTemplateElements(pFrame ? pFrame->GetCommonUtility() : nullptr, pPart.get(), dwInfoPartType);
    pSection->m_arrParts.append(pPart.release());
    m_pSectionInfo = pSection.get();
    m_pOwnedSection.Reset(pSection.release());
}

void CAddSecCommand::AddTemplateElements(CCommonUtility* pUtility, CMSF_Profile_PartInfo* pPart,
                                         quint32 dwInfoPartType)
{
    if (!pPart)
        return;
    CElemInfoArray rows;
    if (dwInfoPartType == PARTTYPE_BLOCK_INFO || dwInfoPartType == PARTTYPE_COMM_IF_INFO) {
        // Checked only for the two types with templates; other types work without a utility
        // object.
        if (!pUtility)
            throw CInvalidArgException();
        IProfilePlugin& format = pUtility->GetFormatPlugin();
        if (dwInfoPartType == PARTTYPE_BLOCK_INFO) {
            CallIntoPlugin([&] { format.GetBlockInfoElements(&rows); });
        } else {
            CallIntoPlugin([&] { format.GetCommIfInfoElements(&rows); });
            for (const auto& deviceModel : pUtility->m_arrDeviceModelPlugin) {
                // A fresh array for each device model keeps one plug-in's rows out of the next
                // one's. Format rows come first: 3 of them, then models giving 2 and 1, make 6
                // elements in that order.
                CElemInfoArray more;
                CallIntoPlugin([&] { deviceModel.pPlugin->GetCommIfElements(&more); });
                rows.append(more);
            }
        }
    }
    for (const auto& row : rows) {
        auto* pElem = NewElem(pPart);
        pElem->m_strLabel = row.strLabel;
        SetTemplateItems(pElem, row);
    }
}

void CAddSecCommand::SetTemplateItems(CMSF_Profile_ElemInfo* pElem, const _ST_CT_ELEM_INFO& row)
{
    QStringList data;
    for (const auto& value : row.vecData)
        data << value;
    // Each row yields all five items in this order, even where a text is empty. Several data
    // values become one text with line breaks: "a" and "b" give "a\nb".
    const struct {
        quint32 dwItemType;
        QString text;
    } items[] = {
        {ITEMTYPE_LABEL2, row.strLabel2},  {ITEMTYPE_CATEGORY, row.strCategory}, {ITEMTYPE_NAME, row.strName},
        {ITEMTYPE_DATATYPE, row.strDatatype}, {ITEMTYPE_DATA, data.join(u'\n')},
    };
    for (const auto& item : items) {
        auto* pItem = new CMSF_Profile_ItemInfo(item.dwItemType);
        pItem->m_pParentElem = pElem;
        pItem->AddData(DATAKIND_ITEM, item.text);
        pElem->m_arrItems.append(pItem);
    }
}

bool CAddSecCommand::Execute()
{
    if (!m_pMainFrame || !m_pProfile || !m_pSectionInfo)
        return false;
    // As for a part, ownership passes to the profile only when the command still holds the
    // section.
    if (m_pOwnedSection.Get()) {
        m_pSectionInfo->m_pParentProfile = m_pProfile;
        m_pProfile->m_arrSections.append(m_pSectionInfo);
        m_pOwnedSection.Release();
    }
    m_pMainFrame->ExpandSectionNode(m_pSectionInfo, 0);
    m_pMainFrame->RememberSelection(m_pSectionInfo);
    m_pMainFrame->RebuildProfileTree();
    return true;
}

bool CAddSecCommand::Undo()
{
    if (!m_pMainFrame || !m_pProfile || !m_pSectionInfo)
        return false;
    // If the section is no longer in the profile, nothing changes and the command does not claim
    // it.
    if (!m_pProfile->m_arrSections.removeOne(m_pSectionInfo))
        return false;
    m_pOwnedSection.Reset(m_pSectionInfo);
    m_pMainFrame->CloseSectionViews(m_pSectionInfo);
    m_pMainFrame->RememberNeighbourSelection(m_pSectionInfo);
    m_pMainFrame->RebuildProfileTree();
    return true;
}

// AddPartByCommand asks the registry for this class by its name as a string, so a rename has to be
// made there too.
REGISTER_COMMAND(CAddPartCommand)
REGISTER_COMMAND(CAddSecCommand)
