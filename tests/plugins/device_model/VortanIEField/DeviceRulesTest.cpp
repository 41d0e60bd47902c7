// Link devices: address formats and data types, the system-area signals,
// and the refreshed members of the input and output parts (labels, mix,
// device ranges and overlaps).

#include "tests/plugins/device_model/VortanIEField/IEFieldTestSupport.h"

namespace {

using namespace IEFieldTest;

using CDeviceRulesTest = CPluginTest;

// A refreshed member: ACCESS "RF", the ASSIGN values and, when given, a DATATYPE.
CMSF_Profile_ElemInfo* Refresh(CMSF_Profile_PartInfo* pPart, const QString& label, const QStringList& assign,
                               const QString& dataType = QString())
{
    // ACCESS "RF" is what makes the member count as refreshed. Without it the label, range and
    // overlap rules would pass it by.
    CMSF_Profile_ElemInfo* pElem =
        CIEFieldProfile::Elem(pPart, label, {{ITEMTYPE_ACCESS, {"RF"}}, {ITEMTYPE_ASSIGN, assign}});
    // Without a data type no DATATYPE item is added at all, not even an empty one. The range cases
    // need this, because such a member occupies no device numbers.
    if (!dataType.isEmpty())
        pElem->AddItem(NewItem(ITEMTYPE_DATATYPE, {dataType}));
    // Handed back so that a test can add further items, such as LABEL2, and can name the member's
    // position in its expected messages.
    return pElem;
}

TEST_F(CDeviceRulesTest, SystemAreaAssignsOfDeviceStations)
{
    // Station types 50 and 53 are not held to the system-area addresses; 51 and 52, here written
    // as 0x34, are.
    const struct {
        const char* nodeType;
        bool bWarned;
    } stations[] = {{"50", false}, {"53", false}, {"51", true}, {"0x34", true}};
    for (const auto& station : stations) {
        SCOPED_TRACE(station.nodeType);
        CIEFieldProfile t;
        // The one thing that varies is the station type. RY0 suits an output part and BOOL suits
        // RY, so no other rule adds a message.
        t.Info("S", {{"nodeType", "BYTE", station.nodeType}});
        // The label is found whatever its case; the signal is an RX one.
        CMSF_Profile_ElemInfo* pStatus =
            Refresh(t.Part("S", "Out", PARTTYPE_COMM_IF_OUTPUT), "errorstatus", {"RY0"}, "BOOL");
        CCheckMessageArray messages;
        m_pPlugin->CheckProfile(&messages, t.Numbered());
        CExpected expected;
        // The text speaks of the LABEL item, but the position is that of the ASSIGN item. The last
        // argument 1 goes with the warnings; the errors in these tests leave it at its default.
        if (station.bWarned)
            expected.append({At(pStatus, ITEMTYPE_ASSIGN, 1),
                             "**Warning** S section, Out part, [No.1, LABEL item]: Although the value is LABEL item "
                             "which indicates the system area, the value in ASSIGN item does not match the "
                             "specifications of the system area."});
        ExpectMessages(messages, expected);
    }
}

TEST_F(CDeviceRulesTest, SystemAreaMembers)
{
    RunCases(m_pPlugin,
             {
                 {"an RY signal assigned to RX", [](CIEFieldProfile& t) {
                      // One wrong address breaks two rules at the same item. The signal belongs to
                      // RY, which gives the system-area warning, and RX does not belong in an
                      // output part, which gives an error. Neither message holds back the other.
                      t.Info("S", {{"nodeType", "BYTE", "52"}});
                      CMSF_Profile_ElemInfo* pReq =
                          Refresh(t.Part("S", "Out", PARTTYPE_COMM_IF_OUTPUT), "InitialDataSetReq", {"RX4"}, "BOOL");
                      return CExpected{
                          {At(pReq, ITEMTYPE_ASSIGN, 1), "does not match the specifications of the system area."},
                          {At(pReq, ITEMTYPE_ASSIGN), "Set RY,RWw in COMM_IF_OUTPUT item."},
                      };
                  }},
                 {"an ASSIGN only through REF does not count", [](CIEFieldProfile& t) {
                      // RX0 can be reached just by following REF to Templates.Base. The member has
                      // no ASSIGN item of its own, so the warning falls on its LABEL item instead.
                      t.Info("S", {{"nodeType", "BYTE", "51"}});
                      CIEFieldProfile::Elem(t.Part("S", "Templates", PARTTYPE_COMM_IF_PARAMETER), "Base",
                                            {{ITEMTYPE_ASSIGN, {"RX0"}}});
                      CMSF_Profile_ElemInfo* pStatus = CIEFieldProfile::Elem(
                          t.Part("S", "In", PARTTYPE_COMM_IF_INPUT), "ErrorStatus",
                          {{ITEMTYPE_ACCESS, {"RF"}},
                           {ITEMTYPE_DATATYPE, {"BOOL"}},
                           {ITEMTYPE_REF, {"Templates.Base"}}});
                      return CExpected{{At(pStatus, ITEMTYPE_LABEL, 1), "[No.1, LABEL item]: Although the value"}};
                  }},
                 {"the member's description, refreshed or not", [](CIEFieldProfile& t) {
                      // The default station type is a local one, and ACCESS is "RW", yet RANGE,
                      // DATATYPE and ACCESS are each reported. The description rule thus depends
                      // neither on a device station nor on the member being refreshed.
                      t.Info("S");
                      CMSF_Profile_ElemInfo* pComp = CIEFieldProfile::Elem(
                          t.Part("S", "In", PARTTYPE_COMM_IF_INPUT), "InitialDataProcessComp",
                          {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_RANGE, {"(0,1)"}}, {ITEMTYPE_ACCESS, {"RW"}}});
                      return CExpected{
                          {At(pComp, ITEMTYPE_RANGE), "[No.1, RANGE item]: The value is invalid. Check the description "
                                                      "specifications of system area."},
                          {At(pComp, ITEMTYPE_DATATYPE), "[No.1, DATATYPE item]"},
                          {At(pComp, ITEMTYPE_ACCESS), "[No.1, ACCESS item]"},
                      };
                  }},
             });
}

