// The server's folders and files of the FTP upload dialog. Folders are listed when they are
// first opened; only names that can stand as one path component are shown.
#pragma once

#include "platform/mfc/String.h"
#include "platform/user/TreeCtrl.h"

class CFtpSession;

class CFtpTreeCtrl : public CTreeCtrl
{
    DECLARE_DYNAMIC(CFtpTreeCtrl)

public:
    enum { kFolderImage = 1, kFileImage = 2 };

    CFtpTreeCtrl();
    ~CFtpTreeCtrl() override;

    void FillTree(CFtpSession* pSession, const CString& path);
    void ListFolder(HTREEITEM hItem, const CString& path);
    // "/" for the root, "/a/b" below it.
    CString GetItemPath(HTREEITEM hItem) const;
    bool IsFolder(HTREEITEM hItem) const;
    BOOL CreateFolder();
    BOOL DeleteSelected();
    // Sends the local file into the selected folder (or the selected file's folder).
    BOOL UploadFile(const CString& localPath, const CString& fileName,
                    const std::function<void(long long, long long)>& progress = {});
    HTREEITEM GetUploadedItem() const { return m_hUploaded; }
    void SetListing(BOOL bListing) { m_bListing = bListing; }

protected:
    void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void AddPlaceholder(HTREEITEM hItem);
    void ExpandListed(HTREEITEM hItem);
    HTREEITEM FolderOfSelection();

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bListing = TRUE;
    HTREEITEM m_hNewFolder = nullptr;
    HTREEITEM m_hUploaded = nullptr;
    CFtpSession* m_pSession = nullptr;
};
