#pragma once
// Element names of the profile XML format as the reader and the content
// loader match them: local names of the profile's namespace (the root's),
// case-sensitive.

#include "model/UnreadPlace.h"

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

// Where the profile holds what no save keeps, in the profile's order, each
// place as the reader and the content loader noted it where they met it
// (UnreadPlace.h):
// - a section or part of no type this program knows (an element of another
//   namespace among them), named by its label and its tag; the parts of an
//   unknown section go with it;
// - an attribute of the root (the namespace declarations and the schema
//   location are none: a save writes its own);
// - around the parts: an attribute of a section or part other than its
//   label (and a CONDITION part's two numbers), a comment or label2 element
//   past the one read and whatever stands in that one beside the text read,
//   text, processing instructions and XML comments between the sections
//   or parts and beside the root;
// - inside the parts of known types (XMLContentDeal.h): what the loader
//   skips where it stands, with all it holds, text outside the values and
//   every XML comment (a save writes none), each comment by its text.
// The loader notes only as it builds a part: every part of a known type
// still unloaded is loaded here, once, so the answer is what the loading
// did, and asking again gives the same. Ask it before anything changes the
// profile: the places carry the labels the file gave.
QList<ST_UNREAD_PLACE> DescribeUnreadContent(CMSF_Profile_ProfileData& profile);

// How a line names an element the program does not read: its local name
// when it is of the profile's namespace, whatever its prefix (as the
// program's own elements are told by that name), else the name as written
// and the namespace it is of (none for an element of no namespace).
QString DescribeUnreadTag(const QString& qualifiedName, const QString& localName, const QString& namespaceUri,
                          const QString& profileNamespaceUri);

// The program's attribute of the local name among an element's attributes:
// the unprefixed one, as the writers write it; where there is none, one of
// the profile's own namespace (whatever its prefix) stands for it, as the
// program's elements are read under any prefix. Any other namespace's is
// never the program's. Null when there is none.
const CXmlAttribute* FindProgramAttribute(const QList<CXmlAttribute>& attributes, QLatin1String name,
                                          const QString& namespaceUri);

// Whether an attribute can hold what a profile keeps: the schema-location
// attributes of the root only point the file at its schema, which a save
// names again; on any other element they are content a save leaves out.
// (Namespace declarations are no attributes here.)
bool IsProfileContentAttribute(const CXmlAttribute& attribute, bool bOnRoot = true);

// A profile file read for a few of its parts: the sections and parts the
// file-reading constructor gives, but only the parts of the listed types
// and the FILE and DEVICE information, which the header is read from, have
// content (their elements); the others are empty. The whole file is
// still read and checked, so a file the constructor refuses throws the same
// exception here. Cheap for a question about one or two parts of a large
// file: the tree of the rest is never built.
std::unique_ptr<CMSF_Profile_ProfileData> ReadProfileParts(const QString& strPath, quint32 dwDeviceModelKind,
                                                           std::initializer_list<quint32> partTypes);
