// The template manager: its frame and message routing, the tree, the thumbnail list, the list's
// editing commands and the details panels, on the tests' project type.
#include "ManagerFixture.h"

#include "core/ZipEntry.h"
#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/mfc/Profile.h"
#include "platform/user/ImageList.h"
#include "platform/user/WinUser.h"
#include "platform/zip/ZipArchive.h"
#include "project/NameValueItem.h"
#include "templates/manager/PrjManagerWnd.h"
#include "templates/manager/TplManagerSplitterView.h"

#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Builds the expected text of a message box from its string resource, so the tests compare with
// the wording the program loads. The count comes before the name, so the resource's placeholders
// must stand in that order.
std::string Format(UINT id, int n, const char* s)
{
    CString t;
    t.Format(id, n, s);
    return t.GetString();
}

// The image of the list drawn over white, as the control shows it: at the points, or every pixel
// row by row without any.
std::vector<COLORREF> Probe(CImageList* images, int index, std::initializer_list<POINT> points)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    int cx = 32, cy = 32;
    // The 32 x 32 start values are overwritten by the list's real size, so the same helper serves
    // an 80 x 60 list.
    images->GetIconSize(cx, cy);
    // The bitmap is made for the screen context: a fresh memory context holds a monochrome bitmap,
    // and one compatible with it would lose the colours.
    HBITMAP bm = CreateCompatibleBitmap(screen, cx, cy);
    HGDIOBJ old = SelectObject(dc, bm);
    RECT all{0, 0, cx, cy};
    // ILD_NORMAL skips masked pixels, so whatever lies beneath shows there. Filling with white
    // first makes a transparent pixel read as RGB(255, 255, 255).
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    ImageList_Draw(images->GetSafeHandle(), index, dc, 0, 0, ILD_NORMAL);
    std::vector<COLORREF> out;
    // An empty point list asks for the whole image; pixel (x, y) is then found at y * cx + x.
    if (points.size())
        for (POINT p : points) out.push_back(GetPixel(dc, p.x, p.y));
    else
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) out.push_back(GetPixel(dc, x, y));
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // in first.
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return out;
}

} // namespace

// Gives each test one album with a red and a green template and a second album without any, all
// written to the category file. No window is open yet: a test adds its own data first, if it needs
// more, and then calls Open.
class TplManager : public ManagerFixture
{
protected:
    void SetUp() override
    {
        // The base runs first because the lines below already use postcard and type, which nothing
        // here sets.
        ManagerFixture::SetUp();
        album = AddAlbum(postcard, "Frühling");
        // The fill colours are the marks by which tests recognise a picture: RGB(200, 0, 0) is
        // read back from the middle of the thumbnail.
        AddColouredTemplate(album, "\\fr\\rot", RGB(200, 0, 0));
        AddColouredTemplate(album, "\\fr\\gruen", RGB(0, 160, 0));
        // The second album gives the tests a name to collide with and a neighbour to move past,
        // delete or click on.
        AddAlbum(postcard, "Sommer");
        ASSERT_TRUE(type->SaveBlankoCategories());
    }
};

TEST(TplManagerLayout, PaneSizesFollowTheFrame)
{
    struct Case
    {
        // The widths cover the three remainders of a division by three: 300 / 3 is 100, 301 / 3 is
        // 100.33 and gives 100, 302 / 3 is 100.67 and gives 101. The tree thus gets a third,
        // rounded to the nearest pixel.
        int cx, tree;
    } widths[] = {{300, 100}, {301, 100}, {302, 101}};
    for (const Case& c : widths) {
        EXPECT_EQ(CTplManagerWnd::TreeWidthFor(c.cx), c.tree) << c.cx;
        // The project manager's window must split its width by the same rule, so a change to one
        // function has to be made in the other.
        EXPECT_EQ(CPrjManagerWnd::TreeWidthFor(c.cx), c.tree) << c.cx;
    }
    // Three quarters of 401 are 300.75, which fits the 300 here. Three quarters of 120 would be
    // only 90, yet 100 is expected, so small heights meet a lower bound.
    EXPECT_EQ(CTplManagerSplitterView::ListHeightFor(401), 300);
    EXPECT_EQ(CTplManagerSplitterView::ListHeightFor(120), 100);
}

TEST_F(TplManager, FrameHasItsBarsViewsAndSortBox)
{
    Open();
    EXPECT_EQ(frame->GetMainBar().GetCount(), 10);
    // Items are addressed by position, so inserting a button or separator before this one shifts
    // the index.
    EXPECT_EQ(frame->GetMainBar().GetItemID(4), (UINT)ID_TM_IMPORT);
    CTplManagerSortBar& sortBar = frame->GetSortBar();
    ASSERT_EQ(sortBar.GetCount(), 9);
    EXPECT_EQ(sortBar.GetItemID(5), (UINT)IDC_TM_SORTMODE);
    CRect slot;
    sortBar.GetItemRect(5, &slot);
    // Position 5 is the place kept for the sort box; its width is measured on the bar's item.
    EXPECT_EQ(slot.Width(), 100);
    ASSERT_NE(Tree(), nullptr);
    ASSERT_NE(List(), nullptr);
    ASSERT_NE(Details(), nullptr);
    EXPECT_EQ(frame->GetActiveView(), Tree());
    ASSERT_NE(frame->m_hAccelTable, nullptr);
    // every project type with its two lists, which are already in memory
    HTREEITEM t = TypeItem();
    // The handle is used for every lookup below, so a missing type item ends the test here.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TreeCtrl().GetItemText(t), "Karten");
    HTREEITEM blanko = TreeCtrl().GetChildItem(t);
    ASSERT_NE(blanko, nullptr);
    EXPECT_EQ(TreeCtrl().GetItemText(blanko), "Blanko");
    // The order matters to other tests as well: they reach "DP" as the sibling after the first
    // child.
    EXPECT_EQ(TreeCtrl().GetItemText(TreeCtrl().GetNextSiblingItem(blanko)), "DP");
}

