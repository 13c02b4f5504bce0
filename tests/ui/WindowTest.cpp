/*
 * Runs skinned windows end to end: made from the XML description, created, resized, painted,
 * clicked and destroyed, and then tests the UI manager that makes them. The ToolWindow fixture
 * loads the test skin and creates its tool window as a popup owned by a plain window; the tests
 * using it look up children by id. The UI manager tests register factories for custom windows,
 * views, dialogs and the splash thread. Those registrations belong to the class and outlast a
 * manager, so each test sets its own back to null at the end.
 */
#include "TestSkin.h"

#include "core/XmlHelpers.h"
#include "ui/XMLBitmapButton.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLGroupWnd.h"
#include "ui/XMLDialog.h"
#include "ui/XMLRadioButton.h"
#include "ui/XMLRadioGroupWnd.h"
#include "ui/XMLScrollbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// Serves as the factory for custom window classes; the manager gives the new object its XML
// element and hands it on to the caller.
CXMLDibWnd* plainWindow() { return new CXMLDibWnd; }

// The splash thread as the skin layer sees one: it shows the class's window as a plain popup and
// destroys it when asked.
struct PlainSplashThread : CSplashThreadBase
{
    // Returning FALSE ends the thread without a message, and StartSplash still reports success
    // with no splash window.
    BOOL InitInstance() override
    {
        CXMLDibWnd* w = m_pUIManager->CreateCustomWindow("splashwnd", nullptr);
        if (!w) return FALSE;
        if (!w->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 30, nullptr, nullptr)) {
            // A failed creation may already have deleted the object along with its window. IsAlive
            // tells by the address, so the object is neither freed twice nor left behind.
            if (CXMLDibWnd::IsAlive(w)) delete w;
            return FALSE;
        }
        // Set only once the window exists, since HideSplash works through this pointer.
        m_pMainWnd = w;
        return TRUE;
    }
    void HideSplash() override
    {
        if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) m_pMainWnd->DestroyWindow();
    }
};

// Child windows are given in their parent's client coordinates, so results compare directly with
// the "left" and "top" of the skin; a popup keeps its screen coordinates.
CRect windowRect(CWnd* w)
{
    CRect rc;
    w->GetWindowRect(&rc);
    if (CWnd* parent = w->GetParent(); parent && (w->GetStyle() & WS_CHILD)) parent->ScreenToClient(&rc);
    return rc;
}

// Gives null for an id without a child, which also covers elements the skin lists but the window
// didn't make.
CWnd* childById(CXMLDibWnd* w, int id)
{
    for (CWnd* c : w->GetChildren())
        if (c->GetDlgCtrlID() == id) return c;
    return nullptr;
}

// The tool window, created as a popup owned by a plain window.
struct ToolWindow : ::testing::Test
{
    // Declared first and so destroyed last: the managers outlive the other members of the fixture.
    LoadedSkin skin{TestSkinXml(), TestSkinPictures()};
    MessageBoxRecorder boxes;
    CWnd owner;
    // Not owned by the fixture. The object deletes itself when its window is destroyed, so after
    // that only its address may be used.
    CXMLDibWnd* wnd = nullptr;
    HWND hwnd = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(skin.loaded);
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Besitzer", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
        wnd = skin.ui->CreateCustomWindow("toolwnd", nullptr);
        ASSERT_NE(wnd, nullptr);
        ASSERT_TRUE(
            wnd->CreateEx(0, nullptr, "Werkzeug", WS_POPUP | WS_VISIBLE, 40, 30, 100, 60, owner.m_hWnd, nullptr));
        hwnd = wnd->m_hWnd;
        // Clears what was recorded while the window was set up, so a test sees only the boxes of
        // its own actions.
        boxes.texts.clear();
    }
    void TearDown() override
    {
        // The tool window goes first, because destroying an owner also destroys the popups it
        // owns. A test may have closed it already, hence the check.
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        EXPECT_FALSE(CXMLDibWnd::IsAlive(wnd)); // the object went with its window
        owner.DestroyWindow();
    }
    // WM_NCHITTEST carries screen coordinates, so the client point is converted first: with the
    // window at (40, 30), the point (95, 55) is sent as (135, 85).
    LRESULT hit(int x, int y, CWnd* w = nullptr)
    {
        w = w ? w : wnd;
        POINT p{x, y};
        w->ClientToScreen(&p);
        return w->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    }
};

