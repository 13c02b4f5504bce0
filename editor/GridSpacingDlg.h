// Asks for the distance between grid lines (dialog "Gitternetzabstand"), 1 to 1000.
#pragma once

#include "platform/user/Dialog.h"
#include "platform/user/Edit.h"
#include "platform/user/SpinButtonCtrl.h"

class CGridSpacingDlg : public CDialog
{
public:
    CGridSpacingDlg(int nSpacing, CWnd* pParent = nullptr);
    int GetSpacing() const { return m_nSpacing; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CEdit m_edit;
    CSpinButtonCtrl m_spin;
    int m_nSpacing;
};
