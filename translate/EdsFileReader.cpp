#include "translate/EdsFileReader.h"

#include "translate/QuotedText.h"
#include "translate/TranslateUtil.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Classes each state accepts; the new state is the class.
constexpr unsigned kAllowedClasses[9] = {
    0,
    1u << 2,                                // start
    (1u << 3) | (1u << 4) | (1u << 8),      // header expected
    (1u << 2) | (1u << 3) | (1u << 8),      // skipping a section
    (1u << 2) | (1u << 5) | (1u << 6) | (1u << 8),
    (1u << 4) | (1u << 5),
    (1u << 4) | (1u << 6) | (1u << 7),
    (1u << 4) | (1u << 6) | (1u << 7),
    0,                                      // end
};

// How a code found in a state moves the machine: the class to step with
// (or a code to return instead), the read mode afterwards (0 keeps it) and
// whether the reader's warning flag goes up.
struct ST_CLASSIFY_ROW {
    int nState;
    int nCode;
    int nClass;
    int nResult;
    int nReadMode;
    int bWarning;
};

constexpr ST_CLASSIFY_ROW kClassifyRows[] = {
    {EDS_STATE_HEADER, EDS_CODE_END_OF_FILE, 8, 0, 0, 0},
    {EDS_STATE_HEADER, EDS_CODE_RECOGNISED, 4, 0, EDS_READ_NEW, 0},
    {EDS_STATE_HEADER, EDS_CODE_NOT_STORED, 3, 0, EDS_READ_NEW, 0},
    {EDS_STATE_HEADER, EDS_CODE_NOT_RECOGNISED, 3, 0, EDS_READ_NEW, 0},
    {EDS_STATE_HEADER, EDS_CODE_REPEATED_SECTION, 3, 0, EDS_READ_NEW, 1},
    {EDS_STATE_SKIP_SECTION, EDS_CODE_END_OF_FILE, 8, 0, 0, 0},
    {EDS_STATE_SKIP_SECTION, EDS_CODE_HEADER, 2, 0, EDS_READ_REUSE, 0},
    {EDS_STATE_SKIP_SECTION, EDS_CODE_NO_OPEN_BRACKET, 3, 0, EDS_READ_NEW, 0},
    {EDS_STATE_SKIP_SECTION, EDS_CODE_NO_CLOSE_BRACKET, 3, 0, EDS_READ_NEW, 0},
    {EDS_STATE_ENTRY, EDS_CODE_END_OF_FILE, 8, 0, 0, 0},
    {EDS_STATE_ENTRY, EDS_CODE_NO_EQUALS, 2, 0, EDS_READ_REUSE, 0},
    {EDS_STATE_ENTRY, EDS_CODE_RECOGNISED, 6, 0, EDS_READ_REUSE, 0},
    {EDS_STATE_ENTRY, EDS_CODE_NOT_STORED, 5, 0, EDS_READ_REUSE, 0},
    {EDS_STATE_ENTRY, EDS_CODE_NOT_RECOGNISED, 5, 0, EDS_READ_REUSE, 0},
    {EDS_STATE_ENTRY, EDS_CODE_BAD_NUMBER, 5, 0, EDS_READ_REUSE, 1},
    {EDS_STATE_ENTRY, EDS_CODE_REPEATED_ENTRY, 5, 0, EDS_READ_REUSE, 1},
    {EDS_STATE_SKIP_ENTRY, EDS_CODE_END_OF_FILE, 0, EDS_CODE_EOF_IN_ENTRY, 0, 0},
    {EDS_STATE_SKIP_ENTRY, EDS_CODE_SEMICOLON, 4, 0, EDS_READ_NEW, 0},
    {EDS_STATE_SKIP_ENTRY, EDS_CODE_NO_SEMICOLON, 5, 0, EDS_READ_NEW, 0},
    {EDS_STATE_FIELDS, EDS_CODE_END_OF_FILE, 0, EDS_CODE_EOF_IN_ENTRY, 0, 0},
    {EDS_STATE_FIELDS, EDS_CODE_FIELD_COMMA, 6, 0, EDS_READ_REUSE, 0},
    {EDS_STATE_FIELDS, EDS_CODE_FIELD_SEMICOLON, 4, 0, EDS_READ_NEW, 0},
    {EDS_STATE_FIELDS, EDS_CODE_FIELD_LINE_END, 7, 0, EDS_READ_NEW, 0},
    {EDS_STATE_CONTINUATION, EDS_CODE_END_OF_FILE, 0, EDS_CODE_EOF_IN_ENTRY, 0, 0},
    {EDS_STATE_CONTINUATION, EDS_CODE_FIELD_COMMA, 6, 0, EDS_READ_REUSE, 0},
    {EDS_STATE_CONTINUATION, EDS_CODE_FIELD_SEMICOLON, 4, 0, EDS_READ_NEW, 0},
    {EDS_STATE_CONTINUATION, EDS_CODE_FIELD_LINE_END, 7, 0, EDS_READ_NEW, 0},
};

