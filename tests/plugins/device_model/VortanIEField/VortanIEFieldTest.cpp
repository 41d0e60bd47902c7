// The library's face (exports, description, targets, predefined elements)
// and the check driver: which sections it visits, how an exception ends a
// run, and the failed-rule set across sections and runs.

#include "tests/plugins/device_model/VortanIEField/IEFieldTestSupport.h"

namespace {

using namespace IEFieldTest;

using CVortanIEFieldTest = CPluginTest;

// The instance export hands out one shared object, the same one the fixture holds in m_pPlugin.
// The test deletes it, deletes again with nothing there, and then asks for a new one, which must
// exist and work like the first.
TEST_F(CVortanIEFieldTest, ExportsAndTheSingleServiceObject)
{
    EXPECT_EQ(m_pfnCategory(), "DeviceModelPlugin");
    EXPECT_EQ(m_pfnGetInstance(), static_cast<void*>(m_pPlugin));
    // From here m_pPlugin points at a deleted object. Nothing may go through it until it is
    // assigned again from the next call of the instance export.
    m_pfnDeleteInstance();
    m_pfnDeleteInstance();  // nothing left to delete
    void* pFresh = m_pfnGetInstance();
    ASSERT_NE(pFresh, nullptr);
    // The export returns a plain void pointer, so this cast is right only because the address
    // handed out is that of the IDeviceModelPlugin interface, which the comparison above has
    // pinned down.
    m_pPlugin = static_cast<IDeviceModelPlugin*>(pFresh);
    // One row is put in beforehand: an empty array after the check then proves that CheckProfile
    // clears old rows, even for a profile without sections.
    CCheckMessageArray messages(1);
    CIEFieldProfile t;
    m_pPlugin->CheckProfile(&messages, &t.profile);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CVortanIEFieldTest, Description)
{
    _ST_CT_PLUGININFO info;
    // Old strings in the caller's record must be gone afterwards; a call that only filled the
    // other fields would leave two entries here.
    info.vecStrings = {"left", "over"};
    m_pPlugin->GetPluginInfo(&info);
    // The two version fields differ on purpose in this expectation: nVersion is 0x20001 and
    // nVersion2 is 0x20000. Only the second equals the profile version that IsTargetProfile
    // accepts in the next test.
    EXPECT_EQ(info.nVersion, 0x20001);
    EXPECT_EQ(info.strName, "VortanIEField[2.0]");
    EXPECT_EQ(info.nVersion2, 0x20000);
    EXPECT_EQ(info.strDisplayName, "Vortan IE Field Network");
    EXPECT_TRUE(info.vecStrings.empty());
    EXPECT_EQ(info.nKind, 5);
}

TEST_F(CVortanIEFieldTest, TargetsAndSelection)
{
    // Name and version must both match exactly. The right name with 0x20001 is refused, and so is
    // the right version with the name in lower case or empty.
    const struct {
        const char* name;
        int version;
        int accepted;
    } profiles[] = {
        {"KVD+[2.0]", 0x20000, 1},
        {"KVD+[2.0]", 0x20001, 0},
        {"kvd+[2.0]", 0x20000, 0},
        {"KVD+[4.3]", 0x40003, 0},  // the format plug-in this system ships
        {"", 0x20000, 0},
    };
    for (const auto& p : profiles)
        EXPECT_EQ(m_pPlugin->IsTargetProfile(p.name, p.version), p.accepted) << p.name << " " << p.version;

    // The type is compared as a whole and with its case: a small first letter or one trailing
    // blank is enough for a refusal, since nothing is trimmed.
    const struct {
        const char* type;
        int served;
    } commIfs[] = {{"VortanIEField", 1}, {"vortanIEField", 0}, {"VortanIEField ", 0}, {"", 0}, {"VortanIETSN", 0}};
    for (const auto& c : commIfs)
        EXPECT_EQ(m_pPlugin->IsTargetCommIF(c.type), c.served) << c.type;

    // The selection is accepted both when it is empty and when it holds an entry with default
    // values.
    CPluginInfoArray selection;
    EXPECT_EQ(m_pPlugin->CheckPluginSelection(&selection), 1);
    selection.append(_ST_CT_PLUGININFO{});
    EXPECT_EQ(m_pPlugin->CheckPluginSelection(&selection), 1);

    // This plug-in adds no device information elements and must leave the caller's rows as they
    // are. That differs from GetCommIfElements, which replaces them.
    CElemInfoArray rows(1);
    rows[0].strLabel = "Kept";
    m_pPlugin->GetDeviceInfoElements(&rows);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].strLabel, "Kept");
}

