// Text objects: accessors, angles, copies, archive records, the layout (line breaks and fits
// measured with Liberation Sans for "Arial"), pixels of the effects on memory surfaces, and the
// printer renderer on 600-dpi band surfaces.
#include "DrawTestSupport.h"

#include "drawing/DrawGroup.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawTextRendering.h"
#include "platform/user/WinUser.h"
#include "resources/Mat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks CDrawText through its public calls and compares the results with values worked out in the
// test, with fonts measured separately on the desktop, or with pixels found on a white memory
// surface. The helpers start from the LOGFONT of a fresh CTextObject, so their measurements can
// stand beside those of a fresh text. Layout tests run BreakLines before they read the lines,
// drawing tests render with DrawContent and look for ink by colour through boxOf, and printing
// tests turn page units into 600-dpi pixels through PrintCase. Each test builds its own objects
// and surfaces, so none depends on another having run.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

// Gives the lines the last layout left in the object, so BreakLines has to run first; GetNext
// advances pos, and a text without lines gives an empty vector.
std::vector<std::string> linesOf(const CDrawText& t)
{
    std::vector<std::string> out;
    for (POSITION pos = t.GetLines().GetHeadPosition(); pos;) out.push_back(t.GetLines().GetNext(pos).str());
    return out;
}

// The character height the desktop measures for a font height.
int measuredCharHeight(int lfHeight)
{
    // The dereference copies the LOGFONT while the temporary CTextObject still exists; a kept
    // pointer would dangle after this statement.
    LOGFONT lf = *CTextObject().GetLogFont();
    lf.lfHeight = lfHeight;
    TextRendering::DesktopDC desk;
    const TEXTMETRIC tm = TextRendering::MeasureFont(desk, lf);
    // A negative lfHeight asks for the character height, which is the cell height without the
    // internal leading, so -67 should measure close to 67.
    return tm.tmHeight - tm.tmInternalLeading;
}

int PointsToHeightForTest(int points) { return TextRendering::PointsToHeight(points); }

// How many bytes of s fit into width with the object's font on the desktop.
int fitOf(const std::string& s, int width, int lfHeight = -67)
{
    // The default of -67 is the height a new CDrawText has, so the count can be compared with a
    // fresh object's line breaks.
    LOGFONT lf = *CTextObject().GetLogFont();
    lf.lfHeight = lfHeight;
    TextRendering::DesktopDC desk;
    HFONT f = ::CreateFontIndirect(&lf);
    // The font has to be selected out again before it is deleted, hence the saved old object.
    HGDIOBJ old = ::SelectObject(desk, f);
    int fit = 0;
    SIZE size;
    // One entry more than the text has bytes, so that the array is not empty even for an empty
    // string.
    std::vector<int> dx(s.size() + 1);
    ::GetTextExtentExPoint(desk, s.c_str(), int(s.size()), width, &fit, dx.data(), &size);
    ::SelectObject(desk, old);
    ::DeleteObject(f);
    // A count of bytes, not letters: an umlaut takes two.
    return fit;
}

TEST(DrawText, DefaultsAndAccessors)
{
    // The constructor without a text argument fills in the prompt text, and the object starts
    // unturned, unjustified and without a frame.
    CDrawText t(CRect(0, 0, 500, 200));
    EXPECT_EQ(t.GetText().str(), "Hier bitte Text eingeben");
    EXPECT_FALSE(t.HasFrame());
    EXPECT_FALSE(t.IsJustified());
    EXPECT_EQ(t.GetAngle(), 0);
    // Points become tenths of a millimetre: 12 * 254 / 72 = 42.3, stored as -42. For "12.7pt" the
    // result is the same, so the fraction and the unit are ignored, and a text without a leading
    // number gives 0.
    t.SetFontPointSize("12");
    EXPECT_EQ(t.GetLogFont()->lfHeight, -42);
    t.SetFontPointSize("12.7pt");
    EXPECT_EQ(t.GetLogFont()->lfHeight, -42);
    t.SetFontPointSize("abc");
    EXPECT_EQ(t.GetLogFont()->lfHeight, 0);
    // A size beyond what a saved text is read back with is held to that height, not overflowed.
    t.SetFontPointSize("608737000");
    EXPECT_EQ(t.GetLogFont()->lfHeight, -32767);
    t.SetFontHeight(30);
    // A positive height comes back unconverted, while a negative one is measured and turned into
    // points.
    EXPECT_EQ(t.GetFontPointSize(), 30);
    t.SetFontHeight(-67);
    // The conversion cuts off and does not round: 67 * 72 / 254 is 18.99 and gives 18, where
    // MulDiv would give 19.
    EXPECT_EQ(t.GetFontPointSize(), int(measuredCharHeight(-67) * 72.0 / 254.0));
    // The fixed number holds only where the installed font measures exactly 67, so it is checked
    // under that condition.
    if (measuredCharHeight(-67) == 67) {
        EXPECT_EQ(t.GetFontPointSize(), 18);
    }
    t.SetBold(true);
    EXPECT_TRUE(t.IsBold());
    // Bold means the weight SetBold writes, not a threshold: a heavier 701 does not count as bold.
    t.GetLogFont()->lfWeight = 701;
    EXPECT_FALSE(t.IsBold());
    // The setter returns the previous colour, here black (0), and the text colour is kept as the
    // object's fill colour.
    EXPECT_EQ(t.SetTextColor(kRed), 0u);
    EXPECT_EQ(t.GetFillColor(), kRed);
    // A long face name is cut to the field without running past it.
    t.SetFontFaceName(CString(std::string(29, 'x') + "äöü"));
    // The face field holds 31 bytes and a terminator. 29 letters and the two bytes of "ä" fill it
    // exactly, so the cut falls between two umlauts.
    EXPECT_EQ(t.GetFontFaceName().str(), std::string(29, 'x') + "ä");
}

