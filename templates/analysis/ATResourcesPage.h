// "Check resources": lists, per template of a project type, the links to resources of one type
// whose file is missing, those whose file is there, or all of them. Templates are not changed.
#pragma once

#include "templates/analysis/ATPage.h"

class CATResourcesPage : public CATPage
{
    DECLARE_DYNAMIC(CATResourcesPage)
public:
    CATResourcesPage();

    enum { kInvalidLinks = 0, kValidLinks = 1, kAllLinks = 2 };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void RunAnalysis() override;

    CComboBox m_reportTypeBox;
    CComboBox m_resTypeBox;
};
