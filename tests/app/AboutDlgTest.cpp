// The about dialog: the skin's "DLG_ABOUT", centred over the main window, ended by a click
// anywhere on it.
#include "AppTestSkin.h"

#include "app/AboutDlg.h"
#include "app/AppWindows.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/WindowInternal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The about dialog open over the main window, found by its owner.
CAboutDlg* OpenAboutDialog(CWnd* pMain)
{
    struct Search
    {
        HWND owner;
        CAboutDlg* found = nullptr;
    } search{pMain->m_hWnd};
    ::EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            if (::GetParent(h) == s->owner && IsWindowVisible(h))
                s->found = dynamic_cast<CAboutDlg*>(CWnd::FromHandle(h));
            return !s->found;
        },
        LPARAM(&search));
    return search.found;
}

// A visible main window of the application object while the fixture lives.
struct MainWindow : ::testing::Test
{
    void SetUp() override
    {
        RegisterAppWindows();
        ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "Haupt", WS_POPUP | WS_VISIBLE, 100, 80, 600, 400, nullptr,
                                  nullptr));
        app.m_pMainWnd = &main;
        // Ends a dialog that a failing test left open, so that the run cannot hang.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            if (CAboutDlg* dlg = OpenAboutDialog(&main)) dlg->EndDialog(IDABORT);
        });
        guard.start(3000);
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
    }
    CWinApp app;
    CWnd main;
    QTimer guard;
};

void QtPress(HWND hwnd, POINT client)
{
    QWidget* w = WidgetOf(hwnd);
    QPointF at(client.x, client.y);
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

TEST_F(MainWindow, AboutDialogIsCentredOverTheMainWindowAndAClickEndsIt)
{
    LoadedSkin skin{AppTestSkinXml()};
    ASSERT_TRUE(skin.loaded);
    bool seen = false;
    QTimer::singleShot(50, [&] {
        CAboutDlg* dlg = OpenAboutDialog(&main);
        ASSERT_NE(dlg, nullptr);
        seen = true;
        CRect rc;
        dlg->GetWindowRect(&rc);
        EXPECT_EQ(rc, CRect(100 + 200, 80 + 140, 100 + 400, 80 + 260));
        dlg->UpdateWindow();
        EXPECT_EQ(WindowPixel(dlg->m_hWnd, 100, 60), kAboutColor); // the skin's zones
        QtPress(dlg->m_hWnd, POINT{150, 100});
    });
    CAboutDlg about(&main);
    EXPECT_EQ(about.ShowModal(), IDCANCEL);
    EXPECT_TRUE(seen);
    EXPECT_EQ(about.m_hWnd, nullptr); // the object asked is never shown
    EXPECT_EQ(OpenAboutDialog(&main), nullptr);
}

TEST_F(MainWindow, AboutDialogEndsOnAnyFrameClickBeforeItsDefaultHandling)
{
    LoadedSkin skin{AppTestSkinXml()};
    ASSERT_TRUE(skin.loaded);
    QTimer::singleShot(50, [&] {
        if (CAboutDlg* dlg = OpenAboutDialog(&main)) dlg->SendMessage(WM_NCLBUTTONDOWN, HTBORDER, 0);
    });
    EXPECT_EQ(CAboutDlg(&main).ShowModal(), IDCANCEL);
}

TEST_F(MainWindow, SkinWithoutAboutDialogSaysSoAndShowsNothing)
{
    LoadedSkin skin{AppTestSkinXml(false)};
    ASSERT_TRUE(skin.loaded);
    MessageBoxRecorder boxes;
    EXPECT_EQ(CAboutDlg(&main).ShowModal(), -1);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Class DLG_ABOUT not found in current skin"});
}

} // namespace
