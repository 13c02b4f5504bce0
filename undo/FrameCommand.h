#pragma once

#include "undo/Command.h"

class CDrawObj;
class CMat;

// Gives an object another mat frame, or none; the frame that is off the object belongs to the
// command.
class CFrameCommand : public CCommand
{
public:
    CFrameCommand(CDrawObj* pObj, CMat* pNewFrame);
    ~CFrameCommand() override;
    CFrameCommand(const CFrameCommand&) = delete;
    CFrameCommand& operator=(const CFrameCommand&) = delete;

    CString GetName() override;
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    bool Swap(CMat*& pOut, CMat* pIn);

    CMat* m_pOldFrame = nullptr;
    CMat* m_pNewFrame;
    CDrawObj* m_pObj;
};
