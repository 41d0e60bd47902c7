/*
 * Exercises a list that keeps a lone value inside its own object and moves to outside storage when
 * it holds two. Most tests build the list under test with Built, change it, and have ExpectHolds
 * compare it with a plain QList made by Expected from the same texts. The sizes none, one, two and
 * three matter because crossing between them switches the storage. The last test proves that
 * switch by looking at addresses.
 */
#include "model/ProfileModel.h"
#include "model/ProfileValueList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <vector>

namespace ProfileInnerConst {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in a namespace tied to
// the value type. A failed comparison then prints V("bb") as 2:"bb" rather than as raw bytes.
inline void PrintTo(const _ST_MSF_PROFILE_DATAINFO& value, std::ostream* os)
{
    *os << value.dwDataKind << ":\"" << value.strText.toStdString() << '"';
}
}  // namespace ProfileInnerConst

using namespace ProfileInnerConst;

namespace {

using ValueList = CMSF_Profile_ValueList;
using Values = QList<_ST_MSF_PROFILE_DATAINFO>;

// Each text's value kind is its length, so a value moved without its kind shows.
_ST_MSF_PROFILE_DATAINFO V(const char* text)
{
    const QString s = QString::fromLatin1(text);
    // QString's size is signed and braces refuse a narrowing conversion, hence the cast. V("bb")
    // gives {2, "bb"}.
    return {static_cast<quint32>(s.size()), s};
}

// Appends one value at a time, so a start of three values has already passed through the one-value
// and two-value states.
ValueList Built(const std::vector<const char*>& texts)
{
    ValueList list;
    for (const char* text : texts)
        list.append(V(text));
    return list;
}

Values Expected(const std::vector<const char*>& texts)
{
    Values values;
    for (const char* text : texts)
        values.append(V(text));
    return values;
}

// Every way of reading the list agrees with the expected values, in order.
void ExpectHolds(const ValueList& list, const Values& expected)
{
    // Stops here on a size mismatch, since the loop below would index expected beyond its end. The
    // ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(list.count(), expected.size());
    EXPECT_EQ(list.isEmpty(), expected.isEmpty());
    EXPECT_EQ(list.end() - list.begin(), expected.size());
    qsizetype i = 0;
    for (const _ST_MSF_PROFILE_DATAINFO& value : list) {
        EXPECT_EQ(value, expected[i]) << "value " << i;
        EXPECT_EQ(list.at(i), expected[i]) << "value " << i;
        ++i;
    }
    // constFirst and constLast require a non-empty QList.
    if (!expected.isEmpty()) {
        EXPECT_EQ(list.constFirst(), expected.constFirst());
        EXPECT_EQ(list.constLast(), expected.constLast());
    }
    // One past the last index, or 0 for an empty list, must yield a default-constructed value.
    EXPECT_EQ(list.value(expected.size()), _ST_MSF_PROFILE_DATAINFO());
    EXPECT_TRUE(list == expected);
    EXPECT_TRUE(expected == list);
    EXPECT_EQ(Values(list), expected);
}

}  // namespace

