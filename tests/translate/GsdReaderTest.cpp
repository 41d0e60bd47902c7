#include "translate/GsdReader.h"
#include "translate/GsdTextLists.h"
#include "translate/TranslateGSDFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class GsdReaderTest : public ::testing::Test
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

    // Every logical line of the file, as one pass reads them.
    QStringList LogicalLines(const QByteArray& bytes)
    {
        CTranslateGSDFile translator;
        EXPECT_EQ(translator.Open(Write("lines.gsd", bytes)), 1);
        QStringList lines;
        translator.BeginPass();
        while (translator.IsInputGood())
            lines.append(ReadLogicalLine(translator));
        return lines;
    }

    QTemporaryDir m_dir;
};

QStringList Split(const QString& line)
{
    QStringList values;
    SplitGsdValues(line, values);
    return values;
}

}  // namespace

TEST_F(GsdReaderTest, CommentsEndAtTheFirstSemicolonOutsideQuotes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  Vendor_Name = \"A\"  ; remark", "Vendor_Name = \"A\""},
        {"Model_Name = \"X; Y\" ; remark", "Model_Name = \"X; Y\""},
        {"Info_Text = \"a\" \"b;c\" ;x;y", "Info_Text = \"a\" \"b;c\""},
        {"; only a comment", ""},
        {"Text = \"open; quote", "Text = \"open; quote"},
        {"  plain  ", "plain"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StripGsdComment(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
}

TEST_F(GsdReaderTest, KeywordIsTheFirstToken)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Ext_User_Prm_Data_Ref(3) = 1", "Ext_User_Prm_Data_Ref"},
        {"  Vendor_Name=\"A\"", "Vendor_Name"},
        {"\tBitArea(0-3) 0 0-15", "BitArea"},
        {"=5", "5"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [line, keyword] : cases)
        EXPECT_EQ(GetGsdKeyword(QString::fromLatin1(line)), QString::fromLatin1(keyword)) << line;
}

