// The system-setting dialog over fixture plug-ins of every profile type it
// treats specially, and the start-up that needs it.
#include "WindowTestSupport.h"

#include "editor/RadioListBox.h"
#include "shell/DialogSystemSetting.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>

using namespace window_test;

namespace {

const QString kFixtures = QStringLiteral(SHELL_FIXTURE_DIR);

// A program folder holding only the named fixture plug-ins, with the
// program's texts selected and every library's destruction logged.
class CTypeFolder
{
public:
    // The initializer loads only the texts; the utility is created last in the body, once the
    // plug-in folder is filled, the log is named and the string table is selected.
    explicit CTypeFolder(const QStringList& plugins)
        : m_resources(CResourceModule::Load(kBuiltProgram + "/Tallisker_RC.so"))
    {
        // A failed copy is reported without stopping, since GoogleTest's fatal assertions cannot
        // be used in a constructor.
        for (const QString& plugin : plugins)
            EXPECT_TRUE(CopyFile(kFixtures + '/' + plugin, m_dir.path() + "/PublicPlugin/" + plugin)) << plugin.toStdString();
        QDir(m_dir.path()).mkpath("PrivatePlugin");
        // A QTemporaryFile has no name until it is opened, so this has to come before the name
        // goes into the environment.
        m_log.open();
        qputenv("SETTING_PLUGIN_LOG", m_log.fileName().toLocal8Bit());
        SetCurrentStringTable(&m_resources->Strings());
        m_pUtility = std::make_unique<CCommonUtility>(m_dir.path());
    }

    ~CTypeFolder()
    {
        // Plug-ins and settings are given up explicitly while the texts and the log variable are
        // still in place. After a cancelled dialog this runs on plug-in lists that are already
        // empty.
        m_pUtility->UnloadPlugins();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        // The selected table lives inside m_resources, which is destroyed after this body;
        // clearing the selection keeps a dangling pointer from staying behind for the next test.
        SetCurrentStringTable(nullptr);
        qunsetenv("SETTING_PLUGIN_LOG");
    }

    CCommonUtility& Utility() { return *m_pUtility; }
    QString Path() const { return m_dir.path(); }

