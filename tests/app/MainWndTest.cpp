// The main window on a test skin: mode switch, mode buttons, the window's own behaviour.
#include "AppTestSupport.h"

#include "app/AppGlobals.h"
#include "project/ProjectList.h"
#include "project/XmlPage.h"
#include "app/AppWindows.h"
#include "editor/EditTplProjGroupWnd.h"
#include "platform/mfc/Profile.h"
#include "platform/user/FileDialog.h"
#include "platform/user/ListCtrl.h"
#include "platform/user/WinUser.h"
#include "project/UserDataStore.h"
#include "resources/DataManager.h"
#include "ui/XMLAniButton.h"
#include "ui/XMLGroupWnd.h"
#include "ui/XMLToolbar.h"
#include "undo/HistoryWnd.h"
#include "undo/UndoManager.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// A main window whose album list the test gives.
struct TestMainWnd : CMainWnd
{
    // Replaces the window's own lookup, so the album timer works on whatever list the test puts
    // into albums; with null there is no list.
    CListCtrl* GetAlbumList() override { return albums; }
    CListCtrl* albums = nullptr;
};

// Has the signature of a main window factory. Since it makes a TestMainWnd, Open may cast the
// window it gets back with static_cast.
CXMLDibWnd* makeTestMainWnd(SIZE minTrack)
{
    auto* w = new TestMainWnd;
    w->SetMinTrackSize(minTrack.cx, minTrack.cy);
    return w;
}

// Runs each test on a real main window. Derived fixtures set prjTypes, extended or skipped in
// their constructors, which run before SetUp, so Open already sees the values.
struct MainWindowModes : ::testing::Test
{
    explicit MainWindowModes(const std::vector<int>& skipGroups = {}) : skipped(skipGroups) {}
    void SetUp() override
    {
        ProfileSetRoot("Ostravel", "Papyrel CD-Label");
        ProfileWriteString("Settings", nullptr, nullptr);
        Open();
    }
    // Can be called again within a test to get a second window. The callers get rid of the old
    // window and reset skin first, because Open overwrites main, hwnd, data and skin.
    void Open()
    {
        data = std::make_unique<CDataManager>();
        // The archives are numbered from 1: with prjTypes 2 the calls get 1 and 2. With 0 the list
        // gets no entry here.
        for (int i = 0; i < prjTypes; ++i) data->GetPrjTypeList().AddTail(MakeTestPrjType(types.path, i + 1, "lbt"));
        // Has to be written before LoadSettings, which reads the section. SetUp empties Settings
        // first, so the value is there only for fixtures that set extended.
        if (extended) ProfileWriteString("Settings", "QM", "1");
        data->LoadSettings();
        skin = std::make_unique<LoadedSkin>(MainSkinXml(skipped));
        ASSERT_TRUE(skin->loaded);
        // The factory is shared by all skins, so it is exchanged just for this one call and
        // CMainWnd's own is put back at once, before an assertion can leave the function.
        CXMLUIManager::SetMainWindowFactory(makeTestMainWnd);
        main = static_cast<TestMainWnd*>(skin->ui->CreateMainWindow());
        CXMLUIManager::SetMainWindowFactory(CMainWnd::MakeForSkin);
        ASSERT_NE(main, nullptr);
        hwnd = main->m_hWnd;
        main->ShowWindow(SW_SHOWNORMAL);
        app.m_pMainWnd = main;
        // With exactly one project type there is nothing to choose in mode 1, so the window starts
        // in mode 2; with none or several it starts in mode 1.
        SetMode(prjTypes == 1 ? 2 : 1);
    }
    void TearDown() override
    {
        // Some tests close the window themselves. The check uses the stored handle, not main,
        // because main may no longer point to a living window.
        if (IsWindow(hwnd)) main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.SetCurrentProject(nullptr);
        skin.reset();
        data.reset();
        PumpFor(1);
    }
    // Takes both steps of a mode change: the skin's manager stores the number, then SwitchMode
    // brings the window in line with it. No mode button is pressed and no question is expected on
    // this way.
    void SetMode(int m)
    {
        skin->ui->SetMode(m);
        main->SwitchMode();
    }
    int Mode() const { return skin->ui->GetMode(); }
    void Press(int id)
    {
        // Sends the command as a button click would, with the button's handle in lParam. The id
        // must belong to an existing child, since the result of GetDlgItem is used unchecked. The
        // button's own pressed state is not touched.
        main->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)main->GetDlgItem(id)->m_hWnd);
    }
    bool Shown(int id) const
    {
        // A child that does not exist counts as not shown, so this may be asked for groups the
        // skin leaves out.
        CWnd* w = main->GetDlgItem(id);
        return w && w->IsWindowVisible();
    }
    bool Enabled(int id) const { return main->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Only for ids of radio buttons, such as the mode buttons; for another class the cast gives
    // null and the call on it fails.
    int Checked(int id) const { return dynamic_cast<CXMLAniRadioButton*>(main->GetDlgItem(id))->GetChecked(); }
    // The tip as the tooltip control shows it, which must agree with the window's own record.
    CString ToolText(int id) const
    {
        // Reads the text from the tooltip control first and then looks for the child's handle in
        // the window's list. The result is the listed text, or "(none)" when the child has no
        // entry.
        CWnd* child = main->GetDlgItem(id);
        CString shown;
        main->GetToolTip().GetText(shown, child);
        for (const auto& t : main->GetTools())
            if (t.hwnd == child->m_hWnd) {
                EXPECT_EQ(shown, t.text) << "the tooltip control shows another text";
                return t.text;
            }
        return "(none)";
    }

    // Numbers of the groups left out of the skin: {3, 5} gives a skin without the groups for modes
    // 3 and 5.
    std::vector<int> skipped;
    int prjTypes = 0;
    UiTempDir types; // the project types' archives
    bool extended = false;
    CMainApp app;
    std::unique_ptr<CDataManager> data;
    std::unique_ptr<LoadedSkin> skin;
    TestMainWnd* main = nullptr;
    HWND hwnd = nullptr;
    // Catches the message boxes of the whole test. Tests that need other answers put their own
    // handler in its place for a while and then restore it, and boxes seen by that handler do not
    // turn up here.
    MessageBoxRecorder boxes;
};