TEST_F(CVortanIEFieldTest, PredefinedCommIfElements)
{
    // The array starts with three rows, so a total of 16 shows replacement; appending would give
    // 19.
    CElemInfoArray rows(3);
    m_pPlugin->GetCommIfElements(&rows);
    ASSERT_EQ(rows.size(), 16);

    // Samples of the 16 rows. Rows 7 and 16 matter most, because their label and name differ
    // (DevModel against ModelName), so mixing up the two label fields would show there.
    const struct {
        int row;  // from 1
        const char* label;
        const char* name;
        const char* category;
        const char* comment;
        const char* dataType;
    } samples[] = {
        {1, "CommIFTypeID", "CommIFTypeID", "COMMON", "Communication interface type ID", "STRING(32)"},
        {2, "Version", "Version", "COMMON", "Version", ""},
        {3, "ReadVersionType", "ReadVersionType", "COMMON", "Read device version type", "STRING(128)"},
        {4, "nodeType", "nodeType", "COMMON_Vortan_IE_Field", "Node type", "BYTE"},
        {7, "DevModel", "ModelName", "COMMON_Vortan_IE_Field", "Model name(Type name)", "STRING(48)"},
        {12, "Ports", "Ports", "COMMON_Vortan_IE_Field", "Number of ports", "UINT8"},
        {16, "QORDReceptionFlg", "QORDReception", "COMMON_Vortan_IE_Field", "Support of an QORD reception function",
         "BOOL"},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.row);
        // The table counts rows from 1 and the array from 0, so row 16 is read at index 15.
        const _ST_CT_ELEM_INFO& row = rows[sample.row - 1];
        EXPECT_EQ(row.strLabel, sample.label);
        EXPECT_EQ(row.strLabel2, sample.name);
        EXPECT_EQ(row.strCategory, sample.category);
        // The descriptive text is held in strName, while the element's name is in strLabel2.
        EXPECT_EQ(row.strName, sample.comment);
        EXPECT_EQ(row.strDatatype, sample.dataType);
    }
    EXPECT_EQ(rows[0].vecData, std::vector<QString>{"VortanIEField"});
    // All 16 rows are checked for what the samples leave out: the first three belong to the common
    // category and the other 13 to the network's own, and none lacks a name or a description.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(rows[i].strCategory, i < 3 ? "COMMON" : "COMMON_Vortan_IE_Field");
        EXPECT_FALSE(rows[i].strLabel2.isEmpty());
        EXPECT_FALSE(rows[i].strName.isEmpty());
        // Only the first row carries a preset value, the interface type; the others must offer
        // none.
        if (i > 0) {
            EXPECT_TRUE(rows[i].vecData.empty());
        }
    }
    // The type it offers is the one it serves.
    EXPECT_EQ(m_pPlugin->IsTargetCommIF(rows[0].vecData.front()), 1);
}

TEST_F(CVortanIEFieldTest, OnlyCommIfSectionsAreChecked)
{
    CIEFieldProfile t;
    // The section type is the only thing that keeps the faulty method below from being reported,
    // so this must not become a COMM_IF section.
    CMSF_Profile_SectionInfo* pBlock = t.AddSection("Block", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pMethods = CTestProfile::AddPart(pBlock, "Methods", PARTTYPE_METHOD);
    CIEFieldProfile::Elem(pMethods, "ParamInitialize", {});  // faulty in a COMM_IF section

    // Two old rows make sure that the empty result comes from this run and not from an untouched
    // array.
    CCheckMessageArray messages(2);
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    EXPECT_TRUE(messages.isEmpty());
}

// Section S1 gets an input part but no information part. The rules that run before the device rule
// still report their findings, then the run stops with the incomplete-check error, and the earlier
// findings stay in the list.
TEST_F(CVortanIEFieldTest, ASectionWithoutInfoPartEndsTheRunAtTheDeviceRule)
{
    CIEFieldProfile t;
    CMSF_Profile_PartInfo* pIn = t.Part("S1", "In", PARTTYPE_COMM_IF_INPUT);
    // WORD is the wrong data type for this system element, which gives the first expected message.
    // Its RF access also sets up the second one, because the next element uses RO in the same
    // part.
    CMSF_Profile_ElemInfo* pStatus = CIEFieldProfile::Elem(
        pIn, "ErrorStatus", {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ACCESS, {"RF"}}});
    CMSF_Profile_ElemInfo* pOther = CIEFieldProfile::Elem(pIn, "Other", {{ITEMTYPE_ACCESS, {"RO"}}});
    // Rules after the device rule, and later sections, do not run.
    CIEFieldProfile::Elem(t.Part("S1", "Methods", PARTTYPE_METHOD), "ParamInitialize", {});
    // The missing Ports would be reported if the run ever reached S2; its absence from the
    // expected list shows that the run really ended in S1.
    t.Info("S2", {{"Ports", kOmit, ""}});

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    // The last position has empty section and part names and zeros for row and item type, because
    // the error belongs to the run as a whole and not to an object of the profile.
    ExpectMessages(messages, {
                                 {At(pStatus, ITEMTYPE_DATATYPE), "specifications of system area."},
                                 {At(pOther, ITEMTYPE_ACCESS), "cannot be mixed"},
                                 {"||0|0|0", kIncompleteCheck},
                             });
}

