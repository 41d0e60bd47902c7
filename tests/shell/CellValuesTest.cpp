// What a cell holds is what it keeps, in the main window, by the user's
// keys: a paste changes only the cells whose text it changes, a copy
// carries its cells' values to another member, an edit of a one-line cell
// of several values keeps them apart, and the list-value editor changes
// only the entries the user changed. Each path ends in File > Save and
// reads the saved file back.
#include "OpenProfileTestSupport.h"

#include "editor/CellColumn.h"
#include "editor/CellValueClip.h"
#include "editor/DialogEditDataEX.h"
#include "platform/GridClipText.h"
#include "shell/resource/ResourceIds.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QListWidget>
#include <QPushButton>

#include <initializer_list>
#include <utility>
#include <vector>

using namespace window_test;
using namespace ProfileInnerConst;

namespace {

const QString kDeviceSection = QStringLiteral("DeviceSection");
const QString kDevicePart = QStringLiteral("DeviceInfo");
const QString kBlockSection = QStringLiteral("BlockSection");
const QString kParamPart = QStringLiteral("Params");

using Values = std::initializer_list<std::pair<quint32, QString>>;

// A member of a data type holding DATA values as a file may hold them.
struct ST_MEMBER {
    const char* label;
    const char* dataType;
    Values data;
};

const ST_MEMBER kDeviceMembers[] = {
    {"MultiData", "STRING(64)", {{DATAKIND_ITEM, "a"}, {DATAKIND_ITEM, "b"}}},
    {"FnRefs",
     "STRING(32)()",
     {{DATAKIND_ENUMREF, "ModeEnum"},
      {DATAKIND_STRUCTREF, "PosStruct"},
      {DATAKIND_CONDITIONREF, "Cond.RESULT1"},
      {DATAKIND_ITEM, "P"}}},
    {"FnOneEmpty", "STRING(32)()", {{DATAKIND_ITEM, ""}}},
    {"FnKeywordPlain", "STRING(32)()", {{DATAKIND_ITEM, "enum x"}, {DATAKIND_ITEM, "Struct Y"}}},
    {"FnBreak", "STRING(32)()", {{DATAKIND_ITEM, "a,\r\nb"}, {DATAKIND_ITEM, "c"}}},
    {"FnTarget", "STRING(32)()", {{DATAKIND_ITEM, "z"}}},
    {"PlainTarget", "STRING(64)", {{DATAKIND_ITEM, "z"}}},
    {"FnCrLf", "STRING(32)()", {{DATAKIND_ITEM, "x,\r\ny"}, {DATAKIND_ITEM, "z"}}},
    {"OneEmptyData", "STRING(64)", {{DATAKIND_ITEM, ""}}},
    {"PlainData", "STRING(64)", {{DATAKIND_ITEM, "hello"}}},
};

// Block parameters: a DEFAULT as a file may hold it, beside a NAME.
struct ST_PARAM {
    const char* label;
    Values name;
    Values defaults;
};

const ST_PARAM kParams[] = {
    {"TrailEmpty", {{DATAKIND_ITEM, "t"}}, {{DATAKIND_ITEM, "1"}, {DATAKIND_ITEM, ""}}},
    {"TrailBlank", {{DATAKIND_ITEM, "t"}}, {{DATAKIND_ITEM, "1"}, {DATAKIND_ITEM, " "}}},
    {"CrDefault", {{DATAKIND_ITEM, "t"}}, {{DATAKIND_ITEM, "a\rb"}}},
    {"TwoLineName", {{DATAKIND_ITEM, "n1\r\nn2"}}, {{DATAKIND_ITEM, "1"}}},
    {"LfName", {{DATAKIND_ITEM, "a\nb"}}, {{DATAKIND_ITEM, "1"}}},
    {"EnumDefault", {{DATAKIND_ITEM, "t"}}, {{DATAKIND_ENUMREF, "Mode"}}},
    {"KwDefault", {{DATAKIND_ITEM, "t"}}, {{DATAKIND_ITEM, "1"}, {DATAKIND_ITEM, "ENUM x"}}},
};

CMSF_Profile_ElemInfo* Member(CMSF_Profile_ProfileData& profile, const QString& section, const QString& part,
                              const QString& label)
{
    CMSF_Profile_SectionInfo* pSection = profile.FindSection(section);
    CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(part) : nullptr;
    return pPart ? pPart->FindElem(label) : nullptr;
}

CMSF_Profile_ItemInfo* AddItem(CMSF_Profile_ElemInfo* pElem, quint32 itemType, Values values)
{
    auto* pItem = new CMSF_Profile_ItemInfo;
    pItem->m_dwItemType = itemType;
    for (const auto& [dwKind, text] : values)
        pItem->AddData(dwKind, text);
    pElem->AddItem(pItem);
    return pItem;
}

CMSF_Profile_ElemInfo* AddMember(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = label;
    pElem->m_pParentPart = pPart;
    pPart->m_arrElems.append(pElem);
    return pElem;
}

// The item's values as "kind:text" joined by "|", a plain value's kind as
// 1 whichever plain kind it has; "-" without the item.
QString KindValues(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    const CMSF_Profile_ItemInfo* pItem = pElem ? pElem->FindItem(itemType, 0) : nullptr;
    if (!pItem)
        return QStringLiteral("-");
    QStringList texts;
    for (const _ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData)
        texts << QStringLiteral("%1:%2").arg(std::max<quint32>(value.dwDataKind, DATAKIND_ITEM)).arg(value.strText);
    return texts.join(u'|');
}

class CellValuesTest : public OpenProfileTest
{
protected:
    // The project as a file leaves it: the members above in the device
    // information, and a block parameter whose DEFAULT holds two values.
    void StartWithMembers()
    {
        Start();
        CMSF_Profile_ProfileData& profile = *Utility().m_pProfile;
        CMSF_Profile_PartInfo* pDevice = Part(kDeviceSection, kDevicePart);
        ASSERT_NE(pDevice, nullptr);
        ASSERT_TRUE(pDevice->EnsureElementsLoaded());
        for (const ST_MEMBER& member : kDeviceMembers) {
            CMSF_Profile_ElemInfo* pElem = AddMember(pDevice, QString::fromLatin1(member.label));
            AddItem(pElem, ITEMTYPE_NAME, {{DATAKIND_ITEM, QString::fromLatin1(member.label) + " name"}});
            AddItem(pElem, ITEMTYPE_DATATYPE, {{DATAKIND_ITEM, QString::fromLatin1(member.dataType)}});
            AddItem(pElem, ITEMTYPE_DATA, member.data);
        }
        CMSF_Profile_SectionInfo* pBlock = profile.FindSection(kBlockSection);
        ASSERT_NE(pBlock, nullptr);
        auto* pParams = new CMSF_Profile_PartInfo;
        pParams->m_strLabel = kParamPart;
        pParams->m_dwPartType = PARTTYPE_BLOCK_PARAMETER;
        pParams->m_dwLoaded = 1;
        pBlock->AddPart(pParams);
        CMSF_Profile_ElemInfo* pDefault = AddMember(pParams, QStringLiteral("MultiDefault"));
        AddItem(pDefault, ITEMTYPE_DATATYPE, {{DATAKIND_ITEM, "UINT16"}});
        AddItem(pDefault, ITEMTYPE_DEFAULT, {{DATAKIND_ITEM, "1"}, {DATAKIND_ITEM, "2"}});
        for (const ST_PARAM& param : kParams) {
            CMSF_Profile_ElemInfo* pElem = AddMember(pParams, QString::fromLatin1(param.label));
            AddItem(pElem, ITEMTYPE_NAME, param.name);
            AddItem(pElem, ITEMTYPE_DATATYPE, {{DATAKIND_ITEM, "UINT16"}});
            AddItem(pElem, ITEMTYPE_DEFAULT, param.defaults);
        }

        ASSERT_EQ(Utility().SaveProfile(m_strPath), 0u);
        m_app->OpenProfileFile(m_strPath);
        CommandManager::GetInstance()->Clear();
        ASSERT_EQ(Saved("MultiData", ITEMTYPE_DATA), "1:a|1:b");
    }

