/*
 * Runs the modal print set-up dialog, in which a printer, a paper format, positions and options
 * are chosen, and gathers them in one PrintInfo record that PrintProject hands to the print
 * manager. A value travels from control to member by UpdateData and from member to record by
 * ExchangePrintInfo, which also makes the printer DC and refreshes the embedded preview. Set-up
 * goes from printers to catalog, producers, formats and preview, each step using the one before.
 * Code that writes into the edit fields sets m_bInHandler or m_bSettingUp, so that the change
 * handlers do not answer their own writing.
 */
#include "print/PrintSetupDlg.h"

#include "core/Log.h"
#include "core/PathUtils.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/DataExchange.h"
#include "platform/user/MessageMap.h"
#include "platform/user/WaitCursor.h"
#include "print/PaperFormat.h"
#include "print/PaperFormatCatalog.h"
#include "print/PaperFormatChoice.h"
#include "print/PrintManager.h"
#include "print/PrinterAdjustDlg.h"
#include "print/PrinterPaperSettingsDlg.h"
#include "print/PreviewDocument.h"
#include "print/PreviewView.h"
#include "print/PreviewWndFrame.h"
#include "print/PrinterQueries.h"
#include "print/PaperFormatEditorDlg.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "resources/ResourcePaths.h"

#include <algorithm>
#include <climits>
#include <cstring>

// The overfill edit has no entry here. A typed overfill reaches the record when some other
// handler, or OnOK, calls UpdateData(TRUE) and then ExchangePrintInfo(true, ...).
BEGIN_MESSAGE_MAP(CPrintSetupDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_PS_PRINTERS, OnSelchangeComboPrinters)
    ON_BN_CLICKED(IDC_PS_PROPERTIES, OnPrinterProperties)
    ON_CBN_SELCHANGE(IDC_PS_PRODUCERS, OnSelchangeComboProducers)
    ON_LBN_SELCHANGE(IDC_PS_FORMATS, OnSelchangeListPaperFormats)
    ON_BN_CLICKED(IDC_PS_PAPER_INFO, OnPaperInfo)
    ON_BN_CLICKED(IDC_PS_PRINT_FORMAT, OnPrintFormat)
    ON_BN_CLICKED(IDC_PS_MIX, OnMixMotifs)
    ON_BN_CLICKED(IDC_PS_ADD_MOTIF, OnAddMotif)
    ON_BN_CLICKED(IDC_PS_REMOVE_MOTIF, OnRemoveMotif)
    ON_BN_CLICKED(IDC_PS_NEW_MOTIF, OnNewMotif)
    ON_BN_CLICKED(IDC_PS_REMOVE_ALL, OnRemoveAllMotifs)
    ON_CBN_SELCHANGE(IDC_PS_SIDES, OnSelchangeComboSides)
    ON_BN_CLICKED(IDC_PS_CONTOUR, OnContour)
    ON_BN_CLICKED(IDC_PS_MIRROR, OnMirror)
    ON_BN_CLICKED(IDC_PS_ROTATE, OnRotate180)
    ON_BN_CLICKED(IDC_PS_SERIAL, OnSerialPrint)
    ON_BN_CLICKED(IDC_PS_SORT, OnSort)
    ON_EN_CHANGE(IDC_PS_COPIES, OnChangeCopies)
    ON_EN_CHANGE(IDC_PS_DOCUMENTS, OnChangeDocuments)
    ON_EN_CHANGE(IDC_PS_FIRST, OnChangeFirstPosition)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(IDC_PS_MAP_PAGES, OnMapPages)
    ON_BN_CLICKED(IDC_PS_ADJUST, OnAdjust)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PREVIEW_FULLSCREEN, OnPreviewFullscreen)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

CString LoadText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// The orientation is kept as display text and compared with the portrait text of the resources,
// ignoring case. Any other text counts as landscape, so there is no third outcome.
bool IsPortrait(const CString& orientation) { return orientation.CompareNoCase(LoadText(IDS_PS_PORTRAIT)) == 0; }

// MFC passes the sender of WM_VSCROLL as a CScrollBar pointer even when it is a spin control, so
// the two are compared by window handle. The check of the spin's own handle keeps two null handles
// from counting as a match.
bool IsSpinControl(CScrollBar* pBar, const CSpinButtonCtrl& spin)
{
    return pBar && spin.GetSafeHwnd() && reinterpret_cast<CWnd*>(pBar)->GetSafeHwnd() == spin.GetSafeHwnd();
}

} // namespace

// The braces value-initialise the record, so its raw pointers do not start out with garbage. It
// has to exist before the window does, because PrintProject calls SetProject ahead of DoModal.
CPrintSetupDlg::CPrintSetupDlg(CWnd* pParent) : CDialog(IDD, pParent), m_lpPrintInfo(new PrintInfo{}) {}

// The dialog owns the DC, the page DC, the catalog and the format in the record. That format is a
// clone and not an entry of the catalog, so deleting both frees nothing twice. The project is
// borrowed from the caller and is left alone.
CPrintSetupDlg::~CPrintSetupDlg()
{
    if (m_lpPrintInfo) {
        delete m_lpPrintInfo->pDC;
        delete m_lpPrintInfo->pPageType;
        delete m_lpPrintInfo->pPageDC;
        delete m_lpPrintInfo;
    }
    delete m_pPageTypes;
}

// The manager gets the type and the project before the dialog runs, since LoadPageTypes asks the
// manager for its project first. False stands for a missing project or manager, a cancelled dialog
// and a failed print alike. The dialog object outlives the Print call, which works with the record
// and DC the dialog owns.
bool CPrintSetupDlg::PrintProject(CXmlProject* pProject, CPrjType* pPrjType)
{
    if (!pProject || !g_pPrintManager) return false;
    g_pPrintManager->SetPrjType(pPrjType);
    g_pPrintManager->SetProject(pProject);
    CPrintSetupDlg dlg(nullptr);
    dlg.ShowSideSelection(pProject->GetPageCount() >= 2);
    dlg.SetProject(pProject);
    if (dlg.DoModal() != IDOK) return false;
    return g_pPrintManager->Print(dlg.GetPrintInfo());
}

// May be called before the controls exist: it then just keeps the flag, and OnInitDialog calls it
// again once there are windows to show or hide. The full-screen switch reads the flag too.
void CPrintSetupDlg::ShowSideSelection(const bool& bTwoSided)
{
    m_bTwoSided = bTwoSided;
    if (m_comboSides.GetSafeHwnd()) m_comboSides.ShowWindow(bTwoSided ? SW_SHOW : SW_HIDE);
    if (GetSafeHwnd())
        if (CWnd* label = GetDlgItem(IDC_PS_SIDES_LABEL)) label->ShowWindow(bTwoSided ? SW_SHOW : SW_HIDE);
}

void CPrintSetupDlg::SetProject(CXmlProject* pProject) { m_lpPrintInfo->pProject = pProject; }

// A failed check while saving ends the exchange by an exception, and UpdateData returns FALSE.
// Fields above the failing one then already hold their new values, while those below keep the old
// ones.
void CPrintSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PS_OVERFILL_SPIN, m_spinOverfill);
    DDX_Control(pDX, IDC_PS_SIDES, m_comboSides);
    DDX_Text(pDX, IDC_PS_COPIES, m_nCopies);
    // A range check belongs directly after the exchange of its own field, as it puts the focus on
    // the control exchanged last. Typing 300 has already set m_nCopies to 300 when this check
    // refuses it, so OnChangeCopies clamps the member afterwards.
    DDV_MinMaxInt(pDX, m_nCopies, 1, 255);
    DDX_Text(pDX, IDC_PS_FIRST, m_nFirstPosition);
    DDX_Text(pDX, IDC_PS_DOCUMENTS, m_nDocuments);
    DDX_Control(pDX, IDC_PS_FIRST_SPIN, m_spinFirstPosition);
    DDX_Control(pDX, IDC_PS_DOCUMENTS_SPIN, m_spinDocuments);
    DDX_Control(pDX, IDC_PS_COPIES_SPIN, m_spinCopies);
    DDX_Control(pDX, IDC_PS_PRINTERS, m_comboPrinters);
    DDX_Control(pDX, IDC_PS_FORMATS, m_listPaperFormats);
    DDX_Control(pDX, IDC_PS_PRODUCERS, m_comboProducers);
    DDX_Text(pDX, IDC_PS_CARD_GAP, m_strCardGap);
    DDX_Text(pDX, IDC_PS_MARGINS, m_strMargins);
    DDX_Text(pDX, IDC_PS_PRINT_AREA, m_strPrintArea);
    DDX_Text(pDX, IDC_PS_ORIENTATION, m_strOrientation);
    DDX_Check(pDX, IDC_PS_CONTOUR, m_bContour);
    DDX_Check(pDX, IDC_PS_MIRROR, m_bMirror);
    DDX_Check(pDX, IDC_PS_ROTATE, m_bRotate180);
    DDX_Check(pDX, IDC_PS_SERIAL, m_bSerialPrint);
    DDX_Text(pDX, IDC_PS_OVERFILL, m_nOverfill);
    DDV_MinMaxInt(pDX, m_nOverfill, -9, 9);
    DDX_Check(pDX, IDC_PS_SORT, m_bSort);
    DDX_Check(pDX, IDC_PS_MIX, m_bMixMotifs);
}

// Returns 0 when no format is chosen, so callers that need a usable spin range raise the result to
// 1 themselves. The 64-bit count is cut down to the int range.
int CPrintSetupDlg::PositionsPerSheet() const
{
    const CPaperFormat* f = m_lpPrintInfo->pPageType;
    if (!f) return 0;
    return int(std::clamp<int64_t>(f->GetPositionCount(), 0, INT_MAX));
}

bool CPrintSetupDlg::ProjectHasCounter() const
{
    return m_lpPrintInfo->pProject && m_lpPrintInfo->pProject->HasCounter();
}

