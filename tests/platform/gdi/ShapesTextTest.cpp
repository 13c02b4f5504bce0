// Shapes with the platform's pixel rules, the XOR mix, and text.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include <algorithm>

#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Both the colour the canvases are cleared to and the one Extent leaves out, so an extent is the
// box round everything drawn. A test that draws in white on such a canvas would measure nothing.
const COLORREF kBg = RGB(255, 255, 255);

TEST(Shapes, RectangleAndEllipseExtents)
{
    struct Case
    {
        const char* name;
        int penStyle;
        int penWidth;
        bool ellipse;
        // Right and bottom are exclusive: {2, 3, 12, 9} means columns 2 to 11 and rows 3 to 8,
        // which is why the far corner is probed at (11, 8).
        RECT want;
    };
    // The four calls share the same coordinates, so the differences come from the pen alone.
    // Without a pen the last column is 10 and the last row 7; a 3-px inside-frame pen grows
    // inwards and keeps the 1-px pen's extent.
    const Case cases[] = {
        {"rectangle, 1-px pen", PS_SOLID, 1, false, {2, 3, 12, 9}},
        {"rectangle, no pen: one pixel smaller", PS_NULL, 1, false, {2, 3, 11, 8}},
        {"rectangle, inside frame 3 px", PS_INSIDEFRAME, 3, false, {2, 3, 12, 9}},
        {"ellipse, 1-px pen", PS_SOLID, 1, true, {2, 3, 12, 9}},
    };
    for (const Case& c : cases) {
        Canvas cv(20, 20, kBg);
        HPEN pen = CreatePen(c.penStyle, c.penWidth, RGB(0, 0, 0));
        HBRUSH br = CreateSolidBrush(RGB(255, 0, 0));
        HGDIOBJ op = SelectObject(cv.dc, pen), ob = SelectObject(cv.dc, br);
        if (c.ellipse)
            Ellipse(cv.dc, 2, 3, 12, 9);
        else
            Rectangle(cv.dc, 2, 3, 12, 9);
        EXPECT_EQ(cv.Extent(kBg), c.want) << c.name;
        // Only the 1-px rectangle has these exact pixels: an ellipse misses its box's corners, a
        // null pen leaves no outline, and a 3-px frame would still cover (3, 4).
        if (!c.ellipse && c.penStyle == PS_SOLID) {
            EXPECT_EQ(cv.At(2, 3), RGB(0, 0, 0)) << c.name;
            EXPECT_EQ(cv.At(11, 8), RGB(0, 0, 0)) << c.name;
            EXPECT_EQ(cv.At(3, 4), RGB(255, 0, 0)) << c.name;
        }
        // The old objects go back in before the deletes, because GDI does not delete a pen or
        // brush that is still selected in a DC.
        SelectObject(cv.dc, op);
        SelectObject(cv.dc, ob);
        DeleteObject(pen);
        DeleteObject(br);
    }
}

// LineTo from x = 1 to x = 6 lights columns 1 to 5, hence the exclusive right edge of 6, yet the
// current position moves to 6. Joined lines thus paint their shared point once, which matters
// under an XOR mix.
TEST(Shapes, LinesLeaveOutTheirLastPixel)
{
    Canvas c(10, 10, kBg);
    MoveToEx(c.dc, 1, 1, nullptr);
    LineTo(c.dc, 6, 1);
    EXPECT_EQ(c.Extent(kBg), (RECT{1, 1, 6, 2}));
    POINT cur;
    GetCurrentPositionEx(c.dc, &cur);
    EXPECT_EQ(cur.x, 6);
}

TEST(Shapes, XorPenDrawnTwiceRestoresThePixels)
{
    Canvas c(30, 30, kBg);
    // The unsigned product wraps around, and since the multiplier is odd its low 24 bits differ
    // for every pixel here. A pixel restored from the wrong place therefore shows up. The mask
    // leaves the top byte clear.
    for (int i = 0; i < 30 * 30; ++i) c.bits[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    auto before = c.Snapshot();
    // Each of these mixes undoes itself. With XOR, a channel of 10 under a pen channel of 200
    // becomes 194, and 194 mixed with 200 again gives 10. R2_NOT ignores the pen's colour and just
    // inverts the destination.
    for (int rop : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
        HPEN pen = CreatePen(PS_SOLID, rop == R2_NOT ? 1 : 3, RGB(200, 30, 90));
        HGDIOBJ op = SelectObject(c.dc, pen);
        HGDIOBJ ob = SelectObject(c.dc, GetStockObject(GRAY_BRUSH));
        SetROP2(c.dc, rop);
        // The shapes overlap one another within a pass, so a pixel may be mixed several times. The
        // second pass repeats exactly the same mixes, and the pairs cancel whatever their number.
        for (int pass = 0; pass < 2; ++pass) {
            Rectangle(c.dc, 3, 3, 20, 17);
            MoveToEx(c.dc, 0, 29, nullptr);
            LineTo(c.dc, 29, 5);
            Ellipse(c.dc, 8, 2, 28, 26);
            // The check between the passes proves that something was drawn; without it, calls that
            // paint nothing would pass the comparison after the loop.
            if (pass == 0) {
                EXPECT_NE(c.Snapshot(), before) << rop;
            }
        }
        EXPECT_EQ(c.Snapshot(), before) << rop;
        SetROP2(c.dc, R2_COPYPEN);
        SelectObject(c.dc, op);
        SelectObject(c.dc, ob);
        DeleteObject(pen);
    }
    // DrawFocusRect mixes by XOR on its own, whatever the DC's ROP2 mode, so the second call takes
    // the frame off again. The first snapshot still serves, as each mode above has put the pixels
    // back.
    RECT f{4, 4, 15, 12};
    DrawFocusRect(c.dc, &f);
    DrawFocusRect(c.dc, &f);
    EXPECT_EQ(c.Snapshot(), before);
}

TEST(Shapes, PolygonFillModes)
{
    // A pentagram: the centre is inside with WINDING, outside with ALTERNATE.
    const POINT star[5] = {{20, 2}, {32, 38}, {2, 14}, {38, 14}, {8, 38}};
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas c(40, 40, kBg);
        // The null pen keeps the outline out of the result, so the probed pixels depend on the
        // fill alone. Stock objects need no deletion.
        SelectObject(c.dc, GetStockObject(NULL_PEN));
        SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(c.dc, mode);
        Polygon(c.dc, star, 5);
        // A ray from (20, 22) to the right crosses two edges, at about x = 26.7 and x = 28, both
        // running downwards. Two crossings are even, so ALTERNATE says outside; the winding number
        // is 2, not zero, so WINDING says inside.
        EXPECT_EQ(c.At(20, 22) == RGB(0, 0, 0), mode == WINDING) << mode;
        // Near the top tip a ray to the right crosses a single edge, at x = 22, so the point is
        // inside under both modes. This shows that the ALTERNATE run filled something at all.
        EXPECT_EQ(c.At(20, 8), RGB(0, 0, 0)) << mode;
    }
}

