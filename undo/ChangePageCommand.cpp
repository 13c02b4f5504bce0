#include "undo/ChangePageCommand.h"

#include "project/XmlProject.h"
#include "res/resource.h"

CChangePageCommand::CChangePageCommand(CXmlProject* pProject, int nNewIndex)
    : m_nNewIndex(nNewIndex), m_pProject(pProject)
{
    m_strName.LoadString(IDS_UNDO_PAGE_CHANGED);
}

CString CChangePageCommand::GetDescription()
{
    CString format, values, page, text;
    format.LoadString(IDS_UNDO_OLD_NEW_PAGE);
    values.Format(format, m_nOldIndex, m_nNewIndex);
    page.LoadString(IDS_UNDO_PAGE);
    format.LoadString(IDS_UNDO_APPLIED_TO);
    text.Format(format, (LPCTSTR)page, (LPCTSTR)values);
    return text;
}

bool CChangePageCommand::Execute()
{
    if (!m_pProject) return false;
    m_nOldIndex = m_pProject->GetCurrentPageIndex();
    if (m_nNewIndex == m_nOldIndex) return false;
    m_pProject->SetCurrentPageIndex(m_nNewIndex);
    m_nState = stateDone;
    return true;
}

bool CChangePageCommand::Undo()
{
    if (!m_pProject) return false;
    m_pProject->SetCurrentPageIndex(m_nOldIndex);
    m_nState = stateUndone;
    return true;
}
