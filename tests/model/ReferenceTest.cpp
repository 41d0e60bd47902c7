// Reference parsing and resolution.
//
// The resolution tables name each expected node by its labels
// ("Section.Part.Element", items with ":" and their type name); an empty
// text means null. Add a row per new case.

#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace ProfileInnerConst;

namespace {

using ItemPtr = std::unique_ptr<CMSF_Profile_ItemInfo>;

CMSF_Profile_ItemInfo* NewItem(quint32 type, const QStringList& texts, quint32 dataKind = DATAKIND_ITEM)
{
    auto* pItem = new CMSF_Profile_ItemInfo;
    pItem->m_dwItemType = type;
    for (const QString& text : texts)
        pItem->AddData(dataKind, text);
    return pItem;
}

// Communication-interface sections "Blk" (the own section of the resolved
// items) and "Other":
//
//   Blk.Params  (COMM_IF_PARAMETER: ASSIGN, DEFAULT and REF columns, no DATA)
//               E      DATATYPE struct "St", ASSIGN "D100", DEFAULT "1",
//                      DATA "hidden" (no column shows it)
//               E2     DATATYPE struct "st[4]"
//               Plain  DATATYPE "WORD"
//               R1     REF "E"           R2  REF "R1"
//               RList  REF "E","Plain"   RSelf REF "RSelf"
//               REnum  REF enum "E"      REmpty REF "Missing.*","Gone.*"
//               Here   (the element the test items name as parent)
//   Blk.St      M (ASSIGN "+0", DATATYPE "WORD"), N           STRUCT
//   Blk.Args    Arg1 (DATATYPE "WORD")                        COMMAND_ARGUMENT
//   Blk.Cmds    C1 (ARGUMENT "Args"), C2, C3 (ARGUMENT "Missing"), Cmd
//                                                             COMM_IF_COMMAND
//   Blk.Methods M1
//   Blk.Hidden  H      REF "Params.E"   (ENUM: no REF column)
//   Other.Params E (DEFAULT "other"); Other.St X
struct RefProfile {
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_SectionInfo* pBlk = AddSection("Blk");
    CMSF_Profile_SectionInfo* pOther = AddSection("Other");
    CMSF_Profile_PartInfo* pParams = AddPart(pBlk, "Params", PARTTYPE_COMM_IF_PARAMETER);
    CMSF_Profile_PartInfo* pStruct = AddPart(pBlk, "St", PARTTYPE_STRUCT);
    CMSF_Profile_PartInfo* pArgs = AddPart(pBlk, "Args", PARTTYPE_COMMAND_ARGUMENT);
    CMSF_Profile_PartInfo* pCmds = AddPart(pBlk, "Cmds", PARTTYPE_COMM_IF_COMMAND);
    CMSF_Profile_PartInfo* pMethods = AddPart(pBlk, "Methods", PARTTYPE_METHOD);
    CMSF_Profile_PartInfo* pOtherParams = AddPart(pOther, "Params", PARTTYPE_COMM_IF_PARAMETER);
    CMSF_Profile_PartInfo* pHidden = AddPart(pBlk, "Hidden", PARTTYPE_ENUM);
    CMSF_Profile_ElemInfo* pHere = nullptr;

    RefProfile()
    {
        profile.m_strFormatVersion = "2.0";
        AddElem(pParams, "E",
                {NewItem(ITEMTYPE_DATATYPE, {"St"}, DATAKIND_STRUCTREF), NewItem(ITEMTYPE_ASSIGN, {"D100"}),
                 NewItem(ITEMTYPE_DEFAULT, {"1"}), NewItem(ITEMTYPE_DATA, {"hidden"})});
        AddElem(pParams, "E2", {NewItem(ITEMTYPE_DATATYPE, {"st[4]"}, DATAKIND_STRUCTREF)});
        AddElem(pParams, "Plain", {NewItem(ITEMTYPE_DATATYPE, {"WORD"})});
        AddElem(pParams, "R1", {NewItem(ITEMTYPE_REF, {"E"})});
        AddElem(pParams, "R2", {NewItem(ITEMTYPE_REF, {"R1"})});
        AddElem(pParams, "RList", {NewItem(ITEMTYPE_REF, {"E", "Plain"})});
        AddElem(pParams, "RSelf", {NewItem(ITEMTYPE_REF, {"RSelf"})});
        AddElem(pParams, "REnum", {NewItem(ITEMTYPE_REF, {"E"}, DATAKIND_ENUMREF)});
        AddElem(pParams, "REmpty", {NewItem(ITEMTYPE_REF, {"Missing.*", "Gone.*"})});
        pHere = AddElem(pParams, "Here", {});
        AddElem(pStruct, "M", {NewItem(ITEMTYPE_ASSIGN, {"+0"}), NewItem(ITEMTYPE_DATATYPE, {"WORD"})});
        AddElem(pStruct, "N", {});
        AddElem(pArgs, "Arg1", {NewItem(ITEMTYPE_DATATYPE, {"WORD"})});
        AddElem(pCmds, "C1", {NewItem(ITEMTYPE_ARGUMENT, {"Args"})});
        AddElem(pCmds, "C2", {});
        AddElem(pCmds, "C3", {NewItem(ITEMTYPE_ARGUMENT, {"Missing"})});
        AddElem(pMethods, "M1", {});
        AddElem(pOtherParams, "E", {NewItem(ITEMTYPE_DEFAULT, {"other"})});
        AddElem(pHidden, "H", {NewItem(ITEMTYPE_REF, {"Params.E"})});
        AddElem(AddPart(pOther, "St", PARTTYPE_STRUCT), "X", {});
    }

    CMSF_Profile_SectionInfo* AddSection(const QString& label)
    {
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = label;
        pSection->m_dwSectionType = SECTIONTYPE_COMM_IF;
        profile.AddSection(pSection);
        return pSection;
    }

    static CMSF_Profile_PartInfo* AddPart(CMSF_Profile_SectionInfo* pSection, const QString& label, quint32 type)
    {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = label;
        pPart->m_dwPartType = type;
        pSection->AddPart(pPart);
        return pPart;
    }

