// The picture editor in the real main window on the default skin: the palette's selection
// modes, a region dragged on the view, an effect tried and committed on it, and stepping back.
#include "FilterPlugin.h"
#include "drawing/DrawTestSupport.h"
#include "support/StandardSkinFixture.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include "app/DrawToolPictureWnd.h"
#include "app/MainApp.h"
#include "app/MainWnd.h"
#include "core/EffectPluginManager.h"
#include "drawing/DrawPicture.h"
#include "editor/EditPictureGroupWnd.h"
#include "editor/HistoryDlg.h"
#include "editor/PictureView.h"
#include "pictures/EffProject.h"
#include "pictures/EffSelectTool.h"
#include "resmanager/CategWnd.h"
#include "pictures/PictureEffContainerWnd.h"
#include "pictures/PictureEffFrameWnd.h"
#include "pictures/PictureEffWnd.h"
#include "plugins/common/Effect.h"
#include "plugins/common/PictureInfo.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "resources/Picture.h"
#include "undo/EffectsCommand.h"
#include "undo/UndoManager.h"
#include "ui/SkinManager.h"
#include "ui/XMLRadioButton.h"
#include "ui/XMLScrollbar.h"
#include "ui/XMLSliderWnd.h"
#include "ui/XMLUIManager.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Four grey quarters of different brightness.
CPictureInfo* quarters(int w, int h)
{
    // Counts rows from the other end before choosing the quarter. v becomes 60, 100, 80 or 120,
    // because the right half adds 40 and the second half of the height adds 20. The bytes written
    // therefore lie between 30 and 150: nothing wraps in a BYTE, and the photo itself holds no
    // pure black or white, which the outline check in the first test relies on.
    return Picture24(w, h, [w, h](BYTE* px, int x, int row) {
        const int y = h - 1 - row;
        const BYTE v = BYTE(60 + (x >= w / 2 ? 40 : 0) + (y >= h / 2 ? 20 : 0));
        px[0] = BYTE(v + 30), px[1] = v, px[2] = BYTE(v / 2);
    });
}

// Opens the main window in mode 6 on a 400 x 300 photo and keeps what the tests work with. The
// fixture owns brighter and lends the group the raw pointer. The other plain pointers are set
// again by SetUp for each test and are of no use once TearDown has closed the window.
struct PictureEditor : StandardSkinFixture
{
    void SetUp() override
    {
        // A fatal failure inside a helper only leaves that helper. The macro passes it on, so
        // SetUp stops here and does not go on without a skin or window.
        ASSERT_NO_FATAL_FAILURE(LoadStandardSkin("Papyrel CD-Label"));
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
        // A fixed size gives the view the same layout in each run. SWP_NOMOVE makes the two zeros
        // meaningless, and SWP_NOZORDER does the same for the null window.
        main->SetWindowPos(nullptr, 0, 0, 1000, 740, SWP_NOMOVE | SWP_NOZORDER);

        brighter.reset(LoadBrightness(host, fs::path(dir.Path())));
        ASSERT_TRUE(brighter);

        // Two separate pictures with equal pixels, so until an effect is tried a comparison of the
        // two finds no difference.
        project = new CEffProject(quarters(400, 300), quarters(400, 300));
        app.SetEffProject(project);
        ui->SetMode(6);
        main->SwitchMode();
        PumpFor(20);
        main->SwitchMode(); // the second entry fits the photo into the laid-out view
        PumpFor(20);
        group = dynamic_cast<CEditPictureGroupWnd*>(main->GetEditPictureGroup());
        ASSERT_NE(group, nullptr);
        view = dynamic_cast<CPictureView*>(group->GetPictureView());
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        // gtest calls TearDown even after a fatal failure in SetUp, so this must cope with a
        // half-built fixture. The window goes first, while the project and the skin it was opened
        // with are still in place.
        CloseMainWindow();
        app.SetEffProject(nullptr);
        ReleaseSkin();
        // The selection tool is reached through a static Get and outlives the test. Mode,
        // rectangle and active state are put back to known values here, otherwise the next test
        // would start with whatever the last one left.
        if (CEffSelectTool* s = CEffSelectTool::Get()) {
            s->SetActive(false);
            s->SetMode(0);
            s->SetSelectionRect(CRect(100, 100, 200, 200));
        }
        CEffTool::SelectTool(CEffTool::kPointerTool);
        PumpFor(1);
    }
    // A picture pixel's window point on the view.
    QPoint OnView(int x, int y) const
    {
        // Both calls change p in place, and their order matters: first from picture to view
        // coordinates, then from logical to device units, which mouse messages and window pixels
        // use.
        CPoint p(x, y);
        view->DocToClientPoint(p);
        view->LogicalToDevice(p);
        return QPoint(p.x, p.y);
    }
    COLORREF Shown(int x, int y) const
    {
        const QPoint at = OnView(x, y);
        // Takes a new image of the window on each call, so the answer is what was last painted.
        // Call Repaint first when the project has changed.
        return WindowPicture(view->m_hWnd).Pixel(at.x(), at.y());
    }
    void Drag(QPoint from, QPoint to)
    {
        // The press and both moves are sent with the button held, and only the release without it.
        // The stop halfway gives the view two moves to follow, as a real drag would, and the
        // points are window points from OnView.
        SendMouse(view->m_hWnd, QEvent::MouseButtonPress, from, true);
        SendMouse(view->m_hWnd, QEvent::MouseMove, (from + to) / 2, true);
        SendMouse(view->m_hWnd, QEvent::MouseMove, to, true);
        SendMouse(view->m_hWnd, QEvent::MouseButtonRelease, to, false);
        PumpFor(10);
    }
    void Repaint()
    {
        // RDW_UPDATENOW paints before the call returns, so a following Shown doesn't read the old
        // pixels.
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpFor(10);
    }

