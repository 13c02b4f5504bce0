// The dialog manager: dialogs from templates with dialog units, the default dialog procedure, modal
// loops, keyboard navigation and the dialog-item calls.
#include "platform/user/DialogApi.h"

#include "platform/mfc/String.h"
#include "platform/user/controls/ControlInternal.h"
#include "platform/user/WindowInternal.h"
#include "platform/user/Wnd.h"

#include <QFontMetricsF>

#include <cmath>
#include <strings.h>
#include <unordered_map>

namespace {

// One entry per live dialog. CreateDialogFromTemplate fills it once the window exists and
// WM_NCDESTROY in DefDlgProc removes it, so messages sent while the window is being created find
// no state and get the default handling.
struct DialogState
{
    DLGPROC proc = nullptr;
    HFONT font = nullptr;
    bool ownsFont = false;
    SIZE base{800, 16}; // x in hundredths of a pixel
    // Set by EndDialog. The window itself lives on, hidden, until the code that ran the modal loop
    // destroys it.
    bool ended = false;
    bool inLoop = false;
    INT_PTR result = 0;
    // 0 means no default was set with DM_SETDEFID; DM_GETDEFID then looks for a child that reports
    // itself as the default button.
    int defId = 0;
    // The control that had the focus when the dialog was deactivated. It may be destroyed in the
    // meantime, so WM_SETFOCUS checks it with IsChild before using it.
    HWND lastFocus = nullptr;
};

std::unordered_map<HWND, DialogState>& dialogs()
{
    static std::unordered_map<HWND, DialogState> m;
    return m;
}

// The pointer survives insertions of other dialogs, as an unordered_map does not move its
// elements, but it dangles once this dialog's entry is erased. Code that calls out to a dialog
// procedure or dispatches messages must ask for it again afterwards.
DialogState* stateOf(HWND h)
{
    auto it = dialogs().find(h);
    return it == dialogs().end() ? nullptr : &it->second;
}

// True when the control reports at least one of the bits in code, so several kinds can be asked
// for at once.
bool isButtonLike(HWND h, UINT code) { return (SendMessage(h, WM_GETDLGCODE, 0, 0) & code) != 0; }

LRESULT dialogClassProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) { return DefDlgProc(h, msg, wParam, lParam); }

// Children in tab order (the dialog's z-order, first item first), descending into DS_CONTROL children.
void tabOrder(HWND parent, std::vector<HWND>& out)
{
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        DWORD st = (DWORD)GetWindowLong(h, GWL_STYLE);
        // A container is not a stop itself; its children take its place in the order. A hidden or
        // disabled container drops its whole subtree, while plain controls are listed whatever
        // their state and the callers filter them.
        if (GetWindowLong(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
            if ((st & WS_VISIBLE) && !(st & WS_DISABLED)) tabOrder(h, out);
            continue;
        }
        out.push_back(h);
    }
}

// Null when the focus is outside the dialog or on the dialog window itself, as IsChild is false
// for a window and itself.
HWND focusTarget(HWND hDlg)
{
    HWND f = GetFocus();
    return f && IsChild(hDlg, f) ? f : nullptr;
}

