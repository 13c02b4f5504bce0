// Album of outlines.
#pragma once

#include "resources/OVAlbum.h"

// Specialises COVAlbum for outlines; dynamic creation needs the public default constructor.
class COutlineAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(COutlineAlbum)
public:
    COutlineAlbum() = default;
    COVObj* NewObject() override;
};