    // Members are destroyed in reverse order: brighter goes before host, the manager it was loaded
    // with, and the directory goes last.
    TempDir dir;
    CEffectPluginManager host;
    std::unique_ptr<CEffect> brighter;
    CEffProject* project = nullptr;
    CEditPictureGroupWnd* group = nullptr;
    CPictureView* view = nullptr;
};

} // namespace

// Runs the same round for the three modes: choose the mode, drag, try, commit, step back. Each
// round ends on step 0, so the next one starts from the untouched photo.
TEST_F(PictureEditor, PaletteModesSelectARegionThatTheEffectChangesAndTheHistoryTakesBack)
{
    auto* palette = dynamic_cast<CDrawToolPictureWnd*>(group->GetToolPalette());
    ASSERT_NE(palette, nullptr);
    CEffSelectTool& select = *CEffSelectTool::Get();
    CRect whole;
    select.GetSelectionRect(whole);
    EXPECT_EQ(whole, CRect(0, 0, 400, 300)); // the group gave the tool the picture
    EXPECT_TRUE(select.IsActive());

    auto checked = [&](int id) { return dynamic_cast<CXMLRadioButton*>(palette->GetDlgItem(id))->GetCheck() != 0; };
    // (250, 200) lies outside the region (50, 60)-(200, 200) that the drag makes, so among the
    // rows only mode 0, which works on the whole picture, changes this pixel.
    const COLORREF original = project->GetPixelColor(CPoint(250, 200));
    const struct
    {
        // The ellipse in (50, 60)-(200, 200) has its centre at (125, 130) and radii of 75 and 70.
        // For (55, 65) the sum (70/75)² + (65/70)² is about 1.73, above 1, so the point is outside
        // the ellipse though inside its rectangle. This tells mode 2 from mode 1. Mode 0 has no
        // outside, and -1 marks that.
        UINT button;
        int mode;
        CPoint inside, outside; // of the region after the drag of handle 1 from (100, 100) to (50, 60)
    } rows[] = {{5501, 0, {5, 5}, {-1, -1}}, {5502, 1, {55, 65}, {20, 20}}, {5503, 2, {125, 130}, {55, 65}}};
    for (const auto& r : rows) {
        // The previous row's drag has moved the rectangle, so each row sets it back. Otherwise
        // handle 1 would no longer be at (100, 100), where the drag takes hold.
        select.SetSelectionRect(CRect(100, 100, 200, 200));
        main->SendMessage(WM_COMMAND, r.button);
        EXPECT_EQ(CEffTool::GetCurrentToolId(), CEffTool::kSelectTool);
        EXPECT_EQ(select.GetMode(), r.mode);
        // Checks the three mode buttons and 5511 together: exactly the pressed one may be on, so a
        // button left checked from the row before is found too.
        for (UINT id : {5501u, 5502u, 5503u, 5511u})
            EXPECT_EQ(checked(int(id)), id == r.button) << r.button << " " << id;

        // The region is dragged on the view (mode 0 ignores the drag).
        Drag(OnView(100, 100), OnView(50, 60));
        // Handle 1 is the left top corner. Dragging it moves left and top to 50 and 60, while
        // right and bottom stay at 200.
        EXPECT_EQ(select.GetSelection(), r.mode ? CRect(50, 60, 200, 200) : CRect(100, 100, 200, 200));

        // The effect under trial changes its region of the preview only; the view shows the preview.
        int level = 300;
        // The order is effect, level, apply. Applying fills the preview and leaves the picture
        // alone until CommitEffect.
        group->SetCurrentEffect(brighter.get());
        group->SetEffectLevel(level);
        group->ApplySelectedEffect();
        ASSERT_NE(project->GetPreview(), nullptr);
        // Compares the two pictures of the project at one point. This only tells something before
        // the commit, while the picture is still without the effect.
        auto changed = [&](CPoint p) {
            return project->GetPreview()->GetPixel(p) != project->GetPicture()->GetPixel(p);
        };
        EXPECT_TRUE(changed(r.inside)) << r.mode;
        if (r.outside.x >= 0) {
            EXPECT_FALSE(changed(r.outside)) << r.mode;
        }
        // The kinds of region carry the same numbers as the tool's modes. The region is found on
        // the effect the group applied last, while brighter stays free of it and can be used again
        // in the next row.
        EXPECT_EQ(group->GetLastEffect()->GetRegionKind(), r.mode);
        EXPECT_EQ(brighter->GetRegion(), nullptr); // the effect itself keeps no region
        Repaint();
        EXPECT_EQ(Shown(r.inside.x, r.inside.y), project->GetPreview()->GetPixel(r.inside));

        // Committed it is a step; the step before it brings the picture back.
        group->CommitEffect();
        // Step 0 is the photo as it came in, so the first commit is step 1.
        EXPECT_EQ(project->GetSelectedStep(), 1);
        EXPECT_EQ(project->GetPixelColor(r.inside), project->GetPreview()->GetPixel(r.inside));
        CHistoryDlg* steps = group->GetStepList();
        ASSERT_NE(steps, nullptr);
        auto* list = static_cast<CListBox*>(steps->GetDlgItem(IDC_EH_LIST));
        // The count is 2 in the second and third row as well, because a commit made while standing
        // on step 0 drops the step after it.
        ASSERT_EQ(list->GetCount(), 2);
        list->SetCurSel(0);
        // Setting the selection from code sends no LBN_SELCHANGE, so the notification a user's
        // click would cause is sent by hand. Without it the dialog would not step back.
        steps->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EH_LIST, LBN_SELCHANGE), (LPARAM)list->m_hWnd);
        EXPECT_EQ(project->GetPixelColor(CPoint(250, 200)), original);
        Repaint();
        EXPECT_EQ(Shown(r.inside.x, r.inside.y), project->GetPixelColor(r.inside));
        // The next row's commit replaces the stepped-back step.
    }
    // The loop leaves brighter with the group. It is taken away so that the outline below is
    // checked with no effect under trial.
    group->SetCurrentEffect(nullptr);

    // While the selection tool is active its outline marches round the region.
    main->SendMessage(WM_COMMAND, 5502);
    select.SetSelectionRect(CRect(50, 60, 200, 200));
    Repaint();
    // The phase is read before and after a wait. At least 2 is asked for, not an exact number,
    // because the timer may tick late on a busy machine.
    const int phase = CEffSelectTool::GetStripePhase();
    PumpFor(350);
    EXPECT_GE(CEffSelectTool::GetStripePhase() - phase, 2);
    WindowPicture shot(view->m_hWnd);
    // (200, 130) is the middle of the region's right edge: x is the right side, and 130 lies
    // halfway between 60 and 200. The loop walks eight window pixels down that edge.
    const QPoint corner = OnView(200, 130);
    int stripes = 0;
    for (int dy = 0; dy < 8; ++dy) {
        const COLORREF c = shot.Pixel(corner.x(), corner.y() + dy);
        // The comparison adds 1 for a black or a white pixel. The photo has neither colour, so a
        // count of 8 means that the outline covers the whole stretch.
        stripes += c == RGB(0, 0, 0) || c == RGB(255, 255, 255);
    }
    EXPECT_EQ(stripes, 8);

    // Runs only when the variable names an output file; an ordinary test run skips it.
    if (const char* out = std::getenv("ORVIK_PICTURE_EDITOR_SCREENSHOT")) {
        // An effect under trial in the ellipse, for the picture of the mode, the palette shown.
        if (!palette->IsWindowVisible()) main->SendMessage(WM_COMMAND, 2016);
        main->SendMessage(WM_COMMAND, 5503);
        group->SetCurrentEffect(brighter.get());
        group->SetEffectLevel(400);
        group->ApplySelectedEffect();
        Repaint();
        for (CWnd* popup : {static_cast<CWnd*>(palette), static_cast<CWnd*>(group->GetStepList())})
            popup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpFor(250);
        CRect wr;
        main->GetClientRect(&wr);
        QImage img(wr.Width(), wr.Height(), QImage::Format_RGB32);
        // A new QImage has undefined contents, so it is filled before the windows are painted on
        // it.
        img.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter p(&img);
            PaintWindowTree(p, main, QPoint(0, 0));
            for (CWnd* popup : {static_cast<CWnd*>(palette), static_cast<CWnd*>(group->GetStepList())}) {
                CRect pr;
                popup->GetWindowRect(&pr);
                // The popups are painted separately from the main window's tree. Their screen
                // rectangle is turned into client coordinates of the main window, so they appear
                // in the image where they stand on the screen.
                main->ScreenToClient(&pr);
                PaintWindowTree(p, popup, QPoint(pr.left, pr.top));
            }
        }
        EXPECT_TRUE(img.save(out, "PNG"));
        // Under a real display also the screen as it is, the popups at their places.
        if (QScreen* screen = QGuiApplication::primaryScreen(); screen && QGuiApplication::platformName() == "xcb")
            screen->grabWindow(0).save(QString(out) + ".screen.png", "PNG");
        group->SetCurrentEffect(nullptr);
    }
}

