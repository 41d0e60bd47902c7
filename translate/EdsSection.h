#pragma once
// The parsed contents of an EDS file: one record per recognised section and
// per stored entry, the keyword tables that decide what is recognised, and
// the display names that conversion warnings use.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

// Section keys.
enum EEDS_SECTION_ALL : int {
    EDS_SECTION_NONE = 0,
    EDS_SECTION_FILE = 1,
    EDS_SECTION_DEVICE = 2,
    EDS_SECTION_IO_INFO = 3,
    EDS_SECTION_ENUMPAR = 4,
    EDS_SECTION_PARAMS = 5,
    EDS_SECTION_GROUPS = 6,
    EDS_SECTION_EVENTENUM = 7,
};

// Entry keys. "Param" has two: one in [EnumPar], one in [Params].
enum EEDS_ENTRY_ALL : int {
    EDS_ENTRY_NONE = 0,
    EDS_ENTRY_VENDNAME = 1,
    EDS_ENTRY_PRODTYPESTR = 2,
    EDS_ENTRY_PRODCODE = 3,
    EDS_ENTRY_MAJREV = 4,
    EDS_ENTRY_MINREV = 5,
    EDS_ENTRY_PRODNAME = 6,
    EDS_ENTRY_ENUMPAR_PARAM = 7,
    EDS_ENTRY_GROUP = 8,
    EDS_ENTRY_EVENT = 9,
    EDS_ENTRY_PROXYPARAM = 10,
    EDS_ENTRY_PROXIEDPARAM = 11,
    EDS_ENTRY_INPUT = 12,
    EDS_ENTRY_OUTPUT = 13,
    EDS_ENTRY_INPUTEXA = 14,
    EDS_ENTRY_OUTPUTEXA = 15,
    EDS_ENTRY_HOMEURL = 16,
    EDS_ENTRY_ICON = 17,
    EDS_ENTRY_FIXED = 18,
    EDS_ENTRY_PARAM = 19,
    EDS_ENTRY_ENUM = 20,
    EDS_ENTRY_PROXYENUM = 21,
    EDS_ENTRY_PROXIEDENUM = 22,
    EDS_ENTRY_CONSTRUCTEDPARAM = 23,
    EDS_ENTRY_PROXYCONSTRUCTEDPARAM = 24,
    EDS_ENTRY_PROXIEDCONSTRUCTEDPARAM = 25,
    EDS_ENTRY_PROXYPARAMSIZEADDER = 26,
};

// Index into an entry's field list: 0 is an empty placeholder, 1 the first
// field after "=".
using EEDS_FIELD_DATA_POSITION = int;

// Reader codes that the records return (the reader's table names them all).
enum : int {
    EDS_CODE_OK = 1,
    EDS_CODE_RECOGNISED = 35,
    EDS_CODE_NOT_STORED = 36,
    EDS_CODE_NOT_RECOGNISED = 37,
    EDS_CODE_REPEATED_SECTION = 38,
    EDS_CODE_BAD_NUMBER = 40,
    EDS_CODE_REPEATED_ENTRY = 41,
    EDS_CODE_NO_FIELD = 42,
    EDS_CODE_MISSING_SECTION = 54,
    EDS_CODE_MISSING_ENTRY = 55,
};

// The keyword text of an entry key; empty for an unknown key.
QString GetEdsEntryKeyword(EEDS_ENTRY_ALL eKey);
// The keyword text of a section key; empty for an unknown key.
QString GetEdsSectionKeyword(EEDS_SECTION_ALL eKey);

// One keyword a section accepts, in the order keywords are tried.
struct ST_EDS_KEYWORD {
    EEDS_ENTRY_ALL eKey;
    const char* keyword;
};

class CEDSEntry
{
public:
    CEDSEntry(int nGroup, EEDS_ENTRY_ALL eKeyword, qint64 llNumber);

    int AddField(const QString& text);
    // 42 when the entry has no field yet.
    int AppendToLastField(const QString& text);
    // Empty beyond the last field.
    QString GetField(EEDS_FIELD_DATA_POSITION nPosition) const;

    int m_nGroup;
    EEDS_ENTRY_ALL m_eKeyword;
    qint64 m_llNumber;
    QStringList m_arrFields;  // [0] is the placeholder
    int m_nLine = 0;          // where its statement begins, counted from 1
};

class CEDSSection
{
public:
    CEDSSection(int nKind, EEDS_SECTION_ALL eKey);
    CEDSSection(const CEDSSection&) = delete;
    CEDSSection& operator=(const CEDSSection&) = delete;

    // The keyword tables of the section, in trial order; group 4 is the
    // table of keywords that are recognised and skipped.
    enum : int { SKIPPED_GROUP = 4 };
    QList<ST_EDS_KEYWORD> GetKeywordTable(int nGroup) const;

    // 35, or 41 when the section holds that keyword and number already.
    int CreateEntry(int nGroup, EEDS_ENTRY_ALL eKeyword, qint64 llNumber);

    CEDSEntry* FindEntry(EEDS_ENTRY_ALL eKeyword, qint64 llNumber) const;
    QString GetFieldText(EEDS_ENTRY_ALL eKeyword, qint64 llNumber, EEDS_FIELD_DATA_POSITION nPosition) const;
    void GetFieldList(EEDS_ENTRY_ALL eKeyword, qint64 llNumber, QStringList& fields) const;
    // The numbers of the keyword's entries in file order; null when none.
    const QList<qint64>* GetNumbers(EEDS_ENTRY_ALL eKeyword) const;

    int m_nKind;
    EEDS_SECTION_ALL m_eKey;
    CEDSEntry* m_pCurrentEntry = nullptr;
    // Mandatory group-1 keywords and whether the file held them, in the
    // order the check walks them.
    QList<QPair<EEDS_ENTRY_ALL, int>> m_arrMandatoryEntries;

private:
    std::map<int, std::map<qint64, std::unique_ptr<CEDSEntry>>> m_mapEntries;
    std::map<int, QList<qint64>> m_mapNumbers;
};

// Display names for the conversion's warning texts; FALSE and an empty
// text where there is none.
int GetEdsEntryName(EEDS_ENTRY_ALL eKeyword, qint64 llNumber, QString& name);
int GetEdsFieldName(EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eKeyword, EEDS_FIELD_DATA_POSITION nPosition,
                    QString& name);
int GetProfileItemName(quint32 dwItemType, QString& name);
