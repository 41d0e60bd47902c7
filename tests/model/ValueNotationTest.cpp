// Value classification, list splitting and macro expansion.
//
// The classification table below is the shared contract of every
// deliverable: add a row per new edge case (the line number names the row in
// a failure). A row gives the item type, the text, the expected kind, and
// optionally the data kind, the context (part, element, profile) and more
// values.

#include "model/LabelIndex.h"
#include "model/ReferenceResolution.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace ProfileInnerConst;

namespace {

// Where the classified item sits. Defaults: an attached item of element "E"
// in a BLOCK_PARAMETER part "Params" of a profile of format "2.0".
struct Context {
    quint32 partType = PARTTYPE_BLOCK_PARAMETER;
    const char* partLabel = "Params";
    const char* elemLabel = "E";
    const char* formatVersion = "2.0";
    quint32 deviceModelKind = 0;
    bool attached = true;  // false: the element has no part
};

const Context kDefault{};
const Context kEnumPart{PARTTYPE_ENUM, "Colours"};
const Context kStructPart{PARTTYPE_STRUCT, "St"};
const Context kOldFormat{PARTTYPE_BLOCK_PARAMETER, "Params", "E", "0.9"};
const Context kLoose{PARTTYPE_BLOCK_PARAMETER, "Params", "E", "2.0", 0, false};
const Context kReadVersion{PARTTYPE_DEVICE_INFO, "Info", "ReadVersionType"};
const Context kCommIfKind12{PARTTYPE_COMM_IF_INFO, "CommInfo", "E", "2.0", 12};
const Context kCommIfKind11{PARTTYPE_COMM_IF_INFO, "CommInfo", "E", "2.0", 11};
const Context kToolRunType{PARTTYPE_DEVICE_INFO, "P_SpecialToolInfo", "FunctionRunType3"};
const Context kToolCopy{PARTTYPE_DEVICE_INFO, "P_SpecialToolInfo", "CopyElement1"};
const Context kCopyElement{PARTTYPE_DEVICE_INFO, "Info", "CopyElement7"};
const Context kPdoMapping{PARTTYPE_DEVICE_INFO, "Info", "pdoCONFIGpossibleMapping2"};

// A profile holding one element with one item; the profile owns them all.
struct Placed {
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_ElemInfo* pElem = new CMSF_Profile_ElemInfo;
    std::unique_ptr<CMSF_Profile_ElemInfo> pLooseElem;
    CMSF_Profile_ItemInfo* pItem = nullptr;

