// Mapping modes, SaveDC/RestoreDC, object lifetime, regions and clipping.
#include "GdiTestSupport.h"
#include "support/CpuTime.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Maps one point to device units and back per case. Device equals (logical - window origin) *
// viewport extent / window extent + viewport origin, and the numbers divide evenly, so the way
// back is exact.
TEST(MappingModes, LogicalAndDeviceConvertBothWays)
{
    // A zero extent means that the mode's own scale is used and the matching set call is skipped.
    struct Case
    {
        const char* name;
        int mode;
        POINT winOrg, vpOrg;
        SIZE winExt, vpExt;
        POINT logical, device;
    };
    // Worked through: text gives 30 - 10 + 5 = 25. In lometric, 254 tenths of a millimetre are one
    // inch, 96 pixels, and y points up, so -508 lands at +192. Anisotropic gives 5 * 20 / 10 + 100
    // = 110 and 9 * 10 / 30 = 3. Isotropic has scales 2 and 0.5 and uses 0.5 on both axes, so 40
    // becomes 20. The flipped case gives 100 - 30 = 70.
    const Case cases[] = {
        {"text with origins", MM_TEXT, {10, 20}, {5, 5}, {1, 1}, {1, 1}, {30, 40}, {25, 25}},
        {"lometric 96 dpi", MM_LOMETRIC, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {254, -508}, {96, 192}},
        {"anisotropic 2:1 x, 1:3 y", MM_ANISOTROPIC, {0, 0}, {100, 0}, {10, 30}, {20, 10}, {5, 9}, {110, 3}},
        {"isotropic keeps the smaller scale", MM_ISOTROPIC, {0, 0}, {0, 0}, {100, 100}, {200, 50}, {40, 40}, {20, 20}},
        {"anisotropic flipped y", MM_ANISOTROPIC, {0, 0}, {0, 100}, {1, 1}, {1, -1}, {7, 30}, {7, 70}},
    };
    for (const Case& c : cases) {
        Canvas cv(4, 4);
        // The mode comes first because choosing a mode can reset the extents. The window extent
        // then precedes the viewport extent, since an isotropic mode adjusts the viewport to the
        // window extent in force.
        SetMapMode(cv.dc, c.mode);
        if (c.winExt.cx) SetWindowExtEx(cv.dc, c.winExt.cx, c.winExt.cy, nullptr);
        if (c.vpExt.cx) SetViewportExtEx(cv.dc, c.vpExt.cx, c.vpExt.cy, nullptr);
        SetWindowOrgEx(cv.dc, c.winOrg.x, c.winOrg.y, nullptr);
        SetViewportOrgEx(cv.dc, c.vpOrg.x, c.vpOrg.y, nullptr);
        POINT p = c.logical;
        ASSERT_TRUE(LPtoDP(cv.dc, &p, 1));
        EXPECT_EQ(p.x, c.device.x) << c.name;
        EXPECT_EQ(p.y, c.device.y) << c.name;
        ASSERT_TRUE(DPtoLP(cv.dc, &p, 1));
        EXPECT_EQ(p.x, c.logical.x) << c.name;
        EXPECT_EQ(p.y, c.logical.y) << c.name;
    }
}

