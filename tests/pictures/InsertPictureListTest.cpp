// The insert-picture dialog on real folders: the tree unfolding to a folder, the list in the
// shell's order, the thumbnail builder and the folder watcher.
#include "core/PicturePluginManager.h"
#include "pictures/InsertPictureDlg.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/shell/ShellFolder.h"
#include "res/resource.h"
#include "support/CpuTime.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The second type takes every file, but the dialog starts with the first, so the tests see
// pictures only.
const char kFilter[] = "Bilddateien (*.bmp,*.gif,*.jpg,*.png)|*.bmp;*.gif;*.jpg;*.png|Alle Dateien|*.*||";

// Encodes a plain picture of the given size once and keeps the bytes for later calls, which
// matters to tests that write many files. The picture takes a detour through a temporary file
// because the library saves to a path.
std::string jpegBytes(int w, int h)
{
    static std::map<std::pair<int, int>, std::string> made;
    auto& bytes = made[{w, h}];
    if (bytes.empty()) {
        TempDir dir;
        ToolkitBitmap b;
        ImgCreate(&b, w, h, 24);
        ImgFill(&b, RGB(20, 120, 220));
        ImgSaveFile(dir.File("x.jpg").c_str(), &b, IMG_FILE_JPEG, 24, 50);
        ImgFreeBitmap(&b);
        bytes = ReadFileBytes(dir.File("x.jpg"));
    }
    return bytes;
}

// Gives each test a home folder of its own, with Bilder/Urlaub/2024 below it, so that the tree
// unfolds over known folders. A test writes its files first, then calls Open, and waits with Built
// or PumpUntil for whatever the dialog does in the background.
struct InsertPictureList : ::testing::Test
{
    CPicturePluginManager plugins;
    TempDir home{"orvik-home"};
    std::string oldHome;
    std::string folder;
    std::unique_ptr<CInsertPictureDlg> dlg;

    void SetUp() override
    {
        plugins.LoadPlugins();
        // The value is copied because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        if (const char* h = std::getenv("HOME")) oldHome = h;
        setenv("HOME", home.Path().c_str(), 1);
        folder = home.File("Bilder/Urlaub/2024");
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // The window has to go before its object is deleted. Some tests have closed it themselves,
        // hence the look at the handle.
        if (dlg && dlg->m_hWnd) dlg->DestroyWindow();
        dlg.reset();
        CWnd::DeleteTempMap();
        setenv("HOME", oldHome.c_str(), 1);
    }
    // The name may contain a subfolder, as in "Meer/welle.jpg"; that folder must exist already.
    void Write(const std::string& name, const std::string& bytes) { WriteFileBytes(folder + "/" + name, bytes); }
    // Creates the dialog and moves it to the folder. A dialog from an earlier call is deleted by
    // the assignment, so its window must be destroyed beforehand. A failed ASSERT only leaves this
    // helper, not the test that called it.
    void Open(const std::string& where)
    {
        dlg = std::make_unique<CInsertPictureDlg>(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, kFilter);
        // Only the pointer is stored, so the caller's string has to outlive its use by the dialog;
        // the tests pass the fixture's own folder string.
        dlg->m_ofn.lpstrInitialDir = where.c_str();
        ASSERT_TRUE(dlg->Create(IDD_INSERT_PICTURE, nullptr));
        ASSERT_TRUE(dlg->OpenFolder(where.c_str()));
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        CListCtrl& list = dlg->GetFileList();
        for (int i = 0; i < list.GetItemCount(); ++i) names.push_back(list.GetItemText(i, 0).GetString());
        return names;
    }
    int Image(int i)
    {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        dlg->GetFileList().GetItem(&item);
        return item.iImage;
    }
    // Pumps messages until the builder is done, then 30 ms more for messages still queued. The
    // comma drops the result of PumpFor, so the answer is false only when 10 seconds were not
    // enough.
    bool Built()
    {
        return PumpUntil([&] { return !dlg->IsBuilding(); }, 10000) && (PumpFor(30), true);
    }
};

