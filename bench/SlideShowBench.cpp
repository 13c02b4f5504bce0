// The slide show stepping through ten 4000 x 3000 JPEG photos on the screen (run it under Xvfb
// with a 1280 x 1024 screen), beside Qt reading each file with QImageReader and drawing it fitted
// onto a QImage of the screen's size. Prints both times per picture and their ratio.
#include "app/DiaShowViewer.h"
#include "core/PicturePluginManager.h"
#include "platform/Afx.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/mfc/Profile.h"
#include "plugins/common/PictureInfo.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/Picture.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double ms(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A photo-like 24-bit picture saved as a JPEG file.
bool WritePhoto(const std::string& path, int w, int h, int seed)
{
    const DWORD stride = DWORD(w * 3 + 3) & ~3u;
    CPictureInfo pic;
    BYTE* p = pic.Alloc(40 + stride * DWORD(h));
    BITMAPINFOHEADER bi{40, w, h, 1, 24, BI_RGB, stride * DWORD(h), 0, 0, 0, 0};
    std::memcpy(p, &bi, 40);
    for (int y = 0; y < h; ++y) {
        BYTE* row = p + 40 + size_t(y) * stride;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                row[3 * x + c] = BYTE((x * (3 + c) + y * (5 - c) + seed * 40 + ((x ^ y) & 31)) & 255);
    }
    const std::string bmp = path + ".bmp";
    if (!pic.SaveBmpFile(bmp.c_str())) return false;
    ToolkitBitmap bitmap;
    const bool ok = ImgLoadFile(bmp.c_str(), &bitmap, 24) == IMG_SUCCESS &&
                    ImgSaveFile(path.c_str(), &bitmap, IMG_FILE_JPEG, 24, 2) == IMG_SUCCESS;
    ImgFreeBitmap(&bitmap);
    std::filesystem::remove(bmp);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ProfileSetRoot("Ostravel", "Orvik Bench");
    const std::string dir = std::filesystem::temp_directory_path() / "orvik-slideshow-bench";
    std::filesystem::create_directories(dir);
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i) {
        files.push_back(dir + "/foto" + std::to_string(i) + ".jpg");
        if (!std::filesystem::exists(files.back()) && !WritePhoto(files.back(), 4000, 3000, i)) {
            std::fprintf(stderr, "cannot write %s\n", files.back().c_str());
            return 1;
        }
    }
    CDataManager data;
    CPicturePluginManager plugins;
    plugins.LoadPlugins();
    COVAlbum album;
    for (const std::string& f : files) {
        auto* obj = new CPicture;
        obj->SetUrl(f.c_str());
        album.GetObjectList().AddTail(obj);
    }
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);

    // Ours: the viewer opens on the first picture, then steps through the other nine.
    auto t0 = std::chrono::steady_clock::now();
    auto* viewer = new CDiaShowViewer;
    viewer->SetAlbum(&album);
    viewer->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), nullptr,
                     0);
    viewer->UpdateWindow();
    for (int i = 1; i < 10; ++i) viewer->Next();
    const double ours = ms(t0);
    const bool allLoaded = viewer->GetPicture() != nullptr && viewer->GetNumber() == 10;
    viewer->DestroyWindow();

    // Qt: read each file and draw it fitted onto a screen-sized image.
    QImage screen(sw, sh, QImage::Format_RGB32);
    t0 = std::chrono::steady_clock::now();
    for (const std::string& f : files) {
        QImageReader reader(QString::fromStdString(f));
        const QImage img = reader.read();
        const CRect fit = CDiaShowViewer::FitRect(CSize(img.width(), img.height()), CRect(0, 10, sw, sh - 30));
        QPainter painter(&screen);
        painter.fillRect(screen.rect(), QColor(33, 97, 189));
        painter.drawImage(QRect(fit.left, fit.top, fit.Width(), fit.Height()), img);
    }
    const double qt = ms(t0);

    std::printf("screen %d x %d, ten 4000 x 3000 JPEGs%s\n", sw, sh, allLoaded ? "" : " (not all shown!)");
    std::printf("slide show: %.1f ms per picture\n", ours / 10);
    std::printf("Qt reader:  %.1f ms per picture\n", qt / 10);
    std::printf("ratio:      %.2f\n", ours / qt);
    return 0;
}
