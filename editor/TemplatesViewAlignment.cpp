// The editing view's alignment, centring and same-size commands.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

namespace {

// ---- same size, pages, grid spacing ----------------------------------------------------------



enum { kSameHeight = 1, kSameWidth = 2 };

// Gives the other selected objects the height, the width or both of the object at the tail of the
// selection. nWhat is a bit mask, so both flags together make the same size. Left and top stay
// where they are; the right and bottom edges move.
void makeSame(CTemplatesView* pView, int nWhat)
{
    CDrawObjList& selection = pView->GetSelection();
    CUndoManager* undo = pView->GetUndoManager();
    if (selection.GetCount() < 2 || !undo) {
        MessageBeep(0xFFFF);
        return;
    }
    // Both scans finish before anything is changed, so one polygon or group anywhere in the
    // selection refuses the command as a whole and leaves no object resized.
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
            AfxMessageBox(IDS_SAME_SIZE_NO_POLYGONS, MB_OK);
            return;
        }
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CDrawGroup))) {
            AfxMessageBox(IDS_SAME_SIZE_NO_GROUPS, MB_OK);
            return;
        }
    // Normalised because a position may have its edges swapped, which would otherwise give a
    // negative W or H and upset the sign choice below.
    const CRect ref = NormalizedRect(selection.GetTail()->GetPosition());
    const int W = ref.Width(), H = ref.Height();
    // EndGroup is called only if this BeginGroup returned true, so a group that could not be
    // opened here is not closed here either.
    const bool opened = undo->BeginGroup();
    POSITION pos = selection.GetTailPosition();
    // Steps past the tail, which is the reference itself. The count check above guarantees at
    // least one object before it.
    selection.GetPrev(pos);
    while (pos) {
        CDrawObj* obj = selection.GetPrev(pos);
        pView->InvalidateObject(obj);
        CRect r = obj->GetPosition();
        // Keeps a flipped object flipped: with H = 50, top 100 and bottom 160 give bottom 150,
        // while top 100 and bottom 40 give bottom 50. Equal edges take the second branch.
        if (nWhat & kSameHeight) r.bottom = r.bottom > r.top ? r.top + H : r.top - H;
        if (nWhat & kSameWidth) r.right = r.right > r.left ? r.left + W : r.left - W;
        undo->AddCommand(new CChangePositionCommand(obj, r.left, r.top, r.right, r.bottom));
    }
    if (opened) undo->EndGroup();
    // A second pass once the position commands are in, as pictures and clipart hold display data
    // that depends on their size. It also repaints where the objects now are; the earlier
    // invalidation came before the change.
    for (POSITION p = selection.GetHeadPosition(); p;) {
        CDrawObj* obj = selection.GetNext(p);
        if (auto* picture = dynamic_cast<CDrawPicture*>(obj))
            picture->RefreshDisplayDib(true);
        else if (auto* clipart = dynamic_cast<CDrawClipart*>(obj))
            clipart->UpdateFrameLayout();
        pView->InvalidateObject(obj);
    }
}

} // namespace

void CTemplatesView::MakeSameHeight() { makeSame(this, kSameHeight); }

void CTemplatesView::MakeSameWidth() { makeSame(this, kSameWidth); }

void CTemplatesView::MakeSameSize() { makeSame(this, kSameHeight | kSameWidth); }

