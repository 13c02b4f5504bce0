// The editing view's undo and object commands: flip, contour, effects, grouping.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

// ---- undo, redo and object commands ----------------------------------------------------------

namespace {

// A move through the history with the gesture ended first and the selection replayed, not
// recorded anew.
template <class Move> void replay(CTemplatesView* pView, bool& bReplaying, Move move)
{
    // Comes before the history moves, as a tool in the middle of a drag may hold objects that the
    // move takes away.
    pView->EndGesture();
    CUndoManager* undo = pView->GetUndoManager();
    if (!undo) return;
    // Refers to the view's m_bReplaying and is set just for the move, so selection changes made by
    // replayed commands can be told from the user's own.
    bReplaying = true;
    move(undo);
    bReplaying = false;
    // Repaints the whole view, since the commands replayed may touch objects anywhere on the page.
    if (pView->GetSafeHwnd()) pView->Invalidate(TRUE);
}

} // namespace

void CTemplatesView::Undo()
{
    replay(this, m_bReplaying, [](CUndoManager* undo) {
        // Asked only after replay has ended the gesture, so a step that this adds to the history
        // is the one taken back.
        if (undo->CanUndo()) undo->Undo(1);
    });
}

void CTemplatesView::Redo()
{
    replay(this, m_bReplaying, [](CUndoManager* undo) {
        if (undo->CanRedo()) undo->Redo(1);
    });
}

void CTemplatesView::UndoUntil(CCommand* pTarget)
{
    replay(this, m_bReplaying, [pTarget](CUndoManager* undo) { undo->UndoUntil(pTarget); });
}

void CTemplatesView::RedoUntil(CCommand* pTarget)
{
    replay(this, m_bReplaying, [pTarget](CUndoManager* undo) { undo->RedoUntil(pTarget); });
}

namespace {

// Looks at the first selected object alone. An empty selection gives null without a sound; an
// object of another class gives null with a beep.
CDrawOutline* firstOutlineOrBeep(CTemplatesView* pView)
{
    CDrawObj* first = pView->GetFirstSelected();
    if (!first) return nullptr;
    auto* outline = dynamic_cast<CDrawOutline*>(first);
    if (!outline) MessageBeep(0xFFFFFFFF);
    return outline;
}

} // namespace

void CTemplatesView::OnFlipHorizontal()
{
    CDrawOutline* outline = firstOutlineOrBeep(this);
    CUndoManager* undo = GetUndoManager();
    if (!outline || !undo) return;
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // The second argument is the direction: 0 here, 1 in OnFlipVertical.
    undo->AddCommand(new CFlipOutlineCommand(outline, 0));
    InvalidateObject(outline);
    ::SetCursor(old);
}

void CTemplatesView::OnFlipVertical()
{
    CDrawOutline* outline = firstOutlineOrBeep(this);
    CUndoManager* undo = GetUndoManager();
    if (!outline || !undo) return;
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    undo->AddCommand(new CFlipOutlineCommand(outline, 1));
    InvalidateObject(outline);
    ::SetCursor(old);
}

void CTemplatesView::OnContourOnly()
{
    CDrawOutline* outline = firstOutlineOrBeep(this);
    CUndoManager* undo = GetUndoManager();
    if (!outline || !undo) return;
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // The new state is worked out now and handed over as a value, the opposite of what the outline
    // shows at this moment.
    undo->AddCommand(new COutlineDrawOnlyCommand(outline, !outline->IsContourOnly()));
    InvalidateObject(outline);
    ::SetCursor(old);
}

void CTemplatesView::OnUpdateContourOnly(CCmdUI* pCmdUI)
{
    // Enabled for one selected object of any class, while the check mark needs an outline. On
    // another object the command just beeps.
    pCmdUI->Enable(GetSelectedCount() == 1);
    auto* outline = GetSelectedCount() == 1 ? dynamic_cast<CDrawOutline*>(GetFirstSelected()) : nullptr;
    pCmdUI->SetCheck(outline && outline->IsContourOnly() ? 1 : 0);
}

