/*
 * Gathers the pages' reports and calls RecordChanges when no changed page is left to apply.
 * OnPageChanged adds the page's number to m_pending and sets m_bModified; OnPageApplied removes
 * the number and checks both.
 */
#include "tables/TablePropertySheet.h"

#include "editor/TemplatesView.h"
#include "tables/PageMessages.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTablePropertySheet, CPropertySheet)

CTablePropertySheet::CTablePropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{}

CTablePropertySheet::CTablePropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{}

void CTablePropertySheet::Redraw(CTemplatesView* pView, CDrawObj* pObj)
{
    if (pView && pView->m_hWnd && ::IsWindow(pView->m_hWnd)) pView->InvalidateObject(pObj);
}

void CTablePropertySheet::InvalidateTarget(bool bUpdate)
{
    if (!m_pView || !m_pView->m_hWnd || !::IsWindow(m_pView->m_hWnd)) return;
    m_pView->InvalidateObject(m_pTargetObject);
    // UpdateWindow paints now instead of waiting for the queue to run empty.
    if (bUpdate) m_pView->UpdateWindow();
}

LRESULT CTablePropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAGE_CHANGED) return OnPageChanged(wParam, lParam);
    if (message == WM_PAGE_APPLIED) return OnPageApplied(wParam, lParam);
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

LRESULT CTablePropertySheet::OnPageChanged(WPARAM wParam, LPARAM)
{
    if (std::find(m_pending.begin(), m_pending.end(), wParam) == m_pending.end()) m_pending.push_back(wParam);
    m_bModified = true;
    return 0;
}

LRESULT CTablePropertySheet::OnPageApplied(WPARAM wParam, LPARAM)
{
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), wParam), m_pending.end());
    // If pages 1 and 3 changed, the apply of 1 stops here and that of 3 records both. An apply
    // with no change reported records nothing.
    if (!m_pending.empty() || !m_bModified) return 1;
    // Cleared first, so a change reported during RecordChanges still counts for the next apply.
    m_bModified = false;
    RecordChanges();
    return 1;
}
