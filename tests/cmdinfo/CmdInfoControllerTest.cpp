// The command-information controller: its construction, the part services
// and the save of command rows into a profile.

#include "CnvTestSupport.h"
#include "model/ProfileNamespace.h"
#include "tests/plugin_api/StubPlugins.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>
#include <utility>

using namespace cnv_test;

namespace {

class CmdInfoController : public CCnvFixture
{
protected:
    // Puts one undoable edit into the document's history.
    void EditSomething()
    {
        FindOrAddPart(&m_frame, "UserPart", m_pBlock, PARTTYPE_BLOCK_PARAMETER);
        ASSERT_TRUE(CommandManager::GetInstance()->CanUndo());
    }
};

}  // namespace

TEST_F(CmdInfoController, TakesKindAndFirstSectionsInProfileOrder)
{
    // Sections of a type are taken in profile order, wherever the others stand.
    CMSF_Profile_SectionInfo* pLater = AddSection("CommIf2", SECTIONTYPE_COMM_IF);
    m_profile.m_arrSections.move(m_profile.m_arrSections.indexOf(pLater), 0);
    CCmdInfoController controller(&m_utility, &m_frame);
    EXPECT_EQ(controller.GetDeviceModelKind(), 16u);
    EXPECT_EQ(controller.GetFirstCommIfSection(), pLater);
    EXPECT_EQ(controller.GetFirstBlockSection(), m_pBlock);
    EXPECT_EQ(controller.GetFrame(), &m_frame);
    EXPECT_TRUE(controller.GetCommands().empty());

    CCommonUtility noProfile{QDir::tempPath()};
    CCmdInfoController empty(&noProfile, nullptr);
    EXPECT_EQ(empty.GetFirstCommIfSection(), nullptr);
    EXPECT_EQ(empty.GetFirstBlockSection(), nullptr);
    EXPECT_EQ(empty.GetDeviceModelKind(), 0u);
    noProfile.FreeSettings();
}

TEST_F(CmdInfoController, FindOrAddPartAddsThroughTheCommandManager)
{
    // Found without regard to case, of its type, among what a save keeps: a
    // part no save keeps of the same label before it is passed by.
    AddPart(m_pBlock, "CInfo_Block_Data", PARTTYPE_UNKNOW_PART);
    CMSF_Profile_PartInfo* pExisting = AddPart(m_pBlock, "CInfo_Block_Data", PARTTYPE_BLOCK_COMMAND);
    EXPECT_EQ(FindOrAddPart(&m_frame, "cinfo_block_data", m_pBlock, PARTTYPE_BLOCK_COMMAND), pExisting);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());

    AddPart(m_pBlock, "CInfo_Arg_Gr001", PARTTYPE_UNKNOW_PART);
    CMSF_Profile_PartInfo* pNew = FindOrAddPart(&m_frame, "CInfo_Arg_Gr001", m_pBlock, PARTTYPE_COMMAND_ARGUMENT);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->m_dwPartType, quint32(PARTTYPE_COMMAND_ARGUMENT));
    EXPECT_TRUE(pNew->m_strComment.isEmpty());
    EXPECT_TRUE(pNew->m_arrElems.isEmpty());
    const QStringList before = {"CInfo_Block_Data", "CInfo_Block_Data", "CInfo_Arg_Gr001"};
    EXPECT_EQ(PartLabels(m_pBlock), before + QStringList{"CInfo_Arg_Gr001"});
    EXPECT_EQ(FindGeneratedPart(m_pBlock, "cinfo_arg_gr001", PARTTYPE_COMMAND_ARGUMENT), pNew);
    CommandManager::GetInstance()->Undo();
    EXPECT_EQ(PartLabels(m_pBlock), before);

    // Without a section, or without a frame for the command, nothing is added.
    EXPECT_EQ(FindOrAddPart(&m_frame, "X", nullptr, PARTTYPE_ENUM), nullptr);
    EXPECT_EQ(FindOrAddPart(nullptr, "X", m_pBlock, PARTTYPE_ENUM), nullptr);
    EXPECT_EQ(PartLabels(m_pBlock), before);
}