    static CMSF_Profile_ElemInfo* AddElem(CMSF_Profile_PartInfo* pPart, const QString& label,
                                          std::initializer_list<CMSF_Profile_ItemInfo*> items)
    {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        for (auto* pItem : items)
            pElem->AddItem(pItem);
        pPart->AddElem(pElem);
        return pElem;
    }

    CMSF_Profile_ElemInfo* Elem(const QString& part, const QString& label) const
    {
        return pBlk->FindPart(part)->FindElem(label);
    }

    // A temporary item naming `pHere` (or `pParent`) as its element.
    ItemPtr Temp(quint32 type, const QString& text, quint32 dataKind = DATAKIND_ITEM,
                 CMSF_Profile_ElemInfo* pParent = nullptr) const
    {
        ItemPtr pItem(NewItem(type, {text}, dataKind));
        pItem->m_pParentElem = pParent ? pParent : pHere;
        return pItem;
    }
};

QString Where(const CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return {};
    return pPart->m_pParentSection->m_strLabel + '.' + pPart->m_strLabel;
}

QString Where(const CMSF_Profile_ElemInfo* pElem)
{
    if (!pElem)
        return {};
    return Where(pElem->m_pParentPart) + '.' + pElem->m_strLabel;
}

QString Where(const CMSF_Profile_ItemInfo* pItem)
{
    if (!pItem)
        return {};
    return Where(pItem->m_pParentElem) + ':' + GetItemTypeName(pItem->m_dwItemType);
}

template <class Fn>
quint32 CodeOf(Fn&& fn)
{
    try {
        fn();
    } catch (const CMSF_Profile_ExceptionBase& e) {
        return e.GetCode();
    }
    return 0;
}

struct PathCase {
    int line;
    QString text;
    QStringList path;
};

const PathCase kPathCases[] = {
    {__LINE__, "$(S.P.E#M)", {"S", "P", "E", "#", "M"}},
    {__LINE__, "P.E", {"P", "E"}},
    {__LINE__, "E", {"E"}},
    {__LINE__, "", {}},
    {__LINE__, "a.", {"a"}},
    {__LINE__, "a..b", {"a", "", "b"}},
    {__LINE__, ".a", {"", "a"}},
    {__LINE__, "$(E.#M)", {"E", "", "#", "M"}},
    {__LINE__, "E#", {"E", "#", ""}},
    {__LINE__, "$(E#M.ASSIGN)", {"E", "#", "M", "ASSIGN"}},
    {__LINE__, "x$(A.B)y.z", {"A", "B"}},
    {__LINE__, "$(A.B", {}},
    {__LINE__, "$A.B)", {"$A", "B"}},
    {__LINE__, "no dollar (A).B", {"no dollar (A)", "B"}},
    {__LINE__, "$(ARGUMENT.Arg1.DATATYPE)", {"ARGUMENT", "Arg1", "DATATYPE"}},
};

}  // namespace

TEST(ReferenceResolution, ParseReferencePathTable)
{
    for (const PathCase& c : kPathCases) {
        QStringList path{"stale"};
        ParseReferencePath(path, {DATAKIND_ITEM, c.text});
        EXPECT_EQ(path, c.path) << "line " << c.line << ": " << c.text.toStdString();
        ParseReferencePath(_ST_MSF_PROFILE_DATAINFO{DATAKIND_ITEM, c.text}, path);  // other argument order
        EXPECT_EQ(path, c.path) << "line " << c.line;
    }
}

TEST(ReferenceResolution, PartReferences)
{
    RefProfile rp;
    struct Case {
        int line;
        quint32 type;
        quint32 dataKind;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {__LINE__, ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "Args", "Blk.Args"},
        {__LINE__, ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "PARAMS", "Blk.Params"},  // own section first
        {__LINE__, ITEMTYPE_RELATED_ELE, DATAKIND_ITEM, "other.params", "Other.Params"},
        {__LINE__, ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "Blk.Params.E", ""},
        {__LINE__, ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "Nope", ""},
        {__LINE__, ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "Nope.Params", ""},
        {__LINE__, ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "$(Other.St)", "Other.St"},
        {__LINE__, ITEMTYPE_DATATYPE, DATAKIND_STRUCTREF, "St[4]", "Blk.St"},
        {__LINE__, ITEMTYPE_DATATYPE, DATAKIND_STRUCTREF, "Other.St", "Other.St"},
        {__LINE__, ITEMTYPE_DATATYPE, DATAKIND_STRUCTREF, "Nope[2]", ""},
        {__LINE__, ITEMTYPE_DATATYPE, DATAKIND_ENUMREF, "st", "Blk.St"},
    };
    for (const Case& c : cases) {
        ItemPtr pItem = rp.Temp(c.type, c.text, c.dataKind);
        // Read const first: the same answer, and nothing kept in the item.
        const CMSF_Profile_ItemInfo& constItem = *pItem;
        const quint32 constKind = constItem.GetValueKind();
        const CMSF_Profile_PartInfo* pConstPart = constKind == 14  ? constItem.GetRefPart()
                                                  : constKind == 6 ? constItem.GetStructRefPart()
                                                                   : constItem.GetNamedPart();
        EXPECT_EQ(pItem->m_dwValueKind, 0u) << "line " << c.line;
        const quint32 kind = pItem->GetValueKind();
        CMSF_Profile_PartInfo* pPart = kind == 14  ? pItem->GetRefPart()
                                       : kind == 6 ? pItem->GetStructRefPart()
                                                   : pItem->GetNamedPart();
        EXPECT_EQ(Where(pPart), c.expected) << "line " << c.line;
        EXPECT_EQ(pConstPart, pPart) << "line " << c.line;
        EXPECT_EQ(pItem->m_dwValueKind, kind) << "line " << c.line;  // kinds 6 and 1 stay
    }
    ItemPtr pArray = rp.Temp(ITEMTYPE_DATATYPE, "St[4]", DATAKIND_STRUCTREF);
    pArray->GetStructRefPart();
    EXPECT_EQ(pArray->GetValueText(), "St[4]");

    ItemPtr pWrong = rp.Temp(ITEMTYPE_REF, "Args");
    EXPECT_EQ(CodeOf([&] { pWrong->GetRefPart(); }), 0xF305E007u);
    EXPECT_EQ(CodeOf([&] { pWrong->GetStructRefPart(); }), 0xF305E007u);
    EXPECT_EQ(CodeOf([&] { pWrong->GetNamedPart(); }), 0xF305E007u);
}

