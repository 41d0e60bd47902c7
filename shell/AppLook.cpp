/*
 * Turns a look's number into a Qt style and a palette for the whole application. A constant table
 * holds the style name, tone and colours of each look; FindLook serves both the plain query and
 * the applying function. Applying sets the style first and then a palette chosen by tone: the
 * style's own, one generated from two colours, or the fully listed dark one.
 */
#include "shell/AppLook.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

enum ETONE { TONE_STANDARD, TONE_TINTED, TONE_DARK };

// Colours are 0xRRGGBB. Standard looks leave them 0, and no code path reads them for that tone.
struct ST_APP_LOOK {
    int id;
    const char* style;
    ETONE tone;
    QRgb window;  // tinted looks: window, button and selection colours
    QRgb button;
    QRgb highlight;
};

// Classic, flat light, plain, light blue, standard, and the four office
// colours blue, dark, silver and aqua.
const ST_APP_LOOK kLooks[] = {
    {210, "Windows", TONE_STANDARD, 0, 0, 0},
    {211, "Fusion", TONE_TINTED, 0xF7F7F7, 0xFFFFFF, 0x316AC5},
    {212, "Fusion", TONE_STANDARD, 0, 0, 0},
    {213, "Fusion", TONE_TINTED, 0xDBE6F4, 0xE8EFF8, 0x3169C6},
    {214, "Fusion", TONE_STANDARD, 0, 0, 0},
    {215, "Fusion", TONE_TINTED, 0xC9DAF0, 0xE0EAF7, 0x2A5EA8},
    {216, "Fusion", TONE_DARK, 0x3A3A3A, 0x474747, 0x4F7BBF},
    {217, "Fusion", TONE_TINTED, 0xDDE1E8, 0xEEF0F4, 0x667A99},
    {218, "Fusion", TONE_TINTED, 0xCDE7EE, 0xE3F2F6, 0x2B8AA3},
};

// The result points into the constant table, so it stays valid and is not to be freed; an unknown
// id such as 219 gives null.
const ST_APP_LOOK* FindLook(int id)
{
    for (const ST_APP_LOOK& look : kLooks) {
        if (look.id == id)
            return &look;
    }
    return nullptr;
}

// The generated palette of a dark window colour keeps dark text; the dark
// look sets every role itself.
QPalette DarkPalette(const ST_APP_LOOK& look)
{
    QPalette palette;
    // QColor ignores the alpha of a QRgb, so these values without one still give opaque colours.
    const QColor window(look.window), button(look.button), text(0xE8E8E8), disabled(0x8A8A8A);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(0x2B2B2B));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(look.highlight));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabled);
    palette.setColor(QPalette::Light, button.lighter(130));
    palette.setColor(QPalette::Midlight, button.lighter(115));
    palette.setColor(QPalette::Mid, button.darker(120));
    palette.setColor(QPalette::Dark, button.darker(150));
    palette.setColor(QPalette::Shadow, Qt::black);
    // Must follow the calls above: setColor without a group writes all groups, and would overwrite
    // the grey of disabled text.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

}  // namespace

bool IsApplicationLook(int id)
{
    return FindLook(id) != nullptr;
}

bool ApplyApplicationLook(int id)
{
    const ST_APP_LOOK* pLook = FindLook(id);
    // Styles and palettes need a QApplication; with a plain QCoreApplication, or none, nothing is
    // changed.
    if (!pLook || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QStyle* pStyle = QStyleFactory::create(QString::fromLatin1(pLook->style));
    if (!pStyle)
        pStyle = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!pStyle)
        return false;
    // The application takes ownership of the style. The palette has to come afterwards, because
    // changing the style resets it.
    QApplication::setStyle(pStyle);

    QPalette palette = pStyle->standardPalette();
    if (pLook->tone == TONE_DARK) {
        palette = DarkPalette(*pLook);
    } else if (pLook->tone == TONE_TINTED) {
        // Qt derives the remaining roles from the button and window colours; the three set below
        // replace derived ones, so input fields stay white.
        palette = QPalette(QColor(pLook->button), QColor(pLook->window));
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Highlight, QColor(pLook->highlight));
        palette.setColor(QPalette::HighlightedText, Qt::white);
    }
    QApplication::setPalette(palette);
    return true;
}
