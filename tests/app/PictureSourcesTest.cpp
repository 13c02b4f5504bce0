// The category action's sources that place pictures: TWAIN through SANE's test device (no source
// chosen, the sheet cancelled, an images folder that cannot be written), outlines of 1 and 24
// bits from a file, and the choice of source by album title and skip flag.
#include "AppTestSupport.h"
#include "tests/drawing/DrawTestSupport.h"

#include "app/AppGlobals.h"
#include "core/PicturePluginManager.h"
#include "core/TwainAcquire.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "platform/acquire/ScanDialogs.h"
#include "platform/acquire/TwainModule.h"
#include "platform/base/PathResolver.h"
#include "platform/mfc/Profile.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/WinUser.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "resources/DataManager.h"
#include "resources/Background.h"
#include "resources/Clipart.h"
#include "resources/OVAlbum.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/PictureServices.h"
#include "resources/ResType.h"
#include "tests/platform/acquire/AcquireSandbox.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

namespace {

// A BMP file of the depth (1 or 24 bits), width x height.
void WriteBmp(const fs::path& path, int width, int height, int bits)
{
    // BMP rows are padded to whole 32-bit words: 400 pixels at 1 bit give (400 + 31) / 32 = 13
    // words, so 52 bytes a row, and 40 pixels at 24 bits give 120. Only the 1-bit file carries a
    // palette, two entries of 4 bytes.
    const int stride = ((width * bits + 31) / 32) * 4, palette = bits == 1 ? 8 : 0;
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette. A 400 x
    // 300 picture of 1 bit starts at 62 and is 62 + 300 * 52 = 15662 bytes long.
    const int offset = 54 + palette, size = offset + height * stride;
    std::vector<unsigned char> b(size, 0);
    // Writes the lowest n bytes of v, low byte first as BMP wants it, whatever the byte order of
    // the machine.
    auto put = [&](int at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + i] = (unsigned char)(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, offset, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, bits, 2);
    put(34, height * stride, 4);
    // The palette starts at 54. Its first entry stays zero from the vector's fill, which is black,
    // so only the second needs writing.
    if (bits == 1) put(58, 0x00FFFFFF, 4); // black and white
    // At 1 bit each byte is four pixels of palette entry 1 and four of entry 0; at 24 bits the
    // same bytes give an even light grey.
    for (int i = offset; i < size; ++i) b[i] = 0xF0;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read as soon as the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), size);
}

// Answers the file question from a field instead of opening a dialog, so that ImportFromFile runs
// unattended.
struct SourcesMainWnd : CMainWnd
{
    bool ChooseImportFile(CResType*, const CString&, CString& strPath) override
    {
        // Counted before the answer is decided, so a test that leaves the file empty still sees
        // that the question was asked.
        ++dialogs;
        if (file.empty()) return false;
        strPath = file.c_str();
        return true;
    }
    // The path to answer with; empty means that the user cancelled.
    std::string file;
    int dialogs = 0;
};

// Sets up a one-page project in a main window, with the profile, the data folder and the scanner
// devices under the test's control. Sandbox and temporary home are declared first and so destroyed
// last, after the objects that may still use them.
struct PictureSources : ::testing::Test
{
    AcquireSandbox sandbox;
    UiTempDir home;
    std::unique_ptr<CDataManager> data;
    CPicturePluginManager plugins;
    CUndoManager undo;
    CMainApp app;
    CCategory category;
    TestProject* project = nullptr;
    SourcesMainWnd* main = nullptr;
    std::unique_ptr<MessageBoxRecorder> boxes;

