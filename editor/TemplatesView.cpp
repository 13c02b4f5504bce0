#include "editor/TemplatesView.h"

#include "app/AlignToolWnd.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/ViewGeometry.h"
#include "platform/gdi/DC.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "undo/SelectCommand.h"
#include "undo/UndoManager.h"
#include "undo/UnselectCommand.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CTemplatesView, CXMLScrollView)

CTemplatesView::CTemplatesView() = default;

CTemplatesView::~CTemplatesView() { m_selection.RemoveAll(); }

// ---- what the view works on ------------------------------------------------------------------

CXmlProject* CTemplatesView::GetProject() const
{
    auto& fn = CEditTplProjGroupWnd::GetShell().currentProject;
    return fn ? fn() : nullptr;
}

CXmlPage* CTemplatesView::GetPage() const
{
    CXmlProject* project = GetProject();
    return project ? project->GetCurrentPage() : nullptr;
}

CUndoManager* CTemplatesView::GetUndoManager() const { return g_pUndoManager; }

void CTemplatesView::SetModified()
{
    if (CXmlPage* page = GetPage()) page->SetModified(true);
}

void CTemplatesView::SetZoom(int nZoom)
{
    m_nZoom = nZoom > 0 ? nZoom : 100;
    CEditTplProjGroupWnd* group = CEditTplProjGroupWnd::GetMainGroup();
    if (group && group->GetTemplatesView() == this) group->SyncZoomCombo();
}

// ---- selection -------------------------------------------------------------------------------

bool CTemplatesView::IsSelected(const CDrawObj* pObj) const
{
    return pObj && m_selection.Find(const_cast<CDrawObj*>(pObj)) != nullptr;
}

bool CTemplatesView::IsFirstSelectedKindOf(const CRuntimeClass* pClass) const
{
    return !m_selection.IsEmpty() && m_selection.GetHead()->IsKindOf(pClass);
}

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

void CTemplatesView::Deselect(CDrawObj* pObj)
{
    POSITION pos = pObj ? m_selection.Find(pObj) : nullptr;
    if (!pos) return;
    // The handles' area goes while the object still counts as selected.
    InvalidateObject(pObj);
    m_selection.RemoveAt(pos);
}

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

// ---- invalidation ----------------------------------------------------------------------------

void CTemplatesView::InvalidateObject(CDrawObj* pObj)
{
    if (!pObj || !GetSafeHwnd()) return;
    CRect b = pObj->GetRotatedPositionRect();
    b.NormalizeRect();
    b.OffsetRect(m_margins.left, m_margins.top);
    const int m = int(std::trunc(pObj->GetBorderWidth() / 2.0 + 0.5)) + 2;
    b.InflateRect(m, m);
    LogicalToClient(b);

    if (IsSelected(pObj)) {
        auto invalidateAround = [&](CPoint p, int l, int t, int r, int bo) {
            CRect h(p.x - l, p.y - t, p.x + r, p.y + bo);
            h.OffsetRect(m_margins.left, m_margins.top);
            LogicalToClient(h);
            InvalidateRect(&h, FALSE);
        };
        const int count = pObj->GetHandleCount();
        for (int n = 1; n < count; ++n) invalidateAround(pObj->GetHandle(n), 3, 3, 7, 7);
        auto* rect = dynamic_cast<CDrawRect*>(pObj);
        if (rect && rect->IsRoundRectangle()) invalidateAround(pObj->GetHandle(10), 20, 20, 20, 20);
        if (!pObj->IsKindOf(RUNTIME_CLASS(CDrawPoly))) invalidateAround(pObj->GetHandle(9), 20, 20, 20, 20);
    }

    int textMargin = 0;
    if (auto* text = dynamic_cast<CDrawText*>(pObj))
        textMargin = std::abs(text->GetFontPointSize() / 2);
    else if (auto* field = dynamic_cast<CDrawUserData*>(pObj))
        textMargin = std::abs(field->GetFontPointSize() / 2);
    b.InflateRect(textMargin, textMargin);

    ViewGeometry::SnapToPeriod(b, m_nZoom);
    InvalidateRect(&b, FALSE);
}

void CTemplatesView::InvalidateSelection() { OnUpdate(nullptr, kHintObjects, nullptr); }

