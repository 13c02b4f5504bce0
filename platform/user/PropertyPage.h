// CPropertyPage: one page of a property sheet, from a child dialog template.
#pragma once

#include "platform/user/Dialog.h"

class CPropertySheet;

struct PROPSHEETPAGE
{
    DWORD dwSize;
    DWORD dwFlags;
    LPCTSTR pszTemplate;
    LPCTSTR pszTitle;
};
#define PSP_DEFAULT 0x0000
#define PSP_USETITLE 0x0008
#define PSP_HASHELP 0x0020

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    PROPSHEETPAGE m_psp{sizeof(PROPSHEETPAGE), PSP_DEFAULT, nullptr, nullptr};

    // The page becomes the shown one; FALSE keeps the one before.
    virtual BOOL OnSetActive();
    // The page is left: its data are checked and taken (UpdateData); FALSE keeps it shown.
    virtual BOOL OnKillActive();
    // The sheet's OK or Apply: each page that was shown takes its changes.
    virtual BOOL OnApply();
    void OnOK() override;
    void OnCancel() override;
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // Enables the sheet's Apply button while a page has changes.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_modified; }
    CString GetTitle() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CPropertySheet* m_pSheet = nullptr;

private:
    BOOL m_modified = FALSE;
    CString m_caption;
};