struct ST_SECTION_NAME {
    EEDS_SECTION_ALL eKey;
    int nKind;
};

// The three section tables; the table a name is found in gives its kind.
constexpr ST_SECTION_NAME kSectionNames[] = {
    {EDS_SECTION_FILE, 1},    {EDS_SECTION_DEVICE, 1}, {EDS_SECTION_IO_INFO, 2},   {EDS_SECTION_ENUMPAR, 3},
    {EDS_SECTION_PARAMS, 3},  {EDS_SECTION_GROUPS, 3}, {EDS_SECTION_EVENTENUM, 3},
};

// Keywords whose entries may do without a number; they then get 1.
constexpr EEDS_ENTRY_ALL kNumberOptional[] = {
    EDS_ENTRY_VENDNAME, EDS_ENTRY_PRODTYPESTR, EDS_ENTRY_PRODCODE, EDS_ENTRY_MAJREV, EDS_ENTRY_MINREV,
    EDS_ENTRY_PRODNAME, EDS_ENTRY_HOMEURL,     EDS_ENTRY_ICON,     EDS_ENTRY_PROXYPARAMSIZEADDER,
};

// A description file is a few hundred kilobytes; anything far beyond that
// is no device description, and reading it whole must not exhaust memory.
constexpr qsizetype kMaxFileBytes = 64 * 1024 * 1024;
// Text-mode readers on DOS-descended systems end a file at this byte, and
// old description files still carry it.
constexpr char kDosEndOfFile = '\x1A';

bool IsBlankForTrim(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

// Pair lists of a line are ordered and disjoint, so a binary search tells
// whether a position lies strictly inside one of them.
bool IsInsideSorted(qsizetype position, const CEdsPositionPairs& pairs)
{
    const auto after = std::upper_bound(pairs.begin(), pairs.end(), position,
                                        [](qsizetype pos, const CEdsPositionPair& pair) { return pos <= pair.first; });
    if (after == pairs.begin())
        return false;
    return position < std::prev(after)->second;
}

// Some pair has its opening before the position and its closing at or
// after it: cutting the text there would split the pair.
bool SplitsPair(qsizetype position, const CEdsPositionPairs& pairs)
{
    const auto after = std::upper_bound(pairs.begin(), pairs.end(), position,
                                        [](qsizetype pos, const CEdsPositionPair& pair) { return pos <= pair.first; });
    if (after == pairs.begin())
        return false;
    return position <= std::prev(after)->second;
}

// What stands beside a keyword can be its number: nothing, or a text that
// begins as a number does. Whether it is a good number is decided later.
bool CanBeEntryNumber(const QString& text)
{
    return text.isEmpty() || text[0] == u'-' || (text[0] >= u'0' && text[0] <= u'9');
}

// The text matches the keyword at its start or its end; the rest is the
// number text. A longer word that merely begins or ends with the keyword
// ("IconContents" beside "Icon") is another entry, not a bad number.
bool MatchKeyword(const QString& text, const QString& keyword, QString& numberText)
{
    const qsizetype found = text.indexOf(keyword);
    if (found == 0 && CanBeEntryNumber(text.mid(keyword.size()))) {
        numberText = text.mid(keyword.size());
        return true;
    }
    if (found > 0 && found + keyword.size() == text.size() && CanBeEntryNumber(text.left(found))) {
        numberText = text.left(found);
        return true;
    }
    return false;
}

}  // namespace

int EdsSyntaxStep(int nClass, CEDSFileReader& reader)
{
    if (reader.m_nState == EDS_STATE_END)
        return EDS_CODE_NOT_ALLOWED;
    if (reader.m_nState < EDS_STATE_START || reader.m_nState > EDS_STATE_END || nClass < 1 || nClass > 8)
        return EDS_CODE_BAD_STATE;
    if (!(kAllowedClasses[reader.m_nState] & (1u << nClass)))
        return EDS_CODE_NOT_ALLOWED;
    reader.m_nState = nClass;
    return EDS_CODE_OK;
}