TEST_F(ToolWindow, ChildrenAreMadeByTagWithTooltipsWhereTheTableGivesThem)
{
    std::vector<int> ids;
    for (CWnd* c : wnd->GetChildren()) ids.push_back(c->GetDlgCtrlID());
    // Not made: a typed "window" (no custom child here) and a tag of more than 19 letters.
    // "WINDOW" in capitals is a window.
    EXPECT_EQ(ids, (std::vector<int>{10, 11, 12, 15, 16, 20, 21}));
    EXPECT_TRUE(childById(wnd, 16)->IsKindOf(RUNTIME_CLASS(CXMLBitmapButton)));
    EXPECT_TRUE(childById(wnd, 15)->IsKindOf(RUNTIME_CLASS(CXMLScrollbar)));
    EXPECT_TRUE(childById(wnd, 20)->IsKindOf(RUNTIME_CLASS(CXMLRadioButton)));
    EXPECT_EQ(windowRect(childById(wnd, 11)), CRect(5, 30, 15, 40));
    std::vector<std::string> tips;
    // The tools are listed in the order their children were made. Child 21 has no tooltip
    // attribute and adds no entry.
    for (auto& t : wnd->GetTools()) tips.push_back(t.text.str());
    EXPECT_EQ(tips, (std::vector<std::string>{"Schließen", "Knopf", "Eins"})); // none for the scroll bar
    EXPECT_EQ(wnd->GetTools()[0].hwnd, childById(wnd, 10)->m_hWnd);
    EXPECT_TRUE(boxes.texts.empty());
}

// Children keep their distance to the edge they are anchored to. Growing from 100 x 60 to 200 x
// 100 moves child 10 right by 100, from 80 to 180, and child 21 down by 40, from 2 to 42. A
// missing or unknown layout function leaves a child where it was.
TEST_F(ToolWindow, ResizingLaysOutChildrenThroughTheBuiltInFunctions)
{
    EXPECT_EQ(windowRect(childById(wnd, 10)), CRect(80, 5, 95, 15));
    wnd->MoveWindow(40, 30, 200, 100);
    EXPECT_EQ(windowRect(childById(wnd, 10)), CRect(180, 5, 195, 15)); // anchored right
    EXPECT_EQ(windowRect(childById(wnd, 21)), CRect(50, 42, 58, 50));  // radio member anchored bottom
    EXPECT_EQ(windowRect(childById(wnd, 11)), CRect(5, 30, 15, 40));   // no layout names
    EXPECT_EQ(windowRect(childById(wnd, 12)), CRect(30, 45, 50, 55));  // unknown function
    // Going back to the design size must give the first position again, so repeated resizing
    // doesn't let children drift.
    wnd->MoveWindow(40, 30, 100, 60);
    EXPECT_EQ(windowRect(childById(wnd, 10)), CRect(80, 5, 95, 15));
    EXPECT_TRUE(boxes.texts.empty()); // no message at any resize
}

TEST_F(ToolWindow, OwnedWindowAnswersHitTestsFromItsZonesAndTakesTheirRegion)
{
    // The point lies in the border unit that covers (90, 50) to (100, 60). (50, 57) lies in the
    // strip along the bottom, and (50, 30) in no border unit, so it counts as caption and drags
    // the window.
    EXPECT_EQ(hit(95, 55), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(50, 57), HTBOTTOM);
    EXPECT_EQ(hit(50, 30), HTCAPTION);
    wnd->MoveWindow(40, 30, 200, 100);
    // The corner unit is anchored right and bottom, so after the resize it starts at (190, 90) and
    // still catches this point.
    EXPECT_EQ(hit(195, 95), HTBOTTOMRIGHT);
    // A skinned child window takes the default hit test.
    EXPECT_EQ(hit(2, 2, childById(wnd, 10)), HTCLIENT);

    // GetWindowRgn copies into a region that must exist already, hence the empty one made here.
    // The copy belongs to the test, which deletes it without touching the window's own.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(hwnd, rgn), ERROR);
    EXPECT_FALSE(PtInRegion(rgn, 5, 5)); // the key-coloured corner, stretched to 20 x 17
    EXPECT_TRUE(PtInRegion(rgn, 100, 50));
    EXPECT_NE(rgn, wnd->GetRegion());
    DeleteObject(rgn);
}

