// rasterplug: the raster picture formats (BMP, JPEG, PCX, PNG, icons and cursors) through the
// imaging toolkit. Every file and block it reads is outside input: the toolkit checks sizes and
// damage, and only pictures that pass the packed-DIB check are handed back.
#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageColour.h"
#include "platform/imaging/ImageFiles.h"
#include "plugins/common/FormatRecord.h"
#include "plugins/common/PictureInfo.h"
#include "plugins/common/PicturePlugin.h"
#include "plugins/common/PluginImaging.h"

namespace {

// The format tables, built when the library is loaded.
struct RasterFormats
{
    // Each load except LoadFile's thumbnail counterpart looks its extension up in open; the save
    // functions, the quality flag and the colour depths go by save.
    CFormatList open;
    CFormatList save;

    RasterFormats()
    {
        open.AddTail(new CFormatRecord("bmp", "Bitmap file", IMG_FILE_BMP, false));
        open.AddTail(new CFormatRecord("jpg", "JPEG file", IMG_FILE_JPEG, false));
        open.AddTail(new CFormatRecord("jpeg", "JPEG file", IMG_FILE_JPEG, false));
        open.AddTail(new CFormatRecord("pcx", "PCX file", IMG_FILE_PCX, false));
        open.AddTail(new CFormatRecord("png", "PNG file", IMG_FILE_PNG, false));
        open.AddTail(new CFormatRecord("ico", "Icon file", IMG_FILE_ICO, false));
        open.AddTail(new CFormatRecord("cur", "Cursor file", IMG_FILE_CUR, false));

        save.AddTail(new CFormatRecord(
            "bmp", "Bitmap file", IMG_FILE_BMP, false,
            {{"8-bit", 8}, {"16-bit", 16}, {"24-bit", 24}, {"32-bit", 32}, {"4-bit", 4}, {"1-bit", 1}}));
        save.AddTail(new CFormatRecord("jpg", "JPG file", IMG_FILE_JPEG, true, {{"24-bit", 24}}));
        save.AddTail(new CFormatRecord("jpeg", "JPG file", IMG_FILE_JPEG, true, {{"24-bit", 24}}));
        save.AddTail(new CFormatRecord("pcx", "PCX file", IMG_FILE_PCX, false,
                                       {{"1-bit", 1}, {"4-bit", 4}, {"8-bit", 8}, {"24-bit", 24}}));
        save.AddTail(new CFormatRecord("png", "PNG file", IMG_FILE_PNG, false,
                                       {{"1-bit", 1}, {"4-bit", 4}, {"8-bit", 8}, {"24-bit", 24}}));
        save.AddTail(new CFormatRecord("cur", "Cursor file", IMG_FILE_CUR, false,
                                       {{"1-bit", 1}, {"4-bit", 4}, {"8-bit", 8}, {"24-bit", 24}}));
    }
};

// A local static is built on the first call, so an export that runs before LoadLibraries still
// finds complete tables.
RasterFormats& Formats()
{
    static RasterFormats formats;
    return formats;
}

// Puts a 32-bit picture with alpha on white: each channel becomes c * a + 255 * (1 - a), so a
// transparent pixel turns white, an opaque one stays and a half-transparent edge keeps its hue.
// The result is opaque; the plane itself goes to the caller as the alpha picture.
void CompositeOnWhite(ToolkitBitmap& b)
{
    // Needs four bytes per pixel, and the plane must have been copied out with AlphaPicture first:
    // the loop overwrites each alpha byte with 255, and with the flag cleared HasAlphaPlane
    // answers false from here on.
    b.hasAlpha = false;
    for (LONG y = 0; y < b.height; ++y) {
        BYTE* p = b.Row(y);
        for (LONG x = 0; x < b.width; ++x, p += 4) {
            const unsigned a = p[3];
            p[3] = 255;
            // Only a shortcut: with a = 255 the formula below gives the channel back unchanged.
            if (a == 255) continue;
            // The 127 rounds the division to the nearest value. For c = 100 and a = 128, white is
            // 255 * 127 + 127 = 32512, and (12800 + 32512) / 255 gives 177. The sum is at most 255
            // * 255 + 127, so the result never exceeds 255 and the cast to BYTE loses nothing.
            const unsigned white = 255 * (255 - a) + 127;
            p[0] = (BYTE)((p[0] * a + white) / 255);
            p[1] = (BYTE)((p[1] * a + white) / 255);
            p[2] = (BYTE)((p[2] * a + white) / 255);
        }
    }
}

// The alpha plane as a picture of its own, which the caller must delete or hand on; null when the
// toolkit cannot extract it. The bitmap is only read, so it can still be composited or converted
// afterwards.
CPictureInfo* AlphaPicture(const ToolkitBitmap& b)
{
    ToolkitBitmap alpha;
    if (ImgGetAlpha(&b, &alpha) != IMG_SUCCESS) return nullptr;
    return PluginTakePicture(alpha);
}

bool HasAlphaPlane(const ToolkitBitmap& b) { return b.bitsPerPixel == 32 && b.hasAlpha; }

// Locks a caller's block for reading; empty when the handle is null or the size exceeds the block.
class LockedBlock
{
public:
    LockedBlock(HGLOBAL h, DWORD size) : m_h(h)
    {
        // The size comes from the caller, so it is checked against the real block before anything
        // is read; a larger one would let the decoder run past the end. A size smaller than the
        // block is accepted, and then only that many bytes are offered.
        if (!h || size == 0 || size > GlobalSize(h)) return;
        m_p = GlobalLock(h);
        // The size is set even if the lock fails, so Data() and not Size() tells whether the block
        // can be used.
        m_size = size;
    }
    // Releases the lock on every way out of the calling function. The block itself is not freed;
    // it stays the caller's.
    ~LockedBlock()
    {
        if (m_p) GlobalUnlock(m_h);
    }
    // A copy would unlock the same handle a second time.
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    const void* Data() const { return m_p; }
    DWORD Size() const { return m_size; }

private:
    HGLOBAL m_h;
    const void* m_p = nullptr;
    DWORD m_size = 0;
};

// Callers load into b within the argument that becomes rc. As b is a reference and arguments are
// evaluated before the body runs, b is filled by the time it is counted. A failed load or count
// gives -1.
int CountColours(const ToolkitBitmap& b, int rc)
{
    DWORD count = 0;
    if (rc != IMG_SUCCESS || ImgCountColours(&b, &count) != IMG_SUCCESS) return -1;
    return (int)count;
}

} // namespace

