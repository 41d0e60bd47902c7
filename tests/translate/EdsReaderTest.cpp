// Reading EDS files: statements, fields, sections and entries, the end
// codes of broken files and the statuses the translator makes of them.
#include "model/ProfileConst.h"
#include "translate/EdsFileReader.h"
#include "translate/TranslateEDSFile.h"
#include "translate/TranslateUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The smallest file that passes the mandatory check, followed by the case's text.
const QByteArray kDevice = "[Device]\n"
                           "VendName = \"Acme\";\n"
                           "ProdTypeStr = \"Adapter\";\n"
                           "ProdCode = 42;\n"
                           "MajRev = 1;\n"
                           "MinRev = 2;\n"
                           "ProdName = \"Acme One\";\n";

class EdsReaderTest : public ::testing::Test
{
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.path() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Parses the text as a file of its own; the translator stays for queries.
    int Parse(const QByteArray& text)
    {
        m_pTranslator = std::make_unique<CTranslateEDSFile>();
        EXPECT_EQ(m_pTranslator->Open(Write(QStringLiteral("device.eds"), text)), 1);
        const int result = m_pTranslator->Parse();
        m_pTranslator->GetResult(&m_nStatus, &m_arrArguments);
        return result;
    }

    const CEDSFileReader& Reader() const { return m_pTranslator->GetReader(); }

    QStringList Fields(EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eEntry, qint64 llNumber) const
    {
        QStringList fields;
        Reader().GetFieldList(eSection, eEntry, llNumber, fields);
        return fields;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CTranslateEDSFile> m_pTranslator;
    int m_nStatus = -1;
    QStringList m_arrArguments;
};

}  // namespace

TEST_F(EdsReaderTest, FieldsLoseCommentsAndBlanksOutsideQuotes)
{
    ASSERT_EQ(Parse(kDevice
                    + "[Params]\n"
                      "Param1 = 0, \"A, B \" , 3; $ the comment \"\n"
                      "Param2 = \"cost $5\", {1, $ a comment inside braces\n"
                      "  2}, x;\n"
                      "Param3 = ab\n"
                      "cd, {1,\n"
                      "2},\n"
                      "\tlast;\n"
                      "Param4 = 1; Param5 = 2;\n"
                      "Param6 = {\"a{\", $ note\n"
                      "  \"b$c\",\n"
                      "\n"
                      "  d} , e;\n"),
              1);
    EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_NONE);
    EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 1), (QStringList{"", "0", "\"A, B \"", "3"}));
    EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 2), (QStringList{"", "\"cost $5\"", "{1,2}", "x"}));
    // A field at a line's end goes on with the next line's first field.
    EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 3), (QStringList{"", "abcd", "{1,2}", "last"}));
    // The rest of a line after an entry's ";" is not read.
    EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 4), (QStringList{"", "1"}));
    EXPECT_EQ(Reader().FindParamEntry(EDS_ENTRY_PARAM, 5), nullptr);
    // A brace group over four lines: quotes, comments and braces as if it were one line.
    EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 6), (QStringList{"", "{\"a{\",\"b$c\",d}", "e"}));
    EXPECT_EQ(Reader().GetFieldText(EDS_ENTRY_PARAM, 1, 2), "\"A, B \"");
    EXPECT_EQ(Reader().GetFieldText(EDS_ENTRY_PARAM, 1, 9), "");
    EXPECT_EQ(Reader().m_bWarning, 0);
}