    // The member's row in its part's grid.
    int RowOf(const QString& section, const QString& part, const QString& label) const
    {
        CMSF_Profile_ElemArray elems;
        Part(section, part)->GetElems(elems);
        return int(elems.indexOf(Member(*Utility().m_pProfile, section, part, label))) + 1;
    }

    // The member's cell of the item type with the keyboard focus.
    CWorkView* FocusMember(const QString& label, quint32 itemType, const QString& section = kDeviceSection,
                           const QString& part = kDevicePart)
    {
        return FocusCell(section, part, RowOf(section, part, label), itemType);
    }

    // Ends the program, so that a table's next case starts it afresh.
    void EndProgram()
    {
        m_app->ExitInstance();
        CommandManager::GetInstance()->Clear();
        m_app.reset();
    }

    void Save()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return Focus() != nullptr; }, kModalBoundMs)) << "the focus went nowhere";
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(m_app->IsDocumentModified(), 0) << "not saved";
    }

    // What the saved file holds of the member's item.
    QString Saved(const QString& label, quint32 itemType, const QString& section = kDeviceSection,
                  const QString& part = kDevicePart) const
    {
        try {
            CMSF_Profile_ProfileData profile(m_strPath, 16);
            return KindValues(Member(profile, section, part, label), itemType);
        } catch (...) {
            return QStringLiteral("(unread)");
        }
    }
};

}  // namespace