TEST_F(ToolWindow, PaintsItsZonesIntoTheWindow)
{
    wnd->UpdateWindow();
    PumpFor(20);
    // One point for each kind of unit: the picture of the body, the colour unit at (20, 20) and
    // the shared picture at (60, 20).
    EXPECT_EQ(WindowPixel(hwnd, 60, 50), kBody);
    EXPECT_EQ(WindowPixel(hwnd, 30, 25), kRed);
    EXPECT_EQ(WindowPixel(hwnd, 62, 22), kGreen);
    // State 1 is the second element under ZONES, "pressed", whose single green unit covers the
    // whole window. The same point that was red before must now be green.
    wnd->SetState(1);
    wnd->Invalidate();
    wnd->UpdateWindow();
    EXPECT_EQ(WindowPixel(hwnd, 30, 25), kGreen);
}

TEST_F(ToolWindow, RadioGroupChecksOneMemberOnly)
{
    auto* a = static_cast<CXMLRadioButton*>(childById(wnd, 20));
    auto* b = static_cast<CXMLRadioButton*>(childById(wnd, 21));
    CXMLRadioGroupWnd* group = a->GetGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group, b->GetGroup());
    EXPECT_EQ(group->GetMembers().size(), 2u);
    group->Select(a);
    EXPECT_TRUE(a->GetCheck());
    EXPECT_FALSE(b->GetCheck());
    group->Select(b);
    // Selecting the checked member again must not uncheck it, and selecting null must leave the
    // group as it is.
    group->Select(b);
    group->Select(nullptr);
    EXPECT_FALSE(a->GetCheck());
    EXPECT_TRUE(b->GetCheck());
    // A click on a member checks it through its group.
    a->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    // Press and release both fall inside the 8 x 8 button, which makes them a click.
    a->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(a->GetCheck());
    EXPECT_FALSE(b->GetCheck());
}

TEST_F(ToolWindow, GroupBuildsOnFirstShowAndShowsAndHidesItsMembers)
{
    IXMLElementCollection* kids = XmlGetChildren(wnd->GetXMLNode());
    IXMLElement* groupElem = XmlGetItemByName(kids, "wndgroup");
    kids->Release();
    ASSERT_NE(groupElem, nullptr);
    CXMLGroupWnd group;
    group.SetElement(groupElem);
    group.SetOwner(wnd);
    // Taken before the group is built: creating the tool window made none of the children inside
    // "wndgroup", so ids 30 and 31 are still absent.
    size_t before = wnd->GetChildren().size();

    group.ShowGroup(false); // a hide before the first show builds nothing
    EXPECT_FALSE(group.IsBuilt());
    EXPECT_EQ(wnd->GetChildren().size(), before);

    group.ShowGroup(true);
    ASSERT_TRUE(group.IsBuilt());
    ASSERT_EQ(group.GetMembers().size(), 2u);
    // The group has two members, the window and the radio group, but the radio group isn't itself
    // a child window. What joins the children is member window 30 and the radio button 31.
    EXPECT_EQ(wnd->GetChildren().size(), before + 2); // the window and the radio member
    auto* member = static_cast<CXMLDibWnd*>(group.GetMembers()[0]);
    auto* radios = DYNAMIC_DOWNCAST(CXMLRadioGroupWnd, group.GetMembers()[1]);
    ASSERT_NE(radios, nullptr);
    // The radio button is checked apart from its group, because showing or hiding has to pass
    // through the nested radio group to reach it.
    CWnd* radio = static_cast<CWnd*>(radios->GetMembers().at(0));
    EXPECT_TRUE(member->IsWindowVisible()); // built hidden ("visible" false), then shown
    EXPECT_TRUE(radio->IsWindowVisible());
    EXPECT_TRUE(group.IsVisible());

    group.ShowGroup(false);
    EXPECT_FALSE(member->IsWindowVisible());
    EXPECT_FALSE(radio->IsWindowVisible());
    group.ShowGroup(true);
    EXPECT_EQ(group.GetMembers().size(), 2u); // built once
    EXPECT_TRUE(radio->IsWindowVisible());
}

// The call must return null after it has freed the object itself, since the caller gets no pointer
// to clean up with.
TEST(ChildWindow, FailedCreationFreesTheObjectOnce)
{
    LoadedSkin skin{"<skin><wndclasses/></skin>"};
    ASSERT_TRUE(skin.loaded);
    IXMLDocument* doc = nullptr;
    ASSERT_TRUE(XmlCreateDocument(&doc));
    XmlInitDocument(doc, "window");
    IXMLElement* e = XmlGetRoot(doc);
    XmlSetAttribute(e, "width", "10");
    // A child window without a parent cannot be made; the leak checker sees any object left.
    EXPECT_EQ(skin.ui->CreateChildWindow(e, nullptr), nullptr);
    // The element and the document are separate references, and each is released once.
    e->Release();
    doc->Release();
}