TEST_F(TplManager, PrivateMessagesReachTheViewThatActs)
{
    Open();
    // The results in the table hold for this state only. WM_TPLMGR_TREE_REMOVECHILD, for instance,
    // answers 1 here but 0 once a category is selected.
    TreeCtrl().SelectItem(nullptr);
    // nothing selected in the tree, nothing shown in the list, an empty sort box
    struct Case
    {
        UINT msg;
        LPARAM lParam;
        LRESULT result;
    } cases[] = {
        {WM_TPLMGR_TREE_SELECTCHILD, (LPARAM)postcard, 1},
        {WM_TPLMGR_TREE_UPDATECHILD, (LPARAM)album, 1},
        {WM_TPLMGR_TREE_REMOVECHILD, (LPARAM)album, 1},
        {WM_TPLMGR_TREE_RESORT, 0, 1},
        {WM_TPLMGR_TREE_SELECTPARENT, 0, 1},
        {WM_TPLMGR_THUMBS_SHOW, 0, 2},
        {WM_TPLMGR_GETSORTMODE, 0, 0},
        {WM_TPLMGR_INFOTEXT, 0, 0},
        {WM_TPLMGR_SHOWDETAILS, 0, 0},
    };
    // All these messages are sent with wParam 0; a failure prints the message number in
    // hexadecimal.
    for (const Case& c : cases) EXPECT_EQ(frame->SendMessage(c.msg, 0, c.lParam), c.result) << std::hex << c.msg;
    EXPECT_EQ(StatusText(), "");
    // the progress: range, one step, previous position
    EXPECT_EQ(frame->SendMessage(WM_TPLMGR_PROGRESS_BEGIN, MAKEWPARAM(0, 3), MAKELPARAM(1, SW_SHOW)), 0);
    EXPECT_TRUE(frame->GetStatusBar().GetProgressCtrl()->IsWindowVisible());
    // Each advance returns the position it left, so with a step of 1 the first answers 0 and the
    // second 1, while the bar itself then stands at 2 of 3.
    EXPECT_EQ(frame->SendMessage(WM_TPLMGR_PROGRESS_ADVANCE, 0, 0), 0);
    EXPECT_EQ(frame->SendMessage(WM_TPLMGR_PROGRESS_ADVANCE, 0, 0), 1);
    // The same message that starts the progress also ends it: SW_HIDE in the high word of lParam
    // takes the bar away.
    frame->SendMessage(WM_TPLMGR_PROGRESS_BEGIN, 0, MAKELPARAM(1, SW_HIDE));
    EXPECT_FALSE(frame->GetStatusBar().GetProgressCtrl()->IsWindowVisible());
    // the sort modes of what the list shows; "Benutzerdefiniert..." is mode 0
    SelectInTree({type, &type->GetBlankoCategories()});
    CComboBox& box = frame->GetSortBar().GetCombo();
    ASSERT_EQ(box.GetCount(), 4);
    // With four entries in the box, the mode in force after selecting the category list is 1, not
    // the custom mode 0.
    EXPECT_EQ(frame->SendMessage(WM_TPLMGR_GETSORTMODE, 0, 0), 1);
    // The entry is looked up by its caption because a position in the box need not equal the mode
    // it stands for.
    for (int i = 0; i < box.GetCount(); ++i) {
        CString caption;
        box.GetLBText(i, caption);
        if (caption != "Benutzerdefiniert...") continue;
        // SetCurSel sends no change notification, so the answer 0 below can only come from reading
        // the box at the time of the query.
        box.SetCurSel(i);
        EXPECT_EQ(frame->SendMessage(WM_TPLMGR_GETSORTMODE, 0, 0), 0);
    }
    SelectInTree({type});
    // The type level has nothing to sort, so the box is emptied. The query then answers 0 too, the
    // same value as for the custom mode.
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(frame->SendMessage(WM_TPLMGR_GETSORTMODE, 0, 0), 0);
}

TEST_F(TplManager, TreeFillsOnExpansionAndFollowsUpdates)
{
    Open();
    // "DP" is reached by position, as the sibling after "Blanko".
    HTREEITEM dp = TreeCtrl().GetNextSiblingItem(TreeCtrl().GetChildItem(TypeItem()));
    // the design-paper list has one category, "Briefpapier", without albums
    Tree()->ExpandItem(dp);
    HTREEITEM paperItem = TreeChild(dp, paper);
    ASSERT_NE(paperItem, nullptr);
    // One structure serves the whole test: hItem stays on the paper category, and each GetItem
    // call refreshes cChildren.
    TVITEM tv{};
    tv.mask = TVIF_CHILDREN | TVIF_HANDLE;
    tv.hItem = paperItem;
    TreeCtrl().GetItem(&tv);
    // Before its first expansion the category has a button although it holds no album, because its
    // contents are looked up only on expansion.
    EXPECT_EQ(tv.cChildren, 1);
    Tree()->ExpandItem(paperItem);
    TreeCtrl().GetItem(&tv);
    EXPECT_EQ(tv.cChildren, 0) << "an empty category loses its button";
    // a new album through UpdateChild gives the button back; a second update renames
    TreeCtrl().SelectItem(paperItem);
    // The update message works on the children of the selected item, so the selection must be
    // processed before it is sent.
    PumpFor(5);
    // This changes the model only; the tree learns of the album through the message that follows.
    ASSERT_TRUE(paper->AddAlbum("Neu", FALSE));
    CTplAlbum* added = paper->FindAlbum("Neu");
    EXPECT_EQ(frame->SendMessage(WM_TPLMGR_TREE_UPDATECHILD, 0, (LPARAM)added), 0);
    TreeCtrl().GetItem(&tv);
    EXPECT_EQ(tv.cChildren, 1);
    // Renaming the object leaves the label as it is until the next update message.
    added->SetName("Neuer");
    frame->SendMessage(WM_TPLMGR_TREE_UPDATECHILD, 0, (LPARAM)added);
    HTREEITEM addedItem = TreeChild(paperItem, added);
    ASSERT_NE(addedItem, nullptr);
    EXPECT_EQ(TreeCtrl().GetItemText(addedItem), "Neuer");
    // Having no sibling proves that the second update found the existing entry by its object and
    // did not append another.
    EXPECT_EQ(TreeCtrl().GetNextSiblingItem(addedItem), nullptr);
    // not a child of the selected item: nothing changes
    EXPECT_EQ(frame->SendMessage(WM_TPLMGR_TREE_REMOVECHILD, 0, (LPARAM)album), 0);
    // The message answered 0 although nothing was removed, so the result alone does not tell
    // whether an entry went; the tree has to be looked at.
    EXPECT_NE(TreeChild(paperItem, added), nullptr);
    EXPECT_EQ(frame->SendMessage(WM_TPLMGR_TREE_REMOVECHILD, 0, (LPARAM)added), 0);
    EXPECT_EQ(TreeChild(paperItem, added), nullptr);
    TreeCtrl().GetItem(&tv);
    // Removing the last child takes the button away again, as expanding an empty category does.
    EXPECT_EQ(tv.cChildren, 0);
}

TEST_F(TplManager, TreeRenameRulesAndDelete)
{
    Open();
    SelectInTree({type, &type->GetBlankoCategories(), postcard});
    HTREEITEM cat = TreeCtrl().GetSelectedItem();
    // Children are filled in on expansion, so the album's item can be looked up only after this.
    Tree()->ExpandItem(cat);
    HTREEITEM albumItem = TreeChild(cat, album);
    ASSERT_NE(albumItem, nullptr);
    // which items may be edited
    struct Case
    {
        HTREEITEM item;
        // Of the four levels tried, only the album accepts the editor; the type, its list and the
        // category refuse it.
        bool editable;
    } cases[] = {{TypeItem(), false}, {TreeCtrl().GetChildItem(TypeItem()), false}, {cat, false}, {albumItem, true}};
    for (const Case& c : cases) {
        TreeCtrl().EditLabel(c.item);
        PumpFor(5);
        // A refused edit leaves no edit control behind, so its presence is the answer for both
        // outcomes.
        EXPECT_EQ(TreeCtrl().GetEditControl() != nullptr, c.editable) << TreeCtrl().GetItemText(c.item).GetString();
        // TRUE cancels the edit, so the album keeps its name and the next case starts without an
        // open editor.
        TreeCtrl().EndEditLabelNow(TRUE);
        PumpFor(5);
    }
    Tree()->ExpandItem(albumItem);
    CXmlTplFamily* single = album->GetFamilyList().GetHead();
    HTREEITEM singleItem = TreeChild(albumItem, single);
    ASSERT_NE(singleItem, nullptr);
    TreeCtrl().EditLabel(singleItem);
    PumpFor(5);
    EXPECT_EQ(TreeCtrl().GetEditControl(), nullptr) << "single templates keep their names";
    // Delete with the label editor open deletes a character of the label
    TreeCtrl().SelectItem(albumItem);
    PumpFor(5);
    TreeCtrl().EditLabel(albumItem);
    PumpFor(5);
    CEdit* edit = TreeCtrl().GetEditControl();
    ASSERT_NE(edit, nullptr);
    // The caret is put before the first letter with nothing selected, so one deletion turns
    // "Frühling" into "rühling".
    edit->SetSel(0, 0);
    // The command goes to the tree view, not to the edit control. The view has to notice the open
    // editor and pass the deletion on to it.
    Command(Tree(), ID_TM_DELETE);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "rühling");
    // No question was asked, so the command did not go on to delete the album itself.
    EXPECT_TRUE(boxes.empty());
    // Return ends the edit: the album is renamed and the category file written
    Command(Tree(), ID_TM_ENTER);
    PumpFor(10);
    EXPECT_EQ(TreeCtrl().GetEditControl(), nullptr);
    // Both the object and its label must carry the new name; either could change without the
    // other.
    EXPECT_EQ(album->GetName(), "rühling");
    EXPECT_EQ(TreeCtrl().GetItemText(albumItem), "rühling");
    // delete asks, with the category's name, and removes the album's entry only
    boxes.clear();
    TreeCtrl().SelectItem(albumItem);
    PumpFor(5);
    Command(Tree(), ID_TM_DELETE);
    ASSERT_EQ(boxes.size(), 1u);
    // The question counts one album and names the category it is taken from, not the album.
    EXPECT_EQ(boxes[0], Format(IDS_TM_DELETE_ALBUMS, 1, "Postkarte"));
    EXPECT_EQ(postcard->FindAlbum("rühling"), nullptr);
    EXPECT_EQ(TreeChild(cat, album), nullptr);
    // Deleting an album removes entries; the template files stay on disk.
    EXPECT_TRUE(fs::exists(TemplateFile("\\fr\\rot")));
}

