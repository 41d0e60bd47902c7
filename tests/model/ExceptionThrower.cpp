// Throws profile exceptions from inside a shared object, the way a plug-in would.
#include "model/ProfileException.h"
#include "model/ProfileModel.h"

extern "C" __attribute__((visibility("default"))) void ThrowProfileException(int which)
{
    switch (which) {
    case 0: throw CMSF_Profile_SchemaCheckException();
    case 1: throw CMSF_Profile_InvalidDescException();
    default: throw CMSF_Profile_FileNotFoundException();
    }
}

// Makes and frees model nodes with the shared object's own copy of the
// profile library, the way a plug-in does with nodes the program also handles.
extern "C" __attribute__((visibility("default"))) CMSF_Profile_ElemInfo* MakeElement(int items)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = QStringLiteral("made in the plug-in");
    for (int i = 0; i < items; ++i) {
        auto* pItem = new CMSF_Profile_ItemInfo(ITEMTYPE_LABEL);
        pItem->AddData(ProfileInnerConst::DATAKIND_ITEM, QString::number(i));
        pElem->AddItem(pItem);
    }
    return pElem;
}

extern "C" __attribute__((visibility("default"))) void FreeElement(CMSF_Profile_ElemInfo* pElem)
{
    delete pElem;
}
