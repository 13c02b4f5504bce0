/*
 * Builds skin buttons, menus and dialogs from small pieces of XML, drives them with window
 * messages and checks what their parent window hears about it. The Buttons fixture supplies the
 * loaded skin, a recording parent and the XML elements, and takes them all down again after a
 * test. Notifications of the buttons are posted, not sent, so a test has to run the message loop
 * with PumpFor before it reads the parent's notes. Modal parts, a popup menu or a dialog, are
 * answered by a timer that is started before they open.
 */
#include "TestSkin.h"

#include "core/XmlHelpers.h"
#include "platform/user/Menu.h"
#include "res/resource.h"
#include "ui/InsertCDDlg.h"
#include "ui/OwnerDrawMenu.h"
#include "ui/ShapedBitmapButton.h"
#include "ui/SkinMenu.h"
#include "ui/XMLAniButton.h"
#include "ui/XMLCheckButton.h"
#include "ui/XMLDialog.h"
#include "ui/XMLMenuTextButton.h"
#include "ui/XMLRadioButton.h"
#include "ui/XMLRadioGroupWnd.h"
#include "ui/XMLSliderButton.h"
#include "ui/XMLEdit.h"
#include "ui/XMLSpinButton.h"
#include "ui/XMLTextBitmapButton.h"
#include "ui/XMLTimerBitmapButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

void RegisterProgramResources(HMODULE module);

namespace {

// Four states of a 20 x 10 button, one colour each; the pressed state has a shape.
const char* kButtonSkin = R"(<skin><wndclasses>
  <dlg CLASS="DLG_TEST" caption="Prüfen" width="120" height="80" title="true">
    <ZONES><s><unit type="color" src="3289650" left="0" top="0" width="120" height="80" zonedll="" zonefn="Stretch"/></s></ZONES>
    <bmpbutton id="1000" left="5" top="5" width="20" height="10" dll="orvikskin.dll" function="Count" tooltip="Zählen"/>
    <bmpbutton id="1000" left="30" top="5" width="20" height="10" dll="OrvikSkin" function="count"/>
    <bmpbutton id="1001" left="55" top="5" width="20" height="10" dll="foreign.dll" function="Count"/>
    <bmpbutton id="999" left="80" top="5" width="20" height="10" dll="orvikskin" function="Count"/>
    <window id="20" left="5" top="40" width="10" height="10" tooltip="Fenster"/>
    <window id="21" type="custom" class="nosuchwnd" left="5" top="40" width="10" height="10"/>
    <other id="22"/>
  </dlg>
</wndclasses>
<resources>
  <menu id="Look" height="18" separatorheight="4"><ZONES>
    <n><unit type="color" src="16777215" left="0" top="0" width="88" height="18" zonedll="" zonefn="Stretch"/></n>
    <h><unit type="color" src="255" left="0" top="0" width="88" height="18" zonedll="" zonefn="Stretch"/></h>
    <s><unit type="color" src="0" left="0" top="0" width="88" height="4" zonedll="" zonefn="Stretch"/></s>
  </ZONES></menu>
  <menu id="LOOK" height="30"/>
</resources></skin>)";

// Makes a 20 x 10 button element with one zone for each of the states n, h, p and d. The extra
// text lands among the attributes of the start tag, inner after the ZONES element, and the tag is
// written twice, so it must be a plain element name.
std::string buttonXml(const char* tag, int id, const char* extra = "", const char* inner = "")
{
    // The whole element has to fit into 2047 characters. snprintf cuts off what is longer, and the
    // end tag would be lost first.
    char buf[2048];
    snprintf(buf, sizeof buf, R"(<%s id="%d" left="10" top="10" width="20" height="10" %s><ZONES>
      <n><unit type="color" src="255" left="0" top="0" width="20" height="10" zonedll="" zonefn="Stretch"/></n>
      <h><unit type="color" src="65280" left="0" top="0" width="20" height="10" zonedll="" zonefn="Stretch"/></h>
      <p><unit src="shape.bmp" transparentcolor="16711935" left="0" top="0" width="20" height="10" zonedll="" zonefn="Stretch"/></p>
      <d><unit type="color" src="8421504" left="0" top="0" width="20" height="10" zonedll="" zonefn="Stretch"/></d>
    </ZONES>%s</%s>)",
             tag, id, extra, inner, tag);
    return buf;
}

