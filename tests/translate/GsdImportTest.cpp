// GSD files imported end to end: the import operation with the shipped
// format plug-in builds the new profile, the GSD translator fills it.
#include "core/CommonUtility.h"
#include "core/NewProfile.h"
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
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

#include <memory>

namespace {

// One item as "TYPE=value|value", a value's data kind after "#" when not 0.
QString Describe(const CMSF_Profile_ItemInfo* pItem)
{
    QStringList values;
    for (const _ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData)
        values.append(value.dwDataKind ? value.strText + u'#' + QString::number(value.dwDataKind) : value.strText);
    return GetItemTypeName(pItem->m_dwItemType) + u'=' + values.join(u'|');
}

QStringList Describe(const CMSF_Profile_ElemInfo* pElem)
{
    QStringList items;
    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
        EXPECT_EQ(pItem->m_pParentElem, pElem);
        items.append(Describe(pItem));
    }
    return items;
}

QStringList Labels(const CMSF_Profile_SectionInfo* pSection)
{
    QStringList labels;
    for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
        EXPECT_EQ(pPart->m_pParentSection, pSection);
        labels.append(pPart->m_strLabel);
    }
    return labels;
}

QStringList Labels(CMSF_Profile_PartInfo* pPart)
{
    QStringList labels;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (const CMSF_Profile_ElemInfo* pElem : elems) {
        EXPECT_EQ(pElem->m_pParentPart, pPart);
        labels.append(pElem->m_strLabel);
    }
    return labels;
}

class GsdImportTest : public ImportTest::CImportFixture
{
protected:
    // One line of the output pane: its text and its inserts, and the
    // element its record leads to; a line without a section leads nowhere.
    struct ST_WARNED {
        unsigned id;
        QStringList inserts;
        const char* section;
        const char* part;
        const char* elem;
    };
    static ST_WARNED LeftOutHeader() { return {40120, {}, nullptr, nullptr, nullptr}; }
    static ST_WARNED NoticeHeader() { return {40128, {}, nullptr, nullptr, nullptr}; }
    // Lines of a keyword no pass reads.
    static ST_WARNED NotConverted(const char* keyword, int count, int line)
    {
        return {40134, {keyword, QString::number(count), QString::number(line), ""}, nullptr, nullptr, nullptr};
    }
    // The modules' line: each name quoted; `taken` the keywords of the lines
    // inside them that were read all the same.
    static ST_WARNED Modules(int count, int line, const QStringList& names, const QString& taken = QString())
    {
        QStringList quoted;
        for (const QString& name : names)
            quoted.append(u'"' + name + u'"');
        QStringList inserts{"Module", QString::number(count), QString::number(line), quoted.join(", ")};
        if (!taken.isEmpty())
            inserts.append(taken);
        return {taken.isEmpty() ? 40135u : 40136u, inserts, nullptr, nullptr, nullptr};
    }

    // The output pane holds these lines in order; line n leads to check
    // message n - 1.
    void ExpectPaneLines(std::initializer_list<ST_WARNED> lines) const
    {
        ASSERT_EQ(m_output.m_arrLines.size(), std::ssize(lines)) << m_output.m_arrLines.join(u'\n').toStdString();
        ASSERT_EQ(m_output.m_arrMessages.size(), std::ssize(lines) - 1);
        qsizetype i = 0;
        for (const ST_WARNED& warning : lines) {
            SCOPED_TRACE(i);
            EXPECT_EQ(m_output.m_arrLines[i], FormatKeptLine(LoadResourceString(warning.id), warning.inserts));
            if (i > 0) {
                const _ST_KVD_CHECK_MESSAGE& message = m_output.m_arrMessages[i - 1];
                if (!warning.section) {
                    EXPECT_TRUE(message.strSection.isEmpty() && message.strPart.isEmpty());
                } else {
                    CMSF_Profile_PartInfo* pPart = Part(warning.section, warning.part);
                    ASSERT_NE(pPart, nullptr);
                    const qsizetype row = pPart->m_arrElems.indexOf(pPart->FindElem(QLatin1String(warning.elem)));
                    ASSERT_GE(row, 0);
                    EXPECT_EQ(message.strSection, QLatin1String(warning.section));
                    EXPECT_EQ(message.strPart, QLatin1String(warning.part));
                    EXPECT_EQ(message.nRow, row);
                }
            }
            ++i;
        }
    }

    GsdImportTest()
        : CImportFixture({
              // "DevModel" elements for the new profile to fill
              {"DevModel", "DevModel", "COMMON", "Model", "STRING(32)", {"template"}},
              {"devmodel", "devmodel", "COMMON", "Look-alike", "STRING(32)", {"template"}},
              {"DevModel", "DevModel", "COMMON", "Second", "STRING(32)", {"template"}},
          })
    {
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.path() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Imports the file; the result, with the message and icon it gave.
    int Import(const QString& path)
    {
        m_strMessage.clear();
        m_nIcon = 0;
        return m_pUtility->ImportDeviceDescription(path, m_strMessage, m_nIcon);
    }

    // A file with the mandatory names and the given body.
    int ImportBody(const QByteArray& body, const QString& name = QStringLiteral("device.gsd"))
    {
        return Import(Write(name, "Vendor_Name = \"V\"\nModel_Name = \"M\"\n" + body));
    }

    CMSF_Profile_SectionInfo* Section(const char* label) const
    {
        return m_pUtility->m_pProfile ? m_pUtility->m_pProfile->FindSection(QLatin1String(label)) : nullptr;
    }

    CMSF_Profile_PartInfo* Part(const char* section, const char* part) const
    {
        CMSF_Profile_SectionInfo* pSection = Section(section);
        return pSection ? pSection->FindPart(QLatin1String(part)) : nullptr;
    }

    QStringList Elem(const char* section, const char* part, const char* elem) const
    {
        CMSF_Profile_PartInfo* pPart = Part(section, part);
        CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(QLatin1String(elem)) : nullptr;
        return pElem ? Describe(pElem) : QStringList{QStringLiteral("<missing>")};
    }

    QStringList InfoData(const char* section, const char* part, const char* elem) const
    {
        CMSF_Profile_PartInfo* pPart = Part(section, part);
        CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(QLatin1String(elem)) : nullptr;
        CMSF_Profile_ItemInfo* pData = pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr;
        QStringList values;
        if (pData) {
            for (const _ST_MSF_PROFILE_DATAINFO& value : pData->m_arrData)
                values.append(value.strText);
        }
        return values;
    }

    QString ConvertWarning(const QString& extension) const
    {
        return CCommonUtility::GetTranslatorMessage(TRANSLATE_STATUS_CONVERT, {extension, "Profibus"}, nullptr);
    }

    QString m_strMessage;
    unsigned m_nIcon = 0;
};

}  // namespace