TEST(ValueList, GrowsAndShrinksAcrossTheInlineValue)
{
    struct Case {
        const char* what;
        std::vector<const char*> start;
        std::function<void(ValueList&)> change;
        std::vector<const char*> expected;
    };
    // Appending l.first() passes a reference into the storage that growing from one value to two
    // leaves behind, so the value must survive the move. "change in place" replaces only the text;
    // "zz" has the same length as "bb", so the kind 2 still matches V("zz").
    const Case cases[] = {
        {"append to none", {}, [](ValueList& l) { l.append(V("a")); }, {"a"}},
        {"append to one", {"a"}, [](ValueList& l) { l.append(V("bb")); }, {"a", "bb"}},
        {"append to two", {"a", "bb"}, [](ValueList& l) { l.push_back(V("ccc")); }, {"a", "bb", "ccc"}},
        {"append its own value", {"a"}, [](ValueList& l) { l.append(l.first()); }, {"a", "a"}},
        {"insert into none", {}, [](ValueList& l) { l.insert(0, V("x")); }, {"x"}},
        {"insert before one", {"a"}, [](ValueList& l) { l.insert(0, V("x")); }, {"x", "a"}},
        {"insert after one", {"a"}, [](ValueList& l) { l.insert(1, V("x")); }, {"a", "x"}},
        {"insert at front", {"a", "bb"}, [](ValueList& l) { l.insert(0, V("x")); }, {"x", "a", "bb"}},
        {"insert in the middle", {"a", "bb"}, [](ValueList& l) { l.insert(1, V("x")); }, {"a", "x", "bb"}},
        {"remove the one", {"a"}, [](ValueList& l) { l.removeAt(0); }, {}},
        {"remove first of two", {"a", "bb"}, [](ValueList& l) { l.removeAt(0); }, {"bb"}},
        {"remove last of two", {"a", "bb"}, [](ValueList& l) { l.removeAt(1); }, {"a"}},
        {"remove middle of three", {"a", "bb", "ccc"}, [](ValueList& l) { l.removeAt(1); }, {"a", "ccc"}},
        {"remove first of three", {"a", "bb", "ccc"}, [](ValueList& l) { l.removeFirst(); }, {"bb", "ccc"}},
        {"remove last of three", {"a", "bb", "ccc"}, [](ValueList& l) { l.removeLast(); }, {"a", "bb"}},
        {"clear one", {"a"}, [](ValueList& l) { l.clear(); }, {}},
        {"clear three", {"a", "bb", "ccc"}, [](ValueList& l) { l.clear(); }, {}},
        {"change in place", {"a", "bb"}, [](ValueList& l) { l[1].strText = "zz"; }, {"a", "zz"}},
        {"assign a QList of one", {"a", "bb"}, [](ValueList& l) { l = Expected({"x"}); }, {"x"}},
        {"assign a QList of two", {"a"}, [](ValueList& l) { l = Expected({"x", "yy"}); }, {"x", "yy"}},
        {"assign its own QList", {"a", "bb"}, [](ValueList& l) { l = Values(l); }, {"a", "bb"}},
        {"assign a braced list", {"a"}, [](ValueList& l) { l = {V("x"), V("yy")}; }, {"x", "yy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ValueList list = Built(c.start);
        c.change(list);
        ExpectHolds(list, Expected(c.expected));
        // The list goes on working from whatever state the change left.
        list.append(V("tail"));
        // After "clear three", for example, the list must now hold just "tail".
        Values more = Expected(c.expected);
        more.append(V("tail"));
        ExpectHolds(list, more);
    }
}

TEST(ValueList, CopiesMovesAndAssignmentsBetweenSizes)
{
    // Running each size over each size gives 16 pairs, covering assignment that stays within a
    // storage form and assignment that switches it.
    const std::vector<std::vector<const char*>> sizes = {{}, {"a"}, {"a", "bb"}, {"a", "bb", "ccc"}};
    for (const auto& from : sizes) {
        for (const auto& to : sizes) {
            SCOPED_TRACE(testing::Message() << from.size() << " values over " << to.size());
            const ValueList source = Built(from);

            ValueList copied = Built(to);
            copied = source;
            ExpectHolds(copied, Expected(from));
            EXPECT_TRUE(copied == source);

            ValueList moved = Built(to);
            // Moving from a copy keeps source whole for the comparison at the end of the loop
            // body.
            ValueList donor = source;
            moved = std::move(donor);
            ExpectHolds(moved, Expected(from));
            ExpectHolds(donor, {});  // NOLINT(bugprone-use-after-move): a moved-from list is empty

            ValueList self = Built(to);
            const ValueList& alias = self;
            self = alias;
            ExpectHolds(self, Expected(to));

            // Comparing the vectors compares char pointers, not text. That works because both
            // sides are entries of sizes: the same entry has the same pointers, and different
            // entries differ in length.
            EXPECT_EQ(source == Built(to), from == to);
        }
        const ValueList source = Built(from);
        ValueList constructed(source);
        ExpectHolds(constructed, Expected(from));
        ValueList taken(std::move(constructed));
        ExpectHolds(taken, Expected(from));
        ExpectHolds(ValueList(Expected(from)), Expected(from));
    }
}

TEST(ValueList, ACopyOrAQListHandedOutIsNotChangedThroughTheList)
{
    // One text tests the value held inside the object, three test the outside storage.
    for (const auto& texts : std::vector<std::vector<const char*>>{{"a"}, {"a", "bb", "ccc"}}) {
        SCOPED_TRACE(texts.size());
        ValueList list = Built(texts);
        const ValueList copy = list;
        const Values handedOut = list;
        list.first().strText = "changed";
        // A loop over a non-const list uses its mutable iterators, a second way of writing besides
        // first(). Neither may reach copy or handedOut.
        for (auto& value : list)
            value.dwDataKind = 99;
        ExpectHolds(copy, Expected(texts));
        EXPECT_EQ(handedOut, Expected(texts));
        EXPECT_EQ(list.constFirst(), (_ST_MSF_PROFILE_DATAINFO{99, "changed"}));
    }
}

TEST(ValueList, CheckedAccessRefusesAnIndexOutOfRange)
{
    ValueList list = Built({"a"});
    EXPECT_EQ(CheckedAt(list, 0), V("a"));
    EXPECT_THROW(CheckedAt(list, 1), CInvalidArgException);
    EXPECT_THROW(CheckedAt(std::as_const(list), -1), CInvalidArgException);
    // Growing the list moves the limit: index 1, refused above, is now valid and 2 is the first
    // one refused.
    list.append(V("bb"));
    EXPECT_EQ(CheckedAt(std::as_const(list), 1), V("bb"));
    EXPECT_THROW(CheckedAt(list, 2), CInvalidArgException);
}

TEST(ValueList, AnItemKeepsASingleValueWithinItself)
{
    // Tests whether p lies in the half-open byte range from the object's start to start + size.
    const auto within = [](const void* pObject, std::size_t size, const void* p) {
        const auto* pBegin = static_cast<const char*>(pObject);
        return static_cast<const char*>(p) >= pBegin && static_cast<const char*>(p) < pBegin + size;
    };
    CMSF_Profile_ItemInfo item(ITEMTYPE_DATA);
    item.AddData(DATAKIND_ITEM, QStringLiteral("1"));
    EXPECT_TRUE(within(&item, sizeof(item), item.m_arrData.constData()));
    item.AddData(DATAKIND_ITEM, QStringLiteral("2"));
    EXPECT_FALSE(within(&item, sizeof(item), item.m_arrData.constData()));
    // Going back to one value must bring the survivor, "2", inside the item again.
    item.m_arrData.removeAt(0);
    EXPECT_TRUE(within(&item, sizeof(item), item.m_arrData.constData()));
    EXPECT_EQ(item.GetValueText(), "2");
}
