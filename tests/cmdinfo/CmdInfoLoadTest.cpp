// The command-information editor from profile to rows: the controller's load
// with its statuses and messages, the kinds of the generated elements, the
// checks of the generated shape, the removal of the old data and Run with
// its OK, its Cancel and its failures.

#include "CnvTestSupport.h"
#include "cmdinfo/CmdInfoJournal.h"
#include "platform/Message.h"

#include <algorithm>
#include <functional>

using namespace cnv_test;

namespace {

// The fixture's constructor adds these rows to the string table, so the wording the tests compare
// is fixed here and a changed row changes the expected texts further down. The rows hold no
// quotation marks: those around labels and values in the expected texts come in with the inserts.
// The opening words (differs, copy, form, nowhere and so on) show in a failed compare which kind
// of message the controller chose.
constexpr ST_STRING_ROW MESSAGE_ROWS[] = {
    {IDS_CMDINFO_NO_SECTION, "no sections"},
    {IDS_CMDINFO_LOAD_FAILED, "cannot read. "},
    {IDS_CMDINFO_GENERATED_PARTS, "generated parts. "},
    {IDS_CMDINFO_DO_NOT_EDIT, "hands off."},
    {IDS_CMDINFO_SAVE_FAILED, "not written (%1!s!)"},
    {IDS_CMDINFO_UNKEPT_ITEM, "not held: %1!s! %2!s! %3!s!"},
    {IDS_CMDINFO_UNKEPT_ITEM_TEXT, "not held: %1!s! %2!s! %3!s! %4!s!"},
    {IDS_CMDINFO_SECOND_MEMBER, "second member: %1!s! %2!s!"},
    {IDS_CMDINFO_SECOND_PART, "second part: %1!s!"},
    {IDS_CMDINFO_MEMBER_REPLACED, "replaced: %1!s! %2!s!"},
    {IDS_CMDINFO_PART_DELETED, "deleted: %1!s! with %2!s!"},
    {IDS_CMDINFO_ITEM_DIFFERS, "differs: %1!s! %2!s! %3!s! %4!s! for %5!s!"},
    {IDS_CMDINFO_COPY_DIFFERS, "copy: %1!s! %2!s! %3!s! %4!s! of %5!s! %6!s! %7!s!"},
    {IDS_CMDINFO_FORM_DIFFERS, "form: %1!s! %2!s! %3!s! %4!s! as %5!s! for %6!s!"},
    {IDS_CMDINFO_LEADS_NOWHERE, "nowhere: %1!s! %2!s! %3!s! %4!s!"},
    {IDS_CMDINFO_PART_TYPE, "type: %1!s! %2!s! for %3!s!"},
    {IDS_CMDINFO_PART_MISSING, "missing: %1!s! %2!s! %3!s!"},
    {IDS_CMDINFO_SECOND_FIXED_PART, "second fixed: %1!s! %2!s!"},
    {IDS_CMDINFO_NO_VALUE, "no value: %1!s! %2!s! %3!s!"},
    {IDS_CMDINFO_EXPECT_TEXT, "a text"},
    {IDS_CMDINFO_EXPECT_TYPE, "a type"},
    {IDS_CMDINFO_EXPECT_BOUNDS, "bounds"},
    {IDS_CMDINFO_EXPECT_REQUEST, "a request"},
    {IDS_CMDINFO_EXPECT_MESSAGE_TYPE, "a message type"},
    {IDS_CMDINFO_EXPECT_WORDS, "words"},
    {IDS_CMDINFO_MEMBER_PLACE, "place: %1!s! %2!s! %3!s! for %4!s!"},
    {IDS_CMDINFO_NO_MEMBER, "none"},
    {IDS_CMDINFO_PART_DELETED_BY_OK, "would delete: %1!s! with %2!s!"},
    {IDS_CMDINFO_PART_MADE_BY_OK, "would add: %1!s!"},
    {IDS_CMDINFO_PART_TEXT_DIFFERS, "part text: %1!s! %2!s! %3!s! for %4!s!"},
    {IDS_CMDINFO_MEMBER_MOVED, "moved: %1!s! %2!s! from %3!s!"},
    {IDS_CMDINFO_SECOND_VALUE, "second value: %1!s! %2!s! %3!s! of %4!s!: %5!s!"},
    {IDS_CMDINFO_EXPECT_OFFSET, "an offset"},
    {IDS_CMDINFO_EXPECT_COUNTED_TYPE, "a type counting %1!s! words of %2!s!, not %3!s!"},
    {IDS_CMDINFO_EXPECT_TYPE_OF_VALUES, "a type of %1!s! %2!s! of %3!s!: %4!s!"},
    {IDS_CMDINFO_EXPECT_WITHOUT_BLANK, "%1!s! without the blank at %2!s!"},
    {IDS_CMDINFO_EXPECT_OFFSET_IN_WORDS, "an offset ending its %1!s! bits within %2!s! words of %3!s!"},
    {IDS_CMDINFO_EXPECT_OR_DATATYPE, "%1!s! or DATATYPE %2!s! for %3!s!"},
    {IDS_CMDINFO_EXPECT_OWN_CODE, "a code of its own in %1!s!, not that of %2!s!"},
    {IDS_CMDINFO_OR_OFFSET_EDIT, "%1!s!; or: %2!s!"},
};
// The rows IDS_CMDINFO_LOAD_FAILED, IDS_CMDINFO_GENERATED_PARTS and IDS_CMDINFO_DO_NOT_EDIT, one
// after the other; the blanks at the end of the first two rows are the ones seen between the
// sentences. A test adds an empty line and the fault to get the whole message of a refused load.
const QString LOAD_FAILED = QStringLiteral("cannot read. generated parts. hands off.");

// The fields of each row kind as a line shows them; a negative number is a flag.
struct ST_ROW_FIELDS {
    // Compared with the row's GetKind to find the layout that prints it.
    int kind;
    // The word in front of the cells, by which a line tells its row kind without the tree around
    // it.
    const char* name;
    // The numbers given to GetText, or with the sign turned to GetFlag, in the order of the cells.
    // Field 0 cannot be a flag here, as it has no negative form. The detail row
    // "DWORD|count||||1|0x0000FFFF|0x00000000|0|0|" reads as texts 0 to 4, flag 5 with the value
    // 1, texts 6 and 7, flags 8 and 10, and an empty text 12.
    std::vector<int> fields;
};
// The numbers run like the arguments of the row constructors used below. In a detail row 9 and 11
// are left out because at those places the constructor takes the member and the entry arrays,
// which AppendRowTree prints as lines of their own below the row. A field added to a row kind
// stays out of each tree compare until it is listed here.
const ST_ROW_FIELDS ROW_FIELDS[] = {
    {CMDROW_INFO, "command", {0, 1, 2}},
    {CMDROW_DATA, "data", {0, 1, 2}},
    {CMDROW_DETAIL, "detail", {0, 1, 2, 3, 4, -5, 6, 7, -8, -10, 12}},
    {CMDROW_STRUCT_SET, "member", {0, 1, 2, 3, 4, 5, -6, 7, 8, -9}},
    {CMDROW_ENUM_SET, "entry", {0, 1, 2, 3}},
    {CMDROW_ADDR_SET, "address", {0, 1, 2}},
};

// The row tree, one row a line, indented by depth; a row's sub-rows follow
// it, array by array.
void AppendRowTree(const CDataCmdArray& rows, int depth, QStringList* pLines)
{
    // Goes down by calling itself, so a command prints its data row, that row its details and
    // addresses, a detail its members or entries, and a member its entries. The order of the lines
    // is the order of the arrays, which makes a row at another place a difference too.
    for (int i = 0; i < rows.GetSize(); ++i) {
        CDataBaseCmd* pRow = rows.GetAt(i);
        // Two blanks for each level: a command starts at column 0, its data row after 2 blanks, a
        // detail after 4, a member after 6 and an entry of a member after 8. The expected lines
        // carry these blanks, so they check the level as well.
        QString line(depth * 2, u' ');
        // The table is searched by kind; a row of a kind that is not in it would give a line of
        // blanks only, and its sub-rows would still follow.
        for (const ST_ROW_FIELDS& layout : ROW_FIELDS) {
            if (layout.kind != pRow->GetKind())
                continue;
            // The cells are joined with a bar between them, so an empty field leaves two bars side
            // by side and no cell shifts into another's place.
            QStringList cells;
            for (int field : layout.fields)
                cells << (field < 0 ? QString::number(pRow->GetFlag(-field)) : pRow->GetText(field));
            line += QLatin1String(layout.name) + u' ' + cells.join(u'|');
        }
        *pLines << line;
        // A row kind may have several arrays, as a detail has members and entries, and they are
        // printed by rising number.
        for (int which = 0; which < pRow->GetSubRowArrayCount(); ++which) {
            // An array the row does not have comes back as null and is passed over; it gives no
            // line, just as an empty array gives none.
            if (const CDataCmdArray* pSubRows = pRow->GetSubRows(which))
                AppendRowTree(*pSubRows, depth + 1, pLines);
        }
    }
}

// The result is plain text that no longer refers to the rows. It can be kept while the rows are
// edited or destroyed, which CListDialog and Load rely on.
QStringList RowTree(const CDataCmdArray& rows)
{
    QStringList lines;
    AppendRowTree(rows, 0, &lines);
    return lines;
}

// The command list dialog as the tests fill it.
class CListDialog final : public ICmdInfoListDialog
{
public:
    // Records the rows before m_answer gets them, because an answer may delete or add rows in the
    // same operator; m_rowsShown is therefore what the controller offered and not what the user
    // made of it.
    int DoModal(CDataCmdOperator& rows) override
    {
        ++m_nShown;
        m_rowsShown = RowTree(rows.GetRows());
        return m_answer ? m_answer(rows) : IDCANCEL;
    }

    // Plays the user: it edits the rows in place and returns the button. Left empty it counts as
    // Cancel, so a test that only wants to see the opening needs no answer.
    std::function<int(CDataCmdOperator&)> m_answer;
    // Stays 0 when the load is refused. The result of Run alone does not prove that, as a refusal
    // gives 1, which is also the value Windows gives IDOK.
    int m_nShown = 0;
    // The rows of the latest showing only; a second Run with the same dialog overwrites them.
    QStringList m_rowsShown;
};

// Replaces the element's item of that type (or appends one) with a plain value.
void SetText(CMSF_Profile_ElemInfo* pElem, quint32 type, const QString& value)
{
    // The element gets the item by pointer and this function does not free it. SetItem is used
    // here and not AddItem, which the tests use to put a second item of a type beside the first.
    auto* pItem = new CMSF_Profile_ItemInfo;
    pItem->m_dwItemType = type;
    // The value gets kind 0 for a reference as well. A reference set this way to a wrong text is
    // still reported as "differs" in the tests below, not as "form", so the text is what such a
    // case tests.
    pItem->AddData(0, value);
    pElem->SetItem(pItem, 1);
}

// Takes the element's first item of that type out and frees it.
void DropItem(CMSF_Profile_ElemInfo* pElem, quint32 type)
{
    // The pointer has to be taken before RemoveItem, which is given only the type; afterwards the
    // element no longer leads to the item and it could not be freed. With no item of the type the
    // pointer is null and the delete does nothing.
    CMSF_Profile_ItemInfo* pItem = pElem->FindItem(type, 0);
    pElem->RemoveItem(type);
    delete pItem;
}

// Lines compared as one text, which a failure report shows as it reads.
std::string Lines(const QStringList& lines)
{
    // An empty list and a list of one empty line give the same empty text, so where that matters a
    // test also has to compare the size.
    return lines.join(u'\n').toStdString();
}

// The tests built on this fixture mostly go the same way: SaveEveryKind fills the two sections,
// the test edits nodes of the profile by hand, then Load or Run opens the editor and the outcome
// is read from the status, the recorded messages and ProfileText. Googletest makes a new fixture
// for each test; within a test that loops over cases, ClearParts and clearing m_messages do the
// same job.
class CmdInfoLoad : public CCnvFixture
{
protected:
    // Done in the constructor, so the texts are in the table before a test body can cause a
    // message.
    CmdInfoLoad() { m_table.Add(MESSAGE_ROWS, std::size(MESSAGE_ROWS)); }

    // Loads through a fresh controller; the rows as text in *pRows.
    int Load(QStringList* pRows = nullptr)
    {
        // A controller of its own keeps loaded commands of an earlier call out of the result, so
        // two calls in a row on an unchanged profile start alike.
        CCmdInfoController controller(&m_utility, &m_frame);
        CDataCmdOperator rows;
        const int status = controller.Load(rows);
        // The rows are copied out whatever the status is. A caller that passes pRows should look
        // at the status first, since a refused load may leave no rows.
        if (pRows)
            *pRows = RowTree(rows.GetRows());
        return status;
    }

    // Runs the editor once with the dialog.
    int Run(CListDialog& dialog)
    {
        // The controller keeps a pointer to the dialog, which belongs to the test and outlives
        // this call. The result is 1 for a refused load and otherwise what the dialog answered,
        // even when the write after an OK fails, as
        // RowsThatCannotBeBuiltChangeNothingAndShowTheError shows.
        CCmdInfoController controller(&m_utility, &m_frame);
        controller.SetListDialog(&dialog);
        return controller.Run();
    }

    // Empties both sections for the next case of a table.
    void ClearParts()
    {
        // Only these two sections are emptied. They stay in the profile themselves, so m_pCommIf
        // and m_pBlock remain valid, but a part or element pointer taken before the call does not.
        // A section that a case added, such as Block2, has to be removed by the test.
        for (CMSF_Profile_SectionInfo* pSection : {m_pCommIf, m_pBlock}) {
            // Frees the parts while the list still names them; the clear after it then drops
            // pointers that lead nowhere any more. The other way round the parts would be lost.
            qDeleteAll(pSection->m_arrParts);
            pSection->m_arrParts.clear();
        }
    }

    // Every section, part, element and item of the profile, in order.
    QStringList ProfileText() const
    {
        // Compared before and after an opening to show that nothing changed, or that OK gave the
        // same back. The comment and the second label of a part are not in the text, so a test
        // about those has to read them separately.
        QStringList lines;
        for (const CMSF_Profile_SectionInfo* pSection : m_profile.m_arrSections) {
            lines << pSection->m_strLabel;
            // ChangeableNodesOf gives the parts as non-const pointers inside this const method,
            // which is how they are handed to Items below.
            for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSection->m_arrParts)) {
                // A part is shown by its label and the number of its type, for example "  UserPart
                // (6)" for a part of type PARTTYPE_BLOCK_PARAMETER. A changed type therefore shows
                // as a changed line.
                lines << QStringLiteral("  %1 (%2)").arg(pPart->m_strLabel).arg(pPart->m_dwPartType);
                for (const CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems)
                    lines << QStringLiteral("    %1: ").arg(pElem->m_strLabel) + Items(pPart, qPrintable(pElem->m_strLabel)).join(u' ');
            }
        }
        return lines;
    }

    // A null part gives a null element, so a lookup of the part can be nested in the call and the
    // test asserts once on the result.
    CMSF_Profile_ElemInfo* Elem(CMSF_Profile_PartInfo* pPart, const char* label) const
    {
        return pPart ? pPart->FindElem(QString::fromLatin1(label)) : nullptr;
    }

    // A read command with two address rows and two arguments, a write
    // command with one argument, a fixed write and an error clear.
    void SaveEveryKind()
    {
        // The order of the four commands fixes the labels the tests name: the read command is
        // group 1 with the parts CInfo_Arg_Gr001, CInfo_Arg_Gr001_001_St and
        // CInfo_Arg_Gr001_001_St001_En, the write command is group 2 with CInfo_Arg_Gr002, the
        // fixed write is group 3 and the error clear group 4, both without an argument part.
        // Changing a command or its place here breaks expected texts throughout the file.
        const CDataCmdArray entries = Rows(CMDROW_ENUM_SET, {new CDataCmdEnumSet("0", "off", "", "zero"),
                                                             new CDataCmdEnumSet("1", "on", "cat", "one")});
        // The two members share one word: the BOOL takes bit 0, the UINT8 at 0.8 takes bits 8 to
        // 15. Several cases below move or widen the second member by a little, and what they
        // expect rests on this packing.
        const CDataCmdArray members =
            Rows(CMDROW_STRUCT_SET,
                 {new CDataCmdStructSet("BOOL", "flag", "", "0.0", "", "", 0, "", "", 1, &entries),
                  new CDataCmdStructSet("UINT8", "level", "", "0.8", "1", "%", 1, "100", "0", 0, nullptr)});
        // The structure counts 1 word and the DWORD 2, which gives the 3 words of the read
        // request, seen as 0003 in the address rows. The bounds are given short on purpose: 0xFFFF
        // and 0 come back as 0x0000FFFF and 0x00000000.
        const CDataCmdArray readDetails =
            Rows(CMDROW_DETAIL,
                 {new CDataCmdDetail("STRUCT", "status", "state", "", "", 0, "", "", 1, &members, 0, nullptr, ""),
                  new CDataCmdDetail("DWORD", "count", "", "", "", 1, "0xFFFF", "0", 0, nullptr, 0, nullptr, "")});
        // The read command has two address rows and so gets two messages. The write and the fixed
        // write are given none, and the load shows one for each that carries the command's own
        // name, such as "address WriteMode|00002000|0001". A failed ASSERT leaves only this
        // helper; the calling test goes on with whatever was saved.
        ASSERT_EQ(Save({Command(CMDKIND_READ, "ReadStatus", "reads the status", "1000", readDetails,
                                Rows(CMDROW_ADDR_SET, {Address("Unit1", "1000"), Address("Unit2", "1010")})),
                        Command(CMDKIND_WRITE, "WriteMode", "", "2000",
                                Rows(CMDROW_DETAIL, {new CDataCmdDetail("INT16", "mode", "", "0.1", "s", 1, "10",
                                                                        "-10", 0, nullptr, 0, nullptr, "")})),
                        Command(CMDKIND_FIXED_WRITE, "Reset", "", "1000",
                                Rows(CMDROW_DETAIL, {Detail("WORD", "", "12"), Detail("WORD", "", "abcd")})),
                        ErrorClear("ClearError", "clears the error")}),
                  CNVSTATUS_OK);
        // Empties the history after the save, so that CanUndo being false later on shows that the
        // opening or the removal recorded nothing.
        CommandManager::GetInstance()->Clear();
    }

    // Puts one undoable edit into the document's history.
    void EditSomething()
    {
        // The part is added through the frame and so lands in the history, unlike the nodes that
        // AddPart and AddElem put into the profile in other tests. The name must be free in the
        // block section: a part that is found adds nothing that could be undone.
        FindOrAddPart(&m_frame, "UserPart", m_pBlock, PARTTYPE_BLOCK_PARAMETER);
        ASSERT_TRUE(CommandManager::GetInstance()->CanUndo());
    }

    // Holds each message shown, with its id, style, inserts and finished text. It grows over the
    // whole test, so a loop clears it before the call whose messages it counts.
    CMessageRecorder m_messages;
};

