// The main window's commands on the test skin: closing by mode, modified flag and answer; help
// and web targets through the shell hook; the open filters; the tool buttons; the side commands
// on one- and two-sided categories; and the picture sources' placing, outlines and drives.
#include "AppTestSupport.h"

#include "app/AppGlobals.h"
#include "drawing/DrawPicture.h"
#include "core/PicturePluginManager.h"
#include "drawing/DrawBackground.h"
#include "editor/DrawTool.h"
#include "resources/Background.h"
#include "editor/EditPictureGroupWnd.h"
#include "pictures/EffProject.h"
#include "plugins/common/PictureInfo.h"
#include "resources/Picture.h"
#include "platform/base/Drives.h"
#include "platform/mfc/Profile.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/WinUser.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "resources/ResType.h"
#include "templates/SelTplGroupWnd.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>

namespace {

// What the save dialog of the window is asked and answers; the window may be gone after closing.
int g_saveDialogs = 0;
// False plays a cancelled dialog: no path is set and the caller gets false.
bool g_saveDialogAnswer = true;

// Replaces only the two file dialogs, which would wait for a user; every command still runs the
// code of CMainWnd.
struct CommandsMainWnd : CMainWnd
{
    bool AskProjectSavePath(CString& strPath) override
    {
        // Counted before the answer is looked at, so a cancelled dialog counts as shown.
        ++g_saveDialogs;
        if (!g_saveDialogAnswer) return false;
        // Just a name for the project to be given: SavingProject writes no file.
        strPath = "/tmp/orvik-close-test.lbp";
        return true;
    }
    bool ChooseImportFile(CResType*, const CString& strFolder, CString& strPath) override
    {
        importFolders.push_back(strFolder.str());
        // An empty importFile stands for a cancelled dialog; the folder it was offered is recorded
        // before that.
        if (importFile.empty()) return false;
        strPath = importFile.c_str();
        return true;
    }
    std::vector<std::string> importFolders;
    std::string importFile;
};

// Installed as the factory while SetUp creates the main window, so that the skin's window is a
// CommandsMainWnd. The cast in SetUp relies on this.
CXMLDibWnd* makeCommandsMainWnd(SIZE minTrack)
{
    auto* w = new CommandsMainWnd;
    w->SetMinTrackSize(minTrack.cx, minTrack.cy);
    return w;
}

// A project whose saving the test decides, both ways.
struct SavingProject : TestProject
{
    // The counter belongs to the test and has to live as long as the project can still be saved.
    SavingProject(bool modified, bool saves, int* pCalls) : TestProject(modified, saves), calls(pCalls) {}
    BOOL Save(BOOL, BOOL) override
    {
        // Save and SaveAs share one counter, so a test sees how often the project was saved by
        // whichever way the window took. Neither touches the modified flag.
        ++*calls;
        return saves;
    }
    BOOL SaveAs(LPCTSTR, BOOL, BOOL) override
    {
        ++*calls;
        return saves;
    }
    int* calls;
};

// Makes a project type from a small archive of its own. The id is part of the archive's name, so
// several types fit into one folder. The project extension comes before the template extension in
// the parameters, but after it in the XML. The caller gets a new object.
CPrjType* NamedPrjType(const fs::path& folder, int id, const char* name, const char* prjExt, const char* tplExt)
{
    fs::create_directories(folder);
    const std::string index = std::string("<?xml version=\"1.0\"?><prjtype id=\"") + std::to_string(id) + "\" name=\"" +
                              name + "\" tpl_ext=\"" + tplExt + "\" prj_ext=\"" + prjExt + "\"/>";
    const fs::path archive = folder / ("type" + std::to_string(id) + ".zip");
    WriteZip(archive, {{"index.xml", index}});
    return new CPrjType(archive.string().c_str());
}

// Sets up what the commands need for each test: profile, data manager with two project types,
// loaded skin, main window and application object. Message boxes and shell calls end in texts and
// opened instead of on the screen.
struct MainWndCommands : ::testing::Test
{
    void SetUp() override
    {
        ProfileSetRoot("Ostravel", "Papyrel CD-Label");
        // A null entry name deletes the whole section, so settings written by an earlier test do
        // not reach this one.
        ProfileWriteString("Settings", nullptr, nullptr);
        data = std::make_unique<CDataManager>();
        // The order of the two types matters: the open filters list them in this order.
        data->GetPrjTypeList().AddTail(NamedPrjType(types.path, 1, "Etikett", "abc", "abt"));
        data->GetPrjTypeList().AddTail(NamedPrjType(types.path, 2, "Karte", "ckp", "ckt"));
        data->LoadSettings();
        skin = std::make_unique<LoadedSkin>(MainSkinXml());
        ASSERT_TRUE(skin->loaded);
        CXMLUIManager::SetMainWindowFactory(makeCommandsMainWnd);
        main = static_cast<CommandsMainWnd*>(skin->ui->CreateMainWindow());
        // The factory is shared by the whole process, so the usual one is put back as soon as the
        // window exists.
        CXMLUIManager::SetMainWindowFactory(CMainWnd::MakeForSkin);
        ASSERT_NE(main, nullptr);
        // Kept apart from main, because after WM_CLOSE the pointer may no longer be used while
        // IsWindow can still be asked about the handle.
        hwnd = main->m_hWnd;
        main->ShowWindow(SW_SHOWNORMAL);
        app.m_pMainWnd = main;
        SetMode(1);
        // Answers are taken from the front of the queue, one for each box. With an empty queue the
        // box gets its default answer, so tests only queue what they care about.
        oldHandler = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            texts.push_back(r.text);
            if (answers.empty()) return DefaultMessageBoxAnswer(r.type);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
        oldShell = SetShellOpenHandler([this](const std::string& url) {
            opened.push_back(url);
            return shellAnswer;
        });
    }
    void TearDown() override
    {
        // Both handlers hold a pointer to this fixture, so they are taken out before anything else
        // goes.
        SetShellOpenHandler(oldShell);
        SetMessageBoxHandler(oldHandler);
        // A test may have closed the window already. DestroyWindow sends no WM_CLOSE, so a
        // modified project raises no question here.
        if (IsWindow(hwnd)) main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.SetCurrentProject(nullptr);
        skin.reset();
        data.reset();
        PumpFor(1);
    }
    void SetMode(int m)
    {
        // The manager gets the mode first, then SwitchMode makes the window follow it.
        skin->ui->SetMode(m);
        main->SwitchMode();
    }
    void Command(int id) { main->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    UiTempDir types;
    TestApp app;
    std::unique_ptr<CDataManager> data;
    std::unique_ptr<LoadedSkin> skin;
    CommandsMainWnd* main = nullptr;
    HWND hwnd = nullptr;
    std::vector<std::string> texts;
    std::deque<int> answers;
    MessageBoxHandler oldHandler;
    std::vector<std::string> opened;
    bool shellAnswer = true;
    ShellOpenHandler oldShell;
};

// Compared as a whole with the recorded texts, so the line breaks and the space before the first
// one count too.
const char kExitQuestion[] = "Sie beenden nun das Programm. Dabei gehen alle Änderungen in Ihrem aktuellen \nDokument "
                             "verloren, wenn Sie es nicht zuvor speichern.\nSoll das Dokument gespeichert werden?";

TEST_F(MainWndCommands, CloseAsksInEveryModeWhileTheProjectIsModified)
{
    struct Case
    {
        int mode;
        bool modified;
        int answer;    // 0: no question expected
        bool dialogOk; // the save dialog
        bool saves;    // the save itself
        bool closed;
    } cases[] = {
        {1, false, 0, true, true, true},        {3, true, IDNO, true, true, true},
        {5, true, IDCANCEL, true, true, false}, {2, true, IDYES, false, true, false},
        {5, true, IDYES, true, false, false},   {6, true, IDYES, true, true, true},
        {4, true, IDYES, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " answer " << c.answer);
        int saveCalls = 0;
        // Handed to the application, which the test leaves to dispose of it.
        auto* project = new SavingProject(c.modified, c.saves, &saveCalls);
        app.SetCurrentProject(project);
        SetMode(c.mode);
        texts.clear();
        // For answer 0 a zero is queued that should never be taken; a question asked by mistake is
        // found by the count below.
        answers = {c.answer};
        g_saveDialogs = 0;
        g_saveDialogAnswer = c.dialogOk;
        main->SendMessage(WM_CLOSE);
        EXPECT_EQ(IsWindow(hwnd) == FALSE, c.closed);
        const bool extendedMode = false;
        // Only the exit question is counted, since the message of a failed save lands in the same
        // list.
        const size_t questions = std::count(texts.begin(), texts.end(), kExitQuestion);
        EXPECT_EQ(questions, c.answer ? 1u : 0u);
        EXPECT_EQ(g_saveDialogs > 0, c.answer == IDYES && !extendedMode);
        if (c.answer == IDYES && c.dialogOk) {
            EXPECT_EQ(saveCalls, 1);
        }
        // Yes with a chosen path but a failing save: the question and the failure make two texts,
        // and the window has to stay open.
        if (c.answer == IDYES && c.dialogOk && !c.saves) {
            EXPECT_EQ(texts.size(), 2u); // the failure is told
        }
        // After a successful close the window is gone, so the fixture is taken down and built anew
        // by hand for the next case. The pointer to the window is cleared first.
        if (!IsWindow(hwnd)) {
            app.m_pMainWnd = nullptr;
            app.SetCurrentProject(nullptr);
            TearDown();
            SetUp();
        }
    }
}

TEST_F(MainWndCommands, HelpFileResults)
{
    UiTempDir program;
    std::filesystem::create_directories(program.path / "doc");
    std::ofstream(program.path / "doc/Handbuch.pdf") << "%PDF";
    std::ofstream(program.path / "doc/hilfe.sh") << "#!/bin/sh";
    std::filesystem::permissions(program.path / "doc/hilfe.sh", std::filesystem::perms::owner_all);
    // The data manager's program folder is the test program's; help files are looked up below it.
    const std::string folder = data->GetProgramFolder().str();
    // This is the data manager's real program folder and no temporary one, hence the removal at
    // the end of the test.
    std::filesystem::create_directories(folder + "/orvik-help-test");
    std::ofstream(folder + "/orvik-help-test/Handbuch.pdf") << "%PDF";
    struct Case
    {
        const char* file;
        bool shell;
        const char* message;
        size_t opens;
    } cases[] = {
        {"", true, "Datei nicht gefunden!", 0},
        {"/orvik-help-test/fehlt.pdf", true, "Datei nicht gefunden!", 0},
        {"/orvik-help-test/Handbuch.pdf", true, nullptr, 1},
        {"\\orvik-help-test\\Handbuch.pdf", false, "Der Acrobat Reader wurde nicht gefunden.", 1},
        {"/../../../etc/passwd", true, "Datei nicht gefunden!", 0},
    };
    // A file that is missing and a path that leads out of the program folder get the same message
    // and never reach the shell. Backslashes count as separators: the fourth case finds the same
    // PDF as the third and fails only because the shell refuses.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ProfileWriteString("Settings", "HelpFile", c.file);
        // The command works with the value held by the application, so the profile entry has to be
        // read again after each change.
        app.ReadPreviewSettings();
        texts.clear();
        opened.clear();
        shellAnswer = c.shell;
        Command(792);
        // A refused call counts as well, because the handler records the path before it answers.
        EXPECT_EQ(opened.size(), c.opens);
        if (c.message) {
            ASSERT_EQ(texts.size(), 1u);
            // rfind from position 0 tests for the beginning only; the box may say more after it.
            EXPECT_EQ(texts[0].rfind(c.message, 0), 0u) << texts[0];
        } else {
            EXPECT_TRUE(texts.empty());
        }
    }
    std::filesystem::remove_all(folder + "/orvik-help-test");
}

TEST_F(MainWndCommands, WebSourceOpensOnlyWebAddresses)
{
    struct Case
    {
        const char* address;
        bool opens;
    } cases[] = {{"http://www.example.org/", true}, {"HTTPS://example.org/vorlagen?a=1", true},
                 {"file:///etc/passwd", false},     {"/usr/bin/xterm", false},
                 {"javascript:alert(1)", false},    {"", false},
                 {"http://example.org/a b", false}};
    // Only http and https pass, in upper or lower case. Other schemes, plain paths, an empty entry
    // and an address with a space are refused before the shell is asked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        ProfileWriteString("Settings", "Web", c.address);
        app.ReadWebAddress();
        texts.clear();
        opened.clear();
        main->OpenWebSource();
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(texts,
                  c.opens ? std::vector<std::string>{} : std::vector<std::string>{"Fehler beim Starten des Browsers"});
    }
    // The desktop refusing a good address is told too.
    shellAnswer = false;
    ProfileWriteString("Settings", "Web", "https://example.org/");
    app.ReadWebAddress();
    texts.clear();
    main->OpenWebSource();
    EXPECT_EQ(texts, std::vector<std::string>{"Fehler beim Starten des Browsers"});
}

