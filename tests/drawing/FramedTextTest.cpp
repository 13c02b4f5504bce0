// Texts in a mat frame from a real frame album: on the screen the text is laid out in the mat's
// window and clipped to it (to its ellipse for an elliptic mat), the frame is drawn over it and
// the caller's clip region survives; the printer gets the text without its frame.
#include "DrawTestSupport.h"
#include "MatAlbumFixture.h"

#include "drawing/DrawText.h"
#include "drawing/DrawTextRendering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace {

const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255);

// Lines of capitals that fill a 400 x 600 text well beyond its middle.
std::string manyLines()
{
    std::string s;
    for (int i = 0; i < 16; ++i) s += std::string(i ? "\r\n" : "") + "HHHHHHHHHHHHHHHHHHHHHHHHHHHH";
    return s;
}

class FramedText : public MatAlbumFixture
{};

TEST_F(FramedText, ScreenTextLiesInTheMatsWindowAndAnEllipticMatClipsIt)
{
    // Turned a quarter, the elliptic clip turns with the object: its axes change places.
    struct Case
    {
        const char* mat;
        bool elliptic;
        int angle;
    } cases[] = {{"Oval.bmp", true, 0}, {"Eckig.bmp", false, 0}, {"Oval.bmp", true, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mat) + " at " + std::to_string(c.angle));
        CDrawText t(CRect(0, 0, 400, 600), manyLines().c_str());
        t.SetTextColor(kBlue);
        t.SetHAlign(1);
        t.SetVAlign(4);
        t.SetFrame(LoadedMat(c.mat));
        if (c.angle) {
            ASSERT_TRUE(t.SetAngle(c.angle));
        }
        const bool turned = c.angle != 0;
        ASSERT_TRUE(t.HasFrame());
        const CRect window = t.GetFrame()->MapInnerRect(CRect(0, 0, 400, 600));
        EXPECT_EQ(window, CRect(18, 22, 378, 500));

        TestSurface s(400, 600);
        HRGN caller = ::CreateRectRgn(0, 0, 400, 590);
        ::SelectClipRgn(s.dc.m_hDC, caller);
        t.DrawContent(&s.dc, t.GetPosition(), FALSE);

        // The frame lies over everything outside its window (turned, over the bounds of the
        // turned position, itself unturned).
        if (!turned) {
            EXPECT_EQ(s.At(4, 4), kFrameRed);
            EXPECT_EQ(s.At(200, 8), kFrameRed);
        }
        // Text only inside the window, and for the elliptic mat only inside its ellipse.
        const double cx = (window.left + window.right) / 2.0, cy = (window.top + window.bottom) / 2.0;
        double rx = window.Width() / 2.0, ry = window.Height() / 2.0;
        if (turned) std::swap(rx, ry);
        int inside = 0, outsideWindow = 0, outsideEllipse = 0, inCorner = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 400; ++x) {
                if (s.At(x, y) != kBlue) continue;
                ++inside;
                outsideWindow += !turned && !window.PtInRect(CPoint(x, y));
                const double ex = (x + 0.5 - cx) / (rx + 1.5), ey = (y + 0.5 - cy) / (ry + 1.5);
                outsideEllipse += ex * ex + ey * ey > 1.0;
                inCorner += x < cx - rx + 40 && y < cy - ry + 40;
            }
        EXPECT_GT(inside, 1000);
        EXPECT_EQ(outsideWindow, 0);
        if (c.elliptic) {
            EXPECT_EQ(outsideEllipse, 0);
            EXPECT_EQ(inCorner, 0);
        } else {
            EXPECT_GT(outsideEllipse, 0);
            EXPECT_GT(inCorner, 0);
        }
        // The caller's clip region is the one it had before.
        HRGN after = ::CreateRectRgn(0, 0, 0, 0);
        ASSERT_EQ(::GetClipRgn(s.dc.m_hDC, after), 1);
        EXPECT_TRUE(::EqualRgn(after, caller));
        ::DeleteObject(after);
        ::DeleteObject(caller);
    }
}

TEST_F(FramedText, PrintsWithoutItsFrameAsAnUnframedText)
{
    auto print = [](CDrawText& t) {
        auto band = std::make_unique<TestSurface>(1000, 1500, DT_RASPRINTER, 600);
        const CRect p = t.GetPosition();
        const CRect d(TextRendering::Rounded(p.left * 600 / 254.0), TextRendering::Rounded(p.top * 600 / 254.0),
                      TextRendering::Rounded(p.right * 600 / 254.0), TextRendering::Rounded(p.bottom * 600 / 254.0));
        t.DrawForPrint(&band->dc, &d, 0, 0, 1.0, 1.0, CRect(0, 0, 1000, 1500), 0);
        return band;
    };
    for (bool justified : {false, true}) {
        SCOPED_TRACE(justified ? "justified" : "plain");
        CDrawText framed(CRect(0, 0, 400, 600), "Gerahmt\r\nim Druck");
        framed.SetTextColor(kBlue);
        framed.SetJustified(justified);
        framed.SetFrame(LoadedMat("Oval.bmp"));
        CDrawText plain(CRect(0, 0, 400, 600), "Gerahmt\r\nim Druck");
        plain.SetTextColor(kBlue);
        plain.SetJustified(justified);
        const auto a = print(framed);
        const auto b = print(plain);
        EXPECT_EQ(a->CountOf(kFrameRed), 0);
        EXPECT_GT(a->CountOf(kBlue), 100);
        EXPECT_TRUE(a->Pixels() == b->Pixels());
    }
}

TEST_F(FramedText, CopyHasItsOwnFrameAndLoadsItFromTheAlbum)
{
    CDrawText t(CRect(0, 0, 400, 600), "x");
    t.SetFrame(LoadedMat("Oval.bmp"));
    std::unique_ptr<CDrawText> copy(static_cast<CDrawText*>(t.Clone()));
    ASSERT_TRUE(copy->HasFrame());
    EXPECT_NE(copy->GetFrame(), t.GetFrame());
    EXPECT_EQ(copy->GetFrame()->GetUrl(), "Oval.bmp");
    EXPECT_TRUE(copy->LoadResources());
    EXPECT_TRUE(copy->GetFrame()->IsLoaded());
    EXPECT_EQ(copy->GetFrame()->GetDefinitionText(), "ellipse");
}

} // namespace
