/*
 * Links a property page to its sheet and to an optional line-style picker. Changed and OnApply
 * send the page's number to the parent window, and a private posted message calls
 * OnLineStyleClicked after a click. ShowBorderPen and LineStyleCellChanged share m_nAppliedCell,
 * which tells a new choice from a repeated one.
 */
#include "tables/TablePropertyPage.h"

#include "platform/user/PropertySheet.h"
#include "tables/PageMessages.h"
#include "ui/ColorPicker.h"
#include "ui/LineStylePicker.h"

IMPLEMENT_DYNAMIC(CTablePropertyPage, CPropertyPage)

namespace {

// Private: a click reached the line-style picker and has been handled by it.
const UINT WM_LINESTYLE_CLICKED = WM_USER + 1100;

} // namespace

CTablePropertyPage::CTablePropertyPage(UINT nIDTemplate, int nPageNumber, CLineStylePicker* pLineStyle)
    : CPropertyPage(nIDTemplate), m_nPageNumber(nPageNumber), m_pLineStyle(pLineStyle)
{}

void CTablePropertyPage::CloseAsCancelled()
{
    if (m_pSheet)
        m_pSheet->EndDialog(IDCANCEL);
    else
        EndDialog(IDCANCEL);
}

void CTablePropertyPage::Changed()
{
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_CHANGED, (WPARAM)m_nPageNumber, 0);
    SetModified(TRUE);
}

BOOL CTablePropertyPage::OnApply()
{
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_APPLIED, (WPARAM)m_nPageNumber, 0);
    return CPropertyPage::OnApply();
}

// Needs a page constructed with a picker, as does LineStyleCellChanged; neither tests the pointer.
void CTablePropertyPage::ShowBorderPen(const LOGPEN& pen, CColorPicker& color)
{
    m_pLineStyle->SelectStyle(pen.lopnStyle, pen.lopnWidth.x);
    m_pLineStyle->SetColor(pen.lopnColor);
    color.SetColor(pen.lopnColor);
    const LineStyleCell* cell = m_pLineStyle->GetSelectedCell();
    // The distance from cell 0 serves as the index, and -1 stands for no selection.
    m_nAppliedCell = cell ? (int)(cell - &m_pLineStyle->Cell(0)) : -1;
}

bool CTablePropertyPage::LineStyleCellChanged()
{
    const LineStyleCell* cell = m_pLineStyle->GetSelectedCell();
    const int index = cell ? (int)(cell - &m_pLineStyle->Cell(0)) : -1;
    if (index == m_nAppliedCell) return false;
    // Taking the cell here makes a second call without a new choice return false.
    m_nAppliedCell = index;
    return true;
}

// This runs before the click is dispatched, so the message is posted; a sent one would reach the
// page while the picker still held its old choice.
BOOL CTablePropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The picker keeps its clicks to itself; the page looks at its choice once it has made it.
    if (pMsg->message == WM_LBUTTONDOWN && m_pLineStyle && m_pLineStyle->m_hWnd && pMsg->hwnd == m_pLineStyle->m_hWnd)
        PostMessage(WM_LINESTYLE_CLICKED, 0, 0);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

LRESULT CTablePropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LINESTYLE_CLICKED) {
        OnLineStyleClicked();
        return 0;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}
