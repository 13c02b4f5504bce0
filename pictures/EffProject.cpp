/*
 * Keeps the state of one edited picture: a current picture, a preview, a history of effect steps
 * and a stack of layer objects. An effect is computed from the current picture and lands in the
 * preview; loading a step puts copies of its picture back into both. Current and preview are
 * deleted separately, so they must never be the same allocation, which is why pictures are cloned
 * on the way. The object list is also the stacking order: drawing runs from head to tail, hit
 * testing from tail to head.
 */
#include "pictures/EffProject.h"

#include "core/EffectPluginManager.h"
#include "plugins/common/Effect.h"
#include "res/resource.h"

#include "pictures/EffStep.h"
#include "platform/gdi/DC.h"
#include "plugins/common/PictureInfo.h"

#include "core/XmlHelpers.h"
#include "drawing/DrawGroup.h"
#include "pictures/EffObj.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CEffProject, CObject)

CEffProject::CEffProject(CPictureInfo* pCurrent, CPictureInfo* pPreview) : m_pPicture(pCurrent), m_pPreview(pPreview)
{
    // The fallback text keeps the first step named when the string resource is missing.
    CString name;
    if (!name.LoadString(IDS_ORIGINAL_PHOTO)) name = "Original Foto";
    AddStep(new CEffStep(new CEffect(name), pCurrent ? pCurrent->Clone() : nullptr));
}

CEffStep* CEffProject::GetStep(int nIndex) const
{
    // Null comes back for a negative index, such as the initial selection of -1, and for one past
    // the end.
    POSITION pos = nIndex >= 0 ? m_steps.FindIndex(nIndex) : nullptr;
    return pos ? static_cast<CEffStep*>(m_steps.GetAt(pos)) : nullptr;
}

void CEffProject::GetEffects(CEffectPtrList& effects) const
{
    int i = 0;
    for (POSITION pos = m_steps.GetHeadPosition(); pos; ++i) {
        auto* step = static_cast<CEffStep*>(m_steps.GetNext(pos));
        // Step 0 stands for the untouched photo, so its effect is left out. The clones belong to
        // the caller.
        if (i > 0 && step->GetEffect()) effects.AddTail(step->GetEffect()->Clone());
    }
}

void CEffProject::AddEffects(const CEffectPtrList& effects, BOOL bApply)
{
    for (POSITION pos = effects.GetHeadPosition(); pos;) {
        const CEffect* effect = effects.GetNext(pos);
        if (!effect) continue;
        auto* step = new CEffStep(effect->Clone(), nullptr);
        m_steps.AddTail(step);
        // Without bApply the step stays without a picture, so LoadStepPictures does nothing for
        // it.
        if (!bApply) continue;
        ApplyPreview(*step->GetEffect());
        if (m_pPreview) {
            // The result becomes the current picture, so the next effect in the list builds on it.
            // If an effect gives no preview, its step gets no picture and the next one starts from
            // the last result.
            SetPicture(m_pPreview->Clone());
            step->SetPicture(m_pPicture->Clone());
        }
    }
}

void CEffProject::ApplyPreview(const CEffect& effect)
{
    // The preview is replaced even when nothing can be applied, so the result of an earlier effect
    // does not stay on show.
    SetPreview(g_pEffectPluginManager && m_pPicture ? g_pEffectPluginManager->ApplyEffect(m_pPicture, effect)
                                                    : nullptr);
}

CPictureInfo* CEffProject::CopyPreviewPicture() const { return m_pPreview ? m_pPreview->Clone() : nullptr; }

COLORREF CEffProject::GetPixelColor(const CPoint& pt) const { return m_pPicture ? m_pPicture->GetPixel(pt) : 0; }

// Frees what the project still holds; an object taken out with RemoveObject is no longer in the
// list and stays with its new owner.
CEffProject::~CEffProject()
{
    while (!m_objects.IsEmpty()) delete m_objects.RemoveHead();
    delete m_pPicture;
    delete m_pPreview;
    while (!m_steps.IsEmpty()) delete static_cast<CEffStep*>(m_steps.RemoveTail());
}

