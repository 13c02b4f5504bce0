// The editing view's deleting of objects, with the removal dialogs.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

// ---- delete ----------------------------------------------------------------------------------

void CTemplatesView::OnEditDelete()
{
    EndGesture();
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    if (!page || !undo) {
        MessageBeep(0xFFFF);
        return;
    }
    // The count picks the route: none offers to remove the page's background or frame, several ask
    // one yes/no question, and a single object may get a dialog of its own.
    const int n = GetSelectedCount();
    if (n == 0) {
        if (!page->HasBackground() && !page->HasFrame()) return;
        // For a page, first stands for the background and second for the frame, in the request as
        // well as in the choice.
        RemoveRequest request{kRemovePage, page->HasBackground(), page->HasFrame()};
        RemoveChoices choice;
        if (!askRemoveChoices(request, choice)) return;
        const bool opened = undo->BeginGroup();
        // A null argument makes the command a removal, which keeps it undoable like setting a new
        // image.
        if (choice.first > 0) undo->AddCommand(new CBackgroundImageCommand(page, nullptr));
        if (choice.second > 0) undo->AddCommand(new CBCFrameCommand(page, nullptr));
        if (opened) undo->EndGroup();
        if (choice.first > 0 || choice.second > 0) Invalidate(TRUE);
        return;
    }
    if (n >= 2) {
        if (AfxMessageBox(IDS_DELETE_OBJECTS, MB_YESNO | MB_ICONQUESTION) == IDYES) DeleteSelectionForCut();
        return;
    }
    CDrawObj* obj = GetFirstSelected();
    // These kinds get a plain yes/no question. IsKindOf also accepts derived classes, so a class
    // derived from one of them never reaches the dialogs below.
    if (obj->IsKindOf(RUNTIME_CLASS(CDrawRect)) || obj->IsKindOf(RUNTIME_CLASS(CDrawGroup)) ||
        obj->IsKindOf(RUNTIME_CLASS(CDrawPoly)) || obj->IsKindOf(RUNTIME_CLASS(CDrawCounter))) {
        if (AfxMessageBox(IDS_DELETE_OBJECT, MB_YESNO | MB_ICONQUESTION) == IDYES) DeleteSelectionForCut();
        return;
    }
    RemoveObjectWithDialog(obj);
}

namespace {

// Shared by all views. While it is null the real dialogs are shown; once set, it answers in their
// place.
CTemplatesView::RemoveChoiceHandler g_removeChoices = nullptr;

} // namespace

void CTemplatesView::SetRemoveChoiceHandler(RemoveChoiceHandler fn) { g_removeChoices = fn; }

// Returns false when the user cancels, and the callers then change nothing. The fields of choice
// count as a yes when above zero.
bool CTemplatesView::askRemoveChoices(const RemoveRequest& request, RemoveChoices& choice)
{
    if (g_removeChoices) return g_removeChoices(request, choice, this);
    choice = RemoveChoices{};
    // Taking the dialog by rvalue reference lets each case below pass a temporary of its own class
    // without slicing it, and the temporary lives until the answers have been read.
    auto run = [&](CRemoveChoiceDlg&& dlg) {
        if (dlg.DoModal() != IDOK) return false;
        if (request.kind == kRemovePage) {
            choice.first = dlg.IsRemoveBackground() ? 1 : 0;
            choice.second = dlg.IsRemoveCardBorder() ? 1 : 0;
        } else {
            choice.first = dlg.GetRemoveStencil();
            choice.second = dlg.GetRemoveFrame();
            choice.object = dlg.IsRemoveObject() ? 1 : 0;
        }
        return true;
    };
    switch (request.kind) {
    case kRemovePage: return run(CRemovePageItemsDlg(request.first, request.second, this));
    case kRemovePicture: return run(CRemovePictureDlg(request.first, request.second, this));
    case kRemoveClipart:
    case kRemoveOutline: return run(CRemoveFramedObjectDlg(request.second, this));
    case kRemoveText: return run(CRemoveTextDlg(request.second, this));
    case kRemoveTable: return run(CRemoveTableDlg(request.second, this));
    case kRemoveUserData: return run(CRemoveUserFieldDlg(request.second, this));
    // An unknown kind is treated like a cancelled dialog.
    default: return false;
    }
}

