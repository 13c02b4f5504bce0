/*
 * Runs a file dialog for pictures with a folder tree, a list of files as thumbnails or icons, and
 * a preview of the focused file. Choosing a folder fills the list through BuildFileList, which
 * starts a builder thread; that thread queues its thumbnails in a shared object and posts a
 * message, and the dialog's thread turns them into list images. A second thread watches the folder
 * and posts its changes. The chosen files are kept in an OPENFILENAME buffer as the folder, then
 * the names. List items and m_paths run parallel by position, so the builder is stopped before
 * they are rebuilt.
 */
#include "pictures/InsertPictureDlg.h"

#include "core/PathUtils.h"
#include "core/PicturePluginManager.h"
#include "pictures/ThumbnailSettingsDlg.h"
#include "platform/base/ChangeNotification.h"
#include "platform/base/Sync.h"
#include "platform/gdi/Bitmap.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/ShellFolder.h"
#include "platform/user/WaitCursor.h"
#include "plugins/common/PictureInfo.h"
#include "platform/base/FileApi.h"
#include "platform/base/PathResolver.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/user/DataExchange.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"

#include <algorithm>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace {

const char kBrowseSection[] = "Settings\\Thumbnails\\Browse";
const DWORD kNoFilterIndex = DWORD(-1);
const size_t kFileBuffer = 260, kTitleBuffer = 64;

bool isAbsolute(const CString& s) { return !s.IsEmpty() && (s[0] == '/' || s[0] == '\\'); }

CString joinPath(const CString& strFolder, const CString& strName)
{
    if (isAbsolute(strName)) return strName; // a typed full path stands as it is
    CString s = strFolder;
    if (s.IsEmpty() || (s.Right(1) != "/" && s.Right(1) != "\\")) s += "/";
    return s + strName;
}

} // namespace

// What the builder hands to the dialog: per list position a thumbnail, or none when the file
// gave none, or in icon mode the request for the file's icon. The dialog takes them on its own
// thread; the builder touches no window, list or image list.
struct CInsertPictureDlg::Results
{
    struct Entry
    {
        // Number of the run that made the entry. OnThumbnailsReady drops entries whose number is
        // not the current one, since their positions belong to an older list.
        UINT generation;
        int index; // position in the path list the builder was given
        CPictureInfo* pThumbnail;
        bool bIcon;
    };
    std::mutex mutex;
    std::deque<Entry> entries;
    ~Results()
    {
        // Entries the dialog has not taken still own their thumbnail, so the last holder of the
        // results frees them here.
        for (Entry& e : entries) delete e.pThumbnail;
    }
};

namespace {

struct BuilderParams
{
    std::shared_ptr<CInsertPictureDlg::Results> results; // alive for the builder whatever the dialog does
    HWND hDialog;
    // A copy of the dialog's list, so the dialog may erase from its own m_paths during the run;
    // the positions in the entries refer to this copy.
    std::vector<CString> paths;
    CSize thumbSize;
    int nKept;
    bool bThumbnails;
    UINT generation;
    HANDLE hStop, hIdle;
};

struct WatcherParams
{
    HWND hDialog;
    HTREEITEM hItem;
    HANDLE handles[3]; // folder names, file names, stop
    HANDLE hIdle;
};

const char kBuilderStopName[] = "Stop the image list creation!";
const char kBuilderIdleName[] = "Wait for the previous thread to stop!";
const char kWatchStopName[] = "Stop directory monitoring!Selmar.Ivren.Kalvera.3";

} // namespace

BEGIN_MESSAGE_MAP(CInsertPictureDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_IP_TYPE, OnTypeChange)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_IP_THUMBNAILS, OnThumbnailMode)
    ON_BN_CLICKED(IDC_IP_ICONS, OnIconMode)
    ON_BN_CLICKED(IDC_IP_SETTINGS, OnSettings)
    ON_NOTIFY(TVN_ITEMEXPANDING, IDC_IP_TREE, OnTreeExpanding)
    ON_NOTIFY(TVN_SELCHANGED, IDC_IP_TREE, OnTreeSelChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_IP_FILES, OnListItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_IP_FILES, OnListDblClk)
    ON_MESSAGE(WM_THUMBNAILS_READY, OnThumbnailsReady)
    ON_MESSAGE(WM_FOLDER_CHANGED, OnFolderChanged)
END_MESSAGE_MAP()

