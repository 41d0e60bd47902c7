#include "platform/Message.h"
#include "platform/MessageFormat.h"
#include "platform/PluginLibrary.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

TEST(MessageFormat, InsertsAndEscapes)
{
    struct Case {
        const char* pattern;
        QVariantList inserts;
        const char* expected;
    };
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
    static const ST_STRING_ROW programRows[] = {{10003, "program %1!s!"}, {5, "five"}};
    static const ST_STRING_ROW pluginRows[] = {{5, "plugin five"}};
    const CStringTable program(programRows, 2);
    const CStringTable plugin(pluginRows, 1);
    SetCurrentStringTable(&program);
    EXPECT_EQ(LoadResourceString(5), "five");
    {
        CModuleStateGuard guard(plugin);
        EXPECT_EQ(LoadResourceString(5), "plugin five");
        EXPECT_EQ(LoadResourceString(10003), "");
    }
    EXPECT_EQ(LoadResourceString(5), "five");

    CMessageRecorder recorder;
    ShowMessage({"x"}, 10003, MB_ICONERROR);
    ShowMessage(QStringList(16, "y"), 10003, MB_OK);  // more than 15 inserts
    ShowMessage({}, 10003, MB_OK);                     // no inserts: the text as it stands
    ASSERT_EQ(recorder.m_arrMessages.size(), 3);
    EXPECT_EQ(recorder.m_arrMessages[0].text, "program x");
    EXPECT_EQ(recorder.m_arrMessages[0].style, unsigned(MB_ICONERROR));
    EXPECT_EQ(recorder.m_arrMessages[1].text, "");
    EXPECT_EQ(recorder.m_arrMessages[2].text, "program %1!s!");
    SetCurrentStringTable(nullptr);
}

TEST(PluginLibrary, NamesAndFailures)
{
    EXPECT_EQ(PlatformLibraryName("KVD+_2.0.dll"), "KVD+_2.0.so");
    EXPECT_EQ(PlatformLibraryName("VXNEORRERY.DLL"), "VXNEORRERY.so");
    EXPECT_EQ(PlatformLibraryName("Vortan.so"), "Vortan.so");
    EXPECT_EQ(CPluginLibrary::Load("/nonexistent/lib.so"), nullptr);
}

TEST(ResourceModule, LoadsTheProgramsStringTable)
{
    auto module = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->Strings().Load(10003).isEmpty());
    EXPECT_EQ(CResourceModule::PathFor("/opt/app/Tallisker"), "/opt/app/Tallisker_RC.so");
    EXPECT_EQ(CResourceModule::Load("/nonexistent/Tallisker_RC.so"), nullptr);
}
