/*
 * Reads the two edge distances of a printer from its profile section, lets the user change them
 * and stores them on OK, while the test button prints the page to measure. The distances live in
 * the profile as whole hundredths of a millimetre, in the offset members as millimetres, and the
 * nominal values as tenths of a millimetre. OnInitDialog must have run before OnTest, because it
 * sets the nominal values the page is drawn with.
 */
#include "print/PrinterAdjustDlg.h"

#include "core/PathUtils.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "platform/user/DataExchange.h"
#include "platform/user/MessageMap.h"
#include "platform/user/WaitCursor.h"
#include "print/PrintManager.h"
#include "res/resource.h"

#include <cmath>
#include <cstring>

BEGIN_MESSAGE_MAP(CPrinterAdjustDlg, CDialog)
    ON_BN_CLICKED(IDC_ADJUST_TEST, OnTest)
END_MESSAGE_MAP()

namespace {

// The printer name is the section name. Reading and writing have to convert its backslashes in the
// same way, or a stored value would not be found again. Without an application object the default
// comes back.
UINT ProfileInt(const CString& printer, LPCTSTR entry, int def)
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileInt(BackslashesToSlashes(printer), entry, def) : UINT(def);
}

void WriteProfileInt(const CString& printer, LPCTSTR entry, int value)
{
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(BackslashesToSlashes(printer), entry, value);
}

// "%.2f" with the decimal comma the dialog shows.
CString Millimetres(float tenths)
{
    CString s;
    s.Format("%.2f", double(tenths) / 10);
    s.Replace('.', ',');
    return s;
}

} // namespace

CPrinterAdjustDlg::CPrinterAdjustDlg(CDC* pDC, const CString& strPrinter, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDC(pDC), m_strPrinter(strPrinter)
{}

void CPrinterAdjustDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ADJUST_OFFSET_X, m_fOffsetX);
    DDX_Text(pDX, IDC_ADJUST_OFFSET_Y, m_fOffsetY);
    DDX_Text(pDX, IDC_ADJUST_NORMAL_X, m_strNormalX);
    DDX_Text(pDX, IDC_ADJUST_NORMAL_Y, m_strNormalY);
}

BOOL CPrinterAdjustDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Ending the dialog here makes DoModal return IDCANCEL without asking for anything.
    if (!m_pDC || m_strPrinter.IsEmpty()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // In tenths of a millimetre: 100 is shown as "10,00", and PrintTestPage turns it into 100 *
    // 0.1 = 10 mm.
    m_fNormalX = m_fNormalY = 100;
    m_strNormalX = Millimetres(m_fNormalX);
    m_strNormalY = Millimetres(m_fNormalY);
    // The default of 1000 hundredths gives 10 mm, the nominal distance.
    m_fOffsetX = float(ProfileInt(m_strPrinter, "PrintOffsetX", 1000)) / 100;
    m_fOffsetY = float(ProfileInt(m_strPrinter, "PrintOffsetY", 1000)) / 100;
    // A stored pair of zeros counts as not calibrated and shows the nominal 10 mm; a single zero
    // is kept.
    if (m_fOffsetX == 0 && m_fOffsetY == 0) m_fOffsetX = m_fOffsetY = 10;
    SetDlgItemText(IDC_ADJUST_PRINTER, m_strPrinter);
    // The base class has already filled the controls, but from the members as they were before the
    // values above were set.
    UpdateData(FALSE);
    return TRUE;
}

void CPrinterAdjustDlg::OnOK()
{
    if (!UpdateData(TRUE)) return; // the message has been shown; nothing is stored
    if (m_fOffsetX == 100 && m_fOffsetY == 100) {
        if (!m_strPrinter.IsEmpty()) {
            WriteProfileInt(m_strPrinter, "PrintOffsetX", 0);
            WriteProfileInt(m_strPrinter, "PrintOffsetY", 0);
        }
        EndDialog(IDOK);
        return;
    }
    // The print manager gets whole millimetres while the profile keeps hundredths: 9.87 is handed
    // over as 10 and stored as 987.
    if (g_pPrintManager) g_pPrintManager->SetPrintOffsets(int(m_fOffsetX + 0.5), int(m_fOffsetY + 0.5));
    if (!m_strPrinter.IsEmpty()) {
        WriteProfileInt(m_strPrinter, "PrintOffsetX", int(m_fOffsetX * 100 + 0.5));
        WriteProfileInt(m_strPrinter, "PrintOffsetY", int(m_fOffsetY * 100 + 0.5));
    }
    EndDialog(IDOK);
}