void focusControl(HWND h)
{
    if (!h) return;
    SetFocus(h);
    // Controls with a text selection get all of it selected (0 to -1), so typing after a Tab
    // replaces the old text.
    if (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(h, EM_SETSEL, 0, -1);
}

// A button that exists but is disabled blocks the command with a beep. A missing button does not:
// WM_COMMAND still goes out with a null handle, so Escape and WM_CLOSE reach a dialog that has no
// Cancel button.
void pressButton(HWND hDlg, int id)
{
    HWND b = GetDlgItem(hDlg, id);
    if (b && !IsWindowEnabled(b)) {
        MessageBeep(0);
        return;
    }
    SendMessage(hDlg, WM_COMMAND, MAKEWPARAM((WORD)id, BN_CLICKED), (LPARAM)b);
}

// The owns flag tells the caller whether the font must be deleted. It stays false for the stock
// font, which is shared and not the dialog's to free.
HFONT dialogFont(const DialogTemplate* t, bool& owns)
{
    owns = false;
    if (!(t->style & DS_SETFONT) || !t->faceName) return (HFONT)GetStockObject(DEFAULT_GUI_FONT);
    LOGFONT lf{};
    // A negative height asks for the character height without internal leading. At 96 dpi, 8
    // points give 8 * 96 / 72 = 10.67, rounded to -11; a size of 0 counts as 8.
    lf.lfHeight = -MulDiv(t->pointSize ? t->pointSize : 8, 96, 72);
    lf.lfWeight = t->weight ? t->weight : FW_NORMAL;
    lf.lfItalic = t->italic;
    lf.lfCharSet = t->charset;
    snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", t->faceName);
    owns = true;
    return CreateFontIndirect(&lf);
}

// Maps a standard class name in whatever case to the constant's spelling, and hands other names
// through unchanged.
const char* itemClass(const char* name)
{
    static const char* known[] = {WC_BUTTON, WC_EDIT, WC_STATIC, WC_LISTBOX, WC_SCROLLBAR, WC_COMBOBOX};
    for (const char* k : known)
        if (strcasecmp(name, k) == 0) return k;
    return name;
}

} // namespace

// ---- units ---------------------------------------------------------------------------------------------
namespace {

// The width unit is the average letter width (in hundredths) of the font as the controls draw it,
// measured with the same metrics their texts are laid out with; the desktop's fonts that stand in
// for the templates' faces run a little wider, and rounding to whole pixels would leave their
// texts too little room. The height unit is the font's cell height, as the window system gives it.
SIZE exactBaseUnits(HFONT hfont)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, hfont ? (HGDIOBJ)hfont : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const QFontMetricsF drawn(QtFontOf(hfont ? hfont : (HFONT)GetStockObject(SYSTEM_FONT)));
    const double letters =
        drawn.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Widths are kept in hundredths so that the fraction survives until a coordinate is converted:
    // 52 letters of 319.8 pixels in total give 615, meaning 6.15 pixels a letter.
    SIZE base{(LONG)std::lround(letters * 100 / 52), tm.tmHeight};
    // Fallbacks of 6 by 13 pixels for a font that gives no usable metrics; a zero unit would
    // collapse the whole dialog.
    if (base.cx <= 0) base.cx = 600;
    if (base.cy <= 0) base.cy = 13;
    return base;
}

// A horizontal unit is a quarter of the letter width, and the base is in hundredths, hence 4 *
// 100. With a base of 615, 50 units are 50 * 615 / 400 = 76.9, so 77 pixels; a base rounded to 6
// pixels would give 75.
int dluX(int v, const SIZE& b) { return MulDiv(v, b.cx, 400); }
// A vertical unit is an eighth of the cell height, which is in whole pixels: 14 units at a height
// of 13 are 182 / 8 = 22.75, so 23.
int dluY(int v, const SIZE& b) { return MulDiv(v, b.cy, 8); }

} // namespace

// Gives the width in whole pixels, unlike exactBaseUnits, so its result must not be passed to
// dluX.
SIZE DialogBaseUnitsOf(HFONT hfont)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, hfont ? (HGDIOBJ)hfont : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SIZE sz{0, 0};
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32(dc, letters, 52, &sz);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // Divides by 52 with rounding in two integer steps: a text 338 pixels wide gives 338 / 26 =
    // 13, then (13 + 1) / 2 = 7 for an average of 6.5.
    SIZE base{(sz.cx / 26 + 1) / 2, tm.tmHeight};
    if (base.cx <= 0) base.cx = 6;
    if (base.cy <= 0) base.cy = 13;
    return base;
}

// Measured for the system font at the first call and kept from then on; the width is in the low
// word, the height in the high word.
LONG GetDialogBaseUnits()
{
    static SIZE s = DialogBaseUnitsOf(nullptr);
    return MAKELONG(s.cx, s.cy);
}