TEST_F(InsertPictureList, OpensAFolderBelowHomeAndListsItsPicturesInTheShellsOrder)
{
    // All six files hold a valid JPEG, so the name alone decides. The leading dot, the extension
    // txt and the incomplete "jp" keep three of them out, and the folder created next stays out
    // although its name ends in .jpg.
    for (const char* n : {"bild10.jpg", "Bild2.jpg", "bild1.JPG", ".versteckt.jpg", "text.txt", "a.jp"})
        Write(n, jpegBytes(40, 30));
    fs::create_directory(folder + "/Unterordner.jpg");
    Open(folder);
    CTreeCtrl& tree = dlg->GetFolderTree();
    HTREEITEM hSel = tree.GetSelectedItem();
    ASSERT_TRUE(hSel);
    EXPECT_EQ(tree.GetItemText(hSel), "2024");
    // Two levels up from 2024, past Urlaub, lies Bilder: the tree holds every folder on the way,
    // not just the last one.
    EXPECT_EQ(tree.GetItemText(tree.GetParentItem(tree.GetParentItem(hSel))), "Bilder");
    EXPECT_EQ(dlg->GetFolder(), folder.c_str());
    // Digits compare by value and case is ignored, which gives 1, 2, 10. A plain comparison of
    // characters would put "Bild2.jpg" first and "bild10.jpg" before "bild1.JPG" or next to it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"bild1.JPG", "Bild2.jpg", "bild10.jpg"}));
    ASSERT_TRUE(Built());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Image(i), i);
    EXPECT_EQ(dlg->GetStatusText(), "3 Objekte");
    // The tree's folder names come in the same order: digits by value, case ignored.
    fs::create_directory(folder + "/Tag10");
    fs::create_directory(folder + "/tag9");
    IShellFolder* desktop = nullptr;
    ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
    // Reads the folder anew, so the two folders made after opening are found without waiting for
    // the watcher.
    EXPECT_EQ(CInsertPictureDlg::ListSubfolders(desktop, folder.c_str()),
              (std::vector<CString>{(folder + "/tag9").c_str(), (folder + "/Tag10").c_str(),
                                    (folder + "/Unterordner.jpg").c_str()}));
    // The desktop folder is reference counted, and the caller gives back the reference it
    // received.
    desktop->Release();
}

TEST_F(InsertPictureList, AnUnreadablePictureLeavesTheThumbnailsButKeepsItsIcon)
{
    Write("gut.jpg", jpegBytes(40, 30));
    Write("kaputt.jpg", "not a jpeg");
    Write("zweit.jpg", jpegBytes(40, 30));
    Open(folder);
    ASSERT_TRUE(Built());
    // The broken file was listed at first, since its name fits, and is dropped when its thumbnail
    // cannot be made. The paths shrink with the list, and zweit.jpg, third by name, now has
    // position and image 1.
    EXPECT_EQ(Names(), (std::vector<std::string>{"gut.jpg", "zweit.jpg"}));
    EXPECT_EQ(dlg->GetPaths().size(), 2u);
    EXPECT_EQ(Image(1), 1);
    dlg->SetThumbnailMode(false); // every image is there: only re-arranged
    EXPECT_FALSE(dlg->IsBuilding());
    EXPECT_EQ(Names(), (std::vector<std::string>{"gut.jpg", "zweit.jpg"}));
    dlg->DestroyWindow();

    Open(folder);
    // Here the mode changes before Built has waited for the thumbnails. In this mode the list
    // shows icons, which need no readable content, so kaputt.jpg stays.
    dlg->SetThumbnailMode(false);
    ASSERT_TRUE(Built());
    EXPECT_EQ(Names(), (std::vector<std::string>{"gut.jpg", "kaputt.jpg", "zweit.jpg"}));
    for (int i = 0; i < 3; ++i) EXPECT_GE(Image(i), 0) << i;
}