// first position - 1 + count stays within the int range of the record's last position.
int CPrintSetupDlg::LargestDocumentCount() const { return INT_MAX - std::max(m_nFirstPosition, 1) + 1; }

// Each failing step calls EndDialog(IDCANCEL) and returns, so DoModal gives IDCANCEL and
// PrintProject returns false. The fields are filled from the record before the first save into it,
// which happens inside InitPreviewFrame at the end.
BOOL CPrintSetupDlg::OnInitDialog()
{
    CWaitCursor wait;
    WriteLog("InitDialog started \n");
    // A guard object, so that the flag falls back to false on each of the early returns as well.
    // While it is set, the edit handlers return at once and a format change does not yet save into
    // the record.
    struct SettingUp
    {
        bool& flag;
        explicit SettingUp(bool& f) : flag(f) { flag = true; }
        ~SettingUp() { flag = false; }
    } settingUp(m_bSettingUp);
    CDialog::OnInitDialog();
    if (CWnd* serial = GetDlgItem(IDC_PS_SERIAL)) serial->ShowWindow(SW_SHOW);
    FillComboSides();
    ShowSideSelection(m_bTwoSided);
    if (!FillComboPrinters()) {
        AfxMessageBox(IDS_PS_NO_PRINTER, MB_OK | MB_ICONINFORMATION);
        WriteLog("InitDialog ended with error.FillComboPrinters\n");
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The format list is still empty at this point, so the call picks the printer record and its
    // offsets and stops before it would clone a format.
    OnSelchangeComboPrinters();

    // The producer and format remembered for this project type and category.
    CCategory* category = m_lpPrintInfo->pProject ? m_lpPrintInfo->pProject->GetCategory() : nullptr;
    // Without an entry for this pair of ids the two remembered texts stay as they are, and
    // SelectChoice falls back to the first entries when it does not find them.
    if (g_pPrintManager && category && category->GetPrjType())
        if (CPaperFormatChoice* c =
                g_pPrintManager->GetPaperFormatList()->Find(category->GetPrjType()->GetId(), category->GetId())) {
            m_strRememberedProducer = c->GetProducer();
            m_strRememberedFormat = c->GetFormat();
        }

    m_pPageTypes = new CPaperFormatCatalog;
    if (!LoadPageTypes()) {
        WriteLog("InitDialog ended with error.LoadPageTypes\n");
        AfxMessageBox(IDS_PS_NO_PAPER_FORMAT, MB_OK | MB_ICONERROR);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (!FillComboProducers()) {
        WriteLog("InitDialog ended with error.FillComboProducers\n");
        AfxMessageBox(IDS_PS_NO_PAPER_FORMAT, MB_OK | MB_ICONERROR);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    SelectChoice(m_strRememberedProducer, m_strRememberedFormat);
    // From here on RememberChoice may store what the lists show. An earlier exit leaves this
    // false, and the stored choice untouched.
    m_bListsFilled = true;
    // Puts a clone of the chosen format into the record, without which PositionsPerSheet below
    // would return 0.
    OnSelchangeListPaperFormats();

    const int n = PositionsPerSheet();
    m_lpPrintInfo->nCopies = 1;
    // The position remembered by the manager may come from a format with more positions, so it is
    // fitted to this sheet. With 10 positions and a remembered 3, the last position becomes 3 - 1
    // + 10 = 12, which the exchange below turns back into 10 documents.
    m_lpPrintInfo->nFirstPosition =
        g_pPrintManager ? std::clamp(g_pPrintManager->m_nFirstPosition, 1, std::max(n, 1)) : 1;
    m_lpPrintInfo->nLastPosition = m_lpPrintInfo->nFirstPosition - 1 + n;
    ExchangePrintInfo(false, false);

    // Each spin gets its buddy and range before its position, because setting the position can
    // write into the buddy and is held to the range.
    m_spinOverfill.SetBuddy(GetDlgItem(IDC_PS_OVERFILL));
    m_spinOverfill.SetRange32(-9, 9);
    m_spinOverfill.SetPos32(m_nOverfill);
    m_spinCopies.SetBuddy(GetDlgItem(IDC_PS_COPIES));
    m_spinCopies.SetRange32(1, 255);
    m_spinCopies.SetPos32(m_nCopies);
    m_spinDocuments.SetBuddy(GetDlgItem(IDC_PS_DOCUMENTS));

    // The exchange above took this flag from the manager's print mode, so a dialog opened while a
    // print list is being collected starts in mixing mode. If the list does not pass its check,
    // the dialog goes on with the single motif.
    if (m_bMixMotifs) {
        if (!g_pPrintManager || !g_pPrintManager->CheckPrintList()) {
            m_bMixMotifs = 0;
            UpdateData(FALSE);
            SetPrintListButtons(false);
            SetDocumentRange(1, ProjectHasCounter() ? LargestDocumentCount() : std::max(n, 1));
        } else {
            // The lower bound is 0 here because a print list may be empty. Outside mixing mode at
            // least one document is asked for.
            SetDocumentRange(0, LargestDocumentCount());
            // This dialog's motif has no entry in the list yet. OnAddMotif therefore appends one
            // instead of raising the count of the last entry, which belongs to another motif.
            g_pPrintManager->m_bCurrentInList = false;
            SetPrintListButtons(true);
            m_bSerialPrint = 0;
            if (CWnd* serial = GetDlgItem(IDC_PS_SERIAL)) serial->EnableWindow(FALSE);
            EnableDocuments(false);
            m_nDocuments = g_pPrintManager->GetPrintListTotal();
            m_spinDocuments.SetPos32(m_nDocuments);
            UpdateData(FALSE);
            SetDeleteButtons();
            // OnNewMotif of an earlier dialog leaves this request behind. It is cleared before it
            // is carried out, so that it adds the motif once.
            if (g_pPrintManager->GetAddMotifOnOpen() == 1) {
                g_pPrintManager->SetAddMotifOnOpen(0);
                OnAddMotif();
            }
        }
    } else {
        SetPrintListButtons(false);
        if (CWnd* serial = GetDlgItem(IDC_PS_SERIAL)) serial->EnableWindow(TRUE);
        EnableDocuments(true);
        // A project with a counter may run on over many sheets and is limited by the int range
        // alone. Without one the count ends at the positions of one sheet.
        SetDocumentRange(1, ProjectHasCounter() ? LargestDocumentCount() : std::max(n, 1));
    }
    m_spinFirstPosition.SetBuddy(GetDlgItem(IDC_PS_FIRST));
    m_spinFirstPosition.SetRange32(1, std::max(n, 1));
    m_spinFirstPosition.SetPos32(m_nFirstPosition);
    m_spinDocuments.SetPos32(m_nDocuments);
    // Comes last because it performs the first save into the record, which needs the members, the
    // format and the printer set above.
    if (!InitPreviewFrame()) {
        WriteLog("InitDialog ended with error.InitPreviewFrame\n");
        EndDialog(IDCANCEL);
        return TRUE;
    }
    WriteLog("InitDialog ended with success.\n");
    return TRUE;
}

// The side value sits in the item data, so the selection handler does not depend on the order of
// the entries. The front is 1, the back 2 and both sides 3.
void CPrintSetupDlg::FillComboSides()
{
    m_comboSides.ResetContent();
    const struct
    {
        UINT text;
        int sides;
    } items[] = {{IDS_PS_SIDES_BOTH, 3}, {IDS_PS_SIDES_FRONT, 1}, {IDS_PS_SIDES_BACK, 2}};
    for (const auto& it : items) {
        const int i = m_comboSides.AddString(LoadText(it.text));
        if (i >= 0) m_comboSides.SetItemData(i, DWORD_PTR(it.sides));
    }
    m_comboSides.SetCurSel(0);
    // Set by hand to match the first entry, since SetCurSel sends no CBN_SELCHANGE and the handler
    // does not run.
    m_lpPrintInfo->nSides = 3;
}

// With bSave false the record and the format go to the members and on to the controls. With bSave
// true the members go into the record, a missing DC is made and the preview is refreshed. Saving
// does not read the controls, so callers must have run UpdateData(TRUE) or set the members
// themselves. bForce is passed on to the preview frame.
void CPrintSetupDlg::ExchangePrintInfo(const bool& bSave, const bool& bForce)
{
    PrintInfo* info = m_lpPrintInfo;
    CPaperFormat* format = info->pPageType;
    if (!bSave) {
        // Mixing needs at least two positions on the sheet, so the box is re-evaluated whenever
        // the fields are refilled, which follows a change of format.
        if (CWnd* mix = GetDlgItem(IDC_PS_MIX))
            mix->EnableWindow(g_pPrintManager && g_pPrintManager->CanMixMotifs() && PositionsPerSheet() >= 2);
        m_nCopies = std::clamp(info->nCopies, 1, 255);
        m_nFirstPosition = std::max(info->nFirstPosition, 1);
        // Worked out in 64 bits so that the difference cannot overflow. Positions 3 to 12 give 12
        // - 3 + 1 = 10 documents, and a last position of first - 1 gives 0.
        m_nDocuments = int(std::clamp<int64_t>(int64_t(info->nLastPosition) - info->nFirstPosition + 1, 0, INT_MAX));
        if (format) m_strOrientation = format->m_strOrientation;
        m_nOverfill = std::clamp(info->nOverfill, -9, 9);
        // Mixing is not part of the record: it is read from the manager, where mode 2 means mixing
        // and mode 1 is what the handlers set when it ends.
        m_bMixMotifs = g_pPrintManager && g_pPrintManager->GetPrintMode() == 2 ? 1 : 0;
        m_bContour = (info->dwFlags & PRINT_CONTOUR) ? 1 : 0;
        m_bMirror = (info->dwFlags & PRINT_MIRROR) ? 1 : 0;
        m_bRotate180 = (info->dwFlags & PRINT_ROTATE) ? 1 : 0;
        m_bSort = (info->dwFlags & PRINT_COLLATE) ? 1 : 0;
        m_bSerialPrint = (info->dwFlags & PRINT_SERIAL) ? 1 : 0;
        if (format) {
            m_strPrintArea.Format("%3.1f x %3.1f", double(format->m_fPrintWidth), double(format->m_fPrintHeight));
            m_strMargins.Format("%3.1f x %3.1f", double(format->m_fLeftMargin), double(format->m_fTopMargin));
            m_strCardGap.Format("%3.1f x %3.1f", double(format->m_fColumnGap), double(format->m_fRowGap));
        }
        // Filling the edits raises EN_CHANGE for each of them. The flag keeps those handlers from
        // saving half-filled members back into the record.
        m_bInHandler = true;
        UpdateData(FALSE);
        m_bInHandler = false;
        return;
    }
    info->nCopies = m_nCopies;
    info->nFirstPosition = m_nFirstPosition;
    // The reverse of the calculation above: first position 3 and 10 documents end at 12. The sum
    // is made in 64 bits and held at INT_MAX.
    info->nLastPosition = int(std::min<int64_t>(int64_t(m_nFirstPosition) - 1 + m_nDocuments, INT_MAX));
    if (format) format->m_strOrientation = m_strOrientation;
    // Built anew from zero, so that a box that was cleared also loses its bit.
    info->dwFlags = 0;
    if (m_bContour) info->dwFlags |= PRINT_CONTOUR;
    if (m_bMirror) info->dwFlags |= PRINT_MIRROR;
    if (m_bRotate180) info->dwFlags |= PRINT_ROTATE;
    if (m_bSort) info->dwFlags |= PRINT_COLLATE;
    if (m_bSerialPrint) info->dwFlags |= PRINT_SERIAL;
    info->nOverfill = m_nOverfill;
    if (info->pProject && format) {
        const CSize page = info->pProject->GetPageSize();
        // The scales are percentages of the page size: a page 200 wide on a print width of 100
        // gives 100 * 100 / 200 = 50. A page without extent would mean a division by zero, so the
        // former scales stay.
        if (page.cx > 0 && page.cy > 0) {
            info->fScaleX = format->m_fPrintWidth * 100 / float(page.cx);
            info->fScaleY = format->m_fPrintHeight * 100 / float(page.cy);
        }
    }
    // Kept for the next dialog, whose set-up starts from this position.
    if (g_pPrintManager) g_pPrintManager->m_nFirstPosition = m_nFirstPosition;
    // Returns at once while a DC exists. A handler that needs a new one, after a change of printer
    // or paper, deletes the old DC and sets the pointer to null before saving.
    CreatePrinterDC();
    RefreshPreview(bForce);
}

// ---- printers ----

bool CPrintSetupDlg::FillComboPrinters()
{
    // Cleared first, so that after a failure no loop runs over records that were not delivered.
    m_dwReturned = 0;
    WriteLog("FillComboPrinters started\n");
    DWORD needed = 0, returned = 0;
    // The first call has no buffer and serves to learn the size, so its result is not looked at. A
    // size of 0 means there is nothing to list.
    EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &returned);
    if (needed == 0) {
        WriteLog("::EnumPrinters failed whlie retreving buffer size.\n");
        WriteLog("FillComboPrinters ended with false.\n\n");
        return false;
    }
    WriteLog("::EnumPrinters succeded. dwNeeded = %d\n", int(needed));
    // The buffer holds the records together with the names and device modes they point to.
    // m_pSelPrinter points into it as well, so it must not be refilled or resized while that
    // pointer is in use.
    m_pPrnInfo.assign(needed, 0);
    if (!EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, m_pPrnInfo.data(), needed, &needed,
                      &returned) ||
        returned == 0) {
        WriteLog("::EnumPrinters failed whlie retreving buffer.\n");
        WriteLog("FillComboPrinters ended with false.\n\n");
        return false;
    }
    m_dwReturned = returned;
    auto* records = reinterpret_cast<PRINTER_INFO_2*>(m_pPrnInfo.data());
    WriteLog("::EnumPrinters succeded. m_pPrnInfo = 0x%p\n", static_cast<void*>(records));
    CString current = g_pPrintManager ? g_pPrintManager->GetCrtPrinter() : CString();
    WriteLog("CPrintManager::GetCrtPrinter executed. sCrtPrinter = %s\n", current.GetString());
    m_comboPrinters.ResetContent();
    for (DWORD i = 0; i < m_dwReturned; ++i) {
        PRINTER_INFO_2* p = &records[i];
        WriteLog("pSelPrinter = %p\n", static_cast<void*>(p));
        if (p->Attributes & PRINTER_ATTRIBUTE_HIDDEN) {
            WriteLog("Info pSelPrinter->Attributes & PRINTER_ATTRIBUTE_HIDDEN\n");
            continue;
        }
        HANDLE h = nullptr;
        if (!p->pPrinterName || !OpenPrinter(p->pPrinterName, &h, nullptr)) continue;
        // Without buffers and with mode 0 the call returns the size of the driver's full DEVMODE,
        // private part included, or a negative value on failure. A printer that gives no size is
        // left out of the list.
        const LONG size = DocumentProperties(nullptr, h, p->pDriverName, nullptr, nullptr, 0);
        if (size < 1) {
            WriteLog("Printing preferences buffer size for printer %s = %d\n", p->pPrinterName, int(size));
            ClosePrinter(h);
            continue;
        }
        // At least the size of a DEVMODE and filled with zeros, so the public fields can be read
        // even if the driver asks for less.
        std::vector<BYTE> buffer(std::max(size_t(size), sizeof(DEVMODE)), 0);
        auto* dm = reinterpret_cast<DEVMODE*>(buffer.data());
        DocumentProperties(nullptr, h, p->pDriverName, dm, nullptr, DM_OUT_BUFFER);
        // The first call fetches the current settings, the second sends them through the driver
        // again, which merges them into one consistent set in the same buffer.
        DocumentProperties(nullptr, h, p->pDriverName, dm, dm, DM_IN_BUFFER | DM_OUT_BUFFER);
        ClosePrinter(h);
        if (!p->pDevMode) {
            // The record merely points to its device mode, so the buffer is moved into a member
            // that outlives this loop. Moving a vector keeps its heap block, and the pointer is
            // taken after the move.
            m_devModes.push_back(std::move(buffer));
            p->pDevMode = reinterpret_cast<DEVMODE*>(m_devModes.back().data());
        } else {
            // Never more than either buffer holds: the record's own is as large as its sizes say.
            const size_t own = size_t(p->pDevMode->dmSize) + p->pDevMode->dmDriverExtra;
            // The copy goes into the memory the record already points to, which cannot grow. If
            // the driver reports 500 bytes and the record's own mode covers 400, then 400 are
            // copied.
            std::memcpy(p->pDevMode, buffer.data(), std::min({size_t(size), own, buffer.size()}));
        }
        const int item = m_comboPrinters.AddString(p->pPrinterName);
        WriteLog("Printer %s was added in list at index = %d\n", p->pPrinterName, item);
        // Skipped printers make list positions and record numbers differ, so the record number
        // goes along with the entry.
        if (item >= 0) m_comboPrinters.SetItemData(item, DWORD_PTR(i));
    }
    if (g_pPrintManager) g_pPrintManager->SyncPrinters(records, m_dwReturned, FALSE);
    WriteLog("CPrintManager::SyncPrinters executed.\n");
    auto select = [this](const CString& name) {
        for (int i = 0; i < m_comboPrinters.GetCount(); ++i) {
            CString text;
            m_comboPrinters.GetLBText(i, text);
            if (text.CompareNoCase(name) == 0) {
                m_comboPrinters.SetCurSel(i);
                return true;
            }
        }
        return false;
    };
    // When the current printer is not listed, the manager's name is set anew and read back, since
    // the manager may settle on another one. If that is not listed either, the first entry is
    // taken; in an empty list this selects nothing.
    if (!select(current)) {
        if (g_pPrintManager) {
            g_pPrintManager->SetCrtPrinter("");
            current = g_pPrintManager->GetCrtPrinter();
        }
        if (!select(current)) m_comboPrinters.SetCurSel(0);
    }
    CString shown;
    if (m_comboPrinters.GetCurSel() >= 0) m_comboPrinters.GetLBText(m_comboPrinters.GetCurSel(), shown);
    ApplyPrintOffsets(shown);
    // True even if every enumerated printer was skipped. The selection handler then finds no
    // record, m_pSelPrinter stays null and OnOK refuses to print.
    WriteLog("FillComboPrinters ended with true\n\n");
    return true;
}

void CPrintSetupDlg::ApplyPrintOffsets(const CString& strPrinter)
{
    CWinApp* app = AfxGetApp();
    if (!app || !g_pPrintManager) return;
    // A backslash would split the section into nested registry keys, as in the name of a network
    // printer, so slashes stand in its place. Whoever writes these offsets has to form the section
    // in the same way.
    const CString section = BackslashesToSlashes(strPrinter);
    const UINT x = app->GetProfileInt(section, "PrintOffsetX", 1000);
    const UINT y = app->GetProfileInt(section, "PrintOffsetY", 1000);
    // The stored numbers are hundredfold and are rounded to whole units: 1250 gives 12.5 + 0.5 =
    // 13, and the default of 1000 gives 10.
    g_pPrintManager->SetPrintOffsets(int(double(x) / 100 + 0.5), int(double(y) / 100 + 0.5));
}

// The old DC belongs to the printer that was selected before, so it is dropped first. The record
// is then looked up by name, and if a format is selected the save makes the DC for the new printer
// and forces the preview to update.
void CPrintSetupDlg::OnSelchangeComboPrinters()
{
    WriteLog("OnSelchangeComboPrinters started\n");
    delete m_lpPrintInfo->pDC;
    m_lpPrintInfo->pDC = nullptr;
    const int sel = m_comboPrinters.GetCurSel();
    CString name;
    if (sel >= 0) m_comboPrinters.GetLBText(sel, name);
    WriteLog("CrtPrinter = %s\n", name.GetString());
    ApplyPrintOffsets(name);
    if (g_pPrintManager) g_pPrintManager->SetCrtPrinter(name);
    WriteLog("SetCrtPrinter(%s) executed.\n", name.GetString());
    auto* records = reinterpret_cast<PRINTER_INFO_2*>(m_pPrnInfo.data());
    m_pSelPrinter = nullptr;
    for (DWORD i = 0; i < m_dwReturned && !m_pSelPrinter; ++i)
        if (records[i].pPrinterName && name.CompareNoCase(records[i].pPrinterName) == 0) m_pSelPrinter = &records[i];
    if (!m_pSelPrinter) {
        WriteLog("OnSelchangeComboPrinters ended with error; nIndex > dwReturned\n\n");
        return;
    }
    const int format = m_listPaperFormats.GetSafeHwnd() ? m_listPaperFormats.GetCurSel() : -1;
    WriteLog("nPaperIndex = %d\n", format);
    if (format >= 0)
        if (auto* record = static_cast<CPaperFormat*>(m_listPaperFormats.GetItemDataPtr(format))) {
            delete m_lpPrintInfo->pPageType;
            m_lpPrintInfo->pPageType = record->Clone();
            WriteLog("m_lpPrintInfo->pPageType = 0x%p\n", static_cast<void*>(m_lpPrintInfo->pPageType));
            ExchangePrintInfo(true, true);
            if (IsPreviewBestFit()) FitPreviewAgain();
        }
    WriteLog("OnSelchangeComboPrinters ended with success\n\n");
}

// The message appears once for each pair of printer and paper name while the dialog lives, however
// often the preview or a save runs into it. m_bToldNow lets OnOK know that it has just been shown.
void CPrintSetupDlg::TellUnsupported()
{
    const std::string key =
        std::string(m_pSelPrinter && m_pSelPrinter->pPrinterName ? m_pSelPrinter->pPrinterName : "") + '\n' +
        (m_lpPrintInfo->pPageType ? m_lpPrintInfo->pPageType->m_strPaperName.GetString() : "");
    if (m_told.insert(key).second) {
        AfxMessageBox(IDS_PRINT_PAPER_UNSUPPORTED, MB_OK);
        m_bToldNow = true;
    }
}

int CPrintSetupDlg::MappedPaperIndex(int nCount)
{
    if (!m_pSelPrinter || !m_lpPrintInfo->pPageType) return -1;
    // The leading colons matter: they reach the free function of the same name, where a plain call
    // would look up this member. Like the early return, callers treat a negative index as a paper
    // the printer does not have.
    return ::MappedPaperIndex(m_pSelPrinter, m_lpPrintInfo->pPageType->m_strPaperName, nCount);
}

// Makes a DC for the chosen printer, paper and orientation, or keeps the one there is. Papers
// missing on the printer are reported through TellUnsupported; a DC that cannot be created gives
// false without a message.
bool CPrintSetupDlg::CreatePrinterDC()
{
    PrintInfo* info = m_lpPrintInfo;
    if (info->pDC) return true;
    if (!m_pSelPrinter || !info->pPageType) return false;
    std::vector<BYTE> temp;
    DEVMODE* dm = PrinterDevMode(m_pSelPrinter, temp);
    if (!dm) {
        TellUnsupported();
        return false;
    }
    CWinApp* app = AfxGetApp();
    const int cap = app ? int(app->GetProfileInt("Settings", "MAX_RESOLUTION", 600)) : 600;
    const short quality = dm->dmPrintQuality, yRes = dm->dmYResolution;
    // Only values above the cap are lowered: 1200 dpi becomes 600 with the default setting. The
    // negative values that stand for draft to high quality are below it and pass unchanged.
    if (quality > cap) dm->dmPrintQuality = short(cap);
    if (yRes > cap) dm->dmYResolution = short(cap);
    // The device mode is edited in place and may be used again, so the resolution is put back on
    // each way out that follows the capping. The paper and orientation fields set below stay as
    // written.
    auto restore = [&] {
        dm->dmPrintQuality = quality;
        dm->dmYResolution = yRes;
    };
    const std::vector<POINT> sizes = PrinterCapability<POINT>(m_pSelPrinter, DC_PAPERSIZE, dm);
    const std::vector<WORD> ids = PrinterCapability<WORD>(m_pSelPrinter, DC_PAPERS, dm);
    // Sizes and ids are parallel lists, in which the same index means the same paper. The shorter
    // length is the limit, so the index found is valid in both.
    const int index = sizes.empty() || ids.empty() ? -1 : MappedPaperIndex(int(std::min(sizes.size(), ids.size())));
    if (index < 0) {
        restore();
        TellUnsupported();
        return false;
    }
    // A driver heeds the members whose bits are set here, so the bits must go with the values
    // below.
    dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH | DM_ORIENTATION | DM_PAPERSIZE;
    dm->dmOrientation = IsPortrait(info->pPageType->m_strOrientation) ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    // DC_PAPERSIZE reports tenths of a millimetre, which is also the unit of these fields, so an
    // A4 height of 2970 goes over unchanged.
    dm->dmPaperLength = short(sizes[size_t(index)].y);
    dm->dmPaperWidth = short(sizes[size_t(index)].x);
    dm->dmPaperSize = short(ids[size_t(index)]);
    auto* dc = new CDC;
    const BOOL made = dc->CreateDC(m_pSelPrinter->pDriverName, m_pSelPrinter->pPrinterName, nullptr, dm);
    // Done before the result is tested, so that success and failure both leave the resolution as
    // it was.
    restore();
    if (!made) {
        delete dc;
        return false;
    }
    // One logical unit is one device pixel in this mode.
    dc->SetMapMode(MM_TEXT);
    info->pDC = dc;
    return true;
}

// Opens the driver's own property sheet with the job's paper and orientation already set. On OK
// the DC is replaced by one made from the answer; on cancel the job keeps its DC.
void CPrintSetupDlg::OnPrinterProperties()
{
    if (!m_pSelPrinter || !m_lpPrintInfo->pPageType) return;
    std::vector<BYTE> temp;
    DEVMODE* dm = PrinterDevMode(m_pSelPrinter, temp);
    const std::vector<WORD> ids = dm ? PrinterCapability<WORD>(m_pSelPrinter, DC_PAPERS, dm) : std::vector<WORD>();
    const int index = ids.empty() ? -1 : MappedPaperIndex(int(ids.size()));
    if (!dm || index < 0) {
        TellUnsupported();
        return;
    }
    // The paper is given by its id alone. Length and width would override the id, so their bits
    // are cleared, unlike in CreatePrinterDC, which sets all of them.
    dm->dmFields = (dm->dmFields | DM_ORIENTATION | DM_PAPERSIZE) & ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);
    dm->dmOrientation = IsPortrait(m_lpPrintInfo->pPageType->m_strOrientation) ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    dm->dmPaperSize = short(ids[size_t(index)]);
    HANDLE h = nullptr;
    if (!OpenPrinter(m_pSelPrinter->pPrinterName, &h, nullptr)) return;
    const LONG answer = DocumentProperties(GetSafeHwnd(), h, m_pSelPrinter->pPrinterName, dm, dm,
                                           DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
    if (answer == IDOK) {
        if (g_pPrintManager)
            g_pPrintManager->SyncPrinters(reinterpret_cast<PRINTER_INFO_2*>(m_pPrnInfo.data()), m_dwReturned, TRUE);
        // The new DC is made before the old one is deleted, so a failure leaves the job with the
        // DC it had.
        auto* dc = new CDC;
        if (dc->CreateDC(m_pSelPrinter->pDriverName, m_pSelPrinter->pPrinterName, nullptr, dm)) {
            delete m_lpPrintInfo->pDC;
            m_lpPrintInfo->pDC = dc; // made from the sheet's choice, without the resolution cap
        } else {
            delete dc;
        }
    }
    ClosePrinter(h);
}

// ---- paper producers and formats ----

CString CPrintSetupDlg::PaperFormatPath(const CString& strDataFolder, const CString& strRelative)
{
    // Gives an empty string for a path that names a place of its own, such as one starting with C:
    // or with two separators, and LoadPageTypes treats that as a file it cannot open.
    CString rel = strRelative;
    rel.Replace('\\', '/');
    // One leading separator only separates the part from the folder; a drive or a network
    // path would name a place of its own.
    if (rel.IsEmpty() || rel.Left(2) == "//" || (rel.GetLength() > 1 && rel[1] == ':')) return CString();
    // Both spellings end up alike: cards\a.txt and \cards\a.txt become /cards/a.txt before the
    // join.
    if (rel[0] != '/') rel = "/" + rel;
    // The file is opened as it stands: the data folder's own separators become "/" too.
    return BackslashesToSlashes(JoinBelowFolder(strDataFolder, rel));
}

// The manager's project comes first and the dialog's own is the substitute. A missing project,
// category or data manager leads to a file that cannot be read, so one message covers these cases
// too.
bool CPrintSetupDlg::LoadPageTypes()
{
    CXmlProject* project = g_pPrintManager ? g_pPrintManager->GetProject() : nullptr;
    if (!project) project = m_lpPrintInfo->pProject;
    CCategory* category = project ? project->GetCategory() : nullptr;
    const CString relative = category ? category->GetPrintFile() : CString();
    const CString path = PaperFormatPath(g_pDataManager ? g_pDataManager->GetDataFolder() : CString(), relative);
    if (path.IsEmpty() || !m_pPageTypes->ReadFile(path)) {
        CString text;
        text.Format(IDS_PS_FILE_OPEN_FAILED, relative.IsEmpty() ? "Masse.txt" : relative.GetString());
        AfxMessageBox(text, MB_OK);
        return false;
    }
    // Every line stays in the catalog, so that the editor writes the file back whole; the lists
    // offer only the formats that can be laid out on a sheet.
    return true;
}

// Each producer is compared with the one added last, so the catalog has to keep the formats of one
// producer together: A, A, B gives A and B. False means that no format can be printed, since
// entries that are not printable are passed over.
bool CPrintSetupDlg::FillComboProducers()
{
    WriteLog("FillComboProducers started\n");
    m_comboProducers.ResetContent();
    CString previous;
    bool any = false;
    for (POSITION p = m_pPageTypes->GetHeadPosition(); p;) {
        const CPaperFormat* f = m_pPageTypes->GetNext(p);
        if (!f->IsPrintable() || (any && f->m_strProducer.CompareNoCase(previous) == 0)) continue;
        m_comboProducers.AddString(f->m_strProducer);
        previous = f->m_strProducer;
        any = true;
    }
    if (any) WriteLog("FillComboProducers ended with success\n\n");
    return any;
}

// The entries carry pointers into m_pPageTypes, so the list must be emptied before that catalog is
// deleted. Producers are compared without regard to case, as in FillComboProducers, so a group
// listed under one spelling is shown whole.
bool CPrintSetupDlg::FillListPaperFormats()
{
    WriteLog("FillListPaperFormats started\n");
    const int sel = m_comboProducers.GetCurSel();
    if (sel < 0) {
        WriteLog("FillListPaperFormats ended with error nCurSel = %d\n\n", sel);
        return false;
    }
    m_listPaperFormats.ResetContent();
    CString producer;
    m_comboProducers.GetLBText(sel, producer);
    for (POSITION p = m_pPageTypes->GetHeadPosition(); p;) {
        CPaperFormat* f = m_pPageTypes->GetNext(p);
        if (!f->IsPrintable() || f->m_strProducer.CompareNoCase(producer) != 0) continue;
        const int i = m_listPaperFormats.AddString(f->m_strDescription);
        if (i >= 0) m_listPaperFormats.SetItemDataPtr(i, f);
    }
    WriteLog("FillListPaperFormats ended with success\n\n");
    return true;
}

void CPrintSetupDlg::OnSelchangeComboProducers()
{
    WriteLog("OnSelchangeComboProducers started\n");
    FillListPaperFormats();
    WriteLog("PaperFormats count = %d\n", m_listPaperFormats.GetCount());
    // Selecting by code sends no LBN_SELCHANGE, so the handler is called directly afterwards. With
    // an empty list the selection is -1 and the handler returns without touching the job.
    m_listPaperFormats.SetCurSel(m_listPaperFormats.GetCount() > 0 ? 0 : -1);
    OnSelchangeListPaperFormats();
    WriteLog("OnSelchangeComboProducers ended\n\n");
}

// Makes the selected catalog entry the job's format and brings the position and document ranges,
// the fields and the preview into line with it. The set-up, the producer box and the format editor
// all end in this method.
void CPrintSetupDlg::OnSelchangeListPaperFormats()
{
    CWaitCursor wait;
    WriteLog("OnSelchangeListPaperFormats started\n");
    const int sel = m_listPaperFormats.GetCurSel();
    if (sel < 0) {
        WriteLog("OnSelchangeListPaperFormats ended with error. nSelect = %d\n\n", sel);
        return;
    }
    auto* record = static_cast<CPaperFormat*>(m_listPaperFormats.GetItemDataPtr(sel));
    if (!record) {
        WriteLog("OnSelchangeListPaperFormats ended with error. pPageType = 0x%p\n\n", static_cast<void*>(record));
        return;
    }
    const bool bestFit = IsPreviewBestFit();
    CPaperFormat* current = m_lpPrintInfo->pPageType;
    // The DC depends on paper and orientation, not on the layout of the positions. Two formats on
    // the same portrait sheet share it, while a change of either drops it, to be made again by the
    // next save.
    const bool newDC = !current || IsPortrait(current->m_strOrientation) != IsPortrait(record->m_strOrientation) ||
                       current->m_strPaperName.CompareNoCase(record->m_strPaperName) != 0;
    if (newDC) {
        WriteLog("OnSelchangeListPaperFormats CreatePrinterDC started\n");
        delete m_lpPrintInfo->pDC;
        m_lpPrintInfo->pDC = nullptr;
    }
    delete m_lpPrintInfo->pPageType;
    // A clone, because saving writes the orientation into the job's format and must not change the
    // catalog entry. It also lets the job's format outlive the catalog when the editor replaces
    // that.
    m_lpPrintInfo->pPageType = record->Clone();
    // The shown values go into the record first, so that the new format's texts do not drop them.
    m_lpPrintInfo->nCopies = m_nCopies;
    m_lpPrintInfo->nFirstPosition = m_nFirstPosition;
    m_lpPrintInfo->nLastPosition = int(std::min<int64_t>(int64_t(m_nFirstPosition) - 1 + m_nDocuments, INT_MAX));
    ExchangePrintInfo(false, false);

    m_bInHandler = true; // the spins write into their buddies below
    const int n = std::max(PositionsPerSheet(), 1);
    // A position from a larger format is pulled back: 9 becomes 8 on a sheet with 8 positions.
    m_nFirstPosition = std::min(m_nFirstPosition, n);
    m_spinFirstPosition.SetRange32(1, n);
    m_spinFirstPosition.SetPos32(m_nFirstPosition);
    // A single motif starts again with a full sheet. In mixing mode the count is the total of the
    // print list and does not depend on the format.
    if (!m_bMixMotifs) {
        m_nDocuments = n;
        SetDocumentRange(1, ProjectHasCounter() ? LargestDocumentCount() : n);
        m_spinDocuments.SetPos32(m_nDocuments);
        EnableDocuments(m_bSerialPrint == 0);
    } else {
        SetDocumentRange(0, LargestDocumentCount());
        EnableDocuments(false);
        // A format with fewer than two positions cannot take a mixed sheet, so the dialog goes
        // back to the single motif. Mode, buttons, serial box and document fields have to change
        // together, as they do in OnMixMotifs.
        if (!g_pPrintManager || !g_pPrintManager->CanMixMotifs() || PositionsPerSheet() < 2) {
            m_bMixMotifs = 0;
            if (g_pPrintManager) g_pPrintManager->SetPrintMode(1);
            if (CWnd* mix = GetDlgItem(IDC_PS_MIX)) mix->EnableWindow(FALSE);
            SetPrintListButtons(false);
            if (CWnd* serial = GetDlgItem(IDC_PS_SERIAL)) serial->EnableWindow(TRUE);
            EnableDocuments(true);
            m_nFirstPosition = 1;
            m_nDocuments = n;
        }
    }
    UpdateData(FALSE);
    m_bInHandler = false;
    // During the set-up the record takes its positions from the print manager first.
    if (PreviewFrame()) {
        // Back to the first sheet before the save, since the new format may need fewer sheets than
        // the one now shown.
        ShowPreviewSheet(0);
        ExchangePrintInfo(true, false);
        if (bestFit && !newDC) FitPreviewAgain();
    } else if (!m_bSettingUp) {
        ExchangePrintInfo(true, false);
    }
    WriteLog("OnSelchangeListPaperFormats ended with success.\n\n");
}

// Joins the first three characters of the producer and the order number, then keeps letters,
// digits and bytes from 0x80 up. Muster with 12-34 B gives Mus-12-34 B and in the end Mus1234B, so
// the joining hyphen goes as well.
CString CPrintSetupDlg::PaperInfoKey(const CString& strProducer, const CString& strOrderNumber)
{
    CString raw;
    raw.Format("%s-%s", strProducer.Left(3).GetString(), strOrderNumber.GetString());
    CString key;
    for (int i = 0; i < raw.GetLength(); ++i) {
        // Unsigned, since a plain char may be negative for bytes from 0x80 up, and the last
        // comparison would then fail.
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) key += char(c);
    }
    return key;
}

