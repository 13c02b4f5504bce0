// Album of mats.
#pragma once

#include "resources/OVAlbum.h"

// Overrides only the object factory; loading, ordering and saving come from COVAlbum.
class CMatAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(CMatAlbum)
public:
    CMatAlbum() = default;
    COVObj* NewObject() override;
};
