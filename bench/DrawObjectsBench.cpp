// A page of 200 mixed objects (a third of them texts: plain, justified, turned, with effects and
// round; of the shapes a quarter turned, a quarter with gradients, some grouped) drawn at 100 %
// through the page's drawing and at 300 dpi through the printer renderers, each against QPainter
// drawing the same objects on a QImage in the same run; once with the justified texts and once
// with those drawn plain (each fit builds up to about 200 fonts). Then the complete page: 200
// objects of every class (shapes, texts, photos with and without stencil, masked cliparts,
// coloured outlines, user fields) over an effected background, as a whole and class by class.
#include "BenchProcess.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiSurface.h"
#include "plugins/common/PictureInfo.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/Clipart.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/Stencil.h"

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
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Shape
{
    // 0 rectangle, 1 round rectangle, 2 ellipse, 3 line, 4 polygon; texts: 5 plain, 6 justified,
    // 7 turned, 8 with shadow and strike-through, 9 round; 10 photo, 11 clipart, 12 outline,
    // 13 user field
    int kind;
    CRect r;
    int angle;
    bool gradient;
    bool stencil = false;
};

enum { kPhoto = 10, kClipart, kOutline, kUserField };
const char* const kFieldText = "Mustermann"; // field 0 of the bench's user record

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

// The complete page: per eight objects three shapes, a text, a photo (every other one with a
// stencil, every third turned), a clipart (every third turned), an outline and a user field.
std::vector<Shape> completePage()
{
    std::vector<Shape> v;
    for (int i = 0; i < 200; ++i) {
        const int x = 40 + (i % 10) * 200, y = 40 + (i / 10) * 140;
        const CRect r(x, y, x + 160 - (i % 3) * 20, y + 110 - (i % 4) * 10);
        const int k = i / 8;
        switch (i % 8) {
        case 3: {
            const int kind = 5 + k % 5;
            v.push_back({kind, kind == 9 ? CRect(x, y, x + 180, y + 130) : r, kind == 7 ? 300 + 10 * i : 0, false});
            break;
        }
        case 4: v.push_back({kPhoto, r, k % 3 == 2 ? 300 + 10 * i : 0, false, k % 2 == 1}); break;
        case 5: v.push_back({kClipart, r, k % 3 == 1 ? 300 + 10 * i : 0, false}); break;
        case 6: v.push_back({kOutline, r, 0, false}); break;
        case 7: v.push_back({kUserField, r, 0, false}); break;
        default: v.push_back({i % 5, r, i % 4 == 1 ? 300 + 10 * i : 0, i % 4 == 2}); break;
        }
    }
    return v;
}

// ---- the pictures of the page, as the program holds them and as QImages --------------------

CPictureInfo* Dib(int w, int h, int bits)
{
    const DWORD stride = DWORD((w * bits / 8 + 3) & ~3);
    const DWORD table = bits == 8 ? 256 * 4 : 0;
    const DWORD size = sizeof(BITMAPINFOHEADER) + table + stride * DWORD(h);
    auto* p = new CPictureInfo;
    BYTE* b = p->Alloc(size);
    std::memset(b, 0, size);
    auto* hdr = reinterpret_cast<BITMAPINFOHEADER*>(b);
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = w;
    hdr->biHeight = h;
    hdr->biPlanes = 1;
    hdr->biBitCount = WORD(bits);
    hdr->biSizeImage = stride * DWORD(h);
    if (bits == 8) {
        auto* t = reinterpret_cast<RGBQUAD*>(b + sizeof(BITMAPINFOHEADER));
        for (int i = 0; i < 256; ++i) t[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    }
    return p;
}

// A picture of w x h from a colour per pixel (top row first), 24 bits, or 8-bit grey.
template <class F> CPictureInfo* Picture(int w, int h, int bits, F colour)
{
    CPictureInfo* p = Dib(w, h, bits);
    const size_t stride = size_t((w * bits / 8 + 3) & ~3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = colour(x, y);
            BYTE* px = p->GetBits() + size_t(h - 1 - y) * stride + size_t(x) * (bits / 8);
            if (bits == 8) {
                px[0] = GetRValue(c);
            } else {
                px[0] = GetBValue(c);
                px[1] = GetGValue(c);
                px[2] = GetRValue(c);
            }
        }
    return p;
}

template <class F> QImage Image(int w, int h, F colourAndAlpha)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, colourAndAlpha(x, y));
    return img;
}

