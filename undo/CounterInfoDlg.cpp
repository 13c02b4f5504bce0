#include "undo/CounterInfoDlg.h"

#include "drawing/DrawTextRendering.h"
#include "editor/FontPanel.h"
#include "editor/TemplatesView.h"
#include "platform/user/CommonControls.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "specials/CharCounter.h"
#include "specials/DateCounter.h"
#include "specials/DoubleCounter.h"
#include "specials/DrawCounter.h"
#include "specials/IntCounter.h"
#include "ui/ColorPopup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

IMPLEMENT_DYNCREATE(CCounterInfoDlg, CDialog)

BEGIN_MESSAGE_MAP(CCounterInfoDlg, CDialog)
    ON_EN_CHANGE(IDC_FP_TEXT, OnChangeText)
    ON_BN_CLICKED(IDC_FP_STYLE_BOLD, OnBold)
    ON_BN_CLICKED(IDC_FP_STYLE_ITALIC, OnItalic)
    ON_BN_CLICKED(IDC_FP_STYLE_UNDERLINE, OnUnderline)
    ON_BN_CLICKED(IDC_FP_PREVIEW, OnPreview)
    ON_BN_CLICKED(IDC_FP_JUSTIFIED, OnJustified)
    ON_CBN_SELCHANGE(IDC_FP_FACE, OnSelchangeFace)
    ON_CBN_SELCHANGE(IDC_FP_SIZE, OnSelchangeSize)
    ON_CBN_EDITCHANGE(IDC_FP_SIZE, OnEditchangeSize)
    ON_CBN_SELCHANGE(IDC_FP_HALIGN, OnSelchangeHAlign)
    ON_CBN_SELCHANGE(IDC_FP_VALIGN, OnSelchangeVAlign)
    ON_EN_CHANGE(IDC_FP_ROTATION, OnChangeRotation)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FP_EFFECT_NONE, IDC_FP_STRIKE_DOUBLE, OnEffectButton)
    ON_CBN_SELCHANGE(IDC_CI_FORMAT, OnSelchangeFormat)
    ON_EN_CHANGE(IDC_CI_START, OnChangeStart)
    ON_CBN_SELCHANGE(IDC_CI_LETTER, OnSelchangeLetter)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_CI_DATE, OnDateChange)
    ON_EN_CHANGE(IDC_CI_STEP, OnChangeStep)
    ON_EN_UPDATE(IDC_CI_STEP, OnUpdateStep)
    ON_NOTIFY(UDN_DELTAPOS, IDC_CI_STEP_SPIN, OnDeltaposStep)
    ON_NOTIFY(UDN_DELTAPOS, IDC_CI_START_SPIN, OnDeltaposStart)
END_MESSAGE_MAP()

const char* const CCounterInfoDlg::kMarker = "<Zähler>";

namespace {

// Positions in the text edit count characters; texts are UTF-8.
int CharCount(const std::string& s)
{
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The byte offset of a character index; the length for an index past the end.
size_t ByteOffset(const std::string& s, int nChar)
{
    if (nChar <= 0) return 0;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (((unsigned char)s[i] & 0xC0) == 0x80) continue;
        if (n++ == nChar) return i;
    }
    return s.size();
}

// The leading decimal number of a text ("0.25", "0,25"); 0 when it has none.
double LeadingDecimal(const CString& text)
{
    std::string s = text.str();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::string num;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++];
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        num += '.';
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++];
    }
    if (num.empty() || num == ".") return 0;
    double v = 0;
    std::from_chars(num.data(), num.data() + num.size(), v);
    return v;
}

CString FixedDecimals(double value, int nDecimals)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, nDecimals);
    return CString(std::string(buf, res.ptr));
}

int Factor(int nDecimals) { return nDecimals == 1 ? 10 : nDecimals == 2 ? 100 : 1000; }

void MoveTo(CWnd& wnd, int x, int y)
{
    if (wnd.GetSafeHwnd()) wnd.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CRect RectIn(CWnd* pParent, CWnd& wnd)
{
    CRect r;
    wnd.GetWindowRect(&r);
    pParent->ScreenToClient(&r);
    return r;
}

} // namespace

CCounterInfoDlg::CCounterInfoDlg() : CDialog(IDD_COUNTER_INFO, nullptr) {}

