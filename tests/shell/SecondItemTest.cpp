// A project may give a member a second item of one column: VendorName a
// second NAME after its DATA, a parameter a second NAME, an ENUM member a
// second COMMENT1, a device member a second DATA. No cell shows it, and no
// cell command may lose, overwrite or move it: every road that changes the
// column's item, undone, leaves the project saved byte for byte as it was
// read, and redone, leaves the second item as it is. A change of a
// CONDITION part's counts, undone, gives back every item it took, a second
// CONDITION3 behind the row's REMARK included.
#include "OpenProfileTestSupport.h"

#include "editor/CellColumn.h"
#include "editor/DialogEditDataEX.h"
#include "editor/DialogEditProperty.h"
#include "shell/resource/ResourceIds.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <ostream>
#include <string>
#include <vector>

using namespace window_test;

namespace {

const QString kFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/second-items.kvdproj");
const QString kDevice = QStringLiteral("DeviceSection");

enum class ERoad { eDelete, eCut, ePasteOver, eTypedClear, eTypedEdit, eListEditor };

struct ST_SECOND_MEMBER {
    const char* section;
    const char* part;
    const char* label;
    quint32 itemType;
    const char* second;  // the text of the member's second item of the column
    const char* source;  // the member of the part a paste over copies the cell of
};

const ST_SECOND_MEMBER kVendorName = {"DeviceSection", "DeviceInfo", "VendorName", ITEMTYPE_NAME, "second name", "VendorCode"};
const ST_SECOND_MEMBER kVendorCode = {"DeviceSection", "DeviceInfo", "VendorCode", ITEMTYPE_DATA, "second data", "VendorName"};
const ST_SECOND_MEMBER kFnList = {"DeviceSection", "DeviceInfo", "FnList", ITEMTYPE_DATA, "second list", "VendorName"};
const ST_SECOND_MEMBER kParam = {"BlockSection", "Params", "P1", ITEMTYPE_NAME, "p1 second", "P2"};
const ST_SECOND_MEMBER kEnum = {"BlockSection", "Modes", "M1", ITEMTYPE_COMMENT1, "ca1bis", "M2"};

struct ST_CASE {
    ERoad road;
    ST_SECOND_MEMBER member;
};

const char* RoadName(ERoad road)
{
    switch (road) {
    case ERoad::eDelete: return "Delete";
    case ERoad::eCut: return "Cut";
    case ERoad::ePasteOver: return "PasteOver";
    case ERoad::eTypedClear: return "TypedClear";
    case ERoad::eTypedEdit: return "TypedEdit";
    case ERoad::eListEditor: return "ListEditor";
    }
    return "";
}

// The member's items of the type after the first, as "text" each.
QStringList SecondTexts(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    QStringList texts;
    bool bFirst = true;
    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
        if (!pItem || pItem->m_dwItemType != itemType)
            continue;
        if (!bFirst)
            texts << (pItem->m_arrData.isEmpty() ? QString() : pItem->m_arrData.first().strText);
        bFirst = false;
    }
    return texts;
}

void PrintTo(const ST_CASE& c, std::ostream* os)
{
    *os << RoadName(c.road) << " on " << c.member.label;
}

// The user's keys on the opened project, and its save.
template <class Row>
class SavedProjectTest : public OpenProfileTableTest<Row>
{
protected:
    void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, kModalBoundMs))
            << "the focus went nowhere";
        this->Frame()->UpdateCommandUI();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    void Save()
    {
        ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_S, Qt::ControlModifier));
        ASSERT_EQ(this->m_app->IsDocumentModified(), 0) << "not saved";
    }

    // The project as a save writes it now is the fixture, but for the
    // save's time stamps. Written beside it, for a save through the window
    // ends the undo history.
    void ExpectSavesAsRead()
    {
        const QString path = this->m_files.path() + QStringLiteral("/saved.kvdproj");
        ASSERT_EQ(this->Utility().SaveProfile(path), 0u);
        EXPECT_EQ(WithoutSaveStamps(ReadAll(path)).toStdString(), WithoutSaveStamps(ReadAll(kFixture)).toStdString());
    }
};

class SecondItemTest : public SavedProjectTest<ST_CASE>
{
protected:
    CMSF_Profile_ElemInfo* Member(const ST_SECOND_MEMBER& member, const char* label = nullptr) const
    {
        CMSF_Profile_PartInfo* pPart = Part(QString::fromLatin1(member.section), QString::fromLatin1(member.part));
        return pPart ? pPart->FindElem(QString::fromLatin1(label ? label : member.label)) : nullptr;
    }

