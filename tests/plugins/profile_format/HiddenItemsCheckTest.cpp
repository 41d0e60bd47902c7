// Items a member holds that no column shows (a second item of a column,
// one of a type the part has no column for, a condition beyond the part's
// counts) are kept but never judged by the format check: every message
// points at a cell, and such an item has none.

#include "tests/plugins/profile_format/RuleCheckFixture.h"

#include <functional>

namespace {

using namespace RuleCheck;

// A block with a parameter "Speed" and a decision table on it: one
// condition and one result, a row and the default row.
void AddBlock(CRuleProfile& profile, const QList<ST_ITEM_DEF>& speed)
{
    CMSF_Profile_PartInfo* pParam = profile.Part("Blk", SECTIONTYPE_BLOCK, "Params", PARTTYPE_BLOCK_PARAMETER);
    CRuleProfile::Elem(pParam, {"Speed", speed});
    CMSF_Profile_PartInfo* pCond = profile.Part("Blk", SECTIONTYPE_BLOCK, "Cond", PARTTYPE_CONDITION);
    pCond->m_dwConditionNumber = 1;
    pCond->m_dwResultNumber = 1;
    CRuleProfile::Elems(pCond, {
                                   {"Vars", {{ITEMTYPE_CONDITIONVAR_BASE + 1, {"$(Params.Speed)"}}}},
                                   {"Row1", {{ITEMTYPE_CONDITION_BASE + 1, {"1"}}, {ITEMTYPE_RESULT_BASE + 1, {"2"}}}},
                                   {"Row2",
                                    {{ITEMTYPE_CONDITION_BASE + 1, {"DEFAULT"}}, {ITEMTYPE_RESULT_BASE + 1, {"3"}}}},
                               });
}

const QList<ST_ITEM_DEF> kSpeed = {
    {ITEMTYPE_NAME, {"speed"}},
    {ITEMTYPE_DATATYPE, {"WORD"}},
    {ITEMTYPE_DEFAULT, {"0x0001"}},
    {ITEMTYPE_ACCESS, {"RW"}},
};

class HiddenItemsCheckTest : public CRuleCheckTest
{
protected:
    // The messages of the block, with `hide` given the chance to add an
    // item to it.
    QStringList CheckBlock(const std::function<void(CRuleProfile&)>& hide)
    {
        CRuleProfile profile;
        AddBlock(profile, kSpeed);
        if (hide)
            hide(profile);
        return MessageLines(Check(profile));
    }
};

// The element of the part at the row.
CMSF_Profile_ElemInfo* ElemAt(CRuleProfile& profile, const char* part, int row)
{
    return profile.profile.FindSection("Blk")->FindPart(part)->m_arrElems[row];
}

}  // namespace

TEST_F(HiddenItemsCheckTest, AnItemNoColumnShowsIsNeverJudged)
{
    const struct {
        const char* name;
        const char* part;
        int row;
        ST_ITEM_DEF item;
    } cases[] = {
        {"a second DEFAULT", "Params", 0, {ITEMTYPE_DEFAULT, {"not a word"}}},
        {"a CODE in a parameter", "Params", 0, {ITEMTYPE_CODE, {"not a word"}}},
        {"a CONDITION2 beyond the count", "Cond", 1, {ITEMTYPE_CONDITION_BASE + 2, {"$(Nowhere.Gone)"}}},
        {"a RESULT2 beyond the count", "Cond", 1, {ITEMTYPE_RESULT_BASE + 2, {"$(Nowhere.Gone)"}}},
        {"a variable outside the variable row", "Cond", 1, {ITEMTYPE_CONDITIONVAR_BASE + 1, {"$(Nowhere.Gone)"}}},
    };
    const QStringList plain = CheckBlock(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList hidden = CheckBlock([&](CRuleProfile& profile) {
            ElemAt(profile, c.part, c.row)->AddItem(NewItem(c.item.dwType, c.item.values, c.item.dwDataKind));
        });
        EXPECT_EQ(hidden, plain);
    }
}