namespace {

// ---- selection commands


// The font a text-bearing object carries; false for other objects.
bool FontOf(CDrawObj* pObj, LOGFONT& lf)
{
    if (auto* text = dynamic_cast<CDrawText*>(pObj)) {
        // A text object without its inner text has no font to give, so it is treated like an
        // object of another kind.
        if (!text->GetTextObject()) return false;
        lf = *text->GetLogFont();
    } else if (auto* field = dynamic_cast<CDrawUserData*>(pObj)) {
        lf = *field->GetLogFont();
    } else if (auto* counter = dynamic_cast<CDrawCounter*>(pObj)) {
        lf = counter->GetLogFont();
    } else {
        return false;
    }
    return true;
}

// The counterpart of FontOf, accepting the same three kinds of object. A false result means
// nothing was set, and OnSameFontSize then passes over the object.
bool SetFontOf(CDrawObj* pObj, const LOGFONT& lf)
{
    if (auto* text = dynamic_cast<CDrawText*>(pObj)) {
        if (!text->GetTextObject()) return false;
        text->SetLogFont(&lf);
    } else if (auto* field = dynamic_cast<CDrawUserData*>(pObj)) {
        field->GetTextInfo().SetLogFont(&lf);
    } else if (auto* counter = dynamic_cast<CDrawCounter*>(pObj)) {
        counter->SetLogFont(lf);
    } else {
        return false;
    }
    return true;
}

// The size in pixels of the picture an object keeps the aspect ratio of; false when it has none.
bool AspectPictureOf(CDrawObj* pObj, int& w, int& h)
{
    // Photos are handled apart because they hold a CPicture, while clipart and outlines share the
    // CPictureInfo route below. On a false return w and h are left untouched.
    if (auto* photo = dynamic_cast<CDrawPicture*>(pObj)) {
        CPicture* picture = photo->GetPicture();
        if (!picture) return false;
        w = picture->GetWidth();
        h = picture->GetHeight();
        return true;
    }
    const CPictureInfo* info = nullptr;
    if (auto* clip = dynamic_cast<CDrawClipart*>(pObj))
        info = clip->GetClipart() ? clip->GetClipart()->GetPicture() : nullptr;
    else if (auto* outline = dynamic_cast<CDrawOutline*>(pObj))
        info = outline->GetOutline() ? outline->GetOutline()->GetPicture() : nullptr;
    // Reached with null for other kinds of object, and for clipart or an outline whose content or
    // picture is absent.
    if (!info) return false;
    w = info->GetWidth();
    h = std::abs(info->GetHeight()); // top-down pictures count their rows negative
    return true;
}

} // namespace

// ---- alignment and size ----------------------------------------------------------------------

void CTemplatesView::AlignLeft() { AlignEdges(int(AlignEdge::left)); }

void CTemplatesView::AlignRight() { AlignEdges(int(AlignEdge::right)); }

void CTemplatesView::AlignTop() { AlignEdges(int(AlignEdge::top)); }

void CTemplatesView::AlignBottom() { AlignEdges(int(AlignEdge::bottom)); }

// Lines up the selection on one edge of the last selected object, with one position command per
// object inside one undo group. nEdge is an AlignEdge passed as an int and cast back below.
void CTemplatesView::AlignEdges(int nEdge)
{
    CUndoManager* undo = GetUndoManager();
    if (GetSelectedCount() < 2 || !undo) {
        RefuseBeep();
        return;
    }
    const bool opened = undo->BeginGroup();
    // Read once before the loop, because the loop does not leave out the reference object; the
    // edge to align to must not shift while positions are being changed.
    const CRect reference = Normalized(GetLastSelected()->GetBoundingRect());
    for (POSITION pos = m_selection.GetTailPosition(); pos;) {
        CDrawObj* obj = m_selection.GetPrev(pos);
        InvalidateObject(obj);
        // Edges are compared by normalised bounding rectangles, but what the command stores is the
        // object's position rectangle, so both are passed in.
        const CRect p =
            AlignedToEdge(obj->GetPosition(), Normalized(obj->GetBoundingRect()), reference, AlignEdge(nEdge));
        undo->AddCommand(new CChangePositionCommand(obj, p.left, p.top, p.right, p.bottom));
    }
    if (opened) undo->EndGroup();
    InvalidateSelection();
}

// The two CenterOnPage commands pass true last and so record a step even for an object already
// centred; the three OnCenter handlers pass false and skip it.
void CTemplatesView::CenterOnPageHorz() { CentreOnPage(true, false, true); }

void CTemplatesView::CenterOnPageVert() { CentreOnPage(false, true, true); }

void CTemplatesView::OnCenterHorizontally() { CentreOnPage(true, false, false); }

void CTemplatesView::OnCenterVertically() { CentreOnPage(false, true, false); }

void CTemplatesView::OnCenterBoth() { CentreOnPage(true, true, false); }

