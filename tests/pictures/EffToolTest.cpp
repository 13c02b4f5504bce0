// The picture editor's tools on a real picture view over small 24-bit pictures.
#include "support/WindowTestKit.h"

#include "editor/PictureView.h"
#include "pictures/EffCloneTool.h"
#include "pictures/EffProject.h"
#include "pictures/EffQuickHandTool.h"
#include "pictures/EffSelectTool.h"
#include "pictures/EffTool.h"
#include "pictures/EffZoomTool.h"
#include "plugins/common/PictureInfo.h"
#include "platform/user/WinUser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

CEffProject* g_project = nullptr;

// A bottom-up 24-bit picture; colour(x, y) with y counted from the top.
CPictureInfo* makePicture(int w, int h, const std::function<COLORREF(int, int)>& colour)
{
    const DWORD stride = DWORD(w * 3 + 3) & ~3u, bytes = 40 + stride * DWORD(h);
    BYTE* block = CPictureInfo::AllocBlock(bytes);
    std::memset(block, 0, bytes);
    auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(block);
    *bih = BITMAPINFOHEADER{40, w, h, 1, 24, BI_RGB, stride * DWORD(h), 0, 0, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = colour(x, y);
            BYTE* p = block + 40 + stride * DWORD(h - 1 - y) + DWORD(x) * 3;
            p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
        }
    auto* pic = new CPictureInfo;
    pic->Attach(block, bytes);
    return pic;
}

COLORREF grey(int, int) { return RGB(100, 100, 100); }
COLORREF ramp(int x, int y) { return RGB(x * 4, y * 4, 50); }

struct EffToolTest : ::testing::Test
{
    RecordingOwner parent{400, 300};
    CPictureView* view = new CPictureView;
    std::unique_ptr<CEffProject> project;
    CPictureView::ProjectLookup oldLookup = CPictureView::GetProjectLookup(); // the shell's

    void SetUp() override
    {
        Use(makePicture(40, 30, grey));
        CPictureView::SetProjectLookup([] { return g_project; });
        ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 1));
        view->SendMessage(WM_SETZOOM, 0, 100);
        CEffTool::SelectTool(CEffTool::kPointerTool);
    }
    void TearDown() override
    {
        CEffTool::SelectTool(CEffTool::kPointerTool);
        if (CEffSelectTool* s = CEffSelectTool::Get()) {
            s->SetActive(false);
            s->SetMode(0);
            s->SetSelectionRect(CRect(100, 100, 200, 200));
            s->SetTrackRect(CRect(100, 100, 200, 200));
        }
        CEffTool::SetPickedColor(RGB(0, 0, 0));
        CPictureView::SetProjectLookup(oldLookup);
        g_project = nullptr;
        if (view->GetSafeHwnd()) view->DestroyWindow();
    }
    // The project as the editor opens it: the picture and a copy as the preview.
    void Use(CPictureInfo* picture)
    {
        project = std::make_unique<CEffProject>(picture, picture->Clone());
        g_project = project.get();
    }
    // A picture pixel as the view-logical point the view hands its tools.
    CPoint At(int x, int y) const
    {
        CPoint p(x, y);
        view->DocToClientPoint(p);
        return p;
    }
    COLORREF Preview(int x, int y) const { return project->GetPreview()->GetPixel(CPoint(x, y)); }
    COLORREF Current(int x, int y) const { return project->GetPicture()->GetPixel(CPoint(x, y)); }
    static CEffTool& Tool(int id) { return *CEffTool::FindTool(id); }
};

} // namespace

TEST_F(EffToolTest, ToolListHoldsTheNineToolsAndSelectingOneMakesItCurrent)
{
    for (int id = 1; id <= 9; ++id) {
        ASSERT_NE(CEffTool::FindTool(id), nullptr) << id;
        EXPECT_EQ(CEffTool::FindTool(id)->GetId(), id);
    }
    EXPECT_EQ(CEffTool::FindTool(10), nullptr);
    CEffTool::SelectTool(CEffTool::kBrushTool);
    EXPECT_EQ(CEffTool::GetCurrentToolId(), CEffTool::kBrushTool);
}