// The first six rows visit each mode once. The last two go back from mode 6 to 5 and 2, to show
// that the four mode buttons disabled there are enabled again.
TEST_F(MainWindowModes, SwitchModeShowsOneGroupAndPicksTheZoneSet)
{
    struct Case
    {
        int mode;
        int zoneSet;
        bool typesEnabled, templatesEnabled, familiesEnabled, designEnabled;
    } cases[] = {
        {1, 0, true, true, true, true}, {2, 0, true, true, true, true}, {3, 0, true, true, true, true},
        {4, 1, true, true, true, true}, {5, 1, true, true, true, true}, {6, 1, false, false, false, false},
        {5, 1, true, true, true, true}, {2, 0, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetMode(c.mode);
        // The group of mode m has the control id 100 + m, so in mode 4 only 104 may be visible.
        for (int m = 1; m <= 6; ++m) EXPECT_EQ(Shown(100 + m), m == c.mode) << "group " << m;
        // Idle updates go to the groups of modes 2, 3, 5 and 6.
        bool idle = c.mode == 2 || c.mode == 3 || c.mode == 5 || c.mode == 6;
        EXPECT_EQ(main->GetIdleGroup(c.mode), idle ? main->GetGroup(c.mode) : nullptr);
        EXPECT_EQ(main->GetState(), c.zoneSet);
        EXPECT_EQ(Enabled(1008), c.typesEnabled);
        EXPECT_EQ(Enabled(1009), c.templatesEnabled);
        EXPECT_EQ(Enabled(1010), c.familiesEnabled);
        EXPECT_EQ(Enabled(1011), c.designEnabled);
    }
    // Group 7 makes nothing, whatever mode is shown.
    EXPECT_EQ(main->GetDlgItem(107), nullptr);
    EXPECT_EQ(main->GetGroup(7), nullptr);
}

TEST_F(MainWindowModes, EnteringEditingClearsTheSelectedResourceType)
{
    SetMode(3);
    // The address of app serves merely as a pointer that is not null; what matters is that
    // entering mode 5 sets the selection back to null.
    main->SetCategorySelection(reinterpret_cast<CResType*>(&app));
    SetMode(5);
    EXPECT_EQ(main->GetCategorySelection(), nullptr);
}

// The steps the mode buttons take, as far as the modes' views are in the program: steps that need
// a view's selection stay, and the button of the mode that stays shows pressed.
TEST_F(MainWindowModes, ModeButtonsMoveBetweenTheModes)
{
    const char* kSelectFirst = "Bitte wählen Sie zuerst eine Vorlage aus";
    struct Case
    {
        // Each row gives the mode at the start, the button pressed and the mode expected
        // afterwards. Where from and to are equal although the button belongs to another mode, the
        // step was refused.
        int from, button, to;
        const char* message; // the one message shown, or null
    } cases[] = {
        {1, 1008, 1, nullptr}, {1, 1009, 1, kSelectFirst},
        {1, 1010, 1, nullptr}, {1, 1011, 1, nullptr},
        {1, 1012, 1, nullptr}, {2, 1008, 1, nullptr},
        {2, 1009, 2, nullptr}, {2, 1010, 3, nullptr},
        {2, 1011, 2, nullptr}, {2, 1012, 2, nullptr},
        {3, 1008, 1, nullptr}, {3, 1009, 2, nullptr},
        {3, 1010, 3, nullptr}, {3, 1011, 3, nullptr},
        {3, 1012, 3, nullptr}, {4, 1008, 1, nullptr},
        {4, 1009, 2, nullptr}, {4, 1010, 3, nullptr},
        {4, 1011, 4, nullptr}, {4, 1012, 4, nullptr},
        {5, 1008, 1, nullptr}, {5, 1009, 2, nullptr},
        {5, 1010, 3, nullptr}, {5, 1011, 4, nullptr},
        {5, 1012, 5, nullptr}, {6, 1012, 5, "Effekte anwenden?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " button " << c.button);
        SetMode(c.from);
        boxes.texts.clear();
        // The user's press marks the button before its command arrives.
        if (auto* b = dynamic_cast<CXMLAniRadioButton*>(main->GetDlgItem(c.button))) b->Select();
        Press(c.button);
        EXPECT_EQ(Mode(), c.to);
        // Buttons 1008 to 1012 stand for modes 1 to 5. In the row {3, 1011, 3} button 1011 was
        // marked by the press, yet 1008 + 3 - 1 = 1010 must be the checked one afterwards.
        EXPECT_EQ(Checked(1008 + c.to - 1), 1);
        // Has to be an ASSERT, because the next step reads boxes.texts[0], which must not happen
        // on an empty list.
        ASSERT_EQ(boxes.texts.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(boxes.texts[0], c.message);
        }
    }
}

TEST_F(MainWindowModes, LeavingPictureEditingAsksWhetherToApplyTheEffects)
{
    // Yes and No both lead to mode 5 and set the flag; Cancel stays in mode 6 and leaves the flag
    // at 0.
    struct Case
    {
        int answer, mode;
        int skip;
    } cases[] = {{IDYES, 5, 1}, {IDNO, 5, 1}, {IDCANCEL, 6, 0}};
    for (const Case& c : cases) {
        SetMode(5);
        SetMode(6);
        // The flag is global and the first row leaves it at 1, so it is reset for each row;
        // otherwise the Cancel row would find the old value.
        g_bSkipSourceAction = 0;
        std::vector<std::string> asked;
        auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
            asked.push_back(r.text);
            return c.answer;
        });
        Press(1012);
        // The handler refers to asked and c, which live only for this pass, so the former one is
        // restored before they go.
        SetMessageBoxHandler(previous);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], "Effekte anwenden?");
        EXPECT_EQ(Mode(), c.mode);
        EXPECT_EQ(g_bSkipSourceAction, c.skip);
    }
}

