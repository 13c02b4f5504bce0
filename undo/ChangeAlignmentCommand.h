#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawObj;

// Changes the horizontal (direction 0) or vertical (1) alignment of a text-bearing object.
class CChangeAlignmentCommand : public CCommand
{
public:
    CChangeAlignmentCommand(CDrawObj* pObj, const int& nNewAlign, const BYTE& nDirection);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    bool Read(int& n) const;
    bool Apply(int n);

    int m_nOldAlign = 0;
    int m_nNewAlign;
    CDrawObj* m_pObj;
    BYTE m_nDirection;
};