TEST(Shapes, PathFillAndHatchedBrushes)
{
    Canvas c(16, 16, kBg);
    HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 255));
    SelectObject(c.dc, hatch);
    SetBkMode(c.dc, TRANSPARENT);
    // Between BeginPath and EndPath the rectangle is recorded instead of drawn. FillPath needs a
    // closed bracket and consumes the path, which is what the second FillPath call relies on.
    BeginPath(c.dc);
    Rectangle(c.dc, 0, 0, 16, 16);
    EndPath(c.dc);
    ASSERT_TRUE(FillPath(c.dc));
    int lines = 0;
    // Walks down one column and counts the rows in the hatch colour; each comparison adds 0 or 1.
    // Sixteen rows hold two periods of eight.
    for (int y = 0; y < 16; ++y) lines += c.At(5, y) == RGB(0, 0, 255);
    EXPECT_EQ(lines, 2);          // one line every 8 rows
    EXPECT_EQ(c.At(5, 0), kBg);   // transparent background kept
    EXPECT_FALSE(FillPath(c.dc)); // the path is used up
    // Selecting a stock brush releases the hatch brush from the DC, so that the delete can take
    // effect.
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(hatch);
}

// A solid brush takes the shapes' fast paths (in place on a surface with clear top bytes under a
// clip of one rectangle, through the coverage layer otherwise); a pattern brush of one colour
// takes the colour layer. Both must give the same pixels, top bytes included, under every mix
// mode, pen and clip.
// Curves and polygons under a mapping light the pixels of their points mapped and rounded one by
// one: drawn through the mapping and drawn at the device points give the same pixels, painted
// at once and through a path.
TEST(Shapes, MappedCurvesAndPolygonsLightTheirDevicePoints)
{
    // A logical point maps to (point - window origin) * viewport extent / window extent + viewport
    // origin. In the second mapping (12, 14) gives 25 * 9 / 7 + 5 = 37.1 and 7 * 5 / 3 - 4 = 7.7,
    // so device point (37, 8). Negative viewport extents mirror the axes.
    const struct
    {
        const char* what;
        POINT winOrg;
        SIZE winExt;
        POINT vpOrg;
        SIZE vpExt;
    } maps[] = {
        {"printer scale", {0, 0}, {254, 254}, {0, 0}, {300, 300}},
        {"anisotropic with origins", {-13, 7}, {7, 3}, {5, -4}, {9, 5}},
        {"mirrored", {0, 0}, {10, 10}, {119, 89}, {-9, -7}},
    };
    // One starting point and two cubic segments of three points each, the count PolyBezierTo
    // needs. Some points lie outside the other ones' hull or above the origin, so the curve also
    // meets the canvas edge under some mappings.
    const POINT curve[] = {{12, 14}, {40, -6}, {70, 60}, {90, 30}, {95, 20}, {60, 5}, {30, 45}};
    const POINT poly[] = {{8, 50}, {50, 40}, {85, 70}, {40, 66}, {20, 75}};
    // Runs the same calls for both canvases and takes only the points from outside. The pen has
    // width 0, which stays one device pixel wide under every mapping; a wider one would be scaled
    // on the mapped canvas only and the pictures would differ.
    auto draw = [&](HDC dc, const POINT* c, const POINT* p, bool inPath) {
        HPEN pen = CreatePen(PS_SOLID, 0, RGB(200, 0, 0));
        HBRUSH brush = CreateSolidBrush(RGB(0, 90, 200));
        HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
        if (inPath) BeginPath(dc);
        MoveToEx(dc, c[0].x, c[0].y, nullptr);
        PolyBezierTo(dc, c + 1, 6);
        // The figure is closed before the bracket ends, so the stroke includes the closing line.
        // The polygon that follows is painted directly in both variants.
        if (inPath) {
            CloseFigure(dc);
            EndPath(dc);
            StrokeAndFillPath(dc);
        }
        Polygon(dc, p, 5);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    };
    for (const auto& m : maps)
        for (bool inPath : {false, true}) {
            Canvas mapped(120, 90), device(120, 90);
            // The mode has to come first: in the default MM_TEXT mode the extent calls have no
            // effect.
            SetMapMode(mapped.dc, MM_ANISOTROPIC);
            SetWindowOrgEx(mapped.dc, m.winOrg.x, m.winOrg.y, nullptr);
            SetWindowExtEx(mapped.dc, m.winExt.cx, m.winExt.cy, nullptr);
            SetViewportOrgEx(mapped.dc, m.vpOrg.x, m.vpOrg.y, nullptr);
            SetViewportExtEx(mapped.dc, m.vpExt.cx, m.vpExt.cy, nullptr);
            // LPtoDP overwrites its points, so it works on copies; the logical originals are still
            // needed to draw through the mapping.
            POINT c[7], p[5];
            std::copy(std::begin(curve), std::end(curve), c);
            std::copy(std::begin(poly), std::end(poly), p);
            LPtoDP(mapped.dc, c, 7);
            LPtoDP(mapped.dc, p, 5);
            draw(mapped.dc, curve, poly, inPath);
            draw(device.dc, c, p, inPath);
            // Two blank canvases would also be equal, so the reference must contain ink before the
            // comparison counts.
            ASSERT_NE(device.Extent(RGB(255, 255, 255)).right, 0) << m.what;
            int differing = 0;
            for (int i = 0; i < 120 * 90; ++i) differing += mapped.bits[i] != device.bits[i];
            EXPECT_EQ(differing, 0) << m.what << (inPath ? ", through a path" : "");
        }
}

