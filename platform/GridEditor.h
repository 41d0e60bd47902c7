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
    // Asked before a paste of the clipboard (paste keys, context menu)
    // inserts anything: true when the owner has pasted by its own rule.
    std::function<bool()> m_fnOwnerPaste;
    // Inserts what still fits under the limit.
    void InsertLimited(const QString& strText);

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

    // With CR LF line breaks; while the list is open and the user has moved
    // its mark, the entry marked, which a confirmation then takes.
    QString Text() const;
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

private:
    bool HandleKey(QObject* pTarget, QKeyEvent* pEvent, bool bReportKeyDown);
    // Hands a paste to the grid's owner; true when it pasted.
    bool OwnerPastes();
    // Return in the open list that no owner took: the marked entry, as the list would.
    void ChooseMarked();
    void InsertTyped(const QString& strText);
    QWidget* Input() const;
    bool IsActive() const;

    CGrid& m_grid;
    int m_nRow;
    int m_nCol;
    QString m_strOriginal;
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