TEST_F(MainWindowModes, LeavingAModifiedProjectAsksToSaveIt)
{
    const std::string question =
        "Sie wechseln nun in einen anderen Programm-Modus. Dabei gehen alle Änderungen in Ihrem "
        "aktuellen Dokument verloren, wenn Sie es nicht zuvor speichern.\nSoll das Dokument "
        "gespeichert werden?";
    // saves says whether the project's own save succeeds, dialogOk whether the user picks a file.
    // A mode of 5 in the row means that the change was called off.
    struct Case
    {
        const char* name;
        bool modified, saves;
        int answer;
        bool dialogOk;
        int mode;
        std::vector<std::string> messages;
    } cases[] = {
        {"unchanged", false, false, IDYES, true, 1, {}},
        {"no", true, false, IDNO, true, 1, {question}},
        {"yes and saved", true, true, IDYES, true, 1, {question}},
        {"yes, dialog cancelled", true, true, IDYES, false, 5, {question}},
        {"yes, save failing", true, false, IDYES, true, 5, {question, "Fehler beim Speichern der Datei"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMode(5);
        auto* project = new TestProject(c.modified, c.saves);
        app.SetCurrentProject(project);
        std::vector<std::string> shown;
        auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
            shown.push_back(r.text);
            // Only the first box, the question, gets the row's answer. A later one, such as the
            // error after a failed save, is closed with OK.
            return shown.size() == 1 ? c.answer : IDOK;
        });
        std::string savedAt;
        auto previousDialog = SetFileDialogHandler([&](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
            EXPECT_TRUE(r.save);
            // No value means the dialog was cancelled; savedAt then stays empty.
            if (!c.dialogOk) return std::nullopt;
            savedAt = "/tmp/karte.lbp";
            return FileDialogAnswer{{savedAt}, 0};
        });
        Press(1008);
        SetFileDialogHandler(previousDialog);
        SetMessageBoxHandler(previous);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(Mode(), c.mode);
        if (c.mode == 5) {
            // The press was on 1008, but editing goes on, so the editing button must show as
            // checked again.
            EXPECT_EQ(Checked(1012), 1);
        }
        // True only for the row "yes and saved": the cancelled row has no path, the failing one
        // has saves false, and the others do not save.
        if (c.saves && c.dialogOk && c.answer == IDYES) {
            EXPECT_EQ(std::string(project->GetProjectPath()), savedAt);
        }
    }
}

