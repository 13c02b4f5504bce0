/*
 * Runs its members in list order and undoes them in reverse, so later changes are taken back
 * before the earlier ones they may build on. A failing member stops the run and leaves the group's
 * own state as it was, while members already run keep theirs.
 */
#include "undo/CommandGroup.h"

#include "res/resource.h"

IMPLEMENT_DYNAMIC(CCommandGroup, CCommand)

CCommandGroup::CCommandGroup() { m_strName.LoadString(IDS_UNDO_MULTI_OPERATION); }

CCommandGroup::~CCommandGroup()
{
    while (!m_commands.IsEmpty()) delete m_commands.RemoveTail();
}

CString CCommandGroup::GetName() { return m_strName; }

CString CCommandGroup::GetDescription() { return m_strName; }

bool CCommandGroup::ChangesPage() const
{
    for (POSITION pos = m_commands.GetHeadPosition(); pos;)
        if (m_commands.GetNext(pos)->ChangesPage()) return true;
    return false;
}

bool CCommandGroup::Execute()
{
    for (POSITION pos = m_commands.GetHeadPosition(); pos;) {
        CCommand* command = m_commands.GetNext(pos);
        // Lets a second Execute pick up at the member that failed instead of running finished ones
        // twice.
        if (command->GetState() == stateDone) continue;
        if (!command->Execute()) return false;
    }
    m_nState = stateDone;
    return true;
}

bool CCommandGroup::Undo()
{
    for (POSITION pos = m_commands.GetTailPosition(); pos;) {
        CCommand* command = m_commands.GetPrev(pos);
        // Only what ran is taken back: a member never executed (a group given up before it
        // closed) has nothing to undo.
        if (command->GetState() != stateDone) continue;
        if (!command->Undo()) return false;
    }
    m_nState = stateUndone;
    return true;
}