TEST_F(EdsReaderTest, KeywordsAndTheirNumbers)
{
    ASSERT_EQ(Parse("[Device]\n"
                    "VendName2 = \"Two\";\n"
                    "ProdTypeStr = x; ProdCode = 7;\n"  // the rest of a line after ";" is dropped
                    "ProdCode = 1;\nMajRev = 1;\nMinRev = 1;\nProdName = x;\n"
                    "[IO_Info]\n"
                    "InputExa2 = 1;\n"
                    "Input = 1;\n"  // the number is required here
                    "[Params]\n"
                    "ConstructedParam3 = 1;\n"
                    "12Param = 1;\n"
                    "Param0 = 1;\n"
                    "Param-5 = 1;\n"
                    "Param1234567890123456789 = 1;\n"
                    "Param7a = 1;\n"
                    "ProxyParamSizeAdder = 5;\n"
                    "Unknown9 = 1;\n"
                    "[Groups]\n"
                    "Param1 = 1;\n"
                    "Group1 = \"G\", 0;\n"),
              1);
    const CEDSSection* pDevice = Reader().GetSection(EDS_SECTION_DEVICE);
    ASSERT_NE(pDevice, nullptr);
    // The mandatory flag is per keyword, whatever the number.
    EXPECT_EQ(pDevice->GetFieldText(EDS_ENTRY_VENDNAME, 2, 1), "\"Two\"");
    EXPECT_EQ(pDevice->GetFieldText(EDS_ENTRY_VENDNAME, 1, 1), "");
    EXPECT_EQ(pDevice->GetFieldText(EDS_ENTRY_PRODTYPESTR, 1, 1), "x");

    const CEDSSection* pIo = Reader().GetSection(EDS_SECTION_IO_INFO);
    ASSERT_NE(pIo, nullptr);
    EXPECT_NE(pIo->FindEntry(EDS_ENTRY_INPUTEXA, 2), nullptr);
    EXPECT_EQ(pIo->GetNumbers(EDS_ENTRY_INPUT), nullptr);

    const CEDSSection* pParams = Reader().GetSection(EDS_SECTION_PARAMS);
    ASSERT_NE(pParams, nullptr);
    EXPECT_NE(pParams->FindEntry(EDS_ENTRY_CONSTRUCTEDPARAM, 3), nullptr);
    EXPECT_EQ(*pParams->GetNumbers(EDS_ENTRY_PARAM), (QList<qint64>{12, 0, -5}));
    EXPECT_EQ(pParams->GetNumbers(EDS_ENTRY_PROXYPARAMSIZEADDER), nullptr);
    EXPECT_EQ(*Reader().GetSection(EDS_SECTION_GROUPS)->GetNumbers(EDS_ENTRY_GROUP), QList<qint64>{1});
    // A bad or missing number is skipped with a warning.
    EXPECT_EQ(Reader().m_bWarning, 1);
}

TEST_F(EdsReaderTest, AWordThatOnlyBeginsOrEndsWithAKeywordIsAnotherEntry)
{
    // Skipped as unknown entries are, without a warning; what follows them
    // is read as usual.
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"icon contents beside the icon",
         "Icon = \"x.ico\";\nIconContents =\n  \"AAAB\"\n  \"CCCD\"\n  ;\n"},
        {"icon contents first", "IconContents = \"AAAB\";\nIcon = \"x.ico\";\n"},
        {"a word ending in a keyword", "DeviceIcon = \"y.ico\";\nIcon = \"x.ico\";\n"},
        {"a word beginning with a group-1 keyword", "ProdNameShort = \"TW\";\nIcon = \"x.ico\";\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Parse(kDevice + c.text + "[Params]\nParamLimit = 1;\nEnumeration7 = 2;\nParam1 = first;\n"), 1);
        EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_NONE);
        EXPECT_EQ(Reader().m_bWarning, 0);
        const CEDSSection* pDevice = Reader().GetSection(EDS_SECTION_DEVICE);
        ASSERT_NE(pDevice, nullptr);
        EXPECT_EQ(*pDevice->GetNumbers(EDS_ENTRY_ICON), QList<qint64>{1});
        EXPECT_EQ(pDevice->GetFieldText(EDS_ENTRY_ICON, 1, 1), "\"x.ico\"");
        EXPECT_EQ(pDevice->GetFieldText(EDS_ENTRY_PRODNAME, 1, 1), "\"Acme One\"");
        EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 1), (QStringList{"", "first"}));
        EXPECT_EQ(*Reader().GetSection(EDS_SECTION_PARAMS)->GetNumbers(EDS_ENTRY_PARAM), QList<qint64>{1});
        EXPECT_EQ(Reader().GetSection(EDS_SECTION_PARAMS)->GetNumbers(EDS_ENTRY_ENUM), nullptr);
    }

    // A number that goes wrong after its first digit is still the keyword's
    // number, and a bad one.
    ASSERT_EQ(Parse(kDevice + "Icon2x = \"z.ico\";\n"), 1);
    EXPECT_EQ(Reader().m_bWarning, 1);
}

