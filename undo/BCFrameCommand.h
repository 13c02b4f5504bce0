#pragma once

#include "undo/Command.h"

class CBCFrame;
class CXmlPage;

// Gives a page another card border, or none; the border that is off the page belongs to the
// command.
class CBCFrameCommand : public CCommand
{
public:
    CBCFrameCommand(CXmlPage* pPage, CBCFrame* pNewFrame);
    ~CBCFrameCommand() override;
    CBCFrameCommand(const CBCFrameCommand&) = delete;
    CBCFrameCommand& operator=(const CBCFrameCommand&) = delete;

    CString GetName() override;
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    CBCFrame* m_pNewFrame;
    CBCFrame* m_pOldFrame = nullptr;
    CXmlPage* m_pPage;
};
