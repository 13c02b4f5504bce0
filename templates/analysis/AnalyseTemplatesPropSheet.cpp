/*
 * Adds its four member pages in a fixed order; iSelectPage counts in that order, so 0 opens the
 * resource check.
 */
#include "templates/analysis/AnalyseTemplatesPropSheet.h"

IMPLEMENT_DYNAMIC(CAnalyseTemplatesPropSheet, CPropertySheet)

CAnalyseTemplatesPropSheet::CAnalyseTemplatesPropSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    // Cleared before the sheet is created, so it gets no Help button.
    m_psh.dwFlags &= ~PSH_HASHELP;
    AddPage(&m_resourcesPage);
    AddPage(&m_changePathPage);
    AddPage(&m_changeTextPage);
    AddPage(&m_changeUserDataIdPage);
}

CAnalyseTemplatesPropSheet::~CAnalyseTemplatesPropSheet() = default;