TEST_F(EdsReaderTest, RepeatsAreSkippedWithAWarning)
{
    // What was not kept, by kind, for the output pane: kind, section,
    // keyword without its number, count (a section's: its entries), first line.
    struct ST_SKIP {
        int nKind;
        const char* section;
        const char* keyword;
        int nCount;
        int nFirstLine;
    };
    const struct {
        const char* name;
        QByteArray text;  // from line 8 on
        int bWarning;
        std::vector<ST_SKIP> skipped;
    } cases[] = {
        {"repeated entry", "[Params]\nParam1 = first;\nParam1 = second;\nParam1 = third;\n", 1,
         {{EDS_SKIPPED_REPEATED_ENTRY, "Params", "Param", 2, 10}}},
        {"repeated section", "[Params]\nParam1 = first;\n[Params]\nParam1 = second;\nParam2 = x;\n", 1,
         {{EDS_SKIPPED_REPEATED_SECTION, "Params", "", 2, 10}}},
        {"entry without its number", "[Params]\nParam = 1;\nParam1 = first;\n", 1,
         {{EDS_SKIPPED_BAD_NUMBER, "Params", "Param", 1, 9}}},
        // Not taken: no loss of what the conversion reads.
        {"unrecognised section and entries",
         "[Other]\nParam1 = {a,\nb};\nText = \"x = y\",\n  \"z\";\n[Params]\nParam1 = first;\n"
         "Assem1 = a;\nAssem22 = b;\n[Other]\nMore = 1;\n",
         0,
         {{EDS_SKIPPED_SECTION, "Other", "", 3, 8}, {EDS_SKIPPED_ENTRY, "Params", "Assem", 2, 15}}},
        {"entry not stored", "[Params]\nProxyParamSizeAdder = 1,\n2;\nParam1 = first;\n", 0,
         {{EDS_SKIPPED_ENTRY, "Params", "ProxyParamSizeAdder", 1, 9}}},
        {"nothing left out", "[Params]\nParam1 = first;\n", 0, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(Parse(kDevice + row.text), 1);
        EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 1), (QStringList{"", "first"}));
        EXPECT_EQ(Reader().FindParamEntry(EDS_ENTRY_PARAM, 2), nullptr);
        EXPECT_EQ(Reader().m_bWarning, row.bWarning);
        const QList<ST_EDS_SKIPPED>& skipped = Reader().GetSkipped();
        ASSERT_EQ(skipped.size(), std::ssize(row.skipped));
        for (qsizetype i = 0; i < skipped.size(); ++i) {
            EXPECT_EQ(skipped[i].nKind, row.skipped[i].nKind) << i;
            EXPECT_EQ(skipped[i].strSection, QLatin1String(row.skipped[i].section)) << i;
            EXPECT_EQ(skipped[i].strKeyword, QLatin1String(row.skipped[i].keyword)) << i;
            EXPECT_EQ(skipped[i].nCount, row.skipped[i].nCount) << i;
            EXPECT_EQ(skipped[i].nFirstLine, row.skipped[i].nFirstLine) << i;
        }
    }
}