// During a run of finds by index a part reference's answer is kept for its
// text read in its own part: the same text read in a part of another
// section names that section's part, and a text kept once answers as it
// did, whatever was asked between.
TEST(ReferenceResolution, APartReferenceKeptInARunNamesWhatItNamesOutsideOne)
{
    RefProfile rp;
    CMSF_Profile_ElemInfo* pOtherHere =
        RefProfile::AddElem(RefProfile::AddPart(rp.pOther, "OCmds", PARTTYPE_COMM_IF_COMMAND), "OC", {});
    struct Case {
        quint32 type;
        quint32 dataKind;
        QString text;
    };
    const Case cases[] = {
        {ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "Params"},     {ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "St"},
        {ITEMTYPE_DATATYPE, DATAKIND_ENUMREF, "PARAMS"},  {ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "Args"},
        {ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "Other.Params"}, {ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "Nope"},
    };
    const auto answer = [&](const Case& c, CMSF_Profile_ElemInfo* pParent) {
        ItemPtr pItem = rp.Temp(c.type, c.text, c.dataKind, pParent);
        return pItem->GetValueKind() == 14 ? pItem->GetRefPart() : pItem->GetNamedPart();
    };
    std::vector<const CMSF_Profile_PartInfo*> outside;
    for (CMSF_Profile_ElemInfo* pParent : {rp.pHere, pOtherHere}) {
        for (const Case& c : cases)
            outside.push_back(answer(c, pParent));
    }
    EXPECT_EQ(Where(outside[0]), "Blk.Params");
    EXPECT_EQ(Where(outside[std::size(cases)]), "Other.Params");
    CProfileLookupScope run;
    for (int round = 0; round < 2; ++round) {
        // Each section first in turn.
        const std::array<CMSF_Profile_ElemInfo*, 2> parents =
            round == 0 ? std::array{pOtherHere, rp.pHere} : std::array{rp.pHere, pOtherHere};
        for (CMSF_Profile_ElemInfo* pParent : parents) {
            const std::size_t from = pParent == rp.pHere ? 0 : std::size(cases);
            for (std::size_t n = 0; n < std::size(cases); ++n)
                EXPECT_EQ(answer(cases[n], pParent), outside[from + n]) << cases[n].text.toStdString();
        }
    }
}

TEST(ReferenceResolution, ElementReferences)
{
    RefProfile rp;
    struct Case {
        int line;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {__LINE__, "E", "Blk.Params.E"},
        {__LINE__, "e2", "Blk.Params.E2"},
        {__LINE__, "St.M", "Blk.St.M"},
        {__LINE__, "Other.Params.E", "Other.Params.E"},
        {__LINE__, "$(Blk.Params.E#M)", "Blk.St.M"},  // member M of E's STRUCT
        {__LINE__, "$(E#M)", "Blk.St.M"},
        {__LINE__, "$(Params.E#N)", "Blk.St.N"},
        {__LINE__, "$(E2#m)", "Blk.St.M"},  // "st[4]"
        {__LINE__, "$(Plain#M)", ""},       // DATATYPE is a plain value
        {__LINE__, "$(E#Zzz)", ""},         // no such member
        {__LINE__, "$(R1#M)", ""},          // no DATATYPE of its own
        {__LINE__, "$(E.#M)", ""},          // part "E", empty element label
        {__LINE__, "Nope", ""},
        {__LINE__, "Nope.E", ""},
        {__LINE__, "Nope.Params.E", ""},
        {__LINE__, "A.B.C.D", ""},
    };
    for (const Case& c : cases) {
        ItemPtr pItem = rp.Temp(ITEMTYPE_REF, c.text);
        ASSERT_EQ(pItem->GetValueKind(), 15u) << "line " << c.line;
        EXPECT_EQ(Where(pItem->GetRefElem()), c.expected) << "line " << c.line << ": " << c.text.toStdString();
    }
    // A DEFAULT "$(...#member)" is an element reference too.
    ItemPtr pDefault = rp.Temp(ITEMTYPE_DEFAULT, "$(E#M)");
    EXPECT_EQ(pDefault->GetRefElem(), rp.Elem("St", "M"));

    ItemPtr pPlain = rp.Temp(ITEMTYPE_DEFAULT, "plain");
    EXPECT_EQ(CodeOf([&] { pPlain->GetRefElem(); }), 0xF305E007u);
    CMSF_Profile_ItemInfo empty;
    empty.m_dwValueKind = 15;
    EXPECT_EQ(CodeOf([&] { empty.GetRefElem(); }), 0xF305E006u);
}

// "element#member" takes the member of the structure the element's DATATYPE
// column names; a DATATYPE kept in a command, whose part has no such
// column, names none.
TEST(ReferenceResolution, AMemberReferenceReadsTheDataTypeAColumnShows)
{
    RefProfile rp;
    CMSF_Profile_SectionInfo* pComm = rp.AddSection("Comm");
    pComm->m_dwSectionType = SECTIONTYPE_COMM_IF;
    RefProfile::AddElem(RefProfile::AddPart(pComm, "CSt", PARTTYPE_STRUCT), "M", {});
    RefProfile::AddElem(RefProfile::AddPart(pComm, "CParams", PARTTYPE_COMM_IF_PARAMETER), "E",
                        {NewItem(ITEMTYPE_DATATYPE, {"CSt"}, DATAKIND_STRUCTREF)});
    RefProfile::AddElem(RefProfile::AddPart(pComm, "CCmds", PARTTYPE_COMM_IF_COMMAND), "C",
                        {NewItem(ITEMTYPE_DATATYPE, {"CSt"}, DATAKIND_STRUCTREF)});
    ItemPtr pShown = rp.Temp(ITEMTYPE_REF, "$(Comm.CParams.E#M)");
    EXPECT_EQ(Where(pShown->GetRefElem()), "Comm.CSt.M");
    ItemPtr pKept = rp.Temp(ITEMTYPE_REF, "$(Comm.CCmds.C#M)");
    EXPECT_EQ(pKept->GetRefElem(), nullptr);
}