TEST(Shapes, SolidBrushFastPathsMatchTheColourLayer)
{
    const COLORREF fill = RGB(40, 160, 220);
    // Every pixel of the tile has the solid brush's colour, so neither the brush origin nor the
    // DIB's row order can affect the result.
    uint32_t tile[8 * 8];
    for (uint32_t& t : tile) t = Canvas::Px(fill);
    // A packed DIB: the header with the pixels straight after it. A 32-bit uncompressed image has
    // no colour table between them, so the size is 40 + 256 = 296 bytes.
    std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + sizeof tile);
    BITMAPINFOHEADER bih{};
    bih.biSize = sizeof bih;
    bih.biWidth = 8;
    bih.biHeight = 8;
    bih.biPlanes = 1;
    bih.biBitCount = 32;
    std::memcpy(dib.data(), &bih, sizeof bih);
    std::memcpy(dib.data() + sizeof bih, tile, sizeof tile);
    HBRUSH solid = CreateSolidBrush(fill);
    HBRUSH pattern = CreateDIBPatternBrushPt(dib.data(), DIB_RGB_COLORS);
    // If the pattern brush could not be made, the second run of each case would not go through the
    // colour layer and the comparison would mean nothing.
    ASSERT_NE(pattern, nullptr);

    struct PenCase
    {
        int style, width;
    };
    const PenCase pens[] = {
        {PS_SOLID, 1}, {PS_SOLID, 3}, {PS_DOT, 1}, {PS_NULL, 1}, {PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5}};
    // Backgrounds: clear top bytes, set top bytes (an RGB32 image), mixed ones.
    const uint32_t tops[] = {0x00000000u, 0xFF000000u, 0x5A000000u};
    // The shapes overlap on purpose-independent coordinates, so under the XOR and NOT mixes a
    // pixel drawn once too often or too seldom in one route stays visible in the result.
    auto draw = [](HDC dc) {
        Rectangle(dc, 3, 4, 31, 22);
        Ellipse(dc, 20, 10, 57, 41);
        RoundRect(dc, 5, 30, 40, 58, 12, 9);
        const POINT tri[3] = {{44, 2}, {62, 30}, {33, 50}};
        Polygon(dc, tri, 3);
        Pie(dc, 30, 34, 62, 62, 60, 40, 34, 60);
        // A thin spike (its miter reaches furthest from the outline) and a long diagonal.
        const POINT spike[3] = {{4, 44}, {60, 47}, {4, 45}};
        Polygon(dc, spike, 3);
        MoveToEx(dc, 1, 1, nullptr);
        LineTo(dc, 62, 56);
        BeginPath(dc);
        MoveToEx(dc, 2, 60, nullptr);
        const POINT bez[3] = {{20, 20}, {40, 70}, {60, 8}};
        PolyBezierTo(dc, bez, 3);
        CloseFigure(dc);
        EndPath(dc);
        StrokeAndFillPath(dc);
    };
    for (uint32_t top : tops)
        for (int rop : {R2_COPYPEN, R2_XORPEN, R2_MERGEPEN, R2_NOT})
            for (const PenCase& pc : pens)
                for (bool clipped : {false, true}) {
                    std::vector<uint32_t> got[2];
                    // Run 0 uses the solid brush and run 1 the one-colour pattern. Everything
                    // else, from the starting pixels to the clip, is built anew in the same way
                    // for both.
                    for (int k = 0; k < 2; ++k) {
                        Canvas c(64, 64);
                        // In the mixed case only each third pixel gets the top byte: pixel 0 has
                        // 0x5A, pixels 1 and 2 have 0, pixel 3 has 0x5A again. For the other two
                        // backgrounds the condition is false and all pixels get the same top byte.
                        for (int i = 0; i < 64 * 64; ++i)
                            c.bits[i] =
                                ((uint32_t(i) * 2654435761u) & 0xFFFFFF) | (top == 0x5A000000u && i % 3 ? 0u : top);
                        LOGBRUSH lb{BS_SOLID, RGB(120, 20, 60), 0};
                        // CreatePen takes no end cap or join styles, so the geometric pen goes
                        // through ExtCreatePen, which reads its colour from the LOGBRUSH.
                        HPEN pen = (pc.style & PS_GEOMETRIC)
                                       ? ExtCreatePen(DWORD(pc.style), DWORD(pc.width), &lb, 0, nullptr)
                                       : CreatePen(pc.style, pc.width, RGB(120, 20, 60));
                        HGDIOBJ op = SelectObject(c.dc, pen);
                        HGDIOBJ ob = SelectObject(c.dc, k ? pattern : solid);
                        SetROP2(c.dc, rop);
                        if (clipped) {
                            // A rectangle joined with an ellipse breaks up into many rectangles,
                            // which rules out the in-place path. SelectClipRgn keeps a copy of the
                            // region, so both handles can be deleted at once.
                            HRGN a = CreateRectRgn(0, 0, 40, 26), b = CreateEllipticRgn(24, 20, 64, 64);
                            CombineRgn(a, a, b, RGN_OR);
                            SelectClipRgn(c.dc, a);
                            DeleteObject(a);
                            DeleteObject(b);
                        }
                        draw(c.dc);
                        got[k] = c.Snapshot();
                        SelectClipRgn(c.dc, nullptr);
                        SelectObject(c.dc, op);
                        SelectObject(c.dc, ob);
                        DeleteObject(pen);
                    }
                    EXPECT_EQ(got[0], got[1]) << "top " << std::hex << top << std::dec << ", rop " << rop << ", pen "
                                              << pc.style << "/" << pc.width << (clipped ? ", clipped" : "");
                }
    // The two brushes serve all the cases and are deleted only here, after each canvas has had its
    // old brush selected back.
    DeleteObject(solid);
    DeleteObject(pattern);
}

// Makes a font of normal weight; the caller owns it and must select it out of its DC before
// deleting it. A negative height is the character height, a positive one the cell height. The
// escapement counts tenths of a degree, counterclockwise.
HFONT Font(const char* face, int height, int escapement = 0)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfEscapement = lf.lfOrientation = escapement;
    lf.lfWeight = FW_NORMAL;
    // strncpy writes at most 31 bytes here and the structure starts zeroed, so the name stays
    // terminated even when it is cut off.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

TEST(Text, ArialResolvesToAMetricCompatibleFace)
{
    Canvas c(4, 4);
    struct Case
    {
        const char* face;
        const char* want;
    };
    // The expected names are those of the faces that stand in, not of the ones asked for, so the
    // Liberation fonts must be installed. The last case shows that the lookup ignores upper and
    // lower case.
    for (const Case& k : {Case{"Arial", "Liberation Sans"}, Case{"Times New Roman", "Liberation Serif"},
                          Case{"Courier New", "Liberation Mono"}, Case{"arial", "Liberation Sans"}}) {
        HFONT f = Font(k.face, -20);
        HGDIOBJ old = SelectObject(c.dc, f);
        char face[LF_FACESIZE] = {};
        GetTextFace(c.dc, sizeof face, face);
        EXPECT_STREQ(face, k.want) << k.face;
        SelectObject(c.dc, old);
        DeleteObject(f);
    }
}