TEST_F(GsdReaderTest, SplittingValues)
{
    const struct {
        const char* line;
        QStringList values;
    } cases[] = {
        {"ExtUserPrmData = 1 \"Speed limit\"", {"ExtUserPrmData", "1", "Speed limit"}},
        {"Ext_User_Prm_Data_Ref(3) = 1", {"Ext_User_Prm_Data_Ref", "3", "1"}},
        {"BitArea(0-3) 0 0-15", {"BitArea", "0-3", "0", "0-15"}},
        {"Unit_Diag_Bit(5) = \" spaced text \"", {"Unit_Diag_Bit", "5", " spaced text "}},
        {"Text(1) = \"no end", {"Text", "1", "no end"}},
        {"Text(7", {"Text", "7"}},
        {"Module(7 open", {"Module", "7", "open"}},
        {"Allowed = 0,1,2", {"Allowed", "0,1,2"}},
        {"a\tb\tc", {"a", "b", "c"}},
        {"=x", {"=x"}},
        {"Key = \"v\" ; trailing", {"Key", "v"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(QString::fromLatin1(c.line)), c.values) << c.line;

    // Values are appended to what the list holds.
    QStringList values = {"kept"};
    SplitGsdValues(QStringLiteral("a b"), values);
    EXPECT_EQ(values, (QStringList{"kept", "a", "b"}));
    EXPECT_EQ(GetValueAt(values, 2), "b");
    EXPECT_EQ(GetValueAt(values, 3), "");
    EXPECT_EQ(GetValueAt(values, -1), "");
}

// A double quote written inside a quoted value as backslash and quote is
// part of the value, wherever the line's quotes pair up that way; a value
// that only ends at such a quote keeps the backslash, and the split says so.
TEST_F(GsdReaderTest, BackslashQuotesInsideQuotedValues)
{
    const struct {
        const char* line;       // a logical line as the file holds it
        QStringList values;     // after the comment went
        int bPlainQuotes;
    } cases[] = {
        {R"(Vendor_Name = "Vendor \"Q\" Inc")", {"Vendor_Name", R"(Vendor "Q" Inc)"}, 0},
        {R"(Vendor_Name = "Vendor \"Q Inc" ; the maker)", {"Vendor_Name", R"(Vendor "Q Inc)"}, 0},
        {R"(Model_Name = "Q-1 \"Mini; Max\"" ; remark)", {"Model_Name", R"(Q-1 "Mini; Max")"}, 0},
        {R"(Info_Text = "Reads \"on\" and \"off\"")", {"Info_Text", R"(Reads "on" and "off")"}, 0},
        {R"*(Text(1) = "Mode \"A ( fast )\"")*", {"Text", "1", R"*(Mode "A ( fast )")*"}, 0},
        {R"(ExtUserPrmData = 5 "Speed \"max\"")", {"ExtUserPrmData", "5", R"(Speed "max")"}, 0},
        // Without its closing quote the rest of the line is the value.
        {R"(Info_Text = "a \"b\")", {"Info_Text", R"(a "b")"}, 0},
        // Only a closing quote can end it: a path that ends in a backslash.
        {R"(Info_Text = "Manual in C:\docs\")", {"Info_Text", R"(Manual in C:\docs\)"}, 1},
        {R"(Info_Text = "C:\docs\" ; see "manual")", {"Info_Text", R"(C:\docs\)"}, 1},
        // Doubled backslashes stay as written and close nothing.
        {R"(Bitmap_Device = "q1\\dev")", {"Bitmap_Device", R"(q1\\dev)"}, 0},
        {R"(Bitmap_Device = "dir\\" ; remark)", {"Bitmap_Device", R"(dir\\)"}, 0},
        // A backslash outside quotes means nothing.
        {R"(Info_Text = a\"b")", {"Info_Text", R"(a\)", "b"}, 0},
    };
    for (const auto& c : cases) {
        QStringList values;
        EXPECT_EQ(SplitGsdValues(StripGsdComment(QString::fromUtf8(c.line)), values), c.bPlainQuotes) << c.line;
        EXPECT_EQ(values, c.values) << c.line;
    }
}

// Two double quotes in a row inside a quoted value are part of it, as the
// file writes them: the value runs to its closing quote, and a ";" before
// that is no comment. An empty quoted value stays one.
TEST_F(GsdReaderTest, DoubledQuotesInsideQuotedValues)
{
    const struct {
        const char* line;
        QStringList values;
    } cases[] = {
        {R"(Vendor_Name = "Triol ""Q"" corp.")", {"Vendor_Name", R"(Triol ""Q"" corp.)"}},
        {R"(Model_Name = "Q ""Mini; Max"" 2" ; remark "x")", {"Model_Name", R"(Q ""Mini; Max"" 2)"}},
        {R"(ExtUserPrmData = 1 "Run ""fast""")", {"ExtUserPrmData", "1", R"(Run ""fast"")"}},
        {R"(Info_Text = """Quoted"" first")", {"Info_Text", R"(""Quoted"" first)"}},
        {R"(Info_Text = "a \"b"" c")", {"Info_Text", R"(a "b"" c)"}},
        {R"(Text(1) = "" ; none)", {"Text", "1", ""}},
        {R"(Info_Text = "a" "b")", {"Info_Text", "a", "b"}},
        // Read as stray quotes these would seem to be texts side by side
        // ("a ", " ", " b" and "Slot ", "A", " 8DI"), and the first one cut.
        {R"(Info_Text = "a "" "" b")", {"Info_Text", R"(a "" "" b)"}},
        {R"(Module = "Slot ""A"" 8DI" "x" 0x10)", {"Module", R"(Slot ""A"" 8DI)", "x", "0x10"}},
    };
    for (const auto& c : cases) {
        QStringList values;
        EXPECT_EQ(SplitGsdValues(StripGsdComment(QString::fromUtf8(c.line)), values), 0) << c.line;
        EXPECT_EQ(values, c.values) << c.line;
    }
}

