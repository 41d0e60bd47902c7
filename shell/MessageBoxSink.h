#pragma once
// The message function's sink in the editor window: a message box with the
// message's icon and buttons. Where no screen can show a box (the offscreen
// and minimal platforms) the text goes to standard error and a question
// gets the answer that changes nothing.

#include <memory>

class QMessageBox;
class QWidget;
struct ST_SHOWN_MESSAGE;

// The box that shows the message as plain text: its icon, buttons and
// caption (the program's title when the message has none), wide enough that
// a line of the text is not broken where the screen has room for it; a run
// without spaces wider than any box (a long element path) is broken where
// it must be as the text is laid out, so that its end can be read and what
// the user selects and copies is the message as it stands.
std::unique_ptr<QMessageBox> MakeMessageBox(const ST_SHOWN_MESSAGE& message, QWidget* pOwner);

// Shows the message; returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
int ShowMessageInBox(const ST_SHOWN_MESSAGE& message);

// The same on any platform, the offscreen one too, where nobody may be
// there to answer: the box is run modally over the active dialog or window,
// and once answered the keyboard focus goes back where it was.
int ExecMessageBox(const ST_SHOWN_MESSAGE& message);

// Makes ShowMessageInBox the sink of the message function.
void InstallMessageBoxSink();
