/*
 * Shows the title and text of one album object and writes edits back to its album. SetObject swaps
 * the object shown and first stores pending edits of the old one, which IsModified detects and
 * ApplyChanges saves. The panel owns the reference it is given, but not the object or album behind
 * it. Closing the window takes the same path with a null reference.
 */
#include "resources/TextInfoPanel.h"

#include "platform/user/DataExchange.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/View.h"
#include "resources/InfoPanelTemplates.h"
#include "resources/OVAlbum.h"
#include "resources/OVText.h"
#include "resources/PictureInfoPanel.h"

BEGIN_MESSAGE_MAP(CTextInfoPanel, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTextInfoPanel::CTextInfoPanel(CWnd* pParent) : m_pParent(pParent) {}

CTextInfoPanel::~CTextInfoPanel()
{
    // Done here while the object is still a CTextInfoPanel, so that its OnDestroy runs, stores
    // edits and clears m_pRef. The delete below serves a panel that has no window.
    if (GetSafeHwnd()) DestroyWindow();
    delete m_pRef;
}

BOOL CTextInfoPanel::Create() { return CreateIndirect(GetTextInfoPanelTemplate(), m_pParent); }

void CTextInfoPanel::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INFO_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_INFO_TEXT, m_strText);
}

BOOL CTextInfoPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    m_sizeInitial = rc.Size();
    return TRUE;
}

CString CTextInfoPanel::TitleFromText(const CString& strText)
{
    CString text = strText;
    text.Replace('\t', ' ');
    // Characters, not bytes: a cut never splits a UTF-8 sequence.
    const int kChars = 15;
    int chars = 0, at = 0;
    const int n = text.GetLength();
    while (at < n && chars < kChars) {
        // Steps over one lead byte, then over its continuation bytes (binary 10xxxxxx). Twenty "ä"
        // are 40 bytes: the cut falls at byte 30, after 15 characters, and "..." follows. A text
        // of exactly 15 characters is returned whole.
        ++at;
        while (at < n && ((BYTE)text.GetAt(at) & 0xC0) == 0x80) ++at;
        ++chars;
    }
    if (at >= n) return text;
    return text.Left(at) + "...";
}

void CTextInfoPanel::SetObject(AlbumObjectRef* pRef, BOOL bCancel)
{
    if (m_pRef) {
        // Must come before the delete and before the fields are emptied, since both calls read the
        // old reference and the fields. bCancel discards the edits instead.
        if (!bCancel && IsModified()) ApplyChanges(TRUE);
        delete m_pRef;
    }
    m_strTitle.Empty();
    m_strText.Empty();
    m_pRef = pRef;
    auto* text = m_pRef ? DYNAMIC_DOWNCAST(COVText, m_pRef->pObject) : nullptr;
    if (m_pRef && m_pRef->pObject) m_strTitle = m_pRef->pObject->GetTitle();
    if (text) m_strText = text->GetText();
    if (GetSafeHwnd()) {
        UpdateData(FALSE);
        if (m_pRef && m_pRef->pObject)
            if (CWnd* edit = GetDlgItem(IDC_INFO_TEXT)) edit->SetFocus();
    }
}

BOOL CTextInfoPanel::IsModified()
{
    if (!m_pRef || !m_pRef->pAlbum || !m_pRef->pObject) return FALSE;
    // Fetches what is typed at the moment; without a window the members are compared as they are.
    if (GetSafeHwnd()) UpdateData(TRUE);
    auto* text = DYNAMIC_DOWNCAST(COVText, m_pRef->pObject);
    // A new spelling in other letter case is a change too.
    return m_strTitle != m_pRef->pObject->GetTitle() || (text && m_strText != text->GetText());
}

BOOL CTextInfoPanel::ApplyChanges(BOOL bNotify)
{
    if (!m_pRef || !m_pRef->pObject || !m_pRef->pAlbum) return FALSE;
    if (GetSafeHwnd()) UpdateData(TRUE);
    COVObj* obj = m_pRef->pObject;
    // The title is always derived from the text, so a title typed by hand is replaced. Title and
    // text are both set before the album's update, which then works on the new values.
    obj->SetTitle(TitleFromText(m_strText));
    if (auto* text = DYNAMIC_DOWNCAST(COVText, obj)) text->SetText(m_strText);
    obj->ExchangeXml(FALSE);
    BOOL stored = m_pRef->pAlbum->UpdateObject(obj);
    // The title follows the text, so the stored text no longer counts as an edit.
    if (stored) {
        m_strTitle = obj->GetTitle();
        if (GetSafeHwnd()) SetDlgItemText(IDC_INFO_TITLE, m_strTitle);
    }
    if (stored && bNotify && m_pParent) {
        // The resource manager's frame when the panel sits in one, else the top window.
        auto* view = dynamic_cast<CView*>(m_pParent);
        CWnd* frame = view ? view->GetParentFrame() : nullptr;
        if (!frame) frame = m_pParent->GetTopLevelParent();
        // SendMessage returns after the frame has handled it, and nothing but the local result is
        // used afterwards.
        if (frame) frame->SendMessage(WM_INFOPANEL_STORED, 0, (LPARAM)obj);
    }
    return stored;
}

void CTextInfoPanel::OnDestroy()
{
    // Comes before the base handler, while the edit fields can still be read.
    SetObject(nullptr, FALSE);
    CDialog::OnDestroy();
}
