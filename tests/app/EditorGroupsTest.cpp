// The editing modes' groups on the default skin as built: the tool windows and their toggles,
// the zoom boxes, the side buttons and the palettes' buttons.
#include "AppTestSupport.h"
#include "support/StandardSkinFixture.h"
#include "support/WindowTestKit.h"

#include "app/SetupPropSheet.h"
#include "res/resource.h"
#include "core/TwainAcquire.h"
#include "tests/platform/acquire/AcquireSandbox.h"
#include "undo/UndoManager.h"
#include "app/DrawToolPictureWnd.h"
#include "app/DrawToolWnd.h"
#include "editor/DrawTool.h"
#include "editor/EditPictureGroupWnd.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "pictures/EffTool.h"
#include "platform/base/Registry.h"
#include "platform/mfc/Profile.h"
#include "plugins/common/Effect.h"
#include "resources/DataManager.h"
#include "ui/SkinManager.h"
#include "ui/XMLBitmapButton.h"
#include "ui/XMLColorBitmapButton.h"
#include "ui/XMLRadioButton.h"
#include "ui/XMLToolbar.h"
#include "ui/XMLUIManager.h"
#include "ui/ZoomComboBox.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

struct EditorGroups : StandardSkinFixture
{
    void SetUp() override
    {
        Prepare();
        NameStandardSkin("Papyrel CD-Label");
        if (extended) ProfileWriteString("Settings", "QM", "1");
        Profile();
        ASSERT_NO_FATAL_FAILURE(LoadNamedSkin());
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    }
    void TearDown() override
    {
        CloseMainWindow();
        ReleaseSkin();
        PumpFor(1);
    }
    void SetMode(int m)
    {
        ui->SetMode(m);
        main->SwitchMode();
        PumpFor(5);
    }
    CEditTplProjGroupWnd* Edit() const { return main->GetEditTplProjGroup(); }
    CEditPictureGroupWnd* Picture() const { return dynamic_cast<CEditPictureGroupWnd*>(main->GetEditPictureGroup()); }
    static int State(CXMLToolbar* bar, int id)
    {
        auto* b = dynamic_cast<CXMLBitmapButton*>(bar->GetDlgItem(id));
        return b ? b->GetState() : -1;
    }
    static std::vector<std::string> Entries(CXMLToolbar* bar)
    {
        std::vector<std::string> v;
        auto* combo = dynamic_cast<CZoomComboBox*>(bar->GetDlgItem(1003));
        if (!combo) return v;
        const int n = int(combo->SendMessage(CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[32] = {};
            combo->SendMessage(CB_GETLBTEXT, WPARAM(i), LPARAM(text));
            EXPECT_EQ(combo->SendMessage(CB_GETITEMDATA, WPARAM(i), 0), i);
            v.push_back(text);
        }
        return v;
    }

    virtual void Prepare() {}
    virtual void Profile() {}

    bool extended = false;
};

struct ExtendedEditorGroups : EditorGroups
{
    ExtendedEditorGroups() { extended = true; }
};

} // namespace

