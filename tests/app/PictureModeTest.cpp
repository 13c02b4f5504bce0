// Picture editing (mode 6) on the default skin as built: the photo is fitted into the view on
// entry, and the main window's grid and ruler commands reach the picture view.
#include "AppTestSupport.h"
#include "drawing/DrawTestSupport.h"
#include "support/StandardSkinFixture.h"
#include "support/WindowTestKit.h"

#include "editor/EditPictureGroupWnd.h"
#include "editor/PictureView.h"
#include "pictures/EffProject.h"
#include "platform/base/MessageBox.h"
#include "plugins/common/PictureInfo.h"
#include "resources/DataManager.h"
#include "editor/HistoryDlg.h"
#include "pictures/EffStep.h"
#include "plugins/common/Effect.h"
#include "res/resource.h"
#include "ui/XMLToolbar.h"
#include "ui/ZoomComboBox.h"
#include "ui/SkinManager.h"
#include "ui/XMLUIManager.h"
#include "drawing/DrawPicture.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/Picture.h"
#include "undo/UndoManager.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// A landscape: sky fading to the horizon, a sun, hills and a lake.
CPictureInfo* landscape(int w, int h)
{
    return Picture24(w, h, [w, h](BYTE* px, int x, int row) {
        const int y = h - 1 - row;
        double fx = double(x) / w, fy = double(y) / h;
        double hill = 0.62 + 0.06 * std::sin(fx * 7.0) + 0.03 * std::sin(fx * 19.0 + 1.0);
        int r, g, b;
        if (std::hypot(fx - 0.75, (fy - 0.22) * h / w) < 0.06) {
            r = 255, g = 220, b = 120;
        } else if (fy < hill) {
            r = int(90 + 120 * fy), g = int(150 + 80 * fy), b = 235;
        } else if (fy < 0.8) {
            r = int(40 + 30 * std::sin(x * 0.05)), g = int(120 + 40 * fy), b = 50;
        } else {
            r = 30, g = int(90 + 40 * std::sin(y * 0.3 + x * 0.01)), b = 160;
        }
        px[0] = BYTE(b), px[1] = BYTE(g), px[2] = BYTE(r);
    });
}

struct PictureMode : StandardSkinFixture
{
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadStandardSkin("Papyrel CD-Label"));
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    }
    void TearDown() override
    {
        CloseMainWindow();
        app.SetEffProject(nullptr);
        ReleaseSkin();
        PumpFor(1);
    }
    // A landscape of the size opened in picture editing.
    void EditLandscape(int w, int h)
    {
        project = new CEffProject;
        project->SetPicture(landscape(w, h));
        app.SetEffProject(project);
        ui->SetMode(6);
        main->SwitchMode();
        PumpFor(20);
    }
    // The mode's group and its picture view.
    void FindGroupAndView()
    {
        group = dynamic_cast<CEditPictureGroupWnd*>(main->GetEditPictureGroup());
        ASSERT_NE(group, nullptr);
        view = dynamic_cast<CPictureView*>(group->GetPictureView());
        ASSERT_NE(view, nullptr);
    }

    // A new card in the page editor with one photo placed on its page, selected and taken into
    // picture editing.
    void EditPlacedPhoto()
    {
        card.SetSize(CSize(850, 550));
        app.SetCurrentProject(card.CreateProject());
        page = app.GetCurrentProject()->GetPage(0);
        ui->SetMode(5);
        main->SwitchMode();
        PumpFor(20);
        auto* resource = new CPicture;
        resource->SetPictureInfo(landscape(320, 240));
        ASSERT_TRUE(main->InsertImportedPicture(resource, false));
        ASSERT_EQ(page->GetObjectList().GetCount(), 1);
        photo = page->GetObjectList().GetHead();
        main->GetEditTplProjGroup()->GetTemplatesView()->Select(photo, false);
        main->SendMessage(WM_COMMAND, 2031, 0);
        ASSERT_EQ(ui->GetMode(), 6);
    }

    CEffProject* project = nullptr;
    CEditPictureGroupWnd* group = nullptr;
    CPictureView* view = nullptr;
    CCategory card;
    CXmlPage* page = nullptr;
    CDrawObj* photo = nullptr;
};

} // namespace