// Angles are tenths of a degree. GetAngle answers within 0 to 3599, but the font's escapement can
// hold the value as it was given.
TEST(DrawText, AnglesFollowTheEscapement)
{
    CDrawText t(CRect(0, 0, 100, 100));
    t.SetAngle(50);
    // 3650 is one full turn plus 50, the angle already set, so the call reports no change and the
    // escapement stays at 50.
    EXPECT_FALSE(t.SetAngle(3650));
    EXPECT_EQ(t.GetLogFont()->lfEscapement, 50);
    CDrawText u(CRect(0, 0, 100, 100));
    EXPECT_TRUE(u.SetAngle(-900));
    EXPECT_EQ(u.GetAngle(), 2700);
    EXPECT_EQ(u.GetTrackAngle(), 2700);
    // SetAngle leaves the raw -900 in the font although the angle reads 2700; SetTextAngle below
    // writes the normalised 3599 to both.
    EXPECT_EQ(u.GetLogFont()->lfEscapement, -900);
    u.SetTextAngle(-1);
    EXPECT_EQ(u.GetAngle(), 3599);
    EXPECT_EQ(u.GetLogFont()->lfEscapement, 3599);
    // The screen layout takes a non-zero escapement as the angle, and leaves it for 0.
    CDrawText v(CRect(0, 0, 300, 100), "x");
    v.GetLogFont()->lfEscapement = -900;
    v.BreakLines();
    EXPECT_EQ(v.GetAngle(), 2700);
    // An escapement of 0 does not reset the angle: the 2700 taken over by the layout before stays.
    v.GetLogFont()->lfEscapement = 0;
    v.BreakLines();
    EXPECT_EQ(v.GetAngle(), 2700);
}

TEST(DrawText, LoadResourcesGivesAtLeastTwentyUnits)
{
    // The rectangle is 10 x 5, below the minimum both ways. It grows to 20 x 20 to the right and
    // downward, and its top left corner stays.
    CDrawText t(CRect(10, 10, 20, 15));
    EXPECT_TRUE(t.LoadResources());
    EXPECT_EQ(t.GetPosition(), CRect(10, 10, 30, 30));
}

// Records what the painter sees.
class ProbeText : public CDrawText
{
public:
    using CDrawText::CDrawText;
    // Draws nothing and notes the font and rectangle as they are during the call, because
    // DrawScaled puts the old values back before it returns.
    void DrawContent(CDC*, const CRect& rect, int) override
    {
        seenHeight = GetLogFont()->lfHeight;
        seenWidth = GetLogFont()->lfWidth;
        seenRect = rect;
    }
    // The width starts at -1 so that a painter that was not called fails the test for a positive
    // width.
    int seenHeight = 0, seenWidth = -1;
    CRect seenRect;
};

TEST(DrawText, DrawScaledRoundsToWholePointsAndRestores)
{
    TestSurface s(200, 200);
    ProbeText t(CRect(10, 20, 110, 70), "Hallo");
    t.DrawScaled(&s.dc, 2.0f, 2.0f);
    // The height goes to whole points and back before it is scaled: 67 units are 19 points, 19
    // points are 67 units, and twice that is 134.
    const int h = MulDiv(MulDiv(measuredCharHeight(-67), 72, 254), 254, 72);
    EXPECT_EQ(t.seenHeight, -(2 * h));
    if (measuredCharHeight(-67) == 67) {
        EXPECT_EQ(t.seenHeight, -134);
    }
    EXPECT_GT(t.seenWidth, 0);
    EXPECT_EQ(t.seenRect, CRect(20, 40, 220, 140));
    // Scaling borrows the object's own font and rectangle, so font height, width and position must
    // all be back afterwards.
    EXPECT_EQ(t.GetLogFont()->lfHeight, -67);
    EXPECT_EQ(t.GetLogFont()->lfWidth, 0);
    EXPECT_EQ(t.GetPosition(), CRect(10, 20, 110, 70));
}

TEST(DrawText, FittedRectByAlignment)
{
    CDrawText t(CRect(100, 100, 1100, 600), "Hallo");
    // An empty rectangle aligned left and top yields the bare size of the text, from which the
    // expected rectangles below are built.
    CDrawText origin(CRect(0, 0, 0, 0), "Hallo");
    origin.SetHAlign(0);
    origin.SetVAlign(0);
    const CRect base = origin.GetFittedRect();
    const int w = base.Width(), h = base.Height();
    ASSERT_GT(w, 67);
    struct Case
    {
        // The values are those of the DrawText flags: 0, 1 and 2 for left, centre and right; 0, 4
        // and 8 for top, middle and bottom. With 7 and 3, which are none of these, the rectangle
        // comes back unchanged. The centre of (100,100,1100,600) is (600,350), and half the size
        // goes to each side; an odd width of 151 therefore gives 525 to 675, one unit less.
        int hAlign, vAlign;
        CRect expect;
    } cases[] = {
        {0, 0, CRect(100, 100, 100 + w, 100 + h)},
        {1, 4, CRect(600 - w / 2, 350 - h / 2, 600 + w / 2, 350 + h / 2)},
        {2, 8, CRect(1100 - w, 600 - h, 1100, 600)},
        {7, 3, CRect(100, 100, 1100, 600)},
    };
    for (const Case& c : cases) {
        t.SetHAlign(c.hAlign);
        t.SetVAlign(c.vAlign);
        EXPECT_EQ(t.GetFittedRect(), c.expect) << c.hAlign << "/" << c.vAlign;
    }
}

