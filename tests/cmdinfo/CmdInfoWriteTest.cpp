// The command-information editor's OK from the profile's side: the question
// before it, which runs OK's own write and takes it back, and the order in
// which the write leaves what it replaced.

#include "CnvTestSupport.h"
#include "model/ProfileNamespace.h"
#include "platform/Message.h"
#include "tests/plugin_api/StubPlugins.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>

using namespace cnv_test;

namespace {

constexpr ST_STRING_ROW WRITE_MESSAGE_ROWS[] = {
    {IDS_CMDINFO_LOAD_FAILED, "cannot read. "},
    {IDS_CMDINFO_MEMBER_REPLACED, "replaced: %1!s! %2!s!"},
    {IDS_CMDINFO_PART_DELETED, "deleted: %1!s! with %2!s!"},
};

// The frame the controller reports to, counting every call that would
// change what the main window shows.
class CCountingFrame final : public CFrame
{
public:
    void ActivateDocumentView(CMSF_Profile_PartInfo*, int) override { ++m_nCalls; }
    void RefreshProfileRoot() override { ++m_nCalls; }
    void CloseDocumentView(CMSF_Profile_PartInfo*) override { ++m_nCalls; }
    void CloseSectionViews(CMSF_Profile_SectionInfo*) override { ++m_nCalls; }
    void RememberSelection(const void* pNode) override
    {
        ++m_nCalls;
        CFrame::RememberSelection(pNode);
    }
    void RememberNeighbourSelection(const void*) override { ++m_nCalls; }
    void RebuildProfileTree() override { ++m_nCalls; }
    void ExpandSectionNode(CMSF_Profile_SectionInfo*, int) override { ++m_nCalls; }
    void ReopenPartView(CMSF_Profile_PartInfo*) override { ++m_nCalls; }

    int m_nCalls = 0;
};

// The project writer's view of the format plug-in.
class CWriterNamespacePlugin final : public CStubProfilePlugin
{
public:
    void GetExtensions(QString*) override {}
    QString GetNamespace() override { return QString::fromLatin1(PROFILE_NAMESPACE_MAIN); }
};

// The profile as text, every node in order, and the nodes themselves: two
// snapshots are equal only when the very same objects stand in the same
// places with the same contents.
struct ST_SNAPSHOT {
    QStringList text;
    std::vector<const void*> nodes;
};

// A read command whose structure argument has a member with one entry.
CDataCmdInfo* MoreReadCommand(const QString& name, const QString& comment)
{
    const CDataCmdArray entries = Rows(CMDROW_ENUM_SET, {new CDataCmdEnumSet("0", "off", "", "zero")});
    const CDataCmdArray members =
        Rows(CMDROW_STRUCT_SET, {new CDataCmdStructSet("BOOL", "flag", "", "0.0", "", "", 0, "", "", 1, &entries)});
    return Command(CMDKIND_READ, name, comment, "3000",
                   Rows(CMDROW_DETAIL,
                        {new CDataCmdDetail("STRUCT", "more", "", "", "", 0, "", "", 1, &members, 0, nullptr, "")}));
}

CDataCmdInfo* ModeWriteCommand(const QString& name)
{
    return Command(CMDKIND_WRITE, name, "", "2000",
                   Rows(CMDROW_DETAIL, {new CDataCmdDetail("INT16", "mode", "", "0.1", "s", 1, "10", "-10", 0,
                                                           nullptr, 0, nullptr, "")}));
}

class CmdInfoWrite : public CCnvFixture
{
protected:
    CmdInfoWrite() { m_table.Add(WRITE_MESSAGE_ROWS, std::size(WRITE_MESSAGE_ROWS)); }

    // The commands as an earlier OK wrote them into empty sections.
    void SaveAnew(std::initializer_list<CDataBaseCmd*> commands)
    {
        for (CMSF_Profile_SectionInfo* pSection : {m_pCommIf, m_pBlock}) {
            qDeleteAll(pSection->m_arrParts);
            pSection->m_arrParts.clear();
        }
        ASSERT_EQ(Save(commands), CNVSTATUS_OK);
        CommandManager::GetInstance()->Clear();
    }
    // Groups 1 and 2.
    void SaveTwo() { SaveAnew({MoreReadCommand("ReadMore", "reads"), ModeWriteCommand("WriteMode")}); }

