#include "paraminfo/ParamOpening.h"

#include "model/KeptContent.h"
#include "model/LabelIndex.h"
#include "model/ProfileReader.h"
#include "model/ProfileXmlWriter.h"
#include "model/RangeValue.h"
#include "paraminfo/ParamWriting.h"
#include "platform/CheckedIndex.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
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
// either. The refusal names both; empty when there are none. A part of a
// type no save keeps is no part OK could take: it is passed by.
QString DescribeSecondPart(const CMSF_Profile_SectionInfo* pSection, bool bCommIf)
{
    const CMSF_Profile_PartArray& parts = ChangeableNodesOf(pSection->m_arrParts);
    // The kept parts after each one, for the first of them under its
    // label: the index then holds the kept parts from i + 1 on.
    CLabelIndex<CMSF_Profile_PartInfo> later;
    for (CMSF_Profile_PartInfo* pPart : parts)
        later.Append(IsInProjectFile(*pPart) ? pPart : nullptr);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const CMSF_Profile_PartInfo* pFirst = parts[i];
        later.Remove(parts[i]);
        if (!IsInProjectFile(*pFirst))
            continue;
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
            if (IsInProjectFile(*pPart) && MatchPInfoPartNameAnyCase(pPart->m_strLabel, nPattern))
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

// How the files hold values: by value kind, condition references included.
constexpr quint32 kFileValues = XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH;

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

// The number a file gives the item: its own, or the one a lone comment was
// read with; 0 for none.
quint32 ItemNumber(const CMSF_Profile_ItemInfo& item)
{
    return item.m_bReadAsComment1 ? item.m_dwReadIndex : GetProfileItemIndex(item);
}

QString ItemShown(CMSF_Profile_ItemInfo& item, bool bKinds)
{
    QString shown = ValuesShown(GetProfileXmlValues(item, kFileValues), bKinds);
    if (const quint32 nNumber = ItemNumber(item))
        shown += QStringLiteral(" numbered %1").arg(nNumber);
    return shown;
}

// What an older editor wrote for a structure member whose default was one
// blank: a DEFAULT of that blank, in a plain value element, on the
// member's block member alone, which the check refuses. The reading takes
// it for no default (the verification has seen that the structure's
// member holds none), and OK writes none there: where the written member
// holds no DEFAULT, the one item of what it read that OK leaves out.
bool IsOlderBlankDefault(const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElem,
                         CMSF_Profile_ItemInfo* pItem, const CMSF_Profile_ElemInfo* pWritten)
{
    if (pPart->m_dwPartType != PARTTYPE_BLOCK_PARAMETER || !MatchPInfoAutoName(pElem->m_strLabel, 1)
        || pItem->m_dwItemType != ITEMTYPE_DEFAULT || ItemNumber(*pItem) != 0)
        return false;
    const QList<ST_PROFILE_XML_VALUE> values = GetProfileXmlValues(*pItem, kFileValues);
    if (values.size() != 1 || values.first().dwElement != ProfileInnerConst::DATAKIND_ITEM
        || values.first().strText != QLatin1String(" "))
        return false;
    return std::none_of(pWritten->m_arrItems.cbegin(), pWritten->m_arrItems.cend(),
                        [](const CMSF_Profile_ItemInfo* pOther) {
                            return pOther && pOther->m_dwItemType == ITEMTYPE_DEFAULT;
                        });
}

// The first item of the member, in order, that the written member does not
// hold in its place as it stands: type, number and the form it was read in,
// kind of value element and text, as the file would hold them. An item OK
// adds, of a type the member does not hold further on, is not looked at.
QString DescribeItemChange(const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElem,
                           const CMSF_Profile_ElemInfo* pWritten)
{
    CMSF_Profile_ItemArray items = ChangeableNodesOf(pElem->m_arrItems);
    CMSF_Profile_ItemArray written = ChangeableNodesOf(pWritten->m_arrItems);
    items.removeAll(nullptr);
    written.removeAll(nullptr);
    items.removeIf([&](CMSF_Profile_ItemInfo* pItem) { return IsOlderBlankDefault(pPart, pElem, pItem, pWritten); });
    // The items of each type still ahead. A member holds a handful of item
    // types, and this runs for every member: a short list on the stack.
    QVarLengthArray<std::pair<quint32, int>, 16> ahead;
    const auto aheadOf = [&ahead](quint32 dwType) -> int* {
        for (auto& [dwHeld, nCount] : ahead)
            if (dwHeld == dwType)
                return &nCount;
        return nullptr;
    };
    for (const CMSF_Profile_ItemInfo* pItem : std::as_const(items)) {
        if (int* pCount = aheadOf(pItem->m_dwItemType))
            ++*pCount;
        else
            ahead.append({pItem->m_dwItemType, 1});
    }
    qsizetype w = 0;
    for (CMSF_Profile_ItemInfo* pItem : std::as_const(items)) {
        while (w < written.size() && written[w]->m_dwItemType != pItem->m_dwItemType) {
            const int* pAhead = aheadOf(written[w]->m_dwItemType);
            if (pAhead && *pAhead != 0)
                break;
            ++w;
        }
        --*aheadOf(pItem->m_dwItemType);
        CMSF_Profile_ItemInfo* pSame = w < written.size() ? written[w++] : nullptr;
        // One value of one kind and text on both sides: one value element
        // of one text in the file, without listing them.
        if (pSame && pSame->m_dwItemType == pItem->m_dwItemType && pItem->GetDataCount() == 1
            && pSame->GetDataCount() == 1 && pItem->GetValueKind() == pSame->GetValueKind()
            && pItem->GetValueText() == pSame->GetValueText() && ItemNumber(*pItem) == ItemNumber(*pSame)
            && pItem->m_bIndexed == pSame->m_bIndexed && pItem->m_bReadAsComment1 == pSame->m_bReadAsComment1)
            continue;
        const QList<ST_PROFILE_XML_VALUE> found = GetProfileXmlValues(*pItem, kFileValues);
        QString expected = QStringLiteral("no such item");
        bool bKinds = false;
        if (pSame && pSame->m_dwItemType == pItem->m_dwItemType) {
            const QList<ST_PROFILE_XML_VALUE> values = GetProfileXmlValues(*pSame, kFileValues);
            bool bSameTexts = found.size() == values.size();
            bool bSameKinds = bSameTexts;
            for (qsizetype v = 0; bSameTexts && v < found.size(); ++v) {
                bSameTexts = found[v].strText == values[v].strText;
                bSameKinds = bSameKinds && found[v].dwElement == values[v].dwElement;
            }
            const bool bSameForm = ItemNumber(*pItem) == ItemNumber(*pSame) && pItem->m_bIndexed == pSame->m_bIndexed
                                   && pItem->m_bReadAsComment1 == pSame->m_bReadAsComment1;
            if (bSameTexts && bSameKinds && bSameForm)
                continue;
            // Where the value elements differ, say which: of the same texts,
            // or of other texts in other elements, so that the value OK
            // writes, put in as it says, is that value.
            QSet<quint32> foundElements;
            QSet<quint32> writtenElements;
            for (const ST_PROFILE_XML_VALUE& value : found)
                foundElements.insert(value.dwElement);
            for (const ST_PROFILE_XML_VALUE& value : values)
                writtenElements.insert(value.dwElement);
            bKinds = bSameTexts ? !bSameKinds : foundElements != writtenElements;
            expected = ItemShown(*pSame, bKinds);
        } else if (pSame) {
            // The item's type further on: OK writes the items in another
            // order; else it writes none of that type.
            bool bLater = false;
            for (qsizetype k = w; k < written.size() && !bLater; ++k)
                bLater = written[k]->m_dwItemType == pItem->m_dwItemType;
            if (bLater)
                expected = QStringLiteral("%1 %2 in its place")
                               .arg(GetItemTypeName(pSame->m_dwItemType), ItemShown(*pSame, false));
        }
        return FormatResourceMessage({QuotedText(pPart->m_strLabel), QuotedText(pElem->m_strLabel),
                                      GetItemTypeName(pItem->m_dwItemType), ItemShown(*pItem, bKinds), expected},
                                     IDS_PINFO_WRITTEN_OTHERWISE);
    }
    return QString();
}

// The parts OK writes: the first information part of the COMM_IF section,
// and the parts under the editor's own labels and of its types. Parts of
// other labels it leaves as they are.
bool IsWrittenPart(const CMSF_Profile_PartInfo* pPart, bool bCommIf, const CMSF_Profile_PartInfo* pFirstInfo)
{
    if (pPart == pFirstInfo)
        return true;
    for (int nPattern : PInfoOwnPatterns(bCommIf))
        if (pPart->m_dwPartType == PInfoPartType(nPattern) && MatchPInfoPartName(pPart->m_strLabel, nPattern))
            return true;
    return false;
}

const CMSF_Profile_PartInfo* FirstInfoPart(const CMSF_Profile_SectionInfo* pSection)
{
    for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
        if (pPart->m_dwPartType == PARTTYPE_COMM_IF_INFO)
            return pPart;
    return nullptr;
}

// A label the editor gives a member of its own, in any letter case: of its
// generated members, or in the information part OK writes the automatic
// setting into, of one of the setting's two members.
bool IsOwnMemberLabel(const QString& label, bool bInfoPart)
{
    if (bInfoPart)
        return label.compare(QLatin1String("AutoSettingType"), Qt::CaseInsensitive) == 0
               || label.compare(QLatin1String("AutoSettingHeaderType"), Qt::CaseInsensitive) == 0;
    for (int nPattern = 0; nPattern < PINFO_AUTO_PATTERN_COUNT; ++nPattern)
        if (*PINFO_AUTO_NAME_PATTERNS[nPattern] && MatchPInfoAutoNameAnyCase(label, nPattern))
            return true;
    return false;
}

// Two members of a part OK writes under one label of the editor's own
// members, in any letter case. Its finds take the first, OK writes one,
// and every other refusal names a member by its label alone, which cannot
// tell the two apart: the refusal names both with their places (as the
// members of the part stand, empty rows passed by). Empty when there are
// none.
QString DescribeSecondMember(const CMSF_Profile_SectionInfo* pSection, bool bCommIf)
{
    const CMSF_Profile_PartInfo* pFirstInfo = bCommIf ? FirstInfoPart(pSection) : nullptr;
    for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSection->m_arrParts)) {
        if (!IsWrittenPart(pPart, bCommIf, pFirstInfo))
            continue;
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        elems.removeIf(IsEmptyMember);
        // The place of the first member of each own label, by the label in
        // the letter case the finds ignore.
        QHash<ST_CASELESS_LABEL, qsizetype> firstAt;
        for (qsizetype i = 0; i < elems.size(); ++i) {
            const QString& label = elems[i]->m_strLabel;
            if (!IsOwnMemberLabel(label, pPart == pFirstInfo))
                continue;
            const auto first = firstAt.constFind(ST_CASELESS_LABEL{label});
            if (first == firstAt.cend()) {
                firstAt.insert(ST_CASELESS_LABEL{label}, i);
                continue;
            }
            return FormatResourceMessage({QuotedText(pPart->m_strLabel), QuotedText(elems[first.value()]->m_strLabel),
                                          QString::number(first.value() + 1), QuotedText(label),
                                          QString::number(i + 1)},
                                         IDS_PINFO_SECOND_MEMBER);
        }
    }
    return QString();
}

