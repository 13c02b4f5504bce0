#include "resmanager/ResDetailInfoDlg.h"

#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "resources/DPBackground.h"
#include "resources/DataManager.h"
#include "resources/OVObj.h"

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
    return TRUE;
}
