// The template manager's sort bar: the move and sort buttons and the sort-mode box over a
// separator that carries the box's id.
#pragma once

#include "platform/gdi/Font.h"
#include "platform/user/ComboBox.h"
#include "platform/user/ToolBar.h"

class CTplManagerSortBar : public CToolBar
{
    DECLARE_DYNAMIC(CTplManagerSortBar)
public:
    // Loads the bar, sets its nine entries and places the combo box over the fifth. False when
    // any step fails.
    BOOL Build(CWnd* pParent);
    CComboBox& GetCombo() { return m_combo; }

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CFont* m_pFont = nullptr;
    CComboBox m_combo;
};
