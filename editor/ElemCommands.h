#pragma once
// Element commands: insert new empty elements into a part, or take elements
// out of a part and keep them for undo.

#include "editor/Command.h"

#include <QList>

#include <vector>

class IEditorFrame;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ElemInfo;

// Inserts m_nElemCount new empty elements before grid row m_nInsertRow.
class AddElemCommand : public BaseCommand
{
public:
    AddElemCommand() = default;
    ~AddElemCommand() override;

    bool Execute() override;
    bool Undo() override;

    // Configures a fresh command: creates the elements and fixes the row.
    void SetData(qint32 nCount, IEditorFrame* pFrame, CMSF_Profile_PartInfo* pPart, qint32 nRow);

    CMSF_Profile_PartInfo* m_pPartInfo = nullptr;
    QList<CMSF_Profile_ElemInfo*> m_arrElemInfo;
    // 1 while the elements are in the part.
    quint32 m_bExecuted = 0;
    IEditorFrame* m_pMainFrame = nullptr;
    // Grid row before which the elements go; row r shows element r - 1.
    qint32 m_nInsertRow = 0;
    qint32 m_nElemCount = 0;

private:
    // Which of m_arrElemInfo the last Execute really put into the part: a part
    // whose elements fail to load takes none, and those stay the command's.
    std::vector<bool> m_arrInPart;
};

// Takes m_nElemCount elements from index m_nStartIndex out of a part.
class DelElemCommand : public BaseCommand
{
public:
    DelElemCommand() = default;
    ~DelElemCommand() override;

    bool Execute() override;
    bool Undo() override;

    // Configures a fresh command: remembers the elements to remove.
    void SetData(IEditorFrame* pFrame, qint32 nCount, CMSF_Profile_PartInfo* pPart, qint32 nFirst);

    CMSF_Profile_PartInfo* m_pPartInfo = nullptr;
    // The removed elements in part order; null where the index lay outside the part.
    QList<CMSF_Profile_ElemInfo*> m_arrElemInfo;
    qint32 m_nStartIndex = 0;
    IEditorFrame* m_pMainFrame = nullptr;
    qint32 m_nElemCount = 0;
    // &m_arrElemInfo while the command owns the removed elements, else null.
    QList<CMSF_Profile_ElemInfo*>* m_pOwnedElems = nullptr;
};
