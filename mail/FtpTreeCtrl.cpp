/*
 * Shows a server's folders as a tree and carries each edit out on the server before changing the
 * tree. An unlisted folder holds one placeholder child, which ListFolder replaces with the real
 * entries when the folder is opened by the user or by ExpandListed. Paths are not stored but
 * rebuilt from the item texts, so those texts must match the server's names. FillTree has to
 * supply the session first; without one, creating, renaming, deleting and uploading do nothing.
 */
#include "mail/FtpTreeCtrl.h"

#include "platform/net/FtpSession.h"
#include "platform/user/WinUser.h"

#include <vector>

IMPLEMENT_DYNAMIC(CFtpTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CFtpTreeCtrl, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, OnItemExpanding)
    ON_NOTIFY_REFLECT(TVN_ENDLABELEDIT, OnEndLabelEdit)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
// Gives an unlisted folder a child, so that it can be expanded. Only a sole child with this text
// counts as the placeholder.
const char kPlaceholder[] = "1";

CString joined(const CString& folder, const CString& name)
{
    // The root already ends in a slash: "/" and "a" give "/a", while "/a" and "b" give "/a/b".
    return folder == "/" ? CString("/") + name : folder + "/" + name;
}
} // namespace

CFtpTreeCtrl::CFtpTreeCtrl() = default;

CFtpTreeCtrl::~CFtpTreeCtrl() = default;

void CFtpTreeCtrl::AddPlaceholder(HTREEITEM hItem) { InsertItem(kPlaceholder, 0, 0, hItem); }

bool CFtpTreeCtrl::IsFolder(HTREEITEM hItem) const
{
    int image = 0, selected = 0;
    return hItem && GetItemImage(hItem, image, selected) && image == kFolderImage;
}

CString CFtpTreeCtrl::GetItemPath(HTREEITEM hItem) const
{
    if (!hItem) return CString();
    HTREEITEM parent = GetParentItem(hItem);
    // The recursion ends at an item without a parent, whose own text is not looked at.
    if (!parent) return "/";
    return joined(GetItemPath(parent), GetItemText(hItem));
}

void CFtpTreeCtrl::FillTree(CFtpSession* pSession, const CString& path)
{
    DeleteAllItems();
    m_hNewFolder = m_hUploaded = nullptr;
    if (!pSession) {
        InsertItem("An FTP connection has not been established.");
        return;
    }
    m_pSession = pSession;
    HTREEITEM root = InsertItem("/", kFolderImage, kFolderImage);
    AddPlaceholder(root);
    ExpandListed(root);
    HTREEITEM at = root;
    // Walks the path one component at a time and stops at the first that is not in the tree,
    // leaving the deepest match selected. Empty parts are skipped, so "/a//b" visits "a" and then
    // "b".
    std::string rest = path.GetString();
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        CString part = rest.substr(start, end - start).c_str();
        start = end + 1;
        if (part.IsEmpty()) continue;
        HTREEITEM child = GetChildItem(at);
        while (child && GetItemText(child) != part) child = GetNextSiblingItem(child);
        if (!child) break;
        // The child must be listed before the next round, which searches among its children.
        ExpandListed(child);
        at = child;
    }
    SelectItem(at);
}

void CFtpTreeCtrl::ListFolder(HTREEITEM hItem, const CString& path)
{
    for (HTREEITEM child = GetChildItem(hItem); child;) {
        // The sibling is fetched before the deletion, since the handle of a deleted item can no
        // longer be asked for it.
        HTREEITEM next = GetNextSiblingItem(child);
        CTreeCtrl::DeleteItem(child);
        child = next;
    }
    if (!m_pSession) return;
    std::vector<FtpEntry> entries;
    // The listing is that of the session's current folder, so the change of folder must come
    // first. If either call fails, the folder stays empty.
    if (m_pSession->ChangeFolder(path.GetString()) != 0 || m_pSession->ReadListing(entries) != 0) return;
    for (const FtpEntry& e : entries) {
        // The session has left out every name that is not one plain component.
        int image = e.folder ? kFolderImage : kFileImage;
        HTREEITEM item = InsertItem(e.name.c_str(), image, image, hItem);
        if (e.folder) AddPlaceholder(item);
    }
}

