#pragma once
// How the ways text enters a profile (paste, typing, the property and
// creation dialogs, the imports, the information editors) keep out the
// characters no profile file can hold (platform/XmlText.h): they are left
// out, and the user is told once for each action. The writers refuse what
// still gets through, so a value never makes a file that cannot be read.

#include <QString>

class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;
class CMSF_Profile_ElemInfo;

// The message a way in shows when it left such characters out: %1 how many,
// %2 the first of them ("U+000B").
inline constexpr unsigned IDS_NON_XML_CHARS_DROPPED = 62110;
// The import's line in the output pane: %1 how many, %2 the first of them.
inline constexpr unsigned IDS_IMPORT_NON_XML_CHARS = 62112;

// The one place that tells the user characters were left out: count of
// them and the first. Nothing when the count is 0.
void TellNonXmlCharsDropped(qsizetype nCount, char32_t first);

// The same for a grid's report of what its editor left out
// (CGrid::CharsLeftOut), for an owner whose edits are actions of their own.
void TellCharsLeftOut(int nCount, uint nFirst);

// Collects what one action left out, to tell it once.
class CNonXmlCharDrop
{
public:
    // The text without the characters.
    QString Take(const QString& text);
    void TakeInPlace(QString& text);
    // Every label, comment and value of the profile; what it left out counts.
    void TakeInPlace(CMSF_Profile_ProfileData& profile);
    void TakeInPlace(CMSF_Profile_SectionInfo& section);
    // An element's label and the values of its items.
    void TakeInPlace(CMSF_Profile_ElemInfo& elem);

    // What another way in left out of the same action.
    void Add(qsizetype nCount, char32_t first);

    qsizetype Count() const { return m_nCount; }
    char32_t First() const { return m_first; }
    // TellNonXmlCharsDropped, once, when anything was left out; later
    // calls show nothing.
    void Tell();

private:
    qsizetype m_nCount = 0;
    char32_t m_first = 0;
    bool m_bTold = false;
};

// One text of one action: left out and told at once.
QString DropNonXmlChars(const QString& text);
