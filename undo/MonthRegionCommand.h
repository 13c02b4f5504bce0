#pragma once

#include "platform/mfc/String.h"
#include "undo/Command.h"

class CDrawMonth;

// Changes the holiday region of a month calendar, its id and its name.
class CMonthRegionCommand : public CCommand
{
public:
    CMonthRegionCommand(CDrawMonth* pObj, const int& nNewId, const CString& strNewName);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(int nId, const CString& strName);

    CString m_strOldName;
    int m_nOldId = -1;
    CString m_strNewName;
    int m_nNewId;
    CDrawMonth* m_pObj;
};
