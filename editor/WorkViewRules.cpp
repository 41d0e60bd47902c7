#include "editor/WorkViewRules.h"

#include "editor/CellColumn.h"
#include "editor/ReferenceKeyword.h"
#include "model/DeviceModelKind.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"
#include "platform/CheckedIndex.h"

#include <algorithm>

using namespace ProfileInnerConst;

namespace {

// The numbered types beyond the last RESULT are not shown.
constexpr quint32 LAST_RESULT_TYPE = ITEMTYPE_RESULT_BASE + 32;

// Cells whose values lead somewhere: go to reference follows them, and a
// reference may be pasted into them (DATA has rules of its own).
const quint32 REFERENCE_ITEM_TYPES[] = {
    ITEMTYPE_DATATYPE,        ITEMTYPE_RANGE,          ITEMTYPE_ARGUMENT,         ITEMTYPE_REF,
    ITEMTYPE_TARGET,          ITEMTYPE_WRITE_REGISTER, ITEMTYPE_WRITE_DATA,       ITEMTYPE_WRITE_DATATYPE,
    ITEMTYPE_READ_REGISTER,   ITEMTYPE_READ_DATA,      ITEMTYPE_READ_DATATYPE,    ITEMTYPE_INTERLOCK,
    ITEMTYPE_REQ_FLAG,        ITEMTYPE_END_CONDITION,  ITEMTYPE_ERR_CONDITION,    ITEMTYPE_ERR_REGISTER,
    ITEMTYPE_RELATED_METHOD,  ITEMTYPE_REQUEST_DATA,   ITEMTYPE_REQUEST_DATATYPE, ITEMTYPE_RESPONSE_DATA,
    ITEMTYPE_RESPONSE_DATATYPE, ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_RELATED_ELE,
};
// Go to reference also follows these.
const quint32 GO_TO_EXTRA_ITEM_TYPES[] = {
    ITEMTYPE_NAME, ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS, ITEMTYPE_EDIT,
};
// Item types whose cells take a pasted reference as it stands.
const quint32 PLAIN_REFERENCE_TYPES[] = {ITEMTYPE_REF,    ITEMTYPE_TARGET,   ITEMTYPE_RELATED_METHOD,
                                         ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_ARGUMENT, ITEMTYPE_RELATED_ELE};

// The device-information part whose function elements name parts.
const QLatin1StringView SPECIAL_TOOL_PART("P_SpecialToolInfo");
const QLatin1StringView READ_VERSION_TYPE("ReadVersionType");

template <std::size_t N>
bool Contains(const quint32 (&table)[N], quint32 value)
{
    return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

bool IsConditionOrResultType(quint32 itemType)
{
    return itemType > ITEMTYPE_CONDITIONVAR_BASE && itemType <= LAST_RESULT_TYPE;
}

// Removes "label." from the front of text when its first component is the
// label (ignoring case); true when it did.
bool DropComponent(QString& text, const QString& label)
{
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0 || text.left(dot).compare(label, Qt::CaseInsensitive) != 0)
        return false;
    text.remove(0, dot + 1);
    return true;
}

}  // namespace

CWorkViewRules::CWorkViewRules(CMSF_Profile_PartInfo* pPart, QList<quint32> members)
    : m_pPart(pPart)
    , m_arrMembers(std::move(members))
{
}

bool CWorkViewRules::IsConditionPart() const
{
    return m_pPart && m_pPart->m_dwPartType == PARTTYPE_CONDITION;
}

// ---- columns ---------------------------------------------------------------------------

quint32 CWorkViewRules::ColumnItemType(int col, int row) const
{
    if (col == 0)
        return ITEMTYPE_NONE;
    if (IsConditionPart()) {
        const int n = int(m_pPart->m_dwConditionNumber);
        const int m = int(m_pPart->m_dwResultNumber);
        if (col == n + m + 1)
            return ITEMTYPE_REMARK;
        if (col >= 1 && col <= n)
            return (row == 1 ? ITEMTYPE_CONDITIONVAR_BASE : ITEMTYPE_CONDITION_BASE) + quint32(col);
        if (row != 1 && col > n && col <= n + m)
            return ITEMTYPE_RESULT_BASE + quint32(col - n);
        return ITEMTYPE_NONE;
    }
    if (!m_pPart)
        throw CInvalidArgException();
    return CheckedAt(m_arrMembers, col - 1);
}

int CWorkViewRules::ItemColumn(quint32 itemType) const
{
    if (!m_pPart)
        return 0;
    if (IsConditionPart()) {
        if (itemType > ITEMTYPE_CONDITIONVAR_BASE && itemType <= ITEMTYPE_CONDITION_BASE)
            return int(itemType - ITEMTYPE_CONDITIONVAR_BASE);
        if (itemType > ITEMTYPE_CONDITION_BASE && itemType <= ITEMTYPE_RESULT_BASE)
            return int(itemType - ITEMTYPE_CONDITION_BASE);
        if (IsResultType(itemType))
            return int(m_pPart->m_dwConditionNumber + (itemType - ITEMTYPE_RESULT_BASE));
        return 0;
    }
    return int(m_arrMembers.lastIndexOf(itemType)) + 1;
}

