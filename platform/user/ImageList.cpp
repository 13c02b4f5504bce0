// Image lists: equal-sized pictures with transparency (from a mask bitmap or a mask colour),
// drawn into DCs of the drawing layer; the drag image that follows the mouse.
#include "platform/user/ImageList.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/controls/ControlInternal.h"
#include "platform/user/Wnd.h"

#include <QLabel>

#include <QPainter>
#include <set>

namespace {

// Keeps each image list as a heap record whose address doubles as its handle; a registry of live
// records decides whether a handle is good. Bitmaps enter as strips, are cut into equal ARGB
// pictures in which alpha 0 means transparent, and leave either as a QImage or as raster
// operations on a DC. A single global drag state serves whichever list started the drag: begin
// makes the window, enter places and shows it, move follows the mouse, end drops it. CImageList
// owns one handle and forwards to the free functions.
struct ImageListRecord
{
    int cx = 16, cy = 16;
    UINT flags = 0;
    std::vector<QImage> images; // ARGB32
    COLORREF bk = CLR_NONE;
    int overlays[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // image of each
};

// Built at the first call, so a list can be created while other globals are still being
// constructed.
std::set<ImageListRecord*>& lists()
{
    static std::set<ImageListRecord*> s;
    return s;
}

// Compares the pointer with the registry and never dereferences it, so a null or destroyed handle
// yields nullptr instead of a read of freed memory.
ImageListRecord* recordOf(HIMAGELIST h)
{
    auto* r = (ImageListRecord*)h;
    return lists().count(r) ? r : nullptr;
}

// Splits a 32-bit strip into pictures; `transparent(x, y)` says which pixels let the background
// through (none without one).
template <typename Transparent> int addStrip(ImageListRecord* r, const QImage& strip, const Transparent* transparent)
{
    if (strip.isNull() || r->cx <= 0) return -1;
    int first = (int)r->images.size();
    // A strip narrower than one picture still gives one, and leftover columns are dropped: with cx
    // 16, a width of 50 gives 3 pictures and ignores 2 columns, while a width of 10 gives 1
    // picture whose last 6 columns stay transparent.
    int n = std::max(1, strip.width() / r->cx);
    for (int k = 0; k < n; ++k) {
        QImage img(r->cx, r->cy, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        const int width = std::min(r->cx, strip.width() - k * r->cx);
        for (int y = 0; y < r->cy && y < strip.height(); ++y) {
            // The cast needs 4 bytes per pixel, so callers must hand in a 32-bit strip.
            const QRgb* src = (const QRgb*)strip.constScanLine(y) + k * r->cx;
            QRgb* dst = (QRgb*)img.scanLine(y);
            for (int x = 0; x < width; ++x)
                dst[x] = transparent && (*transparent)(k * r->cx + x, y) ? 0 : (src[x] | 0xFF000000u);
        }
        r->images.push_back(img);
    }
    // The index of the first picture added; a strip of 3 put into a list of 5 returns 5 and fills
    // 5 to 7.
    return first;
}

struct DragState
{
    // QPointer turns null if Qt deletes the label by another route, which is why the drag
    // functions test it first.
    QPointer<QLabel> label;
    QPoint hotspot;
    HWND lock = nullptr;
    bool shown = false;
};
DragState g_drag;

// With a lock window, x and y count from its outer top-left corner, not its client area; without
// one they are screen coordinates. A window at (100, 50), a point (30, 20) and a hotspot (8, 8)
// put the label at (122, 62).
void placeDrag(int x, int y)
{
    if (!g_drag.label) return;
    RECT wr{0, 0, 0, 0};
    if (g_drag.lock) GetWindowRect(g_drag.lock, &wr);
    g_drag.label->move(wr.left + x - g_drag.hotspot.x(), wr.top + y - g_drag.hotspot.y());
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    // addStrip divides by cx, so a size of zero or less must not get into a record.
    if (cx <= 0 || cy <= 0) return nullptr;
    auto* r = new ImageListRecord;
    r->cx = cx;
    r->cy = cy;
    r->flags = flags;
    lists().insert(r);
    return (HIMAGELIST)r;
}

BOOL ImageList_Destroy(HIMAGELIST h)
{
    ImageListRecord* r = recordOf(h);
    if (!r) return FALSE;
    // The handle leaves the registry before the memory goes, so a second destroy finds nothing and
    // returns FALSE.
    lists().erase(r);
    delete r;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST h)
{
    ImageListRecord* r = recordOf(h);
    return r ? (int)r->images.size() : 0;
}

// Growing appends fully transparent pictures; shrinking drops them from the end.
BOOL ImageList_SetImageCount(HIMAGELIST h, UINT n)
{
    ImageListRecord* r = recordOf(h);
    if (!r) return FALSE;
    QImage blank(r->cx, r->cy, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    r->images.resize(n, blank);
    return TRUE;
}

int ImageList_Add(HIMAGELIST h, HBITMAP image, HBITMAP mask)
{
    ImageListRecord* r = recordOf(h);
    if (!r) return -1;
    QImage strip = ImageOfBitmap(image);
    // A mask counts only in a list created with ILC_MASK; otherwise the pictures come out fully
    // opaque.
    QImage m = (mask && (r->flags & ILC_MASK)) ? ImageOfBitmap(mask) : QImage();
    // White in the mask lets the background through.
    auto white = [&m](int x, int y) {
        // Pixels beyond a mask smaller than the strip count as opaque.
        return x < m.width() && y < m.height() && (((const QRgb*)m.constScanLine(y))[x] & 0xFFFFFF) == 0xFFFFFF;
    };
    return addStrip(r, strip, m.isNull() ? nullptr : &white);
}

int ImageList_AddMasked(HIMAGELIST h, HBITMAP image, COLORREF crMask)
{
    ImageListRecord* r = recordOf(h);
    if (!r) return -1;
    QImage strip = ImageOfBitmap(image);
    // COLORREF keeps red in its low byte and QRgb keeps blue there, so the key is rebuilt by
    // channel: RGB(255, 0, 0) is 0x0000FF as a COLORREF and 0xFF0000 here. Alpha is left out of
    // the comparison.
    QRgb key = qRgb(GetRValue(crMask), GetGValue(crMask), GetBValue(crMask)) & 0xFFFFFF;
    auto keyed = [&](int x, int y) { return (((const QRgb*)strip.constScanLine(y))[x] & 0xFFFFFF) == key; };
    return addStrip(r, strip, &keyed);
}

int ImageList_ReplaceIcon(HIMAGELIST, int, HICON) { return -1; }

BOOL ImageList_Replace(HIMAGELIST h, int i, HBITMAP image, HBITMAP mask)
{
    ImageListRecord* r = recordOf(h);
    if (!r || i < 0 || i >= (int)r->images.size()) return FALSE;
    // The copy carries over size and flags, so the new picture is cut and masked by the rules of
    // the real list.
    ImageListRecord one = *r;
    one.images.clear();
    // ImageList_Add accepts registered handles only, so the stack record is registered for that
    // one call. It must be taken out again before any return, or the registry would keep a
    // dangling address.
    lists().insert(&one);
    int k = ImageList_Add((HIMAGELIST)&one, image, mask);
    lists().erase(&one);
    if (k < 0) return FALSE;
    // Only the first picture of a wider strip is used.
    r->images[(size_t)i] = one.images[0];
    return TRUE;
}

// An index of -1 empties the list. Removing one picture moves those after it down by one, so
// indexes callers hold above i change.
BOOL ImageList_Remove(HIMAGELIST h, int i)
{
    ImageListRecord* r = recordOf(h);
    if (!r) return FALSE;
    if (i == -1) {
        r->images.clear();
        return TRUE;
    }
    if (i < 0 || i >= (int)r->images.size()) return FALSE;
    r->images.erase(r->images.begin() + i);
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST h, int* cx, int* cy)
{
    ImageListRecord* r = recordOf(h);
    if (!r) return FALSE;
    if (cx) *cx = r->cx;
    if (cy) *cy = r->cy;
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST h, COLORREF c)
{
    ImageListRecord* r = recordOf(h);
    if (!r) return CLR_NONE;
    COLORREF old = r->bk;
    r->bk = c;
    return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST h)
{
    ImageListRecord* r = recordOf(h);
    return r ? r->bk : CLR_NONE;
}

// Makes a list of one picture, sized by it. Unlike addStrip this keeps the picture's own alpha.
// The caller must destroy the returned list.
HIMAGELIST ImageListOfPicture(const QImage& picture)
{
    if (picture.isNull()) return nullptr;
    HIMAGELIST h = ImageList_Create(picture.width(), picture.height(), ILC_COLOR32 | ILC_MASK, 1, 0);
    if (ImageListRecord* r = recordOf(h)) r->images.push_back(picture.convertToFormat(QImage::Format_ARGB32));
    return h;
}

QImage ImageListPicture(HIMAGELIST h, int i)
{
    ImageListRecord* r = recordOf(h);
    if (!r || i < 0 || i >= (int)r->images.size()) return QImage();
    return r->images[(size_t)i];
}

// Overlay numbers run from 1 to 15; 0 means none. An unset slot holds -1, which fetches a null
// image, so the plain picture comes back.
QImage ImageListPicture(HIMAGELIST h, int i, int overlay)
{
    QImage img = ImageListPicture(h, i);
    ImageListRecord* r = recordOf(h);
    if (img.isNull() || !r || overlay <= 0 || overlay > 15) return img;
    const QImage over = ImageListPicture(h, r->overlays[overlay]);
    if (over.isNull()) return img;
    // Painting detaches the shared QImage data, so the stored picture stays as it was.
    QPainter p(&img);
    p.drawImage(0, 0, over);
    return img;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST h, int iImage, int iOverlay)
{
    ImageListRecord* r = recordOf(h);
    if (!r || iOverlay < 1 || iOverlay > 15 || iImage < 0 || iImage >= (int)r->images.size()) return FALSE;
    r->overlays[iOverlay] = iImage;
    return TRUE;
}

// The picture goes through the drawing layer as a mask (SRCAND) and the picture with black where
// it is transparent (SRCPAINT), so any DC takes it.
BOOL ImageList_Draw(HIMAGELIST h, int i, HDC hdc, int x, int y, UINT style)
{
    ImageListRecord* r = recordOf(h);
    if (!r || i < 0 || i >= (int)r->images.size() || !hdc) return FALSE;
    const QImage& img = r->images[(size_t)i];
    int w = img.width(), hgt = img.height();
    std::vector<uint32_t> mask((size_t)w * hgt), pic((size_t)w * hgt);
    QColor blend = SysQColor(COLOR_HIGHLIGHT);
    // Without a background colour there is nothing to fill clear pixels with, so the list draws
    // transparently whatever the style says.
    bool transparent = (style & ILD_TRANSPARENT) || r->bk == CLR_NONE;
    QRgb bk = qRgb(GetRValue(r->bk), GetGValue(r->bk), GetBValue(r->bk));
    for (int yy = 0; yy < hgt; ++yy) {
        const QRgb* s = (const QRgb*)img.constScanLine(yy);
        for (int xx = 0; xx < w; ++xx) {
            size_t k = (size_t)yy * w + xx;
            // Only alpha 0 is clear; any other alpha is drawn as solid colour.
            bool clear = qAlpha(s[xx]) == 0;
            QRgb c = clear ? (transparent ? 0 : bk) : s[xx];
            if (!clear && (style & (ILD_SELECTED | ILD_FOCUS))) {
                // Selected wins when both styles are set. A red of 200 against a highlight red of
                // 0 becomes (200 + 0) / 2 = 100 when selected and (600 + 0) / 4 = 150 with focus.
                int a = (style & ILD_SELECTED) ? 2 : 4; // 50 % or 25 % of the highlight
                c = qRgb((qRed(c) * (a - 1) + blend.red()) / a, (qGreen(c) * (a - 1) + blend.green()) / a,
                         (qBlue(c) * (a - 1) + blend.blue()) / a);
            }
            if (style & ILD_MASK) c = clear && transparent ? 0xFFFFFF : 0;
            mask[k] = clear && transparent ? 0xFFFFFF : 0;
            pic[k] = c & 0xFFFFFF;
        }
    }
    BITMAPINFO bi = TopDownBitmapInfo(w, hgt);
    if (transparent && !(style & ILD_MASK)) {
        // The AND must come first: white keeps the target under clear pixels and black zeroes it
        // under the rest. The OR then lays colours on black and adds nothing where the picture is
        // black.
        StretchDIBits(hdc, x, y, w, hgt, 0, 0, w, hgt, mask.data(), &bi, DIB_RGB_COLORS, SRCAND);
        StretchDIBits(hdc, x, y, w, hgt, 0, 0, w, hgt, pic.data(), &bi, DIB_RGB_COLORS, SRCPAINT);
    } else {
        StretchDIBits(hdc, x, y, w, hgt, 0, 0, w, hgt, pic.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
    }
    return TRUE;
}

// ---- drag images -------------------------------------------------------------------------------------------
BOOL ImageList_BeginDrag(HIMAGELIST h, int i, int dx, int dy)
{
    // Fetched before the running drag is ended, so a bad index leaves that drag untouched.
    QImage img = ImageListPicture(h, i);
    if (img.isNull()) return FALSE;
    ImageList_EndDrag();
    // Input passes through the label, otherwise the window under the pointer would lose the mouse
    // to it. It stays hidden until ImageList_DragEnter.
    auto* l = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAttribute(Qt::WA_ShowWithoutActivating);
    l->setPixmap(QPixmap::fromImage(img));
    l->setWindowOpacity(0.6);
    l->resize(img.size());
    g_drag.label = l;
    g_drag.hotspot = QPoint(dx, dy);
    return TRUE;
}

void ImageList_EndDrag()
{
    // Deletion waits for the event loop, but the reset below forgets the label at once, so later
    // drag calls return FALSE.
    if (g_drag.label) g_drag.label->deleteLater();
    g_drag = DragState{};
}

BOOL ImageList_DragEnter(HWND lock, int x, int y)
{
    if (!g_drag.label) return FALSE;
    g_drag.lock = lock;
    // Moved before it is shown, so it doesn't flash at its former place.
    placeDrag(x, y);
    g_drag.label->show();
    g_drag.shown = true;
    return TRUE;
}

// Hides only: the label, hotspot and lock window stay, so a later enter resumes the same drag.
BOOL ImageList_DragLeave(HWND)
{
    if (!g_drag.label) return FALSE;
    g_drag.label->hide();
    g_drag.shown = false;
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y)
{
    if (!g_drag.label) return FALSE;
    placeDrag(x, y);
    return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show)
{
    if (!g_drag.label) return FALSE;
    g_drag.label->setVisible(show);
    g_drag.shown = show;
    return TRUE;
}

// ---- CImageList -----------------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    CBitmap bm;
    if (!bm.LoadBitmap(nBitmapID)) return FALSE;
    BITMAP info{};
    bm.GetBitmap(&info);
    // The strip's height becomes the picture height, and CLR_NONE as crMask means no transparent
    // colour.
    if (!Create(cx, info.bmHeight, ILC_COLOR24 | (crMask != CLR_NONE ? ILC_MASK : 0), 0, nGrow)) return FALSE;
    return (crMask != CLR_NONE ? ImageList_AddMasked(m_hImageList, bm, crMask)
                               : ImageList_Add(m_hImageList, bm, nullptr)) >= 0;
}

// Takes ownership, and refuses while another handle is held so that one isn't lost.
BOOL CImageList::Attach(HIMAGELIST h)
{
    if (!h || m_hImageList) return FALSE;
    m_hImageList = h;
    return TRUE;
}

// Hands ownership to the caller; the destructor then has nothing to destroy.
HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList) return FALSE;
    // Detach clears the member before the list is destroyed, so no stale handle remains and a
    // repeated call returns FALSE.
    return ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    return ImageList_Add(m_hImageList, image ? (HBITMAP)*image : nullptr, mask ? (HBITMAP)*mask : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, image ? (HBITMAP)*image : nullptr, crMask);
}

BOOL CImageList::Replace(int n, CBitmap* image, CBitmap* mask)
{
    return ImageList_Replace(m_hImageList, n, image ? (HBITMAP)*image : nullptr, mask ? (HBITMAP)*mask : nullptr);
}

BOOL CImageList::Draw(CDC* pDC, int n, POINT pt, UINT style)
{
    return pDC && ImageList_Draw(m_hImageList, n, pDC->m_hDC, pt.x, pt.y, style);
}

BOOL CImageList::DragEnter(CWnd* lock, CPoint pt)
{
    return ImageList_DragEnter(lock ? lock->m_hWnd : nullptr, pt.x, pt.y);
}
BOOL CImageList::DragLeave(CWnd* lock) { return ImageList_DragLeave(lock ? lock->m_hWnd : nullptr); }
