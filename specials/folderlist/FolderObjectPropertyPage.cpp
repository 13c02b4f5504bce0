/*
 * Lets the user pick a root folder, scans it into the CFolderObject tree of a CDrawFolderList and
 * shows the result in a tree control. The level, kind and file-type controls decide how the next
 * scan runs: OnRefresh reads them, builds the filters, calls ScanFolder and refills the tree. The
 * scan writes straight into the object's root folder, while the level reaches the object in
 * OnApply. SetObject has to come before OnInitDialog, which closes the sheet when there is no
 * object or root folder. The chosen path is kept in RememberedRoot, and OnSelectRoot and OnRefresh
 * call each other depending on whether it is set.
 */
#include "specials/folderlist/FolderObjectPropertyPage.h"

#include "pictures/FileFilterList.h"
#include "platform/base/FileApi.h"
#include "platform/base/Utf8.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/FolderBrowser.h"
#include "platform/shell/ShellFolder.h"
#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "platform/user/WaitCursor.h"
#include "res/resource.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/ExtensionFilter.h"
#include "specials/folderlist/FolderObject.h"

#include <string>
#include <sys/stat.h>
#include <vector>

IMPLEMENT_DYNCREATE(CFolderObjectPropertyPage, CTablePropertyPage)

BEGIN_MESSAGE_MAP(CFolderObjectPropertyPage, CTablePropertyPage)
    ON_BN_CLICKED(IDC_FL_SELECT_ROOT, OnSelectRoot)
    ON_BN_CLICKED(IDC_FL_REFRESH, OnRefresh)
    ON_EN_CHANGE(IDC_FL_LEVEL, OnChangeLevel)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FL_ALL_TYPES, IDC_FL_CUSTOM_TYPES, OnFilterChoice)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FL_ONLY_FOLDERS, IDC_FL_FOLDERS_AND_FILES, OnKindChoice)
    ON_CONTROL(CLBN_CHKCHANGE, IDC_FL_TYPE_LIST, OnTypeChecked)
    ON_NOTIFY(TVN_ITEMEXPANDING, IDC_FL_TREE, OnItemExpanding)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Each string holds name|pattern pairs, which OnInitDialog splits into one list line per pair. The
// order here is the order in which the groups are added.
const UINT kTypeStrings[] = {IDS_FL_TYPES_AUDIO, IDS_FL_TYPES_PICTURES, IDS_FL_TYPES_PROGRAMS, IDS_FL_TYPES_ARCHIVES,
                             IDS_FL_TYPES_TEXT,  IDS_FL_TYPES_OFFICE,   IDS_FL_TYPES_WEB};

CString NameOf(IShellFolder* pFolder, LPCITEMIDLIST pidl, DWORD flags, bool* pOk)
{
    // The result and the buffer start as empty strings, so a failed GetDisplayNameOf gives an
    // empty CString; pOk tells that apart from a name that is really empty. StrRetToBuf runs only
    // once ret has been filled, and it also releases string memory that ret may hold.
    STRRET ret;
    ret.uType = STRRET_CSTR;
    ret.cStr[0] = '\0';
    char buf[4096];
    buf[0] = '\0';
    *pOk = SUCCEEDED(pFolder->GetDisplayNameOf(pidl, flags, &ret)) &&
           SUCCEEDED(::StrRetToBuf(&ret, pidl, buf, sizeof buf));
    return CString(buf);
}

} // namespace

CFolderObjectPropertyPage::CFolderObjectPropertyPage() : CTablePropertyPage(IDD_FOLDERLIST_FOLDER_PAGE, kPageNumber) {}

CFolderObjectPropertyPage::~CFolderObjectPropertyPage() = default;

// Returns a reference so that OnSelectRoot can assign through it. An empty string means no folder
// has been chosen yet, which OnRefresh takes as the cue to ask for one.
CString& CFolderObjectPropertyPage::RememberedRoot()
{
    static CString root;
    return root;
}

void CFolderObjectPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CTablePropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FL_TREE, m_tree);
    DDX_Control(pDX, IDC_FL_LEVEL_SPIN, m_levelSpin);
    DDX_Text(pDX, IDC_FL_LEVEL, m_nLevel);
    // The check directly follows its DDX_Text so that a failure puts the focus on the level field.
    // When saving, 0 or 256 makes UpdateData(TRUE) return FALSE, and then OnRefresh does not scan
    // and OnApply does not store the level.
    DDV_MinMaxInt(pDX, m_nLevel, 1, 255);
    DDX_Text(pDX, IDC_FL_PATTERN, m_strPattern);
}

BOOL CFolderObjectPropertyPage::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches m_tree and
    // m_levelSpin to their controls; the lines below send messages to both.
    CTablePropertyPage::OnInitDialog();
    m_typeList.SubclassDlgItem(IDC_FL_TYPE_LIST, this);
    // Magenta pixels of the bitmap become transparent. The tree control does not own the image
    // list, so it is a member that lives as long as the page.
    if (m_images.Create(IDB_FOLDER_TREE_IMAGES, 16, 1, RGB(255, 0, 255))) m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    m_levelSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_FL_LEVEL), 0);
    m_levelSpin.SetRange32(0, 255);
    if (!m_pObject || !m_pObject->GetRootFolder()) {
        // Nothing to edit: the sheet closes as with Cancel.
        CloseAsCancelled();
        return TRUE;
    }
    // Has to be set before UpdateData(FALSE) copies it into the edit field. The change
    // notification raised by that copy is ignored, because m_bReady is still false.
    m_nLevel = m_pObject->GetLevel();
    FillTree();
    UpdateData(FALSE);
    // The common file types, every line ticked; each line keeps its pattern text.
    for (UINT id : kTypeStrings) {
        const std::string text = CString(MAKEINTRESOURCE(id)).str();
        size_t start = 0;
        for (;;) {
            // With "A|*.x|B|*.y" the first round finds bar = 1 and next = 5, so the line is "A"
            // and the pattern is the 3 characters "*.x"; start becomes 6. The second round finds
            // no further bar, takes "*.y" to the end and stops. A trailing bar leaves an empty
            // line, which ends the loop too.
            const size_t bar = text.find('|', start);
            const std::string line = text.substr(start, bar - start);
            if (line.empty() || bar == std::string::npos) break;
            const size_t next = text.find('|', bar + 1);
            const std::string pattern =
                text.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
            if (pattern.empty()) break;
            const int at = m_typeList.AddString(line.c_str());
            if (at >= 0) {
                // The list box stores just a pointer, so each line gets its own heap string, which
                // OnDestroy deletes. BuildFilterList reads the patterns back through the same
                // pointer.
                m_typeList.SetItemData(at, (DWORD_PTR) new CString(CString(pattern.c_str()).MakeLower()));
                m_typeList.SetCheck(at, 1);
            }
            if (next == std::string::npos) break;
            start = next + 1;
        }
    }
    ::CheckRadioButton(m_hWnd, IDC_FL_ALL_TYPES, IDC_FL_CUSTOM_TYPES, IDC_FL_ALL_TYPES);
    ::CheckRadioButton(m_hWnd, IDC_FL_ONLY_FOLDERS, IDC_FL_FOLDERS_AND_FILES, IDC_FL_ONLY_FOLDERS);
    EnableControls();
    // Set after the controls are filled; from here on OnChangeLevel treats a change of the level
    // field as the user's.
    m_bReady = true;
    // The level shown counts as a change: the sheet holds this page as pending from the start.
    Changed();
    return TRUE;
}

void CFolderObjectPropertyPage::OnDestroy()
{
    // The list box does not know that its item data are heap strings, so they are deleted here
    // while the control still exists. ResetContent then removes the lines, leaving no item that
    // points to a deleted string. The window handle is tested because the list may never have been
    // attached.
    for (int i = 0; m_typeList.m_hWnd && i < m_typeList.GetCount(); ++i)
        delete reinterpret_cast<CString*>(m_typeList.GetItemData(i));
    if (m_typeList.m_hWnd) m_typeList.ResetContent();
    CTablePropertyPage::OnDestroy();
}

int CFolderObjectPropertyPage::Kind() const
{
    // Folders only is the fallback: it is returned when neither of the other two buttons is
    // checked.
    if (::IsDlgButtonChecked(m_hWnd, IDC_FL_ONLY_FILES) == BST_CHECKED) return kOnlyFiles;
    if (::IsDlgButtonChecked(m_hWnd, IDC_FL_FOLDERS_AND_FILES) == BST_CHECKED) return kFoldersAndFiles;
    return kOnlyFolders;
}

