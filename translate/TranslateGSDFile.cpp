#include "translate/TranslateGSDFile.h"

#include "model/ProfileModel.h"
#include "platform/DisplayText.h"
#include "platform/StringTable.h"
#include "translate/GsdParameters.h"
#include "translate/GsdReader.h"
#include "translate/GsdTextLists.h"
#include "translate/TranslateOutput.h"
#include "translate/TranslateUtil.h"

#include <algorithm>
#include <exception>

namespace {

const char* const kMandatoryKeywords[] = {"Vendor_Name", "Model_Name"};

constexpr unsigned IDS_GSD_LEFT_OUT_HEADER = 40120;
constexpr unsigned IDS_GSD_NOTICE_HEADER = 40128;

// Modules of which some lines were read all the same: a line of its own
// says which keywords.
constexpr int GSD_LEFT_OUT_MODULE_PART_TAKEN = -GSD_LEFT_OUT_MODULE;
// Diagnosis texts that stood inside diagnosis areas: the line names the
// areas' parts, which lack them and may be left without elements.
constexpr int GSD_LEFT_OUT_DIAGNOSIS_TEXT_IN_AREA = -GSD_LEFT_OUT_DIAGNOSIS_TEXT;

struct ST_LEFT_OUT_TEXT {
    int nKind;
    unsigned id;  // inserts: keyword, count, first line, the items left out
};

constexpr ST_LEFT_OUT_TEXT kLeftOutTexts[] = {
    {GSD_LEFT_OUT_DIAGNOSIS_TEXT, 40121},
    {GSD_LEFT_OUT_DIAGNOSIS_TEXT_IN_AREA, 40139},
    {GSD_LEFT_OUT_MODULE_PARAMETER, 40122},
    {GSD_LEFT_OUT_QUOTED_TEXT, 40123},
    {GSD_LEFT_OUT_STRAY_QUOTE, 40124},
    {GSD_LEFT_OUT_VALUES_PAST_TEXT, 40125},
    {GSD_LEFT_OUT_MODULE, 40135},
    {GSD_LEFT_OUT_MODULE_PART_TAKEN, 40136},
    {GSD_LEFT_OUT_KEYWORD, 40134},
};

// A text kept whole but read in a way the file may not mean: no loss.
bool IsNoticeKind(int nKind)
{
    return nKind == GSD_LEFT_OUT_QUOTED_TEXT;
}

// A text the conversion takes but could not take whole.
bool IsCutTextKind(int nKind)
{
    return nKind == GSD_LEFT_OUT_STRAY_QUOTE || nKind == GSD_LEFT_OUT_VALUES_PAST_TEXT;
}

// The kinds whose lines name lines of the file, each leading to what its
// first line made.
bool IsQuotedTextKind(int nKind)
{
    return nKind == GSD_LEFT_OUT_QUOTED_TEXT || nKind == GSD_LEFT_OUT_STRAY_QUOTE
        || nKind == GSD_LEFT_OUT_VALUES_PAST_TEXT;
}

// The place a line of the output pane leads to.
_ST_KVD_CHECK_MESSAGE LeftOutLocation(const ST_GSD_LEFT_OUT& row)
{
    _ST_KVD_CHECK_MESSAGE message;
    CMSF_Profile_PartInfo* pPart = row.pElem ? row.pElem->m_pParentPart.Get() : row.pPart;
    if (!pPart)
        return message;
    message.strPart = pPart->m_strLabel;
    if (pPart->m_pParentSection)
        message.strSection = pPart->m_pParentSection->m_strLabel;
    // An element's row is reached by its label: a place without a column in
    // the first row names the part.
    if (row.pElem) {
        message.nRow = std::max<qsizetype>(0, pPart->m_arrElems.indexOf(row.pElem));
        message.nItemType = ITEMTYPE_LABEL;
    }
    return message;
}

}  // namespace

CTranslateGSDFile::CTranslateGSDFile() : m_pOutput(GetTranslateOutput()) {}

CTranslateGSDFile::~CTranslateGSDFile() = default;

