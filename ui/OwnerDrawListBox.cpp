#include "ui/OwnerDrawListBox.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"

namespace {
COwnerDrawListBox::StepNameFn g_stepName = nullptr;
}

void COwnerDrawListBox::SetStepNameFn(StepNameFn fn) { g_stepName = fn; }

void COwnerDrawListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { lpMeasureItemStruct->itemHeight = 20; }

void COwnerDrawListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    int index = int(lpDrawItemStruct->itemID);
    if (index < 0 || index >= GetCount()) return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rc(lpDrawItemStruct->rcItem);
    bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    bool undone = index > GetCurSel();
    COLORREF oldText = pDC->GetTextColor();
    if (selected) {
        pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        pDC->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_HIGHLIGHT));
    } else {
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    }
    if (undone) pDC->SetTextColor(RGB(170, 170, 170));

    CFont font;
    font.CreateFont(15, 0, 0, 0, selected ? FW_BOLD : FW_NORMAL, undone ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    CFont* oldFont = pDC->SelectObject(&font);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    auto* step = reinterpret_cast<const CEffStep*>(lpDrawItemStruct->itemData);
    CString name = g_stepName && step ? g_stepName(step) : CString();
    pDC->DrawText(name, &rc, DT_SINGLELINE);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
    pDC->SetTextColor(oldText);
}
