/*
 * Builds a scroll bar from its skin element and turns presses and drags on it into WM_HSCROLL or
 * WM_VSCROLL for its parent. While the window is being created, CreateChild makes the step buttons
 * and the thumb, after which the range and the pixel track are handed to the thumb. The position
 * is held twice, here and in the thumb: the setters clamp it here and push it down, while a drag
 * comes up from the thumb and is passed on without being stored here.
 */
#include "ui/XMLScrollbar.h"

#include "core/XmlHelpers.h"
#include "platform/user/Controls.h"
#include "ui/XMLSliderButton.h"
#include "ui/XMLTimerBitmapButton.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXMLScrollbar, CXMLDibWnd)

BEGIN_MESSAGE_MAP(CXMLScrollbar, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_XMLSLIDER_DRAGGED, OnThumbDragged)
END_MESSAGE_MAP()

CXMLSliderButton* CXMLScrollbar::CreateThumb(IXMLElement* pElement)
{
    return CXMLSliderButton::CreateFromXML(this, pElement);
}

CWnd* CXMLScrollbar::CreateStepButton(IXMLElement* pElement)
{
    return CXMLTimerBitmapButton::CreateFromXML(this, pElement, true);
}

int CXMLScrollbar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    ModifyStyle(0, WS_CLIPSIBLINGS);
    CreateToolTip();
    // A bar without an element is a valid, empty window. Its buttons and thumb stay null, which is
    // why the setters test m_pThumb.
    if (!m_pElement) return 0;
    LoadZones();
    // The orientation has to be known before the first call of length(), which picks height or
    // width by it.
    XmlGetBoolAttribute(m_pElement, "orientation", m_bVertical);
    CreateChildren();
    // Returning -1 makes Windows give up the creation, so a bar with an element either has both
    // buttons and a thumb or does not exist. updatePixelRange relies on this and tests none of
    // them.
    if (!m_pDec || !m_pInc || !m_pThumb) return -1;
    m_pThumb->SetVertical(m_bVertical);
    SetRange(0, 100);
    updatePixelRange(length(this));
    return 0;
}

int CXMLScrollbar::length(CWnd* w) const
{
    RECT rc;
    w->GetWindowRect(&rc);
    return m_bVertical ? rc.bottom - rc.top : rc.right - rc.left;
}

// The track lies between the two buttons, and its end is reduced by the thumb's own length because
// the thumb is placed by its left or top edge. A bar of 200 with buttons of 16 and a thumb of 20
// gives 16 to 164.
void CXMLScrollbar::updatePixelRange(int nOwnLength)
{
    m_nMinPixel = length(m_pDec);
    m_nMaxPixel = nOwnLength - length(m_pInc) - length(m_pThumb);
    m_pThumb->SetPixelRange(m_nMinPixel, m_nMaxPixel);
}

CObject* CXMLScrollbar::CreateChild(IXMLElement* pElement, bool)
{
    CString tag = XmlGetTagName(pElement);
    if (tag.GetLength() > 19) return nullptr;
    if (tag.CompareNoCase("timerbmpbutton") == 0) {
        CWnd* b = CreateStepButton(pElement);
        if (!b) return nullptr;
        m_children.push_back(b);
        int id = b->GetDlgCtrlID();
        // The id alone decides which end a button serves. A button with another id is still
        // created and kept as a child, but gets no role here.
        if (id == 1001) m_pDec = b;
        if (id == 1002) m_pInc = b;
        CString tip;
        if (XmlGetStringAttribute(pElement, "tooltip", tip)) AddTool(b, tip);
        return b;
    }
    if (tag.CompareNoCase("sliderbutton") == 0) {
        CXMLSliderButton* t = CreateThumb(pElement);
        if (!t) return nullptr;
        m_children.push_back(t);
        m_pThumb = t;
        return t;
    }
    return nullptr;
}

int CXMLScrollbar::clamp(int nPos) const { return std::clamp(nPos, m_nValidMin, m_nValidMax); }

void CXMLScrollbar::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    if (nMax >= nMin) {
        m_nValidMin = nMin;
        m_nValidMax = nMax;
        m_nPos = clamp(m_nPos);
    }
    // The thumb takes the new limits without moving; it is placed again by the next SetPos or
    // SetPosNotify.
    if (m_pThumb) m_pThumb->SetRange(nMin, nMax);
}

void CXMLScrollbar::SetPos(int nPos)
{
    m_nPos = clamp(nPos);
    if (m_pThumb) m_pThumb->SetPos(m_nPos);
}

void CXMLScrollbar::SetPosNotify(int nPos)
{
    m_nPos = clamp(nPos);
    if (m_pThumb) m_pThumb->SetPosAndNotify(m_nPos);
}

void CXMLScrollbar::SetSliderNotify(bool bNotify)
{
    if (m_pThumb) m_pThumb->SetNotifyWhileDragging(bNotify);
}

BOOL CXMLScrollbar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    if (id == 1001 || id == 1002) {
        if (CWnd* parent = GetParent()) parent->SendMessage(scrollMessage(), id == 1001 ? SB_TOP : SB_BOTTOM, 0);
        return TRUE;
    }
    return CXMLDibWnd::OnCommand(wParam, lParam);
}

LRESULT CXMLScrollbar::OnThumbDragged(WPARAM wParam, LPARAM)
{
    // The position travels in the high word of wParam, so its low 16 bits are what the parent
    // receives.
    if (CWnd* parent = GetParent())
        parent->PostMessage(scrollMessage(), MAKEWPARAM(SB_THUMBTRACK, WORD(wParam)), LPARAM(m_hWnd));
    return 0;
}

void CXMLScrollbar::OnLButtonDown(UINT nFlags, CPoint point)
{
    RECT rc;
    GetClientRect(&rc);
    int c = m_bVertical ? point.y : point.x;
    int dec = m_pDec ? length(m_pDec) : 0, inc = m_pInc ? length(m_pInc) : 0;
    int track = (m_bVertical ? rc.bottom : rc.right) - dec - inc;
    // With no room between the buttons there is nothing to map, and the division below would fail
    // on zero.
    if (track <= 0) {
        CXMLDibWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // The press is measured from the end of the first button and scaled to the range. In a
    // horizontal bar 232 wide with buttons of 16 the track is 200, so a press at 116 in the range
    // 0 to 100 gives 100 * 100 / 200 = 50. The product is formed in 64 bits so that a wide range
    // does not overflow it, and SetPos clamps what falls outside.
    SetPos(m_nMin + int((long long)(m_nMax - m_nMin) * (c - dec) / track));
    CXMLDibWnd::OnLButtonDown(nFlags, point);
    if (CWnd* parent = GetParent())
        parent->PostMessage(scrollMessage(), MAKEWPARAM(SB_THUMBTRACK, WORD(m_nPos)), LPARAM(m_hWnd));
}

bool CXMLScrollbar::LayoutFromDll(SIZE* pParentDesign, SIZE* pParentNew)
{
    if (!CXMLDibWnd::LayoutFromDll(pParentDesign, pParentNew)) return false;
    // A layout may come while the bar has no children, as when it was made without an element.
    if (m_pDec && m_pInc && m_pThumb) updatePixelRange(length(this));
    return true;
}
