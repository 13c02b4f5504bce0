/*
 * Checks the layout functions that map a design rectangle to a new size, and then a skinned
 * window's zones: how they are read, hit-tested, cut into a region and drawn. The zone tests share
 * a fixture that creates the tool window from the test skin and loads its zones. They call Resize
 * before HitTest, GetRegion or Draw, because the results depend on the current size.
 */
#include "TestSkin.h"

#include "core/Log.h"
#include "platform/gdi/DC.h"
#include "plugins/common/PictureInfo.h"
#include "ui/SkinFunctions.h"
#include "ui/XMLDibWnd.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(SkinFunctions, BuiltInFunctionsMapTheDesignRectangleToTheNewSize)
{
    // Anchoring moves a rectangle by the whole growth, stretching moves just its right or lower
    // edge, and centring moves it by half. For r this gives left 10 + 100 = 110 when anchored
    // right, right 30 + 100 = 130 when stretched, and left 10 + 50 = 60, top 20 + 20 = 40 when
    // centred.
    const SIZE design{100, 60}, now{200, 100}; // 100 wider, 40 higher
    const RECT r{10, 20, 30, 40};
    struct Case
    {
        // Library and function names match in any letter case, and the library also with its .DLL
        // ending.
        const char* lib;
        const char* fn;
        RECT want;
    } cases[] = {
        {"skinlayout", "Keep", r},
        {"SKINLAYOUT.DLL", "anchorright", {110, 20, 130, 40}},
        {"skinlayout", "AnchorBottom", {10, 60, 30, 80}},
        {"skinlayout", "AnchorRightBottom", {110, 60, 130, 80}},
        {"skinlayout", "Stretch", {10, 20, 130, 80}},
        {"skinlayout", "StretchWidth", {10, 20, 130, 40}},
        {"skinlayout", "StretchHeight", {10, 20, 30, 80}},
        {"skinlayout", "StretchWidthAnchorBottom", {10, 60, 130, 80}},
        {"skinlayout", "StretchHeightAnchorRight", {110, 20, 130, 80}},
        {"skinlayout", "Center", {60, 40, 80, 60}},
        {"skinlayout", "CenterHorizontal", {60, 20, 80, 40}},
        {"skinlayout", "CenterVertical", {10, 40, 30, 60}},
    };
    for (const Case& c : cases) {
        RECT got = ApplySkinFunction(c.lib, c.fn, design, now, r);
        EXPECT_TRUE(EqualRect(&got, &c.want))
            << c.lib << " " << c.fn << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
}

TEST(SkinFunctions, UnknownNamesKeepTheRectangleAndAreLoggedOncePerPair)
{
    UiTempDir data;
    setenv("XDG_DATA_HOME", data.path.c_str(), 1);
    ResetLogSwitch();
    // Names already logged are remembered beyond a single call, so the memory is emptied to make
    // the count below start from nothing.
    ResetSkinFunctionLog();
    {
        CWinApp app;
        app.SetCommandLine("-log");
        InitLogSwitch();
        MessageBoxRecorder boxes;
        const RECT r{1, 2, 3, 4};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(FindSkinFunction("user32.dll", "LoadLibraryA"), nullptr); // native names reach nothing
            EXPECT_EQ(FindSkinFunction("skinlayout", "nosuchfn"), nullptr);
            // An unknown library leaves the rectangle as it was, although Stretch is a known
            // function name.
            RECT got = ApplySkinFunction("mylayout.dll", "Stretch", {1, 1}, {9, 9}, r);
            EXPECT_TRUE(EqualRect(&got, &r));
        }
        EXPECT_EQ(FindSkinFunction("SKINLAYOUT", "NOSUCHFN"), nullptr); // the same pair in other letters
        EXPECT_EQ(FindSkinFunction("skinlayout", ""), nullptr);
        EXPECT_TRUE(boxes.texts.empty());
    }
    std::ifstream in(GetLogFilePath().GetString());
    std::stringstream text;
    text << in.rdbuf();
    std::string log = text.str();
    // The three pairs of the loop give one line each, however often they are asked for. The pair
    // in capitals and the empty function name add none.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    EXPECT_NE(log.find("LoadLibraryA"), std::string::npos);
    ResetLogSwitch();
}

// The tool window's zone set, loaded but without a window.
struct ZoneFixture : ::testing::Test
{
    LoadedSkin skin{TestSkinXml(), TestSkinPictures()};
    CXMLDibWnd* wnd = nullptr;
    // Declared after skin, so it records what LoadZones reports and not what came up while the
    // skin was loaded.
    MessageBoxRecorder boxes;
    void SetUp() override
    {
        ASSERT_TRUE(skin.loaded);
        wnd = skin.ui->CreateCustomWindow("toolwnd", nullptr);
        ASSERT_NE(wnd, nullptr);
        wnd->LoadZones();
    }
    // Runs before the members are destroyed, so the window goes while its skin still exists. After
    // a failed SetUp the pointer may be null, which delete accepts.
    void TearDown() override { delete wnd; }
};

