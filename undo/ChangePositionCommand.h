#pragma once

#include "platform/mfc/Rect.h"
#include "undo/Command.h"

#include <vector>

class CDrawObj;

// Moves or resizes one object to a new position rectangle. A polygon's vertices, which a handle
// drag moves one by one, are kept as they were before and after.
class CChangePositionCommand : public CCommand
{
public:
    CChangePositionCommand(CDrawObj* pObj, int left, int top, int right, int bottom);

    CString GetName() override;
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    void Apply(const CRect& rect);

    CRect m_oldRect{0, 0, 0, 0};
    CRect m_newRect;
    std::vector<POINT> m_oldPoints, m_newPoints;
    CDrawObj* m_pObj;
};
