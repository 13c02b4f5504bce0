// What the program's shell asks of the window system: icons from the resources as class icons,
// the screen's depth for the screen DC, and full-window dragging as a value of the process.
#include "UserTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/WindowInternal.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <gtest/gtest.h>

void RegisterProgramResources(HMODULE module);

namespace {

TEST(ShellServices, ResourceIconsAreSharedAndBecomeTheClassIcon)
{
    RegisterProgramResources(nullptr);
    HICON icon = LoadIcon(nullptr, "icon_app");
    ASSERT_NE(icon, nullptr);
    // Resource names ignore case, and loading the same icon again gives the same handle. Shared
    // icons are not destroyed by the caller, so the test leaves it alone.
    EXPECT_EQ(LoadIcon(nullptr, "ICON_APP"), icon);
    EXPECT_EQ(LoadIcon(nullptr, "NO_SUCH_ICON"), nullptr);

    LPCTSTR withIcon = AfxRegisterWndClass(0, nullptr, nullptr, icon);
    HWND a = CreateWindowEx(0, withIcon, "a", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(WindowIconOf(a).isNull());
    LPCTSTR plain = AfxRegisterWndClass(CS_DBLCLKS);
    HWND b = CreateWindowEx(0, plain, "b", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(WindowIconOf(b).isNull());
    // Sets the icon on the class by way of one of its windows, and a window that already exists
    // must show it too.
    SetClassLongPtr(b, GCLP_HICON, (LONG_PTR)icon);
    EXPECT_FALSE(WindowIconOf(b).isNull());
    EXPECT_EQ(GetClassLongPtr(b, GCLP_HICON), (ULONG_PTR)icon);
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST(ShellServices, ScreenDcReportsTheScreensSizeAndDepth)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // A null window stands for the whole screen, and the DC is released with the same null.
    HDC dc = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), screen->depth());
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), screen->geometry().width());
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), screen->geometry().height());
    ReleaseDC(nullptr, dc);
}

TEST(ShellServices, FullWindowDraggingIsTheProcesssOwnValue)
{
    // Starts as FALSE so that the TRUE checked below can only come from the call.
    BOOL on = FALSE;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &on, 0));
    EXPECT_TRUE(on);
    // Setting takes the new value in the second argument, while getting writes through the
    // pointer. The final 0 neither saves the change to the user's profile nor announces it.
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &on, 0);
    EXPECT_FALSE(on);
    // Puts the starting value back for whatever runs later in the same process.
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
    SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &on, 0);
    EXPECT_TRUE(on);
}

} // namespace

namespace {

TEST(ShellServices, AMaximisedSizingWindowPutsItsBorderBeyondTheScreen)
{
    HWND w = CreateWindowEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_THICKFRAME, 10, 10, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
    ShowWindow(w, SW_MAXIMIZE);
    // The area without task bars and panels. The client area must fill exactly this, which leaves
    // the sizing border outside it on every side.
    QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(origin.x, a.left());
    EXPECT_EQ(origin.y, a.top());
    EXPECT_EQ(client.right, a.width());
    EXPECT_EQ(client.bottom, a.height());
    ShowWindow(w, SW_RESTORE);
    RECT r;
    GetWindowRect(w, &r);
    // Restoring brings back the width from before maximising, border included.
    EXPECT_EQ(r.right - r.left, 300);
    DestroyWindow(w);
}

} // namespace
