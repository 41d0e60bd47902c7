/*
 * Checks the commands that add a part or a section to a profile: first what they build when they
 * are configured, then what Execute, Undo and Redo do to the tree. Stub plug-ins supply template
 * rows through a CCommonUtility, which the commands reach through a recording frame, and the
 * frame's list of calls shows how the views were told. Configuring builds the new node but leaves
 * the profile as it was; the node enters the tree when a command manager executes the command. The
 * commands hold pointers into the fixture's profile, so they have to be gone before it.
 */
#include "editor/CreationCommands.h"

#include "EditorTestSupport.h"
#include "core/CommonUtility.h"
#include "editor/CommandRegistry.h"
#include "platform/CheckedIndex.h"
#include "tests/plugin_api/StubPlugins.h"

#include <gtest/gtest.h>

#include <QDir>

#include <memory>

using namespace editor_test;
using namespace ProfileInnerConst;

namespace {

// The texts derive from the label, so a test can tell which field landed in which item: Row("x")
// carries x_2, COMMON, x_name and INT16.
_ST_CT_ELEM_INFO Row(const QString& label, std::vector<QString> data = {})
{
    return {label, label + "_2", "COMMON", label + "_name", "INT16", std::move(data)};
}

// The two lists bear different labels, "blk" and "if", so the section test can see which of them
// the command asked for.
class CTemplateFormatPlugin final : public CStubProfilePlugin
{
public:
    void GetExtensions(QString*) override {}
    void GetBlockInfoElements(CElemInfoArray* pRows) override { pRows->append(Row("blk", {"a", "b", "c"})); }
    void GetCommIfInfoElements(CElemInfoArray* pRows) override { pRows->append(Row("if")); }
};

class CTemplateDeviceModelPlugin final : public CStubDeviceModelPlugin
{
public:
    explicit CTemplateDeviceModelPlugin(QString label) : m_strLabel(std::move(label)) {}
    int IsTargetProfile(QString, int) override { return 1; }
    // Appends, so a list that is not fresh would show.
    void GetCommIfElements(CElemInfoArray* pRows) override { pRows->append(Row(m_strLabel)); }
    int IsTargetCommIF(QString) override { return 1; }

    QString m_strLabel;
};

// A frame whose service object has a format plug-in and two device models.
struct CreationFixture {
    // Members are destroyed in reverse order, so the frame and the utility go before the plug-ins
    // and the profile whose addresses they hold.
    CMSF_Profile_ProfileData profile;
    CTemplateFormatPlugin format;
    CTemplateDeviceModelPlugin model1{"m1"};
    CTemplateDeviceModelPlugin model2{"m2"};
    CCommonUtility utility{QDir::tempPath()};

    class Frame : public RecordingFrame
    {
    public:
        CCommonUtility* GetCommonUtility() override { return pUtility; }
        CCommonUtility* pUtility = nullptr;
    } frame;

    CreationFixture()
    {
        _ST_DLL_PROFILE formatRecord;
        formatRecord.pPlugin = &format;
        utility.m_arrProfilePlugin.append(formatRecord);
        // The order of registration matters: the COMM_IF case expects the rows of m1 before those
        // of m2.
        for (auto* pModel : {&model1, &model2}) {
            _ST_DLL_DEVICE_MODEL record;
            record.pPlugin = pModel;
            utility.m_arrDeviceModelPlugin.append(record);
        }
        frame.pUtility = &utility;
        frame.pProfile = &profile;
    }
    ~CreationFixture()
    {
        // The plug-ins are this fixture's members, not loaded libraries.
        utility.m_arrProfilePlugin.clear();
        utility.m_arrDeviceModelPlugin.clear();
        utility.FreeSettings();
    }
};

// Creating by name goes through the command registry, so a missing or wrong registration shows as
// a null pointer from the cast. The caller owns the command until it hands it to a manager.
template <class T>
T* CreateCreationCommand(const char* name)
{
    return dynamic_cast<T*>(CreateCommand(GetCommandRegistry(), name));
}

QStringList PartLabels(const CMSF_Profile_SectionInfo* pSection)
{
    QStringList labels;
    for (const auto* pPart : pSection->m_arrParts)
        labels << pPart->m_strLabel;
    return labels;
}

// Gives each item as type=text, such as 5=INT16. It reads value 0 of each item, so every item must
// hold at least one value.
QStringList ItemTexts(const CMSF_Profile_ElemInfo* pElem)
{
    QStringList texts;
    for (const auto* pItem : pElem->m_arrItems)
        texts << QString::number(pItem->m_dwItemType) + "=" + pItem->GetDataAt(0).strText;
    return texts;
}

}  // namespace

