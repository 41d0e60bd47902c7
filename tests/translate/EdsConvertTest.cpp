// Converting parsed EDS files into a new profile laid out as the import
// lays it out: information values, input and output data, parameters,
// enumerations, and the warnings in the output pane.
#include "translate/EdsEnumeration.h"
#include "translate/EdsParameterItem.h"
#include "translate/EdsSection.h"
#include "translate/TranslateEDSFile.h"
#include "translate/TranslateOutput.h"

#include "model/ProfileModel.h"
#include "platform/StringTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

namespace {

const QByteArray kConvertDevice = "[Device]\n"
                           "VendName = \"Acme Devices\";\n"
                           "ProdTypeStr = \"Communication Adapter\";\n"
                           "ProdCode = 42;\n"
                           "MajRev = 2;\n"
                           "MinRev = 10;\n"
                           "ProdName = \"Acme Adapter\";\n";

// Texts whose inserts the tests can read back one by one.
const ST_STRING_ROW kTestStrings[] = {
    {40107, "HEADER"},
    {40108, "DATATYPE|%1|%2|%3|%4|%5"},
    {40109, "MODULE|%1|%2|%3|%4|%5"},
    {62084, "%d/%s"},
    {40119, "QUOTED|%1|%2|%3"},
    {40126, "JOINED|%1|%2|%3"},
    {40127, "NOTICES"},
    {40129, "SECTION|%1|%3|%4"},
    {40130, "ENTRY|%1|%2|%3|%4"},
    {40138, "LINK|%1|%2|%3|%4|%5"},
};

// What the output pane and the check-message list would receive.
class CRecordedOutput final : public ITranslateOutput
{
public:
    // Replaces the whole list with the word "reset", so a leading "reset" in an expected list
    // proves that the conversion reset the pane before it wrote anything. A second reset in the
    // middle would wipe the lines before it and show up as missing lines.
    void ResetOutputList() override { m_arrLines = {"reset"}; }
    void AddOutputLine(const QString& line) override { m_arrLines.append(line); }
    void ClearCheckMessages() override { m_arrMessages.clear(); }
    void AddCheckMessage(const _ST_KVD_CHECK_MESSAGE& message) override { m_arrMessages.append(message); }

    QStringList m_arrLines;
    // Starts with one blank message, so an empty list after a conversion shows that
    // ClearCheckMessages was really called, not just that no message was added.
    QList<_ST_KVD_CHECK_MESSAGE> m_arrMessages = {_ST_KVD_CHECK_MESSAGE()};
};

// Builds a section with one part and gives each listed member a NAME, a DATA and a COMMENT item,
// all holding "template". Any value the conversion leaves alone therefore still reads "template"
// in the comparisons. The objects are made with new and handed to their parents through
// AddSection, AddPart, AddElem and AddItem; nothing here deletes them. The item order matters,
// since one test reaches DATA as the second item.
CMSF_Profile_PartInfo* AddInfoSection(CMSF_Profile_ProfileData& profile, const char* section, quint32 dwSectionType,
                                      const char* part, quint32 dwPartType, const QStringList& members)
{
    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_strLabel = QString::fromLatin1(section);
    pSection->m_dwSectionType = dwSectionType;
    profile.AddSection(pSection);
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_strLabel = QString::fromLatin1(part);
    pPart->m_dwPartType = dwPartType;
    pSection->AddPart(pPart);
    for (const QString& member : members) {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = member;
        for (const quint32 dwType : {quint32(ITEMTYPE_NAME), quint32(ITEMTYPE_DATA), quint32(ITEMTYPE_COMMENT)}) {
            auto* pItem = new CMSF_Profile_ItemInfo;
            pItem->m_dwItemType = dwType;
            pItem->AddData(0, QStringLiteral("template"));
            pElem->AddItem(pItem);
        }
        pPart->AddElem(pElem);
    }
    return pPart;
}

// "ITEM=value" per item, "@2" marking an enumeration reference.
QString DescribeElement(const CMSF_Profile_ElemInfo* pElem)
{
    // Turns an element into one line such as "Input1: ASSIGN=1
    // REF=BlockSection.BlockOutput.Output1", with the items in their stored order. It also checks
    // that an item has exactly one value and points back to its element, so tests that only
    // compare text cover the tree's links too.
    QStringList items;
    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
        const QString name = GetItemTypeName(pItem->m_dwItemType);
        EXPECT_EQ(pItem->m_arrData.size(), 1) << name.toStdString();
        EXPECT_EQ(pItem->m_pParentElem, pElem);
        // value(0) yields a default value when the list is empty, so an item without data fails
        // the size check above and does not end the run with an index out of range.
        const _ST_MSF_PROFILE_DATAINFO value = pItem->m_arrData.value(0);
        items.append(name + u'=' + value.strText + (value.dwDataKind == 2 ? QStringLiteral("@2") : QString()));
    }
    return pElem->m_strLabel + QStringLiteral(": ") + items.join(u' ');
}

// One line an element, in the order GetElems delivers them. A missing part gives the single line
// "no part", so a test that names a part the conversion did not make fails in its comparison and
// goes on, with no null pointer followed.
QStringList DescribePart(CMSF_Profile_PartInfo* pPart)
{
    QStringList lines;
    if (!pPart)
        return {"no part"};
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (const CMSF_Profile_ElemInfo* pElem : elems) {
        EXPECT_EQ(pElem->m_pParentPart, pPart);
        lines.append(DescribeElement(pElem));
    }
    return lines;
}

class EdsConvertTest : public ::testing::Test
{
protected:
    // The string table and the output are in place before a test converts anything, because the
    // expected output lines are made from kTestStrings and caught by m_output. The output that was
    // set before is kept for TearDown.
    void SetUp() override
    {
        m_strings.Add(kTestStrings, std::size(kTestStrings));
        SetCurrentStringTable(&m_strings);
        m_pPrevious = SetTranslateOutput(&m_output);
        BuildProfile();
    }

    void TearDown() override
    {
        // Both registrations point at members of this fixture, which are destroyed with it.
        // Without these two lines the program would keep pointers to dead objects once the test
        // has ended.
        SetTranslateOutput(m_pPrevious);
        SetCurrentStringTable(nullptr);
    }

