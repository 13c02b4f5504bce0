#include "ui/XMLToolbar.h"

IMPLEMENT_DYNCREATE(CXMLToolbar, CXMLDibWnd)

BEGIN_MESSAGE_MAP(CXMLToolbar, CXMLDibWnd)
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

BOOL CXMLToolbar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    if (id >= 100 && id <= 8000) {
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