// Plays the borrowing by hand: save, switch to mode 2, change the rectangle, restore. Each row
// starts from another mode.
TEST_F(PictureEditor, AnEffectNeedingThePictureWindowBorrowsTheEllipseAndGivesTheModeBack)
{
    CEffSelectTool& select = *CEffSelectTool::Get();
    const struct
    {
        int mode;
        CRect kept;
    } rows[] = {{0, {100, 100, 200, 200}}, {1, {10, 20, 30, 40}}, {2, {5, 5, 50, 50}}};
    for (const auto& r : rows) {
        select.SetMode(r.mode);
        select.SetSelectionRect(r.kept);
        group->SaveSelectionMode();
        group->SetSelectionModeTwo();
        EXPECT_EQ(select.GetMode(), 2);
        // Moves the rectangle while the mode is lent, so that the check after the restore can tell
        // a rectangle given back from one merely left alone.
        select.SetSelectionRect(CRect(1, 2, 3, 4));
        group->RestoreSelectionMode();
        EXPECT_EQ(select.GetMode(), r.mode);
        // For modes 1 and 2 the rectangle comes back with the mode. Mode 0 gets only the mode
        // back, and the borrowed (1, 2, 3, 4) stays.
        EXPECT_EQ(select.GetSelection(), r.mode ? r.kept : CRect(1, 2, 3, 4)) << r.mode;
    }
}

