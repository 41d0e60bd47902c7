#include "model/ProfileConst.h"

#include <gtest/gtest.h>

using namespace ProfileInnerConst;

TEST(ProfileConstTables, ItemTypeNames)
{
    const std::pair<quint32, const char*> cases[] = {
        {0, ""},          {1, "LABEL"},      {6, "DATA"},        {19, "REF"},
        {52, "CONDITIONXVARIABLE"},          {56, "REMARK"},     {57, "CONDITION1"},
        {88, "CONDITION32"}, {89, "CONDITION1"}, {120, "CONDITION32"}, {121, "RESULT1"},
        {152, "RESULT32"}, {153, "COMMENT1"}, {154, "COMMENT2"}, {155, ""},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(GetItemTypeName(id), QString::fromLatin1(name)) << "id " << id;
}

TEST(ProfileConstTables, RowsCarryTheirIdsInOrder)
{
    for (int i = 0; i < 154; ++i)
        EXPECT_EQ(MSF_PROFILE_ITEMTYPE_LIST[i].id, i + 1);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(MSF_PROFILE_PARTTYPE_LIST[i].id, i);
    EXPECT_STREQ(MSF_PROFILE_PARTTYPE_LIST[PARTTYPE_CONDITION].name, "CONDITION");
    EXPECT_EQ(QString::fromUtf8(MSF_PROFILE_PARTTYPE_LIST[PARTTYPE_DEVICE_INFO_REPLACE].name),
              QStringLiteral(u"DEVICE_INFO(差し替え用パート)"));
    EXPECT_STREQ(MSF_PROFILE_SECTIONTYPE_LIST[SECTIONTYPE_MAX].name, "MAX");
    EXPECT_STREQ(ST_MSF_PROFILE_KVDVERINFO_LIST[1].column3, "1.2");
}

TEST(ProfileConstTables, IndexedItemNumbers)
{
    const std::pair<quint32, quint32> cases[] = {{57, 1}, {88, 32}, {89, 1}, {121, 1}, {152, 32}, {153, 1}, {154, 2}};
    for (const auto& [type, number] : cases)
        EXPECT_EQ(GetIndexedItemNumber(type - 57), number) << "type " << type;
}
