#include "ui/FlatCheckBox.h"

#include "core/BitmapResource.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/ClientDC.h"
#include "platform/user/PaintDC.h"

#include <algorithm>
#include <cstring>

BEGIN_MESSAGE_MAP(CFlatCheckBox, CButton)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_ENABLE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
END_MESSAGE_MAP()

namespace {
// Whether a focus rectangle is drawn now; it is drawn by XOR, so it must be drawn and erased in pairs.
bool g_focusDrawn = false;
} // namespace

CFlatCheckBox::CFlatCheckBox(int nBitmapId, int nBoxSize) : m_nBoxSize(nBoxSize), m_nBitmapId(nBitmapId)
{
    CBitmap strip;
    if (LoadBitmapResource(&strip, MAKEINTRESOURCE(nBitmapId), nullptr)) m_hStrip = HBITMAP(strip.Detach());
    m_hBackground = ::CreateSolidBrush(m_crBackground);
}

CFlatCheckBox::~CFlatCheckBox()
{
    ReleaseImages();
    if (m_hStrip) ::DeleteObject(m_hStrip);
    if (m_hFont) ::DeleteObject(m_hFont);
    if (m_hBackground) ::DeleteObject(m_hBackground);
}

BOOL CFlatCheckBox::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

int CFlatCheckBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CButton::OnCreate(lpCreateStruct) == -1) return -1;
    SetUp();
    return 0;
}

void CFlatCheckBox::PreSubclassWindow()
{
    SetUp();
    CButton::PreSubclassWindow();
}

void CFlatCheckBox::SetUp()
{
    if (m_bSetUp) return;
    m_bSetUp = true;
    m_bBoxRight = (GetStyle() & BS_LEFTTEXT) || (GetExStyle() & WS_EX_RIGHT);
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -11;
    lf.lfWeight = 400;
    std::strcpy(lf.lfFaceName, "tahoma");
    m_hFont = ::CreateFontIndirect(&lf);
    if (!IsWindowEnabled()) {
        m_bDisabled = true;
        m_nState = UntickedDisabled;
    }
    ModifyStyle(0, BS_OWNERDRAW);
}