    void SetUp() override
    {
        // Starts without a device. A test that scans calls Create again with the number it needs.
        sandbox.Create(0);
        // Set before the data manager exists, so that the user's data folder is resolved inside
        // the temporary home and not in the real one.
        setenv("XDG_DATA_HOME", home.path.c_str(), 1);
        ProfileSetRoot("Ostravel", "Papyrel CD-Label");
        ProfileWriteString("Settings", nullptr, nullptr);
        // The list is global and outlives the fixture, so it is emptied here and again in
        // TearDown; otherwise one test's devices could show up in the next.
        g_TwainSourceList.RemoveAll();
        TwainSetOptionsDialog(nullptr); // the device's own settings, no dialog
        data = std::make_unique<CDataManager>();
        data->LoadSettings();
        plugins.LoadPlugins();
        // The page size in page units. The reopening test draws it on 210 x 297 pixels, ten units
        // to a pixel.
        category.SetSize(CSize(2100, 2970));
        project = new TestProject;
        project->SetCategory(&category);
        project->SetCurrentPageIndex(0);
        app.SetCurrentProject(project);
        main = new SourcesMainWnd;
        // A fatal failure here keeps the test body from running, but TearDown still runs.
        ASSERT_TRUE(main->CreateEx(0, AfxRegisterWndClass(0), "Haupt", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
        app.m_pMainWnd = main;
        // Made last, so that the texts hold only what the test body itself brings up.
        boxes = std::make_unique<MessageBoxRecorder>();
    }
    void TearDown() override
    {
        boxes.reset();
        // The application lets go of the window before it is destroyed, so it never points to a
        // dead one.
        app.m_pMainWnd = nullptr;
        main->DestroyWindow();
        app.SetCurrentProject(nullptr);
        g_TwainSourceList.RemoveAll();
        // The options dialog is a global hook too; the regular one is put back for the tests that
        // follow.
        TwainSetOptionsDialog(ScanOptionsDialog);
        sandbox.Remove();
    }
    CDrawObjList& Objects() { return project->GetPage(0)->GetObjects(); }
    // The data folder is kept with backslashes in its name, so it is resolved to a system path
    // before the subfolder is added.
    std::string ImagesFolder() const { return ResolvePath(data->GetDataFolder().str()) + "/images"; }
};

TEST_F(PictureSources, TwainScansIntoTheImagesFolder)
{
    // With a single device the scan goes ahead although no source was chosen; two devices would
    // bring up the settings sheet, as the next test shows.
    sandbox.Create(1);
    CTwainAcquire twain;
    CResType photos(ResTypeId::Photo, "Fotos", 0);
    EXPECT_TRUE(main->ImportFromTwain(&photos));
    ASSERT_EQ(boxes->texts.size(), 1u);
    // rfind with position 0 looks only at the start, so this is a prefix test. The path after the
    // prefix differs from run to run.
    EXPECT_EQ(boxes->texts[0].rfind("Das importierte Bild wurde unter folgendem Pfad/Dateinamen gespeichert: ", 0), 0u);
    ASSERT_EQ(Objects().GetCount(), 1);
    auto* placed = dynamic_cast<CDrawPicture*>(Objects().GetHead());
    ASSERT_NE(placed, nullptr);
    // The message alone would not prove a file was written, so the path that the placed picture
    // names is looked up on disk.
    EXPECT_TRUE(fs::exists(ResolvePath(placed->GetPicture()->GetUrl().str())));
}

TEST_F(PictureSources, TwainWithoutASourceOrAWritableFolderPlacesNothing)
{
    CResType photos(ResTypeId::Photo, "Fotos", 0);
    // Two sources and none chosen: the settings sheet asks; cancelled, nothing is acquired.
    sandbox.Create(2);
    {
        // Lives only in this block, so the second half starts with an acquire object made after
        // the devices were changed.
        CTwainAcquire twain;
        bool sheet = false;
        // The callback notes whether the sheet is open under its caption before it is cancelled.
        // Without that note, an import that never asked would pass the other checks as well.
        DialogAnswer cancel(IDCANCEL, [&] { sheet = FindWindow(nullptr, "Einstellungen") != nullptr; });
        // True although nothing was scanned: the result does not tell whether a picture was
        // placed, the object count does.
        EXPECT_TRUE(main->ImportFromTwain(&photos));
        EXPECT_TRUE(sheet);
        EXPECT_TRUE(boxes->texts.empty());
        EXPECT_EQ(Objects().GetCount(), 0);
    }
    // The images folder cannot be made: the writer's error, no 187, nothing placed.
    g_TwainSourceList.RemoveAll();
    sandbox.Create(1);
    // Only the parent folder is made. A plain file then takes the name of the images folder, so
    // creating the folder fails whatever rights the test runs with.
    fs::create_directories(fs::path(ImagesFolder()).parent_path());
    std::ofstream(ImagesFolder()) << "a file where the folder should be";
    CTwainAcquire twain;
    EXPECT_TRUE(main->ImportFromTwain(&photos));
    // The wording of the writer's error is left open; what must not appear in any box is the
    // message of success.
    for (const std::string& t : boxes->texts) EXPECT_EQ(t.find("Das importierte Bild"), std::string::npos) << t;
    EXPECT_EQ(Objects().GetCount(), 0);
}

// A scanner whose driver does not answer: the import waits a few seconds at most and says so,
// placing nothing. When the driver answers late nothing breaks, and the next import scans.
TEST_F(PictureSources, AScannerThatDoesNotAnswerIsToldWithinTheWait)
{
    sandbox.Create(1);
    CTwainAcquire twain;
    CResType photos(ResTypeId::Photo, "Fotos", 0);
    // A fatal assertion inside the helper would only leave the helper. The wrapper ends the test
    // too, since the import would otherwise run against a driver that still answers.
    ASSERT_NO_FATAL_FAILURE(sandbox.HoldBackends());
    // Should the import hang, the driver is let go after a minute so that the test fails instead.
    std::promise<void> returned;
    // The watchdog runs on its own thread because the import blocks this one. It owns the future,
    // and the promise is declared before it, so the promise is still alive when the destructor of
    // the async result waits for the thread.
    auto answered = std::async(std::launch::async, [&, done = returned.get_future()] {
        if (done.wait_for(std::chrono::seconds(60)) == std::future_status::ready) return true;
        sandbox.ReleaseBackends();
        return false;
    });
    EXPECT_TRUE(main->ImportFromTwain(&photos));
    // Must come before get(): the watchdog would otherwise wait out its full minute, release the
    // driver and return false.
    returned.set_value();
    // True only if the import came back by itself within the 60 seconds, not because the watchdog
    // released the driver.
    EXPECT_TRUE(answered.get()) << "the import waited for the scanner";
    EXPECT_EQ(boxes->texts,
              std::vector<std::string>{"Der Scanner antwortet nicht. Bitte prüfen Sie, ob er eingeschaltet "
                                       "und angeschlossen ist, und versuchen Sie es noch einmal."});
    EXPECT_EQ(Objects().GetCount(), 0);

    sandbox.ReleaseBackends();
    // Emptied so that the count below covers the second import alone. It uses the same acquire
    // object, which must still work after the first attempt was given up.
    boxes->texts.clear();
    EXPECT_TRUE(main->ImportFromTwain(&photos));
    ASSERT_EQ(boxes->texts.size(), 1u);
    EXPECT_EQ(boxes->texts[0].rfind("Das importierte Bild wurde unter folgendem Pfad/Dateinamen gespeichert: ", 0), 0u);
    EXPECT_EQ(boxes->texts[0].find('\\'), std::string::npos) << "the path is told with the system's separators";
    EXPECT_EQ(Objects().GetCount(), 1);
}

TEST_F(PictureSources, OutlinesOfOneBitOnly)
{
    CResType outlines(ResTypeId::Outline, "Ausmalbilder", 0);
    WriteBmp(home.path / "eins.bmp", 400, 300, 1);
    WriteBmp(home.path / "bunt.bmp", 40, 30, 24);
    // The refused file comes first: the count of 0 after it and of 1 after the next import show
    // that only the 1-bit file was placed.
    main->file = (home.path / "bunt.bmp").string();
    EXPECT_FALSE(main->ImportFromFile(&outlines));
    ASSERT_EQ(boxes->texts.size(), 1u);
    EXPECT_EQ(boxes->texts[0].rfind("Achtung!  Sie versuchen eine BMP-Grafik zu öffnen", 0), 0u);
    EXPECT_EQ(Objects().GetCount(), 0);

    main->file = (home.path / "eins.bmp").string();
    EXPECT_TRUE(main->ImportFromFile(&outlines));
    ASSERT_EQ(Objects().GetCount(), 1);
    auto* outline = dynamic_cast<CDrawOutline*>(Objects().GetHead());
    ASSERT_NE(outline, nullptr);
    const CRect r = outline->GetPosition();
    EXPECT_EQ(r.Size(), CSize(400, 300)); // one page unit per pixel
    // Only a band of 20 units is checked, so the exact left edge is not fixed by this test.
    EXPECT_GE(r.left, 100);
    EXPECT_LT(r.left, 120);
    // The page names a copy in the user's data folder, not the user's own file.
    const std::string kept = ResolvePath(outline->GetOutline()->GetUrl().str());
    EXPECT_EQ(kept.rfind(ResolvePath(data->GetDataFolder().str()), 0), 0u) << kept;
    EXPECT_TRUE(fs::exists(kept));
    // The import is one undo step.
    ASSERT_TRUE(undo.CanUndo());
    // One step back must leave the page empty, because the refused import before it placed
    // nothing.
    undo.Undo(1);
    EXPECT_EQ(Objects().GetCount(), 0);
}

// A clipart and a background from files of the user's own, outside the data folders: the page
// names copies kept in the user's data folder of each type, so that the project saved and opened
// again draws both pictures.
TEST_F(PictureSources, FilesFromDiskAreKeptInTheUsersDataAndReopenWhole)
{
    ProfileWriteInt("Settings", "ClipartInstallType", 0);
    ProfileWriteString("Settings", "ClipartDataPath", "\\Clipart");
    ProfileWriteInt("Settings", "BackgroundInstallType", 0);
    ProfileWriteString("Settings", "BackgroundDataPath", "\\Hintergrund");
    // The settings are read in LoadSettings, so the manager has to be built anew after they were
    // written. The old one is released first, since a plain assignment would create the new one
    // while the old still existed.
    data.reset();
    data = std::make_unique<CDataManager>();
    data->LoadSettings();
    CResType* cliparts = data->FindResType(ResTypeId::Clipart);
    CResType* backgrounds = data->FindResType(ResTypeId::Background);
    ASSERT_NE(cliparts, nullptr);
    ASSERT_NE(backgrounds, nullptr);
    UiTempDir own;
    const COLORREF flower = RGB(200, 30, 40), meadow = RGB(30, 160, 60);
    // ASSERT_TRUE needs a function without a return value, which this lambda is; a failure leaves
    // only the lambda.
    auto save = [](const fs::path& path, COLORREF color) {
        std::unique_ptr<CPictureInfo> p(CreateFilledPicture(16, 16, 24, color));
        ASSERT_TRUE(p->SaveBmpFile(path.c_str()));
    };
    save(own.path / "blume.bmp", flower);
    save(own.path / "wiese.bmp", meadow);
    // The mask is tied to its picture by name alone, blume.msk beside blume.bmp. The background
    // gets none.
    std::unique_ptr<CPictureInfo> mask(CreateFilledPicture(16, 16, 1, RGB(255, 255, 255)));
    ASSERT_TRUE(mask->SaveBmpFile((own.path / "blume.msk").c_str()));
    // A mask left in the images folder by earlier imports does not become the new clipart's.
    const fs::path images = ResolvePath((data->GetDataFolder() + "\\Clipart\\images").str());
    fs::create_directories(images);
    // The stale mask takes number 0 although no image0.bmp exists, so the clipart's copy has to
    // become image1.bmp with image1.msk.
    std::ofstream(images / "image0.msk") << "alt";

    main->file = (own.path / "blume.bmp").string();
    EXPECT_TRUE(main->ImportFromFile(cliparts));
    main->file = (own.path / "wiese.bmp").string();
    EXPECT_TRUE(main->ImportFromFile(backgrounds));
    CXmlPage* page = project->GetPage(0);
    // Two imports but one object: the background belongs to the page and is not in its object
    // list.
    ASSERT_EQ(Objects().GetCount(), 1);
    ASSERT_NE(page->GetBackground(), nullptr);
    const CString clipartFile = static_cast<CDrawClipart*>(Objects().GetHead())->GetClipart()->GetUrl();
    const CString backgroundFile = page->GetBackground()->GetBackground()->GetUrl();
    EXPECT_EQ(ResolvePath(clipartFile.str()), (images / "image1.bmp").string());
    EXPECT_TRUE(fs::exists(images / "image1.msk")); // the clipart's mask goes with it
    EXPECT_EQ(fs::path(ResolvePath(backgroundFile.str())).parent_path(),
              fs::path(ResolvePath((data->GetDataFolder() + "\\Hintergrund\\images").str())));
    // The user's own file must still be there, so it was copied and not moved.
    EXPECT_TRUE(fs::exists(own.path / "blume.bmp"));

    const std::string path = (own.path / "eigen.tpl").string();
    project->SetFilePath(path.c_str());
    // The qualified name calls the Save of CXmlProject directly, past any override in TestProject.
    ASSERT_TRUE(project->CXmlProject::Save(FALSE, FALSE));
    // Loaded into a second project, so nothing checked below can come from the objects still held
    // by the first.
    CXmlProject back;
    bool quiet = true;
    ASSERT_TRUE(back.Load(path.c_str(), TRUE, &quiet));
    back.SetCategory(&category);
    ASSERT_EQ(back.GetPageCount(), 1);
    CXmlPage* reopened = back.GetPage(0);
    ASSERT_NE(reopened->GetBackground(), nullptr);
    ASSERT_EQ(reopened->GetObjects().GetCount(), 1);
    EXPECT_FALSE(static_cast<CDrawClipart*>(reopened->GetObjects().GetHead())->GetClipart()->IsUnresolved());
    TestSurface s(210, 297);
    reopened->Draw(CRect(0, 0, 210, 297), &s.dc, false);
    // Pixel (20, 20) is page unit (200, 200), inside the clipart. Pixel (5, 5) lies outside it and
    // (200, 280) near the opposite corner, so both show the background and prove that it reaches
    // across the page.
    EXPECT_EQ(s.At(20, 20), flower);
    EXPECT_EQ(s.At(5, 5), meadow);
    EXPECT_EQ(s.At(200, 280), meadow);
}

TEST_F(PictureSources, SourceByTitleAndSkipFlag)
{
    ShellOpenRecorder shell;
    // The address is in the profile before ReadWebAddress fetches it, and the recorder is already
    // in place to catch the call that opens it.
    ProfileWriteString("Settings", "Web", "https://example.org/");
    app.ReadWebAddress();
    CResType photos(ResTypeId::Photo, "Fotos", 0), backgrounds(ResTypeId::Background, "Hintergründe", 0),
        fonts(ResTypeId::Font, "Schriften", 0);
    COVAlbum web, disk, plain;
    web.SetTitle(" AUS DEM INTERNET"); // any case
    disk.SetTitle(" von Festplatte");
    plain.SetTitle("Urlaub");
    // One row is a type, an album, the skip flag and what must happen. Photos with the web album
    // open the address once with flag 0 and not at all with flag 1; backgrounds from disk ask for
    // a file even with flag 1; fonts react to neither.
    struct Case
    {
        CResType* type;
        COVAlbum* album;
        int skip;
        size_t webOpens;
        int fileDialogs;
    } cases[] = {
        {&photos, &web, 0, 1, 0},       {&photos, &web, 1, 0, 0},      {&photos, &disk, 1, 0, 0},
        {&backgrounds, &disk, 1, 0, 1}, {&backgrounds, &web, 1, 0, 0}, {&backgrounds, &plain, 0, 0, 0},
        {&fonts, &web, 0, 0, 0},
    };
    CXMLUIManager ui;
    ui.SetMode(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.album->GetTitle().str() + " / " + c.type->GetName().str());
        // Both recorders are cleared for each row, since the expected numbers count one selection
        // and not the sum so far.
        shell.opened.clear();
        main->dialogs = 0;
        g_bSkipSourceAction = c.skip;
        main->SetCategorySelection(c.type);
        main->SetCurrentAlbum(c.album);
        main->ApplyCategorySelection();
        EXPECT_EQ(shell.opened.size(), c.webOpens);
        // The file field is empty in this test, so each question is counted and then answered as
        // cancelled.
        EXPECT_EQ(main->dialogs, c.fileDialogs);
        // The flag holds for one selection only: it is back to 0 afterwards, also in the rows that
        // set it to 1.
        EXPECT_EQ(g_bSkipSourceAction, 0);
    }
}

} // namespace