    // A new profile as the import makes it, with template values in its
    // information members.
    void BuildProfile()
    {
        // Replaces the profile of an earlier call, which is destroyed here, so pointers taken from
        // it with Part are no longer valid. Tests that run several cases call this again for each
        // case, because a conversion adds parts to the profile it is given.
        m_pProfile = std::make_unique<CMSF_Profile_ProfileData>();
        CMSF_Profile_ProfileData& profile = *m_pProfile;
        // The order here is the row order the tests expect. VendorCode is among the members
        // although no EDS entry in these tests fills it, which shows that a member without a
        // source keeps its template.
        const QStringList deviceInfo = {"VendorName", "VendorCode", "DeviceModel", "ProductID",
                                        "DeviceTypeDetail", "Version", "ReferenceURL", "IconFileName"};
        AddInfoSection(profile, "FileSection", SECTIONTYPE_FILE, "FileInfo", PARTTYPE_FILE_INFO, {"CreateDate"});
        AddInfoSection(profile, "DeviceSection", SECTIONTYPE_DEVICE, "DeviceInfo", PARTTYPE_DEVICE_INFO,
                       deviceInfo);
        AddInfoSection(profile, "CommIfSection", SECTIONTYPE_COMM_IF, "CommIfInfo", PARTTYPE_COMM_IF_INFO,
                       {"VendorName", "VendorCode", "Version"});
        AddInfoSection(profile, "BlockSection", SECTIONTYPE_BLOCK, "BlockInfo", PARTTYPE_BLOCK_INFO,
                       {"VendorName", "VendorCode", "Version"});
    }

    // Parses and converts the text; the result of Convert.
    int Convert(const QByteArray& text)
    {
        // The same file name serves every call in a test; Truncate drops the previous text. The
        // file is closed before the translator opens it, so all of the text has been written out
        // by then.
        const QString path = m_dir.path() + QStringLiteral("/device.eds");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        m_pTranslator = std::make_unique<CTranslateEDSFile>();
        // EXPECT and not ASSERT, because ASSERT macros return without a value and do not compile
        // in a function that returns int. A failed Open or Parse is therefore reported, and
        // Convert still runs.
        EXPECT_EQ(m_pTranslator->Open(path), 1);
        EXPECT_EQ(m_pTranslator->Parse(), 1);
        const int result = m_pTranslator->Convert(m_pProfile.get());
        // Fetched here so that a test can look at the status and its arguments after the call.
        // They belong to the latest conversion.
        m_pTranslator->GetResult(&m_nStatus, &m_arrArguments);
        return result;
    }

    // Null when the section is missing. Many tests pass the result straight to DescribePart, which
    // accepts null; those that go on to FindElem rely on a part that BuildProfile or the
    // conversion made.
    CMSF_Profile_PartInfo* Part(const char* section, const char* part) const
    {
        CMSF_Profile_SectionInfo* pSection = m_pProfile->FindSection(QString::fromLatin1(section));
        return pSection ? pSection->FindPart(QString::fromLatin1(part)) : nullptr;
    }

    // Where each line of the output pane leads: the element's row and the
    // item's column in the part it names, one place a line in order.
    struct ST_PLACE {
        const char* section;
        const char* part;
        const char* elem;
        quint32 dwItemType;
    };
    void ExpectMessagesLeadTo(const std::vector<ST_PLACE>& places) const
    {
        // The counts have to agree before the loop, which uses the message's index to pick the
        // place. A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_EQ(m_output.m_arrMessages.size(), std::ssize(places));
        for (qsizetype i = 0; i < m_output.m_arrMessages.size(); ++i) {
            const _ST_KVD_CHECK_MESSAGE& message = m_output.m_arrMessages[i];
            // A place without a section: the line leads nowhere.
            if (!places[i].section) {
                EXPECT_TRUE(message.strSection.isEmpty() && message.strPart.isEmpty()) << i;
                continue;
            }
            CMSF_Profile_PartInfo* pPart = Part(places[i].section, places[i].part);
            ASSERT_NE(pPart, nullptr) << i;
            EXPECT_EQ(message.strSection, QLatin1String(places[i].section)) << i;
            EXPECT_EQ(message.strPart, QLatin1String(places[i].part)) << i;
            // The message's row counts from 0 and is looked up in the part as it stands after the
            // conversion. The text of an output line shows the same row counted from 1: a line
            // reading "2/DATATYPE" goes with nRow 1.
            EXPECT_EQ(message.nRow, pPart->m_arrElems.indexOf(pPart->FindElem(QLatin1String(places[i].elem)))) << i;
            EXPECT_EQ(message.nItemType, static_cast<qint32>(places[i].dwItemType)) << i;
        }
    }

    // Labels in the order the section stores its parts, so the comparison also fixes the order in
    // which the conversion adds them. The section is used without a null check: call this for
    // sections that BuildProfile makes.
    QStringList PartLabels(const char* section) const
    {
        QStringList labels;
        for (const CMSF_Profile_PartInfo* pPart : m_pProfile->FindSection(QString::fromLatin1(section))->m_arrParts)
            labels.append(pPart->m_strLabel);
        return labels;
    }

    QTemporaryDir m_dir;
    CStringTable m_strings;
    CRecordedOutput m_output;
    ITranslateOutput* m_pPrevious = nullptr;
    std::unique_ptr<CMSF_Profile_ProfileData> m_pProfile;
    std::unique_ptr<CTranslateEDSFile> m_pTranslator;
    int m_nStatus = -1;
    QStringList m_arrArguments;
};

}  // namespace

// Covers the whole mapping of information values: VendName goes to VendorName in three sections,
// ProdName to DeviceModel, ProdCode to ProductID, ProdTypeStr to DeviceTypeDetail, HomeURL to
// ReferenceURL and Icon to IconFileName. Version joins two entries, MajRev 2 and MinRev 10 giving
// "2.10". Only DATA changes; NAME and COMMENT keep the template.
TEST_F(EdsConvertTest, InformationElementsTakeTheDeviceValuesInPlace)
{
    // Icon comes right after the device lines with no header between, so it is read as an entry of
    // [Device]; [File] starts only after it.
    ASSERT_EQ(Convert(kConvertDevice + "Icon = \"acme.ico\";\n[File]\nHomeURL = \"http://example.com\";\n"), 1);
    EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_NONE);
    EXPECT_EQ(DescribePart(Part("DeviceSection", "DeviceInfo")),
              (QStringList{
                  "VendorName: NAME=template DATA=Acme Devices COMMENT=template",
                  "VendorCode: NAME=template DATA=template COMMENT=template",
                  "DeviceModel: NAME=template DATA=Acme Adapter COMMENT=template",
                  "ProductID: NAME=template DATA=42 COMMENT=template",
                  "DeviceTypeDetail: NAME=template DATA=Communication Adapter COMMENT=template",
                  "Version: NAME=template DATA=2.10 COMMENT=template",
                  "ReferenceURL: NAME=template DATA=http://example.com COMMENT=template",
                  "IconFileName: NAME=template DATA=acme.ico COMMENT=template",
              }));
    EXPECT_EQ(DescribePart(Part("CommIfSection", "CommIfInfo")),
              (QStringList{"VendorName: NAME=template DATA=Acme Devices COMMENT=template",
                           "VendorCode: NAME=template DATA=template COMMENT=template",
                           "Version: NAME=template DATA=2.10 COMMENT=template"}));
    EXPECT_EQ(DescribePart(Part("BlockSection", "BlockInfo")).first(),
              "VendorName: NAME=template DATA=Acme Devices COMMENT=template");
    // Item 1 is DATA, since AddInfoSection adds NAME first. DescribeElement marks kind 2 alone, so
    // the text comparison above would not notice another wrong kind.
    EXPECT_EQ(Part("DeviceSection", "DeviceInfo")->FindElem("VendorName")->m_arrItems[1]->m_arrData[0].dwDataKind, 1u);
    // Nothing to convert beyond the information: no part is added, no line written.
    EXPECT_EQ(PartLabels("CommIfSection"), QStringList{"CommIfInfo"});
    EXPECT_EQ(PartLabels("BlockSection"), QStringList{"BlockInfo"});
    EXPECT_EQ(m_output.m_arrLines, QStringList{"reset"});
    EXPECT_TRUE(m_output.m_arrMessages.isEmpty());
}

