/*
 * Edits a counter object: its fixed text, number format, start value and step. InitOwnControls
 * loads the controls from the counter item, and the handlers write edits straight back to the
 * object. The fixed text is shown with a marker at the counter's position, which is cut out again
 * before storing. The kind of item decides which controls show and which class a handler casts to.
 * Decimal counters differ: their spins hold whole numbers scaled by 10, 100 or 1000, and the
 * dialog turns these into the edit texts, whose change handlers update the item.
 */
#include "undo/CounterInfoDlg.h"

#include "drawing/DrawTextRendering.h"
#include "editor/FontPanel.h"
#include "editor/TemplatesView.h"
#include "platform/user/CommonControls.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/DateCounter.h"
#include "specials/counter/DoubleCounter.h"
#include "specials/counter/DrawCounter.h"
#include "specials/counter/IntCounter.h"
#include "ui/ColorPopup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

IMPLEMENT_DYNCREATE(CCounterInfoDlg, CTextAttributesDlg)

BEGIN_MESSAGE_MAP(CCounterInfoDlg, CTextAttributesDlg)
    ON_EN_CHANGE(IDC_FP_TEXT, OnChangeText)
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
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so the marker counts as 8 characters though
    // it takes 9 bytes.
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
        // Only lead bytes advance the count, so a cut never splits a character: in "äb" index 1
        // gives byte 2.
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
    // A comma becomes a point because from_chars accepts only the point: "1,5 mm" gives 1.5. A
    // sign is not read, so "-5" gives 0.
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
    // to_chars ignores the locale, so the text has a point everywhere; 0.5 with 2 decimals gives
    // "0.50".
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, nDecimals);
    return CString(std::string(buf, res.ptr));
}

// Spin steps per whole unit; 3, like any other count besides 1 and 2, gives 1000.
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

CCounterInfoDlg::CCounterInfoDlg() : CTextAttributesDlg(IDD_COUNTER_INFO, nullptr, nullptr) {}

CCounterInfoDlg::CCounterInfoDlg(CDrawCounter* pObject, CTemplatesView* pView)
    : CTextAttributesDlg(IDD_COUNTER_INFO, pObject, pView), m_pCounter(pObject)
{
    if (m_pCounter) m_nJustified = m_pCounter->IsJustified() ? 1 : 0;
}

CCounterInfoDlg::~CCounterInfoDlg() = default;

CTextInfo* CCounterInfoDlg::Attributes() const { return m_pCounter ? &m_pCounter->GetTextInfo() : nullptr; }

void CCounterInfoDlg::SetJustified(bool bJustified) { m_pCounter->SetJustified(bJustified); }

// The handlers rely on this before each static_cast to an item class; no counter or no item gives
// None.
CCounterInfoDlg::Kind CCounterInfoDlg::GetKind() const
{
    CCounterItem* item = m_pCounter ? m_pCounter->GetCounterItem() : nullptr;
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
    CCounterItem* item = m_pCounter ? m_pCounter->GetCounterItem() : nullptr;
    // Format types 0, 1 and 2 mean 1, 2 and 3 decimals. The clamp keeps Factor and the display
    // within that range for other types.
    return std::clamp(item ? item->GetFormatType() + 1 : 1, 1, 3);
}

void CCounterInfoDlg::ExchangeOwnFields(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_CI_LETTER, m_letterBox);
    DDX_Control(pDX, IDC_CI_START_SPIN, m_startSpin);
    DDX_Control(pDX, IDC_FP_TEXT, m_textEdit);
    DDX_Control(pDX, IDC_CI_START, m_startEdit);
    DDX_Control(pDX, IDC_CI_STEP, m_stepEdit);
    DDX_Control(pDX, IDC_CI_STEP_SPIN, m_stepSpin);
    DDX_Control(pDX, IDC_CI_FORMAT, m_formatBox);
    DDX_Control(pDX, IDC_CI_DATE, m_datePicker);
    DDX_Text(pDX, IDC_FP_TEXT, m_strText);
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
    // -1 matches no entry, so without an item no format is selected.
    const int type = m_pCounter->GetCounterItem() ? m_pCounter->GetCounterItem()->GetFormatType() : -1;
    for (int i = 0; i < count; ++i) {
        CString text;
        text.LoadString(first[i].nString);
        const int index = m_formatBox.AddString(text);
        // The type is stored with the row, so OnSelchangeFormat can read it without knowing the
        // row order.
        m_formatBox.SetItemData(index, (DWORD_PTR)first[i].nType);
        if (first[i].nType == type) m_formatBox.SetCurSel(index);
    }
}

