#pragma once
// The fixed vocabulary of the profile format: what each mode selects, the
// element names of the XML format, member columns, addable parts, fixed
// members and the label rules' reserved words. The plug-in's operations
// answer from these tables only.

#include <QString>
#include <QStringView>

#include <cstddef>
#include <span>

// Extra members that a mode appends to a new DEVICE_INFO part.
enum class EExtraDeviceRows {
    None,
    CyclicPdu,                  // one cyclic-transition row
    DedicatedToolAndExtension,  // dedicated-tool and extension-module rows
};

struct ST_ADD_MENU_ROW {
    int nMenuPos;
    int nCommandId;  // -1 opens a sub-menu, 0 closes it
    unsigned nCaptionId;
};

// Everything a mode changes in the plug-in's answers.
struct ST_FORMAT_MODE {
    int nMode;
    bool bSecondFamily;       // "rxm" files, second namespace, "ProfileSpecVersion" 2.2 row
    bool bHwlpSchema;         // "hwlp" files are validated as well
    const char* pszDeviceVersionDatatype;
    EExtraDeviceRows eExtraDeviceRows;
    bool bFamilyVersionFixed;  // the family-version member, not the "ProfileSpecVersion" one, is fixed
    std::span<const ST_ADD_MENU_ROW> menu;
};

// The row of a mode; unlisted modes get the row of mode 0.
const ST_FORMAT_MODE& GetFormatMode(int mode);

// Element names of the profile XML format, indexed by type id (index 0 empty).
struct ST_FORMAT_NAME_TABLES {
    std::span<const char* const> sectionNames;  // section types 0..4
    std::span<const char* const> partNames;     // part types 0..20
    std::span<const char* const> itemNames;     // item types 0..154
    std::span<const char* const> valueNames;    // data kinds 0..4
};
const ST_FORMAT_NAME_TABLES& GetFormatNameTables();

// Member columns of a part type; empty for types without columns.
std::span<const quint32> GetPartMemberTypes(quint32 partType);

// Part types a user may add to a section type; empty for other sections.
std::span<const quint32> GetAddablePartTypes(quint32 sectionType);

// Labels of the fixed members of an info part, when the part type belongs
// to the section type; the FILE_INFO version member depends on the mode and
// is not in this list.
struct ST_FIXED_MEMBERS {
    quint32 dwSectionType;
    quint32 dwPartType;
    std::span<const char* const> labels;
    bool bHasVersionMember;
};
const ST_FIXED_MEMBERS* FindFixedMembers(quint32 sectionType, quint32 partType);

inline constexpr const char* FAMILY_VERSION_LABEL = "VortanFamilyProfileVersion";
inline constexpr const char* SPEC_VERSION_LABEL = "ProfileSpecVersion";

std::span<const char* const> GetReservedLabels();

inline constexpr const char* FORMAT_DATATYPE_LIST =
    "|BOOL|BYTE|WORD|DWORD|BIT_STRING?|INT8|INT16|INT32|INT?|UINT8|UINT16|UINT32|UINT?"
    "|BCD8|BCD16|BCD32|BCD?|REAL|LREAL|STRING(?)|STRING_U(?)|STRUCT ?|";

inline constexpr const char* PROFILE_EXTENSION_MAIN = "kvdp";
inline constexpr const char* PROJECT_EXTENSION_MAIN = "kvdproj";
inline constexpr const char* PROFILE_EXTENSION_SECOND = "rxm";
inline constexpr const char* PROJECT_EXTENSION_SECOND = "rxmproj";
inline constexpr const char* PROFILE_EXTENSION_HWLP = "hwlp";
inline constexpr const char* SCHEMA_FILE_MAIN = "KVDPSchema.xsd";
inline constexpr const char* SCHEMA_FILE_SECOND = "rXMSchema.xsd";

// Case-insensitive comparison of the format's ASCII words. Only A-Z and a-z
// fold, so no other character can ever equal a letter of a word.
bool EqualsIgnoringAsciiCase(QStringView text, const char* word);
bool StartsWithIgnoringAsciiCase(QStringView text, const char* word);
