// The skinned slider and the skinned progress bar.
#include "XMLScrollbarTestParts.h"

#include "ui/XMLProgressCtrl.h"
#include "ui/XMLSliderWnd.h"

#include <gtest/gtest.h>

namespace {

// The slider's own offset of 10,10 in the parent must not show up in the thumb's pixel range,
// which counts from the slider's edge.
const char* kSliderXml = R"(<sliderwnd id="40" left="10" top="10" width="120" height="20" orientation="false">
  <sliderbutton id="41" left="0" top="0" width="20" height="20"/>
</sliderwnd>)";

struct SliderFixture : ::testing::Test
{
    RecordingOwner parent{300, 300};
    CXMLSliderWnd* slider = nullptr;
    void SetUp() override
    {
        IXMLElement* e = parseXml(kSliderXml);
        ASSERT_NE(e, nullptr);
        slider = CXMLSliderWnd::CreateFromXML(&parent, e);
        e->Release();
        ASSERT_NE(slider, nullptr);
    }
    CXMLSliderButton* Thumb() { return slider->GetThumb(); }
};

TEST_F(SliderFixture, ThumbGetsTheDefaultRangeAndRunsOverTheWholeSlider)
{
    ASSERT_NE(slider->GetThumb(), nullptr);
    EXPECT_EQ(thumbRange(Thumb()), std::pair(0, 100));
    // With no step buttons the track starts at 0, and it ends at 100, where the 20 wide thumb
    // reaches the right edge.
    EXPECT_EQ(thumbPixels(Thumb()), std::pair(0, 120 - 20));
    EXPECT_FALSE(Thumb()->IsVertical());
}

TEST_F(SliderFixture, PositionsOutsideTheRangeAreClampedAndTheThumbGoesThere)
{
    // The lower limit is not 0, so that -5 has to come back as 10 and a clamp to zero would be
    // noticed.
    slider->SetRange(10, 60);
    const struct
    {
        int in, out;
    } cases[] = {{80, 60}, {-5, 10}, {35, 35}};
    for (const auto& c : cases) {
        slider->SetPos(c.in);
        EXPECT_EQ(Thumb()->GetPos(), c.out) << c.in;
        EXPECT_EQ(slider->GetPos(), c.out);
        // The silent variant clamps in the same way but must add no message to those counted
        // below.
        slider->SetPosSilent(c.in);
        EXPECT_EQ(Thumb()->GetPos(), c.out) << c.in;
    }
    // Only SetPos reports: the thumb posts the clamped position to the slider's parent.
    PumpFor(10);
    std::vector<WPARAM> posted;
    // The thumb's messages are told apart by its window handle in lParam. Their wParam is the bare
    // position, without the code 5 that a drag carries in the low word.
    for (const auto& m : parent.got)
        if (m.lParam == LPARAM(Thumb()->GetSafeHwnd())) posted.push_back(m.wParam);
    EXPECT_EQ(posted, (std::vector<WPARAM>{60, 10, 35}));
}

TEST_F(SliderFixture, DragIsPostedAsCodeFiveToTheNotifyWindowOrTheParent)
{
    slider->SendMessage(WM_XMLSLIDER_DRAGGED, 42, 0);
    EXPECT_TRUE(parent.got.empty());
    PumpFor(10);
    ASSERT_EQ(parent.got.size(), 1u);
    EXPECT_EQ(parent.got[0].message, UINT(WM_HSCROLL));
    // Code 5 is in the low word and the position in the high word: 42 * 65536 + 5 = 2752517. In
    // lParam comes the slider's handle, not the thumb's.
    EXPECT_EQ(parent.got[0].wParam, WPARAM(MAKEWPARAM(5, 42)));
    EXPECT_EQ(parent.got[0].lParam, LPARAM(slider->GetSafeHwnd()));

    RecordingOwner other{300, 300};
    slider->SetNotifyWindow(&other);
    slider->SendMessage(WM_XMLSLIDER_DRAGGED, 7, 0);
    PumpFor(10);
    // The notify window takes the parent's place and is not served in addition to it, so the
    // parent's count stays at one.
    EXPECT_EQ(parent.got.size(), 1u);
    ASSERT_EQ(other.got.size(), 1u);
    EXPECT_EQ(HIWORD(other.got[0].wParam), 7);
    // The local window other is destroyed before the fixture's slider, so the slider must let go
    // of it first.
    slider->SetNotifyWindow(nullptr);
}

