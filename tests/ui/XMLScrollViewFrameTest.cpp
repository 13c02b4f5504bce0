/*
 * Checks how a scroll view frame and the view inside it work together in live windows. The frame
 * builds rulers, scroll bars and the view from its XML, fits the view into the space they leave
 * and hands scroll messages on to it; the view's position and mouse moves come back as bar
 * position, ruler offset and ruler markers. The scroll codes that move the view are 5, which goes
 * to the position in the high word, and 6 and 7, which step back and on by 5 pixels. View classes
 * are looked up by name in a static registry, so they are registered before a frame is created.
 */
#include "XMLScrollbarTestParts.h"

#include "platform/user/ClientDC.h"
#include "ui/XMLGroupWnd.h"
#include "ui/XMLProgressCtrl.h"
#include "ui/XMLRulerWnd.h"
#include "ui/XMLScrollView.h"
#include "ui/XMLScrollViewFrame.h"

#include <gtest/gtest.h>

namespace {

// The numbers fit together: the rulers take 20 pixels at the top and left, and the bars 16 at the
// bottom (from y 184) and right (from x 284). The view has no rectangle of its own because the
// frame places it. Both bars reuse the ids 1001 to 1003 for their own parts.
const char* kFrameXml = R"(<window class="scrollviewframe" width="300" height="200">
  <rulerwnd id="1" left="0" top="0" width="300" height="20" orientation="false"/>
  <rulerwnd id="2" left="0" top="20" width="20" height="180" orientation="true"/>
  <scrollbar id="3" left="20" top="184" width="264" height="16" orientation="false">
    <timerbmpbutton id="1001" left="0" top="0" width="16" height="16"/>
    <timerbmpbutton id="1002" left="248" top="0" width="16" height="16"/>
    <sliderbutton id="1003" left="16" top="0" width="20" height="16"/>
  </scrollbar>
  <scrollbar id="4" left="284" top="20" width="16" height="164" orientation="true">
    <timerbmpbutton id="1001" left="0" top="0" width="16" height="16"/>
    <timerbmpbutton id="1002" left="0" top="148" width="16" height="16"/>
    <sliderbutton id="1003" left="0" top="16" width="16" height="20"/>
  </scrollbar>
  <scrollview class="testview"/>
</window>)";

// Builds the frame from kFrameXml inside a visible popup. frame and view are plain pointers into
// that window tree and must not be used once the parent is destroyed.
struct FrameFixture : ::testing::Test
{
    CXMLUIManager ui;
    CWnd parent;
    CXMLScrollViewFrame* frame = nullptr;
    CXMLScrollView* view = nullptr;

    void SetUp() override
    {
        // Has to precede Create, which looks up "testview" while it builds the children; otherwise
        // GetView would return null, as it does for an unknown class.
        CXMLUIManager::RegisterView("testview", []() -> CWnd* { return new CXMLScrollView; });
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        IXMLElement* e = parseXml(kFrameXml);
        ASSERT_NE(e, nullptr);
        frame = new CXMLScrollViewFrame;
        frame->SetXMLNode(e); // takes the reference
        frame->SetDesignSize({300, 200});
        ASSERT_TRUE(frame->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &parent, 7));
        view = frame->GetView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        // The registry is static and outlives the fixture, so the entry is cleared for the tests
        // that follow.
        CXMLUIManager::RegisterView("testview", nullptr);
        parent.DestroyWindow();
    }
    // The view's rectangle in client coordinates of the frame, so it can be compared directly with
    // the numbers in kFrameXml.
    CRect viewRect() const
    {
        CRect rc;
        view->GetWindowRect(&rc);
        frame->ScreenToClient(&rc);
        return rc;
    }
};

} // namespace

