#include "undo/UndoManager.h"

#include "editor/EditTplProjGroupWnd.h"
#include "platform/mfc/Profile.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "undo/HistoryWnd.h"
#include "undo/SelectCommand.h"
#include "undo/UnselectCommand.h"

#include <climits>

IMPLEMENT_DYNAMIC(CUndoManager, CObject)

CUndoManager* g_pUndoManager = nullptr;

namespace {

const char kSection[] = "Settings";
const char kEntry[] = "UndoSteps";

} // namespace

CUndoManager::CUndoManager() { g_pUndoManager = this; }

CUndoManager::~CUndoManager()
{
    Clear();
    if (g_pUndoManager == this) g_pUndoManager = nullptr;
}

UINT CUndoManager::ClampSteps(long long nSteps)
{
    if (nSteps < (long long)kMinSteps) return kMinSteps;
    if (nSteps > (long long)kMaxSteps) return kMaxSteps;
    return UINT(nSteps);
}

void CUndoManager::Notify(int nCode, CCommand* pCommand)
{
    CEditTplProjGroupWnd* group = CEditTplProjGroupWnd::GetMainGroup();
    if (!group) return;
    if (CHistoryWnd* history = group->GetHistoryWnd()) history->Update(nCode, pCommand);
    group->UpdateUndoButtons();
}

// Turning the page is a step of its own, so the page shown while a step runs is the step's page.
void CUndoManager::MarkModified(CCommand* pCommand)
{
    if (!pCommand->ChangesPage()) return;
    auto& current = CEditTplProjGroupWnd::GetShell().currentProject;
    CXmlProject* project = current ? current() : nullptr;
    if (CXmlPage* page = project ? project->GetCurrentPage() : nullptr) page->SetModified(true);
}

void CUndoManager::AddCommand(CCommand* pCommand, const bool& bExecuteNow)
{
    if (!pCommand) return;
    if (!m_bIncludeSelections &&
        (pCommand->IsKindOf(RUNTIME_CLASS(CSelectCommand)) || pCommand->IsKindOf(RUNTIME_CLASS(CUnselectCommand))))
        pCommand->ModifyFlags(0, COMMAND_FLAG_HIDDEN);
    if (m_pGroup) {
        if (bExecuteNow) pCommand->Execute();
        m_pGroup->AddCommand(pCommand);
        return;
    }
    RecordNew(pCommand, true);
}

void CUndoManager::RecordNew(CCommand* pCommand, bool bExecute)
{
    if (bExecute && !pCommand->Execute()) {
        delete pCommand;
        return;
    }
    ClearRedo();
    PushUndo(pCommand);
}

bool CUndoManager::BeginGroup()
{
    if (m_pGroup) return false;
    m_pGroup = new CCommandGroup;
    return true;
}

bool CUndoManager::EndGroup()
{
    if (!m_pGroup) return false;
    CCommandGroup* group = m_pGroup;
    m_pGroup = nullptr;
    CCommandList& members = group->GetCommands();
    if (members.IsEmpty()) {
        delete group;
    } else if (members.GetCount() == 1) {
        CCommand* member = members.RemoveHead();
        delete group;
        RecordNew(member, member->GetState() != CCommand::stateDone);
    } else if (!group->Execute()) {
        // The members that ran before the failure keep their effect.
        bool applied = false;
        for (POSITION pos = members.GetHeadPosition(); pos && !applied;) {
            CCommand* member = members.GetNext(pos);
            applied = member->GetState() == CCommand::stateDone && member->ChangesPage();
        }
        if (applied) MarkModified(group);
        delete group;
    } else {
        bool hidden = true;
        for (POSITION pos = members.GetHeadPosition(); pos && hidden;) hidden = members.GetNext(pos)->IsHidden();
        if (hidden) group->ModifyFlags(0, COMMAND_FLAG_HIDDEN);
        ClearRedo();
        PushUndo(group);
    }
    return true;
}

bool CUndoManager::CancelGroup()
{
    if (!m_pGroup) return false;
    CCommandGroup* group = m_pGroup;
    m_pGroup = nullptr;
    group->Undo();
    delete group;
    return true;
}

