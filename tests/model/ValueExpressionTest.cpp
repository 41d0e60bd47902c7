// Value expressions: condition tokens, bit conditions, "*" targets,
// structure-member addresses, condition results and variable references.

#include "model/LabelIndex.h"
#include "model/MemberColumns.h"
#include "model/ValueExpression.h"

#include "ValueTestProfile.h"
#include "platform/CheckedIndex.h"
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

using namespace ProfileInnerConst;
using namespace ValueTest;

namespace {

// CodeOf turns an exception into its code, and the tests read 0 as nothing raised. In
// OperationsRefuseOtherKindsAndMissingValues, kApi marks a call on an item of the wrong kind, and
// kDesc marks an item of the right kind whose values are missing. Keep the two apart when adding
// cases.
const quint32 kDesc = CMSF_Profile_InvalidDescException::Code;
const quint32 kApi = CMSF_Profile_InvalidAPICallException::Code;

// Communication-interface section Blk:
//   Vars   parameters with ASSIGN and REF columns:
//          E1 (ASSIGN D0, DATATYPE WORD), E2 (ASSIGN D1), E3 (REF E1),
//          S1..S3, SD, SRef, Base, ...: structure variables of St
//          Here: the element of the test items
//   St     STRUCT members with their OFFSET
//   Cmds   commands with a REF column:
//          C1 (ARGUMENT Args), C2 (REF C1), CEmpty (ARGUMENT EmptyArgs)
//   Args   A1 (DATATYPE WORD), A2 (DATATYPE BOOL); EmptyArgs: none
//   Msgs   one message per TARGET form
//   COND   CONDITION part of three conditions and two results: variable
//          row and two rows
// Section Sec: Far (S9, a variable of Blk.St), COND2 (CONDITION)
class ValueExpressionTest : public ::testing::Test
{
protected:
    // Declared first because members are initialised in declaration order, and the initialisers
    // below take their sections and parts from p. Moving it down would have them use a profile
    // that is not yet constructed.
    CTestProfile p;
    CMSF_Profile_SectionInfo* pBlk = p.AddSection("Blk");
    CMSF_Profile_SectionInfo* pSec = p.AddSection("Sec");
    CMSF_Profile_PartInfo* pVars = Part(pBlk, "Vars", PARTTYPE_COMM_IF_PARAMETER);
    CMSF_Profile_PartInfo* pSt = Part(pBlk, "St", PARTTYPE_STRUCT);
    CMSF_Profile_PartInfo* pCmds = Part(pBlk, "Cmds", PARTTYPE_COMM_IF_COMMAND);
    CMSF_Profile_PartInfo* pArgs = Part(pBlk, "Args", PARTTYPE_COMMAND_ARGUMENT);
    CMSF_Profile_PartInfo* pEmptyArgs = Part(pBlk, "EmptyArgs", PARTTYPE_COMMAND_ARGUMENT);
    CMSF_Profile_PartInfo* pMsgs = Part(pBlk, "Msgs", PARTTYPE_MESSAGE);
    CMSF_Profile_PartInfo* pCond = Part(pBlk, "COND", PARTTYPE_CONDITION);
    CMSF_Profile_PartInfo* pFar = Part(pSec, "Far", PARTTYPE_COMM_IF_PARAMETER);
    CMSF_Profile_PartInfo* pCond2 = Part(pSec, "COND2", PARTTYPE_CONDITION);
    // Parts whose members keep items no column of theirs shows: a block
    // parameter's ASSIGN, a structure member's TARGET.
    CMSF_Profile_PartInfo* pKeeps = Part(pBlk, "Keeps", PARTTYPE_BLOCK_PARAMETER);
    CMSF_Profile_PartInfo* pKeepsSt = Part(pBlk, "KeepsSt", PARTTYPE_STRUCT);
    // Null until the constructor body adds the element to pVars. Item() falls back on it, so short
    // labels in test texts are looked up from Blk.Vars.
    CMSF_Profile_ElemInfo* pHere = nullptr;