TEST_F(EditorGroups, ProjectEditingMakesItsToolWindowsAndTogglesThem)
{
    SetMode(5);
    CEditTplProjGroupWnd* group = Edit();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->IsBuilt());
    CXMLToolbar* bar = group->GetToolbar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(group->GetTemplatesView(), nullptr);
    // The first entry creates the draw-tool palette and the align tool, not the history window.
    ASSERT_NE(dynamic_cast<CDrawToolWnd*>(group->GetDrawToolWnd()), nullptr);
    ASSERT_NE(group->GetAlignToolWnd(), nullptr);
    EXPECT_EQ(group->GetHistoryWnd(), nullptr);
    EXPECT_TRUE(group->GetDrawToolWnd()->IsWindowVisible());
    EXPECT_EQ(State(bar, 2008), 2);
    EXPECT_EQ(State(bar, 2009), 2);

    main->SendMessage(WM_COMMAND, MAKEWPARAM(2008, BN_CLICKED), 0);
    EXPECT_FALSE(group->GetDrawToolWnd()->IsWindowVisible());
    EXPECT_EQ(State(bar, 2008), 0);
    EXPECT_EQ(State(bar, 2009), 2);
    main->SendMessage(WM_COMMAND, MAKEWPARAM(2009, BN_CLICKED), 0);
    EXPECT_EQ(State(bar, 2009), 0);
    main->SendMessage(WM_COMMAND, MAKEWPARAM(2008, BN_CLICKED), 0);
    EXPECT_TRUE(group->GetDrawToolWnd()->IsWindowVisible());
    EXPECT_EQ(State(bar, 2008), 2);

    // Leaving hides the tool windows, coming back shows the same ones again.
    CWnd* palette = group->GetDrawToolWnd();
    SetMode(2);
    EXPECT_FALSE(palette->IsWindowVisible());
    EXPECT_EQ(State(bar, 2008), 0);
    SetMode(5);
    EXPECT_EQ(group->GetDrawToolWnd(), palette);
    EXPECT_TRUE(palette->IsWindowVisible());

    // A destroyed palette lets go of its group; the next toggle makes a new one.
    palette->DestroyWindow();
    EXPECT_EQ(group->GetDrawToolWnd(), nullptr);
    main->SendMessage(WM_COMMAND, MAKEWPARAM(2008, BN_CLICKED), 0);
    EXPECT_NE(group->GetDrawToolWnd(), nullptr);
}

TEST_F(EditorGroups, ZoomListsHaveSixteenAndTwentyTwoEntries)
{
    SetMode(5);
    const std::vector<std::string> edit = Entries(Edit()->GetToolbar());
    ASSERT_EQ(edit.size(), 16u);
    EXPECT_EQ(edit.front(), "Beste Ansicht");
    EXPECT_EQ(edit.back(), "150 %");
    SetMode(6);
    CEditPictureGroupWnd* picture = Picture();
    ASSERT_NE(picture, nullptr);
    const std::vector<std::string> pic = Entries(picture->GetToolbar());
    ASSERT_EQ(pic.size(), 22u);
    EXPECT_EQ(std::vector<std::string>(pic.begin(), pic.begin() + 16), edit);
    EXPECT_EQ(std::vector<std::string>(pic.begin() + 16, pic.end()),
              (std::vector<std::string>{"175 %", "200 %", "225 %", "250 %", "300 %", "400 %"}));
    // Entering again fills nothing twice.
    SetMode(5);
    SetMode(6);
    EXPECT_EQ(Entries(picture->GetToolbar()).size(), 22u);
}

TEST_F(EditorGroups, PictureEditingTogglesItsToolPalette)
{
    SetMode(6);
    CEditPictureGroupWnd* group = Picture();
    ASSERT_NE(group, nullptr);
    CXMLToolbar* bar = group->GetToolbar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(dynamic_cast<CDrawToolPictureWnd*>(group->GetToolPalette()), nullptr);
    EXPECT_EQ(State(bar, 2016), 2);
    main->SendMessage(WM_COMMAND, MAKEWPARAM(2016, BN_CLICKED), 0);
    EXPECT_EQ(State(bar, 2016), 0);
    EXPECT_FALSE(group->GetToolPalette()->IsWindowVisible());
    main->SendMessage(WM_COMMAND, MAKEWPARAM(2016, BN_CLICKED), 0);
    EXPECT_EQ(State(bar, 2016), 2);
    // Grid and rulers show the picture view's switches.
    group->UpdateToolbarStates();
    const int grid = State(bar, 782), rulers = State(bar, 783);
    main->SendMessage(WM_COMMAND, MAKEWPARAM(782, BN_CLICKED), 0);
    main->SendMessage(WM_COMMAND, MAKEWPARAM(783, BN_CLICKED), 0);
    group->UpdateToolbarStates();
    EXPECT_EQ(State(bar, 782), 2 - grid);
    EXPECT_EQ(State(bar, 783), 2 - rulers);
    CWnd* palette = group->GetToolPalette();
    SetMode(5);
    EXPECT_FALSE(palette->IsWindowVisible());
}

