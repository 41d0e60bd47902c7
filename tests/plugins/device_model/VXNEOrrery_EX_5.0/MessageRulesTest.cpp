// The MESSAGE parts of the communication interface: the error-history chain,
// the QORD message types, the automatic parameter-setting message and the
// AutoSettingType that declares it.

#include "tests/plugins/device_model/VXNEOrrery_EX_5.0/ExtensionPluginFixture.h"

namespace {

using namespace ExtensionTest;
using ProfileInnerConst::DATAKIND_ENUMREF;

// Row of the first member a case adds to the information part, such as AutoSettingType. It does
// not apply to the MESSAGE parts, whose rows start at 0.
constexpr int MESSAGE_FIRST = 3;

// A message "at" an item of the error-history chain.
QString ChainLine(const char* section, const char* part, int row, quint32 itemType)
{
    // The row is counted from 0 for Line but from 1 in the text, so row 3 reads "No.4". The first
    // arg call fills %1 and %2 together, and the next two fill the lowest marker still open, %3
    // and then %4. Their order must therefore stay as it is.
    return Line(section, part, row, itemType,
                QStringLiteral("**Error** %1 section, %2 part: The value written in [No.%3, %4 item] is not correct. "
                               "Check the description specifications of the MESSAGE part for acquiring error history "
                               "information.")
                    .arg(QLatin1String(section), QLatin1String(part))
                    .arg(row + 1)
                    .arg(GetItemTypeName(itemType)));
}

// The text has no marker for a label or item. Different faults of an automatic message are told
// apart only by the part, row and item of the line.
const QString kAutoParameterBody = QStringLiteral(
    "The value is invalid. Check the description specifications of MESSAGE part for the slave station parameter "
    "automatic setting.");

QString AutoLine(const char* part, int row, quint32 itemType)
{
    return ItemLine("CommIf", QLatin1String(part), row, itemType, kAutoParameterBody);
}

// The chain through which the module publishes its error history: message,
// command, block command, ErrorCode argument, error codes and related values.
struct ST_CHAIN {
    // Row 0 of "Messages". Its exact label starts the chain, and its TARGET leads to pCommand.
    // These pointers let a case spoil a single link; the struct frees nothing.
    CMSF_Profile_ElemInfo* pMessage;
    // Row 0 of "Commands". Its REF names section, part and member, because the block command
    // stands in another section.
    CMSF_Profile_ElemInfo* pCommand;
    // Found through the ARGUMENT of the block command. Its RANGE in turn names the part with the
    // error codes.
    CMSF_Profile_ElemInfo* pErrorCode;
    // Holds E1 and E2 in rows 0 and 1, so codes added by a case start at row 2.
    CMSF_Profile_PartInfo* pCodes;
    // Named by RELATED_ELE of E1. It holds three members, so additions start at row 3.
    CMSF_Profile_PartInfo* pRelated;
};

// Builds a chain that passes without a message. Each case then changes a link through the returned
// pointers, so that the expected lines can be traced to that change. The labels in TARGET, REF,
// ARGUMENT, RANGE and RELATED_ELE must match the parts created here, or the chain breaks at that
// point.
ST_CHAIN AddErrorHistory(CModuleProfile& t)
{
    ST_CHAIN chain{};
    chain.pMessage = CModuleProfile::Member(t.CommIfPart("Messages", PARTTYPE_MESSAGE), "P_GetDiagCodeInfo",
                                            {{ITEMTYPE_LABEL2, {"History"}},
                                             {ITEMTYPE_NAME, {"Error history"}},
                                             {ITEMTYPE_TARGET, {"Commands.ReadHistory"}},
                                             {ITEMTYPE_MESSAGE_TYPE, {"OTHER"}}});
    chain.pCommand = CModuleProfile::Member(t.CommIfPart("Commands", PARTTYPE_COMM_IF_COMMAND), "ReadHistory",
                                            {{ITEMTYPE_REF, {"Block.BlockCmds.GetHistory"}}});
    CMSF_Profile_PartInfo* pBlockCmds = t.Part("Block", SECTIONTYPE_BLOCK, "BlockCmds", PARTTYPE_BLOCK_COMMAND);
    CModuleProfile::Member(pBlockCmds, "GetHistory",
                           {{ITEMTYPE_NAME, {"Get"}}, {ITEMTYPE_ARGUMENT, {"HistoryArgs"}}});
    // A second block command with the same argument part. The first chain does not use it; the
    // case with two chains needs it as a different destination.
    CModuleProfile::Member(pBlockCmds, "GetOther", {{ITEMTYPE_ARGUMENT, {"HistoryArgs"}}});
    // The range is entered as an enum reference, not as plain text, which ties the argument to the
    // "ErrorCodes" part.
    chain.pErrorCode = CModuleProfile::Member(
        t.Part("Block", SECTIONTYPE_BLOCK, "HistoryArgs", PARTTYPE_COMMAND_ARGUMENT), "ErrorCode",
        {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_RANGE, {"ErrorCodes"}, DATAKIND_ENUMREF}, {ITEMTYPE_ACCESS, {"R"}}});
    chain.pCodes = t.Part("Block", SECTIONTYPE_BLOCK, "ErrorCodes", PARTTYPE_ENUM);
    CModuleProfile::Member(chain.pCodes, "E1", {{ITEMTYPE_CODE, {"0x1"}}, {ITEMTYPE_RELATED_ELE, {"Related"}}});
    // An error code may have an empty RELATED_ELE. Together with E1 it also covers the shortest
    // and the longest code used here, one and eight hex digits.
    CModuleProfile::Member(chain.pCodes, "E2", {{ITEMTYPE_CODE, {"0x12345678"}}, {ITEMTYPE_RELATED_ELE, {""}}});
    chain.pRelated = t.Part("Block", SECTIONTYPE_BLOCK, "Related", PARTTYPE_COMMAND_ARGUMENT);
    // The types that fit into one word. The order matters to the cases that add members behind
    // them and expect fixed rows.
    for (const char* type : {"WORD", "BYTE", "BOOL"})
        CModuleProfile::Member(chain.pRelated, QStringLiteral("r_") + type, {{ITEMTYPE_DATATYPE, {type}}});
    return chain;
}

