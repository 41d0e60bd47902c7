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

class QLineEdit;
class QToolButton;

// Multi-line cell text with an optional length limit, counted in the
// cell's characters. Each line break of the box stands for the cell's own
// (CR LF, a lone LF or CR, a paragraph separator, ...): the break's format
// carries those characters, so they survive every edit elsewhere, the
// box's undo and redo and a move inside the box; a typed line break is CR
// LF.
class CGridTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CGridTextEdit(QWidget* pParent);
    int m_nMaxLength = 0;
    // Every paste into the box with the text it brings: the clipboard's
    // (its context menu's included), a drop from elsewhere, the selection's
    // middle-button paste. A move or copy inside the box is the box's own.
    std::function<void(const QString&)> m_fnPaste;
    // Shows the cell's text; undo starts from it.
    void SetCellText(const QString& strCell);
    // The cell's text as the box now holds it, and for each position of the
    // box where it lies in that text (one more for the end).
    QString CellText(QList<int>* pPositions = nullptr) const;
    // Typed text at the cursor, in place of the selection, as far as it
    // fits: a line break in it is one the user typed.
    void InsertLimited(const QString& strText);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* pSource) override;

private:
    // A cell's text at the cursor, as far as it fits: its line breaks keep
    // their characters unless bTyped.
    void InsertCellText(const QString& strCell, bool bTyped);
    static void InsertCellTextAt(QTextCursor& cursor, const QString& strCell, bool bTyped);
    // Tells a drag of this box's own selection from any other.
    quint64 m_nId = 0;
};

// Tells a choice made in the popup list from moving through the entries
// with the arrow keys; only the first ends the edit.
class CGridComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CGridComboBox(QWidget* pParent) : QComboBox(pParent) {}
    void hidePopup() override;
    bool m_bPopupClosed = false;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
};

class CGridEditor : public QWidget
{
    Q_OBJECT

public:
    CGridEditor(CGrid& grid, int nRow, int nCol, const CGrid::SPickList& pickList, const QString& strText,
                int nMaxLength, QWidget* pParent);

    // The cell's text as the editor now has it: what was there when it
    // opened stays exactly as the cell held it, what was typed has CR LF
    // line breaks. While the list is open and the user has moved its mark,
    // the entry marked, which a confirmation then takes.
    QString Text() const;
    // In Text(), whatever line breaks it holds.
    void GetSelection(int& nStart, int& nLength) const;
    void SelectAll();
    void OpenList();
    void CloseList();
    bool IsListWidget(const QWidget* pWidget) const;
    // A list that takes no typing: its entry has no part of its own to select.
    bool IsFixedList() const;
    void FocusInput();
    // The key that opened the editor: it replaces the selected text.
    void TypeFirstKey(QKeyEvent* pEvent);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    // A press inside the editor is the editor's: passed on, it would reach
    // the grid, which ends the edit.
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;

private:
    bool HandleKey(QObject* pTarget, QKeyEvent* pEvent, bool bReportKeyDown);
    // Every paste into the editor, by key, by one of its menus, by a drop
    // or the middle button: the owner's rule, with the text pasted.
    void Paste(const QString& strText);
    void PasteClipboard();
    // Copy and cut of a line's selection or a fixed list's entry, as the
    // text box and the grid's Copy give them.
    void CopyOwn(bool bCut);
    // Undo and redo of what was typed in the editor.
    bool UndoRedo(QKeyEvent* pEvent);
    // A drop from elsewhere or a middle-button paste into a line, which
    // the line would insert itself: a paste of the editor's.
    bool PastesIntoLine(QObject* pWatched, QEvent* pEvent);
    // The standard menu of a line, whose Paste is the editor's.
    void ShowLineMenu(QLineEdit* pLine, const QPoint& globalPos);
    // Return in the open list that no owner took: the entry the user marked.
    void ChooseMarked();
    void InsertTyped(const QString& strText);
    QWidget* Input() const;
    bool IsActive() const;

    CGrid& m_grid;
    int m_nRow;
    int m_nCol;
    QString m_strOriginal;
    // What a line showed when the editor opened (it may have cut the text
    // at its limit).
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
    // The user has moved the open list's mark (a key that moves it, the
    // mouse over it); nothing else makes its entry a choice.
    bool m_bListMarked = false;
};
