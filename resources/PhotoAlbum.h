// Album of photos.
#pragma once

#include "resources/OVAlbum.h"

class CPhotoAlbum : public COVAlbum {
    DECLARE_DYNCREATE(CPhotoAlbum)
public:
    CPhotoAlbum() = default;
    // A new picture object; null while the picture class is not part of the program.
    COVObj* NewObject() override;
};
