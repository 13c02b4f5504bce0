/*
 * Gives the general album code its stencils, each new and without a mask.
 */
#include "resources/StencilAlbum.h"

#include "resources/Stencil.h"

IMPLEMENT_DYNCREATE(CStencilAlbum, COVAlbum)

COVObj* CStencilAlbum::NewObject() { return new CStencil; }
