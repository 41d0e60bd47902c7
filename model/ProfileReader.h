#pragma once
// Element names of the profile XML format as the reader and the content
// loader match them (without prefix, case-sensitive).

#include <QString>
#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <initializer_list>
#include <memory>

// By section type 0..4: "", "file", "device", "commIf", "block".
extern const char* const MSF_PROFILE_SECTION_ELEM_NAMES[5];
// By part type 0..20: "", "fileInfo", ..., "device_Info_Replace".
extern const char* const MSF_PROFILE_PART_ELEM_NAMES[21];
// By item type 0..56: "", "label", ..., "remark".
extern const char* const MSF_PROFILE_ITEM_ELEM_NAMES[57];
// By data kind 1..4 (0 empty): "item", "enumRefItem", "structRefItem", "conditionRefItem".
extern const char* const MSF_PROFILE_VALUE_ELEM_NAMES[5];
// Element name of any item type 0..154: the numbered types share the name
// of their family ("conditionXVariable", "conditionX", "resultX", "comment").
const char* GetItemElemName(quint32 itemType);
// The variable row of a CONDITION part; every other member is "<part>Member".
inline constexpr const char* MSF_PROFILE_CONDITION_VARIABLE_ELEM = "conditionVariable";

class CXmlDocument;
struct CXmlAttribute;
class CMSF_Profile_ProfileData;

// Runs CMSF_Profile_ProfileData::ParseDocument with the readers' rule: the
// profile exceptions the readers name pass on unchanged, anything else
// becomes CMSF_Profile_CreateRootException. Shared with the schema-validated
// reader.
void ParseProfileDocument(CMSF_Profile_ProfileData& profile, const CXmlDocument& document);

// One place of a profile as read that no save keeps, and what stands there.
enum : int {
    UNREAD_NODE = 0,  // a section or part of no known type
    UNREAD_TAG = 1,   // an element the loader does not read where it stands
    UNREAD_TEXT = 2,  // text outside any value element
    UNREAD_ATTRIBUTE = 3,  // an attribute the reader does not read on an element it reads
};
struct ST_UNREAD_PLACE {
    QString strPlace;  // `section "S", part "P", member "M", column "name", tag "t"`
    int nKind = UNREAD_NODE;
    bool operator==(const ST_UNREAD_PLACE&) const = default;
};
// Where the profile holds a section or part of no type this program knows
// (an element the reader did not recognise), `section "S"` or
// `section "S", part "P"`: no writer keeps them. A section or part that
// holds nothing (an XML comment beside the sections) is not named; the parts
// of an unknown section go with it. With them, what the parts
// of known types hold that their loader would not read (the element walk of
// XMLContentDeal.h: an unknown or misplaced element, and text outside the
// value elements), in the profile's order. Parts are read from their kept
// nodes without being loaded, so the question changes nothing that is read;
// a part already loaded has no node left to ask, so this is asked at once
// after reading.
//
// Around the parts it names likewise what the reader itself does not read:
// an attribute of a section or part other than its label (and a CONDITION
// part's two numbers), a comment or label2 element past the one read and
// whatever else stands in that one beside the text read, text between the
// sections or parts, and an element under the root of no known section
// type that holds nothing else to name it by. These need the document,
// which they find through a part not yet loaded.
QList<ST_UNREAD_PLACE> DescribeUnreadContent(const CMSF_Profile_ProfileData& profile);

// Whether an attribute can hold what a profile keeps: the schema-location
// attributes only point the file at its schema. (Namespace declarations
// are no attributes here.)
bool IsProfileContentAttribute(const CXmlAttribute& attribute);

// A profile file read for a few of its parts: the sections and parts the
// file-reading constructor gives, but only the parts of the listed types
// have content (their elements); the others are empty. The whole file is
// still read and checked, so a file the constructor refuses throws the same
// exception here. Cheap for a question about one or two parts of a large
// file: the tree of the rest is never built.
std::unique_ptr<CMSF_Profile_ProfileData> ReadProfileParts(const QString& strPath, quint32 dwDeviceModelKind,
                                                           std::initializer_list<quint32> partTypes);