TEST_F(PictureEditor, ChoosingRedEyeRemovalInTheCategoryWindowLendsTheSelection)
{
    CCategWnd* categ = CCategWnd::OfGroup(group);
    ASSERT_NE(categ, nullptr);
    CEffSelectTool& select = *CEffSelectTool::Get();
    // The name compares without regard to case.
    CEffect redEye("ROTE AUGEN ENTFERNEN"), other("Helligkeit");
    // This flag sets redEye apart from other, for which it is not set.
    redEye.SetNeedsPictureWindow(TRUE);
    select.SetMode(1);
    select.SetSelectionRect(CRect(10, 20, 30, 40));
    categ->ChooseEffect(group, &redEye);
    EXPECT_EQ(select.GetMode(), 2);
    EXPECT_NE(redEye.GetProgressCallback(), nullptr);
    // Choosing it again keeps what it lent first.
    categ->ChooseEffect(group, &redEye);
    // The rectangle is changed after the second choice. If that choice had saved again, the mode
    // kept would be 2, and the checks below would not find mode 1 and (10, 20, 30, 40).
    select.SetSelectionRect(CRect(1, 2, 3, 4));
    categ->ChooseEffect(group, &other);
    EXPECT_EQ(select.GetMode(), 1);
    EXPECT_EQ(select.GetSelection(), CRect(10, 20, 30, 40));
    EXPECT_EQ(other.GetProgressCallback(), nullptr);
    EXPECT_EQ(group->GetCurrentEffect(), &other);
    // The group still points at other, a local of this test, so it has to let go before the test
    // returns.
    group->SetCurrentEffect(nullptr);
}

