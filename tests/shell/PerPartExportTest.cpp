// Export Replacement Parts from the main window: the parts are chosen in
// the replacement dialog, the check runs, the first file is named, and one
// profile file per part is written. A part that cannot be written leaves
// every file as it was, as the refusal says.
#include "OpenProfileTestSupport.h"

#include "platform/Grid.h"
#include "platform/XmlText.h"
#include "shell/DialogReplaceDeviceInfo.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/resource/ResourceIds.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace window_test;

namespace {

const QString kExportFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");

class PerPartExportTest : public OpenProfileTest
{
protected:
    // The profile with two replacement parts, under a device model whose
    // kind lets the device information be replaced.
    void StartWithReplacementParts()
    {
        Start(kExportFixture);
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
    void ExportBothParts()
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
        EXPECT_EQ(runs, 1) << "the check failed";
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
        EXPECT_EQ(m_app->m_pCheckTarget, nullptr);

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
