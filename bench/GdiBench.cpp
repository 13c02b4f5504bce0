// GDI blits against Qt's nearest operations on the same pictures, in one run.
#include "platform/gdi/Gdi.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// Keeps the shortest run, in milliseconds, since other load on the machine can only lengthen a
// run.
double best(int runs, const std::function<void()>& f)
{
    double b = 1e30;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        b = std::min(b, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return b;
}

// A memory DC with its DIB section selected. The section owns the memory behind bits, so the
// pointer and each QImage laid over it are good only while bm exists.
struct Section
{
    HDC dc;
    HBITMAP bm;
    void* bits;
};

// The height is positive, so bits starts with the bottom row. An image size of 0 is allowed in the
// header for BI_RGB.
Section section(int w, int h, int bpp)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, WORD(bpp), BI_RGB, 0, 0, 0, 0, 0};
    Section s;
    s.dc = CreateCompatibleDC(nullptr);
    s.bm = CreateDIBSection(s.dc, &bmi, DIB_RGB_COLORS, &s.bits, nullptr, 0);
    // From here on, drawing into the DC changes the memory at bits.
    SelectObject(s.dc, s.bm);
    return s;
}

// A ratio above 1 means that GDI took longer than Qt.
void report(const char* what, double gdi, double qt)
{
    std::printf("%-46s GDI %8.2f ms   Qt %8.2f ms   ratio %.2f\n", what, gdi, qt, gdi / qt);
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int runs = 5;

    // A 4000 x 3000 24-bit picture with detail.
    const int W = 4000, H = 3000;
    // Rounded up to four bytes as a DIB needs; 4000 pixels give 12000, which is already a
    // multiple.
    int stride = ((W * 3 + 3) / 4) * 4;
    std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + size_t(stride) * H);
    // Header and pixels share one buffer, so the BITMAPINFO pointer taken below describes the same
    // picture. At 24 bits no colour table follows the header.
    auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    *bih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), W, H, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    uint8_t* bits = dib.data() + sizeof(BITMAPINFOHEADER);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = bits + size_t(y) * stride + 3 * x;
            p[0] = uint8_t(x ^ y);
            p[1] = uint8_t(x * 3 + y);
            p[2] = uint8_t(y * 5 - x);
        }
    // The QImage doesn't copy the pixels, so dib must stay alive and keep its size while it is in
    // use.
    QImage qsrc(bits, W, H, stride, QImage::Format_BGR888); // same bytes, top-down view
    Section dst = section(1000, 750, 24);
    auto* bmi = reinterpret_cast<BITMAPINFO*>(dib.data());
    // Each GDI mode is paired with the Qt transformation closest to it: dropping pixels with the
    // fast one, averaging with the smooth one. At a quarter of the size each way, a target pixel
    // stands for 4 x 4 source pixels.
    for (int mode : {COLORONCOLOR, HALFTONE}) {
        SetStretchBltMode(dst.dc, mode);
        double g =
            best(runs, [&] { StretchDIBits(dst.dc, 0, 0, 1000, 750, 0, 0, W, H, bits, bmi, DIB_RGB_COLORS, SRCCOPY); });
        // Qt creates a new image in each run, while GDI writes into the existing section.
        double q = best(runs, [&] {
            QImage r = qsrc.scaled(1000, 750, Qt::IgnoreAspectRatio,
                                   mode == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
            (void)r;
        });
        report(mode == HALFTONE ? "StretchDIBits 4000x3000/24 -> 1000x750 HALFTONE"
                                : "StretchDIBits 4000x3000/24 -> 1000x750 COLORONCOLOR",
               g, q);
    }

    // The transparent pair over an A4 page at 300 dpi.
    const int PW = 2480, PH = 3508;
    // Rows of 32-bit pixels need no padding, so each section can be filled as one array with index
    // y * PW + x.
    Section page = section(PW, PH, 32), mask = section(PW, PH, 32), image = section(PW, PH, 32);
    auto* m = static_cast<uint32_t*>(mask.bits);
    auto* im = static_cast<uint32_t*>(image.bits);
    for (size_t i = 0; i < size_t(PW) * PH; ++i) {
        // A chessboard of 64-pixel squares: pixel (70, 10) gives 1 + 0 and is inside, (70, 70)
        // gives 1 + 1 and is outside.
        bool inside = ((i % PW) / 64 + (i / PW) / 64) & 1;
        m[i] = inside ? 0xFFFFFF : 0;
        im[i] = inside ? uint32_t(i * 2654435761u) & 0xFFFFFF : 0xFFFFFF;
    }
    std::fill_n(static_cast<uint32_t*>(page.bits), size_t(PW) * PH, 0x3366CCu);
    // The mask must come first. Inside, page 0x3366CC OR white is white, and AND then leaves the
    // picture's pixel; outside, OR black and AND white leave the page as it was. Repeating the
    // pair gives the same page, so the runs are alike.
    double g = best(runs, [&] {
        BitBlt(page.dc, 0, 0, PW, PH, mask.dc, 0, 0, SRCPAINT);
        BitBlt(page.dc, 0, 0, PW, PH, image.dc, 0, 0, SRCAND);
    });
    // These images lie over the sections' own memory, so Qt draws onto the very page GDI has just
    // drawn on.
    QImage qpage(static_cast<uchar*>(page.bits), PW, PH, PW * 4, QImage::Format_RGB32);
    QImage qmask(static_cast<uchar*>(mask.bits), PW, PH, PW * 4, QImage::Format_RGB32);
    QImage qimg(static_cast<uchar*>(image.bits), PW, PH, PW * 4, QImage::Format_RGB32);
    double q = best(runs, [&] {
        QPainter p(&qpage);
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(0, 0, qmask);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(0, 0, qimg);
    });
    report("mask SRCPAINT + image SRCAND, A4 at 300 dpi", g, q);

    // Stretching the pair onto the page (the path pictures take to print bands).
    Section smallMask = section(1240, 1754, 32), smallImg = section(1240, 1754, 32);
    // Stays set for the stretches of the small pairs further down too. It matches QPainter, which
    // doesn't smooth scaled images unless told to.
    SetStretchBltMode(page.dc, COLORONCOLOR);
    g = best(runs, [&] {
        StretchBlt(page.dc, 0, 0, PW, PH, smallMask.dc, 0, 0, 1240, 1754, SRCPAINT);
        StretchBlt(page.dc, 0, 0, PW, PH, smallImg.dc, 0, 0, 1240, 1754, SRCAND);
    });
    QImage qsm(static_cast<uchar*>(smallMask.bits), 1240, 1754, 1240 * 4, QImage::Format_RGB32);
    QImage qsi(static_cast<uchar*>(smallImg.bits), 1240, 1754, 1240 * 4, QImage::Format_RGB32);
    q = best(runs, [&] {
        QPainter p(&qpage);
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(QRect(0, 0, PW, PH), qsm);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(QRect(0, 0, PW, PH), qsi);
    });
    report("stretched pair 1240x1754 -> A4 at 300 dpi", g, q);

    // Small stretches, as cliparts on a screen page: a 24-bit 200 x 200 pair at 130 x 130, a
    // thousand times (what the row pool and the column maps cost to start up shows here).
    std::vector<uint8_t> pair[2];
    // Picture 0 is the mask and picture 1 the image that is ANDed over it.
    for (int k = 0; k < 2; ++k) {
        const int ps = 200 * 3; // no padding
        pair[k].resize(sizeof(BITMAPINFOHEADER) + size_t(ps) * 200);
        *reinterpret_cast<BITMAPINFOHEADER*>(pair[k].data()) =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 200, 200, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        // The mask gets stripes 24 bytes (8 pixels) wide. One row further adds 1 to the first
        // quotient and 25 to the second, an even sum, so the rows are alike: byte 48 gives 0 + 2
        // and black, byte 72 gives 0 + 3 and white, byte 648 gives 1 + 27 and black again.
        for (size_t i = sizeof(BITMAPINFOHEADER); i < pair[k].size(); ++i)
            pair[k][i] = uint8_t(k ? i * 7 : ((i / 600 + i / 24) & 1) * 255);
    }
    auto pairBits = [&](int k) { return pair[k].data() + sizeof(BITMAPINFOHEADER); };
    auto pairInfo = [&](int k) { return reinterpret_cast<const BITMAPINFO*>(pair[k].data()); };
    g = best(runs, [&] {
        for (int i = 0; i < 1000; ++i) {
            // Scatters the targets and keeps them wholly on the page: x stays below 2350 and y
            // below 3378. For i = 100 they are 1350 and 1922. The Qt loop uses the same formula
            // and so the same places.
            const int x = (i * 37) % (PW - 130), y = (i * 53) % (PH - 130);
            StretchDIBits(page.dc, x, y, 130, 130, 0, 0, 200, 200, pairBits(0), pairInfo(0), DIB_RGB_COLORS, SRCPAINT);
            StretchDIBits(page.dc, x, y, 130, 130, 0, 0, 200, 200, pairBits(1), pairInfo(1), DIB_RGB_COLORS, SRCAND);
        }
    });
    // Flipped because the DIB rows are bottom-up, and converted to the page's format once, outside
    // the timing. GDI reads the 24-bit rows anew in each call.
    const QImage qpm =
        QImage(pairBits(0), 200, 200, 600, QImage::Format_BGR888).mirrored().convertToFormat(QImage::Format_RGB32);
    const QImage qpi =
        QImage(pairBits(1), 200, 200, 600, QImage::Format_BGR888).mirrored().convertToFormat(QImage::Format_RGB32);
    q = best(runs, [&] {
        // One painter serves all thousand pairs; only the composition mode changes between mask
        // and image.
        QPainter p(&qpage);
        for (int i = 0; i < 1000; ++i) {
            const int x = (i * 37) % (PW - 130), y = (i * 53) % (PH - 130);
            p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            p.drawImage(QRect(x, y, 130, 130), qpm);
            p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p.drawImage(QRect(x, y, 130, 130), qpi);
        }
    });
    report("1000 small pairs 200x200/24 -> 130x130", g, q);
    // The ratios are only printed; no limit decides the exit code.
    return 0;
}
