#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawObj;

// Changes the fill colour of a shape, the text colour of a text, user-data or counter object.
class CFillColorCommand : public CCommand
{
public:
    CFillColorCommand(CDrawObj* pObj, COLORREF newColor);

    CString GetName() override;
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    bool Accepts() const;
    void Apply(COLORREF color);

    COLORREF m_oldColor = (COLORREF)-1;
    COLORREF m_newColor;
    CDrawObj* m_pObj;
};
