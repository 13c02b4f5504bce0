// A two-page A5 project exported as JPEG at 300 dpi (1748 x 2480 pixels a page): the whole
// export, and the JPEG save of one rendered page through the picture plug-ins beside QImageWriter
// at the same libjpeg quality. Medians of the runs; fails when the save takes more than 1.2 times
// QImageWriter's time.
//   bench_export [runs]
#include "core/PicturePluginManager.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Takes the element at index size/2 of the sorted times: run 3 of 0 to 6 for seven runs, the upper
// of the two middle ones for an even count. It needs at least one run, since the vector would
// otherwise be empty; main sees to that.
double MedianMs(int runs, const std::function<void()>& fn)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Lays out six rectangle and text pairs going down the page. The rectangles narrow from 600 to 100
// units while moving right; the last is (1100, 1600, 1200, 1850) and still lies within the 1480 x
// 2100 page. The seed changes only the blue part of the first fill colour, 255 for seed 0 and 195
// for seed 1, so the two pages differ but cost about the same.
void Fill(CXmlPage* page, int seed)
{
    for (int i = 0; i < 6; ++i) {
        auto* rect = new CDrawRect(CRect(100 + i * 200, 100 + i * 300, 700 + i * 100, 600 + i * 250));
        rect->SetFillEffect(CFillEffectInfo(1 + i % 3, RGB(40 * i, 200, 255 - seed * 60), RGB(255, 30 * i, 90)));
        page->AddObject(rect);
        page->AddObject(new CDrawText(CRect(150, 200 + i * 300, 1350, 320 + i * 300), "Herzliche Einladung"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // atoi gives 0 for text that is no number, which max turns into one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvik-export-bench";
    std::filesystem::create_directories(dir);

    CPicturePluginManager plugins;
    plugins.LoadPlugins();
    CCategory a5;
    // Tenths of a millimetre, which is why the pixel sizes below divide by 254.
    a5.SetSize(CSize(1480, 2100));
    a5.SetVerso(TRUE);
    CXmlProject project(nullptr, &a5);
    Fill(project.GetPage(0), 0);
    Fill(project.GetPage(1), 1);
    project.LoadPageResources(-1);

    const std::string target = (dir / "karte.jpg").string();
    const double exportMs = MedianMs(runs, [&] {
        // The removal is part of the timed run, so that each run writes new files instead of
        // replacing old ones. On the first run there is nothing to remove, which is no error.
        std::filesystem::remove(dir / "karte_1.jpg");
        std::filesystem::remove(dir / "karte_2.jpg");
        if (!project.ExportPages(target.c_str(), 300)) std::exit(1);
    });

    // One rendered page as the export hands it to the plug-ins.
    const int w = 1480 * 300 / 254, h = 2100 * 300 / 254;
    // DIB rows are padded to a multiple of four bytes. 1748 pixels take 5244 bytes and need no
    // padding; 1747 would take 5241 and be rounded up to 5244.
    const DWORD stride = (DWORD(w) * 3 + 3) & ~3u;
    BITMAPINFO bmi;
    std::memset(&bmi, 0, sizeof bmi);
    // The positive height makes the rows run bottom-up, which the copy into the QImage has to
    // undo.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, stride * DWORD(h), 0, 0, 0, 0};
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(mem, section);
    // GDI may hold drawing back in a batch, so the flush must come before the section's bits are
    // read directly.
    project.DrawPageScaled(CSize(w, h), CDC::FromHandle(mem), 0);
    ::GdiFlush();
    CPictureInfo picture;
    // A packed DIB: the header with the pixels right behind it, as a 24-bit picture has no colour
    // table in between.
    BYTE* block = picture.Alloc(sizeof(BITMAPINFOHEADER) + stride * DWORD(h));
    std::memcpy(block, &bmi.bmiHeader, sizeof(BITMAPINFOHEADER));
    std::memcpy(block + sizeof(BITMAPINFOHEADER), bits, stride * DWORD(h));
    // BGR888 has the byte order of a 24-bit DIB, so rows are copied without conversion. Row 0 here
    // is row 2479 of the section, and only the 5244 pixel bytes are taken because QImage has a
    // stride of its own.
    QImage image(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), static_cast<const BYTE*>(bits) + size_t(h - 1 - y) * stride, size_t(w) * 3);
    ::SelectObject(mem, old);
    ::DeleteObject(section);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);

    // The export saves with quality step 2; the plug-in turns it into this libjpeg quality.
    const int quality = ImgJpegQualityFromFactor(2);
    const std::string ours = (dir / "ours.jpg").string(), theirs = (dir / "qt.jpg").string();
    const double saveMs = MedianMs(runs, [&] {
        if (!CXmlProject::SavePictureFile(&picture, ours.c_str())) std::exit(1);
    });
    const double qtMs = MedianMs(runs, [&] {
        QImageWriter writer(QString::fromStdString(theirs), "jpeg");
        writer.setQuality(quality);
        if (!writer.write(image)) std::exit(1);
    });
    const double ratio = saveMs / qtMs;
    std::printf("two-page A5 JPEG export at 300 dpi (%d x %d), medians of %d runs\n", w, h, runs);
    std::printf("  whole export        %8.1f ms\n", exportMs);
    std::printf("  one page JPEG save  %8.1f ms (%ld bytes), QImageWriter %8.1f ms (%ld bytes), quality %d\n", saveMs,
                long(std::filesystem::file_size(ours)), qtMs, long(std::filesystem::file_size(theirs)), quality);
    std::printf("  ratio %.2f (at most 1.2)\n", ratio);
    std::filesystem::remove_all(dir);
    // A failed export or save also ends with 1, so the exit code alone doesn't tell a slow save
    // from a broken one.
    return ratio <= 1.2 ? 0 : 1;
}