TEST_F(CmdInfoController, SaveClearsTheHistoryOnceWritten)
{
    EditSomething();
    ASSERT_EQ(Save({new CDataCmdData, Command(CMDKIND_READ, "R", "", "0", Rows(CMDROW_DETAIL, {Detail("WORD")}))}),
              CNVSTATUS_OK);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    EXPECT_FALSE(CommandManager::GetInstance()->CanRedo());
    // Rows of no command kind take no group number.
    EXPECT_EQ(Labels(Messages()), (QStringList{"QORDRead_CInfo_Gr001_Msg001", "QORDRead_CInfo_Gr001"}));
    EXPECT_EQ(Messages()->m_dwPartType, quint32(PARTTYPE_MESSAGE));
    EXPECT_EQ(CommIfData()->m_dwPartType, quint32(PARTTYPE_COMM_IF_COMMAND));
    EXPECT_EQ(BlockData()->m_dwPartType, quint32(PARTTYPE_BLOCK_COMMAND));
}

TEST_F(CmdInfoController, SaveWithoutRowsLeavesAnEmptyMessagePart)
{
    ASSERT_EQ(Save({}), CNVSTATUS_OK);
    ASSERT_NE(Messages(), nullptr);
    EXPECT_TRUE(Messages()->m_arrElems.isEmpty());
    EXPECT_EQ(PartLabels(m_pBlock), QStringList{});
}

TEST_F(CmdInfoController, RowsThatCannotBeBuiltWriteNothingAndKeepTheHistory)
{
    const CDataCmdArray badMembers = Rows(CMDROW_STRUCT_SET, {new CDataCmdEnumSet("1", "x", "", "")});
    const struct {
        const char* what;
        CDataCmdInfo* pCommand;
        int status;
    } cases[] = {
        {"read without data row", new CDataCmdInfo(CMDKIND_READ, "R", "", nullptr), CNVSTATUS_NO_DATA_ROW},
        {"detail of the wrong class",
         Command(CMDKIND_WRITE, "W", "", "0", Rows(CMDROW_DETAIL, {new CDataCmdEnumSet("1", "x", "", "")})),
         CNVSTATUS_BAD_ROW},
        {"member of the wrong class",
         Command(CMDKIND_WRITE, "W", "", "0",
                 Rows(CMDROW_DETAIL,
                      {new CDataCmdDetail("STRUCT", "s", "", "", "", 0, "", "", 1, &badMembers, 0, nullptr, "")})),
         CNVSTATUS_BAD_ROW},
    };
    EditSomething();
    for (const auto& c : cases) {
        EXPECT_EQ(Save({ErrorClear("fine"), c.pCommand}), c.status) << c.what;
        EXPECT_EQ(Messages(), nullptr) << c.what;
        EXPECT_EQ(PartLabels(m_pBlock), QStringList{"UserPart"}) << c.what;
        EXPECT_TRUE(CommandManager::GetInstance()->CanUndo()) << c.what;
    }
}

TEST_F(CmdInfoController, FailureWhileWritingKeepsTheHistory)
{
    // Without a COMM_IF section there is no part to write the commands into.
    m_profile.RemoveSection("CommIf");
    delete m_pCommIf;
    m_pCommIf = nullptr;
    EditSomething();
    EXPECT_EQ(Save({ErrorClear("c")}), CNVSTATUS_NO_TARGET);
    EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
    EXPECT_EQ(PartLabels(m_pBlock), QStringList{"UserPart"});
}

TEST_F(CmdInfoController, WithoutAFrameNoPartCanBeAdded)
{
    CDataCmdOperator rows;
    rows.GetRows().Add(ErrorClear("c"));
    CCmdInfoController controller(&m_utility, nullptr);
    EXPECT_EQ(controller.Save(rows), CNVSTATUS_NO_TARGET);
    EXPECT_EQ(PartLabels(m_pCommIf), QStringList{});
    EXPECT_EQ(PartLabels(m_pBlock), QStringList{});
    // The nodes made stay with the controller until it goes.
    EXPECT_EQ(controller.GetCommands().size(), 1u);
    controller.DeleteCommandNodes();
    EXPECT_TRUE(controller.GetCommands().empty());
}

