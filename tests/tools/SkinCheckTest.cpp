// The default skin as built: a sound archive that the skin manager and the UI manager load, and
// complete by the skin checker; the checker itself finds what a damaged skin lacks.
#include "tools/skincheck/SkinCheck.h"

#include "app/AppWindows.h"

#include "core/XmlHelpers.h"
#include "platform/Afx.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/Profile.h"
#include "platform/user/WindowInternal.h"
#include "ui/Skin.h"
#include "ui/SkinManager.h"
#include "ui/XMLAniButton.h"
#include "ui/XMLDialog.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLGroupWnd.h"
#include "ui/XMLUIManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The archive lies in a skins folder inside the program folder, so two parent_path steps lead from
// it to the folder that Loaded expects.
const fs::path kSkin = ORVIK_STANDARD_SKIN;

class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // mkdtemp writes the final name into this buffer and returns null on failure. In that case
        // config stays empty and TearDown removes nothing.
        static char tmpl[] = "/tmp/orvik-tools-config-XXXXXX";
        if (mkdtemp(tmpl)) {
            config = tmpl;
            setenv("XDG_CONFIG_HOME", tmpl, 1);
        }
        AfxSetAppName("Orvik Tools Test");
        ProfileSetRoot(nullptr, nullptr);
        // QApplication keeps referring to argc and argv for as long as it lives, so they are
        // static and not locals of SetUp.
        static int argc = 1;
        static char name[] = "test_tools";
        static char* argv[] = {name, nullptr};
        // If an application already exists, app stays null and TearDown deletes nothing that it
        // did not create.
        if (!QCoreApplication::instance()) app = new QApplication(argc, argv);
    }
    void TearDown() override
    {
        CWnd::DeleteTempMap();
        // No event loop runs after the last test, so objects waiting for a deferred delete are
        // delivered here, while the application still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete app;
        app = nullptr;
        if (!config.empty()) fs::remove_all(config);
    }
    QApplication* app = nullptr;
    fs::path config;
};

