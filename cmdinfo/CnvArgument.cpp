/*
 * Turns the edited rows of a command's arguments into labelled elements of profile parts, and
 * finds the data types that fit a set of values. An argument node owns its structure members and
 * enumeration entries; a member owns entries of its own. BuildFromRows first reads the rows of the
 * whole tree into value fields, then Write sends those fields out as items, child parts before the
 * node's own element. Labels grow downwards from the parent's part names, so a node needs its
 * label before its children are built. The first failing status ends either pass.
 */
#include "cmdinfo/CnvArgument.h"

#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"

#include <algorithm>

namespace {

CCmdInfoDataType& ArgTypes()
{
    return CCmdInfoDataType::GetInstance();
}

// A value typed in the editor, read as the type and written back in the
// type's display form ("0x" before hexadecimal digits).
QString DisplayValue(const QString& type, const QString& text)
{
    return ArgTypes().FormatValue(type, ArgTypes().ParseValue(type, text), 1);
}

// Both bounds are stored in the type's display form. The two-argument arg() fills both places in
// one pass, so a percent sign in the lower bound is not taken for a place marker. Bounds displayed
// as 0 and 10 give "[0,10]".
QString RangeText(const QString& type, const QString& lower, const QString& upper)
{
    return QStringLiteral("[%1,%2]").arg(DisplayValue(type, lower), DisplayValue(type, upper));
}

// The bounds of "[lower,upper]", untrimmed; without a comma the whole text
// is the upper bound ("[5]" has no lower bound).
QString RangeLower(const QString& range)
{
    // For "[0,10]" the comma is at 2, so left(2) is "[0" and removing the bracket leaves "0".
    const qsizetype comma = range.indexOf(u',');
    return comma < 0 ? QString() : range.left(comma).remove(u'[');
}

QString RangeUpper(const QString& range)
{
    // For "[0,10]" mid(3) is "10]", which becomes "10". Without a comma indexOf gives -1 and
    // mid(0) takes the whole text, so the opening bracket has to go here too: "[5]" becomes "5".
    const qsizetype comma = range.indexOf(u',');
    return range.mid(comma + 1).remove(u']').remove(u'[');
}

// Builds one child node per non-empty row; empty rows take no number.
template <class Node, class... Extra>
int BuildChildren(CCnvBaseCmd* pOwner, const CDataCmdArray* pRows, quint32 dwKind,
                  std::vector<std::unique_ptr<Node>>& children, Extra... extra)
{
    // A missing sub-row array is an error, while an array whose rows are all empty gives OK and no
    // children.
    if (!pRows)
        return CNVSTATUS_BAD_ROW;
    quint16 wNumber = 1;
    for (int i = 0; i < pRows->GetSize(); ++i) {
        CDataBaseCmd* pRow = pRows->GetAt(i);
        // Only kept rows advance the number, so labels have no gaps: of three rows with the second
        // empty, the first becomes 001 and the third 002.
        if (!pRow || pRow->IsEmpty())
            continue;
        // The row must be set before BuildFromRows, which refuses a node without one. The extra
        // arguments go to the node's constructor: entries get their owner flag that way, members
        // need none.
        auto pChild = std::make_unique<Node>(pOwner, wNumber, dwKind, extra...);
        pChild->SetRow(pRow);
        const int status = pChild->BuildFromRows();
        if (status != CNVSTATUS_OK)
            return status;
        children.push_back(std::move(pChild));
        ++wNumber;
    }
    return CNVSTATUS_OK;
}

// Writes every child into the part, stopping at the first failure.
template <class Node>
int WriteChildren(const std::vector<std::unique_ptr<Node>>& children, CMSF_Profile_PartInfo* pPart)
{
    // The part is not tested here. Each child's Write answers a null part with
    // CNVSTATUS_NO_TARGET, so a part that could not be obtained shows up as a status at the first
    // child.
    for (const auto& pChild : children) {
        const int status = pChild->Write(pPart);
        if (status != CNVSTATUS_OK)
            return status;
    }
    return CNVSTATUS_OK;
}

}  // namespace

// ---------------------------------------------------------------- argument