constexpr int kPhotoW = 400, kPhotoH = 300, kClipartSize = 200, kOutlineW = 120, kOutlineH = 90;

COLORREF photoAt(int x, int y) { return RGB(x * 255 / kPhotoW, y * 255 / kPhotoH, 128); }
bool inEllipse(int x, int y, int w, int h)
{
    const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
    return dx * dx + dy * dy <= 1;
}
COLORREF clipartAt(int x, int y)
{
    return inEllipse(x, y, kClipartSize, kClipartSize) ? RGB(220, 40 + x / 2, 40) : RGB(255, 255, 255);
}
// Outlines: on a white margin a frame and a cross of black lines, four areas; the top left one
// coloured.
bool outlineLine(int x, int y)
{
    if (x < 4 || y < 4 || x >= kOutlineW - 4 || y >= kOutlineH - 4) return false;
    return x < 7 || y < 7 || x >= kOutlineW - 7 || y >= kOutlineH - 7 || std::abs(x - kOutlineW / 2) < 2 ||
           std::abs(y - kOutlineH / 2) < 2;
}
const COLORREF kOutlineColour = RGB(250, 200, 0);

struct QtPictures
{
    QImage photo, stencilled, clipart, outline, background;
    QtPictures()
    {
        photo = Image(kPhotoW, kPhotoH, [](int x, int y) {
            const COLORREF c = photoAt(x, y);
            return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        });
        stencilled = Image(kPhotoW, kPhotoH, [](int x, int y) {
            const COLORREF c = photoAt(x, y);
            return inEllipse(x, y, kPhotoW, kPhotoH) ? qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) : 0u;
        });
        clipart = Image(kClipartSize, kClipartSize, [](int x, int y) {
            const COLORREF c = clipartAt(x, y);
            return inEllipse(x, y, kClipartSize, kClipartSize) ? qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) : 0u;
        });
        outline = Image(kOutlineW, kOutlineH, [](int x, int y) {
            if (outlineLine(x, y)) return qRgb(0, 0, 0);
            if (x >= 4 && y >= 4 && x < kOutlineW / 2 && y < kOutlineH / 2)
                return qRgb(GetRValue(kOutlineColour), GetGValue(kOutlineColour), GetBValue(kOutlineColour));
            return 0u;
        });
        background = Image(600, 848, [](int x, int y) { return qRgb(235, 230 - y / 8, 200 + x / 6); });
    }
};

CPictureInfo* backgroundPicture()
{
    return Picture(600, 848, 24, [](int x, int y) { return RGB(235, 230 - y / 8, 200 + x / 6); });
}

class BenchClipart : public CClipart
{
public:
    BenchClipart()
    {
        m_pImage = Picture(kClipartSize, kClipartSize, 24, clipartAt);
        m_pMask = Picture(kClipartSize, kClipartSize, 24, [](int x, int y) {
            return inEllipse(x, y, kClipartSize, kClipartSize) ? RGB(255, 255, 255) : RGB(0, 0, 0);
        });
    }
};

