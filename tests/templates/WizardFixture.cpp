#include "WizardFixture.h"

#include "platform/mfc/Profile.h"
#include "platform/user/WinUser.h"
#include "templates/SelectViewBase.h"
#include "templates/ThumbnailLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// One home for the whole program: the data set is copied at the first start only.
const fs::path& Home()
{
    static fs::path home = [] {
        char tmpl[] = "/tmp/orvik-wizard-XXXXXX";
        return fs::path(mkdtemp(tmpl) ? tmpl : "/tmp/orvik-wizard");
    }();
    return home;
}
} // namespace

void WizardFixture::SetUp()
{
    setenv("XDG_DATA_HOME", (Home() / "share").c_str(), 1);
    // SANE without backends, so that no test reaches the machine's scanners when the editor's
    // category window asks for TWAIN sources.
    fs::create_directories(Home() / "sane");
    if (!fs::exists(Home() / "sane" / "dll.conf")) std::ofstream(Home() / "sane" / "dll.conf") << "";
    setenv("SANE_CONFIG_DIR", (Home() / "sane").c_str(), 1);
    ProfileSetRoot("Ostravel", "Papyrel CD-Label");
    ProfileWriteString("Settings", "QM", nullptr);
    ProfileWriteString("Settings", "wizard_warning", nullptr);
    // Fonts and colours come from the system; not part of the data set.
    ProfileWriteInt("Settings", "FontInstallType", -1);
    if (extended) ProfileWriteString("Settings", "QM", "1");
    BeforeStart();
    Start();
}

void WizardFixture::Start()
{
    app.SetProgramFolder(fs::path(ORVIK_DATASET_DIR).parent_path().c_str());
    // Every test starts the program; its splash need not wait the two seconds each time.
    DWORD splashTime = CXMLUIManager::SetDefaultSplashTime(0);
    bool started = app.InitInstance() != FALSE;
    CXMLUIManager::SetDefaultSplashTime(splashTime);
    ASSERT_TRUE(started);
    main = app.GetMainWindow();
    ASSERT_NE(main, nullptr);
    PumpFor(5);
}

void WizardFixture::Restart()
{
    WaitForLoads(5000);
    app.ExitInstance();
    main = nullptr;
    PumpFor(1);
    // The old main window posted its quit as it went; a new run starts without one.
    MSG quit;
    while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
    Start();
}

void WizardFixture::TearDown()
{
    WaitForLoads(5000);
    app.ExitInstance();
    PumpFor(1);
}

int WizardFixture::Mode() const { return CXMLUIManager::GetInstance() ? CXMLUIManager::GetInstance()->GetMode() : 0; }

void WizardFixture::SetMode(int nMode)
{
    CXMLUIManager::GetInstance()->SetMode(nMode);
    main->SwitchMode();
    PumpFor(5);
}

void WizardFixture::Press(int nId)
{
    CWnd* button = main->GetDlgItem(nId);
    ASSERT_NE(button, nullptr) << nId;
    button->PostMessage(WM_LBUTTONDOWN, 0, 0);
    button->PostMessage(WM_LBUTTONUP, 0, 0);
    // The button's command comes when its animation has run.
    PumpFor(400);
}

bool WizardFixture::WaitForLoads(int ms)
{
    return PumpUntil([] { return !CSelectViewBase::AnyLoadRunning() && CThumbnailLoader::Shared().GetPending() == 0; },
                     ms) &&
           (PumpFor(20), true);
}

CPrjType* WizardFixture::Type(const char* lpszName) const
{
    CPrjTypeList& types = g_pDataManager->GetPrjTypeList();
    for (POSITION pos = types.GetHeadPosition(); pos;) {
        CPrjType* t = types.GetNext(pos);
        if (t->GetName() == lpszName) return t;
    }
    return nullptr;
}

CTplAlbum* WizardFixture::AlbumWithFamily(CPrjType* pType, int nMinTemplates, bool bVerso) const
{
    for (BOOL blanko : {TRUE, FALSE}) {
        CCategoryList& list = pType->GetCategories(blanko);
        for (POSITION cp = list.GetHeadPosition(); cp;) {
            CCategory* c = list.GetNext(cp);
            if (bVerso && !c->IsVerso()) continue;
            CTplAlbumList& albums = c->GetAlbumList();
            for (POSITION pos = albums.GetHeadPosition(); pos;) {
                CTplAlbum* a = albums.GetNext(pos);
                CXmlTplFamilyList& families = a->GetFamilyList();
                for (POSITION f = families.GetHeadPosition(); f;) {
                    CXmlTplFamily* family = families.GetNext(f);
                    family->Load(FALSE);
                    if (!family->IsSingleTemplate() && family->GetTemplateCount() >= nMinTemplates) return a;
                }
            }
        }
    }
    return nullptr;
}

void ClickView(CWnd* pView, CPoint pt)
{
    pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

bool StepUntil(const std::function<bool()>& done, int ms)
{
    const DWORD start = GetTickCount();
    MSG m;
    while (!done()) {
        if (GetTickCount() - start > DWORD(ms)) return false;
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        } else {
            QCoreApplication::processEvents();
        }
    }
    return true;
}

std::shared_ptr<bool> ClosePrintDialogWhenShown()
{
    auto seen = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, seen, started] {
        HWND h = seen.use_count() > 1 ? ::FindWindow(nullptr, "Drucken...") : nullptr;
        if (h && ::IsWindowVisible(h)) {
            *seen = true;
            ::EndDialog(h, IDCANCEL);
        }
        // Done once it showed, after a minute, or when the test no longer waits for it.
        if (*seen || seen.use_count() == 1 || started->elapsed() > 60000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return seen;
}
