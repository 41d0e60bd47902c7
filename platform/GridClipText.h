#pragma once
// The text a copy of grid cells puts on the clipboard, as spreadsheet
// programs exchange it: TAB between cells, CR-LF after every row (a single
// plain cell too), and a cell in double quotes (its own quotes doubled)
// when it holds a TAB, a line break, a lone CR, a FORM FEED (which ends a
// row where the text is pasted) or a quote. The work view's
// Copy and Cut and the parameter editor's grids give it for selected
// cells, and the open cell editor of every grid for its copy, cut and drag.
// The command editor's copy of closed cells keeps a form of its own
// (cmdinfo/EvntCmd.cpp): a cell's line breaks become LF and put it in
// quotes, a cell already in quotes gets one more pair, and its quotes are
// never doubled.

#include <QList>
#include <QString>
#include <QStringList>

QString CellsToClipboardText(const QList<QStringList>& rows);
