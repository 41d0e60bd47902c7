#pragma once
// The base of the device-description translators. The import operation
// creates one translator per import, drives it through Open, Parse,
// FillSectionNames, Convert, GetResult and Close, and destroys it through a
// CTranslate pointer.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

#include <array>

class CMSF_Profile_ProfileData;

// Result statuses of Parse and Convert; the import operation turns each into
// its message.
enum : int {
    TRANSLATE_STATUS_NONE = 0,
    TRANSLATE_STATUS_MISSING = 1,       // a mandatory section or entry is missing
    TRANSLATE_STATUS_CONVERT = 2,       // conversion problem: the new profile is kept
    TRANSLATE_STATUS_NOT_READABLE = 3,  // nothing could be read: the new profile is dropped
    TRANSLATE_STATUS_SYNTAX = 4,
    TRANSLATE_STATUS_UNTERMINATED = 5,  // a quoted string without its closing quote
};

// Four texts per section, sections in the order FILE, DEVICE, COMM_IF, BLOCK:
// section label, section comment, info-part label, info-part comment. A group
// with an empty section label creates no section.
using CSectionNameTable = std::array<QString, 16>;

enum : int {
    SECTION_NAME_LABEL = 0,
    SECTION_NAME_COMMENT = 1,
    SECTION_NAME_INFO_LABEL = 2,
    SECTION_NAME_INFO_COMMENT = 3,
    SECTION_NAME_FIELDS = 4,
};

// Position of one field of a section type's group (section types 1 to 4).
constexpr int SectionNameIndex(quint32 dwSectionType, int field)
{
    return static_cast<int>(dwSectionType - 1) * SECTION_NAME_FIELDS + field;
}

class CTranslate
{
public:
    CTranslate();
    // Virtual: every translator is destroyed through this base, and must
    // release what its own part holds.
    virtual ~CTranslate();
    CTranslate(const CTranslate&) = delete;
    CTranslate& operator=(const CTranslate&) = delete;

    // 0 when the file does not exist. Otherwise keeps the path, opens the
    // input and returns 1 without checking that the input opened: Parse
    // does that before it reads.
    virtual int Open(const QString& path);
    virtual void Close();
    // 0 on an error, with the status and the message arguments kept for GetResult.
    virtual int Parse() = 0;
    virtual int Convert(CMSF_Profile_ProfileData* pProfile) = 0;
    // Writes the labels of the four sections and their info parts; the
    // comments are left as they are.
    virtual void FillSectionNames(CSectionNameTable* pNames);
    // The status of the last failure and a copy of its message arguments.
    virtual void GetResult(int* pStatus, QStringList* pArguments);

    // The kept path's text after its last "."; empty without one.
    QString GetFileExtension() const;
    // Two-letter language code by the file extension ("gsg" gives "de").
    QString GetLanguageCode() const;

protected:
    bool IsInputOpen() const { return m_fileInput.isOpen(); }
    // The next line without its line end (a carriage return before the
    // line feed is dropped); 0 at the end of the input. The input is read
    // into memory once, and the line is a view into it, valid while the
    // input stays open.
    int ReadLine(QByteArrayView& line);
    // Whether no line is left to read; true for an input that is not open.
    bool IsInputAtEnd();
    // Whether the next line is the input's first.
    bool IsInputAtStart() const { return m_nReadPosition == 0; }
    // The next line read is the first again.
    void RewindInput() { m_nReadPosition = 0; }

    QString m_strPath;
    QFile m_fileInput;
    int m_nStatus = TRANSLATE_STATUS_NONE;
    QStringList m_arrArguments;

private:
    void LoadInput();

    QByteArray m_arrInput;  // the whole input once read
    bool m_bInputLoaded = false;
    qsizetype m_nReadPosition = 0;
};
