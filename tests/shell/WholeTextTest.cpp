// Long texts in the window: what is shown is cut, what the user takes away
// is whole. An import's output line is copied with every name it lists and
// shown as a tool tip that fits the screen; a save refusal keeps the element
// it names however long the labels above it are.
#include "OpenProfileTestSupport.h"

#include "platform/DisplayText.h"
#include "platform/XmlText.h"
#include "shell/MessageBoxSink.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTest>
#include <QToolTip>

using namespace window_test;

namespace {

class WholeTextTest : public OpenProfileTest
{
protected:
    COutputList* List() const { return Frame()->m_wndOutput->m_wndOutputList; }

    // A modular station whose parameters are all referenced only inside its
    // one module: the import lists every one of them on one line.
    QString ModularStation(int nParameters) const
    {
        QByteArray text = "#Profibus_DP\nGSD_Revision = 5\nVendor_Name = \"Tallow Works\"\n"
                          "Model_Name = \"TW-900 Modular Station\"\n";
        for (int i = 1; i <= nParameters; ++i)
            text += "ExtUserPrmData = " + QByteArray::number(i) + " \"Channel " + QByteArray::number(i)
                  + " filter time\"\nUnsigned8 0 0-3\nEndExtUserPrmData\n";
        text += "Module = \"16AI\" 0x13\n";
        for (int i = 1; i <= nParameters; ++i)
            text += "Ext_User_Prm_Data_Ref(" + QByteArray::number(i - 1) + ") = " + QByteArray::number(i) + "\n";
        text += "EndModule\n";
        const QString path = m_files.path() + QStringLiteral("/station.gsd");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // The pane's line that holds the text; -1 when none does.
    int LineHolding(const QString& text) const
    {
        for (int i = 0; i < List()->count(); ++i) {
            if (List()->item(i)->text().contains(text))
                return i;
        }
        return -1;
    }

    QString ToolTipAt(int line) const
    {
        const QPoint point = List()->visualItemRect(List()->item(line)).center();
        QHelpEvent help(QEvent::ToolTip, point, List()->viewport()->mapToGlobal(point));
        QApplication::sendEvent(List()->viewport(), &help);
        return QToolTip::text();
    }
};

}  // namespace

// A line of hundreds of names: the pane shows it cut, Ctrl+C on the focused
// pane copies it whole, its tool tip shows its start and its end; the same
// after Ctrl+A and after a second import.
TEST_F(WholeTextTest, AnImportLineIsShownCutAndCopiedAndToldWhole)
{
    Start();
    const int nParameters = 120;
    const QString station = ModularStation(nParameters);
    m_app->m_fnChooseOpenFile = [station](const QString&, const QString&, const QString&) { return station; };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CMessageRecorder messages;
        Frame()->GetCommandAction(ID_IMPORT)->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(Utility().m_bProfileOpen);
        const int line = LineHolding(QStringLiteral("referenced only inside modules"));
        ASSERT_GE(line, 0);
        const QString held = List()->item(line)->text();
        for (int i = 1; i <= nParameters; ++i)
            ASSERT_TRUE(held.contains(QStringLiteral("(Channel %1 filter time)").arg(i))) << i << held.left(600).toStdString();
        ASSERT_GT(held.size(), 10 * DISPLAY_TEXT_LIMIT);

        // Shown cut: the delegate's text and the scroll extent are the cut line's.
        const auto* pDelegate = qobject_cast<const QStyledItemDelegate*>(List()->itemDelegate());
        ASSERT_NE(pDelegate, nullptr);
        EXPECT_EQ(pDelegate->displayText(held, QLocale()), BoundedDisplayText(held));
        const QFontMetrics metrics(Frame()->m_wndOutput->m_Font);
        EXPECT_LE(List()->property("horizontalExtent").toInt(), metrics.horizontalAdvance(BoundedDisplayText(held)));

        QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          List()->visualItemRect(List()->item(line)).center());
        ASSERT_EQ(QApplication::focusWidget(), List());
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), held + QStringLiteral("\r\n"));

        // The tool tip shows the line's start and its end, in rows between
        // which it is cut to fit the screen.
        const QString tip = ToolTipAt(line);
        const qsizetype cut = tip.indexOf(QStringLiteral("\n...\n"));
        ASSERT_GT(cut, 0) << tip.left(600).toStdString();
        EXPECT_TRUE(held.startsWith(tip.left(cut).remove(u'\n')));
        EXPECT_TRUE(held.endsWith(tip.mid(cut + 5).remove(u'\n')));
        EXPECT_TRUE(tip.mid(cut).contains(QStringLiteral("(Channel %1 filter time)").arg(nParameters)))
            << tip.right(200).toStdString();

        QTest::keyClick(List(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(held + QStringLiteral("\r\n")));
    }
}

