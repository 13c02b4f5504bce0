#include "resources/PhotoAlbum.h"

IMPLEMENT_DYNCREATE(CPhotoAlbum, COVAlbum)

COVObj* CPhotoAlbum::NewObject()
{
    return static_cast<COVObj*>(CRuntimeClass::CreateObject("CPicture", RUNTIME_CLASS(COVObj)));
}