void CTemplatesView::OnFixPosition()
{
    // Acts on the last object selected, unlike the flip commands, which take the first.
    CDrawObj* last = GetLastSelected();
    if (!last) return;
    last->SetLocked(!last->IsLocked());
    // No undo step, but the project has changed.
    SetModified();
    InvalidateObject(last);
}

void CTemplatesView::OnResetEffects()
{
    CDrawObj* first = GetFirstSelected();
    CUndoManager* undo = GetUndoManager();
    if (!first || !undo) return;
    auto* picture = dynamic_cast<CDrawPicture*>(first);
    if (!picture) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    // A picture without effects needs no change, so no empty step enters the history.
    if (picture->GetEffects().GetSize() == 0) return;
    CPicture* source = picture->GetPicture();
    // The command gets a copy of the picture's info, or null when the picture has no source or the
    // source has no info.
    CPictureInfo* info = source && source->GetPictureInfo() ? source->GetPictureInfo()->Clone() : nullptr;
    undo->AddCommand(new CEffectsCommand(picture, CEffectArray(), info));
    InvalidateObject(picture);
}

void CTemplatesView::OnPhotoEffects()
{
    // SendMessage returns only after the main window has handled the command.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, kCmdPhotoEffects, 0);
}

void CTemplatesView::OnResetBackgroundEffects()
{
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, kCmdResetBackgroundEffects, 0);
}

void CTemplatesView::GroupSelection()
{
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    // A group needs at least two objects.
    if (GetSelectedCount() < 2 || !page || !undo) {
        MessageBeep(0xFFFF);
        return;
    }
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        if (m_selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
            // One polygon refuses the whole command; it is not merely left out. Only the selected
            // objects themselves are tested, not the members of a selected group.
            AfxMessageBox(IDS_GROUP_NO_POLYGONS, MB_OK | MB_ICONSTOP);
            return;
        }
    CDrawObjList members;
    CDrawObjList& objects = page->GetObjectList();
    // Goes through the page's list and not the selection, so the members keep their order on the
    // page. With A, B and C on the page and C then A selected, the group gets A, C.
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        if (IsSelected(obj)) members.AddTail(obj);
    }
    auto* group = new CDrawGroup(members);
    if (!group->IsTrackSizeValid()) {
        // The members still belong to the page, so the group is emptied before it is deleted.
        group->RemoveAllObjects();
        delete group;
        return;
    }
    // Tells whether this call opened the undo group. Only then is it closed below; inside a group
    // already open, the steps join that one.
    const bool opened = undo->BeginGroup();
    // The members are deselected before they go into the group, within the same undo step, and the
    // group is selected after it.
    SelectNone(false);
    undo->AddCommand(new CGroupObjectsCommand(page, group, members));
    undo->AddCommand(new CSelectCommand(group, false));
    if (opened) undo->EndGroup();
    InvalidateObject(group);
}

void CTemplatesView::UngroupSelection()
{
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    // Ungrouping takes exactly one selected object, and it must be a group.
    auto* group = GetSelectedCount() == 1 ? dynamic_cast<CDrawGroup*>(GetFirstSelected()) : nullptr;
    if (!group || !page || !undo) {
        MessageBeep(0xFFFF);
        return;
    }
    const bool opened = undo->BeginGroup();
    // The group is deselected before the next command takes it apart, so the selection does not
    // keep an object that has left the page.
    SelectNone(false);
    undo->AddCommand(new CUngroupObjectsCommand(page, group));
    if (opened) undo->EndGroup();
    Invalidate(TRUE);
}

void CTemplatesView::OnBackgroundEffects()
{
    // If this view is itself the main window, the message would come straight back here, so it is
    // not sent.
    if (CWnd* main = AfxGetMainWnd(); main && main != this) main->SendMessage(WM_COMMAND, ID_BACKGROUND_EFFECTS);
}
