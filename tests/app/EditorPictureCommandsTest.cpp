// The editor's picture commands in the real main window on the default skin: a picture imported
// while a photo is selected replaces that photo's picture, photos with Latin-1 names chosen in
// "Bild einfügen" and copied through the clipboard, and the command that takes the page
// background's effects away.
#include "AppTestSupport.h"
#include "support/StandardSkinFixture.h"
#include "support/WindowTestKit.h"
#include "tests/drawing/DrawTestSupport.h"

#include "app/AppGlobals.h"
#include "app/AppWindows.h"
#include "core/PicturePluginManager.h"
#include "core/WiaDeviceManager.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawPicture.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "pictures/InsertPictureDlg.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/acquire/GphotoCamera.h"
#include "platform/acquire/Wia.h"
#include "platform/base/Drives.h"
#include "platform/base/PathResolver.h"
#include "platform/mfc/Profile.h"
#include "platform/shell/ShellExecute.h"
#include "plugins/common/Effect.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "resmanager/CategWnd.h"
#include "resources/Background.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"
#include "resources/Picture.h"
#include "resources/PictureServices.h"
#include "resources/ResType.h"
#include "project/XmlProject.h"
#include "tests/platform/acquire/AcquireSandbox.h"
#include "ui/XMLListCtrl.h"
#include "ui/SkinManager.h"
#include "ui/XMLUIManager.h"
#include "undo/UndoManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The file dialog answers with the test's file.
struct ImportMainWnd : CMainWnd
{
    bool ChooseImportFile(CResType* pType, const CString& strFolder, CString& strPath) override
    {
        ++dialogs;
        if (realDialog) return CMainWnd::ChooseImportFile(pType, strFolder, strPath);
        if (file.empty()) return false;
        strPath = file.c_str();
        return true;
    }
    std::string file;
    int dialogs = 0;
    bool realDialog = false; // the program's own "Bild einfügen"
};

CXMLDibWnd* makeImportMainWnd(SIZE minTrack)
{
    auto* w = new ImportMainWnd;
    w->SetMinTrackSize(minTrack.cx, minTrack.cy);
    return w;
}

void SaveFilled(const fs::path& path, int w, int h, COLORREF c)
{
    CPictureInfo* p = CreateFilledPicture(w, h, 24, c);
    ASSERT_TRUE(p->SaveBmpFile(path.c_str()));
    delete p;
}

struct EditorPictureCommands : StandardSkinFixture
{
    // Before the data settings are read: a fixture's own profile values and devices.
    virtual void Prepare() {}
    void SetUp() override
    {
        NameStandardSkin("Papyrel CD-Label");
        Prepare();
        plugins.LoadPlugins();
        ASSERT_NO_FATAL_FAILURE(LoadNamedSkin());
        CXMLUIManager::SetMainWindowFactory(makeImportMainWnd);
        importer = dynamic_cast<ImportMainWnd*>(ui->CreateMainWindow());
        CXMLUIManager::SetMainWindowFactory(CMainWnd::MakeForSkin);
        ASSERT_NE(importer, nullptr);
        main = importer;
        app.m_pMainWnd = main;
        main->ShowWindow(SW_SHOWNORMAL);
        category.SetSize(CSize(2100, 2970));
        project = new TestProject;
        project->SetCategory(&category);
        project->SetCurrentPageIndex(0);
        app.SetCurrentProject(project);
        ui->SetMode(5);
        main->SwitchMode();
        PumpFor(5);
        CEditTplProjGroupWnd* group = main->GetEditTplProjGroup();
        ASSERT_TRUE(group && group->IsBuilt());
        view = group->GetTemplatesView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        undo.Clear();
        LeavePageEditing();
    }
    CXmlPage* Page() const { return project->GetPage(0); }
    std::vector<uint32_t> DrawnPage() const
    {
        TestSurface s(210, 297);
        Page()->Draw(CRect(0, 0, 210, 297), &s.dc, false);
        return s.Pixels();
    }

