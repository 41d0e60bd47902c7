// The conversion-node framework: delegation up the tree, the shared services
// of the base, the command kinds and the factory by row.

#include "CnvTestSupport.h"

#include <QHash>

using namespace cnv_test;

namespace {

// Holds nothing beyond what the base gives it, so every answer but its own
// label and name comes from up the tree.
class CBareNode final : public CCnvBaseCmd
{
public:
    // Both strings go straight into the stored values, so GetLabel, GetName and their ForRow forms
    // answer from the node itself. MakeLabel and MakeName don't read them and still ask the
    // parent.
    CBareNode(CCnvBaseCmd* pParent, const QString& label, const QString& name) : CCnvBaseCmd(pParent)
    {
        m_stLabel.strValue = label;
        m_stName.strValue = name;
    }
    // The operations the node has to define do no work here, so no answer in these tests can come
    // from them.
    QString GetContainerName() const override { return QString(); }
    int Parse() override { return 0; }
    int MakeRows(CDataCmdArray*) override { return 0; }
    int BuildFromRows() override { return 0; }
    int Write(CMSF_Profile_PartInfo*) override { return 0; }
    using CCnvBaseCmd::AddItem;
};

using Accessor = QString (CCnvBaseCmd::*)() const;

// Turns one item name into three table rows by stringizing and pasting: CNV_ITEM(Range) gives
// MakeRange, GetRange and GetRangeForRow, each beside its member pointer. The 23 uses below make
// the 69 item rows. The last row has no trailing comma because the use supplies it.
#define CNV_ITEM(X)                                                                                  \
    {"Make" #X, &CCnvBaseCmd::Make##X}, {"Get" #X, &CCnvBaseCmd::Get##X},                            \
    {                                                                                                \
        "Get" #X "ForRow", &CCnvBaseCmd::Get##X##ForRow                                              \
    }

// The 69 item accessors in their order, then the shared text properties.
const std::pair<const char*, Accessor> ACCESSORS[] = {
    CNV_ITEM(Label),           CNV_ITEM(Category),       CNV_ITEM(Name),
    CNV_ITEM(DataType),        CNV_ITEM(Range),          CNV_ITEM(MinInc),
    CNV_ITEM(EngUnit),         CNV_ITEM(Access),         CNV_ITEM(Argument),
    CNV_ITEM(Offset),          CNV_ITEM(Code),           CNV_ITEM(Ref),
    CNV_ITEM(Target),          CNV_ITEM(MessageType),    CNV_ITEM(RequestType),
    CNV_ITEM(RequestData),     CNV_ITEM(RequestDataType), CNV_ITEM(ResponseType),
    CNV_ITEM(ResponseData),    CNV_ITEM(ResponseDataType), CNV_ITEM(RelatedMessage),
    CNV_ITEM(Comment),         CNV_ITEM(Comment1),
    {"GetCommandKindText", &CCnvBaseCmd::GetCommandKindText},
    {"GetCommIfPartName", &CCnvBaseCmd::GetCommIfPartName},
    {"GetMessagePartName", &CCnvBaseCmd::GetMessagePartName},
    {"GetBlockPartName", &CCnvBaseCmd::GetBlockPartName},
    {"GetCommIfElementName", &CCnvBaseCmd::GetCommIfElementName},
    {"GetBlockElementRef", &CCnvBaseCmd::GetBlockElementRef},
    {"GetBlockElementName", &CCnvBaseCmd::GetBlockElementName},
    {"GetRequestHeader", &CCnvBaseCmd::GetRequestHeader},
    {"GetRequestHeaderDataType", &CCnvBaseCmd::GetRequestHeaderDataType},
    {"GetArgumentPartName", &CCnvBaseCmd::GetArgumentPartName},
    {"GetStructPartName", &CCnvBaseCmd::GetStructPartName},
    {"GetEnumPartName", &CCnvBaseCmd::GetEnumPartName},
};
#undef CNV_ITEM

// Matches whole names on purpose. MakeLabel and MakeName are not in the list, so the delegation
// test expects them to come from the root like the other accessors.
bool IsOwnText(const std::string& accessor)
{
    return accessor == "GetLabel" || accessor == "GetLabelForRow" || accessor == "GetName"
        || accessor == "GetNameForRow";
}

// Builds command roots for the tests. The rows and the controller are members, so they outlive the
// roots, which the tests hold as locals.
class CnvNode : public CCnvFixture
{
protected:
    // A command root of that kind built from a command row.
    std::unique_ptr<CCnvCommandCommon> Root(CDataCmdInfo* pRow, quint16 wGroupNumber)
    {
        // The row is handed to the fixture's list before the conversion, because the root points
        // back at its row for as long as it lives.
        m_rows.GetRows().Add(pRow);
        std::unique_ptr<CCnvCommandCommon> pRoot(
            CCmdInfoConverter(m_pController.get()).CreateCommandFromRow(pRow, m_pController.get(), wGroupNumber));
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value. The test therefore goes on after a failure, and the check below keeps
        // BuildFromRows from being called through null.
        EXPECT_NE(pRoot, nullptr);
        if (pRoot) {
            EXPECT_EQ(pRoot->BuildFromRows(), CNVSTATUS_OK);
        }
        return pRoot;
    }

    CDataCmdOperator m_rows;
    // Takes the addresses of the utility and the frame, both members of the base fixture. They are
    // constructed before this member and destroyed after it.
    std::unique_ptr<CCmdInfoController> m_pController = std::make_unique<CCmdInfoController>(&m_utility, &m_frame);
};

}  // namespace

// Pins the defaults of the base: with no parent to ask, a text accessor gives an empty string, a
// section or part accessor gives null, and the flags have fixed values.
TEST(CnvBaseCmd, WithoutParentOnlyLabelAndNameAnswer)
{
    CBareNode node(nullptr, "L", "N");
    // The prefixes GetLabel and GetName match the ForRow forms too, so four rows of the table
    // expect "L" or "N" and the others an empty text. The Make forms fall under the empty ones.
    for (const auto& [name, accessor] : ACCESSORS) {
        const QString expected = std::string(name).starts_with("GetLabel") ? "L"
                               : std::string(name).starts_with("GetName")  ? "N"
                                                                            : "";
        EXPECT_EQ((node.*accessor)(), expected) << name;
    }
    EXPECT_EQ(node.GetGroupNumber(), 0);
    // The default here is 1, unlike the other flags. In the factory table below the fixed write is
    // the one kind that answers 0.
    EXPECT_EQ(node.HasArgumentValue(), 1);
    EXPECT_EQ(node.IsReadCommand(), 0);
    EXPECT_EQ(node.GetCommIfSection(), nullptr);
    EXPECT_EQ(node.GetBlockSection(), nullptr);
    EXPECT_EQ(node.GetCommIfCommandPart(), nullptr);
    EXPECT_EQ(node.GetBlockCommandPart(), nullptr);
    // Creating a part is a request to the root as well, so without one nothing is made and the
    // caller gets null.
    EXPECT_EQ(node.GetOrCreatePart(PARTTYPE_ENUM, "X"), nullptr);
    node.DeleteNode(nullptr);  // nobody to ask: nothing happens
    // The node was given no row, so a column read gives an empty text and a flag read gives 0
    // instead of failing.
    EXPECT_EQ(node.GetRowText(1), QString());
    EXPECT_EQ(node.GetRowFlag(5), 0);
}

TEST_F(CnvNode, EveryAnswerTravelsUpToTheRootButLabelAndName)
{
    // Two roots with different answers: the error clear is no read command and the read is one. A
    // node that answered with a constant of its own would fail for one of them.
    for (CDataCmdInfo* pRow : {ErrorClear("clear", "c"),
                               Command(CMDKIND_READ, "read", "r", "1000", Rows(CMDROW_DETAIL, {Detail("WORD")}))}) {
        const std::unique_ptr<CCnvCommandCommon> pRoot = Root(pRow, 4);
        // The two levels matter. The grandchild reaches the root only if the child between them
        // passes the question on, too. The nodes are declared from the root down, so each parent
        // outlives its children.
        CBareNode child(pRoot.get(), "L", "N");
        CBareNode grandchild(&child, "L", "N");
        // The root is asked through the same member pointer, so the expected text is whatever it
        // answers now and needs no table. The get() is needed because unique_ptr has no ->*
        // operator.
        for (const auto& [name, accessor] : ACCESSORS) {
            if (IsOwnText(name))
                EXPECT_EQ((grandchild.*accessor)(), (std::string(name).starts_with("GetLabel") ? "L" : "N")) << name;
            else
                EXPECT_EQ((grandchild.*accessor)(), (pRoot.get()->*accessor)()) << name;
        }
        // 4 is the group number given to Root, which the nodes below don't store but ask for.
        EXPECT_EQ(grandchild.GetGroupNumber(), 4);
        EXPECT_EQ(grandchild.IsReadCommand(), pRoot->IsReadCommand());
        EXPECT_EQ(grandchild.GetBlockSection(), m_pBlock);
        EXPECT_EQ(grandchild.GetCommIfSection(), m_pCommIf);
    }
    // What the roots answer, as the nodes below see it.
    const std::unique_ptr<CCnvCommandCommon> pClear = Root(ErrorClear("clear"), 4);
    // One level is enough here, because the literals check what the root says and not how the
    // question travels.
    CBareNode child(pClear.get(), "L", "N");
    // The reference is built as section label, part label and element label joined by dots. Group
    // 4 is padded to three digits, which gives CInfo_B_Gr004.
    EXPECT_EQ(child.GetBlockElementRef(), "Block1.CInfo_Block_Data.CInfo_B_Gr004");
    // An error clear has a fixed request with no address or word count in it.
    EXPECT_EQ(child.GetRequestData(), "<0x1617><0x0000>");
    EXPECT_EQ(child.GetTarget(), "CInfo_CommIf_Data.CInfo_C_Gr004");
    EXPECT_EQ(child.GetContainerName(), "");  // the one operation every class answers itself
}

TEST_F(CnvNode, PartsAreAddedAndDeletedThroughTheRoot)
{
    // The root supplies the block section in which the part is made, so the child needs no section
    // of its own.
    const std::unique_ptr<CCnvCommandCommon> pRoot = Root(ErrorClear("clear"), 1);
    CBareNode child(pRoot.get(), "L", "N");
    // The request goes up to the root, which finds no such part in the block section and adds one
    // of the given type.
    CMSF_Profile_PartInfo* pPart = child.GetOrCreatePart(PARTTYPE_STRUCT, "CInfo_Arg_Gr001_001_St");
    ASSERT_NE(pPart, nullptr);
    EXPECT_EQ(pPart->m_pParentSection, m_pBlock);
    EXPECT_EQ(pPart->m_dwPartType, quint32(PARTTYPE_STRUCT));
    // The add runs as an editor command, so it leaves an entry in the undo history.
    EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
    // Found again by its type, without regard to case, and not added twice.
    EXPECT_EQ(child.GetOrCreatePart(PARTTYPE_STRUCT, "cinfo_arg_gr001_001_st"), pPart);
    // One label in the list shows that the second request, in lower case, added nothing.
    EXPECT_EQ(PartLabels(m_pBlock), QStringList{"CInfo_Arg_Gr001_001_St"});

    // The delete also goes up to the root and runs as a command of its own, on top of the add.
    child.DeleteNode(pPart);
    EXPECT_EQ(PartLabels(m_pBlock), QStringList{});
    // One undo takes back the delete alone. The add below it in the history stays done, so the
    // part is listed again.
    CommandManager::GetInstance()->Undo();
    EXPECT_EQ(PartLabels(m_pBlock), QStringList{"CInfo_Arg_Gr001_001_St"});
    // The delete command refuses anything but a section or a part.
    child.DeleteNode(nullptr);
    EXPECT_EQ(PartLabels(m_pBlock), QStringList{"CInfo_Arg_Gr001_001_St"});
}

TEST_F(CnvNode, AddItemWritesOneValueOrNothing)
{
    // The part and element are made by hand and the node has no parent, which shows that AddItem
    // works on the element it is given and needs no root.
    CMSF_Profile_PartInfo* pPart = AddPart(m_pBlock, "P", PARTTYPE_ENUM);
    CMSF_Profile_ElemInfo* pElem = AddElem(pPart, "E");
    CBareNode node(nullptr, "L", "N");
    // An empty value counts as success, so callers can pass on what they have without testing it
    // first. No item is made for it.
    EXPECT_EQ(node.AddItem(pElem, ITEMTYPE_NAME, "", 5), CNVSTATUS_OK);
    EXPECT_TRUE(pElem->m_arrItems.isEmpty());

    EXPECT_EQ(node.AddItem(pElem, ITEMTYPE_NAME, "n", 5), CNVSTATUS_OK);
    EXPECT_EQ(node.AddItem(pElem, ITEMTYPE_COMMENT1, "c1", 5), CNVSTATUS_OK);
    // Fatal on purpose, since the last check reads the item at index 1.
    ASSERT_EQ(pElem->m_arrItems.size(), 2);
    for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
        EXPECT_EQ(pItem->m_pParentElem, pElem);
        EXPECT_EQ(pItem->GetDataCount(), 1);
        // The data kind given as the last argument of AddItem is stored unchanged with the value.
        EXPECT_EQ(pItem->GetDataAt(0).dwDataKind, 5u);
        EXPECT_NE(pItem->m_dwValueKind, 0u);  // classified on the way in
    }
    // COMMENT1 is a numbered item; the writers read its number.
    EXPECT_EQ(pElem->m_arrItems[1]->m_dwIndex, 1u);
}

