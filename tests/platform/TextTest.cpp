/*
 * Checks the text helpers of the platform layer: two formatters, string tables with the messages
 * built from them, library names, a loaded resource module, and the shortening of text for
 * display. Most tests run a local table of cases through one function and compare the whole
 * result. The message tests share one piece of process-wide state, the current string table: they
 * set it first, let a CMessageRecorder collect what ShowMessage and ShowQuestion produce, and set
 * the table back to null.
 */
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/MessageFormat.h"
#include "platform/PluginLibrary.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

TEST(MessageFormat, InsertsAndEscapes)
{
    // The inserts are variants because a pattern may take numbers as well as text, as "[No%1!d!,
    // %2!s! item]" does with 3 and "DATA".
    struct Case {
        const char* pattern;
        QVariantList inserts;
        const char* expected;
    };
    // The number after % is read whole: "%10!s!" takes the tenth insert, not the first followed by
    // a 0. In "%1!04X!h" the format ends at the second exclamation mark, so 255 gives 00FF and the
    // h is plain text. %0 ends the message, which drops " ignored".
    const Case cases[] = {
        {"%1!s! in %2!s!", {"Sec", "Part"}, "Sec in Part"},
        {"[No%1!d!, %2!s! item]", {3, "DATA"}, "[No3, DATA item]"},
        {"row %1!d!", {"12"}, "row 12"},
        {"row %1!d!", {"abc"}, "row abc"},  // a text under a number format stays as it is
        {"%1!04X!h", {255}, "00FFh"},
        {"plain %1 and %2", {"a", "b"}, "plain a and b"},
        {"line%nbreak 100%% done%0 ignored", {}, "line\nbreak 100% done"},
        {"%1", {"%2"}, "%2"},  // an insert is never expanded again
        {"%3 missing", {"a"}, " missing"},
        {"%10!s!", {1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "ten"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMessageText(QString::fromUtf8(c.pattern), c.inserts), QString::fromUtf8(c.expected))
            << c.pattern;
}

// Unlike FormatMessageText, this formatter takes its inserts by position: each %s uses the next
// one. Only %s and %% are special, so %d, %1 and a lone % at the end come out unchanged.
TEST(MessageFormat, PrintfInsertsInOrder)
{
    struct Case {
        const char* pattern;
        QStringList inserts;
        const char* expected;
    };
    const Case cases[] = {
        {"Profiles (%s)|%s", {"*.kvdp", "*.kvdp"}, "Profiles (*.kvdp)|*.kvdp"},
        {"100%% of %s", {"a"}, "100% of a"},
        {"%s and %s", {"a"}, "a and "},  // missing inserts give nothing
        {"%d stays, %1 stays", {"a"}, "%d stays, %1 stays"},
        {"ends in %", {}, "ends in %"},
        {"%s", {"%s"}, "%s"},  // an insert is not expanded again
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatPrintf(QString::fromUtf8(c.pattern), c.inserts), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST(StringTable, ModuleGuardSelectsAndRestores)
{
    // The ids are out of order here and 5 is still found, so a lookup must not rely on sorted
    // rows. Id 5 is in both tables with different texts, which shows which table answered.
    static const ST_STRING_ROW programRows[] = {{10003, "program %1!s!"}, {5, "five"}};
    static const ST_STRING_ROW pluginRows[] = {{5, "plugin five"}};
    const CStringTable program(programRows, 2);
    const CStringTable plugin(pluginRows, 1);
    SetCurrentStringTable(&program);
    EXPECT_EQ(LoadResourceString(5), "five");
    {
        // The guard makes the plugin's table current until the inner block ends; its destructor
        // then brings back the program's table, as the next lookup of 5 shows.
        CModuleStateGuard guard(plugin);
        EXPECT_EQ(LoadResourceString(5), "plugin five");
        // 10003 exists only in the program's table. A lookup does not fall back to it while the
        // plugin's is current, and an unknown id gives an empty text.
        EXPECT_EQ(LoadResourceString(10003), "");
    }
    EXPECT_EQ(LoadResourceString(5), "five");

    CMessageRecorder recorder;
    ShowMessage({"x"}, 10003, MB_ICONERROR);
    // Sixteen inserts are one too many: the message is still shown, but with an empty text.
    ShowMessage(QStringList(16, "y"), 10003, MB_OK);  // more than 15 inserts
    // With an empty list the formatter is not applied, so %1!s! stays visible instead of becoming
    // nothing.
    ShowMessage({}, 10003, MB_OK);                     // no inserts: the text as it stands
    ASSERT_EQ(recorder.m_arrMessages.size(), 3);
    EXPECT_EQ(recorder.m_arrMessages[0].text, "program x");
    EXPECT_EQ(recorder.m_arrMessages[0].style, unsigned(MB_ICONERROR));
    EXPECT_EQ(recorder.m_arrMessages[1].text, "");
    EXPECT_EQ(recorder.m_arrMessages[2].text, "program %1!s!");
    SetCurrentStringTable(nullptr);
}

// Only a final .dll, in either case, is exchanged for .so; the dot inside "_2.0" is left alone,
// and a name already ending in .so is unchanged.
TEST(PluginLibrary, NamesAndFailures)
{
    EXPECT_EQ(PlatformLibraryName("KVD+_2.0.dll"), "KVD+_2.0.so");
    EXPECT_EQ(PlatformLibraryName("VXNEORRERY.DLL"), "VXNEORRERY.so");
    EXPECT_EQ(PlatformLibraryName("Vortan.so"), "Vortan.so");
    EXPECT_EQ(CPluginLibrary::Load("/nonexistent/lib.so"), nullptr);
}

TEST(ResourceModule, LoadsTheProgramsStringTable)
{
    // The macro must be a string literal, since it is joined to the file name at compile time.
    auto module = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->Strings().Load(10003).isEmpty());
    EXPECT_EQ(CResourceModule::PathFor("/opt/app/Tallisker"), "/opt/app/Tallisker_RC.so");
    EXPECT_EQ(CResourceModule::Load("/nonexistent/Tallisker_RC.so"), nullptr);
}

TEST(DisplayText, CutsEachLineBeyondTheLimit)
{
    // The limit counts the characters kept, not the dots: a text of exactly the limit stays whole,
    // and one character more gives the limit plus three.
    const QString full(DISPLAY_TEXT_LIMIT, u'x');
    const QString cut = full + "...";
    const QString longLine = full + "y";
    struct Case {
        QString text;
        int nMaxLines;
        QString shown;
    };
    const Case cases[] = {
        {QString(), 1, QString()},
        {full, 1, full},
        {longLine, 1, cut},
        {longLine, 3, cut},
        // Every kind of line break shows as LF; only the lines asked for come.
        {"a\r\nb\rc\nd", 9, "a\nb\nc\nd"},
        {"a\r\nb\rc\nd", 2, "a\nb"},
        {"a\r\n", 9, "a\n"},
        {longLine + "\r\n" + longLine + "\r\nz", 9, cut + "\n" + cut + "\nz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoundedDisplayLines(c.text, c.nMaxLines), c.shown) << c.text.left(20).toStdString() << c.nMaxLines;
        // BoundedDisplayText takes no line count, so it is compared only where the text has no
        // line break and both functions must agree.
        if (!c.text.contains(u'\r') && !c.text.contains(u'\n')) {
            EXPECT_EQ(BoundedDisplayText(c.text), c.shown);
        }
    }
}

// A message quoting a label of megabytes shows its beginning and its end;
// a path keeps the step it leads to however long the steps before it.
// Whoever records the message still gets the inserts as they were given.
TEST(DisplayText, MessagesQuoteAHugeInsertCutInTheMiddle)
{
    static const ST_STRING_ROW rows[] = {{10003, "%1!s! and %2!s!"}};
    const CStringTable table(rows, 1);
    SetCurrentStringTable(&table);
    const QString huge = "head" + QString(1024 * 1024, u'L') + "tail";
    const QString path = "p:part[@label='" + QString(400, u'P') + "']/p:member[@label='Model']/p:data";
    CMessageRecorder recorder;
    ShowMessage({huge, "b"}, 10003, MB_OK);
    // The recorder supplies the answer that ShowQuestion returns, so it has to be set before the
    // question is asked.
    recorder.m_arrAnswers = {IDYES};
    EXPECT_EQ(ShowQuestion({"a", path}, 10003, MB_YESNO), IDYES);
    // The table is a local of this test, so it must stop being current before the test returns,
    // which a failing ASSERT below can also cause.
    SetCurrentStringTable(nullptr);
    ASSERT_EQ(recorder.m_arrMessages.size(), 2);
    // The expected text comes from the function under test, so the checks on its size, both ends
    // and the "L...L" join are what pin down its form.
    const QString shown = BoundedDisplayMiddle(huge);
    EXPECT_TRUE(recorder.m_arrMessages[0].text == shown + " and b");
    EXPECT_EQ(shown.size(), DISPLAY_TEXT_LIMIT + 3);
    EXPECT_TRUE(shown.startsWith("headLL") && shown.endsWith("LLtail") && shown.contains("L...L"));
    EXPECT_TRUE(recorder.m_arrMessages[1].text.endsWith("']/p:member[@label='Model']/p:data"));
    EXPECT_TRUE(recorder.m_arrMessages[1].text.startsWith("a and p:part[@label='PPP"));
    // Comparing inside EXPECT_TRUE keeps a failure from printing the megabyte of text.
    EXPECT_TRUE(recorder.m_arrMessages[0].inserts == QStringList({huge, "b"}));
    EXPECT_TRUE(recorder.m_arrMessages[1].inserts == QStringList({"a", path}));
}

// No cut leaves half of a character outside the plane of 16-bit codes.
TEST(DisplayText, CutsKeepSurrogatePairsWhole)
{
    // This character takes two 16-bit units, a high surrogate and then a low one, so a cut by
    // units could fall between them.
    const QString pair = QString::fromUtf16(u"\U0001F600");
    // A pair at each place a cut may fall: the end cut, the middle cut's
    // beginning and its end.
    QList<int> prefixes;
    for (int n = -3; n <= 3; ++n)
        prefixes << DISPLAY_TEXT_LIMIT + n << DISPLAY_TEXT_LIMIT * 2 / 5 + n;
    for (const int prefix : prefixes) {
        // The second pair starts suffix + 2 units before the end of the text, so these values move
        // it from 147 to 155 units before the end, one unit at a time, while the prefix moves the
        // first pair past the cuts counted from the beginning.
        for (int suffix = 145; suffix <= 153; ++suffix) {
            const QString text = QString(prefix, u'a') + pair + QString(400, u'b') + pair + QString(suffix, u'c');
            for (const QString& shown : {BoundedDisplayText(text), BoundedDisplayMiddle(text)}) {
                for (qsizetype i = 0; i < shown.size(); ++i) {
                    // A high surrogate needs a low one right after it and a low one needs a high
                    // one right before it; other units pass. The index tests make half a pair at
                    // either end of the text fail.
                    const bool bPaired = shown[i].isHighSurrogate()
                                             ? i + 1 < shown.size() && shown[i + 1].isLowSurrogate()
                                             : !shown[i].isLowSurrogate() || (i > 0 && shown[i - 1].isHighSurrogate());
                    EXPECT_TRUE(bPaired) << prefix << " " << suffix << " at " << i;
                }
                // An upper bound, not an exact size: a cut that would split a pair has to move,
                // which can leave the result shorter.
                EXPECT_LE(shown.size(), DISPLAY_TEXT_LIMIT + 3);
            }
        }
    }
    const QString kept = BoundedKeptText(QString(KEPT_TEXT_LIMIT + 1, u'k'));
    EXPECT_EQ(kept, QString(KEPT_TEXT_LIMIT, u'k') + "...");
}

// What a user sees and can type stays as it is; what shows as nothing, or
// as a plain space, is written as its code and named once. A pair of
// surrogates is one character; half of one is shown by its code.
TEST(DisplayText, HiddenCharactersAreShownByTheirCodes)
{
    const struct {
        const char* what;
        QString text;
        QString shown;
        QStringList names;
    } cases[] = {
        {"letters, signs, a plain space and a face", QString::fromUtf16(u"\u00C4 \u00B5\u00B0\U0001F600"),
         QString::fromUtf16(u"\u00C4 \u00B5\u00B0\U0001F600"), {}},
        {"two no-break spaces", QString::fromUtf16(u"a\u00A0b\u00A0"), "a<U+00A0>b<U+00A0>",
         {"U+00A0 NO-BREAK SPACE"}},
        {"a narrow no-break space and an ideographic space", QString::fromUtf16(u"\u202F\u3000"),
         "<U+202F><U+3000>", {"U+202F NARROW NO-BREAK SPACE", "U+3000 IDEOGRAPHIC SPACE"}},
        {"a direction mark and a byte order mark", QString::fromUtf16(u"\u200Ex\uFEFF"), "<U+200E>x<U+FEFF>",
         {"U+200E LEFT-TO-RIGHT MARK", "U+FEFF ZERO WIDTH NO-BREAK SPACE"}},
        {"a control character, a private-use one and half a pair",
         QString::fromUtf16(u"\u0085\uE000") + QChar(0xD800), "<U+0085><U+E000><U+D800>",
         {"U+0085 NEXT LINE", "U+E000 private-use character", "U+D800 half of a surrogate pair"}},
        {"a format character outside the first plane", QString::fromUtf16(u"\U000E0001"), "<U+E0001>",
         {"U+E0001 LANGUAGE TAG"}},
        {"fillers and a pattern fonts draw blank or as a box, a selector after a sign",
         QString::fromUtf16(u"\u3164\u2800\u1160\u00B0\uFE0F"), QString::fromUtf16(u"<U+3164><U+2800><U+1160>\u00B0<U+FE0F>"),
         {"U+3164 HANGUL FILLER", "U+2800 BRAILLE PATTERN BLANK", "U+1160 HANGUL JUNGSEONG FILLER",
          "U+FE0F VARIATION SELECTOR-16"}},
        {"a letter and its accent, which shows", QString::fromUtf16(u"e\u0301"), QString::fromUtf16(u"e\u0301"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ST_SHOWN_HIDDEN_CHARS shown = ShowHiddenChars(c.text);
        EXPECT_EQ(shown.strText, c.shown);
        EXPECT_EQ(shown.arrNames, c.names);
    }
}
