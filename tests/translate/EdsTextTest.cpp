// Number readers, field clean-ups, quote-aware splitting, and the helpers
// that all translators share.
#include "translate/EdsText.h"
#include "translate/QuotedText.h"
#include "translate/TranslateUtil.h"

#include "model/ProfileModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ST_NUMBER_CASE {
    const char* text;
    int bOk;
    qint64 llValue;
};

}  // namespace

TEST(EdsTextTest, DecimalReaderAcceptsAtMostEighteenDigits)
{
    const ST_NUMBER_CASE cases[] = {
        {"999999999999999999", 1, 999999999999999999LL},
        {"9999999999999999999", 0, 0},  // too long: 0, not -1
        {"-999999999999999999", 1, -999999999999999999LL},
        {"12a", 0, -1},
        {"+5", 0, -1},
        {"-5", 1, -5},
        {"", 1, 0},
        {"-", 1, 0},
        {"007", 1, 7},
    };
    for (const ST_NUMBER_CASE& row : cases) {
        qint64 value = 77;
        EXPECT_EQ(ParseDecimalInt64(QString::fromLatin1(row.text), value), row.bOk) << row.text;
        EXPECT_EQ(value, row.llValue) << row.text;
    }
}

TEST(EdsTextTest, HexReaderWantsLowerCasePrefixAndNineDigits)
{
    const ST_NUMBER_CASE cases[] = {
        {"0xFF", 1, 255},       {"0xff", 1, 255}, {"0x", 1, 0},
        {"0XFF", 0, -1},        {"FF", 0, -1},    {"0x1234567890", 0, -1},
        {"0x123456789", 1, 0x123456789LL},        {"0x1g", 0, -1},
    };
    for (const ST_NUMBER_CASE& row : cases) {
        qint64 value = 77;
        EXPECT_EQ(ParseHexInt64(QString::fromLatin1(row.text), value), row.bOk) << row.text;
        EXPECT_EQ(value, row.llValue) << row.text;
    }
    qint64 value = 0;
    EXPECT_EQ(ParseEdsNumber(QStringLiteral("12"), value), 1);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(ParseEdsNumber(QStringLiteral("0x1F"), value), 1);
    EXPECT_EQ(value, 31);
    EXPECT_EQ(ParseEdsNumber(QStringLiteral("1.5"), value), 0);
}

TEST(EdsTextTest, FieldCleanUps)
{
    const struct {
        const char* text;
        int nKind;
        int nResult;
        const char* expected;
    } cases[] = {
        {"\"a\"b\"", 0, 1, "ab"},
        {"{1,2}", 1, 1, "1,2"},
        {"{", 1, 1, "{"},  // a lone brace is no pair
        {"{}", 1, 1, ""},
        {"2", 2, 1, "UINT16"},
        {"4", 2, 1, "UINT32"},
        {"8", 2, 44, ""},
        {"0x12", 3, 1, "12"},
        {"0X12", 3, 45, "0X12"},
        {"2.500000", 4, 1, "2.5"},
        {"3.000000", 4, 1, "3"},
        {"0.000000", 4, 1, "0"},
    };
    for (const auto& row : cases) {
        QString text = QString::fromLatin1(row.text);
        EXPECT_EQ(NormalizeFieldValue(text, row.nKind), row.nResult) << row.text << " kind " << row.nKind;
        EXPECT_EQ(text, QString::fromLatin1(row.expected)) << row.text << " kind " << row.nKind;
    }

    const std::pair<const char*, const char*> zeros[] = {
        {"0x00C1", "0xC1"}, {"007", "7"}, {"000", ""}, {"0x00", "0x"}, {"100", "100"},
    };
    for (const auto& [text, expected] : zeros) {
        QString value = QString::fromLatin1(text);
        StripLeadingZeros(value);
        EXPECT_EQ(value, QString::fromLatin1(expected)) << text;
    }
}

