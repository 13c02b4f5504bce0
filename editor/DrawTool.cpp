/*
 * Keeps the list of tools and the current tool's id, and supplies the mouse and key behaviour that
 * tools fall back on. Constructing a tool puts it in the list, and the static g_programTools at
 * the end constructs the program's whole set. A change of tool goes through SetCurrentToolId,
 * which tells the old tool and then the hook. Arrow keys work in two phases: key-down moves track
 * rectangles only, and key-up turns them into undo commands.
 */
#include "editor/DrawTool.h"

#include "drawing/DrawObj.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/WinUser.h"
#include "ui/XMLUIManager.h"
#include "undo/ChangePositionCommand.h"
#include "undo/UndoManager.h"

#include <algorithm>
#include <vector>

namespace {

// A function-local static, so the list exists as soon as the first tool's constructor asks for it,
// whatever the order of static initialisation. It is complete before that constructor ends, so it
// also outlives static tools, whose destructors still take themselves out of it.
std::vector<CDrawTool*>& toolList()
{
    static std::vector<CDrawTool*> list = [] {
        std::vector<CDrawTool*> l;
        l.reserve(20);
        return l;
    }();
    return list;
}

int g_nCurrentToolId = CDrawTool::kSelectTool;
CDrawTool::ToolChangedHook g_toolChanged = nullptr;

// False as well when there is no UI manager.
bool uiModeIs(int nMode)
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    return ui && ui->GetMode() == nMode;
}

} // namespace

CPoint CDrawTool::s_pressPoint{-1000, -1000};
UINT CDrawTool::s_nPressFlags = 0;
CPoint CDrawTool::s_lastPoint{-1000, -1000};
int CDrawTool::s_nDragHandle = 0;
CPoint CDrawTool::s_dragPoint{0, 0};

CDrawTool::CDrawTool(int nId) : m_nId(nId) { toolList().push_back(this); }

CDrawTool::~CDrawTool() { RemoveTool(this); }

void CDrawTool::RemoveTool(CDrawTool* pTool)
{
    auto& list = toolList();
    list.erase(std::remove(list.begin(), list.end(), pTool), list.end());
}

void CDrawTool::AddTool(CDrawTool* pTool)
{
    // Removing first keeps a tool from being listed twice; a tool already in the list moves to the
    // end.
    RemoveTool(pTool);
    toolList().push_back(pTool);
}

CDrawTool* CDrawTool::FindTool(int nId)
{
    for (CDrawTool* tool : toolList())
        if (tool->GetId() == nId) return tool;
    return nullptr;
}

int CDrawTool::GetCurrentToolId() { return g_nCurrentToolId; }

void CDrawTool::SetCurrentToolId(int nId)
{
    if (nId == g_nCurrentToolId) return;
    CDrawTool* old = FindTool(g_nCurrentToolId);
    // The new id is stored before OnDeactivate, so the old tool already sees its successor as
    // current, and a nested call with the same id returns at once. The hook runs last. An id
    // without a tool in the list is accepted too.
    g_nCurrentToolId = nId;
    if (old) old->OnDeactivate();
    NotifyToolChanged();
}

CDrawTool::ToolChangedHook CDrawTool::SetToolChangedHook(ToolChangedHook fn)
{
    ToolChangedHook before = g_toolChanged;
    g_toolChanged = fn;
    return before;
}

void CDrawTool::NotifyToolChanged()
{
    if (g_toolChanged) g_toolChanged();
}

void CDrawTool::LoadAllCursors()
{
    for (int id : {kFillColorTool, kEraserTool, kPipetteTool, kHandTool, kZoomTool})
        if (CDrawTool* tool = FindTool(id)) tool->LoadCursors();
}

HCURSOR CDrawTool::LoadProgramCursor(LPCSTR lpszName)
{
    // Falls back to the system arrow when the program has no such cursor resource, so a missing
    // resource does not leave the tool with a null cursor.
    HCURSOR cursor = ::LoadCursor(AfxGetInstanceHandle(), lpszName);
    return cursor ? cursor : ::LoadCursor(nullptr, IDC_ARROW);
}

