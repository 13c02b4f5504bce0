// Painting: every window draws into its backing image through DCs of the drawing layer; the
// widget shows the image. Invalid areas become WM_PAINT; only changed areas reach the screen.
#include "platform/gdi/GdiSurface.h"
#include "platform/user/WindowInternal.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QThread>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>

namespace {

// What is known of a DC handed out by this layer, from its creation until releaseDC. A screen DC
// keeps the default values, so its hwnd is null.
struct DcRecord
{
    HWND hwnd = nullptr;
    bool paint = false;
    bool placeholder = false; // a window without pixels (zero size) gets a DC that draws nowhere
    // Where the DC reports what it changed; it must outlive the DC.
    std::unique_ptr<std::function<void(const RECT&)>> changed;
};
std::map<HDC, DcRecord> g_dcs;

// The plain callback for GdiSurfaceDesc. context is the function object owned by
// DcRecord::changed; it lives on the heap, so its address holds when the record moves into or out
// of g_dcs.
void reportChange(void* context, const RECT& rc) { (*static_cast<std::function<void(const RECT&)>*>(context))(rc); }

// A DC handle that draws nothing, for a window whose image has no pixels to draw on.
struct NullDC
{
    int unused = 0;
};

// In window coordinates, counted from the window's outer corner, as are w.update and the backing
// image.
QRect clientQRect(const WindowRecord& w)
{
    return QRect(w.client.left, w.client.top, w.client.right - w.client.left, w.client.bottom - w.client.top);
}

// What of the window may be drawn on, window coordinates: its shape less the children it clips
// and the siblings above it that it clips.
QRegion visibleArea(const WindowRecord& w, bool clientOnly)
{
    QRegion r = clientOnly ? QRegion(clientQRect(w)) : QRegion(0, 0, w.width(), w.height());
    if (!w.mask.isEmpty()) r &= w.mask;
    if (w.style & WS_CLIPCHILDREN) {
        for (HWND k : w.children) {
            WindowRecord* c = FindWindowRecord(k);
            if (!c || !(c->style & WS_VISIBLE)) continue;
            // A child's rect counts from its parent's client area, so the client offset is added:
            // with the client area at (4, 23), a child at (10, 10) is cut out at (14, 33).
            r -= QRegion(c->rect.left + w.client.left, c->rect.top + w.client.top, c->width(), c->height());
        }
    }
    if (w.isChild() && (w.style & WS_CLIPSIBLINGS)) {
        if (WindowRecord* p = FindWindowRecord(w.parent)) {
            for (HWND s : p->children) {
                if (s == w.handle) break; // the ones before lie above
                WindowRecord* c = FindWindowRecord(s);
                if (!c || !(c->style & WS_VISIBLE)) continue;
                // Both rects count from the parent's client area, so their difference is the
                // sibling's place in this window: a sibling at 50 beside a window at 30 starts at
                // 20.
                r -= QRegion(c->rect.left - w.rect.left, c->rect.top - w.rect.top, c->width(), c->height());
            }
        }
    }
    return r;
}

HDC makeDC(HWND hwnd, WindowRecord& w, const QRegion& clipWindow, bool clientArea, bool paint)
{
    QPoint origin = clientArea ? QPoint(w.client.left, w.client.top) : QPoint(0, 0);
    GdiSurfaceDesc desc;
    int bpl = (int)w.image.bytesPerLine();
    // Points straight into the buffer of w.image, which ResizeBackingImage replaces when the size
    // changes. Rows are stepped in bytes, columns in 32-bit pixels: origin (4, 23) with 400 bytes
    // per line lies 9200 + 16 = 9216 bytes in.
    desc.pixels = reinterpret_cast<uint32_t*>(w.image.bits() + origin.y() * bpl) + origin.x();
    desc.width = clientArea ? w.client.right - w.client.left : w.width();
    desc.height = clientArea ? w.client.bottom - w.client.top : w.height();
    // Keeps the drawing area inside the image: a client width of 120 at origin 4 in an image 100
    // wide is cut to 96. An origin beyond the image gives 0 instead of a negative size.
    desc.width = std::max(0, std::min(desc.width, w.image.width() - origin.x()));
    desc.height = std::max(0, std::min(desc.height, w.image.height() - origin.y()));
    desc.stride = bpl;
    // The listener holds the handle, not the record, because the window may be gone when a change
    // is reported. It adds origin to get from DC coordinates back to the window coordinates
    // ShowChangedArea takes.
    auto changed = std::make_unique<std::function<void(const RECT&)>>([hwnd, origin](const RECT& rc) {
        if (WindowRecord* r = FindWindowRecord(hwnd))
            ShowChangedArea(*r,
                            QRegion(rc.left + origin.x(), rc.top + origin.y(), rc.right - rc.left, rc.bottom - rc.top));
    });
    desc.onChanged = &reportChange;
    desc.context = changed.get();
    HDC hdc = CreateSurfaceDC(desc);
    bool placeholder = false;
    if (hdc) {
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        // clipWindow is in window coordinates while the DC counts from origin, so the region is
        // shifted back.
        GdiSetRegionArea(clip, clipWindow.translated(-origin));
        GdiSetSystemClip(hdc, clip);
        DeleteObject(clip);
    } else {
        // The address of a new NullDC serves as a unique handle. releaseDC must delete it as a
        // NullDC, and the placeholder flag is how it tells.
        hdc = (HDC) new NullDC;
        placeholder = true;
        changed.reset();
    }
    g_dcs[hdc] = DcRecord{hwnd, paint, placeholder, std::move(changed)};
    return hdc;
}

void releaseDC(HDC hdc)
{
    auto it = g_dcs.find(hdc);
    // An unknown handle is passed over, as when EndPaint comes after DropWindowDCs has already
    // released the DC.
    if (it == g_dcs.end()) return;
    DcRecord d = std::move(it->second); // the change listener outlives the DC
    g_dcs.erase(it);
    if (d.placeholder)
        delete (NullDC*)hdc;
    else
        DeleteDC(hdc);
}

QRegion clientRegionToWindow(const WindowRecord& w, const QRegion& r)
{
    return r.translated(w.client.left, w.client.top);
}

QRegion regionOf(HRGN rgn) { return GdiRegionArea(rgn); }

} // namespace

