// The base of every undoable change of a page: it knows its target and the values before and
// after. Execute serves the first run and every redo; both Execute and Undo change nothing and
// give false when the target is missing or of a kind the command does not handle.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

// The command is not a step of its own (a selection change while selections are left out).
#define COMMAND_FLAG_HIDDEN 2u

class CCommand : public CObject
{
    DECLARE_DYNAMIC(CCommand)
public:
    enum State : BYTE { stateNew = 0, stateDone = 1, stateUndone = 2 };

    CCommand() = default;
    ~CCommand() override = default;
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    // The short text of the step in the history list.
    virtual CString GetName();
    // The longer text of the step, with old and new values.
    virtual CString GetDescription();
    virtual bool Undo() = 0;
    virtual bool Execute() = 0;
    // False for a command that changes only what the editor shows (the selection, the page
    // turned to), which a saved project does not keep.
    virtual bool ChangesPage() const { return true; }

    DWORD GetFlags() const { return m_dwFlags; }
    // Clears the bits of the clear mask, then sets those of the set mask; true when the word changed.
    bool ModifyFlags(DWORD dwClear, DWORD dwSet);
    bool IsHidden() const { return (m_dwFlags & COMMAND_FLAG_HIDDEN) != 0; }
    // Table, list and calendar commands rebuild their target after applying a value only while set.
    void SetRebuildTarget(const bool& bRebuild) { m_bRebuild = bRebuild; }
    bool GetRebuildTarget() const { return m_bRebuild; }
    BYTE GetState() const { return m_nState; }

protected:
    DWORD m_dwFlags = 0;
    bool m_bRebuild = true;
    CString m_strName;
    BYTE m_nState = stateNew;
};