TEST_F(MainWndCommands, OpenFilters)
{
    // With 1 every type gets its own entry, and a last one joins all patterns, each closed by a
    // semicolon.
    EXPECT_EQ(main->MakeOpenFilter(1),
              "Etikett Projekte (*.abc)|*.abc|Karte Projekte (*.ckp)|*.ckp|Alle Kalvera-Dateien|*.abc;*.ckp;||");
    // With 2 only the current project type is offered, here the second one.
    main->SetCurrentPrjType(data->GetPrjTypeList().GetTail());
    EXPECT_EQ(main->MakeOpenFilter(2), "Karte Projekte (*.ckp)|*.ckp|");
    while (!data->GetPrjTypeList().IsEmpty()) delete data->GetPrjTypeList().RemoveHead();
    // The types were just deleted, so the window must not keep its pointer to one of them.
    main->SetCurrentPrjType(nullptr);
    EXPECT_EQ(main->MakeOpenFilter(1), "Alle Kalvera-Dateien|||");
}

TEST_F(MainWndCommands, ToolButtonsAndTheCurrentToolAgain)
{
    SetMode(5);
    // The current tool is shared by the whole process; starting from tool 1 makes the first button
    // a real change.
    CDrawTool::SetCurrentToolId(1);
    struct Step
    {
        int button;
        // A running total since the start, not the change of one step. The second 2502 keeps it at
        // 1, as choosing the current tool again updates nothing; going on to 2512 makes it 2.
        int tool;
        int updates;
    } steps[] = {{2502, 3, 1}, {2502, 3, 1}, {2512, 14, 2}, {2517, 18, 3}, {2501, 1, 4}, {2501, 1, 4}};
    const int before = main->GetDrawToolUpdateCount();
    for (const Step& s : steps) {
        Command(s.button);
        EXPECT_EQ(CDrawTool::GetCurrentToolId(), s.tool) << s.button;
        EXPECT_EQ(main->GetDrawToolUpdateCount() - before, s.updates) << s.button;
    }
    // The picture tools: the three selection buttons are tool 3.
    struct Picture
    {
        int button;
        int tool;
    } pictures[] = {{5511, 1}, {5502, 3}, {5502, 3}, {5512, 4}, {5518, 9}};
    SetMode(6);
    for (const Picture& p : pictures) {
        Command(p.button);
        // The tool is checked through the static mapping; sending the command as well runs the
        // button's handler in mode 6.
        EXPECT_EQ(CMainWnd::PictureToolOfButton(p.button), p.tool);
    }
}

