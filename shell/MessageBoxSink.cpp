#include "shell/MessageBoxSink.h"

#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/resource/ResourceIds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// A box that nobody can see would wait for ever: the offscreen and minimal
// platforms, and a program without widgets, get the text on standard error.
bool CanShowBoxes()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QMessageBox::Icon BoxIcon(unsigned style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons BoxButtons(unsigned style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

int Answer(int button, unsigned style)
{
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return DefaultAnswer(style);  // the box was closed some other way
    }
}

// The message where a run of it has no place to break within the widest
// box (an element path whose label runs to hundreds of letters): in the
// label's place, a read-only view that breaks such a run between characters
// as it lays the text out. A label breaks only between words, and a mark put
// into the text to let it break would be selected and copied with it; here
// what the user selects and copies is the message as it stands.
class CMessageText : public QTextEdit
{
public:
    CMessageText(const QLabel& label, int width, QWidget* pParent) : QTextEdit(pParent)
    {
        setObjectName(QStringLiteral("messageText"));
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFocusPolicy(Qt::ClickFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Drawn as the label would be: its font and colour, no background.
        setFont(label.font());
        QPalette palette = label.palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Base, Qt::transparent);
            palette.setColor(group, QPalette::Text, palette.color(group, QPalette::WindowText));
        }
        setPalette(palette);
        viewport()->setAutoFillBackground(false);
        document()->setDocumentMargin(0);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(width);
        setPlainText(label.text());
        document()->setTextWidth(width);
        setFixedSize(width, qCeil(document()->size().height()));
    }
};

// Whether a line of the text, wrapped between words at width pixels, would
// still be wider than that.
bool RunsPast(const QString& text, const QFontMetrics& metrics, int width)
{
    return metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, text).width() > width;
}

}  // namespace

// Qt wraps a message at about 500 pixels (half a small screen), often in
// mid-phrase. The box is made as wide as the message's longest line, as far
// as the widest box Qt lays out on this screen allows (less the icon and
// the margins); a text with a run wider than that is shown by a view that
// breaks it.
static void KeepMessageLinesWhole(QMessageBox& box)
{
    auto* pLabel = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!pLabel)
        return;
    const QFontMetrics metrics(pLabel->font());
    int widest = 0;
    for (const QString& line : box.text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QScreen* pScreen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = pScreen ? pScreen->availableGeometry().width() : 1024;
    const int widestBox = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    const int limit = widestBox - 120;
    pLabel->setMinimumWidth(std::max(0, std::min(widest + 4, limit)));
    if (widest + 4 <= limit || !RunsPast(box.text(), metrics, limit))
        return;
    // The label keeps the text (QMessageBox::text) and steps aside.
    auto* pText = new CMessageText(*pLabel, limit, &box);
    const std::unique_ptr<QLayoutItem> pLabelItem(box.layout() ? box.layout()->replaceWidget(pLabel, pText) : nullptr);
    if (!pLabelItem) {
        delete pText;
        return;
    }
    pLabel->hide();
}

std::unique_ptr<QMessageBox> MakeMessageBox(const ST_SHOWN_MESSAGE& message, QWidget* pOwner)
{
    QString caption = message.caption;
    if (caption.isEmpty())
        caption = LoadResourceString(IDS_APP_TITLE);
    auto pBox = std::make_unique<QMessageBox>(BoxIcon(message.style), caption, message.text, BoxButtons(message.style),
                                              pOwner);
    // A message quotes the user's labels and values, which are no markup.
    pBox->setTextFormat(Qt::PlainText);
    KeepMessageLinesWhole(*pBox);
    return pBox;
}

// A closed box leaves no window of the program active: the window system
// (without a window manager, Qt's own platforms too) gives the keyboard to
// nobody, and the next key, Ctrl+Z after a deletion asked about, is lost
// until the user clicks. The widget that had the focus gets it back, in
// its window made active again; one that went with the answer leaves it to
// the window the box sat over.
static void ReturnFocus(const QPointer<QWidget>& pFocus, const QPointer<QWidget>& pOwner)
{
    QWidget* pTarget = pFocus && pFocus->isVisible() ? pFocus.data() : nullptr;
    if (!pTarget && pOwner && pOwner->isVisible())
        pTarget = pOwner.data();
    if (!pTarget)
        return;
    QWidget* pWindow = pTarget->window();
    if (!pWindow->isActiveWindow())
        pWindow->activateWindow();
    if (pTarget == pFocus)
        pTarget->setFocus(Qt::OtherFocusReason);
}

int ExecMessageBox(const ST_SHOWN_MESSAGE& message)
{
    // The box sits over the dialog or window the user is working in.
    QWidget* pOwner = QApplication::activeModalWidget();
    if (!pOwner)
        pOwner = QApplication::activeWindow();
    const QPointer<QWidget> pFocus = QApplication::focusWidget();
    const QPointer<QWidget> pOwnerGuard = pOwner;
    int button = QMessageBox::NoButton;
    {
        const std::unique_ptr<QMessageBox> pBox = MakeMessageBox(message, pOwner);
        button = pBox->exec();
    }
    ReturnFocus(pFocus, pOwnerGuard);
    return Answer(button, message.style);
}

int ShowMessageInBox(const ST_SHOWN_MESSAGE& message)
{
    if (!CanShowBoxes()) {
        std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
        std::fflush(stderr);
        return DefaultAnswer(message.style);
    }
    return ExecMessageBox(message);
}

void InstallMessageBoxSink()
{
    SetMessageSink(&ShowMessageInBox);
}