    Placed(const Context& ctx, quint32 itemType, const QStringList& texts, quint32 dataKind)
    {
        profile.m_strFormatVersion = QString::fromLatin1(ctx.formatVersion);
        profile.m_dwDeviceModelKind = ctx.deviceModelKind;
        pElem->m_strLabel = QString::fromLatin1(ctx.elemLabel);
        if (ctx.attached) {
            auto* pSection = new CMSF_Profile_SectionInfo;
            pSection->m_strLabel = QStringLiteral("Sec");
            profile.AddSection(pSection);
            auto* pPart = new CMSF_Profile_PartInfo;
            pPart->m_strLabel = QString::fromUtf8(ctx.partLabel);
            pPart->m_dwPartType = ctx.partType;
            pSection->AddPart(pPart);
            pPart->AddElem(pElem);
        } else {
            pLooseElem.reset(pElem);
        }
        pItem = new CMSF_Profile_ItemInfo(itemType);
        for (const QString& text : texts)
            pItem->AddData(dataKind, text);
        pElem->AddItem(pItem);
    }
};

struct KindCase {
    int line;
    quint32 itemType;
    QString text;
    quint32 expected;
    quint32 dataKind = DATAKIND_ITEM;
    Context ctx = kDefault;
    QStringList moreValues = {};
};

#define ROW __LINE__

const KindCase kKindCases[] = {
    // Several values: a list whatever the type.
    {ROW, ITEMTYPE_DEFAULT, "a", 2, DATAKIND_ITEM, kDefault, {"b"}},
    {ROW, ITEMTYPE_CATEGORY, "a", 2, DATAKIND_ITEM, kDefault, {"b"}},
    {ROW, ITEMTYPE_REF, "E1", 2, DATAKIND_ITEM, kDefault, {"E2", "E3"}},
    // The data kind decides before the text.
    {ROW, ITEMTYPE_DATATYPE, "Colours", 1, DATAKIND_ENUMREF},
    {ROW, ITEMTYPE_DATATYPE, "St[4]", 6, DATAKIND_STRUCTREF},
    {ROW, ITEMTYPE_DEFAULT, "<a>", 6, DATAKIND_STRUCTREF},
    {ROW, ITEMTYPE_DATA, "Cond.RESULT1", 20, DATAKIND_CONDITIONREF},
    {ROW, ITEMTYPE_DATATYPE, "WORD", 5},
    // Free-text types.
    {ROW, ITEMTYPE_CATEGORY, "$(X.VALUE)", 5},
    {ROW, ITEMTYPE_COMMENT, "<a>", 5},
    {ROW, ITEMTYPE_REMARK, "(1,2)", 5},
    // NAME: a whole "$(...)" is kind 21 only in an ENUM part.
    {ROW, ITEMTYPE_NAME, "$(Other.VALUE)", 21, DATAKIND_ITEM, kEnumPart},
    {ROW, ITEMTYPE_NAME, "$(Other.VALUE)", 5, DATAKIND_ITEM, kStructPart},
    {ROW, ITEMTYPE_NAME, "$(X)", 21, DATAKIND_ITEM, kEnumPart},
    {ROW, ITEMTYPE_NAME, "x$(X)", 5, DATAKIND_ITEM, kEnumPart},
    {ROW, ITEMTYPE_NAME, "Red", 5, DATAKIND_ITEM, kEnumPart},
    {ROW, ITEMTYPE_NAME, "$(X)", 5, DATAKIND_ITEM, kLoose},
    // DATA: by element and part labels, never the text classification.
    {ROW, ITEMTYPE_DATA, "$(Info.Version)", 15, DATAKIND_ITEM, kReadVersion},
    {ROW, ITEMTYPE_DATA, "a)$(b", 5, DATAKIND_ITEM, kReadVersion},
    {ROW, ITEMTYPE_DATA, "$(Part)", 14, DATAKIND_ITEM, kCommIfKind12},
    {ROW, ITEMTYPE_DATA, "Part", 5, DATAKIND_ITEM, kCommIfKind12},
    {ROW, ITEMTYPE_DATA, "$(Part)", 5, DATAKIND_ITEM, kCommIfKind11},
    {ROW, ITEMTYPE_DATA, "$(Tool)", 14, DATAKIND_ITEM, kToolRunType},
    {ROW, ITEMTYPE_DATA, "$(Tool)x", 5, DATAKIND_ITEM, kToolRunType},
    {ROW, ITEMTYPE_DATA, "$(E)", 5, DATAKIND_ITEM, kToolCopy},  // P_SpecialToolInfo decides first
    {ROW, ITEMTYPE_DATA, "anything", 15, DATAKIND_ITEM, kCopyElement},
    {ROW, ITEMTYPE_DATA, "anything", 3, DATAKIND_ITEM, kPdoMapping},
    {ROW, ITEMTYPE_DATA, "<a>", 5},
    {ROW, ITEMTYPE_DATA, "$(DATATYPE).BITSIZE", 5},
    // Reference types.
    {ROW, ITEMTYPE_ARGUMENT, "Args", 14},
    {ROW, ITEMTYPE_RELATED_ELE, "Sec.Args", 14},
    {ROW, ITEMTYPE_REF, "P.*", 15},
    {ROW, ITEMTYPE_TARGET, "P.*", 2},
    {ROW, ITEMTYPE_TARGET, "P.E", 15},
    // Conditions: an operator after the first character.
    {ROW, ITEMTYPE_INTERLOCK, "<a>b", 7},
    {ROW, ITEMTYPE_DEFAULT, "<a>b", 3},
    {ROW, ITEMTYPE_INTERLOCK, "a&&b", 7},
    {ROW, ITEMTYPE_ERR_CONDITION, "M0!=1", 7},
    {ROW, ITEMTYPE_INTERLOCK, "==x", 5},
    {ROW, ITEMTYPE_INTERLOCK, "<x", 5},
    {ROW, ITEMTYPE_INTERLOCK, "SA\\M0", 5},
    {ROW, ITEMTYPE_INTERLOCK, "$(ASSIGN)", 12},
    {ROW, ITEMTYPE_END_CONDITION, "WAIT(10)", 7},
    {ROW, ITEMTYPE_ERR_CONDITION, "WAIT(10)", 5},
    {ROW, ITEMTYPE_REQ_FLAG, "=ON", 5},
    {ROW, ITEMTYPE_REQ_FLAG, "M0=ON", 8},
    // Sequence steps: prefix with its blank, exact case.
    {ROW, ITEMTYPE_RELATED_METHOD, "PRE x", 9},
    {ROW, ITEMTYPE_RELATED_METHOD, "pre x", 15},
    {ROW, ITEMTYPE_RELATED_METHOD, "SEQ M1", 9},
    {ROW, ITEMTYPE_RELATED_MESSAGE, "POST Msg", 9},
    {ROW, ITEMTYPE_RELATED_METHOD, "PREx", 15},
    {ROW, ITEMTYPE_RELATED_METHOD, "SEQ", 15},
    {ROW, ITEMTYPE_RELATED_METHOD, "PRE <a>", 3},
    {ROW, ITEMTYPE_RELATED_MESSAGE, "a>b<", 15},
    // Condition cells.
    {ROW, ITEMTYPE_CONDITIONXVARIABLE, "x", 21},
    {ROW, ITEMTYPE_CONDITION_BASE - 31, "x", 21},  // CONDITION1, first range (57)
    {ROW, ITEMTYPE_CONDITION_BASE, "x", 21},       // CONDITION32, first range (88)
    {ROW, ITEMTYPE_CONDITION_BASE + 1, "x", 5},    // second range: text classification
    {ROW, ITEMTYPE_CONDITION_BASE + 1, "$(P.E.VALUE)", 21},
    {ROW, ITEMTYPE_CONDITIONX, "x", 5},
    // Text classification (DEFAULT unless stated): templates and macros.
    {ROW, ITEMTYPE_DEFAULT, "<$(*.ASSIGN)>", 18},
    {ROW, ITEMTYPE_DEFAULT, "<$(*.DATATYPE)>", 18},
    {ROW, ITEMTYPE_DEFAULT, "<$(*.VALUE)>", 17},
    {ROW, ITEMTYPE_DEFAULT, "<$(ARGUMENT.*.A.VALUE)>", 17},
    {ROW, ITEMTYPE_DEFAULT, "<$(ARGUMENT.*.A.DATATYPE)>", 18},
    {ROW, ITEMTYPE_DEFAULT, "<$(ARGUMENT.*.A.VALUE)>x", 3},
    {ROW, ITEMTYPE_DEFAULT, "a<$(*.VALUE)>", 3},
    {ROW, ITEMTYPE_DEFAULT, "a<$(X)>b", 3},
    {ROW, ITEMTYPE_DEFAULT, "\\<a\\>", 5},
    {ROW, ITEMTYPE_DEFAULT, "\\<$(X)\\>", 16},
    {ROW, ITEMTYPE_DEFAULT, "\\$(DUMMY)", 5},
    // Ranges.
    {ROW, ITEMTYPE_DEFAULT, "(0,10]", 4},
    {ROW, ITEMTYPE_DEFAULT, "[1,2)", 4},
    {ROW, ITEMTYPE_DEFAULT, "(0 10]", 5},
    {ROW, ITEMTYPE_DEFAULT, "(1,2", 5},
    {ROW, ITEMTYPE_DEFAULT, "\\(1,2\\)", 5},
    // Placeholders.
    {ROW, ITEMTYPE_DEFAULT, "$(DATATYPE).BITSIZE", 19},
    {ROW, ITEMTYPE_DEFAULT, "$(DATATYPE).WORDSIZE*2", 19},
    {ROW, ITEMTYPE_DEFAULT, "$(CRC32_F1922815)", 22},
    {ROW, ITEMTYPE_DEFAULT, "$(CRC32_04C11DB7)", 23},
    {ROW, ITEMTYPE_DEFAULT, "$(P_EXTNUM0)", 24},
    {ROW, ITEMTYPE_DEFAULT, "x$(P_EXTNUM0)", 16},
    {ROW, ITEMTYPE_DEFAULT, "abc", 5},
    {ROW, ITEMTYPE_DEFAULT, "", 5},
    {ROW, ITEMTYPE_DEFAULT, "$(DUMMY)", 10},
    {ROW, ITEMTYPE_DEFAULT, "$(VALUE)", 11},
    {ROW, ITEMTYPE_DEFAULT, "$(DATATYPE)", 12},
    {ROW, ITEMTYPE_DEFAULT, "$(ASSIGN)", 12},
    {ROW, ITEMTYPE_DEFAULT, "$(ARGUMENT.A.VALUE)", 11},
    {ROW, ITEMTYPE_DEFAULT, "$(ARGUMENT.A.DATATYPE)", 12},
    // "$(DATA)" is an own-element keyword only in the old notation.
    {ROW, ITEMTYPE_DEFAULT, "$(DATA)", 16},
    {ROW, ITEMTYPE_DEFAULT, "$(DATA)", 12, DATAKIND_ITEM, kOldFormat},
    {ROW, ITEMTYPE_DEFAULT, "$(DATA)", 12, DATAKIND_ITEM, kLoose},
    // References.
    {ROW, ITEMTYPE_DEFAULT, "$(E#M)", 15},
    {ROW, ITEMTYPE_DEFAULT, "$(E#M.ASSIGN)", 13},
    {ROW, ITEMTYPE_DEFAULT, "$(E#M.DATATYPE)", 16},
    {ROW, ITEMTYPE_DEFAULT, "$(P.E.VALUE)", 21},
    {ROW, ITEMTYPE_DEFAULT, "$(P.E.DATATYPE)", 16},
    {ROW, ITEMTYPE_LABEL, "$(X)", 16},
    {ROW, ITEMTYPE_ASSIGN, "$(E.ASSIGN)+2", 16},
};

#undef ROW

}  // namespace

