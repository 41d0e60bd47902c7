/*
 * Keeps the plug-in's texts by numeric id and hands them out as one shared, read-only table. Rule
 * code passes an id and the values to insert, and the text found under that id becomes the check
 * message; the predefined communication-interface elements refer to their names, comments and
 * categories by id in the same way. The ids are therefore a contract with the enum in the header
 * and with the element table in PluginIdentity.cpp: a number changed here has to change there too.
 */
#include "plugins/device_model/Vortan/PluginStringTable.h"

#include <iterator>

namespace {

// Rows are grouped by use, not sorted by id: 10033, 10038 and 10032 follow 10023. An insert such
// as %3!s! names the argument by number and then its format, so the order in the sentence is free;
// 10017 shows %3 and %4 before %2. For messages sent through AddItemError or AddElemError the rule
// code supplies the inserts from %5 on, as with the device prefix in 10013. Rewording a text must
// keep the numbers and formats its callers fill.
const ST_STRING_ROW kStringRows[] = {
    // Check messages.
    {10001, "**Warning** Although two or more %1!s! sections are set, the comment of %2!s! section is omitted. Set the comment to distinguish the meaning of sections."},
    {10002, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value ( %5!s! ) is invalid. When two or more word devices are used, use all bits from the 1st bit to the 16th bit."},
    {10003, "**Warning** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: Although the value is LABEL item which indicates the system area, the value in ASSIGN item does not match the specifications of the system area."},
    {10004, "**Warning** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The specified address is the system area, the value of LABEL item is not the system area."},
    {10005, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Check the description specifications of system area."},
    {10006, "**Error** %1!s! section, %2!s! part: (MESSAGE part) cannot be created. MESSAGE part is not supported in Vortan."},
    {10007, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. %6!s! is %7!s! in the COMM_IF_INFO part setting of %5!s! section."},
    {10008, "**Error** %1!s! section, %2!s! part: LABEL %3!s! is not set. %4!s! is required."},
    {10009, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Set the value specified by specifications for DATATYPE item of LABEL %5!s!."},
    {10010, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Refer to the specification and check the values which can be set for %5!s!."},
    {10011, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value ( %5!s! ) is invalid. Check the address format specifications of devices."},
    {10012, "**Error** %1!s! section, %2!s! item: %3!s! item %4!s! of the element is duplicated in multiple parts. The item %6!s! of an element used for refresh in the item %5!s! must be unique in a section."},
    {10013, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. The data type cannot be used when %5!s! is set in the item ASSIGN."},
    {10014, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. The element to be refreshed and the element not to be refreshed cannot be mixed."},
    {10015, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Set %6!s! in %5!s! item."},
    {10016, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Use STRUCT part to specify the word device by bits."},
    {10017, "**Error** %1!s! section: The device address of %3!s! and %4!s! overlaps in %2!s! item. Check the setting."},
    {10018, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Check the description specifications of initial setting."},
    {10019, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value ( %5!s! ) is invalid. Check the address format specifications of devices."},
    {10020, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value ( %5!s! ) is invalid. Check the address format specifications of devices."},
    {10021, "Cannot be used."},
    {10022, "The value more than 0x%1!X! cannot be used."},
    {10023, "Only the value between 0x%1!X! and 0x%2!X! can be used."},
    {10033, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. The value in the right side is operated with a bit device. Change it to ON or OFF."},
    {10038, "**Error** %1!s! section, %2!s! part: DATA item of LABEL %3!s! is not set. DATA item is required."},
    {10032, "Unsupported operator"},
    // Names, comments and categories of the predefined communication-interface elements.
    {10024, "StationType"},
    {10025, "IOType"},
    {10026, "I/O type"},
    {10027, "ModelName"},
    {10028, "Model name(Type name)"},
    {10029, "VortanVer"},
    {10030, "Vortan Version"},
    {10031, "NumOccupiedStation"},
    {10034, "Station type"},
    {10035, "Number of occupied station"},
    {10036, "COMMON_Vortan"},
    {10037, "Vortan"},
    {10039, "CommIFTypeID"},
    {10040, "Version"},
    {10041, "ReadVersionType"},
    {10042, "Communication interface type ID"},
    {10043, "Version"},
    {10044, "Read device version type"},
    {10045, "COMMON"},
};

}  // namespace

// The table is built on the first call, which the language makes safe against concurrent first
// calls, and later calls return the same object. The rows have static storage and so stay valid
// while the table is in use. Their count comes from the array, so a new row needs no other edit
// here.
const CStringTable& GetPluginStringTable()
{
    static const CStringTable table(kStringRows, std::size(kStringRows));
    return table;
}