    UiTempDir dir;
    CUndoManager undo;
    CPicturePluginManager plugins;
    CCategory category;
    TestProject* project = nullptr;
    ImportMainWnd* importer = nullptr;
    CTemplatesView* view = nullptr;
};

} // namespace

TEST_F(EditorPictureCommands, AnImportedPictureReplacesTheSelectedPhotosPicture)
{
    SaveFilled(dir.path / "alt.bmp", 40, 30, RGB(200, 0, 0));
    SaveFilled(dir.path / "neu.bmp", 20, 60, RGB(0, 0, 200));
    auto* old = new CPicture((dir.path / "alt.bmp").string().c_str());
    auto* frame = new CMat;
    frame->SetUrl("\\oval.bmp");
    old->SetFrame(frame);
    auto* photo = new CDrawPicture(CRect(100, 100, 500, 400), old);
    Page()->AddObject(photo);
    view->Select(photo);
    CResType photos(ResTypeId::Photo, "Fotos", 0);

    importer->file = (dir.path / "neu.bmp").string();
    EXPECT_TRUE(main->ImportFromFile(&photos));
    // The selected photo shows the new picture where it was, with a copy of its frame; nothing
    // was added, and one step takes it back.
    ASSERT_EQ(Page()->GetObjects().GetCount(), 1);
    EXPECT_EQ(Page()->GetObjects().GetHead(), photo);
    ASSERT_NE(photo->GetPicture(), nullptr);
    EXPECT_EQ(photo->GetPicture()->GetWidth(), 20);
    EXPECT_EQ(photo->GetPicture()->GetHeight(), 60);
    ASSERT_TRUE(photo->GetPicture()->HasFrame());
    EXPECT_EQ(photo->GetPicture()->GetFrame()->GetUrl(), "\\oval.bmp");
    EXPECT_NE(photo->GetPicture()->GetFrame(), frame);
    EXPECT_EQ(photo->GetPosition(), CRect(100, 100, 500, 400));
    ASSERT_NE(photo->GetDisplayDib(), nullptr);
    EXPECT_EQ(photo->GetDisplayDib()->GetPixel(CPoint(1, 1)), RGB(0, 0, 200));
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    undo.Undo(1);
    EXPECT_EQ(photo->GetPicture()->GetWidth(), 40);

    // Without a selected photo the picture comes in as a new object.
    view->SelectNone(true);
    EXPECT_TRUE(main->ImportFromFile(&photos));
    ASSERT_EQ(Page()->GetObjects().GetCount(), 2);
    auto* added = dynamic_cast<CDrawPicture*>(Page()->GetObjects().GetTail());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetPicture()->GetWidth(), 20);
    EXPECT_EQ(photo->GetPicture()->GetWidth(), 40);
}

