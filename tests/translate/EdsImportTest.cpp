// EDS files imported end to end: the import operation with the shipped
// format plug-in builds the new profile, the EDS translator fills it and
// reports its warnings to the output.
#include "core/CommonUtility.h"
#include "core/NewProfile.h"
#include "model/DeviceModelKind.h"
#include "model/ProfileModel.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/ProfilePlugin.h"
#include "tests/translate/ImportFixture.h"
#include "translate/Translate.h"
#include "translate/TranslateOutput.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kDataDir = QStringLiteral(TALLISKER_TEST_DATA_DIR "/translate/");

// "TYPE=value" per item, "@kind" after a value whose data kind is not 1.
QString DescribeEdsElem(const CMSF_Profile_ElemInfo* pElem)
{
    QStringList items;
    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
        EXPECT_EQ(pItem->m_pParentElem, pElem);
        QStringList values;
        for (const _ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData)
            values.append(value.dwDataKind == 1 ? value.strText
                                                : value.strText + u'@' + QString::number(value.dwDataKind));
        items.append(GetItemTypeName(pItem->m_dwItemType) + u'=' + values.join(u'|'));
    }
    return pElem->m_strLabel + QStringLiteral(": ") + items.join(u' ');
}

QStringList DescribeEdsElem(CMSF_Profile_PartInfo* pPart)
{
    QStringList lines;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (const CMSF_Profile_ElemInfo* pElem : elems) {
        EXPECT_EQ(pElem->m_pParentPart, pPart);
        lines.append(DescribeEdsElem(pElem));
    }
    return lines;
}

QStringList PartLabels(const CMSF_Profile_SectionInfo* pSection)
{
    QStringList labels;
    for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
        EXPECT_EQ(pPart->m_pParentSection, pSection);
        labels.append(pPart->m_strLabel);
    }
    return labels;
}

class EdsImportTest : public ImportTest::CImportFixture
{
protected:
    EdsImportTest()
        : CImportFixture({
              // the interface "Version" member that the conversion fills
              {"Version", "Version", "COMMON", "Version", "", {"template"}},
          })
    {
    }

    CMSF_Profile_SectionInfo* Section(const char* label) const
    {
        return m_pUtility->m_pProfile->FindSection(QString::fromLatin1(label));
    }

    CMSF_Profile_PartInfo* Part(const char* section, const char* part) const
    {
        return Section(section)->FindPart(QString::fromLatin1(part));
    }

    QString InfoValue(const char* section, const char* part, const char* member) const
    {
        CMSF_Profile_ElemInfo* pElem = Part(section, part)->FindElem(QString::fromLatin1(member));
        return pElem ? pElem->FindItem(ITEMTYPE_DATA)->GetValueText() : QStringLiteral("no member");
    }

};

}  // namespace

