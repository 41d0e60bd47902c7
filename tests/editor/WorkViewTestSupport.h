#pragma once
// Shared by the work-view tests: the program's texts, the real format
// plug-in, and a frame that hands the view half of the editor's requests to
// a work-document manager over a shown MDI area, the way the main window does.

#include "EditorTestSupport.h"

#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "plugin_api/ProfilePlugin.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

// Readable failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& str, std::ostream* pStream)
{
    *pStream << '"' << str.toStdString() << '"';
}
QT_END_NAMESPACE

namespace view_test {

using namespace ProfileInnerConst;

class ViewFrame : public editor_test::RecordingFrame
{
public:
    void ActivateDocumentView(CMSF_Profile_PartInfo* pPart, int bRefill) override
    {
        RecordingFrame::ActivateDocumentView(pPart, bRefill);
        if (pManager)
            pManager->ActivateDocumentView(pPart, bRefill);
    }
    CCommonUtility* GetCommonUtility() override { return pUtility; }
    void CloseDocumentView(CMSF_Profile_PartInfo* pPart) override
    {
        RecordingFrame::CloseDocumentView(pPart);
        if (pManager)
            pManager->CloseDocumentView(pPart);
    }
    void CloseSectionViews(CMSF_Profile_SectionInfo* pSection) override
    {
        RecordingFrame::CloseSectionViews(pSection);
        if (pManager)
            pManager->CloseSectionViews(pSection);
    }
    ICellPasteView* FindDocumentView(const QString& sectionLabel, const QString& partLabel) override
    {
        return pManager ? pManager->FindDocumentView(sectionLabel, partLabel) : nullptr;
    }

    CWorkDocManager* pManager = nullptr;
    CCommonUtility* pUtility = nullptr;
};

// A profile of one BLOCK section "S" in a frame with the KVD+ 4.0 format
// plug-in loaded from the program folder.
class WorkViewTest : public editor_test::CProgramTextsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CProgramTextsTest::SetUp());
        m_pUtility = std::make_unique<CCommonUtility>(QDir::tempPath());
        m_pUtility->m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
        ASSERT_EQ(m_pUtility->LoadProfilePluginFromFolder(TALLISKER_PROGRAM_DIR "/PublicPlugin/"), 1);
        m_area.resize(900, 500);
        m_area.setViewMode(QMdiArea::TabbedView);
        m_pManager = std::make_unique<CWorkDocManager>(&m_frame, &m_area);
        m_frame.pManager = m_pManager.get();
        m_frame.pUtility = m_pUtility.get();
        m_frame.pProfile = &m_profile;
        m_pSection = editor_test::AddSection(m_profile, QStringLiteral("S"), SECTIONTYPE_BLOCK);
        CWorkView::SetListValueEditor([this](CWorkView&, CMSF_Profile_ElemInfo* pElem, quint32 itemType) {
            m_listEdits << QStringLiteral("%1 %2").arg(pElem->m_strLabel).arg(itemType);
        });
    }

    void TearDown() override
    {
        CWorkView::SetListValueEditor(nullptr);
        // The history holds commands that point into the profile, and the
        // views point at its parts.
        CommandManager::GetInstance()->Clear();
        m_frame.pManager = nullptr;
        m_pManager.reset();
        m_pUtility->UnloadPlugins();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        CProgramTextsTest::TearDown();
    }

    IProfilePlugin* Plugin() { return m_pUtility->m_arrProfilePlugin.first().pPlugin; }

    CMSF_Profile_PartInfo* AddPart(const QString& label, quint32 type, CMSF_Profile_SectionInfo* pSection = nullptr)
    {
        return editor_test::AddPart(pSection ? pSection : m_pSection, label, type);
    }

    // A plain item (numbered for CONDITIONn, RESULTn and COMMENTn) holding
    // the values given as data kind and text.
    static CMSF_Profile_ItemInfo* AddItem(CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                                          std::initializer_list<std::pair<quint32, QString>> values)
    {
        return editor_test::AddValues(pElem, itemType, values);
    }
    static CMSF_Profile_ItemInfo* AddText(CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QString& text)
    {
        return AddItem(pElem, itemType, {{DATAKIND_ITEM, text}});
    }

    // Opens the part's window, shown and active, and returns its view.
    CWorkView* Open(CMSF_Profile_PartInfo* pPart)
    {
        m_area.show();
        m_pManager->ActivateDocumentView(pPart, 0);
        const QString section = pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
        CWorkView* pView = m_pManager->FindDocumentView(section, pPart->m_strLabel);
        if (pView) {
            m_area.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&m_area));
            pView->m_grid.setFocus();
        }
        return pView;
    }

    // The widget that takes keys now: the grid or its cell editor.
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Type(const char* pszKeys)
    {
        for (const char* p = pszKeys; *p; ++p)
            QTest::keyClick(Focus(), *p);
    }

    // How many commands the history holds; undoes them all.
    static int UndoAll()
    {
        int n = 0;
        for (CommandManager* pManager = CommandManager::GetInstance(); pManager->CanUndo(); ++n)
            pManager->Undo();
        return n;
    }

    CMSF_Profile_ProfileData m_profile;
    CMSF_Profile_SectionInfo* m_pSection = nullptr;
    ViewFrame m_frame;
    std::unique_ptr<CCommonUtility> m_pUtility;
    QMdiArea m_area;
    std::unique_ptr<CWorkDocManager> m_pManager;
    QStringList m_listEdits;
};

}  // namespace view_test
