// Album of design-paper backgrounds.
#pragma once

#include "resources/OVAlbum.h"

// Differs from the base album only in creating CDPBackground objects.
class CDPBackgroundAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(CDPBackgroundAlbum)
public:
    CDPBackgroundAlbum() = default;
    COVObj* NewObject() override;
};