TEST_F(EffToolTest, SelectionRectangleFollowsTheModeAndTheTimerRestartsOnAModeChange)
{
    CEffSelectTool& s = *CEffSelectTool::Get();
    s.SetWholeRect(CRect(0, 0, 40, 30));
    const struct
    {
        int mode;
        CRect rect;
    } rows[] = {{0, {0, 0, 40, 30}}, {1, {100, 100, 200, 200}}, {2, {100, 100, 200, 200}}, {3, {0, 0, 0, 0}}};
    for (const auto& r : rows) {
        s.SetMode(r.mode);
        CRect got;
        s.GetSelectionRect(got);
        EXPECT_EQ(got, r.rect) << r.mode;
    }
    s.SetMode(0);
    s.SetActive(true);
    const UINT_PTR first = s.GetTimerId();
    EXPECT_NE(first, 0u);
    s.SetActive(true); // the same state again changes nothing
    EXPECT_EQ(s.GetTimerId(), first);
    s.SetMode(1); // restarted, still active
    EXPECT_TRUE(s.IsActive());
    s.SetActive(false);
    s.SetActive(false);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(EffToolTest, HandlesAreHitWithinTheFrameWidthAndTheInsideExcludesTheRightAndBottomEdges)
{
    CEffSelectTool& s = *CEffSelectTool::Get();
    s.SetSelectionRect(CRect(100, 100, 200, 200));
    EXPECT_EQ(s.GetFrameWidth(), 2);
    const struct
    {
        int x, y, hit;
    } rows[] = {{100, 100, 1}, {150, 98, 2},  {202, 102, 3},  {200, 150, 4},  {201, 201, 5},
                {150, 200, 6}, {100, 200, 7}, {98, 150, 8},   {150, 150, 0},  {150, 97, -1},
                {199, 199, 5}, {197, 199, 0}, {150, 203, -1}, {203, 150, -1}, {10, 10, -1}};
    for (const auto& r : rows) EXPECT_EQ(s.HitTestHandle(r.x, r.y), r.hit) << r.x << "," << r.y;
    EXPECT_EQ(s.GetHandlePoint(2), CPoint(150, 100));
    CEffSelectTool odd;
    odd.SetSelectionRect(CRect(0, 0, 5, 7));
    EXPECT_EQ(odd.GetHandlePoint(4), CPoint(5, 3)); // centre halved with truncation
}

TEST_F(EffToolTest, DraggingHandlesAndTheInsideOfTheSelection)
{
    CEffSelectTool& s = *CEffSelectTool::Get();
    auto drag = [&](CEffTool& tool, CPoint from, CPoint to) {
        tool.OnLButtonDown(view, MK_LBUTTON, At(from.x, from.y));
        tool.OnMouseMove(view, MK_LBUTTON, At((from.x + to.x) / 2, (from.y + to.y) / 2));
        tool.OnMouseMove(view, MK_LBUTTON, At(to.x, to.y));
        CPoint up = At(to.x, to.y);
        view->LogicalToDevice(up);
        tool.OnLButtonUp(view, 0, up);
    };
    // In mode 0 the selection tool does nothing.
    s.SetSelectionRect(CRect(5, 5, 20, 20));
    drag(s, {5, 5}, {30, 25});
    EXPECT_EQ(s.GetSelection(), CRect(5, 5, 20, 20));
    EXPECT_EQ(s.GetDraggedHandle(), -1);

    const struct
    {
        const char* what;
        int tool;
        CPoint from, to;
        CRect result;
    } rows[] = {
        {"handle 1 past the right edge stays inverted", 3, {5, 5}, {30, 12}, {30, 12, 20, 20}},
        {"handle 6 down", 3, {12, 20}, {12, 28}, {5, 5, 20, 28}},
        {"handle 4 left", 3, {20, 12}, {15, 12}, {5, 5, 15, 20}},
        {"the inside moves the whole", 3, {10, 10}, {20, 15}, {15, 10, 30, 25}},
        {"the pointer edits the selection too", 1, {20, 20}, {25, 22}, {5, 5, 25, 22}},
        {"outside nothing", 3, {35, 28}, {2, 2}, {5, 5, 20, 20}},
    };
    for (int mode : {1, 2})
        for (const auto& r : rows) {
            s.SetMode(mode);
            s.SetSelectionRect(CRect(5, 5, 20, 20));
            drag(Tool(r.tool), r.from, r.to);
            EXPECT_EQ(s.GetSelection(), r.result) << r.what << " in mode " << mode;
            EXPECT_EQ(s.GetDraggedHandle(), -1);
        }
}

TEST_F(EffToolTest, SpaceLendsTheHandToThePointerAndEscapeLeavesTheZoom)
{
    view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(CEffTool::GetCurrentToolId(), CEffTool::kQuickHandTool);
    view->SendMessage(WM_KEYDOWN, VK_SPACE, 0); // repeats keep the hand
    view->SendMessage(WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(CEffTool::GetCurrentToolId(), CEffTool::kPointerTool);

    CEffTool::SelectTool(CEffTool::kZoomTool);
    view->SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(CEffTool::GetCurrentToolId(), CEffTool::kZoomTool);
    EXPECT_EQ(static_cast<CEffZoomTool&>(Tool(4)).GetState(), 0);
    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(CEffTool::GetCurrentToolId(), CEffTool::kPointerTool);
}

TEST_F(EffToolTest, TheHandScrollsWithinTheScrollRange)
{
    Use(makePicture(2000, 1500, grey));
    view->SendMessage(WM_SETZOOM, 0, 100);
    CEffTool& hand = Tool(CEffTool::kHandTool);
    auto dragBy = [&](int dx, int dy) {
        const CPoint scroll = view->GetScrollPosition();
        const CPoint from = scroll + CPoint(200, 150);
        hand.OnLButtonDown(view, MK_LBUTTON, from);
        hand.OnMouseMove(view, MK_LBUTTON, from + CPoint(dx, dy));
        hand.OnLButtonUp(view, 0, CPoint(200 + dx, 150 + dy));
    };
    dragBy(-50, -30);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(50, 30));
    dragBy(80, 80); // never before the start
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    dragBy(-100000, -100000);
    CRect client;
    view->GetClientRect(&client);
    const CSize total = view->GetTotalSize();
    EXPECT_EQ(view->GetScrollPosition(), CPoint(total.cx - client.Width(), total.cy - client.Height()));
}

TEST_F(EffToolTest, PaintingToolsChangeThePreviewOnly)
{
    // Brush: the picked colour 80 % over the current picture, in the square round the point,
    // only inside the picture.
    CEffTool::SetPickedColor(RGB(200, 0, 250));
    CEffTool& brush = Tool(CEffTool::kBrushTool);
    brush.OnLButtonDown(view, MK_LBUTTON, At(2, 2));
    brush.OnMouseMove(view, MK_LBUTTON, At(2, 2));
    brush.OnLButtonUp(view, 0, CPoint(0, 0));
    brush.OnMouseMove(view, 0, At(30, 20)); // not painting
    const COLORREF painted = RGB(180, 20, 220);
    const struct
    {
        int x, y;
        bool inside;
    } square[] = {{0, 0, true}, {6, 6, true}, {7, 2, false}, {2, 7, false}, {30, 20, false}};
    for (const auto& p : square) {
        EXPECT_EQ(Preview(p.x, p.y), p.inside ? painted : RGB(100, 100, 100)) << p.x << "," << p.y;
        EXPECT_EQ(Current(p.x, p.y), RGB(100, 100, 100));
    }

    // Lighten three times: +120 per channel in the whole preview, the picture and history kept.
    CEffTool& lighten = Tool(CEffTool::kLightenTool);
    for (int i = 0; i < 3; ++i) {
        lighten.OnLButtonDown(view, MK_LBUTTON, At(10, 10));
        lighten.OnLButtonUp(view, 0, CPoint(0, 0));
    }
    EXPECT_EQ(Preview(20, 20), RGB(220, 220, 220));
    EXPECT_EQ(Preview(1, 1), RGB(255, 140, 255)); // clamped
    EXPECT_EQ(Current(20, 20), RGB(100, 100, 100));
    EXPECT_EQ(project->GetStepList().GetCount(), 1);

    // Without a preview nothing is painted and nothing breaks.
    project->SetPreview(nullptr);
    lighten.OnLButtonDown(view, MK_LBUTTON, At(10, 10));
    brush.OnLButtonDown(view, MK_LBUTTON, At(10, 10));
    brush.OnMouseMove(view, MK_LBUTTON, At(10, 10));
    brush.OnLButtonUp(view, 0, CPoint(0, 0));
    EXPECT_EQ(project->GetPreview(), nullptr);
}

TEST_F(EffToolTest, PipettePicksTheCurrentPictureAndWhiteWithoutAProject)
{
    Use(makePicture(40, 30, ramp));
    CEffTool& pipette = Tool(CEffTool::kPipetteTool);
    pipette.OnLButtonDown(view, MK_LBUTTON, At(10, 5));
    pipette.OnLButtonUp(view, 0, CPoint(0, 0));
    EXPECT_EQ(CEffTool::GetPickedColor(), RGB(40, 20, 50));
    // The pointer colour follows the mouse inside the picture only.
    Tool(CEffTool::kZoomTool).OnMouseMove(view, 0, At(3, 4));
    EXPECT_EQ(CEffTool::GetPointerColor(), RGB(12, 16, 50));
    Tool(CEffTool::kZoomTool).OnMouseMove(view, 0, At(45, 4));
    EXPECT_EQ(CEffTool::GetPointerPos(), CPoint(3, 4));
    g_project = nullptr;
    pipette.OnLButtonDown(view, MK_LBUTTON, At(10, 5));
    pipette.OnLButtonUp(view, 0, CPoint(0, 0));
    EXPECT_EQ(CEffTool::GetPickedColor(), RGB(255, 255, 255));
}

TEST_F(EffToolTest, CloneStrokesCopyHalfFromTheSourceAndEachNeedsANewSource)
{
    Use(makePicture(40, 30, ramp));
    auto& clone = static_cast<CEffCloneTool&>(Tool(CEffTool::kCloneTool));
    for (int zoom : {100, 200}) {
        Use(makePicture(40, 30, ramp));
        view->SendMessage(WM_SETZOOM, 0, zoom);
        clone.OnLButtonDown(view, MK_LBUTTON, At(30, 20)); // the source
        clone.OnLButtonUp(view, 0, CPoint(0, 0));          // changes nothing
        EXPECT_TRUE(clone.HasSource());
        clone.OnLButtonDown(view, MK_LBUTTON, At(10, 10));
        EXPECT_EQ(clone.GetOffset(), CPoint(20, 10)) << zoom; // in picture pixels at every zoom
        clone.OnMouseMove(view, MK_LBUTTON, At(10, 10));
        clone.OnLButtonUp(view, 0, CPoint(0, 0));
        // Half the pixel 20 right and 10 down, half its own.
        EXPECT_EQ(Preview(8, 9), RGB((8 * 4 + 28 * 4) / 2, (9 * 4 + 19 * 4) / 2, 50)) << zoom;
        EXPECT_EQ(Current(8, 9), ramp(8, 9));
        EXPECT_FALSE(clone.HasSource());
        // Without a new source the next press only takes one.
        clone.OnLButtonDown(view, MK_LBUTTON, At(2, 2));
        clone.OnMouseMove(view, MK_LBUTTON, At(2, 2));
        EXPECT_FALSE(clone.IsPainting());
        EXPECT_EQ(Preview(2, 2), ramp(2, 2));
        clone.OnLButtonDown(view, MK_LBUTTON, At(3, 3));
        clone.OnLButtonUp(view, 0, CPoint(0, 0));
    }
}
