// Device descriptions imported through "profile-probe import", as the
// program imports them with the plug-ins of its program folder: what the
// probe prints, and the project file it writes.
#include "core/CommonUtility.h"
#include "model/ProfileConst.h"
#include "model/ProfileModel.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "tests/ChildProgram.h"
#include "translate/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failures: gtest finds this beside QString.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

const QString kDataDir = QStringLiteral(TALLISKER_TEST_DATA_DIR "/translate/");
// The same device model whatever else the program folder holds.
const QStringList kModel = {QStringLiteral("--model"), QStringLiteral("VXNEOrrery.so")};

struct ST_PROBE_RUN {
    int nExitCode = -1;
    QStringList arrOut;  // standard output, line by line
    QString strErr;
};

// "TYPE=value|value" per item.
QStringList Describe(const CMSF_Profile_ElemInfo* pElem)
{
    QStringList items;
    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
        QStringList values;
        for (const _ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData)
            values.append(value.strText);
        items.append(GetItemTypeName(pItem->m_dwItemType) + u'=' + values.join(u'|'));
    }
    return items;
}

class ProbeImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The expected texts come from the table the probe prints from.
        m_resources = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
    }

    void TearDown() override
    {
        m_pProfile.reset();
        SetCurrentStringTable(nullptr);
    }

    QString OutPath() const { return m_dir.filePath(QStringLiteral("new.kvdproj")); }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static ST_PROBE_RUN RunProbe(const QStringList& args)
    {
        QProcess process;
        process.start(QStringLiteral(PROFILE_PROBE), args);
        ST_PROBE_RUN run;
        // An import under the sanitizers takes a while, never for ever.
        if (!child_program::FinishChild(process, {0, 1, 2}, 300000))
            return run;
        run.nExitCode = process.exitCode();
        run.arrOut = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
        if (run.arrOut.last().isEmpty())
            run.arrOut.removeLast();
        run.strErr = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Imports the file into OutPath() and reads back what the probe wrote.
    ST_PROBE_RUN Import(const QString& path)
    {
        m_pProfile.reset();
        QFile::remove(OutPath());
        const ST_PROBE_RUN run = RunProbe(QStringList{QStringLiteral("import"), path, OutPath()} + kModel);
        if (run.nExitCode == 0 && QFile::exists(OutPath()))
            m_pProfile = std::make_unique<CMSF_Profile_ProfileData>(OutPath(), 0);
        return run;
    }

    static QStringList CleanOutput() { return {"result: 1", "message:", "icon: none"}; }

    // The line of a GSD keyword no pass reads, and of an EDS file's entry
    // keyword or section the conversion does not take.
    static QString NotTaken(const char* keyword, int line)
    {
        return OutputLine(40134, {QLatin1String(keyword), "1", QString::number(line), ""});
    }
    static QString EntryNotTaken(const char* section, const char* keyword, int line)
    {
        return OutputLine(40130, {QLatin1String(section), QLatin1String(keyword), "1", QString::number(line)});
    }
    static QString SectionNotTaken(const char* section, int line)
    {
        return OutputLine(40129, {QLatin1String(section), "", "1", QString::number(line)});
    }

    // The first lines of a conversion that ends with the warning.
    static QStringList WarningOutput(const char* extension, const char* network)
    {
        return {"result: 0",
                "message: "
                    + CCommonUtility::GetTranslatorMessage(TRANSLATE_STATUS_CONVERT,
                                                           {QLatin1String(extension), QLatin1String(network)}, nullptr),
                "icon: warning"};
    }

    static QString OutputLine(unsigned id, const QStringList& inserts)
    {
        QString line = LoadResourceString(id);
        for (qsizetype i = 0; i < inserts.size(); ++i)
            line.replace(u'%' + QString::number(i + 1), inserts[i]);
        return "output: " + line;
    }

    CMSF_Profile_PartInfo* Part(const char* section, const char* part) const
    {
        CMSF_Profile_SectionInfo* pSection = m_pProfile ? m_pProfile->FindSection(QLatin1String(section)) : nullptr;
        return pSection ? pSection->FindPart(QLatin1String(part)) : nullptr;
    }

    QStringList Labels(const char* section, const char* part) const
    {
        CMSF_Profile_PartInfo* pPart = Part(section, part);
        if (!pPart)
            return {QStringLiteral("<no part>")};
        QStringList labels;
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        for (const CMSF_Profile_ElemInfo* pElem : elems)
            labels.append(pElem->m_strLabel);
        return labels;
    }

    QStringList PartLabels(const char* section) const
    {
        QStringList labels;
        CMSF_Profile_SectionInfo* pSection = m_pProfile ? m_pProfile->FindSection(QLatin1String(section)) : nullptr;
        for (const CMSF_Profile_PartInfo* pPart : pSection ? pSection->m_arrParts : CMSF_Profile_PartArray())
            labels.append(pPart->m_strLabel);
        return labels;
    }

    QStringList Elem(const char* section, const char* part, const char* elem) const
    {
        CMSF_Profile_PartInfo* pPart = Part(section, part);
        CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(QLatin1String(elem)) : nullptr;
        return pElem ? Describe(pElem) : QStringList{QStringLiteral("<missing>")};
    }

    // The DATA values of an information element, whose other items come
    // with the new profile.
    QStringList InfoData(const char* section, const char* part, const char* elem) const
    {
        CMSF_Profile_PartInfo* pPart = Part(section, part);
        CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(QLatin1String(elem)) : nullptr;
        CMSF_Profile_ItemInfo* pData = pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr;
        QStringList values;
        for (const _ST_MSF_PROFILE_DATAINFO& value : pData ? pData->m_arrData : QList<_ST_MSF_PROFILE_DATAINFO>())
            values.append(value.strText);
        return values;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CMSF_Profile_ProfileData> m_pProfile;
};

}  // namespace

