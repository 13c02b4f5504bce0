// An album of 200 cliparts (320 x 240 BMP files, made here): adding them with their thumbnails,
// then a new start that opens the album, loads its thumbnails and draws each one as the object
// list does.
#include "platform/base/MessageBox.h"
#include "platform/base/PathResolver.h"
#include "platform/mfc/Profile.h"
#include "platform/base/Registry.h"
#include "platform/gdi/Gdi.h"
#include "plugins/common/PictureInfo.h"
#include "resources/DataManager.h"
#include "resources/PictureServices.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {
// Milliseconds since t0, on a clock that changes to the system time do not disturb.
double since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
} // namespace

int main(int argc, char** argv)
{
    // Has to precede the QGuiApplication, which picks its platform when constructed. The final 0
    // leaves a platform already set in the environment in force.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/orvik-album-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const fs::path root = tmpl;
    fs::create_directories(root / "config");
    fs::create_directories(root / "files");
    // Points settings and data into the scratch folder, overriding existing values, before the
    // first profile call. Otherwise the run would use the user's own settings.
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    AfxSetAppName("Papyrel CD-Label");
    ProfileSetRoot(nullptr, nullptr);
    RegCloseStore();
    ProfileWriteString("Settings", "DataPath", "\\Daten");
    ProfileWriteInt("Settings", "ClipartInstallType", 0);
    ProfileWriteString("Settings", "ClipartDataPath", "\\Clipart");

    const int kObjects = 200;
    for (int i = 0; i < kObjects; ++i) {
        // The mask keeps the blue part within a byte: i = 7 gives 259, which becomes 3.
        std::unique_ptr<CPictureInfo> pic(CreateFilledPicture(320, 240, 24, RGB(i, 255 - i, (i * 37) & 0xFF)));
        BYTE* bits = pic->GetBits();
        // A row takes 960 bytes, so the picture has 230,400. A step of 7 shares no factor with the
        // 3 bytes of a pixel, so all three colour channels get some of the pattern.
        for (DWORD j = 0; j < DibRowBytes(320, 24) * 240; j += 7) bits[j] = BYTE(j ^ i);
        if (!pic->SaveBmpFile((root / "files" / ("bild" + std::to_string(i) + ".bmp")).c_str())) return 1;
    }

    auto manager = std::make_unique<CDataManager>();
    manager->LoadSettings();
    CResType* type = manager->FindResType(3);
    if (!type || !manager->CreateAlbum(type, "Bench")) return 1;
    COVAlbum* album = type->FindAlbumByTitle("Bench");
    // Writing the source files and creating the album stay outside this measurement.
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kObjects; ++i) {
        std::string path = (root / "files" / ("bild" + std::to_string(i) + ".bmp")).string();
        COVObj* obj = manager->CreateObjectFromFile(type, TRUE, TRUE, path.c_str());
        if (!obj) return 1;
        obj->SetTitle(("Bild " + std::to_string(i)).c_str());
        if (!album->AddObject(obj)) return 1;
    }
    double build = since(t0);

    // The first manager is destroyed before the second is made, so the opening below cannot use
    // objects still in memory.
    manager.reset();
    RegCloseStore();
    manager = std::make_unique<CDataManager>();
    manager->LoadSettings();
    album = manager->FindResType(3)->FindAlbumByTitle("Bench");
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bmi{};
    // The negative height makes the rows run from the top down. 1000 x 800 pixels hold 10 columns
    // and 8 rows of 100-pixel cells.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1000, -800, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* surfaceBits = nullptr;
    HBITMAP surface = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &surfaceBits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, surface);

    t0 = std::chrono::steady_clock::now();
    if (!album || !manager->LoadAlbum(album, nullptr, 0)) return 1;
    album->LoadThumbnails(nullptr, 0);
    int shown = 0, i = 0;
    for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos; ++i) {
        COVObj* obj = album->GetObjectList().GetNext(pos);
        if (CPictureInfo* thumb = obj->GetThumbnail()) {
            // Object 123 lands in column 3 and row 12 % 8 = 4, at (300, 400) to (396, 496). From
            // object 80 on, earlier cells are painted over.
            CRect rc((i % 10) * 100, (i / 10 % 8) * 100, (i % 10) * 100 + 96, (i / 10 % 8) * 100 + 96);
            DrawPicture(dc, rc, *thumb, SRCCOPY);
            ++shown;
        }
    }
    double open = since(t0);

    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
    std::printf("album of %d cliparts: adding with thumbnails %.1f ms; opening, loading and drawing %d thumbnails "
                "%.1f ms\n",
                kObjects, build, shown, open);
    // The manager goes before the folder its data lies in is removed.
    manager.reset();
    fs::remove_all(root);
    // A missing thumbnail makes the run fail, since its time would not cover the full work.
    return shown == kObjects ? 0 : 1;
}
