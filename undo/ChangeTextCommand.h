#pragma once

#include "platform/mfc/String.h"
#include "undo/Command.h"

class CDrawObj;

// Replaces the text of a text object or the fixed text of a counter.
class CChangeTextCommand : public CCommand
{
public:
    CChangeTextCommand(CDrawObj* pObj, const CString& strNewText);

    CString GetName() override;
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

protected:
    CString m_strOldText;
    CString m_strNewText;
    CDrawObj* m_pObj;
};