CInsertPictureDlg::CInsertPictureDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR /*lpszFileName*/, DWORD dwFlags,
                                     LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(IDD_INSERT_PICTURE, pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    std::memset(&m_ofn, 0, sizeof m_ofn);
    // GHND gives zero-filled movable blocks, so the buffers start as an empty folder with no
    // names. They stay locked while the dialog lives, because m_ofn holds plain pointers into
    // them; GrowBlock renews those pointers when a block is moved.
    m_hFileBlock = GlobalAlloc(GHND, kFileBuffer);
    m_hTitleBlock = GlobalAlloc(GHND, kTitleBuffer);
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.nFilterIndex = kNoFilterIndex;
    m_ofn.lpstrFile = m_hFileBlock ? static_cast<LPSTR>(GlobalLock(m_hFileBlock)) : nullptr;
    m_ofn.nMaxFile = m_ofn.lpstrFile ? kFileBuffer : 0;
    m_ofn.lpstrFileTitle = m_hTitleBlock ? static_cast<LPSTR>(GlobalLock(m_hTitleBlock)) : nullptr;
    m_ofn.nMaxFileTitle = m_ofn.lpstrFileTitle ? kTitleBuffer : 0;
    m_ofn.Flags |= dwFlags;
    m_ofn.lpstrDefExt = lpszDefExt;
    if (lpszFilter) {
        m_strFilter = lpszFilter;
        // Turns the caller's form into the null-separated one ParseFilter walks: "Bilder|*.jpg"
        // becomes "Bilder", "*.jpg" and an empty string. lpstrFilter points into m_strFilter, so
        // that string must not change afterwards.
        std::replace(m_strFilter.begin(), m_strFilter.end(), '|', '\0');
        m_strFilter.append(2, '\0'); // ends the list even when the caller's text lacks "||"
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
    m_nThumbWidth = (int)ProfileGetInt(kBrowseSection, "thumbcx", GetSystemMetrics(SM_CXICON));
    m_nThumbHeight = (int)ProfileGetInt(kBrowseSection, "thumbcy", GetSystemMetrics(SM_CYICON));
    // Below thumbnails larger than the system's icons the system's spacing would leave no gap:
    // the gap is then the smallest the settings offer.
    m_nSpacingWidth = (int)ProfileGetInt(
        kBrowseSection, "spacingcx",
        std::max(GetSystemMetrics(SM_CXICONSPACING) - m_nThumbWidth, (int)CThumbnailSettingsDlg::kMinSpacing));
    // The spacing is the gap between thumbnails, not the distance from one to the next: a system
    // spacing of 75 with thumbnails 32 high gives 43, unless the minimum is larger. The sizes must
    // therefore be read first.
    m_nSpacingHeight = (int)ProfileGetInt(
        kBrowseSection, "spacingcy",
        std::max(GetSystemMetrics(SM_CYICONSPACING) - m_nThumbHeight, (int)CThumbnailSettingsDlg::kMinSpacing));
    m_crBackground = ProfileGetInt(kBrowseSection, "bkcolor", GetSysColor(COLOR_WINDOW));
    m_crText = ProfileGetInt(kBrowseSection, "textcolor", GetSysColor(COLOR_WINDOWTEXT));
    ParseFilter();
}

CInsertPictureDlg::~CInsertPictureDlg()
{
    for (HGLOBAL h : {m_hFileBlock, m_hTitleBlock}) {
        if (!h) continue;
        GlobalUnlock(h);
        GlobalFree(h);
    }
    m_filters.RemoveAll(); // the caller owns the filters
    if (m_pMalloc) m_pMalloc->Release();
    if (m_pDesktop) m_pDesktop->Release();
}

void CInsertPictureDlg::SetThumbnailSize(CSize size)
{
    m_nThumbWidth = size.cx;
    m_nThumbHeight = size.cy;
}

void CInsertPictureDlg::SetSpacing(CSize size)
{
    m_nSpacingWidth = size.cx;
    m_nSpacingHeight = size.cy;
}

void CInsertPictureDlg::ParseFilter()
{
    // Walks the null-separated pairs: "Bilder", "*.JPG;*.png" and an empty string give one
    // description and the pattern "*.jpg;*.png". A last description without a pattern leaves
    // m_patterns one shorter, and MatchesFileType passes everything for that index.
    m_descriptions.clear();
    m_patterns.clear();
    const char* p = m_ofn.lpstrFilter;
    if (!p || !*p) return;
    // description, pattern, description, pattern, ... up to an empty string
    m_descriptions.push_back(p);
    p += std::strlen(p) + 1;
    while (*p) {
        CString pattern(p);
        pattern.MakeLower();
        m_patterns.push_back(pattern);
        p += std::strlen(p) + 1;
        if (!*p) break;
        m_descriptions.push_back(p);
        p += std::strlen(p) + 1;
    }
}

void CInsertPictureDlg::FillTypeBox()
{
    m_typeBox.ResetContent();
    for (const CString& d : m_descriptions) m_typeBox.AddString(d);
    int nFound = m_descriptions.empty() ? CB_ERR : m_typeBox.FindStringExact(-1, m_descriptions.front());
    if (nFound != CB_ERR) {
        // The filter index counts from 0 here, since MatchesFileType uses it directly to index
        // m_patterns.
        m_ofn.nFilterIndex = DWORD(nFound);
        m_typeBox.SetCurSel(nFound);
    } else {
        m_typeBox.SetCurSel(0);
        if (m_typeBox.GetCount() > 0) m_ofn.nFilterIndex = 0;
    }
}

// Compares only the last extension, in lower case: for "/p/Foto.PNG" it is ".png", which the
// second part of "*.jpg;*.png" matches. Patterns other than "*.ext", "*" and "*.*" match nothing,
// and a name without a dot needs one of the last two.
bool CInsertPictureDlg::MatchesFileType(const CString& strPath) const
{
    if (m_ofn.nFilterIndex == kNoFilterIndex || m_patterns.empty()) return true;
    if (m_ofn.nFilterIndex >= m_patterns.size()) return true;
    const CString& patterns = m_patterns[m_ofn.nFilterIndex];
    const int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    const CString name = strPath.Mid(nSlash + 1);
    const int nDot = name.ReverseFind('.');
    CString ext = nDot < 0 ? CString() : name.Mid(nDot);
    ext.MakeLower();
    int start = 0;
    while (start <= patterns.GetLength()) {
        int end = patterns.Find(';', start);
        if (end < 0) end = patterns.GetLength();
        CString pattern = patterns.Mid(start, end - start);
        pattern.Trim();
        if (pattern == "*.*" || pattern == "*") return true;
        if (!ext.IsEmpty() && pattern.GetLength() > 1 && pattern[0] == '*' && pattern.Mid(1) == ext) return true;
        start = end + 1;
    }
    return false;
}

bool CInsertPictureDlg::AcceptsFile(const CString& strPath)
{
    // The type test needs only the name, so it comes first; the caller's filters, which may have
    // to read the file, are asked only about names that pass.
    return MatchesFileType(strPath) && m_filters.Matches(strPath);
}

// Makes a locked block at least nBytes long and renews pLocked; pointers taken from the old lock
// are then invalid. When the reallocation fails the old block is locked again and nSize stays
// unchanged, so its contents survive and callers must keep within nSize.
bool CInsertPictureDlg::GrowBlock(HGLOBAL& hBlock, LPSTR& pLocked, DWORD& nSize, size_t nBytes)
{
    if (nBytes <= nSize) return true;
    if (!hBlock) return false;
    GlobalUnlock(hBlock);
    HGLOBAL hGrown = GlobalReAlloc(hBlock, nBytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hGrown) hBlock = hGrown;
    pLocked = static_cast<LPSTR>(GlobalLock(hBlock));
    if (!hGrown || !pLocked) return false;
    nSize = DWORD(nBytes);
    return true;
}

// Writes the folder with two nulls behind it, so the name list is empty until TakeFileNames fills
// it: "/home/a" has 7 characters and needs 9 bytes. Names from an earlier choice are thereby
// dropped. If the block cannot grow, the old folder stays.
void CInsertPictureDlg::SetFolder(const CString& strFolder)
{
    const size_t n = strFolder.GetLength();
    if (!GrowBlock(m_hFileBlock, m_ofn.lpstrFile, m_ofn.nMaxFile, n + 2) || !m_ofn.lpstrFile) return;
    std::memcpy(m_ofn.lpstrFile, strFolder.GetString(), n);
    m_ofn.lpstrFile[n] = '\0';
    m_ofn.lpstrFile[n + 1] = '\0';
    m_ofn.nFileOffset = WORD(std::min<size_t>(n, 0xFFFF));
}

CString CInsertPictureDlg::GetFolder() const { return m_ofn.lpstrFile ? CString(m_ofn.lpstrFile) : CString(); }

// Splits the text of the name field and writes the names behind the folder. The text "a.png"
// "b.png" with its quotes turns into |a.png|b.png| and gives two names; a single name needs no
// quotes. Returns false with the buffer untouched when there is no name.
bool CInsertPictureDlg::TakeFileNames(const CString& strNames)
{
    if (strNames.IsEmpty() || !m_ofn.lpstrFile) return false;
    CString text = strNames;
    text.Replace("\" ", "|");
    text.Replace("\"", "|");
    while (text.Replace("||", "|")) {}
    std::vector<CString> names;
    for (int start = 0; start < text.GetLength();) {
        int end = text.Find('|', start);
        if (end < 0) end = text.GetLength();
        if (end > start) names.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
    if (names.empty()) return false;
    const CString folder = GetFolder();
    // Each name takes its length and a null, the folder likewise, and one more null ends the list:
    // folder "/p" and two names of 5 characters need 4 + 6 + 6 = 16 bytes.
    size_t need = folder.GetLength() + 2;
    for (const CString& n : names) need += n.GetLength() + 1;
    // A block that cannot grow keeps what fits; names beyond it are left out.
    GrowBlock(m_hFileBlock, m_ofn.lpstrFile, m_ofn.nMaxFile, need);
    size_t at = folder.GetLength() + 1;
    for (const CString& n : names) {
        const size_t len = n.GetLength();
        // Leaves room for the name's own null and the one that ends the list.
        if (at + len + 2 > m_ofn.nMaxFile) continue;
        std::memcpy(m_ofn.lpstrFile + at, n.GetString(), len + 1);
        at += len + 1;
    }
    m_ofn.lpstrFile[at] = '\0';
    const CString& first = names.front();
    if (m_ofn.lpstrFileTitle &&
        GrowBlock(m_hTitleBlock, m_ofn.lpstrFileTitle, m_ofn.nMaxFileTitle, first.GetLength() + 1))
        std::memcpy(m_ofn.lpstrFileTitle, first.GetString(), first.GetLength() + 1);
    return true;
}

CString CInsertPictureDlg::GetPathName() const
{
    if (!m_ofn.lpstrFile) return CString();
    // The first name starts behind the folder's null; an empty string there means no name was
    // taken.
    const char* name = m_ofn.lpstrFile + std::strlen(m_ofn.lpstrFile) + 1;
    if (!*name) return CString();
    return joinPath(m_ofn.lpstrFile, name);
}

// A position is a plain pointer into the file buffer, starting at the folder. SetFolder and
// TakeFileNames may move the buffer, which makes positions handed out before invalid.
POSITION CInsertPictureDlg::GetStartPosition() const { return (POSITION)m_ofn.lpstrFile; }

// Returns the name at pos joined to the folder and moves pos on. After the last name pos becomes
// null, which ends the caller's loop; when the buffer holds no names, the first call already
// returns an empty string.
CString CInsertPictureDlg::GetNextPathName(POSITION& pos) const
{
    const char* p = (const char*)pos;
    if (!p || !m_ofn.lpstrFile) {
        pos = nullptr;
        return CString();
    }
    if (p == m_ofn.lpstrFile) p += std::strlen(p) + 1; // past the folder
    if (!*p) {
        pos = nullptr;
        return CString();
    }
    CString path = joinPath(m_ofn.lpstrFile, p);
    p += std::strlen(p) + 1;
    pos = *p ? (POSITION)p : nullptr;
    return path;
}

CString CInsertPictureDlg::GetFileName() const
{
    return m_ofn.lpstrFileTitle ? CString(m_ofn.lpstrFileTitle) : CString();
}

CString CInsertPictureDlg::GetFileTitle() const
{
    CString name = GetFileName();
    int nDot = name.ReverseFind('.');
    return nDot < 0 ? name : name.Left(nDot);
}

CString CInsertPictureDlg::GetFileExt() const
{
    CString name = GetFileName();
    int nDot = name.ReverseFind('.');
    return nDot < 0 ? CString() : name.Mid(nDot + 1);
}

void CInsertPictureDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IP_TYPE, m_typeBox);
    DDX_Control(pDX, IDC_IP_FILES, m_list);
    DDX_Control(pDX, IDC_IP_TREE, m_tree);
    DDX_Text(pDX, IDC_IP_NAME, m_strFileName);
    DDX_Text(pDX, IDC_IP_INFO, m_strFileInfo);
    DDX_Text(pDX, IDC_IP_STATUS, m_strStatus);
}