CMSF_Profile_ElemInfo* CWorkViewRules::ElementOfRow(int row) const
{
    if (!m_pPart)
        throw CInvalidArgException();
    CMSF_Profile_ElemArray elems;
    m_pPart->GetElems(elems);
    return CheckedAt(elems, row - 1);
}

// ---- what a written cell commits -----------------------------------------------------

namespace {

// Puts the values into the element's item of the type (none: the item
// goes), making the item where there is none.
CWorkViewRules::ST_COMMIT WriteValues(CMSF_Profile_ElemInfo& elem, quint32 itemType,
                                      const QList<_ST_MSF_PROFILE_DATAINFO>& values)
{
    CWorkViewRules::ST_COMMIT result;
    CMSF_Profile_ItemInfo* pItem = GetColumnItem(elem, itemType);
    if (values.isEmpty()) {
        if (pItem)
            delete TakeColumnItemAt(elem, elem.m_arrItems.indexOf(pItem));
        // A second item of the type, which a stored file may hold, is the
        // column's now: the cell shows it, as a reload of the member would.
        result.strShown = CCellColumn(&elem, itemType).Shown();
        return result;
    }
    if (!pItem) {
        pItem = new CMSF_Profile_ItemInfo(itemType);
        elem.AddItem(pItem);
    }
    pItem->SetValues(values);
    result.bValuesWritten = true;
    // The cell shows the values as every cell shows them: a reference with
    // its keyword in capitals, whichever case and blanks it was written with.
    result.strShown = CCellColumn(&elem, itemType).Shown();
    return result;
}

}  // namespace

CWorkViewRules::ST_COMMIT CWorkViewRules::CommitCellText(CMSF_Profile_ElemInfo& elem, quint32 itemType,
                                                         const QString& text, CCellColumn::EEdit edit)
{
    const CCellColumn column(&elem, itemType);
    ST_COMMIT result{column.CommittedText(text), false};
    // A cell without an item type takes no text into the model.
    if (!column.TakesText())
        return result;
    if (edit == CCellColumn::EEdit::eTyped) {
        // Read as the same text typed: without the blanks at its ends (a
        // no-break space among them), each value's in a list.
        if (column.IsLabel()) {
            elem.m_strLabel = column.TypedText(text);
            return {elem.m_strLabel, false};
        }
        return CommitCellValues(elem, itemType, column.EditedValues(text, CCellColumn::EEdit::eTyped));
    }
    if (column.IsLabel()) {
        elem.m_strLabel = result.strShown;
        return result;
    }
    return CommitCellValues(elem, itemType, column.WrittenValues(text));
}

CWorkViewRules::ST_COMMIT CWorkViewRules::CommitCellValues(CMSF_Profile_ElemInfo& elem, quint32 itemType,
                                                           const QList<_ST_MSF_PROFILE_DATAINFO>& values)
{
    const CCellColumn column(&elem, itemType);
    if (column.HoldsValues(values))
        return {column.Shown(), false};
    return WriteValues(elem, itemType, values);
}

bool CWorkViewRules::WriteChangesNothing(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QString& text,
                                         const QString& shown, CCellColumn::EEdit edit)
{
    const CCellColumn column(pElem, itemType);
    if (!pElem || !column.TakesText())
        return column.CommittedText(text) == shown;
    const bool bTyped = edit == CCellColumn::EEdit::eTyped;
    if (column.IsLabel())
        return (bTyped ? column.TypedText(text) : column.CommittedText(text)) == pElem->m_strLabel;
    // Another text may still make the values the item holds: a keyword in
    // another case, or more blanks after it.
    return column.HoldsValues(bTyped ? column.EditedValues(text, edit) : column.WrittenValues(text));
}

// ---- pasting ---------------------------------------------------------------------------

bool CWorkViewRules::IsPasteSkipped(int row, int col, int gridCols) const
{
    return IsConditionPart() && row == 1 && int(m_pPart->m_dwConditionNumber) < col && col < gridCols - 1;
}

bool CWorkViewRules::IsPasteRefused(int row1, int col2, int gridCols) const
{
    return IsConditionPart() && row1 < 2 && col2 > int(m_pPart->m_dwConditionNumber) && col2 < gridCols - 1;
}