TEST(ValueNotation, ClassificationTable)
{
    for (const KindCase& c : kKindCases) {
        QStringList texts{c.text};
        texts += c.moreValues;
        Placed placed(c.ctx, c.itemType, texts, c.dataKind);
        EXPECT_EQ(placed.pItem->GetValueKind(), c.expected)
            << "row at line " << c.line << ": item type " << c.itemType << ", text \"" << c.text.toStdString()
            << "\"";
    }
}

TEST(ValueNotation, KindIsKeptAndReadFromAConstItem)
{
    Placed placed(kDefault, ITEMTYPE_DEFAULT, {"$(VALUE)"}, DATAKIND_ITEM);
    CMSF_Profile_ItemInfo& item = *placed.pItem;
    const CMSF_Profile_ItemInfo& constItem = item;
    // A const item not yet classified is classified, and left as it was.
    EXPECT_EQ(constItem.GetValueKind(), 11u);
    EXPECT_EQ(item.m_dwValueKind, 0u);
    EXPECT_EQ(item.GetValueKind(), 11u);
    EXPECT_EQ(item.m_dwValueKind, 11u);
    // A kept kind is what a const item answers.
    item.m_dwValueKind = VALUEKIND_PLAIN;
    EXPECT_EQ(constItem.GetValueKind(), VALUEKIND_PLAIN);
    item.ForgetValueKind();
    // Computed once, until the values change: a text written since is
    // classified anew, whichever writer wrote it.
    EXPECT_EQ(item.GetValueKind(), 11u);
    item.SetValueText("plain");
    EXPECT_EQ(item.GetValueKind(), VALUEKIND_PLAIN);
    item.SetValues({{DATAKIND_ITEM, "a"}, {DATAKIND_ITEM, "b"}});
    EXPECT_EQ(item.GetValueKind(), VALUEKIND_LIST);
    item.SetValues({{DATAKIND_ITEM, "$(VALUE)"}});
    EXPECT_EQ(item.GetValueKind(), 11u);
    item.AddData(DATAKIND_ITEM, "c");
    EXPECT_EQ(item.GetValueKind(), VALUEKIND_LIST);
}