TEST_F(EditorGroups, TheGridButtonShowsTheEditingViewsGrid)
{
    SetMode(5);
    CXMLToolbar* bar = Edit()->GetToolbar();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(Edit()->GetTemplatesView()->IsGridShown());
    EXPECT_EQ(State(bar, 782), 0);
    main->SendMessage(WM_COMMAND, MAKEWPARAM(782, BN_CLICKED), 0);
    EXPECT_TRUE(Edit()->GetTemplatesView()->IsGridShown());
    EXPECT_EQ(State(bar, 782), 2);
    Edit()->OnIdleUpdate();
    EXPECT_EQ(State(bar, 782), 2);
    main->SendMessage(WM_COMMAND, MAKEWPARAM(782, BN_CLICKED), 0);
    EXPECT_EQ(State(bar, 782), 0);
}

TEST_F(EditorGroups, SideButtonsFollowThePageCount)
{
    auto* project = new TestProject; // the application owns it
    app.SetCurrentProject(project);
    TestProject& one = *project;
    one.SetCurrentPageIndex(0);
    SetMode(5);
    CEditTplProjGroupWnd* group = Edit();
    CXMLToolbar* side = group->GetSideToolbar();
    ASSERT_NE(side, nullptr);
    ASSERT_NE(side->GetDlgItem(3009), nullptr);
    group->OnIdleUpdate();
    EXPECT_FALSE(side->GetDlgItem(3010)->IsWindowEnabled());
    EXPECT_EQ(dynamic_cast<CXMLRadioButton*>(side->GetDlgItem(3009))->GetCheck(), 1);

    CXmlPage* back = one.CreatePage();
    one.AddPage(back);
    one.SetCurrentPageIndex(1);
    group->OnIdleUpdate();
    EXPECT_TRUE(side->GetDlgItem(3010)->IsWindowEnabled());
    EXPECT_EQ(dynamic_cast<CXMLRadioButton*>(side->GetDlgItem(3010))->GetCheck(), 1);
    EXPECT_EQ(dynamic_cast<CXMLRadioButton*>(side->GetDlgItem(3009))->GetCheck(), 0);
}

TEST_F(ExtendedEditorGroups, OpenSaveAsPrintAndMailAreOff)
{
    SetMode(5);
    CXMLToolbar* bar = Edit()->GetToolbar();
    Edit()->OnIdleUpdate();
    for (int id : {3001, 3003, 3006, 3007}) EXPECT_FALSE(bar->GetDlgItem(id)->IsWindowEnabled()) << id;
    EXPECT_TRUE(bar->GetDlgItem(3002)->IsWindowEnabled());
}

TEST_F(EditorGroups, PalettesPressTheCurrentToolsButton)
{
    SetMode(5);
    auto* palette = dynamic_cast<CDrawToolWnd*>(Edit()->GetDrawToolWnd());
    ASSERT_NE(palette, nullptr);
    auto checked = [](CWnd* w, int id) { return dynamic_cast<CXMLRadioButton*>(w->GetDlgItem(id))->GetCheck(); };
    const struct
    {
        int tool, pressed;
    } rows[] = {{1, 2501}, {3, 2502},  {10, 2511}, {7, 2506},
                {5, 2503}, {18, 2517}, {13, 2517}}; // the hand tool has no button: the last stays pressed
    for (const auto& r : rows) {
        CDrawTool::SetCurrentToolId(r.tool);
        palette->UpdateButtons();
        for (int id : {2501, 2502, 2503, 2506, 2511, 2517})
            EXPECT_EQ(checked(palette, id), id == r.pressed) << r.tool << " " << id;
    }
    CDrawTool::SetCurrentToolId(1);
    TheFillColorTool().SetColor(RGB(1, 2, 3));
    palette->UpdateButtons();
    EXPECT_EQ(dynamic_cast<CXMLColorBitmapButton*>(palette->GetDlgItem(2514))->GetColor(), RGB(1, 2, 3));

    SetMode(6);
    auto* tools = dynamic_cast<CDrawToolPictureWnd*>(Picture()->GetToolPalette());
    ASSERT_NE(tools, nullptr);
    const struct
    {
        int tool, mode, pressed;
    } pictureRows[] = {{1, 0, 5511}, {4, 0, 5512}, {3, 0, 5501}, {3, 1, 5502}, {3, 2, 5503}};
    for (const auto& r : pictureRows) {
        CEffTool::SetCurrentToolId(r.tool);
        CDrawToolPictureWnd::SetSelectionMode(r.mode);
        tools->UpdateButtons();
        for (int id : {5501, 5502, 5503, 5511, 5512})
            EXPECT_EQ(checked(tools, id), id == r.pressed) << r.tool << "/" << r.mode << " " << id;
    }
    CEffTool::SetCurrentToolId(1);
    CDrawToolPictureWnd::SetSelectionMode(0);
}