// The rows of SaveEveryKind as the load gives them back: numbers in the
// forms the editor writes them, the messages' values as shown.
const QStringList EVERY_KIND_ROWS = {
    "command Read|ReadStatus|reads the status",
    "  data Read|00001000|2",
    "    detail STRUCT|status|state|||0|||1|0|",
    "      member BOOL|flag||0.0|||0|||1",
    "        entry 0|off||zero",
    "        entry 1|on|cat|one",
    "      member UINT8|level||0.8|1|%|1|100|0|0",
    "    detail DWORD|count||||1|0x0000FFFF|0x00000000|0|0|",
    "    address Unit1|00001000|0003",
    "    address Unit2|00001010|0003",
    "command Write|WriteMode|",
    "  data Write|00002000|1",
    "    detail INT16|mode||0.1|s|1|10|-10|0|0|",
    "    address WriteMode|00002000|0001",
    "command Fixed write|Reset|",
    "  data Fixed write|00001000|1",
    "    detail WORD|||||0|||0|0|0012",
    "    detail WORD|||||0|||0|0|ABCD",
    "    address Reset|00001000|0002",
    "command Error clear|ClearError|clears the error",
};

}  // namespace

// ---------------------------------------------------------------- statuses and messages

TEST_F(CmdInfoLoad, WithoutACommIfOrABlockSectionNothingIsShown)
{
    // Either section alone is not enough, so each is taken away in turn while the other one stays.
    for (const char* missing : {"Block1", "CommIf"}) {
        // The pointer is kept because the section is put back at the end of the round;
        // RemoveSection takes it out of the profile without freeing it.
        CMSF_Profile_SectionInfo* pSection = m_profile.FindSection(missing);
        m_profile.RemoveSection(missing);
        CListDialog dialog;
        // The 1 means that no editor was shown. As it equals IDOK in value, the count of showings
        // on the next line is what tells the two apart.
        EXPECT_EQ(Run(dialog), 1) << missing;
        EXPECT_EQ(dialog.m_nShown, 0) << missing;
        // An ASSERT, because the lines after it read the first message and would go out of range
        // without one.
        ASSERT_EQ(m_messages.m_arrMessages.size(), 1) << missing;
        EXPECT_EQ(m_messages.m_arrMessages[0].id, IDS_CMDINFO_NO_SECTION);
        EXPECT_EQ(m_messages.m_arrMessages[0].style, unsigned(MB_ICONINFORMATION));
        // Run gives 1 for each refusal, so the status that tells the reason is asked for with a
        // second, direct load. That load adds a message of its own, which is why the count was
        // checked before it.
        EXPECT_EQ(Load(), CMDINFO_STATUS_NO_SECTION) << missing;
        // Run and Load have each left a message; the next round expects exactly one after its Run.
        m_messages.m_arrMessages.clear();
        m_profile.AddSection(pSection);
    }
}