TEST_F(InsertPictureList, CreatedRenamedAndDeletedFilesReachTheList)
{
    Write("a.jpg", jpegBytes(40, 30));
    Write("b.jpg", jpegBytes(40, 30));
    Open(folder);
    ASSERT_TRUE(Built());
    struct
    {
        const char* what;
        std::function<void()> change;
        // The steps build on one another, so each list is the sum of all changes so far. The text
        // file remains in the folder and must be absent from the later lists too. The renamed file
        // does not keep its place but moves to the end, where z.jpg sorts.
        std::vector<std::string> names;
    } steps[] = {
        {"created", [&] { Write("neu.jpg", jpegBytes(40, 30)); }, {"a.jpg", "b.jpg", "neu.jpg"}},
        {"not a picture", [&] { Write("notiz.txt", "x"); }, {"a.jpg", "b.jpg", "neu.jpg"}},
        {"renamed", [&] { fs::rename(folder + "/a.jpg", folder + "/z.jpg"); }, {"b.jpg", "neu.jpg", "z.jpg"}},
        {"deleted", [&] { fs::remove(folder + "/b.jpg"); }, {"neu.jpg", "z.jpg"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // The watcher's news reaches the list only while messages are handled, so the test pumps
        // until the names agree or 3 seconds have passed.
        EXPECT_TRUE(PumpUntil([&] { return Names() == s.names; }, 3000));
        // Every remaining item keeps a picture of its own.
        for (int i = 0; i < (int)Names().size(); ++i) EXPECT_GE(Image(i), 0) << i;
    }
}

TEST_F(InsertPictureList, RenamedSubfoldersReachTheTree)
{
    fs::create_directory(folder + "/Strand");
    fs::create_directory(folder + "/Berge");
    Open(folder);
    CTreeCtrl& tree = dlg->GetFolderTree();
    // Reads the direct subfolders of the selected item. The selection stays on the opened folder
    // during the changes, so every call looks at the same level of the tree.
    auto children = [&] {
        std::vector<std::string> names;
        for (HTREEITEM h = tree.GetChildItem(tree.GetSelectedItem()); h; h = tree.GetNextSiblingItem(h))
            names.push_back(tree.GetItemText(h).GetString());
        return names;
    };
    EXPECT_EQ(children(), (std::vector<std::string>{"Berge", "Strand"}));
    fs::rename(folder + "/Strand", folder + "/Meer");
    EXPECT_TRUE(PumpUntil([&] { return children() == std::vector<std::string>{"Berge", "Meer"}; }, 3000));
    fs::remove(folder + "/Berge");
    EXPECT_TRUE(PumpUntil([&] { return children() == std::vector<std::string>{"Meer"}; }, 3000));
    // The renamed folder opens with its files.
    Write("Meer/welle.jpg", jpegBytes(40, 30));
    ASSERT_TRUE(dlg->OpenFolder((folder + "/Meer").c_str()));
    EXPECT_EQ(Names(), std::vector<std::string>{"welle.jpg"});
}

TEST_F(InsertPictureList, ClosingWithThousandsPendingIsQuickAndLeavesNoThread)
{
    const std::string bytes = jpegBytes(800, 600);
    for (int i = 0; i < 2000; ++i) Write("p" + std::to_string(i) + ".jpg", bytes);
    Open(folder);
    // Without work still pending the measurement below would say nothing about closing early.
    ASSERT_TRUE(dlg->IsBuilding());
    PumpFor(50);
    // The close waits for no pending thumbnail: its CPU time, the dialog's threads' included, is
    // far below what the thousands pending would cost, and it idles in no long wait either.
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuSecondsOf(CpuClock::Process, [&] { dlg->DestroyWindow(); });
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(cpu, 0.1);
    EXPECT_LT(took, 1.0);
    // The dialog object outlives its window here, so it can still be asked about its builder.
    EXPECT_FALSE(dlg->IsBuilding());
    // Notices still on their way find no window and do no harm.
    PumpFor(50);
}

// A picture of the dialog for looking at, when ORVIK_SHOT_DIR names a folder: taken from the
// screen under Xvfb with the thumbnails built and the second picture previewed.
TEST_F(InsertPictureList, Screenshot)
{
    const char* out = std::getenv("ORVIK_SHOT_DIR");
    if (!out) GTEST_SKIP() << "ORVIK_SHOT_DIR not set";
    for (int n = 0; n < 14; ++n) {
        ToolkitBitmap b;
        ImgCreate(&b, 160, 120, 24);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                // A row holds 3 bytes per pixel. The masks wrap each value into a byte: x = 100 in
                // picture n = 3 gives 300 + 120 = 420, stored as 164. The share of n makes the
                // pictures differ.
                BYTE* px = b.Row(y) + x * 3;
                px[0] = BYTE((x * 3 + n * 40) & 255);
                px[1] = BYTE((y * 2 + n * 17) & 255);
                px[2] = BYTE(((x ^ y) + n * 60) & 255);
            }
        ImgSaveFile((folder + "/Foto " + std::to_string(n + 1) + ".jpg").c_str(), &b, IMG_FILE_JPEG, 24, 20);
        ImgFreeBitmap(&b);
    }
    Open(folder);
    dlg->ShowWindow(SW_SHOW);
    ASSERT_TRUE(Built());
    // Item 1 is "Foto 2", because the list sorts numbers by value; sorted by characters it would
    // be "Foto 10".
    dlg->GetFileList().SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The result is not checked: if no file information appears within 3 seconds, the picture is
    // taken all the same.
    PumpUntil([&] { return !dlg->GetFileInfoText().IsEmpty(); }, 3000);
    dlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(800);
    CRect rc;
    dlg->GetWindowRect(&rc);
    QImage shot;
    // Window 0 means the whole screen, cut to the dialog's rectangle, so the dialog must be
    // visible and painted by now. Without a screen the image stays null and the next check ends
    // the test.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        shot = screen->grabWindow(0, rc.left, rc.top, rc.Width(), rc.Height()).toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString((fs::path(out) / "insertpicture.png").string()), "PNG"));
}

} // namespace

