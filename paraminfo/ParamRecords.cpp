/*
 * Holds the parameter dialog's rows, their range, enumeration and structure details, and the rules
 * for names of generated parts. A row or structure member owns its details, so copying one copies
 * them deeply, while each detail points back to a parent grid it does not own. The structure set
 * answers from the grid that shows it where it can, and otherwise from its stored members. Groups
 * are derived from the row order and have to be rebuilt after the rows change. The name functions
 * work by pattern index, and the placement table, the part types and the own-pattern lists all
 * depend on the same numbering.
 */
#include "paraminfo/ParamRecords.h"

#include "core/DialogDataTypes.h"
#include "platform/CheckedIndex.h"
#include "platform/StringTable.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

struct ParamTextRow {
    unsigned id;
    const char* text;
};

// Built-in texts; the resource module may carry its own.
const ParamTextRow s_paramTexts[] = {
    {IDS_DETAIL_RANGE, "Range"},
    {IDS_DETAIL_STRUCT, "Structure"},
    {IDS_DETAIL_ENUM, "Enumeration"},
    {IDS_MEMBER_DETAIL_RANGE, "Value range"},
    {IDS_MEMBER_DETAIL_ENUM, "Member enumeration"},
    {IDS_PINFO_BLANK_NAME, "Reserved%02d"},
    {IDS_PINFO_READ_COMMENT, "Reads every parameter group"},
    {IDS_PINFO_READ_NAME, "Parameter read"},
    {IDS_PINFO_WRITE_COMMENT, "Writes every parameter group"},
    {IDS_PINFO_WRITE_NAME, "Parameter write"},
    {IDS_PINFO_AUTO_NAME, "Parameter automatic write"},
    {IDS_PINFO_AUTO_COMMENT, "Writes every parameter group automatically"},
};

// Part types and the generated part-name patterns a part of that type may
// not carry, for the first BLOCK and COMM_IF sections.
struct PlacementRule {
    // Any value other than SECTIONTYPE_BLOCK makes the search use the COMM_IF sections.
    quint32 dwSectionType;
    quint32 dwPartType;
    // Indexes for MatchPInfoPartName. The search stops only at a negative entry, so the array must
    // keep room for the -1: five patterns and the end mark fill it.
    int patterns[6];  // ended by -1
};

// The order of the rules decides which misplaced part is reported when there are several. A type's
// own patterns are left out of its row: a COMM_IF structure part may match pattern 3, an
// enumeration part 4 or 5. BLOCK parameter parts have no row, since pattern 0 belongs to them.
const PlacementRule s_placementRules[] = {
    {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO, {0, -1}},
    {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INPUT, {0, -1}},
    {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_OUTPUT, {0, -1}},
    {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_COMMAND, {0, -1}},
    {SECTIONTYPE_BLOCK, PARTTYPE_STRUCT, {0, -1}},
    {SECTIONTYPE_BLOCK, PARTTYPE_ENUM, {0, -1}},
    {SECTIONTYPE_BLOCK, PARTTYPE_COMMAND_ARGUMENT, {0, -1}},
    {SECTIONTYPE_BLOCK, PARTTYPE_CONDITION, {0, -1}},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO, {1, 2, 3, 4, 5, -1}},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INPUT, {1, 2, 3, 4, 5, -1}},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_OUTPUT, {1, 2, 3, 4, 5, -1}},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_COMMAND, {1, 2, 3, 4, 5, -1}},
    {SECTIONTYPE_COMM_IF, PARTTYPE_METHOD, {1, 2, 3, 4, 5, -1}},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMMAND_ARGUMENT, {1, 2, 3, 4, 5, -1}},
    {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_PARAMETER, {2, 3, 4, 5, -1}},
    {SECTIONTYPE_COMM_IF, PARTTYPE_MESSAGE, {1, 3, 4, 5, -1}},
    {SECTIONTYPE_COMM_IF, PARTTYPE_STRUCT, {1, 2, 4, 5, -1}},
    {SECTIONTYPE_COMM_IF, PARTTYPE_ENUM, {1, 2, 3, -1}},
};

}  // namespace

// An empty resource text counts as absent and falls back to the built-in table; an id found in
// neither gives an empty string.
QString ParamInfoText(unsigned id)
{
    const QString text = LoadResourceString(id);
    if (!text.isEmpty())
        return text;
    for (const ParamTextRow& row : s_paramTexts)
        if (row.id == id)
            return QString::fromUtf8(row.text);
    return QString();
}