TEST_F(CmdInfoController, StaleGeneratedElementsAndPartsAreReplaced)
{
    // Left over from earlier data that no loaded command accounted for.
    CMSF_Profile_PartInfo* pMessages = AddPart(m_pCommIf, "CInfo_Message_Data", PARTTYPE_MESSAGE);
    AddElem(pMessages, "QORDRead_CInfo_Gr001_Msg001", {{ITEMTYPE_NAME, "stale message"}});
    CMSF_Profile_PartInfo* pCommIf = AddPart(m_pCommIf, "CInfo_CommIf_Data", PARTTYPE_COMM_IF_COMMAND);
    AddElem(pCommIf, "cinfo_c_gr001", {{ITEMTYPE_NAME, "old"}, {ITEMTYPE_REF, "Elsewhere.CInfo_Block_Data.X"}});
    AddElem(pCommIf, "Keep", {{ITEMTYPE_NAME, "user"}});
    CMSF_Profile_PartInfo* pBlock = AddPart(m_pBlock, "CInfo_Block_Data", PARTTYPE_BLOCK_COMMAND);
    AddElem(pBlock, "CInfo_B_Gr001", {{ITEMTYPE_NAME, "R"}, {ITEMTYPE_ARGUMENT, "CInfo_Arg_Gr009"}});
    CMSF_Profile_PartInfo* pArguments = AddPart(m_pBlock, "CInfo_Arg_Gr001", PARTTYPE_STRUCT);
    for (const char* label : {"CInfo_Arg_Gr001_001", "CInfo_Arg_Gr001_002", "CInfo_Arg_Gr001_003"})
        AddElem(pArguments, label, {{ITEMTYPE_NAME, "stale argument"}});

    ASSERT_EQ(Save({Command(CMDKIND_READ, "R", "", "0", Rows(CMDROW_DETAIL, {Detail("WORD", "new")}))}),
              CNVSTATUS_OK);
    EXPECT_EQ(Labels(Messages()), (QStringList{"QORDRead_CInfo_Gr001_Msg001", "QORDRead_CInfo_Gr001"}));
    EXPECT_EQ(Text(Messages(), "QORDRead_CInfo_Gr001_Msg001", ITEMTYPE_NAME), "R");
    // Replaced under its new label's spelling, at the end with what the
    // write wrote.
    EXPECT_EQ(Labels(CommIfData()), (QStringList{"Keep", "CInfo_C_Gr001"}));
    EXPECT_EQ(Items(CommIfData(), "CInfo_C_Gr001"),
              (QStringList{"NAME=R/5", "REF=Block1.CInfo_Block_Data.CInfo_B_Gr001/0"}));
    EXPECT_EQ(Labels(BlockData()), QStringList{"CInfo_B_Gr001"});
    EXPECT_EQ(Text(BlockData(), "CInfo_B_Gr001", ITEMTYPE_ARGUMENT), "CInfo_Arg_Gr001");
    // The stale argument part is made anew, with the right type and only the
    // command's own arguments.
    CMSF_Profile_PartInfo* pNewArguments = Part(m_pBlock, "CInfo_Arg_Gr001");
    ASSERT_NE(pNewArguments, nullptr);
    EXPECT_EQ(pNewArguments->m_dwPartType, quint32(PARTTYPE_COMMAND_ARGUMENT));
    EXPECT_EQ(Labels(pNewArguments), QStringList{"CInfo_Arg_Gr001_001"});
    EXPECT_EQ(Text(pNewArguments, "CInfo_Arg_Gr001_001", ITEMTYPE_NAME), "new");
    EXPECT_EQ(PartLabels(m_pBlock), (QStringList{"CInfo_Block_Data", "CInfo_Arg_Gr001"}));
}

