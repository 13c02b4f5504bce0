/*
 * Shows the name of an album and renames it. Fill stores the album and loads the field;
 * ApplyChanges reads the field, checks the name within the category and saves the category list
 * that holds the album. The album object gets the new name before the save and its old one back if
 * that fails.
 */
#include "templates/manager/NameInfoPanel.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/DataExchange.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/manager/TplManagerMessages.h"

CNameInfoPanel::CNameInfoPanel() : CTplInfoPanelBase(IDD_TPLMGR_NAME_PANEL) {}

void CNameInfoPanel::DoDataExchange(CDataExchange* pDX)
{
    CTplInfoPanelBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TM_NAME, m_strName);
}

void CNameInfoPanel::Fill(LPARAM object)
{
    m_pAlbum = (CTplAlbum*)object;
    m_strName = m_pAlbum ? m_pAlbum->GetName() : CString();
    UpdateData(FALSE);
}

BOOL CNameInfoPanel::IsModified()
{
    if (!m_pAlbum) return FALSE;
    UpdateData(TRUE);
    // Letter case is ignored: "Sommer" changed to "sommer" is not a modification.
    return m_strName.CompareNoCase(m_pAlbum->GetName()) != 0;
}

BOOL CNameInfoPanel::ApplyChanges(BOOL bNotify)
{
    if (!m_pAlbum) return FALSE;
    UpdateData(TRUE);
    CCategory* cat = m_pAlbum->GetCategory();
    if (!cat) return FALSE;
    // Tested before the album is touched, so a refused name needs no undo.
    if (!cat->IsAlbumNameUnique(m_strName)) {
        CString text;
        text.Format(IDS_TM_ALBUM_EXISTS, m_strName.GetString());
        AfxMessageBox(text, MB_OK);
        return FALSE;
    }
    CPrjType* type = cat->GetPrjType();
    if (!type) return FALSE;
    CString old = m_pAlbum->GetName();
    m_pAlbum->SetName(m_strName);
    BOOL blanko = type->IsBlankoCategory(cat);
    // A category in neither list gives FALSE, which is handled like a failed write.
    BOOL saved = blanko ? type->SaveBlankoCategories() : type->IsDpCategory(cat) ? type->SaveDpCategories() : FALSE;
    if (!saved) {
        m_pAlbum->SetName(old);
        ReportSaveFailure(g_pDataManager ? g_pDataManager->GetPrjTypeSubFolder(type, blanko) : CString());
        return FALSE;
    }
    if (bNotify) {
        SendToFrame(WM_TPLMGR_TREE_UPDATECHILD, 0, (LPARAM)m_pAlbum);
        SendToFrame(WM_TPLMGR_THUMBS_UPDATEITEM, 0, (LPARAM)m_pAlbum);
    }
    return TRUE;
}
