#include "ui/XMLToolbar.h"

IMPLEMENT_DYNCREATE(CXMLToolbar, CXMLDibWnd)

BEGIN_MESSAGE_MAP(CXMLToolbar, CXMLDibWnd)
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

BOOL CXMLToolbar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    // Clicks (and menu or accelerator commands) go to the parent; other notifications of the
    // toolbar's controls (a combo box's focus, edit and selection) stay with the controls, lest
    // a control's id be taken for a command of the same number.
    const bool command = lParam == 0 || HIWORD(wParam) == BN_CLICKED;
    if (command && id >= 100 && id <= 8000) {
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, id, 0);
        return TRUE;
    }
    return CXMLDibWnd::OnCommand(wParam, lParam);
}

void CXMLToolbar::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType == ODT_COMBOBOX)
        if (CWnd* child = GetDlgItem(int(lpMeasureItemStruct->CtlID)))
            child->SendMessage(WM_MEASUREITEM, WPARAM(nIDCtl), LPARAM(lpMeasureItemStruct));
    Default();
}