CEDSFileReader::CEDSFileReader()
{
    m_arrMandatorySections.append({EDS_SECTION_DEVICE, 0});
}

CEDSFileReader::~CEDSFileReader()
{
    Close();
}

int CEDSFileReader::Open(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 0;
    Close();
    m_strPath = path;
    m_fileInput.setFileName(path);
    m_fileInput.open(QIODevice::ReadOnly);
    return 1;
}

void CEDSFileReader::Close()
{
    if (m_fileInput.isOpen())
        m_fileInput.close();
}

void CEDSFileReader::SetReadMode(int nMode)
{
    if (nMode == EDS_READ_REUSE) {
        // The current line is prepared already; only its rest is read.
        m_bBracesAnalysed = m_bCommentRemoved = m_bQuotesAnalysed = m_bBlanksRemoved = 1;
    } else {
        m_bBracesAnalysed = m_bCommentRemoved = m_bQuotesAnalysed = m_bBlanksRemoved = 0;
        // Appending to an open brace group keeps what the lines so far gave,
        // so each line is analysed once however long the group grows.
        if (nMode != EDS_READ_APPEND) {
            m_arrQuotePairs.clear();
            m_arrBracePairs.clear();
            m_arrJoinedQuotes.clear();
            m_nAnalysedLength = 0;
            m_nBraceDepth = 0;
            m_nBraceOpen = -1;
        }
    }
    m_nReadMode = nMode == EDS_READ_APPEND || nMode == EDS_READ_REUSE ? nMode : EDS_READ_NEW;
}

int CEDSFileReader::LoadContent()
{
    m_bLoaded = true;
    if (!m_fileInput.isOpen()) {
        m_bReadFailed = true;
        return EDS_CODE_READ_FAILED;
    }
    // Read in pieces: a special file may never report its end.
    while (m_arrContent.size() <= kMaxFileBytes) {
        const QByteArray piece = m_fileInput.read(1 << 20);
        if (piece.isEmpty())
            break;
        m_arrContent.append(piece);
    }
    if (m_fileInput.error() != QFileDevice::NoError || m_arrContent.size() > kMaxFileBytes) {
        m_arrContent.clear();
        m_bReadFailed = true;
        return EDS_CODE_READ_FAILED;
    }
    const qsizetype dosEnd = m_arrContent.indexOf(kDosEndOfFile);
    if (dosEnd >= 0)
        m_arrContent.truncate(dosEnd);
    m_nTextEncoding = DetectDescriptionEncoding(m_arrContent);
    if (m_nTextEncoding == DESCRIPTION_TEXT_UTF8 && m_arrContent.startsWith("\xEF\xBB\xBF"))
        m_nReadPosition = 3;
    return EDS_CODE_OK;
}

int CEDSFileReader::ReadLine()
{
    if (!m_bLoaded)
        LoadContent();
    if (m_bReadFailed)
        return EDS_CODE_READ_FAILED;

    if (m_nReadMode == EDS_READ_REUSE) {
        // Straight to mode 1: the line's flags stay set.
        m_nReadMode = EDS_READ_NEW;
        return EDS_CODE_OK;
    }
    if (m_nReadMode != EDS_READ_NEW && m_nReadMode != EDS_READ_APPEND)
        return EDS_CODE_BAD_READ_MODE;
    if (m_bEndOfFile)
        return m_nReadMode == EDS_READ_NEW ? EDS_CODE_END_OF_FILE : EDS_CODE_EOF_IN_BRACES;

    // A line ends at a line feed; a last line without one sets the end of
    // the file, so a final line feed leaves one more, empty, line.
    const qsizetype lineEnd = m_arrContent.indexOf('\n', m_nReadPosition);
    QByteArrayView bytes;
    if (lineEnd < 0) {
        bytes = QByteArrayView(m_arrContent).sliced(m_nReadPosition);
        m_nReadPosition = m_arrContent.size();
        m_bEndOfFile = true;
    } else {
        bytes = QByteArrayView(m_arrContent).sliced(m_nReadPosition, lineEnd - m_nReadPosition);
        m_nReadPosition = lineEnd + 1;
    }
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    const QString text = DecodeDescriptionText(bytes, m_nTextEncoding);
    ++m_nLineCount;
    if (m_nReadMode == EDS_READ_NEW) {
        m_nStatementLine = m_nLineCount;
        m_strLine = text;
        m_nLineStart = 0;
    } else {
        m_strLine += text;
    }
    return EDS_CODE_OK;
}

