// Export Replacement Parts from the main window: the parts are chosen in
// the replacement dialog, the check runs, the first file is named, and one
// profile file per part is written. A part that cannot be written leaves
// every file as it was, as the refusal says.
#include "OpenProfileTestSupport.h"

#include "platform/AtomicFile.h"
#include "platform/Grid.h"
#include "platform/XmlText.h"
#include "shell/DialogReplaceDeviceInfo.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <dlfcn.h>

using namespace window_test;

namespace {

// The file name whose replacement the system refuses while a test asks so
// (a disk that fills up between two files); empty: none.
std::string g_refusedReplacement;

}  // namespace

// Every rename of this test program passes here: the one the test refuses
// fails as the system fails it, every other is the system's own.
extern "C" int rename(const char* from, const char* to) noexcept
{
    const char* slash = std::strrchr(to, '/');
    if (!g_refusedReplacement.empty() && g_refusedReplacement == (slash ? slash + 1 : to)) {
        errno = ENOSPC;
        return -1;
    }
    using PFN_Rename = int (*)(const char*, const char*);
    static const auto systemRename = reinterpret_cast<PFN_Rename>(::dlsym(RTLD_NEXT, "rename"));
    return systemRename(from, to);
}

namespace {

// Refuses the replacement of one file until it goes.
struct CRefusedReplacement {
    explicit CRefusedReplacement(const QString& fileName) { g_refusedReplacement = fileName.toStdString(); }
    ~CRefusedReplacement() { g_refusedReplacement.clear(); }
};

const QString kPartExportFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");
// "... failed (...) after these files had been written: ..."
constexpr unsigned kPartlyWritten = 63568;

class PerPartExportTest : public OpenProfileTest
{
protected:
    // The profile with two replacement parts, under a device model whose
    // kind lets the device information be replaced.
    void StartWithReplacementParts()
    {
        Start(kPartExportFixture);
        CMSF_Profile_SectionInfo* pDevice = Utility().m_pProfile->FindSection(QStringLiteral("DeviceSection"));
        ASSERT_NE(pDevice, nullptr);
        for (const char* label : {"Replace1", "Replace2"}) {
            auto* pPart = new CMSF_Profile_PartInfo(*pDevice->FindPart(QStringLiteral("DeviceInfo")));
            pPart->m_strLabel = QLatin1String(label);
            pPart->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
            pDevice->AddPart(pPart);
        }
        ASSERT_FALSE(Utility().m_arrDeviceModelPlugin.isEmpty());
        Utility().m_arrDeviceModelPlugin.first().nKind = 9;
        Frame()->UpdateCommandUI();
        ASSERT_TRUE(Frame()->GetCommandAction(ID_REPLACE_DEVICE_INFO)->isEnabled());
        ASSERT_TRUE(Utility().MakeDefaultFileName(Utility().m_pProfile, &m_strProposal));
    }

    CMSF_Profile_ItemInfo* VendorNameOf(const char* part) const
    {
        CMSF_Profile_PartInfo* pPart = Part(QStringLiteral("DeviceSection"), QLatin1String(part));
        return pPart ? pPart->FindElem(QStringLiteral("VendorName"))->FindItem(ITEMTYPE_NAME) : nullptr;
    }

    QString Numbered(int number) const
    {
        return m_files.path() + u'/' + m_strProposal + QString::asprintf("_%02d.kvdp", number);
    }

    // Ticks both parts in the dialog's grid and presses Export; the file
    // dialog is answered with the first numbered file. A failed check asks
    // for the choice again: that is cancelled.
    void ExportBothParts(bool bCheckPasses = true)
    {
        int runs = 0;
        m_app->m_fnRunReplaceDeviceInfoDialog = [&runs](DialogReplaceDeviceInfo& dialog) {
            if (++runs > 1)
                return int(IDCANCEL);
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            CGrid& grid = *dialog.m_pGrid;
            for (int row : {1, 2}) {
                const QPoint center = grid.CellRect(row, 1).center();
                QWidget* pTarget = grid.childAt(center);
                EXPECT_NE(pTarget, nullptr);
                if (pTarget)
                    QTest::mouseClick(pTarget, Qt::LeftButton, {}, pTarget->mapFrom(&grid, center));
            }
            EXPECT_TRUE(dialog.m_pExportButton->isEnabled());
            QTest::mouseClick(dialog.m_pExportButton, Qt::LeftButton);
            return dialog.result();
        };
        const QString first = Numbered(1);
        m_app->m_fnRunFilePathDialog = [first](CDialogSelectFilePath& dialog) {
            dialog.m_strPathName = first;
            return IDOK;
        };
        Frame()->GetCommandAction(ID_REPLACE_DEVICE_INFO)->trigger();
        EXPECT_EQ(runs, bCheckPasses ? 1 : 2) << (bCheckPasses ? "the check failed" : "the check passed");
        m_app->m_fnRunReplaceDeviceInfoDialog = nullptr;
    }

