/*
 * Edits the records of a paper-format catalog in place, one at a time, with a preview and a test
 * print. Data moves in two steps: UpdateData carries it between controls and dialog members,
 * ExchangeFormat between members and the current record, so a change handler calls ReadControls,
 * then ExchangeFormat, then UpdatePreview. m_bWriting is set while the dialog itself fills
 * controls, which keeps the handlers from taking that for typing. Changes reach the records at
 * once, but the file only in OnOK, after the records have been checked.
 */
#include "print/PaperFormatEditorDlg.h"

#include "platform/gdi/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "platform/user/DataExchange.h"
#include "platform/user/MessageMap.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/WaitCursor.h"
#include "print/PaperFormat.h"
#include "print/PaperFormatCatalog.h"
#include "print/PaperPreviewWnd.h"
#include "print/PrintManager.h"
#include "print/PrintSetupDlg.h"
#include "print/PrinterQueries.h"
#include "project/Category.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

// Numbers are taken at each change of their edit, the paper name when its edit loses the focus.
// The other texts have no handler of their own: they are read along whenever ReadControls runs for
// something else, at the latest in OnOK.
BEGIN_MESSAGE_MAP(CPaperFormatEditorDlg, CDialog)
    ON_EN_CHANGE(IDC_PFE_ROW_GAP, OnChangeRowGap)
    ON_EN_CHANGE(IDC_PFE_COLUMN_GAP, OnChangeColumnGap)
    ON_EN_CHANGE(IDC_PFE_TOP_MARGIN, OnChangeTopMargin)
    ON_EN_CHANGE(IDC_PFE_LEFT_MARGIN, OnChangeLeftMargin)
    ON_EN_CHANGE(IDC_PFE_FOLD_LEFT, OnChangeFoldLeft)
    ON_EN_CHANGE(IDC_PFE_FOLD_TOP, OnChangeFoldTop)
    ON_EN_CHANGE(IDC_PFE_PRINT_WIDTH, OnChangePrintWidth)
    ON_EN_CHANGE(IDC_PFE_PRINT_HEIGHT, OnChangePrintHeight)
    ON_EN_CHANGE(IDC_PFE_ROWS, OnChangeRows)
    ON_EN_CHANGE(IDC_PFE_COLUMNS, OnChangeColumns)
    ON_EN_KILLFOCUS(IDC_PFE_PAPER_NAME, OnKillfocusPaperName)
    ON_CBN_SELCHANGE(IDC_PFE_ORIENTATION, OnSelchangeOrientation)
    ON_CBN_SELCHANGE(IDC_PFE_SHAPE, OnSelchangeShape)
    ON_CBN_SELCHANGE(IDC_PFE_CONTOUR, OnSelchangeContour)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(IDC_PFE_FIRST, OnFirst)
    ON_BN_CLICKED(IDC_PFE_PREVIOUS, OnPrevious)
    ON_BN_CLICKED(IDC_PFE_NEXT, OnNext)
    ON_BN_CLICKED(IDC_PFE_LAST, OnLast)
    ON_BN_CLICKED(IDC_PFE_NEW, OnNew)
    ON_BN_CLICKED(IDC_PFE_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_PFE_TEST_PRINT, OnTestPrint)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

CString LoadText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// The scroll message passes its sender as a CScrollBar although it is a spin, so only the window
// handles are compared. A null sender or a spin without a window matches nothing.
bool IsSpin(CScrollBar* pBar, const CSpinButtonCtrl& spin)
{
    return pBar && spin.GetSafeHwnd() && reinterpret_cast<CWnd*>(pBar)->GetSafeHwnd() == spin.GetSafeHwnd();
}

// Lengths of lines that cannot be used may lie far beyond any spin position: they stop at int.
int SpinTenths(float cm)
{
    // Spin positions count tenths of a centimetre, unlike the tenths of a millimetre used in the
    // test print: 3.5 cm gives 35.5, truncated to 35. NaN fails both limit tests and v == v, and
    // ends as 0; without these tests the conversion to int would be undefined.
    const double v = double(cm) * 10 + 0.5;
    return v >= double(INT_MAX) ? INT_MAX : v <= double(INT_MIN) ? INT_MIN : v == v ? int(v) : 0;
}

// The text of a control as a number the dialog accepts (comma or point), all of it.
bool ReadsAsNumber(CWnd* dlg, int id, bool integer)
{
    CString text;
    dlg->GetDlgItemText(id, text);
    text.Trim();
    text.Replace(',', '.');
    const char* b = text.GetString();
    const char* e = b + text.GetLength();
    if (b == e) return false;
    // std::from_chars takes no leading plus sign, so it is skipped here. The test of r.ptr against
    // the end refuses trailing characters: "1,5" becomes "1.5" and passes, "1,5x" does not, nor
    // does "1,5" where an integer is wanted.
    if (*b == '+') ++b;
    if (integer) {
        long long v = 0;
        const auto r = std::from_chars(b, e, v);
        return r.ec == std::errc() && r.ptr == e;
    }
    double v = 0;
    const auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

// A field of the paper-format file may hold neither its separator nor a line end.
bool FitsInFile(const CString& text) { return text.FindOneOf(";\r\n") < 0; }

} // namespace