TEST_F(EdsImportTest, DeviceDescriptionBecomesTheNewProfile)
{
    QString message = QStringLiteral("untouched");
    unsigned icon = 0;
    ASSERT_EQ(m_pUtility->ImportDeviceDescription(kDataDir + "device.eds", message, icon), 1);
    EXPECT_EQ(message, "untouched");
    ASSERT_NE(m_pUtility->m_pProfile, nullptr);
    EXPECT_EQ(m_pUtility->m_bProfileOpen, 1);

    // The information members keep their place; DATA is the converted value.
    const struct {
        const char* section;
        const char* part;
        const char* member;
        const char* value;
    } info[] = {
        {"DeviceSection", "DeviceInfo", "VendorName", "Acme Devices"},
        {"DeviceSection", "DeviceInfo", "DeviceModel", "Acme Adapter"},
        {"DeviceSection", "DeviceInfo", "ProductID", "42"},
        {"DeviceSection", "DeviceInfo", "DeviceTypeDetail", "Communication Adapter"},
        {"DeviceSection", "DeviceInfo", "Version", "2.10"},
        {"DeviceSection", "DeviceInfo", "ReferenceURL", "http://example.com/acme"},
        {"DeviceSection", "DeviceInfo", "IconFileName", "acme.ico"},
        {"DeviceSection", "DeviceInfo", "VendorCode", ""},
        {"CommIfSection", "CommIfInfo", "VendorName", "Acme Devices"},
        {"CommIfSection", "CommIfInfo", "Version", "2.10"},
        {"BlockSection", "BlockInfo", "VendorName", "Acme Devices"},
        {"BlockSection", "BlockInfo", "Version", ""},
    };
    for (const auto& row : info)
        EXPECT_EQ(InfoValue(row.section, row.part, row.member), QString::fromLatin1(row.value)) << row.member;
    CMSF_Profile_ElemInfo* pVendor = Part("DeviceSection", "DeviceInfo")->FindElem("VendorName");
    ASSERT_EQ(pVendor->m_arrItems.size(), 5);
    EXPECT_EQ(pVendor->m_arrItems[4]->m_dwItemType, quint32(ITEMTYPE_DATA));
    EXPECT_EQ(pVendor->m_arrItems[4]->m_arrData[0].dwDataKind, 1u);

    EXPECT_EQ(PartLabels(Section("FileSection")), QStringList{"FileInfo"});
    EXPECT_EQ(PartLabels(Section("DeviceSection")), QStringList{"DeviceInfo"});
    EXPECT_EQ(PartLabels(Section("CommIfSection")),
              (QStringList{"CommIfInfo", "CommIfInput", "CommIfOutput", "CommIfParameter"}));
    EXPECT_EQ(PartLabels(Section("BlockSection")),
              (QStringList{"BlockInfo", "BlockInput", "BlockOutput", "BlockParameter", "ENUM3", "ENUM_Prm2",
                           "Event_ENUM1"}));

    EXPECT_EQ(DescribeEdsElem(Part("CommIfSection", "CommIfInput")),
              (QStringList{"Input1: ASSIGN=1 REF=BlockSection.BlockOutput.Output1",
                           "Input2: ASSIGN=2 REF=BlockSection.BlockOutput.Output2"}));
    EXPECT_EQ(DescribeEdsElem(Part("CommIfSection", "CommIfOutput")),
              QStringList{"Output1: ASSIGN=1 REF=BlockSection.BlockInput.Input1"});
    EXPECT_EQ(DescribeEdsElem(Part("BlockSection", "BlockInput")),
              QStringList{"Input1: NAME=Control byte DATATYPE=UINT8 COMMENT=Device control"});
    EXPECT_EQ(DescribeEdsElem(Part("BlockSection", "BlockOutput")),
              (QStringList{"Output1: NAME=Status word DATATYPE=UINT16 COMMENT=Device status",
                           "Output2: NAME=Odd size COMMENT=Three bytes"}));

    const QStringList commIfParameters = DescribeEdsElem(Part("CommIfSection", "CommIfParameter"));
    ASSERT_EQ(commIfParameters.size(), 8);
    EXPECT_EQ(commIfParameters[0], "Parameter1: ASSIGN=1 REF=BlockSection.BlockParameter.Parameter1");
    EXPECT_EQ(commIfParameters[3], "ConstructedParameter1_1: REF=BlockSection.BlockParameter.ConstructedParameter1_1");

    const QStringList parameters = DescribeEdsElem(Part("BlockSection", "BlockParameter"));
    ASSERT_EQ(parameters.size(), 8);
    EXPECT_EQ(parameters[0], "Parameter1: CATEGORY=Setup,Motion NAME=Speed DATATYPE=UINT16 DEFAULT=100 "
                             "RANGE=[0,1500] ENG_UNIT=rpm ACCESS=RW COMMENT=Speed limit CAUTION!! The MIN_INC is "
                             "skipped. Scaling Multiplier=1, Scaling Divider=10, Scaling Base=0, Scaling Offset=0. "
                             "Fixed value:bit0=1.");
    EXPECT_EQ(parameters[1], "Parameter2: CATEGORY=Setup NAME=Mode DATATYPE=UINT8 DEFAULT=0 RANGE=ENUM_Prm2@2 "
                             "ACCESS=RW COMMENT=Operating mode");
    EXPECT_EQ(parameters[2],
              "Parameter3: CATEGORY=Motion NAME=Direction DATATYPE=BOOL DEFAULT=0 RANGE=ENUM3@2 ACCESS=RW");
    EXPECT_EQ(parameters[3], "ConstructedParameter1_1: CATEGORY=Setup,Motion NAME=Temp1 DATATYPE=UINT16 DEFAULT=5 "
                             "RANGE=[0,9] MIN_INC=0.001 ENG_UNIT=degC ACCESS=RW COMMENT=Clock_e");

    EXPECT_EQ(DescribeEdsElem(Part("BlockSection", "ENUM3")),
              (QStringList{"Enum0: NAME=Forward CODE=0", "Enum1: NAME=Reverse CODE=1"}));
    EXPECT_EQ(DescribeEdsElem(Part("BlockSection", "ENUM_Prm2")),
              (QStringList{"EnumPar0: NAME=Off CODE=0", "EnumPar1: NAME=Slow CODE=1", "EnumPar2: NAME=Fast CODE=2"}));
    EXPECT_EQ(DescribeEdsElem(Part("BlockSection", "Event_ENUM1")),
              QStringList{"EventEnum0x0102: NAME=Overheat CODE=0x0102 COMMENT1=4:Cooling failed"});
    for (const char* label : {"ENUM3", "ENUM_Prm2", "Event_ENUM1"})
        EXPECT_EQ(Part("BlockSection", label)->m_dwPartType, quint32(PARTTYPE_ENUM)) << label;

    // Under a header, what the conversion does not take, a line a kind in
    // file order with how many and the line of the first (leading nowhere:
    // nothing of it is in the profile), then the odd input size with the
    // check message that leads to the element.
    const auto entries = [](const char* section, const char* keyword, int line) {
        return FormatKeptLine(LoadResourceString(40130), {section, keyword, "1", QString::number(line)});
    };
    const QStringList skipped{
        entries("File", "DescText", 5),
        entries("File", "CreateDate", 6),
        entries("File", "CreateTime", 7),
        entries("File", "Revision", 8),
        entries("Device", "VendCode", 12),
        entries("Device", "ProdType", 14),
        entries("Device", "Catalog", 20),
        FormatKeptLine(LoadResourceString(40129), {"Device Classification", "", "1", "23"}),
        entries("IO_Info", "Default", 27),
        entries("IO_Info", "PollInfo", 28),
        entries("Params", "ProxyParamSizeAdder", 67),
    };
    ASSERT_EQ(m_output.m_arrLines.size(), 3 + skipped.size());
    EXPECT_EQ(m_output.m_arrLines[0], LoadResourceString(40107));
    EXPECT_EQ(m_output.m_arrLines.mid(1, skipped.size()), skipped);
    const QString line = m_output.m_arrLines.at(1 + skipped.size());
    for (const char* insert : {"BlockSection", "BlockOutput", "[No.2, DATATYPE item]", "Input2", "Size"})
        EXPECT_TRUE(line.contains(QLatin1String(insert))) << line.toStdString();
    // The link paths of the three parameters, the first one's quoted.
    EXPECT_EQ(m_output.m_arrLines.last(),
              FormatKeptLine(LoadResourceString(40138), {"Params", "3", "Param1", "42", "20 64 24 01 30 01"}));
    ASSERT_EQ(m_output.m_arrMessages.size(), 2 + skipped.size());
    for (qsizetype i = 0; i < skipped.size(); ++i)
        EXPECT_TRUE(m_output.m_arrMessages[i].strPart.isEmpty()) << i;
    const _ST_KVD_CHECK_MESSAGE& datatype = m_output.m_arrMessages.at(skipped.size());
    EXPECT_EQ(datatype.strSection, "BlockSection");
    EXPECT_EQ(datatype.strPart, "BlockOutput");
    EXPECT_EQ(datatype.nRow, 1);
    EXPECT_EQ(datatype.nItemType, ITEMTYPE_DATATYPE);
    EXPECT_EQ(m_output.m_arrMessages.last().strPart, "BlockParameter");
    EXPECT_EQ(m_output.m_arrMessages.last().nRow, 0);
}

