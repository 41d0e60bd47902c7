/*
 * Defines one base class that carries the error details and a derived class for each kind of
 * failure, so a handler can catch one class by type or catch the base and tell failures apart by
 * GetCode. A local macro writes the classes that need nothing but a code; the write failure is
 * spelled out because it also takes a system error.
 */
#pragma once
// The profile library's exception family: a code, and for a failed write
// the system's error number when the system gave one.

#include "model/ProfileExport.h"

#include <QString>
#include <QtGlobal>

#include <utility>

class MSF_PROFILE_SHARED CMSF_Profile_ExceptionBase
{
public:
    // Code 0 means that none was given.
    explicit CMSF_Profile_ExceptionBase(quint32 dwCode = 0) : m_dwCode(dwCode) {}
    CMSF_Profile_ExceptionBase(const CMSF_Profile_ExceptionBase&) = default;
    CMSF_Profile_ExceptionBase& operator=(const CMSF_Profile_ExceptionBase&) = default;
    virtual ~CMSF_Profile_ExceptionBase();

    quint32 GetCode() const { return m_dwCode; }
    // The errno value of the failure underneath (0: none known).
    int GetSystemError() const { return m_nSystemError; }

    quint32 m_dwCode;
    int m_nSystemError = 0;
};

// The destructor is only declared here and needs its definition in the source file. The macro ends
// with its own semicolon, so its uses carry none.
#define MSF_PROFILE_DECLARE_EXCEPTION(ClassName, code)                                  \
    class MSF_PROFILE_SHARED ClassName : public CMSF_Profile_ExceptionBase              \
    {                                                                                   \
    public:                                                                             \
        static constexpr quint32 Code = code;                                           \
        ClassName() : CMSF_Profile_ExceptionBase(Code) {}                               \
        ~ClassName() override;                                                          \
    };

MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_FileNotFoundException, 0xF305E001u)
MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_RangeException, 0xF305E002u)
// Named among the exceptions the readers pass on, but never raised; it has no code.
MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_InvalidVersionException, 0u)
MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_MemoryRequestException, 0xF305E004u)
MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_CreateRootException, 0xF305E005u)
MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_InvalidDescException, 0xF305E006u)
MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_InvalidAPICallException, 0xF305E007u)
MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_NULL_Exception, 0xF305E008u)
MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_InvalidXMLDocumentInstanceException, 0xF305E009u)
class MSF_PROFILE_SHARED CMSF_Profile_WriteFileException : public CMSF_Profile_ExceptionBase
{
public:
    // Same name as in the macro's classes, so Code can be read alike from each derived class.
    static constexpr quint32 Code = 0xF305E00Au;
    explicit CMSF_Profile_WriteFileException(int systemError = 0) : CMSF_Profile_ExceptionBase(Code)
    {
        // Assigned in the body because the base constructor takes only the code; 0 leaves the
        // cause unknown.
        m_nSystemError = systemError;
    }
    ~CMSF_Profile_WriteFileException() override;
};
MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_SchemaCheckException, 0xF305E00Bu)

#undef MSF_PROFILE_DECLARE_EXCEPTION
