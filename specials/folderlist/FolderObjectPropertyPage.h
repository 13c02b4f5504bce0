// The page "Eigenschaften Ordner-Liste" of the folder-list sheet: the root folder, the levels,
// what is listed and which files pass, and the scanned tree.
#pragma once

#include "tables/TablePropertyPage.h"
#include "platform/user/CheckListBox.h"
#include "platform/user/ImageList.h"
#include "platform/user/SpinButtonCtrl.h"
#include "platform/shell/ShellFolder.h"
#include "platform/user/TreeCtrl.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class CDrawFolderList;
class CFileFilterList;
class CFolderObject;

class CFolderObjectPropertyPage : public CTablePropertyPage
{
    DECLARE_DYNCREATE(CFolderObjectPropertyPage)
public:
    enum { kPageNumber = 0 };
    enum Kind { kOnlyFolders = 0, kOnlyFiles = 1, kFoldersAndFiles = 2 };

    CFolderObjectPropertyPage();
    ~CFolderObjectPropertyPage() override;

    void SetObject(CDrawFolderList* pObject) { m_pObject = pObject; }
    CTreeCtrl& GetTree() { return m_tree; }
    CCheckListBox& GetTypeList() { return m_typeList; }

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    // Reads the folder at the path (as the file system names it) into the entry, to the level,
    // under the kind and the filters (null: every file). Each folder is opened once per scan,
    // however links lead back to it; a folder that cannot be read is listed without children.
    // pUnlisted, when given, receives the full path of each folder that could not be read and of
    // each item that could not be listed.
    static void ScanFolder(CFolderObject* pEntry, const CString& strPath, int nLevel, int nKind,
                           CFileFilterList* pFilters, std::vector<std::string>* pUnlisted = nullptr);
    // The folder the next scan starts from, shared by every folder list of the run.
    static CString& RememberedRoot();
    // The filters of the current choice; the caller deletes the list and its filters.
    CFileFilterList* BuildFilterList();
    void FillTree();

    afx_msg void OnSelectRoot();
    afx_msg void OnRefresh();
    afx_msg void OnChangeLevel();
    afx_msg void OnFilterChoice(UINT nId);
    afx_msg void OnKindChoice(UINT nId);
    afx_msg void OnTypeChecked();
    afx_msg void OnItemExpanding(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnDestroy();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    using Seen = std::set<std::pair<unsigned long long, unsigned long long>>;
    // pParent and pidl, when given, are the folder that listed this one and its item there.
    static bool Scan(CFolderObject* pEntry, const CString& strPath, int nDepth, int nLevel, int nKind,
                     CFileFilterList* pFilters, Seen& seen, std::vector<std::string>& unlisted,
                     IShellFolder* pParent = nullptr, LPCITEMIDLIST pidlInParent = nullptr);
    // One message naming what the last scan could not list.
    void TellUnlisted(const std::vector<std::string>& unlisted);
    void AddTreeItem(const CFolderObject* pEntry, HTREEITEM hParent);
    void EnableControls();
    int Kind() const;

    CDrawFolderList* m_pObject = nullptr;
    CTreeCtrl m_tree;
    CCheckListBox m_typeList;
    CSpinButtonCtrl m_levelSpin;
    CImageList m_images;
    int m_nLevel = 1;
    CString m_strPattern = "*.*";
    bool m_bFilling = false;
};