// The requested count has a lower bound that depends on the part type: a CONDITION part asked for
// 0 or 1 elements gets 2, and a BLOCK_PARAMETER part asked for -3 gets none.
TEST(CreationCommands, ANewPartGetsItsElements)
{
    struct Case {
        quint32 partType;
        qint32 nCount;
        int nElems;
    };
    const Case cases[] = {
        {PARTTYPE_CONDITION, 0, 2}, {PARTTYPE_CONDITION, 1, 2}, {PARTTYPE_CONDITION, 5, 5},
        {PARTTYPE_BLOCK_PARAMETER, -3, 0}, {PARTTYPE_BLOCK_PARAMETER, 4, 4}, {PARTTYPE_STRUCT, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partType * 100 + c.nCount);
        CreationFixture f;
        CMSF_Profile_SectionInfo* pSection = AddSection(f.profile, "B", SECTIONTYPE_BLOCK);
        std::unique_ptr<CAddPartCommand> pCommand(CreateCreationCommand<CAddPartCommand>("CAddPartCommand"));
        // Each part type is offered the same second label and condition number; the checks below
        // show that STRUCT alone keeps the label and CONDITION alone the number.
        pCommand->CreatePart(&f.frame, c.partType, pSection, {"P", "c", "L2", 3, 4, c.nCount});
        CMSF_Profile_PartInfo* pPart = pCommand->m_pPartInfo;
        ASSERT_NE(pPart, nullptr);
        EXPECT_EQ(pPart->m_arrElems.size(), c.nElems);
        EXPECT_EQ(pPart->m_strLabel2, c.partType == PARTTYPE_STRUCT ? "L2" : "");
        EXPECT_EQ(pPart->m_dwConditionNumber, c.partType == PARTTYPE_CONDITION ? 3u : 0u);
        // The command was configured but not executed, so the section must still be empty.
        EXPECT_TRUE(pSection->m_arrParts.isEmpty());
    }
}

// A replacement part takes its elements from the profile's DEVICE_INFO part, so the requested
// count of 20 has no effect and the two source elements decide.
TEST(CreationCommands, AReplacementPartCopiesTheDeviceInformation)
{
    CreationFixture f;
    CMSF_Profile_PartInfo* pInfo = AddPart(AddSection(f.profile, "D", SECTIONTYPE_DEVICE), "Info", PARTTYPE_DEVICE_INFO);
    CMSF_Profile_ElemInfo* pSource = AddElem(pInfo, "Version");
    CAddSecCommand::SetTemplateItems(pSource, Row("Version", {"1"}));
    AddElem(pInfo, "DeviceModel");
    CMSF_Profile_SectionInfo* pSection = AddSection(f.profile, "B", SECTIONTYPE_BLOCK);
    CAddPartCommand command;
    command.CreatePart(&f.frame, PARTTYPE_DEVICE_INFO_REPLACE, pSection, {"R", "", "", 0, 0, 20});
    ASSERT_EQ(ElemLabels(command.m_pPartInfo), (QStringList{"Version", "DeviceModel"}));
    CMSF_Profile_ElemInfo* pCopy = command.m_pPartInfo->m_arrElems[0];
    // The copied element must point to its new part; a parent pointer taken over from the source
    // would lead back into the device section.
    EXPECT_EQ(pCopy->m_pParentPart, command.m_pPartInfo);
    EXPECT_EQ(ItemTexts(pCopy), ItemTexts(pSource));
    // Equal texts but different objects: with a shared item, a change in one part would also
    // change the other.
    EXPECT_NE(pCopy->m_arrItems[0], pSource->m_arrItems[0]);

    // Without a DEVICE_INFO part the setup throws and builds nothing.
    CMSF_Profile_ProfileData empty;
    // The source is looked up through the frame's profile, so an empty one there takes it away
    // even though pSection still lies in f.profile.
    f.frame.pProfile = &empty;
    CAddPartCommand failing;
    EXPECT_THROW(failing.CreatePart(&f.frame, PARTTYPE_DEVICE_INFO_REPLACE, pSection, {"R", "", "", 0, 0, 1}),
                 CInvalidArgException);
}

