/*
 * Supplies an empty design-paper background whenever the album asks for a new object.
 */
#include "resources/DPBackgroundAlbum.h"

#include "resources/DPBackground.h"

IMPLEMENT_DYNCREATE(CDPBackgroundAlbum, COVAlbum)

COVObj* CDPBackgroundAlbum::NewObject() { return new CDPBackground; }
