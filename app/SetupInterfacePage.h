// Page 1 of the settings sheet: whether the start wizard shows its design-generator notice
// ("wizard_warning" of section "Settings": 0 shows it, 1 does not).
#pragma once

#include "platform/user/PropertyPage.h"

class CSetupInterfacePage : public CPropertyPage
{
    DECLARE_DYNCREATE(CSetupInterfacePage)
public:
    enum { IDD = 6025 };
    CSetupInterfacePage();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnShowNotice();
    DECLARE_MESSAGE_MAP()

private:
    int m_nShowNotice = 0;
};
