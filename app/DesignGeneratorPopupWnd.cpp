/*
 * Draws a notice window whose life is tied to a caller's slot pointer. ShowForWizardView makes the
 * object, links it with the slot in both directions, sets text and spacing, then calls Show, which
 * splits and measures the text and creates the window; texts and margins must therefore be set
 * before it. OnPaint uses the lines that Show left behind. Destroying the attached window leads
 * through PostNcDestroy to the destructor, which empties the slot.
 */
#include "app/DesignGeneratorPopupWnd.h"

#include "platform/gdi/DC.h"
#include "platform/mfc/Profile.h"
#include "platform/user/ClientDC.h"
#include "platform/user/PaintDC.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"

#include <algorithm>

namespace {

LOGFONT NoticeFont(bool bBold)
{
    LOGFONT lf{};
    lf.lfHeight = -11;
    lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    strcpy(lf.lfFaceName, "Tahoma");
    return lf;
}

} // namespace

BEGIN_MESSAGE_MAP(CDesignGeneratorPopupWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(kCloseButton, OnClose)
    ON_BN_CLICKED(kCheckBox, OnCheckBox)
END_MESSAGE_MAP()

CDesignGeneratorPopupWnd::CDesignGeneratorPopupWnd()
    : m_crText(GetSysColor(COLOR_INFOTEXT)), m_checkBox(IDB_FLATCHECK, 13)
{
    m_checkBox.SetBkColor(m_crBackground);
    const LOGFONT regular = NoticeFont(false), bold = NoticeFont(true);
    m_font.CreateFontIndirect(&regular);
    m_boldFont.CreateFontIndirect(&bold);
}

CDesignGeneratorPopupWnd::~CDesignGeneratorPopupWnd()
{
    // The slot may already hold a newer notice, so it is cleared only while it still points here.
    if (m_ppSlot && *m_ppSlot == this) *m_ppSlot = nullptr;
}

void CDesignGeneratorPopupWnd::SetTipText(const CString& strTitle, const CString& strText, BOOL bRedraw)
{
    m_strTitle = strTitle;
    m_strText = strText;
    if (bRedraw && GetSafeHwnd()) Invalidate();
}

void CDesignGeneratorPopupWnd::SetMargins(int nHorizontal, int nVertical)
{
    m_nHorzMargin = std::max(nHorizontal, 3);
    m_nVertMargin = std::max(nVertical, 3);
}

void CDesignGeneratorPopupWnd::SetLineSpace(int nSpace) { m_nLineSpace = std::max(nSpace, 2); }

int CDesignGeneratorPopupWnd::GetTextTop() const
{
    // With the default margin 10 and line space 18 the text starts at 10 + 2 + 18 = 30; without a
    // title it moves up to 10 + 2 - 5 = 7.
    const int offset = m_strTitle.IsEmpty() ? -m_nVertMargin / 2 : m_nLineSpace;
    return m_nVertMargin + 2 + offset;
}

BOOL CDesignGeneratorPopupWnd::Show(CPoint point, CWnd* pParent, UINT nStyle, UINT nDelay, BOOL bCenterHorizontally)
{
    // The array is filled only for text with a line break; when it stays empty, the measuring
    // below and OnPaint take m_strText as one line.
    m_lines.RemoveAll();
    if (m_strText.Find('\n') >= 0) {
        int start = 0;
        for (int at; (at = m_strText.Find('\n', start)) >= 0; start = at + 1)
            m_lines.Add(m_strText.Mid(start, at - start));
        m_lines.Add(m_strText.Mid(start));
    }
    m_pParent = pParent;
    m_nStyle = nStyle;
    if (GetSafeHwnd()) {
        // A new window replaces the old one; this object lives on.
        CDesignGeneratorPopupWnd** slot = m_ppSlot;
        m_ppSlot = nullptr;
        // Detaching first keeps the old window's last message from reaching PostNcDestroy, which
        // would delete this object.
        HWND old = Detach();
        ::DestroyWindow(old);
        m_ppSlot = slot;
    }

    CClientDC dc(nullptr);
    CFont* before = dc.SelectObject(&m_boldFont);
    const CSize title = m_strTitle.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(m_strTitle, m_strTitle.GetLength());
    dc.SelectObject(&m_font);
    CSize text(0, 0);
    if (m_lines.GetSize() > 0) {
        for (int i = 0; i < m_lines.GetSize(); ++i) {
            const CString& line = m_lines[i];
            // An empty line is measured as one space, so it still adds its height.
            const CSize extent = dc.GetTextExtent(line.IsEmpty() ? " " : (LPCTSTR)line, std::max(line.GetLength(), 1));
            text.cx = std::max(text.cx, extent.cx);
            text.cy += extent.cy;
        }
    } else {
        text = dc.GetTextExtent(m_strText, m_strText.GetLength());
    }
    dc.SelectObject(before);

    // Margins 10 and 5 and line space 15, with a title 13 high and a text of 300 by 52, give a
    // width of 300 + 20 = 320 and a height of 13 + 15 + 10 + 52 = 90.
    const int width = std::max(title.cx, text.cx + 2 * m_nHorzMargin);
    const int height = (m_strTitle.IsEmpty() ? 0 : title.cy + m_nLineSpace) + 2 * m_nVertMargin + text.cy;
    m_rcWindow = CRect(point.x, point.y, point.x + width, point.y + height);
    if (bCenterHorizontally) m_rcWindow.OffsetRect(-width / 2, 0);

    LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW);
    if (!CreateEx(0, cls, "", WS_POPUP, m_rcWindow, pParent, 0)) return FALSE;
    m_rcShadow = m_rcWindow;
    m_rcShadow.OffsetRect(5, 5);
    ShowWindow(SW_SHOWNOACTIVATE);
    // A delay of 0 captures the mouse, so that a click outside the notice also reaches
    // OnLButtonDown and closes it.
    if (nDelay)
        m_nDelay = nDelay;
    else
        SetCapture();
    return TRUE;
}

int CDesignGeneratorPopupWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    SetFont(&m_font, FALSE);
    CRect client;
    GetClientRect(&client);
    m_closeButton.Create("x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                         CRect(client.right - 30, client.top + 5, client.right - 15, client.top + 20), this,
                         kCloseButton);
    m_closeButton.SetFont(&m_font, FALSE);
    CString caption;
    caption.LoadString(IDS_DONT_SHOW_AGAIN);
    m_checkBox.SetText(caption);
    m_checkBox.Create(caption, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, client.top + 8, 350, client.top + 23),
                      this, kCheckBox);
    return 0;
}

// OnPaint fills the whole client area itself; erasing first would only add flicker.
BOOL CDesignGeneratorPopupWnd::OnEraseBkgnd(CDC*) { return FALSE; }

void CDesignGeneratorPopupWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    dc.FillSolidRect(&client, m_crBackground);
    dc.Draw3dRect(&client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    if (m_nStyle & 1) {
        CRect inner = client;
        inner.DeflateRect(1, 1);
        dc.Draw3dRect(&inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DDKSHADOW));
    }
    CFont* before = dc.SelectObject(&m_boldFont);
    dc.TextOut(m_nHorzMargin, m_nVertMargin + 2, m_strTitle);
    dc.SelectObject(&m_font);
    const int top = GetTextTop();
    if (m_lines.GetSize() > 0) {
        const int lineHeight = dc.GetTextExtent("X", 1).cy;
        for (int i = 0; i < m_lines.GetSize(); ++i) dc.TextOut(m_nHorzMargin, top + i * lineHeight, m_lines[i]);
    } else {
        dc.TextOut(m_nHorzMargin, top, m_strText);
    }
    dc.SelectObject(before);
}

void CDesignGeneratorPopupWnd::OnCheckBox()
{
    const bool ticked = m_checkBox.SendMessage(BM_GETCHECK) == BST_CHECKED;
    ProfileWriteInt("Settings", "wizard_warning", ticked ? 1 : 0);
}

void CDesignGeneratorPopupWnd::OnClose() { DestroyWindow(); }

void CDesignGeneratorPopupWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    // DestroyWindow ends in deleting this object, so the capture is given back first and nothing
    // may follow that call.
    if (GetCapture() == this) ReleaseCapture();
    DestroyWindow();
}

void CDesignGeneratorPopupWnd::PostNcDestroy() { delete this; }

void CDesignGeneratorPopupWnd::ShowForWizardView(CWnd* pView, CDesignGeneratorPopupWnd** ppSlot)
{
    // A missing profile value reads as 0, so the notice appears until OnCheckBox has written 1.
    if (!ppSlot || ProfileGetInt("Settings", "wizard_warning", 0) == 1) return;
    RemoveNotice(ppSlot);
    auto* notice = new CDesignGeneratorPopupWnd;
    notice->m_ppSlot = ppSlot;
    *ppSlot = notice;
    CString text;
    text.LoadString(IDS_WIZARD_NOTICE);
    // A one-space title draws nothing but is not empty, so with the settings below GetTextTop
    // gives 5 + 2 + 15 = 22 instead of 5.
    notice->SetTipText(" ", text, FALSE);
    notice->SetMargins(10, 5);
    notice->SetLineSpace(15);
    if (!notice->Show(CPoint(100, 100), pView, 1, 10, FALSE)) return;
    notice->CenterWindow();
    notice->Invalidate();
}

void CDesignGeneratorPopupWnd::RemoveNotice(CDesignGeneratorPopupWnd** ppSlot)
{
    if (!ppSlot || !*ppSlot) return;
    CDesignGeneratorPopupWnd* notice = *ppSlot;
    *ppSlot = nullptr;
    // With the back pointer cut, the destructor no longer touches the slot.
    notice->m_ppSlot = nullptr;
    // Without a window no PostNcDestroy would come, so the object is deleted directly.
    if (notice->GetSafeHwnd())
        notice->DestroyWindow();
    else
        delete notice;
}
