// The property dialog, driven through its boxes and its OK handler without
// being shown, with the program's texts, the real label checks and the
// KVD+ 4.0 format plug-in from the program folder.
#include "EditorTestSupport.h"

#include "core/CommonUtility.h"
#include "core/HoldableText.h"
#include "editor/CommandManager.h"
#include "editor/DialogEditProperty.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "platform/XmlText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace editor_test;
using namespace ProfileInnerConst;

namespace {

// Passes the profile and the label check on to the service object, so a duplicate is judged
// against the real tree and not by a canned answer.
class PropertyFrame : public RecordingFrame
{
public:
    CMSF_Profile_ProfileData* GetCurrentProfile() override { return pUtility->m_pProfile; }
    CCommonUtility* GetCommonUtility() override { return pUtility; }
    int CheckNodeName(const QString& label, const void* parent, int kind) override
    {
        return pUtility->CheckNodeName(label, parent, kind);
    }
    void ReopenPartView(CMSF_Profile_PartInfo* pPart) override { calls.push_back("reopen " + NodeName(pPart)); }
    void RetitlePartView(const QString& sectionLabel, const QString& partLabel) override
    {
        calls.push_back("retitle " + sectionLabel.toStdString() + "." + partLabel.toStdString());
    }
    CCommonUtility* pUtility = nullptr;
};

// The tree holds the names the cases collide with: "Used" beside "Par" in one section, and "Other"
// beside "Blk" in the profile. The condition part starts with 5 conditions and 3 results, and the
// counting tests lower or keep these numbers.
class DialogEditPropertyTest : public editor_test::CProgramTextsTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone; the wrapper stops
        // this one too, so it does not go on without the program's texts.
        ASSERT_NO_FATAL_FAILURE(CProgramTextsTest::SetUp());
        ASSERT_TRUE(m_dir.isValid());
        m_pUtility = std::make_unique<CCommonUtility>(m_dir.path());
        // The format has to be chosen in the settings before the folder is loaded; the load below
        // then counts one plug-in.
        m_pUtility->m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
        ASSERT_EQ(m_pUtility->LoadProfilePluginFromFolder(TALLISKER_PROGRAM_DIR "/PublicPlugin/"), 1);
        m_pUtility->m_pProfile = new CMSF_Profile_ProfileData;
        m_pUtility->m_bProfileOpen = 1;
        m_frame.pUtility = m_pUtility.get();

        m_pSection = AddSection(Profile(), "Blk", SECTIONTYPE_BLOCK);
        AddSection(Profile(), "Other", SECTIONTYPE_BLOCK);
        m_pParameter = AddPart(m_pSection, "Par");
        AddPart(m_pSection, "Used");
        m_pCondition = AddPart(m_pSection, "Cond", PARTTYPE_CONDITION);
        m_pCondition->m_dwConditionNumber = 5;
        m_pCondition->m_dwResultNumber = 3;
    }

    void TearDown() override
    {
        // The history goes first, since its commands hold pointers into the profile deleted next.
        CommandManager::GetInstance()->Clear();
        delete m_pUtility->m_pProfile;
        m_pUtility->m_pProfile = nullptr;
        // A test may have listed a model record without a plug-in object, so the list is emptied
        // before the plug-ins are unloaded.
        m_pUtility->m_arrDeviceModelPlugin.clear();
        m_pUtility->UnloadPlugins();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        CProgramTextsTest::TearDown();
    }

    CMSF_Profile_ProfileData& Profile() { return *m_pUtility->m_pProfile; }

    // The dialog is not shown here, so its initialisation is called by hand. It keeps a pointer to
    // the fixture's frame and must go before the fixture does.
    std::unique_ptr<CDialogEditProperty> Open(const CProfileNodeRef& node)
    {
        auto pDialog = std::make_unique<CDialogEditProperty>(&m_frame, node);
        pDialog->OnInitDialog();
        return pDialog;
    }

    // Counts the steps by undoing until nothing is left and then redoing the same number, so the
    // tree ends as it began and steps undone earlier stay undone. The frame records the calls this
    // causes.
    static int HistorySize()
    {
        int n = 0;
        CommandManager* pManager = CommandManager::GetInstance();
        for (; pManager->CanUndo(); ++n)
            pManager->Undo();
        for (int i = 0; i < n; ++i)
            pManager->Redo();
        return n;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CCommonUtility> m_pUtility;
    PropertyFrame m_frame;
    CMSF_Profile_SectionInfo* m_pSection = nullptr;
    CMSF_Profile_PartInfo* m_pParameter = nullptr;
    CMSF_Profile_PartInfo* m_pCondition = nullptr;
};

}  // namespace

