#include "resmanager/ResDetailInfoDlg.h"

#include "platform/gdi/Pen.h"
#include "platform/user/PaintDC.h"
#include "platform/user/DataExchange.h"
#include "plugins/common/PictureInfo.h"
#include "res/resource.h"
#include "resources/Background.h"
#include "resources/DPBackground.h"
#include "resources/DataManager.h"
#include "resources/OVObj.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CResDetailInfoDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CResDetailInfoDlg::CResDetailInfoDlg(COVObj* pObject, UINT nTemplateId, CWnd* pParent)
    : CDialog(nTemplateId, pParent), m_pObject(pObject)
{}

void CResDetailInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RD_PATH, m_strPath);
    DDX_Text(pDX, IDC_RD_INFO, m_strInfo);
    DDX_Text(pDX, IDC_RD_TYPE, m_strType);
}

BOOL CResDetailInfoDlg::OnInitDialog()
{
    if (m_pObject) {
        m_strPath = g_pDataManager ? g_pDataManager->GetObjectUrl(m_pObject) : m_pObject->GetUrl();
        m_strInfo = m_pObject->GetTitle();
        if (m_pObject->IsKindOf(RUNTIME_CLASS(CDPBackground))) m_strType.LoadString(IDS_RD_PREVIEW);
    }
    CDialog::OnInitDialog();
    if (CWnd* area = GetDlgItem(IDC_RD_PREVIEW)) {
        CRect rc;
        area->GetWindowRect(&rc);
        ScreenToClient(&rc);
        area->MoveWindow(rc.left, rc.top, 150, 150, TRUE);
    }
    return TRUE;
}

void CResDetailInfoDlg::OnPaint()
{
    CPaintDC dc(this);
    auto* background = dynamic_cast<CBackground*>(m_pObject);
    CWnd* place = GetDlgItem(IDC_RD_PREVIEW);
    if (!background || !place) return;
    CRect area;
    place->GetWindowRect(&area);
    ScreenToClient(&area);
    CPen light(PS_SOLID, 1, RGB(238, 238, 238)), dark(PS_SOLID, 1, RGB(68, 68, 68));
    CPen* old = dc.SelectObject(&light);
    dc.MoveTo(area.left - 2, area.bottom + 1);
    dc.LineTo(area.left - 2, area.top - 2);
    dc.LineTo(area.right + 2, area.top - 2);
    dc.SelectObject(&dark);
    dc.MoveTo(area.right + 1, area.top - 1);
    dc.LineTo(area.right + 1, area.bottom + 1);
    dc.LineTo(area.left - 2, area.bottom + 1);
    dc.SelectObject(old);
    dc.FillSolidRect(&area, RGB(221, 221, 221));
    if (!background->IsLoaded()) background->Load();
    const CPictureInfo* picture = background->GetPicture() ? background->GetPicture() : background->GetThumbnail();
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() == 0) return;
    // The picture's aspect kept: the area shrinks evenly on the sides that have room to spare.
    const double r = double(picture->GetWidth()) / std::abs(double(picture->GetHeight()));
    const double w = area.Width(), h = area.Height();
    if (w / h > r) {
        const int m = int(w - h * r) / 2;
        area.DeflateRect(m, 0);
    } else {
        const int m = int(h - w / r) / 2;
        area.DeflateRect(0, m);
    }
    if (background->GetPicture())
        background->Draw(dc.GetSafeHdc(), area, area);
    else
        background->DrawThumbnail(dc.GetSafeHdc(), area);
}
