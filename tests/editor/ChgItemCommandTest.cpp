#include "editor/ChgItemCommand.h"

#include "editor/CellColumn.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/EditorFrame.h"
#include "model/DeviceModelKind.h"
#include "model/ProfileModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace ProfileInnerConst;

namespace {

// profile / section "Sec" / part "Part" of the given type / elements.
struct SmallProfile {
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_SectionInfo* pSection = new CMSF_Profile_SectionInfo;
    CMSF_Profile_PartInfo* pPart = new CMSF_Profile_PartInfo;

    explicit SmallProfile(quint32 partType = PARTTYPE_BLOCK_PARAMETER)
    {
        profile.m_strFormatVersion = QStringLiteral("2.0");
        pSection->m_strLabel = QStringLiteral("Sec");
        pSection->m_dwSectionType = SECTIONTYPE_BLOCK;
        pPart->m_strLabel = QStringLiteral("Part");
        pPart->m_dwPartType = partType;
        pPart->m_dwLoaded = 1;
        profile.AddSection(pSection);
        pSection->AddPart(pPart);
    }

    CMSF_Profile_ElemInfo* AddElem(const QString& label)
    {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        pElem->m_pParentPart = pPart;
        pPart->m_arrElems.append(pElem);
        return pElem;
    }
};

CMSF_Profile_ItemInfo* AddItem(CMSF_Profile_ElemInfo* pElem, quint32 type, const QString& text)
{
    auto* pItem = new CMSF_Profile_ItemInfo;
    pItem->m_dwItemType = type;
    pItem->AddData(DATAKIND_ITEM, text);
    pElem->AddItem(pItem);
    return pItem;
}

// Records what the commands ask of the main window.
class FakeFrame : public IEditorFrame
{
public:
    void ActivateDocumentView(CMSF_Profile_PartInfo* pPart, int bRefill) override
    {
        calls.push_back("activate " + (pPart ? pPart->m_strLabel.toStdString() : std::string("null")) + " "
                        + std::to_string(bRefill));
    }
    void RefreshProfileRoot() override { calls.push_back("root"); }

    std::vector<std::string> calls;
};

class ChgTestCommandManager : public CommandManager
{
};

CChgItemCommand* NewChgItemCommand()
{
    return static_cast<CChgItemCommand*>(CreateCommand(GetCommandRegistry(), "CChgItemCommand"));
}

std::vector<quint32> ItemTypes(const CMSF_Profile_ElemInfo* pElem)
{
    std::vector<quint32> types;
    for (const auto* pItem : pElem->m_arrItems)
        types.push_back(pItem->m_dwItemType);
    return types;
}

}  // namespace

TEST(ChgItemCommand, TheRegistryMakesEmptyCommands)
{
    std::unique_ptr<CChgItemCommand> pCommand(NewChgItemCommand());
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(pCommand->m_pElemInfo, nullptr);
    EXPECT_EQ(pCommand->m_pOldItem, nullptr);
    EXPECT_EQ(pCommand->m_pNewItem, nullptr);
    EXPECT_EQ(pCommand->m_pDetachedItem, nullptr);
    EXPECT_EQ(pCommand->m_pMainFrame, nullptr);
    EXPECT_EQ(pCommand->m_nItemType, 0u);
    EXPECT_TRUE(pCommand->m_strLabel.isEmpty());
    EXPECT_EQ(pCommand->m_bRefillView, 0u);
    EXPECT_EQ(pCommand->m_bRefreshRoot, 0u);
    EXPECT_EQ(pCommand->m_nOldItemIndex, 0);
}

