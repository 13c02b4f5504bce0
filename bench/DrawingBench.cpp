// The picture drawing paths against Qt's nearest operations on the same pictures, in one run:
// a 4000 x 3000 photo into a 1000 x 750 DC, and the transparent pair over an A4 page at 300 dpi.
#include "core/DibDraw.h"
#include "core/MaskedPicture.h"
#include "plugins/common/PictureInfo.h"

#include "platform/base/Module.h"
#include "platform/base/RowPool.h"
#include "platform/gdi/DC.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QBitmap>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Times the picture classes' drawing, scaling, masking and region code and sets Qt's time for
// comparable work beside it. Each timing goes through one helper that repeats a callable and keeps
// the shortest duration, so a disturbed run does not count. Sources are generated from pixel
// formulas, and each destination is one block of pixels that a DC and a QImage share. Qt's figures
// and the read floor are measured first, because the table rows divide by them. The masked pair
// and region comparisons come last and are skipped when a row filter is given.
double best(int runs, const std::function<void()>& f)
{
    // Larger than a real duration, so the first run replaces it; with runs below 1 this start
    // value itself would be returned.
    double b = 1e30;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        b = std::min(b, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return b;
}

// A ratio below 1 means our path was faster: 5 ms against 10 ms prints 0.50.
void report(const char* what, double ours, double qt)
{
    std::printf("%-58s ours %8.2f ms   Qt %8.2f ms   ratio %.2f\n", what, ours, qt, ours / qt);
}

// Returns a new packed DIB, a 40-byte header followed directly by the rows, which the caller must
// take over. The callback sees y counted from the top and has to write all three bytes, blue
// first.
CPictureInfo* picture24(int w, int h, const std::function<void(int x, int y, BYTE* bgr)>& pixel)
{
    // DIB rows are padded to a multiple of four bytes: a width of 5 takes 16 bytes, not 15.
    const DWORD stride = DibStride((DWORD)w, 24);
    auto* pic = new CPictureInfo;
    BYTE* p = pic->Alloc(40 + stride * (DWORD)h);
    BITMAPINFOHEADER bi{40, w, h, 1, 24, BI_RGB, stride * (DWORD)h, 0, 0, 0, 0};
    std::memcpy(p, &bi, 40);
    for (int y = 0; y < h; ++y) {
        // A positive height stores the bottom row first, so with h = 750 the top row, y = 0, lands
        // in stored row 749.
        BYTE* row = p + 40 + (size_t)(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) pixel(x, y, row + 3 * x);
    }
    return pic;
}

// A memory DC over a 32-bit top-down section, and a QImage over the same pixels.
struct Target
{
    CDC dc;
    HBITMAP bm;
    // Set by CreateDIBSection and owned by the bitmap, so a QImage over it is usable only as long
    // as the bitmap exists.
    void* bits = nullptr;
    int w, h;
    Target(int width, int height) : w(width), h(height)
    {
        // The negative height puts the top row first in memory, which is the order QImage expects.
        BITMAPINFOHEADER bi{40, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc.CreateCompatibleDC(nullptr);
        bm = CreateDIBSection(dc, (BITMAPINFO*)&bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        SelectObject(dc, bm);
    }
    // Wraps the section's memory without copying. 32-bit rows need no padding, so the stride is
    // exactly w * 4.
    QImage image() { return QImage((uchar*)bits, w, h, w * 4, QImage::Format_RGB32); }
};

// The result borrows the picture's bytes, so the picture must outlive it.
QImage qtView(const CPictureInfo& pic)
{
    // The same bytes, seen top-down (Qt flips nothing: the comparison is of the copy work only).
    const int w = pic.GetWidth(), h = pic.GetHeight();
    return QImage(pic.GetBits(), w, h, (int)DibStride((DWORD)w, 24), QImage::Format_BGR888);
}

} // namespace

int main(int argc, char** argv)
{
    // The QBitmap used for the region at the end needs a QGuiApplication to exist.
    QGuiApplication app(argc, argv);
    // bench_drawing [runs [threads [text]]]: threads 1 gives the one-thread figures, 0 the default.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    if (argc > 2 && std::atoi(argv[2]) > 0) CRowPool::Shared().SetThreadLimit(std::atoi(argv[2]));
    std::printf("%d cores, %d threads for the row pool\n", (int)std::thread::hardware_concurrency(),
                CRowPool::Shared().GetThreadLimit());

    // The casts keep the low eight bits, so values wrap instead of saturating: at x = 10, y = 0
    // the third byte is -10, stored as 246.
    std::unique_ptr<CPictureInfo> photo(picture24(4000, 3000, [](int x, int y, BYTE* p) {
        p[0] = BYTE(x ^ y);
        p[1] = BYTE(x * 3 + y);
        p[2] = BYTE(y * 5 - x);
    }));
    QImage qphoto = qtView(*photo);
    // Both axes shrink by exactly 4, so one target pixel stands for a block of 16 photo pixels.
    Target view(1000, 750);
    QImage qview = view.image();
    const RECT rc{0, 0, 1000, 750};

    // Qt's nearest operations for the same reduction, measured in this run.
    const double qtFast = best(runs, [&] {
        QPainter p(&qview);
        p.drawImage(QRect(0, 0, 1000, 750), qphoto);
    });
    const double qtSmooth = best(runs, [&] {
        QPainter p(&qview);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, 1000, 750), qphoto);
    });
    // Unlike drawImage, scaled allocates its result, so that cost is part of these two figures.
    const double qtScaled =
        best(runs, [&] { QImage r = qphoto.scaled(1000, 750, Qt::IgnoreAspectRatio, Qt::FastTransformation); });
    const double qtScaledSmooth =
        best(runs, [&] { QImage r = qphoto.scaled(1000, 750, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); });
    std::printf("Qt, 4000x3000/24 -> 1000x750: drawImage fast %.2f ms, drawImage smooth %.2f ms, scaled fast %.2f ms, "
                "scaled smooth %.2f ms\n",
                qtFast, qtSmooth, qtScaled, qtScaledSmooth);
    // The floor of every path that reads the whole source: each byte of the photo read once, its
    // rows split over the row pool as the area averaging splits them.
    const BYTE* photoBits = photo->GetBits();
    const size_t photoStride = DibStride(4000, 24);
    // Gives the reads a result that is used, or the optimiser could drop the loop. It is atomic
    // because ranges may finish on different threads; each range gathers in its own acc and
    // touches it once.
    std::atomic<uint64_t> sink{0};
    const double floorRead = best(runs, [&] {
        CRowPool::Shared().Run(0, 3000, 4000, 0, [&](LONG y0, LONG y1) {
            uint64_t acc = 0;
            for (LONG y = y0; y < y1; ++y) {
                const BYTE* r = photoBits + (size_t)y * photoStride;
                // A row of 12000 bytes is exactly 1500 words of eight, so no tail is left unread.
                for (size_t i = 0; i + 8 <= photoStride; i += 8) {
                    uint64_t v;
                    std::memcpy(&v, r + i, 8);
                    acc ^= v;
                }
            }
            sink ^= acc;
        });
    });
    // The last column sets each path against Qt's fastest operation of the same kind: nearest
    // paths against the faster of fast drawImage and fast scaled, smoothing paths (area average,
    // resampler) against the faster of smooth drawImage and smooth scaled.
    const double qtNearest = std::min(qtFast, qtScaled), qtSmoothest = std::min(qtSmooth, qtScaledSmooth);
    std::printf("%-58s %9s | %8s %8s %8s %8s %8s | %8s\n", "ours", "ms", "/dI fast", "/dI smth", "/scaled", "/sc smth",
                "/floor", "/kind");
    // With text, only the rows whose name holds it (for profiling).
    const char* only = argc > 3 ? argv[3] : nullptr;
    // The row's name selects the last column's baseline: names holding HALFTONE or resample are
    // set against Qt's smooth figure, the others against the nearest one. Renaming a row can
    // therefore change its result.
    auto print = [&](const char* what, double ours) {
        const bool smooth = std::strstr(what, "HALFTONE") || std::strstr(what, "resample");
        std::printf("%-58s %9.2f | %8.2f %8.2f %8.2f %8.2f %8.2f | %8.2f\n", what, ours, ours / qtFast, ours / qtSmooth,
                    ours / qtScaled, ours / qtScaledSmooth, ours / floorRead,
                    ours / (smooth ? qtSmoothest : qtNearest));
    };
    // The filter is tested before timing, so a row left out costs nothing. The match is
    // case-sensitive.
    auto row = [&](const char* what, const std::function<void()>& f) {
        if (!only || std::strstr(what, only)) print(what, best(runs, f));
    };
    // Calls print directly, so this row appears whatever the filter says.
    print("floor: the photo read once, rows over the row pool", floorRead);
    row("Draw COLORONCOLOR (tiles)", [&] { photo->Draw(&view.dc, rc, SRCCOPY, FALSE); });
    SetStretchBltMode(view.dc, COLORONCOLOR);
    row("DrawDibTiled COLORONCOLOR, one transfer",
        [&] { DrawDibTiled(&view.dc, 0, 0, 1000, 750, photo->GetHeader(), SRCCOPY, TRUE); });
    // The mode stays on the DC. The StretchDIBits rows below name no mode themselves and take the
    // one set here, so the order of these lines matters.
    SetStretchBltMode(view.dc, HALFTONE);
    row("DrawDibTiled HALFTONE (tiles)",
        [&] { DrawDibTiled(&view.dc, 0, 0, 1000, 750, photo->GetHeader(), SRCCOPY, FALSE); });
    row("DrawDibForOutput (reduce, bands, HALFTONE)",
        [&] { DrawDibForOutput(photo.get(), &view.dc, rc, rc, 2, FALSE); });
    {
        // The same photo as 32-bit pixels and as palette indices, area averaged in one transfer.
        std::vector<BYTE> dib32(40 + (size_t)4000 * 4 * 3000), dib8(40 + 1024 + (size_t)4000 * 3000);
        const BITMAPINFOHEADER h32{40, 4000, 3000, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        const BITMAPINFOHEADER h8{40, 4000, 3000, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
        std::memcpy(dib32.data(), &h32, 40);
        std::memcpy(dib8.data(), &h8, 40);
        // Entry 100 becomes 100, 44, 155, since 300 wraps to 44.
        for (int i = 0; i < 256; ++i) {
            const BYTE q[4] = {BYTE(i), BYTE(i * 3), BYTE(255 - i), 0};
            std::memcpy(dib8.data() + 40 + 4 * i, q, 4);
        }
        for (int y = 0; y < 3000; ++y)
            for (int x = 0; x < 4000; ++x) {
                const BYTE* p = photoBits + (size_t)y * photoStride + 3 * (size_t)x;
                BYTE* q = dib32.data() + 40 + ((size_t)y * 4000 + x) * 4;
                q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = 0;
                // The photo's blue byte serves as the palette index, so every value from 0 to 255
                // has an entry.
                dib8[40 + 1024 + (size_t)y * 4000 + x] = p[0];
            }
        row("StretchDIBits HALFTONE from 32 bits, one transfer", [&] {
            StretchDIBits(view.dc, 0, 0, 1000, 750, 0, 0, 4000, 3000, dib32.data() + 40,
                          (const BITMAPINFO*)dib32.data(), DIB_RGB_COLORS, SRCCOPY);
        });
        row("StretchDIBits HALFTONE from 8 bits (palette), one transfer", [&] {
            StretchDIBits(view.dc, 0, 0, 1000, 750, 0, 0, 4000, 3000, dib8.data() + 40 + 1024,
                          (const BITMAPINFO*)dib8.data(), DIB_RGB_COLORS, SRCCOPY);
        });
    }
    // The new picture is freed inside the timed call, so its allocation and release both count.
    row("StretchTo 1000x750 (nearest)", [&] { std::unique_ptr<CPictureInfo> s(photo->StretchTo(1000, 750, FALSE)); });
    row("StretchTo 1000x750 tiled (nearest)",
        [&] { std::unique_ptr<CPictureInfo> s(photo->StretchTo(1000, 750, TRUE)); });

    HMODULE quorvane = nullptr;
#ifdef ORVIK_QUORVANE_PATH
    quorvane = LoadLibrary(ORVIK_QUORVANE_PATH);
#endif
    SetResampleModule(quorvane);
    if (GetResampleProc()) {
        row("Draw through Quorvane (resampler)", [&] { photo->Draw(&view.dc, rc, SRCCOPY, TRUE); });
        row("Scale with resample (Quorvane)", [&] {
            std::unique_ptr<CPictureInfo> s(photo->Scale(SIZE{1000, 750}, TRUE));
        });
    } else {
        std::printf("resampler not found: its figures are left out\n");
    }
    // Module and procedure are cleared before the nearest Scale row, and before the library is
    // freed on either way out.
    SetResampleModule(nullptr);
    SetResampleProc(nullptr);
    row("Scale (nearest)", [&] { std::unique_ptr<CPictureInfo> s(photo->Scale(SIZE{1000, 750}, FALSE)); });

    // The comparisons below print through report, which knows no filter, so a filtered run ends
    // here.
    if (only) {
        if (quorvane) FreeLibrary(quorvane);
        return 0;
    }

    // The transparent pair over an A4 page at 300 dpi.
    const int PW = 2480, PH = 3508;
    // A checkerboard of 64-pixel squares: (70, 10) gives 1 + 0, inside; (70, 70) gives 1 + 1,
    // outside.
    auto inside = [](int x, int y) { return ((x / 64) + (y / 64)) & 1; };
    CMaskedPicture pair;
    // The picture is white outside the squares and the mask is white inside them; the OR and AND
    // steps below depend on exactly this pairing.
    pair.SetParts(picture24(PW, PH,
                            [&](int x, int y, BYTE* p) {
                                bool in = inside(x, y);
                                p[0] = in ? BYTE(x) : 255;
                                p[1] = in ? BYTE(y) : 255;
                                p[2] = in ? BYTE(x + y) : 255;
                            }),
                  picture24(PW, PH, [&](int x, int y, BYTE* p) { p[0] = p[1] = p[2] = inside(x, y) ? 255 : 0; }));
    Target page(PW, PH);
    QImage qpage = page.image();
    QImage qimage = qtView(*pair.GetImage()), qmask = qtView(*pair.GetMask());
    const RECT a4{0, 0, PW, PH};
    double ours = best(runs, [&] { pair.Draw(&page.dc, a4, a4, FALSE); });
    double qt = best(runs, [&] {
        QPainter p(&qpage);
        // The order matters. OR with the mask turns the squares white, and AND with the picture
        // then leaves the picture there; elsewhere OR 0 and AND 255 keep the page as it was.
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(0, 0, qmask);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(0, 0, qimage);
    });
    report("masked picture pair 2480x3508/24 over A4 at 300 dpi", ours, qt);

    // The same pair stretched from half size (pictures placed on a page).
    CMaskedPicture half;
    // 2480 x 3508 halves evenly to 1240 x 1754, so drawing it over the page doubles both axes.
    half.SetParts(pair.GetImage()->StretchTo(PW / 2, PH / 2, FALSE), pair.GetMask()->StretchTo(PW / 2, PH / 2, FALSE));
    QImage qhi = qtView(*half.GetImage()), qhm = qtView(*half.GetMask());
    ours = best(runs, [&] { half.Draw(&page.dc, a4, a4, FALSE); });
    qt = best(runs, [&] {
        QPainter p(&qpage);
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(QRect(0, 0, PW, PH), qhm);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(QRect(0, 0, PW, PH), qhi);
    });
    report("masked pair 1240x1754 stretched over A4 at 300 dpi", ours, qt);

    // A window region from a 1024 x 768 skin picture with a transparent colour.
    std::unique_ptr<CPictureInfo> skin(picture24(1024, 768, [](int x, int y, BYTE* p) {
        int dx = x - 512, dy = y - 384;
        // The ellipse reaches 360 pixels up and down but 720 sideways, so the picture's edges cut
        // it off at 512. The second test punches out 40-pixel squares, for example at (280, 0),
        // where 7 + 0 divides by 7. Everything outside gets the colour handed to CreateRegion
        // below.
        bool in = dx * dx / 4 + dy * dy < 360 * 360 / 1 && !((x / 40 + y / 40) % 7 == 0);
        p[0] = in ? 80 : 255;
        p[1] = in ? 90 : 0;
        p[2] = in ? 100 : 255;
    }));
    // Deleting the region within the call keeps handles from piling up over the runs.
    ours = best(runs, [&] { DeleteObject(skin->CreateRegion(RGB(255, 0, 255), RGB(16, 16, 16))); });
    QImage qskin = qtView(*skin).copy();
    // Qt gets there in three steps, mask image, bitmap and region, and all three are timed.
    qt = best(runs, [&] {
        QImage m = qskin.createMaskFromColor(qRgb(255, 0, 255), Qt::MaskOutColor);
        QRegion r(QBitmap::fromImage(m));
        (void)r;
    });
    report("CreateRegion 1024x768 skin picture", ours, qt);
    if (quorvane) FreeLibrary(quorvane);
    return 0;
}