// Numbers are padded with zeros to at least three characters and are never cut: 7 gives 007 and
// 4096 stays 4096. A minus sign counts towards the width, so -5 gives -05.
TEST(CnvBaseCmd, GeneratedNumbers)
{
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {0, "000"}, {7, "007"}, {42, "042"}, {999, "999"}, {1000, "1000"}, {4096, "4096"}, {65535, "65535"}, {-5, "-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CnvNumber(c.number), QString(c.text)) << c.number;
        QString label = "Gr";
        // The appending form must leave the text already in the string alone and add the same
        // digits as CnvNumber.
        AppendCnvNumber(label, c.number);
        EXPECT_EQ(label, "Gr" + QString(c.text)) << c.number;
    }
}

// A token ends at each ">" and loses the blanks around it, but not those inside. In the second
// case the blank after the last ">" is a rest of its own and trims to an empty token. In the
// third, "<c" counts although nothing closes it. An empty template gives no token.
TEST(CnvBaseCmd, SplitTemplate)
{
    const struct {
        const char* text;
        QStringList tokens;
    } cases[] = {
        {"<0x0613><0x0000>", {"0x0613", "0x0000"}},
        {"<a><b> ", {"a", "b", ""}},
        {"< a >< SEQ b><c", {"a", "SEQ b", "c"}},
        {"", {}},
    };
    CBareNode node(nullptr, "", "");
    for (const auto& c : cases) {
        // The list starts with an entry to show that the split appends and does not clear what the
        // caller has collected.
        QStringList tokens{"kept"};
        node.SplitTemplate(c.text, &tokens);
        EXPECT_EQ(tokens, QStringList{"kept"} + c.tokens) << c.text;
        // One token by its place is the one the split gives there.
        for (qsizetype i = 0; i <= c.tokens.size(); ++i) {
            // The loop goes one place past the last token. There the call must return false and
            // leave this text as it was, so a caller's default survives a miss. For the empty
            // template, place 0 is already that miss.
            QString token = "unread";
            EXPECT_EQ(CCnvBaseCmd::TemplateToken(c.text, i, &token), i < c.tokens.size()) << c.text << i;
            EXPECT_EQ(token, i < c.tokens.size() ? c.tokens[i] : QString("unread")) << c.text << i;
        }
    }
}

