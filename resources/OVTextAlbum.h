// Album of ready-made texts; sorts by title (key 1) or by text (key 2).
#pragma once

#include "resources/OVAlbum.h"

class COVTextAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(COVTextAlbum)
public:
    COVTextAlbum() = default;
    COVObj* NewObject() override;
    BOOL SortObjects(int nKey, BOOL bAscending) override;
};