void CTemplatesView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    if (!GetSafeHwnd()) return;
    CDrawObjList* list = pHint ? dynamic_cast<CDrawObjList*>(pHint) : nullptr;
    CDrawObjList& objects = list ? *list : m_selection;
    switch (lHint) {
    case kHintAll: Invalidate(FALSE); break;
    case kHintObjects:
        for (POSITION pos = objects.GetHeadPosition(); pos;) InvalidateObject(objects.GetNext(pos));
        break;
    case kHintSelectionArea: {
        CRect area(0, 0, 0, 0);
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = objects.GetNext(pos);
            if (!IsSelected(obj)) continue;
            CRect r = obj->GetPosition();
            r.NormalizeRect();
            if (area.IsRectEmpty())
                area = r;
            else
                area.UnionRect(&area, &r);
        }
        if (area.IsRectEmpty()) break;
        area.OffsetRect(m_margins.left, m_margins.top);
        LogicalToClient(area);
        InvalidateRect(&area, TRUE);
        break;
    }
    default: break;
    }
}

// ---- coordinates -----------------------------------------------------------------------------

void CTemplatesView::LogicalToClient(CPoint& pt)
{
    const CPoint scroll = GetScrollPosition();
    pt.x = ViewGeometry::ViewToPixel(pt.x, m_nZoom) - scroll.x;
    pt.y = ViewGeometry::ViewToPixel(pt.y, m_nZoom) - scroll.y;
}

void CTemplatesView::LogicalToClient(CRect& rc)
{
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    LogicalToClient(a);
    LogicalToClient(b);
    rc = CRect(a, b);
    rc.NormalizeRect();
}

void CTemplatesView::ClientToLogical(CPoint& pt)
{
    const CPoint scroll = GetScrollPosition();
    pt.x = ViewGeometry::PixelToView(pt.x + scroll.x, m_nZoom);
    pt.y = ViewGeometry::PixelToView(pt.y + scroll.y, m_nZoom);
}

void CTemplatesView::ClientToLogical(CRect& rc)
{
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    ClientToLogical(a);
    ClientToLogical(b);
    rc = CRect(a, b);
}

void CTemplatesView::OnPrepareDC(CDC* pDC, void*)
{
    if (!pDC) return;
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(100, 100);
    pDC->SetViewportExt(m_nZoom, m_nZoom);
    POINT scroll = GetScrollPosition();
    pDC->SetViewportOrg(-scroll.x, -scroll.y);
}

// ---- selection commands

#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawRoundText.h"
#include "drawing/FFTextPropertiesDlg.h"
#include "editor/AlignGeometry.h"
#include "editor/AttributeInfoDlg.h"
#include "editor/DrawTool.h"
#include "editor/ObjectPositionDlg.h"
#include "editor/PhotoInfoDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/user/CmdUI.h"
#include "platform/user/Menu.h"
#include "core/FontUtils.h"
#include "res/resource.h"
#include "resources/Clipart.h"
#include "resources/CounterType.h"
#include "resources/Mat.h"
#include "resources/Outline.h"
#include "resources/OutlineInfoDlg.h"
#include "resources/OVText.h"
#include "resources/Picture.h"
#include "resources/Stencil.h"
#include "resources/UserData.h"
#include "specials/CharCounter.h"
#include "specials/DateCounter.h"
#include "specials/DoubleCounter.h"
#include "specials/DrawCounter.h"
#include "specials/DrawFolderList.h"
#include "specials/DrawPlayList.h"
#include "specials/IntCounter.h"
#include "tables/DrawMonth.h"
#include "tables/DrawTable.h"
#include "tables/DrawWeek.h"
#include "undo/ChangeAlignmentCommand.h"
#include "undo/ChangeAttributeCommand.h"
#include "undo/ChangeClipartCommand.h"
#include "undo/ChangeFontCommand.h"
#include "undo/ChangeJustifyCommand.h"
#include "undo/ChangeOutlineCommand.h"
#include "undo/ChangePictureCommand.h"
#include "undo/ChangePositionCommand.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/ChangeTextCommand.h"
#include "undo/ChangeZOrderCommand.h"
#include "undo/ContourThicknessCommand.h"
#include "undo/CounterFormatCommand.h"
#include "undo/CounterStartValueCommand.h"
#include "undo/CounterStepCommand.h"
#include "undo/CounterTextCommand.h"
#include "undo/CounterTypeCommand.h"
#include "undo/DateCounterStartValueCommand.h"
#include "undo/DoubleCounterStepCommand.h"
#include "undo/FillColorCommand.h"
#include "undo/FillEffectCommand.h"
#include "undo/FontEffectsCommand.h"
#include "undo/FrameCommand.h"
#include "undo/LineColorCommand.h"
#include "undo/RoundTextOrientationCommand.h"
#include "undo/SetFillCommand.h"
#include "undo/StencilCommand.h"
#include "undo/TextPropertiesEdit.h"