    ST_SNAPSHOT Snapshot() const
    {
        ST_SNAPSHOT snapshot;
        for (const CMSF_Profile_SectionInfo* pSection : m_profile.m_arrSections) {
            snapshot.nodes.push_back(pSection);
            snapshot.text << pSection->m_strLabel;
            for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
                snapshot.nodes.push_back(pPart);
                snapshot.text << QStringLiteral("  %1 (%2)").arg(pPart->m_strLabel).arg(pPart->m_dwPartType);
                for (const CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
                    snapshot.nodes.push_back(pElem);
                    QStringList items;
                    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                        snapshot.nodes.push_back(pItem);
                        items << GetItemTypeName(pItem->m_dwItemType) + u'=' + pItem->GetValueText();
                    }
                    snapshot.text << QStringLiteral("    %1: %2").arg(pElem->m_strLabel, items.join(u' '));
                }
            }
        }
        return snapshot;
    }

    // The profile as the project writer writes it.
    QByteArray ProjectFile()
    {
        CWriterNamespacePlugin plugin;
        _ST_DLL_PROFILE record;
        record.pPlugin = &plugin;
        m_utility.m_arrProfilePlugin.append(record);
        const auto unplug = qScopeGuard([this] { m_utility.m_arrProfilePlugin.clear(); });
        const QString path = m_folder.filePath(QStringLiteral("written.kvdproj"));
        m_utility.SaveProfile(path);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<not written>");
    }

    CMessageRecorder m_messages;
    QTemporaryDir m_folder;
};

std::string JoinedLines(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

}  // namespace

