#include "model/ProfileException.h"
#include "model/InfoMember.h"
#include "model/KeptContent.h"
#include "model/NodeParents.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"
#include "platform/CheckedIndex.h"
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <set>

using namespace ProfileInnerConst;

namespace {

CMSF_Profile_ItemInfo* MakeItem(quint32 type, std::initializer_list<QString> texts, quint32 dataKind = DATAKIND_ITEM)
{
    auto* pItem = new CMSF_Profile_ItemInfo(type);
    for (const auto& text : texts)
        pItem->AddData(dataKind, text);
    return pItem;
}

CMSF_Profile_ElemInfo* MakeElem(const QString& label)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = label;
    return pElem;
}

// profile / section "Sec" (DEVICE) / part "Info" (DEVICE_INFO) / elements.
struct SmallProfile {
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_SectionInfo* pSection = new CMSF_Profile_SectionInfo;
    CMSF_Profile_PartInfo* pPart = new CMSF_Profile_PartInfo;

    SmallProfile()
    {
        profile.m_strFormatVersion = QStringLiteral("2.0");
        pSection->m_strLabel = QStringLiteral("Sec");
        pSection->m_dwSectionType = SECTIONTYPE_DEVICE;
        pPart->m_strLabel = QStringLiteral("Info");
        pPart->m_dwPartType = PARTTYPE_DEVICE_INFO;
        profile.AddSection(pSection);
        pSection->AddPart(pPart);
    }
};

}  // namespace

TEST(ProfileModel, FindIgnoresCaseRemoveAndIndexCompareExactly)
{
    SmallProfile p;
    EXPECT_EQ(p.profile.FindSection("SEC"), p.pSection);
    EXPECT_EQ(p.profile.IndexOfSection("SEC"), -1);
    EXPECT_EQ(p.profile.IndexOfSection("Sec"), 0);
    EXPECT_EQ(p.pSection->FindPart("info"), p.pPart);

    p.pSection->RemovePart("info");
    EXPECT_EQ(p.pSection->m_arrParts.size(), 1);
    p.pSection->RemovePart("Info");
    EXPECT_TRUE(p.pSection->m_arrParts.isEmpty());
    EXPECT_EQ(p.pPart->m_pParentSection, p.pSection);  // unlinked, not forgotten
    delete p.pPart;
}

TEST(ProfileModel, RemovedSectionSurvivesItsProfile)
{
    auto* pProfile = new CMSF_Profile_ProfileData;
    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_strLabel = QStringLiteral("Dev");
    pSection->AddPart(new CMSF_Profile_PartInfo);
    pProfile->AddSection(pSection);
    pProfile->RemoveSection("Dev");
    EXPECT_EQ(pSection->m_pParentProfile, pProfile);
    delete pProfile;
    // Still alive and owning its part; AddressSanitizer reports any misuse.
    EXPECT_EQ(pSection->m_arrParts.size(), 1);
    delete pSection;
}

TEST(ProfileModel, NewNodesCarryTheirKindTagsAndTreeState)
{
    CMSF_Profile_ProfileData profile(16);
    CMSF_Profile_SectionInfo section;
    CMSF_Profile_PartInfo part;
    CMSF_Profile_ElemInfo elem;
    CMSF_Profile_ItemInfo item;
    EXPECT_EQ(profile.m_dwKind, 4u);
    EXPECT_EQ(section.m_dwKind, 0u);
    EXPECT_EQ(part.m_dwKind, 1u);
    EXPECT_EQ(elem.m_dwKind, 2u);
    EXPECT_EQ(item.m_dwKind, 3u);
    EXPECT_EQ(profile.m_dwDeviceModelKind, 16u);
    EXPECT_EQ(profile.m_bExpanded, 1u);
    for (auto flag : profile.m_bGroupExpanded)
        EXPECT_EQ(flag, 1u);
    EXPECT_EQ(section.m_bExpanded, 0u);
}

TEST(ProfileModel, SetItemReplacesInPlaceAndKeepsTheOldOneWhenAsked)
{
    CMSF_Profile_ElemInfo elem;
    elem.AddItem(MakeItem(ITEMTYPE_NAME, {"a"}));
    elem.AddItem(MakeItem(ITEMTYPE_DATA, {"1"}));
    elem.AddItem(MakeItem(ITEMTYPE_CODE, {"c"}));
    CMSF_Profile_ItemInfo* pOld = elem.FindItem(ITEMTYPE_DATA);

    auto* pNew = MakeItem(ITEMTYPE_DATA, {"2"});
    elem.SetItem(pNew, 0);
    EXPECT_EQ(elem.IndexOfItem(ITEMTYPE_DATA), 1);
    EXPECT_EQ(elem.m_arrItems[1], pNew);
    EXPECT_EQ(pNew->m_pParentElem, &elem);
    EXPECT_EQ(pOld->GetValueText(), QStringLiteral("1"));  // survives, unowned
    delete pOld;

    elem.SetItem(MakeItem(ITEMTYPE_DATA, {"3"}), 1);  // the replaced one is deleted
    elem.SetItem(MakeItem(ITEMTYPE_REF, {"x"}), 1);   // not present: appended
    EXPECT_EQ(elem.IndexOfItem(ITEMTYPE_REF), 3);
    EXPECT_EQ(elem.FindItem(ITEMTYPE_DATA)->GetValueText(), QStringLiteral("3"));

    CMSF_Profile_ItemInfo* pName = elem.FindItem(ITEMTYPE_NAME);
    elem.RemoveItem(ITEMTYPE_NAME);
    EXPECT_EQ(elem.IndexOfItem(ITEMTYPE_NAME), -1);
    EXPECT_EQ(pName->m_pParentElem, &elem);
    delete pName;
}