TEST_F(TplManager, ListShowsThumbnailsOfStoredPreviews)
{
    Open();
    EXPECT_EQ(List()->GetThumbSize(), CSize(32, 32));
    EXPECT_EQ(List()->GetSpacing(), CSize(43, 43));
    // A cell is the thumbnail plus the spacing: 32 + 43 = 75 in both directions.
    EXPECT_EQ(List()->GetThumbCell(), CSize(75, 75));
    SelectInTree({type});
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Blanko", "DP"}));
    SelectInTree({type, &type->GetBlankoCategories(), postcard, album});
    EXPECT_EQ(Labels(), (std::vector<std::string>{"rot", "gruen"}));
    // The zeroed structure addresses item 0, so the image index read below belongs to the first
    // entry.
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    ListCtrl().GetItem(&item);
    EXPECT_EQ(item.iImage, 2) << "a single template shows the cyan folder";
    EXPECT_EQ(StatusText(),
              Format(IDS_TM_SELECTION_STATUS, 0, nullptr).substr(0, 0) + "0 Objekt(e) ausgewählt / 2 Objekte");
    // a family: its template with its thumbnail, centred on magenta
    List()->ShowContents(album->GetFamilyList().GetHead());
    ASSERT_TRUE(List()->IsTemplateMode());
    // In template mode the label is the template's path with its extension, while the album view
    // above shows just "rot".
    EXPECT_EQ(Labels(), (std::vector<std::string>{"\\fr\\rot.tpl"}));
    ListCtrl().GetItem(&item);
    ASSERT_GE(item.iImage, 0);
    // 700 x 500 in 32 x 32: the rows above and below are magenta, which the list leaves clear
    std::vector<COLORREF> px = Probe(List()->GetThumbImages(), item.iImage, {{16, 16}, {16, 1}, {16, 30}});
    // Scaled to 32 pixels in width, the 500 rows become about 23, leaving some four rows free
    // above and below. Row 16 therefore lies in the picture, rows 1 and 30 outside it.
    EXPECT_EQ(px[0], RGB(200, 0, 0));
    EXPECT_EQ(px[1], RGB(255, 255, 255));
    EXPECT_EQ(px[2], RGB(255, 255, 255));
    // a new preview reaches the item through RefreshItem
    CXmlProject project;
    bool quiet = true;
    ASSERT_TRUE(project.Load(TemplateFile("\\fr\\rot").c_str(), FALSE, &quiet));
    // The filled rectangle covers the whole 700 x 500 page, so the new preview is blue throughout.
    // It is not deleted here after being handed to the page.
    auto* cover = new CDrawRect(CRect(0, 0, 700, 500));
    cover->SetFilled(true);
    cover->SetFillColor(RGB(0, 0, 220));
    project.GetPage(0)->AddObject(cover);
    ASSERT_TRUE(project.Save(FALSE, TRUE));
    // The item is found by the template's path without extension, although its label ends in
    // ".tpl".
    EXPECT_EQ(List()->RefreshItem((LPARAM) "\\fr\\rot"), 0);
    // The old image index is used again on purpose: the refresh must replace the picture in its
    // place.
    EXPECT_EQ(Probe(List()->GetThumbImages(), item.iImage, {{16, 16}})[0], RGB(0, 0, 220));
}

