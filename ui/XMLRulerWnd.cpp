#include "ui/XMLRulerWnd.h"

#include "core/XmlHelpers.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CXMLRulerWnd, CXMLDibWnd)
IMPLEMENT_DYNCREATE(CPreviewRulerWnd, CXMLRulerWnd)

BEGIN_MESSAGE_MAP(CXMLRulerWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

HFONT makeFont(int height, const CString& face, int escapement, int orientation)
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = height;
    lf.lfWeight = 400;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

void elementFont(IXMLElement* e, int& height, CString& face)
{
    height = 0;
    face.Empty();
    if (!e) return;
    XmlGetIntAttribute(e, "fontsize", height);
    XmlGetStringAttribute(e, "fontname", face);
}

int tickLength(int i) { return i % 4 == 0 ? 15 : i % 4 == 2 ? 10 : 5; }

} // namespace

CXMLRulerWnd::~CXMLRulerWnd()
{
    if (m_hLabelFont) DeleteObject(m_hLabelFont);
}

CXMLRulerWnd* CXMLRulerWnd::CreateFromXML(CWnd* pParent, IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    int id = XmlIntAttribute(pElement, "id"), l = XmlIntAttribute(pElement, "left"),
        t = XmlIntAttribute(pElement, "top");
    int w = XmlIntAttribute(pElement, "width"), h = XmlIntAttribute(pElement, "height");
    CString title;
    XmlGetStringAttribute(pElement, "title", title);
    auto* ruler = new CXMLRulerWnd;
    ruler->SetXMLNode(XmlElementRef::Share(pElement));
    ruler->SetDesignSize({w, h});
    RECT rc{l, t, l + w, t + h};
    if (ruler->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, pParent, UINT(id))) return ruler;
    if (IsAlive(ruler)) delete ruler;
    return nullptr;
}

int CXMLRulerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    ModifyStyle(0, WS_CLIPSIBLINGS);
    if (m_pElement) XmlGetBoolAttribute(m_pElement, "orientation", m_bVertical);
    CreateLabelFont();
    return 0;
}

void CXMLRulerWnd::CreateLabelFont()
{
    if (!m_pElement) return;
    int height;
    CString face;
    elementFont(m_pElement, height, face);
    m_hLabelFont = makeFont(height, face, 0, 0);
}

void CPreviewRulerWnd::CreateLabelFont() { m_hLabelFont = makeFont(-9, "Arial", 0, 0); }

HFONT CXMLRulerWnd::CreateRotatedFont()
{
    int height;
    CString face;
    elementFont(m_pElement, height, face);
    return makeFont(height, face, 900, 900);
}

HFONT CPreviewRulerWnd::CreateRotatedFont() { return makeFont(-9, "Arial", 900, 0); }

void CXMLRulerWnd::PaintBackground(HDC hdc, const RECT& clip)
{
    CDC* dc = CDC::FromHandle(hdc);
    Draw(dc, clip);
}

void CPreviewRulerWnd::PaintBackground(HDC hdc, const RECT& clip)
{
    HBRUSH b = CreateSolidBrush(m_crBackground);
    FillRect(hdc, &clip, b);
    DeleteObject(b);
}

void CXMLRulerWnd::repaint()
{
    if (m_hWnd) ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

std::vector<CXMLRulerWnd::Tick> CXMLRulerWnd::Ticks(int nLength, int nDivisor) const
{
    std::vector<Tick> ticks;
    const double d = m_nStep * m_dScale;
    if (!(d >= 1.0)) return ticks; // the loops would not advance
    if (nDivisor == 0) nDivisor = 1;
    auto add = [&](int pos, int i) {
        bool label = i % 4 == 0;
        ticks.push_back({pos, tickLength(i), label, label ? i * m_nStep / nDivisor : 0});
    };
    const int start = m_nOrigin - m_nOffset;
    int i = 0;
    for (int p = start; p <= nLength; p = int(p + d), ++i) add(p, i);
    if (!m_bVertical) {
        i = 0;
        for (int p = start; p >= 30; p = int(p - d), ++i) add(p, i);
    }
    return ticks;
}

void CXMLRulerWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    RECT clip{0, 0, 0, 0};
    GetClipBox(hdc, &clip);
    PaintBackground(hdc, clip);

    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    HGDIOBJ oldFont = GetCurrentObject(hdc, OBJ_FONT);
    if (m_hLabelFont) SelectObject(hdc, m_hLabelFont);
    RECT rc;
    GetClientRect(&rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;

    HFONT rotated = nullptr;
    if (m_bVertical) {
        rotated = CreateRotatedFont();
        if (rotated) SelectObject(hdc, rotated);
        MoveToEx(hdc, w - 1, 0, nullptr);
        LineTo(hdc, w - 1, h);
    } else {
        MoveToEx(hdc, 0, h - 1, nullptr);
        LineTo(hdc, w, h - 1);
    }
    char text[16];
    for (const Tick& t : Ticks(m_bVertical ? rc.bottom : rc.right, LabelDivisor())) {
        if (m_bVertical) {
            MoveToEx(hdc, 0, t.pos, nullptr);
            LineTo(hdc, t.length, t.pos);
        } else {
            MoveToEx(hdc, t.pos, 0, nullptr);
            LineTo(hdc, t.pos, t.length);
        }
        if (!t.label) continue;
        int n = std::snprintf(text, sizeof text, "%d", t.value);
        POINT at = m_bVertical ? VerticalLabelPos(t.pos) : POINT{t.pos + 2, 4};
        TextOut(hdc, at.x, at.y, text, n);
    }

    SelectObject(hdc, oldFont);
    if (rotated) DeleteObject(rotated);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    EndPaint(m_hWnd, &ps);
    SetMarker(m_nMarker, true);
}

void CXMLRulerWnd::drawMarkerLine(HDC hdc, int w, int h) const
{
    // A line outside the window shows nothing (the initial marker lies far outside).
    if (m_nMarker < -1 || m_nMarker > (m_bVertical ? h : w)) return;
    if (m_bVertical) {
        MoveToEx(hdc, 0, m_nMarker, nullptr);
        LineTo(hdc, w * 4 / 5, m_nMarker);
    } else {
        MoveToEx(hdc, m_nMarker, 0, nullptr);
        LineTo(hdc, m_nMarker, h * 4 / 5);
    }
}

void CXMLRulerWnd::SetMarker(int nPos, bool bForce)
{
    if (!bForce && nPos == m_nMarker) return;
    if (!m_hWnd) {
        m_nMarker = nPos;
        return;
    }
    HDC hdc = ::GetDC(m_hWnd);
    int oldRop = SetROP2(hdc, R2_NOTXORPEN);
    int oldBk = SetBkMode(hdc, TRANSPARENT);
    RECT rc;
    GetClientRect(&rc);
    if (!bForce) drawMarkerLine(hdc, rc.right, rc.bottom);
    m_nMarker = nPos;
    drawMarkerLine(hdc, rc.right, rc.bottom);
    SetROP2(hdc, oldRop);
    SetBkMode(hdc, oldBk);
    ::ReleaseDC(m_hWnd, hdc);
}