bool LoadLibraries()
{
    Formats();
    return true; // the imaging toolkit is part of the platform library, bound at load time
}

void GetOpenExtensionsAvailable(CStringList& extensions, CStringList& descriptions)
{
    Formats().open.AppendExtensions(extensions, descriptions);
}

void GetSaveExtensionsAvailable(CStringList& extensions, CStringList& descriptions)
{
    Formats().save.AppendExtensions(extensions, descriptions);
}

CPictureInfo* LoadFile(const CString& strPath, int nBitsPerPixel, CPictureInfo*& pAlpha)
{
    // The extension only decides whether the file is tried. The record's format number is not used
    // for reading; the load gets the info that ImgGetFileInfo filled in.
    if (!Formats().open.Find(PluginPathExtension(strPath))) return nullptr;
    ImageFileInfo info;
    if (ImgGetFileInfo(strPath.GetString(), &info) != IMG_SUCCESS) return nullptr;
    // A 16-bit file is read directly at the depth asked for, even if it is flagged as having
    // alpha, and gives no alpha picture.
    const bool alpha = (info.flags & IMG_INFO_ALPHA) && info.bitsPerPixel != 16;
    ToolkitBitmap b;
    if (ImgLoadFile(strPath.GetString(), &b, alpha ? 0 : nBitsPerPixel, IMG_ORDER_BGR, &info) != IMG_SUCCESS)
        return nullptr;
    CPictureInfo* pNewAlpha = nullptr;
    // The flag alone is not enough: a file that does not come back as 32 bits with a plane skips
    // this step and goes on to the depth change.
    if (alpha && HasAlphaPlane(b)) {
        pNewAlpha = AlphaPicture(b);
        // Without an alpha picture the colours stay as they were read, since the transparency
        // would otherwise be lost altogether.
        if (pNewAlpha) CompositeOnWhite(b);
    }
    // A file with alpha was read at its own depth for the plane; now give the depth asked for.
    if (alpha && nBitsPerPixel && nBitsPerPixel != b.bitsPerPixel &&
        ImgChangeBitsPerPixel(&b, &b, nBitsPerPixel, 0) != IMG_SUCCESS) {
        delete pNewAlpha;
        return nullptr;
    }
    CPictureInfo* pPicture = PluginTakePicture(b);
    if (!pPicture) {
        delete pNewAlpha;
        return nullptr;
    }
    // The caller's alpha picture is touched only now that nothing can fail any more. A failed load
    // leaves it alone, and so does a picture without alpha.
    PluginStoreAlpha(pAlpha, pNewAlpha);
    return pPicture;
}