// A TARGET without any value, which no rule could read, is no TARGET of the
// profile file: the check runs past it to its end. (A rule that throws still
// ends the run with an error of its own, as the shared check run shows.)
TEST_F(CVortanIEFieldTest, AnItemTheFileLeavesOutStopsNoCheck)
{
    CIEFieldProfile t;
    // The missing ACCESS gives one known finding per section. It is reported at the ACCESS item
    // type although the element has no such item.
    const QList<std::pair<quint32, QStringList>> badStatus{{ITEMTYPE_DATATYPE, {"BOOL"}}};  // no ACCESS
    t.Info("S1");
    CMSF_Profile_ElemInfo* pStatus1 =
        CIEFieldProfile::Elem(t.Part("S1", "In", PARTTYPE_COMM_IF_INPUT), "ErrorStatus", badStatus);

    t.Info("S2");
    CMSF_Profile_ElemInfo* pStatus2 =
        CIEFieldProfile::Elem(t.Part("S2", "In", PARTTYPE_COMM_IF_INPUT), "ErrorStatus", badStatus);
    CMSF_Profile_PartInfo* pMessages = t.Part("S2", "Messages", PARTTYPE_MESSAGE);
    // The TARGET item is created with an empty value list, which is the case under test.
    CTestProfile::AddElem(pMessages, "QORDRead", {NewItem(ITEMTYPE_TARGET, {})});

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    // Findings of S2 in this list prove that the run got past S1. In S2|Info|15|6|0 the row counts
    // from 0, so 15 fits QORDReceptionFlg, number 16 of the predefined elements, and 6 is the DATA
    // item type. The comment warnings appear because neither section has a comment.
    ExpectMessages(messages, {
                                 {At(pStatus1, ITEMTYPE_ACCESS), "system area"},
                                 {AtSection("S1", 1), "the comment of S1 section is omitted"},
                                 {At(pStatus2, ITEMTYPE_ACCESS), "system area"},
                                 // The QORD rule goes on: the message without TARGET is still a QORD message.
                                 {"S2|Info|15|6|0", "the QORD reception function is set as not available"},
                                 {AtSection("S2", 1), "the comment of S2 section is omitted"},
                             });
}

