// The rules of VXNEOrrery on the cyclic data of a COMM_IF section (system
// area, refreshed data types, refresh labels, device kinds and numbers) and
// on its safety parameters, safety-write messages and QORD request types.

#include "tests/plugins/device_model/VXNEOrrery/SectionRulesCase.h"

namespace {

using namespace VXNEOrreryTest;

// The text counts rows from 1 while m_dwRowNumber counts from 0, so a member in row 0 reads
// "[No.1, LABEL item]: ". The member needs its parent part and its row number before the call,
// because both are read here and not when the check runs.
QString CellOf(const CMSF_Profile_ElemInfo* pElem, const char* itemName)
{
    return Head(pElem->m_pParentPart) + QStringLiteral(", [No.%1, %2 item]: ").arg(pElem->m_dwRowNumber + 1).arg(itemName);
}

// An expected line is "part|row|itemType|text" with the row counted from 0, so a member shown as
// row 1 here is No.2 in a text from CellOf. The text is filled in last, so a percent sign inside
// it cannot be taken for a place marker.
QString AtElem(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QString& text)
{
    return QStringLiteral("%1|%2|%3|%4").arg(pElem->m_pParentPart->m_strLabel).arg(pElem->m_dwRowNumber).arg(itemType).arg(text);
}

// A cyclic-data member: refreshed ("RF") unless another ACCESS is given, no
// ASSIGN item for an empty assign.
CMSF_Profile_ElemInfo* Cyclic(CMSF_Profile_PartInfo* pPart, const QString& label, const QString& dataType,
                              const QStringList& assign, const QString& access = QStringLiteral("RF"))
{
    CMSF_Profile_ElemInfo* pElem = CSectionCase::Elem(pPart, label, {NewItem(ITEMTYPE_DATATYPE, {dataType})});
    // An empty access must become an empty list, which leaves the item out as an empty assign
    // does. A list holding one empty text would be an item with an empty value.
    CSectionCase::Set(pElem, ITEMTYPE_ACCESS, access.isEmpty() ? QStringList() : QStringList{access});
    CSectionCase::Set(pElem, ITEMTYPE_ASSIGN, assign);
    // The rows the check will see, so that expectations can name them first.
    pElem->m_dwRowNumber = quint32(pPart->m_arrElems.size() - 1);
    return pElem;
}

// This wording goes with the warning about a signal's device. The shorter text below goes with the
// errors on the signal's other items, such as RANGE, DATATYPE and ACCESS.
const QString kSystemAreaText = QStringLiteral(
    "Although the value is LABEL item which indicates the system area, the value in ASSIGN item does not match the "
    "specifications of the system area.");
const QString kSystemAreaItemText =
    QStringLiteral("The value is invalid. Check the description specifications of system area.");

// The text names the LABEL cell whatever itemType is; itemType only moves the line to another
// cell. It is ASSIGN for a member with a device that does not fit, and LABEL for a member that has
// no ASSIGN item to point at. CellOf writes the error mark, so it is exchanged for the warning
// mark here.
QString SystemAreaWarning(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    return AtElem(pElem, itemType,
                  CellOf(pElem, "LABEL").replace(QLatin1String("**Error**"), QLatin1String("**Warning**"))
                      + kSystemAreaText);
}

// The item is given twice, as a number for the place and as a name for the text. Nothing compares
// the two, so a caller must pass a matching pair.
QString SystemAreaError(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, const char* itemName)
{
    return AtElem(pElem, itemType, CellOf(pElem, itemName) + kSystemAreaItemText);
}

// The line stands at DATATYPE although the text speaks of ASSIGN. The device is the kind alone,
// without its number, for example "RX" for a member assigned to RX10.
QString DataTypeForDevice(const CMSF_Profile_ElemInfo* pElem, const char* device)
{
    return AtElem(pElem, ITEMTYPE_DATATYPE,
                  CellOf(pElem, "DATATYPE")
                      + QStringLiteral("The value is invalid. The data type cannot be used when %1 is set in ASSIGN item.")
                            .arg(device));
}

// The first marker takes the devices and the second the part type, the reverse of the parameter
// order. The devices are one text such as "RX,RWr", with no blank after the comma.
QString WrongDevice(const CMSF_Profile_ElemInfo* pElem, const char* partType, const char* devices)
{
    return AtElem(pElem, ITEMTYPE_ASSIGN,
                  CellOf(pElem, "ASSIGN") + QStringLiteral("The value is invalid. Set %1 in %2 item.").arg(devices, partType));
}

// The line stands at the later member, pElem, while owner is the label of the member that took the
// number first. The section name is fixed in the text, so this fits members of CommIfSection.
QString DuplicatedDevice(const CMSF_Profile_ElemInfo* pElem, const char* partType, const QString& owner)
{
    return AtElem(pElem, ITEMTYPE_ASSIGN,
                  QStringLiteral("**Error** CommIfSection section: The device addresses of %1 and %2 are duplicated in "
                                 "%3 item. Check the setting.")
                      .arg(owner, pElem->m_strLabel, partType));
}

// The text names the input direction and CommIfSection outright, so it does not fit an output
// part. The line stands at the later of the two members, and text is the label they share.
QString DuplicatedRefresh(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, const char* itemName, const QString& text)
{
    return AtElem(pElem, itemType,
                  QStringLiteral("**Error** CommIfSection section, COMM_IF_INPUT: %1 item %2 of the element is "
                                 "duplicated in multiple parts. The %1 item of an element used for refresh in "
                                 "COMM_IF_INPUT item must be unique in a section.")
                      .arg(itemName, text));
}

using CCyclicSafetyRulesTest = CPluginFixture;

// Expected lines are compared in order, and they come grouped by rule rather than by member: the
// system-area lines of both parts stand before the first data type line. One member can therefore
// appear in several places, as pReset does.
TEST_F(CCyclicSafetyRulesTest, SystemAreaSignals)
{
    CSectionCase c;
    CMSF_Profile_PartInfo* pInput = c.CommIfPart("Inputs", PARTTYPE_COMM_IF_INPUT);
    Cyclic(pInput, "RemoteReady", "BOOL", {"RX0"});
    // The signal name is recognised in lower case too. RY1 in an input part breaks two rules, so
    // this member gets the system-area warning and, at the end of the list, the wrong-device
    // error.
    CMSF_Profile_ElemInfo* pError = Cyclic(pInput, "errorstatus", "BOOL", {"RY1"});
    // Without an ASSIGN item the warning falls back to the LABEL cell, and the device rule has
    // nothing to object to.
    CMSF_Profile_ElemInfo* pWarning = Cyclic(pInput, "WarningStatus", "BOOL", {});
    // The reset request is an output signal wherever it stands.
    CMSF_Profile_ElemInfo* pReset = Cyclic(pInput, "ErrorResetReq", "LREAL", {"RX3"}, "");
    // The range adds a third wrong item to this member, beside its data type and its missing
    // ACCESS. LREAL at RX3 is also reported by the data type rule, and the missing ACCESS also
    // breaks the rule against mixing refreshed and other members.
    CSectionCase::Set(pReset, ITEMTYPE_RANGE, {"0", "1"});
    // Not refreshed: the signals' ASSIGN is not looked at, their items are.
    CMSF_Profile_PartInfo* pPlain = c.CommIfPart("PlainInputs", PARTTYPE_COMM_IF_INPUT);
    // RY0 would be a wrong device for a refreshed input, but with "RW" just the ACCESS error is
    // expected. The member stands alone in its own part, because beside refreshed members it would
    // also draw the mixing error.
    CMSF_Profile_ElemInfo* pPlainError = Cyclic(pPlain, "ErrorStatus", "BOOL", {"RY0"}, "RW");

    EXPECT_EQ(Lines(c.Check(m_pPlugin)),
              (QStringList{
                  SystemAreaWarning(pError, ITEMTYPE_ASSIGN),
                  SystemAreaWarning(pWarning, ITEMTYPE_LABEL),
                  SystemAreaWarning(pReset, ITEMTYPE_ASSIGN),
                  SystemAreaError(pReset, ITEMTYPE_RANGE, "RANGE"),
                  SystemAreaError(pReset, ITEMTYPE_DATATYPE, "DATATYPE"),
                  SystemAreaError(pReset, ITEMTYPE_ACCESS, "ACCESS"),
                  SystemAreaError(pPlainError, ITEMTYPE_ACCESS, "ACCESS"),
                  DataTypeForDevice(pReset, "RX"),
                  AtElem(pReset, ITEMTYPE_ACCESS,
                         CellOf(pReset, "ACCESS")
                             + "The value is invalid. The element to be refreshed and the element not to be "
                               "refreshed cannot be mixed."),
                  WrongDevice(pError, "COMM_IF_INPUT", "RX,RWr"),
              }));
}

TEST_F(CCyclicSafetyRulesTest, WithoutInformationPartTheDeviceChecksGoOn)
{
    CSectionCase c;
    c.m_pCommIf->RemovePart("CommIfInfo");
    // The part is taken out of the section before it is freed, or the section would still hold the
    // freed object. c.m_pCommIfInfo dangles from here on and must not be used in the rest of this
    // test.
    delete c.m_pCommIfInfo;
    CMSF_Profile_PartInfo* pInput = c.CommIfPart("Inputs", PARTTYPE_COMM_IF_INPUT);
    CMSF_Profile_ElemInfo* pError = Cyclic(pInput, "ErrorStatus", "BOOL", {"RY0"});
    CMSF_Profile_PartInfo* pParams = c.CommIfPart("Params", PARTTYPE_COMM_IF_PARAMETER);
    // WORD is the one fault planted here. The "RW" access passes, and leaving ENG_UNIT out draws
    // no line, whereas a wrong unit does in the SafetyParameters test.
    CMSF_Profile_ElemInfo* pCert =
        CSectionCase::Elem(pParams, "P_SafetyCertCode",
                           {NewItem(ITEMTYPE_DATATYPE, {"WORD"}), NewItem(ITEMTYPE_ACCESS, {"RW"}),
                            NewItem(ITEMTYPE_ASSIGN, {"0x0100"})});
    // Cyclic sets the row itself, but this member is built through Elem, so the row is given by
    // hand before CellOf and AtElem read it for the expectation.
    pCert->m_dwRowNumber = 0;
    // No system-area warning without an information part; the rules after
    // the device check still run.
    EXPECT_EQ(Lines(c.Check(m_pPlugin)),
              (QStringList{
                  WrongDevice(pError, "COMM_IF_INPUT", "RX,RWr"),
                  AtElem(pCert, ITEMTYPE_DATATYPE,
                         CellOf(pCert, "DATATYPE")
                             + "The value is invalid. Check the description specifications of the parameter "
                               "information specified by safety specifications."),
              }));
}

// The same data type can be right on one kind of device and wrong on another: REAL passes on RX
// where LREAL fails, and UINT16 passes on RWw where BOOL fails. The REAL at RX0 and the LREAL at
// RX10 raise no line about duplicated addresses.
TEST_F(CCyclicSafetyRulesTest, DataTypesByDeviceKind)
{
    CSectionCase c;
    CMSF_Profile_PartInfo* pInput = c.CommIfPart("Inputs", PARTTYPE_COMM_IF_INPUT);
    Cyclic(pInput, "Real", "REAL", {"RX0"});
    CMSF_Profile_ElemInfo* pLong = Cyclic(pInput, "LongReal", "LREAL", {"RX10"});
    CMSF_Profile_PartInfo* pOutput = c.CommIfPart("Outputs", PARTTYPE_COMM_IF_OUTPUT);
    CMSF_Profile_ElemInfo* pBool = Cyclic(pOutput, "Flag", "BOOL", {"RWw0"});
    Cyclic(pOutput, "Word", "UINT16", {"RWw1"});
    // DUMMY is no device kind that the data type rule knows, so LREAL is not reported for it. The
    // member is caught by the device rule instead.
    Cyclic(pOutput, "Elsewhere", "LREAL", {"DUMMY"});
    EXPECT_EQ(Lines(c.Check(m_pPlugin)),
              (QStringList{
                  DataTypeForDevice(pLong, "RX"),
                  DataTypeForDevice(pBool, "RWw"),
                  WrongDevice(c.m_pCommIf->FindPart("Outputs")->FindElem("Elsewhere"), "COMM_IF_OUTPUT", "RY,RWw"),
              }));
}

// Each member has its own device number, RWr0 to RWr3, so that no duplicated-device line mixes
// with the label lines. A repeated label is reported at its later use and not at its first.
TEST_F(CCyclicSafetyRulesTest, RefreshLabelsAreUniquePerDirection)
{
    CSectionCase c;
    CMSF_Profile_PartInfo* pFirst = c.CommIfPart("Inputs1", PARTTYPE_COMM_IF_INPUT);
    Cyclic(pFirst, "Speed", "WORD", {"RWr0"});
    // LABEL2 is compared apart from LABEL: Torque and Load differ in LABEL but share "T" in
    // LABEL2, so the line names Load with item LABEL2.
    CSectionCase::Set(Cyclic(pFirst, "Torque", "WORD", {"RWr1"}), ITEMTYPE_LABEL2, {"T"});
    CMSF_Profile_PartInfo* pSecond = c.CommIfPart("Inputs2", PARTTYPE_COMM_IF_INPUT);
    CMSF_Profile_ElemInfo* pSpeed = Cyclic(pSecond, "Speed", "WORD", {"RWr2"});
    CMSF_Profile_ElemInfo* pLoad = Cyclic(pSecond, "Load", "WORD", {"RWr3"});
    CSectionCase::Set(pLoad, ITEMTYPE_LABEL2, {"T"});
    // Not refreshed, and the other direction: neither meets the input labels.
    CMSF_Profile_PartInfo* pThird = c.CommIfPart("Inputs3", PARTTYPE_COMM_IF_INPUT);
    // Torque repeats a label of the first part, which would be a duplicate if this member were
    // refreshed.
    Cyclic(pThird, "Torque", "WORD", {}, "NA");
    CMSF_Profile_PartInfo* pOutput = c.CommIfPart("Outputs", PARTTYPE_COMM_IF_OUTPUT);
    Cyclic(pOutput, "Speed", "WORD", {"RWw0"});
    EXPECT_EQ(Lines(c.Check(m_pPlugin)),
              (QStringList{DuplicatedRefresh(pSpeed, ITEMTYPE_LABEL, "LABEL", "Speed"),
                           DuplicatedRefresh(pLoad, ITEMTYPE_LABEL2, "LABEL2", "T")}));
}

// The data type rule runs over the section before the device rule, so the first expected line
// belongs to H. The lines after it follow the order of the members, inputs before outputs.
TEST_F(CCyclicSafetyRulesTest, DeviceKindsAndNumbers)
{
    CSectionCase c;
    CMSF_Profile_PartInfo* pInput = c.CommIfPart("Inputs", PARTTYPE_COMM_IF_INPUT);
    Cyclic(pInput, "A", "BOOL", {"RXA"});
    // RXA and RX0A are the same number once read as hexadecimal, so the numbers are compared and
    // not the texts.
    CMSF_Profile_ElemInfo* pB = Cyclic(pInput, "B", "BOOL", {"RX0A"});
    // On a bit device a member takes its first number only. The WORD at RX10 leaves RX11 free for
    // D, and neither member gets a line.
    Cyclic(pInput, "C", "WORD", {"RX10"});
    Cyclic(pInput, "D", "BOOL", {"RX11"});
    // On a word device the size of the data type counts. The DWORD at RWr0 takes RWr0 and RWr1, so
    // F at RWr1 is a duplicate of E.
    Cyclic(pInput, "E", "DWORD", {"RWr0"});
    CMSF_Profile_ElemInfo* pF = Cyclic(pInput, "F", "WORD", {"RWr1"});
    CMSF_Profile_ElemInfo* pG = Cyclic(pInput, "G", "BOOL", {"RY0"});
    // A bit of a word device gets two lines, one for BOOL on RWr and one that points to the STRUCT
    // part, but not the wrong-device line.
    CMSF_Profile_ElemInfo* pH = Cyclic(pInput, "H", "BOOL", {"RWr8.3"});
    // Both entries are input devices, yet a list of two is refused with the same text as a wrong
    // kind of device.
    CMSF_Profile_ElemInfo* pList = Cyclic(pInput, "I", "BOOL", {"RX20", "RX21"});
    // Without a data type a member occupies no number.
    CMSF_Profile_ElemInfo* pUntyped = Cyclic(pInput, "J", "BOOL", {"RX30"});
    CSectionCase::Set(pUntyped, ITEMTYPE_DATATYPE, {});
    Cyclic(pInput, "K", "BOOL", {"RX30"});
    CMSF_Profile_PartInfo* pOutput = c.CommIfPart("Outputs", PARTTYPE_COMM_IF_OUTPUT);
    Cyclic(pOutput, "P", "WORD", {"RWw10"});
    Cyclic(pOutput, "Q", "WORD", {"RWw11"});
    // The DWORD covers RWw10 and RWw11 and so meets both P and Q. One line is expected, and it
    // names P, the owner of the first number.
    CMSF_Profile_ElemInfo* pR = Cyclic(pOutput, "R", "DWORD", {"RWw10"});
    Cyclic(pOutput, "S", "BOOL", {"RX10"});  // a free number, but of the other direction
    EXPECT_EQ(Lines(c.Check(m_pPlugin)),
              (QStringList{
                  DataTypeForDevice(pH, "RWr"),
                  DuplicatedDevice(pB, "COMM_IF_INPUT", "A"),
                  DuplicatedDevice(pF, "COMM_IF_INPUT", "E"),
                  WrongDevice(pG, "COMM_IF_INPUT", "RX,RWr"),
                  AtElem(pH, ITEMTYPE_ASSIGN,
                         CellOf(pH, "ASSIGN") + "The value is invalid. Use STRUCT part to specify the word device by bits."),
                  WrongDevice(pList, "COMM_IF_INPUT", "RX,RWr"),
                  DuplicatedDevice(pR, "COMM_IF_OUTPUT", "P"),
                  WrongDevice(pOutput->FindElem("S"), "COMM_IF_OUTPUT", "RY,RWw"),
              }));
}

TEST_F(CCyclicSafetyRulesTest, SafetyParameters)
{
    const QString text = QStringLiteral(
        "The value is invalid. Check the description specifications of the parameter information specified by safety "
        "specifications.");
    CSectionCase c;
    // Two result columns from the second row on; the first row is the
    // variable row, whose RESULT2 no column shows.
    CMSF_Profile_PartInfo* pConditions = c.CommIfPart("Cond", PARTTYPE_CONDITION);
    // The number of result columns has to reach 2 for RESULT2 to count. The search then passes
    // over the variable row and the empty text of c1 and stops at WORD in c2, so the DWORD of c3
    // is not reached.
    pConditions->m_dwResultNumber = 2;
    CSectionCase::Elem(pConditions, "vars", {NewItem(ITEMTYPE_RESULT_BASE + 2, {"DWORD"})});
    CSectionCase::Elem(pConditions, "c1", {NewItem(ITEMTYPE_RESULT_BASE + 2, {""})});
    CSectionCase::Elem(pConditions, "c2", {NewItem(ITEMTYPE_RESULT_BASE + 2, {"WORD"})});
    CSectionCase::Elem(pConditions, "c3", {NewItem(ITEMTYPE_RESULT_BASE + 2, {"DWORD"})});

    CMSF_Profile_PartInfo* pParams = c.CommIfPart("Params", PARTTYPE_COMM_IF_PARAMETER);
    // The lambda holds pParams by reference, so it adds to whichever part that pointer names at
    // the time of the call. The swap further down relies on this.
    auto parameter = [&](const QString& label, std::initializer_list<std::pair<quint32, QString>> items) {
        // The address is worked out before the member is added: with no members yet, 0 + 16 gives
        // 0x0010, and the next one gets 0x0011. Each part starts again at 0x0010, and no line is
        // expected for the address that both parts use.
        CMSF_Profile_ElemInfo* pElem = CSectionCase::Elem(
            pParams, label, {NewItem(ITEMTYPE_ASSIGN, {QStringLiteral("0x%1").arg(pParams->m_arrElems.size() + 16, 4, 16, QChar(u'0'))})});
        // A data type such as "Cond.RESULT2" must be stored as a condition reference, or it would
        // be a plain text naming no data type. Other values are stored as they stand.
        for (const auto& [type, value] : items)
            pElem->AddItem(type == ITEMTYPE_DATATYPE && value.startsWith("Cond.")
                               ? NewItem(type, {value}, ProfileInnerConst::DATAKIND_CONDITIONREF)
                               : NewItem(type, {value}));
        pElem->m_dwRowNumber = quint32(pParams->m_arrElems.size() - 1);
        return pElem;
    };
    // Correct, with an empty MIN_INC.
    parameter("P_TransIntervalMonitorTime",
              {{ITEMTYPE_DATATYPE, "UINT16"}, {ITEMTYPE_MIN_INC, ""}, {ITEMTYPE_ENG_UNIT, "ms"}, {ITEMTYPE_ACCESS, "W"}});
    CMSF_Profile_PartInfo* pMore = c.CommIfPart("MoreParams", PARTTYPE_COMM_IF_PARAMETER);
    // From here on the lambda fills MoreParams. The wrong member thus stands in another part than
    // the correct one with the same name.
    std::swap(pParams, pMore);
    // The label is matched without regard to case. UINT16 and "ms" are the values that passed
    // above, so the faults left are the MIN_INC that is not empty and the "R" access.
    CMSF_Profile_ElemInfo* pTime = parameter(
        "p_transintervalmonitortime",
        {{ITEMTYPE_DATATYPE, "UINT16"}, {ITEMTYPE_MIN_INC, "1"}, {ITEMTYPE_ENG_UNIT, "ms"}, {ITEMTYPE_ACCESS, "R"}});
    // The data type comes from the first RESULT2 that says something: WORD.
    CMSF_Profile_ElemInfo* pCert =
        parameter("P_SafetyCertCode", {{ITEMTYPE_DATATYPE, "Cond.RESULT2"}, {ITEMTYPE_ENG_UNIT, "x"}});

    EXPECT_EQ(Lines(c.Check(m_pPlugin)),
              (QStringList{
                  AtElem(pTime, ITEMTYPE_MIN_INC, CellOf(pTime, "MIN_INC") + text),
                  AtElem(pTime, ITEMTYPE_ACCESS, CellOf(pTime, "ACCESS") + text),
                  AtElem(pCert, ITEMTYPE_DATATYPE, CellOf(pCert, "DATATYPE") + text),
                  AtElem(pCert, ITEMTYPE_ENG_UNIT, CellOf(pCert, "ENG_UNIT") + text),
                  AtElem(pCert, ITEMTYPE_ACCESS, CellOf(pCert, "ACCESS") + text),
              }));
}

// A QORD message member complete enough for the message rules.
CMSF_Profile_ElemInfo* Message(CMSF_Profile_PartInfo* pPart, const QString& label, const QString& messageType,
                               const QString& response)
{
    // The request and response types are the same for each message. What the cases vary is the
    // message type, and whether the response data holds the CRC32 word; "<0x0001>" is a response
    // without it.
    CMSF_Profile_ElemInfo* pElem = CSectionCase::Elem(
        pPart, label,
        {NewItem(ITEMTYPE_MESSAGE_TYPE, {messageType}), NewItem(ITEMTYPE_REQUEST_TYPE, {"wrReqST_Binary"}),
         NewItem(ITEMTYPE_RESPONSE_TYPE, {"wrResST_Binary"}), NewItem(ITEMTYPE_RESPONSE_DATA, {response})});
    pElem->m_dwRowNumber = quint32(pPart->m_arrElems.size() - 1);
    return pElem;
}

const QString kCrc32 = QStringLiteral("$(CRC32_04C11DB7)");

// The line stands at the part and not at a member, because the word may be in one of several
// messages and no single one is at fault.
QString Crc32Missing(const CMSF_Profile_PartInfo* pPart)
{
    return AtPart(pPart, Head(pPart)
                             + ": A reserved word that indicates CRC32 must be described in RESPONSE_DATA for either "
                               "the MESSAGE element for parameter writing to the safety compatible device or the "
                               "element that is referred in RELATED_MESSAGE from the element.");
}

QString RequestTypeOmitted(const CMSF_Profile_ElemInfo* pElem)
{
    return AtElem(pElem, ITEMTYPE_REQUEST_TYPE,
                  CellOf(pElem, "REQUEST_TYPE")
                      + "The value is omitted. REQUEST_TYPE item of MESSAGE part cannot be omitted.");
}

// Each case changes the profile it is handed and returns the lines it expects. An empty list means
// that the profile must pass.
TEST_F(CCyclicSafetyRulesTest, SafetyWriteMessagesAndRequestTypes)
{
    RunCases(m_pPlugin, {
        {"the CRC32 word in the enable message",
         [](CSectionCase& c) {
             CMSF_Profile_PartInfo* pPart = c.CommIfPart("Messages", PARTTYPE_MESSAGE);
             // The write message itself lacks the word. That is enough here because the enable
             // message below carries it.
             Message(pPart, "QORD_P_Safety_ParameterWrite", "PARAMETER", "<0x0001>");
             Message(pPart, "QORD_P_Safety_EnableParameter", "COMMAND", kCrc32);
             CMSF_Profile_ElemInfo* pOmitted = Message(pPart, "QORD_Read", "OTHER", "<0x0001>");
             CSectionCase::Set(pOmitted, ITEMTYPE_REQUEST_TYPE, {});
             // A sequence, and a member that is no QORD message, need none.
             CMSF_Profile_ElemInfo* pSequence = Message(pPart, "QORD_Seq", "OTHER", "<0x0001>");
             CSectionCase::Set(pSequence, ITEMTYPE_REQUEST_TYPE, {});
             // The SEQ_TARGET value is what makes the member a sequence. Without it, the missing
             // request type would be reported as it is for QORD_Read.
             pSequence->AddItem(NewItem(ITEMTYPE_TARGET, {"SEQ_TARGET"}));
             // The prefix is matched with its case, so "qord_" does not make a QORD message,
             // unlike the signal and parameter labels, which match in lower case too.
             CSectionCase::Set(Message(pPart, "qord_Plain", "OTHER", "<0x0001>"), ITEMTYPE_REQUEST_TYPE, {});
             return QStringList{RequestTypeOmitted(pOmitted)};
         }},
        {"without the enable message the write message needs the word",
         [](CSectionCase& c) {
             CMSF_Profile_PartInfo* pPart = c.CommIfPart("Messages", PARTTYPE_MESSAGE);
             Message(pPart, "QORD_P_Safety_ParameterWrite", "PARAMETER", "<0x0001>");
             // With the safety-write rule failed, request types are not checked.
             CSectionCase::Set(Message(pPart, "QORD_Read", "OTHER", "<0x0001>"), ITEMTYPE_REQUEST_TYPE, {});
             return QStringList{Crc32Missing(pPart)};
         }},
        {"a sequence finds the word in its related message",
         [](CSectionCase& c) {
             CMSF_Profile_PartInfo* pPart = c.CommIfPart("Messages", PARTTYPE_MESSAGE);
             // This message is neither the write nor the enable message, so its CRC32 word counts
             // only through the RELATED_MESSAGE reference set below.
             Message(pPart, "QORD_Response", "OTHER", kCrc32);
             CMSF_Profile_ElemInfo* pWrite = Message(pPart, "QORD_P_Safety_ParameterWrite", "PARAMETER", "<0x0001>");
             pWrite->AddItem(NewItem(ITEMTYPE_TARGET, {"SEQ_TARGET"}));
             pWrite->AddItem(NewItem(ITEMTYPE_RELATED_MESSAGE, {"$(QORD_Response)"}));
             return QStringList{};
         }},
        {"a write message of the wrong type takes no part in the CRC32 test",
         [](CSectionCase& c) {
             CMSF_Profile_PartInfo* pPart = c.CommIfPart("Messages", PARTTYPE_MESSAGE);
             // COMMAND is the type that passes for the enable message and PARAMETER the one for
             // the write message, so this value is wrong only because of the label it stands with.
             CMSF_Profile_ElemInfo* pWrite = Message(pPart, "QORD_P_Safety_ParameterWrite", "COMMAND", "<0x0001>");
             CMSF_Profile_ElemInfo* pEnable = Message(pPart, "QORD_P_Safety_EnableParameter", "COMMAND", kCrc32);
             // Taking the item away is reported with the same text as a wrong value, at the
             // MESSAGE_TYPE cell that the member no longer has.
             CSectionCase::Set(pEnable, ITEMTYPE_MESSAGE_TYPE, {});
             const QString text = QStringLiteral(
                 "The value is invalid. Check the description specifications of MESSAGE for writing parameters to the "
                 "safety device.");
             // Neither message then takes part in the CRC32 test.
             return QStringList{AtElem(pWrite, ITEMTYPE_MESSAGE_TYPE, CellOf(pWrite, "MESSAGE_TYPE") + text),
                                AtElem(pEnable, ITEMTYPE_MESSAGE_TYPE, CellOf(pEnable, "MESSAGE_TYPE") + text)};
         }},
    });
}

}  // namespace
