/*
 * Keeps the picture editor's tools in one list, remembers which is current, and supplies the mouse
 * behaviour the tools fall back on. Each tool adds itself to the list on construction and leaves
 * it on destruction, so lookup by id and cursor loading walk that list. Mouse events arrive with
 * the view; the base turns their points into picture pixels and notes position and colour under
 * the mouse in statics shared by the tools.
 */
#include "pictures/EffTool.h"

#include "editor/EditPictureGroupWnd.h"
#include "editor/PictureView.h"
#include "pictures/EffBrushTool.h"
#include "pictures/EffCloneTool.h"
#include "pictures/EffHandTool.h"
#include "pictures/EffLightenTool.h"
#include "pictures/EffPipetteTool.h"
#include "pictures/EffPointerTool.h"
#include "pictures/EffProject.h"
#include "pictures/EffQuickHandTool.h"
#include "pictures/EffSelectTool.h"
#include "pictures/EffZoomTool.h"
#include "platform/user/WinUser.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<CEffTool*>& toolList()
{
    // Created while the first tool is being constructed, so it is destroyed after the static tools
    // and their destructors can still use it.
    static std::vector<CEffTool*> tools; // not owned: each tool leaves the list when it goes
    return tools;
}
} // namespace

int CEffTool::s_nCurrentId = CEffTool::kPointerTool;
COLORREF CEffTool::s_crPicked = RGB(0, 0, 0);
COLORREF CEffTool::s_crPointer = RGB(0, 0, 0);
CPoint CEffTool::s_ptPointer(0, 0);

CEffTool::CEffTool(int nId) : m_nId(nId) { toolList().push_back(this); }

CEffTool::~CEffTool()
{
    auto& tools = toolList();
    tools.erase(std::remove(tools.begin(), tools.end(), this), tools.end());
}

CEffTool* CEffTool::FindTool(int nId)
{
    for (CEffTool* t : toolList())
        if (t->m_nId == nId) return t;
    return nullptr;
}

void CEffTool::SelectTool(int nId)
{
    // Set before Activate, so the tool already counts as current there; an id no tool has is
    // stored all the same.
    s_nCurrentId = nId;
    if (CEffTool* tool = FindTool(nId)) tool->Activate();
    if (CEditPictureGroupWnd* group = CEditPictureGroupWnd::GetMainGroup()) group->UpdateToolButtons();
}

void CEffTool::InitTools()
{
    // The order of the tools' cursor loading does not matter; each loads its own once.
    for (CEffTool* t : toolList()) t->InitTool();
}

void CEffTool::Activate() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

HCURSOR CEffTool::GetCursor() { return ::LoadCursor(nullptr, IDC_CROSS); }

void CEffTool::OnLButtonDown(CPictureView* pView, UINT, CPoint)
{
    if (pView && pView->GetSafeHwnd()) pView->SetCapture();
}

void CEffTool::OnLButtonUp(CPictureView*, UINT, CPoint)
{
    if (::GetCapture()) ::ReleaseCapture();
}

void CEffTool::OnMouseMove(CPictureView* pView, UINT, CPoint point)
{
    CEffProject* project = Project(pView);
    if (!project) return;
    const CPoint p = ToPicture(pView, point);
    const CSize size = project->GetSize();
    // Outside the picture the last position and colour stay as they were.
    if (p.x >= 0 && p.y >= 0 && p.x < size.cx && p.y < size.cy) {
        s_ptPointer = p;
        s_crPointer = project->GetPixelColor(p);
    }
}

CEffProject* CEffTool::Project(CPictureView* pView) { return pView ? pView->GetProject() : nullptr; }

CPoint CEffTool::ToPicture(CPictureView* pView, CPoint logical)
{
    pView->ClientToDoc(logical);
    return logical;
}

void CEffTool::RepaintSquare(CPictureView* pView, CPoint logical)
{
    if (!pView->GetSafeHwnd()) return;
    // The brush's square of picture pixels, on the window at the view's zoom.
    const CPoint p = ToPicture(pView, logical);
    // At pixel (50, 40) this is 45 to 55 by 35 to 45; the window rectangle then loses the scroll
    // offset and grows by one pixel on each side.
    CRect rc(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
    pView->DocToClient(rc);
    const CPoint scroll = pView->GetScrollPosition();
    rc.OffsetRect(-scroll.x, -scroll.y);
    rc.InflateRect(1, 1);
    pView->InvalidateRect(&rc, FALSE);
    pView->UpdateWindow();
}

// The tools live for the whole run, made in the order of the tool list.
namespace {
CEffQuickHandTool g_quickHandTool;
CEffSelectTool g_selectTool;
CEffZoomTool g_zoomTool;
CEffPointerTool g_pointerTool;
CEffBrushTool g_brushTool;
CEffCloneTool g_cloneTool;
CEffPipetteTool g_pipetteTool;
CEffHandTool g_handTool;
CEffLightenTool g_lightenTool;
} // namespace
