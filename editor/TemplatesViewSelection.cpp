// The editing view's selection and the changes applied to the selected objects.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

// ---- selection -------------------------------------------------------------------------------

bool CTemplatesView::IsSelected(const CDrawObj* pObj) const
{
    // The list's Find wants a non-const pointer, hence the cast; a null object never counts as
    // selected.
    return pObj && m_selection.Find(const_cast<CDrawObj*>(pObj)) != nullptr;
}

bool CTemplatesView::IsFirstSelectedKindOf(const CRuntimeClass* pClass) const
{
    return !m_selection.IsEmpty() && m_selection.GetHead()->IsKindOf(pClass);
}

// Adds pObj to the selection, after clearing it unless bAdd is set. An object already in the list
// is not added twice, which matters because Deselect removes a single entry. New objects go to the
// tail, so the head that IsFirstSelectedKindOf looks at stays the earliest one. The align buttons
// are refreshed even if nothing was added.
void CTemplatesView::Select(CDrawObj* pObj, bool bAdd)
{
    OnUpdate(nullptr, kHintSelectionArea, nullptr);
    if (!bAdd) {
        OnUpdate(nullptr, kHintObjects, nullptr);
        SelectNone(false);
    }
    if (pObj && !IsSelected(pObj)) {
        m_selection.AddTail(pObj);
        InvalidateObject(pObj);
        OnUpdate(nullptr, kHintSelectionArea, nullptr);
    }
    if (CEditTplProjGroupWnd* group = CEditTplProjGroupWnd::GetMainGroup())
        if (auto* align = dynamic_cast<CAlignToolWnd*>(group->GetAlignToolWnd())) align->UpdateButtons();
}

// Does nothing for null or for an object that is not selected, as RemoveAt needs a valid position.
void CTemplatesView::Deselect(CDrawObj* pObj)
{
    POSITION pos = pObj ? m_selection.Find(pObj) : nullptr;
    if (!pos) return;
    // The handles' area goes while the object still counts as selected.
    InvalidateObject(pObj);
    m_selection.RemoveAt(pos);
}

// Empties the selection through one CUnselectCommand per object, grouped so that they are undone
// together. During a replay no commands are recorded, since they would add to the very history
// being replayed. bExecuteNow matters only on the recorded path, where it is handed to AddCommand.
void CTemplatesView::SelectNone(bool bExecuteNow)
{
    CUndoManager* undo = GetUndoManager();
    // Replaying history, or without a history: the selection just empties.
    if (!undo || m_bReplaying) {
        while (!m_selection.IsEmpty()) Deselect(m_selection.GetHead());
        return;
    }
    const bool opened = undo->BeginGroup();
    // Commands executed at once take objects out of the list being walked: walk a copy.
    CDrawObjList objects;
    objects.AddTail(&m_selection);
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        undo->AddCommand(new CUnselectCommand(objects.GetNext(pos), true), bExecuteNow);
    if (opened) undo->EndGroup();
}

// An empty selection also returns true, so callers have to check the count themselves, as
// OnContextMenu does.
bool CTemplatesView::IsTextOnlySelection() const
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_selection.GetNext(pos);
        if (!obj->IsKindOf(RUNTIME_CLASS(CDrawText)) && !obj->IsKindOf(RUNTIME_CLASS(CDrawUserData))) return false;
    }
    return true;
}

void CTemplatesView::SelectInRect(const CRect& rcClient, bool bAdd)
{
    CUndoManager* undo = GetUndoManager();
    CXmlPage* page = GetPage();
    if (!undo) return;
    const bool opened = undo->BeginGroup();
    if (!bAdd) SelectNone(false);
    CRect r = rcClient;
    // Object positions do not include the page margins, so these are subtracted after the
    // conversion: with a left margin of 100, logical x 130 is tested as page x 30. OnContextMenu
    // converts its point the same way.
    ClientToLogical(r);
    r.OffsetRect(-m_margins.left, -m_margins.top);
    if (page) {
        CDrawObjList& objects = page->GetObjectList();
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = objects.GetNext(pos);
            if (obj->Intersects(r)) undo->AddCommand(new CSelectCommand(obj, true));
        }
    }
    if (opened) undo->EndGroup();
}

void CTemplatesView::SelectAll()
{
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    if (!page || !undo) return;
    const bool opened = undo->BeginGroup();
    SelectNone(false);
    CDrawObjList& objects = page->GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        undo->AddCommand(new CSelectCommand(obj, true));
        InvalidateObject(obj);
    }
    if (opened) undo->EndGroup();
}

// ---- changes from the album windows ----------------------------------------------------------

bool CTemplatesView::IsSinglePictureSelected() const
{
    // The count is tested first, which guarantees that there is a first object to ask.
    return GetSelectedCount() == 1 && GetFirstSelected()->IsKindOf(RUNTIME_CLASS(CDrawPicture));
}

bool CTemplatesView::SelectionHasPolygon() const
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        if (m_selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CDrawPoly))) return true;
    return false;
}

bool CTemplatesView::SelectionHasGroup() const
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        if (m_selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CDrawGroup))) return true;
    return false;
}

// Takes over pCommand in either case: the history receives it, or it is deleted here when there is
// none. Callers must not use the command afterwards, and false means that the object was not
// changed.
bool CTemplatesView::RecordSelectionChange(CCommand* pCommand, CDrawObj* pObj)
{
    CUndoManager* undo = GetUndoManager();
    if (!undo) {
        delete pCommand;
        return false;
    }
    undo->AddCommand(pCommand);
    InvalidateObject(pObj);
    return true;
}

