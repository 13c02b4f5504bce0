/*
 * Keeps a list of thumbnails that it owns, lays them out in a grid on a scrolled canvas, paints
 * them and handles clicks, menus and tooltips. A load runs as a chain of posted messages:
 * BeginLoad posts the first, OnLoadStep calls the derived class's LoadNext and posts the next, and
 * EndLoad closes the chain. Pictures come from the shared cache, from a worker through
 * OnPictureReady, or are drawn live, so some may arrive after the load has ended. Positions are
 * kept in canvas coordinates; tooltips, invalidation and mouse input use client coordinates, which
 * differ by the scroll position.
 */
#include "templates/SelectViewBase.h"

#include "platform/base/Sync.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Rgn.h"
#include "platform/user/ClientDC.h"
#include "platform/user/Menu.h"
#include "platform/user/ProgressCtrl.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "project/Category.h"
#include "project/ShapeMetafile.h"
#include "templates/PreviewTpl.h"
#include "templates/ThumbnailCache.h"
#include "templates/ThumbnailLoader.h"
#include "templates/WizardShell.h"

#include <algorithm>
#include <set>

IMPLEMENT_DYNAMIC(CSelectViewBase, CXMLScrollView)

BEGIN_MESSAGE_MAP(CSelectViewBase, CXMLScrollView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnNeedText)
    ON_MESSAGE(CSelectViewBase::kMsgLoadStep, OnLoadStep)
    ON_MESSAGE(CSelectViewBase::kMsgPictureReady, OnPictureReady)
END_MESSAGE_MAP()

namespace {

std::set<CSelectViewBase*> g_loading; // views whose load runs; user-interface thread only
// The window whose close waits for the loads to end; a later DeferClose replaces an earlier one.
HWND g_closePending = nullptr;

} // namespace

CSelectViewBase::CSelectViewBase() = default;

CSelectViewBase::~CSelectViewBase()
{
    // AnyLoadRunning calls into the views of this set, so a view must leave it before it goes.
    g_loading.erase(this);
    for (CPreviewTpl* p : m_previews) delete p;
    m_previews.clear();
}

bool CSelectViewBase::AnyLoadRunning()
{
    for (CSelectViewBase* v : g_loading)
        if (v->state().loading) return true;
    return false;
}

// True tells the caller not to close now: EndLoad posts WM_CLOSE to the window when the last load
// has ended.
bool CSelectViewBase::DeferClose(HWND hWnd)
{
    if (!AnyLoadRunning()) return false;
    g_closePending = hWnd;
    return true;
}

int CSelectViewBase::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLScrollView::OnCreate(lpCreateStruct) == -1) return -1;
    if (!m_toolTip.GetSafeHwnd() && m_toolTip.Create(this, WS_VISIBLE)) m_toolTip.Activate(TRUE);
    if (m_toolTip.GetSafeHwnd()) m_toolTip.SetMaxTipWidth(400);
    return 0;
}

void CSelectViewBase::OnInitialUpdate()
{
    CXMLScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, SIZE{100, 100});
}

void CSelectViewBase::OnDestroy()
{
    // The state may be shared by several views of one class, so it is reset only if the running
    // load is this view's own.
    if (state().loading && g_loading.count(this)) {
        state().loading = false;
        state().stop = true;
    }
    g_loading.erase(this);
    // Must come while the window handle is still there: the worker jobs are cancelled by it and
    // the tools are removed through it.
    ClearPreviews();
    CXMLScrollView::OnDestroy();
}

// ---- the list ------------------------------------------------------------------------------

void CSelectViewBase::ClearPreviews()
{
    CThumbnailLoader::Shared().CancelFor(m_hWnd);
    // A picture message already on its way then finds no entry, and OnPictureReady deletes its
    // bitmap.
    m_pending.clear();
    for (CPreviewTpl* p : m_previews) {
        if (m_toolTip.GetSafeHwnd()) m_toolTip.DelTool(this, UINT_PTR(p->GetId()));
        delete p;
    }
    m_previews.clear();
}

CPreviewTpl* CSelectViewBase::GetSelectedPreview() const
{
    for (CPreviewTpl* p : m_previews)
        if (p->IsSelected()) return p;
    return nullptr;
}

