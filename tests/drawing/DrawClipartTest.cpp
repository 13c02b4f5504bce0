// Cliparts on a page: the masked pair on white and coloured pages, the tracking minimum, the
// turned placeholder and the copies.
#include "DrawTestSupport.h"

#include "drawing/DrawClipart.h"
#include "resources/Clipart.h"

#include <gtest/gtest.h>

#include <memory>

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