    // The display names of the plug-ins whose service object was destroyed, sorted.
    QStringList Released()
    {
        // Reads the log by name through a second handle, so it can be called repeatedly while
        // m_log stays open. Repeated names are kept, so an object destroyed twice makes a
        // comparison fail; sorting makes the order of destruction irrelevant.
        QFile file(m_log.fileName());
        file.open(QIODevice::ReadOnly);
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CResourceModule> m_resources;
    QTemporaryFile m_log;
    std::unique_ptr<CCommonUtility> m_pUtility;
};

// Three format plug-ins, then three device models. The rXM formats appear in the dialog under KVD+
// names: "rXM [2.0]" is shown as "KVD+[2.2]", and "rXM [1.1]" as "KVD+[1.1]".
const QStringList kAllTypes{"KVD+_4.3.so", "rXM.so", "rXM_1.1.so", "TsnModel.so", "QZ7.so", "QSNET.so"};

QStringList ComboTexts(const QComboBox* pCombo)
{
    QStringList texts;
    for (int i = 0; i < pCombo->count(); ++i)
        texts.append(pCombo->itemText(i));
    return texts;
}

QStringList ListTexts(const QListWidget* pList)
{
    QStringList texts;
    for (int i = 0; i < pList->count(); ++i)
        texts.append(pList->item(i)->text());
    return texts;
}

// Chooses the profile type the way the user does: the arrow keys on the combo box.
void ChooseType(CDialogSystemSetting& dialog, int index)
{
    // Moves downwards only: an index at or above the current one leaves the choice alone, and one
    // past the last entry would never end the loop.
    while (dialog.m_pTypeCombo->currentIndex() < index)
        QTest::keyClick(dialog.m_pTypeCombo, Qt::Key_Down);
}

void ClickEntry(CRadioListBox* pList, const QString& text)
{
    const QList<QListWidgetItem*> items = pList->findItems(text, Qt::MatchExactly);
    // Guards items[0] and rejects duplicate names. A failure returns from this helper only, so
    // callers go on and have to notice the missing selection themselves.
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    // Item views take mouse events on their viewport, and visualItemRect gives coordinates
    // relative to it.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(items[0]).center());
}

}  // namespace

TEST(SystemSettingDialogTest, SecondFamilyTypesAreShownUnderTheirCounterparts)
{
    CTypeFolder folder(kAllTypes);
    // The list has to be built before the dialog is constructed, because the constructor already
    // fills the combo box from it.
    ASSERT_EQ(folder.Utility().BuildProfileTypeList(), 1);
    CAddMenuInfoArray menus;
    CDialogSystemSetting dialog(folder.Utility(), &menus);
    EXPECT_EQ(ComboTexts(dialog.m_pTypeCombo), (QStringList{"KVD+[4.3]", "KVD+[2.2]", "KVD+[1.1]"}));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // Without a saved type the first shown name is chosen.
    const QStringList expected[] = {{"Vortan IE TSN [1.6]"}, {"QZ7 [1.0]"}, {"Brindle QSNET [1.0]"}};
    // Indexes rise because ChooseType cannot go back up. Each type lists only the device model
    // that belongs to it, so changing the type has to refill the list.
    for (int index = 0; index < 3; ++index) {
        ChooseType(dialog, index);
        EXPECT_EQ(dialog.m_pTypeCombo->currentIndex(), index);
        EXPECT_EQ(ListTexts(dialog.m_pDeviceList), expected[index]) << index;
        // Even a list with a single entry has nothing preselected: OK waits for a click on a
        // device model.
        EXPECT_FALSE(dialog.m_pOkButton->isEnabled());
    }
    // Saves a picture of the dialog only when the variable names a folder; otherwise the test
    // leaves none.
    if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR"))
        dialog.grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/system-setting.png");
    dialog.close();
}

TEST(SystemSettingDialogTest, OkSavesTheChoiceAndKeepsOnlyItsLibraries)
{
    // The first three members set up the run; the others are what has to hold after OK. The kind
    // is checked through the add-on menu entry's command id.
    struct Case {
        int typeIndex;
        QString entry;
        int bConfiguredBefore;
        QString type, formatFile, modelFile;
        int kind;
        QStringList released;
        QList<unsigned> messages;
    };
    // Six libraries are loaded and two are kept, so four names are expected in each released list.
    // They are in sorted order, as Released() returns them.
    const Case cases[] = {
        {0, "Vortan IE TSN [1.6]", 0, "KVD+[4.3]", "KVD+_4.3.so", "TsnModel.so", 16,
         {"Brindle QSNET", "QZ7", "rXM [1.1]", "rXM [2.0]"}, {}},
        // A special device model under the substitute name chooses the second family.
        {1, "QZ7 [1.0]", 1, "rXM [2.0]", "rXM.so", "QZ7.so", 9,
         {"Brindle QSNET", "KVD+[4.3]", "Vortan IE TSN", "rXM [1.1]"}, {10035}},
    };
    for (const Case& c : cases) {
        // OK unloads libraries and writes the settings file, so each case needs a folder and a
        // utility of its own.
        CTypeFolder folder(kAllTypes);
        CCommonUtility& utility = folder.Utility();
        ASSERT_EQ(utility.BuildProfileTypeList(), 1);
        // Decides whether OK speaks: a first choice (0) is silent, a choice made over a configured
        // type (1) brings message 10035.
        utility.m_bProfileTypeConfigured = c.bConfiguredBefore;
        // A choice saved without a language would be asked for at every start.
        utility.m_pSystemSetting->Language.clear();
        // Declared before the dialog, which is given its address, so that it outlives the dialog.
        CAddMenuInfoArray menus;
        CMessageRecorder messages;
        CDialogSystemSetting dialog(utility, &menus);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ChooseType(dialog, c.typeIndex);
        ClickEntry(dialog.m_pDeviceList, c.entry);
        ASSERT_TRUE(dialog.m_pOkButton->isEnabled());
        QTest::mouseClick(dialog.m_pOkButton, Qt::LeftButton);

        EXPECT_EQ(dialog.result(), 1) << c.entry.toStdString();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(Ids(messages), c.messages) << c.entry.toStdString();
        // A choice made again says what holds from now on, whatever changed.
        if (!messages.m_arrMessages.isEmpty()) {
            EXPECT_EQ(messages.m_arrMessages[0].text.toStdString(),
                      "The chosen profile type and device model are in use from now on.");
        }
        const _PROFILE_TYPE* pType = utility.m_pSystemSetting->pProfileType;
        // The real name is saved, not the one shown: the second case picks "KVD+[2.2]" and has to
        // store "rXM [2.0]".
        EXPECT_EQ(pType->DisplayValue, c.type);
        EXPECT_EQ(pType->Value, c.formatFile);
        ASSERT_EQ(pType->Contents.size(), 1);
        EXPECT_EQ(pType->Contents[0]->Value, c.modelFile);
        EXPECT_EQ(pType->Contents[0]->DisplayValue, c.entry);
        EXPECT_EQ(utility.m_bProfileTypeConfigured, 1);

        // Each library of another type destroyed its object once; the chosen ones stay.
        EXPECT_EQ(folder.Released(), c.released) << c.entry.toStdString();
        ASSERT_EQ(utility.m_arrProfilePlugin.size(), 1);
        EXPECT_EQ(utility.m_arrProfilePlugin[0].strFileName, c.formatFile);
        ASSERT_EQ(utility.m_arrDeviceModelPlugin.size(), 1);
        EXPECT_EQ(utility.m_arrDeviceModelPlugin[0].strFileName, c.modelFile);
        // The format plug-in has its mode, and the program its extensions and add-on entries.
        ASSERT_EQ(menus.size(), 1);
        // The kind of the chosen model shows in the id: 16 gives 40016 and 9 gives 40009, so a
        // format plug-in left in another mode fails here.
        EXPECT_EQ(menus[0].nCommandId, 40000 + c.kind);
        EXPECT_EQ(utility.m_strProjectExt, "kvdproj");

        // What the settings file now says, read as the next start reads it.
        CCommonUtility reader(folder.Path());
        reader.LoadSettings(reader.GetSettingsFilePath());
        // The language was emptied before the dialog ran, so it has to be filled in again by the
        // time the settings are read back.
        EXPECT_EQ(reader.m_pSystemSetting->Language, "ja");
        EXPECT_EQ(reader.m_pSystemSetting->pProfileType->Value, c.formatFile);
        ASSERT_EQ(reader.m_pSystemSetting->pProfileType->Contents.size(), 1);
        EXPECT_EQ(reader.m_pSystemSetting->pProfileType->Contents[0]->Value, c.modelFile);
        reader.FreeSettings();
    }
}

TEST(SystemSettingDialogTest, ARefusedSelectionKeepsTheDialogOpenAndCancelReleasesEverything)
{
    // One format with two device models, so the refusing one can be picked beside one that
    // accepts.
    CTypeFolder folder({"KVD+_4.3.so", "TsnModel.so", "Refuser.so"});
    CCommonUtility& utility = folder.Utility();
    ASSERT_EQ(utility.BuildProfileTypeList(), 1);
    CAddMenuInfoArray menus;
    CMessageRecorder messages;
    CDialogSystemSetting dialog(utility, &menus);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ClickEntry(dialog.m_pDeviceList, "Refuser [1.0]");
    QTest::mouseClick(dialog.m_pOkButton, Qt::LeftButton);
    EXPECT_EQ(Ids(messages), QList<unsigned>{10006});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(utility.m_pSystemSetting->pProfileType->Value.isEmpty());
    // A refusal changes nothing: no type is stored, no settings file appears, and all three
    // libraries stay loaded so that the user can choose again.
    EXPECT_TRUE(folder.Released().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(utility.GetSettingsFilePath()));

    QTest::mouseClick(dialog.m_pCancelButton, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    // Unlike OK, Cancel keeps no library: the format and both device models each log one
    // destruction.
    EXPECT_EQ(folder.Released(), (QStringList{"KVD+[4.3]", "Refuser", "Vortan IE TSN"}));
    EXPECT_TRUE(utility.m_arrProfilePlugin.isEmpty());
    EXPECT_TRUE(utility.m_arrDeviceModelPlugin.isEmpty());
}

TEST(SystemSettingDialogTest, TheSavedChoiceIsSelectedAndAnOpenProfileLocksIt)
{
    CTypeFolder folder(kAllTypes);
    CCommonUtility& utility = folder.Utility();
    ASSERT_EQ(utility.BuildProfileTypeList(), 1);
    // Settings naming the second family's type: it opens under its substitute name.
    _PROFILE_TYPE* pSaved = utility.m_pSystemSetting->pProfileType;
    // Changed in memory only, after the list is built and before the dialogs are constructed, as
    // the constructor picks the selection from these values.
    pSaved->Value = "rXM.so";
    pSaved->DisplayValue = "rXM [2.0]";
    pSaved->Contents.append(new _PROFILE_CONTENT{"QZ7", "QZ7.so", "QZ7", 0x10000});
    // The flag is set before each dialog is constructed, since the state is checked straight after
    // construction without showing it. With 0, OK is enabled at once thanks to the saved choice;
    // with 1, every control is locked and the note has text.
    for (const int bProfileOpen : {0, 1}) {
        utility.m_bProfileOpen = bProfileOpen;
        CDialogSystemSetting dialog(utility, nullptr);
        EXPECT_EQ(dialog.m_pTypeCombo->currentText(), "KVD+[2.2]");
        EXPECT_EQ(ListTexts(dialog.m_pDeviceList), QStringList{"QZ7 [1.0]"});
        EXPECT_EQ(dialog.m_pDeviceList->currentRow(), 0);
        EXPECT_EQ(dialog.m_pOkButton->isEnabled(), !bProfileOpen);
        EXPECT_EQ(dialog.m_pTypeCombo->isEnabled(), !bProfileOpen);
        EXPECT_EQ(dialog.m_pDeviceList->isEnabled(), !bProfileOpen);
        EXPECT_EQ(dialog.m_pProfileOpenNote->text().isEmpty(), !bProfileOpen);
    }
    // No profile was really opened, so the flag is put back before the fixture takes the utility
    // down.
    utility.m_bProfileOpen = 0;
}

// ---- the start-up without a configured type ------------------------------------

TEST(SystemSettingStartUpTest, WithoutSettingsTheUserChoosesTheType)
{
    for (const bool bChoose : {true, false}) {
        CProgramFolder folder(true);
        CMessageRecorder messages;
        auto app = std::make_unique<CTalliskerApp>(folder.Path());
        bool bShown = false;
        // Stands in for the modal run and must be set before InitInstance, which calls it and goes
        // by the result it returns.
        app->m_fnRunSystemSettingDialog = [&](CDialogSystemSetting& dialog) {
            bShown = true;
            dialog.show();
            // A fatal assertion would not compile here, because the lambda returns a value.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            if (bChoose) {
                EXPECT_EQ(dialog.m_pDeviceList->count(), 1);
                QTest::mouseClick(dialog.m_pDeviceList->viewport(), Qt::LeftButton, {},
                                  dialog.m_pDeviceList->visualItemRect(dialog.m_pDeviceList->item(0)).center());
                QTest::mouseClick(dialog.m_pOkButton, Qt::LeftButton);
            } else {
                QTest::mouseClick(dialog.m_pCancelButton, Qt::LeftButton);
            }
            return dialog.result();
        };
        const int started = app->InitInstance({folder.Program()});
        // Without this, a start that skipped the dialog would also skip the checks inside the
        // lambda unnoticed.
        EXPECT_TRUE(bShown);
        // One message appears whichever button is pressed; choosing a type for the first time adds
        // no second one.
        EXPECT_EQ(Ids(messages), QList<unsigned>{10001}) << bChoose;
        CCommonUtility& utility = app->m_clsCommonUtility;
        if (bChoose) {
            EXPECT_EQ(started, 1);
            ASSERT_NE(app->m_pMainWnd, nullptr);
            EXPECT_TRUE(app->m_pMainWnd->isVisible());
            EXPECT_EQ(GetDeviceModelKind(), 16u);
            EXPECT_EQ(utility.m_strProfileExt, "kvdp");
            EXPECT_EQ(utility.m_pSystemSetting->pProfileType->Value, "KVD+_4.0.so");
            EXPECT_TRUE(app->m_pMainWnd->close());
        } else {
            // Cancelling ends the start with 0 and leaves no plug-in loaded.
            EXPECT_EQ(started, 0);
            EXPECT_TRUE(utility.m_arrProfilePlugin.isEmpty());
            EXPECT_TRUE(utility.m_arrDeviceModelPlugin.isEmpty());
        }
        // ExitInstance follows a refused start as well as a successful one, and the string table
        // is deselected before the next round creates its own program.
        app->ExitInstance();
        SetCurrentStringTable(nullptr);
    }
}