// For a file whose type is given separately from its name. Unlike LoadFile, a file with alpha is
// read at 32 bits whatever depth was asked for, and its colours are not put on white.
CPictureInfo* LoadFileAs(const CString& strPath, const CString& strExtension, int nBitsPerPixel, CPictureInfo*& pAlpha)
{
    if (!Formats().open.Find(strExtension)) return nullptr;
    ImageFileInfo info;
    if (ImgGetFileInfo(strPath.GetString(), &info) != IMG_SUCCESS) return nullptr;
    const bool alpha = (info.flags & IMG_INFO_ALPHA) != 0;
    ToolkitBitmap b;
    if (ImgLoadFile(strPath.GetString(), &b, alpha ? 32 : nBitsPerPixel, IMG_ORDER_BGR, &info) != IMG_SUCCESS)
        return nullptr;
    // The plane must be taken first, because PluginTakePicture leaves b empty.
    CPictureInfo* pNewAlpha = alpha && HasAlphaPlane(b) ? AlphaPicture(b) : nullptr;
    CPictureInfo* pPicture = PluginTakePicture(b);
    if (!pPicture) {
        delete pNewAlpha;
        return nullptr;
    }
    PluginStoreAlpha(pAlpha, pNewAlpha);
    return pPicture;
}

CPictureInfo* LoadFromMemory(HGLOBAL hBlock, DWORD dwSize, const CString& strExtension, CPictureInfo*& pAlpha)
{
    if (!hBlock || !Formats().open.Find(strExtension)) return nullptr;
    // Stays locked until the function returns, as both the info call and the load read from it.
    LockedBlock block(hBlock, dwSize);
    if (!block.Data()) return nullptr;
    ImageFileInfo info;
    if (ImgGetMemoryInfo(block.Data(), block.Size(), &info) != IMG_SUCCESS) return nullptr;
    const bool alpha = (info.flags & IMG_INFO_ALPHA) != 0;
    ToolkitBitmap b;
    if (ImgLoadMemory(block.Data(), block.Size(), &b, alpha ? 32 : 24, IMG_ORDER_BGR, &info) != IMG_SUCCESS)
        return nullptr;
    CPictureInfo* pNewAlpha = alpha && HasAlphaPlane(b) ? AlphaPicture(b) : nullptr;
    // The result is 24-bit for every source. Alpha files were read at 32 only to get at the plane,
    // which has to be copied out before this step drops it.
    if (b.bitsPerPixel != 24 && ImgChangeBitsPerPixel(&b, &b, 24, 0) != IMG_SUCCESS) {
        delete pNewAlpha;
        return nullptr;
    }
    CPictureInfo* pPicture = PluginTakePicture(b);
    if (!pPicture) {
        delete pNewAlpha;
        return nullptr;
    }
    PluginStoreAlpha(pAlpha, pNewAlpha);
    return pPicture;
}

// Looks in the save table, so an extension that can only be opened, such as ico, answers false.
bool ExtensionHasQuality(const CString& strExtension)
{
    const CFormatRecord* p = Formats().save.Find(strExtension);
    return p && p->m_bHasQuality;
}

// An extension missing from the save table gives -1; after that the result is the toolkit's own
// code, from reading the holder or from writing the file.
int SaveFile(const CPictureInfo* pPicture, const CString& strPath, int nBitsPerPixel, int nQuality)
{
    if (!pPicture) return 0;
    const CString ext = PluginPathExtension(strPath);
    // The dialog's quality steps as toolkit quality factors.
    static const int kQualityFactors[] = {50, 25, 2, 150, 50, 2};
    // Only steps 0 to 5 of a format with quality are translated: for jpg, step 1 becomes 25 and
    // step 3 becomes 150. Any other number goes to the toolkit as it is, so 80 stays 80.
    if (ExtensionHasQuality(ext) && nQuality >= 0 && nQuality <= 5) nQuality = kQualityFactors[nQuality];
    const CFormatRecord* pFormat = Formats().save.Find(ext);
    if (!pFormat) return -1;
    // The encoders read the holder's own rows where they can.
    ToolkitBitmap b;
    // b may lie over the holder's own memory, so it must only be read, and pPicture has to outlive
    // it.
    int rc = PluginViewPicture(pPicture, b);
    if (rc != IMG_SUCCESS) return rc;
    return ImgSaveFile(strPath.GetString(), &b, pFormat->m_nFormat, nBitsPerPixel, nQuality);
}