// An item takes its column's place among the member's items whichever road
// adds it; a type no column of the part shows and a second item of a column
// go behind the columns. An element built before it had a part takes the
// order when it joins one.
TEST(ProfileModel, ItemsKeepTheirColumnsOrder)
{
    const auto types = [](const CMSF_Profile_ElemInfo& elem) {
        QList<quint32> list;
        for (const CMSF_Profile_ItemInfo* pItem : elem.m_arrItems)
            list.append(pItem->m_dwItemType);
        return list;
    };
    CMSF_Profile_PartInfo enumPart;
    enumPart.m_dwPartType = PARTTYPE_ENUM;
    CMSF_Profile_ElemInfo* pElem = MakeElem("e");
    enumPart.AddElem(pElem);
    pElem->AddItem(MakeItem(ITEMTYPE_REMARK, {"r"}));
    pElem->AddItem(MakeItem(ITEMTYPE_EDIT, {"no column"}));
    pElem->AddItem(MakeItem(ITEMTYPE_COMMENT1, {"c1"}));
    pElem->AddItem(MakeItem(ITEMTYPE_NAME, {"first"}));
    pElem->AddItem(MakeItem(ITEMTYPE_NAME, {"second"}));
    pElem->SetItem(MakeItem(ITEMTYPE_CODE, {"1"}), 1);
    pElem->AddItem(MakeItem(ITEMTYPE_LABEL2, {"l2"}));
    EXPECT_EQ(types(*pElem), (QList<quint32>{ITEMTYPE_LABEL2, ITEMTYPE_NAME, ITEMTYPE_CODE, ITEMTYPE_COMMENT1,
                                             ITEMTYPE_REMARK, ITEMTYPE_EDIT, ITEMTYPE_NAME}));
    EXPECT_EQ(pElem->FindItem(ITEMTYPE_NAME)->GetValueText(), QStringLiteral("first"));

    // A condition row: its numbered columns in ascending order, then REMARK.
    CMSF_Profile_PartInfo condition;
    condition.m_dwPartType = PARTTYPE_CONDITION;
    CMSF_Profile_ElemInfo* pRow = MakeElem(QString());
    condition.AddElem(pRow);
    pRow->AddItem(MakeItem(ITEMTYPE_REMARK, {"note"}));
    pRow->AddItem(MakeItem(ITEMTYPE_RESULT_BASE + 1, {"r"}));
    pRow->AddItem(MakeItem(ITEMTYPE_CONDITION_BASE + 2, {"c"}));
    pRow->AddItem(MakeItem(ITEMTYPE_CONDITIONVAR_BASE + 1, {"v1"}));
    EXPECT_EQ(types(*pRow), (QList<quint32>{ITEMTYPE_CONDITIONVAR_BASE + 1, ITEMTYPE_CONDITION_BASE + 2,
                                            ITEMTYPE_RESULT_BASE + 1, ITEMTYPE_REMARK}));

    // Built alone, in the order the items came; arranged on joining.
    CMSF_Profile_ElemInfo* pBuilt = MakeElem("b");
    pBuilt->AddItem(MakeItem(ITEMTYPE_REMARK, {"r"}));
    pBuilt->AddItem(MakeItem(ITEMTYPE_NAME, {"n"}));
    pBuilt->AddItem(MakeItem(ITEMTYPE_NAME, {"n2"}));
    pBuilt->AddItem(MakeItem(ITEMTYPE_CODE, {"1"}));
    EXPECT_EQ(types(*pBuilt), (QList<quint32>{ITEMTYPE_REMARK, ITEMTYPE_NAME, ITEMTYPE_NAME, ITEMTYPE_CODE}));
    enumPart.AddElem(pBuilt);
    EXPECT_EQ(types(*pBuilt), (QList<quint32>{ITEMTYPE_NAME, ITEMTYPE_CODE, ITEMTYPE_REMARK, ITEMTYPE_NAME}));
    EXPECT_EQ(pBuilt->FindItem(ITEMTYPE_NAME)->GetValueText(), QStringLiteral("n"));
}

