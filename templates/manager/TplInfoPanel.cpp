/*
 * Shows a template family and writes a changed name back to it. Fill copies the family's values
 * into the fields and on to the controls, while IsModified and ApplyChanges read the controls back
 * first. All three depend on m_pFamily: when it is null the fields are blank and there is nothing
 * to compare or save.
 */
#include "templates/manager/TplInfoPanel.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/DataExchange.h"
#include "platform/user/Edit.h"
#include "project/Category.h"
#include "project/TplAlbum.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/manager/TplManagerMessages.h"

CTplInfoPanel::CTplInfoPanel() : CTplInfoPanelBase(IDD_TPLMGR_FAMILY_PANEL) {}

void CTplInfoPanel::DoDataExchange(CDataExchange* pDX)
{
    CTplInfoPanelBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TM_NAME, m_strName);
    DDX_Text(pDX, IDC_TM_PATH, m_strPath);
    DDX_Text(pDX, IDC_TM_FOLDER, m_strFolder);
    DDX_Text(pDX, IDC_TM_MASTER, m_strMaster);
}

void CTplInfoPanel::Fill(LPARAM object)
{
    m_pFamily = (CXmlTplFamily*)object;
    m_strName.Empty();
    m_strPath.Empty();
    m_strFolder.Empty();
    m_strMaster.Empty();
    // The name stays locked for an empty panel and for a single template.
    BOOL readOnly = TRUE;
    if (m_pFamily) {
        m_strName = m_pFamily->GetName();
        m_strPath = m_pFamily->GetPath();
        m_strFolder = m_pFamily->GetFolder();
        m_strMaster = m_pFamily->GetMasterPath();
        readOnly = m_pFamily->IsSingleTemplate();
    }
    if (auto* edit = (CEdit*)GetDlgItem(IDC_TM_NAME)) edit->SendMessage(EM_SETREADONLY, readOnly, 0);
    UpdateData(FALSE);
}

BOOL CTplInfoPanel::IsModified()
{
    if (!m_pFamily) return FALSE;
    UpdateData(TRUE);
    // Letter case is ignored: "Card" changed to "CARD" counts as unmodified.
    return m_strName.CompareNoCase(m_pFamily->GetName()) != 0;
}

BOOL CTplInfoPanel::ApplyChanges(BOOL bNotify)
{
    if (!m_pFamily) return FALSE;
    UpdateData(TRUE);
    CTplAlbum* album = m_pFamily->GetAlbum();
    if (!album) return FALSE;
    if (!album->IsFamilyNameUnique(m_strName)) {
        CString text;
        text.Format(IDS_TM_FAMILY_EXISTS, m_strName.GetString());
        AfxMessageBox(text, MB_OK);
        return FALSE;
    }
    // Save writes the family with its new name, so the name has to be set first; the old one is
    // kept to be put back when the write fails.
    CString old = m_pFamily->GetName();
    m_pFamily->SetName(m_strName);
    if (!m_pFamily->Save()) {
        m_pFamily->SetName(old);
        CCategory* cat = album->GetCategory();
        ReportSaveFailure(g_pDataManager && cat
                              ? g_pDataManager->GetPrjTypeWriteFile(cat->GetPrjType(), m_pFamily->GetPath())
                              : m_pFamily->GetPath());
        return FALSE;
    }
    if (bNotify) {
        SendToFrame(WM_TPLMGR_TREE_UPDATECHILD, 0, (LPARAM)m_pFamily);
        SendToFrame(WM_TPLMGR_THUMBS_UPDATEITEM, 0, (LPARAM)m_pFamily);
    }
    return TRUE;
}
