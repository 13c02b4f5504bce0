#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawBackground;
class CXmlPage;

// Gives a page another colour, which removes its background picture; undo gives the page its
// picture and its old colour back.
class CBackgroundColorCommand : public CCommand
{
public:
    CBackgroundColorCommand(CXmlPage* pPage, COLORREF newColor);
    ~CBackgroundColorCommand() override;
    CBackgroundColorCommand(const CBackgroundColorCommand&) = delete;
    CBackgroundColorCommand& operator=(const CBackgroundColorCommand&) = delete;

    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    CDrawBackground* m_pOldBackground = nullptr;
    CXmlPage* m_pPage;
    COLORREF m_oldColor = (COLORREF)-1;
    COLORREF m_newColor;
    DWORD m_hRecord = 0;
};
