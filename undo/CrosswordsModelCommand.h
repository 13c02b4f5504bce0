#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawCrosswords;
class CCrosswordModel;

// Exchanges the crossword's model, generating the grid again; the record that is off the object belongs to the command and keeps its
// data in the scratch file meanwhile.
class CCrosswordsModelCommand : public CCommand
{
public:
    CCrosswordsModelCommand(CDrawCrosswords* pObj, CCrosswordModel* pNew);
    ~CCrosswordsModelCommand() override;
    CCrosswordsModelCommand(const CCrosswordsModelCommand&) = delete;
    CCrosswordsModelCommand& operator=(const CCrosswordsModelCommand&) = delete;

    bool Undo() override;
    bool Execute() override;

private:
    bool Swap(CCrosswordModel*& pOut, CCrosswordModel* pIn);

    DWORD m_hRecord = 0;
    CCrosswordModel* m_pOld = nullptr;
    CCrosswordModel* m_pNew;
    CDrawCrosswords* m_pObj;
};