TEST_F(ProbeImportTest, BlanksAroundAReferencesOffsetDoNotMergeItsParameters)
{
    const ST_PROBE_RUN run = Import(kDataDir + "blank_arguments.gsd");
    ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    EXPECT_EQ(run.arrOut, (CleanOutput() + QStringList{OutputLine(40120, {}), NotTaken("GSD_Revision", 4)}));
    ASSERT_NE(m_pProfile, nullptr);

    // One element per offset, each leading to its own definition: no
    // structure of parameters that only seemed to share an offset.
    EXPECT_EQ(PartLabels("CommIfSection"), (QStringList{"CommIfInfo", "CommIfParameter"}));
    EXPECT_EQ(Labels("CommIfSection", "CommIfParameter"), (QStringList{"Parameter1", "Parameter2", "Parameter4"}));
    const struct {
        const char* elem;
        QStringList items;
    } references[] = {
        {"Parameter1", {"ASSIGN=1", "REF=BlockSection.BlockParameter.Parameter1"}},
        {"Parameter2", {"ASSIGN=2", "REF=BlockSection.BlockParameter.Parameter2"}},
        {"Parameter4", {"ASSIGN=4", "REF=BlockSection.BlockParameter.Parameter4"}},
    };
    for (const auto& r : references)
        EXPECT_EQ(Elem("CommIfSection", "CommIfParameter", r.elem), r.items) << r.elem;

    EXPECT_EQ(Labels("BlockSection", "BlockParameter"), (QStringList{"Parameter1", "Parameter2", "Parameter4"}));
    const struct {
        const char* elem;
        QStringList items;
    } definitions[] = {
        {"Parameter1", {"NAME=Mode", "DATATYPE=UINT8", "DEFAULT=0", "RANGE=[0,3]", "ACCESS=RW"}},
        {"Parameter2", {"NAME=Speed", "DATATYPE=UINT16", "DEFAULT=100", "RANGE=[0,1000]", "ACCESS=RW"}},
        // The bit's type line is written with blanks in its parentheses too.
        {"Parameter4", {"NAME=Enable", "DATATYPE=BOOL", "DEFAULT=1", "RANGE=[0,1]", "ACCESS=RW"}},
    };
    for (const auto& d : definitions)
        EXPECT_EQ(Elem("BlockSection", "BlockParameter", d.elem), d.items) << d.elem;
}