CDrawObj* makePicture(const Shape& s)
{
    if (s.kind == kPhoto) {
        auto* pic = new CPicture;
        pic->SetPictureInfo(Picture(kPhotoW, kPhotoH, 24, photoAt));
        if (s.stencil) {
            auto* stencil = new CStencil;
            stencil->SetPicture(Picture(kPhotoW, kPhotoH, 8, [](int x, int y) {
                return inEllipse(x, y, kPhotoW, kPhotoH) ? RGB(255, 255, 255) : RGB(0, 0, 0);
            }));
            pic->SetStencil(stencil);
        }
        auto* o = new CDrawPicture(s.r, pic);
        o->LoadResources();
        if (s.angle) o->SetAngle(s.angle);
        return o;
    }
    if (s.kind == kClipart) {
        auto* o = new CDrawClipart(s.r, new BenchClipart);
        o->LoadResources();
        if (s.angle) o->SetAngle(s.angle);
        return o;
    }
    if (s.kind == kOutline) {
        auto* outline = new COutline;
        outline->SetPicture(Picture(kOutlineW, kOutlineH, 8, [](int x, int y) {
            return outlineLine(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255);
        }));
        auto* o = new CDrawOutline(s.r, outline);
        o->LoadResources();
        // The top left area, found on the page.
        o->SetAreaColorAt(CPoint(s.r.left + s.r.Width() / 4, s.r.top + s.r.Height() / 4), kOutlineColour);
        return o;
    }
    auto* o = new CDrawUserData(s.r, 0);
    o->SetFontHeight(-40);
    return o;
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
        if (s.kind >= kPhoto) {
            page.AddObject(makePicture(s));
            continue;
        }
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

// Photos, cliparts and outlines as QPainter draws masked pictures: an image with alpha, stretched
// and turned into the rectangle; user fields as a text.
void qtPicture(QPainter& p, const QtPictures& pics, const Shape& s)
{
    const QRectF r(s.r.left, s.r.top, s.r.Width(), s.r.Height());
    if (s.kind == kUserField) {
        QFont f("Liberation Sans");
        f.setBold(true);
        f.setPixelSize(46);
        p.setFont(f);
        p.setPen(Qt::black);
        p.save();
        p.setClipRect(r);
        p.drawText(r, Qt::AlignCenter | Qt::TextWrapAnywhere, QString::fromUtf8(kFieldText));
        p.restore();
        return;
    }
    const QImage& img = s.kind == kOutline   ? pics.outline
                        : s.kind == kClipart ? pics.clipart
                        : s.stencil          ? pics.stencilled
                                             : pics.photo;
    p.save();
    if (s.angle) {
        p.translate(r.center());
        p.rotate(-s.angle / 10.0);
        p.translate(-r.center());
    }
    p.drawImage(r, img);
    p.restore();
}

void qtShapes(QPainter& p, const std::vector<Shape>& v, double scale, const QtPictures* pics = nullptr,
              bool background = false)
{
    p.scale(scale, scale);
    if (background && pics) p.drawImage(QRectF(0, 0, 2100, 2970), pics->background);
    for (size_t i = 0; i < v.size(); ++i) {
        const Shape& s = v[i];
        if (s.kind >= kPhoto) {
            if (pics) qtPicture(p, *pics, s);
            continue;
        }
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

// A hash of the pixels a run left, to show that a faster route draws the same.
unsigned long long pixelHash(const std::vector<uint32_t>& v)
{
    unsigned long long h = 1469598103934665603ull;
    for (uint32_t p : v) h = (h ^ (p & 0xFFFFFF)) * 1099511628211ull;
    return h;
}

// The best of 25 turns of two routes, each run once before to warm up: the machine may be shared.
template <class F, class G> std::pair<double, double> WarmBestOfTurns(F f, G g)
{
    f();
    g();
    return bench::BestOfTurns(f, g, 25);
}

// Times one page of objects at 100 % and at 300 dpi against QPainter drawing the same.
void timePage(const char* title, const std::vector<Shape>& v, bool background)
{
    static const QtPictures pics;
    CXmlProject project;
    CUserDataStore store;
    store.Load();
    auto* user = new CUser;
    user->SetFieldValue(0, kFieldText);
    project.SetUser(user);
    CXmlPage page(&project);
    buildPage(page, v);
    std::unique_ptr<CDrawBackground> bg;
    if (background) {
        bg = std::make_unique<CDrawBackground>();
        bg->SetDisplayDib(backgroundPicture());
    }
    std::printf("%s:\n", title);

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
    // Each side clears its page with its own fill: ours through the DC, as the page's ground does.
    QImage image(w, h, QImage::Format_RGB32);
    const auto [ours, qt] = WarmBestOfTurns(
        [&] {
            screen.FillSolidRect(CRect(0, 0, w, h), RGB(255, 255, 255));
            if (bg) bg->DrawBackground(&screen, CRect(0, 0, w, h), CRect(0, 0, w, h));
            page.DrawClipped(&screen, CRect(0, 0, w, h));
        },
        [&] {
            image.fill(Qt::white);
            QPainter p(&image);
            qtShapes(p, v, 1.0, &pics, background);
        });
    std::printf("  100 %%:   DrawContent %.1f ms, QPainter %.1f ms, ratio %.2f (pixels %016llx)\n", ours, qt, ours / qt,
                pixelHash(pixels));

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
    QImage big(pw, ph, QImage::Format_RGB32);
    const auto [print, qtPrint] = WarmBestOfTurns(
        [&] {
            printer.FillSolidRect(CRect(0, 0, pw, ph), RGB(255, 255, 255));
            if (bg) bg->DrawBackground(&printer, CRect(0, 0, pw, ph), CRect(0, 0, pw, ph));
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
                } else if (auto* u = dynamic_cast<CDrawUserData*>(o)) {
                    CRect dev = toDevice(u->GetPosition());
                    u->DrawForPrint(&printer, &dev, 0, 0, 1.0, 1.0, CRect(0, 0, pw, ph), 0);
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
        [&] {
            big.fill(Qt::white);
            QPainter p(&big);
            qtShapes(p, v, 300.0 / 254, &pics, background);
        });
    std::printf("  300 dpi: printer renderers %.1f ms, QPainter %.1f ms, ratio %.2f (pixels %016llx)\n", print, qtPrint,
                print / qtPrint, pixelHash(band));
    ::DeleteDC(screen.Detach());
    ::DeleteDC(printer.Detach());
}

// The page of shapes and texts, in part.
void run(bool withJustified, int only)
{
    std::vector<Shape> v = shapes(withJustified);
    if (only == 1) std::erase_if(v, [](const Shape& s) { return s.kind < 5; });
    if (only == 2) std::erase_if(v, [](const Shape& s) { return s.kind >= 5; });
    const char* titles[2][3] = {
        {"without justified texts", "the texts alone, without justified texts", "the shapes alone"},
        {"with the justified texts", "the texts alone, with the justified texts", "the shapes alone"}};
    timePage(titles[withJustified][only], v, false);
}

// The complete page, then its objects class by class.
void runComplete(const char* only)
{
    const std::vector<Shape> all = completePage();
    const struct
    {
        const char* name;
        const char* title;
        int lo, hi; // kinds
    } classes[] = {{"shapes", "complete page: shapes", 0, 4},
                   {"texts", "complete page: texts", 5, 9},
                   {"photos", "complete page: photos", kPhoto, kPhoto},
                   {"cliparts", "complete page: cliparts", kClipart, kClipart},
                   {"outlines", "complete page: outlines", kOutline, kOutline},
                   {"fields", "complete page: user fields", kUserField, kUserField}};
    if (!*only || !std::strcmp(only, "complete")) timePage("complete page of every class over a background", all, true);
    for (const auto& c : classes) {
        if (*only && std::strcmp(only, c.name) && std::strcmp(only, "complete")) continue;
        std::vector<Shape> v;
        for (const Shape& s : all)
            if (s.kind >= c.lo && s.kind <= c.hi) v.push_back(s);
        timePage(c.title, v, false);
    }
    if (!*only || !std::strcmp(only, "complete") || !std::strcmp(only, "background"))
        timePage("complete page: the background alone", {}, true);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Without an argument everything; "shapes" the shapes of the first page alone; "complete" the
    // complete page and its classes, or one class by name ("photos", "cliparts", ...).
    const char* only = argc > 1 ? argv[1] : "";
    if (!std::strcmp(only, "shapes")) {
        run(false, 2);
        return 0;
    }
    if (!*only) {
        run(true, 0);
        run(false, 0);
        run(true, 1);
        run(false, 1);
        run(false, 2);
    }
    runComplete(only);
    return 0;
}
