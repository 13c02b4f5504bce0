#include "undo/GroupObjectsCommand.h"

#include "drawing/DrawGroup.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "undo/PageOrder.h"

CGroupObjectsCommand::CGroupObjectsCommand(CXmlPage* pPage, CDrawGroup* pGroup, const CDrawObjList& objects)
    : m_pGroup(pGroup), m_pPage(pPage)
{
    m_strName.LoadString(IDS_UNDO_GROUP_OBJECTS);
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        m_objects.AddTail(obj);
        m_indexes.push_back(pPage ? pPage->IndexOfObject(obj) : -1);
    }
}

CGroupObjectsCommand::~CGroupObjectsCommand()
{
    // Off the page (undone, or never executed) the group is the command's; its members are the
    // page's, so they are let go first.
    if (m_nState != stateDone && m_pGroup) {
        m_pGroup->RemoveAllObjects();
        delete m_pGroup;
    }
}

CString CGroupObjectsCommand::GetName() { return m_strName; }

bool CGroupObjectsCommand::Execute()
{
    if (!m_pPage || !m_pGroup) return false;
    m_pGroup->SetObjects(m_objects);
    m_pPage->InsertObjectAfter(m_pGroup, m_pPage->HighestIndexOf(m_objects));
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) m_pPage->RemoveObject(m_objects.GetNext(pos));
    m_nState = stateDone;
    return true;
}

bool CGroupObjectsCommand::Undo()
{
    if (!m_pPage || !m_pGroup) return false;
    size_t i = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos; ++i)
        InsertObjectAt(m_pPage, m_objects.GetNext(pos), i < m_indexes.size() ? m_indexes[i] : -1);
    m_pGroup->RemoveAllObjects();
    m_pPage->RemoveObject(m_pGroup);
    m_nState = stateUndone;
    return true;
}