TEST_F(ProbeImportTest, IconContentsBesideIconIsAnotherEntryAndTheImportIsClean)
{
    const ST_PROBE_RUN run = Import(kDataDir + "ethernetip.eds");
    ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    // Clean: what it does not take is named, a line a kind.
    EXPECT_EQ(run.arrOut, (CleanOutput()
                              + QStringList{OutputLine(40107, {}),
                                            EntryNotTaken("File", "DescText", 5),
                                            EntryNotTaken("File", "CreateDate", 6),
                                            EntryNotTaken("File", "CreateTime", 7),
                                            EntryNotTaken("File", "ModDate", 8),
                                            EntryNotTaken("File", "ModTime", 9),
                                            EntryNotTaken("File", "Revision", 10),
                                            EntryNotTaken("Device", "VendCode", 13),
                                            EntryNotTaken("Device", "ProdType", 15),
                                            EntryNotTaken("Device", "Catalog", 21),
                                            EntryNotTaken("Device", "IconContents", 23),
                                            SectionNotTaken("Device Classification", 29),
                                            SectionNotTaken("Assembly", 43),
                                            SectionNotTaken("Connection Manager", 46),
                                            OutputLine(40138, {"Params", "1", "Param1", "33", "20 64 24 01 30 01"})}));
    ASSERT_NE(m_pProfile, nullptr);
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "IconFileName"), QStringList{"x.ico"});
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "DeviceModel"), QStringList{"TW-EIP Adapter"});
    // The entries after the icon's contents are read as usual.
    EXPECT_EQ(Labels("BlockSection", "BlockParameter"), QStringList{"Parameter1"});
}

TEST_F(ProbeImportTest, QuotedCommaStaysInOneMembersHelpText)
{
    const ST_PROBE_RUN run = Import(kDataDir + "quoted_member_list.eds");
    ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    EXPECT_EQ(run.arrOut, CleanOutput());
    ASSERT_NE(m_pProfile, nullptr);

    // The field lists the last member first.
    const char* const comments[] = {"Clock_e", "Clock_d", "Clock_c", "Clock_b", "Clock_a,1"};
    const char* const defaults[] = {"50", "40", "30", "20", "10"};
    for (int i = 0; i < 5; ++i) {
        const QByteArray member = "ConstructedParameter1_" + QByteArray::number(i + 1);
        const QStringList items = Elem("BlockSection", "BlockParameter", member.constData());
        EXPECT_TRUE(items.contains(QLatin1String("COMMENT=") + QLatin1String(comments[i]))) << member.constData();
        EXPECT_TRUE(items.contains(QLatin1String("DEFAULT=") + QLatin1String(defaults[i]))) << member.constData();
    }
}

