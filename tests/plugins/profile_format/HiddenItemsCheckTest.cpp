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