// The line naming the parameters made writable against their descriptor
// leads to the first one's ACCESS item, and the import ends with the
// warning while keeping the new profile.
TEST_F(EdsImportTest, ReadOnlyLineLeadsToTheFirstOnesAccess)
{
    QString message;
    unsigned icon = 0;
    EXPECT_EQ(m_pUtility->ImportDeviceDescription(kDataDir + "read_only.eds", message, icon), 0);
    EXPECT_EQ(icon, unsigned(MB_ICONWARNING));
    EXPECT_EQ(message, LoadResourceString(40102).replace("%1", "eds").replace("%2", "DeviceNet"));
    ASSERT_NE(m_pUtility->m_pProfile, nullptr);
    EXPECT_EQ(m_output.m_arrLines, (QStringList{LoadResourceString(40107),
                                                FormatKeptLine(LoadResourceString(40137),
                                                               {"Params", "2", "Param2", "13"})}));
    ASSERT_EQ(m_output.m_arrMessages.size(), 1);
    EXPECT_EQ(m_output.m_arrMessages[0].strSection, "BlockSection");
    EXPECT_EQ(m_output.m_arrMessages[0].strPart, "BlockParameter");
    EXPECT_EQ(m_output.m_arrMessages[0].nRow, 1);
    EXPECT_EQ(m_output.m_arrMessages[0].nItemType, ITEMTYPE_ACCESS);
}

