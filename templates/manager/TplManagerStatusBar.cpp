/*
 * Lays a static text and a progress control over two status bar panes and moves them along at each
 * resize. Either control may be missing: if its window cannot be created, its pointer goes back to
 * null and the bar still opens, so users of the getters test for null. The bar owns both controls
 * and the font.
 */
#include "templates/manager/TplManagerStatusBar.h"

#include "res/resource.h"

IMPLEMENT_DYNAMIC(CTplManagerStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CTplManagerStatusBar, CStatusBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CTplManagerStatusBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CStatusBar::OnCreate(lpcs) == -1) return -1;
    m_pText = new CStatic;
    if (!m_pText->Create("", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, CRect(0, 0, 0, 0), this,
                         IDC_TM_STATUS_TEXT)) {
        delete m_pText;
        m_pText = nullptr;
    } else if (CFont* own = GetFont()) {
        // The text gets a copy of the bar's font that this class owns; if the copy fails, the
        // control keeps its default font.
        LOGFONT lf{};
        own->GetLogFont(&lf);
        m_pFont = new CFont;
        if (m_pFont->CreateFontIndirect(&lf))
            m_pText->SetFont(m_pFont);
        else {
            delete m_pFont;
            m_pFont = nullptr;
        }
    }
    m_pProgress = new CProgressCtrl;
    // Created without WS_VISIBLE, so it stays hidden until the frame's progress message shows it.
    if (!m_pProgress->Create(WS_CHILD | PBS_SMOOTH, CRect(0, 0, 0, 0), this, IDC_TM_STATUS_PROGRESS)) {
        delete m_pProgress;
        m_pProgress = nullptr;
    }
    return 0;
}

void CTplManagerStatusBar::PlaceControls()
{
    CRect rc;
    if (m_pText) {
        // Pane rectangles are in the bar's client coordinates, which is what MoveWindow expects
        // for a child.
        GetItemRect(0, &rc);
        m_pText->MoveWindow(&rc);
    }
    if (m_pProgress) {
        GetItemRect(1, &rc);
        m_pProgress->MoveWindow(&rc);
    }
}

void CTplManagerStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CStatusBar::OnSize(nType, cx, cy);
    PlaceControls();
}

void CTplManagerStatusBar::OnDestroy()
{
    CStatusBar::OnDestroy();
    delete m_pText;
    m_pText = nullptr;
    delete m_pProgress;
    m_pProgress = nullptr;
    // The font goes after the text control that was using it.
    delete m_pFont;
    m_pFont = nullptr;
}