// Three ways for a value to be absent: an empty text, an empty first field and an entry under
// another name. Version needs both of its parts: with MajRev = 2 but no minor number it stays
// "template" and does not become "2.". The conversion still returns 1, so absent values do not
// count as a fault.
TEST_F(EdsConvertTest, AbsentDeviceValuesLeaveTheTemplate)
{
    QByteArray text = kConvertDevice;
    text.replace("\"Acme Devices\"", "\"\"");
    text.replace("MinRev = 10;", "MinRev = ,;");
    text.replace("ProdCode = 42;", "ProdCode2 = 42;");
    ASSERT_EQ(Convert(text), 1);
    const QStringList info = DescribePart(Part("DeviceSection", "DeviceInfo"));
    for (const char* unchanged : {"VendorName", "ProductID", "Version", "ReferenceURL", "IconFileName"})
        EXPECT_TRUE(info.contains(QString::fromLatin1(unchanged) + ": NAME=template DATA=template COMMENT=template"))
            << unchanged;
    EXPECT_TRUE(info.contains("DeviceModel: NAME=template DATA=Acme Adapter COMMENT=template"));
}

// What the device takes in is what the block puts out, so Input1 becomes an element of CommIfInput
// whose REF names BlockOutput.Output1, and Output1 of the file ends up as BlockInput.Input1. The
// communication side holds only number and reference; name, data type and comment are on the block
// side.
TEST_F(EdsConvertTest, InputAndOutputDataCrossOverToTheBlock)
{
    ASSERT_EQ(Convert(kConvertDevice
                      + "[IO_Info]\n"
                        "InputExa1 = 1, 0, 0x0001, \"Extra\", 6, \"\", \"Extra help\";\n"
                        "Input1 = 2, 0, 0x0001, \"Status word\", 6, \"20 04\", \"Device status\";\n"
                        "Input2 = 8, 0, 0x0001, \"Wide\", 6, \"\", ;\n"
                        "Output1 = 4, 0, 0x0001, , 6, \"\", \"Control\";\n"),
              1);
    // Each kind of data needs a part on both sides, and the REF texts below name parts and
    // elements on the block side. A change to one label has to be made in its partner too.
    EXPECT_EQ(PartLabels("CommIfSection"), (QStringList{"CommIfInfo", "CommIfInput", "CommIfOutput"}));
    EXPECT_EQ(PartLabels("BlockSection"), (QStringList{"BlockInfo", "BlockInput", "BlockOutput"}));
    EXPECT_EQ(Part("CommIfSection", "CommIfInput")->m_dwPartType, quint32(PARTTYPE_COMM_IF_INPUT));
    EXPECT_EQ(Part("BlockSection", "BlockOutput")->m_dwPartType, quint32(PARTTYPE_BLOCK_OUTPUT));

    // Input elements before the InputExa ones, whatever the file order.
    EXPECT_EQ(DescribePart(Part("CommIfSection", "CommIfInput")),
              (QStringList{"Input1: ASSIGN=1 REF=BlockSection.BlockOutput.Output1",
                           "Input2: ASSIGN=2 REF=BlockSection.BlockOutput.Output2",
                           "InputExa1: ASSIGN=1 REF=BlockSection.BlockOutput.OutputExa1"}));
    EXPECT_EQ(DescribePart(Part("CommIfSection", "CommIfOutput")),
              QStringList{"Output1: ASSIGN=1 REF=BlockSection.BlockInput.Input1"});
    // The data type comes from the first field: 1 gives UINT8, 2 gives UINT16 and 4 gives UINT32.
    // Input2 has 8, which matches no type, so DATATYPE is left out and a warning is written. Empty
    // fields leave out their item as well: Input2 has no COMMENT here, and Output1 below has no
    // NAME.
    EXPECT_EQ(DescribePart(Part("BlockSection", "BlockOutput")),
              (QStringList{"Output1: NAME=Status word DATATYPE=UINT16 COMMENT=Device status",
                           "Output2: NAME=Wide", "OutputExa1: NAME=Extra DATATYPE=UINT8 COMMENT=Extra help"}));
    EXPECT_EQ(DescribePart(Part("BlockSection", "BlockInput")),
              QStringList{"Input1: DATATYPE=UINT32 COMMENT=Control"});

    // A size without a data type is a warning, not a failed import.
    EXPECT_EQ(m_output.m_arrLines,
              (QStringList{"reset", "HEADER", "DATATYPE|BlockSection|BlockOutput|2/DATATYPE|Input2|Size"}));
    ASSERT_EQ(m_output.m_arrMessages.size(), 1);
    // The line speaks of the file's entry, Input2, while the message leads to the row that was
    // made from it, the second of BlockOutput. The two names differ because of the crossing, so
    // the position is what has to be right.
    EXPECT_EQ(m_output.m_arrMessages[0].strSection, "BlockSection");
    EXPECT_EQ(m_output.m_arrMessages[0].strPart, "BlockOutput");
    EXPECT_EQ(m_output.m_arrMessages[0].nRow, 1);
    EXPECT_EQ(m_output.m_arrMessages[0].nItemType, ITEMTYPE_DATATYPE);
    EXPECT_EQ(m_output.m_arrMessages[0].nSeverity, 0);
}