void CFolderObjectPropertyPage::EnableControls()
{
    // File types mean nothing when only folders are listed, so that kind greys out the whole type
    // group. Otherwise the list and the pattern field follow their own radio button. Refresh is
    // enabled in each case, since the tree may no longer match the choice.
    const bool folders = Kind() == kOnlyFolders;
    const bool common = ::IsDlgButtonChecked(m_hWnd, IDC_FL_COMMON_TYPES) == BST_CHECKED;
    const bool custom = ::IsDlgButtonChecked(m_hWnd, IDC_FL_CUSTOM_TYPES) == BST_CHECKED;
    for (int id : {IDC_FL_ALL_TYPES, IDC_FL_COMMON_TYPES, IDC_FL_CUSTOM_TYPES})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), !folders);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FL_TYPE_LIST), !folders && common);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FL_PATTERN), !folders && custom);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FL_REFRESH), TRUE);
}

void CFolderObjectPropertyPage::OnFilterChoice(UINT) { EnableControls(); }
void CFolderObjectPropertyPage::OnKindChoice(UINT) { EnableControls(); }
void CFolderObjectPropertyPage::OnTypeChecked() { ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FL_REFRESH), TRUE); }

void CFolderObjectPropertyPage::OnChangeLevel()
{
    if (!m_bReady) return;
    Changed();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FL_REFRESH), TRUE);
}

void CFolderObjectPropertyPage::OnItemExpanding(NMHDR*, LRESULT* pResult)
{
    // The tree shows the list as it is printed: the user opens and closes nothing.
    if (pResult) *pResult = m_bFilling ? 0 : 1;
}

void CFolderObjectPropertyPage::AddTreeItem(const CFolderObject* pEntry, HTREEITEM hParent)
{
    // The entry type doubles as the image index; clamping keeps an unexpected type within images 0
    // to 2.
    const int image = std::clamp(pEntry->GetType(), 0, 2);
    HTREEITEM item = m_tree.InsertItem(pEntry->GetPath().GetString(), image, image, hParent, TVI_LAST);
    if (const CFolderObjectList* children = pEntry->GetChildren())
        for (POSITION pos = children->GetHeadPosition(); pos;) AddTreeItem(children->GetNext(pos), item);
    // Expanding comes after the children are inserted, because an item without children has
    // nothing to expand.
    if (item) m_tree.Expand(item, TVE_EXPAND);
}

void CFolderObjectPropertyPage::FillTree()
{
    if (!m_pObject || !m_pObject->GetRootFolder() || !m_tree.m_hWnd) return;
    // While this flag is set, OnItemExpanding returns 0 and lets the expansions made by
    // AddTreeItem through; afterwards it returns 1, which refuses them.
    m_bFilling = true;
    m_tree.DeleteAllItems();
    AddTreeItem(m_pObject->GetRootFolder(), TVI_ROOT);
    m_bFilling = false;
}

CFileFilterList* CFolderObjectPropertyPage::BuildFilterList()
{
    // Builds one "*.*" filter for all types, one filter per ticked line for the common types, or a
    // single filter from the pattern field. With no line ticked the list stays empty. m_strPattern
    // is as current as the last UpdateData(TRUE), which OnRefresh calls beforehand.
    auto* list = new CFileFilterList;
    list->SetMode(0);
    if (::IsDlgButtonChecked(m_hWnd, IDC_FL_ALL_TYPES) == BST_CHECKED) {
        list->AddTail(new CExtensionFilter("*.*"));
    } else if (::IsDlgButtonChecked(m_hWnd, IDC_FL_COMMON_TYPES) == BST_CHECKED) {
        list->SetMode(1);
        for (int i = 0; i < m_typeList.GetCount(); ++i)
            if (m_typeList.GetCheck(i))
                if (auto* pattern = reinterpret_cast<CString*>(m_typeList.GetItemData(i)))
                    list->AddTail(new CExtensionFilter(*pattern));
    } else if (::IsDlgButtonChecked(m_hWnd, IDC_FL_CUSTOM_TYPES) == BST_CHECKED) {
        list->AddTail(new CExtensionFilter(m_strPattern));
    }
    return list;
}

