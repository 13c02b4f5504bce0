// CPropertySheet: a dialog with a tab per page and the buttons OK, Abbrechen, Übernehmen and
// Hilfe. Pages are made when first shown; OK and Apply reach only the pages that were shown.
#pragma once

#include "platform/user/PropertyPage.h"
#include "platform/user/TabCtrl.h"

#include <vector>

struct PROPSHEETHEADER
{
    DWORD dwSize;
    DWORD dwFlags;
    UINT nStartPage;
};
#define PSH_DEFAULT 0x0000
#define PSH_NOAPPLYNOW 0x0080
#define PSH_HASHELP 0x0200
#define ID_APPLY_NOW 0x3021
#define AFX_IDC_TAB_CONTROL 0x3020
#ifndef IDHELP
#define IDHELP 9
#endif

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADER m_psh{sizeof(PROPSHEETHEADER), PSH_DEFAULT, 0};

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return (int)m_pages.size(); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    int GetPageIndex(CPropertyPage* pPage) const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;

    virtual INT_PTR DoModal();
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    void EndDialog(int nEndID);
    // OK / Apply: the shown page is checked, then every page made takes its changes.
    BOOL Apply();
    void PageChanged();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual BOOL OnInitDialog();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnOK();
    afx_msg void OnCancel();
    afx_msg void OnApplyNow();
    afx_msg void OnHelp();
    afx_msg void OnTabChanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    HWND build(HWND parent, bool modal);
    bool showPage(int nPage);
    RECT pageArea() const;
    // The sheet grows where its tabs' rows leave the largest page too little room.
    void fitPages();
    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    CString m_title;
    CTabCtrl m_tab;
    std::vector<DialogTemplate> m_pageTemplates;
};
