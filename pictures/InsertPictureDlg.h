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

#include <string>
#include <vector>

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

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTypeChange();
    DECLARE_MESSAGE_MAP()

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
};
