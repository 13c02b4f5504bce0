/*
 * Supplies an empty border frame whenever the album asks for a new object.
 */
#include "resources/BCFrameAlbum.h"

#include "resources/BCFrame.h"

IMPLEMENT_DYNCREATE(CBCFrameAlbum, COVAlbum)

COVObj* CBCFrameAlbum::NewObject() { return new CBCFrame; }
