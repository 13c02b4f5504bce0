#include "editor/TemplatesView.h"

#include "app/AlignToolWnd.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/ViewGeometry.h"
#include "platform/gdi/DC.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "undo/SelectCommand.h"
#include "undo/UndoManager.h"
#include "undo/UnselectCommand.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CTemplatesView, CXMLScrollView)

CTemplatesView::CTemplatesView() = default;

CTemplatesView::~CTemplatesView() { m_selection.RemoveAll(); }

// ---- what the view works on ------------------------------------------------------------------

CXmlProject* CTemplatesView::GetProject() const
{
    auto& fn = CEditTplProjGroupWnd::GetShell().currentProject;
    return fn ? fn() : nullptr;
}

CXmlPage* CTemplatesView::GetPage() const
{
    CXmlProject* project = GetProject();
    return project ? project->GetCurrentPage() : nullptr;
}

CUndoManager* CTemplatesView::GetUndoManager() const { return g_pUndoManager; }

void CTemplatesView::SetModified()
{
    if (CXmlPage* page = GetPage()) page->SetModified(true);
}

void CTemplatesView::SetZoom(int nZoom)
{
    m_nZoom = nZoom > 0 ? nZoom : 100;
    CEditTplProjGroupWnd* group = CEditTplProjGroupWnd::GetMainGroup();
    if (group && group->GetTemplatesView() == this) group->SyncZoomCombo();
}

// ---- selection -------------------------------------------------------------------------------

bool CTemplatesView::IsSelected(const CDrawObj* pObj) const
{
    return pObj && m_selection.Find(const_cast<CDrawObj*>(pObj)) != nullptr;
}

bool CTemplatesView::IsFirstSelectedKindOf(const CRuntimeClass* pClass) const
{
    return !m_selection.IsEmpty() && m_selection.GetHead()->IsKindOf(pClass);
}

void CTemplatesView::Select(CDrawObj* pObj, bool bAdd)
{
    OnUpdate(nullptr, kHintSelectionArea, nullptr);
    if (!bAdd) {
        OnUpdate(nullptr, kHintObjects, nullptr);
        SelectNone(false);
    }
    if (pObj && !IsSelected(pObj)) {
        m_selection.AddTail(pObj);
        InvalidateObject(pObj);
        OnUpdate(nullptr, kHintSelectionArea, nullptr);
    }
    if (CEditTplProjGroupWnd* group = CEditTplProjGroupWnd::GetMainGroup())
        if (auto* align = dynamic_cast<CAlignToolWnd*>(group->GetAlignToolWnd())) align->UpdateButtons();
}

void CTemplatesView::Deselect(CDrawObj* pObj)
{
    POSITION pos = pObj ? m_selection.Find(pObj) : nullptr;
    if (!pos) return;
    // The handles' area goes while the object still counts as selected.
    InvalidateObject(pObj);
    m_selection.RemoveAt(pos);
}

void CTemplatesView::SelectNone(bool bExecuteNow)
{
    CUndoManager* undo = GetUndoManager();
    // Replaying history, or without a history: the selection just empties.
    if (!undo || m_bReplaying) {
        while (!m_selection.IsEmpty()) Deselect(m_selection.GetHead());
        return;
    }
    const bool opened = undo->BeginGroup();
    // Commands executed at once take objects out of the list being walked: walk a copy.
    CDrawObjList objects;
    objects.AddTail(&m_selection);
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        undo->AddCommand(new CUnselectCommand(objects.GetNext(pos), true), bExecuteNow);
    if (opened) undo->EndGroup();
}

bool CTemplatesView::IsTextOnlySelection() const
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_selection.GetNext(pos);
        if (!obj->IsKindOf(RUNTIME_CLASS(CDrawText)) && !obj->IsKindOf(RUNTIME_CLASS(CDrawUserData))) return false;
    }
    return true;
}

void CTemplatesView::SelectInRect(const CRect& rcClient, bool bAdd)
{
    CUndoManager* undo = GetUndoManager();
    CXmlPage* page = GetPage();
    if (!undo) return;
    const bool opened = undo->BeginGroup();
    if (!bAdd) SelectNone(false);
    CRect r = rcClient;
    ClientToLogical(r);
    r.OffsetRect(-m_margins.left, -m_margins.top);
    if (page) {
        CDrawObjList& objects = page->GetObjectList();
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = objects.GetNext(pos);
            if (obj->Intersects(r)) undo->AddCommand(new CSelectCommand(obj, true));
        }
    }
    if (opened) undo->EndGroup();
}