TEST_F(CmdInfoController, ACommandsMessagesShareOneCommandInformationElementButNotALeftoverOne)
{
    // A leftover equal to what the command writes, whose block member is
    // gone: taken as written, the command's arguments would go nowhere.
    CMSF_Profile_PartInfo* pCommIf = AddPart(m_pCommIf, "CInfo_CommIf_Data", PARTTYPE_COMM_IF_COMMAND);
    AddElem(pCommIf, "CInfo_C_Gr001",
            {{ITEMTYPE_NAME, "R"}, {ITEMTYPE_REF, "Block1.CInfo_Block_Data.CInfo_B_Gr001"}, {ITEMTYPE_COMMENT, "c"}});
    const CMSF_Profile_ElemInfo* pLeftover = pCommIf->m_arrElems.first();
    // Two messages: the second finds the element the first one wrote.
    const CDataCmdArray addresses = Rows(CMDROW_ADDR_SET, {new CDataCmdAddrSet("First", "0x00000000", "1", 1),
                                                           new CDataCmdAddrSet("Second", "0x00000010", "1", 1)});
    ASSERT_EQ(Save({Command(CMDKIND_READ, "R", "c", "0", Rows(CMDROW_DETAIL, {Detail("WORD")}), addresses)}),
              CNVSTATUS_OK);
    EXPECT_EQ(Labels(CommIfData()), QStringList{"CInfo_C_Gr001"});
    EXPECT_NE(CommIfData()->m_arrElems.first(), pLeftover);
    EXPECT_EQ(Labels(BlockData()), QStringList{"CInfo_B_Gr001"});
    EXPECT_EQ(Text(BlockData(), "CInfo_B_Gr001", ITEMTYPE_ARGUMENT), "CInfo_Arg_Gr001");
    EXPECT_EQ(Labels(Messages()).size(), 3) << Labels(Messages()).join(u' ').toStdString();
}

namespace {

// What the project writer asks of the format plug-in: the namespace of the
// main format and no schema for project files.
class CNamespacePlugin final : public CStubProfilePlugin
{
public:
    void GetExtensions(QString*) override {}
    QString GetNamespace() override { return QString::fromLatin1(PROFILE_NAMESPACE_MAIN); }
};

}  // namespace

