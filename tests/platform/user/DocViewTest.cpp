/*
 * Drives frames, documents, views, splitters and control bars through window messages and checks
 * the resulting state and geometry. A command sent to the frame travels through the active view to
 * the document, which changes itself and notifies its views; PageView keeps what it was told in
 * static records that the tests read. Further tests drag a splitter bar, click tool bar buttons,
 * lay out status bar panes and move an image list's drag picture. Layouts must have run before
 * rectangles are compared.
 */
#include "UserTestSupport.h"

#include "platform/gdi/DC.h"
#include "platform/user/Document.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/ListView.h"
#include "platform/user/ScrollView.h"
#include "platform/user/SplitterWnd.h"
#include "platform/user/StatusBar.h"
#include "platform/user/ToolBar.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Handled by CountDoc and ToolFrame; the next number up is used as a command without a handler.
constexpr UINT ID_TEST_GROW = 41001;

class CountDoc : public CDocument
{
public:
    int value = 0;
    // The null sender means that no view is left out of the notification. The hint 7 is what
    // PageView::OnUpdate records.
    void OnGrow()
    {
        ++value;
        SetModifiedFlag();
        UpdateAllViews(nullptr, 7);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CountDoc, CDocument)
    ON_COMMAND(ID_TEST_GROW, OnGrow)
END_MESSAGE_MAP()

class PageView : public CScrollView
{
    // Lets the frame and the splitter create the view from its runtime class alone.
    DECLARE_DYNCREATE(PageView)
public:
    // Static because the framework creates the views. All PageView objects share the list across
    // tests, so it has to be cleared before a measurement.
    static std::vector<LPARAM>& hints()
    {
        static std::vector<LPARAM> h;
        return h;
    }
    static CPoint& lastOrigin()
    {
        static CPoint p;
        return p;
    }
    // The page measures 2000 by 3000 pixels; a page step is 200 by 300 and a line step 10 by 20.
    // The sizes are set before the base class does its first update.
    void OnInitialUpdate() override
    {
        SetScrollSizes(MM_TEXT, CSize(2000, 3000), CSize(200, 300), CSize(10, 20));
        CScrollView::OnInitialUpdate();
    }
    void OnUpdate(CView* sender, LPARAM hint, CObject* o) override
    {
        hints().push_back(hint);
        CScrollView::OnUpdate(sender, hint, o);
    }
    // Draws nothing. It notes the origin the scroll view has set on the device context, which is
    // the negated scroll position.
    void OnDraw(CDC* pDC) override
    {
        POINT org{0, 0};
        GetViewportOrgEx(pDC->m_hDC, &org);
        lastOrigin() = CPoint(org);
    }
};
IMPLEMENT_DYNCREATE(PageView, CScrollView)

TEST(DocView, FrameRoutesCommandsToTheDocumentAndTheViewScrolls)
{
    // Neither object is deleted by the test: closing the frame disposes of both, and the pointers
    // must not be used after that.
    auto* doc = new CountDoc;
    auto* frame = new CFrameWnd;
    CCreateContext ctx;
    // The frame creates its view from this context while it is itself being created, so the view
    // exists as soon as Create returns.
    ctx.m_pNewViewClass = RUNTIME_CLASS(PageView);
    ctx.m_pCurrentDoc = doc;
    ASSERT_TRUE(
        frame->Create(nullptr, "Vorlagen", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0, &ctx));
    auto* view = dynamic_cast<PageView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), doc);
    CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
    status.SetIndicators(panes, 2);
    status.SetPaneText(1, "100 %");
    // The status bar was created after the view had been placed, so the frame has to divide its
    // client area anew.
    frame->RecalcLayout();
    // Triggers OnInitialUpdate, without which the view would have no scroll sizes.
    frame->InitialUpdateFrame(doc, TRUE);

    // The view fills what the status bar leaves.
    RECT client, v, s;
    frame->GetClientRect(&client);
    view->GetWindowRect(&v);
    status.GetWindowRect(&s);
    EXPECT_EQ(v.bottom, s.top);
    EXPECT_EQ(s.bottom - s.top, status.CalcHeight());
    EXPECT_EQ(status.GetPaneText(1), "100 %");

    // A menu command goes through the view to its document.
    PageView::hints().clear();
    // With a zero high word and no control handle the message counts as a menu command.
    frame->SendMessage(WM_COMMAND, ID_TEST_GROW);
    EXPECT_EQ(doc->value, 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(PageView::hints(), std::vector<LPARAM>{7});

    // Scrolling moves the position; drawing is shifted by it.
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0));
    // SB_LINEDOWN has the same value as SB_LINERIGHT. One line across is 10 and the page down
    // before it 300, hence the position (10, 300).
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(10, 300));
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0));
    RECT vc;
    view->GetClientRect(&vc);
    // The furthest position still fills the window: the page's height less the visible height.
    EXPECT_EQ(view->GetScrollPosition().y, 3000 - vc.bottom);
    view->Invalidate();
    // Paints at once, so that lastOrigin holds the present position and not that of an earlier
    // paint.
    view->UpdateWindow();
    EXPECT_EQ(PageView::lastOrigin(), CPoint(-10, -(3000 - vc.bottom)));
    // A negative position is held at 0, while the valid 5 is taken as it is.
    view->ScrollToPosition(CPoint(-50, 5));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 5));

    // Closing the frame closes the document with it.
    doc->SetModifiedFlag(FALSE);
    // The bar is a local object, so its window goes before the frame would destroy it as a child.
    status.DestroyWindow();
    frame->SendMessage(WM_CLOSE);
    PumpFor(10);
}

