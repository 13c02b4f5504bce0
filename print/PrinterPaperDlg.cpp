/*
 * Fills a combo box with a printer's paper names and yields the driver's index of the one the user
 * picks. ChoosePaper runs the dialog: OnInitDialog reads the names and preselects one,
 * OnSelchangePaper records each choice, and OnOK lets the dialog close once there is one. The
 * index always means the position in the driver's list, not in the combo box. ReadPaperNames is
 * static and needs no window.
 */
#include "print/PrinterPaperDlg.h"

#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "platform/user/DataExchange.h"
#include "platform/user/MessageMap.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CPrinterPaperDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_PP_PAPERS, OnSelchangePaper)
END_MESSAGE_MAP()

CPrinterPaperDlg::CPrinterPaperDlg(const CString& strPaper, CWnd* pParent) : CDialog(IDD, pParent), m_strPaper(strPaper)
{
    m_strMessage.Format(IDS_PP_UNSUPPORTED_PAPER, static_cast<LPCTSTR>(strPaper));
}

void CPrinterPaperDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PP_PAPERS, m_comboPapers);
    DDX_Text(pDX, IDC_PP_MESSAGE, m_strMessage);
}

CPrinterPaperDlg::PaperNamesFault CPrinterPaperDlg::ReadPaperNames(const PRINTER_INFO_2* pPrinter,
                                                                   std::vector<CString>& names)
{
    names.clear();
    if (!pPrinter || !pPrinter->pPrinterName) return PaperNamesFault::NoBuffer;
    const DEVMODE* devMode = pPrinter->pDevMode;
    // Declared outside the block because devMode may point into it until the last
    // DeviceCapabilities call.
    std::vector<BYTE> temporary;
    if (!devMode) {
        HANDLE h = nullptr;
        if (!OpenPrinter(pPrinter->pPrinterName, &h, nullptr)) return PaperNamesFault::NoSize;
        // With mode 0 the call only tells the size needed, which includes the driver's private
        // data after the DEVMODE.
        const LONG size = DocumentProperties(nullptr, h, pPrinter->pDriverName, nullptr, nullptr, 0);
        if (size < 1) {
            ClosePrinter(h);
            return PaperNamesFault::NoSize;
        }
        // A driver may answer with less than the fixed part; the buffer always holds it.
        temporary.assign(std::max(size_t(size), sizeof(DEVMODE)), 0);
        auto* dm = reinterpret_cast<DEVMODE*>(temporary.data());
        // The first call fetches the driver's defaults, the second passes them through the driver
        // again so that it can adjust them; both have to succeed.
        const bool filled =
            DocumentProperties(nullptr, h, pPrinter->pDriverName, dm, nullptr, DM_OUT_BUFFER) >= 0 &&
            DocumentProperties(nullptr, h, pPrinter->pDriverName, dm, dm, DM_IN_BUFFER | DM_OUT_BUFFER) >= 0;
        ClosePrinter(h);
        if (!filled) return PaperNamesFault::NoBuffer;
        devMode = dm;
    }
    const int count = DeviceCapabilities(pPrinter->pPrinterName, pPrinter->pPortName, DC_PAPERNAMES, nullptr, devMode);
    if (count <= 0) return PaperNamesFault::NoNames;
    // DC_PAPERNAMES fills fixed slots of 64 characters: three papers take 192 bytes, and the third
    // name starts at byte 128.
    std::vector<char> buffer(size_t(count) * 64);
    const int got =
        DeviceCapabilities(pPrinter->pPrinterName, pPrinter->pPortName, DC_PAPERNAMES, buffer.data(), devMode);
    if (got <= 0) return PaperNamesFault::NoNames;
    // A slot need not end with a zero; never read past the count the first call gave.
    for (int i = 0; i < std::min(got, count); ++i) {
        const char* slot = &buffer[size_t(i) * 64];
        int n = 0;
        while (n < 64 && slot[n]) ++n;
        names.emplace_back(slot, n);
    }
    return PaperNamesFault::None;
}

BOOL CPrinterPaperDlg::OnInitDialog()
{
    // Attaches m_comboPapers to its control, so it has to come before the first AddString.
    CDialog::OnInitDialog();
    if (!m_pPrinter) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    std::vector<CString> names;
    const PaperNamesFault fault = ReadPaperNames(m_pPrinter, names);
    if (fault != PaperNamesFault::None) {
        if (fault != PaperNamesFault::NoBuffer) AfxMessageBox(IDS_PRINT_PAPER_UNSUPPORTED, MB_OK);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        CString name = names[i];
        name.Trim();
        const int item = m_comboPapers.AddString(name);
        // The driver's index travels with the item, since a sorted combo box may put the name at
        // another position.
        if (item >= 0) m_comboPapers.SetItemData(item, DWORD_PTR(i));
    }
    CString target = m_strPaper;
    target.Trim();
    target.MakeLower();
    const int entries = m_comboPapers.GetCount();
    // The first entry is the fallback when no name matches; -1 means that there is nothing to
    // select.
    int chosen = entries > 0 ? 0 : -1;
    for (int i = 0; i < entries; ++i) {
        CString text;
        m_comboPapers.GetLBText(i, text);
        text.MakeLower();
        // The wanted name only has to be the beginning of the entry: "A4" selects "A4 210 x 297
        // mm". The first such entry wins, and an empty name matches the first one.
        if (text.Left(target.GetLength()) == target) {
            chosen = i;
            break;
        }
    }
    if (chosen >= 0) {
        m_comboPapers.SetCurSel(chosen);
        // SetCurSel sends no CBN_SELCHANGE, so the handler is called by hand; otherwise
        // m_nChosenPaper would stay -1 and OK would be refused.
        OnSelchangePaper();
    }
    UpdateData(FALSE);
    return TRUE;
}

void CPrinterPaperDlg::OnSelchangePaper()
{
    const int sel = m_comboPapers.GetCurSel();
    if (sel < 0) return;
    m_nChosenPaper = int(m_comboPapers.GetItemData(sel));
    m_comboPapers.GetLBText(sel, m_strPaper);
}

void CPrinterPaperDlg::OnOK()
{
    if (m_nChosenPaper == -1) {
        AfxMessageBox(IDS_PP_CHOOSE_PAPER, MB_OK);
        return;
    }
    CDialog::OnOK();
}

// The question must be answered: Escape and the hidden "Abbrechen" leave the dialog open.
void CPrinterPaperDlg::OnCancel() {}

bool CPrinterPaperDlgChooser::ChoosePaper(const PRINTER_INFO_2* pPrinter, const CString& strPaperName,
                                          UINT& nPaperIndex)
{
    CPrinterPaperDlg dlg(strPaperName, nullptr);
    dlg.SetPrinter(const_cast<PRINTER_INFO_2*>(pPrinter));
    // The caller's index is written only on success. IDCANCEL arises when OnInitDialog ends the
    // dialog itself, as OnCancel does nothing.
    if (dlg.DoModal() != IDOK || dlg.GetPaperIndex() < 0) return false;
    nPaperIndex = UINT(dlg.GetPaperIndex());
    return true;
}