// ---- the UI manager -------------------------------------------------------------------------

class CTestDialog : public CWnd, public CXMLZoneSet
{};

// CTestDialog is also a zone set, so the manager can attach the XML element to it, and the test
// can reach that element by a cast from CWnd.
CWnd* aboutDialog(CWnd*) { return new CTestDialog; }
CWnd* view() { return new CWnd; }

// Two lookups with different rules meet here: the class element in the skin is found by its exact
// name, so "ToolWnd" fails, while a registered factory is found in any case, so "historywnd"
// serves "HistoryWnd". A known custom class without a factory gives null quietly; a dialog class
// the skin doesn't have also brings a message box.
TEST(UIManager, FactoriesMakeWindowsViewsAndDialogsByClassName)
{
    LoadedSkin skin{TestSkinXml(), TestSkinPictures()};
    ASSERT_TRUE(skin.loaded);
    MessageBoxRecorder boxes;
    EXPECT_EQ(CXMLUIManager::GetInstance(), skin.ui.get());

    // No window is created for this object, so no window destruction will delete it and the test
    // has to own it. The same goes for the others held this way below.
    std::unique_ptr<CXMLDibWnd> plain(skin.ui->CreateCustomWindow("toolwnd", nullptr));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetDesignSize().cx, 100);
    EXPECT_EQ(plain->GetSafeHwnd(), nullptr);                               // not created
    EXPECT_EQ(skin.ui->CreateCustomWindow("ToolWnd", nullptr), nullptr);    // class elements by exact name
    EXPECT_EQ(skin.ui->CreateCustomWindow("HistoryWnd", nullptr), nullptr); // its class is not in
    CXMLUIManager::RegisterCustomWindow("historywnd", plainWindow);
    std::unique_ptr<CXMLDibWnd> history(skin.ui->CreateCustomWindow("HistoryWnd", nullptr));
    ASSERT_NE(history, nullptr); // the custom class by its name in any case
    EXPECT_EQ(history->GetDesignSize().cy, 30);
    CXMLUIManager::RegisterCustomWindow("historywnd", nullptr);

    EXPECT_EQ(skin.ui->CreateViewByClass("templatesview"), nullptr);
    CXMLUIManager::RegisterView("selecttype", view);
    std::unique_ptr<CWnd> v(skin.ui->CreateViewByClass("SelectType"));
    EXPECT_NE(v, nullptr);
    EXPECT_EQ(skin.ui->CreateViewByClass("nosuchview"), nullptr);
    CXMLUIManager::RegisterView("selecttype", nullptr);

    CXMLUIManager::RegisterCustomDialog("DLG_ABOUT", aboutDialog);
    std::unique_ptr<CWnd> about(skin.ui->CreateDialogByClass("DLG_ABOUT", nullptr));
    ASSERT_NE(about, nullptr);
    CString cls;
    XmlGetStringAttribute(dynamic_cast<CXMLZoneSet*>(about.get())->GetXMLNode(), "CLASS", cls);
    EXPECT_EQ(cls, "DLG_ABOUT");
    // Without a "type" attribute no factory is needed and the manager makes a CXMLDialog itself.
    std::unique_ptr<CWnd> plainDlg(skin.ui->CreateDialogByClass("DLG_PLAIN", nullptr));
    EXPECT_TRUE(dynamic_cast<CXMLDialog*>(plainDlg.get()));
    // "CUSTOM" in capitals still asks for a factory, and none is registered for this class.
    EXPECT_EQ(skin.ui->CreateDialogByClass("DLG_OTHER", nullptr), nullptr);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(skin.ui->CreateDialogByClass("DLG_MISSING", nullptr), nullptr);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Class DLG_MISSING not found in current skin"});
    CXMLUIManager::RegisterCustomDialog("DLG_ABOUT", nullptr);
}

// The first main element has a title but no size. A size of 300 x 200 here would mean that the
// second one was used.
TEST(UIManager, MainWindowComesFromTheFirstMainElement)
{
    LoadedSkin skin{TestSkinXml(), TestSkinPictures()};
    ASSERT_TRUE(skin.loaded);
    CXMLDibWnd* main = skin.ui->CreateMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(skin.ui->GetMainWnd(), main);
    CRect rc;
    main->GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(100, 100)); // "width" and "height" default to 100
    CString title;
    main->GetWindowText(title);
    EXPECT_EQ(title, "Orvik Test");
    EXPECT_TRUE(main->GetExStyle() & WS_EX_APPWINDOW);
    // Also deletes the object, so "main" must not be used afterwards.
    main->DestroyWindow();
}