// A parent that records the commands and scroll messages it gets.
class CRecorder : public CWnd
{
public:
    struct Note
    {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    // In order of arrival; a test clears it when it wants to count from zero again.
    std::vector<Note> notes;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // TRUE marks the command as handled, so the base class does not look for another handler.
        notes.push_back({WM_COMMAND, wParam, lParam});
        return TRUE;
    }
    // Scroll messages and WM_USER + 212 are noted here and answered with 0. WM_COMMAND is left to
    // the base class, which passes it to OnCommand, so a command is noted once and not twice.
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == WM_HSCROLL || m == WM_VSCROLL || m == WM_USER + 212) {
            notes.push_back({m, w, l});
            return 0;
        }
        return CWnd::WindowProc(m, w, l);
    }
    // Gives the high words of the noted commands only, in order; scroll notes are skipped. A
    // command with wParam MAKEWPARAM(42, 5) yields 5.
    std::vector<WORD> codes() const
    {
        std::vector<WORD> c;
        for (auto& n : notes)
            if (n.msg == WM_COMMAND) c.push_back(HIWORD(n.wParam));
        return c;
    }
};

struct Buttons : ::testing::Test
{
    // Declared before the parent, so the skin is destroyed after it. The left ten columns of
    // shape.bmp carry the key colour, which gives the pressed state its shape; ani00 to ani02 are
    // the three frames of the animated radio button.
    LoadedSkin skin{kButtonSkin,
                    {{"shape.bmp", MakeBmp(20, 10, [](int x, int) { return x < 10 ? kKey : kRed; })},
                     {"ani00.bmp", SolidBmp(20, 10, kRed)},
                     {"ani01.bmp", SolidBmp(20, 10, kGreen)},
                     {"ani02.bmp", SolidBmp(20, 10, kBody)},
                     {"aniD.bmp", SolidBmp(20, 10, RGB(9, 9, 9))}}};
    CRecorder parent;
    std::vector<IXMLDocument*> docs;
    std::vector<IXMLElement*> elems;

    void SetUp() override
    {
        // The fixture is built anew for each test, but the program's resources are registered once
        // per process; the static flag carries that over.
        static bool resources = false;
        if (!resources) RegisterProgramResources(nullptr);
        resources = true;
        ASSERT_TRUE(skin.loaded);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Eltern", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                    nullptr));
    }
    void TearDown() override
    {
        // The parent goes first and takes its child windows with it, then the elements and last
        // the documents. This way no button outlives the XML it was built from, and no element
        // outlives its document.
        parent.DestroyWindow();
        for (auto* e : elems) e->Release();
        for (auto* d : docs) d->Release();
    }
    // The root element of a document (both released with the fixture).
    IXMLElement* element(const std::string& xml)
    {
        // The block holds exactly the text without a terminating zero, which is why the size is
        // handed over along with it.
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, xml.size());
        memcpy(GlobalLock(h), xml.data(), xml.size());
        GlobalUnlock(h);
        IXMLDocument* d = XmlLoadFromMemory(h, DWORD(xml.size()));
        // The block is freed as soon as the document is loaded, so the document must not point
        // into it.
        GlobalFree(h);
        docs.push_back(d);
        IXMLElement* e = XmlGetRoot(d);
        elems.push_back(e);
        return e;
    }
    // Sends both messages straight to the window, then pumps for 20 ms so that the posted
    // notification arrives before the caller looks. The default point (15, 5) lies in the right
    // half of the button, the part that remains when the pressed shape cuts away the left one.
    void click(CWnd* w, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP, int x = 15, int y = 5)
    {
        w->SendMessage(down, 0, MAKELPARAM(x, y));
        w->SendMessage(up, 0, MAKELPARAM(x, y));
        PumpFor(20);
    }
    // Paints the button at once and only then asks for its state, so the answer belongs to the
    // latest change and not to an earlier paint.
    int drawnState(CXMLBitmapButton* b)
    {
        b->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return b->GetState();
    }
};

