/*
 * Sends mouse, key and button messages to an owner-drawn check box and checks its tick, the image
 * it shows and the clicks its owner receives. The fixture registers the program's resources before
 * the box is constructed; tests then call Make to create the window and drive it through the short
 * helpers. BM_GETCHECK gives the tick and GetState the image, and the two are read apart because a
 * held press changes only the image. The last test reads drawn pixels.
 */
#include "support/WindowTestKit.h"
#include "UiTestSupport.h"

#include "res/resource.h"
#include "ui/FlatCheckBox.h"

#include <gtest/gtest.h>

#include <algorithm>

void RegisterProgramResources(HMODULE module);

namespace {

// The strip is loaded when the check box is constructed.
struct ProgramResources
{
    ProgramResources()
    {
        static bool done = false;
        if (!done) RegisterProgramResources(nullptr);
        done = true;
    }
};

struct FlatCheckFixture : ::testing::Test
{
    // Must stay declared above box: members are constructed in order, and the constructor of box
    // already needs the resources.
    ProgramResources resources;
    RecordingOwner parent;
    CFlatCheckBox box{IDB_FLATCHECK, 13};
    void Make(DWORD exStyle = 0, DWORD style = 0)
    {
        box.SetText("Diese Meldung nicht mehr anzeigen");
        ASSERT_TRUE(box.CreateEx(exStyle, WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | style,
                                 RECT{10, 10, 260, 30}, &parent, 336));
        box.UpdateWindow();
    }
    void Down(int x = 5, int y = 10) { box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Move(int x, int y) { box.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Up(int x = 5, int y = 10) { box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    void Key(UINT msg, UINT vk) { box.SendMessage(msg, vk, 0); }
    int Clicks()
    {
        return int(std::count_if(parent.got.begin(), parent.got.end(), [](const OwnerMessage& s) {
            // WM_COMMAND carries the notification code in the high word and the control id, 336
            // here, in the low word.
            return s.message == WM_COMMAND && HIWORD(s.wParam) == BN_CLICKED && LOWORD(s.wParam) == 336;
        }));
    }
    int Check() { return int(box.SendMessage(BM_GETCHECK)); }
};

TEST_F(FlatCheckFixture, AClickTogglesShowsThePressedImageAndReachesTheOwner)
{
    Make();
    // The box was created as BS_AUTOCHECKBOX but must report the owner-drawn type.
    EXPECT_EQ(box.GetStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW));
    EXPECT_EQ(box.GetState(), CFlatCheckBox::Unticked);
    Down();
    EXPECT_EQ(box.GetState(), CFlatCheckBox::UntickedPressed);
    Up();
    EXPECT_EQ(Check(), BST_CHECKED);
    EXPECT_EQ(box.GetState(), CFlatCheckBox::Ticked);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(FlatCheckFixture, ReleasingOutsideLeavesTheStateAndShowsThePlainImage)
{
    Make();
    Down();
    // An x of 400 lies outside the 250 wide box. The pressed image goes while the pointer is out
    // and returns when it comes back with the button still down.
    Move(400, 10);
    EXPECT_EQ(box.GetState(), CFlatCheckBox::Unticked);
    Move(6, 10);
    EXPECT_EQ(box.GetState(), CFlatCheckBox::UntickedPressed);
    Move(400, 10);
    Up(400, 10);
    EXPECT_EQ(Check(), BST_UNCHECKED);
    EXPECT_EQ(box.GetState(), CFlatCheckBox::Unticked);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(FlatCheckFixture, ADoubleClickCountsAsTwoClicks)
{
    Make();
    Down();
    Up();
    MSG m{};
    m.hwnd = box.m_hWnd;
    m.message = WM_LBUTTONDBLCLK;
    m.wParam = MK_LBUTTON;
    m.lParam = MAKELPARAM(5, 10);
    // The double-click is rewritten in place as a plain press and not consumed, so the second
    // click toggles again: ticked, then unticked, with two notifications.
    EXPECT_FALSE(box.PreTranslateMessage(&m));
    EXPECT_EQ(m.message, UINT(WM_LBUTTONDOWN));
    box.SendMessage(m.message, m.wParam, m.lParam);
    Up();
    EXPECT_EQ(Check(), BST_UNCHECKED);
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(FlatCheckFixture, SpaceTogglesUnlessAnotherKeyCameBetween)
{
    Make();
    Key(WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(box.GetState(), CFlatCheckBox::UntickedPressed);
    Key(WM_KEYUP, VK_SPACE);
    EXPECT_EQ(Check(), BST_CHECKED);
    EXPECT_EQ(box.GetState(), CFlatCheckBox::Ticked);

    Key(WM_KEYDOWN, VK_SPACE);
    // Another key while space is held cancels the press, so the release of space that follows
    // toggles nothing.
    Key(WM_KEYDOWN, 'A');
    EXPECT_EQ(box.GetState(), CFlatCheckBox::Ticked);
    Key(WM_KEYUP, VK_SPACE);
    EXPECT_EQ(Check(), BST_CHECKED);
}

TEST_F(FlatCheckFixture, SetCheckTakesOnlyOneAsTickedAndDisabledImagesFollow)
{
    Make();
    const struct
    {
        WPARAM check;
        int result;
        int state;
    } cases[] = {{1, BST_CHECKED, CFlatCheckBox::Ticked},
                 {2, BST_UNCHECKED, CFlatCheckBox::Unticked},
                 {1, BST_CHECKED, CFlatCheckBox::Ticked}};
    // The value 2, BST_INDETERMINATE, counts as unticked; it follows a ticked case, so it has a
    // tick to clear.
    for (const auto& c : cases) {
        EXPECT_EQ(box.SendMessage(BM_SETCHECK, c.check), 0);
        EXPECT_EQ(Check(), c.result);
        EXPECT_EQ(box.GetState(), c.state);
    }
    box.EnableWindow(FALSE);
    EXPECT_EQ(box.GetState(), CFlatCheckBox::TickedDisabled);
    box.SendMessage(BM_SETCHECK, 0);
    EXPECT_EQ(box.GetState(), CFlatCheckBox::UntickedDisabled);
    box.EnableWindow(TRUE);
    EXPECT_EQ(box.GetState(), CFlatCheckBox::Unticked);
}

TEST_F(FlatCheckFixture, BoxStandsLeftOrRightWithTheBackgroundThroughItsMagenta)
{
    Make(WS_EX_RIGHT);
    EXPECT_TRUE(box.IsBoxRight());
    const RECT& f = box.GetFocusRect();
    // 250 less the 13 for the box and a gap of 6 is 231; with one pixel of slack the right edge
    // may reach 232.
    EXPECT_LE(f.right, 250 - 13 - 6 + 1); // caption ends left of the box
    EXPECT_GT(f.left, 13);
    box.Invalidate();
    box.UpdateWindow();
    // the box image lies at the right end; no magenta of the strip shows
    bool magenta = false, boxPixels = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 250; ++x) {
            COLORREF c = WindowPixel(box.m_hWnd, x, y);
            magenta |= c == RGB(255, 0, 255);
            // The box image takes the last 13 columns, 237 to 249; one pixel there unlike the grey
            // background shows that it was drawn.
            if (x >= 237 && c != RGB(197, 196, 195)) boxPixels = true;
        }
    EXPECT_FALSE(magenta);
    EXPECT_TRUE(boxPixels);
    EXPECT_EQ(WindowPixel(box.m_hWnd, 2, 10), RGB(197, 196, 195));
}

} // namespace