// Unlike button 1008 in the test before, 1011 leaves editing for mode 4 with a modified project
// and shows no box.
TEST_F(MainWindowModes, DesignGeneratorFromEditingTakesNoSaveQuestion)
{
    SetMode(5);
    app.SetCurrentProject(new TestProject(true));
    Press(1011);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(Mode(), 4);
}

TEST_F(MainWindowModes, MaximiseButtonTooltipFollowsTheWindowState)
{
    EXPECT_EQ(ToolText(1002), "Maximieren");
    // The message is sent by hand, so the tooltip follows the state named in wParam and no real
    // maximising is needed. Minimising changes nothing: the tip from the maximised state stays.
    main->SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1024, 768));
    EXPECT_EQ(ToolText(1002), "Verkleinern");
    main->SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(ToolText(1002), "Verkleinern");
    main->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(820, 620));
    EXPECT_EQ(ToolText(1002), "Maximieren");
}

TEST_F(MainWindowModes, HitCodesComeFromTheZonesAndOnlyTheCornerDragsAnOutline)
{
    // WM_NCHITTEST carries screen coordinates, while the zones are easier to name in client ones,
    // so the point is converted first.
    auto hit = [&](int x, int y) {
        POINT p{x, y};
        main->ClientToScreen(&p);
        return main->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    };
    // Reads the system setting for dragging whole windows. The hit test itself changes it: off
    // over the corner, so that only an outline is dragged, and on again over other zones.
    auto dragFull = [] {
        BOOL on = FALSE;
        SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &on, 0);
        return on != FALSE;
    };
    // The zones follow the client area.
    CRect client;
    main->GetClientRect(&client);
    // Points five pixels inside the right and bottom edges: a client area 820 wide would give x =
    // 815.
    const int right = client.Width() - 5, bottom = client.Height() - 5;
    EXPECT_EQ(hit(right, bottom), HTBOTTOMRIGHT);
    EXPECT_FALSE(dragFull());
    EXPECT_EQ(hit(400, 300), HTCAPTION);
    EXPECT_TRUE(dragFull());
    EXPECT_EQ(hit(400, bottom), HTBOTTOM);
    // The editing modes' zone set has no corner.
    SetMode(5);
    // The same point was HTBOTTOMRIGHT before. Without a corner zone the bottom edge takes it, and
    // full dragging stays on.
    EXPECT_EQ(hit(right, bottom), HTBOTTOM);
    EXPECT_TRUE(dragFull());
}

TEST_F(MainWindowModes, WithoutFullWindowDraggingTheSettingIsNeverTouched)
{
    // The old window goes before the setting is switched off and Open makes a new one, so the new
    // window finds it off from its beginning.
    main->DestroyWindow();
    skin.reset();
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    Open();
    POINT p{400, 300};
    main->ClientToScreen(&p);
    EXPECT_EQ(main->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTCAPTION);
    // Starts as TRUE, so that FALSE below can only come from the call that reads the setting.
    BOOL on = TRUE;
    SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &on, 0);
    EXPECT_FALSE(on);
    // The setting belongs to the system and not to this window, so it is switched on again for the
    // tests that follow.
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
}