TEST_F(Buttons, ReleasesNotifyWithCodeZeroForLeftAndFiveForRight)
{
    auto* b = CXMLBitmapButton::CreateFromXML(&parent, element(buttonXml("bmpbutton", 42)), true);
    ASSERT_NE(b, nullptr);
    click(b);
    click(b, WM_RBUTTONDOWN, WM_RBUTTONUP);
    // Pressed on the button, released outside: still a click.
    b->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    // The point is far outside the 20 x 10 button.
    b->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(500, 500));
    PumpFor(20);
    // The left click gives 0, the right click 5, and the press that ends outside gives 0 again.
    EXPECT_EQ(parent.codes(), (std::vector<WORD>{0, 5, 0}));
    for (auto& n : parent.notes) {
        // The standard layout of a control's notification: the id in the low word of wParam, the
        // window handle in lParam.
        EXPECT_EQ(LOWORD(n.wParam), 42);
        EXPECT_EQ(n.lParam, (LPARAM)b->m_hWnd);
    }
}

// The state numbers follow the order of the zones: 0 normal, 1 under the mouse, 2 pressed, 3
// disabled.
TEST_F(Buttons, DrawingStatesFollowPushFocusHoverAndEnabling)
{
    auto* b = CXMLBitmapButton::CreateFromXML(&parent, element(buttonXml("bmpbutton", 43)), true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetStateCount(), 4);
    EXPECT_EQ(drawnState(b), 0);
    // Pushes the button without any mouse message, so neither hover nor capture plays a part.
    b->SendMessage(BM_SETSTATE, TRUE);
    EXPECT_EQ(drawnState(b), 2);
    // The pressed state's shape became the window region: the keyed left half is cut away.
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, and returns ERROR when the window
    // has none. A result other than ERROR therefore shows that drawing the pressed state has set
    // one.
    ASSERT_NE(b->GetWindowRgn(r), ERROR);
    EXPECT_FALSE(PtInRegion(r, 3, 5));
    EXPECT_TRUE(PtInRegion(r, 15, 5));
    DeleteObject(r);
    // The button is still pushed here, so state 3 shows that disabled wins over pressed.
    b->EnableWindow(FALSE);
    EXPECT_EQ(drawnState(b), 3);
    b->SendMessage(BM_SETSTATE, FALSE);
    b->EnableWindow(TRUE);
    EXPECT_EQ(drawnState(b), 0);
    // A disabled button does not highlight under the mouse.
    b->EnableWindow(FALSE);
    b->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(b->IsHover());
    b->EnableWindow(TRUE);
    b->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(b->IsHover());
    EXPECT_EQ(drawnState(b), 1);
    // No real pointer leaves the window, so the message that ends the hover is sent by hand.
    b->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(drawnState(b), 0);
}

TEST_F(Buttons, RepeatButtonNotifiesEveryFiftyMillisecondsWhileHeld)
{
    auto* b = CXMLTimerBitmapButton::CreateFromXML(&parent, element(buttonXml("timerbmpbutton", 44)), true);
    ASSERT_NE(b, nullptr);
    b->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    // 520 ms hold about ten periods of 50 ms. The bounds 8 and 11 leave room for timers that come
    // late and for one more at the edge.
    PumpFor(520);
    size_t held = parent.codes().size();
    EXPECT_GE(held, 8u);
    EXPECT_LE(held, 11u);
    b->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpFor(150);
    EXPECT_EQ(parent.codes().size(), held + 1); // one at release, none after
    // Released before the first tick: exactly one.
    parent.notes.clear();
    // The release follows the press without running the message loop, so no tick can come in
    // between. The 100 ms after it span two periods and would show a timer that had been left
    // running.
    click(b);
    PumpFor(100);
    EXPECT_EQ(parent.codes().size(), 1u);
}

