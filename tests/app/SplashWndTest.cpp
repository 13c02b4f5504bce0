// The splash window: started by the UI manager from the skin's "splashwnd" class, centred at the
// skin's size, on the screen whole from its first moment until start-up closes it, deaf to the
// user's close requests until start-up allows the close.
#include "AppTestSkin.h"
#include "AppTestSupport.h"

#include "app/AppWindows.h"
#include "app/SplashWnd.h"
#include "platform/mfc/Profile.h"
#include "platform/user/WindowInternal.h"
#include "ui/Skin.h"
#include "ui/SkinManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <filesystem>

namespace {

// The splash picture: no two neighbours alike, so a shifted, cut or stale picture shows.
COLORREF SplashPixel(int x, int y) { return RGB((x * 7) & 255, (y * 11) & 255, (x + y) & 255); }

std::map<std::string, std::string> SplashPictures() { return {{"splash.bmp", MakeBmp(160, 90, SplashPixel)}}; }

const char* SplashClassXml()
{
    return R"(<wnd class="splashwnd" type="custom" width="160" height="90">
      <ZONES><s><unit src="Splash.bmp" left="0" top="0" width="160" height="90" zonedll="" zonefn="Stretch"/></s></ZONES>
    </wnd>)";
}

// Where a picture of the splash window differs from the splash picture; empty when it is whole.
std::string Mismatch(const QImage& image)
{
    if (image.width() != 160 || image.height() != 90)
        return "picture of " + std::to_string(image.width()) + " x " + std::to_string(image.height());
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x) {
            QRgb p = image.pixel(x, y);
            if (RGB(qRed(p), qGreen(p), qBlue(p)) != SplashPixel(x, y))
                return "pixel " + std::to_string(x) + ", " + std::to_string(y);
        }
    return "";
}

// What the screen shows of a window.
QImage OnScreen(HWND hwnd) { return QGuiApplication::primaryScreen()->grabWindow(WidgetOf(hwnd)->winId()).toImage(); }

// As when another window passes over the splash: its pixels on the screen are gone, and the
// display asks for them again.
void CoverAndUncover(HWND hwnd)
{
    QWidget* w = WidgetOf(hwnd);
    QBackingStore* store = w->backingStore();
    QRect all(QPoint(0, 0), w->size());
    store->beginPaint(all);
    {
        QPainter p(store->paintDevice());
        p.fillRect(all, Qt::black);
    }
    store->endPaint();
    store->flush(all);
    w->update();
}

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

TEST(SplashWnd, StartUpClosesTheSplashWithItsOwner)
{
    RegisterAppWindows();
    LoadedSkin skin{AppTestSkinXml()};
    ASSERT_TRUE(skin.loaded && skin.ui->StartSplash());
    HWND h = skin.ui->GetSplashWnd();
    ASSERT_TRUE(IsWindow(h));
    HWND owner = ::GetWindow(h, GW_OWNER);
    ASSERT_TRUE(IsWindow(owner));
    skin.ui->CloseSplash();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_EQ(skin.ui->GetSplashWnd(), nullptr);
}

TEST(SplashWnd, IsOnTheScreenWholeFromItsFirstMomentAndPaintsAgainBetweenStartUpSteps)
{
    RegisterAppWindows();
    LoadedSkin skin{std::string("<skin><wndclasses>") + SplashClassXml() + "</wndclasses></skin>", SplashPictures()};
    ASSERT_TRUE(skin.loaded); // no waiting after the start
    ASSERT_TRUE(skin.ui->StartSplash());
    HWND h = skin.ui->GetSplashWnd();
    ASSERT_TRUE(IsWindow(h));
    EXPECT_EQ(Mismatch(OnScreen(h)), "");
    EXPECT_EQ(Mismatch(WindowPicture(h).Image()), "");

    // Between steps the splash repaints what the display lost, and takes its own messages only:
    // the rest waits for the message loop, as it would on a splash thread of its own.
    RecordingOwner other;
    CoverAndUncover(h);
    ASSERT_NE(Mismatch(OnScreen(h)), "");
    ::PostMessage(other.hwnd(), WM_USER + 7, 0, 0);
    skin.ui->PaintSplash();
    EXPECT_EQ(Mismatch(OnScreen(h)), "");
    EXPECT_TRUE(other.got.empty());
    PumpUntil([&] { return !other.got.empty(); });
    EXPECT_EQ(other.Messages(), std::vector<UINT>{WM_USER + 7});
    skin.ui->CloseSplash();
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

namespace {

// Start-up with the main window's skin and a splash in it.
struct SplashAtStartUp : ::testing::Test
{
    void SetUp() override
    {
        std::string xml = MainSkinXml();
        xml.insert(xml.find("<wndclasses>") + strlen("<wndclasses>"), SplashClassXml());
        std::map<std::string, std::string> entries = SplashPictures();
        entries["index.xml"] = xml;
        WriteZip(folder.path() / "skins" / "Test.zip", entries);
        app.SetProgramFolder(folder.path().c_str());
        app.screenBits = 16, app.screenWidth = 1024, app.screenHeight = 768;
    }
    void TearDown() override
    {
        app.ExitInstance();
        PumpFor(1);
    }
    HWND Splash() const
    {
        return CXMLUIManager::GetInstance() ? CXMLUIManager::GetInstance()->GetSplashWnd() : nullptr;
    }

    ProgramFolder folder{""};
    TestApp app;
    MessageBoxRecorder boxes;
};

// Runs a function when a window's widget is shown or hidden.
struct ShowWatch : QObject
{
    std::function<void(HWND, QEvent::Type)> seen;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && o->isWidgetType())
            if (HWND h = HwndOfWidget(static_cast<QWidget*>(o)); h && WidgetOf(h) == o) seen(h, e->type());
        return false;
    }
};

} // namespace