TEST(ValueNotation, NoValueIsInvalidDesc)
{
    CMSF_Profile_ItemInfo empty;
    empty.m_dwItemType = ITEMTYPE_DEFAULT;
    try {
        empty.GetValueKind();
        FAIL();
    } catch (const CMSF_Profile_ExceptionBase& e) {
        EXPECT_EQ(e.GetCode(), 0xF305E006u);
    }
    CMSF_Profile_ItemArray items;
    EXPECT_THROW(empty.SplitListValue(items), CMSF_Profile_InvalidDescException);
    EXPECT_THROW(empty.ExpandMacroValue(items), CMSF_Profile_InvalidDescException);
    // A preset kind is checked first: a wrong kind wins over the missing value.
    empty.m_dwValueKind = 5;
    EXPECT_THROW(empty.ExpandMacroValue(items), CMSF_Profile_InvalidAPICallException);
}

// ---------------------------------------------------------------- macros

namespace {

struct Piece {
    QString text;
    quint32 literal;
};

struct MacroCase {
    int line;
    QString text;
    std::vector<Piece> pieces;
};

const MacroCase kMacroCases[] = {
    {__LINE__, "a<$(X)>b", {{"a", 0}, {"$(X)", 1}, {"b", 0}}},
    {__LINE__, "x\\<y<$(A)>", {{"x\\<y", 0}, {"$(A)", 1}}},
    {__LINE__, "<$(A)><$(B)>", {{"$(A)", 1}, {"$(B)", 1}}},
    {__LINE__, "<$(*.VALUE)>,<$(*.ASSIGN)>", {{"<$(*.VALUE)>", 1}, {",", 0}, {"<$(*.ASSIGN)>", 1}}},
    {__LINE__, "<$(ARGUMENT.*.A.VALUE)>!", {{"<$(ARGUMENT.*.A.VALUE)>", 1}, {"!", 0}}},
    {__LINE__, "<a\\>b>c", {{"a\\>b", 1}, {"c", 0}}},
    {__LINE__, "<>x", {{"", 1}, {"x", 0}}},
    // A template after the ">" is the next piece's, not this one's.
    {__LINE__, "<a><$(*.VALUE)>", {{"a", 1}, {"<$(*.VALUE)>", 1}}},
    {__LINE__, "<$(*.VALUE)x>", {{"$(*.VALUE)x", 1}}},
};

}  // namespace

