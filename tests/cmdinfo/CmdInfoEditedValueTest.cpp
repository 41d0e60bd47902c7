// One hand edit of what the command editor wrote into a project that passes
// F7: the opening refuses it naming the member and the item edited, what it
// holds and what the editor writes there; each value it names, put in its
// place, opens, and OK then writes what F7 passes.

#include "CmdModelSupport.h"

#include <QRegularExpression>

#include <functional>

using namespace cnv_test;

namespace {

struct ST_PLACE {
    quint32 dwSection;
    const char* part;
    const char* member;
};

constexpr ST_PLACE kRangeArgument = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr001", "CInfo_Arg_Gr001_002"};
constexpr ST_PLACE kWordArgument = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr002", "CInfo_Arg_Gr002_001"};
constexpr ST_PLACE kRangeMember = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr001_001_St", "CInfo_Arg_Gr001_001_St002"};
constexpr ST_PLACE kPlainMember = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr001_003_St", "CInfo_Arg_Gr001_003_St002"};
constexpr ST_PLACE kFirstEntry = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr001_001_St001_En", "CInfo_Arg_Gr001_001_St001_En001"};
constexpr ST_PLACE kReadCommand = {SECTIONTYPE_COMM_IF, "CInfo_Message_Data", "QORDRead_CInfo_Gr001"};
constexpr ST_PLACE kBlockMember = {SECTIONTYPE_BLOCK, "CInfo_Block_Data", "CInfo_B_Gr003"};

// An item's one value put in place of what the item holds.
struct ST_ITEM_VALUE {
    ST_PLACE place;
    quint32 dwItemType;
    const char* value;
};

class CmdInfoEditedValue : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_NO_FATAL_FAILURE(m_project.Open(m_dir, ModelProgram::kTsn));
    }

    // A read command of a structure (a BOOL with two entries and a UINT8
    // with a range), a DWORD with a range and a structure of two members
    // without one; a write command of a UINT16 with a range; an error clear.
    void SaveCommands()
    {
        const CDataCmdArray entries = Rows(CMDROW_ENUM_SET, {new CDataCmdEnumSet("0", "off", "", "zero"),
                                                             new CDataCmdEnumSet("1", "on", "", "one")});
        const CDataCmdArray members =
            Rows(CMDROW_STRUCT_SET, {new CDataCmdStructSet("BOOL", "flag", "", "0.0", "", "", 0, "", "", 1, &entries),
                                     new CDataCmdStructSet("UINT8", "level", "", "0.8", "", "", 1, "100", "0", 0, nullptr)});
        const CDataCmdArray plain =
            Rows(CMDROW_STRUCT_SET, {new CDataCmdStructSet("UINT8", "low", "", "0.0", "", "", 0, "", "", 0, nullptr),
                                     new CDataCmdStructSet("UINT8", "high", "", "0.8", "", "", 0, "", "", 0, nullptr)});
        const CDataCmdArray readDetails =
            Rows(CMDROW_DETAIL,
                 {new CDataCmdDetail("STRUCT", "status", "", "", "", 0, "", "", 1, &members, 0, nullptr, ""),
                  new CDataCmdDetail("DWORD", "count", "", "", "", 1, "0xFFFF", "0", 0, nullptr, 0, nullptr, ""),
                  new CDataCmdDetail("STRUCT", "bytes", "", "", "", 0, "", "", 1, &plain, 0, nullptr, "")});
        const CDataCmdArray writeDetails = Rows(
            CMDROW_DETAIL, {new CDataCmdDetail("UINT16", "mode", "", "", "", 1, "100", "0", 0, nullptr, 0, nullptr, "")});
        CDataCmdOperator rows;
        rows.GetRows().SetKind(CMDROW_INFO);
        rows.GetRows().Add(Command(CMDKIND_READ, "ReadStatus", "reads", "1000", readDetails,
                                   Rows(CMDROW_ADDR_SET, {Address("Unit1", "1000")})));
        rows.GetRows().Add(Command(CMDKIND_WRITE, "WriteMode", "", "2000", writeDetails));
        rows.GetRows().Add(ErrorClear("ClearError", "clears"));
        rows.GetRows().Add(ErrorClear("ClearAgain", "clears again"));
        CCmdInfoController controller(m_project.Utility(), &m_frame);
        ASSERT_EQ(controller.Save(rows), CNVSTATUS_OK);
        CommandManager::GetInstance()->Clear();
    }

    CMSF_Profile_ElemInfo* Member(const ST_PLACE& place) const
    {
        return m_project.Member(place.dwSection, QString::fromLatin1(place.part), QString::fromLatin1(place.member));
    }

    void SetValue(const ST_ITEM_VALUE& edit)
    {
        CMSF_Profile_ElemInfo* pMember = Member(edit.place);
        ASSERT_NE(pMember, nullptr) << edit.place.member;
        CMSF_Profile_ItemInfo* pItem = pMember->FindItem(edit.dwItemType, 0);
        ASSERT_NE(pItem, nullptr) << edit.place.member << " " << GetItemTypeName(edit.dwItemType).toStdString();
        const quint32 kind = pItem->GetDataCount() ? pItem->GetDataAt(0).dwDataKind : 0;
        pItem->SetValues({{kind, QString::fromUtf8(edit.value)}});
    }

    // The opening's status; the refusal's place (below the general words) in *pFault.
    int Open(QString* pFault)
    {
        m_messages.m_arrMessages.clear();
        CCmdInfoController controller(m_project.Utility(), &m_frame);
        CDataCmdOperator rows;
        const int status = controller.Load(rows);
        *pFault = m_messages.m_arrMessages.value(0).text.section(QStringLiteral("\n\n"), 1);
        return status;
    }

    // Opens, OKs the rows as they open and runs F7: its errors.
    QStringList OkThenF7()
    {
        CCmdInfoController controller(m_project.Utility(), &m_frame);
        CDataCmdOperator rows;
        EXPECT_EQ(controller.Load(rows), CNVSTATUS_OK);
        EXPECT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_OK);
        return m_project.F7Errors();
    }

    QTemporaryDir m_dir;
    cmd_model::CModelProject m_project;
    CFrame m_frame;
    CMessageRecorder m_messages;
};