TEST(ReferenceResolution, ItemReferences)
{
    RefProfile rp;
    struct Case {
        int line;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {__LINE__, "$(E.ASSIGN)", "Blk.Params.E:ASSIGN"},
        {__LINE__, "$(params.E.DEFAULT)", "Blk.Params.E:DEFAULT"},
        {__LINE__, "$(Other.Params.E.DEFAULT)", "Other.Params.E:DEFAULT"},
        {__LINE__, "$(E.DATA)", ""},  // an item no column shows
        {__LINE__, "$(E#M.DATATYPE)", "Blk.St.M:DATATYPE"},
        {__LINE__, "$(Params.E#M.DATATYPE)", "Blk.St.M:DATATYPE"},
        {__LINE__, "$(E#N.DATATYPE)", ""},   // the member lacks the item
        {__LINE__, "$(E#Q.DATATYPE)", ""},   // no such member
        {__LINE__, "$(R1#M.DATATYPE)", ""},  // no DATATYPE of its own
        {__LINE__, "$(E.NOPE)", ""},         // not an item-type name
        {__LINE__, "$(E.assign)", ""},       // item-type names are exact
        {__LINE__, "$(E.OFFSET)", ""},       // a type the element lacks
        {__LINE__, "$(X)", ""},              // one component
        {__LINE__, "$(A.B.C.D.E)", ""},
        {__LINE__, "$(Nope.E.DEFAULT)", ""},
    };
    for (const Case& c : cases) {
        ItemPtr pItem = rp.Temp(ITEMTYPE_DEFAULT, c.text);
        ASSERT_EQ(pItem->GetValueKind(), 16u) << "line " << c.line;
        EXPECT_EQ(Where(pItem->GetRefItem()), c.expected) << "line " << c.line << ": " << c.text.toStdString();
    }
    // "#" needs a member and an item name after it.
    ItemPtr pShort = rp.Temp(ITEMTYPE_DEFAULT, "$(E#M)");
    pShort->m_dwValueKind = 16;
    EXPECT_EQ(pShort->GetRefItem(), nullptr);
    // A member path through a DATATYPE that is no structure reference.
    ItemPtr pPlain = rp.Temp(ITEMTYPE_DEFAULT, "$(Plain#M.DATATYPE)");
    EXPECT_EQ(CodeOf([&] { pPlain->GetRefItem(); }), 0xF305E007u);
}

TEST(ReferenceResolution, FindItemByTypeName)
{
    RefProfile rp;
    CMSF_Profile_ElemInfo* pE = rp.Elem("Params", "E");
    EXPECT_EQ(Where(FindItemByTypeName("ASSIGN", pE)), "Blk.Params.E:ASSIGN");
    EXPECT_EQ(FindItemByTypeName("DATA", pE), nullptr);  // kept, but no column shows it
    EXPECT_EQ(FindItemByTypeName("assign", pE), nullptr);
    EXPECT_EQ(FindItemByTypeName("NOPE", pE), nullptr);
    EXPECT_EQ(FindItemByTypeName("", pE), nullptr);
    EXPECT_EQ(FindItemByTypeName("ASSIGN", nullptr), nullptr);
    // Own items only: R1 has no DATATYPE although its REF target has.
    EXPECT_EQ(FindItemByTypeName("DATATYPE", rp.Elem("Params", "R1")), nullptr);
}

TEST(ReferenceResolution, GetItemByKeyword)
{
    RefProfile rp;
    CMSF_Profile_ElemInfo* pE = rp.Elem("Params", "E");
    EXPECT_EQ(Where(GetItemByKeyword(pE, "datatype")), "Blk.Params.E:DATATYPE");
    EXPECT_EQ(Where(GetItemByKeyword(pE, "Assign")), "Blk.Params.E:ASSIGN");
    EXPECT_EQ(GetItemByKeyword(pE, "ARGUMENT"), nullptr);
    EXPECT_EQ(Where(GetItemByKeyword("DATATYPE", pE)), "Blk.Params.E:DATATYPE");  // other argument order
    EXPECT_EQ(GetItemByKeyword(pE, "DATA"), nullptr);  // kept, but no column shows it
    // A REF in a part without a REF column leads nowhere.
    EXPECT_EQ(GetItemByKeyword(rp.Elem("Hidden", "H"), "DATATYPE"), nullptr);
    // One REF step, no more.
    EXPECT_EQ(Where(GetItemByKeyword(rp.Elem("Params", "R1"), "DATATYPE")), "Blk.Params.E:DATATYPE");
    EXPECT_EQ(GetItemByKeyword(rp.Elem("Params", "R2"), "DATATYPE"), nullptr);
    EXPECT_EQ(Where(GetItemByKeyword(rp.Elem("Params", "RList"), "DATATYPE")), "Blk.Params.E:DATATYPE");
    EXPECT_EQ(GetItemByKeyword(rp.Elem("Params", "REmpty"), "DATATYPE"), nullptr);

    EXPECT_EQ(CodeOf([&] { GetItemByKeyword(pE, "OFFSET"); }), 0xF305E006u);
    EXPECT_EQ(CodeOf([&] { GetItemByKeyword(nullptr, "VALUE"); }), 0xF305E006u);
    EXPECT_EQ(GetItemByKeyword(nullptr, "DATA"), nullptr);
}

