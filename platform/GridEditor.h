#pragma once
// The in-cell editor of CGrid: a multi-line text box, a drop-down list
// (typing allowed or not) or a text box with a cell button, laid over the
// cell being edited. It reports the keys typed into it to the grid before
// acting on them, so the owner can change or refuse a character, and it
// ends the edit through the grid: Enter and leaving the cell commit, Esc
// cancels.

#include "platform/Grid.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include <functional>
#include <optional>

class QDropEvent;
class QFocusEvent;
class QInputMethodEvent;
class QLineEdit;
class QToolButton;
class QWheelEvent;

// Where a text the user adds goes, which decides what of it the editor
// may take at all before the owner is asked.
enum class ETakeInto {
    eBox,     // the text box: line breaks and TABs as the owner lets them in
    eLine,    // a line: no line break, no TAB
    eSearch,  // a list's look-up of an entry: no line break, no TAB, no space
};

// What a text taken in place of an input's selection, and then of an input
// method's range around the caret, removes: the caret once the selection
// has gone, the range there in the input's positions, and the cell's
// characters that stay.
struct SEditWay {
    int nCaret = 0;
    int nFrom = 0;
    int nTo = 0;
    qsizetype nKept = 0;
};

// Where a text the box takes comes from: what the user gives it brings
// typed line breaks (CR LF); a copy of the box's own characters keeps the
// breaks it copied.
enum class ETextFrom { eUser, eOwnCopy };

// Multi-line cell text, measured in the cell's characters against the
// limit the editor applies. Each line break of the box stands for the
// cell's own (CR LF, a lone LF or CR, a paragraph separator, ...): the
// break's format carries those characters, so they survive every edit
// elsewhere, the box's undo and redo and a move inside the box; a typed
// line break is CR LF.
//
// Every text the box takes comes in by one of two doors. What the user
// adds (a key's text, an input method's commit, a copy of the box's own
// selection dropped in it) passes the owner's say (m_fnLetIn) and the
// limit; a paste or a drop from elsewhere goes to the owner (m_fnPaste).
// Only a move of the box's own selection is neither asked nor cut: it
// takes nothing in.
class CGridTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CGridTextEdit(QWidget* pParent);
    // The part of a text the owner lets in where nKept of the cell's
    // characters stay beside it. None once the edit has ended meanwhile.
    std::function<std::optional<QString>(const QString& strText, qsizetype nKept, ETextFrom from)> m_fnLetIn;
    // Every paste into the box with the text it brings: the clipboard's
    // (its context menu's included), a drop from elsewhere, the selection's
    // middle-button paste.
    std::function<void(const QString&)> m_fnPaste;
    // Shows the cell's text; undo starts from it.
    void SetCellText(const QString& strCell);
    // The cell's text as the box now holds it, and for each position of the
    // box where it lies in that text (one more for the end).
    QString CellText(QList<int>* pPositions = nullptr) const;
    // What the user adds at the cursor, in place of the selection and,
    // once it has gone, of nReplaced characters from nReplaceStart past the
    // caret (an input method's replacement, cut to the text there is, which
    // says where the text goes even when it replaces nothing): each
    // character the owner lets in, as far as the limit leaves room. A line
    // break in it is a typed one (CR LF), except in a copy of the box's own
    // characters, which keeps them. What the owner lets in nothing of
    // removes nothing either.
    void TakeText(const QString& strText, ETextFrom from = ETextFrom::eUser, int nReplaceStart = 0,
                  int nReplaced = 0);
    // The cell's characters outside the selection.
    qsizetype KeptLength() const;
    // Inserts the cell's characters at the cursor in place of the selection.
    void InsertCellText(const QString& strCell);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* pSource) override;
    void dropEvent(QDropEvent* pEvent) override;
    void inputMethodEvent(QInputMethodEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    SEditWay Way(int nReplaceStart, int nReplaced) const;
    static void InsertCellTextAt(QTextCursor& cursor, const QString& strCell);
    // The drop being handled: a move or a copy of the box's own selection;
    // anything else is a paste.
    enum class EOwnDrop { eNone, eMove, eCopy };
    EOwnDrop m_ownDrop = EOwnDrop::eNone;
};

// The list of a list cell. Closed, it chooses nothing by itself: the
// wheel over it scrolls the grid as over any other cell. The line of a list
// that takes typing keeps the part selected when the list opened.
class CGridComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CGridComboBox(QWidget* pParent) : QComboBox(pParent) {}
    void showPopup() override;
    void hidePopup() override;
    // While the list is open over its line as it was: the line's selection
    // when the list opened.
    bool SelectionAtOpen(int& nStart, int& nLength) const;
    // True while the list opens: what it marks then is no move of the user's.
    bool m_bOpening = false;

protected:
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    // The line holds the text it held when the list opened.
    bool LineAsAtOpen() const;
    int m_nSelStart = -1;
    int m_nSelLength = 0;
    QString m_strLineAtOpen;
};

class CGridEditor : public QWidget
{
    Q_OBJECT

public:
    CGridEditor(CGrid& grid, int nRow, int nCol, const CGrid::SPickList& pickList, const QString& strText,
                QWidget* pParent);