TEST(ValueNotation, ExpandMacroValuePiecesAndLiteralFlags)
{
    // Alone, and during a run of finds by index, where a check splits each
    // text once: there every case is asked twice, in turn with the others.
    for (const bool bInRun : {false, true}) {
        std::optional<CProfileLookupScope> run;
        if (bInRun)
            run.emplace();
        for (int round = 0; round < (bInRun ? 2 : 1); ++round) {
            for (const MacroCase& c : kMacroCases) {
                Placed placed(kDefault, ITEMTYPE_DEFAULT, {c.text}, DATAKIND_ITEM);
                ASSERT_EQ(placed.pItem->GetValueKind(), 3u) << "line " << c.line;
                CMSF_Profile_ItemArray items{nullptr};  // stale storage is dropped, not deleted
                placed.pItem->ExpandMacroValue(items);
                ASSERT_EQ(items.size(), qsizetype(c.pieces.size())) << "line " << c.line << " round " << round;
                for (size_t i = 0; i < c.pieces.size(); ++i) {
                    const CMSF_Profile_ItemInfo* pPiece = items[qsizetype(i)];
                    EXPECT_EQ(pPiece->GetDataAt(0), (_ST_MSF_PROFILE_DATAINFO{DATAKIND_ITEM, c.pieces[i].text}))
                        << "line " << c.line << " piece " << i << " round " << round;
                    EXPECT_EQ(pPiece->m_dwLiteral, c.pieces[i].literal) << "line " << c.line << " piece " << i;
                    EXPECT_EQ(pPiece->m_dwItemType, ITEMTYPE_DEFAULT);
                    EXPECT_EQ(pPiece->m_pParentElem, placed.pElem);
                    // Alone a piece comes unclassified; in a run it may come
                    // with the kind kept with its text's pieces (below).
                    if (!bInRun) {
                        EXPECT_EQ(pPiece->m_dwValueKind, 0u);
                    }
                }
                EXPECT_EQ(placed.pElem->m_arrItems.size(), 1);  // not linked in
                DeleteItemInfoArray(items);
            }
        }
    }
}

// During a run a macro's pieces come with their kinds, kept with the
// pieces for the item type and data kind. Where a piece's kind depends on
// more than those and its text (the profile's notation, which "$(DATA)"
// asks, one an escape's removal makes included), each piece is classified
// as it is alone, whatever was asked before it.
TEST(ValueNotation, MacroPiecesInARunHaveTheKindsTheyHaveAlone)
{
    struct PieceKindCase {
        int line;
        const Context* pContext;
        quint32 itemType;
        QString text;
    };
    const PieceKindCase cases[] = {
        {__LINE__, &kDefault, ITEMTYPE_DEFAULT, "<$(DATA)>x"},
        {__LINE__, &kOldFormat, ITEMTYPE_DEFAULT, "<$(DATA)>x"},
        {__LINE__, &kDefault, ITEMTYPE_DEFAULT, "<$(DA\\>TA)>x"},
        {__LINE__, &kOldFormat, ITEMTYPE_DEFAULT, "<$(DA\\>TA)>x"},
        {__LINE__, &kPdoMapping, ITEMTYPE_DATA, "<a><$(B.VALUE)>"},
        {__LINE__, &kDefault, ITEMTYPE_REQUEST_DATA, "<0x1613><(1,2)><$(ARGUMENT.*.VALUE)><$(E.VALUE)>"},
        {__LINE__, &kStructPart, ITEMTYPE_REQUEST_DATA, "<0x1613><(1,2)><$(ARGUMENT.*.VALUE)><$(E.VALUE)>"},
    };
    const auto kindsOf = [](const PieceKindCase& c) {
        Placed placed(*c.pContext, c.itemType, {c.text}, DATAKIND_ITEM);
        std::vector<quint32> kinds;
        if (placed.pItem->GetValueKind() != VALUEKIND_MACRO)
            return kinds;
        CMSF_Profile_ItemArray items;
        placed.pItem->ExpandMacroValue(items);
        for (CMSF_Profile_ItemInfo* pPiece : std::as_const(items))
            kinds.push_back(pPiece->GetValueKind());
        DeleteItemInfoArray(items);
        return kinds;
    };
    std::vector<std::vector<quint32>> alone;
    for (const PieceKindCase& c : cases) {
        alone.push_back(kindsOf(c));
        ASSERT_FALSE(alone.back().empty()) << "line " << c.line;
    }
    ASSERT_NE(alone[0], alone[1]);  // the notation tells the pieces apart
    ASSERT_NE(alone[2], alone[3]);
    CProfileLookupScope run;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(kindsOf(cases[i]), alone[i]) << "line " << cases[i].line << " round " << round;
    }
}

TEST(ValueNotation, ExpandMacroKeepsTheDataKind)
{
    // During a run the pieces of a text are kept, not its kind: the same
    // text of another kind gives pieces of that kind.
    CProfileLookupScope run;
    for (const quint32 dwKind : {DATAKIND_ITEM, DATAKIND_NONE}) {
        Placed placed(kDefault, ITEMTYPE_DEFAULT, {"a<b>"}, DATAKIND_ITEM);
        placed.pItem->m_arrData.first().dwDataKind = dwKind;
        CMSF_Profile_ItemArray items;
        placed.pItem->ExpandMacroValue(items);
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[1]->GetDataAt(0).dwDataKind, dwKind);
        DeleteItemInfoArray(items);
    }
}

