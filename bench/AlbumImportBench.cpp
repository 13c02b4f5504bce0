// Photos into a new album through the resource manager (offscreen): a folder's files dropped onto
// the object list of a new album, timed until the album is saved and every photo shown with its
// thumbnail, beside vipsthumbnail making the same thumbnails on as many processes as the program
// uses threads. Cases: 250, 1,000 and 4,000 photos of 640 x 480 and 200 of 2048 x 1365; each
// import runs in a process of its own, so that its peak resident size is its own. The one-by-one
// additions the program made before come along for 250 photos.
//   bench_album_import [folder]    (run from the Release tree's bin folder; it needs plugins/)
// With a folder the photos stay there for later runs.
#include "BenchProcess.h"
#include "ResManagerSetup.h"

#include "core/PicturePluginManager.h"
#include "platform/base/RowPool.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/user/ListCtrl.h"
#include "platform/user/OleDropTarget.h"
#include "platform/user/TreeCtrl.h"
#include "platform/user/View.h"
#include "platform/user/WinUser.h"
#include "resmanager/AlbumsView.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerWnd.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/ResType.h"

#include <QApplication>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The first `count` photos of the folder, in name order.
std::vector<fs::path> Photos(const fs::path& folder, int count)
{
    std::vector<fs::path> files;
    for (int i = 0; i < count; ++i) files.push_back(folder / ("foto" + std::to_string(100000 + i) + ".jpg"));
    return files;
}

// Photos with some detail, made side by side; what is there already is kept.
bool MakePhotos(const fs::path& folder, int count, int width, int height)
{
    fs::create_directories(folder);
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    const std::vector<fs::path> files = Photos(folder, count);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        threads.emplace_back([&] {
            for (int i; (i = next++) < count;) {
                if (fs::exists(files[size_t(i)])) continue;
                ToolkitBitmap b;
                if (ImgCreate(&b, width, height, 24) != IMG_SUCCESS) {
                    ok = false;
                    return;
                }
                for (LONG y = 0; y < b.height; ++y) {
                    BYTE* row = b.bits + size_t(y) * b.stride;
                    for (LONG x = 0; x < b.width; ++x) {
                        row[3 * x] = BYTE(x / 3 + i + ((x * y) >> 7));
                        row[3 * x + 1] = BYTE(y / 2 + 7 * i);
                        row[3 * x + 2] = BYTE(((x ^ y) & 0x20) ? 200 : 40 + i % 100);
                    }
                }
                const fs::path tmp = files[size_t(i)].string() + ".part.jpg";
                if (ImgSaveFile(tmp.c_str(), &b, IMG_FILE_JPEG, 24, 85) != IMG_SUCCESS) ok = false;
                ImgFreeBitmap(&b);
                fs::rename(tmp, files[size_t(i)]);
            }
        });
    for (auto& t : threads) t.join();
    return ok;
}

// A size line of /proc/self/status, in KiB.
long StatusKiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return 0;
}

// One import in this process: a fresh data folder below `scratch`, a new photo album, the files
// dropped onto its object list (or, with oneByOne, added one at a time as before).
int ImportOnce(const fs::path& scratch, const fs::path& folder, int count, bool oneByOne, int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    fs::remove_all(scratch);
    bench::UseBenchHome(scratch);
    CPicturePluginManager host;
    host.LoadPlugins();
    g_pPicturePluginManager = &host;
    auto manager = std::make_unique<CDataManager>();
    manager->LoadSettings();
    CResType* photos = manager->FindResType(ResTypeId::Photo);
    fs::create_directories(fs::path(manager->GetDataFolder().GetString()) / "Fotos");
    if (!photos || !manager->CreateAlbum(photos, "Urlaub")) return 2;
    COVAlbum* album = photos->FindAlbumByTitle("Urlaub");

    bench::ResManagerWindow window;
    if (!window.Open(*manager)) return 2;
    CResManagerWnd* frame = window.frame;
    CAlbumsView* tree = frame->GetAlbumsView();
    HTREEITEM typeItem = tree->FindItem(nullptr, photos);
    tree->GetTreeCtrl().Expand(typeItem, TVE_EXPAND);
    tree->GetTreeCtrl().SelectItem(tree->FindItem(typeItem, album));
    bench::PumpToIdle();
    CObjectsView* objects = frame->GetObjectsView();
    const std::vector<fs::path> files = Photos(folder, count);

    const auto t0 = std::chrono::steady_clock::now();
    if (oneByOne) {
        CString title = "kein Titel";
        for (const fs::path& f : files) {
            COVObj* obj = manager->CreateObjectFromFile(photos, TRUE, TRUE, f.c_str());
            if (!obj) return 3;
            obj->SetTitle(title);
            if (!album->AddObject(obj)) return 3;
        }
        objects->ShowAlbum(album);
    } else {
        std::vector<std::string> urls;
        for (const fs::path& f : files) urls.push_back(QUrl::fromLocalFile(f.c_str()).toString().toStdString());
        COleDataObject data = COleDataObject::FromUrls(urls);
        CView* view = objects;
        view->OnDragOver(&data, MK_LBUTTON, CPoint(20, 20));
        view->OnDrop(&data, DROPEFFECT_COPY, CPoint(20, 20));
    }
    bench::PumpToIdle();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // The import alone, without the process's start, for the caller's comparison.
    std::ofstream(scratch.parent_path() / "import-times", std::ios::app) << ms << "\n";
    CListCtrl& list = objects->GetListCtrl();
    int shown = 0;
    LVITEM it{};
    it.mask = LVIF_IMAGE;
    for (it.iItem = 0; it.iItem < list.GetItemCount(); ++it.iItem) shown += list.GetItem(&it) && it.iImage >= 0;
    const int stored = album->GetObjectCount();
    // What the shown album holds stays; the peak above it is what the import itself held.
    const long rss = StatusKiB("VmRSS:"), peak = StatusKiB("VmHWM:");
    std::printf("%d photos: %.0f ms, %d shown with thumbnails, %d stored; resident at the end %ld MiB, peak %ld MiB "
                "(%ld MiB above the end)\n",
                count, ms, shown, stored, rss / 1024, peak / 1024, (peak - rss) / 1024);
    window.owner.DestroyWindow();
    bench::PumpToIdle();
    manager.reset();
    g_pPicturePluginManager = nullptr;
    return shown == count && stored == count ? 0 : 1;
}