TEST_F(CDeviceRulesTest, DeviceAddressesOfEveryKind)
{
    CIEFieldProfile t;
    t.Info("S");
    // Not refreshed, so only the address rule looks at them.
    CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
    // A leading zero before a decimal digit is refused as an address format, even though BOOL
    // would suit RX.
    CMSF_Profile_ElemInfo* pBadFormat =
        CIEFieldProfile::Elem(pIn, "A", {{ITEMTYPE_ASSIGN, {"RX01"}}, {ITEMTYPE_DATATYPE, {"BOOL"}}});
    // A well-formed address with a multi-bit type on a bit device. No message is expected, and the
    // member still counts in the numbering, which makes the next one No.3.
    CIEFieldProfile::Elem(pIn, "B", {{ITEMTYPE_ASSIGN, {"RX0"}}, {ITEMTYPE_DATATYPE, {"INT32"}}});
    // UINT12 from bit 8 would take bits 8 to 19. A word has bits 0 to 15, so the value reaches
    // into a second word without starting at bit 0, which is not allowed.
    CMSF_Profile_ElemInfo* pCrossing =
        CIEFieldProfile::Elem(pIn, "C", {{ITEMTYPE_ASSIGN, {"RWr0.8"}}, {ITEMTYPE_DATATYPE, {"UINT12"}}});
    CIEFieldProfile::Elem(pIn, "D", {{ITEMTYPE_ASSIGN, {"bad"}}});  // no data type, nothing to say
    // The write register and the read register are each paired with their own data type. A WORD
    // from bit 1 of RWw0 covers bits 1 to 16 and so crosses into the next word. The DWORD at RWr0
    // starts on a word boundary and may fill two words.
    CMSF_Profile_ElemInfo* pMethod = CIEFieldProfile::Elem(
        t.Part("S", "Methods", PARTTYPE_METHOD), "Write",
        {{ITEMTYPE_WRITE_REGISTER, {"RWw0.1"}}, {ITEMTYPE_WRITE_DATATYPE, {"WORD"}},
         {ITEMTYPE_READ_REGISTER, {"RWr0"}}, {ITEMTYPE_READ_DATATYPE, {"DWORD"}}});
    CMSF_Profile_PartInfo* pStruct = t.Part("S", "St", PARTTYPE_STRUCT);
    // The same crossing rule applies to offsets: a WORD at 10.3 would take bits 3 to 18.
    CMSF_Profile_ElemInfo* pBitOffset =
        CIEFieldProfile::Elem(pStruct, "m1", {{ITEMTYPE_OFFSET, {"10.3"}}, {ITEMTYPE_DATATYPE, {"WORD"}}});
    // An offset needs its bit number. "10" is refused for its format, where "0.0" is accepted in
    // the data type test.
    CMSF_Profile_ElemInfo* pNoBit =
        CIEFieldProfile::Elem(pStruct, "m2", {{ITEMTYPE_OFFSET, {"10"}}, {ITEMTYPE_DATATYPE, {"WORD"}}});

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    // B and D are missing from the list because they must pass. Where one address has a fault, one
    // message is expected for it, either the format or the crossing, not both.
    ExpectMessages(messages,
                   {
                       {At(pBadFormat, ITEMTYPE_ASSIGN),
                        "**Error** S section, In part, [No.1, ASSIGN item]: The value ( RX01 ) is invalid. Check the "
                        "address format specifications of devices."},
                       {At(pCrossing, ITEMTYPE_ASSIGN),
                        "[No.3, ASSIGN item]: The value ( RWr0.8 ) is invalid. When two or more word devices are "
                        "used, use all bits from the 1st bit to the 16th bit."},
                       {At(pMethod, ITEMTYPE_WRITE_REGISTER), "The value ( RWw0.1 ) is invalid. When two or more"},
                       {At(pBitOffset, ITEMTYPE_OFFSET), "The value ( 10.3 ) is invalid. When two or more"},
                       {At(pNoBit, ITEMTYPE_OFFSET), "The value ( 10 ) is invalid. Check the address format"},
                   });
}