UINT CUndoManager::GetUndoCount() const
{
    UINT count = 0;
    for (POSITION pos = m_undoList.GetHeadPosition(); pos;)
        if (!m_undoList.GetNext(pos)->IsHidden()) ++count;
    return count;
}

void CUndoManager::DropOldest()
{
    delete m_undoList.RemoveHead();
    Notify(UNDO_NOTIFY_OLDEST_DROPPED, nullptr);
}

void CUndoManager::PushUndo(CCommand* pCommand)
{
    if (!m_undoList.IsEmpty() && GetUndoCount() >= m_nMaxSteps) DropOldest();
    // A hidden head dropped leaves the count where it was; a new visible step still needs room.
    while (!pCommand->IsHidden() && !m_undoList.IsEmpty() && GetUndoCount() >= m_nMaxSteps) DropOldest();
    m_undoList.AddTail(pCommand);
    MarkModified(pCommand);
    Notify(UNDO_NOTIFY_UNDO_PUSHED, pCommand);
}

void CUndoManager::PushRedo(CCommand* pCommand)
{
    m_redoList.AddTail(pCommand);
    MarkModified(pCommand);
    Notify(UNDO_NOTIFY_REDO_PUSHED, pCommand);
}

void CUndoManager::ClearUndo()
{
    while (!m_undoList.IsEmpty()) delete m_undoList.RemoveTail();
    Notify(UNDO_NOTIFY_UNDO_CLEARED, nullptr);
}

void CUndoManager::ClearRedo()
{
    while (!m_redoList.IsEmpty()) delete m_redoList.RemoveTail();
    Notify(UNDO_NOTIFY_REDO_CLEARED, nullptr);
}

void CUndoManager::Clear()
{
    // A group being filled belongs to the history that goes.
    delete m_pGroup;
    m_pGroup = nullptr;
    ClearUndo();
    ClearRedo();
}

void CUndoManager::Undo(int nSteps)
{
    if (m_pGroup) return;
    while (nSteps > 0 && !m_undoList.IsEmpty()) {
        CCommand* command = m_undoList.GetTail();
        if (!command->Undo()) return;
        m_undoList.RemoveTail();
        PushRedo(command);
        if (!command->IsHidden()) --nSteps;
    }
}

void CUndoManager::Redo(int nSteps)
{
    if (m_pGroup) return;
    while (nSteps > 0 && !m_redoList.IsEmpty()) {
        CCommand* command = m_redoList.GetTail();
        if (!command->Execute()) return;
        m_redoList.RemoveTail();
        PushUndo(command);
        if (m_redoList.IsEmpty() || !m_redoList.GetTail()->IsHidden()) --nSteps;
    }
}

void CUndoManager::UndoUntil(CCommand* pTarget)
{
    if (m_pGroup) return;
    while (!m_undoList.IsEmpty() && m_undoList.GetTail() != pTarget) {
        CCommand* command = m_undoList.GetTail();
        if (!command->Undo()) return;
        m_undoList.RemoveTail();
        PushRedo(command);
    }
}

void CUndoManager::RedoUntil(CCommand* pTarget)
{
    if (m_pGroup) return;
    while (!m_redoList.IsEmpty()) {
        CCommand* command = m_redoList.GetTail();
        if (!command->Execute()) return;
        m_redoList.RemoveTail();
        PushUndo(command);
        if (command == pTarget) return;
    }
}

void CUndoManager::SetMaxSteps(const UINT& nSteps)
{
    UINT limit = ClampSteps(nSteps);
    while (!m_undoList.IsEmpty() && GetUndoCount() > limit) DropOldest();
    m_nMaxSteps = limit;
}

bool CUndoManager::LoadSettings()
{
    // A value that is no number leaves the marker in place of a number.
    const int kNoNumber = INT_MIN;
    int value = int(ProfileGetInt(kSection, kEntry, kNoNumber));
    m_nMaxSteps = value == kNoNumber ? kDefaultMaxSteps : ClampSteps(value);
    return true;
}

bool CUndoManager::SaveSettings()
{
    ProfileWriteInt(kSection, kEntry, int(m_nMaxSteps));
    return true;
}

void CUndoManager::ApplyPendingSettings()
{
    if (m_bIncludeSelections != m_bPendingIncludeSelections) m_bIncludeSelections = m_bPendingIncludeSelections;
}
