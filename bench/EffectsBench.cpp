// Every picture effect on a 4000 x 3000 JPEG, whole process on every side, in one run: the
// program's own route (picture plug-in host LoadFile, effect host ApplyEffect, host SaveFile), the
// toolkit's route (ImgLoadFile, the effect, ImgSaveFile) and ImageMagick (convert-im6.q16) on its
// default threads and on one thread. Medians of the runs; peak memory is the largest resident size.
// The first row loads and saves only; the last does the same on a file with restart markers
// every MCU row and halved chroma, as cameras write them.
//   bench_effects                        the whole table
//   bench_effects route host|toolkit N in out   one route for effect N (what the table runs)
#include "core/EffectPluginManager.h"
#include "core/PicturePluginManager.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageEffects.h"
#include "platform/imaging/ImageFiles.h"
#include "plugins/common/Effect.h"
#include "plugins/common/EffectParam.h"
#include "plugins/common/PictureInfo.h"
#include "BenchProcess.h"
#include "tests/support/RestartJpeg.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Case
{
    const char* name; // the effect plug-in's name
    int value;
    std::function<int(ToolkitBitmap*)> toolkit;
    const char* magick; // ImageMagick's fastest operation with the same kind of output
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        // Load and save alone: what the routes cost around an effect.
        {nullptr, 0, [](ToolkitBitmap*) { return IMG_SUCCESS; }, ""},
        {"Mosaik", 10, [](ToolkitBitmap* b) { return ImgMosaic(b, 10); }, "-scale 10% -scale 1000%"},
        {"Verschwimmen", 15, [](ToolkitBitmap* b) { return ImgAverage(b, 15); }, "-blur 0x4.3"},
        {"Kontrast", 400, [](ToolkitBitmap* b) { return ImgContrast(b, 400); }, "-brightness-contrast 0x40"},
        {"Einstrahlung", 128, [](ToolkitBitmap* b) { return ImgSolarize(b, 128); }, "-solarize 50%"},
        {"Posterize", 8, [](ToolkitBitmap* b) { return ImgPosterize(b, 8); }, "+dither -posterize 8"},
        {"Helligkeit", 200, [](ToolkitBitmap* b) { return ImgBrightness(b, 200); }, "-brightness-contrast 20x0"},
        {"Farbverschiebung", 90, [](ToolkitBitmap* b) { return ImgHueShift(b, 90); }, "-modulate 100,100,150"},
        {"Farbsättigung", 500, [](ToolkitBitmap* b) { return ImgSaturation(b, 500); }, "-modulate 100,150,100"},
        {"Histo-Kontrast", 1000, [](ToolkitBitmap* b) { return ImgHistoContrast(b, 1000); }, "-equalize"},
        {"Gamma-Korrektur", 200, [](ToolkitBitmap* b) { return ImgGammaCorrect(b, 200); }, "-gamma 2.0"},
        {"Unschärfe", 10, [](ToolkitBitmap* b) { return ImgGaussianBlur(b, 10); }, "-blur 0x6"},
        {"Schärfe", 500, [](ToolkitBitmap* b) { return ImgSharpen(b, 500); }, "-unsharp 1x1+1+0"},
        {"rote Augen entfernen", 150, [](ToolkitBitmap* b) { return ImgRemoveRedEye(b, RGB(0, 0, 0), 150, 100); },
         "-fuzz 30% -fill black -opaque red"},
    };
    return cases;
}

// The quality both routes save with (the program's quality step 2).
const int kQualityStep = 2, kQualityFactor = 2;

int RunHost(const Case& c, const char* in, const char* out)
{
    CPicturePluginManager pictures;
    pictures.LoadPlugins();
    CEffectPluginManager effects;
    effects.SetProgramFolder(std::filesystem::canonical("/proc/self/exe").parent_path().c_str());
    effects.LoadPlugins();
    CEffect* effect = c.name ? effects.FindEffect(c.name) : nullptr;
    if (c.name && !effect) return 2;
    if (effect) effect->GetParam(0)->m_nValue = c.value;
    CPictureInfo* alpha = nullptr;
    CPictureInfo* picture = pictures.LoadFile(in, alpha, 24);
    if (!picture) return 3;
    CPictureInfo* changed = picture;
    if (effect) {
        changed = effects.ApplyEffect(picture, *effect);
        delete picture;
    }
    delete alpha;
    delete effect;
    if (!changed) return 4;
    const int rc = pictures.SaveFile(changed, out, 0, kQualityStep);
    delete changed;
    return rc == 1 ? 0 : 5;
}

