/*
 * Models command information as a tree of rows, where a row has numbered fields and may own arrays
 * of further rows: commands hold data rows, data rows hold details and addresses, and details hold
 * structure members and enumeration entries. A static layout per row class says whether a field
 * number is a text, a flag or a sub-array, and the accessors check it. Edits go through SetText
 * and SetFlag so that OnFieldChanged can bring dependent fields and rows into step, while
 * constructors and Load write the members directly to avoid those reactions. Copies are deep, and
 * each Load must read in exactly the order its Store writes.
 */
#include "cmdinfo/CmdRow.h"

#include "cmdinfo/CmdValueType.h"
#include "core/HoldableText.h"

#include <algorithm>

namespace {

// Stands in a detail row's data type while its structure flag is set; SetText refuses to change
// the type as long as it is there.
const QString kRowStructType = QStringLiteral("STRUCT");

// Addresses are written as prefixed DWORD texts.
constexpr int ADDRESS_PREFIX = 1;

CCmdInfoDataType& Types()
{
    return CCmdInfoDataType::GetInstance();
}

// Compares the exact text, so "00" is not unset and goes on to be parsed as a number.
bool IsUnsetCount(const QString& text)
{
    return text.isEmpty() || text == u"0";
}

}  // namespace

// ---------------------------------------------------------------- array

CDataCmdArray::CDataCmdArray(const CDataCmdArray& other)
{
    CopyFrom(other);
}

CDataCmdArray& CDataCmdArray::operator=(const CDataCmdArray& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

CDataCmdArray::~CDataCmdArray() = default;

// An index out of range gives null, which lets MoveAddresses ask for row 0 of an empty array. The
// row stays owned by the array.
CDataBaseCmd* CDataCmdArray::GetAt(int index) const
{
    return index >= 0 && index < GetSize() ? m_arrRows[static_cast<size_t>(index)].get() : nullptr;
}

// Takes ownership of the row, so callers pass a new object or a clone.
void CDataCmdArray::Add(CDataBaseCmd* pRow)
{
    // An array of unknown kind learns it from its first row, so its
    // archived form can be loaded back.
    if (m_nKind == -1 && pRow)
        m_nKind = pRow->GetKind();
    m_arrRows.emplace_back(pRow);
}

// Takes ownership too. The index is not checked here and must lie in 0 to GetSize(); InsertRow
// tests it first.
void CDataCmdArray::InsertAt(int index, CDataBaseCmd* pRow)
{
    m_arrRows.emplace(m_arrRows.begin() + index, pRow);
}

// Destroys the row. The index must name an existing row, as DeleteRow makes sure.
void CDataCmdArray::RemoveAt(int index)
{
    m_arrRows.erase(m_arrRows.begin() + index);
}

void CDataCmdArray::DeleteAll()
{
    m_arrRows.clear();
}

// Arrays of different lengths are unequal, and so are two empty arrays of different kinds.
bool CDataCmdArray::operator==(const CDataCmdArray& other) const
{
    return m_nKind == other.m_nKind
        && std::equal(m_arrRows.begin(), m_arrRows.end(), other.m_arrRows.begin(), other.m_arrRows.end(),
                      [](const auto& pRow, const auto& pOther) { return pRow->SameAs(*pOther); });
}

void CDataCmdArray::CopyFrom(const CDataCmdArray& source)
{
    // Cloned first, so copying an array onto itself (or onto an array
    // nested in its own rows) never reads rows already deleted.
    std::vector<std::unique_ptr<CDataBaseCmd>> copies;
    copies.reserve(source.m_arrRows.size());
    for (const auto& pRow : source.m_arrRows)
        copies.emplace_back(pRow->Clone());
    // A source of unknown kind does not wipe out a kind already set, so an array emptied by the
    // copy still knows what rows it takes.
    if (source.m_nKind != -1)
        m_nKind = source.m_nKind;
    // Replacing the rows destroys the old ones, and source may be nested in them, so nothing may
    // be read from source after this.
    m_arrRows = std::move(copies);
}

// Moves the rows without cloning them. Unlike CopyFrom it needs a source outside this array's own
// rows, because source is still used after those are replaced.
void CDataCmdArray::TakeFrom(CDataCmdArray& source)
{
    if (this == &source)
        return;
    if (source.m_nKind != -1)
        m_nKind = source.m_nKind;
    m_arrRows = std::move(source.m_arrRows);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    source.m_arrRows.clear();
}

void CDataCmdArray::LeaveOutNonXmlChars(CNonXmlCharDrop& drop)
{
    for (const auto& pRow : m_arrRows)
        pRow->LeaveOutNonXmlChars(drop);
}

void CDataCmdArray::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        Store(archive);
        return;
    }
    // Lives until the load returns, and so spans the nested Serialize calls that the rows' own
    // Load methods make.
    const CArchive::CNestingLevel level(archive);
    const qint32 count = archive.ReadInt();
    const qint32 kind = archive.ReadInt();
    if (count < 0)
        throw CArchiveException("negative row count");
    // Rows are gathered aside and taken over only at the end, so an exception midway leaves the
    // array's present rows and kind as they were.
    std::vector<std::unique_ptr<CDataBaseCmd>> rows;
    for (qint32 i = 0; i < count; ++i) {
        std::unique_ptr<CDataBaseCmd> pRow(CreateRow(kind));
        // The kind is tested only when there is a row to make: an empty array of kind -1 loads,
        // while one row of kind -1 throws.
        if (!pRow)
            throw CArchiveException("unknown row kind");
        pRow->Load(archive);
        rows.push_back(std::move(pRow));
    }
    m_nKind = kind;
    m_arrRows = std::move(rows);
}

