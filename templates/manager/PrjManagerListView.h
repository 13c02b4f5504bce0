// The project-type manager's right pane: a list with the control's default styles and no items.
#pragma once

#include "platform/user/ListView.h"

class CPrjManagerListView : public CListView
{
    DECLARE_DYNCREATE(CPrjManagerListView)
public:
    CPrjManagerListView() = default;

protected:
    void OnDraw(CDC*) override {}
};
