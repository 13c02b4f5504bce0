// Page 2 of the settings sheet: the page editor's background colour and grid spacing (for this
// run only) and the number of undo steps (kept in the profile).
#pragma once

#include "platform/user/PropertyPage.h"
#include "ui/ColorPicker.h"

class CSetupEditProjPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CSetupEditProjPage)
public:
    enum { IDD = 6026 };
    CSetupEditProjPage();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChange();
    afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDefaults();
    DECLARE_MESSAGE_MAP()

private:
    CColorPicker m_colorPicker;
    int m_nGridSpacing = 100;
    int m_nUndoSteps = 20;
    bool m_bFilling = false;
};