// MultiData's NAME to DATA copied, its NAME typed anew, and the copy pasted
// back over the row: the DATA cell shows what it showed, and keeps its two
// values. The same when the text comes from another program, without the
// values this program's copy puts beside it.
TEST_F(CellValuesTest, ARowPastedBackOverItselfKeepsItsValues)
{
    for (const bool bOwnCopy : {true, false}) {
        SCOPED_TRACE(bOwnCopy ? "the program's own copy" : "the text alone");
        ASSERT_NO_FATAL_FAILURE(StartWithMembers());
        CWorkView* pView = FocusMember(QStringLiteral("MultiData"), ITEMTYPE_NAME);
        ASSERT_NE(pView, nullptr);
        const int row = RowOf(kDeviceSection, kDevicePart, QStringLiteral("MultiData"));
        const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
        const int dataCol = pView->GetItemColumn(ITEMTYPE_DATA);
        ASSERT_LT(nameCol, dataCol);
        const QString shown = pView->m_grid.TextMatrix(row, dataCol);
        EXPECT_EQ(shown, "a,\r\nb");
        pView->m_grid.Select(row, nameCol, row, dataCol);
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
        if (!bOwnCopy) {
            const QString text = QGuiApplication::clipboard()->text();
            QGuiApplication::clipboard()->setText(text);
        }

        pView->m_grid.Select(row, nameCol);
        QTest::keyClick(Focus(), Qt::Key_F2);
        QTest::keyClicks(Focus(), QStringLiteral("Renamed"));
        QTest::keyClick(Focus(), Qt::Key_Return);
        ASSERT_FALSE(pView->m_grid.IsEditing());
        pView->m_grid.Select(row, nameCol);
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(pView->m_grid.TextMatrix(row, nameCol), "MultiData name");
        EXPECT_EQ(pView->m_grid.TextMatrix(row, dataCol), shown);
        ASSERT_NO_FATAL_FAILURE(Save());
        EXPECT_EQ(Saved("MultiData", ITEMTYPE_DATA), "1:a|1:b");
        EXPECT_EQ(Saved("MultiData", ITEMTYPE_NAME), "1:MultiData name");
        EndProgram();
    }
}

// A DATA cell copied by Ctrl+C onto another member's DATA by Ctrl+V: the
// saved target holds the source's values, kinds and all, whatever its text
// could say.
TEST_F(CellValuesTest, ACopiedCellCarriesItsValues)
{
    const struct {
        const char* name;
        const char* source;
        const char* target;
    } cases[] = {
        {"each reference kind among a function's arguments", "FnRefs", "FnTarget"},
        {"one empty value", "FnOneEmpty", "FnTarget"},
        {"a value holding the list separator", "FnBreak", "FnTarget"},
        {"plain values that read like keywords", "FnKeywordPlain", "FnTarget"},
        {"several values in a one-value item", "MultiData", "PlainTarget"},
        {"references onto an item that reads them", "FnRefs", "FnOneEmpty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartWithMembers());
        const QString source = QString::fromLatin1(c.source);
        const QString target = QString::fromLatin1(c.target);
        ASSERT_NE(FocusMember(source, ITEMTYPE_DATA), nullptr);
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
        ASSERT_NE(FocusMember(target, ITEMTYPE_DATA), nullptr);
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(Save());
        EXPECT_EQ(Saved(target, ITEMTYPE_DATA), Saved(source, ITEMTYPE_DATA));
        EndProgram();
    }
}

// MultiDefault's DEFAULT shows 1 and 2 on two lines; F2, End, "3", Return
// makes the second value 23, and the first stays a value of its own.
TEST_F(CellValuesTest, AnEditOfAOneLineCellOfTwoValuesKeepsThemApart)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMembers());
    CWorkView* pView = FocusMember(QStringLiteral("MultiDefault"), ITEMTYPE_DEFAULT, kBlockSection, kParamPart);
    ASSERT_NE(pView, nullptr);
    const int row = RowOf(kBlockSection, kParamPart, QStringLiteral("MultiDefault"));
    const int col = pView->GetItemColumn(ITEMTYPE_DEFAULT);
    EXPECT_EQ(pView->m_grid.TextMatrix(row, col), "1,\r\n2");
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(pView->m_grid.IsEditing());
    QTest::keyClick(Focus(), Qt::Key_End);
    QTest::keyClicks(Focus(), QStringLiteral("3"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    ASSERT_FALSE(pView->m_grid.IsEditing());
    EXPECT_EQ(pView->m_grid.TextMatrix(row, col), "1,\r\n23");
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(Saved("MultiDefault", ITEMTYPE_DEFAULT, kBlockSection, kParamPart), "1:1|1:23");
}

// FnKeywordPlain's list: entry [2] typed over and set, OK. Entry [1], whose
// text reads like a keyword, stays the plain value it was.
TEST_F(CellValuesTest, TheListEditorChangesOnlyTheEntriesTheUserChanged)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMembers());
    ASSERT_NE(FocusMember(QStringLiteral("FnKeywordPlain"), ITEMTYPE_DATA), nullptr);
    EXPECT_TRUE(DriveModal<CDialogEditDataEX>([] { QTest::keyClick(Focus(), Qt::Key_F2); },
                                              [](CDialogEditDataEX& dialog) {
                                                  QListWidget* pList = dialog.m_pList;
                                                  QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                                                                    pList->visualItemRect(pList->item(1)).center());
                                                  dialog.m_editValue->selectAll();
                                                  QTest::keyClicks(dialog.m_editValue, QStringLiteral("Struct Y2"));
                                                  QTest::mouseClick(dialog.m_pSet, Qt::LeftButton);
                                                  QTest::mouseClick(dialog.m_pOK, Qt::LeftButton);
                                              }));
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(Saved("FnKeywordPlain", ITEMTYPE_DATA), "1:enum x|3:Y2");
}

