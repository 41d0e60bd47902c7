#include "paraminfo/ParamOpening.h"

#include "model/ProfileReader.h"
#include "model/ProfileXmlWriter.h"
#include "model/RangeValue.h"
#include "paraminfo/LabelIndex.h"
#include "paraminfo/ParamWriting.h"
#include "platform/CheckedIndex.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QHash>
#include <QSet>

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

// Two parts of the section under one label that the editor gives its own
// part, in any letter case or of any type: its finds by label could take
// either. The refusal names both; empty when there are none.
QString DescribeSecondPart(const CMSF_Profile_SectionInfo* pSection, bool bCommIf)
{
    const CMSF_Profile_PartArray& parts = pSection->m_arrParts;
    // The parts after each one, for the first of them under its label: the
    // index then holds parts i + 1 onwards.
    CFirstByLabel<CMSF_Profile_PartInfo> later(parts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const CMSF_Profile_PartInfo* pFirst = parts[i];
        later.Remove(parts[i]);
        for (int nPattern : PInfoOwnPatterns(bCommIf)) {
            if (!MatchPInfoPartNameAnyCase(pFirst->m_strLabel, nPattern))
                continue;
            if (const CMSF_Profile_PartInfo* pSecond = later.Find(pFirst->m_strLabel)) {
                return FormatResourceMessage(
                    {QuotedText(pSection->m_strLabel), QuotedText(pFirst->m_strLabel),
                     GetPartTypeName(pFirst->m_dwPartType), QuotedText(pSecond->m_strLabel),
                     GetPartTypeName(pSecond->m_dwPartType), GetPartTypeName(PInfoPartType(nPattern)),
                     QuotedText(PInfoPartSpelling(pFirst->m_strLabel, nPattern))},
                    IDS_PINFO_SECOND_PART);
            }
        }
    }
    return QString();
}

// Before anything was generated: the first part of the section under a label
// the editor gives its own parts, which OK would take for its own (an
// enumeration part it empties) or write its own beside.
QString DescribeOwnLabel(const CMSF_Profile_SectionInfo* pSection, bool bCommIf)
{
    for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
        for (int nPattern : PInfoOwnPatterns(bCommIf))
            if (MatchPInfoPartNameAnyCase(pPart->m_strLabel, nPattern))
                return FormatResourceMessage({QuotedText(pPart->m_strLabel), GetPartTypeName(pPart->m_dwPartType),
                                              GetPartTypeName(PInfoPartType(nPattern)),
                                              QuotedText(PInfoPartSpelling(pPart->m_strLabel, nPattern))},
                                             IDS_PINFO_FOREIGN_PART);
    return QString();
}

bool IsEmptyMember(const CMSF_Profile_ElemInfo* pElem)
{
    return pElem->m_arrItems.isEmpty() && pElem->m_strLabel.isEmpty();
}

// Values as a refusal shows them; with bKinds each says which value
// element the file holds it in.
QString ValuesShown(const QList<ST_PROFILE_XML_VALUE>& values, bool bKinds)
{
    QStringList shown;
    for (const ST_PROFILE_XML_VALUE& value : values) {
        QString text = QuotedText(value.strText);
        if (bKinds && value.dwElement < 5)
            text += QStringLiteral(" as <%1>").arg(QString::fromLatin1(MSF_PROFILE_VALUE_ELEM_NAMES[value.dwElement]));
        shown << text;
    }
    return shown.join(QStringLiteral(", "));
}