// Font lists offer the Windows names that documents use, once, beside the installed families.
TEST(Text, EnumerationListsTheMetricCompatibleWindowsFaces)
{
    Canvas c(4, 4);
    std::vector<std::string> faces;
    // The lambda captures nothing, so it converts to the plain callback pointer, and the list
    // travels through the LPARAM. Returning 0 would end the enumeration after the first face.
    auto collect = [](const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM lp) -> int {
        reinterpret_cast<std::vector<std::string>*>(lp)->push_back(lf->lfFaceName);
        return 1;
    };
    EnumFontFamilies(c.dc, nullptr, collect, (LPARAM)&faces);
    // A count of exactly 1 catches both a missing name and one listed twice, once as a Windows
    // name and once as an installed family.
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Liberation Sans"})
        EXPECT_EQ(std::count(faces.begin(), faces.end(), face), 1) << face;
    // The list is cleared because the callback only appends. The second query asks for one family
    // in lower case and must report it once, in its proper spelling.
    faces.clear();
    EnumFontFamilies(c.dc, "arial", collect, (LPARAM)&faces);
    EXPECT_EQ(faces, std::vector<std::string>{"Arial"});
}

TEST(Text, HeightsAndMetrics)
{
    Canvas c(4, 4);
    // The same number with opposite signs: the em font's height leaves out the internal leading,
    // the cell font's includes it. The tolerance of 1 below allows for rounding to whole pixels.
    HFONT em = Font("Arial", -40), cell = Font("Arial", 40);
    TEXTMETRIC tm{};
    HGDIOBJ old = SelectObject(c.dc, em);
    GetTextMetrics(c.dc, &tm);
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 40, 1); // negative height: the character height
    SelectObject(c.dc, cell);
    GetTextMetrics(c.dc, &tm);
    EXPECT_NEAR(tm.tmHeight, 40, 1); // positive height: the cell height
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    SIZE one, two;
    GetTextExtentPoint32(c.dc, "W", 1, &one);
    GetTextExtentPoint32(c.dc, "WW", 2, &two);
    // Advances are whole pixels and add up without kerning between the two letters, so callers may
    // sum the widths of single characters in a case like this.
    EXPECT_EQ(two.cx, 2 * one.cx);
    OUTLINETEXTMETRIC otm{};
    // The buffer is just the structure, with no room for the name strings that may follow it, and
    // the call reports exactly that many bytes.
    ASSERT_EQ(GetOutlineTextMetrics(c.dc, sizeof otm, &otm), UINT(sizeof otm));
    EXPECT_GT(otm.otmsUnderscoreSize, 0);
    SelectObject(c.dc, old);
    DeleteObject(em);
    DeleteObject(cell);
}


// Heights from files can be anything: the extremes give bounded metrics, no overflow.
TEST(Text, ExtremeHeightsGiveBoundedMetrics)
{
    Canvas c(4, 4);
    // INT_MIN has no positive counterpart in an int, so negating it would overflow; INT_MIN + 1 is
    // the lowest value that can be negated. INT_MAX tries the cell height side.
    for (int height : {INT_MIN, INT_MIN + 1, INT_MAX}) {
        SCOPED_TRACE(height);
        HFONT f = Font("Arial", height);
        HGDIOBJ old = SelectObject(c.dc, f);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
        EXPECT_GT(tm.tmHeight, 1000);
        EXPECT_LT(tm.tmHeight, 100000);
        // Starts at zero, so a call that fails and leaves the size alone does not pass the width
        // check.
        SIZE size{};
        GetTextExtentPoint32(c.dc, "W", 1, &size);
        EXPECT_GT(size.cx, 0);
        SelectObject(c.dc, old);
        DeleteObject(f);
    }
}

// The string has seven bytes: G and r at 0 and 1, ü at 2 and 3, ß at 4 and 5, e at 6. The fit
// count and the dx array both go by bytes, so dx[1] is the width of "Gr" and dx[3] that of "Grü".
TEST(Text, ExtentExPointCountsBytesAndFits)
{
    Canvas c(4, 4);
    HFONT f = Font("Arial", -16);
    HGDIOBJ old = SelectObject(c.dc, f);
    const char* s = "Grüße"; // ü and ß take two bytes each
    int n = int(std::strlen(s));
    std::vector<int> dx(static_cast<size_t>(n));
    // No valid count is -1, so a call that does not write the result is noticed.
    int fit = -1;
    SIZE sz;
    ASSERT_TRUE(GetTextExtentExPoint(c.dc, s, n, 1000, &fit, dx.data(), &sz));
    EXPECT_EQ(fit, n);
    EXPECT_EQ(dx[size_t(n - 1)], sz.cx);
    // A limit inside the "ü" never splits it.
    ASSERT_TRUE(GetTextExtentExPoint(c.dc, s, n, dx[1] + 1, &fit, nullptr, &sz));
    EXPECT_EQ(fit, 2);
    // The limit is exactly the width of "Grü", and a text that just fills the limit counts as
    // fitting: four bytes.
    ASSERT_TRUE(GetTextExtentExPoint(c.dc, s, n, dx[3], &fit, nullptr, &sz));
    EXPECT_EQ(fit, 4);
    SelectObject(c.dc, old);
    DeleteObject(f);
}