TEST_F(FrameFixture, ChildrenAreSortedIntoTheirRolesAndRulersStartHidden)
{
    ASSERT_NE(frame->GetHRuler(), nullptr);
    ASSERT_NE(frame->GetVRuler(), nullptr);
    EXPECT_FALSE(frame->GetHRuler()->IsVertical());
    ASSERT_NE(frame->GetVScrollBar(), nullptr);
    EXPECT_TRUE(frame->GetVScrollBar()->IsVertical());
    EXPECT_FALSE(frame->AreRulersVisible());
    EXPECT_FALSE(frame->GetHRuler()->IsWindowVisible());
    // Hidden rulers take no space, so the view starts in the frame's corner and not at (20, 20).
    EXPECT_EQ(viewRect().TopLeft(), CPoint(0, 0));
}

TEST_F(FrameFixture, ScrollBarsAppearWithARangeAndTheViewMakesRoom)
{
    frame->SetRulersVisible(true);
    // With rulers the view has 280 x 180 pixels. A width of 1000 needs the horizontal bar; a
    // height of 100 still fits into the 164 left above that bar.
    view->SetVirtualSize(1000, 100); // wider than the view, lower than it
    EXPECT_TRUE(frame->GetHScrollBar()->IsWindowVisible());
    EXPECT_FALSE(frame->GetVScrollBar()->IsWindowVisible());
    // The bottom edge moves up from 200 to 184 for the bar, while the right edge stays at 300
    // because no vertical bar shows.
    EXPECT_EQ(viewRect(), CRect(20, 20, 300, 184));
    view->SetVirtualSize(10, 10);
    EXPECT_FALSE(frame->GetHScrollBar()->IsWindowVisible());
    EXPECT_EQ(viewRect(), CRect(20, 20, 300, 200));
}

TEST_F(FrameFixture, ViewStepsFivePixelsAndTheRulersFollow)
{
    frame->SetRulersVisible(true);
    frame->SetRulerOrigin(30, 40);
    view->SetVirtualSize(1000, 1000);
    CXMLRulerWnd* h = frame->GetHRuler();
    CXMLRulerWnd* v = frame->GetVRuler();
    // the zero sits at the page origin: ruler and view start at different places
    EXPECT_EQ(h->GetOrigin(), 30 - 0 + 20);
    // The origin is given in view coordinates and turned into ruler coordinates: minus the ruler's
    // own start, plus the view's start. Horizontally that is 30 - 0 + 20 = 50, vertically 40 - 20
    // + 20 = 40.
    EXPECT_EQ(v->GetOrigin(), 40 - 20 + 20);

    frame->SendMessage(WM_VSCROLL, 7, 0); // the scroll bar's step, passed on by the frame
    frame->SendMessage(WM_VSCROLL, 7, 0);
    EXPECT_EQ(view->GetScrollPosition().y, 10);
    EXPECT_EQ(v->GetOffset(), 10);
    EXPECT_EQ(frame->GetVScrollBar()->GetPos(), 10);
    frame->SendMessage(WM_VSCROLL, 6, 0);
    EXPECT_EQ(view->GetScrollPosition().y, 5);

    // Code 5 sets an absolute position, so x becomes 300 in one go, and the horizontal ruler takes
    // the same value as its offset.
    frame->SendMessage(WM_HSCROLL, MAKELONG(5, 300), 0);
    EXPECT_EQ(view->GetScrollPosition().x, 300);
    EXPECT_EQ(h->GetOffset(), 300);

    // other codes change nothing; positions stay inside the range
    for (UINT code : {0u, 1u, 2u, 3u, 4u, 8u}) view->SendMessage(WM_HSCROLL, MAKELONG(code, 100), 0);
    EXPECT_EQ(view->GetScrollPosition().x, 300);
    // 65535 is the largest position the 16-bit high word can carry. The view stops where its right
    // edge meets the end of the virtual width.
    view->SendMessage(WM_HSCROLL, MAKELONG(5, 65535), 0);
    EXPECT_EQ(view->GetScrollPosition().x, 1000 - viewRect().Width());
    // The first step goes from 5 to 0, and the second would reach -5 but is held at 0.
    view->SendMessage(WM_VSCROLL, 6, 0);
    view->SendMessage(WM_VSCROLL, 6, 0);
    EXPECT_EQ(view->GetScrollPosition().y, 0);
}