TEST_F(CDeviceRulesTest, RefreshLabelsAreUniquePerDirection)
{
    RunCases(m_pPlugin,
             {
                 {"a label in two output parts", [](CIEFieldProfile& t) {
                      // The message goes to the later member; the first use of the label keeps its
                      // right to it. The part is also named Out1, which plays no role in the
                      // comparison.
                      t.Info("S");
                      Refresh(t.Part("S", "Out1", PARTTYPE_COMM_IF_OUTPUT), "Out1", {"RY0"});
                      CMSF_Profile_ElemInfo* pSecond =
                          Refresh(t.Part("S", "Out2", PARTTYPE_COMM_IF_OUTPUT), "Out1", {"RY1"});
                      return CExpected{{At(pSecond, ITEMTYPE_LABEL),
                                        "**Error** S section, COMM_IF_OUTPUT item: LABEL item Out1 of the element is "
                                        "duplicated in multiple parts. The item LABEL of an element used for refresh "
                                        "in the item COMM_IF_OUTPUT must be unique in a section."}};
                  }},
                 {"LABEL2 values and repeats inside one part", [](CIEFieldProfile& t) {
                      t.Info("S");
                      CMSF_Profile_PartInfo* pIn1 = t.Part("S", "In1", PARTTYPE_COMM_IF_INPUT);
                      // The shared value stands in LABEL2, while the labels A and B differ. LABEL2
                      // is therefore compared too, and the message names that item.
                      Refresh(pIn1, "A", {"RX0"})->AddItem(NewItem(ITEMTYPE_LABEL2, {"Speed"}));
                      Refresh(pIn1, "a", {"RX1"});  // labels compare with their case
                      CMSF_Profile_ElemInfo* pSpeed = Refresh(t.Part("S", "In2", PARTTYPE_COMM_IF_INPUT), "B", {"RX2"});
                      pSpeed->AddItem(NewItem(ITEMTYPE_LABEL2, {"Speed"}));
                      // Members that are not refreshed take no part.
                      CIEFieldProfile::Elem(t.Part("S", "In3", PARTTYPE_COMM_IF_INPUT), "A",
                                            {{ITEMTYPE_ACCESS, {"RW"}}});
                      // No message for "a" beside "A", nor for the second "A" in In3, whose ACCESS
                      // is "RW".
                      return CExpected{
                          {At(pSpeed, ITEMTYPE_LABEL2), "COMM_IF_INPUT item: LABEL2 item Speed of the element"},
                      };
                  }},
                 {"input and output labels do not meet; one part is no conflict", [](CIEFieldProfile& t) {
                      // X stands three times, but input and output are counted apart, and the
                      // input side has a single refresh part. A repeat is looked for once a
                      // direction has at least two such parts.
                      t.Info("S");
                      CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
                      Refresh(pIn, "X", {"RX0"});
                      Refresh(pIn, "X", {"RX1"});
                      Refresh(t.Part("S", "Out", PARTTYPE_COMM_IF_OUTPUT), "X", {"RY0"});
                      return CExpected{};
                  }},
                 {"a repeat inside one of two refresh parts", [](CIEFieldProfile& t) {
                      // The counterpart to the case above: the second input part does not use X at
                      // all, yet its presence starts the comparison, and the repeat inside In1 is
                      // then reported.
                      t.Info("S");
                      CMSF_Profile_PartInfo* pIn1 = t.Part("S", "In1", PARTTYPE_COMM_IF_INPUT);
                      Refresh(pIn1, "X", {"RX0"});
                      CMSF_Profile_ElemInfo* pRepeat = Refresh(pIn1, "X", {"RX1"});
                      Refresh(t.Part("S", "In2", PARTTYPE_COMM_IF_INPUT), "Y", {"RX2"});
                      return CExpected{{At(pRepeat, ITEMTYPE_LABEL), "LABEL item X of the element"}};
                  }},
             });
}