TEST_F(PictureMode, EntryFitsThePhotoAndTheMainCommandsReachTheView)
{
    EditLandscape(1600, 1200);
    // A group built on its first showing gets its members' sizes with the next size change of the
    // main window; the next entry into the mode fits the photo into the view as it then is.
    main->SetWindowPos(nullptr, 0, 0, 1000, 740, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(20);
    main->SwitchMode();
    PumpFor(20);
    ASSERT_NO_FATAL_FAILURE(FindGroupAndView());
    CRect rc;
    view->GetClientRect(&rc);
    EXPECT_EQ(view->GetZoom(), CPictureView::BestViewZoom({1600, 1200}, rc.Size()));

    main->SendMessage(WM_COMMAND, 782);
    main->SendMessage(WM_COMMAND, 783);
    EXPECT_TRUE(view->IsGridShown());
    EXPECT_TRUE(view->AreRulersShown());
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(50);
    // The picture sits inside its margins, the grey round it.
    CRect m = view->GetMargins();
    WindowPicture shot(view->m_hWnd);
    EXPECT_EQ(shot.Pixel(m.left / 2, rc.Height() - 5), CPictureView::kBackground);
    EXPECT_NE(shot.Pixel(m.left + 30, m.top + 30), CPictureView::kBackground);

    if (const char* out = std::getenv("ORVIK_MODE6_SCREENSHOT")) {
        CRect wr;
        main->GetClientRect(&wr);
        QImage img(wr.Width(), wr.Height(), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            PaintWindowTree(p, main, QPoint(0, 0));
        }
        EXPECT_TRUE(img.save(out, "PNG"));
    }
    main->SendMessage(WM_COMMAND, 782);
    EXPECT_FALSE(view->IsGridShown());
}

TEST_F(PictureMode, FirstEntryLaysTheGroupOutAndFitsThePhoto)
{
    EditLandscape(1600, 1200);
    ASSERT_NO_FATAL_FAILURE(FindGroupAndView());
    // The zoom box taking the focus is no command of the main window (its id is the minimize
    // button's): the window stays as it is, and so do the members' sizes.
    CXMLToolbar* bar = group->GetToolbar();
    ASSERT_NE(bar, nullptr);
    CWnd* zoom = bar->GetDlgItem(1003);
    ASSERT_NE(zoom, nullptr);
    zoom->SetFocus();
    PumpFor(20);
    view->SetFocus();
    PumpFor(20);
    EXPECT_FALSE(main->IsIconic());
    CRect rc;
    view->GetClientRect(&rc);
    EXPECT_GT(rc.Width(), 100);
    EXPECT_GT(rc.Height(), 100);
    EXPECT_EQ(view->GetZoom(), CPictureView::BestViewZoom({1600, 1200}, rc.Size()));
    // The zoom box shows the view's zoom.
    char shown[32] = {};
    ::GetWindowText(zoom->m_hWnd, shown, sizeof shown);
    EXPECT_EQ(std::string(shown), std::to_string(view->GetZoom()) + " %");
    for (CObject* m : group->GetMembers())
        if (auto* w = dynamic_cast<CWnd*>(m); w && w->GetSafeHwnd() && w->IsWindowVisible()) {
            CRect r;
            w->GetWindowRect(&r);
            EXPECT_GT(r.Width(), 0) << w->GetRuntimeClass()->m_lpszClassName;
            EXPECT_GT(r.Height(), 0) << w->GetRuntimeClass()->m_lpszClassName;
        }
}

TEST_F(PictureMode, TypedZoomReachesThePictureView)
{
    EditLandscape(1600, 1200);
    ASSERT_NO_FATAL_FAILURE(FindGroupAndView());
    auto* zoom = dynamic_cast<CZoomComboBox*>(group->GetToolbar()->GetDlgItem(1003));
    ASSERT_NE(zoom, nullptr);
    // The field is the combo box's own edit.
    HWND edit = zoom->GetEdit().GetSafeHwnd() ? zoom->GetEdit().GetSafeHwnd() : zoom->GetSafeHwnd();
    struct
    {
        const char* typed;
        int zoom;
        const char* shown;
    } cases[] = {{"50", 50, "50 %"}, {"175 %", 175, "175 %"}, {"9999", 400, "400 %"}, {"viel", 400, "100 %"}};
    // A text without a number leaves the picture's zoom and shows 100 %.
    for (const auto& c : cases) {
        ::SetFocus(edit);
        ::SetWindowText(edit, c.typed);
        PressKey(edit, Qt::Key_Return);
        PumpFor(10);
        EXPECT_EQ(view->GetZoom(), c.zoom) << c.typed;
        char text[32] = {};
        ::GetWindowText(edit, text, sizeof text);
        EXPECT_STREQ(text, c.shown) << c.typed;
        EXPECT_FALSE(main->IsIconic());
    }
}

TEST_F(PictureMode, CommitsBecomeStepsAndACommitAfterAnEarlierStepDropsTheLaterOnes)
{
    EditLandscape(400, 300);
    ASSERT_NO_FATAL_FAILURE(FindGroupAndView());
    CHistoryDlg* steps = group->GetStepList();
    ASSERT_NE(steps, nullptr);
    ASSERT_TRUE(steps->IsWindowVisible());
    char caption[32] = {};
    ::GetWindowText(steps->m_hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Historie");
    auto* list = static_cast<CListBox*>(steps->GetDlgItem(IDC_EH_LIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);

    // Without a preview a commit does nothing.
    group->SetLastEffect(new CEffect("Negativ"));
    group->CommitEffect();
    EXPECT_TRUE(project->GetStepList().IsEmpty());

    // Each commit: the preview becomes the picture, a step of the last effect is added.
    auto commit = [&](const char* name, int width) {
        project->SetPreview(landscape(width, 300));
        group->SetLastEffect(new CEffect(name));
        group->CommitEffect();
    };
    commit("Negativ", 401);
    commit("Mosaik", 402);
    commit("Wirbel", 403);
    auto names = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* step = static_cast<CEffStep*>(list->GetItemDataPtr(i));
            out.push_back(step && step->GetEffect() ? step->GetEffect()->GetName().str() : "");
        }
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"", "Negativ", "Mosaik", "Wirbel"}));
    EXPECT_EQ(list->GetCurSel(), 3);
    EXPECT_EQ(project->GetSize().cx, 403);

    // Picking the first effect's line goes back to its picture; the next commit drops the two
    // steps after it.
    list->SetCurSel(1);
    steps->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EH_LIST, LBN_SELCHANGE), (LPARAM)list->m_hWnd);
    EXPECT_EQ(*project->GetSelectedStepPtr(), 1);
    EXPECT_EQ(project->GetSize().cx, 401);
    commit("Relief", 404);
    EXPECT_EQ(names(), (std::vector<std::string>{"", "Negativ", "Relief"}));
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(project->GetStepList().GetCount(), 3);

    // Leaving the mode closes the list; coming back lists the same steps.
    ui->SetMode(5);
    main->SwitchMode();
    EXPECT_EQ(group->GetStepList(), nullptr);
    ui->SetMode(6);
    main->SwitchMode();
    ASSERT_NE(group->GetStepList(), nullptr);
    EXPECT_EQ(static_cast<CListBox*>(group->GetStepList()->GetDlgItem(IDC_EH_LIST))->GetCount(), 3);
}

