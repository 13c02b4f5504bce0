// Selecting a draw object in the project editing view as an undoable step.
#pragma once

#include "undo/Command.h"

class CDrawObj;

class CSelectCommand : public CCommand
{
    DECLARE_DYNAMIC(CSelectCommand)
public:
    // bAdd adds the object to the selection; otherwise it becomes the only selected one.
    CSelectCommand(CDrawObj* pObj, const bool& bAdd);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;
    bool ChangesPage() const override { return false; }

protected:
    bool m_bAdd;
    CDrawObj* m_pObj; // not owned
};