// Recognises the kind by comparing the cell with the text currently in use, letter case included.
// A cell filled with other wording, or an empty one, gives DETAIL_NONE.
qint32 ParamDetailKind(const QString& cellText)
{
    if (cellText == ParamInfoText(IDS_DETAIL_RANGE))
        return DETAIL_RANGE;
    if (cellText == ParamInfoText(IDS_DETAIL_STRUCT))
        return DETAIL_STRUCT;
    if (cellText == ParamInfoText(IDS_DETAIL_ENUM))
        return DETAIL_ENUM;
    return DETAIL_NONE;
}

// Members have no structure kind, so only two texts are tried. Their wording differs from that of
// rows: with the built-in texts, "Value range" is recognised here and "Range" is not.
qint32 MemberDetailKind(const QString& cellText)
{
    if (cellText == ParamInfoText(IDS_MEMBER_DETAIL_RANGE))
        return DETAIL_RANGE;
    if (cellText == ParamInfoText(IDS_MEMBER_DETAIL_ENUM))
        return DETAIL_ENUM;
    return DETAIL_NONE;
}

// Stays empty until DataTypeComboItems is first called, so read the list through that function.
std::vector<QString> g_vecDataTypeComboItemParam;

// Fills the global list once, in the order of kDialogDataTypes, and hands out a reference to it
// rather than a copy.
const std::vector<QString>& DataTypeComboItems()
{
    if (g_vecDataTypeComboItemParam.empty())
        for (const char* name : kDialogDataTypes)
            g_vecDataTypeComboItemParam.push_back(QString::fromLatin1(name));
    return g_vecDataTypeComboItemParam;
}

const QString ParamClipBoard = QStringLiteral("ParamInfo_ClipBoard_Data");
const QString StructClipBoard = QStringLiteral("ParamInfo_ClipBoard_Data");

namespace {

// Gives the copy a detail object of its own, so that editing one row never changes the other; a
// missing detail stays missing.
template <class T>
std::unique_ptr<T> CopyDetail(const std::unique_ptr<T>& source)
{
    return source ? std::make_unique<T>(*source) : nullptr;
}

}  // namespace

// Destroying or move-assigning a row deletes its details, which needs their complete types; these
// are defined here, where those types are known. A move hands the detail objects over at their old
// addresses, so pointers to them stay valid.
_ST_PARAM_INFO::_ST_PARAM_INFO() = default;
_ST_PARAM_INFO::~_ST_PARAM_INFO() = default;
_ST_PARAM_INFO::_ST_PARAM_INFO(_ST_PARAM_INFO&& other) noexcept = default;
_ST_PARAM_INFO& _ST_PARAM_INFO::operator=(_ST_PARAM_INFO&& other) noexcept = default;

// The owned details rule out a defaulted copy, so the fields are listed by hand. A field added to
// the struct must be added here too, or copies silently lose it.
_ST_PARAM_INFO::_ST_PARAM_INFO(const _ST_PARAM_INFO& other)
    : strAddress(other.strAddress),
      strDataType(other.strDataType),
      strCategory(other.strCategory),
      strName(other.strName),
      strComment(other.strComment),
      strMinInc(other.strMinInc),
      strEngUnit(other.strEngUnit),
      strDefault(other.strDefault),
      nRangeFlag(other.nRangeFlag),
      pRangeDlg(CopyDetail(other.pRangeDlg)),
      strRangeLower(other.strRangeLower),
      strRangeUpper(other.strRangeUpper),
      nStructFlag(other.nStructFlag),
      pStructDlg(CopyDetail(other.pStructDlg)),
      nEnumFlag(other.nEnumFlag),
      pEnumDlg(CopyDetail(other.pEnumDlg)),
      strPlainDataType(other.strPlainDataType)
{
}

// Builds the full copy first and then moves it in. If copying throws, the target row keeps its old
// contents.
_ST_PARAM_INFO& _ST_PARAM_INFO::operator=(const _ST_PARAM_INFO& other)
{
    if (this != &other)
        *this = _ST_PARAM_INFO(other);
    return *this;
}