TEST_F(Buttons, RadioGroupKeepsOneCheckedAndCheckButtonsToggle)
{
    auto* a = CXMLRadioButton::CreateFromXML(element(buttonXml("radiobutton", 50)), &parent);
    auto* b = CXMLRadioButton::CreateFromXML(element(buttonXml("radiobutton", 51)), &parent);
    ASSERT_TRUE(a && b);
    CXMLRadioGroupWnd group;
    group.AddMember(a);
    group.AddMember(b);
    // The link has two sides: the group lists its members, and each member is told its group. Both
    // are set up before the first click, since checking one button has to clear the other.
    CXMLRadioGroupWnd::TellMemberItsGroup(a, &group);
    CXMLRadioGroupWnd::TellMemberItsGroup(b, &group);
    ASSERT_EQ(a->GetGroup(), &group);
    click(a);
    click(b);
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_EQ(b->GetCheck(), 1);
    click(b); // clicking the checked one keeps it and still notifies
    EXPECT_EQ(b->GetCheck(), 1);
    // Three clicks, three notifications; the third one changed nothing and is reported all the
    // same.
    EXPECT_EQ(parent.codes().size(), 3u);
    // Checked under the mouse is state 3, not disabled.
    b->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(drawnState(b), 3);

    auto* c = CXMLCheckButton::CreateFromXML(element(buttonXml("checkbutton", 52)), &parent);
    ASSERT_NE(c, nullptr);
    // Drops the notes of the radio buttons, so that the count below is of the check button alone.
    parent.notes.clear();
    click(c);
    // A check button counts as checked with 2, where the radio buttons above use 1. A second click
    // brings it back to 0.
    EXPECT_EQ(c->GetCheck(), 2);
    EXPECT_EQ(drawnState(c), 2);
    click(c);
    EXPECT_EQ(c->GetCheck(), 0);
    EXPECT_EQ(parent.codes().size(), 2u);
    EXPECT_EQ(c->SetCheck(2), 0);
}

TEST_F(Buttons, AnimatedRadioPlaysItsFramesOnceThenStaysChecked)
{
    auto* w = CXMLAniRadioButton::CreateFromXML(
        &parent,
        element(
            R"(<aniradiobutton id="60" left="0" top="0" width="20" height="10" imagebase="ani" imagecount="3" timer="20"/>)"));
    // The function returns a more general pointer; the cast also proves that the right class was
    // made.
    auto* b = dynamic_cast<CXMLAniRadioButton*>(w);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetFrameCount(), 3);
    click(b);
    // The click has already pumped for 20 ms, yet the three frames are not through.
    EXPECT_TRUE(b->IsAnimating());
    PumpFor(200);
    EXPECT_FALSE(b->IsAnimating());
    // After the last frame the animation is back at frame 0, and the checked state alone tells
    // that the button was chosen.
    EXPECT_EQ(b->GetCurrentFrame(), 0);
    EXPECT_EQ(b->GetChecked(), 1);
    EXPECT_EQ(parent.codes(), (std::vector<WORD>{0})); // reported once, at the end
    // A click on the checked button still plays and reports.
    click(b);
    PumpFor(200);
    EXPECT_EQ(parent.codes().size(), 2u);
    EXPECT_EQ(b->GetChecked(), 1);
}