// ---- base behaviour --------------------------------------------------------------------------

void CDrawTool::ApplyCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

HCURSOR CDrawTool::GetCursor() { return ::LoadCursor(nullptr, IDC_CROSS); }

void CDrawTool::OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point)
{
    if (pView && pView->GetSafeHwnd()) pView->SetCapture();
    s_nPressFlags = nFlags;
    s_pressPoint = point;
    s_lastPoint = point;
}

void CDrawTool::OnLButtonDblClk(CTemplatesView*, UINT, const CPoint&) {}

void CDrawTool::OnLButtonUp(CTemplatesView*, UINT, const CPoint& point)
{
    ::ReleaseCapture();
    // The press point is the one OnLButtonDown stored, so a tool that overrides the press without
    // calling the base leaves an older point to compare with here.
    if (point == s_pressPoint || g_nCurrentToolId == kTextTool) SetCurrentToolId(kSelectTool);
}

void CDrawTool::OnMouseMove(CTemplatesView*, UINT, const CPoint& point)
{
    s_lastPoint = point;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CDrawTool::OnCancel() { SetCurrentToolId(kSelectTool); }

void CDrawTool::EndGesture(CTemplatesView*) { ::ReleaseCapture(); }

// GetKeyState sets the high bit while a key is down and the lowest bit while it is toggled. The
// mask drops the toggle bit: a result of 1, toggled but up, gives 0 and counts as not held.
bool CDrawTool::IsKeyHeld(int nVirtKey) { return (::GetKeyState(nVirtKey) & 0xFFFE) != 0; }

// ---- editing keys ----------------------------------------------------------------------------

void CDrawTool::TrackSelectionBy(CTemplatesView* pView, int dx, int dy, bool bResize)
{
    // Only the track rectangles change here; nothing reaches the undo manager until
    // CommitKeyTracks. Each call starts from the current track rectangle, not from a remembered
    // start.
    CDrawObjList& selection = pView->GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = selection.GetNext(pos);
        if (obj->IsLocked()) continue;
        CRect r = obj->GetTrackRect();
        if (bResize) {
            // The size is tested on a normalised copy, while the edges of the original move, so an
            // inverted rectangle keeps its orientation. Only the direction being changed counts:
            // an object of height 0 can still be widened, but a change of its height is skipped.
            CRect n = r;
            n.NormalizeRect();
            if (dx != 0 && n.Width() <= 0) continue;
            if (dy != 0 && n.Height() <= 0) continue;
            r.right += dx;
            r.bottom += dy;
        } else {
            r.OffsetRect(dx, dy);
        }
        obj->TrackTo(r, pView);
        obj->SetTrackingShown(true);
    }
}

void CDrawTool::CommitKeyTracks(CTemplatesView* pView)
{
    CUndoManager* undo = pView->GetUndoManager();
    CDrawObjList& selection = pView->GetSelection();
    if (!undo || selection.IsEmpty()) return;
    // BeginGroup tells whether this call opened the group; only then is it closed below, so an
    // enclosing group stays open for its owner.
    const bool opened = undo->BeginGroup();
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = selection.GetNext(pos);
        if (obj->IsTrackingShown()) {
            obj->DrawTracking(pView);
            obj->SetTrackingShown(false);
        }
        // Invalidated before its command is added and again after the group, so that both the
        // place before and the place after get repainted.
        pView->InvalidateObject(obj);
        const CRect r = obj->GetTrackRect();
        undo->AddCommand(new CChangePositionCommand(obj, r.left, r.top, r.right, r.bottom));
    }
    if (opened) undo->EndGroup();
    for (POSITION pos = selection.GetHeadPosition(); pos;) pView->InvalidateObject(selection.GetNext(pos));
}

