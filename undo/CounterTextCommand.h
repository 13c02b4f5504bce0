#pragma once

#include "undo/ChangeTextCommand.h"

// Replaces a counter's fixed text together with the position at which its value is printed.
class CCounterTextCommand : public CChangeTextCommand
{
public:
    CCounterTextCommand(CDrawObj* pObj, const CString& strNewText, const int& nNewPos);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    int m_nOldPos = 0;
    int m_nNewPos;
};