// With one input and no output in the file, only the pair that carries inputs remains: CommIfInput
// and BlockOutput. CommIfOutput and BlockInput must not be left behind as empty parts. The number
// 3 also shows that numbering need not start at 1.
TEST_F(EdsConvertTest, PartsWithoutElementsAreDroppedAgain)
{
    ASSERT_EQ(Convert(kConvertDevice + "[IO_Info]\nInput3 = 1, 0, 0, \"In\", 0, \"\", \"h\";\n"), 1);
    EXPECT_EQ(PartLabels("CommIfSection"), (QStringList{"CommIfInfo", "CommIfInput"}));
    EXPECT_EQ(PartLabels("BlockSection"), (QStringList{"BlockInfo", "BlockOutput"}));
}

// Runs ordinary, short and proxy entries through one conversion. Param4 stops after its name and
// still converts, so fields missing at the end count as empty. Proxy entries come after the plain
// ones in the result, although ProxyParam3 stands before Param4 in the file.
TEST_F(EdsConvertTest, PlainParameters)
{
    ASSERT_EQ(Convert(kConvertDevice
                      + "[Params]\n"
                        "Param1 = 0, 6, \"20 01\", 0x0000, 0xC7, 2, \"Speed\", \"rpm\", \"Speed limit\",\n"
                        "    0, 1500, 100, 1, 10, 0, 0, , , , , ;\n"
                        "Param2 = 0, 6, \"\", 0, 0x00C5, 4, \"Mode\", \"\", \"\", 0, , 1, , , , , , , , , ;\n"
                        "ProxyParam3 = 0, 6, \"\", 0, 0xC1, 1, Module, \"\", \"\", Module, 7, 0, , , , , , , , , ;\n"
                        "Param4 = 0, 6, \"\", 0, 1, 2, \"Plain\";\n"
                        "Enum1 = 0, \"Off\", 1, \"On\";\n"
                        "Fixed1 = 0, 1;\n"
                        "[Groups]\n"
                        "Group1 = \"Setup\", 2, 1, Proxy3;\n"
                        "Group2 = \"Tuning\", 1, 0x1;\n"
                        "Group3 = \"\", 1, 1;\n"),
              1);
    // Only the block side gets the enumeration part, placed behind the parameters whose RANGE
    // refers to it by label.
    EXPECT_EQ(PartLabels("CommIfSection"), (QStringList{"CommIfInfo", "CommIfParameter"}));
    EXPECT_EQ(PartLabels("BlockSection"), (QStringList{"BlockInfo", "BlockParameter", "ENUM1"}));
    EXPECT_EQ(DescribePart(Part("CommIfSection", "CommIfParameter")),
              (QStringList{"Parameter1: ASSIGN=1 REF=BlockSection.BlockParameter.Parameter1",
                           "Parameter2: ASSIGN=2 REF=BlockSection.BlockParameter.Parameter2",
                           "Parameter4: ASSIGN=4 REF=BlockSection.BlockParameter.Parameter4",
                           "ProxyParameter3: ASSIGN=3 REF=BlockSection.BlockParameter.ProxyParameter3"}));
    // Parameter1 has the limits 0 and 1500, but Enum1 bears its number, so RANGE is a reference to
    // ENUM1 and not "[0,1500]". Without an enumeration the limits are written as a pair with the
    // absent side empty: "[0,]" and "[,7]". Group2 lists the parameter as 0x1, which matches
    // number 1, and the nameless Group3 adds nothing but the comma after "Tuning". Fixed1 = 0, 1
    // becomes "bit0=1" at the end of the comment.
    EXPECT_EQ(DescribePart(Part("BlockSection", "BlockParameter")),
              (QStringList{
                  "Parameter1: CATEGORY=Setup,Tuning, NAME=Speed DATATYPE=UINT16 DEFAULT=100 RANGE=ENUM1@2 "
                  "ENG_UNIT=rpm ACCESS=RW COMMENT=Speed limit CAUTION!! The MIN_INC is skipped. Scaling "
                  "Multiplier=1, Scaling Divider=10, Scaling Base=0, Scaling Offset=0. Fixed value:bit0=1.",
                  "Parameter2: NAME=Mode DEFAULT=1 RANGE=[0,] ACCESS=RW",
                  "Parameter4: NAME=Plain DATATYPE=INT16 ACCESS=RW",
                  "ProxyParameter3: CATEGORY=Setup DATATYPE=BOOL DEFAULT=0 RANGE=[,7] ACCESS=RW",
              }));
    // The unknown type code, the proxy's NAME and minimum that read
    // "Module", and the one link path, which leads to its member's label.
    EXPECT_EQ(m_output.m_arrLines,
              (QStringList{"reset", "HEADER", "DATATYPE|BlockSection|BlockParameter|2/DATATYPE|Param2|Data Type",
                           "MODULE|BlockSection|BlockParameter|4/NAME|ProxyParam3|Parameter Name",
                           "MODULE|BlockSection|BlockParameter|4/RANGE|ProxyParam3|Minimum Value",
                           "LINK|Params|1|Param1|9|20 01"}));
    // Six lines but four messages: "reset" and the first header have none. Row 3 is
    // ProxyParameter3, the fourth row, in the order after sorting and not in that of the file.
    ASSERT_EQ(m_output.m_arrMessages.size(), 4);
    EXPECT_EQ(m_output.m_arrMessages[2].nRow, 3);
    EXPECT_EQ(m_output.m_arrMessages[2].nItemType, ITEMTYPE_RANGE);
    EXPECT_EQ(m_output.m_arrMessages[3].strPart, "BlockParameter");
    EXPECT_EQ(m_output.m_arrMessages[3].nRow, 0);
    EXPECT_EQ(m_output.m_arrMessages[3].nItemType, ITEMTYPE_LABEL);
}

