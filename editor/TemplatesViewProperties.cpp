// The editing view's property and position dialogs.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

namespace {

// Runs the position and property dialogs for a selected object and turns accepted values into
// history commands. OnObjectProperties picks the dialog by the object's class; two kinds go
// through EditWithPreview, which restores the old state and lets AddTextChanges record the
// differences from an edited copy. OnObjectPosition records rotation and position itself, after
// trying a group on a copy. EndGroup is called only where BeginGroup returned true, so a group
// opened by a caller stays open for that caller to close.
constexpr UINT kCmdObjectProperties = 32793;

} // namespace

// Offers the properties command to the command handlers first and stops if one takes it. The
// fallback needs a history, and excludes round texts explicitly because they also pass the cast to
// CDrawText.
void CTemplatesView::RunObjectProperties()
{
    if (OnCmdMsg(kCmdObjectProperties, CN_COMMAND, nullptr, nullptr)) return;
    // Without the properties command, a text still gets its text dialog.
    CDrawObj* first = GetFirstSelected();
    auto* text = dynamic_cast<CDrawText*>(first);
    if (text && !first->IsKindOf(RUNTIME_CLASS(CDrawRoundText)) && GetUndoManager())
        EditTextProperties(this, text, *GetUndoManager());
}

namespace {

// The copy operation of each text-bearing kind: the object takes the state of the copy.
void CopyTextState(CDrawObj* pTo, CDrawObj* pFrom)
{
    // Round text is tested first because it also passes the cast to CDrawText and would otherwise
    // be copied as a plain text. If pFrom fails the cast to the kind found for pTo, nothing is
    // copied.
    if (auto* round = dynamic_cast<CDrawRoundText*>(pTo)) {
        if (auto* from = dynamic_cast<CDrawRoundText*>(pFrom)) round->CopyFrom(from);
    } else if (auto* text = dynamic_cast<CDrawText*>(pTo)) {
        if (auto* from = dynamic_cast<CDrawText*>(pFrom)) text->CopyFrom(from);
    } else if (auto* field = dynamic_cast<CDrawUserData*>(pTo)) {
        if (auto* from = dynamic_cast<CDrawUserData*>(pFrom)) field->CopyFrom(from);
    }
}

} // namespace

// ---- position --------------------------------------------------------------------------------

void CTemplatesView::OnObjectPosition()
{
    CDrawObj* obj = GetLastSelected();
    CUndoManager* undo = GetUndoManager();
    if (!obj || !undo) return;
    const CRect oldPosition = obj->GetPosition();
    const int oldAngle = obj->GetAngle();
    CObjectPositionDlg dlg(obj, this);
    if (dlg.DoModal() != IDOK) return;
    const CRect r = TypedPosition(dlg.m_nLeft, dlg.m_nTop, dlg.m_nWidth, dlg.m_nHeight, oldPosition);
    const int angle = dlg.m_nRotation;
    const bool isGroup = obj->IsKindOf(RUNTIME_CLASS(CDrawGroup));
    if (isGroup) {
        // Tried on a copy first: no member may fall below its minimum size.
        CDrawObj* copy = obj->Clone();
        // The copy takes the new angle and rectangle and commits them, so the size check sees the
        // group as it would end up. The selected group is untouched until the check passes, and a
        // refusal adds nothing to the history.
        copy->SetAngle(angle);
        copy->SetTrackRect(r);
        copy->CommitTrackRect();
        const bool valid = static_cast<CDrawGroup*>(copy)->IsTrackSizeValid();
        delete copy;
        if (!valid) {
            RefuseBeep();
            return;
        }
    }
    // Rotation and position share one group, so they are undone together. Going from angle 0 to 90
    // with the same rectangle adds the rotation command alone.
    const bool opened = undo->BeginGroup();
    bool changed = false;
    if (angle != oldAngle) {
        InvalidateObject(obj);
        undo->AddCommand(new CChangeRotationCommand(obj, angle));
        changed = true;
    }
    if (r != oldPosition) {
        InvalidateObject(obj);
        undo->AddCommand(new CChangePositionCommand(obj, r.left, r.top, r.right, r.bottom));
        changed = true;
    }
    if (opened) undo->EndGroup();
    // A group is redrawn even if nothing changed, and it leaves before the updates by class below.
    if (isGroup) {
        InvalidateObject(obj);
        return;
    }
    if (!changed) return;
    if (auto* photo = dynamic_cast<CDrawPicture*>(obj)) {
        photo->UpdateRendering(false);
    } else if (auto* field = dynamic_cast<CDrawUserData*>(obj)) {
        field->SetAngle(obj->GetAngle());
        field->UpdateFrameLayout();
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDrawText))) {
        obj->SetAngle(obj->GetAngle()); // lays the frame out again
    }
    InvalidateObject(obj);
}

// ---- object properties -----------------------------------------------------------------------

void CTemplatesView::OnUpdateObjectProperties(CCmdUI* pCmdUI) { pCmdUI->Enable(GetSelectedCount() == 1); }