namespace {

// Once "Bild einfügen" lists the folder's pictures: a click on the named one and one on "Öffnen"
// (with ORVIK_SCREENSHOT naming a PNG, the screen is saved before). The dialog is cancelled when it
// never gets there, so that its modal loop ends.
void ChooseInPictureDialog(const std::string& name, size_t count, int tries)
{
    HWND dlg = ::FindWindow(nullptr, "Bild einfügen");
    auto* d = dlg ? dynamic_cast<CInsertPictureDlg*>(CWnd::FromHandlePermanent(dlg)) : nullptr;
    const bool ready = d && ::IsWindowVisible(dlg) && !d->IsBuilding() &&
                       size_t(d->GetFileList().GetItemCount()) == count;
    if (!ready) {
        if (tries > 0)
            QTimer::singleShot(50, [=] { ChooseInPictureDialog(name, count, tries - 1); });
        else if (dlg)
            ::SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
        if (tries == 0) ADD_FAILURE() << "the dialog never listed the folder";
        return;
    }
    if (!ClickListRow(&d->GetFileList(), name)) ADD_FAILURE() << "no row " << name;
    PumpUntil([&] { return d->GetStatusText() == "1 Objekte aus 2 ausgewählt"; });
    if (const char* out = std::getenv("ORVIK_SCREENSHOT")) {
        PumpFor(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(out);
    }
    Click(::GetDlgItem(dlg, IDOK)); // "Öffnen"
}

} // namespace

// Two photos whose names differ only in a Latin-1 letter, as old disks and cards hold them: each
// chosen in "Bild einfügen" with the mouse and opened places its own picture.
TEST_F(EditorPictureCommands, TheInsertPictureDialogOpensEachOfTwoLatin1Names)
{
    // The home folder and the working folder come back however the test ends.
    struct Restore
    {
        std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
        fs::path cwd = fs::current_path();
        ~Restore()
        {
            fs::current_path(cwd);
            setenv("HOME", home.c_str(), 1);
        }
    } restore;
    setenv("HOME", dir.path.c_str(), 1);
    const fs::path folder = dir.path / "Bilder";
    fs::create_directories(folder);
    const std::string mueller = "M\xfcller.jpg", moeller = "M\xf6ller.jpg";
    const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200);
    for (auto [name, colour] : {std::pair{mueller, red}, std::pair{moeller, blue}}) {
        ToolkitBitmap b;
        ImgCreate(&b, 40, 30, 24);
        ImgFill(&b, colour);
        ASSERT_EQ(ImgSaveFile((folder / name).c_str(), &b, IMG_FILE_JPEG, 24, 95), IMG_SUCCESS);
        ImgFreeBitmap(&b);
    }
    fs::current_path(folder); // the dialog opens on the working folder
    CResType photos(ResTypeId::Photo, "Fotos", 0);
    importer->realDialog = true;
    MessageBoxRecorder boxes;
    for (auto [name, colour] : {std::pair{moeller, blue}, std::pair{mueller, red}}) {
        SCOPED_TRACE(name);
        view->SelectNone(true);
        const int before = Page()->GetObjects().GetCount();
        QTimer::singleShot(0, [name = name] { ChooseInPictureDialog(name, 2, 400); });
        EXPECT_TRUE(main->ImportFromFile(&photos));
        ASSERT_EQ(Page()->GetObjects().GetCount(), before + 1);
        auto* placed = dynamic_cast<CDrawPicture*>(Page()->GetObjects().GetTail());
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(ResolvePath(placed->GetPicture()->GetUrl().str()), (folder / name).string());
        ASSERT_NE(placed->GetDisplayDib(), nullptr);
        const COLORREF got = placed->GetDisplayDib()->GetPixel(CPoint(20, 15));
        EXPECT_LT(std::abs(GetRValue(got) - GetRValue(colour)) + std::abs(GetBValue(got) - GetBValue(colour)), 30);
    }
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

TEST_F(EditorPictureCommands, RemovingTheBackgroundsEffectsShowsItsOwnPictureAgain)
{
    SaveFilled(dir.path / "grund.bmp", 8, 8, RGB(0, 160, 0));
    auto* resource = new CBackground((dir.path / "grund.bmp").string().c_str());
    ASSERT_TRUE(resource->IsLoaded());
    resource->SetTile(FALSE);
    auto* background = new CDrawBackground(resource);
    Page()->SetBackground(background);
    const std::vector<uint32_t> plain = DrawnPage();
    // As leaving the picture editor with "Ja" leaves it: two effects and the picture they made.
    CEffect first("Helligkeit"), second("Farbverschiebung");
    CArray<CEffect*, CEffect*> effects;
    effects.Add(&first);
    effects.Add(&second);
    background->SetEffects(effects);
    background->SetDisplayDib(CreateFilledPicture(8, 8, 24, RGB(250, 250, 0)));
    const std::vector<uint32_t> effected = DrawnPage();
    ASSERT_NE(effected, plain);

    // The editing view's menu for the empty page area offers the command; the view passes it on
    // to the main window, which removes the effects as one undo step.
    CPoint at = CPoint(1000, 1500) + view->GetPageOffset();
    view->LogicalToClient(at);
    bool offered = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->text() == "Hintergrund-Effekte entfernen") {
                offered = true;
                menu->setActiveAction(a);
            }
        QKeyEvent key(QEvent::KeyPress, offered ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menu, &key);
    });
    ClickAt(view->m_hWnd, QPoint(at.x, at.y), Qt::RightButton);
    PumpFor(10);
    ASSERT_TRUE(offered);
    EXPECT_EQ(ui->GetMode(), 5); // not the picture editor
    EXPECT_TRUE(background->GetEffects().IsEmpty());
    EXPECT_EQ(DrawnPage(), plain);
    undo.Undo(1);
    EXPECT_EQ(background->GetEffects().GetSize(), 2);
    EXPECT_EQ(DrawnPage(), effected);
    // The command reaches the main window directly too.
    main->SendMessage(WM_COMMAND, 32823, 0);
    EXPECT_TRUE(background->GetEffects().IsEmpty());
    EXPECT_EQ(DrawnPage(), plain);
    undo.Clear();

    // Without effects there is nothing to remove and no step.
    background->ClearEffects();
    background->SetDisplayDib(nullptr);
    main->SendMessage(WM_COMMAND, 32823, 0);
    EXPECT_EQ(undo.GetUndoCount(), 0u);
}

