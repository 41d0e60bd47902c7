// Tools > Parameter information in the window: a text pasted with Ctrl+V
// onto a closed Comment cell keeps its line breaks as the parameter
// editor's cells hold them, CR LF, whichever break the clipboard had; OK
// writes them so and the saved project gives them back.
#include "OpenProfileTestSupport.h"

#include "paraminfo/DialogVXNETParam.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "shell/resource/ResourceIds.h"

#include <QClipboard>
#include <QPushButton>
#include <QGuiApplication>

#include <functional>
#include <ostream>

using namespace window_test;

namespace {

const QString kParamsForPaste = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/generated-params.kvdproj");
constexpr int kCommentCol = 5;

// Every value of the item type in the profile that begins with `start`, as
// the model holds it.
QStringList ItemsStartingWith(const CMSF_Profile_ProfileData& profile, quint32 itemType, const QString& start)
{
    QStringList found;
    CMSF_Profile_SectionArray sections;
    ChangeableNode(&profile)->GetSections(sections);
    for (CMSF_Profile_SectionInfo* pSection : sections) {
        CMSF_Profile_PartArray parts;
        pSection->GetParts(parts);
        for (CMSF_Profile_PartInfo* pPart : parts) {
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            for (CMSF_Profile_ElemInfo* pElem : elems) {
                const CMSF_Profile_ItemInfo* pItem = pElem->FindItem(itemType);
                if (pItem && pItem->GetValueText().startsWith(start))
                    found.append(pItem->GetValueText());
            }
        }
    }
    return found;
}

QStringList CommentsStartingWith(const CMSF_Profile_ProfileData& profile, const QString& start)
{
    return ItemsStartingWith(profile, ITEMTYPE_COMMENT, start);
}

std::string Shown(const QString& text)
{
    return QString(text).replace(u'\r', QStringLiteral("<CR>")).replace(u'\n', QStringLiteral("<LF>")).toStdString();
}

struct ST_PASTE_CASE {
    const char* name;
    const char16_t* clipboard;
};

void PrintTo(const ST_PASTE_CASE& c, std::ostream* pOut)
{
    *pOut << c.name;
}

// The generated-parameters project open; Tools > Parameter information
// opened from the menu, the grid given the keys, `paste` run in it, then
// OK (answering its question whether to replace the generated
// information) and the clipboard emptied.
class ParamPasteFixture : public OpenProfileTest
{
protected:
    void PasteInParameterEditor(const std::function<void(CGrid&)>& paste)
    {
        Start(kParamsForPaste);
        Frame()->UpdateCommandUI();
        QAction* pItem = Frame()->GetCommandAction(ID_PARAM_INFO_EDITOR);
        ASSERT_TRUE(pItem && pItem->isEnabled());
        CMessageRecorder messages;
        const bool bDriven = DriveModal<DialogVXNETParam>([pItem] { pItem->trigger(); }, [&](DialogVXNETParam& dialog) {
            CGrid* pGrid = dialog.GetGrid();
            ASSERT_TRUE(FocusForKeys(pGrid));
            paste(*pGrid);
            messages.m_arrAnswers = {IDOK};
            dialog.GetOkButton()->click();
            EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        });
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(bDriven);
    }
};

class ParamPasteTest : public ParamPasteFixture, public ::testing::WithParamInterface<ST_PASTE_CASE>
{
};

class ParamTabPasteTest : public ParamPasteFixture
{
};

}  // namespace

TEST_P(ParamPasteTest, ALineBreakPastedOntoAClosedCommentCellIsCrLfThroughTheSave)
{
    const QString clipboard = QString::fromUtf16(GetParam().clipboard);
    const QString expected = QStringLiteral("two\r\nlines");
    ASSERT_NO_FATAL_FAILURE(PasteInParameterEditor([&](CGrid& grid) {
        grid.Select(1, kCommentCol);
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_EQ(Shown(grid.TextMatrix(1, kCommentCol)), Shown(expected));
    }));
    const QStringList written = CommentsStartingWith(*Utility().m_pProfile, QStringLiteral("two"));
    ASSERT_FALSE(written.isEmpty());
    for (const QString& comment : written)
        EXPECT_EQ(Shown(comment), Shown(expected));

    m_app->OnFileSave();
    ASSERT_EQ(m_app->IsDocumentModified(), 0);
    const CMSF_Profile_ProfileData saved(m_strPath, 16);
    const QStringList read = CommentsStartingWith(saved, QStringLiteral("two"));
    EXPECT_EQ(read.size(), written.size());
    for (const QString& comment : read)
        EXPECT_EQ(Shown(comment), Shown(expected));
}

