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

    qsizetype Count() const { return m_nCount; }
    char32_t First() const { return m_first; }
    // The message of IDS_NON_XML_CHARS_DROPPED, once, when anything was
    // left out; later calls show nothing.
    void Tell();

private:
    qsizetype m_nCount = 0;
    char32_t m_first = 0;
    bool m_bTold = false;
};

// One text of one action: left out and told at once.
QString DropNonXmlChars(const QString& text);
