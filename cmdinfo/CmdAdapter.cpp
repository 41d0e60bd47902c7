/*
 * Turns grid column numbers into row field numbers and filters what a cell may store. GetAdapter
 * picks the shared object for a row's kind, its range-editing flag and, for detail rows, the
 * dialog variant, then binds the row with SetRow. SetCell then cleans or refuses a text, finds the
 * field in m_mapColumn and writes it to m_pRow; GetCell follows the same map back. Choice columns
 * are not in the map and work on a set of flags instead. Without a bound row, writes are refused
 * and reads give empty or default answers.
 */
#include "cmdinfo/CmdAdapter.h"

#include "platform/XmlText.h"

#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <memory>

namespace {

// Flag and field numbers of the rows the choice columns stand for.
constexpr int DETAIL_RANGE_FLAG = 5;
constexpr int DETAIL_UPPER = 6;
constexpr int DETAIL_LOWER = 7;
constexpr int DETAIL_STRUCT_FLAG = 8;
constexpr int DETAIL_MEMBERS = 9;
constexpr int DETAIL_ENUM_FLAG = 10;
constexpr int DETAIL_ENUMS = 11;
constexpr int DETAIL_VALUE = 12;
// Member rows number the same roles differently: 6 is the upper bound of a detail but the range
// flag of a member, so a number of one group must not be used on the other kind of row.
constexpr int MEMBER_RANGE_FLAG = 6;
constexpr int MEMBER_UPPER = 7;
constexpr int MEMBER_LOWER = 8;
constexpr int MEMBER_ENUM_FLAG = 9;
constexpr int MEMBER_ENUMS = 10;

// A single space, distinct from an empty string, is the text for no choice; GetCell of a choice
// column returns it and SetCell takes it back.
const QString BLANK = QStringLiteral(" ");

}  // namespace

CAdptBaseCmd::~CAdptBaseCmd() = default;

void CAdptBaseCmd::SetRow(CDataBaseCmd* pRow)
{
    m_pRow = pRow;
}

void CAdptBaseCmd::ClearCell(int column)
{
    int field = 0;
    if (m_pRow && LookupField(column, &field))
        m_pRow->SetText(field, QString());
}

bool CAdptBaseCmd::SetCell(int column, const QString& text)
{
    int field = 0;
    return m_pRow && LookupField(column, &field) && m_pRow->SetText(field, text);
}

QString CAdptBaseCmd::GetCell(int column) const
{
    if (!m_pRow)
        return QString();
    int field = 0;
    if (LookupField(column, &field))
        return m_pRow->GetText(field);
    if (IsRangeColumn(column))
        return FormatRange();
    return QString();
}

int CAdptBaseCmd::GetChoiceFlag(int, int, int, int) const
{
    return 0;
}

int CAdptBaseCmd::IsRowEmpty() const
{
    return m_pRow ? m_pRow->IsEmpty() : 1;
}

// Changing the flag does not change the adapter: a detail or member row needs a new GetAdapter
// call before the class for its new state serves it.
void CAdptBaseCmd::SetRangeEditing(int flag)
{
    if (m_pRow)
        m_pRow->SetRangeEditing(flag);
}

int CAdptBaseCmd::IsRangeEditing() const
{
    return m_pRow ? m_pRow->IsRangeEditing() : 0;
}

int CAdptBaseCmd::GetRowKind() const
{
    return m_pRow ? m_pRow->GetKind() : -1;
}

bool CAdptBaseCmd::SetTypeCell(int column, const QString& text)
{
    // The qualified call is needed: CAdptChoiceBase::SetCell sends column 1 here, so a virtual
    // call would come straight back and never end. A type without a positive bit size leaves the
    // row unchanged.
    if (text == BLANK || CCmdInfoDataType::GetInstance().GetBitSize(text) > 0)
        return CAdptBaseCmd::SetCell(column, text);
    return false;
}

QString CAdptBaseCmd::FormatRange() const
{
    const QString lower = GetLowerBoundText();
    const QString upper = GetUpperBoundText();
    if (lower.isEmpty() && upper.isEmpty())
        return QString();
    return FormatResourceMessage({lower, upper}, IDS_RANGE_FORMAT);
}