TEST_F(CDeviceRulesTest, DataTypesOfRefreshedDevices)
{
    CIEFieldProfile t;
    t.Info("S");
    // A structure of one word.
    CIEFieldProfile::Elem(t.Part("S", "St", PARTTYPE_STRUCT), "m1",
                          {{ITEMTYPE_OFFSET, {"0.0"}}, {ITEMTYPE_DATATYPE, {"WORD"}}});
    CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
    // REAL is accepted on the bit device RX and LREAL is not, so the allowed types are a list of
    // their own and not simply all numeric ones.
    Refresh(pIn, "Real", {"RX0"}, "REAL");
    CMSF_Profile_ElemInfo* pLong = Refresh(pIn, "Long", {"RX2"}, "LREAL");
    // Built without a data type, because the DATATYPE item added below needs the data kind of a
    // structure reference. Without that kind "St" would be an ordinary type name.
    CMSF_Profile_ElemInfo* pStructured = Refresh(pIn, "Structured", {"RWr0"});
    pStructured->AddItem(NewItem(ITEMTYPE_DATATYPE, {"St"}, ProfileInnerConst::DATAKIND_STRUCTREF));
    // BOOL fits the bit devices but not the word devices, neither RWr on the input side nor RWw on
    // the output side.
    CMSF_Profile_ElemInfo* pBoolWord = Refresh(pIn, "BoolWord", {"RWr8"}, "BOOL");
    CMSF_Profile_ElemInfo* pOutBool = Refresh(t.Part("S", "Out", PARTTYPE_COMM_IF_OUTPUT), "OutBool", {"RWw0"}, "BOOL");

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    // Real and Structured must pass: the first with a 32-bit type on RX, the second with a
    // structure of one word on RWr.
    ExpectMessages(messages, {
                                 {At(pLong, ITEMTYPE_DATATYPE),
                                  "[No.2, DATATYPE item]: The value is invalid. The data type cannot be used when RX "
                                  "is set in the item ASSIGN."},
                                 {At(pBoolWord, ITEMTYPE_DATATYPE), "cannot be used when RWr is set"},
                                 {At(pOutBool, ITEMTYPE_DATATYPE), "cannot be used when RWw is set"},
                             });
}