void CEffProject::SetPreview(CPictureInfo* pPreview)
{
    // Setting the same pointer again must not delete the picture that is to be kept.
    if (pPreview == m_pPreview) return;
    delete m_pPreview;
    m_pPreview = pPreview;
}

void CEffProject::AddStep(CEffStep* pStep)
{
    if (!pStep) return;
    // A selection outside the history (stored as given) neither drops the first step nor leaves
    // the new one unselected.
    const INT_PTR keep = std::max<INT_PTR>(m_nSelectedStep, 0) + 1;
    while (m_steps.GetCount() > keep) delete static_cast<CEffStep*>(m_steps.RemoveTail());
    // With five steps and step 1 selected, keep is 2: steps 2 to 4 are deleted and the new step
    // becomes index 2. At -1 keep is 1, so the first step survives.
    m_steps.AddTail(pStep);
    m_nSelectedStep = int(m_steps.GetCount()) - 1;
}

void CEffProject::SelectStep(int nIndex, bool bPictures)
{
    m_nSelectedStep = nIndex;
    if (bPictures) LoadStepPictures(GetStep(nIndex));
}

void CEffProject::LoadStepPictures(const CEffStep* pStep)
{
    if (!pStep || !pStep->GetPicture()) return;
    // Two separate clones, since both setters take ownership and the step has to keep its own
    // picture for later selections.
    SetPicture(pStep->GetPicture()->Clone());
    SetPreview(pStep->GetPicture()->Clone());
}

void CEffProject::SetPicture(CPictureInfo* pPicture)
{
    if (pPicture == m_pPicture) return;
    delete m_pPicture;
    m_pPicture = pPicture;
}

CSize CEffProject::GetSize() const
{
    if (!m_pPicture || !m_pPicture->IsValid()) return CSize(0, 0);
    // Bitmaps stored top-down have a negative height; abs() turns it into a plain extent.
    return CSize(m_pPicture->GetWidth(), std::abs(int(m_pPicture->GetHeight())));
}

void CEffProject::Draw(CDC* pDC, const CRect& rcClip) const
{
    CSize size = GetSize();
    CRect part(0, 0, size.cx, size.cy);
    if (!pDC || !part.IntersectRect(&part, &rcClip)) return;
    // Only the clipped section is transferred, so a small repaint of a large photo stays cheap.
    // The background shows where there is no preview (no plug-in gave one).
    if (!m_pPreview || !m_pPreview->DrawSection(pDC, part, part, SRCCOPY)) pDC->FillSolidRect(part, m_crBackground);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CEffObj* obj = m_objects.GetNext(pos);
        CRect rc = obj->GetPosition(), meet;
        // A position can have its sides swapped, and IntersectRect would take such a rectangle for
        // empty and skip the object.
        rc.NormalizeRect();
        if (!meet.IntersectRect(&rc, &rcClip)) continue;
        obj->Draw(pDC, meet, FALSE, FALSE);
    }
}

void CEffProject::DrawPreviewPicture(CDC* pDC, const CRect& rc) const
{
    if (pDC && m_pPreview) m_pPreview->DrawSection(pDC, rc, rc, SRCCOPY);
}

BOOL CEffProject::IsBlank() const { return m_crBackground == RGB(255, 255, 255) && m_objects.IsEmpty(); }

void CEffProject::AddObject(CEffObj* pObj)
{
    if (!pObj) return;
    // The counter only goes up, so the number of a removed object is not handed out again.
    pObj->SetNumber(NextObjectNumber());
    pObj->SetProject(this);
    m_objects.AddTail(pObj);
    m_bModified = true;
}

void CEffProject::InsertObjectAfter(CEffObj* pObj, int nIndex)
{
    POSITION at = nIndex >= 0 ? m_objects.FindIndex(nIndex) : nullptr;
    // With a bad index, or in an empty list, nothing is inserted and the caller still owns the
    // object.
    if (!pObj || !at) return;
    pObj->SetNumber(NextObjectNumber());
    pObj->SetProject(this);
    m_objects.InsertAfter(at, pObj);
    m_bModified = true;
}