// A double quote written inside a quoted value as it is: where the quote
// runs into a word, the value goes on to the quote that the end of the
// line (or its comment) makes clear, and a ";" before that is no comment.
// Where no quote is that clear, or two texts seem to stand side by side,
// the value is cut at the inner quote and the split says so.
TEST_F(GsdReaderTest, StrayQuotesInsideQuotedValues)
{
    const struct {
        const char* line;
        QStringList values;  // after the comment went
        int quotes;          // what the split says
    } cases[] = {
        {R"(Vendor_Name = "Triol "Q" corp.")", {"Vendor_Name", R"(Triol "Q" corp.)"}, 0},
        {R"(Vendor_Name = "Triol "Q" corp." ; the maker, "Q")", {"Vendor_Name", R"(Triol "Q" corp.)"}, 0},
        {R"(Model_Name = "Q "Mini; Max" 2" ; remark)", {"Model_Name", R"(Q "Mini; Max" 2)"}, 0},
        {R"(Vendor_Name = "Triol "Q corp.")", {"Vendor_Name", R"(Triol "Q corp.)"}, 0},
        {R"(Vendor_Name = "Triol" Q" corp.")", {"Vendor_Name", R"(Triol" Q" corp.)"}, 0},
        {R"(Info_Text = "Say "hi"")", {"Info_Text", R"(Say "hi")"}, 0},
        {R"*(Text(1) = "Mode "A" ( fast )")*", {"Text", "1", R"*(Mode "A" ( fast ))*"}, 0},
        {R"(ExtUserPrmData = 1 "Run "fast" mode")", {"ExtUserPrmData", "1", R"(Run "fast" mode)"}, 0},
        {R"(Module = "Slot "A" 8DI" 0x10)", {"Module", R"(Slot "A" 8DI)", "0x10"}, 0},
        {R"(Info_Text = "Path \"C\" of "A" rack")", {"Info_Text", R"(Path "C" of "A" rack)"}, 0},
        // No quote ends the value clearly.
        {R"(Info_Text = "Rack "A"x)", {"Info_Text", "Rack ", "A", "x"}, GSD_SPLIT_STRAY_QUOTE},
        {R"(Vendor_Name = "Triol "Q corp.)", {"Vendor_Name", "Triol ", "Q", "corp."}, GSD_SPLIT_STRAY_QUOTE},
        // Two texts or one with quotes in it: which cannot be told.
        {R"(Text(1) = "Off "soft" "hard")", {"Text", "1", "Off ", "soft", " ", "hard", ""}, GSD_SPLIT_STRAY_QUOTE},
        // Quotes that stand clear of the words around them end their texts.
        {R"(Info_Text = "a" "b")", {"Info_Text", "a", "b"}, 0},
        {R"(Module = "A" 0x10 ; "B")", {"Module", "A", "0x10"}, 0},
        {R"(Info_Text = a"b")", {"Info_Text", "a", "b"}, 0},
    };
    for (const auto& c : cases) {
        QStringList values;
        EXPECT_EQ(SplitGsdValues(StripGsdComment(QString::fromUtf8(c.line)), values), c.quotes) << c.line;
        EXPECT_EQ(values, c.values) << c.line;
    }
}

