// Page 0 of the settings sheet: the preferred TWAIN source, chosen from the sources the TWAIN
// module lists.
#pragma once

#include "platform/user/ListCtrl.h"
#include "platform/user/PropertyPage.h"
#include "ui/TransparentStatic.h"

class CSetupTwainPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CSetupTwainPage)
public:
    enum { IDD = 6024 };
    CSetupTwainPage();

    // The source the list shows selected, empty for none.
    CString GetSelectedSource() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CTransparentStatic m_text;
    CListCtrl m_sources;
};