// Only stores the pointers; OnInitDialog is where they are tested for null. The list, the format
// and the printer are not deleted by the destructor.
CPaperFormatEditorDlg::CPaperFormatEditorDlg(CPaperFormatCatalog* pList, CPaperFormat* pCurrent,
                                             PRINTER_INFO_2* pPrinter, CWnd* pParent)
    : CDialog(IDD, pParent), m_pList(pList), m_pCurrent(pCurrent), m_pPrinter(pPrinter)
{}

// Once OnDestroy has run, the pointer is null and this does nothing; it matters only for a preview
// that OnDestroy did not reach.
CPaperFormatEditorDlg::~CPaperFormatEditorDlg() { delete m_pPreview; }

void CPaperFormatEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFE_ORIENTATION, m_comboOrientation);
    DDX_Control(pDX, IDC_PFE_SHAPE, m_comboShape);
    DDX_Control(pDX, IDC_PFE_CONTOUR, m_comboContour);
    DDX_Control(pDX, IDC_PFE_COLUMNS_SPIN, m_spinColumns);
    DDX_Control(pDX, IDC_PFE_ROW_GAP_SPIN, m_spinRowGap);
    DDX_Control(pDX, IDC_PFE_COLUMN_GAP_SPIN, m_spinColumnGap);
    DDX_Control(pDX, IDC_PFE_ROWS_SPIN, m_spinRows);
    DDX_Control(pDX, IDC_PFE_TOP_MARGIN_SPIN, m_spinTopMargin);
    DDX_Control(pDX, IDC_PFE_LEFT_MARGIN_SPIN, m_spinLeftMargin);
    DDX_Control(pDX, IDC_PFE_FOLD_LEFT_SPIN, m_spinFoldLeft);
    DDX_Control(pDX, IDC_PFE_FOLD_TOP_SPIN, m_spinFoldTop);
    DDX_Control(pDX, IDC_PFE_PRINT_WIDTH_SPIN, m_spinPrintWidth);
    DDX_Control(pDX, IDC_PFE_PRINT_HEIGHT_SPIN, m_spinPrintHeight);

    // Quiet applies only to reading, while the user is still typing: a field that does not read is
    // then passed over and its member keeps the last good value. An emptied gap edit, for
    // instance, leaves the previous gap in force instead of raising a message at each keystroke.
    const bool quiet = pDX->m_bSaveAndValidate && m_bQuiet;
    auto text = [&](int id, CString& field) {
        if (!pDX->m_bSaveAndValidate) {
            DDX_Text(pDX, id, field);
            return;
        }
        // The text is read into a copy so that a separator or line end never gets into the member.
        // Fail throws, which ends the exchange before the assignment below and makes UpdateData
        // return FALSE.
        CString typed = field;
        DDX_Text(pDX, id, typed);
        if (!FitsInFile(typed)) {
            if (quiet) return;
            AfxMessageBox(IDS_PFE_BAD_TEXT, MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        field = typed;
    };
    auto count = [&](int id, int& field) {
        if (quiet && !ReadsAsNumber(this, id, true)) return;
        DDX_Text(pDX, id, field);
    };
    auto centimetres = [&](int id, float& field) {
        if (quiet && !ReadsAsNumber(this, id, false)) return;
        DDX_Text(pDX, id, field);
    };
    // Orientation, shape and contour are missing from this list because their members are set by
    // SelectByPrefix and OnSelchange; the source has no control and passes only through
    // ExchangeFormat. A new edit needs a line here and one in each of the three branches of
    // ExchangeFormat.
    text(IDC_PFE_KIND, m_strKind);
    text(IDC_PFE_DESCRIPTION, m_strDescription);
    text(IDC_PFE_PAPER_NAME, m_strPaperName);
    count(IDC_PFE_COLUMNS, m_nColumns);
    centimetres(IDC_PFE_ROW_GAP, m_fRowGap);
    centimetres(IDC_PFE_COLUMN_GAP, m_fColumnGap);
    count(IDC_PFE_ROWS, m_nRows);
    centimetres(IDC_PFE_TOP_MARGIN, m_fTopMargin);
    centimetres(IDC_PFE_LEFT_MARGIN, m_fLeftMargin);
    text(IDC_PFE_ORDER_NUMBER, m_strOrderNumber);
    text(IDC_PFE_PRODUCER, m_strProducer);
    centimetres(IDC_PFE_FOLD_LEFT, m_fFoldLeft);
    centimetres(IDC_PFE_FOLD_TOP, m_fFoldTop);
    centimetres(IDC_PFE_PRINT_WIDTH, m_fPrintWidth);
    centimetres(IDC_PFE_PRINT_HEIGHT, m_fPrintHeight);
    text(IDC_PFE_FORMAT_TYPE, m_strFormatType);
}

BOOL CPaperFormatEditorDlg::OnInitDialog()
{
    // The base writes the empty fields into the edits: no change handler may take them.
    m_bWriting = true;
    CDialog::OnInitDialog();
    m_bWriting = false;
    if (!GetParent() || !m_pCurrent || !m_pList || !m_pPrinter) {
        AfxMessageBox(IDS_PS_NO_PAPER_FORMAT, MB_OK);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Shape, contour and the folds are kept but never shown.
    for (int id : {IDC_PFE_SHAPE, IDC_PFE_CONTOUR, IDC_PFE_FOLD_LEFT, IDC_PFE_FOLD_TOP, IDC_PFE_FOLD_LEFT_SPIN,
                   IDC_PFE_FOLD_TOP_SPIN})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    m_comboOrientation.AddString(LoadText(IDS_PS_PORTRAIT));
    m_comboOrientation.AddString(LoadText(IDS_PFE_LANDSCAPE));
    m_comboShape.AddString(LoadText(IDS_PFE_RECTANGLE));
    m_comboShape.AddString(LoadText(IDS_PFE_ELLIPSE));
    m_comboContour.AddString(LoadText(IDS_PFE_CONTOUR_NO));
    m_comboContour.AddString(LoadText(IDS_PFE_CONTOUR_YES));

    // The preview takes the place of the group box, less 20 pixels on each side. If the group is
    // missing or the window cannot be created, m_pPreview stays null and the dialog works without
    // a preview.
    if (CWnd* group = GetDlgItem(IDC_PFE_PREVIEW_GROUP)) {
        CRect r;
        group->GetWindowRect(&r);
        ScreenToClient(&r);
        r.DeflateRect(20, 20);
        m_pPreview = new CPaperPreviewWnd;
        if (!m_pPreview->Create(nullptr, "Paper format preview window", WS_CHILD | WS_VISIBLE, r, this,
                                IDC_PFE_PREVIEW)) {
            delete m_pPreview;
            m_pPreview = nullptr;
        } else {
            m_pPreview->SetPrinter(m_pPrinter);
        }
    }
    // The job's format is a clone; the first equal record of the list stands for it. Without one
    // the list's head is shown, so that the dialog only ever works on records of its list.
    CPaperFormat* found = nullptr;
    // The loop runs to the end even after a match, because it also notes the records that are
    // unusable already. OnOK lets those pass, so a file with such lines can still be saved.
    for (POSITION p = m_pList->GetHeadPosition(); p;) {
        CPaperFormat* f = m_pList->GetNext(p);
        if (!found && *f == *m_pCurrent) found = f;
        if (!f->IsPrintable()) m_unusableAtOpening.insert(f);
    }
    if (!found && !m_pList->IsEmpty()) found = m_pList->GetHead();
    m_pCurrent = found;
    ExchangeFormat(m_pCurrent, false);
    UpdatePreview();

    m_spinColumns.SetBuddy(GetDlgItem(IDC_PFE_COLUMNS));
    m_spinColumns.SetRange(1, 100);
    m_spinRows.SetBuddy(GetDlgItem(IDC_PFE_ROWS));
    m_spinRows.SetRange(1, 100);
    const std::pair<CSpinButtonCtrl*, int> tenths[] = {
        {&m_spinRowGap, IDC_PFE_ROW_GAP},         {&m_spinColumnGap, IDC_PFE_COLUMN_GAP},
        {&m_spinTopMargin, IDC_PFE_TOP_MARGIN},   {&m_spinLeftMargin, IDC_PFE_LEFT_MARGIN},
        {&m_spinFoldLeft, IDC_PFE_FOLD_LEFT},     {&m_spinFoldTop, IDC_PFE_FOLD_TOP},
        {&m_spinPrintWidth, IDC_PFE_PRINT_WIDTH}, {&m_spinPrintHeight, IDC_PFE_PRINT_HEIGHT}};
    // The range is 0 to 30 cm in tenths of a centimetre. A longer value is held to 300 in the spin
    // only; member and edit keep what they have.
    for (const auto& [spin, edit] : tenths) {
        spin->SetBuddy(GetDlgItem(edit));
        spin->SetRange(0, 300);
    }
    m_bWriting = true;
    // ExchangeFormat has set the positions before the ranges above were in place, and a spin holds
    // a position to its current range, so they are set once more.
    SetSpinPositions();
    m_bWriting = false;
    return TRUE;
}

void CPaperFormatEditorDlg::SelectByPrefix(CComboBox& combo, CString& strField, const CString& strValue)
{
    // FindString looks for the first item that begins with the value, without regard to case. An
    // empty or unknown value falls back to the first item, and a combo without items leaves the
    // field empty.
    int item = strValue.IsEmpty() ? -1 : combo.FindString(-1, strValue);
    if (item < 0) item = combo.GetCount() > 0 ? 0 : -1;
    combo.SetCurSel(item);
    strField.Empty();
    // The field takes the item's full text, not the value searched for, so the next save through
    // ExchangeFormat puts the item's text into the record.
    if (item >= 0) combo.GetLBText(item, strField);
}

void CPaperFormatEditorDlg::ExchangeFormat(CPaperFormat* f, bool bSave)
{
    // Saving copies the members, not the controls, so typed text counts only after ReadControls.
    // Without a current record, as with an empty list, there is nothing to save into.
    if (bSave) {
        if (!f) return;
        f->m_strKind = m_strKind;
        f->m_strDescription = m_strDescription;
        f->m_strPaperName = m_strPaperName;
        f->m_nColumns = m_nColumns;
        f->m_fRowGap = m_fRowGap;
        f->m_fColumnGap = m_fColumnGap;
        f->m_nRows = m_nRows;
        f->m_fTopMargin = m_fTopMargin;
        f->m_fLeftMargin = m_fLeftMargin;
        f->m_strOrderNumber = m_strOrderNumber;
        f->m_strProducer = m_strProducer;
        f->m_fFoldLeft = m_fFoldLeft;
        f->m_fFoldTop = m_fFoldTop;
        f->m_fPrintWidth = m_fPrintWidth;
        f->m_fPrintHeight = m_fPrintHeight;
        f->m_strFormatType = m_strFormatType;
        f->m_strOrientation = m_strOrientation;
        f->m_strShape = m_strShape;
        f->m_strContour = m_strContour;
        f->m_strSource = m_strSource;
        return;
    }
    if (f) {
        m_strKind = f->m_strKind;
        m_strDescription = f->m_strDescription;
        m_strPaperName = f->m_strPaperName;
        m_nColumns = f->m_nColumns;
        m_fRowGap = f->m_fRowGap;
        m_fColumnGap = f->m_fColumnGap;
        m_nRows = f->m_nRows;
        m_fTopMargin = f->m_fTopMargin;
        m_fLeftMargin = f->m_fLeftMargin;
        m_strOrderNumber = f->m_strOrderNumber;
        m_strProducer = f->m_strProducer;
        m_fFoldLeft = f->m_fFoldLeft;
        m_fFoldTop = f->m_fFoldTop;
        m_fPrintWidth = f->m_fPrintWidth;
        m_fPrintHeight = f->m_fPrintHeight;
        m_strFormatType = f->m_strFormatType;
        m_strSource = f->m_strSource;
        SelectByPrefix(m_comboOrientation, m_strOrientation, f->m_strOrientation);
        SelectByPrefix(m_comboShape, m_strShape, f->m_strShape);
        SelectByPrefix(m_comboContour, m_strContour, f->m_strContour);
    } else {
        m_strKind.Empty();
        m_strDescription.Empty();
        m_strPaperName.Empty();
        m_strOrderNumber.Empty();
        m_strProducer.Empty();
        m_strFormatType.Empty();
        m_strSource.Empty();
        m_strOrientation.Empty();
        m_strShape.Empty();
        m_strContour.Empty();
        m_nColumns = m_nRows = 0;
        m_fRowGap = m_fColumnGap = m_fTopMargin = m_fLeftMargin = 0;
        m_fFoldLeft = m_fFoldTop = m_fPrintWidth = m_fPrintHeight = 0;
        m_comboOrientation.SetCurSel(-1);
        m_comboShape.SetCurSel(-1);
        m_comboContour.SetCurSel(-1);
    }
    // The place of the record in the list; an empty list shows "0 von 0".
    int index = 0, at = 0;
    // The place is found by comparing pointers, since two records may have equal fields. A null
    // record matches none and leaves the index at 0.
    for (POSITION p = m_pList->GetHeadPosition(); p;) {
        ++at;
        if (m_pList->GetNext(p) == f) index = at;
    }
    CString caption;
    caption.Format(IDS_PFE_CAPTION, index, int(m_pList->GetCount()));
    SetWindowText(caption);
    SetDlgItemText(IDC_PFE_NAV_GROUP, caption);
    WriteControls();
}

void CPaperFormatEditorDlg::WriteControls()
{
    // Spins first: one that shows its value in its edit would show a clamped count.
    m_bWriting = true;
    SetSpinPositions();
    UpdateData(FALSE);
    m_bWriting = false;
}

void CPaperFormatEditorDlg::SetSpinPositions()
{
    // One spin stands for all ten, as DoDataExchange attaches them together; before that there is
    // no window to set. The positions are for stepping only: values outside a range are not
    // changed in the members.
    if (!m_spinColumns.GetSafeHwnd()) return;
    m_spinColumns.SetPos(m_nColumns);
    m_spinRows.SetPos(m_nRows);
    m_spinRowGap.SetPos(SpinTenths(m_fRowGap));
    m_spinColumnGap.SetPos(SpinTenths(m_fColumnGap));
    m_spinTopMargin.SetPos(SpinTenths(m_fTopMargin));
    m_spinLeftMargin.SetPos(SpinTenths(m_fLeftMargin));
    m_spinFoldLeft.SetPos(SpinTenths(m_fFoldLeft));
    m_spinFoldTop.SetPos(SpinTenths(m_fFoldTop));
    m_spinPrintWidth.SetPos(SpinTenths(m_fPrintWidth));
    m_spinPrintHeight.SetPos(SpinTenths(m_fPrintHeight));
}

bool CPaperFormatEditorDlg::ReadControls(bool bQuiet)
{
    // The flag holds for this one exchange and is cleared again, so that the next UpdateData from
    // elsewhere reports bad input. A quiet read returns true even when it passed over unreadable
    // fields.
    m_bQuiet = bQuiet;
    const bool ok = UpdateData(TRUE) != FALSE;
    m_bQuiet = false;
    return ok;
}

void CPaperFormatEditorDlg::UpdatePreview()
{
    // The preview is handed m_pCurrent each time, null included, because the record may have been
    // switched or deleted since the last call.
    if (!m_pPreview) return;
    m_pPreview->SetPaperFormat(m_pCurrent);
    m_pPreview->UpdatePreview();
}

void CPaperFormatEditorDlg::ShowRecord(CPaperFormat* pFormat)
{
    m_pCurrent = pFormat;
    ExchangeFormat(m_pCurrent, false);
    UpdatePreview();
}

// ---- changes ----

void CPaperFormatEditorDlg::OnChangeCentimetres(CSpinButtonCtrl& spin, const float& fValue)
{
    // fValue refers to the member that ReadControls is about to fill, so after the read it already
    // holds the new number. Typing "3,5" sets the member to 3.5, saves it in the record and moves
    // the spin to 35; passing the value by copy would move the spin to the old number.
    if (m_bWriting) return;
    ReadControls(true);
    ExchangeFormat(m_pCurrent, true);
    // A spin may write its position into its edit, which would raise the change message again and
    // replace the text being typed.
    m_bWriting = true;
    spin.SetPos(SpinTenths(fValue));
    m_bWriting = false;
    UpdatePreview();
}

void CPaperFormatEditorDlg::OnChangeRowGap() { OnChangeCentimetres(m_spinRowGap, m_fRowGap); }
void CPaperFormatEditorDlg::OnChangeColumnGap() { OnChangeCentimetres(m_spinColumnGap, m_fColumnGap); }
void CPaperFormatEditorDlg::OnChangeTopMargin() { OnChangeCentimetres(m_spinTopMargin, m_fTopMargin); }
void CPaperFormatEditorDlg::OnChangeLeftMargin() { OnChangeCentimetres(m_spinLeftMargin, m_fLeftMargin); }
void CPaperFormatEditorDlg::OnChangeFoldLeft() { OnChangeCentimetres(m_spinFoldLeft, m_fFoldLeft); }
void CPaperFormatEditorDlg::OnChangeFoldTop() { OnChangeCentimetres(m_spinFoldTop, m_fFoldTop); }
void CPaperFormatEditorDlg::OnChangePrintWidth() { OnChangeCentimetres(m_spinPrintWidth, m_fPrintWidth); }
void CPaperFormatEditorDlg::OnChangePrintHeight() { OnChangeCentimetres(m_spinPrintHeight, m_fPrintHeight); }

void CPaperFormatEditorDlg::OnChangeRows()
{
    if (m_bWriting) return;
    ReadControls(true);
    ExchangeFormat(m_pCurrent, true);
    // A typed count outside the spin's range stays as typed.
    if (m_nRows >= 1 && m_nRows <= 100) {
        m_bWriting = true;
        m_spinRows.SetPos(m_nRows);
        m_bWriting = false;
    }
    UpdatePreview();
}

void CPaperFormatEditorDlg::OnChangeColumns()
{
    if (m_bWriting) return;
    ReadControls(true);
    ExchangeFormat(m_pCurrent, true);
    UpdatePreview();
}

void CPaperFormatEditorDlg::OnKillfocusPaperName()
{
    if (m_bWriting) return;
    ReadControls(true);
    ExchangeFormat(m_pCurrent, true);
    UpdatePreview();
}

void CPaperFormatEditorDlg::OnSelchange(CComboBox& combo, CString& strField)
{
    // The combo's text is fetched directly, as UpdateData carries no combo text. With nothing
    // selected the first item is chosen, so the field does not stay without a value while the
    // combo has items.
    const int sel = combo.GetCurSel();
    if (sel >= 0) {
        combo.GetLBText(sel, strField);
    } else if (combo.GetCount() > 0) {
        CString first;
        combo.GetLBText(0, first);
        SelectByPrefix(combo, strField, first);
    }
    ExchangeFormat(m_pCurrent, true);
    UpdatePreview();
}

void CPaperFormatEditorDlg::OnSelchangeOrientation() { OnSelchange(m_comboOrientation, m_strOrientation); }
void CPaperFormatEditorDlg::OnSelchangeShape() { OnSelchange(m_comboShape, m_strShape); }
void CPaperFormatEditorDlg::OnSelchangeContour() { OnSelchange(m_comboContour, m_strContour); }

void CPaperFormatEditorDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode == SB_THUMBPOSITION && !m_bWriting) {
        // The position arrives in 16 bits and is widened with its sign. The two counts use it as
        // it is, the lengths as tenths of a centimetre: 35 becomes 3.5 cm.
        const int pos = int(short(nPos));
        const float cm = float(pos) / 10;
        bool known = true;
        if (IsSpin(pScrollBar, m_spinColumns))
            m_nColumns = pos;
        else if (IsSpin(pScrollBar, m_spinRows))
            m_nRows = pos;
        else if (IsSpin(pScrollBar, m_spinRowGap))
            m_fRowGap = cm;
        else if (IsSpin(pScrollBar, m_spinColumnGap))
            m_fColumnGap = cm;
        else if (IsSpin(pScrollBar, m_spinTopMargin))
            m_fTopMargin = cm;
        else if (IsSpin(pScrollBar, m_spinLeftMargin))
            m_fLeftMargin = cm;
        else if (IsSpin(pScrollBar, m_spinFoldLeft))
            m_fFoldLeft = cm;
        else if (IsSpin(pScrollBar, m_spinFoldTop))
            m_fFoldTop = cm;
        else if (IsSpin(pScrollBar, m_spinPrintWidth))
            m_fPrintWidth = cm;
        else if (IsSpin(pScrollBar, m_spinPrintHeight))
            m_fPrintHeight = cm;
        else
            known = false;
        if (known) {
            // The members are already new, so they go out to the controls here. WriteControls does
            // this under m_bWriting, which is why the record and the preview have to be updated
            // explicitly afterwards.
            WriteControls();
            ExchangeFormat(m_pCurrent, true);
            UpdatePreview();
        }
    }
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ---- navigation, new and delete ----

void CPaperFormatEditorDlg::OnFirst()
{
    if (!m_pList->IsEmpty()) ShowRecord(m_pList->GetHead());
}

void CPaperFormatEditorDlg::OnLast()
{
    if (!m_pList->IsEmpty()) ShowRecord(m_pList->GetTail());
}

void CPaperFormatEditorDlg::OnNext()
{
    if (m_pList->IsEmpty()) return;
    POSITION p = m_pCurrent ? m_pList->Find(m_pCurrent) : nullptr;
    // GetNext moves p itself; its return value is the record being left. Past the tail p is null
    // and the list starts over: with three records, Next on the third shows the first. The same
    // happens when there is no current record.
    if (p) m_pList->GetNext(p);
    ShowRecord(p ? m_pList->GetAt(p) : m_pList->GetHead());
}

void CPaperFormatEditorDlg::OnPrevious()
{
    if (m_pList->IsEmpty()) return;
    POSITION p = m_pCurrent ? m_pList->Find(m_pCurrent) : nullptr;
    // The mirror of OnNext: before the head p becomes null and the tail is shown.
    if (p) m_pList->GetPrev(p);
    ShowRecord(p ? m_pList->GetAt(p) : m_pList->GetTail());
}

void CPaperFormatEditorDlg::OnNew()
{
    auto* f = new CPaperFormat;
    f->m_strProducer = "Firma/Hersteller";
    f->m_strDescription = "Beschreibung";
    f->m_strPaperName = "A4";
    f->m_strKind = "Art des Dokumentes (z.B. Visitenkarte)";
    f->m_strOrderNumber = "Artikel-Nummer";
    f->m_strFormatType = "A4";
    f->m_strSource = "File";
    // The first item of each combo is used, so that SelectByPrefix finds the text again when the
    // record is shown.
    if (m_comboOrientation.GetCount() > 0) m_comboOrientation.GetLBText(0, f->m_strOrientation);
    if (m_comboShape.GetCount() > 0) m_comboShape.GetLBText(0, f->m_strShape);
    if (m_comboContour.GetCount() > 0) m_comboContour.GetLBText(0, f->m_strContour);
    // One position of 9 x 5 cm makes the record printable from the start. OnOK would refuse it
    // otherwise, since a new record is not among those noted at opening.
    f->m_nColumns = f->m_nRows = 1;
    f->m_fTopMargin = 5.0f;
    f->m_fPrintWidth = 9.0f;
    f->m_fPrintHeight = 5.0f;
    // From here on the catalog owns the record and deletes it with the others.
    m_pList->AddTail(f);
    ShowRecord(f);
}

void CPaperFormatEditorDlg::OnDelete()
{
    if (AfxMessageBox(IDS_PFE_DELETE_ASK, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    POSITION at = m_pCurrent ? m_pList->Find(m_pCurrent) : nullptr;
    if (!at) return;
    // The neighbours are looked up on copies of the position while the node still exists. The
    // following record is shown next, at the tail the preceding one, and after the last record
    // null, which empties the dialog.
    POSITION next = at, previous = at;
    m_pList->GetNext(next);
    m_pList->GetPrev(previous);
    CPaperFormat* picked = next ? m_pList->GetAt(next) : previous ? m_pList->GetAt(previous) : nullptr;
    m_pList->RemoveAt(at);
    // The set holds bare addresses. A later record could be allocated at the same one and would
    // then escape the check in OnOK, so the entry goes before the record does.
    m_unusableAtOpening.erase(m_pCurrent);
    delete m_pCurrent;
    m_pCurrent = nullptr;
    ShowRecord(picked);
}

// ---- OK ----

void CPaperFormatEditorDlg::OnOK()
{
    // Everything is checked before anything is written.
    if (!ReadControls(false)) return;
    ExchangeFormat(m_pCurrent, true);
    for (POSITION p = m_pList->GetHeadPosition(); p;) {
        CPaperFormat* f = m_pList->GetNext(p);
        // Only records that became unusable in this dialog, or were added unusable, stop the save.
        // The first of them is brought up before the message, so that the message refers to what
        // is on screen.
        if (!f->IsPrintable() && !m_unusableAtOpening.count(f)) {
            if (f != m_pCurrent) ShowRecord(f);
            AfxMessageBox(IDS_PFE_NOT_PRINTABLE, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    CXmlProject* project = g_pPrintManager ? g_pPrintManager->GetProject() : nullptr;
    CCategory* category = project ? project->GetCategory() : nullptr;
    const CString relative = category ? category->GetPrintFile() : CString();
    const CString path =
        CPrintSetupDlg::PaperFormatPath(g_pDataManager ? g_pDataManager->GetDataFolder() : CString(), relative);
    // Without a print manager, project or category the relative name is empty. When there is no
    // path or writing fails, the dialog stays open with the edited records, and OK can be tried
    // again.
    if (path.IsEmpty() || !m_pList->WriteFile(path)) {
        CString text;
        text.Format(IDS_PS_FILE_OPEN_FAILED, relative.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The dialog is closed directly: CDialog::OnOK would read all the controls a second time.
    EndDialog(IDOK);
}

void CPaperFormatEditorDlg::OnDestroy()
{
    // The window is destroyed while its object still exists, and the pointer is cleared so that
    // neither UpdatePreview nor the destructor uses it again.
    if (m_pPreview && m_pPreview->GetSafeHwnd()) m_pPreview->DestroyWindow();
    delete m_pPreview;
    m_pPreview = nullptr;
    CDialog::OnDestroy();
}

// ---- the test print ----

CDC* CPaperFormatEditorDlg::CreateTestPrintDC()
{
    auto unsupported = [] {
        AfxMessageBox(IDS_PRINT_PAPER_UNSUPPORTED, MB_OK);
        return nullptr;
    };
    // The driver's defaults, not the print dialog's choice: the page is set up from the format.
    PRINTER_INFO_2 fresh = *m_pPrinter;
    fresh.pDevMode = nullptr;
    std::vector<BYTE> temp;
    DEVMODE* dm = PrinterDevMode(&fresh, temp);
    if (!dm) return unsupported();
    CWinApp* app = AfxGetApp();
    const int cap = app ? int(app->GetProfileInt("Settings", "MAX_RESOLUTION", 600)) : 600;
    // Only resolutions above the limit are lowered. Negative qualities, which stand for
    // driver-defined levels such as draft or high, are below it and stay.
    if (dm->dmPrintQuality > cap) dm->dmPrintQuality = short(cap);
    if (dm->dmYResolution > cap) dm->dmYResolution = short(cap);
    const std::vector<POINT> sizes = PrinterCapability<POINT>(m_pPrinter, DC_PAPERSIZE, dm);
    const std::vector<WORD> ids = PrinterCapability<WORD>(m_pPrinter, DC_PAPERS, dm);
    // The two capability lists are parallel, and the search is given the shorter length, so that
    // an index found is valid in both.
    const int index = sizes.empty() || ids.empty()
                          ? -1
                          : MappedPaperIndex(m_pPrinter, m_strPaperName, int(std::min(sizes.size(), ids.size())));
    if (index < 0) return unsupported();
    // A driver heeds only the members flagged in dmFields. DC_PAPERSIZE gives tenths of a
    // millimetre, the unit of dmPaperLength and dmPaperWidth, so A4 goes over as 2970 and 2100
    // without conversion.
    dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH | DM_ORIENTATION | DM_PAPERSIZE;
    dm->dmOrientation =
        m_strOrientation.CompareNoCase(LoadText(IDS_PS_PORTRAIT)) == 0 ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    dm->dmPaperLength = short(sizes[size_t(index)].y);
    dm->dmPaperWidth = short(sizes[size_t(index)].x);
    dm->dmPaperSize = short(ids[size_t(index)]);
    auto* dc = new CDC;
    if (!dc->CreateDC(m_pPrinter->pDriverName, m_pPrinter->pPrinterName, nullptr, dm)) {
        delete dc;
        return nullptr;
    }
    // One logical unit is one device pixel; the pixel arithmetic in OnTestPrint relies on it.
    dc->SetMapMode(MM_TEXT);
    return dc;
}

void CPaperFormatEditorDlg::OnTestPrint()
{
    // Message boxes keep handling messages, so the button could start a second print inside the
    // first. The Clear object resets the flag on every way out of the function.
    if (m_bTestPrinting) return;
    m_bTestPrinting = true;
    struct Clear
    {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_bTestPrinting};
    // A field that does not read has been told; the page shows what the dialog shows.
    if (!ReadControls(false)) return;
    ExchangeFormat(m_pCurrent, true);
    if (!GetParent() || !m_pPrinter) return;
    std::unique_ptr<CDC> dc(CreateTestPrintDC());
    if (!dc) return;
    CWaitCursor wait;
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    int offX = dc->GetDeviceCaps(PHYSICALOFFSETX), offY = dc->GetDeviceCaps(PHYSICALOFFSETY);
    const float calX = g_pPrintManager ? g_pPrintManager->GetPrintOffsetX() : 0;
    const float calY = g_pPrintManager ? g_pPrintManager->GetPrintOffsetY() : 0;
    // A value of 0 means no correction; otherwise the shift is the value less 10, in millimetres.
    // At 600 dpi a 12 gives 2 x 600 / 25.4 + 0.5, truncated to 47 pixels, and as the offset is
    // subtracted below, the drawing moves left by that much.
    if (calX != 0) offX += int((double(calX) - 10) * dpiX / 25.4 + 0.5);
    if (calY != 0) offY += int((double(calY) - 10) * dpiY / 25.4 + 0.5);
    HDC hdc = dc->GetSafeHdc();
    DOCINFO di{sizeof(DOCINFO), "Doc", nullptr, "BMP", 0};
    // Every exit after this call has to pass SpoolerEndJob, with FALSE if the job did not
    // complete. AbortDoc is needed only once StartDoc has succeeded.
    SpoolerBeginJob();
    if (::StartDoc(hdc, &di) <= 0) {
        SpoolerEndJob(FALSE);
        return;
    }
    if (::StartPage(hdc) <= 0) {
        ::AbortDoc(hdc);
        SpoolerEndJob(FALSE);
        return;
    }
    // Lengths typed or read may be of any size: they are held within a kilometre, and an edge
    // beyond the page is drawn just beyond it, so that what lies on the page is what the values
    // put there.
    auto tenths = [](float cm) {
        const double v = double(cm) * 100;
        return v != v ? 0L : long(std::clamp(v, -1e7, 1e7));
    };
    const long L = tenths(m_fLeftMargin), T = tenths(m_fTopMargin), w = tenths(m_fPrintWidth),
               h = tenths(m_fPrintHeight), gx = tenths(m_fColumnGap), gy = tenths(m_fRowGap), fx = tenths(m_fFoldLeft),
               fy = tenths(m_fFoldTop);
    const long maxX = dc->GetDeviceCaps(HORZRES) + 16, maxY = dc->GetDeviceCaps(VERTRES) + 16;
    auto edge = [](double v, long fold, long most) {
        if (v > -1e15 && v < 1e15) return std::clamp(std::lround(v) + fold, -16L, most);
        return v < 0 ? -16L : most;
    };
    const HGDIOBJ oldPen = dc->SelectObject(::GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = dc->SelectObject(::GetStockObject(LTGRAY_BRUSH));
    // One page: positions beyond it are clipped, so a typed count of thousands draws no more.
    const int rows = std::min(m_nRows, 1000), columns = std::min(m_nColumns, 1000);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Neighbouring positions are one size plus one gap apart. With a left margin of 100, a
            // width of 900 and a gap of 50, the third column starts at 100 + 2 x 950 = 2000 tenths
            // of a millimetre, 20 cm from the paper's edge.
            const double px = double(L) + double(c) * double(w + gx), py = double(T) + double(r) * double(h + gy);
            // There are 254 tenths of a millimetre to the inch, so 2000 at 300 dpi is about 2362
            // pixels. The device's origin is the corner of the printable area, not of the paper,
            // hence the offset is taken off.
            const double x = px * dpiX / 254 - offX, y = py * dpiY / 254 - offY;
            const double wd = double(w) * dpiX / 254, hd = double(h) * dpiY / 254;
            const long foldX = long(double(fx) * dpiX / 254 + 0.5), foldY = long(double(fy) * dpiY / 254 + 0.5);
            // The fold moves only the left and top edges inwards; right and bottom are counted
            // from the unfolded corner. A fold of 1 cm at 300 dpi makes the rectangle 118 pixels
            // narrower.
            const long left = edge(x, foldX, maxX), top = edge(y, foldY, maxY);
            const long right = edge(x + wd, 0, maxX), bottom = edge(y + hd, 0, maxY);
            dc->Rectangle(int(left), int(top), int(right), int(bottom));
        }
    // The earlier pen and brush go back in before the device context is deleted; the stock objects
    // themselves need no deleting.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    if (::EndPage(hdc) < 0) {
        ::AbortDoc(hdc);
        SpoolerEndJob(FALSE);
        return;
    }
    const bool ended = ::EndDoc(hdc) > 0;
    SpoolerEndJob(ended);
}