QString CAdptBaseCmd::Truncate(const QString& text, int length, int bKeepStart)
{
    if (text.size() <= length)
        return text;
    return bKeepStart ? text.left(length) : text.right(length);
}

QString CAdptBaseCmd::KeepChars(const QString& text, const QString& allowed)
{
    QString result;
    for (const QChar c : text)
        if (allowed.contains(c))
            result += c;
    return result;
}

QString CAdptBaseCmd::StripControlChars(const QString& text, int bKeepLineBreaks)
{
    QString result;
    for (const QChar c : text) {
        const bool bLineBreak = c == u'\r' || c == u'\n';
        if (c.category() != QChar::Other_Control || (bLineBreak && bKeepLineBreaks))
            result += c;
    }
    // Lone surrogates, U+FFFE and U+FFFF are no control characters, yet no
    // profile file can hold them either.
    RemoveNonXmlChars(result);
    return result;
}

bool CAdptBaseCmd::LookupField(int column, int* pField) const
{
    const auto it = m_mapColumn.constFind(column);
    // A missing column needs its own answer, as 0 is a real field number; *pField keeps its value
    // then.
    if (it == m_mapColumn.constEnd())
        return false;
    *pField = *it;
    return true;
}

QString CAdptBaseCmd::MultiLine(const QString& text)
{
    return Truncate(StripControlChars(text, 1), MAX_CELL_TEXT, 1);
}

QString CAdptBaseCmd::SingleLine(const QString& text)
{
    return Truncate(StripControlChars(text, 0), MAX_CELL_TEXT, 1);
}

// Keeping the right end makes a pasted prefix fall away: with length 4, "0x12ab" becomes "0X12AB",
// then "012AB" without the X, then "12AB".
QString CAdptBaseCmd::UpperHex(const QString& text, int length)
{
    return Truncate(KeepChars(text.toUpper(), QStringLiteral("0123456789ABCDEF")), length, 0);
}

QString CAdptBaseCmd::SignedNumber(const QString& text)
{
    // Upper-casing turns the x of a hex prefix into X, so it is turned back before the filter,
    // which allows only the small x: "-0x1f" gives "-0x1F".
    return KeepChars(text.toUpper().replace(u'X', u'x'), QStringLiteral("0123456789ABCDEF-x"));
}

QString CAdptBaseCmd::PowerOfTen(const QString& text)
{
    // Only the characters of powers of ten written out pass: "0.01" stays as it is, "25" is
    // reduced to an empty text.
    return KeepChars(text, QStringLiteral("01."));
}

// ---------------------------------------------------------------- command list

CAdptCmdInfo::CAdptCmdInfo()
{
    m_mapColumn = {{1, 0}, {2, 1}, {3, 2}};
}

bool CAdptCmdInfo::SetCell(int column, const QString& text)
{
    if (column == 1) {
        const int kind = CCmdInfoDataType::GetInstance().KindFromText(text);
        // The test relies on the kinds from CMDKIND_READ to CMDKIND_ERROR_CLEAR forming one run of
        // numbers; a kind numbered outside it is refused. An accepted text is stored as given,
        // without clean-up.
        if ((kind >= CMDKIND_READ && kind <= CMDKIND_ERROR_CLEAR) || text == BLANK)
            return CAdptBaseCmd::SetCell(column, text);
        return false;
    }
    return CAdptBaseCmd::SetCell(column, MultiLine(text));
}

CAdptCmdData::CAdptCmdData()
{
    m_mapColumn = {{1, 0}, {2, 1}, {3, 2}};
}

// ---------------------------------------------------------------- choice columns

CAdptChoiceBase::CAdptChoiceBase(int choiceColumn, int subRowsColumn, const ST_ADPT_CHOICE (&choices)[3])
    : m_nChoiceColumn(choiceColumn), m_nSubRowsColumn(subRowsColumn)
{
    for (int i = 0; i < 3; ++i)
        m_choices[i] = choices[i];
}

