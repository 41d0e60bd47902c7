// QORD messages: the reception function, the error-history command with
// its argument part, the error-log messages and the sequences that run them,
// and the frame-type items.

#include "tests/plugins/device_model/VortanIEField/IEFieldTestSupport.h"

namespace {

using namespace IEFieldTest;

using CMessageRulesTest = CPluginTest;

// The DATA cell of QORDReceptionFlg in an information part.
QString FlagCell(CMSF_Profile_PartInfo* pInfo)
{
    // At reads the element's parent part, so the information part must hold this row; Info
    // supplies it unless a change marks it kOmit. At counts rows from 0, so with the default rows
    // the place says 15 where the message text says No.16.
    return At(pInfo->FindElem("QORDReceptionFlg"), ITEMTYPE_DATA);
}

// The spelling matters: the sequence test below gives one member "seq_target" instead, and the
// sequence rule then leaves it alone.
const QStringList kSequence{"SEQ_TARGET"};

// A message an error-history sequence runs: it passes every rule of its own.
CMSF_Profile_ElemInfo* RunMessage(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    // The target and type satisfy the rule that error-log messages are held to, so tests using
    // this helper see only the faults they build. REQUEST_TYPE is left out: a member with this
    // target is not asked for one and does not clash with a reception flag of 0, even when its
    // label starts with QORD.
    return CIEFieldProfile::Elem(pPart, label, {{ITEMTYPE_TARGET, kSequence}, {ITEMTYPE_MESSAGE_TYPE, {"COMMAND"}}});
}

// A QORD message with its request type, as a device with QORD reception has.
CMSF_Profile_ElemInfo* QordMessage(CMSF_Profile_PartInfo* pPart, const QString& label,
                                   const QList<std::pair<quint32, QStringList>>& items = {})
{
    // The request type is appended after the caller's items. Do not pass a REQUEST_TYPE in items,
    // or the member would carry two; a test that needs it missing or empty calls Elem directly.
    CMSF_Profile_ElemInfo* pElem = CIEFieldProfile::Elem(pPart, label, items);
    pElem->AddItem(NewItem(ITEMTYPE_REQUEST_TYPE, {"rdReqST_Binary"}));
    return pElem;
}

// The reception flag and the QORD messages must agree in both directions, and a QORD message needs
// a request type. Each case starts from a fresh profile and changes just one side of that
// agreement.
TEST_F(CMessageRulesTest, QordMessagesAndTheReceptionFunction)
{
    RunCases(m_pPlugin,
             {
                 {"messages without the function", [](CIEFieldProfile& t) {
                      // The default information part has QORDReceptionFlg at 0, which is the half
                      // of the contradiction that this case needs.
                      CMSF_Profile_PartInfo* pInfo = t.Info("S");
                      CMSF_Profile_PartInfo* pMessages = t.Part("S", "Msgs", PARTTYPE_MESSAGE);
                      QordMessage(pMessages, "QORDRead");
                      QordMessage(pMessages, "QORDWrite");
                      const QString text =
                          "**Error** S section, Info part, [No.16, DATA item]: The value is invalid. Although MESSAGE "
                          "part for QORD is set, the QORD reception function is set as not available.";
                      // The fault is reported once per QORD message, but at the flag's cell and
                      // not at the message, so two messages give two identical entries.
                      return CExpected{{FlagCell(pInfo), text}, {FlagCell(pInfo), text}};
                  }},
                 {"the function without messages", [](CIEFieldProfile& t) {
                      // A change with a known label replaces the default row in place, so the flag
                      // stays the 16th row and FlagCell still finds it.
                      CMSF_Profile_PartInfo* pInfo = t.Info("S", {{"QORDReceptionFlg", "BOOL", "1"}});
                      CMSF_Profile_PartInfo* pMessages = t.Part("S", "Msgs", PARTTYPE_MESSAGE);
                      // Neither member counts as a QORD message: the prefix is matched with its
                      // case, so "qordRead" fails, and the next one is a sequence. The flag at 1
                      // is therefore left without a message and gives a single error.
                      CIEFieldProfile::Elem(pMessages, "qordRead", {});
                      CIEFieldProfile::Elem(pMessages, "QORDSequence", {{ITEMTYPE_TARGET, kSequence}});
                      return CExpected{{FlagCell(pInfo),
                                        "The value is invalid. Describe \"QORD\", which indicates that the part is "
                                        "QORD-based MESSAGE, as a prefix of LABEL item."}};
                  }},
                 {"a message without request type", [](CIEFieldProfile& t) {
                      t.Info("S", {{"QORDReceptionFlg", "BOOL", "1"}});
                      CMSF_Profile_PartInfo* pMessages = t.Part("S", "Msgs", PARTTYPE_MESSAGE);
                      // Both members still count as QORD messages without a request type.
                      // Otherwise the flag at 1 would add the error of the previous case.
                      CMSF_Profile_ElemInfo* pMissing = CIEFieldProfile::Elem(pMessages, "QORDRead", {});
                      CMSF_Profile_ElemInfo* pEmpty =
                          CIEFieldProfile::Elem(pMessages, "QORDWrite", {{ITEMTYPE_REQUEST_TYPE, {""}}});
                      // The place names the REQUEST_TYPE item even for the member that has no such
                      // item, so the message points to the cell that has to be filled.
                      return CExpected{
                          {At(pMissing, ITEMTYPE_REQUEST_TYPE),
                           "**Error** S section, Msgs part, [No.1, REQUEST_TYPE item]: The value is omitted. The item "
                           "REQUEST_TYPE of MESSAGE part cannot be omitted."},
                          // A REQUEST_TYPE without text is none in the profile file.
                          {At(pEmpty, ITEMTYPE_REQUEST_TYPE), "[No.2, REQUEST_TYPE item]: The value is omitted."},
                      };
                  }},
                 {"neither function nor messages", [](CIEFieldProfile& t) {
                      t.Info("S");
                      // A label without the QORD prefix needs no request type, and it agrees with
                      // the default flag of 0.
                      CIEFieldProfile::Elem(t.Part("S", "Msgs", PARTTYPE_MESSAGE), "Read", {});
                      return CExpected{};
                  }},
             });
}

// The response data of an error-log message may name a run of date fields, but a field missing
// inside the run is an error, and so is data that names no field. The second half shows that a
// faulty error-history command suppresses this rule.
TEST_F(CMessageRulesTest, ErrorLogResponseDataNamesTheDateFields)
{
    // Starts from RunMessage so that target and type are in order, and adds a response type
    // because response data without one is a fault of its own. What remains to be judged is the
    // response text.
    auto errorLog = [](CMSF_Profile_PartInfo* pPart, const QString& label, const QString& response) {
        CMSF_Profile_ElemInfo* pElem = RunMessage(pPart, label);
        pElem->AddItem(NewItem(ITEMTYPE_RESPONSE_TYPE, {"rdResST_Binary"}));
        pElem->AddItem(NewItem(ITEMTYPE_RESPONSE_DATA, {response}));
        return pElem;
    };
    // Year, month and hour leave out the day between them, so the expected message asks for
    // ErrorDay.
    const QString yearMonthHour =
        "<$(ARGUMENT.ErrorYear.VALUE)><$(ARGUMENT.ErrorMonth.VALUE)><$(ARGUMENT.ErrorHour.VALUE)>";
    CIEFieldProfile t;
    t.Info("S");
    CMSF_Profile_PartInfo* pMessages = t.Part("S", "Msgs", PARTTYPE_MESSAGE);
    // The wildcard stands for the date fields as a whole, so this entry passes without naming any
    // of them.
    errorLog(pMessages, "QORDGetErrorLogMessage1", "<$(ARGUMENT.*.VALUE)>");
    CMSF_Profile_ElemInfo* pNoDay = errorLog(pMessages, "QORDGetErrorLogMessage2", yearMonthHour);
    // The run starts at the hour and ends at the second without a gap. Fields before the first one
    // named are not demanded, and the separators between the references do no harm.
    errorLog(pMessages, "QORDGetErrorLogMessage3",
             "<$(ARGUMENT.ErrorHour.VALUE)>,<$(ARGUMENT.ErrorMinute.VALUE)>,<$(ARGUMENT.ErrorSecond.VALUE)>");
    // Between year and second four fields are missing, month to minute. Only the first is named,
    // which the full stop right after ErrorMonth in the expected text confirms.
    CMSF_Profile_ElemInfo* pNoMonth = errorLog(pMessages, "QORDGetErrorLogMessage4",
                                               "<$(ARGUMENT.ErrorYear.VALUE)><$(ARGUMENT.ErrorSecond.VALUE)>");
    // Text after the number does not stop the label from counting as an entry. The data has no
    // reference at all, so the message ends with an empty field name.
    CMSF_Profile_ElemInfo* pPlain = errorLog(pMessages, "QORDGetErrorLogMessage7x", "abc");
    // No error-log entries: never looked at.
    errorLog(pMessages, "QORDGetErrorLogMessage0", "abc");
    // Entry numbers run from 1 to 99. The same plain data that is a fault in the entry above goes
    // unreported here and at number 0.
    errorLog(pMessages, "QORDGetErrorLogMessage100", "abc");

    CCheckMessageArray messages;
    // The three faults come back in the order of the messages in the part.
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    ExpectMessages(messages, {
                                 {At(pNoDay, ITEMTYPE_RESPONSE_DATA),
                                  "**Error** S section, Msgs part, [No.2, RESPONSE_DATA item]: The value is invalid. "
                                  "Set also the reference to the command argument ErrorDay."},
                                 {At(pNoMonth, ITEMTYPE_RESPONSE_DATA), "command argument ErrorMonth."},
                                 {At(pPlain, ITEMTYPE_RESPONSE_DATA), "command argument ."},
                             });

    // With a faulty error-history command the response data is not looked at.
    CIEFieldProfile::Elem(t.Part("S", "Cmds", PARTTYPE_COMM_IF_COMMAND), "GetErrorLogCommand", {});
    // The array still holds the three messages of the first run. The size of 1 expected below
    // therefore also shows that a check starts with an emptied array.
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    // This has to be an ASSERT: with an empty array the next line would read past its end.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].strPart, "Cmds");
}

// A sequence may run error-log messages or other messages, but not a mixture. One profile holds
// every variant, so the row numbers in the expected texts depend on the order in which the members
// are added here.
TEST_F(CMessageRulesTest, ASequenceRunsErrorLogMessagesOnlyOrNone)
{
    CIEFieldProfile t;
    t.Info("S");
    CMSF_Profile_PartInfo* pMessages = t.Part("S", "Msgs", PARTTYPE_MESSAGE);
    // These six members take rows No.1 to No.6, so the first sequence is No.7. Adding a label here
    // shifts the numbers passed to text.arg further down.
    for (const char* label : {"QORDGetErrorLogMessage1", "QORDGetErrorLogMessage2", "QORDGetErrorLogMessage3",
                              "QORDGetErrorLogMessage0", "QORDGetErrorLogMessage01", "ReadParam"})
        RunMessage(pMessages, label);
    // The related messages are a single string of entries, each a keyword and a label in angle
    // brackets. The target is a parameter so that one case can stop being a sequence.
    auto sequence = [&](const QString& label, const QString& related, const QString& target = "SEQ_TARGET") {
        return CIEFieldProfile::Elem(pMessages, label,
                                     {{ITEMTYPE_TARGET, {target}}, {ITEMTYPE_RELATED_MESSAGE, {related}}});
    };
    const QString errorLogs =
        "<SEQ QORDGetErrorLogMessage1><SEQ QORDGetErrorLogMessage2><SEQ QORDGetErrorLogMessage3>";
    sequence("AllErrorLogs", errorLogs);
    // The three leading error-log entries do not settle the matter; one other message at the end
    // is enough for the fault.
    CMSF_Profile_ElemInfo* pOtherLast = sequence("OtherLast", errorLogs + "<SEQ ReadParam>");
    // An entry marked PRE counts like one marked SEQ, and the order of the two kinds makes no
    // difference.
    CMSF_Profile_ElemInfo* pOtherFirst = sequence("OtherFirst", "<PRE ReadParam><SEQ QORDGetErrorLogMessage1>");
    // Number 0 is not an error-log entry, so both messages here are of the other kind and the
    // sequence is uniform. POST entries are included in the comparison: number 0 passes as an
    // ordinary message.
    sequence("NoErrorLogs", "<SEQ ReadParam><POST QORDGetErrorLogMessage0>");
    // This rule takes "01" as another message, so the sequence is mixed. It is stricter than the
    // target and type rule, which reads "05" as entry 5.
    CMSF_Profile_ElemInfo* pLeadingZero =
        sequence("LeadingZero", "<SEQ QORDGetErrorLogMessage1><SEQ QORDGetErrorLogMessage01>");
    // The related messages are a mixture that would be reported in a sequence. The lower-case
    // target makes the member no sequence, so nothing is expected.
    sequence("NoSequence", "<SEQ ReadParam><SEQ QORDGetErrorLogMessage1>", "seq_target");
    // An entry that runs no member is passed over.
    sequence("Dangling", "<SEQ Missing><SEQ QORDGetErrorLogMessage1><SEQ Missing>");
    // The command fault holds back the response-data rule, not this one.
    CMSF_Profile_ElemInfo* pCommand =
        CIEFieldProfile::Elem(t.Part("S", "Cmds", PARTTYPE_COMM_IF_COMMAND), "GetErrorLogCommand", {});

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    const QString text =
        "[No.%1, RELATED_MESSAGE item]: The value is invalid. Check the description specifications of MESSAGE part "
        "for acquiring error history information.";
    // The command fault comes first although its part was added last. The sequences follow in row
    // order: No.8, No.9 and No.11, while 7, 10, 12 and 13 pass.
    ExpectMessages(messages, {
                                 {At(pCommand, ITEMTYPE_ARGUMENT), "COMMAND part for acquiring error history"},
                                 {At(pOtherLast, ITEMTYPE_RELATED_MESSAGE), text.arg(8)},
                                 {At(pOtherFirst, ITEMTYPE_RELATED_MESSAGE), text.arg(9)},
                                 {At(pLeadingZero, ITEMTYPE_RELATED_MESSAGE), text.arg(11)},
                             });
}

// An error-history command must lead to its arguments by exactly one route: ARGUMENT naming an
// argument part, or REF naming a block command. The argument part reached that way is then
// examined, unless a command was already faulty. Each case adds its commands to the same prepared
// profile.
TEST_F(CMessageRulesTest, ErrorHistoryCommands)
{
    // A complete argument part, and a block command whose argument part has a gap.
    auto arguments = [](CIEFieldProfile& t) {
        // Args satisfies the argument rules: the six date fields leave no gap, and UINT16 for them
        // and WORD for the code are accepted types.
        CMSF_Profile_PartInfo* pArgs = t.Part("S", "Args", PARTTYPE_COMMAND_ARGUMENT);
        for (const char* label : {"ErrorYear", "ErrorMonth", "ErrorDay", "ErrorHour", "ErrorMinute", "ErrorSecond"})
            CIEFieldProfile::Elem(pArgs, label, {{ITEMTYPE_DATATYPE, {"UINT16"}}});
        CIEFieldProfile::Elem(pArgs, "ErrorCode", {{ITEMTYPE_DATATYPE, {"WORD"}}});
        // The month is missing between year and day. The part does no harm while no error-history
        // command refers to it, which the first case relies on by expecting no message.
        CMSF_Profile_PartInfo* pGap = t.Part("S", "GapArgs", PARTTYPE_COMMAND_ARGUMENT);
        CIEFieldProfile::Elem(pGap, "ErrorYear", {});
        CIEFieldProfile::Elem(pGap, "ErrorDay", {});
        // The section is added directly because Section would create a missing one with the type
        // SECTIONTYPE_COMM_IF. The block commands below have to stand in a block section.
        CMSF_Profile_SectionInfo* pBlock = t.AddSection("Block", SECTIONTYPE_BLOCK);
        CMSF_Profile_PartInfo* pBlockCommands = CTestProfile::AddPart(pBlock, "BlockCmds", PARTTYPE_BLOCK_COMMAND);
        // The bare name BlockArgs belongs to the Block section, where the command stands, not to
        // section S, from which the REF comes.
        CIEFieldProfile::Elem(pBlockCommands, "Read", {{ITEMTYPE_ARGUMENT, {"BlockArgs"}}});
        CIEFieldProfile::Elem(pBlockCommands, "NoArgument", {});
        CMSF_Profile_PartInfo* pBlockArgs = CTestProfile::AddPart(pBlock, "BlockArgs", PARTTYPE_COMMAND_ARGUMENT);
        CIEFieldProfile::Elem(pBlockArgs, "ErrorYear", {});
        CIEFieldProfile::Elem(pBlockArgs, "ErrorDay", {});
        t.Info("S");
        // The command part is returned empty, so the first command a case adds is its row No.1.
        return t.Part("S", "Cmds", PARTTYPE_COMM_IF_COMMAND);
    };
    RunCases(m_pPlugin,
             {
                 {"an argument part without gaps", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pCommands = arguments(t);
                      CIEFieldProfile::Elem(pCommands, "GetErrorLogCommand", {{ITEMTYPE_ARGUMENT, {"Args"}}});
                      // It has neither ARGUMENT nor REF, which would be a fault in an
                      // error-history command. The label alone decides whether the rule applies.
                      CIEFieldProfile::Elem(pCommands, "Other", {});  // not an error-history command
                      return CExpected{};
                  }},
                 {"both ARGUMENT and REF, or neither", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pCommands = arguments(t);
                      // Both references are valid by themselves; the fault is that they stand
                      // together. A number after GetErrorLogCommand still makes it an
                      // error-history command.
                      CMSF_Profile_ElemInfo* pBoth = CIEFieldProfile::Elem(
                          pCommands, "GetErrorLogCommand1",
                          {{ITEMTYPE_ARGUMENT, {"Args"}}, {ITEMTYPE_REF, {"Block.BlockCmds.Read"}}});
                      CMSF_Profile_ElemInfo* pNeither = CIEFieldProfile::Elem(pCommands, "GetErrorLogCommand2", {});
                      // Both faults are placed at ARGUMENT, including the one for the command that
                      // has no such item.
                      return CExpected{
                          {At(pBoth, ITEMTYPE_ARGUMENT),
                           "**Error** S section, Cmds part, [No.1, ARGUMENT item]: The value is invalid. Check the "
                           "description specifications of COMMAND part for acquiring error history information."},
                          {At(pNeither, ITEMTYPE_ARGUMENT), "[No.2, ARGUMENT item]"},
                      };
                  }},
                 {"REF to a block command, its argument part checked", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pCommands = arguments(t);
                      CIEFieldProfile::Elem(pCommands, "GetErrorLogCommand",
                                            {{ITEMTYPE_REF, {"Block.BlockCmds.Read"}}});
                      CMSF_Profile_PartInfo* pBlockArgs = t.profile.FindSection("Block")->FindPart("BlockArgs");
                      // The command itself is in order, so the message moves to the argument part
                      // behind the REF and names the Block section. It stands at ErrorYear, the
                      // field before the gap.
                      return CExpected{{At(pBlockArgs->FindElem("ErrorYear"), ITEMTYPE_LABEL),
                                        "**Error** Block section, BlockArgs part, ErrorMonth: The value is omitted. "
                                        "These elements cannot be omitted when ErrorYear and ErrorDay are set."}};
                  }},
                 {"REF to a block command without argument", [&](CIEFieldProfile& t) {
                      // A referenced block command without ARGUMENT is accepted and leaves no
                      // argument part to examine.
                      CIEFieldProfile::Elem(arguments(t), "GetErrorLogCommand",
                                            {{ITEMTYPE_REF, {"Block.BlockCmds.NoArgument"}}});
                      return CExpected{};
                  }},
                 {"REF to a member outside the block commands", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pCommands = arguments(t);
                      CIEFieldProfile::Elem(pCommands, "Other", {});
                      // The REF does resolve, to the member just added in the same part. It is
                      // refused because that member is not a block command, and the error stands
                      // at REF instead of ARGUMENT.
                      CMSF_Profile_ElemInfo* pRef =
                          CIEFieldProfile::Elem(pCommands, "GetErrorLogCommand", {{ITEMTYPE_REF, {"Other"}}});
                      return CExpected{{At(pRef, ITEMTYPE_REF), "[No.2, REF item]"}};
                  }},
                 {"ARGUMENT naming another part type", [&](CIEFieldProfile& t) {
                      // The named part exists, being the command's own, but it is not of type
                      // PARTTYPE_COMMAND_ARGUMENT. A name that resolves is not enough.
                      CMSF_Profile_ElemInfo* pArgument =
                          CIEFieldProfile::Elem(arguments(t), "GetErrorLogCommand", {{ITEMTYPE_ARGUMENT, {"Cmds"}}});
                      return CExpected{{At(pArgument, ITEMTYPE_ARGUMENT), "[No.1, ARGUMENT item]"}};
                  }},
                 {"after a fault no argument part is examined", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pCommands = arguments(t);
                      CMSF_Profile_ElemInfo* pNeither = CIEFieldProfile::Elem(pCommands, "GetErrorLogCommand1", {});
                      // GapArgs lacks the month and would be reported if this command were the
                      // only one. The fault of the first command ends the rule before any argument
                      // part is opened.
                      CIEFieldProfile::Elem(pCommands, "GetErrorLogCommand2", {{ITEMTYPE_ARGUMENT, {"GapArgs"}}});
                      return CExpected{{At(pNeither, ITEMTYPE_ARGUMENT), "[No.1, ARGUMENT item]"}};
                  }},
             });
}