BOOL CInsertPictureDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetWindowText(m_strCaption);
    m_preview.SubclassDlgItem(IDC_IP_PREVIEW, this);
    if (!m_thumbImages.Create(m_nThumbWidth, m_nThumbHeight, ILC_COLOR24 | ILC_MASK, 0, 1) ||
        !m_iconImages.Create(32, 32, ILC_COLOR24 | ILC_MASK, 0, 1)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_list.SetIconSpacing(m_nThumbWidth + m_nSpacingWidth, m_nThumbHeight + m_nSpacingHeight);
    m_list.SetImageList(&m_thumbImages, LVSIL_NORMAL);
    if (!m_bOpenFileDialog || !(m_ofn.Flags & OFN_ALLOWMULTISELECT)) m_list.ModifyStyle(0, LVS_SINGLESEL);
    FillTypeBox();
    if (FAILED(SHGetMalloc(&m_pMalloc)) || FAILED(SHGetDesktopFolder(&m_pDesktop))) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The tree's images: our four from the resources, keyed so that no shell icon takes their place.
    if (m_treeImages.Create(16, 16, ILC_COLOR16 | ILC_MASK, 0, 1)) {
        CBitmap strip;
        // The strip's background colour RGB(0, 128, 128) becomes transparent; TreeImageOf paints
        // the same colour where a shell icon is transparent.
        if (strip.LoadBitmap(IDB_SHELL_TREE)) m_treeImages.Add(&strip, RGB(0, 128, 128));
        for (int i = 0; i < 4; ++i) m_treeIconKeys.push_back(CString("PredefinedHarnwickIcon,") + char('0' + i));
        // The sharing hand and the shortcut arrow are drawn over other images.
        ImageList_SetOverlayImage(m_treeImages.m_hImageList, kTreeSharedImage, 1);
        ImageList_SetOverlayImage(m_treeImages.m_hImageList, kTreeLinkImage, 2);
        m_tree.SetImageList(&m_treeImages, TVSIL_NORMAL);
    }
    // The desktop is stored with an empty path, which ListSubfolders and FillFolderItem take to
    // mean the desktop. Its children are not read yet.
    InsertFolderItem(TVI_ROOT, CString(), "Desktop");
    CheckRadioButton(IDC_IP_THUMBNAILS, IDC_IP_ICONS, IDC_IP_THUMBNAILS);
    m_list.SendMessage(LVM_SETBKCOLOR, 0, m_crBackground);
    m_list.SendMessage(LVM_SETTEXTBKCOLOR, 0, m_crBackground);
    m_list.SendMessage(LVM_SETTEXTCOLOR, 0, m_crText);
    // The start folder is opened from OnTimer half a second later, not while the dialog is still
    // being set up.
    SetTimer(2, 500, nullptr);
    return TRUE;
}

void CInsertPictureDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == 2) {
        KillTimer(2);
        CString folder = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
        if (folder.IsEmpty()) {
            char cwd[4096] = "";
            GetCurrentDirectory(sizeof cwd, cwd);
            folder = cwd;
        }
        if (!m_tree.GetRootItem()) {
            EndDialog(IDCANCEL);
            return;
        }
        OpenFolder(folder);
        return;
    }
    if (nIDEvent == 1) {
        KillTimer(1);
        m_bPreviewTimer = 0;
        // The focused item may have gone since the timer was started, so the index is checked
        // against the list as it is now.
        if (m_nFocusItem >= 0 && m_nFocusItem < (int)m_paths.size()) {
            const CString& path = m_paths[m_nFocusItem];
            ImageFileInfo info;
            if (ImgGetFileInfo(path, &info) == IMG_SUCCESS) {
                m_preview.LoadPicture(path);
                static const char* const kCompression[] = {"", "keine", "RLE", "JPEG", "Deflate"};
                const char* compression = info.format == IMG_FILE_JPEG  ? kCompression[3]
                                          : info.format == IMG_FILE_PNG ? kCompression[4]
                                                                        : kCompression[1];
                m_strFileInfo.Format(
                    "Name: \t\t%s\nBreite: \t\t%d\nHöhe: \t\t%d\nBPP: \t\t%d\nDateigröße: \t%d\nKompression: \t%s",
                    m_list.GetItemText(m_nFocusItem, 0).GetString(), int(info.width), int(info.height),
                    info.bitsPerPixel, int(info.fileSize), compression);
            }
        } else {
            m_preview.Redraw();
            m_strFileInfo.Empty();
        }
        UpdateData(FALSE);
        return;
    }
    CDialog::OnTimer(nIDEvent);
}

// Adds a folder under hParent and notes its path in m_folders, where FolderOf finds it again. The
// item gets an expander without a look inside the folder; FillFolderItem takes it away if no
// subfolder turns up.
HTREEITEM CInsertPictureDlg::InsertFolderItem(HTREEITEM hParent, const CString& strPath, const CString& strName)
{
    TVINSERTSTRUCT tvi{};
    tvi.hParent = hParent;
    tvi.hInsertAfter = TVI_LAST;
    tvi.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tvi.item.pszText = const_cast<LPSTR>(strName.GetString());
    tvi.item.iImage = tvi.item.iSelectedImage = TreeImageOf(strPath);
    // A folder reached through a symbolic link shows the shortcut arrow.
    SHFILEINFO sfi{};
    sfi.dwAttributes = SFGAO_LINK;
    if (!strPath.IsEmpty() && SHGetFileInfo(strPath, 0, &sfi, sizeof sfi, SHGFI_ATTRIBUTES) &&
        (sfi.dwAttributes & SFGAO_LINK)) {
        tvi.item.mask |= TVIF_STATE;
        tvi.item.state = tvi.item.stateMask = INDEXTOOVERLAYMASK(2);
    }
    tvi.item.cChildren = 1; // told otherwise when the folder is opened
    HTREEITEM hItem = m_tree.InsertItem(&tvi);
    if (hItem) m_folders[hItem] = strPath;
    return hItem;
}