TEST(Text, CalcRectWordBreakWrapsWhereTheWidthsSay)
{
    Canvas c(4, 4);
    HFONT f = Font("Arial", -16);
    HGDIOBJ old = SelectObject(c.dc, f);
    SIZE word, two;
    GetTextExtentPoint32(c.dc, "alpha", 5, &word);
    GetTextExtentPoint32(c.dc, "alpha beta", 10, &two);
    TEXTMETRIC tm;
    GetTextMetrics(c.dc, &tm);
    struct Case
    {
        int width;
        int lines;
    };
    // At the width of "alpha beta" two words share the first line and "gamma" takes the second.
    // One pixel less puts each word on its own line. A width below "alpha" itself still gives
    // three lines, as a word that is too wide is not split.
    for (const Case& k : {Case{two.cx, 2}, Case{two.cx - 1, 3}, Case{10000, 1}, Case{word.cx - 5, 3}}) {
        RECT r{0, 0, k.width, 0};
        // DT_CALCRECT draws nothing: it returns the text's height and writes the same value to the
        // rectangle's bottom. The rectangle is modified, so each case starts with a new one.
        int h = DrawText(c.dc, "alpha beta gamma", -1, &r, DT_CALCRECT | DT_WORDBREAK);
        EXPECT_EQ(h, k.lines * tm.tmHeight) << k.width;
        EXPECT_EQ(r.bottom, h) << k.width;
    }
    RECT r{0, 0, 100, 0};
    DrawText(c.dc, "&Datei", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    RECT q{0, 0, 100, 0};
    DrawText(c.dc, "Datei", -1, &q, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right, q.right); // the prefix character takes no room
    SelectObject(c.dc, old);
    DeleteObject(f);
}

TEST(Text, DrawTextAlignsAndEllipsises)
{
    Canvas c(200, 40, kBg);
    HFONT f = Font("Arial", -14);
    HGDIOBJ old = SelectObject(c.dc, f);
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{0, 0, 200, 40};
    // DT_VCENTER works only together with DT_SINGLELINE. The bounds below are loose because they
    // measure ink, which depends on the glyphs' bearings, not on the advance widths.
    DrawText(c.dc, "Rechts", -1, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    RECT e = c.Extent(kBg);
    EXPECT_GT(e.left, 120);
    EXPECT_LE(e.right, 200);
    EXPECT_GT(e.top, 5);
    EXPECT_LT(e.bottom, 35);
    // The first text has to go, or its ink at the right edge would be measured along with the
    // second one's.
    c.Fill(kBg);
    RECT narrow{0, 0, 60, 40};
    // DT_NOCLIP matters: with clipping, a text that was not shortened would be cut at the
    // rectangle and pass too. The check allows one pixel past the width of 60.
    DrawText(c.dc, "Ein sehr langer Dateiname", -1, &narrow, DT_END_ELLIPSIS | DT_SINGLELINE | DT_NOCLIP);
    EXPECT_LE(c.Extent(kBg).right, 61);
    SelectObject(c.dc, old);
    DeleteObject(f);
}

TEST(Text, Escapement900RunsUpwards)
{
    Canvas c(100, 200, kBg);
    HFONT f = Font("Arial", -20, 900);
    HGDIOBJ old = SelectObject(c.dc, f);
    SetBkMode(c.dc, TRANSPARENT);
    // With baseline alignment (50, 180) lies on the baseline at the start of the text. Turned by
    // 90 degrees the baseline is the column x = 50, which the bounds below are measured from.
    SetTextAlign(c.dc, TA_BASELINE | TA_LEFT);
    TextOut(c.dc, 50, 180, "Hinauf", 6);
    RECT e = c.Extent(kBg);
    EXPECT_GT(e.bottom - e.top, 2 * (e.right - e.left)); // taller than wide
    EXPECT_LE(e.bottom, 181);                            // starts at the reference point ...
    EXPECT_LT(e.top, 130);                               // ... and climbs
    EXPECT_LE(e.right, 51);                              // glyphs stand left of the baseline
    SelectObject(c.dc, old);
    DeleteObject(f);
}

TEST(Text, OpaqueBackgroundAndAlignment)
{
    Canvas c(100, 30, kBg);
    HFONT f = Font("Arial", -14);
    HGDIOBJ old = SelectObject(c.dc, f);
    // The background mode is left at its default, OPAQUE, so the text cell is filled with green,
    // and the extent measures that cell and not just the glyphs.
    SetBkColor(c.dc, RGB(0, 255, 0));
    SetTextColor(c.dc, RGB(0, 0, 0));
    SIZE sz;
    GetTextExtentPoint32(c.dc, "Test", 4, &sz);
    // With TA_RIGHT the x given to TextOut is the cell's exclusive right edge. A text 25 pixels
    // wide would fill columns 65 to 89.
    SetTextAlign(c.dc, TA_RIGHT | TA_TOP);
    TextOut(c.dc, 90, 5, "Test", 4);
    RECT e = c.Extent(kBg);
    EXPECT_EQ(e, (RECT{90 - sz.cx, 5, 90, 5 + sz.cy}));
    EXPECT_EQ(c.At(90 - sz.cx, 5), RGB(0, 255, 0));
    SelectObject(c.dc, old);
    DeleteObject(f);
}

} // namespace

// The same drawing through the layer (a bitmap whose top bytes are set) and straight onto the
// pixels (a bitmap with clear top bytes; a window or band surface with opaque and with mixed top
// bytes): every pixel's colour must agree.
struct RouteCase
{
    const char* what;
    int clip; // 1: a region of two rectangles (the layer route on most calls), 2: one rectangle
    // Called once per route, each time on a new DC in its default state, so it must select all it
    // needs and delete the objects it makes.
    std::function<void(HDC)> draw;
};

// Draws one case on four targets that start with the same 24-bit colours but different top bytes,
// then compares targets 1 to 3 with target 0, the layer. A fault shared by all four routes goes
// unnoticed here, as no fixed picture is involved.
void ExpectRoutesAgree(const RouteCase& rc, int w = 96, int h = 80)
{
    const char* const routes[] = {"layer", "bitmap", "opaque surface", "mixed surface"};
    std::vector<uint32_t> got[4];
    for (int k = 0; k < 4; ++k) {
        Canvas c(w, h);
        std::vector<uint32_t> buffer(size_t(w) * h);
        const uint32_t top = k == 0 || k == 2 ? 0xFF000000u : 0u;
        // Runs of seven pixels share a colour, so the background has both flat parts and edges. On
        // the mixed surface pixels 0, 5, 10 and so on have a clear top byte and the others an
        // opaque one.
        for (int i = 0; i < w * h; ++i)
            buffer[size_t(i)] = ((uint32_t(i / 7) * 2654435761u) & 0xFFFFFF) | (k == 3 && i % 5 ? 0xFF000000u : top);
        HDC dc = c.dc;
        uint32_t* bits = c.bits;
        if (k >= 2) {
            // The surface DC draws straight into the buffer, which must therefore outlive it. The
            // stride counts bytes, four for each pixel.
            GdiSurfaceDesc d;
            d.pixels = buffer.data();
            d.width = w;
            d.height = h;
            d.stride = 4 * w;
            dc = CreateSurfaceDC(d);
            bits = buffer.data();
        } else {
            std::copy(buffer.begin(), buffer.end(), c.bits);
        }
        if (rc.clip == 1) {
            // For the default 96 by 80 canvas these are (0, 0, 48, 40) and (32, 26, 92, 76). They
            // overlap, so the union is no single rectangle, and parts of the canvas stay outside
            // it.
            HRGN a = CreateRectRgn(0, 0, w / 2, h / 2), b = CreateRectRgn(w / 3, h / 3, w - 4, h - 4);
            CombineRgn(a, a, b, RGN_OR);
            SelectClipRgn(dc, a);
            DeleteObject(a);
            DeleteObject(b);
        }
        if (rc.clip == 2) {
            HRGN a = CreateRectRgn(w / 4, 3, w - 9, h - 20);
            SelectClipRgn(dc, a);
            DeleteObject(a);
        }
        rc.draw(dc);
        SelectClipRgn(dc, nullptr);
        // Only the surface DCs are deleted here; the other two belong to their Canvas. The pixels
        // can still be read afterwards, since the buffer owns them.
        if (k >= 2) DeleteDC(dc);
        got[k].assign(bits, bits + w * h);
        // The top bytes differ between the targets from the start, so only the colour bits are
        // compared.
        for (uint32_t& v : got[k]) v &= 0xFFFFFF;
    }
    for (int k = 1; k < 4; ++k) {
        int differing = 0, worst = 0;
        for (size_t i = 0; i < got[0].size(); ++i)
            if (got[0][i] != got[k][i]) {
                ++differing;
                // Keeps the largest difference of any colour channel for the message: 0x102030
                // against 0x102131 gives 1. A small value points to rounding, a large one to a
                // pixel drawn in only one route.
                for (int s = 0; s < 24; s += 8)
                    worst = std::max(worst, std::abs(int((got[0][i] >> s) & 0xFF) - int((got[k][i] >> s) & 0xFF)));
            }
        EXPECT_EQ(differing, 0) << rc.what
                                << (rc.clip == 1 ? ", clip region"
                                    : rc.clip    ? ", clip rectangle"
                                                 : "")
                                << ", " << routes[k] << ": worst channel difference " << worst;
    }
}

TEST(Text, DirectRouteGivesTheLayersPixels)
{
    struct FontCase
    {
        const char* face;
        int height, escapement, weight;
        bool italic, underline, strike;
    };
    // Sizes run from tiny to 90 pixels, and the escapements are tenths of a degree: 300 is 30
    // degrees, 2700 runs downwards. Underline and strikeout appear on both upright and turned
    // text.
    const FontCase fonts[] = {
        {"Arial", -9, 0, FW_NORMAL, false, false, false},
        {"Times New Roman", -13, 0, FW_BOLD, true, false, false},
        {"Courier New", -24, 0, FW_NORMAL, false, true, true},
        {"Arial", -40, 300, FW_NORMAL, false, false, false},
        {"Arial", -67, 0, FW_NORMAL, false, false, false},
        {"Times New Roman", -90, 0, FW_NORMAL, true, true, false},
        {"Arial", 20, 900, FW_BOLD, false, false, true},
        {"Courier New", -30, 2700, FW_NORMAL, true, false, false},
    };
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(200, 30, 90)};
    for (const FontCase& f : fonts)
        for (COLORREF colour : colours)
            for (int bk : {TRANSPARENT, OPAQUE})
                for (int place = 0; place < 4; ++place) // inside, clipped by ETO_CLIPPED, at the edges, centred
                    for (bool region : {false, true}) {
                        // The font is made inside the lambda because it runs four times for each
                        // case, each time on a different DC, and cleans up after itself.
                        auto draw = [&](HDC dc) {
                            LOGFONT lf{};
                            lf.lfHeight = f.height;
                            lf.lfEscapement = lf.lfOrientation = f.escapement;
                            lf.lfWeight = f.weight;
                            lf.lfItalic = f.italic;
                            lf.lfUnderline = f.underline;
                            lf.lfStrikeOut = f.strike;
                            std::strncpy(lf.lfFaceName, f.face, LF_FACESIZE - 1);
                            HFONT font = CreateFontIndirect(&lf);
                            HGDIOBJ old = SelectObject(dc, font);
                            SetTextColor(dc, colour);
                            SetBkColor(dc, RGB(250, 240, 120));
                            SetBkMode(dc, bk);
                            const RECT box{10, 12, 70, 50};
                            switch (place) {
                            case 0: TextOut(dc, 6, 40, "Wolf", 4); break;
                            case 1: ExtTextOut(dc, 4, 8, ETO_CLIPPED, &box, "Gruß Köln", 10, nullptr); break;
                            // One text starts left of and above the canvas, the other runs past
                            // its right edge, so glyphs are cut at the target's borders without
                            // any clip being set.
                            case 2:
                                TextOut(dc, -9, -6, "Ag", 2);
                                TextOut(dc, 70, 50, "jW", 2);
                                break;
                            default:
                                SetTextAlign(dc, TA_CENTER | TA_BASELINE);
                                TextOut(dc, 47, 45, "fir", 3);
                                SetTextAlign(dc, TA_LEFT | TA_TOP);
                                break;
                            }
                            SelectObject(dc, old);
                            DeleteObject(font);
                        };
                        char what[96];
                        // The colour is printed as the COLORREF stores it, red in the lowest byte:
                        // RGB(200, 30, 90) appears as 5a1ec8.
                        std::snprintf(what, sizeof what, "%s %d at %d, colour %06lx, bk %d, place %d", f.face, f.height,
                                      f.escapement, static_cast<unsigned long>(colour), bk, place);
                        // The bool becomes clip 0 or 1. The case keeps only a pointer to the local
                        // text buffer, which is enough because the comparison finishes before the
                        // buffer goes out of scope.
                        ExpectRoutesAgree({what, region, draw});
                    }
}

