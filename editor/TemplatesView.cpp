#include "editor/TemplatesView.h"

#include "drawing/DrawObj.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTemplatesView, CXMLScrollView)

CTemplatesView::CTemplatesView() = default;

CTemplatesView::~CTemplatesView() = default;

void CTemplatesView::Select(CDrawObj* pObj, bool bAdd)
{
    if (!pObj || !bAdd) m_selection.clear();
    if (pObj && std::find(m_selection.begin(), m_selection.end(), pObj) == m_selection.end()) m_selection.push_back(pObj);
}

bool CTemplatesView::IsFirstSelectedKindOf(const CRuntimeClass* pClass) const
{
    return !m_selection.empty() && m_selection.front()->IsKindOf(pClass);
}