_ST_STRUCT_INFO::_ST_STRUCT_INFO() = default;
_ST_STRUCT_INFO::~_ST_STRUCT_INFO() = default;
_ST_STRUCT_INFO::_ST_STRUCT_INFO(_ST_STRUCT_INFO&& other) noexcept = default;
_ST_STRUCT_INFO& _ST_STRUCT_INFO::operator=(_ST_STRUCT_INFO&& other) noexcept = default;

// The copied details still name the source's parent. DialogStructSet's copy constructor redirects
// them when a whole set is copied; anyone copying a single member into another set has to see to
// that separately.
_ST_STRUCT_INFO::_ST_STRUCT_INFO(const _ST_STRUCT_INFO& other)
    : strName(other.strName),
      strDataType(other.strDataType),
      strOffset(other.strOffset),
      strDefault(other.strDefault),
      strMinInc(other.strMinInc),
      strEngUnit(other.strEngUnit),
      strComment(other.strComment),
      nRangeFlag(other.nRangeFlag),
      pRangeDlg(CopyDetail(other.pRangeDlg)),
      nEnumFlag(other.nEnumFlag),
      pEnumDlg(CopyDetail(other.pEnumDlg)),
      strOpenedDataType(other.strOpenedDataType),
      strOpenedMinInc(other.strOpenedMinInc)
{
}

_ST_STRUCT_INFO& _ST_STRUCT_INFO::operator=(const _ST_STRUCT_INFO& other)
{
    if (this != &other)
        *this = _ST_STRUCT_INFO(other);
    return *this;
}

DialogRangeSet::DialogRangeSet(const IParamOwnerGrid* pParent, qint32 nOwnerRow)
    : m_pParent(pParent), m_nOwnerRow(nOwnerRow)
{
}

// Takes the saved bounds along with the current ones, so the copy can be restored to the same
// state as its source.
DialogRangeSet::DialogRangeSet(const DialogRangeSet& other)
    : m_pParent(other.m_pParent),
      m_nOwnerRow(other.m_nOwnerRow),
      m_strLower(other.m_strLower),
      m_strUpper(other.m_strUpper),
      m_strSavedLower(other.m_strSavedLower),
      m_strSavedUpper(other.m_strSavedUpper)
{
}

// Takes over bounds and owner row but keeps this object's parent and saved bounds. With 0 to 10
// saved, copying 5 to 7 and then calling RestoreBounds gives 0 to 10 again. A null source changes
// nothing.
void DialogRangeSet::CopyRange(const DialogRangeSet* pSource)
{
    if (!pSource)
        return;
    m_strLower = pSource->m_strLower;
    m_strUpper = pSource->m_strUpper;
    m_nOwnerRow = pSource->m_nOwnerRow;
}

// Keeps one level only: a second call overwrites the first saved pair.
void DialogRangeSet::SaveBounds()
{
    m_strSavedLower = m_strLower;
    m_strSavedUpper = m_strUpper;
}

// Leaves the saved pair in place, so it can be restored more than once.
void DialogRangeSet::RestoreBounds()
{
    m_strLower = m_strSavedLower;
    m_strUpper = m_strSavedUpper;
}

DialogEnumSet::DialogEnumSet(const IParamOwnerGrid* pParent, qint32 nOwnerRow)
    : m_pParent(pParent), m_nOwnerRow(nOwnerRow)
{
}

// The entries are copied by value, while the parent remains that of the source.
DialogEnumSet::DialogEnumSet(const DialogEnumSet& other)
    : m_pParent(other.m_pParent), m_nOwnerRow(other.m_nOwnerRow), m_arrEntries(other.m_arrEntries)
{
}

// These four work on entries that already exist; the setters change an entry and never append one.
QString DialogEnumSet::GetEntryName(qsizetype i) const { return CheckedAt(m_arrEntries, i).strName; }
QString DialogEnumSet::GetEntryCode(qsizetype i) const { return CheckedAt(m_arrEntries, i).strCode; }
void DialogEnumSet::SetEntryName(qsizetype i, const QString& text) { CheckedAt(m_arrEntries, i).strName = text; }
void DialogEnumSet::SetEntryCode(qsizetype i, const QString& text) { CheckedAt(m_arrEntries, i).strCode = text; }

DialogStructSet::DialogStructSet(const IParamOwnerGrid* pParent, qint32 nOwnerRow)
    : m_pParent(pParent), m_nOwnerRow(nOwnerRow)
{
}