// The result tells who owns pPicture. True means it was handed to a command or deleted, even if no
// photo was selected; false is returned only for a picture that fails to load, which the caller
// keeps.
bool CTemplatesView::ChangeSelectedPicture(CPicture* pPicture)
{
    EndGesture();
    auto* obj = dynamic_cast<CDrawPicture*>(GetFirstSelected());
    if (!obj || !pPicture) {
        delete pPicture; // nobody else takes it
        return true;
    }
    // A picture that cannot be read would leave the photo empty: refused, it stays the caller's
    // and the photo keeps its own.
    if (!pPicture->LoadPicture(FALSE)) return false;
    // Fetched before the command replaces it. After the command the pointer is only compared with
    // null, to tell whether there was a photo before.
    CPicture* old = obj->GetPicture();
    if (old) {
        // The new photo keeps the frame and passe-partout of the old one, as copies.
        pPicture->SetFrame(old->GetFrame() ? static_cast<CMat*>(old->GetFrame()->Clone()) : nullptr);
        pPicture->SetStencil(old->GetStencil() ? static_cast<CStencil*>(old->GetStencil()->Clone()) : nullptr);
    }
    if (!RecordSelectionChange(new CChangePictureCommand(obj, pPicture), obj)) return true;
    obj->RefreshDisplayDib(old != nullptr);
    obj->UpdateRendering(false);
    InvalidateObject(obj);
    return true;
}

// Takes over pFrame on every path. False means that nothing was selected; an object of a kind that
// takes no frame still returns true, with the frame deleted.
bool CTemplatesView::ApplyFrameToSelection(CMat* pFrame)
{
    EndGesture();
    CDrawObj* obj = GetFirstSelected();
    if (!obj) {
        delete pFrame;
        return false;
    }
    const bool framed = obj->IsKindOf(RUNTIME_CLASS(CDrawPicture)) || obj->IsKindOf(RUNTIME_CLASS(CDrawClipart)) ||
                        obj->IsKindOf(RUNTIME_CLASS(CDrawText)) || obj->IsKindOf(RUNTIME_CLASS(CDrawUserData)) ||
                        IsKindOfNamed(obj, "CDrawTable");
    if (!framed) {
        delete pFrame;
        return true;
    }
    RecordSelectionChange(new CFrameCommand(obj, pFrame), obj);
    return true;
}

bool CTemplatesView::ApplyStencilToSelection(CStencil* pStencil)
{
    EndGesture();
    CDrawObj* obj = GetFirstSelected();
    if (!obj) {
        delete pStencil;
        return false;
    }
    if (!obj->IsKindOf(RUNTIME_CLASS(CDrawPicture))) {
        delete pStencil;
        return true;
    }
    RecordSelectionChange(new CStencilCommand(obj, pStencil), obj);
    return true;
}

bool CTemplatesView::ChangeSelectedClipart(CClipart* pClipart)
{
    EndGesture();
    auto* obj = dynamic_cast<CDrawClipart*>(GetFirstSelected());
    if (!obj || !pClipart) {
        delete pClipart;
        return true;
    }
    // Loaded before the command is created, so the object does not receive clipart on which no
    // load was tried.
    if (!pClipart->IsLoaded()) pClipart->Load();
    RecordSelectionChange(new CChangeClipartCommand(obj, pClipart), obj);
    return true;
}

bool CTemplatesView::ChangeSelectedOutline(COutline* pOutline)
{
    EndGesture();
    auto* obj = dynamic_cast<CDrawOutline*>(GetFirstSelected());
    if (!obj) {
        delete pOutline;
        return true;
    }
    // Unlike a picture or clipart, a null outline is passed on to the command. A given one is
    // prepared for the object's size, normalized first so that a rectangle from 50 to 10 counts as
    // 40 wide, not -40.
    if (pOutline) {
        const CRect r = Normalized(obj->GetPosition());
        pOutline->PrepareAreas(CSize(r.Width(), r.Height()));
    }
    RecordSelectionChange(new CChangeOutlineCommand(obj, pOutline), obj);
    return true;
}

// Returns false only when the album offers no selection; a wrong kind of object or album entry
// returns true without a change. The entry creates a fresh counter, which is deleted here if it is
// not a CCounterItem. The album entry itself is not deleted.
bool CTemplatesView::ApplyCounterTypeToSelection()
{
    EndGesture();
    COVObj* album = g_albumSelection ? g_albumSelection() : nullptr;
    if (!album) return false;
    auto* obj = dynamic_cast<CDrawCounter*>(GetFirstSelected());
    auto* type = dynamic_cast<CCounterType*>(album);
    if (!obj || !type) return true;
    CObject* made = type->CreateCounter();
    auto* item = dynamic_cast<CCounterItem*>(made);
    if (!item) {
        delete made;
        return true;
    }
    RecordSelectionChange(new CCounterTypeCommand(obj, item), obj);
    return true;
}

bool CTemplatesView::ApplyUserFieldToSelection()
{
    EndGesture();
    COVObj* album = g_albumSelection ? g_albumSelection() : nullptr;
    if (!album) return false;
    CDrawObj* obj = GetFirstSelected();
    auto* field = dynamic_cast<CUserData*>(album);
    // Only the field's id goes into the command, so the album entry is neither handed over nor
    // deleted.
    if (obj && field && obj->IsKindOf(RUNTIME_CLASS(CDrawUserData)))
        RecordSelectionChange(new CChangeAttributeCommand(obj, field->GetFieldId()), obj);
    return true;
}

bool CTemplatesView::ChangeSelectedText(COVText* pText)
{
    EndGesture();
    CDrawObj* obj = GetFirstSelected();
    if (obj && pText && obj->IsKindOf(RUNTIME_CLASS(CDrawText)))
        RecordSelectionChange(new CChangeTextCommand(obj, pText->GetText()), obj);
    // Only the string was passed to the command, so the text object is deleted whether or not it
    // was used.
    delete pText;
    return true;
}
