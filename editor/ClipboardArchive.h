// The editing view's private clipboard block ("Papyrel"): a class-library archive that carries
// its own format version, then the number of objects and each draw object with its class. The
// block is outside input when read back: counts, lengths and nesting are checked, only draw-object
// classes are made, and a damaged block yields nothing.
#pragma once

#include "drawing/DrawObj.h"
#include "platform/base/Win32Types.h"

#include <cstddef>

namespace ClipboardArchive {

// Most objects one block holds.
constexpr UINT kMaxObjects = 100000;

// The objects in list order in a new movable block; null when it cannot be made.
HGLOBAL Write(const CDrawObjList& objects);
// The objects of a block, appended to the empty list in the order written. False, with the
// list empty and everything read freed, for a damaged block or one holding no object.
bool Read(const void* pData, size_t nSize, CDrawObjList& objects);
// The private format's number, registered on first use.
UINT Format();

} // namespace ClipboardArchive
