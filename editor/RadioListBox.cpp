/*
 * Turns a single-selection list into a column of radio buttons by giving it its own delegate. The
 * delegate asks the list at each paint for its background style and the profile-open flag, and
 * takes the checked state from the selection, so no check state is stored.
 */
#include "editor/RadioListBox.h"

#include "core/CommonUtility.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

CRadioListBox::CRadioListBox(QWidget* pParent) : QListWidget(pParent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is passed as parent because setItemDelegate does not take ownership.
    setItemDelegate(new CRadioListDelegate(this));
}

bool CRadioListBox::IsProfileOpen() const
{
    return m_pUtility && m_pUtility->m_bProfileOpen;
}

CRadioListDelegate::CRadioListDelegate(CRadioListBox* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

void CRadioListDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect rect = option.rect;
    const int h = rect.height();
    const QPalette& palette = option.palette;
    pPainter->fillRect(rect, palette.color(m_pList->IsTransparent() ? QPalette::Button : QPalette::Base));

    QStyle* pStyle = m_pList->style();
    QStyleOptionButton radio;
    // Both corners are inclusive: a row 20 high gives offsets 2 to 17, a 16-pixel square with a
    // margin of 2.
    radio.rect = QRect(QPoint(rect.left() + 2, rect.top() + 2), QPoint(rect.left() + h - 3, rect.top() + h - 3));
    radio.state = QStyle::State_Enabled | ((option.state & QStyle::State_Selected) ? QStyle::State_On : QStyle::State_Off);
    radio.palette = palette;
    pStyle->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, pPainter, m_pList);

    pPainter->save();
    pPainter->setPen(m_pList->IsProfileOpen() ? QColor(CRadioListBox::GREY_TEXT) : palette.color(QPalette::Text));
    // The text starts one row height in, just past the square kept for the glyph.
    const QRect textRect = rect.adjusted(h, 0, 0, 0);
    pPainter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       index.data(Qt::DisplayRole).toString());
    pPainter->restore();

    // The focus frame surrounds the text only, leaving the glyph outside.
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Selected)) {
        QStyleOptionFocusRect focus;
        focus.rect = textRect;
        focus.palette = palette;
        focus.state = QStyle::State_Enabled;
        pStyle->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, pPainter, m_pList);
    }
}