TEST(ChgItemCommand, SetDataBuildsTheNewItem)
{
    struct Case {
        quint32 itemType;
        QString text;
        quint32 dataKind;  // of the one value; 0: no new item
        QString valueText;
        quint32 index;  // number of a numbered item type, else 0
    };
    const Case cases[] = {
        {ITEMTYPE_DATATYPE, "Enum   Color", DATAKIND_ENUMREF, "Color", 0},
        {ITEMTYPE_DATATYPE, "STRUCT S1", DATAKIND_STRUCTREF, "S1", 0},
        {ITEMTYPE_DEFAULT, "Condition \t C1", DATAKIND_CONDITIONREF, "C1", 0},
        {ITEMTYPE_DEFAULT, "ENUM X", DATAKIND_ENUMREF, "X", 0},
        {ITEMTYPE_DATATYPE, "struct ", DATAKIND_STRUCTREF, "", 0},
        {ITEMTYPE_DATATYPE, "struct", DATAKIND_ITEM, "struct", 0},
        // A one-line value loses its TAB, as it loses a line break.
        {ITEMTYPE_DATATYPE, "enum\tColor", DATAKIND_ITEM, "enumColor", 0},
        {ITEMTYPE_DATATYPE, "Enumeration", DATAKIND_ITEM, "Enumeration", 0},
        {ITEMTYPE_DATATYPE, " enum Color", DATAKIND_ITEM, " enum Color", 0},
        {ITEMTYPE_DATATYPE, "enum Color ", DATAKIND_ENUMREF, "Color ", 0},
        {ITEMTYPE_REF, "Part.Elem", DATAKIND_ITEM, "Part.Elem", 0},
        // Free-text types keep the whole text.
        {ITEMTYPE_DATA, "Enum Color", DATAKIND_ITEM, "Enum Color", 0},
        {ITEMTYPE_NAME, "enum Color", DATAKIND_ITEM, "enum Color", 0},
        {ITEMTYPE_CATEGORY, "struct S", DATAKIND_ITEM, "struct S", 0},
        {ITEMTYPE_COMMENT, "condition C", DATAKIND_ITEM, "condition C", 0},
        {ITEMTYPE_REMARK, "enum E", DATAKIND_ITEM, "enum E", 0},
        {ITEMTYPE_COMMENT1, "enum E", DATAKIND_ITEM, "enum E", 1},
        {ITEMTYPE_COMMENT2, "struct S", DATAKIND_ITEM, "struct S", 2},
        // Numbered types are numbered items.
        {57, "enum E", DATAKIND_ENUMREF, "E", 1},
        {88, "a", DATAKIND_ITEM, "a", 32},
        {89, "condition C", DATAKIND_CONDITIONREF, "C", 1},
        {120, "a", DATAKIND_ITEM, "a", 32},
        {121, "b", DATAKIND_ITEM, "b", 1},
        {152, "b", DATAKIND_ITEM, "b", 32},
        // An empty text removes the item.
        {ITEMTYPE_DATATYPE, "", 0, "", 0},
        {ITEMTYPE_COMMENT1, "", 0, "", 0},
    };
    SmallProfile p;
    CMSF_Profile_ElemInfo* pElem = p.AddElem("E");
    FakeFrame frame;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 \"%2\"").arg(c.itemType).arg(c.text).toStdString());
        CChgItemCommand command;
        command.SetData(&frame, c.itemType, pElem, c.text);
        EXPECT_EQ(command.m_pMainFrame, &frame);
        EXPECT_EQ(command.m_pElemInfo, pElem);
        EXPECT_EQ(command.m_nItemType, c.itemType);
        EXPECT_EQ(command.m_bRefillView, 0u);
        EXPECT_EQ(command.m_bRefreshRoot, 0u);
        EXPECT_EQ(command.m_nOldItemIndex, -1);
        EXPECT_EQ(command.m_pOldItem, nullptr);
        EXPECT_EQ(command.m_pDetachedItem.get(), command.m_pNewItem);
        if (c.dataKind == 0) {
            EXPECT_EQ(command.m_pNewItem, nullptr);
            continue;
        }
        ASSERT_NE(command.m_pNewItem, nullptr);
        EXPECT_EQ(command.m_pNewItem->m_dwItemType, c.itemType);
        EXPECT_EQ(command.m_pNewItem->m_pParentElem, pElem);
        EXPECT_EQ(command.m_pNewItem->m_dwValueKind, 0u);
        ASSERT_EQ(command.m_pNewItem->GetDataCount(), 1);
        EXPECT_EQ(command.m_pNewItem->GetDataAt(0), (_ST_MSF_PROFILE_DATAINFO{c.dataKind, c.valueText}));
        if (c.index != 0) {
            EXPECT_EQ(command.m_pNewItem->m_dwIndex, c.index);
        }
    }
    EXPECT_TRUE(pElem->m_arrItems.isEmpty());
    EXPECT_TRUE(frame.calls.empty());
}

