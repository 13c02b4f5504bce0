// The one reader of metafile files: it tells a Windows metafile (with or without its placeable
// header) and an enhanced metafile by their bytes, checks the declared sizes and makes the
// player's handle. The metafile plug-in, the program's metafile pictures and the imaging toolkit's
// file information all read through it.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/gdi/Metafile.h"

#include <cstddef>

enum class MetafileKind { None, Windows, Enhanced };

struct MetafileHeaderInfo
{
    MetafileKind kind = MetafileKind::None;
    bool placeable = false;
    BYTE placeableHeader[22] = {};
    // The file holds all the metafile declares. A Windows metafile's declared size may count only
    // what follows the placeable header or the whole file (other programs write it so).
    bool complete = false;
    // The bytes the metafile takes from the start of the buffer, placeable header included; no
    // more than the buffer holds.
    size_t length = 0;
};

// What the bytes hold: the kind when the headers are sound, whether the file is complete.
MetafileHeaderInfo ReadMetafileHeader(const BYTE* pBytes, size_t nBytes);
// The player's handle of the metafile in the bytes, null for anything else; the header read is
// given back when asked for. A metafile cut short plays what the bytes hold, when the player can.
HENHMETAFILE CreateMetafileFromBytes(const BYTE* pBytes, size_t nBytes, MetafileHeaderInfo* pInfo = nullptr);
// The picture's size in pixels at 96 dots per inch, from the frame the player gives it; false for
// an empty or absurd frame.
bool GetMetafilePixelSize(HENHMETAFILE hMetafile, SIZE& size);
