/*
 * Moves values between a dialog's controls and variables, in the direction given by
 * m_bSaveAndValidate: TRUE reads the controls, FALSE fills them. The DDX_ functions fetch their
 * control through PrepareCtrl or PrepareEditCtrl, which remember it as the last one used. The DDV_
 * functions then check the value and rely on that memory, so a check must directly follow the
 * exchange of its control. Failed input shows a message, and Fail returns the focus to the control
 * and throws, which abandons the remaining exchanges.
 */
#include "platform/user/DataExchange.h"

#include "platform/base/MessageBox.h"
#include "platform/user/Controls.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException() { throw new CUserException; }

namespace {

void complain(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION); }

CString windowText(HWND h)
{
    CString s;
    int n = ::GetWindowTextLength(h);
    // n leaves out the terminating zero, for which the string keeps extra room; hence n + 1 in the
    // next call.
    char* b = s.GetBufferSetLength(n);
    ::GetWindowText(h, b, n + 1);
    s.ReleaseBuffer(n);
    return s;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "hö" is the bytes 68 C3 B6
// and counts as 2.
int charCount(const CString& s)
{
    int n = 0;
    for (const char* p = s.GetString(); *p; ++p)
        if (((unsigned char)*p & 0xC0) != 0x80) ++n;
    return n;
}

// Whole numbers with optional blanks around; no other characters.
bool parseInteger(const CString& text, long long& out)
{
    CString t = text;
    t.Trim();
    const char* p = t.GetString();
    if (!*p) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an older error would reject good
    // input.
    errno = 0;
    out = strtoll(p, &end, 10);
    // The whole text must be consumed: "12a" stops at the a and is refused.
    return errno == 0 && end && *end == 0;
}

// German users write the decimal comma; the point is read as well.
bool parseDouble(const CString& text, double& out)
{
    CString t = text;
    t.Trim();
    // Thousands separators are not supported: "1.234,5" becomes "1.234.5" and is refused at the
    // second point, while "1.234" is read as a little over one.
    t.Replace(",", ".");
    const char* p = t.GetString();
    if (!*p) return false;
    char* end = nullptr;
    errno = 0;
    out = strtod(p, &end);
    // strtod also accepts words such as "inf" and "nan"; isfinite keeps them out.
    return errno == 0 && end && *end == 0 && std::isfinite(out);
}

void integerText(CDataExchange* pDX, int nIDC, long long& v, long long lo, long long hi)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long x = 0;
        if (!parseInteger(windowText(h), x) || x < lo || x > hi) {
            complain("Bitte geben Sie eine ganze Zahl ein.");
            pDX->Fail();
        }
        // Reached only with valid input, since Fail throws; the caller's variable keeps its old
        // value otherwise.
        v = x;
    } else {
        CString s;
        s.Format("%lld", v);
        ::SetWindowText(h, s);
    }
}

CString number(double v)
{
    CString s;
    // Fifteen digits hide the rounding of binary fractions: 0.1 appears as 0.1, not
    // 0.10000000000000001.
    s.Format("%.15g", v);
    return s;
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // Recorded even when the control is missing; Fail then skips the focus and only throws.
    m_idLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl) {
        ::SetFocus(m_idLastControl);
        // Selects the whole text, so that typing replaces the wrong entry.
        if (m_bEditLastControl) ::SendMessage(m_idLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An attached control is left alone, so the exchange can run repeatedly without subclassing
    // the window twice.
    if (rControl.m_hWnd) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h || !rControl.SubclassWindow(h)) AfxThrowNotSupportedException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = windowText(h);
    else
        ::SetWindowText(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    long long v = value;
    integerText(pDX, nIDC, v, INT32_MIN, INT32_MAX);
    value = (int)v;
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    long long v = value;
    // Input is limited to 32 bits even where long is wider.
    integerText(pDX, nIDC, v, INT32_MIN, INT32_MAX);
    value = (long)v;
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    long long v = value;
    // The lower bound 0 refuses negative input, which would otherwise wrap to a large number.
    integerText(pDX, nIDC, v, 0, UINT32_MAX);
    value = (UINT)v;
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double x = 0;
        if (!parseDouble(windowText(h), x)) {
            complain("Bitte geben Sie eine Zahl ein.");
            pDX->Fail();
        }
        value = x;
    } else {
        ::SetWindowText(h, number(value));
    }
}

// Floats show six significant digits with the decimal comma ("10,26", not the float's full
// binary expansion); comma and point are both read.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    if (pDX->m_bSaveAndValidate) {
        double v = value;
        // Reading shares the double version with its parsing and message; if that throws, value
        // stays unchanged.
        DDX_Text(pDX, nIDC, v);
        value = (float)v;
        return;
    }
    HWND h = pDX->PrepareEditCtrl(nIDC);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, double(value), std::chars_format::general, 6);
    // to_chars writes no terminating zero, so the length comes from res.ptr. Large values switch
    // to an exponent: 1234567 gives "1,23457e+06".
    CString text(buf, int(res.ptr - buf));
    text.Replace('.', ',');
    ::SetWindowText(h, text);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessage(h, BM_GETCHECK, 0, 0);
    else
        ::SendMessage(h, BM_SETCHECK, (WPARAM)(value < 0 || value > 2 ? 0 : value), 0);
}