TEST(DocView, SplitterPanesShareTheWidthAndFollowTheBar)
{
    RecordingOwner o(500, 300);
    CSplitterWnd split;
    ASSERT_TRUE(split.CreateStatic(CWnd::FromHandle(o.hwnd()), 1, 2));
    ASSERT_TRUE(split.CreateView(0, 0, RUNTIME_CLASS(CListView), CSize(150, 0), nullptr));
    // The width of 0 doesn't matter here: the last column gets what the first column and the bar
    // leave over.
    ASSERT_TRUE(split.CreateView(0, 1, RUNTIME_CLASS(PageView), CSize(0, 0), nullptr));
    split.MoveWindow(0, 0, 500, 300);
    int cur = 0, min = 0;
    split.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 150);
    split.GetColumnInfo(1, cur, min);
    EXPECT_EQ(cur, 500 - 150 - CSplitterWnd::kBar);
    auto* list = dynamic_cast<CListView*>(split.GetPane(0, 0));
    ASSERT_NE(list, nullptr);
    list->GetListCtrl().InsertItem(0, "Ordner");
    EXPECT_EQ(list->GetListCtrl().GetItemText(0, 0), "Ordner");
    // Dragging the bar to 200.
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(152, 100));
    split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(203, 100));
    split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(203, 100));
    split.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 200);
    RECT pane;
    split.GetPane(0, 1)->GetWindowRect(&pane);
    // The pane's rectangle is in screen coordinates and has to be made relative to the splitter
    // before the comparison.
    split.ScreenToClient(&pane);
    EXPECT_EQ(pane.left, 200 + CSplitterWnd::kBar);
    split.DestroyWindow();
}

// A frame whose commands are one handled and one without a handler.
class ToolFrame : public CFrameWnd
{
public:
    int grown = 0;
    void OnGrow() { ++grown; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ToolFrame, CFrameWnd)
    ON_COMMAND(ID_TEST_GROW, OnGrow)
END_MESSAGE_MAP()

TEST(DocView, ToolBarButtonsSendTheirCommandsAndFollowTheCommandUI)
{
    auto* frame = new ToolFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Werkzeuge", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    // The separator takes an index of its own, so the second command is at index 2.
    UINT ids[] = {ID_TEST_GROW, ID_SEPARATOR, ID_TEST_GROW + 1};
    bar.SetButtons(ids, 3);
    frame->RecalcLayout();
    RECT first, gap, last;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &gap);
    bar.GetItemRect(2, &last);
    EXPECT_EQ(gap.left, first.right);
    EXPECT_EQ(last.left, gap.right);
    EXPECT_EQ(bar.CommandToIndex(ID_TEST_GROW + 1), 2);
    // Presses and releases at the same point, the middle of the button.
    auto click = [&](const RECT& r) {
        LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
    };
    click(first);
    EXPECT_EQ(frame->grown, 1);
    // At idle, the command nobody handles turns its button off; a click on it does nothing.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButtonStyle(2) & TBBS_DISABLED);
    click(last);
    EXPECT_EQ(frame->grown, 1);
    bar.DestroyWindow();
    frame->DestroyWindow();
}