// A text the reader could only read with plain quotes, or joined from
// pieces that stood right against each other, is taken whole: the import
// stays clean, and the output pane names each such field with its line
// under a header of its own, below what was left out, leading to the item
// the conversion made of it (an information member in its row of the part,
// a parameter's name). Pieces with blanks between join without a word.
TEST_F(EdsConvertTest, TextsReadWithPlainQuotesLeadToTheirItems)
{
    ASSERT_EQ(Convert("[File]\n"
                      "HomeURL = \"http://example.com/files\\\";\n"
                      + kConvertDevice
                      + "[Params]\n"
                        "Param1 = 0, 6, \"\", 0, 1, 2, \"C:\\dir\\\";\n"
                        "Param2 = 0, 6, \"\", 0, 0x00C5, 4, \"Mode\", \"\", \"\", 0, , 1, , , , , , , , , ;\n"),
              1);
    EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_NONE);
    EXPECT_EQ(m_output.m_arrLines,
              (QStringList{"reset", "HEADER", "DATATYPE|BlockSection|BlockParameter|2/DATATYPE|Param2|Data Type",
                           "NOTICES", "QUOTED|2|HomeURL|HomeURL", "QUOTED|11|Param1|Parameter Name"}));
    // The blank place stands for the "NOTICES" line. A header that follows other lines takes a
    // message of its own that leads nowhere, while the first header of the pane takes none; so the
    // messages stay in step with the lines below the first header.
    ExpectMessagesLeadTo({
        {"BlockSection", "BlockParameter", "Parameter2", ITEMTYPE_DATATYPE},
        {nullptr, nullptr, nullptr, 0},
        {"DeviceSection", "DeviceInfo", "ReferenceURL", ITEMTYPE_DATA},
        {"BlockSection", "BlockParameter", "Parameter1", ITEMTYPE_NAME},
    });
    // Both backslashes are kept as they were written, the last one included.
    EXPECT_EQ(DescribeElement(Part("BlockSection", "BlockParameter")->FindElem("Parameter1")),
              R"(Parameter1: NAME=C:\dir\ DATATYPE=INT16 ACCESS=RW)");
}

TEST_F(EdsConvertTest, TextsJoinedFromPiecesAreNamedAndLeadToTheirItems)
{
    ASSERT_EQ(Convert("[Device]\n"
                      "VendName = \"Acme \"\"Best\"\" Devices\";\n"
                      "ProdTypeStr = \"Adapter\";\n"
                      "ProdCode = 42;\n"
                      "MajRev = 2;\n"
                      "MinRev = 10;\n"
                      "ProdName = \"Acme \" \"Adapter\";\n"
                      "[Params]\n"
                      "Param1 = 0, 6, \"\", 0, 0xC3, 2, \"Speed\",\n"
                      "  \"rpm\", \"Say \"\"hi\"\"\";\n"),
              1);
    EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_NONE);
    EXPECT_EQ(m_output.m_arrLines,
              (QStringList{"reset", "NOTICES", "JOINED|2|VendName|VendName", "JOINED|10|Param1|Help String"}));
    // Two messages for three lines after "reset": here "NOTICES" is the first header, so it has no
    // message of its own.
    ExpectMessagesLeadTo({
        {"DeviceSection", "DeviceInfo", "VendorName", ITEMTYPE_DATA},
        {"BlockSection", "BlockParameter", "Parameter1", ITEMTYPE_COMMENT},
    });
    EXPECT_TRUE(DescribePart(Part("DeviceSection", "DeviceInfo"))
                    .contains("VendorName: NAME=template DATA=Acme Best Devices COMMENT=template"));
    EXPECT_TRUE(DescribePart(Part("DeviceSection", "DeviceInfo"))
                    .contains("DeviceModel: NAME=template DATA=Acme Adapter COMMENT=template"));
    // The doubled quotes are gone from the text: the pieces "Say " and "hi" and an empty last one
    // give "Say hi".
    EXPECT_EQ(DescribeElement(Part("BlockSection", "BlockParameter")->FindElem("Parameter1")),
              "Parameter1: NAME=Speed DATATYPE=INT16 ENG_UNIT=rpm ACCESS=RW COMMENT=Say hi");
}

// Sections and entry keywords the conversion does not take are named once
// a kind, with how many and the line of the first, in file order and
// before the conversion's own warnings; nothing of them is in the
// profile, so their lines lead nowhere. A complete conversion of what it
// takes stays clean.
TEST_F(EdsConvertTest, WhatTheFileHoldsAndTheConversionDoesNotTakeIsNamed)
{
    ASSERT_EQ(Convert("[File]\n"
                      "DescText = \"Adapter\";\n"
                      "CreateDate = 01-15-2024;\n"
                      + kConvertDevice
                      + "Catalog = \"A-1\";\n"
                        "[Params]\n"
                        "Param2 = 0, 6, \"\", 0, 0x00C5, 4, \"Mode\", \"\", \"\", 0, , 1, , , , , , , , , ;\n"
                        "[Assembly]\n"
                        "Assem100 = \"Input\", \"20 04\", 4;\n"
                        "Assem101 =\n"
                        "  \"Output\", \"20 04\", 4;\n"
                        "[Connection Manager]\n"
                        "Connection1 = 0x04010002, \"Exclusive Owner\";\n"),
              1);
    EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_NONE);
    EXPECT_EQ(m_output.m_arrLines,
              (QStringList{"reset", "HEADER", "ENTRY|File|DescText|1|2", "ENTRY|File|CreateDate|1|3",
                           "ENTRY|Device|Catalog|1|11", "SECTION|Assembly|2|14", "SECTION|Connection Manager|1|18",
                           "DATATYPE|BlockSection|BlockParameter|1/DATATYPE|Param2|Data Type"}));
    // Five blank places for the three entries and two sections, then the one warning that has a
    // row to lead to. The warning comes last although [Params] stands before [Assembly] in the
    // file.
    ExpectMessagesLeadTo({
        {nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, nullptr, 0},
        {"BlockSection", "BlockParameter", "Parameter2", ITEMTYPE_DATATYPE},
    });
}

// Shows which source wins when several offer a value. Parameters 5 and 7 take their enumeration
// from [EnumPar], although both also have the limits 1 and 3. Param6 is in [EnumPar] too, but
// Enum6 in [Params] goes first, so RANGE refers to ENUM6 and no ENUM_Prm6 is made. A ProxiedParam
// finds its list under the plain name Param7.
TEST_F(EdsConvertTest, ParameterValueSources)
{
    ASSERT_EQ(Convert(kConvertDevice
                      + "[Params]\n"
                        "Param5 = 0, 6, \"\", 0, 0xC6, 1, \"Level\", \"\", \"\", 1, 3, 1;\n"
                        "Param6 = 0, 6, \"\", 0, 0xC6, 1, \"Both\", \"\", \"\", 1, 3, 1;\n"
                        "Enum6 = 1, \"A\";\n"
                        "ProxiedParam7 = 0, 6, \"\", 0, 0xC6, 1, \"Proxied\", \"\", \"\", 1, 3, 1;\n"
                        "[EnumPar]\n"
                        "Param5 = \"Low\", \"Mid\", \"High\";\n"
                        "Param6 = \"x\";\n"
                        "Param7 = \"P\";\n"
                        "[Groups]\n"
                        "Group1 = \"Level group\", 1, 5, 7;\n"
                        "Group2 = \"Cut\";\n"),
              1);
    const QStringList block = DescribePart(Part("BlockSection", "BlockParameter"));
    // A group without members ends the search: no category, although the
    // first group lists Param5.
    EXPECT_EQ(block,
              (QStringList{"Parameter5: NAME=Level DATATYPE=UINT8 DEFAULT=1 RANGE=ENUM_Prm5@2 "
                           "ACCESS=RW",
                           "Parameter6: NAME=Both DATATYPE=UINT8 DEFAULT=1 RANGE=ENUM6@2 ACCESS=RW",
                           "ProxiedParameter7: NAME=Proxied DATATYPE=UINT8 DEFAULT=1 RANGE=ENUM_ProxiedPrm7@2 "
                           "ACCESS=RW"}));
    // [EnumPar] lists only go where [Params] has no enumeration of the number.
    EXPECT_EQ(PartLabels("BlockSection"),
              (QStringList{"BlockInfo", "BlockParameter", "ENUM6", "ENUM_Prm5", "ENUM_ProxiedPrm7"}));
}