TEST_F(MainWndCommands, SideCommandsOnOneAndTwoSidedCategories)
{
    CCategory one, two;
    two.SetVerso(TRUE);
    struct Case
    {
        int mode;
        CCategory* category;
        bool versoBefore;
        int command;
        bool versoAfter;
        // How far the action counter rises. 3010 and 3009 ask for one particular side and count
        // only when the side changes; 1060 turns over and counts every time.
        int actions;
    } cases[] = {
        {2, &two, false, 3010, true, 1},   {2, &two, true, 3010, true, 0},   {2, &one, false, 3010, false, 0},
        {2, &two, true, 3009, false, 1},   {2, &two, false, 3009, false, 0}, {2, &one, false, 1060, false, 1},
        {2, &one, true, 1060, false, 1},   {5, &two, false, 1060, true, 1},  {1, &two, true, 1060, false, 1},
        {2, nullptr, true, 1060, true, 1},
    };
    // Turning over needs a second side: with category two, 1060 takes false to true, while with
    // category one it ends at false from either side. Without a category the side stays as it was,
    // yet the action is counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " command " << c.command);
        SetMode(c.mode);
        main->SetCurrentCategory(c.category);
        main->SetVersoSide(c.versoBefore);
        const int before = main->GetCategoryActionCount();
        Command(c.command);
        EXPECT_EQ(main->IsVersoSide(), c.versoAfter);
        EXPECT_EQ(main->GetCategoryActionCount() - before, c.actions);
    }
    // Both categories are local, so the window lets go of them before they end.
    main->SetCurrentCategory(nullptr);
}