// Removing a column's item leaves the next item of its type as the
// column's (the first of its type), and so in the column's place, where a
// reload of the member reads it; removing a second item, or an item of a
// type no column shows, moves nothing.
TEST(ProfileModel, RemovingAColumnsItemPutsTheNextOfItsTypeInTheColumnsPlace)
{
    struct Case {
        const char* name;
        quint32 removed;     // the item type RemoveItem is given
        int takenAt;         // or, when >= 0, the index TakeColumnItemAt is given
        QStringList after;   // value texts, in order
    };
    // The member as a file gives it: NAME, CODE, COMMENT1, EDIT, then a
    // second and a third NAME and a second EDIT after the columns.
    const QStringList members = {"name", "code", "comment", "edit", "name2", "name3", "edit2"};
    const Case cases[] = {
        {"the column's NAME", ITEMTYPE_NAME, -1, {"name2", "code", "comment", "edit", "name3", "edit2"}},
        {"the second NAME by index", ITEMTYPE_NONE, 4, {"name", "code", "comment", "edit", "name3", "edit2"}},
        {"an EDIT, which no column shows", ITEMTYPE_EDIT, -1, {"name", "code", "comment", "name2", "name3", "edit2"}},
        {"the column's COMMENT1, alone of its type", ITEMTYPE_COMMENT1, -1,
         {"name", "code", "edit", "name2", "name3", "edit2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMSF_Profile_PartInfo enumPart;
        enumPart.m_dwPartType = PARTTYPE_ENUM;
        CMSF_Profile_ElemInfo* pElem = MakeElem("e");
        enumPart.AddElem(pElem);
        const quint32 types[] = {ITEMTYPE_NAME, ITEMTYPE_CODE, ITEMTYPE_COMMENT1, ITEMTYPE_EDIT,
                                 ITEMTYPE_NAME, ITEMTYPE_NAME, ITEMTYPE_EDIT};
        for (qsizetype i = 0; i < members.size(); ++i)
            pElem->AddItem(MakeItem(types[i], {members[i]}));
        std::unique_ptr<CMSF_Profile_ItemInfo> pTaken;
        if (c.takenAt >= 0) {
            pTaken.reset(TakeColumnItemAt(*pElem, c.takenAt));
        } else {
            pTaken.reset(pElem->FindItem(c.removed));
            pElem->RemoveItem(c.removed);
        }
        ASSERT_TRUE(pTaken);
        EXPECT_FALSE(pElem->m_arrItems.contains(pTaken.get()));
        QStringList texts;
        for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems)
            texts << pItem->GetValueText();
        EXPECT_EQ(texts, c.after);
    }
}

// Which item a cell shows is decided in one place: the first item of a type
// its part has a column for; in a CONDITION part only within its counts and
// the row's kind; in an ENUM member without COMMENT1, under a device model
// that reads a lone comment as COMMENT1, that comment. Everything else is
// kept but shown by no column.
TEST(ProfileModel, AColumnShowsTheFirstItemOfItsTypeWithinThePartsColumns)
{
    struct Case {
        const char* name;
        quint32 partType;
        quint32 deviceModelKind;
        QList<quint32> types;    // the member's items, in order
        qsizetype row;           // 0: the part's first row
        QList<bool> shown;       // IsColumnItem of each item
    };
    constexpr quint32 V = ITEMTYPE_CONDITIONVAR_BASE, C = ITEMTYPE_CONDITION_BASE, R = ITEMTYPE_RESULT_BASE;
    const Case cases[] = {
        {"a second DEFAULT and a DATA no parameter column has", PARTTYPE_BLOCK_PARAMETER, 16,
         {ITEMTYPE_NAME, ITEMTYPE_DEFAULT, ITEMTYPE_DEFAULT, ITEMTYPE_DATA}, 0, {true, true, false, false}},
        {"the variable row of a part with 2 conditions", PARTTYPE_CONDITION, 16,
         {V + 1, V + 2, V + 3, C + 1, ITEMTYPE_REMARK}, 0, {true, true, false, false, true}},
        {"a row of a part with 2 conditions and 1 result", PARTTYPE_CONDITION, 16,
         {V + 1, C + 1, C + 3, R + 1, R + 2, ITEMTYPE_REMARK, ITEMTYPE_REMARK}, 1,
         {false, true, false, true, false, true, false}},
        {"a lone ENUM comment under a model that reads it as COMMENT1", PARTTYPE_ENUM, 16,
         {ITEMTYPE_NAME, ITEMTYPE_COMMENT, ITEMTYPE_COMMENT}, 0, {true, true, false}},
        {"a lone ENUM comment under another model", PARTTYPE_ENUM, 0,
         {ITEMTYPE_NAME, ITEMTYPE_COMMENT}, 0, {true, false}},
        {"an ENUM comment beside a COMMENT1", PARTTYPE_ENUM, 16,
         {ITEMTYPE_COMMENT1, ITEMTYPE_COMMENT}, 0, {true, false}},
        {"a part without member columns", PARTTYPE_SELECT, 16, {ITEMTYPE_DATA, ITEMTYPE_DATA}, 0, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMSF_Profile_ProfileData profile(c.deviceModelKind);
        auto* pSection = new CMSF_Profile_SectionInfo;
        profile.AddSection(pSection);
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_dwPartType = c.partType;
        pPart->m_dwConditionNumber = 2;
        pPart->m_dwResultNumber = 1;
        pSection->AddPart(pPart);
        CMSF_Profile_ElemInfo* pElem = nullptr;
        for (qsizetype row = 0; row <= c.row; ++row) {
            pElem = MakeElem(QString::number(row));
            pPart->AddElem(pElem);
        }
        for (const quint32 type : c.types)
            pElem->m_arrItems.append(MakeItem(type, {"v"}));
        for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems)
            pItem->m_pParentElem = pElem;
        QList<bool> shown;
        for (const CMSF_Profile_ItemInfo* pItem : std::as_const(pElem->m_arrItems))
            shown << IsColumnItem(*pElem, *pItem);
        EXPECT_EQ(shown, c.shown);
        // The column of each shown item names that very item.
        for (qsizetype i = 0; i < pElem->m_arrItems.size(); ++i) {
            CMSF_Profile_ItemInfo* pItem = pElem->m_arrItems[i];
            const quint32 column = pItem->m_dwItemType == ITEMTYPE_COMMENT ? ITEMTYPE_COMMENT1 : pItem->m_dwItemType;
            if (c.shown.value(i))
                EXPECT_EQ(GetColumnItem(*pElem, column), pItem) << i;
            else
                EXPECT_NE(GetColumnItem(*pElem, column), pItem) << i;
        }
    }
}

TEST(ProfileModel, ElementCopyIsDeepAndKeepsNumberedItems)
{
    SmallProfile p;
    auto* pElem = MakeElem("E");
    pElem->m_dwRowNumber = 7;
    auto* pCond = new CMSF_Profile_ItemInfo(ITEMTYPE_CONDITION_BASE + 5);  // 93, number 5
    pCond->AddData(DATAKIND_ITEM, "x==1");
    pElem->AddItem(pCond);
    pElem->AddItem(MakeItem(ITEMTYPE_DATA, {"a", "b"}));
    pElem->m_arrItems.append(nullptr);  // null slots are skipped
    p.pPart->AddElem(pElem);

    CMSF_Profile_ElemInfo copy(*pElem);
    ASSERT_EQ(copy.m_arrItems.size(), 2);
    EXPECT_EQ(copy.m_strLabel, "E");
    EXPECT_EQ(copy.m_dwRowNumber, 7u);
    EXPECT_EQ(copy.m_pParentPart, p.pPart);
    // DATA is a column of the part, the condition item none: DATA comes first.
    const CMSF_Profile_ItemInfo* pCopied = copy.m_arrItems[1];
    EXPECT_NE(pCopied, pCond);
    EXPECT_EQ(pCopied->m_dwItemType, 93u);
    EXPECT_EQ(pCopied->m_dwIndex, 5u);
    EXPECT_EQ(pCopied->m_pParentElem, &copy);
    EXPECT_EQ(copy.m_arrItems[1]->m_arrData, pElem->m_arrItems[1]->m_arrData);
    pElem->m_arrItems.removeLast();
}

// Whatever makes an item, it carries its type's number: COMMENT1 is 1,
// CONDITION5 of either range and RESULT5 are 5; a plain type carries none.
// A copy carries what its source carries, a number a file gave an
// un-numbered type ("conditionX" 33) included.
TEST(ProfileModel, AnItemCarriesItsTypesNumberAndACopyKeepsIt)
{
    const struct {
        quint32 type;
        bool bIndexed;
        quint32 index;
    } cases[] = {
        {ITEMTYPE_COMMENT1, true, 1},
        {ITEMTYPE_COMMENT2, true, 2},
        {ITEMTYPE_CONDITIONVAR_BASE + 1, true, 1},
        {ITEMTYPE_CONDITION_BASE + 5, true, 5},
        {ITEMTYPE_RESULT_BASE + 32, true, 32},
        {ITEMTYPE_COMMENT, false, 0},
        {ITEMTYPE_CONDITIONX, false, 0},
        {ITEMTYPE_NAME, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const CMSF_Profile_ItemInfo item(c.type);
        EXPECT_EQ(item.m_dwItemType, c.type);
        const CMSF_Profile_ItemInfo copy(item);
        for (const CMSF_Profile_ItemInfo* pItem : {&item, &copy}) {
            EXPECT_EQ(pItem->m_bIndexed, c.bIndexed);
            EXPECT_EQ(pItem->m_dwIndex, c.index);
            EXPECT_EQ(AsIndexedItem(*pItem) != nullptr, c.bIndexed);
        }
    }
    CMSF_Profile_ItemInfo beyond(ITEMTYPE_CONDITIONX);
    beyond.m_dwIndex = 33;
    beyond.m_bIndexed = true;
    const CMSF_Profile_ItemInfo copy(beyond);
    EXPECT_TRUE(copy.m_bIndexed);
    EXPECT_EQ(copy.m_dwIndex, 33u);
}

TEST(ProfileModel, SectionCopyIsDeepWithConditionCounts)
{
    SmallProfile p;
    auto* pCond = new CMSF_Profile_PartInfo;
    pCond->m_strLabel = "Cond";
    pCond->m_dwPartType = PARTTYPE_CONDITION;
    pCond->m_dwConditionNumber = 3;
    pCond->m_dwResultNumber = 2;
    p.pSection->AddPart(pCond);
    p.pSection->m_bExpanded = 1;
    p.pPart->AddElem(MakeElem("A"));
    p.pPart->m_strLabel2 = "L2";

    CMSF_Profile_SectionInfo copy(*p.pSection);
    EXPECT_EQ(copy.m_pParentProfile, &p.profile);
    EXPECT_EQ(copy.m_bExpanded, 1u);
    ASSERT_EQ(copy.m_arrParts.size(), 2);
    EXPECT_EQ(copy.m_arrParts[0]->m_pParentSection, &copy);
    EXPECT_EQ(copy.m_arrParts[0]->m_strLabel2, "L2");
    ASSERT_EQ(copy.m_arrParts[0]->GetElemCount(), 1);
    EXPECT_NE(copy.m_arrParts[0]->m_arrElems[0], p.pPart->m_arrElems[0]);
    EXPECT_EQ(copy.m_arrParts[0]->m_arrElems[0]->m_pParentPart, copy.m_arrParts[0]);
    EXPECT_EQ(copy.m_arrParts[1]->m_dwConditionNumber, 3u);
    EXPECT_EQ(copy.m_arrParts[1]->m_dwResultNumber, 2u);
}

// What holders of a node across edits rely on: a node keeps its serial
// number, a copy (parts included) gets new ones, and a node made later in a
// freed node's storage gets one never seen before.
TEST(ProfileModel, SerialNumbersAreNeitherSharedNorReused)
{
    SmallProfile p;
    auto* pSecond = new CMSF_Profile_PartInfo;
    p.pSection->AddPart(pSecond);
    std::set<quint64> seen;
    auto fresh = [&](quint64 serial) { return serial != 0 && seen.insert(serial).second; };
    EXPECT_TRUE(fresh(p.pSection->m_nSerial));
    EXPECT_TRUE(fresh(p.pPart->m_nSerial));
    EXPECT_TRUE(fresh(pSecond->m_nSerial));

    CMSF_Profile_SectionInfo sectionCopy(*p.pSection);
    EXPECT_TRUE(fresh(sectionCopy.m_nSerial));
    for (const CMSF_Profile_PartInfo* pPart : sectionCopy.m_arrParts)
        EXPECT_TRUE(fresh(pPart->m_nSerial));
    const CMSF_Profile_PartInfo partCopy(*p.pPart);
    EXPECT_TRUE(fresh(partCopy.m_nSerial));

    p.pSection->m_arrParts.removeOne(pSecond);
    pSecond->~CMSF_Profile_PartInfo();
    auto* pLater = new (pSecond) CMSF_Profile_PartInfo;
    p.pSection->AddPart(pLater);
    EXPECT_TRUE(fresh(pLater->m_nSerial));
}

namespace {
int g_loaderCalls = 0;
void LoaderThatFailsHalfway(const CXmlNode&, CMSF_Profile_PartInfo* pPart, CMSF_Profile_ProfileData*)
{
    ++g_loaderCalls;
    pPart->AddElem(MakeElem("first"));  // must not start a second build
    throw CMSF_Profile_InvalidDescException();
}
// The node of a DEVICE_INFO part with one member "only", as the reader keeps it.
std::shared_ptr<CXmlNode> PartNode()
{
    const CXmlDocument document = CXmlDocument::LoadXml(
        "<p:profile xmlns:p='urn:test'><p:device label='Sec'><p:deviceInfo label='Info'>"
        "<p:deviceInfoMember label='only'><p:data><p:item>1</p:item></p:data></p:deviceInfoMember>"
        "</p:deviceInfo></p:device></p:profile>");
    return std::make_shared<CXmlNode>(document.DocumentElement().FirstChild().FirstChild());
}
}  // namespace

TEST(ProfileModel, LazyBuildRunsOnceAndAFailureLeavesThePartEmpty)
{
    SmallProfile p;
    g_loaderCalls = 0;
    CMSF_Profile_PartInfo::SetContentLoader(&LoaderThatFailsHalfway);
    p.pPart->m_pKeptNode = PartNode();

    CMSF_Profile_ElemArray untouched{nullptr};
    p.pPart->GetElems(untouched);
    EXPECT_EQ(untouched.size(), 1);  // a failed build leaves the caller's array alone
    EXPECT_EQ(p.pPart->GetElemCount(), 0);
    EXPECT_EQ(p.pPart->FindElem("first"), nullptr);
    EXPECT_EQ(p.pPart->m_dwLoaded, 1u);
    EXPECT_FALSE(p.pPart->m_pKeptNode);
    EXPECT_EQ(g_loaderCalls, 1);
    CMSF_Profile_PartInfo::SetContentLoader(nullptr);  // the content loader again

    // The content loader builds the elements from the kept node, once.
    CMSF_Profile_PartInfo other;
    p.pSection->AddPart(&other);
    other.m_dwPartType = PARTTYPE_DEVICE_INFO;
    other.m_pKeptNode = PartNode();
    EXPECT_EQ(other.m_dwLoaded, 0u);
    EXPECT_EQ(other.GetElemCount(), 1);
    EXPECT_EQ(other.m_dwLoaded, 1u);
    EXPECT_FALSE(other.m_pKeptNode);
    ASSERT_NE(other.FindElem("ONLY"), nullptr);
    EXPECT_EQ(other.FindElem("only")->FindItem(ITEMTYPE_DATA)->GetValueText(), QStringLiteral("1"));
    other.AddElem(MakeElem("added"));  // no second build
    EXPECT_EQ(other.GetElemCount(), 2);
    EXPECT_EQ(g_loaderCalls, 1);
    p.pSection->m_arrParts.removeLast();
}

TEST(ProfileModel, PlainValues)
{
    struct Case {
        quint32 type;
        QString text;
        QString expected;
        QString formatVersion;
    };
    const Case cases[] = {
        {ITEMTYPE_WRITE_REGISTER, "SA\\D100", "SA\\D100", "2.0"},
        {ITEMTYPE_WRITE_REGISTER, "D\\100", "D100", "2.0"},
        {ITEMTYPE_ERR_REGISTER, "sa\\D1", "saD1", "2.0"},  // the prefix is exact
        {ITEMTYPE_CATEGORY, "A\\B", "A\\B", "2.0"},
        {ITEMTYPE_DATA, "A\\B", "A\\B", "2.0"},
        {ITEMTYPE_DATA, "A\\B", "AB", "0.9"},
        {ITEMTYPE_DEFAULT, "A\\B", "AB", "2.0"},
    };
    for (const auto& c : cases) {
        SmallProfile p;
        p.profile.m_strFormatVersion = c.formatVersion;
        auto* pElem = MakeElem("E");
        p.pPart->AddElem(pElem);
        auto* pItem = MakeItem(c.type, {c.text});
        pElem->AddItem(pItem);
        EXPECT_EQ(pItem->GetPlainValue(), c.expected) << c.type << " " << c.text.toStdString();
    }
    // A DATA item that is not attached to a profile strips backslashes.
    std::unique_ptr<CMSF_Profile_ItemInfo> pLoose(MakeItem(ITEMTYPE_DATA, {"A\\B"}));
    EXPECT_EQ(pLoose->GetPlainValue(), QStringLiteral("AB"));
}

TEST(ProfileModel, ValueAccessorErrors)
{
    std::unique_ptr<CMSF_Profile_ItemInfo> pList(MakeItem(ITEMTYPE_DATA, {"a", "b"}));
    try {
        pList->GetPlainValue();
        FAIL();
    } catch (const CMSF_Profile_ExceptionBase& e) {
        EXPECT_EQ(e.GetCode(), 0xF305E007u);
    }
    CMSF_Profile_ItemInfo empty;
    EXPECT_THROW(empty.GetValueText(), CMSF_Profile_InvalidDescException);
    EXPECT_THROW(empty.GetPlainValue(), CMSF_Profile_InvalidDescException);
    EXPECT_THROW(pList->GetDataAt(2), CInvalidArgException);
    EXPECT_EQ(pList->GetDataAt(1).strText, "b");
}

TEST(ProfileModel, ListItemsExpandPartWildcards)
{
    SmallProfile p;
    auto* pTarget = new CMSF_Profile_PartInfo;
    pTarget->m_strLabel = "Params";
    pTarget->m_dwPartType = PARTTYPE_DEVICE_INFO;  // a wildcard names no part a save leaves out
    p.pSection->AddPart(pTarget);
    pTarget->AddElem(MakeElem("P1"));
    pTarget->AddElem(MakeElem("P2"));
    auto* pElem = MakeElem("E");
    p.pPart->AddElem(pElem);
    auto* pWild = MakeItem(ITEMTYPE_TARGET, {"params.*"});
    pWild->m_dwValueKind = 2;  // what the classification gives a TARGET "*"
    pElem->AddItem(pWild);

    CMSF_Profile_ItemArray items;
    pWild->GetListItems(items);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1]->GetDataAt(0), (_ST_MSF_PROFILE_DATAINFO{DATAKIND_WILDCARD, "Params.P2"}));
    EXPECT_EQ(items[0]->m_pParentElem, pElem);
    EXPECT_EQ(items[0]->m_dwItemType, ITEMTYPE_TARGET);
    EXPECT_EQ(pElem->m_arrItems.size(), 1);  // temporary items are not linked in
    DeleteItemInfoArray(items);
    EXPECT_TRUE(items.isEmpty());

    auto* pList = MakeItem(ITEMTYPE_ARGUMENT, {"A", "B", "C"}, DATAKIND_ENUMREF);
    pElem->AddItem(pList);
    pList->GetListItems(items);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[2]->GetDataAt(0), (_ST_MSF_PROFILE_DATAINFO{DATAKIND_ENUMREF, "C"}));
    DeleteItemInfoArray(items);

    pWild->m_arrData.first().strText = "Missing.*";
    pWild->GetListItems(items);
    EXPECT_TRUE(items.isEmpty());
}