CCounterInfoDlg::CCounterInfoDlg(CDrawCounter* pObject, CTemplatesView* pView)
    : CDialog(IDD_COUNTER_INFO, pView), m_pObject(pObject), m_pView(pView)
{
    if (m_pObject) m_nJustified = m_pObject->IsJustified() ? 1 : 0;
}

CCounterInfoDlg::~CCounterInfoDlg() = default;

CCounterInfoDlg::Kind CCounterInfoDlg::GetKind() const
{
    CCounterItem* item = m_pObject ? m_pObject->GetCounterItem() : nullptr;
    if (!item) return Kind::None;
    switch (item->GetKind()) {
    case CCounterItem::kInteger: return Kind::Integer;
    case CCounterItem::kDecimal: return Kind::Decimal;
    case CCounterItem::kLetter: return Kind::Letter;
    case CCounterItem::kDate: return Kind::Date;
    }
    return Kind::None;
}

int CCounterInfoDlg::Decimals() const
{
    CCounterItem* item = m_pObject ? m_pObject->GetCounterItem() : nullptr;
    return std::clamp(item ? item->GetFormatType() + 1 : 1, 1, 3);
}

void CCounterInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CI_LETTER, m_letterBox);
    DDX_Control(pDX, IDC_CI_START_SPIN, m_startSpin);
    DDX_Control(pDX, IDC_FP_TEXT, m_textEdit);
    DDX_Control(pDX, IDC_CI_START, m_startEdit);
    DDX_Control(pDX, IDC_CI_STEP, m_stepEdit);
    DDX_Control(pDX, IDC_CI_STEP_SPIN, m_stepSpin);
    DDX_Control(pDX, IDC_CI_FORMAT, m_formatBox);
    DDX_Control(pDX, IDC_FP_ROTATION, m_rotationBox);
    DDX_Control(pDX, IDC_FP_ROTATION_SPIN, m_rotationSpin);
    DDX_Control(pDX, IDC_FP_VALIGN, m_vAlignBox);
    DDX_Control(pDX, IDC_FP_HALIGN, m_hAlignBox);
    DDX_Control(pDX, IDC_FP_COLOR, m_colorPicker);
    DDX_Control(pDX, IDC_FP_SIZE, m_sizeBox);
    DDX_Control(pDX, IDC_FP_FACE, m_faceBox);
    DDX_Control(pDX, IDC_CI_DATE, m_datePicker);
    DDX_Text(pDX, IDC_FP_TEXT, m_strText);
    DDX_Check(pDX, IDC_FP_STYLE_BOLD, m_nBold);
    DDX_Check(pDX, IDC_FP_STYLE_ITALIC, m_nItalic);
    DDX_Check(pDX, IDC_FP_STYLE_UNDERLINE, m_nUnderline);
    DDX_Check(pDX, IDC_FP_PREVIEW, m_nPreview);
    DDX_CBString(pDX, IDC_FP_SIZE, m_strSize);
    DDV_MaxChars(pDX, m_strSize, 3);
    DDX_Text(pDX, IDC_FP_ROTATION, m_nRotation);
    DDV_MinMaxInt(pDX, m_nRotation, 0, 3599);
    DDX_Check(pDX, IDC_FP_JUSTIFIED, m_nJustified);
}

void CCounterInfoDlg::FillFormats(Kind kind)
{
    m_formatBox.ResetContent();
    struct Entry
    {
        UINT nString;
        int nType;
    };
    static const Entry integer[] = {{IDS_COUNTER_FMT_ARABIC, 0}, {IDS_COUNTER_FMT_ROMAN, 1}};
    static const Entry date[] = {{IDS_COUNTER_FMT_DDMMYY, 0},
                                 {IDS_COUNTER_FMT_DDMMYYYY, 1},
                                 {IDS_COUNTER_FMT_MMDDYY, 2},
                                 {IDS_COUNTER_FMT_MMDDYYYY, 3}};
    static const Entry decimal[] = {
        {IDS_COUNTER_FMT_1DIGIT, 0}, {IDS_COUNTER_FMT_2DIGITS, 1}, {IDS_COUNTER_FMT_3DIGITS, 2}};
    static const Entry letter[] = {{IDS_COUNTER_FMT_UPPER, 0}, {IDS_COUNTER_FMT_LOWER, 1}};
    const Entry* first = nullptr;
    int count = 0;
    switch (kind) {
    case Kind::Integer: first = integer, count = 2; break;
    case Kind::Date: first = date, count = 4; break;
    case Kind::Decimal: first = decimal, count = 3; break;
    case Kind::Letter: first = letter, count = 2; break;
    case Kind::None: break;
    }
    const int type = m_pObject->GetCounterItem() ? m_pObject->GetCounterItem()->GetFormatType() : -1;
    for (int i = 0; i < count; ++i) {
        CString text;
        text.LoadString(first[i].nString);
        const int index = m_formatBox.AddString(text);
        m_formatBox.SetItemData(index, (DWORD_PTR)first[i].nType);
        if (first[i].nType == type) m_formatBox.SetCurSel(index);
    }
}