TEST_F(Buttons, SpinButtonTakesTheEditOfItsElementAsBuddy)
{
    auto* s = CXMLSpinButton::CreateFromXML(
        element(
            R"(<spinbutton id="70" left="40" top="0" width="12" height="14"><EDIT id="71" left="0" top="0" width="40" height="14" text="3"/></spinbutton>)"),
        &parent);
    // The nested EDIT becomes a child of the spin button's parent, not of the spin button, and is
    // tied to it as its buddy.
    ASSERT_NE(s, nullptr);
    auto* edit = dynamic_cast<CXMLEdit*>(s->GetBuddy());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetDlgCtrlID(), 71);
    EXPECT_EQ(edit->GetParent(), &parent);
    // The control itself must know the buddy too, not just the C++ object, because it is the
    // control that writes the number.
    EXPECT_EQ(HWND(s->SendMessage(UDM_GETBUDDY)), edit->m_hWnd);
    // The spin button writes its position into its buddy.
    s->SendMessage(UDM_SETRANGE32, 0, 10);
    s->SendMessage(UDM_SETPOS32, 0, 7);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "7");
    // Without a nested EDIT there is no buddy, and visible="false" leaves out WS_VISIBLE.
    auto* t = CXMLSpinButton::CreateFromXML(
        element(R"(<spinbutton id="72" left="40" top="20" width="12" height="14" visible="false"/>)"), &parent);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetBuddy(), nullptr);
    EXPECT_FALSE(t->GetStyle() & WS_VISIBLE);
}

// The width is the 20 from the XML plus what the caption needs beyond textminsize, and never less
// than 20. With a caption of 60 pixels and a minimum of 45, the button becomes 20 + 15 = 35 wide;
// with a minimum of 90 it stays at 20.
TEST_F(Buttons, TextButtonWidensExactlyByWhatTheCaptionNeedsBeyondItsMinimum)
{
    // The caption's width in the button's font, measured once.
    CSkinButtonText text;
    // The same attributes serve the measuring and the buttons below, otherwise the two widths
    // would not be comparable.
    const char* font = R"(fontsize="-12" fontname="Sans" textcolor="255" title="Übernehmen")";
    text.Read(element(std::string("<x ") + font + "/>"));
    int measured = text.Measure(parent.m_hWnd, "Übernehmen");
    // The width depends on the installed fonts, so the cases are given relative to it; here it is
    // only made sure that something was measured.
    ASSERT_GT(measured, 10);
    struct Case
    {
        int minimum;
        int width;
    } cases[] = {{measured, 20}, {measured - 1, 21}, {measured - 15, 35}, {measured + 30, 20}};
    int id = 80;
    for (const Case& c : cases) {
        std::string extra = std::string(font) + " textminsize=\"" + std::to_string(c.minimum) + "\"";
        auto* b = CXMLTextBitmapButton::CreateFromXML(&parent, element(buttonXml("textbmpbutton", id++, extra.c_str())),
                                                      true);
        ASSERT_NE(b, nullptr);
        CRect rc;
        b->GetWindowRect(&rc);
        // GetWindowRect answers in screen coordinates, the XML in those of the parent. The button
        // grows to the right, its left edge stays at 10.
        parent.ScreenToClient(&rc);
        EXPECT_EQ(rc.Width(), c.width) << c.minimum;
        EXPECT_EQ(rc.left, 10);
        EXPECT_EQ(b->GetDesignSize().cx, c.width);
    }
}