TEST_F(GsdImportTest, DeviceFileBecomesTheProfile)
{
    ASSERT_EQ(Import(TALLISKER_TEST_DATA_DIR "/translate/device.gsd"), 1) << m_strMessage.toStdString();
    EXPECT_EQ(m_strMessage, "");
    ASSERT_NE(m_pUtility->m_pProfile, nullptr);
    EXPECT_EQ(m_pUtility->m_bProfileOpen, 1);

    EXPECT_EQ(Labels(Section("BlockSection")),
              (QStringList{"BlockInfo", "BlockParameter", "ENUM_Prm1", "ENUM_Prm2", "EnumUnitDiagArea16_23",
                           "EnumUnitDiagBit", "EnumXUnitDiagNotBit"}));
    EXPECT_EQ(Labels(Section("CommIfSection")), (QStringList{"CommIfInfo", "CommIfParameter", "Struct4"}));
    const struct {
        const char* part;
        quint32 type;
    } types[] = {
        {"BlockParameter", PARTTYPE_BLOCK_PARAMETER}, {"ENUM_Prm1", PARTTYPE_ENUM},
        {"EnumUnitDiagArea16_23", PARTTYPE_ENUM},     {"EnumUnitDiagBit", PARTTYPE_ENUM},
    };
    for (const auto& t : types)
        EXPECT_EQ(Part("BlockSection", t.part)->m_dwPartType, t.type) << t.part;
    EXPECT_EQ(Part("CommIfSection", "CommIfParameter")->m_dwPartType, quint32(PARTTYPE_COMM_IF_PARAMETER));
    EXPECT_EQ(Part("CommIfSection", "Struct4")->m_dwPartType, quint32(PARTTYPE_STRUCT));

    // Definitions, relabelled by the references that place them.
    EXPECT_EQ(Labels(Part("BlockSection", "BlockParameter")),
              (QStringList{"Parameter4_1", "Parameter4_2", "Parameter0", "Parameter2", "ParameterX6", "ParameterF7"}));
    const QString outside = LoadResourceString(40104);
    ASSERT_FALSE(outside.isEmpty());
    const struct {
        const char* elem;
        QStringList items;
    } definitions[] = {
        {"Parameter4_1", {"NAME=Mode", "DATATYPE=BOOL", "DEFAULT=0", "RANGE=ENUM_Prm1#2", "ACCESS=RW"}},
        {"Parameter4_2", {"NAME=Filter", "DATATYPE=UINT2", "DEFAULT=0", "RANGE=[0,3]", "ACCESS=R"}},
        {"Parameter0", {"NAME=Speed", "DATATYPE=WORD", "DEFAULT=0x0010", "RANGE=[0x0000,0x00FF]", "ACCESS=R"}},
        // The warning of the early text-list reference goes once the type line covers the list.
        {"Parameter2", {"NAME=Level", "DATATYPE=UINT8", "DEFAULT=0", "RANGE=ENUM_Prm2#2", "ACCESS=RW"}},
        {"ParameterX6",
         {"NAME=Gain", "DATATYPE=DWORD", "DEFAULT=0x00000010", "RANGE=[0x00000000,0x00000020]", "ACCESS=NA"}},
        {"ParameterF7",
         {"NAME=Choice", "DATATYPE=UINT8", "DEFAULT=1", "RANGE=ENUM_Prm1#2", "ACCESS=RW", "COMMENT=" + outside}},
    };
    for (const auto& d : definitions)
        EXPECT_EQ(Elem("BlockSection", "BlockParameter", d.elem), d.items) << d.elem;

    // References: one element per offset, a structure where an offset is shared.
    EXPECT_EQ(Labels(Part("CommIfSection", "CommIfParameter")),
              (QStringList{"Parameter0", "Parameter2", "Parameter4", "ParameterX6", "ParameterF7"}));
    EXPECT_EQ(Elem("CommIfSection", "CommIfParameter", "Parameter0"),
              (QStringList{"ASSIGN=0", "REF=BlockSection.BlockParameter.Parameter0"}));
    EXPECT_EQ(Elem("CommIfSection", "CommIfParameter", "Parameter4"),
              (QStringList{"DATATYPE=Struct4#3", "ACCESS=RW", "ASSIGN=4"}));
    EXPECT_EQ(Elem("CommIfSection", "CommIfParameter", "ParameterF7"),
              (QStringList{"ASSIGN=7", "REF=BlockSection.BlockParameter.ParameterF7"}));
    EXPECT_EQ(Labels(Part("CommIfSection", "Struct4")), (QStringList{"Parameter4_1", "Parameter4_2"}));
    EXPECT_EQ(Elem("CommIfSection", "Struct4", "Parameter4_2"),
              (QStringList{"OFFSET=0.2", "REF=BlockSection.BlockParameter.Parameter4_2"}));
    // The paths lead to the definitions, and the structure reference to its part.
    CMSF_Profile_ElemInfo* pMember = Part("CommIfSection", "Struct4")->FindElem("Parameter4_1");
    EXPECT_EQ(pMember->GetRefTarget(), Part("BlockSection", "BlockParameter")->FindElem("Parameter4_1"));
    CMSF_Profile_ItemInfo* pStruct =
        Part("CommIfSection", "CommIfParameter")->FindElem("Parameter4")->FindItem(ITEMTYPE_DATATYPE, 0);
    EXPECT_EQ(pStruct->GetStructRefPart(), Part("CommIfSection", "Struct4"));

    // Text lists; the second list of number 2 is read past.
    EXPECT_EQ(Labels(Part("BlockSection", "ENUM_Prm1")), (QStringList{"Enum0", "Enum1"}));
    EXPECT_EQ(Elem("BlockSection", "ENUM_Prm1", "Enum1"), (QStringList{"NAME=On", "CODE=1"}));
    EXPECT_EQ(Labels(Part("BlockSection", "ENUM_Prm2")), (QStringList{"Enum0x0", "Enum0xA"}));
    EXPECT_EQ(Elem("BlockSection", "ENUM_Prm2", "Enum0xA"), (QStringList{"NAME=Fast", "CODE=0xA"}));

    // Diagnosis: a help line may come first.
    EXPECT_EQ(Labels(Part("BlockSection", "EnumUnitDiagBit")), (QStringList{"Enum3", "Enum5"}));
    EXPECT_EQ(Elem("BlockSection", "EnumUnitDiagBit", "Enum3"),
              (QStringList{"NAME=Overtemperature", "CODE=3", "COMMENT1=Cool the device"}));
    EXPECT_EQ(Elem("BlockSection", "EnumUnitDiagBit", "Enum5"),
              (QStringList{"NAME=Wire break", "CODE=5", "COMMENT1=Check the wiring"}));
    EXPECT_EQ(Elem("BlockSection", "EnumXUnitDiagNotBit", "Enum0x1F"),
              (QStringList{"NAME=Supply missing", "CODE=0x1F"}));
    EXPECT_EQ(Labels(Part("BlockSection", "EnumUnitDiagArea16_23")), (QStringList{"Enum0", "Enum2"}));
    EXPECT_EQ(Elem("BlockSection", "EnumUnitDiagArea16_23", "Enum2"),
              (QStringList{"NAME=Short circuit", "CODE=2", "COMMENT1=Short circuit at an output"}));

    // Device information: the last names win, module info texts count.
    EXPECT_EQ(InfoData("FileSection", "FileInfo", "Language"), QStringList{"en"});
    for (const char* section : {"DeviceSection", "CommIfSection", "BlockSection"}) {
        const QByteArray info = QByteArray(section).replace("Section", "Info");
        EXPECT_EQ(InfoData(section, info.constData(), "VendorName"), QStringList{"Tallow Works"}) << section;
    }
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "DeviceModel"), QStringList{"TW-100 Remote IO"});
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "SpecList"),
              (QStringList{"Remote I/O station; 8 channels", "Eight inputs"}));
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "GraphicsFileName"), QStringList{"TW100.bmp"});
    CMSF_Profile_ElemArray interfaceInfo;
    Part("CommIfSection", "CommIfInfo")->GetElems(interfaceInfo);
    QStringList models;
    for (CMSF_Profile_ElemInfo* pElem : interfaceInfo) {
        if (pElem->m_strLabel.compare("devmodel", Qt::CaseInsensitive) == 0)
            models.append(pElem->m_strLabel + u'=' + pElem->FindItem(ITEMTYPE_DATA, 0)->GetValueText());
    }
    EXPECT_EQ(models, (QStringList{"DevModel=TW-100 Remote IO", "devmodel=template", "DevModel=TW-100 Remote IO"}));
}

