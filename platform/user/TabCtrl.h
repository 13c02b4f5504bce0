// CTabCtrl: Tab controls; owner-drawn tabs in DrawItem.
#pragma once

#include "platform/user/Controls.h"
#include "platform/user/Wnd.h"

// Holds no tab data: the calls become TCM_ messages to the control's window, so that window has to
// exist before they mean anything.
class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const { return (int)SendMessage(TCM_GETITEMCOUNT); }
    // The caller sets the mask to choose the fields to fetch; for text it also supplies pszText
    // and cchTextMax.
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const
    {
        return (BOOL)SendMessage(TCM_GETITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem);
    }
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem)
    {
        return (BOOL)SendMessage(TCM_SETITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem);
    }
    // Gives the index of the new tab, or -1 on failure.
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem)
    {
        return (LONG)SendMessage(TCM_INSERTITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem);
    }
    LONG InsertItem(int nItem, LPCTSTR lpszItem)
    {
        // The mask names the text alone, so the image index -1 is only a filler. The cast drops
        // const because TCITEM also serves for reading.
        TCITEM it{TCIF_TEXT, 0, 0, (LPSTR)lpszItem, 0, -1, 0};
        return InsertItem(nItem, &it);
    }
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
    {
        // Without TCIF_IMAGE in the mask the control would ignore nImage.
        TCITEM it{TCIF_TEXT | TCIF_IMAGE, 0, 0, (LPSTR)lpszItem, 0, nImage, 0};
        return InsertItem(nItem, &it);
    }
    BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(TCM_DELETEITEM, (WPARAM)nItem); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(TCM_DELETEALLITEMS); }
    int GetCurSel() const { return (int)SendMessage(TCM_GETCURSEL); }
    // Returns the previously selected index, or -1. The message sends no TCN_SELCHANGE, so the
    // caller switches pages itself.
    int SetCurSel(int nItem) { return (int)SendMessage(TCM_SETCURSEL, (WPARAM)nItem); }
    int GetCurFocus() const { return (int)SendMessage(TCM_GETCURFOCUS); }
    void SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, (WPARAM)nItem); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const
    {
        return (BOOL)SendMessage(TCM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect);
    }
    // TRUE turns a display area into the window rectangle needed around it; FALSE goes the other
    // way. The rectangle is changed in place.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, bLarger, (LPARAM)lpRect); }
    int HitTest(TCHITTESTINFO* pHitTestInfo) const { return (int)SendMessage(TCM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    CSize SetItemSize(CSize size)
    {
        // The reply packs the former size into one value, width in the low word and height in the
        // high word.
        DWORD r = (DWORD)SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
        return CSize(LOWORD(r), HIWORD(r));
    }
    HIMAGELIST SetImageList(HIMAGELIST hImageList)
    {
        return (HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)hImageList);
    }

    // Owner-drawn items of this control, when a class derived from it draws them itself.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    bool m_baseDraw = false; // the base DrawItem/MeasureItem ran: the owner draws
};
