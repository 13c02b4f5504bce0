#include "resmanager/AlbumInfoPanel.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/DataExchange.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/View.h"
#include "res/resource.h"
#include "resmanager/ResManagerMessages.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/ResType.h"

BEGIN_MESSAGE_MAP(CAlbumInfoPanel, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CAlbumInfoPanel::CAlbumInfoPanel() : CDialog(IDD_RM_ALBUM_PANEL) {}

CAlbumInfoPanel::~CAlbumInfoPanel()
{
    if (GetSafeHwnd()) DestroyWindow();
}

void CAlbumInfoPanel::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RM_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_RM_ALBUM_PATH, m_strPath);
    DDX_Text(pDX, IDC_RM_ALBUM_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_RM_AUTHOR, m_strAuthor);
}

BOOL CAlbumInfoPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    m_sizeInitial = rc.Size();
    return TRUE;
}

void CAlbumInfoPanel::OnDestroy()
{
    SetObject(nullptr, false);
    CDialog::OnDestroy();
}

void CAlbumInfoPanel::SetObject(COVAlbum* pAlbum, bool bDiscard)
{
    if (m_pAlbum && !bDiscard && IsModified()) ApplyChanges(true);
    m_strDescription.Empty();
    m_strPath.Empty();
    m_strTitle.Empty();
    m_strAuthor.Empty();
    m_pAlbum = pAlbum;
    bool enable = true;
    if (m_pAlbum) {
        CResType* type = g_pDataManager ? g_pDataManager->FindResTypeOfAlbum(m_pAlbum) : nullptr;
        if (type && type->IsBuiltInAlbum(m_pAlbum)) {
            enable = false;
        } else {
            m_strAuthor = m_pAlbum->GetProducer();
            m_strTitle = m_pAlbum->GetTitle();
            m_strDescription = m_pAlbum->GetDescription();
            m_strPath = m_pAlbum->GetFileName();
        }
    }
    if (!GetSafeHwnd()) return;
    for (int id : {IDC_RM_AUTHOR, IDC_RM_ALBUM_TITLE, IDC_RM_ALBUM_PATH, IDC_RM_DESCRIPTION})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
    UpdateData(FALSE);
}

bool CAlbumInfoPanel::IsModified()
{
    if (!m_pAlbum || !g_pDataManager) return false;
    CResType* type = g_pDataManager->FindResTypeOfAlbum(m_pAlbum);
    if (!type || type->IsBuiltInAlbum(m_pAlbum)) return false;
    if (GetSafeHwnd()) UpdateData(TRUE);
    return m_strAuthor.CompareNoCase(m_pAlbum->GetProducer()) != 0 ||
           m_strTitle.CompareNoCase(m_pAlbum->GetTitle()) != 0 ||
           m_strDescription.CompareNoCase(m_pAlbum->GetDescription()) != 0;
}

bool CAlbumInfoPanel::ApplyChanges(bool bNotify)
{
    if (!m_pAlbum || !g_pDataManager) return false;
    if (GetSafeHwnd()) UpdateData(TRUE);
    CResType* type = g_pDataManager->FindResTypeOfAlbum(m_pAlbum);
    if (!type) return false;
    if (m_strTitle.CompareNoCase(m_pAlbum->GetTitle()) != 0 && !type->IsTitleFree(m_strTitle)) {
        CString fmt, msg;
        fmt.LoadString(IDS_RM_ALBUM_EXISTS);
        msg.Format(fmt, m_strTitle.GetString());
        AfxMessageBox(msg, MB_OK);
        return false;
    }
    const CString oldProducer = m_pAlbum->GetProducer(), oldTitle = m_pAlbum->GetTitle(),
                  oldDescription = m_pAlbum->GetDescription();
    m_pAlbum->SetProducer(m_strAuthor);
    m_pAlbum->SetTitle(m_strTitle);
    m_pAlbum->SetDescription(m_strDescription);
    m_pAlbum->ExchangeProperties(FALSE);
    if (!m_pAlbum->SaveIndex()) {
        // The album keeps what is stored; the edits stay in the panel.
        m_pAlbum->SetProducer(oldProducer);
        m_pAlbum->SetTitle(oldTitle);
        m_pAlbum->SetDescription(oldDescription);
        m_pAlbum->ExchangeProperties(FALSE);
        AfxMessageBox(IDS_RM_SAVE_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (bNotify)
        if (auto* parent = dynamic_cast<CView*>(GetParent()))
            if (CFrameWnd* frame = parent->GetParentFrame()) {
                frame->SendMessage(RMM_ALBUM_TEXT_CHANGED, 0, LPARAM(m_pAlbum));
                frame->SendMessage(RMM_ALBUM_UPDATED, 0, LPARAM(m_pAlbum));
            }
    return true;
}