// Pairs of code and expected type, with null for a code that must be refused. Hexadecimal digits
// may be in either case and zeros may lead, as in "0x00c7" and "01", but the prefix has to be a
// small "0x": "0XC7" is refused although 0xC7 is known.
TEST_F(EdsConvertTest, DataTypeCodes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0x00c7", "UINT16"}, {"0xd3", "DWORD"}, {"01", "INT16"}, {"3", "BYTE"}, {"0xCB", "LREAL"},
        {"0XC7", nullptr},    {"0x00", nullptr}, {"0xC5", nullptr}, {"0xC9", nullptr}, {"4", nullptr},
    };
    for (const auto& [code, type] : cases) {
        QString result = QStringLiteral("untouched");
        // 1 means the code was found, 44 that it was not. The type text is looked at only for the
        // codes that are found.
        EXPECT_EQ(CipTypeCodeToProfileType(QString::fromLatin1(code), result), type ? 1 : 44) << code;
        if (type) {
            EXPECT_EQ(result, QString::fromLatin1(type)) << code;
        }
    }
}

// A constructed entry is spread over several elements: the third field 2 gives five UINT16 members
// and 3 gives six BYTE members, eleven rows in all. Group1 states a count of 1 yet both of its
// members get the category, so the count does not limit the list.
TEST_F(EdsConvertTest, ConstructedParameterMembers)
{
    ASSERT_EQ(Convert(kConvertDevice
                      + "[Params]\n"
                        "ConstructedParam4 = 0, 0, 2, 0, Temp, \"degC\", 0, \"Clock\",\n"
                        "    {\"a\",\"b\",\"c\",\"d\",\"e\"},\n"
                        "    {0,0,0,0,0}, {9,9,9,9,9}, {10,20,30,40,50}, 0, -3;\n"
                        "ProxyConstructedParam2 = 0, 0, 3, 0, , , 0, , , {1,2}, , {1,2,3,4,5,6};\n"
                        "[Groups]\n"
                        "Group1 = \"Setup\", 1, 4, Proxy2;\n"),
              1);
    // The communication side has the same eleven rows, the proxy's six after the plain five.
    // Unlike those of plain parameters, the two rows checked have a REF but no ASSIGN.
    const QStringList commIf = DescribePart(Part("CommIfSection", "CommIfParameter"));
    ASSERT_EQ(commIf.size(), 11);
    EXPECT_EQ(commIf[1], "ConstructedParameter4_2: REF=BlockSection.BlockParameter.ConstructedParameter4_2");
    EXPECT_EQ(commIf[10], "ProxyConstructedParameter2_6: REF=BlockSection.BlockParameter.ProxyConstructedParameter2_6");

    const QStringList block = DescribePart(Part("BlockSection", "BlockParameter"));
    // Five rows plus six; the size is asserted first because rows are read by index from here on.
    ASSERT_EQ(block.size(), 11);
    // Member lists run from the last member to the first.
    EXPECT_EQ(block[0], "ConstructedParameter4_1: CATEGORY=Setup NAME=Temp1 DATATYPE=UINT16 DEFAULT=50 RANGE=[0,9] "
                        "MIN_INC=0.001 ENG_UNIT=degC ACCESS=RW COMMENT=Clock_e");
    // Member 2 takes the fourth value of each list: default 40 and help text "d", joined to the
    // common text as "Clock_d". The MIN_INC values checked are ten to the power of -3, 0 and 9 for
    // members 1, 2 and 5, which fits a step of three a member, starting from the -3 at the end of
    // the entry.
    EXPECT_EQ(block[1], "ConstructedParameter4_2: CATEGORY=Setup NAME=Temp2 DATATYPE=UINT16 DEFAULT=40 RANGE=[0,9] "
                        "MIN_INC=1 ENG_UNIT=degC ACCESS=RW COMMENT=Clock_d");
    EXPECT_EQ(block[4], "ConstructedParameter4_5: CATEGORY=Setup NAME=Temp5 DATATYPE=UINT16 DEFAULT=10 RANGE=[0,9] "
                        "MIN_INC=1000000000 ENG_UNIT=degC ACCESS=RW COMMENT=Clock_a");
    // Six members: no MIN_INC; a two-value minimum list is too short and
    // an empty maximum leaves RANGE out.
    EXPECT_EQ(block[5], "ProxyConstructedParameter2_1: CATEGORY=Setup NAME=1 DATATYPE=BYTE DEFAULT=6 ACCESS=RW");
    // The last member takes the first default, 1. The entry has no name, so NAME is just the
    // member's number, and no unit, so ENG_UNIT is left out.
    EXPECT_EQ(block[10], "ProxyConstructedParameter2_6: CATEGORY=Setup NAME=6 DATATYPE=BYTE DEFAULT=1 ACCESS=RW");
    EXPECT_EQ(m_output.m_arrLines, QStringList{"reset"});
}

