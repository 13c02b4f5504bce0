// The file open and save dialogs: OPENFILENAME with the Windows filter strings ("Bilder|*.bmp;
// *.jpg|Alle Dateien (*.*)|*.*||" or the same with NUL separators), multiple selection, and the
// class library's CFileDialog with a child template of its own controls (OFN_ENABLETEMPLATE).
// Shown with Qt's file dialog, the child template's controls beside it; tests answer through a
// handler.
#pragma once

#include "platform/mfc/List.h"
#include "platform/mfc/String.h"
#include "platform/user/Dialog.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_ENABLESIZING 0x00800000
#define FNERR_BUFFERTOOSMALL 0x3003

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// The pre-2000 layout (76 bytes on 32-bit Windows) and the later one are both accepted.
struct OPENFILENAME
{
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter; // pairs of NUL-terminated strings, ended by an empty one
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1-based; 0 uses the custom filter
    LPSTR lpstrFile;    // in: initial name; out: the path, or folder\0name\0name\0\0 with multiple selection
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
typedef OPENFILENAME* LPOPENFILENAME;
typedef OPENFILENAME OPENFILENAMEA;
#define OPENFILENAME_SIZE_VERSION_400 76

BOOL GetOpenFileName(LPOPENFILENAME lpofn);
BOOL GetSaveFileName(LPOPENFILENAME lpofn);
DWORD CommDlgExtendedError();

// One entry of a filter string: what the user reads and the patterns ("*.bmp;*.jpg").
struct FileFilter
{
    std::string description;
    std::vector<std::string> patterns;
};
// Reads a filter string in either form; pairs without patterns are dropped.
std::vector<FileFilter> ParseFileFilter(const char* filter, bool barSeparated);
// Qt's name filter for an entry: "Bilder (*.[bB][mM][pP] *.[jJ][pP][gG])"; "*.*" is every file.
// Patterns match without regard to case, as on the system the filters were written for.
std::string QtNameFilter(const FileFilter& f);

// What the dialog asks of the user, and the answer.
struct FileDialogRequest
{
    bool save = false;
    HWND owner = nullptr;
    std::string title;
    std::string folder;               // where it opens
    std::string fileName;             // the name it proposes
    std::vector<std::string> filters; // Qt name filters
    int filterIndex = 0;              // 0-based
    bool multiple = false;
    bool mustExist = false;
    bool overwritePrompt = false;
    // The child template's dialog (OFN_ENABLETEMPLATE), or null; its controls can be clicked.
    HWND child = nullptr;
    // Picks a filter (0-based) as the user would; the dialog's type-change handling runs.
    std::function<void(int)> selectFilter;
    // Asked with the chosen path before the dialog closes: false keeps it open (OnFileNameOK).
    std::function<bool(const std::string&)> acceptName;
};
struct FileDialogAnswer
{
    std::vector<std::string> paths; // full paths; several with multiple selection
    int filterIndex = 0;
};
using FileDialogHandler = std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)>;
// Replaces how file dialogs are shown (tests); an empty handler restores Qt's dialog.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// With OFN_ENABLETEMPLATE (m_ofn.lpTemplateName, m_ofn.hInstance) the dialog object becomes the
// child template's window while the dialog runs: OnInitDialog runs for it, GetDlgItem finds its
// controls, its message map gets their notifications, and OnTypeChange runs after the user chose
// another file type (m_ofn.nFilterIndex tells which). OnFileNameOK runs when the user confirms a
// name (GetPathName tells it); TRUE keeps the dialog open.
class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0);
    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    // Walks the chosen files of a multiple selection.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    BOOL OnInitDialog() override;
    virtual void OnTypeChange();
    virtual BOOL OnFileNameOK();

    OPENFILENAME m_ofn{};
    BOOL m_bOpenFileDialog;

private:
    std::string m_filter; // NUL-separated
    std::string m_defExt;
    std::vector<char> m_file;
    CString m_title;
};
