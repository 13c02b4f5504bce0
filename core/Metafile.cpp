/*
 * Reads a metafile into an enhanced-metafile handle and plays it into a device context, or into a
 * memory bitmap whose bits become a picture holder. The file is read whole and its header decides
 * how it is loaded; Play then fits the target rectangle by the natural size from the placeable
 * header. The object owns the handle and the kept rendering. A clone or an object read from an
 * archive loads the file again through the stored path.
 */
#include "core/Metafile.h"

#include "plugins/common/PictureInfo.h"
#include "platform/gdi/MetafileReader.h"
#include "platform/mfc/Exception.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

// The device-context base has no run-time class of its own; the record chains to CObject.
IMPLEMENT_SERIAL(CMetafile, CObject, VERSIONABLE_SCHEMA | 1)

namespace {
// Reads the low byte first: 0x34 0x12 gives 0x1234.
WORD word(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }

// A metafile file is small; a larger one is no picture of the program's.
constexpr ULONGLONG kMaxFileBytes = ULONGLONG(256) << 20;

// The whole file from its start, or nothing when it cannot be read; the file is left at its start.
bool readAll(CFile& file, std::vector<BYTE>& bytes)
{
    const ULONGLONG n = file.GetLength();
    // The limit also keeps the size within the UINT that Read takes.
    if (n > kMaxFileBytes) return false;
    try {
        // Caught here because Load handles only CException.
        bytes.resize(size_t(n));
    } catch (const std::bad_alloc&) {
        return false;
    }
    file.SeekToBegin();
    const UINT got = n ? file.Read(bytes.data(), UINT(n)) : 0;
    file.SeekToBegin();
    // After a short read only the bytes really read count.
    bytes.resize(got);
    return true;
}
} // namespace

CMetafile::CMetafile() = default;

CMetafile::CMetafile(LPCTSTR lpszPath) : m_strPath(lpszPath) { LoadFromPath(); }

CMetafile::~CMetafile()
{
    if (m_hMetafile) DeleteEnhMetaFile(m_hMetafile);
    delete m_pKept;
}

// The path, the texts and the kept rendering stay, so LoadFromPath can bring the picture back.
void CMetafile::Clear()
{
    if (m_hMetafile) DeleteEnhMetaFile(m_hMetafile);
    m_hMetafile = nullptr;
    std::memset(m_placeable, 0, sizeof m_placeable);
}

BOOL CMetafile::Load(LPCTSTR lpszPath)
{
    CFile file;
    CFileException error;
    // A file that cannot be opened leaves the old picture in place.
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary, &error)) return FALSE;
    BOOL ok = FALSE;
    try {
        // A file may hold an enhanced metafile as well; archives store only Windows metafiles.
        std::vector<BYTE> bytes;
        // Only the enhanced kind is handled here. Everything else goes to LoadFromFile, which
        // reads the file anew; that works because readAll has put it back at its start. An
        // enhanced file leaves the placeable header zeroed, so the picture has no natural size and
        // is not fitted.
        if (readAll(file, bytes) && ReadMetafileHeader(bytes.data(), bytes.size()).kind == MetafileKind::Enhanced) {
            Clear();
            m_hMetafile = CreateMetafileFromBytes(bytes.data(), bytes.size(), nullptr);
            ok = m_hMetafile != nullptr;
        } else {
            ok = LoadFromFile(file);
        }
    } catch (CException* e) {
        e->Delete();
        ok = FALSE;
    }
    file.Close();
    return ok;
}

BOOL CMetafile::LoadFromFile(CFile& file)
{
    // The old picture goes before the new file is checked, so a refused file leaves the object
    // empty.
    if (m_hMetafile) DeleteEnhMetaFile(m_hMetafile);
    m_hMetafile = nullptr;
    std::memset(m_placeable, 0, sizeof m_placeable);
    std::vector<BYTE> bytes;
    if (!readAll(file, bytes) || ReadMetafileHeader(bytes.data(), bytes.size()).kind != MetafileKind::Windows)
        return FALSE;
    MetafileHeaderInfo info;
    m_hMetafile = CreateMetafileFromBytes(bytes.data(), bytes.size(), &info);
    if (info.placeable) std::memcpy(m_placeable, info.placeableHeader, sizeof info.placeableHeader);
    return m_hMetafile != nullptr;
}

