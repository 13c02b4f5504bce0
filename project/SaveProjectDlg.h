// The save dialog of Save as: the file dialog with a panel of its own (template 535) whose option
// box follows the chosen file type, a box that also lists the saved file in the title database,
// and a choice of 72, 150 or 300 dpi for the picture types.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/FileDialog.h"

class CSaveProjectDlg : public CFileDialog
{
    DECLARE_DYNAMIC(CSaveProjectDlg)
public:
    CSaveProjectDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                    DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                    CWnd* pParentWnd = nullptr);

    // The current project's page size in page units; a page above 1650000 square units gets no
    // 300 dpi.
    void SetPageSize(const CSize& size) { m_pageSize = size; }

    // The extended mode's template saving: the dialog opens on the template type in the type's
    // templates folder, and a name with the template extension that goes into the template list
    // (the option ticked) must lie below that folder; for a name elsewhere the dialog says so and
    // stays open.
    void SetTemplateFolder(const CString& strFolder, const CString& strTplExt);

    // The choices, read after OK.
    int GetOption() const { return m_nOption; }
    int GetTitleDatabase() const { return m_nTitleDatabase; }
    int GetResolution() const { return m_nResolution; }
    // 72, 150 or 300.
    int GetDpi() const;

    BOOL OnInitDialog() override;
    void OnTypeChange() override;
    BOOL OnFileNameOK() override;

protected:
    afx_msg void OnOption();
    afx_msg void OnTitleDatabase();
    afx_msg void OnResolution(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    void ShowOption(bool bShow);

    int m_nOption = 1;
    int m_nTitleDatabase = 0;
    int m_nResolution = 0;
    CSize m_pageSize{0, 0};
    CString m_strTemplateFolder;
    CString m_strTplExt;
};
