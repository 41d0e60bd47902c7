// The editors' OK in the window adds every generated part by a command of
// its own, and the tree pane is built once for the whole OK.
#include "OpenProfileTestSupport.h"

#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/CmdRow.h"
#include "paraminfo/DialogVXNETParam.h"
#include "platform/Grid.h"
#include "shell/resource/ResourceIds.h"

#include <QAbstractItemModel>
#include <QPushButton>

using namespace window_test;

namespace {

const QString kParamFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");

// The command list as the user left it: changed by the test, then accepted.
class CAcceptedRows : public ICmdInfoListDialog
{
public:
    explicit CAcceptedRows(std::function<void(CDataCmdOperator&)> edit) : m_edit(std::move(edit)) {}
    int DoModal(CDataCmdOperator& rows) override
    {
        m_edit(rows);
        return IDOK;
    }

private:
    std::function<void(CDataCmdOperator&)> m_edit;
};

class TreeRebuildTest : public OpenProfileTest
{
protected:
    // Counts from here on the tree's rebuilds: each one empties its model.
    void CountRebuilds()
    {
        QObject::connect(Tree().model(), &QAbstractItemModel::modelReset, Tree().model(), [this] { ++m_nRebuilds; });
    }
    qsizetype PartCount()
    {
        qsizetype n = 0;
        for (const auto* pSection : Utility().m_pProfile->m_arrSections)
            n += pSection->m_arrParts.size();
        return n;
    }
    // Every part the profile holds has its item (the pane shows every part
    // of the fixtures' sections).
    void ExpectEveryPartShown()
    {
        for (const auto* pSection : Utility().m_pProfile->m_arrSections) {
            for (const auto* pPart : pSection->m_arrParts)
                EXPECT_NE(Tree().FindNodeItem(pPart), nullptr) << pPart->m_strLabel.toStdString();
        }
    }

    int m_nRebuilds = 0;
};

}  // namespace

TEST_F(TreeRebuildTest, TheParameterEditorsOkBuildsTheTreeOnce)
{
    Start(kParamFixture);
    const qsizetype nBefore = PartCount();
    CountRebuilds();
    // Rows in three categories: each category gets its group parts.
    const char* const typed[][4] = {{"10", "WORD", "Setup", "speed"}, {"11", "WORD", "Setup", "slope"},
                                    {"12", "INT16", "Tuning", "offset"}, {"13", "UINT16", "Limits", "ceiling"}};
    CMessageRecorder confirm;
    confirm.m_arrAnswers = {IDOK};
    EXPECT_TRUE(DriveModal<DialogVXNETParam>([&] { Frame()->OnCommand(ID_PARAM_INFO_EDITOR); },
                                             [&](DialogVXNETParam& dialog) {
                                                 for (int row = 1; row <= 4; ++row) {
                                                     for (int col = 1; col <= 4; ++col) {
                                                         bool bCancel = false;
                                                         dialog.OnBeforeEdit(row, col, &bCancel);
                                                         dialog.GetGrid()->setTextMatrix(
                                                             row, col, QString::fromLatin1(typed[row - 1][col - 1]));
                                                         dialog.OnAfterEdit(row, col);
                                                     }
                                                 }
                                                 dialog.GetOkButton()->click();
                                             }));
    const qsizetype nAdded = PartCount() - nBefore;
    QStringList said;
    for (const ST_SHOWN_MESSAGE& message : std::as_const(confirm.m_arrMessages))
        said << message.text;
    EXPECT_GT(nAdded, 3) << said.join(u'\n').toStdString();
    EXPECT_EQ(m_nRebuilds, 1) << nAdded << " parts added";
    ExpectEveryPartShown();
}

TEST_F(TreeRebuildTest, TheCommandEditorsOkBuildsTheTreeOnce)
{
    Start();
    const qsizetype nBefore = PartCount();
    CountRebuilds();
    // Every command again under a name of its own: OK adds the argument,
    // structure and enumeration parts of the new commands' groups.
    CCmdInfoController controller(&Utility(), Frame());
    CAcceptedRows edit([](CDataCmdOperator& rows) {
        const int n = rows.GetRows().GetSize();
        for (int i = 0; i < n; ++i) {
            std::unique_ptr<CDataBaseCmd> pCopy(rows.GetRows().GetAt(i)->Clone());
            pCopy->SetText(1, pCopy->GetText(1) + QStringLiteral("Again"));
            pCopy->SetText(2, QStringLiteral("again %1").arg(i));
            rows.AddRow(pCopy.get());
        }
    });
    controller.SetListDialog(&edit);
    ASSERT_EQ(controller.Run(), IDOK);
    const qsizetype nAdded = PartCount() - nBefore;
    EXPECT_GT(nAdded, 1);
    EXPECT_EQ(m_nRebuilds, 1) << nAdded << " parts added";
    ExpectEveryPartShown();
}