// Makes a picture of 1 by 2 pixels whose bytes all have the given shade, so one byte is enough to
// recognise it later. The caller gets a new object.
CPictureInfo* SmallPicture(BYTE shade)
{
    auto* pic = new CPictureInfo;
    // A row of one 24-bit pixel has 3 bytes and is padded to 4, so two rows take 8 bytes after the
    // header of 40, 48 in all.
    BYTE* p = pic->Alloc(40 + 4 * 2);
    BITMAPINFOHEADER bi{40, 1, 2, 1, 24, BI_RGB, 8, 0, 0, 0, 0};
    std::memcpy(p, &bi, 40);
    std::memset(p + 40, shade, 8);
    return pic;
}

TEST_F(MainWndCommands, LeavingPictureEditingWithYesNoAndCancel)
{
    // Not passed to anyone: the window's commands find this manager by themselves, and the steps
    // are counted on it.
    CUndoManager undo;
    auto* photo = new CPicture;
    // Shade 10 is the photo before editing and 200 the edited one, so the pixels tell below which
    // of them is shown.
    photo->SetPictureInfo(SmallPicture(10));
    // The photo lies on the page being edited.
    auto* current = new TestProject;
    app.SetCurrentProject(current);
    auto* object = new CDrawPicture(CRect(0, 0, 10, 20), photo);
    current->GetPage(0)->AddObject(object);
    // Both ways out: the photo-effects command and the editing-mode button.
    struct Case
    {
        int command;
        int answer;
        int mode;
        UINT steps;
    } cases[] = {{2031, IDCANCEL, 6, 0}, {2031, IDNO, 5, 0},  {1012, IDCANCEL, 6, 0},
                 {1012, IDNO, 5, 0},     {1012, IDYES, 5, 1}, {2031, IDYES, 5, 1}};
    // Cancel stays in mode 6, No leaves without a step and Yes leaves with exactly one. The Yes
    // cases come last because they change the photo on the page, which the checks after the loop
    // look at.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " answer " << c.answer);
        // Steps of earlier cases are dropped, so the expected count holds for this case alone.
        undo.Clear();
        auto* project = new CEffProject;
        project->SetPicture(SmallPicture(200));
        app.SetEffProject(project);
        SetMode(6);
        auto* group = dynamic_cast<CEditPictureGroupWnd*>(main->GetEditPictureGroup());
        ASSERT_NE(group, nullptr);
        // Tells the group which object on the page the edited picture belongs to; Yes puts the
        // result there.
        group->SetSourceObject(object);
        g_bSkipSourceAction = 0;
        answers = {c.answer};
        texts.clear();
        Command(c.command);
        EXPECT_EQ(texts, std::vector<std::string>{"Effekte anwenden?"});
        EXPECT_EQ(skin->ui->GetMode(), c.mode);
        EXPECT_EQ(undo.GetUndoCount(), c.steps);
        // The flag was cleared above and has to be set exactly when the mode was left.
        EXPECT_EQ(g_bSkipSourceAction, c.mode == 5 ? 1 : 0);
        // The next case enters mode 6 again and should not find the source of this one.
        group->SetSourceObject(nullptr);
    }
    // The step shows the edited picture and can be undone.
    ASSERT_NE(object->GetDisplayDib(), nullptr);
    EXPECT_EQ(object->GetDisplayDib()->GetBits()[0], 200);
    undo.Undo(1);
    app.SetEffProject(nullptr);
    // In mode 5 without a single selected photo: message 147.
    SetMode(5);
    texts.clear();
    Command(2031);
    EXPECT_EQ(texts, std::vector<std::string>{"Kein Foto gewählt! Bitte wählen Sie zuvor ein Foto aus."});
    EXPECT_EQ(skin->ui->GetMode(), 5);
}

