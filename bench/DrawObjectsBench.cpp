// A page of 200 mixed shapes (a quarter turned, a quarter with gradients, some grouped) drawn at
// 100 % through the page's drawing and at 300 dpi through the printer renderers, each against
// QPainter drawing the same shapes on a QImage in the same run.
#include "drawing/DrawGroup.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiSurface.h"
#include "project/XmlPage.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Shape {
    int kind;  // 0 rectangle, 1 round rectangle, 2 ellipse, 3 line, 4 polygon
    CRect r;
    int angle;
    bool gradient;
};

std::vector<Shape> shapes()
{
    std::vector<Shape> v;
    for (int i = 0; i < 200; ++i) {
        const int x = 40 + (i % 10) * 200, y = 40 + (i / 10) * 140;
        v.push_back({i % 5, CRect(x, y, x + 160 - (i % 3) * 20, y + 110 - (i % 4) * 10), i % 4 == 1 ? 300 + 10 * i : 0, i % 4 == 2});
    }
    return v;
}

void buildPage(CXmlPage& page, const std::vector<Shape>& v)
{
    CDrawObjList group;
    for (size_t i = 0; i < v.size(); ++i) {
        const Shape& s = v[i];
        CDrawObj* o;
        if (s.kind == 4) {
            auto* p = new CDrawPoly(CRect(0, 0, 0, 0));
            p->AddPoint(CPoint(s.r.left, s.r.bottom));
            p->AddPoint(CPoint((s.r.left + s.r.right) / 2, s.r.top));
            p->AddPoint(CPoint(s.r.right, s.r.bottom));
            o = p;
        } else {
            auto* r = new CDrawRect(s.r);
            r->SetShape(s.kind);
            r->SetAngle(s.angle);
            o = r;
        }
        o->SetBorderWidth(3);
        o->SetFillColor(RGB(40 + i % 200, 120, 200));
        if (s.gradient) o->SetFillEffect(CFillEffectInfo(1 + int(i % 2), RGB(255, 0, 0), RGB(0, 0, 255)));
        if (i % 20 < 3) {
            group.AddTail(o);
            if (group.GetCount() == 3) {
                page.AddObject(new CDrawGroup(group));
                group.RemoveAll();
            }
        } else {
            page.AddObject(o);
        }
    }
}

void qtShapes(QPainter& p, const std::vector<Shape>& v, double scale)
{
    p.scale(scale, scale);
    for (size_t i = 0; i < v.size(); ++i) {
        const Shape& s = v[i];
        QPainterPath path;
        const QRectF r(s.r.left, s.r.top, s.r.Width(), s.r.Height());
        switch (s.kind) {
        case 0: path.addRect(r); break;
        case 1: path.addRoundedRect(r, 5, 5); break;
        case 2: path.addEllipse(r); break;
        case 3: path.moveTo(r.topLeft()); path.lineTo(r.bottomRight()); break;
        default: path.moveTo(r.bottomLeft()); path.lineTo(r.center().x(), r.top()); path.lineTo(r.bottomRight()); path.closeSubpath(); break;
        }
        p.save();
        p.translate(r.center());
        p.rotate(-s.angle / 10.0);
        p.translate(-r.center());
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); // wide pens end and join round
        if (s.gradient) {
            QLinearGradient g(r.topLeft(), i % 2 ? r.topRight() : r.bottomLeft());
            g.setColorAt(0, Qt::blue);
            g.setColorAt(1, Qt::red);
            p.setClipPath(path);
            p.fillRect(r, g);
            p.setClipping(false);
            p.setBrush(Qt::NoBrush);
        } else {
            p.setBrush(QColor(40 + int(i % 200), 120, 200));
        }
        p.drawPath(path);
        p.restore();
    }
}

// The fastest of the runs after a warm-up: the machine may be shared.
template <class F>
double millis(F f, int runs)
{
    f();
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const std::vector<Shape> v = shapes();
    CXmlPage page;
    buildPage(page, v);

    // 100 %: one page unit, one pixel.
    const int w = 2100, h = 2970;
    std::vector<uint32_t> pixels(size_t(w) * h);
    GdiSurfaceDesc d;
    d.pixels = pixels.data();
    d.width = w;
    d.height = h;
    d.stride = 4 * w;
    CDC screen;
    screen.Attach(CreateSurfaceDC(d));
    const double ours = millis([&] { std::fill(pixels.begin(), pixels.end(), 0xFFFFFFFFu); page.Draw(&screen, CRect(0, 0, w, h)); }, 15);
    QImage image(w, h, QImage::Format_RGB32);
    const double qt = millis([&] { image.fill(Qt::white); QPainter p(&image); qtShapes(p, v, 1.0); }, 15);
    std::printf("100 %%:   DrawContent %.1f ms, QPainter %.1f ms, ratio %.2f\n", ours, qt, ours / qt);

    // 300 dpi on a printer band covering the whole page.
    const int pw = w * 300 / 254, ph = h * 300 / 254;
    std::vector<uint32_t> band(size_t(pw) * ph);
    d.pixels = band.data();
    d.width = pw;
    d.height = ph;
    d.stride = 4 * pw;
    d.technology = DT_RASPRINTER;
    d.dpiX = d.dpiY = 300;
    CDC printer;
    printer.Attach(CreateSurfaceDC(d));
    auto toDevice = [](const CRect& r) { return CRect(r.left * 300 / 254, r.top * 300 / 254, r.right * 300 / 254, r.bottom * 300 / 254); };
    const double print = millis([&] {
        std::fill(band.begin(), band.end(), 0xFFFFFFFFu);
        for (POSITION pos = page.GetObjects().GetHeadPosition(); pos;) {
            CDrawObj* o = page.GetObjects().GetNext(pos);
            if (auto* r = dynamic_cast<CDrawRect*>(o)) {
                CRect dev = toDevice(r->GetPosition());
                r->DrawForPrint(&printer, &dev);
            } else if (auto* p = dynamic_cast<CDrawPoly*>(o)) {
                p->DrawForPrint(&printer, nullptr, 0, 0, 0, 0);
            } else {
                const int saved = printer.SaveDC();
                printer.SetMapMode(MM_ANISOTROPIC);
                printer.SetWindowExt(254, 254);
                printer.SetViewportExt(300, 300);
                o->Draw(CRect(0, 0, w, h), &printer);
                printer.RestoreDC(saved);
            }
        }
    }, 15);
    QImage big(pw, ph, QImage::Format_RGB32);
    const double qtPrint = millis([&] { big.fill(Qt::white); QPainter p(&big); qtShapes(p, v, 300.0 / 254); }, 15);
    std::printf("300 dpi: printer renderers %.1f ms, QPainter %.1f ms, ratio %.2f\n", print, qtPrint, print / qtPrint);
    ::DeleteDC(screen.Detach());
    ::DeleteDC(printer.Detach());
    return 0;
}