TEST_F(CDeviceRulesTest, RefreshedAndOtherMembersDoNotMix)
{
    CIEFieldProfile t;
    t.Info("S");
    CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
    CIEFieldProfile::Elem(pIn, "A", {{ITEMTYPE_ACCESS, {"RF"}}});
    // "NA" may stand beside a refreshed member, so B is no fault and the first one is C with "RO".
    CIEFieldProfile::Elem(pIn, "B", {{ITEMTYPE_ACCESS, {"NA"}}});
    CMSF_Profile_ElemInfo* pRead = CIEFieldProfile::Elem(pIn, "C", {{ITEMTYPE_ACCESS, {"RO"}}});
    CIEFieldProfile::Elem(pIn, "D", {});  // after the first fault the part is left
    // Leaving a part after its first fault does not end the rule: this second part is examined on
    // its own and gives its own message.
    CMSF_Profile_PartInfo* pIn2 = t.Part("S", "In2", PARTTYPE_COMM_IF_INPUT);
    CIEFieldProfile::Elem(pIn2, "E", {{ITEMTYPE_ACCESS, {"RF"}}});
    // A missing ACCESS item counts as not refreshed and is a fault beside E. The message still
    // names the ACCESS item, though there is none.
    CMSF_Profile_ElemInfo* pNoAccess = CIEFieldProfile::Elem(pIn2, "F", {});
    // Not a refresh part: no member is refreshed.
    CIEFieldProfile::Elem(t.Part("S", "Out", PARTTYPE_COMM_IF_OUTPUT), "G", {{ITEMTYPE_ACCESS, {"RO"}}});

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    // D has no ACCESS either, just like F, so its absence from this list shows that the first part
    // was left after C.
    ExpectMessages(messages, {
                                 {At(pRead, ITEMTYPE_ACCESS),
                                  "[No.3, ACCESS item]: The value is invalid. The element to be refreshed and the "
                                  "element not to be refreshed cannot be mixed."},
                                 {At(pNoAccess, ITEMTYPE_ACCESS), "[No.2, ACCESS item]"},
                             });
}

TEST_F(CDeviceRulesTest, AnEmptyReferenceListEndsTheRunAsIncomplete)
{
    CIEFieldProfile t;
    t.Section("S1", "first");
    t.Info("S1");
    // Has a data type but no ACCESS item, which the system-area rule reports at ACCESS. It gives
    // the first section a message that has to outlive the broken-off run.
    CMSF_Profile_ElemInfo* pStatus1 = CIEFieldProfile::Elem(t.Part("S1", "In", PARTTYPE_COMM_IF_INPUT),
                                                           "ErrorStatus", {{ITEMTYPE_DATATYPE, {"BOOL"}}});
    t.Section("S2", "second");
    t.Info("S2");
    CMSF_Profile_PartInfo* pIn = t.Part("S2", "In", PARTTYPE_COMM_IF_INPUT);
    // The same fault in the section that ends the run. Its message is expected too, so what was
    // found in this section before the reference list was followed is kept.
    CMSF_Profile_ElemInfo* pStatus2 = CIEFieldProfile::Elem(pIn, "ErrorStatus", {{ITEMTYPE_DATATYPE, {"BOOL"}}});
    // A REF list whose entries name parts that do not exist: nothing to follow.
    CIEFieldProfile::Elem(pIn, "Broken", {{ITEMTYPE_ACCESS, {"RF"}}, {ITEMTYPE_REF, {"Gone.*", "Lost.*"}}});
    CIEFieldProfile::Elem(t.Part("S2", "Methods", PARTTYPE_METHOD), "ParamInitialize", {});

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    // The messages found before the break stay, and the closing one comes without section, part or
    // item, so its position is written out by hand.
    ExpectMessages(messages, {
                                 {At(pStatus1, ITEMTYPE_ACCESS), "system area"},
                                 {At(pStatus2, ITEMTYPE_ACCESS), "system area"},
                                 {"||0|0|0", kIncompleteCheck},
                             });
}