BOOL CCounterInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CFontPanel::FillFaces(m_faceBox);
    CFontPanel::FillSizes(m_sizeBox);
    if (!m_pObject) {
        UpdateData(FALSE);
        return TRUE;
    }
    const Kind kind = GetKind();
    FillFormats(kind);

    const LOGFONT lf = m_pObject->GetLogFont();
    m_strSize = CString(std::to_string(CFontPanel::MeasurePoints(lf)));
    CFontPanel::SelectFace(m_faceBox, lf);
    m_nBold = lf.lfWeight == 700 ? 1 : 0;
    m_nItalic = lf.lfItalic ? 1 : 0;
    m_nUnderline = lf.lfUnderline ? 1 : 0;
    CFontPanel::CheckEffects(this, m_pObject->GetTextEffect());

    m_colorPicker.SetColor(m_pObject->GetFillColor());
    m_nVAlign = m_pObject->GetVAlign();
    m_nHAlign = m_pObject->GetHAlign();
    CFontPanel::FillAlignments(m_hAlignBox, m_nHAlign, m_vAlignBox, m_nVAlign);

    m_initialFont = lf;
    m_nRotation = lf.lfEscapement;
    m_rotationSpin.SetBuddy(&m_rotationBox);
    m_rotationSpin.SetRange32(0, 3599);

    ArrangeCounterControls(kind);
    ShowStepAndStart(kind);

    // The fixed text with the marker at the counter position.
    const std::string fixed = m_pObject->GetText().str();
    const int chars = CharCount(fixed);
    const int pos = std::clamp(m_pObject->GetCounterPos(), 0, chars);
    const size_t at = ByteOffset(fixed, pos);
    m_strText = CString(fixed.substr(0, at) + kMarker + fixed.substr(at));
    m_textEdit.SetProtectedText(kMarker);
    m_textEdit.SetProtectedPos(pos);

    UpdateData(FALSE);
    CFontPanel::ShowSizeText(m_sizeBox, m_strSize);
    LayOut(kind);
    m_bReady = true;
    return TRUE;
}

void CCounterInfoDlg::OnOK()
{
    if (m_bColorDialogOpen) return;
    CDialog::OnOK();
}

void CCounterInfoDlg::ArrangeCounterControls(Kind kind)
{
    const bool letter = kind == Kind::Letter, date = kind == Kind::Date;
    const bool number = kind == Kind::Integer || kind == Kind::Decimal;
    m_letterBox.ShowWindow(letter ? SW_SHOW : SW_HIDE);
    m_datePicker.ShowWindow(date ? SW_SHOW : SW_HIDE);
    m_startEdit.ShowWindow(number ? SW_SHOW : SW_HIDE);
    m_startSpin.ShowWindow(number ? SW_SHOW : SW_HIDE);
    if (kind == Kind::Decimal) {
        // The spins count in hundredths (or tenths, thousandths); the dialog writes the edits.
        m_startEdit.SetReadOnly(TRUE);
        m_stepEdit.SetReadOnly(TRUE);
        m_startSpin.SetBuddy(nullptr);
        m_stepSpin.SetBuddy(nullptr);
    } else {
        m_stepSpin.SetBuddy(&m_stepEdit);
        if (kind == Kind::Integer) {
            m_startSpin.SetBuddy(&m_startEdit);
            m_startSpin.SetRange32(0, 100000);
        }
    }
}

