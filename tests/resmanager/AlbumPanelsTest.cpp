// The album panels on a small skin: the object page's geometry and paging with the frame's
// buttons, the switch to the text list for text albums, the selection, and the preview maths.
#include "UiTestSupport.h"
#include "support/WindowTestKit.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Profile.h"
#include "resmanager/OVObjContainerWnd.h"
#include "resmanager/OVObjFrameWnd.h"
#include "resmanager/OVObjWnd.h"
#include "resmanager/OVTextContainerWnd.h"
#include "resmanager/TextListCtrl.h"
#include "resources/OVAlbum.h"
#include "resources/OVColor.h"
#include "resources/OVText.h"
#include "resources/OVTextAlbum.h"
#include "ui/XMLUIManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// An album held in memory only: its objects are there, nothing is read from an archive.
template <class Base> struct MemoryAlbum : Base
{
    // Objects that Fill puts into the list count as loaded at once, so a test needs no archive
    // behind the album.
    BOOL IsLoaded() override { return TRUE; }
    void LoadThumbnails(AlbumProgressFn pfn, LPARAM context) override
    {
        // The null check sits in the loop condition, so a test that passes nullptr as callback
        // gets no calls. With a callback there is one call per object, which is how twenty objects
        // give steps == 20.
        for (int i = 0; pfn && i < this->GetObjectCount(); ++i) pfn(context, "");
    }
};

// The cell size of 63 and the inner square from 4 to 59 come back as literals in the expected
// rectangles below, so a change here has to be made there too.
const char* kSkin = R"(<?xml version="1.0" encoding="UTF-8"?>
<skin>
  <window class="mainwnd" width="400" height="300"/>
  <wndclasses>
    <wnd class="ovobjwnd" type="custom" width="63" height="63" innerleft="4" innertop="4" innerwidth="55" innerheight="55">
      <ZONES><s><unit type="color" src="16777215" left="0" top="0" width="63" height="63" zonedll="" zonefn="Stretch"/></s>
             <h><unit type="color" src="255" left="0" top="0" width="63" height="63" zonedll="" zonefn="Stretch"/></h></ZONES>
    </wnd>
  </wndclasses>
</skin>)";

// The frame's skin element: a text list and an object page at the same place, and the buttons.
std::string frameXml(int width, int height)
{
    // The window is 40 pixels higher than the page. The buttons stand in that strip, from height +
    // 4 to height + 20.
    std::string s = "<window class=\"objListWnd\" width=\"" + std::to_string(width) + "\" height=\"" +
                    std::to_string(height + 40) + "\">";
    // The tenth character tells the two classes apart: "containertextlist" has 't' there and gets
    // 1101, "containerobjlist" has 'o' and gets 1100.
    for (const char* cls : {"containertextlist", "containerobjlist"})
        s += std::string("<window type=\"custom\" class=\"") + cls + "\" id=\"" + (cls[9] == 't' ? "1101" : "1100") +
             "\" left=\"0\" top=\"0\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
             "\"/>";
    for (int id : {3001, 3002, 3003, 3004, 3007})
        s += "<bmpbutton id=\"" + std::to_string(id) + "\" left=\"" + std::to_string((id - 3001) * 20) + "\" top=\"" +
             std::to_string(height + 4) + "\" width=\"16\" height=\"16\"/>";
    return s + "</window>";
}

// MakeFrame builds the window, Fill the objects, and Visible and Buttons turn the frame's state
// into short strings to compare. The frame is a child of owner, so destroying owner takes the
// frame's window with it.
struct AlbumPanels : ::testing::Test
{
    void SetUp() override
    {
        ProfileSetRoot("Ostravel", "Orvik-Test");
        skin = std::make_unique<LoadedSkin>(kSkin);
        // A fatal failure here ends SetUp and the test body is not run, but TearDown still is.
        // That is why TearDown asks whether owner has a window.
        ASSERT_TRUE(skin->loaded);
        COVObjWnd::Register();
    }
    void TearDown() override
    {
        // The windows go first, while the skin they were made with is still loaded.
        if (owner.GetSafeHwnd()) owner.DestroyWindow();
        skin.reset();
        PumpFor(1);
    }
    // A frame with an object page of the size.
    COVObjFrameWnd* MakeFrame(int width, int height)
    {
        // The owner is made by the first call and kept, but each call replaces doc and with it the
        // tree that an earlier frame's node belongs to.
        if (!owner.GetSafeHwnd())
            owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 600, nullptr, nullptr);
        const std::string xml = frameXml(width, height);
        // The text is copied without its terminating zero, so the loader is given the length.
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, xml.size());
        std::memcpy(GlobalLock(h), xml.data(), xml.size());
        GlobalUnlock(h);
        doc.reset(XmlLoadFromMemory(h, DWORD(xml.size())));
        GlobalFree(h);
        auto* frame = new COVObjFrameWnd;
        // The node and the design size are set before Create, so they are already there when the
        // creation messages arrive.
        frame->SetXMLNode(XmlGetRoot(doc));
        frame->SetDesignSize({width, height + 40});
        EXPECT_TRUE(frame->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height + 40), &owner, 1));
        return frame;
    }
    // Objects go straight into the album's list at its tail, so the titles c1, c2 and so on number
    // them in list order.
    template <class A> A* Fill(A* album, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* obj = new COVColor;
            obj->SetTitle(("c" + std::to_string(i + 1)).c_str());
            album->GetObjectList().AddTail(obj);
        }
        return album;
    }
    // Buttons 3001 to 3004 as "1" for enabled, "0" for disabled.
    static std::string Buttons(CWnd* frame)
    {
        // On the first of several pages the result is "0011", on a middle one "1111", on the last
        // "1100": the first two buttons lead back, the last two forward.
        std::string s;
        for (int id = 3001; id <= 3004; ++id) s += frame->GetDlgItem(id)->IsWindowEnabled() ? '1' : '0';
        return s;
    }
    static std::string Visible(COVObjFrameWnd* frame)
    {
        std::vector<COVObj*> objects;
        frame->GetVisibleObjects(objects);
        std::string s;
        for (COVObj* o : objects) s += (s.empty() ? "" : ",") + std::string(o->GetTitle().GetString());
        return s;
    }
    std::unique_ptr<LoadedSkin> skin;
    CWnd owner;
    XmlDocumentRef doc;
};