    // The member's cell of the column, with the keyboard focus.
    CWorkView* FocusMember(const ST_SECOND_MEMBER& member, const char* label = nullptr)
    {
        CMSF_Profile_PartInfo* pPart = Part(QString::fromLatin1(member.section), QString::fromLatin1(member.part));
        if (!pPart)
            return nullptr;
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        const int row = int(elems.indexOf(Member(member, label))) + 1;
        return row > 0 ? FocusCell(QString::fromLatin1(member.section), QString::fromLatin1(member.part), row,
                                   member.itemType)
                       : nullptr;
    }

    // What the member's cell shows beside what its column's item holds: a
    // write that took the column's item away shows the item that took its
    // place, as a reload of the member would.
    void ExpectCellShowsTheColumn(const ST_SECOND_MEMBER& member)
    {
        CWorkView* pView = Frame()->m_pWorkDocManager->FindDocumentView(QString::fromLatin1(member.section),
                                                                       QString::fromLatin1(member.part));
        ASSERT_NE(pView, nullptr);
        CMSF_Profile_PartInfo* pPart = Part(QString::fromLatin1(member.section), QString::fromLatin1(member.part));
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        const CMSF_Profile_ElemInfo* pElem = Member(member);
        const int row = int(elems.indexOf(pElem)) + 1;
        EXPECT_EQ(pView->m_grid.TextMatrix(row, pView->GetItemColumn(member.itemType)),
                  CCellColumn(pElem, member.itemType).Shown());
    }

    void Take(ERoad road, const ST_SECOND_MEMBER& member)
    {
        switch (road) {
        case ERoad::eDelete:
            ASSERT_NE(FocusMember(member), nullptr);
            ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
            break;
        case ERoad::eCut:
            ASSERT_NE(FocusMember(member), nullptr);
            ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_X, Qt::ControlModifier));
            break;
        case ERoad::ePasteOver:
            ASSERT_NE(FocusMember(member, member.source), nullptr);
            ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_C, Qt::ControlModifier));
            ASSERT_NE(FocusMember(member), nullptr);
            ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_V, Qt::ControlModifier));
            break;
        case ERoad::eTypedClear: {
            ASSERT_NE(FocusMember(member), nullptr);
            ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_F2));
            auto* pEditor = qobject_cast<QPlainTextEdit*>(Focus());
            ASSERT_NE(pEditor, nullptr) << "no cell editor opened";
            QTest::keyClick(pEditor, Qt::Key_End, Qt::ControlModifier);
            for (int i = 0; i < 64 && !pEditor->toPlainText().isEmpty(); ++i)
                QTest::keyClick(pEditor, Qt::Key_Backspace);
            ASSERT_TRUE(pEditor->toPlainText().isEmpty());
            QTest::keyClick(pEditor, Qt::Key_Return);
            break;
        }
        case ERoad::eTypedEdit:
            ASSERT_NE(FocusMember(member), nullptr);
            ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_F2));
            ASSERT_NE(qobject_cast<QPlainTextEdit*>(Focus()), nullptr) << "no cell editor opened";
            QTest::keyClicks(Focus(), QStringLiteral(" typed"));
            QTest::keyClick(Focus(), Qt::Key_Return);
            break;
        case ERoad::eListEditor:
            ASSERT_NE(FocusMember(member), nullptr);
            ASSERT_TRUE(DriveModal<CDialogEditDataEX>([] { QTest::keyClick(Focus(), Qt::Key_F2); },
                                                      [](CDialogEditDataEX& dialog) {
                                                          dialog.m_pList->setCurrentRow(0);
                                                          dialog.m_editValue->setText(QStringLiteral("listed"));
                                                          dialog.m_pSet->click();
                                                          dialog.m_pOK->click();
                                                      }));
            break;
        }
    }
};

TEST_F(SecondItemTest, TheUntouchedProjectSavesAsItWasRead)
{
    Start(kFixture);
    ASSERT_EQ(Utility().SaveProfile(m_strPath), 0u);
    EXPECT_EQ(WithoutSaveStamps(ReadAll(m_strPath)).toStdString(), WithoutSaveStamps(ReadAll(kFixture)).toStdString());
    for (const ST_SECOND_MEMBER& member : {kVendorName, kVendorCode, kFnList, kParam, kEnum}) {
        const CMSF_Profile_ElemInfo* pElem = Member(member);
        ASSERT_NE(pElem, nullptr) << member.label;
        EXPECT_EQ(SecondTexts(pElem, member.itemType), QStringList{QString::fromLatin1(member.second)})
            << member.label;
    }
}