// A double quote written inside a quoted text as backslash and quote
// neither ends the text nor leaves it without its partner: blanks, commas
// and "$" in the text stay, and one such quote refuses no file. A field
// that pairs only with such a quote as its end is read with plain quotes,
// as before, and noted with its line.
TEST_F(EdsReaderTest, BackslashQuotesInsideQuotedFields)
{
    ASSERT_EQ(Parse(kDevice
                    + "[Params]\n"
                      "Param1 = \"A \\\"B C\\\" D\", 2;\n"
                      "Param2 = \"half \\\"quote\", \"$ 5, \\\"x\\\"\"; $ a \\\" in the comment \"\n"
                      "Param3 = {\"a \\\"{\\\"\",\n"
                      "  \"b \\\"}\\\"\"}, \"\\\\server\\share\";\n"
                      "Param4 = \"C:\\dir\\\", 4,\n"
                      "  \"D:\\\";\n"),
              1);
    EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_NONE);
    EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 1),
              (QStringList{"", QString::fromUtf8(R"("A \"B C\" D")"), "2"}));
    EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 2),
              (QStringList{"", QString::fromUtf8(R"("half \"quote")"), QString::fromUtf8(R"("$ 5, \"x\"")")}));
    EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 3),
              (QStringList{"", QString::fromUtf8(R"({"a \"{\"","b \"}\""})"),
                           QString::fromUtf8(R"("\\server\share")")}));
    // A path that ends in a backslash: the quote after it ends the text.
    EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 4),
              (QStringList{"", QString::fromUtf8(R"("C:\dir\")"), "4", QString::fromUtf8(R"("D:\")")}));

    const QList<ST_EDS_QUOTED_TEXT>& notes = Reader().GetQuotedTexts();
    ASSERT_EQ(notes.size(), 2);
    const struct {
        int nLine;
        EEDS_FIELD_DATA_POSITION nPosition;
    } expected[] = {{13, 1}, {14, 3}};
    for (qsizetype i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].nLine, expected[i].nLine) << i;
        EXPECT_EQ(notes[i].eSection, EDS_SECTION_PARAMS) << i;
        EXPECT_EQ(notes[i].eKeyword, EDS_ENTRY_PARAM) << i;
        EXPECT_EQ(notes[i].llNumber, 4) << i;
        EXPECT_EQ(notes[i].nPosition, expected[i].nPosition) << i;
    }
    // The text is kept as written: no loss, so the import stays clean.
    EXPECT_EQ(Reader().m_bWarning, 0);

    // Without a note when every text pairs up.
    ASSERT_EQ(Parse(kDevice + "[Params]\nParam1 = \"A \\\"B\\\"\", \"C:\\\\\";\n"), 1);
    EXPECT_TRUE(Reader().GetQuotedTexts().isEmpty());
    EXPECT_EQ(Reader().m_bWarning, 0);
}

// Quoted texts in one field are pieces of one text. Where two stand right
// against each other on a line, as a writer that doubles a quote inside a
// text puts them, the field is noted with its line; pieces that blanks or
// a line break keep apart are plainly meant as such, and a quote in the
// comment is no piece.
TEST_F(EdsReaderTest, QuotedTextsRightAgainstEachOtherAreNoted)
{
    ASSERT_EQ(Parse(kDevice
                    + "[Params]\n"
                      "Param1 = \"Acme \"\"Best\"\" Devices\", \"a\" \"b\", 2;\n"
                      "Param2 = \"x\",\n"
                      "  \"y\"\n"
                      "  \"z\"; $ \"c\"\"d\"\n"
                      "Param3 = {\"a\",\n"
                      "\"b\"\"c\"}, \"\"\"q\"\"\";\n"
                      "Param4 = {\"a\"\n"
                      "\"b\"};\n"),
              1);
    EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_NONE);
    // Blanks outside quotes go, so the field no longer tells the two apart.
    EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 1),
              (QStringList{"", QString::fromUtf8(R"("Acme ""Best"" Devices")"), QString::fromUtf8(R"("a""b")"), "2"}));
    EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 4), (QStringList{"", QString::fromUtf8(R"({"a""b"})")}));

    const QList<ST_EDS_QUOTED_TEXT>& notes = Reader().GetQuotedTexts();
    const struct {
        int nLine;
        qint64 llNumber;
        EEDS_FIELD_DATA_POSITION nPosition;
    } expected[] = {{9, 1, 1}, {13, 3, 1}, {13, 3, 2}};
    ASSERT_EQ(notes.size(), std::ssize(expected));
    for (qsizetype i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].nKind, EDS_QUOTED_TEXT_JOINED) << i;
        EXPECT_EQ(notes[i].nLine, expected[i].nLine) << i;
        EXPECT_EQ(notes[i].eSection, EDS_SECTION_PARAMS) << i;
        EXPECT_EQ(notes[i].eKeyword, EDS_ENTRY_PARAM) << i;
        EXPECT_EQ(notes[i].llNumber, expected[i].llNumber) << i;
        EXPECT_EQ(notes[i].nPosition, expected[i].nPosition) << i;
    }
    // The pieces are all kept: no loss, so the import stays clean.
    EXPECT_EQ(Reader().m_bWarning, 0);

    // A field that needs plain quotes and holds pieces side by side is
    // noted for each.
    ASSERT_EQ(Parse(kDevice + "[Params]\nParam1 = \"C:\\dir\\\"\"x\";\n"), 1);
    ASSERT_EQ(Reader().GetQuotedTexts().size(), 2);
    EXPECT_EQ(Reader().GetQuotedTexts()[0].nKind, EDS_QUOTED_TEXT_PLAIN);
    EXPECT_EQ(Reader().GetQuotedTexts()[1].nKind, EDS_QUOTED_TEXT_JOINED);

    ASSERT_EQ(Parse(kDevice + "[Params]\nParam1 = \"a\" \"b\", \"\", \"c\"\"\";\n"), 1);
    ASSERT_EQ(Reader().GetQuotedTexts().size(), 1);
    EXPECT_EQ(Reader().GetQuotedTexts()[0].nPosition, 3);
}