// A wildcard stands for the elements of the part a save keeps: a part of no
// known type yields none, and one ahead of a kept part of its label does not
// hide the kept one.
TEST(ProfileModel, ListItemsOfAWildcardComeOnlyFromAPartASaveKeeps)
{
    SmallProfile p;
    auto* pElem = MakeElem("E");
    p.pPart->AddElem(pElem);
    auto* pWild = MakeItem(ITEMTYPE_TARGET, {"Params.*"});
    pElem->AddItem(pWild);
    const auto addPart = [&](quint32 type, const QStringList& elems) {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = "Params";
        pPart->m_dwPartType = type;
        p.pSection->AddPart(pPart);
        for (const QString& label : elems)
            pPart->AddElem(MakeElem(label));
    };
    const auto texts = [&] {
        CMSF_Profile_ItemArray items;
        pWild->GetListItems(items);
        QStringList found;
        for (const CMSF_Profile_ItemInfo* pItem : std::as_const(items))
            found << pItem->GetDataAt(0).strText;
        DeleteItemInfoArray(items);
        return found;
    };
    addPart(PARTTYPE_UNKNOW_PART, {"U1", "U2"});
    EXPECT_EQ(texts(), QStringList());
    addPart(PARTTYPE_DEVICE_INFO, {"K1"});
    EXPECT_EQ(texts(), QStringList{"Params.K1"});
}