TEST_F(AlbumPanels, PageGeometryAndPagingFollowTheButtons)
{
    COVObjFrameWnd* frame = MakeFrame(300, 200);
    COVObjContainerWnd* page = frame->GetObjContainer();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetOrigin(), CPoint(34, 5));

    // Twenty objects at eight a page make pages of 8, 8 and 4, so there is a first, a middle and a
    // partly filled last page.
    MemoryAlbum<COVAlbum> twenty;
    Fill(&twenty, 20);
    int steps = 0;
    // The lambda captures nothing, so that it converts to a plain function pointer. The counter's
    // address travels in the LPARAM instead.
    frame->SetAlbum(
        &twenty, [](LPARAM p, LPCTSTR) { ++*reinterpret_cast<int*>(p); }, LPARAM(&steps));
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(page->GetObjectsPerPage(), 8);
    EXPECT_EQ(Visible(frame), "c1,c2,c3,c4,c5,c6,c7,c8");
    EXPECT_EQ(Buttons(frame), "0011");
    // The cells of the first page: four columns, two rows, 68 pixels apart.
    CRect cell;
    // Index 5 is the sixth object. With four columns it stands in column 5 % 4 = 1 and row 5 / 4 =
    // 1, one step of 68 from the origin each way.
    page->GetObjectWindows()[5]->GetWindowRect(&cell);
    page->ScreenToClient(&cell);
    EXPECT_EQ(cell, CRect(34 + 68, 5 + 68, 34 + 68 + 63, 5 + 68 + 63));

    // The steps build on each other and must keep their order. The last page starts at c17, after
    // two full pages, and is not filled up backwards to c13.
    struct Step
    {
        int command;
        const char* visible;
        const char* buttons;
    } steps20[] = {
        {COVObjFrameWnd::kNextPage, "c9,c10,c11,c12,c13,c14,c15,c16", "1111"},
        {COVObjFrameWnd::kLastPage, "c17,c18,c19,c20", "1100"},
        {COVObjFrameWnd::kPrevPage, "c9,c10,c11,c12,c13,c14,c15,c16", "1111"},
        {COVObjFrameWnd::kFirstPage, "c1,c2,c3,c4,c5,c6,c7,c8", "0011"},
    };
    for (const Step& s : steps20) {
        // SendMessage returns only after the frame has handled the command, so the checks need no
        // message pump.
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(s.command, BN_CLICKED), 0);
        EXPECT_EQ(Visible(frame), s.visible) << s.command;
        EXPECT_EQ(Buttons(frame), s.buttons) << s.command;
    }
    // Paging past the end changes nothing.
    EXPECT_EQ(page->PrevPage(), 0u);
    // The position counts from 1, so 1 means that c1 leads the page.
    EXPECT_EQ(page->GetFirstShown(), 1);

    // Exactly one full page is the limit case: nothing comes before or after it, so all four
    // buttons are disabled.
    MemoryAlbum<COVAlbum> eight;
    Fill(&eight, 8);
    frame->SetAlbum(&eight, nullptr, 0);
    EXPECT_EQ(Buttons(frame), "0000");
    EXPECT_EQ(page->NextPage(), 0u);
}

