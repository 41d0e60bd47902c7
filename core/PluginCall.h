#pragma once
// Calls into a loaded plug-in library. An exception a plug-in throws may be
// of a type of its own, whose destructor and what() live in the library: if
// the library were unloaded while such an exception is on its way, the next
// touch of it would run in unmapped code. So every call is caught where it
// is made, while the library is certainly loaded; the message is copied and
// the program's own exception carries it on once the plug-in's object is gone.

#include "model/ProfileException.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

// What a plug-in threw, as text the program owns.
class CPluginCallError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The call's result; a profile-library exception comes out again as one of
// the program's own with the same code and system error, anything else as CPluginCallError.
template <class Call>
decltype(auto) CallIntoPlugin(Call&& call)
{
    bool bProfileException = false;
    CMSF_Profile_ExceptionBase copy;
    std::string message;
    try {
        return std::forward<Call>(call)();
    } catch (const CMSF_Profile_ExceptionBase& exception) {
        bProfileException = true;
        copy.m_dwCode = exception.GetCode();
        copy.m_nSystemError = exception.GetSystemError();
    } catch (const std::exception& exception) {
        message = exception.what();
    } catch (...) {
        message = "the plug-in failed without a message";
    }
    if (bProfileException)
        throw copy;
    throw CPluginCallError(message);
}
