#include "shell/MessageBoxSink.h"

#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/resource/ResourceIds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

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

}  // namespace

int ShowMessageInBox(const ST_SHOWN_MESSAGE& message)
{
    if (!CanShowBoxes()) {
        std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
        std::fflush(stderr);
        return DefaultAnswer(message.style);
    }
    QString caption = message.caption;
    if (caption.isEmpty())
        caption = LoadResourceString(IDS_APP_TITLE);
    // The box sits over the dialog or window the user is working in.
    QWidget* pOwner = QApplication::activeModalWidget();
    if (!pOwner)
        pOwner = QApplication::activeWindow();
    QMessageBox box(BoxIcon(message.style), caption, message.text, BoxButtons(message.style), pOwner);
    return Answer(box.exec(), message.style);
}

void InstallMessageBoxSink()
{
    SetMessageSink(&ShowMessageInBox);
}