BOOL CFlatCheckBox::PreTranslateMessage(MSG* pMsg)
{
    // a fast second click counts as a click
    if (pMsg->message == WM_LBUTTONDBLCLK) pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

void CFlatCheckBox::ReleaseImages()
{
    for (HBITMAP& h : m_hImages)
        if (h) {
            ::DeleteObject(h);
            h = nullptr;
        }
}

int CFlatCheckBox::BandTop() const
{
    CRect rc;
    GetClientRect(&rc);
    return m_nImageHeight <= rc.Height() ? (rc.Height() - m_nImageHeight) / 2 : 0;
}

void CFlatCheckBox::RenderImages()
{
    ReleaseImages();
    CRect rc;
    GetClientRect(&rc);
    int w = rc.Width(), h = rc.Height();
    HDC screen = ::GetDC(m_hWnd);
    HDC dc = ::CreateCompatibleDC(screen);
    HDC stripDC = ::CreateCompatibleDC(screen);
    HDC maskDC = ::CreateCompatibleDC(screen);
    HGDIOBJ oldFont = ::SelectObject(dc, m_hFont);
    SIZE dummy{0, 0};
    ::GetTextExtentPoint32(dc, "Dummy", 5, &dummy);
    int H = std::max(int(dummy.cy) + 1, m_nBoxSize);
    m_nImageHeight = H;
    int bandTop = H <= h ? (h - H) / 2 : 0;
    HGDIOBJ oldStrip = m_hStrip ? ::SelectObject(stripDC, m_hStrip) : nullptr;
    HBITMAP mask = ::CreateBitmap(m_nBoxSize, m_nBoxSize, 1, 1, nullptr);
    HGDIOBJ oldMask = ::SelectObject(maskDC, mask);
    int boxX = m_bBoxRight ? w - m_nBoxSize : 0, boxY = (H - m_nBoxSize) / 2;

    for (int k = 0; k < StateCount; ++k) {
        m_hImages[k] = ::CreateCompatibleBitmap(screen, std::max(w, 1), H);
        HGDIOBJ oldImg = ::SelectObject(dc, m_hImages[k]);
        RECT all{0, 0, w, H};
        ::FillRect(dc, &all, m_hBackground);
        if (m_hStrip) {
            int sx = k * m_nBoxSize;
            ::SetBkColor(stripDC, RGB(255, 0, 255));
            ::BitBlt(maskDC, 0, 0, m_nBoxSize, m_nBoxSize, stripDC, sx, 0, SRCCOPY);
            ::SetBkColor(dc, RGB(255, 255, 255));
            ::SetTextColor(dc, RGB(0, 0, 0));
            ::BitBlt(dc, boxX, boxY, m_nBoxSize, m_nBoxSize, stripDC, sx, 0, SRCINVERT);
            ::BitBlt(dc, boxX, boxY, m_nBoxSize, m_nBoxSize, maskDC, 0, 0, SRCAND);
            ::BitBlt(dc, boxX, boxY, m_nBoxSize, m_nBoxSize, stripDC, sx, 0, SRCINVERT);
        }
        ::SetBkMode(dc, TRANSPARENT);
        RECT text = m_bBoxRight ? RECT{0, 0, w - (m_nBoxSize + 6), H - 1} : RECT{5 + m_nBoxSize, 0, w, H - 1};
        UINT format = DT_VCENTER | DT_SINGLELINE | (m_bBoxRight ? DT_RIGHT : DT_LEFT);
        LPCSTR s = m_strCaption.GetString();
        int n = m_strCaption.GetLength();
        if (k == TickedDisabled || k == UntickedDisabled) {
            RECT shifted = text;
            ::OffsetRect(&shifted, 1, 1);
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            ::DrawText(dc, s, n, &shifted, format);
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNSHADOW));
            ::DrawText(dc, s, n, &text, format);
        } else {
            ::SetTextColor(dc, RGB(0, 0, 0)); // the device context's own
            ::DrawText(dc, s, n, &text, format);
        }
        if (k == 0) {
            RECT bound = text;
            ::DrawText(dc, s, n, &bound, format | DT_CALCRECT);
            if (m_bBoxRight) ::OffsetRect(&bound, text.right - bound.right, 0);
            ::OffsetRect(&bound, 0, bandTop);
            ::InflateRect(&bound, 1, 0);
            m_rcFocus = bound;
        }
        ::SelectObject(dc, oldImg);
    }
    ::SelectObject(maskDC, oldMask);
    ::DeleteObject(mask);
    if (oldStrip) ::SelectObject(stripDC, oldStrip);
    ::SelectObject(dc, oldFont);
    ::DeleteDC(maskDC);
    ::DeleteDC(stripDC);
    ::DeleteDC(dc);
    ::ReleaseDC(m_hWnd, screen);
    m_bRenderPending = false;
}

void CFlatCheckBox::ToggleFocusRect(CDC* pDC)
{
    pDC->DrawFocusRect(&m_rcFocus);
    g_focusDrawn = !g_focusDrawn;
}

BOOL CFlatCheckBox::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_crBackground);
    return TRUE;
}