    // The default member initialisers have run by now, so the parts exist and the body has just to
    // fill them. GoogleTest builds a new fixture for each test, which is why tests may add
    // members, change types or reorder items without undoing it.
    ValueExpressionTest()
    {
        Elem(pVars, "E1", {NewItem(ITEMTYPE_ASSIGN, {"D0"}), NewItem(ITEMTYPE_DATATYPE, {"WORD"})});
        Elem(pVars, "E2", {NewItem(ITEMTYPE_ASSIGN, {"D1"})});
        // E3 has no ASSIGN of its own. ReferencedItemsTable relies on this: asking for ASSIGN
        // through E3 must follow the REF and give E1's D0.
        Elem(pVars, "E3", {NewItem(ITEMTYPE_REF, {"E1"})});
        // The bases of S1, S2 and S3 differ in form on purpose: S1 has a bit after the dot, S2 and
        // S3 have none. The address table adds St's offsets to them.
        StructVar(pVars, "S1", "St", "RWw10.2");
        StructVar(pVars, "S2", "St", "RX0");
        StructVar(pVars, "S3", "St", "RWr0");
        // A base of the D form is refused: SD#M1 raises kDesc although both the variable and the
        // member exist.
        StructVar(pVars, "SD", "St", "D100");
        // The base is itself a reference, to Base's RY4 below. It has to be resolved before the
        // offset is added, so SRef#M1 comes out as RY5.3.
        StructVar(pVars, "SRef", "St", "$(Vars.Base.ASSIGN)");
        // Blanks around and inside the base are dropped. It reads as RWw10, and with offset F the
        // address is RWw1F.0.
        StructVar(pVars, "SBlank", "St", " RWw 1 0 ");
        // Nope names no part, so a member address through this variable raises kDesc even though
        // its base is usable.
        StructVar(pVars, "SBadStruct", "Nope", "RX0");
        Elem(pVars, "Base", {NewItem(ITEMTYPE_ASSIGN, {"RY4"})});
        // The type is given as plain text, without DATAKIND_STRUCTREF, so SPlainType#M1 has no
        // structure to find M1 in and raises kDesc.
        Elem(pVars, "SPlainType", {NewItem(ITEMTYPE_DATATYPE, {"WORD"}), NewItem(ITEMTYPE_ASSIGN, {"RX0"})});
        // The opposite gap to SPlainType: the structure is found, but no ASSIGN gives a base to
        // add the offset to.
        Elem(pVars, "SNoAssign", {NewItem(ITEMTYPE_DATATYPE, {"St"}, DATAKIND_STRUCTREF)});
        pHere = Elem(pVars, "Here", {});
        // The structure is named with its section because S9 lies in Sec while St lies in Blk.
        StructVar(pFar, "S9", "Blk.St", "RWw0");
        StructVar(pKeeps, "SKept", "Blk.St", "RWw0");
        Elem(pKeepsSt, "MKept", {NewItem(ITEMTYPE_TARGET, {"Args.*"})});

        // An offset is number.bit. M1 on S1 adds the two sides of the dot separately: 10+1 and 2+3
        // give RWw11.5.
        Elem(pSt, "M1", {NewItem(ITEMTYPE_OFFSET, {"1.3"})});
        // An offset without a dot counts as bit 0, and F is a hexadecimal digit: on S2, whose base
        // is RX0, it gives RXF.0.
        Elem(pSt, "MF", {NewItem(ITEMTYPE_OFFSET, {"F"})});
        Elem(pSt, "M10", {NewItem(ITEMTYPE_OFFSET, {"10"})});
        // A dot with nothing before it is refused, and so is one with nothing after it in the next
        // member. Neither is read as if a 0 stood there.
        Elem(pSt, "MDotFirst", {NewItem(ITEMTYPE_OFFSET, {".5"})});
        Elem(pSt, "MDotLast", {NewItem(ITEMTYPE_OFFSET, {"1."})});
        // A well-formed offset that takes S2's base of 0 below zero. The address is refused, not
        // wrapped round.
        Elem(pSt, "MNeg", {NewItem(ITEMTYPE_OFFSET, {"-100.0"})});
        Elem(pSt, "MNoOffset", {});

        Elem(pCmds, "C1", {NewItem(ITEMTYPE_ARGUMENT, {"Args"})});
        // C2 has no ARGUMENT, so "ARGUMENT.*" on a message that targets it has to go through the
        // REF to C1 to reach Args.
        Elem(pCmds, "C2", {NewItem(ITEMTYPE_REF, {"C1"})});
        Elem(pCmds, "CEmpty", {NewItem(ITEMTYPE_ARGUMENT, {"EmptyArgs"})});
        Elem(pArgs, "A1", {NewItem(ITEMTYPE_DATATYPE, {"WORD"})});
        Elem(pArgs, "A2", {NewItem(ITEMTYPE_DATATYPE, {"BOOL"})});

        // The labels become several values of one TARGET item, so "*" in MList stands for E1 and
        // E2, in that order.
        Message("MList", {"Vars.E1", "Vars.E2"});
        Message("MOne", {"Vars.E3"});
        Message("MStar", {"Args.*"});
        Message("MCmd", {"Cmds.C1"});
        Message("MCmdRef", {"Cmds.C2"});
        Message("MCmdEmpty", {"Cmds.CEmpty"});
        Message("MMissing", {"Vars.Nope"});
        // The value is marked as an enum reference, not a path to an element. "*" then designates
        // nothing, and no error is raised.
        Elem(pMsgs, "MEnum", {NewItem(ITEMTYPE_TARGET, {"X"}, DATAKIND_ENUMREF)});
        Elem(pMsgs, "MNone", {});

        // Variable row, then rows of conditions and results.
        pCond->m_dwConditionNumber = 3;
        // The counts bound which columns exist: three conditions and two results here.
        // ConditionResultTableHoldsOnlyTheCellsItsCountsShow covers items that lie beyond them.
        pCond->m_dwResultNumber = 2;
        // Types 57 and 58 are the two variables, with a NAME between them that must not be taken
        // for one. The second path carries its section and the first does not; both must resolve.
        Elem(pCond, "Var", {NewItem(57, {"$(Vars.E1.VALUE)"}), NewItem(ITEMTYPE_NAME, {"n"}),
                            NewItem(58, {"$(Blk.Vars.E2.VALUE)"})});
        // Conditions are types 89 to 91 and results 121 and 122, so COND.RESULT2 reads type 122.
        // That cell has two values, to show that a result is copied with its whole value list.
        Elem(pCond, "R1", {NewItem(89, {"1"}), NewItem(90, {"0"}), NewItem(121, {"A"}), NewItem(122, {"B", "B2"}),
                           NewItem(91, {"x"})});
        // R2 has no item of type 122. A table asked for RESULT2 still holds this row, with a null
        // result.
        Elem(pCond, "R2", {NewItem(89, {"0"}), NewItem(121, {"C"})});
        pCond2->m_dwConditionNumber = 1;
        pCond2->m_dwResultNumber = 1;
        // The variable leads to no element, so reading Sec.COND2.RESULT1 raises kDesc although the
        // part and its result exist.
        Elem(pCond2, "Var", {NewItem(57, {"$(Vars.Nope.VALUE)"})});
        Elem(pCond2, "R1", {NewItem(121, {"D"})});
    }

    // The profile file holds decision tables only in block sections, and
    // their variables there are the block's parameters: the condition tests
    // see both sections as block sections and Vars as block parameters.
    void AsBlockSections()
    {
        // Changes types alone; labels and members stay as the constructor made them. The four
        // tests of condition results call it first, before anything is looked up.
        pBlk->m_dwSectionType = SECTIONTYPE_BLOCK;
        pSec->m_dwSectionType = SECTIONTYPE_BLOCK;
        pVars->m_dwPartType = PARTTYPE_BLOCK_PARAMETER;
    }

    static CMSF_Profile_PartInfo* Part(CMSF_Profile_SectionInfo* pSection, const QString& label, quint32 type)
    {
        return CTestProfile::AddPart(pSection, label, type);
    }
    static CMSF_Profile_ElemInfo* Elem(CMSF_Profile_PartInfo* pPart, const QString& label,
                                       std::initializer_list<CMSF_Profile_ItemInfo*> items)
    {
        return CTestProfile::AddElem(pPart, label, items);
    }
    static void StructVar(CMSF_Profile_PartInfo* pPart, const QString& label, const QString& st, const QString& base)
    {
        // The two items a member address needs: DATATYPE, marked as a structure reference, leads
        // to the members, and ASSIGN gives the base.
        Elem(pPart, label, {NewItem(ITEMTYPE_DATATYPE, {st}, DATAKIND_STRUCTREF), NewItem(ITEMTYPE_ASSIGN, {base})});
    }
    void Message(const QString& label, const QStringList& targets)
    {
        Elem(pMsgs, label, {NewItem(ITEMTYPE_TARGET, targets)});
    }