// Finds or adds the tree image for a folder. m_treeIconKeys holds at position n the key of image
// n, so a shell icon seen before is found by its key and not added twice. Without a usable shell
// icon one of the predefined images is returned.
int CInsertPictureDlg::TreeImageOf(const CString& strFolder)
{
    if (!m_treeImages.m_hImageList) return -1;
    // The desktop shows as the home folder does.
    CString path = strFolder;
    if (path.IsEmpty()) {
        const char* home = std::getenv("HOME");
        path = home ? home : "/";
    }
    SHFILEINFO sfi{};
    if (!SHGetFileInfo(path, FILE_ATTRIBUTE_DIRECTORY, &sfi, sizeof sfi, SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
        return kTreeFolderImage;
    CString key;
    key.Format("shell,%d", sfi.iIcon);
    const auto known = std::find(m_treeIconKeys.begin(), m_treeIconKeys.end(), key);
    if (known != m_treeIconKeys.end()) return int(known - m_treeIconKeys.begin());
    std::vector<uint32_t> argb;
    if (!ShellGetIconImage(sfi.iIcon, 16, argb) || argb.size() != 16 * 16) return kTreeItemImage;
    BITMAPINFO bmi = TopDownBitmapInfo(16, 16);
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hBitmap || !pBits) return kTreeItemImage;
    auto* px = static_cast<uint32_t*>(pBits);
    // The mask knows no half transparency: alpha 128 and up is drawn solid, anything less takes
    // the mask colour. 0x008080 is RGB(0, 128, 128) in the bitmap's byte order.
    for (size_t i = 0; i < argb.size(); ++i) px[i] = (argb[i] >> 24) >= 128 ? (argb[i] & 0xFFFFFF) : 0x008080;
    const int nImage = ImageList_AddMasked(m_treeImages.m_hImageList, hBitmap, RGB(0, 128, 128));
    DeleteObject(hBitmap);
    if (nImage < 0) return kTreeFolderImage;
    // The key list stays parallel to the images.
    m_treeIconKeys.resize(size_t(nImage), CString());
    m_treeIconKeys.push_back(key);
    return nImage;
}

CString CInsertPictureDlg::FolderOf(HTREEITEM hItem) const
{
    auto it = m_folders.find(hItem);
    return it == m_folders.end() ? CString() : it->second;
}

// Returns the full paths of the subfolders, sorted by the shell's comparison; the desktop's
// children keep the order in which they are enumerated. An empty result stands for no subfolders
// and for failure alike.
std::vector<CString> CInsertPictureDlg::ListSubfolders(IShellFolder* pDesktop, const CString& strFolder)
{
    std::vector<CString> result;
    if (!pDesktop) return result;
    IShellFolder* pFolder = pDesktop;
    // The extra reference lets the Release at the end serve for the desktop and for a bound
    // subfolder alike.
    pFolder->AddRef();
    if (!strFolder.IsEmpty()) {
        LPITEMIDLIST pidl = ILCreateFromPath(strFolder);
        IShellFolder* pSub = nullptr;
        HRESULT hr = pidl ? pDesktop->BindToObject(pidl, nullptr, IID_IShellFolder, (void**)&pSub) : E_FAIL;
        ILFree(pidl);
        pFolder->Release();
        if (FAILED(hr)) return result;
        pFolder = pSub;
    }
    IEnumIDList* pEnum = nullptr;
    if (SUCCEEDED(pFolder->EnumObjects(nullptr, SHCONTF_FOLDERS, &pEnum)) && pEnum) {
        std::vector<LPITEMIDLIST> items;
        LPITEMIDLIST pidl = nullptr;
        ULONG n = 0;
        while (pEnum->Next(1, &pidl, &n) == S_OK && n == 1) items.push_back(pidl);
        pEnum->Release();
        if (!strFolder.IsEmpty())
            std::sort(items.begin(), items.end(), [pFolder](LPITEMIDLIST a, LPITEMIDLIST b) {
                // CompareIDs puts its answer into the low word of the HRESULT as a signed value,
                // hence the cast: 0xFFFF is -1, so a comes before b.
                return SHORT(LOWORD(pFolder->CompareIDs(0, a, b))) < 0;
            });
        for (LPITEMIDLIST item : items) {
            STRRET name;
            if (SUCCEEDED(pFolder->GetDisplayNameOf(item, SHGDN_FORPARSING, &name))) result.push_back(name.cStr);
            ILFree(item);
        }
    }
    pFolder->Release();
    return result;
}

// Reads the subfolders when they are first needed. An item that has children is left alone, so to
// read them again the children must be deleted first, as OnFolderChanged does.
void CInsertPictureDlg::FillFolderItem(HTREEITEM hItem)
{
    if (m_tree.GetChildItem(hItem)) return; // filled before
    const CString folder = FolderOf(hItem);
    const std::vector<CString> subfolders = ListSubfolders(m_pDesktop, folder);
    for (const CString& path : subfolders) {
        CString name = path;
        if (folder.IsEmpty()) {
            const char* home = std::getenv("HOME");
            if (path == "/")
                name = "Dateisystem";
            else if (home && path == home)
                name = "Persönlicher Ordner";
            else
                name = path.Mid(path.ReverseFind('/') + 1);
        } else {
            name = path.Mid(path.ReverseFind('/') + 1);
        }
        InsertFolderItem(hItem, path, name);
    }
    // Takes away the expander that InsertFolderItem gave in advance.
    if (subfolders.empty()) {
        TVITEM tv{};
        tv.mask = TVIF_CHILDREN;
        tv.hItem = hItem;
        tv.cChildren = 0;
        m_tree.SendMessage(TVM_SETITEM, 0, (LPARAM)&tv);
    }
}

// Walks the tree from the desktop to strFolder, filling and expanding each level, and selects the
// item. For "/home/u/pics" with "/" and "/home/u" under the desktop, "/home/u" wins as the longer
// path, and then its child is taken. Returns false when the folder is not reached; the levels
// opened on the way stay open.
bool CInsertPictureDlg::OpenFolder(const CString& strFolder)
{
    HTREEITEM hItem = m_tree.GetRootItem();
    if (!hItem) return false;
    std::string target = ToNativeSeparators(strFolder.GetString());
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    // Down from the desktop, each time into the child that holds the folder, the longest first.
    for (;;) {
        FillFolderItem(hItem);
        m_tree.Expand(hItem, TVE_EXPAND);
        HTREEITEM hBest = nullptr;
        size_t bestLen = 0;
        for (HTREEITEM h = m_tree.GetChildItem(hItem); h; h = m_tree.GetNextSiblingItem(h)) {
            std::string p = FolderOf(h).GetString();
            // The added slash keeps "/home/u" from holding "/home/us".
            const bool holds = p == "/" || target == p || target.rfind(p + "/", 0) == 0;
            if (holds && p.size() > bestLen) {
                hBest = h;
                bestLen = p.size();
            }
        }
        if (!hBest) break;
        hItem = hBest;
        if (FolderOf(hItem).GetString() == target) break;
    }
    if (FolderOf(hItem).GetString() != target) return false;
    FillFolderItem(hItem);
    m_tree.SelectItem(hItem);
    // Selecting normally brings OnTreeSelChanged, whose BuildFileList stores the folder; a
    // GetFolder that still differs shows that this did not happen.
    if (m_tree.GetSelectedItem() == hItem && GetFolder() != target.c_str()) {
        // A selection the control did not report still shows the folder.
        BuildFileList(target.c_str());
        StartWatcher(target.c_str(), hItem);
    }
    return true;
}

void CInsertPictureDlg::OnTreeExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    if (nm->action & TVE_EXPAND) FillFolderItem(nm->itemNew.hItem);
    *pResult = 0;
}