// What the conversion does not take is named, a line a kind; the
// conversion of the rest is complete, so the import is clean.
TEST_F(ProbeImportTest, WhatTheConversionLeavesOutIsNamedAndTheRestIsComplete)
{
    const QString header = OutputLine(40120, {});
    const struct {
        const char* file;
        QStringList lines;
    } cases[] = {
        {"x_value.gsd", {header, NotTaken("GSD_Revision", 3), OutputLine(40139, {"X_Value", "2", "8", "EnumXUnitDiagArea24_25"})}},
        // Gain is placed outside the modules; Range and Filter only inside them.
        {"module_parameters.gsd",
         {header, NotTaken("GSD_Revision", 4), OutputLine(40135, {"Module", "2", "22", R"("4AI", "8DI")"}),
          OutputLine(40122, {"", "2", "23", "M_Parameter3 (Range), M_Parameter1 (Filter)"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ST_PROBE_RUN run = Import(kDataDir + QLatin1String(c.file));
        ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
        EXPECT_EQ(run.arrOut, CleanOutput() + c.lines);
        ASSERT_NE(m_pProfile, nullptr);
    }

    // What each file's conversion made of the rest.
    ASSERT_EQ(Import(kDataDir + "x_value.gsd").nExitCode, 0);
    EXPECT_EQ(Elem("BlockSection", "EnumUnitDiagArea16_17", "Enum0"), (QStringList{"NAME=Idle", "CODE=0"}));
    EXPECT_EQ(Labels("BlockSection", "EnumXUnitDiagArea24_25"), QStringList{});
    ASSERT_EQ(Import(kDataDir + "module_parameters.gsd").nExitCode, 0);
    EXPECT_EQ(Labels("CommIfSection", "CommIfParameter"), QStringList{"Parameter0"});
    EXPECT_EQ(Labels("BlockSection", "BlockParameter"), (QStringList{"M_Parameter1", "Parameter0", "M_Parameter3"}));
}

// A double quote that the file writes inside a quoted text as backslash
// and quote comes in as a quote; a text that only ends at such a quote
// (a path ending in a backslash) is kept as written, with a note that
// names its line and leaves the import clean. Doubled backslashes stay as
// written.
TEST_F(ProbeImportTest, BackslashQuotesInEdsTextsAreKeptOrWarnedWithTheirLine)
{
    const ST_PROBE_RUN run = Import(kDataDir + "escaped_quotes.eds");
    ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    const QStringList lines = {OutputLine(40127, {}), OutputLine(40119, {"3", "HomeURL", "HomeURL"})};
    EXPECT_EQ(run.arrOut, CleanOutput() + lines);
    ASSERT_NE(m_pProfile, nullptr);
    const struct {
        const char* part;
        const char* elem;
        const char* data;
    } values[] = {
        {"DeviceInfo", "VendorName", R"(Vendor "Q" Inc)"},
        {"DeviceInfo", "DeviceTypeDetail", R"(Adapter "Lite)"},
        {"DeviceInfo", "DeviceModel", R"(Q-1 "Mini Max" $5, boxed)"},
        {"DeviceInfo", "ReferenceURL", R"(http://example.com/files\)"},
        {"DeviceInfo", "IconFileName", R"(icons\\q1.ico)"},
    };
    for (const auto& v : values)
        EXPECT_EQ(InfoData("DeviceSection", v.part, v.elem), QStringList{QString::fromUtf8(v.data)}) << v.elem;
    EXPECT_EQ(InfoData("CommIfSection", "CommIfInfo", "VendorName"), QStringList{R"(Vendor "Q" Inc)"});
    EXPECT_EQ(InfoData("BlockSection", "BlockInfo", "VendorName"), QStringList{R"(Vendor "Q" Inc)"});
}

TEST_F(ProbeImportTest, BackslashQuotesInGsdTextsAreKeptOrWarnedWithTheirLine)
{
    const ST_PROBE_RUN run = Import(kDataDir + "escaped_quotes.gsd");
    ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    const QStringList lines = {OutputLine(40120, {}), NotTaken("GSD_Revision", 3), OutputLine(40128, {}),
                               OutputLine(40123, {"Info_Text", "1", "7", "7"})};
    EXPECT_EQ(run.arrOut, CleanOutput() + lines);
    ASSERT_NE(m_pProfile, nullptr);
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "VendorName"), QStringList{R"(Vendor "Q" Inc)"});
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "DeviceModel"), QStringList{R"(Q-1 "Mini; Max")"});
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "SpecList"),
              (QStringList{R"(Reads "on" and "off")", R"(Manual in C:\docs\)"}));
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "GraphicsFileName"), QStringList{R"(q1\\dev.bmp)"});
    EXPECT_EQ(InfoData("CommIfSection", "CommIfInfo", "VendorName"), QStringList{R"(Vendor "Q" Inc)"});
}