// A parameter's link path has no column in the profile: the import names
// it as it names what else it left out, in one line that counts the
// parameters with a path (an empty path is none) and quotes the first
// one's, leading to that parameter's member by its label, the part's first
// member here. Like the other entries left out, it does not make the import
// one with problems.
TEST_F(EdsImportTest, ALinkPathLeftOutIsNamed)
{
    const QString path = m_dir.filePath(QStringLiteral("linked.eds"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Device]\n"
               "VendName = \"Acme\";\n"
               "ProdTypeStr = \"Adapter\";\n"
               "ProdCode = 1;\n"
               "MajRev = 1;\n"
               "MinRev = 0;\n"
               "ProdName = \"Acme Three\";\n"
               "\n"
               "[Params]\n"
               "Param1 = 0, 6, \"20 3D 24 00 30 08\", 0, 0xC7, 2, \"Speed\", \"\", \"\", 0, 100, 0;\n"
               "Param2 = 0, 0, \"\", 0, 0xC6, 1, \"Mode\", \"\", \"\", 0, 2, 0;\n"
               "Param3 = 0, 6, \"20 3D 24 00 30 09\", 0, 0xC7, 2, \"Load\", \"\", \"\", 0, 100, 0;\n");
    file.close();
    QString message = QStringLiteral("untouched");
    unsigned icon = 0;
    EXPECT_EQ(m_pUtility->ImportDeviceDescription(path, message, icon), 1);
    EXPECT_EQ(message, "untouched");
    EXPECT_EQ(m_output.m_arrLines, (QStringList{LoadResourceString(40107),
                                                FormatKeptLine(LoadResourceString(40138),
                                                               {"Params", "2", "Param1", "10", "20 3D 24 00 30 08"})}));
    ASSERT_EQ(m_output.m_arrMessages.size(), 1);
    EXPECT_EQ(m_output.m_arrMessages[0].strSection, "BlockSection");
    EXPECT_EQ(m_output.m_arrMessages[0].strPart, "BlockParameter");
    EXPECT_EQ(m_output.m_arrMessages[0].nRow, 0);
    EXPECT_EQ(m_output.m_arrMessages[0].nItemType, ITEMTYPE_LABEL);
    EXPECT_EQ(Part("BlockSection", "BlockParameter")->m_arrElems.at(0)->m_strLabel, "Parameter1");
}

TEST_F(EdsImportTest, FileThatIsNotUtf8IsReadAsWindows1252)
{
    QString message;
    unsigned icon = 0;
    ASSERT_EQ(m_pUtility->ImportDeviceDescription(kDataDir + "windows1252.eds", message, icon), 1);
    EXPECT_EQ(InfoValue("DeviceSection", "DeviceInfo", "VendorName"),
              QStringLiteral("M\u00FCller & S\u00F6hne \u20AC"));
    EXPECT_EQ(InfoValue("DeviceSection", "DeviceInfo", "DeviceTypeDetail"), QStringLiteral("Ger\u00E4t"));
    EXPECT_EQ(InfoValue("DeviceSection", "DeviceInfo", "DeviceModel"), QStringLiteral("Z\u00E4hler"));
    EXPECT_TRUE(m_output.m_arrLines.isEmpty());
    EXPECT_TRUE(m_output.m_arrMessages.isEmpty());
}

