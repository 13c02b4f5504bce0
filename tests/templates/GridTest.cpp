// The thumbnail grid the wizard views share: layout, selection, removal, tooltips and their tool
// rectangles, on views in the program's main window.
#include "WizardFixture.h"

#include "platform/user/CommonControls.h"
#include "platform/user/WinUser.h"
#include "project/XmlProject.h"

#include <vector>

namespace {

// A template view whose thumbnails the test makes: 100 x 50, without objects.
struct GridView : CSelectTplView
{
    // Can be called again on a view that already holds thumbnails: numbering goes on from the
    // present count, and with n = 0 nothing changes, m_cell included.
    void Add(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto* p = new CPreviewTpl;
            // Read before the thumbnail joins the list, so the ids run from 1: the one at index 2
            // gets id 3, which the removal and tool rectangle tests rely on.
            p->SetId(int(m_previews.size()) + 1);
            p->SetSize(CSize(100, 50));
            AddPreview(p);
            m_cell = p->GetSize();
        }
    }
    using CSelectViewBase::ArrangePreviews;
};

struct Grid : WizardFixture
{
    void SetUp() override
    {
        WizardFixture::SetUp();
        view = new GridView;
        ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), main, 4321));
    }
    void TearDown() override
    {
        // The view is a child of the main window, so it goes before the base fixture tears down.
        // IsAlive skips a view whose window is already gone.
        if (CXMLScrollView::IsAlive(view)) view->DestroyWindow();
        WizardFixture::TearDown();
    }
    // SWP_NOMOVE makes the two zeros meaningless. Only the width changes, the height stays at 300.
    void Width(int cx) { view->SetWindowPos(nullptr, 0, 0, cx, 300, SWP_NOZORDER | SWP_NOMOVE); }
    GridView* view = nullptr;
};

// The free width is shared out as equal gaps: 400 with three cells of 100 leaves 100 for four gaps
// of 25, so columns start at 25, 150 and 275. Rows are 70 apart (50 plus 20) below a margin of 20,
// so 3 rows give 20 + 3 * 70 = 230. Columns never exceed the count: at 700 two thumbnails get gaps
// of 500 / 3 = 166.
TEST_F(Grid, LaysTheThumbnailsOutByWidthAndCount)
{
    struct Case
    {
        const char* name;
        int width, count, columns, rows, height;
        std::vector<CPoint> places; // of the first thumbnails
    } cases[] = {
        // No column fits: nothing is placed and the grid keeps its state.
        {"too narrow", 100, 2, 0, 0, 1000, {{0, 0}, {0, 0}}},
        {"7 in 3 columns", 400, 7, 3, 3, 230, {{25, 20}, {150, 20}, {275, 20}, {25, 90}, {25, 160}}},
        // A multiple of the columns still counts one row more.
        {"6 in 3 columns", 400, 6, 3, 3, 230, {{25, 20}, {150, 20}, {275, 20}, {25, 90}, {275, 90}}},
        {"one column is centred", 200, 2, 1, 3, 230, {{50, 20}, {50, 90}}},
        {"fewer than fit", 700, 2, 2, 2, 160, {{166, 20}, {432, 20}}},
        {"empty", 400, 0, 2, 2, 160, {}},
    };
    // One view serves all cases, so their order matters: the first sees the untouched grid (0, 0,
    // 1000), and the empty one expects the 2, 2, 160 that the case before it leads to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Width(c.width);
        view->ClearPreviews();
        view->Add(c.count);
        view->ArrangePreviews();
        EXPECT_EQ(view->GetColumnCount(), c.columns);
        EXPECT_EQ(view->GetRowCount(), c.rows);
        EXPECT_EQ(view->GetCanvasHeight(), c.height);
        for (size_t i = 0; i < c.places.size(); ++i) {
            // Maps a place to a thumbnail: the first four places are indexes 0 to 3, the fifth is
            // the last thumbnail. With 7 thumbnails that is index 6, the first of the third row at
            // (25, 160).
            const size_t at = i < 3 || c.count < 5 ? i : (i == 3 ? 3 : size_t(c.count) - 1);
            CPreviewTpl* p = view->GetPreviews()[at];
            EXPECT_EQ(CPoint(p->GetLeft(), p->GetTop()), c.places[i]) << "thumbnail " << at;
        }
    }
}