namespace {

// The beep of a command the selection does not allow.
void RefuseBeep() { MessageBeep(0xFFFF); }

CRect Normalized(CRect r)
{
    r.NormalizeRect();
    return r;
}

// The font a text-bearing object carries; false for other objects.
bool FontOf(CDrawObj* pObj, LOGFONT& lf)
{
    if (auto* text = dynamic_cast<CDrawText*>(pObj)) {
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
    if (!info) return false;
    w = info->GetWidth();
    h = std::abs(info->GetHeight()); // top-down pictures count their rows negative
    return true;
}

// The copy operation of each text-bearing kind: the object takes the state of the copy.
void CopyTextState(CDrawObj* pTo, CDrawObj* pFrom)
{
    if (auto* round = dynamic_cast<CDrawRoundText*>(pTo)) {
        if (auto* from = dynamic_cast<CDrawRoundText*>(pFrom)) round->CopyFrom(from);
    } else if (auto* text = dynamic_cast<CDrawText*>(pTo)) {
        if (auto* from = dynamic_cast<CDrawText*>(pFrom)) text->CopyFrom(from);
    } else if (auto* field = dynamic_cast<CDrawUserData*>(pTo)) {
        if (auto* from = dynamic_cast<CDrawUserData*>(pFrom)) field->CopyFrom(from);
    }
}

} // namespace

// ---- alignment and size ----------------------------------------------------------------------

void CTemplatesView::AlignLeft() { AlignEdges(int(AlignEdge::left)); }
void CTemplatesView::AlignRight() { AlignEdges(int(AlignEdge::right)); }
void CTemplatesView::AlignTop() { AlignEdges(int(AlignEdge::top)); }
void CTemplatesView::AlignBottom() { AlignEdges(int(AlignEdge::bottom)); }

void CTemplatesView::AlignEdges(int nEdge)
{
    CUndoManager* undo = GetUndoManager();
    if (GetSelectedCount() < 2 || !undo) {
        RefuseBeep();
        return;
    }
    const bool opened = undo->BeginGroup();
    const CRect reference = Normalized(GetLastSelected()->GetBoundingRect());
    for (POSITION pos = m_selection.GetTailPosition(); pos;) {
        CDrawObj* obj = m_selection.GetPrev(pos);
        InvalidateObject(obj);
        const CRect p =
            AlignedToEdge(obj->GetPosition(), Normalized(obj->GetBoundingRect()), reference, AlignEdge(nEdge));
        undo->AddCommand(new CChangePositionCommand(obj, p.left, p.top, p.right, p.bottom));
    }
    if (opened) undo->EndGroup();
    InvalidateSelection();
}

void CTemplatesView::CenterOnPageHorz() { CentreOnPage(true, false, true); }
void CTemplatesView::CenterOnPageVert() { CentreOnPage(false, true, true); }
void CTemplatesView::OnCenterHorizontally() { CentreOnPage(true, false, false); }
void CTemplatesView::OnCenterVertically() { CentreOnPage(false, true, false); }
void CTemplatesView::OnCenterBoth() { CentreOnPage(true, true, false); }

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
        if (!bRecordUnchanged && p == obj->GetPosition()) continue;
        InvalidateObject(obj);
        undo->AddCommand(new CChangePositionCommand(obj, p.left, p.top, p.right, p.bottom));
    }
    if (opened) undo->EndGroup();
    InvalidateSelection();
}