// The extension picks the format, as there is no path. nQuality goes to the toolkit unchanged,
// without the step table of SaveFile.
bool SaveFileInMemory(const CPictureInfo* pPicture, const CString& strExtension, int nBitsPerPixel, int nQuality,
                      HGLOBAL& hBlock, DWORD& dwSize)
{
    if (!pPicture) return false;
    const CFormatRecord* pFormat = Formats().save.Find(strExtension);
    if (!pFormat) return false;
    ToolkitBitmap b;
    if (PluginViewPicture(pPicture, b) != IMG_SUCCESS) return false;
    // Cleared only once the picture and the format are accepted; an earlier failure leaves the
    // caller's handle as it was. dwSize is written on success only.
    hBlock = nullptr;
    size_t size = 0;
    if (ImgSaveMemory(&hBlock, &b, pFormat->m_nFormat, nBitsPerPixel, nQuality, 2, &size) != IMG_SUCCESS) return false;
    dwSize = (DWORD)size;
    return true;
}

namespace {

// Shared by both thumbnail functions, so that a file and the same bytes in memory are scaled with
// the same settings.
ImgThumbnailOptions ThumbnailOptions(const CSize& size, COLORREF crBackground, int bForceSize, int bResample)
{
    ImgThumbnailOptions options;
    options.width = size.cx;
    options.height = size.cy;
    options.bitsPerPixel = 0;
    options.colourReductionFlags = 2;
    options.keepAspect = TRUE;
    options.forceSize = bForceSize;
    options.background = crBackground;
    options.useStamp = FALSE;
    options.resample = bResample;
    return options;
}

} // namespace

// There is no look-up of the extension here: whether the file can be read is left to the toolkit.
CPictureInfo* CreateThumbnailForFile(const CString& strPath, const CSize& size, COLORREF crBackground, int bForceSize,
                                     int bResample)
{
    const ImgThumbnailOptions options = ThumbnailOptions(size, crBackground, bForceSize, bResample);
    ToolkitBitmap b;
    if (ImgThumbnailFromFile(strPath.GetString(), &b, &options) != IMG_SUCCESS) return nullptr;
    return PluginTakePicture(b);
}

CPictureInfo* CreateThumbnailFromMemory(HGLOBAL hBlock, DWORD dwSize, const CString& strExtension, const CSize& size,
                                        COLORREF crBackground, int bForceSize, int bResample)
{
    // The extension is only a gate; it is not passed on to the toolkit.
    if (!hBlock || !Formats().open.Find(strExtension)) return nullptr;
    LockedBlock block(hBlock, dwSize);
    if (!block.Data()) return nullptr;
    const ImgThumbnailOptions options = ThumbnailOptions(size, crBackground, bForceSize, bResample);
    ToolkitBitmap b;
    if (ImgThumbnailFromMemory(block.Data(), block.Size(), &b, &options) != IMG_SUCCESS) return nullptr;
    return PluginTakePicture(b);
}

void GetColorDepthsForExtension(CColorDepthList& list, const CString& strExtension)
{
    // These are the depths a format can be saved in, not those it can be read in.
    Formats().save.AppendDepths(list, strExtension);
}

int CountColorsUsed(const CString& strPath)
{
    if (!Formats().open.Find(PluginPathExtension(strPath))) return -1;
    ToolkitBitmap b;
    // Depth 0 asks for no conversion, so the colours counted are those of the file itself and not
    // of a reduced or widened copy.
    return CountColours(b, ImgLoadFile(strPath.GetString(), &b, 0, IMG_ORDER_BGR, nullptr));
}

int CountColorsUsed(HGLOBAL hBlock, DWORD dwSize, const CString& strExtension)
{
    if (!Formats().open.Find(strExtension)) return -1;
    // A null handle needs no test of its own: LockedBlock then stays empty and the next line
    // returns -1.
    LockedBlock block(hBlock, dwSize);
    if (!block.Data()) return -1;
    ToolkitBitmap b;
    return CountColours(b, ImgLoadMemory(block.Data(), block.Size(), &b, 0, IMG_ORDER_BGR, nullptr));
}
