// Files brought into the resource manager whose path the album could not find again: a "\" in a
// file or folder name refuses the whole drop or choice, named in a message, before the album is
// touched.
#include "UiTestSupport.h"
#include "PhotoManagerFixture.h"

#include "platform/base/PathResolver.h"
#include "platform/user/OleDropTarget.h"
#include "res/resource.h"
#include "resources/OVAlbum.h"
#include "support/InsertPictureKit.h"

#include <QObject>
#include <QUrl>

namespace {

// On a POSIX file system "\" is an ordinary character in a name and only "/" separates folders, so
// these tests can create real files whose names the album has to refuse. Each test checks three
// places: the message shown, the objects in the album and its list, and the bytes of the archive
// on disk.
class StorablePaths : public PhotoManagerFixture
{
protected:
    void SetUp() override
    {
        PhotoManagerFixture::SetUp();
        // A fatal ASSERT inside a called function leaves only that function; the wrapper makes
        // SetUp stop as well instead of going on with a half-started manager.
        ASSERT_NO_FATAL_FAILURE(StartWithPhotos(false));
    }
    // Creates a small BMP below "Bilder" and returns its native path. Only "/" in the argument
    // makes a folder: "Urlaub\\Meer.bmp" is one file directly in "Bilder", while
    // "Alt\\Neu/Berg.bmp" is Berg.bmp in a single folder named "Alt\Neu". The stream is a
    // temporary, so the file is closed before the path is returned.
    fs::path Picture(const fs::path& relative)
    {
        const fs::path file = root / "Bilder" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << SolidBmp(24, 16, RGB(40, 90, 200));
        return file;
    }
    // Reads the whole archive in binary, so that even a rewrite with the same objects would show
    // in a comparison if a byte differed. A file that cannot be opened gives an empty string.
    static std::string Bytes(const CString& path)
    {
        std::ifstream in(ResolvePath(path.GetString()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(StorablePaths, ADropWithANameTheAlbumCannotKeepAddsNothing)
{
    const fs::path plain = Picture("Strand.bmp");
    const fs::path inFile = Picture("Urlaub\\Meer.bmp");
    const fs::path inFolder = Picture("Alt\\Neu/Berg.bmp");
    // "refused" points to the file that the message must name, and null means the drop is
    // accepted. The bad file comes last in one mixed drop and first in the other, so "Strand.bmp"
    // must stay out whether it is met before or after it.
    struct
    {
        bool ontoTree;
        std::vector<fs::path> files;
        const fs::path* refused;
    } const cases[] = {
        {false, {plain, inFile}, &inFile},
        {true, {inFolder, plain}, &inFolder},
        {false, {plain}, nullptr},
        {true, {plain}, nullptr},
    };
    // Every case gets an album of its own, so the expected counts 0 and 1 do not depend on the
    // cases before it.
    std::vector<COVAlbum*> albums;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string title = "Album " + std::to_string(i + 1);
        ASSERT_TRUE(manager->CreateAlbum(photos, title.c_str()));
        albums.push_back(photos->FindAlbumByTitle(title.c_str()));
    }
    CResManagerWnd* frame = Open(760, 520);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        COVAlbum* album = albums[size_t(n++)];
        CObjectsView* list = ShowPhotoAlbum(frame, album);
        const std::string before = Bytes(album->GetArchivePath());
        messages.clear();

        std::vector<std::string> urls;
        for (const fs::path& f : c.files) urls.push_back(QUrl::fromLocalFile(f.c_str()).toString().toStdString());
        COleDataObject data = COleDataObject::FromUrls(urls);
        if (c.ontoTree) {
            CAlbumsView* tree = frame->GetAlbumsView();
            CRect rc;
            // The inner FindItem gives the tree item of the photo collection, the outer one the
            // album below it. TRUE asks for the rectangle of the label alone, so its centre lies
            // on the album's text.
            tree->GetTreeCtrl().GetItemRect(tree->FindItem(tree->FindItem(nullptr, photos), album), &rc, TRUE);
            // The copy effect is expected for refused drops too: a bad name shows only when the
            // files are dropped, not while they are dragged over the target.
            ASSERT_EQ(tree->OnDragOver(&data, MK_LBUTTON, rc.CenterPoint()), DWORD(DROPEFFECT_COPY));
            tree->OnDrop(&data, DROPEFFECT_COPY, rc.CenterPoint());
        } else {
            ASSERT_EQ(list->OnDragOver(&data, MK_LBUTTON, CPoint(20, 20)), DWORD(DROPEFFECT_COPY));
            list->OnDrop(&data, DROPEFFECT_COPY, CPoint(20, 20));
        }
        PumpFor(5);

        if (c.refused) {
            // This has to be an ASSERT, since the next lines read messages[0]. One bad file gives
            // exactly one message, and the good file beside it gives none.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(c.refused->string()), std::string::npos) << messages[0];
            EXPECT_NE(messages[0].find("kann nicht verwendet werden"), std::string::npos);
            EXPECT_EQ(album->GetObjectCount(), 0);
            EXPECT_EQ(list->GetListCtrl().GetItemCount(), 0);
            EXPECT_EQ(Bytes(album->GetArchivePath()), before);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(album->GetObjectCount(), 1);
            EXPECT_EQ(list->GetListCtrl().GetItemCount(), 1);
            // The archive must differ after an accepted drop, which also shows that the byte
            // comparison in the refused cases can notice a change.
            EXPECT_NE(Bytes(album->GetArchivePath()), before);
        }
    }
}

// "Neu" on a photo album takes the files through "Bild einfügen": a name the album could not keep
// is refused there, the dialog stays open, and the album is left as it was.
TEST_F(StorablePaths, NewOnAnAlbumRefusesANameItCannotKeep)
{
    const fs::path plain = Picture("Neu/Strand.bmp");
    const fs::path inFile = Picture("Neu/Urlaub\\Meer.bmp");
    std::vector<COVAlbum*> albums;
    for (const char* title : {"Eins", "Zwei"}) {
        ASSERT_TRUE(manager->CreateAlbum(photos, title));
        albums.push_back(photos->FindAlbumByTitle(title));
    }
    struct
    {
        std::vector<std::string> rows; // clicked, the later ones with Ctrl held
        // The first case picks a good and a bad file together and must add neither; the second
        // picks the good one alone and must add exactly one object.
        bool refused;
    } const cases[] = {{{"Strand.bmp", "Urlaub\\Meer.bmp"}, true}, {{"Strand.bmp"}, false}};
    CResManagerWnd* frame = Open(760, 520);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        COVAlbum* album = albums[i];
        CObjectsView* list = ShowPhotoAlbum(frame, album);
        const std::string before = Bytes(album->GetArchivePath());
        messages.clear();
        PictureDialogPlayer user((root / "Bilder" / "Neu").string(), 2, c.rows);
        // SendMessage returns only when the command has been handled, so the player that works the
        // dialog must exist before this call.
        list->SendMessage(WM_COMMAND, ID_RM_NEW, 0);
        ASSERT_TRUE(user.Finished());
        PumpFor(5);
        if (c.refused) {
            EXPECT_TRUE(user.stayedOpen);
            ASSERT_EQ(messages.size(), 1u);
            // The message must hold the full path, not just the row's text "Urlaub\Meer.bmp".
            EXPECT_NE(messages[0].find(inFile.string()), std::string::npos) << messages[0];
            EXPECT_EQ(album->GetObjectCount(), 0);
            EXPECT_EQ(list->GetListCtrl().GetItemCount(), 0);
            EXPECT_EQ(Bytes(album->GetArchivePath()), before);
        } else {
            EXPECT_FALSE(user.stayedOpen);
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(album->GetObjectCount(), 1);
            EXPECT_EQ(list->GetListCtrl().GetItemCount(), 1);
        }
    }
}

} // namespace
