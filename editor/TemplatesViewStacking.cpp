// The editing view's stacking order and context menu.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

#include "core/RectFunctions.h"

// ---- stacking order --------------------------------------------------------------------------

void CTemplatesView::OnBackOneLevel() { MoveInStack(int(StackMove::backOne)); }

void CTemplatesView::OnForwardOneLevel() { MoveInStack(int(StackMove::forwardOne)); }

void CTemplatesView::OnSendToBack() { MoveInStack(int(StackMove::toBack)); }

void CTemplatesView::OnBringToFront() { MoveInStack(int(StackMove::toFront)); }

// Moves exactly one object; none or several are refused with a beep. The target is worked out from
// the object's current index and the number of objects on the page. A negative target means there
// is no move to make, and no command is recorded.
void CTemplatesView::MoveInStack(int nMove)
{
    if (GetSelectedCount() != 1) {
        RefuseBeep();
        return;
    }
    CDrawObj* obj = GetFirstSelected();
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    if (!page || !undo) return;
    const int target =
        StackingTarget(StackMove(nMove), page->IndexOfObject(obj), int(page->GetObjectList().GetCount()));
    if (target < 0) return;
    undo->AddCommand(new CChangeZOrderCommand(page, obj, target));
    InvalidateObject(obj);
}

// ---- context menu ----------------------------------------------------------------------------

int CTemplatesView::ContextMenuFor(CDrawObj* pObj)
{
    // Round text has a menu of its own, while a plain text matches none of these tests and gets
    // the general object menu.
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawPicture))) return IDR_CONTEXT_PICTURE;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawRoundText))) return IDR_CONTEXT_ROUNDTEXT;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawOutline))) return IDR_CONTEXT_OUTLINE;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawClipart))) return IDR_CONTEXT_CLIPART;
    return IDR_CONTEXT_OBJECT;
}

void CTemplatesView::OnContextMenu(CWnd*, CPoint point)
{
    if (!GetProject()) return;
    if (CDrawTool::GetCurrentToolId() == 10) return; // the fill colour tool takes the right button
    CUndoManager* undo = GetUndoManager();
    // Windows sends -1, -1 when the menu is opened from the keyboard.
    const bool fromKeys = point.x == -1 && point.y == -1;
    int menuId = 0;
    CDrawObj* hit = nullptr;
    // With several objects selected hit stays null, so the check marks further down are left
    // alone.
    if (GetSelectedCount() > 1) {
        menuId = IsTextOnlySelection() ? IDR_CONTEXT_TEXTS : IDR_CONTEXT_SEVERAL;
    } else if (fromKeys) {
        // The keys name no point: the selection stays and its menu opens.
        hit = GetFirstSelected();
        menuId = hit ? ContextMenuFor(hit) : IDR_CONTEXT_PAGE;
    } else {
        CPoint p = point;
        ScreenToClient(&p);
        ClientToLogical(p);
        p.Offset(-m_margins.left, -m_margins.top);
        CXmlPage* page = GetPage();
        hit = page ? page->HitTest(p) : nullptr;
        if (hit) {
            // A click on a selected object keeps the selection. Otherwise the object replaces it,
            // with both steps in one history group.
            if (!IsSelected(hit) && undo) {
                const bool opened = undo->BeginGroup();
                SelectNone(false);
                undo->AddCommand(new CSelectCommand(hit, false));
                if (opened) undo->EndGroup();
            }
            // Paints the new selection now, before the popup takes over the input.
            UpdateWindow();
            menuId = ContextMenuFor(hit);
        } else {
            SelectNone(false);
            menuId = IDR_CONTEXT_PAGE;
        }
    }
    CMenu menu;
    if (!menu.LoadMenu(menuId)) return;
    // The popup belongs to menu, so it may be used only while that local object exists.
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    if (hit && hit->IsLocked()) popup->CheckMenuItem(ID_OBJECT_FIX_POSITION, MF_CHECKED);
    if (auto* outline = dynamic_cast<CDrawOutline*>(hit); outline && outline->IsContourOnly())
        popup->CheckMenuItem(ID_CONTOUR_ONLY, MF_CHECKED);
    PrepareFormatMenu(popup);
    if (fromKeys) point = SelectionMenuPoint();
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Finds a screen point for a menu opened from the keyboard, based on the part of the window the
// selection covers. Each rotated rectangle gets the margins added, is converted to client
// coordinates and joined to the rest.
CPoint CTemplatesView::SelectionMenuPoint()
{
    CRect client;
    GetClientRect(&client);
    CRect around;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        CRect b = m_selection.GetNext(pos)->GetRotatedPositionRect();
        b.NormalizeRect();
        b.OffsetRect(m_margins.left, m_margins.top);
        LogicalToClient(b);
        b.NormalizeRect();
        // UnionRect ignores empty rectangles, so a flat line at y 40 would be lost; inflated, it
        // spans 39 to 41.
        b.InflateRect(1, 1); // a line has no height
        around.UnionRect(around, b);
    }
    CPoint p = ShownMiddle(around, client);
    ClientToScreen(&p);
    return p;
}

void CTemplatesView::OnContextCut() { OnEditCut(); }

void CTemplatesView::OnContextCopy() { OnEditCopy(); }

void CTemplatesView::OnContextDelete() { OnEditDelete(); }