    // A temporary item of the type and text in element `owner` (Vars.Here by default).
    ItemPtr Item(quint32 type, const QString& text, quint32 dataKind = DATAKIND_ITEM,
                 CMSF_Profile_ElemInfo* pOwner = nullptr)
    {
        // The owner decides where short labels and "*" are looked up. The item names the owner as
        // its parent but is not put in the owner's item list, so it leaves the profile as it was.
        return CTestProfile::Temp(pOwner ? pOwner : pHere, type, text, dataKind);
    }
    ItemPtr InMessage(const char* message, const QString& text)
    {
        // The item sits in a message because "*" stands for whatever the TARGET of the item's own
        // element designates.
        return Item(ITEMTYPE_REQUEST_DATA, text, DATAKIND_ITEM, pMsgs->FindElem(message));
    }
};

// ---------------------------------------------------------------- conditions

struct ConditionCase {
    // Filled with __LINE__ and printed on failure. The checks run in a loop, so their own position
    // would not tell which row failed.
    int line;
    quint32 type;
    const char* text;
    QStringList tokens;  // empty: raises `code`
    quint32 code;
    bool bForceKind;     // a text the classification does not call a condition
};

// Tokens come in postfix order, operands before their operator: A==1&&B!=2 gives A 1 == B 2 != &&.
// A run of && joins from the left. An END_CONDITION has its wait time first, or 0 when there is no
// WAIT. Two-character operators are matched before "<" and ">", but "=<" is not one of them, so
// A=<1 is cut at "<" and leaves "A=" as the operand.
const ConditionCase kConditionCases[] = {
    {__LINE__, ITEMTYPE_INTERLOCK, "A==1&&B!=2", {"A", "1", "==", "B", "2", "!=", "&&"}, 0, false},
    {__LINE__, ITEMTYPE_INTERLOCK, "A<B&&C>=1", {"A", "B", "<", "C", "1", ">=", "&&"}, 0, false},
    {__LINE__, ITEMTYPE_INTERLOCK, "A<=1&&B>2", {"A", "1", "<=", "B", "2", ">", "&&"}, 0, false},
    {__LINE__, ITEMTYPE_INTERLOCK, "A=<1", {"A=", "1", "<"}, 0, false},
    {__LINE__, ITEMTYPE_INTERLOCK, "A == 1", {"A", "1", "=="}, 0, false},
    {__LINE__, ITEMTYPE_ERR_CONDITION, "A==1&&B==2&&C==3",
     {"A", "1", "==", "B", "2", "==", "&&", "C", "3", "==", "&&"}, 0, false},
    {__LINE__, ITEMTYPE_ERR_CONDITION, "A&&B==1", {"A", "B", "1", "==", "&&"}, 0, false},
    {__LINE__, ITEMTYPE_ERR_CONDITION, "(A)==1", {"(A)", "1", "=="}, 0, false},
    {__LINE__, ITEMTYPE_END_CONDITION, "WAIT(100),X==1", {"100", "X", "1", "=="}, 0, false},
    {__LINE__, ITEMTYPE_END_CONDITION, "WAIT( 100 ), X == 1", {"100", "X", "1", "=="}, 0, false},
    {__LINE__, ITEMTYPE_END_CONDITION, "X==1", {"0", "X", "1", "=="}, 0, false},
    {__LINE__, ITEMTYPE_END_CONDITION, "WAIT(50)", {"50"}, 0, false},
    {__LINE__, ITEMTYPE_END_CONDITION, "WAIT(5),==1", {"5", "1", "=="}, 0, false},
    {__LINE__, ITEMTYPE_END_CONDITION, "WAIT(100),", {}, kDesc, true},
    {__LINE__, ITEMTYPE_END_CONDITION, "WAIT(),X==1", {}, kDesc, false},
    {__LINE__, ITEMTYPE_END_CONDITION, "WAIT(5),X", {}, kDesc, true},
    {__LINE__, ITEMTYPE_END_CONDITION, "X==1,Y==2", {}, kDesc, false},
    {__LINE__, ITEMTYPE_INTERLOCK, "WAIT(1)==2", {}, kDesc, false},
    {__LINE__, ITEMTYPE_INTERLOCK, "A==1,B==2", {}, kDesc, false},
    {__LINE__, ITEMTYPE_ERR_CONDITION, "AB", {}, kDesc, true},
    {__LINE__, ITEMTYPE_ERR_CONDITION, "   ", {}, kDesc, true},
};

}  // namespace

// Runs each row through SplitWaitCondition and checks the code, the token texts and the links of
// the new tokens. A row that raises must also leave the token array empty.
TEST_F(ValueExpressionTest, SplitWaitConditionTable)
{
    for (const ConditionCase& c : kConditionCases) {
        ItemPtr pItem = Item(c.type, QString::fromUtf8(c.text), DATAKIND_ITEM);
        // Without this, a text not classified as a condition would be turned away with kApi, and
        // the split itself would not be reached. Setting the kind by hand lets the row test how
        // the split handles malformed text.
        if (c.bForceKind)
            pItem->m_dwValueKind = VALUEKIND_CONDITION_EXPR;
        CMSF_Profile_ItemArray tokens;
        const quint32 code = CodeOf([&] { pItem->SplitWaitCondition(tokens); });
        EXPECT_EQ(code, c.code) << "line " << c.line;
        EXPECT_EQ(Texts(tokens), c.tokens) << "line " << c.line;
        for (const CMSF_Profile_ItemInfo* pToken : std::as_const(tokens)) {
            EXPECT_EQ(pToken->m_dwItemType, c.type);
            EXPECT_EQ(pToken->m_pParentElem, pHere);
            EXPECT_EQ(pToken->m_arrData.size(), 1);
        }
        // The tokens are new items that belong to the caller. This differs from
        // GetReferencedItems, whose results belong to the profile and must not be deleted.
        DeleteItemInfoArray(tokens);
    }
    // Tokens name pHere as their parent, yet none was added to its list. Otherwise deleting them
    // above would leave dangling pointers in the profile.
    EXPECT_TRUE(pHere->m_arrItems.isEmpty());
}

TEST_F(ValueExpressionTest, ConditionTokensKeepTheDataKindAndEmptyTheArrayFirst)
{
    ItemPtr pItem = Item(ITEMTYPE_INTERLOCK, "A==1", DATAKIND_NONE);
    CMSF_Profile_ItemInfo held;  // not the operation's to delete
    // The item lives on the stack, so the split has to drop the pointer from the array without
    // deleting it. After the call the array holds just the three new tokens, which is what makes
    // the delete at the end valid.
    CMSF_Profile_ItemArray tokens{&held};
    pItem->SplitWaitCondition(tokens);
    ASSERT_EQ(tokens.size(), 3);
    EXPECT_FALSE(tokens.contains(&held));
    EXPECT_EQ(tokens[0]->m_arrData[0].dwDataKind, static_cast<quint32>(DATAKIND_NONE));
    DeleteItemInfoArray(tokens);
}

