// Throws profile exceptions from inside a shared object, the way a plug-in would.
#include "model/ProfileException.h"

extern "C" __attribute__((visibility("default"))) void ThrowProfileException(int which)
{
    switch (which) {
    case 0: throw CMSF_Profile_SchemaCheckException();
    case 1: throw CMSF_Profile_InvalidDescException();
    default: throw CMSF_Profile_FileNotFoundException();
    }
}