void CFolderObjectPropertyPage::OnSelectRoot()
{
    if (!m_pObject || !m_pObject->GetRootFolder()) return;
    CString start = RememberedRoot();
    if (start.IsEmpty()) {
        char buf[4096] = {};
        // On the first choice of a run the dialog opens at the current directory; if that cannot
        // be read, start stays empty.
        if (::GetCurrentDirectory(sizeof buf, buf)) start = buf;
    }
    const CString title(MAKEINTRESOURCE(IDS_FL_CHOOSE_ROOT));
    BROWSEINFO bi{};
    bi.hwndOwner = m_hWnd;
    bi.lpszTitle = title.GetString();
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = [](HWND hwnd, UINT msg, LPARAM, LPARAM data) -> int {
        // The selection can be set only once the dialog's window exists, hence the callback. TRUE
        // says that data is a path string and not an item list.
        if (msg == BFFM_INITIALIZED) ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, data);
        return 0;
    };
    // The dialog gets a raw pointer into start, so start must stay alive and unchanged until
    // SHBrowseForFolder returns.
    bi.lParam = (LPARAM)start.GetString();
    LPITEMIDLIST pidl = ::SHBrowseForFolder(&bi);
    // Cancel keeps the tree as it was.
    if (!pidl) return;
    char path[4096] = {};
    const bool ok = ::SHGetPathFromIDListEx(pidl, path, sizeof path, 0);
    ::CoTaskMemFree(pidl);
    if (!ok) return;
    // Stored before OnRefresh is called, which would otherwise find no root and open this dialog
    // again.
    RememberedRoot() = path;
    // Scan leaves the old children in place when a folder cannot be read. Clearing first keeps the
    // previous root's entries from appearing under the new root.
    m_pObject->GetRootFolder()->Clear();
    OnRefresh();
}

void CFolderObjectPropertyPage::OnRefresh()
{
    if (!m_pObject || !m_pObject->GetRootFolder()) return;
    if (RememberedRoot().IsEmpty()) {
        OnSelectRoot();
        return; // a chosen folder was scanned there; without one nothing is scanned
    }
    // Brings the typed level and pattern into the members the scan uses; a level outside the range
    // ends the refresh before the scan.
    if (!UpdateData(TRUE)) return;
    CWaitCursor wait;
    // Null stands for no filtering; a folders-only scan asks for no files, so it needs no filters.
    CFileFilterList* filters = Kind() == kOnlyFolders ? nullptr : BuildFilterList();
    std::vector<std::string> unlisted;
    ScanFolder(m_pObject->GetRootFolder(), RememberedRoot(), m_nLevel, Kind(), filters, &unlisted);
    if (filters) {
        // GetNext moves pos on before the filter it returned is deleted. The filters are needed
        // only during the scan.
        for (POSITION pos = filters->GetHeadPosition(); pos;) delete filters->GetNext(pos);
        delete filters;
    }
    FillTree();
    Changed();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FL_REFRESH), FALSE);
    if (!unlisted.empty()) TellUnlisted(unlisted);
}

