#pragma once
// The property command: exchanges the name and comment of a section or part,
// and the column counts of a CONDITION part or the second label of a STRUCT
// part, with the ones it carries. Lowering a count takes the items of the
// dropped columns out of the elements; the command keeps them until undone.

#include "editor/Command.h"
#include "editor/ProfileNodeRef.h"

#include <QString>

#include <memory>
#include <vector>

class IEditorFrame;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;

// What the property dialog hands to the command.
struct ST_NODE_PROPERTY {
    QString strName;
    QString strComment;
    QString strLabel2;
    quint32 nConditionNumber = 0;
    quint32 nResultNumber = 0;
};

class CChgProCommand : public BaseCommand
{
public:
    using SavedItems = std::vector<std::unique_ptr<CMSF_Profile_ItemInfo>>;

    CChgProCommand() = default;
    ~CChgProCommand() override;

    bool Execute() override;
    bool Undo() override;

    // node is a section or a part; the counts are kept for a CONDITION part
    // and the second label for a STRUCT part only.
    void SetData(IEditorFrame* pFrame, const CProfileNodeRef& node, const ST_NODE_PROPERTY& property);

    CProfileNodeRef m_pNodeInfo;
    QString m_strName;
    QString m_strComment;
    quint32 m_nConditionNumber = 0;
    quint32 m_nResultNumber = 0;
    QString m_strLabel2;
    qint32 m_nSavedElemCount = 0;
    // One list per element, in element order: the items of dropped columns.
    std::vector<SavedItems> m_arrSavedItems;
    // One list per element, in element order: its items before any was
    // taken, which Undo gives back as they stood.
    std::vector<QList<CMSF_Profile_ItemInfo*>> m_arrItemOrders;
    quint32 m_bNumberChanged = 0;
    IEditorFrame* m_pMainFrame = nullptr;

private:
    // The one change that both Execute and Undo make.
    void Exchange();
    // Takes the items of the columns the last exchange dropped out of the elements.
    void SaveDroppedItems(CMSF_Profile_PartInfo* pPart, quint32 oldConditions, quint32 oldResults);
    void UpdatePartView();
};
