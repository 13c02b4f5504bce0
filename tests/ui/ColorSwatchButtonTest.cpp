/*
 * Has the colour swatch button draw itself into a small bitmap and reads single pixels back.
 * DrawItem is called directly with a filled-in structure, so the button needs no window.
 */
#include "support/WindowTestKit.h"

#include "ui/ColorSwatchButton.h"

#include <gtest/gtest.h>

namespace {

// The button drawn into a 20 x 12 bitmap; the pixels read back.
struct Drawn
{
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
    Drawn(CColorSwatchButton& b, UINT state)
    {
        HDC screen = ::GetDC(nullptr);
        dc = ::CreateCompatibleDC(screen);
        // Made from the screen's context, because a new memory context holds a monochrome bitmap
        // and would lose the colours.
        bmp = ::CreateCompatibleBitmap(screen, 20, 12);
        ::ReleaseDC(nullptr, screen);
        old = ::SelectObject(dc, bmp);
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_BUTTON;
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = state;
        di.hDC = dc;
        di.rcItem = RECT{0, 0, 20, 12};
        b.DrawItem(&di);
    }
    // The old bitmap goes back in first, since a bitmap should not be deleted while a context has
    // it selected.
    ~Drawn()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bmp);
        ::DeleteDC(dc);
    }
    COLORREF at(int x, int y) const { return ::GetPixel(dc, x, y); }
};

TEST(ColorSwatchButton, ColourFieldInARaisedFrameThatInvertsWhenPressed)
{
    CColorSwatchButton b;
    EXPECT_EQ(b.GetColor(), COLORREF(0));
    b.SetColor(RGB(10, 120, 30));
    EXPECT_EQ(b.GetColor(), RGB(10, 120, 30));
    const COLORREF white = RGB(255, 255, 255), light = RGB(223, 223, 223), black = RGB(0, 0, 0),
                   grey = RGB(128, 128, 128);
    // The frame is two pixels wide, so on the 20 x 12 area rows 0 and 1 and rows 10 and 11 belong
    // to it. Pressed, the top and bottom pairs of colours change places.
    const struct
    {
        UINT state;
        COLORREF top, topInner, bottom, bottomInner;
    } cases[] = {{0, white, light, black, grey}, {ODS_SELECTED, black, grey, white, light}};
    for (const auto& c : cases) {
        Drawn d(b, c.state);
        EXPECT_EQ(d.at(10, 6), RGB(10, 120, 30));
        EXPECT_EQ(d.at(10, 0), c.top);
        EXPECT_EQ(d.at(0, 6), c.top);
        EXPECT_EQ(d.at(10, 1), c.topInner);
        EXPECT_EQ(d.at(1, 6), c.topInner);
        EXPECT_EQ(d.at(10, 11), c.bottom);
        EXPECT_EQ(d.at(19, 6), c.bottom);
        EXPECT_EQ(d.at(10, 10), c.bottomInner);
        EXPECT_EQ(d.at(18, 6), c.bottomInner);
    }
}

} // namespace