// The argument part passes through stages: gaps between the date fields, then the data types, then
// the RANGE of the day of the week. A fault in one stage keeps the later ones from being reported,
// so a case for a late stage has to be correct in the earlier ones.
TEST_F(CMessageRulesTest, ErrorHistoryArgumentParts)
{
    // The argument part of the case: members with their DATATYPE and items.
    using CMembers = QList<std::pair<QString, QList<std::pair<quint32, QStringList>>>>;
    // The command is valid and refers to Args, so the faults come from the members given. Their
    // order in the list is their row number, which some expected texts quote.
    auto build = [](CIEFieldProfile& t, const CMembers& members) {
        t.Info("S");
        CIEFieldProfile::Elem(t.Part("S", "Cmds", PARTTYPE_COMM_IF_COMMAND), "GetErrorLogCommand",
                              {{ITEMTYPE_ARGUMENT, {"Args"}}});
        CMSF_Profile_PartInfo* pArgs = t.Part("S", "Args", PARTTYPE_COMMAND_ARGUMENT);
        for (const auto& [label, items] : members)
            CIEFieldProfile::Elem(pArgs, label, items);
        return pArgs;
    };
    const QList<std::pair<quint32, QStringList>> uint16{{ITEMTYPE_DATATYPE, {"UINT16"}}};
    RunCases(m_pPlugin,
             {
                 {"one field missing next to the first", [&](CIEFieldProfile& t) {
                      // Labels are matched without regard to case: "errorday" counts as the day,
                      // and the message repeats it as written. The hour and minute are missing as
                      // well, but only the first gap is reported.
                      CMSF_Profile_PartInfo* pArgs =
                          build(t, {{"ErrorYear", {}}, {"errorday", {}}, {"ErrorSecond", {}}});
                      // The later gap is not reported, nor are the data types checked.
                      return CExpected{{At(pArgs->FindElem("ErrorYear"), ITEMTYPE_LABEL),
                                        "Args part, ErrorMonth: The value is omitted. These elements cannot be "
                                        "omitted when ErrorYear and errorday are set."}};
                  }},
                 {"leading and trailing fields may be left out", [&](CIEFieldProfile& t) {
                      // Hour to second is a run without gaps. The rule looks only between the
                      // first and the last field present, so the missing year, month and day are
                      // no fault.
                      build(t, {{"ErrorHour", uint16}, {"ErrorMinute", uint16}, {"ErrorSecond", uint16}});
                      return CExpected{};
                  }},
                 {"a longer gap is named with the fixed names", [&](CIEFieldProfile& t) {
                      // Month and second are the second and sixth fields, so three are missing
                      // between them. This form of the message stands at the part, not at a row,
                      // and writes ErrorMonth although the profile says "errormonth".
                      CMSF_Profile_PartInfo* pArgs = build(t, {{"errormonth", {}}, {"ErrorSecond", {}}});
                      return CExpected{{AtPart(pArgs),
                                        "**Error** S section, Args part, ErrorDay,ErrorHour,ErrorMinute: The value is "
                                        "omitted. These elements cannot be omitted when ErrorMonth and ErrorSecond "
                                        "are set."}};
                  }},
                 {"a gap after a later field", [&](CIEFieldProfile& t) {
                      // Only the day is missing, yet the message has the form of the longer gap:
                      // it stands at the part and uses the fixed names. The form with a row
                      // appears in the cases where the month is missing right after the year.
                      CMSF_Profile_PartInfo* pArgs =
                          build(t, {{"ErrorYear", {}}, {"errormonth", {}}, {"ErrorHour", {}}});
                      return CExpected{{AtPart(pArgs), "ErrorDay: The value is omitted. These elements cannot be "
                                                       "omitted when ErrorMonth and ErrorHour are set."}};
                  }},
                 {"data types of the code and the date fields", [&](CIEFieldProfile& t) {
                      // BCD4 is accepted for the year, WORD is refused for the month though
                      // allowed for the error code, and the day without DATATYPE is passed over.
                      // Within this stage the check goes on, so both wrong types are reported.
                      CMSF_Profile_PartInfo* pArgs =
                          build(t, {{"ErrorCode", {{ITEMTYPE_DATATYPE, {"REAL"}}}},
                                    {"ErrorYear", {{ITEMTYPE_DATATYPE, {"BCD4"}}}},
                                    {"ErrorMonth", {{ITEMTYPE_DATATYPE, {"WORD"}}}},
                                    {"ErrorDay", {}},
                                    {"ErrorDayOfWeek", uint16}});
                      // After those faults the day of the week's RANGE is not looked at.
                      return CExpected{
                          {At(pArgs->FindElem("ErrorCode"), ITEMTYPE_DATATYPE),
                           "[No.1, DATATYPE item]: The value is invalid. Check the specifications for DATATYPE item of "
                           "the element in which LABEL item is ErrorCode."},
                          {At(pArgs->FindElem("ErrorMonth"), ITEMTYPE_DATATYPE), "LABEL item is ErrorMonth."},
                      };
                  }},
                 {"error code types", [&](CIEFieldProfile& t) {
                      // A single date field cannot enclose a gap, so ErrorSecond alone passes the
                      // first stage and its type UINT8 is judged.
                      build(t, {{"ErrorCode", {{ITEMTYPE_DATATYPE, {"INT16"}}}},
                                {"ErrorSecond", {{ITEMTYPE_DATATYPE, {"UINT8"}}}}});
                      return CExpected{};
                  }},
                 {"the day of the week names an ENUM part", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pArgs = build(t, {{"ErrorDayOfWeek", uint16}});
                      CMSF_Profile_ElemInfo* pDay = pArgs->FindElem("ErrorDayOfWeek");
                      // Without a RANGE item the message stands at LABEL, although its text speaks
                      // of the RANGE item. The next case has the item, and there the place is
                      // RANGE itself.
                      return CExpected{{At(pDay, ITEMTYPE_LABEL),
                                        "[No.1, RANGE item]: The value is invalid. Use ENUM part to set RANGE item of "
                                        "the element in which LABEL item is ErrorDayOfWeek."}};
                  }},
                 {"a RANGE that is no ENUM", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pArgs = build(
                          t, {{"ErrorDayOfWeek", {{ITEMTYPE_DATATYPE, {"UINT8"}}, {ITEMTYPE_RANGE, {"0", "6"}}}}});
                      return CExpected{{At(pArgs->FindElem("ErrorDayOfWeek"), ITEMTYPE_RANGE), "Use ENUM part"}};
                  }},
                 {"a RANGE naming an ENUM part", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pArgs = build(t, {{"ErrorDayOfWeek", uint16}});
                      // The item is added afterwards because the member list carries only item
                      // types and texts, not the data kind. That kind decides here: the profile
                      // contains no part named Days, and the reference still passes.
                      pArgs->FindElem("ErrorDayOfWeek")
                          ->AddItem(NewItem(ITEMTYPE_RANGE, {"Days"}, ProfileInnerConst::DATAKIND_ENUMREF));
                      return CExpected{};
                  }},
                 {"a day of the week of another type ends the part", [&](CIEFieldProfile& t) {
                      // The member also lacks a RANGE, but the wrong type is the only message
                      // expected.
                      CMSF_Profile_PartInfo* pArgs = build(t, {{"ErrorDayOfWeek", {{ITEMTYPE_DATATYPE, {"WORD"}}}}});
                      return CExpected{{At(pArgs->FindElem("ErrorDayOfWeek"), ITEMTYPE_DATATYPE),
                                        "LABEL item is ErrorDayOfWeek."}};
                  }},
             });
}