// A line whose keyword takes one text, split into more values than that:
// blanks around a quote inside the text make every quote stand clear, and
// a text without quotes splits at its blanks. The conversion reads the
// first piece only, so the line must be told apart from one that holds
// its text whole, or a text and the values its keyword takes besides.
TEST_F(GsdReaderTest, ValuesPastTheOneTextOfAKeyword)
{
    const struct {
        const char* line;
        bool bPast;
    } cases[] = {
        {R"(Vendor_Name = "Triol " Q " corp.")", true},
        {R"(Model_Name = "A" "B")", true},
        {R"(Info_Text = Tallow Works)", true},
        {R"(bitmap_device = "TW" 100)", true},
        {R"(Text(1) = "Off " soft " hard")", true},
        {R"(Value_Help(2) = "Short" "circuit")", true},
        {R"(Value(0) = Idle now)", true},
        {R"(X_Unit_Diag_Not_Bit_Help(0x1f) = "Supply " low "")", true},
        {R"(Channel_Diag(16) = "Over " hot)", true},
        {R"(ExtUserPrmData = 1 "Run " fast " mode")", true},
        // The text whole, however its quotes are written.
        {R"(Vendor_Name = "Triol corp." ; the maker "Q")", false},
        {R"(Vendor_Name = "Triol "Q" corp.")", false},
        {R"(Vendor_Name = "Triol ""Q"" corp.")", false},
        {R"(Model_Name = "Q "Mini" 2")", false},
        {R"(Info_Text = Plain)", false},
        {R"(Text(1) = "")", false},
        {R"(Unit_Diag_Bit(3) = "Over temp")", false},
        {R"(ExtUserPrmData = 1 "Run")", false},
        // Without its text, or a keyword that takes more than one text.
        {R"(Unit_Diag_Bit(3))", false},
        {R"(Module = "8DI" 0x10)", false},
        {R"(Ext_User_Prm_Data_Ref(0) = 1)", false},
        {R"(Unit_Diag_Area = 16-23)", false},
        {R"(GSD_Revision = 5 6)", false},
    };
    for (const auto& c : cases) {
        const QString line = StripGsdComment(QString::fromUtf8(c.line));
        EXPECT_EQ(HoldsValuesPastItsText(line, Split(line)), c.bPast) << c.line;
    }
}