TEST(MappingModes, DrawingFollowsTheMapping)
{
    Canvas c(20, 20, RGB(0, 0, 0));
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowExtEx(c.dc, 1, 1, nullptr);
    SetViewportExtEx(c.dc, 2, 2, nullptr);
    SetViewportOrgEx(c.dc, 4, 4, nullptr);
    RECT r{0, 0, 3, 2};
    FillRect(c.dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // Each unit is two pixels and the origin lies at (4, 4): the right edge is 3 * 2 + 4 = 10 and
    // the bottom 2 * 2 + 4 = 8.
    EXPECT_EQ(c.Extent(RGB(0, 0, 0)), (RECT{4, 4, 10, 8}));
    RECT box;
    GetClipBox(c.dc, &box);
    // The clip box is reported in logical units: the device range 0 to 20 becomes (0 - 4) / 2 = -2
    // to (20 - 4) / 2 = 8.
    EXPECT_EQ(box, (RECT{-2, -2, 8, 8}));
}

// Saves two nested states and unwinds them, first by the relative index -1, then by the absolute
// index that SaveDC returned.
TEST(SaveRestore, RestoresEveryAttributeAndNegativeIndexes)
{
    Canvas c(4, 4);
    HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    SetTextColor(c.dc, RGB(9, 9, 9));
    int first = SaveDC(c.dc);
    HGDIOBJ before = SelectObject(c.dc, pen);
    SetTextColor(c.dc, RGB(7, 7, 7));
    SetBkMode(c.dc, TRANSPARENT);
    SetROP2(c.dc, R2_XORPEN);
    SetMapMode(c.dc, MM_LOMETRIC);
    // The bottom is -1 because y points up in the lometric mode set just before.
    IntersectClipRect(c.dc, 0, 0, 1, -1);
    int second = SaveDC(c.dc);
    EXPECT_EQ(second, first + 1);
    SetTextColor(c.dc, RGB(5, 5, 5));
    // -1 names the latest save, so this undoes just the colour change made after it; the other
    // changes belong to the first save.
    ASSERT_TRUE(RestoreDC(c.dc, -1));
    EXPECT_EQ(GetTextColor(c.dc), RGB(7, 7, 7));
    ASSERT_TRUE(RestoreDC(c.dc, first));
    EXPECT_EQ(GetTextColor(c.dc), RGB(9, 9, 9));
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
    EXPECT_EQ(GetROP2(c.dc), R2_COPYPEN);
    EXPECT_EQ(GetMapMode(c.dc), MM_TEXT);
    // The earlier pen is selected again, which leaves the test's own pen out of the DC and lets
    // DeleteObject free it below.
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), before);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    // Zero means that the DC has no clip region, so the intersection made after the first save is
    // gone too. The probe must be an existing region even though nothing is copied into it.
    EXPECT_EQ(GetClipRgn(c.dc, probe), 0);
    EXPECT_FALSE(RestoreDC(c.dc, -1)); // nothing saved any more
    DeleteObject(probe);
    EXPECT_TRUE(DeleteObject(pen));
}

