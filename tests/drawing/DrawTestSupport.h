// Memory and printer-band device contexts whose pixels the draw-object tests probe, the archive
// bytes of an object, and XML documents from and to text.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "plugins/common/PictureInfo.h"
#include "resources/ArchiveVersion.h"

#include <cstring>
#include <regex>
#include <string>
#include <utility>
#include <vector>

// A white 32-bit surface of w x h pixels behind a CDC (MM_TEXT: one page unit, one pixel).
class TestSurface
{
public:
    TestSurface(int w, int h, int technology = DT_RASDISPLAY, int dpi = 96)
        : w_(w), h_(h), pixels_(size_t(w) * h, 0xFFFFFFFFu)
    {
        GdiSurfaceDesc d;
        d.pixels = pixels_.data();
        d.width = w;
        d.height = h;
        d.stride = 4 * w;
        d.technology = technology;
        d.dpiX = d.dpiY = dpi;
        dc.Attach(CreateSurfaceDC(d));
    }
    ~TestSurface() { ::DeleteDC(dc.Detach()); }
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    // The colour at a device pixel (COLORREF: red in the low byte).
    COLORREF At(int x, int y) const
    {
        const uint32_t p = pixels_[size_t(y) * w_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    int CountOf(COLORREF c) const
    {
        int n = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) n += At(x, y) == c;
        return n;
    }
    bool IsAllWhite() const { return CountOf(RGB(255, 255, 255)) == w_ * h_; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    int Width() const { return w_; }
    int Height() const { return h_; }

    CDC dc;

private:
    int w_, h_;
    std::vector<uint32_t> pixels_;
};

// The mappings pages are drawn with: one page unit one pixel on the screen, and a printer band
// at 300 dpi whose page units are tenths of a millimetre.
struct PageScale
{
    const char* name;
    int units, pixels;
    int technology, dpi;

    int Device(int n) const { return (n * pixels + units - 1) / units; }
    void Apply(CDC& dc) const
    {
        if (units == pixels) return;
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(units, units);
        dc.SetViewportExt(pixels, pixels);
    }
};
inline constexpr PageScale kPageScales[] = {{"screen", 1, 1, DT_RASDISPLAY, 96},
                                            {"300-dpi band", 254, 300, DT_RASPRINTER, 300}};

// The colours of a w x h 300-dpi printer band after a drawing made on it directly, and after the
// same drawing recorded on a printer DC without pixels and played onto the band in two halves.
template <class Draw>
std::pair<std::vector<uint32_t>, std::vector<uint32_t>> DirectAndPlayedOnBand(int w, int h, Draw draw)
{
    auto band = [&](void* pixels, int rows, int y0) {
        GdiSurfaceDesc d;
        d.pixels = pixels;
        d.width = w;
        d.height = rows;
        d.stride = 4 * w;
        d.technology = DT_RASPRINTER;
        d.dpiX = d.dpiY = 300;
        d.horzRes = w;
        d.vertRes = h;
        d.bandOrigin = {0, y0};
        return d;
    };
    std::vector<uint32_t> direct(size_t(w) * h, 0xFFFFFFFFu), played(direct);
    {
        CDC dc;
        dc.Attach(CreateSurfaceDC(band(direct.data(), h, 0)));
        draw(dc);
        ::DeleteDC(dc.Detach());
    }
    CDC recorder;
    recorder.Attach(CreateSurfaceDC(band(nullptr, h, 0)));
    GdiStartRecording(recorder.m_hDC);
    draw(recorder);
    GdiRecording* rec = GdiStopRecording(recorder.m_hDC);
    ::DeleteDC(recorder.Detach());
    for (const int y0 : {0, h / 2}) {
        HDC dc = CreateSurfaceDC(band(played.data() + size_t(y0) * w, y0 ? h - y0 : h / 2, y0));
        GdiPlayRecording(rec, dc);
        ::DeleteDC(dc);
    }
    GdiDeleteRecording(rec);
    for (auto* v : {&direct, &played})
        for (uint32_t& p : *v) p &= 0xFFFFFF;
    return {direct, played};
}

// The colours (0x00RRGGBB) a drawing leaves on a w x h 24-bit memory DC, where the drawing layer
// takes its general routes (no 32-bit surface to write into directly).
template <class Draw> std::vector<uint32_t> ColoursOn24BitPage(int w, int h, Draw draw)
{
    BITMAPINFO bmi = TopDownBitmapInfo(w, h, 24);
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    CDC mem;
    mem.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ old = ::SelectObject(mem.m_hDC, section);
    mem.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    draw(mem);
    ::GdiFlush();
    std::vector<uint32_t> out;
    const size_t stride = size_t((w * 3 + 3) & ~3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const BYTE* p = static_cast<const BYTE*>(bits) + size_t(y) * stride + 3 * size_t(x);
            out.push_back(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16);
        }
    ::SelectObject(mem.m_hDC, old);
    ::DeleteDC(mem.Detach());
    ::DeleteObject(section);
    return out;
}

// The colours of a 32-bit surface's pixels, as ColoursOn24BitPage gives them.
inline std::vector<uint32_t> ColoursOf(const TestSurface& s)
{
    std::vector<uint32_t> out = s.Pixels();
    for (uint32_t& v : out) v &= 0xFFFFFF;
    return out;
}

// A 24-bit bottom-up picture whose pixels `paint(px, x, y)` fills (blue, green, red).
template <class Paint> CPictureInfo* Picture24(int w, int h, Paint paint)
{
    const DWORD stride = DWORD((w * 3 + 3) & ~3);
    const DWORD size = sizeof(BITMAPINFOHEADER) + stride * DWORD(h);
    auto* p = new CPictureInfo;
    BYTE* b = p->Alloc(size);
    std::memset(b, 0, size);
    auto* hdr = reinterpret_cast<BITMAPINFOHEADER*>(b);
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = w;
    hdr->biHeight = h;
    hdr->biPlanes = 1;
    hdr->biBitCount = 24;
    hdr->biSizeImage = stride * DWORD(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) paint(p->GetBits() + size_t(y) * stride + 3 * size_t(x), x, y);
    return p;
}

// A 24-bit picture whose every pixel differs from its neighbours, so a part scaled for another
// size, angle or source shows.
inline CPictureInfo* PatternPicture(int w, int h, int seed)
{
    return Picture24(w, h, [seed](BYTE* px, int x, int y) {
        px[0] = BYTE(x * 7 + seed);
        px[1] = BYTE((x + y) * 5 + seed * 3);
        px[2] = BYTE(y * 11 - seed);
    });
}

// What an object's Serialize writes into an archive of that version.
template <class T> std::vector<BYTE> ArchiveBytes(T& obj, const char* version)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CArchiveVersionScope scope(ar, version);
        obj.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty()) file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Reads an object back from bytes written with that version.
template <class T> void LoadFromBytes(T& obj, const std::vector<BYTE>& bytes, const char* version)
{
    std::vector<BYTE> copy = bytes;
    CMemFile file(copy.data(), UINT(copy.size()));
    CArchive ar(&file, CArchive::load);
    CArchiveVersionScope scope(ar, version);
    obj.Serialize(ar);
    ar.Close();
}

// Whether reading an object back from those bytes is refused with an archive's exception.
template <class T> bool RefusedFromBytes(T& obj, const std::vector<BYTE>& bytes, const char* version)
{
    try {
        LoadFromBytes(obj, bytes, version);
    } catch (CException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// The document's text with the white space between elements dropped.
inline std::string XmlTextOf(IXMLDocument* doc)
{
    DWORD size = 0;
    HGLOBAL h = XmlSaveToMemory(doc, size);
    if (!h) return {};
    std::string s(static_cast<const char*>(GlobalLock(h)), size);
    GlobalUnlock(h);
    GlobalFree(h);
    return std::regex_replace(s, std::regex(">\\s+<"), "><");
}

// The document of an XML text; empty when the parser refuses it.
inline XmlDocumentRef ParseXml(const std::string& xml)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, xml.size());
    std::memcpy(GlobalLock(h), xml.data(), xml.size());
    GlobalUnlock(h);
    XmlDocumentRef doc(XmlLoadFromMemory(h, DWORD(xml.size())));
    GlobalFree(h);
    return doc;
}

// A 24-bit bottom-up picture of one colour.
inline CPictureInfo* SolidPicture(int w, int h, COLORREF c)
{
    return Picture24(w, h, [c](BYTE* px, int, int) {
        px[0] = GetBValue(c);
        px[1] = GetGValue(c);
        px[2] = GetRValue(c);
    });
}