void CInsertPictureDlg::OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // OnFolderChanged switches this off while it replaces the children, since deleting items can
    // move the selection.
    if (!m_bReactToSelection) return;
    auto* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    const CString folder = FolderOf(nm->itemNew.hItem);
    if (folder.IsEmpty()) return;
    // The list comes before the watcher, because BuildFileList may create the idle event whose
    // handle StartWatcher passes on.
    BuildFileList(folder);
    StartWatcher(folder, nm->itemNew.hItem);
}

// Cuts both image lists down to the images a rebuild keeps. Going from the end, no removal shifts
// an image that is still to be removed.
void CInsertPictureDlg::ResetImageLists()
{
    for (int i = m_thumbImages.GetImageCount() - 1; i >= m_nKeptThumbs; --i) m_thumbImages.Remove(i);
    for (int i = m_iconImages.GetImageCount() - 1; i >= m_nKeptIcons; --i) m_iconImages.Remove(i);
}

// Fills the list with the folder's accepted files, sorted by the shell, and starts the builder for
// their pictures. The folder is opened and enumerated first, so on failure the old list, its paths
// and a running builder stay as they were.
HRESULT CInsertPictureDlg::BuildFileList(const CString& strFolder)
{
    if (strFolder.IsEmpty() || !m_pDesktop) return HRESULT(0x20000001);
    CWaitCursor wait;
    LPITEMIDLIST pidlFolder = ILCreateFromPath(strFolder);
    IShellFolder* pFolder = nullptr;
    HRESULT hr =
        pidlFolder ? m_pDesktop->BindToObject(pidlFolder, nullptr, IID_IShellFolder, (void**)&pFolder) : E_INVALIDARG;
    ILFree(pidlFolder);
    if (FAILED(hr)) return hr;
    IEnumIDList* pEnum = nullptr;
    hr = pFolder->EnumObjects(m_hWnd, SHCONTF_NONFOLDERS, &pEnum);
    if (FAILED(hr)) {
        pFolder->Release();
        return hr;
    }
    // The builder must have ended before the list is emptied, as its entries name positions in it;
    // StopBuilder also discards those still waiting.
    StopBuilder();
    m_list.DeleteAllItems();
    ResetImageLists();
    m_paths.clear();
    SetFolder(strFolder);

    std::vector<LPITEMIDLIST> items;
    LPITEMIDLIST pidl = nullptr;
    ULONG n = 0;
    while (pEnum->Next(1, &pidl, &n) == S_OK && n == 1) {
        ULONG attrs = SFGAO_FILESYSTEM | SFGAO_FOLDER;
        STRRET path;
        if (FAILED(pFolder->GetAttributesOf(1, (LPCITEMIDLIST*)&pidl, &attrs)) || !(attrs & SFGAO_FILESYSTEM) ||
            (attrs & SFGAO_FOLDER) || FAILED(pFolder->GetDisplayNameOf(pidl, SHGDN_FORPARSING, &path)) ||
            !AcceptsFile(path.cStr)) {
            ILFree(pidl);
            continue;
        }
        items.push_back(pidl);
    }
    pEnum->Release();
    std::sort(items.begin(), items.end(),
              [pFolder](LPITEMIDLIST a, LPITEMIDLIST b) { return SHORT(LOWORD(pFolder->CompareIDs(0, a, b))) < 0; });
    const int nKept = m_bThumbnails ? m_nKeptThumbs : m_nKeptIcons;
    for (LPITEMIDLIST item : items) {
        STRRET name, path;
        if (SUCCEEDED(pFolder->GetDisplayNameOf(item, SHGDN_INFOLDER | SHGDN_FORPARSING, &name)) &&
            SUCCEEDED(pFolder->GetDisplayNameOf(item, SHGDN_FORPARSING, &path))) {
            const int i = (int)m_paths.size();
            // Items below nKept take the image of their own position at once; the others have none
            // until OnThumbnailsReady sets it.
            m_list.InsertItem(i, name.cStr, i < nKept ? i : -1);
            m_paths.push_back(path.cStr);
        }
        ILFree(item);
    }
    pFolder->Release();
    if (!m_paths.empty()) {
        StartBuilder();
    } else if (m_hBuilderIdle) {
        SetEvent(m_hBuilderStop);
        SetEvent(m_hBuilderIdle);
    }
    UpdateStatus();
    return S_OK;
}

namespace {

// Thumbnails are decoded on several threads but handed on in list order, so items get their
// pictures from the top down. Decoders stay at most kLookahead files ahead of the hand-over.
const int kLookahead = 32;

// Thread of one builder run. It owns its parameters, decodes with helper threads and hands entries
// over strictly by position, starting at nKept. A file that gives no thumbnail is handed over with
// a null, on which the dialog drops it. The idle event is signalled on both ways out.
DWORD WINAPI BuildThumbnails(LPVOID pv)
{
    std::unique_ptr<BuilderParams> p(static_cast<BuilderParams*>(pv));
    auto* results = p->results.get();
    const int nPaths = (int)p->paths.size();
    auto stopped = [&] { return WaitForSingleObject(p->hStop, 0) == WAIT_OBJECT_0; };
    auto handOver = [&](int i, CPictureInfo* pThumb) {
        {
            std::lock_guard<std::mutex> lock(results->mutex);
            // The results now own the thumbnail; the message only says that something is waiting
            // there.
            results->entries.push_back({p->generation, i, pThumb, !p->bThumbnails});
        }
        ::PostMessage(p->hDialog, WM_THUMBNAILS_READY, 0, 0);
    };
    if (!p->bThumbnails || !g_pPicturePluginManager) {
        // Icons are made by the dialog, so only the requests go out here. In thumbnail mode
        // without a plug-in manager the entries are empty and not icon requests, and the dialog
        // removes those items.
        for (int i = p->nKept; i < nPaths && !stopped(); ++i) handOver(i, nullptr);
        SetEvent(p->hIdle);
        return 0;
    }
    struct Slot
    {
        CPictureInfo* pThumb = nullptr;
        bool done = false;
    };
    std::vector<Slot> slots(nPaths);
    std::mutex mutex;
    std::condition_variable changed;
    int next = p->nKept, handed = p->nKept;
    bool quit = false;
    auto decode = [&] {
        for (;;) {
            int i;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // Limits how many decoded pictures wait in memory: with handed at 10, files up to
                // position 41 may be started.
                changed.wait(lock, [&] { return quit || next >= nPaths || next < handed + kLookahead; });
                if (quit || next >= nPaths) return;
                i = next++;
            }
            // Decoding runs without the lock, so the decoders work side by side; after a stop the
            // file is only marked done.
            CPictureInfo* pThumb = stopped() ? nullptr
                                             : g_pPicturePluginManager->CreateThumbnailForFile(
                                                   p->paths[i], p->thumbSize, RGB(255, 0, 255), 1, 1);
            std::lock_guard<std::mutex> lock(mutex);
            slots[i] = {pThumb, true};
            changed.notify_all();
        }
    };
    // Leaves one processor to the rest: 8 give 4 decoders, 3 give 2, and 0, which means unknown,
    // gives 1.
    const int nDecoders = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 4);
    std::vector<std::thread> decoders;
    for (int k = 0; k < nDecoders; ++k) decoders.emplace_back(decode);
    for (;;) {
        CPictureInfo* pThumb = nullptr;
        int i;
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (handed >= nPaths) break;
            i = handed;
            // The stop event is looked at between files, and at least every 20 ms while waiting.
            while (!slots[i].done && !stopped()) changed.wait_for(lock, std::chrono::milliseconds(20));
            if (!slots[i].done) break;
            // Takes the picture out of the slot, so the clean-up at the end does not delete it as
            // well; raising handed then lets one more file be started.
            pThumb = std::exchange(slots[i].pThumb, nullptr);
            ++handed;
            changed.notify_all();
        }
        if (stopped()) {
            delete pThumb;
            break;
        }
        handOver(i, pThumb);
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
        changed.notify_all();
    }
    // The decoders must have ended before the slots, the mutex and the other locals they use go.
    // One that is still decoding stores its picture first, and the next line frees it.
    for (std::thread& t : decoders) t.join();
    for (Slot& slot : slots) delete slot.pThumb;
    // Comes last: the messages of this run are posted by now, so a folder change the watcher
    // reports after this queues behind them.
    SetEvent(p->hIdle);
    return 0;
}

