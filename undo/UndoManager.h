// The single keeper of the page history: it executes each new command, keeps the done ones on
// the undo stack and the undone ones on the redo stack, bounds the history by a step limit,
// bundles commands into one step through a group, marks the page of every step it does, undoes
// or redoes modified, and tells the history window and the editor's toolbar of every change of
// either stack. It owns every command it has accepted; a command it does not record (a failed
// first run) is deleted at once, so a caller never deletes a command it has handed over.
#pragma once

#include "platform/mfc/Object.h"
#include "undo/CommandGroup.h"

// Codes of the history window's update.
enum {
    UNDO_NOTIFY_UNDO_PUSHED = 0,
    UNDO_NOTIFY_REDO_PUSHED = 1,
    UNDO_NOTIFY_UNDO_CLEARED = 2,
    UNDO_NOTIFY_REDO_CLEARED = 3,
    UNDO_NOTIFY_OLDEST_DROPPED = 4,
};

class CUndoManager : public CObject
{
    DECLARE_DYNAMIC(CUndoManager)
public:
    static constexpr UINT kDefaultMaxSteps = 20;
    static constexpr UINT kMinSteps = 1;
    static constexpr UINT kMaxSteps = 50;

    // Becomes the manager g_pUndoManager names.
    CUndoManager();
    // Clears both stacks, with their notifications.
    ~CUndoManager() override;
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // Takes the command over. Outside a group it is executed and, when that succeeds, recorded
    // as a new step; inside one it joins the group, executed at once only with bExecuteNow.
    void AddCommand(CCommand* pCommand, const bool& bExecuteNow = false);
    bool BeginGroup();
    bool EndGroup();
    bool CancelGroup();
    bool IsGroupOpen() const { return m_pGroup != nullptr; }

    bool CanUndo() const { return !m_undoList.IsEmpty(); }
    bool CanRedo() const { return !m_redoList.IsEmpty(); }
    // Undoes (redoes) up to n visible steps; the hidden commands around a step go with it. The
    // four history moves do nothing while a group is open: its members name the page as it is.
    void Undo(int nSteps);
    void Redo(int nSteps);
    // Undoes every step above the target; the target stays done.
    void UndoUntil(CCommand* pTarget);
    // Redoes the steps up to and including the target.
    void RedoUntil(CCommand* pTarget);
    // Both stacks and an open group.
    void Clear();

    // Commands on the undo stack that are steps of their own.
    UINT GetUndoCount() const;
    // Kept to 1 to 50; drops the oldest steps while more are recorded.
    void SetMaxSteps(const UINT& nSteps);
    UINT GetMaxSteps() const { return m_nMaxSteps; }
    UINT GetDefaultMaxSteps() const { return kDefaultMaxSteps; }
    BOOL GetDefaultIncludeSelections() const { return TRUE; }

    // "UndoSteps" of section "Settings"; a number outside 1 to 50 becomes the nearest bound,
    // anything else the default. The stacks are not trimmed.
    bool LoadSettings();
    bool SaveSettings();

    BOOL GetIncludeSelections() const { return m_bIncludeSelections; }
    // The value the settings page chooses; it becomes live at the next entry into project editing.
    BOOL GetPendingIncludeSelections() const { return m_bPendingIncludeSelections; }
    void SetPendingIncludeSelections(BOOL bInclude) { m_bPendingIncludeSelections = bInclude ? TRUE : FALSE; }
    void ApplyPendingSettings();

    // Head oldest, tail newest done step.
    const CCommandList& GetUndoList() const { return m_undoList; }
    // Tail the next step to redo.
    const CCommandList& GetRedoList() const { return m_redoList; }

    // Keeps a value to the range of the step limit.
    static UINT ClampSteps(long long nSteps);

protected:
    void Notify(int nCode, CCommand* pCommand);
    // The page the command changed is modified, and with it the project.
    void MarkModified(CCommand* pCommand);
    void PushUndo(CCommand* pCommand);
    void PushRedo(CCommand* pCommand);
    void DropOldest();
    void ClearUndo();
    void ClearRedo();
    // Runs a command that is not yet recorded; records it as a new step when it succeeds and
    // deletes it otherwise.
    void RecordNew(CCommand* pCommand, bool bExecute);

private:
    BOOL m_bIncludeSelections = TRUE;
    BOOL m_bPendingIncludeSelections = TRUE;
    UINT m_nMaxSteps = kDefaultMaxSteps;
    CCommandList m_redoList;
    CCommandList m_undoList;
    CCommandGroup* m_pGroup = nullptr;
};

extern CUndoManager* g_pUndoManager;