// ---- invalidation ----------------------------------------------------------------------------

void CTemplatesView::InvalidateObject(CDrawObj* pObj)
{
    if (!pObj || !GetSafeHwnd()) return;
    CRect b = pObj->GetRotatedPositionRect();
    b.NormalizeRect();
    b.OffsetRect(m_margins.left, m_margins.top);
    const int m = int(std::trunc(pObj->GetBorderWidth() / 2.0 + 0.5)) + 2;
    b.InflateRect(m, m);
    LogicalToClient(b);

    if (IsSelected(pObj)) {
        auto invalidateAround = [&](CPoint p, int l, int t, int r, int bo) {
            CRect h(p.x - l, p.y - t, p.x + r, p.y + bo);
            h.OffsetRect(m_margins.left, m_margins.top);
            LogicalToClient(h);
            InvalidateRect(&h, FALSE);
        };
        const int count = pObj->GetHandleCount();
        for (int n = 1; n < count; ++n) invalidateAround(pObj->GetHandle(n), 3, 3, 7, 7);
        auto* rect = dynamic_cast<CDrawRect*>(pObj);
        if (rect && rect->IsRoundRectangle()) invalidateAround(pObj->GetHandle(10), 20, 20, 20, 20);
        if (!pObj->IsKindOf(RUNTIME_CLASS(CDrawPoly))) invalidateAround(pObj->GetHandle(9), 20, 20, 20, 20);
    }

    int textMargin = 0;
    if (auto* text = dynamic_cast<CDrawText*>(pObj))
        textMargin = std::abs(text->GetFontPointSize() / 2);
    else if (auto* field = dynamic_cast<CDrawUserData*>(pObj))
        textMargin = std::abs(field->GetFontPointSize() / 2);
    b.InflateRect(textMargin, textMargin);

    ViewGeometry::SnapToPeriod(b, m_nZoom);
    InvalidateRect(&b, FALSE);
}

void CTemplatesView::InvalidateSelection() { OnUpdate(nullptr, kHintObjects, nullptr); }

void CTemplatesView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    if (!GetSafeHwnd()) return;
    CDrawObjList* list = pHint ? dynamic_cast<CDrawObjList*>(pHint) : nullptr;
    CDrawObjList& objects = list ? *list : m_selection;
    switch (lHint) {
    case kHintAll: Invalidate(FALSE); break;
    case kHintObjects:
        for (POSITION pos = objects.GetHeadPosition(); pos;) InvalidateObject(objects.GetNext(pos));
        break;
    case kHintSelectionArea: {
        CRect area(0, 0, 0, 0);
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = objects.GetNext(pos);
            if (!IsSelected(obj)) continue;
            CRect r = obj->GetPosition();
            r.NormalizeRect();
            if (area.IsRectEmpty())
                area = r;
            else
                area.UnionRect(&area, &r);
        }
        if (area.IsRectEmpty()) break;
        area.OffsetRect(m_margins.left, m_margins.top);
        LogicalToClient(area);
        InvalidateRect(&area, TRUE);
        break;
    }
    default: break;
    }
}

// ---- coordinates -----------------------------------------------------------------------------

void CTemplatesView::LogicalToClient(CPoint& pt)
{
    const CPoint scroll = GetScrollPosition();
    pt.x = ViewGeometry::ViewToPixel(pt.x, m_nZoom) - scroll.x;
    pt.y = ViewGeometry::ViewToPixel(pt.y, m_nZoom) - scroll.y;
}

void CTemplatesView::LogicalToClient(CRect& rc)
{
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    LogicalToClient(a);
    LogicalToClient(b);
    rc = CRect(a, b);
    rc.NormalizeRect();
}

void CTemplatesView::ClientToLogical(CPoint& pt)
{
    const CPoint scroll = GetScrollPosition();
    pt.x = ViewGeometry::PixelToView(pt.x + scroll.x, m_nZoom);
    pt.y = ViewGeometry::PixelToView(pt.y + scroll.y, m_nZoom);
}

void CTemplatesView::ClientToLogical(CRect& rc)
{
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    ClientToLogical(a);
    ClientToLogical(b);
    rc = CRect(a, b);
}

void CTemplatesView::OnPrepareDC(CDC* pDC, void*)
{
    if (!pDC) return;
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(100, 100);
    pDC->SetViewportExt(m_nZoom, m_nZoom);
    POINT scroll = GetScrollPosition();
    pDC->SetViewportOrg(-scroll.x, -scroll.y);
}

// ---- selection commands
