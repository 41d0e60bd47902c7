#pragma once
// The rules of the work view's grid, on the model alone: which item a cell
// shows, how a written cell commits to the element (by the rules of its
// column, editor/CellColumn.h), where references may be followed, copied
// and pasted, and how a pasted reference reads in its target cell. The view
// and the cell paste command both ask here; no widget is involved, so a
// test drives the rules with a part, its elements and a member list.

#include "editor/CellColumn.h"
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

    // ---- what a written cell commits ----------------------------------------
    struct ST_COMMIT {
        // The text the cell shows afterwards: the values written as the
        // cell shows them (CCellColumn::Shown), else the text as committed.
        QString strShown;
        // True when values were written into an item (the row's height
        // follows them); false for a label, a removed or an untouched item.
        bool bValuesWritten = false;
    };
    // Writes the text of a cell of the item type into the element, as a
    // command's write of that cell does: the label, or the values by
    // CommitCellValues. A text pasted onto a closed cell (eTyped) is read
    // as the same text typed (CCellColumn::TypedText, EditedValues), its
    // blanks at the ends gone; one of an open editor's paste (ePasted),
    // which typing may go on from, as the commit reads it
    // (CCellColumn::WrittenValues). A text that is what the cell shows
    // already leaves the item exactly as it is.
    static ST_COMMIT CommitCellText(CMSF_Profile_ElemInfo& elem, quint32 itemType, const QString& text,
                                    CCellColumn::EEdit edit = CCellColumn::EEdit::ePasted);
    // Writes values themselves into the element's item of the type (none:
    // the item goes, and the item is made where there is none); the same
    // values (CCellColumn::HoldsValues) leave the item as it is. Only for
    // values the cell can hold (CCellColumn::CanHold).
    static ST_COMMIT CommitCellValues(CMSF_Profile_ElemInfo& elem, quint32 itemType,
                                      const QList<_ST_MSF_PROFILE_DATAINFO>& values);
    // Whether writing text into the element's cell of the item type leaves
    // the element as it is: the same label, or the same values, as an edit
    // to such a text changes nothing either. A cell without an element or
    // an item type is judged by the text it shows (`shown`); pElem may be null.
    static bool WriteChangesNothing(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QString& text,
                                    const QString& shown, CCellColumn::EEdit edit = CCellColumn::EEdit::ePasted);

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
