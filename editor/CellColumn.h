#pragma once
// The rules of one cell of the work view: the element's item of one item
// type, what values it may hold, how a text written into its cell becomes
// values (where the text splits, what it trims, where a leading keyword
// makes a reference) and what the cell shows of them. Typing, every paste,
// Delete, the list-value editor and the commit all come here, so a value
// reaches the model by the same rules whichever road it takes, and what is
// saved reads back as the cell shows it. No widget is involved.

#include "editor/CellValueClip.h"
#include "model/ProfileModel.h"

#include <QList>
#include <QString>

class CMSF_Profile_ElemInfo;

class CCellColumn
{
public:
    using Values = QList<_ST_MSF_PROFILE_DATAINFO>;

    // pElem may be null: a cell of no element reads texts as a DATA item
    // of one value would.
    CCellColumn(const CMSF_Profile_ElemInfo* pElem, quint32 itemType);

    quint32 ItemType() const { return m_nItemType; }
    // The cell takes text into the model: it has an item type.
    bool TakesText() const;
    // The cell writes the element's label rather than an item.
    bool IsLabel() const;

    // ---- what the column is -------------------------------------------------------
    // Item types whose cells are edited in the list-value editor only.
    static bool IsListItemType(quint32 itemType);
    // Item types whose values may hold line breaks.
    static bool IsFreeTextItemType(quint32 itemType);
    // The DATA of an element whose data type is a function: its arguments
    // are a list. The element's DATATYPE decides, wherever it is shown.
    bool IsFunctionData() const;
    // Edited in the list-value editor rather than in place.
    bool IsEditedAsList() const;
    // A text of several values, split at the list separator; otherwise the
    // whole text is one value.
    bool IsListed() const;
    // A value may hold line breaks and TABs; in every other column a value
    // is one line, as a profile file reads it back, and holds no TAB.
    bool KeepsLineBreaks() const;
    // A leading keyword makes a reference: every item type but CATEGORY
    // and the free texts, and the DATA of a function.
    bool ReadsKeywords() const;
    // The pick list an in-place edit offers; dataTypes: the plug-in's list.
    QString PickList(const QString& dataTypes) const;

    // ---- texts --------------------------------------------------------------------------
    // The text without any line break or TAB.
    static QString OneLine(QString text);
    // The text of the cell as the commit reads it: a one-line column keeps
    // the list separators between its values and loses every other break
    // and every TAB, a label loses them all; a free text stays as it is.
    QString CommittedText(const QString& text) const;
    // A typed text as the commit reads it: blanks at the ends of each value
    // go, a list separator never does.
    QString TypedText(const QString& text) const;
    // What the cell shows: every value of the item, a reference with its
    // keyword, joined by the list separator; empty without the item.
    QString Shown() const;
    // The same of any values.
    static QString ShownText(const Values& values);
    // One value as a cell or a list entry shows it.
    static QString ValueText(const _ST_MSF_PROFILE_DATAINFO& value);

    // ---- values ---------------------------------------------------------------------
    // The item's values; none without the item.
    Values ItemValues() const;
    bool HasItem() const;
    // The values a committed text gives: one per entry (EntryValue).
    Values TextValues(const QString& committed) const;
    // One entry read as a value: a reference where the column reads
    // keywords and the entry begins with one, a plain value otherwise.
    _ST_MSF_PROFILE_DATAINFO EntryValue(const QString& entry) const;
    // The values the item holds once the text is written into the cell:
    // its own when the text is what the cell shows (as written or as the
    // commit reads it), else those of the committed text; none for an
    // empty text. A text cannot always say its values (several values of a
    // one-value item, a plain value that reads like a keyword, one empty
    // value, a break the file keeps in a one-line value).
    Values WrittenValues(const QString& text) const;
    // The values of a text the user made of what the cell shows, by typing
    // (each entry loses the blanks at its ends, as TypedText reads it) or
    // by a paste into the open cell (as the commit reads it): an entry that
    // reads as one of the values the cell showed, that value's text read
    // alike, keeps what that value is, its kind included, however its text
    // reads; the others are read as the column reads them. Both roads give
    // the same values for the same text. None for a text that reads as
    // nothing.
    enum class EEdit { eTyped, ePasted };
    Values EditedValues(const QString& text, EEdit edit) const;
    // Whether the cell can hold the values exactly as they are: an item's
    // cell (not a label's), no line break and no TAB in a one-line column,
    // and a reference only where the column reads keywords.
    bool CanHold(const Values& values) const;
    // Whether the item holds the same values (the two plain kinds counting
    // as one), or there is no item and no values.
    bool HoldsValues(const Values& values) const;
    // What a copy of the cell, which shows `shown`, carries beside its
    // text: the item's values (none: no item), or nothing for a label, a
    // cell without an item type, and a cell that shows anything but its
    // item's values.
    CellValueClip::CellValues CopiedValues(const QString& shown) const;

private:
    const CMSF_Profile_ElemInfo* m_pElem;
    quint32 m_nItemType;
};
