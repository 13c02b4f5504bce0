// The picture editing view: its layout maths, the zoom message and steps, and what it paints on
// the window's backing image.
#include "editor/PictureView.h"

#include "core/PicturePluginManager.h"
#include "pictures/EffBrushTool.h"
#include "pictures/EffProject.h"
#include "pictures/EffTool.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/Profile.h"
#include "platform/user/ClientDC.h"
#include "platform/user/CmdUI.h"
#include "platform/user/FileDialog.h"
#include "plugins/common/PictureInfo.h"
#include "support/CpuTime.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Drives a real picture view window 800 by 600 pixels in size and checks its static layout maths,
// its answers to messages and mouse events, and the pixels it leaves in the backing image. The
// view finds its project through a lookup that returns the pointer below, so a test takes the
// project away by setting that pointer to null. Most window tests first put a patterned picture
// into the project and set the zoom by message, then force a repaint and compare single pixels or
// whole images. Tool ids, the profile and the dialog handlers outlive a test, so a test that
// changes them sets them again before it ends.
CEffProject* g_project = nullptr;

// A bottom-up 24-bit picture; colour(x, y) with y counted from the top.
CPictureInfo* makePicture(int w, int h, const std::function<COLORREF(int, int)>& colour)
{
    // Rows of a DIB are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets
    // (15 + 3) & ~3 = 16. The 40 is the header, with no colour table at 24 bits.
    const DWORD stride = DWORD(w * 3 + 3) & ~3u, bytes = 40 + stride * DWORD(h);
    BYTE* block = CPictureInfo::AllocBlock(bytes);
    // Zeroing gives the header fields not set below, such as the compression, the value 0 and
    // makes the row padding definite.
    std::memset(block, 0, bytes);
    auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(block);
    bih->biSize = 40;
    bih->biWidth = w;
    // A positive height declares the rows bottom-up, which is why the loop below stores row y at h
    // - 1 - y: with 200 rows, the top row goes into the last slot, 199.
    bih->biHeight = h;
    bih->biPlanes = 1;
    bih->biBitCount = 24;
    bih->biSizeImage = stride * DWORD(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            COLORREF c = colour(x, y);
            BYTE* p = block + 40 + stride * DWORD(h - 1 - y) + DWORD(x) * 3;
            // A 24-bit DIB stores blue, green and red in that order, the reverse of the order in
            // the RGB macro.
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    auto* pic = new CPictureInfo;
    pic->Attach(block, bytes);
    return pic;
}

// Neighbouring columns differ by 7 in red and neighbouring rows by 5 in green, so a picture
// painted one pixel off is noticed. pattern(17, 9) is RGB(119, 45, 72), as 17 ^ 9 is 24.
COLORREF pattern(int x, int y) { return RGB((x * 7) & 255, (y * 5) & 255, ((x ^ y) * 3) & 255); }

struct PictureViewTest : ::testing::Test
{
    RecordingOwner parent{800, 600};
    // A pointer, not a member object, because one test destroys this view and puts a newly built
    // one in its place.
    CPictureView* view = new CPictureView;
    CEffProject project;
    std::vector<UINT> beeps;
    MessageBoxHandler oldBoxes;

    void SetUp() override
    {
        // Project and lookup are in place before the window is created, so a request for the
        // project during creation is answered.
        g_project = &project;
        // The lambda reads the global at each call, so a test that sets the pointer to null needs
        // no new lookup.
        CPictureView::SetProjectLookup([] { return g_project; });
        ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &parent, 1));
    }
    void TearDown() override
    {
        CPictureView::SetProjectLookup(nullptr);
        g_project = nullptr;
        // TearDown also runs when the ASSERT in SetUp fails, and then there may be no window to
        // destroy.
        if (view->GetSafeHwnd()) view->DestroyWindow();
    }
    // Gives the project two separate picture objects with the same pattern. The message takes a
    // zoom in percent in lParam when wParam is 0; a non-zero wParam picks a list entry instead.
    void Show(int w, int h, int zoom)
    {
        // The view shows the preview: the current picture with the effect under trial.
        project.SetPicture(makePicture(w, h, pattern));
        project.SetPreview(makePicture(w, h, pattern));
        view->SendMessage(WM_SETZOOM, 0, zoom);
    }
    QImage Paint(const CRect* part = nullptr)
    {
        // RDW_UPDATENOW paints before the call returns, so the image read next is finished. A null
        // part stands for the whole client area.
        view->RedrawWindow(part, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // The deep copy keeps later painting from changing an image that a test holds for
        // comparison.
        return WindowPicture(view->GetSafeHwnd()).Image().copy();
    }
    // Returns the place instead of a bool, so a failed comparison prints where the images part.
    // (-1, -1) means equal and (-2, -2) means that the sizes differ.
    static QPoint FirstDifference(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size()) return QPoint(-2, -2);
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return QPoint(x, y);
        return QPoint(-1, -1);
    }
    COLORREF At(const QImage& img, int x, int y) const
    {
        // QRgb and COLORREF keep red and blue in opposite places, so the value is taken apart and
        // rebuilt; the alpha byte is dropped.
        QRgb p = img.pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }
};

} // namespace

