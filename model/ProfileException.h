#pragma once
// The profile library's exception family: a code is the only payload.

#include "model/ProfileExport.h"

#include <QtGlobal>

class MSF_PROFILE_SHARED CMSF_Profile_ExceptionBase
{
public:
    explicit CMSF_Profile_ExceptionBase(quint32 dwCode = 0) : m_dwCode(dwCode) {}
    CMSF_Profile_ExceptionBase(const CMSF_Profile_ExceptionBase&) = default;
    CMSF_Profile_ExceptionBase& operator=(const CMSF_Profile_ExceptionBase&) = default;
    virtual ~CMSF_Profile_ExceptionBase();

    quint32 GetCode() const { return m_dwCode; }

    quint32 m_dwCode;
};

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
MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_WriteFileException, 0xF305E00Au)
MSF_PROFILE_DECLARE_EXCEPTION(CMSF_Profile_SchemaCheckException, 0xF305E00Bu)

#undef MSF_PROFILE_DECLARE_EXCEPTION
