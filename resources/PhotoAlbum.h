// Album of photos.
#pragma once

#include "resources/OVAlbum.h"

// Specialises COVAlbum for photos; dynamic creation needs the public default constructor.
class CPhotoAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(CPhotoAlbum)
public:
    CPhotoAlbum() = default;
    COVObj* NewObject() override;
};