// A text goes one of three ways: the choice column becomes flags, column 1 is checked as a data
// type, and another mapped column passes the CleanText of the derived class. The sub-rows column
// is not mapped, so a text for it is refused.
bool CAdptChoiceBase::SetCell(int column, const QString& text)
{
    if (!m_pRow)
        return false;
    if (column == m_nChoiceColumn) {
        int selected = -1;
        if (text != BLANK) {
            for (int i = 0; i < 3 && selected < 0; ++i)
                if (m_choices[i].flag >= 0 && text == LoadResourceString(m_choices[i].entryId))
                    selected = i;
            // The refusal comes before the first SetFlag, so an unknown text leaves the flags as
            // they were.
            if (selected < 0)
                return false;
        }
        // Writing each flag, not just the chosen one, keeps the choices exclusive: choosing the
        // enumeration in a detail row sets flag 10 to 1 and flags 8 and 5 to 0.
        for (int i = 0; i < 3; ++i)
            if (m_choices[i].flag >= 0)
                m_pRow->SetFlag(m_choices[i].flag, i == selected ? 1 : 0);
        return true;
    }
    if (column == 1)
        return SetTypeCell(column, text);
    int field = 0;
    return LookupField(column, &field) && m_pRow->SetText(field, CleanText(column, text));
}

QString CAdptChoiceBase::GetCell(int column) const
{
    if (!m_pRow || column != m_nChoiceColumn)
        return CAdptBaseCmd::GetCell(column);
    // The shown text comes from shownId, while SetCell compares with entryId; the first set flag
    // in table order wins.
    for (const ST_ADPT_CHOICE& choice : m_choices)
        if (choice.flag >= 0 && m_pRow->GetFlag(choice.flag) == 1)
            return LoadResourceString(choice.shownId);
    return BLANK;
}

// The first of the three arguments that is 1 names the choice asked about, and the answer is the
// row's flag for it: (6, 0, 1, 0) on a read/write adapter reads flag 10. A choice the class lacks
// gives 0.
int CAdptChoiceBase::GetChoiceFlag(int column, int bStruct, int bEnum, int bRange) const
{
    if (!m_pRow || column != m_nChoiceColumn)
        return 0;
    const int wanted[3] = {bStruct, bEnum, bRange};
    for (int i = 0; i < 3; ++i)
        if (wanted[i] == 1)
            return m_choices[i].flag >= 0 ? m_pRow->GetFlag(m_choices[i].flag) : 0;
    return 0;
}

namespace {
// The order must stay structure, enumeration, range, because GetChoiceFlag finds an entry by its
// position.
constexpr ST_ADPT_CHOICE READ_WRITE_CHOICES[3] = {
    {IDS_CHOICE_STRUCT_ENTRY, IDS_CHOICE_STRUCT_SHOWN, DETAIL_STRUCT_FLAG},
    {IDS_CHOICE_ENUM_ENTRY, IDS_CHOICE_ENUM_SHOWN, DETAIL_ENUM_FLAG},
    {IDS_CHOICE_RANGE_ENTRY, IDS_CHOICE_RANGE_SHOWN, DETAIL_RANGE_FLAG},
};
// The -1 removes the structure choice from members: SetCell skips the entry, so its text is
// refused like an unknown one.
constexpr ST_ADPT_CHOICE STRUCT_SET_CHOICES[3] = {
    {IDS_CHOICE_STRUCT_ENTRY, IDS_CHOICE_STRUCT_SHOWN, -1},
    {IDS_CHOICE_ENUM_ENTRY, IDS_CHOICE_ENUM_SHOWN, MEMBER_ENUM_FLAG},
    {IDS_CHOICE_RANGE_ENTRY, IDS_CHOICE_RANGE_SHOWN, MEMBER_RANGE_FLAG},
};
}  // namespace

CAdptCmdReadWrite::CAdptCmdReadWrite() : CAdptChoiceBase(6, 7, READ_WRITE_CHOICES)
{
    m_mapColumn = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}};
}

