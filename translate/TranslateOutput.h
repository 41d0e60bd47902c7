#pragma once
// Where a translator reports its conversion warnings: the main frame's
// output pane and the application's list of check messages. The shell
// installs its implementation; without one the reports go nowhere.

#include "plugin_api/PluginRecords.h"

#include <QString>

class ITranslateOutput
{
public:
    // Empties the output pane's list.
    virtual void ResetOutputList() = 0;
    // Appends one line to the output pane's list.
    virtual void AddOutputLine(const QString& line) = 0;
    // Empties the application's check-message list.
    virtual void ClearCheckMessages() = 0;
    // Appends one row to the check-message list; line n of the pane (the
    // header being line 0) leads to row n - 1.
    virtual void AddCheckMessage(const _ST_KVD_CHECK_MESSAGE& message) = 0;

protected:
    ~ITranslateOutput() = default;
};

// The output that translators constructed from now on report to; null
// sends reports nowhere. Returns the previous one.
ITranslateOutput* SetTranslateOutput(ITranslateOutput* pOutput);
ITranslateOutput* GetTranslateOutput();