TEST_F(EdsImportTest, FailuresAndTheirMessages)
{
    QDir(m_dir.path()).mkdir("folder.eds");
    const struct {
        QString path;
        unsigned messageId;
        QStringList arguments;
        unsigned icon;
        bool bNewProfileKept;
    } cases[] = {
        {kDataDir + "missing_prodcode.eds", 40101, {kDataDir + "missing_prodcode.eds", "eds", "Device.ProdCode"},
         MB_ICONERROR, false},
        {kDataDir + "syntax_error.eds", 40105, {"eds", kDataDir + "syntax_error.eds", "8"}, MB_ICONERROR, false},
        {kDataDir + "open_quote.eds", 40106, {"eds", kDataDir + "open_quote.eds", "10"}, MB_ICONERROR, false},
        {m_dir.path() + "/folder.eds", 40103, {}, MB_ICONERROR, false},
        {kDataDir + "odd_enum.eds", 40102, {"eds", "DeviceNet"}, MB_ICONWARNING, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.path.toStdString());
        m_pUtility->CloseProfile();
        // The open profile is told apart by its path, never by its address:
        // a new profile may well be allocated where the closed one was.
        const QString openMarker = QStringLiteral("open-before-import.kvdproj");
        auto* pOpen = new CMSF_Profile_ProfileData;
        pOpen->m_strFilePath = openMarker;
        m_pUtility->m_pProfile = pOpen;
        m_pUtility->m_bProfileOpen = 1;

        QString message;
        unsigned icon = 0;
        EXPECT_EQ(m_pUtility->ImportDeviceDescription(row.path, message, icon), 0);
        QString expected = LoadResourceString(row.messageId);
        for (int i = 0; i < row.arguments.size(); ++i)
            expected.replace(u'%' + QString::number(i + 1), row.arguments[i]);
        EXPECT_EQ(message, expected);
        EXPECT_EQ(icon, row.icon);
        if (row.bNewProfileKept) {
            // What was converted before the fault stays for the user to mend.
            ASSERT_NE(m_pUtility->m_pProfile, nullptr);
            EXPECT_NE(m_pUtility->m_pProfile->m_strFilePath, openMarker);
            EXPECT_EQ(PartLabels(Section("BlockSection")), (QStringList{"BlockInfo", "BlockParameter"}));
            EXPECT_EQ(InfoValue("DeviceSection", "DeviceInfo", "VendorName"), "Acme");
        } else {
            // A description that cannot be read leaves the open profile alone.
            EXPECT_EQ(m_pUtility->m_pProfile, pOpen);
            ASSERT_NE(m_pUtility->m_pProfile, nullptr);
            EXPECT_EQ(m_pUtility->m_pProfile->m_strFilePath, openMarker);
        }
    }
}

// Quoted texts right against each other, as a writer that doubles a quote
// inside a text puts them, come in joined without those quotes: a text
// taken whole, so the import is complete and says nothing in a box, and
// the output pane names each such field under a header of its own, which
// no "left out" header stands above. Pieces on lines of their own join
// without a word.
TEST_F(EdsImportTest, TextsJoinedFromPiecesAreNamedInTheOutputPane)
{
    QString message = QStringLiteral("unchanged");
    unsigned icon = 0;
    ASSERT_EQ(m_pUtility->ImportDeviceDescription(kDataDir + "doubled_quotes.eds", message, icon), 1);
    EXPECT_EQ(message, "unchanged");
    EXPECT_EQ(InfoValue("DeviceSection", "DeviceInfo", "VendorName"), "Acme Best Devices");
    EXPECT_EQ(InfoValue("DeviceSection", "DeviceInfo", "DeviceModel"), "Acme One");
    EXPECT_EQ(Part("BlockSection", "BlockParameter")->FindElem("Parameter1")->FindItem(ITEMTYPE_COMMENT)->GetValueText(),
              "Say on or off");

    const QString joined = LoadResourceString(40126);
    EXPECT_EQ(m_output.m_arrLines, (QStringList{LoadResourceString(40127),
                                                FormatKeptLine(joined, {"4", "VendName", "VendName"}),
                                                FormatKeptLine(joined, {"13", "Param1", "Help String"})}));
    ASSERT_EQ(m_output.m_arrMessages.size(), 2);
    EXPECT_EQ(m_output.m_arrMessages[0].strPart, "DeviceInfo");
    EXPECT_EQ(m_output.m_arrMessages[0].nItemType, ITEMTYPE_DATA);
    EXPECT_EQ(m_output.m_arrMessages[1].strPart, "BlockParameter");
    EXPECT_EQ(m_output.m_arrMessages[1].nRow, 0);
    EXPECT_EQ(m_output.m_arrMessages[1].nItemType, ITEMTYPE_COMMENT);
}

