// vectorplug: Windows and enhanced metafiles, rendered into 24-bit pictures with a mask of where
// they paint; pictures are written as Windows metafiles holding one device-independent bitmap.
// A metafile that cannot be read gives no picture.
#include "platform/base/GlobalMemory.h"
#include "platform/base/WholeFile.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageColour.h"
#include "plugins/common/FormatRecord.h"
#include "plugins/common/PictureInfo.h"
#include "plugins/common/PicturePlugin.h"
#include "plugins/common/PluginImaging.h"
#include "plugins/vector/Metafile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using vectorplug::CMetafile;

namespace {

constexpr int kFormatMetafile = 15;

// The extensions offered for opening and saving. Both kinds can be opened but only wmf can be
// saved, and its depths must stay in step with those WriteMetafile accepts.
struct VectorFormats
{
    CFormatList open;
    CFormatList save;

    VectorFormats()
    {
        open.AddTail(new CFormatRecord("wmf", "WMF file", kFormatMetafile, false));
        open.AddTail(new CFormatRecord("emf", "EMF file", kFormatMetafile, false));
        save.AddTail(new CFormatRecord("wmf", "WMF file", kFormatMetafile, false, {{"8-bit", 8}, {"24-bit", 24}}));
    }
};

VectorFormats& Formats()
{
    // Built on the first call and shared by all the entry points below; LoadLibraries calls this
    // early so that the lists exist before they are asked for.
    static VectorFormats formats;
    return formats;
}

// The rendering rectangle: the longer side reduced to 800 pixels, smaller pictures as they are.
RECT RenderRect(SIZE size)
{
    // 0.00125 is 1/800, so d is the factor by which the longer side exceeds 800: 1600 x 400 gives
    // d = 2 and a rectangle of 800 x 200. For 640 x 480 it is 0.8, which is raised to 1 so that
    // nothing is enlarged.
    double d = std::max(size.cx * 0.00125, size.cy * 0.00125);
    if (d < 1) d = 1;
    return RECT{0, 0, LONG(size.cx * (1 / d)), LONG(size.cy * (1 / d))};
}

// Renders a loaded metafile with its mask; nothing when it cannot be read or sized.
CPictureInfo* RenderWithMask(const CMetafile& metafile, CPictureInfo*& pAlpha)
{
    SIZE size;
    // Also catches a metafile that failed to load, since the constructor reports no result.
    if (!metafile.GetPixelSize(size)) return nullptr;
    const RECT rect = RenderRect(size);
    // The mask is rendered first and held here, so it is freed if the picture then fails; pAlpha
    // is touched only once both exist.
    std::unique_ptr<CPictureInfo> mask(metafile.RenderMask(rect));
    CPictureInfo* pPicture = mask ? metafile.RenderOnColour(rect, RGB(255, 255, 255)) : nullptr;
    if (pPicture) PluginStoreAlpha(pAlpha, mask.release());
    return pPicture;
}

void Put16(std::vector<BYTE>& out, unsigned v)
{
    // Low byte first, the order metafiles use, whatever the byte order of the machine.
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}

void Put32(std::vector<BYTE>& out, DWORD v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A placeable Windows metafile at 96 dots per inch that stretches the packed DIB over its frame.
bool WriteMetafile(const CPictureInfo* pPicture, int nBitsPerPixel, std::vector<BYTE>& out)
{
    ToolkitBitmap b;
    if (PluginBitmapFromPicture(pPicture, b) != IMG_SUCCESS) return false;
    // A request of 0 means the writer chooses: 8 bits for an 8-bit picture, otherwise 24. Depths
    // other than 0, 8 and 24 leave depth at 0 and are refused below.
    int depth = nBitsPerPixel == 8 ? 8 : nBitsPerPixel == 24 || nBitsPerPixel == 0 ? 24 : 0;
    if (nBitsPerPixel == 0 && b.bitsPerPixel == 8) depth = 8;
    // The sizes go into signed 16-bit fields of the metafile, hence the limit of 32767.
    if (!depth || b.width > 32767 || b.height > 32767) return false;
    if ((b.bitsPerPixel != depth || b.rgb565) && ImgChangeBitsPerPixel(&b, &b, depth, 0) != IMG_SUCCESS) return false;
    std::unique_ptr<CPictureInfo> dib(PluginPictureFromBitmap(b));
    if (!dib) return false;
    // Record lengths are counted in 16-bit words, so an odd DIB length is rounded up; the matching
    // zero byte is appended after the data.
    const DWORD dibBytes = (dib->GetSize() + 1) & ~1u;
    const unsigned w = unsigned(b.width), h = unsigned(b.height);

    out.clear();
    Put32(out, 0x9AC6CDD7);
    Put16(out, 0);
    for (unsigned v : {0u, 0u, w, h}) Put16(out, v);
    Put16(out, 96);
    Put32(out, 0);
    WORD checksum = 0;
    // The checksum is the exclusive or of the ten words before it, so it can only be taken once
    // those 20 bytes are in place at the start of out.
    for (size_t i = 0; i < 20; i += 2) checksum ^= WORD(out[i] | (out[i + 1] << 8));
    Put16(out, checksum);

    // 28 bytes precede the DIB: length 4, function 2, raster operation 4, colour usage 2 and eight
    // 16-bit coordinates. A 2 x 2 picture at 24 bits has 40 + 16 = 56 DIB bytes, so the record
    // takes 42 words.
    const DWORD stretchWords = (28 + dibBytes) / 2;
    // Header, two window records, the stretch record and the end record. The placeable header in
    // front is not counted; the 2 x 2 picture gives 9 + 5 + 5 + 42 + 3 = 64.
    const DWORD totalWords = 9 + 5 + 5 + stretchWords + 3;
    Put16(out, 1); // in memory
    Put16(out, 9); // header words
    Put16(out, 0x0300);
    Put32(out, totalWords);
    Put16(out, 0); // objects
    Put32(out, std::max<DWORD>(stretchWords, 5));
    Put16(out, 0);
    // SetWindowOrg(0, 0), SetWindowExt(w, h)
    Put32(out, 5);
    Put16(out, 0x020B);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, 5);
    Put16(out, 0x020C);
    // Metafile records hold their parameters in reverse order, so the height comes before the
    // width, here and in the stretch record.
    Put16(out, h);
    Put16(out, w);
    // StretchDIBits over the whole frame
    Put32(out, stretchWords);
    Put16(out, 0x0F43);
    Put32(out, SRCCOPY);
    Put16(out, DIB_RGB_COLORS);
    for (unsigned v : {h, w, 0u, 0u, h, w, 0u, 0u}) Put16(out, v);
    out.insert(out.end(), dib->GetData(), dib->GetData() + dib->GetSize());
    if (dib->GetSize() & 1) out.push_back(0);
    Put32(out, 3);
    Put16(out, 0);
    return true;
}

} // namespace

