/*
 * Shows one album object and lets its title and, for plain backgrounds, its tile flag be edited.
 * The panel owns the record that names album and object. SetObject stores pending edits of the old
 * record before it takes the next, and OnDestroy uses the same path to save on closing. IsModified
 * and ApplyChanges first pull the controls into the members, so both work on what the user
 * currently sees.
 */
#include "resmanager/ResDetailsPanel.h"

#include "core/PathUtils.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/DataExchange.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/View.h"
#include "res/resource.h"
#include "resmanager/ResManagerMessages.h"
#include "resources/Background.h"
#include "resources/DPBackground.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"

BEGIN_MESSAGE_MAP(CResDetailsPanel, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_RM_OBJ_CHECK, OnCheckFile)
END_MESSAGE_MAP()

CResDetailsPanel::CResDetailsPanel() : CDialog(IDD_RM_DETAILS_PANEL) {}

CResDetailsPanel::~CResDetailsPanel()
{
    // The window goes first, while this class's handlers still work: OnDestroy then saves pending
    // edits and clears m_pRef. The delete below matters for a panel that has a record but no
    // window.
    if (GetSafeHwnd()) DestroyWindow();
    delete m_pRef;
}

void CResDetailsPanel::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RM_OBJ_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_RM_OBJ_PATH, m_strPath);
    DDX_Text(pDX, IDC_RM_OBJ_FILESIZE, m_strFileSize);
    DDX_Text(pDX, IDC_RM_OBJ_BPP, m_strBitsPerPixel);
    DDX_Text(pDX, IDC_RM_OBJ_HEIGHT, m_strHeight);
    DDX_Text(pDX, IDC_RM_OBJ_WIDTH, m_strWidth);
    DDX_Check(pDX, IDC_RM_OBJ_TILED, m_bTiled);
}

BOOL CResDetailsPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    // Keeps the client size the dialog has at creation, before anyone resizes it.
    m_sizeInitial = rc.Size();
    return TRUE;
}

void CResDetailsPanel::OnDestroy()
{
    // Child controls still exist during WM_DESTROY, so unsaved edits can still be read from them
    // here.
    SetObject(nullptr, false);
    CDialog::OnDestroy();
}

// Guards the casts to CBackground in the methods below: they are valid only when this returns
// true.
bool CResDetailsPanel::hasTileFlag() const
{
    COVObj* obj = m_pRef ? m_pRef->pObject : nullptr;
    return obj && obj->IsKindOf(RUNTIME_CLASS(CBackground)) && !obj->IsKindOf(RUNTIME_CLASS(CDPBackground));
}

// Takes ownership of pRef, which must be a new record or null, never the one already held, since
// that is deleted first. bDiscard drops pending edits instead of storing them.
void CResDetailsPanel::SetObject(AlbumObjectRef* pRef, bool bDiscard)
{
    if (m_pRef) {
        if (!bDiscard && IsModified()) ApplyChanges(true);
        delete m_pRef;
    }
    m_strTitle.Empty();
    m_strPath.Empty();
    m_strFileSize.Empty();
    m_strBitsPerPixel.Empty();
    m_strHeight.Empty();
    m_strWidth.Empty();
    m_bTiled = FALSE;
    m_pRef = pRef;
    if (COVObj* obj = m_pRef ? m_pRef->pObject : nullptr) {
        m_strTitle = obj->GetTitle();
        // When the file's data cannot be read, the path, size and depth fields stay empty and only
        // the title is shown.
        if (g_pDataManager && g_pDataManager->ReadPictureFileInfo(obj, FALSE)) {
            // The file as it lies on the disk: a url stored below the type's folder, with "\",
            // is no path the user can find.
            m_strPath = PathForMessage(g_pDataManager->GetObjectFilePath(obj));
            m_strFileSize.Format("%d", obj->GetFileSize());
            m_strWidth.Format("%d", int(obj->GetPictureSize().cx));
            m_strHeight.Format("%d", int(obj->GetPictureSize().cy));
            m_strBitsPerPixel.Format("%d", obj->GetBitsPerPixel());
        }
        if (hasTileFlag()) m_bTiled = static_cast<CBackground*>(obj)->IsTile() ? TRUE : FALSE;
    }
    // Without a window only the members are set.
    if (!GetSafeHwnd()) return;
    if (CWnd* tile = GetDlgItem(IDC_RM_OBJ_TILED)) tile->ShowWindow(hasTileFlag() ? SW_SHOW : SW_HIDE);
    UpdateData(FALSE);
}

bool CResDetailsPanel::IsModified()
{
    if (!m_pRef || !m_pRef->pAlbum || !m_pRef->pObject) return false;
    if (GetSafeHwnd()) UpdateData(TRUE);
    COVObj* obj = m_pRef->pObject;
    if (m_strTitle.CompareNoCase(obj->GetTitle()) != 0) return true;
    // Both flags are reduced to true or false first, because two BOOL values can mean the same and
    // still differ as numbers.
    return hasTileFlag() && (m_bTiled != FALSE) != (static_cast<CBackground*>(obj)->IsTile() != FALSE);
}

bool CResDetailsPanel::ApplyChanges(bool bNotify)
{
    if (!m_pRef || !m_pRef->pAlbum || !m_pRef->pObject) return false;
    if (GetSafeHwnd()) UpdateData(TRUE);
    COVObj* obj = m_pRef->pObject;
    // The old values are kept before anything is changed, so a failed update can be undone.
    const CString oldTitle = obj->GetTitle();
    const BOOL oldTiled = hasTileFlag() ? static_cast<CBackground*>(obj)->IsTile() : FALSE;
    obj->SetTitle(m_strTitle);
    if (hasTileFlag()) static_cast<CBackground*>(obj)->SetTile(m_bTiled);
    // Has to follow the setters and precede UpdateObject, so that the new values are exchanged
    // before the album stores the object. The rollback repeats it for the old values.
    obj->ExchangeXml(FALSE);
    if (!m_pRef->pAlbum->UpdateObject(obj)) {
        // The object keeps what is stored; the edits stay in the panel.
        obj->SetTitle(oldTitle);
        if (hasTileFlag()) static_cast<CBackground*>(obj)->SetTile(oldTiled);
        obj->ExchangeXml(FALSE);
        AfxMessageBox(IDS_RM_SAVE_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The frame is told only after a successful update and only when the panel sits in a view.
    // SendMessage returns once the frame has handled it.
    if (bNotify)
        if (auto* parent = dynamic_cast<CView*>(GetParent()))
            if (CFrameWnd* frame = parent->GetParentFrame())
                frame->SendMessage(RMM_OBJECT_TEXT_CHANGED, 0, LPARAM(obj));
    return true;
}

void CResDetailsPanel::OnCheckFile()
{
    if (!m_pRef || !m_pRef->pObject || !g_pDataManager) return;
    AfxMessageBox(g_pDataManager->CheckObjectCrc(m_pRef->pObject) ? IDS_RM_CRC_MATCHES : IDS_RM_CRC_DIFFERS, MB_OK);
}