CPreviewTpl* CSelectViewBase::FindPreview(int nId) const
{
    for (CPreviewTpl* p : m_previews)
        if (p->GetId() == nId) return p;
    return nullptr;
}

// Deletes the thumbnail and sets the caller's pointer to null. A pointer that isn't in the list is
// left as it is, and the result is true in either case.
bool CSelectViewBase::RemovePreview(CPreviewTpl** ppPreview)
{
    if (!ppPreview || !*ppPreview) return true;
    auto it = std::find(m_previews.begin(), m_previews.end(), *ppPreview);
    if (it == m_previews.end()) return true;
    CPreviewTpl* p = *it;
    if (m_toolTip.GetSafeHwnd()) m_toolTip.DelTool(this, UINT_PTR(p->GetId()));
    // The waiting picture is dropped while the id can still be read from the thumbnail.
    std::erase_if(m_pending, [&](const auto& e) { return e.second.id == p->GetId(); });
    m_previews.erase(it);
    delete p;
    *ppPreview = nullptr;
    // The place follows from the index in the list, so those behind the removed one move up.
    ArrangePreviews();
    if (GetSafeHwnd()) Invalidate(TRUE);
    return true;
}

// Takes ownership of the thumbnail. Its tool has the thumbnail's id and no text of its own;
// OnNeedText supplies that when the tip is to show.
void CSelectViewBase::AddPreview(CPreviewTpl* pPreview, bool bCanvas)
{
    if (m_toolTip.GetSafeHwnd()) {
        CRect rc = pPreview->GetRect();
        rc.OffsetRect(-GetScrollPosition().x, -GetScrollPosition().y);
        m_toolTip.AddTool(this, LPSTR_TEXTCALLBACK, &rc, UINT_PTR(pPreview->GetId()));
    }
    if (bCanvas) {
        CClientDC dc(this);
        pPreview->CreateCanvas(&dc);
    }
    m_previews.push_back(pPreview);
}

// ---- layout ----------------------------------------------------------------------------------

void CSelectViewBase::ArrangePreviews()
{
    const int n = int(m_previews.size());
    if (n == 0) return;
    // One spacing goes to the left edge, then a cell and a spacing per column: width 650, cell 150
    // and spacing 10 give 640 / 160 = 4 columns. If none fits, the old layout stays.
    int columns = (m_nCanvasWidth - m_nHSpacing) / (m_cell.cx + m_nHSpacing);
    columns = std::min(columns, n);
    if (columns <= 0) return;
    m_nColumns = columns;
    // 10 thumbnails in 4 columns give 10 / 4 + 1 = 3 rows. With cells 100 high and a spacing of 10
    // the canvas is 3 * 110 + 10 = 340 high.
    m_nRows = n / columns + 1;
    m_nCanvasHeight = m_nRows * (m_cell.cy + m_nVSpacing) + m_nVSpacing;
    for (CPreviewTpl* p : m_previews) PlacePreview(p);
}

// The place depends on the index, the column count and the cell size alone, so a thumbnail added
// at the end of the list doesn't move the others.
void CSelectViewBase::PlacePreview(CPreviewTpl* pPreview)
{
    if (m_nColumns <= 0) return;
    auto it = std::find(m_previews.begin(), m_previews.end(), pPreview);
    if (it == m_previews.end()) return;
    const int index = int(it - m_previews.begin());
    const int row = index / m_nColumns, column = index % m_nColumns;
    const int top = row * (m_cell.cy + m_nVSpacing) + m_nVSpacing;
    int left;
    if (m_nColumns == 1) {
        left = (m_nCanvasWidth - m_cell.cx) / 2;
    } else {
        // The width left over is shared evenly as gaps: width 650 with 4 cells of 150 leaves 50
        // for 5 gaps of 10. Index 5 is then row 1, column 1, with left = 2 * 10 + 150 = 170.
        const int gap = (m_nCanvasWidth - m_nColumns * m_cell.cx) / (m_nColumns + 1);
        left = (column + 1) * gap + column * m_cell.cx;
    }
    pPreview->SetPosition(left, top);
    if (m_toolTip.GetSafeHwnd()) {
        CRect rc = pPreview->GetRect();
        rc.OffsetRect(-GetScrollPosition().x, -GetScrollPosition().y);
        m_toolTip.SetToolRect(this, UINT_PTR(pPreview->GetId()), &rc);
    }
}