TEST_F(SplashAtStartUp, StaysOnTheScreenWholeUntilStartUpClosesItAfterMaximisingTheMainWindow)
{
    DWORD begin = GetTickCount();
    HWND splash = nullptr, owner = nullptr;
    // At each point: what was wrong with the splash on the screen, then the display loses it again.
    std::vector<std::string> points;
    auto look = [&](const char* where) {
        HWND h = Splash();
        points.push_back(std::string(where) + ": " + (h ? Mismatch(OnScreen(h)) : "no splash"));
        if (h) CoverAndUncover(h);
    };
    app.onProjectTypes = [&] {
        splash = Splash();
        ASSERT_NE(splash, nullptr);
        owner = ::GetWindow(splash, GW_OWNER);
        EXPECT_GE(GetTickCount() - begin, 2000u); // start-up waited with the splash up
        look("plug-ins and types");
        PressAltF4(splash); // the user's close is refused
    };
    app.onScreenMode = [&] { look("printers, mail, effects and titles"); };
    bool mainZoomedAtClose = false;
    ShowWatch watch;
    watch.seen = [&](HWND h, QEvent::Type type) {
        CMainWnd* main = app.GetMainWindow();
        if (main && h == main->m_hWnd && type == QEvent::Show) look("main window shown");
        if (h == splash && type == QEvent::Hide) mainZoomedAtClose = main && main->IsZoomed();
    };
    qApp->installEventFilter(&watch);
    bool started = app.InitInstance() != FALSE;
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(started);

    EXPECT_EQ(points, (std::vector<std::string>{
                          "plug-ins and types: ", "printers, mail, effects and titles: ", "main window shown: "}));
    EXPECT_TRUE(mainZoomedAtClose);
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_EQ(Splash(), nullptr);
    EXPECT_TRUE(boxes.texts.empty());
}

namespace {

// Start-up on the default skin as the program ships it.
struct DefaultSkinAtStartUp : SplashAtStartUp
{
    void SetUp() override
    {
        std::filesystem::copy_file(ORVIK_STANDARD_SKIN, folder.path() / "skins" / "Test.zip",
                                   std::filesystem::copy_options::overwrite_existing);
        app.SetProgramFolder(folder.path().c_str());
        app.screenBits = 16, app.screenWidth = 1024, app.screenHeight = 768;
    }
};

// The skin's own picture of an entry.
QImage SkinPicture(const char* entry)
{
    CSkin* skin = CSkinManager::GetInstance() ? CSkinManager::GetInstance()->GetCurrentSkin() : nullptr;
    DWORD size = 0;
    HGLOBAL block = skin ? skin->GetFile(entry, size) : nullptr;
    if (!block) return {};
    QImage image = QImage::fromData(static_cast<const uchar*>(GlobalLock(block)), int(size), "BMP");
    GlobalUnlock(block);
    GlobalFree(block);
    return image;
}

// How many pixels of a picture differ from the expected one; -1 when the sizes differ.
int DifferingPixels(const QImage& seen, const QImage& expected)
{
    if (seen.size() != expected.size()) return -1;
    QImage a = seen.convertToFormat(QImage::Format_RGB32), b = expected.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

TEST_F(DefaultSkinAtStartUp, ShowsTheSkinsSplashPictureCentredUntilTheMainWindowIsUp)
{
    QImage picture, seen;
    CRect where;
    HWND splash = nullptr;
    app.onProjectTypes = [&] {
        splash = Splash();
        if (!splash) return;
        picture = SkinPicture("splash.bmp");
        seen = OnScreen(splash);
        where = WindowRect(splash);
    };
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(splash, nullptr) << "no splash while start-up read the project types";
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(where, CentredOnScreen(picture.width(), picture.height()));
    EXPECT_EQ(DifferingPixels(seen, picture), 0);
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_TRUE(boxes.texts.empty());
}