// The copy does not take over the grid that shows the source, so it is not tied to what that grid
// displays. The placement already found is carried along.
DialogStructSet::DialogStructSet(const DialogStructSet& other)
    : IParamOwnerGrid(),
      m_pParent(other.m_pParent),
      m_nOwnerRow(other.m_nOwnerRow),
      m_stPlacement(other.m_stPlacement)
{
    m_arrMembers.reserve(other.m_arrMembers.size());
    for (const _ST_STRUCT_INFO& source : other.m_arrMembers) {
        _ST_STRUCT_INFO& member = m_arrMembers.emplace_back(source);
        // A detail that pointed to the source set must point to this one, or it would be left with
        // a dangling parent once the source is destroyed. A detail with some other parent keeps
        // it.
        if (member.pRangeDlg && member.pRangeDlg->m_pParent == &other)
            member.pRangeDlg->m_pParent = this;
        if (member.pEnumDlg && member.pEnumDlg->m_pParent == &other)
            member.pEnumDlg->m_pParent = this;
    }
}

// Passes the question on to the grid that shows the structure; without one the answer is an empty
// text.
QString DialogStructSet::GetGridDataTypeText(qint32 index) const
{
    return m_pShownGrid ? m_pShownGrid->GetGridDataTypeText(index) : QString();
}

// Prefers what the grid shows, so edits not yet stored are seen, and falls back to the stored
// member. The index is checked against the stored members before the grid is asked. Callers should
// use the texts and flags of the result and take the details from the stored member.
_ST_STRUCT_INFO DialogStructSet::GetMemberTexts(qsizetype i) const
{
    const _ST_STRUCT_INFO& member = CheckedAt(m_arrMembers, i);
    _ST_STRUCT_INFO texts;
    if (m_pShownGrid && m_pShownGrid->ReadShownMember(static_cast<qint32>(i), texts))
        return texts;
    // Copies text by text because copying the whole member would also duplicate its details. A new
    // text field must be added to this list, or the fallback returns it empty. Anything a failed
    // grid reading left in these fields is overwritten.
    for (auto field : {&_ST_STRUCT_INFO::strName, &_ST_STRUCT_INFO::strDataType, &_ST_STRUCT_INFO::strOffset,
                       &_ST_STRUCT_INFO::strDefault, &_ST_STRUCT_INFO::strMinInc, &_ST_STRUCT_INFO::strEngUnit,
                       &_ST_STRUCT_INFO::strComment})
        texts.*field = member.*field;
    texts.nRangeFlag = member.nRangeFlag;
    texts.nEnumFlag = member.nEnumFlag;
    return texts;
}

// Each of these getters builds a complete set of texts to return one of them. Where several texts
// of a member are needed, a single GetMemberTexts call does the work once.
QString DialogStructSet::GetMemberName(qsizetype i) const { return GetMemberTexts(i).strName; }
QString DialogStructSet::GetMemberDataType(qsizetype i) const { return GetMemberTexts(i).strDataType; }
QString DialogStructSet::GetMemberOffset(qsizetype i) const { return GetMemberTexts(i).strOffset; }
QString DialogStructSet::GetMemberDefault(qsizetype i) const { return GetMemberTexts(i).strDefault; }
QString DialogStructSet::GetMemberComment(qsizetype i) const { return GetMemberTexts(i).strComment; }
QString DialogStructSet::GetMemberMinInc(qsizetype i) const { return GetMemberTexts(i).strMinInc; }
QString DialogStructSet::GetMemberEngUnit(qsizetype i) const { return GetMemberTexts(i).strEngUnit; }
// The flag comes from the grid when it shows the member, but the bound always comes from the
// stored detail. A detail holding 0 to 100 therefore gives an empty text as soon as the flag is no
// longer 1.
QString DialogStructSet::GetMemberRangeLower(qsizetype i) const
{
    const _ST_STRUCT_INFO& member = CheckedAt(m_arrMembers, i);
    return member.pRangeDlg && GetMemberTexts(i).nRangeFlag == 1 ? member.pRangeDlg->GetLowerBound() : QString();
}

QString DialogStructSet::GetMemberRangeUpper(qsizetype i) const
{
    const _ST_STRUCT_INFO& member = CheckedAt(m_arrMembers, i);
    return member.pRangeDlg && GetMemberTexts(i).nRangeFlag == 1 ? member.pRangeDlg->GetUpperBound() : QString();
}