void CCounterInfoDlg::ShowStepAndStart(Kind kind)
{
    CCounterItem* item = m_pObject->GetCounterItem();
    CString step;
    switch (kind) {
    case Kind::Integer: {
        auto* c = static_cast<CIntCounter*>(item);
        m_stepSpin.SetRange32(0, 10000);
        m_stepSpin.SetPos32(c->GetStep());
        step.Format("%d", c->GetStep());
        m_startEdit.SetWindowText(CString(std::to_string(c->GetStartValue())));
        break;
    }
    case Kind::Letter: {
        auto* c = static_cast<CCharCounter*>(item);
        m_stepSpin.SetRange32(0, 10);
        m_stepSpin.SetPos32(c->GetStep());
        step.Format("%d", c->GetStep());
        m_letterBox.ResetContent();
        int start = c->GetStartValue();
        if (start >= 'A' && start <= 'Z') start += 'a' - 'A';
        for (int ch = 'a'; ch <= 'z'; ++ch) {
            CString s;
            s.Format("%c", ch);
            const int index = m_letterBox.AddString(s);
            m_letterBox.SetItemData(index, (DWORD_PTR)ch);
            if (ch == start) m_letterBox.SetCurSel(index);
        }
        break;
    }
    case Kind::Date: {
        auto* c = static_cast<CDateCounter*>(item);
        m_stepSpin.SetRange32(0, 1000);
        m_stepSpin.SetPos32(c->GetStep());
        step.Format("%d", c->GetStep());
        SYSTEMTIME st{};
        if (c->GetCurrentDate().GetAsSystemTime(st)) m_datePicker.SetTime(&st);
        break;
    }
    case Kind::Decimal: {
        auto* c = static_cast<CDoubleCounter*>(item);
        const int decimals = Decimals(), factor = Factor(decimals);
        m_stepSpin.SetRange32(0, 10 * factor);
        m_stepSpin.SetPos32((int)(c->GetStep() * factor));
        step = FixedDecimals(c->GetStep(), decimals);
        m_startEdit.SetWindowText(FixedDecimals(c->GetStartValue(), decimals));
        m_startSpin.SetRange32(0, 10 * factor);
        m_startSpin.SetPos32((int)(c->GetStartValue() * factor));
        break;
    }
    case Kind::None: return;
    }
    m_stepEdit.SetWindowText(step);
}

// The step row lines up under the start row; the letter list takes the start edit's place; the
// two labels end at one right edge.
void CCounterInfoDlg::LayOut(Kind kind)
{
    const CRect start = RectIn(this, m_startEdit);
    const CRect step = RectIn(this, m_stepEdit);
    MoveTo(m_stepEdit, start.left, step.top);
    const CRect movedStep = RectIn(this, m_stepEdit);
    MoveTo(m_stepSpin, movedStep.right, movedStep.top);
    if (kind == Kind::Integer || kind == Kind::Decimal) MoveTo(m_startSpin, start.right, start.top);
    if (kind == Kind::Letter) MoveTo(m_letterBox, start.left, start.top);
    CWnd* startLabel = GetDlgItem(IDC_CI_START_LABEL);
    CWnd* stepLabel = GetDlgItem(IDC_CI_STEP_LABEL);
    if (startLabel && stepLabel) {
        const CRect a = RectIn(this, *startLabel);
        const CRect b = RectIn(this, *stepLabel);
        MoveTo(*stepLabel, a.right - b.Width(), b.top);
    }
}

void CCounterInfoDlg::Redraw()
{
    if (m_nPreview && m_pView && m_pObject && m_pView->GetSafeHwnd()) m_pView->InvalidateObject(m_pObject);
}

// The counter position is where the marker edit keeps its marker. A text without the marker there
// (set other than by typing) is taken only when it holds the marker elsewhere; without any the
// object keeps its last fixed text and position.
void CCounterInfoDlg::OnChangeText()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    const std::string text = m_strText.str();
    const std::string marker = kMarker;
    int pos = m_textEdit.GetProtectedPos();
    size_t at = ByteOffset(text, pos);
    if (pos < 0 || text.compare(at, marker.size(), marker) != 0) {
        at = text.find(marker);
        if (at == std::string::npos) return;
        pos = CharCount(text.substr(0, at));
        m_textEdit.SetProtectedPos(pos);
    }
    m_pObject->SetCounterPos(pos);
    m_pObject->SetText(CString(text.substr(0, at) + text.substr(at + marker.size())));
    Redraw();
}

