// Album of stencils.
#pragma once

#include "resources/OVAlbum.h"

class CStencilAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(CStencilAlbum)
public:
    // Must stay callable without arguments, because DECLARE_DYNCREATE builds albums through it.
    CStencilAlbum() = default;
    COVObj* NewObject() override;
};
