/*
 * Moves, pastes and deletes sections and parts of the profile tree as undoable steps. Each command
 * keeps its node as an untyped pointer, and AsSection and AsPart recover the type from the node's
 * own kind. COwnedNode holds a node while it is outside the profile and gives it up once a list
 * has it, so that there is one owner at a time. After a change the commands tell the frame what to
 * select and then ask for a tree rebuild, in that order, because the selection takes effect at the
 * next rebuild. Pasting also renames the copy until its label is free.
 */
#include "editor/NodeCommands.h"

#include "core/CommonUtility.h"
#include "editor/CommandRegistry.h"
#include "editor/EditorFrame.h"
#include "model/ProfileModel.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

namespace {

// Results of the label check that a different number cannot mend.
constexpr int LABEL_PROHIBITED_CHARACTER = 2;
constexpr int LABEL_LEADING_DIGIT = 3;

template <class T>
qsizetype ClampNodeInsertIndex(qint64 index, const QList<T*>& list)
{
    return static_cast<qsizetype>(std::clamp<qint64>(index, 0, list.size()));
}

// Counts the label's numeric tail up until accept(candidate) gives 0; stops
// with an empty text when it gives a result no number can mend.
QString NextFreeLabel(const QString& label, const std::function<int(const QString&)>& accept)
{
    qsizetype nDigits = 0;
    quint32 base = 0;
    // Takes the longest tail that still converts, trying one more character each time: Item007
    // gives nDigits 3 and base 7.
    for (qsizetype n = 1; n <= label.size(); ++n) {
        quint32 value = 0;
        if (!CCommonUtility::StringToULong(label.right(n), &value, 0))
            break;
        nDigits = n;
        base = value;
    }
    QString candidate = label;
    // 64 bits: a tail of 4294967295 goes on to 4294967296, not back to 0.
    for (quint64 k = 1;; ++k) {
        // The label itself is tried first, unchanged; any result other than 0 and the two below
        // moves on to the next number.
        const int result = accept(candidate);
        if (result == 0)
            return candidate;
        if (result == LABEL_PROHIBITED_CHARACTER || result == LABEL_LEADING_DIGIT)
            return QString();
        if (nDigits == 0) {
            candidate = label + QString::number(k);
        } else {
            const QString head = label.left(label.size() - nDigits);
            const QString number = QString::number(quint64(base) + k);
            // Zeros keep the tail's width while it fits: Item007 becomes Item008 with 7 - 4 - 1 =
            // 2 zeros, while Item99 becomes Item100, where the count would be -1 and is held at 0.
            candidate = head + QString(std::max<qsizetype>(0, label.size() - head.size() - number.size()), u'0')
                        + number;
        }
    }
}

// GetNodeKind reads the kind through the untyped pointer, so anything but null must point to a
// live node.
CMSF_Profile_SectionInfo* AsSection(void* pNode)
{
    return pNode && GetNodeKind(pNode) == MSF_KIND_SECTION ? static_cast<CMSF_Profile_SectionInfo*>(pNode)
                                                           : nullptr;
}

CMSF_Profile_PartInfo* AsPart(void* pNode)
{
    return pNode && GetNodeKind(pNode) == MSF_KIND_PART ? static_cast<CMSF_Profile_PartInfo*>(pNode) : nullptr;
}

// Moves the node at index nFrom of the list to index nTo of the list without it.
template <class T>
bool MoveInList(QList<T*>& list, T* pNode, qint32 nFrom, qint32 nTo)
{
    // Only the node itself may be taken out: anything else would leave the
    // list with a lost entry and the node twice.
    if (nFrom < 0 || nTo < 0 || nFrom >= list.size() || list[nFrom] != pNode)
        return false;
    list.removeAt(nFrom);
    list.insert(ClampNodeInsertIndex(nTo, list), pNode);
    return true;
}

}  // namespace

COwnedNode::~COwnedNode() = default;

template <class TNode>
void COwnedNode::Hold(std::unique_ptr<TNode> pNode)
{
    // Held already: a second owner would free it twice.
    if (pNode && pNode.get() == Get()) {
        [[maybe_unused]] TNode* pSame = pNode.release();
        return;
    }
    // Whatever other node was held until now is freed by this assignment.
    m_node = std::move(pNode);
}

void COwnedNode::Reset(std::unique_ptr<CMSF_Profile_SectionInfo> pSection)
{
    Hold(std::move(pSection));
}

void COwnedNode::Reset(std::unique_ptr<CMSF_Profile_PartInfo> pPart)
{
    Hold(std::move(pPart));
}

