// Tools > Parameter information in the window, rows pasted in N categories:
// OK chains one read and one write message per category into sequences the
// check takes up to 16 entries of.
#include "OpenProfileTestSupport.h"

#include "paraminfo/DialogVXNETParam.h"
#include "paraminfo/ParamWriting.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/resource/ResourceIds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>

using namespace window_test;

namespace {

constexpr int kCategoryCol = 3;
// The check's message for a sequence of more entries than it takes.
constexpr qint32 kSequenceRefused = 40060;

class ParamSequenceLimitTest : public OpenProfileTest
{
protected:
    // Opens the editor, gives its grid rows enough, pastes one WORD row per
    // category, presses OK answering its question with OK and runs `after`
    // while the dialog is still there.
    void OkOnCategories(int nCategories, CMessageRecorder& messages,
                        const std::function<void(DialogVXNETParam&)>& after)
    {
        Frame()->UpdateCommandUI();
        QAction* pItem = Frame()->GetCommandAction(ID_PARAM_INFO_EDITOR);
        ASSERT_TRUE(pItem && pItem->isEnabled());
        const bool bDriven = DriveModal<DialogVXNETParam>([pItem] { pItem->trigger(); }, [&](DialogVXNETParam& dialog) {
            CGrid* pGrid = dialog.GetGrid();
            ASSERT_TRUE(FocusForKeys(pGrid));
            // Rows enough, four at a time from the grid's menu.
            while (pGrid->Rows() <= nCategories) {
                const int nRows = pGrid->Rows();
                pGrid->Select(1, 1, 4, 4);
                ASSERT_NO_FATAL_FAILURE(ChooseInContextMenu(pGrid, pGrid->CellRect(2, 4).center(),
                                                            LoadResourceString(IDS_PINFO_ADD_ROWS)));
                ASSERT_GT(pGrid->Rows(), nRows);
            }
            QStringList lines;
            for (int c = 0; c < nCategories; ++c)
                lines << QStringLiteral("%1\tWORD\tCat%2\tp%2").arg(QString::number(0x10 + c, 16)).arg(c);
            QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            pGrid->Select(1, 1);
            ASSERT_TRUE(FocusForKeys(pGrid));
            QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(pGrid->TextMatrix(nCategories, kCategoryCol), QStringLiteral("Cat%1").arg(nCategories - 1));
            messages.m_arrMessages.clear();
            messages.m_arrAnswers = {IDOK};
            QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
            after(dialog);
        });
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(bDriven);
    }

    // The open profile, every node and value, as text.
    QByteArray ProfileDumpText() const
    {
        QStringList lines;
        for (CMSF_Profile_SectionInfo* pSection : Utility().m_pProfile->m_arrSections)
            for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
                lines << pSection->m_strLabel + QLatin1Char('/') + pPart->m_strLabel;
                CMSF_Profile_ElemArray elems;
                pPart->GetElems(elems);
                for (CMSF_Profile_ElemInfo* pElem : elems)
                    for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                        QString line = pElem->m_strLabel + QLatin1Char(' ') + QString::number(pItem->m_dwItemType);
                        for (const _ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData)
                            line += QLatin1Char('|') + value.strText;
                        lines << line;
                    }
            }
        return lines.join(u'\n').toUtf8();
    }

    QStringList SequenceFindings() const
    {
        QStringList found;
        for (const _ST_KVD_CHECK_MESSAGE& message : std::as_const(m_app->m_arrCheckMessage))
            if (message.nMessageId == kSequenceRefused)
                found << message.strText;
        return found;
    }
};

}  // namespace

