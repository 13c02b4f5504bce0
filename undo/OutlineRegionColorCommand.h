/*
 * Declares an undoable area change that identifies the area by a point, so each call acts on
 * whatever area lies there at that time.
 */
#pragma once

#include "resources/Outline.h"
#include "undo/Command.h"

// Colours the area of an outline under a point.
class COutlineRegionColorCommand : public CCommand
{
public:
    COutlineRegionColorCommand(COutline* pOutline, int x, int y, COutlineAreaState newFill);

    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    CPoint m_point;
    COutlineAreaState m_oldFill{(COLORREF)-1, false};
    COutlineAreaState m_newFill;
    COutline* m_pOutline;
};
