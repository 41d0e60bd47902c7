/*
 * Holds the destructor bodies of the profile exceptions. The header only declares these
 * destructors, so a class added there needs its line here or programs using it fail to link.
 * Moving them inline would let each deliverable emit its own type information, which catching
 * across a plug-in boundary relies on being shared.
 */
#include "model/ProfileException.h"

// Out-of-line destructors anchor each class's type information in the library.
CMSF_Profile_ExceptionBase::~CMSF_Profile_ExceptionBase() = default;
CMSF_Profile_FileNotFoundException::~CMSF_Profile_FileNotFoundException() = default;
CMSF_Profile_RangeException::~CMSF_Profile_RangeException() = default;
CMSF_Profile_InvalidVersionException::~CMSF_Profile_InvalidVersionException() = default;
CMSF_Profile_MemoryRequestException::~CMSF_Profile_MemoryRequestException() = default;
CMSF_Profile_CreateRootException::~CMSF_Profile_CreateRootException() = default;
CMSF_Profile_InvalidDescException::~CMSF_Profile_InvalidDescException() = default;
CMSF_Profile_InvalidAPICallException::~CMSF_Profile_InvalidAPICallException() = default;
CMSF_Profile_NULL_Exception::~CMSF_Profile_NULL_Exception() = default;
CMSF_Profile_InvalidXMLDocumentInstanceException::~CMSF_Profile_InvalidXMLDocumentInstanceException() = default;
CMSF_Profile_WriteFileException::~CMSF_Profile_WriteFileException() = default;
CMSF_Profile_SchemaCheckException::~CMSF_Profile_SchemaCheckException() = default;
