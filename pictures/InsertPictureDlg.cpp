#include "pictures/InsertPictureDlg.h"

#include "pictures/ThumbnailSettingsDlg.h"
#include "platform/base/FileApi.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/user/DataExchange.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"

#include <algorithm>
#include <cstring>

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

BEGIN_MESSAGE_MAP(CInsertPictureDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_IP_TYPE, OnTypeChange)
END_MESSAGE_MAP()

CInsertPictureDlg::CInsertPictureDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR /*lpszFileName*/, DWORD dwFlags,
                                     LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(IDD_INSERT_PICTURE, pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    std::memset(&m_ofn, 0, sizeof m_ofn);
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
        std::replace(m_strFilter.begin(), m_strFilter.end(), '|', '\0');
        m_strFilter.append(2, '\0'); // ends the list even when the caller's text lacks "||"
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
    m_nThumbWidth = (int)ProfileGetInt(kBrowseSection, "thumbcx", GetSystemMetrics(SM_CXICON));
    m_nThumbHeight = (int)ProfileGetInt(kBrowseSection, "thumbcy", GetSystemMetrics(SM_CYICON));
    m_nSpacingWidth =
        (int)ProfileGetInt(kBrowseSection, "spacingcx", GetSystemMetrics(SM_CXICONSPACING) - m_nThumbWidth);
    m_nSpacingHeight =
        (int)ProfileGetInt(kBrowseSection, "spacingcy", GetSystemMetrics(SM_CYICONSPACING) - m_nThumbHeight);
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
        m_ofn.nFilterIndex = DWORD(nFound);
        m_typeBox.SetCurSel(nFound);
    } else {
        m_typeBox.SetCurSel(0);
        if (m_typeBox.GetCount() > 0) m_ofn.nFilterIndex = 0;
    }
}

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
    return MatchesFileType(strPath) && m_filters.Matches(strPath);
}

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
    size_t need = folder.GetLength() + 2;
    for (const CString& n : names) need += n.GetLength() + 1;
    // A block that cannot grow keeps what fits; names beyond it are left out.
    GrowBlock(m_hFileBlock, m_ofn.lpstrFile, m_ofn.nMaxFile, need);
    size_t at = folder.GetLength() + 1;
    for (const CString& n : names) {
        const size_t len = n.GetLength();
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
    const char* name = m_ofn.lpstrFile + std::strlen(m_ofn.lpstrFile) + 1;
    if (!*name) return CString();
    return joinPath(m_ofn.lpstrFile, name);
}

POSITION CInsertPictureDlg::GetStartPosition() const { return (POSITION)m_ofn.lpstrFile; }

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
    DDX_Text(pDX, IDC_IP_NAME, m_strFileName);
    DDX_Text(pDX, IDC_IP_INFO, m_strFileInfo);
    DDX_Text(pDX, IDC_IP_STATUS, m_strStatus);
}

BOOL CInsertPictureDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetWindowText(m_strCaption);
    m_preview.SubclassDlgItem(IDC_IP_PREVIEW, this);
    FillTypeBox();
    CheckRadioButton(IDC_IP_THUMBNAILS, IDC_IP_ICONS, IDC_IP_THUMBNAILS);
    CString folder = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
    if (folder.IsEmpty()) {
        char cwd[4096] = "";
        GetCurrentDirectory(sizeof cwd, cwd);
        folder = cwd;
    }
    SetFolder(folder);
    return TRUE;
}

void CInsertPictureDlg::OnTypeChange()
{
    int nSel = m_typeBox.GetCurSel();
    if (nSel == CB_ERR || DWORD(nSel) == m_ofn.nFilterIndex) return;
    m_ofn.nFilterIndex = DWORD(nSel);
}

void CInsertPictureDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (!TakeFileNames(m_strFileName)) return;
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
