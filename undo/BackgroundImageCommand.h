#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawBackground;
class CXmlPage;

// Makes a background object the page's background (null removes it); the background that is off
// the page belongs to the command and keeps its picture in the scratch file meanwhile.
class CBackgroundImageCommand : public CCommand
{
public:
    CBackgroundImageCommand(CXmlPage* pPage, CDrawBackground* pNewBackground);
    ~CBackgroundImageCommand() override;
    CBackgroundImageCommand(const CBackgroundImageCommand&) = delete;
    CBackgroundImageCommand& operator=(const CBackgroundImageCommand&) = delete;

    CString GetName() override;
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    DWORD m_hRecord = 0;
    COLORREF m_oldColor = (COLORREF)-1;
    CDrawBackground* m_pOldBackground = nullptr;
    CDrawBackground* m_pNewBackground;
    CXmlPage* m_pPage;
};
