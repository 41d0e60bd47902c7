#pragma once
// Reads an EDS file statement by statement into sections and entries. Each
// line is prepared once (comment cut, quotes and brace groups paired, blanks
// outside quotes removed) and fields are then taken from its front; a state
// machine of eight states checks the order of what is found. The first
// problem ends the reading with a numeric code and the line on which the
// statement began.

#include "translate/EdsSection.h"
#include "translate/EdsText.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <map>
#include <memory>

// Syntax states.
enum : int {
    EDS_STATE_START = 1,
    EDS_STATE_HEADER = 2,           // a section header is expected
    EDS_STATE_SKIP_SECTION = 3,     // inside a section that is not recognised
    EDS_STATE_ENTRY = 4,            // inside a recognised section
    EDS_STATE_SKIP_ENTRY = 5,       // up to the ";" of an entry not stored
    EDS_STATE_FIELDS = 6,
    EDS_STATE_CONTINUATION = 7,     // the last field goes on on the next line
    EDS_STATE_END = 8,
};

// Read modes of the next ReadStatement.
enum : int {
    EDS_READ_NEW = 1,
    EDS_READ_APPEND = 2,  // a brace group goes on: append the next line
    EDS_READ_REUSE = 3,   // go on with the rest of the current line
};

// End codes of the reading (the reader's own; 35 to 55 are in EdsSection.h).
enum : int {
    EDS_CODE_BAD_READ_MODE = 2,
    EDS_CODE_CLASSIFIED_OUTSIDE = 3,
    EDS_CODE_END_OF_FILE = 5,
    EDS_CODE_EOF_IN_BRACES = 6,
    EDS_CODE_READ_FAILED = 7,
    EDS_CODE_BRACES_OPEN = 8,
    EDS_CODE_SPLITS_QUOTES = 9,
    EDS_CODE_SPLITS_BRACES = 10,
    EDS_CODE_HITS_QUOTE = 11,
    EDS_CODE_HITS_BRACE = 12,
    EDS_CODE_EMPTY_FIELD = 13,
    EDS_CODE_PROCESSED_AT_START = 14,
    EDS_CODE_BAD_STATE = 15,
    EDS_CODE_FINISHED = 16,
    EDS_CODE_BRACES_NOT_ANALYSED = 17,
    EDS_CODE_UNOPENED_BRACE = 18,
    EDS_CODE_UNTERMINATED_QUOTE = 19,
    EDS_CODE_QUOTES_NOT_ANALYSED = 20,
    EDS_CODE_NO_EQUALS = 24,
    EDS_CODE_SEMICOLON = 25,
    EDS_CODE_NO_SEMICOLON = 26,
    EDS_CODE_HEADER = 27,
    EDS_CODE_NO_OPEN_BRACKET = 28,
    EDS_CODE_NO_CLOSE_BRACKET = 29,
    EDS_CODE_FIELD_COMMA = 30,
    EDS_CODE_FIELD_SEMICOLON = 31,
    EDS_CODE_FIELD_LINE_END = 32,
    EDS_CODE_NOT_ALLOWED = 33,
    EDS_CODE_EMPTY_SECTION_NAME = 34,
    EDS_CODE_EOF_IN_ENTRY = 43,
};

class CEDSFileReader;

// What the reading of a field's quotes did that the file may not mean.
enum : int {
    // A backslash before a double quote had to close the text: the field
    // keeps its backslash.
    EDS_QUOTED_TEXT_PLAIN = 1,
    // Quoted texts stood right against each other (two double quotes in a
    // row, as some writers put a quote inside a text): they were read as
    // pieces of one text and joined without those quotes.
    EDS_QUOTED_TEXT_JOINED = 2,
};

// A stored field whose quotes were read in one of those ways; the import
// says where it stands.
struct ST_EDS_QUOTED_TEXT {
    int nKind = EDS_QUOTED_TEXT_PLAIN;
    int nLine = 0;  // where its statement began
    EEDS_SECTION_ALL eSection = EDS_SECTION_NONE;
    EEDS_ENTRY_ALL eKeyword = EDS_ENTRY_NONE;
    qint64 llNumber = 0;
    EEDS_FIELD_DATA_POSITION nPosition = 0;
};

// What the reader does not keep for the conversion, by kind.
enum : int {
    EDS_SKIPPED_SECTION = 1,           // a section the conversion does not take
    EDS_SKIPPED_ENTRY = 2,             // an entry keyword its section does not take
    EDS_SKIPPED_REPEATED_SECTION = 3,  // a section the file holds already
    EDS_SKIPPED_REPEATED_ENTRY = 4,    // an entry whose keyword and number came before
    EDS_SKIPPED_BAD_NUMBER = 5,        // an entry whose keyword carries no readable number
};

// One kind of what was not kept: the section (and entry keyword, without
// its number) as the file writes them, how many, and where the first one
// stands. Sections count the entries they hold.
struct ST_EDS_SKIPPED {
    int nKind = EDS_SKIPPED_SECTION;
    QString strSection;
    QString strKeyword;
    int nCount = 0;
    int nFirstLine = 0;
};

// One step of the state machine with a syntax class (1 to 8).
int EdsSyntaxStep(int nClass, CEDSFileReader& reader);

class CEDSFileReader
{
public:
    CEDSFileReader();
    ~CEDSFileReader();
    CEDSFileReader(const CEDSFileReader&) = delete;
    CEDSFileReader& operator=(const CEDSFileReader&) = delete;