// Puts the key in place of %s by cutting and joining, so the template from the settings is never
// used as a printf format. It must start with http or https and contain %s as its one percent
// sign; anything else gives an empty string.
CString CPrintSetupDlg::PaperInfoAddress(const CString& strTemplate, const CString& strKey)
{
    const std::string t = strTemplate.GetString();
    const bool web = t.rfind("http://", 0) == 0 || t.rfind("https://", 0) == 0;
    const size_t at = t.find("%s");
    if (!web || at == std::string::npos || t.find('%', at + 2) != std::string::npos || t.find('%') != at)
        return CString();
    std::string encoded;
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : std::string(strKey.GetString())) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            encoded += char(c);
        } else {
            // Other bytes are written as two hex digits, the high half first: 0xE4 becomes %E4.
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return CString((t.substr(0, at) + encoded + t.substr(at + 2)).c_str());
}

void CPrintSetupDlg::OnPaperInfo()
{
    const int sel = m_listPaperFormats.GetCurSel();
    auto* record = sel >= 0 ? static_cast<CPaperFormat*>(m_listPaperFormats.GetItemDataPtr(sel)) : nullptr;
    if (!record) return;
    CWinApp* app = AfxGetApp();
    const CString address = PaperInfoAddress(app ? app->GetProfileString("Settings", "Web", "") : CString(),
                                             PaperInfoKey(record->m_strProducer, record->m_strOrderNumber));
    // ShellExecute reports success by a value above 32. An unusable template and a failed start
    // end in the same message.
    if (address.IsEmpty() ||
        reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL)) <= 32)
        AfxMessageBox(IDS_BROWSER_START_FAILED, MB_OK);
}

