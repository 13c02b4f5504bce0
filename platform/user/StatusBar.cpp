/*
 * Shows a row of text panes and keeps them current through command routing. SetIndicators builds
 * the pane list, which the other methods index. At idle time OnIdleUpdateCmdUI has the parent
 * frame's handlers asked about each pane with a command id, and their answers come back through
 * PaneCmdUI into SetPaneText and SetPaneInfo. Rectangles are not stored: layout computes them
 * afresh for painting, invalidating and queries.
 */
#include "platform/user/StatusBar.h"

#include "platform/gdi/DC.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/PaintDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// Updates a pane's text and enabled look from the command routing.
class PaneCmdUI : public CCmdUI
{
public:
    // Borrowed pointer; OnUpdateCmdUI sets it, together with a valid m_nIndex, before any handler
    // runs.
    CStatusBar* bar = nullptr;
    void Enable(BOOL on) override
    {
        // Records that a handler answered, which this override must do itself as it does not call
        // the base.
        m_bEnableChanged = TRUE;
        UINT id, style;
        int w;
        bar->GetPaneInfo((int)m_nIndex, id, style, w);
        bar->SetPaneInfo((int)m_nIndex, id, on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED), w);
    }
    void SetText(LPCTSTR text) override { bar->SetPaneText((int)m_nIndex, text); }
};

} // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT nID) { return createBar(parent, style | CBRS_BOTTOM, nID); }

// Replaces all panes. A missing string makes the result FALSE, yet its pane is still added with
// empty text, so indices keep matching the id array.
BOOL CStatusBar::SetIndicators(const UINT* ids, int n)
{
    m_panes.clear();
    BOOL all = TRUE;
    for (int i = 0; i < n; ++i) {
        Pane p;
        // A null array gives n plain panes.
        p.id = ids ? ids[i] : 0;
        if (p.id != ID_SEPARATOR) {
            CString s;
            if (s.LoadString(p.id))
                p.text = s.GetString();
            else
                all = FALSE;
        }
        p.style = i == 0 ? SBPS_STRETCH | SBPS_NOBORDERS : SBPS_NORMAL;
        HDC dc = ::GetDC(m_hWnd);
        // The same font as in OnPaint, so the measured width fits the drawn text.
        HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        SIZE sz{0, 0};
        ::GetTextExtentPoint32(dc, p.text.c_str(), (int)p.text.size(), &sz);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
        // At least 20 pixels, so a pane with no text stays visible.
        p.width = std::max<LONG>(sz.cx, 20);
        m_panes.push_back(p);
    }
    Invalidate();
    return all;
}

std::vector<RECT> CStatusBar::layout() const
{
    std::vector<RECT> out(m_panes.size());
    RECT rc{0, 0, 0, 0};
    if (m_hWnd) ::GetClientRect(m_hWnd, &rc);
    constexpr int kGap = 2, kPad = 8;
    // Left to right; a stretching pane takes what the fixed ones leave. Where the bar is too
    // narrow, the panes on the right are cut first.
    int fixed = 0, stretching = 0;
    // A bar 400 wide with one stretching pane and fixed ones of 50 and 60 gives fixed = 2 + 60 +
    // 70 = 132 and spare = 400 - 2 - 132 = 266. The panes then span 2 to 268, 270 to 328 and 330
    // to 398.
    for (const Pane& p : m_panes) {
        if (p.style & SBPS_STRETCH)
            ++stretching;
        else
            fixed += p.width + kPad;
        fixed += kGap;
    }
    const int spare = std::max(0, int(rc.right - rc.left) - kGap - fixed);
    int left = rc.left + kGap, given = 0;
    for (size_t k = 0; k < m_panes.size(); ++k) {
        const Pane& p = m_panes[k];
        int w = p.width + kPad;
        // Reaching this branch means stretching is at least 1, so the division is defined. A spare
        // of 100 over three panes gives 34, 33 and 33.
        if (p.style & SBPS_STRETCH) {
            // the spare width shared out, the first stretching pane taking what does not divide
            w = spare / stretching + (given == 0 ? spare % stretching : 0);
            ++given;
        }
        // The inner max keeps right from falling below left, so a pane past the end of the bar
        // gets zero width, not a negative one.
        const int right = std::min<int>(left + w, std::max<int>(rc.right - kGap, left));
        out[k] = RECT{left, rc.top + 2, right, rc.bottom};
        left = right + kGap;
    }
    return out;
}

