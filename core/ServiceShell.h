#pragma once
// What the service object asks of the windows around it. The application
// shell installs an implementation once its main frame exists; without one
// the service object behaves as in a process without a main window.

class IServiceShell
{
public:
    // The profile tree pane forgets the node it holds as copied (both the
    // tree item and the node object).
    virtual void ForgetCopiedTreeNode() = 0;

protected:
    ~IServiceShell() = default;
};