// Follows a bitmap through deletion while selected: the delete reports success, the object goes on
// working in the DC, and deselecting it is what frees it.
TEST(ObjectLifetime, DeletingASelectedBitmapKeepsItUntilDeselected)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(dc, 8, 8);
    HGDIOBJ old = SelectObject(dc, bm);
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_EQ(GetObjectType(bm), OBJ_BITMAP);
    EXPECT_TRUE(PatBlt(dc, 0, 0, 8, 8, WHITENESS));
    EXPECT_EQ(GetPixel(dc, 7, 7), RGB(255, 255, 255));
    SelectObject(dc, old);
    EXPECT_EQ(GetObjectType(bm), 0); // freed now
    // Invalid and stale handles are refused, not followed.
    EXPECT_EQ(SelectObject(dc, bm), nullptr);
    EXPECT_FALSE(DeleteObject(bm));
    EXPECT_EQ(GetObject(bm, 0, nullptr), 0);
    // A bitmap handle passed as a DC must be turned down by the lookup, not used as if it pointed
    // to a DC.
    EXPECT_FALSE(BitBlt(reinterpret_cast<HDC>(bm), 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    // Deleting a stock object reports success but has no effect, so code that deletes whatever
    // brush it holds keeps working.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))); // stock objects stay
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    DeleteDC(dc);
    EXPECT_EQ(GetObjectType(dc), 0);
}

// Each thread keeps the handles it looked up lately: one deleted on another thread is refused
// here all the same, and one deleted here while others stay known leaves those usable.
TEST(ObjectLifetime, HandlesDeletedOnAnyThreadAreRefused)
{
    // Stays alive through both rounds and shows that removing another handle does not disturb this
    // one.
    HBRUSH kept = CreateSolidBrush(RGB(4, 5, 6));
    for (bool elsewhere : {false, true}) {
        HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
        // These lookups make both handles known to this thread before the deletion. Without them
        // the checks below would not meet a remembered handle.
        ASSERT_EQ(GetObjectType(b), OBJ_BRUSH);
        ASSERT_EQ(GetObjectType(kept), OBJ_BRUSH);
        // Joining at once ensures that the deletion on the other thread is complete before this
        // thread asks again.
        if (elsewhere)
            std::thread([b] { DeleteObject(b); }).join();
        else
            DeleteObject(b);
        LOGBRUSH lb{};
        EXPECT_EQ(GetObjectType(b), 0) << elsewhere;
        EXPECT_EQ(GetObject(b, sizeof lb, &lb), 0) << elsewhere;
        ASSERT_EQ(GetObject(kept, sizeof lb, &lb), int(sizeof lb)) << elsewhere;
        EXPECT_EQ(lb.lbColor, RGB(4, 5, 6));
    }
    DeleteObject(kept);
}

// A page's worth of handles, looked up, then every other one deleted here or on another thread:
// the rest keep their own objects, the deleted ones are refused.
TEST(ObjectLifetime, ManyKnownHandlesOutliveRemovalsOfOthers)
{
    for (bool elsewhere : {false, true}) {
        std::vector<HBRUSH> brushes;
        // The colour encodes the index, so a handle that leads to the wrong object is noticed:
        // number 300 gets RGB(44, 1, 7), since 300 = 256 + 44.
        for (int i = 0; i < 600; ++i) brushes.push_back(CreateSolidBrush(RGB(i % 256, i / 256, 7)));
        for (HBRUSH b : brushes) ASSERT_EQ(GetObjectType(b), OBJ_BRUSH);
        // Deletes the odd positions, which leaves a surviving neighbour beside each removed
        // handle.
        auto dropOdd = [&] {
            for (size_t i = 1; i < brushes.size(); i += 2) DeleteObject(brushes[i]);
        };
        if (elsewhere)
            std::thread(dropOdd).join();
        else
            dropOdd();
        for (size_t i = 0; i < brushes.size(); ++i) {
            LOGBRUSH lb{};
            if (i % 2) {
                EXPECT_EQ(GetObject(brushes[i], sizeof lb, &lb), 0) << i << elsewhere;
                continue;
            }
            ASSERT_EQ(GetObject(brushes[i], sizeof lb, &lb), int(sizeof lb)) << i << elsewhere;
            EXPECT_EQ(lb.lbColor, RGB(i % 256, i / 256, 7)) << i << elsewhere;
            DeleteObject(brushes[i]);
        }
    }
}

// The second DC gets a null result while the first holds the bitmap, and can select it once the
// first has let it go.
TEST(ObjectLifetime, ABitmapIsSelectedIntoOneDcAtATime)
{
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(a, 2, 2);
    HGDIOBJ old = SelectObject(a, bm);
    EXPECT_EQ(SelectObject(b, bm), nullptr);
    SelectObject(a, old);
    HGDIOBJ oldB = SelectObject(b, bm);
    EXPECT_NE(oldB, nullptr);
    // Deselecting first means that the deletion below takes effect at once instead of being put
    // off.
    SelectObject(b, oldB);
    DeleteObject(bm);
    DeleteDC(a);
    DeleteDC(b);
}

// Reads back the records of a DIB section, a pen and a font; GetObject returns the number of bytes
// it wrote.
TEST(ObjectRecords, GetObjectDescribesEachKind)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 5, 3, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP sec = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    DIBSECTION ds{};
    ASSERT_EQ(GetObject(sec, sizeof ds, &ds), int(sizeof ds));
    // Five pixels of 24 bits take 15 bytes, and DIB rows are padded to a multiple of four, which
    // makes 16.
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 16);
    // The record must name the same memory that CreateDIBSection handed out, since callers write
    // pixels through either pointer.
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBmih.biHeight, 3);
    LOGPEN lp{};
    HPEN pen = CreatePen(PS_DASH, 1, RGB(4, 5, 6));
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(lp.lopnColor, RGB(4, 5, 6));
    LOGFONT lf{};
    ASSERT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf), int(sizeof lf));
    EXPECT_GT(lf.lfHeight, 0);
    DeleteObject(pen);
    DeleteObject(sec);
}

