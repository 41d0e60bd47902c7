#pragma once
// What the dialogs of the parameter editor share around their grids: the
// grid as the dialog-grid commands see it, and commands made by class name.

#include "editor/CommandRegistry.h"
#include "paraminfo/PasteCellCommandDialog.h"

#include <memory>

class BaseCommand;
class CGrid;

// The grid as the dialog-grid commands see it.
class CParamGridAccess final : public IDialogPasteGrid
{
public:
    explicit CParamGridAccess(CGrid* pGrid) : m_pGrid(pGrid) {}
    int Rows() const override;
    int Cols() const override;
    QString TextMatrix(int row, int col) const override;
    void SetTextMatrix(int row, int col, const QString& text) override;
    void AddItem(const QString& text, int index) override;
    void RemoveItem(int index) override;
    void Select(int row1, int col1, int row2, int col2) override;
    void SetFocus() override;
    // The cell's background colour; the selection is left as it was.
    quint32 CellBackColor(int row, int col) const override;

private:
    CGrid* m_pGrid;
};

// A command of the registry by its class name, or null when none of that
// class is registered.
template <class T>
std::unique_ptr<T> MakeCommand(const char* className)
{
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), className));
    if (!dynamic_cast<T*>(pCommand.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(pCommand.release()));
}