TEST_F(ZoneFixture, StatesAndUnitsAreReadInDocumentOrder)
{
    EXPECT_EQ(wnd->GetStateCount(), 2);
    const CZoneState* s0 = wnd->GetZoneState(0);
    ASSERT_NE(s0, nullptr);
    // The unit without "zonedll" is reported and dropped; the border unit without names stays.
    ASSERT_EQ(s0->units.size(), 3u);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"error at XMLGetAttribute zone dll"});
    EXPECT_EQ(s0->borderUnits.size(), 3u);
    EXPECT_EQ(s0->units[0]->m_nKind, CSkinZone::kindPicture);
    ASSERT_NE(s0->units[0]->GetPicture(), nullptr); // "Body.BMP" found as "body.bmp"
    EXPECT_EQ(s0->units[0]->GetPicture()->GetWidth(), 100);
    EXPECT_EQ(s0->units[1]->m_nKind, CSkinZone::kindColor);
    EXPECT_EQ(s0->units[1]->m_crColor, kRed);
    EXPECT_EQ(s0->units[2]->m_nKind, CSkinZone::kindResource);
    EXPECT_EQ(s0->units[2]->GetPicture(), skin.ui->FindBitmap("7"));
    // The comparison before this one would also hold if both sides were null, so the bitmap's
    // existence is checked separately.
    EXPECT_NE(skin.ui->FindBitmap("7"), nullptr);
    EXPECT_EQ(skin.ui->FindBitmap("8"), nullptr);
    EXPECT_EQ(wnd->GetZoneState(1)->units.size(), 1u);
}

TEST_F(ZoneFixture, HitCodesComeFromBorderUnitsAndFollowTheSize)
{
    wnd->Resize(100, 60);
    struct Case
    {
        POINT pt;
        LRESULT code;
    } design[] = {{{95, 55}, HTBOTTOMRIGHT},
                  {{50, 57}, HTBOTTOM},
                  {{2, 30}, HTERROR},
                  {{50, 30}, HTCAPTION},
                  {{100, 60}, HTCAPTION}}, // right and bottom edges are outside
        grown[] = {{{195, 95}, HTBOTTOMRIGHT}, {{150, 97}, HTBOTTOM}, {{95, 55}, HTCAPTION}, {{2, 30}, HTERROR}};
    for (auto& c : design) EXPECT_EQ(wnd->HitTest(c.pt), c.code) << c.pt.x << "," << c.pt.y;
    wnd->Resize(200, 100);
    for (auto& c : grown) EXPECT_EQ(wnd->HitTest(c.pt), c.code) << c.pt.x << "," << c.pt.y;
    // A minimised window (0 x 0) changes nothing.
    wnd->Resize(0, 0);
    // The layout for 200 x 100 is still in force, otherwise this corner point would not give its
    // code.
    EXPECT_EQ(wnd->HitTest({195, 95}), HTBOTTOMRIGHT);
    // A state beyond those read hit-tests as caption and has no region.
    wnd->SetState(5);
    EXPECT_EQ(wnd->HitTest({195, 95}), HTCAPTION);
    EXPECT_EQ(wnd->GetRegion(), nullptr);
}

TEST_F(ZoneFixture, RegionCutsTheKeyColourOutOfTransparentUnitsOnly)
{
    wnd->Resize(200, 120); // the picture is stretched twice: its 10 x 10 key corner becomes 20 x 20
    HRGN rgn = wnd->GetRegion();
    ASSERT_NE(rgn, nullptr);
    EXPECT_FALSE(PtInRegion(rgn, 5, 5));
    // 19,19 is the last pixel of the doubled key corner and 21,5 lies just beyond it. In the same
    // way 199,119 is the window's last pixel, and x = 200 is already outside.
    EXPECT_FALSE(PtInRegion(rgn, 19, 19));
    EXPECT_TRUE(PtInRegion(rgn, 21, 5));
    EXPECT_TRUE(PtInRegion(rgn, 199, 119));
    EXPECT_FALSE(PtInRegion(rgn, 200, 60));
    // The second state has only a colour unit without a transparent colour: no region.
    wnd->SetState(1);
    EXPECT_EQ(wnd->GetRegion(), nullptr);
}

TEST_F(ZoneFixture, DrawsUnitsInOrderAndOnlyInsideTheClip)
{
    wnd->Resize(100, 60);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    BITMAPINFO bmi{};
    // The negative height makes the bitmap top-down, so that row 0 is the upper edge.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 100, -60, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = dc.SelectObject(bmp);
    dc.FillSolidRect(0, 0, 100, 60, RGB(1, 2, 3));
    // The clip selects whole units and does not cut pixels: the body picture reaches into 0 to 55
    // and is painted in full, so 65,25 shows its colour although it lies beyond the clip.
    wnd->Draw(&dc, RECT{0, 0, 55, 60});
    EXPECT_EQ(dc.GetPixel(30, 10), kBody);
    EXPECT_EQ(dc.GetPixel(2, 2), kKey);   // drawn; only the region cuts it
    EXPECT_EQ(dc.GetPixel(30, 30), kRed); // the colour unit lies over the picture
    EXPECT_EQ(dc.GetPixel(52, 30), kBody);
    EXPECT_EQ(dc.GetPixel(65, 25), kBody); // the shared picture lies outside the clip
    wnd->Draw(&dc, RECT{60, 20, 70, 30});
    EXPECT_EQ(dc.GetPixel(65, 25), kGreen);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    dc.SelectObject(old);
    DeleteObject(bmp);
}

} // namespace