namespace {

struct ST_CELL {
    const char* label;
    quint32 itemType;
    bool bParam;  // a block parameter rather than a device member
};

}  // namespace

// A cell copied by Ctrl+C and pasted by Ctrl+V onto a cell of another
// column, by the program's own copy and by its text alone: the target
// takes what its column can hold (no break inside a one-line value, no
// values in a label, a reference only where the column reads keywords),
// and what is saved reads back as the cell shows it.
TEST_F(CellValuesTest, APasteIntoAnotherColumnFollowsThatColumnsRules)
{
    const struct {
        const char* name;
        ST_CELL source;
        ST_CELL target;
        const char* saved;  // the target's saved values
    } cases[] = {
        {"a function's arguments onto a one-line list", {"FnCrLf", ITEMTYPE_DATA, false},
         {"PlainData", ITEMTYPE_CATEGORY, false}, "1:x|1:y|1:z"},
        {"a name of two lines onto CATEGORY", {"TwoLineName", ITEMTYPE_NAME, true},
         {"TrailEmpty", ITEMTYPE_CATEGORY, true}, "1:n1n2"},
        {"a name of two lines onto DATATYPE", {"TwoLineName", ITEMTYPE_NAME, true},
         {"TrailEmpty", ITEMTYPE_DATATYPE, true}, "1:n1n2"},
        {"a lone LF onto a list column", {"LfName", ITEMTYPE_NAME, true}, {"TrailEmpty", ITEMTYPE_RANGE, true},
         "1:ab"},
        {"a reference onto a plain column", {"EnumDefault", ITEMTYPE_DEFAULT, true},
         {"TrailEmpty", ITEMTYPE_NAME, true}, "1:ENUM Mode"},
        {"a one-line value with a CR pasted back onto itself", {"CrDefault", ITEMTYPE_DEFAULT, true},
         {"CrDefault", ITEMTYPE_DEFAULT, true}, "1:a\rb"},
    };
    for (const auto& c : cases) {
        for (const bool bOwnCopy : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (bOwnCopy ? ", the program's own copy" : ", the text alone"));
            ASSERT_NO_FATAL_FAILURE(StartWithMembers());
            const auto place = [](const ST_CELL& cell) {
                return cell.bParam ? std::pair{kBlockSection, kParamPart} : std::pair{kDeviceSection, kDevicePart};
            };
            const auto [sourceSection, sourcePart] = place(c.source);
            const auto [targetSection, targetPart] = place(c.target);
            ASSERT_NE(FocusMember(QString::fromLatin1(c.source.label), c.source.itemType, sourceSection, sourcePart),
                      nullptr);
            Frame()->UpdateCommandUI();
            QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
            if (!bOwnCopy)
                QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text());
            const QString target = QString::fromLatin1(c.target.label);
            CWorkView* pView = FocusMember(target, c.target.itemType, targetSection, targetPart);
            ASSERT_NE(pView, nullptr);
            Frame()->UpdateCommandUI();
            QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
            const QString shown = pView->m_grid.TextMatrix(RowOf(targetSection, targetPart, target),
                                                           pView->GetItemColumn(c.target.itemType));
            ASSERT_NO_FATAL_FAILURE(Save());
            EXPECT_EQ(Saved(target, c.target.itemType, targetSection, targetPart), QString::fromLatin1(c.saved));
            CMSF_Profile_ProfileData saved(m_strPath, 16);
            EXPECT_EQ(CCellColumn(Member(saved, targetSection, targetPart, target), c.target.itemType).Shown(), shown);
            EndProgram();
        }
    }
}

// A copied cell onto a label: the label takes the text on one line, and
// no item is made of it.
TEST_F(CellValuesTest, ACopyOntoALabelRenamesTheElementOnly)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMembers());
    ASSERT_NE(FocusMember(QStringLiteral("MultiData"), ITEMTYPE_DATA), nullptr);
    Frame()->UpdateCommandUI();
    QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_NE(FocusMember(QStringLiteral("PlainData"), ITEMTYPE_LABEL), nullptr);
    Frame()->UpdateCommandUI();
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(Saved("PlainData", ITEMTYPE_DATA), "-");
    EXPECT_EQ(Saved("a,b", ITEMTYPE_DATA), "1:hello");
    EXPECT_EQ(Saved("a,b", ITEMTYPE_LABEL), "-");
}

