// The history window lists the steps of the undo manager; the manager tells it of every change
// of its stacks.
#pragma once

#include "platform/user/Wnd.h"

class CCommand;

class CHistoryWnd : public CWnd
{
public:
    CHistoryWnd() = default;
    ~CHistoryWnd() override = default;

    // A change of the undo manager's stacks: the code (0 pushed on undo, 1 pushed on redo, 2 undo
    // cleared, 3 redo cleared, 4 oldest dropped) and the command pushed, or null.
    virtual void Update(int nCode, CCommand* pCommand);
};