namespace {

// Takes the scanner's settings dialog as it comes once it shows.
void AcceptScanSettings()
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        HWND dlg = FindWindow(nullptr, "Scannereinstellungen");
        if (!dlg || !IsWindowVisible(dlg)) return;
        PostMessage(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        timer->deleteLater();
    });
    timer->start(20);
}

// The default skin with SANE's test device, the backgrounds in a data folder of the test's own
// and an undo manager.
struct Scanning : EditorGroups
{
    void Prepare() override
    {
        sandbox.Create(1);
        RegCloseStore();
        g_TwainSourceList.RemoveAll();
        setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    }
    void Profile() override
    {
        ProfileWriteString("Settings", "DataPath", "\\Daten");
        ProfileWriteInt("Settings", "BackgroundInstallType", 0);
        ProfileWriteString("Settings", "BackgroundDataPath", "\\Hintergruende");
    }
    void TearDown() override
    {
        EditorGroups::TearDown();
        g_TwainSourceList.RemoveAll();
        sandbox.Remove();
        unsetenv("XDG_DATA_HOME");
    }
    // Where the data manager puts the backgrounds' pictures.
    fs::path Images() const
    {
        CString folder = data->FindResType(ResTypeId::Background)->GetTypeFolder(data->GetDataFolder());
        std::string p = folder.str();
        for (char& c : p)
            if (c == '\\') c = '/';
        return fs::path(p) / "images";
    }

    // A one-page project in page editing, with the profile's scanner settings read into twain,
    // which the test keeps as the program keeps its one.
    TestProject* EditWithScanner(CTwainAcquire& twain)
    {
        auto* project = new TestProject; // the application owns it
        app.SetCurrentProject(project);
        project->SetCurrentPageIndex(0);
        twain.ReadSettings();
        SetMode(5);
        return project;
    }

    AcquireSandbox sandbox;
    UiTempDir home;
    CUndoManager undo;
};

} // namespace

TEST_F(Scanning, AScanIsSavedReportedAndPlacedAsOneStep)
{
    CTwainAcquire twain;
    TestProject* project = EditWithScanner(twain);
    MessageBoxRecorder boxes;
    AcceptScanSettings();
    Edit()->ScanBackground();
    const fs::path file = Images() / "image0.bmp";
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("Das importierte Bild wurde unter folgendem Pfad/Dateinamen gespeichert:"),
              std::string::npos);
    EXPECT_NE(boxes.texts[0].find("image0.bmp."), std::string::npos) << boxes.texts[0];
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_TRUE(project->GetCurrentPage()->HasBackground());
}

TEST_F(Scanning, AFolderThatCannotBeWrittenGivesTheFileErrorAndPlacesNothing)
{
    CTwainAcquire twain;
    TestProject* project = EditWithScanner(twain);
    // The images folder is a file: nothing can be written under it, even for the superuser.
    fs::create_directories(Images().parent_path());
    std::ofstream(Images()) << "";
    MessageBoxRecorder boxes;
    AcceptScanSettings();
    Edit()->ScanBackground();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].find("Das importierte Bild"), std::string::npos) << boxes.texts[0];
    EXPECT_NE(boxes.texts[0].find("image0.bmp enthält einen ungültigen Pfad."), std::string::npos) << boxes.texts[0];
    EXPECT_EQ(undo.GetUndoCount(), 0u);
    EXPECT_FALSE(project->GetCurrentPage()->HasBackground());
}

