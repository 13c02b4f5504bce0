/*
 * The target is a plain pointer that the command does not delete, so it must outlive the command's
 * use.
 */
#pragma once

#include "undo/Command.h"

class CDrawObj;

// Changes the border width of one object.
class CContourThicknessCommand : public CCommand
{
public:
    CContourThicknessCommand(CDrawObj* pObj, int nNewWidth);

    CString GetName() override;
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    int m_nOldWidth = 0;
    int m_nNewWidth;
    CDrawObj* m_pObj;
};