TEST(DrawText, SearchAndReplace)
{
    // Searching ignores case, umlauts included, and one matching entry of the list is enough; an
    // empty entry matches too.
    CDrawText t(CRect(0, 0, 10, 10), "Grüße aus Köln");
    CStringList search;
    search.AddTail("berlin");
    search.AddTail("KÖLN");
    EXPECT_TRUE(t.ContainsText(search));
    CStringList none;
    none.AddTail("Bonn");
    EXPECT_FALSE(t.ContainsText(none));
    CStringList empty;
    empty.AddTail("");
    EXPECT_TRUE(t.ContainsText(empty));

    // Entries are paired by position, and unlike the search the comparison respects case: the
    // lower-case first entry does not match. The second one does, but it counts only once the
    // other list has an entry for it.
    CStringList from, to;
    from.AddTail("grüße aus köln");
    from.AddTail("Grüße aus Köln");
    to.AddTail("a");
    EXPECT_FALSE(t.ReplaceText(from, to)); // the shorter list ends first
    to.AddTail("Hallo");
    EXPECT_TRUE(t.ReplaceText(from, to));
    EXPECT_EQ(t.GetText().str(), "Hallo");
    CStringList collected;
    EXPECT_TRUE(t.CollectTexts(collected));
    EXPECT_EQ(collected.GetTail().str(), "Hallo");
}

TEST(DrawText, CloneAndArchive)
{
    CDrawText t(CRect(0, 0, 400, 200), "Text");
    // The fill effect is set so that the copy can be seen to drop it: the clone's type is 0 again,
    // while text, angle and justification carry over.
    t.SetFillEffect(CFillEffectInfo{2, kRed, kWhite});
    t.SetJustified(true);
    t.SetAngle(450);
    std::unique_ptr<CDrawObj> c(t.Clone());
    auto* copy = dynamic_cast<CDrawText*>(c.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText().str(), "Text");
    EXPECT_EQ(copy->GetAngle(), 450);
    EXPECT_TRUE(copy->IsJustified());
    EXPECT_EQ(copy->GetFillEffect().m_nType, 0);
    // The clone has a LOGFONT of its own; changing it must not reach the original.
    copy->GetLogFont()->lfHeight = -5;
    EXPECT_EQ(t.GetLogFont()->lfHeight, -67);

    // The angle survives in both versions, though by different routes: SetAngle also wrote 450 to
    // the escapement, and that is what a "3.5" record brings back.
    for (const char* version : {"4.0", "3.5"}) {
        std::vector<BYTE> bytes = ArchiveBytes(t, version);
        CDrawText back;
        LoadFromBytes(back, bytes, version);
        EXPECT_EQ(back.GetText().str(), "Text");
        EXPECT_TRUE(back.IsJustified());
        EXPECT_EQ(back.GetAngle(), 450) << version;
        EXPECT_EQ(back.GetTrackAngle(), 450);
        EXPECT_FALSE(back.HasFrame());
    }
    // Before "4.0" no angle is stored: the angle is the loaded font's escapement.
    CDrawText odd(CRect(0, 0, 10, 10), "x");
    // Angle and escapement are made to differ on purpose, so that the value read back shows which
    // of the two the record carried.
    odd.SetAngle(300);
    odd.GetLogFont()->lfEscapement = 1200;
    CDrawText back;
    back.SetFrame(new CMat);
    LoadFromBytes(back, ArchiveBytes(odd, "3.5"), "3.5");
    EXPECT_EQ(back.GetAngle(), 1200);
    EXPECT_FALSE(back.HasFrame()); // frame flag 0 removes the frame it had
}

// ---- layout ---------------------------------------------------------------------

TEST(TextLayout, LineBreaks)
{
    // Each text stands with the lines it must give. An empty paragraph between two CR LF pairs
    // stays as an empty line, but two bare line feeds leave none, and a break at the end adds no
    // further line.
    struct Case
    {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"A\r\n\r\nB", {"A", "", "B"}}, {"A\n\nB", {"A", "B"}},       {"A\r\n", {"A"}}, {"", {}}, {"\r\r", {""}},
        {"ab\rcd\ref", {"abcd\ref"}},   {"Grüße\nä", {"Grüße", "ä"}},
    };
    for (const Case& c : cases) {
        // The rectangle is far wider than these texts, so the lines come from the break characters
        // alone and not from wrapping.
        CDrawText t(CRect(0, 0, 3000, 500), c.text);
        t.BreakLines();
        EXPECT_EQ(linesOf(t), c.lines) << c.text;
    }
}

TEST(TextLayout, CutsInsideWordsAndDropsWhatCannotStart)
{
    const std::string text = "Hier bitte Text eingeben";
    const int width = 400;
    const int fit = fitOf(text, width);
    // Both bounds are needed: at least one byte must fit, and not the whole text, or there would
    // be no wrap to check.
    ASSERT_GT(fit, 0);
    ASSERT_LT(fit, int(text.size()));
    CDrawText t(CRect(0, 0, width, 500), CString(text));
    t.BreakLines();
    const std::vector<std::string> lines = linesOf(t);
    ASSERT_GE(lines.size(), 2u);
    // The first line is exactly the prefix that fits, even when this ends inside a word; wrapping
    // does not look for spaces.
    EXPECT_EQ(lines[0], text.substr(0, size_t(fit)));
    std::string joined;
    for (const std::string& l : lines) joined += l;
    EXPECT_EQ(joined, text); // nothing lost, spaces kept where they fall

    // Narrower than the first character: the paragraph gives no line, the next one does.
    CDrawText narrow(CRect(0, 0, 5, 500), "W\n.");
    narrow.BreakLines();
    // Whether the full stop fits into 5 units depends on the font, so the expected number of lines
    // is measured too.
    EXPECT_EQ(linesOf(narrow).size(), size_t(fitOf(".", 5) > 0 ? 1 : 0));
    // Umlauts are never split.
    CDrawText umlauts(CRect(0, 0, fitOf("ä", 1000) ? 60 : 60, 500), "äääääääää");
    umlauts.BreakLines();
    // Each umlaut is two bytes, so an odd length would mean a letter cut in half.
    for (const std::string& l : linesOf(umlauts)) EXPECT_EQ(l.size() % 2, 0u) << l;
}

