/*
 * Overrides NewObject so that new entries of this album are CPicture objects.
 */
#include "resources/PhotoAlbum.h"

#include "resources/Picture.h"

IMPLEMENT_DYNCREATE(CPhotoAlbum, COVAlbum)

COVObj* CPhotoAlbum::NewObject() { return new CPicture; }