TEST_F(GsdImportTest, TextIsReadAsUtf8OrWindows1252AndTheLanguageFollowsTheExtension)
{
    const struct {
        const char* file;
        const char* language;
    } cases[] = {
        {"/translate/windows1252.gsg", "de"},
        {"/translate/utf8.gsf", "fr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(Import(QStringLiteral(TALLISKER_TEST_DATA_DIR) + QLatin1String(c.file)), 1);
        EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "VendorName"), QStringList{QString::fromUtf8("Müller Gerätebau")});
        EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "DeviceModel"), QStringList{QString::fromUtf8("Wächter € 1")});
        EXPECT_EQ(InfoData("FileSection", "FileInfo", "Language"), QStringList{QString::fromLatin1(c.language)});
        // Nothing else in the file: no parameter parts, an empty bitmap name,
        // and SpecList as the new profile had it.
        EXPECT_EQ(Labels(Section("BlockSection")), QStringList{"BlockInfo"});
        EXPECT_EQ(Labels(Section("CommIfSection")), QStringList{"CommIfInfo"});
        EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "GraphicsFileName"), QStringList{""});
        EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "SpecList"), QStringList{""});
    }

    // An extension without a language leaves the language empty.
    ASSERT_EQ(ImportBody("", QStringLiteral("device.gsx")), 1);
    EXPECT_EQ(InfoData("FileSection", "FileInfo", "Language"), QStringList{""});
}

TEST_F(GsdImportTest, MissingNamesStopTheImportAndKeepTheOpenProfile)
{
    auto* pOpen = new CMSF_Profile_ProfileData;
    m_pUtility->m_pProfile = pOpen;
    m_pUtility->m_bProfileOpen = 1;

    const QString path = Write("device.GSE", "Model_Name = \"M\"\nInfo_Text = \"I\"\n");
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(m_strMessage,
              CCommonUtility::GetTranslatorMessage(TRANSLATE_STATUS_MISSING, {path, "GSE", "Vendor_Name"}, nullptr));
    EXPECT_EQ(m_nIcon, unsigned(MB_ICONERROR));
    EXPECT_EQ(m_pUtility->m_pProfile, pOpen);
}