TEST_F(Grid, ClickSelectsOneThumbnailAndAClickBesideThemClearsTheTemplateSelection)
{
    view->Add(3);
    view->ArrangePreviews();
    const std::vector<CPreviewTpl*>& p = view->GetPreviews();
    // Three thumbnails at width 400 start at x = 25, 150 and 275, y = 20, so (160, 30) hits the
    // second and (30, 30) the first.
    ClickView(view, CPoint(160, 30));
    EXPECT_EQ(view->GetSelectedPreview(), p[1]);
    ClickView(view, CPoint(30, 30));
    EXPECT_EQ(view->GetSelectedPreview(), p[0]);
    EXPECT_FALSE(p[1]->IsSelected());
    // Selecting the selected one again changes nothing.
    view->SelectPreview(p[0]);
    EXPECT_TRUE(p[0]->IsSelected());
    // Left of the first column and below the only filled row, which ends at y = 70.
    ClickView(view, CPoint(10, 200));
    EXPECT_EQ(view->GetSelectedPreview(), nullptr);
}

TEST_F(Grid, FamilyViewKeepsItsSelectionOnAClickBesideTheThumbnails)
{
    CSelectFamilyView* family = FamilyGroup() ? FamilyGroup()->GetFamilyView() : nullptr;
    SetMode(2);
    CTplAlbum* album = AlbumWithFamily(Type("Grußkarten"), 2);
    ASSERT_NE(album, nullptr);
    // The family has to be current before mode 3 is entered, because that mode shows the variants
    // of the current family.
    main->SetCurrentFamily(album->GetFamilyList().GetHead());
    SetMode(3);
    family = FamilyGroup()->GetFamilyView();
    ASSERT_NE(family, nullptr);
    ASSERT_TRUE(WaitForLoads());
    // The load makes this selection itself, hence the wait before it is read.
    CPreviewTpl* first = family->GetSelectedPreview();
    ASSERT_NE(first, nullptr);
    ClickView(family, CPoint(2, 2));
    EXPECT_EQ(family->GetSelectedPreview(), first);
}

TEST_F(Grid, RemovingAThumbnailClosesTheGap)
{
    view->Add(3);
    view->ArrangePreviews();
    CPreviewTpl* middle = view->GetPreviews()[1];
    CPreviewTpl* last = view->GetPreviews()[2];
    // Takes the address of the caller's pointer in order to null it once the thumbnail is gone.
    EXPECT_TRUE(view->RemovePreview(&middle));
    EXPECT_EQ(middle, nullptr);
    ASSERT_EQ(view->GetPreviews().size(), 2u);
    EXPECT_EQ(view->GetPreviews()[1], last);
    // Two cells at width 400 leave 200 for three gaps of 66, so the second starts at 66 + 100 + 66
    // = 232.
    EXPECT_EQ(CPoint(last->GetLeft(), last->GetTop()), CPoint(232, 20)); // placed anew, in two columns
    EXPECT_EQ(view->GetColumnCount(), 2);
    // Ids are not renumbered: the last thumbnail moves to index 1 but is still found as 3.
    EXPECT_EQ(view->FindPreview(3), last);
    EXPECT_EQ(view->FindPreview(2), nullptr);
    // One that is not in the list: nothing happens, and the caller's pointer stays.
    CPreviewTpl outside;
    CPreviewTpl* other = &outside;
    // The result is true here as well, so it does not tell whether a thumbnail was removed; the
    // pointer does.
    EXPECT_TRUE(view->RemovePreview(&other));
    EXPECT_EQ(other, &outside);
    EXPECT_EQ(view->GetPreviews().size(), 2u);
    // Both pointers are fetched first, since the first removal shifts the indexes.
    CPreviewTpl* a = view->GetPreviews()[0];
    CPreviewTpl* b = view->GetPreviews()[1];
    view->RemovePreview(&a);
    view->RemovePreview(&b);
    EXPECT_TRUE(view->GetPreviews().empty());
    view->ArrangePreviews(); // nothing to lay out
    // The value dates from the removal that left one thumbnail. An empty list does not reset the
    // column count.
    EXPECT_EQ(view->GetColumnCount(), 1);
}

