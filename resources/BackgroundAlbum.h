// Album of backgrounds.
#pragma once

#include "resources/OVAlbum.h"

// Differs from the base album only in creating CBackground objects for its entries.
class CBackgroundAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(CBackgroundAlbum)
public:
    CBackgroundAlbum() = default;
    COVObj* NewObject() override;
};