TEST_F(GsdImportTest, ConversionProblemsKeepTheProfileWithAWarning)
{
    const struct {
        const char* what;
        QByteArray body;
    } cases[] = {
        {"text list that does not exist",
         "ExtUserPrmData = 1 \"A\"\nUnsigned8 0 0-3\nPrm_Text_Ref = 9\nEndExtUserPrmData\n"
         "Ext_User_Prm_Data_Ref(0) = 1\n"},
        {"reference without a definition", "Ext_User_Prm_Data_Ref(0) = 3\n"},
        {"one definition at two offsets",
         "ExtUserPrmData = 1 \"A\"\nUnsigned8 0 0-3\nEndExtUserPrmData\n"
         "Ext_User_Prm_Data_Ref(0) = 1\nExt_User_Prm_Data_Ref(1) = 1\n"},
        {"structure member without a definition",
         "ExtUserPrmData = 1 \"A\"\nBit(0) 0 0-1\nEndExtUserPrmData\n"
         "Ext_User_Prm_Data_Ref(0) = 1\nExt_User_Prm_Data_Ref(0) = 4\n"},
        {"module inside a module", "Module = \"A\" 0x10\nModule = \"B\" 0x20\nEndModule\n"},
        {"module left open", "Module = \"A\" 0x10\nInfo_Text = \"in the module\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImportBody(c.body), 0);
        EXPECT_EQ(m_strMessage, ConvertWarning("gsd"));
        EXPECT_EQ(m_nIcon, unsigned(MB_ICONWARNING));
        // The profile stays open with everything converted.
        ASSERT_NE(m_pUtility->m_pProfile, nullptr);
        EXPECT_EQ(m_pUtility->m_bProfileOpen, 1);
        EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "VendorName"), QStringList{"V"});
    }

    // What the conversion made of the broken references.
    ASSERT_EQ(ImportBody(cases[2].body), 0);
    EXPECT_EQ(Labels(Part("BlockSection", "BlockParameter")), QStringList{"Parameter1"});
    EXPECT_EQ(Labels(Part("CommIfSection", "CommIfParameter")), (QStringList{"Parameter0", "Parameter1"}));
    ASSERT_EQ(ImportBody(cases[3].body), 0);
    EXPECT_EQ(Labels(Part("CommIfSection", "Struct0")), (QStringList{"Parameter0_1", "Parameter0_4"}));
    EXPECT_EQ(Elem("CommIfSection", "Struct0", "Parameter0_4"),
              QStringList{"REF=BlockSection.BlockParameter.Parameter0_4"});
    EXPECT_EQ(Elem("CommIfSection", "Struct0", "Parameter0_1"),
              (QStringList{"OFFSET=0.0", "REF=BlockSection.BlockParameter.Parameter0_1"}));
}

