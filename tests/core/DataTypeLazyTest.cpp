// Its own executable: the type classes must be seen before anything in the
// process has asked for the data-type table.
#include "core/DataType.h"

#include <gtest/gtest.h>

TEST(DataTypeClasses, AnswerBeforeTheTableIsAskedFor)
{
    EXPECT_EQ(IsNumericDataType("INT8"), 1u);
    EXPECT_EQ(IsNumericDataType("UINT16"), 1u);
    EXPECT_EQ(IsNumericDataType("BCD32"), 1u);
    EXPECT_EQ(IsHexDataType("WORD"), 1u);
    EXPECT_EQ(LookupDataTypeBits("DWORD"), 32u);
    EXPECT_EQ(IsKnownDataType("INT8", nullptr), 1);

    EXPECT_EQ(GetDataTypeTable().size(), 17);

    EXPECT_EQ(IsNumericDataType("INT8"), 1u);
    EXPECT_EQ(IsHexDataType("WORD"), 1u);
    EXPECT_EQ(LookupDataTypeBits("DWORD"), 32u);
    EXPECT_EQ(IsKnownDataType("INT8", nullptr), 1);
}