QString CWorkViewRules::PastedReferenceText(int row, quint32 itemType, const QString& reference) const
{
    // A type reference keeps its keyword in front of the shortened name.
    QString text = reference;
    QString prefix;
    qsizetype keywordLength = 0;
    const quint32 dwTypeKind = ReferenceKeyword::WrittenKind(reference, &keywordLength);
    if (dwTypeKind == DATAKIND_STRUCTREF || dwTypeKind == DATAKIND_ENUMREF) {
        prefix = reference.left(keywordLength);
        text = reference.mid(keywordLength);
    }
    // A reference loses what it shares with the target cell: its section,
    // then its part, then its element.
    const CMSF_Profile_SectionInfo* pSection = m_pPart ? m_pPart->m_pParentSection : nullptr;
    if (pSection && DropComponent(text, pSection->m_strLabel) && DropComponent(text, m_pPart->m_strLabel)) {
        CMSF_Profile_ElemArray elems;
        m_pPart->GetElems(elems);
        const qsizetype position = row - 1;
        if (position >= 0 && position < elems.size() && elems.at(position))
            DropComponent(text, elems.at(position)->m_strLabel);
    }
    text = prefix + text;

    if (Contains(PLAIN_REFERENCE_TYPES, itemType))
        return text;
    if (ReferenceKeyword::WrittenKind(text) != DATAKIND_NONE)
        return text;
    // CONDITION1 to CONDITION32 of a CONDITION part's first row name values.
    if (itemType >= ITEMTYPE_CONDITIONVAR_BASE + 1 && itemType <= ITEMTYPE_CONDITION_BASE)
        return text + QStringLiteral(".VALUE");
    return QStringLiteral("$(") + text + u')';
}

QString CWorkViewRules::PastedConditionText(const QString& reference, bool bCopiedAtOwnSection) const
{
    const CMSF_Profile_SectionInfo* pSection = m_pPart ? m_pPart->m_pParentSection : nullptr;
    qsizetype keywordLength = 0;
    if (!bCopiedAtOwnSection || !pSection
        || ReferenceKeyword::WrittenKind(reference, &keywordLength) != DATAKIND_CONDITIONREF)
        return reference;
    const QString rest = reference.mid(keywordLength);
    const qsizetype dot = rest.indexOf(u'.');
    if (rest.left(dot).compare(pSection->m_strLabel, Qt::CaseInsensitive) != 0)
        return reference;
    return reference.left(keywordLength) + rest.mid(dot + 1);
}

// ---- references ------------------------------------------------------------------------

bool CWorkViewRules::IsResultType(quint32 itemType)
{
    return itemType > ITEMTYPE_RESULT_BASE && itemType <= LAST_RESULT_TYPE;
}

bool CWorkViewRules::IsReferenceSourceType(quint32 itemType)
{
    return itemType == ITEMTYPE_ASSIGN || itemType == ITEMTYPE_DATATYPE || itemType == ITEMTYPE_ARGUMENT
           || IsResultType(itemType);
}

bool CWorkViewRules::CanGoToReference(CMSF_Profile_ElemInfo& elem, quint32 itemType, int nDeviceModelKind) const
{
    CMSF_Profile_ItemInfo* pItem = GetColumnItem(elem, itemType);
    if (!pItem)
        return false;
    if (Contains(REFERENCE_ITEM_TYPES, itemType) || Contains(GO_TO_EXTRA_ITEM_TYPES, itemType)
        || IsConditionOrResultType(itemType))
        return true;
    if (itemType != ITEMTYPE_DATA || !m_pPart)
        return false;
    const QString& label = elem.m_strLabel;
    if (m_pPart->m_dwPartType == PARTTYPE_DEVICE_INFO && m_pPart->m_strLabel == SPECIAL_TOOL_PART
        && (label.startsWith(QLatin1StringView("FunctionRunWindow"), Qt::CaseInsensitive)
            || label.startsWith(QLatin1StringView("FunctionComment"), Qt::CaseInsensitive))
        && pItem->GetValueKind() == VALUEKIND_PART_REF)
        return true;
    if (label.compare(READ_VERSION_TYPE, Qt::CaseInsensitive) == 0)
        return true;
    return nDeviceModelKind == DEVICEMODELKIND_COMM_IF_PART_DATA && m_pPart->m_dwPartType == PARTTYPE_COMM_IF_INFO
           && pItem->GetValueKind() == VALUEKIND_PART_REF;
}

bool CWorkViewRules::CanPasteReference(const CMSF_Profile_ElemInfo& elem, quint32 itemType,
                                       const QString& firstReference) const
{
    if (ReferenceKeyword::WrittenKind(firstReference) == DATAKIND_CONDITIONREF)
        return itemType >= ITEMTYPE_NAME && itemType <= ITEMTYPE_EDIT;
    if (Contains(REFERENCE_ITEM_TYPES, itemType) || IsConditionOrResultType(itemType))
        return true;
    if (itemType != ITEMTYPE_DATA || !m_pPart)
        return false;
    const QString& label = elem.m_strLabel;
    if (label.compare(READ_VERSION_TYPE, Qt::CaseInsensitive) == 0)
        return true;
    if (m_pPart->m_dwPartType != PARTTYPE_DEVICE_INFO
        || m_pPart->m_strLabel.compare(SPECIAL_TOOL_PART, Qt::CaseInsensitive) != 0)
        return false;
    for (const char* pszPrefix :
         {"FunctionRunWindow", "FunctionComment", "FunctionRunType", "FunctionRunTarget", "FunctionArgument"}) {
        if (label.startsWith(QLatin1StringView(pszPrefix)))
            return true;
    }
    return false;
}
