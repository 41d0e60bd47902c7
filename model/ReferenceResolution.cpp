#include "model/ProfileModel.h"

CMSF_Profile_ElemInfo* CMSF_Profile_ElemInfo::GetRefTarget() const
{
    return nullptr;
}
