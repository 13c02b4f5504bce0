/*
 * Shows the zoom as a percentage and, on Return, passes the typed text to the parent combo box.
 */
#include "ui/ZoomEdit.h"

#include "ui/ZoomComboBox.h"

BEGIN_MESSAGE_MAP(CZoomEdit, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CZoomEdit::SetZoom(int nPercent)
{
    CString s;
    s.Format("%d %%", nPercent);
    SetWindowText(s);
}

void CZoomEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Under any other parent the cast gives null and Return gets only the base handling.
    if (nChar == VK_RETURN)
        if (auto* combo = dynamic_cast<CZoomComboBox*>(GetParent())) {
            CString text;
            GetWindowText(text);
            combo->ApplyText(text);
        }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