TEST_F(Grid, ToolRectanglesFollowScrollingAndResizing)
{
    // One column of five gives 6 rows and a canvas of 20 + 6 * 70 = 440, taller than the 300 of
    // the window, so there is room to scroll by 40.
    Width(200);
    view->Add(5);
    view->ArrangePreviews();
    view->SetVirtualSize(view->GetCanvasWidth(), view->GetCanvasHeight());
    // A tool carries the id of its thumbnail, so tool 3 belongs to index 2. Its rectangle is in
    // window coordinates, while GetRect counts from the top of the canvas.
    auto toolRect = [&](int id) {
        TOOLINFO ti{};
        ti.cbSize = sizeof(ti);
        EXPECT_TRUE(view->GetToolTip().GetToolInfo(ti, view, UINT_PTR(id)));
        return CRect(ti.rect);
    };
    EXPECT_EQ(toolRect(3), view->GetPreviews()[2]->GetRect());
    view->ScrollTo(0, 40);
    view->UpdateWindow();
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect moved = view->GetPreviews()[2]->GetRect();
    moved.OffsetRect(0, -40);
    EXPECT_EQ(toolRect(3), moved);
    Width(400);
    moved = view->GetPreviews()[2]->GetRect();
    // The position is read back instead of assuming 40, as the wider window lays the thumbnails
    // out in three columns and may scroll differently.
    moved.OffsetRect(-view->GetScrollPosition().x, -view->GetScrollPosition().y);
    EXPECT_EQ(toolRect(3), moved);
}

TEST_F(Grid, TooltipsNameWhatTheThumbnailStandsFor)
{
    ASSERT_EQ(Mode(), 1);
    CSelectTypeView* types = TypeGroup()->GetTypeView();
    ASSERT_NE(types, nullptr);
    ASSERT_FALSE(types->GetPreviews().empty());
    auto* type = dynamic_cast<CPrjType*>(types->GetPreviews()[0]->GetObject());
    ASSERT_NE(type, nullptr);
    CString tip = types->GetTipText(1);
    EXPECT_NE(tip.Find("Datenpfad: " + type->GetDataPath()), -1) << tip.GetString();
    EXPECT_NE(tip.Find("Vorlagen: *." + type->GetTplExt()), -1) << tip.GetString();
    // An id without a thumbnail yields an empty text.
    EXPECT_EQ(types->GetTipText(999), "");

    CTplAlbum* album = AlbumWithFamily(Type("Grußkarten"), 2);
    ASSERT_NE(album, nullptr);
    SetMode(2);
    CSelectTplView* tpl = TplGroup()->GetTplView();
    ASSERT_TRUE(tpl->LoadAlbum(album, false));
    ASSERT_TRUE(WaitForLoads());
    auto* family = dynamic_cast<CXmlTplFamily*>(tpl->GetPreviews()[0]->GetObject());
    ASSERT_NE(family, nullptr);
    tip = tpl->GetTipText(tpl->GetPreviews()[0]->GetId());
    EXPECT_NE(tip.Find("Name: " + family->GetName()), -1) << tip.GetString();
    EXPECT_NE(tip.Find("Master-Vorlage: " + family->GetMasterPath() + ".tgk"), -1) << tip.GetString();

    main->SetCurrentFamily(family);
    SetMode(3);
    CSelectFamilyView* variants = FamilyGroup()->GetFamilyView();
    ASSERT_TRUE(WaitForLoads());
    ASSERT_FALSE(variants->GetPreviews().empty());
    tip = variants->GetTipText(1);
    EXPECT_NE(tip.Find("Autor: Ostravel"), -1) << tip.GetString();
    EXPECT_NE(tip.Find("Suchbegriffe: Grußkarten"), -1) << tip.GetString();
    // The tooltip asks the view through its notification.
    NMTTDISPINFO di{};
    // Built by hand as the tooltip control would send it; idFrom is the tool's id and so picks the
    // first thumbnail.
    di.hdr.hwndFrom = variants->GetToolTip().GetSafeHwnd();
    di.hdr.idFrom = 1;
    di.hdr.code = TTN_NEEDTEXT;
    variants->SendMessage(WM_NOTIFY, 1, LPARAM(&di));
    ASSERT_NE(di.lpszText, nullptr);
    EXPECT_EQ(CString(di.lpszText), tip);
}

} // namespace
