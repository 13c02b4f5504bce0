#pragma once

#include "platform/mfc/String.h"
#include "undo/Command.h"

class CDrawWeek;

// Changes the holiday region of a week calendar, its id and its name.
class CWeekRegionCommand : public CCommand
{
public:
    CWeekRegionCommand(CDrawWeek* pObj, const int& nNewId, const CString& strNewName);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(int nId, const CString& strName);

    CString m_strOldName;
    int m_nOldId = -1;
    CString m_strNewName;
    int m_nNewId;
    CDrawWeek* m_pObj;
};