// The producer is chosen first, because it decides which formats the list holds. A text that is
// not found gives -1, which is raised to 0, so the first entry is taken instead.
void CPrintSetupDlg::SelectChoice(const CString& strProducer, const CString& strFormat)
{
    m_comboProducers.SetCurSel(std::max(m_comboProducers.FindStringExact(-1, strProducer), 0));
    FillListPaperFormats();
    m_listPaperFormats.SetCurSel(std::max(m_listPaperFormats.FindStringExact(-1, strFormat), 0));
}

// Looks for an entry equal to the given format as a whole, not merely by its description. On
// failure the producer may already be switched and its list refilled, so the caller has to make a
// selection of its own, as OnPrintFormat does with SelectChoice.
bool CPrintSetupDlg::SelectFormat(const CPaperFormat& format)
{
    for (int i = 0; i < m_comboProducers.GetCount(); ++i) {
        CString producer;
        m_comboProducers.GetLBText(i, producer);
        if (producer.CompareNoCase(format.m_strProducer) != 0) continue;
        m_comboProducers.SetCurSel(i);
        FillListPaperFormats();
        for (int j = 0; j < m_listPaperFormats.GetCount(); ++j) {
            auto* record = static_cast<CPaperFormat*>(m_listPaperFormats.GetItemDataPtr(j));
            if (record && *record == format) {
                m_listPaperFormats.SetCurSel(j);
                return true;
            }
        }
        return false;
    }
    return false;
}