// A cell's own copy pasted back over it, and the same text from another
// program: no step, and the values stay as they are.
TEST_F(CellValuesTest, TheSameValuesPastedAreNoStep)
{
    for (const bool bOwnCopy : {true, false}) {
        SCOPED_TRACE(bOwnCopy ? "the program's own copy" : "the text alone");
        ASSERT_NO_FATAL_FAILURE(StartWithMembers());
        ASSERT_NE(FocusMember(QStringLiteral("MultiData"), ITEMTYPE_DATA), nullptr);
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
        if (!bOwnCopy)
            QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text());
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
        EndProgram();
    }
}

// TrailEmpty's DEFAULT shows "1," and an empty line: a 0 typed at its
// start keeps both values, the empty one too; a value of one blank is
// trimmed to an empty value, never away.
TEST_F(CellValuesTest, ATypedEditKeepsTheNumberOfValues)
{
    for (const char* label : {"TrailEmpty", "TrailBlank"}) {
        SCOPED_TRACE(label);
        ASSERT_NO_FATAL_FAILURE(StartWithMembers());
        CWorkView* pView = FocusMember(QString::fromLatin1(label), ITEMTYPE_DEFAULT, kBlockSection, kParamPart);
        ASSERT_NE(pView, nullptr);
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(pView->m_grid.IsEditing());
        QTest::keyClick(Focus(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(Focus(), QStringLiteral("0"));
        QTest::keyClick(Focus(), Qt::Key_Return);
        ASSERT_FALSE(pView->m_grid.IsEditing());
        ASSERT_NO_FATAL_FAILURE(Save());
        EXPECT_EQ(Saved(QString::fromLatin1(label), ITEMTYPE_DEFAULT, kBlockSection, kParamPart), "1:01|1:");
        EndProgram();
    }
}

// MultiData's copy pasted into OneEmptyData's open cell: the values come
// along as onto the closed cell. Pasted beside a text of the cell's own,
// the copy is text among text.
TEST_F(CellValuesTest, APasteIntoAnOpenCellTakesTheCopysValues)
{
    const struct {
        const char* target;
        const char* saved;
    } cases[] = {
        {"OneEmptyData", "1:a|1:b"},
        {"PlainData", "1:helloa,\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_NO_FATAL_FAILURE(StartWithMembers());
        ASSERT_NE(FocusMember(QStringLiteral("MultiData"), ITEMTYPE_DATA), nullptr);
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
        CWorkView* pView = FocusMember(QString::fromLatin1(c.target), ITEMTYPE_DATA);
        ASSERT_NE(pView, nullptr);
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(pView->m_grid.IsEditing());
        QTest::keyClick(Focus(), Qt::Key_End);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        if (pView->m_grid.IsEditing())
            QTest::keyClick(Focus(), Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(Save());
        EXPECT_EQ(Saved(QString::fromLatin1(c.target), ITEMTYPE_DATA), QString::fromLatin1(c.saved));
        EndProgram();
    }
}

// Delete and Cut clear a cell: its item goes, even one of one empty value
// that the cell shows as nothing.
TEST_F(CellValuesTest, ClearingACellRemovesItsItem)
{
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_X}) {
        SCOPED_TRACE(key == Qt::Key_Delete ? "Delete" : "Cut");
        ASSERT_NO_FATAL_FAILURE(StartWithMembers());
        ASSERT_EQ(Saved("OneEmptyData", ITEMTYPE_DATA), "1:");
        ASSERT_NE(FocusMember(QStringLiteral("OneEmptyData"), ITEMTYPE_DATA), nullptr);
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), key, key == Qt::Key_X ? Qt::ControlModifier : Qt::NoModifier);
        ASSERT_NO_FATAL_FAILURE(Save());
        EXPECT_EQ(Saved("OneEmptyData", ITEMTYPE_DATA), "-");
        EndProgram();
    }
}

// In the list-value editor, Set pressed on an entry left as it was keeps
// its value, a plain text that reads like a keyword too; a text typed for
// a new entry and not yet set is set by OK.
TEST_F(CellValuesTest, TheListEditorKeepsUntouchedEntriesAndTakesATypedOne)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMembers());
    ASSERT_NE(FocusMember(QStringLiteral("FnKeywordPlain"), ITEMTYPE_DATA), nullptr);
    EXPECT_TRUE(DriveModal<CDialogEditDataEX>([] { QTest::keyClick(Focus(), Qt::Key_F2); },
                                              [](CDialogEditDataEX& dialog) {
                                                  QListWidget* pList = dialog.m_pList;
                                                  EXPECT_FALSE(dialog.m_editValue->isEnabled());
                                                  QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                                                                    pList->visualItemRect(pList->item(0)).center());
                                                  EXPECT_TRUE(dialog.m_editValue->isEnabled());
                                                  QTest::mouseClick(dialog.m_pSet, Qt::LeftButton);
                                                  QTest::mouseClick(dialog.m_pNew, Qt::LeftButton);
                                                  QTest::keyClicks(dialog.m_editValue, QStringLiteral("c"));
                                                  QTest::mouseClick(dialog.m_pOK, Qt::LeftButton);
                                              }));
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(Saved("FnKeywordPlain", ITEMTYPE_DATA), "1:enum x|1:Struct Y|1:c");
}