void SetText(CMSF_Profile_ElemInfo* pElem, quint32 itemType, const char* text)
{
    // The item must already exist, because the result of FindItem is used unchecked. An item the
    // member lacks has to be added with AddItem and NewItem.
    pElem->FindItem(itemType)->SetValueText(QString::fromUtf8(text));
}

TEST_F(ExtensionPluginTest, ErrorHistoryChain)
{
    RunCases({
        {"a sound chain", [](CModuleProfile& t) { AddErrorHistory(t); }, {}},
        {"only the exact label starts a chain",
         [](CModuleProfile& t) {
             ST_CHAIN chain = AddErrorHistory(t);
             // The label now differs in case only. The access "RW" set next would be reported if
             // the chain were followed, so the empty result shows that it never starts.
             chain.pMessage->m_strLabel = "p_getdiagcodeinfo";
             SetText(chain.pErrorCode, ITEMTYPE_ACCESS, "RW");
         },
         {}},
        {"the message's own items",
         [](CModuleProfile& t) {
             ST_CHAIN chain = AddErrorHistory(t);
             // The message type is compared with case, so "Other" is a fault where "OTHER" is not.
             SetText(chain.pMessage, ITEMTYPE_MESSAGE_TYPE, "Other");
             // A CATEGORY with text is reported, whereas the COMMENT added next is empty and is
             // not.
             chain.pMessage->AddItem(NewItem(ITEMTYPE_CATEGORY, {"c"}));
             chain.pMessage->AddItem(NewItem(ITEMTYPE_COMMENT, {""}));
             SetText(chain.pErrorCode, ITEMTYPE_ACCESS, "RW");  // the chain stops before it
         },
         {
             ChainLine("CommIf", "Messages", 0, ITEMTYPE_MESSAGE_TYPE),
             ChainLine("CommIf", "Messages", 0, ITEMTYPE_CATEGORY),
         }},
        {"a target that is no communication-interface command",
         [](CModuleProfile& t) {
             ST_CHAIN chain = AddErrorHistory(t);
             CModuleProfile::Member(t.CommIfPart("Methods", PARTTYPE_METHOD), "M", {});
             // The target exists, but in a METHOD part instead of a command part. The chain ends
             // here, so the wrong access set in the next line stays unreported.
             SetText(chain.pMessage, ITEMTYPE_TARGET, "Methods.M");
             SetText(chain.pErrorCode, ITEMTYPE_ACCESS, "RW");
         },
         {
             // The METHOD part itself cannot be created either.
             LabelLine("CommIf", "Methods", 0, 0,
                       "The part cannot be created. METHOD is not supported in Vortan IE TSN (extension)."),
             ChainLine("CommIf", "Messages", 0, ITEMTYPE_TARGET),
         }},
        // A DATA, which no column of a command part shows, is not judged.
        {"two chains through different block commands",
         [](CModuleProfile& t) {
             AddErrorHistory(t);
             // This message has neither LABEL2 nor NAME, and no line is expected for it, so the
             // chain does not require them.
             CModuleProfile::Member(t.CommIfPart("Messages2", PARTTYPE_MESSAGE), "P_GetDiagCodeInfo",
                                    {{ITEMTYPE_TARGET, {"Commands.ReadOther"}}, {ITEMTYPE_MESSAGE_TYPE, {"OTHER"}}});
             // AddErrorHistory must have run before, as it creates the "Commands" part looked up
             // here. The new command gets row 1. Its REF is reported because it leads to GetOther
             // while the first chain uses GetHistory, and its NAME is reported as well.
             CModuleProfile::Member(t.profile.FindSection("CommIf")->FindPart("Commands"), "ReadOther",
                                    {{ITEMTYPE_REF, {"Block.BlockCmds.GetOther"}},
                                     {ITEMTYPE_NAME, {"read"}},
                                     {ITEMTYPE_DATA, {"1"}}});
         },
         {
             ChainLine("CommIf", "Commands", 1, ITEMTYPE_REF),
             ChainLine("CommIf", "Commands", 1, ITEMTYPE_NAME),
         }},
        {"the ErrorCode argument",
         [](CModuleProfile& t) {
             ST_CHAIN chain = AddErrorHistory(t);
             // Both items are compared exactly: "word" is refused although "WORD" passes, and the
             // access must be "R". Unlike faults of the message itself, both are reported side by
             // side.
             SetText(chain.pErrorCode, ITEMTYPE_DATATYPE, "word");
             SetText(chain.pErrorCode, ITEMTYPE_ACCESS, "RW");
         },
         {
             ChainLine("Block", "HistoryArgs", 0, ITEMTYPE_DATATYPE),
             ChainLine("Block", "HistoryArgs", 0, ITEMTYPE_ACCESS),
         }},
        {"error codes and their related values",
         [](CModuleProfile& t) {
             ST_CHAIN chain = AddErrorHistory(t);
             // These codes take rows 2 to 5. "0x1234" in row 2 passes. "0x12345" has five digits,
             // "1234" lacks the prefix and "0X12" has a capital X, which gives the faults in rows
             // 3 to 5.
             for (const char* code : {"0x1234", "0x12345", "1234", "0X12"})
                 CModuleProfile::Member(chain.pCodes, QStringLiteral("C") + code, {{ITEMTYPE_CODE, {code}}});
             // Row 6 is reported twice: it has no CODE, and its RELATED_ELE names an enum part
             // instead of a command argument part.
             CModuleProfile::Member(chain.pCodes, "NoCode", {{ITEMTYPE_RELATED_ELE, {"ErrorCodes"}}});
         },
         {
             ChainLine("Block", "ErrorCodes", 3, ITEMTYPE_CODE),
             ChainLine("Block", "ErrorCodes", 4, ITEMTYPE_CODE),
             ChainLine("Block", "ErrorCodes", 5, ITEMTYPE_CODE),
             ChainLine("Block", "ErrorCodes", 6, ITEMTYPE_CODE),
             ChainLine("Block", "ErrorCodes", 6, ITEMTYPE_RELATED_ELE),
         }},
        {"related values of more than one word",
         [](CModuleProfile& t) {
             ST_CHAIN chain = AddErrorHistory(t);
             CModuleProfile::Member(chain.pRelated, "r_DWORD", {{ITEMTYPE_DATATYPE, {"DWORD"}}});
             // This member has no DATATYPE of its own. The type is taken from r_DWORD through the
             // REF, and the fault is still reported at row 4, where the reference stands. The next
             // member refers to r_WORD and passes.
             CModuleProfile::Member(chain.pRelated, "r_ref", {{ITEMTYPE_REF, {"r_DWORD"}}});
             CModuleProfile::Member(chain.pRelated, "r_ref_word", {{ITEMTYPE_REF, {"r_WORD"}}});
         },
         {
             ChainLine("Block", "Related", 3, ITEMTYPE_DATATYPE),
             ChainLine("Block", "Related", 4, ITEMTYPE_DATATYPE),
         }},
    });
}

