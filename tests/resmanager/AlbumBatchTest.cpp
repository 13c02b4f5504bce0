// Files dropped onto an album's object list go in as one batch: the archive they leave equals the
// one that adding them one by one leaves, and a write that fails part-way leaves an album that
// loads, with nothing shown that was not stored.
#include "UiTestSupport.h"
#include "PhotoManagerFixture.h"

#include "core/PicturePluginManager.h"
#include "platform/user/OleDropTarget.h"
#include "resmanager/AlbumsView.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerDocument.h"
#include "resmanager/ResManagerWnd.h"
#include "resources/OVAlbum.h"
#include "resources/ResType.h"

#include <QUrl>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace {

struct Entry
{
    std::string name;
    DWORD crc = 0;
    std::string bytes;
};

// Every entry of an archive in its order.
std::vector<Entry> Entries(const CString& path)
{
    std::vector<Entry> out;
    CZipArchive zip;
    if (!zip.Open(path, CZipArchive::zipOpenReadOnly)) return out;
    for (int i = 0; i < zip.GetCount(); ++i) {
        CZipFileHeader h;
        zip.GetFileInfo(h, i);
        CZipMemFile mf;
        zip.ExtractFile(i, mf);
        out.push_back({h.GetFileName().GetString(), h.m_uCrc32,
                       std::string((const char*)mf.GetData(), (size_t)mf.GetLength())});
    }
    zip.Close(CZipArchive::afAfterException);
    return out;
}

class AlbumBatch : public PhotoManagerFixture
{
protected:
    void SetUp() override
    {
        PhotoManagerFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithPhotos(false));
        // 300 pictures of the user's, the last 20 with the names of the first 20 in another
        // folder, so that entry names collide.
        for (int i = 0; i < 300; ++i) {
            const fs::path folder = root / "Bilder" / (i < 280 ? "a" : "b");
            fs::create_directories(folder);
            const fs::path file = folder / ("foto" + std::to_string(i < 280 ? i : i - 280) + ".bmp");
            std::ofstream(file, std::ios::binary) << SolidBmp(24 + i % 17, 16 + i % 5, RGB(i % 256, 255 - i % 256, 7 * i % 256));
            files.push_back(file);
        }
    }
    COVAlbum* NewAlbum(const char* title)
    {
        EXPECT_TRUE(manager->CreateAlbum(photos, title));
        return photos->FindAlbumByTitle(title);
    }
    // As the one-by-one import made them.
    void AddOneByOne(COVAlbum* album, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            COVObj* obj = manager->CreateObjectFromFile(photos, TRUE, TRUE, files[i].c_str());
            ASSERT_NE(obj, nullptr);
            obj->SetTitle("kein Titel");
            ASSERT_TRUE(album->AddObject(obj));
        }
    }
    // The album shown in the list, and every file dropped onto it from the desktop.
    CObjectsView* DropAll(CResManagerWnd* frame, COVAlbum* album)
    {
        CObjectsView* list = ShowPhotoAlbum(frame, album);
        std::vector<std::string> urls;
        for (const fs::path& f : files) urls.push_back(QUrl::fromLocalFile(f.c_str()).toString().toStdString());
        COleDataObject data = COleDataObject::FromUrls(urls);
        EXPECT_EQ(list->OnDragOver(&data, MK_LBUTTON, CPoint(20, 20)), DWORD(DROPEFFECT_COPY));
        list->OnDrop(&data, DROPEFFECT_COPY, CPoint(20, 20));
        PumpFor(5);
        return list;
    }
    static std::vector<std::string> Titles(CObjectsView* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetListCtrl().GetItemCount(); ++i)
            out.push_back(std::string(list->GetListCtrl().GetItemText(i, 0)));
        return out;
    }
    std::vector<fs::path> files;
};

TEST_F(AlbumBatch, DroppedFilesGiveTheArchiveOfOneByOneAdditions)
{
    COVAlbum* single = NewAlbum("Einzeln");
    COVAlbum* batch = NewAlbum("Stapel");
    // Both hold the first picture already, so that the batch's names meet the album's.
    AddOneByOne(single, 1);
    AddOneByOne(single, files.size());
    AddOneByOne(batch, 1);
    CResManagerWnd* frame = Open(760, 520);
    CObjectsView* list = DropAll(frame, batch);
    ASSERT_EQ(batch->GetObjectCount(), 301);
    EXPECT_EQ(Titles(list), std::vector<std::string>(301, "kein Titel"));
    EXPECT_TRUE(messages.empty());
    const std::vector<Entry> got = Entries(batch->GetArchivePath());
    const std::vector<Entry> want = Entries(single->GetArchivePath());
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i + 1 < got.size(); ++i) {
        SCOPED_TRACE(got[i].name);
        EXPECT_EQ(got[i].name, want[i].name) << i;
        EXPECT_EQ(got[i].crc, want[i].crc);
        EXPECT_EQ(got[i].bytes, want[i].bytes);
    }
    ASSERT_EQ(got.back().name, "index.xml");
    std::string index = got.back().bytes;
    index.replace(index.find("\"Stapel\""), 8, "\"Einzeln\"");
    EXPECT_EQ(index, want.back().bytes);

    // A new start reads all of them back with their thumbnails.
    owner.DestroyWindow();
    Start();
    photos = manager->FindResType(ResTypeId::Photo);
    COVAlbum* reread = photos->FindAlbumByTitle("Stapel");
    ASSERT_TRUE(manager->LoadAlbum(reread, nullptr, 0));
    reread->LoadThumbnails(nullptr, 0);
    ASSERT_EQ(reread->GetObjectCount(), 301);
    for (POSITION pos = reread->GetObjectList().GetHeadPosition(); pos;)
        EXPECT_TRUE(reread->GetObjectList().GetNext(pos)->HasThumbnail());
}

TEST_F(AlbumBatch, AWriteThatFailsPartWayLeavesAnAlbumThatLoads)
{
    // The size an album of the first 150 pictures has: the file may grow no further.
    COVAlbum* reference = NewAlbum("Maß");
    AddOneByOne(reference, 150);
    std::string referencePath = reference->GetArchivePath().GetString();
    std::replace(referencePath.begin(), referencePath.end(), '\\', '/');
    const auto limit = rlim_t(fs::file_size(referencePath));
    COVAlbum* album = NewAlbum("Urlaub");
    AddOneByOne(album, 2);
    const std::vector<Entry> before = Entries(album->GetArchivePath());
    CResManagerWnd* frame = Open(760, 520);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    CObjectsView* list = DropAll(frame, album);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    // Told once; the list shows what the album holds and the archive is as it was.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(AnyMessageContains("konnte nicht geändert werden"));
    EXPECT_EQ(album->GetObjectCount(), 2);
    EXPECT_EQ(Titles(list).size(), 2u);
    const std::vector<Entry> after = Entries(album->GetArchivePath());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].bytes, before[i].bytes) << after[i].name;

    // With room again the same drop stores everything, after the two.
    messages.clear();
    DropAll(frame, album);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(album->GetObjectCount(), 302);
    owner.DestroyWindow();
    Start();
    photos = manager->FindResType(ResTypeId::Photo);
    COVAlbum* reread = photos->FindAlbumByTitle("Urlaub");
    ASSERT_TRUE(manager->LoadAlbum(reread, nullptr, 0));
    EXPECT_EQ(reread->GetObjectCount(), 302);
    EXPECT_TRUE(messages.empty());
}

} // namespace
