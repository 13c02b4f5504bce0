#include "resmanager/ResDetailInfoDlg.h"

#include "core/DesignPaperInfo.h"
#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"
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
#include <string>

namespace {
// A list of every paper there is stays far below this.
constexpr size_t kMaxListBytes = 4u << 20;
} // namespace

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
    DesignPaperInfo::Entry paper;
    if (m_pObject) {
        m_strPath = g_pDataManager ? g_pDataManager->GetObjectUrl(m_pObject) : m_pObject->GetUrl();
        m_strInfo = m_pObject->GetTitle();
        if (m_pObject->IsKindOf(RUNTIME_CLASS(CDPBackground))) {
            m_strType.LoadString(IDS_RD_PREVIEW);
            // The product data, when the data folder has a list of the papers.
            std::string text;
            const CString list =
                (g_pDataManager ? g_pDataManager->GetDataFolder() : CString()) + "\\DPBackgrounds\\DPB_Info.txt";
            if (g_pDataManager && ReadWholeFile(ResolvePath(list.str()).c_str(), text, kMaxListBytes) == 0)
                paper = DesignPaperInfo::Find(text, m_strPath.str());
            if (paper.found) {
                m_strPath = paper.folder.c_str();
                if (paper.fieldsRead >= 10) m_strInfo = paper.fields[9].c_str();
            }
        }
    }
    CDialog::OnInitDialog();
    if (paper.found) {
        SetDlgItemText(IDC_RD_FILE_NAME, paper.name.c_str());
        SetDlgItemText(IDC_RD_EXTENSION, paper.extension.c_str());
        // The fields in their order; the tenth is the description above.
        static const int kFieldControls[DesignPaperInfo::kFieldCount] = {
            IDC_RD_MAKER,     IDC_RD_MADE,         IDC_RD_ORDER_NUMBER, IDC_RD_CATEGORY_1, IDC_RD_CATEGORY_2,
            IDC_RD_ARTICLE,   IDC_RD_PRODUCT_NAME, IDC_RD_SHEET_FORMAT, IDC_RD_FORMAT,     0,
            IDC_RD_LANDSCAPE, IDC_RD_PORTRAIT,     IDC_RD_SIDES};
        for (int i = 0; i < paper.fieldsRead; ++i)
            if (kFieldControls[i] && GetDlgItem(kFieldControls[i]))
                SetDlgItemText(kFieldControls[i], paper.fields[size_t(i)].c_str());
    }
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