TEST_F(ExtensionPluginTest, MessageTypes)
{
    // The marker takes the item name. QString::arg returns a new string, so the constant can be
    // filled anew for another item.
    const QString typeBody = QStringLiteral("The value is invalid. Check the description specifications of %1 item.");
    const QString omittedBody =
        QStringLiteral("The value is invalid. This item cannot be set when RESPONSE_TYPE item is omitted.");
    RunCases({
        {"a response without a type",
         [](CModuleProfile& t) {
             // "Read" states a RESPONSE_TYPE and may therefore have response data. "Write" in row
             // 1 has none, and each of its two response items is reported separately.
             CMSF_Profile_PartInfo* pMessages = t.CommIfPart("Messages", PARTTYPE_MESSAGE);
             CModuleProfile::Member(pMessages, "Read", {{ITEMTYPE_REQUEST_TYPE, {"odReqST_Binary"}},
                                                        {ITEMTYPE_RESPONSE_TYPE, {"rdResST_Binary"}},
                                                        {ITEMTYPE_RESPONSE_DATA, {"<$(*.VALUE)>"}}});
             CModuleProfile::Member(pMessages, "Write", {{ITEMTYPE_RESPONSE_DATA, {"<$(*.VALUE)>"}},
                                                         {ITEMTYPE_RESPONSE_DATATYPE, {"<WORD>"}}});
         },
         {
             ItemLine("CommIf", "Messages", 1, ITEMTYPE_RESPONSE_DATA, omittedBody),
             ItemLine("CommIf", "Messages", 1, ITEMTYPE_RESPONSE_DATATYPE, omittedBody),
         }},
        {"a type outside its list stops the response test",
         [](CModuleProfile& t) {
             // "odResST_Binary" is not accepted as a response type. "Write" has the same fault as
             // in the case above, response data without a type, but it goes unreported because the
             // type fault ends the examination first.
             CMSF_Profile_PartInfo* pMessages = t.CommIfPart("Messages", PARTTYPE_MESSAGE);
             CModuleProfile::Member(pMessages, "Read", {{ITEMTYPE_RESPONSE_TYPE, {"odResST_Binary"}},
                                                        {ITEMTYPE_ERR_TYPE, {"rdErrMT_ASCII"}}});
             CModuleProfile::Member(pMessages, "Write", {{ITEMTYPE_RESPONSE_DATA, {"<$(*.VALUE)>"}}});
         },
         {ItemLine("CommIf", "Messages", 0, ITEMTYPE_RESPONSE_TYPE, typeBody.arg("RESPONSE_TYPE"))}},
    });
}

