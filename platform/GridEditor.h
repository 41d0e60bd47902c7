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

// Multi-line cell text with an optional length limit; a line break counts
// two characters, as it does in the cell text (CR LF).
class CGridTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CGridTextEdit(QWidget* pParent);
    int m_nMaxLength = 0;
    // Takes every paste of the clipboard (its context menu's included);
    // drops and the selection's middle-button paste insert as they are.
    std::function<void()> m_fnPaste;
    // Inserts what still fits under the limit.
    void InsertLimited(const QString& strText);
    // A text from outside, its line breaks (CR LF, CR, LF) made the box's
    // own, inserted as far as it fits.
    void InsertClipboardText(QString strText);
    // The text as the document holds it: no-break spaces and line
    // separators as they are, each line break a paragraph separator.
    QString RawText() const;

protected:
    void insertFromMimeData(const QMimeData* pSource) override;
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
    // Every paste of the clipboard into the editor, by key or by one of its
    // menus: the owner's rule, or else the clipboard's text as it is.
    void Paste();
    // The standard menu of a line, whose Paste is the editor's.
    void ShowLineMenu(QLineEdit* pLine, const QPoint& globalPos);
    // The text of the text box as the cell holds it, and where each
    // position of the raw text lies in it.
    QString CellTextOf(const QString& strRaw, QList<int>* pPositions) const;
    // Return in the open list that no owner took: the entry the user marked.
    void ChooseMarked();
    void InsertTyped(const QString& strText);
    QWidget* Input() const;
    bool IsActive() const;

    CGrid& m_grid;
    int m_nRow;
    int m_nCol;
    QString m_strOriginal;
    // What the input showed when the editor opened, and for the text box
    // where each of its positions lies in the original (empty when the two
    // do not match up, as for a line that cut the text at its limit).
    QString m_strShown;
    QList<int> m_arrOriginalAt;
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
    // The user has moved the open list's mark (keys, the mouse over it).
    bool m_bListMarked = false;
};
