#include "editor/TemplatesView.h"

#include "drawing/DrawObj.h"
#include "platform/gdi/DC.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTemplatesView, CXMLScrollView)

CTemplatesView::CTemplatesView() = default;

CTemplatesView::~CTemplatesView() = default;

void CTemplatesView::Select(CDrawObj* pObj, bool bAdd)
{
    if (!pObj || !bAdd) m_selection.clear();
    if (pObj && std::find(m_selection.begin(), m_selection.end(), pObj) == m_selection.end())
        m_selection.push_back(pObj);
}

void CTemplatesView::Deselect(CDrawObj* pObj)
{
    auto it = std::find(m_selection.begin(), m_selection.end(), pObj);
    if (it == m_selection.end()) return;
    // The handles' area goes while the object still counts as selected.
    InvalidateObject(pObj);
    m_selection.erase(it);
}

bool CTemplatesView::IsSelected(const CDrawObj* pObj) const
{
    return pObj && std::find(m_selection.begin(), m_selection.end(), pObj) != m_selection.end();
}

bool CTemplatesView::IsFirstSelectedKindOf(const CRuntimeClass* pClass) const
{
    return !m_selection.empty() && m_selection.front()->IsKindOf(pClass);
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

void CTemplatesView::InvalidateObject(CDrawObj* pObj)
{
    if (!pObj || !GetSafeHwnd()) return;
    CRect r = pObj->GetInvalidRect();
    r.OffsetRect(m_ptPageOffset);
    // Room for the handles' hit squares and the rotation handle beyond the corner.
    int margin = IsSelected(pObj) ? 40 : 2;
    r.InflateRect(margin, margin);
    POINT pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
    for (POINT& p : pts) {
        p.x = MulDiv(p.x, m_nZoom, 100);
        p.y = MulDiv(p.y, m_nZoom, 100);
    }
    POINT scroll = GetScrollPosition();
    CRect device(pts[0].x - scroll.x - 1, pts[0].y - scroll.y - 1, pts[1].x - scroll.x + 2, pts[1].y - scroll.y + 2);
    InvalidateRect(&device, FALSE);
}