TEST(Regions, CombinationsOffsetsAndPointTests)
{
    // The squares overlap in 5 to 10 on both axes. The third region is just a destination, because
    // CombineRgn needs an existing one.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), r = CreateRectRgn(0, 0, 0, 0);
    struct Case
    {
        int mode;
        int type;
        RECT box;
        POINT in, out;
    };
    // The outside points tell the modes apart. For OR, (12, 2) lies in the bounding box but in
    // neither square; for XOR and DIFF, (7, 7) is in the overlap that gets removed; for COPY, (10,
    // 10) shows that right and bottom edges do not belong to the region.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {9, 9}, {10, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(r, a, b, c.mode), c.type) << c.mode;
        RECT box;
        GetRgnBox(r, &box);
        EXPECT_EQ(box, c.box) << c.mode;
        EXPECT_TRUE(PtInRegion(r, c.in.x, c.in.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(r, c.out.x, c.out.y)) << c.mode;
    }
    // The last case left a copy of the first square in r, so the order of the table matters here.
    // Moved by (3, -2) it spans 3 to 13 and -2 to 8, which takes in (12, 7) but no longer (2, 2).
    EXPECT_EQ(OffsetRgn(r, 3, -2), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(r, 12, 7));
    EXPECT_FALSE(PtInRegion(r, 2, 2));
    RECT probe{12, -5, 20, -1};
    // The overlap is a single pixel, column 12 of row -2, so an edge taken one off in either
    // direction would miss it.
    EXPECT_TRUE(RectInRegion(r, &probe));
    // Region data round trip.
    CombineRgn(r, a, b, RGN_OR);
    // The first call, without a buffer, returns the size needed; the second fills a block of that
    // size.
    DWORD size = GetRegionData(r, 0, nullptr);
    std::vector<char> data(size);
    ASSERT_EQ(GetRegionData(r, size, reinterpret_cast<RGNDATA*>(data.data())), size);
    HRGN back = ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(data.data()));
    EXPECT_TRUE(EqualRgn(back, r));
    // A block announcing more rectangles than it holds is refused.
    reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount += 1;
    EXPECT_EQ(ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(data.data())), nullptr);
    // So is a header that claims to be longer than the block.
    reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount -= 1;
    // The count was put back first, so the header size is the sole wrong value in the block.
    reinterpret_cast<RGNDATA*>(data.data())->rdh.dwSize = size + 64;
    EXPECT_EQ(ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(data.data())), nullptr);
    HRGN e = CreateEllipticRgn(0, 0, 10, 10);
    EXPECT_TRUE(PtInRegion(e, 5, 5));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    GetRgnBox(e, &probe);
    EXPECT_EQ(probe, (RECT{0, 0, 10, 10}));
    for (HRGN h : {a, b, r, back, e}) DeleteObject(h);
}

// A polygon that is a rectangle along the axes covers the pixels of the rectangle region, as the
// same outline with one more corner on a side (worked out row by row) does; near misses do not.
TEST(Regions, UprightRectangularPolygonsCoverTheirRectangle)
{
    // The last member says whether the outline is an upright rectangle; if not, its region must
    // differ from that of the box.
    const struct
    {
        const char* name;
        std::vector<POINT> pts;
        RECT box;
        bool rectangle;
    } cases[] = {
        {"clockwise", {{2, 3}, {12, 3}, {12, 9}, {2, 9}}, {2, 3, 12, 9}, true},
        {"counter-clockwise, first corner repeated", {{2, 3}, {2, 9}, {12, 9}, {12, 3}, {2, 3}}, {2, 3, 12, 9}, true},
        {"from the lower right, negative", {{5, 4}, {-7, 4}, {-7, -6}, {5, -6}}, {-7, -6, 5, 4}, true},
        {"no width", {{4, 1}, {4, 1}, {4, 8}, {4, 8}}, {4, 1, 4, 8}, true},
        {"a corner off by one", {{2, 3}, {12, 3}, {12, 9}, {3, 9}}, {2, 3, 12, 9}, false},
        {"a fifth corner", {{2, 3}, {12, 3}, {12, 9}, {2, 9}, {3, 4}}, {2, 3, 12, 9}, false},
    };
    for (const auto& c : cases)
        for (int mode : {ALTERNATE, WINDING}) {
            HRGN rgn = CreatePolygonRgn(c.pts.data(), int(c.pts.size()), mode);
            HRGN rect = CreateRectRgnIndirect(&c.box);
            ASSERT_NE(rgn, nullptr) << c.name;
            // Both fill modes must agree here, because these outlines do not cross themselves. The
            // outline without width yields an empty region, equal to that of its empty box.
            EXPECT_EQ(bool(EqualRgn(rgn, rect)), c.rectangle) << c.name << ", mode " << mode;
            if (c.rectangle) {
                std::vector<POINT> more = c.pts;
                // Puts the midpoint of the first side after the first corner: for the clockwise
                // case (7, 3) goes between (2, 3) and (12, 3). The shape is unchanged, but it no
                // longer has the plain four-corner form.
                more.insert(more.begin() + 1, POINT{(c.pts[0].x + c.pts[1].x) / 2, (c.pts[0].y + c.pts[1].y) / 2});
                HRGN rows = CreatePolygonRgn(more.data(), int(more.size()), mode);
                EXPECT_TRUE(EqualRgn(rgn, rows)) << c.name << ", mode " << mode;
                DeleteObject(rows);
            }
            DeleteObject(rgn);
            DeleteObject(rect);
        }
}