    // The cell's text as the editor now has it: what was there when it
    // opened stays exactly as the cell held it, what was typed has CR LF
    // line breaks. An entry the open list only marks is not in it.
    QString Text() const;
    // What confirming the edit takes: Text(), or, while the list is open,
    // the entry the user moved to in it, which the confirmation (Return, an
    // owner's commit on it) chooses. Tab clears the mark first: it leaves
    // the cell, it chooses nothing.
    QString CommittedText() const;
    // What a copy of the open editor takes: a line's or the box's selected
    // characters of Text(), a fixed list's whole entry; never an entry the
    // open list only marks; nothing selected, nothing.
    QList<QStringList> CopiedCells() const;
    // In Text(), whatever line breaks it holds.
    void GetSelection(int& nStart, int& nLength) const;
    void SelectAll();
    // Puts the caret at a place of Text(), nothing selected.
    void SetCaret(int nAt);
    // The user types into it: a text box or a line that takes typing, not
    // a fixed list or a line that only shows its text.
    bool TakesTyping() const;
    void OpenList();
    void CloseList();
    bool IsListWidget(const QWidget* pWidget) const;
    // A list that takes no typing: its entry has no part of its own to select.
    bool IsFixedList() const;
    void FocusInput();
    // The key that opened the editor: it replaces the selected text.
    void TypeFirstKey(QKeyEvent* pEvent);
    // Every paste into the editor, by key, by one of its menus, by a drop
    // or the middle button, or the grid's PasteIntoEditor: the owner's
    // rule, with the text pasted.
    void Paste(const QString& strText);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    // A press inside the editor is the editor's: passed on, it would reach
    // the grid, which ends the edit.
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;

private:
    bool HandleKey(QObject* pTarget, QKeyEvent* pEvent, bool bReportKeyDown);
    // The keys the editor takes before its input: paste, undo and redo,
    // copy and cut, Enter, Escape, Tab, Backspace. Nothing: not one of them.
    std::optional<bool> HandleEditKey(QKeyEvent* pEvent);
    // A key whose text the input would take as typed.
    static bool TypesText(const QKeyEvent* pEvent);
    // A typed key's text: through the owner into the input; a fixed list
    // looks up what the owner lets through.
    bool TypeKeyText(QObject* pTarget, QKeyEvent* pEvent);
    // A key's text or an input method's commit that a list looks an entry
    // up by (the closed fixed list, the open list): only what the owner
    // lets through, never a space, which would find a blank entry.
    bool SearchList(QObject* pTarget, QEvent* pEvent);
    // The owner's say over each character of a text the editor is about to
    // take: KeyPressEdit with the character (both halves of a pair, which
    // is kept only as it is), a line break as Shift+Enter is asked
    // (KeyDownEdit with key 13 and shift state 1, then KeyPressEdit 13).
    // What it lets in, within nRoom characters; none once the edit ended.
    std::optional<QString> LetIn(const QString& strText, qsizetype nRoom, ETakeInto into,
                                 ETextFrom from = ETextFrom::eUser);
    // The owner's say over a line break (none once the edit ended) and over
    // one character, a pair of surrogates included (empty: refused).
    std::optional<bool> AskLineBreak();
    std::optional<QString> AskCharacter(const QString& strChar);
    // Room for what the user adds under the cell's limit (the grid's
    // EditMaxLength, which every edit starts without) where nKept of its
    // characters stay. Neither the box nor the line holds the limit itself:
    // it would cut the cell's text and a chosen entry.
    qsizetype Room(qsizetype nKept) const;
    // The way of a text into the line, whose characters are the cell's.
    SEditWay LineWay(int nReplaceStart = 0, int nReplaced = 0) const;
    // An input method's commit into the line, through the owner and within
    // the limit.
    bool CommitIntoLine(QInputMethodEvent* pEvent);
    // Sends pEvent to pTarget past this filter.
    void Forward(QObject* pTarget, QEvent* pEvent);
    // Events of the open list: how a choice is made, and the keys that act
    // on the cell rather than on the list.
    bool FilterListEvent(QEvent* pEvent);
    // Leaving the cell commits the edit.
    void CommitOnLeaving(const QFocusEvent* pEvent);
    void PasteClipboard();
    // Copy and cut of a line's selection or a fixed list's entry, as the
    // text box and the grid's Copy give them.
    void CopyOwn(bool bCut);
    // Undo and redo of what was typed in the editor.
    bool UndoRedo(QKeyEvent* pEvent);
    // A drop or a middle-button paste into a line, which the line would
    // insert itself: a paste of the editor's. A line starts no drag of its
    // own, so every drop comes from elsewhere.
    bool PastesIntoLine(QObject* pWatched, QEvent* pEvent);
    // The standard menu of a line, whose Paste is the editor's, less the
    // input method's submenu of control characters, as the box's.
    void ShowLineMenu(QLineEdit* pLine, const QPoint& globalPos);
    // Return in the open list that no owner took: the entry the user marked.
    void ChooseMarked();
    // The open list marks an entry the user moved to.
    bool ListChooses() const;
    QLineEdit* Line() const;
    QWidget* Input() const;
    bool IsActive() const;

    CGrid& m_grid;
    int m_nRow;
    int m_nCol;
    QString m_strOriginal;
    // What a line showed when the editor opened (a line cuts a text longer
    // than it can hold).
    QString m_strShown;
    CGridTextEdit* m_pText = nullptr;
    CGridComboBox* m_pCombo = nullptr;
    QLineEdit* m_pLine = nullptr;
    QToolButton* m_pButton = nullptr;
    bool m_bForwarding = false;
    // The open list's widgets, compared only: they may be on their way out.
    const QObject* m_pListView = nullptr;
    const QObject* m_pListViewport = nullptr;
    // The last button released over the open list: its choice is a click.
    bool m_bMouseChoice = false;
    // The user has moved the open list's mark (a key, the mouse over it):
    // the list's own record of its current entry changed while it was
    // open. Nothing else makes its entry a choice.
    bool m_bListMarked = false;
};