BOOL MapDialogRect(HWND hDlg, LPRECT r)
{
    if (!r) return FALSE;
    static SIZE system = exactBaseUnits(nullptr);
    SIZE b = system;
    // A window without dialog state is converted with the units of the system font. Each edge is
    // rounded on its own, so controls that share an edge in the template still share it in pixels.
    if (DialogState* s = stateOf(hDlg)) b = s->base;
    r->left = dluX(r->left, b);
    r->right = dluX(r->right, b);
    r->top = dluY(r->top, b);
    r->bottom = dluY(r->bottom, b);
    return TRUE;
}

// ---- creation ---------------------------------------------------------------------------------------------
HWND CreateDialogFromTemplate(const DialogTemplate* t, HWND hParent, DLGPROC proc, LPARAM param, CWnd* pWnd)
{
    if (!t) return nullptr;
    // Has to come before the items are made, since they are created by class name.
    RegisterStandardControlClasses();
    bool owns = false;
    HFONT font = dialogFont(t, owns);
    SIZE base = exactBaseUnits(font);
    DWORD style = t->style;
    // A form of control style is embedded in another window, so the styles of a top-level window
    // are swapped for WS_CHILD. The position then counts from the parent, and the centring below
    // is skipped.
    if (style & DS_CONTROL) style = (style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU)) | WS_CHILD;
    // Visibility is remembered and taken out of the style, so the dialog is built and initialised
    // hidden and appears in one go at the end.
    bool visible = style & WS_VISIBLE;
    style &= ~WS_VISIBLE;
    RECT rc{t->x, t->y, t->x + t->cx, t->y + t->cy};
    rc.left = dluX(rc.left, base);
    rc.right = dluX(rc.right, base);
    rc.top = dluY(rc.top, base);
    rc.bottom = dluY(rc.bottom, base);
    // The template's size is that of the client area; the frame and caption are added around it to
    // get the window size.
    RECT win{0, 0, rc.right - rc.left, rc.bottom - rc.top};
    AdjustWindowRectEx(&win, style, FALSE, t->exStyle);
    int w = win.right - win.left, h = win.bottom - win.top;
    int x = rc.left, y = rc.top;
    if (!(style & WS_CHILD)) {
        // Top-level dialogs open centred over their owner (or the screen).
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        HWND owner = hParent ? GetAncestor(hParent, GA_ROOT) : nullptr;
        if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &area);
        // A template placed at 0,0 is centred too. With an owner from 100 to 900 and a dialog 300
        // wide, x is 100 + (800 - 300) / 2 = 350.
        if ((t->style & (DS_CENTER | DS_MODALFRAME)) || (t->x == 0 && t->y == 0)) {
            x = area.left + (area.right - area.left - w) / 2;
            y = area.top + (area.bottom - area.top - h) / 2;
        } else {
            // Otherwise the template's position counts from the corner of the owner or the screen.
            x += area.left;
            y += area.top;
        }
    }
    const char* cls = t->className && *t->className ? t->className : WC_DIALOG;
    HWND hDlg = CreateWindowEx(t->exStyle | WS_EX_CONTROLPARENT, cls, t->caption, style, x, y, w, h, hParent,
                               (style & WS_CHILD) ? nullptr : nullptr, nullptr, nullptr);
    if (!hDlg) {
        // No state owns the font yet, so it is freed by hand here. After the state is filled in,
        // destroying the window frees it.
        if (owns) DeleteObject(font);
        return nullptr;
    }
    // Must be filled in before the messages and the MapDialogRect calls below: the first lets the
    // dialog procedure see them, the second needs the base units.
    DialogState& st = dialogs()[hDlg];
    st.proc = proc;
    st.font = font;
    st.ownsFont = owns;
    st.base = base;
    // Done before WM_SETFONT and WM_INITDIALOG so that the window object takes part in both.
    if (pWnd && !pWnd->SubclassWindow(hDlg)) {
        DestroyWindow(hDlg);
        return nullptr;
    }
    SendMessage(hDlg, WM_SETFONT, (WPARAM)font, FALSE);
    for (UINT i = 0; i < t->itemCount; ++i) {
        const DialogItemTemplate& it = t->items[i];
        RECT r{it.x, it.y, it.x + it.cx, it.y + it.cy};
        MapDialogRect(hDlg, &r);
        HWND c = CreateWindowEx(it.exStyle | WS_EX_NOPARENTNOTIFY, itemClass(it.className), it.text ? it.text : "",
                                it.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, hDlg,
                                (HMENU)(INT_PTR)it.id, nullptr, nullptr);
        // One control that cannot be made fails the whole dialog, unless the template carries
        // DS_NOFAILCREATE.
        if (!c) {
            if (t->style & DS_NOFAILCREATE) continue;
            DestroyWindow(hDlg);
            return nullptr;
        }
        // Template order is tab order.
        SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        SendMessage(c, WM_SETFONT, (WPARAM)font, FALSE);
    }
    // The dialog is still hidden here. The search works all the same because it tests the style
    // bits of the controls and not whether they can be seen on screen.
    HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    LRESULT focus = SendMessage(hDlg, WM_INITDIALOG, (WPARAM)first, param);
    // The WM_INITDIALOG handler may have destroyed the dialog; the handle must not be used or
    // returned then.
    if (!IsWindow(hDlg)) return nullptr;
    // A form of control style that stays hidden leaves the focus where it is: it is shown into a
    // window that has the keyboard.
    if (focus && first && (!(t->style & DS_CONTROL) || visible)) focusControl(first);
    if (visible) ShowWindow(hDlg, SW_SHOW);
    return hDlg;
}

