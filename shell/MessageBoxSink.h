#pragma once
// The message function's sink in the editor window: a message box with the
// message's icon and buttons. Where no screen can show a box (the offscreen
// and minimal platforms) the text goes to standard error and a question
// gets the answer that changes nothing.

struct ST_SHOWN_MESSAGE;

// Shows the message; returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
int ShowMessageInBox(const ST_SHOWN_MESSAGE& message);

// Makes ShowMessageInBox the sink of the message function.
void InstallMessageBoxSink();
