#include "app/DrawToolWnd.h"

#include "app/MainWnd.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "ui/XMLColorBitmapButton.h"
#include "ui/XMLRadioButton.h"

BEGIN_MESSAGE_MAP(CDrawToolWnd, CToolbarBaseWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CDrawToolWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolbarBaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
    UpdateButtons();
    return 0;
}

void CDrawToolWnd::UpdateButtons()
{
    // Every tool with a button shows it pressed, so the palette never shows a tool that is not
    // the current one; the hand tool, lent while Space is held, keeps the last button.
    const UINT id = CTemplatesView::CommandOfTool(CDrawTool::GetCurrentToolId());
    if (auto* radio = id ? dynamic_cast<CXMLRadioButton*>(GetDlgItem(id)) : nullptr) {
        radio->Select();
        Invalidate(FALSE);
    }
    auto* color = dynamic_cast<CXMLColorBitmapButton*>(GetDlgItem(2514));
    auto* tool = dynamic_cast<CFillColorTool*>(CDrawTool::FindTool(CDrawTool::kFillColorTool));
    if (color && tool) {
        color->SetColor(tool->GetColor());
        color->Invalidate(FALSE);
    }
}

void CDrawToolWnd::PostNcDestroy()
{
    if (CEditTplProjGroupWnd* group = CEditTplProjGroupWnd::GetMainGroup(); group && group->GetDrawToolWnd() == this)
        group->SetDrawToolWnd(nullptr);
    CToolbarBaseWnd::PostNcDestroy();
}