TEST_F(GsdImportTest, ParametersAndTheirReferences)
{
    // Never referenced: no parameter parts at all.
    ASSERT_EQ(ImportBody("ExtUserPrmData = 1 \"A\"\nUnsigned8 0 0-3\nEndExtUserPrmData\n"), 1);
    EXPECT_EQ(Labels(Section("BlockSection")), QStringList{"BlockInfo"});
    EXPECT_EQ(Labels(Section("CommIfSection")), QStringList{"CommIfInfo"});

    // Referenced only inside modules: the parts exist, the definitions keep
    // their names, and the output pane says they were left without a place.
    // Modules are not converted at all, so the conversion of what it takes
    // is complete.
    ASSERT_EQ(ImportBody("ExtUserPrmData = 1 \"A\"\nUnsigned8 0 0-3\nEndExtUserPrmData\n"
                         "Module = \"M\" 0x10\nExt_User_Prm_Data_Ref(0) = 1\nEndModule\n"),
              1);
    EXPECT_EQ(m_strMessage, "");
    ExpectPaneLines({LeftOutHeader(), Modules(1, 6, {"M"}),
                     {40122, {"", "1", "7", "M_Parameter1 (A)"}, "BlockSection", "BlockParameter", "M_Parameter1"}});
    EXPECT_EQ(Labels(Part("BlockSection", "BlockParameter")), QStringList{"M_Parameter1"});
    EXPECT_EQ(Labels(Part("CommIfSection", "CommIfParameter")), QStringList{});

    // Three references at one offset form one structure; a bit shows only as a member.
    ASSERT_EQ(ImportBody("ExtUserPrmData = 1 \"A\"\nBit(3) 1 0-1\nEndExtUserPrmData\n"
                         "ExtUserPrmData = 2 \"B\"\nBitArea(4-6) 0 0-7\nChangeable = 0\nEndExtUserPrmData\n"
                         "ExtUserPrmData = 3 \"C\"\nBit(7) 0 0-1\nEndExtUserPrmData\n"
                         "ExtUserPrmData = 4 \"D\"\nBit(3) 1 0-1\nEndExtUserPrmData\n"
                         "Ext_User_Prm_Data_Ref(1) = 2\nExt_User_Prm_Data_Ref(1) = 1\n"
                         "Ext_User_Prm_Data_Ref(1) = 3\nExt_User_Prm_Data_Ref(2) = 4\n"),
              1);
    EXPECT_EQ(Labels(Part("CommIfSection", "Struct1")), (QStringList{"Parameter1_2", "Parameter1_1", "Parameter1_3"}));
    EXPECT_EQ(Elem("CommIfSection", "Struct1", "Parameter1_3"),
              (QStringList{"OFFSET=0.7", "REF=BlockSection.BlockParameter.Parameter1_3"}));
    EXPECT_EQ(Elem("CommIfSection", "CommIfParameter", "Parameter1"),
              (QStringList{"DATATYPE=Struct1#3", "ACCESS=R", "ASSIGN=1"}));
    EXPECT_EQ(Elem("CommIfSection", "CommIfParameter", "Parameter2"),
              (QStringList{"ASSIGN=2", "REF=BlockSection.BlockParameter.Parameter2"}));
    EXPECT_EQ(Elem("BlockSection", "BlockParameter", "Parameter1_2"),
              (QStringList{"NAME=B", "DATATYPE=UINT3", "DEFAULT=0", "RANGE=[0,7]", "ACCESS=R"}));

    // Types, defaults and ranges in the parameter's radix.
    const struct {
        const char* typeLine;
        QStringList items;
    } cases[] = {
        {"Unsigned8 0x00 0x00-0xFF", {"DATATYPE=BYTE", "DEFAULT=0x00", "RANGE=[0x00,0xFF]"}},
        {"Unsigned8 2 1,2,4", {"DATATYPE=UINT8", "DEFAULT=2", "RANGE=1|2|4"}},
        {"Unsigned32 0 0-0x10", {"DATATYPE=DWORD", "DEFAULT=0x00000000", "RANGE=[0x00000000,0x00000010]"}},
        {"Signed8 -1 -5-5", {"DATATYPE=INT8", "DEFAULT=-1", "RANGE=[-5,5]"}},
        {"Signed16 0X7 0-9", {"DATATYPE=WORD", "DEFAULT=0x0007", "RANGE=[0x0000,0x0009]"}},
        {"Signed32 0x10 0-255", {"DATATYPE=DWORD", "DEFAULT=0x00000010", "RANGE=[0x00000000,0x000000FF]"}},
        {"Bit(1) 0x1 0-1", {"DATATYPE=BOOL", "DEFAULT=1", "RANGE=[0,1]"}},
        {"BitArea(0-3) 0x0 0-15", {"DATATYPE=BIT_STRING4", "DEFAULT=0x0000", "RANGE=[0x0000,0x000F]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeLine);
        ASSERT_EQ(ImportBody("ExtUserPrmData = 1 \"A\"\n" + QByteArray(c.typeLine) +
                             "\nVisible = 1\nEndExtUserPrmData\nExt_User_Prm_Data_Ref(0) = 1\n"),
                  1);
        QStringList expected = {"NAME=A"};
        expected += c.items;
        expected += "ACCESS=RW";
        EXPECT_EQ(Elem("BlockSection", "BlockParameter", "Parameter0"), expected);
    }
}

TEST_F(GsdImportTest, TextListsAndDiagnosisTexts)
{
    const QString outside = LoadResourceString(40104);
    ASSERT_EQ(ImportBody("PrmText = 3\nText(1) = \"One\"\nText(0x10) = \"Sixteen\"\nEndPrmText\n"
                         "PrmText = 4\nText(0x00) = \"Zero\"\n\nText(10) = \"Ten\"\nEndPrmText\n"
                         "ExtUserPrmData = 1 \"Early\"\nPrm_Text_Ref = 3\nUnsigned8 1 0-8\nEndExtUserPrmData\n"
                         "ExtUserPrmData = 2 \"Covered\"\nPrm_Text_Ref = 3\nUnsigned8 1 1,16\nEndExtUserPrmData\n"
                         "Ext_User_Prm_Data_Ref(0) = 1\nExt_User_Prm_Data_Ref(1) = 2\n"
                         "Unit_Diag_Bit(2) = \"Upper\"\nunit_diag_bit(2) = \"Lower\"\n"
                         "Channel_Diag_Help(0x04) = \"Help first\"\n"
                         "X_Unit_Diag_Area = 24-31\nValue(0X1F) = \"Hex\"\nValue(3) = \"Three\"\n"
                         "X_Unit_Diag_Area_End\nValue(4) = \"Outside\"\n"),
              1);
    // The first code decides how a list writes its codes.
    EXPECT_EQ(Labels(Part("BlockSection", "ENUM_Prm3")), (QStringList{"Enum1", "Enum16"}));
    EXPECT_EQ(Labels(Part("BlockSection", "ENUM_Prm4")), (QStringList{"Enum0x0", "Enum0xA"}));
    // A list with a code beyond the allowed values keeps its warning.
    EXPECT_EQ(Elem("BlockSection", "BlockParameter", "Parameter0"),
              (QStringList{"NAME=Early", "DATATYPE=UINT8", "DEFAULT=1", "RANGE=ENUM_Prm3#2", "ACCESS=RW",
                           "COMMENT=" + outside}));
    EXPECT_EQ(Elem("BlockSection", "BlockParameter", "Parameter1"),
              (QStringList{"NAME=Covered", "DATATYPE=UINT8", "DEFAULT=1", "RANGE=ENUM_Prm3#2", "ACCESS=RW"}));

    // Keywords that differ in case keep lists of their own.
    const CMSF_Profile_PartArray& parts = Section("BlockSection")->m_arrParts;
    ASSERT_EQ(parts.size(), 8);
    ASSERT_EQ(parts[5]->m_arrElems.size(), 1);
    ASSERT_EQ(parts[6]->m_arrElems.size(), 1);
    EXPECT_EQ(Describe(parts[5]->m_arrElems[0]), (QStringList{"NAME=Upper", "CODE=2"}));
    EXPECT_EQ(Describe(parts[6]->m_arrElems[0]), (QStringList{"NAME=Lower", "CODE=2"}));
    EXPECT_EQ(Labels(Section("BlockSection")),
              (QStringList{"BlockInfo", "BlockParameter", "ENUM_Prm3", "ENUM_Prm4", "EnumXUnitDiagArea24_31",
                           "EnumUnitDiagBit", "Enumunitdiagbit", "EnumChannelDiag"}));
    EXPECT_EQ(Elem("BlockSection", "EnumChannelDiag", "Enum0x4"), QStringList{"COMMENT1=Help first"});
    EXPECT_EQ(Labels(Part("BlockSection", "EnumXUnitDiagArea24_31")), (QStringList{"Enum0x1F", "Enum0x3"}));
}

TEST_F(GsdImportTest, FileThatIsNoGsdFileEndsWithAMessage)
{
    // Binary noise: no crash, no endless loop, a clear message.
    QByteArray noise;
    for (int i = 0; i < 4096; ++i)
        noise.append(char((i * 37 + 11) % 256));
    EXPECT_EQ(Import(Write("noise.gsd", noise)), 0);
    EXPECT_EQ(m_strMessage,
              CCommonUtility::GetTranslatorMessage(
                  TRANSLATE_STATUS_MISSING, {m_dir.path() + "/noise.gsd", "gsd", "Vendor_Name Model_Name"}, nullptr));

    // The mandatory names among noise convert what can be converted.
    const int result = ImportBody(noise);
    EXPECT_TRUE(result == 1 || m_strMessage == ConvertWarning("gsd")) << m_strMessage.toStdString();
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "DeviceModel"), QStringList{"M"});
}

