/*
 * Copies a grid's chosen cells to the clipboard, gathering all the data before the clipboard is
 * touched.
 */
#include "editor/GridCopy.h"

#include "core/CellClipboardText.h"
#include "platform/Grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

bool CopyGridCells(const CGrid& grid, QString* pText, const std::function<void(QMimeData& data)>& addMore)
{
    const CellRows cells = grid.CopiedCells();
    QClipboard* pClipboard = QGuiApplication::clipboard();
    if (cells.isEmpty() || !pClipboard)
        return false;
    const QString text = CellsToClipboardText(cells);
    auto pData = std::make_unique<QMimeData>();
    pData->setText(text);
    if (addMore)
        addMore(*pData);
    // The clipboard takes ownership of the data, hence the release; setting it once replaces text
    // and added forms together.
    pClipboard->setMimeData(pData.release());
    if (pText)
        *pText = text;
    return true;
}
