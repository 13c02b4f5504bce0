// Start-up and shut-down of the application object, headless, on a program folder of the test's.
#include "AppTestSupport.h"

#include "core/DibDraw.h"
#include "mail/MailSender.h"
#include "core/EffectPluginManager.h"
#include "core/PicturePluginManager.h"
#include "core/ScratchFileManager.h"
#include "core/TwainAcquire.h"
#include "core/WiaDeviceManager.h"
#include "platform/mfc/Profile.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/WindowInternal.h"
#include "project/ProjectList.h"
#include "platform/base/PathResolver.h"
#include "print/PrintManager.h"
#include "resources/DataManager.h"
#include "ui/XMLAniButton.h"
#include "ui/XMLGroupWnd.h"
#include "ui/XMLUIManager.h"
#include "undo/UndoManager.h"

#include <QIcon>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// StartupEnds compares this as a prefix, but ScreenCheck compares the whole text, so the trailing
// blank counts.
const std::string kScreenMessage = "Bitte ändern Sie Ihre Bildschirmeinstellungen in 800x600 und 16 Bit-Farbe! ";

// Members are built in the order folder, app, boxes and destroyed in reverse, so the program
// folder outlives the application that reads from it.
struct Startup : ::testing::Test
{
    void SetUp() override { app.SetProgramFolder(folder.path().c_str()); }
    void TearDown() override
    {
        // Several tests have already called ExitInstance, or let Run do it, when they get here,
        // and others come from a start that failed. Shut-down must therefore bear a second call
        // and a half-started application.
        app.ExitInstance();
        PumpFor(1);
    }
    // The previous run's main window posted its quit as it went; a new run starts without one, as a
    // new process does.
    bool Start()
    {
        MSG quit;
        // The filter runs from WM_QUIT to WM_QUIT, so other waiting messages stay in the queue.
        // The loop takes out every quit left behind; one that remained could end a later message
        // loop at once.
        while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
        return app.InitInstance() != FALSE;
    }
    // 0 stands for "no UI manager"; the modes these tests expect are 1, 2 and 5, so a start that
    // left no manager cannot pass for one of them.
    int Mode() const { return CXMLUIManager::GetInstance() ? CXMLUIManager::GetInstance()->GetMode() : 0; }

    ProgramFolder folder{MainSkinXml()};
    TestApp app;
    MessageBoxRecorder boxes;
};