// The thumbnails are the stored previews as the toolkit's reduced decode gives them, at any size;
// a template whose preview does not decode shows no picture.
TEST_F(TplManager, ThumbnailsAreTheReducedDecodesOfTheStoredPreviews)
{
    // A preview with edges in both directions, so that the scaling shows.
    const std::string entry = "\\fr\\bunt";
    CXmlTplFamily* good = album->AddFamily(entry.c_str(), TRUE);
    {
        // The project lives in its own block, so it is gone before the file is opened again below.
        CXmlProject project(nullptr, postcard);
        project.SetName(entry.c_str());
        const struct
        {
            CRect rc;
            COLORREF colour;
        } rects[] = {{CRect(0, 0, 700, 500), RGB(250, 250, 40)},
                     {CRect(0, 0, 230, 500), RGB(20, 40, 200)},
                     {CRect(300, 170, 700, 330), RGB(0, 150, 70)}};
        // The rectangles are added back to front: a yellow ground, a blue strip at the left and a
        // green band at the right, with edges at x = 230 and 300 and at y = 170 and 330.
        for (const auto& r : rects) {
            auto* rect = new CDrawRect(r.rc);
            rect->SetFilled(true);
            rect->SetFillColor(r.colour);
            project.GetPage(0)->AddObject(rect);
        }
        ASSERT_TRUE(project.SaveAs(TemplateFile(entry).c_str(), FALSE, TRUE));
    }
    // Its stored preview's bytes, and a copy of the template whose preview is cut short.
    std::string index, preview;
    CString previewName;
    {
        CXmlProject project;
        bool quiet = true;
        ASSERT_TRUE(project.Load(TemplateFile(entry).c_str(), FALSE, &quiet));
        // The name of the preview's entry is taken from the loaded project, so the test does not
        // depend on how previews are named.
        previewName = project.GetPreviewFileName();
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(TemplateFile(entry).c_str(), CZipArchive::zipOpenReadOnly));
        // Each entry name is paired with the string that receives its bytes, so one loop reads
        // both.
        for (auto [name, bytes] : {std::pair{CString("index.xml"), &index}, std::pair{previewName, &preview}}) {
            HGLOBAL block = nullptr;
            DWORD size = 0;
            ASSERT_TRUE(ExtractZipEntry(zip, name, block, size)) << name;
            // The bytes are copied out before the block is unlocked and freed; the test frees the
            // memory that ExtractZipEntry handed over.
            bytes->assign(static_cast<const char*>(GlobalLock(block)), size);
            GlobalUnlock(block);
            GlobalFree(block);
        }
    }
    // The decode counter checked further down counts JPEG decodes, so another preview format would
    // make that check meaningless.
    ASSERT_TRUE(previewName.Right(4) == ".jpg") << previewName;
    // The index is copied whole and only the preview is cut to its first third, so the template
    // itself can be read and just the picture fails.
    CXmlTplFamily* damaged = album->AddFamily("\\fr\\kaputt", TRUE);
    WriteArchive(TemplateFile("\\fr\\kaputt"),
                 {{"index.xml", index}, {previewName.GetString(), preview.substr(0, preview.size() / 3)}});

    constexpr char kSection[] = "Settings\\Thumbnails\\TplManager";
    // The sizes go beyond the square default, so width and height cannot be swapped unnoticed.
    for (CSize size : {CSize(32, 32), CSize(80, 60), CSize(150, 120)}) {
        SCOPED_TRACE(size.cx);
        ProfileWriteInt(kSection, "thumbcx", size.cx);
        ProfileWriteInt(kSection, "thumbcy", size.cy);
        // The list takes its size from the profile when it is opened, so each pass writes the
        // values and then replaces the window of the previous pass. The first pass has none.
        if (owner) owner->DestroyWindow();
        PumpFor(5);
        Open();
        // The counter starts at zero for each size, and the good template is shown first, so its
        // check cannot be met by an earlier decode.
        ImgResetDecodeStats();
        for (CXmlTplFamily* family : {good, damaged}) {
            ASSERT_NE(family, nullptr);
            List()->ShowContents(family);
            LVITEM item{};
            item.mask = LVIF_IMAGE;
            ASSERT_TRUE(ListCtrl().GetItem(&item));
            if (family == damaged) {
                // Index -1 means no picture, so no image of another template appears in its place.
                EXPECT_EQ(item.iImage, -1) << "a damaged preview has no picture";
                continue;
            }
            EXPECT_GT(ImgGetDecodeStats().reducedJpegDecodes, 0);
            ASSERT_GE(item.iImage, 0);
            // The expected picture is made with the toolkit directly, at the same size and padded
            // with the same magenta as the list uses.
            ImgThumbnailOptions o;
            o.width = size.cx;
            o.height = size.cy;
            o.forceSize = TRUE;
            o.background = RGB(255, 0, 255);
            ToolkitBitmap want;
            ASSERT_EQ(ImgThumbnailFromMemory(preview.data(), preview.size(), &want, &o), IMG_SUCCESS);
            ASSERT_EQ(want.width, size.cx);
            ASSERT_EQ(want.height, size.cy);
            const std::vector<COLORREF> got = Probe(List()->GetThumbImages(), item.iImage, {});
            // The whole image is compared, so its pixel count must match before indexing by y *
            // size.cx + x.
            ASSERT_EQ(got.size(), size_t(size.cx * size.cy));
            // The largest difference found in any channel of any pixel is kept, so one check after
            // the loops judges the whole picture.
            int worst = 0;
            for (LONG y = 0; y < size.cy; ++y)
                for (LONG x = 0; x < size.cx; ++x) {
                    // Bottom-up rows of blue, green, red; the list leaves magenta clear (white here).
                    const BYTE* px = want.bits + (size_t)(size.cy - 1 - y) * want.stride + x * 3;
                    COLORREF w = RGB(px[2], px[1], px[0]);
                    // Magenta is the padding colour that the list masks out, and Probe draws over
                    // white, so the expected pixel is turned white as well.
                    if (w == RGB(255, 0, 255)) w = RGB(255, 255, 255);
                    const COLORREF g = got[size_t(y * size.cx + x)];
                    // The shifts pick red, green and blue out of a COLORREF in turn.
                    for (int shift : {0, 8, 16})
                        worst = std::max(worst, std::abs(int((g >> shift) & 0xFF) - int((w >> shift) & 0xFF)));
                }
            // One level per channel is tolerated; a shift of the picture by a pixel would show as
            // a large difference at the rectangle edges.
            EXPECT_LE(worst, 1);
        }
    }
}

// "Einstellungen" from any pane: the thumbnail dialog opens with the list's values; on OK a new
// size rebuilds the shown family's thumbnails at it and a new spacing widens the cells; Cancel
// changes nothing; neither writes the profile.
TEST_F(TplManager, ThumbnailSettingsAreTakenOverOnOK)
{
    Open();
    // The path ends at the family, so the list shows templates and has a thumbnail to rebuild.
    SelectInTree({type, &type->GetBlankoCategories(), postcard, album, album->GetFamilyList().GetHead()});
    ASSERT_TRUE(List()->IsTemplateMode());
    struct Case
    {
        // Cancel has to come first: it leaves 32 + 43 = 75, and the OK pass then still opens with
        // 32 and ends at 80 + 30 = 110.
        int button, thumb, spacing;
        CSize size, cell;
    } cases[] = {
        {IDCANCEL, 80, 30, CSize(32, 32), CSize(75, 75)},
        {IDOK, 80, 30, CSize(80, 80), CSize(110, 110)},
    };
    constexpr char kSection[] = "Settings\\Thumbnails\\TplManager";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        int shownWidth = 0;
        // The dialog is modal, so the command below does not return until it is closed. The timer
        // is set beforehand and fires inside the dialog's own message loop.
        QTimer::singleShot(0, [&] {
            HWND h = ::FindWindow(nullptr, "Vorschaubilder Einstellungen");
            ASSERT_NE(h, nullptr);
            // The slider is read before it is moved, which shows the value the dialog opened with.
            shownWidth = (int)::SendDlgItemMessage(h, IDC_TS_WIDTH, TBM_GETPOS, 0, 0);
            for (int id : {IDC_TS_WIDTH, IDC_TS_HEIGHT}) ::SendDlgItemMessage(h, id, TBM_SETPOS, TRUE, c.thumb);
            for (int id : {IDC_TS_SPACING_WIDTH, IDC_TS_SPACING_HEIGHT})
                ::SendDlgItemMessage(h, id, TBM_SETPOS, TRUE, c.spacing);
            ::SendMessage(h, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        });
        Tree()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TM_SETTINGS, 0), 0);
        PumpFor(5);
        EXPECT_EQ(shownWidth, 32);
        EXPECT_EQ(List()->GetThumbSize(), c.size);
        EXPECT_EQ(List()->GetThumbCell(), c.cell);
        ASSERT_NE(List()->GetThumbImages(), nullptr);
        int cx = 0, cy = 0;
        ImageList_GetIconSize(List()->GetThumbImages()->GetSafeHandle(), &cx, &cy);
        EXPECT_EQ(CSize(cx, cy), c.size);
        // One image for one template: the rebuild replaces the old pictures and does not append to
        // them.
        EXPECT_EQ(List()->GetThumbImages()->GetImageCount(), 1);
        EXPECT_EQ(ListCtrl().GetItemCount(), 1);
        // The default -1 comes back only while the key is absent, so this proves that nothing was
        // written.
        EXPECT_EQ(ProfileGetInt(kSection, "thumbcx", -1), -1);
    }
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    ListCtrl().GetItem(&item);
    // 700 x 500 in 80 x 80: red across the middle, the rows above clear
    std::vector<COLORREF> px = Probe(List()->GetThumbImages(), item.iImage, {{40, 40}, {40, 5}});
    // At 80 pixels in width the picture is about 57 rows high, leaving some 11 free above it: row
    // 40 is red and row 5 is clear.
    EXPECT_EQ(px[0], RGB(200, 0, 0));
    EXPECT_EQ(px[1], RGB(255, 255, 255));
}