TEST_F(Buttons, SliderMapsPixelsToValuesAndBackAndStopsAtTheEnds)
{
    // The thumb in a track window, whose parent gets the scroll messages.
    CWnd track;
    // With 150 pixels the track has room for the 20 pixel thumb even at its last position, 120.
    ASSERT_TRUE(track.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 150, 20}, &parent, 90));
    auto* s = CXMLSliderButton::CreateFromXML(&track, element(buttonXml("sliderbutton", 91)));
    ASSERT_NE(s, nullptr);
    s->SetRange(0, 100);
    // 101 values on 101 pixels make one pixel per value, so pixel 50 is value 50. Pixel 101 would
    // be value 101 and is held at 100, as is everything further right.
    s->SetPixelRange(0, 101);
    struct
    {
        int pixel, value;
    } toValue[] = {{0, 0}, {50, 50}, {101, 100}, {200, 100}, {1, 1}};
    for (auto& c : toValue) EXPECT_EQ(s->ValueFromPixel(c.pixel), c.value) << c.pixel;
    s->SetRange(10, 19);
    // Ten values share 100 pixels, ten for each. Value 15 therefore sits at 20 + 5 * 10 = 70, and
    // going to a pixel and back must return the same value.
    s->SetPixelRange(20, 120);
    for (int v = 10; v <= 19; ++v) EXPECT_EQ(s->ValueFromPixel(s->PixelFromValue(v)), v);
    EXPECT_EQ(s->PixelFromValue(10), 20);
    EXPECT_EQ(s->PixelFromValue(15), 70);

    s->SetPos(15);
    CRect rc;
    s->GetWindowRect(&rc);
    track.ScreenToClient(&rc);
    EXPECT_EQ(rc.left, 70);
    // Outside the range: the position clamps, the thumb shows the clamped value, nothing is posted.
    s->SetPosAndNotify(40);
    EXPECT_EQ(s->GetPos(), 19);
    s->GetWindowRect(&rc);
    track.ScreenToClient(&rc);
    EXPECT_EQ(rc.left, s->PixelFromValue(19));
    EXPECT_NE(rc.left, 70);
    PumpFor(20);
    EXPECT_TRUE(parent.notes.empty());

    // Dragged far past the right end: stops at the maximum pixel; reported only at release.
    s->SetNotifyWhileDragging(false);
    s->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    s->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, 5));
    s->GetWindowRect(&rc);
    track.ScreenToClient(&rc);
    // The thumb may go to the last pixel of its range, 120, and the value there is still the
    // maximum, 19.
    EXPECT_EQ(rc.left, 120);
    EXPECT_EQ(s->GetPos(), 19);
    s->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpFor(20);
    // The scroll message looks like one from a scroll bar: the code in the low word, the position
    // in the high word, and as sender the track and not the thumb.
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0].msg, (UINT)WM_HSCROLL);
    EXPECT_EQ(LOWORD(parent.notes[0].wParam), SB_THUMBTRACK);
    EXPECT_EQ(HIWORD(parent.notes[0].wParam), 19);
    EXPECT_EQ(parent.notes[0].lParam, (LPARAM)track.m_hWnd);
    // The track is a local object and is gone before TearDown destroys the parent, so its window
    // must be closed here.
    track.DestroyWindow();
}

TEST_F(Buttons, ShapedButtonReactsOnlyInsideItsHitRegion)
{
    auto* b = new CShapedBitmapButton;
    ASSERT_TRUE(b->Create(WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | WS_CLIPSIBLINGS, RECT{0, 0, 40, 40},
                          &parent, 95));
    // The hit region is four pixels smaller all round than the visible shape, so the rim can be
    // seen but not clicked.
    HRGN shape = CreateEllipticRgn(0, 0, 40, 40), hit = CreateEllipticRgn(4, 4, 36, 36);
    b->SetShape(shape, hit, TRUE);
    DeleteObject(shape); // the button has its own copies
    DeleteObject(hit);
    // A missing bitmap is reported by the return value alone; the button goes on reacting to the
    // mouse without one.
    EXPECT_FALSE(b->LoadBitmaps("NOSUCHBITMAP"));
    EXPECT_TRUE(b->HitTest({20, 20}));
    // The corner (1, 1) is about 27 pixels from the centre, outside both circles, whose radii are
    // 20 and 16.
    EXPECT_FALSE(b->HitTest({1, 1}));
    click(b, WM_LBUTTONDOWN, WM_LBUTTONUP, 1, 1); // the transparent corner
    EXPECT_TRUE(parent.notes.empty());
    // Pressed inside, dragged out: unpushed; released outside: nothing.
    b->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(20, 20));
    EXPECT_TRUE(b->SendMessage(BM_GETSTATE) & BST_PUSHED);
    b->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_FALSE(b->SendMessage(BM_GETSTATE) & BST_PUSHED);
    b->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    PumpFor(20);
    EXPECT_TRUE(parent.notes.empty());
    click(b, WM_LBUTTONDOWN, WM_LBUTTONUP, 20, 20);
    click(b, WM_RBUTTONDOWN, WM_RBUTTONUP, 20, 20);
    EXPECT_EQ(parent.codes(), (std::vector<WORD>{0, 5}));
    // The window is destroyed before its object, which the test made and must delete itself.
    b->DestroyWindow();
    delete b;
}

