// Several commands recorded as one step, "Multi-operation". It owns its members; each member
// keeps its own state, so a group whose run stopped half way resumes with the rest.
#pragma once

#include "platform/mfc/List.h"
#include "platform/mfc/TypedPtr.h"
#include "undo/Command.h"

typedef CTypedPtrList<CPtrList, CCommand*> CCommandList;

class CCommandGroup : public CCommand
{
    DECLARE_DYNAMIC(CCommandGroup)
public:
    CCommandGroup();
    // Deletes the members from the newest to the oldest.
    ~CCommandGroup() override;

    CString GetName() override;
    CString GetDescription() override;
    // Undoes from the last member to the first, only those that are done; false at the first failure.
    bool Undo() override;
    // Executes from the first member to the last, skipping done ones; false at the first failure.
    bool Execute() override;
    // True when one of the members changes the page.
    bool ChangesPage() const override;

    // The first added at the head.
    CCommandList& GetCommands() { return m_commands; }
    void AddCommand(CCommand* pCommand) { m_commands.AddTail(pCommand); }

private:
    CCommandList m_commands;
};
