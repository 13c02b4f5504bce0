// WMF and EMF pictures played into a DC. An EMF that is taken gives back its own bytes; playing
// a picture twice into fresh canvases draws the same pixels (nothing read that was not set),
// and the DC's own state (mapping, clip, selected objects) is the same after playback as before.
#include "FuzzSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Metafile.h"

#include <QGuiApplication>

#include <cstring>

namespace {

constexpr int kSide = 48;

struct Canvas
{
    HDC dc = nullptr;
    HBITMAP bm = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t* bits = nullptr;
    Canvas()
    {
        BITMAPINFO bmi = TopDownBitmapInfo(kSide, kSide);
        dc = CreateCompatibleDC(nullptr);
        void* p = nullptr;
        bm = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint32_t*>(p);
        std::memset(bits, 0xFF, kSide * kSide * 4);
        old = SelectObject(dc, bm);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    Bytes Pixels() const { return Bytes((const uint8_t*)bits, (const uint8_t*)bits + kSide * kSide * 4); }
};

Bytes Play(HENHMETAFILE emf)
{
    Canvas c;
    HGDIOBJ pen = GetCurrentObject(c.dc, OBJ_PEN), brush = GetCurrentObject(c.dc, OBJ_BRUSH);
    RECT box;
    int clip = GetClipBox(c.dc, &box);
    RECT rc{2, 2, kSide - 2, kSide - 2};
    PlayEnhMetaFile(c.dc, emf, &rc);
    RECT after;
    FUZZ_CHECK(GetClipBox(c.dc, &after) == clip && std::memcmp(&after, &box, sizeof box) == 0);
    FUZZ_CHECK(GetCurrentObject(c.dc, OBJ_PEN) == pen && GetCurrentObject(c.dc, OBJ_BRUSH) == brush);
    FUZZ_CHECK(GetMapMode(c.dc) == MM_TEXT);
    return c.Pixels();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Text records need fonts, and fonts a GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool wmf = data[0] & 1;
    ++data, --size;
    HENHMETAFILE emf =
        wmf ? SetWinMetaFileBits((UINT)size, data, nullptr, nullptr) : SetEnhMetaFileBits((UINT)size, data);
    if (!emf) return 0;
    if (!wmf) {
        UINT n = GetEnhMetaFileBits(emf, 0, nullptr);
        Bytes back(n);
        FUZZ_CHECK(GetEnhMetaFileBits(emf, n, back.data()) == n);
        FUZZ_CHECK(n <= size && std::memcmp(back.data(), data, n) == 0);
    }
    FUZZ_CHECK(Play(emf) == Play(emf));
    DeleteEnhMetaFile(emf);
    return 0;
}