// Some vendors' tools write a double quote inside a quoted text as two
// double quotes. The text goes on to its closing quote and comes in whole,
// as written; a ";" inside it is no comment.
TEST_F(GsdImportTest, DoubledQuotesInsideAQuotedTextKeepItWhole)
{
    ASSERT_EQ(Import(TALLISKER_TEST_DATA_DIR "/translate/doubled_quotes.gsd"), 1) << m_strMessage.toStdString();
    EXPECT_EQ(m_strMessage, "");
    // The header block's keywords are named, each with its line: no pass
    // reads them. The file's mark is no entry.
    ExpectPaneLines({LeftOutHeader(), NotConverted("GSD_Revision", 1, 7), NotConverted("Ident_Number", 1, 8),
                     NotConverted("Protocol_Ident", 1, 9), NotConverted("Station_Type", 1, 10),
                     NotConverted("FMS_supp", 1, 11), NotConverted("Hardware_Release", 1, 12),
                     NotConverted("Software_Release", 1, 13), NotConverted("9.6_supp", 1, 14),
                     NotConverted("19.2_supp", 1, 15), NotConverted("Auto_Baud_supp", 1, 16),
                     NotConverted("Min_Slave_Intervall", 1, 17), NotConverted("Max_Diag_Data_Len", 1, 18)});
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "VendorName"), QStringList{R"(Triol ""Q"" corp.)"});
    EXPECT_EQ(InfoData("CommIfSection", "CommIfInfo", "VendorName"), QStringList{R"(Triol ""Q"" corp.)"});
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "DeviceModel"), QStringList{R"(Q ""Mini; Max"" 2)"});
    // Blanks between doubled quotes do not make texts side by side.
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "SpecList"),
              (QStringList{R"(""Quoted"" first)", R"(a "" "" b)"}));
    EXPECT_EQ(Elem("BlockSection", "ENUM_Prm1", "Enum0"), (QStringList{R"(NAME=Mode ""A"")", "CODE=0"}));
    EXPECT_EQ(Elem("BlockSection", "ENUM_Prm1", "Enum1"), (QStringList{"NAME=", "CODE=1"}));
    EXPECT_EQ(Elem("BlockSection", "BlockParameter", "Parameter0").value(0), R"(NAME=Run ""fast"" mode)");
}

// A quoted text that only ends at a backslash-quote is kept as written and
// named with its line; the line leads, as every other warning line does,
// to the element made of the first such line of its keyword.
TEST_F(GsdImportTest, TextsReadWithPlainQuotesLeadToTheirElements)
{
    ASSERT_EQ(ImportBody("Info_Text = \"Plain\"\n"
                         "Info_Text = \"Manual in C:\\docs\\\"\n"
                         "PrmText = 1\n"
                         "Text(0) = \"Off\"\n"
                         "Text(1) = \"C:\\on\\\"\n"
                         "EndPrmText\n"
                         "ExtUserPrmData = 1 \"D:\\mode\\\"\n"
                         "Bit(0) 0 0-1\n"
                         "Prm_Text_Ref = 1\n"
                         "EndExtUserPrmData\n"
                         "Ext_User_Prm_Data_Ref(0) = 1\n"),
              1);
    // Each text is kept whole: the import is complete, and the lines stand
    // under a header of their own, not under what was left out.
    EXPECT_EQ(m_strMessage, "");
    ExpectPaneLines({
        NoticeHeader(),
        {40123, {"Info_Text", "1", "4", "4"}, "DeviceSection", "DeviceInfo", "SpecList"},
        {40123, {"Text", "1", "7", "7"}, "BlockSection", "ENUM_Prm1", "Enum1"},
        {40123, {"ExtUserPrmData", "1", "9", "9"}, "BlockSection", "BlockParameter", "Parameter0"},
    });
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "SpecList"), (QStringList{"Plain", R"(Manual in C:\docs\)"}));
    EXPECT_EQ(Elem("BlockSection", "ENUM_Prm1", "Enum1"), (QStringList{R"(NAME=C:\on\)", "CODE=1"}));
}