TEST(ChgItemCommand, SetDataRemembersTheCurrentItemButNotOneBehindRef)
{
    // An interface parameter has DEFAULT, ACCESS and REF columns.
    SmallProfile p(PARTTYPE_COMM_IF_PARAMETER);
    CMSF_Profile_ElemInfo* pElem = p.AddElem("E");
    AddItem(pElem, ITEMTYPE_NAME, "n");
    CMSF_Profile_ItemInfo* pDataType = AddItem(pElem, ITEMTYPE_DATATYPE, "INT16");
    CMSF_Profile_ItemInfo* pAccess = AddItem(pElem, ITEMTYPE_ACCESS, "R");
    AddItem(pElem, ITEMTYPE_REF, "Other");
    CMSF_Profile_ElemInfo* pOther = p.AddElem("Other");
    AddItem(pOther, ITEMTYPE_DEFAULT, "5");

    struct Case {
        quint32 itemType;
        QString text;
        int index;
        CMSF_Profile_ItemInfo* pOld;
    };
    const Case cases[] = {
        {ITEMTYPE_ACCESS, "", 2, pAccess},
        {ITEMTYPE_DATATYPE, "enum E", 1, pDataType},
        {ITEMTYPE_DEFAULT, "7", -1, nullptr},
    };
    for (const auto& c : cases) {
        CChgItemCommand command;
        command.SetData(nullptr, c.itemType, pElem, c.text);
        EXPECT_EQ(command.m_nOldItemIndex, c.index) << c.itemType;
        EXPECT_EQ(command.m_pOldItem, c.pOld) << c.itemType;
    }
    EXPECT_EQ(pElem->m_arrItems.size(), 4);
}

TEST(ChgItemCommand, SetDataForTheLabelOnlyStoresTheText)
{
    SmallProfile p;
    CMSF_Profile_ElemInfo* pElem = p.AddElem("Old");
    AddItem(pElem, ITEMTYPE_LABEL, "stray");
    CChgItemCommand command;
    command.SetData(nullptr, ITEMTYPE_LABEL, pElem, "New");
    EXPECT_EQ(command.m_strLabel, "New");
    EXPECT_EQ(command.m_nItemType, quint32(ITEMTYPE_LABEL));
    EXPECT_EQ(command.m_pOldItem, nullptr);
    EXPECT_EQ(command.m_pNewItem, nullptr);
    EXPECT_EQ(command.m_pDetachedItem, nullptr);
    EXPECT_EQ(command.m_nOldItemIndex, 0);
    EXPECT_EQ(pElem->m_strLabel, "Old");
}

