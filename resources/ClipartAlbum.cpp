/*
 * Supplies an empty clipart whenever the album asks for a new object.
 */
#include "resources/ClipartAlbum.h"

#include "resources/Clipart.h"

IMPLEMENT_DYNCREATE(CClipartAlbum, COVAlbum)

COVObj* CClipartAlbum::NewObject() { return new CClipart; }
