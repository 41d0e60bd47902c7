// The rules on CONDITION parts, run through the check of the KVD+_4.0
// library: the shape of each decision table, and block parameters whose
// condition tables lead back to themselves or out of the parameters.

#include "tests/plugins/profile_format/RuleCheckFixture.h"

namespace {

using namespace RuleCheck;

constexpr quint32 VARIABLE(quint32 n)
{
    return ITEMTYPE_CONDITIONVAR_BASE + n;
}

constexpr quint32 CELL(quint32 n)
{
    return ITEMTYPE_CONDITION_BASE + n;
}

constexpr quint32 RESULT(quint32 n)
{
    return ITEMTYPE_RESULT_BASE + n;
}

// A block with parameters P1 to P3, an input I1 and a CONDITION part
// "Cond" whose variables are given; each row is its condition cells (an
// empty text: no cell) and its RESULT1.
struct ST_TABLE {
    QStringList variables;
    QList<QStringList> rows;
    quint32 dwConditionCount = 2;
};

CMSF_Profile_PartInfo* AddBlock(CRuleProfile& profile, const ST_TABLE& table)
{
    CMSF_Profile_PartInfo* pParam = profile.Part("Blk", SECTIONTYPE_BLOCK, "Param", PARTTYPE_BLOCK_PARAMETER);
    for (const char* label : {"P1", "P2", "P3"})
        CRuleProfile::Elem(pParam, {label, {{ITEMTYPE_NAME, {label}}, {ITEMTYPE_DATATYPE, {"UINT16"}}}});
    CRuleProfile::Elem(profile.Part("Blk", SECTIONTYPE_BLOCK, "In", PARTTYPE_BLOCK_INPUT),
                       {"I1", {{ITEMTYPE_NAME, {"I1"}}, {ITEMTYPE_DATATYPE, {"UINT16"}}}});

    CMSF_Profile_PartInfo* pCond = profile.Part("Blk", SECTIONTYPE_BLOCK, "Cond", PARTTYPE_CONDITION);
    pCond->m_dwConditionNumber = table.dwConditionCount;
    pCond->m_dwResultNumber = 1;
    ST_ELEM_DEF variables{"Vars", {}};
    for (qsizetype i = 0; i < table.variables.size(); ++i)
        variables.items.append({VARIABLE(quint32(i + 1)), {table.variables[i]}});
    CRuleProfile::Elem(pCond, variables);
    int number = 0;
    for (const QStringList& row : table.rows) {
        ST_ELEM_DEF spec{QStringLiteral("Row%1").arg(++number), {}};
        for (qsizetype i = 0; i + 1 < row.size(); ++i) {
            if (!row[i].isEmpty())
                spec.items.append({CELL(quint32(i + 1)), {row[i]}});
        }
        if (!row.isEmpty() && !row.last().isEmpty())
            spec.items.append({RESULT(1), {row.last()}});
        CRuleProfile::Elem(pCond, spec);
    }
    return pParam;
}

class ConditionRulesTest : public CRuleCheckTest
{
};

TEST_F(ConditionRulesTest, EveryFaultyCellOfATableIsReported)
{
    CRuleProfile profile;
    AddBlock(profile, {{"Param.P1.VALUE", "Param.P2.VALUE"},
                       {
                           {"1", "NA", "mm"},       // NA in a middle row
                           {"", "", "cm"},          // nothing to decide on
                           {"2", "3", "m"},         // a full row
                           {"DEFAULT", "5", "km"},  // the last row decides by default only
                       }});
    EXPECT_EQ(Summary(Check(profile), {40107, 40108, 40109}),
              QStringList({
                  "40107 1 90 **Error** Blk section, Cond part, [No2, CONDITION2 item]: The value is invalid. Check "
                  "the description specifications.",
                  "40108 2 89 **Error** Blk section, Cond part: The condition value is invalid. It is not possible to "
                  "omit all conditions.",
                  "40109 4 90 **Error** Blk section, Cond part, [No5, CONDITION2 item]: The value is invalid. "
                  "\"\"DEFAULT\"\" must be described in all items of the last line of condition range.",
              }));
}

TEST_F(ConditionRulesTest, TableShapes)
{
    const struct {
        const char* name;
        ST_TABLE table;
        QStringList expected;  // "id row itemType"
    } cases[] = {
        {"variables only", {{"Param.P1.VALUE"}, {}, 1}, {"40109 0 57"}},
        {"one row, the default one", {{"Param.P1.VALUE", "Param.P2.VALUE"}, {{"DEFAULT", "DEFAULT", "mm"}}}, {}},
        {"one row, not all default",
         {{"Param.P1.VALUE", "Param.P2.VALUE"}, {{"NA", "", "mm"}}},
         {"40109 1 89", "40109 1 90"}},
        // Without condition columns no cell shows the variable or the
        // conditions the rows keep: every middle row omits all conditions,
        // and its message names the whole row (item type 0), as no
        // CONDITION1 cell is there to select.
        {"no condition columns",
         {{"Param.P1.VALUE"}, {{"1", "mm"}, {"2", "cm"}, {"DEFAULT", "m"}}, 0},
         {"40108 1 0", "40108 2 0"}},
        {"no condition columns, no variable", {{}, {{"", "mm"}, {"", "m"}}, 0}, {"40108 1 0"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        CRuleProfile profile;
        AddBlock(profile, entry.table);
        QStringList found;
        for (const QString& line : Summary(Check(profile), {40107, 40108, 40109}))
            found.append(line.section(u' ', 0, 2));
        EXPECT_EQ(found, entry.expected);
    }
}

TEST_F(ConditionRulesTest, ParameterValuesFromTablesOfOtherParameters)
{
    const struct {
        const char* name;
        ST_TABLE table;
        bool bFails;
    } cases[] = {
        {"other parameters", {{"Param.P1.VALUE", "Param.P2.VALUE"}, {{"1", "2", "mm"}, {"DEFAULT", "DEFAULT", "cm"}}},
         false},
        {"the parameter itself", {{"Param.P1.VALUE", "Param.P3.VALUE"}, {{"1", "2", "mm"}, {"DEFAULT", "DEFAULT", "cm"}}},
         true},
        {"an input", {{"Param.P1.VALUE", "In.I1.VALUE"}, {{"1", "2", "mm"}, {"DEFAULT", "DEFAULT", "cm"}}}, true},
        {"a cell naming the parameter",
         {{"Param.P1.VALUE", "Param.P2.VALUE"}, {{"$(Param.P3.VALUE)", "2", "mm"}, {"DEFAULT", "DEFAULT", "cm"}}},
         true},
        {"a range bound naming the parameter",
         {{"Param.P1.VALUE", "Param.P2.VALUE"}, {{"[0,$(Param.P3.VALUE)]", "2", "mm"}, {"DEFAULT", "DEFAULT", "cm"}}},
         true},
        {"a range bound naming another",
         {{"Param.P1.VALUE", "Param.P2.VALUE"}, {{"[0,$(Param.P2.VALUE)]", "2", "mm"}, {"DEFAULT", "DEFAULT", "cm"}}},
         false},
        // A result is read as the parameter's own value: "P3" is its own part's.
        {"a result naming the parameter",
         {{"Param.P1.VALUE", "Param.P2.VALUE"}, {{"1", "2", "$(P3.VALUE)"}, {"DEFAULT", "DEFAULT", "cm"}}},
         true},
        // A third variable and cell kept beyond the two columns are written
        // by no save: the table does not lead back through them.
        {"a variable beyond the count naming the parameter",
         {{"Param.P1.VALUE", "Param.P2.VALUE", "Param.P3.VALUE"},
          {{"1", "2", "$(Param.P3.VALUE)", "mm"}, {"DEFAULT", "DEFAULT", "DEFAULT", "cm"}}},
         false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        CRuleProfile profile;
        CMSF_Profile_PartInfo* pParam = AddBlock(profile, entry.table);
        CMSF_Profile_ElemInfo* pP3 = pParam->FindElem("P3");
        pP3->AddItem(NewItem(ITEMTYPE_ENG_UNIT, {"Cond.RESULT1"}, ProfileInnerConst::DATAKIND_CONDITIONREF));
        // A plain value never leads to a table.
        pParam->FindElem("P1")->AddItem(NewItem(ITEMTYPE_ACCESS, {"RW"}));

        const QStringList found = Summary(Check(profile), {40106});
        if (!entry.bFails) {
            EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
            continue;
        }
        EXPECT_EQ(found, QStringList({"40106 2 10 **Error** Blk section, Param part, [No3, ENG_UNIT item]: Reference "
                                      "is invalid. Check the specifications of CONDITION part reference."}));
    }
}

}  // namespace