TEST_F(Scanning, WithoutADeviceNothingIsPlaced)
{
    sandbox.Create(0);
    CTwainAcquire twain;
    SetMode(5);
    MessageBoxRecorder boxes;
    Edit()->ScanBackground();
    // No device: no source list, so the scan ends without a step or a saved-file message.
    EXPECT_EQ(undo.GetUndoCount(), 0u);
    for (const std::string& t : boxes.texts) EXPECT_EQ(t.find("Das importierte Bild"), std::string::npos);
}

// Two scanners and none chosen: the settings sheet opens on its scanner page first; cancelled,
// nothing is scanned.
TEST_F(Scanning, WithoutAChosenSourceTheSettingsSheetOpensOnItsScannerPage)
{
    sandbox.Create(2);
    CTwainAcquire twain;
    EditWithScanner(twain);
    MessageBoxRecorder boxes;
    int shownAt = -1, sources = -1;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        HWND sheet = FindWindow(nullptr, "Einstellungen");
        if (!sheet || !IsWindowVisible(sheet)) return;
        timer->stop();
        timer->deleteLater();
        if (auto* s = dynamic_cast<CSetupPropSheet*>(CWnd::FromHandle(sheet))) {
            shownAt = s->GetActiveIndex();
            if (CWnd* list = s->GetTwainPage().GetDlgItem(IDC_SETUP_TWAIN_LIST))
                sources = int(list->SendMessage(LVM_GETITEMCOUNT, 0, 0));
        }
        SendMessage(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(sheet, IDCANCEL));
    });
    timer->start(20);
    ASSERT_TRUE(twain.GetSourceName().IsEmpty());
    Edit()->ScanBackground();
    EXPECT_EQ(shownAt, 0);
    EXPECT_EQ(sources, 2);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(undo.GetUndoCount(), 0u);
    EXPECT_FALSE(fs::exists(Images() / "image0.bmp"));
}

// The scan button with a scanner whose driver stops answering once the sources are listed: the
// scan waits a few seconds at most and says so, as the main window's import does, placing
// nothing. The driver answering late breaks nothing: the next press scans.
TEST_F(Scanning, TheScanButtonWithAScannerThatDoesNotAnswerSaysSo)
{
    CTwainAcquire twain;
    TestProject* project = EditWithScanner(twain);
    ASSERT_NE(Edit()->GetCategWnd(), nullptr);
    CWnd* scan = Edit()->GetCategWnd()->GetDlgItem(2562);
    ASSERT_NE(scan, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return (scan->GetStyle() & WS_VISIBLE) != 0; }, 60000));
    ASSERT_NO_FATAL_FAILURE(sandbox.HoldBackends());
    MessageBoxRecorder boxes;
    // Should the scan hang, the driver is let go after a minute so that the test fails instead.
    std::promise<void> returned;
    auto answered = std::async(std::launch::async, [&, done = returned.get_future()] {
        if (done.wait_for(std::chrono::seconds(60)) == std::future_status::ready) return true;
        sandbox.ReleaseBackends();
        return false;
    });
    Click(scan->GetSafeHwnd()); // the button posts its command
    EXPECT_TRUE(PumpUntil([&] { return !boxes.texts.empty(); }, 60000));
    returned.set_value();
    EXPECT_TRUE(answered.get()) << "the scan waited for the scanner";
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Der Scanner antwortet nicht. Bitte prüfen Sie, ob er "
                                                    "eingeschaltet und angeschlossen ist, und versuchen Sie es "
                                                    "noch einmal."});
    EXPECT_EQ(undo.GetUndoCount(), 0u);
    EXPECT_FALSE(project->GetCurrentPage()->HasBackground());

    sandbox.ReleaseBackends();
    boxes.texts.clear();
    AcceptScanSettings();
    Click(scan->GetSafeHwnd());
    ASSERT_TRUE(PumpUntil([&] { return !boxes.texts.empty(); }, 60000));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].rfind("Das importierte Bild wurde unter folgendem Pfad/Dateinamen gespeichert:", 0), 0u)
        << boxes.texts[0];
    EXPECT_TRUE(project->GetCurrentPage()->HasBackground());
}