TEST_F(GsdReaderTest, BlanksAroundAParenthesisedArgumentAreLayout)
{
    // However the blanks fall, the offset is the offset and the rest stays whole.
    const struct {
        const char* line;
        QStringList values;
    } cases[] = {
        {"Ext_User_Prm_Data_Ref( 1 ) = 1", {"Ext_User_Prm_Data_Ref", "1", "1"}},
        {"Ext_User_Prm_Data_Ref(2)=2", {"Ext_User_Prm_Data_Ref", "2", "2"}},
        {"Ext_User_Prm_Data_Ref ( 3 )= 3", {"Ext_User_Prm_Data_Ref", "3", "3"}},
        {"Ext_User_Prm_Data_Ref(\t4\t) =5", {"Ext_User_Prm_Data_Ref", "4", "5"}},
        {"Text( 0x01 ) = \"On ( lit )\"", {"Text", "0x01", "On ( lit )"}},
        {"Unit_Diag_Bit( 16 ) = \"Short\"", {"Unit_Diag_Bit", "16", "Short"}},
        {"BitArea( 0 - 3 ) 0 0-15", {"BitArea", "0-3", "0", "0-15"}},
        {"Model_Name = \"TW ( 1 )\"", {"Model_Name", "TW ( 1 )"}},
        // Without its ")" an argument is read as before.
        {"Module( 7 open", {"Module", "", "7", "open"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(QString::fromLatin1(c.line)), c.values) << c.line;

    const struct {
        const char* line;
        QStringList values;
    } typeLines[] = {
        {"Bit( 2 ) 1 0-1", {"Bit", "1", "0-1", "2"}},
        {"Bit (2) 1 0-1", {"Bit", "1", "0-1", "2"}},
        {"BitArea( 4 - 6 ) 0 0-7", {"BitArea", "0", "0-7", "4", "6"}},
    };
    for (const auto& c : typeLines) {
        QStringList values;
        EXPECT_EQ(ParseTypeLine(QString::fromLatin1(c.line), values), 1) << c.line;
        EXPECT_EQ(values, c.values) << c.line;
    }
}

TEST_F(GsdReaderTest, AVeryLongLineIsSplitInOneGo)
{
    // Two hundred thousand values: one call level per value would overflow
    // the stack, and a copy of the rest per value would take minutes.
    const QString line = QStringLiteral("v ").repeated(200000);
    const QStringList values = Split(line);
    ASSERT_EQ(values.size(), 200000);
    EXPECT_EQ(values.last(), "v");

    // Parentheses without a partner, and many that share one partner.
    EXPECT_EQ(Split(QStringLiteral("(").repeated(200000)).size(), 1);
    EXPECT_EQ(Split(QStringLiteral("(").repeated(200000) + u')').size(), 1);
}

TEST_F(GsdReaderTest, ValueListsAndRanges)
{
    const struct {
        const char* text;
        int kind;
        QStringList values;
    } cases[] = {
        {"0-255", GSD_VALUES_RANGE, {"0", "255"}},
        {"-10-10", GSD_VALUES_RANGE, {"-10", "10"}},
        {"0x00 - 0xFF", GSD_VALUES_RANGE, {"0x00 ", " 0xFF"}},
        {"-5", GSD_VALUES_LIST, {"-5"}},
        {"7", GSD_VALUES_LIST, {"7"}},
        {"1,2,4", GSD_VALUES_LIST, {"1", "2", "4"}},
        {",,1,,2,", GSD_VALUES_LIST, {"1", "2"}},
        {"1, ,3", GSD_VALUES_LIST, {"1"}},
        {" 1 , 2 ", GSD_VALUES_LIST, {"1", "2"}},
        {"", GSD_VALUES_LIST, {""}},
    };
    for (const auto& c : cases) {
        QStringList values;
        int kind = 0;
        ParseGsdValueList(QString::fromLatin1(c.text), values, kind);
        EXPECT_EQ(kind, c.kind) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
}

TEST_F(GsdReaderTest, TypeLinesOfParameterDefinitions)
{
    const struct {
        const char* line;
        int result;
        QStringList values;
    } cases[] = {
        {"Unsigned8 1 0-255", 1, {"Unsigned8", "1", "0-255"}},
        {"Signed16   -3    -10-10", 1, {"Signed16", "-3", "-10-10"}},
        {"Unsigned16 0 1, 2, 3", 1, {"Unsigned16", "0", "1, 2, 3"}},
        {"Bit(2) 1 0-1", 1, {"Bit", "1", "0-1", "2"}},
        {"BitArea(4-6) 0 0-7", 1, {"BitArea", "0", "0-7", "4", "6"}},
        {"bitarea(1-2) 0 0-3", 1, {"bitarea", "0", "0-3", "1", "2"}},
        {"UNSIGNED32", 1, {"UNSIGNED32"}},
        {"Prm_Text_Ref = 1", 0, {}},
        {"Unsigned64 0 0-1", 0, {}},
        {"", 0, {}},
    };
    for (const auto& c : cases) {
        QStringList values;
        EXPECT_EQ(ParseTypeLine(QString::fromLatin1(c.line), values), c.result) << c.line;
        EXPECT_EQ(values, c.values) << c.line;
    }
}

TEST_F(GsdReaderTest, LogicalLinesJoinContinuationsBeforeTheCommentGoes)
{
    EXPECT_EQ(LogicalLines("Vendor_Name = \"Tallow \\\r\n  Works\"\r\nModel_Name = M\n"),
              (QStringList{"Vendor_Name = \"Tallow Works\"", "Model_Name = M"}));
    // A "\" inside a comment continues the line as well.
    EXPECT_EQ(LogicalLines("A = 1 ; remark \\\nB = 2\nC = 3"), (QStringList{"A = 1", "C = 3"}));
    // A continuation on the last line ends with the file.
    EXPECT_EQ(LogicalLines("A = 1 \\"), (QStringList{"A = 1"}));
    EXPECT_EQ(LogicalLines("A\\\nB\\\nC\n\n"), (QStringList{"ABC", ""}));
}

TEST_F(GsdReaderTest, ParameterReferencesAreFoundInAnySpelling)
{
    const std::pair<const char*, int> cases[] = {
        {"x_ext_user_prm_data_ref(1) = 2\n", 1},
        {"F_Ext_User_Prm_Data_Ref(1) = 2\n", 1},
        {"Ext_User_Prm_Data_Ref(1) = 2\n", 1},
        {"; Ext_User_Prm_Data_Ref(1) = 2\nExt_User_Prm_Data_Const(0) = 1\n", 0},
    };
    for (const auto& [text, expected] : cases) {
        CTranslateGSDFile translator;
        ASSERT_EQ(translator.Open(Write("refs.gsd", text)), 1);
        EXPECT_EQ(HasParameterReferences(translator), expected) << text;
    }
}

TEST_F(GsdReaderTest, ParseChecksTheMandatoryKeywords)
{
    const struct {
        const char* text;
        int result;
        const char* missing;
    } cases[] = {
        {"vendor_name = \"A\"\nMODEL_NAME = \"B\"\n", 1, nullptr},
        {"Model_Name = \"B\"\nVendor_Name = \\\n \"A\"\n", 1, nullptr},
        {"Model_Name = \"B\"\n", 0, "Vendor_Name"},
        {"Vendor_Name = \"A\"\n; Model_Name = \"B\"\n", 0, "Model_Name"},
        {"", 0, "Vendor_Name Model_Name"},
        {"Vendor_Name_X = 1\nModel = 2\n", 0, "Vendor_Name Model_Name"},
    };
    for (const auto& c : cases) {
        CTranslateGSDFile translator;
        const QString path = Write("device.Gsi", c.text);
        ASSERT_EQ(translator.Open(path), 1);
        EXPECT_EQ(translator.Parse(), c.result) << c.text;
        int status = -1;
        QStringList arguments;
        translator.GetResult(&status, &arguments);
        if (c.result) {
            EXPECT_EQ(status, TRANSLATE_STATUS_NONE);
            EXPECT_TRUE(arguments.isEmpty());
        } else {
            EXPECT_EQ(status, TRANSLATE_STATUS_MISSING) << c.text;
            EXPECT_EQ(arguments, (QStringList{path, "Gsi", QString::fromLatin1(c.missing)})) << c.text;
        }
    }
}

TEST_F(GsdReaderTest, AFileThatCannotBeReadFailsParseAndConvert)
{
    QDir(m_dir.path()).mkdir("folder.gsd");
    CTranslateGSDFile translator;
    ASSERT_EQ(translator.Open(m_dir.path() + "/folder.gsd"), 1);
    EXPECT_EQ(translator.Parse(), 0);
    int status = -1;
    QStringList arguments = {"stale"};
    translator.GetResult(&status, &arguments);
    EXPECT_EQ(status, TRANSLATE_STATUS_NOT_READABLE);
    EXPECT_TRUE(arguments.isEmpty());

    // Convert without a profile is refused the same way.
    CTranslateGSDFile readable;
    ASSERT_EQ(readable.Open(Write("ok.gsd", "Vendor_Name = A\nModel_Name = B\n")), 1);
    ASSERT_EQ(readable.Parse(), 1);
    EXPECT_EQ(readable.Convert(nullptr), 0);
    readable.GetResult(&status, &arguments);
    EXPECT_EQ(status, TRANSLATE_STATUS_NOT_READABLE);
    EXPECT_TRUE(arguments.isEmpty());
}

TEST_F(GsdReaderTest, TextIsUtf8OnlyWhenTheWholeFileIs)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QString firstLine;
    } cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFName = \"M\xC3\xBCller \xE2\x82\xAC\"\n",
         QStringLiteral("Name = \"M\u00FCller \u20AC\"")},
        {"Windows-1252", "Name = \"M\xFCller \x80\"\n", QStringLiteral("Name = \"M\u00FCller \u20AC\"")},
        // The second line alone is not UTF-8: the first is read as Windows-1252 too.
        {"mixed", "Name = \"\xC3\xBC\"\nOther = \xFC\n", QStringLiteral("Name = \"\u00C3\u00BC\"")},
        // A sequence cut short by the line end is not UTF-8.
        {"cut at the line end", "Name = Caf\xC3\nNext = 1\n", QStringLiteral("Name = Caf\u00C3")},
    };
    for (const auto& c : cases) {
        const QStringList lines = LogicalLines(c.bytes);
        ASSERT_FALSE(lines.isEmpty()) << c.what;
        EXPECT_EQ(lines.first(), c.firstLine) << c.what;
    }
}