// Parameters and the parameter sequence that writes them.
void AddParameterSequence(CModuleProfile& t)
{
    // The parameters cover three situations: p1 without an access, p2 with "RW" and pc as a
    // constant. Cases with other parameters are judged by whether they are described like one of
    // these.
    CMSF_Profile_PartInfo* pParams = t.CommIfPart("Params", PARTTYPE_COMM_IF_PARAMETER);
    CModuleProfile::Member(pParams, "p1", {{ITEMTYPE_DATATYPE, {"WORD"}}});
    CModuleProfile::Member(pParams, "p2", {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ACCESS, {"RW"}}});
    CModuleProfile::Member(pParams, "pc", {{ITEMTYPE_DATATYPE, {"CONST WORD"}}});
    CMSF_Profile_PartInfo* pMessages = t.CommIfPart("Messages", PARTTYPE_MESSAGE);
    // Takes row 0 of "Messages" and names WriteP, which gets row 1. Messages added afterwards
    // therefore start at row 2, as the automatic cases expect.
    CModuleProfile::Member(pMessages, "ParamSeq", {{ITEMTYPE_TARGET, {"SEQ_TARGET"}},
                                                   {ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}},
                                                   {ITEMTYPE_RELATED_MESSAGE, {"<SEQ WriteP>"}}});
    // The wildcard makes the sequence write every parameter of "Params", which is what lets an
    // automatic message target the same part.
    CModuleProfile::Member(pMessages, "WriteP", {{ITEMTYPE_TARGET, {"Params.*"}},
                                                 {ITEMTYPE_MESSAGE_TYPE, {"OTHER"}},
                                                 {ITEMTYPE_REQUEST_DATA, {"<0x00001000><0x0001><$(*.VALUE)>"}}});
}