// A table of starts that must fail. Each case gets its own folder, application and message
// recorder, so it does not use the fixture. The case's setup spoils one thing in an otherwise good
// environment; then InitInstance must return FALSE after exactly one message, and ExitInstance
// must still clear away whatever had been created before the failure.
TEST(StartupEnds, WhatEndsStartUpAndWhatItSays)
{
    struct Case
    {
        const char* name;
        // Runs after the program folder is set and before InitInstance, so it can replace the skin
        // archive, the profile, the screen values, the project types or the command line.
        std::function<void(ProgramFolder&, TestApp&)> setup;
        std::string message; // the start of the one message shown
    } cases[] = {
        {"no skin archive", [](ProgramFolder& f, TestApp&) { fs::remove(f.path() / "skins" / "Test.zip"); },
         "Im Ordner"},
        {"CurrentSkin naming none",
         [](ProgramFolder&, TestApp&) { ProfileWriteString("Settings", "CurrentSkin", "other"); },
         "Die eingestellte Programmoberfläche \"other\" ist nicht installiert."},
        {"bad skin description",
         [](ProgramFolder& f, TestApp&) {
             // This archive can be opened but has no index.xml, so the skin itself is reported.
             // The "no mainwnd" case below has a readable index.xml without window classes, gets
             // past that point and is stopped for want of a main window.
             WriteZip(f.path() / "skins" / "Test.zip", {{"readme.txt", "no skin"}});
         },
         "Die Programmoberfläche \"test\" ist beschädigt"},
        {"799 x 600", [](ProgramFolder&, TestApp& a) { a.screenBits = 16, a.screenWidth = 799, a.screenHeight = 600; },
         kScreenMessage},
        {"800 x 599", [](ProgramFolder&, TestApp& a) { a.screenBits = 16, a.screenWidth = 800, a.screenHeight = 599; },
         kScreenMessage},
        {"8 bits", [](ProgramFolder&, TestApp& a) { a.screenBits = 8, a.screenWidth = 1024, a.screenHeight = 768; },
         kScreenMessage},
        {"no mainwnd",
         [](ProgramFolder& f, TestApp&) {
             WriteZip(f.path() / "skins" / "Test.zip", {{"index.xml", "<skin><wndclasses/></skin>"}});
         },
         "Die Programmoberfläche \"test\" enthält kein Hauptfenster."},
        {"file without extension", [](ProgramFolder&, TestApp& a) { a.SetCommandLine("/tmp/karte"); },
         "Fehler beim Öffnen der Datei\n/tmp/karte"},
        {"file of a type with id 13",
         [](ProgramFolder&, TestApp& a) {
             // Three things are tried together: the switch before the name is skipped, the quotes
             // keep the name with its blank in one piece, and "TPL" matches "tpl" in spite of its
             // case. The type is found, yet its id 13 leads to the open error.
             a.types = {{13, "tpl"}};
             a.SetCommandLine("-log \"/tmp/meine karte.TPL\"");
         },
         "Fehler beim Öffnen der Datei\n/tmp/meine karte.TPL"},
        {"file not loading",
         [](ProgramFolder&, TestApp& a) {
             // The extension belongs to the second type, so the search must go past the first
             // entry. The test creates no such file, so loading fails.
             a.types = {{3, "xyz"}, {4, "tpl"}};
             a.SetCommandLine("/tmp/karte.tpl");
         },
         "Fehler beim Öffnen der Datei\n/tmp/karte.tpl"},
        // A saved project is found by the project extension of its type, and loads as a template does.
        {"project not loading",
         [](ProgramFolder&, TestApp& a) {
             a.types = {{4, "tpl"}};
             a.SetCommandLine("/tmp/karte.LBP");
         },
         "Fehler beim Öffnen der Datei\n/tmp/karte.LBP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder{MainSkinXml()};
        TestApp app;
        app.SetProgramFolder(folder.path().c_str());
        MessageBoxRecorder boxes;
        // Has to come after SetProgramFolder, because the values it sets are meant to be the last
        // ones before the start.
        c.setup(folder, app);
        EXPECT_FALSE(app.InitInstance());
        // An assertion, not an expectation, because the next line reads texts[0]. With no message
        // at all that access would be out of range.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0].substr(0, c.message.size()), c.message);
        app.ExitInstance();
        EXPECT_EQ(CXMLUIManager::GetInstance(), nullptr);
        EXPECT_EQ(g_pDataManager, nullptr);
    }
}

TEST_F(Startup, EightHundredBySixHundredInSixteenBitsStartsMaximisedWithTheAppIcon)
{
    // Exactly the lowest values accepted: StartupEnds shows that one pixel less in either
    // direction, or 8 bits, is refused.
    app.screenBits = 16, app.screenWidth = 800, app.screenHeight = 600;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(boxes.texts.empty());
    CMainWnd* main = app.GetMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, main);
    EXPECT_TRUE(main->IsWindowVisible());
    EXPECT_TRUE(main->IsZoomed());
    CString title;
    main->GetWindowText(title);
    EXPECT_EQ(title, "Papyrel CD-Label");
    EXPECT_FALSE(WindowIconOf(main->m_hWnd).isNull());
    EXPECT_NE(app.GetResampleModule(), nullptr);
    EXPECT_EQ(GetResampleModule(), app.GetResampleModule());
    EXPECT_NE(g_pTwainAcquire, nullptr);
}

TEST_F(Startup, FirstModeFollowsTheNumberOfProjectTypes)
{
    // With one type there is nothing to choose: start-up takes it as the current type, goes on to
    // mode 2 and disables the button of mode 1. With no type or with two it stays in mode 1, no
    // type is current and the button remains usable.
    struct Case
    {
        std::vector<TestApp::Type> types;
        int mode;
        bool typesButtonEnabled;
    } cases[] = {{{}, 1, true}, {{{1, "lbt"}}, 2, false}, {{{1, "lbt"}, {2, "cdt"}}, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types.size());
        app.types = c.types;
        ASSERT_TRUE(Start());
        EXPECT_EQ(Mode(), c.mode);
        CMainWnd* main = app.GetMainWindow();
        EXPECT_EQ(main->GetDlgItem(1008)->IsWindowEnabled() != FALSE, c.typesButtonEnabled);
        // The radio button must agree with the mode: 1008 belongs to mode 1 and 1009 to mode 2.
        // For one type, c.mode is 2, so 1009 has to be the checked one.
        auto* selected = dynamic_cast<CXMLAniRadioButton*>(main->GetDlgItem(c.mode == 2 ? 1009 : 1008));
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->GetChecked(), 1);
        EXPECT_EQ(main->GetCurrentPrjType() != nullptr, c.types.size() == 1);
        EXPECT_TRUE(main->GetGroup(c.mode)->IsVisible());
        // The next round starts the same application object again, so this one must be shut down
        // first.
        app.ExitInstance();
    }
}