TEST(Shapes, DirectRouteGivesTheLayersPixels)
{
    struct BrushCase
    {
        const char* what;
        // A factory and not a handle, because each drawing makes its own brush and deletes it. For
        // the stock brush that delete does nothing.
        std::function<HBRUSH()> make;
    };
    const BrushCase brushes[] = {
        {"hollow", [] { return HBRUSH(GetStockObject(NULL_BRUSH)); }},
        {"solid", [] { return CreateSolidBrush(RGB(40, 160, 220)); }},
        {"hatched", [] { return CreateHatchBrush(HS_DIAGCROSS, RGB(10, 120, 30)); }},
    };
    const std::pair<const char*, std::function<void(HDC)>> calls[] = {
        {"Rectangle", [](HDC dc) { Rectangle(dc, 3, 4, 61, 42); }},
        {"RoundRect", [](HDC dc) { RoundRect(dc, 5, 30, 90, 78, 22, 15); }},
        {"Ellipse", [](HDC dc) { Ellipse(dc, -10, 10, 57, 91); }},
        {"Arc", [](HDC dc) { Arc(dc, 10, 10, 80, 70, 80, 40, 10, 20); }},
        {"Chord", [](HDC dc) { Chord(dc, 10, 10, 80, 70, 80, 40, 10, 20); }},
        {"Pie", [](HDC dc) { Pie(dc, 30, 4, 92, 76, 60, 40, 34, 76); }},
        {"Polygon turned",
         [](HDC dc) {
             const POINT turned[4] = {{48, 2}, {90, 30}, {50, 76}, {6, 44}};
             Polygon(dc, turned, 4);
         }},
        {"Polyline and LineTo",
         [](HDC dc) {
             const POINT zig[4] = {{2, 70}, {30, 5}, {60, 70}, {94, 3}};
             Polyline(dc, zig, 4);
             MoveToEx(dc, 0, 40, nullptr);
             LineTo(dc, 95, 44);
         }},
        {"PolyBezier path",
         [](HDC dc) {
             BeginPath(dc);
             MoveToEx(dc, 2, 60, nullptr);
             const POINT bez[3] = {{20, 0}, {60, 90}, {90, 8}};
             PolyBezierTo(dc, bez, 3);
             CloseFigure(dc);
             EndPath(dc);
             StrokeAndFillPath(dc);
         }},
        {"thin spike", // its miter reaches far beyond the outline
         [](HDC dc) {
             const POINT spike[3] = {{4, 44}, {60, 48}, {4, 46}};
             Polygon(dc, spike, 3);
         }},
    };
    LOGBRUSH penBrush{BS_SOLID, RGB(120, 20, 60), 0};
    for (const BrushCase& b : brushes)
        for (int width : {0, 1, 5, -7}) // -7: a geometric pen 7 wide with flat ends and miter joins
            for (const auto& [name, call] : calls)
                for (int region : {0, 1, 2}) {
                    // The binding is copied into a capture of its own, since a structured binding
                    // cannot be captured directly before C++20.
                    auto draw = [&, call = call](HDC dc) {
                        // Width 0 still gives a line one pixel wide. Negative widths only select
                        // the geometric pen here; the sign is dropped when it is made.
                        HPEN pen = width >= 0 ? CreatePen(PS_SOLID, width, RGB(120, 20, 60))
                                              : ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER,
                                                             DWORD(-width), &penBrush, 0, nullptr);
                        HBRUSH brush = b.make();
                        HGDIOBJ op = SelectObject(dc, pen), ob = SelectObject(dc, brush);
                        // With the default opaque background mode, yellow fills the gaps between
                        // the hatch lines, so the hatched case writes every pixel of the interior.
                        SetBkColor(dc, RGB(255, 255, 0));
                        call(dc);
                        SelectObject(dc, op);
                        SelectObject(dc, ob);
                        DeleteObject(pen);
                        DeleteObject(brush);
                    };
                    char what[96];
                    std::snprintf(what, sizeof what, "%s, pen %d, %s brush", name, width, b.what);
                    // Unlike the text cases this also passes 2, a clip of one rectangle, which a
                    // route can handle without a multi-part region.
                    ExpectRoutesAgree({what, region, draw});
                }
}