TEST_F(AlbumPanels, ALargerPageKeepsItsOriginAndShowsMore)
{
    COVObjFrameWnd* frame = MakeFrame(300, 200);
    MemoryAlbum<COVAlbum> twenty;
    Fill(&twenty, 20);
    frame->SetAlbum(&twenty, nullptr, 0);
    COVObjContainerWnd* page = frame->GetObjContainer();
    page->MoveWindow(0, 0, 420, 200);
    EXPECT_EQ(page->LayoutObjects(), DWORD(kNavAfter));
    // Twelve matches six columns of two rows: 420 / 68 gives 6 and 200 / 68 gives 2. At the width
    // of 300 it was four columns.
    EXPECT_EQ(page->GetObjectsPerPage(), 12);
    EXPECT_EQ(page->GetOrigin(), CPoint(34, 5));
}

TEST_F(AlbumPanels, ClicksSelectOneWindowAndTextAlbumsShowTheList)
{
    COVObjFrameWnd* frame = MakeFrame(300, 200);
    MemoryAlbum<COVAlbum> colours;
    Fill(&colours, 3);
    frame->SetAlbum(&colours, nullptr, 0);
    COVObjContainerWnd* page = frame->GetObjContainer();
    const auto& windows = page->GetObjectWindows();
    // There are windows only for the objects present, three here, although the page has room for
    // eight.
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(frame->GetSelectedObject(), nullptr);
    // The second click has to clear the first one's mark, since a page has one selected window at
    // most.
    windows[1]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    windows[2]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_FALSE(windows[1]->IsSelected());
    EXPECT_TRUE(windows[2]->IsSelected());
    EXPECT_EQ(frame->GetSelectedObject(), windows[2]->GetObject());

    MemoryAlbum<COVTextAlbum> texts;
    auto* two = new COVText;
    // The row shows the line break as one ¶ and the tab as a space, while the tooltip keeps the
    // text unchanged.
    two->SetText("Erste Zeile\r\nzweite\tZeile");
    texts.GetObjectList().AddTail(two);
    frame->SetAlbum(&texts, nullptr, 0);
    COVTextContainerWnd* list = frame->GetTextContainer();
    EXPECT_FALSE(page->IsWindowVisible());
    ASSERT_TRUE(list->IsWindowVisible());
    ASSERT_EQ(list->GetList()->GetItemCount(), 1);
    EXPECT_EQ(std::string(list->GetList()->GetItemText(0, 0)), "Erste Zeile¶zweite Zeile");
    // The tooltip call takes 1 for the row that GetItemText calls 0.
    EXPECT_EQ(std::string(list->GetList()->TooltipTextFor(1)), "Erste Zeile\r\nzweite\tZeile");
    EXPECT_EQ(list->FirstPage(), 0u);
    // The colour selected before the switch is not carried over. From here on the answer comes
    // from the text list's own selection.
    EXPECT_EQ(frame->GetSelectedObject(), nullptr);
    list->GetList()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(frame->GetSelectedObject(), two);

    frame->SetAlbum(&colours, nullptr, 0);
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_EQ(frame->GetSelectedObject(), nullptr);
}

TEST(AlbumObjectWindow, ThumbnailFitAndInsertSize)
{
    const CRect inner(4, 4, 59, 59);
    // The picture is scaled to the inner square's limiting side and centred on the other. A zero
    // side gives the all-zero rectangle, not an empty one at the inner corner.
    struct Fit
    {
        int w, h;
        CRect expected;
    } fits[] = {
        {100, 50, CRect(4, 17, 59, 46)}, // wide: trunc(55 - 27.5) = 27, halved 13
        {50, 100, CRect(17, 4, 46, 59)}, {80, 80, CRect(4, 4, 59, 59)},
        {0, 80, CRect(0, 0, 0, 0)}, // a damaged thumbnail draws nothing
        {80, 0, CRect(0, 0, 0, 0)},
    };
    for (const Fit& f : fits) EXPECT_EQ(COVObjWnd::FitThumbnail(inner, f.w, f.h), f.expected) << f.w << "x" << f.h;

    // The smaller ratio of page to picture is halved to s, and the size uses half of s. For 400 x
    // 200 on 2000 x 2000 the ratios are 5 and 10, s is 2.5, and 400 * 1.25 gives 500. The limiting
    // side thus takes a quarter of the page.
    struct Insert
    {
        CSize picture, page, expected;
    } inserts[] = {
        {{400, 200}, {2000, 2000}, {500, 250}}, // s = 2.5, halved once more
        {{200, 400}, {2000, 1000}, {125, 250}}, // s = 1.25
        {{0, 400}, {2000, 1000}, {0, 0}},       {{400, 0}, {2000, 1000}, {0, 0}},
        {{400, 200}, {-1, -1}, {0, 0}}, // a project without category
    };
    for (const Insert& i : inserts)
        EXPECT_EQ(COVObjWnd::PictureInsertSize(i.picture, i.page), i.expected) << i.picture.cx << "x" << i.picture.cy;
}

} // namespace
