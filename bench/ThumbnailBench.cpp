// A 100 x 100 thumbnail of JPEGs of 1, 4, 12 and 24 megapixels: the picture plug-in host's
// CreateThumbnailForFile against vipsthumbnail and ImageMagick's convert -thumbnail
// (convert-im6.q16), each as a whole process, medians of the runs, in one run; the last row is
// the 24-megapixel picture as cameras write it (restart markers every MCU row, halved chroma).
//   bench_thumbnail [runs]
//   bench_thumbnail route file     one host thumbnail (what the table runs)
#include "core/PicturePluginManager.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "plugins/common/PictureInfo.h"
#include "BenchProcess.h"
#include "tests/support/RestartJpeg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

// Works in two roles: called with "route" and a file it makes one thumbnail in-process and answers
// through the exit code, otherwise it runs the table and starts itself in the first role. That way
// the host's figure includes process start and plug-in loading. For each size one picture is
// written to the same path before the three commands are timed on it, and its row is printed
// before the next size overwrites it.
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "route") == 0) {
        CPicturePluginManager host;
        host.LoadPlugins();
        CPictureInfo* p = host.CreateThumbnailForFile(argv[2], CSize(100, 100), 0, 0, 1);
        const bool ok = p != nullptr;
        delete p;
        return ok ? 0 : 1;
    }
    // Text that is no number gives 0 in atoi and is raised to 1 run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    // Resolved here because in a child process /proc/self/exe would name that child.
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::string dir = std::filesystem::temp_directory_path() / "orvik-thumbnail-bench";
    std::filesystem::create_directories(dir);
    std::printf("100 x 100 thumbnails, whole process on every side, medians of %d runs, %u cores\n", runs,
                std::thread::hardware_concurrency());
    std::printf("%-12s %9s %9s %9s | %8s %8s\n", "picture", "host ms", "vips ms", "IM ms", "h/vips", "h/IM");
    const struct
    {
        LONG w, h;
        bool restart;
    } sizes[] = {{1200, 900, false}, {2400, 1800, false}, {4000, 3000, false}, {6000, 4000, false}, {6000, 4000, true}};
    for (const auto& s : sizes) {
        const std::string path = dir + "/photo.jpg";
        {
            ToolkitBitmap b;
            ImgCreate(&b, s.w, s.h, 24);
            for (LONG y = 0; y < b.height; ++y) {
                BYTE* p = b.Row(y);
                // BYTE keeps the low 8 bits, so the values wrap into a pattern: x = 100, y = 3
                // gives 700 ^ 3 = 703, stored as 191, then 29 and 11.
                for (LONG x = 0; x < b.width; ++x, p += 3)
                    p[0] = BYTE(x * 7 ^ y), p[1] = BYTE(y * 3 + x / 5), p[2] = BYTE((x + y) / 9);
            }
            if (!s.restart) {
                if (ImgSaveFile(path.c_str(), &b, IMG_FILE_JPEG, 24, 25) != IMG_SUCCESS) return 1;
            } else {
                const std::vector<BYTE> camera = RestartMarkedJpeg(b, 92, 2, 2, 0, 1);
                std::FILE* f = std::fopen(path.c_str(), "wb");
                // A failed open, an empty encoding or a short write ends the bench before anything
                // is timed on that picture.
                if (!f || camera.empty() || std::fwrite(camera.data(), 1, camera.size(), f) != camera.size()) return 1;
                std::fclose(f);
            }
        }
        const bench::Sample ours = bench::Median(self + " route " + path, runs);
        const bench::Sample vips =
            bench::Median("vipsthumbnail " + path + " --size 100x100 -o " + dir + "/vips.jpg", runs);
        const bench::Sample magick =
            bench::Median("convert-im6.q16 " + path + " -thumbnail 100x100 " + dir + "/magick.bmp", runs);
        char name[32];
        // 1200 x 900 is 1.08 and prints as "1 MP"; both 6000 x 4000 rows print "24 MP", so RST
        // tells them apart.
        std::snprintf(name, sizeof name, "%.0f MP%s", s.w * (double)s.h / 1e6, s.restart ? " RST" : "");
        // A ratio below 1 means the host was faster.
        std::printf("%-12s %9.1f %9.1f %9.1f | %8.2f %8.2f\n", name, ours.ms, vips.ms, magick.ms, ours.ms / vips.ms,
                    ours.ms / magick.ms);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