void CFlatCheckBox::OnPaint()
{
    CPaintDC dc(this);
    m_bRenderPending = true;
    if (m_bHasFocus && g_focusDrawn) ToggleFocusRect(&dc);
    RenderImages();
    CRect rc;
    GetClientRect(&rc);
    HDC mem = ::CreateCompatibleDC(dc.m_hDC);
    HGDIOBJ old = ::SelectObject(mem, m_hImages[m_nState]);
    ::BitBlt(dc.m_hDC, 0, BandTop(), rc.Width(), m_nImageHeight, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    if (m_bHasFocus && !g_focusDrawn) ToggleFocusRect(&dc);
}

void CFlatCheckBox::SetState(int nState)
{
    if (nState == m_nState) return;
    m_nState = nState;
    if (!m_hWnd || !m_hImages[nState]) return;
    CClientDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    HDC mem = ::CreateCompatibleDC(dc.m_hDC);
    HGDIOBJ old = ::SelectObject(mem, m_hImages[nState]);
    ::BitBlt(dc.m_hDC, 0, BandTop(), rc.Width(), m_nImageHeight, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    // the copy has wiped the focus rectangle
    if (m_bHasFocus) {
        g_focusDrawn = false;
        ToggleFocusRect(&dc);
    }
}

void CFlatCheckBox::OnEnable(BOOL bEnable)
{
    if (!bEnable) {
        m_bDisabled = true;
        SetState(m_bTicked ? TickedDisabled : UntickedDisabled);
    } else {
        m_bDisabled = false;
        SetState(m_nState == TickedDisabled ? Ticked : Unticked);
    }
    Default();
}

void CFlatCheckBox::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SPACE) {
        if (!m_bSpaceDown) {
            m_bSpaceDown = true;
            if (!m_bMouseDown) SetState(PressedImage());
        }
    } else if (m_bSpaceDown) {
        m_bSpaceDown = false;
        if (!m_bMouseDown) SetState(PlainImage());
    }
    Default();
}

void CFlatCheckBox::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SPACE && m_bSpaceDown) {
        m_bSpaceDown = false;
        if (!m_bMouseDown) {
            m_bTicked = !m_bTicked;
            SetState(PlainImage());
        }
    }
    Default();
}

void CFlatCheckBox::OnLButtonDown(UINT, CPoint)
{
    m_bMouseDown = true;
    m_bMouseInside = true;
    SetState(PressedImage());
    Default();
}

void CFlatCheckBox::OnMouseMove(UINT, CPoint point)
{
    if (m_bMouseDown) {
        CRect rc;
        GetClientRect(&rc);
        bool inside = rc.PtInRect(point);
        if (!inside && m_bMouseInside) {
            SetState(PlainImage());
            m_bMouseInside = false;
        } else if (inside && !m_bMouseInside) {
            m_bMouseInside = true;
            SetState(PressedImage());
        }
    }
    Default();
}

void CFlatCheckBox::OnLButtonUp(UINT, CPoint point)
{
    m_bMouseDown = false;
    CRect rc;
    GetClientRect(&rc);
    if (rc.PtInRect(point)) {
        m_bTicked = !m_bTicked;
        SetState(m_bSpaceDown ? PressedImage() : PlainImage());
    } else if (m_bSpaceDown) {
        SetState(PressedImage());
    }
    Default();
}

void CFlatCheckBox::OnSetFocus(CWnd*)
{
    m_bHasFocus = true;
    if (!g_focusDrawn) {
        CClientDC dc(this);
        ToggleFocusRect(&dc);
    }
    Default();
}

void CFlatCheckBox::OnKillFocus(CWnd*)
{
    if (m_bSpaceDown) {
        m_bSpaceDown = false;
        SetState(PlainImage());
    }
    m_bHasFocus = false;
    if (g_focusDrawn) {
        CClientDC dc(this);
        ToggleFocusRect(&dc);
    }
    Default();
}

LRESULT CFlatCheckBox::OnGetCheck(WPARAM, LPARAM) { return m_bTicked ? BST_CHECKED : BST_UNCHECKED; }

LRESULT CFlatCheckBox::OnSetCheck(WPARAM wParam, LPARAM)
{
    m_bTicked = wParam == 1;
    bool pressed = (m_bMouseDown && m_bMouseInside) || (!m_bMouseDown && m_bSpaceDown);
    if (m_bDisabled)
        SetState(m_bTicked ? TickedDisabled : UntickedDisabled);
    else
        SetState(m_bTicked ? (pressed ? TickedPressed : Ticked) : (pressed ? UntickedPressed : Unticked));
    return 0;
}