int RunToolkit(const Case& c, const char* in, const char* out)
{
    ToolkitBitmap b;
    if (ImgLoadFile(in, &b, 24, IMG_ORDER_BGR, nullptr) != IMG_SUCCESS) return 3;
    if (c.toolkit(&b) != IMG_SUCCESS) return 4;
    return ImgSaveFile(out, &b, IMG_FILE_JPEG, 0, kQualityFactor) == IMG_SUCCESS ? 0 : 5;
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::FILE* fa = std::fopen(a.c_str(), "rb");
    std::FILE* fb = std::fopen(b.c_str(), "rb");
    bool same = fa && fb;
    while (same) {
        const int ca = std::fgetc(fa), cb = std::fgetc(fb);
        same = ca == cb;
        if (ca == EOF) break;
    }
    if (fa) std::fclose(fa);
    if (fb) std::fclose(fb);
    return same;
}

} // namespace

using bench::Median;
using bench::MedianEach;
using bench::Sample;

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "route") == 0) {
        const size_t n = (size_t)std::atoi(argv[3]);
        if (n >= Cases().size()) return 2;
        return std::strcmp(argv[2], "host") == 0 ? RunHost(Cases()[n], argv[4], argv[5])
                                                 : RunToolkit(Cases()[n], argv[4], argv[5]);
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::string dir = std::filesystem::temp_directory_path() / "orvik-effects-bench";
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/photo.jpg", cameraFile = dir + "/camera.jpg";
    {
        ToolkitBitmap b;
        ImgCreate(&b, 4000, 3000, 24);
        uint32_t seed = 12345;
        for (LONG y = 0; y < b.height; ++y) {
            BYTE* p = b.Row(y);
            for (LONG x = 0; x < b.width; ++x, p += 3) {
                seed = seed * 1664525u + 1013904223u;
                const int noise = (int)(seed >> 27) - 16;
                p[0] = (BYTE)std::clamp((int)(x * 255 / b.width) + noise, 0, 255);
                p[1] = (BYTE)std::clamp((int)(y * 255 / b.height) + noise, 0, 255);
                p[2] = (BYTE)std::clamp(((x / 40 + y / 40) & 1 ? 200 : 60) + noise, 0, 255);
            }
        }
        if (ImgSaveFile(file.c_str(), &b, IMG_FILE_JPEG, 24, 25) != IMG_SUCCESS) return 1;
        const std::vector<BYTE> camera = RestartMarkedJpeg(b, 92, 2, 2, 0, 1);
        std::FILE* f = std::fopen(cameraFile.c_str(), "wb");
        if (!f || camera.empty() || std::fwrite(camera.data(), 1, camera.size(), f) != camera.size()) return 1;
        std::fclose(f);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::printf("4000 x 3000 JPEG, whole process, medians of %d runs, %u cores\n", runs,
                std::thread::hardware_concurrency());
    std::printf("%-22s %9s %9s %9s %9s | %6s %6s %6s | %7s %7s %6s  %s\n", "effect", "host ms", "tk ms", "IM ms",
                "IM1 ms", "h/tk", "h/IM", "h/IM1", "host MiB", "tk MiB", "h/tk", "same bytes");
    for (size_t row = 0; row <= Cases().size(); ++row) {
        const size_t i = row < Cases().size() ? row : 0;
        const Case& c = Cases()[i];
        const std::string& input = row < Cases().size() ? file : cameraFile;
        const std::string hostOut = dir + "/host.jpg", tkOut = dir + "/toolkit.jpg";
        const std::string route = self + " route %s " + std::to_string(i) + " " + input + " ";
        char host[1024], toolkit[1024];
        std::snprintf(host, sizeof host, route.c_str(), "host");
        std::snprintf(toolkit, sizeof toolkit, route.c_str(), "toolkit");
        // The same JPEG settings as the routes write (quality 100, full colour resolution).
        const std::string args = input + " " + c.magick + " -quality 100 -sampling-factor 1x1 " + dir + "/magick.jpg";
        // The two routes take turns, run by run: the ratio between them is what the table is for.
        const std::vector<Sample> routes =
            MedianEach({std::string(host) + hostOut, std::string(toolkit) + tkOut}, runs);
        const Sample &h = routes[0], &t = routes[1];
        const Sample m = Median("convert-im6.q16 " + args, runs);
        const Sample m1 = Median("env MAGICK_THREAD_LIMIT=1 convert-im6.q16 -limit thread 1 " + args, runs);
        std::printf("%-22s %9.1f %9.1f %9.1f %9.1f | %6.2f %6.2f %6.2f | %7.1f %7.1f %6.2f  %s\n",
                    c.name ? c.name
                    : row  ? "(load, save) restart"
                           : "(load, save)",
                    h.ms, t.ms, m.ms, m1.ms, h.ms / t.ms, h.ms / m.ms, h.ms / m1.ms, h.peakKiB / 1024.0,
                    t.peakKiB / 1024.0, (double)h.peakKiB / (double)t.peakKiB, SameFile(hostOut, tkOut) ? "yes" : "NO");
        std::fflush(stdout);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