// A comment after a quoted text that holds a backslash-quote may hold a
// quote of its own without a partner: the comment is no text, so the
// line's text still reads with the escape, and the comment neither joins
// the field nor swallows the next entry.
TEST_F(EdsReaderTest, ALoneQuoteInACommentAfterAnEscapedQuote)
{
    const char* const lines[] = {
        R"(Param1 = "a \"b"; $ 5" long)",
        R"(Param1 = "a \"b"; $ 5\" long)",
        R"(Param1 = "a \"b", 2; $ it's 5" long, "so")",
    };
    for (const char* line : lines) {
        ASSERT_EQ(Parse(kDevice + "[Params]\n" + line + "\nParam2 = 7;\n"), 1) << line;
        const QStringList param1 = Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 1);
        ASSERT_GE(param1.size(), 2) << line;
        EXPECT_EQ(param1[1], QString::fromUtf8(R"("a \"b")")) << line;
        EXPECT_EQ(Fields(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 2), (QStringList{"", "7"})) << line;
        EXPECT_TRUE(Reader().GetQuotedTexts().isEmpty()) << line;
        EXPECT_EQ(Reader().m_bWarning, 0) << line;
    }
}

TEST_F(EdsReaderTest, BrokenFilesEndWithTheStatementsLine)
{
    const struct {
        const char* name;
        QByteArray text;
        int nStatus;
        int nLine;
    } cases[] = {
        {"text before the first header", "VendName = x;\n" + kDevice, TRANSLATE_STATUS_SYNTAX, 1},
        {"line without = that is no header", kDevice + "junk\n", TRANSLATE_STATUS_SYNTAX, 8},
        {"empty section name", "[]\n", TRANSLATE_STATUS_SYNTAX, 1},
        {"header without ]", kDevice + "[Params\n", TRANSLATE_STATUS_SYNTAX, 8},
        {"} without {", kDevice + "[Params]\nParam1 = a};\n", TRANSLATE_STATUS_SYNTAX, 9},
        {"{ open at the end", kDevice + "[Params]\nParam1 = {a,\nb;\n\n", TRANSLATE_STATUS_SYNTAX, 9},
        {"no ; before the next header", "[File]\nHomeURL = \"x\"\n[Device]\n", TRANSLATE_STATUS_SYNTAX, 2},
        // The end of the file is met on the empty line after the last line feed.
        {"no ; before the end", kDevice + "[Params]\nParam1 = a,\n", TRANSLATE_STATUS_SYNTAX, 10},
        {"skipped entry without ;", kDevice + "[Params]\nOther = a,\n", TRANSLATE_STATUS_SYNTAX, 10},
        {"unterminated quote", kDevice + "[Params]\nParam1 = \"a;\n", TRANSLATE_STATUS_UNTERMINATED, 9},
        {"unterminated quote in a brace group", kDevice + "[Params]\nParam1 = {1,\n2,\n\"3,\n4};\n",
         TRANSLATE_STATUS_UNTERMINATED, 9},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Parse(row.text), 0) << row.name;
        EXPECT_EQ(m_nStatus, row.nStatus) << row.name;
        EXPECT_EQ(m_arrArguments, (QStringList{"eds", Reader().GetPath(), QString::number(row.nLine)})) << row.name;
    }
}