// The section type decides the type of the information part and its template rows. A COMM_IF
// section joins the format's row with one from each device model, while DEVICE falls back to
// PARTTYPE_UNKNOW_PART without elements.
TEST(CreationCommands, ANewSectionGetsItsInformationPartFromTheTemplates)
{
    struct Case {
        quint32 sectionType;
        quint32 partType;
        QStringList elems;
    };
    const Case cases[] = {
        {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO, {"blk"}},
        {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO, {"if", "m1", "m2"}},
        {SECTIONTYPE_DEVICE, PARTTYPE_UNKNOW_PART, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sectionType);
        CreationFixture f;
        CAddSecCommand command;
        command.CreateSection(&f.frame, c.sectionType, "S", "sc", "I", "ic");
        CMSF_Profile_SectionInfo* pSection = command.m_pSectionInfo;
        ASSERT_EQ(pSection->m_arrParts.size(), 1);
        CMSF_Profile_PartInfo* pPart = pSection->m_arrParts[0];
        EXPECT_EQ(pPart->m_dwPartType, c.partType);
        EXPECT_EQ(pPart->m_strLabel, "I");
        EXPECT_EQ(pPart->m_pParentSection, pSection);
        // The parent pointer is set while configuring, before the profile lists the section, as
        // the last check of this loop shows.
        EXPECT_EQ(pSection->m_pParentProfile, &f.profile);
        EXPECT_EQ(ElemLabels(pPart), c.elems);
        EXPECT_TRUE(f.profile.m_arrSections.isEmpty());
    }
}

// The fields after the label become items of type 2 to 6, and the data list is joined with line
// feeds into one text, so a, b and c give a single item 6.
TEST(CreationCommands, TemplateRowsGiveFiveItems)
{
    CMSF_Profile_ElemInfo elem;
    CAddSecCommand::SetTemplateItems(&elem, Row("x", {"a", "b", "c"}));
    EXPECT_EQ(ItemTexts(&elem),
              (QStringList{"2=x_2", "3=COMMON", "4=x_name", "5=INT16", "6=a\nb\nc"}));
    CMSF_Profile_ElemInfo empty;
    // Empty fields still make their items, so code that looks for one of the five types finds it.
    CAddSecCommand::SetTemplateItems(&empty, {"y", "", "", "", "", {}});
    EXPECT_EQ(ItemTexts(&empty), (QStringList{"2=", "3=", "4=", "5=", "6="}));
    EXPECT_EQ(empty.m_arrItems[4]->m_pParentElem, &empty);

    // Templates need a format plug-in.
    RecordingFrame bare;
    CAddSecCommand command;
    EXPECT_THROW(command.CreateSection(&bare, SECTIONTYPE_BLOCK, "S", "", "I", ""), CInvalidArgException);
}

// Each pass stops at another stage and then tears everything down, because a node outside the tree
// and one inside it need different owners; a mix-up would end in a double delete or a leak.
TEST(CreationCommands, ExecuteUndoRedoAndWhoFreesTheNode)
{
    enum Step { Configured, Executed, Undone, Redone };
    for (Step step : {Configured, Executed, Undone, Redone}) {
        SCOPED_TRACE(step);
        CreationFixture f;
        CMSF_Profile_SectionInfo* pBlock = AddSection(f.profile, "B", SECTIONTYPE_BLOCK);
        AddPart(pBlock, "p");
        // A neighbour whose label differs only in case must survive the undo.
        AddPart(pBlock, "NEW");
        TestCommandManager manager;
        auto* pPart = CreateCreationCommand<CAddPartCommand>("CAddPartCommand");
        pPart->CreatePart(&f.frame, PARTTYPE_BLOCK_PARAMETER, pBlock, {"new", "", "", 0, 0, 2});
        auto* pSection = CreateCreationCommand<CAddSecCommand>("CAddSecCommand");
        pSection->CreateSection(&f.frame, SECTIONTYPE_BLOCK, "S2", "", "Info", "");
        // No manager has taken these commands, so the test deletes them itself; in the other
        // stages they are left to the manager.
        if (step == Configured) {
            delete pPart;
            delete pSection;
            continue;
        }
        ASSERT_TRUE(manager.Execute(pPart));
        ASSERT_TRUE(manager.Execute(pSection));
        if (step >= Undone) {
            // Two commands were executed, so two steps are undone, the section first and then the
            // part.
            manager.Undo();
            manager.Undo();
        }
        if (step == Redone) {
            manager.Redo();
            manager.Redo();
        }
        const bool bIn = step != Undone;
        EXPECT_EQ(PartLabels(pBlock), bIn ? QStringList({"p", "NEW", "new"}) : QStringList({"p", "NEW"}));
        EXPECT_EQ(f.profile.m_arrSections.size(), bIn ? 2 : 1);
        if (step == Executed) {
            const std::vector<std::string> calls = {"expand B 1", "select new", "rebuild",
                                                    "expand S2 0", "select S2", "rebuild"};
            EXPECT_EQ(f.frame.calls, calls);
        }
        if (step == Undone) {
            const std::vector<std::string> calls = {"closesec S2", "neighbour S2", "rebuild",
                                                    "close new",   "neighbour new", "rebuild"};
            // The first six calls come from the two Execute calls, so the calls of the undo steps
            // start at index 6.
            EXPECT_EQ(std::vector<std::string>(f.frame.calls.begin() + 6, f.frame.calls.end()), calls);
        }
        // The manager lets go of the commands while the profile they point into still exists.
        manager.Clear();
    }
}