// Works in three steps: describe what the object has, ask what should go, then record the matching
// commands. In the request, first is the stencil, which only pictures have, and second is the
// frame.
void CTemplatesView::RemoveObjectWithDialog(CDrawObj* pObj)
{
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    if (!page || !undo || !pObj) return;
    RemoveRequest request{};
    if (auto* picture = dynamic_cast<CDrawPicture*>(pObj)) {
        request = {kRemovePicture, picture->HasPictureStencil(), picture->HasPictureFrame()};
    } else if (auto* clipart = dynamic_cast<CDrawClipart*>(pObj)) {
        request = {kRemoveClipart, false, clipart->HasClipartFrame()};
    } else if (pObj->IsKindOf(RUNTIME_CLASS(CDrawOutline))) {
        request = {kRemoveOutline, false, pObj->HasFrame()};
    } else if (pObj->IsKindOf(RUNTIME_CLASS(CDrawText))) {
        request = {kRemoveText, false, pObj->HasFrame()};
    } else if (pObj->IsKindOf(RUNTIME_CLASS(CDrawTable))) {
        request = {kRemoveTable, false, pObj->HasFrame()};
    } else if (pObj->IsKindOf(RUNTIME_CLASS(CDrawUserData))) {
        request = {kRemoveUserData, false, pObj->HasFrame()};
    } else {
        // Objects of other kinds are left alone, without a question or a beep.
        return;
    }
    RemoveChoices choice;
    if (!askRemoveChoices(request, choice)) return;
    // The object is unselected first, so the selection does not keep one that has left the page,
    // and its area is invalidated while it is still there.
    auto removeObject = [&] {
        undo->AddCommand(new CUnselectCommand(pObj, true));
        InvalidateObject(pObj);
        undo->AddCommand(new CDeleteObjectCommand(page, pObj));
    };
    // Pictures pass false because their case repaints once at the end, after both frame and
    // stencil have been dealt with.
    auto removeFrame = [&](bool bInvalidate) {
        undo->AddCommand(new CFrameCommand(pObj, nullptr));
        if (bInvalidate) InvalidateObject(pObj);
    };
    switch (request.kind) {
    case kRemovePicture: {
        const bool opened = undo->BeginGroup();
        // Removing the object overrides the other answers, so no frame or stencil commands are
        // recorded along with it.
        if (choice.object > 0) {
            removeObject();
        } else {
            // The answer counts only if the picture had a frame when asked, so no command is
            // recorded for removing nothing; the stencil is treated alike.
            if (choice.second > 0 && request.second) removeFrame(false);
            if (choice.first > 0 && request.first) undo->AddCommand(new CStencilCommand(pObj, nullptr));
        }
        if (opened) undo->EndGroup();
        if (choice.object <= 0) InvalidateObject(pObj);
        break;
    }
    // The group is opened only for removing the object, which takes two commands. Removing the
    // frame is a single command and needs none.
    case kRemoveClipart:
        if (choice.object > 0) {
            const bool opened = undo->BeginGroup();
            removeObject();
            if (opened) undo->EndGroup();
        } else if (choice.second > 0) {
            removeFrame(true);
        }
        break;
    case kRemoveOutline:
    case kRemoveText: {
        const bool opened = undo->BeginGroup();
        if (choice.object > 0)
            removeObject();
        else if (choice.second > 0)
            removeFrame(true);
        if (opened) undo->EndGroup();
        break;
    }
    default: {
        // Tables and user fields are deselected also when only their frame goes.
        const bool opened = undo->BeginGroup();
        // Done here for both outcomes, which is why the branch below deletes directly instead of
        // calling removeObject, which would unselect the object a second time.
        undo->AddCommand(new CUnselectCommand(pObj, true));
        if (choice.object > 0) {
            // A crossword table goes with its crossword and the other table.
            CDrawObjList unit;
            unit.AddTail(pObj);
            CDrawCrosswords::AddUnitMembers(unit);
            for (POSITION u = unit.GetHeadPosition(); u;) {
                CDrawObj* member = unit.GetNext(u);
                InvalidateObject(member);
                undo->AddCommand(new CDeleteObjectCommand(page, member));
            }
        } else if (choice.second > 0) {
            removeFrame(true);
        }
        if (opened) undo->EndGroup();
        break;
    }
    }
}