void CFtpTreeCtrl::ExpandListed(HTREEITEM hItem)
{
    // Expanding by program sends no notification; a folder not listed yet still holds its
    // placeholder.
    HTREEITEM child = GetChildItem(hItem);
    if (m_bListing && child && GetItemText(child) == kPlaceholder && !GetNextSiblingItem(child))
        ListFolder(hItem, GetItemPath(hItem));
    Expand(hItem, TVE_EXPAND);
}

void CFtpTreeCtrl::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* tv = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    // Collapsing also arrives here and must not trigger a listing.
    if (!m_bListing || !(tv->action & TVE_EXPAND)) return;
    HTREEITEM item = tv->itemNew.hItem;
    HTREEITEM child = item ? GetChildItem(item) : nullptr;
    if (IsFolder(item) && child && GetItemText(child) == kPlaceholder && !GetNextSiblingItem(child))
        ListFolder(item, GetItemPath(item));
}

HTREEITEM CFtpTreeCtrl::FolderOfSelection()
{
    HTREEITEM sel = GetSelectedItem();
    if (!sel) return GetRootItem();
    return IsFolder(sel) ? sel : GetParentItem(sel);
}

BOOL CFtpTreeCtrl::CreateFolder()
{
    if (!m_pSession) return FALSE;
    HTREEITEM folder = FolderOfSelection();
    if (!folder) return FALSE;
    // List the folder before adding to it: beside a new item the placeholder would no longer be
    // the sole child, and the folder would never be listed.
    ExpandListed(folder);
    if (m_pSession->MakeFolder(joined(GetItemPath(folder), "new folder").GetString()) != 0) return FALSE;
    m_hNewFolder = InsertItem("new folder", kFolderImage, kFolderImage, folder);
    SelectItem(m_hNewFolder);
    EditLabel(m_hNewFolder);
    return TRUE;
}

void CFtpTreeCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = FALSE;
    auto* info = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    HTREEITEM item = info->item.hItem;
    // A null text means the edit was cancelled. The root has no parent and cannot be renamed.
    if (!m_pSession || !info->item.pszText || !item || !GetParentItem(item)) return;
    CString name = info->item.pszText;
    // A typed name stays one component: no separators, no line breaks into the commands.
    if (!CFtpSession::IsSafeName(name.GetString())) return;
    CString folder = GetItemPath(GetParentItem(item));
    // Both paths are built while the item still carries its old text. If the server refuses, the
    // result stays FALSE and the old label remains.
    if (m_pSession->Rename(joined(folder, GetItemText(item)).GetString(), joined(folder, name).GetString()) != 0)
        return;
    SetItemText(item, name);
    *pResult = TRUE;
}

BOOL CFtpTreeCtrl::DeleteSelected()
{
    HTREEITEM sel = GetSelectedItem();
    if (!m_pSession || !sel || !GetParentItem(sel)) return FALSE;
    // The path is read before the item goes, and the item goes only once the server has agreed.
    std::string path = GetItemPath(sel).GetString();
    int rc = IsFolder(sel) ? m_pSession->RemoveFolder(path) : m_pSession->DeleteFile(path);
    if (rc != 0) return FALSE;
    if (sel == m_hUploaded) m_hUploaded = nullptr;
    if (sel == m_hNewFolder) m_hNewFolder = nullptr;
    CTreeCtrl::DeleteItem(sel);
    return TRUE;
}

void CFtpTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_DELETE) {
        DeleteSelected();
        return;
    }
    CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CFtpTreeCtrl::UploadFile(const CString& localPath, const CString& fileName,
                              const std::function<void(long long, long long)>& progress)
{
    if (!m_pSession || !CFtpSession::IsSafeName(fileName.GetString())) return FALSE;
    HTREEITEM folder = FolderOfSelection();
    if (!folder) return FALSE;
    if (m_pSession->SendFile(localPath.GetString(), joined(GetItemPath(folder), fileName).GetString(), progress) != 0)
        return FALSE;
    // While listing is off, opening the folder cannot run ListFolder, which would delete the item
    // just inserted and leave m_hUploaded pointing at nothing.
    m_bListing = FALSE;
    m_hUploaded = InsertItem(fileName, kFileImage, kFileImage, folder, TVI_FIRST);
    SelectItem(m_hUploaded);
    m_bListing = TRUE;
    EditLabel(m_hUploaded);
    return TRUE;
}