// The first part, member or item of the section that OK, tried on a copy,
// would not write back as it stands, in its place; empty when it writes all
// of it back. What OK adds after what it read is not looked at.
QString DescribeWriteChange(const CMSF_Profile_SectionInfo* pSection, const CMSF_Profile_SectionInfo* pWritten,
                            bool bCommIf)
{
    const CMSF_Profile_PartInfo* pFirstInfo = bCommIf ? FirstInfoPart(pSection) : nullptr;
    const CMSF_Profile_PartInfo* pWrittenInfo = bCommIf ? FirstInfoPart(pWritten) : nullptr;
    QSet<const CMSF_Profile_PartInfo*> usedParts;
    // The written parts of each type and label, in order: each part looks
    // at those alone, not at every written part.
    QHash<std::pair<quint32, QString>, CMSF_Profile_PartArray> writtenParts;
    for (CMSF_Profile_PartInfo* pOther : ChangeableNodesOf(pWritten->m_arrParts))
        writtenParts[{pOther->m_dwPartType, pOther->m_strLabel}].append(pOther);
    for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSection->m_arrParts)) {
        if (!IsWrittenPart(pPart, bCommIf, pFirstInfo))
            continue;
        CMSF_Profile_PartInfo* pSame = nullptr;
        for (CMSF_Profile_PartInfo* pOther : writtenParts.value({pPart->m_dwPartType, pPart->m_strLabel})) {
            if (!usedParts.contains(pOther) && (pPart == pFirstInfo) == (pOther == pWrittenInfo)) {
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
        const struct {
            const char* what;
            const QString& found;
            const QString& written;
        } own[] = {
            {"COMMENT", pPart->m_strComment, pSame->m_strComment},
            {"LABEL2", pPart->m_strLabel2, pSame->m_strLabel2},
        };
        for (const auto& held : own)
            if (held.found != held.written)
                return FormatResourceMessage({QuotedText(pPart->m_strLabel), QString::fromLatin1(held.what),
                                              QuotedText(held.found), QuotedText(held.written)},
                                             IDS_PINFO_PART_WRITTEN_OTHERWISE);
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        elems.removeIf(IsEmptyMember);
        CMSF_Profile_ElemArray members;
        pSame->GetElems(members);
        members.removeIf(IsEmptyMember);
        // Where OK writes the members read first, under their labels in
        // their order, each stands for the read one in its place.
        bool bSameLabels = members.size() >= elems.size();
        for (qsizetype i = 0; bSameLabels && i < elems.size(); ++i)
            bSameLabels = members[i]->m_strLabel == elems[i]->m_strLabel;
        if (bSameLabels) {
            for (qsizetype i = 0; i < elems.size(); ++i) {
                const QString change = DescribeItemChange(pPart, elems[i], members[i]);
                if (!change.isEmpty())
                    return change;
            }
            continue;
        }
        // Else the written members that stand for read ones, each label as
        // often as the part read it, in order; the others are what OK adds,
        // which go unlooked at.
        QHash<QString, int> readCount;
        for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems))
            ++readCount[pElem->m_strLabel];
        QHash<QString, QList<qsizetype>> writtenAt;
        CMSF_Profile_ElemArray standing;
        for (qsizetype w = 0; w < members.size(); ++w) {
            CMSF_Profile_ElemInfo* pMember = members[w];
            QList<qsizetype>& at = writtenAt[pMember->m_strLabel];
            if (at.size() < readCount.value(pMember->m_strLabel)) {
                at.append(w);
                standing.append(pMember);
            }
        }
        // A member OK writes in another place than where the others
        // around it keep theirs: the one out of every longest run of the
        // written places in the order read.
        QList<quint64> places;
        QList<qsizetype> readAt;
        QHash<QString, int> occurrences;
        for (qsizetype i = 0; i < elems.size(); ++i) {
            const int nOccurrence = occurrences[elems[i]->m_strLabel]++;
            const QList<qsizetype> at = writtenAt.value(elems[i]->m_strLabel);
            if (nOccurrence < at.size()) {
                places.append(quint64(at[nOccurrence]));
                readAt.append(i);
            }
        }
        if (const QList<qsizetype> moved = MovedOutOfEveryRun(places); !moved.isEmpty()) {
            const qsizetype k = moved.first();
            return FormatResourceMessage({QuotedText(pPart->m_strLabel), QuotedText(elems[readAt[k]]->m_strLabel),
                                          QString::number(readAt[k] + 1), QString::number(places[k] + 1)},
                                         IDS_PINFO_MEMBER_ELSEWHERE);
        }
        QHash<QString, int> seen;
        for (qsizetype i = 0; i < elems.size(); ++i) {
            CMSF_Profile_ElemInfo* pElem = elems[i];
            const int nOccurrence = seen[pElem->m_strLabel]++;
            if (i < standing.size() && standing[i]->m_strLabel == pElem->m_strLabel) {
                const QString change = DescribeItemChange(pPart, pElem, standing[i]);
                if (!change.isEmpty())
                    return change;
                continue;
            }
            const QList<qsizetype> at = writtenAt.value(pElem->m_strLabel);
            if (nOccurrence < at.size())
                return FormatResourceMessage({QuotedText(pPart->m_strLabel), QuotedText(pElem->m_strLabel),
                                              QString::number(i + 1), QString::number(at[nOccurrence] + 1)},
                                             IDS_PINFO_MEMBER_ELSEWHERE);
            // What OK writes where the member stood, when that is new.
            if (i < members.size())
                return FormatResourceMessage({QuotedText(pPart->m_strLabel), QuotedText(pElem->m_strLabel),
                                              QuotedText(members[i]->m_strLabel)},
                                             IDS_PINFO_MEMBER_RELABELLED);
            return FormatResourceMessage({QuotedText(pPart->m_strLabel), QuotedText(pElem->m_strLabel)},
                                         IDS_PINFO_MEMBER_NOT_WRITTEN);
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
        QString secondMember = DescribeSecondMember(pCommIf, true);
        if (secondMember.isEmpty())
            secondMember = DescribeSecondMember(pBlock, false);
        if (!secondMember.isEmpty())
            return refuse(PINFO_OPEN_MISPLACED, MB_OK, secondMember);
        rows.m_pBlockDataPart = blockParts.first();
        rows.m_pMessageDataPart = messageParts.first();
        CParamReader reader(rows, pDialog);
        if (!reader.VerifyParamData())
            return refuse(PINFO_OPEN_UNREADABLE, MB_OK | MB_ICONINFORMATION, reader.GetFaultText());
        if (!reader.VerifyEditedSettings() || !reader.VerifyKeptItems() || !reader.VerifyKeptMembers())
            return refuse(PINFO_OPEN_UNKEPT, MB_OK | MB_ICONINFORMATION, reader.GetFaultText());
        reader.ReadParamData();
        // OK tried on copies must give back what it did not make, and what
        // it makes anew as it stands; a trial that fails is OK's to report.
        ST_PARAM_WRITE_TRIAL trial;
        if (TryParamWrite(rows, 1, {reader.m_stAutoSetting.bChecked, reader.m_stAutoSetting.strHeaderType}, trial,
                          nullptr)) {
            QString change = DescribeWriteChange(pCommIf, trial.pCommIf.get(), true);
            if (change.isEmpty() && trial.pBlock)
                change = DescribeWriteChange(pBlock, trial.pBlock.get(), false);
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