// Centres each unlocked selected object by itself on the page's centre, so objects centred both
// ways end up on top of one another rather than keeping their arrangement.
void CTemplatesView::CentreOnPage(bool bHorizontal, bool bVertical, bool bRecordUnchanged)
{
    CXmlProject* project = GetProject();
    CUndoManager* undo = GetUndoManager();
    if (!project || !undo) return;
    const CPoint target = PageCentre(project->GetPageSize());
    const bool opened = undo->BeginGroup();
    for (POSITION pos = m_selection.GetTailPosition(); pos;) {
        CDrawObj* obj = m_selection.GetPrev(pos);
        if (obj->IsLocked()) continue;
        const CRect p = CentredOn(obj->GetPosition(), target, bHorizontal, bVertical);
        // Without this test an object already in place would still add a command that changes
        // nothing; bRecordUnchanged asks for just that.
        if (!bRecordUnchanged && p == obj->GetPosition()) continue;
        InvalidateObject(obj);
        undo->AddCommand(new CChangePositionCommand(obj, p.left, p.top, p.right, p.bottom));
    }
    if (opened) undo->EndGroup();
    InvalidateSelection();
}

// Copies the whole LOGFONT of the last selected object, so face, weight and style go along with
// the size. Only the rotation stays each object's own.
void CTemplatesView::OnSameFontSize()
{
    LOGFONT reference;
    // The order matters: the count is tested before the last selected object is used, and
    // reference is filled in only when FontOf succeeds.
    if (GetSelectedCount() < 2 || !FontOf(GetLastSelected(), reference)) {
        RefuseBeep();
        return;
    }
    bool changed = false;
    for (POSITION pos = m_selection.GetTailPosition(); pos;) {
        CDrawObj* obj = m_selection.GetPrev(pos);
        LOGFONT lf = reference;
        // Each object keeps its own turn, which its font carries as the escapement.
        const int angle = obj->GetAngle();
        // Brings the angle into 0 to 3599, tenths of a degree as LOGFONT counts them. The inner +
        // 3600 is for negative angles, since % keeps the sign: -900 becomes 2700, and 4500 becomes
        // 900.
        lf.lfEscapement = ((angle % 3600) + 3600) % 3600;
        InvalidateObject(obj);
        // Objects without a font may be in the selection; they are passed over and do not mark the
        // page as modified.
        if (!SetFontOf(obj, lf)) continue;
        // The angle read before the font change is put back unreduced, so -900 stays -900 in the
        // object although its font carries 2700.
        obj->SetAngle(angle);
        InvalidateObject(obj);
        changed = true;
    }
    // No undo step, but the page has changed.
    if (changed) SetModified();
}

void CTemplatesView::OnKeepWidth() { KeepAspect(true); }

void CTemplatesView::OnKeepHeight() { KeepAspect(false); }

// Adjusts objects to their picture's proportions, holding the width or the height as bKeepWidth
// says. Objects without such a picture are skipped silently.
void CTemplatesView::KeepAspect(bool bKeepWidth)
{
    CUndoManager* undo = GetUndoManager();
    if (!GetProject() || !undo) return;
    const bool opened = undo->BeginGroup();
    bool changed = false;
    for (POSITION pos = m_selection.GetTailPosition(); pos;) {
        CDrawObj* obj = m_selection.GetPrev(pos);
        int w = 0, h = 0;
        CRect p;
        // AspectPictureOf must come first, as it fills the w and h that KeptAspect works from; p
        // is used only when both succeed.
        if (!AspectPictureOf(obj, w, h) || !KeptAspect(obj->GetPosition(), w, h, bKeepWidth, p)) continue;
        // An object already in proportion adds no command and does not count as a change.
        if (p == obj->GetPosition()) continue;
        // An outline repaints the whole view, where the other kinds need just their own area
        // invalidated.
        if (obj->IsKindOf(RUNTIME_CLASS(CDrawOutline)))
            Invalidate(TRUE);
        else
            InvalidateObject(obj);
        undo->AddCommand(new CChangePositionCommand(obj, p.left, p.top, p.right, p.bottom));
        changed = true;
    }
    if (opened) undo->EndGroup();
    if (changed) InvalidateSelection();
}
