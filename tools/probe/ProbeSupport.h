#pragma once
// What the probe's plug-in commands share: the program's string table for
// the length of a command, and the choice a user makes in the
// system-setting dialog.

#include "model/ProfileException.h"
#include "platform/ResourceModule.h"

#include <QString>

#include <memory>
#include <stdexcept>
#include <string>

class CCommonUtility;

// A failure reported by a plug-in, copied out of it. The exception a
// plug-in throws lives in the plug-in's code (its type, its text, its
// destructor): it must be handled before the plug-in is unloaded, so only
// this copy may travel further.
class CPluginFailure : public std::runtime_error
{
public:
    explicit CPluginFailure(quint32 code) : std::runtime_error(std::string()), m_bHasCode(true), m_nCode(code) {}
    explicit CPluginFailure(const std::string& message) : std::runtime_error(message) {}

    bool HasCode() const { return m_bHasCode; }
    quint32 Code() const { return m_nCode; }

private:
    bool m_bHasCode = false;
    quint32 m_nCode = 0;
};

// Runs a call into a loaded plug-in; whatever it throws comes out as a
// CPluginFailure. Call it in the scope that keeps the plug-in loaded.
template <class Call>
void CallPlugin(Call&& call)
{
    try {
        call();
    } catch (const CMSF_Profile_ExceptionBase& e) {
        throw CPluginFailure(e.GetCode());
    } catch (const std::exception& e) {
        throw CPluginFailure(std::string(e.what()));
    } catch (...) {
        throw CPluginFailure(std::string("the plug-in failed without a message"));
    }
}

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