TEST_F(Startup, CommandLineFileOfNoKnownTypeOpensTheEditorWithoutAProject)
{
    // With this single type and no file the start would end in mode 2. The file name changes that
    // to mode 5, and an unknown extension is no error, unlike a name without any extension. The
    // switch is accepted in capitals too.
    app.types = {{1, "lbt"}};
    app.SetCommandLine("-LOG /tmp/brief.odt");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(Mode(), 5);
    EXPECT_EQ(app.GetCurrentProject(), nullptr);
    EXPECT_TRUE(app.GetMainWindow()->GetGroup(5)->IsVisible());
    EXPECT_EQ(dynamic_cast<CXMLAniRadioButton*>(app.GetMainWindow()->GetDlgItem(1012))->GetChecked(), 1);
}

TEST_F(Startup, InstallMediumIsWaitedForUntilItsLabelIsThere)
{
    fs::path medium = folder.path() / "cdrom";
    fs::create_directories(medium);
    ProfileWriteString("Settings", "InstallPath", medium.c_str());
    app.types = {{1, "lbt", 1}};

    // The label present (in other letter case) asks nothing.
    {
        std::ofstream(medium / "LABEL.TST") << "";
    }
    ASSERT_TRUE(Start());
    EXPECT_TRUE(boxes.texts.empty());
    app.ExitInstance();

    // Missing: the dialog asks until it is there; "Weiter" then finds it.
    fs::remove(medium / "LABEL.TST");
    // Counts the dialogs. The callback creates the label while the dialog is being answered, so
    // the check after "Weiter" succeeds and the count must stay at 1.
    int asked = 0;
    bool printBeforeMail = false;
    {
        DialogAnswer further(IDOK, [&] {
            ++asked;
            // The wait comes after the print manager and before the mail sender.
            printBeforeMail = g_pPrintManager && !theMailSender;
            std::ofstream(medium / "label.tst") << "";
        });
        ASSERT_TRUE(Start());
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(printBeforeMail);
        app.ExitInstance();
    }

    // "Abbrechen" ends start-up without a further message.
    fs::remove(medium / "label.tst");
    {
        // The label is gone again and this answer does not create it. The start must fail with no
        // message box, whereas the failures in StartupEnds each show one.
        DialogAnswer cancel(IDCANCEL);
        EXPECT_FALSE(Start());
        EXPECT_TRUE(boxes.texts.empty());
        app.ExitInstance();
    }

    // Without an install path the wait passes at once.
    ProfileWriteString("Settings", "InstallPath", "");
    // The label is still absent here, so only the empty path can let start-up pass without a
    // dialog.
    ASSERT_TRUE(Start());
    EXPECT_TRUE(app.CheckInstallCD());
}

TEST_F(Startup, SaveFolderIsBelowTheProgramFolderUnlessAbsolute)
{
    // An empty value stays empty and does not become the program folder. "Projekte" is joined to
    // the program folder with a slash, and a path that begins with a slash is kept as it is.
    struct Case
    {
        const char* value;
        std::string folder;
    } cases[] = {
        {"", ""}, {"Projekte", folder.path().string() + "/Projekte"}, {"/home/anna/Projekte", "/home/anna/Projekte"}};
    for (const Case& c : cases) {
        ProfileWriteString("Settings", "SaveProjectPath", c.value);
        // The value is written before each start because the application object is asked for the
        // folder only after start-up.
        ASSERT_TRUE(Start());
        EXPECT_EQ(std::string(app.GetSaveProjectPath()), c.folder) << c.value;
        app.ExitInstance();
    }
}

