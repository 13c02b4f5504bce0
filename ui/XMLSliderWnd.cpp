/*
 * Creates a slider from a skin element and keeps its value in step with the thumb. Values set by
 * the program are clamped here and pushed to the thumb; a drag comes back from the thumb as
 * WM_XMLSLIDER_DRAGGED and is posted on as a scroll message. While a thumb exists its position is
 * the one that counts. The tooltip asks for its text when it needs it and gets the current
 * position through OnNotify.
 */
#include "ui/XMLSliderWnd.h"

#include "core/XmlHelpers.h"
#include "platform/user/Controls.h"
#include "ui/XMLBitmapButton.h"
#include "ui/XMLScrollbar.h"
#include "ui/XMLSliderButton.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNCREATE(CXMLSliderWnd, CXMLDibWnd)

BEGIN_MESSAGE_MAP(CXMLSliderWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_XMLSLIDER_DRAGGED, OnThumbDragged)
END_MESSAGE_MAP()

CXMLSliderWnd* CXMLSliderWnd::CreateFromXML(CWnd* pParent, IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    int id = XmlIntAttribute(pElement, "id"), cx = XmlIntAttribute(pElement, "width"),
        cy = XmlIntAttribute(pElement, "height");
    int x = XmlIntAttribute(pElement, "left"), y = XmlIntAttribute(pElement, "top");
    auto* s = new CXMLSliderWnd;
    // The node has to be attached before Create, because OnCreate runs inside it and reads
    // m_pElement.
    s->SetXMLNode(XmlElementRef::Share(pElement));
    if (s->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{x, y, x + cx, y + cy}, pParent, UINT(id)))
        return s;
    if (CXMLDibWnd::IsAlive(s)) delete s; // a window made and destroyed again has deleted itself
    return nullptr;
}

int CXMLSliderWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The thumb has to come out of the base call, through CreateChild; nothing later in this
    // method makes it.
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_toolTip.Create(this, WS_VISIBLE)) {
        m_toolTip.Activate(TRUE);
        m_toolTip.SetMaxTipWidth(400);
    }
    if (!m_pElement) return 0;
    XmlGetBoolAttribute(m_pElement, "orientation", m_bVertical);
    if (m_pThumb) {
        // Both the thumb and length() need the orientation before the track can be measured.
        m_pThumb->SetVertical(m_bVertical);
        SetRange(0, 100);
        // There are no end buttons, so the track starts at 0: a slider of 120 with a thumb of 20
        // gives 0 to 100.
        m_pThumb->SetPixelRange(0, length(this) - length(m_pThumb));
    }
    return 0;
}

int CXMLSliderWnd::length(CWnd* w) const
{
    RECT rc;
    w->GetWindowRect(&rc);
    return m_bVertical ? rc.bottom - rc.top : rc.right - rc.left;
}

CObject* CXMLSliderWnd::CreateChild(IXMLElement* pElement, bool)
{
    CString tag = XmlGetTagName(pElement);
    if (tag.GetLength() > 19) return nullptr;
    if (tag.CompareNoCase("bmpbutton") == 0) {
        CWnd* b = CXMLBitmapButton::CreateFromXML(this, pElement, true);
        if (!b) return nullptr;
        m_children.push_back(b);
        CString tip;
        if (XmlGetStringAttribute(pElement, "tooltip", tip)) AddTool(b, tip);
        return b;
    }
    if (tag.CompareNoCase("sliderbutton") == 0) {
        CXMLSliderButton* t = CXMLSliderButton::CreateFromXML(this, pElement);
        if (!t) return nullptr;
        m_children.push_back(t);
        // With several thumb elements the last one becomes m_pThumb, though the earlier ones stay
        // in m_children.
        m_pThumb = t;
        return t;
    }
    return nullptr;
}

// std::clamp requires its lower bound not to exceed the upper one, so under an inverted range the
// position passes through unchanged.
int CXMLSliderWnd::clamp(int nPos) const { return m_nMax < m_nMin ? nPos : std::clamp(nPos, m_nMin, m_nMax); }

// The stored position is not clamped again here; that waits for the next SetPos or SetPosSilent.
void CXMLSliderWnd::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    if (m_pThumb) m_pThumb->SetRange(nMin, nMax);
}

// The position is clamped here so that the thumb always moves to the value kept.
void CXMLSliderWnd::SetPos(int nPos)
{
    m_nPos = clamp(nPos);
    // This report goes to the slider's parent even when a notify window is set; m_pNotifyWnd is
    // used for drags.
    if (m_pThumb) m_pThumb->SetPosAndNotify(m_nPos);
}

void CXMLSliderWnd::SetPosSilent(int nPos)
{
    m_nPos = clamp(nPos);
    if (m_pThumb) m_pThumb->SetPos(m_nPos);
}

// A drag changes the thumb's position and not m_nPos, so the thumb is asked first and m_nPos
// serves a slider without one.
int CXMLSliderWnd::GetPos() const { return m_pThumb ? m_pThumb->GetPos() : m_nPos; }

LRESULT CXMLSliderWnd::OnThumbDragged(WPARAM wParam, LPARAM)
{
    CWnd* target = m_pNotifyWnd ? m_pNotifyWnd : GetParent();
    if (target)
        target->PostMessage(m_bVertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, WORD(wParam)),
                            LPARAM(m_hWnd));
    return 0;
}

void CXMLSliderWnd::AddPositionTip()
{
    // The callback text makes the tooltip send TTN_NEEDTEXT to this window, so the number shown is
    // read at that moment and need not be set again after a move.
    if (m_pThumb && m_toolTip.m_hWnd) m_toolTip.AddTool(m_pThumb, LPSTR_TEXTCALLBACK);
}

void CXMLSliderWnd::UpdateToolTip()
{
    if (!m_toolTip.m_hWnd) return;
    m_toolTip.Update();
    m_toolTip.ShowWindow(SW_SHOW);
}

BOOL CXMLSliderWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->code == UINT(TTN_NEEDTEXTA)) {
        auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
        // The thumb is registered by its window handle. A tool registered by a plain number gets
        // no text, but the notification still counts as handled.
        if (!(info->uFlags & TTF_IDISHWND)) {
            *pResult = FALSE;
            return TRUE;
        }
        // The tooltip receives just a pointer, so the text is kept in a member that outlives this
        // call; a local string would be gone before it is shown.
        m_strTip.Format("%d", GetPos());
        info->lpszText = const_cast<LPSTR>(m_strTip.GetString());
        *pResult = TRUE;
        return TRUE;
    }
    return CXMLDibWnd::OnNotify(wParam, lParam, pResult);
}
