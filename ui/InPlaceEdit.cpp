#include "ui/InPlaceEdit.h"

#include "platform/user/Controls.h"

#include <set>

BEGIN_MESSAGE_MAP(CInPlaceEdit, CComboBox)
    ON_WM_CREATE()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseup)
END_MESSAGE_MAP()

namespace {
std::set<const CInPlaceEdit*> s_alive; // user-interface thread only
}

CInPlaceEdit::CInPlaceEdit(int nItem, int nSubItem, const CStringArray& choices, const CDWordArray& data,
                           int nInitialSel)
    : m_nItem(nItem), m_nSubItem(nSubItem), m_nInitialSel(nInitialSel)
{
    m_choices.Copy(choices);
    m_data.Copy(data);
    s_alive.insert(this);
}

CInPlaceEdit::~CInPlaceEdit() { s_alive.erase(this); }

bool CInPlaceEdit::IsAlive(const CInPlaceEdit* p) { return s_alive.count(p) != 0; }

void CInPlaceEdit::PostNcDestroy() { delete this; }

int CInPlaceEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1) return -1;
    if (CWnd* list = GetParent()) SendMessage(WM_SETFONT, list->SendMessage(WM_GETFONT), FALSE);
    for (INT_PTR i = 0; i < m_choices.GetSize(); ++i) {
        int at = AddString(m_choices[i]);
        // The owner gives a value for every choice; a missing one reads as 0.
        if (at >= 0) SetItemData(at, i < m_data.GetSize() ? m_data[i] : 0);
    }
    SetCurSel(m_nInitialSel);
    SetFocus();
    return 0;
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg)
{
    // Return and Escape end the edit here; the dialog never takes them as its default keys.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
        return TRUE;
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

// The dialog never takes a key from the box (Return and Escape end the edit, see OnChar).
UINT CInPlaceEdit::OnGetDlgCode() { return CComboBox::OnGetDlgCode() | DLGC_WANTALLKEYS; }

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE || nChar == VK_RETURN) {
        if (nChar == VK_ESCAPE) m_bCancelled = TRUE;
        if (CWnd* list = GetParent()) list->SetFocus();
        return;
    }
    CComboBox::OnChar(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnCloseup()
{
    if (CWnd* list = GetParent()) list->SetFocus();
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    int sel = GetCurSel();
    CWnd* list = GetParent();
    if (sel != CB_ERR && list) {
        CString text;
        GetLBText(sel, text);
        LV_DISPINFO di{};
        di.hdr.hwndFrom = list->GetSafeHwnd();
        di.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
        di.hdr.code = LVN_ENDLABELEDIT;
        di.item.mask = LVIF_TEXT;
        di.item.iItem = m_nItem;
        di.item.iSubItem = m_nSubItem;
        di.item.pszText = m_bCancelled ? nullptr : const_cast<LPSTR>(text.GetString());
        di.item.cchTextMax = text.GetLength();
        di.item.lParam = LPARAM(GetItemData(sel));
        if (CWnd* dlg = list->GetParent()) dlg->SendMessage(WM_NOTIFY, WPARAM(list->GetDlgCtrlID()), LPARAM(&di));
    }
    PostMessage(WM_CLOSE);
}