QString CAdptCmdReadWrite::CleanText(int column, const QString& text) const
{
    switch (column) {
    case 4: return PowerOfTen(text);
    case 5: return SingleLine(text);
    default: return MultiLine(text);
    }
}

void CAdptCmdReadWrite::ClearCell(int column)
{
    if (!m_pRow || column != m_nChoiceColumn) {
        CAdptBaseCmd::ClearCell(column);
        return;
    }
    // Clearing the choice also empties what any of the choices may have stored, so no bounds,
    // members or entries remain under a row without a choice.
    m_pRow->SetText(DETAIL_UPPER, QString());
    m_pRow->SetText(DETAIL_LOWER, QString());
    m_pRow->SetFlag(DETAIL_RANGE_FLAG, 0);
    m_pRow->SetFlag(DETAIL_STRUCT_FLAG, 0);
    m_pRow->SetFlag(DETAIL_ENUM_FLAG, 0);
    m_pRow->ClearField(DETAIL_MEMBERS);
    m_pRow->ClearField(DETAIL_ENUMS);
}

QString CAdptCmdReadWrite::GetUpperBoundText() const
{
    return m_pRow ? m_pRow->GetText(DETAIL_UPPER) : QString();
}

QString CAdptCmdReadWrite::GetLowerBoundText() const
{
    return m_pRow ? m_pRow->GetText(DETAIL_LOWER) : QString();
}

CAdptCmdStructSet::CAdptCmdStructSet() : CAdptChoiceBase(7, 8, STRUCT_SET_CHOICES)
{
    m_mapColumn = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}};
}

QString CAdptCmdStructSet::CleanText(int column, const QString& text) const
{
    switch (column) {
    case 4: return KeepChars(text.toUpper(), QStringLiteral("0123456789ABCDEF."));
    case 5: return PowerOfTen(text);
    case 6: return SingleLine(text);
    default: return MultiLine(text);
    }
}

void CAdptCmdStructSet::ClearCell(int column)
{
    if (!m_pRow || column != m_nChoiceColumn) {
        CAdptBaseCmd::ClearCell(column);
        return;
    }
    m_pRow->SetText(MEMBER_UPPER, QString());
    m_pRow->SetText(MEMBER_LOWER, QString());
    m_pRow->SetFlag(MEMBER_RANGE_FLAG, 0);
    m_pRow->SetFlag(MEMBER_ENUM_FLAG, 0);
    m_pRow->ClearField(MEMBER_ENUMS);
}

QString CAdptCmdStructSet::GetUpperBoundText() const
{
    return m_pRow ? m_pRow->GetText(MEMBER_UPPER) : QString();
}

QString CAdptCmdStructSet::GetLowerBoundText() const
{
    return m_pRow ? m_pRow->GetText(MEMBER_LOWER) : QString();
}

// ---------------------------------------------------------------- other classes

CAdptCmdFixedWrite::CAdptCmdFixedWrite()
{
    m_mapColumn = {{1, 0}, {2, DETAIL_VALUE}};
}

void CAdptCmdFixedWrite::ClearCell(int column)
{
    // The data type of a fixed-write word is never empty.
    if (m_pRow && column == 1)
        m_pRow->SetText(0, QStringLiteral("WORD"));
    else
        CAdptBaseCmd::ClearCell(column);
}

bool CAdptCmdFixedWrite::SetCell(int column, const QString& text)
{
    if (column == 1)
        return text == QLatin1String("WORD") && CAdptBaseCmd::SetCell(column, text);
    if (column == 2)
        return CAdptBaseCmd::SetCell(column, UpperHex(text, 4));
    return false;
}

CAdptCmdEnumSet::CAdptCmdEnumSet()
{
    m_mapColumn = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};
}

bool CAdptCmdEnumSet::SetCell(int column, const QString& text)
{
    switch (column) {
    case 1: return CAdptBaseCmd::SetCell(column, SignedNumber(text));
    case 3: return CAdptBaseCmd::SetCell(column, SingleLine(text));
    default: return CAdptBaseCmd::SetCell(column, MultiLine(text));
    }
}