int CEDSFileReader::DeleteFront(qsizetype count)
{
    if (count <= 0)
        return EDS_CODE_OK;
    const qsizetype cut = m_nLineStart + count;
    if (SplitsPair(cut, m_arrQuotePairs))
        return EDS_CODE_SPLITS_QUOTES;
    if (SplitsPair(cut, m_arrBracePairs))
        return EDS_CODE_SPLITS_BRACES;
    // Pairs before the new start can no longer hold a searched position.
    m_nLineStart = cut;
    return EDS_CODE_OK;
}

int CEDSFileReader::TrimLine()
{
    qsizetype end = m_strLine.size();
    while (end > m_nLineStart && IsBlankForTrim(m_strLine[end - 1]))
        --end;
    m_strLine.truncate(end);
    qsizetype start = m_nLineStart;
    while (start < m_strLine.size() && IsBlankForTrim(m_strLine[start]))
        ++start;
    return DeleteFront(start - m_nLineStart);
}

void CEDSFileReader::RemoveBlanks()
{
    // One pass over the current line: each kept character moves left by
    // the blanks removed before it (and by the line's start), and so does
    // every pair position. The line then starts at 0 again.
    const qsizetype start = m_nLineStart;
    const qsizetype size = m_strLine.size();
    // A section header keeps its blanks for the name the import says.
    m_strHeaderAsWritten.clear();
    if (start < size && m_strLine[start] == u'[')
        m_strHeaderAsWritten = m_strLine.mid(start);
    std::vector<qsizetype> shiftAt(static_cast<size_t>(size - start) + 1, start);
    QString kept;
    kept.reserve(size - start);
    qsizetype shift = start;
    for (qsizetype i = start; i < size; ++i) {
        shiftAt[static_cast<size_t>(i - start)] = shift;
        const QChar c = m_strLine[i];
        if ((c == u' ' || c == u'\t') && !IsInsideSorted(i, m_arrQuotePairs))
            ++shift;
        else
            kept.append(c);
    }
    shiftAt[static_cast<size_t>(size - start)] = shift;
    auto move = [&](CEdsPositionPairs& pairs) {
        CEdsPositionPairs moved;
        for (const CEdsPositionPair& pair : pairs) {
            if (pair.second < start)
                continue;
            moved.append({pair.first - shiftAt[static_cast<size_t>(pair.first - start)],
                          pair.second - shiftAt[static_cast<size_t>(pair.second - start)]});
        }
        pairs = moved;
    };
    move(m_arrQuotePairs);
    move(m_arrBracePairs);
    move(m_arrJoinedQuotes);
    m_strLine = kept;
    m_nLineStart = 0;
}

int CEDSFileReader::PrepareLine()
{
    int code = TrimLine();
    if (code != EDS_CODE_OK)
        return code;
    // Only the text after what a continued brace group analysed already.
    const qsizetype from = std::clamp(m_nAnalysedLength, m_nLineStart, m_strLine.size());

    if (!m_bQuotesAnalysed) {
        // A quote in the comment pairs with nothing, so it cannot turn the
        // text before the comment to plain quotes.
        const ST_QUOTE_READING reading = ReadQuotes(m_strLine, from, kEdsLineQuotes);
        m_arrQuotePairs.append(reading.pairs);
        // Only pieces of this one line: a brace group's next line is
        // appended without its line break, and pieces on two lines are
        // plainly meant as such.
        for (qsizetype k = 1; k < reading.pairs.size(); ++k) {
            if (reading.pairs[k].first == reading.pairs[k - 1].second + 1)
                m_arrJoinedQuotes.append({reading.pairs[k - 1].second, reading.pairs[k].first});
        }
        m_nUnpairedQuote = reading.nUnpaired;
        m_bQuotesAnalysed = 1;
    }

    if (!m_bCommentRemoved) {
        qsizetype comment = -1;
        FindOutside(QStringLiteral("$"), from, false, comment);
        if (comment >= 0) {
            if (m_nUnpairedQuote >= 0 && m_nUnpairedQuote <= comment)
                return EDS_CODE_UNTERMINATED_QUOTE;
            m_strLine.truncate(comment);
        } else if (m_nUnpairedQuote >= 0) {
            return EDS_CODE_UNTERMINATED_QUOTE;
        }
        m_bCommentRemoved = 1;
    }

    if (!m_bBracesAnalysed) {
        for (qsizetype i = from; i < m_strLine.size(); ++i) {
            const QChar c = m_strLine[i];
            if ((c != u'{' && c != u'}') || IsInsideSorted(i, m_arrQuotePairs))
                continue;
            if (c == u'{') {
                if (m_nBraceDepth++ == 0)
                    m_nBraceOpen = i;
            } else if (--m_nBraceDepth == 0) {
                m_arrBracePairs.append({m_nBraceOpen, i});
            } else if (m_nBraceDepth < 0) {
                m_arrBracePairs.clear();
                return EDS_CODE_UNOPENED_BRACE;
            }
        }
        if (m_nBraceDepth > 0) {
            m_nAnalysedLength = m_strLine.size();
            return EDS_CODE_BRACES_OPEN;
        }
        m_nAnalysedLength = 0;
        m_bBracesAnalysed = 1;
    }

    code = TrimLine();
    if (code != EDS_CODE_OK)
        return code;

    if (!m_bBlanksRemoved) {
        RemoveBlanks();
        m_bBlanksRemoved = 1;
    }
    return EDS_CODE_OK;
}