// A double quote written as it is inside a quoted text: the text comes in
// whole where the end of its line makes the closing quote clear; where it
// does not, the text is cut at that quote and the output pane names the
// line, leading to the element made from the first such line.
TEST_F(GsdImportTest, StrayQuotesInsideAQuotedTextKeepItWholeOrAreWarnedWithTheirLine)
{
    ASSERT_EQ(Import(TALLISKER_TEST_DATA_DIR "/translate/stray_quotes.gsd"), 0);
    EXPECT_EQ(m_strMessage, ConvertWarning("gsd"));
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "VendorName"), QStringList{R"(Triol "Q" corp.)"});
    EXPECT_EQ(InfoData("BlockSection", "BlockInfo", "VendorName"), QStringList{R"(Triol "Q" corp.)"});
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "DeviceModel"), QStringList{R"(Q "Mini; Max" 2)"});
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "SpecList"), (QStringList{R"(Say "hi" first)", "Rack "}));
    EXPECT_EQ(Elem("BlockSection", "ENUM_Prm1", "Enum0"), (QStringList{R"(NAME=Mode "A" on)", "CODE=0"}));
    EXPECT_EQ(Elem("BlockSection", "ENUM_Prm1", "Enum1"), (QStringList{"NAME=Off ", "CODE=1"}));
    EXPECT_EQ(Elem("BlockSection", "ENUM_Prm1", "Enum2"), (QStringList{"NAME=Idle ", "CODE=2"}));
    EXPECT_EQ(Elem("BlockSection", "BlockParameter", "Parameter0").value(0), R"(NAME=Run "fast" mode)");

    ExpectPaneLines({
        LeftOutHeader(),
        NotConverted("GSD_Revision", 1, 4),
        NotConverted("Ident_Number", 1, 5),
        {40124, {"Info_Text", "1", "9", "9"}, "DeviceSection", "DeviceInfo", "SpecList"},
        {40124, {"Text", "2", "12", "12, 13"}, "BlockSection", "ENUM_Prm1", "Enum1"},
        Modules(1, 20, {R"(Slot "A" 8DI)"}),
    });

    // Texts that all come in whole leave the import clean.
    ASSERT_EQ(Import(Write("whole.gsd", "Vendor_Name = \"Triol \"Q\" corp.\"\n"
                                        "Model_Name = \"Q \"Mini; Max\" 2\" ; remark\n")),
              1)
        << m_strMessage.toStdString();
    EXPECT_EQ(m_strMessage, "");
    EXPECT_TRUE(m_output.m_arrLines.isEmpty());
    EXPECT_TRUE(m_output.m_arrMessages.isEmpty());
    EXPECT_EQ(InfoData("CommIfSection", "CommIfInfo", "VendorName"), QStringList{R"(Triol "Q" corp.)"});
    EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "DeviceModel"), QStringList{R"(Q "Mini; Max" 2)"});
}

// Blanks around a double quote inside a quoted text make it read as
// several values where its keyword takes one text. The first of them is
// kept, and the output pane names the lines of each keyword, leading to
// the element made from the first such line; a second import of the file
// says the same.
TEST_F(GsdImportTest, ValuesPastTheOneTextOfAKeywordAreWarnedWithTheirLine)
{
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(Import(TALLISKER_TEST_DATA_DIR "/translate/spaced_quotes.gsd"), 0);
        EXPECT_EQ(m_strMessage, ConvertWarning("gsd"));
        EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "VendorName"), QStringList{"Triol "});
        EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "DeviceModel"), QStringList{"Q-2"});
        EXPECT_EQ(InfoData("DeviceSection", "DeviceInfo", "SpecList"), (QStringList{"Say ", "Plain"}));
        EXPECT_EQ(Elem("BlockSection", "ENUM_Prm1", "Enum0"), (QStringList{"NAME=Mode ", "CODE=0"}));
        EXPECT_EQ(Elem("BlockSection", "ENUM_Prm1", "Enum1"), (QStringList{"NAME=Off", "CODE=1"}));

        ExpectPaneLines({
            LeftOutHeader(),
            NotConverted("GSD_Revision", 1, 4),
            NotConverted("Ident_Number", 1, 5),
            {40125, {"Vendor_Name", "1", "6", "6"}, "DeviceSection", "DeviceInfo", "VendorName"},
            {40125, {"Info_Text", "1", "8", "8"}, "DeviceSection", "DeviceInfo", "SpecList"},
            {40125, {"Text", "2", "11", "11, 12"}, "BlockSection", "ENUM_Prm1", "Enum0"},
            {40125, {"ExtUserPrmData", "1", "14", "14"}, "BlockSection", "BlockParameter", "Parameter0"},
            {40125, {"Unit_Diag_Bit", "1", "19", "19"}, "BlockSection", "EnumUnitDiagBit", "Enum3"},
            {40125, {"Value", "1", "21", "21"}, "BlockSection", "EnumUnitDiagArea16_17", "Enum0"},
            Modules(1, 23, {"Slot "}),
        });
    }

    // A text kept whole, and a module name beside its number, leave the
    // import clean: only the module, which no pass takes, is named.
    ASSERT_EQ(ImportBody("Info_Text = \"Say \"hi\" first\"\nModule = \"Slot \" A \" 8DI\" 0x10\nEndModule\n"), 1)
        << m_strMessage.toStdString();
    ExpectPaneLines({LeftOutHeader(), Modules(1, 4, {"Slot "})});
}

