#pragma once
// Makes the translator of a device-description kind for the import.

class CTranslate;

enum : int {
    DEVICE_DESCRIPTION_NONE = 0,
    DEVICE_DESCRIPTION_GSD = 1,
    DEVICE_DESCRIPTION_EDS = 2,
};

using PFN_CreateTranslator = CTranslate* (*)(int kind);

// A new translator for the kind, owned by the caller; null when no
// translator of that kind is built in.
CTranslate* CreateTranslator(int kind);

// Test seam: replaces the maker; null restores the built-in one.
void SetTranslatorFactory(PFN_CreateTranslator pfnCreate);