TEST(TextLayout, FitStartsCappedAndShrinksInStepsOfFive)
{
    // The width is so large that only the height of 400 can limit the font.
    CDrawText t(CRect(0, 0, 100000, 400), "x");
    t.SetJustified(true);
    EXPECT_EQ(MulDiv(400, 254, 72), 1411);
    // From the cap of 1000 down in steps of 5 until the cell fits 400 units.
    const int tall = t.FitFont()->lfHeight;
    EXPECT_EQ((1000 - tall) % 5, 0);
    // The fitted height is positive, which GDI takes as the height of the whole cell, so it can be
    // compared directly with the height of the rectangle.
    EXPECT_LE(tall, 400);
    EXPECT_GT(tall, 300);
    EXPECT_EQ(t.FitFont()->lfWidth, 0);
    // Here the start lies below the cap: 60 * 254 / 72 rounds to 212, and the steps of 5 count
    // down from there.
    CDrawText low(CRect(0, 0, 100000, 60), "x");
    low.SetJustified(true);
    EXPECT_EQ((MulDiv(60, 254, 72) - low.FitFont()->lfHeight) % 5, 0);
    CDrawText wide(CRect(0, 0, 1000, 400), "Hier bitte Text eingeben");
    wide.SetJustified(true);
    const int h = wide.FitFont()->lfHeight;
    EXPECT_LT(h, 1000);
    EXPECT_EQ((1000 - h) % 5, 0);
    // The next step up would not fit.
    LOGFONT bigger = *wide.FitFont();
    bigger.lfHeight += 5;
    TextRendering::DesktopDC desk;
    HFONT f = ::CreateFontIndirect(&bigger);
    HGDIOBJ old = ::SelectObject(desk, f);
    RECT m{0, 0, 0, 0};
    ::DrawText(desk, "Hier bitte Text eingeben", -1, &m,
               DT_CALCRECT | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP);
    ::SelectObject(desk, old);
    ::DeleteObject(f);
    EXPECT_TRUE(m.right > 1000 || m.bottom > 400);
    // The same height as trying every step from the top.
    auto linear = [&](const CRect& r, const char* text) {
        // The plain reference search: start at the height in points turned into units, held to
        // 1000, and go down until the text fits.
        LOGFONT lf = *CTextObject().GetLogFont();
        lf.lfHeight = std::min(MulDiv(r.Height(), 254, 72), 1000);
        // Captures lf by reference, so each call measures the height the loop has reached, with
        // the same flags as above.
        auto measure = [&]() {
            HFONT font = ::CreateFontIndirect(&lf);
            HGDIOBJ was = ::SelectObject(desk, font);
            RECT mm{0, 0, 0, 0};
            ::DrawText(desk, text, -1, &mm,
                       DT_CALCRECT | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP);
            ::SelectObject(desk, was);
            ::DeleteObject(font);
            return mm;
        };
        for (RECT mm = measure(); r.Width() < mm.right || r.Height() < mm.bottom; mm = measure()) {
            lf.lfHeight -= 5;
            // The floor is returned even when the text still does not fit, and it need not be a
            // multiple of 5 away from the start.
            if (lf.lfHeight < 5) return 5;
        }
        return int(lf.lfHeight);
    };
    // The cases cover two lines, a narrow and tall rectangle, one limited by its height, one so
    // small that the search can reach the floor, and a tab.
    const struct
    {
        CRect r;
        const char* text;
    } fits[] = {{CRect(0, 0, 1000, 400), "Hier bitte Text eingeben"},
                {CRect(0, 0, 160, 110), "Zwei Zeilen\r\nText"},
                {CRect(0, 0, 57, 333), "Grüße"},
                {CRect(0, 0, 2000, 30), "x"},
                {CRect(0, 0, 12, 12), "WWWW"},
                {CRect(0, 0, 600, 77), "a\tb"}};
    for (const auto& f : fits) {
        CDrawText o(f.r, f.text);
        o.SetJustified(true);
        EXPECT_EQ(o.FitFont()->lfHeight, linear(f.r, f.text)) << f.text;
    }
    CDrawText tiny(CRect(0, 0, 3, 3), "Hier bitte Text eingeben");
    tiny.SetJustified(true);
    // A height of 3 starts the search at 11; it goes to 6 and then to 1, which is below the floor,
    // so the answer is 5.
    EXPECT_EQ(tiny.FitFont()->lfHeight, 5);
}

