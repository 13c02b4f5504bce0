// The item data of a resource-type row of the category window: the type and the album last
// shown for it.
#pragma once

#include "platform/mfc/Object.h"

class CResType;
class COVAlbum;

class CResTypeSel : public CObject
{
    DECLARE_DYNAMIC(CResTypeSel)
public:
    CResTypeSel(CResType* pType, COVAlbum* pAlbum) : m_pResType(pType), m_pAlbum(pAlbum) {}

    CResType* m_pResType; // not owned
    COVAlbum* m_pAlbum;   // not owned
};
