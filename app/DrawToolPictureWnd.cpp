#include "app/DrawToolPictureWnd.h"

#include "editor/EditPictureGroupWnd.h"
#include "pictures/EffTool.h"
#include "ui/XMLColorBitmapButton.h"
#include "ui/XMLRadioButton.h"

BEGIN_MESSAGE_MAP(CDrawToolPictureWnd, CToolbarBaseWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
int g_nSelectionMode = 0;
COLORREF g_crDrawing = RGB(0, 0, 0);
} // namespace

int CDrawToolPictureWnd::GetSelectionMode() { return g_nSelectionMode; }
void CDrawToolPictureWnd::SetSelectionMode(int nMode) { g_nSelectionMode = nMode; }
COLORREF CDrawToolPictureWnd::GetDrawingColor() { return g_crDrawing; }
void CDrawToolPictureWnd::SetDrawingColor(COLORREF cr) { g_crDrawing = cr; }

int CDrawToolPictureWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolbarBaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
    UpdateButtons();
    return 0;
}

void CDrawToolPictureWnd::UpdateButtons()
{
    int id = 0;
    switch (CEffTool::GetCurrentToolId()) {
    case 1: id = 5511; break;
    case 4: id = 5512; break;
    case 3: id = g_nSelectionMode == 1 ? 5502 : g_nSelectionMode == 2 ? 5503 : 5501; break;
    default: break;
    }
    if (auto* radio = id ? dynamic_cast<CXMLRadioButton*>(GetDlgItem(id)) : nullptr) {
        radio->Select();
        Invalidate(FALSE);
    }
    if (auto* color = dynamic_cast<CXMLColorBitmapButton*>(GetDlgItem(5515))) {
        color->SetColor(g_crDrawing);
        color->Invalidate(FALSE);
    }
}

void CDrawToolPictureWnd::PostNcDestroy()
{
    if (CEditPictureGroupWnd* group = CEditPictureGroupWnd::GetMainGroup(); group && group->GetToolPalette() == this)
        group->SetToolPalette(nullptr);
    CToolbarBaseWnd::PostNcDestroy();
}