void CCounterInfoDlg::OnEffectButton(UINT nId)
{
    if (!Ready()) return;
    bool bEffect = false;
    for (const auto& b : CFontPanel::kEffectButtons) bEffect |= b.nId == (int)nId;
    if (!bEffect) return;
    m_pObject->SetTextEffect(CFontPanel::ApplyEffectButton(m_pObject->GetTextEffect(), (int)nId));
    Redraw();
}

void CCounterInfoDlg::OnBold()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    m_pObject->SetBold(m_nBold == 1);
    Redraw();
}

void CCounterInfoDlg::OnItalic()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    m_pObject->SetItalic(m_nItalic == 1);
    Redraw();
}

void CCounterInfoDlg::OnUnderline()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    m_pObject->SetUnderline(m_nUnderline == 1);
    Redraw();
}

void CCounterInfoDlg::OnSelchangeFace()
{
    if (!Ready()) return;
    const int sel = m_faceBox.GetCurSel();
    if (sel < 0) return;
    CString name;
    m_faceBox.GetLBText(sel, name);
    m_pObject->SetFontFaceName(name);
    Redraw();
}

void CCounterInfoDlg::ApplySizeText(const CString& strSize)
{
    m_pObject->SetFontHeight(CFontPanel::HeightOfSizeText(strSize));
    Redraw();
}

void CCounterInfoDlg::OnSelchangeSize()
{
    if (!Ready()) return;
    const int sel = m_sizeBox.GetCurSel();
    if (sel < 0) return;
    CString size;
    m_sizeBox.GetLBText(sel, size);
    ApplySizeText(size);
}

void CCounterInfoDlg::OnEditchangeSize()
{
    if (!Ready()) return;
    CString size;
    m_sizeBox.GetWindowText(size);
    ApplySizeText(size);
}

void CCounterInfoDlg::OnSelchangeHAlign()
{
    if (!Ready()) return;
    m_nHAlign = CFontPanel::SelectedHAlign(m_hAlignBox, m_nHAlign);
    m_pObject->SetHAlign(m_nHAlign);
    Redraw();
}

void CCounterInfoDlg::OnSelchangeVAlign()
{
    if (!Ready()) return;
    m_nVAlign = CFontPanel::SelectedVAlign(m_vAlignBox, m_nVAlign);
    m_pObject->SetVAlign(m_nVAlign);
    Redraw();
}

LRESULT CCounterInfoDlg::OnColorSelected(WPARAM, LPARAM)
{
    if (Ready()) {
        m_pObject->SetFillColor(m_colorPicker.GetColor());
        Redraw();
    }
    return 1;
}

void CCounterInfoDlg::OnPreview()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    Redraw();
}

void CCounterInfoDlg::OnChangeRotation()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    // Rotation and "Angepasst" reach the object only while the preview shows them.
    if (!m_nPreview || !m_pView || !m_pView->GetSafeHwnd()) return;
    m_pView->InvalidateObject(m_pObject);
    m_pObject->SetAngle(m_nRotation);
    m_pView->InvalidateObject(m_pObject);
}

void CCounterInfoDlg::OnJustified()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    if (!m_nPreview || !m_pView || !m_pView->GetSafeHwnd()) return;
    m_pView->InvalidateObject(m_pObject);
    m_pObject->SetJustified(m_nJustified != 0);
    m_pView->InvalidateObject(m_pObject);
}

// ---- the counter item ----------------------------------------------------------------------------------

void CCounterInfoDlg::OnSelchangeFormat()
{
    CCounterItem* item = Ready() ? m_pObject->GetCounterItem() : nullptr;
    if (!item) return;
    const int sel = m_formatBox.GetCurSel();
    if (sel < 0) return;
    const int oldType = item->GetFormatType();
    const int newType = (int)m_formatBox.GetItemData(sel);
    item->SetFormatType(newType);
    Redraw();
    if (GetKind() != Kind::Decimal) return;
    const int diff = newType - oldType;
    const int range = 10 * Factor(Decimals());
    for (CSpinButtonCtrl* spin : {&m_stepSpin, &m_startSpin}) {
        int pos = spin->GetPos32();
        if (diff > 0)
            pos *= diff == 1 ? 10 : 100;
        else if (diff < 0)
            pos /= diff == -1 ? 10 : 100;
        spin->SetRange32(0, range);
        spin->SetPos32(pos);
    }
}