// The words of the refusal that name the member, the item and what it holds.
QString Named(const ST_PLACE& place, quint32 dwItemType, const char* found)
{
    return QStringLiteral("member \"%1\", item %2 holds \"%3\"")
        .arg(QString::fromLatin1(place.member), GetItemTypeName(dwItemType), QString::fromUtf8(found));
}

}  // namespace

TEST_F(CmdInfoEditedValue, EachValueARefusalNamesOpensAndOkThenWritesWhatF7Passes)
{
    SaveCommands();
    ASSERT_EQ(m_project.F7Errors().join(u'\n').toStdString(), "");

    const struct {
        const char* what;
        std::function<void(CmdInfoEditedValue&)> edit;
        QString named;                        // the member and item edited, with what it holds
        std::vector<ST_ITEM_VALUE> accepted;  // each value the refusal names, in its place
        bool bWords = false;                  // the refusal names what is wanted in words
    } cases[] = {
        // Bounds the data type does not hold are named with the bounds
        // brought within its range, in its form: not wrapped through its
        // bits, not as a type that changes the request's words.
        {"a DWORD's range below zero",
         [](CmdInfoEditedValue& t) { t.SetValue({kRangeArgument, ITEMTYPE_RANGE, "[-1,0x0000FFFF]"}); },
         Named(kRangeArgument, ITEMTYPE_RANGE, "[-1,0x0000FFFF]"),
         {{kRangeArgument, ITEMTYPE_RANGE, "[0x00000000,0x0000FFFF]"}}},
        {"a UINT8 member's range past 255",
         [](CmdInfoEditedValue& t) { t.SetValue({kRangeMember, ITEMTYPE_RANGE, "[0,300]"}); },
         Named(kRangeMember, ITEMTYPE_RANGE, "[0,300]"), {{kRangeMember, ITEMTYPE_RANGE, "[0,255]"}}},
        {"a UINT8 member's range past a word",
         [](CmdInfoEditedValue& t) { t.SetValue({kRangeMember, ITEMTYPE_RANGE, "[0,70000]"}); },
         Named(kRangeMember, ITEMTYPE_RANGE, "[0,70000]"), {{kRangeMember, ITEMTYPE_RANGE, "[0,255]"}}},
        // The offset of a member without a range and its data type each
        // alone give the request's count: both are named.
        {"a member's offset one bit on",
         [](CmdInfoEditedValue& t) { t.SetValue({kPlainMember, ITEMTYPE_OFFSET, "0.9"}); },
         Named(kPlainMember, ITEMTYPE_OFFSET, "0.9"),
         {{kPlainMember, ITEMTYPE_OFFSET, "0.8"}, {kPlainMember, ITEMTYPE_DATATYPE, "BOOL"}}},
        // A data type of the same bits in whose form the range does not
        // stand: the range or the data type, both named.
        {"a UINT16 argument made a WORD",
         [](CmdInfoEditedValue& t) { t.SetValue({kWordArgument, ITEMTYPE_DATATYPE, "WORD"}); },
         QStringLiteral("where DATATYPE \"WORD\" was the edit"),
         {{kWordArgument, ITEMTYPE_DATATYPE, "UINT16"}, {kWordArgument, ITEMTYPE_RANGE, "[0x0000,0x0064]"}}},
        {"a UINT8 member made a BYTE",
         [](CmdInfoEditedValue& t) { t.SetValue({kRangeMember, ITEMTYPE_DATATYPE, "BYTE"}); },
         QStringLiteral("where DATATYPE \"BYTE\" was the edit"),
         {{kRangeMember, ITEMTYPE_DATATYPE, "UINT8"}, {kRangeMember, ITEMTYPE_RANGE, "[0x00,0x64]"}}},
        // A command made a message is named at its own MESSAGE_TYPE, not at
        // the command after it, whose number it would take.
        {"a read command's message type made OTHER",
         [](CmdInfoEditedValue& t) { t.SetValue({kReadCommand, ITEMTYPE_MESSAGE_TYPE, "OTHER"}); },
         Named(kReadCommand, ITEMTYPE_MESSAGE_TYPE, "OTHER"), {{kReadCommand, ITEMTYPE_MESSAGE_TYPE, "COMMAND"}}},
        // A block member relabelled is named at its LABEL, not at the REF
        // that no longer finds it.
        {"an error clear's block member relabelled",
         [](CmdInfoEditedValue& t) { t.Member(kBlockMember)->m_strLabel = QStringLiteral("CInfo_B_Gr009"); },
         QStringLiteral("member \"CInfo_B_Gr009\", item LABEL holds \"CInfo_B_Gr009\""), {}},
        // A BOOL code that reads 0 is named with 0.
        {"a BOOL entry's code 00",
         [](CmdInfoEditedValue& t) { t.SetValue({kFirstEntry, ITEMTYPE_CODE, "00"}); },
         Named(kFirstEntry, ITEMTYPE_CODE, "00"), {{kFirstEntry, ITEMTYPE_CODE, "0"}}},
        {"a BOOL entry's code +0",
         [](CmdInfoEditedValue& t) { t.SetValue({kFirstEntry, ITEMTYPE_CODE, "+0"}); },
         Named(kFirstEntry, ITEMTYPE_CODE, "+0"), {{kFirstEntry, ITEMTYPE_CODE, "0"}}},
        // Two entries of one code: the second is named.
        {"a BOOL entry's code made that of the other",
         [](CmdInfoEditedValue& t) { t.SetValue({kFirstEntry, ITEMTYPE_CODE, "1"}); },
         QStringLiteral("member \"CInfo_Arg_Gr001_001_St001_En002\", item CODE holds \"1\""),
         {{kFirstEntry, ITEMTYPE_CODE, "0"}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each value named, applied alone to the edited profile.
        const size_t nRuns = std::max<size_t>(c.accepted.size(), 1);
        for (size_t i = 0; i < nRuns; ++i) {
            ASSERT_NO_FATAL_FAILURE(m_project.Open(m_dir, ModelProgram::kTsn));
            ASSERT_NO_FATAL_FAILURE(SaveCommands());
            c.edit(*this);
            QString fault;
            ASSERT_NE(Open(&fault), CNVSTATUS_OK);
            EXPECT_TRUE(fault.contains(c.named)) << fault.toStdString() << "\ndoes not name " << c.named.toStdString();
            if (c.accepted.empty()) {
                // The relabelled member takes back the label its REF names.
                EXPECT_TRUE(fault.contains(QStringLiteral("\"CInfo_B_Gr003\""))) << fault.toStdString();
                Member({SECTIONTYPE_BLOCK, "CInfo_Block_Data", "CInfo_B_Gr009"})->m_strLabel =
                    QStringLiteral("CInfo_B_Gr003");
            } else {
                const ST_ITEM_VALUE& value = c.accepted[i];
                if (!c.bWords) {
                    EXPECT_TRUE(fault.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(value.value))))
                        << fault.toStdString() << "\ndoes not name " << value.value;
                }
                ASSERT_NO_FATAL_FAILURE(SetValue(value));
            }
            ASSERT_EQ(Open(&fault), CNVSTATUS_OK) << fault.toStdString();
            EXPECT_EQ(OkThenF7().join(u'\n').toStdString(), "");
        }
    }
}

