// The project editing view on a page of 200 objects (rectangles, ellipses, polygons, texts, a
// quarter of them turned) in a 1024 x 768 window: the repaint of the area a moved object leaves
// and takes, against QPainter drawing the whole page on a QImage at the same zoom; and a scripted
// drag of one and of ten selected objects, each mouse move handled and shown, at zoom 40 and 100.
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/Afx.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "undo/ChangePositionCommand.h"
#include "undo/UndoManager.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Drives the editing view through window messages and times how long it takes to handle and paint
// them. One generated list fills both the project page and QPainter's reference drawing, so both
// sides show the same shapes. The two globals point at locals of main and are read by the lookups
// the view's surroundings use; main sets them before creating the view and clears the lookups
// after destroying it. The exit code tells whether the worst ratio and the worst move stayed
// within their limits.
CXmlProject* g_project = nullptr;
CEditTplProjGroupWnd* g_group = nullptr;

// Counts only what fn finishes before returning, so callers force pending painting inside fn with
// RDW_UPDATENOW or processEvents.
double ms(const std::function<void()>& fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double best(int n, const std::function<void()>& fn)
{
    double b = 1e9;
    for (int i = 0; i < n; ++i) b = std::min(b, ms(fn));
    return b;
}

struct Item
{
    int kind; // 0 rectangle, 1 ellipse, 2 polygon, 3 text
    CRect r;
    // In tenths of a degree, as the division by 10 in qtPage shows.
    int angle;
};

std::vector<Item> items()
{
    std::vector<Item> v;
    // The fixed seed yields the same 200 objects in every run, which keeps figures comparable.
    unsigned seed = 7;
    auto next = [&](int n) {
        // Unsigned overflow wraps by definition. The upper half is used because the low bits of
        // such a generator repeat quickly; the first call gives 52332, and modulo 1800 the first x
        // is 132.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(n));
    };
    for (int i = 0; i < 200; ++i) {
        // The initialisers run left to right, so reordering them changes the whole page. The right
        // edge can reach 1799 + 379 = 2178, past the page width of 2100.
        const int x = next(1800), y = next(2600), w = 80 + next(300), h = 60 + next(200);
        // Only rectangles get an angle: i = 4 gives 300, i = 8 gives 600 and i = 12 is back at 0.
        v.push_back({i % 4, CRect(x, y, x + w, y + h), i % 4 == 1 ? 0 : (i % 4 == 0 ? 300 * (i % 3) : 0)});
    }
    return v;
}

void fillPage(CXmlPage* page, const std::vector<Item>& list)
{
    for (const Item& it : list) {
        CDrawObj* obj = nullptr;
        if (it.kind == 0 || it.kind == 1) {
            auto* r = new CDrawRect(it.r);
            r->SetShape(it.kind == 1 ? 2 : 0);
            obj = r;
        } else if (it.kind == 2) {
            auto* p = new CDrawPoly(it.r);
            // The three corners are top left, halfway down the right side, and a third along the
            // bottom; qtPage builds its triangle by the same rule.
            p->AddPoint(it.r.TopLeft());
            p->AddPoint(CPoint(it.r.right, it.r.top + it.r.Height() / 2));
            p->AddPoint(CPoint(it.r.left + it.r.Width() / 3, it.r.bottom));
            obj = p;
        } else {
            obj = new CDrawText(it.r, "Alles Gute zum Geburtstag");
        }
        if (it.angle) {
            obj->SetAngle(it.angle);
            obj->CommitAngle();
        }
        page->AddObject(obj);
    }
}

// The same page with QPainter: paper, the shapes turned about their centres and the texts.
void qtPage(QImage& img, const std::vector<Item>& list, double scale)
{
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(197, 196, 195));
    // Applied before the scale, so this offset is in image pixels; after the scale call,
    // coordinates are page units.
    p.translate(100 * scale, 100 * scale);
    p.scale(scale, scale);
    p.fillRect(QRect(0, 0, 2100, 2970), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 0, 0));
    QFont font("Liberation Sans");
    font.setPixelSize(60);
    p.setFont(font);
    for (const Item& it : list) {
        // Without the save and restore pair, each item's turn would add to the next one's.
        p.save();
        const QPointF c((it.r.left + it.r.right) / 2.0, (it.r.top + it.r.bottom) / 2.0);
        p.translate(c);
        // QPainter turns clockwise for positive angles, hence the minus: 300 becomes -30 degrees.
        p.rotate(-it.angle / 10.0);
        p.translate(-c);
        const QRect r(it.r.left, it.r.top, it.r.Width(), it.r.Height());
        if (it.kind == 0)
            p.drawRect(r);
        else if (it.kind == 1)
            p.drawEllipse(r);
        else if (it.kind == 2)
            p.drawPolygon(QPolygon({QPoint(r.left(), r.top()), QPoint(r.right(), r.top() + r.height() / 2),
                                    QPoint(r.left() + r.width() / 3, r.bottom())}));
        else
            p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, "Alles Gute zum Geburtstag");
        p.restore();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CUndoManager undo;
    CCategory category;
    category.SetSize(CSize(2100, 2970));
    CXmlProject project(nullptr, &category);
    g_project = &project;
    const std::vector<Item> list = items();
    fillPage(project.GetCurrentPage(), list);
    CEditTplProjGroupWnd group;
    g_group = &group;
    // These lambdas capture nothing and read the globals at each call.
    CEditTplProjGroupWnd::SetMainGroupLookup([] { return g_group; });
    CEditTplProjGroupWnd::GetShell().currentProject = [] { return g_project; };
    auto* view = new CTemplatesView;
    view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr);
    group.AddMember(view);

    double worstRatio = 0, worstMove = 0;
    // Fonts and outlines are made once before anything is timed.
    view->SendMessage(0x542, 0, 40);
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CXmlPage* page = project.GetCurrentPage();
    for (int zoom : {40, 100}) {
        view->SendMessage(0x542, 0, zoom);
        // Paints what the new zoom left invalid now, so it does not fall into the first timed
        // move.
        view->UpdateWindow();
        // The object in the middle of the window moves by 3 mm and back; the repaint covers the
        // area it left and the one it took.
        CDrawObj* moved = nullptr;
        CRect client;
        view->GetClientRect(&client);
        CPoint centre = client.CenterPoint();
        // From window pixels to logical units, then relative to the page, since object positions
        // are compared in page coordinates.
        view->ClientToLogical(centre);
        centre -= view->GetPageOffset();
        for (POSITION pos = page->GetObjectList().GetHeadPosition(); pos && !moved;) {
            CDrawObj* o = page->GetObjectList().GetNext(pos);
            // GetNext has already advanced pos, so !pos marks the last object, which is taken when
            // none contains the centre.
            if (o->GetPosition().PtInRect(centre) || !pos) moved = o;
        }
        int sign = 1;
        // The area the object leaves and the one it takes, in window pixels, as the view
        // invalidates them.
        auto area = [&](const CRect& pos) {
            CRect r = pos;
            r.NormalizeRect();
            // The margin is added in logical units, before the conversion, so it follows the zoom.
            r.InflateRect(40, 40);
            r.OffsetRect(view->GetPageOffset());
            view->LogicalToClient(r);
            return r;
        };
        const double repaint = best(15, [&] {
            CRect r = moved->GetPosition();
            CRect changed = area(r);
            r.OffsetRect(30 * sign, 30 * sign);
            // The direction alternates, but 15 runs are odd, so the offsets add up to one step of
            // +30.
            sign = -sign;
            undo.AddCommand(new CChangePositionCommand(moved, r.left, r.top, r.right, r.bottom));
            // One bounding box covers the old and the new place, so a single redraw handles both.
            changed.UnionRect(&changed, area(r));
            view->RedrawWindow(&changed, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        });
        // A border of 100 units on each side makes 2300 x 3170; at zoom 40 the image is 920 x
        // 1268.
        QImage img(int(2300 * zoom / 100), int(3170 * zoom / 100), QImage::Format_RGB32);
        const double qt = best(5, [&] { qtPage(img, list, zoom / 100.0); });
        const double ratio = repaint / qt;
        worstRatio = std::max(worstRatio, ratio);
        std::printf("zoom %3d  repaint after a move %6.2f ms   QPainter whole page %7.2f ms   ratio %.2f\n", zoom,
                    repaint, qt, ratio);

        // Drags of one and of ten selected objects, 40 moves of 4 pixels each.
        for (int count : {1, 10}) {
            view->Select(nullptr, false);
            int n = 0;
            for (POSITION pos = page->GetObjectList().GetHeadPosition(); pos && n < count; ++n)
                view->Select(page->GetObjectList().GetNext(pos), true);
            CDrawObj* first = view->GetFirstSelected();
            // The way back from page coordinates to window pixels, which mouse messages carry.
            CPoint at = first->GetPosition().CenterPoint() + view->GetPageOffset();
            view->LogicalToClient(at);
            CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
            view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            double worst = 0, total = 0;
            for (int i = 1; i <= 40; ++i) {
                const double t = ms([&] {
                    // Each position is counted from the start point, so move 40 ends 160 right and
                    // 80 down, exactly where the button is released.
                    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 4 * i, at.y + 2 * i));
                    QApplication::processEvents();
                });
                worst = std::max(worst, t);
                total += t;
            }
            const double release = ms([&] {
                view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x + 160, at.y + 80));
                // Without RDW_INVALIDATE only areas already marked invalid are painted, so the
                // figure covers just what the release changed.
                view->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW);
                QApplication::processEvents();
            });
            worstMove = std::max(worstMove, worst);
            std::printf("zoom %3d  drag of %2d objects: move mean %5.2f ms, worst %5.2f ms; release %6.2f ms\n", zoom,
                        count, total / 40, worst, release);
        }
    }
    std::printf("worst repaint ratio %.2f (at most 0.5 wanted), worst move %.2f ms (at most 16.7 wanted)\n", worstRatio,
                worstMove);
    // The view goes first, while the lookups still answer; they are cleared before the locals they
    // lead to are destroyed.
    view->DestroyWindow();
    CEditTplProjGroupWnd::GetShell().currentProject = nullptr;
    CEditTplProjGroupWnd::SetMainGroupLookup(nullptr);
    // Exactly 0.5 and 16.7 still pass; exceeding either one gives exit code 1. Release times are
    // printed but not judged.
    return worstRatio <= 0.5 && worstMove <= 16.7 ? 0 : 1;
}
