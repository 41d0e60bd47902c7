#include "paraminfo/ParamOpening.h"

#include "platform/CheckedIndex.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <climits>

namespace {

// Validation error code -> message id.
const std::pair<int, int> s_errorCodes[] = {
    {11, 63125}, {12, 63145}, {13, 63126}, {14, 63146}, {15, 63333}, {16, 63127}, {17, 63147},
    {18, 63128}, {19, 63148}, {20, 63334}, {21, 63313}, {23, 63326}, {24, 63149}, {25, 63327},
    {26, 63150}, {27, 63335}, {35, 63351}, {40, 63352}, {55, 63224}, {56, 63225}, {57, 63226},
};

// The section's parts of that type whose labels match part-name pattern n.
int CountGenerated(CMSF_Profile_SectionInfo* pSection, quint32 dwPartType, int nPattern,
                   CMSF_Profile_PartArray* pMatches)
{
    CMSF_Profile_PartArray parts;
    pSection->Get(dwPartType, parts);
    return CountPInfoParts(nPattern, parts, pMatches);
}

}  // namespace

std::map<int, int>& GetParamErrorCodeMap()
{
    static std::map<int, int> s_map;
    return s_map;
}

void FillParamErrorCodeMap()
{
    std::map<int, int>& map = GetParamErrorCodeMap();
    for (const auto& pair : s_errorCodes)
        map.insert(pair);
}

QString BuildLayoutMessage()
{
    QString text = LoadResourceString(IDS_PINFO_LAYOUT) + QStringLiteral("\n\n");
    for (unsigned id = IDS_PINFO_LAYOUT_LINE_FIRST; id <= IDS_PINFO_LAYOUT_LINE_LAST; ++id) {
        if (id != IDS_PINFO_LAYOUT_LINE_FIRST)
            text += QLatin1Char('\n');
        text += LoadResourceString(id);
    }
    return text;
}

QList<int> ParseColumnWidths(const QString& text, const QString& separators, int nCols, int nDefaultWidth)
{
    QList<int> widths;
    QString token;
    auto take = [&]() {
        if (token.isEmpty())
            return;  // separators in a row give no token
        bool digits = true;
        for (QChar c : std::as_const(token))
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        bool ok = false;
        const qulonglong value = token.toULongLong(&ok, 10);
        widths.append(digits && ok && value <= INT_MAX ? static_cast<int>(value) : nDefaultWidth);
        token.clear();
    };
    for (QChar c : text) {
        if (separators.contains(c))
            take();
        else
            token += c;
    }
    take();
    if (widths.size() > nCols)
        widths.resize(nCols);
    return widths;
}

void InitParamRow(CParamRowSet& rows, qsizetype i, const IParamOwnerGrid* pDialog)
{
    _ST_PARAM_INFO& row = CheckedAt(rows.m_arrRows, i);
    row = _ST_PARAM_INFO();
    row.strDataType = QStringLiteral(" ");
    const auto nOwner = static_cast<qint32>(i);
    row.pRangeDlg = std::make_unique<DialogRangeSet>(pDialog, nOwner);
    row.pStructDlg = std::make_unique<DialogStructSet>(pDialog, nOwner);
    row.pEnumDlg = std::make_unique<DialogEnumSet>(pDialog, nOwner);
}

void InitEmptyRows(CParamRowSet& rows, const IParamOwnerGrid* pDialog)
{
    while (!rows.m_arrRows.isEmpty())
        rows.DeleteParamRow(rows.m_arrRows.size() - 1);
    rows.m_arrRows.resize(PINFO_EMPTY_ROW_COUNT);
    for (qsizetype i = 0; i < PINFO_EMPTY_ROW_COUNT; ++i)
        InitParamRow(rows, i, pDialog);
}