TEST(ProfileModel, CollectCodeItemsTakesEachElementsOwnCode)
{
    SmallProfile p;
    CMSF_Profile_ItemArray codes{nullptr};
    CollectCodeItems(p.pPart, codes);
    EXPECT_TRUE(codes.isEmpty());

    auto* pWith = MakeElem("A");
    pWith->AddItem(MakeItem(ITEMTYPE_CODE, {"0x10"}));
    p.pPart->AddElem(MakeElem("B"));
    p.pPart->AddElem(pWith);
    CollectCodeItems(p.pPart, codes);
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(codes[0]->GetValueText(), "0x10");
}

// ---- const all the way down ----------------------------------------------
//
// Whoever is handed a node const (a plug-in the check's content, a rule its
// member) must reach no node it could change through it. Each check below is
// worked out by the compiler from the types and looked at when the test
// runs, so that a node type that hands a changeable node out of a const one
// fails this test rather than the build.

namespace {

// A pointer to a node that its holder could change.
template <class T>
concept ChangeableNode = std::is_pointer_v<std::remove_cvref_t<T>>
                         && !std::is_const_v<std::remove_pointer_t<std::remove_cvref_t<T>>>;

// Each child a const node hands out, by lookup and by its list of children.
// The checks take the node type as a parameter, so that a call the type
// does not offer makes the check false rather than the test unbuildable.
template <class P>
concept SectionLookupLeaks = requires(const P& p, const QString& s) {
    { p.FindSection(s) } -> ChangeableNode;
} || requires(const P& p) {
    { *p.Sections().begin() } -> ChangeableNode;
};
template <class S>
concept PartLookupLeaks = requires(const S& s, const QString& l) {
    { s.FindPart(l) } -> ChangeableNode;
} || requires(const S& s) {
    { *s.Parts().begin() } -> ChangeableNode;
};
template <class P>
concept ElemLookupLeaks = requires(const P& p, const QString& l) {
    { p.FindElem(l) } -> ChangeableNode;
} || requires(const P& p) {
    { *p.Elems().begin() } -> ChangeableNode;
};
template <class E>
concept ItemLookupLeaks = requires(const E& e, quint32 t) {
    { e.FindItem(t) } -> ChangeableNode;
} || requires(const E& e) {
    { *e.Items().begin() } -> ChangeableNode;
};

// A node's public list of its children (m_arrSections, ...), read through a
// const node: by index, at, first, last, value, iteration, or turned into
// the QList of changeable nodes it holds.
template <class TList, class TNode>
concept NodeListLeaks = requires(const TList& l) {
    { l[0] } -> ChangeableNode;
} || requires(const TList& l) {
    { l.at(0) } -> ChangeableNode;
} || requires(const TList& l) {
    { l.first() } -> ChangeableNode;
} || requires(const TList& l) {
    { l.last() } -> ChangeableNode;
} || requires(const TList& l) {
    { l.value(0) } -> ChangeableNode;
} || requires(const TList& l) {
    { *l.begin() } -> ChangeableNode;
} || requires(const TList& l) {
    { *l.cbegin() } -> ChangeableNode;
} || std::is_convertible_v<const TList&, const QList<TNode*>&>;

// The fillers of a const node: any that fills an array of changeable nodes,
// and the element's REF target.
template <class P>
concept SectionFillersLeak = requires(const P& p, CMSF_Profile_SectionArray& a) {
    p.GetSections(a);
} || requires(const P& p, CMSF_Profile_SectionArray& a) {
    p.Get(quint32(SECTIONTYPE_FILE), a);
};
template <class S>
concept PartFillersLeak = requires(const S& s, CMSF_Profile_PartArray& a) {
    s.GetParts(a);
} || requires(const S& s, CMSF_Profile_PartArray& a) {
    s.Get(quint32(PARTTYPE_FILE_INFO), a);
};
template <class E>
concept ItemFillerOrRefLeaks = requires(const E& e, CMSF_Profile_ItemArray& a) {
    e.GetItems(a);
} || requires(const E& e) {
    { e.GetRefTarget() } -> ChangeableNode;
};
// What a const node fills instead: arrays of const nodes.
template <class P, class S, class E>
concept FillersReadConst = requires(const P& p, const S& s, const E& e, CMSF_Profile_ConstSectionArray& sa,
                                    CMSF_Profile_ConstPartArray& pa, QList<const CMSF_Profile_ItemInfo*>& ia) {
    p.GetSections(sa);
    p.Get(quint32(SECTIONTYPE_FILE), sa);
    s.GetParts(pa);
    s.Get(quint32(PARTTYPE_FILE_INFO), pa);
    e.GetItems(ia);
    { e.GetRefTarget() } -> std::same_as<const CMSF_Profile_ElemInfo*>;
};

// Each node's parent, asked of a const node, comes const.
template <class I, class E, class P, class S>
concept ParentsReadConst = requires(const I& i, const E& e, const P& p, const S& s) {
    { i.ParentElem() } -> std::same_as<const CMSF_Profile_ElemInfo*>;
    { e.ParentPart() } -> std::same_as<const CMSF_Profile_PartInfo*>;
    { p.ParentSection() } -> std::same_as<const CMSF_Profile_SectionInfo*>;
    { s.ParentProfile() } -> std::same_as<const CMSF_Profile_ProfileData*>;
};

// A node's public link to its parent (m_pParentElem, ...), read through a
// const node: turned into a pointer, or followed by -> or *.
template <class TLink, class TParent>
concept ParentLinkLeaks = std::is_convertible_v<const TLink&, TParent*> || requires(const TLink& l) {
    { l.operator->() } -> ChangeableNode;
} || requires(const TLink& l) {
    { &*l } -> ChangeableNode;
};
// Through a changeable node the link is the parent to change, and points
// wherever the owner sets it; it is no bigger than a pointer, so a node
// keeps its layout.
template <class TLink, class TParent>
concept ParentLinkServesTheOwner = std::is_convertible_v<TLink&, TParent*> && std::is_assignable_v<TLink&, TParent*>
                                   && std::is_assignable_v<TLink&, std::nullptr_t> && sizeof(TLink) == sizeof(TParent*)
                                   && requires(TLink& l) {
                                          { &*l } -> std::same_as<TParent*>;
                                      };

// The resolvers of a const item: each can be called, and answers with a
// const node.
template <class I>
concept ResolversReadConst = requires(const I& i, const CMSF_Profile_ElemInfo* e, quint32& n) {
    { i.GetRefPart() } -> std::same_as<const CMSF_Profile_PartInfo*>;
    { i.GetStructRefPart() } -> std::same_as<const CMSF_Profile_PartInfo*>;
    { i.GetNamedPart() } -> std::same_as<const CMSF_Profile_PartInfo*>;
    { i.GetRefElem() } -> std::same_as<const CMSF_Profile_ElemInfo*>;
    { i.GetValueElement(e) } -> std::same_as<const CMSF_Profile_ElemInfo*>;
    { i.GetRefItem() } -> std::same_as<const CMSF_Profile_ItemInfo*>;
    { i.GetResultRefPart(n) } -> std::same_as<const CMSF_Profile_PartInfo*>;
    { i.GetValueRefElem() } -> std::same_as<const CMSF_Profile_ElemInfo*>;
};
// The value methods that make temporary items (the caller's) work on a
// const item too.
template <class I>
concept SplittersReadConst = requires(const I& i, CMSF_Profile_ItemArray& a) {
    { i.GetValueKind() } -> std::same_as<quint32>;
    i.SplitListValue(a);
    i.SplitListValue(a, 1);
    i.ExpandMacroValue(a);
    i.SplitWaitCondition(a);
    i.GetSequenceTarget();
};

// The free lookups of the model, handed a const node: any that answers with
// a changeable one.
template <class P, class S, class E, class I>
concept FreeLookupsLeak = requires(const E& e) {
    { GetColumnItem(e, quint32(ITEMTYPE_DATA)) } -> ChangeableNode;
} || requires(const E& e) {
    { GetProfileFileItem(e, quint32(ITEMTYPE_DATA)) } -> ChangeableNode;
} || requires(const P* p, const QString& l) {
    { FindHeaderMember(p, quint32(SECTIONTYPE_FILE), quint32(PARTTYPE_FILE_INFO), l) } -> ChangeableNode;
} || requires(const P* p) {
    { FindHeaderPart(p, quint32(SECTIONTYPE_FILE), quint32(PARTTYPE_FILE_INFO)) } -> ChangeableNode;
} || requires(const P* p, const QString& l) {
    { FindProfileFileSection(p, l) } -> ChangeableNode;
} || requires(const S* s, const QString& l) {
    { FindProfileFilePart(s, l) } -> ChangeableNode;
} || requires(const I& i) {
    { OwnPart(i) } -> ChangeableNode;
} || requires(const I& i) {
    { OwnSection(i) } -> ChangeableNode;
} || requires(const I& i) {
    { OwnProfile(i) } -> ChangeableNode;
} || requires(const I& i, const QStringList& labels) {
    { ResolveElemPath(i, labels) } -> ChangeableNode;
};
// The same lookups still answer whoever holds the node changeable with a
// node to change (the editors, the readers, the content builder).
template <class P, class S, class E, class I>
concept FreeLookupsServeTheOwner = requires(P* p, S* s, E& e, I& i, const QString& l, const QStringList& labels) {
    { GetColumnItem(e, quint32(ITEMTYPE_DATA)) } -> std::same_as<CMSF_Profile_ItemInfo*>;
    { GetProfileFileItem(e, quint32(ITEMTYPE_DATA)) } -> std::same_as<CMSF_Profile_ItemInfo*>;
    { FindHeaderMember(p, quint32(SECTIONTYPE_FILE), quint32(PARTTYPE_FILE_INFO), l) }
        -> std::same_as<CMSF_Profile_ElemInfo*>;
    { FindHeaderPart(p, quint32(SECTIONTYPE_FILE), quint32(PARTTYPE_FILE_INFO)) }
        -> std::same_as<CMSF_Profile_PartInfo*>;
    { FindProfileFileSection(p, l) } -> std::same_as<CMSF_Profile_SectionInfo*>;
    { FindProfileFilePart(s, l) } -> std::same_as<CMSF_Profile_PartInfo*>;
    { OwnPart(i) } -> std::same_as<CMSF_Profile_PartInfo*>;
    { OwnSection(i) } -> std::same_as<CMSF_Profile_SectionInfo*>;
    { OwnProfile(i) } -> std::same_as<CMSF_Profile_ProfileData*>;
    { ResolveElemPath(i, labels) } -> std::same_as<CMSF_Profile_ElemInfo*>;
};

// The lookups of a member's items (by column, keyword, item reference or
// type name, and the member a REF leads to) and of the parts a project save
// keeps, handed a const node: any that answers with a changeable one. The
// item a reference is read from is held changeable here, so that only the
// member's constness is asked about.
template <class S, class E>
concept ItemLookupsLeak = requires(const E* e) {
    { FindColumnItem(e, quint32(ITEMTYPE_DATA)) } -> ChangeableNode;
} || requires(const E* e) {
    { FindColumnItem(e, quint32(ITEMTYPE_DATA), 1) } -> ChangeableNode;
} || requires(const E* e, const QString& k) {
    { GetItemByKeyword(e, k) } -> ChangeableNode;
} || requires(const E* e, const QString& k) {
    { GetItemByKeyword(k, e) } -> ChangeableNode;
} || requires(const E* e) {
    { GetItemOfKeywordType(e, quint32(ITEMTYPE_DATA)) } -> ChangeableNode;
} || requires(const E* e, CMSF_Profile_ItemInfo* i) {
    { GetItemByItemRef(e, i) } -> ChangeableNode;
} || requires(const E* e, const QString& n) {
    { FindItemByTypeName(n, e) } -> ChangeableNode;
} || requires(const E* e) {
    { FollowRefForFindItem(e) } -> ChangeableNode;
} || requires(const S* s, const QString& l) {
    { FindProjectFilePart(s, l, quint32(PARTTYPE_FILE_INFO)) } -> ChangeableNode;
} || requires(const S* s, const QString& l) {
    { *FindProjectFilePartsOfLabel(s, l).begin() } -> ChangeableNode;
};
// The same lookups answer whoever holds the node changeable with a node to
// change, and take a const item to read a reference from.
template <class S, class E>
concept ItemLookupsServeTheOwner = requires(S* s, E* e, const CMSF_Profile_ItemInfo* i, const QString& l) {
    { FindColumnItem(e, quint32(ITEMTYPE_DATA)) } -> std::same_as<CMSF_Profile_ItemInfo*>;
    { GetItemByKeyword(e, l) } -> std::same_as<CMSF_Profile_ItemInfo*>;
    { GetItemByKeyword(l, e) } -> std::same_as<CMSF_Profile_ItemInfo*>;
    { GetItemOfKeywordType(e, quint32(ITEMTYPE_DATA)) } -> std::same_as<CMSF_Profile_ItemInfo*>;
    { GetItemByItemRef(e, i) } -> std::same_as<CMSF_Profile_ItemInfo*>;
    { FindItemByTypeName(l, e) } -> std::same_as<CMSF_Profile_ItemInfo*>;
    { FollowRefForFindItem(e) } -> std::same_as<CMSF_Profile_ElemInfo*>;
    { FindProjectFilePart(s, l, quint32(PARTTYPE_FILE_INFO)) } -> std::same_as<CMSF_Profile_PartInfo*>;
    { FindProjectFilePartsOfLabel(s, l) } -> std::same_as<QList<CMSF_Profile_PartInfo*>>;
};

// What a run of finds keeps resolved (the element an item's reference
// names, the nodes a reference text names) and hands to the const
// resolvers: an answer that comes out changeable, without a cast.
template <class TIndexes>
concept KeptAnswersLeak = requires(const TIndexes& indexes, const void* pNode, void*& pAnswer) {
    indexes.NodeAnswer(pNode, pAnswer);
} || !std::is_const_v<std::remove_pointer_t<typename TIndexes::CResolvedNodes::value_type>>;

// A part's members are built the first time anybody asks, the holder of a
// const part too: the lookups that build them take the part const and
// answer const, and the members a "part.*" stands for are made from a
// const part.
template <class P, class E, class I>
concept MembersBuildThroughAConstPart =
    requires(const P& p, const P* pp, const QString& l, QList<I*>& a, QList<const I*>& ca, I& made,
             const E& member, const std::function<I&(const QString&)>& make) {
        { p.EnsureElementsLoaded() } -> std::same_as<int>;
        { FindProfileFileElem(pp, l) } -> std::same_as<const CMSF_Profile_ElemInfo*>;
        CollectColumnItems(ca, pp, quint32(ITEMTYPE_OFFSET));
        { WildcardMembersKnown(p, l) } -> std::same_as<bool>;
        KeepWildcardMember(made, member);
        MakeWildcardMembers(p, l, a, make);
    };

}  // namespace