TEST(ReferenceResolution, GetItemByItemRef)
{
    RefProfile rp;
    CMSF_Profile_ElemInfo* pE = rp.Elem("Params", "E");
    CMSF_Profile_ElemInfo* pC1 = rp.Elem("Cmds", "C1");

    ItemPtr pDataType = rp.Temp(ITEMTYPE_DEFAULT, "$(DATATYPE)");
    ASSERT_EQ(pDataType->GetValueKind(), 12u);
    EXPECT_EQ(Where(GetItemByItemRef(pE, pDataType.get())), "Blk.Params.E:DATATYPE");
    // Through the element's REF when it has no DATATYPE of its own.
    EXPECT_EQ(Where(GetItemByItemRef(rp.Elem("Params", "R1"), pDataType.get())), "Blk.Params.E:DATATYPE");
    EXPECT_EQ(GetItemByItemRef(rp.Elem("Params", "R2"), pDataType.get()), nullptr);

    ItemPtr pArg = rp.Temp(ITEMTYPE_DEFAULT, "$(ARGUMENT.Arg1.DATATYPE)");
    ASSERT_EQ(pArg->GetValueKind(), 12u);
    EXPECT_EQ(Where(GetItemByItemRef(pC1, pArg.get())), "Blk.Args.Arg1:DATATYPE");
    EXPECT_EQ(GetItemByItemRef(rp.Elem("Cmds", "C2"), pArg.get()), nullptr);  // no ARGUMENT
    EXPECT_EQ(GetItemByItemRef(rp.Elem("Cmds", "C3"), pArg.get()), nullptr);  // ARGUMENT names no part
    ItemPtr pNoElem = rp.Temp(ITEMTYPE_DEFAULT, "$(ARGUMENT.Nope.DATATYPE)");
    EXPECT_EQ(GetItemByItemRef(pC1, pNoElem.get()), nullptr);

    EXPECT_EQ(CodeOf([&] { GetItemByItemRef(nullptr, pDataType.get()); }), 0xF305E002u);
    ItemPtr pTwo = rp.Temp(ITEMTYPE_DEFAULT, "$(ARGUMENT.Arg1)");
    ASSERT_EQ(pTwo->GetValueKind(), 12u);
    EXPECT_EQ(CodeOf([&] { GetItemByItemRef(pC1, pTwo.get()); }), 0xF305E006u);
    ItemPtr pBadKeyword = rp.Temp(ITEMTYPE_DEFAULT, "$(ARGUMENTS)");
    ASSERT_EQ(pBadKeyword->GetValueKind(), 12u);
    EXPECT_EQ(CodeOf([&] { GetItemByItemRef(pC1, pBadKeyword.get()); }), 0xF305E006u);
    ItemPtr pWrongKind = rp.Temp(ITEMTYPE_DEFAULT, "$(VALUE)");
    EXPECT_EQ(CodeOf([&] { GetItemByItemRef(pE, pWrongKind.get()); }), 0xF305E007u);
}

TEST(ReferenceResolution, GetValueElement)
{
    RefProfile rp;
    CMSF_Profile_ElemInfo* pE = rp.Elem("Params", "E");
    CMSF_Profile_ElemInfo* pC1 = rp.Elem("Cmds", "C1");

    ItemPtr pValue = rp.Temp(ITEMTYPE_DEFAULT, "$(VALUE)");
    ASSERT_EQ(pValue->GetValueKind(), 11u);
    EXPECT_EQ(pValue->GetValueElement(pE), pE);
    EXPECT_EQ(CodeOf([&] { pValue->GetValueElement(nullptr); }), 0xF305E002u);

    ItemPtr pArg = rp.Temp(ITEMTYPE_DEFAULT, "$(ARGUMENT.arg1.VALUE)");
    ASSERT_EQ(pArg->GetValueKind(), 11u);
    EXPECT_EQ(Where(pArg->GetValueElement(pC1)), "Blk.Args.Arg1");
    EXPECT_EQ(pArg->GetValueElement(rp.Elem("Cmds", "C2")), nullptr);
    ItemPtr pMissing = rp.Temp(ITEMTYPE_DEFAULT, "$(ARGUMENT.Nope.VALUE)");
    EXPECT_EQ(pMissing->GetValueElement(pC1), nullptr);

    ItemPtr pOne = rp.Temp(ITEMTYPE_DEFAULT, "$(ARGUMENTVALUE)");
    ASSERT_EQ(pOne->GetValueKind(), 11u);
    EXPECT_EQ(CodeOf([&] { pOne->GetValueElement(pC1); }), 0xF305E006u);
    ItemPtr pTwo = rp.Temp(ITEMTYPE_DEFAULT, "$(ARGUMENT.VALUE)");
    ASSERT_EQ(pTwo->GetValueKind(), 11u);
    EXPECT_EQ(CodeOf([&] { pTwo->GetValueElement(pC1); }), 0xF305E006u);
    ItemPtr pWrongKind = rp.Temp(ITEMTYPE_DEFAULT, "$(DATATYPE)");
    EXPECT_EQ(CodeOf([&] { pWrongKind->GetValueElement(pE); }), 0xF305E007u);
}

TEST(ReferenceResolution, SequenceTargets)
{
    RefProfile rp;
    struct Case {
        int line;
        QString text;
        quint32 code;
        QString target;
    };
    const Case cases[] = {
        {__LINE__, "SEQ M1", 4, "M1"},
        {__LINE__, "PRE Methods.M1", 1, "Methods.M1"},
        {__LINE__, "POST M1", 3, "M1"},
        {__LINE__, "SEQ ", 4, ""},
        {__LINE__, "SEQ  M1", 4, " M1"},
    };
    CMSF_Profile_ElemInfo* pM1 = rp.Elem("Methods", "M1");
    for (const Case& c : cases) {
        ItemPtr pItem = rp.Temp(ITEMTYPE_RELATED_METHOD, c.text, DATAKIND_ITEM, pM1);
        ASSERT_EQ(pItem->GetValueKind(), 9u) << "line " << c.line;
        auto [code, pTarget] = pItem->GetSequenceTarget();
        ItemPtr owned(pTarget);
        EXPECT_EQ(code, c.code) << "line " << c.line;
        ASSERT_NE(pTarget, nullptr);
        EXPECT_EQ(pTarget->GetDataAt(0), (_ST_MSF_PROFILE_DATAINFO{DATAKIND_ITEM, c.target})) << "line " << c.line;
        EXPECT_EQ(pTarget->m_dwItemType, ITEMTYPE_RELATED_METHOD);
        EXPECT_EQ(pTarget->m_pParentElem, pM1);
        EXPECT_EQ(pM1->m_arrItems.size(), 0);  // not linked in
        EXPECT_EQ(ParseSequenceValue({DATAKIND_ITEM, c.text}), std::make_pair(c.code, c.target));
    }
    // The target of "SEQ M1" is an element reference into the own part.
    ItemPtr pSeq = rp.Temp(ITEMTYPE_RELATED_METHOD, "SEQ M1", DATAKIND_ITEM, pM1);
    ItemPtr pTarget(pSeq->GetSequenceTarget().second);
    EXPECT_EQ(pTarget->GetValueKind(), 15u);
    EXPECT_EQ(pTarget->GetRefElem(), pM1);

    // "SEQ" alone is no sequence value for the classification (kind 15) ...
    ItemPtr pBare = rp.Temp(ITEMTYPE_RELATED_METHOD, "SEQ");
    EXPECT_EQ(CodeOf([&] { delete pBare->GetSequenceTarget().second; }), 0xF305E007u);
    // ... and malformed for the parser.
    pBare->m_dwValueKind = 9;
    EXPECT_EQ(CodeOf([&] { delete pBare->GetSequenceTarget().second; }), 0xF305E006u);
    for (const char* bad : {"SEQ", "seq M1", "STEP M1", " M1", ""})
        EXPECT_EQ(CodeOf([&] { ParseSequenceValue({DATAKIND_ITEM, bad}); }), 0xF305E006u) << bad;
}