CCnvCmdBlockArg::CCnvCmdBlockArg(CCnvBaseCmd* pParent, quint16 wNumber, quint32 dwDeviceModelKind)
    : CCnvBaseCmd(pParent), m_dwDeviceModelKind(dwDeviceModelKind), m_wNumber(wNumber)
{
}

// Defined here because the header only forward-declares the member and entry classes before this
// one, and the unique_ptr vectors need complete types to delete their children.
CCnvCmdBlockArg::~CCnvCmdBlockArg() = default;

// The target keeps its own children and row beside the copied values. Answers that look at the
// children, such as HasRange or GetDataTypeForRow, can therefore differ between the two nodes
// afterwards.
CCnvCmdBlockArg& CCnvCmdBlockArg::operator=(const CCnvCmdBlockArg& other)
{
    if (this != &other) {
        CCnvBaseCmd::operator=(other);
        m_dwDeviceModelKind = other.m_dwDeviceModelKind;
        m_stDataType = other.m_stDataType;
        m_stRange = other.m_stRange;
        m_stMinInc = other.m_stMinInc;
        m_stEngUnit = other.m_stEngUnit;
        m_stAccess = other.m_stAccess;
        m_stComment = other.m_stComment;
        m_wNumber = other.m_wNumber;
    }
    return *this;
}

// Argument 2 of the part "P" is labelled "P_002"; without a parent only "_002" remains.
QString CCnvCmdBlockArg::MakeLabel() const
{
    return (m_pParent ? m_pParent->GetArgumentPartName() : QString()) + u'_' + CnvNumber(m_wNumber);
}

QString CCnvCmdBlockArg::MakeName() const { return GetRowText(1); }

// With flag 8 the argument is a structure and its type is the name of the part holding the
// members, such as "P_002_St". That name comes from the stored label, so m_stLabel must be filled
// before this is called.
QString CCnvCmdBlockArg::MakeDataType() const
{
    return GetRowFlag(8) ? GetStructPartName() : GetRowText(0);
}

QString CCnvCmdBlockArg::GetDataType() const { return m_stDataType.strValue; }

// The test is on the members held and not on flag 8, so it also works for a node without a row.
QString CCnvCmdBlockArg::GetDataTypeForRow() const
{
    return HasMembers() ? QStringLiteral("STRUCT") : m_stDataType.strValue;
}

// Flag 5 is tested first, so typed bounds take precedence over the enumeration's name. Field 7 is
// the lower bound and field 6 the upper. With neither flag the range is empty, and AddItem then
// writes no item for it.
QString CCnvCmdBlockArg::MakeRange() const
{
    if (GetRowFlag(5))
        return RangeText(GetRowText(0), GetRowText(7), GetRowText(6));
    return GetRowFlag(10) ? GetEnumPartName() : QString();
}

QString CCnvCmdBlockArg::GetRange() const { return m_stRange.strValue; }
QString CCnvCmdBlockArg::GetRangeForRow() const { return m_stRange.strValue; }

// For a type not counted as decimal the increment is dropped, even when the row has text in field
// 3.
QString CCnvCmdBlockArg::MakeMinInc() const
{
    return ArgTypes().IsDecimalType(MakeDataType()) ? GetRowText(3) : QString();
}

QString CCnvCmdBlockArg::GetMinInc() const { return m_stMinInc.strValue; }
QString CCnvCmdBlockArg::GetMinIncForRow() const { return m_stMinInc.strValue; }

// A structure carries no unit itself; its members bring theirs from their own rows.
QString CCnvCmdBlockArg::MakeEngUnit() const
{
    return GetRowFlag(8) ? QString() : GetRowText(4);
}

QString CCnvCmdBlockArg::GetEngUnit() const { return m_stEngUnit.strValue; }
QString CCnvCmdBlockArg::GetEngUnitForRow() const { return m_stEngUnit.strValue; }
QString CCnvCmdBlockArg::GetAccess() const { return m_stAccess.strValue; }
QString CCnvCmdBlockArg::GetAccessForRow() const { return m_stAccess.strValue; }
QString CCnvCmdBlockArg::MakeComment() const { return GetRowText(2); }
QString CCnvCmdBlockArg::GetComment() const { return m_stComment.strValue; }
QString CCnvCmdBlockArg::GetCommentForRow() const { return m_stComment.strValue; }

