#pragma once
// The format check as the service object offers it: runs the checker on a
// profile and hands back its messages with their final texts.

#include "plugin_api/PluginRecords.h"

class CMSF_Profile_ProfileData;
class CProfileFileContent;
class QObject;

// Replaces pMessages' contents with this run's messages; leaves them as
// they were when the checker cannot start. Runs with the plug-in's own
// string table selected.
void RunFormatCheck(QObject* pProgress, CMSF_Profile_ProfileData* pProfile, CCheckMessageArray* pMessages);
// The same on the content the program made, judged as it stands.
void RunFormatCheck(QObject* pProgress, const CProfileFileContent& content, CCheckMessageArray* pMessages);

// The text of each message: its string with section, part, location and
// the rule's own inserts.
void FormatCheckMessageTexts(CCheckMessageArray& messages);