    QStringList FilesInFolder() const
    {
        return QDir(m_files.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString m_strProposal;
};

}  // namespace

// The second part holds a character no file can hold, or its file's place
// is taken by a folder: nothing is written, not even the first file, and the
// refusal says so. Mended, the same command writes both.
TEST_F(PerPartExportTest, APartThatCannotBeWrittenLeavesEveryFileAsItWas)
{
    StartWithReplacementParts();
    const struct {
        const char* what;
        bool bUnholdable;  // else the second file's place is a folder
        unsigned refusal;
    } cases[] = {
        {"a character no file can hold", true, IDS_SAVE_NON_XML_CHAR},
        {"a folder in the second file's place", false, IDS_WRITE_FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = FilesInFolder();
        if (c.bUnholdable)
            VendorNameOf("Replace2")->SetValueText(QStringLiteral("Vendor\vName"));
        else
            ASSERT_TRUE(QDir().mkdir(Numbered(2)));

        CMessageRecorder messages;
        // Export despite warnings; replace the folder when asked.
        messages.m_arrAnswers = {IDYES, IDYES, IDYES};
        ExportBothParts();
        ASSERT_FALSE(messages.m_arrMessages.isEmpty());
        EXPECT_EQ(messages.m_arrMessages.last().id, c.refusal);
        EXPECT_FALSE(QFileInfo::exists(Numbered(1)));
        EXPECT_EQ(FilesInFolder(), before);
        EXPECT_TRUE(m_app->m_arrReplaceDeviceInfo.isEmpty());

        // Mended, the same command writes both files.
        if (c.bUnholdable)
            VendorNameOf("Replace2")->SetValueText(QStringLiteral("VendorName"));
        else
            ASSERT_TRUE(QDir().rmdir(Numbered(2)));
        messages.m_arrMessages.clear();
        messages.m_arrAnswers = {IDYES, IDYES, IDYES};
        ExportBothParts();
        ASSERT_FALSE(messages.m_arrMessages.isEmpty());
        EXPECT_EQ(messages.m_arrMessages.last().style & MB_ICONMASK, MB_ICONINFORMATION);
        for (int number : {1, 2}) {
            CMSF_Profile_ProfileData written(Numbered(number), 16);
            CMSF_Profile_PartArray parts;
            written.FindSection(QStringLiteral("DeviceSection"))->GetParts(parts);
            ASSERT_EQ(parts.size(), 1);
            EXPECT_EQ(parts[0]->m_strLabel, QStringLiteral("Replace%1").arg(number));
            ASSERT_TRUE(QFile::remove(Numbered(number)));
        }
    }
}

// The second file cannot take its new contents once the first has (the
// disk fills up between them): the first file is written, the second keeps
// what it held, and the failure names the system's reason and the file that
// was written. Nothing is left beside them; the same command writes both
// once the disk has room again.
TEST_F(PerPartExportTest, AFailureAfterTheFirstFileNamesTheFilesWritten)
{
    StartWithReplacementParts();
    {
        QFile second(Numbered(2));
        ASSERT_TRUE(second.open(QIODevice::WriteOnly));
        second.write("the second file as it was");
    }
    QStringList expectedFiles = FilesInFolder() << QFileInfo(Numbered(1)).fileName();
    expectedFiles.sort();
    {
        CRefusedReplacement refused(QFileInfo(Numbered(2)).fileName());
        CMessageRecorder messages;
        // Export despite warnings; replace the second file when asked.
        messages.m_arrAnswers = {IDYES, IDYES, IDYES};
        ExportBothParts();
        ASSERT_FALSE(messages.m_arrMessages.isEmpty());
        const ST_SHOWN_MESSAGE& failure = messages.m_arrMessages.last();
        EXPECT_EQ(failure.id, kPartlyWritten);
        EXPECT_EQ(failure.style & MB_ICONMASK, MB_ICONERROR);
        ASSERT_EQ(failure.inserts.size(), 3);
        EXPECT_EQ(failure.inserts[0], LoadResourceString(IDS_WORD_EXPORT));
        EXPECT_EQ(failure.inserts[1], CAtomicFile::ErrorText(ENOSPC));
        EXPECT_EQ(failure.inserts[2], QFileInfo(Numbered(1)).fileName() + '\n');
    }
    CMSF_Profile_ProfileData first(Numbered(1), 16);
    CMSF_Profile_PartArray parts;
    first.FindSection(QStringLiteral("DeviceSection"))->GetParts(parts);
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0]->m_strLabel, QStringLiteral("Replace1"));
    QFile second(Numbered(2));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), "the second file as it was");
    second.close();
    EXPECT_EQ(FilesInFolder(), expectedFiles);
    EXPECT_TRUE(m_app->m_arrReplaceDeviceInfo.isEmpty());

    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES, IDYES, IDYES, IDYES};
    ExportBothParts();
    ASSERT_FALSE(messages.m_arrMessages.isEmpty());
    EXPECT_EQ(messages.m_arrMessages.last().style & MB_ICONMASK, MB_ICONINFORMATION);
    CMSF_Profile_ProfileData written(Numbered(2), 16);
    CMSF_Profile_PartArray writtenParts;
    written.FindSection(QStringLiteral("DeviceSection"))->GetParts(writtenParts);
    ASSERT_EQ(writtenParts.size(), 1);
    EXPECT_EQ(writtenParts[0]->m_strLabel, QStringLiteral("Replace2"));
}