TEST_F(CDeviceRulesTest, DeviceRangesAndOverlaps)
{
    RunCases(
        m_pPlugin,
        {
            {"within RXSize, a word counting one number", [](CIEFieldProfile& t) {
                 // An address passes when its number plus the numbers it occupies is at most the
                 // size, here 16. A is 16 + 1 and fails, B is 15 + 1 and passes, C is 16 + 0 and
                 // passes, D is 17 + 0 and fails. A WORD on RX counts as one number; counted as 16
                 // bits, B would fail as well.
                 t.Info("S", {{"RXSize", "UINT16", "16"}});
                 CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
                 CMSF_Profile_ElemInfo* pWordAt10 = Refresh(pIn, "A", {"RX10"}, "WORD");
                 Refresh(pIn, "B", {"RXF"}, "WORD");
                 Refresh(pIn, "C", {"RX10"});  // no data type: occupies nothing
                 CMSF_Profile_ElemInfo* pAt11 = Refresh(pIn, "D", {"RX11"});
                 return CExpected{
                     {At(pWordAt10, ITEMTYPE_ASSIGN),
                      "**Error** S section, In part, [No.1, ASSIGN item]: The value is invalid. Set the value in the "
                      "range suitable for RXSize, RYSize, RWrSize, or RWwSize."},
                     {At(pAt11, ITEMTYPE_ASSIGN), "[No.4, ASSIGN item]: The value is invalid. Set the value"},
                 };
             }},
            {"mixed I/O: RX and RY share both sizes", [](CIEFieldProfile& t) {
                 // With IOType 3 the limit for RX and RY is the sum of both sizes, 16 + 16 = 32.
                 // RX1F is 31 + 1 and passes, RX20 is 32 + 1 and fails. RY1E is used rather than
                 // RY1F because one number must not serve both RX and RY here.
                 t.Info("S", {{"IOType", "UINT16", "3"}, {"RXSize", "UINT16", "16"}, {"RYSize", "UINT16", "16"}});
                 CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
                 Refresh(pIn, "A", {"RX1F"}, "WORD");
                 CMSF_Profile_ElemInfo* pRx20 = Refresh(pIn, "B", {"RX20"}, "WORD");
                 CMSF_Profile_PartInfo* pOut = t.Part("S", "Out", PARTTYPE_COMM_IF_OUTPUT);
                 Refresh(pOut, "C", {"RY1E"}, "WORD");
                 CMSF_Profile_ElemInfo* pRy20 = Refresh(pOut, "D", {"RY20"}, "WORD");
                 return CExpected{{At(pRx20, ITEMTYPE_ASSIGN), "suitable for RXSize"},
                                  {At(pRy20, ITEMTYPE_ASSIGN), "suitable for RXSize"}};
             }},
            {"mixed I/O: one number as RX and RY", [](CIEFieldProfile& t) {
                 // Both addresses are valid for their part and do not overlap as devices. With
                 // mixed I/O they share one row of numbers, so 5 is taken twice. The message goes
                 // to the output member and names the input one first.
                 t.Info("S", {{"IOType", "UINT16", "3"}});
                 Refresh(t.Part("S", "In", PARTTYPE_COMM_IF_INPUT), "Input5", {"RX5"}, "BOOL");
                 CMSF_Profile_ElemInfo* pOutput =
                     Refresh(t.Part("S", "Out", PARTTYPE_COMM_IF_OUTPUT), "Output5", {"RY5"}, "BOOL");
                 return CExpected{{At(pOutput, ITEMTYPE_ASSIGN),
                                   "**Error** S section: The device address number of Input5 and Output5 overlaps. "
                                   "When the I/O type is mixed, the same device number cannot be set in RX and RY."}};
             }},
            {"separate I/O: RX and RY numbers apart", [](CIEFieldProfile& t) {
                 // The same two members as in the case above. IOType 1 alone makes the difference,
                 // since RX and RY then have numbers of their own.
                 t.Info("S", {{"IOType", "UINT16", "1"}});
                 Refresh(t.Part("S", "In", PARTTYPE_COMM_IF_INPUT), "Input5", {"RX5"}, "BOOL");
                 Refresh(t.Part("S", "Out", PARTTYPE_COMM_IF_OUTPUT), "Output5", {"RY5"}, "BOOL");
                 return CExpected{};
             }},
            {"a double word and a word overlap", [](CIEFieldProfile& t) {
                 // The DWORD at RWr0 occupies words 0 and 1, so it meets the WORD at RWr1 although
                 // the two ASSIGN texts differ. Comparing texts would miss this.
                 t.Info("S");
                 CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
                 Refresh(pIn, "Double", {"RWr0"}, "DWORD");
                 CMSF_Profile_ElemInfo* pWord = Refresh(pIn, "Word", {"RWr1"}, "WORD");
                 return CExpected{{At(pWord, ITEMTYPE_ASSIGN),
                                   "**Error** S section: The device address of Double and Word overlaps in "
                                   "COMM_IF_INPUT item. Check the setting."}};
             }},
            {"out of range occupies nothing", [](CIEFieldProfile& t) {
                 // The DWORD needs 0 + 2 words and the size is 1, so it is out of range and is not
                 // entered as an owner. The WORD needs 0 + 1, passes, and finds RWr0 free;
                 // otherwise an overlap message would follow.
                 t.Info("S", {{"RWrSize", "UINT16", "1"}});
                 CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
                 CMSF_Profile_ElemInfo* pDouble = Refresh(pIn, "Double", {"RWr0"}, "DWORD");
                 Refresh(pIn, "Word", {"RWr0"}, "WORD");
                 return CExpected{{At(pDouble, ITEMTYPE_ASSIGN), "suitable for RXSize"}};
             }},
            {"one overlap message per text, naming the first owner", [](CIEFieldProfile& t) {
                 // The DWORD covers words 10 and 11 and so meets both A and B. One message is
                 // expected, and it names A, the owner of the first word.
                 t.Info("S");
                 CMSF_Profile_PartInfo* pOut = t.Part("S", "Out", PARTTYPE_COMM_IF_OUTPUT);
                 Refresh(pOut, "A", {"RWw10"}, "WORD");
                 Refresh(pOut, "B", {"RWw11"}, "WORD");
                 CMSF_Profile_ElemInfo* pDouble = Refresh(pOut, "C", {"RWw10"}, "DWORD");
                 return CExpected{{At(pDouble, ITEMTYPE_ASSIGN), "address of A and C overlaps in COMM_IF_OUTPUT"}};
             }},
            {"an overlapping text stays out of the mixed numbers", [](CIEFieldProfile& t) {
                 // B repeats the address of A and gets the overlap message. With mixed I/O its
                 // number could also reach the comparison of RX and RY; the single expected
                 // message shows that nothing more is reported for it.
                 t.Info("S", {{"IOType", "UINT16", "3"}});
                 CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
                 Refresh(pIn, "A", {"RX0"}, "BOOL");
                 CMSF_Profile_ElemInfo* pSecond = Refresh(pIn, "B", {"RX0"}, "BOOL");
                 return CExpected{{At(pSecond, ITEMTYPE_ASSIGN), "address of A and B overlaps"}};
             }},
            {"leading zeros name the same number", [](CIEFieldProfile& t) {
                 // RXA and RX0A both mean number 10, so owners have to be kept by number and not
                 // by text. The zero is accepted before a letter digit, while RX01 is refused for
                 // its format.
                 t.Info("S");
                 CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
                 Refresh(pIn, "A", {"RXA"}, "BOOL");
                 CMSF_Profile_ElemInfo* pSecond = Refresh(pIn, "B", {"RX0A"}, "BOOL");
                 return CExpected{{At(pSecond, ITEMTYPE_ASSIGN), "address of A and B overlaps"}};
             }},
            {"device kinds by direction, bits of word devices", [](CIEFieldProfile& t) {
                 // Bit and Output use the wrong kind of address for an input part, Input does so
                 // for an output part, and Word shows a right one. Even with a size of 0 for RWr,
                 // the bit address draws no range message.
                 t.Info("S", {{"RWrSize", "UINT16", "0"}});
                 CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
                 CMSF_Profile_ElemInfo* pBit = Refresh(pIn, "Bit", {"RWr0.3"});
                 CMSF_Profile_ElemInfo* pOutput = Refresh(pIn, "Output", {"RY0"});
                 CMSF_Profile_PartInfo* pOut = t.Part("S", "Out", PARTTYPE_COMM_IF_OUTPUT);
                 Refresh(pOut, "Word", {"RWw0"});
                 CMSF_Profile_ElemInfo* pInput = Refresh(pOut, "Input", {"RX0"});
                 // A bit of a word device has a message of its own that points to the STRUCT part;
                 // a device of the other direction gets the message that lists the allowed kinds.
                 return CExpected{
                     {At(pBit, ITEMTYPE_ASSIGN), "The value is invalid. Use STRUCT part to specify the word device "
                                                 "by bits."},
                     {At(pOutput, ITEMTYPE_ASSIGN), "The value is invalid. Set RX,RWr in COMM_IF_INPUT item."},
                     {At(pInput, ITEMTYPE_ASSIGN), "Set RY,RWw in COMM_IF_OUTPUT item."},
                 };
             }},
            {"a list names its separators", [](CIEFieldProfile& t) {
                 // RX0 and RX1 would each suit an input part. Two values in one ASSIGN item do not
                 // form a single address, so the message about the allowed kinds is expected.
                 t.Info("S");
                 CMSF_Profile_ElemInfo* pList = Refresh(t.Part("S", "In", PARTTYPE_COMM_IF_INPUT), "L", {"RX0", "RX1"});
                 return CExpected{{At(pList, ITEMTYPE_ASSIGN), "Set RX,RWr in COMM_IF_INPUT item."}};
             }},
            {"an undeclared size is 0", [](CIEFieldProfile& t) {
                 // The missing size is reported at the information part, and the range rule still
                 // runs and takes it as 0. A needs 0 + 1 and fails; B has no data type, needs 0 +
                 // 0 and passes.
                 CMSF_Profile_PartInfo* pInfo = t.Info("S", {{"RXSize", kOmit, ""}});
                 CMSF_Profile_PartInfo* pIn = t.Part("S", "In", PARTTYPE_COMM_IF_INPUT);
                 CMSF_Profile_ElemInfo* pBool = Refresh(pIn, "A", {"RX0"}, "BOOL");
                 Refresh(pIn, "B", {"RX0"});
                 return CExpected{{AtPart(pInfo), "LABEL RXSize is not set."},
                                  {At(pBool, ITEMTYPE_ASSIGN), "suitable for RXSize"}};
             }},
            {"a number at the top of the range does not wrap round", [](CIEFieldProfile& t) {
                 // RXFFFFFFFF is 4294967295, the largest 32-bit number. Adding the one number of
                 // the WORD in 32 bits would give 0, which lies within the size, so the sum has to
                 // be formed without wrapping for this message to appear.
                 t.Info("S");
                 CMSF_Profile_ElemInfo* pTop =
                     Refresh(t.Part("S", "In", PARTTYPE_COMM_IF_INPUT), "Top", {"RXFFFFFFFF"}, "WORD");
                 return CExpected{{At(pTop, ITEMTYPE_ASSIGN), "suitable for RXSize"}};
             }},
        });
}

}  // namespace