void CPrintSetupDlg::OnPrintFormat()
{
    if (m_listPaperFormats.GetCurSel() < 0 || !m_pPageTypes) return;
    // The choice as the lists show it, taken up again when the editor's format cannot be printed.
    CString producer, description;
    if (m_comboProducers.GetCurSel() >= 0) m_comboProducers.GetLBText(m_comboProducers.GetCurSel(), producer);
    m_listPaperFormats.GetText(m_listPaperFormats.GetCurSel(), description);
    // The editor works on a copy. Cancelling discards it, and the entries of the list keep
    // pointing into the untouched catalog.
    CPaperFormatCatalog* copy = m_pPageTypes->Clone();
    CPaperFormatEditorDlg editor(copy, m_lpPrintInfo->pPageType, m_pSelPrinter, this);
    if (editor.DoModal() != IDOK) {
        delete copy;
        return;
    }
    m_listPaperFormats.ResetContent(); // its items point into the old list
    delete m_pPageTypes;
    m_pPageTypes = copy;
    // The job always prints a format of the list as it now is.
    if (!FillComboProducers()) {
        // No printable format is left, so the job has none either. The positions per sheet drop to
        // 0, and OnOK refuses until a format can be chosen again.
        delete m_lpPrintInfo->pPageType;
        m_lpPrintInfo->pPageType = nullptr;
        ExchangePrintInfo(false, false);
        RefreshPreview(true);
        return;
    }
    const CPaperFormat* current = editor.GetCurrentFormat();
    if (!current || !current->IsPrintable() || !SelectFormat(*current)) SelectChoice(producer, description);
    // Called even if the same entry is selected again, since its values may have been edited and
    // the job needs a fresh clone.
    OnSelchangeListPaperFormats();
}