TEST_F(MainWndCommands, BackgroundEffectsNeedABackground)
{
    CPicturePluginManager plugins;
    plugins.LoadPlugins();
    auto* project = new TestProject;
    // The command works on the background of the current page, so a page has to be chosen.
    project->SetCurrentPageIndex(0);
    app.SetCurrentProject(project);
    SetMode(5);
    texts.clear();
    Command(805);
    EXPECT_EQ(texts, std::vector<std::string>{"Der Hintergrund kann nicht bearbeitet werden."});
    EXPECT_EQ(skin->ui->GetMode(), 5);

    UiTempDir dir;
    CPictureInfo* pic = SmallPicture(77);
    // CBackground is loaded from a path, so the picture takes the way over a file; shade 77 shows
    // later that it arrived.
    ASSERT_TRUE(pic->SaveBmpFile((dir.path / "grund.bmp").string().c_str()));
    delete pic;
    auto* resource = new CBackground((dir.path / "grund.bmp").string().c_str());
    ASSERT_TRUE(resource->IsLoaded());
    project->GetPage(0)->SetBackground(new CDrawBackground(resource));
    texts.clear();
    Command(805);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(skin->ui->GetMode(), 6);
    ASSERT_NE(app.GetEffProject(), nullptr);
    // The effect project starts with the pixels of the page's background.
    EXPECT_EQ(app.GetEffProject()->GetPicture()->GetBits()[0], 77);
    auto* group = dynamic_cast<CEditPictureGroupWnd*>(main->GetEditPictureGroup());
    EXPECT_EQ(group->GetSourceObject(), project->GetPage(0)->GetBackground());
    // The group lets go of the background before the project that holds it is released in
    // TearDown.
    group->SetSourceObject(nullptr);
    app.SetEffProject(nullptr);
}