// A value that no profile file has a column for is named in the output
// pane once, however many files were written.
TEST_F(PerPartExportTest, AValueNoFileHasAColumnForIsNamedOnce)
{
    StartWithReplacementParts();
    CMSF_Profile_SectionInfo* pBlock = Utility().m_pProfile->FindSection(QStringLiteral("BlockSection"));
    ASSERT_NE(pBlock, nullptr);
    auto* pEnum = new CMSF_Profile_PartInfo;
    pEnum->m_dwPartType = PARTTYPE_ENUM;
    pEnum->m_strLabel = QStringLiteral("Modes");
    pBlock->AddPart(pEnum);
    auto* pOn = new CMSF_Profile_ElemInfo;
    pOn->m_strLabel = QStringLiteral("On");
    pEnum->AddElem(pOn);
    for (const auto& [dwType, text] : {std::pair{ITEMTYPE_CODE, "1"}, std::pair{ITEMTYPE_NAME, "On"}}) {
        auto* pItem = new CMSF_Profile_ItemInfo;
        pItem->m_dwItemType = dwType;
        pItem->AddData(ProfileInnerConst::DATAKIND_ITEM, QLatin1String(text));
        pOn->AddItem(pItem);
    }
    // A comment without its number beside a comment 1: no column shows it.
    auto* pFirst = new CMSF_Profile_ItemInfo;
    pFirst->m_dwItemType = ITEMTYPE_COMMENT1;
    pFirst->AddData(ProfileInnerConst::DATAKIND_ITEM, QStringLiteral("first"));
    pOn->AddItem(pFirst);
    auto* pLone = new CMSF_Profile_ItemInfo;
    pLone->m_dwItemType = ITEMTYPE_COMMENT;
    pLone->AddData(ProfileInnerConst::DATAKIND_ITEM, QStringLiteral("no number"));
    pOn->AddItem(pLone);

    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES, IDYES, IDYES, IDYES};
    ExportBothParts();
    ASSERT_TRUE(QFileInfo::exists(Numbered(2)));
    QListWidget* pList = Frame()->m_wndOutput->m_wndOutputList;
    QStringList named;
    for (int row = 0; row < pList->count(); ++row) {
        if (pList->item(row)->text().contains(QStringLiteral("left out of the profile file")))
            named << pList->item(row)->text();
    }
    EXPECT_EQ(named, QStringList{QStringLiteral("section \"BlockSection\", part \"Modes\", member \"On\", "
                                                "column \"comment\": left out of the profile file, which has no "
                                                "column for it.")});
}

// Each chosen part's file is judged as it will be written, alone: the
// second part lacks a member the file requires, which the first part has.
TEST_F(PerPartExportTest, EachPartsFileIsJudgedAlone)
{
    StartWithReplacementParts();
    CMSF_Profile_PartInfo* pSecond = Part(QStringLiteral("DeviceSection"), QStringLiteral("Replace2"));
    ASSERT_NE(pSecond, nullptr);
    CMSF_Profile_ElemInfo* pModel = pSecond->FindElem(QStringLiteral("DeviceModel"));
    ASSERT_NE(pModel, nullptr);
    pSecond->m_arrElems.removeOne(pModel);
    delete pModel;

    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES, IDYES, IDYES};
    ExportBothParts(false);
    EXPECT_FALSE(QFileInfo::exists(Numbered(1)));
    EXPECT_FALSE(QFileInfo::exists(Numbered(2)));
    const CCheckMessageArray& found = m_app->m_arrCheckMessage;
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const _ST_KVD_CHECK_MESSAGE& message) {
        return message.IsError() && message.strPart == QLatin1String("Replace2");
    }));
    EXPECT_FALSE(std::any_of(found.begin(), found.end(), [](const _ST_KVD_CHECK_MESSAGE& message) {
        return message.IsError() && message.strPart == QLatin1String("Replace1");
    }));
}
