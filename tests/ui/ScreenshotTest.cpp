/*
 * Renders small skins described in XML and saves the pictures as PNG files to be looked at; apart
 * from setup and saving, the picture itself is not checked. Each test takes its output path from
 * an environment variable and is skipped without it. The common path is to load the skin, create
 * its window by class name, pump events so that it gets drawn, gather the picture, save it and
 * destroy the window. Two tests put the picture together from backing images, the third grabs the
 * screen.
 */
#include "TestSkin.h"

#include "platform/user/Controls.h"
#include "ui/XMLDibWnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Writes the window of a small skin to the PNG named by ORVIK_UI_SCREENSHOT (run under Xvfb).
TEST(Screenshot, ToolWindowOfTheTestSkin)
{
    const char* out = std::getenv("ORVIK_UI_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_UI_SCREENSHOT not set";
    const char* xml = R"(<skin><wndclasses>
      <wnd class="shot" width="100" height="60">
        <ZONES><s>
          <unit src="body.bmp" left="0" top="0" width="100" height="60" transparentcolor="16711935" zonedll="skinlayout" zonefn="Stretch"/>
          <unit type="color" src="1973960" left="20" top="20" width="30" height="20" zonedll="" zonefn="Keep"/>
          <unit type="resource" src="7" left="60" top="20" width="10" height="10" zonedll="skinlayout" zonefn="Center"/>
        </s></ZONES>
        <window id="10" left="80" top="5" width="15" height="10" layoutdll="skinlayout" layoutfn="AnchorRight">
          <ZONES><s><unit type="color" src="16777215" left="0" top="0" width="15" height="10" zonedll="" zonefn=""/></s></ZONES>
        </window>
        <window id="11" left="0" top="52" width="100" height="8" layoutdll="skinlayout" layoutfn="StretchWidthAnchorBottom">
          <ZONES><s><unit type="color" src="3289650" left="0" top="0" width="100" height="8" zonedll="skinlayout" zonefn="Stretch"/></s></ZONES>
        </window>
      </wnd></wndclasses>
      <resources><bitmap id="7" base="shared" ext="bmp"/></resources></skin>)";
    LoadedSkin skin{xml, TestSkinPictures()};
    ASSERT_TRUE(skin.loaded);
    CXMLDibWnd* wnd = skin.ui->CreateCustomWindow("shot", nullptr);
    ASSERT_NE(wnd, nullptr);
    // The skin is laid out at 100 by 60 but the window is made 240 by 140, so the stretching and
    // anchoring named in the XML come into play.
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "Aufnahme", WS_POPUP | WS_VISIBLE, 50, 50, 240, 140, nullptr, nullptr));
    PumpFor(300);
    HWND h = wnd->m_hWnd;
    // The window and its children, each from its own backing image.
    QImage shot = WindowPicture(h).Image().copy();
    {
        // The block around the painter ends it before shot is copied below.
        QPainter p(&shot);
        for (CWnd* c : wnd->GetChildren()) {
            CRect rc;
            c->GetWindowRect(&rc);
            // The child's screen rectangle has to become client coordinates of the window, which
            // are those of the picture.
            wnd->ScreenToClient(&rc);
            p.drawImage(rc.left, rc.top, WindowPicture(c->m_hWnd).Image());
        }
    }
    // Outside the window region the desktop shows: light grey here.
    QImage framed = shot.copy();
    // GetWindowRgn copies into a region that already exists, so an empty one is made first. For a
    // window without a region it returns ERROR, and the picture stays as it is.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(h, rgn) != ERROR)
        for (int y = 0; y < framed.height(); ++y)
            for (int x = 0; x < framed.width(); ++x)
                if (!PtInRegion(rgn, x, y)) framed.setPixel(x, y, qRgb(220, 220, 220));
    DeleteObject(rgn);
    EXPECT_TRUE(framed.save(out));
    wnd->DestroyWindow();
}

} // namespace