BOOL CMetafile::IsWindowsMetafile(CFile& file)
{
    std::vector<BYTE> bytes;
    return readAll(file, bytes) && ReadMetafileHeader(bytes.data(), bytes.size()).kind == MetafileKind::Windows;
}

// The header gives signed bounds and the units per inch; an inch has 254 tenths of a millimetre.
// Bounds from 0 to 2000 at 1000 units per inch give 2000 * 254 / 1000 = 508. Zero units per inch
// marks a missing header and would also divide by zero.
BOOL CMetafile::GetNaturalSize(SIZE& size) const
{
    WORD inch = word(m_placeable + 14);
    if (!inch) return FALSE;
    int l = SHORT(word(m_placeable + 6)), t = SHORT(word(m_placeable + 8));
    int r = SHORT(word(m_placeable + 10)), b = SHORT(word(m_placeable + 12));
    size.cx = (r - l) * 254 / inch;
    size.cy = (b - t) * 254 / inch;
    return TRUE;
}

// Modes 1 to 9 place the picture at its natural size as on a grid of three rows: 1 to 3 at the
// top, 4 to 6 in the middle, 7 to 9 at the bottom, each from left to right. Mode 10 fills the
// rectangle and 11 keeps the proportions, centred. Other modes, such as the 0 used for rendering,
// leave a normal rectangle as it is.
void CMetafile::FitRect(RECT& rc, SIZE natural, int mode)
{
    const LONG L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    const long long w = natural.cx, h = natural.cy;
    switch (mode) {
    case 1:
    case 2:
    case 3: rc.bottom = LONG(rc.top + h); break;
    case 4:
    case 5:
    case 6:
        rc.top = LONG((rc.bottom + (long long)rc.top - h) / 2);
        rc.bottom = LONG(rc.top + h);
        break;
    case 7:
    case 8:
    case 9: rc.top = LONG(rc.bottom - h); break;
    case 10: return;
    case 11: {
        if (w == 0 || h == 0) return; // no shape to keep: the picture fills the rectangle
        long long rw = (long long)rc.right - rc.left, rh = (long long)rc.bottom - rc.top;
        // Comparing cross products avoids a division, and long long keeps them from overflowing. A
        // 200 x 100 picture in a 100 x 100 rectangle is limited by the width: 10000 <= 20000, so
        // nh is 50 and the picture lies from 25 to 75.
        if (rw * h <= rh * w) {
            long long nh = h * rw / w;
            rc.top = LONG((rc.top + (long long)rc.bottom - nh) / 2);
            rc.bottom = LONG(rc.top + nh);
        } else {
            long long nw = w * rh / h;
            rc.left = LONG((rc.left + (long long)rc.right - nw) / 2);
            rc.right = LONG(rc.left + nw);
        }
        return;
    }
    default: break;
    }
    switch (mode) {
    case 1:
    case 4:
    case 7: rc.right = LONG(rc.left + w); break;
    case 2:
    case 5:
    case 8:
        rc.left = LONG((rc.right + (long long)rc.left - w) / 2);
        rc.right = LONG(rc.left + w);
        break;
    case 3:
    case 6:
    case 9: rc.left = LONG(rc.right - w); break;
    default: break;
    }
    // Modes 1 to 9 may reach beyond the given rectangle and are cut back to it. As the metafile is
    // scaled into the result, a picture that is too large is squeezed in that direction, not
    // clipped.
    rc.left = std::max(rc.left, L);
    rc.right = std::min(rc.right, R);
    rc.top = std::max(rc.top, T);
    rc.bottom = std::min(rc.bottom, B);
}