TEST(PictureViewMaths, UnitsZoomStepsBestViewAndRulerLengths)
{
    struct
    {
        // The unit is the zoom divided by its greatest common divisor with 100: 40 gives 2, 175
        // gives 7. Both steps first drop to a multiple of ten and then go ten up or down within 10
        // to 400, so 175 leads to 180 or 160. The ruler lengths equal 2500 / zoom cut to tens, at
        // least 10: 2500 / 15 = 166 gives 160.
        int zoom, unit, in, out, ruler;
    } cases[] = {
        {40, 2, 50, 30, 60},    {100, 1, 110, 90, 20}, {30, 3, 40, 20, 80},
        {175, 7, 180, 160, 10}, {37, 37, 40, 20, 60},  {395, 79, 400, 380, 0},
        {400, 4, 400, 390, 10}, {15, 3, 20, 10, 160},  {10, 1, 20, 10, 250},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPictureView::ZoomUnit(c.zoom), c.unit) << c.zoom;
        EXPECT_EQ(CPictureView::ZoomInStep(c.zoom), c.in) << c.zoom;
        EXPECT_EQ(CPictureView::ZoomOutStep(c.zoom), c.out) << c.zoom;
        // A ruler value of 0 marks a zoom whose length is not compared.
        if (c.ruler) {
            EXPECT_EQ(CPictureView::RulerLength(c.zoom), c.ruler) << c.zoom;
        }
    }
    EXPECT_EQ(CPictureView::BestViewZoom({600, 400}, {800, 600}), 100);
    // The margins take 100 on both sides, which leaves 600 of the 800 pixels for a width of 2000,
    // or 30 percent.
    EXPECT_EQ(CPictureView::BestViewZoom({2000, 100}, {800, 600}), 30);
    EXPECT_EQ(CPictureView::BestViewZoom({40000, 40000}, {800, 600}), 10); // never below the smallest
    EXPECT_EQ(CPictureView::BestViewZoom({1, 1}, {800, 600}), 290);        // and no upper limit

    // Snapping widens outward to whole multiples of the unit.
    CRect r(3, 5, 10, 12);
    // Left and top go down and right and bottom go up: 3 becomes 2 and 5 becomes 4, while 10 and
    // 12 are multiples of 2 already.
    CPictureView::SnapOut(r, 2);
    EXPECT_EQ(r, CRect(2, 4, 10, 12));
    r = CRect(1, 1, 8, 2);
    CPictureView::SnapOut(r, 7);
    EXPECT_EQ(r, CRect(0, 0, 14, 7));

    // Margins: centred when the picture leaves more than 200, else 100; the first snapped to u.
    struct
    {
        // In the row with 801, 300 pixels at 30 percent are 90 wide and leave 711. Half of that is
        // 355, which snaps down to 354 for unit 3, while the second margin stays 355. In the first
        // row exactly 200 are left, which is not more than 200, so both margins are 100.
        int picture, zoom, client, before, after;
    } margins[] = {{600, 100, 800, 100, 100},
                   {300, 100, 800, 250, 250},
                   {1000, 40, 800, 200, 200},
                   {300, 30, 801, 354, 355},
                   {2000, 100, 800, 100, 100}};
    for (const auto& m : margins) {
        int before = 0, after = 0;
        CPictureView::Margins(m.picture, m.zoom, m.client, before, after);
        EXPECT_EQ(before, m.before) << m.picture << " " << m.zoom;
        EXPECT_EQ(after, m.after) << m.picture << " " << m.zoom;
        EXPECT_EQ(before % CPictureView::ZoomUnit(m.zoom), 0);
    }
}

