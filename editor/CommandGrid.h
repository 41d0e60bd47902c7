#pragma once
// The grid operations the dialog-grid commands and the cell pastes use, so
// that they work on the program's grid widget and on a test's fake alike.
// Rows and columns count as the grid counts them, fixed ones included.

#include <QString>

class ICommandGrid
{
public:
    virtual ~ICommandGrid() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    // Raises the grid's cell-changed event before it returns.
    virtual void SetTextMatrix(int row, int col, const QString& text) = 0;
    // Inserts a row at index whose first cell holds text.
    virtual void AddItem(const QString& text, int index) = 0;
    virtual void RemoveItem(int index) = 0;
    // Selects the block from (row1, col1) to (row2, col2).
    virtual void Select(int /*row1*/, int /*col1*/, int /*row2*/, int /*col2*/) {}
    // Gives the grid the keyboard focus.
    virtual void SetFocus() {}
    // Ends an open cell edit as Esc does, its text not taken.
    virtual void CancelEdit() {}
};