void CMetafile::Play(CDC* pDC, const RECT& rect, int nFitMode)
{
    if (pDC) Play(pDC->GetSafeHdc(), rect, nFitMode);
}

void CMetafile::Play(HDC hdc, const RECT& rect, int nFitMode)
{
    if (!m_hMetafile) return;
    RECT rc = rect;
    SIZE natural;
    if (GetNaturalSize(natural)) FitRect(rc, natural, nFitMode);
    PlayEnhMetaFile(hdc, m_hMetafile, &rc);
}

namespace {
// Draws the picture (when there is one) over a new 24-bit DIB section: the header and the bits.
BOOL render(const CMetafile& mf, HENHMETAFILE h, SIZE size, const COLORREF* background, CPictureInfo& out)
{
    if (size.cx <= 0 || size.cy <= 0) return FALSE;
    DWORD stride = ((DWORD(size.cx) * 24 + 31) / 32) * 4;
    BITMAPINFO bmi{};
    BITMAPINFOHEADER& bih = bmi.bmiHeader;
    bih.biSize = 40;
    bih.biWidth = size.cx;
    bih.biHeight = size.cy;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    bih.biSizeImage = stride * DWORD(size.cy);
    HDC mem = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(mem, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits) {
        DeleteDC(mem);
        return FALSE;
    }
    HGDIOBJ old = SelectObject(mem, dib);
    int oldMode = SetStretchBltMode(mem, COLORONCOLOR);
    RECT all{0, 0, size.cx, size.cy};
    if (background) {
        HBRUSH br = CreateSolidBrush(*background);
        FillRect(mem, &all, br);
        DeleteObject(br);
    }
    // Without a metafile the result is still a success, showing just the background. The cast is
    // needed because Play is not const, though it changes no member.
    if (h) const_cast<CMetafile&>(mf).Play(mem, all, 0);
    // GDI may batch its drawing, so it has to be finished before the bits are read directly.
    GdiFlush();
    BYTE* p = out.Alloc(40 + bih.biSizeImage);
    BOOL ok = p != nullptr;
    if (ok) {
        std::memcpy(p, &bih, 40);
        std::memcpy(p + 40, bits, bih.biSizeImage);
    }
    SetStretchBltMode(mem, oldMode);
    // The bitmap must be out of the device context before it can be deleted.
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    return ok;
}
} // namespace

CPictureInfo* CMetafile::RenderToPicture(SIZE size, COLORREF crBackground) const
{
    auto* pic = new CPictureInfo;
    if (!render(*this, m_hMetafile, size, &crBackground, *pic)) {
        delete pic;
        return nullptr;
    }
    return pic;
}

BOOL CMetafile::RenderToKept(SIZE size)
{
    auto* pic = new CPictureInfo;
    if (!render(*this, m_hMetafile, size, nullptr, *pic)) {
        delete pic;
        return FALSE;
    }
    // The old rendering is given up only now, so a failed one leaves it in place.
    delete m_pKept;
    m_pKept = pic;
    return TRUE;
}

// The handle is not duplicated: the copy loads the file again. When the file can no longer be
// opened, the copy has the path and the header but no picture. Name, description and kept
// rendering are not carried over.
CMetafile* CMetafile::Clone() const
{
    auto* c = new CMetafile;
    c->m_strPath = m_strPath;
    std::memcpy(c->m_placeable, m_placeable, sizeof m_placeable);
    c->LoadFromPath();
    return c;
}

void CMetafile::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(IsLoaded() ? 1 : 0);
        if (IsLoaded()) ar << m_strPath;
        return;
    }
    DWORD loaded = 0;
    ar >> loaded;
    if (loaded != 1) return;
    ar >> m_strPath;
    // The result is not checked: with the file gone the object keeps its path and IsLoaded is
    // false.
    LoadFromPath();
}