// The question before OK runs OK's very write and takes it back. It names
// what that write takes that no loaded command stands for, in the order
// the write takes it: an argument part before the structure part of its
// argument, both before the command-information member. A leftover that is
// what the write would write (a command's remains, typed in again) counts
// as written and is kept, so nothing is named. Afterwards the profile holds
// the very objects it held, in their places; the history is as it was; the
// main window heard of none of it.
TEST_F(CmdInfoWrite, TheQuestionRunsTheWriteAndTakesItBackWhole)
{
    const auto mine = [](CMSF_Profile_PartInfo* pPart, const char* label) {
        AddElem(pPart, label, {{ITEMTYPE_NAME, "mine"}});
    };
    const struct {
        const char* what;
        std::function<void()> leave;
        QStringList losses;
    } cases[] = {
        {"leftover parts and member of the added group",
         [&] {
             mine(AddPart(m_pBlock, "CInfo_Arg_Gr003_001_St", PARTTYPE_STRUCT), "CInfo_Arg_Gr003_001_St001");
             mine(AddPart(m_pBlock, "CInfo_Arg_Gr003", PARTTYPE_COMMAND_ARGUMENT), "CInfo_Arg_Gr003_001");
             mine(CommIfData(), "CInfo_C_Gr003");
         },
         {"deleted: \"CInfo_Arg_Gr003\" with 1", "deleted: \"CInfo_Arg_Gr003_001_St\" with 1",
          "replaced: \"CInfo_CommIf_Data\" \"CInfo_C_Gr003\""}},
        // An equal command-information element that this write did not make
        // does not stand for the rows' block member and arguments: the write
        // replaces the remains, and the question names them.
        {"the remains of the added command as OK wrote it",
         [&] {
             // Written as group 3 once; its messages were taken out by hand.
             SaveAnew({MoreReadCommand("ReadMore", "reads"), ModeWriteCommand("WriteMode"),
                       MoreReadCommand("ReadAgain", "again")});
             CMSF_Profile_ElemArray& messages = Messages()->m_arrElems;
             for (qsizetype i = messages.size() - 1; i >= 0; --i) {
                 if (messages[i]->m_strLabel.contains(QLatin1String("_Gr003")))
                     delete messages.takeAt(i);
             }
         },
         {"deleted: \"CInfo_Arg_Gr003\" with 1", "deleted: \"CInfo_Arg_Gr003_001_St\" with 1",
          "deleted: \"CInfo_Arg_Gr003_001_St001_En\" with 1", "replaced: \"CInfo_Block_Data\" \"CInfo_B_Gr003\"",
          "replaced: \"CInfo_CommIf_Data\" \"CInfo_C_Gr003\""}},
        {"nothing the added group reaches", [&] { mine(CommIfData(), "CInfo_C_Gr004"); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveTwo();
        c.leave();
        CCountingFrame frame;
        CCmdInfoController controller(&m_utility, &frame);
        CDataCmdOperator rows;
        ASSERT_EQ(controller.Load(rows), CNVSTATUS_OK) << m_messages.m_arrMessages.value(0).text.toStdString();
        rows.GetRows().Add(MoreReadCommand("ReadAgain", "again"));

        // The user's history: an edit to undo and one to redo.
        FindOrAddPart(&m_frame, "UserPart", m_pBlock, PARTTYPE_BLOCK_PARAMETER);
        FindOrAddPart(&m_frame, "Redone", m_pBlock, PARTTYPE_BLOCK_PARAMETER);
        CommandManager::GetInstance()->Undo();
        const ST_SNAPSHOT before = Snapshot();
        frame.m_nCalls = 0;

        QStringList losses;
        EXPECT_EQ(controller.FindWriteLosses(rows, &losses), CNVSTATUS_OK);
        EXPECT_EQ(JoinedLines(losses), JoinedLines(c.losses));
        const ST_SNAPSHOT after = Snapshot();
        EXPECT_EQ(JoinedLines(after.text), JoinedLines(before.text));
        EXPECT_TRUE(after.nodes == before.nodes);
        EXPECT_EQ(frame.m_nCalls, 0);

        CommandManager* pManager = CommandManager::GetInstance();
        pManager->Redo();
        EXPECT_TRUE(PartLabels(m_pBlock).endsWith("Redone"));
        pManager->Undo();
        pManager->Undo();
        EXPECT_FALSE(PartLabels(m_pBlock).contains("UserPart"));
        EXPECT_FALSE(pManager->CanUndo());
        pManager->Clear();
    }
}

// OK that replaces a leftover member of a generated label writes the new
// member where the write stands, in the order of the rows; so opening the
// editor again and pressing OK gives the same file. (Replaced where the
// leftover stood, the member came back in its row's place only at the
// second OK.)
TEST_F(CmdInfoWrite, ASecondUnchangedOkAfterALeftoverIsReplacedGivesTheSameFile)
{
    const struct {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"a message",
         [&] {
             AddElem(Messages(), "QORDRead_CInfo_Gr003_Msg001",
                     {{ITEMTYPE_NAME, "mine"}, {ITEMTYPE_MESSAGE_TYPE, "OTHER"}});
         }},
        {"a command-information member", [&] { AddElem(CommIfData(), "CInfo_C_Gr003", {{ITEMTYPE_NAME, "mine"}}); }},
        {"a block member in other letter case",
         [&] { AddElem(BlockData(), "cinfo_b_gr003", {{ITEMTYPE_NAME, "mine"}}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveTwo();
        c.leave();
        QByteArray first;
        {
            CCmdInfoController controller(&m_utility, &m_frame);
            CDataCmdOperator rows;
            ASSERT_EQ(controller.Load(rows), CNVSTATUS_OK) << m_messages.m_arrMessages.value(0).text.toStdString();
            rows.GetRows().Add(MoreReadCommand("ReadAgain", "again"));
            ASSERT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_OK);
            first = ProjectFile();
            EXPECT_FALSE(first.contains("mine"));
        }
        CCmdInfoController controller(&m_utility, &m_frame);
        CDataCmdOperator rows;
        ASSERT_EQ(controller.Load(rows), CNVSTATUS_OK) << m_messages.m_arrMessages.value(0).text.toStdString();
        ASSERT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_OK);
        EXPECT_EQ(ProjectFile().toStdString(), first.toStdString());
    }
}