// A double quote written inside a quoted GSD text as it is: the text comes
// in whole where its line's end makes the closing quote clear, and is cut
// with a warning naming its line where not.
TEST_F(ProbeImportTest, StrayQuotesInGsdTextsAreKeptWholeOrWarnedWithTheirLine)
{
    const ST_PROBE_RUN run = Import(kDataDir + "stray_quotes.gsd");
    ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    const QStringList lines = {OutputLine(40120, {}),
                               NotTaken("GSD_Revision", 4),
                               NotTaken("Ident_Number", 5),
                               OutputLine(40124, {"Info_Text", "1", "9", "9"}),
                               OutputLine(40124, {"Text", "2", "12", "12, 13"}),
                               OutputLine(40135, {"Module", "1", "20", R"("Slot "A" 8DI")"})};
    EXPECT_EQ(run.arrOut, WarningOutput("gsd", "Profibus") + lines);
    ASSERT_NE(m_pProfile, nullptr);
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "VendorName"), QStringList{R"(Triol "Q" corp.)"});
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "DeviceModel"), QStringList{R"(Q "Mini; Max" 2)"});
}

// Blanks around a double quote inside a quoted GSD text split it into
// values where its keyword takes one text: the first is kept, and the
// lines are named.
TEST_F(ProbeImportTest, GsdTextsSplitAtSpacedQuotesAreWarnedWithTheirLine)
{
    const ST_PROBE_RUN run = Import(kDataDir + "spaced_quotes.gsd");
    ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    const QStringList lines = {OutputLine(40120, {}),
                               NotTaken("GSD_Revision", 4),
                               NotTaken("Ident_Number", 5),
                               OutputLine(40125, {"Vendor_Name", "1", "6", "6"}),
                               OutputLine(40125, {"Info_Text", "1", "8", "8"}),
                               OutputLine(40125, {"Text", "2", "11", "11, 12"}),
                               OutputLine(40125, {"ExtUserPrmData", "1", "14", "14"}),
                               OutputLine(40125, {"Unit_Diag_Bit", "1", "19", "19"}),
                               OutputLine(40125, {"Value", "1", "21", "21"}),
                               OutputLine(40135, {"Module", "1", "23", R"("Slot ")"})};
    EXPECT_EQ(run.arrOut, WarningOutput("gsd", "Profibus") + lines);
    ASSERT_NE(m_pProfile, nullptr);
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "VendorName"), QStringList{"Triol "});
}

