#pragma once
// The data types the parameter, structure and command grids offer in their
// data-type lists and accept when text is pasted, in list order; the blank
// entry leaves the type unset.

inline constexpr const char* kDialogDataTypes[] = {
    " ",    "BOOL", "BIT_STRING4", "INT4",   "UINT4", "BCD4",  "BYTE",  "INT8",   "UINT8",
    "BCD8", "WORD", "INT16",       "UINT16", "BCD16", "DWORD", "INT32", "UINT32", "BCD32",
};
