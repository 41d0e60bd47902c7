// Deleting rows of the parameter grid and taking the deletion back: the rows
// come back as the grid showed them, however their texts and details got
// there (read from the profile, typed, pasted, set in a sub-dialog).

#include "ParamDialogTestSupport.h"
#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogRangeSet.h"
#include "paraminfo/ParamClipboard.h"
#include "platform/Message.h"

#include <QMimeData>

#include <functional>
#include <ostream>

using namespace param_test;

namespace {

QString Caption(unsigned id) { return ParamInfoText(id); }

// What one grid row shows, with the detail its record keeps behind the marker.
struct CShownRow {
    QStringList cells;
    QStringList enumEntries;
    QString rangeLower, rangeUpper;
    bool operator==(const CShownRow&) const = default;
};

void PrintTo(const CShownRow& row, std::ostream* pOut)
{
    *pOut << (row.cells.join(QLatin1Char('|')) + QStringLiteral(" / ") + row.enumEntries.join(QLatin1Char(','))
              + QStringLiteral(" / ") + row.rangeLower + QLatin1Char(',') + row.rangeUpper)
                 .toStdString();
}

class DeletedRowsUndo : public CParamDialogTest
{
protected:
    _ST_PARAM_INFO& Row(int nRow) { return m_pDialog->m_rows.m_arrRows[nRow - 1]; }

    CShownRow Shown(int nRow)
    {
        CShownRow shown;
        for (int c = 1; c <= PINFO_COL_DETAIL; ++c)
            shown.cells << m_pGrid->TextMatrix(nRow, c);
        // An empty data type and the blank entry of its list both show none.
        if (shown.cells[1] == QLatin1String(" "))
            shown.cells[1].clear();
        const _ST_PARAM_INFO& row = Row(nRow);
        const int nKind = ParamDetailKind(shown.cells.last());
        if (nKind == DETAIL_ENUM && row.pEnumDlg)
            for (const _ST_ENUM_INFO& entry : row.pEnumDlg->m_arrEntries)
                shown.enumEntries << entry.strCode + QLatin1Char('=') + entry.strName;
        if (nKind == DETAIL_RANGE && row.pRangeDlg) {
            shown.rangeLower = row.pRangeDlg->GetLowerBound();
            shown.rangeUpper = row.pRangeDlg->GetUpperBound();
        }
        return shown;
    }
    // The record says what the grid row shows: OK reads the rows from it.
    void ExpectRecordShowsRow(int nRow)
    {
        const _ST_PARAM_INFO& row = Row(nRow);
        EXPECT_EQ(row.strAddress, m_pGrid->TextMatrix(nRow, 1)) << nRow;
        EXPECT_EQ(row.strCategory, m_pGrid->TextMatrix(nRow, 3)) << nRow;
        EXPECT_EQ(row.strName, m_pGrid->TextMatrix(nRow, 4)) << nRow;
        EXPECT_EQ(row.strDefault, m_pGrid->TextMatrix(nRow, 8)) << nRow;
        const int nKind = ParamDetailKind(m_pGrid->TextMatrix(nRow, PINFO_COL_DETAIL));
        EXPECT_EQ(row.nRangeFlag, nKind == DETAIL_RANGE ? 1 : 0) << nRow;
        EXPECT_EQ(row.nStructFlag, nKind == DETAIL_STRUCT ? 1 : 0) << nRow;
        EXPECT_EQ(row.nEnumFlag, nKind == DETAIL_ENUM ? 1 : 0) << nRow;
    }
    QImage Picture(int nRow)
    {
        m_pGrid->Select(nRow, PINFO_COL_BUTTON);
        return m_pGrid->CellPicture().toImage();
    }
    void DeleteRow(int nRow)
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        m_pGrid->Select(nRow, 4);
        m_pDialog->OnDeleteRows();
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, IDS_PINFO_DELETE_ROWS);
    }
    void Paste(int nRow, const QString& text, const QByteArray& block = QByteArray())
    {
        auto* pData = new QMimeData;
        pData->setText(text);
        if (!block.isNull())
            pData->setData(ClipboardFormatMimeType(ParamClipBoard), block);
        QGuiApplication::clipboard()->setMimeData(pData);
        m_pGrid->Select(nRow, 1);
        m_pDialog->PasteCells();
    }
    void TypeSpeed(int nRow)
    {
        Edit(nRow, 1, QStringLiteral("1A2B"));
        Edit(nRow, 4, QStringLiteral("Speed"));
    }
    // The enumeration the user sets up through the row's "..." dialog.
    void SetEnumeration(int nRow)
    {
        Edit(nRow, PINFO_COL_DETAIL, Caption(IDS_DETAIL_ENUM));
        ASSERT_NE(Row(nRow).pEnumDlg, nullptr);
        Row(nRow).pEnumDlg->m_arrEntries = {{QStringLiteral("0"), QStringLiteral("Off")},
                                            {QStringLiteral("1"), QStringLiteral("On")}};
    }
};

// Row 2 is the row the user deletes; each case puts its content there.
struct CDeleteCase {
    const char* name;
    bool bGenerated;
    std::function<void()> fill;
};

}  // namespace