// A direct automatic parameter-setting message (row 2 of "Messages").
CMSF_Profile_ElemInfo* AddDirectAuto(CModuleProfile& t, const char* target = "Params.*")
{
    // Needs AddParameterSequence to have run, since the "Messages" part is looked up and used
    // unchecked. The request data has eight and then four hex digits before the value. The mixed
    // case in the digits and data types is deliberate input for the sound case: it must not be
    // reported.
    return CModuleProfile::Member(t.profile.FindSection("CommIf")->FindPart("Messages"), "AutoSet",
                                  {{ITEMTYPE_TARGET, {target}},
                                   {ITEMTYPE_MESSAGE_TYPE, {"AUTO_PARAMETER"}},
                                   {ITEMTYPE_REQUEST_DATA, {"<0x12345678><0xABcd><$(*.VALUE)>"}},
                                   {ITEMTYPE_REQUEST_DATATYPE, {"<dword><word><$(*.datatype)>"}},
                                   {ITEMTYPE_COMMENT, {"set all"}},
                                   {ITEMTYPE_REMARK, {"at start"}}});
}

// A sequence (row 2) running one writing message (row 3).
CMSF_Profile_ElemInfo* AddSequenceAuto(CModuleProfile& t, const char* target = "Params.*")
{
    CMSF_Profile_PartInfo* pMessages = t.profile.FindSection("CommIf")->FindPart("Messages");
    // The sequence only refers to the writing message. Target and request data of the parameters
    // belong to AutoWrite, so adding request data here is a fault.
    CModuleProfile::Member(pMessages, "AutoSeq", {{ITEMTYPE_TARGET, {"SEQ_TARGET"}},
                                                  {ITEMTYPE_MESSAGE_TYPE, {"AUTO_PARAMETER"}},
                                                  {ITEMTYPE_RELATED_MESSAGE, {"<SEQ AutoWrite>"}}});
    // Returns the writing message, not the sequence. A case that wants to change AutoSeq has to
    // look it up by its label.
    return CModuleProfile::Member(pMessages, "AutoWrite",
                                  {{ITEMTYPE_TARGET, {target}},
                                   {ITEMTYPE_MESSAGE_TYPE, {"OTHER"}},
                                   {ITEMTYPE_REQUEST_DATA, {"<0x12345678><0x0001><$(*.VALUE)>"}},
                                   {ITEMTYPE_REQUEST_DATATYPE, {"<DWORD><WORD><$(*.DATATYPE)>"}}});
}

// Parameters outside what the sequence writes; q1 described like p2 unless told.
void AddOtherParameters(CModuleProfile& t, std::initializer_list<ST_ITEM> items)
{
    CModuleProfile::Member(t.CommIfPart("Params2", PARTTYPE_COMM_IF_PARAMETER), "q1", items);
}

