/*
 * Lays a text control and a progress bar over the panes of a status bar. OnCreate makes them with
 * empty rectangles, and PlaceControls fits them to the panes after each resize. Either control may
 * be missing, so users of the getters must test for null.
 */
#include "resmanager/ResManagerStatusBar.h"

#include "platform/gdi/Font.h"
#include "platform/user/ProgressCtrl.h"
#include "platform/user/StandardControls.h"
#include "platform/user/Static.h"

BEGIN_MESSAGE_MAP(CResManagerStatusBar, CStatusBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CResManagerStatusBar::~CResManagerStatusBar() { freeControls(); }

void CResManagerStatusBar::freeControls()
{
    // Runs from OnDestroy and again from the destructor; the pointers set to null make the second
    // run harmless. The font goes after the text control that uses it.
    if (m_pProgress && m_pProgress->GetSafeHwnd()) m_pProgress->DestroyWindow();
    if (m_pText && m_pText->GetSafeHwnd()) m_pText->DestroyWindow();
    delete m_pProgress;
    delete m_pText;
    delete m_pFont;
    m_pProgress = nullptr;
    m_pText = nullptr;
    m_pFont = nullptr;
}

int CResManagerStatusBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatusBar::OnCreate(lpCreateStruct) == -1) return -1;
    m_pText = new CStatic;
    if (!m_pText->Create("", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, CRect(0, 0, 0, 0), this, 1000)) {
        // Not fatal: the bar works on without its text field.
        delete m_pText;
        m_pText = nullptr;
    } else if (HFONT own = HFONT(SendMessage(WM_GETFONT))) {
        // The text control gets its own copy of the bar's font, owned by this object.
        LOGFONT lf{};
        if (::GetObject(own, sizeof lf, &lf)) {
            m_pFont = new CFont;
            if (m_pFont->CreateFontIndirect(&lf))
                m_pText->SetFont(m_pFont, FALSE);
            else {
                delete m_pFont;
                m_pFont = nullptr;
            }
        }
    }
    m_pProgress = new CProgressCtrl;
    // Made without WS_VISIBLE: the bar stays hidden until a progress setup message shows it.
    if (!m_pProgress->Create(WS_CHILD | PBS_SMOOTH, CRect(0, 0, 0, 0), this, 1001)) {
        delete m_pProgress;
        m_pProgress = nullptr;
    }
    return 0;
}

void CResManagerStatusBar::PlaceControls()
{
    RECT rc{0, 0, 0, 0};
    if (m_pText && m_pText->GetSafeHwnd()) {
        GetItemRect(0, &rc);
        m_pText->MoveWindow(&rc);
    }
    if (m_pProgress && m_pProgress->GetSafeHwnd()) {
        // Cleared so that a failed query does not leave the progress bar on the text pane's
        // rectangle.
        rc = RECT{0, 0, 0, 0};
        GetItemRect(1, &rc);
        m_pProgress->MoveWindow(&rc);
    }
}

void CResManagerStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CStatusBar::OnSize(nType, cx, cy);
    PlaceControls();
}

void CResManagerStatusBar::OnDestroy()
{
    freeControls();
    CStatusBar::OnDestroy();
}