namespace {

// Four bitmap buttons of one skin in the states normal, highlighted, pressed and disabled, to
// the PNG named by ORVIK_UI_BUTTONS_SCREENSHOT (run under Xvfb).
TEST(Screenshot, ButtonsInTheirStates)
{
    const char* out = std::getenv("ORVIK_UI_BUTTONS_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_UI_BUTTONS_SCREENSHOT not set";
    const char* xml = R"(<skin><wndclasses>
      <wnd class="shot" width="200" height="50">
        <ZONES><s><unit type="color" src="3289650" left="0" top="0" width="200" height="50" zonedll="skinlayout" zonefn="Stretch"/></s></ZONES>
        <bmpbutton id="1" left="10" top="10" width="40" height="30"><ZONES>
          <n><unit type="color" src="12615680" left="0" top="0" width="40" height="30" zonedll="" zonefn="Stretch"/></n>
          <h><unit type="color" src="16760576" left="0" top="0" width="40" height="30" zonedll="" zonefn="Stretch"/></h>
          <p><unit type="color" src="255" left="0" top="0" width="40" height="30" zonedll="" zonefn="Stretch"/></p>
          <d><unit type="color" src="8421504" left="0" top="0" width="40" height="30" zonedll="" zonefn="Stretch"/></d>
        </ZONES></bmpbutton>
      </wnd></wndclasses></skin>)";
    LoadedSkin skin{xml, {}};
    ASSERT_TRUE(skin.loaded);
    CXMLDibWnd* wnd = skin.ui->CreateCustomWindow("shot", nullptr);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "Knöpfe", WS_POPUP | WS_VISIBLE, 50, 50, 200, 50, nullptr, nullptr));
    PumpFor(100);
    QImage shot = WindowPicture(wnd->m_hWnd).Image().copy();
    CWnd* button = wnd->GetChildren().at(0);
    QPainter p(&shot);
    // One button passes through the states: 0 normal, 1 highlighted by a mouse move, 2 pressed, 3
    // disabled. The mouse leave in step 2 ends the highlight of step 1, and step 3 releases the
    // press before it disables the button.
    for (int state = 0; state < 4; ++state) {
        button->SendMessage(BM_SETSTATE, state == 2);
        button->EnableWindow(state != 3);
        if (state == 1) button->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        if (state == 2) button->SendMessage(WM_MOUSELEAVE);
        // Redraws at once and then pumps, so the backing image shows the new state before it is
        // copied.
        button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpFor(30);
        // The buttons are 40 wide at a step of 45, so the pictures start at x 10, 55, 100 and 145;
        // the last ends at 185, inside the 200 wide window.
        p.drawImage(10 + state * 45, 10, WindowPicture(button->m_hWnd).Image());
    }
    // The painter is still in scope here, so it is ended by hand before shot is saved.
    p.end();
    EXPECT_TRUE(shot.save(out));
    wnd->DestroyWindow();
}

} // namespace

namespace {

// A skinned window with the tooltip of its button showing, grabbed from the screen (the tip is a
// window of its own) into the PNG named by ORVIK_UI_TOOLTIP_SCREENSHOT; run under Xvfb.
TEST(Screenshot, SkinnedWindowWithItsTooltip)
{
    const char* out = std::getenv("ORVIK_UI_TOOLTIP_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_UI_TOOLTIP_SCREENSHOT not set";
    const char* xml = R"(<skin><wndclasses>
      <wnd class="shot" width="240" height="120">
        <ZONES><s>
          <unit type="color" src="6307872" left="0" top="0" width="240" height="120" zonedll="skinlayout" zonefn="Stretch"/>
          <unit type="color" src="12632256" left="10" top="10" width="220" height="24" zonedll="" zonefn="Keep"/>
        </s></ZONES>
        <bmpbutton id="1002" left="196" top="12" width="30" height="20" tooltip="Maximieren"><ZONES>
          <n><unit type="color" src="3381759" left="0" top="0" width="30" height="20" zonedll="" zonefn="Stretch"/></n>
          <h><unit type="color" src="6750207" left="0" top="0" width="30" height="20" zonedll="" zonefn="Stretch"/></h>
          <p><unit type="color" src="255" left="0" top="0" width="30" height="20" zonedll="" zonefn="Stretch"/></p>
          <d><unit type="color" src="8421504" left="0" top="0" width="30" height="20" zonedll="" zonefn="Stretch"/></d>
        </ZONES></bmpbutton>
      </wnd></wndclasses></skin>)";
    LoadedSkin skin{xml, {}};
    ASSERT_TRUE(skin.loaded);
    CXMLDibWnd* wnd = skin.ui->CreateCustomWindow("shot", nullptr);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "Orvik", WS_POPUP | WS_VISIBLE, 100, 100, 240, 120, nullptr, nullptr));
    PumpFor(200);
    CWnd* button = wnd->GetChildren().at(0);
    POINT at{10, 10};
    button->ClientToScreen(&at);
    // The pointer position and the move event name the same spot, 10, 10 inside the button, so the
    // two agree.
    SetCursorPos(at.x, at.y);
    SendMouse(button->m_hWnd, QEvent::MouseMove, QPoint(10, 10), false);
    // The tip may take a while to appear, so its text is awaited for up to 3000 ms; the pump that
    // follows gives it time to be painted before the grab.
    ASSERT_TRUE(PumpUntil([] { return ShownToolTip() == "Maximieren"; }, 3000));
    PumpFor(300);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The window covers 100, 100 to 340, 220. The grabbed area, 80, 80 to 400, 280, adds 20 pixels
    // to the left and above, and 60 to the right and below as room for the tip.
    QPixmap shot = screen->grabWindow(0, 80, 80, 320, 200);
    EXPECT_TRUE(shot.save(out));
    wnd->DestroyWindow();
}

} // namespace