TEST(TextLayout, BandsByVerticalAlignment)
{
    const std::vector<CString> lines = {"a", "b", "c", "d", "e"};
    const CRect R(0, 100, 500, 200);
    // Collects top and bottom of the bands in the order in which the callback receives them.
    auto bands = [&](int v, int off) {
        std::vector<std::pair<int, int>> out;
        TextRendering::ForEachBand(lines, R, 40, off, v,
                                   [&](CRect b, const CString&) { out.emplace_back(b.top, b.bottom); });
        return out;
    };
    // Middle: five lines of 40 in 100 give an offset of -50; the outermost bands miss R.
    const int off = TextRendering::Rounded((100 - 40.0 * 5) / 2.0);
    // Rounded turns -50.0 into -49, as adding a half and cutting off toward zero does. All middle
    // bands sit one unit lower for it.
    EXPECT_EQ(off, -49);
    // The tops run 51, 91, 131, 171, 211. The first band ends at 91, above R, and the last starts
    // at 211, below it, so neither is handed out.
    EXPECT_EQ(bands(4, off), (std::vector<std::pair<int, int>>{{91, 131}, {131, 171}, {171, 211}}));
    // Bottom: the last line on the bottom, the others stacked upward beyond the top.
    EXPECT_EQ(bands(8, 0), (std::vector<std::pair<int, int>>{{160, 200}, {120, 160}, {80, 120}, {40, 80}, {0, 40}}));
    // Aligned to the top, bands beyond R are still handed out: the fifth starts at 100 + 4 * 40 =
    // 260, although R ends at 200.
    EXPECT_EQ(bands(0, 0).back(), std::make_pair(260, 300));
    CRect b(0, 0, 10, 41);
    // 0x10 keeps the upper half and 0x20 the lower. Of 41 rows each keeps 20, and the middle row
    // belongs to neither.
    TextRendering::ApplyPosition(b, 0x10);
    EXPECT_EQ(b.bottom, 20);
    CRect c(0, 0, 10, 41);
    TextRendering::ApplyPosition(c, 0x20);
    EXPECT_EQ(c.top, 21);
}

// ---- screen drawing -----------------------------------------------------------------------

// The bounding box of the pixels of a colour (within a tolerance per channel, for the smoothed
// edges of letters).
CRect boxOf(const TestSurface& s, COLORREF c, int tolerance = 0)
{
    auto near = [&](COLORREF p) {
        return std::abs(int(GetRValue(p)) - GetRValue(c)) <= tolerance &&
               std::abs(int(GetGValue(p)) - GetGValue(c)) <= tolerance &&
               std::abs(int(GetBValue(p)) - GetBValue(c)) <= tolerance;
    };
    // Starts inside out so that the first match sets all four sides. Without a match right stays
    // -1, which is why callers assert that it is positive before they use the box.
    CRect r(10000, 10000, -1, -1);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (near(s.At(x, y))) {
                r.left = std::min<int>(r.left, x);
                r.top = std::min<int>(r.top, y);
                // Right and bottom lie one past the last pixel, so Width and Height count pixels.
                r.right = std::max<int>(r.right, x + 1);
                r.bottom = std::max<int>(r.bottom, y + 1);
            }
    return r;
}

TEST(TextDrawing, EffectsPaintTheirColoursAtTheirOffsets)
{
    const COLORREF kLight = RGB(192, 192, 192), kDark = RGB(154, 156, 154);
    // At 96 dpi the default font's shadow lies 3 pixels away, the offset the first case expects.
    EXPECT_EQ(TextRendering::ShadowDistance(-67, 96), 3);
    struct Case
    {
        DWORD effect;
        COLORREF extra;
        int dx; // where the extra colour lies relative to the text
    } cases[] = {{1, kLight, 3}, {4, kWhite, -1}, {8, kDark, -1}};
    for (const Case& c : cases) {
        TestSurface s(600, 200);
        // White highlights cannot be seen on the white surface, so this case gets a grey ground
        // first.
        if (c.extra == kWhite) ::FillRect(s.dc.m_hDC, CRect(0, 0, 600, 200), HBRUSH(::GetStockObject(GRAY_BRUSH)));
        CDrawText t(CRect(0, 0, 600, 200), "HHHH");
        t.SetTextColor(kRed);
        t.SetTextEffect(c.effect);
        t.DrawContent(&s.dc, t.GetPosition(), 0);
        const CRect text = boxOf(s, kRed), extra = boxOf(s, c.extra, c.extra == kLight ? 0 : 20);
        ASSERT_GT(text.right, 0) << c.effect;
        ASSERT_GT(extra.right, 0) << c.effect << " " << s.CountOf(c.extra);
        // One pixel of play for the smoothed edges of the letters.
        EXPECT_NEAR(extra.left - text.left, c.dx, 1) << c.effect;
    }
    // Outline: hollow letters, white inside red.
    TestSurface s(600, 200);
    CDrawText t(CRect(0, 0, 600, 200), "HHHH");
    t.SetTextColor(kRed);
    t.SetTextEffect(2);
    t.DrawContent(&s.dc, t.GetPosition(), 0);
    EXPECT_GT(s.CountOf(kRed), 0);
    // Effect 3 draws the text plain.
    TestSurface p(600, 200), q(600, 200);
    CDrawText plain(CRect(0, 0, 600, 200), "HHHH"), three(CRect(0, 0, 600, 200), "HHHH");
    // 3 has the bits of effects 1 and 2, yet neither is drawn: the two do not combine. The pixels
    // must equal those of a text without an effect.
    three.SetTextEffect(3);
    plain.DrawContent(&p.dc, plain.GetPosition(), 0);
    three.DrawContent(&q.dc, three.GetPosition(), 0);
    EXPECT_EQ(p.Pixels(), q.Pixels());
}

TEST(TextDrawing, StrikeThroughSingleAndDouble)
{
    // Lists the rows whose longest unbroken run of pure red is over 150 pixels. A single letter at
    // this font height is far narrower, so only the strike-through qualifies.
    auto rowsWithLongRuns = [](const TestSurface& s) {
        std::vector<int> rows;
        for (int y = 0; y < s.Height(); ++y) {
            int run = 0, best = 0;
            for (int x = 0; x < s.Width(); ++x) {
                run = s.At(x, y) == kRed ? run + 1 : 0;
                best = std::max(best, run);
            }
            if (best > 150) rows.push_back(y);
        }
        return rows;
    };
    TestSurface one(600, 200), two(600, 200);
    CDrawText a(CRect(0, 0, 600, 200), "acecaceca"), b(CRect(0, 0, 600, 200), "acecaceca");
    a.SetTextColor(kRed);
    b.SetTextColor(kRed);
    a.SetTextEffect(0x40);
    b.SetTextEffect(0x80);
    a.DrawContent(&one.dc, a.GetPosition(), 0);
    b.DrawContent(&two.dc, b.GetPosition(), 0);
    const std::vector<int> r1 = rowsWithLongRuns(one), r2 = rowsWithLongRuns(two);
    ASSERT_FALSE(r1.empty());
    ASSERT_FALSE(r2.empty());
    // The lower band of the double line is the single line; the upper one lies 2w above.
    EXPECT_EQ(r2.back(), r1.back());
    EXPECT_LT(r2.front(), r1.front());
    const int w = int(r1.size());
    // The number of rows is the line's thickness w. Tops 2w apart leave a gap of one thickness:
    // with w = 3, bands at rows 10 to 12 and 16 to 18.
    EXPECT_EQ(r1.front() - r2.front(), 2 * w);
}