// With no class table at all, the lookups give null and the splash start succeeds without a
// window, all without a message, unlike a dialog class missing from an existing table.
TEST(UIManager, SkinWithoutWindowClassesStillMakesItsMainWindow)
{
    LoadedSkin skin{"<skin><main class=\"mainwnd\" width=\"120\" height=\"80\"/></skin>"};
    ASSERT_TRUE(skin.loaded);
    MessageBoxRecorder boxes;
    EXPECT_EQ(skin.ui->CreateCustomWindow("toolwnd", nullptr), nullptr);
    EXPECT_EQ(skin.ui->CreateDialogByClass("DLG_ABOUT", nullptr), nullptr);
    EXPECT_TRUE(skin.ui->StartSplash());
    EXPECT_EQ(skin.ui->GetSplashWnd(), nullptr);
    EXPECT_TRUE(boxes.texts.empty());
    CXMLDibWnd* main = skin.ui->CreateMainWindow();
    ASSERT_NE(main, nullptr);
    CRect rc;
    main->GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(120, 80));
    main->DestroyWindow();
}

TEST(UIManager, DescriptionFailsWithoutIndexOrCurrentSkin)
{
    UiTempDir dir;
    // The archive can be listed and selected like any skin, since choosing opens nothing; the lack
    // of "index.xml" only shows when the description is loaded.
    WriteZip(dir.path / "leer.zip", {{"readme.txt", "x"}});
    CSkinManager skins;
    skins.SetProgramFolder(dir.path.c_str());
    ProfileWriteString("Settings", "SkinDataPath", "");
    ProfileWriteString("Settings", "CurrentSkin", "leer");
    skins.LoadSettings();
    CXMLUIManager ui;
    EXPECT_FALSE(ui.LoadSkinDescription()); // no current skin yet
    ASSERT_TRUE(skins.LoadSkins() && skins.SelectCurrentSkin());
    EXPECT_FALSE(ui.LoadSkinDescription()); // no "index.xml"
    // Without a loaded description there is no main element to build from, so the result is null.
    EXPECT_EQ(ui.CreateMainWindow(), nullptr);
}

// Works through three stages: no thread factory, which fails with a message; a factory whose
// thread finds no window class and ends quietly; and both registered, which shows the window. The
// order matters, as each stage adds one registration to the one before.
TEST(UIManager, SplashWindowIsShownOnTheUiThreadAndClosed)
{
    LoadedSkin skin{TestSkinXml(), TestSkinPictures()};
    ASSERT_TRUE(skin.loaded);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(skin.ui->StartSplash()); // no splash thread is in: none can be started
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Failed to create splash screen"});
    CXMLUIManager::SetSplashThreadFactory([]() -> CSplashThreadBase* { return new PlainSplashThread; });
    boxes.texts.clear();
    EXPECT_TRUE(skin.ui->StartSplash()); // the window's class is not in: the thread ends quietly
    EXPECT_EQ(skin.ui->GetSplashWnd(), nullptr);
    EXPECT_TRUE(boxes.texts.empty());
    CXMLUIManager::RegisterCustomWindow("splashwnd", plainWindow);
    skin.ui->SetSplashTime(30);
    DWORD start = GetTickCount();
    EXPECT_TRUE(skin.ui->StartSplash());
    // StartSplash returns only after the splash time has passed. The unsigned difference stays
    // right even if the tick count wraps round in between.
    EXPECT_GE(GetTickCount() - start, 30u);
    HWND splash = skin.ui->GetSplashWnd();
    ASSERT_TRUE(IsWindow(splash));
    EXPECT_TRUE(IsWindowVisible(splash));
    // The middle of the 50 x 30 window, which its single colour unit fills with red.
    EXPECT_EQ(WindowPixel(splash, 25, 15), kRed);
    skin.ui->CloseSplash();
    EXPECT_FALSE(IsWindow(splash));
    // A second close finds no window and must do nothing.
    skin.ui->CloseSplash();
    CXMLUIManager::RegisterCustomWindow("splashwnd", nullptr);
    CXMLUIManager::SetSplashThreadFactory(nullptr);
}