TEST(ConstNodes, AConstNodeHandsOutNoChangeableNode)
{
    EXPECT_FALSE(SectionLookupLeaks<CMSF_Profile_ProfileData>) << "a const profile hands out a changeable section";
    EXPECT_FALSE(PartLookupLeaks<CMSF_Profile_SectionInfo>) << "a const section hands out a changeable part";
    EXPECT_FALSE(ElemLookupLeaks<CMSF_Profile_PartInfo>) << "a const part hands out a changeable element";
    EXPECT_FALSE(ItemLookupLeaks<CMSF_Profile_ElemInfo>) << "a const element hands out a changeable item";
    EXPECT_FALSE((NodeListLeaks<decltype(CMSF_Profile_ProfileData::m_arrSections), CMSF_Profile_SectionInfo>))
        << "a const profile's list of sections hands out a changeable section";
    EXPECT_FALSE((NodeListLeaks<decltype(CMSF_Profile_SectionInfo::m_arrParts), CMSF_Profile_PartInfo>))
        << "a const section's list of parts hands out a changeable part";
    EXPECT_FALSE((NodeListLeaks<decltype(CMSF_Profile_PartInfo::m_arrElems), CMSF_Profile_ElemInfo>))
        << "a const part's list of elements hands out a changeable element";
    EXPECT_FALSE((NodeListLeaks<decltype(CMSF_Profile_ElemInfo::m_arrItems), CMSF_Profile_ItemInfo>))
        << "a const element's list of items hands out a changeable item";
    EXPECT_FALSE(SectionFillersLeak<CMSF_Profile_ProfileData>) << "a const profile fills in changeable sections";
    EXPECT_FALSE(PartFillersLeak<CMSF_Profile_SectionInfo>) << "a const section fills in changeable parts";
    EXPECT_FALSE(ItemFillerOrRefLeaks<CMSF_Profile_ElemInfo>)
        << "a const element fills in changeable items or names a changeable REF target";
    EXPECT_TRUE((FillersReadConst<CMSF_Profile_ProfileData, CMSF_Profile_SectionInfo, CMSF_Profile_ElemInfo>))
        << "a const node's fillers of const nodes, or its const REF target, are missing";
    EXPECT_TRUE((ParentsReadConst<CMSF_Profile_ItemInfo, CMSF_Profile_ElemInfo, CMSF_Profile_PartInfo, CMSF_Profile_SectionInfo>))
        << "a const node's parent is missing or changeable";
    EXPECT_TRUE(ResolversReadConst<CMSF_Profile_ItemInfo>) << "a const item's resolvers are missing or hand out changeable nodes";
    EXPECT_TRUE(SplittersReadConst<CMSF_Profile_ItemInfo>) << "a const item's value methods cannot be called";
    EXPECT_FALSE((FreeLookupsLeak<CMSF_Profile_ProfileData, CMSF_Profile_SectionInfo, CMSF_Profile_ElemInfo,
                                  CMSF_Profile_ItemInfo>))
        << "a free lookup hands out a changeable node for a const one";
    EXPECT_TRUE((FreeLookupsServeTheOwner<CMSF_Profile_ProfileData, CMSF_Profile_SectionInfo, CMSF_Profile_ElemInfo,
                                          CMSF_Profile_ItemInfo>))
        << "a free lookup no longer answers a changeable node with a changeable one";
    EXPECT_FALSE((ItemLookupsLeak<CMSF_Profile_SectionInfo, CMSF_Profile_ElemInfo>))
        << "a lookup of a member's items or of a section's kept parts hands out a changeable node for a const one";
    EXPECT_TRUE((ItemLookupsServeTheOwner<CMSF_Profile_SectionInfo, CMSF_Profile_ElemInfo>))
        << "a lookup of a member's items or of a section's kept parts no longer answers a changeable node with a "
           "changeable one, or takes no const item";
    EXPECT_FALSE(KeptAnswersLeak<CLabelIndexes>) << "a run's kept answers come out changeable";
    EXPECT_TRUE((MembersBuildThroughAConstPart<CMSF_Profile_PartInfo, CMSF_Profile_ElemInfo, CMSF_Profile_ItemInfo>))
        << "a lookup that builds a part's members takes no const part or answers a changeable member";
    EXPECT_FALSE((ParentLinkLeaks<decltype(CMSF_Profile_ItemInfo::m_pParentElem), CMSF_Profile_ElemInfo>))
        << "a const item's m_pParentElem hands out a changeable element";
    EXPECT_FALSE((ParentLinkLeaks<decltype(CMSF_Profile_ElemInfo::m_pParentPart), CMSF_Profile_PartInfo>))
        << "a const element's m_pParentPart hands out a changeable part";
    EXPECT_FALSE((ParentLinkLeaks<decltype(CMSF_Profile_PartInfo::m_pParentSection), CMSF_Profile_SectionInfo>))
        << "a const part's m_pParentSection hands out a changeable section";
    EXPECT_FALSE((ParentLinkLeaks<decltype(CMSF_Profile_SectionInfo::m_pParentProfile), CMSF_Profile_ProfileData>))
        << "a const section's m_pParentProfile hands out a changeable profile";
    EXPECT_TRUE((ParentLinkServesTheOwner<decltype(CMSF_Profile_ItemInfo::m_pParentElem), CMSF_Profile_ElemInfo>
                 && ParentLinkServesTheOwner<decltype(CMSF_Profile_ElemInfo::m_pParentPart), CMSF_Profile_PartInfo>
                 && ParentLinkServesTheOwner<decltype(CMSF_Profile_PartInfo::m_pParentSection), CMSF_Profile_SectionInfo>
                 && ParentLinkServesTheOwner<decltype(CMSF_Profile_SectionInfo::m_pParentProfile),
                                             CMSF_Profile_ProfileData>))
        << "a changeable node's parent link cannot be followed, set or cleared, or is bigger than a pointer";
}
