/*
 * Checks three helpers against fixed expectations: text to a 32-bit number, a device address split
 * into name and number, and the kind of operating system. The first two hand results back through
 * pointers, so their tests walk a table and compare every output for each row. The number
 * conversion is called on the class itself, while the address split needs a service object, which
 * one test shares across its rows.
 */
#include "core/CommonUtility.h"

#include <gtest/gtest.h>

TEST(StringToULong, ConvertsTheWholeText)
{
    struct Case {
        const char* text;
        int radix;
        // Checked on failure too: "12a" leaves 12 behind although the result is 0.
        quint32 value;
        // 1 only if the whole text was used; a value of 0 alone proves nothing, as "" succeeds and
        // "a" fails.
        int result;
    };
    const Case cases[] = {
        {"", 0, 0, 1},
        {"000", 0, 0, 1},
        {"0", 10, 0, 1},
        {"12", 0, 12, 1},
        {"007", 10, 7, 1},
        {"10", 16, 16, 1},
        {"ff", 16, 255, 1},
        {"0x1A", 16, 0, 0},   // the leading zero goes, conversion stops at "x"
        {" 0x1A", 16, 26, 1},  // white space first keeps the prefix
        {"12a", 10, 12, 0},
        {"a", 10, 0, 0},
        {"-", 10, 0, 0},
        {" 5", 10, 5, 1},
        {"-1", 10, 4294967295u, 1},
        {"4294967295", 10, 4294967295u, 1},
        {"0017", 8, 15, 1},
        {" 017", 0, 15, 1},   // octal by prefix once white space protects the zero
        {"1 ", 10, 1, 0},
        {"5", 1, 0, 0},       // no such radix
        {"\xef\xbc\x91", 10, 0, 0},  // a full-width digit is no digit here
    };
    for (const Case& c : cases) {
        // No row expects 12345, so an output left unwritten shows up.
        quint32 value = 12345;
        const int result = CCommonUtility::StringToULong(QString::fromUtf8(c.text), &value, c.radix);
        EXPECT_EQ(result, c.result) << '"' << c.text << "\" radix " << c.radix;
        EXPECT_EQ(value, c.value) << '"' << c.text << "\" radix " << c.radix;
    }
}

TEST(StringToULong, FailsForANumberBeyond32Bits)
{
    // The first and last are both 2^32, one past the maximum. "-4294967296" saturates too, whereas
    // "-1" wraps round and succeeds.
    const char* texts[] = {"4294967296", "99999999999999999999", "-4294967296", "100000000"};
    const int radixes[] = {10, 10, 10, 16};
    for (int i = 0; i < 4; ++i) {
        quint32 value = 0;
        EXPECT_EQ(CCommonUtility::StringToULong(QString::fromLatin1(texts[i]), &value, radixes[i]), 0) << texts[i];
        EXPECT_EQ(value, 4294967295u) << texts[i];
    }
}

TEST(ParseDeviceAddress, SplitsNameAndNumber)
{
    struct Case {
        const char* text;
        int mode;
        // Empty if no name matches at the start of the text; the number then holds the whole text,
        // as for "K4M0".
        const char* name;
        const char* number;
        // In mode 13 it follows the name found, with 8 for none.
        int group;
        int hasDot;
    };
    const Case cases[] = {
        {"SM400", 13, "SM", "400", 2, 0},
        {"SD10", 13, "SD", "10", 4, 0},  // the longer name wins over "S"
        {"ZR5.1", 13, "ZR", "5.1", 4, 1},
        {"M0", 13, "M", "0", 2, 0},
        {"X1F", 13, "X", "1F", 3, 0},
        {"W10", 13, "W", "10", 5, 0},
        {"G12", 13, "G", "12", 6, 0},
        {"SYS3", 13, "SYS", "3", 7, 0},
        {"SM", 13, "SM", "", 2, 0},
        {"sm1", 13, "", "sm1", 8, 0},  // names compare exactly
        {"K4M0", 13, "", "K4M0", 8, 0},
        {"", 13, "", "", 8, 0},
        {"K4M0", 7, "", "K4M0", 0, 0},
        {"SM400", 17, "", "SM400", 1, 0},  // an OFFSET is never split
        {"1.2", 17, "", "1.2", 1, 1},
    };
    CCommonUtility service(QStringLiteral("/p"));
    for (const Case& c : cases) {
        // These starting values appear in no row, so each output must be written every time.
        QString name = QStringLiteral("?");
        QString number = QStringLiteral("?");
        int group = -1;
        int hasDot = -1;
        service.ParseDeviceAddress(QString::fromLatin1(c.text), c.mode, &name, &number, &group, &hasDot);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.text << " mode " << c.mode;
        EXPECT_EQ(number, QString::fromLatin1(c.number)) << c.text << " mode " << c.mode;
        EXPECT_EQ(group, c.group) << c.text << " mode " << c.mode;
        EXPECT_EQ(hasDot, c.hasDot) << c.text << " mode " << c.mode;
    }
    // Reached even after a mismatch, since EXPECT_EQ records the failure and carries on.
    service.FreeSettings();
}

TEST(GetOsVersionKind, AnswersLikeACurrentDesktopSystem)
{
    EXPECT_EQ(GetOsVersionKind(), 3);
}
