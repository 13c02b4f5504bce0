// A printer page is recorded and played band by band: every band shows exactly the slice of the
// page that drawing straight onto one surface gives, whatever the drawing calls, the state they
// ran under and the objects deleted after them.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int W = 240, H = 180;

GdiSurfaceDesc Printer(void* pixels, int height, int y0)
{
    GdiSurfaceDesc d;
    d.pixels = pixels;
    d.width = W;
    d.height = height;
    d.stride = W * 4;
    d.technology = DT_RASPRINTER;
    d.dpiX = d.dpiY = 300;
    d.horzRes = W;
    d.vertRes = H;
    d.physicalWidth = W + 20;
    d.physicalHeight = H + 20;
    d.physicalOffsetX = d.physicalOffsetY = 10;
    d.bandOrigin = {0, y0};
    return d;
}

// Drawing of every kind, with objects made and deleted on the way.
void DrawPage(HDC dc)
{
    HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
    RECT r = {10, 10, 120, 95};
    FillRect(dc, &r, red);
    DeleteObject(red);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 90, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HBRUSH blue = CreateSolidBrush(RGB(30, 30, 200));
    HGDIOBJ oldBrush = SelectObject(dc, blue);
    Ellipse(dc, 60, 40, 200, 170);
    POINT tri[] = {{150, 5}, {235, 60}, {130, 88}};
    Polygon(dc, tri, 3);
    MoveToEx(dc, 0, 179, nullptr);
    LineTo(dc, 239, 0);
    SelectObject(dc, oldBrush);
    DeleteObject(blue);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    BeginPath(dc);
    MoveToEx(dc, 20, 120, nullptr);
    LineTo(dc, 90, 175);
    LineTo(dc, 20, 175);
    CloseFigure(dc);
    EndPath(dc);
    FillPath(dc);
    // A memory DC's pixels, changed after the blit: the blit keeps what it saw.
    HDC mem = CreateCompatibleDC(dc);
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -30, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBm = SelectObject(mem, bm);
    for (int i = 0; i < 40 * 30; ++i) static_cast<uint32_t*>(bits)[i] = 0x00FF8800u + uint32_t(i % 40) * 5;
    StretchBlt(dc, 150, 100, 80, 60, mem, 0, 0, 40, 30, SRCCOPY);
    std::memset(bits, 0, 40 * 30 * 4);
    SelectObject(mem, oldBm);
    DeleteObject(bm);
    DeleteDC(mem);
    // Clipped and mapped text.
    SaveDC(dc);
    IntersectClipRect(dc, 0, 0, 200, 100);
    SetViewportOrgEx(dc, 5, 7, nullptr);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(10, 10, 10));
    HFONT font = CreateFont(-28, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Sans");
    HGDIOBJ oldFont = SelectObject(dc, font);
    TextOut(dc, 30, 60, "Bänder", int(std::strlen("Bänder")));
    TextOut(dc, 30, 140, "nichts", -1); // no count: nothing, either way
    RECT box = {100, 60, 230, 120};
    DrawText(dc, "Mitte", -1, &box, DT_CENTER);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    RestoreDC(dc, -1);
}

TEST(BandPlayback, BandsShowTheirSliceOfThePage)
{
    std::vector<uint32_t> whole(size_t(W) * H, 0xFFFFFFFFu);
    HDC direct = CreateSurfaceDC(Printer(whole.data(), H, 0));
    ASSERT_NE(direct, nullptr);
    DrawPage(direct);
    DeleteDC(direct);

    HDC recorder = CreateSurfaceDC(Printer(nullptr, H, 0));
    ASSERT_TRUE(GdiStartRecording(recorder));
    DrawPage(recorder);
    GdiRecording* rec = GdiStopRecording(recorder);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(GdiRecordingSize(rec), 9u); // the drawing calls, none of the state calls
    DeleteDC(recorder);

    for (int bandHeight : {H, 64, 37, 1}) {
        SCOPED_TRACE(bandHeight);
        std::vector<uint32_t> band(size_t(W) * bandHeight);
        HDC dc = nullptr;
        for (int y0 = 0; y0 < H; y0 += bandHeight) {
            const int rows = std::min(bandHeight, H - y0);
            std::fill(band.begin(), band.end(), 0xFFFFFFFFu);
            if (!dc)
                dc = CreateSurfaceDC(Printer(band.data(), rows, y0));
            else
                GdiSetSurface(dc, Printer(band.data(), rows, y0));
            ASSERT_TRUE(GdiPlayRecording(rec, dc));
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < W; ++x)
                    ASSERT_EQ(band[size_t(y) * W + x] & 0xFFFFFF, whole[size_t(y0 + y) * W + x] & 0xFFFFFF)
                        << x << "," << y0 + y;
        }
        DeleteDC(dc);
    }
    GdiDeleteRecording(rec);
}

} // namespace