// A step that changes nothing but its own state, so the test sees only how the manager counts.
struct CountedStep : CCommand
{
    bool Execute() override
    {
        m_nState = stateDone;
        return true;
    }
    bool Undo() override
    {
        m_nState = stateUndone;
        return true;
    }
};

TEST_F(MainWndCommands, UndoAndRedoOneStepEach)
{
    CUndoManager undo;
    SetMode(5);
    Command(2004); // nothing to undo: nothing happens
    for (int i = 0; i < 3; ++i) undo.AddCommand(new CountedStep);
    struct Step
    {
        int command;
        UINT undoable;
    } steps[] = {{2004, 2}, {3004, 1}, {2005, 2}, {3005, 3}, {3005, 3}};
    // Starting from three steps, 2004 and 3004 each undo one and leave 1; 2005 and 3005 each redo
    // one and are back at 3. The last 3005 finds nothing to redo and changes nothing.
    for (const Step& st : steps) {
        Command(st.command);
        EXPECT_EQ(undo.GetUndoCount(), st.undoable) << st.command;
    }
}

TEST(ImportedPictureSize, HalfThePageAspectKept)
{
    struct Case
    {
        CSize picture, page, size;
    } cases[] = {{{100, 50}, {2100, 2970}, {1050, 525}},
                 {{3000, 4000}, {2100, 2970}, {1050, 1400}},
                 {{0, 0}, {2100, 2970}, {0, 0}},
                 {{100, 0}, {2100, 2970}, {0, 0}},
                 {{100, 50}, {-1, -1}, {0, 0}}};
    // The picture is fitted into half the page, here 1050 by 1485, by the tighter side. 100 by 50
    // grows 10.5 times to 1050 by 525; 3000 by 4000 shrinks to 0.35, since the height would allow
    // 0.37, and gives 1050 by 1400. An empty picture or an invalid page gives 0 by 0.
    for (const Case& c : cases) EXPECT_EQ(CMainWnd::ImportedPictureSize(c.picture, c.page), c.size);
}