QString CCnvCmdBlockArg::GetContainerName() const
{
    return m_pParent ? m_pParent->GetArgumentPartName() : QString();
}

// The children put their number straight after these names: argument "P_002" has the member
// "P_002_St001" and the entry "P_002_En001".
QString CCnvCmdBlockArg::GetStructPartName() const { return GetLabel() + QStringLiteral("_St"); }
QString CCnvCmdBlockArg::GetEnumPartName() const { return GetLabel() + QStringLiteral("_En"); }

int CCnvCmdBlockArg::BuildFromRows()
{
    // A dynamic_cast of null gives null, so this one test refuses both a missing row and a row of
    // another kind. Below it m_pRow can be used without a check.
    if (!dynamic_cast<CDataCmdDetail*>(m_pRow))
        return CNVSTATUS_BAD_ROW;
    m_stLabel.strValue = MakeLabel();
    // The children first: the values below name their parts.
    if (GetRowFlag(8)) {
        if (const int status = BuildMembers(m_pRow->GetSubRows(0)); status != CNVSTATUS_OK)
            return status;
    }
    // List 1 holds an argument's entries because list 0 is taken by its members; a structure row
    // keeps its entries in list 0.
    if (GetRowFlag(10)) {
        if (const int status = BuildEntries(m_pRow->GetSubRows(1)); status != CNVSTATUS_OK)
            return status;
    }
    m_stName.strValue = MakeName();
    m_stDataType.strValue = MakeDataType();
    m_stRange.strValue = MakeRange();
    m_stMinInc.strValue = MakeMinInc();
    m_stEngUnit.strValue = MakeEngUnit();
    // MakeAccess is not overridden in this class, so the base passes the question up and the
    // argument takes its access from a node above it.
    m_stAccess.strValue = MakeAccess();
    m_stComment.strValue = MakeComment();
    return CNVSTATUS_OK;
}

// If a member or an entry fails, the argument's own element is not added, so this call adds no
// element that refers to a half-written child part.
int CCnvCmdBlockArg::Write(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return CNVSTATUS_NO_TARGET;
    if (const int status = WriteMemberPart(); status != CNVSTATUS_OK)
        return status;
    if (const int status = WriteEntryPart(); status != CNVSTATUS_OK)
        return status;
    return WriteElement(pPart, GetWriteItems());
}

void CCnvCmdBlockArg::GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const
{
    for (const auto& pMember : m_arrMembers)
        pChildren->push_back(pMember.get());
    for (const auto& pEntry : m_arrEntries)
        pChildren->push_back(pEntry.get());
}

// The list gives the order of the items in the element. Empty fields stay in it and are passed
// over by AddItem, so an argument without a range or unit simply gets fewer items.
CCnvItemList CCnvCmdBlockArg::GetWriteItems() const
{
    return {
        {ITEMTYPE_NAME, GetName(), CNV_DATAKIND_TEXT},
        {m_stDataType.dwItemType, GetDataType(), GetDataTypeDataKind()},
        {m_stRange.dwItemType, GetRange(), GetRangeDataKind()},
        {m_stMinInc.dwItemType, GetMinInc(), CNV_DATAKIND_PLAIN},
        {m_stEngUnit.dwItemType, GetEngUnit(), CNV_DATAKIND_PLAIN},
        {m_stAccess.dwItemType, GetAccess(), CNV_DATAKIND_PLAIN},
        {m_stComment.dwItemType, GetComment(), CNV_DATAKIND_TEXT},
    };
}

int CCnvCmdBlockArg::BuildMembers(const CDataCmdArray* pRows)
{
    return BuildChildren(this, pRows, m_dwDeviceModelKind, m_arrMembers);
}

int CCnvCmdBlockArg::BuildEntries(const CDataCmdArray* pRows)
{
    return BuildChildren(this, pRows, m_dwDeviceModelKind, m_arrEntries, 0);
}

int CCnvCmdBlockArg::WriteMemberPart()
{
    if (!HasMembers())
        return CNVSTATUS_OK;
    return WriteChildren(m_arrMembers, GetFreshPart(PARTTYPE_STRUCT, GetStructPartName()));
}

