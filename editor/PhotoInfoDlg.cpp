/*
 * Fills a dialog with the texts of a picture, its stencil and its frame, and paints their
 * thumbnails at the places of placeholder controls. The picture, its stencil or its frame may be
 * missing, and the matching fields then stay as the template has them. The angle is the one value
 * the user can edit: it comes in through the constructor and is read back with GetAngle.
 */
#include "editor/PhotoInfoDlg.h"

#include "platform/user/DataExchange.h"
#include "platform/user/PaintDC.h"
#include "plugins/common/PictureInfo.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"
#include "resources/Picture.h"
#include "resources/Stencil.h"

BEGIN_MESSAGE_MAP(CPhotoInfoDlg, CDialog)
    ON_WM_PAINT()
    ON_EN_CHANGE(IDC_PI_ROTATION, OnChangeRotation)
END_MESSAGE_MAP()

CPhotoInfoDlg::CPhotoInfoDlg(CPicture* pPicture, int nAngle, bool bLocked, CWnd* pParent)
    : CDialog(IDD_PHOTO_INFO, pParent), m_pPicture(pPicture), m_nAngle(nAngle), m_bLocked(bLocked)
{}

void CPhotoInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PI_ROTATION, m_editRotation);
    DDX_Control(pDX, IDC_PI_ROTATION_SPIN, m_spin);
    DDX_Text(pDX, IDC_PI_ROTATION, m_nAngle);
    DDV_MinMaxInt(pDX, m_nAngle, 0, 3599);
}

namespace {

// Without a data manager the address held by the object itself is shown.
CString UrlOf(const COVObj* pObj) { return g_pDataManager ? g_pDataManager->GetObjectUrl(pObj) : pObj->GetUrl(); }

} // namespace

BOOL CPhotoInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // CreateFont needs an empty CFont, so a font from an earlier run of the dialog is dropped
    // first. The font is a member because the labels use it without owning it, and it has to live
    // as long as they do.
    m_font.DeleteObject();
    m_font.CreateFont(14, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    for (int id : {IDC_PI_PHOTO_PATH_LABEL, IDC_PI_PHOTO_CATEGORY_LABEL, IDC_PI_PHOTO_TITLE_LABEL,
                   IDC_PI_STENCIL_PATH_LABEL, IDC_PI_STENCIL_CATEGORY_LABEL, IDC_PI_STENCIL_TITLE_LABEL,
                   IDC_PI_FRAME_PATH_LABEL, IDC_PI_FRAME_CATEGORY_LABEL, IDC_PI_FRAME_TITLE_LABEL})
        if (CWnd* label = GetDlgItem(id)) label->SetFont(&m_font, TRUE);
    if (m_pPicture) {
        SetDlgItemText(IDC_PI_PHOTO_PATH, UrlOf(m_pPicture));
        SetDlgItemText(IDC_PI_PHOTO_CATEGORY, m_pPicture->GetCategory());
        SetDlgItemText(IDC_PI_PHOTO_TITLE, m_pPicture->GetTitle());
        if (CStencil* stencil = m_pPicture->GetStencil()) {
            SetDlgItemText(IDC_PI_STENCIL_PATH, UrlOf(stencil));
            SetDlgItemText(IDC_PI_STENCIL_CATEGORY, stencil->GetCategory());
            SetDlgItemText(IDC_PI_STENCIL_TITLE, stencil->GetTitle());
        }
        if (CMat* frame = m_pPicture->GetFrame()) {
            SetDlgItemText(IDC_PI_FRAME_PATH, UrlOf(frame));
            SetDlgItemText(IDC_PI_FRAME_CATEGORY, frame->GetCategory());
            SetDlgItemText(IDC_PI_FRAME_TITLE, frame->GetTitle());
        }
    }
    m_spin.SetBuddy(&m_editRotation);
    m_spin.SetRange(0, 3599);
    // The base OnInitDialog has already put m_nAngle into the edit. The spin may write the text
    // again, and m_bReady keeps that from starting an exchange.
    m_spin.SetPos(m_nAngle);
    if (m_bLocked) {
        m_spin.EnableWindow(FALSE);
        m_editRotation.SetReadOnly(TRUE);
    }
    m_bReady = true;
    return TRUE;
}

// The placeholder only marks a place: its screen rectangle is converted to the dialog's client
// coordinates, and the picture is drawn there by the dialog. A missing control or picture draws
// nothing.
void CPhotoInfoDlg::DrawThumbnail(CDC& dc, int nPlaceholder, const CPictureInfo* pPicture)
{
    CWnd* area = GetDlgItem(nPlaceholder);
    if (!area || !pPicture) return;
    CRect rc;
    area->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pPicture->Draw(&dc, rc, SRCCOPY, FALSE);
}

void CPhotoInfoDlg::OnPaint()
{
    // This has to be constructed before the early return, because it validates the window; without
    // it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_pPicture) return;
    if (CPictureInfo* photo = m_pPicture->GetPictureInfo()) DrawThumbnail(dc, IDC_PI_PHOTO_THUMB, photo);
    CStencil* stencil = m_pPicture->GetStencil();
    // A stencil or frame that is not loaded gets no thumbnail, though its texts are still shown.
    if (stencil && stencil->IsLoaded()) DrawThumbnail(dc, IDC_PI_STENCIL_THUMB, stencil->GetPicture());
    CMat* frame = m_pPicture->GetFrame();
    if (frame && frame->IsLoaded()) DrawThumbnail(dc, IDC_PI_FRAME_THUMB, frame->GetFramePicture());
}

// Every change is checked at once, so a rotation out of range speaks up while it is typed.
void CPhotoInfoDlg::OnChangeRotation()
{
    if (m_bReady) UpdateData(TRUE);
}
