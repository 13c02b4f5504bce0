// The built-in album of counter presets: one preset of each counter kind, never read from or
// written to an archive.
#pragma once

#include "resources/OVAlbum.h"

class CCounterTypeAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(CCounterTypeAlbum)
public:
    CCounterTypeAlbum() = default;
    COVObj* NewObject() override;
    BOOL Load(AlbumProgressFn, LPARAM) override { return TRUE; }
    BOOL IsLoaded() override { return TRUE; }
    // The presets are the album's own and stay when the caches let it go.
    BOOL Unload() override { return TRUE; }
    void LoadThumbnails(AlbumProgressFn, LPARAM) override {}

    // Appends the presets of the kinds 0 to 3, each with an empty text.
    void AddPresets();
};