// Save from the File menu refuses a value no file can hold; however long
// the labels of the section and the part above it, the message still names
// the element and its item, and its box shows that name.
TEST_F(WholeTextTest, ASaveRefusalNamesTheElementWhateverTheLabelsAboveIt)
{
    Start();
    const QString longLabel = QStringLiteral("Block_") + QString(400, u'x');
    const struct {
        const char* what;
        bool bLongSection;
        bool bLongPart;
    } cases[] = {
        {"a long part label", false, true},
        {"a long section label", true, false},
        {"both", true, true},
    };
    CMSF_Profile_SectionInfo* pSection = Utility().m_pProfile->FindSection(QStringLiteral("BlockSection"));
    ASSERT_NE(pSection, nullptr);
    CMSF_Profile_PartInfo* pPart = pSection->FindPart(QStringLiteral("BlockInfo"));
    ASSERT_NE(pPart, nullptr);
    CMSF_Profile_ItemInfo* pName = pPart->FindElem(QStringLiteral("VendorName"))->FindItem(ITEMTYPE_NAME);
    ASSERT_NE(pName, nullptr);
    QFile file(m_strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pSection->m_strLabel = c.bLongSection ? longLabel : QStringLiteral("BlockSection");
        pPart->m_strLabel = c.bLongPart ? longLabel : QStringLiteral("BlockInfo");
        pName->SetValueText(QStringLiteral("v\vt"));
        m_app->m_bModified = 1;

        CMessageRecorder messages;
        Frame()->GetCommandAction(ID_FILE_SAVE)->trigger();
        ASSERT_EQ(Ids(messages), QList<unsigned>{IDS_SAVE_NON_XML_CHAR});
        const QString text = messages.m_arrMessages[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("[@label='VendorName']/p:name"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(" holds the character U+000B")));
        EXPECT_LT(text.size(), 3 * DISPLAY_TEXT_LIMIT);
        // Whoever records the message gets the whole path.
        EXPECT_TRUE(messages.m_arrMessages[0].inserts.value(1).contains(longLabel));

        // The box breaks the path where it lays it out, not in its text, so
        // that every line of it, the last one naming the element, lies inside
        // the box, and what it shows is the message as it stands.
        const std::unique_ptr<QMessageBox> pBox = MakeMessageBox(messages.m_arrMessages[0], Frame());
        pBox->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pBox.get()));
        const auto* pView = pBox->findChild<QTextEdit*>(QStringLiteral("messageText"));
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->toPlainText(), text);
        for (QTextBlock block = pView->document()->begin(); block.isValid(); block = block.next()) {
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                EXPECT_LE(block.layout()->lineAt(i).naturalTextWidth(), pView->viewport()->width());
            }
        }
        EXPECT_LE(pView->document()->size().height(), pView->viewport()->height());
        EXPECT_TRUE(pBox->rect().contains(pView->geometry()));
        EXPECT_LE(pBox->width(), pBox->screen()->availableGeometry().width());
        pBox->hide();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }
}
