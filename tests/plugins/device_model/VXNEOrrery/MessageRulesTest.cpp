// The rules of VXNEOrrery on the QORD messages, methods and parameters of a
// COMM_IF section: device addresses and handshake operands, the automatic
// parameter-setting message, the error-history chain, duplicated parameter
// addresses and AutoSettingType. Each case adds its fault to a complete
// profile that the plug-in finds nothing in.

#include "tests/plugins/device_model/VXNEOrrery/PluginFixture.h"

#include <functional>
#include <memory>

namespace {

using namespace ValueTest;
using namespace VXNEOrreryTest;

// Distinctive pieces of the message texts.
const QString kAutoParameterText = QStringLiteral("MESSAGE part for the slave station parameter automatic setting.");
// Reads "MESSAGE part for", while the text for a section without the message reads "MESSAGE for".
// A search for one therefore does not pick up the other, which the last block of
// ErrorHistoryAcrossSections relies on.
const QString kErrorHistoryText = QStringLiteral("MESSAGE part for acquiring error history information.");
const QString kDeviceBitsText = QStringLiteral("use all bits from the 1st bit to the 16th bit.");
const QString kAddressFormatText = QStringLiteral("Check the address format specifications of devices.");
const QString kFrameTypeText = QStringLiteral("Check the description specifications of REQUEST_TYPE item.");
const QString kResponseTypeText = QStringLiteral("This item cannot be set when RESPONSE_TYPE item is omitted.");
const QString kDuplicatedText = QStringLiteral("are duplicated in");
const QString kOmittedText = QStringLiteral("cannot be omitted.");
const QString kAutoMissingText = QStringLiteral("MESSAGE for automatic parameter setting must be described");
const QString kBatchOnlyText = QStringLiteral("The parameter related information cannot be described");
const QString kMessagePrefixText = QStringLiteral("LABEL which starts with \"QORD_P_\"");
const QString kNoDiagSectionText = QStringLiteral("MESSAGE for acquiring error history information is not described.");

// An eight-digit word, a four-digit word and the value placeholder. The faulty variants in
// DirectAutomaticSettingMessage shorten the first word to four digits or add text at the end, and
// both are expected to be reported.
const QString kRequestData = QStringLiteral("<0x00001000><0x0001><$(*.VALUE)>");
// Matches kRequestData entry by entry: DWORD for 0x00001000, WORD for 0x0001 and the DATATYPE
// placeholder for the value. Change the two constants together.
const QString kRequestDataType = QStringLiteral("<DWORD><WORD><$(*.DATATYPE)>");

// The complete profile with room for the faults of one case.
class CCase
{
public:
    CCase() : m_profile(QString::fromUtf8(kCompleteProfile), TSN_BASE_KIND)
    {
        // Runs before the sections are looked up and before the snapshot below, so whatever it
        // fills in is also part of each section that CopyCommIf makes.
        CompleteForTsn(m_profile);
        m_pCommIf = m_profile.FindSection(QStringLiteral("CommIfSection"));
        m_pBlock = m_profile.FindSection(QStringLiteral("BlockSection"));
        // The snapshot has to be taken here, before a derived constructor or a test adds parts.
        // Taken later, CopyCommIf would repeat those parts in the new section and change which
        // faults are expected there.
        m_pPristineCommIf = std::make_unique<CMSF_Profile_SectionInfo>(*m_pCommIf);
    }

    // Points into m_profile. Callers may change the section through it but must not delete it.
    CMSF_Profile_SectionInfo* CommIf() const { return m_pCommIf; }
    CMSF_Profile_SectionInfo* Block() const { return m_pBlock; }

    // Another COMM_IF section with the same information part and nothing else.
    CMSF_Profile_SectionInfo* CopyCommIf(const QString& label)
    {
        // Copied from the snapshot and not from the live section, so the result is the same
        // however many parts the case has added by now.
        auto* pCopy = new CMSF_Profile_SectionInfo(*m_pPristineCommIf);
        // The copy arrives with the label of its source. It needs one of its own, because
        // references such as "BlockSection.Cmds.ReadDiag" and the expected message locations
        // identify a section by label.
        pCopy->m_strLabel = label;
        m_profile.AddSection(pCopy);
        return pCopy;
    }

    static CMSF_Profile_PartInfo* Part(CMSF_Profile_SectionInfo* pSection, const QString& label, quint32 type)
    {
        return CTestProfile::AddPart(pSection, label, type);
    }

    static CMSF_Profile_ElemInfo* Elem(CMSF_Profile_PartInfo* pPart, const QString& label,
                                       std::initializer_list<CMSF_Profile_ItemInfo*> items)
    {
        return CTestProfile::AddElem(pPart, label, items);
    }

    // Sets the member's own item of the type to the values; none removes it.
    static void Set(CMSF_Profile_ElemInfo* pElem, quint32 type, const QStringList& values,
                    quint32 dataKind = ProfileInnerConst::DATAKIND_ITEM)
    {
        // Removing only unlinks the item.
        std::unique_ptr<CMSF_Profile_ItemInfo> pOld(pElem->FindItem(type, 0));
        // The pointer has to be fetched first, since the item can no longer be found once it is
        // unlinked; pOld then frees it at the end of the function. With several items of one type,
        // this deals with the one at index 0.
        pElem->RemoveItem(type);
        // The test is on the length of the list and not on the text in it. A list holding one
        // blank value still adds an item, which is how a case describes an item that is present
        // but has no content.
        if (!values.isEmpty())
            pElem->AddItem(NewItem(type, values, dataKind));
    }

    CCheckMessageArray Check(IDeviceModelPlugin* pPlugin)
    {
        // Repeated on each call, so a case can be changed and checked again. ErrorHistoryChain
        // does this after repairing one of its two faults.
        PrepareAsFormatCheck(m_profile);
        // Starts empty for each call, so the result of a second check holds no messages of the
        // first.
        CCheckMessageArray messages;
        pPlugin->CheckProfile(&messages, &m_profile);
        return messages;
    }