TEST_F(EdsReaderTest, MissingMandatoryItemsAreNamed)
{
    const struct {
        const char* name;
        QByteArray text;
        const char* item;
    } cases[] = {
        {"comments and blank lines only", "$ nothing here\n\n   $ still nothing\n", "Device"},
        {"empty file", "", "Device"},
        {"file section alone", "[File]\nHomeURL = x;\n", "Device"},
        {"ProdCode and VendName missing", "[Device]\nProdTypeStr=x;\nMajRev=1;\nMinRev=1;\nProdName=x;\n",
         "Device.ProdCode"},
        {"VendName missing", "[Device]\nProdTypeStr=x;\nProdCode=1;\nMajRev=1;\nMinRev=1;\nProdName=x;\n",
         "Device.VendName"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Parse(row.text), 0) << row.name;
        EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_MISSING) << row.name;
        EXPECT_EQ(m_arrArguments, (QStringList{Reader().GetPath(), "eds", row.item})) << row.name;
    }
}

TEST_F(EdsReaderTest, LineEndsAndTheEndOfTheFile)
{
    // CR LF line ends, a DOS end-of-file mark and no final line feed.
    QByteArray text = kDevice;
    text.replace("\n", "\r\n");
    ASSERT_EQ(Parse(text + "[File]\r\nHomeURL = \"u\";\x1A garbage without a statement"), 1);
    EXPECT_EQ(Reader().GetSection(EDS_SECTION_FILE)->GetFieldText(EDS_ENTRY_HOMEURL, 1, 1), "\"u\"");

    ASSERT_EQ(Parse(kDevice + "[File]\nHomeURL = \"last\";"), 1);
    EXPECT_EQ(Reader().GetSection(EDS_SECTION_FILE)->GetFieldText(EDS_ENTRY_HOMEURL, 1, 1), "\"last\"");
}

TEST_F(EdsReaderTest, TextIsWindows1252UnlessTheWholeFileIsUtf8)
{
    QByteArray text = kDevice;
    text.replace("\"Acme\"", "\"M\xFCller \x80\"");
    ASSERT_EQ(Parse(text), 1);
    EXPECT_EQ(Reader().GetTextEncoding(), DESCRIPTION_TEXT_WINDOWS_1252);
    EXPECT_EQ(Reader().GetSection(EDS_SECTION_DEVICE)->GetFieldText(EDS_ENTRY_VENDNAME, 1, 1),
              QStringLiteral("\"M\u00FCller \u20AC\""));

    text = kDevice;
    text.replace("\"Acme\"", "\"M\xC3\xBCller\"");
    ASSERT_EQ(Parse("\xEF\xBB\xBF" + text), 1);  // a byte-order mark does not hide the first header
    EXPECT_EQ(Reader().GetTextEncoding(), DESCRIPTION_TEXT_UTF8);
    EXPECT_EQ(Reader().GetSection(EDS_SECTION_DEVICE)->GetFieldText(EDS_ENTRY_VENDNAME, 1, 1),
              QStringLiteral("\"M\u00FCller\""));
}

