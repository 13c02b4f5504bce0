#include "undo/UngroupObjectsCommand.h"

#include "drawing/DrawGroup.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "undo/PageOrder.h"

CUngroupObjectsCommand::CUngroupObjectsCommand(CXmlPage* pPage, CDrawGroup* pGroup)
    : m_pGroup(pGroup), m_pPage(pPage), m_nIndex(pPage && pGroup ? pPage->IndexOfObject(pGroup) : -1)
{
    m_strName.LoadString(IDS_UNDO_UNGROUP_OBJECTS);
    if (pGroup) pGroup->CopyObjectsTo(&m_members);
}

CUngroupObjectsCommand::~CUngroupObjectsCommand()
{
    // Done, the members are on the page and the group is empty.
    if (m_nState == stateDone) delete m_pGroup;
}

CString CUngroupObjectsCommand::GetName() { return m_strName; }

bool CUngroupObjectsCommand::Execute()
{
    if (!m_pPage || !m_pGroup) return false;
    int at = m_pPage->IndexOfObject(m_pGroup);
    if (at < 0) at = m_nIndex;
    for (POSITION pos = m_members.GetTailPosition(); pos;) m_pPage->InsertObjectAfter(m_members.GetPrev(pos), at);
    m_pGroup->RemoveAllObjects();
    m_pPage->RemoveObject(m_pGroup);
    m_nState = stateDone;
    return true;
}

bool CUngroupObjectsCommand::Undo()
{
    if (!m_pPage || !m_pGroup) return false;
    m_pGroup->SetObjects(m_members);
    for (POSITION pos = m_members.GetHeadPosition(); pos;) m_pPage->RemoveObject(m_members.GetNext(pos));
    // A group that was the topmost object goes back on top, not to the bottom.
    InsertObjectAt(m_pPage, m_pGroup, m_nIndex);
    m_nState = stateUndone;
    return true;
}