TEST_F(MainWindowModes, AlbumTimerSelectsTheFirstAlbumThatIsNoPictureSource)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 100, 100), main, 900));
    list.InsertColumn(0, "Album");
    main->albums = &list;
    struct Case
    {
        // Source titles are skipped in any letter case, as " VON FESTPLATTE" shows; in that row
        // three sources precede "Urlaub", so index 3 is selected. A list of sources only, or an
        // empty one, gives -1, meaning no selection.
        std::vector<const char*> titles;
        int selected;
    } cases[] = {
        {{" von Festplatte", "Urlaub", "Familie"}, 1},
        {{" VON FESTPLATTE", " aus dem Internet", " von Scanner", "Urlaub"}, 3},
        {{" von DigiCam (Twain)", " von DigiCam (USB)", " von DigiCam (WIA)"}, -1},
        {{}, -1},
        {{"Urlaub"}, 0},
    };
    for (const Case& c : cases) {
        list.DeleteAllItems();
        for (size_t i = 0; i < c.titles.size(); ++i) list.InsertItem(int(i), c.titles[i]);
        // The timer is started as in the program, but its message is then sent directly, so the
        // test does not wait the 100 milliseconds.
        main->SetTimer(CMainWnd::kAlbumTimer, 100, nullptr);
        main->SendMessage(WM_TIMER, CMainWnd::kAlbumTimer, 0);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), c.selected) << (c.titles.empty() ? "(empty)" : c.titles[0]);
        if (c.selected >= 0) {
            EXPECT_EQ(list.GetItemState(c.selected, LVIS_FOCUSED), UINT(LVIS_FOCUSED));
        }
    }
    // The list is a local variable, so the window must not keep a pointer to it beyond this test.
    main->albums = nullptr;
}

TEST_F(MainWindowModes, DisplayChangeChecksTheScreenAndFillsIt)
{
    // A mode the check accepts: the window takes the screen's rectangle.
    EXPECT_EQ(main->SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768)), 0);
    // WM_DISPLAYCHANGE carries the colour depth in wParam and the screen size in lParam. The
    // accepted and the rejected message here differ only in the depth, 32 against 8 bits.
    CRect rc;
    main->GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    // Minimised: nothing moves.
    main->ShowWindow(SW_MINIMIZE);
    main->MoveWindow(5, 5, 700, 500);
    EXPECT_EQ(main->SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768)), -1);
    // A minimised window answers -1 as well, so it is restored first; otherwise the -1 below would
    // not show that the mode was checked.
    main->ShowWindow(SW_RESTORE);
    // A rejected mode tells the user and closes the program.
    EXPECT_EQ(main->SendMessage(WM_DISPLAYCHANGE, 8, MAKELPARAM(1024, 768)), -1);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Bitte ändern Sie Ihre Bildschirmeinstellungen in 800x600 und 16 Bit-Farbe! ");
    // The closing is finished only while messages are handled, so the loop runs briefly before the
    // handle is checked.
    PumpFor(20);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MainWindowModes, MinimumTrackingSizeComesFromTheSkin)
{
    // The size from the skin reaches the window through the factory's minTrack argument. The
    // window must also report it to the system in WM_GETMINMAXINFO, which is what limits resizing.
    EXPECT_EQ(main->GetMinTrackSize(), CSize(640, 480));
    MINMAXINFO mmi{};
    main->SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    EXPECT_EQ(mmi.ptMinTrackSize.x, 640);
    EXPECT_EQ(mmi.ptMinTrackSize.y, 480);
}

TEST_F(MainWindowModes, CustomChildrenByClass)
{
    CWnd* toolbar = main->GetDlgItem(300);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_NE(dynamic_cast<CXMLToolbar*>(toolbar), nullptr);
    CRect rc;
    toolbar->GetWindowRect(&rc);
    main->ScreenToClient(&rc);
    // After conversion to client coordinates this is a toolbar 120 wide and 30 high, at (300, 60).
    EXPECT_EQ(rc, CRect(300, 60, 420, 90));
    EXPECT_TRUE(toolbar->IsWindowVisible());
    EXPECT_EQ(main->GetDlgItem(301), nullptr); // a class the main window does not know
}

TEST_F(MainWindowModes, TheCloseButtonAndExitCloseTheWindow)
{
    for (int id : {1001, 773}) {
        Press(id == 773 ? 1001 : id);
        PumpFor(20);
        EXPECT_FALSE(IsWindow(hwnd));
        if (id == 1001) {
            // The closed window's skin is released before Open builds the next one. Open also
            // stores the new handle in hwnd, which the following pass checks.
            skin.reset();
            Open();
            main->SendMessage(WM_COMMAND, 773, 0);
        }
    }
}

