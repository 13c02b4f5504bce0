/*
 * Sends the chosen preset or the typed percentage to the target view in one message, told apart by
 * its parameters. Typed text arrives at ApplyText from CZoomEdit when the inner edit window was
 * subclassed, otherwise from PreTranslateMessage.
 */
#include "ui/ZoomComboBox.h"

#include "platform/user/Controls.h"

#include <algorithm>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CZoomComboBox, CXMLComboBox)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
std::function<int()> g_currentZoom;
}

void CZoomComboBox::SetCurrentZoomQuery(std::function<int()> fn) { g_currentZoom = std::move(fn); }

int CZoomComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLComboBox::OnCreate(lpCreateStruct) == -1) return -1;
    // ChildWindowFromPoint returns the combo box itself when no child lies at the point; that must
    // not be subclassed as the edit.
    if (CWnd* edit = ChildWindowFromPoint(POINT{5, 5}); edit && edit != this)
        m_edit.SubclassWindow(edit->GetSafeHwnd());
    return 0;
}

BOOL CZoomComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELENDOK) {
        onSelEndOk();
        return FALSE;
    }
    return CXMLComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CZoomComboBox::onSelEndOk()
{
    int sel = int(SendMessage(CB_GETCURSEL, 0, 0));
    if (sel < 0 || !m_pTarget) return;
    LRESULT data = SendMessage(CB_GETITEMDATA, WPARAM(sel), 0);
    // The added 1 keeps wParam nonzero for item data 0, since ApplyText sends wParam 0 with the
    // percentage in lParam.
    m_pTarget->SendMessage(WM_SETVIEWZOOM, WPARAM(data + 1), 0);
}

void CZoomComboBox::SetZoom(int nPercent)
{
    if (m_edit.GetSafeHwnd()) {
        m_edit.SetZoom(nPercent);
        return;
    }
    // The field is the combo box's own (no edit window of its own to subclass).
    CString s;
    s.Format("%d %%", nPercent);
    SetWindowText(s);
}

BOOL CZoomComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && !m_edit.GetSafeHwnd() && pMsg->hwnd == m_hWnd) {
        CString text;
        GetWindowText(text);
        ApplyText(text);
        return TRUE;
    }
    return CXMLComboBox::PreTranslateMessage(pMsg);
}

void CZoomComboBox::ApplyText(const CString& text)
{
    // atoi stops at the first non-digit, so "150 %" gives 150. "5" becomes 10 and "900" becomes
    // 400; "abc" and "0" send nothing and only restore the display.
    int n = std::atoi(text.GetString());
    if (n == 0) {
        n = g_currentZoom ? g_currentZoom() : 100;
    } else {
        n = std::clamp(n, kMinZoom, kMaxZoom);
        if (m_pTarget) m_pTarget->SendMessage(WM_SETVIEWZOOM, 0, LPARAM(n));
    }
    SetZoom(n);
}