TEST_F(DeletedRowsUndo, UndoBringsBackWhatTheRowShowedAndRedoDeletesItAgain)
{
    const CDeleteCase cases[] = {
        {"typed", false, [this]() { TypeSpeed(2); }},
        {"typed, enumeration", false,
         [this]() {
             TypeSpeed(2);
             Edit(2, 2, QStringLiteral("UINT16"));
             SetEnumeration(2);
         }},
        {"typed, range", false,
         [this]() {
             TypeSpeed(2);
             Edit(2, 2, QStringLiteral("INT16"));
             Edit(2, PINFO_COL_DETAIL, Caption(IDS_DETAIL_RANGE));
             Row(2).pRangeDlg->SetLowerBound(QStringLiteral("-5"));
             Row(2).pRangeDlg->SetUpperBound(QStringLiteral("5"));
         }},
        {"typed into an inserted row", false,
         [this]() {
             m_pDialog->m_nContextRow = 2;
             m_pDialog->m_nContextCol = 1;
             m_pGrid->Select(2, 1);
             m_pDialog->OnAddRows();
             TypeSpeed(2);
         }},
        {"pasted", false,
         [this]() { Paste(2, QStringLiteral("1A2B\tWORD\tG\tSpeed\tfast")); }},
        {"pasted whole row, enumeration", false,
         [this]() {
             TypeSpeed(4);
             Edit(4, 2, QStringLiteral("UINT16"));
             SetEnumeration(4);
             m_pGrid->Select(4, 1, 4, PINFO_COL_BUTTON);
             m_pDialog->CopyCells();
             const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
             ASSERT_NE(pData, nullptr);
             Paste(2, pData->text(), pData->data(ClipboardFormatMimeType(ParamClipBoard)));
             ASSERT_EQ(m_pGrid->TextMatrix(2, PINFO_COL_DETAIL), Caption(IDS_DETAIL_ENUM));
         }},
        {"read from the profile", true, []() {}},
        {"read from the profile, renamed", true,
         [this]() { Edit(2, 4, QStringLiteral("Speed")); }},
    };
    for (const CDeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog per case, over a fresh profile.
        m_pDialog.reset();
        CommandManager::GetInstance()->Clear();
        CParamProfile profile;
        if (c.bGenerated)
            profile.Generate();
        m_frame.pProfile = &profile.profile;
        m_pDialog = std::make_unique<DialogVXNETParam>(16, &m_frame, &m_bParamModified);
        m_pDialog->OnInitDialog();
        m_pDialog->show();
        m_pGrid = m_pDialog->GetGrid();
        ASSERT_NO_FATAL_FAILURE(c.fill());

        const CShownRow before = Shown(2);
        const CShownRow below = Shown(3);
        const QImage pictureBefore = Picture(2);
        const int nRows = m_pGrid->Rows();
        const int nCount = m_pDialog->m_nCommandCount;
        ASSERT_FALSE(before.cells.join(QString()).trimmed().isEmpty());

        ASSERT_NO_FATAL_FAILURE(DeleteRow(2));
        EXPECT_EQ(m_pGrid->Rows(), nRows - 1);
        EXPECT_EQ(Shown(2), below);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "undo" : "undo after redo");
            Key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(m_pGrid->Rows(), nRows);
            EXPECT_EQ(Shown(2), before);
            EXPECT_EQ(Shown(3), below);
            EXPECT_TRUE(Picture(2) == pictureBefore) << "the button of the row's detail";
            ExpectRecordShowsRow(2);
            EXPECT_EQ(m_pDialog->m_nCommandCount, nCount);
            if (round == 0) {
                Key(Qt::Key_Y, Qt::ControlModifier);
                EXPECT_EQ(m_pGrid->Rows(), nRows - 1);
                EXPECT_EQ(Shown(2), below);
            }
        }
        // The step before the deletion is taken back as it was made.
        if (nCount > 0) {
            Key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(m_pDialog->m_nCommandCount, nCount - 1);
            EXPECT_EQ(m_pGrid->Rows(), nRows);
            EXPECT_EQ(Shown(3), below);
            for (int r = 1; r < m_pGrid->Rows(); ++r)
                ExpectRecordShowsRow(r);
        }
    }
}

// A deleted row's record goes back into the dialog: OK generates from it.
TEST_F(DeletedRowsUndo, OkGeneratesTheEnumerationOfARowBroughtBack)
{
    TypeSpeed(1);
    Edit(1, 2, QStringLiteral("UINT16"));
    Edit(1, 3, QStringLiteral("G"));
    SetEnumeration(1);
    ASSERT_NO_FATAL_FAILURE(DeleteRow(1));
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(m_pGrid->TextMatrix(1, 4), QStringLiteral("Speed"));

    CMessageRecorder messages;
    messages.m_arrAnswers = {IDOK};
    m_pDialog->OnBnClickedOk();
    ASSERT_EQ(m_pDialog->result(), QDialog::Accepted) << (messages.m_arrMessages.isEmpty()
                                                               ? QString()
                                                               : messages.m_arrMessages.last().text)
                                                              .toStdString();
    int nEnumParts = 0;
    for (CMSF_Profile_PartInfo* pPart : m_profile.pBlock->m_arrParts)
        if (pPart->m_dwPartType == PARTTYPE_ENUM)
            ++nEnumParts;
    EXPECT_EQ(nEnumParts, 1);
}