// Related messages lose the brackets and the SEQ word, in front of the first bracket as well as
// inside it. Unlike SplitTemplate, the rest after the last ">" keeps its blanks.
TEST(CmdInfoServices, SplitRelatedMessageAndFindElementIndex)
{
    const struct {
        const char* text;
        QStringList labels;
    } cases[] = {
        {"<SEQ QORDRead_CInfo_Gr001_Msg001><SEQ QORDRead_CInfo_Gr001_Msg002>",
         {"QORDRead_CInfo_Gr001_Msg001", "QORDRead_CInfo_Gr001_Msg002"}},
        {"SEQ <A><B>", {"A", "B"}},
        {"A>B ", {"A", "B "}},  // the rest after the last ">" stays as it is
        {"<A>", {"A"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // As with the template split, labels are appended after what the list already holds.
        QStringList labels{"kept"};
        SplitRelatedMessage(c.text, &labels);
        EXPECT_EQ(labels, QStringList{"kept"} + c.labels) << c.text;
    }

    CMSF_Profile_PartInfo part;
    part.m_dwLoaded = 1;
    for (const char* label : {"a", "B", "b"}) {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        part.AddElem(pElem);
    }
    // Starts at a value no find can give, so the 2 checked below has to come from the call.
    qsizetype index = -1;
    // The labels stand at 0, 1 and 2 as a, B and b. A find without regard to case would stop at 1.
    EXPECT_TRUE(FindElementIndex(&part, "b", &index));
    EXPECT_EQ(index, 2);  // exact case
    // An "a" is there, but no "A", so the exact find fails. The label index tested further down
    // ignores case.
    EXPECT_FALSE(FindElementIndex(&part, "A", &index));
}

// Write and fixed write share their label, header and message types. They differ in access and in
// HasArgumentValue, because a fixed write carries its values itself.
TEST_F(CnvNode, FactoryByRowMakesOneRootPerCommandKind)
{
    const struct {
        int kind;
        const char* kindText;
        const char* label;
        int isRead;
        int hasArgumentValue;
        const char* access;
        const char* header;
        const char* requestType;
        const char* responseType;
    } cases[] = {
        {CMDKIND_READ, "Read", "QORDRead_CInfo_Gr007", 1, 1, "R", "<0x0613><0x0000>", "rdReqMT_Binary",
         "rdResMT_Binary"},
        {CMDKIND_WRITE, "Write", "QORDWrite_CInfo_Gr007", 0, 1, "W", "<0x1613><0x0000>", "wrReqMT_Binary",
         "wrResMT_Binary"},
        {CMDKIND_FIXED_WRITE, "Fixed write", "QORDWrite_CInfo_Gr007", 0, 0, "", "<0x1613><0x0000>", "wrReqMT_Binary",
         "wrResMT_Binary"},
        {CMDKIND_ERROR_CLEAR, "Error clear", "QORDClearError_CInfo_Gr007", 0, 1, "", "", "", ""},
    };
    CCmdInfoConverter converter(m_pController.get());
    for (const auto& c : cases) {
        // Has no data rows, so the answers checked below depend on the kind and the group number
        // alone. It is declared before the root, which keeps a pointer to it.
        CDataCmdInfo row(c.kind, "name", "", nullptr);
        EXPECT_EQ(converter.GetRowCommandKind(&row), c.kind);
        std::unique_ptr<CCnvCommandCommon> pRoot(converter.CreateCommandFromRow(&row, m_pController.get(), 7));
        // Fatal on purpose, because each check that follows goes through the pointer.
        ASSERT_NE(pRoot, nullptr) << c.kind;
        EXPECT_EQ(pRoot->GetGroupNumber(), 7);
        EXPECT_EQ(pRoot->GetRow(), &row);
        EXPECT_EQ(pRoot->GetParent(), nullptr);
        EXPECT_EQ(pRoot->GetCommandKindText(), c.kindText);
        // The label is a prefix chosen by the kind plus the padded group number, so 7 gives Gr007.
        EXPECT_EQ(pRoot->MakeLabel(), c.label);
        EXPECT_EQ(pRoot->IsReadCommand(), c.isRead) << c.kind;
        EXPECT_EQ(pRoot->HasArgumentValue(), c.hasArgumentValue) << c.kind;
        EXPECT_EQ(pRoot->MakeAccess(), c.access) << c.kind;
        EXPECT_EQ(pRoot->GetRequestHeader(), c.header) << c.kind;
        // Two header words need two data types. A kind without a header, here the error clear,
        // must leave the types empty too, or the two templates would not match in length.
        EXPECT_EQ(pRoot->GetRequestHeaderDataType(), *c.header ? "<WORD><WORD>" : "") << c.kind;
        EXPECT_EQ(pRoot->MakeRequestType(), c.requestType) << c.kind;
        EXPECT_EQ(pRoot->MakeResponseType(), c.responseType) << c.kind;
        // The device model kind comes from the fixture's profile, which is made with 16 by
        // default.
        EXPECT_EQ(pRoot->GetDeviceModelKind(), 16u);
    }
    // Rows that are no command of the four kinds make no root.
    CDataCmdInfo none(CMDKIND_NONE, "name", "", nullptr);
    // A data row also carries a command kind. The converter must go by the sort of row as well, so
    // even a kind of read gives CMDKIND_NONE here.
    CDataCmdData data;
    data.SetCmdKind(CMDKIND_READ);
    EXPECT_EQ(converter.GetRowCommandKind(&data), CMDKIND_NONE);
    // The list type is spelled out because the pointers differ in type and nullptr has none, so
    // nothing could be deduced from the braces. Null is a valid input and gives no root.
    for (CDataBaseCmd* pRow : std::initializer_list<CDataBaseCmd*>{&none, &data, nullptr})
        EXPECT_EQ(converter.CreateCommandFromRow(pRow, m_pController.get(), 1), nullptr);
}

// The finds by label within a load or a write follow the members and parts
// the editor adds and takes out, find the next member of a label whose first
// goes, and see a part changed behind their back; outside a scope they walk
// the profile as it stands.
TEST_F(CnvNode, TheLabelIndexFollowsTheProfile)
{
    CMSF_Profile_PartInfo* pPart = AddPart(m_pBlock, "P", PARTTYPE_ENUM);
    CMSF_Profile_ElemInfo* pFirst = AddElem(pPart, "Same");
    CMSF_Profile_ElemInfo* pSecond = AddElem(pPart, "SAME");
    CMSF_Profile_ElemInfo* pOther = AddElem(pPart, "Other");
    CCmdLabelIndex index;
    {
        // From here to the closing brace the index may keep what it has looked up, so each change
        // to the profile has to be reported to it or be noticeable by itself.
        const CCmdLabelIndex::CScope scope(index);
        // Two members match without regard to case, and the first in profile order wins.
        EXPECT_EQ(index.Member(pPart, "same"), pFirst);
        EXPECT_EQ(index.MembersOfLabel(pPart, "Same"), (QList<CMSF_Profile_ElemInfo*>{pFirst, pSecond}));
        // The order is the same for each reported change: the profile list first, then the note to
        // the index.
        pPart->m_arrElems.removeOne(pFirst);
        index.NoteMemberRemoved(pPart, pFirst);
        EXPECT_EQ(index.Member(pPart, "Same"), pSecond);
        pPart->m_arrElems.removeOne(pSecond);
        index.NoteMemberRemoved(pPart, pSecond);
        // Both members of the label are gone, so the find must give null although the part still
        // holds Other.
        EXPECT_EQ(index.Member(pPart, "Same"), nullptr);
        pPart->m_arrElems.append(pFirst);
        index.NoteMemberAppended(pPart, pFirst);
        EXPECT_EQ(index.Member(pPart, "sAME"), pFirst);
        // Put back without a word: the count tells.
        pPart->m_arrElems.prepend(pSecond);
        // The list is now SAME, Other, Same. The index was told of two members and finds three, so
        // it has to look again, and the member put in front wins over the one it knew.
        EXPECT_EQ(index.Member(pPart, "Same"), pSecond);
        EXPECT_EQ(index.Member(pPart, "OTHER"), pOther);

        EXPECT_EQ(index.KeptPart(m_pBlock, "p", PARTTYPE_ENUM), pPart);
        // A part is found by label and type together, so the right label with another type is a
        // miss.
        EXPECT_EQ(index.KeptPart(m_pBlock, "p", PARTTYPE_STRUCT), nullptr);
        // The label now exists twice with different types. KeptPartsOfLabel returns both in
        // section order, whatever their type.
        CMSF_Profile_PartInfo* pAdded = AddPart(m_pBlock, "p", PARTTYPE_STRUCT);
        index.NotePartAdded(m_pBlock, pAdded);
        EXPECT_EQ(index.KeptPartsOfLabel(m_pBlock, "P"), (QList<CMSF_Profile_PartInfo*>{pPart, pAdded}));
        m_pBlock->m_arrParts.removeOne(pPart);
        index.NotePartRemoved(m_pBlock, pPart);
        EXPECT_EQ(index.KeptPartsOfLabel(m_pBlock, "P"), QList<CMSF_Profile_PartInfo*>{pAdded});
        m_pBlock->m_arrParts.prepend(pPart);
    }
    // Outside a scope nothing is kept: a relabelled member is found at once.
    pOther->m_strLabel = QStringLiteral("Renamed");
    // The rename leaves the number of members as it was, so a count check could not reveal it. The
    // find has to read the labels as they are now.
    EXPECT_EQ(index.Member(pPart, "renamed"), pOther);
    // The part was put back at the front of its section without a note, and outside the scope it
    // is found all the same.
    EXPECT_EQ(index.KeptPart(m_pBlock, "P", PARTTYPE_ENUM), pPart);
}

namespace {

// A label key of the index that counts the compares a hash makes, through
// the index's own hash and compare.
quint64 g_nCompares = 0;
// Wraps the index's own key, so the test measures the real hash and compare and not a copy of
// them.
struct ST_COUNTED_LABEL {
    ST_CASELESS_LABEL key;
};
// QHash calls this for each stored key it holds against the one sought, which makes the counter
// the cost of the finds.
bool operator==(const ST_COUNTED_LABEL& a, const ST_COUNTED_LABEL& b)
{
    ++g_nCompares;
    return a.key == b.key;
}
// Passes the seed on unchanged, so the keys spread just as they do in the index. Hashing itself is
// not counted.
size_t qHash(const ST_COUNTED_LABEL& label, size_t seed = 0)
{
    return qHash(label.key, seed);
}

}  // namespace

// The index's hash spreads the labels the editor writes, which differ only
// in their numbers and letter case: a find, of a label in any letter case,
// compares with a few keys, not with every label of its section or part.
// A hash that gathers them (one of part of the label, or of its letters
// without their order) makes each find compare with many.
TEST_F(CnvNode, TheLabelHashKeepsEachFindToAFewCompares)
{
    CDataCmdOperator rows;
    rows.GetRows().SetKind(CMDROW_INFO);
    // Reads and writes alternate, and the address grows with the command, so i = 10 gives the text
    // 100a.
    for (int i = 0; i < 300; ++i) {
        const QString address = QString::number(0x1000 + i, 16);
        const CDataCmdArray entries =
            Rows(CMDROW_ENUM_SET, {new CDataCmdEnumSet("0", "off", "", ""), new CDataCmdEnumSet("1", "on", "", "")});
        // Each command has two arguments, the second with two enumeration entries, and two address
        // rows, so it brings labels of many forms into both sections.
        rows.GetRows().Add(Command(i % 2 ? CMDKIND_READ : CMDKIND_WRITE, QStringLiteral("command %1").arg(i), "", address,
                                   Rows(CMDROW_DETAIL, {Detail(i % 2 ? "WORD" : "INT16"),
                                                        new CDataCmdDetail("UINT8", "e", "", "", "", 0, "", "", 0,
                                                                           nullptr, 1, &entries, "")}),
                                   Rows(CMDROW_ADDR_SET, {Address("Unit1", address), Address("Unit2", address)})));
    }
    ASSERT_EQ(CCmdInfoController(&m_utility, &m_frame).Save(rows), CNVSTATUS_OK);

    QStringList labels;
    for (const CMSF_Profile_SectionInfo* pSection : {m_pCommIf, m_pBlock}) {
        for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            labels << pPart->m_strLabel;
            for (const CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems)
                labels << pElem->m_strLabel;
        }
    }
    // Each command makes 11 labels: two messages and the command, one command-information and one
    // block element, the argument part with two arguments, and the enumeration part with two
    // entries. With the three shared parts, 300 commands come to 3303.
    ASSERT_GT(labels.size(), 3000);
    QHash<ST_COUNTED_LABEL, qsizetype> index;
    for (qsizetype i = 0; i < labels.size(); ++i)
        index.insert({labels[i]}, i);
    // No two labels may be equal without regard to case. A duplicate would overwrite an earlier
    // position, and the finds below would then miss theirs.
    ASSERT_EQ(index.size(), labels.size());

    // Filling the hash made compares too, so the count starts again before the finds.
    g_nCompares = 0;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Upper and lower case alternate, so a hash that depended on the letter case would miss
        // its keys.
        const QString asked = i % 2 ? labels[i].toUpper() : labels[i].toLower();
        ASSERT_EQ(index.value({asked}, -1), i) << asked.toStdString();
    }
    // A hit takes at least one compare, and the limit allows two on average: 6606 for 3303 labels.
    // It is set on the sum, so a few crowded keys do no harm.
    EXPECT_LE(g_nCompares, quint64(2 * labels.size())) << labels.size() << " finds";
}