TEST(ReferenceResolution, FindItemFollowsOneRefPerDepth)
{
    RefProfile rp;
    CMSF_Profile_ElemInfo* pR1 = rp.Elem("Params", "R1");
    CMSF_Profile_ElemInfo* pR2 = rp.Elem("Params", "R2");
    CMSF_Profile_ItemInfo* pDataType = rp.Elem("Params", "E")->FindItem(ITEMTYPE_DATATYPE);

    EXPECT_EQ(pR1->FindItem(ITEMTYPE_DATATYPE, 0), nullptr);
    EXPECT_EQ(pR1->FindItem(ITEMTYPE_DATATYPE, 1), pDataType);
    EXPECT_EQ(pR2->FindItem(ITEMTYPE_DATATYPE, 1), nullptr);  // not two REFs
    EXPECT_EQ(pR2->FindItem(ITEMTYPE_DATATYPE, 2), pDataType);
    EXPECT_EQ(pR2->FindItem(ITEMTYPE_REF, 1), pR2->m_arrItems[0]);  // own item first
    EXPECT_EQ(rp.Elem("Params", "RList")->FindItem(ITEMTYPE_DATATYPE, 1), pDataType);  // first listed
    EXPECT_EQ(rp.Elem("Params", "RSelf")->FindItem(ITEMTYPE_DATATYPE, 8), nullptr);
    EXPECT_EQ(rp.Elem("Params", "REmpty")->FindItem(ITEMTYPE_DATATYPE, 1), nullptr);
    // A REF of another kind (here an enumeration reference) leads nowhere.
    EXPECT_EQ(rp.Elem("Params", "REnum")->FindItem(ITEMTYPE_DATATYPE, 1), nullptr);
    EXPECT_EQ(rp.Elem("Params", "E")->FindItem(ITEMTYPE_OFFSET, 3), nullptr);  // no REF
}

TEST(ReferenceResolution, ARefNoColumnShowsLeadsNowhere)
{
    RefProfile rp;
    CMSF_Profile_ElemInfo* pH = rp.Elem("Hidden", "H");
    EXPECT_EQ(FollowRefForFindItem(pH), nullptr);
    EXPECT_EQ(pH->GetRefTarget(), nullptr);
    EXPECT_EQ(pH->FindItem(ITEMTYPE_DATATYPE, 1), nullptr);
    EXPECT_EQ(FindColumnItem(pH, ITEMTYPE_DATATYPE, 1), nullptr);
    // The same REF in a part with the column is followed, to the items the
    // target's columns show.
    pH->m_pParentPart->m_dwPartType = PARTTYPE_COMM_IF_PARAMETER;
    CMSF_Profile_ElemInfo* pE = rp.Elem("Params", "E");
    EXPECT_EQ(FollowRefForFindItem(pH), pE);
    EXPECT_EQ(FindColumnItem(pH, ITEMTYPE_DATATYPE, 1), pE->FindItem(ITEMTYPE_DATATYPE));
    EXPECT_EQ(FindColumnItem(pH, ITEMTYPE_DATA, 1), nullptr);
}

TEST(ReferenceResolution, GetRefTarget)
{
    RefProfile rp;
    CMSF_Profile_ElemInfo* pE = rp.Elem("Params", "E");
    EXPECT_EQ(rp.Elem("Params", "R1")->GetRefTarget(), pE);
    EXPECT_EQ(rp.Elem("Params", "R2")->GetRefTarget(), rp.Elem("Params", "R1"));
    EXPECT_EQ(rp.Elem("Params", "RList")->GetRefTarget(), pE);
    EXPECT_EQ(rp.Elem("Params", "REmpty")->GetRefTarget(), nullptr);
    EXPECT_EQ(pE->GetRefTarget(), nullptr);
    // Unlike FindItem, a REF that is neither a list nor an element reference
    // is a wrong kind.
    EXPECT_EQ(CodeOf([&] { rp.Elem("Params", "REnum")->GetRefTarget(); }), 0xF305E007u);
    // A wildcard list REF names the first element of that part.
    auto* pWild = rp.AddElem(rp.pParams, "RWild", {NewItem(ITEMTYPE_REF, {"St.*", "Args.Arg1"})});
    EXPECT_EQ(pWild->GetRefTarget(), rp.Elem("St", "M"));
}

TEST(ReferenceResolution, ResolutionLoadsThePartOnFirstUse)
{
    RefProfile rp;
    // A part made in memory with no kept node loads empty and keeps what is added.
    auto* pLazy = RefProfile::AddPart(rp.pBlk, "Lazy", PARTTYPE_COMM_IF_PARAMETER);
    EXPECT_EQ(pLazy->m_dwLoaded, 0u);
    ItemPtr pRef = rp.Temp(ITEMTYPE_REF, "Lazy.X");
    EXPECT_EQ(pRef->GetRefElem(), nullptr);
    EXPECT_EQ(pLazy->m_dwLoaded, 1u);
}