TEST_F(DialogEditPropertyTest, NamesAreCheckedOnlyWhenTheyChangeBeyondLetterCase)
{
    struct Case {
        const char* name;
        CProfileNodeRef node;
        QString typed;
        unsigned message;  // 0: accepted
        QStringList inserts;
    };
    // The expected insert is put together from the program's own texts around the typed name, so
    // it follows a change of their wording.
    const QString prefix = LoadResourceString(109);
    // The colliding names are typed in another letter case than the labels in the tree, "used"
    // against "Used" and "other" against "Other", so the duplicate check has to ignore case. "PAR"
    // passes because the label it matches is the node's own.
    const Case cases[] = {
        {"case only: no duplicate check against itself", m_pParameter, "PAR", 0, {}},
        {"sibling has the name", m_pParameter, "used", 10017, {"used"}},
        {"leading digit", m_pParameter, "1abc", 63354, {prefix + "1abc" + LoadResourceString(126)}},
        {"accented letter", m_pParameter, QString::fromUtf8("Par\xC3\xA9"), 10047, {}},
        {"section name taken in the profile", m_pSection, "other", 10017, {"other"}},
        {"section renamed", m_pSection, "Blk2", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case starts its message list empty, which the count of exactly
        // one below relies on.
        CMessageRecorder recorder;
        auto pDialog = Open(c.node);
        pDialog->m_pName->setText(c.typed);
        ST_NODE_PROPERTY property;
        EXPECT_EQ(pDialog->CheckInput(property), c.message);
        if (c.message == 0) {
            EXPECT_TRUE(recorder.m_arrMessages.isEmpty());
            EXPECT_EQ(property.strName, c.typed);
        } else {
            ASSERT_EQ(recorder.m_arrMessages.size(), 1);
            EXPECT_EQ(recorder.m_arrMessages[0].id, c.message);
            EXPECT_EQ(recorder.m_arrMessages[0].inserts, c.inserts);
        }
    }
}

// Leaving the name alone skips the duplicate check but not the check for accented letters, so a
// label already in the profile can still stop OK.
TEST_F(DialogEditPropertyTest, AnAccentedNameIsRefusedEvenWhenUnchanged)
{
    m_pParameter->m_strLabel = QString::fromUtf8("\xC3\x84rger");
    CMessageRecorder recorder;
    auto pDialog = Open(m_pParameter);
    pDialog->OnOK();
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].id, 10047u);
    // The refusal comes before a command is made, so there is nothing to undo.
    EXPECT_EQ(HistorySize(), 0);
}