// Count, kind, then rows: the order in which Serialize reads them.
void CDataCmdArray::Store(CArchive& archive) const
{
    archive.WriteInt(GetSize());
    archive.WriteInt(m_nKind);
    for (const auto& pRow : m_arrRows)
        pRow->Store(archive);
}

// The kind numbers are written to archives, so changing the value of one would make stored rows
// load as another class. The caller owns the new row.
CDataBaseCmd* CDataCmdArray::CreateRow(int kind)
{
    switch (kind) {
    case CMDROW_INFO: return new CDataCmdInfo;
    case CMDROW_DATA: return new CDataCmdData;
    case CMDROW_DETAIL: return new CDataCmdDetail;
    case CMDROW_STRUCT_SET: return new CDataCmdStructSet;
    case CMDROW_ENUM_SET: return new CDataCmdEnumSet;
    case CMDROW_ADDR_SET: return new CDataCmdAddrSet;
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- base row

CDataBaseCmd::CDataBaseCmd(int kind, int subArrayCount, const ST_FIELD* pLayout, int fieldCount)
    : m_nKind(kind), m_nSubArrayCount(subArrayCount), m_pLayout(pLayout), m_nFieldCount(fieldCount)
{
}

CDataBaseCmd::~CDataBaseCmd() = default;

// A field number out of range becomes FIELD_NONE, so the accessors that check the kind ignore it
// instead of reading past the layout.
CDataBaseCmd::ST_FIELD CDataBaseCmd::FieldAt(int field) const
{
    return field >= 0 && field < m_nFieldCount ? m_pLayout[field] : ST_FIELD{FIELD_NONE, 0};
}

// Uses the setters rather than the stored values, so the reactions run: clearing field 8 of a
// detail row also drops its structure members and restores its data type.
void CDataBaseCmd::ClearField(int field)
{
    const ST_FIELD f = FieldAt(field);
    switch (f.kind) {
    case FIELD_SUBROWS: ClearSubRows(f.subArray); break;
    case FIELD_FLAG: SetFlag(field, 0); break;
    case FIELD_TEXT: SetText(field, QString()); break;
    default: break;
    }
}

void CDataBaseCmd::ClearSubRows(int which)
{
    if (CDataCmdArray* pArray = GetSubRows(which))
        pArray->DeleteAll();
}

bool CDataBaseCmd::SetText(int field, const QString& text)
{
    if (!IsText(field))
        return false;
    StoreText(field, text);
    return true;
}

QString CDataBaseCmd::GetText(int field) const
{
    return IsText(field) ? m_strField[field] : QString();
}

void CDataBaseCmd::SetFlag(int field, int value)
{
    // Setting the same value again must cause no reaction: a second 1 in field 8 of a detail row
    // would save "STRUCT" as the type to restore.
    if (FieldAt(field).kind != FIELD_FLAG || m_nFlag[field] == value)
        return;
    m_nFlag[field] = value;
    OnFieldChanged(field);
}

int CDataBaseCmd::GetFlag(int field) const
{
    return FieldAt(field).kind == FIELD_FLAG ? m_nFlag[field] : 0;
}

// The number counts sub-arrays, not fields: the enumeration entries of a detail row are sub-array
// 1 although their field is 11.
CDataCmdArray* CDataBaseCmd::GetSubRows(int which)
{
    return which >= 0 && which < m_nSubArrayCount ? &m_arrSubRows[which] : nullptr;
}

const CDataCmdArray* CDataBaseCmd::GetSubRows(int which) const
{
    return const_cast<CDataBaseCmd*>(this)->GetSubRows(which);
}

// Copies the rows, so the source stays the caller's and later edits to it do not show here.
// Derived rows extend this to refresh what depends on the new rows.
int CDataBaseCmd::SetSubRows(const CDataCmdArray* pSource, int which)
{
    CDataCmdArray* pTarget = GetSubRows(which);
    if (!pSource || !pTarget)
        return CMDROW_FAILED;
    pTarget->CopyFrom(*pSource);
    return 0;
}

// Reaches the texts in the layout and goes down through the sub-arrays; a row with text kept
// outside its fields has to add that itself.
void CDataBaseCmd::LeaveOutNonXmlChars(CNonXmlCharDrop& drop)
{
    for (int field = 0; field < m_nFieldCount; ++field) {
        if (IsText(field))
            drop.TakeInPlace(m_strField[field]);
    }
    for (int i = 0; i < m_nSubArrayCount; ++i)
        m_arrSubRows[i].LeaveOutNonXmlChars(drop);
}

// The field numbers are used unchecked, so pass only text fields.
bool CDataBaseCmd::TextsEmpty(std::initializer_list<int> fields) const
{
    for (int field : fields) {
        if (!m_strField[field].isEmpty())
            return false;
    }
    return true;
}

bool CDataBaseCmd::SubRowsEmpty() const
{
    for (int i = 0; i < m_nSubArrayCount; ++i) {
        if (m_arrSubRows[i].GetSize() != 0)
            return false;
    }
    return true;
}

// The list's order is the archive's order, so the matching StoreTexts call must name the same
// fields in the same sequence.
void CDataBaseCmd::LoadTexts(CArchive& archive, std::initializer_list<int> fields)
{
    for (int field : fields)
        m_strField[field] = archive.ReadString();
}

void CDataBaseCmd::StoreTexts(CArchive& archive, std::initializer_list<int> fields) const
{
    for (int field : fields)
        archive.WriteString(m_strField[field]);
}

// ---------------------------------------------------------------- command row

namespace {

using ST_FIELD = CDataBaseCmd::ST_FIELD;
constexpr ST_FIELD TXT{CDataBaseCmd::FIELD_TEXT, 0};
constexpr ST_FIELD FLG{CDataBaseCmd::FIELD_FLAG, 0};
constexpr ST_FIELD SUB0{CDataBaseCmd::FIELD_SUBROWS, 0};
constexpr ST_FIELD SUB1{CDataBaseCmd::FIELD_SUBROWS, 1};

// Field numbers of each row class; the column adapters use the same numbers.
constexpr ST_FIELD INFO_LAYOUT[] = {TXT, TXT, TXT, SUB0};
constexpr ST_FIELD DATA_LAYOUT[] = {TXT, TXT, TXT, SUB0, SUB1};
// Flags sit at 5, 8 and 10, the structure members at 9 and the enumeration entries at 11. Code
// below uses these numbers directly, so moving an entry means changing it as well.
constexpr ST_FIELD DETAIL_LAYOUT[] = {TXT, TXT, TXT, TXT, TXT, FLG, TXT, TXT, FLG, SUB0, FLG, SUB1, TXT};
// One offset text more than a detail row has, at 3, so the flags fall at 6 and 9 and the
// enumeration entries at 10.
constexpr ST_FIELD STRUCT_SET_LAYOUT[] = {TXT, TXT, TXT, TXT, TXT, TXT, FLG, TXT, TXT, FLG, SUB0};
constexpr ST_FIELD ENUM_SET_LAYOUT[] = {TXT, TXT, TXT, TXT};
constexpr ST_FIELD ADDR_SET_LAYOUT[] = {TXT, TXT, TXT};

// Takes the length from the array's type, so the field count follows when a layout grows.
template <size_t N>
constexpr int CountOf(const ST_FIELD (&)[N])
{
    return static_cast<int>(N);
}

}  // namespace

// ---------------------------------------------------------------- command row

CDataCmdInfo::CDataCmdInfo() : CDataBaseCmd(CMDROW_INFO, 1, INFO_LAYOUT, CountOf(INFO_LAYOUT))
{
    // Set up front so that an array still empty is archived with its kind and not with -1.
    m_arrSubRows[0].SetKind(CMDROW_DATA);
}

CDataCmdInfo::CDataCmdInfo(int kind, const QString& name, const QString& comment, const CDataCmdArray* pData)
    : CDataCmdInfo()
{
    // Written directly: a change of kind through SetText would clear the name, the comment and the
    // data rows.
    m_nCmdKind = kind;
    m_strField[1] = name;
    m_strField[2] = comment;
    if (pData)
        m_arrSubRows[0].CopyFrom(*pData);
}

// Field 0 is kept as a number and turned into text on reading. As a new kind clears the other
// fields, set it before them.
bool CDataCmdInfo::SetText(int field, const QString& text)
{
    if (field != 0)
        return CDataBaseCmd::SetText(field, text);
    const int kind = Types().KindFromText(text);
    if (kind != m_nCmdKind) {
        m_nCmdKind = kind;
        OnFieldChanged(0);
    }
    return true;
}

QString CDataCmdInfo::GetText(int field) const
{
    return field == 0 ? Types().KindText(m_nCmdKind) : CDataBaseCmd::GetText(field);
}

void CDataCmdInfo::OnFieldChanged(int field)
{
    // Another kind of command needs other data: start it afresh.
    if (field == 0) {
        m_arrSubRows[0].DeleteAll();
        m_strField[1].clear();
        m_strField[2].clear();
    }
}

int CDataCmdInfo::IsEmpty() const
{
    return m_nCmdKind == 0 && TextsEmpty({1, 2}) && SubRowsEmpty();
}

// The copied data rows may carry the kind of another command, so each is given this command's kind
// after the copy.
int CDataCmdInfo::SetSubRows(const CDataCmdArray* pSource, int which)
{
    const int status = CDataBaseCmd::SetSubRows(pSource, which);
    if (status == 0 && which == 0) {
        for (int i = 0; i < m_arrSubRows[0].GetSize(); ++i) {
            if (auto* pData = dynamic_cast<CDataCmdData*>(m_arrSubRows[0].GetAt(i)))
                pData->SetCmdKind(m_nCmdKind);
        }
    }
    return status;
}

void CDataCmdInfo::Load(CArchive& archive)
{
    m_nCmdKind = archive.ReadInt();
    LoadTexts(archive, {1, 2});
    m_arrSubRows[0].Serialize(archive);
}

void CDataCmdInfo::Store(CArchive& archive) const
{
    archive.WriteInt(m_nCmdKind);
    StoreTexts(archive, {1, 2});
    m_arrSubRows[0].Store(archive);
}

// ---------------------------------------------------------------- data row

CDataCmdData::CDataCmdData() : CDataBaseCmd(CMDROW_DATA, 2, DATA_LAYOUT, CountOf(DATA_LAYOUT))
{
    // A new row has the count "0" rather than an empty text, and IsEmpty treats both alike.
    m_strField[2] = QStringLiteral("0");
    m_arrSubRows[0].SetKind(CMDROW_DETAIL);
    m_arrSubRows[1].SetKind(CMDROW_ADDR_SET);
}

CDataCmdData::CDataCmdData(int kind, const QString& firstAddress, const QString& addressCount,
                           const CDataCmdArray* pDetails, const CDataCmdArray* pAddresses)
    : CDataCmdData()
{
    // Direct writes keep the address rows as the caller gives them; SetText would resize and shift
    // them to fit the count and first address.
    m_nCmdKind = kind;
    m_strField[1] = firstAddress;
    m_strField[2] = addressCount;
    if (pDetails)
        m_arrSubRows[0].CopyFrom(*pDetails);
    if (pAddresses)
        m_arrSubRows[1].CopyFrom(*pAddresses);
}

// A cleared count goes back to "0", and through SetText this also removes the address rows.
void CDataCmdData::ClearField(int field)
{
    if (field == 2)
        SetText(2, QStringLiteral("0"));
    else
        CDataBaseCmd::ClearField(field);
}

// Unlike on a command row, a new kind here leaves the other fields alone. The sub-array fields 3
// and 4 take no text.
bool CDataCmdData::SetText(int field, const QString& text)
{
    if (field == 0) {
        m_nCmdKind = Types().KindFromText(text);
        return true;
    }
    if (field != 1 && field != 2)
        return false;
    if (text != m_strField[field]) {
        // Stored before the reaction, which reads the new text from the field.
        m_strField[field] = text;
        OnFieldChanged(field);
    }
    return true;
}

QString CDataCmdData::GetText(int field) const
{
    return field == 0 ? Types().KindText(m_nCmdKind) : CDataBaseCmd::GetText(field);
}

void CDataCmdData::OnFieldChanged(int field)
{
    if (field == 2)
        ResizeAddresses();
    else if (field == 1)
        MoveAddresses();
}

// Makes the number of address rows match the count in field 2.
void CDataCmdData::ResizeAddresses()
{
    CDataCmdArray& addresses = m_arrSubRows[1];
    if (IsUnsetCount(m_strField[2])) {
        addresses.DeleteAll();
        return;
    }
    const quint32 count = Types().ParseValue(QStringLiteral("UINT32"), m_strField[2]);
    // A count that cannot be parsed stays in the field but leaves the address rows untouched.
    if (count == CMD_PARSE_FAILED)
        return;
    // Cut from the end, so the first addresses keep their place and values.
    while (static_cast<quint32>(addresses.GetSize()) > count)
        addresses.RemoveAt(addresses.GetSize() - 1);
    while (static_cast<quint32>(addresses.GetSize()) < count) {
        // Labels count from 1: going from 2 rows to 4 adds those numbered 3 and 4.
        auto* pRow = new CDataCmdAddrSet;
        pRow->m_strField[0] = QStringLiteral("Command")
            + Types().FormatValue(QStringLiteral("UINT16"), static_cast<quint32>(addresses.GetSize() + 1), 0);
        addresses.Add(pRow);
    }
    MoveAddresses();
}

// Shifts all addresses by the distance between the old first address and the one in field 1, so
// the gaps between them stay. With addresses 100 and 108, a new first address of 40 gives 40 and
// 48.
void CDataCmdData::MoveAddresses()
{
    CDataCmdArray& addresses = m_arrSubRows[1];
    auto* pFirst = dynamic_cast<CDataCmdAddrSet*>(addresses.GetAt(0));
    if (!pFirst)
        return;
    const QString dword = QStringLiteral("DWORD");
    // An empty first address counts as 0, which gives the shift a starting point.
    if (pFirst->m_strField[1].isEmpty())
        pFirst->m_strField[1] = Types().FormatValue(dword, 0, ADDRESS_PREFIX);
    const quint32 oldFirst = Types().ParseValue(dword, pFirst->m_strField[1]);
    const quint32 newFirst = Types().ParseValue(dword, m_strField[1]);
    if (oldFirst == CMD_PARSE_FAILED || newFirst == CMD_PARSE_FAILED)
        return;
    // Every address must parse before any moves, or the rows would end up
    // half shifted.
    std::vector<quint32> values;
    for (int i = 0; i < addresses.GetSize(); ++i) {
        auto* pRow = dynamic_cast<CDataCmdAddrSet*>(addresses.GetAt(i));
        const quint32 value = pRow ? Types().ParseValue(dword, pRow->m_strField[1]) : CMD_PARSE_FAILED;
        if (value == CMD_PARSE_FAILED)
            return;
        values.push_back(value);
    }
    for (int i = 0; i < addresses.GetSize(); ++i) {
        // The values are unsigned, so the smaller first address is taken from the larger and the
        // difference added or subtracted. A result beyond 32 bits wraps round.
        const quint32 moved = newFirst >= oldFirst ? values[i] + (newFirst - oldFirst) : values[i] - (oldFirst - newFirst);
        // The static cast relies on the loop above, which returned if a row was not an address
        // row.
        static_cast<CDataCmdAddrSet*>(addresses.GetAt(i))->m_strField[1] = Types().FormatValue(dword, moved, ADDRESS_PREFIX);
    }
}

// Writes the word count of the given details into each address row. The result can be
// CMDSTATUS_NO_ROWS even though the sizes were updated, namely when there are no details.
int CDataCmdData::UpdateDataSize(const CDataCmdArray* pDetails)
{
    if (!pDetails)
        return CMDROW_FAILED;
    CDataCmdArray& addresses = m_arrSubRows[1];
    // Checked for all rows before anything is written, so a wrong kind changes no sizes and the
    // casts below hold.
    for (int i = 0; i < addresses.GetSize(); ++i) {
        if (addresses.GetAt(i)->GetKind() != CMDROW_ADDR_SET)
            return CMDROW_FAILED;
    }
    int words = 0;
    const int status = Types().ComputeWordCount(pDetails, &words);
    // Without detail rows the count reports no rows, yet the addresses carry
    // 0 words and must not keep the size of the rows just deleted.
    if (status != CMDSTATUS_OK && !(status == CMDSTATUS_NO_ROWS && pDetails->GetSize() == 0))
        return status;
    const QString text = Types().FormatValue(QStringLiteral("UINT32"), static_cast<quint32>(words), 0);
    for (int i = 0; i < addresses.GetSize(); ++i)
        static_cast<CDataCmdAddrSet*>(addresses.GetAt(i))->m_strField[2] = text;
    return status;
}

// New details change the data size, so it is worked out again. The copy stands whatever that
// gives, and replacing the addresses leaves their sizes as copied.
int CDataCmdData::SetSubRows(const CDataCmdArray* pSource, int which)
{
    const int status = CDataBaseCmd::SetSubRows(pSource, which);
    if (status == 0 && which == 0)
        UpdateDataSize(&m_arrSubRows[0]);
    return status;
}

// The count is tested apart from the texts, because an untouched row holds "0" there.
int CDataCmdData::IsEmpty() const
{
    return m_nCmdKind == 0 && m_strField[1].isEmpty() && IsUnsetCount(m_strField[2]) && SubRowsEmpty();
}

void CDataCmdData::Load(CArchive& archive)
{
    m_nCmdKind = archive.ReadInt();
    LoadTexts(archive, {1, 2});
    m_arrSubRows[0].Serialize(archive);
    m_arrSubRows[1].Serialize(archive);
}

void CDataCmdData::Store(CArchive& archive) const
{
    archive.WriteInt(m_nCmdKind);
    StoreTexts(archive, {1, 2});
    m_arrSubRows[0].Store(archive);
    m_arrSubRows[1].Store(archive);
}

// ---------------------------------------------------------------- detail row

CDataCmdDetail::CDataCmdDetail() : CDataBaseCmd(CMDROW_DETAIL, 3, DETAIL_LAYOUT, CountOf(DETAIL_LAYOUT))
{
    m_arrSubRows[0].SetKind(CMDROW_STRUCT_SET);
    m_arrSubRows[1].SetKind(CMDROW_ENUM_SET);
}

CDataCmdDetail::CDataCmdDetail(const QString& dataType, const QString& name, const QString& comment,
                               const QString& minInc, const QString& engUnit, int range, const QString& upper,
                               const QString& lower, int structure, const CDataCmdArray* pMembers,
                               int enumeration, const CDataCmdArray* pEnums, const QString& value)
    : CDataCmdDetail()
{
    // Direct writes again: setting structure through SetFlag would put "STRUCT" over the given
    // data type, and SetText would refuse the limits until range is 1.
    m_strField[0] = dataType;
    m_strField[1] = name;
    m_strField[2] = comment;
    m_strField[3] = minInc;
    m_strField[4] = engUnit;
    m_nFlag[5] = range;
    m_strField[6] = upper;
    m_strField[7] = lower;
    m_nFlag[8] = structure;
    m_nFlag[10] = enumeration;
    m_strField[12] = value;
    if (pMembers)
        m_arrSubRows[0].CopyFrom(*pMembers);
    if (pEnums)
        m_arrSubRows[1].CopyFrom(*pEnums);
}

// Accepts the field number 11 as well as the sub-array number 1 for the enumeration entries.
void CDataCmdDetail::ClearSubRows(int which)
{
    CDataBaseCmd::ClearSubRows(which == 11 ? 1 : which);
}

// Returns whether the text was accepted; several fields can be typed in only while another field
// allows it.
bool CDataCmdDetail::SetText(int field, const QString& text)
{
    bool bTaken = false;
    switch (field) {
    case 0:
        // The type is fixed while the row is a structure or its type is marked as not editable. A
        // single space means no type.
        bTaken = m_strField[0] != kRowStructType && m_nDataTypeEditable == 1;
        if (bTaken)
            m_strField[0] = text == u" " ? QString() : text;
        break;
    case 3:
        // The minimum increment needs a decimal type, or no type chosen yet.
        bTaken = m_strField[0].isEmpty() || Types().IsDecimalType(m_strField[0]);
        if (bTaken)
            m_strField[3] = text;
        break;
    case 4:
        // A structure as a whole takes no engineering unit.
        bTaken = m_nFlag[8] == 0;
        if (bTaken)
            m_strField[4] = text;
        break;
    case 6:
    case 7:
        // The upper and lower limits can be set only while the range flag is 1.
        bTaken = m_nFlag[5] == 1;
        if (bTaken)
            m_strField[field] = text;
        break;
    default:
        bTaken = CDataBaseCmd::SetText(field, text);
        break;
    }
    return bTaken;
}

void CDataCmdDetail::OnFieldChanged(int field)
{
    switch (field) {
    case 8:
        if (m_nFlag[8]) {
            // Saved before it is overwritten: "UINT16" becomes "STRUCT" when the flag is set and
            // comes back when it is cleared, but the members are then gone.
            m_strSavedDataType = m_strField[0];
            m_strField[0] = kRowStructType;
        } else {
            m_arrSubRows[0].DeleteAll();
            m_strField[0] = m_strSavedDataType;
        }
        break;
    case 10:
        if (!m_nFlag[10])
            m_arrSubRows[1].DeleteAll();
        break;
    case 5:
        // Without a range the limits have no meaning, and SetText would no longer let them be
        // changed.
        if (!m_nFlag[5]) {
            m_strField[6].clear();
            m_strField[7].clear();
        }
        break;
    default:
        break;
    }
}

int CDataCmdDetail::IsEmpty() const
{
    // In this variant the value in field 12 alone decides, whatever the other fields hold.
    if (m_nDialogVariant == 2)
        return m_strField[12].isEmpty();
    return TextsEmpty({0, 1, 2, 3, 4, 6, 7, 12}) && m_nFlag[5] == 0 && m_nFlag[8] == 0 && m_nFlag[10] == 0
        && SubRowsEmpty();
}

void CDataCmdDetail::Load(CArchive& archive)
{
    // The archive does not follow the field numbers throughout: field 12 comes before three values
    // that are no fields, and both sub-arrays come last. Direct assignment restores the flags
    // without setting off OnFieldChanged.
    LoadTexts(archive, {0, 1, 2, 3, 4});
    m_nFlag[5] = archive.ReadInt();
    LoadTexts(archive, {6, 7});
    m_nFlag[8] = archive.ReadInt();
    m_nFlag[10] = archive.ReadInt();
    LoadTexts(archive, {12});
    m_nDialogVariant = archive.ReadInt();
    m_strSavedDataType = archive.ReadString();
    m_nDataTypeEditable = archive.ReadInt();
    m_arrSubRows[0].Serialize(archive);
    m_arrSubRows[1].Serialize(archive);
}

void CDataCmdDetail::LeaveOutNonXmlChars(CNonXmlCharDrop& drop)
{
    CDataBaseCmd::LeaveOutNonXmlChars(drop);
    // The saved type is not in the layout, so the base class misses it, yet it returns to field 0
    // when the structure flag is cleared.
    drop.TakeInPlace(m_strSavedDataType);
}

void CDataCmdDetail::Store(CArchive& archive) const
{
    StoreTexts(archive, {0, 1, 2, 3, 4});
    archive.WriteInt(m_nFlag[5]);
    StoreTexts(archive, {6, 7});
    archive.WriteInt(m_nFlag[8]);
    archive.WriteInt(m_nFlag[10]);
    StoreTexts(archive, {12});
    archive.WriteInt(m_nDialogVariant);
    archive.WriteString(m_strSavedDataType);
    archive.WriteInt(m_nDataTypeEditable);
    m_arrSubRows[0].Store(archive);
    m_arrSubRows[1].Store(archive);
}

// ---------------------------------------------------------------- structure member

CDataCmdStructSet::CDataCmdStructSet()
    : CDataBaseCmd(CMDROW_STRUCT_SET, 1, STRUCT_SET_LAYOUT, CountOf(STRUCT_SET_LAYOUT))
{
    m_arrSubRows[0].SetKind(CMDROW_ENUM_SET);
}

CDataCmdStructSet::CDataCmdStructSet(const QString& dataType, const QString& name, const QString& comment,
                                     const QString& offset, const QString& minInc, const QString& engUnit,
                                     int range, const QString& upper, const QString& lower, int enumeration,
                                     const CDataCmdArray* pEnums)
    : CDataCmdStructSet()
{
    // Written directly, so the limits are stored even when range is 0.
    m_strField[0] = dataType;
    m_strField[1] = name;
    m_strField[2] = comment;
    m_strField[3] = offset;
    m_strField[4] = minInc;
    m_strField[5] = engUnit;
    m_nFlag[6] = range;
    m_strField[7] = upper;
    m_strField[8] = lower;
    m_nFlag[9] = enumeration;
    if (pEnums)
        m_arrSubRows[0].CopyFrom(*pEnums);
}

// Follows the detail row's rules under its own field numbers, but has no switch that locks the
// data type and no condition on the engineering unit.
bool CDataCmdStructSet::SetText(int field, const QString& text)
{
    bool bTaken = false;
    switch (field) {
    case 0:
        // The list's blank first entry chooses no data type.
        bTaken = m_strField[0] != kRowStructType;
        if (bTaken)
            m_strField[0] = text == u" " ? QString() : text;
        break;
    case 4:
        bTaken = m_strField[0].isEmpty() || Types().IsDecimalType(m_strField[0]);
        if (bTaken)
            m_strField[4] = text;
        break;
    case 7:
    case 8:
        bTaken = m_nFlag[6] == 1;
        if (bTaken)
            m_strField[field] = text;
        break;
    default:
        bTaken = CDataBaseCmd::SetText(field, text);
        break;
    }
    return bTaken;
}

// Clearing the enumeration flag deletes the entries, and clearing the range flag empties both
// limits. Setting either flag changes nothing else.
void CDataCmdStructSet::OnFieldChanged(int field)
{
    if (field == 9 && !m_nFlag[9]) {
        m_arrSubRows[0].DeleteAll();
    } else if (field == 6 && !m_nFlag[6]) {
        m_strField[7].clear();
        m_strField[8].clear();
    }
}

int CDataCmdStructSet::IsEmpty() const
{
    return TextsEmpty({0, 1, 2, 3, 4, 5, 7, 8}) && m_nFlag[6] == 0 && m_nFlag[9] == 0 && SubRowsEmpty();
}

// Reads in field order, with the enumeration entries last.
void CDataCmdStructSet::Load(CArchive& archive)
{
    LoadTexts(archive, {0, 1, 2, 3, 4, 5});
    m_nFlag[6] = archive.ReadInt();
    LoadTexts(archive, {7, 8});
    m_nFlag[9] = archive.ReadInt();
    m_arrSubRows[0].Serialize(archive);
}

void CDataCmdStructSet::Store(CArchive& archive) const
{
    StoreTexts(archive, {0, 1, 2, 3, 4, 5});
    archive.WriteInt(m_nFlag[6]);
    StoreTexts(archive, {7, 8});
    archive.WriteInt(m_nFlag[9]);
    m_arrSubRows[0].Store(archive);
}

// ---------------------------------------------------------------- enumeration entry

CDataCmdEnumSet::CDataCmdEnumSet() : CDataBaseCmd(CMDROW_ENUM_SET, 0, ENUM_SET_LAYOUT, CountOf(ENUM_SET_LAYOUT)) {}

CDataCmdEnumSet::CDataCmdEnumSet(const QString& code, const QString& name, const QString& category,
                                 const QString& comment)
    : CDataCmdEnumSet()
{
    m_strField[0] = code;
    m_strField[1] = name;
    m_strField[2] = category;
    m_strField[3] = comment;
}

int CDataCmdEnumSet::IsEmpty() const
{
    return TextsEmpty({0, 1, 2, 3});
}

void CDataCmdEnumSet::Load(CArchive& archive)
{
    LoadTexts(archive, {0, 1, 2, 3});
}

void CDataCmdEnumSet::Store(CArchive& archive) const
{
    StoreTexts(archive, {0, 1, 2, 3});
}

// ---------------------------------------------------------------- address row

CDataCmdAddrSet::CDataCmdAddrSet() : CDataBaseCmd(CMDROW_ADDR_SET, 0, ADDR_SET_LAYOUT, CountOf(ADDR_SET_LAYOUT)) {}

CDataCmdAddrSet::CDataCmdAddrSet(const QString& label, const QString& address, const QString& dataSize,
                                 int addressEditable)
    : CDataCmdAddrSet()
{
    m_strField[0] = label;
    m_strField[1] = address;
    m_strField[2] = dataSize;
    m_nAddressEditable = addressEditable;
}

// The label can be edited freely, the address only while m_nAddressEditable is 1. The data row
// writes the stored texts directly when it shifts addresses or updates sizes, so this does not
// hold it back.
bool CDataCmdAddrSet::SetText(int field, const QString& text)
{
    // The data size follows the data row's details and is never typed in.
    if (field != 0 && (field != 1 || m_nAddressEditable != 1))
        return false;
    m_strField[field] = text;
    return true;
}

int CDataCmdAddrSet::IsEmpty() const
{
    return TextsEmpty({0, 1, 2});
}

void CDataCmdAddrSet::Load(CArchive& archive)
{
    LoadTexts(archive, {0, 1, 2});
    // Not a field of the layout, so it is archived separately after the texts.
    m_nAddressEditable = archive.ReadInt();
}

void CDataCmdAddrSet::Store(CArchive& archive) const
{
    StoreTexts(archive, {0, 1, 2});
    archive.WriteInt(m_nAddressEditable);
}

// ---------------------------------------------------------------- holder

int CDataCmdOperator::AddRow(const CDataBaseCmd* pRow)
{
    if (!pRow)
        return CMDROW_FAILED;
    if (m_arrRows.GetKind() == -1)
        m_arrRows.SetKind(pRow->GetKind());
    // The holder keeps a clone, so the caller still owns pRow and may change or delete it.
    m_arrRows.Add(pRow->Clone());
    return 0;
}

int CDataCmdOperator::InsertRow(int index, const CDataBaseCmd* pRow)
{
    // An index equal to the size is allowed and puts the row at the end.
    if (!pRow || index < 0 || index > m_arrRows.GetSize())
        return CMDROW_FAILED;
    m_arrRows.InsertAt(index, pRow->Clone());
    return 0;
}

int CDataCmdOperator::DeleteRow(int index)
{
    if (index < 0 || index >= m_arrRows.GetSize())
        return CMDROW_FAILED;
    m_arrRows.RemoveAt(index);
    return 0;
}

// Gives a new holder, owned by the caller, with copies of a row's sub-rows, or null if the row or
// sub-array does not exist. Edits in it reach the row only when they are set back, for instance
// with SetSubRows.
CDataCmdOperator* CDataCmdOperator::CreateSubOperator(int index, int which) const
{
    const CDataBaseCmd* pRow = m_arrRows.GetAt(index);
    const CDataCmdArray* pSub = pRow ? pRow->GetSubRows(which) : nullptr;
    if (!pSub)
        return nullptr;
    auto* pHolder = new CDataCmdOperator;
    // Brings the kind along when it is known, so the holder of an empty sub-array still knows what
    // rows belong in it.
    pHolder->m_arrRows.CopyFrom(*pSub);
    return pHolder;
}