bool LoadLibraries()
{
    Formats();
    return true;
}

void GetOpenExtensionsAvailable(CStringList& extensions, CStringList& descriptions)
{
    Formats().open.AppendExtensions(extensions, descriptions);
}

void GetSaveExtensionsAvailable(CStringList& extensions, CStringList& descriptions)
{
    Formats().save.AppendExtensions(extensions, descriptions);
}

CPictureInfo* LoadFile(const CString& strPath, int, CPictureInfo*& pAlpha)
{
    if (!Formats().open.Find(PluginPathExtension(strPath))) return nullptr;
    CMetafile metafile(strPath);
    return RenderWithMask(metafile, pAlpha);
}

// The file is still read by its own extension.
CPictureInfo* LoadFileAs(const CString& strPath, const CString& strExtension, int, CPictureInfo*& pAlpha)
{
    if (!Formats().open.Find(strExtension)) return nullptr;
    CMetafile metafile(strPath);
    return RenderWithMask(metafile, pAlpha);
}

CPictureInfo* LoadFromMemory(HGLOBAL hBlock, DWORD dwSize, const CString& strExtension, CPictureInfo*&)
{
    const CFormatRecord* pFormat = hBlock ? Formats().open.Find(strExtension) : nullptr;
    // GlobalSize may exceed what was asked for at allocation, so dwSize gives the true length and
    // only has to fit within the block.
    if (!pFormat || dwSize == 0 || dwSize > GlobalSize(hBlock)) return nullptr;
    CMetafile metafile("");
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(hBlock));
    const BOOL ok = p && metafile.LoadFromBytes(pFormat->m_strExtension, p, dwSize);
    GlobalUnlock(hBlock);
    SIZE size;
    if (!ok || !metafile.GetPixelSize(size)) return nullptr;
    return metafile.RenderOnColour(RenderRect(size), RGB(255, 255, 255));
}

int SaveFile(const CPictureInfo* pPicture, const CString& strPath, int nBitsPerPixel, int)
{
    if (!pPicture || !Formats().save.Find(PluginPathExtension(strPath))) return -1;
    // The whole file is built in memory first, so a picture that cannot be converted never touches
    // the file on disk.
    std::vector<BYTE> bytes;
    if (!WriteMetafile(pPicture, nBitsPerPixel, bytes)) return IMG_ERR_INVALID_PARAMETER;
    return ReplaceFileContents(strPath.GetString(), bytes.data(), bytes.size()) == 0 ? IMG_SUCCESS : IMG_ERR_FILE_WRITE;
}

bool SaveFileInMemory(const CPictureInfo* pPicture, const CString& strExtension, int nBitsPerPixel, int,
                      HGLOBAL& hBlock, DWORD& dwSize)
{
    if (!pPicture || !Formats().save.Find(strExtension)) return false;
    hBlock = nullptr;
    std::vector<BYTE> bytes;
    if (!WriteMetafile(pPicture, nBitsPerPixel, bytes)) return false;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!h) return false;
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    // The block passes to the caller. dwSize holds the exact length, as the block itself may be
    // larger.
    hBlock = h;
    dwSize = DWORD(bytes.size());
    return true;
}

CPictureInfo* CreateThumbnailForFile(const CString& strPath, const CSize& size, COLORREF crBackground, int, int)
{
    if (!Formats().open.Find(PluginPathExtension(strPath)) || size.cx <= 0 || size.cy <= 0) return nullptr;
    CMetafile metafile(strPath);
    SIZE natural;
    if (!metafile.GetPixelSize(natural)) return nullptr;
    // The smaller ratio keeps the whole picture inside the thumbnail, and small pictures are
    // enlarged too. A 200 x 100 picture in 100 x 100 gives s = 0.5 and plays into (0, 25)-(100,
    // 75), centred with the background above and below.
    const double s = std::min(double(size.cx) / natural.cx, double(size.cy) / natural.cy);
    const RECT play{LONG((size.cx - natural.cx * s) * 0.5), LONG((size.cy - natural.cy * s) * 0.5),
                    LONG((size.cx + natural.cx * s) * 0.5), LONG((size.cy + natural.cy * s) * 0.5)};
    return metafile.RenderInto(RECT{0, 0, size.cx, size.cy}, play, crBackground);
}

bool ExtensionHasQuality(const CString&) { return false; }

void GetColorDepthsForExtension(CColorDepthList& list, const CString& strExtension)
{
    Formats().save.AppendDepths(list, strExtension);
}