TEST_F(PictureEditor, ARegionBeyondThePictureChangesNothingAndAnInvertedOneItsInside)
{
    CEffSelectTool& select = *CEffSelectTool::Get();
    main->SendMessage(WM_COMMAND, 5502);
    group->SetCurrentEffect(brighter.get());
    group->SetEffectLevel(300);
    // The photo's last pixel is (399, 299). (200, 150, 100, 50) stands for the region (100,
    // 50)-(200, 150), which holds (150, 100) but not (250, 100). Of (350, 250, 450, 350) only the
    // part up to (400, 300) lies on the photo, and the last pixel is in it.
    const struct
    {
        CRect selection;
        CPoint probe;
        bool changed;
    } rows[] = {{{500, 500, 600, 600}, {399, 299}, false},
                {{-50, -50, -10, -10}, {0, 0}, false},
                {{200, 150, 100, 50}, {150, 100}, true}, // inverted by a dragged handle
                {{200, 150, 100, 50}, {250, 100}, false},
                {{350, 250, 450, 350}, {399, 299}, true}}; // partly outside
    for (const auto& r : rows) {
        select.SetSelectionRect(r.selection);
        group->ApplySelectedEffect();
        // A preview is expected even where the region misses the photo; it then equals the picture
        // at the probe.
        ASSERT_NE(project->GetPreview(), nullptr);
        EXPECT_EQ(project->GetPreview()->GetPixel(r.probe) != project->GetPicture()->GetPixel(r.probe), r.changed)
            << r.selection.left << "," << r.selection.top << " at " << r.probe.x << "," << r.probe.y;
    }
    group->SetCurrentEffect(nullptr);
}