// Regions of paths are kept between calls: the same outline gives the region a fresh scan gives,
// and outlines that differ in one point, the fill mode or the DC's extent never share one.
TEST(Regions, KeptPathRegionsMatchAFreshScan)
{
    // Makes 100 different triangles to push out earlier outlines, so that the next request has to
    // be computed anew.
    auto forget = [] { // more outlines than are kept
        for (int i = 0; i < 100; ++i) {
            const POINT p[3] = {{i, 0}, {i + 7, 3}, {i, 9}};
            DeleteObject(CreatePolygonRgn(p, 3, ALTERNATE));
        }
    };
    // The sides cross, so the middle is a hole with ALTERNATE and filled with WINDING.
    const std::vector<POINT> star = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
    // Near duplicates: the second triangle differs from the first by one in a single coordinate,
    // the third is the first moved right by one, and the two stars differ just in the fill mode.
    const struct
    {
        std::vector<POINT> pts;
        int mode;
    } polygons[] = {
        {{{1, 1}, {30, 4}, {9, 25}}, ALTERNATE},
        {{{1, 1}, {30, 4}, {9, 26}}, ALTERNATE},
        {{{2, 1}, {31, 4}, {10, 25}}, ALTERNATE},
        {star, ALTERNATE},
        {star, WINDING},
    };
    auto polygon = [&](size_t i) {
        return CreatePolygonRgn(polygons[i].pts.data(), int(polygons[i].pts.size()), polygons[i].mode);
    };
    // An ellipse reaching past both DCs: its region ends at the DC's extent.
    Canvas small(20, 20), large(40, 40);
    auto ellipse = [](HDC dc) {
        BeginPath(dc);
        Ellipse(dc, -10, -10, 50, 45);
        EndPath(dc);
        return PathToRegion(dc);
    };
    // Holds reference regions in a fixed order: 0 to 4 are the polygons, 5 and 6 the ellipse on
    // the small and the large DC. The checks below index it by these positions.
    std::vector<HRGN> fresh;
    for (size_t i = 0; i < std::size(polygons); ++i) {
        forget();
        fresh.push_back(polygon(i));
    }
    forget();
    fresh.push_back(ellipse(small.dc));
    forget();
    fresh.push_back(ellipse(large.dc));
    // The second pass repeats requests made moments before in the first, so kept regions get
    // compared as well as new ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < std::size(polygons); ++i) {
            HRGN again = polygon(i);
            EXPECT_TRUE(EqualRgn(again, fresh[i])) << "polygon " << i << ", pass " << pass;
            DeleteObject(again);
        }
        for (int k = 0; k < 2; ++k) {
            HRGN again = ellipse(k ? large.dc : small.dc);
            EXPECT_TRUE(EqualRgn(again, fresh[std::size(polygons) + k])) << "ellipse " << k << ", pass " << pass;
            DeleteObject(again);
        }
    }
    // Guards the comparisons above: if the references were equal, a mix-up of fill mode or DC
    // extent would go unnoticed.
    EXPECT_FALSE(EqualRgn(fresh[3], fresh[4]));
    EXPECT_FALSE(EqualRgn(fresh[5], fresh[6]));
    for (HRGN r : fresh) DeleteObject(r);
}

