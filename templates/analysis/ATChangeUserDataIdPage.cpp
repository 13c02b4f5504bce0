/*
 * Replaces user field ids in the templates by up to five pairs chosen in an editable list. Each
 * list row points to a FieldPair on the heap: OnInitDialog allocates it, OnNotify stores the
 * chosen ids in it, RunAnalysis reads it and OnDestroy frees it. The list shows only the text; the
 * run relies on the ids in the records.
 */
#include "templates/analysis/ATChangeUserDataIdPage.h"

#include "platform/user/DataExchange.h"
#include "project/PrjType.h"
#include "project/UserDataStore.h"
#include "project/XmlProject.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CATChangeUserDataIdPage, CATPage)

BEGIN_MESSAGE_MAP(CATChangeUserDataIdPage, CATPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CATChangeUserDataIdPage::CATChangeUserDataIdPage() : CATPage(IDD_AT_USERDATA_ID) {}

void CATChangeUserDataIdPage::DoDataExchange(CDataExchange* pDX)
{
    CATPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AT_PAIRS, m_list);
}

BOOL CATChangeUserDataIdPage::OnInitDialog()
{
    CATPage::OnInitDialog();
    m_list.InsertColumn(0, "User field to be replaced", LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, "Replace with", LVCFMT_LEFT, 150);
    for (int i = 0; i < kRows; ++i) {
        int row = m_list.InsertItem(i, "   ");
        // The row's item data owns the record until OnDestroy deletes it, so a row removed earlier
        // would have to free its own.
        m_list.SetItemData(row, DWORD_PTR(new FieldPair));
    }
    m_list.m_editableColumns.RemoveAll();
    m_list.m_editableColumns.Add(0);
    m_list.m_editableColumns.Add(1);
    if (g_pUserDataStore) {
        CStringArray names;
        CArray<int, int> ids;
        g_pUserDataStore->CollectFieldNames(names);
        g_pUserDataStore->CollectFieldIds(ids);
        // Names and ids are matched by position, so the loop stops at the shorter array and adds
        // to both choice lists together.
        for (INT_PTR i = 0; i < names.GetSize() && i < ids.GetSize(); ++i) {
            m_list.m_choices.Add(names[i]);
            m_list.m_choiceData.Add(DWORD(ids[i]));
        }
    }
    UpdateData(FALSE);
    return TRUE;
}

BOOL CATChangeUserDataIdPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // The handle is checked first because notifications can arrive before the list is attached to
    // its control.
    if (hdr && hdr->code == LVN_ENDLABELEDIT && m_list.GetSafeHwnd() && hdr->hwndFrom == m_list.GetSafeHwnd()) {
        auto* di = reinterpret_cast<LV_DISPINFO*>(lParam);
        auto* pair = reinterpret_cast<FieldPair*>(m_list.GetItemData(di->item.iItem));
        // A null text means the edit was cancelled, and the record then keeps its earlier id.
        if (pair && di->item.pszText) {
            // The id is taken from the low 32 bits, so an item value of 4294967295 comes back as
            // -1, no field chosen.
            int32_t id = int32_t(DWORD(di->item.lParam));
            if (di->item.iSubItem == 0) pair->nFrom = id;
            if (di->item.iSubItem == 1) pair->nTo = id;
        }
    }
    return CATPage::OnNotify(wParam, lParam, pResult);
}

void CATChangeUserDataIdPage::OnDestroy()
{
    if (m_list.GetSafeHwnd())
        for (int i = 0, n = m_list.GetItemCount(); i < n; ++i) {
            delete reinterpret_cast<FieldPair*>(m_list.GetItemData(i));
            // Cleared so that a later notification or run finds null and not a deleted record.
            // This is done before the base class handles the destruction, while the list still has
            // its items.
            m_list.SetItemData(i, 0);
        }
    CATPage::OnDestroy();
}

void CATChangeUserDataIdPage::RunAnalysis()
{
    CArray<int, int> from, to;
    for (int i = 0, n = m_list.GetItemCount(); i < n; ++i) {
        auto* pair = reinterpret_cast<FieldPair*>(m_list.GetItemData(i));
        // Incomplete pairs and pairs that change nothing are left out: from (3, 7), (-1, 4) and
        // (5, 5) only 3 to 7 remains. The two arrays must stay equally long, as they are matched
        // by index.
        if (!pair || pair->nFrom == -1 || pair->nTo == -1 || pair->nFrom == pair->nTo) continue;
        from.Add(pair->nFrom);
        to.Add(pair->nTo);
    }
    CATReportFile report;
    if (!CreateReport(report)) return;
    CPrjType* type = SelectedPrjType();
    for (int kind : KindsToRun())
        RunPass(&report, kind, type, {type ? type->GetName() : CString(), KindText(kind)}, false, false,
                [&](CXmlProject& project, const CString&) {
                    return project.ReplaceUserFieldId(from, to) ? Outcome::Changed : Outcome::Unchanged;
                });
    report.Close();
}