TEST_F(PictureViewTest, ZoomMessagePicksListEntriesBestViewAndIgnoresTooSmallZooms)
{
    Show(600, 400, 100);
    EXPECT_EQ(view->GetZoom(), 100);
    // A non-zero wParam is an index into the zoom list: 17 stands for 175 percent and 1 for the
    // best view.
    view->SendMessage(WM_SETZOOM, 17, 0);
    EXPECT_EQ(view->GetZoom(), 175);
    view->SendMessage(WM_SETZOOM, 1, 0);
    EXPECT_EQ(view->GetZoom(), 100); // best view of 600 x 400 in 800 x 600
    // A zoom below 10 is dropped, not raised to 10; the view keeps the zoom it had.
    for (LPARAM bad : {LPARAM(5), LPARAM(-3), LPARAM(0)}) {
        view->SendMessage(WM_SETZOOM, 0, bad);
        EXPECT_EQ(view->GetZoom(), 100) << bad;
    }
    view->SendMessage(WM_SETZOOM, 99, 0); // no such entry
    EXPECT_EQ(view->GetZoom(), 100);
    view->SendMessage(WM_SETZOOM, 0, CPictureView::kBestViewZoom);
    EXPECT_EQ(view->GetZoom(), 100);
    // Layout: the smaller picture is centred, the total size holds picture and margins.
    EXPECT_EQ(view->GetMargins(), CRect(100, 100, 100, 100));
    view->SendMessage(WM_SETZOOM, 0, 40);
    // At 40 percent the picture is 240 by 160, so (800 - 240) / 2 = 280 and (600 - 160) / 2 = 220.
    EXPECT_EQ(view->GetMargins(), CRect(280, 220, 280, 220));
    EXPECT_EQ(view->GetTotalSize(), CSize(800, 600));
}

TEST_F(PictureViewTest, ClientToDocTruncatesTowardZeroAndRoundTrips)
{
    Show(2000, 1500, 40);
    // 2000 pixels at 40 percent fill the 800 of the window, so the margin is the fixed 100 on
    // which the table below is based.
    ASSERT_EQ(view->GetMargins().left, 100);
    struct
    {
        // One client pixel is 2.5 picture pixels here. 101 gives 2.5 and so 2, and 99 gives -2.5
        // and so -2; rounding down would give -3.
        int x, doc;
    } cases[] = {{100, 0}, {99, -2}, {97, -7}, {101, 2}, {102, 5}};
    for (const auto& c : cases) {
        CPoint p(c.x, c.x);
        view->ClientToDoc(p);
        EXPECT_EQ(p, CPoint(c.doc, c.doc)) << c.x;
    }
    CPoint p(50, 10);
    view->DocToClientPoint(p);
    // 50 * 40 / 100 = 20 and 10 * 40 / 100 = 4, each plus the margin of 100.
    EXPECT_EQ(p, CPoint(120, 104));
}