// The first item of the member that the written member does not hold as
// it stands: kind of value element and text, as the file would hold them.
QString DescribeItemChange(const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElem,
                           const CMSF_Profile_ElemInfo* pWritten)
{
    QHash<quint32, int> seen;
    for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
        if (!pItem)
            continue;
        const int nOccurrence = seen[pItem->m_dwItemType]++;
        CMSF_Profile_ItemInfo* pSame = nullptr;
        int nFound = 0;
        for (CMSF_Profile_ItemInfo* pOther : pWritten->m_arrItems) {
            if (pOther && pOther->m_dwItemType == pItem->m_dwItemType && nFound++ == nOccurrence) {
                pSame = pOther;
                break;
            }
        }
        const QList<ST_PROFILE_XML_VALUE> found = GetProfileXmlValues(*pItem, 0);
        QString expected = QStringLiteral("no such item");
        bool bKinds = false;
        // A member default of one blank stands for none: the structure part
        // carries no DEFAULT for it, so its block member comes back without.
        if (!pSame && pItem->m_dwItemType == ITEMTYPE_DEFAULT && found.size() == 1
            && found.first().strText.trimmed().isEmpty())
            continue;
        if (pSame) {
            const QList<ST_PROFILE_XML_VALUE> written = GetProfileXmlValues(*pSame, 0);
            bool bSameTexts = found.size() == written.size();
            bool bSameKinds = bSameTexts;
            for (qsizetype v = 0; bSameTexts && v < found.size(); ++v) {
                bSameTexts = found[v].strText == written[v].strText;
                bSameKinds = bSameKinds && found[v].dwElement == written[v].dwElement;
            }
            if (bSameTexts && bSameKinds && GetProfileItemIndex(*pItem) == GetProfileItemIndex(*pSame))
                continue;
            // Where only the value element differs, say which.
            bKinds = bSameTexts && !bSameKinds;
            expected = ValuesShown(written, bKinds);
        }
        return FormatResourceMessage({QuotedText(pPart->m_strLabel), QuotedText(pElem->m_strLabel),
                                      GetItemTypeName(pItem->m_dwItemType), ValuesShown(found, bKinds), expected},
                                     IDS_PINFO_WRITTEN_OTHERWISE);
    }
    return QString();
}

// The part types that OK's removal, generation and automatic-setting
// elements touch; parts of other types it leaves as they are.
bool IsWrittenPartType(quint32 dwPartType)
{
    switch (dwPartType) {
    case PARTTYPE_COMM_IF_INFO:
    case PARTTYPE_COMM_IF_PARAMETER:
    case PARTTYPE_MESSAGE:
    case PARTTYPE_STRUCT:
    case PARTTYPE_BLOCK_PARAMETER:
    case PARTTYPE_ENUM:
        return true;
    default:
        return false;
    }
}