// A member without an enumeration detail raises an exception here, whereas a missing range gives
// an empty text. The member's enumeration flag is not consulted.
QString DialogStructSet::GetMemberEnumName(qsizetype i, qsizetype j) const
{
    const _ST_STRUCT_INFO& member = CheckedAt(m_arrMembers, i);
    if (!member.pEnumDlg)
        throw CInvalidArgException();
    return member.pEnumDlg->GetEntryName(j);
}

QString DialogStructSet::GetMemberEnumCode(qsizetype i, qsizetype j) const
{
    const _ST_STRUCT_INFO& member = CheckedAt(m_arrMembers, i);
    if (!member.pEnumDlg)
        throw CInvalidArgException();
    return member.pEnumDlg->GetEntryCode(j);
}

// The setters change the stored member only. While a grid shows that member, the getters keep
// returning the grid's text.
void DialogStructSet::SetMemberName(qsizetype i, const QString& t) { CheckedAt(m_arrMembers, i).strName = t; }
void DialogStructSet::SetMemberDataType(qsizetype i, const QString& t) { CheckedAt(m_arrMembers, i).strDataType = t; }
void DialogStructSet::SetMemberOffset(qsizetype i, const QString& t) { CheckedAt(m_arrMembers, i).strOffset = t; }
void DialogStructSet::SetMemberDefault(qsizetype i, const QString& t) { CheckedAt(m_arrMembers, i).strDefault = t; }
void DialogStructSet::SetMemberMinInc(qsizetype i, const QString& t) { CheckedAt(m_arrMembers, i).strMinInc = t; }
void DialogStructSet::SetMemberEngUnit(qsizetype i, const QString& t) { CheckedAt(m_arrMembers, i).strEngUnit = t; }
void DialogStructSet::SetMemberComment(qsizetype i, const QString& t) { CheckedAt(m_arrMembers, i).strComment = t; }
// Creates the range detail on first use but leaves nRangeFlag alone, so the bound getters return
// an empty text until the flag is set to 1.
void DialogStructSet::SetMemberRangeLower(qsizetype i, const QString& t) { EnsureMemberRangeDialog(i).SetLowerBound(t); }
void DialogStructSet::SetMemberRangeUpper(qsizetype i, const QString& t) { EnsureMemberRangeDialog(i).SetUpperBound(t); }

// Replaces any enumeration the member already had, destroying its entries, so pointers to the old
// detail become invalid. The member's nEnumFlag is not touched.
void DialogStructSet::CreateMemberEnumDialog(qsizetype i)
{
    _ST_STRUCT_INFO& member = CheckedAt(m_arrMembers, i);
    member.pEnumDlg = std::make_unique<DialogEnumSet>(this, static_cast<qint32>(i));
}

// Unlike the range setters, this does not create the detail: CreateMemberEnumDialog must have been
// called for the member first.
void DialogStructSet::SetMemberEnumName(qsizetype i, qsizetype j, const QString& text)
{
    _ST_STRUCT_INFO& member = CheckedAt(m_arrMembers, i);
    if (!member.pEnumDlg)
        throw CInvalidArgException();
    member.pEnumDlg->SetEntryName(j, text);
}

void DialogStructSet::SetMemberEnumCode(qsizetype i, qsizetype j, const QString& text)
{
    _ST_STRUCT_INFO& member = CheckedAt(m_arrMembers, i);
    if (!member.pEnumDlg)
        throw CInvalidArgException();
    member.pEnumDlg->SetEntryCode(j, text);
}

// An existing detail is reused, so setting one bound leaves the other as it was.
DialogRangeSet& DialogStructSet::EnsureMemberRangeDialog(qsizetype i)
{
    _ST_STRUCT_INFO& member = CheckedAt(m_arrMembers, i);
    if (!member.pRangeDlg)
        member.pRangeDlg = std::make_unique<DialogRangeSet>(this, static_cast<qint32>(i));
    return *member.pRangeDlg;
}

