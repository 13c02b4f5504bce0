/*
 * Builds skinned scroll bars from XML through CXMLUIManager and checks the thumb's geometry, the
 * clamping of positions and the scroll messages that reach the parent. The fixture makes a fresh
 * horizontal bar for each test, which then sends window messages straight to it and reads what the
 * parent collected in got. Sent messages are there at once and posted ones only after PumpFor, so
 * where a test pumps is part of what it checks.
 */
#include "XMLScrollbarTestParts.h"

#include "ui/XMLTimerBitmapButton.h"

#include <gtest/gtest.h>

namespace {

const char* kBarXml = R"(<scrollbar id="15" left="0" top="0" width="200" height="16" orientation="false">
  <timerbmpbutton id="1001" left="0" top="0" width="16" height="16" tooltip="Zurück"/>
  <timerbmpbutton id="1002" left="184" top="0" width="16" height="16"/>
  <sliderbutton id="1003" left="16" top="0" width="20" height="16"/>
</scrollbar>)";

struct ScrollbarFixture : ::testing::Test
{
    CXMLUIManager ui;
    RecordingOwner parent{300, 300};
    CXMLScrollbar* bar = nullptr;

    // Gives null both when the XML does not parse and when the manager refuses the bar. The
    // element is released in either outcome, so nothing may use it afterwards.
    CXMLScrollbar* make(const char* xml)
    {
        IXMLElement* e = parseXml(xml);
        if (!e) return nullptr;
        CXMLDibWnd* w = ui.CreateScrollbar(e, &parent);
        e->Release();
        return static_cast<CXMLScrollbar*>(w);
    }
    void SetUp() override
    {
        bar = make(kBarXml);
        // A fatal failure here keeps the test body from running, so the tests use bar without a
        // check of their own.
        ASSERT_NE(bar, nullptr);
    }
};

} // namespace

TEST_F(ScrollbarFixture, ThumbRunsBetweenTheStepButtonsOverTheDefaultRange)
{
    ASSERT_NE(bar->GetThumb(), nullptr);
    EXPECT_TRUE(bar->GetThumb()->IsKindOf(RUNTIME_CLASS(CXMLSliderButton)));
    EXPECT_TRUE(bar->GetDecrementButton()->IsKindOf(RUNTIME_CLASS(CXMLTimerBitmapButton)));
    EXPECT_TRUE(bar->GetIncrementButton()->IsKindOf(RUNTIME_CLASS(CXMLTimerBitmapButton)));
    // The range is that of the thumb's left edge: from 16, where the first button ends, to 164,
    // where the 20 wide thumb touches the second button at 184.
    EXPECT_EQ(thumbPixels(bar->GetThumb()), std::pair(16, 200 - 16 - 20));
    EXPECT_EQ(thumbRange(bar->GetThumb()), std::pair(0, 100));
    EXPECT_FALSE(bar->GetThumb()->IsVertical());
    EXPECT_EQ(bar->GetTools().size(), 1u);
}

TEST_F(ScrollbarFixture, StepButtonsSendCodesSixAndSeven)
{
    bar->SendMessage(WM_COMMAND, 1001, 0);
    bar->SendMessage(WM_COMMAND, 1002, 0);
    ASSERT_EQ(parent.got.size(), 2u); // sent, not posted
    EXPECT_EQ(parent.got[0].message, UINT(WM_HSCROLL));
    EXPECT_EQ(parent.got[0].wParam, WPARAM(6));
    EXPECT_EQ(parent.got[1].wParam, WPARAM(7));
    EXPECT_EQ(parent.got[1].lParam, LPARAM(0));
}

TEST_F(ScrollbarFixture, DragIsPostedAsCodeFiveWithTheSixteenBitPosition)
{
    bar->SendMessage(WM_XMLSLIDER_DRAGGED, 70000, 0);
    EXPECT_TRUE(parent.got.empty());
    PumpFor(10);
    ASSERT_EQ(parent.got.size(), 1u);
    EXPECT_EQ(LOWORD(parent.got[0].wParam), 5);
    // 70000 does not fit into the high word, so 70000 - 65536 = 4464 arrives.
    EXPECT_EQ(HIWORD(parent.got[0].wParam), 70000 & 0xFFFF);
    EXPECT_EQ(parent.got[0].lParam, LPARAM(bar->GetSafeHwnd()));
    EXPECT_EQ(bar->GetPos(), 0); // the owner sets the position
}

