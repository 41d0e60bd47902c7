#pragma once
// What the probe's cmd-rows and param-rows commands share: reading the
// arguments, loading the first profile type and the profile, a main frame
// without a tree for the editors' commands, and the report of a failure.

#include "editor/EditorFrame.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

class CCommonUtility;
class CMessageRecorder;

// One line of UTF-8 text.
void PrintLine(FILE* stream, const QString& text);
// "history: kept" while the command manager can undo or redo, else "history: empty".
void PrintHistory();

// The main frame as the editors' add and delete commands see it: there is
// no tree to refresh.
class CProbeFrame final : public IEditorFrame
{
public:
    explicit CProbeFrame(CCommonUtility& service) : m_service(service) {}
    void ActivateDocumentView(CMSF_Profile_PartInfo*, int) override {}
    void RefreshProfileRoot() override {}
    CMSF_Profile_ProfileData* GetCurrentProfile() override;
    CCommonUtility* GetCommonUtility() override { return &m_service; }

private:
    CCommonUtility& m_service;
};

// The part of a rows command that differs: the service holds the profile,
// the recorder the messages shown so far; output is empty without the
// writing option. Returns the exit code.
using RowsCommandBody = std::function<int(CCommonUtility& service, CMessageRecorder& messages, const QString& output)>;

// Runs "<file> [--model <library>] [<outputOption> <output>]": -1 for other
// arguments; 1 with an "error:" line on stderr when anything throws (while
// the plug-ins are still loaded), else what the body returns. The history,
// the profile and the libraries go in that order afterwards.
int RunRowsCommand(const QStringList& args, QLatin1StringView outputOption, const char* commandName,
                   const RowsCommandBody& body);