TEST_F(TplManager, SelectionShowsPanelsWithTheKeepFlag)
{
    Open();
    SelectInTree({type, &type->GetBlankoCategories(), postcard});
    // The record is emptied so that only messages caused by the selection are examined.
    frame->sent.clear();
    SelectOnly({0});
    // A change of selection may send this message more than once, so the count is a lower bound
    // and the last message decides.
    ASSERT_GE(frame->Count(WM_TPLMGR_SHOWDETAILS), 1u);
    // Searches the record from its end; without a match it returns an empty entry, which fails the
    // checks below.
    auto last = [&] {
        for (auto it = frame->sent.rbegin(); it != frame->sent.rend(); ++it)
            if (it->msg == WM_TPLMGR_SHOWDETAILS) return *it;
        return RecordingManagerWnd::Sent{};
    };
    // The message carries the panel's kind in the high word of wParam, the keep flag in the low
    // word and the shown object in lParam.
    EXPECT_EQ(HIWORD(last().wParam), kTplPanelAlbum);
    EXPECT_EQ(LOWORD(last().wParam), 0);
    EXPECT_EQ(last().lParam, (LPARAM)album);
    EXPECT_EQ(Details()->GetShownKind(), kTplPanelAlbum);
    EXPECT_EQ(StatusText(), "1 Objekt(e) ausgewählt / 2 Objekte");
    // an album name used by another album, in other letter case, is refused
    auto* panel = static_cast<CNameInfoPanel*>(Details()->GetShownPanel());
    panel->SetDlgItemText(IDC_TM_NAME, "SOMMER");
    // The edit is pending only; the album still has its old name until the changes are applied.
    EXPECT_TRUE(panel->IsModified());
    // The comparison ignores letter case, so "SOMMER" collides with the album "Sommer" and nothing
    // is taken over.
    EXPECT_FALSE(panel->ApplyChanges(TRUE));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Das Vorlagen-Archiv 'SOMMER' existiert bereits. Bitte wählen Sie einen anderen Namen.");
    EXPECT_EQ(album->GetName(), "Frühling");
    // the tree's delete: keep flag set, no panel, the pending edit dropped
    frame->SendMessage(WM_TPLMGR_SHOWDETAILS, 1, 0);
    EXPECT_EQ(Details()->GetShownKind(), kTplPanelNone);
    // "SOMMER" was still in the field when the panel closed. With the flag set it is discarded,
    // not applied.
    EXPECT_EQ(album->GetName(), "Frühling");
}

// Return in the template's "Beschreibung" breaks the line there; the window's Return (open the
// entry) and Delete (delete the template) stay away from a focused field.
TEST_F(TplManager, FocusedDescriptionFieldKeepsReturnAndDelete)
{
    Open();
    SelectInTree({type, &type->GetBlankoCategories(), postcard, album});
    List()->ShowContents(album->GetFamilyList().GetHead());
    SelectOnly({0});
    ASSERT_EQ(Details()->GetShownKind(), kTplPanelTemplate);
    CWnd* panel = Details()->GetShownPanel();
    HWND description = ::GetDlgItem(panel->m_hWnd, IDC_TM_DESCRIPTION);
    ASSERT_NE(description, nullptr);
    ::SetWindowText(description, "Rot");
    // The count is kept so that a template deleted by the key would be noticed.
    const int items = ListCtrl().GetItemCount();
    frame->sent.clear();
    ::SetFocus(description);
    ::SendMessage(description, EM_SETSEL, 3, 3);
    // The caret stands after the third letter, so Return turns "Rot" into "Rot\r\n" and leaves the
    // caret at the end. Delete then finds nothing to remove there and must not reach the list.
    PressKey(description, Qt::Key_Return);
    PressKey(description, Qt::Key_Delete);
    PumpFor(5);
    char text[64] = {};
    ::GetWindowText(description, text, sizeof text);
    EXPECT_EQ(std::string(text), "Rot\r\n");
    EXPECT_EQ(ListCtrl().GetItemCount(), items);
    EXPECT_TRUE(boxes.empty());
    // The panel is still shown, so Return did not open the list's entry either.
    EXPECT_EQ(Details()->GetShownKind(), kTplPanelTemplate);
}

