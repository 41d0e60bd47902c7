// The fixed-label rules of VXNEOrrery on the information parts: which labels
// a COMM_IF_INFO part must or may hold and in which order its PDO groups
// stand, the values those labels take, and the device identity, extension
// and dedicated-tool labels of the device information.

#include "tests/plugins/device_model/VXNEOrrery/SectionRulesCase.h"

#include <functional>

namespace {

using namespace VXNEOrreryTest;

// The line stands at the part, since there is no member to point at. The reason goes straight
// after "required", so it must bring its own leading blank: " for the station mode" gives "is
// required for the station mode.", and an empty reason gives "is required.".
QString Missing(const CMSF_Profile_PartInfo* pPart, const QString& label, const QString& why = QString())
{
    return AtPart(pPart, Head(pPart) + QStringLiteral(": LABEL %1 is not set. %1 is required%2.").arg(label, why));
}

// The same message where the project holds the member without DATA text,
// which the profile file leaves out: at the member's cell.
QString NotSet(CMSF_Profile_PartInfo* pPart, const QString& label, const QString& why = QString(),
               quint32 itemType = ITEMTYPE_DATA)
{
    return At(pPart, label, itemType,
              Head(pPart) + QStringLiteral(": LABEL %1 is not set. %1 is required%2.").arg(label, why));
}

// The label appears twice, in the cell prefix and in the text. The argument is filled into the
// literal alone before the two are joined, so the prefix is not searched for place markers.
QString BadType(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    return At(pPart, label, ITEMTYPE_DATATYPE,
              Cell(pPart, label, "DATATYPE")
                  + QStringLiteral("The value is invalid. Set the value specified by specifications for DATATYPE item "
                                   "of LABEL %1.")
                        .arg(label));
}

// The same text serves for a value out of range, a malformed number and a wrong word, so a failing
// comparison shows which label was refused but not why.
QString BadValue(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    return At(pPart, label, ITEMTYPE_DATA,
              Cell(pPart, label, "DATA")
                  + QStringLiteral("The value is invalid. Refer to the specification and check the values which can be "
                                   "set for %1.")
                        .arg(label));
}

// The text starts with the part's head and not with a cell prefix, so the row appears in the place
// of the line but not in its wording.
QString BadOrder(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    return At(pPart, label, ITEMTYPE_LABEL,
              Head(pPart)
                  + QStringLiteral(": The order of LABEL %1 is invalid. Refer to the specification and check the correct "
                                   "description order.")
                        .arg(label));
}

// This is for a label that may not be there under the current settings. The line points at LABEL,
// because it is the member's presence that is wrong and not its value.
QString NotAllowed(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    return At(pPart, label, ITEMTYPE_LABEL, Head(pPart) + QStringLiteral(": LABEL %1 cannot be described.").arg(label));
}

// The five members of PDO group n, appended in their order.
void AddPdoGroup(CMSF_Profile_PartInfo* pPart, int n, const QString& communicationTypes = QStringLiteral("0"))
{
    const QString number = QString::number(n);
    // The digit is joined on as text and not added: group 1 gets 0x1C11 and group 3 gets 0x1C13. A
    // group number of two digits would make the value one digit longer, 0x1C112 for group 12.
    CSectionCase::SetData(pPart, "PDOConfigIndex" + number, "0x1C1" + number, "WORD");
    CSectionCase::SetData(pPart, "PDOConfigPDOType" + number, "1", "BYTE");
    CSectionCase::SetData(pPart, "PDOConfigMemoryAddress" + number, "0x2000", "DWORD");
    CSectionCase::SetData(pPart, "PDOConfigPossibleMapping" + number, "0x1A00", "WORD[4]");
    // The parentheses in "BYTE()" mark a list type, which lets a case give this member several
    // DATA values. A plain "BYTE" is refused, as the communication type case shows.
    CSectionCase::SetData(pPart, "PDOConfigCommunicationType" + number, communicationTypes, "BYTE()");
}

// A case that depends on the order of the groups takes group 1 out first and then adds it again,
// so that its members stand at the end of the part in the order the case wants.
void RemovePdoGroup(CMSF_Profile_PartInfo* pPart, int n)
{
    for (const char* prefix : {"PDOConfigIndex", "PDOConfigPDOType", "PDOConfigMemoryAddress",
                               "PDOConfigPossibleMapping", "PDOConfigCommunicationType"})
        CSectionCase::Remove(pPart, QLatin1String(prefix) + QString::number(n));
}

using CInfoPartRulesTest = CPluginFixture;

TEST_F(CInfoPartRulesTest, CompleteProfileGivesNothing)
{
    CSectionCase c;
    // This is the ground the other tests stand on. The unchanged profile gives no line, so a line
    // in another case comes from the change made there.
    EXPECT_TRUE(Lines(c.Check(m_pPlugin)).isEmpty());
}

TEST_F(CInfoPartRulesTest, EmptyCommIfInfoPartNeedsTheNineteenBaseLabels)
{
    // The order matters as much as the names, because the expected lines are built from this list
    // and compared in sequence.
    static const char* const kRequired[] = {
        "Version", "ModelCode", "DevModel", "IEEE802_1ASFunction", "ReceiveFunction100M", "RelayFunction100M",
        "ReceiveFunction1G", "RelayFunction1G", "MultiCastFunction", "CertificationClass", "S_B_DefaultSize",
        "S_W_DefaultSize", "R_B_DefaultSize", "R_W_DefaultSize", "S_B_MaxSize", "S_W_MaxSize", "R_B_MaxSize",
        "R_W_MaxSize", "StsW_Address",
    };
    // The second round sets a flag in the device information and expects more lines for the
    // interface part, so it shows that the rules of one part read the other.
    for (bool bSafetyExtension : {false, true}) {
        SCOPED_TRACE(bSafetyExtension);
        CSectionCase c;
        // The part holds plain pointers, so its members are freed by hand. qDeleteAll leaves the
        // freed pointers in the list, and the check would walk over them if the list were not
        // cleared right after.
        qDeleteAll(c.m_pCommIfInfo->m_arrElems);
        c.m_pCommIfInfo->m_arrElems.clear();
        QStringList expected;
        for (const char* label : kRequired)
            expected.append(Missing(c.m_pCommIfInfo, label));
        if (bSafetyExtension) {
            // A safety extension of the device makes the safety sizes required.
            CSectionCase::SetData(c.m_pDeviceInfo, "EXTSafetyExtensionFlg", "1", "BOOL");
            // These six come after the base labels, the two maximum sizes first and then default
            // and minimum for each direction. The order is part of what is tested.
            for (const char* label : {"S_Safe_MaxSize", "R_Safe_MaxSize", "S_Safe_DefaultSize", "S_Safe_MinSize",
                                      "R_Safe_DefaultSize", "R_Safe_MinSize"})
                expected.append(Missing(c.m_pCommIfInfo, label, " for safety compatible device"));
        }
        // Rule 6 failed: the same-value comparison stays silent.
        EXPECT_EQ(Lines(c.Check(m_pPlugin)), expected);
    }
}

// A case either empties a label's DATA or removes the member, and the two lead to different
// places: NotSet at the member's cell, Missing at the part. Lines about presence and order come
// before lines about values.
TEST_F(CInfoPartRulesTest, PresenceAndConditionsOfCommIfLabels)
{
    RunCases(m_pPlugin, {
        {"required label without DATA, optional label left out",
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pCommIfInfo, "ModelCode", "");
             // The optional label is removed beside the fault at ModelCode, so the single expected
             // line also shows that its absence is accepted.
             CSectionCase::Remove(c.m_pCommIfInfo, "ModelCodeEx");
             return QStringList{NotSet(c.m_pCommIfInfo, "ModelCode")};
         }},
        {"a required label without DATATYPE",
         [](CSectionCase& c) {
             // The empty list takes the DATATYPE item away. The line still points at that item's
             // cell and has the same text as for a wrong data type.
             CSectionCase::Set(c.m_pCommIfInfo->FindElem("DevModel"), ITEMTYPE_DATATYPE, {});
             return QStringList{At(c.m_pCommIfInfo, "DevModel", ITEMTYPE_DATATYPE,
                                   Cell(c.m_pCommIfInfo, "DevModel", "DATATYPE")
                                       + "The value is invalid. Set the value specified by specifications for "
                                         "DATATYPE item of LABEL DevModel.")};
         }},
        {"a PDO prefix without its number",
         [](CSectionCase& c) {
             // The label is recognised by its prefix as part of the PDO groups, so the missing
             // number counts as a fault of order and not as an unknown label.
             CSectionCase::SetData(c.m_pCommIfInfo, "PDOConfigIndex", "1", "WORD");
             return QStringList{BadOrder(c.m_pCommIfInfo, "PDOConfigIndex")};
         }},
        {"PDO groups numbered out of order",
         [](CSectionCase& c) {
             // Group 1 has to go first, or it would still stand before group 2 and the order would
             // be right.
             RemovePdoGroup(c.m_pCommIfInfo, 1);
             AddPdoGroup(c.m_pCommIfInfo, 2);
             AddPdoGroup(c.m_pCommIfInfo, 1);
             // One line is expected for the whole swap, at the first member of the group that came
             // too early. The other members of group 2 and the group 1 after it stay silent.
             return QStringList{BadOrder(c.m_pCommIfInfo, "PDOConfigIndex2")};
         }},
        {"a PDO group member out of place, another missing",
         [](CSectionCase& c) {
             RemovePdoGroup(c.m_pCommIfInfo, 1);
             AddPdoGroup(c.m_pCommIfInfo, 1);
             // With the memory address gone, the possible mapping stands in its place. That one
             // gap gives two lines, the order fault at the member that moved up and the missing
             // label at the part.
             CSectionCase::Remove(c.m_pCommIfInfo, "PDOConfigMemoryAddress1");
             // The communication type of a group may be left out.
             CSectionCase::Remove(c.m_pCommIfInfo, "PDOConfigCommunicationType1");
             return QStringList{
                 BadOrder(c.m_pCommIfInfo, "PDOConfigPossibleMapping1"),
                 Missing(c.m_pCommIfInfo, "PDOConfigMemoryAddress1", " for the PDO communication-compatible device"),
             };
         }},
        {"a PDO group member without its index",
         [](CSectionCase& c) {
             // The group's index has no DATA in the base profile, so a value in another member of
             // the group is not allowed.
             CSectionCase::SetData(c.m_pCommIfInfo, "PDOConfigPDOType1", "0");
             return QStringList{NotAllowed(c.m_pCommIfInfo, "PDOConfigPDOType1")};
         }},
        {"the object dictionary of a CAN profile, in either order",
         [](CSectionCase& c) {
             // Removing the label and setting it again after the dictionary puts the two in the
             // reverse order. The data type must be given this time, because the removed member
             // took its own with it.
             CSectionCase::Remove(c.m_pCommIfInfo, "CanProfileNum");
             // The extension is compared without regard to case, so ".CSV" passes.
             CSectionCase::SetData(c.m_pCommIfInfo, "ObjectDictionaryFileName", "od.CSV");
             CSectionCase::SetData(c.m_pCommIfInfo, "CanProfileNum", "402", "STRING(32)");
             return QStringList{};
         }},
        {"an object dictionary without CAN profile is not value-checked",
         [](CSectionCase& c) {
             // "od.txt" has a wrong extension as well, but the label is not allowed here at all,
             // and that is the only line expected.
             CSectionCase::SetData(c.m_pCommIfInfo, "ObjectDictionaryFileName", "od.txt");
             return QStringList{NotAllowed(c.m_pCommIfInfo, "ObjectDictionaryFileName")};
         }},
        {"a CAN profile with an empty object dictionary",
         [](CSectionCase& c) {
             // The base profile holds the dictionary label without DATA, so setting the CAN
             // profile alone is enough to make it a missing value at its own cell.
             CSectionCase::SetData(c.m_pCommIfInfo, "CanProfileNum", "401");
             return QStringList{NotSet(c.m_pCommIfInfo, "ObjectDictionaryFileName", " for the CAN-compatible device")};
         }},
        {"a station mode without its name",
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pCommIfInfo, "StationMode", "1");
             // The name is removed and not just emptied, so the line stands at the part.
             CSectionCase::Remove(c.m_pCommIfInfo, "StationModeName");
             return QStringList{Missing(c.m_pCommIfInfo, "StationModeName", " for the station mode")};
         }},
        {"link sizes need the local function set to exactly 1",
         [](CSectionCase& c) {
             // "01" equals 1 as a number, but the rule compares the text. The link size is
             // therefore refused as if the function were off, and the flag's own value is refused
             // in the later value check.
             CSectionCase::SetData(c.m_pCommIfInfo, "LocalFunction", "01");
             CSectionCase::SetData(c.m_pCommIfInfo, "L_B_MaxSize", "8");
             // 01 is no valid flag either.
             return QStringList{NotAllowed(c.m_pCommIfInfo, "L_B_MaxSize"), BadValue(c.m_pCommIfInfo, "LocalFunction")};
         }},
        {"the extension limits come in pairs",
         [](CSectionCase& c) {
             // The local function must be on, or the extension limit would be refused as a label
             // that is not allowed and the pair rule would not be the one under test.
             CSectionCase::SetData(c.m_pCommIfInfo, "LocalFunction", "1");
             CSectionCase::SetData(c.m_pCommIfInfo, "L_B_MaxSize_Expantion", "8", "UINT32");
             return QStringList{Missing(c.m_pCommIfInfo, "L_W_MaxSize_Expantion")};
         }},
        {"a cable type without port count",
         [](CSectionCase& c) {
             // The dependency is shown from the side of the cable type: giving it a value makes
             // the port count required.
             CSectionCase::SetData(c.m_pCommIfInfo, "ConnectionPortCableType", "1", "WORD");
             return QStringList{Missing(c.m_pCommIfInfo, "ConnectionPortNum")};
         }},
        {"a safety size without safety protocol",
         [](CSectionCase& c) {
             // The size also asks for the sending address, and is still value-checked.
             CSectionCase::SetData(c.m_pCommIfInfo, "S_Safe_MaxSize", "4");
             // "2x" is no number, so this label gets two lines, one for being there and one for
             // its value. An object dictionary without CAN profile is treated differently and gets
             // the first kind only.
             CSectionCase::SetData(c.m_pCommIfInfo, "NumOfIESSLP", "2x", "UINT16");
             return QStringList{
                 NotAllowed(c.m_pCommIfInfo, "NumOfIESSLP"),
                 NotAllowed(c.m_pCommIfInfo, "S_Safe_MaxSize"),
                 BadValue(c.m_pCommIfInfo, "NumOfIESSLP"),
                 NotSet(c.m_pCommIfInfo, "S_Safe_Address", " for devices with the safety send function"),
             };
         }},
        {"inter-slave communication sizes",
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pCommIfInfo, "SSFunction", "1", "BOOL");
             // Six of the sizes are set, and "0" counts as set. That leaves one that is not there
             // and one without DATA, so that both wordings appear in one case.
             for (const char* label : {"S_W_DefaultSize_SM", "S_W_DefaultSize_SS", "R_W_DefaultSize_SM",
                                       "R_W_DefaultSize_SS", "S_W_MaxSize_SM", "R_W_MaxSize_SM"})
                 CSectionCase::SetData(c.m_pCommIfInfo, label, "0", "UINT16");
             // The member is there but has no text, which gives the wording about the DATA item at
             // its cell. S_W_MaxSize_SS was never added and is named at the part.
             CSectionCase::SetData(c.m_pCommIfInfo, "R_W_MaxSize_SS", "", "UINT16");
             const QString head = Head(c.m_pCommIfInfo);
             return QStringList{
                 AtPart(c.m_pCommIfInfo, head + ": LABEL S_W_MaxSize_SS is not described. S_W_MaxSize_SS is "
                                                "required when SSFunction is \"1\"."),
                 At(c.m_pCommIfInfo, "R_W_MaxSize_SS", ITEMTYPE_DATA,
                    head + ": DATA item of LABEL R_W_MaxSize_SS is not set. DATA item is required when SSFunction "
                           "is \"1\"."),
             };
         }},
        {"inter-slave communication sizes without the function",
         [](CSectionCase& c) {
             // The label is matched without regard to case, and the message repeats it as the
             // profile spells it, in lower case.
             CSectionCase::SetData(c.m_pCommIfInfo, "s_w_minsize_sm", "4", "UINT16");
             return QStringList{At(c.m_pCommIfInfo, "s_w_minsize_sm", ITEMTYPE_LABEL,
                                   Head(c.m_pCommIfInfo)
                                       + ": LABEL s_w_minsize_sm cannot be described when SSFunction is a value "
                                         "other than \"1\".")};
         }},
    });
}