TEST_F(PictureViewTest, ZoomStepsBeepAtTheLimitsAndKeepThePixelUnderTheMouse)
{
    Show(2000, 1500, 100);
    // A picture pixel under the mouse stays under it.
    view->ScrollTo(300, 200);
    CPoint mouse(250, 180), before = mouse;
    // The order matters: the first call adds the scroll position, the second takes off the margin
    // and the zoom. (250, 180) becomes (550, 380) and then the picture pixel (450, 280).
    view->DeviceToLogical(before);
    view->ClientToDoc(before);
    view->ZoomIn(mouse);
    EXPECT_EQ(view->GetZoom(), 110);
    CPoint after = mouse;
    view->DeviceToLogical(after);
    view->ClientToDoc(after);
    // Scroll positions and picture pixels are whole numbers, so the pixel may be off by one after
    // the zoom.
    EXPECT_LE(std::abs(after.x - before.x), 1);
    EXPECT_LE(std::abs(after.y - before.y), 1);

    view->SendMessage(WM_SETZOOM, 0, 400);
    view->ZoomIn(mouse);
    EXPECT_EQ(view->GetZoom(), 400);
    view->SendMessage(WM_SETZOOM, 0, 10);
    view->ZoomOut();
    EXPECT_EQ(view->GetZoom(), 10);
    view->SendMessage(WM_SETZOOM, 0, 15);
    view->ZoomOut();
    // Cutting 15 to tens and going ten down would give 0, so the lower limit of 10 applies.
    EXPECT_EQ(view->GetZoom(), 10);
    view->SendMessage(WM_SETZOOM, 0, 395);
    view->ZoomIn(mouse);
    EXPECT_EQ(view->GetZoom(), 400);
}