    CMSF_Profile_ProfileData m_profile;

private:
    // Both pointers refer to sections inside m_profile and stay usable as long as it lives; they
    // own nothing.
    CMSF_Profile_SectionInfo* m_pCommIf = nullptr;
    CMSF_Profile_SectionInfo* m_pBlock = nullptr;
    std::unique_ptr<CMSF_Profile_SectionInfo> m_pPristineCommIf;
};

// "section|part|row|itemType" of the errors whose text holds the piece.
QStringList Where(const CCheckMessageArray& messages, const QString& piece)
{
    // Keeps the order in which the plug-in reported the messages. The tests compare whole lists,
    // so they also fix the order of the messages, and a message given twice shows up as two equal
    // entries.
    QStringList out;
    for (const _ST_KVD_CHECK_MESSAGE& m : messages) {
        if (!m.strText.contains(piece))
            continue;
        // A message of another severity fails the test here but is still listed, so the comparison
        // in the caller shows its location as well.
        EXPECT_EQ(m.nSeverity, 0) << m.strText.toStdString();
        // nRow counts from 0, while the "No." in the text counts from 1: a message about "No.7"
        // appears here with row 6. A message about a section as a whole has no part and gives
        // "CommIfSection||0|0".
        out.append(QStringLiteral("%1|%2|%3|%4").arg(m.strSection, m.strPart).arg(m.nRow).arg(m.nItemType));
    }
    return out;
}

QStringList TextsWith(const CCheckMessageArray& messages, const QString& piece)
{
    // Callers that expect a certain message use value(n) on the result. With too few messages that
    // yields an empty string, so the comparison fails instead of an index running out of range.
    QStringList out;
    for (const _ST_KVD_CHECK_MESSAGE& m : messages) {
        if (m.strText.contains(piece))
            out.append(m.strText);
    }
    return out;
}

using CMessageRulesTest = CPluginFixture;

TEST_F(CMessageRulesTest, CompleteProfileGivesNothing)
{
    CCase c;
    // The baseline for the other tests: with no fault added there are no messages at all, so what
    // they find comes from the parts they add.
    EXPECT_TRUE(c.Check(m_pPlugin).isEmpty());
}

// ---------------------------------------------------------------- device addresses and method operands

TEST_F(CMessageRulesTest, DeviceAddressesAgainstTheirDataTypes)
{
    CCase c;
    // The position of an entry in the table is its row in this part, and the expected locations
    // use that number. New entries belong at the end, or the rows below have to be renumbered.
    CMSF_Profile_PartInfo* pInputs = CCase::Part(c.CommIf(), "Inputs", PARTTYPE_COMM_IF_INPUT);
    // For a word device the start bit plus the size must stay within 16: RWw10.F with BOOL gives
    // 15 + 1 = 16 and passes, RWw10.1 with WORD gives 1 + 16 = 17 and does not. RWw10 with DWORD
    // passes because it starts on a whole word.
    const struct {
        const char* assign;
        const char* dataType;  // none: the member has no DATATYPE
    } inputs[] = {
        {"RX0", "INT32"},      // above 16 bits from bit 0, whole words
        {"RWr0.8", "UINT12"},  // 8 + 12 crosses the word
        {"RX01", "BOOL"},      // leading zero
        {"RWw10.F", "BOOL"},   // 15 + 1 fits
        {"RWw10.1", "WORD"},
        {"RWw10", "DWORD"},
        {"RWw10.1", "DWORD"},  // above 16 bits with a bit offset
        {"XX1", nullptr},      // nothing to check against
        // A bit device's number holds the whole value, one number per word:
        // there is no bit within a word to start from.
        {"RX1", "UINT16"},
        {"RY8", "UINT32"},
    };
    for (const auto& input : inputs) {
        // The size is read before the member is added, so the labels run in0, in1 and so on, and
        // each equals the row.
        CMSF_Profile_ElemInfo* pElem = CCase::Elem(pInputs, QStringLiteral("in%1").arg(pInputs->m_arrElems.size()),
                                                   {NewItem(ITEMTYPE_ASSIGN, {input.assign})});
        if (input.dataType)
            CCase::Set(pElem, ITEMTYPE_DATATYPE, {input.dataType});
    }
    CMSF_Profile_PartInfo* pMethods = CCase::Part(c.CommIf(), "Methods", PARTTYPE_METHOD);
    // Two registers against one data type: the lists differ, nothing is compared.
    CCase::Elem(pMethods, "Write",
                {NewItem(ITEMTYPE_WRITE_REGISTER, {"RWw0", "RWw01"}), NewItem(ITEMTYPE_WRITE_DATATYPE, {"WORD"})});
    // One register against one data type, so this pair is compared: 8 + 16 = 24 bits do not fit in
    // the word. It is row 1, behind Write.
    CCase::Elem(pMethods, "Read",
                {NewItem(ITEMTYPE_READ_REGISTER, {"RWr5.8"}), NewItem(ITEMTYPE_READ_DATATYPE, {"WORD"})});
    CMSF_Profile_PartInfo* pLayout = CCase::Part(c.CommIf(), "Layout", PARTTYPE_STRUCT);
    // 3 + 1 = 4 bits, within the word, so this member is absent from both expected lists.
    CCase::Elem(pLayout, "a", {NewItem(ITEMTYPE_OFFSET, {"10.3"}), NewItem(ITEMTYPE_DATATYPE, {"BOOL"})});
    // The hexadecimal digit F is bit 15, and 15 + 16 = 31 crosses the word.
    CCase::Elem(pLayout, "b", {NewItem(ITEMTYPE_OFFSET, {"10.F"}), NewItem(ITEMTYPE_DATATYPE, {"WORD"})});
    // An OFFSET without a bit part is a format fault even for a whole WORD, unlike the ASSIGN
    // value RWw10 above, which passes without one.
    CCase::Elem(pLayout, "c", {NewItem(ITEMTYPE_OFFSET, {"10"}), NewItem(ITEMTYPE_DATATYPE, {"WORD"})});

    const CCheckMessageArray messages = c.Check(m_pPlugin);
    // Numbers in the last field are item types: 13 is ASSIGN and 17 is OFFSET. The parts come in
    // the order in which they were added to the section.
    EXPECT_EQ(Where(messages, kDeviceBitsText),
              (QStringList{"CommIfSection|Inputs|1|13", "CommIfSection|Inputs|4|13", "CommIfSection|Inputs|6|13",
                           "CommIfSection|Methods|1|26", "CommIfSection|Layout|1|17"}));
    // The two lists share no location: an address is reported either for its form or for its bits.
    // RX01 fails on its leading zero, although a single BOOL would fit.
    EXPECT_EQ(Where(messages, kAddressFormatText),
              (QStringList{"CommIfSection|Inputs|2|13", "CommIfSection|Layout|2|17"}));
    // The text counts the member as No.2 where the list above has row 1.
    EXPECT_EQ(TextsWith(messages, "RWr0.8").value(0),
              "**Error** CommIfSection section, Inputs part, [No.2, ASSIGN item]: The value (RWr0.8) is invalid. "
              "When two or more word devices are used, use all bits from the 1st bit to the 16th bit.");
    EXPECT_EQ(TextsWith(messages, "(RX01)").value(0),
              "**Error** CommIfSection section, Inputs part, [No.3, ASSIGN item]: The value (RX01) is invalid. "
              + kAddressFormatText);
}

TEST_F(CMessageRulesTest, HandshakeOperandsOfMethods)
{
    CCase c;
    // Each member gets a single item and no data type, so what is judged is the operand's own
    // form.
    CMSF_Profile_PartInfo* pMethods = CCase::Part(c.CommIf(), "Handshake", PARTTYPE_METHOD);
    const struct {
        quint32 itemType;
        QStringList values;
        // Where an item has several values, the message names the one that fails, as with RZ=OFF.
        // A condition is a single value and is named in full, including the parts that are
        // correct.
        const char* reported;  // the value the message names; none: passes
    } cases[] = {
        {ITEMTYPE_ERR_REGISTER, {"XX1"}, "XX1"},
        {ITEMTYPE_ERR_REGISTER, {"RWr10"}, nullptr},
        {ITEMTYPE_REQ_FLAG, {"RY10=ON"}, nullptr},
        {ITEMTYPE_REQ_FLAG, {"RY01=ON"}, "RY01=ON"},
        {ITEMTYPE_REQ_FLAG, {"RY10=ON", "RZ=OFF"}, "RZ=OFF"},  // the entry that fails
        {ITEMTYPE_END_CONDITION, {"WAIT(100),RX10==1"}, nullptr},
        {ITEMTYPE_END_CONDITION, {"WAIT(100),XY10==1"}, "WAIT(100),XY10==1"},
        {ITEMTYPE_INTERLOCK, {"RX10==1&&RX11==0"}, nullptr},
        {ITEMTYPE_INTERLOCK, {"RX10==1&&RZ11==0"}, "RX10==1&&RZ11==0"},
        {ITEMTYPE_ERR_CONDITION, {"RX10"}, "RX10"},  // no condition at all
    };
    QStringList expected;
    for (const auto& item : cases) {
        // Taken before the member is added, so it is both the number in the label and the row that
        // the message will carry.
        const qsizetype row = pMethods->m_arrElems.size();
        CCase::Elem(pMethods, QStringLiteral("m%1").arg(row), {NewItem(item.itemType, item.values)});
        if (item.reported)
            expected.append(QStringLiteral("CommIfSection|Handshake|%1|%2 (%3)").arg(row).arg(item.itemType).arg(item.reported));
    }

    const CCheckMessageArray messages = c.Check(m_pPlugin);
    // Where gives no value, and these cases need to know which of an item's values was named, so
    // the list is built here with the value appended.
    QStringList found;
    for (const _ST_KVD_CHECK_MESSAGE& m : messages) {
        // The value is cut out between "The value (" and the next ") is". Parentheses inside it
        // survive: in "(WAIT(100),XY10==1) is" the one after 100 is followed by a comma and does
        // not end the cut.
        if (m.strText.contains(kAddressFormatText))
            found.append(QStringLiteral("%1|%2|%3|%4 (%5)")
                             .arg(m.strSection, m.strPart)
                             .arg(m.nRow)
                             .arg(m.nItemType)
                             .arg(m.strText.section(QLatin1String("The value ("), 1).section(QLatin1String(") is"), 0, 0)));
    }
    // Exact equality also covers the entries that should pass: a message for one of them would be
    // an extra element.
    EXPECT_EQ(found, expected);
}

// ---------------------------------------------------------------- automatic parameter setting

// Parameters p1, p2 and a constant; an individual parameter message writing
// p1 through W1; and the automatic message "Auto" writing every parameter.
struct CAutoCase : CCase {
    // The base constructor has already built the profile and taken its snapshot, so the parts
    // added here do not appear in sections made by CopyCommIf.
    CAutoCase()
    {
        // Three different addresses, RWw0 to RWw2, so that no address is duplicated until a test
        // makes it so. The rows are p1 0, p2 1 and pc 2.
        pParams = Part(CommIf(), "Params", PARTTYPE_COMM_IF_PARAMETER);
        pP1 = Elem(pParams, "p1", {NewItem(ITEMTYPE_DATATYPE, {"WORD"}), NewItem(ITEMTYPE_ASSIGN, {"RWw0"})});
        Elem(pParams, "p2", {NewItem(ITEMTYPE_DATATYPE, {"WORD"}), NewItem(ITEMTYPE_ASSIGN, {"RWw1"})});
        Elem(pParams, "pc", {NewItem(ITEMTYPE_DATATYPE, {"CONST WORD"}), NewItem(ITEMTYPE_ASSIGN, {"RWw2"})});
        pMsgs = Part(CommIf(), "Msgs", PARTTYPE_MESSAGE);
        // Added first, so the automatic message is row 0 of Msgs, followed by Ind at 1 and W1 at
        // 2. The first message a test adds is row 3. The expected locations depend on this order.
        pAuto = Elem(pMsgs, "Auto",
                     {NewItem(ITEMTYPE_MESSAGE_TYPE, {"AUTO_PARAMETER"}), NewItem(ITEMTYPE_TARGET, {"Params.*"}),
                      NewItem(ITEMTYPE_REQUEST_DATA, {kRequestData}),
                      NewItem(ITEMTYPE_REQUEST_DATATYPE, {kRequestDataType})});
        // An individual message in sequence form: it writes nothing itself, but has SEQ_TARGET as
        // its target and lists the writing messages in RELATED_MESSAGE.
        Elem(pMsgs, "Ind",
             {NewItem(ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}), NewItem(ITEMTYPE_TARGET, {"SEQ_TARGET"}),
              NewItem(ITEMTYPE_RELATED_MESSAGE, {"<SEQ Msgs.W1>"})});
        // The message that does the writing for Ind. It makes p1 a parameter written individually,
        // which is why the automatic message must cover p1 too.
        pW1 = Elem(pMsgs, "W1",
                   {NewItem(ITEMTYPE_MESSAGE_TYPE, {"OTHER"}), NewItem(ITEMTYPE_TARGET, {"Params.p1"}),
                    NewItem(ITEMTYPE_REQUEST_DATA, {kRequestData})});
    }