void COwnedNode::Release()
{
    std::visit(
        [](auto& pNode) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(pNode)>, std::monostate>)
                [[maybe_unused]] auto* pGivenUp = pNode.release();
        },
        m_node);
    // The pointer was given up above, so the reset to empty frees nothing; without that step it
    // would delete a node the profile now owns.
    m_node = std::monostate();
}

// Unlike Release, this frees the held node.
void COwnedNode::Clear()
{
    m_node = std::monostate();
}

void* COwnedNode::Get() const
{
    return std::visit(
        [](const auto& pNode) -> void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(pNode)>, std::monostate>)
                return nullptr;
            else
                return pNode.get();
        },
        m_node);
}

// An empty result means the label is malformed in a way no number mends. pFrame must not be null.
QString MakeFreeNodeLabel(IEditorFrame* pFrame, const QString& label, const void* pParent)
{
    return NextFreeLabel(label, [&](const QString& candidate) { return pFrame->CheckNodeName(candidate, pParent, 0); });
}

QString MakeFreeLabel2(IEditorFrame* pFrame, const QString& label2, const CMSF_Profile_SectionInfo* pSection)
{
    if (label2.isEmpty())
        return label2;
    return NextFreeLabel(label2, [&](const QString& candidate) { return pFrame->IsLabel2Used(pSection, candidate); });
}

// ---------------------------------------------------------------- move

void CMoveNodeCommand::SetMoveData(IEditorFrame* pFrame, void* pNode, void* pTarget)
{
    m_pMainFrame = pFrame;
    if (pFrame)
        m_pProfile = pFrame->GetCurrentProfile();
    if (!pNode)
        return;
    m_pNode = pNode;
    if (auto* pPart = AsPart(pNode)) {
        CMSF_Profile_SectionInfo* pSection = pPart->m_pParentSection;
        m_nFromIndex = pSection ? pSection->IndexOfPart(pPart) : -1;
        // A section or no target means the first place in the part's own section; a part means the
        // place behind it.
        if (!pTarget || AsSection(pTarget))
            m_nToIndex = 0;
        else if (auto* pTargetPart = AsPart(pTarget))
            m_nToIndex = (pSection ? pSection->IndexOfPart(pTargetPart) : -1) + 1;
    } else if (auto* pSection = AsSection(pNode)) {
        m_nFromIndex = m_pProfile ? m_pProfile->IndexOfSection(pSection->m_strLabel) : -1;
        if (!pTarget) {
            m_nToIndex = -1;
            // Without a target the section goes before the first one of its type, which may be
            // itself; the move then changes nothing.
            for (qsizetype i = 0; m_pProfile && i < m_pProfile->m_arrSections.size(); ++i) {
                if (m_pProfile->m_arrSections[i]->m_dwSectionType == pSection->m_dwSectionType) {
                    m_nToIndex = static_cast<qint32>(i);
                    break;
                }
            }
        } else if (auto* pTargetSection = AsSection(pTarget)) {
            m_nToIndex = (m_pProfile ? m_pProfile->IndexOfSection(pTargetSection->m_strLabel) : -1) + 1;
        }
    } else {
        m_nFromIndex = m_nToIndex = -1;
    }
    // Both indexes were counted with the node still in the list, but MoveInList inserts after
    // taking it out. Moving B behind D in A, B, C, D gives from 1 and to 4, which becomes 3;
    // moving D behind A gives 3 and 1, which stays.
    if (m_nToIndex > m_nFromIndex)
        --m_nToIndex;
}

bool CMoveNodeCommand::MoveNode(qint32 nFrom, qint32 nTo)
{
    if (!m_pMainFrame || !m_pNode)
        return false;
    bool bMoved = false;
    if (auto* pPart = AsPart(m_pNode)) {
        bMoved = pPart->m_pParentSection && MoveInList(pPart->m_pParentSection->m_arrParts.List(), pPart, nFrom, nTo);
    } else if (auto* pSection = AsSection(m_pNode)) {
        bMoved = m_pProfile && MoveInList(m_pProfile->m_arrSections.List(), pSection, nFrom, nTo);
        if (bMoved)
            pSection->m_pParentProfile = m_pProfile;
    }
    if (!bMoved)
        return false;
    m_pMainFrame->RememberSelection(m_pNode);
    m_pMainFrame->RebuildProfileTree();
    return true;
}

bool CMoveNodeCommand::Execute()
{
    return MoveNode(m_nFromIndex, m_nToIndex);
}