namespace {

// A status bar that puts a control of its own over its first pane whenever it is sized, as the
// managers' bars do, made in its frame's creation before its panes are set.
struct PanedBar : CStatusBar
{
    CRect placed; // the first pane at the last WM_SIZE
    // The base class goes first, so that GetItemRect already reports the panes for the new size.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT r = CStatusBar::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE) GetItemRect(0, &placed);
        return r;
    }
    // The first pane is fixed at 200 pixels; the second stretches and has 100 as its minimum.
    void Fill()
    {
        UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
        SetIndicators(panes, 2);
        SetPaneInfo(0, ID_SEPARATOR, SBPS_NORMAL, 200);
        SetPaneInfo(1, ID_SEPARATOR, SBPS_STRETCH, 100);
    }
};

struct PanedFrame : CFrameWnd
{
    PanedBar bar;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT r = CFrameWnd::WindowProc(message, wParam, lParam);
        // Waits until the frame's own creation has succeeded, as -1 reports failure, and fills the
        // bar only if it could be created.
        if (message == WM_CREATE && r != -1 && bar.Create(this)) bar.Fill();
        return r;
    }
};

} // namespace

// The bar is placed once it is filled: its first pane holds the control at the bar's left, 200
// pixels and its padding wide; the stretching pane takes the rest to the right. A bar made later,
// without a layout asked for, finds its place too.
TEST(DocView, AStatusBarIsPlacedWithItsPanesLaidFromTheLeft)
{
    auto* frame = new PanedFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Vorlagen", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
    RECT client, bar;
    frame->GetClientRect(&client);
    frame->bar.GetClientRect(&bar);
    EXPECT_EQ(bar.right, client.right);
    RECT first, second;
    frame->bar.GetItemRect(0, &first);
    frame->bar.GetItemRect(1, &second);
    // Equality shows that the last WM_SIZE came when the panes were set; one sent only before Fill
    // would have left another rectangle here.
    EXPECT_EQ(frame->bar.placed, CRect(first));
    EXPECT_LE(first.left, 4);
    // The 200 pixels asked for and 8 of padding.
    EXPECT_EQ(first.right - first.left, 208);
    EXPECT_GT(second.left, first.right);
    EXPECT_GE(second.right, bar.right - 4);
    EXPECT_GT(second.right - second.left, 200);

    PanedBar later;
    ASSERT_TRUE(later.Create(frame));
    later.Fill();
    // No layout is requested for this bar, so the message loop must run until its placing has
    // arrived.
    ASSERT_TRUE(PumpUntil([&] { return !later.placed.IsRectEmpty(); }));
    EXPECT_EQ(later.placed.Width(), 208);
    later.DestroyWindow();
    frame->DestroyWindow();
}

TEST(DragImages, TheDraggedPictureFollowsTheMouseOverTheWindow)
{
    RecordingOwner o(300, 200);
    HIMAGELIST il = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    std::vector<uint32_t> px(16 * 16, 0x00FF0000);
    HBITMAP bm = CreateBitmap(16, 16, 1, 32, px.data());
    ASSERT_EQ(ImageList_Add(il, bm, nullptr), 0);
    // The hot spot (4, 4) is the point of the picture held under the pointer, so the picture's
    // corner lies 4 pixels left of and above it: 50 and 60 become 46 and 56, later 100 and 20
    // become 96 and 16.
    ASSERT_TRUE(ImageList_BeginDrag(il, 0, 4, 4));
    ASSERT_TRUE(ImageList_DragEnter(o.hwnd(), 50, 60));
    QWidget* drag = nullptr;
    // The image list calls return no handle to the drag window, so it is looked for among the
    // visible top-level widgets by its size of 16 by 16.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::ToolTip) && w->size() == QSize(16, 16)) drag = w;
    ASSERT_NE(drag, nullptr);
    RECT wr;
    GetWindowRect(o.hwnd(), &wr);
    EXPECT_EQ(drag->pos(), QPoint(wr.left + 46, wr.top + 56));
    ImageList_DragMove(100, 20);
    EXPECT_EQ(drag->pos(), QPoint(wr.left + 96, wr.top + 16));
    ImageList_DragLeave(o.hwnd());
    EXPECT_FALSE(drag->isVisible());
    ImageList_EndDrag();
    ImageList_Destroy(il);
    DeleteObject(bm);
    // Qt leaves deleteLater requests waiting while no event loop runs; this carries them out
    // before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