TEST_F(PictureEditor, APhotoComesInWithItsEffectsAndGoesBackWithTheEditorsAsOneUndoStep)
{
    // Nobody is handed this object, yet Undo(1) below takes back what ApplyPictureEffects did, so
    // it must exist before that call.
    CUndoManager undo;
    auto* resource = new CPicture;
    resource->SetPictureInfo(quarters(400, 300));
    // The photo lies on the page being edited.
    auto* current = new CXmlProject;
    current->AddPage(current->CreatePage());
    app.SetCurrentProject(current);
    auto* photo = new CDrawPicture(CRect(0, 0, 400, 300), resource);
    current->GetPage(0)->AddObject(photo);
    int up = 200;
    // The photo's own effect has level 200 and the one added later 100, so the values show which
    // of the two is in the list.
    brighter->SetParamValue(0, up);
    CEffectArray effects;
    effects.Add(brighter.get());
    photo->SetEffects(effects);
    const COLORREF plain = resource->GetPictureInfo()->GetPixel(CPoint(20, 20));

    main->OpenPictureEditor(photo, resource->GetPictureInfo(), photo->GetEffects());
    CEffProject* edit = app.GetEffProject();
    ASSERT_NE(edit, nullptr);
    // Opening the editor puts a new project in place of the fixture's. From here on the test works
    // with edit, not with project.
    ASSERT_NE(edit, project);
    EXPECT_EQ(edit->GetStepList().GetCount(), 2); // "Original Foto" and the photo's effect
    EXPECT_EQ(edit->GetSelectedStep(), 1);
    const COLORREF once = edit->GetPixelColor(CPoint(20, 20));
    EXPECT_NE(once, plain);
    ASSERT_NE(edit->GetPreview(), nullptr);
    // The editor opens on the photo's last effect, with the preview already showing that state.
    EXPECT_EQ(edit->GetPreview()->GetPixel(CPoint(20, 20)), once);

    // One more effect on the whole picture, committed, goes back to the photo as one step.
    main->SendMessage(WM_COMMAND, 5501);
    group->SetCurrentEffect(brighter.get());
    group->SetEffectLevel(100);
    group->ApplySelectedEffect();
    group->CommitEffect();
    group->SetCurrentEffect(nullptr);
    EXPECT_EQ(edit->GetStepList().GetCount(), 3);
    ASSERT_TRUE(main->ApplyPictureEffects());
    // Three steps give two effects, since step 0 is the photo itself and no effect.
    EXPECT_EQ(photo->GetEffects().GetSize(), 2);
    EXPECT_EQ(photo->GetEffects()[1]->GetParamValue(0), 100);
    // One undo takes back the whole transfer and leaves the photo's own effect at level 200,
    // although brighter was applied at 100 in between.
    undo.Undo(1);
    EXPECT_EQ(photo->GetEffects().GetSize(), 1);
    EXPECT_EQ(photo->GetEffects()[0]->GetParamValue(0), 200);

    // Stepped back to the photo's own effect, only that one goes back.
    auto* list = static_cast<CListBox*>(group->GetStepList()->GetDlgItem(IDC_EH_LIST));
    // Entry 1 is the effect the photo came with. Step 2 is still in the history but lies after the
    // chosen step, so it is left out of what goes back.
    list->SetCurSel(1);
    group->GetStepList()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EH_LIST, LBN_SELCHANGE), (LPARAM)list->m_hWnd);
    ASSERT_TRUE(main->ApplyPictureEffects());
    EXPECT_EQ(photo->GetEffects().GetSize(), 1);
    // The group lets go of the photo before the project whose page holds it is withdrawn.
    group->SetSourceObject(nullptr);
    app.SetCurrentProject(nullptr);
}

// The effect slider of the category window: choosing an effect gives it the effect's range, and
// dragging its thumb tries the effect on the picture at the dragged level, negative ones too.
TEST_F(PictureEditor, DraggingTheEffectSliderTriesTheChosenEffectAtItsLevel)
{
    main->ApplyListEffect(brighter.get());
    auto* slider = dynamic_cast<CXMLSliderWnd*>(group->GetSliderWnd());
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->IsWindowVisible());
    const COLORREF plain = project->GetPixelColor(CPoint(20, 20));
    struct Case
    {
        int level;
        bool lighter;
    } cases[] = {{600, true}, {-600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The thumb's drag reports its position as the skin's slider does.
        slider->SendMessage(WM_XMLSLIDER_DRAGGED, WPARAM(c.level), 0);
        PumpFor(10);
        // -600 travels in an unsigned WPARAM as a very large number; the check makes sure that it
        // arrives as a negative level again.
        EXPECT_EQ(group->GetEffectLevel(), c.level);
        ASSERT_NE(project->GetPreview(), nullptr);
        const COLORREF tried = project->GetPreview()->GetPixel(CPoint(20, 20));
        // Adds the three channels, so lighter or darker is judged on the pixel as a whole and not
        // on one channel.
        auto sum = [](COLORREF v) { return GetRValue(v) + GetGValue(v) + GetBValue(v); };
        EXPECT_NE(tried, plain);
        EXPECT_EQ(sum(tried) > sum(plain), c.lighter);
        EXPECT_EQ(project->GetPixelColor(CPoint(20, 20)), plain); // only tried, not committed
    }
    group->SetCurrentEffect(nullptr);
}