// Maps a group of radio buttons to a zero-based index: with the third button checked, value is 2;
// with none, -1.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND first = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = -1;
    int i = 0;
    for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // The next WS_GROUP control starts another group. The first button is exempt because it
        // normally carries that style itself.
        if (h != first && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
        // Other controls between the buttons are passed over without using up an index.
        if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = i;
        } else {
            ::SendMessage(h, BM_SETCHECK, i == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++i;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(h, CB_GETCURSEL, 0, 0);
    else
        ::SendMessage(h, CB_SETCURSEL, (WPARAM)index, 0);
}

static void comboString(CDataExchange* pDX, int nIDC, CString& value, UINT find)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = windowText(h);
        return;
    }
    // -1 searches from the top. CB_FINDSTRING matches prefixes, so "Ab" may select "Abc";
    // DDX_CBStringExact avoids that.
    int i = (int)::SendMessage(h, find, (WPARAM)-1, (LPARAM)value.GetString());
    if (i >= 0)
        ::SendMessage(h, CB_SETCURSEL, (WPARAM)i, 0);
    else
        ::SetWindowText(h, value);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { comboString(pDX, nIDC, value, CB_FINDSTRING); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    comboString(pDX, nIDC, value, CB_FINDSTRINGEXACT);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(h, LB_GETCURSEL, 0, 0);
    else
        ::SendMessage(h, LB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int i = (int)::SendMessage(h, LB_GETCURSEL, 0, 0);
        // Without a selection the result is an empty string, not the previous value.
        value.Empty();
        if (i >= 0) {
            int n = (int)::SendMessage(h, LB_GETTEXTLEN, (WPARAM)i, 0);
            char* b = value.GetBufferSetLength(n);
            ::SendMessage(h, LB_GETTEXT, (WPARAM)i, (LPARAM)b);
            value.ReleaseBuffer(n);
        }
    } else {
        ::SendMessage(h, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)value.GetString());
    }
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessage(h, TBM_GETPOS, 0, 0);
    else
        ::SendMessage(h, TBM_SETPOS, TRUE, value);
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ::GetScrollPos(h, SB_CTL);
    else
        ::SetScrollPos(h, SB_CTL, value, TRUE);
}

// Checks when saving; when filling the dialog it limits typing in the last edit control instead,
// so it belongs right after that control's DDX_Text.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (charCount(value) > nChars) {
            CString s;
            s.Format("Bitte geben Sie höchstens %d Zeichen ein.", nChars);
            complain(s);
            pDX->Fail();
        }
    } else if (pDX->m_idLastControl && pDX->m_bEditLastControl) {
        ::SendMessage(pDX->m_idLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
    }
}

// format must contain two placeholders that fit T, which is why each type has its own wrapper
// below.
template <class T> static void minMax(CDataExchange* pDX, T value, T lo, T hi, const char* format)
{
    if (!pDX->m_bSaveAndValidate || (value >= lo && value <= hi)) return;
    CString s;
    s.Format(format, lo, hi);
    complain(s);
    pDX->Fail();
}

void DDV_MinMaxInt(CDataExchange* pDX, int v, int lo, int hi)
{
    minMax(pDX, v, lo, hi, "Bitte geben Sie eine ganze Zahl zwischen %d und %d ein.");
}
void DDV_MinMaxLong(CDataExchange* pDX, long v, long lo, long hi)
{
    minMax(pDX, v, lo, hi, "Bitte geben Sie eine ganze Zahl zwischen %ld und %ld ein.");
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT v, UINT lo, UINT hi)
{
    minMax(pDX, v, lo, hi, "Bitte geben Sie eine ganze Zahl zwischen %u und %u ein.");
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& v, double lo, double hi)
{
    // Written as "inside the range", so that NaN, for which both comparisons are false, is
    // refused.
    if (!pDX->m_bSaveAndValidate || (v >= lo && v <= hi)) return;
    CString a = number(lo), b = number(hi);
    // The limits are shown with the decimal comma: 0.5 appears as "0,5".
    a.Replace(".", ",");
    b.Replace(".", ",");
    CString s;
    s.Format("Bitte geben Sie eine Zahl zwischen %s und %s ein.", a.GetString(), b.GetString());
    complain(s);
    pDX->Fail();
}

// Widening float to double is exact, so the comparison gives the same result as in float.
void DDV_MinMaxFloat(CDataExchange* pDX, const float& v, float lo, float hi) { DDV_MinMaxDouble(pDX, v, lo, hi); }
