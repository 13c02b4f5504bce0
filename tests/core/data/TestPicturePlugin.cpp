// A small picture plug-in for the host tests, built several times with different settings:
// PLUGIN_ID tells the copies apart, PLUGIN_OPEN and PLUGIN_SAVE are comma-separated extension
// lists, PLUGIN_REFUSE makes LoadLibraries answer false, PLUGIN_NO_SAVE_LIST, PLUGIN_NO_THUMBNAIL
// and PLUGIN_NO_SAVEFILE leave those exports out, PLUGIN_BITFIELDS makes LoadFile hand over a
// 32-bit picture with bit-field masks (compression not BI_RGB). Results carry the id and the
// arguments received.
#include "plugins/common/PictureInfo.h"
#include "plugins/common/PicturePlugin.h"

#include <cstring>

namespace {

void AddList(CStringList& extensions, CStringList& descriptions, const char* list)
{
    CString all(list);
    int start = 0;
    while (start <= all.GetLength() && !all.IsEmpty()) {
        int comma = all.Find(',', start);
        CString ext = comma < 0 ? all.Mid(start) : all.Mid(start, comma - start);
        extensions.AddTail(ext);
        descriptions.AddTail("Test " + ext);
        if (comma < 0) break;
        start = comma + 1;
    }
}

// A 1x1 24-bit picture whose blue, green and red bytes are the three values.
CPictureInfo* Pixel(int b, int g, int r)
{
    auto* p = new CPictureInfo;
    BYTE* d = p->Alloc(sizeof(BITMAPINFOHEADER) + 4);
    std::memset(d, 0, sizeof(BITMAPINFOHEADER) + 4);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(d);
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = 1;
    h->biHeight = 1;
    h->biPlanes = 1;
    h->biBitCount = 24;
    d[40] = (BYTE)b;
    d[41] = (BYTE)g;
    d[42] = (BYTE)r;
    return p;
}

} // namespace

bool LoadLibraries()
{
#ifdef PLUGIN_REFUSE
    return false;
#else
    return true;
#endif
}

void GetOpenExtensionsAvailable(CStringList& extensions, CStringList& descriptions)
{
    AddList(extensions, descriptions, PLUGIN_OPEN);
}

#ifndef PLUGIN_NO_SAVE_LIST
void GetSaveExtensionsAvailable(CStringList& extensions, CStringList& descriptions)
{
    AddList(extensions, descriptions, PLUGIN_SAVE);
}
#endif

CPictureInfo* LoadFile(const CString& strPath, int nBitsPerPixel, CPictureInfo*& pAlpha)
{
#ifdef PLUGIN_BITFIELDS
    pAlpha = nullptr;
    auto* packed = new CPictureInfo;
    BYTE* d = packed->Alloc(sizeof(BITMAPINFOHEADER) + 12 + 4);
    std::memset(d, 0, packed->GetSize());
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(d);
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = 1;
    h->biHeight = 1;
    h->biPlanes = 1;
    h->biBitCount = 32;
    h->biCompression = BI_BITFIELDS;
    const DWORD masks[3] = {0xFF0000, 0xFF00, 0xFF};
    std::memcpy(d + sizeof(BITMAPINFOHEADER), masks, sizeof masks);
    (void)strPath;
    (void)nBitsPerPixel;
    return packed;
#endif
    delete pAlpha;
    pAlpha = Pixel(PLUGIN_ID, 100, 0);
    return Pixel(PLUGIN_ID, nBitsPerPixel, strPath.GetLength());
}

CPictureInfo* LoadFileAs(const CString& strPath, const CString& strExtension, int nBitsPerPixel, CPictureInfo*& pAlpha)
{
    delete pAlpha;
    pAlpha = Pixel(PLUGIN_ID, 100, strPath.GetLength());
    return Pixel(PLUGIN_ID, nBitsPerPixel, strExtension.GetLength());
}

CPictureInfo* LoadFromMemory(HGLOBAL, DWORD dwSize, const CString& strExtension, CPictureInfo*&)
{
    return Pixel(PLUGIN_ID, (int)dwSize, strExtension.GetLength());
}

#ifndef PLUGIN_NO_SAVEFILE
int SaveFile(const CPictureInfo*, const CString&, int nBitsPerPixel, int nQuality)
{
    return PLUGIN_ID * 10000 + nBitsPerPixel * 100 + nQuality;
}
#endif

bool SaveFileInMemory(const CPictureInfo*, const CString&, int, int, HGLOBAL& hBlock, DWORD& dwSize)
{
    hBlock = nullptr;
    dwSize = PLUGIN_ID;
    return true;
}

#ifndef PLUGIN_NO_THUMBNAIL
CPictureInfo* CreateThumbnailForFile(const CString&, const CSize& size, COLORREF crBackground, int bForceSize,
                                     int bResample)
{
    return Pixel(PLUGIN_ID, size.cx + size.cy, (int)(crBackground & 0xFF) + bForceSize * 2 + bResample);
}
#endif

bool ExtensionHasQuality(const CString& strExtension) { return strExtension == "one"; }

void GetColorDepthsForExtension(CColorDepthList& list, const CString&)
{
    list.AddTail(new CColorDepth("depth", PLUGIN_ID));
}

int CountColorsUsed(const CString&) { return PLUGIN_ID * 100; }

int CountColorsUsed(HGLOBAL, DWORD dwSize, const CString&) { return PLUGIN_ID * 100 + (int)dwSize; }