void CCounterInfoDlg::InitOwnControls()
{
    if (!m_pCounter) return;
    const Kind kind = GetKind();
    FillFormats(kind);
    ArrangeCounterControls(kind);
    ShowStepAndStart(kind);

    // The fixed text with the marker at the counter position.
    const std::string fixed = m_pCounter->GetText().str();
    const int chars = CharCount(fixed);
    // A stored position past the end of the text is pulled back to the end, so the marker has a
    // place.
    const int pos = std::clamp(m_pCounter->GetCounterPos(), 0, chars);
    const size_t at = ByteOffset(fixed, pos);
    // With the text "No. /A" and position 4 the edit shows "No. <Zähler>/A".
    m_strText = CString(fixed.substr(0, at) + kMarker + fixed.substr(at));
    m_textEdit.SetProtectedText(kMarker);
    m_textEdit.SetProtectedPos(pos);
    LayOut(kind);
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
        // Without a buddy a spin cannot write its raw position, such as 25 for 0.25, into the
        // edit.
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
    CCounterItem* item = m_pCounter->GetCounterItem();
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
        // The list holds small letters only, so a capital start is folded to find its row: 'C'
        // (67) plus 32 selects 'c' (99).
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
        // A step of 0.25 with 2 decimals has factor 100: the spin stands at 25 in a range of 0 to
        // 1000, which is 0 to 10, and the edit shows 0.25.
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
    // Measured again after the move, because the spin must touch the edit's new right edge.
    const CRect movedStep = RectIn(this, m_stepEdit);
    MoveTo(m_stepSpin, movedStep.right, movedStep.top);
    if (kind == Kind::Integer || kind == Kind::Decimal) MoveTo(m_startSpin, start.right, start.top);
    if (kind == Kind::Letter) MoveTo(m_letterBox, start.left, start.top);
    CWnd* startLabel = GetDlgItem(IDC_CI_START_LABEL);
    CWnd* stepLabel = GetDlgItem(IDC_CI_STEP_LABEL);
    if (startLabel && stepLabel) {
        const CRect a = RectIn(this, *startLabel);
        const CRect b = RectIn(this, *stepLabel);
        // Right edges meet: a start label ending at 100 and a step label 40 wide put the step
        // label at 60.
        MoveTo(*stepLabel, a.right - b.Width(), b.top);
    }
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
    // ByteOffset never goes past the end of the text, so compare gets a valid offset even for a
    // position that is too large.
    if (pos < 0 || text.compare(at, marker.size(), marker) != 0) {
        at = text.find(marker);
        if (at == std::string::npos) return;
        // find gives bytes but positions count characters: in "Größe <Zähler>" the marker is at
        // byte 8, character 6.
        pos = CharCount(text.substr(0, at));
        m_textEdit.SetProtectedPos(pos);
    }
    m_pCounter->SetCounterPos(pos);
    // The marker is cut out by its byte length, 9, not its 8 characters; leaving it in would store
    // it as fixed text.
    m_pCounter->SetText(CString(text.substr(0, at) + text.substr(at + marker.size())));
    Redraw();
}

// ---- the counter item ----------------------------------------------------------------------------------

void CCounterInfoDlg::OnSelchangeFormat()
{
    CCounterItem* item = Ready() ? m_pCounter->GetCounterItem() : nullptr;
    if (!item) return;
    const int sel = m_formatBox.GetCurSel();
    if (sel < 0) return;
    // Read before the change; the spin positions below are rescaled by the difference.
    const int oldType = item->GetFormatType();
    const int newType = (int)m_formatBox.GetItemData(sel);
    item->SetFormatType(newType);
    Redraw();
    if (GetKind() != Kind::Decimal) return;
    const int diff = newType - oldType;
    // Decimals already sees the new type here.
    const int range = 10 * Factor(Decimals());
    for (CSpinButtonCtrl* spin : {&m_stepSpin, &m_startSpin}) {
        int pos = spin->GetPos32();
        // One more decimal turns position 5 (0.5) into 50 (0.50). Fewer decimals cut digits off:
        // from 3 to 1, position 250 (0.250) becomes 2 (0.2).
        if (diff > 0)
            pos *= diff == 1 ? 10 : 100;
        else if (diff < 0)
            pos /= diff == -1 ? 10 : 100;
        // The range is set before the position: going from 1 to 2 decimals, position 100 becomes
        // 1000, which the old range of 0 to 100 would cut back.
        spin->SetRange32(0, range);
        spin->SetPos32(pos);
    }
}