// These cases keep the labels allowed and complete as far as they can, so that what is left to
// report is a wrong DATA or DATATYPE. The expected lines follow the order of the check and not the
// order in which a case sets its labels.
TEST_F(CInfoPartRulesTest, ValuesOfCommIfLabels)
{
    RunCases(m_pPlugin, {
        {"sizes out of order give a message at each member of the triple",
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pCommIfInfo, "S_B_DefaultSize", "8");
             // The minimum of 16 is above the default of 8. The rule judges the three sizes
             // together, so the maximum is reported too although this case does not touch it.
             CSectionCase::SetData(c.m_pCommIfInfo, "S_B_MinSize", "16");
             return QStringList{BadValue(c.m_pCommIfInfo, "S_B_DefaultSize"),
                                BadValue(c.m_pCommIfInfo, "S_B_MaxSize"), BadValue(c.m_pCommIfInfo, "S_B_MinSize")};
         }},
        {"an absent minimum counts as 0",
         [](CSectionCase& c) {
             // With no minimum there is nothing below the default to break, so the fault is the
             // default of 8 above the maximum of 4. Two lines are expected, because the third
             // member of the triple is not there to point at.
             CSectionCase::Remove(c.m_pCommIfInfo, "R_W_MinSize");
             CSectionCase::SetData(c.m_pCommIfInfo, "R_W_DefaultSize", "8");
             CSectionCase::SetData(c.m_pCommIfInfo, "R_W_MaxSize", "4");
             return QStringList{BadValue(c.m_pCommIfInfo, "R_W_DefaultSize"), BadValue(c.m_pCommIfInfo, "R_W_MaxSize")};
         }},
        {"data types are compared as whole texts",
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pCommIfInfo, "LocalFunction", "1");
             CSectionCase::SetData(c.m_pCommIfInfo, "L_B_MaxSize_Expantion", "8", "UINT32");
             // UINT16 is refused where UINT32 passes in the line above, although the value 8 would
             // fit both.
             CSectionCase::SetData(c.m_pCommIfInfo, "L_W_MaxSize_Expantion", "8", "UINT16");
             // Lower case alone is enough to refuse a data type; the value "1" plays no part in
             // this line.
             CSectionCase::SetData(c.m_pCommIfInfo, "ModelCode", "1", "uint32");
             return QStringList{BadType(c.m_pCommIfInfo, "ModelCode"),
                                BadType(c.m_pCommIfInfo, "L_W_MaxSize_Expantion")};
         }},
        {"an extension limit below its maximum",
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pCommIfInfo, "LocalFunction", "1");
             CSectionCase::SetData(c.m_pCommIfInfo, "L_B_MaxSize", "16");
             // 0x8 is read as hexadecimal, so the limit is 8 and lies below the maximum of 16.
             CSectionCase::SetData(c.m_pCommIfInfo, "L_B_MaxSize_Expantion", "0x8", "UINT32");
             // The second limit is given only to complete the pair, or a missing-label line would
             // be added to the one expected.
             CSectionCase::SetData(c.m_pCommIfInfo, "L_W_MaxSize_Expantion", "8", "UINT32");
             return QStringList{BadValue(c.m_pCommIfInfo, "L_B_MaxSize_Expantion")};
         }},
        {"numbers by their leading digits, texts exactly",
         [](CSectionCase& c) {
             // This value and the next pass, which shows that a hexadecimal prefix is accepted for
             // these two labels.
             CSectionCase::SetData(c.m_pCommIfInfo, "AutoSettingType", "0x2");
             CSectionCase::SetData(c.m_pCommIfInfo, "AutoSettingHeaderType", "0x0A");
             // The profile number is compared as text, so the leading zero makes "0401" a wrong
             // value although 401 is a right one. It still counts as a CAN profile, so the
             // dictionary below is allowed and has its own value checked.
             CSectionCase::SetData(c.m_pCommIfInfo, "CanProfileNum", "0401");
             // The extension must end the name; one more character after ".csv" is refused.
             CSectionCase::SetData(c.m_pCommIfInfo, "ObjectDictionaryFileName", "od.csv1");
             // The class letter is compared with its case, so "a" is not taken for "A".
             CSectionCase::SetData(c.m_pCommIfInfo, "CertificationClass", "a");
             CSectionCase::SetData(c.m_pCommIfInfo, "ConnectionPortCableType", "2", "WORD");
             // The port count is there, so the cable type does not report it as missing, but 0 is
             // refused as a value.
             CSectionCase::SetData(c.m_pCommIfInfo, "ConnectionPortNum", "0", "UINT16");
             return QStringList{
                 BadValue(c.m_pCommIfInfo, "CertificationClass"),
                 BadValue(c.m_pCommIfInfo, "ConnectionPortCableType"),
                 BadValue(c.m_pCommIfInfo, "ConnectionPortNum"),
                 BadValue(c.m_pCommIfInfo, "CanProfileNum"),
                 BadValue(c.m_pCommIfInfo, "ObjectDictionaryFileName"),
             };
         }},
        {"an object dictionary name in double-byte characters",
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pCommIfInfo, "CanProfileNum", "401");
             // The extension passes in mixed case, so the characters before it are the fault. They
             // get a text of their own in place of the general one for a wrong value.
             CSectionCase::SetData(c.m_pCommIfInfo, "ObjectDictionaryFileName", QStringLiteral("\u8f9e\u66f8.Csv"));
             return QStringList{At(c.m_pCommIfInfo, "ObjectDictionaryFileName", ITEMTYPE_DATA,
                                   Cell(c.m_pCommIfInfo, "ObjectDictionaryFileName", "DATA")
                                       + "The value is invalid. A value other than the alphabet, number, and symbol "
                                         "cannot be used in ObjectDictionaryFileName.")};
         }},
        {"time limits read as signed decimal numbers",
         [](CSectionCase& c) {
             // This is the largest value that fits below the limit. The next number up,
             // 1000000000, is refused for the second label.
             CSectionCase::SetData(c.m_pCommIfInfo, "CommunicationCycleMinTime_ns", "999999999");
             CSectionCase::SetData(c.m_pCommIfInfo, "CommunicationCycleMinTime_ns_SS", "1000000000", "UINT32");
             // Read as a signed number, -1 is below the allowed range. Read as unsigned it would
             // be a large number, and the case would test another limit.
             CSectionCase::SetData(c.m_pCommIfInfo, "CyclicResMaxTime", "-1", "UINT8");
             return QStringList{BadValue(c.m_pCommIfInfo, "CommunicationCycleMinTime_ns_SS"),
                                BadValue(c.m_pCommIfInfo, "CyclicResMaxTime")};
         }},
        {"communication types of a PDO group",
         [](CSectionCase& c) {
             // Group 1 is rebuilt from AddPdoGroup so that all three groups start from the same
             // values, in the right order, before one or two members of each are spoiled.
             RemovePdoGroup(c.m_pCommIfInfo, 1);
             AddPdoGroup(c.m_pCommIfInfo, 1);
             AddPdoGroup(c.m_pCommIfInfo, 2);
             AddPdoGroup(c.m_pCommIfInfo, 3);
             // A list with a wrong value gives one line for the member, not one for each entry.
             CSectionCase::Set(c.m_pCommIfInfo->FindElem("PDOConfigCommunicationType2"), ITEMTYPE_DATA, {"0", "1", "3"});
             // The single value "0" stays valid. It is the missing parentheses that make the type
             // wrong.
             CSectionCase::Set(c.m_pCommIfInfo->FindElem("PDOConfigCommunicationType3"), ITEMTYPE_DATATYPE, {"BYTE"});
             // The other groups keep 0x1C12 and 0x1C13 and pass, so this index is refused for its
             // value and not for its data type.
             CSectionCase::Set(c.m_pCommIfInfo->FindElem("PDOConfigIndex1"), ITEMTYPE_DATA, {"0x1D00"});
             // The count in the brackets is checked and not only the word before it: WORD[4]
             // passes and WORD[505] does not.
             CSectionCase::Set(c.m_pCommIfInfo->FindElem("PDOConfigPossibleMapping1"), ITEMTYPE_DATATYPE,
                               {"WORD[505]"});
             return QStringList{
                 BadValue(c.m_pCommIfInfo, "PDOConfigIndex1"), BadType(c.m_pCommIfInfo, "PDOConfigPossibleMapping1"),
                 BadValue(c.m_pCommIfInfo, "PDOConfigCommunicationType2"),
                 BadType(c.m_pCommIfInfo, "PDOConfigCommunicationType3"),
             };
         }},
        {"the first certification class choice is the class",
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pCommIfInfo, "CertificationClass", "B");
             // SetData takes a single text, so it only creates the list member here, and Set then
             // gives it the two entries.
             CSectionCase::SetData(c.m_pCommIfInfo, "CertificationClassChoice", "", "STRING_U(2)()");
             // The first entry is "A" while the class is "B". That "B" follows as the second entry
             // does not help, because the rule looks at the first.
             CSectionCase::Set(c.m_pCommIfInfo->FindElem("CertificationClassChoice"), ITEMTYPE_DATA, {"A", "B"});
             return QStringList{BadValue(c.m_pCommIfInfo, "CertificationClassChoice")};
         }},
        {"safety values",
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pCommIfInfo, "SafetyProtocolVersion", "0x1");
             CSectionCase::SetData(c.m_pCommIfInfo, "SafetyNodeType", "3");
             CSectionCase::SetData(c.m_pCommIfInfo, "SupportSafetyInvokeFunc", "8");
             // The six sizes are filled so that none of them is reported as missing. A size of 0
             // does not ask for the sending address, unlike the 4 in the case of a safety size
             // without safety protocol, so no further line appears.
             for (const char* label : {"S_Safe_DefaultSize", "S_Safe_MaxSize", "S_Safe_MinSize", "R_Safe_DefaultSize",
                                       "R_Safe_MaxSize", "R_Safe_MinSize"})
                 CSectionCase::SetData(c.m_pCommIfInfo, label, "0");
             return QStringList{BadValue(c.m_pCommIfInfo, "SupportSafetyInvokeFunc"),
                                BadValue(c.m_pCommIfInfo, "SafetyProtocolVersion"),
                                BadValue(c.m_pCommIfInfo, "SafetyNodeType")};
         }},
    });
}