CAdptCmdAddrSet::CAdptCmdAddrSet()
{
    m_mapColumn = {{1, 0}, {2, 1}, {3, 2}};
}

bool CAdptCmdAddrSet::SetCell(int column, const QString& text)
{
    switch (column) {
    case 1: return CAdptBaseCmd::SetCell(column, MultiLine(text));
    case 2: return CAdptBaseCmd::SetCell(column, UpperHex(text, 8));
    default: return CAdptBaseCmd::SetCell(column, text);
    }
}

void CAdptCmdRangeSet::SetRow(CDataBaseCmd* pRow)
{
    CAdptBaseCmd::SetRow(pRow);
    if (!pRow)
        return;
    // One object serves both kinds, whose bounds have different field numbers, so the map is set
    // anew at each binding; a map left from a member row would send a detail's lower bound to
    // field 8.
    if (pRow->GetKind() == CMDROW_DETAIL)
        m_mapColumn = {{1, DETAIL_LOWER}, {2, DETAIL_UPPER}};
    else if (pRow->GetKind() == CMDROW_STRUCT_SET)
        m_mapColumn = {{1, MEMBER_LOWER}, {2, MEMBER_UPPER}};
}

bool CAdptCmdRangeSet::SetCell(int column, const QString& text)
{
    if (column == 1 || column == 2)
        return CAdptBaseCmd::SetCell(column, SignedNumber(text));
    return CAdptBaseCmd::SetCell(column, text);
}

QString CAdptCmdRangeSet::GetUpperBoundText() const
{
    if (!m_pRow)
        return QString();
    switch (m_pRow->GetKind()) {
    case CMDROW_DETAIL: return m_pRow->GetText(DETAIL_UPPER);
    case CMDROW_STRUCT_SET: return m_pRow->GetText(MEMBER_UPPER);
    default: return QString();
    }
}

QString CAdptCmdRangeSet::GetLowerBoundText() const
{
    if (!m_pRow)
        return QString();
    switch (m_pRow->GetKind()) {
    case CMDROW_DETAIL: return m_pRow->GetText(DETAIL_LOWER);
    case CMDROW_STRUCT_SET: return m_pRow->GetText(MEMBER_LOWER);
    default: return QString();
    }
}

// ---------------------------------------------------------------- binding

namespace {

template <typename T>
CAdptBaseCmd* Single()
{
    // Built on first use and kept until the program ends; the static owns the object, so callers
    // must not delete it.
    static const std::unique_ptr<T> s_pAdapter(new T);
    return s_pAdapter.get();
}

CAdptBaseCmd* AdapterFor(const CDataBaseCmd& row)
{
    switch (row.GetKind()) {
    case CMDROW_INFO: return Single<CAdptCmdInfo>();
    case CMDROW_DATA: return Single<CAdptCmdData>();
    case CMDROW_DETAIL: {
        if (row.IsRangeEditing())
            return Single<CAdptCmdRangeSet>();
        // The cast is unchecked and relies on each row of this kind being a CDataCmdDetail.
        switch (static_cast<const CDataCmdDetail&>(row).GetDialogVariant()) {
        case 1:
        case 3: return Single<CAdptCmdReadWrite>();
        case 2: return Single<CAdptCmdFixedWrite>();
        default: return Single<CAdptCmdData>();
        }
    }
    case CMDROW_STRUCT_SET:
        return row.IsRangeEditing() ? Single<CAdptCmdRangeSet>() : Single<CAdptCmdStructSet>();
    case CMDROW_ENUM_SET: return Single<CAdptCmdEnumSet>();
    case CMDROW_ADDR_SET: return Single<CAdptCmdAddrSet>();
    default: return nullptr;
    }
}

}  // namespace

CAdptBaseCmd* GetAdapter(CDataBaseCmd* pRow)
{
    CAdptBaseCmd* pAdapter = pRow ? AdapterFor(*pRow) : nullptr;
    // Through the virtual SetRow the range adapter also sets up its column map; a kind without an
    // adapter gives null and binds nothing.
    if (pAdapter)
        pAdapter->SetRow(pRow);
    return pAdapter;
}