    // Shortcuts for the tests into members that belong to the profile.
    CMSF_Profile_PartInfo* pParams = nullptr;
    CMSF_Profile_PartInfo* pMsgs = nullptr;
    CMSF_Profile_ElemInfo* pP1 = nullptr;
    CMSF_Profile_ElemInfo* pAuto = nullptr;
    CMSF_Profile_ElemInfo* pW1 = nullptr;
};

TEST_F(CMessageRulesTest, DirectAutomaticSettingMessage)
{
    const struct {
        const char* name;
        std::function<void(CAutoCase&)> fault;
        // The item types used here are 21 for TARGET, 37 for MESSAGE_TYPE, 40 for REQUEST_DATA, 41
        // for REQUEST_DATATYPE and 1 for the label. A location listed twice stands for two
        // separate messages.
        QStringList expected;  // "row|itemType" in the Msgs part
    } cases[] = {
        {"well formed", [](CAutoCase&) {}, {}},
        {"no TARGET", [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_TARGET, {}); }, {"0|21"}},
        // Not a list, and then nothing of p1 is written either.
        {"single reference", [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_TARGET, {"Params.p1"}); },
         {"0|21", "0|21"}},
        {"texts without *", [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_TARGET, {"Params.p1", "Params.p2"}); },
         {"0|21"}},
        {"target outside the parameters",
         [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_TARGET, {"Params.*", "Msgs.Ind"}); }, {"0|21", "0|21"}},
        {"QORD label", [](CAutoCase& c) { c.pAuto->m_strLabel = "QORDAuto"; }, {"0|1"}},
        {"short first word",
         [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_REQUEST_DATA, {"<0x1000><0x0001><$(*.VALUE)>"}); },
         {"0|40"}},
        {"lower-case digits",
         [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_REQUEST_DATA, {"<0x0000abcd><0x00ef><$(*.VALUE)>"}); }, {}},
        {"text after the placeholder",
         [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_REQUEST_DATA, {kRequestData + "x"}); }, {"0|40"}},
        {"no REQUEST_DATATYPE", [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_REQUEST_DATATYPE, {}); }, {"0|41"}},
        {"lower-case data types",
         [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_REQUEST_DATATYPE, {"<dword><word><$(*.datatype)>"}); }, {}},
        {"REQUEST_TYPE with a value", [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_REQUEST_TYPE, {"5"}); },
         {"0|" + QString::number(ITEMTYPE_REQUEST_TYPE)}},
        {"empty REQUEST_TYPE", [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_REQUEST_TYPE, {""}); }, {}},
        // Items no column shows are kept, not judged: a type the MESSAGE
        // part has no column for, a second item behind the column's own.
        {"DEFAULT with a value", [](CAutoCase& c) { CCase::Set(c.pAuto, ITEMTYPE_DEFAULT, {"5"}); }, {}},
        {"second REQUEST_TYPE with a value",
         [](CAutoCase& c) {
             CCase::Set(c.pAuto, ITEMTYPE_REQUEST_TYPE, {""});
             // Added directly because a second call of Set would replace the first item instead of
             // putting another behind it.
             c.pAuto->AddItem(NewItem(ITEMTYPE_REQUEST_TYPE, {"5"}));
         },
         {}},
        // A second one is reported alone; the form of neither is examined.
        {"second automatic message",
         [](CAutoCase& c) { CCase::Elem(c.pMsgs, "Auto2", {NewItem(ITEMTYPE_MESSAGE_TYPE, {"AUTO_PARAMETER"})}); },
         {"3|37"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Built anew in each round, so the fault of one entry does not carry over into the next.
        CAutoCase c;
        test.fault(c);
        QStringList expected;
        for (const QString& at : test.expected)
            expected.append("CommIfSection|Msgs|" + at);
        // Messages with other texts are ignored here, so a fault may trigger further rules without
        // failing the case.
        EXPECT_EQ(Where(c.Check(m_pPlugin), kAutoParameterText), expected);
    }
}

