#pragma once
// The binary form of command rows on the clipboard: the archive form shared
// with the other grids (32-bit little-endian numbers, length-prefixed
// strings), so rows copied by one editor instance paste into another.

#include "platform/Archive.h"

using CCmdArchive = CArchive;
using CCmdArchiveException = CArchiveException;