TEST_F(TplManager, TemplateEditIsSavedOnSwitchingAndAFailedSaveKeepsEverything)
{
    Open();
    SelectInTree({type, &type->GetBlankoCategories(), postcard, album});
    List()->ShowContents(album->GetFamilyList().GetHead());
    SelectOnly({0});
    ASSERT_EQ(Details()->GetShownKind(), kTplPanelTemplate);
    auto* panel = static_cast<CTplPropertiesPanel*>(Details()->GetShownPanel());
    ASSERT_NE(panel->GetProject(), nullptr);
    // only the letter case changes: still a change, saved
    panel->SetDlgItemText(IDC_TM_NAME, "\\FR\\ROT");
    EXPECT_TRUE(panel->IsModified());
    // a file that cannot be written (a size limit in a child process): the message with its
    // path, the project as it was, the file whole and the edits kept
    fs::path file = TemplateFile("\\fr\\rot");
    // The file's bytes are taken before the failing save, to be compared after it.
    std::string before = Bytes(file);
    // The size limit holds for a whole process, so it is set in a child. The child works on its
    // own copy of the panel, and the parent's edit stays pending for the last part of the test.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the limit raises this signal, which would end the process. When it is
        // ignored, the write fails with an error that the save has to handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{512, 512};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool failed = !panel->ApplyChanges(TRUE);
        // The message must contain both the reason and the full path of the file.
        bool told = !boxes.empty() && boxes.back().find("Fehler beim Speichern der Datei") != std::string::npos &&
                    boxes.back().find(file.string()) != std::string::npos;
        // After the failure the project has its old name again, while the field still holds the
        // edit.
        bool kept = panel->GetProject()->GetName() == "\\fr\\rot" && panel->IsModified();
        // _exit leaves without destructors or exit handlers, which belong to the parent. The code
        // names the first check that failed.
        _exit(!failed ? 1 : !told ? 2 : !kept ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so that case is told apart first.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved, 2: not told, 3: changed";
    // Memory is separate after the fork but the file is shared, so the parent can see whether the
    // child damaged it.
    EXPECT_EQ(Bytes(file), before);
    // a switch applies the edit first
    frame->SendMessage(WM_TPLMGR_SHOWDETAILS, 0, 0);
    CXmlProject reread;
    bool quiet = true;
    ASSERT_TRUE(reread.Load(file.c_str(), FALSE, &quiet));
    // The name is read from a freshly loaded file, so it was saved and not just changed in memory.
    EXPECT_EQ(reread.GetName(), "\\FR\\ROT");
}

TEST_F(TplManager, ListEditingKeepsListTreeAndModelInOneOrder)
{
    Open();
    SelectInTree({type, &type->GetBlankoCategories(), postcard});
    // a new album: unique name, label opened for editing, the tree told
    ASSERT_TRUE(postcard->AddAlbum("Neues Archiv", FALSE));
    // With the plain name and number 2 taken, the next free name is "Neues Archiv (3)".
    ASSERT_TRUE(postcard->AddAlbum("Neues Archiv (2)", FALSE));
    // The albums were added behind the list's back, so it is filled again before the command.
    List()->ShowContents(postcard);
    frame->sent.clear();
    Command(List(), ID_TM_NEW);
    PumpFor(5);
    ASSERT_NE(postcard->FindAlbum("Neues Archiv (3)"), nullptr);
    EXPECT_EQ(Labels().back(), "Neues Archiv (3)");
    EXPECT_NE(ListCtrl().GetEditControl(), nullptr);
    EXPECT_EQ(frame->Count(WM_TPLMGR_TREE_UPDATECHILD), 1u);
    // Escape closes the label editor, so the commands below act on the entries and not on an open
    // edit.
    ListCtrl().GetEditControl()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    PumpFor(5);
    // moving the first entry to the top does nothing and sends nothing
    SelectOnly({0});
    frame->sent.clear();
    Command(List(), ID_TM_MOVE_TOP);
    // The entry is already first, so no order changed and the tree need not be sorted again.
    EXPECT_EQ(frame->Count(WM_TPLMGR_TREE_RESORT), 0u);
    // to the end: list, tree and model in one order
    Command(List(), ID_TM_MOVE_BOTTOM);
    // The record was last cleared before the move to the top, so this one message comes from the
    // move to the end.
    EXPECT_EQ(frame->Count(WM_TPLMGR_TREE_RESORT), 1u);
    std::vector<std::string> model;
    for (POSITION pos = postcard->GetAlbumList().GetHeadPosition(); pos;)
        model.push_back(postcard->GetAlbumList().GetNext(pos)->GetName().GetString());
    EXPECT_EQ(Labels(), model);
    EXPECT_EQ(model.back(), "Frühling");
    std::vector<std::string> tree;
    HTREEITEM cat = TreeCtrl().GetSelectedItem();
    for (HTREEITEM c = TreeCtrl().GetChildItem(cat); c; c = TreeCtrl().GetNextSiblingItem(c))
        tree.push_back(TreeCtrl().GetItemText(c).GetString());
    // The tree keeps its own items, so its order is compared on its own: a missed message would
    // leave the list and the model right and the tree wrong.
    EXPECT_EQ(tree, model);
    // sorted by name, descending
    Command(List(), ID_TM_SORT_DESCENDING);
    std::vector<std::string> sorted = model;
    // Plain byte order is enough for these names: "Sommer" comes first, then "Neues Archiv (3)",
    // "Neues Archiv (2)" and "Neues Archiv", and "Frühling" last.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    EXPECT_EQ(Labels(), sorted);
}

TEST_F(TplManager, NewFamiliesOnlyFromTheTypeFolder)
{
    Open();
    SelectInTree({type, &type->GetBlankoCategories(), postcard, &*album});
    fs::create_directories(TypeFolder() / "neu");
    for (const char* name : {"eins", "zwei"}) {
        CXmlProject p(nullptr, postcard);
        ASSERT_TRUE(p.SaveAs((TypeFolder() / "neu" / (std::string(name) + ".tpl")).c_str(), FALSE, TRUE));
    }
    // a folder whose name is the type folder's with more after it, then a file outside
    fs::path lookalike = fs::path(TypeFolder().string() + "x") / "neu";
    // A comparison that only looks at the start of the path would accept this folder, since it
    // begins with the full path of the type folder.
    fs::create_directories(lookalike);
    std::string outside = (lookalike / "drei.tpl").string();
    {
        CXmlProject p(nullptr, postcard);
        ASSERT_TRUE(p.SaveAs(outside.c_str(), FALSE, TRUE));
    }
    // the dialog gives the files of one folder
    std::vector<std::string> answer;
    // The handler refers to the answer variable, so each command receives the files set just
    // before it.
    SetFileDialogHandler([&](const FileDialogRequest&) -> std::optional<FileDialogAnswer> {
        FileDialogAnswer a;
        a.paths = answer;
        return a;
    });
    answer = {(TypeFolder() / "neu" / "eins.tpl").string(), (TypeFolder() / "neu" / "zwei.tpl").string()};
    Command(List(), ID_TM_NEW);
    EXPECT_TRUE(boxes.empty());
    answer = {outside};
    Command(List(), ID_TM_NEW);
    // Exactly one box has appeared in total: the first command gave none, the second one refusal.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Die gewählten Vorlagen-Variante(n) befindet(en) sich nicht im richtigen Ordner!");
    std::vector<std::string> paths;
    for (POSITION pos = album->GetFamilyList().GetHeadPosition(); pos;)
        paths.push_back(album->GetFamilyList().GetNext(pos)->GetPath().GetString());
    // A family's path is relative to the type folder, with backslashes and without extension:
    // "neu/eins.tpl" becomes "\\neu\\eins". New entries are appended in the order chosen, and the
    // outside file is not among them.
    EXPECT_EQ(paths, (std::vector<std::string>{"\\fr\\rot", "\\fr\\gruen", "\\neu\\eins", "\\neu\\zwei"}));
    EXPECT_EQ(Labels().size(), 4u);
    // the category file holds the new entries
    EXPECT_NE(Bytes(TypeFolder() / "blanko.dat").find("eins"), std::string::npos);
}

// The families are kept by their paths with "\\" between names: a chosen template whose file or
// folder name holds one is refused by name, by "Neu" and "Import" alike, before any is added.
TEST_F(TplManager, NewAndImportRefuseATemplateWhosePathCannotBeKept)
{
    Open();
    SelectInTree({type, &type->GetBlankoCategories(), postcard, &*album});
    const fs::path plain = TypeFolder() / "neu" / "eins.tpl";
    fs::create_directories(plain.parent_path());
    {
        CXmlProject p(nullptr, postcard);
        ASSERT_TRUE(p.SaveAs(plain.c_str(), FALSE, TRUE));
    }
    // Here the backslash is an ordinary character of a file name. Kept as a family path, this
    // single file would read as "Meer" in a folder "Urlaub".
    const fs::path inFile = TypeFolder() / "neu" / "Urlaub\\Meer.tpl";
    const fs::path inFolder = TypeFolder() / "Alt\\Neu" / "Berg.tpl";
    for (const fs::path& f : {inFile, inFolder}) {
        fs::create_directories(f.parent_path());
        // Both files are copies of a valid template, so only their names can be the reason for a
        // refusal.
        fs::copy_file(plain, f);
    }
    std::vector<std::string> answer;
    SetFileDialogHandler([&](const FileDialogRequest&) -> std::optional<FileDialogAnswer> {
        FileDialogAnswer a;
        a.paths = answer;
        return a;
    });
    // Reads the paths from the model, so the check does not depend on what the list displays.
    auto families = [&] {
        std::vector<std::string> paths;
        for (POSITION pos = album->GetFamilyList().GetHeadPosition(); pos;)
            paths.push_back(album->GetFamilyList().GetNext(pos)->GetPath().GetString());
        return paths;
    };
    // The model, the labels, the category file and the template are all recorded, so a refusal
    // that changed any of them would show.
    const std::vector<std::string> before = families();
    const std::vector<std::string> labels = Labels();
    const std::string category = Bytes(TypeFolder() / "blanko.dat");
    const std::string template_ = Bytes(plain);
    // Files chosen together come from one folder.
    struct
    {
        UINT command;
        // Where two files are chosen, the acceptable one stands first. An import that added files
        // one by one would have taken it before meeting the bad one.
        std::vector<std::string> chosen;
        fs::path refused;
    } const cases[] = {
        {ID_TM_NEW, {plain.string(), inFile.string()}, inFile},
        {ID_TM_IMPORT, {plain.string(), inFile.string()}, inFile},
        {ID_TM_IMPORT, {inFolder.string()}, inFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused.string());
        boxes.clear();
        answer = c.chosen;
        Command(List(), c.command);
        ASSERT_EQ(boxes.size(), 1u);
        // The message names the offending file by its full path, so the user can tell which of
        // several was refused.
        EXPECT_NE(boxes[0].find(c.refused.string()), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("kann nicht verwendet werden"), std::string::npos);
        EXPECT_EQ(families(), before);
        EXPECT_EQ(Labels(), labels);
        EXPECT_EQ(Bytes(TypeFolder() / "blanko.dat"), category);
        EXPECT_EQ(Bytes(plain), template_);
    }
}

TEST_F(TplManager, DeletingTemplatesOfAFamilyAsksTheRightQuestion)
{
    // one family of three templates, listed in a family file
    fs::create_directories(TypeFolder() / "v");
    for (const char* n : {"a", "b", "c"}) {
        CXmlProject p(nullptr, postcard);
        ASSERT_TRUE(p.SaveAs((TypeFolder() / "v" / (std::string(n) + ".tpl")).c_str(), FALSE, TRUE));
    }
    // The family file must exist before the family is loaded from it below.
    ASSERT_TRUE(manager->WriteTemplateFamilyFile(type, "\\v", "Varianten"));
    // FALSE marks a family listed in its own file, where the single templates elsewhere are added
    // with TRUE.
    CXmlTplFamily* family = album->AddFamily("\\v\\Varianten", FALSE);
    ASSERT_TRUE(family->Load(FALSE));
    for (const char* n : {"\\v\\a", "\\v\\b", "\\v\\c"}) ASSERT_TRUE(family->AddTemplate(n, TRUE));
    ASSERT_TRUE(type->SaveBlankoCategories());
    Open();
    SelectInTree({type, &type->GetBlankoCategories(), postcard, album});
    // The family's item exists only after its album has been expanded.
    Tree()->ExpandItem(TreeCtrl().GetSelectedItem());
    HTREEITEM famItem = TreeChild(TreeCtrl().GetSelectedItem(), family);
    ASSERT_NE(famItem, nullptr);
    TreeCtrl().SelectItem(famItem);
    PumpFor(5);
    ASSERT_EQ(Labels().size(), 3u);
    // all but one: the template question, those entries go
    SelectOnly({0, 1});
    boxes.clear();
    Command(List(), ID_TM_DELETE);
    ASSERT_EQ(boxes.size(), 1u);
    // Two of three templates are selected, so the question counts templates and names their
    // family.
    EXPECT_EQ(boxes[0], Format(IDS_TM_DELETE_TEMPLATES, 2, "Varianten"));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"\\v\\c.tpl"}));
    // The family stays in its album as long as one template is left.
    EXPECT_EQ(family->GetTemplateCount(), 1);
    // all: the album question for one family, the family leaves its album, the tree its parent
    SelectOnly({0});
    boxes.clear();
    frame->sent.clear();
    Command(List(), ID_TM_DELETE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Format(IDS_TM_DELETE_FAMILIES, 1, "Frühling"));
    // The red and the green template of the fixture remain; only the family itself left the album.
    EXPECT_EQ(album->GetFamilyCount(), 2);
    EXPECT_EQ(frame->Count(WM_TPLMGR_TREE_SELECTPARENT), 1u);
    // The shown family is gone, so the selection has moved up to the album that held it.
    EXPECT_EQ((CObject*)TreeCtrl().GetItemData(TreeCtrl().GetSelectedItem()), album);
    EXPECT_TRUE(fs::exists(TypeFolder() / "v" / "a.tpl")) << "no file is deleted";
}

