#include "project/XmlProject.h"

#include "project/Category.h"
#include "project/User.h"

CXmlProject::~CXmlProject() { delete m_pUser; }

void CXmlProject::SetUser(CUser* pUser)
{
    if (pUser == m_pUser) return;
    delete m_pUser;
    m_pUser = pUser;
}

CSize CXmlProject::GetPageSize() const { return m_pCategory ? m_pCategory->GetSize() : CSize(-1, -1); }

BOOL CXmlProject::Load(LPCTSTR, BOOL, bool*) { return FALSE; }

BOOL CXmlProject::Save(BOOL, BOOL) { return FALSE; }

BOOL CXmlProject::SaveAs(LPCTSTR lpszPath, BOOL bAsProject, BOOL bWithPreview)
{
    if (bAsProject)
        m_strProjectPath = lpszPath;
    else
        m_strTemplatePath = lpszPath;
    return Save(bAsProject, bWithPreview);
}

CXmlProject* CXmlProject::Clone() const
{
    auto* p = new CXmlProject;
    p->m_bModified = m_bModified;
    p->m_pCategory = m_pCategory;
    p->m_strTemplatePath = m_strTemplatePath;
    p->m_strProjectPath = m_strProjectPath;
    p->m_pUser = m_pUser ? m_pUser->Clone() : nullptr;
    return p;
}
