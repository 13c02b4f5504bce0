#include "platform/user/PropertySheet.h"

#include "platform/mfc/WinApp.h"

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// Sheet layout in dialog units.
constexpr short kMargin = 7;
constexpr short kTabHeader = 14;
constexpr short kButtonW = 50;
constexpr short kButtonH = 14;
constexpr short kGap = 4;

} // namespace

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : m_pParentWnd(pParentWnd)
{
    m_title.LoadString(nIDCaption);
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_title(pszCaption ? pszCaption : "")
{
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::~CPropertySheet()
{
    if (m_tab.m_hWnd) m_tab.Detach();
}

void CPropertySheet::AddPage(CPropertyPage* p)
{
    if (!p) return;
    p->m_pSheet = this;
    m_pages.push_back(p);
    if (m_tab.m_hWnd) m_tab.InsertItem(GetPageCount() - 1, p->GetTitle());
}

void CPropertySheet::RemovePage(CPropertyPage* p) { RemovePage(GetPageIndex(p)); }

void CPropertySheet::RemovePage(int n)
{
    if (n < 0 || n >= GetPageCount()) return;
    CPropertyPage* p = m_pages[(size_t)n];
    if (p->m_hWnd) p->DestroyWindow();
    p->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + n);
    if (m_tab.m_hWnd) m_tab.DeleteItem(n);
    if (m_active == n) {
        m_active = -1;
        if (!m_pages.empty()) SetActivePage(std::min(n, GetPageCount() - 1));
    } else if (m_active > n) {
        --m_active;
    }
}

CPropertyPage* CPropertySheet::GetPage(int n) const
{
    return n >= 0 && n < GetPageCount() ? m_pages[(size_t)n] : nullptr;
}
CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_active); }

int CPropertySheet::GetPageIndex(CPropertyPage* p) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[(size_t)i] == p) return i;
    return -1;
}

CTabCtrl* CPropertySheet::GetTabControl() const { return m_tab.m_hWnd ? const_cast<CTabCtrl*>(&m_tab) : nullptr; }

void CPropertySheet::SetTitle(LPCTSTR text, UINT)
{
    m_title = text ? text : "";
    if (m_hWnd) SetWindowText(m_title);
}

RECT CPropertySheet::pageArea() const
{
    RECT r{0, 0, 0, 0};
    if (!m_tab.m_hWnd) return r;
    ::GetClientRect(m_tab.m_hWnd, &r);
    ::SendMessage(m_tab.m_hWnd, TCM_ADJUSTRECT, FALSE, (LPARAM)&r);
    ::MapWindowPoints(m_tab.m_hWnd, m_hWnd, (LPPOINT)&r, 2);
    return r;
}