namespace {

// Photos of a data folder of the test's own.
struct Latin1Photos : EditorPictureCommands
{
    void Prepare() override
    {
        setenv("XDG_DATA_HOME", home.path.c_str(), 1);
        ProfileWriteString("Settings", "DataPath", "\\Daten");
        ProfileWriteInt("Settings", "PictureInstallType", 0);
        ProfileWriteString("Settings", "PictureDataPath", "\\Fotos");
    }
    void TearDown() override
    {
        EditorPictureCommands::TearDown();
        unsetenv("XDG_DATA_HOME");
    }
    UiTempDir home;
};

} // namespace

// A photo whose file name is Latin-1 (as old disks hold them) copied with Ctrl+C and pasted with
// Ctrl+V names the same file, also after the project is saved and opened again; its UTF-8 twin
// beside it, another picture, is not taken in its place.
TEST_F(Latin1Photos, APastedPhotoWithALatin1NameKeepsItsFile)
{
    const std::string latin1 = (dir.path / "M\xfcller.bmp").string(), twin = (dir.path / "M\xc3\xbcller.bmp").string();
    const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200);
    for (auto [path, colour] : {std::pair{latin1, red}, std::pair{twin, blue}}) {
        std::unique_ptr<CPictureInfo> p(CreateFilledPicture(40, 30, 24, colour));
        ASSERT_TRUE(p->SaveBmpFile(path.c_str()));
    }
    auto* photo = new CDrawPicture(CRect(100, 100, 500, 400), new CPicture(latin1.c_str()));
    ASSERT_TRUE(photo->RefreshDisplayDib(false));
    Page()->AddObject(photo);
    CPoint at = CPoint(300, 250) + view->GetPageOffset();
    view->LogicalToClient(at);
    ClickAt(view->m_hWnd, QPoint(at.x, at.y));
    ASSERT_EQ(view->GetFirstSelected(), photo);
    PressKey(view->GetSafeHwnd(), Qt::Key_C, Qt::ControlModifier);
    PressKey(view->GetSafeHwnd(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Page()->GetObjects().GetCount(), 2);
    auto* copy = dynamic_cast<CDrawPicture*>(Page()->GetObjects().GetTail());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, photo);
    EXPECT_EQ(copy->GetPicture()->GetUrl().str(), latin1);

    const std::string file = (dir.path / "kopie.prj").string();
    project->SetFilePath(file.c_str());
    ASSERT_TRUE(project->CXmlProject::Save(FALSE, FALSE));
    CXmlProject reopened;
    ASSERT_TRUE(reopened.Load(file.c_str(), TRUE, nullptr));
    reopened.SetCategory(&category);
    CXmlPage* page = reopened.GetCurrentPage();
    ASSERT_EQ(page->GetObjectList().GetCount(), 2);
    auto* back = dynamic_cast<CDrawPicture*>(page->GetObjectList().GetTail());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetPicture(), nullptr);
    EXPECT_EQ(back->GetPicture()->GetUrl().str(), latin1);
    // Drawn at a tenth: the pasted copy lies 2 mm right of and below the original, so the strip
    // there is the copy's own picture.
    back->RefreshDisplayDib(false);
    TestSurface s(210, 297);
    page->Draw(CRect(0, 0, 210, 297), &s.dc, false);
    EXPECT_EQ(s.At(51, 41), red);
    EXPECT_EQ(s.At(30, 25), red);
    EXPECT_EQ(s.CountOf(blue), 0);
}

