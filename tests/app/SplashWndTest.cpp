// The splash window: made by the UI manager from the skin's "splashwnd" class, centred at the
// skin's size, deaf to the user's close requests until start-up allows the close.
#include "AppTestSkin.h"

#include "app/AppWindows.h"
#include "app/SplashWnd.h"
#include "platform/user/WindowInternal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

void PressAltF4(HWND hwnd)
{
    ::SetFocus(hwnd);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    QApplication::sendEvent(WidgetOf(hwnd), &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_F4, Qt::AltModifier);
    QApplication::sendEvent(WidgetOf(hwnd), &up);
    PumpFor(20);
}

CRect CentredOnScreen(int width, int height)
{
    int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return CRect(left, top, left + width, top + height);
}

CRect WindowRect(HWND hwnd)
{
    CRect rc;
    ::GetWindowRect(hwnd, &rc);
    return rc;
}

} // namespace

TEST(SplashWnd, StartUpSplashIsCentredAndIgnoresCloseRequestsUntilAllowed)
{
    RegisterAppWindows();
    LoadedSkin skin{AppTestSkinXml()};
    ASSERT_TRUE(skin.loaded);
    ASSERT_TRUE(skin.ui->StartSplash());
    HWND h = skin.ui->GetSplashWnd();
    auto* splash = dynamic_cast<CSplashWnd*>(CWnd::FromHandle(h));
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(WindowRect(h), CentredOnScreen(160, 90)); // "left" and "top" of the skin do not count
    splash->UpdateWindow();
    EXPECT_EQ(WindowPixel(h, 80, 45), kSplashColor);

    PressAltF4(h);
    EXPECT_TRUE(IsWindow(h));
    WidgetOf(h)->close(); // the desktop's close request
    PumpFor(5);
    EXPECT_TRUE(IsWindow(h));
    EXPECT_TRUE(IsWindowVisible(h));
    ::SendMessage(h, WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsWindow(h));

    splash->AllowClose();
    PressAltF4(h); // the same keys now close it
    EXPECT_FALSE(IsWindow(h));
    skin.ui->CloseSplash();
}

TEST(SplashWnd, StartUpClosesTheSplashWithoutAllowingItFirst)
{
    RegisterAppWindows();
    LoadedSkin skin{AppTestSkinXml()};
    ASSERT_TRUE(skin.loaded && skin.ui->StartSplash());
    HWND h = skin.ui->GetSplashWnd();
    ASSERT_TRUE(IsWindow(h));
    skin.ui->CloseSplash();
    EXPECT_FALSE(IsWindow(h));
}

TEST(SplashWnd, CreateMakesAnInvisibleOwnerAndTheSplashAtTheSkinsSize)
{
    RegisterAppWindows();
    LoadedSkin skin{AppTestSkinXml()};
    ASSERT_TRUE(skin.loaded);
    auto* splash = dynamic_cast<CSplashWnd*>(skin.ui->CreateCustomWindow("splashwnd", nullptr));
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(splash->Create());
    HWND h = splash->m_hWnd, owner = splash->GetOwnerWindow()->m_hWnd;
    ASSERT_TRUE(IsWindow(owner));
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(::GetParent(h), owner);
    char title[16] = {};
    ::GetWindowText(owner, title, sizeof title);
    EXPECT_STREQ(title, "splash");
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(WindowRect(h), CentredOnScreen(160, 90));

    ::SendMessage(h, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(h));
    splash->AllowClose();
    ::SendMessage(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(IsWindow(owner)); // the window's end takes its owner along
}

TEST(SplashWnd, SkinWithoutASplashClassShowsNone)
{
    RegisterAppWindows();
    LoadedSkin skin{R"(<skin><wndclasses><wnd class="other" width="10" height="10"/></wndclasses></skin>)"};
    ASSERT_TRUE(skin.loaded);
    MessageBoxRecorder boxes;
    EXPECT_TRUE(skin.ui->StartSplash());
    EXPECT_EQ(skin.ui->GetSplashWnd(), nullptr);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(skin.ui->CreateCustomWindow("splashwnd", nullptr), nullptr);
}
