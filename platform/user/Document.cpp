/*
 * Keeps a document and its views linked in both directions and carries the document through new,
 * open, save and close. Loading and storing go through the virtual Serialize on an archive, with
 * DeleteContents clearing the data before and after a failed load. Removing the last view closes
 * the document, and with m_bAutoDelete set closing also deletes the object, so callers must not
 * touch it after such a call.
 */
#include "platform/user/Document.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Exception.h"
#include "platform/mfc/File.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/View.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views may outlive the document, so their pointers back to it are cleared.
    for (CView* v : m_views) v->m_pDocument = nullptr;
}

void CDocument::SetTitle(LPCTSTR t) { m_strTitle = t ? t : ""; }

void CDocument::SetPathName(LPCTSTR p, BOOL)
{
    m_strPathName = p ? p : "";
    int slash = m_strPathName.ReverseFind('/');
    // The title is the part after the last slash: "/data/plan.dat" gives "plan.dat".
    SetTitle(slash < 0 ? m_strPathName : m_strPathName.Mid(slash + 1));
}

void CDocument::AddView(CView* v)
{
    // A view already in the list is not added twice.
    if (!v || std::find(m_views.begin(), m_views.end(), v) != m_views.end()) return;
    m_views.push_back(v);
    v->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* v)
{
    auto it = std::find(m_views.begin(), m_views.end(), v);
    if (it == m_views.end()) return;
    m_views.erase(it);
    v->m_pDocument = nullptr;
    // Must stay the last statement: when this was the last view, the call may delete the document.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // A document whose last view went goes too.
    if (m_views.empty() && m_bAutoDelete) OnCloseDocument();
}

// Positions are 1-based indexes into the view list.
POSITION CDocument::GetFirstViewPosition() const { return m_views.empty() ? nullptr : (POSITION)(INT_PTR)1; }

CView* CDocument::GetNextView(POSITION& pos) const
{
    size_t i = (size_t)(INT_PTR)pos;
    if (i == 0 || i > m_views.size()) {
        pos = nullptr;
        return nullptr;
    }
    // With two views the position goes 1, 2, null; null tells the caller that the view returned is
    // the last.
    pos = i < m_views.size() ? (POSITION)(INT_PTR)(i + 1) : nullptr;
    return m_views[i - 1];
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* pHint)
{
    // Works on a copy, since OnUpdate may add or remove views and so invalidate the iteration.
    std::vector<CView*> views = m_views;
    for (CView* v : views)
        if (v != sender) v->OnUpdate(sender, hint, pHint);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR path)
{
    CFile f;
    CFileException e;
    if (!f.Open(path, CFile::modeRead | CFile::shareDenyWrite, &e)) {
        e.ReportError();
        return FALSE;
    }
    // The old data goes only after the file has been opened, so a failed open leaves the document
    // as it was.
    DeleteContents();
    try {
        CArchive ar(&f, CArchive::load);
        Serialize(ar);
        ar.Close();
    } catch (CException* ex) {
        ex->ReportError();
        ex->Delete();
        // Drops what a broken load had already read in.
        DeleteContents();
        return FALSE;
    }
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR path)
{
    // Written beside the old file and put in its place only when whole.
    CString temp = CString(path) + ".~tmp";
    {
        CFile f;
        CFileException e;
        if (!f.Open(temp, CFile::modeCreate | CFile::modeWrite, &e)) {
            e.ReportError();
            return FALSE;
        }
        try {
            CArchive ar(&f, CArchive::store);
            Serialize(ar);
            ar.Close();
            f.Close();
        } catch (CException* ex) {
            ex->ReportError();
            ex->Delete();
            f.Abort();
            CFile::Remove(temp);
            return FALSE;
        }
    }
    // Both names lie in the same directory, so the rename replaces the old file in one step.
    if (rename(temp.GetString(), path) != 0) {
        CFile::Remove(temp);
        AfxMessageBox(CString("Die Datei ") + path + " konnte nicht gespeichert werden.", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // views going now do not close it again
    std::vector<CView*> views = m_views;
    for (CView* v : views) {
        RemoveView(v);
        // The view is unlinked first, so destroying its frame no longer leads back to this
        // document.
        if (CFrameWnd* f = v->GetParentFrame()) f->DestroyWindow();
    }
    DeleteContents();
    m_bAutoDelete = autoDelete;
    // Nothing may use a member after this.
    if (autoDelete) delete this;
}

void CDocument::DeleteContents() {}
void CDocument::Serialize(CArchive&) {}

BOOL CDocument::SaveModified()
{
    if (!IsModified()) return TRUE;
    CString name = m_strTitle.IsEmpty() ? CString("Unbenannt") : m_strTitle;
    switch (AfxMessageBox(CString("Änderungen an ") + name + " speichern?", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    // TRUE means the caller may go on and drop the data, which is also the answer after "No".
    case IDCANCEL: return FALSE;
    case IDYES: return !m_strPathName.IsEmpty() && OnSaveDocument(m_strPathName);
    default: return TRUE;
    }
}