int CEDSFileReader::ReadStatement()
{
    int code = EDS_CODE_OK;
    for (;;) {
        code = ReadLine();
        if (code != EDS_CODE_OK)
            break;
        code = PrepareLine();
        if (code == EDS_CODE_BRACES_OPEN) {
            SetReadMode(EDS_READ_APPEND);
            continue;
        }
        if (code != EDS_CODE_OK)
            break;
        if (IsLineEmpty()) {
            SetReadMode(EDS_READ_NEW);
            continue;
        }
        break;
    }
    return ClassifyResult(code);
}

int CEDSFileReader::ClassifyResult(int nCode)
{
    if (m_nState == EDS_STATE_START || m_nState == EDS_STATE_END)
        return EDS_CODE_CLASSIFIED_OUTSIDE;
    if (m_nState < EDS_STATE_START || m_nState > EDS_STATE_END)
        return EDS_CODE_BAD_STATE;
    for (const ST_CLASSIFY_ROW& row : kClassifyRows) {
        if (row.nState != m_nState || row.nCode != nCode)
            continue;
        if (row.nResult)
            return row.nResult;
        const int result = EdsSyntaxStep(row.nClass, *this);
        if (row.bWarning)
            m_bWarning = 1;
        if (row.nReadMode)
            SetReadMode(row.nReadMode);
        return result;
    }
    return nCode;
}

int CEDSFileReader::FindOutside(const QString& searched, qsizetype start, bool bBraces, qsizetype& position) const
{
    position = -1;
    if (!m_bQuotesAnalysed)
        return EDS_CODE_QUOTES_NOT_ANALYSED;
    if (bBraces && !m_bBracesAnalysed)
        return EDS_CODE_BRACES_NOT_ANALYSED;
    qsizetype found = m_strLine.indexOf(searched, start);
    while (found >= 0
           && (IsInsideSorted(found, m_arrQuotePairs) || (bBraces && IsInsideSorted(found, m_arrBracePairs))))
        found = m_strLine.indexOf(searched, found + 1);
    position = found;
    return found >= 0 ? 1 : 0;
}

int CEDSFileReader::FindBrackets(qsizetype& open, qsizetype& close) const
{
    int found = FindOutside(QStringLiteral("["), m_nLineStart, true, open);
    if (found > 1)
        return found;
    if (!found)
        return EDS_CODE_NO_OPEN_BRACKET;
    found = FindOutside(QStringLiteral("]"), open + 1, true, close);
    if (found > 1)
        return found;
    return found ? EDS_CODE_HEADER : EDS_CODE_NO_CLOSE_BRACKET;
}

int CEDSFileReader::FindFieldDelimiter(int& nDelimiter, qsizetype& position) const
{
    nDelimiter = 3;
    position = -1;
    if (!m_bQuotesAnalysed)
        return EDS_CODE_QUOTES_NOT_ANALYSED;
    if (!m_bBracesAnalysed)
        return EDS_CODE_BRACES_NOT_ANALYSED;
    // The nearer of the first "," and the first ";" outside quotes and braces.
    for (qsizetype i = m_nLineStart; i < m_strLine.size(); ++i) {
        const QChar c = m_strLine[i];
        if (c != u',' && c != u';')
            continue;
        if (IsInsideSorted(i, m_arrQuotePairs) || IsInsideSorted(i, m_arrBracePairs))
            continue;
        nDelimiter = c == u',' ? 1 : 2;
        position = i;
        break;
    }
    return EDS_CODE_OK;
}

