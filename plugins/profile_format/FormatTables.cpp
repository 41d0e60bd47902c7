/*
 * Answers questions about the format from constant tables: a mode, section type or part type goes
 * in, and a reference, pointer or span comes out rather than a copy. A mode without a row falls
 * back to the first row, a section type without addable parts gives an empty span, and a section
 * and part pair without fixed members gives null. Supporting a new mode or a new fixed member
 * therefore means editing a table row, not the lookups. The two comparison functions at the end do
 * the ASCII-only matching that label and extension tests build on.
 */
#include "plugins/profile_format/FormatTables.h"

#include "model/MemberColumns.h"
#include "model/ProfileConst.h"
#include "model/ProfileReader.h"
#include "plugins/profile_format/PluginStringTable.h"

#include <array>
#include <cstring>

namespace {

// ---- Modes ---------------------------------------------------------------

const ST_ADD_MENU_ROW kMenuImport[] = {
    {1407, 1408, IDS_MENU_IMPORT_EXTERNAL},
};
const ST_ADD_MENU_ROW kMenuExport[] = {
    {1406, 32807, IDS_MENU_EXPORT_NO_CHECK},
};
// A sub-menu: the opening entry carries the title, the closing entry
// repeats the caption of the entry before it.
const ST_ADD_MENU_ROW kMenuBatchBase[] = {
    {1601, -1, IDS_MENU_BATCH_CREATION},
    {1601, 32827, IDS_MENU_PARAMETER_INFO},
    {1601, 32828, IDS_MENU_COMMAND_INFO},
    {1601, 0, IDS_MENU_COMMAND_INFO},
};
// With no command entry in this menu, the entry before the closing one is the parameter entry, so
// the closing row carries that caption instead.
const ST_ADD_MENU_ROW kMenuBatchExtension[] = {
    {1601, -1, IDS_MENU_BATCH_CREATION},
    {1601, 32827, IDS_MENU_PARAMETER_INFO},
    {1601, 0, IDS_MENU_PARAMETER_INFO},
};

using E = EExtraDeviceRows;

// Row 0 answers for every mode the table does not name.
const ST_FORMAT_MODE kModes[] = {
    {0, false, false, "", E::None, false, {}},
    {3, false, false, "", E::None, true, kMenuImport},
    {5, false, false, "", E::None, true, kMenuImport},
    {7, false, true, "WORD", E::None, true, kMenuImport},
    {4, true, false, "", E::None, false, kMenuExport},
    {6, true, false, "", E::None, false, kMenuExport},
    {16, false, false, "UINT16", E::DedicatedToolAndExtension, true, kMenuBatchBase},
    {17, false, false, "", E::CyclicPdu, true, {}},
    {19, false, false, "", E::CyclicPdu, true, kMenuBatchExtension},
};

// ---- Element names of the XML format ------------------------------------

// The names come from the profile library, so reader and writers agree.
const std::array<const char*, ITEMTYPE_LAST + 1> kItemNames = [] {
    std::array<const char*, ITEMTYPE_LAST + 1> names{};
    // The type id is the index, so the loop has to include ITEMTYPE_LAST itself; stopping one
    // short would leave the last slot null from the value-initialisation above.
    for (quint32 type = 0; type <= ITEMTYPE_LAST; ++type)
        names[type] = GetItemElemName(type);
    return names;
}();


// ---- Addable parts --------------------------------------------------------

// Info parts and SELECT are never offered.
const quint32 kCommIfAddable[] = {
    PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT, PARTTYPE_COMM_IF_PARAMETER,
    PARTTYPE_COMM_IF_COMMAND, PARTTYPE_METHOD, PARTTYPE_MESSAGE, PARTTYPE_STRUCT,
    PARTTYPE_ENUM, PARTTYPE_COMMAND_ARGUMENT,
};
// The order here is the order in which GetAddableParts hands the types to the program.
const quint32 kBlockAddable[] = {
    PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_OUTPUT, PARTTYPE_BLOCK_PARAMETER,
    PARTTYPE_BLOCK_COMMAND, PARTTYPE_STRUCT, PARTTYPE_ENUM, PARTTYPE_COMMAND_ARGUMENT,
    PARTTYPE_CONDITION,
};

// ---- Fixed members of the info parts ------------------------------------

const char* const kFileInfoFixed[] = {
    "CreateDate", "CreateTime", "ModDate", "ModTime", "Language", "FileVersion",
};
const char* const kDeviceInfoFixed[] = {
    "VendorName", "VendorCode", "DeviceModel", "Version", "VersionDisplayFlg", "VersionPolicyType",
};
const char* const kBlockInfoFixed[] = {"VendorName", "VendorCode", "Version"};
const char* const kCommIfInfoFixed[] = {"VendorName", "VendorCode", "CommIFTypeID", "Version"};

// Both type columns have to match for a row to apply. The last column makes IsElementDeletable
// test one more label, the version member that the current mode fixes.
const ST_FIXED_MEMBERS kFixedMembers[] = {
    {SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, kFileInfoFixed, true},
    {SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, kDeviceInfoFixed, false},
    {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO, kBlockInfoFixed, false},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO, kCommIfInfoFixed, false},
};

