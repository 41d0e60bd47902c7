#pragma once
// Calls into a loaded plug-in library. An exception a plug-in throws may be
// of a type of its own, whose destructor and what() live in the library: if
// the library were unloaded while such an exception is on its way, the next
// touch of it would run in unmapped code. So every call is caught where it
// is made, while the library is certainly loaded; the message is copied and
// the program's own exception carries it on once the plug-in's object is gone.
// Every call into a plug-in's service object or exports goes through here.

#include "model/ProfileException.h"
#include "platform/XmlDocument.h"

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

// String id of the program's message for a command that needs the profile
// type's plug-ins while they are not loaded.
inline constexpr unsigned IDS_PLUGINS_NOT_LOADED = 31001;

// The profile type's format plug-in is not loaded (its file went away and a
// reload found none), so a command that needs it cannot run. The command
// guard shows message IDS_PLUGINS_NOT_LOADED for it.
class CPluginsNotLoadedError : public std::runtime_error
{
public:
    CPluginsNotLoadedError() : std::runtime_error("the plug-ins of the profile type are not loaded") {}
};

template <class Exception>
[[noreturn]] void ThrowWithSystemError(Exception exception, int systemError)
{
    exception.m_nSystemError = systemError;
    throw exception;
}

// Throws the program's own profile exception of the type the code names
// (handlers catch the derived types, the schema check's for one), with the
// system error; a code of no known type comes out as the base type.
[[noreturn]] inline void ThrowProfileException(quint32 code, int systemError)
{
    switch (code) {
    case CMSF_Profile_FileNotFoundException::Code:
        ThrowWithSystemError(CMSF_Profile_FileNotFoundException(), systemError);
    case CMSF_Profile_RangeException::Code:
        ThrowWithSystemError(CMSF_Profile_RangeException(), systemError);
    case CMSF_Profile_MemoryRequestException::Code:
        ThrowWithSystemError(CMSF_Profile_MemoryRequestException(), systemError);
    case CMSF_Profile_CreateRootException::Code:
        ThrowWithSystemError(CMSF_Profile_CreateRootException(), systemError);
    case CMSF_Profile_InvalidDescException::Code:
        ThrowWithSystemError(CMSF_Profile_InvalidDescException(), systemError);
    case CMSF_Profile_InvalidAPICallException::Code:
        ThrowWithSystemError(CMSF_Profile_InvalidAPICallException(), systemError);
    case CMSF_Profile_NULL_Exception::Code:
        ThrowWithSystemError(CMSF_Profile_NULL_Exception(), systemError);
    case CMSF_Profile_InvalidXMLDocumentInstanceException::Code:
        ThrowWithSystemError(CMSF_Profile_InvalidXMLDocumentInstanceException(), systemError);
    case CMSF_Profile_WriteFileException::Code:
        ThrowWithSystemError(CMSF_Profile_WriteFileException(), systemError);
    case CMSF_Profile_SchemaCheckException::Code:
        ThrowWithSystemError(CMSF_Profile_SchemaCheckException(), systemError);
    default:
        ThrowWithSystemError(CMSF_Profile_ExceptionBase(code), systemError);
    }
}

// The call's result; a profile-library exception comes out again as one of
// the program's own of the same type, code and system error, a character
// the XML wrapper refused as CXmlCharError again, another failure of the
// XML wrapper (a file a save could not make) as CXmlError again with its
// status and system error, anything else as CPluginCallError.
template <class Call>
decltype(auto) CallIntoPlugin(Call&& call)
{
    bool bProfileException = false;
    quint32 code = 0;
    int systemError = 0;
    std::string message;
    // A save the XML wrapper refused names the element and the character,
    // which the user needs to mend the value.
    QString badCharElement;
    char32_t badChar = 0;
    bool bBadChar = false;
    bool bXmlError = false;
    int xmlStatus = 0;
    try {
        return std::forward<Call>(call)();
    } catch (const CXmlCharError& error) {
        bBadChar = true;
        badCharElement = error.Element();
        badChar = error.Character();
    } catch (const CXmlError& error) {
        bXmlError = true;
        xmlStatus = error.Status();
        systemError = error.SystemError();
        message = error.what();
    } catch (const CPluginsNotLoadedError&) {
        throw;  // the program's own, thrown before any plug-in was called
    } catch (const CMSF_Profile_ExceptionBase& exception) {
        bProfileException = true;
        code = exception.GetCode();
        systemError = exception.GetSystemError();
    } catch (const std::exception& exception) {
        message = exception.what();
    } catch (...) {
        message = "the plug-in failed without a message";
    }
    if (bBadChar)
        throw CXmlCharError(badCharElement, badChar);
    if (bXmlError)
        throw CXmlError(xmlStatus, QString::fromStdString(message), systemError);
    if (bProfileException)
        ThrowProfileException(code, systemError);
    throw CPluginCallError(message);
}