// vipsthumbnail on `processes` processes side by side, each with its share of the files (read
// from a list, as a command line would not hold 4,000 names).
std::string VipsCommand(const std::vector<fs::path>& files, int processes, const fs::path& out)
{
    fs::remove_all(out);
    fs::create_directories(out / "thumbs");
    std::string cmd = "sh -c '";
    for (int p = 0; p < processes; ++p) {
        const fs::path list = out / ("list" + std::to_string(p));
        std::ofstream names(list);
        for (size_t i = size_t(p); i < files.size(); i += size_t(processes)) names << files[i].string() << "\n";
        cmd += "xargs -a " + list.string() + " vipsthumbnail -s 100x100 -o " + (out / "thumbs").string() + "/%s.jpg & ";
    }
    return cmd + "wait'";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 5 && std::string(argv[1]) == "--one")
        return ImportOnce(argv[2], argv[3], std::atoi(argv[4]), argc > 5 && std::string(argv[5]) == "single", 1,
                          argv);
    char tmpl[] = "/tmp/orvik-album-import-XXXXXX";
    const bool kept = argc > 1;
    if (!kept && !mkdtemp(tmpl)) return 1;
    const fs::path root = kept ? fs::path(argv[1]) : fs::path(tmpl);
    const fs::path small = root / "640x480", camera = root / "2048x1365";
    if (!MakePhotos(small, 4000, 640, 480) || !MakePhotos(camera, 200, 2048, 1365)) return 1;
    const int threads = CRowPool::Shared().GetThreadLimit();
    const std::string self = fs::canonical("/proc/self/exe").string();
    struct Case
    {
        const char* what;
        fs::path folder;
        int count;
        bool single;
    };
    const std::vector<Case> cases = {{"640 x 480, one by one", small, 250, true},
                                     {"640 x 480", small, 250, false},
                                     {"640 x 480", small, 1000, false},
                                     {"640 x 480", small, 4000, false},
                                     {"2048 x 1365", camera, 200, false}};
    std::printf("threads: %d (the row pool's), vipsthumbnail on as many processes\n", threads);
    double perPhoto250 = 0, perPhoto4000 = 0, cameraRatio = 0;
    for (const Case& c : cases) {
        const std::string import = self + " --one " + (root / "scratch").string() + " " + c.folder.string() + " " +
                                   std::to_string(c.count) + (c.single ? " single" : "");
        const std::string vips = VipsCommand(Photos(c.folder, c.count), threads, root / "vips");
        const int runs = c.single ? 1 : 3;
        fs::remove(root / "import-times");
        const std::vector<bench::Sample> s = bench::MedianEach({import, vips}, runs);
        std::vector<double> times;
        std::ifstream in(root / "import-times");
        for (double t; in >> t;) times.push_back(t);
        std::sort(times.begin(), times.end());
        const double ms = times.empty() ? 0 : times[times.size() / 2];
        const double per = ms / c.count;
        std::printf("%5d photos of %s: import %.0f ms (%.2f ms a photo; whole process %.0f ms, peak %ld MiB); "
                    "vipsthumbnail %.0f ms; ratio %.2f\n",
                    c.count, c.what, ms, per, s[0].ms, s[0].peakKiB / 1024, s[1].ms, ms / s[1].ms);
        if (!c.single && c.count == 250) perPhoto250 = per;
        if (c.count == 4000) perPhoto4000 = per;
        if (c.folder == camera) cameraRatio = ms / s[1].ms;
    }
    std::printf("time a photo at 4,000 / at 250: %.2f (goal at most 1.3)\n", perPhoto4000 / perPhoto250);
    std::printf("200 camera photos / parallel vipsthumbnail: %.2f (goal at most 1.5)\n", cameraRatio);
    if (!kept) fs::remove_all(root);
    return 0;
}