// Thread that waits for folder names, file names or stop, in the order of the handles; the
// message's wParam is therefore 0 for folders and 1 for files. It posts and never sends, so
// StopWatcher can wait for it on the dialog's thread without a deadlock.
DWORD WINAPI WatchFolder(LPVOID pv)
{
    std::unique_ptr<WatcherParams> p(static_cast<WatcherParams*>(pv));
    for (;;) {
        DWORD r = WaitForMultipleObjects(3, p->handles, FALSE, INFINITE);
        if (r != WAIT_OBJECT_0 && r != WAIT_OBJECT_0 + 1) return 0;
        // Changes are told once no builder runs; a stop ends the wait as well.
        if (p->hIdle) {
            HANDLE idleOrStop[2] = {p->hIdle, p->handles[2]};
            if (WaitForMultipleObjects(2, idleOrStop, FALSE, INFINITE) != WAIT_OBJECT_0) return 0;
        }
        ::PostMessage(p->hDialog, WM_FOLDER_CHANGED, r - WAIT_OBJECT_0, (LPARAM)p->hItem);
        // Arms the signalled handle for the next change; a failure ends the watching.
        if (!FindNextChangeNotification(p->handles[r - WAIT_OBJECT_0])) return 0;
    }
}

} // namespace

// The handle outlives the thread until StopBuilder closes it, so the thread's state is asked for,
// not just the handle.
bool CInsertPictureDlg::IsBuilding() const { return m_hBuilder && WaitForSingleObject(m_hBuilder, 0) == WAIT_TIMEOUT; }

// Starts a run over the present m_paths. An earlier run must have been ended by StopBuilder, or
// its thread handle would be overwritten. Both events are manual-reset and stay signalled until
// cleared, so that is done before the thread starts.
void CInsertPictureDlg::StartBuilder()
{
    if (!m_results) m_results = std::make_shared<Results>();
    if (!m_hBuilderStop) m_hBuilderStop = CreateEvent(nullptr, TRUE, FALSE, kBuilderStopName);
    if (!m_hBuilderIdle) m_hBuilderIdle = CreateEvent(nullptr, TRUE, FALSE, kBuilderIdleName);
    ResetEvent(m_hBuilderStop);
    ResetEvent(m_hBuilderIdle);
    m_nRemovedInRun = 0;
    auto* p = new BuilderParams{m_results,
                                m_hWnd,
                                m_paths,
                                CSize(m_nThumbWidth, m_nThumbHeight),
                                m_bThumbnails ? m_nKeptThumbs : m_nKeptIcons,
                                m_bThumbnails,
                                ++m_nGeneration,
                                m_hBuilderStop,
                                m_hBuilderIdle};
    m_hBuilder = CreateThread(nullptr, 0, BuildThumbnails, p, 0, nullptr);
    if (!m_hBuilder) {
        // The thread would have freed the parameters and signalled idle; without one it is done
        // here.
        delete p;
        SetEvent(m_hBuilderIdle);
    }
}

// Ends the run and throws away what it handed over but the dialog has not taken. The wait lasts
// until files already being decoded are finished. Messages of the run may still arrive, but they
// find none of its entries.
void CInsertPictureDlg::StopBuilder()
{
    if (!m_hBuilder) return;
    SetEvent(m_hBuilderStop);
    // The builder touches no window, so waiting for it blocks nothing it needs.
    WaitForSingleObject(m_hBuilder, INFINITE);
    CloseHandle(m_hBuilder);
    m_hBuilder = nullptr;
    ++m_nGeneration; // what it left in the results is of no use any more
    std::lock_guard<std::mutex> lock(m_results->mutex);
    for (auto& e : m_results->entries) delete e.pThumbnail;
    m_results->entries.clear();
}

// Makes one thumbnail on the dialog's own thread, for files that appear while the folder is shown.
// Returns its image index, or -1 when the file gives none.
int CInsertPictureDlg::AddThumbnail(const CString& strPath)
{
    CPictureInfo* pThumb = g_pPicturePluginManager
                               ? g_pPicturePluginManager->CreateThumbnailForFile(
                                     strPath, CSize(m_nThumbWidth, m_nThumbHeight), RGB(255, 0, 255), 1, 1)
                               : nullptr;
    int nImage = -1;
    if (pThumb) {
        if (CBitmap* pBitmap = pThumb->CreateBitmap()) {
            nImage = m_thumbImages.Add(pBitmap, RGB(255, 0, 255));
            delete pBitmap;
        }
        delete pThumb;
    }
    return nImage;
}

int CInsertPictureDlg::AddIcon(const CString& strPath)
{
    // The file type's theme icon on the mask colour; a plain page when the theme has none.
    // The type goes by the name's extension, and each type's picture is looked up once.
    const int nDot = strPath.ReverseFind('.'), nSlash = strPath.ReverseFind('/');
    CString ext = nDot > nSlash ? strPath.Mid(nDot) : CString();
    ext.MakeLower();
    auto cached = m_iconPictures.find(ext);
    if (cached == m_iconPictures.end()) {
        SHFILEINFO sfi{};
        std::vector<uint32_t> picture;
        if (!SHGetFileInfo(strPath, FILE_ATTRIBUTE_NORMAL, &sfi, sizeof sfi,
                           SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES) ||
            !ShellGetIconImage(sfi.iIcon, 32, picture) || picture.size() != 32 * 32)
            picture.clear();
        // An empty picture is stored as well, so a type without an icon is not looked up again for
        // each file.
        cached = m_iconPictures.emplace(ext, std::move(picture)).first;
    }
    const std::vector<uint32_t>& argb = cached->second;
    const bool bThemed = !argb.empty();
    BITMAPINFO bmi = TopDownBitmapInfo(32, 32);
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hBitmap || !pBits) return -1;
    auto* px = static_cast<uint32_t*>(pBits);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t c;
            if (bThemed) {
                const uint32_t a = argb[y * 32 + x];
                c = (a >> 24) >= 128 ? (a & 0xFFFFFF) : 0xFF00FF;
            } else {
                const bool edge = x == 6 || x == 25 || y == 2 || y == 29;
                // The plain page covers x 6 to 25 and y 2 to 29, white with a grey edge one pixel
                // wide; the rest is mask colour.
                c = x < 6 || x > 25 || y < 2 || y > 29 ? 0xFF00FF : edge ? 0x808080 : 0xFFFFFF;
            }
            px[y * 32 + x] = c;
        }
    const int nImage = ImageList_AddMasked(m_iconImages.m_hImageList, hBitmap, RGB(255, 0, 255));
    DeleteObject(hBitmap);
    return nImage;
}

