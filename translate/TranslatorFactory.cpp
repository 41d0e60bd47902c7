#include "translate/TranslatorFactory.h"

#include "translate/Translate.h"
#include "translate/TranslateEDSFile.h"
#include "translate/TranslateGSDFile.h"

namespace {

struct ST_TRANSLATOR_MAKER {
    int nKind;
    PFN_CreateTranslator pfnCreate;
};

// One row per translator kind that this build carries.
constexpr ST_TRANSLATOR_MAKER kMakers[] = {
    {DEVICE_DESCRIPTION_NONE, nullptr},
    {DEVICE_DESCRIPTION_GSD, [](int) -> CTranslate* { return new CTranslateGSDFile; }},
    {DEVICE_DESCRIPTION_EDS, [](int) -> CTranslate* { return new CTranslateEDSFile; }},
};

CTranslate* CreateBuiltInTranslator(int kind)
{
    for (const ST_TRANSLATOR_MAKER& maker : kMakers) {
        if (maker.nKind == kind && maker.pfnCreate)
            return maker.pfnCreate(kind);
    }
    return nullptr;
}

// Set only by tests that drive the import with a translator of their own.
PFN_CreateTranslator g_pfnCreate = nullptr;

}  // namespace

CTranslate* CreateTranslator(int kind)
{
    return g_pfnCreate ? g_pfnCreate(kind) : CreateBuiltInTranslator(kind);
}

void SetTranslatorFactory(PFN_CreateTranslator pfnCreate)
{
    g_pfnCreate = pfnCreate;
}
