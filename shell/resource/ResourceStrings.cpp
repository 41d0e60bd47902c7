// The program's string table. Ids are fixed; the texts are ours.
#include "platform/ResourceModule.h"
#include "plugin_api/PluginExports.h"

namespace {

// Holds the program's texts as rows of id and text and hands out the whole table through one
// exported function. Rows stand grouped by where the texts are used, not by number: 109 follows
// 63543, so a lookup must not count on ascending ids. Inserts come in three notations: "%1!d!" and
// "%1!s!" with "%n" for a line break, bare "%1" in the texts from 40101 on, and printf in 62084; a
// reworded text has to keep its own. Three texts stand twice (411 and 62088, 10038 and 62087,
// 10039 and 62086), so changing one row leaves its twin as it was.
const ST_STRING_ROW kRows[] = {
    // Console batch results.
    {1, "EXPORT failed: the profile file could not be written."},
    {2, "ARCHIVE finished: the archive file was written."},
    {4, "ARCHIVE failed: the plug-ins could not be set up or no profile file was found."},
    {5, "ARCHIVE failed: the chosen files did not pass the archive check."},
    {6, "ARCHIVE failed: the archive file could not be written."},
    {7, "Usage: Tallisker -C EXPORT -T <profile or project file> -O <output folder> | -C ARCHIVE -T <profile folder> -S <attachment folder> -O <archive file>"},
    {8, "There is no console to report to."},
    {102, "EXPORT finished: the profile file was written."},
    {119, "EXPORT failed: the plug-ins could not be set up or the file is not a profile or project file."},
    {129, "EXPORT failed: the profile has errors or no file name could be proposed from its device information."},
    // Archive building.
    {9, "The archive file path is too long."},
    {404, "%1!s! (named by %2!s!)%n"},
    {405, " / "},
    {411, "Files in %1!s! that no profile names:"},
    {412, "They were not put into the archive."},
    {413, "Archive"},
    {2203, "Profile files"},
    {10008, "%1!s! failed (%2!s!)."},
    {10031, "%1!s! was written."},
    {10036, "The file %1!s! does not exist."},
    {10037, "%1!s!: two files are named %2!s!."},
    {10038, "Another chosen file is also named %1!s!."},
    {10039, "These files are named by the profiles but were not chosen:%n%1!s!"},
    {10040, "%1!s!: the file name %2!s! does not match the name proposed from its device information."},
    {10041, "The profiles carry different vendor codes: %1!s!."},
    {10042, "%1!s!: the files named by %2!s! cannot be read: %3!s!"},
    {10060, "%1!s! is a tool file, which this device model does not take."},
    {62086, "These files are named by the profiles but were not chosen:%n%1!s!"},
    {62087, "Another chosen file is also named %1!s!."},
    {62088, "Files in %1!s! that no profile names:"},
    // Command kinds as the command-information grids show them.
    {63400, "Read"},
    {63401, "Write"},
    {63402, "Fixed write"},
    {63403, "Error clear"},
    // Command-information check results
    {63459, "The entries cannot be processed."},
    {63464, "enter a number from 1 to 480."},
    {63465, "enter the number of addresses."},
    {63501, "Enter at least one command."},
    {63502, "Line %1!d!: the command has no request data."},
    {63503, "Line %1!d!: the structure argument has no members."},
    {63504, "Line %1!d!: the enumeration is set but has no entries."},
    {63505, "Enter a label and an address for every address."},
    {63506, "Line %1!d!: enter the command kind, the name and the comment."},
    {63507, "Enter the first address."},
    {63508, "Line %1!d!: enter the value to write."},
    {63509, "Line %1!d!: enter the data type and the name of the argument."},
    {63510, "The data is %1!s! words long; a command carries at most 480 words."},
    {63511, "Line %1!d!: a MIN_INC needs an ENG_UNIT."},
    {63512, "Line %1!d!: MIN_INC must be a power of ten (1, 10, 100 ... or 0.1, 0.01 ...)."},
    {63513, "Enter at least one argument."},
    {63514, "Enter at least one structure member."},
    {63515, "Enter at least one enumeration entry."},
    {63516, "Line %1!d!: a range bound of a BOOL argument must be 0 or 1."},
    {63517, "Line %1!d!: write a hexadecimal range bound with \"0x\"."},
    {63518, "Line %1!d!: the hexadecimal range bound is not valid (\"0x\" and the digits 0-9, A-F)."},
    {63519, "Line %1!d!: write a decimal range bound without \"0x\"."},
    {63520, "Line %1!d!: the decimal range bound is not valid (an optional \"-\" and the digits 0-9)."},
    {63521, "Line %1!d!: the range bound lies outside the data type (largest %2!s!, smallest %3!s!)."},
    {63522, "Line %1!d!: the lower bound is greater than the upper bound."},
    {63523, "The number of addresses is not valid: %1!s!"},
    {63524, "Line %1!d!: enter the data type, the name and the OFFSET of the member."},
    {63525, "Line %1!d!: the OFFSET is not valid (a word 0 to 1DF, a point and a bit 0 to F, as in 1A.3)."},
    {63526, "The members in lines %1!d! and %2!s! share bits."},
    {63528, "Line %1!d!, enumeration entry %2!s!: the code of a BOOL argument must be 0 or 1."},
    {63529, "Line %1!d!, enumeration entry %2!s!: write a hexadecimal code with \"0x\"."},
    {63530, "Line %1!d!, enumeration entry %2!s!: the hexadecimal code is not valid (\"0x\" and the digits 0-9, A-F)."},
    {63531, "Line %1!d!, enumeration entry %2!s!: write a decimal code without \"0x\"."},
    {63532, "Line %1!d!, enumeration entry %2!s!: the decimal code is not valid (an optional \"-\" and the digits 0-9)."},
    {63533, "Line %1!d!, enumeration entry %2!s!: the code lies outside the data type (largest %3!s!, smallest %4!s!)."},
    {63534, "Line %1!d!: enter the label and the address."},
    {63535, "Line %1!d!: enter the code and the name of the entry."},
    {63536, "Line %1!d!: the code of a BOOL entry must be 0 or 1."},
    {63537, "Line %1!d!: write a hexadecimal code with \"0x\"."},
    {63538, "Line %1!d!: the hexadecimal code is not valid (\"0x\" and the digits 0-9, A-F)."},
    {63539, "Line %1!d!: write a decimal code without \"0x\"."},
    {63540, "Line %1!d!: the decimal code is not valid (an optional \"-\" and the digits 0-9)."},
    {63541, "Line %1!d!: the code lies outside the data type (largest %2!s!, smallest %3!s!)."},
    {63542, "Line %1!d!: the range is set; enter the lower and the upper bound."},
    {63543, "Enter the lower and the upper bound."},
    // Plug-in manager and profile types.
    {109, ", "},
    {10003, "No profile-format plug-in or no device-model plug-in was found in the plug-in folders."},
    {10004, "No profile type can be formed from the plug-ins found.%nProfile-format plug-ins:%n%1!s!Device-model plug-ins:%n%2!s!"},
    // Device models in the order the system-setting dialog lists them.
    {62081, "Vortan IE Field Network"},
    {62082, "Vortan IE TSN (Base/Base extension integrated_Base section)"},
    {62083, "Vortan IE TSN (extension)"},
    // The check: a communication-interface type no device-model plug-in serves.
    {62078, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: No device-model plug-in of the profile type supports this communication interface type."},
    // Settings file below the program folder, and its XML declaration.
    {62001, "/Config/SystemSetting.xml"},
    {62015, "xml"},
    {62016, "version='1.0' encoding='utf-8'"},
    // Template profile file of the new-profile dialogs.
    {62017, "/Temp"},
    {62018, "/NewTemp.kvdj"},
    // Label of the device-information replacement parts.
    {62068, "DeviceInfoReplace"},
    // The proposed profile file name: member labels, separator and brackets.
    {62072, "VendorCode"},
    {62028, "VendorName"},
    {62029, "DeviceModel"},
    {62030, "DeviceConfigurationID"},
    {62031, "_"},
    {62032, "DisplayVersionValue"},
    {62033, "("},
    {62034, ")"},
    {62035, "Version"},
    {62036, "Language"},
    // What the archive build reports for a profile file it cannot use.
    {400, "The device information of the profile file is missing, or its VendorCode is not a number."},
    {403, "No file name can be proposed for the profile file: a member of its device or file information is missing."},
    // Import of a device description; %1, %2, %3 as the translator gives them.
    {40101, "The file %1 lacks a mandatory %2 item: %3."},
    {40102, "The %1 description was converted with problems (%2). The new profile holds what could be converted."},
    {40103, "The device description could not be read, or no new profile could be made from it."},
    // Comment of an imported parameter whose value texts go beyond its allowed values.
    {40104, "The text list holds values outside the parameter's allowed values."},
    {40105, "The %1 file %2 holds a syntax error in the statement beginning at line %3."},
    {40106, "The %1 file %2 holds a quoted text without its closing quote in the statement beginning at line %3."},
    // Warnings of an EDS conversion in the output pane: section, part,
    // position, EDS entry and EDS field; the position is a printf format.
    {40107, "**Warning** The EDS conversion left out the following items:"},
    {40108, "**Warning** %1 section, %2 part, %3: no data type could be made from EDS entry %4, field %5."},
    {40109, "**Warning** %1 section, %2 part, %3: EDS entry %4, field %5 reads \"Module\" and was left out."},
    {62084, "[No.%d, %s item]"},
};

}  // namespace

// Returns the first row and writes the number of rows through pCount. The caller needs both,
// because no end row closes the table. pCount is written without a test and so has to point to a
// size_t. The count is the array's size in bytes divided by the size of one row: with rows of 16
// bytes, three rows would give 48 / 16 = 3. A row added to kRows is therefore counted with no
// change here. The division holds only while kRows is an array; for a pointer it would divide the
// pointer's own size.
TALLISKER_PLUGIN_EXPORT const ST_STRING_ROW* TalliskerResourceStrings(size_t* pCount)
{
    *pCount = sizeof(kRows) / sizeof(kRows[0]);
    // The caller gets the table itself, not a copy. It must neither free nor change it, and the
    // pointer stays good for as long as the module that holds the table is loaded.
    return kRows;
}