// The kind is checked before the values. Plain text "A" gets kApi from these operations; an item
// that has the right kind but no values gets kDesc.
TEST_F(ValueExpressionTest, OperationsRefuseOtherKindsAndMissingValues)
{
    ItemPtr pPlain = Item(ITEMTYPE_INTERLOCK, "A");
    CMSF_Profile_ItemArray items;
    CMSF_Profile_ElemArray elems;
    QString address;
    CMSF_Profile_ElemInfo* pMember = nullptr;
    quint32 n = 0;
    _ST_MSF_PROFILE_CONDITION_RESULT_TABLE table;
    EXPECT_EQ(CodeOf([&] { pPlain->SplitWaitCondition(items); }), kApi);
    EXPECT_EQ(CodeOf([&] { pPlain->GetBitCondition(); }), kApi);
    EXPECT_EQ(CodeOf([&] { pPlain->GetAllValueElements(elems); }), kApi);
    EXPECT_EQ(CodeOf([&] { pPlain->GetReferencedItems(items); }), kApi);
    EXPECT_EQ(CodeOf([&] { pPlain->GetStructMemberAddress(address, pMember); }), kApi);
    EXPECT_EQ(CodeOf([&] { pPlain->GetResultRefPart(n); }), kApi);
    EXPECT_EQ(CodeOf([&] { pPlain->GetConditionResultItems(table); }), kApi);
    EXPECT_EQ(CodeOf([&] { pPlain->GetValueRefElem(); }), kApi);

    // Classified before its values went away.
    ItemPtr pGone = Item(ITEMTYPE_INTERLOCK, "A==1");
    // Asking for the kind makes the item keep it. When the values are cleared next, the item still
    // counts as a condition, so the call gets past the kind check and fails on the missing value
    // with kDesc.
    ASSERT_EQ(pGone->GetValueKind(), static_cast<quint32>(VALUEKIND_CONDITION_EXPR));
    pGone->m_arrData.clear();
    EXPECT_EQ(CodeOf([&] { pGone->SplitWaitCondition(items); }), kDesc);
    // The type alone makes this item a variable reference, so even without values it is refused
    // for its description and not for its kind.
    ItemPtr pNoValue(NewItem(ITEMTYPE_CONDITIONXVARIABLE, {}));
    EXPECT_EQ(CodeOf([&] { pNoValue->GetValueRefElem(); }), kDesc);
    EXPECT_TRUE(items.isEmpty());
}

// The text is cut at the first "=" and the right side is compared with ON exactly. FLAG==ON leaves
// "=ON" on the right, so it is read as off, and so are "on" in lower case and an empty right side.
// An empty name is an error.
TEST_F(ValueExpressionTest, BitConditionTable)
{
    struct Case {
        int line;
        const char* text;
        const char* name;  // null: raises InvalidDesc
        int bOn;
        bool bForceKind;
    };
    const Case cases[] = {
        {__LINE__, "FLAG = ON", "FLAG", 1, false}, {__LINE__, "FLAG=OFF", "FLAG", 0, false},
        {__LINE__, "FLAG==ON", "FLAG", 0, false},  {__LINE__, "FLAG=on", "FLAG", 0, false},
        {__LINE__, "FLAG=", "FLAG", 0, false},     {__LINE__, " =ON", nullptr, 0, false},
        {__LINE__, "=ON", nullptr, 0, true},       {__LINE__, "FLAG", nullptr, 0, true},
    };
    for (const Case& c : cases) {
        ItemPtr pItem = Item(ITEMTYPE_REQ_FLAG, QString::fromUtf8(c.text), DATAKIND_NONE);
        // Needed for "=ON" and "FLAG": the kind is set by hand so that the call fails on the
        // missing name or the missing "=", with kDesc, and not on the kind.
        if (c.bForceKind)
            pItem->m_dwValueKind = VALUEKIND_ASSIGN_EXPR;
        _ST_MSF_PROFILE_BIT_CONDITION bit;
        const quint32 code = CodeOf([&] { bit = pItem->GetBitCondition(); });
        // Borrowed from bit, which owns the name item and is created anew for each row. When the
        // call raises, bit keeps its initial state and the pointer is null.
        const CMSF_Profile_ItemInfo* pName = bit.pNameItem.get();
        if (!c.name) {
            EXPECT_EQ(code, kDesc) << "line " << c.line;
            EXPECT_FALSE(pName) << "line " << c.line;
            continue;
        }
        ASSERT_EQ(code, 0u) << "line " << c.line;
        ASSERT_TRUE(pName);
        // The name keeps the data kind of the item it was cut from, here DATAKIND_NONE, and not a
        // default one.
        EXPECT_EQ(pName->m_arrData.value(0), (_ST_MSF_PROFILE_DATAINFO{DATAKIND_NONE, c.name})) << "line " << c.line;
        EXPECT_EQ(pName->m_dwItemType, static_cast<quint32>(ITEMTYPE_REQ_FLAG));
        EXPECT_EQ(pName->m_pParentElem, pHere);
        EXPECT_EQ(bit.bAssign, 1);
        EXPECT_EQ(bit.bOn, c.bOn) << "line " << c.line;
    }
}

// ---------------------------------------------------------------- "*" targets

TEST_F(ValueExpressionTest, AllValueElementsTable)
{
    struct Case {
        int line;
        const char* message;
        const char* text;
        QStringList elems;
    };
    // "*" gives the elements the TARGET names, without following a REF: MOne gives E3 itself, not
    // E1. "ARGUMENT.*" goes one step further, from the command to the members of its argument
    // part. A target that is missing, of another kind or without arguments gives an empty list and
    // no error.
    const Case cases[] = {
        {__LINE__, "MList", "<$(*.VALUE)>", {"Blk.Vars.E1", "Blk.Vars.E2"}},
        {__LINE__, "MOne", "<$(*.VALUE)>", {"Blk.Vars.E3"}},
        {__LINE__, "MStar", "<$(*.VALUE)>", {"Blk.Args.A1", "Blk.Args.A2"}},
        {__LINE__, "MCmd", "<$(*.VALUE)>", {"Blk.Cmds.C1"}},
        {__LINE__, "MCmd", "<$(ARGUMENT.*.VALUE)>", {"Blk.Args.A1", "Blk.Args.A2"}},
        {__LINE__, "MCmdRef", "<$(ARGUMENT.*.VALUE)>", {"Blk.Args.A1", "Blk.Args.A2"}},
        {__LINE__, "MCmdEmpty", "<$(ARGUMENT.*.VALUE)>", {}},
        {__LINE__, "MList", "<$(ARGUMENT.*.VALUE)>", {}},
        {__LINE__, "MMissing", "<$(*.VALUE)>", {}},
        {__LINE__, "MEnum", "<$(*.VALUE)>", {}},
        {__LINE__, "MNone", "<$(*.VALUE)>", {}},
    };
    for (const Case& c : cases) {
        ItemPtr pItem = InMessage(c.message, QString::fromUtf8(c.text));
        // Starts with an element that is no expected answer, so a call that appends without
        // clearing, or returns early without clearing, fails the comparison.
        CMSF_Profile_ElemArray elems{pHere};
        pItem->GetAllValueElements(elems);
        EXPECT_EQ(Where(elems), c.elems) << "line " << c.line;
    }
    // A TARGET that no column of its member's part shows designates nothing.
    ItemPtr pKept = Item(ITEMTYPE_REQUEST_DATA, "<$(*.VALUE)>", DATAKIND_ITEM, pKeepsSt->FindElem("MKept"));
    CMSF_Profile_ElemArray elems{pHere};
    pKept->GetAllValueElements(elems);
    EXPECT_TRUE(elems.isEmpty());
}

