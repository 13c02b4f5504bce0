// "Change path for resources": replaces fragments of the stored paths of one resource type in
// every template of a project type, and lists the templates it rewrote.
#pragma once

#include "platform/grid/GridCtrl.h"
#include "templates/analysis/ATPage.h"

class CATChangePathPage : public CATPage
{
    DECLARE_DYNAMIC(CATChangePathPage)
public:
    CATChangePathPage();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void RunAnalysis() override;
    afx_msg void OnPreviewCheck();
    DECLARE_MESSAGE_MAP()

    CComboBox m_resTypeBox;
    CGridCtrl m_grid;
    int m_nPreview = 0;
};
