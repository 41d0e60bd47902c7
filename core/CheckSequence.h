#pragma once
// The steps of a profile check that need no window: the check worker of the
// progress dialog and the console batch mode both run them.

#include "plugin_api/PluginRecords.h"

#include <functional>

class CCommonUtility;
class CMSF_Profile_ProfileData;
class CProfileFileContent;
class QObject;

// String id of the program's message about a communication-interface type
// that no loaded device-model plug-in serves.
inline constexpr unsigned IDS_UNSERVED_COMM_IF_TYPE = 62078;

// Loads the members of every part of every section, so that no plug-in has
// to build any of the program's objects.
void LoadAllParts(CMSF_Profile_ProfileData* pProfile);

// Replaces `messages` with the findings on the profile file's content: the
// format plug-in's check; one message of the program's own for each
// interface information part whose CommIFTypeID names a type no
// device-model plug-in serves (FindCommIfTypeMembers); then,
// only when none of these is an error, the messages of each device-model
// plug-in, in list order. Every check takes this one content. pProgress
// receives the format check's progress (null: none). Returns 1. Without the
// format plug-in it throws CPluginsNotLoadedError (core/PluginCall.h)
// before anything runs.
//
// fnStopsModels, where given, names the errors that keep the device models
// from running, in place of every error (an editor's trial of its own
// parts, core/TrialCheck.h).
using CCheckMessageFilter = std::function<bool(const _ST_KVD_CHECK_MESSAGE&)>;
int RunCheckSequence(const CCommonUtility& service, CProfileFileContent& content, QObject* pProgress,
                     CCheckMessageArray& messages, const CCheckMessageFilter& fnStopsModels = {});