// Each case starts from two empty sections, puts parts in and opens the editor. The parts hold no
// elements, so a case that opens shows no rows, and a refusal can only come from the labels, types
// and number of the parts.
TEST_F(CmdInfoLoad, InconsistentGeneratedPartsFailTheLoad)
{
    // A case with status CNVSTATUS_OK leaves the fault empty, and the loop then takes the branch
    // that expects the dialog. In a "missing" text the first label is the part that was found, the
    // second the one it needs, followed by the type that one must have.
    const struct {
        const char* what;
        std::function<void()> make;
        int status;
        QString fault = QString();
    } cases[] = {
        {"no command information yet", [] {}, CNVSTATUS_OK},
        {"only the message part",
         [this] { AddPart(m_pCommIf, "CInfo_Message_Data", PARTTYPE_MESSAGE); },
         CMDINFO_STATUS_INCONSISTENT, R"(missing: "CInfo_Message_Data" "CInfo_CommIf_Data" COMM_IF_COMMAND)"},
        {"block part of type MESSAGE",
         [this] {
             // The two parts of the CommIf section are in order here, which leaves the type of the
             // block part as the single fault.
             AddPart(m_pCommIf, "CInfo_Message_Data", PARTTYPE_MESSAGE);
             AddPart(m_pCommIf, "CInfo_CommIf_Data", PARTTYPE_COMM_IF_COMMAND);
             AddPart(m_pBlock, "CInfo_Block_Data", PARTTYPE_MESSAGE);
         },
         CMDINFO_STATUS_INCONSISTENT, R"(type: "CInfo_Block_Data" MESSAGE for BLOCK_COMMAND)"},
        {"argument label on a BLOCK_PARAMETER part",
         [this] { AddPart(m_pBlock, "X_CInfo_Arg_Gr007", PARTTYPE_BLOCK_PARAMETER); },
         CMDINFO_STATUS_INCONSISTENT, R"(type: "X_CInfo_Arg_Gr007" BLOCK_PARAMETER for COMMAND_ARGUMENT)"},
        {"argument label on a CONDITION part",
         [this] { AddPart(m_pBlock, "CInfo_Arg_Gr001_001_En", PARTTYPE_CONDITION); },
         CMDINFO_STATUS_INCONSISTENT, R"(type: "CInfo_Arg_Gr001_001_En" CONDITION for ENUM)"},
        {"argument label on STRUCT, ENUM and COMMAND_ARGUMENT parts",
         [this] {
             // The ending of the label decides the type that is asked for: _St wants a structure
             // part, _En an enumeration part and a label without either an argument part. With
             // these types the editor opens, although none of the three fixed parts is there.
             AddPart(m_pBlock, "CInfo_Arg_Gr001_001_St", PARTTYPE_STRUCT);
             AddPart(m_pBlock, "CInfo_Arg_Gr001_001_En", PARTTYPE_ENUM);
             AddPart(m_pBlock, "CInfo_Arg_Gr001", PARTTYPE_COMMAND_ARGUMENT);
         },
         CNVSTATUS_OK},
        {"argument label in a later BLOCK section",
         [this] {
             // The same label with the same wrong type is refused in the first BLOCK section, as
             // an earlier case shows. In a later one it is let through, so only the first is
             // looked at.
             AddPart(AddSection("Block2", SECTIONTYPE_BLOCK), "CInfo_Arg_Gr001", PARTTYPE_BLOCK_PARAMETER);
         },
         CNVSTATUS_OK},
        {"message part missing",
         [this] {
             // The counterpart of the case with only the message part: whichever of the fixed
             // parts is absent, the refusal names one that is there and then the absent one.
             AddPart(m_pCommIf, "CInfo_CommIf_Data", PARTTYPE_COMM_IF_COMMAND);
             AddPart(m_pBlock, "CInfo_Block_Data", PARTTYPE_BLOCK_COMMAND);
         },
         CMDINFO_STATUS_INCONSISTENT, R"(missing: "CInfo_CommIf_Data" "CInfo_Message_Data" MESSAGE)"},
        {"a message part of another type in other letter case",
         [this] { AddPart(m_pCommIf, "cinfo_message_data", PARTTYPE_STRUCT); },
         CMDINFO_STATUS_INCONSISTENT, R"(type: "cinfo_message_data" STRUCT for MESSAGE)"},
        {"a second part of a fixed label, in other letter case",
         [this] {
             // The first three parts alone would open. The fourth differs from the third only in
             // its letters, so fixed labels are compared without regard to case.
             AddPart(m_pCommIf, "CInfo_Message_Data", PARTTYPE_MESSAGE);
             AddPart(m_pCommIf, "CInfo_CommIf_Data", PARTTYPE_COMM_IF_COMMAND);
             AddPart(m_pBlock, "CInfo_Block_Data", PARTTYPE_BLOCK_COMMAND);
             AddPart(m_pBlock, "cinfo_block_data", PARTTYPE_BLOCK_COMMAND);
         },
         CMDINFO_STATUS_INCONSISTENT, R"(second fixed: "cinfo_block_data" "CInfo_Block_Data")"},
        {"a part of another type before a fixed part",
         [this] {
             // A part of the right type stands behind the wrong one, and the load is refused all
             // the same: the first part of the label is judged and the search does not go on to a
             // better one.
             AddPart(m_pCommIf, "CInfo_Message_Data", PARTTYPE_MESSAGE);
             AddPart(m_pCommIf, "CInfo_CommIf_Data", PARTTYPE_ENUM);
             AddPart(m_pCommIf, "CInfo_CommIf_Data", PARTTYPE_COMM_IF_COMMAND);
             AddPart(m_pBlock, "CInfo_Block_Data", PARTTYPE_BLOCK_COMMAND);
         },
         CMDINFO_STATUS_INCONSISTENT, R"(type: "CInfo_CommIf_Data" ENUM for COMM_IF_COMMAND)"},
        {"parts no save keeps under the fixed labels",
         [this] {
             // Parts of this type count as absent. If they counted, the message part without a
             // command-information part would be refused as "missing".
             AddPart(m_pCommIf, "CInfo_Message_Data", PARTTYPE_UNKNOW_PART);
             AddPart(m_pBlock, "CInfo_Block_Data", PARTTYPE_UNKNOW_PART);
         },
         CNVSTATUS_OK},
    };
    // All checks of one round carry the case's name, as the loop goes on after a failed EXPECT and
    // the output would otherwise not tell which case failed.
    for (const auto& c : cases) {
        // A fresh profile for every case.
        if (CMSF_Profile_SectionInfo* pLater = m_profile.FindSection("Block2")) {
            // The section is taken out of the profile before it is freed, so the profile never
            // holds a pointer to a freed section. ClearParts does not reach it, and left in place
            // it would be there for the cases after it.
            m_profile.RemoveSection("Block2");
            delete pLater;
        }
        ClearParts();
        // Runs after ClearParts, so the case finds both sections empty; the other way round its
        // parts would be deleted before the load.
        c.make();
        m_messages.m_arrMessages.clear();

        CListDialog dialog;
        // The dialog has no answer, so a load that succeeds ends in IDCANCEL and nothing is
        // written to the profile.
        const int result = Run(dialog);
        if (c.status == CNVSTATUS_OK) {
            EXPECT_EQ(result, IDCANCEL) << c.what;
            EXPECT_EQ(dialog.m_nShown, 1) << c.what;
            // An empty list of lines means that the dialog was shown without a single command row.
            EXPECT_EQ(dialog.m_rowsShown, QStringList{}) << c.what;
            EXPECT_TRUE(m_messages.m_arrMessages.isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(result, 1) << c.what;
        EXPECT_EQ(dialog.m_nShown, 0) << c.what;
        ASSERT_EQ(m_messages.m_arrMessages.size(), 1) << c.what;
        // Compares the whole message, so a second fault named behind the first, or other words
        // around it, would fail here.
        EXPECT_EQ(m_messages.m_arrMessages[0].text.toStdString(), (LOAD_FAILED + "\n\n" + c.fault).toStdString())
            << c.what;
        EXPECT_EQ(m_messages.m_arrMessages[0].style, unsigned(MB_ICONINFORMATION)) << c.what;
        // Asked for after the message was checked, as this load shows a message once more.
        EXPECT_EQ(Load(), c.status) << c.what;
    }
}

TEST_F(CmdInfoLoad, WithoutCommandsTheRowsAreEmptyCommandRows)
{
    CCmdInfoController controller(&m_utility, &m_frame);
    CDataCmdOperator rows;
    // Sets a wrong kind on purpose. The load adds no row here, so the kind checked at the end
    // shows that Load sets it itself and does not leave it to the first row added.
    rows.GetRows().SetKind(CMDROW_ENUM_SET);
    ASSERT_EQ(controller.Load(rows), CNVSTATUS_OK);
    EXPECT_EQ(rows.GetRows().GetSize(), 0);
    EXPECT_EQ(rows.GetRows().GetKind(), CMDROW_INFO);
}

// ---------------------------------------------------------------- kinds of elements

TEST_F(CmdInfoLoad, ClassifyCommandElement)
{
    // The kind of a command is read from the first message that its RELATED_MESSAGE names, so four
    // messages are set up for the cases to point at. They differ in the request code, the request
    // type and whether the data ends in the arguments.
    CMSF_Profile_PartInfo* pMessages = AddPart(m_pCommIf, "CInfo_Message_Data", PARTTYPE_MESSAGE);
    AddElem(pMessages, "ReadMsg", {{ITEMTYPE_REQUEST_DATA, "<0x0613><0x0000>"}, {ITEMTYPE_REQUEST_TYPE, "rdReqMT_Binary"}});
    // The read request type with the code of a write. Type and code have to agree, so a command
    // naming this message is of no kind.
    AddElem(pMessages, "BadReadMsg", {{ITEMTYPE_REQUEST_DATA, "<0x1613><0x0000>"}, {ITEMTYPE_REQUEST_TYPE, "rdReqMT_Binary"}});
    // Same code and type as FixedMsg below; the ARGUMENT placeholder in the data alone makes the
    // command a write and not a fixed write.
    AddElem(pMessages, "WriteMsg",
            {{ITEMTYPE_REQUEST_DATA, "<0x1613><0x0000><$(ARGUMENT.*.VALUE)>"}, {ITEMTYPE_REQUEST_TYPE, "wrReqMT_Binary"}});
    AddElem(pMessages, "FixedMsg", {{ITEMTYPE_REQUEST_DATA, "<0x1613><0x0000><0x0001>"}, {ITEMTYPE_REQUEST_TYPE, "wrReqMT_Binary"}});
    // The expected kind is -1 for an element of no kind and CMDKIND_NONE for a message that is no
    // command. The read case names its message in small letters and an absent second message: the
    // find ignores case and only the first name decides. The value COMMAND itself must stand in
    // capitals, as the case "small letters" shows.
    const struct {
        const char* what;
        std::initializer_list<std::pair<quint32, QString>> items;
        int kind;
    } cases[] = {
        {"error clear naming nothing",
         {{ITEMTYPE_MESSAGE_TYPE, "COMMAND"}, {ITEMTYPE_REQUEST_DATA, "<0x1617><0x0000>"}, {ITEMTYPE_REQUEST_TYPE, "wrReqMT_Binary"}},
         CMDKIND_ERROR_CLEAR},
        {"0x1617 with a read request type",
         {{ITEMTYPE_MESSAGE_TYPE, "COMMAND"}, {ITEMTYPE_REQUEST_DATA, "<0x1617><0x0000>"}, {ITEMTYPE_REQUEST_TYPE, "rdReqMT_Binary"}},
         -1},
        {"read", {{ITEMTYPE_MESSAGE_TYPE, "COMMAND"}, {ITEMTYPE_RELATED_MESSAGE, "<SEQ readmsg><SEQ Other>"}}, CMDKIND_READ},
        {"read type without 0x0613", {{ITEMTYPE_MESSAGE_TYPE, "COMMAND"}, {ITEMTYPE_RELATED_MESSAGE, "<SEQ BadReadMsg>"}}, -1},
        {"write", {{ITEMTYPE_MESSAGE_TYPE, "COMMAND"}, {ITEMTYPE_RELATED_MESSAGE, "<SEQ WriteMsg>"}}, CMDKIND_WRITE},
        {"fixed write", {{ITEMTYPE_MESSAGE_TYPE, "COMMAND"}, {ITEMTYPE_RELATED_MESSAGE, "<SEQ FixedMsg>"}}, CMDKIND_FIXED_WRITE},
        {"first message missing", {{ITEMTYPE_MESSAGE_TYPE, "COMMAND"}, {ITEMTYPE_RELATED_MESSAGE, "<SEQ Nowhere><SEQ ReadMsg>"}}, -1},
        {"no related message", {{ITEMTYPE_MESSAGE_TYPE, "COMMAND"}}, -1},
        {"small letters", {{ITEMTYPE_MESSAGE_TYPE, "command"}, {ITEMTYPE_RELATED_MESSAGE, "<SEQ ReadMsg>"}}, -1},
        {"a message", {{ITEMTYPE_MESSAGE_TYPE, "OTHER"}}, CMDKIND_NONE},
        {"no message type", {{ITEMTYPE_RELATED_MESSAGE, "<SEQ ReadMsg>"}}, -1},
    };
    CCmdInfoController controller(&m_utility, &m_frame);
    CCmdInfoConverter converter(&controller);
    // Null is a permitted input with two different answers: no kind for a null element, and the
    // kind "none" for a null row.
    EXPECT_EQ(converter.ClassifyCommandElement(nullptr), -1);
    EXPECT_EQ(converter.GetRowCommandKind(nullptr), CMDKIND_NONE);
    // Numbers the labels E1, E2 and so on, so that each case has an element of its own although
    // all of them stay in the one message part.
    int n = 0;
    for (const auto& c : cases) {
        CMSF_Profile_ElemInfo* pElem = AddElem(pMessages, QStringLiteral("E%1").arg(++n), c.items);
        EXPECT_EQ(converter.ClassifyCommandElement(pElem), c.kind) << c.what;

        // The factory: a root of the kind, nothing for a message, status 10
        // for an element of no kind.
        int status = 77;
        // The caller owns the root that comes back, hence the unique_ptr. The 5 is a free choice
        // of group number, checked below to show that the root takes it over.
        std::unique_ptr<CCnvCommandCommon> pRoot(converter.CreateCommandFromElement(pElem, &controller, 5, &status));
        // Kinds of real commands are above 0 and CMDKIND_NONE is not, so a plain message gives
        // null with the status untouched: nothing to build, but no fault either.
        EXPECT_EQ(pRoot != nullptr, c.kind > 0) << c.what;
        EXPECT_EQ(status, c.kind < 0 ? CMDINFO_STATUS_UNKNOWN_ELEMENT : 77) << c.what;
        if (pRoot) {
            EXPECT_EQ(pRoot->GetElement(), pElem) << c.what;
            EXPECT_EQ(pRoot->GetGroupNumber(), 5) << c.what;
            EXPECT_EQ(pRoot->GetCommandKindText(), CCmdInfoDataType::GetInstance().KindText(c.kind)) << c.what;
        }
    }
}

TEST_F(CmdInfoLoad, AnElementOfNoKindFailsAfterEveryElementWasRead)
{
    // Gives four proper commands, so the test can see whether the reading stops at the odd element
    // or goes on.
    SaveEveryKind();
    // Ahead of every command, so that the commands keep their group numbers.
    CMSF_Profile_ElemInfo* pOdd = AddElem(Messages(), "Odd", {{ITEMTYPE_MESSAGE_TYPE, "ANSWER"}});
    // AddElem appended the element, so it is moved from the last place to the first. Behind the
    // commands it would not show that the reading goes on past it.
    Messages()->m_arrElems.move(Messages()->m_arrElems.indexOf(pOdd), 0);

    CCmdInfoController controller(&m_utility, &m_frame);
    CCmdInfoConverter converter(&controller);
    // The converter is called directly, because a refused Load does not tell how far the reading
    // came.
    EXPECT_EQ(converter.LoadCommands(), CMDINFO_STATUS_UNKNOWN_ELEMENT);
    ASSERT_EQ(controller.GetCommands().size(), 4u);
    // The fourth command has group number 4, so the odd element ahead of them used up no number.
    EXPECT_EQ(controller.GetCommands()[3]->GetGroupNumber(), 4);
    EXPECT_EQ(Load(), CMDINFO_STATUS_UNKNOWN_ELEMENT);
    ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
    EXPECT_EQ(m_messages.m_arrMessages[0].text.toStdString(),
              (LOAD_FAILED + R"(

differs: "CInfo_Message_Data" "Odd" MESSAGE_TYPE "ANSWER" for a message type)").toStdString());

    // A MESSAGE_TYPE that is no plain value is an exception, turned into 2.
    SetText(pOdd, ITEMTYPE_MESSAGE_TYPE, "a b c");
    // The second value in the item is what makes it no plain value; the status then differs from
    // that of a value which is merely unknown.
    pOdd->FindItem(ITEMTYPE_MESSAGE_TYPE, 0)->AddData(0, "second value");
    EXPECT_EQ(Load(), CNVSTATUS_EXCEPTION);
}

// ---------------------------------------------------------------- the generated shape

TEST_F(CmdInfoLoad, SavedRowsComeBackInTheFormsTheEditorWrites)
{
    SaveEveryKind();
    QStringList rows;
    // The recorded message is streamed to explain a failure. QList::value gives an empty message
    // when none was recorded, so the output itself cannot go out of range.
    ASSERT_EQ(Load(&rows), CNVSTATUS_OK) << m_messages.m_arrMessages.value(0).text.toStdString();
    // The expected rows differ from what was saved: "1000" comes back as 00001000, "abcd" as ABCD,
    // and commands saved without address rows have one. A round trip is only exact from the second
    // save on.
    EXPECT_EQ(Lines(rows), Lines(EVERY_KIND_ROWS));
    EXPECT_TRUE(m_messages.m_arrMessages.isEmpty());
    // Loading changes nothing and records nothing.
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
}

TEST_F(CmdInfoLoad, EntryCommentsComeBackFromTheItemTheKindWrites)
{
    // The device model kind decides which item the save puts an entry's comment into. The row has
    // to read the same for both values, so the load must look in the item that goes with the kind.
    for (quint32 kind : {5u, 16u}) {
        ClearParts();
        m_profile.m_dwDeviceModelKind = kind;
        const CDataCmdArray entries = Rows(CMDROW_ENUM_SET, {new CDataCmdEnumSet("7", "seven", "c", "note")});
        // The entries hang directly on the detail row and not on a structure member, so the entry
        // line stands at the third level, after 6 blanks.
        ASSERT_EQ(Save({Command(CMDKIND_READ, "R", "", "0",
                                Rows(CMDROW_DETAIL, {new CDataCmdDetail("UINT8", "e", "", "", "", 0, "", "", 0, nullptr,
                                                                        1, &entries, "")}))}),
                  CNVSTATUS_OK);
        QStringList rows;
        ASSERT_EQ(Load(&rows), CNVSTATUS_OK) << kind;
        EXPECT_TRUE(rows.contains("      entry 7|seven|c|note")) << kind << rows.join('\n').toStdString();
    }
}

// The bounds are cut from the RANGE as it stands; only a RANGE that OK
// writes back with the very same text opens the editor.
TEST_F(CmdInfoLoad, RangeBounds)
{
    // The shown text fills the cells of flag, upper and lower bound, in this order. For "[ 1, 9 ]"
    // the blanks stay in the bounds, giving " 9 " and " 1". The message counts characters from 1:
    // the bracket is 1, so the first blank is at 2.
    const struct {
        const char* range;
        const char* shown;  // flag, upper, lower
        int status;
        QString fault = QString();
    } cases[] = {
        {"[5]", "1|5|", CMDINFO_STATUS_UNKEPT_ITEM,
         R"(differs: "CInfo_Arg_Gr001" "CInfo_Arg_Gr001_001" RANGE "[5]" for "[0,5]")"},
        {"[ 1, 9 ]", "1| 9 | 1", CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Arg_Gr001" "CInfo_Arg_Gr001_001" RANGE "[ 1, 9 ]" for "[1,9]" without the blank at 2)"},
        {"[-3,7]", "1|7|-3", CNVSTATUS_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        ClearParts();
        // Saves a range the writer made itself, [0,1]; the next step puts the case's text in its
        // place, so the range is the one thing in the profile that was not written by the editor.
        ASSERT_EQ(Save({Command(CMDKIND_READ, "R", "", "0",
                                Rows(CMDROW_DETAIL, {new CDataCmdDetail("INT8", "a", "", "", "", 1, "1", "0", 0,
                                                                        nullptr, 0, nullptr, "")}))}),
                  CNVSTATUS_OK);
        SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001"), "CInfo_Arg_Gr001_001"), ITEMTYPE_RANGE, c.range);
        // The steps of a load are called one by one in their order (load, parse, validate, make
        // rows), because Load as a whole gives no rows to look at when it refuses.
        CCmdInfoController controller(&m_utility, &m_frame);
        CCmdInfoConverter converter(&controller);
        CDataCmdOperator rows;
        ASSERT_EQ(converter.LoadCommands(), CNVSTATUS_OK);
        ASSERT_EQ(converter.ParseCommands(), CNVSTATUS_OK);
        // Validation passes "[5]", although Load refuses it below: that refusal comes from
        // comparing with what OK would write, "[0,5]", and not from the shape check.
        EXPECT_EQ(converter.ValidateCommands(), c.status == CNVSTATUS_SHAPE ? CNVSTATUS_SHAPE : CNVSTATUS_OK);
        // Rows can be made even when the validation has refused the shape, so the bounds of a
        // refused range can be checked as well.
        ASSERT_EQ(converter.MakeRows(rows), CNVSTATUS_OK);
        EXPECT_EQ(RowTree(rows.GetRows()).value(2), QStringLiteral("    detail INT8|a||||%1|0|0|").arg(c.shown));

        // Clears what this round has recorded so far, so that the first message read below is that
        // of the full load.
        m_messages.m_arrMessages.clear();
        QStringList shown;
        EXPECT_EQ(Load(&shown), c.status);
        if (c.status == CNVSTATUS_OK) {
            // The accepted range must give the same rows through Load as through the single steps.
            EXPECT_EQ(shown, RowTree(rows.GetRows()));
        } else {
            EXPECT_EQ(m_messages.m_arrMessages.value(0).text.toStdString(),
                      (LOAD_FAILED + "\n\n" + c.fault).toStdString());
        }
    }
}

// What OK writes back is made from the rows alone: an item of a generated
// member that the rows do not hold refuses the load, naming the first such
// item, and the profile stays as it was; an item the rows hold comes back
// through OK.
TEST_F(CmdInfoLoad, AnItemTheRowsDoNotHoldRefusesTheLoad)
{
    // A value that is null adds to the item that is there; any other value adds a new item beside
    // those that are there. The last two cases add an item the rows do have a field for, and show
    // that an added item as such is no reason to refuse.
    const struct {
        const char* what;
        const char* part;
        const char* member;
        quint32 type;
        const char* value;  // null: a second value of the member's item of that type
        bool bRefused;
        const char* found = nullptr;  // the text of the item named, when not the value
    } cases[] = {
        // The later of two items of a type is read: the earlier is named.
        {"a second NAME in a command", "CInfo_Message_Data", "QORDRead_CInfo_Gr001", ITEMTYPE_NAME, "again", true,
         "ReadStatus"},
        {"a REMARK in a command", "CInfo_Message_Data", "QORDWrite_CInfo_Gr002", ITEMTYPE_REMARK, "r", true},
        {"a LABEL2 in a message", "CInfo_Message_Data", "QORDRead_CInfo_Gr001_Msg002", ITEMTYPE_LABEL2, "l", true},
        {"a TARGET in a block member", "CInfo_Block_Data", "CInfo_B_Gr001", ITEMTYPE_TARGET, "t", true},
        {"a REMARK in a command-information member", "CInfo_CommIf_Data", "CInfo_C_Gr003", ITEMTYPE_REMARK, "r",
         true},
        {"a UI_ATTRIBUTE in an argument", "CInfo_Arg_Gr002", "CInfo_Arg_Gr002_001", ITEMTYPE_UI_ATTRIBUTE, "u",
         true},
        {"a WRITE_ORDER in a structure member", "CInfo_Arg_Gr001_001_St", "CInfo_Arg_Gr001_001_St002",
         ITEMTYPE_WRITE_ORDER, "1", true},
        {"an ASSIGN in an entry", "CInfo_Arg_Gr001_001_St001_En", "CInfo_Arg_Gr001_001_St001_En001", ITEMTYPE_ASSIGN,
         "0x1", true},
        {"a second value of a command's comment", "CInfo_Message_Data", "QORDRead_CInfo_Gr001", ITEMTYPE_COMMENT,
         nullptr, true},
        {"a comment of the write command", "CInfo_Message_Data", "QORDWrite_CInfo_Gr002", ITEMTYPE_COMMENT,
         "sets the mode", false},
        {"a unit of an argument", "CInfo_Arg_Gr001", "CInfo_Arg_Gr001_002", ITEMTYPE_ENG_UNIT, "ms", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearParts();
        SaveEveryKind();
        m_messages.m_arrMessages.clear();
        // Looks in the CommIf section first and then in the block section, so a case needs to give
        // only the label. It is a function because the lookup is made again after OK.
        const auto part = [this, &c] {
            CMSF_Profile_PartInfo* pPart = Part(m_pCommIf, c.part);
            return pPart ? pPart : Part(m_pBlock, c.part);
        };
        // Taken after SaveEveryKind of this round; the elements of the round before were freed by
        // ClearParts.
        CMSF_Profile_ElemInfo* pElem = Elem(part(), c.member);
        ASSERT_NE(pElem, nullptr);
        if (c.value) {
            auto* pItem = new CMSF_Profile_ItemInfo(c.type);
            // Names and comments get value kind 5 and the other items kind 0. The refusals
            // expected here speak of the item or of its number of values, none of the kind.
            pItem->AddData(c.type == ITEMTYPE_NAME || c.type == ITEMTYPE_COMMENT ? 5 : 0, QString::fromLatin1(c.value));
            // AddItem leaves an item of the same type in place, which gives the command its second
            // NAME. The load reads the later one, so the refusal names the earlier, "ReadStatus",
            // as the text that would be lost.
            pElem->AddItem(pItem);
        } else {
            // Puts a second value into the existing item, so the item count stays the same and
            // only the values tell.
            pElem->FindItem(c.type, 0)->AddData(5, QStringLiteral("more"));
        }
        // Taken after the edit, since the point is that a refused load leaves even the edited
        // profile as it is.
        const QStringList before = ProfileText();

        CListDialog dialog;
        // Answers OK without touching the rows. In a refused case it must not be reached; in the
        // others it makes the write go from the rows exactly as they were loaded.
        dialog.m_answer = [](CDataCmdOperator&) { return IDOK; };
        const int result = Run(dialog);
        if (c.bRefused) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(dialog.m_nShown, 0);
            EXPECT_EQ(m_messages.m_arrMessages.size(), 1);
            // A second value is named as such.
            const QString fault = c.value ? QStringLiteral("not held: \"%1\" \"%2\" %3 \"%4\"")
                                  : QStringLiteral("second value: \"%1\" \"%2\" %3 of 2: \"more\"%4");
            // Both patterns are filled with the same four texts. The one for a second value has no
            // use for the last, so its %4 stands at the end and is filled with an empty text. The
            // fixed text "more" and the count of 2 come from the value added above.
            EXPECT_EQ(m_messages.m_arrMessages.value(0).text.toStdString(),
                      (LOAD_FAILED + QStringLiteral("\n\n")
                          + fault.arg(QLatin1String(c.part), QLatin1String(c.member), GetItemTypeName(c.type),
                                      QLatin1String(c.found ? c.found : c.value ? c.value : "")))
                          .toStdString());
            // No part, element or item may have changed, although the controller tries out the
            // write to find such an item.
            EXPECT_EQ(Lines(ProfileText()), Lines(before));
            CCmdInfoController controller(&m_utility, &m_frame);
            CDataCmdOperator rows;
            EXPECT_EQ(controller.Load(rows), CMDINFO_STATUS_UNKEPT_ITEM);
            // The caller's rows stay empty on a refusal, so half-read rows cannot be written back
            // by mistake.
            EXPECT_EQ(rows.GetRows().GetSize(), 0);
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(m_messages.m_arrMessages.isEmpty()) << m_messages.m_arrMessages.value(0).text.toStdString();
            // Looked up again, because OK writes the generated members anew and pElem need not
            // lead to a living element any more.
            CMSF_Profile_ElemInfo* pAfter = Elem(part(), c.member);
            ASSERT_NE(pAfter, nullptr);
            const CMSF_Profile_ItemInfo* pItem = pAfter->FindItem(c.type, 0);
            ASSERT_NE(pItem, nullptr);
            EXPECT_EQ(pItem->GetValueText(), QLatin1String(c.value));
        }
    }
}

// Every item of a generated member comes back through OK with its very
// text, or the load refuses, naming it: a text the writer takes from
// another member, a text it writes in its own spelling, an item it writes
// only for some data types. A text the rows keep as it stands comes back.
TEST_F(CmdInfoLoad, AnItemOkWouldWriteBackOtherwiseRefusesTheLoad)
{
    // Three outcomes are told apart: a refusal with its fault, a text that comes back as it was
    // edited, and a text that OK writes anew. The last is the block member's comment that was
    // taken out: nothing is lost by writing it again, so the editor opens and "reads the status"
    // returns from the command.
    const struct {
        const char* what;
        const char* part;
        const char* member;
        quint32 type;
        const char* value;  // null: the item is taken out
        const char* after;  // null: refused; else the text after OK
        const char* fault = nullptr;  // what the refusal says below the load failure
    } cases[] = {
        // A command's own text edited, which every copy still differs from,
        // is named with the text the copies hold.
        {"the comment of a command", "CInfo_Message_Data", "QORDRead_CInfo_Gr001", ITEMTYPE_COMMENT, "edited",
         nullptr,
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr001" COMMENT "edited" for "reads the status")"},
        {"the name of a command", "CInfo_Message_Data", "QORDRead_CInfo_Gr001", ITEMTYPE_NAME, "Lesen X", nullptr,
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr001" NAME "Lesen X" for "ReadStatus")"},
        // A copy edited names the command's member it copies, whose text
        // the rows hold.
        {"the name of a command-information member", "CInfo_CommIf_Data", "CInfo_C_Gr001", ITEMTYPE_NAME,
         "Lesen \xC3\x84", nullptr,
         "copy: \"CInfo_CommIf_Data\" \"CInfo_C_Gr001\" NAME \"Lesen \xC3\x84\" of \"CInfo_Message_Data\" "
         "\"QORDRead_CInfo_Gr001\" \"ReadStatus\""},
        {"the name of an error clear's command-information member", "CInfo_CommIf_Data", "CInfo_C_Gr004",
         ITEMTYPE_NAME, "OtherName", nullptr,
         R"(copy: "CInfo_CommIf_Data" "CInfo_C_Gr004" NAME "OtherName" of "CInfo_Message_Data" "QORDClearError_CInfo_Gr004" "ClearError")"},
        {"the comment of a command-information member", "CInfo_CommIf_Data", "CInfo_C_Gr001", ITEMTYPE_COMMENT,
         "edited", nullptr,
         R"(copy: "CInfo_CommIf_Data" "CInfo_C_Gr001" COMMENT "edited" of "CInfo_Message_Data" "QORDRead_CInfo_Gr001" "reads the status")"},
        {"the comment of a message", "CInfo_Message_Data", "QORDRead_CInfo_Gr001_Msg002", ITEMTYPE_COMMENT,
         "edited", nullptr,
         R"(copy: "CInfo_Message_Data" "QORDRead_CInfo_Gr001_Msg002" COMMENT "edited" of "CInfo_Message_Data" "QORDRead_CInfo_Gr001" "reads the status")"},
        {"a name differing in case only", "CInfo_CommIf_Data", "CInfo_C_Gr002", ITEMTYPE_NAME, "WRITEMODE", nullptr,
         R"(copy: "CInfo_CommIf_Data" "CInfo_C_Gr002" NAME "WRITEMODE" of "CInfo_Message_Data" "QORDWrite_CInfo_Gr002" "WriteMode")"},
        // An item OK does not write at all.
        {"a comment in a block member of a command without one", "CInfo_Block_Data", "CInfo_B_Gr002",
         ITEMTYPE_COMMENT, "note", nullptr, R"(not held: "CInfo_Block_Data" "CInfo_B_Gr002" COMMENT "note")"},
        {"the comment of a block member missing", "CInfo_Block_Data", "CInfo_B_Gr001", ITEMTYPE_COMMENT, nullptr,
         "reads the status"},
        {"a minimum increment of a BOOL member", "CInfo_Arg_Gr001_001_St", "CInfo_Arg_Gr001_001_St001",
         ITEMTYPE_MIN_INC, "1", nullptr,
         R"(not held: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St001" MIN_INC "1")"},
        // A text OK writes in its own spelling.
        {"request data with a capital X", "CInfo_Message_Data", "QORDRead_CInfo_Gr001_Msg001", ITEMTYPE_REQUEST_DATA,
         "<0x0613><0x0000><0X00001000><0x0003>", nullptr,
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr001_Msg001" REQUEST_DATA "<0x0613><0x0000><0X00001000><0x0003>" for "<0x0613><0x0000><0x00001000><0x0003>")"},
        {"request data with small hexadecimal letters", "CInfo_Message_Data", "QORDWrite_CInfo_Gr002_Msg001",
         ITEMTYPE_REQUEST_DATA, "<0x1613><0x0000><0x00002a00><0x0001><$(ARGUMENT.*.VALUE)>", nullptr,
         R"(differs: "CInfo_Message_Data" "QORDWrite_CInfo_Gr002_Msg001" REQUEST_DATA "<0x1613><0x0000><0x00002a00><0x0001><$(ARGUMENT.*.VALUE)>" for "<0x1613><0x0000><0x00002A00><0x0001><$(ARGUMENT.*.VALUE)>")"},
        {"a fixed write value with small letters", "CInfo_Message_Data", "QORDWrite_CInfo_Gr003_Msg001",
         ITEMTYPE_REQUEST_DATA, "<0x1613><0x0000><0x00001000><0x0002><0x0012><0xabcd>", nullptr,
         R"(differs: "CInfo_Message_Data" "QORDWrite_CInfo_Gr003_Msg001" REQUEST_DATA "<0x1613><0x0000><0x00001000><0x0002><0x0012><0xabcd>" for "<0x1613><0x0000><0x00001000><0x0002><0x0012><0xABCD>")"},
        {"an entry code the writer spells otherwise", "CInfo_Arg_Gr001_001_St001_En", "CInfo_Arg_Gr001_001_St001_En002",
         ITEMTYPE_CODE, "01", nullptr,
         R"(differs: "CInfo_Arg_Gr001_001_St001_En" "CInfo_Arg_Gr001_001_St001_En002" CODE "01" for "1")"},
        {"the name of a message", "CInfo_Message_Data", "QORDRead_CInfo_Gr001_Msg002", ITEMTYPE_NAME, "Unit9", "Unit9"},
        {"a range in the writer's spelling", "CInfo_Arg_Gr002", "CInfo_Arg_Gr002_001", ITEMTYPE_RANGE, "[-5,5]",
         "[-5,5]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearParts();
        SaveEveryKind();
        m_messages.m_arrMessages.clear();
        // The same two-step lookup by label as in the test before, called once for the edit and
        // once more after the write.
        const auto part = [this, &c] {
            CMSF_Profile_PartInfo* pPart = Part(m_pCommIf, c.part);
            return pPart ? pPart : Part(m_pBlock, c.part);
        };
        CMSF_Profile_ElemInfo* pElem = Elem(part(), c.member);
        ASSERT_NE(pElem, nullptr);
        // SetText replaces the item here, so the member keeps one item of the type and only its
        // text is wrong. The value is read as UTF-8 because one case holds the bytes C3 84, a
        // single letter; read as Latin-1 they would become two.
        if (c.value)
            SetText(pElem, c.type, QString::fromUtf8(c.value));
        else
            DropItem(pElem, c.type);
        // Holds the edited state; both kinds of outcome start from it.
        const QStringList before = ProfileText();

        CListDialog dialog;
        dialog.m_answer = [](CDataCmdOperator&) { return IDOK; };
        const int result = Run(dialog);
        if (!c.after) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(dialog.m_nShown, 0);
            // The quoted labels and texts are part of the compare, so a refusal that names a later
            // copy and not the item edited would fail here.
            EXPECT_EQ(m_messages.m_arrMessages.value(0).text.toStdString(),
                      (LOAD_FAILED + "\n\n" + QString::fromUtf8(c.fault)).toStdString());
            // Shows that the refusal came before anything was written.
            EXPECT_EQ(Lines(ProfileText()), Lines(before));
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(m_messages.m_arrMessages.isEmpty());
            // A message's name comes back as edited because it is the name cell of its address
            // row, and a range in the writer's own spelling because its bounds make the same text
            // again.
            EXPECT_EQ(Text(part(), c.member, c.type), QLatin1String(c.after));
        }
    }
}

// OK writes each generated member anew under its label and each argument,
// structure and enumeration part anew: a second member of such a label in
// the part OK writes into, in any letter case, and a second part of such a
// label would go without a word, and a part's label in other letter case
// would come back respelled, so the load refuses and names it. Members and
// parts of other labels stay as they are.
TEST_F(CmdInfoLoad, ASecondMemberOrPartOfALabelOkWritesRefusesTheLoad)
{
    // The add functions look their part up when they run, not when the table is built, because
    // SaveEveryKind makes new parts in each round.
    const struct {
        const char* what;
        std::function<void()> add;
        const char* fault;  // null: kept
    } cases[] = {
        {"a second command-information member",
         [this] { AddElem(CommIfData(), "CInfo_C_Gr001", {{ITEMTYPE_NAME, "mine"}}); },
         "second member: \"CInfo_CommIf_Data\" \"CInfo_C_Gr001\""},
        {"a block member in other letter case",
         [this] { AddElem(BlockData(), "cinfo_b_gr003", {{ITEMTYPE_NAME, "Reset"}}); },
         "second member: \"CInfo_Block_Data\" \"cinfo_b_gr003\""},
        {"a message of another case behind the command",
         [this] {
             // An element of this message type is no command, so the group numbers stay as they
             // are; it is refused for its label alone, which equals that of a generated message
             // but for the letter case.
             AddElem(Messages(), "qordread_cinfo_gr001_msg002", {{ITEMTYPE_MESSAGE_TYPE, "OTHER"}});
         },
         "second member: \"CInfo_Message_Data\" \"qordread_cinfo_gr001_msg002\""},
        {"a second argument part",
         [this] { AddPart(m_pBlock, "cinfo_arg_gr002", PARTTYPE_COMMAND_ARGUMENT); },
         "second part: \"cinfo_arg_gr002\""},
        {"a second enumeration part of another type",
         [this] { AddPart(m_pBlock, "CInfo_Arg_Gr001_001_St001_En", PARTTYPE_STRUCT); },
         "second part: \"CInfo_Arg_Gr001_001_St001_En\""},
        {"a structure part in other letter case",
         [this] { Part(m_pBlock, "CInfo_Arg_Gr001_001_St")->m_strLabel = "CINFO_ARG_GR001_001_ST"; },
         "part text: \"CINFO_ARG_GR001_001_ST\" LABEL \"CINFO_ARG_GR001_001_ST\" for \"CInfo_Arg_Gr001_001_St\""},
        {"a message of the user's",
         [this] { AddElem(Messages(), "MyMessage", {{ITEMTYPE_MESSAGE_TYPE, "OTHER"}}); }, nullptr},
        {"an argument part no command names",
         [this] { AddPart(m_pBlock, "CInfo_Arg_Gr009", PARTTYPE_COMMAND_ARGUMENT); }, nullptr},
        // A reference to it would find the first; the write passes it by.
        {"a second command-information part",
         [this] {
             // The second part holds a member of a generated label, yet the refusal names the part
             // and not that member.
             AddElem(AddPart(m_pCommIf, "CInfo_CommIf_Data", PARTTYPE_COMM_IF_COMMAND), "CInfo_C_Gr001");
         },
         R"(second fixed: "CInfo_CommIf_Data" "CInfo_CommIf_Data")"},
        {"a part of another type and letter case under a fixed label",
         [this] { AddPart(m_pBlock, "CINFO_BLOCK_DATA", PARTTYPE_STRUCT); },
         R"(second fixed: "CINFO_BLOCK_DATA" "CInfo_Block_Data")"},
        {"a lone enumeration part of the structure type",
         [this] { Part(m_pBlock, "CInfo_Arg_Gr001_001_St001_En")->m_dwPartType = PARTTYPE_STRUCT; },
         R"(type: "CInfo_Arg_Gr001_001_St001_En" STRUCT for ENUM)"},
        {"a member of a generated label in a part of the user's",
         [this] {
             // The label CInfo_B_Gr001 is generated, but the part is not the one OK writes into.
             // Labels count within their part, so the member is kept.
             AddElem(AddPart(m_pBlock, "UserPart", PARTTYPE_BLOCK_COMMAND), "CInfo_B_Gr001");
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearParts();
        SaveEveryKind();
        m_messages.m_arrMessages.clear();
        // Runs on the finished commands, so the added node stands behind those of the save.
        c.add();
        const QStringList before = ProfileText();

        CListDialog dialog;
        dialog.m_answer = [](CDataCmdOperator&) { return IDOK; };
        const int result = Run(dialog);
        if (c.fault) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(dialog.m_nShown, 0);
            EXPECT_EQ(m_messages.m_arrMessages.value(0).text.toStdString(),
                      (LOAD_FAILED + "\n\n" + QLatin1String(c.fault)).toStdString());
            EXPECT_EQ(Lines(ProfileText()), Lines(before));
            // A load without the dialog must refuse as well; only the fact is checked, as the
            // statuses of these cases differ.
            EXPECT_NE(Load(), CNVSTATUS_OK);
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(m_messages.m_arrMessages.isEmpty());
            // Everything is there again, the generated parts written anew.
            QStringList after = ProfileText();
            // Both texts are sorted before the compare, so a line lost, added or changed shows,
            // while a member or part at another place does not. Places are checked in tests of
            // their own further down.
            QStringList expected = before;
            std::sort(after.begin(), after.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(Lines(after), Lines(expected));
        }
    }
}

// The profile file writes a value in the element its value kind asks for;
// OK writes the kind the editor gives the item, so a kind edited by hand
// refuses the load, naming both elements.
TEST_F(CmdInfoLoad, AValueKindEditedByHandRefusesTheLoad)
{
    // The expected texts show which element a kind is written as: 3 as structRefItem, 2 as
    // enumRefItem and 1 as item. The last case gives a name kind 1, which is written as an item
    // like before, so nothing in the file would differ and the editor opens.
    const struct {
        const char* what;
        const char* part;
        const char* member;
        quint32 type;
        quint32 dataKind;
        const char* fault;  // null: kept
    } cases[] = {
        {"a structure reference in place of a name", "CInfo_CommIf_Data", "CInfo_C_Gr001", ITEMTYPE_NAME, 3,
         R"(form: "CInfo_CommIf_Data" "CInfo_C_Gr001" NAME "ReadStatus" as structRefItem for item)"},
        {"a plain item in place of a structure reference", "CInfo_Arg_Gr001", "CInfo_Arg_Gr001_001", ITEMTYPE_DATATYPE,
         1, R"(form: "CInfo_Arg_Gr001" "CInfo_Arg_Gr001_001" DATATYPE "CInfo_Arg_Gr001_001_St" as item for structRefItem)"},
        {"a plain item in place of an enumeration reference", "CInfo_Arg_Gr001_001_St", "CInfo_Arg_Gr001_001_St001",
         ITEMTYPE_RANGE, 1,
         R"(form: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St001" RANGE "CInfo_Arg_Gr001_001_St001_En" as item for enumRefItem)"},
        {"an enumeration reference in place of a range", "CInfo_Arg_Gr001", "CInfo_Arg_Gr001_002", ITEMTYPE_RANGE, 2,
         R"(form: "CInfo_Arg_Gr001" "CInfo_Arg_Gr001_002" RANGE "[0x00000000,0x0000FFFF]" as enumRefItem for item)"},
        {"another text kind of a name", "CInfo_Block_Data", "CInfo_B_Gr001", ITEMTYPE_NAME, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearParts();
        SaveEveryKind();
        m_messages.m_arrMessages.clear();
        CMSF_Profile_PartInfo* pPart = Part(m_pCommIf, c.part);
        CMSF_Profile_ElemInfo* pElem = Elem(pPart ? pPart : Part(m_pBlock, c.part), c.member);
        ASSERT_NE(pElem, nullptr);
        CMSF_Profile_ItemInfo* pItem = pElem->FindItem(c.type, 0);
        ASSERT_NE(pItem, nullptr);
        // Sets the same text again with another kind. The text is read out before SetValues
        // replaces the values, and as it does not change, a refusal can only be about the kind.
        pItem->SetValues({{c.dataKind, pItem->GetValueText()}});
        // ProfileText is built from labels and item texts, so this compare shows that nothing else
        // moved; the kind itself is seen through the message.
        const QStringList before = ProfileText();

        CListDialog dialog;
        dialog.m_answer = [](CDataCmdOperator&) { return IDOK; };
        const int result = Run(dialog);
        if (c.fault) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(m_messages.m_arrMessages.value(0).text.toStdString(),
                      (LOAD_FAILED + "\n\n" + QString::fromUtf8(c.fault)).toStdString());
            EXPECT_EQ(Lines(ProfileText()), Lines(before));
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(m_messages.m_arrMessages.isEmpty());
        }
    }
}

// The parts the editor reads and writes are the ones a save keeps: a part
// of a generated label that no save keeps neither hides the generated part
// nor is written into, and stays as it was.
TEST_F(CmdInfoLoad, APartNoSaveKeepsUnderAGeneratedLabelIsPassedBy)
{
    // The rows are read once from the clean profile; with the extra parts in place the dialog has
    // to show the very same rows.
    SaveEveryKind();
    QStringList saved;
    ASSERT_EQ(Load(&saved), CNVSTATUS_OK);
    // Ahead of the generated parts, each holding a member of a generated label.
    const char* const labels[] = {"CInfo_Message_Data", "CInfo_CommIf_Data", "CInfo_Block_Data"};
    // Kept as pointers and not as labels, because the generated parts have the same labels and a
    // search could find those.
    std::vector<CMSF_Profile_PartInfo*> unknown;
    for (const char* label : labels) {
        // Asks which section holds the generated part before the new one is added, so the unknown
        // part lands in the same section.
        CMSF_Profile_SectionInfo* pSection = Part(m_pCommIf, label) ? m_pCommIf : m_pBlock;
        CMSF_Profile_PartInfo* pPart = AddPart(pSection, label, PARTTYPE_UNKNOW_PART);
        // Put first, so a search that takes the first part of the label without looking at its
        // type would stop at the wrong one.
        pSection->m_arrParts.move(pSection->m_arrParts.indexOf(pPart), 0);
        AddElem(pPart, "CInfo_C_Gr001", {{ITEMTYPE_NAME, "unknown"}});
        unknown.push_back(pPart);
    }
    // And ahead of every argument, structure and enumeration part OK makes
    // anew: OK deletes the generated part, never the one no save keeps.
    QStringList argumentLabels;
    // The labels are collected first. Adding parts inside this loop would change the list it
    // walks, and each new part has a label that starts alike.
    for (const CMSF_Profile_PartInfo* pPart : m_pBlock->m_arrParts) {
        if (pPart->m_strLabel.startsWith(QLatin1String("CInfo_Arg_")))
            argumentLabels.append(pPart->m_strLabel);
    }
    // Without a label the next loop would do nothing and the test would pass without having tried
    // anything.
    ASSERT_FALSE(argumentLabels.isEmpty());
    for (const QString& label : argumentLabels) {
        CMSF_Profile_PartInfo* pPart = AddPart(m_pBlock, label, PARTTYPE_UNKNOW_PART);
        m_pBlock->m_arrParts.move(m_pBlock->m_arrParts.indexOf(pPart), 0);
        // The label "own" is none that the editor writes, so this member can neither be read as an
        // argument nor be replaced.
        AddElem(pPart, "own", {{ITEMTYPE_NAME, "unknown"}});
        unknown.push_back(pPart);
    }
    const QStringList before = ProfileText();

    CListDialog dialog;
    dialog.m_answer = [](CDataCmdOperator&) { return IDOK; };
    // The load has to pass over the unknown parts, and the write has to take the part of the right
    // type behind them each time it looks for one of these labels.
    EXPECT_EQ(Run(dialog), IDOK);
    EXPECT_TRUE(m_messages.m_arrMessages.isEmpty()) << Lines(m_messages.m_arrMessages.value(0).text.split(u'\n'));
    EXPECT_EQ(Lines(dialog.m_rowsShown), Lines(saved));
    for (CMSF_Profile_PartInfo* pPart : unknown) {
        ASSERT_TRUE(m_pBlock->m_arrParts.contains(pPart) || m_pCommIf->m_arrParts.contains(pPart))
            << pPart->m_strLabel.toStdString();
        // Each unknown part was given one member, so any other number means that OK wrote into it
        // or emptied it.
        EXPECT_EQ(Labels(pPart).size(), 1) << pPart->m_strLabel.toStdString();
    }
    // OK wrote into the kept parts, and gave back the same profile.
    EXPECT_EQ(Lines(ProfileText()), Lines(before));
    // Loads once more, as the write might have left something that only the next opening would
    // stumble over.
    QStringList again;
    EXPECT_EQ(Load(&again), CNVSTATUS_OK);
    EXPECT_EQ(Lines(again), Lines(saved));
}

// A member or part of a generated label that no loaded command uses opens
// without a word; a command added in the editor reaches its label. Before
// OK writes, the controller names every member the write would replace and
// every part it would delete that no loaded command was read from; the
// write then goes as it always went, taking exactly those.
TEST_F(CmdInfoLoad, WhatOkWouldReplaceOrDeleteUnreadIsNamedBeforeTheWrite)
{
    // A fifth command: a read whose structure argument has a member with
    // entries, written as group 5 with the parts CInfo_Arg_Gr005,
    // CInfo_Arg_Gr005_001_St and CInfo_Arg_Gr005_001_St001_En.
    const auto addFifth = [](CDataCmdOperator& rows) {
        // The one entry makes the member need an enumeration part and the one member makes the
        // argument need a structure part, so the new command reaches all three kinds of argument
        // part.
        const CDataCmdArray entries = Rows(CMDROW_ENUM_SET, {new CDataCmdEnumSet("0", "off", "", "zero")});
        const CDataCmdArray members = Rows(
            CMDROW_STRUCT_SET, {new CDataCmdStructSet("BOOL", "flag", "", "0.0", "", "", 0, "", "", 1, &entries)});
        // The row is added behind the four that were loaded, which makes it group 5.
        rows.GetRows().Add(Command(
            CMDKIND_READ, "ReadMore", "", "3000",
            Rows(CMDROW_DETAIL,
                 {new CDataCmdDetail("STRUCT", "more", "", "", "", 0, "", "", 1, &members, 0, nullptr, "")})));
    };
    // Members of the user's, each told by its NAME.
    static const char* const USER_NAMES[] = {"c5", "b5", "m5", "a5", "a5b", "e5", "s1",
                                             "s2", "s9", "c6", "a6", "u5", "a9"};
    // The form in which ProfileText shows a name. The "NAME=" in front and the "/" behind keep
    // "a5" from being found inside "a5b".
    const auto NameItem = [](const char* name) { return QStringLiteral("NAME=%1/").arg(QLatin1String(name)); };
    const auto mine = [](CMSF_Profile_PartInfo* pPart, const char* label, const char* name) {
        AddElem(pPart, label, {{ITEMTYPE_NAME, name}});
    };
    // The losses are expected in a fixed order, the deleted parts before the replaced members,
    // also when a case adds the member first. A case that expects no losses shows that the editor
    // does not warn about nodes the write leaves alone.
    const struct {
        const char* what;
        std::function<void()> add;
        std::function<void(CDataCmdOperator&)> edit;
        QStringList losses;
        QStringList gone;  // NAMEs the write takes; every other NAME of the user's stays
    } cases[] = {
        {"a command-information member of the new group",
         [&] { mine(CommIfData(), "CInfo_C_Gr005", "c5"); }, addFifth,
         {"replaced: \"CInfo_CommIf_Data\" \"CInfo_C_Gr005\""}, {"c5"}},
        {"a block member of the new group in other letter case",
         [&] { mine(BlockData(), "cinfo_b_gr005", "b5"); }, addFifth,
         {"replaced: \"CInfo_Block_Data\" \"cinfo_b_gr005\""}, {"b5"}},
        {"a message of the new command's label",
         [&] {
             // This element is no command, so the load opens with it in place. The new command has
             // no address rows and still gets one message, whose label is the one taken here.
             AddElem(Messages(), "QORDRead_CInfo_Gr005_Msg001", {{ITEMTYPE_NAME, "m5"}, {ITEMTYPE_MESSAGE_TYPE, "OTHER"}});
         },
         addFifth, {"replaced: \"CInfo_Message_Data\" \"QORDRead_CInfo_Gr005_Msg001\""}, {"m5"}},
        {"an argument part of the new group",
         [&] {
             // The message gives the number of members that go with the part, here 2, and counts
             // the one whose label the editor would not write as well.
             CMSF_Profile_PartInfo* pPart = AddPart(m_pBlock, "CInfo_Arg_Gr005", PARTTYPE_COMMAND_ARGUMENT);
             mine(pPart, "CInfo_Arg_Gr005_001", "a5");
             mine(pPart, "Other", "a5b");
         },
         addFifth, {"deleted: \"CInfo_Arg_Gr005\" with 2"}, {"a5", "a5b"}},
        {"an entry part of the new member in other letter case, of another type",
         [&] { mine(AddPart(m_pBlock, "cinfo_arg_gr005_001_st001_en", PARTTYPE_STRUCT), "Entry", "e5"); },
         addFifth, {"deleted: \"cinfo_arg_gr005_001_st001_en\" with 1"}, {"e5"}},
        {"two structure parts of the new argument's label",
         [&] {
             // The write deletes the first part of the label and then finds the second one to
             // write into. So s1 goes with its part and s2 is replaced by the new member, while s9
             // stays, as its label St009 is not written.
             mine(AddPart(m_pBlock, "CInfo_Arg_Gr005_001_St", PARTTYPE_STRUCT), "CInfo_Arg_Gr005_001_St001", "s1");
             CMSF_Profile_PartInfo* pSecond = AddPart(m_pBlock, "CInfo_Arg_Gr005_001_St", PARTTYPE_STRUCT);
             mine(pSecond, "CInfo_Arg_Gr005_001_St001", "s2");
             mine(pSecond, "CInfo_Arg_Gr005_001_St009", "s9");
         },
         addFifth,
         {"deleted: \"CInfo_Arg_Gr005_001_St\" with 1",
          "replaced: \"CInfo_Arg_Gr005_001_St\" \"CInfo_Arg_Gr005_001_St001\""},
         {"s1", "s2"}},
        {"everything of the new group at once",
         [&] {
             // Two losses from different sections, to show that the search goes on after the first
             // and lists both.
             mine(CommIfData(), "CInfo_C_Gr005", "c5");
             mine(AddPart(m_pBlock, "CInfo_Arg_Gr005", PARTTYPE_COMMAND_ARGUMENT), "CInfo_Arg_Gr005_001", "a5");
         },
         addFifth,
         {"deleted: \"CInfo_Arg_Gr005\" with 1", "replaced: \"CInfo_CommIf_Data\" \"CInfo_C_Gr005\""},
         {"c5", "a5"}},
        {"members and parts of a group beyond the new one",
         [&] {
             // With five commands the write reaches labels up to group 5. Group 6 is neither
             // replaced nor deleted, and so not named.
             mine(CommIfData(), "CInfo_C_Gr006", "c6");
             mine(AddPart(m_pBlock, "CInfo_Arg_Gr006", PARTTYPE_COMMAND_ARGUMENT), "CInfo_Arg_Gr006_001", "a6");
         },
         addFifth, {}, {}},
        {"a member of the new group's label in a part of the user's",
         [&] { mine(AddPart(m_pBlock, "UserPart", PARTTYPE_BLOCK_COMMAND), "CInfo_B_Gr005", "u5"); }, addFifth,
         {}, {}},
        {"the rows as they were read",
         [&] { mine(AddPart(m_pBlock, "CInfo_Arg_Gr009", PARTTYPE_COMMAND_ARGUMENT), "CInfo_Arg_Gr009_001", "a9"); },
         [](CDataCmdOperator&) {}, {}, {}},
        {"commands moving up a group into what the read ones stood for",
         [&] { mine(CommIfData(), "CInfo_C_Gr005", "c5"); },
         [](CDataCmdOperator& rows) { rows.GetRows().RemoveAt(0); }, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearParts();
        SaveEveryKind();
        c.add();
        m_messages.m_arrMessages.clear();

        CCmdInfoController controller(&m_utility, &m_frame);
        CDataCmdOperator rows;
        // Must succeed with the user's nodes in place: they matter only once a command reaches
        // their labels, which is known only after the rows were edited.
        ASSERT_EQ(controller.Load(rows), CNVSTATUS_OK) << Lines(m_messages.m_arrMessages.value(0).text.split(u'\n'));
        // Does to the rows what the user would do in the dialog, between the load and the write.
        c.edit(rows);
        const QStringList before = ProfileText();
        QStringList losses;
        // Asked before the write and with the same rows the write gets. It only looks: the profile
        // is compared right after it.
        EXPECT_EQ(controller.FindWriteLosses(rows, &losses), CNVSTATUS_OK);
        EXPECT_EQ(Lines(losses), Lines(c.losses));
        EXPECT_EQ(Lines(ProfileText()), Lines(before));

        // The write takes what was named and nothing else of the user's.
        ASSERT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_OK);
        const QString after = ProfileText().join(u'\n');
        for (const char* name : USER_NAMES) {
            // The list holds the names of all cases; those this case did not add are in neither
            // text and are passed over.
            if (!before.join(u'\n').contains(NameItem(name)))
                continue;
            // Works in both directions: a name listed in gone has to be away, and one that is not
            // listed has to be there still. A loss that was not announced fails as much as one
            // that was announced and did not happen.
            EXPECT_EQ(after.contains(NameItem(name)), !c.gone.contains(QLatin1String(name))) << name;
        }
    }
}

// Every refusal names the part, the member and the item, what the item
// holds and what the editor writes there; a name that leads nowhere is
// named with its text.
TEST_F(CmdInfoLoad, ElementsWithoutTheGeneratedShapeFailTheLoadNamingThePlace)
{
    using Mutation = std::function<void()>;
    // The statuses fall into groups. SHAPE means that the text is read but is not what the editor
    // writes, NOT_FOUND that a reference leads to no element, NO_TARGET that the list of messages
    // cannot be followed, UNKNOWN_ELEMENT that the command's kind cannot be told, and EXCEPTION
    // that an item has no value.
    const struct {
        const char* what;
        Mutation change;
        int status;
        const char* fault;
    } cases[] = {
        {"first command labelled as group 2",
         [this] { Elem(Messages(), "QORDRead_CInfo_Gr001")->m_strLabel = "QORDRead_CInfo_Gr002"; },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr002" LABEL "QORDRead_CInfo_Gr002" for "QORDRead_CInfo_Gr001")"},
        {"messages out of their order",
         [this] {
             // Both names lead to existing messages, so the fault is the order alone and the
             // status is SHAPE and not NO_TARGET.
             SetText(Elem(Messages(), "QORDRead_CInfo_Gr001"), ITEMTYPE_RELATED_MESSAGE,
                     "<SEQ QORDRead_CInfo_Gr001_Msg002><SEQ QORDRead_CInfo_Gr001_Msg001>");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr001" RELATED_MESSAGE "<SEQ QORDRead_CInfo_Gr001_Msg002><SEQ QORDRead_CInfo_Gr001_Msg001>" for "<SEQ QORDRead_CInfo_Gr001_Msg001><SEQ QORDRead_CInfo_Gr001_Msg002>")"},
        {"messages in other letter case",
         [this] {
             // The find ignores letter case and reaches the message, but OK would write the label
             // in its own spelling, so the text counts as different.
             SetText(Elem(Messages(), "QORDRead_CInfo_Gr001"), ITEMTYPE_RELATED_MESSAGE,
                     "<SEQ qordread_cinfo_gr001_msg001><SEQ QORDRead_CInfo_Gr001_Msg002>");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr001" RELATED_MESSAGE "<SEQ qordread_cinfo_gr001_msg001><SEQ QORDRead_CInfo_Gr001_Msg002>" for "<SEQ QORDRead_CInfo_Gr001_Msg001><SEQ QORDRead_CInfo_Gr001_Msg002>")"},
        {"blank after the last \">\"",
         [this] {
             // One blank behind the last bracket is enough for the list to lead nowhere, although
             // both names in it are right.
             SetText(Elem(Messages(), "QORDRead_CInfo_Gr001"), ITEMTYPE_RELATED_MESSAGE,
                     "<SEQ QORDRead_CInfo_Gr001_Msg001><SEQ QORDRead_CInfo_Gr001_Msg002> ");
         },
         CNVSTATUS_NO_TARGET,
         R"(nowhere: "CInfo_Message_Data" "QORDRead_CInfo_Gr001" RELATED_MESSAGE "<SEQ QORDRead_CInfo_Gr001_Msg001><SEQ QORDRead_CInfo_Gr001_Msg002> ")"},
        {"an empty RELATED_MESSAGE",
         [this] { SetText(Elem(Messages(), "QORDWrite_CInfo_Gr002"), ITEMTYPE_RELATED_MESSAGE, ""); },
         CMDINFO_STATUS_UNKNOWN_ELEMENT,
         R"(nowhere: "CInfo_Message_Data" "QORDWrite_CInfo_Gr002" RELATED_MESSAGE "")"},
        {"MESSAGE_TYPE Command",
         [this] { SetText(Elem(Messages(), "QORDWrite_CInfo_Gr002"), ITEMTYPE_MESSAGE_TYPE, "Command"); },
         CMDINFO_STATUS_UNKNOWN_ELEMENT,
         R"(differs: "CInfo_Message_Data" "QORDWrite_CInfo_Gr002" MESSAGE_TYPE "Command" for a message type)"},
        {"request data 0X0613",
         [this] {
             // The capital X keeps the request code from being recognised. The code decides the
             // command's kind, hence the status, but the refusal names the message holding it and
             // not the command.
             SetText(Elem(Messages(), "QORDRead_CInfo_Gr001_Msg001"), ITEMTYPE_REQUEST_DATA,
                     "<0X0613><0x0000><0x00001000><0x0003>");
         },
         CMDINFO_STATUS_UNKNOWN_ELEMENT,
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr001_Msg001" REQUEST_DATA "<0X0613><0x0000><0x00001000><0x0003>" for a request)"},
        {"argument values in small letters",
         [this] {
             // Still recognised as the argument placeholder, so the command stays a write and the
             // refusal shows the spelling the writer uses.
             SetText(Elem(Messages(), "QORDWrite_CInfo_Gr002_Msg001"), ITEMTYPE_REQUEST_DATA,
                     "<0x1613><0x0000><0x00002000><0x0001><$(argument.*.VALUE)>");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDWrite_CInfo_Gr002_Msg001" REQUEST_DATA "<0x1613><0x0000><0x00002000><0x0001><$(argument.*.VALUE)>" for "<0x1613><0x0000><0x00002000><0x0001><$(ARGUMENT.*.VALUE)>")"},
        {"message TARGET naming a missing element",
         [this] {
             // A TARGET is a part label, a dot and a member label. The part exists here and the
             // member does not; the next case leaves out the dot, and both give the same status.
             SetText(Elem(Messages(), "QORDRead_CInfo_Gr001_Msg002"), ITEMTYPE_TARGET, "CInfo_CommIf_Data.CInfo_C_Gr009");
         },
         CNVSTATUS_NOT_FOUND,
         R"(nowhere: "CInfo_Message_Data" "QORDRead_CInfo_Gr001_Msg002" TARGET "CInfo_CommIf_Data.CInfo_C_Gr009")"},
        {"message TARGET without a dot",
         [this] { SetText(Elem(Messages(), "QORDRead_CInfo_Gr001_Msg001"), ITEMTYPE_TARGET, "CInfo_C_Gr001"); },
         CNVSTATUS_NOT_FOUND, R"(nowhere: "CInfo_Message_Data" "QORDRead_CInfo_Gr001_Msg001" TARGET "CInfo_C_Gr001")"},
        {"message TARGET in other letter case",
         [this] {
             // Found in spite of the small letters, hence SHAPE. Compare the case with Gr009,
             // where nothing is found.
             SetText(Elem(Messages(), "QORDRead_CInfo_Gr001_Msg001"), ITEMTYPE_TARGET, "cinfo_commif_data.CInfo_C_Gr001");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr001_Msg001" TARGET "cinfo_commif_data.CInfo_C_Gr001" for "CInfo_CommIf_Data.CInfo_C_Gr001")"},
        {"error clear TARGET naming a missing element",
         [this] {
             // An error clear has no messages and carries TARGET and request itself, so its own
             // items go through the same checks as those of a message.
             SetText(Elem(Messages(), "QORDClearError_CInfo_Gr004"), ITEMTYPE_TARGET, "CInfo_CommIf_Data.CInfo_C_Gr009");
         },
         CNVSTATUS_NOT_FOUND,
         R"(nowhere: "CInfo_Message_Data" "QORDClearError_CInfo_Gr004" TARGET "CInfo_CommIf_Data.CInfo_C_Gr009")"},
        {"error clear with a RELATED_MESSAGE",
         [this] {
             // The message named exists and would be found. It is refused because an error clear
             // names none, which is why the expected text is empty.
             SetText(Elem(Messages(), "QORDClearError_CInfo_Gr004"), ITEMTYPE_RELATED_MESSAGE,
                     "<SEQ QORDRead_CInfo_Gr001_Msg001>");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDClearError_CInfo_Gr004" RELATED_MESSAGE "<SEQ QORDRead_CInfo_Gr001_Msg001>" for "")"},
        {"error clear with another request data type",
         [this] {
             // The request of an error clear has two words, <0x1617><0x0000>, and needs two types
             // to match.
             SetText(Elem(Messages(), "QORDClearError_CInfo_Gr004"), ITEMTYPE_REQUEST_DATATYPE, "<WORD><DWORD>");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDClearError_CInfo_Gr004" REQUEST_DATATYPE "<WORD><DWORD>" for "<WORD><WORD>")"},
        {"command without NAME",
         [this] { DropItem(Elem(Messages(), "QORDWrite_CInfo_Gr002"), ITEMTYPE_NAME); },
         CNVSTATUS_SHAPE, R"(differs: "CInfo_Message_Data" "QORDWrite_CInfo_Gr002" NAME "" for a text)"},
        {"REF with a dot in the section label",
         [this] {
             // A REF is section, part and member with dots between them. The dot inside "Block.1"
             // gives four pieces, and the reference no longer leads to an element.
             SetText(Elem(CommIfData(), "CInfo_C_Gr002"), ITEMTYPE_REF, "Block.1.CInfo_Block_Data.CInfo_B_Gr002");
         },
         CNVSTATUS_NOT_FOUND,
         R"(nowhere: "CInfo_CommIf_Data" "CInfo_C_Gr002" REF "Block.1.CInfo_Block_Data.CInfo_B_Gr002")"},
        {"REF naming another section",
         [this] {
             // Part and member exist and only the section's name is wrong. The status is SHAPE, so
             // the section is compared with the right one and not searched for by name.
             SetText(Elem(CommIfData(), "CInfo_C_Gr002"), ITEMTYPE_REF, "Block9.CInfo_Block_Data.CInfo_B_Gr002");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_CommIf_Data" "CInfo_C_Gr002" REF "Block9.CInfo_Block_Data.CInfo_B_Gr002" for "Block1.CInfo_Block_Data.CInfo_B_Gr002")"},
        {"REF in other letter case",
         [this] {
             // The part is found in any letter case and the text still differs from what OK
             // writes, as with the other references.
             SetText(Elem(CommIfData(), "CInfo_C_Gr002"), ITEMTYPE_REF, "Block1.cinfo_block_data.CInfo_B_Gr002");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_CommIf_Data" "CInfo_C_Gr002" REF "Block1.cinfo_block_data.CInfo_B_Gr002" for "Block1.CInfo_Block_Data.CInfo_B_Gr002")"},
        {"ARGUMENT naming a missing part",
         [this] { SetText(Elem(BlockData(), "CInfo_B_Gr002"), ITEMTYPE_ARGUMENT, "CInfo_Arg_Gr009"); },
         CNVSTATUS_NOT_FOUND, R"(nowhere: "CInfo_Block_Data" "CInfo_B_Gr002" ARGUMENT "CInfo_Arg_Gr009")"},
        {"ARGUMENT in other letter case",
         [this] { SetText(Elem(BlockData(), "CInfo_B_Gr002"), ITEMTYPE_ARGUMENT, "cinfo_arg_gr002"); },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Block_Data" "CInfo_B_Gr002" ARGUMENT "cinfo_arg_gr002" for "CInfo_Arg_Gr002")"},
        {"argument part without elements",
         [this] {
             // Frees the elements and leaves the part, so the ARGUMENT still leads somewhere. A
             // command without arguments is written without that item, so the expected text is
             // empty.
             CMSF_Profile_PartInfo* pPart = Part(m_pBlock, "CInfo_Arg_Gr002");
             qDeleteAll(pPart->m_arrElems);
             pPart->m_arrElems.clear();
         },
         CNVSTATUS_SHAPE, R"(differs: "CInfo_Block_Data" "CInfo_B_Gr002" ARGUMENT "CInfo_Arg_Gr002" for "")"},
        {"argument labelled CInfo_Arg_Gr001_2",
         [this] { Elem(Part(m_pBlock, "CInfo_Arg_Gr001"), "CInfo_Arg_Gr001_002")->m_strLabel = "CInfo_Arg_Gr001_2"; },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Arg_Gr001" "CInfo_Arg_Gr001_2" LABEL "CInfo_Arg_Gr001_2" for "CInfo_Arg_Gr001_002")"},
        {"a second argument of a label",
         [this] {
             // The new member stands second in the part. Labels are counted by place, so _002 is
             // expected there, and the refusal comes from the label and not from the double.
             AddElem(Part(m_pBlock, "CInfo_Arg_Gr002"), "CInfo_Arg_Gr002_001",
                     {{ITEMTYPE_NAME, "mode"}, {ITEMTYPE_DATATYPE, "INT16"}, {ITEMTYPE_ACCESS, "W"}});
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Arg_Gr002" "CInfo_Arg_Gr002_001" LABEL "CInfo_Arg_Gr002_001" for "CInfo_Arg_Gr002_002")"},
        {"ACCESS W under a read command",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001"), "CInfo_Arg_Gr001_002"), ITEMTYPE_ACCESS, "W"); },
         CNVSTATUS_SHAPE, R"(differs: "CInfo_Arg_Gr001" "CInfo_Arg_Gr001_002" ACCESS "W" for "R")"},
        {"ACCESS in small letters",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr002"), "CInfo_Arg_Gr002_001"), ITEMTYPE_ACCESS, "w"); },
         CNVSTATUS_SHAPE, R"(differs: "CInfo_Arg_Gr002" "CInfo_Arg_Gr002_001" ACCESS "w" for "W")"},
        {"a data type in small letters",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr002"), "CInfo_Arg_Gr002_001"), ITEMTYPE_DATATYPE, "int16"); },
         CNVSTATUS_SHAPE, R"(differs: "CInfo_Arg_Gr002" "CInfo_Arg_Gr002_001" DATATYPE "int16" for "INT16")"},
        {"a data type the editor does not know",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr002"), "CInfo_Arg_Gr002_001"), ITEMTYPE_DATATYPE, "REAL"); },
         CNVSTATUS_SHAPE, R"(differs: "CInfo_Arg_Gr002" "CInfo_Arg_Gr002_001" DATATYPE "REAL" for a type)"},
        {"structure part missing",
         [this] { Part(m_pBlock, "CInfo_Arg_Gr001_001_St")->m_strLabel = "Elsewhere"; },
         CNVSTATUS_NOT_FOUND,
         R"(nowhere: "CInfo_Arg_Gr001" "CInfo_Arg_Gr001_001" DATATYPE "CInfo_Arg_Gr001_001_St")"},
        {"member without NAME",
         [this] { DropItem(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St002"), ITEMTYPE_NAME); },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St002" NAME "" for a text)"},
        {"entry without CODE",
         [this] {
             // Takes the code of the second entry, so the refusal has to name that entry and not
             // just the part.
             DropItem(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St001_En"), "CInfo_Arg_Gr001_001_St001_En002"), ITEMTYPE_CODE);
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Arg_Gr001_001_St001_En" "CInfo_Arg_Gr001_001_St001_En002" CODE "" for a text)"},
        {"an entry renumbered by hand",
         [this] {
             // The number in the label follows the place in the part: the second entry must be
             // En002, whatever number it was given.
             Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St001_En"), "CInfo_Arg_Gr001_001_St001_En002")->m_strLabel =
                 "CInfo_Arg_Gr001_001_St001_En029";
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Arg_Gr001_001_St001_En" "CInfo_Arg_Gr001_001_St001_En029" LABEL "CInfo_Arg_Gr001_001_St001_En029" for "CInfo_Arg_Gr001_001_St001_En002")"},
        {"a structure member's entries named in other letter case",
         [this] {
             // The part is found, as before with other references, and it is the spelling that is
             // refused.
             SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St001"), ITEMTYPE_RANGE,
                     "cinfo_arg_gr001_001_st001_en");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St001" RANGE "cinfo_arg_gr001_001_st001_en" for "CInfo_Arg_Gr001_001_St001_En")"},
        {"an argument's structure part named for another argument",
         [this] {
             // The other part is really made, with a member of its own, so the reference leads
             // somewhere. That leaves the wrong owner as the fault; without the part the status
             // would be NOT_FOUND.
             CMSF_Profile_PartInfo* pOther = AddPart(m_pBlock, "CInfo_Arg_Gr001_002_St", PARTTYPE_STRUCT);
             AddElem(pOther, "CInfo_Arg_Gr001_002_St001", {{ITEMTYPE_NAME, "m"}, {ITEMTYPE_DATATYPE, "BOOL"}});
             SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001"), "CInfo_Arg_Gr001_001"), ITEMTYPE_DATATYPE,
                     "CInfo_Arg_Gr001_002_St");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Arg_Gr001" "CInfo_Arg_Gr001_001" DATATYPE "CInfo_Arg_Gr001_002_St" for "CInfo_Arg_Gr001_001_St")"},
        {"a member's enumeration named for another member",
         [this] {
             // The same for an enumeration: St002_En exists and holds an entry, but the member
             // St001 may only name St001_En.
             CMSF_Profile_PartInfo* pOther = AddPart(m_pBlock, "CInfo_Arg_Gr001_001_St002_En", PARTTYPE_ENUM);
             AddElem(pOther, "CInfo_Arg_Gr001_001_St002_En001", {{ITEMTYPE_NAME, "n"}, {ITEMTYPE_CODE, "0"}});
             SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St001"), ITEMTYPE_RANGE,
                     "CInfo_Arg_Gr001_001_St002_En");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St001" RANGE "CInfo_Arg_Gr001_001_St002_En" for "CInfo_Arg_Gr001_001_St001_En")"},
        {"an enumeration part of the structure type",
         [this] { Part(m_pBlock, "CInfo_Arg_Gr001_001_St001_En")->m_dwPartType = PARTTYPE_STRUCT; },
         CNVSTATUS_NOT_FOUND, R"(type: "CInfo_Arg_Gr001_001_St001_En" STRUCT for ENUM)"},
        {"fixed write REQUEST_DATATYPE one token short",
         [this] {
             // The fixed write sends six pieces: code, second word, address, count and two values.
             // Their types are WORD, WORD, DWORD, WORD and one WORD for each value; here the last
             // of them is left out.
             SetText(Elem(Messages(), "QORDWrite_CInfo_Gr003_Msg001"), ITEMTYPE_REQUEST_DATATYPE, "<WORD><WORD><DWORD><WORD><WORD>");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDWrite_CInfo_Gr003_Msg001" REQUEST_DATATYPE "<WORD><WORD><DWORD><WORD><WORD>" for "<WORD><WORD><DWORD><WORD><WORD><WORD>")"},
        {"fixed write value of type DWORD",
         [this] {
             // The number of types is right here and only the last one is wrong, so the types are
             // compared one by one and not just counted.
             SetText(Elem(Messages(), "QORDWrite_CInfo_Gr003_Msg001"), ITEMTYPE_REQUEST_DATATYPE,
                     "<WORD><WORD><DWORD><WORD><WORD><DWORD>");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDWrite_CInfo_Gr003_Msg001" REQUEST_DATATYPE "<WORD><WORD><DWORD><WORD><WORD><DWORD>" for "<WORD><WORD><DWORD><WORD><WORD><WORD>")"},
        {"fixed write value that is no number",
         [this] {
             // The g is no hexadecimal digit. There is no spelling that OK would give such a
             // value, so the message asks for words and shows no corrected text.
             SetText(Elem(Messages(), "QORDWrite_CInfo_Gr003_Msg001"), ITEMTYPE_REQUEST_DATA,
                     "<0x1613><0x0000><0x00001000><0x0002><0x0012><0xabcg>");
         },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDWrite_CInfo_Gr003_Msg001" REQUEST_DATA "<0x1613><0x0000><0x00001000><0x0002><0x0012><0xabcg>" for words)"},
        {"read message with a write request type",
         [this] { SetText(Elem(Messages(), "QORDRead_CInfo_Gr001_Msg002"), ITEMTYPE_REQUEST_TYPE, "wrReqMT_Binary"); },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr001_Msg002" REQUEST_TYPE "wrReqMT_Binary" for "rdReqMT_Binary")"},
        {"a later message without its request data",
         [this] { DropItem(Elem(Messages(), "QORDRead_CInfo_Gr001_Msg002"), ITEMTYPE_REQUEST_DATA); },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr001_Msg002" REQUEST_DATA "" for a request)"},
        {"read message without RESPONSE_DATA",
         [this] { DropItem(Elem(Messages(), "QORDRead_CInfo_Gr001_Msg001"), ITEMTYPE_RESPONSE_DATA); },
         CNVSTATUS_SHAPE,
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr001_Msg001" RESPONSE_DATA "" for "<$(ARGUMENT.*.VALUE)>")"},
        {"an item without a value",
         [this] {
             // The item is made without AddData, so it exists and holds no value at all, which is
             // different from an empty text. Its type is set by hand, as it says which item of the
             // element is meant.
             auto* pItem = new CMSF_Profile_ItemInfo;
             pItem->m_dwItemType = ITEMTYPE_COMMENT;
             Elem(Messages(), "QORDWrite_CInfo_Gr002")->SetItem(pItem, 1);
         },
         CNVSTATUS_EXCEPTION, R"(no value: "CInfo_Message_Data" "QORDWrite_CInfo_Gr002" COMMENT)"},
        {"a first message's request data without a value",
         [this] {
             // The same in the item that decides the command's kind, so the lack of a value
             // already shows while the kinds are told.
             auto* pItem = new CMSF_Profile_ItemInfo;
             pItem->m_dwItemType = ITEMTYPE_REQUEST_DATA;
             Elem(Messages(), "QORDWrite_CInfo_Gr002_Msg001")->SetItem(pItem, 1);
         },
         CNVSTATUS_EXCEPTION, R"(no value: "CInfo_Message_Data" "QORDWrite_CInfo_Gr002_Msg001" REQUEST_DATA)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearParts();
        SaveEveryKind();
        // Shows that the saved profile opens, so the refusal after the change is caused by the
        // change.
        ASSERT_EQ(Load(), CNVSTATUS_OK);
        c.change();
        m_messages.m_arrMessages.clear();
        EXPECT_EQ(Load(), c.status);
        ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
        // An exact compare: the message names one fault only, even where the edit puts several
        // items at odds.
        EXPECT_EQ(m_messages.m_arrMessages[0].text.toStdString(),
                  (LOAD_FAILED + "\n\n" + QString::fromUtf8(c.fault)).toStdString());
    }
}

// ---------------------------------------------------------------- removal

// An item edited by hand that the editor reads into the rows changes what
// OK writes elsewhere too (a member's offset goes into its command's
// request); the refusal names the item edited, with what it holds, not a
// place that follows from it. A value beside the one the editor reads is
// named as that value.
TEST_F(CmdInfoLoad, ARefusalNamesTheItemEditedByHand)
{
    // SetText can give an item only one value. This replaces the whole list and so can add a
    // second value, even an empty one. The ASSERT leaves only this lambda when the item is not
    // there.
    const auto setValues = [](CMSF_Profile_ElemInfo* pElem, quint32 type, const QList<_ST_MSF_PROFILE_DATAINFO>& values) {
        CMSF_Profile_ItemInfo* pItem = pElem->FindItem(type, 0);
        ASSERT_NE(pItem, nullptr);
        pItem->SetValues(values);
    };
    // The expected counts follow from the packing. The UINT8 at 0.8 ends at bit 15, so the
    // structure has 1 word and the request 3 with the DWORD. As UINT16 it would end at bit 23,
    // which makes 2 words and 4 in all. An offset of 1.0 puts its 8 bits on 16 to 23, one of 0.9
    // on 9 to 16; both reach a second word, and "0.8" is offered.
    const struct {
        const char* what;
        std::function<void()> change;
        // A place in a text is counted from 1: "[0x00000000,0x0000FFFF]" has 1 + 10 + 1 + 10 + 1 =
        // 23 characters, so the blank behind it is at 24. Where types are listed, they are those
        // the values beside the edited one still allow.
        const char* fault;
    } cases[] = {
        {"a structure member's offset with a blank after it",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St002"), ITEMTYPE_OFFSET, "0.8 "); },
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St002" OFFSET "0.8 " for an offset: "0.8")"},
        {"a read command's block member without the argument part it had",
         [this] { DropItem(Elem(Part(m_pBlock, "CInfo_Block_Data"), "CInfo_B_Gr001"), ITEMTYPE_ARGUMENT); },
         R"(differs: "CInfo_Block_Data" "CInfo_B_Gr001" ARGUMENT "" for "CInfo_Arg_Gr001")"},
        {"a message type with an empty second value",
         [&] { setValues(Elem(Messages(), "QORDRead_CInfo_Gr001"), ITEMTYPE_MESSAGE_TYPE, {{0, "COMMAND"}, {0, ""}}); },
         R"(second value: "CInfo_Message_Data" "QORDRead_CInfo_Gr001" MESSAGE_TYPE of 2: "")"},
        {"a message type with a second value",
         [&] { setValues(Elem(Messages(), "QORDWrite_CInfo_Gr002"), ITEMTYPE_MESSAGE_TYPE, {{0, "COMMAND"}, {0, "OTHER"}}); },
         R"(second value: "CInfo_Message_Data" "QORDWrite_CInfo_Gr002" MESSAGE_TYPE of 2: "OTHER")"},
        {"a structure member's data type of more bits",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St002"), ITEMTYPE_DATATYPE, "UINT16"); },
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St002" DATATYPE "UINT16" for a type counting 3 words of "QORDRead_CInfo_Gr001_Msg001", not 4: "INT8", "UINT8")"},
        // A data type in whose form its own range does not stand is named
        // by the range.
        {"a structure member's data type of more bits, across a word",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St002"), ITEMTYPE_DATATYPE, "DWORD"); },
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St002" DATATYPE "DWORD" for a type of RANGE "0" of "CInfo_Arg_Gr001_001_St002": "INT8", "UINT8")"},
        {"a write's sole argument of more bits",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr002"), "CInfo_Arg_Gr002_001"), ITEMTYPE_DATATYPE, "INT32"); },
         R"(differs: "CInfo_Arg_Gr002" "CInfo_Arg_Gr002_001" DATATYPE "INT32" for a type counting 1 words of "QORDWrite_CInfo_Gr002_Msg001", not 2: "INT8", "INT16")"},
        // Each member's own items are judged before the request they
        // count: an offset or a data type that changes the count is named,
        // not a data type of another member that would give it.
        {"a structure member's offset one word on",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St002"), ITEMTYPE_OFFSET, "1.0"); },
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St002" OFFSET "1.0" for an offset ending its 8 bits within 1 words of "QORDRead_CInfo_Gr001_Msg001": "0.8")"},
        {"a structure member's offset one bit on",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St002"), ITEMTYPE_OFFSET, "0.9"); },
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St002" OFFSET "0.9" for an offset ending its 8 bits within 1 words of "QORDRead_CInfo_Gr001_Msg001": "0.8")"},
        {"a structure member's offset with a bit of two digits",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St002"), ITEMTYPE_OFFSET, "0.80"); },
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St002" OFFSET "0.80" for an offset: "0.8")"},
        {"a structure member's offset of a word beyond the last",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St002"), ITEMTYPE_OFFSET, "1E0.0"); },
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St002" OFFSET "1E0.0" for an offset: "0.8")"},
        {"an argument's data type of fewer bits than its range is written in",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001"), "CInfo_Arg_Gr001_002"), ITEMTYPE_DATATYPE, "WORD"); },
         R"(differs: "CInfo_Arg_Gr001" "CInfo_Arg_Gr001_002" DATATYPE "WORD" for a type of RANGE "0x00000000" of "CInfo_Arg_Gr001_002": "DWORD")"},
        {"a BOOL member with entries made a WORD",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St001"), ITEMTYPE_DATATYPE, "WORD"); },
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St001" DATATYPE "WORD" for a type of CODE "0" of "CInfo_Arg_Gr001_001_St001_En001": "BOOL")"},
        {"a member's name with an empty second value",
         [&] { setValues(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St002"), ITEMTYPE_NAME, {{0, "level"}, {0, ""}}); },
         R"(second value: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St002" NAME of 2: "")"},
        // A range or an entry code in a form its data type does not write
        // in, where the data type fits its member's request, is named with
        // the value in the form the data type writes; where the values
        // stand in the form of another type of its bits, the data type may
        // as well be the edit, and is named too, with those types (beside
        // an increment, those that take one: BYTE takes none).
        {"a DWORD argument's range written in decimal",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001"), "CInfo_Arg_Gr001_002"), ITEMTYPE_RANGE, "[0,65535]"); },
         R"(differs: "CInfo_Arg_Gr001" "CInfo_Arg_Gr001_002" RANGE "[0,65535]" for "[0x00000000,0x0000FFFF]" or DATATYPE "DWORD" for "BCD32", "INT32", "UINT32")"},
        {"a UINT8 member's range written in hexadecimal, beside an increment",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001_001_St"), "CInfo_Arg_Gr001_001_St002"), ITEMTYPE_RANGE, "[0x00,0x64]"); },
         R"(differs: "CInfo_Arg_Gr001_001_St" "CInfo_Arg_Gr001_001_St002" RANGE "[0x00,0x64]" for "[0,100]")"},
        // A data type that a bound does not fit is the edit: the types
        // named are those every bound fits with which the request keeps
        // its words, of the data type's own bits where one is.
        {"a signed argument made unsigned",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr002"), "CInfo_Arg_Gr002_001"), ITEMTYPE_DATATYPE, "UINT16"); },
         R"(differs: "CInfo_Arg_Gr002" "CInfo_Arg_Gr002_001" DATATYPE "UINT16" for a type of RANGE "-10" of "CInfo_Arg_Gr002_001": "INT8")"},
        {"a range with a blank after it",
         [this] { SetText(Elem(Part(m_pBlock, "CInfo_Arg_Gr001"), "CInfo_Arg_Gr001_002"), ITEMTYPE_RANGE, "[0x00000000,0x0000FFFF] "); },
         R"(differs: "CInfo_Arg_Gr001" "CInfo_Arg_Gr001_002" RANGE "[0x00000000,0x0000FFFF] " for "[0x00000000,0x0000FFFF]" without the blank at 24)"},
        // A part's label in other letter case is named as its LABEL.
        {"an enumeration part's label in other letter case",
         [this] { Part(m_pBlock, "CInfo_Arg_Gr001_001_St001_En")->m_strLabel = "CINFO_Arg_Gr001_001_St001_En"; },
         R"(part text: "CINFO_Arg_Gr001_001_St001_En" LABEL "CINFO_Arg_Gr001_001_St001_En" for "CInfo_Arg_Gr001_001_St001_En")"},
        // An error clear carries its request itself: a request edited is
        // named, not the messages an error clear has none of.
        {"an error clear's request type in small letters",
         [this] { SetText(Elem(Messages(), "QORDClearError_CInfo_Gr004"), ITEMTYPE_REQUEST_TYPE, "wrreqmt_binary"); },
         R"(differs: "CInfo_Message_Data" "QORDClearError_CInfo_Gr004" REQUEST_TYPE "wrreqmt_binary" for "wrReqMT_Binary")"},
        {"an error clear's request of another command",
         [this] { SetText(Elem(Messages(), "QORDClearError_CInfo_Gr004"), ITEMTYPE_REQUEST_DATA, "<0x1618><0x0000>"); },
         R"(differs: "CInfo_Message_Data" "QORDClearError_CInfo_Gr004" REQUEST_DATA "<0x1618><0x0000>" for "<0x1617><0x0000>")"},
        // A command's comment emptied is named there, with the text its
        // copies hold, not at a copy OK would drop.
        {"a command's comment emptied",
         [this] { SetText(Elem(Messages(), "QORDRead_CInfo_Gr001"), ITEMTYPE_COMMENT, ""); },
         R"(differs: "CInfo_Message_Data" "QORDRead_CInfo_Gr001" COMMENT "" for "reads the status")"},
        // A member moved into another part is named where it stands, not
        // the member after it in the part it left.
        {"an entry moved to another enumeration part",
         [this] {
             // Two arguments of two entries each.
             const auto entries = [] {
                 // Makes a new array at each call, so the two arguments get entries that are equal
                 // in content and still separate.
                 return Rows(CMDROW_ENUM_SET, {new CDataCmdEnumSet("0", "off", "", ""), new CDataCmdEnumSet("1", "on", "", "")});
             };
             // The two arrays are named because the detail rows are given their address.
             const CDataCmdArray first = entries();
             const CDataCmdArray second = entries();
             // This case needs two enumerations of one shape, which SaveEveryKind does not make,
             // so it throws away what the loop saved and writes a command of its own.
             ClearParts();
             ASSERT_EQ(Save({Command(CMDKIND_WRITE, "W", "", "0",
                                     Rows(CMDROW_DETAIL, {new CDataCmdDetail("UINT8", "a", "", "", "", 0, "", "", 0, nullptr, 1, &first, ""),
                                                          new CDataCmdDetail("UINT8", "b", "", "", "", 0, "", "", 0, nullptr, 1, &second, "")}))}),
                       CNVSTATUS_OK);
             // The entries hang on the arguments themselves, so the labels have no _St piece:
             // argument 1 has CInfo_Arg_Gr001_001_En and argument 2 has CInfo_Arg_Gr001_002_En.
             CMSF_Profile_PartInfo* pFrom = Part(m_pBlock, "CInfo_Arg_Gr001_001_En");
             CMSF_Profile_PartInfo* pTo = Part(m_pBlock, "CInfo_Arg_Gr001_002_En");
             CMSF_Profile_ElemInfo* pEntry = Elem(pFrom, "CInfo_Arg_Gr001_001_En001");
             // Takes the pointer out of the list and leaves the element alive. The old part now
             // starts with its En002, which is at the wrong place too; the refusal is still
             // expected at the entry that was moved.
             pFrom->m_arrElems.removeOne(pEntry);
             pTo->m_arrElems.prepend(pEntry);
             // The element keeps its own link to its part, which the two list calls do not touch,
             // so it is set by hand to agree with the place it now has.
             pEntry->m_pParentPart = pTo;
         },
         R"(differs: "CInfo_Arg_Gr001_002_En" "CInfo_Arg_Gr001_001_En001" LABEL "CInfo_Arg_Gr001_001_En001" for "CInfo_Arg_Gr001_002_En001")"},
        // A member moved into a part the commands read otherwise (the block
        // part, whose members their REFs name) is named with the part it
        // left, not the request its command then counts fewer words in.
        {"an argument moved into the block part",
         [this] {
             // The member that moves is the DWORD. Without it the read command would count 1 word
             // where its request says 3, and naming that request would send the user to the wrong
             // place.
             CMSF_Profile_PartInfo* pFrom = Part(m_pBlock, "CInfo_Arg_Gr001");
             CMSF_Profile_PartInfo* pTo = Part(m_pBlock, "CInfo_Block_Data");
             CMSF_Profile_ElemInfo* pMember = Elem(pFrom, "CInfo_Arg_Gr001_002");
             pFrom->m_arrElems.removeOne(pMember);
             // Put behind the block members, so their places do not change and the moved member is
             // the single thing out of order.
             pTo->m_arrElems.append(pMember);
             pMember->m_pParentPart = pTo;
         },
         R"(moved: "CInfo_Block_Data" "CInfo_Arg_Gr001_002" from "CInfo_Arg_Gr001")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearParts();
        SaveEveryKind();
        ASSERT_EQ(Load(), CNVSTATUS_OK);
        c.change();
        m_messages.m_arrMessages.clear();
        // Only the fact of a refusal is checked here, as the statuses of these edits differ; the
        // text below is what the test is about.
        EXPECT_NE(Load(), CNVSTATUS_OK);
        ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
        EXPECT_EQ(m_messages.m_arrMessages[0].text.toStdString(),
                  (LOAD_FAILED + "\n\n" + QString::fromUtf8(c.fault)).toStdString());
    }
}

TEST_F(CmdInfoLoad, RemoveGeneratedDataTakesOutWhatTheLoadedCommandsStandFor)
{
    SaveEveryKind();
    // A member and a part of the user's beside the generated ones; both have to be there after the
    // removal.
    AddElem(CommIfData(), "UserCommIf", {{ITEMTYPE_NAME, "kept"}});
    AddPart(m_pBlock, "UserPart", PARTTYPE_BLOCK_PARAMETER);

    CCmdInfoController controller(&m_utility, &m_frame);
    CDataCmdOperator rows;
    // The removal works from the commands that this load leaves in the controller, so whatever is
    // added to the profile after it is unknown to the removal.
    ASSERT_EQ(controller.Load(rows), CNVSTATUS_OK);
    // A second element of a generated label (which the load refuses): only
    // the first goes.
    CMSF_Profile_ElemInfo* pTwin = AddElem(BlockData(), "CInfo_B_Gr004", {{ITEMTYPE_NAME, "twin"}});
    // Works straight on the profile and not through the frame's commands: the history checked at
    // the end stays empty. To take it back a caller needs the journal.
    controller.RemoveGeneratedData();
    EXPECT_EQ(Labels(Messages()), QStringList{});
    EXPECT_EQ(Labels(CommIfData()), QStringList{"UserCommIf"});
    // The size is asserted first because the next line reads the first element. Comparing the
    // pointer shows that the twin itself was left and not the generated member with the same
    // label.
    ASSERT_EQ(BlockData()->m_arrElems.size(), 1);
    EXPECT_EQ(BlockData()->m_arrElems[0], pTwin);
    // The argument parts with their structure and enumeration parts stay
    // where they are, emptied, for the write to fill.
    EXPECT_EQ(PartLabels(m_pBlock), (QStringList{"CInfo_Block_Data", "CInfo_Arg_Gr001", "CInfo_Arg_Gr001_001_St",
                                                 "CInfo_Arg_Gr001_001_St001_En", "CInfo_Arg_Gr002", "UserPart"}));
    // The block part is let off because it still holds the twin; the others have to be empty.
    for (const CMSF_Profile_PartInfo* pPart : m_pBlock->m_arrParts)
        EXPECT_TRUE(pPart->m_arrElems.isEmpty() || pPart == BlockData()) << pPart->m_strLabel.toStdString();
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());

    // Drops only the loaded commands. Done after the removal, which needs them to know what to
    // take out.
    controller.DeleteCommandNodes();
    EXPECT_TRUE(controller.GetCommands().empty());
}

TEST_F(CmdInfoLoad, DeleteProfileNodeSetsOnlyTheNodeToDelete)
{
    CMSF_Profile_PartInfo* pPart = AddPart(m_pBlock, "Gone", PARTTYPE_ENUM);
    // Runs as an undoable command of the frame: the part leaves the section and is kept alive by
    // the history, which the Undo below relies on.
    DeleteProfileNode(&m_frame, pPart);
    EXPECT_EQ(PartLabels(m_pBlock), QStringList{});
    CommandManager::GetInstance()->Undo();
    EXPECT_EQ(PartLabels(m_pBlock), QStringList{"Gone"});

    // A command that cannot run is discarded and frees nothing of the profile.
    DeleteProfileNode(nullptr, pPart);
    // Neither a null frame nor a null node may end in a crash or in a change to the profile.
    DeleteProfileNode(&m_frame, nullptr);
    EXPECT_EQ(PartLabels(m_pBlock), QStringList{"Gone"});
    // Reads the part through the old pointer, which only works if the discarded command did not
    // free the node it was given.
    EXPECT_EQ(pPart->m_strLabel, "Gone");
}

// ---------------------------------------------------------------- Run

TEST_F(CmdInfoLoad, CancelLeavesProfileAndHistoryAlone)
{
    SaveEveryKind();
    // Puts something into the history, so that a Cancel which cleared it would be noticed.
    EditSomething();
    const QStringList before = ProfileText();
    CListDialog dialog;
    // Deletes all rows and then cancels, the hardest case for Cancel: the edited rows must be
    // dropped and not written.
    dialog.m_answer = [](CDataCmdOperator& rows) {
        rows.GetRows().DeleteAll();
        return IDCANCEL;
    };
    EXPECT_EQ(Run(dialog), IDCANCEL);
    // The dialog recorded the rows before the answer deleted them, so the full list is expected
    // here.
    EXPECT_EQ(Lines(dialog.m_rowsShown), Lines(EVERY_KIND_ROWS));
    EXPECT_EQ(Lines(ProfileText()), Lines(before));
    EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
    EXPECT_TRUE(m_messages.m_arrMessages.isEmpty());
}

TEST_F(CmdInfoLoad, OkWritesTheRowsAgainAndClearsTheHistory)
{
    SaveEveryKind();
    // Taken before the edit, so it lacks the user's part, which the test adds to the expected text
    // further down.
    const QStringList before = ProfileText();
    EditSomething();
    CListDialog dialog;
    dialog.m_answer = [](CDataCmdOperator&) { return IDOK; };
    EXPECT_EQ(Run(dialog), IDOK);
    // The same rows give the same profile, every part where it stood: the
    // argument parts are filled again in place, ahead of the user's part.
    QStringList expected = before;
    // The part goes at the end of the text because it was added last in the block section and has
    // no elements. The 6 is the number of its type, PARTTYPE_BLOCK_PARAMETER. The compare is not
    // sorted, so places count.
    expected.append("  UserPart (6)");
    EXPECT_EQ(Lines(ProfileText()), Lines(expected));
    // After an OK neither direction is left: the edit made before it can no longer be undone, even
    // though its part is still there.
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    EXPECT_FALSE(CommandManager::GetInstance()->CanRedo());
    EXPECT_TRUE(m_messages.m_arrMessages.isEmpty());
}

TEST_F(CmdInfoLoad, OkWithOtherRowsReplacesTheOldData)
{
    SaveEveryKind();
    CListDialog dialog;
    dialog.m_answer = [](CDataCmdOperator& rows) {
        // The read command goes; the others move up one group.
        rows.GetRows().RemoveAt(0);
        return IDOK;
    };
    EXPECT_EQ(Run(dialog), IDOK);
    // The group number is counted anew from the rows: WriteMode is now group 1, Reset 2 and
    // ClearError 3. Each message stands ahead of the command that names it, and the error clear
    // has none.
    EXPECT_EQ(Labels(Messages()), (QStringList{"QORDWrite_CInfo_Gr001_Msg001", "QORDWrite_CInfo_Gr001",
                                               "QORDWrite_CInfo_Gr002_Msg001", "QORDWrite_CInfo_Gr002",
                                               "QORDClearError_CInfo_Gr003"}));
    EXPECT_EQ(Labels(CommIfData()), (QStringList{"CInfo_C_Gr001", "CInfo_C_Gr002", "CInfo_C_Gr003"}));
    EXPECT_EQ(Labels(BlockData()), (QStringList{"CInfo_B_Gr001", "CInfo_B_Gr002", "CInfo_B_Gr003"}));
    // The structure and the enumeration part of the read command are gone. CInfo_Arg_Gr001 is
    // still there, but now belongs to the write command that moved up.
    EXPECT_EQ(PartLabels(m_pBlock), (QStringList{"CInfo_Block_Data", "CInfo_Arg_Gr001"}));
    QStringList rows;
    ASSERT_EQ(Load(&rows), CNVSTATUS_OK);
    // The first ten lines are the read command with all below it: command, data, detail, two
    // members, two entries, the second detail and two addresses. Rows carry no group number, so
    // the others come back unchanged.
    EXPECT_EQ(Lines(rows), Lines(EVERY_KIND_ROWS.mid(10)));
}

// What a generated part holds besides the members OK writes stays where it
// is: the part's comment and second label, and every member of the user's,
// a leftover of an earlier write included, at its place among the members.
TEST_F(CmdInfoLoad, OkKeepsEveryElementOfAGeneratedPartItDoesNotWriteInItsPlace)
{
    // AddElem appends the member and the move brings it to the wanted place. Behind four generated
    // members the place 4 is the last one already, and the move changes nothing.
    const auto mine = [](CMSF_Profile_PartInfo* pPart, qsizetype at, const char* label) {
        CMSF_Profile_ElemInfo* pElem = AddElem(pPart, QString::fromLatin1(label), {{ITEMTYPE_NAME, "mine"}});
        pPart->m_arrElems.move(pPart->m_arrElems.size() - 1, at);
        return pElem;
    };
    const auto message = [&](qsizetype at, const char* label) {
        // A member of the message part needs a message type, or the load refuses it as an element
        // of no kind. The next line finds it again by its label and gives the value to the item
        // just added, which is the last one.
        mine(Messages(), at, label)->AddItem(new CMSF_Profile_ItemInfo(ITEMTYPE_MESSAGE_TYPE));
        Messages()->FindElem(QString::fromLatin1(label))->m_arrItems.back()->AddData(0, "OTHER");
    };
    const struct {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"comments and second labels of the argument, structure and enumeration parts",
         [&] {
             for (const char* label : {"CInfo_Arg_Gr001", "CInfo_Arg_Gr002", "CInfo_Arg_Gr001_001_St",
                                       "CInfo_Arg_Gr001_001_St001_En"}) {
                 // Each part gets a text of its own that holds its label, so texts swapped between
                 // parts would show as well as lost ones.
                 Part(m_pBlock, label)->m_strComment = QStringLiteral("hand note on ") + QLatin1String(label);
                 // The last three characters of the label make the second labels different:
                 // Second001, Second002, Second_St and Second_En.
                 Part(m_pBlock, label)->m_strLabel2 = QStringLiteral("Second") + QLatin1String(label).right(3);
             }
         }},
        {"comments of the parts OK writes its members into",
         [&] {
             // These three parts are not made anew by OK but written into, so they are a case of
             // their own beside the argument parts.
             Messages()->m_strComment = "m";
             CommIfData()->m_strComment = "c";
             BlockData()->m_strComment = "b";
         }},
        {"a member of the user's after the generated members", [&] { mine(BlockData(), 4, "Mine"); }},
        {"a member of the user's first", [&] { mine(CommIfData(), 0, "Mine"); }},
        {"a member of the user's between generated ones", [&] { mine(BlockData(), 1, "Mine"); }},
        {"leftovers of a fifth command",
         [&] {
             // Four commands write up to group 4, so members labelled for group 5 belong to no
             // command and have to be treated like the user's own.
             mine(CommIfData(), 4, "CInfo_C_Gr005");
             mine(BlockData(), 4, "CInfo_B_Gr005");
         }},
        {"a leftover third message of the first command", [&] { message(2, "QORDRead_CInfo_Gr001_Msg003"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearParts();
        SaveEveryKind();
        c.edit();
        // Collects what ProfileText leaves out, the comment and the second label, together with
        // the label, so that the order of the parts is compared too.
        const auto partTexts = [this] {
            QStringList texts;
            for (const CMSF_Profile_SectionInfo* pSection : {m_pCommIf, m_pBlock}) {
                for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
                    texts << pPart->m_strLabel + u'|' + pPart->m_strComment + u'|' + pPart->m_strLabel2;
            }
            return texts;
        };
        const QStringList before = ProfileText();
        const QStringList textsBefore = partTexts();
        m_messages.m_arrMessages.clear();
        CListDialog dialog;
        dialog.m_answer = [](CDataCmdOperator&) { return IDOK; };
        EXPECT_EQ(Run(dialog), IDOK);
        EXPECT_EQ(dialog.m_nShown, 1) << Lines(m_messages.m_arrMessages.value(0).text.split(u'\n'));
        // Not sorted, unlike the test for second members: here the place of each member is what
        // matters.
        EXPECT_EQ(Lines(ProfileText()), Lines(before));
        EXPECT_EQ(Lines(partTexts()), Lines(textsBefore));
    }
}

// An item OK writes again with the values it was read with keeps the form
// the file gave it: a lone enumeration comment read as COMMENT1, with the
// number it was read with.
TEST_F(CmdInfoLoad, AnItemOkWritesAgainKeepsTheFormItWasReadIn)
{
    SaveEveryKind();
    // Searches anew at each call, because the element and its item may have been replaced by the
    // write between two calls.
    const auto comment = [this] {
        return Part(m_pBlock, "CInfo_Arg_Gr001_001_St001_En")
            ->FindElem("CInfo_Arg_Gr001_001_St001_En002")
            ->FindItem(ITEMTYPE_COMMENT1, 0);
    };
    // The two marks are set by hand as reading a file would leave them; the save made the item
    // without them.
    comment()->m_bReadAsComment1 = true;
    comment()->m_dwReadIndex = 2;
    CListDialog dialog;
    dialog.m_answer = [](CDataCmdOperator&) { return IDOK; };
    ASSERT_EQ(Run(dialog), IDOK);
    // The number of showings proves that the editor opened, as a refused load also returns the
    // value of IDOK.
    ASSERT_EQ(dialog.m_nShown, 1) << Lines(m_messages.m_arrMessages.value(0).text.split(u'\n'));
    // Read from the item found after the write, so the marks had to be carried over to what OK
    // wrote.
    EXPECT_TRUE(comment()->m_bReadAsComment1);
    EXPECT_EQ(comment()->m_dwReadIndex, 2u);
    EXPECT_EQ(comment()->GetValueText(), "one");
}

// A user's member keeps its place when the rows change around it: the
// written members fill the places of those OK took out, in the order written.
TEST_F(CmdInfoLoad, AMemberOfTheUsersKeepsItsPlaceWhenCommandsGoAndCome)
{
    SaveEveryKind();
    AddElem(CommIfData(), "Mine", {{ITEMTYPE_NAME, "mine"}});
    // The part now reads Gr001, Mine, Gr002, Gr003, Gr004.
    CommIfData()->m_arrElems.move(CommIfData()->m_arrElems.size() - 1, 1);
    CListDialog dialog;
    dialog.m_answer = [](CDataCmdOperator& rows) {
        // One command fewer leaves four places for three members. They fill the first three,
        // around the user's member, and the last place falls away.
        rows.GetRows().RemoveAt(0);
        return IDOK;
    };
    ASSERT_EQ(Run(dialog), IDOK);
    EXPECT_EQ(Labels(CommIfData()), (QStringList{"CInfo_C_Gr001", "Mine", "CInfo_C_Gr002", "CInfo_C_Gr003"}));
    // Now there are more members than places: the first three go where they were and the two new
    // ones come at the end, so the user's member is still second.
    dialog.m_answer = [](CDataCmdOperator& rows) {
        rows.GetRows().Add(ErrorClear("Again"));
        rows.GetRows().Add(ErrorClear("AndAgain"));
        return IDOK;
    };
    ASSERT_EQ(Run(dialog), IDOK);
    EXPECT_EQ(Labels(CommIfData()),
              (QStringList{"CInfo_C_Gr001", "Mine", "CInfo_C_Gr002", "CInfo_C_Gr003", "CInfo_C_Gr004", "CInfo_C_Gr005"}));
}

// The trial of OK at opening looks at the parts OK writes as wholes: a
// place OK would not keep is refused and named.
TEST_F(CmdInfoLoad, TheOpeningRefusesWhatOkWouldMoveNamingThePlace)
{
    // The place in a message is counted from 1 and is the first that would differ. The case with a
    // read number of 3 is refused for a COMMENT, while the test for COMMENT1 above shows an item
    // of that type keeping its number.
    const struct {
        const char* what;
        std::function<void()> edit;
        const char* fault;
    } cases[] = {
        {"two generated members swapped",
         [&] { BlockData()->m_arrElems.swapItemsAt(0, 1); },
         "place: \"CInfo_Block_Data\" 1 \"CInfo_B_Gr002\" for \"CInfo_B_Gr001\""},
        {"a command's two messages swapped", [&] { Messages()->m_arrElems.swapItemsAt(0, 1); },
         "place: \"CInfo_Message_Data\" 1 \"QORDRead_CInfo_Gr001_Msg002\" for \"QORDRead_CInfo_Gr001_Msg001\""},
        {"a comment read with its own number, which OK writes without one",
         [&] { BlockData()->FindElem("CInfo_B_Gr001")->FindItem(ITEMTYPE_COMMENT, 0)->m_dwReadIndex = 3; },
         "not held: \"CInfo_Block_Data\" \"CInfo_B_Gr001\" COMMENT"},
        {"a command-information member moved behind one of the user's",
         [&] {
             AddElem(CommIfData(), "Mine", {{ITEMTYPE_NAME, "mine"}});
             // With the user's member added the part has five members, and the first goes to the
             // last place, behind Mine. So place 1 now holds Gr002 where OK would write Gr001, and
             // that is what the message names.
             CommIfData()->m_arrElems.move(0, 4);
         },
         "place: \"CInfo_CommIf_Data\" 1 \"CInfo_C_Gr002\" for \"CInfo_C_Gr001\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearParts();
        SaveEveryKind();
        c.edit();
        const QStringList before = ProfileText();
        m_messages.m_arrMessages.clear();
        // The shape of each command is in order here; the refusal comes from comparing whole parts
        // with what OK would write, hence one status for all cases.
        EXPECT_EQ(Load(), CMDINFO_STATUS_UNKEPT_ITEM);
        ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
        EXPECT_EQ(m_messages.m_arrMessages[0].text.toStdString(),
                  (LOAD_FAILED + "\n\n" + QString::fromUtf8(c.fault)).toStdString());
        // The opening tries the write out to find these places, and the profile must show no trace
        // of that, nor must the history.
        EXPECT_EQ(Lines(ProfileText()), Lines(before));
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    }
}

TEST_F(CmdInfoLoad, RowsThatCannotBeBuiltChangeNothingAndShowTheError)
{
    SaveEveryKind();
    EditSomething();
    const QStringList before = ProfileText();
    CListDialog dialog;
    dialog.m_answer = [](CDataCmdOperator& rows) {
        // A command row without any data row. The load cannot produce such a row; it is the
        // dialog's answer that adds it, behind four rows that are in order.
        rows.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, "NoData", "", nullptr));
        return IDOK;
    };
    // Run returns what the dialog answered although nothing was written. A caller sees the failure
    // only through the message.
    EXPECT_EQ(Run(dialog), IDOK);
    EXPECT_EQ(Lines(ProfileText()), Lines(before));
    EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
    ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
    EXPECT_EQ(m_messages.m_arrMessages[0].id, IDS_CMDINFO_SAVE_FAILED);
    // The message carries the status as its only insert, written as a decimal number.
    EXPECT_EQ(m_messages.m_arrMessages[0].inserts, QStringList{QString::number(CNVSTATUS_NO_DATA_ROW)});
    EXPECT_EQ(m_messages.m_arrMessages[0].style, unsigned(MB_ICONERROR));
    // The older edit must still work and not merely be reported as possible, so it is undone and
    // its part has to be gone.
    CommandManager::GetInstance()->Undo();
    EXPECT_FALSE(PartLabels(m_pBlock).contains("UserPart"));
}

TEST_F(CmdInfoLoad, AWriteThatFailsHalfwayIsTakenBack)
{
    // Without a frame no part can be added: the error clear goes into the
    // parts that exist, the read command then finds no argument part.
    ASSERT_EQ(Save({ErrorClear("Old")}), CNVSTATUS_OK);
    // Starts from an empty history, so the single edit made next is all that can be in it.
    CommandManager::GetInstance()->Clear();
    EditSomething();
    // Leaves nothing to undo and one entry to redo. A command that is run normally drops the redo
    // entries, so this shows whether the failed write put them back.
    CommandManager::GetInstance()->Undo();  // something to redo
    const QStringList before = ProfileText();
    // A copy of the pointers, compared at the end. Equal pointers mean that the old elements came
    // back and not new ones of equal content.
    const CMSF_Profile_ElemArray oldElements = Messages()->m_arrElems;

    // The null frame is what makes the write fail halfway. The load does not need a frame and
    // succeeds.
    CCmdInfoController controller(&m_utility, nullptr);
    CDataCmdOperator rows;
    ASSERT_EQ(controller.Load(rows), CNVSTATUS_OK);
    // Field 1 is the name. The changed name makes the first half of the write leave a difference
    // in the profile, so taking it back can be seen.
    rows.GetRows().GetAt(0)->SetText(1, "New");
    rows.GetRows().Add(Command(CMDKIND_READ, "R", "", "0", Rows(CMDROW_DETAIL, {Detail("WORD")})));
    EXPECT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_NO_TARGET);
    EXPECT_EQ(Lines(ProfileText()), Lines(before));
    EXPECT_EQ(Messages()->m_arrElems, oldElements);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    // The redo entry from before the write is still there, so the history was given back in both
    // directions.
    EXPECT_TRUE(CommandManager::GetInstance()->CanRedo());

    // The loaded nodes still stand for the profile: a later OK removes the
    // old data all the same.
    ASSERT_EQ(controller.GetCommands().size(), 1u);
    // Would find nothing to remove if the write that was taken back had left the commands pointing
    // at elements that are no longer in the profile.
    controller.RemoveGeneratedData();
    EXPECT_EQ(Labels(Messages()), QStringList{});
}

// The finds by label and the copies of members of the opening and of OK
// grow with the commands, not faster: at four times the commands they look
// at no more than five times the labels and copy no more than five times
// the members. A find that walks a part where an index answers it, or a
// member taken out or put in its place one at a time, makes them grow with
// the square of the commands. (What a find costs within the index's hash
// is the label hash's own test, CnvNode.TheLabelHashKeepsEachFindToAFewCompares.)
TEST_F(CmdInfoLoad, TheFindsOfTheOpeningAndOfOkGrowWithTheCommands)
{
    // The counts of one run at a given number of commands, taken apart so that a failure tells
    // whether the opening, the write or the copying grew too fast.
    struct ST_WORK {
        quint64 nOpening = 0;
        quint64 nOk = 0;
        quint64 nCopied = 0;
    };
    const auto work = [this](int nCommands) {
        ClearParts();
        CDataCmdOperator written;
        // The rows are made by hand here, so their kind has to be set; Load does that itself.
        written.GetRows().SetKind(CMDROW_INFO);
        for (int i = 0; i < nCommands; ++i) {
            // Each command gets an address of its own, written in hexadecimal without a prefix:
            // 1000 for the first, 1001 for the second.
            const QString address = QString::number(0x1000 + i, 16);
            // Reads and writes take turns, so both kinds and their argument parts take part in the
            // count.
            written.GetRows().Add(Command(i % 2 ? CMDKIND_READ : CMDKIND_WRITE, QStringLiteral("command %1").arg(i),
                                          QStringLiteral("note %1").arg(i), address,
                                          Rows(CMDROW_DETAIL, {Detail(i % 2 ? "WORD" : "INT16")}),
                                          Rows(CMDROW_ADDR_SET, {Address("Unit1", address)})));
        }
        // Saved through a controller that ends with the statement, so its work is not in the
        // counts of the one that is measured.
        EXPECT_EQ(CCmdInfoController(&m_utility, &m_frame).Save(written), CNVSTATUS_OK);
        CommandManager::GetInstance()->Clear();

        CCmdInfoController controller(&m_utility, &m_frame);
        CDataCmdOperator rows;
        EXPECT_EQ(controller.Load(rows), CNVSTATUS_OK);
        EXPECT_EQ(rows.GetRows().GetSize(), nCommands);
        ST_WORK done;
        // The controller is new, so what its index has counted up to here is the work of the
        // opening alone.
        done.nOpening = controller.GetLabelIndex().GetLabelsLookedAt();
        EXPECT_EQ(controller.ReplaceGeneratedData(rows), CNVSTATUS_OK);
        // The counter runs on from the opening, so its share has to be taken off to get the work
        // of the write.
        done.nOk = controller.GetLabelIndex().GetLabelsLookedAt() - done.nOpening;
        done.nCopied = controller.GetMembersCopied();
        return done;
    };
    // At four times the commands, work in step with them grows 4 times and work with their square
    // 16 times. The limit of 5 lies between the two, with room for a fixed share. Counts are
    // compared and not times, so the speed of the machine plays no part.
    const ST_WORK small = work(64);
    const ST_WORK large = work(256);
    EXPECT_LE(large.nOpening, 5 * small.nOpening) << small.nOpening << " labels at 64 commands";
    EXPECT_LE(large.nOk, 5 * small.nOk) << small.nOk << " labels at 64 commands";
    EXPECT_LE(large.nCopied, 5 * small.nCopied) << small.nCopied << " members copied at 64 commands";
    // If a counter stood at 0, both sides of its limit would be 0 and the compare would pass
    // without saying anything.
    EXPECT_GT(small.nCopied, 0u);
    EXPECT_GT(small.nOpening, 0u);
    EXPECT_GT(small.nOk, 0u);
}

// ---------------------------------------------------------------- journal

TEST_F(CmdInfoLoad, JournalUndoesItsCommandsAndKeepsTheRedoHistory)
{
    CMSF_Profile_PartInfo* pKept = AddPart(m_pBlock, "Kept", PARTTYPE_ENUM);
    CMSF_Profile_ElemInfo* pOld = AddElem(pKept, "Old");
    CMSF_Profile_PartInfo* pGone = AddPart(m_pBlock, "Gone", PARTTYPE_ENUM);
    // The edit and its Undo leave one entry to redo, which the journal has to bring through the
    // commands run below.
    EditSomething();
    CommandManager::GetInstance()->Undo();
    const QStringList before = ProfileText();
    {
        CCmdInfoEditJournal journal;
        // Called before the part is touched, as the journal has to know the members the part had
        // in order to put them back.
        journal.RecordPart(pKept);
        // The element is taken out of the list and handed to the journal, which must not free it
        // yet: it is expected back in the part below.
        journal.DiscardElement(pKept->m_arrElems.takeFirst());
        AddElem(pKept, "New");
        // Changes made straight on a recorded part and commands run through the frame are taken
        // back in different ways. Each command is therefore counted right after it ran; one not
        // counted would stay in the history when the journal goes.
        DeleteProfileNode(&m_frame, pGone);
        journal.CountCommand();
        ASSERT_NE(FindOrAddPart(&m_frame, "Added", m_pBlock, PARTTYPE_ENUM), nullptr);
        journal.CountCommand();
        // Checks the state inside the scope, so that the compare after it cannot pass just because
        // nothing had been changed.
        EXPECT_EQ(PartLabels(m_pBlock), (QStringList{"Kept", "Added"}));
        // Going out of scope unconfirmed takes it all back.
    }
    EXPECT_EQ(Lines(ProfileText()), Lines(before));
    // The same element and not a copy, so other pointers to it are still good after the write was
    // taken back.
    EXPECT_EQ(pKept->m_arrElems.value(0), pOld);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    // Running the two commands would normally have cost the redo entry; the journal has put it
    // back.
    EXPECT_TRUE(CommandManager::GetInstance()->CanRedo());

    {
        CCmdInfoEditJournal journal;
        journal.RecordPart(pKept);
        journal.DiscardElement(pKept->m_arrElems.takeFirst());
        // Confirms the changes, so leaving the scope takes nothing back. The redo entry goes with
        // it, since it belongs to a state the profile no longer has.
        journal.Commit();
    }
    EXPECT_EQ(Labels(pKept), QStringList{});
    EXPECT_FALSE(CommandManager::GetInstance()->CanRedo());
}