void CSelectViewBase::updateToolRects()
{
    // Noted even without a tooltip window, because OnDraw compares it with the scroll position to
    // see whether the tools have to move.
    m_toolScroll = GetScrollPosition();
    if (!m_toolTip.GetSafeHwnd()) return;
    for (CPreviewTpl* p : m_previews) {
        CRect rc = p->GetRect();
        rc.OffsetRect(-m_toolScroll.x, -m_toolScroll.y);
        m_toolTip.SetToolRect(this, UINT_PTR(p->GetId()), &rc);
    }
}

// Sets up the grid from the first thumbnail and the expected number, so later steps can place
// theirs without a new layout. False if no column fits, on which the callers end the load.
bool CSelectViewBase::LayoutForFirst(CPreviewTpl* pPreview, int nCount)
{
    m_cell = pPreview->GetSize();
    // Before the window has a size, the canvas gets the width of a single column: a cell of 150
    // and spacing 10 give 170, and 160 / 160 is 1.
    if (m_nCanvasWidth == 0) m_nCanvasWidth = m_cell.cx + 2 * m_nHSpacing;
    int columns = std::min((m_nCanvasWidth - m_nHSpacing) / std::max(1, int(m_cell.cx + m_nHSpacing)), nCount);
    if (columns <= 0) return false;
    m_nColumns = columns;
    m_nRows = nCount / columns + 1;
    m_nCanvasHeight = m_nRows * (m_cell.cy + m_nVSpacing) + m_nVSpacing;
    state().arranging = false;
    SetScrollArea(m_nCanvasWidth, m_nCanvasHeight);
    state().arranging = true;
    return true;
}

void CSelectViewBase::SetScrollArea(int cx, int cy)
{
    if (GetSafeHwnd()) SetVirtualSize(cx, cy);
}

void CSelectViewBase::OnSize(UINT nType, int cx, int cy)
{
    CXMLScrollView::OnSize(nType, cx, cy);
    // Compared before the new width is stored, otherwise no change would ever be seen.
    const bool widthChanged = cx != m_nCanvasWidth;
    m_nCanvasWidth = cx;
    if (ReArrangeOnResize()) {
        ArrangePreviews();
        // The thumbnails stand elsewhere at another width: what the old layout drew goes.
        if (widthChanged && GetSafeHwnd()) Invalidate(TRUE);
    }
    SetScrollArea(m_nCanvasWidth, m_nCanvasHeight);
    updateToolRects();
}

// ---- loading ---------------------------------------------------------------------------------

void CSelectViewBase::BeginLoad()
{
    StartLoading();
    state().stop = false;
    g_loading.insert(this);
    m_bAllMade = false;
    // Steps still queued from an earlier load carry the old number and are ignored by OnLoadStep.
    ++m_nSerial;
    // Posted rather than called, so that input and painting get their turn between the steps.
    PostMessage(kMsgLoadStep, m_nSerial, 0);
}

void CSelectViewBase::PaintSoon()
{
    if (!GetSafeHwnd()) return;
    const DWORD now = GetTickCount();
    // Up to 12 thumbnails are painted as they come, further ones at most once per kPaintInterval.
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
    // 32. A skipped area stays invalid and is painted later.
    if (m_previews.size() > 12 && now - m_dwLastPaint < kPaintInterval) return;
    m_dwLastPaint = now;
    UpdateWindow();
}

// Means that the thumbnails are made, not that their pictures are there: entries in m_pending stay
// and are still served.
void CSelectViewBase::EndLoad()
{
    m_bAllMade = true;
    state().stop = true;
    state().loading = false;
    g_loading.erase(this);
    ShowProgress(false, 0);
    OnLoadEnded();
    if (GetSafeHwnd()) UpdateWindow();
    // This view has left g_loading above; otherwise its own load could still hold back the close.
    if (g_closePending && !AnyLoadRunning()) {
        HWND to = g_closePending;
        g_closePending = nullptr;
        ::PostMessage(to, WM_CLOSE, 0, 0);
    }
}

