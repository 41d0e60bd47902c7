// The plain-network plug-in's identity, its predefined elements and the
// check driver, through the built library.

#include "tests/plugins/device_model/Vortan/VortanFixture.h"

namespace {

using namespace VortanTest;

// Checks the plug-in through the exported functions and the instance that the fixture keeps in
// m_pPlugin, first its fixed answers and then whole check runs. The run tests build a
// CPlainProfile in memory, pass what Numbered() returns to CheckProfile and mostly compare the
// Summary() lines of the message array. Several output arguments go in with old content, so a test
// also shows whether that content is replaced or left alone. Deleting the instance makes m_pPlugin
// stale, so a new one has to be stored there before the next call through it.
TEST_F(VortanPluginTest, ExportsAndTheSingleServiceObject)
{
    EXPECT_EQ(m_pfnCategory(), "DeviceModelPlugin");
    EXPECT_EQ(m_pfnGetInstance(), static_cast<void*>(m_pPlugin));
    m_pfnDeleteInstance();
    m_pfnDeleteInstance();  // nothing left to delete
    void* pFresh = m_pfnGetInstance();
    ASSERT_NE(pFresh, nullptr);
    m_pPlugin = static_cast<IDeviceModelPlugin*>(pFresh);

    // No COMM_IF section: the caller's rows are replaced by nothing.
    CCheckMessageArray messages(2);
    CPlainProfile t;
    t.AddSection("Block", SECTIONTYPE_BLOCK);
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(VortanPluginTest, Description)
{
    _ST_CT_PLUGININFO info;
    // Leftover strings of a caller: GetPluginInfo has to empty the list, not merely leave it
    // unfilled.
    info.vecStrings = {"left", "over"};
    m_pPlugin->GetPluginInfo(&info);
    EXPECT_EQ(info.nVersion, 0x20000);
    EXPECT_EQ(info.strName, "Vortan");
    EXPECT_EQ(info.nVersion2, 0x20000);
    EXPECT_EQ(info.strDisplayName, "Vortan");
    EXPECT_TRUE(info.vecStrings.empty());
    EXPECT_EQ(info.nKind, 3);
}

TEST_F(VortanPluginTest, TargetsAndSelection)
{
    // Name and version must both match exactly: "KVD+[2.0]" with 0x20000 gives 1, while 0x20001,
    // lower case or one trailing blank gives 0.
    const struct {
        const char* name;
        int version;
        int expected;
    } profiles[] = {
        {"KVD+[2.0]", 0x20000, 1}, {"KVD+[2.0]", 0x20001, 0}, {"KVD+[4.3]", 0x40003, 0},
        {"kvd+[2.0]", 0x20000, 0}, {"KVD+[2.0] ", 0x20000, 0}, {"", 0x20000, 0},
    };
    for (const auto& p : profiles)
        EXPECT_EQ(m_pPlugin->IsTargetProfile(p.name, p.version), p.expected) << p.name << " " << p.version;

    EXPECT_EQ(m_pPlugin->IsTargetCommIF("Vortan"), 1);
    EXPECT_EQ(m_pPlugin->IsTargetCommIF("vortan"), 0);
    // A longer name that merely begins with the plug-in's own is refused, so the whole string is
    // compared.
    EXPECT_EQ(m_pPlugin->IsTargetCommIF("VortanIEField"), 0);
    EXPECT_EQ(m_pPlugin->IsTargetCommIF(""), 0);

    // The selection is accepted both empty and with a default entry in it.
    CPluginInfoArray selection;
    EXPECT_EQ(m_pPlugin->CheckPluginSelection(&selection), 1);
    selection.append(_ST_CT_PLUGININFO{});
    EXPECT_EQ(m_pPlugin->CheckPluginSelection(&selection), 1);

    // The marked row must survive as the sole one, which shows that GetDeviceInfoElements neither
    // clears nor appends.
    CElemInfoArray rows(1);
    rows[0].strLabel = "kept";
    m_pPlugin->GetDeviceInfoElements(&rows);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].strLabel, "kept");
}

TEST_F(VortanPluginTest, PredefinedCommIfElements)
{
    // label|name (LABEL2)|category|comment (NAME)|data type|data
    const QStringList expected{
        "CommIFTypeID|CommIFTypeID|COMMON|Communication interface type ID|STRING(32)|Vortan",
        "Version|Version|COMMON|Version|STRING(4)|",
        "ReadVersionType|ReadVersionType|COMMON|Read device version type|STRING(128)|",
        "StationType|StationType|COMMON_Vortan|Station type|UINT16|",
        "IOType|IOType|COMMON_Vortan|I/O type|UINT16|",
        "DevModel|ModelName|COMMON_Vortan|Model name(Type name)|STRING(48)|",
        "VortanVer|VortanVer|COMMON_Vortan|Vortan Version|STRING(7)|",
        "NumOccupiedStations|NumOccupiedStation|COMMON_Vortan|Number of occupied station|UINT16|",
    };
    // Three blank rows at the start and a second round on the same array: both rounds must end
    // with the same eight rows, so the call replaces the content. Appending would give 11 rows and
    // then 19.
    CElemInfoArray rows(3);
    for (int round = 0; round < 2; ++round) {
        m_pPlugin->GetCommIfElements(&rows);
        QStringList lines;
        for (const _ST_CT_ELEM_INFO& row : std::as_const(rows)) {
            // The values are joined by commas before the row is joined by bars, so a member
            // without data ends in a bare bar, as Version does.
            lines.append(QStringList{row.strLabel, row.strLabel2, row.strCategory, row.strName, row.strDatatype,
                                     QStringList(row.vecData.begin(), row.vecData.end()).join(',')}
                             .join('|'));
        }
        EXPECT_EQ(lines, expected) << "round " << round;
    }
}

