/*
 * Loads a picture file into an owned picture object and paints it inside a static control.
 * LoadPicture replaces the picture and repaints at once. Draw does the painting for both WM_PAINT
 * and the reflected colour message, and asks PlacePicture for the target rectangle. Click mode
 * changes the empty look and lets a double click reach the parent.
 */
#include "pictures/PicturePreviewStatic.h"

#include "core/PicturePluginManager.h"
#include "platform/gdi/DC.h"
#include "platform/user/ClientDC.h"
#include "platform/user/PaintDC.h"
#include "platform/user/WaitCursor.h"
#include "plugins/common/PictureInfo.h"

BEGIN_MESSAGE_MAP(CPicturePreviewStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CPicturePreviewStatic::~CPicturePreviewStatic() { delete m_pPicture; }

int CPicturePreviewStatic::LoadPicture(const CString& strPath)
{
    CWaitCursor wait;
    // The old picture goes first and the pointer is cleared, so a failed load shows the empty area
    // and not the former picture. The result is 0 in either case.
    delete m_pPicture;
    m_pPicture = nullptr;
    if (g_pPicturePluginManager) {
        // The loader may hand back a second picture here; the preview has no use for it and
        // deletes it at once. Starting from null keeps the delete harmless if none comes.
        CPictureInfo* pAlpha = nullptr;
        m_pPicture = g_pPicturePluginManager->LoadFile(strPath, pAlpha, 0);
        delete pAlpha;
    }
    Redraw();
    return 0;
}

void CPicturePreviewStatic::Redraw()
{
    // Without a window there is nothing to repaint; a picture loaded that early appears at the
    // first paint.
    if (!m_hWnd) return;
    Invalidate();
    UpdateWindow();
}

void CPicturePreviewStatic::PostDoubleClick()
{
    // The message has the form of a control notification: id in the low word, code 5 in the high
    // word, window handle in lParam. It is posted, so the click handler finishes before the parent
    // reacts.
    if (CWnd* pParent = GetParent()) pParent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 5), (LPARAM)m_hWnd);
}

CRect CPicturePreviewStatic::PlacePicture(const CRect& rcArea, CSize sizePicture)
{
    const int cx = rcArea.Width(), cy = rcArea.Height();
    // An empty size gives an empty rectangle and keeps zero out of the divisions below.
    if (sizePicture.cx <= 0 || sizePicture.cy <= 0) return CRect(rcArea.TopLeft(), CSize(0, 0));
    // Both sides must be smaller for the picture to keep its own size; otherwise it is fitted.
    if (sizePicture.cx < cx && sizePicture.cy < cy) {
        CPoint at(rcArea.left + (cx - sizePicture.cx) / 2, rcArea.top + (cy - sizePicture.cy) / 2);
        return CRect(at, sizePicture);
    }
    const float ratioX = float(cx) / float(sizePicture.cx), ratioY = float(cy) / float(sizePicture.cy);
    // The smaller ratio limits the scale. A 400 × 400 picture in a 200 × 100 area has ratios 0.5
    // and 0.25, so it takes the full height, is 100 wide and starts 50 from the left. The 64-bit
    // product avoids overflow.
    if (ratioY < ratioX) {
        int w = int((long long)cy * sizePicture.cx / sizePicture.cy);
        return CRect(CPoint(rcArea.left + (cx - w) / 2, rcArea.top), CSize(w, cy));
    }
    // Here the width limits: 400 × 100 in a 200 × 100 area becomes 200 × 50, starting 25 from the
    // top.
    int h = int((long long)cx * sizePicture.cy / sizePicture.cx);
    return CRect(CPoint(rcArea.left, rcArea.top + (cy - h) / 2), CSize(cx, h));
}

void CPicturePreviewStatic::Draw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(1, 1);
    pDC->FillRect(&rc, CBrush::FromHandle((HBRUSH)GetStockObject(m_bClickMode ? LTGRAY_BRUSH : WHITE_BRUSH)));
    if (m_pPicture && m_pPicture->IsValid()) {
        // A bitmap height can be negative for top-down rows, and PlacePicture would treat that as
        // empty, hence the absolute value.
        CRect rcDraw = PlacePicture(rc, CSize(m_pPicture->GetWidth(), std::abs(int(m_pPicture->GetHeight()))));
        m_pPicture->Draw(pDC, rcDraw, SRCCOPY, FALSE);
    } else if (!m_bClickMode) {
        pDC->MoveTo(rc.left, rc.top);
        pDC->LineTo(rc.right, rc.bottom);
        pDC->MoveTo(rc.right, rc.top);
        pDC->LineTo(rc.left, rc.bottom);
    }
}

void CPicturePreviewStatic::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

HBRUSH CPicturePreviewStatic::CtlColor(CDC*, UINT)
{
    CClientDC dc(this);
    Draw(&dc);
    // The hollow brush keeps the control's background from being filled over what was just drawn.
    return (HBRUSH)GetStockObject(HOLLOW_BRUSH);
}

BOOL CPicturePreviewStatic::OnQueryNewPalette() { return TRUE; }

void CPicturePreviewStatic::OnPaletteChanged(CWnd*) {}

void CPicturePreviewStatic::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bClickMode) PostDoubleClick();
    CStatic::OnLButtonDblClk(nFlags, point);
}