_ST_PARAM_OPENING OpenParamRows(CParamRowSet& rows, CMSF_Profile_ProfileData* pProfile, const IParamOwnerGrid* pDialog)
{
    _ST_PARAM_OPENING opening;
    // The layout, and below it what in this profile breaks it.
    auto refuse = [&opening](int nOutcome, unsigned nStyle, const QString& fault) {
        opening.nOutcome = nOutcome;
        opening.nResult = -1;
        opening.strMessage = BuildLayoutMessage();
        if (!fault.isEmpty())
            opening.strMessage += QStringLiteral("\n\n") + fault;
        opening.nStyle = nStyle;
        return opening;
    };

    rows.m_arrCommIfSections.clear();
    rows.m_arrBlockSections.clear();
    if (pProfile) {
        pProfile->Get(SECTIONTYPE_COMM_IF, rows.m_arrCommIfSections);
        pProfile->Get(SECTIONTYPE_BLOCK, rows.m_arrBlockSections);
    }
    if (rows.m_arrCommIfSections.isEmpty() || rows.m_arrBlockSections.isEmpty()) {
        opening.nOutcome = PINFO_OPEN_NO_SECTION;
        opening.nResult = -1;
        opening.nMessageId = IDS_PINFO_NO_SECTION;
        opening.nStyle = MB_OK;
        return opening;
    }
    QString misplaced;
    if (HasMisplacedPInfoPart(rows.m_arrCommIfSections, rows.m_arrBlockSections, &misplaced))
        return refuse(PINFO_OPEN_MISPLACED, MB_OK,
                      FormatResourceMessage({QLatin1Char('"') + misplaced + QLatin1Char('"')}, IDS_PINFO_FAULT_PLACE));

    CMSF_Profile_SectionInfo* pCommIf = rows.m_arrCommIfSections.first();
    CMSF_Profile_SectionInfo* pBlock = rows.m_arrBlockSections.first();
    CMSF_Profile_PartArray blockParts;
    CMSF_Profile_PartArray messageParts;
    opening.nGroupParts = CountGenerated(pCommIf, PARTTYPE_COMM_IF_PARAMETER, 1, nullptr);
    opening.nBlockParts = CountGenerated(pBlock, PARTTYPE_BLOCK_PARAMETER, 0, &blockParts);
    opening.nMessageParts = CountGenerated(pCommIf, PARTTYPE_MESSAGE, 2, &messageParts);

    if (opening.nGroupParts > 0 && opening.nBlockParts == 1 && opening.nMessageParts == 1) {
        rows.m_pBlockDataPart = blockParts.first();
        rows.m_pMessageDataPart = messageParts.first();
        CParamReader reader(rows, pDialog);
        if (!reader.VerifyParamData())
            return refuse(PINFO_OPEN_UNREADABLE, MB_OK | MB_ICONINFORMATION, reader.GetFaultText());
        if (!reader.VerifyKeptItems() || !reader.VerifyKeptMembers())
            return refuse(PINFO_OPEN_UNKEPT, MB_OK | MB_ICONINFORMATION, reader.GetFaultText());
        reader.ReadParamData();
        opening.nOutcome = PINFO_OPEN_READ;
        opening.stAutoSetting = reader.m_stAutoSetting;
        return opening;
    }
    if (opening.nGroupParts == 0 && opening.nBlockParts == 0 && opening.nMessageParts == 0) {
        InitEmptyRows(rows, pDialog);
        opening.nOutcome = PINFO_OPEN_EMPTY;
        return opening;
    }
    return refuse(PINFO_OPEN_INCOMPLETE, MB_OK,
                  FormatResourceMessage({QString::number(opening.nGroupParts), QString::number(opening.nBlockParts),
                                         QString::number(opening.nMessageParts)},
                                        IDS_PINFO_FAULT_PART_COUNTS));
}

QStringList FormatParamRows(const CParamRowSet& rows)
{
    QStringList lines;
    for (const _ST_PARAM_INFO& r : rows.m_arrRows) {
        lines << QStringList{r.strAddress,    r.strDataType,   r.strCategory, r.strName,
                             r.strComment,    r.strMinInc,     r.strEngUnit,  r.strDefault,
                             QString::number(r.nRangeFlag),    r.strRangeLower, r.strRangeUpper,
                             QString::number(r.nStructFlag),   QString::number(r.nEnumFlag)}
                     .join(u'|');
        if (r.pRangeDlg)
            lines << QStringLiteral("  range ") + r.pRangeDlg->GetLowerBound() + u'|' + r.pRangeDlg->GetUpperBound();
        if (r.pEnumDlg)
            for (const _ST_ENUM_INFO& e : r.pEnumDlg->m_arrEntries)
                lines << QStringLiteral("  entry ") + e.strCode + u'|' + e.strName;
        if (r.pStructDlg)
            for (const _ST_STRUCT_INFO& m : r.pStructDlg->m_arrMembers)
                lines << QStringLiteral("  member ")
                             + QStringList{m.strName,    m.strDataType, m.strOffset,  m.strDefault,
                                           m.strMinInc,  m.strEngUnit,  m.strComment, QString::number(m.nRangeFlag),
                                           QString::number(m.nEnumFlag)}
                                   .join(u'|');
    }
    return lines;
}
