/*
 * Supplies an empty background whenever the album asks for a new object.
 */
#include "resources/BackgroundAlbum.h"

#include "resources/Background.h"

IMPLEMENT_DYNCREATE(CBackgroundAlbum, COVAlbum)

COVObj* CBackgroundAlbum::NewObject() { return new CBackground; }
