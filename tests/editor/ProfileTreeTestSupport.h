#pragma once
// Shared by the tree tests: the program's texts, and a frame that hands the
// tree half of the editor's requests to a real tree pane, the way the main
// window does.

#include "EditorTestSupport.h"

#include "editor/CommandManager.h"
#include "editor/ProfileView.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace tree_test {

class PaneFrame : public editor_test::RecordingFrame
{
public:
    void RefreshProfileRoot() override
    {
        RecordingFrame::RefreshProfileRoot();
        if (pView)
            pView->OnProfileRefreshRoot();
    }
    void RememberSelection(const void* pNode) override
    {
        RecordingFrame::RememberSelection(pNode);
        if (pView)
            pView->RememberSelection(pNode);
    }
    void RememberNeighbourSelection(const void* pNode) override
    {
        RecordingFrame::RememberNeighbourSelection(pNode);
        if (pView)
            pView->RememberNeighbourSelection(pNode);
    }
    void RebuildProfileTree() override
    {
        RecordingFrame::RebuildProfileTree();
        if (pView)
            pView->RebuildProfileTree();
    }
    void HoldTreeRebuilds() override
    {
        if (pView)
            pView->HoldRebuilds();
    }
    void ReleaseTreeRebuilds() override
    {
        if (pView)
            pView->ReleaseRebuilds();
    }
    void ExpandSectionNode(CMSF_Profile_SectionInfo* pSection, int bSection) override
    {
        RecordingFrame::ExpandSectionNode(pSection, bSection);
        if (pView)
            pView->ExpandSectionNode(pSection, bSection);
    }
    ICellPasteView* FindDocumentView(const QString& sectionLabel, const QString& partLabel) override
    {
        calls.push_back("find " + sectionLabel.toStdString() + "::" + partLabel.toStdString());
        return nullptr;
    }

    CProfileView* pView = nullptr;
};

// A pane over a profile of its own, with the program's texts selected.
class TreePaneTest : public editor_test::CProgramTextsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CProgramTextsTest::SetUp());
        frame.pProfile = &profile;
        pane = std::make_unique<CProfileView>(&frame, QStringLiteral("Profile"));
        frame.pView = pane.get();
        pane->resize(320, 400);
    }
    void TearDown() override
    {
        // The history may hold commands that point into the profile.
        CommandManager::GetInstance()->Clear();
        frame.pView = nullptr;
        pane.reset();
        CProgramTextsTest::TearDown();
    }

    CProfileTree& Tree() { return pane->GetTree(); }
    QTreeWidgetItem* Root() { return Tree().GetRootItem(); }
    QTreeWidgetItem* Item(const void* pNode) { return Tree().FindNodeItem(pNode); }

    // Texts of the item's children.
    static QStringList ChildTexts(const QTreeWidgetItem* pItem)
    {
        QStringList texts;
        for (int i = 0; pItem && i < pItem->childCount(); ++i)
            texts << pItem->child(i)->text(0);
        return texts;
    }

    static QStringList PartLabels(const CMSF_Profile_SectionInfo* pSection)
    {
        QStringList labels;
        for (const auto* pPart : pSection->m_arrParts)
            labels << pPart->m_strLabel;
        return labels;
    }

    CMSF_Profile_ProfileData profile;
    PaneFrame frame;
    std::unique_ptr<CProfileView> pane;
};

}  // namespace tree_test