// Every imported parameter gets ACCESS "RW". Where the descriptor marks
// parameters read-only (bit 0x0010), one line says how many, which is the
// first and where it stands, and the import ends with the warning; the same
// file without the bit imports clean.
TEST_F(ProbeImportTest, ParametersMarkedReadOnlyAreNamedAsMadeWritable)
{
    QFile fixture(kDataDir + "read_only.eds");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray text = fixture.readAll();
    QByteArray cleared = text;
    cleared.replace("0x0010,", "0x0000,").replace("0x0032,", "0x0022,");
    ASSERT_NE(cleared, text);

    const struct {
        const char* what;
        QString path;
        QStringList out;
    } cases[] = {
        {"two of three read-only", kDataDir + "read_only.eds",
         WarningOutput("eds", "DeviceNet")
             + QStringList{OutputLine(40107, {}), OutputLine(40137, {"Params", "2", "Param2", "13"})}},
        {"none read-only", Write("writable.eds", cleared), CleanOutput()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ST_PROBE_RUN run = Import(c.path);
        ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
        EXPECT_EQ(run.arrOut, c.out);
        ASSERT_NE(m_pProfile, nullptr);
        EXPECT_EQ(Labels("BlockSection", "BlockParameter"), (QStringList{"Parameter1", "Parameter2", "Parameter3"}));
        for (const char* elem : {"Parameter1", "Parameter2", "Parameter3"})
            EXPECT_TRUE(Elem("BlockSection", "BlockParameter", elem).contains("ACCESS=RW")) << elem;
    }
}

TEST_F(ProbeImportTest, FilesThatImportedCleanlyStillDo)
{
    const struct {
        const char* file;
        QStringList lines;  // besides the clean result
    } cases[] = {
        // Its module's only parameter is placed outside the module too; what
        // it does not take is named.
        {"device.gsd",
         {OutputLine(40120, {}), NotTaken("GSD_Revision", 3), NotTaken("Ident_Number", 10), NotTaken("PrmText", 23),
          OutputLine(40136, {"Module", "1", "78", R"("8DI")", "Info_Text"})}},
        {"windows1252.gsg", {}},
        // A data-type warning of its own, which never made the import
        // unclean, behind what it does not take.
        {"device.eds",
         {OutputLine(40107, {}), EntryNotTaken("File", "DescText", 5), EntryNotTaken("File", "CreateDate", 6),
          EntryNotTaken("File", "CreateTime", 7), EntryNotTaken("File", "Revision", 8),
          EntryNotTaken("Device", "VendCode", 12), EntryNotTaken("Device", "ProdType", 14),
          EntryNotTaken("Device", "Catalog", 20), SectionNotTaken("Device Classification", 23),
          EntryNotTaken("IO_Info", "Default", 27), EntryNotTaken("IO_Info", "PollInfo", 28),
          EntryNotTaken("Params", "ProxyParamSizeAdder", 67),
          "output: "
              + LoadResourceString(40108)
                    .replace("%1", "BlockSection")
                    .replace("%2", "BlockOutput")
                    .replace("%3", LoadResourceString(62084).replace("%d", "2").replace("%s", "DATATYPE"))
                    .replace("%4", "Input2")
                    .replace("%5", "Size"),
          OutputLine(40138, {"Params", "3", "Param1", "42", "20 64 24 01 30 01"})}},
        {"windows1252.eds", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ST_PROBE_RUN run = Import(kDataDir + QLatin1String(c.file));
        ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
        EXPECT_EQ(run.arrOut, CleanOutput() + c.lines);
        EXPECT_NE(m_pProfile, nullptr);
    }
}

TEST_F(ProbeImportTest, NoProfileNoFile)
{
    const QString missingName = Write("device.gsd", "Vendor_Name = \"V\"\n");
    QDir(m_dir.path()).mkdir("folder");
    const struct {
        const char* what;
        QStringList args;
        int nExitCode;
        QStringList out;
    } cases[] = {
        {"mandatory keyword missing",
         {"import", missingName, OutPath()},
         1,
         {"result: 0",
          "message: "
              + CCommonUtility::GetTranslatorMessage(TRANSLATE_STATUS_MISSING, {missingName, "gsd", "Model_Name"},
                                                     nullptr),
          "icon: error"}},
        {"no such file", {"import", m_dir.filePath("absent.eds"), OutPath()}, 1, {}},
        {"neither EDS nor GSD", {"import", Write("device.txt", "Vendor_Name = V\n"), OutPath()}, 1, {}},
        {"output cannot be written", {"import", kDataDir + "x_value.gsd", m_dir.filePath("folder")}, 1, {}},
        {"missing output", {"import", kDataDir + "x_value.gsd"}, 2, {}},
        {"unknown option", {"import", kDataDir + "x_value.gsd", OutPath(), "--mode", "3"}, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(OutPath());
        const ST_PROBE_RUN run = RunProbe(c.args + kModel);
        EXPECT_EQ(run.nExitCode, c.nExitCode) << run.strErr.toStdString();
        if (!c.out.isEmpty()) {
            EXPECT_EQ(run.arrOut, c.out);
        }
        // Every failure says why, and leaves no file behind.
        EXPECT_FALSE(run.strErr.isEmpty());
        EXPECT_FALSE(QFile::exists(OutPath()));
    }
    EXPECT_TRUE(QFileInfo(m_dir.filePath("folder")).isDir());
}