int CCnvCmdBlockArg::WriteEntryPart()
{
    if (!HasEntries())
        return CNVSTATUS_OK;
    return WriteChildren(m_arrEntries, GetFreshPart(PARTTYPE_ENUM, GetEnumPartName()));
}

// True only for a text that can be split into bounds. With entries the range field may hold a part
// name, and a structure leaves bounds to its members.
int CCnvCmdBlockArg::HasRange() const
{
    return !HasMembers() && !HasEntries() && !m_stRange.strValue.isEmpty();
}

QString CCnvCmdBlockArg::GetRangeUpper() const { return HasRange() ? RangeUpper(m_stRange.strValue) : QString(); }
QString CCnvCmdBlockArg::GetRangeLower() const { return HasRange() ? RangeLower(m_stRange.strValue) : QString(); }
int CCnvCmdBlockArg::HasMembers() const { return !m_arrMembers.empty(); }
int CCnvCmdBlockArg::HasEntries() const { return !m_arrEntries.empty(); }

quint32 CCnvCmdBlockArg::GetRangeDataKind() const
{
    return HasEntries() ? CNV_DATAKIND_ENUMREF : CNV_DATAKIND_TEXT;
}

quint32 CCnvCmdBlockArg::GetDataTypeDataKind() const
{
    return HasMembers() ? CNV_DATAKIND_STRUCTREF : CNV_DATAKIND_TEXT;
}

// ---------------------------------------------------------------- member

CCnvCmdBlockStruct::CCnvCmdBlockStruct(CCnvBaseCmd* pParent, quint16 wNumber, quint32 dwDeviceModelKind)
    : CCnvBaseCmd(pParent), m_dwDeviceModelKind(dwDeviceModelKind), m_wNumber(wNumber)
{
}

CCnvCmdBlockStruct::~CCnvCmdBlockStruct() = default;

CCnvCmdBlockStruct& CCnvCmdBlockStruct::operator=(const CCnvCmdBlockStruct& other)
{
    if (this != &other) {
        CCnvBaseCmd::operator=(other);
        m_dwDeviceModelKind = other.m_dwDeviceModelKind;
        m_stDataType = other.m_stDataType;
        m_stRange = other.m_stRange;
        m_stMinInc = other.m_stMinInc;
        m_stEngUnit = other.m_stEngUnit;
        m_stOffset = other.m_stOffset;
        m_stComment = other.m_stComment;
        m_wNumber = other.m_wNumber;
    }
    return *this;
}

// Unlike an argument's label this has no underscore before the number: "P_002_St" and 3 give
// "P_002_St003".
QString CCnvCmdBlockStruct::MakeLabel() const
{
    return (m_pParent ? m_pParent->GetStructPartName() : QString()) + CnvNumber(m_wNumber);
}

QString CCnvCmdBlockStruct::MakeName() const { return GetRowText(1); }
QString CCnvCmdBlockStruct::MakeDataType() const { return GetRowText(0); }
QString CCnvCmdBlockStruct::GetDataType() const { return m_stDataType.strValue; }
QString CCnvCmdBlockStruct::GetDataTypeForRow() const { return m_stDataType.strValue; }

// The same choice as for an argument, but with the numbering of a structure row: flag 6 for typed
// bounds, field 8 the lower, field 7 the upper, flag 9 for entries. The argument's field numbers
// do not apply here.
QString CCnvCmdBlockStruct::MakeRange() const
{
    if (GetRowFlag(6))
        return RangeText(GetRowText(0), GetRowText(8), GetRowText(7));
    return GetRowFlag(9) ? GetEnumPartName() : QString();
}

QString CCnvCmdBlockStruct::GetRange() const { return m_stRange.strValue; }
QString CCnvCmdBlockStruct::GetRangeForRow() const { return m_stRange.strValue; }

QString CCnvCmdBlockStruct::MakeMinInc() const
{
    return ArgTypes().IsDecimalType(MakeDataType()) ? GetRowText(4) : QString();
}