TEST_F(MainWindowModes, OwnDataCommandOpensTheUserSettings)
{
    UiTempDir home;
    // Points the user's data folder to an empty temporary one before the store is made, so no
    // sender data from the machine is found and the request for it must appear.
    setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    CUserDataStore store;
    bool shown = false;
    // Looks for the window inside the answer's callback, while the dialog is still open; after the
    // command has returned it would be gone.
    DialogAnswer ok(IDOK, [&] { shown = FindWindow(nullptr, "Benutzereinstellungen") != nullptr; });
    main->SendMessage(WM_COMMAND, 777, 0);
    EXPECT_TRUE(shown);
    // Without any sender data the dialog asks for it first.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0],
              "Erfassen Sie bitte zunächst Ihre persönlichen Daten wie: Privatanschrift und Firmenanschrift.");
}

TEST_F(MainWindowModes, ProgramWideStringsAreLoaded)
{
    // The test sets none of these globals itself; they must be filled by the time the fixture has
    // its window.
    EXPECT_EQ(g_ProjectFilesWord, "Projekte");
    EXPECT_EQ(g_TemplateFilesWord, "Vorlage");
    EXPECT_EQ(g_strEffectOilPaint, "Ölbild");
    EXPECT_EQ(g_strEffectRedEye, "Rote Augen entfernen");
}

struct OneProjectType : MainWindowModes
{
    OneProjectType() { prjTypes = 1; }
};

TEST_F(OneProjectType, TheTypeButtonStaysDisabledAndTheTemplateButtonIsChosen)
{
    EXPECT_FALSE(Enabled(1008));
    // Open started in mode 2 because there is one type, and the button of mode 2 is 1008 + 2 - 1 =
    // 1009.
    EXPECT_EQ(Checked(1009), 1);
    EXPECT_EQ(main->GetCurrentPrjType(), data->GetPrjTypeList().GetHead());
    SetMode(5);
    EXPECT_FALSE(Enabled(1008));
}

namespace {

// Does no work and succeeds both ways; only its name matters, as the label to look for in the
// history tree.
struct Named : CCommand
{
    explicit Named(const char* name) { m_strName = name; }
    bool Execute() override { return true; }
    bool Undo() override { return true; }
};

} // namespace

TEST_F(MainWindowModes, HistoryButtonTogglesTheHistoryWindowThatTheUndoManagerTells)
{
    RegisterAppWindows();
    CUndoManager manager;
    // Added while no history window exists, so its label can later show that a new window takes
    // over the steps already made.
    manager.AddCommand(new Named("before"));
    SetMode(5);
    CEditTplProjGroupWnd* group = main->GetEditTplProjGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetHistoryWnd(), nullptr); // not made before it is asked for

    main->SendMessage(WM_COMMAND, 2017, 0);
    CHistoryWnd* history = group->GetHistoryWnd();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->IsWindowVisible());
    EXPECT_EQ(::GetWindow(history->m_hWnd, GW_OWNER), main->m_hWnd);
    CRect rc;
    history->GetWindowRect(&rc);
    EXPECT_EQ(rc.TopLeft(), skin->ui->GetHistoryPos());
    EXPECT_EQ(rc.Size(), CSize(160, 260));
    ASSERT_NE(history->GetTree().GetRootItem()->GetChild(), nullptr);
    // The first child under the root is another entry; the first command follows as its sibling.
    EXPECT_EQ(history->GetTree().GetRootItem()->GetChild()->GetSibling()->GetLabel(), "before"); // filled at creation

    // Later steps reach it through the main window's editing group.
    manager.AddCommand(new Named("after"));
    EXPECT_EQ(history->GetTree().FindItem(history->GetCurrentItemId())->GetLabel(), "after");

    main->SendMessage(WM_COMMAND, 2017, 0);
    // The second toggle only hides the window, and the third shows the same object again, so its
    // contents are kept.
    EXPECT_EQ(group->GetHistoryWnd(), history);
    EXPECT_FALSE(history->IsWindowVisible());
    main->SendMessage(WM_COMMAND, 2017, 0);
    EXPECT_EQ(group->GetHistoryWnd(), history);
    EXPECT_TRUE(history->IsWindowVisible());

    // A destroyed window lets go of the group, and the next toggle makes a new one.
    history->DestroyWindow();
    EXPECT_EQ(group->GetHistoryWnd(), nullptr);
    // With no window to tell, adding a step must still work.
    manager.AddCommand(new Named("unseen"));
    main->SendMessage(WM_COMMAND, 2017, 0);
    ASSERT_NE(group->GetHistoryWnd(), nullptr);
    EXPECT_TRUE(group->GetHistoryWnd()->IsWindowVisible());
    group->GetHistoryWnd()->DestroyWindow();
}

