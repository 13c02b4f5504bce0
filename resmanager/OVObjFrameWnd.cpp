/*
 * Hosts an object page and a text list, of which SetAlbum shows the one that suits the album, and
 * drives them with shared page and detail buttons. The containers are created from the XML layout
 * by class name and looked up among the children when needed. Layout and page calls on them return
 * navigation flags, which ApplyNavigationFlags turns into enabled or disabled buttons.
 */
#include "resmanager/OVObjFrameWnd.h"

#include "core/XmlHelpers.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "resmanager/OVObjContainerWnd.h"
#include "resmanager/OVTextContainerWnd.h"
#include "resources/OVText.h"
#include "resources/OVTextAlbum.h"

IMPLEMENT_DYNAMIC(COVObjFrameWnd, CXMLDibWnd)

BEGIN_MESSAGE_MAP(COVObjFrameWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_COMMAND(COVObjFrameWnd::kFirstPage, OnFirstPage)
    ON_COMMAND(COVObjFrameWnd::kPrevPage, OnPrevPage)
    ON_COMMAND(COVObjFrameWnd::kNextPage, OnNextPage)
    ON_COMMAND(COVObjFrameWnd::kLastPage, OnLastPage)
    ON_COMMAND(COVObjFrameWnd::kDetails, OnDetails)
END_MESSAGE_MAP()

namespace {

// Shown by the frame, whether or not the frame itself is on screen yet.
bool visible(CWnd* w) { return w && w->GetSafeHwnd() && (w->GetStyle() & WS_VISIBLE); }

} // namespace

// Maps the element's class name, in any letter case, to one of the two containers. An unknown name
// or a failed creation gives null.
CWnd* COVObjFrameWnd::CreateCustomChild(IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    CString cls, title;
    XmlGetStringAttribute(pElement, "class", cls);
    XmlGetStringAttribute(pElement, "title", title);
    CXMLDibWnd* child = nullptr;
    if (cls.CompareNoCase("containerobjlist") == 0)
        child = new COVObjContainerWnd;
    else if (cls.CompareNoCase("containertextlist") == 0)
        child = new COVTextContainerWnd;
    else
        return nullptr;
    const int id = XmlIntAttribute(pElement, "id"), left = XmlIntAttribute(pElement, "left"),
              top = XmlIntAttribute(pElement, "top"), width = XmlIntAttribute(pElement, "width"),
              height = XmlIntAttribute(pElement, "height");
    // The added reference keeps the element valid for the child independently of the caller's own
    // reference.
    pElement->AddRef();
    child->SetXMLNode(pElement);
    child->SetDesignSize({width, height});
    // Create sends WM_CREATE before it returns, so the node and the design size have to be set by
    // now for the child's OnCreate to find them.
    if (!child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                       CRect(left, top, left + width, top + height), this, UINT(id))) {
        // A failed Create may have deleted the child already; it is deleted here only if it still
        // lives and has no window.
        if (CXMLDibWnd::IsAlive(child) && !child->GetSafeHwnd()) delete child;
        return nullptr;
    }
    return child;
}

int COVObjFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    // Until an album is chosen the object page shows, over the text list where both share a place.
    if (COVTextContainerWnd* texts = GetTextContainer(); texts && GetObjContainer()) texts->ShowWindow(SW_HIDE);
    ApplyNavigationFlags(0);
    return 0;
}

// Finds the first child of this type. A layout need not contain one, so callers have to test for
// null.
COVObjContainerWnd* COVObjFrameWnd::GetObjContainer() const
{
    for (CWnd* w : m_children)
        if (auto* c = dynamic_cast<COVObjContainerWnd*>(w)) return c;
    return nullptr;
}

COVTextContainerWnd* COVObjFrameWnd::GetTextContainer() const
{
    for (CWnd* w : m_children)
        if (auto* c = dynamic_cast<COVTextContainerWnd*>(w)) return c;
    return nullptr;
}

// Bits 0 to 3 stand for first, previous, next and last page. kNavBefore, 3, thus enables the first
// two buttons and kNavAfter, 12, the other two; 15 enables all four. Buttons absent from the
// layout are skipped.
void COVObjFrameWnd::ApplyNavigationFlags(DWORD dwFlags)
{
    const int ids[] = {kFirstPage, kPrevPage, kNextPage, kLastPage};
    for (int bit = 0; bit < 4; ++bit)
        if (CWnd* b = GetDlgItem(ids[bit])) b->EnableWindow((dwFlags >> bit) & 1 ? TRUE : FALSE);
}