TEST_F(Startup, SettingsOfTheApplicationObject)
{
    // Everything is written before Start, which is when the application object picks its settings
    // up.
    ProfileWriteInt("Settings", "preview_width", 320);
    ProfileWriteString("Settings", "HelpFile", "hilfe.pdf");
    ProfileWriteString("Settings", "Web", "https://example.org");
    ProfileWriteString("Settings", "SMTPServer", "smtp.example.org:587");
    // The profile is rooted at the publisher and the application title as they stand.
    ProfileSetRoot(nullptr, nullptr);
    // The root was cleared just before, so the root checked next can only have been set by
    // start-up.
    ASSERT_TRUE(Start());
    EXPECT_EQ(ProfileGetRoot(), "Software\\Ostravel\\Papyrel CD-Label");
    // Only the width is written by this test; the height of 250 comes without it.
    EXPECT_EQ(app.GetPreviewSize(), CSize(320, 250));
    EXPECT_EQ(app.GetHelpFile(), "hilfe.pdf");
    EXPECT_EQ(app.GetWebAddress(), "https://example.org");
    // The mail sender with its settings; the first start names the manual.
    ASSERT_NE(app.GetMailSender(), nullptr);
    EXPECT_EQ(theMailSender, app.GetMailSender());
    EXPECT_EQ(app.GetMailSender()->GetServer(), "smtp.example.org:587");
    // This is a different value from the application's own help file, which the test has set to
    // "hilfe.pdf".
    EXPECT_EQ(app.GetMailSender()->GetHelpFile(), "\\doc\\Handbuch.pdf");
    EXPECT_FALSE(app.IsInitUserData());
    app.SetInitUserData(true);
    // Read straight from the profile while the application is still running, so the setter has to
    // write the flag through at once and not at shut-down.
    EXPECT_EQ(ProfileGetInt("Settings", "InitUserData", 0), 1u);
    EXPECT_EQ(app.GetFormatVersion(), "4.0");
    // Sections named after printers keep no backslashes.
    EXPECT_TRUE(app.WriteProfileIntEscaped("\\\\druckserver\\Etiketten", "Schacht", 3));
    // Each backslash becomes a slash, so \\druckserver\Etiketten is stored under
    // //druckserver/Etiketten. A backslash would otherwise separate levels of the section's path.
    // The reader below converts the name in the same way and finds the 3 again.
    EXPECT_EQ(ProfileGetInt("//druckserver/Etiketten", "Schacht", 0), 3u);
    EXPECT_EQ(app.GetProfileIntEscaped("\\\\druckserver\\Etiketten", "Schacht", 0), 3u);
}

// A profile without "HelpFile" (a first start, or one of an older version) gets the user's guide;
// Help then opens the guide built beside the program with the desktop.
TEST_F(Startup, HelpOpensTheUsersGuideThatTheStartNames)
{
    ProfileWriteString("Settings", "HelpFile", nullptr);
    ASSERT_TRUE(Start());
    EXPECT_EQ(app.GetHelpFile(), "\\doc\\Handbuch.pdf");
    ShellOpenRecorder shell;
    // Sent, not posted, so the command has been handled when the recorder is looked at on the
    // following lines.
    app.GetMainWindow()->SendMessage(WM_COMMAND, MAKEWPARAM(792, 0), 0);
    EXPECT_TRUE(boxes.texts.empty());
    ASSERT_EQ(shell.opened.size(), 1u);
    // canonical resolves links and throws if the manual has not been built, so the comparison is
    // with the real location of the file.
    const fs::path manual = fs::canonical(ORVIK_MANUAL);
    EXPECT_EQ(shell.opened[0], "file://" + manual.string());
    // A German guide to the main tasks, not only the mail settings.
    UiTempDir text;
    const fs::path txt = text.path / "Handbuch.txt";
    // Needs the pdftotext program on the machine; a failing call ends the test here. UTF-8 is
    // asked for because the headings below contain umlauts and are searched for byte by byte.
    ASSERT_EQ(std::system(("pdftotext -enc UTF-8 '" + manual.string() + "' '" + txt.string() + "'").c_str()), 0);
    std::ifstream in(txt);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* heading :
         {"Ein Produkt und eine Vorlage wählen", "Der Design-Generator", "Texte bearbeiten", "Bilder bearbeiten",
          "Meine Daten", "Kalender", "Kreuzworträtsel", "Titellisten und Ordnerlisten", "Drucken",
          "Drucker justieren", "Seriendruck", "Versand per E-Mail", "Mail Settings"})
        EXPECT_NE(content.find(heading), std::string::npos) << heading;
}

TEST_F(Startup, WithoutTheResamplerItSaysSoAndGoesOn)
{
    // The library is optional: without it start-up shows one message, leaves the module null and
    // still succeeds.
    fs::remove(folder.path() / "libquorvane.so");
    ASSERT_TRUE(Start());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Datei nicht gefunden!");
    EXPECT_EQ(app.GetResampleModule(), nullptr);
}