LRESULT CSelectViewBase::OnLoadStep(WPARAM wParam, LPARAM)
{
    if (unsigned(wParam) != m_nSerial || m_bAllMade) return 0; // a step of a load that has ended
    // A stop set between or during steps takes effect here, so the step in progress is still
    // finished.
    if (!state().loading || state().stop) {
        EndLoad();
        return 0;
    }
    // The flag is read again because it may have been cleared while LoadNext ran.
    if (!LoadNext() || !state().loading) {
        EndLoad();
        return 0;
    }
    PostMessage(kMsgLoadStep, m_nSerial, 0);
    return 0;
}

// Shares a cached picture, draws live or hands the file to a worker, in that order of choice. In
// the last case it returns with only the background to show, and OnPictureReady completes the
// thumbnail.
void CSelectViewBase::RenderThroughCache(CPreviewTpl* pPreview, COLORREF crBackground, bool bBack,
                                         const CPictureInfo* pOverlay)
{
    const CString file = pPreview->GetSourceFile();
    CThumbnailCache& cache = CThumbnailCache::Shared();
    CThumbnailCache::Key key;
    if (CThumbnailCache::MakeKey(file, bBack, pPreview->GetSize(), crBackground, key)) {
        if (auto cached = cache.Find(key)) {
            const CThumbnailLoader::Record* record = cache.FindRecord(key);
            OnTemplateRead(pPreview, record ? *record : CThumbnailLoader::Record());
            pPreview->ShareCanvas(std::move(cached));
            return;
        }
    }
    // The back has no stored preview: it is drawn live, here.
    if (bBack || file.IsEmpty() || !GetSafeHwnd()) {
        renderLive(pPreview, crBackground, bBack, pOverlay);
        // An empty path in the key means that there is no key, and the picture isn't stored.
        if (!key.path.empty()) cache.Store(key, pPreview->GetSharedCanvas());
        return;
    }
    // Until its picture comes the thumbnail shows its background.
    pPreview->SetWaitingColor(crBackground);
    UINT ticket = CThumbnailLoader::Shared().Submit(m_hWnd, kMsgPictureReady, file, 0, pPreview->GetSize());
    // The job holds the id and not the pointer, since the thumbnail may be deleted before its
    // picture comes. The overlay is held as a pointer and has to live until then.
    m_pending[ticket] = Pending{pPreview->GetId(), crBackground, bBack, pOverlay, key};
}

void CSelectViewBase::renderLive(CPreviewTpl* pPreview, COLORREF crBackground, bool bBack, const CPictureInfo* pOverlay)
{
    // Without a window the canvas is made to match the screen's device context.
    if (!pPreview->HasCanvas()) {
        CClientDC dc(GetSafeHwnd() ? this : nullptr);
        pPreview->CreateCanvas(&dc);
    }
    pPreview->Render(crBackground, bBack, pOverlay);
}

LRESULT CSelectViewBase::OnPictureReady(WPARAM wParam, LPARAM)
{
    const UINT ticket = UINT(wParam);
    CThumbnailLoader::Record record;
    // The bitmap belongs to this method from here on: it is deleted if the thumbnail is gone, or
    // else passed to AdoptCanvas.
    HBITMAP bitmap = CThumbnailLoader::Shared().Take(ticket, &record);
    auto it = m_pending.find(ticket);
    CPreviewTpl* preview = it == m_pending.end() ? nullptr : FindPreview(it->second.id);
    if (!preview) {
        if (bitmap) ::DeleteObject(bitmap);
        if (it != m_pending.end()) m_pending.erase(it);
        return 0;
    }
    // Copied, because erasing the entry invalidates the iterator.
    const Pending job = it->second;
    m_pending.erase(it);
    // Without a stored preview the page is drawn live, from what a load of the file gives.
    OnTemplateRead(preview, bitmap ? record : CThumbnailLoader::Record());
    if (bitmap) {
        // The worker's bitmap shows the stored preview; what depends on this side goes over it.
        CClientDC dc(this);
        preview->AdoptCanvas(&dc, bitmap);
        preview->FinishOver(job.overlay, record.userFields);
    } else {
        renderLive(preview, job.background, job.back, job.overlay);
    }
    if (!job.key.path.empty()) {
        CThumbnailCache& cache = CThumbnailCache::Shared();
        // Stored after the overlay and the sender's fields are drawn, so a later hit needs no
        // further drawing.
        cache.Store(job.key, preview->GetSharedCanvas());
        cache.StoreRecord(job.key, record);
    }
    InvalidatePreview(preview);
    PaintSoon();
    return 0;
}

