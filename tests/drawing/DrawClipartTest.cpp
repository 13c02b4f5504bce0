// Cliparts on a page: the masked pair on white and coloured pages, the window of a mat, the
// tracking minimum, the turned placeholder and the copies; drawn by a group through an explicit
// mapping.
#include "DrawTestSupport.h"
#include "MatAlbumFixture.h"

#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "resources/Clipart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

const COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kBlue = RGB(0, 0, 255);

// A picture of one colour on the left half and another on the right.
CPictureInfo* Halves(int w, int h, COLORREF left, COLORREF right)
{
    CPictureInfo* p = SolidPicture(w, h, left);
    const DWORD stride = DWORD((w * 3 + 3) & ~3);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) {
            BYTE* px = p->GetBits() + size_t(y) * stride + 3 * size_t(x);
            px[0] = GetBValue(right), px[1] = GetGValue(right), px[2] = GetRValue(right);
        }
    return p;
}

// A loaded clipart: red on the left half, transparent on the right.
class TestClipart : public CClipart
{
public:
    TestClipart()
    {
        m_pImage = Halves(20, 20, kRed, kWhite);
        m_pMask = Halves(20, 20, kWhite, kBlack);
    }
};

// A loaded clipart of one colour that covers all of its rectangle.
class SolidClipart : public CClipart
{
public:
    explicit SolidClipart(COLORREF c)
    {
        m_pImage = SolidPicture(20, 20, c);
        m_pMask = SolidPicture(20, 20, kWhite);
    }
};

// The smallest rectangle holding every pixel of the colour (right and bottom exclusive).
CRect BoxOf(const TestSurface& s, COLORREF c)
{
    CRect box(1 << 20, 1 << 20, -1, -1);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) == c) {
                box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

void Fill(TestSurface& s, COLORREF c)
{
    HBRUSH b = ::CreateSolidBrush(c);
    RECT r{0, 0, s.Width(), s.Height()};
    ::FillRect(s.dc.m_hDC, &r, b);
    ::DeleteObject(b);
}

} // namespace

TEST(DrawClipart, MaskedPairOnWhiteAndColouredPages)
{
    CDrawClipart obj(CRect(10, 10, 90, 90), new TestClipart);
    ASSERT_TRUE(obj.IsPictureLoaded());
    for (COLORREF page : {kWhite, kBlue}) {
        TestSurface s(100, 100);
        Fill(s, page);
        EXPECT_TRUE(obj.Draw(CRect(0, 0, 100, 100), &s.dc));
        EXPECT_EQ(s.At(25, 50), kRed);
        EXPECT_EQ(s.At(75, 50), page); // transparent half shows the page
        EXPECT_EQ(s.At(5, 5), page);
    }
    EXPECT_FALSE(obj.GetRendered().IsValid()); // unturned: the clipart's own pictures
    obj.SetAngle(3600);
    EXPECT_FALSE(obj.GetRendered().IsValid());
    obj.SetAngle(900);
    EXPECT_TRUE(obj.GetRendered().IsValid());
    std::unique_ptr<CDrawClipart> copy(static_cast<CDrawClipart*>(obj.Clone()));
    EXPECT_TRUE(copy->GetRendered().IsValid());
    EXPECT_EQ(copy->GetAngle(), 900);
    EXPECT_NE(copy->GetClipart(), obj.GetClipart());
    TestSurface s(100, 100);
    obj.DrawScaled(&s.dc, 1.0f, 1.0f);
    EXPECT_GT(s.CountOf(kRed), 1000);
    EXPECT_GT(s.CountOf(kWhite), 1000);
}

TEST(DrawClipart, TrackingKeepsAtLeast21Units)
{
    const struct
    {
        CRect r;
        bool taken;
    } cases[] = {{CRect(0, 0, 21, 21), true},
                 {CRect(0, 0, 20, 50), false},
                 {CRect(0, 0, 50, 20), false},
                 {CRect(50, 50, 29, 0), true},
                 {CRect(50, 50, 30, 0), false}};
    for (const auto& c : cases) {
        CDrawClipart obj(CRect(0, 0, 100, 100), nullptr);
        obj.TrackTo(c.r, nullptr);
        EXPECT_EQ(obj.GetTrackRect() == c.r, c.taken) << c.r.left << "," << c.r.right;
    }
    CDrawClipart locked(CRect(0, 0, 100, 100), nullptr);
    locked.SetLocked(true);
    locked.SetTrackRect(CRect(0, 0, 40, 40));
    EXPECT_EQ(locked.GetTrackRect(), CRect(0, 0, 40, 40));
}

