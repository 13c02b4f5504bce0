/*
 * Text members stand between the album object and the dialog controls: SetObject fills them from
 * the object, and UpdateData carries them to and from the window. Only the title flows back, when
 * IsModified finds it different and ApplyChanges stores it through the album and tells the frame
 * window. Showing another object and destroying the window both go through SetObject, so a pending
 * title is stored at either point unless the caller cancels.
 */
#include "resources/PictureInfoPanel.h"

#include "platform/base/MessageBox.h"
#include "platform/user/DataExchange.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/View.h"
#include "resources/DataManager.h"
#include "resources/InfoPanelTemplates.h"
#include "resources/OVAlbum.h"
#include "resources/OVObj.h"

BEGIN_MESSAGE_MAP(CPictureInfoPanel, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_INFO_CHECK, OnCheckThumbnails)
END_MESSAGE_MAP()

CPictureInfoPanel::CPictureInfoPanel(CWnd* pParent) : m_pParent(pParent) {}

// Destroying the window runs OnDestroy, which stores a pending title and leaves m_pRef null. The
// delete below matters for a reference that was set while there was no window.
CPictureInfoPanel::~CPictureInfoPanel()
{
    if (GetSafeHwnd()) DestroyWindow();
    delete m_pRef;
}

BOOL CPictureInfoPanel::Create() { return CreateIndirect(GetPictureInfoPanelTemplate(), m_pParent); }

void CPictureInfoPanel::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INFO_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_INFO_PATH, m_strPath);
    DDX_Text(pDX, IDC_INFO_BPP, m_strBitsPerPixel);
    DDX_Text(pDX, IDC_INFO_FILESIZE, m_strFileSize);
    DDX_Text(pDX, IDC_INFO_HEIGHT, m_strHeight);
    DDX_Text(pDX, IDC_INFO_WIDTH, m_strWidth);
}

BOOL CPictureInfoPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    m_sizeInitial = rc.Size();
    return TRUE;
}

void CPictureInfoPanel::SetObject(AlbumObjectRef* pRef, BOOL bCancel)
{
    if (m_pRef) {
        // Has to come before the delete and the clearing below, since both calls work on the old
        // reference and on m_strTitle.
        if (!bCancel && IsModified()) ApplyChanges(TRUE);
        delete m_pRef;
    }
    m_strTitle.Empty();
    m_strPath.Empty();
    m_strBitsPerPixel.Empty();
    m_strFileSize.Empty();
    m_strHeight.Empty();
    m_strWidth.Empty();
    m_pRef = pRef;
    if (COVObj* obj = m_pRef ? m_pRef->pObject : nullptr) {
        m_strTitle = obj->GetTitle();
        // If the file's data cannot be read, the title still shows and the other fields stay
        // empty.
        if (g_pDataManager && g_pDataManager->ReadPictureFileInfo(obj, FALSE)) {
            m_strPath = g_pDataManager->GetObjectUrl(obj);
            m_strBitsPerPixel.Format("%d", obj->GetBitsPerPixel());
            m_strWidth.Format("%d", (int)obj->GetPictureSize().cx);
            m_strHeight.Format("%d", (int)obj->GetPictureSize().cy);
            m_strFileSize.Format("%d", obj->GetFileSize());
        }
    }
    if (GetSafeHwnd()) UpdateData(FALSE);
}

BOOL CPictureInfoPanel::IsModified()
{
    if (!m_pRef || !m_pRef->pAlbum || !m_pRef->pObject) return FALSE;
    if (GetSafeHwnd()) UpdateData(TRUE);
    // A new spelling in other letter case is a change too.
    return m_strTitle != m_pRef->pObject->GetTitle();
}

BOOL CPictureInfoPanel::ApplyChanges(BOOL bNotify)
{
    if (!m_pRef || !m_pRef->pObject || !m_pRef->pAlbum) return FALSE;
    if (GetSafeHwnd()) UpdateData(TRUE);
    COVObj* obj = m_pRef->pObject;
    obj->SetTitle(m_strTitle);
    obj->ExchangeXml(FALSE);
    BOOL stored = m_pRef->pAlbum->UpdateObject(obj);
    if (stored && bNotify && m_pParent) {
        // The resource manager's frame when the panel sits in one, else the top window.
        auto* view = dynamic_cast<CView*>(m_pParent);
        CWnd* frame = view ? view->GetParentFrame() : nullptr;
        if (!frame) frame = m_pParent->GetTopLevelParent();
        if (frame) frame->SendMessage(WM_INFOPANEL_STORED, 0, (LPARAM)obj);
    }
    return stored;
}

void CPictureInfoPanel::OnCheckThumbnails()
{
    if (!m_pRef || !m_pRef->pObject || !g_pDataManager) return;
    if (g_pDataManager->CheckObjectCrc(m_pRef->pObject))
        AfxMessageBox("Die Prüfung der Vorschaubilder war erfolgreich!", MB_OK);
    else
        AfxMessageBox("Prüfung der Vorschaubilder fehlerhaft!", MB_OK);
}

void CPictureInfoPanel::OnDestroy()
{
    // WM_DESTROY reaches a window before its children are destroyed, so the title control can
    // still be read here and a last edit is stored.
    SetObject(nullptr, FALSE);
    CDialog::OnDestroy();
}
