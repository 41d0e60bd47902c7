/*
 * Keeps the plug-in's English texts under fixed numbers and hands them out through one table
 * object. The texts serve two uses: names and descriptions, such as those of the predefined
 * interface elements and station types, and message templates for the profile checks. A rule names
 * its message by number and supplies the inserts as a list, whose order must agree with the
 * placeholders in the template. The rows are constant data; the table object over them is built on
 * the first request and shared by later callers.
 */
#include "plugins/device_model/VortanIEField/PluginStringTable.h"

#include <iterator>

namespace {

// Rows are grouped by use and not sorted: 10001 comes after 10035, and some numbers, such as
// 10029, are not used. A placeholder gives the position of its insert and mostly a type, s for
// text and d for a whole number. The position counts, not the place in the sentence: 10012 prints
// %6 before %5 and 10088 prints %3 twice. Messages about an item spend %1 to %4 on section, part,
// number and item, so the inserts a rule adds itself begin at %5. Changing positions here means
// changing the lists the rules pass.
const ST_STRING_ROW kStringRows[] = {
    {10037, "Unsupported operator"},
    {10064, "COMMON_Vortan_IE_Field"},
    {10096, "COMMON"},
    {10098, "Vortan IE Field Network"},
    // Station types of the node-type value.
    {10032, "Remote I/O station"},
    {10033, "Remote device station"},
    {10034, "Intelligent device station"},
    {10035, "Local station"},
    // Check messages.
    {10001, "**Warning** Although two or more %1!s! sections are set, the comment of %2!s! section is omitted. Set the comment to distinguish the meaning of sections."},
    {10002, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Set also the reference to the command argument %5!s!."},
    {10003, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value ( %5!s! ) is invalid. When two or more word devices are used, use all bits from the 1st bit to the 16th bit."},
    {10004, "**Warning** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: Although the value is LABEL item which indicates the system area, the value in ASSIGN item does not match the specifications of the system area."},
    {10005, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Check the description specifications of system area."},
    {10006, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. When the station type is %5!s!, the maximum number of points which can be set is %6!d!."},
    {10007, "**Error** %1!s! section, %2!s! part: LABEL %3!s! is not set. %4!s! is required."},
    {10008, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Set the value specified by specifications for DATATYPE item of LABEL %5!s!."},
    {10009, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Refer to the specification and check the values which can be set for %5!s!."},
    {10010, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Although MESSAGE part for QORD is set, the QORD reception function is set as not available."},
    {10011, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Describe \"QORD\", which indicates that the part is QORD-based MESSAGE, as a prefix of LABEL item."},
    {10012, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is omitted. The item %6!s! of %5!s! part cannot be omitted."},
    {10013, "**Error** %1!s! section, %2!s! item: %3!s! item %4!s! of the element is duplicated in multiple parts. The item %6!s! of an element used for refresh in the item %5!s! must be unique in a section."},
    {10014, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. The data type cannot be used when %5!s! is set in the item ASSIGN."},
    {10015, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. The element to be refreshed and the element not to be refreshed cannot be mixed."},
    {10016, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Set the value in the range suitable for RXSize, RYSize, RWrSize, or RWwSize."},
    {10017, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Set %6!s! in %5!s! item."},
    {10018, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Use STRUCT part to specify the word device by bits."},
    {10019, "**Error** %1!s! section: The device address of %3!s! and %4!s! overlaps in %2!s! item. Check the setting."},
    {10020, "**Error** %1!s! section: The device address number of %2!s! and %3!s! overlaps. When the I/O type is mixed, the same device number cannot be set in RX and RY."},
    {10021, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Check the description specifications of COMMAND part for acquiring error history information."},
    {10022, "**Error** %1!s! section, %2!s! part, %3!s!: The value is omitted. These elements cannot be omitted when %4!s! and %5!s! are set."},
    {10023, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Check the specifications for DATATYPE item of the element in which LABEL item is %5!s!."},
    {10024, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Use ENUM part to set RANGE item of the element in which LABEL item is ErrorDayOfWeek."},
    {10025, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Check the description specifications of initial setting."},
    {10026, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Check the description specifications of %5!s! item."},
    {10027, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. This item cannot be set when the item RESPONSE_TYPE is omitted."},
    {10028, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Check the description specifications of MESSAGE part for acquiring error history information."},
    {10030, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value ( %5!s! ) is invalid. Check the address format specifications of devices."},
    {10031, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value ( %5!s! ) is invalid. Check the address format specifications of devices."},
    {10053, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. The value in the right side is operated with a bit device. Change it to ON or OFF."},
    {10067, "**Error** %1!s! section, %2!s! part: DATA item of LABEL %3!s! is not set. DATA item is required."},
    // Ends with an ideographic space.
    {10088, "**Error** %1!s! section, %2!s! part: LABEL %3!s! is not set. %3!s! is required for safety devices.\xE3\x80\x80"},
    {10089, "**Error** %1!s! section, %2!s! part: LABEL %3!s! cannot be described."},
    {10091, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Check the description specifications of the parameter information prescribed by the safety specifications."},
    {10092, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Check the description specifications of MESSAGE to write the parameters for safety devices."},
    {10093, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The reserved word which indicates CRC32 in RESPONSE_DATA must be described in the element of MESSAGE for parameter writing or the element referred to by such element with RELATED_MESSAGE."},
    {10097, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: The value is invalid. Check the description specifications of MESSAGE part for acquiring error history information."},
    {10099, "**Error** %1 section, %2 part: LABEL %3 can be described only when LABEL %4 is described."},
    // Names, categories and comments of the predefined communication-interface elements.
    {10038, "nodeType"},
    {10039, "IOType"},
    {10040, "I/O type"},
    {10041, "ModelCode"},
    {10042, "ModelName"},
    {10043, "Model name(Type name)"},
    {10044, "RYSize"},
    {10045, "RWwSize"},
    {10046, "RXSize"},
    {10047, "RWrSize"},
    {10048, "Ports"},
    {10049, "protocolVersion"},
    {10050, "NodeNumberSetting"},
    {10051, "TransientReception"},
    {10052, "QORDReception"},
    {10054, "Device code"},
    {10055, "RY size"},
    {10056, "RWw size"},
    {10057, "RX size"},
    {10058, "RWr size"},
    {10059, "Number of ports"},
    {10060, "Protocol version"},
    {10061, "Support of a node number setting function"},
    {10062, "Support of a transient reception setting function"},
    {10063, "Support of an QORD reception function"},
    {10065, "Node type"},
    {10078, "CommIFTypeID"},
    {10082, "Version"},
    {10083, "ReadVersionType"},
    {10090, "Communication interface type ID"},
    {10094, "Version"},
    {10095, "Read device version type"},
};

}  // namespace

// Callers share a single constant table and must neither delete it nor keep the reference beyond
// the life of the library. Each call returns the same object, so asking again costs next to
// nothing and there is no need to store the result.
const CStringTable& GetPluginStringTable()
{
    // As a local static the table is built when first asked for, and the language guarantees that
    // this happens once even if several threads call together. It therefore does not depend on the
    // order in which other source files set up their globals. The rows have static storage and
    // outlive every call, so passing the bare array is enough. The count comes from the array
    // itself, so a new row is included without further change. Text 10088 ends in UTF-8 bytes, the
    // only ones outside ASCII, so the rows have to be read as UTF-8.
    static const CStringTable table(kStringRows, std::size(kStringRows));
    // Returning a reference is valid here because the object is static and does not end with the
    // call.
    return table;
}