void COVObjFrameWnd::SetAlbum(COVAlbum* pAlbum, AlbumProgressFn pfnStep, LPARAM param)
{
    // A null album leaves the current display and the buttons as they are.
    if (!pAlbum) return;
    COVObjContainerWnd* objects = GetObjContainer();
    COVTextContainerWnd* texts = GetTextContainer();
    // Text albums go to the text list without the progress callback, which only the object page
    // receives.
    if (pAlbum->IsKindOf(RUNTIME_CLASS(COVTextAlbum))) {
        if (objects) objects->ShowWindow(SW_HIDE);
        if (texts) {
            texts->ShowWindow(SW_SHOW);
            texts->SetAlbum(pAlbum);
            ApplyNavigationFlags(texts->FirstPage());
        }
        return;
    }
    if (texts) texts->ShowWindow(SW_HIDE);
    if (objects) {
        objects->ShowWindow(SW_SHOW);
        objects->SetAlbum(pAlbum, pfnStep, param);
        // The container's SetAlbum has already done a layout but returns nothing; this second call
        // is what yields the flags for the buttons.
        ApplyNavigationFlags(objects->LayoutObjects());
    }
}

COVObj* COVObjFrameWnd::GetSelectedObject() const
{
    // A hidden container keeps its selection when the other one takes over, so only the visible
    // one may answer.
    if (COVObjContainerWnd* objects = GetObjContainer(); visible(objects)) return objects->GetSelectedObject();
    if (COVTextContainerWnd* texts = GetTextContainer(); visible(texts)) return texts->GetSelectedObject();
    return nullptr;
}

void COVObjFrameWnd::GetVisibleObjects(std::vector<COVObj*>& out) const
{
    if (COVObjContainerWnd* objects = GetObjContainer()) objects->GetVisibleObjects(out);
}

void COVObjFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CXMLDibWnd::OnSize(nType, cx, cy);
    // Sizes can arrive before the container exists or has a window. A new size changes how many
    // objects fit, so the flags are renewed: 30 objects on the first page give 12 while 12 fit,
    // and 0 once all 30 do.
    if (COVObjContainerWnd* objects = GetObjContainer(); objects && objects->GetSafeHwnd())
        ApplyNavigationFlags(objects->LayoutObjects());
}

void COVObjFrameWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Forwards keys just as the object container does, so they reach the templates view whichever
    // of the two windows has the focus.
    if (CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView())
        view->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    CXMLDibWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COVObjFrameWnd::OnFirstPage()
{
    // The object page is asked first; the text list gets the command only when that page is absent
    // or hidden.
    if (COVObjContainerWnd* objects = GetObjContainer(); visible(objects))
        ApplyNavigationFlags(objects->FirstPage());
    else if (COVTextContainerWnd* texts = GetTextContainer(); visible(texts))
        ApplyNavigationFlags(texts->FirstPage());
}

void COVObjFrameWnd::OnLastPage()
{
    // The container works out its last page from its current size, and the returned flags then
    // switch the buttons to match.
    if (COVObjContainerWnd* objects = GetObjContainer(); visible(objects))
        ApplyNavigationFlags(objects->LastPage());
    else if (COVTextContainerWnd* texts = GetTextContainer(); visible(texts))
        ApplyNavigationFlags(texts->LastPage());
}

void COVObjFrameWnd::OnPrevPage()
{
    if (COVObjContainerWnd* objects = GetObjContainer()) ApplyNavigationFlags(objects->PrevPage());
}

void COVObjFrameWnd::OnNextPage()
{
    if (COVObjContainerWnd* objects = GetObjContainer()) ApplyNavigationFlags(objects->NextPage());
}

void COVObjFrameWnd::OnDetails()
{
    // Each container shows the details of its own selection; with neither visible the command has
    // no effect.
    if (COVObjContainerWnd* objects = GetObjContainer(); visible(objects))
        objects->ShowDetailInfo();
    else if (COVTextContainerWnd* texts = GetTextContainer(); visible(texts))
        texts->ShowDetailInfo();
}