void CCounterInfoDlg::OnChangeStart()
{
    CCounterItem* item = Ready() ? m_pObject->GetCounterItem() : nullptr;
    if (!item) return;
    CString text;
    m_startEdit.GetWindowText(text);
    if (text.IsEmpty()) return;
    switch (GetKind()) {
    case Kind::Decimal: {
        auto* c = static_cast<CDoubleCounter*>(item);
        c->SetStartValue(LeadingDecimal(text));
        c->SetCurrentValue(LeadingDecimal(text));
        break;
    }
    case Kind::Integer: {
        auto* c = static_cast<CIntCounter*>(item);
        c->SetStartValue(TextRendering::LeadingInteger(text));
        c->SetCurrentValue(TextRendering::LeadingInteger(text));
        break;
    }
    case Kind::Letter: {
        auto* c = static_cast<CCharCounter*>(item);
        c->SetStartValue((BYTE)text[0]);
        c->SetCurrentValue((BYTE)text[0]);
        break;
    }
    default: return;
    }
    Redraw();
}

void CCounterInfoDlg::OnSelchangeLetter()
{
    CCounterItem* item = Ready() ? m_pObject->GetCounterItem() : nullptr;
    if (!item || GetKind() != Kind::Letter) return;
    const int sel = m_letterBox.GetCurSel();
    if (sel < 0) return;
    const BYTE letter = (BYTE)m_letterBox.GetItemData(sel);
    auto* c = static_cast<CCharCounter*>(item);
    c->SetStartValue(letter);
    c->SetCurrentValue(letter);
    Redraw();
}

void CCounterInfoDlg::OnDateChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CCounterItem* item = Ready() ? m_pObject->GetCounterItem() : nullptr;
    if (!item || GetKind() != Kind::Date) return;
    SYSTEMTIME st{};
    if (m_datePicker.GetTime(&st) != GDT_VALID) return;
    const COleDateTime date(st);
    auto* c = static_cast<CDateCounter*>(item);
    c->SetStartDate(date);
    c->SetCurrentDate(date);
    Redraw();
}

void CCounterInfoDlg::OnChangeStep()
{
    CCounterItem* item = Ready() ? m_pObject->GetCounterItem() : nullptr;
    if (!item) return;
    CString text;
    m_stepEdit.GetWindowText(text);
    if (text.IsEmpty()) return;
    const int n = TextRendering::LeadingInteger(text);
    switch (GetKind()) {
    case Kind::Decimal: static_cast<CDoubleCounter*>(item)->SetStep(LeadingDecimal(text)); break;
    case Kind::Integer: static_cast<CIntCounter*>(item)->SetStep(n); break;
    case Kind::Letter: static_cast<CCharCounter*>(item)->SetStep(n); break;
    case Kind::Date: static_cast<CDateCounter*>(item)->SetStep(n); break;
    case Kind::None: return;
    }
    Redraw();
}

void CCounterInfoDlg::OnUpdateStep()
{
    CCounterItem* item = Ready() ? m_pObject->GetCounterItem() : nullptr;
    if (!item || GetKind() != Kind::Decimal) return;
    CString text;
    m_stepEdit.GetWindowText(text);
    static_cast<CDoubleCounter*>(item)->SetStep(LeadingDecimal(text));
}

void CCounterInfoDlg::ShowSpinStep(CSpinButtonCtrl& spin, int nEditId, NMHDR* pNMHDR)
{
    if (!Ready() || GetKind() != Kind::Decimal) return;
    auto* nm = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    int lo = 0, hi = 0;
    spin.GetRange32(lo, hi);
    const int next = std::clamp(nm->iPos + nm->iDelta, std::min(lo, hi), std::max(lo, hi));
    const int decimals = Decimals();
    SetDlgItemText(nEditId, FixedDecimals((double)next / Factor(decimals), decimals));
}

void CCounterInfoDlg::OnDeltaposStep(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    ShowSpinStep(m_stepSpin, IDC_CI_STEP, pNMHDR);
}

void CCounterInfoDlg::OnDeltaposStart(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    ShowSpinStep(m_startSpin, IDC_CI_START, pNMHDR);
}
