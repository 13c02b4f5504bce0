// CDialog: a dialog from a template, modal (DoModal, a nested loop) or modeless (Create).
#pragma once

#include "platform/user/DialogApi.h"
#include "platform/user/Wnd.h"

// Ties a dialog window to a CWnd object and moves data between its controls and the members of a
// derived class. The template comes as a resource number, a name or a pointer; OnInitDialog, OnOK
// and OnCancel are virtual, so a derived class can add its own steps to the start and the end.
class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // Modeless: the dialog stays until DestroyWindow.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const DialogTemplate* lpDialogTemplate, CWnd* pParentWnd = nullptr);
    BOOL InitModalIndirect(const DialogTemplate* lpDialogTemplate, CWnd* pParentWnd = nullptr);

    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Moves data between the controls and the members (DoDataExchange); FALSE when a check failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Either a resource number or a pointer into m_templateName; test it with IS_INTRESOURCE
    // before reading it as text.
    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    // Not owned: the template has to live until DoModal has built the dialog from it.
    const DialogTemplate* m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    // DoModal sets it back to -1 before it creates the window, so a failed creation does not leave
    // an old result.
    int m_nModalResult = -1;

protected:
    HWND PreModal();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    const DialogTemplate* findTemplate() const;
    CString m_templateName;
};
