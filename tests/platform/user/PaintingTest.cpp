/*
 * A painter window fills its client area with the brush in g_fill and notes each WM_PAINT in
 * g_paint. The tests invalidate, draw, clip or scroll, then compare that log and the pixels of the
 * window's image with what should have changed. Both globals are shared by all windows of the
 * class, so the fixture sets them anew for each test.
 */
#include "UserTestSupport.h"

#include <QPaintEvent>
#include <gtest/gtest.h>

namespace {

// The counter adds up over paints, while the other two fields hold the values of the latest paint
// only.
struct PaintLog
{
    int paints = 0;
    RECT rcPaint{};
    BOOL fErase = FALSE;
};
PaintLog g_paint;
HBRUSH g_fill = nullptr;

LRESULT painterProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint also takes the area out of the update region. A WM_PAINT handler that left it
        // out would be called again and again.
        BeginPaint(h, &ps);
        ++g_paint.paints;
        g_paint.rcPaint = ps.rcPaint;
        g_paint.fErase = ps.fErase;
        RECT all;
        GetClientRect(h, &all);
        FillRect(ps.hdc, &all, g_fill); // the clip keeps it to the invalid area
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

LPCSTR painterClass()
{
    // A class name can be registered only once in a process, and every test of the fixture asks
    // for it.
    static bool done = false;
    if (!done) {
        WNDCLASS wc{};
        wc.lpfnWndProc = painterProc;
        // WNDCLASS accepts a system colour index plus one in place of a brush handle; the one
        // keeps index 0 apart from a null brush.
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszClassName = "Painter";
        RegisterClass(&wc);
        done = true;
    }
    return "Painter";
}

QRgb pixel(HWND h, int x, int y)
{
    WindowRecord* w = FindWindowRecord(h);
    // The image covers the whole window, so the client origin is added to the client coordinates.
    // The mask drops the alpha byte: opaque red 0xFFFF0000 comes out as 0xFF0000.
    return w->image.pixel(x + w->client.left, y + w->client.top) & 0xFFFFFF;
}

// Records the areas Qt is asked to show.
class PaintSpy : public QObject
{
public:
    QRegion shown;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Regions are united over all paint events, and returning false lets the widget still
        // handle the event.
        if (e->type() == QEvent::Paint) shown += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

class Painting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        red = CreateSolidBrush(RGB(255, 0, 0));
        blue = CreateSolidBrush(RGB(0, 0, 255));
        g_fill = blue;
        hwnd = CreateWindowEx(0, painterClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr, nullptr,
                              nullptr);
        UpdateWindow(hwnd);
        // Cleared after the first full paint, so each test starts with a blue window and a count
        // of zero.
        g_paint = PaintLog{};
    }
    void TearDown() override
    {
        // The window goes before the brushes, since its procedure paints with g_fill, which names
        // one of them.
        DestroyWindow(hwnd);
        DeleteObject(red);
        DeleteObject(blue);
    }
    HWND hwnd = nullptr;
    HBRUSH red = nullptr, blue = nullptr;
};

TEST_F(Painting, UpdateWindowPaintsOnlyTheInvalidRectangle)
{
    ASSERT_EQ(pixel(hwnd, 50, 50), 0x0000FFu);
    // A new colour tells the repainted pixels from those left over from the first paint.
    g_fill = red;
    RECT rc{10, 10, 30, 20};
    InvalidateRect(hwnd, &rc, FALSE);
    RECT upd;
    EXPECT_TRUE(GetUpdateRect(hwnd, &upd, FALSE));
    UpdateWindow(hwnd);
    ASSERT_EQ(g_paint.paints, 1);
    EXPECT_EQ(g_paint.rcPaint.left, 10);
    EXPECT_EQ(g_paint.rcPaint.top, 10);
    EXPECT_EQ(g_paint.rcPaint.right, 30);
    EXPECT_EQ(g_paint.rcPaint.bottom, 20);
    EXPECT_TRUE(g_paint.fErase); // nothing erased: asked without erasing
    EXPECT_EQ(pixel(hwnd, 10, 10), 0xFF0000u);
    // Right and bottom are exclusive: the rectangle covers x 10 to 29 and y 10 to 19, so (29, 19)
    // is the last red pixel and (30, 19) stays blue.
    EXPECT_EQ(pixel(hwnd, 29, 19), 0xFF0000u);
    EXPECT_EQ(pixel(hwnd, 30, 19), 0x0000FFu);
    EXPECT_EQ(pixel(hwnd, 50, 50), 0x0000FFu);
    EXPECT_FALSE(GetUpdateRect(hwnd, &upd, FALSE));
    UpdateWindow(hwnd); // nothing invalid: no paint
    EXPECT_EQ(g_paint.paints, 1);

    InvalidateRect(hwnd, nullptr, TRUE);
    ValidateRect(hwnd, nullptr);
    UpdateWindow(hwnd);
    EXPECT_EQ(g_paint.paints, 1);

    // Erasing with the class brush happens inside BeginPaint.
    InvalidateRect(hwnd, nullptr, TRUE);
    ASSERT_TRUE(PumpUntil([] { return g_paint.paints == 2; }));
    EXPECT_FALSE(g_paint.fErase);
}

