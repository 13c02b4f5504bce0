/*
 * Lets the user edit a title record on a dialog page: title, subtitle, type and a grid with one
 * track a row. FillGrid copies the record into the grid and WriteTracks copies it back; in
 * between, typing, moving and importing change just the grid and the fields, until the page is
 * applied, the type is switched or rows are deleted. The text fields pass through member variables
 * by UpdateData. Grid row 0 is the header, so FillGrid puts track r in row r. Importing searches a
 * folder for MP3 files and adds a row for each.
 */
#include "specials/playlist/PlayListObjectPropertyPage.h"

#include "platform/base/CodePage.h"
#include "platform/base/FileApi.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/FolderBrowser.h"
#include "platform/shell/ShellFolder.h"
#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "platform/user/WaitCursor.h"
#include "res/resource.h"
#include "specials/playlist/CdTitleObject.h"
#include "specials/playlist/CdTrack.h"
#include "specials/playlist/Mp3Info.h"

#include <string>
#include <sys/stat.h>
#include <vector>

IMPLEMENT_DYNCREATE(CPlayListObjectPropertyPage, CTablePropertyPage)

BEGIN_MESSAGE_MAP(CPlayListObjectPropertyPage, CTablePropertyPage)
    ON_BN_CLICKED(IDC_PL_SINGLE_ARTIST, OnSingleArtist)
    ON_BN_CLICKED(IDC_PL_MANY_ARTISTS, OnManyArtists)
    ON_EN_CHANGE(IDC_PL_TITLE, OnChangeText)
    ON_EN_CHANGE(IDC_PL_SUBTITLE, OnChangeText)
    ON_BN_CLICKED(IDC_PL_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_PL_UP, OnUp)
    ON_BN_CLICKED(IDC_PL_DOWN, OnDown)
    ON_BN_CLICKED(IDC_PL_IMPORT, OnImport)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_PL_GRID, OnEndEdit)
    ON_NOTIFY(GVN_SELCHANGED, IDC_PL_GRID, OnSelChanged)
END_MESSAGE_MAP()

namespace {

std::string Num(int n) { return std::to_string(n); }

// Cuts at the last dot: "song.live.mp3" gives "song.live". A name whose only dot comes first stays
// whole.
CString FileTitle(const CString& strName)
{
    const std::string s = strName.str();
    const size_t dot = s.rfind('.');
    return CString((dot == std::string::npos || dot == 0 ? s : s.substr(0, dot)).c_str());
}

CString JoinPath(const CString& strFolder, const char* pszName)
{
    std::string s = strFolder.str();
    if (s.empty() || (s.back() != '/' && s.back() != '\\')) s += '/';
    return CString((s + pszName).c_str());
}

} // namespace

CPlayListObjectPropertyPage::CPlayListObjectPropertyPage() : CTablePropertyPage(IDD_PLAYLIST_TITLES_PAGE, kPageKey) {}

// One folder for the whole process, handed out by reference so that OnImport can store its choice
// for the next import, even from another page object.
CString& CPlayListObjectPropertyPage::LastImportFolder()
{
    static CString folder;
    return folder;
}

void CPlayListObjectPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CTablePropertyPage::DoDataExchange(pDX);
    DDX_GridControl(pDX, IDC_PL_GRID, m_grid);
    DDX_Text(pDX, IDC_PL_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_PL_SUBTITLE, m_strSubtitle);
    DDX_Text(pDX, IDC_PL_TITLE_LABEL, m_strTitleLabel);
    DDX_Text(pDX, IDC_PL_SUBTITLE_LABEL, m_strSubtitleLabel);
    DDX_Check(pDX, IDC_PL_SUBFOLDERS, m_nSubfolders);
}

