#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawWeek;
class CWeekInfo;

// Exchanges the week calendar's date record; the record that is off the object belongs to the command and keeps its
// data in the scratch file meanwhile.
class CWeekInfoCommand : public CCommand
{
public:
    CWeekInfoCommand(CDrawWeek* pObj, CWeekInfo* pNew);
    ~CWeekInfoCommand() override;
    CWeekInfoCommand(const CWeekInfoCommand&) = delete;
    CWeekInfoCommand& operator=(const CWeekInfoCommand&) = delete;

    bool Undo() override;
    bool Execute() override;

private:
    bool Swap(CWeekInfo*& pOut, CWeekInfo* pIn);

    DWORD m_hRecord = 0;
    CWeekInfo* m_pOld = nullptr;
    CWeekInfo* m_pNew;
    CDrawWeek* m_pObj;
};
