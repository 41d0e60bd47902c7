#pragma once
// A list whose entries show a radio-button glyph in front of their text,
// checked for the selected entry; the texts turn grey while a profile is
// open, since the choice it offers applies to the next profile only.

#include <QListWidget>
#include <QStyledItemDelegate>

class CCommonUtility;

class CRadioListBox : public QListWidget
{
    Q_OBJECT

public:
    // Grey text of an entry while a profile is open.
    static constexpr QRgb GREY_TEXT = 0xFF808080u;

    explicit CRadioListBox(QWidget* pParent = nullptr);

    // The service object whose profile-open flag greys the texts; none: never grey.
    void SetCommonUtility(const CCommonUtility* pUtility) { m_pUtility = pUtility; }
    bool IsProfileOpen() const;
    // The transparent style fills entries with the button-face colour.
    void SetTransparent(bool bTransparent) { m_bTransparent = bTransparent; }
    bool IsTransparent() const { return m_bTransparent; }

private:
    const CCommonUtility* m_pUtility = nullptr;
    bool m_bTransparent = false;
};

// Draws the entries of a CRadioListBox.
class CRadioListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CRadioListDelegate(CRadioListBox* pList);
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CRadioListBox* m_pList;
};
