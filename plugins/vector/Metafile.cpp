/*
 * Reads a WMF or EMF into one enhanced-metafile handle and draws it through GDI into 24-bit
 * bitmaps. Load checks the extension, reads the bytes and passes them to LoadFromBytes, which
 * replaces the handle that the destructor later frees. The public render methods go through
 * Render, which fills a background and plays the handle over it, and then MakePicture, which wraps
 * the pixels in a new CPictureInfo. Without a handle Render still yields the bare background, so
 * callers check GetPixelSize or IsLoaded first.
 */
#include "plugins/vector/Metafile.h"

#include "platform/base/WholeFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/MetafileReader.h"
#include "plugins/common/FormatRecord.h"
#include "plugins/common/PictureInfo.h"

#include <cmath>
#include <cstring>

namespace vectorplug {

namespace {

// Largest picture a metafile is rendered into.
constexpr LONG kMaxSide = 30000;
constexpr size_t kMaxFileBytes = size_t(256) << 20;

// Bytes in one row of a 24-bit DIB, whose rows are padded to a multiple of four: a width of 5
// needs 15 bytes and gives (120 + 31) / 32 * 4 = 16.
DWORD Stride24(LONG width) { return ((DWORD(width) * 24 + 31) / 32) * 4; }

} // namespace

CMetafile::CMetafile(const CString& strPath) : m_strPath(strPath) { Load(m_strPath); }

CMetafile::~CMetafile()
{
    if (m_hMetafile) DeleteEnhMetaFile(m_hMetafile);
}

BOOL CMetafile::Load(const CString& strPath)
{
    const CString ext = PluginPathExtension(strPath);
    if (Utf8CompareNoCase(ext.GetString(), "wmf") != 0 && Utf8CompareNoCase(ext.GetString(), "emf") != 0) return FALSE;
    std::string bytes;
    if (ReadWholeFile(strPath.GetString(), bytes, kMaxFileBytes) != 0) return FALSE;
    return LoadFromBytes(ext, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

BOOL CMetafile::LoadFromBytes(const CString& strExtension, const BYTE* pBytes, size_t nBytes)
{
    // The old handle goes before the new bytes are checked, so a refused call leaves nothing
    // loaded rather than the previous picture.
    if (m_hMetafile) DeleteEnhMetaFile(m_hMetafile);
    m_hMetafile = nullptr;
    std::memset(m_placeable, 0, sizeof m_placeable);
    const bool emf = Utf8CompareNoCase(strExtension.GetString(), "emf") == 0;
    if (!emf && Utf8CompareNoCase(strExtension.GetString(), "wmf") != 0) return FALSE;
    // The kind the extension names, whole, read as every metafile of the system is.
    const MetafileHeaderInfo head = ReadMetafileHeader(pBytes, nBytes);
    // The content must agree with the extension: an enhanced metafile named .wmf is refused here.
    if (head.kind != (emf ? MetafileKind::Enhanced : MetafileKind::Windows) || !head.complete) return FALSE;
    MetafileHeaderInfo info;
    m_hMetafile = CreateMetafileFromBytes(pBytes, nBytes, &info);
    if (info.placeable) std::memcpy(m_placeable, info.placeableHeader, sizeof info.placeableHeader);
    return m_hMetafile != nullptr;
}

BOOL CMetafile::GetPixelSize(SIZE& size) const { return GetMetafilePixelSize(m_hMetafile, size); }

bool CMetafile::Render(SIZE size, const RECT& rcPlay, COLORREF colour, std::vector<BYTE>& bits) const
{
    if (size.cx <= 0 || size.cy <= 0 || size.cx > kMaxSide || size.cy > kMaxSide) return false;
    BITMAPINFO bmi{};
    BITMAPINFOHEADER& bih = bmi.bmiHeader;
    bih.biSize = 40;
    bih.biWidth = size.cx;
    bih.biHeight = size.cy;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    HDC mem = CreateCompatibleDC(nullptr);
    void* pBits = nullptr;
    HBITMAP dib = CreateDIBSection(mem, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!dib || !pBits) {
        if (dib) DeleteObject(dib);
        DeleteDC(mem);
        return false;
    }
    HGDIOBJ old = SelectObject(mem, dib);
    SetStretchBltMode(mem, COLORONCOLOR);
    RECT all{0, 0, size.cx, size.cy};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(mem, &all, brush);
    DeleteObject(brush);
    if (m_hMetafile) PlayEnhMetaFile(mem, m_hMetafile, &rcPlay);
    // GDI may batch drawing calls, so the flush has to come before the pixels are read directly
    // through pBits.
    GdiFlush();
    const size_t n = size_t(Stride24(size.cx)) * size_t(size.cy);
    bits.assign(static_cast<const BYTE*>(pBits), static_cast<const BYTE*>(pBits) + n);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    return true;
}

CPictureInfo* CMetafile::MakePicture(SIZE size, const std::vector<BYTE>& bits)
{
    BITMAPINFOHEADER bih{};
    bih.biSize = 40;
    bih.biWidth = size.cx;
    bih.biHeight = size.cy;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    bih.biSizeImage = DWORD(bits.size());
    auto* pPicture = new CPictureInfo;
    // A 24-bit DIB has no colour table, so the pixels follow the 40-byte header directly. The
    // caller owns the picture.
    BYTE* p = pPicture->Alloc(DWORD(40 + bits.size()));
    std::memcpy(p, &bih, 40);
    std::memcpy(p + 40, bits.data(), bits.size());
    return pPicture;
}

CPictureInfo* CMetafile::RenderOnColour(const RECT& rect, COLORREF colour) const
{
    return RenderInto(rect, rect, colour);
}

CPictureInfo* CMetafile::RenderInto(const RECT& rcPicture, const RECT& rcPlay, COLORREF colour) const
{
    const SIZE size{rcPicture.right - rcPicture.left, rcPicture.bottom - rcPicture.top};
    std::vector<BYTE> bits;
    return Render(size, rcPlay, colour, bits) ? MakePicture(size, bits) : nullptr;
}

CPictureInfo* CMetafile::RenderMask(const RECT& rect) const
{
    // Played on white and on black: a pixel the metafile paints is the same in both, so the
    // inverted exclusive or of the two is white there and black where the background shows.
    const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    std::vector<BYTE> onWhite, onBlack;
    if (!Render(size, rect, RGB(255, 255, 255), onWhite) || !Render(size, rect, RGB(0, 0, 0), onBlack)) return nullptr;
    // Works byte by byte: a painted 0x40 is 0x40 in both, the exclusive or is 0 and the result
    // 0xFF; bare background is 0xFF against 0x00 and ends as 0x00.
    for (size_t i = 0; i < onWhite.size(); ++i) onWhite[i] = BYTE(~(onWhite[i] ^ onBlack[i]));
    return MakePicture(size, onWhite);
}

} // namespace vectorplug