// A data type changed from a function's to a plain one: the DATA cell
// then opens in place, and a text typed there is one value.
TEST_F(CellValuesTest, ADataCellFollowsItsDataType)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMembers());
    CWorkView* pView = FocusMember(QStringLiteral("FnTarget"), ITEMTYPE_DATATYPE);
    ASSERT_NE(pView, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("STRING(32)"));
    Frame()->UpdateCommandUI();
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    FocusMember(QStringLiteral("FnTarget"), ITEMTYPE_DATA);
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(pView->m_grid.IsEditing());
    QTest::keyClick(Focus(), Qt::Key_End);
    QTest::keyClicks(Focus(), QStringLiteral(",y"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(Saved("FnTarget", ITEMTYPE_DATATYPE), "1:STRING(32)");
    EXPECT_EQ(Saved("FnTarget", ITEMTYPE_DATA), "1:z,y");
}

// Whatever road writes a value into a cell, what the model then holds is
// what a save and a reopen give back: typing, a paste of text from another
// program, a paste of the program's own copy, and the list-value editor,
// for line breaks of every kind, a TAB, blanks at the ends and a text that
// begins like a keyword, in one-line, list and free-text columns.
TEST_F(CellValuesTest, WhatAnyRoadWritesIsWhatASaveGivesBack)
{
    enum class ERoad { eTyping, ePastedText, eOwnCopy, eListEditor };
    const struct {
        ERoad road;
        const char* name;
    } roads[] = {
        {ERoad::eTyping, "typing"},
        {ERoad::ePastedText, "a paste of text"},
        {ERoad::eOwnCopy, "a paste of the program's own copy"},
        {ERoad::eListEditor, "the list-value editor"},
    };
    const quint32 itemTypes[] = {ITEMTYPE_CATEGORY, ITEMTYPE_NAME,  ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT,
                                 ITEMTYPE_RANGE,    ITEMTYPE_COMMENT, ITEMTYPE_UI_ATTRIBUTE};
    const QString texts[] = {"a\rb", "a\nb", "a\r\nb", "a\tb", " a ", "ENUM x", "a,\r\nb", "x,\r\n"};

    ASSERT_NO_FATAL_FAILURE(StartWithMembers());
    CMSF_Profile_PartInfo* pPart = Part(kBlockSection, kParamPart);
    struct ST_WRITE {
        QString label;
        ERoad road;
        quint32 itemType;
        QString text;
    };
    std::vector<ST_WRITE> writes;
    for (const auto& road : roads) {
        for (quint32 itemType : itemTypes) {
            // A list column is edited in the list-value editor, any other
            // typed into; both take pastes.
            const bool bList = CCellColumn::IsListItemType(itemType);
            if ((road.road == ERoad::eListEditor && !bList) || (road.road == ERoad::eTyping && bList))
                continue;
            for (const QString& text : texts) {
                const QString label = QStringLiteral("R%1").arg(writes.size());
                AddMember(pPart, label);
                writes.push_back({label, road.road, itemType, text});
            }
        }
    }
    CWorkView* pView = FocusMember(writes.front().label, ITEMTYPE_NAME, kBlockSection, kParamPart);
    ASSERT_NE(pView, nullptr);
    for (const ST_WRITE& w : writes) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(int(w.road)).arg(GetItemTypeName(w.itemType), w.text).toStdString());
        const int row = RowOf(kBlockSection, kParamPart, w.label);
        const int col = pView->GetItemColumn(w.itemType);
        ASSERT_GT(col, 0);
        CMSF_Profile_ElemInfo* pElem = Member(*Utility().m_pProfile, kBlockSection, kParamPart, w.label);
        switch (w.road) {
        case ERoad::eTyping:
            // The text as the open cell leaves it: keys cannot bring every
            // break and TAB of the table into the box.
            pView->m_grid.Select(row, col);
            pView->m_strEditOldText = pView->m_grid.TextMatrix(row, col);
            pView->m_grid.setTextMatrix(row, col, w.text);
            pView->OnAfterEdit(row, col);
            break;
        case ERoad::ePastedText:
        case ERoad::eOwnCopy: {
            const QString clip = CellsToClipboardText({{w.text}});
            auto* pData = new QMimeData;
            pData->setText(clip);
            if (w.road == ERoad::eOwnCopy) {
                const CellValueClip::ValueRows values{{QList<_ST_MSF_PROFILE_DATAINFO>{{DATAKIND_ITEM, w.text}}}};
                pData->setData(QLatin1StringView(CellValueClip::MIME_TYPE), CellValueClip::Write(clip, values));
            }
            QGuiApplication::clipboard()->setMimeData(pData);
            pView->m_grid.Select(row, col);
            Frame()->UpdateCommandUI();
            QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
            break;
        }
        case ERoad::eListEditor: {
            CDialogEditDataEX dialog(pView);
            dialog.SetData(w.itemType, pElem, Frame());
            dialog.OnInitDialog();
            dialog.OnNewEntry();
            // Pasted: a line box takes no break or TAB from the keys.
            QGuiApplication::clipboard()->setText(CellsToClipboardText({{w.text}}));
            QTest::keyClick(dialog.m_editValue, Qt::Key_V, Qt::ControlModifier);
            dialog.OnSetEntry();
            dialog.OnOK();
            break;
        }
        }
    }
    ASSERT_NO_FATAL_FAILURE(Save());
    CMSF_Profile_ProfileData saved(m_strPath, 16);
    for (const ST_WRITE& w : writes) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(int(w.road)).arg(GetItemTypeName(w.itemType), w.text).toStdString());
        const CMSF_Profile_ElemInfo* pElem = Member(*Utility().m_pProfile, kBlockSection, kParamPart, w.label);
        EXPECT_EQ(KindValues(Member(saved, kBlockSection, kParamPart, w.label), w.itemType),
                  KindValues(pElem, w.itemType));
    }
}