// Every kind of command saved into a fresh profile and written as a project
// file, as "profile-probe save-project" writes it; reading that file and
// writing it again gives the same file.
TEST_F(CmdInfoController, SavedCommandsAsAProjectFile)
{
    const CDataCmdArray entries = Rows(CMDROW_ENUM_SET, {new CDataCmdEnumSet("0", "off", "", "zero"),
                                                         new CDataCmdEnumSet("1", "on", "", "one")});
    const CDataCmdArray members = Rows(
        CMDROW_STRUCT_SET, {new CDataCmdStructSet("BOOL", "flag", "", "0.0", "", "", 0, "", "", 1, &entries),
                            new CDataCmdStructSet("UINT8", "level", "", "0.8", "1", "%", 1, "100", "0", 0, nullptr)});
    const CDataCmdArray readDetails = Rows(
        CMDROW_DETAIL, {new CDataCmdDetail("STRUCT", "status", "state", "", "", 0, "", "", 1, &members, 0, nullptr, ""),
                        new CDataCmdDetail("DWORD", "count", "", "", "", 1, "0xFFFF", "0", 0, nullptr, 0, nullptr, "")});
    ASSERT_EQ(Save({Command(CMDKIND_READ, "ReadStatus", "reads the status", "1000", readDetails,
                            Rows(CMDROW_ADDR_SET, {Address("Unit1", "1000"), Address("Unit2", "1010")})),
                    Command(CMDKIND_WRITE, "WriteMode", "", "2000",
                            Rows(CMDROW_DETAIL, {new CDataCmdDetail("INT16", "mode", "", "0.1", "s", 1, "10", "-10", 0,
                                                                    nullptr, 0, nullptr, "")})),
                    Command(CMDKIND_FIXED_WRITE, "Reset", "", "3000",
                            Rows(CMDROW_DETAIL, {Detail("WORD", "", "1"), Detail("WORD", "", "0x00FF")})),
                    ErrorClear("ClearError", "clears the error")}),
              CNVSTATUS_OK);

    CNamespacePlugin plugin;
    _ST_DLL_PROFILE record;
    record.pPlugin = &plugin;
    m_utility.m_arrProfilePlugin.append(record);
    struct CUnplug {
        CCommonUtility& utility;
        ~CUnplug() { utility.m_arrProfilePlugin.clear(); }
    } unplug{m_utility};

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString written = folder.filePath("saved.kvdproj");
    m_utility.SaveProfile(written);
    QFile golden(QStringLiteral(TALLISKER_TEST_DATA_DIR "/cmdinfo/SavedCommands.kvdproj"));
    QFile actual(written);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    ASSERT_TRUE(actual.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    const QByteArray text = actual.readAll();
    EXPECT_EQ(text, expected);
    if (text != expected) {
        // Kept beside the test program for a look at the difference.
        QFile kept(QStringLiteral("SavedCommands.actual.kvdproj"));
        if (kept.open(QIODevice::WriteOnly))
            kept.write(text);
    }

    // The reader takes everything back as it was written.
    CMSF_Profile_ProfileData reread(written, 16);
    m_utility.m_pProfile = &reread;
    const QString rewritten = folder.filePath("again.kvdproj");
    m_utility.SaveProfile(rewritten);
    m_utility.m_pProfile = &m_profile;
    QFile again(rewritten);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), expected);
}

namespace {

// The main window's tree as the commands reach it: rebuilds asked for while
// a hold stands are made once, when the last hold goes. Throws from the
// add of the part numbered failAt (counted from 1), after the part is in.
class CHoldingFrame : public CFrame
{
public:
    void RebuildProfileTree() override
    {
        if (nHolds > 0)
            bPending = true;
        else
            ++nBuilt;
    }
    void HoldTreeRebuilds() override { ++nHolds; }
    void ReleaseTreeRebuilds() override
    {
        if (--nHolds == 0 && std::exchange(bPending, false))
            ++nBuilt;
    }
    void ExpandSectionNode(CMSF_Profile_SectionInfo*, int) override
    {
        if (++nAdded == failAt)
            throw std::runtime_error("the tree failed");
    }

    int nHolds = 0;
    bool bPending = false;
    int nBuilt = 0;
    int nAdded = 0;
    int failAt = 0;
};

}  // namespace

TEST_F(CmdInfoController, AWriteThatFailsIsTakenBackWhileTheTreeIsHeldAndTheTreeIsBuiltOnce)
{
    // The message part, the argument part and the two command parts are
    // added; the last add fails once the part is in (the part stays where
    // the failing command left it), and the adds before it are undone.
    CHoldingFrame frame;
    frame.failAt = 4;
    CDataCmdOperator rows;
    rows.GetRows().SetKind(CMDROW_INFO);
    rows.GetRows().Add(Command(CMDKIND_READ, "R", "", "0", Rows(CMDROW_DETAIL, {Detail("WORD")})));
    CCmdInfoController controller(&m_utility, &frame);
    EXPECT_EQ(controller.Save(rows), CNVSTATUS_EXCEPTION);
    EXPECT_EQ(frame.nAdded, 4);
    EXPECT_EQ(frame.nHolds, 0);
    EXPECT_EQ(frame.nBuilt, 1);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    EXPECT_EQ(Messages(), nullptr);

    // A write that succeeds builds it once as well.
    frame.failAt = 0;
    frame.nBuilt = 0;
    ASSERT_EQ(controller.Save(rows), CNVSTATUS_OK);
    EXPECT_EQ(frame.nBuilt, 1);
    EXPECT_NE(Messages(), nullptr);
}
