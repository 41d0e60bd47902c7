#include "editor/CellColumn.h"

#include "editor/ReferenceKeyword.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"

#include <QStringList>

#include <algorithm>
#include <vector>

using namespace ProfileInnerConst;

namespace {

const QLatin1StringView LIST_SEPARATOR(",\r\n");
const QLatin1StringView LINE_BREAK("\r\n");
const QLatin1StringView FUNCTION_SUFFIX("()");
const QString ACCESS_PICK_LIST = QStringLiteral("|R|W|RW|RF|NA|UL| |");
const QString EDIT_PICK_LIST = QStringLiteral("|RW|NA|HIDE| |");
const QString CELL_BUTTON_PICK_LIST = QStringLiteral("|...");

// The numbered types beyond the last RESULT are not shown.
constexpr quint32 LAST_LISTED_RESULT_TYPE = ITEMTYPE_RESULT_BASE + 32;

// Edited in the list-value editor, besides CONDITIONn and RESULTn of the
// condition rows.
const quint32 LIST_ITEM_TYPES[] = {
    ITEMTYPE_RANGE,    ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_REF,          ITEMTYPE_TARGET, ITEMTYPE_METHOD_TYPE,
    ITEMTYPE_REQ_FLAG, ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_TYPE,
};
// Their values may hold line breaks: a profile file keeps them.
const quint32 FREE_TEXT_ITEM_TYPES[] = {
    ITEMTYPE_NAME, ITEMTYPE_DATA, ITEMTYPE_COMMENT, ITEMTYPE_COMMENT1, ITEMTYPE_COMMENT2, ITEMTYPE_REMARK,
};
// A committed text of these is one value however it reads (DATA unless its
// data type is a function).
const quint32 SINGLE_VALUE_ITEM_TYPES[] = {
    ITEMTYPE_NAME, ITEMTYPE_COMMENT, ITEMTYPE_REMARK, ITEMTYPE_COMMENT1, ITEMTYPE_COMMENT2,
};
// Values of these are plain whatever they begin with, typed or pasted.
const quint32 PLAIN_VALUE_ITEM_TYPES[] = {
    ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATA, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
    ITEMTYPE_COMMENT1, ITEMTYPE_COMMENT2,
};

template <std::size_t N>
bool InTable(const quint32 (&table)[N], quint32 value)
{
    return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

bool IsPlainKind(quint32 dwDataKind)
{
    return dwDataKind == DATAKIND_NONE || dwDataKind == DATAKIND_ITEM;
}

// What a one-line value cannot keep: a line break, and a TAB, which a
// profile file keeps but no one-line cell can show or take.
bool BreaksTheLine(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(u'\t');
}

// Pairs entries of a text with the values they were made from, in order,
// by equal texts: the longest such pairing. For each new entry, the index
// of its old value, or -1. The unchanged ends are paired first; in between,
// where a long list leaves too many pairs to weigh, entries pair by place.
QList<qsizetype> PairEntries(const QStringList& oldTexts, const QStringList& newTexts)
{
    QList<qsizetype> pairs(newTexts.size(), -1);
    const qsizetype nOld = oldTexts.size();
    const qsizetype nNew = newTexts.size();
    qsizetype head = 0;
    while (head < nOld && head < nNew && oldTexts.at(head) == newTexts.at(head)) {
        pairs[head] = head;
        ++head;
    }
    qsizetype tail = 0;
    while (tail < nOld - head && tail < nNew - head && oldTexts.at(nOld - 1 - tail) == newTexts.at(nNew - 1 - tail)) {
        pairs[nNew - 1 - tail] = nOld - 1 - tail;
        ++tail;
    }
    const qsizetype a = nOld - head - tail;
    const qsizetype b = nNew - head - tail;
    if (a == 0 || b == 0)
        return pairs;
    constexpr qsizetype kMostWeighed = 1 << 20;
    if (a > kMostWeighed / b) {
        if (a == b) {
            for (qsizetype i = 0; i < b; ++i) {
                if (oldTexts.at(head + i) == newTexts.at(head + i))
                    pairs[head + i] = head + i;
            }
        }
        return pairs;
    }
    // The longest common run of the middle, then walked back for its pairs.
    std::vector<std::vector<quint32>> length(size_t(a + 1), std::vector<quint32>(size_t(b + 1), 0));
    for (qsizetype i = a - 1; i >= 0; --i) {
        for (qsizetype j = b - 1; j >= 0; --j) {
            length[size_t(i)][size_t(j)] = oldTexts.at(head + i) == newTexts.at(head + j)
                                               ? length[size_t(i + 1)][size_t(j + 1)] + 1
                                               : std::max(length[size_t(i + 1)][size_t(j)], length[size_t(i)][size_t(j + 1)]);
        }
    }
    for (qsizetype i = 0, j = 0; i < a && j < b;) {
        if (oldTexts.at(head + i) == newTexts.at(head + j)) {
            pairs[head + j] = head + i;
            ++i;
            ++j;
        } else if (length[size_t(i + 1)][size_t(j)] >= length[size_t(i)][size_t(j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

}  // namespace

CCellColumn::CCellColumn(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
    : m_pElem(pElem)
    , m_nItemType(itemType)
{
}

bool CCellColumn::TakesText() const
{
    return m_nItemType != ITEMTYPE_NONE;
}

bool CCellColumn::IsLabel() const
{
    return m_nItemType == ITEMTYPE_LABEL;
}

// ---- what the column is ----------------------------------------------------------------

bool CCellColumn::IsListItemType(quint32 itemType)
{
    return InTable(LIST_ITEM_TYPES, itemType)
           || (itemType > ITEMTYPE_CONDITION_BASE && itemType <= LAST_LISTED_RESULT_TYPE);
}

bool CCellColumn::IsFreeTextItemType(quint32 itemType)
{
    return InTable(FREE_TEXT_ITEM_TYPES, itemType);
}

bool CCellColumn::IsFunctionData() const
{
    if (m_nItemType != ITEMTYPE_DATA || !m_pElem)
        return false;
    const CMSF_Profile_ItemInfo* pDataType = GetColumnItem(*m_pElem, ITEMTYPE_DATATYPE);
    return pDataType && !pDataType->m_arrData.isEmpty()
           && pDataType->m_arrData.first().strText.endsWith(FUNCTION_SUFFIX);
}

bool CCellColumn::IsEditedAsList() const
{
    return IsListItemType(m_nItemType) || IsFunctionData();
}

bool CCellColumn::IsListed() const
{
    return TakesText() && !IsLabel() && !InTable(SINGLE_VALUE_ITEM_TYPES, m_nItemType)
           && (m_nItemType != ITEMTYPE_DATA || IsFunctionData());
}

bool CCellColumn::KeepsLineBreaks() const
{
    return IsFreeTextItemType(m_nItemType);
}

bool CCellColumn::ReadsKeywords() const
{
    // A function's arguments are a list like any other: the cell shows a
    // reference among them with its keyword, and reads it back so.
    return !InTable(PLAIN_VALUE_ITEM_TYPES, m_nItemType) || IsFunctionData();
}

QString CCellColumn::PickList(const QString& dataTypes) const
{
    switch (m_nItemType) {
    case ITEMTYPE_DATATYPE:
        return dataTypes;
    case ITEMTYPE_DATA:
        return IsFunctionData() ? CELL_BUTTON_PICK_LIST : QString();
    case ITEMTYPE_ACCESS:
        return ACCESS_PICK_LIST;
    case ITEMTYPE_EDIT:
        return EDIT_PICK_LIST;
    default:
        return QString();
    }
}

// ---- texts -------------------------------------------------------------------------------

QString CCellColumn::OneLine(QString text)
{
    // A pasted cell may bring a bare CR or LF as well as the grid's CR LF;
    // none of them may stay, or the file keeps a break the reader drops. A
    // TAB goes as a paste into an open cell drops it.
    text.remove(LINE_BREAK);
    text.remove(u'\r');
    text.remove(u'\n');
    text.remove(u'\t');
    return text;
}

QString CCellColumn::CommittedText(const QString& text) const
{
    if (!TakesText() || KeepsLineBreaks())
        return text;
    if (IsLabel())
        return OneLine(text);
    // The values first, then each on one line: a break between two values
    // is their separator, not a break inside one of them.
    QStringList entries = text.split(LIST_SEPARATOR);
    for (QString& entry : entries)
        entry = OneLine(entry);
    return entries.join(LIST_SEPARATOR);
}

QString CCellColumn::TypedText(const QString& text) const
{
    if (!IsListed() || KeepsLineBreaks())
        return CommittedText(text.trimmed());
    // Split first: a value left empty at the end is still a value.
    QStringList entries = text.split(LIST_SEPARATOR);
    for (QString& entry : entries)
        entry = entry.trimmed();
    return CommittedText(entries.join(LIST_SEPARATOR));
}

QString CCellColumn::Shown() const
{
    return ShownText(ItemValues());
}

QString CCellColumn::ShownText(const Values& values)
{
    // Every value, an empty one too, with the keyword of its kind, so that
    // the text committed back gives the same values.
    QStringList texts;
    for (const _ST_MSF_PROFILE_DATAINFO& value : values)
        texts << ValueText(value);
    return texts.join(LIST_SEPARATOR);
}

QString CCellColumn::ValueText(const _ST_MSF_PROFILE_DATAINFO& value)
{
    return ReferenceKeyword::KeywordOf(value.dwDataKind) + value.strText;
}

// ---- values --------------------------------------------------------------------------------

bool CCellColumn::HasItem() const
{
    return m_pElem && TakesText() && !IsLabel() && GetColumnItem(*m_pElem, m_nItemType);
}

CCellColumn::Values CCellColumn::ItemValues() const
{
    const CMSF_Profile_ItemInfo* pItem = HasItem() ? GetColumnItem(*m_pElem, m_nItemType) : nullptr;
    return pItem ? pItem->m_arrData : Values();
}

CCellColumn::Values CCellColumn::TextValues(const QString& committed) const
{
    const QStringList entries = IsListed() ? committed.split(LIST_SEPARATOR) : QStringList{committed};
    Values values;
    for (const QString& entry : entries)
        values << EntryValue(entry);
    return values;
}

_ST_MSF_PROFILE_DATAINFO CCellColumn::EntryValue(const QString& entry) const
{
    // A plain value has the data kind a profile file's plain value is read with.
    if (!ReadsKeywords())
        return {DATAKIND_ITEM, entry};
    return ReferenceKeyword::ValueOf(entry, DATAKIND_ITEM);
}

CCellColumn::Values CCellColumn::WrittenValues(const QString& text) const
{
    const QString committed = CommittedText(text);
    if (HasItem()) {
        // Compared before the commit's reading drops a break the cell shows.
        const QString shown = Shown();
        if (text == shown || committed == shown)
            return ItemValues();
    }
    if (committed.isEmpty())
        return {};
    return TextValues(committed);
}

CCellColumn::Values CCellColumn::EditedValues(const QString& text, EEdit edit) const
{
    const bool bTyped = edit == EEdit::eTyped;
    const QString committed = bTyped ? TypedText(text) : CommittedText(text);
    if (HasItem() && (text == Shown() || committed == Shown()))
        return ItemValues();
    // A text the commit reads as nothing removes the item, however many
    // values it held.
    if (committed.isEmpty())
        return {};
    if (!IsListed() || !HasItem())
        return TextValues(committed);
    // Each entry, and what the cell showed of each value, read alike: a
    // typed one without the blanks at its ends, a one-line one on one
    // line. An entry that reads as a value read is that value, its kind
    // kept, however its text would read on its own.
    const auto readAlike = [&](QString entry) {
        if (bTyped)
            entry = entry.trimmed();
        return KeepsLineBreaks() ? entry : OneLine(entry);
    };
    const Values old = ItemValues();
    QStringList oldTexts;
    for (const _ST_MSF_PROFILE_DATAINFO& value : old)
        oldTexts << readAlike(ValueText(value));
    QStringList entries = text.split(LIST_SEPARATOR);
    for (QString& entry : entries)
        entry = readAlike(entry);
    QList<qsizetype> pairs = PairEntries(oldTexts, entries);
    // The pairing keeps the order; an entry it passed over that still
    // reads as a value did (values moved, or one written twice) is that
    // value all the same: one not paired yet first.
    QList<bool> used(old.size(), false);
    for (qsizetype pair : std::as_const(pairs)) {
        if (pair >= 0)
            used[pair] = true;
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (pairs.at(i) >= 0)
            continue;
        qsizetype any = -1;
        for (qsizetype j = 0; j < oldTexts.size(); ++j) {
            if (oldTexts.at(j) != entries.at(i))
                continue;
            if (!used.at(j)) {
                any = j;
                break;
            }
            if (any < 0)
                any = j;
        }
        if (any >= 0) {
            pairs[i] = any;
            used[any] = true;
        }
    }
    Values values;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (pairs.at(i) < 0) {
            values << EntryValue(entries.at(i));
            continue;
        }
        // The value as the entry reads it: the same kind, the text the
        // edit left of it (a typed one trimmed).
        _ST_MSF_PROFILE_DATAINFO value = old.at(pairs.at(i));
        if (entries.at(i) != ValueText(value)) {
            const QString keyword = ReferenceKeyword::KeywordOf(value.dwDataKind);
            value.strText = entries.at(i).startsWith(keyword) ? entries.at(i).mid(keyword.size()) : QString();
        }
        values << value;
    }
    return values;
}

bool CCellColumn::CanHold(const Values& values) const
{
    if (!TakesText() || IsLabel())
        return false;
    const bool bBreaks = KeepsLineBreaks();
    const bool bReferences = ReadsKeywords();
    return std::all_of(values.begin(), values.end(), [&](const _ST_MSF_PROFILE_DATAINFO& value) {
        return (bBreaks || !BreaksTheLine(value.strText)) && (bReferences || IsPlainKind(value.dwDataKind));
    });
}

bool CCellColumn::HoldsValues(const Values& values) const
{
    return HasItem() ? ReferenceKeyword::SameValues(ItemValues(), values) : values.isEmpty();
}

CellValueClip::CellValues CCellColumn::CopiedValues(const QString& shown) const
{
    if (!m_pElem || !TakesText() || IsLabel() || shown != Shown())
        return std::nullopt;
    return ItemValues();
}