// Drives from a mount table and /sys tree the test writes: a floppy drive, card readers and a
// fixed disk.
struct DriveSources : MainWndCommands
{
    UiTempDir tables;
    std::string Mount(const char* name) { return (tables.path / name).string(); }
    // Devices: fd0 (8:0 floppy), sdb (8:16 removable), sdc (8:32 removable), sda (8:48 fixed).
    void Write(const std::vector<std::pair<std::string, std::string>>& mounts)
    {
        namespace fs = std::filesystem;
        std::ofstream info(tables.path / "mountinfo");
        int id = 20;
        for (const auto& [point, dev] : mounts) {
            fs::create_directories(point);
            // One line in the format of Linux's mountinfo: mount id, parent, device numbers, root,
            // mount point, options, and after the dash the file system, source and its options.
            info << id++ << " 1 " << dev << " / " << point << " rw - vfat /dev/x rw\n";
        }
        // Written in every case, so that the drive kinds can be checked after the loop on a file
        // system in memory.
        info << "99 1 0:5 / /tmp-like rw - tmpfs tmpfs rw\n";
        // The floppy is marked removable just like the card readers, so this flag alone cannot
        // tell them apart; fd0 is entered here with the numbers 2:0.
        struct Dev
        {
            const char* name;
            const char* numbers;
            const char* removable;
        } devs[] = {{"fd0", "2:0", "1"}, {"sdb", "8:16", "1"}, {"sdc", "8:32", "1"}, {"sda", "8:48", "0"}};
        for (const Dev& d : devs) {
            const fs::path dir = tables.path / "sys/devices" / d.name;
            fs::create_directories(dir);
            std::ofstream(dir / "removable") << d.removable;
            // The same for all four, so the size gives no hint of the kind of drive.
            std::ofstream(dir / "size") << 2880;
            fs::create_directories(tables.path / "sys/dev/block");
            // As in the real /sys, dev/block has a link named after the device numbers that leads
            // to the device's folder. This is the way from a line of the mount table to its
            // removable flag.
            fs::create_directory_symlink(dir, tables.path / "sys/dev/block" / d.numbers);
        }
        SetDriveTables((tables.path / "mountinfo").c_str(), (tables.path / "sys").c_str());
    }
    void TearDown() override
    {
        // The tables are set for the whole process, so they are reset while the temporary folder
        // still exists.
        SetDriveTables(nullptr, nullptr);
        MainWndCommands::TearDown();
    }
};

TEST_F(DriveSources, FirstCardReaderIsOffered)
{
    CResType type(ResTypeId::Photo, "Fotos", 0);
    CResType* photos = &type;
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> mounts;
        std::string offered; // empty: none, message 175
    } cases[] = {
        {{{Mount("a"), "2:0"}, {Mount("e"), "8:16"}}, Mount("e")},
        {{{Mount("karte1"), "8:16"}, {Mount("karte2"), "8:32"}}, Mount("karte1")},
        {{{Mount("platte"), "8:48"}}, ""},
    };
    // The floppy is passed over although it is mounted first; of two card readers the first in the
    // table wins; a fixed disk alone leads to the message.
    for (const Case& c : cases) {
        // The tree is made anew for each case, because creating the links a second time would fail
        // on those already there.
        std::filesystem::remove_all(tables.path);
        std::filesystem::create_directories(tables.path);
        Write(c.mounts);
        main->importFolders.clear();
        texts.clear();
        // True in each case, even when no drive is found, so the outcome has to be read from the
        // folders and texts.
        EXPECT_TRUE(main->ImportFromDrive(photos));
        if (c.offered.empty()) {
            EXPECT_TRUE(main->importFolders.empty());
            EXPECT_EQ(texts, std::vector<std::string>{"Es konnte kein USB-Laufwerk gefunden werden"});
        } else {
            EXPECT_EQ(main->importFolders, std::vector<std::string>{c.offered});
            EXPECT_TRUE(texts.empty()); // a cancelled dialog adds nothing and says nothing
        }
    }
    // The drive list and kinds as the platform answers them.
    char roots[1025] = {};
    // One byte is left over beyond the length given, for the closing zero.
    ASSERT_GT(GetLogicalDriveStrings(1024, roots), 0u);
    EXPECT_EQ(GetDriveType("/tmp-like"), (UINT)DRIVE_RAMDISK);
    // Relies on the last case of the loop, whose table with this mount is still in force.
    EXPECT_EQ(GetDriveType(Mount("platte").c_str()), (UINT)DRIVE_FIXED);
    EXPECT_EQ(GetDriveType("/nirgends"), (UINT)DRIVE_NO_ROOT_DIR);
}

} // namespace

