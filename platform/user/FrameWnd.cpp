/*
 * Builds the frame window and keeps its parts in step. LoadFrame gathers title, menu and
 * accelerators around Create; the creation message then runs OnCreate, which makes the view
 * through OnCreateClient and lays everything out. The active view pointer is the shared state:
 * focus, commands, closing and the first update all go through it. Destroying the window ends in
 * PostNcDestroy, which deletes the object.
 */
#include "platform/user/FrameWnd.h"

#include "platform/mfc/WinApp.h"
#include "platform/user/ControlBar.h"
#include "platform/user/Document.h"
#include "platform/user/Resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd()
{
    if (m_hAccelTable) DestroyAcceleratorTable(m_hAccelTable);
}

// The new table is loaded before the old one is destroyed, so a missing resource leaves the
// current accelerators working.
BOOL CFrameWnd::LoadAccelTable(LPCTSTR name)
{
    HACCEL a = LoadAccelerators(AfxGetResourceHandle(), name);
    if (!a) return FALSE;
    if (m_hAccelTable) DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = a;
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                           GetSysColorBrush(COLOR_BTNFACE));
    // Keeps the frame's own painting off the bars and the view, which are child windows.
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

BOOL CFrameWnd::Create(LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, LPCTSTR menuName,
                       DWORD exStyle, CCreateContext* ctx)
{
    // A menu already in m_menu wins over menuName; LoadFrame relies on this by filling m_menu
    // first and passing no name.
    if (menuName && !m_menu.m_hMenu && !m_menu.LoadMenu(menuName)) return FALSE;
    m_pendingContext = ctx;
    // rect.left alone selects default placement. A rect from 100 to 500 gives a width of 400,
    // while subtracting with CW_USEDEFAULT would give a meaningless size.
    int w = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    int h = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    // A frame is a top-level window unless it is asked to be the child of a given parent.
    if (!parent) style &= ~WS_CHILD;
    BOOL ok = CreateEx(exStyle, cls, name, style, rect.left, rect.top, w, h, parent ? parent->m_hWnd : nullptr,
                       m_menu.m_hMenu, ctx);
    m_pendingContext = nullptr;
    return ok;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD style, CWnd* parent, CCreateContext* ctx)
{
    CString title;
    title.LoadString(nIDResource);
    // Only the first line of the string becomes the title: "Editor\nText" has its break at 6,
    // leaving "Editor".
    int nl = title.Find('\n');
    if (nl >= 0) title = title.Left(nl);
    // Must precede Create, which hands m_menu's handle to the new window. A frame without a menu
    // resource is still created.
    if (FindMenuTemplate(MAKEINTRESOURCE(nIDResource))) m_menu.LoadMenu(nIDResource);
    if (!Create(nullptr, title, style, rectDefault, parent, nullptr, 0, ctx)) return FALSE;
    if (HACCEL a = LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource))) m_hAccelTable = a;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // lpCreateParams is the context Create passed on. Returning -1 makes window creation fail.
    if (!OnCreateClient(lpcs, (CCreateContext*)lpcs->lpCreateParams)) return -1;
    // Comes after the client is made, so that the view already exists to be placed.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* ctx)
{
    if (ctx && ctx->m_pNewViewClass) return CreateView(ctx) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* ctx, UINT nID)
{
    if (!ctx || !ctx->m_pNewViewClass) return nullptr;
    CObject* o = ctx->m_pNewViewClass->CreateObject();
    auto* w = dynamic_cast<CWnd*>(o);
    if (!w) {
        delete o;
        return nullptr;
    }
    // An empty rectangle is enough, since RecalcLayout sizes the pane afterwards.
    RECT r{0, 0, 0, 0};
    if (!w->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, this, nID, ctx)) return nullptr; // deleted itself
    // The first view created becomes the active one, without an OnActivateView call; later ones
    // leave it alone.
    if (auto* v = dynamic_cast<CView*>(w); v && !m_pViewActive) m_pViewActive = v;
    return w;
}

void CFrameWnd::SetActiveView(CView* v, BOOL bNotify)
{
    CView* old = m_pViewActive;
    if (old == v) return;
    // Set before the notifications, so a handler that asks for the active view gets the new one.
    m_pViewActive = v;
    if (bNotify) {
        if (old && ::IsWindow(old->m_hWnd)) old->OnActivateView(FALSE, v, old);
        if (v) v->OnActivateView(TRUE, v, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    // A bar listed twice would have its height taken from the client area twice.
    if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end()) m_bars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
}

// Each visible bar cuts a full-width strip off the remaining rectangle, so bars added earlier lie
// further out. In an 800 by 600 client area, a top bar of 28 and a bottom bar of 20 leave the pane
// 800 by 552 at y 28.
void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd) return;
    RECT rc;
    GetClientRect(&rc);
    for (CControlBar* b : m_bars) {
        if (!b->m_hWnd || !(b->GetStyle() & WS_VISIBLE)) continue;
        int h = b->CalcHeight();
        if (b->m_dwStyle & CBRS_BOTTOM) {
            b->MoveWindow(rc.left, rc.bottom - h, rc.right - rc.left, h);
            rc.bottom -= h;
        } else {
            b->MoveWindow(rc.left, rc.top, rc.right - rc.left, h);
            rc.top += h;
        }
    }
    // Bars taller than the window would leave a negative height, hence the clamp to 0.
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(rc.left, rc.top, std::max<LONG>(0, rc.right - rc.left), std::max<LONG>(0, rc.bottom - rc.top));
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnClose()
{
    // A FALSE from SaveModified cancels the close and the frame stays open.
    if (CDocument* d = GetActiveDocument(); d && !d->SaveModified()) return;
    DestroyWindow();
}

void CFrameWnd::OnSetFocus(CWnd* pOld)
{
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOld);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL bSysMenu)
{
    // The window's system menu is left out; its entries are not the program's commands.
    if (!bSysMenu && popup) UpdateMenuCommandUI(popup->m_hMenu, this, TRUE);
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    // Runs before the frame is shown, so the first paint already has the view's initial state.
    if (m_pViewActive) m_pViewActive->OnInitialUpdate();
    if (bMakeVisible) {
        ShowWindow(SW_SHOW);
        UpdateWindow();
    }
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    if (!(GetStyle() & WS_CHILD)) BringWindowToTop();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The active view and its document, the frame, then the application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // TRUE means the key was turned into a command and must not be dispatched as well.
    if (m_hAccelTable && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

// Frames must therefore be allocated with new, and pointers to them are dead once the window is
// destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()