QString CCnvCmdBlockStruct::GetMinInc() const { return m_stMinInc.strValue; }
QString CCnvCmdBlockStruct::GetMinIncForRow() const { return m_stMinInc.strValue; }
QString CCnvCmdBlockStruct::MakeEngUnit() const { return GetRowText(5); }
QString CCnvCmdBlockStruct::GetEngUnit() const { return m_stEngUnit.strValue; }
QString CCnvCmdBlockStruct::GetEngUnitForRow() const { return m_stEngUnit.strValue; }
QString CCnvCmdBlockStruct::MakeOffset() const { return GetRowText(3); }
QString CCnvCmdBlockStruct::GetOffset() const { return m_stOffset.strValue; }
QString CCnvCmdBlockStruct::GetOffsetForRow() const { return m_stOffset.strValue; }
QString CCnvCmdBlockStruct::MakeComment() const { return GetRowText(2); }
QString CCnvCmdBlockStruct::GetComment() const { return m_stComment.strValue; }
QString CCnvCmdBlockStruct::GetCommentForRow() const { return m_stComment.strValue; }

QString CCnvCmdBlockStruct::GetContainerName() const
{
    return m_pParent ? m_pParent->GetStructPartName() : QString();
}

QString CCnvCmdBlockStruct::GetEnumPartName() const { return GetLabel() + QStringLiteral("_En"); }

int CCnvCmdBlockStruct::BuildFromRows()
{
    if (!dynamic_cast<CDataCmdStructSet*>(m_pRow))
        return CNVSTATUS_BAD_ROW;
    m_stLabel.strValue = MakeLabel();
    if (GetRowFlag(9)) {
        if (const int status = BuildEntries(m_pRow->GetSubRows(0)); status != CNVSTATUS_OK)
            return status;
    }
    m_stName.strValue = MakeName();
    m_stDataType.strValue = MakeDataType();
    m_stRange.strValue = MakeRange();
    m_stMinInc.strValue = MakeMinInc();
    m_stEngUnit.strValue = MakeEngUnit();
    m_stOffset.strValue = MakeOffset();
    m_stComment.strValue = MakeComment();
    return CNVSTATUS_OK;
}

// The argument calls this with its structure part. The entries go to a separate part named after
// this member, such as "P_002_St003_En".
int CCnvCmdBlockStruct::Write(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return CNVSTATUS_NO_TARGET;
    if (const int status = WriteEntryPart(); status != CNVSTATUS_OK)
        return status;
    return WriteElement(pPart, GetWriteItems());
}

void CCnvCmdBlockStruct::GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const
{
    for (const auto& pEntry : m_arrEntries)
        pChildren->push_back(pEntry.get());
}

// The type is written as plain data whatever the member holds: a member has no structure part of
// its own to refer to.
CCnvItemList CCnvCmdBlockStruct::GetWriteItems() const
{
    return {
        {ITEMTYPE_NAME, GetName(), CNV_DATAKIND_TEXT},
        {m_stDataType.dwItemType, GetDataType(), CNV_DATAKIND_PLAIN},
        {m_stRange.dwItemType, GetRange(), GetRangeDataKind()},
        {m_stMinInc.dwItemType, GetMinInc(), CNV_DATAKIND_PLAIN},
        {m_stEngUnit.dwItemType, GetEngUnit(), CNV_DATAKIND_PLAIN},
        {m_stOffset.dwItemType, GetOffset(), CNV_DATAKIND_TEXT},
        {m_stComment.dwItemType, GetComment(), CNV_DATAKIND_TEXT},
    };
}

int CCnvCmdBlockStruct::WriteEntryPart()
{
    if (!HasEntries())
        return CNVSTATUS_OK;
    return WriteChildren(m_arrEntries, GetFreshPart(PARTTYPE_ENUM, GetEnumPartName()));
}

int CCnvCmdBlockStruct::BuildEntries(const CDataCmdArray* pRows)
{
    return BuildChildren(this, pRows, m_dwDeviceModelKind, m_arrEntries, 1);
}

int CCnvCmdBlockStruct::HasRange() const
{
    return !HasEntries() && !m_stRange.strValue.isEmpty();
}

QString CCnvCmdBlockStruct::GetRangeUpper() const { return HasRange() ? RangeUpper(m_stRange.strValue) : QString(); }
QString CCnvCmdBlockStruct::GetRangeLower() const { return HasRange() ? RangeLower(m_stRange.strValue) : QString(); }
int CCnvCmdBlockStruct::HasEntries() const { return !m_arrEntries.empty(); }

