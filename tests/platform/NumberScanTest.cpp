// The one integer reader, case by case against what strtoul and strtol give
// where long has 32 bits.

#include "platform/NumberScan.h"

#include <gtest/gtest.h>

namespace {

struct ST_SCAN_CASE {
    const char* text;
    int base;
    quint32 value;   // strtoul
    qint32 signedValue;  // strtol
    qsizetype end;   // 0: nothing converted
    bool bOverflow;
};

const ST_SCAN_CASE kCases[] = {
    // The base from the form.
    {"10", 0, 10, 10, 2, false},
    {"0x1f", 0, 31, 31, 4, false},
    {"0X1F", 0, 31, 31, 4, false},
    {"010", 0, 8, 8, 3, false},
    {"09", 0, 0, 0, 1, false},
    {"0", 0, 0, 0, 1, false},
    {"0x", 0, 0, 0, 1, false},
    {"0xg", 0, 0, 0, 1, false},
    // A given base; base 16 skips "0x", others read its "0" only.
    {"ff", 16, 255, 255, 2, false},
    {"0xff", 16, 255, 255, 4, false},
    {"077", 10, 77, 77, 3, false},
    {"0x10", 10, 0, 0, 1, false},
    {"z", 36, 35, 35, 1, false},
    {"12", 1, 0, 0, 0, false},
    {"12", 37, 0, 0, 0, false},
    // White space, signs and where reading stops.
    {"  12", 0, 12, 12, 4, false},
    {"\t\n\v\f\r+7", 0, 7, 7, 7, false},
    {"-1", 0, 0xFFFFFFFFu, -1, 2, false},
    {"-0x10", 0, 0xFFFFFFF0u, -16, 5, false},
    {"12ab", 0, 12, 12, 2, false},
    {"1 2", 0, 1, 1, 1, false},
    {"+-1", 0, 0, 0, 0, false},
    {"- 1", 0, 0, 0, 0, false},
    {"", 0, 0, 0, 0, false},
    {"   ", 0, 0, 0, 0, false},
    {"abc", 0, 0, 0, 0, false},
    // The 32-bit limits.
    {"2147483647", 0, 0x7FFFFFFFu, 2147483647, 10, false},
    {"2147483648", 0, 0x80000000u, 2147483647, 10, false},
    {"-2147483648", 0, 0x80000000u, -2147483647 - 1, 11, false},
    {"-2147483649", 0, 0x7FFFFFFFu, -2147483647 - 1, 11, false},
    {"4294967295", 0, 0xFFFFFFFFu, 2147483647, 10, false},
    {"0xFFFFFFFF", 0, 0xFFFFFFFFu, 2147483647, 10, false},
    {"4294967296", 0, 0xFFFFFFFFu, 2147483647, 10, true},
    {"-4294967296", 0, 0xFFFFFFFFu, -2147483647 - 1, 11, true},
    {"99999999999999999999999", 10, 0xFFFFFFFFu, 2147483647, 23, true},
};

}  // namespace

TEST(NumberScan, ReadsAsTheCLibraryWithA32BitLong)
{
    for (const ST_SCAN_CASE& c : kCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" base " << c.base);
        const ST_NUMBER_SCAN scan = ScanNumber(QString::fromLatin1(c.text), c.base);
        EXPECT_EQ(scan.value, c.value);
        EXPECT_EQ(scan.Signed(), c.signedValue);
        EXPECT_EQ(scan.end, c.end);
        EXPECT_EQ(scan.bOverflow, c.bOverflow);
    }
}