// PlainData's DATA: F2, End, a paste of abc, def typed, Return. The paste
// leaves the cell open, the caret after what it pasted, so the typing goes
// on, by the editor's paste keys and by Edit > Paste alike. The paste is
// one step and the typing after it another: undone, the cell shows
// helloabc, then hello.
TEST_F(CellValuesTest, TypingGoesOnAfterAPasteIntoAnOpenCell)
{
    for (const bool bMenu : {false, true}) {
        SCOPED_TRACE(bMenu ? "Edit > Paste" : "Ctrl+V");
        ASSERT_NO_FATAL_FAILURE(StartWithMembers());
        CWorkView* pView = FocusMember(QStringLiteral("PlainData"), ITEMTYPE_DATA);
        ASSERT_NE(pView, nullptr);
        const int row = RowOf(kDeviceSection, kDevicePart, QStringLiteral("PlainData"));
        const int col = pView->GetItemColumn(ITEMTYPE_DATA);
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(pView->m_grid.IsEditing());
        QTest::keyClick(Focus(), Qt::Key_End);
        if (bMenu) {
            QAction* pPaste = Frame()->GetCommandAction(ID_EDIT_PASTE);
            ASSERT_NE(pPaste, nullptr);
            Frame()->UpdateCommandUI();
            ASSERT_TRUE(pPaste->isEnabled());
            pPaste->trigger();
        } else {
            QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        }
        ASSERT_TRUE(pView->m_grid.IsEditing());
        EXPECT_EQ(pView->m_grid.EditText(), "helloabc");
        EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
        QTest::keyClicks(Focus(), QStringLiteral("def"));
        QTest::keyClick(Focus(), Qt::Key_Return);
        ASSERT_FALSE(pView->m_grid.IsEditing());
        EXPECT_EQ(pView->m_grid.TextMatrix(row, col), "helloabcdef");
        ASSERT_NO_FATAL_FAILURE(Save());
        EXPECT_EQ(Saved("PlainData", ITEMTYPE_DATA), "1:helloabcdef");
        EndProgram();

        ASSERT_NO_FATAL_FAILURE(StartWithMembers());
        pView = FocusMember(QStringLiteral("PlainData"), ITEMTYPE_DATA);
        ASSERT_NE(pView, nullptr);
        QTest::keyClick(Focus(), Qt::Key_F2);
        QTest::keyClick(Focus(), Qt::Key_End);
        QTest::keyClicks(Focus(), QStringLiteral("X"));
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(Focus(), QStringLiteral("Y"));
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_EQ(pView->m_grid.TextMatrix(row, col), "helloXabcY");
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(pView->m_grid.TextMatrix(row, col), "helloXabc");
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(pView->m_grid.TextMatrix(row, col), "hello");
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        EndProgram();
    }
}

