// Each picture effect on a 12-megapixel picture against ImageMagick's nearest operation, both on
// one thread. ImageMagick's time is that of the operation alone: the run with it minus the run
// that only reads the file.
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageEffects.h"
#include "platform/imaging/ImageFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

const LONG kWidth = 4000, kHeight = 3000;

void FillPicture(ToolkitBitmap& b)
{
    ImgCreate(&b, kWidth, kHeight, 24);
    uint32_t seed = 12345;
    for (LONG y = 0; y < kHeight; ++y) {
        BYTE* p = b.Row(y);
        for (LONG x = 0; x < kWidth; ++x, p += 3) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = (int)(seed >> 27) - 16;
            p[0] = (BYTE)std::clamp((int)(x * 255 / kWidth) + noise, 0, 255);
            p[1] = (BYTE)std::clamp((int)(y * 255 / kHeight) + noise, 0, 255);
            p[2] = (BYTE)std::clamp(((x / 40 + y / 40) & 1 ? 200 : 60) + noise, 0, 255);
        }
    }
}

double Seconds(const std::function<void()>& f, int runs)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

double Convert(const std::string& file, const std::string& operation)
{
    std::string cmd = "MAGICK_THREAD_LIMIT=1 /usr/bin/convert -limit thread 1 ";
    cmd.append(file).append(" ").append(operation).append(" null: 2>/dev/null");
    return Seconds([&] { if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", cmd.c_str()); }, 3);
}

} // namespace

int main()
{
    ToolkitBitmap original;
    FillPicture(original);
    const std::string file = (std::filesystem::temp_directory_path() / "orvik-effects-bench.bmp").string();
    if (ImgSaveFile(file.c_str(), &original, IMG_FILE_BMP, 24, 0) != IMG_SUCCESS)
        return 1;
    const double readOnly = Convert(file, "");

    struct Case {
        const char* name;
        std::function<int(ToolkitBitmap*)> effect;
        const char* magick;
    };
    const Case cases[] = {
        {"Mosaik 10", [](ToolkitBitmap* b) { return ImgMosaic(b, 10); }, "-scale 10% -scale 1000%"},
        {"Verschwimmen 15", [](ToolkitBitmap* b) { return ImgAverage(b, 15); }, "-statistic Mean 15x15"},
        {"Kontrast 400", [](ToolkitBitmap* b) { return ImgContrast(b, 400); }, "-brightness-contrast 0x40"},
        {"Einstrahlung 128", [](ToolkitBitmap* b) { return ImgSolarize(b, 128); }, "-solarize 50%"},
        {"Posterize 8", [](ToolkitBitmap* b) { return ImgPosterize(b, 8); }, "-posterize 8"},
        {"Helligkeit 200", [](ToolkitBitmap* b) { return ImgBrightness(b, 200); }, "-brightness-contrast 20x0"},
        {"Farbverschiebung 90", [](ToolkitBitmap* b) { return ImgHueShift(b, 90); }, "-modulate 100,100,150"},
        {"Farbsättigung 500", [](ToolkitBitmap* b) { return ImgSaturation(b, 500); }, "-modulate 100,150,100"},
        {"Histo-Kontrast 1000", [](ToolkitBitmap* b) { return ImgHistoContrast(b, 1000); }, "-equalize"},
        {"Gamma-Korrektur 200", [](ToolkitBitmap* b) { return ImgGammaCorrect(b, 200); }, "-gamma 2.0"},
        {"Unschärfe 10", [](ToolkitBitmap* b) { return ImgGaussianBlur(b, 10); }, "-gaussian-blur 0x6"},
        {"Schärfe 500", [](ToolkitBitmap* b) { return ImgSharpen(b, 500); }, "-unsharp 1x1+1+0"},
        {"rote Augen 150", [](ToolkitBitmap* b) { return ImgRemoveRedEye(b, RGB(0, 0, 0), 150, 100); },
         "-fuzz 30% -fill black -opaque red"},
    };
    std::printf("%-22s %10s %14s\n", "effect (4000 x 3000)", "Orvik ms", "ImageMagick ms");
    for (const Case& c : cases) {
        ToolkitBitmap b;
        const double ours = Seconds([&] {
            ImgCopyBitmap(&b, &original);
            c.effect(&b);
        }, 3);
        const double copy = Seconds([&] { ImgCopyBitmap(&b, &original); }, 3);
        const double theirs = Convert(file, c.magick) - readOnly;
        std::printf("%-22s %10.1f %14.1f   (%s)\n", c.name, (ours - copy) * 1000, theirs * 1000, c.magick);
        std::fflush(stdout);
    }
    std::filesystem::remove(file);
    return 0;
}