// The "Vorschau" panel of mode 6: samples of the chosen effect, paging, and a click applying one.
TEST_F(PictureEditor, EffectSamplesShowTenLevelsPageByRowsAndApplyTheClickedOne)
{
    CPictureEffFrameWnd* frame = nullptr;
    // The frame is found by its type among the group's members, so the test needs no control id
    // for it.
    for (CObject* m : group->GetMembers())
        if (auto* f = dynamic_cast<CPictureEffFrameWnd*>(m)) frame = f;
    ASSERT_NE(frame, nullptr);
    CPictureEffContainerWnd* container = frame->FindContainer();
    ASSERT_NE(container, nullptr);
    // Room for five samples a row.
    container->MoveWindow(0, 0, 5 * 68, 80);

    CEffect levels("Stufen");
    // The range of 2000 is split into nine steps for ten samples. Sample i has -1000 plus the
    // whole part of i * 2000 / 9: i = 3 gives 666 and so -334, i = 5 gives 1111 and so 111, and i
    // = 9 lands on 1000 exactly.
    levels.AddParam(1, 0, -1000, "-1000", 1000, "1000");
    frame->SetEffect(&levels, project->GetPicture());
    // A reference, not a copy: it follows each later SetEffect. Take the sample pointers from it
    // anew after such a call and keep none across it.
    const std::vector<CPictureEffWnd*>& samples = container->GetSamples();
    ASSERT_EQ(samples.size(), 10u);
    const int expected[] = {-1000, -778, -556, -334, -112, 111, 333, 555, 777, 1000};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(samples[i]->GetValue(), float(expected[i])) << i;
        EXPECT_EQ(samples[i]->GetDlgCtrlID(), int(1000 + i));
    }
    auto enabled = [&](int id) { return frame->GetDlgItem(id) && frame->GetDlgItem(id)->IsWindowEnabled(); };
    auto shown = [&](size_t i) {
        CRect rc;
        samples[i]->GetWindowRect(&rc);
        // A sample counts as shown when it has its full width of 63, whatever its visible flag
        // says.
        return rc.Width() == 63;
    };
    EXPECT_TRUE(shown(0) && shown(4) && !shown(5));
    EXPECT_FALSE(enabled(3001) || enabled(3002));
    EXPECT_TRUE(enabled(3003) && enabled(3004));
    frame->SendMessage(WM_COMMAND, 3003);
    // The first visible sample is counted from 1, so 6 means samples[5], the start of the second
    // row of five.
    EXPECT_EQ(container->GetFirstVisible(), 6);
    EXPECT_TRUE(!shown(4) && shown(5) && shown(9));
    EXPECT_TRUE(enabled(3001) && enabled(3002));
    EXPECT_FALSE(enabled(3003) || enabled(3004));
    frame->SendMessage(WM_COMMAND, 3003); // nothing after the last page
    EXPECT_EQ(container->GetFirstVisible(), 6);
    // 3002 goes one row back, from 6 to 1. With only two rows, 3003 and 3004 both end at 6.
    frame->SendMessage(WM_COMMAND, 3002);
    EXPECT_EQ(container->GetFirstVisible(), 1);
    frame->SendMessage(WM_COMMAND, 3004);
    EXPECT_EQ(container->GetFirstVisible(), 6);

    // A click makes the level the group's and marks only that sample.
    frame->SetEffect(brighter.get(), project->GetPicture());
    // The click sets the level on the group, so the group needs the same effect as the samples.
    group->SetCurrentEffect(brighter.get());
    ASSERT_EQ(samples.size(), 10u);
    samples[7]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PumpFor(10);
    EXPECT_TRUE(samples[7]->IsSelected());
    EXPECT_EQ(group->GetEffectLevel(), int(samples[7]->GetValue()));
    EXPECT_NE(samples[7]->GetPicture(), nullptr);
    // The second click shows that the mark moves: sample 2 gets it and sample 7 loses it.
    samples[2]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PumpFor(10);
    EXPECT_TRUE(samples[2]->IsSelected());
    EXPECT_FALSE(samples[7]->IsSelected());
    EXPECT_EQ(container->GetClickedSample(), samples[2]);
    if (const char* out = std::getenv("ORVIK_EFFECT_SAMPLES_SCREENSHOT")) {
        // The mode's window with the brightness samples, the third one chosen.
        container->MoveWindow(2, 27, 5 * 68, 80);
        frame->SendMessage(WM_COMMAND, 3001);
        Repaint();
        PumpFor(100);
        CRect wr;
        main->GetClientRect(&wr);
        QImage img(wr.Width(), wr.Height(), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter painter(&img);
            PaintWindowTree(painter, main, QPoint(0, 0));
        }
        EXPECT_TRUE(img.save(out, "PNG"));
    }

    // A first parameter of one allowed value gives no samples; nothing is read past it.
    CEffect single("Eins");
    auto* p = new CEffectParam(1, 5);
    // With a single allowed value there is no range to spread samples over, so the list becomes
    // empty and LastPage returns 0.
    p->m_Values.AddTail(5);
    single.AddParam(p);
    frame->SetEffect(&single, project->GetPicture());
    EXPECT_TRUE(samples.empty());
    EXPECT_EQ(container->LastPage(), 0u);

    // No room for a sample: the last page stays where it is.
    frame->SetEffect(&levels, project->GetPicture());
    // A width of 20 is less than one sample's 63, so not even one fits in a row. Paging must cope
    // with a row of zero samples and stay at 1.
    container->MoveWindow(0, 0, 20, 80);
    container->LayoutSamples();
    container->LastPage();
    EXPECT_EQ(container->GetFirstVisible(), 1);
}