// Finds the member with the highest bit offset, reading the texts as shown. Offsets 0, 32 and 16
// give member 1. The result is kept and returned by later calls without another search.
MemberPlacement DialogStructSet::GetLastMemberPlacement()
{
    // This id marks a placement not yet found. If no member has a readable offset it stays so, and
    // the next call searches again.
    if (m_stPlacement.dwId == 0xFFFFFFFFu) {
        QList<MemberPlacement> placed;
        for (qsizetype i = 0; i < m_arrMembers.size(); ++i) {
            const _ST_STRUCT_INFO texts = GetMemberTexts(i);
            int ok = 0;
            const quint32 bit = ParseNumberText(texts.strOffset, &ok);
            // A member whose offset is not a number has no place in the order and is passed over.
            if (!ok)
                continue;
            MemberPlacement record;
            record.dwId = static_cast<quint32>(i);
            record.dwBitOffset = bit;
            record.strDataType = texts.strDataType.toStdWString();
            placed.append(record);
        }
        if (!placed.isEmpty()) {
            // The stable sort keeps members of equal offset in list order, so of two at the
            // highest offset the later one is taken.
            std::stable_sort(placed.begin(), placed.end(), [](const MemberPlacement& a, const MemberPlacement& b) {
                return a.dwBitOffset < b.dwBitOffset;
            });
            m_stPlacement = placed.last();
        }
    }
    return m_stPlacement;
}

// An empty row holds a single space as its data type, so a row whose data type is an empty string
// does not count as empty. The range texts and the detail objects are not looked at.
bool IsEmptyParamRow(const _ST_PARAM_INFO& row)
{
    return row.strAddress.isEmpty() && row.strCategory.isEmpty() && row.strName.isEmpty()
        && row.strComment.isEmpty() && row.strMinInc.isEmpty() && row.strEngUnit.isEmpty()
        && row.strDefault.isEmpty() && row.strDataType == QLatin1String(" ") && row.nRangeFlag == 0
        && row.nStructFlag == 0 && row.nEnumFlag == 0;
}

// Does not update the groups; their counts and first rows are out of step until RebuildGroups
// runs.
void CParamRowSet::DeleteParamRow(qsizetype i)
{
    // Called only for its index check, which has to come before the removal.
    CheckedAt(m_arrRows, i);
    m_arrRows.removeAt(i);
}

// Forms a group from each run of neighbouring rows with the same category, so a category that
// returns later starts a new group. Categories A, A, B, A give A with 2 rows from row 1, B with 1
// from row 3, and A with 1 from row 4.
void CParamRowSet::RebuildGroups()
{
    m_arrGroups.clear();
    for (qsizetype i = 0; i < m_arrRows.size(); ++i) {
        if (!m_arrGroups.isEmpty() && m_arrGroups.last().strCategory == m_arrRows[i].strCategory) {
            ++m_arrGroups.last().nCount;
            continue;
        }
        // The first row is stored counting from 1, unlike the index into m_arrRows.
        m_arrGroups.append({1, m_arrRows[i].strCategory, static_cast<qint32>(i + 1)});
    }
}

// Looks only at the first section of each list and stops at the first hit in the order of the
// rules. Each output pointer may be null, and none is written when the result is 0.
int HasMisplacedPInfoPart(const CMSF_Profile_SectionArray& commIfSections,
                          const CMSF_Profile_SectionArray& blockSections, QString* pLabel,
                          quint32* pPartType, int* pnPattern)
{
    for (const PlacementRule& rule : s_placementRules) {
        const CMSF_Profile_SectionArray& sections =
            rule.dwSectionType == SECTIONTYPE_BLOCK ? blockSections : commIfSections;
        // Must precede first(), which needs a non-empty list; the rules for an empty list are
        // simply skipped.
        if (sections.isEmpty())
            continue;
        CMSF_Profile_PartArray parts;
        sections.first()->Get(rule.dwPartType, parts);
        for (CMSF_Profile_PartInfo* pPart : parts)
            for (const int* pPattern = rule.patterns; *pPattern >= 0; ++pPattern)
                if (MatchPInfoPartName(pPart->m_strLabel, *pPattern)) {
                    if (pLabel)
                        *pLabel = pPart->m_strLabel;
                    if (pPartType)
                        *pPartType = pPart->m_dwPartType;
                    if (pnPattern)
                        *pnPattern = *pPattern;
                    return 1;
                }
    }
    return 0;
}

