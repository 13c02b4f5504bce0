/*
 * Declares an undoable colour change that holds a plain pointer to its object and both colours.
 */
#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawObj;

// Changes the line colour of one object.
class CLineColorCommand : public CCommand
{
public:
    CLineColorCommand(CDrawObj* pObj, COLORREF newColor);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    // Placeholder until Execute stores the object's real colour.
    COLORREF m_oldColor = (COLORREF)-1;
    COLORREF m_newColor;
    CDrawObj* m_pObj;
};