namespace {

// Photos and cliparts in a data folder of the test's own, each type with its source albums: a
// card reader holding a file that is no picture, and a camera (through WIA) whose only picture is
// damaged.
struct UnreadablePictures : EditorPictureCommands
{
    void Prepare() override
    {
        sandbox.Create(0);
        setenv("XDG_DATA_HOME", home.path.c_str(), 1);
        ProfileWriteString("Settings", "DataPath", "\\Daten");
        ProfileWriteInt("Settings", "PictureInstallType", 0);
        ProfileWriteString("Settings", "PictureDataPath", "\\Fotos");
        ProfileWriteInt("Settings", "ClipartInstallType", 0);
        ProfileWriteString("Settings", "ClipartDataPath", "\\Clipart");
        // A card reader (removable device 8:16) mounted at the card's folder.
        fs::create_directories(card);
        std::ofstream(card / "kaputt.jpg") << "kein Bild";
        std::ofstream(tables.path / "mountinfo") << "20 1 8:16 / " << card.string() << " rw - vfat /dev/sdb rw\n";
        const fs::path dev = tables.path / "sys/devices/sdb";
        fs::create_directories(dev);
        std::ofstream(dev / "removable") << "1";
        std::ofstream(dev / "size") << 2880;
        fs::create_directories(tables.path / "sys/dev/block");
        fs::create_directory_symlink(dev, tables.path / "sys/dev/block/8:16");
        SetDriveTables((tables.path / "mountinfo").c_str(), (tables.path / "sys").c_str());
        // The camera's picture starts as a JPEG file does and then is none.
        const fs::path dcim = sandbox.root / "kamera" / "DCIM";
        fs::create_directories(dcim);
        std::ofstream(dcim / "IMG_0001.JPG", std::ios::binary) << "\xFF\xD8\xFF\xE0 kein Bild, nur Text dahinter";
        CGphotoCamera::ClearKnownCameras();
        CGphotoCamera::AddKnownCamera("Directory Browse", ("disk:" + (sandbox.root / "kamera").string()).c_str());
        WiaSetDialogs(nullptr, nullptr);
        ASSERT_TRUE(wia.Init());
    }
    void TearDown() override
    {
        EditorPictureCommands::TearDown();
        g_bSkipSourceAction = 0;
        CGphotoCamera::ClearKnownCameras();
        SetDriveTables(nullptr, nullptr);
        sandbox.Remove();
        unsetenv("XDG_DATA_HOME");
    }
    // The type, then its album, as the user picks them in the editor's category window.
    bool Choose(const char* type, const char* album)
    {
        auto* categ = dynamic_cast<CCategWnd*>(main->GetEditTplProjGroup()->GetCategWnd());
        return categ && ClickListRow(categ->GetFirstList(), type) && ClickListRow(categ->GetSecondList(), album);
    }
    static std::string Unreadable(const std::string& path)
    {
        return "Die Datei " + path + " ist kein lesbares Bild und kann nicht eingefügt werden.";
    }

    AcquireSandbox sandbox;
    UiTempDir home, tables;
    fs::path card = dir.path / "karte";
    CWiaDeviceManager wia;
};

} // namespace