TEST(EdsTextTest, QuotePairsAndSearchOutsideThem)
{
    CEdsPositionPairs pairs;
    EXPECT_EQ(FindQuotePairs(pairs, QStringLiteral("a\"b\"c\"d")), 5);
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(pairs[0], CEdsPositionPair(1, 3));
    EXPECT_FALSE(IsInsidePairs(1, pairs));  // a quote's own position is not inside
    EXPECT_TRUE(IsInsidePairs(2, pairs));
    EXPECT_EQ(FindQuotePairs(pairs, QStringLiteral("\"\"")), -1);

    const QString text = QStringLiteral("\"x,y\",z");
    FindQuotePairs(pairs, text);
    qsizetype position = 0;
    EXPECT_EQ(FindOutsideQuotesInText(text, QStringLiteral(","), 0, pairs, position), 1);
    EXPECT_EQ(position, 5);
    EXPECT_EQ(FindOutsideQuotesInText(text, QStringLiteral(";"), 0, pairs, position), 0);
    EXPECT_EQ(position, -1);
}

TEST(EdsTextTest, SplittingKeepsQuotedDelimiters)
{
    const struct {
        const char* text;
        int bOk;
        QStringList pieces;
    } cases[] = {
        {"1,\"a,b\",3", 1, {"1", "\"a,b\"", "3"}},
        {"1,2,", 1, {"1", "2"}},  // no empty last piece
        {"1,,2", 1, {"1", "", "2"}},
        {",1", 1, {"", "1"}},
        {"", 0, {""}},
        {"1,\"2", 0, {}},
    };
    for (const auto& row : cases) {
        QStringList pieces = {"stale"};
        EXPECT_EQ(SplitOutsideQuotes(QString::fromLatin1(row.text), QStringLiteral(","), pieces), row.bOk)
            << row.text;
        EXPECT_EQ(pieces, row.pieces) << row.text;
    }
}

