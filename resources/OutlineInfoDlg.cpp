/*
 * Fills the dialog's fields from the outline once, when it opens, and paints the picture again on
 * every WM_PAINT. The outline is only borrowed: the dialog never frees it, and a null one leaves
 * the fields and the picture area alone.
 */
#include "resources/OutlineInfoDlg.h"

#include "platform/gdi/DC.h"
#include "platform/user/PaintDC.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "resources/Outline.h"

BEGIN_MESSAGE_MAP(COutlineInfoDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

COutlineInfoDlg::COutlineInfoDlg(COutline* pOutline, CWnd* pParent)
    : CDialog(IDD_OUTLINE_INFO, pParent), m_pOutline(pOutline)
{}

BOOL COutlineInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_font.DeleteObject(); // a second run of the same dialog makes it anew
    // The labels use this font without copying it, so it is a member and lives until OnDestroy.
    m_font.CreateFont(14, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    for (int id : {IDC_OUTLINE_FILE_LABEL, IDC_OUTLINE_TITLE_LABEL, IDC_OUTLINE_CATEGORY_LABEL})
        if (CWnd* label = GetDlgItem(id)) label->SetFont(&m_font);
    if (m_pOutline) {
        SetDlgItemText(IDC_OUTLINE_TITLE, m_pOutline->GetTitle());
        SetDlgItemText(IDC_OUTLINE_CATEGORY, m_pOutline->GetCategory());
        if (g_pDataManager) SetDlgItemText(IDC_OUTLINE_URL, g_pDataManager->GetObjectUrl(m_pOutline));
    }
    return TRUE;
}

void COutlineInfoDlg::OnPaint()
{
    // Constructed before the early return because it validates the update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CWnd* area = GetDlgItem(IDC_OUTLINE_PICTURE);
    if (!m_pOutline || !area) return;
    // The area is a hidden placeholder: the dialog draws the outline where it lies.
    CRect rc;
    area->GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, while the paint DC draws in client coordinates.
    ScreenToClient(&rc);
    m_pOutline->DrawOpaque(dc.GetSafeHdc(), rc);
}

void COutlineInfoDlg::OnDestroy()
{
    m_font.DeleteObject();
    CDialog::OnDestroy();
}
