/*
 * Hosts the container of effect samples named in its skin and keeps the four page buttons in step
 * with it. The container is made by CreateCustomChild; SetEffect then passes it an effect and a
 * picture to build samples from. Resizing and the page commands call the container and hand the
 * flags it returns to EnablePageButtons. The container is looked up among the children at each
 * use, so without one these calls simply do nothing.
 */
#include "pictures/PictureEffFrameWnd.h"

#include "core/XmlHelpers.h"
#include "pictures/PictureEffContainerWnd.h"
#include "pictures/PictureEffWnd.h"

IMPLEMENT_DYNAMIC(CPictureEffFrameWnd, CXMLDibWnd)

BEGIN_MESSAGE_MAP(CPictureEffFrameWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_COMMAND(CPictureEffFrameWnd::kFirstPage, OnFirstPage)
    ON_COMMAND(CPictureEffFrameWnd::kPreviousPage, OnPreviousPage)
    ON_COMMAND(CPictureEffFrameWnd::kNextPage, OnNextPage)
    ON_COMMAND(CPictureEffFrameWnd::kLastPage, OnLastPage)
END_MESSAGE_MAP()

CWnd* CPictureEffFrameWnd::CreateCustomChild(IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    CString cls, title;
    XmlGetStringAttribute(pElement, "class", cls);
    XmlGetStringAttribute(pElement, "title", title);
    // Other classes get nullptr here, as does a missing element; only this one is built by the
    // method.
    if (cls.CompareNoCase("containerefflist") != 0) return nullptr;
    const int id = XmlIntAttribute(pElement, "id"), left = XmlIntAttribute(pElement, "left"),
              top = XmlIntAttribute(pElement, "top"), width = XmlIntAttribute(pElement, "width"),
              height = XmlIntAttribute(pElement, "height");
    auto* child = new CPictureEffContainerWnd;
    pElement->AddRef();
    // Node and design size are set before Create, because WM_CREATE is handled inside that call
    // and a handler reading the node would otherwise find none.
    child->SetXMLNode(pElement);
    child->SetDesignSize({width, height});
    if (!child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                       CRect(left, top, left + width, top + height), this, UINT(id))) {
        // A failed Create may already have destroyed the object, so IsAlive has to be asked before
        // the pointer is used. It is deleted here only if it still exists and has no window.
        if (CXMLDibWnd::IsAlive(child) && !child->GetSafeHwnd()) delete child;
        return nullptr;
    }
    return child;
}

int CPictureEffFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    // No flags means all four buttons start disabled, until a layout or a page change reports
    // where one can go.
    EnablePageButtons(0);
    return 0;
}

CPictureEffContainerWnd* CPictureEffFrameWnd::FindContainer() const
{
    // The first child of the type wins; callers must expect nullptr.
    for (CWnd* w : m_children)
        if (auto* c = dynamic_cast<CPictureEffContainerWnd*>(w)) return c;
    return nullptr;
}

void CPictureEffFrameWnd::SetEffect(CEffect* pEffect, CPictureInfo* pPicture)
{
    m_pEffect = pEffect;
    if (CPictureEffContainerWnd* container = FindContainer()) container->BuildSamples(pEffect, pPicture);
}

void CPictureEffFrameWnd::EnablePageButtons(DWORD dwFlags)
{
    // The order of the ids ties each button to its bit. Flags 12 (binary 1100) enable kNextPage
    // and kLastPage and disable the other two; a button the skin lacks is skipped.
    const int ids[] = {kFirstPage, kPreviousPage, kNextPage, kLastPage};
    for (int bit = 0; bit < 4; ++bit)
        if (CWnd* b = GetDlgItem(ids[bit])) b->EnableWindow((dwFlags >> bit) & 1 ? TRUE : FALSE);
}

void CPictureEffFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CXMLDibWnd::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the window is still being created, so both the container and its
    // window are tested before the layout.
    if (CPictureEffContainerWnd* container = FindContainer(); container && container->GetSafeHwnd())
        EnablePageButtons(container->LayoutSamples());
}

void CPictureEffFrameWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ForwardKeyToPictureView(nChar, nRepCnt, nFlags);
    CXMLDibWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPictureEffFrameWnd::OnFirstPage()
{
    if (CPictureEffContainerWnd* c = FindContainer()) EnablePageButtons(c->FirstPage());
}

void CPictureEffFrameWnd::OnPreviousPage()
{
    if (CPictureEffContainerWnd* c = FindContainer()) EnablePageButtons(c->PreviousPage());
}

void CPictureEffFrameWnd::OnNextPage()
{
    if (CPictureEffContainerWnd* c = FindContainer()) EnablePageButtons(c->NextPage());
}

void CPictureEffFrameWnd::OnLastPage()
{
    if (CPictureEffContainerWnd* c = FindContainer()) EnablePageButtons(c->LastPage());
}