// A section or part of a type the program does not know is left out by every
// save: no reference leads into it, whatever the reference's kind, so that
// what resolves here resolves in the saved file too. A left-out section
// ahead of a kept one of the same label does not hide the kept one.
TEST(ReferenceResolution, NothingASaveLeavesOutIsReached)
{
    RefProfile rp;
    auto* pGone = new CMSF_Profile_SectionInfo;
    pGone->m_strLabel = "Gone";  // SECTIONTYPE_UNKNOW
    rp.profile.AddSection(pGone);
    RefProfile::AddElem(RefProfile::AddPart(pGone, "Params", PARTTYPE_COMM_IF_PARAMETER), "E",
                        {NewItem(ITEMTYPE_DEFAULT, {"gone"})});
    RefProfile::AddElem(RefProfile::AddPart(pGone, "GSt", PARTTYPE_STRUCT), "X", {});
    RefProfile::AddElem(RefProfile::AddPart(rp.pBlk, "Fut", PARTTYPE_UNKNOW_PART), "F",
                        {NewItem(ITEMTYPE_DEFAULT, {"future"})});
    auto* pShadow = new CMSF_Profile_SectionInfo;
    pShadow->m_strLabel = "OTHER";
    pShadow->m_pParentProfile = &rp.profile;
    rp.profile.m_arrSections.prepend(pShadow);
    RefProfile::AddElem(RefProfile::AddPart(pShadow, "Params", PARTTYPE_COMM_IF_PARAMETER), "E",
                        {NewItem(ITEMTYPE_DEFAULT, {"shadow"})});

    struct Case {
        int line;
        quint32 type;
        quint32 dataKind;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {__LINE__, ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "Gone.Params", ""},
        {__LINE__, ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "Fut", ""},
        {__LINE__, ITEMTYPE_DATATYPE, DATAKIND_STRUCTREF, "Gone.GSt", ""},
        {__LINE__, ITEMTYPE_DATATYPE, DATAKIND_STRUCTREF, "Fut[2]", ""},
        {__LINE__, ITEMTYPE_DATATYPE, DATAKIND_ENUMREF, "Fut", ""},
        {__LINE__, ITEMTYPE_REF, DATAKIND_ITEM, "Gone.Params.E", ""},
        {__LINE__, ITEMTYPE_REF, DATAKIND_ITEM, "Fut.F", ""},
        {__LINE__, ITEMTYPE_REF, DATAKIND_ITEM, "Other.Params.E", "Other.Params.E"},
        {__LINE__, ITEMTYPE_DEFAULT, DATAKIND_ITEM, "$(Gone.Params.E.DEFAULT)", ""},
        {__LINE__, ITEMTYPE_DEFAULT, DATAKIND_ITEM, "$(Fut.F.DEFAULT)", ""},
        {__LINE__, ITEMTYPE_DEFAULT, DATAKIND_ITEM, "$(Other.Params.E.DEFAULT)", "Other.Params.E:DEFAULT"},
    };
    for (const Case& c : cases) {
        ItemPtr pItem = rp.Temp(c.type, c.text, c.dataKind);
        QString where;
        switch (pItem->GetValueKind()) {
        case 6: where = Where(pItem->GetStructRefPart()); break;
        case 14: where = Where(pItem->GetRefPart()); break;
        case 15: where = Where(pItem->GetRefElem()); break;
        case 16: where = Where(pItem->GetRefItem()); break;
        default: where = Where(pItem->GetNamedPart()); break;
        }
        EXPECT_EQ(where, c.expected) << "line " << c.line << ": " << c.text.toStdString();
    }

    // A member's REF into such a place is not followed.
    int n = 0;
    for (const QStringList& ref : {QStringList{"Gone.Params.E"}, QStringList{"Fut.F"}}) {
        CMSF_Profile_ElemInfo* pRef =
            RefProfile::AddElem(rp.pParams, QString("RGone%1").arg(++n), {NewItem(ITEMTYPE_REF, ref)});
        EXPECT_EQ(pRef->GetRefTarget(), nullptr) << ref.join(',').toStdString();
        EXPECT_EQ(FollowRefForFindItem(pRef), nullptr) << ref.join(',').toStdString();
        EXPECT_EQ(FindColumnItem(pRef, ITEMTYPE_DEFAULT, 1), nullptr) << ref.join(',').toStdString();
    }
    // A wildcard names no element of a part a save leaves out: the list's
    // first element is the next value's.
    auto* pWild = RefProfile::AddElem(rp.pParams, "RWildGone", {NewItem(ITEMTYPE_REF, {"Fut.*", "Args.Arg1"})});
    EXPECT_EQ(pWild->GetRefTarget(), rp.Elem("Args", "Arg1"));
}