TEST(DrawClipart, PlaceholderTurnedOnScreenNothingInPreviews)
{
    CDrawClipart obj(CRect(20, 40, 80, 60), new CClipart);
    obj.SetAngle(900);
    TestSurface screen(100, 100);
    HRGN callers = ::CreateRectRgn(0, 0, 100, 100);
    ::SelectClipRgn(screen.dc.m_hDC, callers);
    obj.DrawContent(&screen.dc, CRect(0, 0, 100, 100), 0);
    HRGN probe = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetClipRgn(screen.dc.m_hDC, probe), 1); // the caller's clip is back
    ::DeleteObject(probe);
    ::DeleteObject(callers);
    // Turned a quarter: the placeholder stands upright, 20 wide and 60 high around (50, 50).
    int inside = 0, beside = 0;
    for (int y = 22; y < 78; ++y)
        for (int x = 42; x < 58; ++x) inside += screen.At(x, y) != kWhite;
    for (int y = 42; y < 58; ++y)
        for (int x = 20; x < 38; ++x) beside += screen.At(x, y) != kWhite;
    EXPECT_GT(inside, 50);
    EXPECT_EQ(beside, 0);
    TestSurface preview(100, 100);
    obj.DrawScaled(&preview.dc, 1.0f, 1.0f);
    EXPECT_TRUE(preview.IsAllWhite());
    TestSurface printed(100, 100);
    obj.Draw(CRect(0, 0, 100, 100), &printed.dc);
    EXPECT_TRUE(printed.IsAllWhite());
    CDrawClipart none;
    EXPECT_FALSE(none.LoadFromScratch(3, 0));
}

TEST(DrawClipart, ArchiveRoundTrip)
{
    CDrawClipart obj(CRect(1, 2, 50, 60), new CClipart);
    const std::vector<BYTE> bytes = ArchiveBytes(obj, "4.0");
    CDrawClipart back;
    LoadFromBytes(back, bytes, "4.0");
    EXPECT_NE(back.GetClipart(), nullptr);
    EXPECT_FALSE(back.HasClipartFrame());
    EXPECT_EQ(back.GetPosition(), CRect(1, 2, 50, 60));
}

class ClipartInMat : public MatAlbumFixture
{};

TEST_F(ClipartInMat, WindowMapping)
{
    // The window is one frame pixel wider and higher than the inner rectangle, the extra pixel
    // before it from frame pixel 2 on, else after it; offsets and sizes scale separately and
    // truncate. The frame pictures are 200 x 300.
    const struct
    {
        const char* definition;
        CRect position;
        CRect window;
    } cases[] = {
        {"0\n0\n10\n12\n189\n250\nrect\n", CRect(0, 0, 400, 600), CRect(18, 22, 378, 500)},
        {"0\n0\n1\n0\n150\n100\nrect\n", CRect(100, 50, 300, 350), CRect(101, 50, 251, 151)},
        {"0\n0\n2\n2\n198\n298\nrect\n", CRect(0, 0, 100, 150), CRect(0, 0, 98, 148)},
        {"0\n0\n10\n12\n189\n250\nrect\n", CRect(0, 0, 333, 333), CRect(14, 12, 313, 277)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        const std::string name = "Klar" + std::to_string(n++) + ".bmp";
        WriteClearMat(name.c_str(), c.definition);
        CMat* mat = LoadedMat(name.c_str());
        EXPECT_EQ(mat->MapInnerRect(c.position), c.window);
        CDrawClipart obj(c.position, new SolidClipart(kBlue));
        obj.SetFrame(mat);
        TestSurface s(420, 620);
        obj.DrawContent(&s.dc, CRect(0, 0, 420, 620), 0);
        EXPECT_EQ(BoxOf(s, kBlue), c.window);
        TestSurface preview(420, 620);
        obj.DrawScaled(&preview.dc, 1.0f, 1.0f);
        EXPECT_EQ(BoxOf(preview, kBlue), c.window);
    }
}

namespace {

// A clipart with a patterned picture and a patterned (soft) mask.
class PatternClipart : public CClipart
{
public:
    // A mask of grey levels, or of black and white alone.
    PatternClipart(int imageSeed, int maskSeed, bool bBlackAndWhite = false)
    {
        m_pImage = PatternPicture(40, 30, imageSeed);
        m_pMask = PatternPicture(40, 30, maskSeed);
        if (!bBlackAndWhite) return;
        const DWORD stride = DWORD((40 * 3 + 3) & ~3);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                BYTE* px = m_pMask->GetBits() + size_t(y) * stride + 3 * size_t(x);
                px[0] = px[1] = px[2] = (px[1] & 0x40) ? 255 : 0;
            }
    }
};

} // namespace

