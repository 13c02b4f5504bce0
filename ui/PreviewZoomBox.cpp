#include "ui/PreviewZoomBox.h"

#include "platform/user/WinUser.h"

namespace {

// There is no 350 % and no 400 % entry.
const int kZoomValues[] = {
    kPreviewBestFit, kPreviewActualSize, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 250, 300, 450, 500};

} // namespace

bool CreatePreviewZoomBox(CToolBar& bar, int item, UINT id, CComboBox& box, CFont& font)
{
    CRect r;
    bar.GetItemRect(item, &r);
    r.bottom = r.top + 500; // the height of the drop-down list
    if (!box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, r, &bar, id)) return false;
    if (font.CreateFont(-12, 0, 0, 0, 100, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"))
        box.SetFont(&font);
    for (int value : kZoomValues) {
        CString text;
        if (value == kPreviewBestFit || value == kPreviewActualSize)
            text.LoadString(UINT(value));
        else
            text.Format("%d%%", value);
        const int at = box.AddString(text);
        if (at >= 0) box.SetItemData(at, DWORD_PTR(value));
    }
    return true;
}

int PreviewZoomOfBox(CComboBox& box)
{
    int entry = box.GetCurSel();
    if (entry < 0) entry = box.FindStringExact(-1, "100%");
    if (entry < 0 && box.GetCount() > 0) entry = 0;
    return entry < 0 ? -1 : int(box.GetItemData(entry));
}