void ResizeBackingImage(WindowRecord& w, int oldWidth, int oldHeight)
{
    // Never below 1 by 1, as a QImage of zero size is null and cannot be painted on.
    int nw = std::max(1, w.width()), nh = std::max(1, w.height());
    if (w.image.width() == nw && w.image.height() == nh) return;
    QImage img(nw, nh, QImage::Format_RGB32);
    img.fill(Qt::white);
    if (!w.image.isNull()) {
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Only the part common to both sizes is kept. Going from 100 x 50 to 120 x 40 copies 100 x
        // 40 and leaves a white strip 20 wide at the right.
        p.drawImage(QPoint(0, 0), w.image, QRect(0, 0, std::min(oldWidth, nw), std::min(oldHeight, nh)));
    }
    w.image = img;
}

bool NeedsPaint(const WindowRecord& w)
{
    // A hidden window reports nothing to paint, but its update area and flags stay as they are.
    if (!IsWindowVisible(w.handle)) return false;
    return !w.update.isEmpty() || w.internalPaint || w.ncPaintPending;
}

void InvalidateWindowArea(WindowRecord& w, const QRegion& area, bool erase)
{
    // With redraw off the request is dropped, not kept for later.
    if (w.redrawOff) return;
    QRegion a = area & QRegion(0, 0, w.width(), w.height());
    QRegion c = a & QRegion(clientQRect(w));
    // Whatever lies outside the client area belongs to the frame. No area is recorded for it:
    // BeginPaint has the whole frame redrawn by one WM_NCPAINT.
    if (a != c) w.ncPaintPending = true;
    if (c.isEmpty() && !w.ncPaintPending) return;
    w.update += c;
    // A call without erase does not cancel an erase asked for earlier.
    if (erase && !c.isEmpty()) w.erasePending = true;
    MarkNeedsPaint(w.handle);
}