void CEffProject::InsertObjectBefore(CEffObj* pObj, int nIndex)
{
    POSITION at = nIndex >= 0 ? m_objects.FindIndex(nIndex) : nullptr;
    if (!pObj || !at) return;
    pObj->SetNumber(NextObjectNumber());
    pObj->SetProject(this);
    m_objects.InsertBefore(at, pObj);
    m_bModified = true;
}

void CEffProject::RemoveObject(CEffObj* pObj)
{
    // An object that is not in the list changes nothing, the modified flag included.
    if (POSITION pos = m_objects.Find(pObj)) {
        m_objects.RemoveAt(pos);
        m_bModified = true;
    }
}

CEffObj* CEffProject::ObjectFromPoint(CPoint pt) const
{
    // Intersects asks for a non-empty common area, so the point is widened to one pixel: (10, 20)
    // becomes 10, 20, 11, 21.
    const CRect pixel(pt.x, pt.y, pt.x + 1, pt.y + 1);
    for (POSITION pos = m_objects.GetTailPosition(); pos;) {
        CEffObj* obj = m_objects.GetPrev(pos);
        if (obj->Intersects(pixel)) return obj;
    }
    return nullptr;
}

CEffObj* CEffProject::GetObjectAt(int nIndex) const
{
    POSITION pos = nIndex >= 0 ? m_objects.FindIndex(nIndex) : nullptr;
    return pos ? m_objects.GetAt(pos) : nullptr;
}

int CEffProject::GetObjectIndex(const CEffObj* pObj) const
{
    int i = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos; ++i)
        if (m_objects.GetNext(pos) == pObj) return i;
    return -1;
}

int CEffProject::GetHighestIndex(const CEffObjList& objects) const
{
    // GetObjectIndex gives -1 for an object of another project, which never raises the maximum.
    int highest = -1;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        highest = std::max(highest, GetObjectIndex(objects.GetNext(pos)));
    return highest;
}

void CEffProject::SwapObjects(int i, int j)
{
    const int n = int(m_objects.GetCount());
    if (i < 0 || j < 0 || i >= n || j >= n) return;
    POSITION a = m_objects.FindIndex(i), b = m_objects.FindIndex(j);
    CEffObj* t = m_objects.GetAt(a);
    // The pointers trade places while the list nodes stay, so equal indices are harmless.
    m_objects.SetAt(a, m_objects.GetAt(b));
    m_objects.SetAt(b, t);
}

void CEffProject::MoveObject(int nFrom, int nTo)
{
    const int n = int(m_objects.GetCount());
    if (nFrom < 0 || nTo < 0 || nFrom >= n || nTo >= n || nFrom == nTo) return;
    POSITION from = m_objects.FindIndex(nFrom);
    // The target is remembered by pointer because removing the moved object can shift its index.
    // In A B C D, moving 0 to 2 gives B A C D, so A ends at index 1; moving 2 to 0 gives C A B D.
    CEffObj* target = m_objects.GetAt(m_objects.FindIndex(nTo));
    CEffObj* moved = m_objects.GetAt(from);
    m_objects.RemoveAt(from);
    m_objects.InsertBefore(m_objects.Find(target), moved);
}

void CEffProject::MoveToBack(CEffObj* pObj)
{
    // The search comes first so that an object the project does not hold is not added by a
    // reorder.
    if (POSITION pos = m_objects.Find(pObj)) {
        m_objects.RemoveAt(pos);
        m_objects.AddHead(pObj);
    }
}

void CEffProject::MoveToFront(CEffObj* pObj)
{
    if (POSITION pos = m_objects.Find(pObj)) {
        m_objects.RemoveAt(pos);
        m_objects.AddTail(pObj);
    }
}

