/*
 * Builds a grid of design proposals, one thumbnail per load step. Generate renders the master,
 * clones the design and copies the resources; the load steps then call LoadNext, which puts one
 * resource into the clone, renders it and hands the resource to the new thumbnail. OnLoadEnded
 * drops the clone, so m_pWork is set while a load of this view is under way. The design and the
 * target are borrowed, so ReleaseDesign has to run before the design is destroyed. Clicks on the
 * master and the highlight timer convert between page units and thumbnail pixels.
 */
#include "templates/SelectWizardView.h"

#include "drawing/DrawClipart.h"
#include "drawing/DrawObj.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawUserData.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Rgn.h"
#include "platform/gdi/Pen.h"
#include "platform/user/ClientDC.h"
#include "project/TplPreviewer.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/OVObj.h"
#include "resources/ResType.h"
#include "templates/PreviewTpl.h"
#include "ui/XMLUIManager.h"
#include "templates/ResourceAssignment.h"
#include "templates/WizardShell.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CSelectWizardView, CSelectViewBase)

BEGIN_MESSAGE_MAP(CSelectWizardView, CSelectViewBase)
    ON_WM_TIMER()
    ON_COMMAND(ID_MAKE_MASTER_TEMPLATE, OnMakeMaster)
END_MESSAGE_MAP()

int CSelectWizardView::s_nTicks = 0;

namespace {
constexpr UINT_PTR kHighlightTimer = 1;
constexpr double kPi = 3.1415926535;
} // namespace

CSelectWizardView::CSelectWizardView() = default;

CSelectWizardView::~CSelectWizardView()
{
    for (COVObj* r : m_resources) delete r;
}

CSelectViewBase::LoadState& CSelectWizardView::state()
{
    // One set of flags for all instances of the class: while one of them loads, Generate on
    // another returns false.
    static LoadState s;
    return s;
}

void CSelectWizardView::ReleaseDesign()
{
    // The loading flag is shared between instances, so m_pWork is what shows that the running load
    // is this view's own; another view's load is left alone.
    if (state().loading && m_pWork) StopLoading();
    if (m_pWork) EndLoad();
    m_pWork.reset();
    m_pWorkTarget = nullptr;
    m_pDesign = nullptr;
    m_pTarget = nullptr;
    for (COVObj* r : m_resources) delete r;
    m_resources.clear();
    // The proposals name objects of the design that goes.
    ClearPreviews();
}

// Copies page 0 pixel for pixel, without scaling. The thumbnail needs the project's preview size
// and a canvas beforehand, so callers run SetSize and AddPreview first; without a canvas nothing
// is drawn.
void CSelectWizardView::renderDesign(CPreviewTpl* pPreview, CXmlProject* pProject)
{
    CTplPreviewer previewer(pProject);
    previewer.SetPosition(0, 0);
    CClientDC dc(this);
    previewer.CreateBitmap(&dc);
    previewer.RenderPage(0, RGB(255, 255, 255), false);
    const CSize size = pPreview->GetSize();
    if (previewer.GetMemDC() && pPreview->GetCanvas())
        pPreview->GetCanvas()->BitBlt(0, 0, size.cx, size.cy, previewer.GetMemDC(), 0, 0, SRCCOPY);
}