int CEDSFileReader::ProcessFields()
{
    int nDelimiter = 3;
    qsizetype delimiter = -1;
    int code = FindFieldDelimiter(nDelimiter, delimiter);
    if (code != EDS_CODE_OK)
        return code;

    if (m_nState == EDS_STATE_CONTINUATION) {
        // A header or a new entry where the last field should go on: the
        // entry above never got its ";".
        qsizetype open = -1;
        qsizetype close = -1;
        qsizetype equals = -1;
        code = FindBrackets(open, close);
        const int foundEquals = FindOutside(QStringLiteral("="), m_nLineStart, true, equals);
        if (code == EDS_CODE_HEADER || foundEquals == 1) {
            m_nStatementLine = m_nLineCount - 1;
            return EDS_CODE_NO_SEMICOLON;
        }
    }

    const qsizetype fieldStart = m_nLineStart;
    QString field;
    if (nDelimiter == 3) {
        field = m_strLine.mid(m_nLineStart);
        if (field.isEmpty())
            return EDS_CODE_EMPTY_FIELD;
    } else {
        field = m_strLine.mid(m_nLineStart, delimiter - m_nLineStart);
        code = DeleteFront(delimiter + 1 - m_nLineStart);
        if (code != EDS_CODE_OK)
            return code;
    }

    CEDSEntry* pEntry = m_pCurrentSection ? m_pCurrentSection->m_pCurrentEntry : nullptr;
    if (!pEntry)
        code = EDS_CODE_NO_FIELD;
    else if (m_nState == EDS_STATE_FIELDS)
        code = pEntry->AddField(field);
    else
        code = pEntry->AppendToLastField(field);
    if (pEntry && code == EDS_CODE_OK) {
        if (ReadQuotes(field).bPlainFallback)
            NoteQuotedText(*pEntry, EDS_QUOTED_TEXT_PLAIN);
        if (HoldsJoinedQuotes(fieldStart, fieldStart + field.size()))
            NoteQuotedText(*pEntry, EDS_QUOTED_TEXT_JOINED);
    }

    code = ClassifyResult(code);
    if (code != EDS_CODE_OK)
        return code;
    return ClassifyResult(EDS_CODE_FIELD_COMMA + nDelimiter - 1);
}

bool CEDSFileReader::HoldsJoinedQuotes(qsizetype begin, qsizetype end) const
{
    const auto found = std::lower_bound(m_arrJoinedQuotes.begin(), m_arrJoinedQuotes.end(), begin,
                                        [](const CEdsPositionPair& pair, qsizetype pos) { return pair.first < pos; });
    return found != m_arrJoinedQuotes.end() && found->second < end;
}

void CEDSFileReader::NoteQuotedText(const CEDSEntry& entry, int nKind)
{
    ST_EDS_QUOTED_TEXT note;
    note.nKind = nKind;
    note.nLine = m_nStatementLine;
    note.eSection = m_pCurrentSection ? m_pCurrentSection->m_eKey : EDS_SECTION_NONE;
    note.eKeyword = entry.m_eKeyword;
    note.llNumber = entry.m_llNumber;
    note.nPosition = static_cast<EEDS_FIELD_DATA_POSITION>(entry.m_arrFields.size() - 1);
    // Each note is new: a piece that goes on a field always starts a line
    // of its own, and a later piece of the same line starts the next field.
    // The text is kept whole, so the note is no loss: the import stays clean.
    m_arrQuotedTexts.append(note);
}

void CEDSFileReader::NoteSkipped(int nKind, const QString& section, const QString& keyword)
{
    QString base = keyword.trimmed();
    // Numbered entries are one kind: Assem1 and Assem2 are both Assem.
    if (nKind != EDS_SKIPPED_SECTION && nKind != EDS_SKIPPED_REPEATED_SECTION) {
        qsizetype end = base.size();
        while (end > 1 && base[end - 1].isDigit())
            --end;
        base.truncate(end);
    }
    qsizetype row = 0;
    for (; row < m_arrSkipped.size(); ++row) {
        const ST_EDS_SKIPPED& seen = m_arrSkipped[row];
        if (seen.nKind == nKind && seen.strSection == section && seen.strKeyword == base)
            break;
    }
    if (row == m_arrSkipped.size()) {
        ST_EDS_SKIPPED skipped;
        skipped.nKind = nKind;
        skipped.strSection = section;
        skipped.strKeyword = base;
        skipped.nFirstLine = m_nStatementLine;
        m_arrSkipped.append(skipped);
    }
    // A section counts its entries, one by one as they are skipped.
    if (nKind == EDS_SKIPPED_SECTION || nKind == EDS_SKIPPED_REPEATED_SECTION)
        m_nSkippedSection = row;
    else
        ++m_arrSkipped[row].nCount;
}