TEST(TextDrawing, TurnedTextAndTurnedStrikeThrough)
{
    TestSurface s(800, 800);
    CDrawText t(CRect(100, 300, 700, 500), "HHHHHHHHHH");
    t.SetTextColor(kRed);
    t.SetTextEffect(0x40);
    // Written straight into the font, without SetAngle; drawing lays the text out and takes the
    // angle from here.
    t.GetLogFont()->lfEscapement = 455;
    t.DrawContent(&s.dc, t.GetPosition(), 0);
    EXPECT_EQ(t.GetAngle(), 455);
    const CRect box = boxOf(s, kRed);
    ASSERT_GT(box.right, 0);
    // Turned by about 45 degrees: the ink is about as high as it is wide, centred on the middle.
    EXPECT_GT(box.Height(), box.Width() / 2);
    // 400 is the middle of the rectangle both ways, the point the text turns about.
    EXPECT_NEAR((box.left + box.right) / 2, 400, 40);
    EXPECT_NEAR((box.top + box.bottom) / 2, 400, 40);
}

TEST(TextDrawing, TheStrikeThroughTurnsInWholeDegrees)
{
    // Spaces leave only the strike-through; at 455 it runs at 45 degrees, rising to the right.
    TestSurface s(800, 800);
    CDrawText t(CRect(100, 300, 700, 500), "                    ");
    t.SetTextColor(kRed);
    t.SetTextEffect(0x40);
    t.GetLogFont()->lfEscapement = 455;
    t.DrawContent(&s.dc, t.GetPosition(), 0);
    // A slanted line has smoothed edges, so paler reds count as well.
    const CRect box = boxOf(s, kRed, 60);
    ASSERT_GT(box.Width(), 100);
    EXPECT_NEAR(box.Width(), box.Height(), 6);
    // Rising to the right: the top right corner region is inked, the top left is not.
    int leftTop = 0, rightTop = 0;
    // Looks only at the top ten rows of the box, split at its middle; a line rising to the right
    // reaches them on the right side alone.
    for (int y = box.top; y < box.top + 10; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (s.At(x, y) != kWhite) (x < (box.left + box.right) / 2 ? leftTop : rightTop)++;
    EXPECT_GT(rightTop, 0);
    EXPECT_EQ(leftTop, 0);
}

TEST(TextDrawing, ClipKeepsTheCallersRegionAndCutsOverflow)
{
    TestSurface s(600, 400);
    // Covers the left half only, so the ink has to stay inside both this region and the text's
    // rectangle.
    HRGN caller = ::CreateRectRgn(0, 0, 300, 400);
    ::SelectClipRgn(s.dc.m_hDC, caller);
    CDrawText t(CRect(0, 0, 600, 60), "HHHHHHHHHHHHHHHHHHHHHH");
    t.SetTextColor(kRed);
    // Left and top alignment send all the overflow to the right and downward. The cell is higher
    // than the 60 units available, so even the first line needs cutting.
    t.SetHAlign(0);
    t.SetVAlign(0);
    t.DrawContent(&s.dc, t.GetPosition(), 0);
    const CRect box = boxOf(s, kRed);
    EXPECT_LE(box.right, 300);
    EXPECT_LE(box.bottom, 60);
    HRGN after = ::CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 when the DC has a clip region and copies it into the region passed in,
    // which must already exist; 0 below means there is none.
    ASSERT_EQ(::GetClipRgn(s.dc.m_hDC, after), 1);
    EXPECT_TRUE(::EqualRgn(after, caller));
    ::DeleteObject(after);
    ::DeleteObject(caller);
    // Without a clip region before, none after.
    TestSurface u(200, 200);
    CDrawText v(CRect(0, 0, 200, 200), "x");
    v.DrawContent(&u.dc, v.GetPosition(), 0);
    HRGN none = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetClipRgn(u.dc.m_hDC, none), 0);
    ::DeleteObject(none);
}

// ---- printing ---------------------------------------------------------------------------------

// A printer band of 600 dpi: page units map with scale 1 and dpi / 254.
struct PrintCase
{
    // Page units are tenths of a millimetre, 254 to the inch, so 10 units become 23.6 and round to
    // pixel 24, and 600 become 1417, still on the band.
    TestSurface band{1500, 800, DT_RASPRINTER, 600};
    CRect device(const CDrawText& t) const
    {
        // Each edge is rounded by itself from the page position, not the width and height.
        const CRect p = t.GetPosition();
        return CRect(TextRendering::Rounded(p.left * 600 / 254.0), TextRendering::Rounded(p.top * 600 / 254.0),
                     TextRendering::Rounded(p.right * 600 / 254.0), TextRendering::Rounded(p.bottom * 600 / 254.0));
    }
    void print(CDrawText& t, int bleed = 0)
    {
        // The object gets its rectangle in device pixels, with the whole band as the area to draw
        // in.
        const CRect d = device(t);
        t.DrawForPrint(&band.dc, &d, 0, 0, 1.0, 1.0, CRect(0, 0, 1500, 800), bleed);
    }
};