HWND CreateDialogIndirectParam(HINSTANCE, const DialogTemplate* t, HWND hParent, DLGPROC proc, LPARAM param)
{
    return CreateDialogFromTemplate(t, hParent, proc, param, nullptr);
}

HWND CreateDialogParam(HINSTANCE hInst, LPCSTR name, HWND hParent, DLGPROC proc, LPARAM param)
{
    // An unknown name needs no check of its own if the lookup gives null: creation returns null
    // for a null template.
    return CreateDialogIndirectParam(hInst, FindDialogTemplate(name, hInst), hParent, proc, param);
}

INT_PTR RunModalDialogLoop(HWND hDlg)
{
    DialogState* s = stateOf(hDlg);
    if (!s) return -1;
    HWND owner = GetWindow(hDlg, GW_OWNER);
    // The owner is enabled again only if it was enabled on entry. With nested modal dialogs an
    // owner that an outer loop disabled thus stays disabled.
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    s->inLoop = true;
    // If EndDialog was already called in WM_INITDIALOG, the dialog is not shown here, the loop
    // below is not entered and the stored result is returned.
    if (!s->ended) ShowWindow(hDlg, SW_SHOW);
    MSG m;
    // The state is looked up again each round because a dispatched message may have destroyed the
    // dialog. That ends the loop with a null state and the result IDCANCEL.
    while ((s = stateOf(hDlg)) && !s->ended) {
        if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (m.message == WM_QUIT) {
            // The quit message is posted again so that the loops outside this one end as well.
            PostQuitMessage((int)m.wParam);
            break;
        }
        // The order matters: pretranslation sees a message first, then the dialog's keyboard
        // handling, and only what both leave is translated and dispatched.
        if (RunPreTranslate(&m) || IsDialogMessage(hDlg, &m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    INT_PTR r = s ? s->result : IDCANCEL;
    if (s) s->inLoop = false;
    // The owner is enabled while the dialog still exists. If the dialog were destroyed first, the
    // activation could pass to some other window, as a disabled one cannot take it.
    if (ownerWasEnabled && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    return r;
}

// A dialog that is gone counts as ended, so a loop waiting on this stops in both cases.
BOOL IsDialogEnded(HWND hDlg)
{
    DialogState* s = stateOf(hDlg);
    return !s || s->ended;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE hInst, const DialogTemplate* t, HWND hParent, DLGPROC proc, LPARAM param)
{
    HWND h = CreateDialogIndirectParam(hInst, t, hParent, proc, param);
    if (!h) return -1;
    INT_PTR r = RunModalDialogLoop(h);
    // The loop only hides an ended dialog; it is destroyed here, after the result has been taken
    // out of its state.
    DestroyWindow(h);
    return r;
}

INT_PTR DialogBoxParam(HINSTANCE hInst, LPCSTR name, HWND hParent, DLGPROC proc, LPARAM param)
{
    return DialogBoxIndirectParam(hInst, FindDialogTemplate(name, hInst), hParent, proc, param);
}

// Destroys nothing, so a handler may go on using the dialog after the call. RunModalDialogLoop
// notices the flag and returns the result.
BOOL EndDialog(HWND hDlg, INT_PTR result)
{
    DialogState* s = stateOf(hDlg);
    if (!s) return FALSE;
    s->ended = true;
    s->result = result;
    ShowWindow(hDlg, SW_HIDE);
    PostMessage(nullptr, WM_NULL, 0, 0); // wakes the loop
    return TRUE;
}

// ---- the default dialog procedure ------------------------------------------------------------------------------
LRESULT DefDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DialogState* s = stateOf(hDlg);
    if (s && s->proc) {
        // A procedure that returns TRUE without setting a result answers 0. Every message to the
        // dialog clears the slot, so a handler should set it last, after its own messages to the
        // same dialog.
        SetWindowLongPtr(hDlg, DWLP_MSGRESULT, 0);
        INT_PTR r = s->proc(hDlg, msg, wParam, lParam);
        // The procedure may have destroyed the dialog, which erases the state, hence the new
        // lookup. A nonzero return means handled, and the default handling below is left out.
        if ((s = stateOf(hDlg)) && r) {
            switch (msg) {
            // For these messages the procedure's return value is itself the answer, such as a
            // brush; for the others the answer is in DWLP_MSGRESULT.
            case WM_INITDIALOG:
            case WM_CTLCOLORMSGBOX:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSCROLLBAR:
            case WM_CTLCOLORSTATIC:
            case WM_COMPAREITEM:
            case WM_QUERYDRAGICON: return r;
            default: return GetWindowLongPtr(hDlg, DWLP_MSGRESULT);
            }
        }
        if (!IsWindow(hDlg)) return 0;
    }
    s = stateOf(hDlg);
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_ERASEBKGND: {
        // The dialog asks itself for the brush, so its procedure can choose the background by
        // answering WM_CTLCOLORDLG; without one the button face colour is used.
        HBRUSH br = (HBRUSH)SendMessage(hDlg, WM_CTLCOLORDLG, wParam, (LPARAM)hDlg);
        RECT rc;
        GetClientRect(hDlg, &rc);
        FillRect((HDC)wParam, &rc, br ? br : GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    // Closing becomes a press of Cancel, so a disabled Cancel button also keeps the window from
    // being closed this way.
    case WM_CLOSE: pressButton(hDlg, IDCANCEL); return 0;
    case WM_GETFONT: return (LRESULT)(s ? s->font : nullptr);
    case DM_GETDEFID: {
        // An ID set with DM_SETDEFID wins over the buttons' styles. The answer holds the ID in the
        // low word and DC_HASDEFID in the high word, or is 0 when there is no default.
        if (s && s->defId) return MAKELONG(s->defId, DC_HASDEFID);
        for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            if (isButtonLike(h, DLGC_DEFPUSHBUTTON)) return MAKELONG(GetDlgCtrlID(h), DC_HASDEFID);
        return 0;
    }
    case DM_SETDEFID:
        if (s) {
            // The old default button is turned back into a plain one before the new one is marked,
            // so that two are not drawn as default. Controls that are not push buttons keep their
            // style.
            HWND oldB = s->defId ? GetDlgItem(hDlg, s->defId) : nullptr;
            if (oldB && isButtonLike(oldB, DLGC_DEFPUSHBUTTON)) SendMessage(oldB, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            s->defId = (int)wParam;
            if (HWND b = GetDlgItem(hDlg, (int)wParam); b && isButtonLike(b, DLGC_UNDEFPUSHBUTTON))
                SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        }
        return TRUE;
    case WM_NEXTDLGCTL: {
        // With a nonzero low word in lParam, wParam is the control's handle; otherwise it is a
        // flag, nonzero for the previous tab stop and zero for the next.
        HWND to = LOWORD(lParam) ? (HWND)wParam : GetNextDlgTabItem(hDlg, focusTarget(hDlg), wParam != 0);
        focusControl(to);
        return 0;
    }
    case WM_SETFOCUS: {
        HWND to =
            s && s->lastFocus && IsChild(hDlg, s->lastFocus) ? s->lastFocus : GetNextDlgTabItem(hDlg, nullptr, FALSE);
        if (to) SetFocus(to);
        return 0;
    }
    case WM_ACTIVATE:
        if (s && LOWORD(wParam) == WA_INACTIVE) s->lastFocus = focusTarget(hDlg);
        // A child form gets no focus from its own activation; that is left to the window around
        // it.
        if (LOWORD(wParam) != WA_INACTIVE && !(GetWindowLong(hDlg, GWL_STYLE) & WS_CHILD)) FocusOnActivation(hDlg);
        return 0;
    case WM_NCDESTROY: {
        // The default handling runs first, while the state still exists. Then the font goes, if
        // the dialog made it, and the entry with it.
        LRESULT r = DefWindowProc(hDlg, msg, wParam, lParam);
        auto it = dialogs().find(hDlg);
        if (it != dialogs().end()) {
            if (it->second.ownsFont) DeleteObject(it->second.font);
            dialogs().erase(it);
        }
        return r;
    }
    default: return DefWindowProc(hDlg, msg, wParam, lParam);
    }
}

// ---- navigation ---------------------------------------------------------------------------------------------------
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    std::vector<HWND> v;
    tabOrder(hDlg, v);
    auto usable = [](HWND h) {
        DWORD st = (DWORD)GetWindowLong(h, GWL_STYLE);
        return (st & WS_TABSTOP) && (st & WS_VISIBLE) && !(st & WS_DISABLED);
    };
    if (v.empty()) return nullptr;
    int n = (int)v.size();
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (v[(size_t)i] == hCtl) at = i;
    // Without a known start the search begins just outside the list: forwards from n - 1, so the
    // first candidate is 0, and backwards from 0, so it is n - 1.
    if (at < 0) at = bPrevious ? 0 : n - 1;
    for (int k = 1; k <= n; ++k) {
        // The second modulo brings negative values back into range: with 5 controls, going back
        // from 0 gives (-1 % 5 + 5) % 5 = 4. At k = n the start itself is tried, so a lone tab
        // stop is its own successor.
        int i = ((bPrevious ? at - k : at + k) % n + n) % n;
        if (usable(v[(size_t)i])) return v[(size_t)i];
    }
    return nullptr;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    std::vector<HWND> v;
    tabOrder(hDlg, v);
    int n = (int)v.size(), at = -1;
    for (int i = 0; i < n; ++i)
        if (v[(size_t)i] == hCtl) at = i;
    if (at < 0) return nullptr;
    // A group runs from a control with WS_GROUP up to the one before the next WS_GROUP; both ends
    // are widened from the current control.
    int first = at, last = at;
    while (first > 0 && !(GetWindowLong(v[(size_t)first], GWL_STYLE) & WS_GROUP)) --first;
    while (last + 1 < n && !(GetWindowLong(v[(size_t)last + 1], GWL_STYLE) & WS_GROUP)) ++last;
    int size = last - first + 1;
    for (int k = 1; k <= size; ++k) {
        // Wraps inside the group: for a group from 3 to 5 and a start at 5, the next is 3 + (2 +
        // 1) % 3 = 3.
        int i = first + (((at - first) + (bPrevious ? -k : k)) % size + size) % size;
        DWORD st = (DWORD)GetWindowLong(v[(size_t)i], GWL_STYLE);
        if ((st & WS_VISIBLE) && !(st & WS_DISABLED)) return v[(size_t)i];
    }
    return hCtl;
}

BOOL IsDialogMessage(HWND hDlg, LPMSG m)
{
    if (!m || !hDlg || !IsWindow(hDlg)) return FALSE;
    if (m->hwnd != hDlg && !IsChild(hDlg, m->hwnd)) return FALSE;
    if (m->message != WM_KEYDOWN && m->message != WM_CHAR) return FALSE;
    UINT code = (UINT)SendMessage(m->hwnd, WM_GETDLGCODE, m->wParam, (LPARAM)m);
    // The focused control can claim keys for itself: all of them here, Tab and the arrows further
    // down. FALSE leaves the message to the normal dispatch.
    if (code & DLGC_WANTALLKEYS) return FALSE;
    int key = (int)m->wParam;
    if (m->message == WM_CHAR) {
        // The characters of the keys handled below are not typed into the control.
        return key == '\t' ? !(code & DLGC_WANTTAB) : (key == '\r' || key == 27);
    }
    switch (key) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return FALSE;
        bool back = GetKeyState(VK_SHIFT) < 0;
        FocusReasonScope byKeyboard(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        focusControl(GetNextDlgTabItem(hDlg, focusTarget(hDlg), back));
        return TRUE;
    }
    case VK_RETURN: {
        HWND f = focusTarget(hDlg);
        // Enter presses the focused push button even when another is the default. From other
        // controls it goes to the default button, or to IDOK if there is none.
        if (f && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            pressButton(hDlg, GetDlgCtrlID(f));
            return TRUE;
        }
        LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
        pressButton(hDlg, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
        return TRUE;
    }
    case VK_ESCAPE: pressButton(hDlg, IDCANCEL); return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS) return FALSE;
        HWND f = focusTarget(hDlg);
        HWND next = GetNextDlgGroupItem(hDlg, f, key == VK_LEFT || key == VK_UP);
        if (next && next != f) {
            FocusReasonScope byKeyboard(key == VK_LEFT || key == VK_UP ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            SetFocus(next);
            // Moving onto a radio button also clicks it, so the choice follows the arrow keys.
            if (isButtonLike(next, DLGC_RADIOBUTTON)) SendMessage(next, BM_CLICK, 0, 0);
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

// ---- dialog items ----------------------------------------------------------------------------------------------------
BOOL CheckDlgButton(HWND hDlg, int id, UINT check)
{
    HWND b = GetDlgItem(hDlg, id);
    if (!b) return FALSE;
    SendMessage(b, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int id) { return (UINT)SendDlgItemMessage(hDlg, id, BM_GETCHECK, 0, 0); }

BOOL CheckRadioButton(HWND hDlg, int first, int last, int check)
{
    // Unchecks the whole range but the chosen ID; IDs without a control are passed over, so the
    // range may have gaps.
    for (int id = first; id <= last; ++id) CheckDlgButton(hDlg, id, id == check ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL SetDlgItemInt(HWND hDlg, int id, UINT v, BOOL bSigned)
{
    char buf[16];
    snprintf(buf, sizeof buf, bSigned ? "%d" : "%u", v);
    return SetDlgItemText(hDlg, id, buf);
}

UINT GetDlgItemInt(HWND hDlg, int id, BOOL* ok, BOOL bSigned)
{
    char buf[64] = {0};
    GetDlgItemText(hDlg, id, buf, sizeof buf);
    const char* p = buf;
    while (*p == ' ') ++p;
    char* end = nullptr;
    long long v = strtoll(p, &end, 10);
    while (end && *end == ' ') ++end;
    // The whole text must be a number, with spaces allowed around it: " 12 " gives 12, "12a" fails
    // with 0. An unsigned read refuses a minus sign even in "-0", and strtoll stops at its limits
    // on overflow, which the range check then rejects.
    bool good = end && end != p && *end == 0 &&
                (bSigned ? (v >= INT32_MIN && v <= INT32_MAX) : (v >= 0 && v <= (long long)UINT32_MAX && *p != '-'));
    if (ok) *ok = good;
    return good ? (UINT)v : 0;
}

void RegisterDialogClass()
{
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, WC_DIALOG, &wc)) return;
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = &dialogClassProc;
    // The extra window bytes hold the slots behind DWLP_MSGRESULT, which DefDlgProc writes for
    // each message it passes on.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_DIALOG;
    RegisterClass(&wc);
}