void CCounterInfoDlg::OnChangeStart()
{
    CCounterItem* item = Ready() ? m_pCounter->GetCounterItem() : nullptr;
    if (!item) return;
    CString text;
    m_startEdit.GetWindowText(text);
    // An emptied edit keeps the last start value while a new one is typed.
    if (text.IsEmpty()) return;
    switch (GetKind()) {
    case Kind::Decimal: {
        auto* c = static_cast<CDoubleCounter*>(item);
        // Start and current value change together, so the counter stands at the new start; the
        // other kinds do the same.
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
    CCounterItem* item = Ready() ? m_pCounter->GetCounterItem() : nullptr;
    if (!item || GetKind() != Kind::Letter) return;
    const int sel = m_letterBox.GetCurSel();
    if (sel < 0) return;
    // The letter comes from the item data set in ShowStepAndStart, so it is always a small one.
    const BYTE letter = (BYTE)m_letterBox.GetItemData(sel);
    auto* c = static_cast<CCharCounter*>(item);
    c->SetStartValue(letter);
    c->SetCurrentValue(letter);
    Redraw();
}

void CCounterInfoDlg::OnDateChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CCounterItem* item = Ready() ? m_pCounter->GetCounterItem() : nullptr;
    if (!item || GetKind() != Kind::Date) return;
    SYSTEMTIME st{};
    // A picker with no date chosen gives another result, and the counter keeps its date.
    if (m_datePicker.GetTime(&st) != GDT_VALID) return;
    const COleDateTime date(st);
    auto* c = static_cast<CDateCounter*>(item);
    c->SetStartDate(date);
    c->SetCurrentDate(date);
    Redraw();
}

void CCounterInfoDlg::OnChangeStep()
{
    CCounterItem* item = Ready() ? m_pCounter->GetCounterItem() : nullptr;
    if (!item) return;
    CString text;
    m_stepEdit.GetWindowText(text);
    if (text.IsEmpty()) return;
    const int n = TextRendering::LeadingInteger(text);
    switch (GetKind()) {
    // Decimal steps are parsed apart so that "0,25" keeps its fraction; the other kinds use the
    // whole number n.
    case Kind::Decimal: static_cast<CDoubleCounter*>(item)->SetStep(LeadingDecimal(text)); break;
    case Kind::Integer: static_cast<CIntCounter*>(item)->SetStep(n); break;
    case Kind::Letter: static_cast<CCharCounter*>(item)->SetStep(n); break;
    case Kind::Date: static_cast<CDateCounter*>(item)->SetStep(n); break;
    case Kind::None: return;
    }
    Redraw();
}

// EN_UPDATE arrives before EN_CHANGE, so a decimal step is already stored when OnChangeStep runs;
// the redraw is left to that handler.
void CCounterInfoDlg::OnUpdateStep()
{
    CCounterItem* item = Ready() ? m_pCounter->GetCounterItem() : nullptr;
    if (!item || GetKind() != Kind::Decimal) return;
    CString text;
    m_stepEdit.GetWindowText(text);
    static_cast<CDoubleCounter*>(item)->SetStep(LeadingDecimal(text));
}

// The notification arrives before the spin moves, so the coming position is worked out here as
// iPos plus iDelta. Position 25 with a delta of 1 and 2 decimals writes "0.26". Writing the edit
// raises EN_CHANGE, and OnChangeStep or OnChangeStart then stores the value in the item.
void CCounterInfoDlg::ShowSpinStep(CSpinButtonCtrl& spin, int nEditId, NMHDR* pNMHDR)
{
    if (!Ready() || GetKind() != Kind::Decimal) return;
    auto* nm = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    int lo = 0, hi = 0;
    spin.GetRange32(lo, hi);
    // The range may run either way, hence min and max; at its end the value stays put.
    const int next = std::clamp(nm->iPos + nm->iDelta, std::min(lo, hi), std::max(lo, hi));
    const int decimals = Decimals();
    SetDlgItemText(nEditId, FixedDecimals((double)next / Factor(decimals), decimals));
}

// A result of 0 lets the spin take its new position, so the next click counts on from it. Other
// kinds need nothing more, as ShowSpinStep returns at once for them.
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