// Where the user put the step list is where it opens again after picture editing was left by
// the photo-effects command.
TEST_F(PictureMode, TheStepListOpensWhereItWasWhenTheModeWasLeft)
{
    EditLandscape(400, 300);
    ASSERT_NO_FATAL_FAILURE(FindGroupAndView());
    ASSERT_NE(group->GetStepList(), nullptr);
    CRect moved(0, 0, 210, 330);
    moved.OffsetRect(ui->GetPictureHistoryRect().TopLeft() + CPoint(37, 23));
    group->GetStepList()->MoveWindow(moved.left, moved.top, moved.Width(), moved.Height());
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDNO; });
    main->SendMessage(WM_COMMAND, 2031, 0);
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(ui->GetMode(), 5);
    EXPECT_EQ(ui->GetPictureHistoryRect(), moved);
    ui->SetMode(6);
    main->SwitchMode();
    ASSERT_NE(group->GetStepList(), nullptr);
    CRect shown;
    group->GetStepList()->GetWindowRect(&shown);
    EXPECT_EQ(shown, moved);
}

// The page's history while a photo is edited: "Rückgängig" in mode 6 leaves the newly added photo
// on its page, leaving with "Ja" records the effects on it, and the page's steps then run both
// ways and are cleared without touching freed memory.
TEST_F(PictureMode, UndoWhileAPhotoIsEditedLeavesThePagesHistoryAlone)
{
    CUndoManager undo;
    ASSERT_NO_FATAL_FAILURE(EditPlacedPhoto());
    CTemplatesView* pageView = main->GetEditTplProjGroup()->GetTemplatesView();
    ASSERT_NO_FATAL_FAILURE(FindGroupAndView());
    group->UpdateToolbarStates();
    for (int id : {3004, 3005}) EXPECT_FALSE(group->GetToolbar()->GetDlgItem(id)->IsWindowEnabled()) << id;

    // Leaving the page editor recorded the photo's deselection after its adding.
    const UINT steps = undo.GetUndoCount();
    main->SendMessage(WM_COMMAND, 3004, 0);
    main->SendMessage(WM_COMMAND, 3005, 0);
    EXPECT_EQ(page->IndexOfObject(photo), 0);
    EXPECT_EQ(undo.GetUndoCount(), steps);
    EXPECT_FALSE(undo.CanRedo());

    // A commit makes the edited picture differ from the photo's own.
    app.GetEffProject()->SetPreview(landscape(300, 200));
    group->SetLastEffect(new CEffect("Negativ"));
    group->CommitEffect();
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDYES; });
    main->SendMessage(WM_COMMAND, 2031, 0);
    SetMessageBoxHandler(nullptr);
    ASSERT_EQ(ui->GetMode(), 5);
    ASSERT_EQ(undo.GetUndoCount(), steps + 1);
    auto* edited = static_cast<CDrawPicture*>(photo);
    EXPECT_EQ(edited->GetEffects().GetSize(), 1);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        main->SendMessage(WM_COMMAND, 3004, 0);
        EXPECT_EQ(edited->GetEffects().GetSize(), 0);
        while (undo.CanUndo()) main->SendMessage(WM_COMMAND, 3004, 0);
        EXPECT_EQ(page->GetObjectList().GetCount(), 0);
        while (undo.CanRedo()) main->SendMessage(WM_COMMAND, 3005, 0);
        ASSERT_EQ(page->IndexOfObject(photo), 0);
        EXPECT_EQ(edited->GetEffects().GetSize(), 1);
    }
    undo.Clear();
    EXPECT_EQ(page->IndexOfObject(photo), 0);
    EXPECT_EQ(edited->GetEffects().GetSize(), 1);
    pageView->Select(nullptr);
    undo.Clear();
    app.SetCurrentProject(nullptr);
}

// However the photo left its page while it was edited, leaving with "Ja" records nothing on it:
// the step that took it off stays undone and brings it back.
TEST_F(PictureMode, EffectsAreNotRecordedOnAPhotoThatLeftItsPage)
{
    CUndoManager undo;
    ASSERT_NO_FATAL_FAILURE(EditPlacedPhoto());
    while (page->IndexOfObject(photo) >= 0 && undo.CanUndo()) undo.Undo(1);
    ASSERT_EQ(page->GetObjectList().GetCount(), 0);
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDYES; });
    main->SendMessage(WM_COMMAND, 2031, 0);
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(ui->GetMode(), 5);
    EXPECT_EQ(undo.GetUndoCount(), 0u);
    ASSERT_TRUE(undo.CanRedo());
    while (undo.CanRedo()) main->SendMessage(WM_COMMAND, 3005, 0);
    EXPECT_EQ(page->IndexOfObject(photo), 0);
    EXPECT_EQ(static_cast<CDrawPicture*>(photo)->GetEffects().GetSize(), 0);
    main->GetEditTplProjGroup()->GetTemplatesView()->Select(nullptr);
    undo.Clear();
    app.SetCurrentProject(nullptr);
}