void CPrintSetupDlg::RememberChoice()
{
    // A dialog that ended during its set-up leaves the remembered choice as it was.
    if (!m_bListsFilled || !g_pPrintManager) return;
    // A choice is stored for each pair of project type and category, the same key that
    // OnInitDialog searches. Without both there is nothing to store it under.
    CCategory* category = m_lpPrintInfo->pProject ? m_lpPrintInfo->pProject->GetCategory() : nullptr;
    if (!category || !category->GetPrjType()) return;
    CPaperFormatList* list = g_pPrintManager->GetPaperFormatList();
    const int type = category->GetPrjType()->GetId(), id = category->GetId();
    CPaperFormatChoice* c = list->Find(type, id);
    // The first choice for a pair creates its entry, which is handed over to the list. Later ones
    // overwrite the texts of that entry.
    if (!c) {
        c = new CPaperFormatChoice;
        c->SetProjectTypeId(type);
        c->SetCategoryId(id);
        list->AddTail(c);
    }
    CString producer, format;
    if (m_comboProducers.GetCurSel() >= 0) m_comboProducers.GetLBText(m_comboProducers.GetCurSel(), producer);
    if (m_listPaperFormats.GetCurSel() >= 0) m_listPaperFormats.GetText(m_listPaperFormats.GetCurSel(), format);
    c->SetProducer(producer);
    c->SetFormat(format);
}

// ---- the print list ----

