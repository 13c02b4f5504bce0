#include "ui/HistoryComboBox.h"

#include "platform/mfc/WinApp.h"
#include "platform/user/Controls.h"

namespace {
CString Trimmed(const CString& s, const char* chars)
{
    CString t = s;
    t.Trim(chars);
    return t;
}
} // namespace

CHistoryComboBox::CHistoryComboBox(BOOL bAllowSortStyle) : m_bAllowSortStyle(bAllowSortStyle) {}

BOOL CHistoryComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!m_bAllowSortStyle) cs.style &= ~CBS_SORT;
    return CWnd::PreCreateWindow(cs);
}

int CHistoryComboBox::GetCount() const { return (int)SendMessage(CB_GETCOUNT); }

CString CHistoryComboBox::GetLBText(int nIndex) const
{
    int len = (int)SendMessage(CB_GETLBTEXTLEN, nIndex);
    if (len < 0) return CString();
    CString s;
    char* buf = s.GetBuffer(len + 1);
    SendMessage(CB_GETLBTEXT, nIndex, (LPARAM)buf);
    s.ReleaseBuffer();
    return s;
}

CString CHistoryComboBox::CurrentKey() const
{
    if (!m_sKeyCurItem.IsEmpty()) return m_sKeyCurItem;
    if (!m_sKeyPrefix.IsEmpty()) return m_sKeyPrefix;
    return "Last";
}

int CHistoryComboBox::AddString(LPCTSTR lpszString)
{
    if (m_sSection.IsEmpty() || m_sKeyPrefix.IsEmpty()) return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString);
    CString text = Trimmed(lpszString ? lpszString : "", " ");
    int nRet = (int)SendMessage(CB_INSERTSTRING, 0, (LPARAM)text.GetString());
    int found = (int)SendMessage(CB_FINDSTRINGEXACT, 0, (LPARAM)text.GetString());
    if (found != CB_ERR && found != 0) SendMessage(CB_DELETESTRING, found);
    for (int n = GetCount(); n > m_nMaxHistoryItems; --n) SendMessage(CB_DELETESTRING, n - 1);
    SendMessage(CB_SETCURSEL, nRet);
    return nRet;
}

CString CHistoryComboBox::LoadHistory(LPCTSTR lpszSection, LPCTSTR lpszKeyPrefix, BOOL bSaveRestoreLastCurrent,
                                      LPCTSTR lpszKeyCurItem)
{
    if (!lpszSection || !lpszKeyPrefix || !*lpszSection) return CString();
    m_sSection = lpszSection;
    m_sKeyPrefix = lpszKeyPrefix;
    m_sKeyCurItem = lpszKeyCurItem ? lpszKeyCurItem : "";
    m_bSaveRestoreLastCurrent = bSaveRestoreLastCurrent;
    CWinApp* app = AfxGetApp();
    CString sText;
    for (int n = 0; n < m_nMaxHistoryItems; ++n) {
        CString key;
        key.Format("%s%d", m_sKeyPrefix.GetString(), n);
        sText = app->GetProfileString(m_sSection, key, "");
        if (sText.IsEmpty()) break;
        SendMessage(CB_ADDSTRING, 0, (LPARAM)sText.GetString());
    }
    if (m_bSaveRestoreLastCurrent) {
        CString sCur = app->GetProfileString(m_sSection, CurrentKey(), "");
        if (!sCur.IsEmpty()) {
            sText = sCur;
            int found = (int)SendMessage(CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)sCur.GetString());
            if (found != CB_ERR)
                SendMessage(CB_SETCURSEL, found);
            else if (GetStyle() & CBS_DROPDOWN)
                SetWindowText(sCur);
        }
    }
    return sText;
}

void CHistoryComboBox::SaveHistory(BOOL bAddCurrentItemToHistory)
{
    if (m_sSection.IsEmpty()) return;
    CWinApp* app = AfxGetApp();
    if (bAddCurrentItemToHistory) {
        CString cur;
        GetWindowText(cur);
        cur = Trimmed(cur, " \t\r\n");
        if (!cur.IsEmpty()) AddString(cur);
    }
    int count = std::min(GetCount(), m_nMaxHistoryItems + 1);
    int n = 0;
    for (; n < count; ++n) {
        CString key;
        key.Format("%s%d", m_sKeyPrefix.GetString(), n);
        app->WriteProfileString(m_sSection, key, GetLBText(n));
    }
    // Entries left from a longer list go, up to the first one that is missing.
    for (; n < 1000; ++n) {
        CString key;
        key.Format("%s%d", m_sKeyPrefix.GetString(), n);
        if (app->GetProfileString(m_sSection, key, "").IsEmpty()) break;
        app->WriteProfileString(m_sSection, key, nullptr);
    }
    if (m_bSaveRestoreLastCurrent) {
        CString cur;
        GetWindowText(cur);
        app->WriteProfileString(m_sSection, CurrentKey(), cur);
    }
}