// Takes all waiting entries at once, so one message may serve several and later ones find nothing.
// If files 0, 1 and 2 are handed over and 1 gives no thumbnail, item 1 is removed and
// m_nRemovedInRun becomes 1, so entry 2 goes to item 1. The count carries over between the calls
// of a run.
LRESULT CInsertPictureDlg::OnThumbnailsReady(WPARAM, LPARAM)
{
    if (!m_results) return 0;
    std::deque<Results::Entry> entries;
    {
        std::lock_guard<std::mutex> lock(m_results->mutex);
        entries.swap(m_results->entries);
    }
    // Files without a thumbnail leave the list; later entries of the same run then move up.
    int nRemoved = 0;
    for (Results::Entry& e : entries) {
        std::unique_ptr<CPictureInfo> thumb(e.pThumbnail);
        if (e.generation != m_nGeneration) continue;
        const int i = e.index - m_nRemovedInRun;
        if (i < 0 || i >= m_list.GetItemCount()) continue;
        int nImage = -1;
        if (e.bIcon) {
            nImage = AddIcon(m_paths[i]);
        } else if (thumb) {
            if (CBitmap* pBitmap = thumb->CreateBitmap()) {
                nImage = m_thumbImages.Add(pBitmap, RGB(255, 0, 255));
                delete pBitmap;
            }
            AddIcon(m_paths[i]); // so a switch to icons needs no rebuild
        }
        if (!e.bIcon && nImage < 0) {
            m_paths.erase(m_paths.begin() + i);
            m_list.DeleteItem(i);
            ++nRemoved;
            ++m_nRemovedInRun;
            continue;
        }
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        item.iImage = nImage;
        m_list.SetItem(&item);
    }
    if (nRemoved) {
        m_list.Arrange(LVA_DEFAULT);
        UpdateStatus();
    }
    return 0;
}
// Checks the name field, then the paths, then in a save dialog whether the file exists.
// TakeFileNames must run first, as GetStartPosition and GetPathName read the buffer it fills.
// Failing one of the first two checks leaves the dialog open; answering No to replacing closes it
// as cancelled.
void CInsertPictureDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (!TakeFileNames(m_strFileName)) return;
    // A picture whose path the project could not keep is refused while the dialog is still open.
    for (POSITION pos = m_bOpenFileDialog ? GetStartPosition() : nullptr; pos;)
        if (!CheckStorablePath(GetNextPathName(pos))) return;
    SetCurrentDirectory(GetFolder());
    if (!m_bOpenFileDialog) {
        CString path = GetPathName();
        if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
            CString question;
            question.Format("%s\nDie Datei ist bereits vorhanden.\nSoll die vorhandene Datei ersetzt werden?",
                            path.GetString());
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
                EndDialog(IDCANCEL);
                return;
            }
        }
    }
    EndDialog(IDOK);
}

void CInsertPictureDlg::StopWatcher()
{
    if (m_hWatchStop) SetEvent(m_hWatchStop);
    // The watcher has ended before its handles close or its stop event is reset.
    if (m_hWatcher) {
        WaitForSingleObject(m_hWatcher, INFINITE);
        CloseHandle(m_hWatcher);
        m_hWatcher = nullptr;
    }
    for (HANDLE* h : {&m_hDirNotice, &m_hFileNotice}) {
        if (*h) FindCloseChangeNotification(*h);
        *h = nullptr;
    }
}

// Watches the folder itself, not the tree below it. If one of the three handles cannot be had, no
// thread is started and the folder is shown without live updates; notification handles already
// opened are closed by the next StopWatcher.
void CInsertPictureDlg::StartWatcher(const CString& strFolder, HTREEITEM hItem)
{
    StopWatcher();
    m_hDirNotice = FindFirstChangeNotification(strFolder, FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
    m_hFileNotice = FindFirstChangeNotification(strFolder, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
    if (m_hDirNotice == INVALID_HANDLE_VALUE) m_hDirNotice = nullptr;
    if (m_hFileNotice == INVALID_HANDLE_VALUE) m_hFileNotice = nullptr;
    if (m_hWatchStop)
        ResetEvent(m_hWatchStop);
    else
        m_hWatchStop = CreateEvent(nullptr, TRUE, FALSE, kWatchStopName);
    if (!m_hDirNotice || !m_hFileNotice || !m_hWatchStop) return;
    auto* p = new WatcherParams{m_hWnd, hItem, {m_hDirNotice, m_hFileNotice, m_hWatchStop}, m_hBuilderIdle};
    m_hWatcher = CreateThread(nullptr, 0, WatchFolder, p, 0, nullptr);
    if (!m_hWatcher) delete p;
}

LRESULT CInsertPictureDlg::OnFolderChanged(WPARAM wParam, LPARAM lParam)
{
    HTREEITEM hItem = (HTREEITEM)lParam;
    // A message posted for a folder that is no longer selected is ignored.
    if (hItem != m_tree.GetSelectedItem() || FolderOf(hItem).IsEmpty()) return 0;
    if (wParam == 1) {
        ApplyFileChanges();
        return 0;
    }
    // Folder names changed: the item's children are read again.
    m_bReactToSelection = 0;
    for (HTREEITEM h = m_tree.GetChildItem(hItem); h;) {
        HTREEITEM next = m_tree.GetNextSiblingItem(h);
        m_tree.DeleteItem(h);
        h = next;
    }
    // Deleting an item takes its whole subtree along, so each remembered item is put to the
    // control, and those it does not answer for lose their path.
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        bool alive = it->first == m_tree.GetRootItem();
        if (!alive) {
            TVITEM tv{};
            tv.mask = TVIF_HANDLE;
            tv.hItem = it->first;
            alive = m_tree.SendMessage(TVM_GETITEM, 0, (LPARAM)&tv) != 0;
        }
        it = alive ? std::next(it) : m_folders.erase(it);
    }
    FillFolderItem(hItem);
    m_tree.Expand(hItem, TVE_EXPAND);
    m_bReactToSelection = 1;
    return 0;
}

// Compares the folder's accepted files with m_paths and changes only the differences: first the
// vanished files go, then the new ones are put at the end, not sorted in. Files that stay keep
// their items and pictures.
void CInsertPictureDlg::ApplyFileChanges()
{
    const CString folder = GetFolder();
    std::vector<CString> now;
    {
        LPITEMIDLIST pidlFolder = ILCreateFromPath(folder);
        IShellFolder* pFolder = nullptr;
        HRESULT hr = pidlFolder ? m_pDesktop->BindToObject(pidlFolder, nullptr, IID_IShellFolder, (void**)&pFolder)
                                : E_INVALIDARG;
        ILFree(pidlFolder);
        IEnumIDList* pEnum = nullptr;
        if (SUCCEEDED(hr) && SUCCEEDED(pFolder->EnumObjects(m_hWnd, SHCONTF_NONFOLDERS, &pEnum))) {
            LPITEMIDLIST pidl = nullptr;
            ULONG n = 0;
            while (pEnum->Next(1, &pidl, &n) == S_OK && n == 1) {
                ULONG attrs = SFGAO_FILESYSTEM | SFGAO_FOLDER;
                STRRET path;
                if (SUCCEEDED(pFolder->GetAttributesOf(1, (LPCITEMIDLIST*)&pidl, &attrs)) &&
                    (attrs & SFGAO_FILESYSTEM) && !(attrs & SFGAO_FOLDER) &&
                    SUCCEEDED(pFolder->GetDisplayNameOf(pidl, SHGDN_FORPARSING, &path)) && AcceptsFile(path.cStr))
                    now.push_back(path.cStr);
                ILFree(pidl);
            }
            pEnum->Release();
        }
        if (pFolder) pFolder->Release();
        if (FAILED(hr)) return;
    }
    // A running builder still owns the image positions: the list is rebuilt instead.
    if (IsBuilding()) {
        // The watcher waits for idle before it posts, but a new run may have started since then.
        BuildFileList(folder);
        return;
    }
    // Goes from the end, so that erasing an item leaves the positions still to be checked as they
    // are.
    for (int i = (int)m_paths.size() - 1; i >= 0; --i) {
        if (std::find(now.begin(), now.end(), m_paths[i]) != now.end()) continue;
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        m_list.GetItem(&item);
        const int nImage = item.iImage;
        m_list.DeleteItem(i);
        m_paths.erase(m_paths.begin() + i);
        if (nImage >= 0) {
            m_thumbImages.Remove(nImage);
            if (nImage < m_iconImages.GetImageCount()) m_iconImages.Remove(nImage);
            // Removing an image shifts those behind it: after image 2 goes, 3 becomes 2 and 4
            // becomes 3, so each item showing a later one is lowered by one.
            for (int j = 0; j < m_list.GetItemCount(); ++j) {
                LVITEM other{};
                other.mask = LVIF_IMAGE;
                other.iItem = j;
                m_list.GetItem(&other);
                if (other.iImage > nImage) {
                    --other.iImage;
                    m_list.SetItem(&other);
                }
            }
        }
    }
    for (const CString& path : now) {
        if (std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end()) continue;
        int nImage = -1;
        if (m_bThumbnails) {
            nImage = AddThumbnail(path);
            // The icon is added only together with a thumbnail, so that both image lists grow in
            // step.
            if (nImage >= 0) AddIcon(path);
        } else {
            nImage = AddIcon(path);
        }
        if (m_bThumbnails && nImage < 0) continue;
        const int i = (int)m_paths.size();
        m_list.InsertItem(i, path.Mid(path.ReverseFind('/') + 1), nImage);
        m_paths.push_back(path);
    }
    UpdateStatus();
}

void CInsertPictureDlg::UpdateStatus()
{
    const int nItems = m_list.m_hWnd ? m_list.GetItemCount() : 0;
    const int nSelected = m_list.m_hWnd ? (int)m_list.GetSelectedCount() : 0;
    if (nSelected == 0)
        m_strStatus.Format("%d Objekte", nItems);
    else
        m_strStatus.Format("%d Objekte aus %d ausgewählt", nSelected, nItems);
    SetDlgItemText(IDC_IP_STATUS, m_strStatus);
}

// Switches between the two image lists. When the new mode's list has as many images as there are
// items, each item just takes the image of its own position. Otherwise the file list is built
// again with the images already made: with 40 icons for 100 items m_nKeptIcons is 40, and an icon
// run starts at position 40.
void CInsertPictureDlg::SetThumbnailMode(bool bThumbnails)
{
    CheckRadioButton(IDC_IP_THUMBNAILS, IDC_IP_ICONS, bThumbnails ? IDC_IP_THUMBNAILS : IDC_IP_ICONS);
    if (bThumbnails == m_bThumbnails) return;
    StopBuilder();
    m_bThumbnails = bThumbnails;
    CImageList& images = bThumbnails ? m_thumbImages : m_iconImages;
    m_list.SetImageList(&images, LVSIL_NORMAL);
    if (bThumbnails)
        m_list.SetIconSpacing(m_nThumbWidth + m_nSpacingWidth, m_nThumbHeight + m_nSpacingHeight);
    else
        m_list.SetIconSpacing(GetSystemMetrics(SM_CXICONSPACING), GetSystemMetrics(SM_CYICONSPACING));
    if (images.GetImageCount() != m_list.GetItemCount() && !GetFolder().IsEmpty()) {
        m_nKeptThumbs = m_thumbImages.GetImageCount();
        m_nKeptIcons = m_iconImages.GetImageCount();
        BuildFileList(GetFolder());
        return;
    }
    // Every image is there: the items only take their pictures of this mode.
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        item.iImage = i;
        m_list.SetItem(&item);
    }
    m_list.Arrange(LVA_DEFAULT);
}

