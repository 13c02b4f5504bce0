// Repainting the picture editing view: a 4000 x 3000 photo in a 1024 x 768 view at zoom 40, 100
// and 175, the whole view and a quarter of it, beside QPainter drawing the same part of the photo
// scaled onto a QImage.
#include "editor/PictureView.h"
#include "pictures/EffProject.h"
#include "platform/Afx.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "plugins/common/PictureInfo.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// The lookup lambda in main captures nothing, so it reaches the project, a local of main, through
// this pointer.
CEffProject* g_project = nullptr;

// Returns the shortest run in milliseconds. Other load on the machine can only lengthen a run, so
// the minimum is the least disturbed figure.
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

// Computes a channel from its position alone, so the view's photo and QPainter's source get equal
// pixels without sharing a buffer. For x 100, y 50, c 0: 300 + 250 + ((100 ^ 50) & 31 = 22) = 572,
// which wraps to 60.
BYTE photoValue(int x, int y, int c) { return BYTE((x * (3 + c) + y * (5 - c) + ((x ^ y) & 31)) & 255); }

CPictureInfo* photo(int w, int h)
{
    // DIB rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16,
    // while 4000 needs exactly 12000.
    const DWORD stride = DWORD(w * 3 + 3) & ~3u;
    auto* pic = new CPictureInfo;
    BYTE* p = pic->Alloc(40 + stride * DWORD(h));
    BITMAPINFOHEADER bi{40, w, h, 1, 24, BI_RGB, stride * DWORD(h), 0, 0, 0, 0};
    std::memcpy(p, &bi, 40);
    for (int y = 0; y < h; ++y) {
        // A positive height in the header means bottom-up rows, so y = 0 goes into the last row in
        // memory, right at the end of the block.
        BYTE* row = p + 40 + size_t(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) row[3 * x + c] = photoValue(x, y, c);
    }
    return pic;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int W = 4000, H = 3000, VW = 1024, VH = 768;
    CEffProject project;
    project.SetPicture(photo(W, H));
    project.SetPreview(photo(W, H));
    g_project = &project;
    CPictureView::SetProjectLookup([] { return g_project; });

    // The same 24-bit pixels as the photo the view draws.
    QImage source(W, H, QImage::Format_RGB888);
    for (int y = 0; y < H; ++y) {
        uchar* row = source.scanLine(y);
        // RGB888 stores red first and the DIB blue first; 2 - c swaps the order so that both
        // photos show the same colours.
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c) row[3 * x + c] = photoValue(x, y, 2 - c);
    }
    QImage target(VW, VH, QImage::Format_RGB32);

    CWnd parent;
    parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, VW, VH, nullptr, nullptr);
    auto* view = new CPictureView;
    view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, VW, VH), &parent, 1);

    // For profiling: "--profile <zoom>" repaints the whole view at that zoom many times and ends.
    if (argc == 3 && std::strcmp(argv[1], "--profile") == 0) {
        view->SendMessage(WM_SETZOOM, 0, std::atoi(argv[2]));
        view->ScrollTo(300, 200);
        // RDW_UPDATENOW paints before the call returns. With invalidation alone, the repeated
        // requests would merge into a single later paint.
        for (int i = 0; i < 5000; ++i) view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        parent.DestroyWindow();
        CPictureView::SetProjectLookup(nullptr);
        return 0;
    }

    double worst = 0;
    for (int zoom : {40, 100, 175}) {
        view->SendMessage(WM_SETZOOM, 0, zoom);
        view->ScrollTo(300, 200);
        for (bool quarter : {false, true}) {
            // The quarter is half the width and half the height, 512 x 384 at the top left.
            CRect part(0, 0, quarter ? VW / 2 : VW, quarter ? VH / 2 : VH);
            double ours = best(15, [&] { view->RedrawWindow(&part, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
            // The same picture part, scaled to the same place.
            CPoint scroll = view->GetScrollPosition();
            CRect m = view->GetMargins();
            // Uses the scroll position and margins the view reports, not the 300, 200 asked for.
            // At zoom 40 the photo covers 1600 x 1200, at 175 it covers 7000 x 5250.
            QRectF dst(m.left - scroll.x, m.top - scroll.y, W * zoom / 100.0, H * zoom / 100.0);
            double qt = best(15, [&] {
                QPainter qp(&target);
                // Limits QPainter to the rectangle the view is asked to repaint; the fill and the
                // photo below both reach beyond it.
                qp.setClipRect(QRect(part.left, part.top, part.Width(), part.Height()));
                qp.fillRect(target.rect(), QColor(197, 196, 195));
                qp.drawImage(dst, source);
            });
            // The view's own drawing into a memory bitmap, without the window system's repaint.
            CDC mem;
            mem.CreateCompatibleDC(nullptr);
            CBitmap bm;
            bm.CreateCompatibleBitmap(&mem, part.Width(), part.Height());
            CBitmap* old = mem.SelectObject(&bm);
            CRect box = part;
            // DrawArea gets the part moved by the scroll position: the quarter scrolled by 300,
            // 200 becomes 300, 200 to 812, 584.
            box.OffsetRect(scroll);
            double drawing = best(15, [&] {
                view->OnPrepareDC(&mem);
                view->DrawArea(&mem, box);
            });
            // The bitmap must leave the DC first: bm is declared after mem and so is destroyed
            // before it, and GDI doesn't delete a bitmap that is still selected.
            mem.SelectObject(old);
            double ratio = ours / qt;
            worst = std::max(worst, ratio);
            std::printf("zoom %3d %-7s repaint %7.2f ms (drawing alone %6.2f ms)   QPainter %7.2f ms   ratio %.2f\n",
                        zoom, quarter ? "quarter" : "whole", ours, drawing, qt, ratio);
        }
    }
    // The limit is only printed; the exit code is 0 whatever the ratio.
    std::printf("worst ratio %.2f (at most 1.2 wanted)\n", worst);
    // The window goes while the lookup still finds a project, and the lookup is cleared before the
    // project leaves scope.
    parent.DestroyWindow();
    CPictureView::SetProjectLookup(nullptr);
    return 0;
}
