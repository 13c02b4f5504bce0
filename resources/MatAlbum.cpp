/*
 * Lets the general album code build mats by supplying empty CMat objects.
 */
#include "resources/MatAlbum.h"

#include "resources/Mat.h"

IMPLEMENT_DYNCREATE(CMatAlbum, COVAlbum)

COVObj* CMatAlbum::NewObject() { return new CMat; }