// OK on rows in 17 categories says the limit and writes nothing, every row
// kept; the last row put into the category before it, OK writes the 16
// categories and F7 finds every sequence within what the check takes.
TEST_F(ParamSequenceLimitTest, SeventeenCategoriesAreRefusedAtOkSixteenPassTheCheck)
{
    Start();
    const QByteArray before = ProfileDumpText();
    CMessageRecorder messages;
    ASSERT_NO_FATAL_FAILURE(OkOnCategories(17, messages, [&](DialogVXNETParam& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        const ST_SHOWN_MESSAGE& shown = messages.m_arrMessages.first();
        EXPECT_EQ(shown.id, IDS_PINFO_SEQUENCE_LIMIT);
        const QString text = FormatResourceMessage(shown.inserts, shown.id);
        EXPECT_TRUE(text.contains(QStringLiteral("The rows hold 17 categories"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("at most 16 messages"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\"Cat0\"")) && text.contains(QStringLiteral("\"Cat16\"")))
            << text.toStdString();
        // Every row as pasted, the profile as it was.
        CGrid* pGrid = dialog.GetGrid();
        for (int c = 0; c < 17; ++c)
            EXPECT_EQ(pGrid->TextMatrix(c + 1, kCategoryCol), QStringLiteral("Cat%1").arg(c));
        EXPECT_EQ(ProfileDumpText(), before);

        // The last row joins the category before it: 16 categories.
        QGuiApplication::clipboard()->setText(QStringLiteral("Cat15"));
        pGrid->Select(17, kCategoryCol);
        ASSERT_TRUE(FocusForKeys(pGrid));
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(pGrid->TextMatrix(17, kCategoryCol), QStringLiteral("Cat15"));
        messages.m_arrMessages.clear();
        messages.m_arrAnswers = {IDOK};
        QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }));
    CMSF_Profile_PartInfo* pMessages = Part(QStringLiteral("CommIfSection"), QStringLiteral("PInfo_Message_Data"));
    ASSERT_NE(pMessages, nullptr);
    CMSF_Profile_ElemInfo* pRead = pMessages->FindElem(QStringLiteral("QORDRead_PInfo"));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->FindItem(ITEMTYPE_RELATED_MESSAGE, 0)->GetValueText().count(QStringLiteral("<SEQ ")), 16);

    messages.m_arrMessages.clear();
    messages.m_arrAnswers.clear();
    // The check command (F7) says its outcome.
    Frame()->OnCommand(ID_PROFILE_CHECK);
    QApplication::processEvents();
    EXPECT_FALSE(messages.m_arrMessages.isEmpty()) << "no check ran";
    EXPECT_EQ(SequenceFindings().join(u'\n').toStdString(), "");
}

// With many categories the message names as many as it shows whole and says
// how many more there are, outside the quotes; the keys go back to the grid,
// at the first row of the first category past the limit.
TEST_F(ParamSequenceLimitTest, ManyCategoriesAreNamedWholeAndTheGridTakesTheKeysAgain)
{
    Start();
    CMessageRecorder messages;
    constexpr int kCategories = 40;
    ASSERT_NO_FATAL_FAILURE(OkOnCategories(kCategories, messages, [&](DialogVXNETParam& dialog) {
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        const ST_SHOWN_MESSAGE& shown = messages.m_arrMessages.first();
        EXPECT_EQ(shown.id, IDS_PINFO_SEQUENCE_LIMIT);
        // What the user reads: every quoted text a whole category name, in
        // order from the first, then the count of the others.
        const QString text = shown.text.section(QStringLiteral(". OK writes"), 0, 0);
        const QRegularExpression names(QStringLiteral("^The rows hold 40 categories: (.*), and (\\d+) more$"));
        const QRegularExpressionMatch match = names.match(text);
        ASSERT_TRUE(match.hasMatch()) << shown.text.toStdString();
        const QStringList quoted = match.captured(1).split(QStringLiteral(", "));
        ASSERT_GE(quoted.size(), 2) << shown.text.toStdString();
        for (int c = 0; c < quoted.size(); ++c)
            EXPECT_EQ(quoted[c], QStringLiteral("\"Cat%1\"").arg(c)) << shown.text.toStdString();
        EXPECT_EQ(match.captured(2).toInt(), kCategories - quoted.size());

        // The first row of "Cat16", the first category past 16, is current
        // and the grid has the keys: the arrows move from there.
        CGrid* pGrid = dialog.GetGrid();
        EXPECT_TRUE(pGrid->hasFocus());
        EXPECT_EQ(pGrid->Row(), 17);
        EXPECT_EQ(pGrid->Col(), kCategoryCol);
        QTest::keyClick(Focus(), Qt::Key_Down);
        EXPECT_EQ(pGrid->Row(), 18);
    }));
}
