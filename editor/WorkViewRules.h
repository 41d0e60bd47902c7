#pragma once
// The rules of the work view's cells, on the model alone: which item a cell
// shows, which cells are edited where, what a text written into a cell makes
// of the element's item, where references may be followed, copied and
// pasted, and how a pasted reference reads in its target cell. The view and
// the cell paste command both ask here; no widget is involved, so a test
// drives the rules with a part, its elements and a member list.

#include "editor/CellValueClip.h"
#include "model/ProfileModel.h"

#include <QList>
#include <QString>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_PartInfo;

class CWorkViewRules
{
public:
    // members: the part's item types in column order, as the profile-format
    // plug-in lists them (a CONDITION part's columns follow from its counts).
    CWorkViewRules(CMSF_Profile_PartInfo* pPart, QList<quint32> members);

    bool IsConditionPart() const;

    // ---- columns --------------------------------------------------------------
    // The item type of cell (row, col); 0 for the row-number column and the
    // variable row's result cells. A column beyond the member list throws
    // CInvalidArgException.
    quint32 ColumnItemType(int col, int row) const;
    // The column showing the item type; 0 when none does.
    int ItemColumn(quint32 itemType) const;
    // The element of grid row `row`; throws CInvalidArgException outside the list.
    CMSF_Profile_ElemInfo* ElementOfRow(int row) const;

    // ---- editing ----------------------------------------------------------------
    // Item types whose cells are edited in the list-value editor only, and
    // those whose texts keep their line breaks.
    static bool IsListItemType(quint32 itemType);
    static bool IsFreeTextItemType(quint32 itemType);
    // The text of a cell that takes one line: every line break dropped.
    static QString OneLine(QString text);
    // A DATA cell whose left neighbour shows a function's data type holds
    // the function's arguments.
    static bool IsFunctionDataCell(quint32 itemType, const QString& leftText);
    // A cell edited in the list-value editor rather than in place.
    static bool IsListCell(quint32 itemType, const QString& leftText);
    // The pick list an in-place edit offers; dataTypes: the plug-in's list.
    static QString PickList(quint32 itemType, const QString& leftText, const QString& dataTypes);