TEST_P(SecondItemTest, UndoneTheProjectIsAsReadAndRedoneTheSecondItemStays)
{
    const ST_CASE& c = GetParam();
    Start(kFixture);
    CMSF_Profile_ElemInfo* pElem = Member(c.member);
    ASSERT_NE(pElem, nullptr);
    const CMSF_Profile_ItemArray before = pElem->m_arrItems;
    CMSF_Profile_ItemInfo* pSecond = nullptr;
    for (CMSF_Profile_ItemInfo* pItem : before) {
        if (pItem->m_dwItemType == c.member.itemType && pElem->FindItem(c.member.itemType, 0) != pItem)
            pSecond = pItem;
    }
    ASSERT_NE(pSecond, nullptr);
    const QString second = QString::fromLatin1(c.member.second);

    ASSERT_NO_FATAL_FAILURE(Take(c.road, c.member));
    ASSERT_TRUE(CommandManager::GetInstance()->CanUndo()) << "the road made no step";
    ExpectCellShowsTheColumn(c.member);
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    EXPECT_EQ(pElem->m_arrItems, before) << "not the same items in the same order";
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAsRead());

    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Y, Qt::ControlModifier));
    EXPECT_TRUE(CommandManager::GetInstance()->CanUndo()) << "not redone";
    ExpectCellShowsTheColumn(c.member);
    EXPECT_TRUE(pElem->m_arrItems.contains(pSecond));
    EXPECT_EQ(pSecond->m_dwItemType, c.member.itemType);
    EXPECT_EQ(pSecond->GetValueText(), second);
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_TRUE(ReadAll(m_strPath).contains(second.toUtf8())) << "the second item was not saved";
}

const ST_CASE kCases[] = {
    {ERoad::eDelete, kVendorName},     {ERoad::eDelete, kVendorCode},     {ERoad::eDelete, kParam},
    {ERoad::eDelete, kEnum},           {ERoad::eDelete, kFnList},         {ERoad::eCut, kVendorName},
    {ERoad::eCut, kVendorCode},        {ERoad::eCut, kParam},             {ERoad::eCut, kEnum},
    {ERoad::ePasteOver, kVendorName},  {ERoad::ePasteOver, kVendorCode},  {ERoad::ePasteOver, kParam},
    {ERoad::ePasteOver, kEnum},        {ERoad::eTypedClear, kVendorName}, {ERoad::eTypedClear, kVendorCode},
    {ERoad::eTypedClear, kParam},      {ERoad::eTypedClear, kEnum},       {ERoad::eTypedEdit, kVendorName},
    {ERoad::eTypedEdit, kVendorCode},  {ERoad::eTypedEdit, kParam},       {ERoad::eTypedEdit, kEnum},
    {ERoad::eListEditor, kFnList},
};

INSTANTIATE_TEST_SUITE_P(Roads, SecondItemTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ST_CASE>& info) {
                             return std::string(RoadName(info.param.road)) + "_" + info.param.member.label + "_"
                                    + GetItemTypeName(info.param.member.itemType).toStdString();
                         });

// A change of the counts of the CONDITION part Conds (3 conditions, 2
// results; its first row holds a second CONDITION3 behind its REMARK, its
// second a RESULT3 above the count) made in the property dialog, the
// deletion question answered OK.
struct ST_COUNT_CASE {
    const char* name;
    const char* conditions;
    const char* results;
};

void PrintTo(const ST_COUNT_CASE& c, std::ostream* os)
{
    *os << c.name;
}

class ConditionCountTest : public SavedProjectTest<ST_COUNT_CASE>
{
protected:
    CMSF_Profile_PartInfo* Conds() const { return Part(QStringLiteral("BlockSection"), QStringLiteral("Conds")); }

    std::vector<CMSF_Profile_ItemArray> Items() const
    {
        std::vector<CMSF_Profile_ItemArray> items;
        for (const CMSF_Profile_ElemInfo* pElem : Conds()->m_arrElems)
            items.push_back(ChangeableNodesOf(pElem->m_arrItems));
        return items;
    }

    void ChangeCounts(const ST_COUNT_CASE& c)
    {
        FocusNode(Conds());
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK};
        ASSERT_TRUE(DriveModal<CDialogEditProperty>([this] { Frame()->GetProfileView()->OnCommand(ID_NODE_PROPERTIES); },
                                                    [&c](CDialogEditProperty& dialog) {
                                                        dialog.m_pConditionNumber->setText(c.conditions);
                                                        dialog.m_pResultNumber->setText(c.results);
                                                        dialog.OnOK();
                                                    }));
        ASSERT_TRUE(CommandManager::GetInstance()->CanUndo()) << "the change made no step";
        ASSERT_EQ(Conds()->m_dwConditionNumber, QString::fromLatin1(c.conditions).toUInt());
        ASSERT_EQ(Conds()->m_dwResultNumber, QString::fromLatin1(c.results).toUInt());
    }
};

