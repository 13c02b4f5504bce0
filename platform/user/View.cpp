/*
 * Ties a window to a document. A view joins the document named in its creation context and leaves
 * it in its destructor. WM_PAINT runs through OnPrepareDC to OnDraw, commands try the view and
 * then the document, and a mouse activation makes the view its frame's active one. The object
 * deletes itself after its window is gone, so it must be allocated with new.
 */
#include "platform/user/View.h"

#include "platform/gdi/DC.h"
#include "platform/user/Document.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/PaintDC.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    // The walk starts at the parent, so a view never finds itself, and handles without a permanent
    // CFrameWnd object are passed over.
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h))
        if (CWnd* w = CWnd::FromHandlePermanent(h); w && w->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(w);
    return nullptr;
}

BOOL CView::Create(LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT id, void* ctx)
{
    // WS_CHILD is forced whatever style the caller gives, so a view always needs a parent.
    return CWnd::CreateEx(0, cls, name, style | WS_CHILD, rect, parent, id, ctx);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_WINDOW));
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1) return -1;
    // The creation parameter is taken as a CCreateContext without a check; whoever creates a view
    // must pass that type or null.
    auto* ctx = (CCreateContext*)cs->lpCreateParams;
    if (ctx && ctx->m_pCurrentDoc) ctx->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // Done while the window still has its parents, which GetParentFrame needs; otherwise the frame
    // would keep a pointer to a view about to be deleted.
    if (CFrameWnd* f = GetParentFrame(); f && f->GetActiveView() == this) f->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy() { delete this; }

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnDraw(CDC*) {}
void CView::OnPrepareDC(CDC*, void*) {}
// Goes through the virtual OnUpdate with no sender and no hint, so an override must accept nulls.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
void CView::OnActivateView(BOOL, CView*, CView*) {}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // The base answer is returned unchanged; making the view active does not alter how the click
    // is treated.
    int r = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (CFrameWnd* f = GetParentFrame()) f->SetActiveView(this);
    return r;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The view first, then its document.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

DWORD CView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return 0; }
DWORD CView::OnDragOver(COleDataObject*, DWORD, CPoint) { return 0; }
void CView::OnDragLeave() {}
BOOL CView::OnDrop(COleDataObject*, DWORD, CPoint) { return FALSE; }
