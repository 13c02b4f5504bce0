#pragma once

#include "platform/mfc/String.h"
#include "undo/Command.h"

class CDrawObj;

// Gives a user-data object another separator between the parts of its field; anything but a
// user-data object is refused.
class CChangeSeparatorCommand : public CCommand
{
public:
    CChangeSeparatorCommand(CDrawObj* pObj, const CString& strNewSeparator);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    CString m_strOldSeparator;
    CString m_strNewSeparator;
    CDrawObj* m_pObj;
};
