// Album of border frames.
#pragma once

#include "resources/OVAlbum.h"

class CBCFrameAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(CBCFrameAlbum)
public:
    CBCFrameAlbum() = default;
    COVObj* NewObject() override;
};