void InvalidateChildrenArea(WindowRecord& w, const QRegion& clientArea, bool erase)
{
    for (HWND k : w.children) {
        WindowRecord* c = FindWindowRecord(k);
        if (!c) continue;
        // Moves the area into the child's window coordinates and cuts it to the child. An area of
        // 50 x 50 at the origin leaves 20 x 20 of a 40 x 40 child at (30, 30); an empty part ends
        // the descent on that branch.
        QRegion part = clientArea.translated(-c->rect.left, -c->rect.top) & QRegion(0, 0, c->width(), c->height());
        if (part.isEmpty()) continue;
        InvalidateWindowArea(*c, part, erase);
        // The grandchildren's rects count from this child's client area, so its client offset
        // comes off as well.
        InvalidateChildrenArea(*c, part.translated(-c->client.left, -c->client.top), erase);
    }
}

void ShowChangedArea(WindowRecord& w, const QRegion& area)
{
    // Only schedules a Qt paint event; the pixels are already in the image, and paintEvent copies
    // them to the widget.
    if (w.widget && w.widget->isVisible()) w.widget->update(area);
}

void DropWindowDCs(HWND hwnd)
{
    // Collected first, because releaseDC erases from g_dcs and would break the iteration. Screen
    // DCs have a null hwnd and are not matched.
    std::vector<HDC> gone;
    for (auto& [h, d] : g_dcs)
        if (d.hwnd == hwnd && hwnd) gone.push_back(h);
    for (HDC h : gone) releaseDC(h);
}

void WindowWidget::paintEvent(QPaintEvent* e)
{
    WindowRecord* w = FindWindowRecord(m_hwnd);
    if (!w || m_seeThrough) return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Widget and image share window coordinates, so each rectangle is copied to the place it came
    // from.
    for (const QRect& r : e->region()) p.drawImage(r.topLeft(), w->image, r);
}

void WindowWidget::setSeeThrough(bool on)
{
    m_seeThrough = on;
    // The attribute promises Qt that paintEvent fills all it is asked to, so no background is
    // drawn first. A see-through widget paints nothing and has to withdraw that promise; its mouse
    // events go to what lies below.
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    setAttribute(Qt::WA_TransparentForMouseEvents, on);
    update();
}

// ---- BeginPaint and the DCs ----------------------------------------------------------------------
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || !ps) return nullptr;
    memset(ps, 0, sizeof(*ps));
    // Records whether the caret was really hidden, so that EndPaint shows it again only in that
    // case.
    ps->rgbReserved[1] = HideCaret(hwnd) ? 1 : 0;
    if (w->ncPaintPending) {
        // Cleared before the message goes out, so a frame invalidated by the handler stays
        // pending.
        w->ncPaintPending = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        // The handler may have destroyed the window, so the record is looked up again after each
        // SendMessage.
        if (!(w = FindWindowRecord(hwnd))) return nullptr;
    }
    QRegion upd = w->update & QRegion(clientQRect(*w));
    bool erase = w->erasePending;
    // The pending state is taken over and cleared before WM_ERASEBKGND and the caller's drawing,
    // so an area invalidated during those waits for another WM_PAINT and is not lost.
    w->update = QRegion();
    w->erasePending = false;
    w->internalPaint = false;
    w->inPaint = true;
    // Where the window does not paint, what lay below shows, as on a screen.
    if (w->isChild() && !upd.isEmpty()) {
        if (WindowRecord* p = FindWindowRecord(w->parent)) {
            // The corner of this window in the parent's image: a child at (10, 20) in a client
            // area at (4, 23) copies from (14, 43).
            QPoint off(w->rect.left + p->client.left, w->rect.top + p->client.top);
            QPainter painter(&w->image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& r : upd) painter.drawImage(r.topLeft(), p->image, r.translated(off));
        }
    }
    // Drawing is limited to the visible part, but rcPaint below gives the bounds of the whole
    // update area, including what children or siblings cover.
    QRegion clip = upd & visibleArea(*w, true);
    HDC hdc = makeDC(hwnd, *w, clip, true, true);
    ps->hdc = hdc;
    QRect b = upd.boundingRect().translated(-w->client.left, -w->client.top);
    // QRect::right() is left + width - 1, while a RECT's right and bottom edges are exclusive;
    // hence left + width and top + height.
    ps->rcPaint =
        upd.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    ps->fErase = TRUE;
    if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, (WPARAM)hdc, 0) ? FALSE : TRUE;
    // The listener reports only what is drawn through the DC. The whole update area is kept so
    // that EndPaint also shows the pixels copied from the parent where nothing was drawn.
    if ((w = FindWindowRecord(hwnd))) w->paintArea = upd;
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps) return FALSE;
    // Released before the window is looked up, so the DC goes even when the window was destroyed
    // during painting.
    releaseDC(ps->hdc);
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return TRUE;
    w->inPaint = false;
    ShowChangedArea(*w, w->paintArea);
    w->paintArea = QRegion();
    if (ps->rgbReserved[1]) ShowCaret(hwnd);
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    if (!hwnd) {
        HDC hdc = GdiCreateScreenDC();
        // Registered with a null window, so ReleaseDC accepts the handle and WindowFromDC answers
        // null for it.
        g_dcs[hdc] = DcRecord{};
        return hdc;
    }
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return nullptr;
    // Unlike BeginPaint, the clip is the whole visible client area, not just the invalid part, and
    // the update area stays untouched.
    return makeDC(hwnd, *w, visibleArea(*w, true), true, false);
}

