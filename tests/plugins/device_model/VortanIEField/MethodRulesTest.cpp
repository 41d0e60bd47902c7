// Methods and safety: the initial-setting method, the handshake operands of
// methods, the safety parameter and the safety parameter-write messages.

#include "tests/plugins/device_model/VortanIEField/IEFieldTestSupport.h"

namespace {

using namespace IEFieldTest;

using CMethodRulesTest = CPluginTest;

using CItems = QList<std::pair<quint32, QStringList>>;

// Items replaced by type (an empty list removes the item), others appended.
CItems Changed(CItems items, const CItems& changes)
{
    // Changes apply in list order, and each one searches the list as the earlier ones left it. A
    // type named twice in the changes therefore ends with its last value, or without the item if
    // the last list is empty.
    for (const auto& [type, values] : changes) {
        // The init-capture copies the type because a structured binding cannot be captured
        // directly before C++20. Only the first item of a type is found, so the base list should
        // hold each type once.
        auto it = std::find_if(items.begin(), items.end(),
                               [type = type](const auto& item) { return item.first == type; });
        // An unknown type with an empty list is ignored, so removing an item that is not there is
        // harmless. A list that holds one empty string is not an empty list: {ITEMTYPE_MIN_INC,
        // {""}} adds an item with a blank value.
        if (it == items.end()) {
            if (!values.isEmpty())
                items.append({type, values});
        } else if (values.isEmpty()) {
            // Erasing invalidates iterators into the list, which does no harm here because the
            // iterator is looked up again for the next change.
            items.erase(it);
        } else {
            // Replacing the values in place keeps the item's position, while new types go to the
            // end.
            it->second = values;
        }
    }
    return items;
}

// A ParamInitialize method that passes every rule, with the changes, in the
// METHOD part "Methods" of section S with two parameters to write.
CMSF_Profile_ElemInfo* ParamInitialize(CIEFieldProfile& t, const CItems& changes = {},
                                       const QString& label = QStringLiteral("ParamInitialize"))
{
    // The parts are made in section S, and the METHOD part gets this one member, so messages about
    // the method read "Methods part, [No.1, ...]". A case that adds parts of its own must use
    // other part labels if it wants to keep that numbering.
    t.Info("S");
    CMSF_Profile_PartInfo* pParams = t.Part("S", "Params", PARTTYPE_COMM_IF_PARAMETER);
    CIEFieldProfile::Elem(pParams, "p1", {{ITEMTYPE_DATATYPE, {"WORD"}}});
    CIEFieldProfile::Elem(pParams, "p2", {{ITEMTYPE_DATATYPE, {"WORD"}}});
    // The shape of these values is what the cases vary: two targets that both lie in the parameter
    // part, one INTERLOCK term, two REQ_FLAG entries, and an END_CONDITION with a WAIT followed by
    // two terms. Altering an entry here changes the starting point of every case below that uses
    // this helper.
    const CItems valid{
        {ITEMTYPE_TARGET, {"Params.p1", "Params.p2"}},
        {ITEMTYPE_METHOD_TYPE, {"OTHER"}},
        {ITEMTYPE_WRITE_REGISTER, {"<$(*.ASSIGN)>"}},
        {ITEMTYPE_WRITE_DATA, {"<$(*.VALUE)>"}},
        {ITEMTYPE_WRITE_DATATYPE, {"<$(*.DATATYPE)>"}},
        {ITEMTYPE_INTERLOCK, {"RX0==ON"}},
        {ITEMTYPE_REQ_FLAG, {"RY0=ON", "RY1=ON"}},
        {ITEMTYPE_END_CONDITION, {"WAIT(100),RX1==ON&&RX2==OFF"}},
    };
    // The label is a parameter so that a case can spell it in another case, or use another name
    // and leave the section without the initial setting. The returned member is what At() needs to
    // name the expected position.
    return CIEFieldProfile::Elem(t.Part("S", "Methods", PARTTYPE_METHOD), label, Changed(valid, changes));
}

// Most cases start from the passing method and change only what they are about, so a message can
// be traced to that change. An empty CExpected means the check must stay silent. One case spells
// out the full message text; the others give just enough of it to identify the row and the item.
TEST_F(CMethodRulesTest, InitialSetting)
{
    RunCases(m_pPlugin,
             {
                 {"a complete initial setting", [](CIEFieldProfile& t) {
                      // The unchanged method must give no message. If this case fails, the base
                      // values no longer pass and the results of the other cases mean little.
                      ParamInitialize(t);
                      return CExpected{};
                  }},
                 {"the label in another case, a method type in another case", [](CIEFieldProfile& t) {
                      // The two spellings are treated differently. The lower-case label must still
                      // be recognised as the initial setting, or no message would come at all,
                      // while the lower-case method type "other" must be rejected.
                      CMSF_Profile_ElemInfo* pMethod =
                          ParamInitialize(t, {{ITEMTYPE_METHOD_TYPE, {"other"}}}, "paraminitialize");
                      return CExpected{{At(pMethod, ITEMTYPE_METHOD_TYPE),
                                        "**Error** S section, Methods part, [No.1, METHOD_TYPE item]: The value is "
                                        "invalid. Check the description specifications of initial setting."}};
                  }},
                 {"a single target", [](CIEFieldProfile& t) {
                      // Params.p1 exists and is a parameter, so it is the number of targets, one
                      // instead of two, that is reported.
                      CMSF_Profile_ElemInfo* pMethod = ParamInitialize(t, {{ITEMTYPE_TARGET, {"Params.p1"}}});
                      return CExpected{{At(pMethod, ITEMTYPE_TARGET), "[No.1, TARGET item]"}};
                  }},
                 {"a target outside the parameters", [](CIEFieldProfile& t) {
                      // In.x is a real member, so the target resolves; it is wrong only because
                      // its part is an input part.
                      CIEFieldProfile::Elem(t.Part("S", "In", PARTTYPE_COMM_IF_INPUT), "x", {});
                      // Both valid parameters stay in the list, which shows that one foreign entry
                      // between them is enough for a message.
                      CMSF_Profile_ElemInfo* pMethod =
                          ParamInitialize(t, {{ITEMTYPE_TARGET, {"Params.p1", "In.x", "Params.p2"}}});
                      return CExpected{{At(pMethod, ITEMTYPE_TARGET), "[No.1, TARGET item]"}};
                  }},
                 {"a target list that names nothing", [](CIEFieldProfile& t) {
                      // The list has two entries, as in the valid method, but neither pattern
                      // matches a part of the profile. Counting the entries alone would let this
                      // pass.
                      CMSF_Profile_ElemInfo* pMethod = ParamInitialize(t, {{ITEMTYPE_TARGET, {"Gone.*", "Lost.*"}}});
                      return CExpected{{At(pMethod, ITEMTYPE_TARGET), "[No.1, TARGET item]"}};
                  }},
                 {"missing items", [](CIEFieldProfile& t) {
                      // Empty lists make Changed() drop both items. The messages are still
                      // expected at those item types of the method, although it no longer has such
                      // items.
                      CMSF_Profile_ElemInfo* pMethod =
                          ParamInitialize(t, {{ITEMTYPE_TARGET, {}}, {ITEMTYPE_WRITE_DATA, {}}});
                      return CExpected{{At(pMethod, ITEMTYPE_TARGET), "[No.1, TARGET item]"},
                                       {At(pMethod, ITEMTYPE_WRITE_DATA), "[No.1, WRITE_DATA item]"}};
                  }},
                 {"handshake sizes", [](CIEFieldProfile& t) {
                      // Each value is well formed but has the wrong number of terms: INTERLOCK has
                      // two instead of one, REQ_FLAG one instead of two, and END_CONDITION one
                      // after the WAIT instead of two. Each item gets its own message.
                      CMSF_Profile_ElemInfo* pMethod =
                          ParamInitialize(t, {{ITEMTYPE_INTERLOCK, {"RX0==ON&&RX3==ON"}},
                                              {ITEMTYPE_REQ_FLAG, {"RY0=ON"}},
                                              {ITEMTYPE_END_CONDITION, {"WAIT(100),RX1==ON"}}});
                      return CExpected{{At(pMethod, ITEMTYPE_INTERLOCK), "[No.1, INTERLOCK item]"},
                                       {At(pMethod, ITEMTYPE_REQ_FLAG), "[No.1, REQ_FLAG item]"},
                                       {At(pMethod, ITEMTYPE_END_CONDITION), "[No.1, END_CONDITION item]"}};
                  }},
                 {"three request flags", [](CIEFieldProfile& t) {
                      // Together with the single flag of the case before, this pins the accepted
                      // count of two from both sides.
                      CMSF_Profile_ElemInfo* pMethod =
                          ParamInitialize(t, {{ITEMTYPE_REQ_FLAG, {"RY0=ON", "RY1=ON", "RY2=ON"}}});
                      return CExpected{{At(pMethod, ITEMTYPE_REQ_FLAG), "[No.1, REQ_FLAG item]"}};
                  }},
                 {"a handshake item through REF is reported at the method", [](CIEFieldProfile& t) {
                      // Pad takes row 1, so Base is row 2. The method loses its own INTERLOCK and
                      // gets the two-term one from Base through REF. Since the method is row 1 of
                      // its own part, the expected "Methods part, [No.1" cannot be confused with
                      // the place where the value really stands.
                      CMSF_Profile_PartInfo* pTemplates = t.Part("S", "Templates", PARTTYPE_METHOD);
                      CIEFieldProfile::Elem(pTemplates, "Pad", {});
                      CIEFieldProfile::Elem(pTemplates, "Base", {{ITEMTYPE_INTERLOCK, {"RX0==ON&&RX3==ON"}}});
                      CMSF_Profile_ElemInfo* pMethod = ParamInitialize(
                          t, {{ITEMTYPE_INTERLOCK, {}}, {ITEMTYPE_REF, {"Templates.Base"}}});
                      return CExpected{{At(pMethod, ITEMTYPE_INTERLOCK), "Methods part, [No.1, INTERLOCK item]"}};
                  }},
                 {"read items of a write-only method", [](CIEFieldProfile& t) {
                      // These two items are not in the base list, so Changed() appends them. Their
                      // presence alone is reported, each with a message of its own.
                      CMSF_Profile_ElemInfo* pMethod = ParamInitialize(
                          t, {{ITEMTYPE_READ_DATA, {"x"}}, {ITEMTYPE_RELATED_METHOD, {"Other"}}});
                      return CExpected{{At(pMethod, ITEMTYPE_READ_DATA), "[No.1, READ_DATA item]"},
                                       {At(pMethod, ITEMTYPE_RELATED_METHOD), "[No.1, RELATED_METHOD item]"}};
                  }},
                 {"a METHOD part without the method", [](CIEFieldProfile& t) {
                      // Neither "Other" nor "Init" is the initial-setting label, so its rules do
                      // not apply, and its absence from a section with METHOD parts is not
                      // reported.
                      ParamInitialize(t, {}, "Other");
                      CIEFieldProfile::Elem(t.Part("S", "More", PARTTYPE_METHOD), "Init", {});
                      return CExpected{};
                  }},
             });
}

// The method here is called "Handshake" and not ParamInitialize, so it may hold a single item
// without messages about missing ones. That leaves the operand syntax as the only thing a row
// tests.
TEST_F(CMethodRulesTest, HandshakeOperands)
{
    // One METHOD member per item; each row says what the check reports.
    const struct {
        quint32 itemType;
        // A condition is one string and is quoted whole in the message, as with
        // RX0==ON&&RX1==OFF&&XY==ON, where only the third term is bad. REQ_FLAG has one string per
        // flag, and only the failing one is quoted: RY1 from the pair RY0=ON, RY1.
        QStringList values;
        const char* fragment;  // empty: passes
    } rows[] = {
        {ITEMTYPE_ERR_REGISTER, {"RWr10"}, ""},
        {ITEMTYPE_ERR_REGISTER, {"XY10"}, "The value ( XY10 ) is invalid. Check the address format specifications"},
        {ITEMTYPE_ERR_REGISTER, {"$(DUMMY)"}, ""},
        {ITEMTYPE_INTERLOCK, {"RX10==ON"}, ""},
        {ITEMTYPE_INTERLOCK, {"RX10==1"}, "The value is invalid. The value in the right side is operated with a bit "
                                          "device. Change it to ON or OFF."},
        {ITEMTYPE_INTERLOCK, {"RWr0==1"}, ""},
        {ITEMTYPE_INTERLOCK, {"XY==ON"}, "The value ( XY==ON ) is invalid."},
        {ITEMTYPE_INTERLOCK, {"RX10"}, "The value ( RX10 ) is invalid."},
        {ITEMTYPE_END_CONDITION, {"WAIT(100),RY0==ON&&RY1==OFF"}, ""},
        {ITEMTYPE_END_CONDITION, {"WAIT(100),RY0==ON&&RY1==2"}, "Change it to ON or OFF."},
        {ITEMTYPE_ERR_CONDITION, {"RX0==ON&&RX1==OFF&&RX2==2"}, "Change it to ON or OFF."},
        {ITEMTYPE_ERR_CONDITION, {"RX0==ON&&RX1==OFF&&XY==ON"}, "( RX0==ON&&RX1==OFF&&XY==ON )"},
        {ITEMTYPE_REQ_FLAG, {"RY0=ON", "RY1=OFF"}, ""},
        {ITEMTYPE_REQ_FLAG, {"RY0=ON", "RY1"}, "The value ( RY1 ) is invalid."},
        {ITEMTYPE_REQ_FLAG, {"RY0=ON", "XY1=ON"}, "The value ( XY1=ON ) is invalid."},
        {ITEMTYPE_REQ_FLAG, {"RY0=ON", "RY1=1"}, "Change it to ON or OFF."},
        {ITEMTYPE_REQ_FLAG, {"RWw0=5"}, ""},
        {ITEMTYPE_REQ_FLAG, {"RY0"}, "The value ( RY0 ) is invalid."},
        {ITEMTYPE_REQ_FLAG, {"RY0=1"}, "Change it to ON or OFF."},
    };
    // Every row builds its own profile and message array, so nothing carries over from one row to
    // the next.
    for (const auto& row : rows) {
        // Adds the row's values to any failure message, since all rows share the same assertion
        // lines.
        SCOPED_TRACE(row.values.join(',').toStdString());
        CIEFieldProfile t;
        t.Info("S");
        CMSF_Profile_ElemInfo* pMethod =
            CIEFieldProfile::Elem(t.Part("S", "Methods", PARTTYPE_METHOD), "Handshake", {{row.itemType, row.values}});
        CCheckMessageArray messages;
        // Numbered() is called once all members are in place, as the messages refer to members by
        // their row number.
        m_pPlugin->CheckProfile(&messages, t.Numbered());
        CExpected expected;
        // Tests the first character of the literal. An empty string leaves the expected list
        // empty.
        if (*row.fragment)
            expected.append({At(pMethod, row.itemType), row.fragment});
        // Stands outside the if so that passing rows are compared too, against an empty list.
        ExpectMessages(messages, expected);
    }
}

// The parameter is recognised by its label, in any case. The cases vary its own items first, and
// then where its DATATYPE comes from: the member itself, the results of a CONDITION part, or a
// member reached through REF.
TEST_F(CMethodRulesTest, TransmissionIntervalMonitoringTime)
{
    // The safety parameter with the changes; REF and CONDITION parts as the case builds them.
    auto monitor = [](CIEFieldProfile& t, const CItems& changes, const QString& label = "P_TransIntervalMonitorTime") {
        t.Info("S");
        // The defaults are the accepted values: UINT16, ms and write access. It is the only member
        // of Params, hence No.1 in the expected messages.
        return CIEFieldProfile::Elem(
            t.Part("S", "Params", PARTTYPE_COMM_IF_PARAMETER), label,
            Changed({{ITEMTYPE_DATATYPE, {"UINT16"}}, {ITEMTYPE_ENG_UNIT, {"ms"}}, {ITEMTYPE_ACCESS, {"W"}}}, changes));
    };
    // A CONDITION part whose rows give these RESULT2 values, after its
    // variable row, which holds a RESULT2 that no column shows. It stands in
    // a block section, the only one whose profile file holds it.
    auto condition = [](CIEFieldProfile& t, const QStringList& results, const QString& hidden = QString()) {
        CMSF_Profile_PartInfo* pCondition =
            CIEFieldProfile::AddPart(t.AddSection("B", SECTIONTYPE_BLOCK), "Cond", PARTTYPE_CONDITION);
        // The result number matches the RESULT2 items below, whose type is ITEMTYPE_RESULT_BASE +
        // 2. Change the number, the items and the "B.Cond.RESULT2" reference together.
        pCondition->m_dwResultNumber = 2;
        CIEFieldProfile::Elem(pCondition, "vars", {{ITEMTYPE_RESULT_BASE + 2, {hidden}}});
        // An empty string in the results still creates the item, but with a blank value.
        for (qsizetype i = 0; i < results.size(); ++i)
            CIEFieldProfile::Elem(pCondition, QStringLiteral("r%1").arg(i), {{ITEMTYPE_RESULT_BASE + 2, {results[i]}}});
        // The last row has no RESULT2 item at all, so each case with a condition also covers a row
        // without a result.
        CIEFieldProfile::Elem(pCondition, "noResult", {});
    };
    // Call this only on a member whose DATATYPE was removed by the changes, otherwise it would
    // have two. The item is added by hand because the lists given to Elem() hold only a type and
    // strings, while a reference to a condition also needs its data kind.
    auto resultType = [](CMSF_Profile_ElemInfo* pElem) {
        pElem->AddItem(NewItem(ITEMTYPE_DATATYPE, {"B.Cond.RESULT2"}, ProfileInnerConst::DATAKIND_CONDITIONREF));
    };
    RunCases(m_pPlugin,
             {
                 {"as the safety specifications prescribe", [&](CIEFieldProfile& t) {
                      // Covers three tolerated variations at once: a lower-case label, RW in place
                      // of W, and a MIN_INC that is present but blank.
                      monitor(t, {{ITEMTYPE_ACCESS, {"RW"}}, {ITEMTYPE_MIN_INC, {""}}}, "p_transintervalmonitortime");
                      return CExpected{};
                  }},
                 {"wrong values", [&](CIEFieldProfile& t) {
                      // Read-only access is refused because the parameter must be writable, and
                      // MIN_INC is refused as soon as it has a value.
                      CMSF_Profile_ElemInfo* pElem = monitor(t, {{ITEMTYPE_ACCESS, {"R"}}, {ITEMTYPE_MIN_INC, {"1"}}});
                      return CExpected{
                          {At(pElem, ITEMTYPE_MIN_INC), "[No.1, MIN_INC item]"},
                          {At(pElem, ITEMTYPE_ACCESS),
                           "**Error** S section, Params part, [No.1, ACCESS item]: The value is invalid. Check the "
                           "description specifications of the parameter information prescribed by the safety "
                           "specifications."},
                      };
                  }},
                 {"a missing ENG_UNIT", [&](CIEFieldProfile& t) {
                      CMSF_Profile_ElemInfo* pElem = monitor(t, {{ITEMTYPE_ENG_UNIT, {}}});
                      return CExpected{{At(pElem, ITEMTYPE_ENG_UNIT), "[No.1, ENG_UNIT item]"}};
                  }},
                 {"a DATATYPE from a condition's results", [&](CIEFieldProfile& t) {
                      // The rows give UINT16, a blank and no result. Blank and absent results are
                      // passed over, so the one real value decides.
                      condition(t, {"UINT16", ""});
                      resultType(monitor(t, {{ITEMTYPE_DATATYPE, {}}}));
                      return CExpected{};
                  }},
                 {"a wrong result no column shows", [&](CIEFieldProfile& t) {
                      // UINT32 stands only in the variable row, so it must not count as a result.
                      // The same value in a result row is an error in the next case.
                      condition(t, {"UINT16", ""}, "UINT32");
                      resultType(monitor(t, {{ITEMTYPE_DATATYPE, {}}}));
                      return CExpected{};
                  }},
                 {"one wrong result", [&](CIEFieldProfile& t) {
                      // One correct row does not make up for a wrong one. The message goes to the
                      // DATATYPE of the parameter that refers to the condition, not to the
                      // condition's row.
                      condition(t, {"UINT16", "UINT32"});
                      CMSF_Profile_ElemInfo* pElem = monitor(t, {{ITEMTYPE_DATATYPE, {}}});
                      resultType(pElem);
                      return CExpected{{At(pElem, ITEMTYPE_DATATYPE), "[No.1, DATATYPE item]"}};
                  }},
                 {"no result at all", [&](CIEFieldProfile& t) {
                      // Passing over blanks must not end in a silent pass: when no row gives a
                      // type, the DATATYPE is reported.
                      condition(t, {"", ""});
                      CMSF_Profile_ElemInfo* pElem = monitor(t, {{ITEMTYPE_DATATYPE, {}}});
                      resultType(pElem);
                      return CExpected{{At(pElem, ITEMTYPE_DATATYPE), "[No.1, DATATYPE item]"}};
                  }},
                 {"an item through REF is reported where it stands", [&](CIEFieldProfile& t) {
                      // Unlike a handshake item of the initial setting, a wrong value reached
                      // through REF is reported at the member that holds it. Pad fills row 1 so
                      // that Base is No.2, which differs from the parameter's own No.1.
                      t.Info("S");
                      CMSF_Profile_PartInfo* pTemplates = t.Part("S", "Templates", PARTTYPE_COMM_IF_PARAMETER);
                      CIEFieldProfile::Elem(pTemplates, "Pad", {});
                      CMSF_Profile_ElemInfo* pBase =
                          CIEFieldProfile::Elem(pTemplates, "Base", {{ITEMTYPE_DATATYPE, {"UINT32"}}});
                      monitor(t, {{ITEMTYPE_DATATYPE, {}}, {ITEMTYPE_REF, {"Templates.Base"}}});
                      return CExpected{{At(pBase, ITEMTYPE_DATATYPE), "Templates part, [No.2, DATATYPE item]"}};
                  }},
             });
}

// The write message must be of type PARAMETER and the enable message of type COMMAND. The write
// message must also lead to a CRC32 reserved word, in its own RESPONSE_DATA or, for a sequence, in
// the member named by RELATED_MESSAGE. The cases show which item gets the message when that word
// is not found.
TEST_F(CMethodRulesTest, SafetyParameterWriteMessages)
{
    // A device with QORD reception and one plain QORD message; the case adds the safety messages.
    auto messages = [](CIEFieldProfile& t) {
        t.Info("S", {{"QORDReceptionFlg", "BOOL", "1"}});
        // Gives the TARGET "Cmds.Write" of the first case a member to resolve to.
        CIEFieldProfile::Elem(t.Part("S", "Cmds", PARTTYPE_COMM_IF_COMMAND), "Write", {});
        CMSF_Profile_PartInfo* pMessages = t.Part("S", "Msgs", PARTTYPE_MESSAGE);
        // This message takes row 1, so the first message a case adds is No.2.
        CIEFieldProfile::Elem(pMessages, "QORDRead", {{ITEMTYPE_REQUEST_TYPE, {"rdReqST_Binary"}}});
        return pMessages;
    };
    // The defaults hold only the request and response types. A case has to add MESSAGE_TYPE
    // itself, which is how the missing type is tested.
    auto safety = [](CMSF_Profile_PartInfo* pPart, const QString& label, const CItems& items) {
        return CIEFieldProfile::Elem(pPart, label,
                                     Changed({{ITEMTYPE_REQUEST_TYPE, {"wrReqST_Binary"}},
                                              {ITEMTYPE_RESPONSE_TYPE, {"wrResST_Binary"}}},
                                             items));
    };
    const QString crc = "$(CRC32_04C11DB7)";
    RunCases(m_pPlugin,
             {
                 {"the write message with a CRC32 response", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pMessages = messages(t);
                      // The target is an ordinary command, so the reserved word is looked for in
                      // the message's own RESPONSE_DATA.
                      safety(pMessages, "QORD_P_Safety_ParameterWrite",
                             {{ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}},
                              {ITEMTYPE_TARGET, {"Cmds.Write"}},
                              {ITEMTYPE_RESPONSE_DATA, {crc}}});
                      safety(pMessages, "QORD_P_Safety_EnableParameter", {{ITEMTYPE_MESSAGE_TYPE, {"COMMAND"}}});
                      return CExpected{};
                  }},
                 {"wrong message types", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pMessages = messages(t);
                      // The types are swapped between the two messages. The enable label is in
                      // lower case and must still be recognised. It is added first, so it is No.2
                      // and the write message No.3.
                      CMSF_Profile_ElemInfo* pEnable = safety(pMessages, "qord_p_safety_enableparameter",
                                                              {{ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}}});
                      // No CRC32 test for a write message of the wrong type.
                      CMSF_Profile_ElemInfo* pWrite =
                          safety(pMessages, "QORD_P_Safety_ParameterWrite", {{ITEMTYPE_MESSAGE_TYPE, {"COMMAND"}}});
                      return CExpected{
                          {At(pWrite, ITEMTYPE_MESSAGE_TYPE),
                           "**Error** S section, Msgs part, [No.3, MESSAGE_TYPE item]: The value is invalid. Check "
                           "the description specifications of MESSAGE to write the parameters for safety devices."},
                          {At(pEnable, ITEMTYPE_MESSAGE_TYPE), "[No.2, MESSAGE_TYPE item]"},
                      };
                  }},
                 {"a missing message type", [&](CIEFieldProfile& t) {
                      // A missing type is reported like a wrong one. The message has no
                      // RESPONSE_DATA either, yet only the type is expected to be reported.
                      CMSF_Profile_ElemInfo* pWrite = safety(messages(t), "QORD_P_Safety_ParameterWrite", {});
                      return CExpected{{At(pWrite, ITEMTYPE_MESSAGE_TYPE), "[No.2, MESSAGE_TYPE item]"}};
                  }},
                 {"a sequence without related message", [&](CIEFieldProfile& t) {
                      // With SEQ_TARGET the reserved word has to come through RELATED_MESSAGE, so
                      // that item is named in the message even though the member does not have it.
                      CMSF_Profile_ElemInfo* pWrite =
                          safety(messages(t), "QORD_P_Safety_ParameterWrite",
                                 {{ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}}, {ITEMTYPE_TARGET, {"SEQ_TARGET"}}});
                      return CExpected{{At(pWrite, ITEMTYPE_RELATED_MESSAGE),
                                        "[No.2, RELATED_MESSAGE item]: The reserved word which indicates CRC32 in "
                                        "RESPONSE_DATA must be described in the element of MESSAGE for parameter "
                                        "writing or the element referred to by such element with RELATED_MESSAGE."}};
                  }},
                 {"a sequence whose related message carries the CRC32", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pMessages = messages(t);
                      // Removing the request type leaves a message with just a response. Its
                      // reserved word differs from the one in the first case, so both CRC32 words
                      // are covered as accepted.
                      safety(pMessages, "CrcMessage",
                             {{ITEMTYPE_REQUEST_TYPE, {}}, {ITEMTYPE_RESPONSE_DATA, {"$(CRC32_F1922815)"}}});
                      // The related message is named without a part because it is in the same
                      // part; the next case needs the "Tools." prefix.
                      safety(pMessages, "QORD_P_Safety_ParameterWrite",
                             {{ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}},
                              {ITEMTYPE_TARGET, {"SEQ_TARGET"}},
                              {ITEMTYPE_RELATED_MESSAGE, {"SEQ CrcMessage"}}});
                      return CExpected{};
                  }},
                 {"a sequence whose related member holds the CRC32 where no cell shows it",
                  [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pMessages = messages(t);
                      // A command part has no RESPONSE_DATA column.
                      CIEFieldProfile::Elem(t.Part("S", "Tools", PARTTYPE_COMM_IF_COMMAND), "CrcCommand",
                                            {{ITEMTYPE_RESPONSE_DATA, {crc}}});
                      // The reference does lead to a member that stores the right word, but the
                      // word is not visible in a command part and does not count. The result is
                      // the same message position as for a sequence with no RELATED_MESSAGE.
                      CMSF_Profile_ElemInfo* pWrite =
                          safety(pMessages, "QORD_P_Safety_ParameterWrite",
                                 {{ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}},
                                  {ITEMTYPE_TARGET, {"SEQ_TARGET"}},
                                  {ITEMTYPE_RELATED_MESSAGE, {"SEQ Tools.CrcCommand"}}});
                      return CExpected{{At(pWrite, ITEMTYPE_RELATED_MESSAGE), "[No.2, RELATED_MESSAGE item]"}};
                  }},
                 {"no TARGET: the message's own response", [&](CIEFieldProfile& t) {
                      CMSF_Profile_PartInfo* pMessages = messages(t);
                      // Without a TARGET the message is not a sequence, so RESPONSE_DATA is the
                      // item reported. The word is the accepted one in lower case, which shows
                      // that, unlike the labels, reserved words are compared with case.
                      CMSF_Profile_ElemInfo* pWrite = safety(
                          pMessages, "QORD_P_Safety_ParameterWrite",
                          {{ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}}, {ITEMTYPE_RESPONSE_DATA, {"$(crc32_04c11db7)"}}});
                      return CExpected{{At(pWrite, ITEMTYPE_RESPONSE_DATA), "[No.2, RESPONSE_DATA item]: The"}};
                  }},
             });
}

}  // namespace