void CPrintSetupDlg::SetPrintListButtons(bool bShow)
{
    for (int id : {IDC_PS_ADD_MOTIF, IDC_PS_REMOVE_MOTIF, IDC_PS_REMOVE_ALL, IDC_PS_NEW_MOTIF})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Goes by m_nDocuments, which equals the list's total in mixing mode, so it has to be called after
// the count was changed.
void CPrintSetupDlg::SetDeleteButtons()
{
    for (int id : {IDC_PS_REMOVE_MOTIF, IDC_PS_REMOVE_ALL})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(m_nDocuments >= 1);
}

// Edit and spin are switched together, otherwise the arrows could still change a count that is
// locked against typing.
void CPrintSetupDlg::EnableDocuments(bool bEnable)
{
    if (CWnd* w = GetDlgItem(IDC_PS_DOCUMENTS)) w->EnableWindow(bEnable);
    if (m_spinDocuments.GetSafeHwnd()) m_spinDocuments.EnableWindow(bEnable);
}

// Switches between one motif and the print list. Unticking the box, or a sheet or manager that
// does not allow mixing, leads back to the single motif with a full sheet from position 1.
void CPrintSetupDlg::OnMixMotifs()
{
    if (!UpdateData(TRUE)) return;
    const int n = PositionsPerSheet();
    const bool allowed = g_pPrintManager && g_pPrintManager->CanMixMotifs() && n >= 2;
    if (!m_bMixMotifs || !allowed) {
        m_bMixMotifs = 0;
        if (g_pPrintManager) g_pPrintManager->SetPrintMode(1);
        if (!allowed)
            if (CWnd* mix = GetDlgItem(IDC_PS_MIX)) mix->EnableWindow(FALSE);
        SetPrintListButtons(false);
        if (CWnd* serial = GetDlgItem(IDC_PS_SERIAL)) serial->EnableWindow(TRUE);
        EnableDocuments(true);
        SetDocumentRange(1, ProjectHasCounter() ? LargestDocumentCount() : std::max(n, 1));
        m_nFirstPosition = 1;
        m_nDocuments = std::max(n, 1);
        m_bInHandler = true;
        UpdateData(FALSE);
        m_bInHandler = false;
        ExchangePrintInfo(true, true);
        return;
    }
    if (CWnd* mix = GetDlgItem(IDC_PS_MIX)) mix->EnableWindow(TRUE);
    // The mode is set before the list is checked and set back to 1 if the check fails, so a
    // refused switch leaves the manager in single mode.
    g_pPrintManager->SetPrintMode(2);
    if (!g_pPrintManager->CheckPrintList()) {
        m_bMixMotifs = 0;
        g_pPrintManager->SetPrintMode(1);
        m_bInHandler = true;
        UpdateData(FALSE);
        m_bInHandler = false;
        return;
    }
    SetPrintListButtons(true);
    if (CWnd* serial = GetDlgItem(IDC_PS_SERIAL)) serial->EnableWindow(FALSE);
    m_bSerialPrint = 0;
    m_nFirstPosition = 1;
    SetDocumentRange(0, LargestDocumentCount());
    m_nDocuments = g_pPrintManager->GetPrintListTotal();
    // An empty list receives the current motif at once. OnAddMotif raises m_nDocuments itself, so
    // the count is not set again here.
    if (m_nDocuments == 0) OnAddMotif();
    m_bInHandler = true;
    UpdateData(FALSE);
    m_bInHandler = false;
    EnableDocuments(false);
    SetDeleteButtons();
    ExchangePrintInfo(true, false);
}

// The list of projects and m_arrPrintCounts run in parallel, the last entry being the current
// motif once m_bCurrentInList is set. Counts of 3, 1 then become 3, 2; before that, a new entry
// makes them 3, 1, 1.
void CPrintSetupDlg::OnAddMotif()
{
    CWaitCursor wait;
    if (!g_pPrintManager || !g_pPrintManager->CheckPrintList()) return;
    CPrintProjectList* list = g_pPrintManager->GetPrintList();
    if (!list) list = g_pPrintManager->NewPrintList();
    auto& counts = g_pPrintManager->m_arrPrintCounts;
    if (!g_pPrintManager->m_bCurrentInList || counts.GetSize() == 0) {
        // The list gets a clone, because OnRemoveMotif deletes the entries it takes out, while the
        // dialog's project belongs to the caller.
        if (m_lpPrintInfo->pProject)
            if (CXmlProject* copy = m_lpPrintInfo->pProject->Clone()) list->AddTail(copy);
        g_pPrintManager->m_bCurrentInList = true;
        counts.Add(1);
    } else {
        counts[counts.GetSize() - 1] += 1;
    }
    if (m_nDocuments < LargestDocumentCount()) m_nDocuments += 1;
    m_bInHandler = true;
    UpdateData(FALSE);
    m_bInHandler = false;
    ExchangePrintInfo(true, false);
    SetDeleteButtons();
}

// Undoes one step of OnAddMotif at the end of the list: counts of 3, 2 become 3, 1 and then 3.
// When an entry goes, its project is deleted with it, and clearing m_bCurrentInList makes the next
// addition append again.
void CPrintSetupDlg::OnRemoveMotif()
{
    CWaitCursor wait;
    if (!g_pPrintManager) return;
    auto& counts = g_pPrintManager->m_arrPrintCounts;
    if (counts.GetSize() == 0) return;
    if (counts[counts.GetSize() - 1] < 2) {
        g_pPrintManager->m_bCurrentInList = false;
        if (CPrintProjectList* list = g_pPrintManager->GetPrintList()) delete list->RemoveTail();
        counts.RemoveAt(counts.GetSize() - 1);
    } else {
        counts[counts.GetSize() - 1] -= 1;
    }
    m_nDocuments = std::max(m_nDocuments - 1, 0);
    m_bInHandler = true;
    UpdateData(FALSE);
    m_bInHandler = false;
    ExchangePrintInfo(true, false);
    SetDeleteButtons();
}

void CPrintSetupDlg::OnRemoveAllMotifs()
{
    if (!g_pPrintManager) return;
    g_pPrintManager->ResetPrintList();
    m_nFirstPosition = 1;
    m_nDocuments = g_pPrintManager->GetPrintListTotal();
    m_bInHandler = true;
    UpdateData(FALSE);
    m_bInHandler = false;
    SetDeleteButtons();
    ExchangePrintInfo(true, false);
}

// Closes as cancelled, so PrintProject prints nothing. The request stays in the manager, and the
// next dialog that opens in mixing mode adds its motif by itself.
void CPrintSetupDlg::OnNewMotif()
{
    if (g_pPrintManager) g_pPrintManager->SetAddMotifOnOpen(1);
    EndDialog(IDCANCEL);
}

// ---- the options and numbers ----

void CPrintSetupDlg::OnSelchangeComboSides()
{
    const int sel = m_comboSides.GetCurSel();
    if (sel < 0) return;
    // The side goes straight into the record, since ExchangePrintInfo does not carry it.
    m_lpPrintInfo->nSides = int(m_comboSides.GetItemData(sel));
    // The preview shows the side that prints.
    RefreshPreview(false);
}

void CPrintSetupDlg::OnContour()
{
    if (UpdateData(TRUE)) ExchangePrintInfo(true, true);
}
void CPrintSetupDlg::OnMirror()
{
    if (UpdateData(TRUE)) ExchangePrintInfo(true, false);
}
void CPrintSetupDlg::OnRotate180()
{
    if (UpdateData(TRUE)) ExchangePrintInfo(true, false);
}
void CPrintSetupDlg::OnSort()
{
    if (UpdateData(TRUE)) ExchangePrintInfo(true, false);
}

// With serial printing on, the number of documents is locked. The preview returns to the first
// sheet before the new record is shown.
void CPrintSetupDlg::OnSerialPrint()
{
    if (!UpdateData(TRUE)) return;
    EnableDocuments(m_bSerialPrint == 0);
    ShowPreviewSheet(0);
    ExchangePrintInfo(true, false);
}

// The spin holds its arrows to the range but not typed numbers, so the bounds are kept in members
// too, for OnChangeDocuments to apply. The handle check allows calls before the spin exists.
void CPrintSetupDlg::SetDocumentRange(int nMin, int nMax)
{
    m_nDocumentsMin = nMin;
    m_nDocumentsMax = nMax;
    if (m_spinDocuments.GetSafeHwnd()) m_spinDocuments.SetRange32(nMin, nMax);
}

// Also runs when the spin or other code changes the text, hence the guards. A refused entry such
// as 300 is put back as 255, and the record is saved only if the exchange accepted the fields.
void CPrintSetupDlg::OnChangeCopies()
{
    if (m_bInHandler || m_bSettingUp || !m_spinCopies.GetSafeHwnd()) return;
    const bool taken = UpdateData(TRUE);
    m_nCopies = std::clamp(m_nCopies, 1, 255);
    m_bInHandler = true;
    UpdateData(FALSE);
    m_bInHandler = false;
    if (taken) ExchangePrintInfo(true, false);
}

void CPrintSetupDlg::OnChangeDocuments()
{
    if (m_bInHandler || m_bSettingUp || !m_spinDocuments.GetSafeHwnd()) return;
    const bool taken = UpdateData(TRUE);
    // std::clamp requires the lower bound not to exceed the upper one, which the inner maximum
    // ensures. The outer limit keeps the last position within int: from first position 3 at most
    // INT_MAX - 2 documents.
    m_nDocuments = std::min(std::clamp(m_nDocuments, m_nDocumentsMin, std::max(m_nDocumentsMin, m_nDocumentsMax)),
                            LargestDocumentCount());
    m_bInHandler = true;
    UpdateData(FALSE);
    m_bInHandler = false;
    if (taken) ExchangePrintInfo(true, false);
}

// The first position decides how much of the sheet is left, so the document range is set anew here
// and the count is lowered when it no longer fits.
void CPrintSetupDlg::OnChangeFirstPosition()
{
    if (m_bInHandler || m_bSettingUp || !m_spinFirstPosition.GetSafeHwnd()) return;
    const bool taken = UpdateData(TRUE);
    m_bInHandler = true; // the spins write into their buddies below
    const int n = std::max(PositionsPerSheet(), 1);
    m_nFirstPosition = std::clamp(m_nFirstPosition, 1, n);
    if (!m_bMixMotifs) {
        if (!ProjectHasCounter() && g_pPrintManager && g_pPrintManager->GetPrintMode() == 1) {
            // On 10 positions a start at 4 leaves 10 - 4 + 1 = 7 documents, for positions 4 to 10.
            const int largest = n - m_nFirstPosition + 1;
            m_nDocuments = std::min(m_nDocuments, largest);
            SetDocumentRange(1, largest);
        } else {
            SetDocumentRange(1, LargestDocumentCount());
        }
    } else {
        SetDocumentRange(0, LargestDocumentCount());
    }
    m_nDocuments = std::min(m_nDocuments, LargestDocumentCount());
    m_spinDocuments.SetPos32(m_nDocuments);
    UpdateData(FALSE);
    m_bInHandler = false;
    if (taken) ExchangePrintInfo(true, false);
}

// A spin control reports its new position with SB_THUMBPOSITION, and other codes just go to the
// base class. The members are set from the message and written to the edits, with the flag keeping
// the edit handlers quiet, followed by a single save.
void CPrintSetupDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode == SB_THUMBPOSITION) {
        bool exchange = true;
        if (IsSpinControl(pScrollBar, m_spinOverfill)) {
            // The position arrives as 16 unsigned bits, while the overfill may be negative: 65533
            // read as a short is -3. It is not saved at once but with the next save.
            m_nOverfill = int(short(nPos));
            exchange = false;
        } else if (IsSpinControl(pScrollBar, m_spinCopies)) {
            m_nCopies = int(nPos);
        } else if (IsSpinControl(pScrollBar, m_spinFirstPosition)) {
            m_nFirstPosition = int(nPos);
        } else if (IsSpinControl(pScrollBar, m_spinDocuments)) {
            m_nDocuments = int(nPos);
        } else {
            exchange = false;
        }
        if (exchange) {
            m_bInHandler = true;
            UpdateData(FALSE);
            m_bInHandler = false;
            ExchangePrintInfo(true, false);
        }
    }
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Saves once more and ends the dialog only if there is a DC to print on. Cleared before that save,
// m_bToldNow afterwards tells whether the save itself has shown the message.
void CPrintSetupDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    m_bToldNow = false;
    ExchangePrintInfo(true, false);
    // With nothing to print on, "Drucken" says why and the dialog stays open; the message the
    // save above has just shown is not shown twice.
    const PrintInfo* info = m_lpPrintInfo;
    // TellUnsupported stays silent for a pair it has reported before. If the paper was refused
    // when it was selected, the save above says nothing more, m_bToldNow is false, and the message
    // is shown here so that the button does not seem dead.
    UINT reason = 0;
    if (!m_pSelPrinter)
        reason = IDS_PS_NO_PRINTER;
    else if (!info->pPageType || !info->pPageType->IsPrintable())
        reason = IDS_PS_NO_PAPER_FORMAT;
    else if (!info->pDC && !m_bToldNow)
        reason = IDS_PRINT_PAPER_UNSUPPORTED;
    if (reason) AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
    // Covers the case without a reason text too: the save has just reported the paper, and there
    // is still no DC.
    if (reason || !info->pDC) return;
    EndDialog(IDOK);
}

void CPrintSetupDlg::OnMapPages()
{
    if (!m_pSelPrinter) return;
    CPrinterPaperSettingsDlg dlg(nullptr);
    dlg.SetPrinter(m_pSelPrinter);
    dlg.MakeColumnEditable(1);
    if (dlg.DoModal() == IDOK) RefreshPreview(true);
}

void CPrintSetupDlg::OnAdjust()
{
    // The adjusting dialog is given the job's DC, so the fields are saved first, which makes the
    // DC if there is none.
    if (!UpdateData(TRUE)) return;
    ExchangePrintInfo(true, false);
    CreatePrinterDC();
    if (!m_lpPrintInfo->pDC) {
        AfxMessageBox(IDS_PRINT_PAPER_UNSUPPORTED, MB_OK);
        return;
    }
    CPrinterAdjustDlg dlg(m_lpPrintInfo->pDC, m_pSelPrinter ? m_pSelPrinter->pPrinterName : "", nullptr);
    dlg.DoModal();
}

void CPrintSetupDlg::OnDestroy()
{
    RememberChoice(); // the lists still hold the choice here
    CDialog::OnDestroy();
}

// ---- the embedded preview ----

CPreviewWndFrame* CPrintSetupDlg::PreviewFrame() const
{
    // An MFC frame deletes itself with its window, so the stored pointer may be stale and is not
    // dereferenced here. The handle is checked first, and since Windows may reuse handles, the
    // permanent map must still lead to the same object.
    if (!m_pPreviewFrame || !m_hPreviewFrame || !::IsWindow(m_hPreviewFrame)) return nullptr;
    return CWnd::FromHandlePermanent(m_hPreviewFrame) == m_pPreviewFrame ? m_pPreviewFrame : nullptr;
}

bool CPrintSetupDlg::IsPreviewBestFit() const
{
    const CPreviewWndFrame* frame = PreviewFrame();
    return frame && frame->GetZoomChoice() == kPreviewBestFit;
}

void CPrintSetupDlg::FitPreviewAgain()
{
    if (CPreviewWndFrame* frame = PreviewFrame()) frame->SendMessage(WM_PREVIEW_ZOOM, 0, kPreviewBestFit);
}

// Sheets are counted from 0. Without a frame, view or document nothing happens, so it can be
// called while there is no preview.
void CPrintSetupDlg::ShowPreviewSheet(int nSheet)
{
    CPreviewWndFrame* frame = PreviewFrame();
    CPreviewView* view = frame ? frame->GetPreviewView() : nullptr;
    if (CPreviewDocument* doc = view ? view->GetPreviewDocument() : nullptr) doc->SetSheet(nSheet);
}

