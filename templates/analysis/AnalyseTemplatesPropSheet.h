// The template author's maintenance sheet: check the resource links of a project type's
// templates, change resource paths, find and change texts, change user fields; each page walks
// the templates and writes a text report.
#pragma once

#include "platform/user/PropertySheet.h"
#include "templates/analysis/ATChangePathPage.h"
#include "templates/analysis/ATChangeTextPage.h"
#include "templates/analysis/ATChangeUserDataIdPage.h"
#include "templates/analysis/ATResourcesPage.h"

class CAnalyseTemplatesPropSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CAnalyseTemplatesPropSheet)
public:
    CAnalyseTemplatesPropSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CAnalyseTemplatesPropSheet() override;

    CATResourcesPage m_resourcesPage;
    CATChangePathPage m_changePathPage;
    CATChangeTextPage m_changeTextPage;
    CATChangeUserDataIdPage m_changeUserDataIdPage;
};