// The column's own item is judged as before: the same value in the cell
// the user sees gives the message, at the cell that shows it.
TEST_F(HiddenItemsCheckTest, TheShownItemIsStillJudged)
{
    CRuleProfile profile;
    QList<ST_ITEM_DEF> speed = kSpeed;
    speed[2] = {ITEMTYPE_DEFAULT, {"not a word"}};
    speed.append({ITEMTYPE_DEFAULT, {"0x0001"}});
    AddBlock(profile, speed);
    const QStringList messages = MessageLines(Check(profile));
    EXPECT_TRUE(messages.contains(QStringLiteral("40035 0 %1 **Error** Blk section, Params part, [No1, DEFAULT item]: "
                                                 "The value is invalid. Delete extra space.")
                                      .arg(ITEMTYPE_DEFAULT)))
        << messages.join(u'\n').toStdString();
}

// A reference leads only to items a cell shows: a REF kept in a part
// without a REF column, or an item of a type its part has no column for,
// is written by no save, so the check reads the member as its saved file
// will read. Each case checks a profile with and without the kept item and
// expects the same messages.
TEST_F(HiddenItemsCheckTest, AReferenceNeverLeadsToAnItemNoCellShows)
{
    using FBuild = std::function<void(CRuleProfile&, bool)>;
    const auto param = [](CRuleProfile& profile) {
        return profile.Part("Blk", SECTIONTYPE_BLOCK, "Params", PARTTYPE_BLOCK_PARAMETER);
    };
    const struct {
        const char* name;
        FBuild build;  // with the kept item when the flag is set
    } cases[] = {
        // The LABEL2 the REF would lead to duplicates the target's own.
        {"a kept REF is not followed to a LABEL2",
         [&](CRuleProfile& profile, bool bKept) {
             CMSF_Profile_PartInfo* pParams = param(profile);
             CRuleProfile::Elem(pParams, {"P", {{ITEMTYPE_LABEL2, {"two"}}, {ITEMTYPE_NAME, {"p"}},
                                                {ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ACCESS, {"RW"}}}});
             CMSF_Profile_ElemInfo* pQ = CRuleProfile::Elem(
                 pParams, {"Q", {{ITEMTYPE_NAME, {"q"}}, {ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ACCESS, {"RW"}}}});
             if (bKept)
                 pQ->AddItem(NewItem(ITEMTYPE_REF, {"P"}));
         }},
        // The required DATATYPE is omitted although the kept REF names a
        // member that has one.
        {"a kept REF does not stand for omitted items",
         [&](CRuleProfile& profile, bool bKept) {
             CMSF_Profile_PartInfo* pParams = param(profile);
             CRuleProfile::Elem(pParams, {"P", {{ITEMTYPE_NAME, {"p"}}, {ITEMTYPE_DATATYPE, {"WORD"}},
                                                {ITEMTYPE_ACCESS, {"RW"}}}});
             CMSF_Profile_ElemInfo* pQ = CRuleProfile::Elem(pParams, {"Q", {{ITEMTYPE_NAME, {"q"}}}});
             if (bKept)
                 pQ->AddItem(NewItem(ITEMTYPE_REF, {"P"}));
         }},
        // The dedicated-tool members are asked for only when the flag's
        // own DATA is 1, not a DATA its kept REF leads to.
        {"a kept REF of an information member",
         [&](CRuleProfile& profile, bool bKept) {
             CMSF_Profile_PartInfo* pInfo = profile.Part("Dev", SECTIONTYPE_DEVICE, "Info", PARTTYPE_DEVICE_INFO);
             CRuleProfile::Elem(pInfo, {"One", {{ITEMTYPE_DATATYPE, {"BOOL"}}, {ITEMTYPE_DATA, {"1"}}}});
             CMSF_Profile_ElemInfo* pFlag =
                 CRuleProfile::Elem(pInfo, {"DedicatedToolFlg", {{ITEMTYPE_DATATYPE, {"BOOL"}}}});
             // A type a device with the tool may not declare.
             CRuleProfile::Elem(pInfo, {"ParamCooperateFlg", {{ITEMTYPE_DATATYPE, {"UINT8"}}}});
             if (bKept)
                 pFlag->AddItem(NewItem(ITEMTYPE_REF, {"One"}));
         }},
        // A RANGE taken from a table reads the RESULT1 of its rows; the
        // variable row shows none.
        {"a result reference to a RESULT the variable row keeps",
         [&](CRuleProfile& profile, bool bKept) {
             CRuleProfile::Elem(param(profile), {"P",
                                                 {{ITEMTYPE_NAME, {"p"}},
                                                  {ITEMTYPE_DATATYPE, {"WORD"}},
                                                  {ITEMTYPE_RANGE, {"Cond.RESULT1"}, ProfileInnerConst::DATAKIND_CONDITIONREF},
                                                  {ITEMTYPE_ACCESS, {"RW"}}}});
             CMSF_Profile_PartInfo* pCond = profile.Part("Blk", SECTIONTYPE_BLOCK, "Cond", PARTTYPE_CONDITION);
             pCond->m_dwConditionNumber = 1;
             pCond->m_dwResultNumber = 1;
             CMSF_Profile_ElemInfo* pVars =
                 CRuleProfile::Elem(pCond, {"Vars", {{ITEMTYPE_CONDITIONVAR_BASE + 1, {"$(Params.P.VALUE)"}}}});
             CRuleProfile::Elems(pCond, {{"Row1", {{ITEMTYPE_CONDITION_BASE + 1, {"1"}},
                                                   {ITEMTYPE_RESULT_BASE + 1, {"[0,5]"}}}},
                                         {"Row2", {{ITEMTYPE_CONDITION_BASE + 1, {"DEFAULT"}},
                                                   {ITEMTYPE_RESULT_BASE + 1, {"[0,9]"}}}}});
             if (bKept)
                 pVars->AddItem(NewItem(ITEMTYPE_RESULT_BASE + 1, {"Gone"}, ProfileInnerConst::DATAKIND_ENUMREF));
         }},
        // An item reference to a CODE that no column of a parameter shows
        // leads nowhere, as it will in the saved file.
        {"an item reference to a kept CODE",
         [&](CRuleProfile& profile, bool bKept) {
             CMSF_Profile_PartInfo* pParams =
                 profile.Part("Comm", SECTIONTYPE_COMM_IF, "CP", PARTTYPE_COMM_IF_PARAMETER);
             CMSF_Profile_ElemInfo* pP1 = CRuleProfile::Elem(
                 pParams, {"P1", {{ITEMTYPE_NAME, {"p1"}}, {ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ACCESS, {"RW"}}}});
             CRuleProfile::Elem(profile.Part("Comm", SECTIONTYPE_COMM_IF, "Met", PARTTYPE_METHOD),
                                {"Write",
                                 {{ITEMTYPE_NAME, {"write"}},
                                  {ITEMTYPE_TARGET, {"CP.P1"}},
                                  {ITEMTYPE_METHOD_TYPE, {"PARAMETER"}},
                                  {ITEMTYPE_WRITE_REGISTER, {"D100"}},
                                  {ITEMTYPE_WRITE_DATA, {"$(Comm.CP.P1.CODE)"}},
                                  {ITEMTYPE_WRITE_DATATYPE, {"WORD"}}}});
             if (bKept)
                 pP1->AddItem(NewItem(ITEMTYPE_CODE, {"D100"}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRuleProfile plain;
        c.build(plain, false);
        const QStringList expected = MessageLines(Check(plain));
        CRuleProfile kept;
        c.build(kept, true);
        EXPECT_EQ(MessageLines(Check(kept)), expected);
    }
}

// A section or part of a type the program does not know is named when its
// file is opened and left out by every save: the check does not judge it,
// so it stops no export over a place the tree does not show.
TEST_F(HiddenItemsCheckTest, WhatASaveLeavesOutIsNotJudged)
{
    const QStringList plain = CheckBlock(nullptr);
    const QStringList withUnknown = CheckBlock([](CRuleProfile& profile) {
        // An unknown section holding a parameter part whose member lacks
        // every required item, and an empty part of no known type.
        CMSF_Profile_PartInfo* pInner = profile.Part("FS", SECTIONTYPE_UNKNOW, "Inner", PARTTYPE_BLOCK_PARAMETER);
        CRuleProfile::Elem(pInner, {"Bare", {}});
        profile.Part("Blk", SECTIONTYPE_BLOCK, "FP", PARTTYPE_UNKNOW_PART);
    });
    EXPECT_EQ(withUnknown, plain);
}
