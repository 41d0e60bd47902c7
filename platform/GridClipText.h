#pragma once
// The text a copy of grid cells puts on the clipboard, as spreadsheet
// programs exchange it: TAB between cells, CR-LF after every row, and a
// cell in double quotes (its own quotes doubled) when it holds a TAB, a
// line break, a lone CR or a quote. Every copy of every grid gives it, the
// open cell editor's own copy, cut and drag included.

#include <QList>
#include <QString>
#include <QStringList>

QString CellsToClipboardText(const QList<QStringList>& rows);