// What the file holds and no pass takes is named once a kind, with how
// many and the line of the first: a complete conversion of what it takes
// stays complete, so the import says nothing in a box.
TEST_F(GsdImportTest, WhatTheConversionLeavesOutIsReportedOnceAKind)
{
    auto line = [](unsigned id, const QStringList& inserts) {
        QString text = LoadResourceString(id);
        for (qsizetype i = 0; i < inserts.size(); ++i)
            text.replace(u'%' + QString::number(i + 1), inserts[i]);
        return text;
    };
    const QByteArray definitions = "ExtUserPrmData = 1 \"A\"\nUnsigned8 0 0-3\nEndExtUserPrmData\n"
                                   "ExtUserPrmData = 2 \"B\"\nUnsigned8 0 0-3\nEndExtUserPrmData\n";
    struct ST_PLACE {
        const char* section;
        const char* part;
        int row;
    };
    const struct {
        const char* what;
        QByteArray body;  // from line 3 on
        QStringList lines;
        QList<ST_PLACE> places;
    } cases[] = {
        // The area's part is left without those texts, empty here: the line names it.
        {"texts of an X_Value area",
         "X_Unit_Diag_Area = 24-31\nX_Value(0) = \"Low\"\nX_Value(1) = \"Lost\"\nX_Unit_Diag_Area_End\n",
         {line(40139, {"X_Value", "2", "4", "EnumXUnitDiagArea24_31"})},
         {{"BlockSection", "EnumXUnitDiagArea24_31", 0}}},
        {"texts outside an area, then in two areas",
         "X_Value(7) = \"Odd\"\nX_Unit_Diag_Area = 24-31\nX_Value(0) = \"Low\"\nX_Value(1) = \"Lost\"\n"
         "X_Unit_Diag_Area_End\nX_Unit_Diag_Area = 32-39\nValue(0) = \"Idle\"\nX_Value(2) = \"High\"\n"
         "X_Unit_Diag_Area_End\n",
         {line(40139, {"X_Value", "4", "3", "EnumXUnitDiagArea24_31, EnumXUnitDiagArea32_39"})},
         {{"BlockSection", "EnumXUnitDiagArea24_31", 0}}},
        {"help texts in any spelling, outside an area too",
         "x_value_help(0) = \"Check\"\nX_Value(3) = \"Odd\"\nX_VALUE_HELP(1) = \"Again\"\n",
         {line(40121, {"X_Value_Help", "2", "3"}), line(40121, {"X_Value", "1", "4"})},
         {{"", "", 0}, {"", "", 0}}},
        {"definitions placed only inside modules",
         definitions + "Ext_User_Prm_Data_Ref(0) = 1\nModule = \"M\" 0x10\nF_Ext_User_Prm_Data_Ref(0) = 2\n"
                       "Ext_User_Prm_Data_Ref(1) = 1\nEndModule\n",
         {line(40135, {"Module", "1", "10", R"("M")"}), line(40122, {"", "1", "11", "M_Parameter2 (B)"})},
         {{"", "", 0}, {"BlockSection", "BlockParameter", 1}}},
        // The module is named; nothing of it is lost besides: it names a
        // parameter placed outside it, or one that is defined nowhere.
        {"module parameter placed outside as well",
         definitions + "Ext_User_Prm_Data_Ref(0) = 1\nModule = \"M\" 0x10\nExt_User_Prm_Data_Ref(3) = 1\nEndModule\n",
         {line(40135, {"Module", "1", "10", R"("M")"})},
         {{"", "", 0}}},
        {"module parameter without a definition",
         "Module = \"M\" 0x10\nExt_User_Prm_Data_Ref(0) = 9\nEndModule\n",
         {line(40135, {"Module", "1", "3", R"("M")"})},
         {{"", "", 0}}},
        // Every module counted, the first line and every name; the lines
        // inside them are theirs. Keywords no pass reads (one in any
        // case), a value outside
        // a diagnosis area, definitions nothing places, a text list whose
        // number came before, and a block no pass knows, line by line; the
        // file's mark and the ends of blocks are no entries.
        {"modules and keywords",
         "#Profibus_DP\nGSD_Revision = 5\nModule = \"4AI\" 0x13\nInfo_Text = \"inside\"\nEndModule\n"
         "Slot_Count = 2\nModule = \"8DI\" 0x10\nEndModule\nModule = \"2AO\" 0x21\nEndModule\n"
         "gsd_revision = 4\nValue(1) = \"lone\"\n"
         "PrmText = 1\nText(0) = \"a\"\nEndPrmText\nPrmText = 1\nText(1) = \"b\"\nEndPrmText\n"
         "SlotDefinition\nSlot(1) = \"A\" 1\nSlot(2) = \"B\" 2\nEndSlotDefinition\n" + definitions,
         {line(40134, {"GSD_Revision", "2", "4", ""}), line(40136, {"Module", "3", "5", R"("4AI", "8DI", "2AO")", "Info_Text"}),
          line(40134, {"Slot_Count", "1", "8", ""}), line(40134, {"Value", "1", "14", ""}), line(40134, {"PrmText", "1", "18", ""}),
          line(40134, {"SlotDefinition", "1", "21", ""}), line(40134, {"Slot", "2", "22", ""}),
          line(40134, {"ExtUserPrmData", "2", "25", ""})},
         {{"", "", 0}, {"", "", 0}, {"", "", 0}, {"", "", 0}, {"", "", 0}, {"", "", 0}, {"", "", 0}, {"", "", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImportBody(c.body), 1) << m_strMessage.toStdString();
        EXPECT_EQ(m_strMessage, "");
        EXPECT_EQ(m_output.m_arrLines, QStringList{LoadResourceString(40120)} + c.lines)
            << m_output.m_arrLines.join(u'\n').toStdString();
        // Line n of the pane leads to check message n - 1.
        ASSERT_EQ(m_output.m_arrMessages.size(), c.places.size());
        for (qsizetype i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(m_output.m_arrMessages[i].strSection, QLatin1String(c.places[i].section)) << i;
            EXPECT_EQ(m_output.m_arrMessages[i].strPart, QLatin1String(c.places[i].part)) << i;
            EXPECT_EQ(m_output.m_arrMessages[i].nRow, c.places[i].row) << i;
        }
    }

    // A file of nothing but what the conversion takes leaves the pane empty.
    ASSERT_EQ(ImportBody(definitions + "Ext_User_Prm_Data_Ref(0) = 1\nExt_User_Prm_Data_Ref(1) = 2\n"), 1);
    EXPECT_TRUE(m_output.m_arrLines.isEmpty());
    EXPECT_TRUE(m_output.m_arrMessages.isEmpty());
}

// Every item an import makes is one its part shows in a column and the
// profile file writes, and carries its type's number when it has one (a
// COMMENT1 is number 1); the fixtures together reach every kind of part the
// conversion makes.
TEST_F(GsdImportTest, EveryImportedItemIsAColumnOfItsPart)
{
    const QDir data(QStringLiteral(TALLISKER_TEST_DATA_DIR "/translate/"));
    const QStringList files = data.entryList({"*.gs?"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    int nImported = 0;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        m_pUtility->CloseProfile();
        Import(data.filePath(file));
        if (!m_pUtility->m_pProfile)
            continue;
        ++nImported;
        EXPECT_EQ(ItemsOutsideTheirColumns().join(u'\n').toStdString(), "");
        EXPECT_EQ(ItemsWithoutTheirTypesNumber().join(u'\n').toStdString(), "");
    }
    EXPECT_GE(nImported, 8);
}