// Each text of a list is one entry of the cell, read as the cell reads it
// (as the list-value editor reads its entries): a keyword makes a reference
// where the item type reads keywords (a list, a function's arguments), and
// stays plain text elsewhere. The command takes the values as they are.
TEST(ChgItemCommand, SetDataValuesTakesEntriesAsTheCellReadsThem)
{
    struct Case {
        quint32 itemType;
        QStringList texts;
        std::vector<_ST_MSF_PROFILE_DATAINFO> values;  // empty: no new item
        quint32 index;
    };
    const Case cases[] = {
        {ITEMTYPE_TARGET,
         {"a", "ENUM b", "Struct  c", "condition d", "enumx"},
         {{DATAKIND_ITEM, "a"}, {DATAKIND_ENUMREF, "b"}, {DATAKIND_STRUCTREF, "c"}, {DATAKIND_CONDITIONREF, "d"},
          {DATAKIND_ITEM, "enumx"}},
         0},
        {ITEMTYPE_NAME, {"ENUM b", "a,\r\nb"}, {{DATAKIND_ITEM, "ENUM b"}, {DATAKIND_ITEM, "a,\r\nb"}}, 0},
        {ITEMTYPE_DATA, {"enum E"}, {{DATAKIND_ITEM, "enum E"}}, 0},
        {ITEMTYPE_TARGET, {}, {}, 0},
        {121, {"x", "y"}, {{DATAKIND_ITEM, "x"}, {DATAKIND_ITEM, "y"}}, 1},
        {ITEMTYPE_COMMENT2, {"struct S"}, {{DATAKIND_ITEM, "struct S"}}, 2},
        // No label case: the label becomes an item like any other type.
        {ITEMTYPE_LABEL, {"L"}, {{DATAKIND_ITEM, "L"}}, 0},
    };
    // A METHOD part has a TARGET column.
    SmallProfile p(PARTTYPE_METHOD);
    CMSF_Profile_ElemInfo* pElem = p.AddElem("E");
    AddItem(pElem, ITEMTYPE_TARGET, "Part.*");
    FakeFrame frame;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemType);
        QList<_ST_MSF_PROFILE_DATAINFO> entries;
        for (const QString& text : c.texts)
            entries << CCellColumn(pElem, c.itemType).EntryValue(text);
        CChgItemCommand command;
        command.SetDataValues(&frame, c.itemType, pElem, entries);
        EXPECT_EQ(command.m_bRefillView, 1u);
        EXPECT_TRUE(command.m_strLabel.isEmpty());
        EXPECT_EQ(command.m_pDetachedItem.get(), command.m_pNewItem);
        if (c.values.empty()) {
            EXPECT_EQ(command.m_pNewItem, nullptr);
            EXPECT_EQ(command.m_nOldItemIndex, 0);
            EXPECT_EQ(command.m_pOldItem, pElem->m_arrItems.first());
            continue;
        }
        ASSERT_NE(command.m_pNewItem, nullptr);
        EXPECT_EQ(command.m_pNewItem->m_dwItemType, c.itemType);
        EXPECT_EQ(command.m_pNewItem->m_pParentElem, pElem);
        EXPECT_EQ(std::vector<_ST_MSF_PROFILE_DATAINFO>(command.m_pNewItem->m_arrData.begin(),
                                                        command.m_pNewItem->m_arrData.end()),
                  c.values);
        if (c.index != 0) {
            EXPECT_EQ(command.m_pNewItem->m_dwIndex, c.index);
        }
    }
}