int CTranslateGSDFile::Parse()
{
    m_nStatus = TRANSLATE_STATUS_NONE;
    m_arrArguments.clear();
    if (!IsInputOpen()) {
        m_nStatus = TRANSLATE_STATUS_NOT_READABLE;
        return 0;
    }

    QStringList missing;
    for (const char* keyword : kMandatoryKeywords)
        missing.append(QString::fromLatin1(keyword));
    BeginPass();
    while (!missing.isEmpty() && IsInputGood()) {
        const QString keyword = GetGsdKeyword(ReadLogicalLine(*this));
        for (qsizetype i = 0; i < missing.size(); ++i) {
            if (keyword.compare(missing[i], Qt::CaseInsensitive) == 0) {
                missing.removeAt(i);
                break;
            }
        }
    }
    if (missing.isEmpty())
        return 1;

    m_nStatus = TRANSLATE_STATUS_MISSING;
    m_arrArguments = {m_strPath, GetFileExtension(), missing.join(u' ')};
    return 0;
}

int CTranslateGSDFile::Convert(CMSF_Profile_ProfileData* pProfile)
{
    m_nStatus = TRANSLATE_STATUS_NONE;
    m_arrArguments.clear();
    if (!pProfile || !IsInputOpen()) {
        m_nStatus = TRANSLATE_STATUS_NOT_READABLE;
        return 0;
    }

    // Lines of an earlier import would lead into a profile that is gone.
    if (m_pOutput) {
        m_pOutput->ResetOutputList();
        m_pOutput->ClearCheckMessages();
    }
    m_arrLeftOut.clear();
    m_arrModuleReferences.clear();
    m_pBlockSection = pProfile->FindSection(QStringLiteral("BlockSection"));
    m_pCommIfSection = pProfile->FindSection(QStringLiteral("CommIfSection"));
    // A foreign file can hold values that the profile model refuses; what
    // was converted up to there stays, and the user is told it is incomplete.
    try {
        ConvertPrmTexts(*this);
        ConvertExtUserPrmData(*this);
        ConvertDiagnosisAreas(*this);
        ConvertReferencesAndModules(*this);
        FillGsdInfoParts(*this, pProfile);
        NoteUnconvertedLines(*this);
    } catch (const std::exception&) {
        m_nStatus = TRANSLATE_STATUS_CONVERT;
    } catch (...) {
        m_nStatus = TRANSLATE_STATUS_CONVERT;
    }
    ReportLeftOut();

    if (m_nStatus == TRANSLATE_STATUS_CONVERT) {
        m_arrArguments = {GetFileExtension(), QStringLiteral("Profibus")};
        return 0;
    }
    return 1;
}

void CTranslateGSDFile::BeginPass()
{
    if (!IsInputOpen())
        return;
    if (m_nTextEncoding == 0)
        DecideTextEncoding();
    RewindInput();
    m_nLinesRead = 0;
    m_nLogicalLine = 0;
}

bool CTranslateGSDFile::IsInputGood()
{
    return IsInputOpen() && !IsInputAtEnd();
}

