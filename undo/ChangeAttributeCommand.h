#pragma once

#include "undo/Command.h"

class CDrawObj;

// Makes a user-data object show another field; anything but a user-data object is refused.
class CChangeAttributeCommand : public CCommand
{
public:
    CChangeAttributeCommand(CDrawObj* pObj, int nNewFieldId);

    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    int m_nOldFieldId = -1;
    int m_nNewFieldId;
    CDrawObj* m_pObj;
};
