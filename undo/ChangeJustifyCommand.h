#pragma once

#include "undo/Command.h"

class CDrawObj;

// Switches the justified layout of a text-bearing object.
class CChangeJustifyCommand : public CCommand
{
public:
    CChangeJustifyCommand(CDrawObj* pObj, bool bNewJustified);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    bool Read(bool& b) const;
    bool Apply(bool b);

    bool m_bOldJustified = false;
    bool m_bNewJustified;
    CDrawObj* m_pObj;
};
