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

// A communication interface for sequences: parameters P2 and P3 (read and
// write) and a METHOD part, which it returns.
CMSF_Profile_PartInfo* AddSequenceInterface(CRuleProfile& profile)
{
    CMSF_Profile_PartInfo* pParam = profile.Part("Comm", SECTIONTYPE_COMM_IF, "Param", PARTTYPE_COMM_IF_PARAMETER);
    for (const char* label : {"P2", "P3"}) {
        CRuleProfile::Elem(pParam, {label,
                                    {{ITEMTYPE_NAME, {label}},
                                     {ITEMTYPE_DATATYPE, {"WORD"}},
                                     {ITEMTYPE_DEFAULT, {"0x10"}},
                                     {ITEMTYPE_ACCESS, {"RW"}}}});
    }
    return profile.Part("Comm", SECTIONTYPE_COMM_IF, "Met", PARTTYPE_METHOD);
}

// A method: NAME, TARGET and METHOD_TYPE, then the items.
CMSF_Profile_ElemInfo* AddMethod(CMSF_Profile_PartInfo* pMethods, const QString& label, const QStringList& target,
                                 QList<ST_ITEM_DEF> items = {})
{
    items.prepend({ITEMTYPE_METHOD_TYPE, {"PARAMETER"}});
    items.prepend({ITEMTYPE_TARGET, target});
    items.prepend({ITEMTYPE_NAME, {label}});
    return CRuleProfile::Elem(pMethods, {label, items});
}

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
        // A SEQ step of a target list may hold no value relative to a
        // target: a REQUEST_DATA kept in a method is none.
        {"a listed step's kept relative value",
         [&](CRuleProfile& profile, bool bKept) {
             CMSF_Profile_PartInfo* pMethods = AddSequenceInterface(profile);
             AddMethod(pMethods, "M", {"SEQ_TARGET"}, {{ITEMTYPE_RELATED_METHOD, {"SEQ Listed"}}});
             CMSF_Profile_ElemInfo* pListed = AddMethod(pMethods, "Listed", {"Param.P2", "Param.P3"});
             if (bKept)
                 pListed->AddItem(NewItem(ITEMTYPE_REQUEST_DATA, {"$(VALUE)"}));
         }},
        // A PRE step's data are counted against their registers or types
        // as its columns show them: a method shows no request.
        {"a PRE step's kept request data and type",
         [&](CRuleProfile& profile, bool bKept) {
             CMSF_Profile_PartInfo* pMethods = AddSequenceInterface(profile);
             AddMethod(pMethods, "M", {"Param.P2"}, {{ITEMTYPE_RELATED_METHOD, {"PRE Step"}}});
             CMSF_Profile_ElemInfo* pStep = AddMethod(pMethods, "Step", {"PARENT_TARGET"});
             if (bKept) {
                 pStep->AddItem(NewItem(ITEMTYPE_REQUEST_DATA, {"1", "2"}));
                 pStep->AddItem(NewItem(ITEMTYPE_REQUEST_DATATYPE, {"WORD"}));
             }
         }},
        // A list REF's targets are compared by what their columns show: an
        // ASSIGN kept in a block parameter differs from nothing.
        {"a REF list's targets with kept values that differ",
         [&](CRuleProfile& profile, bool bKept) {
             CMSF_Profile_PartInfo* pParams = param(profile);
             CMSF_Profile_ElemInfo* pA = CRuleProfile::Elem(pParams, {"A", kSpeed});
             CMSF_Profile_ElemInfo* pB = CRuleProfile::Elem(pParams, {"B", kSpeed});
             CRuleProfile::Elem(profile.Part("Comm", SECTIONTYPE_COMM_IF, "CP", PARTTYPE_COMM_IF_PARAMETER),
                                {"R", {{ITEMTYPE_REF, {"Blk.Params.A", "Blk.Params.B"}}}});
             if (bKept) {
                 pA->AddItem(NewItem(ITEMTYPE_ASSIGN, {"D1"}));
                 pB->AddItem(NewItem(ITEMTYPE_ASSIGN, {"D2"}));
             }
         }},
        // A structure member without a data type takes the one its REF's
        // target shows: a command shows none, so the member is not laid
        // over its neighbour.
        {"a struct member's REF to a kept DATATYPE",
         [&](CRuleProfile& profile, bool bKept) {
             CMSF_Profile_PartInfo* pCmd = profile.Part("Comm", SECTIONTYPE_COMM_IF, "Cmd", PARTTYPE_COMM_IF_COMMAND);
             CMSF_Profile_ElemInfo* pC1 = CRuleProfile::Elem(pCmd, {"C1", {{ITEMTYPE_NAME, {"c1"}}}});
             CRuleProfile::Elems(
                 profile.Part("Comm", SECTIONTYPE_COMM_IF, "St", PARTTYPE_STRUCT),
                 {{"M1", {{ITEMTYPE_NAME, {"m1"}}, {ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_OFFSET, {"0.0"}}}},
                  {"M2", {{ITEMTYPE_NAME, {"m2"}}, {ITEMTYPE_OFFSET, {"0.8"}}, {ITEMTYPE_REF, {"Cmd.C1"}}}}});
             if (bKept)
                 pC1->AddItem(NewItem(ITEMTYPE_DATATYPE, {"WORD"}));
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

// A TARGET "W.*" stands for the elements of the part W that a save keeps,
// and "*" may stand only for a part a save keeps: the check reads the
// profile as its written file, where a part of no known type is gone. Each
// case checks a profile with and without such a part and expects the same
// messages.
TEST_F(HiddenItemsCheckTest, AWildcardLeadsOnlyIntoAPartASaveKeeps)
{
    const auto method = [](CRuleProfile& profile) {
        AddMethod(profile.Part("Comm", SECTIONTYPE_COMM_IF, "Met", PARTTYPE_METHOD), "M", {"W.*"});
    };
    // Ahead of the kept part "w" of one element, or after it: a part "W" of no
    // known type, with two elements.
    const auto unknown = [](CRuleProfile& profile) {
        CMSF_Profile_PartInfo* pUnknown = profile.Part("Comm", SECTIONTYPE_COMM_IF, "W", PARTTYPE_UNKNOW_PART);
        CRuleProfile::Elems(pUnknown, {{"A", {}}, {"B", {}}});
    };
    const auto kept = [](CRuleProfile& profile) {
        CRuleProfile::Elem(profile.Part("Comm", SECTIONTYPE_COMM_IF, "w", PARTTYPE_COMM_IF_PARAMETER),
                           {"A", {{ITEMTYPE_NAME, {"a"}}, {ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ACCESS, {"RW"}}}});
    };
    const struct {
        const char* name;
        std::function<void(CRuleProfile&, bool)> build;  // with the unknown part when the flag is set
    } cases[] = {
        // "W.*" stands for the kept part's one element, so the value is
        // "W.*" itself, whose part label differs in case from the kept one.
        {"ahead of a kept part of the label in other case", [&](CRuleProfile& profile, bool bUnknown) {
             method(profile);
             if (bUnknown)
                 unknown(profile);
             kept(profile);
         }},
        // "*" names no part the written file has, however a part of no
        // known type is labelled.
        {"after a kept part of the label in other case", [&](CRuleProfile& profile, bool bUnknown) {
             method(profile);
             kept(profile);
             if (bUnknown)
                 unknown(profile);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRuleProfile plain;
        c.build(plain, false);
        const QStringList expected = MessageLines(Check(plain));
        // The written file's "W.*" stands for "w"'s one element.
        EXPECT_EQ(Summary(m_arrLast, {40068}).size(), 1) << Dump(m_arrLast);
        CRuleProfile withUnknown;
        c.build(withUnknown, true);
        EXPECT_EQ(MessageLines(Check(withUnknown)), expected);
    }
}