TEST_F(Painting, DrawingThroughGetDcReachesTheImageAndShowsOnlyWhatChanged)
{
    // Lets Qt finish showing the window before the spy listens; a late full paint would otherwise
    // be counted as shown.
    PumpFor(20);
    PaintSpy spy;
    WidgetOf(hwnd)->installEventFilter(&spy);
    HDC dc = GetDC(hwnd);
    RECT rc{40, 20, 50, 25};
    FillRect(dc, &rc, red);
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(pixel(hwnd, 45, 22), 0xFF0000u);
    EXPECT_EQ(pixel(hwnd, 39, 22), 0x0000FFu);
    PumpFor(20);
    EXPECT_EQ(spy.shown.boundingRect(), QRect(40, 20, 10, 5));
    EXPECT_EQ(g_paint.paints, 0);
    WidgetOf(hwnd)->removeEventFilter(&spy);
}

TEST_F(Painting, ClipChildrenKeepsParentDrawingOffItsChildren)
{
    HWND parent = CreateWindowEx(0, painterClass(), "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 80, 80, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND child =
        CreateWindowEx(0, painterClass(), "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent, nullptr, nullptr, nullptr);
    UpdateWindow(parent);
    // The parent's own image has pixels under the child too. Comparing this one before and after
    // shows the clipping, and the last check makes sure it was not red to begin with.
    QRgb underChild = pixel(parent, 15, 15);
    HDC dc = GetDC(parent);
    RECT all{0, 0, 80, 80};
    FillRect(dc, &all, red);
    ReleaseDC(parent, dc);
    EXPECT_EQ(pixel(parent, 5, 5), 0xFF0000u);
    EXPECT_EQ(pixel(parent, 15, 15), underChild);
    EXPECT_NE(underChild, 0xFF0000u);
    (void)child;
    DestroyWindow(parent);
}

TEST_F(Painting, ScrollingMovesPixelsAndInvalidatesWhatItUncovers)
{
    HDC dc = GetDC(hwnd);
    RECT mark{0, 0, 10, 10};
    FillRect(dc, &mark, red);
    ReleaseDC(hwnd, dc);
    RECT upd;
    // The mark moves from x 0-9 to x 20-29, so (25, 5) turns red. The uncovered strip from 0 to 20
    // comes back in upd and, through SW_INVALIDATE, is what the next UpdateWindow paints.
    ScrollWindowEx(hwnd, 20, 0, nullptr, nullptr, nullptr, &upd, SW_INVALIDATE);
    EXPECT_EQ(pixel(hwnd, 25, 5), 0xFF0000u);
    EXPECT_EQ(upd.left, 0);
    EXPECT_EQ(upd.right, 20);
    g_fill = blue;
    UpdateWindow(hwnd);
    EXPECT_EQ(g_paint.rcPaint.right, 20);
    EXPECT_EQ(pixel(hwnd, 5, 5), 0x0000FFu);
}

TEST_F(Painting, AWindowRegionShapesTheWidgetAndBelongsToTheWindow)
{
    HRGN rgn = CreateRectRgn(0, 0, 50, 30);
    EXPECT_TRUE(SetWindowRgn(hwnd, rgn, TRUE));
    EXPECT_EQ(WidgetOf(hwnd)->mask().boundingRect(), QRect(0, 0, 50, 30));
    // GetWindowRgn fills a region that must already exist, and the caller keeps and deletes it.
    // The region given to SetWindowRgn belongs to the window from then on, so it is not deleted
    // here.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(hwnd, copy), SIMPLEREGION);
    RECT box;
    GetRgnBox(copy, &box);
    EXPECT_EQ(box.right, 50);
    DeleteObject(copy);
    SetWindowRgn(hwnd, nullptr, FALSE); // the old region goes with it
    EXPECT_TRUE(WidgetOf(hwnd)->mask().isEmpty());
}

} // namespace
