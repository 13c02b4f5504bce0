#pragma once

#include "undo/Command.h"

class CDrawObj;

// Switches an outline between drawing its contour only and drawing its coloured areas.
class COutlineDrawOnlyCommand : public CCommand
{
public:
    COutlineDrawOnlyCommand(CDrawObj* pObj, bool bNewContourOnly);

    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    CDrawObj* m_pObj;
    bool m_bNewContourOnly;
    bool m_bOldContourOnly = false;
};