int CEDSFileReader::ProcessStatement()
{
    switch (m_nState) {
    case EDS_STATE_START:
        return EDS_CODE_PROCESSED_AT_START;
    case EDS_STATE_HEADER: {
        qsizetype open = -1;
        qsizetype close = -1;
        int code = FindBrackets(open, close);
        if (code == EDS_CODE_HEADER) {
            const QString name = m_strLine.mid(open + 1, close - open - 1);
            if (name.isEmpty())
                return EDS_CODE_EMPTY_SECTION_NAME;
            code = CheckSectionName(name);
            // The name as the file writes it, inner blanks and all.
            const qsizetype close = m_strHeaderAsWritten.indexOf(u']');
            m_strSectionName = close > 0 ? m_strHeaderAsWritten.mid(1, close - 1).simplified() : name;
            m_nSkippedSection = -1;
            if (code == EDS_CODE_NOT_STORED)
                NoteSkipped(EDS_SKIPPED_SECTION, m_strSectionName, QString());
            else if (code == EDS_CODE_REPEATED_SECTION)
                NoteSkipped(EDS_SKIPPED_REPEATED_SECTION, m_strSectionName, QString());
        }
        return ClassifyResult(code);
    }
    case EDS_STATE_SKIP_SECTION: {
        qsizetype open = -1;
        qsizetype close = -1;
        const int code = FindBrackets(open, close);
        // A statement with "=" outside quotes begins an entry of the
        // skipped section; the lines that go on its fields hold none.
        qsizetype equals = -1;
        if (code != EDS_CODE_HEADER && m_nSkippedSection >= 0 && m_nSkippedSection < m_arrSkipped.size()
            && FindOutside(QStringLiteral("="), m_nLineStart, true, equals) == 1)
            ++m_arrSkipped[m_nSkippedSection].nCount;
        return ClassifyResult(code);
    }
    case EDS_STATE_ENTRY: {
        qsizetype equals = -1;
        const int found = FindOutside(QStringLiteral("="), m_nLineStart, true, equals);
        if (found > 1)
            return found;
        if (!found)
            return ClassifyResult(EDS_CODE_NO_EQUALS);
        const QString keyword = m_strLine.mid(m_nLineStart, equals - m_nLineStart);
        const int code = DeleteFront(equals + 1 - m_nLineStart);
        if (code != EDS_CODE_OK)
            return code;
        const int looked = LookupEntryKeyword(keyword);
        static const struct {
            int nCode;
            int nKind;
        } kSkippedEntries[] = {
            {EDS_CODE_NOT_RECOGNISED, EDS_SKIPPED_ENTRY},
            {EDS_CODE_NOT_STORED, EDS_SKIPPED_ENTRY},
            {EDS_CODE_REPEATED_ENTRY, EDS_SKIPPED_REPEATED_ENTRY},
            {EDS_CODE_BAD_NUMBER, EDS_SKIPPED_BAD_NUMBER},
        };
        for (const auto& row : kSkippedEntries) {
            if (row.nCode == looked)
                NoteSkipped(row.nKind, m_strSectionName, keyword);
        }
        return ClassifyResult(looked);
    }
    case EDS_STATE_SKIP_ENTRY: {
        qsizetype semicolon = -1;
        const int found = FindOutside(QStringLiteral(";"), m_nLineStart, true, semicolon);
        if (found > 1)
            return found;
        return ClassifyResult(found ? EDS_CODE_SEMICOLON : EDS_CODE_NO_SEMICOLON);
    }
    case EDS_STATE_FIELDS:
    case EDS_STATE_CONTINUATION:
        return ProcessFields();
    case EDS_STATE_END:
        return EDS_CODE_FINISHED;
    default:
        return EDS_CODE_BAD_STATE;
    }
}