bool CSelectWizardView::Generate(CXmlProject* pDesign, CObject* pTarget, const std::vector<COVObj*>& resources)
{
    if (state().loading || !pDesign) return false;
    ClearPreviews();
    m_pWork.reset();
    for (COVObj* r : m_resources) delete r;
    m_resources.clear();
    m_pDesign = pDesign;
    m_pTarget = pTarget;
    if (GetSafeHwnd()) {
        CRect rc;
        GetClientRect(&rc);
        SetScrollArea(rc.Width(), rc.Height());
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    const int n = int(resources.size()) + 1;
    m_nNextId = 1;
    auto* master = new CPreviewTpl;
    master->SetId(m_nNextId++);
    master->SetSize(pDesign->GetPreviewSize());
    master->SetMaster(true);
    AddPreview(master);
    renderDesign(master, pDesign);
    SelectPreview(master);
    m_cell = master->GetSize();
    if (m_nCanvasWidth == 0) m_nCanvasWidth = m_cell.cx + 2 * m_nHSpacing;
    // A grid so narrow that no column fits shows the master unplaced, alone.
    const int columns = std::min((m_nCanvasWidth - m_nHSpacing) / std::max(1, int(m_cell.cx + m_nHSpacing)), n);
    if (columns <= 0 || resources.empty()) {
        InvalidatePreview(master);
        return true;
    }
    // With a canvas 1000 wide, spacing 20 and cells of 180 by 260, (1000 - 20) / 200 gives 4
    // columns; 10 thumbnails then take 10 / 4 + 1 = 3 rows and a height of 3 * 280 + 20 = 860.
    m_nColumns = columns;
    m_nRows = n / columns + 1;
    m_nCanvasHeight = m_nRows * (m_cell.cy + m_nVSpacing) + m_nVSpacing;
    // ReArrangeOnResize answers with this flag, so a resize set off by the new scroll area does
    // not lay the grid out again in the middle of this setup.
    state().arranging = false;
    SetScrollArea(m_nCanvasWidth, m_nCanvasHeight);
    state().arranging = true;
    PlacePreview(master);
    InvalidatePreview(master);

    // The proposals are drawn on a copy; the target is found there by its place on page 0.
    m_pWork.reset(pDesign->Clone());
    m_pWorkTarget = CResourceAssignment::FindCounterpart(pDesign, m_pWork.get(), pTarget);
    // The copies belong to the proposals, not to the data manager's cache.
    for (COVObj* r : resources)
        if (COVObj* copy = r ? r->Clone() : nullptr) {
            copy->SetCacheManaged(FALSE);
            m_resources.push_back(copy);
        }
    m_nNext = 0;
    ShowProgress(true, n - 1);
    BeginLoad();
    return true;
}

// Each step draws on the same copy, so its resource replaces the one applied before. The result is
// false together with the last thumbnail, not one call later: three resources give true, true,
// false.
bool CSelectWizardView::LoadNext()
{
    if (m_nNext >= m_resources.size() || !m_pWork) return false;
    const size_t index = m_nNext++;
    COVObj* resource = m_resources[index];
    // The assignment takes over the resource; the null keeps the destructor and OnLoadEnded from
    // deleting it a second time.
    m_resources[index] = nullptr;
    auto* assignment = new CResourceAssignment(m_pTarget, resource);
    if (resource) {
        if (m_pWorkTarget && assignment->ApplyTo(m_pWork.get(), 0, m_pWorkTarget)) {
            // What was put there is drawn from its own data.
            if (auto* object = dynamic_cast<CDrawObj*>(m_pWorkTarget))
                object->LoadResources();
            else if (CXmlPage* page = m_pWork->GetPage(0))
                page->LoadResources();
        }
        m_pWork->RefreshUserDataObjects();
    }
    auto* preview = new CPreviewTpl;
    preview->SetId(m_nNextId++);
    preview->SetSize(m_pWork->GetPreviewSize());
    preview->SetObject(assignment);
    AddPreview(preview);
    renderDesign(preview, m_pWork.get());
    SetProgress(int(index));
    PlacePreview(preview);
    InvalidatePreview(preview);
    PaintSoon();
    return m_nNext < m_resources.size();
}

void CSelectWizardView::OnLoadEnded()
{
    m_pWork.reset();
    m_pWorkTarget = nullptr;
    for (COVObj* r : m_resources) delete r;
    m_resources.clear();
}

CResourceAssignment* CSelectWizardView::GetSelectedObject() const
{
    CPreviewTpl* p = GetSelectedPreview();
    return p ? dynamic_cast<CResourceAssignment*>(p->GetObject()) : nullptr;
}

UINT CSelectWizardView::ContextMenuId() const { return IDR_MASTER_TEMPLATE_MENU; }

void CSelectWizardView::OnMakeMaster()
{
    if (m_makeMaster) m_makeMaster();
}

void CSelectWizardView::DrawOver(CDC* pDC, CPreviewTpl* pPreview)
{
    if (pPreview->IsMaster()) pPreview->DrawMasterLabel(pDC);
}

// A click on the first thumbnail, the master, becomes a page position by dividing by the scale:
// with a page 1000 wide shown 200 wide, sx is 0.2 and a click 50 pixels in lies at 250. The base
// class gets pHit after the picker has run, so the picker must not delete the thumbnails.
void CSelectWizardView::OnClick(CPreviewTpl* pHit, CPoint at)
{
    if (pHit && !m_previews.empty() && pHit == m_previews.front() && m_pDesign) {
        const CSize page = m_pDesign->GetPageSize(), size = pHit->GetSize();
        CDrawObj* found = nullptr;
        if (page.cx > 0 && page.cy > 0 && size.cx > 0 && size.cy > 0) {
            const double sx = double(size.cx) / page.cx, sy = double(size.cy) / page.cy;
            CPoint pt(int((at.x - pHit->GetLeft()) / sx), int((at.y - pHit->GetTop()) / sy));
            if (CXmlPage* first = m_pDesign->GetPage(0)) found = first->HitTest(pt);
        }
        if (m_pickTarget) m_pickTarget(found);
    }
    CSelectViewBase::OnClick(pHit, at);
}

// ---- highlight -------------------------------------------------------------------------------

void CSelectWizardView::StartHighlight()
{
    CWizardShell& shell = CWizardShell::Get();
    CWnd* main = shell.mainWnd ? shell.mainWnd() : nullptr;
    if (!main || !GetSafeHwnd()) return;
    if (dynamic_cast<CDrawClipart*>(m_pTarget) || dynamic_cast<CDrawUserData*>(m_pTarget) ||
        dynamic_cast<CDrawPicture*>(m_pTarget))
        SetTimer(kHighlightTimer, 100, nullptr);
}

void CSelectWizardView::StopHighlight()
{
    s_nTicks = 0;
    if (!GetSafeHwnd()) return;
    KillTimer(kHighlightTimer);
    // The outline was drawn straight onto the window, so a repaint is what removes it.
    Invalidate(TRUE);
}

// Places each corner at distance r from the centre, with t measured from the downward axis, so a
// positive angle turns the outline counterclockwise on the screen. A rectangle 60 wide and 80 high
// at the origin has r 50 and phi about 36.87: angle 0 puts the first corner at (0, 0), followed by
// top right, bottom right and bottom left; angle 900 moves the first to (-10, 70).
void CSelectWizardView::OutlineCorners(const CRect& rect, int nAngle, POINT corners[4])
{
    const double dx = rect.Width() / 2.0, dy = rect.Height() / 2.0;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double cx = rect.left + dx, cy = rect.top + dy;
    // atan2 keeps a rectangle of no height (dy 0) defined: its corners lie at 90 degrees.
    const double phi = std::atan2(dx, dy) * 180.0 / kPi;
    const double a = nAngle / 10.0;
    const double angles[4] = {180 + phi + a, 180 - phi + a, phi + a, 360 - phi + a};
    for (int i = 0; i < 4; ++i) {
        const double t = angles[i] * kPi / 180.0;
        corners[i].x = LONG(std::floor(cx + r * std::sin(t) + 0.5));
        corners[i].y = LONG(std::floor(cy + r * std::cos(t) + 0.5));
    }
}

void CSelectWizardView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHighlightTimer) {
        CSelectViewBase::OnTimer(nIDEvent);
        return;
    }
    ++s_nTicks;
    auto* object = dynamic_cast<CDrawObj*>(m_pTarget);
    const bool kind = dynamic_cast<CDrawClipart*>(m_pTarget) || dynamic_cast<CDrawUserData*>(m_pTarget) ||
                      dynamic_cast<CDrawPicture*>(m_pTarget);
    // ReleaseDesign sets the target and the design to null, so a timer still running ends itself
    // here.
    if (!object || !m_pDesign || !kind || m_previews.empty()) {
        StopHighlight();
        return;
    }
    CPreviewTpl* master = m_previews.front();
    const CSize page = m_pDesign->GetPageSize(), size = master->GetSize();
    if (page.cx <= 0 || page.cy <= 0) return;
    const double sx = double(size.cx) / page.cx, sy = double(size.cy) / page.cy;
    const CRect& pos = object->GetPosition();
    const CPoint scroll = GetScrollPosition();
    // From page units to thumbnail pixels, then from the canvas to the scrolled window: an object
    // at 250 on a page 1000 wide shown 200 wide starts at pixel 50, and at 70 with the master at
    // 20 and no scrolling.
    CRect rc(int(pos.left * sx), int(pos.top * sy), int(pos.right * sx), int(pos.bottom * sy));
    rc.OffsetRect(master->GetLeft() - scroll.x, master->GetTop() - scroll.y);
    POINT corners[4];
    OutlineCorners(rc, object->GetAngle(), corners);
    CClientDC dc(this);
    const bool odd = s_nTicks % 2 == 1;
    CPen pen(PS_DOT, 1, odd ? RGB(255, 0, 0) : RGB(255, 255, 255));
    CPen* oldPen = dc.SelectObject(&pen);
    HGDIOBJ oldBrush = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    // The background colour fills the gaps of the dotted pen, so swapping both colours each tick
    // makes dots and gaps change places.
    const COLORREF oldBk = dc.SetBkColor(odd ? RGB(255, 255, 255) : RGB(255, 0, 0));
    dc.MoveTo(corners[0].x, corners[0].y);
    for (int i = 1; i <= 4; ++i) dc.LineTo(corners[i % 4].x, corners[i % 4].y);
    dc.SetBkColor(oldBk);
    ::SelectObject(dc.GetSafeHdc(), oldBrush);
    // The pen is destroyed before the device context, so it must not be selected any more by then.
    dc.SelectObject(oldPen);
}

namespace {
// The UI manager makes the view by the skin's class name.
struct RegisterSelectWizardView
{
    RegisterSelectWizardView()
    {
        // The global object below runs this during static initialization, without a call from
        // elsewhere.
        CXMLUIManager::RegisterView("selectwizard", []() -> CWnd* { return new CSelectWizardView; });
    }
} g_registerSelectWizardView;
} // namespace