void CTemplatesView::OnSameFontSize()
{
    LOGFONT reference;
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
        lf.lfEscapement = ((angle % 3600) + 3600) % 3600;
        InvalidateObject(obj);
        if (!SetFontOf(obj, lf)) continue;
        obj->SetAngle(angle);
        InvalidateObject(obj);
        changed = true;
    }
    // No undo step, but the page has changed.
    if (changed) SetModified();
}

void CTemplatesView::OnKeepWidth() { KeepAspect(true); }
void CTemplatesView::OnKeepHeight() { KeepAspect(false); }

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
        if (!AspectPictureOf(obj, w, h) || !KeptAspect(obj->GetPosition(), w, h, bKeepWidth, p)) continue;
        if (p == obj->GetPosition()) continue;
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

void CTemplatesView::ApplyDialogRotation(CDrawObj* pObj, int nAngle)
{
    InvalidateObject(pObj);
    if (nAngle != pObj->GetAngle())
        if (CUndoManager* undo = GetUndoManager()) undo->AddCommand(new CChangeRotationCommand(pObj, nAngle));
    SetModified();
    InvalidateObject(pObj);
}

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
        CopyTextState(pObj, before);
        auto* text = dynamic_cast<CDrawText*>(pObj);
        auto* afterText = dynamic_cast<CDrawText*>(after);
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
    } else if (auto* counter = dynamic_cast<CDrawCounter*>(pObj)) {
        auto* a = dynamic_cast<CDrawCounter*>(pAfter);
        if (!a) return 0;
        if (counter->GetText() != a->GetText()) add(new CCounterTextCommand(pObj, a->GetText(), a->GetCounterPos()));
        common(counter->GetFillColor(), a->GetFillColor(), counter->GetTextEffect(), a->GetTextEffect(),
               counter->GetHAlign(), a->GetHAlign(), counter->GetVAlign(), a->GetVAlign(), counter->GetLogFont(),
               a->GetLogFont());
        if (counter->GetAngle() != a->GetAngle()) add(new CChangeRotationCommand(pObj, a->GetAngle()));
        if (counter->IsJustified() != a->IsJustified()) add(new CChangeJustifyCommand(pObj, a->IsJustified()));
        CCounterItem* item = counter->GetCounterItem();
        CCounterItem* next = a->GetCounterItem();
        if (item && next) {
            auto* d0 = dynamic_cast<CDateCounter*>(item);
            auto* d1 = dynamic_cast<CDateCounter*>(next);
            auto* i0 = dynamic_cast<CIntCounter*>(item);
            auto* i1 = dynamic_cast<CIntCounter*>(next);
            auto* l0 = dynamic_cast<CCharCounter*>(item);
            auto* l1 = dynamic_cast<CCharCounter*>(next);
            auto* x0 = dynamic_cast<CDoubleCounter*>(item);
            auto* x1 = dynamic_cast<CDoubleCounter*>(next);
            if (d0 && d1) {
                if (double(d0->GetCurrentDate()) != double(d1->GetCurrentDate()))
                    add(new CDateCounterStartValueCommand(item, d1->GetCurrentDate()));
            } else if (i0) {
                if (i1 && i0->GetStartValue() != i1->GetStartValue())
                    add(new CCounterStartValueCommand(item, i1->GetStartValue()));
            } else if (l0) {
                if (l1 && (signed char)l0->GetStartValue() != (signed char)l1->GetStartValue())
                    add(new CCounterStartValueCommand(item, l1->GetStartValue()));
            } else if (x0) {
                if (x1 && x0->GetStartValue() != x1->GetStartValue())
                    add(new CCounterStartValueCommand(item, x1->GetStartValue()));
            }
            if (x0 && x1 && x0->GetStep() != x1->GetStep()) add(new CDoubleCounterStepCommand(item, x1->GetStep()));
            if (d0 && d1 && d0->GetStep() != d1->GetStep()) add(new CCounterStepCommand(item, d1->GetStep()));
            if (i0 && i1 && i0->GetStep() != i1->GetStep()) add(new CCounterStepCommand(item, i1->GetStep()));
            if (l0 && l1 && l0->GetStep() != l1->GetStep()) add(new CCounterStepCommand(item, l1->GetStep()));
            if (item->GetFormatType() != next->GetFormatType())
                add(new CCounterFormatCommand(item, next->GetFormatType()));
        }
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
    CUndoManager* undo = GetUndoManager();
    CXmlPage* page = GetPage();
    if (!pObj || !undo) return;
    const bool opened = undo->BeginGroup();
    bool changed = false;
    auto add = [&](CCommand* c) {
        undo->AddCommand(c);
        changed = true;
    };
    // A polygon's dialog offers no rotation.
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawRect)) && pObj->GetAngle() != props.nRotation)
        add(new CChangeRotationCommand(pObj, props.nRotation));
    if (pObj->IsFilled() == props.bNoFill) add(new CSetFillCommand(pObj, !props.bNoFill));
    if (pObj->GetFillColor() != props.fillColor) add(new CFillColorCommand(pObj, props.fillColor));
    if (pObj->GetBorderWidth() != props.nBorderWidth) add(new CContourThicknessCommand(pObj, props.nBorderWidth));
    if (pObj->GetLineColor() != props.lineColor) add(new CLineColorCommand(pObj, props.lineColor));
    if (!(pObj->GetFillEffect() == CFillEffectInfo(props.nEffectType, props.effectColor1, props.effectColor2)))
        add(new CFillEffectCommand(page, pObj, props.nEffectType, props.effectColor1, props.effectColor2));
    InvalidateObject(pObj);
    if (opened) undo->EndGroup();
    InvalidateObject(pObj);
    if (changed) SetModified();
}

