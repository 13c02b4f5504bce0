/*
 * Overrides NewObject so that new entries of this album are COutline objects.
 */
#include "resources/OutlineAlbum.h"

#include "resources/Outline.h"

IMPLEMENT_DYNCREATE(COutlineAlbum, COVAlbum)

COVObj* COutlineAlbum::NewObject() { return new COutline; }