// KwDefault's DEFAULT holds 1 and the plain value ENUM x, which reads like
// a keyword. A 0 put at the start of the cell, typed or pasted into the
// open cell, changes the first value only: the second stays plain.
TEST_F(CellValuesTest, AnEditKeepsTheKindOfTheValuesItLeftAsTheyWere)
{
    for (const bool bPaste : {false, true}) {
        SCOPED_TRACE(bPaste ? "pasted" : "typed");
        ASSERT_NO_FATAL_FAILURE(StartWithMembers());
        CWorkView* pView = FocusMember(QStringLiteral("KwDefault"), ITEMTYPE_DEFAULT, kBlockSection, kParamPart);
        ASSERT_NE(pView, nullptr);
        const int row = RowOf(kBlockSection, kParamPart, QStringLiteral("KwDefault"));
        EXPECT_EQ(pView->m_grid.TextMatrix(row, pView->GetItemColumn(ITEMTYPE_DEFAULT)), "1,\r\nENUM x");
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(pView->m_grid.IsEditing());
        QTest::keyClick(Focus(), Qt::Key_Home, Qt::ControlModifier);
        if (bPaste) {
            QGuiApplication::clipboard()->setText(QStringLiteral("0"));
            QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(Focus(), QStringLiteral("0"));
        }
        QTest::keyClick(Focus(), Qt::Key_Return);
        ASSERT_FALSE(pView->m_grid.IsEditing());
        ASSERT_NO_FATAL_FAILURE(Save());
        EXPECT_EQ(Saved("KwDefault", ITEMTYPE_DEFAULT, kBlockSection, kParamPart), "1:01|1:ENUM x");
        EndProgram();
    }
}

// Another program's "a<TAB>b", a cell in quotes holding a TAB: pasted onto
// a closed CATEGORY or LABEL cell, or into the open CATEGORY cell, the
// one-line value takes it without the TAB, as typing takes no TAB there.
TEST_F(CellValuesTest, AOneLineValueTakesNoTab)
{
    const struct {
        const char* name;
        quint32 itemType;
        bool bOpen;
    } cases[] = {
        {"onto CATEGORY", ITEMTYPE_CATEGORY, false},
        {"onto the label", ITEMTYPE_LABEL, false},
        {"into the open CATEGORY", ITEMTYPE_CATEGORY, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartWithMembers());
        CWorkView* pView = FocusMember(QStringLiteral("PlainData"), c.itemType);
        ASSERT_NE(pView, nullptr);
        QGuiApplication::clipboard()->setText(QStringLiteral("\"a\tb\"\r\n"));
        if (c.bOpen) {
            QTest::keyClick(Focus(), Qt::Key_F2);
            ASSERT_TRUE(pView->m_grid.IsEditing());
        }
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        if (pView->m_grid.IsEditing())
            QTest::keyClick(Focus(), Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(Save());
        if (c.itemType == ITEMTYPE_LABEL)
            EXPECT_EQ(Saved("ab", ITEMTYPE_DATA), "1:hello");
        else
            EXPECT_EQ(Saved("PlainData", ITEMTYPE_CATEGORY), "1:ab");
        EndProgram();
    }
}

// Shift+Return in the open DATATYPE cell, after ENUM ModeEnum, was typed:
// the cell holds no line break, so the key does nothing; the edit stays
// open, nothing is written, and Escape leaves the data type as it was.
TEST_F(CellValuesTest, ShiftReturnInAnOpenDataTypeCellWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMembers());
    CWorkView* pView = FocusMember(QStringLiteral("PlainData"), ITEMTYPE_DATATYPE);
    ASSERT_NE(pView, nullptr);
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(pView->m_grid.IsEditing());
    QTest::keyClick(Focus(), Qt::Key_Escape);  // the list
    ASSERT_TRUE(pView->m_grid.IsEditing());
    QTest::keyClicks(Focus(), QStringLiteral("ENUM ModeEnum,"));
    QTest::keyClick(Focus(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(pView->m_grid.IsEditing());
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    QTest::keyClick(Focus(), Qt::Key_Escape);
    ASSERT_FALSE(pView->m_grid.IsEditing());
    EXPECT_EQ(m_app->IsDocumentModified(), 0);
    EXPECT_EQ(KindValues(Member(*Utility().m_pProfile, kDeviceSection, kDevicePart, QStringLiteral("PlainData")),
                         ITEMTYPE_DATATYPE),
              "1:STRING(64)");
}

// Delete and Cut over cells that hold nothing (CATEGORY of three members
// that have none) record no step, and the profile stays unmodified.
TEST_F(CellValuesTest, ClearingEmptyCellsIsNoStep)
{
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_X}) {
        SCOPED_TRACE(key == Qt::Key_Delete ? "Delete" : "Cut");
        ASSERT_NO_FATAL_FAILURE(StartWithMembers());
        CWorkView* pView = FocusMember(QStringLiteral("MultiData"), ITEMTYPE_CATEGORY);
        ASSERT_NE(pView, nullptr);
        const int row = RowOf(kDeviceSection, kDevicePart, QStringLiteral("MultiData"));
        const int col = pView->GetItemColumn(ITEMTYPE_CATEGORY);
        ASSERT_GT(col, 0);
        pView->m_grid.Select(row, col, row + 2, col);
        for (int r = row; r <= row + 2; ++r)
            ASSERT_EQ(pView->m_grid.TextMatrix(r, col), "");
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), key, key == Qt::Key_X ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
        EndProgram();
    }
}