quint32 CCnvCmdBlockStruct::GetRangeDataKind() const
{
    return HasEntries() ? CNV_DATAKIND_ENUMREF : CNV_DATAKIND_TEXT;
}

// ---------------------------------------------------------------- entry

CCnvCmdBlockEnum::CCnvCmdBlockEnum(CCnvBaseCmd* pParent, quint16 wNumber, quint32 dwDeviceModelKind,
                                   int bOwnerIsMember)
    : CCnvBaseCmd(pParent),
      m_dwDeviceModelKind(dwDeviceModelKind),
      m_stComment1{dwDeviceModelKind == CNV_KIND_ENUM_COMMENT ? 0u : quint32(ITEMTYPE_COMMENT1), {}},
      m_stComment{dwDeviceModelKind == CNV_KIND_ENUM_COMMENT ? quint32(ITEMTYPE_COMMENT) : 0u, {}},
      m_wNumber(wNumber),
      m_bOwnerIsMember(bOwnerIsMember)
{
}

CCnvCmdBlockEnum::~CCnvCmdBlockEnum() = default;

// The kind and both comment pairs must travel together. The constructor chose the pairs' item
// types from the kind, and GetWriteItems picks the pair by the kind; copying only some of them
// could list a comment under item type 0.
CCnvCmdBlockEnum& CCnvCmdBlockEnum::operator=(const CCnvCmdBlockEnum& other)
{
    if (this != &other) {
        CCnvBaseCmd::operator=(other);
        m_dwDeviceModelKind = other.m_dwDeviceModelKind;
        m_stCategory = other.m_stCategory;
        m_stCode = other.m_stCode;
        m_stComment1 = other.m_stComment1;
        m_stComment = other.m_stComment;
        m_wNumber = other.m_wNumber;
        m_bOwnerIsMember = other.m_bOwnerIsMember;
    }
    return *this;
}

QString CCnvCmdBlockEnum::MakeLabel() const
{
    return (m_pParent ? m_pParent->GetEnumPartName() : QString()) + CnvNumber(m_wNumber);
}

QString CCnvCmdBlockEnum::MakeCategory() const { return GetRowText(2); }
QString CCnvCmdBlockEnum::GetCategory() const { return m_stCategory.strValue; }
QString CCnvCmdBlockEnum::GetCategoryForRow() const { return m_stCategory.strValue; }
QString CCnvCmdBlockEnum::MakeName() const { return GetRowText(1); }

// Asks for MakeDataType, which reads the owner's row, and not GetDataType: entries are built
// before the owner fills m_stDataType, so on a first build the stored type would still be empty.
QString CCnvCmdBlockEnum::MakeCode() const
{
    // Read as the owner's data type; a type outside the table gives "".
    return DisplayValue(m_pParent ? m_pParent->MakeDataType() : QString(), GetRowText(0));
}

QString CCnvCmdBlockEnum::GetCode() const { return m_stCode.strValue; }
QString CCnvCmdBlockEnum::GetCodeForRow() const { return m_stCode.strValue; }
// Without this override the question would go up to the owner. On a kind other than 5 a built
// entry answers with its own empty text, not with its argument's comment.
QString CCnvCmdBlockEnum::GetComment() const { return m_stComment.strValue; }
QString CCnvCmdBlockEnum::GetCommentForRow() const { return m_stComment.strValue; }
QString CCnvCmdBlockEnum::MakeComment1() const { return GetRowText(3); }
QString CCnvCmdBlockEnum::GetComment1() const { return m_stComment1.strValue; }
QString CCnvCmdBlockEnum::GetComment1ForRow() const { return m_stComment1.strValue; }

QString CCnvCmdBlockEnum::GetContainerName() const
{
    return m_pParent ? m_pParent->GetEnumPartName() : QString();
}