// Runs whose glyphs overlap (bold and italic faces, "ff", "Te", "AV") and runs under clips of
// several rectangles (two apart, a turned rectangle's steps) blend each overlapping pixel once, as
// the layer does; upright and turned, whole and half pixel origins, inside and across the clip.
TEST(Text, OverlappingGlyphsAndClipRegionsGiveTheLayersPixels)
{
    struct FontCase
    {
        const char* face;
        int height, weight;
        bool italic;
        const char* text;
    };
    // The third value is the weight, so the 900 in the italic Arial row means the heaviest face,
    // not a turned text. The turning comes from the escapement loop.
    const FontCase fonts[] = {
        {"Arial", -46, FW_BOLD, false, "Mustermann"},          {"Arial", -54, FW_BOLD, false, "Mustermann"},
        {"Times New Roman", -30, FW_NORMAL, true, "Wolff fj"}, {"Arial", -20, 900, true, "AVATe ffi"},
        {"Courier New", -14, FW_BOLD, false, "W//mm"},         {"Times New Roman", -61, FW_BOLD, true, "fff"},
    };
    // Box clips through the rectangle of ExtTextOut itself, while Apart and Turned select a region
    // into the DC. All are applied inside the drawing, so the helper is told to add no clip.
    enum Clip { None, Box, Apart, Turned };
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(200, 30, 90)};
    const int w = 200, h = 90;
    for (const FontCase& f : fonts)
        for (int escapement : {0, 150})
            for (COLORREF colour : colours)
                for (Clip clip : {None, Box, Apart, Turned})
                    for (bool centred : {false, true}) {
                        auto draw = [&](HDC dc) {
                            LOGFONT lf{};
                            lf.lfHeight = f.height;
                            lf.lfEscapement = lf.lfOrientation = escapement;
                            lf.lfWeight = f.weight;
                            lf.lfItalic = f.italic;
                            std::strncpy(lf.lfFaceName, f.face, LF_FACESIZE - 1);
                            HFONT font = CreateFontIndirect(&lf);
                            HGDIOBJ old = SelectObject(dc, font);
                            SetTextColor(dc, colour);
                            SetBkMode(dc, TRANSPARENT);
                            HRGN rgn = nullptr;
                            if (clip == Apart) {
                                // The two rectangles leave columns 70 to 89 uncovered but share
                                // rows 20 to 59, so one line of text can run out of one, across
                                // the gap and into the other.
                                rgn = CreateRectRgn(0, 0, 70, 60);
                                HRGN b = CreateRectRgn(90, 20, 190, 85);
                                CombineRgn(rgn, rgn, b, RGN_OR);
                                DeleteObject(b);
                            } else if (clip == Turned) {
                                // The slanted edges of the polygon turn into steps, a region of
                                // many narrow rectangles whose borders cut through glyphs.
                                const POINT pts[4] = {{20, 4}, {190, 30}, {178, 86}, {8, 60}};
                                rgn = CreatePolygonRgn(pts, 4, ALTERNATE);
                            }
                            // The DC has no clip yet, so the intersection is the region itself. It
                            // is copied, and the handle is kept only to be deleted after the
                            // drawing.
                            if (rgn) ExtSelectClipRgn(dc, rgn, RGN_AND);
                            if (centred) SetTextAlign(dc, TA_CENTER | TA_BASELINE);
                            const int len = int(std::strlen(f.text));
                            const RECT box{14, 10, 150, 70};
                            if (clip == Box)
                                ExtTextOut(dc, centred ? 95 : 6, centred ? 60 : 8, ETO_CLIPPED, &box, f.text, UINT(len),
                                           nullptr);
                            else
                                TextOut(dc, centred ? 101 : -7, centred ? 62 : 12, f.text, len);
                            SetTextAlign(dc, TA_LEFT | TA_TOP);
                            SelectClipRgn(dc, nullptr);
                            if (rgn) DeleteObject(rgn);
                            SelectObject(dc, old);
                            DeleteObject(font);
                        };
                        char what[128];
                        std::snprintf(what, sizeof what, "%s %d \"%s\" at %d, colour %06lx, clip %d%s", f.face,
                                      f.height, f.text, escapement, static_cast<unsigned long>(colour), int(clip),
                                      centred ? ", centred" : "");
                        ExpectRoutesAgree({what, false, draw}, w, h);
                    }
}

