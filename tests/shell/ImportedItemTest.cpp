// An item an import makes is the item every other road makes: the EDS
// event comment "4:Cooling failed" (COMMENT1) taken through the work
// view's keys, saved, reopened and exported stays COMMENT1 with number 1.
#include "OpenProfileTestSupport.h"

#include "shell/DialogSelectFilePath.h"
#include "shell/resource/ResourceIds.h"

#include <QFile>
#include <QTest>

#include <string>

using namespace window_test;

namespace {

const QString kDeviceEds = QStringLiteral(TALLISKER_TEST_DATA_DIR "/translate/device.eds");
const QString kBlock = QStringLiteral("BlockSection");
const QString kEvents = QStringLiteral("Event_ENUM1");
const std::string kCooling = "COMMENT1 1: 4:Cooling failed";

// "TYPE number: text" of the member's comment in the first column, "-"
// without one; "(not numbered)" where the item carries no number.
std::string FirstComment(const CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pItem = pElem ? pElem->FindItem(ITEMTYPE_COMMENT1, 0) : nullptr;
    if (!pItem)
        return "-";
    const QString text = pItem->m_arrData.isEmpty() ? QString() : pItem->m_arrData.first().strText;
    const QString number = pItem->m_bIndexed ? QString::number(pItem->m_dwIndex) : QStringLiteral("(not numbered)");
    return (GetItemTypeName(pItem->m_dwItemType) + u' ' + number + QStringLiteral(": ") + text).toStdString();
}

CMSF_Profile_ElemInfo* EventMember(CMSF_Profile_ProfileData& profile)
{
    CMSF_Profile_SectionInfo* pSection = profile.FindSection(kBlock);
    CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(kEvents) : nullptr;
    return pPart ? pPart->FindElem(QStringLiteral("EventEnum0x0102")) : nullptr;
}

class ImportedItemTest : public OpenProfileTest
{
protected:
    // The menu command on the file, as chosen in the file dialog; the file
    // dialogs of saves and exports take the paths of m_arrChosenPaths.
    void Import(const QString& path)
    {
        m_app->m_fnChooseOpenFile = [path](const QString&, const QString&, const QString&) { return path; };
        m_app->m_fnRunFilePathDialog = [this](CDialogSelectFilePath& dialog) {
            if (m_arrChosenPaths.isEmpty())
                return IDCANCEL;
            dialog.m_strPathName = m_arrChosenPaths.takeFirst();
            return IDOK;
        };
        Frame()->OnCommand(ID_IMPORT);
        QApplication::processEvents();
    }

    CMSF_Profile_ElemInfo* Event() const { return EventMember(*Utility().m_pProfile); }

    void Keys(QKeyCombination key)
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return Focus() != nullptr; }, kModalBoundMs)) << "the focus went nowhere";
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), key.key(), key.keyboardModifiers());
    }

    QStringList m_arrChosenPaths;
};

}  // namespace

TEST_F(ImportedItemTest, TheImportedEventCommentStaysCommentOneNumberOneThroughEveryEdit)
{
    Start();
    Import(kDeviceEds);
    ASSERT_TRUE(Utility().m_bProfileOpen);
    ASSERT_NE(Event(), nullptr);
    EXPECT_EQ(FirstComment(Event()), kCooling);
    const CMSF_Profile_ItemInfo* pImported = Event()->FindItem(ITEMTYPE_COMMENT1, 0);

    CWorkView* pView = FocusCell(kBlock, kEvents, 1, ITEMTYPE_COMMENT1);
    ASSERT_NE(pView, nullptr);
    const int commentCol = pView->GetItemColumn(ITEMTYPE_COMMENT1);
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    ASSERT_GT(commentCol, 0);
    EXPECT_EQ(pView->m_grid.TextMatrix(1, commentCol), "4:Cooling failed");

    // Deleted, undone, redone, undone: the item back is the imported one.
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    EXPECT_EQ(FirstComment(Event()), "-");
    EXPECT_EQ(pView->m_grid.TextMatrix(1, commentCol), "");
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_Z));
    EXPECT_EQ(FirstComment(Event()), kCooling);
    EXPECT_EQ(Event()->FindItem(ITEMTYPE_COMMENT1, 0), pImported);
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_Y));
    EXPECT_EQ(FirstComment(Event()), "-");
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_Z));
    EXPECT_EQ(FirstComment(Event()), kCooling);
    EXPECT_EQ(Event()->FindItem(ITEMTYPE_COMMENT1, 0), pImported);

    // Cut, and pasted back.
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_X));
    EXPECT_EQ(FirstComment(Event()), "-");
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_V));
    EXPECT_EQ(FirstComment(Event()), kCooling);

    // The NAME pasted over it, undone, redone, undone.
    pView->m_grid.Select(1, nameCol);
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_C));
    pView->m_grid.Select(1, commentCol);
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_V));
    EXPECT_EQ(FirstComment(Event()), "COMMENT1 1: Overheat");
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_Z));
    EXPECT_EQ(FirstComment(Event()), kCooling);
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_Y));
    EXPECT_EQ(FirstComment(Event()), "COMMENT1 1: Overheat");
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_Z));
    EXPECT_EQ(FirstComment(Event()), kCooling);

    // Deleted and undone once more, then saved.
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_Z));
    EXPECT_EQ(FirstComment(Event()), kCooling);
    const QString project = m_files.path() + QStringLiteral("/imported.kvdproj");
    m_arrChosenPaths = {project};
    {
        CMessageRecorder messages;
        ASSERT_NO_FATAL_FAILURE(Keys(Qt::ControlModifier | Qt::Key_S));
    }
    ASSERT_EQ(m_app->IsDocumentModified(), 0) << "not saved";
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(saved.contains(QStringLiteral("<p:comment index=\"1\"><p:item>4:Cooling failed</p:item>")))
        << saved.toStdString();

    // Reopened: the comment is in its column again.
    m_app->OpenProfileFile(project);
    ASSERT_TRUE(Utility().m_bProfileOpen);
    EXPECT_EQ(FirstComment(Event()), kCooling);
    pView = FocusCell(kBlock, kEvents, 1, ITEMTYPE_COMMENT1);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->m_grid.TextMatrix(1, commentCol), "4:Cooling failed");

    // Exported and read back through the schema check.
    const QString exported = m_files.path() + QStringLiteral("/imported.kvdp");
    m_arrChosenPaths = {exported};
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        Frame()->UpdateCommandUI();
        Frame()->GetCommandAction(ID_EXPORT_WITHOUT_CHECK)->trigger();
    }
    ASSERT_TRUE(QFileInfo::exists(exported));
    CMSF_Profile_ProfileData checked(exported, m_folder.Path() + QStringLiteral("/Schema/%s/KVDPSchema.xsd"),
                                     quint32(Utility().GetDeviceModelKind()));
    EXPECT_EQ(FirstComment(EventMember(checked)), kCooling);
}