TEST_F(ScrollbarFixture, PressOnTheTrackJumpsAndReportsThePosition)
{
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(92, 8));
    // The press lies 92 - 16 = 76 pixels into a track of 200 - 16 - 16 = 168, and 7600 / 168 is
    // cut down to 45.
    EXPECT_EQ(bar->GetPos(), 100 * (92 - 16) / 168);
    EXPECT_EQ(bar->GetThumb()->GetPos(), 45);
    PumpFor(10);
    ASSERT_EQ(parent.got.size(), 1u);
    EXPECT_EQ(parent.got[0].wParam, WPARAM(MAKEWPARAM(5, 45)));
}

TEST_F(ScrollbarFixture, PositionsOutsideTheRangeAreClampedWhereTheThumbIs)
{
    bar->SetRange(0, 50);
    for (auto [in, out] : {std::pair{80, 50}, {-5, 0}, {30, 30}}) {
        bar->SetPos(in);
        EXPECT_EQ(bar->GetPos(), out);
        EXPECT_EQ(bar->GetThumb()->GetPos(), out);
    }
    bar->SetPosNotify(90);
    EXPECT_EQ(bar->GetPos(), 50);
    // an inverted range is stored, but positions stay in the last valid one
    bar->SetRange(40, 10);
    int lo, hi;
    bar->GetRange(lo, hi);
    EXPECT_EQ(lo, 40);
    EXPECT_EQ(hi, 10);
    EXPECT_EQ(thumbRange(bar->GetThumb()), std::pair(0, 50));
    // 45 would not survive a clamp to 40 or 10, so getting it back shows that 0 to 50 still holds.
    bar->SetPos(45);
    EXPECT_EQ(bar->GetPos(), 45);
}

TEST_F(ScrollbarFixture, AVerticalBarUsesHeightsAndVScroll)
{
    CXMLScrollbar* v = make(R"(<scrollbar id="16" left="0" top="0" width="16" height="150" orientation="true">
  <timerbmpbutton id="1001" left="0" top="0" width="16" height="10"/>
  <timerbmpbutton id="1002" left="0" top="135" width="16" height="15"/>
  <sliderbutton id="1003" left="0" top="10" width="16" height="30"/>
</scrollbar>)");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsVertical());
    EXPECT_TRUE(v->GetThumb()->IsVertical());
    // The thumb's top edge runs from 10 to 105, where its lower edge meets the second button at
    // 135.
    EXPECT_EQ(thumbPixels(v->GetThumb()), std::pair(10, 150 - 15 - 30));
    v->SendMessage(WM_COMMAND, 1002, 0);
    ASSERT_EQ(parent.got.size(), 1u);
    EXPECT_EQ(parent.got[0].message, UINT(WM_VSCROLL));
}

TEST_F(ScrollbarFixture, ABarWithoutBothStepButtonsOrWithoutThumbIsNotMade)
{
    // id 1003 is a repeat button, but neither step button
    EXPECT_EQ(make(R"(<scrollbar id="17" left="0" top="0" width="100" height="16">
  <timerbmpbutton id="1001" left="0" top="0" width="16" height="16"/>
  <timerbmpbutton id="1003" left="84" top="0" width="16" height="16"/>
  <sliderbutton id="1004" left="16" top="0" width="20" height="16"/>
</scrollbar>)"),
              nullptr);
    // Here both step buttons are present and just the slider button is missing.
    EXPECT_EQ(make(R"(<scrollbar id="18" left="0" top="0" width="100" height="16">
  <timerbmpbutton id="1001" left="0" top="0" width="16" height="16"/>
  <timerbmpbutton id="1002" left="84" top="0" width="16" height="16"/>
</scrollbar>)"),
              nullptr);
}