TEST_F(ValueExpressionTest, AsteriskElementsOfOtherFormsAreNone)
{
    // Near misses: no angle brackets and no "*", a label after "*", a doubled "*", and a prefix
    // other than ARGUMENT. GetAsteriskElements clears the array for these and raises nothing,
    // where GetAllValueElements refuses an item of the wrong kind.
    for (const char* text : {"$(E1.VALUE)", "<$(*.X.VALUE)>", "<$(**.VALUE)>", "<$(Arg.*.VALUE)>"}) {
        ItemPtr pItem = InMessage("MList", QString::fromUtf8(text));
        CMSF_Profile_ElemArray elems{pHere};
        pItem->GetAsteriskElements(elems);
        EXPECT_TRUE(elems.isEmpty()) << text;
    }
    // Any kind and no value at all: nothing, and nothing raised.
    ItemPtr pNoValue(NewItem(ITEMTYPE_REQUEST_DATA, {}));
    // An item straight from NewItem has not been given an owner here. Setting MList as its parent
    // means a valid TARGET is at hand, so the empty result comes from the missing value.
    pNoValue->m_pParentElem = pMsgs->FindElem("MList");
    CMSF_Profile_ElemArray elems;
    pNoValue->GetAsteriskElements(elems);
    EXPECT_TRUE(elems.isEmpty());
}

TEST_F(ValueExpressionTest, ReferencedItemsTable)
{
    struct Case {
        int line;
        const char* message;
        const char* text;
        QStringList values;
        quint32 code;
    };
    // Members without the asked item are passed over: E2 has no DATATYPE, so MList gives one WORD.
    // An unknown keyword is noticed when there is a member to ask: FOO raises kDesc on C1's
    // arguments but gives an empty list on CEmpty, which has none.
    const Case cases[] = {
        {__LINE__, "MList", "<$(*.ASSIGN)>", {"D0", "D1"}, 0},
        {__LINE__, "MOne", "<$(*.ASSIGN)>", {"D0"}, 0},  // through E3's REF
        {__LINE__, "MList", "<$(*.DATATYPE)>", {"WORD"}, 0},
        {__LINE__, "MCmd", "<$(ARGUMENT.*.DATATYPE)>", {"WORD", "BOOL"}, 0},
        {__LINE__, "MCmd", "<$(ARGUMENT.*.FOO)>", {}, kDesc},
        {__LINE__, "MCmdEmpty", "<$(ARGUMENT.*.FOO)>", {}, 0},
        {__LINE__, "MCmd", "<$(ARGUMENT.*.X.DATATYPE)>", {}, kDesc},
        {__LINE__, "MNone", "<$(*.ASSIGN)>", {}, 0},
    };
    // Builds new items on every pass, so what the later passes find again cannot come from the
    // asking item; it has to come from the profile or the lookup scope.
    const auto askAll = [&](const char* when) {
        for (const Case& c : cases) {
            ItemPtr pItem = InMessage(c.message, QString::fromUtf8(c.text));
            CMSF_Profile_ItemArray items;
            EXPECT_EQ(CodeOf([&] { pItem->GetReferencedItems(items); }), c.code) << when << " line " << c.line;
            EXPECT_EQ(Texts(items), c.values) << when << " line " << c.line;
            for (const CMSF_Profile_ItemInfo* pFound : std::as_const(items))
                EXPECT_TRUE(pFound->m_pParentElem->m_arrItems.contains(pFound));  // the profile's own
        }
    };
    // Runs before the scope below exists, to show that the answers do not depend on one being
    // open.
    askAll("alone");
    // A run of finds by index keeps what a TARGET's members answer: asked
    // again, by another keyword of the same TARGET too, each finds the same.
    CProfileLookupScope scope;
    askAll("in a run");
    // Starts with whatever the pass before left in the scope, including the rows that raise, which
    // must raise again and not return a kept empty answer.
    askAll("in a run, again");
}

// ---------------------------------------------------------------- member addresses