TEST(Clipping, ToARegionAndToAPath)
{
    Canvas c(20, 20, RGB(0, 0, 0));
    HRGN r = CreateRectRgn(2, 2, 8, 8);
    EXPECT_EQ(SelectClipRgn(c.dc, r), SIMPLEREGION);
    // Cutting a hole makes the region complex but leaves its bounding box as it was, which is why
    // the box below is still 2 to 8.
    EXPECT_EQ(ExcludeClipRect(c.dc, 4, 4, 6, 6), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{2, 2, 8, 8}));
    // Paints the whole canvas, so the pixels that stay black show what the clip kept out.
    PatBlt(c.dc, 0, 0, 20, 20, WHITENESS);
    EXPECT_EQ(c.At(2, 2), RGB(255, 255, 255));
    EXPECT_EQ(c.At(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(c.At(8, 8), RGB(0, 0, 0));
    // A triangle path as the clip.
    c.Fill(0);
    // Removes the region clip, so the triangle below is judged without it.
    SelectClipRgn(c.dc, nullptr);
    BeginPath(c.dc);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 16, 0);
    LineTo(c.dc, 0, 16);
    CloseFigure(c.dc);
    EndPath(c.dc);
    ASSERT_TRUE(SelectClipPath(c.dc, RGN_COPY));
    PatBlt(c.dc, 0, 0, 20, 20, WHITENESS);
    EXPECT_EQ(c.At(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(c.At(10, 10), RGB(0, 0, 0));
    // Pixels count by their centres against the line x + y = 16: here 12.5 + 1.5 = 14 is inside,
    // while (1, 15) gives 1.5 + 15.5 = 17 and is outside.
    EXPECT_EQ(c.At(12, 1), RGB(255, 255, 255));
    EXPECT_EQ(c.At(1, 15), RGB(0, 0, 0)); // below the hypotenuse's pixel centres
    DeleteObject(r);
}

// A path far larger than the DC is turned into a clip only over the DC's extent: quick, and the
// same pixels as a path of the DC's size.
TEST(Clipping, AHugePathCostsOnlyWhatTheDcHolds)
{
    Canvas c(20, 20, RGB(0, 0, 0));
    // The long side runs along x + y = 200000000, far beyond the canvas, so the triangle covers
    // the 20 by 20 pixels completely.
    auto hugeTriangle = [&] {
        BeginPath(c.dc);
        MoveToEx(c.dc, -100000000, -100000000, nullptr);
        LineTo(c.dc, 300000000, -100000000);
        LineTo(c.dc, -100000000, 300000000);
        CloseFigure(c.dc);
        EndPath(c.dc);
    };
    // CPU time of the process is measured instead of elapsed time, so waiting for a busy machine
    // does not count against the limit.
    const double start = CpuSeconds(CpuClock::Process);
    hugeTriangle();
    ASSERT_TRUE(SelectClipPath(c.dc, RGN_COPY));
    PatBlt(c.dc, 0, 0, 20, 20, WHITENESS);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(c.At(x, y), RGB(255, 255, 255)) << x << "," << y;
    // Selecting the clip used up the path, so it has to be built again before PathToRegion can
    // convert it.
    hugeTriangle();
    HRGN r = PathToRegion(c.dc);
    ASSERT_NE(r, nullptr);
    RECT box;
    EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
    // The region is cut to the DC's extent instead of keeping the path's huge coordinates.
    EXPECT_EQ(box, (RECT{0, 0, 20, 20}));
    DeleteObject(r);
    EXPECT_LT(CpuSeconds(CpuClock::Process) - start, 5.0);
}

// Draws into memory the test owns, through a DC made from a descriptor, and watches the change
// callback. The pixel vector and the record behind the context pointer must outlive the DC.
TEST(SurfaceDc, DrawsIntoCallerPixelsAndReportsChanges)
{
    std::vector<uint32_t> px(10 * 5, 0);
    struct Seen
    {
        RECT r{0, 0, 0, 0};
        int calls = 0;
    } seen;
    GdiSurfaceDesc desc;
    desc.pixels = px.data();
    desc.width = 10;
    desc.height = 5;
    // Given in bytes, not pixels: 10 pixels of 4 bytes.
    desc.stride = 40;
    desc.context = &seen;
    // The lambda captures nothing, so that it can serve as a plain function pointer; its state
    // arrives through the context pointer.
    desc.onChanged = [](void* ctx, const RECT& r) {
        auto* s = static_cast<Seen*>(ctx);
        s->r = r;
        ++s->calls;
    };
    HDC dc = CreateSurfaceDC(desc);
    ASSERT_EQ(GetObjectType(dc), OBJ_DC);
    RECT r{1, 1, 4, 3};
    FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // Index 11 is pixel (1, 1), the first one filled; index 34 is (4, 3), just past the exclusive
    // right and bottom edges. The mask leaves the top byte out of the comparison.
    EXPECT_EQ(px[1 * 10 + 1] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px[3 * 10 + 4] & 0xFFFFFF, 0u);
    // One fill gives one report, and its rectangle matches the filled area.
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.r, r);
    // A system clip (the paint region) limits drawing and the clip box.
    HRGN upd = CreateRectRgn(5, 0, 10, 5);
    GdiSetSystemClip(dc, upd);
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{5, 0, 10, 5}));
    PatBlt(dc, 0, 0, 10, 5, WHITENESS);
    // The fill asked for the full surface, but column 0 lies left of the clip and stays black,
    // while column 9 is inside and turns white.
    EXPECT_EQ(px[0] & 0xFFFFFF, 0u);
    EXPECT_EQ(px[9] & 0xFFFFFF, 0xFFFFFFu);
    DeleteObject(upd);
    DeleteDC(dc);
}

} // namespace