// Measures on the screen's DC, so it works before the bar has a window; a font 13 high gives 21.
int CStatusBar::CalcHeight() const
{
    TEXTMETRIC tm{};
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextMetrics(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return tm.tmHeight + 8;
}

BOOL CStatusBar::SetPaneText(int i, LPCTSTR text, BOOL bUpdate)
{
    if (i < 0 || i >= (int)m_panes.size()) return FALSE;
    std::string t = text ? text : "";
    // Handlers may set the same text at each idle pass; returning early avoids needless
    // repainting.
    if (m_panes[(size_t)i].text == t) return TRUE;
    m_panes[(size_t)i].text = t;
    if (bUpdate && m_hWnd) {
        // Only the pane is drawn again.
        RECT r = layout()[(size_t)i];
        InvalidateRect(&r, TRUE);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int i) const
{
    return i >= 0 && i < (int)m_panes.size() ? CString(m_panes[(size_t)i].text.c_str()) : CString();
}

void CStatusBar::SetPaneInfo(int i, UINT id, UINT style, int w)
{
    if (i < 0 || i >= (int)m_panes.size()) return;
    Pane& p = m_panes[(size_t)i];
    // A new id alone changes nothing visible. A new width or style can shift the other panes, so
    // the whole bar is redrawn.
    bool changed = p.style != style || p.width != w;
    p.id = id;
    p.style = style;
    p.width = w;
    if (changed) Invalidate();
}

void CStatusBar::GetPaneInfo(int i, UINT& id, UINT& style, int& w) const
{
    // A bad index leaves the outputs as they were, so callers should initialise them.
    if (i < 0 || i >= (int)m_panes.size()) return;
    id = m_panes[(size_t)i].id;
    style = m_panes[(size_t)i].style;
    w = m_panes[(size_t)i].width;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t k = 0; k < m_panes.size(); ++k)
        if (m_panes[k].id == id) return (int)k;
    return -1;
}

// A bad index gives 0, the same value as a plain pane's ID_SEPARATOR.
UINT CStatusBar::GetItemID(int i) const { return i >= 0 && i < (int)m_panes.size() ? m_panes[(size_t)i].id : 0; }

void CStatusBar::GetItemRect(int i, LPRECT r) const
{
    std::vector<RECT> l = layout();
    if (i >= 0 && i < (int)l.size() && r) *r = l[(size_t)i];
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget* target, BOOL)
{
    PaneCmdUI ui;
    ui.bar = this;
    ui.m_pOther = this;
    ui.m_nIndexMax = (UINT)m_panes.size();
    for (size_t k = 0; k < m_panes.size(); ++k) {
        // Plain panes have no command to ask about; their text changes only through SetPaneText.
        if (m_panes[k].id == ID_SEPARATOR) continue;
        ui.m_nIndex = (UINT)k;
        ui.m_nID = m_panes[k].id;
        ui.DoUpdate(target, FALSE); // panes without handlers keep their text
    }
}

void CStatusBar::OnPaint()
{
    CPaintDC dc(this);
    std::vector<RECT> l = layout();
    HGDIOBJ old = ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    dc.SetBkMode(TRANSPARENT);
    for (size_t k = 0; k < m_panes.size(); ++k) {
        RECT r = l[k];
        if (!(m_panes[k].style & SBPS_NOBORDERS)) ::DrawEdge(dc.m_hDC, &r, BDR_SUNKENOUTER, BF_RECT);
        // Text is inset from the border, and DrawText shortens what does not fit with an ellipsis.
        RECT t{r.left + 3, r.top + 1, r.right - 3, r.bottom - 1};
        dc.SetTextColor(::GetSysColor((m_panes[k].style & SBPS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        ::DrawText(dc.m_hDC, m_panes[k].text.c_str(), (int)m_panes[k].text.size(), &t,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    ::SelectObject(dc.m_hDC, old);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // A new width moves the panes beside a stretching one, so the newly exposed strip alone would
    // not be enough.
    Invalidate();
}

LRESULT CStatusBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // The frame is the target, so its handlers decide about the panes; without a parent frame
    // nothing is updated.
    if (CFrameWnd* f = GetParentFrame()) OnUpdateCmdUI(f, (BOOL)wParam);
    return 0;
}

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()