TEST_F(ExtensionPluginTest, AutomaticParameterSetting)
{
    // The cases put their automatic message behind the two messages of AddParameterSequence. Row 2
    // is thus the direct message or the sequence, and row 3 the message the sequence runs.
    RunCases({
        {"a sound direct message", [](CModuleProfile& t) { AddParameterSequence(t); AddDirectAuto(t); }, {}},
        {"a sound sequence", [](CModuleProfile& t) { AddParameterSequence(t); AddSequenceAuto(t); }, {}},
        // A DATA, which no column of a MESSAGE part shows, is not judged.
        {"request data of the wrong form, a RESPONSE_TYPE value and a reserved label",
         [](CModuleProfile& t) {
             AddParameterSequence(t);
             CMSF_Profile_ElemInfo* pAuto = AddDirectAuto(t);
             pAuto->m_strLabel = "QORDAuto";
             // The first number has seven hex digits where the sound message has eight, which is
             // enough for a fault.
             SetText(pAuto, ITEMTYPE_REQUEST_DATA, "<0x1234567><0x0001><$(*.VALUE)>");
             // This value is reported twice, once by the general check of RESPONSE_TYPE and once
             // with the text for automatic messages.
             pAuto->AddItem(NewItem(ITEMTYPE_RESPONSE_TYPE, {"1"}));
             pAuto->AddItem(NewItem(ITEMTYPE_DATA, {"1"}));
         },
         {
             ItemLine("CommIf", "Messages", 2, ITEMTYPE_RESPONSE_TYPE,
                      "The value is invalid. Check the description specifications of RESPONSE_TYPE item."),
             AutoLine("Messages", 2, ITEMTYPE_LABEL),
             AutoLine("Messages", 2, ITEMTYPE_REQUEST_DATA),
             AutoLine("Messages", 2, ITEMTYPE_RESPONSE_TYPE),
         }},
        {"a lower-case reserved word is no reserved label",
         [](CModuleProfile& t) {
             AddParameterSequence(t);
             AddDirectAuto(t)->m_strLabel = "qordAuto";
         },
         {}},
        {"target texts without \"*\" are reported once, their entries still examined",
         [](CModuleProfile& t) {
             AddParameterSequence(t);
             CMSF_Profile_ElemInfo* pAuto = AddDirectAuto(t);
             // Three entries lack the "*", but that fault is named once. The second line comes
             // from examining the entries: p1 and p2 are parameters the sequence writes, whereas
             // Messages.WriteP is no parameter.
             pAuto->FindItem(ITEMTYPE_TARGET)->m_arrData = {{1, "Params.p1"}, {1, "Params.p2"}, {1, "Messages.WriteP"}};
         },
         {
             AutoLine("Messages", 2, ITEMTYPE_TARGET),
             AutoLine("Messages", 2, ITEMTYPE_TARGET),
         }},
        {"a second automatic message is all that is said",
         [](CModuleProfile& t) {
             AddParameterSequence(t);
             // The bad request data would be reported on its own. With a second automatic message
             // present, only that second message in row 0 of "Messages2" is named.
             SetText(AddDirectAuto(t), ITEMTYPE_REQUEST_DATA, "bad");
             CModuleProfile::Member(t.CommIfPart("Messages2", PARTTYPE_MESSAGE), "AutoSet2",
                                    {{ITEMTYPE_TARGET, {"Params.*"}}, {ITEMTYPE_MESSAGE_TYPE, {"AUTO_PARAMETER"}}});
         },
         {AutoLine("Messages2", 0, ITEMTYPE_MESSAGE_TYPE)}},
        {"an automatic message without TARGET",
         [](CModuleProfile& t) {
             AddParameterSequence(t);
             CMSF_Profile_ElemInfo* pAuto = AddDirectAuto(t);
             // The item must be fetched before RemoveItem, as it can no longer be found
             // afterwards. The unique_ptr takes over the detached item and deletes it when the
             // setup ends.
             const std::unique_ptr<CMSF_Profile_ItemInfo> pTarget(pAuto->FindItem(ITEMTYPE_TARGET));
             pAuto->RemoveItem(ITEMTYPE_TARGET);
         },
         {AutoLine("Messages", 2, ITEMTYPE_TARGET)}},
        {"a related message of the wrong type",
         [](CModuleProfile& t) {
             AddParameterSequence(t);
             // The change hits AutoWrite, the member AddSequenceAuto returns, so the fault is
             // expected in row 3 and not at the sequence.
             SetText(AddSequenceAuto(t), ITEMTYPE_MESSAGE_TYPE, "PARAMETER");
         },
         {AutoLine("Messages", 3, ITEMTYPE_MESSAGE_TYPE)}},
        {"a sequence naming no message",
         [](CModuleProfile& t) {
             AddParameterSequence(t);
             AddSequenceAuto(t);
             t.profile.FindSection("CommIf")->FindPart("Messages")->FindElem("AutoSeq")->AddItem(
                 NewItem(ITEMTYPE_REQUEST_DATA, {"x"}));
             // "AutoWrite" is found but "Nowhere" is not, and a single unknown name is enough to
             // report the item. The request data added above gives the second line of row 2.
             SetText(t.profile.FindSection("CommIf")->FindPart("Messages")->FindElem("AutoSeq"),
                     ITEMTYPE_RELATED_MESSAGE, "<SEQ AutoWrite><SEQ Nowhere>");
         },
         {
             AutoLine("Messages", 2, ITEMTYPE_RELATED_MESSAGE),
             AutoLine("Messages", 2, ITEMTYPE_REQUEST_DATA),
         }},
        {"a target no parameter sequence writes",
         [](CModuleProfile& t) {
             AddParameterSequence(t);
             // The range makes q1 differ from p1 and p2, so the sequence does not count as writing
             // it, even though the type WORD is the same.
             AddOtherParameters(t, {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_RANGE, {"[0,10]"}}});
             AddDirectAuto(t, "Params2.*");
         },
         {AutoLine("Messages", 2, ITEMTYPE_TARGET)}},
        {"a target described like a written one counts as written",
         [](CModuleProfile& t) {
             AddParameterSequence(t);
             // Same type and access as p2 apart from the case of the letters. The comparison
             // ignores case, so q1 counts as written although it stands in another part.
             AddOtherParameters(t, {{ITEMTYPE_DATATYPE, {"word"}}, {ITEMTYPE_ACCESS, {"rw"}}});
             AddDirectAuto(t, "Params2.*");
         },
         {}},
        {"a constant target need not be written",
         [](CModuleProfile& t) {
             AddParameterSequence(t);
             // No written parameter has this type, as pc is a CONST WORD. The case passes only
             // because constants are exempt.
             AddOtherParameters(t, {{ITEMTYPE_DATATYPE, {"CONST DWORD"}}});
             AddDirectAuto(t, "Params2.*");
         },
         {}},
        {"a sequence's uncovered targets are named at its first message",
         [](CModuleProfile& t) {
             AddParameterSequence(t);
             // DWORD matches none of the written parameters. The line belongs to AutoWrite in row
             // 3, the message with the target, not to AutoSeq in row 2.
             AddOtherParameters(t, {{ITEMTYPE_DATATYPE, {"DWORD"}}});
             AddSequenceAuto(t, "Params2.*");
         },
         {AutoLine("Messages", 3, ITEMTYPE_TARGET)}},
    });
}