void CEffProject::MoveBackward(CEffObj* pObj)
{
    const int i = GetObjectIndex(pObj);
    // The test covers both the bottom object, at 0, and an unknown one, at -1.
    if (i > 0) SwapObjects(i, i - 1);
}

void CEffProject::MoveForward(CEffObj* pObj)
{
    const int i = GetObjectIndex(pObj);
    if (i >= 0 && i + 1 < int(m_objects.GetCount())) SwapObjects(i, i + 1);
}

IXMLElement* CEffProject::CreatePageElement(IXMLDocument* pDoc) const { return XmlCreateElement(pDoc, 0, "page"); }

BOOL CEffProject::ContainsGroup() const
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (m_objects.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CDrawGroup))) return TRUE;
    return FALSE;
}

BOOL CEffProject::AreAllObjectsReady() const
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (!m_objects.GetNext(pos)->IsReady()) return FALSE;
    // An empty list counts as ready.
    return TRUE;
}

void CEffProject::DrawFitted(const CRect& rcTarget, CDC* pDC) const
{
    const CSize size = GetSize();
    if (!pDC || size.cx <= 0 || size.cy <= 0) return;
    const int oldMap = pDC->SetMapMode(MM_ISOTROPIC);
    // In MM_ISOTROPIC the window extent has to be set before the viewport extent, which GDI then
    // shrinks to keep the proportions. A picture of 400 x 300 in a 200 x 200 target comes out as
    // 200 x 150. Only the target's size is used; the place is the DC's own origin.
    const CSize oldWindow = pDC->SetWindowExt(size.cx, size.cy);
    const CSize oldViewport = pDC->SetViewportExt(rcTarget.Width(), rcTarget.Height());
    const CRect all(0, 0, size.cx, size.cy);
    pDC->FillSolidRect(all, m_crBackground);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CEffObj* obj = m_objects.GetNext(pos);
        CRect rc = obj->GetPosition(), meet;
        rc.NormalizeRect();
        if (meet.IntersectRect(&rc, &all)) obj->Draw(pDC, meet, FALSE, FALSE);
    }
    // The extents go back before the mode, because a fixed mode such as MM_TEXT ignores calls that
    // set them.
    pDC->SetWindowExt(oldWindow.cx, oldWindow.cy);
    pDC->SetViewportExt(oldViewport.cx, oldViewport.cy);
    pDC->SetMapMode(oldMap);
}

void CEffProject::DrawScaled(CDC* pDC, const CRect& rcTarget)
{
    const CSize size = GetSize();
    if (!pDC || size.cx <= 0 || size.cy <= 0) return;
    const double sx = double(rcTarget.Width()) / size.cx, sy = double(rcTarget.Height()) / size.cy;
    pDC->FillSolidRect(rcTarget, m_crBackground);
    // A target without width or height would lead to a division by zero below.
    if (sx == 0 || sy == 0) return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CEffObj* obj = m_objects.GetNext(pos);
        const CRect saved = obj->GetPosition();
        CRect moved = saved;
        // The target's origin is turned into picture pixels, as the object scales its position
        // when it draws. With left 50 and sx 0.5 the object moves by 100 pixels, which scale back
        // to 50.
        moved.OffsetRect(int(rcTarget.left / sx + 0.5), int(rcTarget.top / sy + 0.5));
        obj->SetTrackRect(moved);
        obj->CommitTrackRect();
        obj->DrawScaled(pDC, float(sx), float(sy));
        // The object itself was moved for the drawing, so its saved position is put back through
        // the same two calls.
        obj->SetTrackRect(saved);
        obj->CommitTrackRect();
    }
}

CPictureInfo* CEffProject::CloneShownPicture() const
{
    // The view shows the preview; without one, the current picture.
    const CPictureInfo* shown = m_pPreview && m_pPreview->IsValid() ? m_pPreview : m_pPicture;
    // An invalid preview counts as none, and the current picture is tried in its place.
    return shown && shown->IsValid() ? shown->Clone() : nullptr;
}