TEST_F(FrameFixture, MouseInTheViewMovesTheRulerMarkers)
{
    frame->SetRulersVisible(true);
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 60));
    // Markers use the same conversion as the ruler origin, so x = 50 in the view is 70 on the
    // horizontal ruler, and y = 60 stays 60 on the vertical one, which starts level with the view.
    EXPECT_EQ(frame->GetHRuler()->GetMarker(), 50 - 0 + 20);
    EXPECT_EQ(frame->GetVRuler()->GetMarker(), 60 - 20 + 20);
}

TEST(XMLScrollViewFrame, AnUnknownViewClassLeavesTheFrameWithoutView)
{
    CXMLUIManager ui;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    auto* frame = new CXMLScrollViewFrame;
    frame->SetXMLNode(parseXml(R"(<window><scrollview class="nosuchview"/></window>)"));
    ASSERT_TRUE(frame->Create(nullptr, "", WS_CHILD, RECT{0, 0, 100, 100}, &parent, 7));
    EXPECT_EQ(frame->GetView(), nullptr);
    // This frame has neither view, rulers nor scroll bars. The calls have nothing to act on and
    // only need to return without touching a null pointer.
    frame->SetRulerOrigin(5, 5);
    frame->UpdateScrollBars(10, 10, nullptr);
    frame->SendMessage(WM_VSCROLL, 7, 0);
    parent.DestroyWindow();
}

TEST(GroupMembers, ProgressBarsAndScrollViewsFollowTheirGroup)
{
    CXMLUIManager ui;
    CXMLUIManager::RegisterView("testview", []() -> CWnd* { return new CXMLScrollView; });
    RecordingOwner parent{300, 200};
    auto* frame = new CXMLScrollViewFrame;
    frame->SetXMLNode(parseXml(R"(<window class="scrollviewframe" width="300" height="200">
  <wndgroup visible="false">
    <progressctrl id="50" left="5" top="5" width="100" height="12"/>
    <scrollview class="testview"/>
    <bmpbutton id="51" left="5" top="30" width="20" height="10"/>
    <combobox id="52" left="5" top="50" width="80" height="100"/>
  </wndgroup>
</window>)"));
    frame->SetDesignSize({300, 200});
    ASSERT_TRUE(frame->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &parent, 7));
    CXMLGroupWnd group;
    // release() gives up the smart pointer's reference, so the element is handed to the group and
    // not freed at the end of the statement. Element and owner are both set before ShowGroup.
    group.SetElement(XmlFindChild(frame->GetXMLNode(), "wndgroup").release());
    group.SetOwner(frame);
    group.ShowGroup(true);
    ASSERT_EQ(group.GetMembers().size(), 4u);
    // Members keep the order of the XML: 0 is the progress bar, 1 the scroll view, 2 the button
    // and 3 the combo box.
    auto* bar = dynamic_cast<CXMLProgressCtrl*>(group.GetMembers()[0]);
    auto* view = dynamic_cast<CXMLScrollView*>(group.GetMembers()[1]);
    auto* combo = dynamic_cast<CWnd*>(group.GetMembers()[3]);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(combo, nullptr);
    // Built hidden, then shown: the kinds a group handles; the combo box stays hidden.
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_FALSE(combo->IsWindowVisible());
    group.ShowGroup(false);
    EXPECT_FALSE(bar->IsWindowVisible());
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_FALSE(static_cast<CWnd*>(group.GetMembers()[2])->IsWindowVisible());
    group.ShowGroup(true);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_TRUE(view->IsWindowVisible());
    CXMLUIManager::RegisterView("testview", nullptr);
}