int CTemplatesView::CrosswordStartPage(int nTotalItems, int nTable, const CString* pFirstHint, const CString* pFirstDef)
{
    const int byTable = nTable == 1 ? 2 : nTable == 2 ? 3 : 0;
    if (nTotalItems > 1) return byTable;
    // A puzzle without items opens on its first page.
    if (!pFirstHint || !pFirstDef) return 0;
    CString answer, question;
    answer.LoadString(IDS_CROSSWORD_SAMPLE_HINT);
    question.LoadString(IDS_CROSSWORD_SAMPLE_DEFINITION);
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
        // The clipart information dialog plugs in here: its rotation goes to ApplyDialogRotation.
    } else if (auto* outline = dynamic_cast<CDrawOutline*>(obj)) {
        if (!outline->GetOutline()) return;
        COutlineInfoDlg dlg(outline->GetOutline(), this);
        dlg.DoModal();
    } else if (auto* photo = dynamic_cast<CDrawPicture*>(obj)) {
        if (!photo->GetPicture()) return;
        CPhotoInfoDlg dlg(photo->GetPicture(), obj->GetAngle(), obj->IsLocked(), this);
        if (dlg.DoModal() == IDOK) ApplyDialogRotation(obj, dlg.GetAngle());
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDrawUserData))) {
        CAttributeInfoDlg dlg(obj, this);
        EditWithPreview(obj, dlg);
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDrawCounter))) {
        // The counter properties dialog plugs in here, through EditWithPreview.
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDrawRect)) || obj->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
        // The shape properties dialog plugs in here; its values go to ApplyShapeProperties.
    } else if (auto* round = dynamic_cast<CDrawRoundText*>(obj)) {
        CFFTextPropertiesDlg dlg(round, this);
        EditWithPreview(obj, dlg);
    } else if (auto* text = dynamic_cast<CDrawText*>(obj)) {
        if (CUndoManager* undo = GetUndoManager()) EditTextProperties(this, text, *undo);
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDrawPlayList)) || obj->IsKindOf(RUNTIME_CLASS(CDrawFolderList)) ||
               obj->IsKindOf(RUNTIME_CLASS(CDrawWeek)) || obj->IsKindOf(RUNTIME_CLASS(CDrawMonth))) {
        // The list and calendar property sheets plug in here (they record their own changes).
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDrawTable))) {
        // The crossword tables' sheet (start page from CrosswordStartPage) and the table
        // properties dialog plug in here.
    }
}

// ---- stacking order --------------------------------------------------------------------------

