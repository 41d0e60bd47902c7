#pragma once
// The plug-in library's application object: the state that outlives the
// service object. The mode lives here so that a service object made after
// DeleteInstance answers in the mode last set.

#include "plugin_api/PluginRecords.h"

class CMSF_Profile_ProfileData;
class CProfileFileContent;

class CKVD_jaApp
{
public:
    // Mode set by the program: the kind of its first device-model plug-in.
    qint32 m_nMode = 0;
    // Set only while a check runs.
    const CMSF_Profile_ProfileData* m_pCheckProfile = nullptr;
    // What m_pCheckProfile was made from, while a check runs.
    const CProfileFileContent* m_pCheckContent = nullptr;
    // Filled by the checker's rules during a run, empty between runs.
    CCheckMessageArray m_arrCheckMessage;
};

CKVD_jaApp& GetKvdApp();
