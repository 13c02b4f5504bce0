/*
 * Mirrors the state of the picture tools in the palette's buttons. The tool classes keep mode and
 * colour, so the static accessors only pass them through; UpdateButtons reads them afresh, first
 * from OnCreate and then whenever the picture group calls the registered function.
 */
#include "app/DrawToolPictureWnd.h"

#include "editor/EditPictureGroupWnd.h"
#include "pictures/EffSelectTool.h"
#include "pictures/EffTool.h"
#include "ui/XMLColorBitmapButton.h"
#include "ui/XMLRadioButton.h"

BEGIN_MESSAGE_MAP(CDrawToolPictureWnd, CToolbarBaseWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CDrawToolPictureWnd::GetSelectionMode()
{
    CEffSelectTool* select = CEffSelectTool::Get();
    return select ? select->GetMode() : 0;
}
void CDrawToolPictureWnd::SetSelectionMode(int nMode)
{
    if (CEffSelectTool* select = CEffSelectTool::Get()) select->SetMode(nMode);
}
COLORREF CDrawToolPictureWnd::GetDrawingColor() { return CEffTool::GetPickedColor(); }
void CDrawToolPictureWnd::SetDrawingColor(COLORREF cr) { CEffTool::SetPickedColor(cr); }

int CDrawToolPictureWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolbarBaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
    // The function gets a plain window pointer, so the cast lets a null or a different palette
    // pass without effect.
    CEditPictureGroupWnd::SetToolButtonsUpdate([](CWnd* palette) {
        if (auto* tools = dynamic_cast<CDrawToolPictureWnd*>(palette)) tools->UpdateButtons();
    });
    UpdateButtons();
    return 0;
}

void CDrawToolPictureWnd::UpdateButtons()
{
    // 0 means that no button matches; the last one pressed then stays as it is.
    int id = 0;
    switch (CEffTool::GetCurrentToolId()) {
    case 1: id = 5511; break;
    case 4: id = 5512; break;
    case 3: {
        CEffSelectTool* select = CEffSelectTool::Get();
        const int mode = select ? select->GetMode() : 0;
        id = !select ? 2501 : mode == 1 ? 5502 : mode == 2 ? 5503 : 5501;
        break;
    }
    default: break;
    }
    if (auto* radio = id ? dynamic_cast<CXMLRadioButton*>(GetDlgItem(id)) : nullptr) {
        radio->Select();
        Invalidate(FALSE);
    }
    if (auto* color = dynamic_cast<CXMLColorBitmapButton*>(GetDlgItem(5515))) {
        color->SetColor(CEffTool::GetPickedColor());
        color->Invalidate(FALSE);
    }
}

void CDrawToolPictureWnd::PostNcDestroy()
{
    // A newer palette may already be registered with the group, so only this one's own entry is
    // cleared.
    if (CEditPictureGroupWnd* group = CEditPictureGroupWnd::GetMainGroup(); group && group->GetToolPalette() == this)
        group->SetToolPalette(nullptr);
    CToolbarBaseWnd::PostNcDestroy();
}