// The category window offers the scan button only when TWAIN is there with a source to list;
// the sources are listed on a worker thread, and the button appears when they are known.
TEST_F(Scanning, TheScanButtonShowsWithASourceAtHand)
{
    CTwainAcquire twain;
    SetMode(5);
    ASSERT_NE(Edit()->GetCategWnd(), nullptr);
    CWnd* scan = Edit()->GetCategWnd()->GetDlgItem(2562);
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return (scan->GetStyle() & WS_VISIBLE) != 0; }, 60000));
    // the listing's sources are kept for the run
    ASSERT_EQ(g_TwainSourceList.GetCount(), 1);
    EXPECT_EQ(twain.GetSourceName(), g_TwainSourceList.GetHead());
}

// SANE's configuration is a pipe that gives its lines only when the test writes them: entering
// the editor returns while the listing waits, and the button comes with the result.
TEST_F(Scanning, EnteringTheEditorDoesNotWaitForTheSourcesToBeListed)
{
    CTwainAcquire twain;
    ASSERT_NO_FATAL_FAILURE(sandbox.HoldBackends());
    SetMode(5);
    CWnd* scan = Edit()->GetCategWnd()->GetDlgItem(2562);
    ASSERT_NE(scan, nullptr);
    BOOL known = TRUE;
    twain.SourcesOffered(&known);
    EXPECT_FALSE(known);
    EXPECT_FALSE(scan->GetStyle() & WS_VISIBLE);
    sandbox.ReleaseBackends();
    EXPECT_TRUE(PumpUntil([&] { return (scan->GetStyle() & WS_VISIBLE) != 0; }, 60000));
}

TEST_F(Scanning, WithoutASourceOrWithoutTwainTheScanButtonIsHidden)
{
    sandbox.Create(0);
    {
        CTwainAcquire twain;
        SetMode(5);
        CWnd* scan = Edit()->GetCategWnd()->GetDlgItem(2562);
        ASSERT_NE(scan, nullptr);
        BOOL known = FALSE;
        ASSERT_TRUE(PumpUntil([&] { return !twain.SourcesOffered(&known) && known; }, 60000));
        MSG m; // the notice is queued by now
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
        EXPECT_FALSE(scan->GetStyle() & WS_VISIBLE);
    }
}

TEST_F(EditorGroups, WithoutTwainTheScanButtonIsHidden)
{
    ASSERT_EQ(g_pTwainAcquire, nullptr);
    SetMode(5);
    CWnd* scan = Edit()->GetCategWnd()->GetDlgItem(2562);
    ASSERT_NE(scan, nullptr);
    EXPECT_FALSE(scan->GetStyle() & WS_VISIBLE);
}

TEST_F(EditorGroups, TheLevelIsClampedToTheEffectsRange)
{
    SetMode(6);
    CEffect effect("Helligkeit");
    ASSERT_NE(effect.AddParam(1, 50, 0, "dunkel", 100, "hell"), nullptr);
    Picture()->SetCurrentEffect(&effect);
    for (auto [level, kept] : {std::pair{150, 100}, {-5, 0}, {40, 40}}) {
        Picture()->SetEffectLevel(level);
        Picture()->ApplySelectedEffect();
        EXPECT_EQ(Picture()->GetEffectLevel(), kept);
        ASSERT_NE(Picture()->GetLastEffect(), nullptr);
        EXPECT_NE(Picture()->GetLastEffect(), &effect);
    }
    Picture()->SetCurrentEffect(nullptr);
}