// What an import makes is what a save of the new profile and a reopen give
// back, value for value: no text it writes holds what a file drops (a line
// break in a one-line value, a character no file can hold), and no item
// stands where the reader would take it for another column.
TEST_F(EdsImportTest, AnImportedProfileReadsBackAsItWasMade)
{
    // Every part's members, a plain value's kind counted as 1 whichever
    // plain kind it has; the parts in order of their names, as the file
    // may order its sections otherwise.
    const auto describe = [](CMSF_Profile_ProfileData& profile) {
        QStringList parts;
        CMSF_Profile_SectionArray sections;
        profile.GetSections(sections);
        for (CMSF_Profile_SectionInfo* pSection : sections) {
            for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
                QStringList lines{pSection->m_strLabel + u'/' + pPart->m_strLabel};
                CMSF_Profile_ElemArray elems;
                pPart->GetElems(elems);
                for (const CMSF_Profile_ElemInfo* pElem : elems) {
                    QStringList items;
                    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                        QStringList values;
                        for (const _ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData)
                            values << QString::number(std::max<quint32>(value.dwDataKind, 1)) + u':' + value.strText;
                        items << GetItemTypeName(pItem->m_dwItemType) + u'=' + values.join(u'|');
                    }
                    lines << pElem->m_strLabel + QStringLiteral(": ") + items.join(u' ');
                }
                parts << lines.join(u'\n');
            }
        }
        parts.sort();
        return parts.join(u'\n').toStdString();
    };
    int nImported = 0;
    for (const char* file : {"device.eds", "clean.eds", "ethernetip.eds", "odd_enum.eds", "windows1252.eds",
                             "escaped_quotes.eds", "quoted_member_list.eds", "unknown_types.eds"}) {
        SCOPED_TRACE(file);
        QString message;
        unsigned icon = 0;
        if (m_pUtility->ImportDeviceDescription(kDataDir + QString::fromLatin1(file), message, icon) != 1)
            continue;
        ++nImported;
        const std::string made = describe(*m_pUtility->m_pProfile);
        const QString path = m_dir.filePath(QString::fromLatin1(file) + QStringLiteral(".kvdproj"));
        ASSERT_EQ(m_pUtility->SaveProfile(path), 0u);
        CMSF_Profile_ProfileData saved(path, DEVICEMODELKIND_TSN_BASE);
        EXPECT_EQ(describe(saved), made);
    }
    EXPECT_GE(nImported, 4);
}

// An event's comment lines are a column of its enumeration right after the
// import, and the exported profile file carries them into that column.
TEST_F(EdsImportTest, AnEventsCommentIsShownAndExported)
{
    QString message;
    unsigned icon = 0;
    ASSERT_EQ(m_pUtility->ImportDeviceDescription(kDataDir + "device.eds", message, icon), 1);
    IProfilePlugin* pFormat = m_pUtility->m_arrProfilePlugin.first().pPlugin;
    const auto columnHolding = [pFormat](CMSF_Profile_ProfileData* pProfile) {
        CMSF_Profile_PartInfo* pEvents = pProfile->FindSection("BlockSection")->FindPart("Event_ENUM1");
        QList<quint32> columns;
        pFormat->GetPartMembers(int(pEvents->m_dwPartType), columns);
        for (const CMSF_Profile_ItemInfo* pItem : pEvents->FindElem("EventEnum0x0102")->m_arrItems) {
            if (pItem->GetValueText() == QLatin1String("4:Cooling failed") && columns.contains(pItem->m_dwItemType))
                return GetItemTypeName(pItem->m_dwItemType);
        }
        return QStringLiteral("no column");
    };
    EXPECT_EQ(columnHolding(m_pUtility->m_pProfile), "COMMENT1");

    const QString path = m_dir.filePath(QStringLiteral("device.kvdp"));
    ASSERT_EQ(pFormat->SaveProfileXml(path, m_pUtility->m_pProfile), 1);
    CMSF_Profile_ProfileData exported(path, DEVICEMODELKIND_TSN_BASE);
    EXPECT_EQ(columnHolding(&exported), "COMMENT1");
}

// Every item an import makes is one its part shows in a column and the
// profile file writes, and carries its type's number when it has one (a
// COMMENT1 is number 1); the fixtures together reach every kind of part the
// conversion makes.
TEST_F(EdsImportTest, EveryImportedItemIsAColumnOfItsPart)
{
    const QStringList files = QDir(kDataDir).entryList({QStringLiteral("*.eds")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    int nImported = 0;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        m_pUtility->CloseProfile();
        QString message;
        unsigned icon = 0;
        m_pUtility->ImportDeviceDescription(kDataDir + file, message, icon);
        if (!m_pUtility->m_pProfile)
            continue;
        ++nImported;
        EXPECT_EQ(ItemsOutsideTheirColumns().join(u'\n').toStdString(), "");
        EXPECT_EQ(ItemsWithoutTheirTypesNumber().join(u'\n').toStdString(), "");
    }
    EXPECT_GE(nImported, 8);
}