// Only the mode being left and the mode being entered decide: entering 5 from anything but 6
// applies, and leaving 5 for anything but 6 clears. So 5 to 2 clears once, but 3 to 6 to 5 does
// nothing, although editing had been left for other modes in between.
TEST(UIManager, ModeChangesClearOrApplyTheUndoStateByTheirRules)
{
    CXMLUIManager ui;
    int clears = 0, applies = 0;
    ui.SetUndoHooks([&] { ++clears; }, [&] { ++applies; });
    EXPECT_EQ(ui.GetMode(), 1);
    struct Step
    {
        int to;
        // Running totals, not counts for the single step: the last row's 2 and 2 cover the whole
        // sequence.
        int clears, applies; // after the step
    } steps[] = {
        {1, 0, 0},                       // the current mode again: nothing
        {5, 0, 1},                       // entering editing from the wizard applies the pending choice
        {6, 0, 1},                       // editing to picture editing keeps the history
        {5, 0, 1},                       // and back, from 6, neither clears nor applies
        {5, 0, 1}, {2, 1, 1},            // leaving editing for anything but 6 clears
        {3, 1, 1}, {6, 1, 1}, {5, 1, 1}, // from 6: nothing
        {4, 2, 1}, {5, 2, 2},
    };
    for (const Step& s : steps) {
        ui.SetMode(s.to);
        EXPECT_EQ(ui.GetMode(), s.to);
        EXPECT_EQ(clears, s.clears) << "to " << s.to;
        EXPECT_EQ(applies, s.applies) << "to " << s.to;
    }
    EXPECT_EQ(ui.GetDrawToolPos(), CPoint(200, 150));
    // The rectangle starts at the draw tool position and is 120 wide and 220 high.
    EXPECT_EQ(ui.GetPictureHistoryRect(), CRect(200, 150, 320, 370));
    EXPECT_EQ(CXMLUIManager::GetDefaultGridSpacing(), 100);
    EXPECT_EQ(CXMLUIManager::GetDefaultBackgroundColor(), RGB(255, 255, 255));
}

} // namespace

// The 3 x 2 picture has rows of 12 bytes, so the file is 54 + 24 = 78 bytes long. The block leaves
// out the 14-byte file header and holds 64, starting with the info header.
TEST(ChildWindow, LoadDibFileReadsTheFileAfterItsHeaderAndPointsAtTheBits)
{
    UiTempDir dir;
    const fs::path path = dir.path / "bild.bmp";
    const std::string bmp = MakeBmp(3, 2, [](int x, int) { return x == 0 ? kRed : kGreen; });
    std::ofstream(path, std::ios::binary) << bmp;
    // The function takes over this handle and puts a new one in its place, so the test frees only
    // the block it gets back.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4); // an earlier block is replaced
    HPALETTE palette = nullptr;
    BYTE* bits = nullptr;
    ASSERT_TRUE(CXMLDibWnd::LoadDIBFile(path.c_str(), &block, &palette, &bits));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), bmp.size() - 14);
    EXPECT_EQ(palette, nullptr); // 24 bits: no colour table
    const auto* bih = static_cast<const BITMAPINFOHEADER*>(GlobalLock(block));
    EXPECT_EQ(bih->biWidth, 3);
    // With no colour table, the pixels follow straight after the 40-byte info header.
    EXPECT_EQ(bits, reinterpret_cast<const BYTE*>(bih) + 40);
    // Pixels are stored as blue, green, red, so the third byte is the red part, 200 in kRed.
    EXPECT_EQ(bits[2], 200); // the bottom row's first pixel, red
    GlobalUnlock(block);
    GlobalFree(block);
    // The block has just been freed; a stale handle passed to the next call would be taken for an
    // earlier block to replace.
    block = nullptr;
    EXPECT_FALSE(CXMLDibWnd::LoadDIBFile((dir.path / "fehlt.bmp").c_str(), &block, &palette, &bits));
    // 30 bytes hold the file header and only 16 of the info header's 40, so the file opens but
    // can't be read in full.
    std::ofstream(dir.path / "kaputt.bmp", std::ios::binary) << bmp.substr(0, 30);
    EXPECT_FALSE(CXMLDibWnd::LoadDIBFile((dir.path / "kaputt.bmp").c_str(), &block, &palette, &bits));
    // Neither the absent file nor the cut one may leave a block behind for the caller to free.
    EXPECT_EQ(block, nullptr);
}
