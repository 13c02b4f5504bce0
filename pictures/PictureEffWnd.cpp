/*
 * Paints one sample in layers: the skin, the picture in the inner area, then a red frame if it is
 * selected. The inner area is read from the skin node once, at creation, and used by each later
 * paint. A click is reported to the parent container, and keys are passed on to the picture view.
 * The setters for value, selection and picture store without repainting, so whoever calls them has
 * to invalidate the window.
 */
#include "pictures/PictureEffWnd.h"

#include "core/XmlHelpers.h"
#include "editor/EditPictureGroupWnd.h"
#include "pictures/PictureEffContainerWnd.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/user/PaintDC.h"
#include "plugins/common/PictureInfo.h"
#include "ui/TrackMouseHelper.h"
#include "ui/XMLScrollView.h"
#include "ui/XMLUIManager.h"

BEGIN_MESSAGE_MAP(CPictureEffWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

void ForwardKeyToPictureView(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CEditPictureGroupWnd* group = CEditPictureGroupWnd::GetMainGroup();
    CXMLScrollView* view = group ? group->GetPictureView() : nullptr;
    // The message is rebuilt as WM_KEYDOWN carries it, with the repeat count in the low word and
    // the flags in the high word. SendMessage returns after the view has handled the key.
    if (view && view->GetSafeHwnd()) view->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

CPictureEffWnd::~CPictureEffWnd() { delete m_pPicture; }

void CPictureEffWnd::Register()
{
    CXMLUIManager::RegisterCustomWindow("pictureeffwnd", []() -> CXMLDibWnd* { return new CPictureEffWnd; });
}

void CPictureEffWnd::SetPicture(CPictureInfo* pPicture)
{
    // Setting the picture already held must do nothing; otherwise it would be deleted and the
    // dangling pointer kept. A null pointer drops the picture.
    if (pPicture == m_pPicture) return;
    delete m_pPicture;
    m_pPicture = pPicture;
}

int CPictureEffWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (IXMLElement* e = GetXMLNode()) {
        // The attributes give a corner and a size: innerleft 5 with innerwidth 60 makes the right
        // edge 65. Without a node the area stays empty.
        const int left = XmlIntAttribute(e, "innerleft"), top = XmlIntAttribute(e, "innertop");
        m_rcInner = CRect(left, top, left + XmlIntAttribute(e, "innerwidth"), top + XmlIntAttribute(e, "innerheight"));
    }
    return 0;
}

void CPictureEffWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT clip{0, 0, 0, 0};
    dc.GetClipBox(&clip);
    // State 1 is the hover look, used only if the skin has a second state; it must be chosen
    // before Draw.
    SetState(m_bHover && GetStateCount() > 1 ? 1 : 0);
    Draw(&dc, clip);
    if (m_pPicture) m_pPicture->Draw(&dc, m_rcInner, SRCCOPY, FALSE);
    if (m_bSelected) {
        CPen red(PS_SOLID, 3, RGB(255, 0, 0));
        CPen* oldPen = dc.SelectObject(&red);
        // With a filling brush Rectangle would cover the picture. The old pen goes back before red
        // is destroyed, as a pen must not be deleted while selected.
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(&m_rcInner);
        dc.SelectObject(oldPen);
        if (oldBrush) dc.SelectObject(oldBrush);
    }
}

void CPictureEffWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (auto* container = dynamic_cast<CPictureEffContainerWnd*>(GetParent())) container->OnSampleClicked(this);
    CXMLDibWnd::OnLButtonDown(nFlags, point);
}

void CPictureEffWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ForwardKeyToPictureView(nChar, nRepCnt, nFlags);
    CXMLDibWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPictureEffWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    // Only the first move after entering starts tracking and repaints; OnMouseLeave clears the
    // flag so that the next entry does so again.
    if (!m_bTracking) {
        CTrackMouseHelper::Instance().TrackLeave(m_hWnd);
        m_bTracking = true;
        m_bHover = true;
        Invalidate(TRUE);
    }
    CXMLDibWnd::OnMouseMove(nFlags, point);
}

LRESULT CPictureEffWnd::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = false;
    m_bHover = false;
    Invalidate(TRUE);
    return 0;
}