// The first part, member or item of the section that OK, tried on a copy,
// would not write back as it stands; empty when it writes all of it back.
// What OK adds is not looked at.
QString DescribeWriteChange(const CMSF_Profile_SectionInfo* pSection, const CMSF_Profile_SectionInfo* pWritten)
{
    QSet<const CMSF_Profile_PartInfo*> usedParts;
    for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
        if (!IsWrittenPartType(pPart->m_dwPartType))
            continue;
        CMSF_Profile_PartInfo* pSame = nullptr;
        for (CMSF_Profile_PartInfo* pOther : pWritten->m_arrParts) {
            if (pOther->m_dwPartType == pPart->m_dwPartType && pOther->m_strLabel == pPart->m_strLabel
                && !usedParts.contains(pOther)) {
                pSame = pOther;
                break;
            }
        }
        if (!pSame)
            return FormatResourceMessage({QuotedText(pPart->m_strLabel),
                                          QStringLiteral("a %1 part").arg(GetPartTypeName(pPart->m_dwPartType)),
                                          QStringLiteral("the part as it stands after OK")},
                                         IDS_PINFO_UNKEPT_PART);
        usedParts.insert(pSame);
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        CMSF_Profile_ElemArray written;
        pSame->GetElems(written);
        written.removeIf(IsEmptyMember);
        // The written members by label, each taken once, in order.
        QHash<QString, QList<CMSF_Profile_ElemInfo*>> byLabel;
        for (CMSF_Profile_ElemInfo* pOther : std::as_const(written))
            byLabel[pOther->m_strLabel].append(pOther);
        QSet<const CMSF_Profile_ElemInfo*> usedMembers;
        qsizetype nPosition = 0;
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            if (IsEmptyMember(pElem))
                continue;
            const qsizetype nAt = nPosition++;
            QList<CMSF_Profile_ElemInfo*>& same = byLabel[pElem->m_strLabel];
            if (same.isEmpty()) {
                // What OK writes where the member stood, when that is new.
                const CMSF_Profile_ElemInfo* pInstead = nAt < written.size() ? written[nAt] : nullptr;
                if (pInstead && !usedMembers.contains(pInstead))
                    return FormatResourceMessage({QuotedText(pPart->m_strLabel), QuotedText(pElem->m_strLabel),
                                                  QuotedText(pInstead->m_strLabel)},
                                                 IDS_PINFO_MEMBER_RELABELLED);
                return FormatResourceMessage({QuotedText(pPart->m_strLabel), QuotedText(pElem->m_strLabel)},
                                             IDS_PINFO_MEMBER_NOT_WRITTEN);
            }
            CMSF_Profile_ElemInfo* pMember = same.takeFirst();
            usedMembers.insert(pMember);
            const QString change = DescribeItemChange(pPart, pElem, pMember);
            if (!change.isEmpty())
                return change;
        }
    }
    return QString();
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
    quint32 dwMisplacedType = PARTTYPE_UNKNOW_PART;
    int nPattern = -1;
    if (HasMisplacedPInfoPart(rows.m_arrCommIfSections, rows.m_arrBlockSections, &misplaced, &dwMisplacedType,
                              &nPattern))
        return refuse(PINFO_OPEN_MISPLACED, MB_OK,
                      FormatResourceMessage({QuotedText(misplaced), GetPartTypeName(dwMisplacedType),
                                             GetPartTypeName(PInfoPartType(nPattern))},
                                            IDS_PINFO_FAULT_PLACE));

    CMSF_Profile_SectionInfo* pCommIf = rows.m_arrCommIfSections.first();
    CMSF_Profile_SectionInfo* pBlock = rows.m_arrBlockSections.first();
    CMSF_Profile_PartArray blockParts;
    CMSF_Profile_PartArray messageParts;
    opening.nGroupParts = CountGenerated(pCommIf, PARTTYPE_COMM_IF_PARAMETER, 1, nullptr);
    opening.nBlockParts = CountGenerated(pBlock, PARTTYPE_BLOCK_PARAMETER, 0, &blockParts);
    opening.nMessageParts = CountGenerated(pCommIf, PARTTYPE_MESSAGE, 2, &messageParts);

    const bool bRead = opening.nGroupParts > 0 && opening.nBlockParts == 1 && opening.nMessageParts == 1;
    const bool bEmpty = opening.nGroupParts == 0 && opening.nBlockParts == 0 && opening.nMessageParts == 0;
    // Where the parts are one set, or none: a second part under one of the
    // editor's labels would be taken for its own by a find of that label.
    QString second = bRead || bEmpty ? DescribeSecondPart(pCommIf, true) : QString();
    if (second.isEmpty() && (bRead || bEmpty))
        second = DescribeSecondPart(pBlock, false);
    if (!second.isEmpty())
        return refuse(PINFO_OPEN_MISPLACED, MB_OK, second);

    if (bRead) {
        rows.m_pBlockDataPart = blockParts.first();
        rows.m_pMessageDataPart = messageParts.first();
        CParamReader reader(rows, pDialog);
        if (!reader.VerifyParamData())
            return refuse(PINFO_OPEN_UNREADABLE, MB_OK | MB_ICONINFORMATION, reader.GetFaultText());
        if (!reader.VerifyKeptItems() || !reader.VerifyKeptMembers())
            return refuse(PINFO_OPEN_UNKEPT, MB_OK | MB_ICONINFORMATION, reader.GetFaultText());
        reader.ReadParamData();
        // OK tried on copies must give back what it did not make, and what
        // it makes anew as it stands; a trial that fails is OK's to report.
        ST_PARAM_WRITE_TRIAL trial;
        if (TryParamWrite(rows, 1, {reader.m_stAutoSetting.bChecked, reader.m_stAutoSetting.strHeaderType}, trial,
                          nullptr)) {
            QString change = DescribeWriteChange(pCommIf, trial.pCommIf.get());
            if (change.isEmpty() && trial.pBlock)
                change = DescribeWriteChange(pBlock, trial.pBlock.get());
            if (!change.isEmpty()) {
                while (!rows.m_arrRows.isEmpty())
                    rows.DeleteParamRow(rows.m_arrRows.size() - 1);
                rows.m_arrEnumPartNames.clear();
                return refuse(PINFO_OPEN_UNKEPT, MB_OK | MB_ICONINFORMATION, change);
            }
        }
        opening.nOutcome = PINFO_OPEN_READ;
        opening.stAutoSetting = reader.m_stAutoSetting;
        return opening;
    }
    if (bEmpty) {
        QString own = DescribeOwnLabel(pCommIf, true);
        if (own.isEmpty())
            own = DescribeOwnLabel(pBlock, false);
        if (!own.isEmpty())
            return refuse(PINFO_OPEN_MISPLACED, MB_OK, own);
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