TEST_F(SliderFixture, TooltipAsksForThePositionOfAWindowTool)
{
    slider->SetPosSilent(64);
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = slider->GetToolTip().m_hWnd;
    info.hdr.code = UINT(TTN_NEEDTEXTA);
    // The flag says that the tool is identified by a window handle. The same request without it is
    // answered with FALSE further down.
    info.uFlags = TTF_IDISHWND;
    EXPECT_EQ(slider->SendMessage(WM_NOTIFY, 0, LPARAM(&info)), TRUE);
    ASSERT_NE(info.lpszText, nullptr);
    // The text is read after SendMessage has returned, so its buffer must outlive the slider's
    // handler.
    EXPECT_STREQ(info.lpszText, "64");
    info.uFlags = 0;
    info.lpszText = nullptr;
    EXPECT_EQ(slider->SendMessage(WM_NOTIFY, 0, LPARAM(&info)), FALSE);
}

TEST_F(SliderFixture, ASliderWithoutThumbOnlyStoresItsValues)
{
    IXMLElement* e = parseXml(R"(<sliderwnd id="42" left="0" top="0" width="50" height="10"/>)");
    CXMLSliderWnd* bare = CXMLSliderWnd::CreateFromXML(&parent, e);
    e->Release();
    ASSERT_NE(bare, nullptr);
    bare->SetRange(0, 10);
    // 20 lies above the range, and with no thumb to move the call just has to get through.
    bare->SetPos(20);
    int lo, hi;
    bare->GetRange(lo, hi);
    EXPECT_EQ(hi, 10);
    EXPECT_EQ(bare->GetThumb(), nullptr);
}

// The first case leaves orientation out and must come out horizontal.
TEST(XMLProgressCtrl, MadeFromItsElementHorizontalUnlessVertical)
{
    RecordingOwner parent{300, 300};
    const struct
    {
        const char* xml;
        bool vertical;
    } cases[] = {
        {R"(<progressctrl id="50" left="5" top="6" width="100" height="12"/>)", false},
        {R"(<progressctrl id="51" left="5" top="6" width="12" height="100" orientation="true"/>)", true},
    };
    for (const auto& c : cases) {
        IXMLElement* e = parseXml(c.xml);
        CXMLProgressCtrl* bar = CXMLProgressCtrl::CreateFromXML(e, &parent);
        e->Release();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->IsKindOf(RUNTIME_CLASS(CXMLProgressCtrl)));
        DWORD style = bar->GetStyle();
        EXPECT_TRUE(style & PBS_SMOOTH);
        EXPECT_EQ((style & PBS_VERTICAL) != 0, c.vertical);
        RECT rc;
        bar->GetWindowRect(&rc);
        // Window rectangles are in screen coordinates and have to be converted before they can be
        // compared with left and top from the XML.
        parent.ScreenToClient(&rc);
        EXPECT_EQ(rc.left, 5);
        EXPECT_EQ(rc.top, 6);
        bar->SetRange32(0, 200);
        // 150 is above a progress bar's default maximum of 100, so it is kept only if the new
        // range was taken.
        bar->SetPos(150);
        EXPECT_EQ(bar->GetPos(), 150);
        SIZE now{80, 30};
        EXPECT_TRUE(bar->LayoutFromDll(nullptr, &now));
        bar->GetWindowRect(&rc);
        parent.ScreenToClient(&rc);
        // Laid out for a width of 80, the bar fills it from edge to edge and gives up its left
        // offset of 5.
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.right, 80);
        bar->Show(false);
        EXPECT_FALSE(bar->IsWindowVisible());
    }
}

} // namespace