TEST_F(PictureViewTest, CommandOfTheGridFollowsThePictureProject)
{
    struct Probe : CCmdUI
    {
        bool enabled = false;
        // -1 tells a check mark that was not set at all from one that was set to 0.
        int check = -1;
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int n) override { check = n; }
    };
    Show(100, 100, 100);
    Probe probe;
    probe.m_nID = 32771;
    view->OnCmdMsg(32771, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    EXPECT_TRUE(probe.enabled);
    EXPECT_EQ(probe.check, 0);
    view->OnCmdMsg(32771, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(view->IsGridShown());
    g_project = nullptr;
    Probe none;
    none.m_nID = 32771;
    view->OnCmdMsg(32771, CN_UPDATE_COMMAND_UI, &none, nullptr);
    EXPECT_FALSE(none.enabled);
    // Without a project the command is greyed, but its check mark still shows that the grid is on.
    EXPECT_EQ(none.check, 1);
}

TEST_F(PictureViewTest, PaintsTheBackgroundPictureGridAndRulers)
{
    Show(300, 200, 100);
    // (800 - 300) / 2 = 250 and (600 - 200) / 2 = 200, so the picture covers columns 250 to 549
    // and rows 200 to 399. The points below lie on both sides of those borders.
    ASSERT_EQ(view->GetMargins(), CRect(250, 200, 250, 200));
    QImage img = Paint();
    ASSERT_EQ(img.width(), 800);
    EXPECT_EQ(At(img, 10, 10), CPictureView::kBackground);
    EXPECT_EQ(At(img, 249, 300), CPictureView::kBackground);
    EXPECT_EQ(At(img, 250 + 17, 200 + 9), pattern(17, 9));
    EXPECT_EQ(At(img, 250 + 299, 200 + 199), pattern(299, 199));
    EXPECT_EQ(At(img, 550, 300), CPictureView::kBackground);

    view->ToggleGrid();
    img = Paint();
    // Frame solid on all four edges; inner lines dotted at every 100 pixels.
    EXPECT_EQ(At(img, 250, 201), CPictureView::kGridColor);
    // The right and bottom frame lines are drawn just past the picture, at 250 + 300 and 200 +
    // 200.
    EXPECT_EQ(At(img, 550, 301), CPictureView::kGridColor);
    EXPECT_EQ(At(img, 301, 400), CPictureView::kGridColor);
    int onLine = 0;
    for (int y = 201; y < 399; ++y) onLine += At(img, 350, y) == CPictureView::kGridColor;
    // The loop looks at 198 rows of the first inner line. More than 60 hits show that it is drawn,
    // fewer than 198 that it has gaps.
    EXPECT_GT(onLine, 60);
    EXPECT_LT(onLine, 198);
    EXPECT_EQ(At(img, 351, 250), pattern(101, 50));

    view->ToggleGrid();
    view->ToggleRulers();
    img = Paint();
    // Ticks every 25 units from the left margin: 15, 5, 10, 5 long.
    auto tickLength = [&](int x) {
        int n = 0;
        while (n < 30 && At(img, x, n) == RGB(0, 0, 0)) ++n;
        return n;
    };
    EXPECT_EQ(tickLength(250), 15);
    EXPECT_EQ(tickLength(275), 5);
    EXPECT_EQ(tickLength(300), 10);
    EXPECT_EQ(tickLength(350), 15);
    // The ticks go on to the left of the picture's origin: 225 stands for -25.
    EXPECT_EQ(tickLength(225), 5);
    EXPECT_EQ(tickLength(262), 0);
}

TEST_F(PictureViewTest, WithoutAProjectOnlyTheBackgroundIsPainted)
{
    Show(300, 200, 100);
    view->ToggleGrid();
    view->ToggleRulers();
    g_project = nullptr;
    QImage img = Paint();
    // With a project, (250, 0) would show a ruler tick, (250, 200) the corner of the frame and
    // (400, 300) the picture.
    for (QPoint p : {QPoint(0, 0), QPoint(250, 0), QPoint(250, 200), QPoint(400, 300), QPoint(799, 599)})
        EXPECT_EQ(At(img, p.x(), p.y()), CPictureView::kBackground) << p.x() << "," << p.y();
}

TEST_F(PictureViewTest, AWholeRepaintEqualsTwoPartialOnes)
{
    // The units of these zooms are 2, 1 and 7. The seam at 333 is no multiple of 2 or 7, so
    // partial painting has to widen its area to whole units to match.
    for (int zoom : {40, 100, 175}) {
        Show(900, 700, zoom);
        view->ToggleGrid();
        view->ToggleRulers();
        view->ScrollTo(37, 23);
        QImage whole = Paint();
        // Paint something else over the window, then repaint it in two odd parts.
        {
            CClientDC dc(view);
            // Red occurs nowhere in the view's own painting at these places, so a spot that the
            // two partial repaints miss shows up as a difference.
            dc.FillSolidRect(CRect(0, 0, 800, 600), RGB(255, 0, 0));
        }
        CRect a(0, 0, 333, 600), b(333, 0, 800, 600);
        Paint(&a);
        QImage parts = Paint(&b);
        EXPECT_EQ(FirstDifference(whole, parts), QPoint(-1, -1)) << "zoom " << zoom;
        // Grid and rulers go off again, so the toggles at the top of the next round switch them
        // on.
        view->ToggleGrid();
        view->ToggleRulers();
    }
}

TEST_F(PictureViewTest, RulerMarkersVanishWhenDrawnTwice)
{
    Show(300, 200, 100);
    view->ToggleRulers();
    QImage before = Paint();
    view->TrackRulerMarker(CPoint(400, 300)); // the first marker after a repaint
    // Reads the backing image directly, since a repaint through Paint would wipe the marker out.
    QImage marked = WindowPicture(view->GetSafeHwnd()).Image().copy();
    EXPECT_NE(marked, before);
    EXPECT_NE(At(marked, 400, 10), At(before, 400, 10));
    // The same lines once more with the XOR pen: the picture is as before.
    {
        CClientDC dc(view);
        // Drawing with this mode twice gives the old pixels back, provided that pen, start and end
        // points are the same as the view's.
        dc.SetROP2(R2_NOTXORPEN);
        CPen pen(PS_DOT, 2, CPictureView::kMarkerColor);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(400, 0);
        dc.LineTo(400, 20);
        dc.MoveTo(0, 300);
        dc.LineTo(20, 300);
        // The pen is destroyed before the DC, so it must no longer be selected when the block
        // ends.
        dc.SelectObject(old);
    }
    EXPECT_EQ(WindowPicture(view->GetSafeHwnd()).Image(), before);
}

TEST_F(PictureViewTest, ATinyGridStepDrawsTheFrameOnlyAndEnds)
{
    // A new view reads the spacing from the profile.
    view->DestroyWindow();
    // Written before the view is built, because its constructor reads it. The next write puts 100
    // back for later views, and the ASSERT shows that this view keeps 5.
    ProfileWriteInt("Settings", "Grid", 5);
    view = new CPictureView;
    ProfileWriteInt("Settings", "Grid", 100);
    ASSERT_EQ(view->GetGridSpacing(), 5);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &parent, 1));
    project.SetPicture(makePicture(4000, 3000, pattern));
    project.SetPreview(makePicture(4000, 3000, pattern));
    view->SendMessage(WM_SETZOOM, 0, 10);
    ASSERT_EQ(view->GetZoom(), 10);
    // The step of spacing 5 at zoom 10 is 0 units: only the frame, at once.
    view->ToggleGrid();
    QImage img;
    // A loop that advances by 0 would not end. CPU time is measured, so that a busy machine does
    // not make the test fail.
    EXPECT_LT(CpuSecondsOf(CpuClock::Process, [&] { img = Paint(); }), 2.0);
    // The picture is 400 by 300 at this zoom, which gives margins of 200 and 150.
    CRect m = view->GetMargins();
    EXPECT_EQ(At(img, m.left, m.top + 50), CPictureView::kGridColor);
    EXPECT_NE(At(img, m.left + 10, m.top + 50), CPictureView::kGridColor);
}