// Redraws before and after the change because a rotated object covers a different area.
// SetModified runs on every call, even when the angle is the same and no command is added.
void CTemplatesView::ApplyDialogRotation(CDrawObj* pObj, int nAngle)
{
    InvalidateObject(pObj);
    if (nAngle != pObj->GetAngle())
        if (CUndoManager* undo = GetUndoManager()) undo->AddCommand(new CChangeRotationCommand(pObj, nAngle));
    SetModified();
    InvalidateObject(pObj);
}

// Lets the dialog work on pObj and settles the outcome with copies. On cancel the copy taken
// beforehand is written back. On OK the edited state is cloned, the object is reset, and the
// differences are recorded as commands that start from the old values. Both clones are deleted
// here.
void CTemplatesView::EditWithPreview(CDrawObj* pObj, CDialog& dlg)
{
    CUndoManager* undo = GetUndoManager();
    CDrawObj* before = pObj->Clone();
    const INT_PTR result = dlg.DoModal();
    if (result != IDOK) {
        InvalidateObject(pObj);
        CopyTextState(pObj, before);
        InvalidateObject(pObj);
    } else {
        CDrawObj* after = pObj->Clone();
        // Without this reset the object would still hold the new values, and AddTextChanges would
        // find no difference to record.
        CopyTextState(pObj, before);
        auto* text = dynamic_cast<CDrawText*>(pObj);
        auto* afterText = dynamic_cast<CDrawText*>(after);
        // A CDrawText needs its text object on both sides before anything is compared. If one is
        // absent, or there is no history, the object keeps its state from before the dialog
        // although OK was pressed.
        const bool textMissing = text && (!text->GetTextObject() || !afterText || !afterText->GetTextObject());
        if (!textMissing && undo) {
            const bool opened = undo->BeginGroup();
            const int added = AddTextChanges(pObj, after);
            InvalidateObject(pObj);
            if (opened) undo->EndGroup();
            if (!pObj->IsKindOf(RUNTIME_CLASS(CDrawRoundText)) || added > 0) InvalidateObject(pObj);
            if (pObj->IsKindOf(RUNTIME_CLASS(CDrawCounter))) SetModified();
        }
        delete after;
    }
    delete before;
}

// Compares pObj, holding the old state, with pAfter and returns the number of commands added. For
// a field that differs in fill colour and angle alone, the shared comparison adds one command, the
// rotation test adds another, and the result is 2. A missing argument or history, or a pAfter of
// another class, gives 0. The caller still owns pAfter.
int CTemplatesView::AddTextChanges(CDrawObj* pObj, CDrawObj* pAfter)
{
    CUndoManager* undo = GetUndoManager();
    if (!undo || !pObj || !pAfter) return 0;
    int added = 0;
    auto add = [&](CCommand* c) {
        undo->AddCommand(c);
        ++added;
    };
    // The attributes every text-bearing kind shares, in the order they are compared.
    auto common = [&](COLORREF c0, COLORREF c1, DWORD e0, DWORD e1, int h0, int h1, int v0, int v1, const LOGFONT& f0,
                      const LOGFONT& f1) {
        if (c0 != c1) add(new CFillColorCommand(pObj, c1));
        if (e0 != e1) add(new CFontEffectsCommand(pObj, e1));
        // The last argument tells the axes apart: 0 for horizontal alignment, 1 for vertical.
        if (h0 != h1) add(new CChangeAlignmentCommand(pObj, h1, 0));
        if (v0 != v1) add(new CChangeAlignmentCommand(pObj, v1, 1));
        if (LogFontDiffers(f0, f1)) add(new CChangeFontCommand(pObj, f1));
    };
    if (auto* field = dynamic_cast<CDrawUserData*>(pObj)) {
        auto* a = dynamic_cast<CDrawUserData*>(pAfter);
        if (!a) return 0;
        common(field->GetFillColor(), a->GetFillColor(), field->GetTextEffect(), a->GetTextEffect(), field->GetHAlign(),
               a->GetHAlign(), field->GetVAlign(), a->GetVAlign(), *field->GetLogFont(), *a->GetLogFont());
        if (field->GetAngle() != a->GetAngle()) add(new CChangeRotationCommand(pObj, a->GetAngle()));
        if (field->IsJustified() != a->IsJustified()) add(new CChangeJustifyCommand(pObj, a->IsJustified()));
        if (field->GetSeparator() != a->GetSeparator()) add(new CChangeSeparatorCommand(pObj, a->GetSeparator()));
    } else if (auto* counter = dynamic_cast<CDrawCounter*>(pObj)) {
        auto* a = dynamic_cast<CDrawCounter*>(pAfter);
        if (!a) return 0;
        return RecordCounterPropertyChanges(*undo, this, counter, a);
    } else if (auto* round = dynamic_cast<CDrawRoundText*>(pObj)) {
        auto* a = dynamic_cast<CDrawRoundText*>(pAfter);
        if (!a || !round->GetTextObject() || !a->GetTextObject()) return 0;
        if (round->GetText() != a->GetText()) add(new CChangeTextCommand(pObj, a->GetText()));
        if (round->GetFillColor() != a->GetFillColor()) add(new CFillColorCommand(pObj, a->GetFillColor()));
        if (LogFontDiffers(*round->GetLogFont(), *a->GetLogFont())) add(new CChangeFontCommand(pObj, *a->GetLogFont()));
        if (round->GetAngle() != a->GetAngle()) add(new CChangeRotationCommand(pObj, a->GetAngle()));
        if (round->GetOrientation() != a->GetOrientation())
            add(new CRoundTextOrientationCommand(pObj, BYTE(a->GetOrientation() ? 1 : 0)));
    }
    return added;
}

