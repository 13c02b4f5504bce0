// The resource manager's template page hosting the template manager: a family's thumbnails and
// the panel of one chosen template. With ORVIK_SCREENSHOT set to a file name the page is saved as
// a picture (under Xvfb for the desktop's look).
#include "ManagerFixture.h"

#include "editor/TplTypeManagerPropertyPage.h"
#include "platform/mfc/Profile.h"
#include "platform/user/PropertySheet.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

// Creates the template page inside a property sheet and checks the manager that it hosts, from the
// profile's thumbnail settings to the tree, list and details panel. Templates, family file and
// category file are written before the sheet exists. Selecting the family in the tree then fills
// the list, and selecting a row there brings up the panel. A second test checks the size of the
// thumbnail cells on a view without a window.
class ManagerPage : public ManagerFixture
{};

TEST_F(ManagerPage, ShowsAFamilysThumbnailsAndATemplatesPanel)
{
    constexpr char kSection[] = "Settings\\Thumbnails\\TplManager";
    // The thumbnail settings are in the profile before the page and its list view are made.
    ProfileWriteInt(kSection, "thumbcx", 96);
    ProfileWriteInt(kSection, "thumbcy", 96);
    ProfileWriteInt(kSection, "spacingcx", 24);
    ProfileWriteInt(kSection, "spacingcy", 30);
    album = AddAlbum(postcard, "Geburtstag");
    fs::create_directories(TypeFolder() / "geb");
    const COLORREF colours[] = {RGB(192, 57, 43), RGB(41, 128, 185), RGB(39, 174, 96), RGB(243, 156, 18)};
    for (int i = 0; i < 4; ++i) {
        std::string entry = "\\geb\\karte" + std::to_string(i + 1);
        AddColouredTemplate(album, entry, colours[i]);
        // AddColouredTemplate has just put this entry at the tail of the album's list. RemoveTail
        // hands the object over, so it is deleted here.
        delete album->GetFamilyList().RemoveTail(); // listed by the family file instead
    }
    // The family file has to exist before the album's family loads it; the templates are added
    // after the load.
    ASSERT_TRUE(manager->WriteTemplateFamilyFile(type, "\\geb", "Luftballons"));
    CXmlTplFamily* family = album->AddFamily("\\geb\\Luftballons", FALSE);
    ASSERT_TRUE(family->Load(FALSE));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(family->AddTemplate(("\\geb\\karte" + std::to_string(i + 1)).c_str(), TRUE));
    ASSERT_TRUE(type->SaveBlankoCategories());

    CPropertySheet sheet("Ressourcen Verwaltung");
    CTplTypeManagerPropertyPage page;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    PumpFor(20);
    auto* hosted = dynamic_cast<CTplManagerWnd*>(page.GetManagerWnd());
    ASSERT_NE(hosted, nullptr);
    CTplManagerListView* list = hosted->GetListView();
    // Thumbnail plus spacing: 96 + 24 = 120 wide and 96 + 30 = 126 high.
    EXPECT_EQ(list->GetThumbCell(), CSize(120, 126));
    CTreeCtrl& tree = hosted->GetTreeView()->GetTreeCtrl();
    HTREEITEM h = TVI_ROOT;
    // The path of the selection through the tree; each level is expanded before the next is
    // searched.
    for (const CObject* o : std::vector<const CObject*>{type, &type->GetBlankoCategories(), postcard, album, family}) {
        if (h != TVI_ROOT) hosted->GetTreeView()->ExpandItem(h);
        h = hosted->GetTreeView()->FindChild(h, o);
        ASSERT_NE(h, nullptr);
    }
    tree.SelectItem(h);
    PumpFor(10);
    CListCtrl& items = list->GetListCtrl();
    ASSERT_EQ(items.GetItemCount(), 4);
    EXPECT_EQ(list->GetThumbImages()->GetImageCount(), 4);
    // Row 1 is the second template, karte2, whose name the panel has to show below.
    items.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpFor(10);
    EXPECT_TRUE(page.IsWindowEnabled()) << "the page template's disabled style is not taken over";
    CTplManagerDetailsView* details = hosted->GetDetailsView();
    ASSERT_EQ(details->GetShownKind(), kTplPanelTemplate);
    // a panel taller than the pane scrolls with a bar that shows; the horizontal bar, when the
    // panel is wider too, takes its room from the pane
    CRect pane;
    details->GetClientRect(&pane);
    CSize panelSize = details->GetShownPanel()->GetInitialSize();
    const bool horz = details->GetBar(SB_HORZ).IsWindowVisible();
    // The vertical bar takes its width from the pane first, so the panel is compared with what is
    // left.
    EXPECT_EQ(horz, panelSize.cx > pane.Width() - GetSystemMetrics(SM_CXVSCROLL));
    const int visible = pane.Height() - (horz ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    int lo = 0, hi = 0;
    ::GetScrollRange(details->m_hWnd, SB_VERT, &lo, &hi);
    // The scroll range ends at the part of the panel that does not fit, and at 0 if everything
    // does.
    EXPECT_EQ(hi, std::max(0, panelSize.cy - visible)) << pane.Height() << " " << panelSize.cy;
    ASSERT_TRUE(details->GetBar(SB_VERT).IsWindowVisible());
    // the bar's own arrow scrolls the panel by a line
    CRect before;
    details->GetShownPanel()->GetWindowRect(&before);
    details->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)details->GetBar(SB_VERT).m_hWnd);
    CRect after;
    details->GetShownPanel()->GetWindowRect(&after);
    // A line is one pixel here: the panel moves up by 1 and the bar's position becomes 1.
    EXPECT_EQ(after.top, before.top - 1);
    EXPECT_EQ(details->GetBar(SB_VERT).GetScrollPos(), 1);
    // Back to the top, so that the picture below shows the panel from its beginning.
    details->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), (LPARAM)details->GetBar(SB_VERT).m_hWnd);
    CString name;
    details->GetShownPanel()->GetDlgItemText(IDC_TM_NAME, name);
    EXPECT_EQ(name, "\\geb\\karte2");
    EXPECT_EQ(hosted->GetStatusBar().GetTextCtrl() ? true : false, true);
    if (const char* out = std::getenv("ORVIK_SCREENSHOT")) {
        sheet.ShowWindow(SW_SHOW);
        // Gives the shown sheet time to paint before it is grabbed.
        PumpFor(300);
        EXPECT_TRUE(InputWidgetOf(sheet.m_hWnd)->grab().save(QString::fromUtf8(out), "PNG"));
    }
    // The window is ended while page and sheet, both local objects, still exist.
    sheet.DestroyWindow();
    PumpFor(5);
}

// The limit applies to thumbnail and spacing together: 140 + 20 = 160 is cut to 150, while 140 + 9
// = 149 stays. The two settings themselves are reported unchanged.
TEST_F(ManagerPage, ThumbnailCellsAreAtMost150)
{
    constexpr char kSection[] = "Settings\\Thumbnails\\TplManager";
    ProfileWriteInt(kSection, "thumbcx", 140);
    ProfileWriteInt(kSection, "thumbcy", 140);
    ProfileWriteInt(kSection, "spacingcx", 20);
    ProfileWriteInt(kSection, "spacingcy", 9);
    // No window is created; the object alone already gives the sizes from the profile.
    CTplManagerListView view;
    EXPECT_EQ(view.GetThumbSize(), CSize(140, 140));
    EXPECT_EQ(view.GetSpacing(), CSize(20, 9));
    EXPECT_EQ(view.GetThumbCell(), CSize(150, 149));
}