TEST(ValueNotation, UnmatchedBracketIsInvalidDesc)
{
    // Through the item: a group first makes it a macro, then "<c" has no ">".
    Placed placed(kDefault, ITEMTYPE_DEFAULT, {"<a>b<c"}, DATAKIND_ITEM);
    ASSERT_EQ(placed.pItem->GetValueKind(), 3u);
    CMSF_Profile_ItemArray items;
    try {
        placed.pItem->ExpandMacroValue(items);
        FAIL();
    } catch (const CMSF_Profile_ExceptionBase& e) {
        EXPECT_EQ(e.GetCode(), 0xF305E006u);
    }
    EXPECT_TRUE(items.isEmpty());
    // During a run, too, each time it is asked.
    {
        CProfileLookupScope run;
        for (int round = 0; round < 2; ++round)
            EXPECT_THROW(placed.pItem->ExpandMacroValue(items), CMSF_Profile_InvalidDescException) << round;
    }

    // The text splitter keeps the pieces appended before, and does not empty.
    QStringList pieces{"kept"};
    EXPECT_THROW(ExpandMacroText({DATAKIND_ITEM, "a<b"}, pieces), CMSF_Profile_InvalidDescException);
    EXPECT_EQ(pieces, (QStringList{"kept", "a"}));
    // An escaped ">" does not close the group.
    EXPECT_THROW(ExpandMacroText({DATAKIND_ITEM, "<a\\>"}, pieces), CMSF_Profile_InvalidDescException);
}

TEST(ValueNotation, MacroAccessorOnAnotherKindIsInvalidApiCall)
{
    Placed placed(kDefault, ITEMTYPE_DEFAULT, {"plain"}, DATAKIND_ITEM);
    CMSF_Profile_ItemArray items;
    try {
        placed.pItem->ExpandMacroValue(items);
        FAIL();
    } catch (const CMSF_Profile_ExceptionBase& e) {
        EXPECT_EQ(e.GetCode(), 0xF305E007u);
    }
    EXPECT_THROW(placed.pItem->SplitListValue(items), CMSF_Profile_InvalidAPICallException);
    EXPECT_EQ(placed.pItem->m_dwValueKind, 5u);  // unchanged
}

// ---------------------------------------------------------------- lists

namespace {

// Section "Blk" with parts "Src" (the list items' element "E"), "P" (three
// elements) and "Q" (one); a second section "Other" also has a part "P".
struct ListProfile {
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_SectionInfo* pSection = new CMSF_Profile_SectionInfo;
    CMSF_Profile_ElemInfo* pElem = new CMSF_Profile_ElemInfo;

    static CMSF_Profile_PartInfo* AddPart(CMSF_Profile_SectionInfo* pSection, const QString& label,
                                          const QStringList& elems)
    {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = label;
        pPart->m_dwPartType = PARTTYPE_BLOCK_PARAMETER;  // a wildcard names no part a save leaves out
        pSection->AddPart(pPart);
        for (const QString& elemLabel : elems) {
            auto* pElem = new CMSF_Profile_ElemInfo;
            pElem->m_strLabel = elemLabel;
            pPart->AddElem(pElem);
        }
        return pPart;
    }

    ListProfile()
    {
        profile.m_strFormatVersion = "2.0";
        pSection->m_strLabel = "Blk";
        pSection->m_dwSectionType = SECTIONTYPE_BLOCK;
        profile.AddSection(pSection);
        AddPart(pSection, "Src", {})->AddElem(pElem);
        pElem->m_strLabel = "E";
        AddPart(pSection, "P", {"E1", "E2", "E3"});
        AddPart(pSection, "Q", {"X"});
        auto* pOther = new CMSF_Profile_SectionInfo;
        pOther->m_strLabel = "Other";
        pOther->m_dwSectionType = SECTIONTYPE_BLOCK;
        profile.AddSection(pOther);
        AddPart(pOther, "P", {"Z"});
    }

    CMSF_Profile_ItemInfo* AddItem(quint32 type, const QStringList& texts)
    {
        auto* pItem = new CMSF_Profile_ItemInfo;
        pItem->m_dwItemType = type;
        for (const QString& text : texts)
            pItem->AddData(DATAKIND_ITEM, text);
        pElem->AddItem(pItem);
        return pItem;
    }
};

QStringList Texts(const CMSF_Profile_ItemArray& items)
{
    QStringList texts;
    for (const auto* pItem : items)
        texts << pItem->GetValueText();
    return texts;
}

}  // namespace

TEST(ValueNotation, TargetWildcardSplitsIntoThePartsElements)
{
    ListProfile lp;
    CMSF_Profile_ItemInfo* pTarget = lp.AddItem(ITEMTYPE_TARGET, {"p.*"});
    ASSERT_EQ(pTarget->GetValueKind(), 2u);
    CMSF_Profile_ItemArray items{nullptr, nullptr};
    pTarget->SplitListValue(items);
    EXPECT_EQ(Texts(items), (QStringList{"P.E1", "P.E2", "P.E3"}));  // own section's P
    for (const auto* pItem : std::as_const(items)) {
        EXPECT_EQ(pItem->GetDataAt(0).dwDataKind, DATAKIND_WILDCARD);
        EXPECT_EQ(pItem->m_dwItemType, ITEMTYPE_TARGET);
        EXPECT_EQ(pItem->m_pParentElem, lp.pElem);
    }
    EXPECT_EQ(pTarget->GetDataAt(0), (_ST_MSF_PROFILE_DATAINFO{DATAKIND_ITEM, "p.*"}));  // the split leaves it
    // Each temporary item is an element reference of its own.
    EXPECT_EQ(items[1]->GetValueKind(), 15u);
    DeleteItemInfoArray(items);
    EXPECT_TRUE(items.isEmpty());
}