// An error-log message must target either a sequence, with the message type COMMAND, or a command.
// Row numbers in the expected texts follow the order of the calls below.
TEST_F(CMessageRulesTest, ErrorLogMessageTargetsAndTypes)
{
    CIEFieldProfile t;
    // The flag is set because QordMessage builds real QORD messages; at 0, the reception rule
    // would add its own errors.
    t.Info("S", {{"QORDReceptionFlg", "BOOL", "1"}});
    CIEFieldProfile::Elem(t.Part("S", "Cmds", PARTTYPE_COMM_IF_COMMAND), "Read", {});
    CMSF_Profile_PartInfo* pMessages = t.Part("S", "Msgs", PARTTYPE_MESSAGE);
    const QList<std::pair<quint32, QStringList>> command{{ITEMTYPE_MESSAGE_TYPE, {"COMMAND"}}};
    // Entry numbers 0 and 100 are none; 05 is entry 5.
    QordMessage(pMessages, "QORDGetErrorLogMessage0");
    QordMessage(pMessages, "QORDGetErrorLogMessage100");
    // The message type is right, so the missing TARGET is the only fault. The label also shows
    // that a leading zero does not hide an entry from this rule.
    CMSF_Profile_ElemInfo* pNoTarget = QordMessage(pMessages, "QORDGetErrorLogMessage05", command);
    // With a sequence as target the message type must be COMMAND, so the error stands at the type
    // and not at the target.
    CMSF_Profile_ElemInfo* pSequenceOther = QordMessage(
        pMessages, "QORDGetErrorLogMessage6", {{ITEMTYPE_TARGET, kSequence}, {ITEMTYPE_MESSAGE_TYPE, {"OTHER"}}});
    // The target is a communication command, and then the type OTHER is accepted.
    QordMessage(pMessages, "QORDGetErrorLogMessage7",
                {{ITEMTYPE_TARGET, {"Cmds.Read"}}, {ITEMTYPE_MESSAGE_TYPE, {"OTHER"}}});
    // The target exists, since QORDRead is added below, but it is a message and not a command.
    // Only the target is reported; its type OTHER draws no second error.
    CMSF_Profile_ElemInfo* pNoCommand = QordMessage(
        pMessages, "QORDGetErrorLogMessage8",
        {{ITEMTYPE_TARGET, {"Msgs.QORDRead"}}, {ITEMTYPE_MESSAGE_TYPE, {"OTHER"}}});
    // For a sequence, a missing message type is as wrong as OTHER, and the error is placed at the
    // absent item.
    CMSF_Profile_ElemInfo* pNoType = QordMessage(pMessages, "QORDGetErrorLogMessage9", {{ITEMTYPE_TARGET, kSequence}});
    // Keep this member: without it, the target of entry 8 would name nothing, and the case would
    // no longer show that an existing member of the wrong kind is refused.
    QordMessage(pMessages, "QORDRead");

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    ExpectMessages(messages, {
                                 {At(pNoTarget, ITEMTYPE_TARGET),
                                  "**Error** S section, Msgs part, [No.3, TARGET item]: The value is invalid. Check "
                                  "the description specifications of MESSAGE part for acquiring error history "
                                  "information."},
                                 {At(pSequenceOther, ITEMTYPE_MESSAGE_TYPE), "[No.4, MESSAGE_TYPE item]"},
                                 {At(pNoCommand, ITEMTYPE_TARGET), "[No.6, TARGET item]"},
                                 {At(pNoType, ITEMTYPE_MESSAGE_TYPE), "[No.7, MESSAGE_TYPE item]"},
                             });
}