void CPrintSetupDlg::RefreshPreview(bool bForce)
{
    CPreviewWndFrame* frame = PreviewFrame();
    if (!frame) return;
    // Must come first, because the number of sheets read below depends on the updated job.
    frame->UpdatePrintInfo(bForce);
    CPreviewView* view = frame->GetPreviewView();
    CPreviewDocument* doc = view ? view->GetPreviewDocument() : nullptr;
    if (!doc) return;
    const int count = doc->GetSheetCount();
    // Fewer sheets may be left than before: with sheet index 3 shown and 2 sheets remaining, index
    // 1 is taken and the text says 2 of 2.
    const int sheet = std::min(doc->GetSheet(), count - 1);
    doc->SetSheet(sheet);
    CString format, text;
    format.LoadString(IDS_PREVIEW_PAGE);
    text.Format(format, sheet + 1, count);
    frame->SetPageText(text);
    frame->SendMessage(WM_PREVIEW_SHEET, WPARAM(sheet), count);
}

// Builds document, frame and view by their runtime classes, without a document template, and
// places the frame on the area of a placeholder control. Until the window exists, each failure has
// to free what was made so far.
bool CPrintSetupDlg::InitPreviewFrame()
{
    WriteLog("InitPreviewFrame started\n");
    CRect rect(0, 0, 0, 0);
    if (CWnd* place = GetDlgItem(IDC_PS_PREVIEW)) {
        place->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    CRuntimeClass* docClass = RUNTIME_CLASS(CPreviewDocument);
    if (!docClass) {
        WriteLog("InitPreviewFrame ended with error. Can not get CPreviewDocument Runtime Class!\n\n");
        return false;
    }
    CObject* object = docClass->CreateObject();
    // The type is checked before the static_cast below, which checks nothing itself. Deleting a
    // null pointer is allowed, so both failures share one way out.
    if (!object || !object->IsKindOf(RUNTIME_CLASS(CPreviewDocument))) {
        delete object;
        WriteLog("InitPreviewFrame ended with error. Can not create CPreviewDocument object!\n\n");
        return false;
    }
    auto* doc = static_cast<CPreviewDocument*>(object);
    CRuntimeClass* frameClass = RUNTIME_CLASS(CPreviewWndFrame);
    if (!frameClass) {
        delete doc;
        WriteLog("InitPreviewFrame ended with error. Can not get CPreviewWndFrame runtime class!\n\n");
        return false;
    }
    object = frameClass->CreateObject();
    if (!object || !object->IsKindOf(RUNTIME_CLASS(CPreviewWndFrame))) {
        delete object;
        delete doc;
        WriteLog("InitPreviewFrame ended with error. Can not create CPreviewWndFrame object!\n\n");
        return false;
    }
    auto* frame = static_cast<CPreviewWndFrame*>(object);
    // Frame creation reads from this context which view class to create and which document to
    // attach it to.
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPreviewView);
    context.m_pCurrentDoc = doc;
    context.m_pCurrentFrame = frame;
    // A window class takes a system colour as its background in place of a brush handle, given as
    // the colour number plus one.
    LPCTSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, nullptr, HBRUSH(COLOR_WINDOW + 1));
    // A view made during a failed creation goes with the frame; the document stays for us to free.
    doc->m_bAutoDelete = FALSE;
    const BOOL created =
        frame->Create(cls, nullptr, WS_CHILD | WS_VISIBLE, rect, this, nullptr, WS_EX_CONTROLPARENT, &context);
    doc->m_bAutoDelete = TRUE;
    // Only the document is deleted: an MFC frame window deletes itself after a failed creation,
    // and deleting it here would free it twice.
    if (!created) {
        delete doc;
        WriteLog("InitPreviewFrame ended with error. Can not create CPreviewWndFrame window!\n\n");
        return false;
    }
    // From here on PreviewFrame finds the frame, so the save below reaches the preview.
    m_pPreviewFrame = frame;
    m_hPreviewFrame = frame->GetSafeHwnd();
    doc->SetUnsupportedTeller([this] { TellUnsupported(); });
    frame->SetPrintInfoSource(&m_lpPrintInfo);
    if (!doc->OnNewDocument()) {
        WriteLog("InitPreviewFrame ended with error. CPreviewDocument::OnNewDocument() failed!\n\n");
        return false;
    }
    // The document gets the address of the pointer, not the printer itself. A later printer choice
    // changes m_pSelPrinter, and the document sees it without being told. The frame is given the
    // record in the same way.
    doc->SetPrinterSource(&m_pSelPrinter);
    ExchangePrintInfo(true, false);
    doc->SetPrintInfo(m_lpPrintInfo);
    CComboBox& zoom = frame->GetZoomBar().m_comboZoom;
    if (::IsWindow(zoom.GetSafeHwnd())) {
        zoom.SetCurSel(0);
        // SetCurSel does not notify the parent, so the message is sent by hand to make the bar
        // apply the first zoom entry.
        frame->GetZoomBar().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PREVIEW_ZOOM, CBN_SELCHANGE),
                                        LPARAM(zoom.GetSafeHwnd()));
    }
    CString format, text;
    format.LoadString(IDS_PREVIEW_PAGE);
    text.Format(format, doc->GetSheet() + 1, doc->GetSheetCount());
    frame->SetPageText(text);
    frame->ActivateFrame(-1);
    frame->SendMessage(WM_PREVIEW_SHEET, WPARAM(doc->GetSheet()), doc->GetSheetCount());
    WriteLog("InitPreviewFrame ended with success.\n\n");
    return true;
}

namespace {

struct ChildShow
{
    int nCmdShow;
    std::vector<HWND> keep; // left as they are, and so are their immediate children
};

} // namespace

BOOL CALLBACK CPrintSetupDlg::ShowChildWindowProc(HWND hWnd, LPARAM lParam)
{
    const auto* show = reinterpret_cast<const ChildShow*>(lParam);
    const auto kept = [&](HWND h) { return std::find(show->keep.begin(), show->keep.end(), h) != show->keep.end(); };
    // EnumChildWindows also visits the children of children. The view is not in the list itself
    // but its parent, the frame, is, so it is left alone. Windows nested deeper are treated like
    // any other unless their parent is listed too.
    if (!show->keep.empty() && (kept(hWnd) || kept(::GetParent(hWnd)))) return TRUE;
    ::ShowWindow(hWnd, show->nCmdShow);
    return TRUE;
}

// Switches back and forth, with the maximised state of the dialog telling which way. Going in, the
// frame covers the client area and the other controls are hidden; coming back, it returns to the
// placeholder and the controls reappear.
LRESULT CPrintSetupDlg::OnPreviewFullscreen(WPARAM, LPARAM)
{
    CPreviewWndFrame* frame = PreviewFrame();
    if (!frame) return 0;
    // Read before the sizes change, since a best fit has to be worked out again for the new frame
    // size at the end.
    const bool bestFit = IsPreviewBestFit();
    CPreviewZoomBar& bar = frame->GetZoomBar();
    const int button = bar.CommandToIndex(ID_PREVIEW_FULLSCREEN);
    ChildShow show;
    CString text;
    if (!IsZoomed()) {
        // Without the system menu the caption has no close button while in full screen; the other
        // branch puts the style back.
        ModifyStyle(WS_SYSMENU, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(SW_MAXIMIZE);
        // Taken after maximising, so that it is the enlarged client area that the frame fills.
        CRect client;
        GetClientRect(&client);
        frame->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(), SWP_NOZORDER);
        text.LoadString(IDS_PREVIEW_CLOSE_FULLSCREEN);
        show.nCmdShow = SW_HIDE;
        // The bar is listed besides the frame because its zoom box is a child of the bar, not of
        // the frame, and would otherwise be hidden. When showing windows again this is not needed.
        show.keep = {frame->GetSafeHwnd(), bar.GetSafeHwnd()};
    } else {
        ModifyStyle(0, WS_SYSMENU, SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(SW_RESTORE);
        CRect rect(0, 0, 0, 0);
        // The placeholder still has its place in the dialog, so its rectangle gives the frame's
        // normal position, as in InitPreviewFrame.
        if (CWnd* place = GetDlgItem(IDC_PS_PREVIEW)) {
            place->GetWindowRect(&rect);
            ScreenToClient(&rect);
        }
        frame->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
        text.LoadString(IDS_PREVIEW_FULLSCREEN);
        show.nCmdShow = SW_SHOW;
        show.keep = {frame->GetSafeHwnd()};
        // Controls that are not to appear when all others are shown again: the placeholder, the
        // orientation field, the print list buttons outside mixing mode and the side choice for a
        // single page.
        std::vector<int> hidden = {IDC_PS_PREVIEW, IDC_PS_ORIENTATION};
        if (!m_bMixMotifs)
            hidden.insert(hidden.end(), {IDC_PS_ADD_MOTIF, IDC_PS_REMOVE_MOTIF, IDC_PS_REMOVE_ALL, IDC_PS_NEW_MOTIF});
        if (!m_bTwoSided) hidden.insert(hidden.end(), {IDC_PS_SIDES, IDC_PS_SIDES_LABEL});
        for (int id : hidden)
            if (HWND h = ::GetDlgItem(m_hWnd, id)) show.keep.push_back(h);
    }
    // The index is negative if the bar has no such button.
    if (button >= 0) bar.SetButtonText(button, text);
    ::EnumChildWindows(m_hWnd, ShowChildWindowProc, reinterpret_cast<LPARAM>(&show));
    if (bestFit) frame->SendMessage(WM_PREVIEW_ZOOM, 0, kPreviewBestFit);
    return 0;
}

// The full-screen dialog cannot be dragged by its caption.
LRESULT CPrintSetupDlg::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CDialog::OnNcHitTest(point);
    // Answering with the client area takes the dragging away from the caption while the window is
    // maximised.
    return IsZoomed() && hit == HTCAPTION ? HTCLIENT : hit;
}
