#pragma once
// Generated project files for the property tests, made from the program's
// own tables: the section, part, item and value element names the reader
// matches (ProfileReader.h), the member columns of each part type
// (MemberColumns.h) and the part types the profile file holds in each
// section (KeptContent.h). Every part type can come up in every section,
// every column of its part, present, empty (`<p:x/>`, `<p:x><p:item/></p:x>`),
// blank or absent, as can information members with and without DATA, labels
// that differ only in letter case, wildcards, sequences, a part's comment
// and label2, members in any order, comments with their own number and an
// ENUM comment without one, an empty category item. Beside what the reader
// reads: XML comments, each where the open names it by itself (beside the
// root, between sections and parts, in a comment element, in a member). So
// can a further DEVICE section, a case twin of a member the program reads by
// label (the date stamps, the members of the proposed file name, the
// interface type) with DATA
// in any form, a DATA of an empty value and then text, several values in
// the interface type or a naming member (a type no device model serves
// among them), a second interface information part whose CommIFTypeID has
// empty DATA, and a replacement of the device information.
//
// A project is held as a small tree, so that a base file can be read in,
// grown and changed before it is written out as text.

#include "model/ProfileConst.h"
#include "model/ProfileValueList.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <random>

class CMSF_Profile_ProfileData;

namespace ProfileGen {

// Whether every allocation is watched (AddressSanitizer): the properties
// generate fewer projects there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kWatchedAllocations = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kWatchedAllocations = true;
#else
inline constexpr bool kWatchedAllocations = false;
#endif
#else
inline constexpr bool kWatchedAllocations = false;
#endif

// The seed every property draws its projects from.
inline constexpr std::mt19937::result_type kPropertySeed = 20261216;

struct Value {
    quint32 dwElement = ProfileInnerConst::DATAKIND_ITEM;  // which value element
    QString strText;
};

struct Item {
    quint32 dwType = ITEMTYPE_NONE;  // the family's type for numbered items
    int nIndex = -1;                 // the "index" attribute; -1 for none
    bool bSelfClosed = false;        // `<p:x/>`: no value element at all
    QList<Value> values;
};

struct Member {
    QString strLabel;
    bool bConditionVariable = false;  // the variable row of a CONDITION part
    QList<Item> items;
    QString strExtraXml;  // written inside the member, after its items; "p:" stands for the prefix
};

struct Part {
    quint32 dwType = PARTTYPE_UNKNOW_PART;
    QString strTag;  // written instead of the type's element name when set
    QString strLabel;
    QString strLabel2;
    QString strComment;
    int nConditionNumber = 0;
    int nResultNumber = 0;
    QList<Member> members;
    QString strExtraAttributes;  // written as they stand, with a leading blank
    QString strXmlBefore;        // written as it stands before the part's element
    QString strCommentXml;       // written as it stands in the comment element, before its item
};

struct Section {
    quint32 dwType = SECTIONTYPE_UNKNOW;
    QString strTag;
    QString strLabel;
    QString strComment;
    QList<Part> parts;
    QString strXmlBefore;   // written as it stands before the section's element
    QString strCommentXml;  // written as it stands in the comment element, before its item
};

struct Project {
    QString strNamespace;
    QString strPrefix = QStringLiteral("p");  // empty: the default namespace
    QString strRootAttributes;                // written as they stand, with a leading blank
    QString strXmlBeforeRoot;                 // written as it stands before the root element
    QString strXmlAfterRoot;                  // written as it stands after the root element
    QList<Section> sections;

    Section* FindSection(quint32 dwType);
    Part* FindPart(quint32 dwSectionType, quint32 dwPartType);
};

// The profile as the model holds it (every part loaded), as a tree to grow.
Project FromProfile(CMSF_Profile_ProfileData& profile);

// The project file's text.
QString ToXml(const Project& project);

// An information member: DATATYPE and DATA (no DATA item for a null data).
Member InfoMember(const QString& label, const QString& dataType, const QString& data);

// What one generated case holds, for the failure message and the counts.
struct CaseNotes {
    QStringList planted;          // the changes made to the base, in words
    QSet<QString> partsBySection; // "section type/part type" of each part made
};

class CProfileGenerator
{
public:
    struct Options {
        int nParts = 5;            // parts added, at most (at least 1)
        int nChangePercent = 45;   // chance of each further change beyond the first
        bool bUnreadContent = false;  // also what the reader does not read (for the open's lines)
        bool bAnyPrefix = false;      // the program's namespace under another prefix, or none
    };

    CProfileGenerator(std::mt19937& random, Options options) : m_random(random), m_options(options) {}

    // The base with parts added and changes made; notes say which.
    Project Next(const Project& base, CaseNotes& notes);

    // Part types (1..20) by section type (1..4) and unknown (0) that came up.
    const QSet<QString>& Coverage() const { return m_coverage; }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }
    template <class T>
    T& Any(QList<T>& list)
    {
        return list[Pick(0, int(list.size()) - 1)];
    }

    QString NewLabel(const QString& stem);
    void AddPart(Project& project, CaseNotes& notes);
    // A part of the type with a member in the section of the type, made
    // where the project has none.
    void EnsureMembers(Project& project, const Section* pFrom, quint32 sectionType, quint32 partType);
    Member MakeMember(Project& project, const Section& section, const Part& part);
    Part MakeCondition(Project& project, const Section& section, const QString& label);
    bool ValueFor(Project& project, const Section& section, const Part& part, quint32 itemType, Item& item);
    void Change(Project& project, CaseNotes& notes);
    // DATA of two or three values, served or not, empty or not, in the
    // interface type or a member the proposed name is made of.
    void SeveralValues(Project& project, CaseNotes& notes);
    void AddUnread(Project& project, CaseNotes& notes);
    void AddLoneEnumComment(Project& project, CaseNotes& notes);
    void AddXmlComment(Project& project, CaseNotes& notes);

    // A path "Part.member" or "Section.Part.member" to a member of a part of
    // one of the types, made or found in the project; empty when none.
    QString MemberPath(Project& project, const Section& from, std::initializer_list<quint32> partTypes,
                       bool bWholePart = false);

    std::mt19937& m_random;
    Options m_options;
    int m_nLabel = 0;
    bool m_bStructTyped = false;
    bool m_bMinInc = false;  // the member made holds a structure's data type
    QSet<QString> m_coverage;
};

}  // namespace ProfileGen
