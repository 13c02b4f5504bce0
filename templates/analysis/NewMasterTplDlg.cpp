/*
 * Lets the user pick a folder and type a name, and accepts them only when the folder lies at or
 * below RootFolder. OnChooseFolder puts the picked path into the folder field; a path can also be
 * typed there, so OnOK checks the field again, whatever its source. Each failed check goes through
 * Refuse and leaves the dialog open. The relative folder is stored as the last step before the
 * dialog closes.
 */
#include "templates/analysis/NewMasterTplDlg.h"

#include "core/PathUtils.h"
#include "platform/base/CodePage.h"
#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"
#include "platform/shell/FolderBrowser.h"
#include "platform/shell/ShellFolder.h"
#include "platform/user/DataExchange.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include <vector>

IMPLEMENT_DYNAMIC(CNewMasterTplDlg, CDialog)

BEGIN_MESSAGE_MAP(CNewMasterTplDlg, CDialog)
    ON_BN_CLICKED(IDC_NM_CHOOSE_FOLDER, OnChooseFolder)
END_MESSAGE_MAP()

CNewMasterTplDlg::CNewMasterTplDlg(CTplAlbum* pAlbum, CWnd* pParent)
    : CDialog(IDD_NEW_MASTER_TPL, pParent), m_pAlbum(pAlbum)
{}

void CNewMasterTplDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NM_FOLDER, m_strFolder);
    DDX_Text(pDX, IDC_NM_NAME, m_strName);
}

CString CNewMasterTplDlg::RootFolder() const
{
    CCategory* category = m_pAlbum ? m_pAlbum->GetCategory() : nullptr;
    CPrjType* type = category ? category->GetPrjType() : nullptr;
    if (!type || !g_pDataManager) return CString();
    CString root = NormalizePath(g_pDataManager->GetDataFolder() + type->GetDataPath());
    // OnOK expects a '/' directly after the root, so trailing separators are cut: "/data/Karten/"
    // becomes "/data/Karten". A lone "/" is kept.
    std::string native = ResolvePath(ToNativeSeparators(root.str()));
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    return CString(native);
}

// An empty name passes here, so OnOK tests for that first. Two dots are refused anywhere in the
// name, "a..b" included.
bool CNewMasterTplDlg::IsValidName(const CString& strName)
{
    if (strName.Find('/') >= 0 || strName.Find('\\') >= 0 || strName.Find("..") >= 0) return false;
    // The cast matters where char is signed: bytes of 0x80 and above would be negative, fall below
    // 0x20 and make names with umlauts invalid.
    for (const char* p = strName.GetString(); *p; ++p)
        if ((unsigned char)*p < 0x20 || *p == 0x7F) return false;
    return true;
}

void CNewMasterTplDlg::OnChooseFolder()
{
    CString root = RootFolder();
    if (root.IsEmpty()) return;
    IShellFolder* desktop = nullptr;
    if (SHGetDesktopFolder(&desktop) != S_OK || !desktop) return;
    IMalloc* shellMalloc = nullptr;
    if (SHGetMalloc(&shellMalloc) != S_OK || !shellMalloc) {
        desktop->Release();
        return;
    }
    // ParseDisplayName takes wide text. The length -1 makes the count include the terminating
    // null, and a result of 0 means the conversion failed.
    int units = MultiByteToWideChar(CP_ACP, 0, root, -1, nullptr, 0);
    std::vector<WCHAR> wide(size_t(units > 0 ? units : 1), 0);
    LPITEMIDLIST pidlRoot = nullptr;
    ULONG eaten = 0;
    if (units > 0 && MultiByteToWideChar(CP_ACP, 0, root, -1, wide.data(), units) == units &&
        desktop->ParseDisplayName(GetSafeHwnd(), nullptr, wide.data(), &eaten, &pidlRoot, nullptr) == S_OK) {
        CString title;
        title.LoadString(IDS_CHOOSE_PROJECT_LOGO);
        char displayName[MAX_PATH] = {};
        BROWSEINFO bi{};
        bi.hwndOwner = GetSafeHwnd();
        // The browser starts at the data folder and offers nothing above it.
        bi.pidlRoot = pidlRoot;
        bi.pszDisplayName = displayName;
        bi.lpszTitle = title;
        bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
        if (LPITEMIDLIST chosen = SHBrowseForFolder(&bi)) {
            char path[MAX_PATH];
            if (SHGetPathFromIDList(chosen, path)) {
                m_strFolder = path;
                UpdateData(FALSE);
            }
            // Item lists returned by the shell belong to the caller and are freed with the shell's
            // allocator, this one even when it gave no path.
            shellMalloc->Free(chosen);
        }
        shellMalloc->Free(pidlRoot);
    }
    shellMalloc->Release();
    desktop->Release();
}

void CNewMasterTplDlg::Refuse(UINT nMessageId)
{
    MessageBeep(0xFFFF);
    CString text;
    text.LoadString(nMessageId);
    AfxMessageBox(text, MB_OK);
}

void CNewMasterTplDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_strFolder.IsEmpty()) return Refuse(IDS_NO_FOLDER_CHOSEN);
    if (m_strName.IsEmpty()) return Refuse(IDS_NO_NAME_ENTERED);
    if (!IsValidName(m_strName)) return Refuse(IDS_NAME_INVALID);
    // The folder is taken only at or below the root as a path: "/data/Karten2" is not below
    // "/data/Karten". Case is ignored in the comparison; the folder keeps the case it has on disk.
    const std::string root = RootFolder().str();
    const std::string folder = ResolvePath(ToNativeSeparators(m_strFolder.str()));
    const std::string lowRoot = Utf8ToLower(root), lowFolder = Utf8ToLower(folder);
    // With the root "/data/Karten" (12 bytes) the folder must end there or have '/' at index 12.
    // An empty root, as without an album, is refused, so m_pAlbum is not null further down.
    bool inside = !root.empty() && lowFolder.compare(0, lowRoot.size(), lowRoot) == 0 &&
                  (lowFolder.size() == lowRoot.size() || lowFolder[lowRoot.size()] == '/');
    if (!inside) return Refuse(IDS_NO_FOLDER_CHOSEN);
    // The rest keeps its leading separator: "/data/Karten/Sub" gives "\Sub", and the root itself
    // gives an empty text.
    CString relative(folder.substr(root.size()));
    relative.Replace('/', '\\');
    if (!m_pAlbum->IsFamilyPathUnique(relative + "\\" + m_strName)) return Refuse(IDS_NAME_EXISTS);
    m_strRelativeFolder = relative;
    CDialog::OnOK();
}
