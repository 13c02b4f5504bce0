// A manager's sort bar: the four move buttons, the two sort buttons and the sort-mode box over a
// 100-pixel separator that carries the box's id.
#pragma once

#include "platform/gdi/Font.h"
#include "platform/user/ComboBox.h"
#include "platform/user/ToolBar.h"

// The managers' bars: flat, along the top with a border below, with a gripper, tooltips, flyby
// prompts and dynamic size.
constexpr DWORD kManagerBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC | CBRS_BORDER_BOTTOM;

class CSortModeBar : public CToolBar
{
    DECLARE_DYNAMIC(CSortModeBar)
public:
    // Loads the bar resource, sets its nine entries and places the box over the sixth. False when
    // any step fails.
    BOOL Build(CWnd* pParent, UINT nResource, UINT nBoxId);
    CComboBox& GetCombo() { return m_combo; }
    // The data of the chosen entry; 0 when none is chosen or there is no box.
    int GetSelectedMode() const;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CFont* m_pFont = nullptr;
    CComboBox m_combo;
};