void CTemplatesView::ApplyShapeProperties(CDrawObj* pObj, const ShapeProperties& props)
{
    if (CUndoManager* undo = GetUndoManager()) RecordShapeChanges(*undo, this, pObj, props);
}

// Chooses the start page: nTable 1 gives 2, nTable 2 gives 3, other values give 0. With two or
// more items that result stands. With fewer, a missing hint or definition gives 0, and so does a
// pair that matches the sample strings regardless of case. A single item with its own wording
// still gets the page of its table.
int CTemplatesView::CrosswordStartPage(int nTotalItems, int nTable, const CString* pFirstHint, const CString* pFirstDef)
{
    const int byTable = nTable == 1 ? 2 : nTable == 2 ? 3 : 0;
    if (nTotalItems > 1) return byTable;
    // A puzzle without items opens on its first page.
    if (!pFirstHint || !pFirstDef) return 0;
    CString answer, question;
    answer.LoadString(IDS_CROSSWORD_SAMPLE_HINT);
    question.LoadString(IDS_CROSSWORD_SAMPLE_DEFINITION);
    // Both strings must match: a sample hint with an edited definition counts as real content.
    const bool sample = pFirstHint->CompareNoCase(answer) == 0 && pFirstDef->CompareNoCase(question) == 0;
    return sample ? 0 : byTable;
}

void CTemplatesView::OnObjectProperties()
{
    CDrawObj* obj = GetFirstSelected();
    if (!obj) return;
    // Derived classes are tested before their bases.
    if (auto* clip = dynamic_cast<CDrawClipart*>(obj)) {
        if (!clip->GetClipart()) return;
        if (CUndoManager* undo = GetUndoManager()) EditClipartProperties(this, clip, *undo);
    } else if (auto* outline = dynamic_cast<CDrawOutline*>(obj)) {
        if (!outline->GetOutline()) return;
        COutlineInfoDlg dlg(outline->GetOutline(), this);
        dlg.DoModal();
    } else if (auto* photo = dynamic_cast<CDrawPicture*>(obj)) {
        if (!photo->GetPicture()) return;
        // The angle is the one value taken back from this dialog, so it is applied after closing
        // and no preview copy is needed.
        CPhotoInfoDlg dlg(photo->GetPicture(), obj->GetAngle(), obj->IsLocked(), this);
        if (dlg.DoModal() == IDOK) ApplyDialogRotation(obj, dlg.GetAngle());
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDrawUserData))) {
        CAttributeInfoDlg dlg(obj, this);
        EditWithPreview(obj, dlg);
    } else if (auto* counter = dynamic_cast<CDrawCounter*>(obj)) {
        if (CUndoManager* undo = GetUndoManager(); undo && EditCounterProperties(this, counter, *undo)) SetModified();
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDrawRect)) || obj->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
        if (CUndoManager* undo = GetUndoManager()) EditShapeProperties(this, obj, *undo);
    } else if (auto* round = dynamic_cast<CDrawRoundText*>(obj)) {
        CFFTextPropertiesDlg dlg(round, this);
        EditWithPreview(obj, dlg);
    } else if (auto* text = dynamic_cast<CDrawText*>(obj)) {
        if (CUndoManager* undo = GetUndoManager()) EditTextProperties(this, text, *undo);
    } else if (auto* week = dynamic_cast<CDrawWeek*>(obj)) {
        CDrawWeekPropertySheet::Open(week, this, this);
    } else if (auto* month = dynamic_cast<CDrawMonth*>(obj)) {
        CDrawMonthPropertySheet::Open(month, this);
    } else if (obj->GetRuntimeClass() == RUNTIME_CLASS(CDrawTable)) {
        // The exact class is compared instead of using IsKindOf, so tables of derived classes fall
        // through to the branches below.
        CDrawTablePropertiesDlg::Edit(static_cast<CDrawTable*>(obj), this);
    } else if (auto* playlist = dynamic_cast<CDrawPlayList*>(obj)) {
        CDrawPlayListPropertySheet::Open(playlist, this);
    } else if (auto* folders = dynamic_cast<CDrawFolderList*>(obj)) {
        CDrawFolderListPropertySheet::Open(folders, this);
    } else if (auto* crosswordTable = dynamic_cast<CDrawCrosswordsTable*>(obj)) {
        CDrawCrosswordsPropertySheet::Open(crosswordTable, this);
    } else if (IsKindOfNamed(obj, "CDrawTable")) {
        // The crossword tables' sheet (start page from CrosswordStartPage) and the table
        // properties dialog plug in here.
    }
}