TEST_F(PictureViewTest, SavesTheShownPictureThroughThePlugInsAndReportsAFailedSave)
{
    CPicturePluginManager plugins;
    plugins.LoadPlugins();
    ASSERT_FALSE(plugins.GetSaveFilter(FALSE).IsEmpty());
    Show(64, 48, 100);
    TempDir dir("orvik-picview");
    std::vector<std::string> boxes;
    MessageBoxHandler oldBoxes = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    // The handler returns this variable as it is at the time of the call: empty stands for Cancel,
    // and a value set later is the answer of the next dialog.
    std::optional<FileDialogAnswer> answer;
    FileDialogRequest asked;
    FileDialogHandler oldDialogs = SetFileDialogHandler([&](const FileDialogRequest& r) {
        asked = r;
        return answer;
    });

    // Cancel: nothing written, nothing said.
    view->SavePictureAs();
    EXPECT_TRUE(asked.save);
    EXPECT_TRUE(asked.overwritePrompt);
    EXPECT_TRUE(boxes.empty());

    const std::string good = dir.Path() + "/bild.bmp";
    answer = FileDialogAnswer{{good}, 0};
    view->SavePictureAs();
    EXPECT_TRUE(boxes.empty());
    // Loading can hand out a second picture through this reference, which the test has to delete
    // as well.
    CPictureInfo* alpha = nullptr;
    std::unique_ptr<CPictureInfo> back(plugins.LoadFile(good.c_str(), alpha, 0));
    delete alpha;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetWidth(), 64);
    // The sign of a DIB's height tells the row order, so the size alone is compared.
    EXPECT_EQ(std::abs(int(back->GetHeight())), 48);

    // The folder does not exist, so the dialog succeeds but writing the file fails.
    const std::string bad = dir.Path() + "/fehlt/bild.bmp";
    answer = FileDialogAnswer{{bad}, 0};
    view->SavePictureAs();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(bad), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Fehler"), std::string::npos) << boxes[0];

    // Without a project nothing is asked.
    g_project = nullptr;
    // Clears the request of the earlier dialogs; otherwise their save flag would look like a new
    // one.
    asked = FileDialogRequest{};
    view->SavePictureAs();
    EXPECT_FALSE(asked.save);
    SetFileDialogHandler(oldDialogs);
    SetMessageBoxHandler(oldBoxes);
}