void CTemplatesView::OnBackOneLevel() { MoveInStack(int(StackMove::backOne)); }
void CTemplatesView::OnForwardOneLevel() { MoveInStack(int(StackMove::forwardOne)); }
void CTemplatesView::OnSendToBack() { MoveInStack(int(StackMove::toBack)); }
void CTemplatesView::OnBringToFront() { MoveInStack(int(StackMove::toFront)); }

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
    int menuId = 0;
    CDrawObj* hit = nullptr;
    if (GetSelectedCount() > 1) {
        menuId = IsTextOnlySelection() ? IDR_CONTEXT_TEXTS : IDR_CONTEXT_SEVERAL;
    } else {
        CPoint p = point;
        ScreenToClient(&p);
        ClientToLogical(p);
        p.Offset(-m_margins.left, -m_margins.top);
        CXmlPage* page = GetPage();
        hit = page ? page->HitTest(p) : nullptr;
        if (hit) {
            if (!IsSelected(hit) && undo) {
                const bool opened = undo->BeginGroup();
                SelectNone(false);
                undo->AddCommand(new CSelectCommand(hit, false));
                if (opened) undo->EndGroup();
            }
            UpdateWindow();
            menuId = ContextMenuFor(hit);
        } else {
            SelectNone(false);
            menuId = IDR_CONTEXT_PAGE;
        }
    }
    CMenu menu;
    if (!menu.LoadMenu(menuId)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    if (hit && hit->IsLocked()) popup->CheckMenuItem(ID_OBJECT_FIX_POSITION, MF_CHECKED);
    if (auto* outline = dynamic_cast<CDrawOutline*>(hit); outline && outline->IsContourOnly())
        popup->CheckMenuItem(ID_CONTOUR_ONLY, MF_CHECKED);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// The context menu's edit items take the view's own edit commands.
void CTemplatesView::OnContextCut() { SendMessage(WM_COMMAND, ID_EDIT_CUT); }
void CTemplatesView::OnContextCopy() { SendMessage(WM_COMMAND, ID_EDIT_COPY); }
void CTemplatesView::OnContextDelete() { SendMessage(WM_COMMAND, ID_EDIT_CLEAR); }

void CTemplatesView::OnBackgroundEffects()
{
    if (CWnd* main = AfxGetMainWnd(); main && main != this) main->SendMessage(WM_COMMAND, ID_BACKGROUND_EFFECTS);
}

// ---- changes from the album windows ----------------------------------------------------------

bool CTemplatesView::IsSinglePictureSelected() const
{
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

bool CTemplatesView::ChangeSelectedPicture(CPicture* pPicture)
{
    auto* obj = dynamic_cast<CDrawPicture*>(GetFirstSelected());
    if (!obj || !pPicture) {
        delete pPicture; // nobody else takes it
        return true;
    }
    CPicture* old = obj->GetPicture();
    pPicture->LoadPicture(FALSE);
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

bool CTemplatesView::ApplyFrameToSelection(CMat* pFrame)
{
    CDrawObj* obj = GetFirstSelected();
    if (!obj) {
        delete pFrame;
        return false;
    }
    const bool framed = obj->IsKindOf(RUNTIME_CLASS(CDrawPicture)) || obj->IsKindOf(RUNTIME_CLASS(CDrawClipart)) ||
                        obj->IsKindOf(RUNTIME_CLASS(CDrawText)) || obj->IsKindOf(RUNTIME_CLASS(CDrawUserData)) ||
                        obj->IsKindOf(RUNTIME_CLASS(CDrawTable));
    if (!framed) {
        delete pFrame;
        return true;
    }
    RecordSelectionChange(new CFrameCommand(obj, pFrame), obj);
    return true;
}

bool CTemplatesView::ApplyStencilToSelection(CStencil* pStencil)
{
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
    auto* obj = dynamic_cast<CDrawClipart*>(GetFirstSelected());
    if (!obj || !pClipart) {
        delete pClipart;
        return true;
    }
    if (!pClipart->IsLoaded()) pClipart->Load();
    RecordSelectionChange(new CChangeClipartCommand(obj, pClipart), obj);
    return true;
}

bool CTemplatesView::ChangeSelectedOutline(COutline* pOutline)
{
    auto* obj = dynamic_cast<CDrawOutline*>(GetFirstSelected());
    if (!obj) {
        delete pOutline;
        return true;
    }
    if (pOutline) {
        const CRect r = Normalized(obj->GetPosition());
        pOutline->PrepareAreas(CSize(r.Width(), r.Height()));
    }
    RecordSelectionChange(new CChangeOutlineCommand(obj, pOutline), obj);
    return true;
}

// The album window of the editor group is not part of the program yet: until it is, there is no
// album selection to apply and these report so.
bool CTemplatesView::ApplyCounterTypeToSelection() { return false; }

bool CTemplatesView::ApplyUserFieldToSelection() { return false; }

bool CTemplatesView::ChangeSelectedText(COVText* pText)
{
    CDrawObj* obj = GetFirstSelected();
    if (obj && pText && obj->IsKindOf(RUNTIME_CLASS(CDrawText)))
        RecordSelectionChange(new CChangeTextCommand(obj, pText->GetText()), obj);
    delete pText;
    return true;
}

// ---- routing ---------------------------------------------------------------------------------

BOOL CTemplatesView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    using Handler = void (CTemplatesView::*)();
    static const struct
    {
        UINT id;
        Handler fn;
    } commands[] = {
        {ID_ALIGN_LEFT, &CTemplatesView::AlignLeft},
        {ID_ALIGN_RIGHT, &CTemplatesView::AlignRight},
        {ID_ALIGN_TOP, &CTemplatesView::AlignTop},
        {ID_ALIGN_BOTTOM, &CTemplatesView::AlignBottom},
        {ID_ALIGNWND_LEFT, &CTemplatesView::AlignLeft},
        {ID_ALIGNWND_RIGHT, &CTemplatesView::AlignRight},
        {ID_ALIGNWND_TOP, &CTemplatesView::AlignTop},
        {ID_ALIGNWND_BOTTOM, &CTemplatesView::AlignBottom},
        {ID_ALIGNWND_CENTER_HORZ, &CTemplatesView::CenterOnPageHorz},
        {ID_ALIGNWND_CENTER_VERT, &CTemplatesView::CenterOnPageVert},
        {ID_ALIGNWND_TO_BACK, &CTemplatesView::OnSendToBack},
        {ID_ALIGNWND_BACK_ONE, &CTemplatesView::OnBackOneLevel},
        {ID_ALIGNWND_FORWARD_ONE, &CTemplatesView::OnForwardOneLevel},
        {ID_ALIGNWND_TO_FRONT, &CTemplatesView::OnBringToFront},
        {ID_CENTER_HORIZONTALLY, &CTemplatesView::OnCenterHorizontally},
        {ID_CENTER_VERTICALLY, &CTemplatesView::OnCenterVertically},
        {ID_CENTER_BOTH, &CTemplatesView::OnCenterBoth},
        {ID_SAME_FONT_SIZE, &CTemplatesView::OnSameFontSize},
        {ID_KEEP_WIDTH, &CTemplatesView::OnKeepWidth},
        {ID_KEEP_HEIGHT, &CTemplatesView::OnKeepHeight},
        {ID_OBJECT_POSITION, &CTemplatesView::OnObjectPosition},
        {ID_OBJECT_PROPERTIES, &CTemplatesView::OnObjectProperties},
        {ID_OBJECT_BACK_ONE_LEVEL, &CTemplatesView::OnBackOneLevel},
        {ID_OBJECT_FORWARD_ONE_LEVEL, &CTemplatesView::OnForwardOneLevel},
        {ID_OBJECT_SEND_TO_BACK, &CTemplatesView::OnSendToBack},
        {ID_OBJECT_BRING_TO_FRONT, &CTemplatesView::OnBringToFront},
        {ID_CONTEXT_CUT, &CTemplatesView::OnContextCut},
        {ID_CONTEXT_COPY, &CTemplatesView::OnContextCopy},
        {ID_CONTEXT_DELETE, &CTemplatesView::OnContextDelete},
        {ID_BACKGROUND_EFFECTS, &CTemplatesView::OnBackgroundEffects},
    };
    if (nCode == CN_COMMAND) {
        for (const auto& c : commands)
            if (c.id == nID) {
                (this->*c.fn)();
                return TRUE;
            }
    } else if (nCode == (int)CN_UPDATE_COMMAND_UI && nID == ID_OBJECT_PROPERTIES && pExtra) {
        OnUpdateObjectProperties(static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
    return CXMLScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTemplatesView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_CONTEXTMENU) {
        OnContextMenu(CWnd::FromHandle((HWND)wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (pResult) *pResult = 0;
        return TRUE;
    }
    return CXMLScrollView::OnWndMsg(message, wParam, lParam, pResult);
}