TEST_F(ExtensionPluginTest, AutoSettingTypeAgainstTheMessages)
{
    const QString requiredBody = QStringLiteral(
        "MESSAGE for automatic parameter setting must be described because the described value is 0x0001 (only for "
        "individual parameter).");
    const QString forbiddenBody = QStringLiteral(
        "The parameter related information cannot be described because the described value is 0x0002 (only for batch "
        "parameter).");
    // Two cases do not reach the messages at all: the value "0" names neither form, and the type
    // BYTE instead of WORD is reported alone, although the value 1 without a message would
    // otherwise be a fault too.
    RunCases({
        {"individual parameters with their message",
         [](CModuleProfile& t) {
             t.Add("AutoSettingType", "WORD", "0x0001");
             AddParameterSequence(t);
             AddDirectAuto(t);
         },
         {}},
        {"individual parameters without their message",
         [](CModuleProfile& t) {
             // "1" is read as the same value as "0x0001" in the case above.
             t.Add("AutoSettingType", "WORD", "1");
             // A message exists, but its type is in lower case and does not count as automatic
             // parameter setting, so the required message is still missing.
             CModuleProfile::Member(t.CommIfPart("Messages", PARTTYPE_MESSAGE), "m",
                                    {{ITEMTYPE_MESSAGE_TYPE, {"auto_parameter"}}});
         },
         {InfoItemLine(MESSAGE_FIRST, ITEMTYPE_DATA, requiredBody)}},
        {"batch parameters with parameter messages",
         [](CModuleProfile& t) {
             // ParamSeq and AutoSet each give a line. Both are placed at AutoSettingType and not
             // at the message, so the two lines are identical. WriteP has the type OTHER and gives
             // none.
             t.Add("AutoSettingType", "WORD", "2");
             AddParameterSequence(t);
             AddDirectAuto(t);
         },
         {
             InfoItemLine(MESSAGE_FIRST, ITEMTYPE_DATA, forbiddenBody),  // ParamSeq
             InfoItemLine(MESSAGE_FIRST, ITEMTYPE_DATA, forbiddenBody),  // AutoSet
         }},
        {"neither form", [](CModuleProfile& t) { t.Add("AutoSettingType", "WORD", "0"); }, {}},
        {"no value", [](CModuleProfile& t) { t.Add("AutoSettingType", "WORD", ""); }, {}},
        {"a label fault of the information part suppresses it",
         [](CModuleProfile& t) { t.Add("AutoSettingType", "BYTE", "1"); },
         {InfoItemLine(MESSAGE_FIRST, ITEMTYPE_DATATYPE,
                       Body("The value is invalid. Set the value specified by specifications for DATATYPE item of "
                            "LABEL %1.",
                            "AutoSettingType"))}},
    });
}

}  // namespace