void CPrinterAdjustDlg::OnTest()
{
    // Ignores a click that comes in while a test page is still being printed.
    if (m_bPrinting) return;
    m_bPrinting = 1;
    CWaitCursor wait;
    PrintTestPage(m_pDC, m_fNormalX, m_fNormalY);
    m_bPrinting = 0;
}

// Draws a corner of two 50 mm lines starting at the nominal point, a short mark from each line to
// its paper edge, and the texts beside them. Each failing start closes what was opened before it,
// so that SpoolerBeginJob is matched by SpoolerEndJob on every path after it.
bool CPrinterAdjustDlg::PrintTestPage(CDC* pDC, float fNormalX, float fNormalY)
{
    if (!pDC) return false;
    HDC hdc = pDC->GetSafeHdc();
    DOCINFO di{sizeof(DOCINFO), "Doc", nullptr, "BMP", 0};
    SpoolerBeginJob();
    if (::StartDoc(hdc, &di) <= 0) {
        SpoolerEndJob(FALSE);
        return false;
    }
    if (::StartPage(hdc) <= 0) {
        ::EndDoc(hdc);
        SpoolerEndJob(FALSE);
        return false;
    }
    const float dpmmX = float(pDC->GetDeviceCaps(LOGPIXELSX)) / 25.4f;
    const float dpmmY = float(pDC->GetDeviceCaps(LOGPIXELSY)) / 25.4f;
    // Device coordinates start at the printable area, not at the paper edge, so the unprintable
    // margin is taken off. At 600 dpi, 10 mm are 236 dots; with a margin of 100 dots X becomes
    // 136.
    const int X = int(fNormalX * 0.1f * dpmmX) - pDC->GetDeviceCaps(PHYSICALOFFSETX);
    const int Y = int(fNormalY * 0.1f * dpmmY) - pDC->GetDeviceCaps(PHYSICALOFFSETY);
    const int LX = int(dpmmX * 50), LY = int(dpmmY * 50);
    LOGFONT lf{};
    ::GetObject(::GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    std::strncpy(lf.lfFaceName, "Arial", sizeof lf.lfFaceName - 1);
    lf.lfHeight = 75;
    lf.lfWidth = 0;
    lf.lfWeight = 400;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = pDC->SelectObject(&font);
    pDC->MoveTo(X, Y);
    pDC->LineTo(X + LX, Y);
    pDC->MoveTo(X, Y);
    pDC->LineTo(X, Y + LY);
    pDC->MoveTo(2 * X, Y);
    pDC->LineTo(2 * X, 0);
    CString text;
    text.LoadString(IDS_ADJUST_Y_DISTANCE);
    pDC->TextOut(int(2.3 * X), 0, text);
    text.LoadString(IDS_ADJUST_HINT);
    CRect box(3 * X, 3 * Y, 10 * X, 10 * Y);
    pDC->DrawText(text, &box, DT_WORDBREAK);
    // The font must leave the DC before it is deleted.
    pDC->SelectObject(old);
    font.DeleteObject();
    // In tenths of a degree: 270 degrees makes the text run downwards, along the vertical line.
    lf.lfEscapement = 2700;
    CFont down;
    down.CreateFontIndirect(&lf);
    old = pDC->SelectObject(&down);
    pDC->MoveTo(X, 2 * Y);
    pDC->LineTo(0, 2 * Y);
    text.LoadString(IDS_ADJUST_X_DISTANCE);
    pDC->TextOut(int(0.8 * X), int(2.3 * Y), text);
    pDC->SelectObject(old);
    down.DeleteObject();
    const bool ok = ::EndPage(hdc) > 0;
    const bool ended = ::EndDoc(hdc) > 0;
    // SpoolerEndJob stands first so that it also runs when ending the page or the document failed.
    return SpoolerEndJob(ok && ended) && ok && ended;
}
