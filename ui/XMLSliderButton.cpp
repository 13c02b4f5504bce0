/*
 * Lets the user drag a thumb along a track in its parent and converts between pixels and values.
 * The owner sets the orientation, value range and pixel range first, since both conversions are
 * computed from them. A drag turns the mouse offset into a coordinate, then into a value, and
 * tells the parent at once or, with notification while dragging off, tells the parent's parent on
 * release.
 */
#include "ui/XMLSliderButton.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Rgn.h"
#include "platform/user/Controls.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXMLSliderButton, CXMLBitmapButton)

BEGIN_MESSAGE_MAP(CXMLSliderButton, CXMLBitmapButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CXMLSliderButton* CXMLSliderButton::CreateFromXML(CWnd* pParent, IXMLElement* pElement)
{
    return Make<CXMLSliderButton>(pParent, pElement, true, BS_OWNERDRAW | WS_VISIBLE | WS_CLIPSIBLINGS);
}

void CXMLSliderButton::SetRange(int nMin, int nMax)
{
    // Refusing an inverted range keeps m_nMax - m_nMin + 1, the divisor in both conversions, at 1
    // or more.
    if (nMax < nMin) return;
    m_nMin = nMin;
    m_nMax = nMax;
}

void CXMLSliderButton::SetPixelRange(int nMinPixel, int nMaxPixel)
{
    m_nMinPixel = nMinPixel;
    m_nMaxPixel = nMaxPixel;
}

int CXMLSliderButton::ValueFromPixel(int c) const
{
    // The far end is answered directly. For values 0 to 100 on pixels 0 to 202 the step is 2, and
    // pixel 202 would otherwise come out as 101. It also catches a track of no length, where the
    // step would be zero.
    if (c >= m_nMaxPixel) return m_nMax;
    double step = double(m_nMaxPixel - m_nMinPixel) / double(m_nMax - m_nMin + 1);
    return m_nMin + int((c - m_nMinPixel) / step + 0.5);
}

// Rounds to the nearest pixel: with values 0 to 100 on pixels 0 to 202, value 50 goes to pixel
// 100.
int CXMLSliderButton::PixelFromValue(int value) const
{
    double step = double(m_nMaxPixel - m_nMinPixel) / double(m_nMax - m_nMin + 1);
    return m_nMinPixel + int((value - m_nMin) * step + 0.5);
}

int CXMLSliderButton::thumbCoord() const
{
    RECT rc;
    GetWindowRect(&rc);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rc);
    return m_bVertical ? rc.top : rc.left;
}

void CXMLSliderButton::moveTo(int c)
{
    RECT rc;
    GetWindowRect(&rc);
    CWnd* parent = GetParent();
    if (parent) parent->ScreenToClient(&rc);
    int x = m_bVertical ? rc.left : c, y = m_bVertical ? c : rc.top;
    // A thumb already in place is left alone, which spares a redraw of it and its parent.
    if (x == rc.left && y == rc.top) return;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOCOPYBITS | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (parent) {
        parent->InvalidateRect(&rc, TRUE); // the track under the old place
        parent->UpdateWindow();
    }
}

void CXMLSliderButton::SetPos(int nPos)
{
    m_nPos = std::clamp(nPos, m_nMin, std::max(m_nMin, m_nMax));
    moveTo(PixelFromValue(m_nPos));
}

void CXMLSliderButton::SetPosAndNotify(int nPos)
{
    if (nPos < m_nMin || nPos > m_nMax) {
        // clamped; the thumb shows the value kept, and nothing is reported
        m_nPos = nPos < m_nMin ? m_nMin : m_nMax;
        moveTo(PixelFromValue(m_nPos));
        return;
    }
    m_nPos = nPos;
    moveTo(PixelFromValue(m_nPos));
    // The receiver is the owner of the bar or slider, not the bar itself. Here wParam is the bare
    // position without a scroll code and lParam is the thumb's handle, unlike the drag messages.
    if (CWnd* parent = GetParent())
        ::PostMessage(::GetParent(parent->m_hWnd), m_bVertical ? WM_VSCROLL : WM_HSCROLL, WPARAM(m_nPos),
                      (LPARAM)m_hWnd);
}

void CXMLSliderButton::OnLButtonDown(UINT, CPoint point)
{
    m_ptPress = point;
    m_bDragging = true;
    Default();
}

void CXMLSliderButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        int from = thumbCoord();
        // Both points are in the thumb's own coordinates, and the thumb moves along with the
        // mouse. Pressed at 5 and now at 9, it moves by 4, after which the mouse is over 5 again.
        int c = from + (m_bVertical ? point.y - m_ptPress.y : point.x - m_ptPress.x);
        c = std::clamp(c, m_nMinPixel, std::max(m_nMinPixel, m_nMaxPixel));
        m_nPos = ValueFromPixel(c);
        if (c != from) moveTo(c);
        if (m_bNotifyWhileDragging)
            if (CWnd* parent = GetParent()) parent->SendMessage(WM_USER + 212, WPARAM(m_nPos), 0);
    }
    CXMLBitmapButton::OnMouseMove(nFlags, point);
}

void CXMLSliderButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bDragging = false;
    // With notification while dragging on, the parent has already been told during the moves.
    // Otherwise this is the one report, posted in the parent's name with the position in the high
    // word.
    if (!m_bNotifyWhileDragging) {
        if (CWnd* parent = GetParent())
            ::PostMessage(::GetParent(parent->m_hWnd), m_bVertical ? WM_VSCROLL : WM_HSCROLL,
                          MAKEWPARAM(SB_THUMBTRACK, m_nPos), (LPARAM)parent->m_hWnd);
    }
    CXMLBitmapButton::OnLButtonUp(nFlags, point);
}