namespace {

// Unlike the exit question, this one is asked when the program mode changes; it is again compared
// as a whole.
const char kModeQuestion[] = "Sie wechseln nun in einen anderen Programm-Modus. Dabei gehen alle Änderungen in Ihrem "
                             "aktuellen Dokument verloren, wenn Sie es nicht zuvor speichern.\nSoll das Dokument "
                             "gespeichert werden?";

// New in the template modes: an empty project of the template selection's category becomes
// current and the editor shows it; a modified project is offered for saving first (Cancel keeps
// everything); no category, or modes 1 and 6, do nothing.
TEST_F(MainWndCommands, NewInTheTemplateModesAsksBeforeReplacingAModifiedProject)
{
    CCategory category;
    struct Case
    {
        int mode;
        bool withCategory, modified;
        int answer; // 0: no question
        bool replaced;
    } cases[] = {
        {2, false, false, 0, false}, {2, true, false, 0, true},  {3, true, true, IDCANCEL, false},
        {4, true, true, IDNO, true}, {1, true, false, 0, false}, {6, true, false, 0, false},
    };
    // Without a category nothing happens, and an unmodified project is replaced without a
    // question. For a modified one, Cancel keeps project and mode while No replaces it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " answer " << c.answer);
        int calls = 0;
        auto* project = new SavingProject(c.modified, true, &calls);
        app.SetCurrentProject(project);
        SetMode(c.mode);
        auto* templates = dynamic_cast<CSelTplGroupWnd*>(main->GetSelTplGroup());
        ASSERT_NE(templates, nullptr);
        templates->SetCategory(c.withCategory ? &category : nullptr);
        texts.clear();
        answers = {c.answer};
        Command(801);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), kModeQuestion), c.answer ? 1 : 0);
        // Only the addresses are compared, as the old project may no longer exist once it was
        // replaced.
        EXPECT_EQ(app.GetCurrentProject() != project, c.replaced);
        // A new project brings up the editor, mode 5; otherwise the mode stays as it was.
        EXPECT_EQ(skin->ui->GetMode(), c.replaced ? 5 : c.mode);
        if (c.replaced) {
            EXPECT_EQ(app.GetCurrentProject()->GetCategory(), &category);
        }
        // The group gives up its pointer to the local category after each case.
        templates->SetCategory(nullptr);
    }
    // The last project may still refer to the local category, so it is released before the
    // category ends.
    app.SetCurrentProject(nullptr);
}

// "Speichern" in the editor: a failed save says so and leaves the project's saved time and its
// modified pages as they were; a save that succeeds sets both.
TEST_F(MainWndCommands, SavingSetsTheSavedTimeOnlyWhenTheFileWasWritten)
{
    for (bool saves : {false, true}) {
        SCOPED_TRACE(saves);
        int calls = 0;
        auto* project = new SavingProject(true, saves, &calls);
        project->SetProjectPath("/tmp/orvik-save-test.lbp");
        // A moment shortly after the start of 1970: unchanged it can be recognised, and any time
        // set by a real save is later.
        project->SetModifiedTime(1234);
        app.SetCurrentProject(project);
        SetMode(5);
        texts.clear();
        // Taken before the command, so a saved time in the same second still passes the
        // comparison.
        const int64_t before = int64_t(time(nullptr));
        Command(3002);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(texts,
                  saves ? std::vector<std::string>{} : std::vector<std::string>{"Fehler beim Speichern der Datei"});
        // SavingProject leaves the flag alone when it is saved, so it is the window's command that
        // clears it after a success.
        EXPECT_EQ(project->IsModified(), !saves);
        if (saves)
            EXPECT_GE(project->GetModifiedTime(), before);
        else
            EXPECT_EQ(project->GetModifiedTime(), 1234);
    }
    app.SetCurrentProject(nullptr);
}

} // namespace