TEST_F(CInfoPartRulesTest, StationModesDifferAcrossCommIfSections)
{
    CSectionCase c;
    CSectionCase::SetData(c.m_pCommIfInfo, "StationMode", "1");
    CSectionCase::SetData(c.m_pCommIfInfo, "StationModeName", "Mode 1");
    // The copy is taken after the mode and its name are set, so both sections hold the same two
    // values and the second is complete without more work.
    auto* pSecond = new CMSF_Profile_SectionInfo(*c.m_pCommIf);
    // The copy also carries the first section's label and needs one of its own, so that messages
    // can tell the two sections apart.
    pSecond->m_strLabel = QStringLiteral("CommIfSection2");
    c.m_profile.AddSection(pSecond);
    CMSF_Profile_PartInfo* pSecondInfo = pSecond->FindPart("CommIfInfo");
    // 0x1 is the same number; it is the one DATA difference between the sections.
    CSectionCase::SetData(pSecondInfo, "StationMode", "0x1");
    // The line stands at the later section only, and the station mode name that both sections
    // share is not reported.
    EXPECT_EQ(Lines(c.Check(m_pPlugin)),
              QStringList{At(pSecondInfo, "StationMode", ITEMTYPE_DATA,
                             Cell(pSecondInfo, "StationMode", "DATA") + "The values are duplicated. Check the setting.")});
}

