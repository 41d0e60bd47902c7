// The plain-network expression evaluator on a small profile: what each kind
// of value flattens into.

#include "plugins/device_model/Vortan/ExpressionEvaluator.h"

#include "tests/model/ValueTestProfile.h"

#include <gtest/gtest.h>

namespace {

using namespace ValueTest;

// Runs VortanRules::EvaluateExpression on hand-made profile items and compares the list of tokens
// it appends. SetUp builds a single CommIf1 section whose parameters, structure and method refer
// to one another by path, so that references, wildcards and structure offsets have something to
// resolve against. Item() makes a loose item tied to the method member m1, and a test passes it to
// the evaluator with P1 or m1 as the base element. The first test checks the tokens by kind of
// value, the second null arguments, appending and the exception.
class ExpressionEvaluatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CMSF_Profile_SectionInfo* pSection = m_t.AddSection("CommIf1", SECTIONTYPE_COMM_IF);
        CMSF_Profile_PartInfo* pParams = CTestProfile::AddPart(pSection, "Params", PARTTYPE_COMM_IF_PARAMETER);
        m_pP1 = CTestProfile::AddElem(pParams, "P1",
                                      {NewItem(ITEMTYPE_DATATYPE, {"WORD"}), NewItem(ITEMTYPE_ASSIGN, {"RWw2"})});
        CTestProfile::AddElem(pParams, "P2", {NewItem(ITEMTYPE_DATATYPE, {"WORD"}), NewItem(ITEMTYPE_ASSIGN, {"RWw3"})});
        // PS is a structure at RWw4. A member's OFFSET is added to that address, so PS#s2 with
        // offset 1.F becomes word 4 + 1, bit F: RWw5.F.
        CTestProfile::AddElem(pParams, "PS",
                              {NewItem(ITEMTYPE_DATATYPE, {"S1"}, ProfileInnerConst::DATAKIND_STRUCTREF),
                               NewItem(ITEMTYPE_ASSIGN, {"RWw4"})});
        CMSF_Profile_PartInfo* pStruct = CTestProfile::AddPart(pSection, "S1", PARTTYPE_STRUCT);
        CTestProfile::AddElem(pStruct, "s1", {NewItem(ITEMTYPE_DATATYPE, {"WORD"}), NewItem(ITEMTYPE_OFFSET, {"0.0"})});
        CTestProfile::AddElem(pStruct, "s2", {NewItem(ITEMTYPE_DATATYPE, {"BOOL"}), NewItem(ITEMTYPE_OFFSET, {"1.F"})});
        CMSF_Profile_PartInfo* pMethods = CTestProfile::AddPart(pSection, "Methods", PARTTYPE_METHOD);
        // A "*" path expands over these two targets in their order: <$(*.ASSIGN)> gives RWw2, then
        // RWw3.
        m_pMethod = CTestProfile::AddElem(pMethods, "m1", {NewItem(ITEMTYPE_TARGET, {"Params.P1", "Params.P2"})});
    }

    // An item of the method member, not added to it; the test owns it.
    ItemPtr Item(quint32 type, const QStringList& values)
    {
        ItemPtr pItem(NewItem(type, values));
        // Set by hand because the item is not added to the member; the link is its way up to the
        // method.
        pItem->m_pParentElem = m_pMethod;
        return pItem;
    }

    CTestProfile m_t;
    CMSF_Profile_ElemInfo* m_pP1 = nullptr;
    CMSF_Profile_ElemInfo* m_pMethod = nullptr;
};