bool CSelectViewBase::HasPendingPicture(int nId) const
{
    for (const auto& [ticket, job] : m_pending)
        if (job.id == nId) return true;
    return false;
}

void CSelectViewBase::SetProgress(int nPos)
{
    if (m_pProgress && m_pProgress->GetSafeHwnd()) m_pProgress->SetPos(nPos);
}

void CSelectViewBase::ShowProgress(bool bShow, int nRange)
{
    if (!m_pProgress || !m_pProgress->GetSafeHwnd()) return;
    if (bShow) {
        // An empty album asks for a range of -1, which becomes 0.
        m_pProgress->SetRange32(0, std::max(0, nRange));
        m_pProgress->SetPos(0);
    }
    m_pProgress->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// ---- selection and input -----------------------------------------------------------------------

void CSelectViewBase::SelectPreview(CPreviewTpl* pPreview)
{
    for (CPreviewTpl* p : m_previews) {
        if (p == pPreview) {
            // With a single selection there is nothing to clear in the rest of the list.
            if (p->IsSelected()) break;
            p->SetSelected(true);
            InvalidatePreview(p);
        } else if (p->IsSelected()) {
            p->SetSelected(false);
            InvalidatePreview(p);
        }
    }
}

void CSelectViewBase::InvalidatePreview(CPreviewTpl* pPreview)
{
    if (!pPreview || !GetSafeHwnd()) return;
    CRect rc = pPreview->GetRect();
    rc.OffsetRect(-GetScrollPosition().x, -GetScrollPosition().y);
    InvalidateRect(&rc, TRUE);
}

void CSelectViewBase::OnClick(CPreviewTpl* pHit, CPoint)
{
    if (pHit) SelectPreview(pHit);
}

void CSelectViewBase::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Thumbnails lie in canvas coordinates: a click at y 30 with the view scrolled by 200 is
    // tested at 230. The base class still gets the client point.
    CPoint at(point.x + GetScrollPosition().x, point.y + GetScrollPosition().y);
    CPreviewTpl* hit = nullptr;
    for (CPreviewTpl* p : m_previews)
        if (p->GetRect().PtInRect(at)) {
            hit = p;
            break;
        }
    OnClick(hit, at);
    CXMLScrollView::OnLButtonDown(nFlags, point);
}

void CSelectViewBase::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The skin's mode buttons act on the release, so the press is followed by it.
    if (int id = DoubleClickButton()) CWizardShell::PressButton(id, true);
    CXMLScrollView::OnLButtonDblClk(nFlags, point);
}

void CSelectViewBase::OnContextMenu(CWnd*, CPoint pos)
{
    UINT id = ContextMenuId();
    if (!id) return;
    CMenu menu;
    if (!menu.LoadMenu(id)) return;
    // The view is the menu's owner, so the chosen command arrives in the message map of the
    // derived class.
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_RIGHTBUTTON, pos.x, pos.y, this);
    menu.DestroyMenu();
}

// ---- tooltips --------------------------------------------------------------------------------

CString CSelectViewBase::TipTextFor(CPreviewTpl*) { return CString(); }

CString CSelectViewBase::GetTipText(int nId)
{
    CPreviewTpl* p = FindPreview(nId);
    m_strTip.Empty();
    if (p) m_strTip = TipTextFor(p);
    return m_strTip;
}

void CSelectViewBase::OnNeedText(UINT, NMHDR* pHeader, LRESULT* pResult)
{
    auto* di = reinterpret_cast<NMTTDISPINFO*>(pHeader);
    GetTipText(int(pHeader->idFrom));
    // The tooltip gets a pointer and no copy, so the text is kept in a member, which stays
    // unchanged until the next request.
    di->lpszText = const_cast<LPSTR>(m_strTip.GetString());
    *pResult = TRUE;
}

