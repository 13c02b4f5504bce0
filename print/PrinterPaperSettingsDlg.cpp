/*
 * Edits a private copy of the print manager's page mapping and writes it back only on OK.
 * OnInitDialog copies all entries, shows those of the current driver and ties each row to its
 * entry by pointer. OnNotify and OnDelete change the copy through that pointer, OnOK replaces the
 * print manager's entries, and OnDestroy empties the copy however the dialog ended.
 */
#include "print/PrinterPaperSettingsDlg.h"

#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "platform/user/DataExchange.h"
#include "platform/user/MessageMap.h"
#include "print/PrintManager.h"
#include "print/PrinterPaperDlg.h"
#include "res/resource.h"

#include <vector>

BEGIN_MESSAGE_MAP(CPrinterPaperSettingsDlg, CDialog)
    ON_BN_CLICKED(IDC_PPS_DELETE, OnDelete)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The two mappings must not share entries: an edit changes the index in place and would otherwise
// reach the print manager before OK.
CPageMappingEntry* CopyOf(const CPageMappingEntry& e)
{
    auto* copy = new CPageMappingEntry;
    copy->m_nPaperIndex = e.m_nPaperIndex;
    copy->m_strDriverName = e.m_strDriverName;
    copy->m_strPaperName = e.m_strPaperName;
    return copy;
}

} // namespace

CPrinterPaperSettingsDlg::CPrinterPaperSettingsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CPrinterPaperSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PPS_LIST, m_listMappings);
    DDX_Text(pDX, IDC_PPS_PRINTER, m_strPrinterName);
}

bool CPrinterPaperSettingsDlg::LoadPaperNames()
{
    std::vector<CString> names;
    const auto fault = CPrinterPaperDlg::ReadPaperNames(m_pPrinter, names);
    if (fault != CPrinterPaperDlg::PaperNamesFault::None) {
        if (fault != CPrinterPaperDlg::PaperNamesFault::NoSize) AfxMessageBox(IDS_PRINT_PAPER_UNSUPPORTED, MB_OK);
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        // Unnamed slots are left out, so a choice's position can differ from the driver's index,
        // which is kept beside it. The names "A4", "", "A5" give two choices with the data 0 and
        // 2.
        if (names[i].IsEmpty()) continue;
        m_listMappings.m_choices.Add(names[i]);
        m_listMappings.m_choiceData.Add(DWORD(i));
    }
    return true;
}

BOOL CPrinterPaperSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pPrinter || !LoadPaperNames()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_strPrinterName = m_pPrinter->pPrinterName;
    CString heading;
    heading.LoadString(IDS_PPS_COL_DEFINITIONS);
    m_listMappings.InsertColumn(0, heading, LVCFMT_LEFT, 150);
    heading.LoadString(IDS_PPS_COL_PRINTER);
    m_listMappings.InsertColumn(1, heading, LVCFMT_LEFT, 150);

    if (g_pPrintManager) {
        CPageMapping* mapping = g_pPrintManager->GetPageMapping();
        for (POSITION p = mapping->GetHeadPosition(); p;) m_mapping.AddTail(CopyOf(*mapping->GetNext(p)));
    }
    const CString driver = m_pPrinter->pDriverName ? m_pPrinter->pDriverName : "";
    for (POSITION p = m_mapping.GetHeadPosition(); p;) {
        CPageMappingEntry* e = m_mapping.GetNext(p);
        // Entries of other drivers get no row but stay in m_mapping, because OnOK replaces the
        // whole mapping and would lose them.
        if (e->m_strDriverName.CompareNoCase(driver) != 0) continue;
        CString paper; // empty when the driver no longer offers the remembered paper
        for (INT_PTR i = 0; i < m_listMappings.m_choiceData.GetSize(); ++i)
            if (m_listMappings.m_choiceData[i] == e->m_nPaperIndex) {
                paper = m_listMappings.m_choices[i];
                break;
            }
        // An assignment of a name to itself needs no showing; it stays all the same.
        if (paper.CompareNoCase(e->m_strPaperName) == 0) continue;
        const int row = m_listMappings.InsertItem(m_listMappings.GetItemCount(), e->m_strPaperName);
        m_listMappings.SetItemText(row, 1, paper);
        // The row only borrows the entry, which belongs to m_mapping; a row and its entry
        // therefore have to be removed together.
        m_listMappings.SetItemData(row, DWORD_PTR(e));
    }
    UpdateData(FALSE);
    return TRUE;
}

BOOL CPrinterPaperSettingsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Only the end of a cell edit in this list is handled here; the base class gets every
    // notification afterwards.
    if (hdr && hdr->code == LVN_ENDLABELEDIT && m_listMappings.GetSafeHwnd() &&
        hdr->hwndFrom == m_listMappings.GetSafeHwnd()) {
        auto* di = reinterpret_cast<LV_DISPINFO*>(lParam);
        // The row is checked against the list before its data is used as a pointer. The item's
        // lParam is taken as the driver's paper index, the value stored in m_choiceData, not as a
        // position among the choices.
        if (di->item.iItem >= 0 && di->item.iItem < m_listMappings.GetItemCount())
            if (auto* e = reinterpret_cast<CPageMappingEntry*>(m_listMappings.GetItemData(di->item.iItem)))
                e->m_nPaperIndex = UINT(DWORD(di->item.lParam));
        if (pResult) *pResult = 0;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CPrinterPaperSettingsDlg::OnDelete()
{
    const int row = m_listMappings.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    // Fetched before the row goes, since afterwards the same index means the next row. The entry
    // is removed last, so that no row is left pointing at it.
    auto* e = reinterpret_cast<CPageMappingEntry*>(m_listMappings.GetItemData(row));
    m_listMappings.DeleteItem(row);
    if (e) m_mapping.RemoveEntry(e);
}

void CPrinterPaperSettingsDlg::OnOK()
{
    if (g_pPrintManager) {
        CPageMapping* mapping = g_pPrintManager->GetPageMapping();
        // The old entries are dropped first, so deleted assignments disappear and kept ones are
        // not doubled. Fresh copies are added because OnDestroy empties m_mapping.
        mapping->DeleteEntries();
        for (POSITION p = m_mapping.GetHeadPosition(); p;) mapping->AddTail(CopyOf(*m_mapping.GetNext(p)));
    }
    CDialog::OnOK();
}

void CPrinterPaperSettingsDlg::OnDestroy()
{
    CDialog::OnDestroy();
    m_mapping.DeleteEntries();
}