    // ---- what a written cell commits ----------------------------------------
    struct ST_COMMIT {
        // The text the cell shows afterwards: the values written as
        // ItemCellText shows them, else the text as committed.
        QString strShown;
        // True when values were written into an item (the row's height
        // follows them); false for a label, a removed or an untouched item.
        bool bValuesWritten = false;
    };
    // The text of a cell of the item type as the commit reads it: a
    // one-line type keeps the list separators between its values and loses
    // every other line break, a label loses them all.
    static QString CellTextToCommit(quint32 itemType, const QString& text);
    // What the element's cell of the item type shows: every value of the
    // item, a reference with its keyword, joined by ",\r\n"; empty without
    // the item. CellValues reads it back as the same values wherever the
    // program's own edits made them.
    static QString ItemCellText(const CMSF_Profile_ElemInfo* pElem, quint32 itemType);
    // One value as a cell or a list entry shows it: a reference behind its
    // keyword, any other value as its text.
    static QString ValueText(const _ST_MSF_PROFILE_DATAINFO& value);
    // Writes the text of a cell of the item type into the element, as a
    // command's write of that cell does: the label, or the values the text
    // gives (WrittenValues) by CommitCellValues. A text that is what the
    // cell shows already leaves the item exactly as it is: a text cannot
    // always say its values (several values of a one-value item, a plain
    // value that reads like a keyword, one empty value).
    static ST_COMMIT CommitCellText(CMSF_Profile_ElemInfo& elem, quint32 itemType, const QString& text);
    // Writes values themselves into the element's item of the type (none:
    // the item goes, and the item is made where there is none); the same
    // values (ValuesChangeNothing) leave the item as it is. Only for values
    // the cell can hold (CanHoldValues).
    static ST_COMMIT CommitCellValues(CMSF_Profile_ElemInfo& elem, quint32 itemType,
                                      const QList<_ST_MSF_PROFILE_DATAINFO>& values);
    // The values a cell text (CellTextToCommit) gives the element's item of
    // the type, typed, pasted or listed alike: one per entry (EntryValue).
    // pElem may be null (a DATA item is then one value).
    static QList<_ST_MSF_PROFILE_DATAINFO> CellValues(const CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                                                      const QString& text);
    // One entry of a cell, or of the list-value editor, read as a value: a
    // reference keyword in any case makes a reference value where the item
    // type reads keywords (ReadsKeywords); otherwise a plain value.
    static _ST_MSF_PROFILE_DATAINFO EntryValue(const CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                                               const QString& entry);
    // Every item type but CATEGORY and the free texts, and the DATA of a
    // function's data type, reads a leading keyword as a reference.
    static bool ReadsKeywords(const CMSF_Profile_ElemInfo* pElem, quint32 itemType);
    // The values the element's item of the type holds once text is written
    // into its cell: the item's own when the text is what the cell shows,
    // else CellValues of the text as committed; none for an empty text.
    static QList<_ST_MSF_PROFILE_DATAINFO> WrittenValues(const CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                                                         const QString& text);
    // Whether the element's cell of the item type can take the values as
    // they are: an item's cell (not a label's), and a reference only where
    // the item type reads keywords.
    static bool CanHoldValues(const CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                              const QList<_ST_MSF_PROFILE_DATAINFO>& values);
    // Whether writing text into the element's cell of the item type leaves
    // the element as it is: the same label, or values that are the same
    // (ValuesChangeNothing), as an edit to such a text changes nothing
    // either. A cell without an element or an item type is judged by the
    // text it shows (`shown`); pElem may be null.
    static bool WriteChangesNothing(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QString& text,
                                    const QString& shown);
    // Whether the element's item of the type holds the same values (the
    // two plain kinds counting as one), or there is no item and no values.
    static bool ValuesChangeNothing(const CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                                    const QList<_ST_MSF_PROFILE_DATAINFO>& values);

    // What a copy of the element's cell of the item type, which shows
    // `shown`, carries beside its text: the item's values (none: no item),
    // or nothing for a label, a cell without an item type, and a cell that
    // shows anything but its item's values.
    static CellValueClip::CellValues CopiedValues(const CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                                                  const QString& shown);

    // ---- pasting ----------------------------------------------------------------
    // A block paste leaves the variable row's result cells alone.
    bool IsPasteSkipped(int row, int col, int gridCols) const;
    // A paste into a selection from row1 up to column col2 that reaches the
    // variable row's result cells is refused as a whole.
    bool IsPasteRefused(int row1, int col2, int gridCols) const;
    // The reference text as cell (row, col) of the item type takes it: what
    // it shares with the cell (section, part, element) is left out, and it
    // is given the form the item type reads references in.
    QString PastedReferenceText(int row, quint32 itemType, const QString& reference) const;

    // The text a reference to a CONDITION result writes into a cell of the
    // part. Within the part's own section it leaves the section out: when it
    // was copied from a section at the address of the part's section
    // (bCopiedAtOwnSection) and names that section's label, so a section
    // freed since and a later one at its address are told apart.
    QString PastedConditionText(const QString& reference, bool bCopiedAtOwnSection) const;

    // ---- references ------------------------------------------------------------
    // Whether the item of the type in the element leads somewhere.
    // nDeviceModelKind: the kind of the first device-model plug-in.
    bool CanGoToReference(CMSF_Profile_ElemInfo& elem, quint32 itemType, int nDeviceModelKind) const;
    // Whether a column of the item type may be copied as a reference.
    static bool IsReferenceSourceType(quint32 itemType);
    // Whether the first reference on the reference clipboard may be pasted
    // into the element's cell of the item type.
    bool CanPasteReference(const CMSF_Profile_ElemInfo& elem, quint32 itemType, const QString& firstReference) const;
    // The numbered RESULT types of a CONDITION part.
    static bool IsResultType(quint32 itemType);

private:
    CMSF_Profile_PartInfo* m_pPart;
    QList<quint32> m_arrMembers;
};