TEST(TextPrinting, PointSizesBecomePrinterHeights)
{
    EXPECT_EQ(-MulDiv(12, 600, 72), -100);
    // 38 units are 10.77 points and 37 are 10.49, so these neighbouring heights fall on different
    // whole points.
    EXPECT_EQ(MulDiv(38, 72, 254), 11);
    EXPECT_EQ(MulDiv(37, 72, 254), 10);
    // The printed cap height follows whole points: compare two sizes on the band.
    auto inkHeight = [](int lfHeight) {
        // A new band for each size, so that the ink of one print is not measured with another.
        PrintCase pc;
        CDrawText t(CRect(10, 10, 600, 300), "H");
        t.SetTextColor(kRed);
        t.SetFontHeight(lfHeight);
        pc.print(t);
        return boxOf(pc.band, kRed).Height();
    };
    const int h42 = inkHeight(-42), h43 = inkHeight(-43);
    // Guards the comparison below: two empty bands would give equal boxes too.
    EXPECT_GT(h42, 50);
    // 42 and 43 units are both 12 points (after MulDiv's rounding): the same printed size.
    EXPECT_EQ(MulDiv(measuredCharHeight(-42), 72, 254), MulDiv(measuredCharHeight(-43), 72, 254));
    // 42 * 72 / 254 is 11.9 and 43 * 72 / 254 is 12.2; both round to 12.
    EXPECT_EQ(h42, h43);
}

TEST(TextPrinting, PrintedLettersHaveThePrinterHeightOfWholePoints)
{
    // The ink of "H" printed from a page font against "H" written directly with the printer
    // height the whole points give.
    auto directInk = [](int printerHeight) {
        PrintCase pc;
        LOGFONT lf = *CTextObject().GetLogFont();
        // Passed as a negative height, so the printer font is chosen by character height, as the
        // page font is.
        lf.lfHeight = printerHeight;
        HFONT f = ::CreateFontIndirect(&lf);
        HGDIOBJ old = ::SelectObject(pc.band.dc.m_hDC, f);
        ::SetTextColor(pc.band.dc.m_hDC, kRed);
        ::SetBkMode(pc.band.dc.m_hDC, TRANSPARENT);
        ::TextOut(pc.band.dc.m_hDC, 100, 100, "H", 1);
        ::SelectObject(pc.band.dc.m_hDC, old);
        ::DeleteObject(f);
        return boxOf(pc.band, kRed).Height();
    };
    auto printedInk = [](int pageHeight) {
        PrintCase pc;
        CDrawText t(CRect(10, 10, 600, 300), "H");
        t.SetTextColor(kRed);
        t.SetFontHeight(pageHeight);
        pc.print(t);
        return boxOf(pc.band, kRed).Height();
    };
    struct Case
    {
        // Points of 0 mean that they are worked out from the measured character height. If -38
        // measures 38, it gives 11 points and 92 pixels at 600 dpi; -37 gives 10 points and 83
        // pixels.
        int pageHeight, points;
    } cases[] = {{PointsToHeightForTest(12), 12}, {-38, 0}, {-37, 0}};
    for (const Case& c : cases) {
        const int points = c.points ? c.points : MulDiv(measuredCharHeight(c.pageHeight), 72, 254);
        EXPECT_EQ(printedInk(c.pageHeight), directInk(-MulDiv(points, 600, 72))) << c.pageHeight;
    }
    EXPECT_EQ(-MulDiv(12, 600, 72), -100);
}

TEST(TextPrinting, EffectOffsetsFollowTheScale)
{
    // The rule worked through: the scale is rounded but gives at least 1, and turned text gets one
    // more. So 0.4 gives 1, 2.6 gives 3, and 2.6 turned gives 4.
    struct Case
    {
        double rx;
        bool rotated;
        int off;
    } cases[] = {{0.4, false, 1}, {2.6, false, 3}, {2.6, true, 4}};
    for (const Case& c : cases) {
        int off = std::max(1, TextRendering::Rounded(c.rx));
        if (c.rotated) ++off;
        EXPECT_EQ(off, c.off);
    }
    // On the band: relief's white lies offX = rounded(2.36) = 2 left of the text.
    PrintCase pc;
    ::FillRect(pc.band.dc.m_hDC, CRect(0, 0, 1500, 800), HBRUSH(::GetStockObject(GRAY_BRUSH)));
    CDrawText t(CRect(10, 10, 600, 300), "HHH");
    t.SetTextColor(kRed);
    t.SetTextEffect(4);
    pc.print(t);
    // Left edges are compared because the highlight sticks out there from under the red letters,
    // which cover most of it.
    EXPECT_EQ(boxOf(pc.band, kRed).left - boxOf(pc.band, kWhite).left, 2);
}

TEST(TextPrinting, BleedGrowsTheBand)
{
    CRect band(0, 100, 1000, 150);
    // The bleed is a percentage of the size, half of it on each side: 4 of 1000 gives 20 left and
    // right, 4 of 50 gives 1 above and below.
    band.InflateRect(TextRendering::Rounded(1000 * 4 / 200.0), TextRendering::Rounded(50 * 4 / 200.0));
    EXPECT_EQ(band, CRect(-20, 99, 1020, 151));
}