TEST_F(ValueExpressionTest, StructMemberAddressTable)
{
    struct Case {
        int line;
        const char* text;
        const char* address;  // null: raises InvalidDesc
        const char* member;
    };
    // The two sides of the dot are added separately, and the number before it is hexadecimal:
    // RWw10 with offset F is RWw1F.0, while RWw10.2 with 1.3 is RWw11.5. The bit is written even
    // when it is 0. Labels ignore case and may carry a part, or a section and a part. A step that
    // cannot be resolved raises kDesc.
    const Case cases[] = {
        {__LINE__, "$(S1#M1.ASSIGN)", "RWw11.5", "Blk.St.M1"},
        {__LINE__, "$(S2#MF.ASSIGN)", "RXF.0", "Blk.St.MF"},
        {__LINE__, "$(S3#M10.ASSIGN)", "RWr10.0", "Blk.St.M10"},
        {__LINE__, "$(Vars.S1#M1.ASSIGN)", "RWw11.5", "Blk.St.M1"},
        {__LINE__, "$(blk.vars.s1#m1.ASSIGN)", "RWw11.5", "Blk.St.M1"},
        {__LINE__, "$(Sec.Far.S9#M1.ASSIGN)", "RWw1.3", "Blk.St.M1"},
        {__LINE__, "$(SRef#M1.ASSIGN)", "RY5.3", "Blk.St.M1"},
        {__LINE__, "$(SBlank#MF.ASSIGN)", "RWw1F.0", "Blk.St.MF"},
        {__LINE__, "$(SD#M1.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(S1#MDotFirst.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(S1#MDotLast.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(S1#MNoOffset.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(S1#Zz.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(S2#MNeg.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(SPlainType#M1.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(SNoAssign#M1.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(SBadStruct#M1.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(Nope#M1.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(NoPart.S1#M1.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(NoSec.Vars.S1#M1.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(A.B.C.D#M1.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(#M1.ASSIGN)", nullptr, nullptr},
        {__LINE__, "$(Keeps.SKept#M1.ASSIGN)", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ItemPtr pItem = Item(ITEMTYPE_WRITE_DATA, QString::fromUtf8(c.text));
        // A marker that is no valid answer, so an address left unwritten shows up. For rows that
        // raise, the test checks the code and makes no demand on the address.
        QString address = "stale";
        CMSF_Profile_ElemInfo* pMember = nullptr;
        QString returned;
        const quint32 code = CodeOf([&] { returned = pItem->GetStructMemberAddress(address, pMember); });
        if (!c.address) {
            EXPECT_EQ(code, kDesc) << "line " << c.line;
            continue;
        }
        ASSERT_EQ(code, 0u) << "line " << c.line;
        EXPECT_EQ(address, c.address) << "line " << c.line;
        EXPECT_EQ(returned, c.address) << "line " << c.line;
        EXPECT_EQ(Where(pMember), c.member) << "line " << c.line;
    }
}

TEST_F(ValueExpressionTest, MemberReferenceWithoutHashIsAnArgumentError)
{
    ItemPtr pItem = Item(ITEMTYPE_WRITE_DATA, "$(S1.M1.ASSIGN)");
    // The text has "." where "#" should part the variable from the member, so the kind is set by
    // hand to reach that check. It raises CInvalidArgException, not one of the two coded errors,
    // hence EXPECT_THROW in place of CodeOf.
    pItem->m_dwValueKind = VALUEKIND_MEMBER_ASSIGN;
    QString address;
    CMSF_Profile_ElemInfo* pMember = nullptr;
    EXPECT_THROW(pItem->GetStructMemberAddress(address, pMember), CInvalidArgException);
}

// ---------------------------------------------------------------- condition results

TEST_F(ValueExpressionTest, ResultRefPartTable)
{
    AsBlockSections();
    struct Case {
        int line;
        const char* text;
        const char* part;  // empty: none
        quint32 number;
    };
    // The number is read with C prefixes and stops at the first other character: 0x1A is 26, 010
    // is octal 8, 3x is 3, and nothing is 0. It is set even when no part is found, as for
    // Nope.RESULT1. Part labels ignore case but RESULT does not, so COND.result1 leaves the number
    // alone.
    const Case cases[] = {
        {__LINE__, "COND.RESULT0x1A", "Blk.COND", 26},
        {__LINE__, "COND.RESULT", "Blk.COND", 0},
        {__LINE__, "COND.RESULT010", "Blk.COND", 8},
        {__LINE__, "cond.RESULT3x", "Blk.COND", 3},
        {__LINE__, "Sec.COND2.RESULT2", "Sec.COND2", 2},
        {__LINE__, "Vars.RESULT1", "Blk.Vars", 1},  // any part type
        {__LINE__, "A.B.C.RESULT1", "", 1},
        {__LINE__, "Nope.RESULT1", "", 1},
        {__LINE__, "NoSec.COND.RESULT1", "", 1},
        {__LINE__, "$(COND.RESULT1)", "", 1},
        {__LINE__, "COND", "", 77},  // the number is left alone
        {__LINE__, "COND.result1", "", 77},
    };
    for (const Case& c : cases) {
        ItemPtr pItem = Item(ITEMTYPE_REQUEST_DATA, QString::fromUtf8(c.text), DATAKIND_CONDITIONREF);
        // 77 appears in none of the texts, so finding it afterwards proves that the number was not
        // written.
        quint32 n = 77;
        const CMSF_Profile_PartInfo* pPart = pItem->GetResultRefPart(n);
        const QString where = pPart ? pPart->m_pParentSection->m_strLabel + '.' + pPart->m_strLabel : QString();
        EXPECT_EQ(where, c.part) << "line " << c.line;
        EXPECT_EQ(n, c.number) << "line " << c.line;
    }
}

TEST_F(ValueExpressionTest, ConditionResultTable)
{
    AsBlockSections();
    // An owner other than pHere, so the check on the copy's parent can tell that it comes from the
    // referring item and not from the condition part.
    CMSF_Profile_ElemInfo* pRefOwner = pMsgs->FindElem("MList");
    CMSF_Profile_ItemInfo* pResult2 = pCond->FindElem("R1")->FindItem(122, 0);
    // Makes the cell work out its own kind before a copy is taken, so that a copy which carried
    // that kind over would differ from one read afresh by type.
    pResult2->GetValueKind();
    ItemPtr pItem = Item(ITEMTYPE_ERR_CONDITION, "COND.RESULT2", DATAKIND_CONDITIONREF, pRefOwner);

    // A row keeps its columns' order; a condition after the result is a
    // row put together by hand.
    CMSF_Profile_ElemInfo* pRow = pCond->FindElem("R1");
    // Moves condition 91 behind the results, an order the element does not produce by itself. The
    // expected conditions of the first row are therefore 1 and 0, without x.
    pRow->m_arrItems.move(pRow->IndexOfItem(91), pRow->m_arrItems.size() - 1);

    _ST_MSF_PROFILE_CONDITION_RESULT_TABLE table;
    pItem->GetConditionResultItems(table);
    EXPECT_EQ(Where(table.arrVariables), (QStringList{"Blk.Vars.E1", "Blk.Vars.E2"}));
    // The part has three elements, but the first is the variable row and does not count as a row
    // of the table.
    ASSERT_EQ(table.arrRows.size(), 2);

    // The walk ends at the result: the condition after it is not taken.
    EXPECT_EQ(Texts(table.arrRows[0].arrConditions), (QStringList{"1", "0"}));
    // Conditions are the profile's own items, not copies. The result is a copy, because it takes
    // the type and parent of the referring item while the cell has to stay unchanged.
    EXPECT_EQ(table.arrRows[0].arrConditions[0], pCond->FindElem("R1")->FindItem(89, 0));
    const CMSF_Profile_ItemInfo* pCopy = table.arrRows[0].pResult;
    ASSERT_TRUE(pCopy);
    EXPECT_NE(pCopy, pResult2);
    EXPECT_EQ(pCopy->m_arrData, pResult2->m_arrData);
    EXPECT_EQ(pCopy->m_dwItemType, static_cast<quint32>(ITEMTYPE_ERR_CONDITION));
    EXPECT_EQ(pCopy->m_pParentElem, pRefOwner);

    EXPECT_EQ(Texts(table.arrRows[1].arrConditions), (QStringList{"0"}));
    EXPECT_EQ(table.arrRows[1].pResult, nullptr);  // R2 has no RESULT2

    // Empties the table so it can be filled again below; the result copies of the first call go
    // with it.
    table.Clear();
    EXPECT_TRUE(table.arrRows.isEmpty());
    EXPECT_TRUE(table.arrVariables.isEmpty());

    ItemPtr pFirst = Item(ITEMTYPE_ERR_CONDITION, "COND.RESULT1", DATAKIND_CONDITIONREF);
    pFirst->GetConditionResultItems(table);
    ASSERT_EQ(table.arrRows.size(), 2);
    ASSERT_TRUE(table.arrRows[1].pResult);
    EXPECT_EQ(table.arrRows[1].pResult->GetValueText(), "C");
    table.Clear();

    // The copy is of the referring item's type, and its value kind is that
    // type's reading of the values, never the one the cell found for itself.
    pResult2->SetValues({{DATAKIND_ITEM, "WAIT(X)"}});
    // Guards the last check: the cell itself must not read WAIT(X) as a condition. If it did, a
    // kind copied from the cell could not be told from one worked out for END_CONDITION.
    ASSERT_NE(pResult2->GetValueKind(), quint32(VALUEKIND_CONDITION_EXPR));
    ItemPtr pEnd = Item(ITEMTYPE_END_CONDITION, "COND.RESULT2", DATAKIND_CONDITIONREF, pRefOwner);
    pEnd->GetConditionResultItems(table);
    ASSERT_FALSE(table.arrRows.isEmpty());
    ASSERT_TRUE(table.arrRows[0].pResult);
    EXPECT_EQ(table.arrRows[0].pResult->m_dwItemType, quint32(ITEMTYPE_END_CONDITION));
    EXPECT_EQ(table.arrRows[0].pResult->GetValueKind(), quint32(VALUEKIND_CONDITION_EXPR));
    // The destructor frees what is left.
}

TEST_F(ValueExpressionTest, ConditionResultTableHoldsOnlyTheCellsItsCountsShow)
{
    AsBlockSections();
    // One condition and one result: the second variable, the second
    // condition and RESULT2 are kept beyond the counts and shown by no cell;
    // a second RESULT1 is shown by none either.
    CMSF_Profile_PartInfo* pSmall = Part(pBlk, "Small", PARTTYPE_CONDITION);
    // With one condition and one result, the shown columns are types 57, 89 and 121. Types 58, 90
    // and 122 below are stored in the elements but must not reach the table.
    pSmall->m_dwConditionNumber = 1;
    pSmall->m_dwResultNumber = 1;
    Elem(pSmall, "Var", {NewItem(57, {"$(Vars.E1.VALUE)"}), NewItem(58, {"$(Vars.E2.VALUE)"})});
    Elem(pSmall, "R1", {NewItem(89, {"1"}), NewItem(90, {"beyond"}), NewItem(121, {"A"}), NewItem(122, {"B"})});
    CMSF_Profile_ElemInfo* pDefault = Elem(pSmall, "R2", {NewItem(89, {"DEFAULT"})});
    // Two items of the same type in one row. The first one added is the cell, so the row's result
    // is "first".
    pDefault->AddItem(NewItem(121, {"first"}));
    pDefault->AddItem(NewItem(121, {"second"}));

    _ST_MSF_PROFILE_CONDITION_RESULT_TABLE table;
    // The referring item is a temporary that ends with this statement, while the table is read
    // after it. The table must not depend on that item staying alive.
    Item(ITEMTYPE_ERR_CONDITION, "Small.RESULT1", DATAKIND_CONDITIONREF)->GetConditionResultItems(table);
    EXPECT_EQ(Where(table.arrVariables), QStringList{"Blk.Vars.E1"});
    ASSERT_EQ(table.arrRows.size(), 2);
    EXPECT_EQ(Texts(table.arrRows[0].arrConditions), QStringList{"1"});
    ASSERT_TRUE(table.arrRows[0].pResult);
    EXPECT_EQ(table.arrRows[0].pResult->GetValueText(), "A");
    ASSERT_TRUE(table.arrRows[1].pResult);
    EXPECT_EQ(table.arrRows[1].pResult->GetValueText(), "first");
    table.Clear();

    // RESULT2 lies beyond the result count. That is no error: both rows come back, with null
    // results, although R1 stores a B of type 122.
    Item(ITEMTYPE_ERR_CONDITION, "Small.RESULT2", DATAKIND_CONDITIONREF)->GetConditionResultItems(table);
    ASSERT_EQ(table.arrRows.size(), 2);
    EXPECT_EQ(table.arrRows[0].pResult, nullptr);
    EXPECT_EQ(table.arrRows[1].pResult, nullptr);
    table.Clear();

    // A table whose only variable lies beyond the count has none.
    pSmall->m_dwConditionNumber = 0;
    // The variable of type 57 is still stored, but with a count of 0 no column shows it. A table
    // without variables raises kDesc.
    EXPECT_EQ(CodeOf([&] {
                  Item(ITEMTYPE_ERR_CONDITION, "Small.RESULT1", DATAKIND_CONDITIONREF)->GetConditionResultItems(table);
              }),
              kDesc);
}

TEST_F(ValueExpressionTest, ConditionResultErrors)
{
    AsBlockSections();
    Elem(Part(pBlk, "OneRow", PARTTYPE_CONDITION), "Var", {NewItem(57, {"$(Vars.E1.VALUE)"})});
    CMSF_Profile_PartInfo* pNoVar = Part(pBlk, "NoVar", PARTTYPE_CONDITION);
    // The first row holds a name and a condition but no variable, so the table has nothing to
    // compare with and raises kDesc.
    Elem(pNoVar, "Var", {NewItem(ITEMTYPE_NAME, {"n"}), NewItem(89, {"1"})});
    Elem(pNoVar, "R1", {NewItem(121, {"A"})});

    struct Case {
        int line;
        const char* text;
        quint32 code;  // 0: returns with the table untouched
    };
    // A path that fails in its own section, such as Nope.RESULT1, raises kDesc. One with too many
    // labels or an unknown section returns quietly with code 0. Callers therefore cannot take a
    // normal return as proof that the table was filled.
    const Case cases[] = {
        {__LINE__, "COND", kDesc},
        {__LINE__, "Nope.RESULT1", kDesc},
        {__LINE__, "Vars.RESULT1", kDesc},
        {__LINE__, "OneRow.RESULT1", kDesc},
        {__LINE__, "NoVar.RESULT1", kDesc},
        {__LINE__, "Sec.COND2.RESULT1", kDesc},  // a variable that leads nowhere
        {__LINE__, "A.B.C.RESULT1", 0},
        {__LINE__, "NoSec.COND.RESULT1", 0},
    };
    for (const Case& c : cases) {
        ItemPtr pItem = Item(ITEMTYPE_ERR_CONDITION, QString::fromUtf8(c.text), DATAKIND_CONDITIONREF);
        _ST_MSF_PROFILE_CONDITION_RESULT_TABLE table;
        // The table starts with one variable in it. Finding exactly that afterwards shows that
        // neither the raising nor the quiet rows clear it or leave it half filled.
        table.arrVariables.append(pHere);
        EXPECT_EQ(CodeOf([&] { pItem->GetConditionResultItems(table); }), c.code) << "line " << c.line;
        EXPECT_EQ(table.arrVariables, CMSF_Profile_ElemArray{pHere}) << "line " << c.line;
        EXPECT_TRUE(table.arrRows.isEmpty()) << "line " << c.line;
    }
}

// ---------------------------------------------------------------- variables

TEST_F(ValueExpressionTest, ValueRefElemTable)
{
    struct Case {
        int line;
        const char* text;
        const char* elem;
    };
    // One label is looked up in the item's own part, two in its own section, three from the named
    // section. Far.S9 therefore finds nothing from Blk, while Sec.Far.S9 does. Labels and the
    // VALUE keyword ignore case.
    const Case cases[] = {
        {__LINE__, "$(E1.VALUE)", "Blk.Vars.E1"},
        {__LINE__, "$(e1.value)", "Blk.Vars.E1"},
        {__LINE__, "$(Vars.E2.VALUE)", "Blk.Vars.E2"},
        {__LINE__, "$(Blk.Vars.E3.VALUE)", "Blk.Vars.E3"},
        {__LINE__, "$(Sec.Far.S9.VALUE)", "Sec.Far.S9"},
        {__LINE__, "$(VALUE)", ""},
        {__LINE__, "$(A.B.C.D.VALUE)", ""},
        {__LINE__, "$(Nope.VALUE)", ""},
        {__LINE__, "$(Far.S9.VALUE)", ""},
    };
    for (const Case& c : cases) {
        ItemPtr pItem = Item(ITEMTYPE_CONDITIONXVARIABLE, QString::fromUtf8(c.text));
        // A reference that leads nowhere returns null, which Where turns into an empty text. No
        // error is expected, so the call is not wrapped in CodeOf; an exception would fail the
        // test by itself.
        EXPECT_EQ(Where(pItem->GetValueRefElem()), c.elem) << "line " << c.line;
    }
}

// ---------------------------------------------------------------- free helpers

namespace {

// Ignores its arguments and fails at once, so a part that still has to load its elements through
// it cannot do so.
void LoaderThatFails(const CXmlNode&, CMSF_Profile_PartInfo*, CMSF_Profile_ProfileData*)
{
    throw CMSF_Profile_InvalidDescException();
}

}  // namespace

TEST_F(ValueExpressionTest, CollectColumnItems)
{
    // A second OFFSET is shown by no column.
    pSt->FindElem("MF")->AddItem(NewItem(ITEMTYPE_OFFSET, {"second"}));
    // Lives on the stack and is used in arrays that get cleared, so CollectColumnItems must drop
    // the pointer without deleting it.
    CMSF_Profile_ItemInfo stale;
    CMSF_Profile_ItemArray items{&stale};
    CollectColumnItems(items, pSt, ITEMTYPE_OFFSET);
    // The items follow the order of the members. MNoOffset adds no entry, and MF gives its first
    // OFFSET, F, and not "second". The texts are not checked, so the malformed offsets are
    // collected too.
    EXPECT_EQ(Texts(items), (QStringList{"1.3", "F", "10", ".5", "1.", "-100.0"}));
    EXPECT_FALSE(items.contains(&stale));

    // A part without an OFFSET column shows none of its members' OFFSETs.
    Elem(pArgs, "AOffset", {NewItem(ITEMTYPE_OFFSET, {"3"})});
    CollectColumnItems(items, pArgs, ITEMTYPE_OFFSET);
    EXPECT_TRUE(items.isEmpty());

    // Elements that cannot be loaded: the array stays as it was.
    CMSF_Profile_PartInfo* pBroken = Part(pBlk, "Broken", PARTTYPE_STRUCT);
    // The kept node marks the part's content as not loaded yet, so asking for its members calls
    // the loader set next.
    pBroken->m_pKeptNode = std::make_shared<CXmlNode>();
    // The loader is static and thus shared by all parts, beyond this fixture. It is reset right
    // after the one call that needs it, before any check, so later tests do not run with it.
    CMSF_Profile_PartInfo::SetContentLoader(&LoaderThatFails);
    CMSF_Profile_ItemArray kept{&stale};
    // Not wrapped in CodeOf: the loader's exception must not leave CollectColumnItems, or the test
    // fails here.
    CollectColumnItems(kept, pBroken, ITEMTYPE_OFFSET);
    CMSF_Profile_PartInfo::SetContentLoader(nullptr);
    EXPECT_EQ(kept, CMSF_Profile_ItemArray{&stale});
    // A null part is accepted and treated like one that cannot be loaded: the array keeps what it
    // had.
    CollectColumnItems(kept, nullptr, ITEMTYPE_OFFSET);
    EXPECT_EQ(kept, CMSF_Profile_ItemArray{&stale});
}

// Uses TEST and not the fixture, since the helper works on a text alone and needs no profile.
TEST(ValueExpression, HasDoubleByteChar)
{
    struct Case {
        const char16_t* text;
        bool result;
    };
    // What counts is the size of a character in the code page, not in UTF-16. One two-byte
    // character is enough, as in the text that starts with abc. The emoji takes two UTF-16 units
    // and still gives false, because the code page has no character for it.
    const Case cases[] = {
        {u"ABC", false},   {u"", false},      {u"ｱｲｳｴｵ", false},  // half-width katakana: one byte each
        {u"Ａ", true},     {u"abcあ", true},  {u"漢字", true},     {u"①", true},
        {u"é", false},     {u"😀", false},    // not in the code page: one "?" each
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasDoubleByteChar(QString::fromUtf16(c.text)), c.result) << QString::fromUtf16(c.text).toStdString();
}