// Ignores letter case and returns the first match in profile order, so a second part with the same
// type and label is never reached. A null section gives null.
CMSF_Profile_PartInfo* FindTypedPart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                     quint32 dwPartType)
{
    if (!pSection)
        return nullptr;
    for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSection->m_arrParts))
        if (pPart && pPart->m_dwPartType == dwPartType
            && pPart->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
            return pPart;
    return nullptr;
}

namespace {

QList<QRegularExpression> AnyCaseExpressions(const char* const* patterns, int nCount)
{
    QList<QRegularExpression> list;
    // Anchoring makes the whole name match; otherwise a longer label that merely contains a
    // generated name would be accepted.
    for (int i = 0; i < nCount; ++i)
        list.append(QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(patterns[i])),
                                       QRegularExpression::CaseInsensitiveOption));
    return list;
}

}  // namespace

int MatchPInfoPartNameAnyCase(const QString& name, int index)
{
    if (index < 0 || index >= PINFO_PART_PATTERN_COUNT)
        return 0;
    // Compiled once, at the first call with a valid index, and reused afterwards.
    static const QList<QRegularExpression> s_parts =
        AnyCaseExpressions(PINFO_PART_NAME_PATTERNS, PINFO_PART_PATTERN_COUNT);
    return s_parts[index].match(name).hasMatch() ? 1 : 0;
}

int MatchPInfoAutoNameAnyCase(const QString& name, int index)
{
    if (index < 0 || index >= PINFO_AUTO_PATTERN_COUNT)
        return 0;
    // The unused entry is empty and names nothing.
    if (!*PINFO_AUTO_NAME_PATTERNS[index])
        return 0;
    // The unused entry is compiled as well, so that positions in this list equal the pattern
    // indexes. Anchored, it would match an empty name, hence the earlier return.
    static const QList<QRegularExpression> s_members =
        AnyCaseExpressions(PINFO_AUTO_NAME_PATTERNS, PINFO_AUTO_PATTERN_COUNT);
    return s_members[index].match(name).hasMatch() ? 1 : 0;
}

// Rewrites a label that differs from the pattern only in letter case into the pattern's own
// spelling, keeping its digits. For a pattern such as Xy_[0-9]{2,}, the label XY_007 becomes
// Xy_007. A label that does not match is returned unchanged.
QString PInfoPartSpelling(const QString& label, int index)
{
    if (!MatchPInfoPartNameAnyCase(label, index))
        return label;
    // Must equal, character for character, the way the patterns write their numbers. A number
    // written differently would be taken for literal text and the label would not be recognised
    // below.
    const QString number = QStringLiteral("[0-9]{2,}");
    const QStringList pieces = QString::fromLatin1(PINFO_PART_NAME_PATTERNS[index]).split(number);
    QString capturing;
    // Puts one capture group in front of every piece but the first, so group i holds the number
    // before piece i.
    for (qsizetype i = 0; i < pieces.size(); ++i)
        capturing += (i == 0 ? QString() : QStringLiteral("([0-9]{2,})")) + QRegularExpression::escape(pieces[i]);
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::anchoredPattern(capturing), QRegularExpression::CaseInsensitiveOption)
            .match(label);
    QString spelled;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        spelled += (i == 0 ? QString() : match.captured(static_cast<int>(i))) + pieces[i];
    return spelled;
}

// The table follows the order of the part-name patterns: index 3 is a structure, 4 and 5 are both
// enumerations. A pattern added without a type here would get the value 0.
quint32 PInfoPartType(int index)
{
    static const quint32 s_types[PINFO_PART_PATTERN_COUNT] = {
        PARTTYPE_BLOCK_PARAMETER, PARTTYPE_COMM_IF_PARAMETER, PARTTYPE_MESSAGE,
        PARTTYPE_STRUCT,          PARTTYPE_ENUM,              PARTTYPE_ENUM,
    };
    return index >= 0 && index < PINFO_PART_PATTERN_COUNT ? s_types[index] : PARTTYPE_UNKNOW_PART;
}

// The spans refer to static arrays and stay valid after the return. Each of the patterns 0 to 5 is
// in exactly one of the two lists.
std::span<const int> PInfoOwnPatterns(bool bCommIf)
{
    static const int s_commIf[] = {1, 2, 3};
    static const int s_block[] = {0, 4, 5};
    return bCommIf ? std::span<const int>(s_commIf) : std::span<const int>(s_block);
}