void CInsertPictureDlg::OnThumbnailMode() { SetThumbnailMode(true); }

void CInsertPictureDlg::OnIconMode() { SetThumbnailMode(false); }

void CInsertPictureDlg::OnSettings()
{
    ThumbnailLook look{m_nThumbWidth, m_nThumbHeight, m_nSpacingWidth, m_nSpacingHeight, m_crBackground, m_crText};
    const UINT changed = CThumbnailSettingsDlg::Run(look, kBrowseSection);
    if (!changed) return;
    m_crBackground = look.crBack;
    m_crText = look.crText;
    if (changed & CThumbnailSettingsDlg::kColours) CThumbnailSettingsDlg::ApplyColours(m_list, look);
    bool bLayout = (changed & CThumbnailSettingsDlg::kSpacing) != 0;
    m_nSpacingWidth = look.nSpacingX;
    m_nSpacingHeight = look.nSpacingY;
    if (changed & CThumbnailSettingsDlg::kSize) {
        // The running builder decodes at the old size, and an image list holds pictures of one
        // size, so the run ends first and the lists are made anew.
        StopBuilder();
        m_nThumbWidth = look.nWidth;
        m_nThumbHeight = look.nHeight;
        m_thumbImages.DeleteImageList();
        m_thumbImages.Create(m_nThumbWidth, m_nThumbHeight, ILC_COLOR24 | ILC_MASK, 0, 1);
        m_iconImages.DeleteImageList();
        m_iconImages.Create(32, 32, ILC_COLOR24 | ILC_MASK, 0, 1);
        bLayout = true;
    }
    if (m_bThumbnails && bLayout) {
        m_list.SetIconSpacing(std::min(m_nThumbWidth + m_nSpacingWidth, 150),
                              std::min(m_nThumbHeight + m_nSpacingHeight, 150));
        m_list.SetImageList(&m_thumbImages, LVSIL_NORMAL);
        if (!GetFolder().IsEmpty()) {
            m_nKeptThumbs = m_nKeptIcons = 0;
            BuildFileList(GetFolder());
        }
    }
}

void CInsertPictureDlg::OnListItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    UpdateStatus();
    m_strFileName.Empty();
    const int nSelected = (int)m_list.GetSelectedCount();
    for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED)) {
        // Several names are written in quotes with a space after each, the form TakeFileNames
        // splits; a single one stands bare.
        if (nSelected > 1)
            m_strFileName += "\"" + m_list.GetItemText(i, 0) + "\" ";
        else
            m_strFileName = m_list.GetItemText(i, 0);
    }
    int nFocus = m_nFocusItem;
    if (nm->iItem < 0) {
        nFocus = -1;
    } else if (nm->uChanged & LVIF_STATE) {
        // The focused item is previewed; a newly selected one counts only while no item has the
        // focus.
        if ((nm->uNewState & LVIS_FOCUSED) || ((nm->uNewState & LVIS_SELECTED) && m_nFocusItem == -1))
            nFocus = nm->iItem;
    }
    SetDlgItemText(IDC_IP_NAME, m_strFileName);
    if (nFocus != m_nFocusItem) {
        m_nFocusItem = nFocus;
        // A running timer is left alone, and OnTimer looks at m_nFocusItem when it fires, so
        // moving over ten files within 100 ms loads only the last one.
        if (!m_bPreviewTimer) {
            SetTimer(1, 100, nullptr);
            m_bPreviewTimer = 1;
        }
    }
}

void CInsertPictureDlg::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnOK();
}

void CInsertPictureDlg::OnDestroy()
{
    StopBuilder();
    for (HANDLE* h : {&m_hBuilderStop, &m_hBuilderIdle}) {
        if (*h) CloseHandle(*h);
        *h = nullptr;
    }
    StopWatcher();
    if (m_hWatchStop) CloseHandle(m_hWatchStop);
    m_hWatchStop = nullptr;
    m_list.SetImageList((CImageList*)nullptr, LVSIL_NORMAL);
    m_thumbImages.DeleteImageList();
    m_iconImages.DeleteImageList();
    m_folders.clear();
    CDialog::OnDestroy();
}

void CInsertPictureDlg::OnTypeChange()
{
    const int nSel = m_typeBox.GetCurSel();
    const HTREEITEM hSelected = m_tree.GetSelectedItem();
    // Without a change of type or a selected folder that has a path, the filter index and the list
    // stay as they are.
    if (nSel == CB_ERR || DWORD(nSel) == m_ofn.nFilterIndex || !hSelected || FolderOf(hSelected).IsEmpty()) return;
    m_ofn.nFilterIndex = DWORD(nSel);
    StopBuilder();
    // Kept images belong to positions in the old choice of files, which the new type changes.
    m_nKeptThumbs = m_nKeptIcons = 0;
    BuildFileList(FolderOf(hSelected));
}