bool CMoveNodeCommand::Undo()
{
    // The target index is where the node ended up, so swapping the two indexes reverses the move:
    // B taken from 3 goes back in at 1.
    return MoveNode(m_nToIndex, m_nFromIndex);
}

// ---------------------------------------------------------------- paste

void CPasteNodeCommand::SetPasteData(IEditorFrame* pFrame, const void* pCopied, void* pTarget)
{
    m_pMainFrame = pFrame;
    if (pFrame)
        m_pProfile = pFrame->GetCurrentProfile();
    if (!pCopied)
        return;
    // The copy constructors load the source's members first, hence non-const.
    void* pSource = const_cast<void*>(pCopied);
    if (auto* pPart = AsPart(pSource)) {
        // Copied now and not in Execute, so that the command owns the node from the start and each
        // redo inserts the same object.
        auto pCopy = std::make_unique<CMSF_Profile_PartInfo>(*pPart);
        m_pNode = pCopy.get();
        m_pOwnedNode.Reset(std::move(pCopy));
    } else if (auto* pSection = AsSection(pSource)) {
        auto pCopy = std::make_unique<CMSF_Profile_SectionInfo>(*pSection);
        m_pNode = pCopy.get();
        m_pOwnedNode.Reset(std::move(pCopy));
    } else {
        m_pNode = nullptr;
        m_pOwnedNode.Clear();
    }
    m_pTarget = pTarget;
}

bool CPasteNodeCommand::PasteSection(CMSF_Profile_SectionInfo* pCopy)
{
    if (!m_pProfile || (m_pTarget && !AsSection(m_pTarget)))
        return false;
    const QString label = MakeFreeNodeLabel(m_pMainFrame, pCopy->m_strLabel, m_pProfile);
    if (label.isEmpty())
        return false;
    pCopy->m_strLabel = label;
    auto& sections = m_pProfile->m_arrSections;
    qsizetype index = 0;
    // A target section is pushed down by the copy, which takes its index; one no longer in the
    // profile sends the copy to the end.
    if (auto* pTarget = AsSection(m_pTarget)) {
        index = sections.indexOf(pTarget);
        if (index < 0)
            index = sections.size();
    } else {
        // Ends behind the last section of the same type: types 1, 1, 2, 3 and a copy of type 2
        // give index 3. Without a match the copy goes first.
        for (qsizetype i = 0; i < sections.size(); ++i) {
            if (sections[i]->m_dwSectionType == pCopy->m_dwSectionType)
                index = i + 1;
        }
    }
    sections.insert(index, pCopy);
    pCopy->m_pParentProfile = m_pProfile;
    m_pMainFrame->ExpandSectionNode(pCopy, 0);
    return true;
}

bool CPasteNodeCommand::PastePart(CMSF_Profile_PartInfo* pCopy)
{
    CMSF_Profile_SectionInfo* pSection = AsSection(m_pTarget);
    CMSF_Profile_PartInfo* pTargetPart = AsPart(m_pTarget);
    if (pTargetPart)
        pSection = pTargetPart->m_pParentSection;
    if (!pSection)
        return false;
    const QString label = MakeFreeNodeLabel(m_pMainFrame, pCopy->m_strLabel, pSection);
    if (label.isEmpty())
        return false;
    QString label2 = pCopy->m_strLabel2;
    // The second label is made free only for a STRUCT part; other types keep theirs even if it is
    // in use.
    if (pCopy->m_dwPartType == PARTTYPE_STRUCT) {
        label2 = MakeFreeLabel2(m_pMainFrame, label2, pSection);
        if (label2.isEmpty() && !pCopy->m_strLabel2.isEmpty())
            return false;
    }
    // The copy is changed only once both labels are found, so a failed paste leaves it as it was.
    pCopy->m_strLabel = label;
    pCopy->m_strLabel2 = label2;
    pCopy->m_pParentSection = pSection;
    // A target part gets the copy right behind it, a target section at its end.
    if (pTargetPart) {
        const qsizetype index = pSection->m_arrParts.indexOf(pTargetPart);
        pSection->m_arrParts.insert(index < 0 ? pSection->m_arrParts.size() : index + 1, pCopy);
    } else {
        pSection->m_arrParts.append(pCopy);
        m_pMainFrame->ExpandSectionNode(pSection, 1);
    }
    return true;
}

