#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawObj;

// Changes the text-effect flags of a text, counter or user-data object.
class CFontEffectsCommand : public CCommand
{
public:
    CFontEffectsCommand(CDrawObj* pObj, DWORD dwNewEffects);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    bool Read(DWORD& dw) const;
    bool Apply(DWORD dw);

    DWORD m_dwOldEffects = 0;
    DWORD m_dwNewEffects;
    CDrawObj* m_pObj;
};