// The warning depends on how many information parts name this network. Once there are two, each
// COMM_IF section without a comment is reported, whichever network it serves.
TEST_F(CVortanIEFieldTest, SectionCommentsWhenSeveralSectionsServeTheNetwork)
{
    RunCases(m_pPlugin,
             {
                 {"two sections without comment",
                  [](CIEFieldProfile& t) {
                      t.Info("S1");
                      t.Info("S2");
                      return CExpected{
                          {AtSection("S1", 1),
                           "**Warning** Although two or more COMM_IF sections are set, the comment of S1 section is "
                           "omitted. Set the comment to distinguish the meaning of sections."},
                          {AtSection("S2", 1), "the comment of S2 section is omitted"},
                      };
                  }},
                 {"one of them is another network",
                  [](CIEFieldProfile& t) {
                      // The second section names a type that IsTargetCommIF refuses, so the count
                      // stays at one and nothing is reported, although neither section has a
                      // comment.
                      t.Info("S1");
                      t.Info("S2", {{"CommIFTypeID", "STRING(32)", "VortanIETSN"}});
                      return CExpected{};
                  }},
                 {"three sections, two of this network",
                  [](CIEFieldProfile& t) {
                      // S1 and S3 bring the count to two. S2 adds nothing to it but is reported
                      // all the same, as it has no comment either.
                      t.Info("S1");
                      t.Info("S2", {{"CommIFTypeID", "STRING(32)", "Other"}});
                      t.Info("S3");
                      return CExpected{
                          {AtSection("S1", 1), "S1 section is omitted"},
                          {AtSection("S2", 1), "S2 section is omitted"},
                          {AtSection("S3", 1), "S3 section is omitted"},
                      };
                  }},
                 {"a commented section is not reported",
                  [](CIEFieldProfile& t) {
                      // The comment removes only the report for S1. The section still counts,
                      // otherwise S2 would not be reported.
                      t.Section("S1", "Port 1");
                      t.Info("S1");
                      t.Info("S2");
                      return CExpected{{AtSection("S2", 1), "S2 section is omitted"}};
                  }},
                 {"two information parts in one section count twice",
                  [](CIEFieldProfile& t) {
                      t.Info("S1");
                      // A second information part under another name raises the count to two
                      // within S1 alone. S2 is of another network and has a comment, so it neither
                      // counts nor appears in the result.
                      t.Info("S1", {}, "Info2");
                      t.Section("S2", "Other");
                      t.Info("S2", {{"CommIFTypeID", "STRING(32)", "Other"}});
                      return CExpected{{AtSection("S1", 1), "S1 section is omitted"}};
                  }},
             });
}

// A missing information element in S1 must keep the QORD and refresh label rules from reporting in
// S2, although S2 has faults for both.
TEST_F(CVortanIEFieldTest, AnInformationFaultHoldsBackLaterSections)
{
    CIEFieldProfile t;
    // Both sections get a comment, because without it the warning about omitted comments would
    // join the one message expected here.
    t.Section("S1", "first");
    // The constant kOmit leaves the Ports element out, which is the fault that holds the later
    // rules back.
    CMSF_Profile_PartInfo* pInfo1 = t.Info("S1", {{"Ports", kOmit, ""}});
    t.Section("S2", "second");
    // Would be reported without the fault in S1: no QORD message although
    // the reception is declared, and a refresh label used twice.
    t.Info("S2", {{"QORDReceptionFlg", "BOOL", "1"}});
    // The same label with RF access in two output parts makes the duplicate refresh label.
    for (const char* part : {"Out1", "Out2"})
        CIEFieldProfile::Elem(t.Part("S2", part, PARTTYPE_COMM_IF_OUTPUT), "Out", {{ITEMTYPE_ACCESS, {"RF"}}});

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    // The message is placed at the part, as there is no Ports element it could point to.
    ExpectMessages(messages, {{AtPart(pInfo1), "LABEL Ports is not set. Ports is required."}});
}

// The same plug-in object checks four times with one message array. Neither the rows nor the
// record of failed rules may pass from one run to the next. Each profile has a single section, so
// the warning about missing section comments cannot interfere.
TEST_F(CVortanIEFieldTest, EachCheckStartsAfresh)
{
    CIEFieldProfile faulty;
    faulty.Info("S1", {{"Ports", kOmit, ""}});
    CIEFieldProfile other;
    // Reception is declared but no QORD message exists. This fault is visible only if the
    // information fault of the previous run has been forgotten.
    other.Info("S1", {{"QORDReceptionFlg", "BOOL", "1"}});
    CIEFieldProfile clean;
    clean.Info("S1");

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, faulty.Numbered());
    EXPECT_EQ(messages.size(), 1);
    // The information fault of the last run does not hold the QORD rule back.
    m_pPlugin->CheckProfile(&messages, other.Numbered());
    // A size of one also shows that the rows were replaced, as the earlier Ports message would
    // otherwise make it two.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].strText.contains("Describe \"QORD\"")) << messages[0].strText.toStdString();

    // Asking for the description between two checks must not disturb the next run, which has to
    // report the Ports fault again.
    _ST_CT_PLUGININFO info;
    m_pPlugin->GetPluginInfo(&info);
    m_pPlugin->CheckProfile(&messages, faulty.Numbered());
    EXPECT_EQ(messages.size(), 1);
    m_pPlugin->CheckProfile(&messages, clean.Numbered());
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
