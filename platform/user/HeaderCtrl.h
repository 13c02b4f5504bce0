// CHeaderCtrl: the column header of a report list, as the list hands it out.
#pragma once

#include "platform/user/CommonControls.h"
#include "platform/user/Wnd.h"

class CHeaderCtrl : public CWnd
{
public:
    // The number of columns.
    int GetItemCount() const { return (int)SendMessage(HDM_GETITEMCOUNT); }
};
