#include "shell/MessageBoxSink.h"

#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/resource/ResourceIds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>
#include <cstdio>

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

// Marks a place where the box may break a line.
constexpr QChar kBreak(0x200B);

// The text with a break mark in every stretch that has no place to break
// within width pixels: an element path whose label runs to hundreds of
// letters would otherwise run off the box's right edge, and with it the
// end that names the element. Such a stretch is broken wherever it would
// overflow, between whole characters.
QString BreakableText(const QString& text, const QFontMetrics& metrics, int width)
{
    QString shown;
    shown.reserve(text.size());
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype to = breaks.toNextBoundary(); to > 0; to = breaks.toNextBoundary()) {
        const QString stretch = text.mid(from, to - from);
        from = to;
        if (metrics.horizontalAdvance(stretch) <= width) {
            shown += stretch;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, stretch);
        qsizetype start = 0;
        int run = 0;
        for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
            const QString character = stretch.mid(start, end - start);
            const int advance = metrics.horizontalAdvance(character);
            if (run > 0 && run + advance > width) {
                shown += kBreak;
                run = 0;
            }
            shown += character;
            run += advance;
            start = end;
        }
    }
    return shown;
}

}  // namespace

// Qt wraps a message at about 500 pixels (half a small screen), often in
// mid-phrase. The box is made as wide as the message's longest line, as far
// as the widest box Qt lays out on this screen allows (less the icon and
// the margins); a stretch wider than that is given places to break.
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
    if (widest + 4 > limit)
        box.setText(BreakableText(box.text(), metrics, std::max(1, limit - 8)));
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

int ShowMessageInBox(const ST_SHOWN_MESSAGE& message)
{
    if (!CanShowBoxes()) {
        std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
        std::fflush(stderr);
        return DefaultAnswer(message.style);
    }
    // The box sits over the dialog or window the user is working in.
    QWidget* pOwner = QApplication::activeModalWidget();
    if (!pOwner)
        pOwner = QApplication::activeWindow();
    const std::unique_ptr<QMessageBox> pBox = MakeMessageBox(message, pOwner);
    return Answer(pBox->exec(), message.style);
}

void InstallMessageBoxSink()
{
    SetMessageSink(&ShowMessageInBox);
}