TEST(ChgItemCommand, KeyMembers)
{
    struct Case {
        std::optional<quint32> partType;  // none: the element has no part
        QString elemLabel;
        quint32 itemType;
        quint32 expected;
    };
    const Case cases[] = {
        {PARTTYPE_DEVICE_INFO, "DeviceModel", ITEMTYPE_DATA, 1},
        {PARTTYPE_DEVICE_INFO, "DisplayVersionValue", ITEMTYPE_DATA, 1},
        {PARTTYPE_DEVICE_INFO, "Version", ITEMTYPE_DATA, 1},
        {PARTTYPE_FILE_INFO, "Language", ITEMTYPE_DATA, 1},
        // The caption finds its members ignoring case.
        {PARTTYPE_DEVICE_INFO, "version", ITEMTYPE_DATA, 1},
        {PARTTYPE_DEVICE_INFO, "Version ", ITEMTYPE_DATA, 0},
        {PARTTYPE_DEVICE_INFO, "Language", ITEMTYPE_DATA, 0},
        {PARTTYPE_DEVICE_INFO, "Version", ITEMTYPE_NAME, 0},
        // Renamed to "x", the member the caption shows is gone.
        {PARTTYPE_DEVICE_INFO, "Version", ITEMTYPE_LABEL, 1},
        {PARTTYPE_DEVICE_INFO, "Other", ITEMTYPE_LABEL, 0},
        {PARTTYPE_FILE_INFO, "Version", ITEMTYPE_DATA, 0},
        {PARTTYPE_FILE_INFO, "language", ITEMTYPE_DATA, 1},
        {PARTTYPE_DEVICE_INFO_REPLACE, "Version", ITEMTYPE_DATA, 0},
        {PARTTYPE_BLOCK_INFO, "DeviceModel", ITEMTYPE_DATA, 0},
        {std::nullopt, "Version", ITEMTYPE_DATA, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.partType.value_or(99)).arg(c.elemLabel).arg(c.itemType).toStdString());
        SmallProfile p(c.partType.value_or(PARTTYPE_DEVICE_INFO));
        CMSF_Profile_ElemInfo* pElem = p.AddElem(c.elemLabel);
        if (!c.partType)
            pElem->m_pParentPart = nullptr;
        CChgItemCommand command;
        command.SetData(nullptr, c.itemType, pElem, "x");
        EXPECT_EQ(command.IsKeyMember(), c.expected);
        EXPECT_EQ(command.m_bRefreshRoot, c.expected);
        CChgItemCommand listCommand;
        listCommand.SetDataValues(nullptr, c.itemType, pElem, {{DATAKIND_ITEM, "x"}});
        EXPECT_EQ(listCommand.m_bRefreshRoot, c.expected);
    }
    // A member renamed to a label the caption shows, typed or set.
    {
        SmallProfile p(PARTTYPE_FILE_INFO);
        CMSF_Profile_ElemInfo* pElem = p.AddElem("Other");
        CChgItemCommand typed;
        typed.SetTypedData(nullptr, ITEMTYPE_LABEL, pElem, "LANGUAGE");
        EXPECT_EQ(typed.m_bRefreshRoot, 1u);
        CChgItemCommand set;
        set.SetData(nullptr, ITEMTYPE_LABEL, pElem, "language");
        EXPECT_EQ(set.m_bRefreshRoot, 1u);
        set.SetData(nullptr, ITEMTYPE_LABEL, pElem, "Languages");
        EXPECT_EQ(set.m_bRefreshRoot, 0u);
    }
    CChgItemCommand command;
    command.SetData(nullptr, ITEMTYPE_DATA, nullptr, "x");
    EXPECT_EQ(command.IsKeyMember(), 0u);
    EXPECT_EQ(command.m_bRefreshRoot, 0u);
}

// Edits through the registry and the manager, as the work view makes them.
class ChgItemCommandRun : public ::testing::Test
{
protected:
    ChgItemCommandRun()
    {
        pElem = p.AddElem("E");
        pName = AddItem(pElem, ITEMTYPE_NAME, "n");
        pDataType = AddItem(pElem, ITEMTYPE_DATATYPE, "INT16");
        pData = AddItem(pElem, ITEMTYPE_DATA, "1");
    }

    void Edit(quint32 itemType, const QString& text)
    {
        CChgItemCommand* pCommand = NewChgItemCommand();
        pCommand->SetData(&frame, itemType, pElem, text);
        EXPECT_TRUE(manager.Execute(pCommand));
    }

    SmallProfile p;
    CMSF_Profile_ElemInfo* pElem;
    CMSF_Profile_ItemInfo* pName;
    CMSF_Profile_ItemInfo* pDataType;
    CMSF_Profile_ItemInfo* pData;
    FakeFrame frame;
    ChgTestCommandManager manager;  // destroyed first: its commands free what they hold
};

