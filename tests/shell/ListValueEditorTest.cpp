// The list-value editor opened from a cell of the main window: what its OK
// takes is what File > Save writes, and a list accepted as it opened
// records nothing.
#include "OpenProfileTestSupport.h"

#include "editor/DialogEditDataEX.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

using namespace window_test;
using namespace ProfileInnerConst;

namespace {

const QString kSection = QStringLiteral("DeviceSection");
const QString kPart = QStringLiteral("DeviceInfo");
const QString kMember = QStringLiteral("SpecList");

CMSF_Profile_ElemInfo* SpecList(CMSF_Profile_ProfileData& profile)
{
    CMSF_Profile_SectionInfo* pSection = profile.FindSection(kSection);
    CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(kPart) : nullptr;
    return pPart ? pPart->FindElem(kMember) : nullptr;
}

QStringList DataValues(const CMSF_Profile_ElemInfo* pElem)
{
    QStringList texts;
    if (const CMSF_Profile_ItemInfo* pItem = pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr)
        for (const _ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData)
            texts << value.strText;
    return texts;
}

QStringList SavedValues(const QString& path)
{
    try {
        CMSF_Profile_ProfileData profile(path, 16);
        return DataValues(SpecList(profile));
    } catch (...) {
        return {QStringLiteral("(unread)")};
    }
}

class ListValueEditorTest : public OpenProfileTest
{
protected:
    // The project as an import leaves it, its SpecList holding the values.
    void StartWithSpecList(const QStringList& values)
    {
        Start();
        CMSF_Profile_ElemInfo* pElem = SpecList(*Utility().m_pProfile);
        ASSERT_NE(pElem, nullptr);
        CMSF_Profile_ItemInfo* pItem = pElem->FindItem(ITEMTYPE_DATA, 0);
        ASSERT_NE(pItem, nullptr);
        pItem->m_arrData.clear();
        for (const QString& text : values)
            pItem->AddData(DATAKIND_ITEM, text);
        Utility().SaveProfile(m_strPath);
        m_app->OpenProfileFile(m_strPath);
        CommandManager::GetInstance()->Clear();
        ASSERT_EQ(SavedValues(m_strPath), values);
    }

    // The SpecList's DATA cell with the keyboard focus; its row and column.
    CWorkView* FocusSpecList(int* pRow, int* pCol)
    {
        CMSF_Profile_ElemArray elems;
        Part(kSection, kPart)->GetElems(elems);
        *pRow = int(elems.indexOf(SpecList(*Utility().m_pProfile))) + 1;
        CWorkView* pView = FocusCell(kSection, kPart, *pRow, ITEMTYPE_DATA);
        *pCol = pView ? pView->GetItemColumn(ITEMTYPE_DATA) : 0;
        return pView;
    }
};

// In the dialog: entry k (from 0) clicked, its text replaced by typing, Set.
void TypeOverEntry(CDialogEditDataEX& dialog, int k, const QString& text)
{
    QListWidget* pList = dialog.m_pList;
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(k)).center());
    dialog.m_editValue->selectAll();
    QTest::keyClicks(dialog.m_editValue, text);
    QTest::mouseClick(dialog.m_pSet, Qt::LeftButton);
}

}  // namespace

// F2 on the cell, the list edited (or left as it is), OK, Ctrl+S: the cell
// and the saved file hold the list as OK took it, and Undo is there exactly
// when the list changed. An empty value beside "List A" is a value the
// cell leaves out, and an edit of it is an edit all the same. Reopened on
// the saved list, OK alone records nothing.
TEST_F(ListValueEditorTest, WhatOkTakesIsSavedAndAnUntouchedListRecordsNothing)
{
    const struct {
        const char* name;
        QStringList inFile;
        std::function<void(CDialogEditDataEX&)> edit;
        QStringList saved;
        bool bStep;
    } cases[] = {
        {"the empty entry beside List A edited",
         {"", "List A"},
         [](CDialogEditDataEX& d) { TypeOverEntry(d, 0, QStringLiteral("Spec 0")); },
         {"Spec 0", "List A"},
         true},
        {"two values accepted untouched", {"Spec A", "Spec B"}, {}, {"Spec A", "Spec B"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartWithSpecList(c.inFile));
        int row = 0;
        int col = 0;
        CWorkView* pView = FocusSpecList(&row, &col);
        ASSERT_NE(pView, nullptr);
        EXPECT_TRUE(DriveModal<CDialogEditDataEX>([] { QTest::keyClick(Focus(), Qt::Key_F2); },
                                                  [&](CDialogEditDataEX& dialog) {
                                                      if (c.edit)
                                                          c.edit(dialog);
                                                      QTest::mouseClick(dialog.m_pOK, Qt::LeftButton);
                                                  }));
        EXPECT_EQ(CommandManager::GetInstance()->CanUndo(), c.bStep);
        EXPECT_EQ(m_app->IsDocumentModified() != 0, c.bStep);
        EXPECT_EQ(pView->m_grid.TextMatrix(row, col),
                  pView->GetItemCellText(SpecList(*Utility().m_pProfile), ITEMTYPE_DATA));
        EXPECT_TRUE(pView->m_grid.TextMatrix(row, col).contains(c.saved.first()));

        // The window takes the focus back once it is active again.
        ASSERT_TRUE(QTest::qWaitFor([] { return Focus() != nullptr; }, 2000)) << "the focus went nowhere";
        QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
        EXPECT_EQ(SavedValues(m_strPath), c.saved);

        // Opened again on the saved list and accepted as it is: nothing.
        ASSERT_NE(FocusSpecList(&row, &col), nullptr);
        EXPECT_TRUE(DriveModal<CDialogEditDataEX>([] { QTest::keyClick(Focus(), Qt::Key_F2); },
                                                  [](CDialogEditDataEX& dialog) {
                                                      QTest::mouseClick(dialog.m_pOK, Qt::LeftButton);
                                                  }));
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
        EXPECT_EQ(DataValues(SpecList(*Utility().m_pProfile)), c.saved);
        m_app->ExitInstance();
        CommandManager::GetInstance()->Clear();
        m_app.reset();
    }
}