TEST_F(CMessageRulesTest, AutomaticSettingMessageAsSequence)
{
    CAutoCase c;
    // Turns the automatic message into the form Ind has: the target becomes SEQ_TARGET, the
    // request items go, and RELATED_MESSAGE names the messages that write.
    CCase::Set(c.pAuto, ITEMTYPE_TARGET, {"SEQ_TARGET"});
    CCase::Set(c.pAuto, ITEMTYPE_REQUEST_DATA, {});
    CCase::Set(c.pAuto, ITEMTYPE_REQUEST_DATATYPE, {});
    // A filled COMMENT is accepted on this message, whereas the error-history message is reported
    // for one.
    CCase::Set(c.pAuto, ITEMTYPE_COMMENT, {"allowed"});
    // Gone does not exist and gives the message at row 0, type 45. It stands between two existing
    // names to show that the entries behind it are still examined.
    CCase::Set(c.pAuto, ITEMTYPE_RELATED_MESSAGE, {"<SEQ Msgs.A1><SEQ Msgs.Gone><SEQ Msgs.A2>"});
    // Row 3, a correct writing message. Its target Params.* also covers p1, so no message says
    // that p1 is left out.
    CCase::Elem(c.pMsgs, "A1",
                {NewItem(ITEMTYPE_MESSAGE_TYPE, {"OTHER"}), NewItem(ITEMTYPE_TARGET, {"Params.*"}),
                 NewItem(ITEMTYPE_REQUEST_DATA, {kRequestData}), NewItem(ITEMTYPE_REQUEST_DATATYPE, {kRequestDataType})});
    // "OTHER" is required, and RELATED_MESSAGE has no place on a writing message.
    CCase::Elem(c.pMsgs, "A2",
                {NewItem(ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}), NewItem(ITEMTYPE_TARGET, {"Params.*"}),
                 NewItem(ITEMTYPE_REQUEST_DATA, {kRequestData}), NewItem(ITEMTYPE_REQUEST_DATATYPE, {kRequestDataType}),
                 NewItem(ITEMTYPE_RELATED_MESSAGE, {"Msgs.A1"})});

    const CCheckMessageArray messages = c.Check(m_pPlugin);
    // A2 is row 4, since Auto, Ind, W1 and A1 come before it. Its two faults, the type and the
    // RELATED_MESSAGE item, are reported separately.
    EXPECT_EQ(Where(messages, kAutoParameterText),
              (QStringList{"CommIfSection|Msgs|0|45", "CommIfSection|Msgs|4|37", "CommIfSection|Msgs|4|45"}));
    EXPECT_EQ(TextsWith(messages, kAutoParameterText).value(1),
              "**Error** CommIfSection section, Msgs part, [No.5, MESSAGE_TYPE item]: The value is invalid. Check the "
              "description specifications of "
                  + kAutoParameterText);
}