// The rules of one COMM_IF section may stop the rules of later ones: the
// failed-rule map lasts for the whole check.
TEST_F(VortanPluginTest, AFailedInformationPartSkipsItsDependantsInLaterSections)
{
    CPlainProfile t;
    t.CleanSection("CommIf1");
    // 7 is refused for IOType. This one fault has to be recorded before CommIf2 is reached.
    t.Set("CommIf1", "CommIfInfo", "IOType", ITEMTYPE_DATA, {"7"});
    t.CleanSection("CommIf2");
    // Would fail the system-area and range rules if they ran.
    t.Set("CommIf2", "Inputs", "ErrorStatus", ITEMTYPE_ASSIGN, {"RX1B"});
    t.Set("CommIf2", "Inputs", "In1", ITEMTYPE_ASSIGN, {"RX1F"});
    t.Set("CommIf2", "Inputs", "In1", ITEMTYPE_DATATYPE, {"DWORD"});
    t.Section("CommIf1")->m_strComment = "first";
    t.Section("CommIf2")->m_strComment = "second";

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    // The position counts members from 0 and the text counts them from 1, so 4 here is No.5 in the
    // message.
    EXPECT_EQ(Summary(messages),
              QStringList{"CommIf1|CommIfInfo|4|6|0|**Error** CommIf1 section, CommIfInfo part, [No.5, DATA item]: "
                          "The value is invalid. Refer to the specification and check the values which can be set "
                          "for IOType."});
}

TEST_F(VortanPluginTest, AnExceptionEndsTheCheckWithAnErrorOfItsOwn)
{
    CPlainProfile t;
    // A section without information part ends the run in the refresh range
    // rule; what the earlier rules found stays.
    CMSF_Profile_PartInfo* pInputs = t.Part("CommIf1", "Inputs", PARTTYPE_COMM_IF_INPUT);
    CPlainProfile::Refresh(pInputs, "In1", "BOOL", "rx10");
    t.CleanSection("CommIf2");
    // The same bad address as in CommIf1, but no message is expected for it, because the run is
    // over before this section is reached.
    t.Set("CommIf2", "Inputs", "In1", ITEMTYPE_ASSIGN, {"rx10"});

    CCheckMessageArray messages(1);
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    // The closing message belongs to no section or part, so both names are empty and the numbers
    // are 0.
    const QString incomplete = "||0|0|0|**Error** The check of Vortan could not be completed.";
    EXPECT_EQ(Summary(messages),
              (QStringList{"CommIf1|Inputs|0|13|0|**Error** CommIf1 section, Inputs part, [No.1, ASSIGN item]: The "
                           "value ( rx10 ) is invalid. Check the address format specifications of devices.",
                           incomplete}));

    // An item without any value, which no rule could read, is no item of
    // the profile file: the member is left out and the run goes on.
    CPlainProfile unread;
    unread.CleanSection("CommIf1");
    unread.Set("CommIf1", "Inputs", "In1", ITEMTYPE_ASSIGN, {"rx10"});
    unread.Elem("CommIf1", "CommIfInfo", "Version")->FindItem(ITEMTYPE_DATA)->m_arrData.clear();
    m_pPlugin->CheckProfile(&messages, unread.Numbered());
    // The array still held the incomplete message of the first run, so its absence shows both that
    // the array was emptied and that this run got to its end.
    EXPECT_FALSE(Summary(messages).contains(incomplete)) << Summary(messages).join(u'\n').toStdString();
}

TEST_F(VortanPluginTest, EachCheckStartsAfresh)
{
    CPlainProfile faulty;
    faulty.CleanSection("CommIf1");
    faulty.Set("CommIf1", "Inputs", "In1", ITEMTYPE_ASSIGN, {"rx10"});
    CPlainProfile clean;
    clean.CleanSection("CommIf1");

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, faulty.Numbered());
    const qsizetype faults = messages.size();
    EXPECT_GT(faults, 0);
    // A call for the description between two checks must leave no trace in the second one.
    _ST_CT_PLUGININFO info;
    m_pPlugin->GetPluginInfo(&info);
    m_pPlugin->CheckProfile(&messages, faulty.Numbered());
    // The same profile has to give the same number of messages again. More would mean that old
    // rows were kept, fewer that failed rules were carried over.
    EXPECT_EQ(messages.size(), faults);
    m_pPlugin->CheckProfile(&messages, clean.Numbered());
    EXPECT_EQ(Summary(messages), QStringList{});
    // A null profile is accepted and still empties the caller's array.
    m_pPlugin->CheckProfile(&messages, nullptr);
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