// Four coloured quarters of a 300 x 200 area, seen through a view of 100 x 80.
TEST(ScrolledView, PaintsItsZonesAtTheScrolledPosition)
{
    RecordingOwner parent{200, 200};
    auto* view = new CXMLScrollView;
    view->SetXMLNode(parseXml(R"(<scrollview><ZONES><s>
  <unit type="color" src="255" left="0" top="0" width="150" height="100" zonedll="" zonefn="Keep"/>
  <unit type="color" src="65280" left="150" top="0" width="150" height="100" zonedll="" zonefn="Keep"/>
  <unit type="color" src="16711680" left="0" top="100" width="150" height="100" zonedll="" zonefn="Keep"/>
  <unit type="color" src="65535" left="150" top="100" width="150" height="100" zonedll="" zonefn="Keep"/>
</s></ZONES></scrollview>)"));
    // The design size equals the virtual size, not the 100 x 80 window, so the zone rectangles can
    // be read as logical coordinates.
    view->SetDesignSize({300, 200});
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 80}, &parent, 9));
    // This leaves a scroll range of 300 - 100 = 200 across and 200 - 80 = 120 down, the limits
    // that the cases beyond the range run into.
    view->SetVirtualSize(300, 200);
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0);
    struct
    {
        // The logical point is expectedPos plus at. The zones meet at x = 150 and y = 100, so
        // points such as 140 and 160 fall on either side of an edge, and a wrong shift shows as a
        // wrong colour.
        POINT scrollTo, expectedPos;
        POINT at; // client point
        COLORREF color;
    } cases[] = {
        {{0, 0}, {0, 0}, {95, 75}, red},          {{120, 0}, {120, 0}, {20, 10}, red}, // logical (140, 10)
        {{120, 0}, {120, 0}, {40, 10}, green},                                         // logical (160, 10)
        {{120, 90}, {120, 90}, {40, 20}, yellow},                                      // logical (160, 110)
        {{120, 90}, {120, 90}, {20, 5}, red},                                          // logical (140, 95)
        {{500, 500}, {200, 120}, {0, 0}, yellow}, // held inside the range: logical (200, 120)
        {{10, 500}, {10, 120}, {5, 75}, blue},    // back to the left: logical (15, 195)
        {{0, 0}, {0, 0}, {20, 10}, red},
    };
    for (const auto& c : cases) {
        view->ScrollTo(c.scrollTo.x, c.scrollTo.y);
        // The repaint has to be finished before the pixel is read, or the colour would still be
        // that of the previous position.
        view->UpdateWindow();
        PumpFor(10);
        SCOPED_TRACE(testing::Message() << c.scrollTo.x << "," << c.scrollTo.y << " at " << c.at.x << "," << c.at.y);
        EXPECT_EQ(view->GetScrollPosition(), CPoint(c.expectedPos));
        EXPECT_EQ(WindowPixel(view->m_hWnd, c.at.x, c.at.y), c.color);
    }
    // Later pieces draw through OnPrepareDC: it shifts by the scroll position.
    view->ScrollTo(120, 90);
    CClientDC dc(view);
    // A client DC starts with its origin at (0, 0). After the shift, logical (120, 90) lands on
    // client (0, 0).
    view->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(-120, -90));
    // Codes other than 5, 6 and 7 leave the view where it is; 6 and 7 step by 5 pixels.
    for (UINT code : {0u, 1u, 2u, 3u, 4u, 8u}) view->SendMessage(WM_HSCROLL, MAKEWPARAM(code, 3), 0);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(120, 90));
    // SB_BOTTOM has the value 7 and SB_TOP the value 6, so they are single steps here and not
    // jumps to the ends: y goes from 90 to 95 and x from 120 to 115.
    view->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    view->SendMessage(WM_HSCROLL, SB_TOP, 0);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(115, 95));
}
