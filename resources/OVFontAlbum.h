// The font album (mode 0: the installed TrueType faces) and the colour album (mode 1: the named
// colours). Both are built in memory; they have no archive.
#pragma once

#include "platform/mfc/String.h"
#include "resources/OVAlbum.h"

#include <vector>

// The installed font faces as the system reports them, with whether each is a TrueType face.
struct FontFaceEntry
{
    CString faceName;
    bool trueType;
};
typedef void (*FontFaceSourceFn)(std::vector<FontFaceEntry>& faces);
// By default the drawing layer's font families; null leaves the font album empty.
void SetFontFaceSource(FontFaceSourceFn pfn);

class COVFontAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(COVFontAlbum)
public:
    COVFontAlbum() = default;

    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }

    // Fills the album once; a loaded album stays as it is.
    BOOL Load(AlbumProgressFn pfnProgress, LPARAM context) override;
    BOOL IsLoaded() override { return !m_objects.IsEmpty(); }
    COVObj* NewObject() override;
    void LoadThumbnails(AlbumProgressFn, LPARAM) override {}

private:
    int m_nMode = -1;
};