TEST_F(EdsConvertTest, QuotedCommaStaysInItsMembersValue)
{
    // Fields 8 to 12 of the entry; the list under test quotes a comma in
    // its first value, which belongs to the last member.
    const QByteArray list = "{\"a,1\",\"b\",\"c\",\"d\",\"e\"}";
    // A row's text starts at field 8, after the seven fields written in the loop, so the commas
    // before the list decide which field it fills: four of them put it in field 12, the defaults.
    // Splitting at the quoted comma would make six values out of five and shift the others by one
    // member.
    const struct {
        const char* what;
        QByteArray fields;
        quint32 dwItemType;
        QStringList values;  // members 1 to 5
    } cases[] = {
        {"help texts", "\"Clock\", " + list + ", , , ", ITEMTYPE_COMMENT,
         {"Clock_e", "Clock_d", "Clock_c", "Clock_b", "Clock_a,1"}},
        {"defaults", ", , , , " + list, ITEMTYPE_DEFAULT, {"e", "d", "c", "b", "a,1"}},
        {"minimums", ", , " + list + ", {9,9,9,9,9}, ", ITEMTYPE_RANGE,
         {"[e,9]", "[d,9]", "[c,9]", "[b,9]", "[a,1,9]"}},
        {"maximums", ", , , " + list + ", ", ITEMTYPE_RANGE, {"[,e]", "[,d]", "[,c]", "[,b]", "[,a,1]"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // A fresh profile for each row, since the constructed members of the row before would
        // still be in the old one.
        BuildProfile();
        ASSERT_EQ(Convert(kConvertDevice + "[Params]\nConstructedParam1 = 0, 0, 2, 0, Temp, , 0, " + row.fields
                          + ";\n"),
                  1);
        CMSF_Profile_PartInfo* pBlock = Part("BlockSection", "BlockParameter");
        ASSERT_NE(pBlock, nullptr);
        QStringList values;
        for (int nMember = 1; nMember <= 5; ++nMember) {
            const CMSF_Profile_ElemInfo* pMember =
                pBlock->FindElem(QStringLiteral("ConstructedParameter1_%1").arg(nMember));
            ASSERT_NE(pMember, nullptr) << nMember;
            const CMSF_Profile_ItemInfo* pItem = pMember->FindItem(row.dwItemType);
            values.append(pItem ? pItem->GetValueText() : QStringLiteral("<none>"));
        }
        EXPECT_EQ(values.join(u'|').toStdString(), row.values.join(u'|').toStdString());
    }
}

// Covers the three sources of enumeration parts: Enum entries in [Params], name lists in [EnumPar]
// and events in [EventEnum]. The limits of the parameter decide how the names of a list are
// numbered, so one list, "Low", "Mid", "High", yields three different parts here.
TEST_F(EdsConvertTest, EnumerationParts)
{
    ASSERT_EQ(Convert(kConvertDevice
                      + "[Params]\n"
                        "Param1 = 0, 6, \"\", 0, 0xC6, 1, \"A\", \"\", \"\", 1, 5;\n"
                        "Param2 = 0, 6, \"\", 0, 0xC6, 1, \"B\", \"\", \"\", , ;\n"
                        "Param3 = 0, 6, \"\", 0, 0xC6, 1, \"C\", \"\", \"\", 1, ;\n"
                        "Param4 = 0, 6, \"\", 0, 0xC8, 4, \"D\", \"\", \"\", 0, 0xFFFFFFFF;\n"
                        "Enum3 = 0, \"Off\", 1, \"On\";\n"
                        "ProxyParam1 = 0, 6, \"\", 0, 0xC6, 1, \"E\", \"\", \"\", Module, 2;\n"
                        "[EnumPar]\n"
                        "Param1 = \"Low\", \"Mid\", \"High\";\n"
                        "Param2 = \"Low\", \"Mid\", \"High\";\n"
                        "Param3 = \"x\";\n"
                        "Param4 = \"Zero\", \"One\";\n"
                        "[EventEnum]\n"
                        "Event1 = x, y, 0x01, 0x02, {h,{a,b,c,Name},{1,2,3,first},{4,5,6,second}},\n"
                        "    0x03, 0x04, {h,{a,b,c,Other}};\n"),
              1);
    // Enumerations from [Params] come first, then those of [EnumPar] in file order, with the plain
    // parameter before the proxy of the same number, and events last. There is no ENUM_Prm3,
    // because Enum3 already serves that parameter.
    EXPECT_EQ(PartLabels("BlockSection"),
              (QStringList{"BlockInfo", "BlockParameter", "ENUM3", "ENUM_Prm1", "ENUM_ProxyPrm1", "ENUM_Prm2",
                           "ENUM_Prm4", "Event_ENUM1"}));
    CMSF_Profile_PartInfo* pEnum = Part("BlockSection", "ENUM3");
    EXPECT_EQ(pEnum->m_dwPartType, quint32(PARTTYPE_ENUM));
    EXPECT_EQ(DescribePart(pEnum), (QStringList{"Enum0: NAME=Off CODE=0", "Enum1: NAME=On CODE=1"}));
    // More codes than names, and names without a minimum.
    EXPECT_EQ(DescribePart(Part("BlockSection", "ENUM_Prm1")),
              (QStringList{"EnumPar1: NAME=Low CODE=1", "EnumPar2: NAME=Mid CODE=2", "EnumPar3: NAME=High CODE=3",
                           "EnumPar4: CODE=4", "EnumPar5: CODE=5"}));
    // With neither limit given there are no codes to assign: the rows are counted from 0 and have
    // a NAME only.
    EXPECT_EQ(DescribePart(Part("BlockSection", "ENUM_Prm2")),
              (QStringList{"EnumPar0: NAME=Low", "EnumPar1: NAME=Mid", "EnumPar2: NAME=High"}));
    // A proxy minimum "Module" counts as absent, with its warning on the first row.
    EXPECT_EQ(DescribePart(Part("BlockSection", "ENUM_ProxyPrm1")),
              (QStringList{"EnumPar0: NAME=Low", "EnumPar1: NAME=Mid", "EnumPar2: NAME=High"}));
    // mid(1, 2) takes the two lines after "reset"; lines beyond them are not compared.
    EXPECT_EQ(m_output.m_arrLines.mid(1, 2),
              (QStringList{"HEADER", "MODULE|BlockSection|ENUM_ProxyPrm1|1/CODE|ProxyParam1|Minimum Value"}));
    // A 32-bit range makes only its named codes.
    EXPECT_EQ(DescribePart(Part("BlockSection", "ENUM_Prm4")),
              (QStringList{"EnumPar0: NAME=Zero CODE=0", "EnumPar1: NAME=One CODE=1"}));
    CMSF_Profile_PartInfo* pEvents = Part("BlockSection", "Event_ENUM1");
    ASSERT_NE(pEvents, nullptr);
    // The two code bytes are put together, 0x01 and 0x02 to 0x0102, for both label and CODE. NAME
    // is the fourth field of the first inner list. Each later list adds a line to COMMENT1 from
    // its first and fourth fields, so {1,2,3,first} gives "1:first". An event without such lists
    // still gets the item, with an empty text.
    EXPECT_EQ(DescribePart(pEvents), (QStringList{"EventEnum0x0102: NAME=Name CODE=0x0102 COMMENT1=1:first\n4:second",
                                                 "EventEnum0x0304: NAME=Other CODE=0x0304 COMMENT1="}));
}

// The minimum alone is enough for codes: they start at 1 and run as far as there are names, so
// three names end at 3. ENUM_Prm2 in the test above is the counterpart, where the minimum is
// absent as well and CODE is left out.
TEST_F(EdsConvertTest, EnumerationWithoutUpperBoundFollowsItsNames)
{
    ASSERT_EQ(Convert(kConvertDevice
                      + "[Params]\nParam5 = 0, 6, \"\", 0, 0xC6, 1, \"A\", \"\", \"\", 1, ;\n"
                        "[EnumPar]\nParam5 = \"Low\", \"Mid\", \"High\";\n"),
              1);
    EXPECT_EQ(DescribePart(Part("BlockSection", "ENUM_Prm5")),
              (QStringList{"EnumPar1: NAME=Low CODE=1", "EnumPar2: NAME=Mid CODE=2", "EnumPar3: NAME=High CODE=3"}));
}

// A fault ends the conversion where it is met but takes back nothing that was finished. In the
// first row Enum1 has a code without a name; the parameter parts made before it stay, and Enum2,
// correct in itself, is not converted either. In the third, the inner list has three fields, so
// there is no fourth to take the name from.
TEST_F(EdsConvertTest, FaultyEntriesEndTheImportWithWhatWasMade)
{
    const struct {
        const char* name;
        QByteArray text;
        QStringList commIfParts;
        QStringList blockParts;
    } cases[] = {
        {"odd enumeration", "[Params]\nParam1 = 0;\nEnum1 = 0, \"Off\", 1;\nEnum2 = 0, \"A\";\n",
         {"CommIfInfo", "CommIfParameter"},
         {"BlockInfo", "BlockParameter"}},
        {"event code without 0x", "[EventEnum]\nEvent1 = x, y, 0x01, 2, {h,{a,b,c,N}};\n",
         {"CommIfInfo"},
         {"BlockInfo"}},
        {"event text that does not parse", "[EventEnum]\nEvent1 = x, y, 0x01, 0x02, {h,{a,b,N}};\n",
         {"CommIfInfo"},
         {"BlockInfo"}},
        {"constructed entry without a member count", "[Params]\nConstructedParam1 = 0, 0, 7;\nEnum1 = 0, A;\n",
         {"CommIfInfo"},
         {"BlockInfo"}},
    };
    for (const auto& row : cases) {
        // Needed so that the part labels compared below come from this row alone.
        BuildProfile();
        EXPECT_EQ(Convert(kConvertDevice + row.text), 0) << row.name;
        EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_CONVERT) << row.name;
        EXPECT_EQ(m_arrArguments, (QStringList{"eds", "DeviceNet"})) << row.name;
        EXPECT_EQ(PartLabels("CommIfSection"), row.commIfParts) << row.name;
        EXPECT_EQ(PartLabels("BlockSection"), row.blockParts) << row.name;
        // Information filled before the fault stays.
        EXPECT_EQ(Part("DeviceSection", "DeviceInfo")->FindElem("ProductID")->FindItem(ITEMTYPE_DATA)->GetValueText(),
                  "42")
            << row.name;
    }
}

// Fixed values are read in pairs, and three fields leave one over. The whole COMMENT item is then
// missing, the text "Help" with it, while the other items of the parameter are made. The pane has
// no line about it: only the return value 0 and the status tell that something was left out.
TEST_F(EdsConvertTest, MalformedValuesOrSkippedEntriesMarkTheImportAsIncomplete)
{
    // An odd Fixed entry drops only the comment, but the import is not clean.
    EXPECT_EQ(
        Convert(kConvertDevice + "[Params]\nParam1 = 0, 6, \"\", 0, 0xC6, 1, \"A\", \"\", \"Help\";\nFixed1 = 1, 2, 3;\n"), 0);
    EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_CONVERT);
    EXPECT_EQ(DescribePart(Part("BlockSection", "BlockParameter")),
              QStringList{"Parameter1: NAME=A DATATYPE=UINT8 ACCESS=RW"});
    EXPECT_EQ(m_output.m_arrLines, QStringList{"reset"});
}

