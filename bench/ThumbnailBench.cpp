// A 100 x 100 thumbnail of a 4000 x 3000 JPEG through the picture plug-in host, against
// vipsthumbnail and ImageMagick's convert -thumbnail on the same file, in one run.
#include "core/PicturePluginManager.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "plugins/common/PictureInfo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {
double best(int runs, const std::function<bool()>& f)
{
    double b = 1e30;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        if (!f())
            return -1;
        b = std::min(b, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return b;
}
} // namespace

int main()
{
    const std::string path = "/tmp/orvik-thumbnail-bench.jpg";
    ToolkitBitmap b;
    ImgCreate(&b, 4000, 3000, 24);
    for (LONG y = 0; y < b.height; ++y) {
        BYTE* p = b.Row(y);
        for (LONG x = 0; x < b.width; ++x, p += 3)
            p[0] = BYTE(x * 7 ^ y), p[1] = BYTE(y * 3 + x / 5), p[2] = BYTE((x + y) / 9);
    }
    if (ImgSaveFile(path.c_str(), &b, IMG_FILE_JPEG, 24, 25) != IMG_SUCCESS)
        return 1;
    CPicturePluginManager host;
    host.LoadPlugins();
    const double ours = best(10, [&] {
        CPictureInfo* p = host.CreateThumbnailForFile(path.c_str(), CSize(100, 100), 0, 0, 1);
        delete p;
        return p != nullptr;
    });
    const double vips = best(5, [&] {
        return std::system(("vipsthumbnail " + path + " --size 100x100 -o /tmp/orvik-bench-vips.jpg 2>/dev/null").c_str()) == 0;
    });
    const double magick = best(3, [&] {
        return std::system(("convert " + path + " -thumbnail 100x100 /tmp/orvik-bench-magick.bmp").c_str()) == 0;
    });
    std::printf("CreateThumbnailForFile %.1f ms\nvipsthumbnail          %.1f ms (-1: not installed; both tools include their process start)\n"
                "convert -thumbnail     %.1f ms\n", ours, vips, magick);
    std::remove(path.c_str());
    return 0;
}