namespace {

// A value a refusal proposes for an item: where, and what.
struct ST_PROPOSAL {
    QString part;
    QString member;
    QString item;
    QString value;
};

// The values a refusal proposes, each for the item it names: the quoted
// values after the words of what the editor writes (after their last
// colon where they have one, else the first), and the data types it names
// where the data type was the edit. A refusal in words alone proposes none.
QList<ST_PROPOSAL> Proposals(const QString& fault)
{
    static const QRegularExpression place(QStringLiteral(
        "part \"([^\"]*)\", member \"([^\"]*)\", item (\\w+) holds \"(?:.*?)\", where this editor writes "));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    static const QString dataTypeEdit = QStringLiteral(" was the edit, one of the types in whose form the values stand: ");
    QList<ST_PROPOSAL> proposals;
    QList<QRegularExpressionMatch> places;
    for (auto it = place.globalMatch(fault); it.hasNext();)
        places << it.next();
    for (qsizetype i = 0; i < places.size(); ++i) {
        const QRegularExpressionMatch& at = places[i];
        const qsizetype end = i + 1 < places.size() ? places[i + 1].capturedStart() : fault.size();
        QString words = fault.mid(at.capturedEnd(), end - at.capturedEnd());
        // bList: every quoted value of the text is one.
        const auto add = [&](const QString& item, const QString& text, bool bList) {
            const qsizetype colon = bList ? 0 : text.lastIndexOf(QStringLiteral(": "));
            if (colon < 0 && !text.startsWith(u'"'))
                return;
            for (auto it = quoted.globalMatch(text.mid(std::max<qsizetype>(colon, 0))); it.hasNext();) {
                proposals.append({at.captured(1), at.captured(2), item, it.next().captured(1)});
                if (colon < 0)
                    break;
            }
        };
        const qsizetype typeEdit = words.indexOf(dataTypeEdit);
        if (typeEdit >= 0) {
            add(QStringLiteral("DATATYPE"), words.mid(typeEdit + dataTypeEdit.size()), true);
            words = words.left(typeEdit);
            words = words.left(words.lastIndexOf(QStringLiteral(", or, where")));
        }
        add(at.captured(3), words, false);
    }
    return proposals;
}

}  // namespace