// During a check the members a "*" lists keep the element they name, and
// every item keeps what its reference named: each answers in a lookup scope
// what a search answers without one, asked once and again, also where a
// member's label repeats ignoring case, would split its path or is empty.
TEST(ValueNotation, WildcardMembersNameInALookupScopeWhatASearchNames)
{
    ListProfile lp;
    ListProfile::AddPart(lp.pSection, "Dup", {"one", "Two", "TWO", "two"});
    ListProfile::AddPart(lp.pSection, "Odd", {"a.b", "a", "x#y", "", "c$d", "Q"});
    ListProfile::AddPart(lp.pSection, "a", {"b"});
    ListProfile::AddPart(lp.pSection, "Uniq", {"u1", "u2", "U3"});
    CMSF_Profile_ItemInfo* pTarget = lp.AddItem(ITEMTYPE_TARGET, {"Dup.*", "Odd.*", "Uniq.*", "P.*"});
    CMSF_Profile_ItemInfo* pRef = lp.AddItem(ITEMTYPE_REF, {"Dup.two"});

    // What each member names, or that it cannot tell.
    static const int kRefused = 0;
    const auto named = [](CMSF_Profile_ItemInfo* pItem) -> const void* {
        try {
            return pItem->GetRefElem();
        } catch (const CMSF_Profile_ExceptionBase&) {
            return &kRefused;
        }
    };
    const auto answers = [&](int times) {
        QList<const void*> all;
        CMSF_Profile_ItemArray members;
        pTarget->SplitListValue(members);
        for (int i = 0; i < times; ++i) {
            for (CMSF_Profile_ItemInfo* pMember : std::as_const(members))
                all.append(pMember->GetValueKind() == 15u ? named(pMember) : nullptr);
            all.append(named(pRef));
        }
        DeleteItemInfoArray(members);
        return all;
    };
    const QList<const void*> searched = answers(1);
    ASSERT_EQ(searched.size(), 4 + 6 + 3 + 3 + 1);
    EXPECT_EQ(searched[1], lp.pSection->FindPart("Dup")->m_arrElems[1]);  // "Two": the first of its label
    EXPECT_EQ(searched[2], searched[1]);
    EXPECT_EQ(searched.last(), searched[1]);

    CProfileLookupScope scope;
    EXPECT_EQ(answers(1), searched);
    EXPECT_EQ(answers(2), searched + searched);

    // The same members spelt with the part's label as a value writes it, in
    // other letters (as the reference rules spell "dup.*" out): each made
    // item keeps what its text names.
    for (const char* part : {"Dup", "Odd", "Uniq", "P"}) {
        CMSF_Profile_PartInfo* pPart = lp.pSection->FindPart(part);
        ASSERT_NE(pPart, nullptr);
        const QString typed = QString::fromLatin1(part).toLower();
        const bool bKnown = WildcardMembersKnown(*pPart, typed);
        for (CMSF_Profile_ElemInfo* pMember : std::as_const(pPart->m_arrElems.List())) {
            CMSF_Profile_ItemInfo made(ITEMTYPE_TARGET);
            made.m_pParentElem = lp.pElem;
            made.AddData(DATAKIND_WILDCARD, WildcardMemberText(typed, pMember->m_strLabel));
            CMSF_Profile_ItemInfo searchedCopy(made);
            if (bKnown)
                KeepWildcardMember(made, *pMember);
            if (made.GetValueKind() != 15u)
                continue;
            const void* pKept = named(&made);
            const void* pFound = [&] {
                CMSF_Profile_ItemInfo* pAlone = &searchedCopy;
                const void* pAnswer = nullptr;
                std::thread([&] { pAnswer = named(pAlone); }).join();  // no scope on that thread
                return pAnswer;
            }();
            EXPECT_EQ(pKept, pFound) << qPrintable(made.GetValueText());
        }
    }
}