// The profile file holds in each section only the part types of its section
// type and of each member only the columns it writes; the project keeps
// every part of a known type. A reference leads only into what the profile
// file holds, found as a reader of that file finds it, so that what
// resolves here resolves in the delivered file too.
TEST(ReferenceResolution, WhatTheProfileFileLeavesOutIsNotReached)
{
    RefProfile rp;
    RefProfile::AddElem(RefProfile::AddPart(rp.pBlk, "BPX", PARTTYPE_BLOCK_PARAMETER), "X",
                        {NewItem(ITEMTYPE_DEFAULT, {"x"})});
    RefProfile::AddElem(RefProfile::AddPart(rp.pBlk, "BCX", PARTTYPE_BLOCK_COMMAND), "C", {});
    RefProfile::AddElem(RefProfile::AddPart(rp.pBlk, "Sel", PARTTYPE_SELECT), "S", {NewItem(ITEMTYPE_NAME, {"s"})});
    CMSF_Profile_PartInfo* pCond = RefProfile::AddPart(rp.pBlk, "CCond", PARTTYPE_CONDITION);
    pCond->m_dwConditionNumber = 1;
    pCond->m_dwResultNumber = 1;
    RefProfile::AddElem(pCond, "V", {NewItem(ITEMTYPE_CONDITIONVAR_BASE + 1, {"Params.E.VALUE"})});
    RefProfile::AddElem(pCond, "R", {NewItem(ITEMTYPE_CONDITION_BASE + 1, {"1"}),
                                     NewItem(ITEMTYPE_RESULT_BASE + 1, {"[0,5]"})});
    rp.Elem("Params", "E")->AddItem(NewItem(ITEMTYPE_REMARK, {"note"}));
    // Two parts of one label: the file writes the parameter part before the
    // structure, whatever their order here.
    RefProfile::AddElem(RefProfile::AddPart(rp.pBlk, "Dup", PARTTYPE_STRUCT), "SD", {});
    RefProfile::AddElem(RefProfile::AddPart(rp.pBlk, "dup", PARTTYPE_COMM_IF_PARAMETER), "PD", {});
    // Two sections of one label: the file writes the block section first.
    auto* pTwin = new CMSF_Profile_SectionInfo;
    pTwin->m_strLabel = "Twin";
    pTwin->m_dwSectionType = SECTIONTYPE_COMM_IF;
    rp.profile.AddSection(pTwin);
    RefProfile::AddElem(RefProfile::AddPart(pTwin, "Q", PARTTYPE_COMM_IF_PARAMETER), "CQ", {});
    auto* pBlockTwin = new CMSF_Profile_SectionInfo;
    pBlockTwin->m_strLabel = "TWIN";
    pBlockTwin->m_dwSectionType = SECTIONTYPE_BLOCK;
    rp.profile.AddSection(pBlockTwin);
    RefProfile::AddElem(RefProfile::AddPart(pBlockTwin, "Q", PARTTYPE_BLOCK_PARAMETER), "BQ", {});

    struct Case {
        int line;
        quint32 type;
        quint32 dataKind;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {__LINE__, ITEMTYPE_REF, DATAKIND_ITEM, "BPX.X", ""},
        {__LINE__, ITEMTYPE_REF, DATAKIND_ITEM, "Blk.BPX.X", ""},
        {__LINE__, ITEMTYPE_REF, DATAKIND_ITEM, "Sel.S", ""},
        {__LINE__, ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "BCX", ""},
        {__LINE__, ITEMTYPE_ARGUMENT, DATAKIND_ITEM, "CCond", ""},
        {__LINE__, ITEMTYPE_DEFAULT, DATAKIND_ITEM, "$(BPX.X.DEFAULT)", ""},
        {__LINE__, ITEMTYPE_DEFAULT, DATAKIND_ITEM, "$(Blk.Params.E.REMARK)", ""},
        {__LINE__, ITEMTYPE_DEFAULT, DATAKIND_ITEM, "$(Blk.Params.E.ASSIGN)", "Blk.Params.E:ASSIGN"},
        {__LINE__, ITEMTYPE_REF, DATAKIND_ITEM, "Dup.PD", "Blk.dup.PD"},
        {__LINE__, ITEMTYPE_REF, DATAKIND_ITEM, "Dup.SD", ""},
        {__LINE__, ITEMTYPE_DATATYPE, DATAKIND_STRUCTREF, "DUP", ""},  // the parameter part is found
        {__LINE__, ITEMTYPE_REF, DATAKIND_ITEM, "twin.Q.BQ", "TWIN.Q.BQ"},
        {__LINE__, ITEMTYPE_REF, DATAKIND_ITEM, "twin.Q.CQ", ""},
    };
    for (const Case& c : cases) {
        ItemPtr pItem = rp.Temp(c.type, c.text, c.dataKind);
        QString where;
        switch (pItem->GetValueKind()) {
        case 6: {
            const CMSF_Profile_PartInfo* pPart = pItem->GetStructRefPart();
            where = pPart && pPart->m_dwPartType == PARTTYPE_STRUCT ? Where(pPart) : QString();
            break;
        }
        case 14: where = Where(pItem->GetRefPart()); break;
        case 15: where = Where(pItem->GetRefElem()); break;
        case 16: where = Where(pItem->GetRefItem()); break;
        default: ADD_FAILURE() << "line " << c.line << ": kind " << pItem->GetValueKind(); break;
        }
        EXPECT_EQ(where, c.expected) << "line " << c.line << ": " << c.text.toStdString();
    }

    // A condition result and a condition variable.
    quint32 dwNumber = 0;
    EXPECT_EQ(rp.Temp(ITEMTYPE_RANGE, "CCond.RESULT1", DATAKIND_CONDITIONREF)->GetResultRefPart(dwNumber), nullptr);
    EXPECT_EQ(rp.Temp(ITEMTYPE_CONDITIONVAR_BASE + 1, "BPX.X.VALUE")->GetValueRefElem(), nullptr);
    EXPECT_EQ(rp.Temp(ITEMTYPE_CONDITIONVAR_BASE + 1, "Params.E.VALUE")->GetValueRefElem(), rp.Elem("Params", "E"));
    // A member's REF into such a part is not followed.
    CMSF_Profile_ElemInfo* pRef = RefProfile::AddElem(rp.pParams, "RBpx", {NewItem(ITEMTYPE_REF, {"BPX.X"})});
    EXPECT_EQ(pRef->GetRefTarget(), nullptr);
    EXPECT_EQ(FindColumnItem(pRef, ITEMTYPE_DEFAULT, 1), nullptr);
    // A wildcard names no element of it.
    auto* pWild = RefProfile::AddElem(rp.pParams, "RWildBpx", {NewItem(ITEMTYPE_REF, {"BPX.*", "Args.Arg1"})});
    EXPECT_EQ(pWild->GetRefTarget(), rp.Elem("Args", "Arg1"));

    // The project keeps every one of these parts; the profile file none.
    for (const char* label : {"BPX", "BCX", "Sel", "CCond"}) {
        const CMSF_Profile_PartInfo* pPart = rp.pBlk->FindPart(label);
        EXPECT_TRUE(IsInProjectFile(*pPart)) << label;
        EXPECT_FALSE(IsInProfileFile(*pPart)) << label;
    }
    EXPECT_TRUE(IsInProfileFile(*rp.pParams));
    EXPECT_TRUE(IsInProfileFile(*pBlockTwin->FindPart("Q")));
    CMSF_Profile_ElemInfo* pE = rp.Elem("Params", "E");
    EXPECT_TRUE(IsInProfileFile(*pE, *pE->FindItem(ITEMTYPE_ASSIGN)));
    EXPECT_FALSE(IsInProfileFile(*pE, *pE->FindItem(ITEMTYPE_REMARK)));
    EXPECT_FALSE(IsInProfileFile(*pE, *pE->FindItem(ITEMTYPE_DATA)));  // no column shows it
}
