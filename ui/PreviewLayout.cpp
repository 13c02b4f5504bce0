#include "ui/PreviewLayout.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/ClientDC.h"
#include "platform/user/ScrollView.h"

#include <algorithm>

int PreviewScale(int nZoom) { return std::max(nZoom, 100); }

void PreparePreviewDC(CDC* pDC, int nScale)
{
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(100, 100);
    pDC->SetViewportExt(nScale, nScale);
}

void PreviewLogicalToDevice(CScrollView& view, CRect& rect)
{
    CClientDC dc(&view);
    view.OnPrepareDC(&dc);
    dc.LPtoDP(&rect);
    rect.NormalizeRect();
}

CRect LayOutPreviewPage(CScrollView& view, CSize bitmap, int nScale, const CRect& room, CSize margin)
{
    const CSize page(int(bitmap.cx * nScale / 100.0), int(bitmap.cy * nScale / 100.0));
    CRect m;
    m.left = m.right = page.cx > room.Width() - 2 * margin.cx ? margin.cx : (room.Width() - page.cx) / 2;
    m.top = m.bottom = page.cy > room.Height() - 2 * margin.cy ? margin.cy : (room.Height() - page.cy) / 2;
    view.SetScrollSizes(MM_TEXT, CSize(page.cx + m.left + m.right, page.cy + m.top + m.bottom));
    return m;
}

bool PaintPreviewPage(CScrollView& view, CDC* pDC, const CRect& clip, const CRect& device, CDC* pPage, CSize bitmap,
                      int nScale, const CRect& margins, int sx, int sy)
{
    CDC buffer;
    if (!buffer.CreateCompatibleDC(pDC)) return false;
    CBitmap image;
    if (!image.CreateCompatibleBitmap(pDC, device.Width(), device.Height())) {
        buffer.DeleteDC();
        return false;
    }
    view.OnPrepareDC(&buffer);
    buffer.OffsetViewportOrg(-device.left, -device.top);
    CBitmap* oldBitmap = buffer.SelectObject(&image);
    if (!oldBitmap) {
        image.DeleteObject();
        buffer.DeleteDC();
        return false;
    }
    buffer.SetBrushOrg(device.left % 8, device.top % 8);
    buffer.IntersectClipRect(&clip);
    buffer.FillSolidRect(&clip, ::GetSysColor(COLOR_BTNSHADOW));

    // The margins are client pixels; the buffer counts in logical units of the scale.
    const double f = std::max(1.0, nScale / 100.0);
    const CPoint off(int(margins.left / f), int(margins.top / f));
    const POINT oldOrg = buffer.SetWindowOrg(-off.x, -off.y);
    CRect r = clip;
    r.OffsetRect(-off.x, -off.y);
    const int x = std::max<int>(r.left, 0), y = std::max<int>(r.top, 0);
    int w = std::min<int>(bitmap.cx, r.right - x), h = std::min<int>(bitmap.cy, r.bottom - y);
    // Read from the far edge, the part is cut where it would run past the page's near one.
    const CPoint scroll = view.GetScrollPosition();
    if (sx == -1) {
        const int cut = int(scroll.x / f) + w - off.x - bitmap.cx;
        if (cut > 0) w -= cut;
    }
    if (sy == -1) {
        const int cut = int(scroll.y / f) + h - off.y - bitmap.cy;
        if (cut > 0) h -= cut;
    }
    if (w > 0 && h > 0) {
        const int xs = sx == -1 ? bitmap.cx - x - 1 : x, ys = sy == -1 ? bitmap.cy - y - 1 : y;
        const int oldMode = buffer.SetStretchBltMode(COLORONCOLOR);
        buffer.StretchBlt(x, y, w, h, pPage, xs, ys, w * sx, h * sy, SRCCOPY);
        buffer.SetStretchBltMode(oldMode);
    }
    buffer.SetWindowOrg(oldOrg);
    buffer.SetWindowOrg(0, 0);
    buffer.SetViewportOrg(0, 0);
    buffer.SetMapMode(MM_TEXT);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    pDC->SetMapMode(MM_TEXT);
    pDC->BitBlt(device.left, device.top, device.Width(), device.Height(), &buffer, 0, 0, SRCCOPY);
    buffer.SelectObject(oldBitmap);
    image.DeleteObject();
    buffer.DeleteDC();
    return true;
}