void CFolderObjectPropertyPage::TellUnlisted(const std::vector<std::string>& unlisted)
{
    // Each entry from the chosen folder's name down, as the user reads it; a long one keeps its
    // beginning and its own name. The first few entries, then how many more.
    constexpr size_t kShown = 10, kLong = 160, kHead = 40;
    std::string root = RememberedRoot().str();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // Everything up to the last slash before the root's own name. For root "/data/music" this is
    // "/data/", so "/data/music/a/b" is shown as "music/a/b".
    const std::string above = root.substr(0, root.rfind('/') + 1);
    std::string lines;
    for (size_t i = 0; i < unlisted.size() && i < kShown; ++i) {
        const std::string& p = unlisted[i];
        std::string line = LegacyTextToUtf8(p.compare(0, above.size(), above) == 0 ? p.substr(above.size()) : p);
        const size_t own = line.rfind('/');
        // Lengths are in bytes. A 200-byte line with its last slash at 150 becomes a beginning of
        // at most 40 bytes, an ellipsis and the last 50 bytes. Requiring the slash to lie beyond
        // the beginning keeps the two parts from overlapping.
        if (line.size() > kLong && own != std::string::npos && own > kHead)
            line = line.substr(0, Utf8CutLength(line, kHead)) + "\u2026" + line.substr(own);
        lines += line + "\n";
    }
    if (unlisted.size() > kShown) {
        CString more;
        // With 13 entries, 10 are named and this line reports 3 more.
        more.Format(IDS_FL_NOT_LISTED_MORE, int(unlisted.size() - kShown));
        lines += more.str() + "\n";
    }
    CString text;
    text.Format(IDS_FL_NOT_LISTED, lines.c_str());
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

BOOL CFolderObjectPropertyPage::OnApply()
{
    // Only a level that passed the range check reaches the object; the scanned folders are already
    // in it.
    if (m_pObject && UpdateData(TRUE)) m_pObject->SetLevel(m_nLevel);
    return CTablePropertyPage::OnApply();
}

void CFolderObjectPropertyPage::ScanFolder(CFolderObject* pEntry, const CString& strPath, int nLevel, int nKind,
                                           CFileFilterList* pFilters, std::vector<std::string>* pUnlisted)
{
    // A fresh set for each call, so a later scan opens the same folders again. The root counts as
    // depth 1, and the caller's vector is replaced, not appended to.
    Seen seen;
    std::vector<std::string> unlisted;
    Scan(pEntry, strPath, 1, nLevel, nKind, pFilters, seen, unlisted);
    if (pUnlisted) *pUnlisted = std::move(unlisted);
}

// Fills one folder entry and calls itself for each subfolder. Neither the recursive call nor
// ScanFolder looks at the result; failures reach them through unlisted. pParent and pidlInParent
// are borrowed: the calling level keeps both alive until its loops are done.
bool CFolderObjectPropertyPage::Scan(CFolderObject* pEntry, const CString& strPath, int nDepth, int nLevel, int nKind,
                                     CFileFilterList* pFilters, Seen& seen, std::vector<std::string>& unlisted,
                                     IShellFolder* pParent, LPCITEMIDLIST pidlInParent)
{
    if (!pEntry) return false;
    // The path as the file system names it: only "/" separates, a "\" belongs to a name.
    std::string path = strPath.str();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The entry stores just its own name: "/a/b/" has been trimmed to "/a/b" and gives "b". The
    // root "/" has no name after its slash and is kept whole.
    const size_t slash = path.rfind('/');
    pEntry->SetPath(CString((slash == std::string::npos || path.size() == 1 ? path : path.substr(slash + 1)).c_str()));
    pEntry->SetType(CFolderObject::kFolder);
    // The entry is already named, so a folder beyond the level is listed but not opened. With
    // level 1 the root at depth 1 is read and its subfolders at depth 2 stop here.
    if (nDepth > nLevel) return true;
    // Each folder once: a link back to a folder of this scan lists it unopened.
    struct stat st;
    // stat follows links, so a link yields the identity of the folder it leads to.
    if (::stat(path.c_str(), &st) != 0) {
        unlisted.push_back(path);
        return true;
    }
    // Inode numbers are unique only within one device, so the key is the pair. A failed insert
    // means this folder was already opened, which also ends link cycles.
    if (!seen.insert({(unsigned long long)st.st_dev, (unsigned long long)st.st_ino}).second) return true;

    // All start as null so that the cleanup at the end can release exactly what was obtained.
    IShellFolder* desktop = nullptr;
    LPITEMIDLIST pidl = nullptr;
    IShellFolder* folder = nullptr;
    bool ok = false;
    if (pParent && pidlInParent) {
        // A subfolder is opened from the folder that listed it.
        ok = SUCCEEDED(pParent->BindToObject(pidlInParent, nullptr, IID_IShellFolder, (void**)&folder)) && folder;
    } else {
        if (FAILED(::SHGetDesktopFolder(&desktop)) || !desktop) return false;
        // The chosen folder by its bytes, whatever its name holds.
        pidl = ::ILCreateFromNativePath(path.c_str());
        ok = pidl && SUCCEEDED(desktop->BindToObject(pidl, nullptr, IID_IShellFolder, (void**)&folder)) && folder;
    }
    auto* children = new CFolderObjectList;
    // One listing gives both kinds: the folders (each scanned in turn) come first, then the
    // files, each kind in the listing's order.
    std::vector<LPITEMIDLIST> folders, files;
    // An item the shell cannot name in full is named from this folder's path and its own name.
    auto fullName = [&](LPITEMIDLIST child) {
        bool named = false;
        CString full = NameOf(folder, child, SHGDN_FORPARSING, &named);
        if (named) return full;
        const CString own = NameOf(folder, child, SHGDN_INFOLDER, &named);
        // The root already ends in a slash: "/" and "x" give "/x", while "/a" and "x" give "/a/x".
        // An empty result means that neither name could be had.
        return named ? CString((path == "/" ? path : path + "/").c_str()) + own : CString();
    };
    if (ok) {
        IEnumIDList* items = nullptr;
        // Folders are requested even when only files are wanted, because deeper files are reached
        // through them.
        const DWORD flags = SHCONTF_FOLDERS | (nKind != kOnlyFolders ? SHCONTF_NONFOLDERS : 0);
        if (FAILED(folder->EnumObjects(nullptr, flags, &items)) || !items) {
            ok = false;
        } else {
            LPITEMIDLIST child = nullptr;
            ULONG fetched = 0;
            while (items->Next(1, &child, &fetched) == S_OK && fetched == 1) {
                // On input the mask names the attributes asked about; on return it holds those the
                // item has.
                ULONG attributes = SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_FOLDER;
                if (FAILED(folder->GetAttributesOf(1, (LPCITEMIDLIST*)&child, &attributes))) {
                    // One item that cannot be asked leaves the others listed.
                    unlisted.push_back(fullName(child).str());
                } else if (attributes & SFGAO_FOLDER) {
                    // Folders that are not part of the file system, such as virtual shell folders,
                    // are passed over.
                    if (attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR)) {
                        // The vector now owns the item; the continue skips the free at the end of
                        // the loop.
                        folders.push_back(child);
                        continue;
                    }
                } else if (attributes & SFGAO_FILESYSTEM) {
                    files.push_back(child);
                    continue;
                }
                ::CoTaskMemFree(child);
            }
            items->Release();
        }
    }
    if (!ok) unlisted.push_back(path);
    for (LPITEMIDLIST child : folders) {
        const CString full = fullName(child);
        if (full.IsEmpty()) continue;
        auto* entry = new CFolderObject;
        Scan(entry, full, nDepth + 1, nLevel, nKind, pFilters, seen, unlisted, folder, child);
        // When only files are wanted, a folder stays just to carry files below it. With level 1
        // the subfolders are never opened, so only the files directly in the root remain.
        if (nKind == kOnlyFiles && !entry->HasDescendantOfType(CFolderObject::kFile)) {
            delete entry;
            continue;
        }
        children->AddTail(entry);
    }
    for (LPITEMIDLIST child : files) {
        const CString full = fullName(child);
        bool named = !full.IsEmpty();
        // The filters see the full path, not the shown name. A rejected file is left out without
        // being reported as unlisted.
        if (named && pFilters && !pFilters->Matches(full)) continue;
        const CString shown = named ? NameOf(folder, child, SHGDN_INFOLDER, &named) : CString();
        if (!named) {
            unlisted.push_back(full.str());
            continue;
        }
        auto* entry = new CFolderObject;
        entry->SetType(CFolderObject::kFile);
        entry->SetPath(shown);
        children->AddTail(entry);
    }
    // Freed only now, because the recursion and the naming above use the items. Entries skipped
    // with continue are still in the vectors, so each item is freed once.
    for (LPITEMIDLIST child : folders) ::CoTaskMemFree(child);
    for (LPITEMIDLIST child : files) ::CoTaskMemFree(child);
    if (folder) folder->Release();
    if (pidl) ::CoTaskMemFree(pidl);
    if (desktop) desktop->Release();
    // A folder that could not be read keeps what it had; one that holds nothing gets no list.
    if (!ok || children->IsEmpty()) {
        delete children;
        if (ok) pEntry->SetChildren(nullptr);
        return ok;
    }
    // The entry takes over the list, which is therefore not deleted here.
    pEntry->SetChildren(children);
    return true;
}