TEST_F(ExpressionEvaluatorTest, FlattensEveryKindOfValue)
{
    const struct {
        const char* name;
        quint32 itemType;
        QStringList values;
        // The base decides what a path without a part means: with P1, $(ASSIGN) gives RWw2.
        bool bBaseIsP1;  // else the method member itself
        // Conditions come out in postfix order, so "&&" follows both of its comparisons. A
        // REQ_FLAG entry takes four tokens: the device, the padded equals sign, an empty one, and
        // 1 for ON or 0 for OFF.
        QStringList expected;
    } cases[] = {
        {"plain value", ITEMTYPE_ASSIGN, {"RX10"}, false, {"RX10"}},
        {"list", ITEMTYPE_ASSIGN, {"RX10", "RX11"}, false, {"RX10", ",", "RX11"}},
        {"macro", ITEMTYPE_WRITE_REGISTER, {"<RX10><RWw1>"}, false, {"RX10", "RWw1"}},
        {"wait condition", ITEMTYPE_INTERLOCK, {"RX10==ON&&RWr1!=0"}, false,
         {"RX10", "ON", "==", "RWr1", "0", "!=", "&&"}},
        {"end condition with its wait", ITEMTYPE_END_CONDITION, {"WAIT(5),RX1==ON"}, false, {"5", "RX1", "ON", "=="}},
        {"bit condition ON", ITEMTYPE_REQ_FLAG, {"X = ON"}, false, {"X", "  =  ", "", "1"}},
        {"list of bit conditions", ITEMTYPE_REQ_FLAG, {"RY0=ON", "RY1=OFF"}, false,
         {"RY0", "  =  ", "", "1", ",", "RY1", "  =  ", "", "0"}},
        {"dummy", ITEMTYPE_WRITE_REGISTER, {"$(DUMMY)"}, false, {"DUMMY"}},
        {"element reference", ITEMTYPE_TARGET, {"Params.P2"}, false, {"CommIf1.Params.P2"}},
        {"item path", ITEMTYPE_WRITE_REGISTER, {"$(Params.P2.ASSIGN)"}, false, {"RWw3"}},
        {"item of the base element", ITEMTYPE_WRITE_REGISTER, {"$(ASSIGN)"}, true, {"RWw2"}},
        {"value element", ITEMTYPE_WRITE_DATA, {"$(VALUE)"}, true, {"CommIf1.Params.P1"}},
        {"items of the targets", ITEMTYPE_WRITE_REGISTER, {"<$(*.ASSIGN)>"}, false, {"RWw2", "RWw3"}},
        {"targets' data types", ITEMTYPE_WRITE_DATATYPE, {"<$(*.DATATYPE)>"}, false, {"WORD", "WORD"}},
        {"structure member address", ITEMTYPE_WRITE_REGISTER, {"$(Params.PS#s2.ASSIGN)"}, false, {"RWw5.F"}},
        {"a range is nothing to flatten", ITEMTYPE_RANGE, {"(0,10)"}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemPtr pItem = Item(c.itemType, c.values);
        QStringList out;
        VortanRules::EvaluateExpression(c.bBaseIsP1 ? m_pP1 : m_pMethod, pItem.get(), out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(ExpressionEvaluatorTest, NullsAppendingAndFailures)
{
    const ItemPtr pItem = Item(ITEMTYPE_ASSIGN, {"RX10"});
    QStringList out{"kept"};
    // A null base leaves the list untouched, even with a valid item.
    VortanRules::EvaluateExpression(nullptr, pItem.get(), out);
    EXPECT_EQ(out, QStringList{"kept"});
    // A null item adds "-" instead. The comparison below finds it between "kept" and "RX10", which
    // also shows that calls append and do not clear.
    VortanRules::EvaluateExpression(m_pMethod, nullptr, out);
    VortanRules::EvaluateExpression(m_pMethod, pItem.get(), out);
    EXPECT_EQ(out, (QStringList{"kept", "-", "RX10"}));

    // A value that cannot be resolved raises the profile library's exception.
    const ItemPtr pMissing = Item(ITEMTYPE_WRITE_REGISTER, {"$(Params.PS#nothing.ASSIGN)"});
    // S1 has no member of that name; a code of 0 would mean that nothing was thrown.
    EXPECT_NE(CodeOf([&] { VortanRules::EvaluateExpression(m_pMethod, pMissing.get(), out); }), 0u);
}

}  // namespace