HWND CPropertySheet::build(HWND parent, bool modal)
{
    // The sheet is as large as its largest page.
    short cx = 100, cy = 60;
    for (CPropertyPage* p : m_pages) {
        const DialogTemplate* t =
            p->m_lpDialogTemplate ? p->m_lpDialogTemplate : FindDialogTemplate(p->m_lpszTemplateName);
        if (!t) return nullptr;
        cx = std::max(cx, t->cx);
        cy = std::max(cy, t->cy);
    }
    short tabW = (short)(cx + 8), tabH = (short)(cy + kTabHeader + 8);
    short buttonsY = (short)(kMargin + tabH + kGap + 2);
    short width = (short)(tabW + 2 * kMargin);
    short height = (short)(buttonsY + kButtonH + kMargin);
    bool apply = !(m_psh.dwFlags & PSH_NOAPPLYNOW);
    bool help = m_psh.dwFlags & PSH_HASHELP;
    std::vector<DialogItemTemplate> items;
    // Tabs that do not fit go into rows.
    items.push_back({WC_TABCONTROL, "", 0, AFX_IDC_TAB_CONTROL,
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_MULTILINE, 0, kMargin, kMargin, tabW, tabH,
                     0});
    struct B
    {
        const char* text;
        int id;
        bool show;
    } buttons[] = {{"OK", IDOK, true},
                   {"Abbrechen", IDCANCEL, true},
                   {"&Übernehmen", ID_APPLY_NOW, apply},
                   {"Hilfe", IDHELP, help}};
    int shown = 0;
    for (const B& b : buttons) shown += b.show;
    short x = (short)(width - kMargin - shown * kButtonW - (shown - 1) * kGap);
    for (const B& b : buttons) {
        if (!b.show) continue;
        DWORD st = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (b.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (b.id == ID_APPLY_NOW) st |= WS_DISABLED;
        items.push_back({WC_BUTTON, b.text, 0, b.id, st, 0, x, buttonsY, kButtonW, kButtonH, 0});
        x = (short)(x + kButtonW + kGap);
    }
    DialogTemplate t{};
    t.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | (modal ? 0 : WS_VISIBLE);
    t.cx = width;
    t.cy = height;
    t.caption = m_title.GetString();
    t.pointSize = 8;
    t.faceName = "MS Sans Serif";
    t.itemCount = (UINT)items.size();
    t.items = items.data();
    return CreateDialogFromTemplate(&t, parent, nullptr, 0, this);
}

BOOL CPropertySheet::OnInitDialog()
{
    // Not attached for good, as the tab strip a sheet hands out is a passing wrapper: a derived
    // sheet may subclass the strip with an object of its own.
    m_tab.m_hWnd = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
    for (int i = 0; i < GetPageCount(); ++i) m_tab.InsertItem(i, m_pages[(size_t)i]->GetTitle());
    fitPages();
    int start = (int)m_psh.nStartPage < GetPageCount() ? (int)m_psh.nStartPage : 0;
    if (GetPageCount()) SetActivePage(start);
    return TRUE;
}

void CPropertySheet::fitPages()
{
    RECT need{0, 0, 0, 0};
    for (CPropertyPage* p : m_pages) {
        const DialogTemplate* t =
            p->m_lpDialogTemplate ? p->m_lpDialogTemplate : FindDialogTemplate(p->m_lpszTemplateName);
        if (t) need.bottom = std::max<LONG>(need.bottom, t->cy);
    }
    ::MapDialogRect(m_hWnd, &need);
    const RECT area = pageArea();
    const int lack = need.bottom - (area.bottom - area.top);
    if (lack <= 0 || !m_tab.m_hWnd) return;
    RECT tab;
    m_tab.GetWindowRect(&tab);
    ::SetWindowPos(m_tab.m_hWnd, nullptr, 0, 0, tab.right - tab.left, tab.bottom - tab.top + lack,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
        HWND b = ::GetDlgItem(m_hWnd, id);
        if (!b) continue;
        RECT r;
        ::GetWindowRect(b, &r);
        ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)&r, 2);
        ::SetWindowPos(b, nullptr, r.left, r.top + lack, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT sheet;
    GetWindowRect(&sheet);
    ::SetWindowPos(m_hWnd, nullptr, sheet.left, sheet.top - lack / 2, sheet.right - sheet.left,
                   sheet.bottom - sheet.top + lack, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

bool CPropertySheet::showPage(int n)
{
    CPropertyPage* p = GetPage(n);
    if (!p) return false;
    if (!p->m_hWnd) {
        const DialogTemplate* t =
            p->m_lpDialogTemplate ? p->m_lpDialogTemplate : FindDialogTemplate(p->m_lpszTemplateName);
        if (!t) return false;
        // A page lives in the tab's display area as a child dialog of the sheet; the disabled style
        // page templates carry is not taken over.
        DialogTemplate child = *t;
        child.style = (t->style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | WS_DISABLED)) |
                      WS_CHILD | DS_CONTROL;
        child.exStyle = t->exStyle | WS_EX_CONTROLPARENT;
        child.x = child.y = 0;
        if (!p->CreateIndirect(&child, this)) return false;
        RECT a = pageArea();
        ::SetWindowPos(p->m_hWnd, HWND_TOP, a.left, a.top, a.right - a.left, a.bottom - a.top, SWP_NOACTIVATE);
    }
    if (!p->OnSetActive()) return false;
    for (CPropertyPage* o : m_pages)
        if (o != p && o->m_hWnd) o->ShowWindow(SW_HIDE);
    p->ShowWindow(SW_SHOW);
    m_active = n;
    if (m_tab.m_hWnd && m_tab.GetCurSel() != n) m_tab.SetCurSel(n);
    return true;
}

BOOL CPropertySheet::SetActivePage(int n)
{
    if (n < 0 || n >= GetPageCount()) return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = (UINT)n;
        return TRUE;
    }
    if (n == m_active) return TRUE;
    CPropertyPage* cur = GetActivePage();
    if (cur && cur->m_hWnd && !cur->OnKillActive()) return FALSE;
    return showPage(n);
}

void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* pResult)
{
    // Leaving a page checks its data; a page with bad data keeps the tab where it is.
    CPropertyPage* cur = GetActivePage();
    *pResult = cur && cur->m_hWnd && !cur->OnKillActive();
}

void CPropertySheet::OnTabChange(NMHDR*, LRESULT* pResult)
{
    int n = m_tab.GetCurSel();
    if (!showPage(n) && m_active >= 0) m_tab.SetCurSel(m_active);
    *pResult = 0;
}

BOOL CPropertySheet::Apply()
{
    CPropertyPage* cur = GetActivePage();
    if (cur && cur->m_hWnd && !cur->OnKillActive()) return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* p = m_pages[(size_t)i];
        if (!p->m_hWnd) continue; // never shown: nothing changed
        if (!p->OnApply()) {
            SetActivePage(i);
            return FALSE;
        }
    }
    PageChanged();
    return TRUE;
}

void CPropertySheet::PageChanged()
{
    if (!m_hWnd) return;
    BOOL any = FALSE;
    for (CPropertyPage* p : m_pages) any = any || p->IsModified();
    if (HWND b = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(b, any);
}

void CPropertySheet::OnOK()
{
    if (Apply()) EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd && !p->OnQueryCancel()) return;
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd) p->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow() { Apply(); }

void CPropertySheet::OnHelp()
{
    if (CPropertyPage* p = GetActivePage()) p->SendMessage(WM_COMMAND, IDHELP);
}

void CPropertySheet::EndDialog(int nEndID) { ::EndDialog(m_hWnd, nEndID); }

INT_PTR CPropertySheet::DoModal()
{
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND parent = owner && owner->m_hWnd ? ::GetAncestor(owner->m_hWnd, GA_ROOT) : nullptr;
    if (!build(parent, true)) return -1;
    INT_PTR r = RunModalDialogLoop(m_hWnd);
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd) p->DestroyWindow();
    if (m_tab.m_hWnd) m_tab.Detach();
    if (m_hWnd) DestroyWindow();
    m_active = -1;
    return r;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD, DWORD)
{
    m_pParentWnd = pParentWnd;
    return build(pParentWnd ? pParentWnd->m_hWnd : nullptr, false) != nullptr;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) { return ::IsDialogMessage(m_hWnd, pMsg); }

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
    ON_COMMAND(IDHELP, OnHelp)
    ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, OnTabChange)
END_MESSAGE_MAP()
