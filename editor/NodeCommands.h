#pragma once
// Node commands: move, paste (a deep copy) and delete a section or a part of
// the profile tree. After every run they have the tree rebuilt; the commands
// that take a part out of the profile close its work view.

#include "editor/Command.h"
// The nodes the inline Reset overloads hand to a unique_ptr, which must
// see them whole.
#include "model/ProfileModel.h"

#include <QString>

#include <memory>
#include <variant>

class IEditorFrame;

// A section or part the command holds while it is outside the profile;
// frees it, and everything below it, exactly once.
class COwnedNode
{
public:
    COwnedNode() = default;
    ~COwnedNode();
    COwnedNode(const COwnedNode&) = delete;
    COwnedNode& operator=(const COwnedNode&) = delete;

    // Holds the node from now on and frees the one held so far, unless it is
    // the same node. A raw node is one just unlinked from the profile.
    void Reset(std::unique_ptr<CMSF_Profile_SectionInfo> pSection);
    void Reset(std::unique_ptr<CMSF_Profile_PartInfo> pPart);
    void Reset(CMSF_Profile_SectionInfo* pSection) { Reset(std::unique_ptr<CMSF_Profile_SectionInfo>(pSection)); }
    void Reset(CMSF_Profile_PartInfo* pPart) { Reset(std::unique_ptr<CMSF_Profile_PartInfo>(pPart)); }
    // Gives the node up without freeing it (it is back in the profile).
    void Release();
    // Frees the node held, if any.
    void Clear();
    void* Get() const;

private:
    template <class TNode>
    void Hold(std::unique_ptr<TNode> pNode);

    std::variant<std::monostate, std::unique_ptr<CMSF_Profile_SectionInfo>, std::unique_ptr<CMSF_Profile_PartInfo>>
        m_node;
};

// Moves a section within the profile or a part within its section.
class CMoveNodeCommand : public BaseCommand
{
public:
    CMoveNodeCommand() = default;

    bool Execute() override;
    bool Undo() override;

    // Configures the command after a drop of pNode onto pTarget (null: a group).
    void SetMoveData(IEditorFrame* pFrame, void* pNode, void* pTarget);

    CMSF_Profile_ProfileData* m_pProfile = nullptr;
    void* m_pNode = nullptr;
    qint32 m_nFromIndex = -1;
    // Counted in the list the node has been taken out of.
    qint32 m_nToIndex = -1;
    IEditorFrame* m_pMainFrame = nullptr;

private:
    bool MoveNode(qint32 nFrom, qint32 nTo);
};

// Inserts a deep copy of a copied section or part under a free label.
class CPasteNodeCommand : public BaseCommand
{
public:
    CPasteNodeCommand() = default;

    bool Execute() override;
    bool Undo() override;

    // Makes the copy of pCopied; pTarget is the node pasted onto (null: a group).
    void SetPasteData(IEditorFrame* pFrame, const void* pCopied, void* pTarget);

    void* m_pNode = nullptr;
    COwnedNode m_pOwnedNode;
    void* m_pTarget = nullptr;
    CMSF_Profile_ProfileData* m_pProfile = nullptr;
    IEditorFrame* m_pMainFrame = nullptr;

private:
    bool PasteSection(CMSF_Profile_SectionInfo* pCopy);
    bool PastePart(CMSF_Profile_PartInfo* pCopy);
};

// Takes a section or part out of the profile and keeps it for undo. The
// caller sets m_pNode and m_pMainFrame.
class CDeleteNodeCommand : public BaseCommand
{
public:
    CDeleteNodeCommand() = default;

    bool Execute() override;
    bool Undo() override;

    void* m_pNode = nullptr;
    COwnedNode m_pOwnedNode;
    qint32 m_nIndex = -1;
    IEditorFrame* m_pMainFrame = nullptr;
};

// The first label, from label itself on, that the parent (profile or section)
// accepts for a new node: a clashing label gets its numeric tail counted up,
// or a number appended. Empty when the label breaks the format's rules, which
// no number can mend.
QString MakeFreeNodeLabel(IEditorFrame* pFrame, const QString& label, const void* pParent);
// The same for the second label of a STRUCT part among the section's parts.
QString MakeFreeLabel2(IEditorFrame* pFrame, const QString& label2, const CMSF_Profile_SectionInfo* pSection);