BOOL CPlayListObjectPropertyPage::OnInitDialog()
{
    CTablePropertyPage::OnInitDialog();
    m_grid.SetEditable(TRUE);
    m_grid.EnableDragAndDrop(FALSE);
    m_grid.SetColumnCount(4);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetRowHeight(0, 15);
    static const UINT headers[4] = {IDS_CROSSWORD_NUMBER_COLUMN, IDS_PL_HEADER_TITLE, IDS_PL_HEADER_ARTIST,
                                    IDS_PL_HEADER_TIME};
    for (int c = 0; c < 4; ++c) {
        m_grid.SetItemText(0, c, CString(MAKEINTRESOURCE(headers[c])));
        m_grid.SetItemFormat(0, c, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (!m_pCdTitle) {
        // Nothing to edit: the sheet closes as with Cancel.
        CloseAsCancelled();
        // m_bReady stays false on this path, so the text, type and cell edit handlers do nothing.
        return TRUE;
    }
    ::CheckRadioButton(m_hWnd, IDC_PL_SINGLE_ARTIST, IDC_PL_MANY_ARTISTS,
                       m_pCdTitle->GetType() == 1 ? IDC_PL_MANY_ARTISTS : IDC_PL_SINGLE_ARTIST);
    ShowLabels();
    m_strTitle = m_pCdTitle->GetTitle();
    m_strSubtitle = m_pCdTitle->GetSubtitle();
    FillGrid();
    UpdateData(FALSE);
    // Set last: filling the edit fields above can raise change messages, which must not mark the
    // page as changed.
    m_bReady = true;
    return TRUE;
}

// Sets the label variables alone; the text appears with the next UpdateData(FALSE).
void CPlayListObjectPropertyPage::ShowLabels()
{
    const bool many = m_pCdTitle && m_pCdTitle->GetType() == 1;
    m_strTitleLabel = CString(MAKEINTRESOURCE(many ? IDS_PL_CD_TITLE_MANY : IDS_PL_CD_TITLE));
    m_strSubtitleLabel = CString(MAKEINTRESOURCE(many ? IDS_PL_SUBTITLE : IDS_PL_ARTIST));
}

void CPlayListObjectPropertyPage::FillGrid()
{
    if (!m_pCdTitle) return;
    const int tracks = m_pCdTitle->GetTrackCount();
    // At least 100 rows with the header, which leaves free rows to type in below a short list; 150
    // tracks give 151.
    m_grid.SetRowCount(std::max(tracks + 1, 100));
    int width = 400;
    if (m_grid.m_hWnd) {
        CRect client;
        m_grid.GetClientRect(&client);
        width = client.Width();
    }
    // 70 is the number and time columns, 20 and 50. Without a window the width of 400 leaves 330,
    // shared as 165 and 165 by title and artist for type 1.
    int w = width - 70;
    // Room for a scroll bar that is not shown yet, so the columns still fit once it appears.
    if (m_grid.m_hWnd && !(m_grid.GetStyle() & WS_VSCROLL)) w -= ::GetSystemMetrics(SM_CXVSCROLL);
    w = std::max(w, 0);
    m_grid.SetColumnWidth(0, 20);
    m_grid.SetColumnWidth(3, 50);
    if (m_pCdTitle->GetType() == 1) {
        m_grid.SetColumnWidth(1, w / 2);
        m_grid.SetColumnWidth(2, w / 2);
    } else {
        m_grid.SetColumnWidth(1, w);
        // The artist column is hidden, not emptied, so tracks with a title or a time keep their
        // artist through a switch of type and back.
        m_grid.SetColumnWidth(2, 0);
    }
    POSITION pos = m_pCdTitle->GetHeadPosition();
    // Rows past the last track are blanked, since they may still show earlier text.
    for (int r = 1; r < m_grid.GetRowCount(); ++r) {
        const CCdTrack* t = pos ? m_pCdTitle->GetNext(pos) : nullptr;
        m_grid.SetItemText(r, 0, Num(r).c_str());
        m_grid.SetItemState(r, 0, GVIS_READONLY);
        m_grid.SetItemText(r, 1, t ? t->GetTitle() : CString());
        m_grid.SetItemText(r, 2, t ? t->GetArtist() : CString());
        m_grid.SetItemText(r, 3, t ? t->GetLength() : CString());
        for (int c = 1; c < 4; ++c) m_grid.SetItemState(r, c, 0);
        for (int c = 0; c < 4; ++c) m_grid.SetItemFormat(r, c, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    m_grid.Refresh();
}

// Matches filled rows to the existing tracks in order, so gaps between rows vanish. With 3 tracks,
// 5 filled rows add 2 new ones, while 2 filled rows delete the third. The record owns what is
// added.
void CPlayListObjectPropertyPage::WriteTracks()
{
    if (!m_pCdTitle) return;
    const int type = m_pCdTitle->GetType();
    POSITION pos = m_pCdTitle->GetHeadPosition();
    for (int r = 1; r < m_grid.GetRowCount(); ++r) {
        const CString title = m_grid.GetItemText(r, 1), artist = m_grid.GetItemText(r, 2),
                      length = m_grid.GetItemText(r, 3);
        // With the artist column hidden, a row holding an artist alone counts as empty.
        if (type == 0 && title.IsEmpty() && length.IsEmpty()) continue;
        if (type == 1 && title.IsEmpty() && artist.IsEmpty() && length.IsEmpty()) continue;
        CCdTrack* t = nullptr;
        if (pos) {
            t = m_pCdTitle->GetNext(pos);
        } else {
            t = new CCdTrack;
            m_pCdTitle->AddTail(t);
        }
        t->SetTitle(title);
        t->SetArtist(artist);
        t->SetLength(length);
    }
    // Tracks left over at the end go.
    while (pos) {
        // GetNext moves pos on, so the node to remove is remembered first.
        POSITION at = pos;
        CCdTrack* t = m_pCdTitle->GetNext(pos);
        m_pCdTitle->RemoveAt(at);
        delete t;
    }
}

bool CPlayListObjectPropertyPage::IsRowEmpty(int nRow) const
{
    for (int c = 1; c < 4; ++c)
        if (!m_grid.GetItemText(nRow, c).IsEmpty()) return false;
    return true;
}

int CPlayListObjectPropertyPage::FirstEmptyRow() const
{
    for (int r = 1; r < m_grid.GetRowCount(); ++r)
        if (IsRowEmpty(r)) return r;
    // No empty row: the result lies one past the last row, which lets OnDown stop at the end and
    // makes the import add a row.
    return m_grid.GetRowCount();
}

// All four cells must be selected; the header and rows outside the grid do not count.
bool CPlayListObjectPropertyPage::IsRowSelected(int nRow) const
{
    for (int c = 0; c < 4; ++c)
        if (!(m_grid.GetItemState(nRow, c) & GVIS_SELECTED)) return false;
    return nRow >= 1 && nRow < m_grid.GetRowCount();
}

void CPlayListObjectPropertyPage::SelectRow(int nRow, bool bSelect)
{
    for (int c = 0; c < 4; ++c) {
        const UINT state = m_grid.GetItemState(nRow, c);
        m_grid.SetItemState(nRow, c, bSelect ? state | GVIS_SELECTED : state & ~UINT(GVIS_SELECTED));
    }
}

// Exchanges the texts alone; the numbers stay in place and the callers move the selection
// themselves.
void CPlayListObjectPropertyPage::SwapRows(int a, int b)
{
    for (int c = 1; c < 4; ++c) {
        const CString t = m_grid.GetItemText(a, c);
        m_grid.SetItemText(a, c, m_grid.GetItemText(b, c));
        m_grid.SetItemText(b, c, t);
    }
}

BOOL CPlayListObjectPropertyPage::OnApply()
{
    if (m_pCdTitle) {
        UpdateData(TRUE);
        // The type is set before WriteTracks, which uses it to decide which rows are empty.
        m_pCdTitle->SetType(::IsDlgButtonChecked(m_hWnd, IDC_PL_MANY_ARTISTS) == BST_CHECKED ? 1 : 0);
        m_pCdTitle->SetTitle(m_strTitle);
        m_pCdTitle->SetSubtitle(m_strSubtitle);
        WriteTracks();
    }
    return CTablePropertyPage::OnApply();
}

void CPlayListObjectPropertyPage::SetType(int nType)
{
    if (!m_bReady || !m_pCdTitle) return;
    // Fetches the typed texts first; UpdateData(FALSE) at the end would otherwise put older ones
    // back into the fields.
    UpdateData(TRUE);
    // Written before the switch, because FillGrid rebuilds the grid from the record and the old
    // type must decide which rows are dropped.
    WriteTracks();
    m_pCdTitle->SetType(nType);
    FillGrid();
    ShowLabels();
    UpdateData(FALSE);
    Changed();
}

void CPlayListObjectPropertyPage::OnSingleArtist() { SetType(0); }

void CPlayListObjectPropertyPage::OnManyArtists() { SetType(1); }

void CPlayListObjectPropertyPage::OnChangeText()
{
    if (m_bReady) Changed();
}

void CPlayListObjectPropertyPage::OnEndEdit(NMHDR* pNotify, LRESULT* pResult)
{
    if (pResult) *pResult = 0;
    if (pNotify) EndEdit(reinterpret_cast<NM_GRIDVIEW*>(pNotify)->iRow);
}

void CPlayListObjectPropertyPage::EndEdit(int nRow)
{
    if (!m_bReady) return;
    // With 5 tracks, text typed in row 9 moves to row 6. If the grid is full, first is past the
    // end and nothing moves.
    const int first = FirstEmptyRow();
    // Typing below the list closes the gap: the row moves up to the first empty one.
    if (nRow > first) {
        for (int c = 1; c < 4; ++c) {
            m_grid.SetItemText(first, c, m_grid.GetItemText(nRow, c));
            m_grid.SetItemText(nRow, c, CString());
        }
        SelectRow(first, true);
        SelectRow(nRow, false);
    }
    Changed();
}

void CPlayListObjectPropertyPage::OnSelChanged(NMHDR* pNotify, LRESULT* pResult)
{
    if (pResult) *pResult = 0;
    const auto* nm = reinterpret_cast<NM_GRIDVIEW*>(pNotify);
    if (!nm || nm->iColumn != 0 || nm->iRow < 1) return;
    // A click on the number selects the whole row.
    SelectRow(nm->iRow, true);
    m_grid.RedrawRow(nm->iRow);
}

void CPlayListObjectPropertyPage::OnDelete()
{
    std::vector<int> rows;
    for (int r = 1; r < m_grid.GetRowCount(); ++r)
        if (IsRowSelected(r)) rows.push_back(r);
    if (rows.empty()) {
        AfxMessageBox(IDS_PL_NO_COMPLETE_ROW, MB_OK | MB_ICONINFORMATION);
        return;
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        for (int c = 1; c < 4; ++c) m_grid.SetItemText(*it, c, CString());
        for (int c = 0; c < 4; ++c) m_grid.SetItemState(*it, c, c == 0 ? GVIS_READONLY : 0);
    }
    Changed();
    // Skips the cleared rows and so closes the gaps. It must come before FillGrid, which would
    // otherwise bring the deleted tracks back from the record.
    WriteTracks();
    FillGrid();
}

void CPlayListObjectPropertyPage::OnUp()
{
    bool any = false;
    // From the top down, so a selected block moves as a whole: with rows 3 and 4 selected, 3 swaps
    // with 2 and then 4 with 3, and the old row 2 ends up in row 4.
    for (int r = 1; r < m_grid.GetRowCount(); ++r) {
        if (!IsRowSelected(r)) continue;
        any = true;
        if (IsRowEmpty(r) || r == 1) continue;
        SwapRows(r, r - 1);
        SelectRow(r - 1, true);
        SelectRow(r, false);
    }
    if (!any) {
        AfxMessageBox(IDS_PL_NO_ROW, MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_grid.Refresh();
    Changed();
}

void CPlayListObjectPropertyPage::OnDown()
{
    // Collected before moving, because a move selects the row below, which a scan downwards would
    // meet again.
    std::vector<int> rows;
    for (int r = 1; r < m_grid.GetRowCount(); ++r)
        if (IsRowSelected(r)) rows.push_back(r);
    if (rows.empty()) {
        AfxMessageBox(IDS_PL_NO_ROW, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int first = FirstEmptyRow();
    // From the bottom up, the mirror of OnUp: rows 2 and 3 move by swapping 3 with 4, then 2 with
    // 3.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int r = *it;
        // The last filled row stays: with 5 tracks the first empty row is 6, so row 5 does not
        // move.
        if (IsRowEmpty(r) || r + 1 >= first) continue;
        SwapRows(r, r + 1);
        SelectRow(r + 1, true);
        SelectRow(r, false);
    }
    m_grid.Refresh();
    Changed();
}

void CPlayListObjectPropertyPage::OnImport()
{
    if (!m_pCdTitle) return;
    CString start = LastImportFolder();
    if (start.IsEmpty()) {
        char buf[4096] = {};
        if (::GetCurrentDirectory(sizeof buf, buf)) start = buf;
    }
    IShellFolder* desktop = nullptr;
    IMalloc* malloc = nullptr;
    if (FAILED(::SHGetDesktopFolder(&desktop))) return;
    if (FAILED(::SHGetMalloc(&malloc))) {
        desktop->Release();
        return;
    }
    // Brings in the subfolder check box and the typed texts, which ImportFolder reads and then
    // writes back to the fields.
    UpdateData(TRUE);
    const CString title(MAKEINTRESOURCE(IDS_PL_CHOOSE_FOLDER));
    BROWSEINFO bi{};
    bi.hwndOwner = m_hWnd;
    bi.lpszTitle = title.GetString();
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    // Preselects the start folder once the dialog is up; data is the pointer put into lParam, so
    // start must live until the dialog closes.
    bi.lpfn = [](HWND hwnd, UINT msg, LPARAM, LPARAM data) -> int {
        if (msg == BFFM_INITIALIZED) ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, data);
        return 0;
    };
    bi.lParam = (LPARAM)start.GetString();
    LPITEMIDLIST pidl = ::SHBrowseForFolder(&bi);
    if (pidl) {
        char path[4096] = {};
        const bool ok = ::SHGetPathFromIDList(pidl, path);
        malloc->Free(pidl);
        if (ok) {
            LastImportFolder() = path;
            CWaitCursor wait;
            ImportFolder(CString(path), m_nSubfolders != 0);
        }
    }
    malloc->Release();
    desktop->Release();
}

void CPlayListObjectPropertyPage::ImportFolder(const CString& strFolder, bool bSubfolders)
{
    if (!m_pCdTitle) return;
    m_strAlbum.Empty();
    m_strArtist.Empty();
    m_bFirstFile = true;
    int row = FirstEmptyRow();
    if (bSubfolders) {
        std::set<std::pair<unsigned long long, unsigned long long>> seen;
        ImportTree(strFolder, seen, row);
    } else {
        ImportOne(strFolder, row);
    }
    // Only empty fields are filled, so typed text is kept. The artist becomes the subtitle for
    // type 0 alone.
    if (m_strTitle.IsEmpty()) m_strTitle = m_strAlbum;
    if (m_pCdTitle->GetType() == 0 && m_strSubtitle.IsEmpty()) m_strSubtitle = m_strArtist;
    m_grid.Refresh();
    if (m_hWnd) UpdateData(FALSE);
    Changed();
}

void CPlayListObjectPropertyPage::ImportOne(const CString& strFolder, int& nRow)
{
    WIN32_FIND_DATA fd;
    HANDLE find = ::FindFirstFile(JoinPath(strFolder, "*.mp3").GetString(), &fd);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        // In this loop continue goes to the condition, so the search still moves on to the next
        // file.
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (nRow >= m_grid.GetRowCount()) {
            m_grid.SetRowCount(nRow + 1);
            m_grid.SetItemText(nRow, 0, Num(nRow).c_str());
            m_grid.SetItemState(nRow, 0, GVIS_READONLY);
        }
        CMp3Info info;
        const CString name(fd.cFileName);
        if (info.Parse(JoinPath(strFolder, fd.cFileName))) {
            m_grid.SetItemText(nRow, 1, info.GetTitle().IsEmpty() ? FileTitle(name) : info.GetTitle());
            m_grid.SetItemText(nRow, 2, info.GetArtist());
            m_grid.SetItemText(nRow, 3, CMp3Info::FormatTime(info.GetDuration()));
            // Album and artist stand for the whole import only while the files agree: A, A, B ends
            // empty and stays so, as a later name differs from the empty one too. A file without a
            // name changes nothing.
            if (m_bFirstFile) {
                m_strAlbum = info.GetAlbum();
                m_strArtist = info.GetArtist();
                m_bFirstFile = false;
            } else {
                if (!info.GetAlbum().IsEmpty() && info.GetAlbum() != m_strAlbum) m_strAlbum.Empty();
                if (m_pCdTitle->GetType() == 0 && !info.GetArtist().IsEmpty() && info.GetArtist() != m_strArtist)
                    m_strArtist.Empty();
            }
        } else {
            // A file that cannot be read still gets a row, with the file name as its title.
            m_grid.SetItemText(nRow, 1, FileTitle(name));
        }
        ++nRow;
    } while (::FindNextFile(find, &fd));
    ::FindClose(find);
}

void CPlayListObjectPropertyPage::ImportTree(const CString& strFolder,
                                             std::set<std::pair<unsigned long long, unsigned long long>>& seen,
                                             int& nRow)
{
    // Each folder once per run, however links lead back to it.
    struct stat st;
    if (::stat(strFolder.GetString(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    // Device and inode identify the folder whatever path led to it, which ends loops made by
    // links.
    if (!seen.insert({(unsigned long long)st.st_dev, (unsigned long long)st.st_ino}).second) return;
    ImportOne(strFolder, nRow);

    IShellFolder* desktop = nullptr;
    if (FAILED(::SHGetDesktopFolder(&desktop))) return;
    // Gathered first, so the shell objects are released before the recursion and not held at each
    // level.
    std::vector<CString> children;
    LPITEMIDLIST pidl = nullptr;
    ULONG eaten = 0;
    IShellFolder* folder = nullptr;
    IEnumIDList* items = nullptr;
    // The length of -1 makes the count include the terminating null that ParseDisplayName needs.
    const int units = ::MultiByteToWideChar(CP_ACP, 0, strFolder.GetString(), -1, nullptr, 0);
    std::vector<WCHAR> name(size_t(units > 0 ? units : 1), 0);
    if (units > 0 && ::MultiByteToWideChar(CP_ACP, 0, strFolder.GetString(), -1, name.data(), units) == units &&
        SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, name.data(), &eaten, &pidl, nullptr)) &&
        SUCCEEDED(desktop->BindToObject(pidl, nullptr, IID_IShellFolder, (void**)&folder)) &&
        SUCCEEDED(folder->EnumObjects(m_hWnd, SHCONTF_FOLDERS, &items)) && items) {
        LPITEMIDLIST child = nullptr;
        ULONG fetched = 0;
        while (items->Next(1, &child, &fetched) == S_OK && fetched == 1) {
            ULONG attributes = SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;
            STRRET ret{};
            char buf[4096] = {};
            const bool ok = SUCCEEDED(folder->GetAttributesOf(1, (LPCITEMIDLIST*)&child, &attributes)) &&
                            SUCCEEDED(folder->GetDisplayNameOf(child, SHGDN_FORPARSING, &ret)) &&
                            SUCCEEDED(::StrRetToBuf(&ret, child, buf, sizeof buf));
            ::CoTaskMemFree(child);
            // One failing item ends the listing; the children found before it are still imported.
            if (!ok) break;
            if (attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR)) children.emplace_back(buf);
        }
    }
    // The chain above can stop at any step, so each pointer is released just when it was obtained.
    if (items) items->Release();
    if (folder) folder->Release();
    if (pidl) ::CoTaskMemFree(pidl);
    desktop->Release();
    for (const CString& child : children) ImportTree(child, seen, nRow);
}