TEST_F(Startup, ShutDownDeletesHeldProjectsFirstThenEveryManager)
{
    ASSERT_TRUE(Start());
    bool managersThere = false;
    auto* project = new TestProject;
    // Runs while the project is being deleted. The managers are looked at here because after
    // ExitInstance all of them are null, and the order could no longer be told.
    project->onDelete = [&] {
        managersThere = g_pDataManager && CXMLUIManager::GetInstance() && CSkinManager::GetInstance() &&
                        g_pScratchFileManager && g_pPicturePluginManager && GetResampleModule();
    };
    // The application owns the project and the master from here on; the test never deletes them
    // itself.
    app.SetCurrentProject(project);
    auto* master = new TestProject;
    bool masterDeleted = false;
    master->onDelete = [&] { masterDeleted = true; };
    app.SetStoredMaster(master);
    app.ExitInstance();
    EXPECT_TRUE(managersThere);
    EXPECT_TRUE(masterDeleted);
    EXPECT_EQ(app.GetCurrentProject(), nullptr);
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
    // The casts bring pointers of different types into one list, so a single loop can check that
    // no manager is left.
    for (const void* p :
         {(const void*)g_pDataManager, (const void*)CXMLUIManager::GetInstance(),
          (const void*)CSkinManager::GetInstance(), (const void*)g_pScratchFileManager,
          (const void*)g_pPicturePluginManager, (const void*)g_pEffectPluginManager, (const void*)g_pWiaDeviceManager,
          (const void*)g_pTwainAcquire, (const void*)GetResampleModule(), (const void*)theMailSender})
        EXPECT_EQ(p, nullptr);
}

TEST_F(Startup, TitleDatabaseIsReadAtStartAndItsProjectsQuietlyOnFirstUse)
{
    // The first start only serves to learn where the title database lies. The test then shuts
    // down, writes that file and starts again to have it read.
    ASSERT_TRUE(Start());
    ASSERT_NE(app.GetProjectList(), nullptr);
    EXPECT_EQ(g_pProjectList, app.GetProjectList());
    std::string file = ResolvePath(app.GetProjectList()->GetFilePath().GetString());
    app.ExitInstance();
    EXPECT_EQ(g_pProjectList, nullptr);

    // The folder may not exist yet, and an ofstream does not create one.
    fs::create_directories(fs::path(file).parent_path());
    fs::path broken = folder.path() / "kaputt.prj";
    std::ofstream(broken) << "kein Archiv";
    // Neither entry can be loaded: the first file is no archive, and the second is never created.
    // Both must still be listed, in the order of the file and without a message.
    std::ofstream(file) << "<projects><Prj file=\"" << broken.string() << "\"/><Prj file=\"/weg/alt.prj\"/></projects>";
    ASSERT_TRUE(Start());
    CProjectList* db = app.GetProjectList();
    EXPECT_EQ(db->GetCount(), 2);
    std::vector<std::string> paths;
    for (POSITION pos = db->GetProjects().GetHeadPosition(); pos;)
        paths.push_back(db->GetProjects().GetNext(pos)->GetFilePath().GetString());
    EXPECT_EQ(paths, (std::vector<std::string>{broken.string(), "/weg/alt.prj"}));
    EXPECT_TRUE(boxes.texts.empty());
}

namespace {

// A step that always succeeds and tells when it is deleted.
struct ProbeCommand : CCommand
{
    // Optional; the commands that only fill the history leave it empty.
    std::function<void()> onDelete;
    ~ProbeCommand() override
    {
        if (onDelete) onDelete();
    }
    bool Execute() override
    {
        // The command records its own state here and in Undo, and reports success each time.
        m_nState = stateDone;
        return true;
    }
    bool Undo() override
    {
        m_nState = stateUndone;
        return true;
    }
};

} // namespace