// A photo selected on the page and a picture from the card reader or the camera that cannot be
// read: the file import's message, and the photo keeps its picture (the page draws as before,
// no undo step).
TEST_F(UnreadablePictures, ADevicePictureThatCannotBeReadKeepsTheSelectedPhoto)
{
    SaveFilled(dir.path / "alt.bmp", 40, 30, RGB(200, 0, 0));
    auto* photo = new CDrawPicture(CRect(100, 100, 500, 400), new CPicture((dir.path / "alt.bmp").string().c_str()));
    Page()->AddObject(photo);
    CPoint at = CPoint(300, 250) + view->GetPageOffset();
    view->LogicalToClient(at);
    ClickAt(view->m_hWnd, QPoint(at.x, at.y));
    PumpFor(5);
    ASSERT_EQ(view->GetFirstSelected(), photo);
    const std::vector<uint32_t> before = DrawnPage();
    const size_t steps = undo.GetUndoCount();
    const std::string saved = ResolvePath((data->GetDataFolder() + "\\Fotos\\images\\image0.jpg").str());
    struct Case
    {
        const char* album;
        std::string file; // the dialog's answer
        bool savedFirst;  // the camera's picture is saved and said so first
        std::string unreadable;
    } cases[] = {
        {" von DigiCam (USB)", (card / "kaputt.jpg").string(), false, (card / "kaputt.jpg").string()},
        {" von DigiCam (WIA)", "", true, saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.album);
        importer->file = c.file;
        MessageBoxRecorder boxes;
        ASSERT_TRUE(Choose("Fotos", c.album));
        EXPECT_EQ(boxes.texts.size(), c.savedFirst ? 2u : 1u);
        if (c.savedFirst && !boxes.texts.empty()) {
            EXPECT_EQ(boxes.texts[0].rfind("Das importierte Bild wurde unter folgendem Pfad/Dateinamen gespeichert: ", 0),
                      0u);
        }
        if (!boxes.texts.empty()) {
            EXPECT_EQ(boxes.texts.back(), Unreadable(c.unreadable));
        }
        EXPECT_EQ(Page()->GetObjects().GetCount(), 1);
        EXPECT_EQ(photo->GetPicture()->GetWidth(), 40);
        EXPECT_EQ(DrawnPage(), before);
        EXPECT_EQ(undo.GetUndoCount(), steps);
    }
}

// Right after the photo effects, with the sources to be skipped once, the category action lands
// on the cliparts' " von Festplatte" (a user without clipart albums of his own): a file that cannot
// be read there is told, and the skip is used up, so that " aus dem Internet" chosen next opens
// the web address.
TEST_F(UnreadablePictures, AnUnreadableClipartUsesUpTheSkipOfTheSources)
{
    ShellOpenRecorder shell;
    ProfileWriteString("Settings", "Web", "https://example.org/");
    app.ReadWebAddress();
    std::ofstream(dir.path / "kaputt.bmp") << "kein Bild";
    importer->file = (dir.path / "kaputt.bmp").string();
    g_bSkipSourceAction = 1;
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Choose("Clipart", " von Festplatte"));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{Unreadable(importer->file)});
    EXPECT_EQ(Page()->GetObjects().GetCount(), 0);

    ASSERT_TRUE(Choose("Clipart", " aus dem Internet"));
    EXPECT_EQ(shell.opened, std::vector<std::string>{"https://example.org/"});
}

// A double click on a source album runs its action once: the double click that chooses
// " aus dem Internet" opens the web address once, and so does one on the album chosen already.
TEST_F(UnreadablePictures, ADoubleClickOnASourceAlbumRunsItOnce)
{
    ShellOpenRecorder shell;
    ProfileWriteString("Settings", "Web", "https://example.org/");
    app.ReadWebAddress();
    auto* categ = dynamic_cast<CCategWnd*>(main->GetEditTplProjGroup()->GetCategWnd());
    ASSERT_NE(categ, nullptr);
    ASSERT_TRUE(ClickListRow(categ->GetFirstList(), "Clipart"));
    shell.opened.clear();
    ASSERT_TRUE(ClickListRow(categ->GetSecondList(), " aus dem Internet", true));
    EXPECT_EQ(shell.opened, std::vector<std::string>{"https://example.org/"});
    ASSERT_TRUE(ClickListRow(categ->GetSecondList(), " aus dem Internet", true));
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://example.org/", "https://example.org/"}));
}
