#pragma once

#include "undo/Command.h"

class CDrawObj;

// Switches the filling of one shape on or off.
class CSetFillCommand : public CCommand
{
public:
    CSetFillCommand(CDrawObj* pObj, bool bNewFill);

    CString GetName() override;
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    bool m_bOldFill = false;
    bool m_bNewFill;
    CDrawObj* m_pObj;
};