TEST_F(Startup, TheUndoManagerFollowsTheModesAndGoesFirstAtShutDown)
{
    // One more than the limit: 51 must come out as 50 below.
    ProfileWriteInt("Settings", "UndoSteps", 51);
    app.types = {{1, "lbt"}};
    ASSERT_TRUE(Start());
    CUndoManager* undo = app.GetUndoManager();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(g_pUndoManager, undo);
    EXPECT_EQ(undo->GetMaxSteps(), 50u);
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    ui->SetMode(5);
    undo->AddCommand(new ProbeCommand, false);
    undo->AddCommand(new ProbeCommand, false);
    // Two steps were added and one is taken back, so one is left to undo and one to redo. Both
    // questions can then show whether a change of mode kept the history.
    undo->Undo(1);
    // Going from mode 5 to 6 and back keeps both steps; going to mode 2 drops them.
    ui->SetMode(6);
    ui->SetMode(5);
    EXPECT_TRUE(undo->CanUndo());
    EXPECT_TRUE(undo->CanRedo());
    ui->SetMode(2);
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_FALSE(undo->CanRedo());

    ui->SetMode(5);
    bool managersThere = false;
    auto* probe = new ProbeCommand;
    probe->onDelete = [&] {
        managersThere = g_pDataManager && CXMLUIManager::GetInstance() && g_pScratchFileManager &&
                        g_pPicturePluginManager && g_pPrintManager && theMailSender;
    };
    // Still in the history when ExitInstance runs, so its deletion shows that the undo manager
    // goes while the other managers exist. A command may need them as it is destroyed.
    undo->AddCommand(probe, false);
    app.ExitInstance();
    EXPECT_TRUE(managersThere);
    EXPECT_EQ(app.GetUndoManager(), nullptr);
    EXPECT_EQ(g_pUndoManager, nullptr);
    // Removes the entry, so the limit set above does not stay in the profile.
    ProfileWriteString("Settings", "UndoSteps", nullptr);
}

TEST_F(Startup, TheCloseButtonEndsTheMessageLoopAndShutsDown)
{
    ASSERT_TRUE(Start());
    CMainWnd* main = app.GetMainWindow();
    // Posted before the loop runs, because Run returns only after the quit that closing the window
    // brings. The test does not call ExitInstance: the checks below need Run to have done the
    // shut-down itself.
    main->PostMessage(WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0);
    app.Run();
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
    EXPECT_EQ(CXMLUIManager::GetInstance(), nullptr);
    EXPECT_EQ(g_pDataManager, nullptr);
}

TEST_F(Startup, ProjectSettersKeepWhatTheyAlreadyHold)
{
    int deleted = 0;
    auto* a = new TestProject;
    a->onDelete = [&] { ++deleted; };
    app.SetCurrentProject(a);
    // Setting the project already held must not delete it, or the application would be left with a
    // pointer to a deleted object. Only a different project, or null, lets the old one go.
    app.SetCurrentProject(a);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(app.GetCurrentProject(), a);
    app.SetCurrentProject(new TestProject);
    EXPECT_EQ(deleted, 1);
    app.SetCurrentProject(nullptr);
    EXPECT_EQ(app.GetCurrentProject(), nullptr);
    // A file that does not load keeps the current project.
    auto* b = new TestProject;
    app.SetCurrentProject(b);
    EXPECT_FALSE(app.OpenProjectFile("/tmp/nichts.lbt"));
    EXPECT_EQ(app.GetCurrentProject(), b);
}

TEST(FileExtension, TextAfterTheLastDotAnywhere)
{
    // The dot is searched for in the whole text, folders included: "/home/a.b/karte" gives
    // "b/karte". Letter case is kept, and a name without a dot or with one at its end gives an
    // empty text.
    struct Case
    {
        const char* name;
        const char* ext;
    } cases[] = {{"karte.TPL", "TPL"}, {"/home/a.b/karte", "b/karte"},
                 {"karte", ""},        {"archiv.tar.gz", "gz"},
                 {"ende.", ""},        {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(GetFileExtension(c.name), c.ext) << c.name;
}

TEST(ScreenCheck, SizeThenDepthWithOneMessage)
{
    // 32 bits pass as well, so the depth is a lower limit. The last case fails in both size and
    // depth and must still give a single message.
    struct Case
    {
        int bits, width, height;
        bool ok;
    } cases[] = {{16, 800, 600, true},  {32, 1024, 768, true}, {16, 799, 600, false},
                 {16, 800, 599, false}, {8, 1024, 768, false}, {8, 640, 480, false}};
    for (const Case& c : cases) {
        // New for each case, so the count belongs to that case alone.
        MessageBoxRecorder boxes;
        EXPECT_EQ(CMainApp::CheckScreenMode(c.bits, c.width, c.height), c.ok);
        ASSERT_EQ(boxes.texts.size(), c.ok ? 0u : 1u);
        if (!c.ok) {
            EXPECT_EQ(boxes.texts[0], kScreenMessage);
        }
    }
}

} // namespace
