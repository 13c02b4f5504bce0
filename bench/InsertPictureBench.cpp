// The insert-picture dialog on a folder of 2,000 JPEG photos of 1600 x 1200 with 100 x 100
// thumbnails: from opening the folder to the first screenful of thumbnails and to the last,
// beside one vipsthumbnail run over the same files at the same size.
#include "core/PicturePluginManager.h"
#include "pictures/InsertPictureDlg.h"
#include "platform/Afx.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/mfc/Profile.h"
#include "res/resource.h"

#include "BenchProcess.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Changing this doesn't touch a folder that is already complete, because only the existence of its
// marker file is checked. Such a folder has to be deleted first.
const int kFiles = 2000;

// The photos are written once and kept for later runs.
std::string photoFolder()
{
    // The variable puts the photos elsewhere. A folder named there without the marker file gets
    // the photos written into it.
    const char* env = std::getenv("ORVIK_BENCH_PHOTOS");
    std::string folder = env ? env : (fs::temp_directory_path() / "orvik-bench-photos").string();
    fs::create_directories(folder);
    // The marker is written after the last photo, so a run broken off halfway starts again and
    // overwrites the same names.
    if (fs::exists(folder + "/complete")) return folder;
    for (int i = 0; i < kFiles; ++i) {
        ToolkitBitmap b;
        ImgCreate(&b, 1600, 1200, 24);
        for (int y = 0; y < 1200; ++y) {
            BYTE* row = b.Row(y);
            for (int x = 0; x < 1600; ++x) {
                // The file number shifts the pattern of each channel, so that neighbouring files
                // differ.
                row[x * 3] = BYTE((x / 4 + i * 7) & 255);
                row[x * 3 + 1] = BYTE((y / 3 + i * 13) & 255);
                row[x * 3 + 2] = BYTE(((x ^ y) / 8 + i) & 255);
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "/foto%04d.jpg", i);
        ImgSaveFile((folder + name).c_str(), &b, IMG_FILE_JPEG, 24, 25);
        // Each bitmap holds about 5.8 MB of pixels, so it has to go before the next one is made.
        ImgFreeBitmap(&b);
    }
    std::ofstream(folder + "/complete") << kFiles;
    return folder;
}

double since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Runs the event loop in slices of about 1 ms, so that timers and messages of the dialog get
// through while waiting. The condition is tested before the time limit, and false means the limit
// passed. The callers below don't look at the result: after a timeout the time printed is simply
// the time waited.
bool pumpUntil(const std::function<bool()>& done, double seconds)
{
    const auto t0 = std::chrono::steady_clock::now();
    while (!done()) {
        if (since(t0) > seconds) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Asks for the image index alone. The waits below take a negative index to mean that the thumbnail
// isn't there yet.
int imageOf(CListCtrl& list, int i)
{
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = i;
    list.GetItem(&item);
    return item.iImage;
}

} // namespace

int main(int argc, char** argv)
{
    fs::path config = fs::temp_directory_path() / "orvik-bench-insertpicture-config";
    fs::create_directories(config);
    // Set before the application and the profile start, and replacing any value already there, so
    // that the settings written below don't land in the user's own configuration.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    QApplication app(argc, argv);
    AfxSetAppName("Orvik Bench");
    ProfileSetRoot(nullptr, nullptr);
    const char* section = "Settings\\Thumbnails\\Browse";
    // Size and spacing add up to a cell of 120 x 120, the number the screenful is worked out with;
    // change them together.
    ProfileWriteInt(section, "thumbcx", 100);
    ProfileWriteInt(section, "thumbcy", 100);
    ProfileWriteInt(section, "spacingcx", 20);
    ProfileWriteInt(section, "spacingcy", 20);

    const std::string folder = photoFolder();
    CPicturePluginManager plugins;
    plugins.LoadPlugins();

    CInsertPictureDlg dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, "Bilder|*.jpg||");
    dlg.m_ofn.lpstrInitialDir = folder.c_str(); // the dialog's own opening then finds it open
    if (!dlg.Create(IDD_INSERT_PICTURE, nullptr)) return 1;
    dlg.ShowWindow(SW_SHOW);
    CListCtrl& list = dlg.GetFileList();
    CRect rc;
    list.GetClientRect(&rc);
    // Whole columns, but a row that is partly visible counts too. A client area of 1000 x 500
    // gives 8 columns and 5 rows, so 40 thumbnails. The lower bound of 1 keeps the index screenful
    // - 1 from going negative.
    const int screenful = std::max(1, int(rc.Width() / 120)) * std::max(1, int((rc.Height() + 119) / 120));

    // The user-interface thread's longest stall while the thumbnails come, seen by a 10 ms timer.
    double stall = 0;
    auto tick = std::chrono::steady_clock::now();
    QTimer timer;
    // The timer fires only when the event loop runs, so a busy thread shows as a longer gap
    // between two ticks. The gap includes the 10 ms interval itself.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        stall = std::max(stall, since(tick));
        tick = std::chrono::steady_clock::now();
    });
    const auto t0 = std::chrono::steady_clock::now();
    dlg.OpenFolder(folder.c_str());
    // Reset here so that the time spent inside OpenFolder counts as listing and not as a stall.
    tick = std::chrono::steady_clock::now();
    timer.start(10);
    const double listed = since(t0);
    // The count is tested first, so that the image is asked for only once the item exists. Only
    // the last item of the screenful is looked at.
    pumpUntil([&] { return list.GetItemCount() >= screenful && imageOf(list, screenful - 1) >= 0; }, 60);
    const double first = since(t0);
    pumpUntil([&] { return !dlg.IsBuilding(); }, 600);
    // The end of building alone isn't enough: the last item must also show its image before the
    // clock is read.
    pumpUntil([&] { return imageOf(list, list.GetItemCount() - 1) >= 0; }, 60);
    const double last = since(t0);
    timer.stop();
    // Read while the window still exists, as the list goes with the dialog.
    const int items = list.GetItemCount();
    dlg.DestroyWindow();

    fs::path out = fs::temp_directory_path() / "orvik-bench-vips";
    // Emptied first, so that thumbnails of an earlier run aren't in the way.
    fs::remove_all(out);
    fs::create_directories(out);
    // The *.jpg stands outside the quotes so that the shell expands it, and it passes over the
    // marker file. vipsthumbnail replaces %s with each photo's base name.
    bench::Sample vips =
        bench::RunProcess("vipsthumbnail --size 100x100 -o '" + out.string() + "/%s.jpg' '" + folder + "'/*.jpg");

    std::printf("insert-picture dialog, %d JPEGs of 1600 x 1200, 100 x 100 thumbnails (%d a screenful)\n", items,
                screenful);
    std::printf("  listed              %8.3f s\n", listed);
    std::printf("  first screenful     %8.3f s\n", first);
    std::printf("  last thumbnail      %8.3f s\n", last);
    std::printf("  longest stall       %8.1f ms (a 10 ms timer)\n", stall * 1000.0);
    std::printf("  vipsthumbnail       %8.3f s\n", vips.ms / 1000.0);
    // Above 1 the dialog took longer than vipsthumbnail. The figure is only reported and doesn't
    // affect the exit code.
    std::printf("  ratio last / vips   %8.3f\n", last / (vips.ms / 1000.0));
    return 0;
}