HDC GetWindowDC(HWND hwnd)
{
    if (!hwnd) return GetDC(nullptr);
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return nullptr;
    return makeDC(hwnd, *w, visibleArea(*w, false), false, false);
}

HDC GetDCEx(HWND hwnd, HRGN rgn, DWORD flags)
{
    if (flags & DCX_WINDOW) {
        if (!rgn) return GetWindowDC(hwnd);
    }
    WindowRecord* w = FindWindowRecord(hwnd);
    // GetDC settles both cases: a screen DC for a null window, null for an unknown one.
    if (!w) return GetDC(hwnd);
    bool client = !(flags & DCX_WINDOW);
    QRegion clip = visibleArea(*w, client);
    // The region counts from the origin of the DC asked for and clip from the window's corner, so
    // only a client DC needs the offset.
    if (rgn && (flags & DCX_INTERSECTRGN))
        clip &= regionOf(rgn).translated(client ? w->client.left : 0, client ? w->client.top : 0);
    if (rgn && (flags & DCX_EXCLUDERGN))
        clip -= regionOf(rgn).translated(client ? w->client.left : 0, client ? w->client.top : 0);
    return makeDC(hwnd, *w, clip, client, false);
}

int ReleaseDC(HWND, HDC hdc)
{
    if (!g_dcs.count(hdc)) return 0;
    releaseDC(hdc);
    return 1;
}

HWND WindowFromDC(HDC hdc)
{
    auto it = g_dcs.find(hdc);
    return it == g_dcs.end() ? nullptr : it->second.hwnd;
}

