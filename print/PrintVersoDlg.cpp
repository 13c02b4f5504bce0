/*
 * Selects a bitmap resource once into a memory DC and copies it to the client area at each paint.
 * OnInitDialog creates both objects, OnPaint only reads them, and the destructor takes them down;
 * null members mark what was not created.
 */
#include "print/PrintVersoDlg.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/MessageMap.h"
#include "platform/user/PaintDC.h"

BEGIN_MESSAGE_MAP(CPrintVersoDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPrintVersoDlg::CPrintVersoDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CPrintVersoDlg::~CPrintVersoDlg()
{
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a DC.
    if (m_pMemDC) {
        m_pMemDC->SelectObject(CGdiObject::FromHandle(m_hOldBitmap));
        m_pMemDC->DeleteDC();
        delete m_pMemDC;
    }
    if (m_pBitmap) {
        m_pBitmap->DeleteObject();
        delete m_pBitmap;
    }
}

BOOL CPrintVersoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowPos(nullptr, 0, 0, m_nWindowWidth, m_nWindowHeight, SWP_NOMOVE | SWP_NOZORDER);
    // In pixels, so the buttons sit in the picture's free corner whatever the dialog font.
    if (CWnd* ok = GetDlgItem(IDOK)) ok->MoveWindow(402, 10, 78, 25, TRUE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->MoveWindow(402, 38, 78, 25, TRUE);
    m_pBitmap = new CBitmap;
    if (!m_pBitmap->LoadBitmap("PRNVERSO_WND")) return -1;
    CDC* dc = GetDC();
    m_pMemDC = new CDC;
    m_pMemDC->CreateCompatibleDC(dc);
    ReleaseDC(dc);
    CGdiObject* old = m_pMemDC->SelectObject(m_pBitmap);
    // The handle is kept instead of the pointer, since SelectObject may return a temporary wrapper
    // object.
    m_hOldBitmap = old ? old->GetSafeHandle() : nullptr;
    return TRUE;
}

void CPrintVersoDlg::OnPaint()
{
    // Constructed before the early return because it validates the update region; without it
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (!m_pMemDC) return;
    CRect client;
    GetClientRect(&client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), m_pMemDC, 0, 0, SRCCOPY);
}
