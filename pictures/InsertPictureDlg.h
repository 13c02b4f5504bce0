// "Bild einfügen": the program's own picture-open dialog. It keeps the system open dialog's
// record and result calls: after OK the file buffer holds the folder, a zero, every chosen name
// followed by a zero, and a final zero. The file type box and the caller's filters decide which
// files the list takes in.
#pragma once

#include "pictures/FileFilterList.h"
#include "pictures/PicturePreviewStatic.h"
#include "platform/mfc/Array.h"
#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "platform/user/FileDialog.h"
#include "platform/user/ImageList.h"
#include "platform/user/ListCtrl.h"
#include "platform/user/TreeCtrl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct IMalloc;
struct IShellFolder;

// The watcher's report: wParam 0 for changed folder names, 1 for changed file names; lParam the
// tree item of the watched folder.
#define WM_FOLDER_CHANGED (WM_USER + 1)
// The builder has put thumbnails or icons into the dialog's results.
#define WM_THUMBNAILS_READY (WM_USER + 2)

class CInsertPictureDlg : public CDialog
{
public:
    CInsertPictureDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                      DWORD dwFlags = 0, LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    ~CInsertPictureDlg() override;

    // The caller keeps the filter for the dialog's lifetime.
    void AddFilter(CFileFilter* pFilter) { m_filters.AddTail(pFilter); }

    CString GetPathName() const;
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFileExt() const;
    CSize GetThumbnailSize() const { return CSize(m_nThumbWidth, m_nThumbHeight); }
    void SetThumbnailSize(CSize size);
    CSize GetSpacing() const { return CSize(m_nSpacingWidth, m_nSpacingHeight); }
    void SetSpacing(CSize size);

    OPENFILENAME m_ofn;

    // The descriptions of the file type box and, per entry, its patterns in lower case.
    const std::vector<CString>& GetTypeDescriptions() const { return m_descriptions; }
    const std::vector<CString>& GetPatterns() const { return m_patterns; }
    // Whether a file passes the chosen file type: each of the type's patterns is compared with
    // the file's extension; "*.*" passes every file, a name without "." passes nothing else.
    bool MatchesFileType(const CString& strPath) const;
    // Whether the list takes the file in: its type, then the caller's filters.
    bool AcceptsFile(const CString& strPath);
    // The folder whose files are shown; it heads the file buffer.
    void SetFolder(const CString& strFolder);
    CString GetFolder() const;
    // Takes the file-name field ("a.jpg" or "\"a.jpg\" \"b.jpg\" ") into the file buffer;
    // false when the field is empty.
    bool TakeFileNames(const CString& strNames);

    // The files of a folder into the list, and a builder for their pictures; S_OK or the
    // shell's failure.
    HRESULT BuildFileList(const CString& strFolder);
    // Opens a folder in the tree, unfolding it from the desktop, which fills the file list.
    bool OpenFolder(const CString& strFolder);
    // Paths of the listed files in list order.
    const std::vector<CString>& GetPaths() const { return m_paths; }
    CListCtrl& GetFileList() { return m_list; }
    CTreeCtrl& GetFolderTree() { return m_tree; }
    bool IsBuilding() const;
    // Asks a running builder to stop and waits for its end.
    void StopBuilder();
    void SetThumbnailMode(bool bThumbnails);
    CString GetStatusText() const { return m_strStatus; }
    CString GetFileInfoText() const { return m_strFileInfo; }

    // The folder names below a folder in the tree's order.
    static std::vector<CString> ListSubfolders(IShellFolder* pDesktop, const CString& strFolder);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTypeChange();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnThumbnailMode();
    afx_msg void OnIconMode();
    afx_msg void OnSettings();
    afx_msg void OnTreeExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnThumbnailsReady(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFolderChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    struct Results;

protected:
    HTREEITEM InsertFolderItem(HTREEITEM hParent, const CString& strPath, const CString& strName);
    void FillFolderItem(HTREEITEM hItem);
    CString FolderOf(HTREEITEM hItem) const;
    void StartBuilder();
    void StartWatcher(const CString& strFolder, HTREEITEM hItem);
    void StopWatcher();
    void ApplyFileChanges();
    void UpdateStatus();
    void ResetImageLists();
    int AddThumbnail(const CString& strPath);
    int AddIcon(const CString& strPath);

    void ParseFilter();
    void FillTypeBox();
    // Grows a block to hold at least nBytes; false (the block unchanged) when it cannot.
    bool GrowBlock(HGLOBAL& hBlock, LPSTR& pLocked, DWORD& nSize, size_t nBytes);

    CComboBox m_typeBox;
    CString m_strFileName;
    CString m_strFileInfo;
    CString m_strStatus;
    CFileFilterList m_filters;
    CPicturePreviewStatic m_preview;
    int m_nSpacingWidth = 0, m_nSpacingHeight = 0;
    int m_nThumbWidth = 0, m_nThumbHeight = 0;
    std::string m_strFilter; // the caller's filter with every "|" a zero character
    BOOL m_bOpenFileDialog;
    HGLOBAL m_hFileBlock = nullptr, m_hTitleBlock = nullptr;
    COLORREF m_crBackground = 0, m_crText = 0;
    CString m_strCaption;
    std::vector<CString> m_descriptions;
    std::vector<CString> m_patterns;

    CListCtrl m_list;
    CTreeCtrl m_tree;
    CImageList m_thumbImages, m_iconImages;
    IShellFolder* m_pDesktop = nullptr;
    IMalloc* m_pMalloc = nullptr;
    std::map<HTREEITEM, CString> m_folders; // the folder of every tree item; "" for the desktop
    std::vector<CString> m_paths;
    int m_nKeptThumbs = 0, m_nKeptIcons = 0;
    bool m_bThumbnails = true;
    BYTE m_bReactToSelection = 1;
    BYTE m_bPreviewTimer = 0;
    int m_nFocusItem = -1;
    HANDLE m_hBuilder = nullptr, m_hWatcher = nullptr;
    HANDLE m_hBuilderStop = nullptr, m_hBuilderIdle = nullptr;
    HANDLE m_hDirNotice = nullptr, m_hFileNotice = nullptr, m_hWatchStop = nullptr;
    std::shared_ptr<Results> m_results;
    UINT m_nGeneration = 0;
    int m_nRemovedInRun = 0;
    std::map<CString, std::vector<uint32_t>> m_iconPictures; // per extension, empty without a theme icon
    // The tree's 16 x 16 images: four of our own, then the shell's icons in the order of first
    // use; m_treeIconKeys names each image, so that a shell icon is extracted once.
    CImageList m_treeImages;
    std::vector<CString> m_treeIconKeys;

public:
    enum { kTreeSharedImage = 0, kTreeLinkImage = 1, kTreeItemImage = 2, kTreeFolderImage = 3 };
    const CImageList& GetTreeImages() const { return m_treeImages; }
    const std::vector<CString>& GetTreeIconKeys() const { return m_treeIconKeys; }
    // The tree image of a folder ("" is the desktop); a shell icon is added on first use.
    int TreeImageOf(const CString& strFolder);
};