// The added line is still within [Device], so the section holds ProdCode twice. The first value,
// 42, is the one used, and the repetition alone is enough to make Convert return 0.
TEST_F(EdsConvertTest, RepeatedEntryConvertsButReportsStatusTwo)
{
    EXPECT_EQ(Convert(kConvertDevice + "ProdCode = 43;\n"), 0);
    EXPECT_EQ(m_nStatus, TRANSLATE_STATUS_CONVERT);
    EXPECT_EQ(Part("DeviceSection", "DeviceInfo")->FindElem("ProductID")->FindItem(ITEMTYPE_DATA)->GetValueText(),
              "42");
}

// Calls the parser of event texts directly, without a profile. Success is 1 and a text that does
// not parse gives 45. The outer braces may be absent, and a text without any inner list is
// accepted with both results empty, but a comma with nothing after it, as in "{h,}", is not.
TEST_F(EdsConvertTest, EventTexts)
{
    const struct {
        const char* text;
        int nResult;
        const char* name;
        const char* comment;
    } cases[] = {
        {"{h,{a,b,c,Name,with,commas}}", 1, "Name,with,commas", ""},
        {"h,{\"a\",b,c,\"N\"},{\"1\",2,3,\"x}\"}", 1, "N", "1:x}"},
        {"{h}", 1, "", ""},
        {"{h,}", 45, "", ""},
        {"{h,{a,b,c,N}", 45, "", ""},
        {"h,}{", 45, "", ""},
        {"h,\"{a,b,c,N}", 45, "", ""},
        {"h,nothing", 1, "", ""},
        // A quoted comma cuts nothing.
        {"{\"h,x\",{a,b,c,Name}}", 1, "Name", ""},
        {"{h,{a,b,c,Name},{\"1,5\",2,3,first}}", 1, "Name", "1,5:first"},
    };
    for (const auto& row : cases) {
        // Both start with a text that no row expects, so the rows with empty results prove that
        // the parser clears them. After a refusal they are not looked at.
        QString name = QStringLiteral("stale");
        QString comment = QStringLiteral("stale");
        EXPECT_EQ(ParseEventText(QString::fromLatin1(row.text), name, comment), row.nResult) << row.text;
        if (row.nResult == 1) {
            EXPECT_EQ(name, QString::fromLatin1(row.name)) << row.text;
            EXPECT_EQ(comment, QString::fromLatin1(row.comment)) << row.text;
        }
    }
}