// A menu resource of the test: items 101 and 102, a separator, 8001 that is not passed on, a menu
// command of the program's resources (32861) and one of the class library's own (0xE141).
const MenuItemTemplate kItems[] = {{"Eins", 101, 0, 0, 0, 0, 0, nullptr},
                                   {"", 0, MF_SEPARATOR, MFT_SEPARATOR, 0, 0, 0, nullptr},
                                   {"Acht", 8001, 0, 0, 0, 0, 0, nullptr},
                                   {"Zwei", 102, 0, 0, 0, 0, 0, nullptr},
                                   {"Web", 32861, 0, 0, 0, 0, 0, nullptr},
                                   {"Ende", 0xE141, 0, 0, 0, 0, 0, nullptr}};
// The 6 is the number of entries in kItems and has to change with it; in the same way the 1 in
// kMenu counts this table.
const MenuItemTemplate kPopup[] = {{"Menü", 0, MF_POPUP, 0, 0, 0, 6, kItems}};
const MenuTemplate kMenu{FALSE, 1, kPopup};

// Sends the keys to an open popup menu. It has to be called before the click that opens the menu,
// because the menu runs its own message loop and the timer fires inside it. The keys are copied
// into the timer's function, as this call has long returned by then.
void choose(std::vector<int> keys)
{
    QTimer::singleShot(30, [keys] {
        for (int k : keys) {
            QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
            // The popup is looked up again for each key because a key may close it; without a
            // popup the key is dropped.
            if (QWidget* popup = QApplication::activePopupWidget()) QApplication::sendEvent(popup, &down);
        }
    });
}