// Each value a refusal of one hand edit proposes, put in the item it names
// as a user would, opens, and OK then writes what F7 passes: a data type
// whose bits would lie over another member's, an offset where another
// member lies, values in a type's form beside an increment that type does
// not take, a fixed value no word holds are never proposed.
TEST_F(CmdInfoEditedValue, EachProposalPutInOpensAndOkWritesWhatF7Passes)
{
    constexpr ST_PLACE kFirstFlagEntry = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr001_001_St001_En",
                                          "CInfo_Arg_Gr001_001_St001_En001"};
    constexpr ST_PLACE kFlagEntry = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr001_001_St001_En", "CInfo_Arg_Gr001_001_St001_En002"};
    constexpr ST_PLACE kSecondFlag = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr001_001_St", "CInfo_Arg_Gr001_001_St002"};
    constexpr ST_PLACE kLevel = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr001_001_St", "CInfo_Arg_Gr001_001_St003"};
    constexpr ST_PLACE kSpeed = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr001", "CInfo_Arg_Gr001_002"};
    constexpr ST_PLACE kFixed = {SECTIONTYPE_COMM_IF, "CInfo_Message_Data", "QORDWrite_CInfo_Gr002_Msg001"};
    // A read of a structure (two BOOLs at bits 0 and 1, the first with two
    // entries, and a UINT8 with an increment and a range at bit 8, or at
    // the offset given) and a UINT8 with an increment and a range; a fixed
    // write of one word.
    const auto save = [&](const char* levelOffset) {
        const CDataCmdArray entries = Rows(CMDROW_ENUM_SET, {new CDataCmdEnumSet("0", "off", "", "zero"),
                                                             new CDataCmdEnumSet("1", "on", "", "one")});
        const CDataCmdArray members =
            Rows(CMDROW_STRUCT_SET, {new CDataCmdStructSet("BOOL", "a", "", "0.0", "", "", 0, "", "", 1, &entries),
                                     new CDataCmdStructSet("BOOL", "b", "", "0.1", "", "", 0, "", "", 0, nullptr),
                                     new CDataCmdStructSet("UINT8", "level", "", levelOffset, "1", "s", 1, "100", "0", 0,
                                                           nullptr)});
        const CDataCmdArray details =
            Rows(CMDROW_DETAIL,
                 {new CDataCmdDetail("STRUCT", "flags", "", "", "", 0, "", "", 1, &members, 0, nullptr, ""),
                  new CDataCmdDetail("UINT8", "speed", "", "0.1", "rpm", 1, "200", "0", 0, nullptr, 0, nullptr, "")});
        CDataCmdOperator rows;
        rows.GetRows().SetKind(CMDROW_INFO);
        rows.GetRows().Add(Command(CMDKIND_READ, "ReadFlags", "reads", "1000", details,
                                   Rows(CMDROW_ADDR_SET, {Address("Unit1", "1000")})));
        rows.GetRows().Add(Command(CMDKIND_FIXED_WRITE, "Reset", "", "2000",
                                   Rows(CMDROW_DETAIL, {Detail("WORD", "", "00FF")})));
        CCmdInfoController controller(m_project.Utility(), &m_frame);
        ASSERT_EQ(controller.Save(rows), CNVSTATUS_OK);
        CommandManager::GetInstance()->Clear();
    };
    constexpr ST_PLACE kThirdFlagEntry = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr001_001_St001_En",
                                          "CInfo_Arg_Gr001_001_St001_En003"};
    constexpr ST_PLACE kFirstFlag = {SECTIONTYPE_BLOCK, "CInfo_Arg_Gr001_001_St", "CInfo_Arg_Gr001_001_St001"};
    constexpr const char* kNoTypeKeeps = "so no one data type put in here passes";
    constexpr const char* kNoOffsetKeeps = "so no one offset put in here passes";
    const struct {
        const char* what;
        ST_ITEM_VALUE edit;
        // The first flag given a third entry by hand, a copy of its second,
        // before the edit.
        bool bThirdEntry = false;
        // Where no one value put in passes: the refusal's words, which
        // propose none.
        const char* words = nullptr;
        const char* levelOffset = "0.8";
        // A second hand edit, made before the edit; none where it names no
        // member.
        ST_ITEM_VALUE also = {};
        // Where the refusal in words is named, when not at the edit.
        ST_ITEM_VALUE named = {};
    } cases[] = {
        {"a BOOL member's entry code out of its range", {kFlagEntry, ITEMTYPE_CODE, "2"}},
        // The other entries hold both codes of BOOL, and a type of more bits
        // at 0.0 would lie over the second flag at 0.1.
        {"a BOOL member's third entry's code, the others holding both codes",
         {kThirdFlagEntry, ITEMTYPE_CODE, "2"},
         true,
         "the others hold every one"},
        {"a BOOL member's first entry code out of its range", {kFirstFlagEntry, ITEMTYPE_CODE, "2"}},
        {"a BOOL member's offset in no offset form", {kSecondFlag, ITEMTYPE_OFFSET, "1"}},
        {"a UINT8 member's offset in no offset form", {kLevel, ITEMTYPE_OFFSET, "0.8.0"}},
        // At bit 0 the structure would hold one word less than the request
        // counts: the offset is named, not the count.
        {"a UINT8 member's offset in the second word emptied", {kLevel, ITEMTYPE_OFFSET, ""}, false, nullptr, "1.0"},
        {"a UINT8 member with an increment made a BYTE", {kLevel, ITEMTYPE_DATATYPE, "BYTE"}},
        // The range in the form of BYTE, which takes no increment: the range
        // is named, not BYTE beside it.
        {"a UINT8 member's range in hexadecimal, beside an increment", {kLevel, ITEMTYPE_RANGE, "[0x00,0x64]"}},
        {"a UINT8 argument's range in hexadecimal, beside an increment", {kSpeed, ITEMTYPE_RANGE, "[0x00,0xC8]"}},
        {"a UINT8 argument with an increment made a BYTE", {kSpeed, ITEMTYPE_DATATYPE, "BYTE"}},
        {"a fixed value of -1", {kFixed, ITEMTYPE_REQUEST_DATA, "<0x1613><0x0000><0x00002000><0x0001><-1>"}},
        // The types the values fit (of 16 bits and more) would each cross
        // into the structure's second word at 0.8, which the request does
        // not count; at 0.0 they would lie over the flags.
        {"a UINT8 member made a BYTE, its range beyond 8 bits",
         {kLevel, ITEMTYPE_DATATYPE, "BYTE"},
         false,
         kNoTypeKeeps,
         "0.8",
         {kLevel, ITEMTYPE_RANGE, "[0,300]"}},
        // Its bits end within the structure's one word only at 0.0, over
        // the flags; a WORD, besides, takes no increment.
        {"a UINT8 member made a UINT16, its range beyond 8 bits",
         {kLevel, ITEMTYPE_DATATYPE, "UINT16"},
         false,
         kNoOffsetKeeps,
         "0.8",
         {kLevel, ITEMTYPE_RANGE, "[0,300]"},
         {kLevel, ITEMTYPE_OFFSET, "0.8"}},
        {"a UINT8 member made a WORD, its range in WORD's form",
         {kLevel, ITEMTYPE_DATATYPE, "WORD"},
         false,
         kNoOffsetKeeps,
         "0.8",
         {kLevel, ITEMTYPE_RANGE, "[0x0000,0x012C]"},
         {kLevel, ITEMTYPE_OFFSET, "0.8"}},
        {"both entry codes of a BOOL member beyond its range",
         {kFlagEntry, ITEMTYPE_CODE, "3"},
         false,
         kNoTypeKeeps,
         "0.8",
         {kFirstFlagEntry, ITEMTYPE_CODE, "2"},
         {kFirstFlag, ITEMTYPE_DATATYPE, "BOOL"}},
    };
    const auto addThirdEntry = [&] {
        CMSF_Profile_ElemInfo* pSecond = Member(kFlagEntry);
        ASSERT_NE(pSecond, nullptr);
        auto* pThird = new CMSF_Profile_ElemInfo(*pSecond);
        pThird->m_strLabel = QString::fromLatin1(kThirdFlagEntry.member);
        pSecond->m_pParentPart->AddElem(pThird);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(m_project.Open(m_dir, ModelProgram::kTsn));
        ASSERT_NO_FATAL_FAILURE(save(c.levelOffset));
        ASSERT_EQ(m_project.F7Errors().join(u'\n').toStdString(), "");
        if (c.bThirdEntry) {
            ASSERT_NO_FATAL_FAILURE(addThirdEntry());
        }
        if (c.also.place.member) {
            ASSERT_NO_FATAL_FAILURE(SetValue(c.also));
        }
        ASSERT_NO_FATAL_FAILURE(SetValue(c.edit));
        QString fault;
        ASSERT_NE(Open(&fault), CNVSTATUS_OK);
        const QList<ST_PROPOSAL> proposals = Proposals(fault);
        if (c.words) {
            EXPECT_TRUE(fault.contains(QString::fromUtf8(c.words))) << fault.toStdString();
            const ST_ITEM_VALUE& named = c.named.place.member ? c.named : c.edit;
            EXPECT_TRUE(fault.contains(Named(named.place, named.dwItemType, named.value))) << fault.toStdString();
        } else {
            EXPECT_FALSE(proposals.isEmpty()) << fault.toStdString();
        }
        for (const ST_PROPOSAL& proposal : proposals) {
            SCOPED_TRACE(QStringLiteral("%1 of %2 put in as %3 after:\n%4")
                             .arg(proposal.item, proposal.member, proposal.value, fault)
                             .toStdString());
            ASSERT_NO_FATAL_FAILURE(m_project.Open(m_dir, ModelProgram::kTsn));
            ASSERT_NO_FATAL_FAILURE(save(c.levelOffset));
            if (c.bThirdEntry) {
                ASSERT_NO_FATAL_FAILURE(addThirdEntry());
            }
            if (c.also.place.member) {
                ASSERT_NO_FATAL_FAILURE(SetValue(c.also));
            }
            ASSERT_NO_FATAL_FAILURE(SetValue(c.edit));
            // The proposal may name a member of the other section (the
            // request that counts a structure's words).
            CMSF_Profile_ElemInfo* pMember = m_project.Member(c.edit.place.dwSection, proposal.part, proposal.member);
            if (!pMember)
                pMember = m_project.Member(c.edit.place.dwSection == SECTIONTYPE_BLOCK ? SECTIONTYPE_COMM_IF
                                                                                        : SECTIONTYPE_BLOCK,
                                           proposal.part, proposal.member);
            ASSERT_NE(pMember, nullptr);
            CMSF_Profile_ItemInfo* pItem = nullptr;
            for (CMSF_Profile_ItemInfo* pAt : pMember->m_arrItems) {
                if (GetItemTypeName(pAt->m_dwItemType) == proposal.item && !pItem)
                    pItem = pAt;
            }
            ASSERT_NE(pItem, nullptr);
            pItem->SetValues({{pItem->GetDataAt(0).dwDataKind, proposal.value}});
            QString again;
            const int status = Open(&again);
            EXPECT_EQ(status, CNVSTATUS_OK) << again.toStdString();
            if (status == CNVSTATUS_OK) {
                EXPECT_EQ(OkThenF7().join(u'\n').toStdString(), "");
            }
        }
    }
}