TEST_F(ChgItemCommandRun, ReplacingAnItemKeepsItsPlace)
{
    Edit(ITEMTYPE_DATATYPE, "enum Color");
    CMSF_Profile_ItemInfo* pNew = pElem->m_arrItems[1];
    EXPECT_NE(pNew, pDataType);
    EXPECT_EQ(pNew->GetDataAt(0), (_ST_MSF_PROFILE_DATAINFO{DATAKIND_ENUMREF, "Color"}));
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pNew, pData}));

    manager.Undo();
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pDataType, pData}));
    manager.Redo();
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pNew, pData}));
    manager.Undo();
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"activate Part 0", "activate Part 1", "activate Part 1",
                                                      "activate Part 1"}));
}

TEST_F(ChgItemCommandRun, AnEmptyTextRemovesTheItemAndUndoPutsItBackInPlace)
{
    Edit(ITEMTYPE_DATATYPE, "");
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pData}));
    manager.Undo();
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pDataType, pData}));
    EXPECT_EQ(pDataType->m_pParentElem, pElem);
    manager.Redo();
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pData}));
    // Destroying the manager now frees the removed item.
}

// A new item takes its column's place: DEFAULT follows DATATYPE, and DATA,
// no column of a parameter part, stays behind the columns.
TEST_F(ChgItemCommandRun, ANewItemTakesItsColumnsPlaceAndUndoRemovesIt)
{
    Edit(ITEMTYPE_DEFAULT, "5");
    ASSERT_EQ(pElem->m_arrItems.size(), 4);
    CMSF_Profile_ItemInfo* pNew = pElem->m_arrItems[2];
    EXPECT_EQ(pElem->m_arrItems[3], pData);
    EXPECT_EQ(pNew->m_dwItemType, quint32(ITEMTYPE_DEFAULT));
    EXPECT_EQ(pNew->m_pParentElem, pElem);
    manager.Undo();
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pDataType, pData}));
    // Left on the redo stack: the manager's destruction frees the new item.
}

// A member read from a file may hold a second NAME after its columns. The
// command works on the column's NAME itself: the second one is never
// overwritten, freed or moved by the edit's undo, and the member holds the
// same objects in the same order after every undo.
TEST_F(ChgItemCommandRun, ASecondItemOfTheColumnIsLeftAsItIs)
{
    struct Case {
        const char* name;
        QList<_ST_MSF_PROFILE_DATAINFO> values;  // none: the NAME is cleared
    };
    const Case cases[] = {
        {"typed", {{DATAKIND_ITEM, "typed"}}},
        {"cleared", {}},
        {"two values", {{DATAKIND_ITEM, "a"}, {DATAKIND_ITEM, "b"}}},
    };
    CMSF_Profile_ItemInfo* pSecond = AddItem(pElem, ITEMTYPE_NAME, "second name");
    const CMSF_Profile_ItemArray before = pElem->m_arrItems;
    ASSERT_EQ(before.last(), pSecond);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChgItemCommand* pCommand = NewChgItemCommand();
        pCommand->SetDataValues(&frame, ITEMTYPE_NAME, pElem, c.values);
        ASSERT_TRUE(manager.Execute(pCommand));
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_TRUE(pElem->m_arrItems.contains(pSecond));
            EXPECT_EQ(pSecond->GetValueText(), "second name");
            EXPECT_FALSE(pElem->m_arrItems.contains(pName));
            manager.Undo();
            EXPECT_EQ(pElem->m_arrItems, before);
            EXPECT_EQ(pName->GetValueText(), "n");
            EXPECT_EQ(pSecond->GetValueText(), "second name");
            if (pass == 0)
                manager.Redo();
        }
    }
}