// These cases change the device information part and leave the interface part as it is.
TEST_F(CInfoPartRulesTest, DeviceIdentityAndExtensionLabels)
{
    RunCases(m_pPlugin, {
        {"a device type detail instead of its id",
         [](CSectionCase& c) {
             // A label held without DATA counts as not set, so it is the detail given below that
             // satisfies the rule that one of the two is needed.
             CSectionCase::SetData(c.m_pDeviceInfo, "DeviceTypeID", "");
             CSectionCase::SetData(c.m_pDeviceInfo, "DeviceTypeDetail", "Sensor");
             return QStringList{};
         }},
        {"no product id and no device type",
         [](CSectionCase& c) {
             // The two faults are made in different ways on purpose: a removed label is named at
             // the part, and one without DATA at its own cell.
             CSectionCase::Remove(c.m_pDeviceInfo, "ProductID");
             CSectionCase::SetData(c.m_pDeviceInfo, "DeviceTypeID", "");
             return QStringList{
                 Missing(c.m_pDeviceInfo, "ProductID"),
                 At(c.m_pDeviceInfo, "DeviceTypeID", ITEMTYPE_DATA,
                    Head(c.m_pDeviceInfo)
                        + ": LABEL DeviceTypeID is not set. Either DeviceTypeID or DeviceTypeDetail is required."),
             };
         }},
        {"no device type id, its detail held without DATA",
         [](CSectionCase& c) {
             // The id is gone altogether but the detail still has a cell, so the line goes there,
             // while its text still names DeviceTypeID as the label that is not set.
             CSectionCase::Remove(c.m_pDeviceInfo, "DeviceTypeID");
             CSectionCase::SetData(c.m_pDeviceInfo, "DeviceTypeDetail", "");
             return QStringList{
                 At(c.m_pDeviceInfo, "DeviceTypeDetail", ITEMTYPE_DATA,
                    Head(c.m_pDeviceInfo)
                        + ": LABEL DeviceTypeID is not set. Either DeviceTypeID or DeviceTypeDetail is required."),
             };
         }},
        {"a product id beyond 32 bits",
         [](CSectionCase& c) {
             // This is 2 to the power of 32, one more than the largest number that 32 bits can
             // hold.
             CSectionCase::SetData(c.m_pDeviceInfo, "ProductID", "4294967296");
             return QStringList{BadValue(c.m_pDeviceInfo, "ProductID")};
         }},
        {"an extension interface needs its maximum and flag and no version",
         [](CSectionCase& c) {
             // The interface type asks for two more labels. The flag is given and the maximum is
             // removed, so that just one of them is reported.
             CSectionCase::SetData(c.m_pDeviceInfo, "EXTExtensionIFTypeID", "IF1");
             CSectionCase::Remove(c.m_pDeviceInfo, "EXTExtensionMax");
             CSectionCase::SetData(c.m_pDeviceInfo, "EXTCyclicPDUExtensionFlg", "1");
             CSectionCase::SetData(c.m_pDeviceInfo, "V0000EXTVER", "1", "UINT16");
             return QStringList{
                 Missing(c.m_pDeviceInfo, "EXTExtensionMax"),
                 At(c.m_pDeviceInfo, "V0000EXTVER", ITEMTYPE_LABEL,
                    Head(c.m_pDeviceInfo) + ": LABEL V0000EXTVER is set. V0000EXTVER cannot be described."),
             };
         }},
        {"extension data types and the module type in both forms",
         [](CSectionCase& c) {
             // The flag's value is valid and its data type is the fault; BOOL is the type that the
             // other cases use for it.
             CSectionCase::SetData(c.m_pDeviceInfo, "EXTSafetyExtensionFlg", "0", "BIT");
             CSectionCase::SetData(c.m_pDeviceInfo, "EXTExtensionModuleType", "M1");
             // Each form is accepted alone. With both present, the line goes to the label without
             // the V0000 prefix.
             CSectionCase::SetData(c.m_pDeviceInfo, "V0000EXTExtensionModuleType", "M1", "STRING(32)");
             return QStringList{
                 BadType(c.m_pDeviceInfo, "EXTSafetyExtensionFlg"),
                 At(c.m_pDeviceInfo, "EXTExtensionModuleType", ITEMTYPE_LABEL,
                    Cell(c.m_pDeviceInfo, "EXTExtensionModuleType", "LABEL")
                        + "The value cannot be described when V0000EXTExtensionModuleType exists."),
             };
         }},
        {"an extension count of 0",
         [](CSectionCase& c) {
             // The label may be left out, as the complete profile has no interface type, but once
             // it has a value the value must be above 0.
             CSectionCase::SetData(c.m_pDeviceInfo, "EXTExtensionMax", "0");
             return QStringList{BadValue(c.m_pDeviceInfo, "EXTExtensionMax")};
         }},
        {"the extension count waits on the other label checks",
         [](CSectionCase& c) {
             // The fault in the count stays unreported, because the rule for it runs only when the
             // other labels of the part have passed. The wrong product id is enough to hold it
             // back.
             CSectionCase::SetData(c.m_pDeviceInfo, "EXTExtensionMax", "4x");
             CSectionCase::SetData(c.m_pDeviceInfo, "ProductID", "12AB");
             return QStringList{BadValue(c.m_pDeviceInfo, "ProductID")};
         }},
    });
}

