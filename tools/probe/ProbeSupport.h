#pragma once
// What the probe's plug-in commands share: the program's string table for
// the length of a command, and the choice a user makes in the
// system-setting dialog.

#include "core/PluginCall.h"
#include "platform/ResourceModule.h"

#include <QString>

#include <memory>

class CCommonUtility;

// The program's own texts (the plug-in manager, the check and the import
// use them), selected while the object lives.
class CProgramStrings
{
public:
    CProgramStrings();
    ~CProgramStrings();
    CProgramStrings(const CProgramStrings&) = delete;
    CProgramStrings& operator=(const CProgramStrings&) = delete;

private:
    std::unique_ptr<CResourceModule> m_pModule;
};

// As after the system-setting dialog: the first profile type of the program
// folder is chosen (with only the named device model when one is named), the
// other libraries go and the format plug-in learns the kind.
void ChooseFirstType(CCommonUtility& service, const QString& modelFile);