// ---- painting --------------------------------------------------------------------------------

CCategory* CSelectViewBase::paintCategory() const
{
    if (!ClipsToCategoryShape()) return nullptr;
    CWizardShell& shell = CWizardShell::Get();
    return shell.currentCategory ? shell.currentCategory() : nullptr;
}

void CSelectViewBase::OnDraw(CDC* pDC)
{
    // Any scrolling shows up here as a changed position, and the tools are moved to match before
    // painting.
    if (GetScrollPosition() != m_toolScroll) updateToolRects();
    CRect client;
    GetClientRect(&client);
    const CPoint scroll = GetScrollPosition();
    CRect visible = client;
    visible.OffsetRect(scroll.x, scroll.y);
    // Only what is to be painted anew: a thumbnail added during a load repaints its own cell.
    CRect clip;
    if (pDC->GetClipBox(&clip) != NULLREGION && !clip.IsRectEmpty()) visible.IntersectRect(&visible, &clip);
    if (visible.IsRectEmpty()) return;

    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    // The picture is composed in a bitmap the size of the area to paint and copied in one go, so
    // no half-drawn state is seen.
    bitmap.CreateCompatibleBitmap(pDC, visible.Width(), visible.Height());
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    // The skin's zones stay in place in the window; the thumbnails are drawn in canvas
    // coordinates.
    mem.SetViewportOrg(-(visible.left - scroll.x), -(visible.top - scroll.y));
    CXMLScrollView::OnDraw(&mem);
    // From client to canvas coordinates: scrolled by 300 with visible.top 350, the skin was
    // shifted by -50 and the thumbnails are shifted by -350, so both meet in row 0 of the bitmap.
    mem.SetViewportOrg(-visible.left, -visible.top);

    CCategory* category = paintCategory();
    CShapeMetafile* shape = category ? category->GetShape() : nullptr;
    for (CPreviewTpl* p : m_previews) {
        CRect rc = p->GetRect(), common;
        if (!common.IntersectRect(&rc, &visible)) continue;
        HRGN region = nullptr;
        if (shape && p->GetSize().cx > 0 && p->GetSize().cy > 0) {
            SIZE size = p->GetSize();
            // The region for a size is rendered when first needed and then found again for
            // thumbnails of the same size.
            if (!category->HasShapeBitmap(size)) category->RenderShape(size, RGB(255, 255, 255));
            region = shape->GetBitmap(size);
            if (region) {
                // Clip regions are in device units and ignore the viewport origin, so the offset
                // is worked out by hand: rc.top 120 with visible.top 100 gives 20. The region
                // belongs to the shape and is moved back after drawing for the next user.
                const int dx = rc.left - visible.left, dy = rc.top - visible.top;
                ::OffsetRgn(region, dx, dy);
                ::SelectClipRgn(mem.GetSafeHdc(), region);
                p->Draw(&mem);
                ::OffsetRgn(region, -dx, -dy);
                ::SelectClipRgn(mem.GetSafeHdc(), nullptr);
            }
        }
        if (!region) p->Draw(&mem);
        // The clip is off again here, so this drawing and the selection frame aren't cut to the
        // shape.
        DrawOver(&mem, p);
        if (p->IsSelected()) {
            // PS_INSIDEFRAME keeps the 3-pixel frame within the thumbnail's rectangle, the area
            // that InvalidatePreview repaints on a change of selection.
            CPen pen(PS_INSIDEFRAME, 3, RGB(255, 0, 0));
            CPen* oldPen = mem.SelectObject(&pen);
            HGDIOBJ oldBrush = ::SelectObject(mem.GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
            mem.Rectangle(rc.left, rc.top, rc.right, rc.bottom);
            ::SelectObject(mem.GetSafeHdc(), oldBrush);
            // The pen must be out of the device context before its object goes at the end of the
            // block.
            mem.SelectObject(oldPen);
        }
    }
    // The copy reads the bitmap from its own top-left corner, so the shift has to go first.
    mem.SetViewportOrg(0, 0);
    // pDC is shifted by the scroll position, so the visible rectangle's top-left is the client's.
    pDC->BitBlt(visible.left, visible.top, visible.Width(), visible.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldBitmap);
}