TEST_F(TplManager, UpdatePreviewsRewritesStoredPreviews)
{
    Open();
    SelectInTree({type, &type->GetBlankoCategories(), postcard, album});
    fs::path file = TemplateFile("\\fr\\gruen");
    CXmlProject project;
    bool quiet = true;
    ASSERT_TRUE(project.Load(file.c_str(), FALSE, &quiet));
    auto* cover = new CDrawRect(CRect(0, 0, 700, 500));
    cover->SetFilled(true);
    cover->SetFillColor(RGB(250, 250, 0));
    project.GetPage(0)->AddObject(cover);
    // The page is saved with FALSE as the second argument, where other saves here pass TRUE. The
    // stored preview is thus still the old green one when the command runs.
    ASSERT_TRUE(project.Save(FALSE, FALSE));
    // No entry is selected in the list, so the command has to cover the entries shown.
    Command(List(), ID_TM_UPDATE_PREVIEWS);
    CXmlProject reread;
    // Setting the path is enough to read the stored preview; the project itself is not loaded.
    reread.SetFilePath(file.c_str());
    std::unique_ptr<CPictureInfo> preview(reread.ReadPreviewPicture(0));
    ASSERT_NE(preview, nullptr);
    COLORREF mid = preview->GetPixel(POINT{preview->GetWidth() / 2, preview->GetHeight() / 2});
    // The old green preview would give a red value of 0 here, so 250 can only come from the
    // rewritten one.
    EXPECT_EQ(GetRValue(mid), 250);
    EXPECT_EQ(GetBValue(mid), 0);
    // Rewriting an entry changes the archive, so an independent tool checks that all of it can
    // still be read.
    EXPECT_EQ(std::system(("unzip -tq '" + file.string() + "' >/dev/null").c_str()), 0);
}

TEST(NameValueItem, RoundTripAndClone)
{
    // The empty pair makes sure that strings of length zero survive storing and loading.
    for (auto [name, value] : {std::pair{"Rosen", "Frühling"}, std::pair{"", ""}}) {
        CNameValueItem item(name, value);
        CMemFile mem;
        {
            // An archive passes on its buffered data at the latest when it is destroyed, so the
            // block must end before the memory file is read.
            CArchive ar(&mem, CArchive::store);
            item.Serialize(ar);
        }
        mem.SeekToBegin();
        // The target starts with other values, so a load that did nothing would be noticed.
        CNameValueItem back("x", "y");
        {
            CArchive ar(&mem, CArchive::load);
            back.Serialize(ar);
        }
        EXPECT_EQ(back.GetName(), name);
        EXPECT_EQ(back.GetValue(), value);
        std::unique_ptr<CNameValueItem> copy(item.Clone());
        // The original is renamed after cloning, which shows that the copy holds its own name.
        item.SetName("anders");
        EXPECT_EQ(copy->GetName(), name);
        EXPECT_EQ(copy->GetValue(), value);
    }
}

TEST_F(TplManager, CategoryPanelSavesPathsAndRewritesTemplatesForANewSize)
{
    // The value is set and saved before the window opens, so the panel starts with "druck.prn" in
    // the field.
    postcard->SetPrintFile("druck.prn");
    ASSERT_TRUE(type->SaveBlankoCategories());
    Open();
    SelectInTree({type, &type->GetBlankoCategories()});
    SelectOnly({1}); // "Postkarte"
    ASSERT_EQ(Details()->GetShownKind(), kTplPanelCategory);
    auto* panel = static_cast<CCategoryInfoPanel*>(Details()->GetShownPanel());
    // only a path, in other letter case: saved, no question, no template rewritten
    std::string tpl = Bytes(TemplateFile("\\fr\\rot"));
    panel->SetDlgItemText(IDC_TM_CAT_PRINTFILE, "DRUCK.prn");
    // Only the letter case differs, and that must count as a change, since file names may depend
    // on it.
    EXPECT_TRUE(panel->IsModified());
    boxes.clear();
    EXPECT_TRUE(panel->ApplyChanges(TRUE));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(postcard->GetPrintFile(), "DRUCK.prn");
    EXPECT_NE(Bytes(TypeFolder() / "blanko.dat").find("DRUCK.prn"), std::string::npos);
    // A path belongs to the category alone, so the template's bytes must be identical.
    EXPECT_EQ(Bytes(TemplateFile("\\fr\\rot")), tpl);
    // only the size: every template rewritten with a new preview, without a question
    panel->SetDlgItemText(IDC_TM_CAT_CX, "800");
    EXPECT_TRUE(panel->ApplyChanges(TRUE));
    EXPECT_TRUE(boxes.empty());
    // Only the width was typed; the height keeps its 500.
    EXPECT_EQ(postcard->GetSize(), CSize(800, 500));
    EXPECT_NE(Bytes(TemplateFile("\\fr\\rot")), tpl);
    // Applying makes the entered values the new basis for comparison, so the panel no longer
    // counts as modified.
    EXPECT_FALSE(panel->IsModified());
}

// ---- renames made in place, as the user makes them ------------------------------------------

