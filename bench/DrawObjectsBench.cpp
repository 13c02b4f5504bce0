// A page of 200 mixed objects (a third of them texts: plain, justified, turned, with effects and
// round; of the shapes a quarter turned, a quarter with gradients, some grouped) drawn at 100 %
// through the page's drawing and at 300 dpi through the printer renderers, each against QPainter
// drawing the same objects on a QImage in the same run; once with the justified texts and once
// with those drawn plain (each fit builds up to about 200 fonts).
#include "drawing/DrawGroup.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiSurface.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <vector>

namespace {

struct Shape
{
    // 0 rectangle, 1 round rectangle, 2 ellipse, 3 line, 4 polygon; texts: 5 plain, 6 justified,
    // 7 turned, 8 with shadow and strike-through, 9 round
    int kind;
    CRect r;
    int angle;
    bool gradient;
};

const char* const kTexts[] = {"Hier bitte Text eingeben", "Grüße aus Köln", "Zwei Zeilen\r\nText", "Rund um die Welt"};

std::vector<Shape> shapes(bool withJustified)
{
    std::vector<Shape> v;
    for (int i = 0; i < 200; ++i) {
        const int x = 40 + (i % 10) * 200, y = 40 + (i / 10) * 140;
        const CRect r(x, y, x + 160 - (i % 3) * 20, y + 110 - (i % 4) * 10);
        if (i % 3 == 0) {
            int kind = 5 + (i / 3) % 5;
            if (kind == 6 && !withJustified) kind = 5;
            v.push_back({kind, kind == 9 ? CRect(x, y, x + 180, y + 130) : r, kind == 7 ? 300 + 10 * i : 0, false});
            continue;
        }
        v.push_back({i % 5, r, i % 4 == 1 ? 300 + 10 * i : 0, i % 4 == 2});
    }
    return v;
}

CDrawObj* makeText(const Shape& s, size_t i)
{
    const CString text = kTexts[i % 4];
    if (s.kind == 9) {
        auto* t = new CDrawRoundText(s.r, text);
        t->SetFontHeight(-30);
        return t;
    }
    auto* t = new CDrawText(s.r, text);
    t->SetFontHeight(-40);
    t->SetTextColor(RGB(0, 0, 128));
    if (s.kind == 6) t->SetJustified(true);
    if (s.kind == 7) t->SetAngle(s.angle);
    if (s.kind == 8) t->SetTextEffect(0x41);
    return t;
}

void buildPage(CXmlPage& page, const std::vector<Shape>& v)
{
    CDrawObjList group;
    for (size_t i = 0; i < v.size(); ++i) {
        const Shape& s = v[i];
        CDrawObj* o;
        if (s.kind >= 5) {
            page.AddObject(makeText(s, i));
            continue;
        }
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

// The texts as QPainter draws them: the same face and size, turned by a transform, wrapped into
// the rectangle; the round text one character at a time around the circle.
void qtText(QPainter& p, const Shape& s, size_t i)
{
    const QString text = QString::fromUtf8(kTexts[i % 4]);
    const QRectF r(s.r.left, s.r.top, s.r.Width(), s.r.Height());
    QFont f("Liberation Sans");
    f.setBold(true);
    f.setPixelSize(s.kind == 9 ? 35 : 46);
    p.setFont(f);
    p.save();
    if (s.kind == 9) {
        const QPointF c = r.center();
        const double radius = std::min(r.width(), r.height()) / 2;
        QFontMetricsF fm(f);
        double a = -fm.horizontalAdvance(text) / radius / 2;
        p.setPen(Qt::black);
        for (QChar ch : text) {
            p.save();
            p.translate(c);
            p.rotate(a * 180 / M_PI);
            p.drawText(QPointF(0, -radius + fm.ascent()), QString(ch));
            p.restore();
            a += fm.horizontalAdvance(ch) / (radius - fm.height());
        }
        p.restore();
        return;
    }
    p.translate(r.center());
    p.rotate(-s.angle / 10.0);
    p.translate(-r.center());
    p.setClipRect(r);
    if (s.kind == 8) {
        p.setPen(QColor(192, 192, 192));
        p.drawText(r.translated(3, 3), Qt::AlignCenter | Qt::TextWrapAnywhere, text);
    }
    p.setPen(QColor(128, 0, 0));
    p.drawText(r, Qt::AlignCenter | Qt::TextWrapAnywhere, text);
    if (s.kind == 8) p.fillRect(QRectF(r.left(), r.center().y(), r.width(), 3), QColor(128, 0, 0));
    p.restore();
}

void qtShapes(QPainter& p, const std::vector<Shape>& v, double scale)
{
    p.scale(scale, scale);
    for (size_t i = 0; i < v.size(); ++i) {
        const Shape& s = v[i];
        if (s.kind >= 5) {
            qtText(p, s, i);
            continue;
        }
        QPainterPath path;
        const QRectF r(s.r.left, s.r.top, s.r.Width(), s.r.Height());
        switch (s.kind) {
        case 0: path.addRect(r); break;
        case 1: path.addRoundedRect(r, 5, 5); break;
        case 2: path.addEllipse(r); break;
        case 3:
            path.moveTo(r.topLeft());
            path.lineTo(r.bottomRight());
            break;
        default:
            path.moveTo(r.bottomLeft());
            path.lineTo(r.center().x(), r.top());
            path.lineTo(r.bottomRight());
            path.closeSubpath();
            break;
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
template <class F> double millis(F f, int runs)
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

void run(bool withJustified, bool textsOnly)
{
    std::vector<Shape> v = shapes(withJustified);
    if (textsOnly) std::erase_if(v, [](const Shape& s) { return s.kind < 5; });
    CXmlProject project;
    CXmlPage page(&project);
    buildPage(page, v);
    std::printf("%s%s:\n", textsOnly ? "the texts alone, " : "",
                withJustified ? "with the justified texts" : "without justified texts");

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
    const double ours = millis(
        [&] {
            std::fill(pixels.begin(), pixels.end(), 0xFFFFFFFFu);
            page.DrawClipped(&screen, CRect(0, 0, w, h));
        },
        15);
    QImage image(w, h, QImage::Format_RGB32);
    const double qt = millis(
        [&] {
            image.fill(Qt::white);
            QPainter p(&image);
            qtShapes(p, v, 1.0);
        },
        15);
    std::printf("  100 %%:   DrawContent %.1f ms, QPainter %.1f ms, ratio %.2f\n", ours, qt, ours / qt);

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
    auto toDevice = [](const CRect& r) {
        return CRect(r.left * 300 / 254, r.top * 300 / 254, r.right * 300 / 254, r.bottom * 300 / 254);
    };
    const double print = millis(
        [&] {
            std::fill(band.begin(), band.end(), 0xFFFFFFFFu);
            for (POSITION pos = page.GetObjects().GetHeadPosition(); pos;) {
                CDrawObj* o = page.GetObjects().GetNext(pos);
                if (auto* r = dynamic_cast<CDrawRect*>(o)) {
                    CRect dev = toDevice(r->GetPosition());
                    r->DrawForPrint(&printer, &dev);
                } else if (auto* p = dynamic_cast<CDrawPoly*>(o)) {
                    p->DrawForPrint(&printer, nullptr, 0, 0, 0, 0);
                } else if (auto* t = dynamic_cast<CDrawText*>(o)) {
                    CRect dev = toDevice(t->GetPosition());
                    t->DrawForPrint(&printer, &dev, 0, 0, 1.0, 1.0, CRect(0, 0, pw, ph), 0);
                } else {
                    const int saved = printer.SaveDC();
                    printer.SetMapMode(MM_ANISOTROPIC);
                    printer.SetWindowExt(254, 254);
                    printer.SetViewportExt(300, 300);
                    o->Draw(CRect(0, 0, w, h), &printer);
                    printer.RestoreDC(saved);
                }
            }
        },
        15);
    QImage big(pw, ph, QImage::Format_RGB32);
    const double qtPrint = millis(
        [&] {
            big.fill(Qt::white);
            QPainter p(&big);
            qtShapes(p, v, 300.0 / 254);
        },
        15);
    std::printf("  300 dpi: printer renderers %.1f ms, QPainter %.1f ms, ratio %.2f\n", print, qtPrint,
                print / qtPrint);
    ::DeleteDC(screen.Detach());
    ::DeleteDC(printer.Detach());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    run(true, false);
    run(false, false);
    run(true, true);
    run(false, true);
    return 0;
}
