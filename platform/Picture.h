#pragma once
// Pictures of the program's bitmap resources, for grid cells. The bitmaps
// are drawn here rather than loaded from files, so every grid dialog gets
// the same pictures without a resource file beside the program.

#include <QPixmap>

// Bitmap resources the grid dialogs use.
enum : unsigned {
    IDB_CELL_BUTTON_ACTIVE = 367,  // a row's detail button while it has a detail
    IDB_CELL_BUTTON_IDLE = 368,    // the same button without a detail
    IDB_CELL_DROPDOWN = 369,       // drop-down marker
};

// A new picture of the bitmap; a null pixmap for an id the program has no
// bitmap for. Needs a running QGuiApplication.
QPixmap GetPictureFromBitmap(unsigned bitmapId);