struct ExtendedMode : MainWindowModes
{
    // Makes Open write the value "1" for "QM" into the settings before they are loaded.
    ExtendedMode() { extended = true; }
};

TEST_F(ExtendedMode, TheDesignGeneratorButtonIsOffAndEditingSavesInPlace)
{
    EXPECT_FALSE(Enabled(1011));
    SetMode(5);
    EXPECT_FALSE(Enabled(1011));
    // Modified and able to save. The count of one save call shows that leaving for mode 2 went
    // through the project's own save.
    auto* project = new TestProject(true, true);
    app.SetCurrentProject(project);
    Press(1009); // answered Yes: the project saves itself where it came from
    EXPECT_EQ(project->saveCalls, 1);
    EXPECT_EQ(Mode(), 2);
}

struct MissingGroups : MainWindowModes
{
    MissingGroups() : MainWindowModes({3, 5}) {}
};

TEST_F(MissingGroups, AModeWithoutItsGroupIsEmpty)
{
    // Goes through both modes without a group and also mode 6, then ends in mode 1, so that the
    // group with id 101 can be checked as visible.
    for (int m : {3, 5, 6, 1}) {
        SetMode(m);
        EXPECT_EQ(Mode(), m);
    }
    EXPECT_EQ(main->GetSelFamilyGroup(), nullptr);
    EXPECT_EQ(main->GetEditTplProjGroup(), nullptr);
    EXPECT_TRUE(Shown(101));
}

TEST(MainWindowSettings, BlankPaperRules)
{
    struct Case
    {
        // With both papers switched off, blank paper is shown all the same and comes first, even
        // though First_Category is 1 in that row. With only design paper on, blank paper is hidden
        // and cannot come first, although First_Category is 0.
        int blanko, design, first;
        bool showBlanko, firstCategory, blankFirst;
    } cases[] = {{1, 1, 0, true, false, true},
                 {1, 1, 1, true, true, false},
                 {0, 1, 0, false, false, false},
                 {0, 0, 1, true, false, true}};
    ProfileSetRoot("Ostravel", "Papyrel CD-Label");
    for (const Case& c : cases) {
        ProfileWriteInt("Settings", "Show_BlankoPaper", c.blanko);
        ProfileWriteInt("Settings", "Show_DesignPaper", c.design);
        ProfileWriteInt("Settings", "First_Category", c.first);
        // Made anew in each pass after the values are written, since the settings are read in the
        // constructor; no real window is created.
        CMainWnd w;
        EXPECT_EQ(w.IsShowBlankoPaper(), c.showBlanko);
        EXPECT_EQ(w.IsFirstCategory(), c.firstCategory);
        EXPECT_EQ(w.GetBlankPaperFirst(), c.blankFirst);
    }
    ProfileWriteString("Settings", nullptr, nullptr);
}

} // namespace

// Save as from the main window in the editing mode: the save dialog with its panel, the project
// file written where the user chose, and the title database told when its box is ticked.
TEST_F(OneProjectType, SaveAsWritesTheProjectAndListsItInTheTitleDatabase)
{
    UiTempDir where;
    // Passed to nothing here, yet the saved project is counted in it, so it must exist before the
    // command runs. Its file lies in the temporary folder.
    CProjectList titles{CString((where.path / "prjmgr.dat").c_str())};
    main->SetCurrentPrjType(data->GetPrjTypeList().GetHead());
    auto* project = new CXmlProject;
    project->AddPage(project->CreatePage());
    app.SetCurrentProject(project);
    SetMode(5);
    const std::string saved = (where.path / "karte.lbp").string();
    std::vector<size_t> filterCounts;
    // The handler refers to this variable, so a new value changes what the next dialog returns
    // without a new handler.
    std::string answer = saved;
    auto previous = SetFileDialogHandler([&](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
        filterCounts.push_back(r.filters.size());
        EXPECT_NE(r.child, nullptr);
        // Clicks the check box in the dialog's own panel while the request is being answered, as
        // the panel belongs to the open dialog.
        SendMessage(GetDlgItem(r.child, 105), BM_CLICK, 0, 0); // also into the title database
        return FileDialogAnswer{{answer}, 0};
    });
    main->SendMessage(WM_COMMAND, 3003, 0);
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_EQ(std::string(project->GetProjectPath()), saved);
    EXPECT_EQ(titles.GetCount(), 1);

    // Another extension writes nothing and says nothing; Save goes to the project path without asking.
    answer = (where.path / "karte.txt").string();
    main->SendMessage(WM_COMMAND, 3003, 0);
    EXPECT_FALSE(fs::exists(answer));
    // Removes the first result, so that the file can exist again only if command 3002 has written
    // it.
    fs::remove(saved);
    main->SendMessage(WM_COMMAND, 3002, 0);
    EXPECT_TRUE(fs::exists(saved));
    // Two entries mean two dialogs, both from command 3003 and with four filters each; 3002 opened
    // none.
    EXPECT_EQ(filterCounts, (std::vector<size_t>{4, 4}));
    EXPECT_TRUE(boxes.texts.empty());
    SetFileDialogHandler(previous);
}