// The initialiser registers the environment before main starts the tests. GoogleTest takes
// ownership of the object, so it must not be deleted here.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Serves two queues in turn for at least ms milliseconds: the window messages are drained first,
// then Qt gets up to 10 ms. The time is checked only between rounds, so a slow handler makes the
// call last longer.
void pump(int ms)
{
    QElapsedTimer t;
    t.start();
    MSG m;
    while (t.elapsed() < ms) {
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// An empty list gives an empty string, in which no expected problem text can be found.
std::string join(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

struct TempDir
{
    TempDir()
    {
        char tmpl[] = "/tmp/orvik-skincheck-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// The skins of a program folder loaded as start-up loads them.
struct Loaded
{
    explicit Loaded(const fs::path& programFolder, const char* name = "Standard")
    {
        // The profile entries must be written before LoadSettings, which is how the folder and the
        // name reach the skin manager.
        ProfileWriteString("Settings", "SkinDataPath", "/skins");
        ProfileWriteString("Settings", "CurrentSkin", name);
        skins = std::make_unique<CSkinManager>();
        skins->SetProgramFolder(programFolder.c_str());
        // The steps build on one another and stop at the first failure. A constructor cannot
        // return that result, so each test asserts ok before it uses skins or ui.
        ok = skins->LoadSettings() && skins->LoadSkins() && skins->SelectCurrentSkin();
        ui = std::make_unique<CXMLUIManager>();
        ui->SetSplashTime(0);
        ok = ok && ui->Init() && ui->LoadSkinDescription();
    }
    ~Loaded()
    {
        // The UI manager was set up on top of the selected skin, so it goes before the skin
        // manager.
        ui.reset();
        skins.reset();
    }
    std::unique_ptr<CSkinManager> skins;
    std::unique_ptr<CXMLUIManager> ui;
    bool ok = false;
};

// Hands back the raw status of std::system, which callers compare only with 0. The command passes
// through a shell, so paths are put in single quotes.
int run(const std::string& command) { return std::system(command.c_str()); }

TEST(DefaultSkin, ArchiveIsSoundAndComplete)
{
    ASSERT_TRUE(fs::exists(kSkin)) << kSkin;
    // With -t unzip checks every entry against its stored checksum without extracting it, and
    // returns 0 only when there was neither an error nor a warning.
    EXPECT_EQ(run("unzip -tqq '" + kSkin.string() + "'"), 0);

    Loaded skin(kSkin.parent_path().parent_path());
    ASSERT_TRUE(skin.ok);
    CSkin* current = skin.skins->GetCurrentSkin();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetName(), "Standard");
    // The program's own tool windows are made as the program makes them.
    RegisterAppWindows();
    // The checker works on the live managers inside skin, so it must not outlast them.
    CSkinCheck check(*skin.ui, *current);
    check.CheckDescription();
    check.CheckCreation();
    EXPECT_TRUE(check.GetProblems().empty()) << join(check.GetProblems());
}

// A copy of the default skin with one change to its description or its pictures.
struct Damage
{
    // Also the suffix of the test's name, so it must be unique and consist of letters and digits.
    const char* name;
    std::string from, to;   // the first occurrence in index.xml; empty: no change
    std::string from2, to2; // then the first occurrence after it
    // Null when the archive's entries stay as they are, apart from the edits to index.xml.
    const char* entry;      // an entry removed or overwritten
    // Read only when entry is set. It is written as a C string, so it cannot contain a zero byte.
    const char* bytes;      // null: removed
    // Looked up in the joined list of problems, so a change may cause further reports without
    // failing the test.
    const char* expected;   // a part of one reported problem
    bool creation = false;  // found only when the windows are made
};

class DamagedSkin : public ::testing::TestWithParam<Damage>
{};

TEST_P(DamagedSkin, IsReported)
{
    const Damage& d = GetParam();
    TempDir dir;
    fs::path unpacked = dir.path / "unpacked";
    // zip does not create the folder of its target, so skins must exist before the archive is
    // packed.
    fs::create_directories(dir.path / "skins");
    ASSERT_EQ(run("unzip -qq '" + kSkin.string() + "' -d '" + unpacked.string() + "'"), 0);
    if (!d.from.empty()) {
        std::ifstream in(unpacked / "index.xml");
        std::stringstream ss;
        ss << in.rdbuf();
        std::string xml = ss.str();
        size_t at = xml.find(d.from);
        // If the skin's description changes and the text is gone, the test stops here instead of
        // checking an undamaged skin.
        ASSERT_NE(at, std::string::npos) << d.from;
        xml.replace(at, d.from.size(), d.to);
        if (!d.from2.empty()) {
            // The search starts behind the inserted text, which may itself contain from2.
            // ButtonLacksAState inserts a "</ZONES>" and then has to replace the original one
            // further on; a search from at would hit its own insertion.
            size_t at2 = xml.find(d.from2, at + d.to.size());
            ASSERT_NE(at2, std::string::npos) << d.from2;
            xml.replace(at2, d.from2.size(), d.to2);
        }
        // The temporary stream is closed at the end of the statement, so the whole text is in the
        // file before zip reads it.
        std::ofstream(unpacked / "index.xml", std::ios::trunc) << xml;
    }
    if (d.entry) {
        if (d.bytes)
            std::ofstream(unpacked / d.entry, std::ios::trunc | std::ios::binary) << d.bytes;
        else
            ASSERT_TRUE(fs::remove(unpacked / d.entry)) << d.entry;
    }
    // Packing from inside the folder stores index.xml and the pictures at the archive's root,
    // without the temporary path in front.
    ASSERT_EQ(run("cd '" + unpacked.string() + "' && zip -qr ../skins/Broken.zip ."), 0);

    // The name is given in lower case while the archive is Broken.zip, so the two differ in case.
    Loaded skin(dir.path, "broken");
    // The damage must not keep the skin from loading, because finding it is the checker's part.
    ASSERT_TRUE(skin.ok);
    CSkinCheck check(*skin.ui, *skin.skins->GetCurrentSkin());
    check.CheckDescription();
    // Making the windows is left out unless the case needs it; the other cases have to be reported
    // from the description alone.
    if (d.creation) check.CheckCreation();
    EXPECT_NE(join(check.GetProblems()).find(d.expected), std::string::npos) << join(check.GetProblems());
}

// A case that renames an element changes its opening and its closing tag through the two edits, so
// index.xml stays well-formed and only the meaning is damaged. ButtonLacksAState closes the zones
// before the fourth state and wraps the rest in a MORE element, which leaves three states. Cases
// with empty edits touch only a picture.
INSTANTIATE_TEST_SUITE_P(
    Checker, DamagedSkin,
    ::testing::Values(
        Damage{"MissingPicture", "", "", "", "", "mode3_D.bmp", nullptr, "\"mode3_D.bmp\" is not in the archive"},
        Damage{"NoBmp", "", "", "", "", "about.bmp", "not a picture", "\"about.bmp\" is no BMP file"},
        Damage{"UnknownZoneFunction", "zonefn=\"AnchorRightBottom\"", "zonefn=\"AnchorRightBotom\"", "", "", nullptr,
               nullptr, "unknown function \"AnchorRightBotom\""},
        Damage{"UnknownLayoutFunction", "layoutfn=\"AnchorRight\"", "layoutfn=\"Right\"", "", "", nullptr, nullptr,
               "unknown function \"Right\""},
        Damage{"ButtonLacksAState", "<state3>", "</ZONES><MORE><state3>", "</ZONES>", "</MORE>", nullptr, nullptr,
               "has 3 zone states, needs 4"},
        Damage{"MissingMenuResource", "menuid=\"HELP\"", "menuid=\"HILFE\"", "", "", nullptr, nullptr,
               "no menu resource \"HILFE\""},
        Damage{"MissingSkinMenu", "menures=\"STANDARD\"", "menures=\"FLACH\"", "", "", nullptr, nullptr,
               "names no skin menu \"FLACH\""},
        Damage{"MissingGroup", "<wndgroup id=\"6\">", "<wndgroup id=\"7\">", "", "", nullptr, nullptr, "no group 6"},
        Damage{"ViewOutsideItsFrame", "class=\"templatesview\"", "class=\"templateview\"", "", "", nullptr, nullptr,
               "no scroll-view frame with the view \"templatesview\""},
        Damage{"MissingCorner", "hotspot=\"9\"", "hotspot=\"7\"", "", "", nullptr, nullptr,
               "zone set 0 has no bottom-right corner"},
        Damage{"MissingMinimum", "minX=\"800\"", "maxX=\"800\"", "", "", nullptr, nullptr, "lacks \"minX\""},
        Damage{"MissingAlignButton", "id=\"3515\"", "id=\"3516\"", "", "", nullptr, nullptr,
               "aligntoolwnd: no control 3515"},
        Damage{"MissingModeButton", "id=\"1010\"", "id=\"1020\"", "", "", nullptr, nullptr,
               "no animated radio button 1010"},
        Damage{"ScrollbarWithoutThumb", "<sliderbutton", "<slidebutton", "</sliderbutton>", "</slidebutton>", nullptr,
               nullptr, "mainwnd/wndgroup#1/window#101: control scrollbar#1 was not made", true},
        Damage{"ToolIsNoRadioButton", "<radiobutton left=\"6\" top=\"28\" width=\"28\" height=\"28\" id=\"2501\"",
               "<bmpbutton left=\"6\" top=\"28\" width=\"28\" height=\"28\" id=\"2501\"", "</radiobutton>",
               "</bmpbutton>", nullptr, nullptr, "drawtoolwnd: control 2501 is no radiobutton"},
        Damage{"ZoomBoxOfTheWrongClass", "class=\"zoomcombobox\"", "class=\"combobox\"", "", "", nullptr, nullptr,
               "control 1003 is no \"zoomcombobox\""},
        Damage{"MissingSideToolbar", "id=\"1047\"", "id=\"1048\"", "", "", nullptr, nullptr,
               "mainwnd/wndgroup#2: no toolbar 1047"},
        Damage{"MissingAbout", "CLASS=\"DLG_ABOUT\"", "CLASS=\"DLG_INFO\"", "", "", nullptr, nullptr,
               "no dialog class \"DLG_ABOUT\""},
        Damage{"MissingSplash", "class=\"splashwnd\"", "class=\"splash\"", "", "", nullptr, nullptr,
               "no window class \"splashwnd\""},
        Damage{"SplashWithoutSize", "class=\"splashwnd\" type=\"custom\" width=", "class=\"splashwnd\" type=\"custom\" w=",
               "", "", nullptr, nullptr, "splashwnd: has no size"},
        Damage{"MissingSplashPicture", "", "", "", "", "splash.bmp", nullptr, "\"splash.bmp\" is not in the archive"}),
    [](const ::testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

// ---- pictures of the skin, under Xvfb --------------------------------------------------------

// The window with every visible descendant, each drawn from its backing image.
QImage grab(HWND top)
{
    // The record's image covers the whole window, and client gives the client area's place within
    // it. Cutting there puts the picture's origin at the client origin, the same one that
    // ScreenToClient uses for the children below.
    WindowRecord* r = FindWindowRecord(top);
    QImage shot = r->image.copy(r->client.left, r->client.top, r->image.width() - r->client.left,
                                r->image.height() - r->client.top);
    QPainter p(&shot);
    // A lambda with captures cannot be passed as the enumeration callback, so the window and the
    // painter travel through the LPARAM.
    struct Ctx
    {
        HWND top;
        QPainter* p;
    } ctx{top, &p};
    EnumChildWindows(
        top,
        [](HWND h, LPARAM lp) -> BOOL {
            auto* c = reinterpret_cast<Ctx*>(lp);
            // A child may be marked visible under a hidden parent, as in a group that is not
            // shown, so the chain is checked up to the top window. Returning TRUE skips this
            // window and goes on with the next.
            for (HWND a = h; a && a != c->top; a = GetParent(a))
                if (!IsWindowVisible(a)) return TRUE;
            RECT rc;
            GetWindowRect(h, &rc);
            POINT pt{rc.left, rc.top};
            // With the top window's client origin at 40,40 on the screen, a child at 46,68 is
            // painted at 6,28. Windows enumerated later are painted over earlier ones.
            ScreenToClient(c->top, &pt);
            if (WindowRecord* w = FindWindowRecord(h)) c->p->drawImage(pt.x, pt.y, w->image);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return shot;
}

int intAttr(IXMLElement* e, LPCTSTR name)
{
    int v = 0;
    XmlGetIntAttribute(e, name, v);
    return v;
}

// Makes the main window's own child windows as the main window does: the classes the window
// factory knows, and plain skinned windows in place of the classes still to come.
class ShotMainWnd : public CXMLDibWnd
{
public:
    // Gives null for any element that is not a window and for a window that could not be created.
    CWnd* CreateCustomChild(IXMLElement* e) override
    {
        if (XmlGetTagName(e).CompareNoCase("window") != 0) return nullptr;
        CXMLDibWnd* w = CXMLUIManager::GetInstance()->CreateWindowFromNode(e);
        if (!w) {
            w = new CXMLDibWnd;
            // The node belongs to the caller, so a reference is added for the window that will
            // hold it.
            e->AddRef();
            w->SetXMLNode(e);
            w->SetDesignSize({intAttr(e, "width"), intAttr(e, "height")});
        }
        CString title;
        XmlGetStringAttribute(e, "title", title);
        int x = intAttr(e, "left"), y = intAttr(e, "top");
        // The description gives a position and a size while CRect wants corners: left 6 and width
        // 28 make right 34.
        CRect rc(x, y, x + intAttr(e, "width"), y + intAttr(e, "height"));
        return w->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, this, UINT(intAttr(e, "id")))
                   ? w
                   : nullptr;
    }
};

TEST(DefaultSkinScreenshot, MainWindowToolWindowAndAboutDialog)
{
    const char* out = std::getenv("ORVIK_SKIN_SCREENSHOTS");
    // The test runs only on request. The variable names the output folder, which must already
    // exist, because saving an image does not create one.
    if (!out) GTEST_SKIP() << "ORVIK_SKIN_SCREENSHOTS not set";
    Loaded skin(kSkin.parent_path().parent_path());
    ASSERT_TRUE(skin.ok);
    IXMLElement* mainEl = nullptr;
    XmlForEachChild(skin.ui->GetRoot(), [&](IXMLElement* c) {
        CString v;
        // The walk is not ended by a match, so the test on mainEl keeps the first one. AddRef
        // holds the element beyond the callback.
        if (!mainEl && XmlGetStringAttribute(c, "class", v) && v == "mainwnd") {
            c->AddRef();
            mainEl = c;
        }
    });
    ASSERT_NE(mainEl, nullptr);
    auto* main = new ShotMainWnd;
    main->SetXMLNode(mainEl);
    // The design size equals the size of the window created next, so the first pictures show the
    // layout unscaled.
    main->SetDesignSize({1024, 768});
    ASSERT_TRUE(main->CreateEx(WS_EX_APPWINDOW, nullptr, "Orvik",
                               WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                               nullptr));
    std::vector<std::unique_ptr<CXMLGroupWnd>> groups;
    XmlForEachChild(main->GetXMLNode(), [&](IXMLElement* g) {
        if (XmlGetTagName(g) != "wndgroup") return;
        auto group = std::make_unique<CXMLGroupWnd>();
        g->AddRef();
        group->SetElement(g);
        group->SetOwner(main);
        // The groups are kept in document order, and the loop over the modes relies on it to find
        // them by index.
        groups.push_back(std::move(group));
    });
    const int modes[] = {5, 2, 1, 4, 6};
    for (int mode : modes) {
        // All groups are hidden before one is shown, so the picture never mixes two modes.
        for (auto& g : groups) g->ShowGroup(false);
        // Mode numbers start at 1, so mode 5 shows groups[4]. Mode 6 needs at least six groups in
        // the description.
        groups[size_t(mode - 1)]->ShowGroup(true);
        main->SetState(mode >= 5 ? 1 : 0);
        // The ids run from 1008 for mode 1 to 1013 for mode 6. A missing control or one of another
        // class gives null, and the picture is taken without a selected button.
        if (auto* button = dynamic_cast<CXMLAniRadioButton*>(main->GetDlgItem(mode == 5 ? 1012 : 1007 + mode)))
            button->Select();
        CRect rc;
        main->GetClientRect(&rc);
        // The window's size has not changed, so no size message would come by itself; sending one
        // lays out the group that has just been shown.
        main->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
        main->InvalidateRect(nullptr, TRUE);
        // grab reads the backing images, so the pending paint messages have to be handled first.
        pump(300);
        EXPECT_TRUE(
            grab(main->m_hWnd).save((fs::path(out) / ("mainwnd_mode" + std::to_string(mode) + ".png")).c_str()));
    }
    // Takes the same window below its 1024 x 768 design size, with the last mode, 6, still shown.
    // SWP_NOZORDER makes the null window argument irrelevant.
    main->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    pump(300);
    EXPECT_TRUE(grab(main->m_hWnd).save((fs::path(out) / "mainwnd_800x600.png").c_str()));

    for (const char* cls : {"aligntoolwnd", "drawtoolwnd", "drawtoolpicturewnd"}) {
        IXMLElement* e = nullptr;
        XmlForEachChild(skin.ui->GetWindowClasses(), [&](IXMLElement* c) {
            CString v;
            if (!e && XmlGetStringAttribute(c, "class", v) && v == cls) {
                c->AddRef();
                e = c;
            }
        });
        ASSERT_NE(e, nullptr);
        int w = 0, h = 0;
        XmlGetIntAttribute(e, "width", w);
        XmlGetIntAttribute(e, "height", h);
        // Until the tool windows' classes are in, a plain skinned window shows the class.
        auto* tool = new CXMLDibWnd;
        tool->SetXMLNode(e);
        tool->SetDesignSize({w, h});
        // The tool window is owned by the main window, which therefore has to exist until the loop
        // is done.
        ASSERT_TRUE(tool->CreateEx(0, nullptr, cls, WS_POPUP | WS_VISIBLE, 40, 40, w, h, main->m_hWnd, nullptr));
        pump(200);
        EXPECT_TRUE(grab(tool->m_hWnd).save((fs::path(out) / (std::string(cls) + ".png")).c_str()));
        tool->DestroyWindow();
    }

    IXMLElement* about = nullptr;
    XmlForEachChild(skin.ui->GetWindowClasses(), [&](IXMLElement* c) {
        CString v;
        // The attribute is asked for in capitals here, as the dialog classes are written with
        // CLASS in the description, unlike the window classes above.
        if (!about && XmlGetStringAttribute(c, "CLASS", v) && v == "DLG_ABOUT") {
            c->AddRef();
            about = c;
        }
    });
    ASSERT_NE(about, nullptr);
    auto* dlg = new CXMLDialog(main);
    dlg->SetXMLNode(about);
    ASSERT_TRUE(dlg->Create(503, main));
    dlg->ShowWindow(SW_SHOW);
    pump(300);
    EXPECT_TRUE(grab(dlg->m_hWnd).save((fs::path(out) / "DLG_ABOUT.png").c_str()));
    // The window is destroyed while its C++ object still exists to receive the closing messages;
    // only then is the object deleted.
    dlg->DestroyWindow();
    delete dlg;
    // The main window goes last, as it is the parent of the dialog and the owner of the tool
    // windows. The final pump handles what the destruction queued while the skin is still loaded.
    main->DestroyWindow();
    pump(50);
}

} // namespace