INSTANTIATE_TEST_SUITE_P(
    LineBreaks, ParamPasteTest,
    // A lone LF stays in its cell where the text's rows end in CR-LF; a
    // text of LF line ends alone is rows (ParamTabPasteTest below).
    ::testing::Values(ST_PASTE_CASE{"LoneLf", u"two\nlines\r\n"}, ST_PASTE_CASE{"LoneCr", u"two\rlines"},
                      ST_PASTE_CASE{"LoneLfInQuotes", u"\"two\nlines\"\r\n"},
                      ST_PASTE_CASE{"CrLfInQuotes", u"\"two\r\nlines\""},
                      ST_PASTE_CASE{"LoneLfBesideALeftOutCharacter", u"two\n\x01lines\r\n"},
                      ST_PASTE_CASE{"VerticalTab", u"two\vlines"}),
    [](const ::testing::TestParamInfo<ST_PASTE_CASE>& info) { return std::string(info.param.name); });

// A one-line cell takes no TAB: a copied cell holding one, "m<TAB>m" in
// quotes, pasted onto the closed unit cell gives mm in the grid and in the
// generated project; the comment, free text, keeps its TAB.
TEST_F(ParamTabPasteTest, AOneLineCellTakesNoTabPastedOntoItClosed)
{
    constexpr int kUnitCol = 7;
    ASSERT_NO_FATAL_FAILURE(PasteInParameterEditor([&](CGrid& grid) {
        QGuiApplication::clipboard()->setText(QStringLiteral("\"mq\tmq\"\r\n"));
        grid.Select(1, kUnitCol);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(grid.TextMatrix(1, kUnitCol), QStringLiteral("mqmq"));
        grid.Select(1, kCommentCol);
        QGuiApplication::clipboard()->setText(QStringLiteral("\"qc\tqc\"\r\n"));
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(grid.TextMatrix(1, kCommentCol), QStringLiteral("qc\tqc"));
    }));
    const QStringList units = ItemsStartingWith(*Utility().m_pProfile, ITEMTYPE_ENG_UNIT, QStringLiteral("mq"));
    ASSERT_FALSE(units.isEmpty());
    for (const QString& unit : units)
        EXPECT_EQ(unit, QStringLiteral("mqmq"));
    const QStringList comments = CommentsStartingWith(*Utility().m_pProfile, QStringLiteral("qc"));
    ASSERT_FALSE(comments.isEmpty());
    for (const QString& comment : comments)
        EXPECT_EQ(comment, QStringLiteral("qc\tqc"));
}

// The category and the unit are one line on every road: a line break pasted
// onto the closed cells goes, as a TAB does, so OK writes the value as the
// grid shows it and a second OK the same. Rows copied with LF line ends
// (no CR-LF anywhere) land one a row.
TEST_F(ParamTabPasteTest, ACategoryOrUnitTakesNoLineBreakAndLfLineEndsAreRows)
{
    constexpr int kCategoryCol = 3;
    constexpr int kUnitCol = 7;
    ASSERT_NO_FATAL_FAILURE(PasteInParameterEditor([&](CGrid& grid) {
        for (const QString& clip : {QStringLiteral("\"ku\r\nku\"\r\n"), QStringLiteral("\"ku\nku\"\r\n"),
                                    QStringLiteral("ku\vku")}) {
            SCOPED_TRACE(Shown(clip));
            QGuiApplication::clipboard()->setText(clip);
            grid.Select(1, kUnitCol);
            QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(Shown(grid.TextMatrix(1, kUnitCol)), Shown(QStringLiteral("kuku")));
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("\"kc\r\nkc\"\r\n"));
        grid.Select(1, kCategoryCol);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Shown(grid.TextMatrix(1, kCategoryCol)), Shown(QStringLiteral("kckc")));
        // Two rows' comments with LF line ends: one a row.
        QGuiApplication::clipboard()->setText(QStringLiteral("lf1\nlf2\n"));
        grid.Select(1, kCommentCol);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(grid.TextMatrix(1, kCommentCol), QStringLiteral("lf1"));
        EXPECT_EQ(grid.TextMatrix(2, kCommentCol), QStringLiteral("lf2"));
    }));
    const QStringList units = ItemsStartingWith(*Utility().m_pProfile, ITEMTYPE_ENG_UNIT, QStringLiteral("ku"));
    ASSERT_FALSE(units.isEmpty());
    for (const QString& unit : units)
        EXPECT_EQ(Shown(unit), Shown(QStringLiteral("kuku")));
    const QStringList categories = ItemsStartingWith(*Utility().m_pProfile, ITEMTYPE_CATEGORY, QStringLiteral("kc"));
    ASSERT_FALSE(categories.isEmpty());
    for (const QString& category : categories)
        EXPECT_EQ(Shown(category), Shown(QStringLiteral("kckc")));
}