TEST_F(CInfoPartRulesTest, DedicatedToolLabels)
{
    RunCases(m_pPlugin, {
        {"tool settings without the tool",
         [](CSectionCase& c) {
             // The flag is set to 0 outright. The message text covers a flag that is not described
             // as well, so both situations share one wording.
             CSectionCase::SetData(c.m_pDeviceInfo, "DedicatedToolFlg", "0");
             CSectionCase::SetData(c.m_pDeviceInfo, "DedicatedToolArgument", "-p", "STRING_U(256)");
             return QStringList{At(c.m_pDeviceInfo, "DedicatedToolArgument", ITEMTYPE_LABEL,
                                   Head(c.m_pDeviceInfo)
                                       + ": LABEL DedicatedToolArgument is set. DedicatedToolArgument cannot be "
                                         "described when DATA item of DedicatedToolFlg is 0 or DedicatedToolFlg is "
                                         "not described.")};
         }},
        {"the tool without its settings",
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pDeviceInfo, "DedicatedToolFlg", "1");
             // Three of the four settings get a value and the fourth is removed, so that one line
             // is left. Their content is not judged in this case.
             for (const char* label : {"DedicatedToolName", "InstallRegistryKeyName", "ExePathRegistryKeyName"})
                 CSectionCase::SetData(c.m_pDeviceInfo, label, "x");
             CSectionCase::Remove(c.m_pDeviceInfo, "ExePathRegistryValueName");
             return QStringList{AtPart(c.m_pDeviceInfo, Head(c.m_pDeviceInfo)
                                                            + ": LABEL ExePathRegistryValueName is not set. "
                                                              "ExePathRegistryValueName is required when DATA item of "
                                                              "DedicatedToolFlg is 1.")};
         }},
        {"a tool of another kind requires nothing",
         [](CSectionCase& c) {
             // The value 2 lies between the other two cases: the argument is allowed, which 0
             // refuses, and the registry names are not required, which 1 demands. The closed
             // bracket in the argument is accepted.
             CSectionCase::SetData(c.m_pDeviceInfo, "DedicatedToolFlg", "2");
             CSectionCase::SetData(c.m_pDeviceInfo, "DedicatedToolArgument", "a$[b]", "STRING_U(256)");
             return QStringList{};
         }},
        {"unclosed argument brackets, one message per entry",
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pDeviceInfo, "DedicatedToolFlg", "2");
             CMSF_Profile_ElemInfo* pArgument =
                 CSectionCase::SetData(c.m_pDeviceInfo, "DedicatedToolArgument", "", "STRING_U(256)()");
             // The entries are judged one by one. The first never closes its bracket, the second
             // closes one that it did not open and leaves "$[c" open, and the third is correct, so
             // two lines are expected for three entries.
             CSectionCase::Set(pArgument, ITEMTYPE_DATA, {"$[a", "b]$[c", "$[d]"});
             // The line does not say which entry is wrong, so the two expected lines are the same
             // text.
             const QString text = At(c.m_pDeviceInfo, "DedicatedToolArgument", ITEMTYPE_DATA,
                                     Cell(c.m_pDeviceInfo, "DedicatedToolArgument", "DATA")
                                         + "Use of parentheses is not correct.");
             return QStringList{text, text};
         }},
    });
}

}  // namespace

