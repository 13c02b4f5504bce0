// Taking a draw object out of the project editing view's selection as an undoable step.
#pragma once

#include "undo/Command.h"

class CDrawObj;

class CUnselectCommand : public CCommand
{
    DECLARE_DYNAMIC(CUnselectCommand)
public:
    // bAdd is what Undo passes when it selects the object again.
    CUnselectCommand(CDrawObj* pObj, const bool& bAdd);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;
    bool ChangesPage() const override { return false; }

protected:
    bool m_bAdd;
    CDrawObj* m_pObj; // not owned
};