int CCnvCmdBlockEnum::BuildFromRows()
{
    if (!dynamic_cast<CDataCmdEnumSet*>(m_pRow))
        return CNVSTATUS_BAD_ROW;
    m_stLabel.strValue = MakeLabel();
    m_stName.strValue = MakeName();
    m_stCategory.strValue = MakeCategory();
    m_stCode.strValue = MakeCode();
    // Field 3 is the source in both cases; the target is the pair that was given an item type. The
    // other pair keeps type 0, which ReadElement skips.
    if (m_dwDeviceModelKind == CNV_KIND_ENUM_COMMENT)
        m_stComment.strValue = MakeComment1();
    else
        m_stComment1.strValue = MakeComment1();
    return CNVSTATUS_OK;
}

int CCnvCmdBlockEnum::Write(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return CNVSTATUS_NO_TARGET;
    return WriteElement(pPart, GetWriteItems());
}

CCnvItemList CCnvCmdBlockEnum::GetWriteItems() const
{
    const bool bComment = m_dwDeviceModelKind == CNV_KIND_ENUM_COMMENT;
    return {
        {m_stCategory.dwItemType, GetCategory(), CNV_DATAKIND_TEXT},
        {ITEMTYPE_NAME, GetName(), CNV_DATAKIND_TEXT},
        {m_stCode.dwItemType, GetCode(), CNV_DATAKIND_PLAIN},
        bComment ? ST_CNV_WRITE{m_stComment.dwItemType, GetComment(), CNV_DATAKIND_TEXT}
                 : ST_CNV_WRITE{m_stComment1.dwItemType, GetComment1(), CNV_DATAKIND_TEXT},
    };
}


// ---------------------------------------------------------------- typed values

namespace {

// Serves arguments and members through the accessors they share. With entries both bounds come
// back empty and only codes are added; "[5]" gives the single value "5", as its lower bound is
// empty. A bound is held by the node itself, a code by its entry.
template <class Node>
void AppendTypedValues(const Node& node, std::vector<ST_CNV_TYPED_VALUE>* pValues)
{
    for (const QString& bound : {node.GetRangeLower(), node.GetRangeUpper()}) {
        if (!bound.isEmpty())
            pValues->push_back({&node, ITEMTYPE_RANGE, bound});
    }
    for (const auto& pEntry : node.GetEntries()) {
        if (!pEntry->GetCode().isEmpty())
            pValues->push_back({pEntry.get(), ITEMTYPE_CODE, pEntry->GetCode()});
    }
}

}  // namespace

std::vector<ST_CNV_TYPED_VALUE> CnvTypedValues(const CCnvBaseCmd& node)
{
    std::vector<ST_CNV_TYPED_VALUE> values;
    if (const auto* pArgument = dynamic_cast<const CCnvCmdBlockArg*>(&node)) {
        // A structure adds nothing for itself; the values of its members are had by calling this
        // for each member.
        if (!pArgument->HasMembers())
            AppendTypedValues(*pArgument, &values);
    } else if (const auto* pMember = dynamic_cast<const CCnvCmdBlockStruct*>(&node)) {
        AppendTypedValues(*pMember, &values);
    }
    return values;
}

// The text is parsed, formatted again and compared with what went in, so a readable value spelt
// otherwise fails. A hexadecimal type writes "0x" back, so digits without it do not match.
bool CnvIsInTypeForm(const QString& type, const QString& text)
{
    return DisplayValue(type, text) == text;
}

QStringList CnvTypesOfValues(const std::vector<ST_CNV_TYPED_VALUE>& values)
{
    const CDataTypeTable& table = GetDataTypeTable();
    std::vector<std::pair<quint32, QString>> types;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        // The form is tested first, so the bounds check runs only on text already in the type's
        // form. One value that does not fit rules the type out; over no values all_of is true.
        const bool bFits = std::all_of(values.cbegin(), values.cend(), [&](const ST_CNV_TYPED_VALUE& value) {
            return CnvIsInTypeForm(it.key(), value.strText)
                   && ArgTypes().CheckValueRange(it.key(), value.strText, nullptr) == 1;
        });
        if (bFits)
            types.emplace_back(it.value().dwBitSize, it.key());
    }
    // Pairs compare by bit size and then by name, so the result does not depend on the table's
    // order: 16-bit B, 16-bit A and 8-bit C come out as C, A, B.
    std::sort(types.begin(), types.end());
    QStringList names;
    for (const auto& type : types)
        names << type.second;
    return names;
}