int CEDSFileReader::CheckSectionName(const QString& name)
{
    const ST_SECTION_NAME* pFound = nullptr;
    for (int kind = 1; kind <= 3 && !pFound; ++kind) {
        for (const ST_SECTION_NAME& row : kSectionNames) {
            if (row.nKind == kind && name == GetEdsSectionKeyword(row.eKey)) {
                pFound = &row;
                break;
            }
        }
    }
    if (!pFound)
        return EDS_CODE_NOT_STORED;
    m_eCurrentSection = pFound->eKey;
    if (m_mapSections.count(pFound->eKey))
        return EDS_CODE_REPEATED_SECTION;
    if (pFound->nKind == 1) {
        auto mandatory = std::find_if(m_arrMandatorySections.begin(), m_arrMandatorySections.end(),
                                      [pFound](const auto& row) { return row.first == pFound->eKey; });
        if (mandatory != m_arrMandatorySections.end())
            mandatory->second = 1;
        else
            m_arrMandatorySections.prepend({pFound->eKey, 1});
    }
    auto pSection = std::make_unique<CEDSSection>(pFound->nKind, pFound->eKey);
    m_pCurrentSection = pSection.get();
    m_mapSections.emplace(pFound->eKey, std::move(pSection));
    return EDS_CODE_RECOGNISED;
}

int CEDSFileReader::LookupEntryKeyword(const QString& keyword)
{
    if (!m_pCurrentSection)
        return EDS_CODE_NOT_RECOGNISED;
    QString numberText;
    for (const ST_EDS_KEYWORD& row : m_pCurrentSection->GetKeywordTable(CEDSSection::SKIPPED_GROUP)) {
        if (MatchKeyword(keyword, QString::fromLatin1(row.keyword), numberText))
            return EDS_CODE_NOT_STORED;
    }
    for (int group = 1; group <= 3; ++group) {
        for (const ST_EDS_KEYWORD& row : m_pCurrentSection->GetKeywordTable(group)) {
            if (!MatchKeyword(keyword, QString::fromLatin1(row.keyword), numberText))
                continue;
            qint64 number = 1;
            if (numberText.isEmpty()) {
                if (std::find(std::begin(kNumberOptional), std::end(kNumberOptional), row.eKey)
                    == std::end(kNumberOptional))
                    return EDS_CODE_BAD_NUMBER;
            } else if (!ParseDecimalInt64(numberText, number)) {
                return EDS_CODE_BAD_NUMBER;
            }
            const int code = m_pCurrentSection->CreateEntry(group, row.eKey, number);
            if (code == EDS_CODE_RECOGNISED)
                m_pCurrentSection->m_pCurrentEntry->m_nLine = m_nStatementLine;
            return code;
        }
    }
    return EDS_CODE_NOT_RECOGNISED;
}

int CEDSFileReader::CheckMandatory(EEDS_SECTION_ALL& eSection, EEDS_ENTRY_ALL& eEntry) const
{
    for (const auto& section : m_arrMandatorySections) {
        eSection = section.first;
        if (!section.second)
            return EDS_CODE_MISSING_SECTION;
        const CEDSSection* pSection = GetSection(section.first);
        if (!pSection)
            continue;
        for (const auto& entry : pSection->m_arrMandatoryEntries) {
            if (!entry.second) {
                eEntry = entry.first;
                return EDS_CODE_MISSING_ENTRY;
            }
        }
    }
    return EDS_CODE_OK;
}

CEDSSection* CEDSFileReader::GetSection(EEDS_SECTION_ALL eKey) const
{
    const auto found = m_mapSections.find(eKey);
    return found == m_mapSections.end() ? nullptr : found->second.get();
}

QString CEDSFileReader::GetFieldText(EEDS_ENTRY_ALL eKeyword, qint64 llNumber, EEDS_FIELD_DATA_POSITION nPosition) const
{
    const CEDSSection* pParams = GetSection(EDS_SECTION_PARAMS);
    return pParams ? pParams->GetFieldText(eKeyword, llNumber, nPosition) : QString();
}

CEDSEntry* CEDSFileReader::FindParamEntry(EEDS_ENTRY_ALL eKeyword, qint64 llNumber) const
{
    const CEDSSection* pParams = GetSection(EDS_SECTION_PARAMS);
    return pParams ? pParams->FindEntry(eKeyword, llNumber) : nullptr;
}

void CEDSFileReader::GetFieldList(EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eKeyword, qint64 llNumber,
                                  QStringList& fields) const
{
    const CEDSSection* pSection = GetSection(eSection);
    if (pSection)
        pSection->GetFieldList(eKeyword, llNumber, fields);
    else
        fields = QStringList{QString()};
}