// When the row changed behind the history, the undo of a removal puts the
// item back as its column's item, before the second one of its type.
TEST_F(ChgItemCommandRun, AnUndoAfterTheRowChangedPutsTheItemInItsColumnsPlace)
{
    CMSF_Profile_ItemInfo* pSecond = AddItem(pElem, ITEMTYPE_DATATYPE, "second");
    Edit(ITEMTYPE_DATATYPE, "");
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pSecond, pData}));
    CMSF_Profile_ItemInfo* pLabel2 = AddItem(pElem, ITEMTYPE_LABEL2, "l2");
    CMSF_Profile_ItemInfo* pDefault = AddItem(pElem, ITEMTYPE_DEFAULT, "0");
    ASSERT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pLabel2, pName, pSecond, pDefault, pData}));
    manager.Undo();
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pLabel2, pName, pDataType, pSecond, pDefault, pData}));
    EXPECT_EQ(pDataType->m_pParentElem, pElem);
}

// Typed over, a lone comment that the COMMENT1 cell shows gives way to a
// COMMENT1 in that column's place, before COMMENT2. When the row changed
// behind the history (it gained a REMARK), the undo puts comment 3 back
// where an item of its type goes, behind the columns as it stood, not in
// the COMMENT1's place; the REMARK stays.
TEST(ChgItemCommand, AnUndoAfterTheRowChangedGivesBackTheLoneCommentBehindTheColumns)
{
    SmallProfile p(PARTTYPE_ENUM);
    p.profile.m_dwDeviceModelKind = DEVICEMODELKIND_TSN_BASE;
    CMSF_Profile_ElemInfo* pElem = p.AddElem("M1");
    CMSF_Profile_ItemInfo* pName = AddItem(pElem, ITEMTYPE_NAME, "m1");
    CMSF_Profile_ItemInfo* pComment2 = AddItem(pElem, ITEMTYPE_COMMENT2, "c2");
    CMSF_Profile_ItemInfo* pLone = AddItem(pElem, ITEMTYPE_COMMENT, "c3");
    pLone->m_dwIndex = 3;
    pLone->m_bIndexed = true;
    FakeFrame frame;
    ChgTestCommandManager manager;  // destroyed first: its commands free what they hold

    CChgItemCommand* pCommand = NewChgItemCommand();
    pCommand->SetData(&frame, ITEMTYPE_COMMENT1, pElem, "typed");
    ASSERT_TRUE(manager.Execute(pCommand));
    ASSERT_EQ(pElem->m_arrItems.size(), 3);
    CMSF_Profile_ItemInfo* pTyped = pElem->m_arrItems.at(1);
    EXPECT_EQ(pTyped->m_dwItemType, ITEMTYPE_COMMENT1);
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pTyped, pComment2}));

    CMSF_Profile_ItemInfo* pGained = AddItem(pElem, ITEMTYPE_REMARK, "gained");
    manager.Undo();
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pComment2, pGained, pLone}));
    EXPECT_EQ(pLone->m_pParentElem, pElem);
    EXPECT_EQ(pLone->m_dwItemType, ITEMTYPE_COMMENT);
    EXPECT_EQ(pLone->m_dwIndex, 3u);
}

// An item the row lost outside the history is not the command's any more:
// an undo whose new item went, or a redo whose old item went, neither takes
// it nor frees it (the sanitizer build catches a second free).
TEST_F(ChgItemCommandRun, AnItemTheRowLostOutsideTheHistoryIsNeverTheCommands)
{
    Edit(ITEMTYPE_DATATYPE, "UINT8");
    CMSF_Profile_ItemInfo* pNew = pElem->m_arrItems[1];
    ASSERT_NE(pNew, pDataType);

    // The new item goes, and the row gains a LABEL2: the undo cannot give
    // back the row as it stood.
    std::unique_ptr<CMSF_Profile_ItemInfo> pLostNew(pElem->m_arrItems.takeAt(1));
    CMSF_Profile_ItemInfo* pLabel2 = AddItem(pElem, ITEMTYPE_LABEL2, "l2");
    manager.Undo();
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pLabel2, pName, pDataType, pData}));
    EXPECT_EQ(pLostNew->GetValueText(), "UINT8");

    // The old item goes before the redo: the redo changes nothing and goes.
    std::unique_ptr<CMSF_Profile_ItemInfo> pLostOld(pElem->m_arrItems.takeAt(2));
    manager.Redo();
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pLabel2, pName, pData}));
    EXPECT_EQ(pLostOld->GetValueText(), "INT16");
}

