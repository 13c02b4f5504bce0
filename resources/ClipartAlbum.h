// Album of cliparts.
#pragma once

#include "resources/OVAlbum.h"

// Differs from the base album only in creating CClipart objects.
class CClipartAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(CClipartAlbum)
public:
    CClipartAlbum() = default;
    COVObj* NewObject() override;
};