bool CPasteNodeCommand::Execute()
{
    if (!m_pMainFrame || !m_pNode)
        return false;
    bool bPasted = false;
    if (auto* pSection = AsSection(m_pNode))
        bPasted = PasteSection(pSection);
    else if (auto* pPart = AsPart(m_pNode))
        bPasted = PastePart(pPart);
    if (!bPasted)
        return false;
    m_pMainFrame->RememberSelection(m_pNode);
    m_pMainFrame->RebuildProfileTree();
    // The profile's list now owns the copy. A paste that failed returned earlier, so its copy is
    // still the command's to free.
    m_pOwnedNode.Release();
    return true;
}

bool CPasteNodeCommand::Undo()
{
    if (!m_pMainFrame || !m_pNode)
        return false;
    // Taken out by identity: the command must own exactly the node it unlinked.
    if (auto* pPart = AsPart(m_pNode)) {
        CMSF_Profile_SectionInfo* pSection = pPart->m_pParentSection;
        if (!pSection || !pSection->m_arrParts.removeOne(pPart))
            return false;
        // Ownership is taken only after the node has left the list, so a failed removal does not
        // leave two owners.
        m_pOwnedNode.Reset(pPart);
        m_pMainFrame->CloseDocumentView(pPart);
    } else if (auto* pSection = AsSection(m_pNode)) {
        if (!m_pProfile || !m_pProfile->m_arrSections.removeOne(pSection))
            return false;
        m_pOwnedNode.Reset(pSection);
        m_pMainFrame->CloseSectionViews(pSection);
    } else {
        return false;
    }
    m_pMainFrame->RememberNeighbourSelection(m_pNode);
    m_pMainFrame->RebuildProfileTree();
    return true;
}

// ---------------------------------------------------------------- delete

bool CDeleteNodeCommand::Execute()
{
    if (!m_pMainFrame || !m_pNode)
        return false;
    if (auto* pPart = AsPart(m_pNode)) {
        CMSF_Profile_SectionInfo* pSection = pPart->m_pParentSection;
        // An index of -1 records that the node was in no list; Undo then inserts nothing.
        m_nIndex = pSection ? pSection->IndexOfPart(pPart) : -1;
        if (m_nIndex >= 0)
            pSection->m_arrParts.removeAt(m_nIndex);
        m_pOwnedNode.Reset(pPart);
        // The node is still alive here, held by the command, when its view is closed.
        m_pMainFrame->CloseDocumentView(pPart);
    } else if (auto* pSection = AsSection(m_pNode)) {
        CMSF_Profile_ProfileData* pProfile = pSection->m_pParentProfile;
        // By identity: another section of the same label must stay.
        m_nIndex = pProfile ? static_cast<qint32>(pProfile->m_arrSections.indexOf(pSection)) : -1;
        if (m_nIndex >= 0)
            pProfile->m_arrSections.removeAt(m_nIndex);
        m_pOwnedNode.Reset(pSection);
        m_pMainFrame->CloseSectionViews(pSection);
    } else {
        return false;
    }
    // This has to come before the rebuild, since the neighbours are looked up while the tree still
    // shows the node.
    m_pMainFrame->RememberNeighbourSelection(m_pNode);
    m_pMainFrame->RebuildProfileTree();
    return true;
}

bool CDeleteNodeCommand::Undo()
{
    if (!m_pMainFrame || !m_pNode)
        return false;
    bool bInserted = false;
    if (auto* pPart = AsPart(m_pNode)) {
        // Execute leaves the parent pointer in place, so it still names the list the node came
        // from.
        if (pPart->m_pParentSection && m_nIndex != -1) {
            auto& parts = pPart->m_pParentSection->m_arrParts;
            // The index is clamped, so a list that has grown shorter takes the node at its end.
            parts.insert(ClampNodeInsertIndex(m_nIndex, parts.List()), pPart);
            bInserted = true;
        }
    } else if (auto* pSection = AsSection(m_pNode)) {
        if (pSection->m_pParentProfile && m_nIndex != -1) {
            auto& sections = pSection->m_pParentProfile->m_arrSections;
            sections.insert(ClampNodeInsertIndex(m_nIndex, sections.List()), pSection);
            bInserted = true;
        }
    } else {
        return false;
    }
    // A node that was never in the profile stays the command's to free.
    if (bInserted)
        m_pOwnedNode.Release();
    m_pMainFrame->RememberSelection(m_pNode);
    m_pMainFrame->RebuildProfileTree();
    return true;
}

REGISTER_COMMAND(CMoveNodeCommand)
REGISTER_COMMAND(CPasteNodeCommand)
REGISTER_COMMAND(CDeleteNodeCommand)
