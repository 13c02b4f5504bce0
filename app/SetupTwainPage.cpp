/*
 * Fills a list with the names the TWAIN module enumerates, preselects the stored one and marks the
 * page modified when the selection changes. On OK the selected name goes back to the module and is
 * saved. Both directions use the global g_pTwainAcquire; without it the list stays empty and OK
 * stores nothing.
 */
#include "app/SetupTwainPage.h"

#include "core/TwainAcquire.h"
#include "platform/user/DataExchange.h"
#include "platform/user/PaintDC.h"
#include "platform/user/WaitCursor.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CSetupTwainPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSetupTwainPage, CPropertyPage)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_SETUP_TWAIN_LIST, OnItemChanged)
END_MESSAGE_MAP()

CSetupTwainPage::CSetupTwainPage() : CPropertyPage(IDD) {}

void CSetupTwainPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SETUP_TWAIN_TEXT, m_text);
    DDX_Control(pDX, IDC_SETUP_TWAIN_LIST, m_sources);
}

BOOL CSetupTwainPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CWaitCursor wait;
    m_sources.InsertColumn(0, "", LVCFMT_LEFT, 250);
    if (!g_pTwainAcquire || !g_pTwainAcquire->EnumerateSources()) return TRUE;
    const CString chosen = g_pTwainAcquire->GetSourceName();
    int selected = -1;
    for (POSITION pos = g_TwainSourceList.GetHeadPosition(); pos;) {
        const CString name = g_TwainSourceList.GetNext(pos);
        const int item = m_sources.InsertItem(m_sources.GetItemCount(), name);
        // The first name that matches regardless of case wins; a stored source that is not listed
        // leaves nothing selected.
        if (selected < 0 && name.CompareNoCase(chosen) == 0) selected = item;
    }
    if (selected >= 0) {
        m_sources.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // Filling the list is no change of the user's.
        SetModified(FALSE);
    }
    return TRUE;
}

CString CSetupTwainPage::GetSelectedSource() const
{
    // Before the page's window exists there is no list control to ask, so the result is empty.
    const int item = m_sources.GetSafeHwnd() ? m_sources.GetNextItem(-1, LVNI_SELECTED) : -1;
    return item >= 0 ? m_sources.GetItemText(item, 0) : CString();
}

void CSetupTwainPage::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // Only a flip of the selected bit counts: from 1 (focused) to 3 (focused and selected) the
    // states differ by 2, the selected bit, and the page is marked, while 0 to 1 moves just the
    // focus.
    if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED)) SetModified(TRUE);
    *pResult = 0;
}

void CSetupTwainPage::OnOK()
{
    const CString source = GetSelectedSource();
    // With nothing selected the stored source stays as it was.
    if (source.IsEmpty() || !g_pTwainAcquire) return;
    g_pTwainAcquire->SetSourceName(source);
    g_pTwainAcquire->SaveSettings();
}

BOOL CSetupTwainPage::OnEraseBkgnd(CDC*) { return TRUE; }

void CSetupTwainPage::OnPaint() { CPaintDC dc(this); }