// ---- Reserved labels ------------------------------------------------------

const char* const kReservedLabels[] = {
    "FILE", "DEVICE", "BLOCK", "COMM_IF", "FILE_INFO", "DEVICE_INFO", "BLOCK_INFO",
    "BLOCK_INPUT", "BLOCK_OUTPUT", "BLOCK_PARAMETER", "BLOCK_COMMAND", "COMM_IF_INFO",
    "COMM_IF_INPUT", "COMM_IF_OUTPUT", "COMM_IF_PARAMETER", "COMM_IF_COMMAND", "METHOD",
    "MESSAGE", "STRUCT", "ENUM", "COMMAND_ARGUMENT", "CONDITION", "ACCESS", "ARGUMENT",
    "ASSIGN", "CATEGORY", "CODE", "COMMENT", "DATA", "DATATYPE", "DEFAULT",
    "END_CONDITION", "ERR_CODE_RANGE", "ERR_CONDITION", "ERR_REGISTER", "ENG_UNIT",
    "INTERLOCK", "LABEL", "LABEL2", "MESSAGE_TYPE", "METHOD_TYPE", "MIN_INC", "NAME",
    "OFFSET", "RANGE", "READ_DATA", "READ_DATATYPE", "READ_REGISTER", "REF", "REQ_FLAG",
    "REQUEST_DATA", "REQUEST_DATATYPE", "REQUEST_TYPE", "RELATED_MESSAGE",
    "RELATED_METHOD", "RESPONSE_DATA", "RESPONSE_DATATYPE", "RESPONSE_TYPE", "TARGET",
    "UI_ATTRIBUTE", "WRITE_DATA", "WRITE_DATATYPE", "WRITE_ORDER", "WRITE_REGISTER", "NA",
    "VALUE", "DUMMY", "PARAMETER", "COMMAND", "MONITOR", "MAINTENANCE", "OTHER",
    "PARENT_TARGET", "COMMON", "SEQ_TARGET", "RELATED_ELE", "AUTO_PARAMETER", "ERR_TYPE",
};
// Stops the build when a word is added or dropped without the count being changed too. The words
// are matched whole and without regard to case, so "Data" is refused as a label while "DATA1" is
// not.
static_assert(std::size(kReservedLabels) == 78);

// Only meaningful for characters below 0x80: the cast to char keeps just the low byte, so callers
// must turn larger ones away first.
char FoldAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char(c - u'a' + 'A') : char(c);
}

}  // namespace

const ST_FORMAT_MODE& GetFormatMode(int mode)
{
    for (const auto& row : kModes) {
        if (row.nMode == mode)
            return row;
    }
    // Chosen by position, not by number, so the row of mode 0 has to stay first in kModes.
    return kModes[0];
}

const ST_FORMAT_NAME_TABLES& GetFormatNameTables()
{
    // Built on the first call and kept from then on, so its address is stable and CProfilePlugin
    // can hold a pointer to it. The spans refer to the arrays without copying them.
    static const ST_FORMAT_NAME_TABLES tables{MSF_PROFILE_SECTION_ELEM_NAMES, MSF_PROFILE_PART_ELEM_NAMES,
                                              kItemNames, MSF_PROFILE_VALUE_ELEM_NAMES};
    return tables;
}

std::span<const quint32> GetPartMemberTypes(quint32 partType)
{
    // The profile library keeps the columns: an element keeps its items in
    // their order (model/MemberColumns.h).
    return GetMemberColumns(partType);
}

std::span<const quint32> GetAddablePartTypes(quint32 sectionType)
{
    switch (sectionType) {
    case SECTIONTYPE_COMM_IF:
        return kCommIfAddable;
    case SECTIONTYPE_BLOCK:
        return kBlockAddable;
    // FILE and DEVICE sections end here too, so their callers get an empty list, not an error.
    default:
        return {};
    }
}

const ST_FIXED_MEMBERS* FindFixedMembers(quint32 sectionType, quint32 partType)
{
    for (const auto& row : kFixedMembers) {
        if (row.dwSectionType == sectionType && row.dwPartType == partType)
            return &row;
    }
    // Null means that nothing is fixed, for example for a DEVICE_INFO part under a BLOCK section;
    // IsElementDeletable then allows deletion.
    return nullptr;
}

std::span<const char* const> GetReservedLabels()
{
    return kReservedLabels;
}

bool StartsWithIgnoringAsciiCase(QStringView text, const char* word)
{
    const size_t length = std::strlen(word);
    // Has to come before the loop, which indexes text up to the length of the word.
    if (size_t(text.size()) < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        const char16_t c = text[qsizetype(i)].unicode();
        // The range test must precede the fold: U+0143 cut down to its low byte 0x43 would
        // otherwise equal "C".
        if (c >= 0x80 || FoldAscii(c) != FoldAscii(char16_t(word[i])))
            return false;
    }
    return true;
}

// With equal lengths a matching prefix is the whole text, so "Data" equals "DATA" but "DATA1"
// fails on size alone.
bool EqualsIgnoringAsciiCase(QStringView text, const char* word)
{
    return size_t(text.size()) == std::strlen(word) && StartsWithIgnoringAsciiCase(text, word);
}