// ---- invalidation ------------------------------------------------------------------------------------
BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase)
{
    // A null window stands for the top-level windows that EnumWindows passes; erase travels as the
    // LPARAM.
    if (!hwnd) {
        EnumWindows(
            [](HWND h, LPARAM e) {
                InvalidateRect(h, nullptr, (BOOL)e);
                return TRUE;
            },
            erase);
        return TRUE;
    }
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    QRegion r = rc ? QRegion(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top)
                   : QRegion(0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top);
    r &= QRegion(0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top);
    if (r.isEmpty()) return TRUE;
    w->update += clientRegionToWindow(*w, r);
    if (erase) w->erasePending = true;
    if (!w->redrawOff)
        MarkNeedsPaint(hwnd);
    else
        w->update = QRegion();
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    if (!rgn) return InvalidateRect(hwnd, nullptr, erase);
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    QRegion r = regionOf(rgn) & QRegion(0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top);
    if (r.isEmpty()) return TRUE;
    InvalidateWindowArea(*w, clientRegionToWindow(*w, r), erase != 0);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rc)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    // A null rectangle validates everything and also drops a pending internal paint, which a
    // partial validation leaves alone.
    if (!rc) {
        w->update = QRegion();
        w->erasePending = false;
        w->internalPaint = false;
        return TRUE;
    }
    w->update -=
        QRegion(rc->left + w->client.left, rc->top + w->client.top, rc->right - rc->left, rc->bottom - rc->top);
    // An erase is cancelled only when nothing is left invalid, since a remaining part still needs
    // its background.
    if (w->update.isEmpty()) w->erasePending = false;
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn)
{
    if (!rgn) return ValidateRect(hwnd, nullptr);
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    w->update -= clientRegionToWindow(*w, regionOf(rgn));
    if (w->update.isEmpty()) w->erasePending = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rc, BOOL)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    // The update area is kept in window coordinates but reported in client coordinates.
    QRect b = w->update.boundingRect().translated(-w->client.left, -w->client.top);
    if (rc)
        *rc = w->update.isEmpty() ? RECT{0, 0, 0, 0}
                                  : RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    return !w->update.isEmpty();
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || !rgn) return ERROR;
    QRegion r = w->update.translated(-w->client.left, -w->client.top);
    GdiSetRegionArea(rgn, r);
    return r.isEmpty() ? NULLREGION : r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL UpdateWindow(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    if (NeedsPaint(*w)) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        // A handler that did not call BeginPaint leaves its update area behind; it is dropped here
        // so that the same area is not painted again. An area invalidated during the painting goes
        // with it.
        if ((w = FindWindowRecord(hwnd)) && NeedsPaint(*w)) ValidateRect(hwnd, nullptr);
    }
    // Children that are invalid too are painted with it.
    if ((w = FindWindowRecord(hwnd))) {
        // A copy, because a paint handler may add, remove or reorder children during the loop.
        std::vector<HWND> kids = w->children;
        for (HWND k : kids)
            if (WindowRecord* c = FindWindowRecord(k); c && NeedsPaint(*c)) UpdateWindow(k);
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN rgn, UINT flags)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    QRegion clientArea(0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top);
    // A region wins over a rectangle; with neither, the whole client area is meant.
    QRegion area = rgn  ? regionOf(rgn)
                   : rc ? QRegion(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top)
                        : clientArea;
    area &= clientArea;
    if (flags & RDW_INVALIDATE) {
        if (!area.isEmpty()) InvalidateWindowArea(*w, clientRegionToWindow(*w, area), (flags & RDW_ERASE) != 0);
        // The frame and the children are marked only along with RDW_INVALIDATE.
        if (flags & RDW_FRAME) {
            w->ncPaintPending = true;
            MarkNeedsPaint(hwnd);
        }
        if (flags & RDW_ALLCHILDREN) InvalidateChildrenArea(*w, area, (flags & RDW_ERASE) != 0);
    }
    if (flags & RDW_INTERNALPAINT) {
        w->internalPaint = true;
        MarkNeedsPaint(hwnd);
    }
    if (flags & RDW_VALIDATE) {
        w->update -= clientRegionToWindow(*w, area);
        if (flags & RDW_NOFRAME) w->ncPaintPending = false;
    }
    if (flags & RDW_NOERASE) w->erasePending = false;
    // Comes last so that the painting sees the areas and flags set above. The record is not used
    // afterwards, as the handlers may destroy the window.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
    return TRUE;
}

