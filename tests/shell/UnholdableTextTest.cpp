// Characters a profile file cannot hold, as a user brings them in: typed or
// pasted into a cell, brought by an imported description, or already in a
// value. Whatever comes in, every saved file reads back with the value the
// model held, or the way in left the characters out and said so, or the
// save was refused with a message and the file stayed as it was.
#include "OpenProfileTestSupport.h"

#include "core/HoldableText.h"
#include "core/PluginCall.h"
#include "platform/XmlText.h"
#include "plugin_api/ProfilePlugin.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <optional>
#include <random>

using namespace window_test;

namespace {

// Texts of every kind a cell may be handed: all planes, every control
// character, NUL, U+FFFE and U+FFFF, lone surrogates of both halves and
// long runs. Round r holds the r-th of the characters XML cannot hold, so
// that every one of them is tried whatever else the seed draws.
QString GeneratedText(std::mt19937& random, int round)
{
    auto draw = [&random](uint from, uint to) { return std::uniform_int_distribution<uint>(from, to)(random); };
    static const char16_t unholdable[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0B, 0x0C,
                                          0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                                          0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0xFFFE, 0xFFFF, 0xD800,
                                          0xDBFF, 0xDC00, 0xDFFF};
    QString text;
    const uint pieces = draw(0, 12);
    for (uint n = 0; n < pieces; ++n) {
        switch (draw(0, 7)) {
        case 0: text += QChar(char16_t(draw(0x20, 0x7E))); break;
        case 1: text += QChar(char16_t(draw(0x00, 0x1F))); break;
        case 2: text += QChar(char16_t(draw(0x7F, 0xD7FF))); break;
        case 3: text += QChar(char16_t(draw(0xE000, 0xFFFF))); break;
        case 4: {
            const char32_t code = draw(0x10000, 0x10FFFF);
            text += QString::fromUcs4(&code, 1);
            break;
        }
        case 5: text += QChar(char16_t(draw(0xD800, 0xDFFF))); break;
        case 6: text += QStringLiteral("\r\n"); break;
        default:
            text += QString(int(draw(200, 700)), draw(0, 1) ? QChar(u'x') : QChar(char16_t(draw(0, 0x1F))));
            break;
        }
    }
    if (round >= 0) {
        const QChar c(unholdable[size_t(round) % std::size(unholdable)]);
        text.insert(qsizetype(draw(0, uint(text.size()))), c);
    }
    return text;
}

CMSF_Profile_ItemInfo* NameItem(CMSF_Profile_ProfileData& profile, const char* member)
{
    CMSF_Profile_SectionInfo* pSection = profile.FindSection("BlockSection");
    CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart("BlockInfo") : nullptr;
    CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(member) : nullptr;
    return pElem ? pElem->FindItem(ITEMTYPE_NAME) : nullptr;
}

// The NAME of a member as the program's reader finds it in the file; none
// when the file cannot be read.
std::optional<QString> ReadBackName(const QString& path, const char* member)
{
    try {
        CMSF_Profile_ProfileData profile(path, 16);
        // An emptied cell leaves no item behind.
        CMSF_Profile_ItemInfo* pItem = NameItem(profile, member);
        return pItem ? pItem->GetValueText() : QString();
    } catch (...) {
        return std::nullopt;
    }
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class UnholdableTextTest : public OpenProfileTest
{
protected:
    CMSF_Profile_ItemInfo* Name(const char* member) const { return NameItem(*Utility().m_pProfile, member); }
    QString NameText(const char* member) const
    {
        CMSF_Profile_ItemInfo* pItem = Name(member);
        return pItem ? pItem->GetValueText() : QString();
    }

    // The profile file of the format plug-in, written as Export writes it.
    void SaveProfileFile(const QString& path) const
    {
        IProfilePlugin* pFormat = Utility().m_arrProfilePlugin.first().pPlugin;
        CallIntoPlugin([&] { pFormat->SaveProfileXml(path, Utility().m_pProfile); });
    }
};

}  // namespace

// The promise over generated texts, through the cell editor's commit: the
// model's value holds nothing a file cannot hold, a message said so exactly
// when the editor held such characters, and the project file and the
// profile file both give the value back as the model held it.
TEST_F(UnholdableTextTest, TextsCommittedInACellSaveAndReadBackOrAreLeftOutWithAMessage)
{
    Start();
    const QString profilePath = m_files.path() + QStringLiteral("/P.kvdp");
    std::mt19937 random(20261213);
    for (int round = 0; round < 40; ++round) {
        // Every other round also without any character of the kind.
        const QString generated = GeneratedText(random, round % 4 == 3 ? -1 : round);
        SCOPED_TRACE("round " + std::to_string(round));
        CWorkView* pView = FocusCell("BlockSection", "BlockInfo", 1, ITEMTYPE_NAME);
        ASSERT_NE(pView, nullptr);
        QTest::keyClick(Focus(), Qt::Key_F2);
        auto* pEdit = qobject_cast<QPlainTextEdit*>(Focus());
        ASSERT_NE(pEdit, nullptr);
        // As a paste of the system's own into the open editor would put it.
        pEdit->setPlainText(generated);
        const QString inEditor = pView->m_grid.EditText();

        CMessageRecorder messages;
        QTest::keyClick(Focus(), Qt::Key_Return);
        ASSERT_FALSE(pView->m_grid.IsEditing());
        // The work view's own rules (trimming, single lines) still apply;
        // what matters here is what reaches the model and the files.
        const QString value = NameText("VendorName");
        const bool bHadUnholdable = FindNonXmlChar(inEditor) >= 0;
        EXPECT_EQ(FindNonXmlChar(value), -1);
        EXPECT_EQ(Ids(messages), bHadUnholdable ? QList<unsigned>{IDS_NON_XML_CHARS_DROPPED} : QList<unsigned>{});

        messages.m_arrMessages.clear();
        m_app->OnFileSave();
        EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_WRITTEN});
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
        EXPECT_EQ(ReadBackName(m_strPath, "VendorName"), std::optional<QString>(value));

        SaveProfileFile(profilePath);
        EXPECT_EQ(ReadBackName(profilePath, "VendorName"), std::optional<QString>(value));
    }
}

// A value that holds such a character anyhow (a way in this test does not
// take): Save and Export refuse it with a message that names the element
// and the character, the files stay byte for byte as they were and the
// document stays modified.
TEST_F(UnholdableTextTest, AValueNoFileCanHoldRefusesSaveAndExportAndLeavesTheFiles)
{
    Start();
    const QString exportPath = m_files.path() + QStringLiteral("/E.kvdp");
    {
        QFile earlier(exportPath);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier export\n");
    }
    m_app->m_fnRunFilePathDialog = [&exportPath](CDialogSelectFilePath& dialog) {
        dialog.m_strPathName = exportPath;
        return IDOK;
    };
    const QString kinds[] = {
        QStringLiteral("v\vt"),
        QStringLiteral("e\x1b"),
        QString(QStringLiteral("nul")) + QChar(0) + QStringLiteral("after"),
        QStringLiteral("\uFFFF"),
        QString::fromUtf16(u"lone \xD83D high"),
    };
    for (const QString& text : kinds) {
        char32_t code = 0;
        FindNonXmlChar(text, &code);
        SCOPED_TRACE(XmlCharName(code).toStdString());
        const QByteArray before = FileBytes(m_strPath);
        Name("VendorName")->SetValueText(text);
        m_app->m_bModified = 1;

        CMessageRecorder messages;
        m_app->OnFileSave();
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, IDS_SAVE_NON_XML_CHAR);
        EXPECT_EQ(messages.m_arrMessages[0].style & MB_ICONMASK, MB_ICONERROR);
        const QStringList inserts = messages.m_arrMessages[0].inserts;
        ASSERT_EQ(inserts.size(), 3);
        EXPECT_EQ(inserts[0], LoadResourceString(IDS_WORD_SAVE));
        EXPECT_TRUE(inserts[1].contains(QStringLiteral("[@label='VendorName']/p:name"))) << inserts[1].toStdString();
        EXPECT_EQ(inserts[2], XmlCharName(code));
        EXPECT_EQ(FileBytes(m_strPath), before);
        EXPECT_EQ(m_app->IsDocumentModified(), 1);
        EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

        // Export writes through the format plug-in: the same refusal.
        messages.m_arrMessages.clear();
        messages.m_arrAnswers = {IDYES};
        m_app->OnExportWithoutCheck();
        EXPECT_EQ(Ids(messages), (QList<unsigned>{10059, IDS_SAVE_NON_XML_CHAR}));
        EXPECT_EQ(FileBytes(exportPath), QByteArray("an earlier export\n"));
        EXPECT_EQ(m_app->IsDocumentModified(), 1);
    }
}

// The clipboard of a spreadsheet whose cells hold VT, FF and ESC, pasted
// over three cells: the VT is a line break in its cell, the cells take the
// texts without the others, the user is told once, and the saved file opens
// again.
TEST_F(UnholdableTextTest, ControlCharactersOnTheClipboardArePastedWithoutThemAndTheSavedFileOpens)
{
    Start();
    QGuiApplication::clipboard()->setText(QStringLiteral("\"v\vt\"\r\n\"f\ff\"\r\n\"e\x1b" "e\"\r\n"));
    CWorkView* pView = FocusCell("BlockSection", "BlockInfo", 1, ITEMTYPE_NAME);
    ASSERT_NE(pView, nullptr);
    CMessageRecorder messages;
    Frame()->OnCommand(ID_EDIT_PASTE);
    ASSERT_EQ(Ids(messages), QList<unsigned>{IDS_NON_XML_CHARS_DROPPED});
    EXPECT_EQ(messages.m_arrMessages[0].inserts, (QStringList{"2", "U+000C"}));
    EXPECT_EQ(NameText("VendorName"), QStringLiteral("v\r\nt"));
    EXPECT_EQ(NameText("VendorCode"), QStringLiteral("ff"));
    EXPECT_EQ(NameText("Version"), QStringLiteral("ee"));

    messages.m_arrMessages.clear();
    Frame()->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_WRITTEN});

    m_app->m_fnChooseOpenFile = [this](const QString&, const QString&, const QString&) { return m_strPath; };
    Frame()->OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_WRITTEN});
    ASSERT_TRUE(Utility().m_bProfileOpen);
    EXPECT_EQ(NameText("VendorName"), QStringLiteral("v\r\nt"));
    EXPECT_EQ(NameText("Version"), QStringLiteral("ee"));
    QGuiApplication::clipboard()->clear();
}

// A description whose strings hold VT and ESC: the import leaves them out
// of every value, says so in the output pane after the translator's own
// lines, and the project file it is saved to reads back.
TEST_F(UnholdableTextTest, AnImportedDescriptionWithControlCharactersSavesAndReadsBack)
{
    Start();
    const QString eds = m_files.path() + QStringLiteral("/control.eds");
    {
        QFile file(eds);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Device]\r\nVendName = \"Ac\x1bme\";\r\nProdTypeStr = \"Adapter\";\r\nProdCode = 1;\r\n"
                   "MajRev = 1;\r\nMinRev = 0;\r\nProdName = \"Acme\x0bOne\x1b\";\r\n\r\n[Params]\r\n"
                   "Param1 = 0, 6, \"\", 0, 0xC6, 1, \"Mo\x0b" "de\", \"\", \"\", 0, 2, 0;\r\n");
    }
    m_app->m_fnChooseOpenFile = [&eds](const QString&, const QString&, const QString&) { return eds; };
    CMessageRecorder messages;
    Frame()->OnCommand(ID_IMPORT);
    QApplication::processEvents();
    ASSERT_TRUE(Utility().m_bProfileOpen);

    COutputList* pList = Frame()->m_wndOutput->m_wndOutputList;
    ASSERT_GE(pList->count(), 1);
    // The strings end up in more than one value each; the line counts them all.
    const QString line = pList->item(pList->count() - 1)->text();
    bool bLineFound = false;
    for (int count = 4; count < 16; ++count) {
        bLineFound = bLineFound
                     || line == FormatResourceMessage({QString::number(count), QStringLiteral("U+001B")},
                                                      IDS_IMPORT_NON_XML_CHARS);
    }
    EXPECT_TRUE(bLineFound) << line.toStdString();

    CNonXmlCharDrop left;
    left.TakeInPlace(*Utility().m_pProfile);
    EXPECT_EQ(left.Count(), 0);

    const QString saved = m_files.path() + QStringLiteral("/imported.kvdproj");
    m_app->m_fnRunFilePathDialog = [&saved](CDialogSelectFilePath& dialog) {
        dialog.m_strPathName = saved;
        return IDOK;
    };
    messages.m_arrMessages.clear();
    m_app->OnFileSaveAs();
    EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_WRITTEN});
    m_app->m_fnChooseOpenFile = [&saved](const QString&, const QString&, const QString&) { return saved; };
    m_app->OnFileOpen();
    ASSERT_TRUE(Utility().m_bProfileOpen);
    EXPECT_EQ(Utility().m_strFilePath, saved);
    bool bFound = false;
    for (CMSF_Profile_SectionInfo* pSection : Utility().m_pProfile->m_arrSections) {
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            for (CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
                for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                    for (const auto& data : pItem->m_arrData)
                        bFound = bFound || data.strText == QLatin1String("AcmeOne");
                }
            }
        }
    }
    EXPECT_TRUE(bFound);
}
