/*
 * Feeds texts and patterns to the match and compares its integer result, 1 for a match and 0 for
 * none. A match has to cover the whole text and is made on the bytes of the ANSI code page. The
 * conversion tests at the end therefore pin down the byte counts that the pattern tests before
 * them rely on.
 */
#include "model/RegexMatch.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <regex>

TEST(RegexMatch, MatchesTheWholeText)
{
    struct Case {
        const char* text;
        const char* pattern;
        int result;
    };
    // "0x12345" has five hex digits, too many for the first branch and too few for the second, and
    // a matching prefix does not count.
    const Case cases[] = {
        // An ungrouped alternation splits the whole pattern.
        {"0", "^-?([1-9][0-9]*)|0$", 1},
        {"-12", "^-?([1-9][0-9]*)|0$", 1},
        {"012", "^-?([1-9][0-9]*)|0$", 0},
        {"0x1234", "(0x[0-9a-fA-F]{1,4})|(0x[0-9a-fA-F]{8})", 1},
        {"0x12345", "(0x[0-9a-fA-F]{1,4})|(0x[0-9a-fA-F]{8})", 0},
        {"0x0123456789abcdef", "(0x[0-9a-fA-F]{1,4})|(0x[0-9a-fA-F]{8})|(0x[0-9a-fA-F]{16})", 1},
        {"a0x1", "(0x[0-9a-fA-F]{1,})", 0},  // no search for a part
        {"0x1a", "(0x[0-9a-fA-F]{1,})", 1},
        {"", "", 1},
        {"PInfo_Gr01_CommIf_Data", "PInfo_Gr[0-9]{2,}_CommIf_Data", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegexMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.result)
            << c.text << " / " << c.pattern;
}

TEST(RegexMatch, ComparesInTheAnsiCodePage)
{
    // A double-byte character is two bytes, so "." matches only half of it.
    EXPECT_EQ(RegexMatch(QStringLiteral(u"あ"), QStringLiteral(".")), 0);
    EXPECT_EQ(RegexMatch(QStringLiteral(u"あ"), QStringLiteral("..")), 1);
    EXPECT_EQ(RegexMatch(QStringLiteral(u"ｱ"), QStringLiteral(".")), 1);  // half-width: one byte
    EXPECT_EQ(RegexMatch(QStringLiteral(u"名前"), QStringLiteral(u"名前")), 1);
    // A character the code page lacks becomes "?".
    EXPECT_EQ(RegexMatch(QStringLiteral(u"é"), QStringLiteral("\\?")), 1);
}

TEST(RegexMatch, ABadPatternThrows)
{
    // The group is never closed; the error must reach the caller instead of passing for "no
    // match".
    EXPECT_THROW(RegexMatch(QStringLiteral("a"), QStringLiteral("(")), std::regex_error);
}

TEST(CodePage, ConvertsToAndFromCodePage932)
{
    EXPECT_EQ(Platform::ToAnsiCodePage(QStringLiteral("abc")), QByteArray("abc"));
    EXPECT_EQ(Platform::ToAnsiCodePage(QStringLiteral(u"あ")), QByteArray("\x82\xa0"));
    EXPECT_EQ(Platform::ToAnsiCodePage(QStringLiteral(u"ｱ")), QByteArray("\xb1"));
    // The emoji is two UTF-16 units but yields a single "?".
    EXPECT_EQ(Platform::ToAnsiCodePage(QStringLiteral(u"aé😀b")), QByteArray("a??b"));
    EXPECT_EQ(Platform::FromAnsiCodePage(QByteArray("x\x82\xa0\xb1")), QStringLiteral(u"xあｱ"));
    // A lead byte without its second byte is replaced, not dropped.
    EXPECT_EQ(Platform::FromAnsiCodePage(QByteArray("a\x82")), QStringLiteral(u"a\uFFFD"));
}