TEST_F(PictureEditor, RedEyeRemovalAppliesTurquoiseAtOnceAndShowsTheFiveSwatches)
{
    // The unique_ptr takes over the effect that FindEffect returns, so it is freed at the end of
    // the test.
    std::unique_ptr<CEffect> redEye(host.FindEffect("rote Augen entfernen"));
    ASSERT_TRUE(redEye);
    main->ApplyListEffect(redEye.get());
    CPictureEffFrameWnd* frame = nullptr;
    for (CObject* m : group->GetMembers())
        if (auto* f = dynamic_cast<CPictureEffFrameWnd*>(m)) frame = f;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetEffect(), redEye.get());
    const std::vector<CPictureEffWnd*>& samples = frame->FindContainer()->GetSamples();
    ASSERT_EQ(samples.size(), 5u);
    // The colours are compared as float, the type GetValue is compared in above. This is exact,
    // because a float holds each whole number up to 24 bits.
    const DWORD colours[] = {0x8A7B43, 0x5A6A96, 0x9AB6BA, 0x5C9459, 0x965D5C};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(samples[i]->GetValue(), float(colours[i]));
        ASSERT_NE(samples[i]->GetPicture(), nullptr) << "the swatch bitmap " << i;
        EXPECT_EQ(samples[i]->GetPicture()->GetWidth(), 55);
    }
    EXPECT_TRUE(samples[0]->IsSelected());
    // The colour of the chosen swatch goes into the effect's second parameter, index 1. The first
    // swatch is chosen without a click.
    EXPECT_EQ(redEye->GetParamValue(1), int(0x8A7B43));
    EXPECT_EQ(group->GetCurrentEffect(), redEye.get());
    EXPECT_NE(project->GetPreview(), nullptr) << "turquoise applied at once";
    // The red frame round the inner area of the selected swatch.
    samples[0]->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect inner = samples[0]->GetInnerArea();
    // One pixel in from the left and 20 down is a point on the left side of the frame, away from
    // the corners.
    EXPECT_EQ(WindowPicture(samples[0]->m_hWnd).Pixel(inner.left + 1, inner.top + 20), RGB(255, 0, 0));

    samples[3]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PumpFor(10);
    EXPECT_EQ(redEye->GetParamValue(1), int(0x5C9459));
    EXPECT_FALSE(samples[0]->IsSelected());
    EXPECT_TRUE(samples[3]->IsSelected());
}