// A check spells a "*" out and splits a list over and over: what it keeps
// for the run grows with the profile's own items, not with the spellings.
// The answers kept under items' addresses at the end are the own item's
// alone.
TEST(ValueNotation, SpellingListsOutAgainKeepsNoAnswerPerMadeItem)
{
    ListProfile lp;
    CMSF_Profile_ItemInfo* pTarget = lp.AddItem(ITEMTYPE_TARGET, {"P.*", "Q.X"});
    CMSF_Profile_ItemInfo* pRef = lp.AddItem(ITEMTYPE_REF, {"P.E2"});
    const CMSF_Profile_PartInfo* pP = lp.pSection->FindPart("P");
    const QList<const void*> expected = {pP->m_arrElems[0], pP->m_arrElems[1], pP->m_arrElems[2],
                                         lp.pSection->FindPart("Q")->m_arrElems[0]};
    CProfileLookupScope scope;
    for (int round = 0; round < 50; ++round) {
        CMSF_Profile_ItemArray members;
        pTarget->SplitListValue(members);
        QList<const void*> named;
        for (CMSF_Profile_ItemInfo* pMember : std::as_const(members))
            named.append(pMember->GetRefElem());
        DeleteItemInfoArray(members);
        ASSERT_EQ(named, expected) << "round " << round;
    }
    EXPECT_EQ(pRef->GetRefElem(), pP->m_arrElems[1]);
    ASSERT_NE(ActiveLabelIndexes(), nullptr);
    EXPECT_EQ(ActiveLabelIndexes()->NodeAnswersKept(), 1u);
    EXPECT_EQ(pRef->GetRefElem(), pP->m_arrElems[1]);  // from what is kept
}

// Following references through many parts of a member or two makes no
// index of each part's labels (a table with room for dozens each): such a
// part is searched, and names what a search without indexes names, the
// first of the label ignoring case.
TEST(ValueNotation, ReferencesIntoSmallPartsIndexNoSmallPart)
{
    ListProfile lp;
    constexpr int kParts = 64;
    QList<CMSF_Profile_ItemInfo*> refs;
    for (int i = 0; i < kParts; ++i) {
        const QString member = QStringLiteral("M%1").arg(i);
        ListProfile::AddPart(lp.pSection, QStringLiteral("C%1").arg(i), {QStringLiteral("Other"), member, member.toLower()});
        refs.append(lp.AddItem(ITEMTYPE_REF, {QStringLiteral("c%1.m%1").arg(i)}));
    }
    refs.append(lp.AddItem(ITEMTYPE_REF, {"C1.Missing"}));
    QList<const void*> searched;
    for (CMSF_Profile_ItemInfo* pRef : std::as_const(refs))
        searched.append(pRef->GetRefElem());
    EXPECT_EQ(searched[5], lp.pSection->FindPart("C5")->m_arrElems[1]);
    EXPECT_EQ(searched.last(), nullptr);

    CProfileLookupScope scope;
    for (qsizetype i = 0; i < refs.size(); ++i)
        EXPECT_EQ(refs[i]->GetRefElem(), searched[i]) << i;
    // The section's list of parts is indexed, no part's list of members.
    EXPECT_EQ(ActiveLabelIndexes()->LabelsIndexed(), quint64(lp.pSection->m_arrParts.size()));
}

TEST(ValueNotation, MissingWildcardPartYieldsNothing)
{
    ListProfile lp;
    CMSF_Profile_ItemInfo* pTarget = lp.AddItem(ITEMTYPE_TARGET, {"Missing.*"});
    CMSF_Profile_ItemArray items;
    EXPECT_NO_THROW(pTarget->SplitListValue(items));
    EXPECT_TRUE(items.isEmpty());
    EXPECT_NO_THROW(pTarget->SplitListValue(items, 1));
    EXPECT_TRUE(items.isEmpty());
}

TEST(ValueNotation, SplitListValueOfSeveralValues)
{
    ListProfile lp;
    CMSF_Profile_ItemInfo* pList = lp.AddItem(ITEMTYPE_TARGET, {"P.*", "Q.X", "Missing.*", "Q.*"});
    pList->m_arrData[1].dwDataKind = DATAKIND_ENUMREF;
    CMSF_Profile_ItemArray items;
    pList->SplitListValue(items);
    EXPECT_EQ(Texts(items), (QStringList{"P.E1", "P.E2", "P.E3", "Q.X", "Q.X"}));
    EXPECT_EQ(items[3]->GetDataAt(0).dwDataKind, DATAKIND_ENUMREF);  // copied as it is
    EXPECT_EQ(items[4]->GetDataAt(0).dwDataKind, DATAKIND_WILDCARD);
    DeleteItemInfoArray(items);

    // Strict: a missing wildcard part empties the whole result.
    pList->SplitListValue(items, 1);
    EXPECT_TRUE(items.isEmpty());
    pList->m_arrData.removeAt(2);
    pList->SplitListValue(items, 1);
    EXPECT_EQ(items.size(), 5);
    DeleteItemInfoArray(items);

    // GetListItems expands "*" only in a single value.
    pList->GetListItems(items);
    EXPECT_EQ(Texts(items), (QStringList{"P.*", "Q.X", "Q.*"}));
    DeleteItemInfoArray(items);
}

TEST(ValueNotation, UnattachedWildcardFindsNoPart)
{
    CMSF_Profile_ItemInfo item;
    item.m_dwItemType = ITEMTYPE_TARGET;
    item.AddData(DATAKIND_ITEM, "P.*");
    CMSF_Profile_ItemArray items;
    item.SplitListValue(items);
    EXPECT_TRUE(items.isEmpty());
}
