#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawMonth;
class CMonthInfo;

// Exchanges the month calendar's date record; the record that is off the object belongs to the command and keeps its
// data in the scratch file meanwhile.
class CMonthInfoCommand : public CCommand
{
public:
    CMonthInfoCommand(CDrawMonth* pObj, CMonthInfo* pNew);
    ~CMonthInfoCommand() override;
    CMonthInfoCommand(const CMonthInfoCommand&) = delete;
    CMonthInfoCommand& operator=(const CMonthInfoCommand&) = delete;

    bool Undo() override;
    bool Execute() override;

private:
    bool Swap(CMonthInfo*& pOut, CMonthInfo* pIn);

    DWORD m_hRecord = 0;
    CMonthInfo* m_pOld = nullptr;
    CMonthInfo* m_pNew;
    CDrawMonth* m_pObj;
};