// Straight and turned cliparts with grey and with black-and-white masks over a striped page, on
// the screen and on a 300-dpi printer band, combined in one pass on 32-bit pages from the parts
// kept by earlier draws at the device's scale: the colours of the two transfers on a 24-bit page,
// whole and clipped, and after every kind of change those of a new object in the same state.
TEST(DrawClipart, KeptPartsFollowEveryChange)
{
    struct State
    {
        CRect r;
        int angle, imageSeed;
        bool blackAndWhite;
    };
    auto make = [](const State& s) {
        auto obj = std::make_unique<CDrawClipart>(s.r, new PatternClipart(s.imageSeed, 3, s.blackAndWhite));
        EXPECT_TRUE(obj->LoadResources());
        if (s.angle) obj->SetAngle(s.angle);
        return obj;
    };
    for (const PageScale& scale : kPageScales) {
        SCOPED_TRACE(scale.name);
        const int w = scale.Device(220), h = scale.Device(160);
        auto draw = [&](CDrawClipart& obj, CDC& dc, const CRect& clip) {
            for (int y = 0; y < h; y += 5) dc.FillSolidRect(0, y, w, 2, RGB(y, 200 - y, 60));
            scale.Apply(dc);
            obj.Draw(clip, &dc);
        };
        auto colours32 = [&](CDrawClipart& obj, const CRect& clip) {
            TestSurface s(w, h, scale.technology, scale.dpi);
            draw(obj, s.dc, clip);
            return ColoursOf(s);
        };
        auto colours24 = [&](CDrawClipart& obj, const CRect& clip) {
            return ColoursOn24BitPage(w, h, [&](CDC& dc) { draw(obj, dc, clip); });
        };
        const CRect whole(0, 0, 220, 160), clipped(35, 40, 90, 77);

        for (const int kind : {0, 1, 2, 3}) {
            const int angle = kind % 2 ? 350 : 0;
            const bool blackAndWhite = kind >= 2;
            SCOPED_TRACE(testing::Message() << "angle " << angle << ", black and white " << blackAndWhite);
            State state{CRect(20, 30, 110, 95), angle, 1, blackAndWhite};
            std::unique_ptr<CDrawClipart> kept = make(state);
            for (const CRect& clip : {whole, clipped, whole})
                EXPECT_EQ(colours32(*kept, clip), colours24(*make(state), clip)) << clip.left;
            const struct
            {
                const char* change;
                std::function<void(CDrawClipart&, State&)> apply;
            } changes[] = {
                {"move",
                 [](CDrawClipart& o, State& s) {
                     s.r.OffsetRect(31, 17);
                     o.MoveTo(s.r, nullptr);
                 }},
                {"resize",
                 [](CDrawClipart& o, State& s) {
                     s.r.right += 19;
                     s.r.bottom -= 11;
                     o.SetTrackRect(s.r);
                     o.CommitTrackRect();
                 }},
                {"turn",
                 [](CDrawClipart& o, State& s) {
                     s.angle += 450;
                     o.SetAngle(s.angle);
                 }},
                {"picture",
                 [](CDrawClipart& o, State& s) {
                     s.imageSeed = 8;
                     o.SetClipart(new PatternClipart(8, 3, s.blackAndWhite));
                 }},
            };
            for (const auto& c : changes) {
                c.apply(*kept, state);
                EXPECT_EQ(colours32(*kept, whole), colours32(*make(state), whole)) << c.change;
            }
            std::unique_ptr<CDrawClipart> clone(static_cast<CDrawClipart*>(kept->Clone()));
            state.r.right -= 25;
            clone->SetTrackRect(state.r);
            clone->CommitTrackRect();
            EXPECT_EQ(colours32(*clone, whole), colours32(*make(state), whole));
            EXPECT_NE(colours32(*clone, whole), colours32(*kept, whole));
        }
    }
}

// Printing records the page and plays it onto bands: the kept pairs come out as drawn on the band.
TEST(DrawClipart, RecordedPageGivesTheBandsPixels)
{
    for (const int kind : {0, 1, 2, 3}) {
        const int angle = kind % 2 ? 350 : 0;
        SCOPED_TRACE(kind);
        CDrawClipart obj(CRect(20, 30, 150, 120), new PatternClipart(4, 3, kind >= 2));
        ASSERT_TRUE(obj.LoadResources());
        if (angle) obj.SetAngle(angle);
        const auto [direct, played] = DirectAndPlayedOnBand(240, 180, [&](CDC& dc) {
            dc.FillSolidRect(0, 40, 240, 90, RGB(200, 30, 30));
            kPageScales[1].Apply(dc);
            obj.Draw(CRect(0, 0, 200, 150), &dc);
        });
        EXPECT_EQ(played, direct);
    }
}

