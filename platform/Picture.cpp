/*
 * Paints small grid-cell pictures into a transparent 16 by 16 image on request and hands them out
 * as pixmaps, the two buttons sharing one face and differing only in the colour of their dots.
 */
#include "platform/Picture.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr int kSize = 16;

// A raised button face with a one-pixel frame.
void DrawButton(QPainter& painter, const QColor& face)
{
    painter.fillRect(0, 0, kSize, kSize, face);
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(0, 0, kSize - 2, 0);
    painter.drawLine(0, 0, 0, kSize - 2);
    // The light lines stop at 14, so the dark ones own row and column 15 whole, with the corners
    // (15, 0) and (0, 15).
    painter.setPen(QColor(105, 105, 105));
    painter.drawLine(kSize - 1, 0, kSize - 1, kSize - 1);
    painter.drawLine(0, kSize - 1, kSize - 1, kSize - 1);
}

// The three dots of a "more" button.
void DrawDots(QPainter& painter, const QColor& colour)
{
    for (int x : {3, 7, 11})
        painter.fillRect(x, 10, 2, 2, colour);
}

}  // namespace

QPixmap GetPictureFromBitmap(unsigned bitmapId)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    switch (bitmapId) {
    case IDB_CELL_BUTTON_ACTIVE:
        DrawButton(painter, QColor(212, 208, 200));
        DrawDots(painter, QColor(0, 0, 0));
        break;
    case IDB_CELL_BUTTON_IDLE:
        DrawButton(painter, QColor(212, 208, 200));
        DrawDots(painter, QColor(160, 160, 160));
        break;
    case IDB_CELL_DROPDOWN: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0));
        painter.drawPolygon(QPolygon({QPoint(4, 6), QPoint(12, 6), QPoint(8, 10)}));
        break;
    }
    default:
        return QPixmap();
    }
    // Painting has to be finished before the image is converted, as the painter is still active on
    // it until here.
    painter.end();
    return QPixmap::fromImage(image);
}
