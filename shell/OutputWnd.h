#pragma once
// The output pane: one line per check message after a count line. Lines are
// selected with the mouse like files in a file list, copied as text, and
// followed to the place in the profile their message names. A line holds
// its whole text; the pane shows it cut (platform/DisplayText.h), its copy
// gives it whole, its tool tip as much of it as the screen holds.

#include "plugin_api/PluginRecords.h"
#include "translate/TranslateOutput.h"

#include <QDockWidget>
#include <QFont>
#include <QListWidget>
#include <QTabWidget>

class CMainFrame;

// A line the open wrote: its text and where it leads ({section, part, row,
// item type}, as a check message's; empty: nowhere).
struct ST_PLACE_LINE {
    QString strText;
    QStringList arrWhere;
};

// The list of lines: line 0 is the count line, line n belongs to check
// message n - 1 of the application. A line that carries a place of its own
// (PLACE_ROLE) leads there instead, and one that carries OPEN_LINES_ROLE
// to the open's lines it carries.
class COutputList : public QListWidget
{
    Q_OBJECT

public:
    enum : int {
        // A line the open wrote: {section, part, row, item type} of where
        // it leads, as a check message's; an empty list leads nowhere.
        PLACE_ROLE = Qt::UserRole + 1,
        // A line that speaks of the open's lines: it carries them (a list
        // of {text, where...}) and selects them, written again below
        // when the pane no longer holds them.
        OPEN_LINES_ROLE,
    };

    explicit COutputList(QWidget* pParent = nullptr);

    // Appends the open's lines, each leading to its place.
    void AddPlaceLines(const QList<ST_PLACE_LINE>& lines);
    // Appends a line that speaks of the open's lines and leads to them.
    void AddOpenLinesLine(const QString& text, const QList<ST_PLACE_LINE>& lines);

    void CopyOutputLinesToClipboard();
    void OnEditClear();
    void OnViewOutput();
    // Goes to the place the message of the current line names.
    void JumpToCurrentLine();
    void OnContextMenu(const QPoint& globalPos);

    // The line under a point of the viewport; -1 outside every line.
    int LineAt(const QPoint& point) const;
    // Scrolls the lines added since the last call into view, the first of
    // them at the top when they do not all fit; lines written into an
    // emptied list are shown from its top.
    void ShowAddedLines();
    void reset() override;

    int m_nAnchor = -1;     // anchor line of range selection
    int m_nLastHover = -1;  // line under the mouse at the last click or drag step

signals:
    // A line was double-clicked (the list tells its tab control).
    void lineDoubleClicked();

protected:
    bool event(QEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    void OnLButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point);
    void OnMouseMove(Qt::MouseButtons buttons, const QPoint& point);
    // What a click does in a plain multiple-selection list: the line flips
    // and takes the focus rectangle.
    void ToggleLine(int line);
    void SetLineSelected(int line, bool bSelected);
    // Selects the open's lines that the line carries, written again below
    // what the pane holds when a check, Clear or the copy tool emptied it.
    void SelectOpenLines(const QListWidgetItem& line);
    CMainFrame* Frame() const;

    int m_nFirstAdded = -1;  // first line added since ShowAddedLines; -1: none
};

// The tab control that fills the pane.
class COutputTab : public QTabWidget
{
    Q_OBJECT

public:
    explicit COutputTab(QWidget* pParent = nullptr);

    void OnListDoubleClick();
};

class COutputWnd : public QDockWidget
{
    Q_OBJECT

public:
    COutputWnd(CMainFrame* pFrame, QWidget* pParent);

    // Builds the tab control and the list; -1 when they cannot be made.
    int OnCreate();
    // The list's horizontal extent from its widest line as shown, in the
    // pane's font.
    int AdjustListHorizontalExtent(QListWidget* pList);

    CMainFrame* Frame() const { return m_pFrame; }

    QFont m_Font;
    COutputTab* m_wndTabs = nullptr;
    COutputList* m_wndOutputList = nullptr;

private:
    CMainFrame* m_pFrame;
};

// The width of the list's widest line in the list's own font, kept as its
// horizontal extent; 0 for a list without lines.
int SetListBoxHorizontalExtent(QListWidget* pList);

// The output pane as the translators' output for the lifetime of the object
// (one import): their lines go to the pane's list, their check messages to
// the application's list, so that line n leads to the element that message
// n - 1 names. Without a pane the lines are dropped and the messages kept.
class COutputPaneTranslateOutput final : public ITranslateOutput
{
public:
    COutputPaneTranslateOutput(COutputWnd* pPane, CCheckMessageArray& messages);
    ~COutputPaneTranslateOutput();
    COutputPaneTranslateOutput(const COutputPaneTranslateOutput&) = delete;
    COutputPaneTranslateOutput& operator=(const COutputPaneTranslateOutput&) = delete;

    void ResetOutputList() override;
    void AddOutputLine(const QString& line) override;
    void ClearCheckMessages() override;
    void AddCheckMessage(const _ST_KVD_CHECK_MESSAGE& message) override;

private:
    QListWidget* List() const;

    COutputWnd* m_pPane;
    CCheckMessageArray& m_messages;
    ITranslateOutput* m_pPrevious;
};
