// What a cell holds is what it keeps, in the main window, by the user's
// keys: a paste changes only the cells whose text it changes, a copy
// carries its cells' values to another member, an edit of a one-line cell
// of several values keeps them apart, and the list-value editor changes
// only the entries the user changed. Each path ends in File > Save and
// reads the saved file back.
#include "OpenProfileTestSupport.h"

#include "editor/DialogEditDataEX.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <initializer_list>
#include <utility>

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
        m_app->ExitInstance();
        CommandManager::GetInstance()->Clear();
        m_app.reset();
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
        m_app->ExitInstance();
        CommandManager::GetInstance()->Clear();
        m_app.reset();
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