    // 0 when the file does not exist; otherwise keeps the path, opens the
    // input without checking that it opened, and gives 1.
    int Open(const QString& path);
    void Close();
    bool IsOpen() const { return m_fileInput.isOpen(); }

    int ReadStatement();
    int ProcessStatement();
    void SetReadMode(int nMode);

    // Reading side of the sections and entries.
    int CheckSectionName(const QString& name);
    int LookupEntryKeyword(const QString& keyword);
    int CheckMandatory(EEDS_SECTION_ALL& eSection, EEDS_ENTRY_ALL& eEntry) const;

    // Queries of the parsed file; missing things give null, empty texts or
    // a list of one empty text.
    CEDSSection* GetSection(EEDS_SECTION_ALL eKey) const;
    QString GetFieldText(EEDS_ENTRY_ALL eKeyword, qint64 llNumber, EEDS_FIELD_DATA_POSITION nPosition) const;
    CEDSEntry* FindParamEntry(EEDS_ENTRY_ALL eKeyword, qint64 llNumber) const;
    void GetFieldList(EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eKeyword, qint64 llNumber,
                      QStringList& fields) const;

    const QString& GetPath() const { return m_strPath; }
    int GetStatementLine() const { return m_nStatementLine; }
    int GetState() const { return m_nState; }
    // Which decoding the file got; 0 before the first line was read.
    int GetTextEncoding() const { return m_nTextEncoding; }

    // Fields read with plain quotes or joined from pieces, in file order.
    const QList<ST_EDS_QUOTED_TEXT>& GetQuotedTexts() const { return m_arrQuotedTexts; }
    // What was not kept, one row per kind, section and keyword, in the
    // order the file first holds them.
    const QList<ST_EDS_SKIPPED>& GetSkipped() const { return m_arrSkipped; }

    // Set when something the conversion takes was skipped (a repeated
    // section or entry, an unreadable number), and when parsing was cut
    // short by an exception.
    int m_bWarning = 0;

private:
    friend int EdsSyntaxStep(int nClass, CEDSFileReader& reader);

    int ReadLine();
    int LoadContent();
    int PrepareLine();
    int ClassifyResult(int nCode);
    int TrimLine();
    int DeleteFront(qsizetype count);
    void RemoveBlanks();
    bool IsLineEmpty() const { return m_nLineStart >= m_strLine.size(); }
    // 1 found, 0 not found, or 17/20 when the pairs were not analysed yet.
    int FindOutside(const QString& searched, qsizetype start, bool bBraces, qsizetype& position) const;
    int FindBrackets(qsizetype& open, qsizetype& close) const;
    int FindFieldDelimiter(int& nDelimiter, qsizetype& position) const;
    int ProcessFields();
    // Whether quoted pieces stand right against each other in [begin, end).
    bool HoldsJoinedQuotes(qsizetype begin, qsizetype end) const;
    void NoteQuotedText(const CEDSEntry& entry, int nKind);
    // Counts one more of a kind; a skipped section's entries are counted
    // on its row while the section is skipped.
    void NoteSkipped(int nKind, const QString& section, const QString& keyword);

    QString m_strPath;
    EEDS_SECTION_ALL m_eCurrentSection = EDS_SECTION_NONE;
    int m_nLineCount = 0;
    int m_nStatementLine = 0;
    // Kind-1 sections and whether the file held them, in check order.
    QList<QPair<EEDS_SECTION_ALL, int>> m_arrMandatorySections;
    CEDSSection* m_pCurrentSection = nullptr;
    CEdsPositionPairs m_arrQuotePairs;
    CEdsPositionPairs m_arrBracePairs;
    // Closing quotes with an opening quote right after them on the same
    // line of the file (closing, opening), counted as the pairs are.
    CEdsPositionPairs m_arrJoinedQuotes;
    qsizetype m_nUnpairedQuote = -1;
    // The current line is m_strLine from m_nLineStart on: taking fields
    // from its front only moves the start, so a long statement is not
    // copied once per field. Pair positions count from m_strLine's start.
    QString m_strLine;
    qsizetype m_nLineStart = 0;
    // A brace group that goes on over several lines: the text before
    // m_nAnalysedLength is analysed already (its quotes all paired, its
    // comment cut), and the brace walk goes on with this depth and group.
    qsizetype m_nAnalysedLength = 0;
    int m_nBraceDepth = 0;
    qsizetype m_nBraceOpen = -1;
    std::map<int, std::unique_ptr<CEDSSection>> m_mapSections;
    QList<ST_EDS_QUOTED_TEXT> m_arrQuotedTexts;
    QList<ST_EDS_SKIPPED> m_arrSkipped;
    qsizetype m_nSkippedSection = -1;  // the row of the section being skipped
    QString m_strSectionName;          // the current section as the file writes it
    QString m_strHeaderAsWritten;      // the current line before its blanks went, when it is a header

    QFile m_fileInput;
    QByteArray m_arrContent;  // the file as read, up to a DOS end-of-file mark
    qsizetype m_nReadPosition = 0;
    int m_nTextEncoding = 0;
    bool m_bLoaded = false;
    bool m_bEndOfFile = false;
    bool m_bReadFailed = false;

    int m_bBracesAnalysed = 0;
    int m_bCommentRemoved = 0;
    int m_bQuotesAnalysed = 0;
    int m_bBlanksRemoved = 0;
    int m_nReadMode = EDS_READ_NEW;
    int m_nState = EDS_STATE_START;
};