TEST_F(EdsReaderTest, OpenFindsFilesAndParseReportsWhatCannotBeRead)
{
    CTranslateEDSFile translator;
    EXPECT_EQ(translator.Open(m_dir.path() + "/absent.eds"), 0);
    EXPECT_EQ(translator.Open(QString()), 0);

    QDir(m_dir.path()).mkdir("folder.eds");
    ASSERT_EQ(translator.Open(m_dir.path() + "/folder.eds"), 1);
    EXPECT_EQ(translator.Parse(), 0);
    int status = -1;
    QStringList arguments = {"stale"};
    translator.GetResult(&status, &arguments);
    EXPECT_EQ(status, TRANSLATE_STATUS_NOT_READABLE);
    EXPECT_TRUE(arguments.isEmpty());
    translator.Close();
    translator.Close();

    // A file that never ends is read up to a bound, then reported.
    const QString endless = m_dir.path() + "/endless.eds";
    ASSERT_TRUE(QFile::link("/dev/zero", endless));
    CTranslateEDSFile reader;
    ASSERT_EQ(reader.Open(endless), 1);
    EXPECT_EQ(reader.Parse(), 0);
    reader.GetResult(&status, &arguments);
    EXPECT_EQ(status, TRANSLATE_STATUS_SYNTAX);
}

TEST(EdsSyntaxTest, StateMachineAcceptsOnlyItsTransitions)
{
    CEDSFileReader reader;
    EXPECT_EQ(EdsSyntaxStep(3, reader), 33);  // the start accepts only the start of the file
    EXPECT_EQ(EdsSyntaxStep(9, reader), 15);
    EXPECT_EQ(EdsSyntaxStep(2, reader), 1);
    EXPECT_EQ(reader.GetState(), 2);
    EXPECT_EQ(EdsSyntaxStep(5, reader), 33);
    EXPECT_EQ(EdsSyntaxStep(4, reader), 1);
    EXPECT_EQ(EdsSyntaxStep(6, reader), 1);
    EXPECT_EQ(EdsSyntaxStep(7, reader), 1);
    EXPECT_EQ(EdsSyntaxStep(8, reader), 33);
    EXPECT_EQ(EdsSyntaxStep(4, reader), 1);
    EXPECT_EQ(EdsSyntaxStep(8, reader), 1);
    EXPECT_EQ(EdsSyntaxStep(2, reader), 33);  // nothing leaves the end
    EXPECT_EQ(reader.GetState(), 8);
}

TEST(EdsNamesTest, DisplayNamesOfEntriesFieldsAndItems)
{
    QString name;
    EXPECT_EQ(GetEdsEntryName(EDS_ENTRY_ENUMPAR_PARAM, 4, name), 1);
    EXPECT_EQ(name, "Param");
    EXPECT_EQ(GetEdsEntryName(EDS_ENTRY_PARAM, 12, name), 1);
    EXPECT_EQ(name, "Param12");
    EXPECT_EQ(GetEdsEntryName(EDS_ENTRY_GROUP, 3, name), 1);
    EXPECT_EQ(name, "Group3");
    EXPECT_EQ(GetEdsEntryName(EDS_ENTRY_PROXYPARAMSIZEADDER, 1, name), 0);
    EXPECT_EQ(name, "");

    EXPECT_EQ(GetEdsFieldName(EDS_SECTION_IO_INFO, EDS_ENTRY_OUTPUT, 1, name), 1);
    EXPECT_EQ(name, "Size");
    EXPECT_EQ(GetEdsFieldName(EDS_SECTION_PARAMS, EDS_ENTRY_PARAM, 5, name), 1);
    EXPECT_EQ(name, "Data Type");
    EXPECT_EQ(GetEdsFieldName(EDS_SECTION_PARAMS, EDS_ENTRY_PROXYCONSTRUCTEDPARAM, 14, name), 1);
    EXPECT_EQ(name, "TypeSpecificField");
    EXPECT_EQ(GetEdsFieldName(EDS_SECTION_DEVICE, EDS_ENTRY_MAJREV, 7, name), 1);
    EXPECT_EQ(name, "MajRev");
    EXPECT_EQ(GetEdsFieldName(EDS_SECTION_PARAMS, EDS_ENTRY_PROXIEDPARAM, 5, name), 0);
    EXPECT_EQ(GetEdsFieldName(EDS_SECTION_IO_INFO, EDS_ENTRY_INPUT, 2, name), 0);

    EXPECT_EQ(GetProfileItemName(ITEMTYPE_MIN_INC, name), 1);
    EXPECT_EQ(name, "MIN_INC");
    EXPECT_EQ(GetProfileItemName(ITEMTYPE_LABEL, name), 0);
    EXPECT_EQ(name, "");
}