// Frame-type names must suit the item that holds them, and response items need a response type in
// the same member. The second rule is silent while a frame-type name is wrong, so the two are
// tested in separate profiles.
TEST_F(CMessageRulesTest, FrameTypesAndResponseItems)
{
    RunCases(m_pPlugin,
             {
                 {"frame-type names", [](CIEFieldProfile& t) {
                      t.Info("S");
                      CMSF_Profile_PartInfo* pMessages = t.Part("S", "Msgs", PARTTYPE_MESSAGE);
                      // The three items take names with Req, Res and Err respectively, and one
                      // member may mix the rd and wr names as well as binary and ASCII.
                      CIEFieldProfile::Elem(pMessages, "Good",
                                            {{ITEMTYPE_REQUEST_TYPE, {"rdReqST_Binary"}},
                                             {ITEMTYPE_RESPONSE_TYPE, {"wrResMT_ASCII"}},
                                             {ITEMTYPE_ERR_TYPE, {"wrErrMT_ASCII"}}});
                      // The name differs from the valid one above only in case, which is enough to
                      // make it wrong.
                      CMSF_Profile_ElemInfo* pCase =
                          CIEFieldProfile::Elem(pMessages, "Case", {{ITEMTYPE_REQUEST_TYPE, {"rdreqst_binary"}}});
                      // A request name in a response item is refused: each item has its own set of
                      // names.
                      CMSF_Profile_ElemInfo* pRequestAsResponse =
                          CIEFieldProfile::Elem(pMessages, "Od", {{ITEMTYPE_RESPONSE_TYPE, {"odReqST_Binary"}}});
                      // Not reported while a frame type is wrong.
                      CIEFieldProfile::Elem(pMessages, "NoResponseType", {{ITEMTYPE_RESPONSE_DATA, {"x"}}});
                      return CExpected{
                          {At(pCase, ITEMTYPE_REQUEST_TYPE),
                           "**Error** S section, Msgs part, [No.2, REQUEST_TYPE item]: The value is invalid. Check the "
                           "description specifications of REQUEST_TYPE item."},
                          {At(pRequestAsResponse, ITEMTYPE_RESPONSE_TYPE),
                           "[No.3, RESPONSE_TYPE item]: The value is invalid. Check the description specifications of "
                           "RESPONSE_TYPE item."},
                      };
                  }},
                 {"response items need the member's own RESPONSE_TYPE", [](CIEFieldProfile& t) {
                      t.Info("S");
                      // Base exists only to offer a RESPONSE_TYPE through a REF, so that the last
                      // member can show that a referenced one does not count.
                      CIEFieldProfile::Elem(t.Part("S", "Templates", PARTTYPE_COMM_IF_PARAMETER), "Base",
                                            {{ITEMTYPE_RESPONSE_TYPE, {"rdResST_Binary"}}});
                      CMSF_Profile_PartInfo* pMessages = t.Part("S", "Msgs", PARTTYPE_MESSAGE);
                      // The response type stands after the response data here, so the rule does
                      // not depend on the order of the items.
                      CIEFieldProfile::Elem(pMessages, "Typed",
                                            {{ITEMTYPE_RESPONSE_DATA, {"x"}},
                                             {ITEMTYPE_RESPONSE_TYPE, {"rdResST_Binary"}},
                                             {ITEMTYPE_RESPONSE_DATATYPE, {"WORD"}}});
                      // Each response item without a type is reported by itself, so this member
                      // gives two errors in the same row.
                      CMSF_Profile_ElemInfo* pUntyped = CIEFieldProfile::Elem(
                          pMessages, "Untyped",
                          {{ITEMTYPE_RESPONSE_DATA, {"x"}}, {ITEMTYPE_RESPONSE_DATATYPE, {"WORD"}}});
                      // The REF leads to a member that has a response type, yet the response data
                      // is reported as if there were none.
                      CMSF_Profile_ElemInfo* pInherited = CIEFieldProfile::Elem(
                          pMessages, "Inherited",
                          {{ITEMTYPE_REF, {"Templates.Base"}}, {ITEMTYPE_RESPONSE_DATA, {"x"}}});
                      const QString text = "The value is invalid. This item cannot be set when the item "
                                           "RESPONSE_TYPE is omitted.";
                      return CExpected{
                          {At(pUntyped, ITEMTYPE_RESPONSE_DATA), "[No.2, RESPONSE_DATA item]: " + text},
                          {At(pUntyped, ITEMTYPE_RESPONSE_DATATYPE), "[No.2, RESPONSE_DATATYPE item]: " + text},
                          {At(pInherited, ITEMTYPE_RESPONSE_DATA), text},
                      };
                  }},
             });
}

}  // namespace
