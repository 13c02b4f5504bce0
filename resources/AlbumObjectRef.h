// The album object an info panel shows, with its album; the panel owns the record, not the two.
#pragma once

class COVAlbum;
class COVObj;

struct AlbumObjectRef
{
    COVAlbum* pAlbum = nullptr;
    COVObj* pObject = nullptr;
};