bool CTranslateGSDFile::ReadTextLine(QString& line)
{
    const bool bFirstLine = IsInputAtStart();
    QByteArrayView bytes;
    if (!ReadLine(bytes)) {
        line.clear();
        return false;
    }
    ++m_nLinesRead;
    // A byte-order mark would otherwise stick to the first keyword.
    if (bFirstLine && m_nTextEncoding == DESCRIPTION_TEXT_UTF8 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    line = DecodeDescriptionText(bytes, m_nTextEncoding);
    return true;
}

void CTranslateGSDFile::DecideTextEncoding()
{
    // A line feed cannot lie inside a UTF-8 sequence, so checking line by
    // line checks the whole file; a sequence cut short at a line's end is
    // invalid too.
    RewindInput();
    m_nTextEncoding = DESCRIPTION_TEXT_UTF8;
    QByteArrayView bytes;
    while (ReadLine(bytes)) {
        if (!bytes.isValidUtf8()) {
            m_nTextEncoding = DESCRIPTION_TEXT_WINDOWS_1252;
            break;
        }
    }
}

void CTranslateGSDFile::NoteLeftOut(const ST_GSD_LEFT_OUT& what)
{
    if (IsCutTextKind(what.nKind))
        m_nStatus = TRANSLATE_STATUS_CONVERT;
    for (ST_GSD_LEFT_OUT& row : m_arrLeftOut) {
        // Keywords are one whatever their case: the first spelling names them.
        if (row.nKind == what.nKind && row.strKeyword.compare(what.strKeyword, Qt::CaseInsensitive) == 0) {
            row.nCount += what.nCount;
            row.arrItems += what.arrItems;
            // The line leads to the first part it names.
            if (!row.pPart)
                row.pPart = what.pPart;
            for (const QString& keyword : what.arrTaken) {
                if (!row.arrTaken.contains(keyword, Qt::CaseInsensitive))
                    row.arrTaken.append(keyword);
            }
            return;
        }
    }
    m_arrLeftOut.append(what);
}

void CTranslateGSDFile::SplitValues(const QString& line, QStringList& values)
{
    const qsizetype first = values.size();
    const int quotes = SplitGsdValues(line, values);
    if (quotes & GSD_SPLIT_PLAIN_QUOTES)
        NoteQuotedText(GSD_LEFT_OUT_QUOTED_TEXT, line);
    // A text cut at a stray quote leaves pieces behind too; its line is
    // already named for that cut.
    if (quotes & GSD_SPLIT_STRAY_QUOTE)
        NoteQuotedText(GSD_LEFT_OUT_STRAY_QUOTE, line);
    else if (HoldsValuesPastItsText(line, values.mid(first)))
        NoteQuotedText(GSD_LEFT_OUT_VALUES_PAST_TEXT, line);
}

void CTranslateGSDFile::NoteQuotedText(int nKind, const QString& line)
{
    ST_GSD_LEFT_OUT what;
    what.nKind = nKind;
    what.strKeyword = GetGsdKeyword(line);
    what.nFirstLine = GetLineNumber();
    what.nCount = 1;
    what.arrItems = {QString::number(what.nFirstLine)};
    NoteLeftOut(what);
}

// A kind's line names the first line it holds, so it leads to what that
// line made.
void CTranslateGSDFile::PlaceQuotedText(CMSF_Profile_ElemInfo* pElem)
{
    for (ST_GSD_LEFT_OUT& row : m_arrLeftOut) {
        if (IsQuotedTextKind(row.nKind) && !row.pElem && row.nFirstLine == m_nLogicalLine)
            row.pElem = pElem;
    }
}

void CTranslateGSDFile::PlaceQuotedText(const QString& keyword, CMSF_Profile_ElemInfo* pElem)
{
    for (ST_GSD_LEFT_OUT& row : m_arrLeftOut) {
        if (IsQuotedTextKind(row.nKind) && !row.pElem
            && row.strKeyword.compare(keyword, Qt::CaseInsensitive) == 0)
            row.pElem = pElem;
    }
}

// One line per kind and keyword, in the order the file first holds them,
// in two groups with a header each: what was left out, then what was taken
// whole but read in a way the file may not mean. Line n of the pane leads
// to check message n - 1, so the second header gets one that leads nowhere.
void CTranslateGSDFile::ReportLeftOut()
{
    if (m_arrLeftOut.isEmpty() || !m_pOutput)
        return;
    QList<ST_GSD_LEFT_OUT> rows = m_arrLeftOut;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ST_GSD_LEFT_OUT& a, const ST_GSD_LEFT_OUT& b) { return a.nFirstLine < b.nFirstLine; });
    bool bFirstGroup = true;
    for (const bool bNotices : {false, true}) {
        bool bHeader = false;
        for (const ST_GSD_LEFT_OUT& row : std::as_const(rows)) {
            if (IsNoticeKind(row.nKind) != bNotices)
                continue;
            if (!bHeader) {
                if (!bFirstGroup)
                    m_pOutput->AddCheckMessage(_ST_KVD_CHECK_MESSAGE());
                const unsigned header = bNotices ? IDS_GSD_NOTICE_HEADER : IDS_GSD_LEFT_OUT_HEADER;
                m_pOutput->AddOutputLine(LoadResourceString(header));
                bHeader = true;
                bFirstGroup = false;
            }
            int nTextKind = row.nKind;
            if (row.nKind == GSD_LEFT_OUT_MODULE && !row.arrTaken.isEmpty())
                nTextKind = GSD_LEFT_OUT_MODULE_PART_TAKEN;
            else if (row.nKind == GSD_LEFT_OUT_DIAGNOSIS_TEXT && !row.arrItems.isEmpty())
                nTextKind = GSD_LEFT_OUT_DIAGNOSIS_TEXT_IN_AREA;
            unsigned id = 0;
            for (const ST_LEFT_OUT_TEXT& text : kLeftOutTexts) {
                if (text.nKind == nTextKind)
                    id = text.id;
            }
            // The line holds the whole list: the pane cuts what it shows, and
            // a copy of the line gives every name.
            const QString line = FormatKeptLine(
                LoadResourceString(id),
                {row.strKeyword, QString::number(row.nCount), QString::number(row.nFirstLine),
                 row.arrItems.join(QStringLiteral(", ")), row.arrTaken.join(QStringLiteral(", "))});
            m_pOutput->AddCheckMessage(LeftOutLocation(row));
            m_pOutput->AddOutputLine(line);
        }
    }
}