TEST_F(Buttons, SkinMenusAndMenuButtonsPassChosenCommandsOn)
{
    // The entry is static and the tables it points to are constants of the file, so they stay
    // valid after the test.
    static const ResourceEntry entry{4 /* RT_MENU */, nullptr, 0, "SKINTESTMENU", &kMenu, sizeof kMenu};
    AfxRegisterResources(&entry, 1);
    // The first of two looks with the same name, without case.
    auto* look = dynamic_cast<CSkinMenu*>(skin.ui->FindMenu("look"));
    ASSERT_NE(look, nullptr);
    // The height 18 tells the first look from the second, which has 30.
    EXPECT_EQ(look->GetItemHeight(), 18);
    EXPECT_EQ(look->GetSeparatorHeight(), 4);
    EXPECT_EQ(look->GetStateCount(), 3);

    // Owner-drawn items keep their ids; a sub-menu entry stays as it is.
    COwnerDrawMenu m;
    m.CreatePopupMenu();
    m.AppendMenu(MF_STRING, 101, "Eins");
    m.AppendMenu(MF_SEPARATOR);
    m.AppendMenu(MF_POPUP, (UINT_PTR)CreatePopupMenu(), "Mehr");
    m.MakeOwnerDraw();
    EXPECT_TRUE(m.GetMenuState(0, MF_BYPOSITION) & MF_OWNERDRAW);
    EXPECT_EQ(m.GetItemId(0), 101u);
    EXPECT_TRUE(m.GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(m.GetMenuState(1, MF_BYPOSITION) & MF_OWNERDRAW);
    EXPECT_FALSE(m.GetMenuState(2, MF_BYPOSITION) & MF_OWNERDRAW);
    // Destroys the sub-menu as well, since it belongs to this menu.
    m.DestroyMenu();

    // The second button names a look that does not exist; its menu must pass on the same commands.
    const char* keys[] = {R"(menuid="SKINTESTMENU" menures="Look" textminsize="100")",
                          R"(menuid="SKINTESTMENU" menures="nosuchlook" textminsize="100")"};
    int id = 110;
    for (const char* extra : keys) {
        auto* b = CXMLMenuTextButton::CreateFromXML(&parent, element(buttonXml("menubutton", id++, extra)), true);
        ASSERT_NE(b, nullptr);
        // The item reached with so many Down keys, and what the parent gets: no click of the
        // button's own, just the command, or nothing.
        const struct
        {
            int downs;
            UINT passed;
        } rows[] = {{1, 101}, {2, 0}, {4, 32861}, {5, 0}};
        for (const auto& r : rows) {
            parent.notes.clear();
            std::vector<int> keys(size_t(r.downs), Qt::Key_Down);
            keys.push_back(Qt::Key_Return);
            // Before the click, which does not return until the menu is closed.
            choose(keys);
            click(b);
            PumpFor(50);
            if (!r.passed) {
                EXPECT_TRUE(parent.notes.empty()) << extra << " " << r.downs;
                continue;
            }
            ASSERT_EQ(parent.notes.size(), 1u) << extra << " " << r.downs;
            EXPECT_EQ(parent.notes[0].wParam, r.passed);
            EXPECT_EQ(parent.notes[0].lParam, 0);
        }
    }
}

// The registered function captures nothing, so it cannot reach the locals of the test and reports
// through these two variables.
int g_calls = 0;
std::vector<CXMLDialog*> g_dialogs;

TEST_F(Buttons, XmlDialogBuildsItsChildrenAndCallsBuiltInFunctions)
{
    // The buttons of the skin write this name as orvikskin.dll with Count and as OrvikSkin with
    // count. Both must find it, so neither case nor the ending .dll matters.
    RegisterSkinDialogFunction("OrvikSkin", "Count", [](CWinApp*, CXMLDialog* d) {
        ++g_calls;
        g_dialogs.push_back(d);
    });
    auto* dlg = dynamic_cast<CXMLDialog*>(skin.ui->CreateDialogByClass("DLG_TEST", &parent));
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->Create(IDD_XMLDIALOG, &parent));
    CRect rc;
    dlg->GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 120);
    EXPECT_EQ(rc.Height(), 80);
    CString caption;
    dlg->GetWindowText(caption);
    EXPECT_EQ(caption, "Prüfen");
    EXPECT_TRUE(dlg->GetStyle() & WS_CAPTION);
    // Four buttons and the plain window; the unknown custom class and the unknown tag make nothing.
    EXPECT_EQ(dlg->GetChildren().size(), 5u);
    // Only the first button and the plain window have a tooltip text, so the window's comes
    // second.
    ASSERT_EQ(dlg->GetTools().size(), 2u);
    EXPECT_EQ(dlg->GetTools()[1].text, "Fenster");
    EXPECT_EQ(dlg->SendMessage(WM_NCHITTEST, 0, 0), HTCAPTION);

    // Both buttons of id 1000 call the function, in order; a foreign library calls nothing;
    // id 999 is outside the range.
    dlg->SendMessage(WM_COMMAND, 1000, 0);
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(g_dialogs.back(), dlg);
    dlg->SendMessage(WM_COMMAND, 1001, 0);
    dlg->SendMessage(WM_COMMAND, 999, 0);
    EXPECT_EQ(g_calls, 2);
    // A click on the button reaches the dialog through its posted notification.
    click(dlg->FindChild(1000));
    EXPECT_EQ(g_calls, 4);
    dlg->DestroyWindow();
    delete dlg;
}

TEST_F(Buttons, InsertCdDialogAnswersWeiterAndAbbrechen)
{
    struct Case
    {
        int button;
        INT_PTR result;
    } cases[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        CInsertCDDlg dlg(&parent);
        // DoModal returns only when the dialog ends, so the answer is scheduled beforehand and
        // arrives from the dialog's own message loop. Capturing by reference is fine because dlg
        // lives until DoModal is through.
        QTimer::singleShot(50, [&] {
            CWnd* item = dlg.GetDlgItem(c.button);
            ASSERT_NE(item, nullptr);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), (LPARAM)item->m_hWnd);
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
    }
    CInsertCDDlg closed(&parent);
    // Closing the window counts as a cancel, without any button.
    QTimer::singleShot(50, [&] { closed.SendMessage(WM_CLOSE); });
    EXPECT_EQ(closed.DoModal(), IDCANCEL);
}

} // namespace