// A double quote that a file writes inside a quoted text as backslash and
// quote is part of the text, whenever that pairs every quote; a text that
// only pairs with such a quote as its end is read with plain quotes and
// says so. Texts without a backslash before a quote read as they always did.
TEST(EdsTextTest, BackslashQuotesInsideQuotedTexts)
{
    const struct {
        const char* text;
        const char* unquoted;     // UnquoteText and field clean-up kind 0
        qsizetype nUnpaired;      // FindQuotePairs
        qsizetype nPairs;
        bool bPlainFallback;
    } cases[] = {
        {R"("Vendor \"Q\" Inc")", R"(Vendor "Q" Inc)", -1, 1, false},
        {R"("Vendor \"Q Inc")", R"(Vendor "Q Inc)", -1, 1, false},
        {R"("x" "a \"b\" c")", R"(x a "b" c)", -1, 2, false},
        // Only a closing quote can pair it: a path that ends in a backslash.
        {R"("C:\dir\")", R"(C:\dir\)", -1, 1, true},
        {R"("a\"b)", R"(a\b)", -1, 1, true},
        // Neither reading pairs every quote: the escapes are read.
        {R"("a \"b\")", R"(a "b")", 0, 0, false},
        // A doubled backslash is kept as written, and closes nothing.
        {R"("\\server\share")", R"(\\server\share)", -1, 1, false},
        {R"("dir\\")", R"(dir\\)", -1, 1, false},
        {R"("a\\\"b")", R"(a\\"b)", -1, 1, false},
        // A backslash outside quotes means nothing.
        {R"(a\"b")", R"(a\b)", -1, 1, false},
        // As before: quotes inside a field are dropped, backslashes kept.
        {R"("ab"cd"ef")", "abcdef", -1, 2, false},
        // Adjacent quoted strings are pieces of one text.
        {R"("say ""hi"" now")", "say hi now", -1, 3, false},
        {R"("a\b")", R"(a\b)", -1, 1, false},
        {R"(a"b"c"d)", "abcd", 5, 1, false},
        {"plain", "plain", -1, 0, false},
    };
    for (const auto& row : cases) {
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(UnquoteText(text), QString::fromUtf8(row.unquoted)) << row.text;
        QString normalized = text;
        EXPECT_EQ(NormalizeFieldValue(normalized, 0), EDS_RESULT_OK) << row.text;
        EXPECT_EQ(normalized, QString::fromUtf8(row.unquoted)) << row.text;
        CEdsPositionPairs pairs;
        EXPECT_EQ(FindQuotePairs(pairs, text), row.nUnpaired) << row.text;
        EXPECT_EQ(pairs.size(), row.nPairs) << row.text;
        EXPECT_EQ(ReadQuotes(text).bPlainFallback, row.bPlainFallback) << row.text;
    }

    // A delimiter inside an escaped quote's text stays in its piece.
    QStringList pieces;
    EXPECT_EQ(SplitOutsideQuotes(QString::fromUtf8(R"(1,"a\",b",3)"), QStringLiteral(","), pieces), 1);
    EXPECT_EQ(pieces, (QStringList{"1", QString::fromUtf8(R"("a\",b")"), "3"}));
}

TEST(EdsTextTest, NumberTextsInRadixTenAndSixteen)
{
    const struct {
        int nRadix;
        const char* text;
        int nDigits;
        const char* expected;
    } cases[] = {
        {16, "  0X1f  ", 4, "0x001F"},
        {16, "31", 2, "0x1F"},
        {16, "0x123456", 2, "0x123456"},
        {16, "-1", 4, "0xFFFFFFFF"},
        {10, "0x1F", 1, "31"},
        {10, "0xFFFFFFFF", 1, "-1"},
        {10, " 12 ", 1, "12"},
        {10, "ABC", 1, "abc"},
        {8, " X ", 1, "x"},
        {10, "   ", 1, ""},
        {16, "", 4, ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(ConvertNumberText(row.nRadix, QString::fromLatin1(row.text), row.nDigits),
                  QString::fromLatin1(row.expected))
            << row.nRadix << " " << row.text;
    }
}

TEST(EdsTextTest, ItemsWithValuesAndElementsByLabels)
{
    std::unique_ptr<CMSF_Profile_ItemInfo> pItem(CreateItemWithValues(ITEMTYPE_RANGE, {"a", "b"}, 2));
    EXPECT_EQ(pItem->m_dwItemType, quint32(ITEMTYPE_RANGE));
    ASSERT_EQ(pItem->m_arrData.size(), 2);
    EXPECT_EQ(pItem->m_arrData[1], (_ST_MSF_PROFILE_DATAINFO{2, "b"}));

    CMSF_Profile_ProfileData profile;
    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_strLabel = QStringLiteral("BlockSection");
    profile.AddSection(pSection);
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_strLabel = QStringLiteral("BlockInfo");
    pSection->AddPart(pPart);
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = QStringLiteral("VendorName");
    pPart->AddElem(pElem);

    EXPECT_EQ(FindElementByLabels(&profile, "blocksection", "BLOCKINFO", "vendorname"), pElem);
    EXPECT_EQ(FindElementByLabels(&profile, "BlockSection", "BlockInfo", "Version"), nullptr);
    EXPECT_EQ(FindElementByLabels(&profile, "BlockSection", "Other", "VendorName"), nullptr);
    EXPECT_EQ(FindElementByLabels(&profile, "Other", "BlockInfo", "VendorName"), nullptr);
    EXPECT_EQ(FindElementByLabels(nullptr, "BlockSection", "BlockInfo", "VendorName"), nullptr);
}

TEST(EdsTextTest, DescriptionTextIsUtf8OnlyWhenTheWholeFileIs)
{
    const QByteArray utf8 = "Vendor M\xC3\xBCller\n";
    EXPECT_EQ(DetectDescriptionEncoding(utf8), DESCRIPTION_TEXT_UTF8);
    EXPECT_EQ(DecodeDescriptionText(utf8, DESCRIPTION_TEXT_UTF8), QStringLiteral("Vendor M\u00FCller\n"));
    // A line's leading U+FEFF is a character of it; the file's own mark is
    // taken away before any line is decoded.
    EXPECT_EQ(DecodeDescriptionText("\xEF\xBB\xBF\xEF\xBB\xBFx", DESCRIPTION_TEXT_UTF8),
              QString(2, QChar(0xFEFF)) + u'x');

    // One stray 8-bit byte anywhere makes the whole file Windows-1252.
    const QByteArray mixed = "M\xC3\xBCller \x80 \x9F\xFC\x81";
    EXPECT_EQ(DetectDescriptionEncoding(mixed), DESCRIPTION_TEXT_WINDOWS_1252);
    EXPECT_EQ(DecodeDescriptionText(mixed, DESCRIPTION_TEXT_WINDOWS_1252),
              QStringLiteral("M\u00C3\u00BCller \u20AC \u0178\u00FC\u0081"));

    // An 8-bit letter at the very end, or a sequence cut off there, is no UTF-8.
    EXPECT_EQ(DetectDescriptionEncoding("Caf\xE9"), DESCRIPTION_TEXT_WINDOWS_1252);
    EXPECT_EQ(DetectDescriptionEncoding("Caf\xC3"), DESCRIPTION_TEXT_WINDOWS_1252);
}