TEST_F(InsertPictureList, TreeFoldersShowTheirIconsAndEachShellIconIsTakenOnce)
{
    fs::create_directories(folder + "/Tag1");
    fs::create_directories(folder + "/Tag2");
    fs::create_directory_symlink(folder + "/Tag1", folder + "/Verknüpfung");
    Open(folder);
    const CImageList& images = dlg->GetTreeImages();
    const std::vector<CString>& keys = dlg->GetTreeIconKeys();
    ASSERT_NE(images.m_hImageList, nullptr);
    // An ASSERT, because the next line reads the fourth key and must not run on a shorter list.
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(keys[3], CString("PredefinedHarnwickIcon,3"));
    EXPECT_EQ(int(keys.size()), images.GetImageCount()) << "the keys stay parallel to the images";
    // Two folders of one kind share one image; asking again adds none.
    const int first = dlg->TreeImageOf((folder + "/Tag1").c_str());
    // Counted after the first request, so that only an image added for the second folder could
    // change the number.
    const int count = images.GetImageCount();
    EXPECT_EQ(dlg->TreeImageOf((folder + "/Tag2").c_str()), first);
    EXPECT_EQ(images.GetImageCount(), count);
    EXPECT_GE(first, 0);
    EXPECT_LT(first, count);
    // The tree items carry it.
    CTreeCtrl& tree = dlg->GetFolderTree();
    int image = -1, selected = -1;
    tree.GetItemImage(tree.GetSelectedItem(), image, selected);
    // The selected item is 2024, itself a plain folder, and so shares the image of Tag1.
    EXPECT_EQ(image, first);

    // A folder reached through a symbolic link carries the shortcut arrow; a plain one does not.
    CTreeCtrl& t = dlg->GetFolderTree();
    // Opening Tag1 moves the selection one level down. Its parent is then 2024, whose children
    // include the link and the two plain folders.
    ASSERT_TRUE(dlg->OpenFolder((folder + "/Tag1").c_str()));
    HTREEITEM hDay = t.GetParentItem(t.GetSelectedItem());
    int links = 0;
    for (HTREEITEM h = t.GetChildItem(hDay); h; h = t.GetNextSiblingItem(h)) {
        // The overlay's number sits in its own bits of the item state; the mask removes the
        // others, such as selected or expanded, before the comparison.
        const UINT overlay = t.GetItemState(h, TVIS_OVERLAYMASK) & TVIS_OVERLAYMASK;
        const bool link = t.GetItemText(h) == "Verknüpfung";
        links += link;
        EXPECT_EQ(overlay, link ? INDEXTOOVERLAYMASK(2) : 0u) << t.GetItemText(h);
    }
    // Makes sure the loop really met the link; with no such item every comparison above could
    // still succeed.
    EXPECT_EQ(links, 1);
}
