// The project-type manager's left pane: a tree with the control's default styles and no items.
#pragma once

#include "platform/user/TreeView.h"

class CPrjManagerTreeView : public CTreeView
{
    DECLARE_DYNCREATE(CPrjManagerTreeView)
public:
    CPrjManagerTreeView() = default;

protected:
    void OnDraw(CDC*) override {}
};