// Save as pictures from the main window: an export that fails is told as the editing view tells it;
// one the export already told (a read-only target) gets no second message.
TEST_F(OneProjectType, SaveAsPicturesTellsAFailedExport)
{
    UiTempDir where;
    main->SetCurrentPrjType(data->GetPrjTypeList().GetHead());
    auto* project = new CXmlProject;
    project->AddPage(project->CreatePage());
    app.SetCurrentProject(project);
    SetMode(5);
    const std::string locked = (where.path / "schreibgeschuetzt.jpg").string();
    std::ofstream(locked) << "alt";
    // Set after the file has been written, because it could not be filled once it is read-only.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
    struct
    {
        std::string answer;
        std::vector<std::string> told;
    } cases[] = {
        {(where.path / "fehlt" / "karte.bmp").string(), {"Fehler beim Speichern der Datei"}},
        {locked,
         {"'" + locked +
          "' konnte nicht gespeichert werden. Die Datei besteht bereits und ist 'Schreibgeschützt'. "
          "Speichern Sie die Datei unter einem anderen Namen oder in einem anderen Speicherort."}},
    };
    for (const auto& c : cases) {
        auto previous = SetFileDialogHandler([&](const FileDialogRequest&) -> std::optional<FileDialogAnswer> {
            return FileDialogAnswer{{c.answer}, 0};
        });
        boxes.texts.clear();
        main->SendMessage(WM_COMMAND, 3003, 0);
        SetFileDialogHandler(previous);
        EXPECT_EQ(boxes.texts, c.told) << c.answer;
    }
}

TEST_F(MainWindowModes, SendMailAsksBeforeSendingAnEmptyProject)
{
    // Both commands must lead to the same question. The answer No ends the matter, so exactly one
    // box is expected for each.
    for (const int command : {784, 3006}) {
        SetMode(5);
        app.SetCurrentProject(new TestProject);
        std::vector<std::string> shown;
        auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
            shown.push_back(r.text);
            return IDNO;
        });
        main->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
        SetMessageBoxHandler(previous);
        EXPECT_EQ(shown, std::vector<std::string>{"Das Dokument ist leer.  Soll die Mail trotzdem versandt werden?"})
            << command;
    }
}

TEST_F(MainWindowModes, SendMailSheetOpensAfterYesAndClosesWithItsCloseButton)
{
    SetMode(5);
    app.SetCurrentProject(new TestProject);
    auto previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDYES; });
    HWND sheet = nullptr;
    bool clicked = false, forced = false;
    // The timers live in this scope, so none fires after the test.
    QTimer click, guard;
    click.setSingleShot(true);
    guard.setSingleShot(true);
    // The sheet keeps the command from returning until it closes, so the click has to come from a
    // timer that runs in the sheet's own message loop.
    QObject::connect(&click, &QTimer::timeout, [&] {
        sheet = ::GetActiveWindow();
        // Clicks only if another window than the main one is active and has a Cancel button;
        // otherwise clicked stays false and the test fails.
        if (sheet && sheet != main->m_hWnd && ::GetDlgItem(sheet, IDCANCEL)) {
            clicked = true;
            ::SendMessage(::GetDlgItem(sheet, IDCANCEL), BM_CLICK, 0, 0);
        }
    });
    // A sheet that does not close is ended from outside, so the test reports it instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (sheet && ::IsWindow(sheet)) {
            forced = true;
            ::EndDialog(sheet, IDCANCEL);
        }
    });
    click.start(300);
    // Both timers are started before the command. The guard leaves the sheet well over four
    // seconds after the click at 300 milliseconds, and does nothing if it has closed by then.
    guard.start(5000);
    main->SendMessage(WM_COMMAND, MAKEWPARAM(784, 0), 0);
    SetMessageBoxHandler(previous);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(forced) << "the sheet stayed open after its close button";
}