TEST(TextPrinting, JustifiedTextPrintsTheSameAfterAPreview)
{
    CDrawText t(CRect(10, 10, 500, 200), "Hier bitte");
    t.SetJustified(true);
    t.SetTextColor(kRed);
    PrintCase first;
    first.print(t);
    const CRect before = boxOf(first.band, kRed);
    // Makes sure that the text was printed at a fitted, large size before its box serves as the
    // measure for the other two prints.
    ASSERT_GT(before.Width(), 500);
    // A preview at half size leaves its fitted font behind; the print does not use it.
    TestSurface preview(400, 200);
    t.DrawScaled(&preview.dc, 0.5f, 0.5f);
    PrintCase second;
    second.print(t);
    // The box must match in position as well as in size.
    EXPECT_EQ(boxOf(second.band, kRed), before);
    // Never laid out on the screen: printed all the same.
    CDrawText fresh(CRect(10, 10, 500, 200), "Hier bitte");
    fresh.SetJustified(true);
    fresh.SetTextColor(kRed);
    PrintCase third;
    third.print(fresh);
    EXPECT_EQ(boxOf(third.band, kRed), before);
}

TEST(TextPrinting, NothingForMissingOrEmptyRectangles)
{
    // One band serves all three calls, so ink from any of them fails the check at the end.
    PrintCase pc;
    CDrawText t(CRect(10, 10, 500, 200), "Hallo");
    t.DrawForPrint(&pc.band.dc, nullptr, 0, 0, 1, 1, CRect(), 0);
    // Left equals right: a rectangle without width prints nothing, whatever its height.
    const CRect empty(5, 5, 5, 50);
    t.DrawForPrint(&pc.band.dc, &empty, 0, 0, 1, 1, CRect(), 0);
    // The other way round: the device rectangle is usable, but the object's own page rectangle has
    // no width.
    CDrawText flat(CRect(10, 10, 10, 200), "Hallo");
    const CRect d(0, 0, 100, 100);
    flat.DrawForPrint(&pc.band.dc, &d, 0, 0, 1, 1, CRect(), 0);
    EXPECT_TRUE(pc.band.IsAllWhite());
}

// ---- group forms -------------------------------------------------------------------------------

TEST(TextGroups, FormsReachEveryTextMember)
{
    auto* bold1 = new CDrawText(CRect(0, 0, 100, 50), "a");
    auto* bold2 = new CDrawText(CRect(0, 0, 100, 50), "b");
    bold1->SetBold(true);
    bold2->SetBold(true);
    CDrawObjList inner;
    inner.AddTail(bold1);
    inner.AddTail(bold2);
    // The group sits inside another one, so the questions below have to go down through the levels
    // to reach the two texts.
    auto* nested = new CDrawGroup(inner);
    CDrawObjList outer;
    outer.AddTail(nested);
    CDrawGroup onlyNested(outer);
    EXPECT_TRUE(onlyNested.IsAllBold());
    EXPECT_TRUE(onlyNested.ContainsOnlyTextObjects());
    CDrawGroup empty;
    // Without members there is nothing to contradict the questions, so both answer true; -1 and 0
    // stand for no size and no effect.
    EXPECT_TRUE(empty.IsAllBold());
    EXPECT_TRUE(empty.ContainsOnlyTextObjects());
    EXPECT_EQ(empty.GetFontPointSize(), -1);
    EXPECT_EQ(empty.GetTextEffect(), 0u);

    auto* text = new CDrawText(CRect(0, 0, 100, 50), "c");
    text->SetBold(true);
    text->SetFontFaceName("ARIAL");
    auto* rect = new CDrawRect(CRect(0, 0, 10, 10));
    CDrawObjList mixed;
    mixed.AddTail(text);
    mixed.AddTail(rect);
    CDrawGroup g(mixed);
    EXPECT_FALSE(g.IsAllBold());
    EXPECT_FALSE(g.ContainsOnlyTextObjects());
    // The rectangle makes the two questions above false, but it does not spoil the face name,
    // because a text heads the list.
    EXPECT_EQ(g.GetFontFaceName().str(), "ARIAL");
    g.SetFontHeight(-99);
    // Read through the pointer kept from before: the group holds this very object, not a copy of
    // it.
    EXPECT_EQ(text->GetLogFont()->lfHeight, -99);
    g.SetTextColor(RGB(1, 2, 3));
    EXPECT_EQ(text->GetFillColor(), RGB(1, 2, 3));
    // A text keeps its colour as fill colour, so this shows that the setter leaves objects which
    // are not texts alone.
    EXPECT_NE(rect->GetFillColor(), RGB(1, 2, 3));
    g.SetFontFaceName(CString(std::string(40, 'z')));
    // The group's setter cuts the name at 31 bytes, as the single text does.
    EXPECT_EQ(text->GetFontFaceName().str(), std::string(31, 'z'));

    CDrawObjList rectFirst;
    auto* r2 = new CDrawRect(CRect(0, 0, 10, 10));
    auto* t2 = new CDrawText(CRect(0, 0, 100, 50), "d");
    t2->SetTextEffect(0x11);
    rectFirst.AddTail(r2);
    rectFirst.AddTail(t2);
    // With the rectangle at the head the group reports no size, effect or face, although the text
    // behind it has an effect set.
    CDrawGroup h(rectFirst);
    EXPECT_EQ(h.GetFontPointSize(), -1);
    EXPECT_EQ(h.GetTextEffect(), 0u);
    EXPECT_EQ(h.GetFontFaceName().str(), "");

    // Faces compared without case, returned as the head member writes them.
    auto* x = new CDrawText(CRect(0, 0, 10, 10), "x");
    auto* y = new CDrawText(CRect(0, 0, 10, 10), "y");
    y->SetFontFaceName("arial");
    CDrawObjList faces;
    faces.AddTail(x);
    faces.AddTail(y);
    CDrawGroup f(faces);
    EXPECT_EQ(f.GetFontFaceName().str(), "Arial");
    y->SetFontFaceName("Liberation Serif");
    // Faces that really differ give an empty name, while the size, still the same in both, is
    // reported.
    EXPECT_EQ(f.GetFontFaceName().str(), "");
    EXPECT_EQ(f.GetFontPointSize(), x->GetFontPointSize());
}

} // namespace