// Glyphs far too large for Qt's cache are kept as masks within a budget for all fonts; four sizes
// of 52 such glyphs, twice over, exceed it, and the masks are dropped and made again.
TEST(Text, LargeGlyphMasksStayRightBeyondTheirBudget)
{
    // The second pass asks for sizes whose masks may have been dropped meanwhile, so it covers
    // making them again as well as making them first.
    for (int pass = 0; pass < 2; ++pass)
        for (int height : {-600, -700, -800, -900}) {
            auto draw = [height](HDC dc) {
                HFONT font = Font("Arial", height);
                HGDIOBJ old = SelectObject(dc, font);
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, RGB(30, 60, 200));
                std::string spaced; // apart, so that every glyph comes from its mask
                for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) spaced += {c, ' '};
                // The start lies far outside the canvas: a height of -600 gives y = -200, so the
                // 96 by 80 window cuts through the inside of the huge glyphs. The string is 104
                // bytes, 52 letters with a space after each.
                TextOut(dc, -250, height / 3, spaced.c_str(), int(spaced.size()));
                SelectObject(dc, old);
                DeleteObject(font);
            };
            char what[32];
            std::snprintf(what, sizeof what, "Arial %d", height);
            ExpectRoutesAgree({what, false, draw});
        }
}

// The painter kept on a surface between calls carries nothing from one call to the next: a run of
// turned and clipped texts and shapes gives the pixels of the same run with every call made on a
// newly started painter (two other surfaces drawn on in between take the kept painters' places).
TEST(Shapes, KeptSurfacePainterStartsEveryCallAfresh)
{
    // The calls may leave DC state behind, such as the background colour of the first one. That is
    // harmless to the comparison, because both compared DCs get the calls in the same order and
    // hold the same state.
    const std::function<void(HDC)> calls[] = {
        [](HDC dc) {
            HFONT font = Font("Arial", -90, 450);
            HGDIOBJ old = SelectObject(dc, font);
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, RGB(250, 240, 120));
            TextOut(dc, 10, 70, "Wolf", 4);
            SelectObject(dc, old);
            DeleteObject(font);
        },
        [](HDC dc) {
            HFONT font = Font("Times New Roman", -24);
            HGDIOBJ old = SelectObject(dc, font);
            const RECT box{20, 20, 60, 40};
            ExtTextOut(dc, 14, 16, ETO_CLIPPED, &box, "Köln", 5, nullptr);
            SelectObject(dc, old);
            DeleteObject(font);
        },
        [](HDC dc) { Rectangle(dc, 3, 4, 90, 75); },
        [](HDC dc) {
            // The clip is removed again within the call, so the ellipse and polygon after it must
            // come out unclipped; a clip that stayed on the painter would show there.
            HRGN clip = CreateRectRgn(12, 8, 70, 50);
            SelectClipRgn(dc, clip);
            DeleteObject(clip);
            RoundRect(dc, 2, 2, 80, 70, 30, 20);
            SelectClipRgn(dc, nullptr);
        },
        [](HDC dc) { Ellipse(dc, -10, 10, 57, 91); },
        [](HDC dc) {
            const POINT turned[4] = {{48, 2}, {90, 30}, {50, 76}, {6, 44}};
            Polygon(dc, turned, 4);
        },
    };
    const int w = 96, h = 80;
    // All four buffers start white with clear top bytes. They are declared before the DCs that
    // draw into them and must not be resized while those exist.
    std::vector<uint32_t> kept(size_t(w) * h, 0xFFFFFFu), fresh(kept), other(kept), another(kept);
    // Makes a DC over the given pixels with a 3-px pen and a solid brush selected. No handle is
    // kept for either; release gets them back from the DC.
    auto surface = [&](std::vector<uint32_t>& pixels) {
        GdiSurfaceDesc d;
        d.pixels = pixels.data();
        d.width = w;
        d.height = h;
        d.stride = 4 * w;
        HDC dc = CreateSurfaceDC(d);
        HPEN pen = CreatePen(PS_SOLID, 3, RGB(120, 20, 60));
        SelectObject(dc, pen);
        SelectObject(dc, CreateSolidBrush(RGB(40, 160, 220)));
        return dc;
    };
    // Selecting the stock objects returns the pen and brush that surface put in, the only way to
    // reach their handles. They are deleted after the DC is gone.
    auto release = [](HDC dc) {
        HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN)),
                brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        DeleteDC(dc);
        DeleteObject(pen);
        DeleteObject(brush);
    };
    HDC a = surface(kept), b = surface(fresh), c = surface(other), d = surface(another);
    // All calls run on one surface in a row, so the painter can be kept from each to the next.
    for (const auto& call : calls) call(a);
    // Drawing on two further surfaces after each call pushes out the painter of b, so its next
    // call begins with a new one.
    for (const auto& call : calls) {
        call(b);
        call(c);
        call(d);
    }
    release(a);
    release(b);
    release(c);
    release(d);
    // Whole values are compared, top bytes included, since both buffers started out the same.
    EXPECT_TRUE(kept == fresh);
    // At least one pixel must have changed, or two untouched buffers would count as a match.
    EXPECT_NE(std::count(kept.begin(), kept.end(), 0xFFFFFFu), w * h);
}