// A required member that the project holds without DATA text is left out of
// the profile file the check judges; its line still leads to the member's
// cell, with the text for a member without DATA. A member that is not there
// at all is named at the part.
TEST_F(CInfoPartRulesTest, ARequiredMemberWithoutDataIsNamedAtItsCell)
{
    // The table fills the reason into the second marker and puts "%1" back in place of the first.
    // Both markers are replaced in one pass, so the returned "%1" survives, and the loop below
    // fills the label into it.
    const QString kRequired = QStringLiteral("LABEL %1 is not set. %1 is required%2.");
    const QString kDeviceType =
        QStringLiteral("LABEL %1 is not set. Either DeviceTypeID or DeviceTypeDetail is required.");
    // Here the wording itself depends on whether the member is held, so this rule needs two
    // templates where the others use one for both.
    const QString kSsMissing = QStringLiteral("LABEL %1 is not described. %1 is required when SSFunction is \"1\".");
    const QString kSsNoData =
        QStringLiteral("DATA item of LABEL %1 is not set. DATA item is required when SSFunction is \"1\".");
    // Each row names a label, the part it belongs to, a change that makes the label required, and
    // the texts for the two ways it can be lacking. The condition must also supply whatever else
    // the change asks for, because one line is expected per round. For DeviceTypeID it removes the
    // detail, whose cell would otherwise take the line when the id is not held.
    const struct {
        const char* label;
        bool bDeviceInfo;
        std::function<void(CSectionCase&)> condition;
        QString missing;
        QString noData;
        // The item that the line points at when the member is held without DATA. It is DATA in
        // each row except the one for ExePathRegistryValueName, whose rule points at LABEL.
        quint32 itemType;
    } kCases[] = {
        {"CertificationClass", false, [](CSectionCase&) {}, kRequired.arg("%1", ""), kRequired.arg("%1", ""),
         ITEMTYPE_DATA},
        {"StationModeName", false,
         [](CSectionCase& c) { CSectionCase::SetData(c.m_pCommIfInfo, "StationMode", "1"); },
         kRequired.arg("%1", " for the station mode"), kRequired.arg("%1", " for the station mode"), ITEMTYPE_DATA},
        {"ObjectDictionaryFileName", false,
         [](CSectionCase& c) { CSectionCase::SetData(c.m_pCommIfInfo, "CanProfileNum", "401"); },
         kRequired.arg("%1", " for the CAN-compatible device"), kRequired.arg("%1", " for the CAN-compatible device"),
         ITEMTYPE_DATA},
        {"R_W_MaxSize_SS", false,
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pCommIfInfo, "SSFunction", "1", "BOOL");
             // The other seven sizes are set to 0, so the label under test is the only one still
             // lacking.
             for (const char* label : {"S_W_DefaultSize_SM", "S_W_DefaultSize_SS", "R_W_DefaultSize_SM",
                                       "R_W_DefaultSize_SS", "S_W_MaxSize_SM", "S_W_MaxSize_SS", "R_W_MaxSize_SM"})
                 CSectionCase::SetData(c.m_pCommIfInfo, label, "0", "UINT16");
         },
         kSsMissing, kSsNoData, ITEMTYPE_DATA},
        {"ConnectionPortNum", false,
         [](CSectionCase& c) { CSectionCase::SetData(c.m_pCommIfInfo, "ConnectionPortCableType", "1", "WORD"); },
         kRequired.arg("%1", ""), kRequired.arg("%1", ""), ITEMTYPE_DATA},
        {"L_W_MaxSize_Expantion", false,
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pCommIfInfo, "LocalFunction", "1");
             CSectionCase::SetData(c.m_pCommIfInfo, "L_B_MaxSize_Expantion", "8", "UINT32");
         },
         kRequired.arg("%1", ""), kRequired.arg("%1", ""), ITEMTYPE_DATA},
        {"ProductID", true, [](CSectionCase&) {}, kRequired.arg("%1", ""), kRequired.arg("%1", ""), ITEMTYPE_DATA},
        {"DeviceTypeID", true,
         [](CSectionCase& c) { CSectionCase::Remove(c.m_pDeviceInfo, "DeviceTypeDetail"); }, kDeviceType,
         kDeviceType, ITEMTYPE_DATA},
        {"EXTCyclicPDUExtensionFlg", true,
         [](CSectionCase& c) {
             // The interface type asks for the maximum as well as the flag, so the maximum is
             // given to leave the flag alone under test.
             CSectionCase::SetData(c.m_pDeviceInfo, "EXTExtensionIFTypeID", "IF1");
             CSectionCase::SetData(c.m_pDeviceInfo, "EXTExtensionMax", "4");
         },
         kRequired.arg("%1", ""), kRequired.arg("%1", ""), ITEMTYPE_DATA},
        {"ExePathRegistryValueName", true,
         [](CSectionCase& c) {
             CSectionCase::SetData(c.m_pDeviceInfo, "DedicatedToolFlg", "1");
             for (const char* label : {"DedicatedToolName", "InstallRegistryKeyName", "ExePathRegistryKeyName"})
                 CSectionCase::SetData(c.m_pDeviceInfo, label, "x");
         },
         kRequired.arg("%1", " when DATA item of DedicatedToolFlg is 1"),
         kRequired.arg("%1", " when DATA item of DedicatedToolFlg is 1"), ITEMTYPE_LABEL},
    };
    for (const auto& row : kCases) {
        const QString label = QLatin1String(row.label);
        // The two rounds differ only in whether the member is still in the part, so a difference
        // in the result comes from that alone.
        for (const bool bHeld : {true, false}) {
            SCOPED_TRACE((label + (bHeld ? " held without DATA" : " not held")).toStdString());
            // A new profile for each round keeps the changes of one row from reaching the next.
            CSectionCase c;
            CMSF_Profile_PartInfo* pPart = row.bDeviceInfo ? c.m_pDeviceInfo : c.m_pCommIfInfo;
            // The condition comes before the label is emptied or removed, so that this last step
            // decides how the label stands when the check runs.
            row.condition(c);
            if (bHeld)
                CSectionCase::SetData(pPart, label, "");
            else
                CSectionCase::Remove(pPart, label);
            // A held member is looked for at its own cell and a removed one at the part. The head,
            // colon and text are put together in the same way for both, so the place is tested
            // apart from the wording.
            const QString expected = bHeld ? At(pPart, label, row.itemType, Head(pPart) + ": " + row.noData.arg(label))
                                           : AtPart(pPart, Head(pPart) + ": " + row.missing.arg(label));
            EXPECT_EQ(Lines(c.Check(m_pPlugin)), QStringList{expected});
        }
    }
}