// ---- drawing through an explicit mapping --------------------------------------------------------

namespace {

std::unique_ptr<CDrawGroup> GroupOf(CDrawObj* pMember)
{
    CDrawObjList list;
    list.AddTail(pMember);
    return std::make_unique<CDrawGroup>(list);
}

std::vector<COLORREF> PixelsOf(const TestSurface& s)
{
    std::vector<COLORREF> v;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) v.push_back(s.At(x, y));
    return v;
}

} // namespace

// A group hands the mapping to its clipart: page units scaled and moved to the destination's
// corner, mirrored at its right edge, turned half round its centre.
TEST(DrawClipart, GroupDrawsItsClipartThroughTheMapping)
{
    const struct
    {
        const char* what;
        CRect dest;
        double sx, sy;
        DWORD options;
        CRect box;
    } cases[] = {
        {"as it lies", CRect(0, 0, 1000, 1000), 1.0, 1.0, 0, CRect(100, 150, 200, 300)},
        {"scaled and moved", CRect(10, 20, 1000, 1000), 2.0, 1.5, 0, CRect(210, 245, 410, 470)},
        {"mirrored", CRect(0, 0, 1000, 1000), 1.0, 1.0, 1, CRect(800, 150, 900, 300)},
        {"turned half round", CRect(0, 0, 1000, 1000), 1.0, 1.0, 4, CRect(800, 700, 900, 850)},
        {"mirrored and turned", CRect(0, 0, 1000, 1000), 1.0, 1.0, 5, CRect(100, 700, 200, 850)},
        {"other bits ignored", CRect(0, 0, 1000, 1000), 1.0, 1.0, 2 | 8, CRect(100, 150, 200, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto group = GroupOf(new CDrawClipart(CRect(100, 150, 200, 300), new SolidClipart(kBlue)));
        TestSurface s(1000, 1000);
        group->DrawAsPath(&s.dc, &c.dest, c.sx, c.sy, c.options);
        const CRect box = BoxOf(s, kBlue);
        // Half a turn about a rounded centre may land one pixel off.
        EXPECT_NEAR(box.left, c.box.left, 1);
        EXPECT_NEAR(box.top, c.box.top, 1);
        EXPECT_NEAR(box.right, c.box.right, 1);
        EXPECT_NEAR(box.bottom, c.box.bottom, 1);
        EXPECT_EQ(s.CountOf(kBlue), box.Width() * box.Height());
    }
    // Without a device context, or with a clipart not loaded, nothing is drawn.
    auto group = GroupOf(new CDrawClipart(CRect(100, 150, 200, 300), new SolidClipart(kBlue)));
    const CRect dest(0, 0, 1000, 1000);
    group->DrawAsPath(nullptr, &dest, 1.0, 1.0, 0);
    auto unloaded = GroupOf(new CDrawClipart(CRect(100, 150, 200, 300), new CClipart));
    TestSurface s(400, 400);
    unloaded->DrawAsPath(&s.dc, &dest, 1.0, 1.0, 0);
    EXPECT_EQ(s.CountOf(kWhite), 400 * 400);
}

// At scale 1 from the page origin the mapped drawing is the clipart's scaled drawing: in the
// window of its mat (an elliptic one too), with the mat over it, straight and turned.
TEST_F(ClipartInMat, MappedDrawingShowsTheMatAndTheTurnedClipart)
{
    for (const char* mat : {"Eckig.bmp", "Oval.bmp"})
        for (int angle : {0, 300}) {
            SCOPED_TRACE(std::string(mat) + " " + std::to_string(angle));
            auto* clip = new CDrawClipart(CRect(140, 130, 540, 730), new PatternClipart(2, 5, true));
            clip->SetFrame(LoadedMat(mat));
            clip->SetAngle(angle);
            auto group = GroupOf(clip);
            TestSurface scaled(800, 850), mapped(800, 850);
            clip->DrawScaled(&scaled.dc, 1.0f, 1.0f);
            const CRect dest(0, 0, 800, 850);
            group->DrawAsPath(&mapped.dc, &dest, 1.0, 1.0, 0);
            EXPECT_GT(mapped.CountOf(kFrameRed), 10000);
            EXPECT_EQ(PixelsOf(mapped), PixelsOf(scaled));
        }
}