TEST_F(DialogEditPropertyTest, CountBoxesTakeWholeNumbersOfAnyBaseFrom1To32)
{
    struct Case {
        QString text;
        quint32 value;  // 0: refused
    };
    // A prefix chooses the base: 0x10 is 16 and 010 is octal, so 8. A blank in front is skipped,
    // but one behind the digits refuses the text, as does a value outside 1 to 32.
    const Case cases[] = {{"0x10", 16}, {"010", 8}, {" 7", 7}, {"32", 32}, {"5 ", 0},
                          {"33", 0},    {"", 0},    {"0", 0},  {"x", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        CMessageRecorder recorder;
        auto pDialog = Open(m_pCondition);
        pDialog->m_pConditionNumber->setText(c.text);
        ST_NODE_PROPERTY property;
        const unsigned message = pDialog->CheckInput(property);
        if (c.value == 0) {
            EXPECT_EQ(message, 10049u);
            ASSERT_EQ(recorder.m_arrMessages.size(), 1);
            EXPECT_EQ(recorder.m_arrMessages[0].inserts, QStringList{c.text});
        } else {
            // Values below 5 ask first; the recorder says Cancel.
            EXPECT_EQ(message, c.value < 5 ? 10051u : 0u);
            if (c.value >= 5) {
                EXPECT_EQ(property.nConditionNumber, c.value);
            }
        }
    }
    CMessageRecorder recorder;
    auto pDialog = Open(m_pCondition);
    // 0x21 is 33, one above the limit. The conditions box still holds its valid 5, so the message
    // is the one for results.
    pDialog->m_pResultNumber->setText("0x21");
    ST_NODE_PROPERTY property;
    EXPECT_EQ(pDialog->CheckInput(property), 10050u);
}

// Lowering a count asks before it goes on, and the question about conditions covers the results as
// well, so lowering both gives 10051 alone.
TEST_F(DialogEditPropertyTest, LoweringCountsAsksOneQuestionAndOkAddsTheCommand)
{
    struct Case {
        const char* name;
        QString conditions, results;
        QList<int> answers;
        QList<unsigned> asked;
        int executed;
    };
    const Case cases[] = {
        {"conditions lowered, OK", "3", "3", {IDOK}, {10051}, 1},
        {"both lowered asks only for the conditions", "3", "1", {IDOK}, {10051}, 1},
        {"results lowered, Cancel", "5", "2", {IDCANCEL}, {10052}, 0},
        {"nothing changed still adds a command", "5", "3", {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Commands of the previous case would otherwise be counted by HistorySize below.
        CommandManager::GetInstance()->Clear();
        CMessageRecorder recorder;
        recorder.m_arrAnswers = c.answers;
        auto pDialog = Open(m_pCondition);
        pDialog->m_pConditionNumber->setText(c.conditions);
        pDialog->m_pResultNumber->setText(c.results);
        pDialog->OnOK();
        QList<unsigned> asked;
        for (const ST_SHOWN_MESSAGE& message : recorder.m_arrMessages)
            asked << message.id;
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(HistorySize(), c.executed);
        // A QDialog's result starts as Rejected, so for the cancelled question this shows that
        // OnOK did not accept the dialog.
        EXPECT_EQ(pDialog->result(), c.executed ? QDialog::Accepted : QDialog::Rejected);
        if (c.executed) {
            EXPECT_EQ(m_pCondition->m_dwConditionNumber, c.conditions.toUInt());
            // Puts the counts back to 5 and 3, which the next case starts from and the checks
            // below confirm.
            CommandManager::GetInstance()->Undo();
        }
        EXPECT_EQ(m_pCondition->m_dwConditionNumber, 5u);
        EXPECT_EQ(m_pCondition->m_dwResultNumber, 3u);
    }
}

TEST_F(DialogEditPropertyTest, LayoutsFollowTheNodeAndTheDeviceModel)
{
    m_pCondition->m_strComment = "cc";
    auto pCondition = Open(m_pCondition);
    // The dialog is not shown, so isVisible would be false for each of its boxes; isHidden tells
    // which ones the layout hid on purpose.
    EXPECT_FALSE(pCondition->m_pConditionNumber->isHidden());
    EXPECT_EQ(pCondition->m_pConditionNumber->text(), "5");
    EXPECT_EQ(pCondition->m_pResultNumber->text(), "3");
    EXPECT_TRUE(pCondition->m_pLabel2->isHidden());
    EXPECT_EQ(pCondition->m_editComment->text(), "cc");
    EXPECT_EQ(pCondition->m_pNameCaption->text(), LoadResourceString(2804));
    EXPECT_EQ(pCondition->windowTitle(), LoadResourceString(2801));

    auto pSection = Open(m_pSection);
    EXPECT_EQ(pSection->size(), QSize(330, 260));
    EXPECT_EQ(pSection->m_pOK->pos(), QPoint(55, 190));
    EXPECT_TRUE(pSection->m_pConditionNumber->isHidden());
    EXPECT_EQ(pSection->m_pNameCaption->text(), LoadResourceString(2802));
    EXPECT_EQ(pSection->m_pName->maxLength(), 32);

    // The name box enables OK while it holds text.
    pSection->m_pName->setText("");
    EXPECT_FALSE(pSection->m_pOK->isEnabled());
    pSection->m_pName->setText("x");
    EXPECT_TRUE(pSection->m_pOK->isEnabled());

    // A STRUCT part shows its second label only under device models of kind 9 or 10.
    CMSF_Profile_PartInfo* pStruct = AddPart(m_pSection, "St", PARTTYPE_STRUCT);
    pStruct->m_strLabel2 = "L2";
    // The second STRUCT part supplies the label "M2" that the shown field collides with further
    // down.
    CMSF_Profile_PartInfo* pStruct2 = AddPart(m_pSection, "St2", PARTTYPE_STRUCT);
    pStruct2->m_strLabel2 = "M2";
    auto pHidden = Open(pStruct);
    EXPECT_TRUE(pHidden->m_pLabel2->isHidden());
    ST_NODE_PROPERTY property;
    // The hidden field still hands back the stored second label; without that, OK would wipe a
    // label the user could not see.
    EXPECT_EQ(pHidden->CheckInput(property), 0u);
    EXPECT_EQ(property.strLabel2, "L2");

    _ST_DLL_DEVICE_MODEL model;
    // The kind is all this record carries; TearDown takes it out of the list before the plug-ins
    // are unloaded.
    model.nKind = 10;
    m_pUtility->m_arrDeviceModelPlugin.append(model);
    auto pShown = Open(pStruct);
    EXPECT_FALSE(pShown->m_pLabel2->isHidden());
    EXPECT_EQ(pShown->m_pLabel2->text(), "L2");
    CMessageRecorder recorder;
    pShown->m_pLabel2->setText("M2");
    // "M2" belongs to the other STRUCT part and is refused, while the free "N2" passes just below.
    EXPECT_EQ(pShown->CheckInput(property), 10055u);
    pShown->m_pLabel2->setText("N2");
    EXPECT_EQ(pShown->CheckInput(property), 0u);
    EXPECT_EQ(property.strLabel2, "N2");
}

TEST_F(DialogEditPropertyTest, TheSpecialToolInformationNameIsGuarded)
{
    CMSF_Profile_SectionInfo* pDevice = AddSection(Profile(), "Dev", SECTIONTYPE_DEVICE);
    CMSF_Profile_PartInfo* pInfo = AddPart(pDevice, "DevInfo", PARTTYPE_DEVICE_INFO);
    CMessageRecorder recorder;
    auto pOnly = Open(pInfo);
    EXPECT_EQ(pOnly->m_nDeviceInfoCount, 1);
    // With a single DEVICE_INFO part in the device section, that part may not take the special
    // name.
    pOnly->m_pName->setText("P_SpecialToolInfo");
    ST_NODE_PROPERTY property;
    EXPECT_EQ(pOnly->CheckInput(property), 10053u);

    CMSF_Profile_PartInfo* pSpecial = AddPart(pDevice, "P_SpecialToolInfo", PARTTYPE_DEVICE_INFO);
    // Opened anew after the second part was added, so the count is 2. The part that bears the
    // special name has its box locked, while its neighbour can still be renamed.
    auto pKept = Open(pSpecial);
    EXPECT_EQ(pKept->m_nDeviceInfoCount, 2);
    EXPECT_FALSE(pKept->m_pName->isEnabled());
    EXPECT_TRUE(Open(pInfo)->m_pName->isEnabled());
}

// What a paste put into the fields and no profile file can hold is left out
// before the rules look at the texts; the user is told once for all fields.
TEST_F(DialogEditPropertyTest, CharactersNoFileCanHoldAreLeftOutOfTheFieldsWithOneMessage)
{
    CMessageRecorder recorder;
    auto pDialog = Open(m_pParameter);
    // The hex escape ends at the r, which is no hex digit, so U+001B stands between a and r.
    pDialog->m_pName->setText(QStringLiteral("Pa\x1br"));
    pDialog->m_editComment->setText(QStringLiteral("one\vtwo\x0c"));
    ST_NODE_PROPERTY property;
    EXPECT_EQ(pDialog->CheckInput(property), 0u);
    EXPECT_EQ(property.strName, QStringLiteral("Par"));
    EXPECT_EQ(property.strComment, QStringLiteral("onetwo"));
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].id, IDS_NON_XML_CHARS_DROPPED);
    // One character left the name and two left the comment, which makes 3; the code point named is
    // the first one dropped, from the name box.
    EXPECT_EQ(recorder.m_arrMessages[0].inserts, (QStringList{"3", "U+001B"}));
}