// Undone, the rows hold the very items they held, and the project saves as
// it was read; redone and undone again, the same.
TEST_P(ConditionCountTest, UndoneTheRowsHoldTheirItemsAndTheProjectSavesAsRead)
{
    const ST_COUNT_CASE& c = GetParam();
    Start(kFixture);
    ASSERT_NE(Conds(), nullptr);
    ASSERT_EQ(Conds()->GetElemCount(), 3);
    const std::vector<CMSF_Profile_ItemArray> before = Items();
    ASSERT_NO_FATAL_FAILURE(ChangeCounts(c));
    const std::vector<CMSF_Profile_ItemArray> changed = Items();
    // The change takes every item of a dropped column, a second one included.
    const quint32 conditions = Conds()->m_dwConditionNumber;
    const quint32 results = Conds()->m_dwResultNumber;
    for (const CMSF_Profile_ItemArray& items : changed) {
        for (const CMSF_Profile_ItemInfo* pItem : items) {
            const quint32 type = pItem->m_dwItemType;
            EXPECT_FALSE((type > ITEMTYPE_CONDITIONVAR_BASE + conditions && type <= ITEMTYPE_CONDITIONVAR_BASE + 3)
                         || (type > ITEMTYPE_CONDITION_BASE + conditions && type <= ITEMTYPE_CONDITION_BASE + 3)
                         || (type > ITEMTYPE_RESULT_BASE + results && type <= ITEMTYPE_RESULT_BASE + 2))
                << "an item of a dropped column stayed: " << pItem->GetValueText().toStdString();
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "undone" : "redone and undone");
        ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Z, Qt::ControlModifier));
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        EXPECT_EQ(Conds()->m_dwConditionNumber, 3u);
        EXPECT_EQ(Conds()->m_dwResultNumber, 2u);
        EXPECT_EQ(Items(), before) << "not the same items in the same order";
        ASSERT_NO_FATAL_FAILURE(ExpectSavesAsRead());
        ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Y, Qt::ControlModifier));
        EXPECT_EQ(Items(), changed) << "not redone";
    }
    // The user's save, undone.
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Z, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(WithoutSaveStamps(ReadAll(m_strPath)).toStdString(), WithoutSaveStamps(ReadAll(kFixture)).toStdString());
}

const ST_COUNT_CASE kCountCases[] = {
    {"ConditionsLowered", "2", "2"},
    {"ResultsLowered", "3", "1"},
    {"ConditionsRaised", "4", "2"},
    {"ResultsRaised", "3", "3"},
    {"ConditionsLoweredResultsRaised", "1", "3"},
    {"ConditionsRaisedResultsLowered", "4", "1"},
    {"BothLowered", "1", "1"},
};

INSTANTIATE_TEST_SUITE_P(Counts, ConditionCountTest, ::testing::ValuesIn(kCountCases),
                         [](const ::testing::TestParamInfo<ST_COUNT_CASE>& info) { return std::string(info.param.name); });

// The user's path of the report: VendorName's NAME cell, Delete, Ctrl+Z,
// Ctrl+S; the saved project still holds the second NAME, behind the columns.
TEST_F(SecondItemTest, VendorNamesNameDeletedUndoneAndSavedKeepsTheSecondName)
{
    Start(kFixture);
    CWorkView* pView = FocusMember(kVendorName);
    ASSERT_NE(pView, nullptr);
    const int row = pView->m_grid.Row();
    const int column = pView->m_grid.Col();
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    // The second NAME is the column's now, where a reload would read it: the
    // cell shows it at once instead of an empty text the file cannot hold.
    EXPECT_EQ(pView->m_grid.TextMatrix(row, column), QStringLiteral("second name"));
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(pView->m_grid.TextMatrix(row, column), QStringLiteral("VendorName"));
    ASSERT_NO_FATAL_FAILURE(Save());
    CMSF_Profile_ProfileData saved(m_strPath, 16);
    CMSF_Profile_SectionInfo* pSection = saved.FindSection(kDevice);
    CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(QStringLiteral("DeviceInfo")) : nullptr;
    CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(QStringLiteral("VendorName")) : nullptr;
    ASSERT_NE(pElem, nullptr);
    EXPECT_EQ(pElem->FindItem(ITEMTYPE_NAME, 0)->GetValueText(), QStringLiteral("VendorName"));
    EXPECT_EQ(SecondTexts(pElem, ITEMTYPE_NAME), QStringList{QStringLiteral("second name")});
}

}  // namespace