TEST_F(PictureViewTest, MouseEventsReachTheCurrentToolAndTheZoomToolKeepsThePixelUnderTheMouse)
{
    // A tool of an id of its own sees the points as the view hands them on.
    struct Recorder : CEffTool
    {
        Recorder() : CEffTool(42) {}
        std::vector<CPoint> downs, ups;
        int inits = 0;
        void InitTool() override { ++inits; }
        void OnLButtonDown(CPictureView*, UINT, CPoint p) override { downs.push_back(p); }
        void OnLButtonUp(CPictureView*, UINT, CPoint p) override { ups.push_back(p); }
    } tool;
    CPictureView* second = new CPictureView;
    ASSERT_TRUE(second->Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &parent, 2));
    // The tool did not exist yet when the fixture's view was created, so the single call comes
    // from the second view.
    EXPECT_EQ(tool.inits, 1); // a new view lets the tools load their cursors
    second->DestroyWindow();

    Show(3000, 2000, 100);
    view->ScrollTo(400, 300);
    const QPoint at(320, 240);
    CEffTool::SetCurrentToolId(42);
    Click(view->GetSafeHwnd(), at);
    ASSERT_EQ(tool.downs.size(), 1u);
    // Press and release reach a tool in different coordinates: here the scroll position is added,
    // (320 + 400, 240 + 300), while the release keeps the client point. A tool that compares the
    // two must convert one of them.
    EXPECT_EQ(tool.downs[0], CPoint(720, 540)); // view-logical
    ASSERT_EQ(tool.ups.size(), 1u);
    EXPECT_EQ(tool.ups[0], CPoint(320, 240)); // client

    // The picture editor's zoom tool zooms in about the point where the button is let go.
    CEffTool::SetCurrentToolId(CEffTool::kZoomTool);
    CPoint before(at.x(), at.y());
    view->DeviceToLogical(before);
    view->ClientToDoc(before);
    Click(view->GetSafeHwnd(), at);
    EXPECT_EQ(view->GetZoom(), 110);
    CPoint after(at.x(), at.y());
    view->DeviceToLogical(after);
    view->ClientToDoc(after);
    EXPECT_LE(std::abs(after.x - before.x), 1);
    EXPECT_LE(std::abs(after.y - before.y), 1);
    // The current tool is shared by the whole process, so it is set back for the tests that
    // follow.
    CEffTool::SetCurrentToolId(1);
}

// A brush stroke ends when another window takes the mouse, as a message box or a menu does: the
// button still held paints nothing more, and its release reaches no tool.
TEST_F(PictureViewTest, ABrushStrokeEndsWhenTheMouseIsTakenAway)
{
    Show(800, 600, 100);
    CEffTool::SetCurrentToolId(CEffTool::kBrushTool);
    auto* brush = static_cast<CEffBrushTool*>(CEffTool::FindTool(CEffTool::kBrushTool));
    ASSERT_NE(brush, nullptr);
    SendMouse(view->GetSafeHwnd(), QEvent::MouseButtonPress, QPoint(100, 100), true);
    ASSERT_TRUE(brush->IsPainting());
    // Taken after the press, so that whatever the start of the stroke painted is in both images.
    const QImage before = Paint();
    ::SetCapture(parent.hwnd());
    EXPECT_FALSE(brush->IsPainting());
    ::ReleaseCapture();
    // The last argument says that the button is still held, which in a running stroke would paint
    // as far as this point.
    SendMouse(view->GetSafeHwnd(), QEvent::MouseMove, QPoint(200, 150), true);
    EXPECT_EQ(FirstDifference(before, Paint()), QPoint(-1, -1));
    SendMouse(view->GetSafeHwnd(), QEvent::MouseButtonRelease, QPoint(200, 150), false);
    EXPECT_FALSE(brush->IsPainting());
    CEffTool::SetCurrentToolId(1);
}
