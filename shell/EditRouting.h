#pragma once
// The Edit commands of the main window (undo, redo, copy, cut, paste,
// delete) and the reference commands go to the tree pane or to the active
// work view, whichever holds the keyboard focus; undo and redo go to the one
// command manager, which keeps the history of both. Every rule and handler
// looks at the focus and the active view afresh when it runs.

class CMainFrame;
class CWorkView;

// The view of the main window's active child window; null when there is none.
CWorkView* GetActiveWorkView(const CMainFrame& frame);
// 1 when the main window has an active child window with a view.
int HasActiveWorkView(const CMainFrame& frame);
// 1 when a work view is active and the clipboard holds text it can paste.
int CanPasteCells(const CMainFrame& frame);
// Whether the keyboard focus is on the tree control of the tree pane.
bool IsTreeFocused(const CMainFrame& frame);

// Whether the id is one of the commands routed here.
bool IsRoutedEditCommand(int id);
// The rule of a routed command: whether it is enabled now.
bool IsEditCommandEnabled(const CMainFrame& frame, int id);
// Runs a routed command where the focus says.
void RunEditCommand(CMainFrame& frame, int id);