// A photo "von Festplatte" whose path holds "\" in a name would be stored as another file and never
// found again: it is refused, naming the file, before anything is placed; a plain name is placed.
TEST_F(PictureSources, APathThatCannotBeStoredIsRefusedBeforeAnythingIsPlaced)
{
    CResType photos(ResTypeId::Photo, "Fotos", 0);
    UiTempDir own;
    // On this file system a backslash is an ordinary character, so this makes one folder whose
    // name contains it and not two nested ones.
    fs::create_directories(own.path / "Alt\\Neu");
    // The backslash stands once in the file's name and once in a folder's name, as either spoils
    // the stored path. The last row is the counterpart without one.
    struct
    {
        fs::path file;
        bool placed;
    } const cases[] = {
        {own.path / "Urlaub\\Strand.bmp", false},
        {own.path / "Alt\\Neu" / "bild.bmp", false},
        {own.path / "Strand.bmp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        WriteBmp(c.file, 8, 8, 24);
        boxes->texts.clear();
        // The page is shared by all rows, so the change is measured and not the total.
        const int before = (int)Objects().GetCount();
        main->file = c.file.string();
        // True for the refused files as well, unlike the refused outline above; only the box and
        // the object count tell the cases apart.
        EXPECT_TRUE(main->ImportFromFile(&photos));
        EXPECT_EQ((int)Objects().GetCount() - before, c.placed ? 1 : 0);
        if (c.placed) {
            EXPECT_TRUE(boxes->texts.empty());
        } else {
            ASSERT_EQ(boxes->texts.size(), 1u);
            EXPECT_NE(boxes->texts[0].find(c.file.string()), std::string::npos) << boxes->texts[0];
            EXPECT_NE(boxes->texts[0].find("kann nicht verwendet werden"), std::string::npos);
        }
    }
}