TEST_F(CMessageRulesTest, AutomaticMessageWritesWhatIndividualMessagesWrite)
{
    // The automatic message reaches only Other.q; p1 must be covered by a
    // member described alike.
    const struct {
        const char* name;
        // Receives q, the parameter that the automatic message reaches, so that an entry can
        // change it, p1 or both. Before the change they agree in DATATYPE and ASSIGN.
        std::function<void(CAutoCase&, CMSF_Profile_ElemInfo* q)> change;
        bool bReported;
    } cases[] = {
        {"alike", [](CAutoCase&, CMSF_Profile_ElemInfo*) {}, false},
        // The profile file holds no LABEL item (a member's label is its
        // attribute): what it leaves out makes no two members differ.
        {"another LABEL item",
         [](CAutoCase& c, CMSF_Profile_ElemInfo* q) {
             CCase::Set(c.pP1, ITEMTYPE_LABEL, {"p1"});
             CCase::Set(q, ITEMTYPE_LABEL, {"q"});
         },
         false},
        {"another LABEL2",
         [](CAutoCase& c, CMSF_Profile_ElemInfo* q) {
             // LABEL2 does count in the comparison, unlike LABEL in the entry before.
             CCase::Set(c.pP1, ITEMTYPE_LABEL2, {"p1"});
             CCase::Set(q, ITEMTYPE_LABEL2, {"q"});
         },
         true},
        {"another ASSIGN", [](CAutoCase&, CMSF_Profile_ElemInfo* q) { CCase::Set(q, ITEMTYPE_ASSIGN, {"RWw9"}); },
         true},
        {"unit differs only in case",
         [](CAutoCase& c, CMSF_Profile_ElemInfo* q) {
             CCase::Set(c.pP1, ITEMTYPE_ENG_UNIT, {"mm"});
             CCase::Set(q, ITEMTYPE_ENG_UNIT, {"MM"});
         },
         false},
        // A constant parameter never needs the automatic message.
        {"constant parameter",
         [](CAutoCase& c, CMSF_Profile_ElemInfo* q) {
             // The differing address given to q would be reported, as in the entry "another
             // ASSIGN", if p1 still had to be covered.
             CCase::Set(c.pP1, ITEMTYPE_DATATYPE, {"CONST WORD"});
             CCase::Set(q, ITEMTYPE_ASSIGN, {"RWw9"});
         },
         false},
        // A shorter list is simply not alike; the check goes on to the end.
        {"shorter list",
         [](CAutoCase& c, CMSF_Profile_ElemInfo* q) {
             CCase::Set(c.pP1, ITEMTYPE_RANGE, {"1", "2", "3"});
             CCase::Set(q, ITEMTYPE_RANGE, {"1", "2"});
         },
         true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CAutoCase c;
        CMSF_Profile_PartInfo* pOther = CCase::Part(c.CommIf(), "Other", PARTTYPE_COMM_IF_PARAMETER);
        CMSF_Profile_ElemInfo* q =
            CCase::Elem(pOther, "q", {NewItem(ITEMTYPE_DATATYPE, {"WORD"}), NewItem(ITEMTYPE_ASSIGN, {"RWw0"})});
        // Takes Params out of reach of the automatic message. W1 still writes p1, so whether q is
        // like p1 decides the outcome.
        CCase::Set(c.pAuto, ITEMTYPE_TARGET, {"Other.*"});
        test.change(c, q);
        // A later rule's message shows that the check ran to its end.
        CCase::Elem(CCase::Part(c.Block(), "Late", PARTTYPE_BLOCK_PARAMETER), "QORD_P_Late", {});

        const CCheckMessageArray messages = c.Check(m_pPlugin);
        EXPECT_EQ(Where(messages, kAutoParameterText),
                  test.bReported ? QStringList{"CommIfSection|Msgs|0|21"} : QStringList{});
        // Expected in each round, whether or not the comparison reported something.
        EXPECT_EQ(Where(messages, kMessagePrefixText), QStringList{"BlockSection|Late|0|1"});
    }
}

// ---------------------------------------------------------------- frame types and the error-history chain

TEST_F(CMessageRulesTest, FrameTypesAndResponseItems)
{
    // The two runs differ only in the letter case of one REQUEST_TYPE name. It must match exactly,
    // unlike the data types of the automatic message, where lower case is accepted.
    for (bool bBadFrameType : {false, true}) {
        SCOPED_TRACE(bBadFrameType);
        CCase c;
        CMSF_Profile_PartInfo* pFrames = CCase::Part(c.CommIf(), "Frames", PARTTYPE_MESSAGE);
        CCase::Elem(pFrames, "f0",
                    {NewItem(ITEMTYPE_REQUEST_TYPE, {bBadFrameType ? "rdreqst_binary" : "rdReqST_Binary"}),
                     NewItem(ITEMTYPE_RESPONSE_TYPE, {"rdResST_Binary"}), NewItem(ITEMTYPE_ERR_TYPE, {"rdErrMT_ASCII"})});
        // Response items without a RESPONSE_TYPE. Both are faults in both runs, but they are
        // expected to be reported only in the run without the frame-type fault.
        CCase::Elem(pFrames, "f1",
                    {NewItem(ITEMTYPE_RESPONSE_DATA, {"<$(DATA)>"}), NewItem(ITEMTYPE_RESPONSE_DATATYPE, {"<WORD>"})});

        const CCheckMessageArray messages = c.Check(m_pPlugin);
        if (bBadFrameType) {
            // After a frame-type fault the response items are not looked at.
            EXPECT_EQ(TextsWith(messages, kFrameTypeText),
                      QStringList{"**Error** CommIfSection section, Frames part, [No.1, REQUEST_TYPE item]: The value "
                                  "is invalid. " + kFrameTypeText});
            EXPECT_TRUE(Where(messages, kResponseTypeText).isEmpty());
        } else {
            EXPECT_TRUE(Where(messages, kFrameTypeText).isEmpty());
            // One message for each of the two items of f1. f0 has a RESPONSE_TYPE and does not
            // appear.
            EXPECT_EQ(Where(messages, kResponseTypeText),
                      (QStringList{"CommIfSection|Frames|1|43", "CommIfSection|Frames|1|44"}));
        }
    }
}

// An error-history message in the section, leading through a command of
// the section to the block command ReadDiag, its ErrorCode and the codes.
struct CDiagCase : CCase {
    // The chain is message, TARGET, section command, REF, block command, ARGUMENT, ErrorCode,
    // RANGE and ENUM part. The block side is built first, and AddChain then connects the section
    // to it.
    CDiagCase()
    {
        CMSF_Profile_PartInfo* pArgs = Part(Block(), "DiagArgs", PARTTYPE_COMMAND_ARGUMENT);
        // RANGE holds a reference to an ENUM part, not plain values, so it needs its own data
        // kind. A test that replaces it has to pass that kind again, because Set defaults to
        // DATAKIND_ITEM.
        pErrorCode = Elem(pArgs, "ErrorCode",
                          {NewItem(ITEMTYPE_NAME, {"Code"}), NewItem(ITEMTYPE_DATATYPE, {"WORD"}),
                           NewItem(ITEMTYPE_RANGE, {"ErrCodes"}, ProfileInnerConst::DATAKIND_ENUMREF),
                           NewItem(ITEMTYPE_ACCESS, {"R"})});
        CMSF_Profile_PartInfo* pCmds = Part(Block(), "Cmds", PARTTYPE_BLOCK_COMMAND);
        // Two commands with the same argument part, so a chain through ReadDiag2 is complete in
        // itself and differs from the usual one in nothing but the command it reaches.
        for (const char* label : {"ReadDiag", "ReadDiag2"})
            Elem(pCmds, label, {NewItem(ITEMTYPE_NAME, {"Read"}), NewItem(ITEMTYPE_ARGUMENT, {"DiagArgs"})});
        pCodes = Part(Block(), "ErrCodes", PARTTYPE_ENUM);
        // The accepted lengths: one to four digits, and eight. The "codes" entry of
        // ErrorHistoryChain adds one with five digits, which is reported.
        for (const char* code : {"0x1", "0x12", "0x123", "0x1234", "0x12345678"})
            Elem(pCodes, code, {NewItem(ITEMTYPE_CODE, {code})});
        // RELATED_ELE may name an argument part. This is row 5, so codes added by a test start at
        // row 6.
        Elem(pCodes, "related", {NewItem(ITEMTYPE_CODE, {"0xA"}), NewItem(ITEMTYPE_RELATED_ELE, {"DiagArgs"})});
        pMessage = AddChain(CommIf());
    }

    // The message and its command in the section; returns the message.
    static CMSF_Profile_ElemInfo* AddChain(CMSF_Profile_SectionInfo* pSection,
                                           const QString& blockCommand = "BlockSection.Cmds.ReadDiag")
    {
        // Static and given its section, so that it can serve the copies as well as the first
        // section. It adds the parts Commands and Diag, which the section must not have yet.
        Elem(Part(pSection, "Commands", PARTTYPE_COMM_IF_COMMAND), "GetDiag", {NewItem(ITEMTYPE_REF, {blockCommand})});
        // Returned so that a test can relabel or damage this message after the chain is in place.
        return Elem(Part(pSection, "Diag", PARTTYPE_MESSAGE), "P_GetDiagCodeInfo",
                    {NewItem(ITEMTYPE_NAME, {"Diagnosis"}), NewItem(ITEMTYPE_TARGET, {"Commands.GetDiag"}),
                     NewItem(ITEMTYPE_MESSAGE_TYPE, {"OTHER"})});
    }

    CMSF_Profile_ElemInfo* pErrorCode = nullptr;
    CMSF_Profile_PartInfo* pCodes = nullptr;
    CMSF_Profile_ElemInfo* pMessage = nullptr;
};

TEST_F(CMessageRulesTest, ErrorHistoryChain)
{
    const struct {
        const char* name;
        std::function<void(CDiagCase&)> fault;
        QStringList expected;
    } cases[] = {
        {"well formed", [](CDiagCase&) {}, {}},
        // Both faults of the message; the chain stops there.
        {"wrong type and target",
         [](CDiagCase& c) {
             CCase::Set(c.pMessage, ITEMTYPE_MESSAGE_TYPE, {"COMMAND"});
             CCase::Set(c.pMessage, ITEMTYPE_TARGET, {"Commands.Nothing"});
             // A fault further down the chain that is missing from the expected list: it shows
             // that nothing behind the faulty message was examined.
             CCase::Set(c.pErrorCode, ITEMTYPE_DATATYPE, {"UINT16"});
         },
         {"CommIfSection|Diag|0|21", "CommIfSection|Diag|0|37"}},
        {"comment with a value", [](CDiagCase& c) { CCase::Set(c.pMessage, ITEMTYPE_COMMENT, {"note"}); },
         {"CommIfSection|Diag|0|55"}},
        {"command refers to no block command",
         [](CDiagCase& c) {
             // Points the command at itself within its own section instead of at a command of the
             // block.
             CCase::Set(c.CommIf()->FindPart("Commands")->FindElem("GetDiag"), ITEMTYPE_REF, {"Commands.GetDiag"});
         },
         {"CommIfSection|Commands|0|19"}},
        {"argument without ErrorCode", [](CDiagCase& c) { c.pErrorCode->m_strLabel = "Code"; },
         {"BlockSection|Cmds|0|16"}},
        {"ErrorCode as UINT16", [](CDiagCase& c) { CCase::Set(c.pErrorCode, ITEMTYPE_DATATYPE, {"UINT16"}); },
         {"BlockSection|DiagArgs|0|5"}},
        {"ErrorCode written", [](CDiagCase& c) { CCase::Set(c.pErrorCode, ITEMTYPE_ACCESS, {"RW"}); },
         {"BlockSection|DiagArgs|0|11"}},
        {"RANGE names no ENUM",
         [](CDiagCase& c) {
             CCase::Set(c.pErrorCode, ITEMTYPE_RANGE, {"DiagArgs"}, ProfileInnerConst::DATAKIND_ENUMREF);
         },
         {"BlockSection|DiagArgs|0|8"}},
        {"codes",
         [](CDiagCase& c) {
             // The four additions take rows 6 to 9: five digits, no hexadecimal prefix, no CODE at
             // all, and a RELATED_ELE that names an ENUM part. Each is reported, so one bad code
             // does not stop the check of the next.
             CCase::Elem(c.pCodes, "five", {NewItem(ITEMTYPE_CODE, {"0x12345"})});
             CCase::Elem(c.pCodes, "decimal", {NewItem(ITEMTYPE_CODE, {"100"})});
             CCase::Elem(c.pCodes, "none", {});
             CCase::Elem(c.pCodes, "wrongPart",
                         {NewItem(ITEMTYPE_CODE, {"0xB"}), NewItem(ITEMTYPE_RELATED_ELE, {"ErrCodes"})});
         },
         {"BlockSection|ErrCodes|6|18", "BlockSection|ErrCodes|7|18", "BlockSection|ErrCodes|8|18",
          "BlockSection|ErrCodes|9|51"}},
        // Found for the section, but the chain needs the exact label.
        {"label in lower case",
         [](CDiagCase& c) {
             c.pMessage->m_strLabel = "p_getdiagcodeinfo";
             // A target that does not exist is reported under the exact label, as in "wrong type
             // and target". No message here means that the chain was not followed.
             CCase::Set(c.pMessage, ITEMTYPE_TARGET, {"Commands.Nothing"});
         },
         {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CDiagCase c;
        test.fault(c);
        EXPECT_EQ(Where(c.Check(m_pPlugin), kErrorHistoryText), test.expected);
    }

    CDiagCase c;
    // Two faults at different depths of the chain. ACCESS comes first and ends the check, so the
    // bad RELATED_ELE is not reported yet.
    CCase::Set(c.pErrorCode, ITEMTYPE_ACCESS, {"RW"});
    CCase::Elem(c.pCodes, "wrongPart", {NewItem(ITEMTYPE_CODE, {"0xB"}), NewItem(ITEMTYPE_RELATED_ELE, {"ErrCodes"})});
    EXPECT_EQ(TextsWith(c.Check(m_pPlugin), kErrorHistoryText),
              QStringList{"**Error** BlockSection section, DiagArgs part, [No.1, ACCESS item]: The value is invalid. "
                          "Check the description specifications of " + kErrorHistoryText});
    // With ACCESS repaired, the same case is checked again and now reaches the codes. The member
    // wrongPart is row 6 and so appears as No.7.
    CCase::Set(c.pErrorCode, ITEMTYPE_ACCESS, {"R"});
    // RELATED_ELE has no name in the messages.
    EXPECT_EQ(TextsWith(c.Check(m_pPlugin), kErrorHistoryText),
              QStringList{"**Error** BlockSection section, ErrCodes part, [No.7,  item]: The value is invalid. "
                          "Check the description specifications of " + kErrorHistoryText});
}

TEST_F(CMessageRulesTest, ErrorHistoryAcrossSections)
{
    {
        // One block command for the whole profile: the second section's
        // command leads elsewhere.
        CDiagCase c;
        // The copy has no message of its own until AddChain adds one. Its command leads to
        // ReadDiag2, while the first section leads to ReadDiag.
        CDiagCase::AddChain(c.CopyCommIf("CommIf2"), "BlockSection.Cmds.ReadDiag2");
        // The first section passes and the later one is reported, at the REF item of its command.
        EXPECT_EQ(Where(c.Check(m_pPlugin), kErrorHistoryText), QStringList{"CommIf2|Commands|0|19"});
    }
    {
        // Only the second of three sections describes the message; a label
        // in lower case counts for the fourth.
        CDiagCase c;
        // Relabelling takes the message away from the first section. A missing message is a fault
        // only when another section has one: the complete profile has none and gives no messages.
        c.pMessage->m_strLabel = "Other";
        CDiagCase::AddChain(c.CopyCommIf("CommIf2"));
        // Left without the message, so it is expected in the list next to the first section.
        c.CopyCommIf("CommIf3");
        // Here the label is in capitals throughout. The section still counts as having the
        // message, so CommIf4 is not in the expected list.
        CDiagCase::AddChain(c.CopyCommIf("CommIf4"))->m_strLabel = "P_GETDIAGCODEINFO";
        const CCheckMessageArray messages = c.Check(m_pPlugin);
        // These messages concern a section as a whole, so they carry no part and zeros for row and
        // item type.
        EXPECT_EQ(Where(messages, kNoDiagSectionText),
                  (QStringList{"CommIfSection||0|0", "CommIf3||0|0"}));
        EXPECT_TRUE(Where(messages, kErrorHistoryText).isEmpty());
    }
}

// ---------------------------------------------------------------- parameter addresses and AutoSettingType

TEST_F(CMessageRulesTest, DuplicatedParameterAddresses)
{
    CAutoCase c;
    // p2 gets p1's address; a second individual message writes it.
    CCase::Set(c.pParams->FindElem("p2"), ITEMTYPE_ASSIGN, {"RWw0"});
    // Ind2 leads to W2, which writes p2, just as Ind leads to W1 and p1. This gives two parameters
    // at RWw0 that are both written by individual messages of the same part.
    CCase::Elem(c.pMsgs, "Ind2",
                {NewItem(ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}), NewItem(ITEMTYPE_TARGET, {"SEQ_TARGET"}),
                 NewItem(ITEMTYPE_RELATED_MESSAGE, {"<SEQ Msgs.W2>"})});
    CCase::Elem(c.pMsgs, "W2",
                {NewItem(ITEMTYPE_MESSAGE_TYPE, {"OTHER"}), NewItem(ITEMTYPE_TARGET, {"Params.p2"}),
                 NewItem(ITEMTYPE_REQUEST_DATA, {kRequestData})});
    // The same pair in another MESSAGE part, and an automatic sequence
    // writing p1 as well: neither counts.
    CMSF_Profile_PartInfo* pMore = CCase::Part(c.CommIf(), "More", PARTTYPE_MESSAGE);
    // Reaches p1 through W1 once more, from another part. It must not lead to a second message
    // about the same pair.
    CCase::Elem(pMore, "Ind3",
                {NewItem(ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}), NewItem(ITEMTYPE_TARGET, {"SEQ_TARGET"}),
                 NewItem(ITEMTYPE_RELATED_MESSAGE, {"<SEQ Msgs.W1>"})});
    // Auto gives up its role so that AutoSeq below is the one automatic message; a second would be
    // a fault of its own.
    CCase::Set(c.pAuto, ITEMTYPE_MESSAGE_TYPE, {"OTHER"});
    CCase::Elem(pMore, "AutoSeq",
                {NewItem(ITEMTYPE_MESSAGE_TYPE, {"AUTO_PARAMETER"}), NewItem(ITEMTYPE_TARGET, {"SEQ_TARGET"}),
                 NewItem(ITEMTYPE_RELATED_MESSAGE, {"<SEQ Msgs.W1>"})});
    // A parameter without ASSIGN.
    CCase::Elem(c.pParams, "bare", {NewItem(ITEMTYPE_DATATYPE, {"CONST WORD"})});

    const CCheckMessageArray messages = c.Check(m_pPlugin);
    // A list with one element: the pair is named once, in the order of the parameters, despite the
    // other routes to p1.
    EXPECT_EQ(TextsWith(messages, kDuplicatedText),
              QStringList{"**Error** CommIfSection section: The device addresses of p1 and p2 are duplicated in "
                          "COMM_IF_PARAMETER item. Check the setting."});
    // The text names only the section, but the message itself carries a full location: the ASSIGN
    // item of p2, the later of the two parameters.
    EXPECT_EQ(Where(messages, kDuplicatedText), QStringList{"CommIfSection|Params|1|13"});
    // The member bare is row 3, behind p1, p2 and pc, hence No.4.
    EXPECT_EQ(TextsWith(messages, kOmittedText),
              QStringList{"**Error** CommIfSection section, Params part, [No.4, ASSIGN item]: The value is omitted. "
                          "ASSIGN item of COMM_IF_PARAMETER part cannot be omitted."});
}

TEST_F(CMessageRulesTest, AutoSettingTypeAgainstTheMessages)
{
    const struct {
        // The number may be written in hexadecimal or decimal: 2 forbids parameter information
        // just as 0x0002 does.
        const char* value;
        bool bAutoMessage;  // the automatic message is kept
        int missing;        // messages that it is missing
        // One message for each piece of parameter information. With 0x0002 these are Auto, Ind and
        // the method SetParam, which makes 3; with 2 the automatic message is gone and 2 remain.
        // W1 is of type OTHER and adds none.
        int notAllowed;     // messages about parameter information
        // The last entry repeats the value and the missing message of the first. The faulty
        // information part is the one difference, and it takes the expected count from 1 to 0.
        bool bInfoFault = false;  // the information part has a fault of its own
    } cases[] = {
        {"0x0001", false, 1, 0}, {"1", true, 0, 0},  {"0x0002", true, 0, 3},
        {"2", false, 0, 2},      {"3", false, 0, 0}, {"", true, 0, 0},
        // A faulty information part says nothing reliable.
        {"0x0001", false, 0, 0, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        CAutoCase c;
        CMSF_Profile_ElemInfo* pSetting =
            c.CommIf()->FindPart("CommIfInfo")->FindElem("AutoSettingType");
        // Ends the test here if the member is not found, before the null pointer is used by Set
        // and the lines below.
        ASSERT_NE(pSetting, nullptr);
        CCase::Set(pSetting, ITEMTYPE_DATA, {test.value});
        // The message stays in the part and changes only its type, so the rows of the others
        // remain as they were.
        if (!test.bAutoMessage)
            CCase::Set(c.pAuto, ITEMTYPE_MESSAGE_TYPE, {"OTHER"});
        // Any fault in the information part would serve; this one leaves AutoSettingType itself
        // untouched.
        if (test.bInfoFault)
            CCase::Set(c.CommIf()->FindPart("CommIfInfo")->FindElem("ModelCode"), ITEMTYPE_DATA, {""});
        // A METHOD of the individual kind counts as parameter information too.
        CCase::Elem(CCase::Part(c.CommIf(), "Methods", PARTTYPE_METHOD), "SetParam",
                    {NewItem(ITEMTYPE_METHOD_TYPE, {"PARAMETER"})});

        const CCheckMessageArray messages = c.Check(m_pPlugin);
        // The row is read from the member instead of being written out, because the complete
        // profile decides where AutoSettingType stands. Item type 6 is DATA.
        const QString at = QStringLiteral("CommIfSection|CommIfInfo|%1|6").arg(pSetting->m_dwRowNumber);
        // Builds a list of that many equal locations, and an empty list for 0. Several messages
        // may thus point at the same item, one for each piece of information that conflicts with
        // it.
        EXPECT_EQ(Where(messages, kAutoMissingText), QStringList(test.missing, at));
        EXPECT_EQ(Where(messages, kBatchOnlyText), QStringList(test.notAllowed, at));
        if (test.missing) {
            // The text counts rows from 1, so the row number is raised by one.
            EXPECT_EQ(TextsWith(messages, kAutoMissingText).value(0),
                      QStringLiteral("**Error** CommIfSection section, CommIfInfo part, [No.%1, DATA item]: MESSAGE "
                                     "for automatic parameter setting must be described because the described value "
                                     "is 0x0001 (only for individual parameter).")
                          .arg(pSetting->m_dwRowNumber + 1));
        }
    }
}

}  // namespace