void CDrawTool::OnKeyDown(CTemplatesView* pView, UINT nChar, UINT nRepCnt, UINT)
{
    if (!pView) return;
    const bool shift = IsKeyHeld(VK_SHIFT), control = IsKeyHeld(VK_CONTROL);
    const bool pictureMode = uiModeIs(6);
    switch (nChar) {
    case VK_ESCAPE: SetCurrentToolId(kSelectTool); break;
    case VK_SPACE: pView->BeginHandTool(nRepCnt); break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        // Exactly one of the two is non-zero. Shift is tested first and wins over Control:
        // Shift+Right moves by (5, 0), Ctrl+Right moves the right edge by 1, and Right alone moves
        // the object by 1.
        const int sx = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : 0;
        const int sy = nChar == VK_UP ? -1 : nChar == VK_DOWN ? 1 : 0;
        if (shift)
            TrackSelectionBy(pView, 5 * sx, 5 * sy, false);
        else if (control)
            TrackSelectionBy(pView, sx, sy, true);
        else
            TrackSelectionBy(pView, sx, sy, false);
        break;
    }
    case VK_INSERT:
        // The combination comes first, since either single test would also match it. Copy must
        // precede paste, so that the selection itself is what gets pasted.
        if (shift && control) {
            pView->OnEditCopy();
            pView->OnEditPaste();
        } else if (shift) {
            pView->OnEditPaste();
        } else if (control) {
            pView->OnEditCopy();
        }
        break;
    case VK_DELETE:
        if (shift) {
            // In UI mode 6 Shift+Delete does nothing; it does not fall through to a plain delete.
            if (!pictureMode) pView->OnEditCut();
        } else {
            pView->OnEditDelete();
        }
        break;
    case 'A':
        if (control && !pictureMode) pView->SelectAll();
        break;
    case 'C':
        if (control) pView->OnEditCopy();
        break;
    case 'V':
        if (control) pView->OnEditPaste();
        break;
    case 'X':
        if (control) pView->OnEditCut();
        break;
    case 'Y':
        if (control) pView->Redo();
        break;
    case 'Z':
        if (control) pView->Undo();
        break;
    case VK_ADD:
    case VK_OEM_PLUS:
        if (control) pView->ZoomIn();
        break;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        if (control) pView->ZoomOut();
        break;
    case VK_F2:
        MessageBeep(0xFFFFFFFF);
        // The callback may be unset, in which case F2 only beeps.
        if (const auto& show = CEditTplProjGroupWnd::GetShell().showVideoTips) show();
        break;
    default: break;
    }
}

void CDrawTool::OnKeyUp(CTemplatesView* pView, UINT nChar, UINT, UINT)
{
    if (!pView) return;
    switch (nChar) {
    case VK_SPACE: pView->EndHandTool(); break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    // Auto-repeat sends many key-downs but one key-up, so holding an arrow key ends in a single
    // commit.
    case VK_DOWN: CommitKeyTracks(pView); break;
    default: break;
    }
}

// ---- the tools of the program, made in the order of their ids ---------------------------------

#include "editor/EraserTool.h"
#include "editor/FolderListTool.h"
#include "editor/HandTool.h"
#include "editor/MonthTool.h"
#include "editor/PipetteTool.h"
#include "editor/PlayListTool.h"
#include "editor/PolyTool.h"
#include "editor/RectTool.h"
#include "editor/RoundTextTool.h"
#include "editor/SelectTool.h"
#include "editor/TableTool.h"
#include "editor/TextTool.h"
#include "editor/WeekTool.h"
#include "editor/ZoomTool.h"

namespace {

// Members are constructed in declaration order, and each enters the list at that moment, so the
// order here is the list order: select (1), line (2), up to week (18). FindTool returns the first
// match, so ids must stay distinct. The tools live until the program ends and are reached by id
// through the list.
struct ProgramTools
{
    CSelectTool select;
    CRectTool line{CDrawTool::kLineTool}, rect{CDrawTool::kRectTool}, roundRect{CDrawTool::kRoundRectTool},
        ellipse{CDrawTool::kEllipseTool};
    CPolyTool poly;
    CTextTool text;
    CTableTool table;
    CRoundTextTool roundText;
    CFillColorTool fillColor;
    CEraserTool eraser;
    CPipetteTool pipette;
    CHandTool hand;
    CZoomTool zoom;
    CPlayListTool playList;
    CFolderListTool folderList;
    CMonthTool month;
    CWeekTool week;
} g_programTools;

} // namespace