class TplManagerByHand : public TplManager
{
protected:
    // The middle of the label is used and not that of the whole item, because an edit starts from
    // a click on the text.
    QPoint ListPoint(int item)
    {
        RECT r;
        ListCtrl().GetItemRect(item, &r, LVIR_LABEL);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void ClickListItem(int item)
    {
        ClickThroughWindow(InputWidgetOf(ListCtrl().m_hWnd), ListPoint(item));
        PumpFor(5);
    }
    void ClickTreeItem(HTREEITEM h)
    {
        // A tree item has no rectangle while it is out of view, so it is scrolled in first; TRUE
        // then asks for the text part only.
        TreeCtrl().EnsureVisible(h);
        RECT r;
        ASSERT_TRUE(TreeCtrl().GetItemRect(h, &r, TRUE));
        ClickThroughWindow(InputWidgetOf(TreeCtrl().m_hWnd), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        PumpFor(5);
    }
    // A click on the item, a second one on its label, the new name typed and Return.
    void RenameInList(int item, const char* name)
    {
        // The first click selects the entry, and only a click on an entry already selected opens
        // the editor.
        ClickListItem(item);
        ClickListItem(item);
        // The editor opens after a delay that leaves room for a double click, so the test waits
        // for it with a generous limit.
        ASSERT_TRUE(PumpUntil([&] { return ListCtrl().GetEditControl() != nullptr; }, 3000));
        PumpFor(5);
        auto* field = NativeOf(ListCtrl().m_hWnd)->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        TypeInto(field, QString::fromUtf8(name));
        PressKey(field, Qt::Key_Return);
        ASSERT_TRUE(PumpUntil([&] { return ListCtrl().GetEditControl() == nullptr; }));
    }
    void PressDelete(CWnd* view)
    {
        PressKey(InputWidgetOf(view->m_hWnd), Qt::Key_Delete);
        PumpFor(5);
    }
    // The manager closed, the project types read again from their files, the manager opened.
    void Restart()
    {
        // The windows go before the types they show. The types are then deleted and loaded anew,
        // which leaves earlier pointers stale: type and postcard are looked up again, album is not
        // and must not be used afterwards.
        owner->DestroyWindow();
        PumpFor(5);
        owner.reset();
        CPrjTypeList& types = manager->GetPrjTypeList();
        while (!types.IsEmpty()) delete types.RemoveHead();
        ASSERT_TRUE(manager->LoadProjectTypes());
        type = manager->FindPrjTypeById(3);
        ASSERT_NE(type, nullptr);
        postcard = type->GetBlankoCategories().FindByName("Postkarte");
        ASSERT_NE(postcard, nullptr);
        Open();
    }
    std::vector<std::string> Albums(CCategory* c) const
    {
        std::vector<std::string> out;
        for (POSITION pos = c->GetAlbumList().GetHeadPosition(); pos;)
            out.push_back(c->GetAlbumList().GetNext(pos)->GetName().GetString());
        return out;
    }
    // Returns the direct children in the order shown, so an entry nested one level too deep is
    // missing from the result.
    std::vector<std::string> TreeLabels(HTREEITEM parent) const
    {
        std::vector<std::string> out;
        for (HTREEITEM c = TreeCtrl().GetChildItem(parent); c; c = TreeCtrl().GetNextSiblingItem(c))
            out.push_back(TreeCtrl().GetItemText(c).GetString());
        return out;
    }
    void RenameThenDeleteTheOther(bool bInTree);
};

// The album renamed in the list while its panel shows it; then another album deleted, in the
// tree or in the list: after a restart the rename is there, and the tree never shows the old name.
void TplManagerByHand::RenameThenDeleteTheOther(bool bInTree)
{
    Open();
    SelectInTree({type, &type->GetBlankoCategories(), postcard});
    HTREEITEM cat = TreeCtrl().GetSelectedItem();
    Tree()->ExpandItem(cat);
    // The last album, "Sommer", is held by pointer, so it can still be found in the tree after the
    // other one is renamed.
    CTplAlbum* other = postcard->GetAlbumList().GetTail();
    ASSERT_EQ(Labels(), (std::vector<std::string>{"Frühling", "Sommer"}));
    RenameInList(0, "Herbst");
    ASSERT_EQ(Albums(postcard), (std::vector<std::string>{"Herbst", "Sommer"}));
    // The panel still shows the renamed album. Leaving it applies its contents, so it must have
    // taken over "Herbst" by then or the old name would return.
    ASSERT_EQ(Details()->GetShownKind(), kTplPanelAlbum);
    boxes.clear();
    if (bInTree) {
        HTREEITEM otherItem = TreeChild(cat, other);
        // This click moves the selection to the other album before the deletion, which is when an
        // update could land under the wrong parent.
        ClickTreeItem(otherItem);
        EXPECT_TRUE(TreeLabels(otherItem).empty()) << "nothing nested under the other album";
        EXPECT_EQ(TreeLabels(cat), (std::vector<std::string>{"Herbst", "Sommer"}));
        PressDelete(Tree());
    } else {
        ClickListItem(1);
        PressDelete(List());
    }
    // One question only: the rename and the change of panel must not have caused a message of
    // their own.
    ASSERT_EQ(boxes.size(), 1u) << "the question";
    EXPECT_EQ(Albums(postcard), std::vector<std::string>{"Herbst"});
    EXPECT_EQ(TreeLabels(cat), std::vector<std::string>{"Herbst"});
    Restart();
    // The albums now come from the category file, so the rename and the deletion were both
    // written.
    EXPECT_EQ(Albums(postcard), std::vector<std::string>{"Herbst"});
}

TEST_F(TplManagerByHand, AnAlbumRenamedInTheListOutlivesADeleteInTheTree) { RenameThenDeleteTheOther(true); }
TEST_F(TplManagerByHand, AnAlbumRenamedInTheListOutlivesADeleteInTheList) { RenameThenDeleteTheOther(false); }

// A name typed in the album's panel is applied when the user goes to another album in the tree:
// the renamed album's own entry takes the name, nothing is nested under the other album.
TEST_F(TplManagerByHand, ANameTypedInThePanelRenamesTheAlbumsOwnEntryWhenTheTreeMovesOn)
{
    Open();
    SelectInTree({type, &type->GetBlankoCategories(), postcard});
    HTREEITEM cat = TreeCtrl().GetSelectedItem();
    Tree()->ExpandItem(cat);
    CTplAlbum* other = postcard->GetAlbumList().GetTail();
    // The click in the list opens the album's panel while the tree still has the category
    // selected.
    ClickListItem(0);
    ASSERT_EQ(Details()->GetShownKind(), kTplPanelAlbum);
    HWND name = ::GetDlgItem(Details()->GetShownPanel()->m_hWnd, IDC_TM_NAME);
    Click(name);
    ::SendMessage(name, EM_SETSEL, 0, -1);
    // All text was selected just before, so typing replaces the old name.
    TypeInto(name, "Herbst");
    HTREEITEM otherItem = TreeChild(cat, other);
    // The pending name is applied in the middle of this change of selection. Tree updates go by
    // the selected item, so the renamed album must be handled under its category and not under the
    // item just clicked.
    ClickTreeItem(otherItem);
    EXPECT_EQ(Albums(postcard), (std::vector<std::string>{"Herbst", "Sommer"}));
    EXPECT_TRUE(TreeLabels(otherItem).empty()) << "nothing nested under the other album";
    EXPECT_EQ(TreeLabels(cat), (std::vector<std::string>{"Herbst", "Sommer"}));
    // After reading the files again, the name is there only if leaving the panel also saved it.
    Restart();
    EXPECT_EQ(Albums(postcard), (std::vector<std::string>{"Herbst", "Sommer"}));
}