TEST_F(ChgItemCommandRun, RemovingAMissingItemChangesNothing)
{
    Edit(ITEMTYPE_DEFAULT, "");
    manager.Undo();
    manager.Redo();
    EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pDataType, pData}));
}

TEST_F(ChgItemCommandRun, TheLabelIsExchangedBackAndForth)
{
    Edit(ITEMTYPE_LABEL, "F");
    EXPECT_EQ(pElem->m_strLabel, "F");
    manager.Undo();
    EXPECT_EQ(pElem->m_strLabel, "E");
    manager.Redo();
    EXPECT_EQ(pElem->m_strLabel, "F");
    EXPECT_EQ(ItemTypes(pElem), (std::vector<quint32>{ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_DATA}));
}

TEST_F(ChgItemCommandRun, AListEditRefillsTheGridAtOnce)
{
    CChgItemCommand* pCommand = NewChgItemCommand();
    pCommand->SetDataValues(&frame, ITEMTYPE_TARGET, pElem, {{DATAKIND_ITEM, "Part.A"}, {DATAKIND_ITEM, "Part.B"}});
    EXPECT_TRUE(manager.Execute(pCommand));
    EXPECT_EQ(pElem->m_arrItems.last()->GetDataCount(), 2);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"activate Part 1"}));
}

TEST_F(ChgItemCommandRun, WithoutAWindowTheEditIsMadeAndTheCommandDropped)
{
    CChgItemCommand* pCommand = NewChgItemCommand();
    pCommand->SetData(nullptr, ITEMTYPE_DATATYPE, pElem, "UINT8");
    EXPECT_FALSE(manager.Execute(pCommand));
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_EQ(pElem->m_arrItems[1]->GetValueText(), "UINT8");  // the old item went with the command
    EXPECT_TRUE(frame.calls.empty());
}

TEST_F(ChgItemCommandRun, ACommandNeverExecutedFreesItsNewItem)
{
    std::unique_ptr<CChgItemCommand> pCommand(NewChgItemCommand());
    pCommand->SetData(&frame, ITEMTYPE_DATATYPE, pElem, "UINT8");
    ASSERT_NE(pCommand->m_pNewItem, nullptr);
}

TEST_F(ChgItemCommandRun, WithoutAnElementNothingHappens)
{
    CChgItemCommand* pCommand = NewChgItemCommand();
    pCommand->SetData(&frame, ITEMTYPE_DATATYPE, nullptr, "UINT8");
    EXPECT_EQ(pCommand->m_nOldItemIndex, -1);
    EXPECT_FALSE(manager.Execute(pCommand));
    EXPECT_TRUE(frame.calls.empty());
}

TEST(ChgItemCommand, AKeyMemberEditRefreshesTheProfileCaptionEachRun)
{
    struct Case {
        const char* label;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Version", {"activate Part 0", "root", "activate Part 1", "root", "activate Part 1", "root"}},
        {"Vendor", {"activate Part 0", "activate Part 1", "activate Part 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SmallProfile p(PARTTYPE_DEVICE_INFO);
        CMSF_Profile_ElemInfo* pElem = p.AddElem(c.label);
        AddItem(pElem, ITEMTYPE_DATA, "1.0");
        FakeFrame frame;
        ChgTestCommandManager manager;
        CChgItemCommand* pCommand = NewChgItemCommand();
        pCommand->SetData(&frame, ITEMTYPE_DATA, pElem, "2.0");
        manager.Execute(pCommand);
        manager.Undo();
        manager.Redo();
        EXPECT_EQ(frame.calls, c.calls);
        EXPECT_EQ(pElem->m_arrItems.first()->GetValueText(), "2.0");
    }
}