BOOL PaintWindowNow(HWND hwnd)
{
    if (!UpdateWindow(hwnd)) return FALSE;
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || !w->widget || !w->widget->isVisible()) return TRUE;
    if (!w->screenAwaited) {
        // Set before the wait, so a call that comes in through ProcessQtEventsNow does not wait as
        // well. Each window waits once, for at most 1000 ms, even if it was not exposed by then.
        w->screenAwaited = true;
        // Processing events can delete the Qt window, so the pointer must turn null by itself and
        // is tested again after each round.
        QPointer<QWindow> shown = w->widget->window()->windowHandle();
        QDeadlineTimer limit(1000);
        while (shown && !shown->isExposed() && !limit.hasExpired()) {
            ProcessQtEventsNow();
            if (shown && !shown->isExposed()) QThread::msleep(1);
        }
    }
    // The widget's update of what the painting changed goes to the screen now.
    ProcessQtEventsNow();
    return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return ERROR;
    QRect client(0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top);
    QRect scroll = prcScroll ? QRect(prcScroll->left, prcScroll->top, prcScroll->right - prcScroll->left,
                                     prcScroll->bottom - prcScroll->top) &
                                   client
                             : client;
    QRect clip =
        prcClip ? QRect(prcClip->left, prcClip->top, prcClip->right - prcClip->left, prcClip->bottom - prcClip->top) &
                      client
                : client;
    QRect area = scroll & clip;
    QRegion visible = visibleArea(*w, true).translated(-w->client.left, -w->client.top) & area;
    // Pixels can move only where both source and target are visible. For a client area 200 high
    // and dy = -20, rows 0 to 180 receive moved pixels and the strip from 180 to 200 is uncovered.
    QRegion moved = visible.translated(dx, dy) & visible;
    QRegion uncovered = QRegion(area) - moved;
    if (!moved.isEmpty()) {
        QRect src = area.translated(w->client.left, w->client.top);
        // Copied out first, since source and target overlap in the same image.
        QImage part = w->image.copy(src);
        QPainter p(&w->image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // The whole rectangle is drawn, but the clip keeps it off covered parts and off the
        // uncovered strip.
        p.setClipRegion(moved.translated(w->client.left, w->client.top));
        p.drawImage(src.topLeft() + QPoint(dx, dy), part);
        p.end();
        ShowChangedArea(*w, QRegion(area.translated(w->client.left, w->client.top)));
    }
    // An invalid area moves with the pixels.
    QRegion inArea = w->update & QRegion(area.translated(w->client.left, w->client.top));
    if (!inArea.isEmpty()) {
        // With dy = -20 an invalid band at rows 50 to 60 becomes 30 to 40; what slides out of the
        // scrolled area is dropped.
        w->update -= inArea;
        w->update += inArea.translated(dx, dy) & QRegion(area.translated(w->client.left, w->client.top));
    }
    if (flags & SW_SCROLLCHILDREN) {
        std::vector<HWND> kids = w->children;
        for (HWND k : kids) {
            WindowRecord* c = FindWindowRecord(k);
            if (!c) continue;
            // With a scroll rectangle only the children that touch it move; without one all of
            // them do.
            if (prcScroll && !QRect(c->rect.left, c->rect.top, c->width(), c->height()).intersects(scroll)) continue;
            SetWindowPos(k, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
        // Moving children runs window code that may destroy this window.
        if (!(w = FindWindowRecord(hwnd))) return ERROR;
    }
    // Done after the old update area was shifted, or the uncovered strip would be shifted with it.
    if (flags & SW_INVALIDATE)
        InvalidateWindowArea(*w, uncovered.translated(w->client.left, w->client.top), (flags & SW_ERASE) != 0);
    // The uncovered area is reported in client coordinates, whether or not SW_INVALIDATE was
    // given.
    if (hrgnUpdate) GdiSetRegionArea(hrgnUpdate, uncovered);
    if (prcUpdate) {
        QRect b = uncovered.boundingRect();
        *prcUpdate = uncovered.isEmpty() ? RECT{0, 0, 0, 0}
                                         : RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    }
    return uncovered.isEmpty() ? NULLREGION : uncovered.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rc, const RECT* clip)
{
    // Without a rectangle the children travel with the contents; with one they stay where they
    // are.
    return ScrollWindowEx(hwnd, dx, dy, rc, clip, nullptr, nullptr,
                          SW_INVALIDATE | SW_ERASE | (rc ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }
