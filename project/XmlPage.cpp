/*
 * Holds one page of a project: its colour, an optional background and frame, an ordered list of
 * drawing objects and the fill effects these share. The page owns all of them and deletes them
 * when it goes. List order is drawing order from back to front, which is why hit tests walk the
 * list backwards. Objects enter through AddObject or the insert methods, which number them, tie
 * them to the page and count their fill effects; removal takes the count back. Whole-page drawing
 * lays the ground first and the objects over it, and the drawing methods differ in how they bring
 * page positions onto the destination. Reading XML and cloning build a page through the same
 * setters and AddObject.
 */
#include "project/XmlPage.h"

#include "project/Category.h"

#include "core/RectFunctions.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawObjTypes.h"
#include "specials/crossword/DrawCrosswords.h"
#include "tables/crossword/DrawCrosswordsTable.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "drawing/FillEffect.h"
#include "platform/gdi/DC.h"
#include "project/Category.h"
#include "project/XmlProject.h"
#include "resources/BCFrame.h"
#include "resources/Background.h"
#include "resources/DPBackground.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/ResTypeTable.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNCREATE(CXmlPage, CObject)

namespace {

// The page size mapped onto the destination's size, isotropically; the caller's mapping mode and
// extents come back when it goes.
class PageMapping
{
public:
    PageMapping(CDC* pDC, CSize page, const CRect& rcDest) : m_pDC(pDC)
    {
        // The order matters: extents are ignored in fixed modes such as MM_TEXT, and the isotropic
        // mode fits the viewport to the window extent already set. A page of 200 by 100 on a
        // destination of 100 by 100 is drawn at half size, 100 by 50.
        m_nOldMode = pDC->SetMapMode(MM_ISOTROPIC);
        m_oldWindowExt = pDC->SetWindowExt(page.cx, page.cy);
        m_oldViewportExt = pDC->SetViewportExt(rcDest.Width(), rcDest.Height());
    }
    ~PageMapping()
    {
        // The extents go back while the isotropic mode still holds, because a fixed old mode would
        // ignore them.
        m_pDC->SetWindowExt(m_oldWindowExt);
        m_pDC->SetViewportExt(m_oldViewportExt);
        m_pDC->SetMapMode(m_nOldMode);
    }
    // A copy would put the old mapping back a second time, perhaps after the caller had changed
    // it.
    PageMapping(const PageMapping&) = delete;
    PageMapping& operator=(const PageMapping&) = delete;

private:
    CDC* m_pDC;
    int m_nOldMode;
    SIZE m_oldWindowExt;
    SIZE m_oldViewportExt;
};

bool isUserData(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CDrawUserData)); }

// Whether a class registered by that name is the object's class or one of its bases; false while
// no such class is registered.
bool isKindOfNamed(const CDrawObj* p, const char* lpszClass)
{
    // Looked up by name at each call, so a class registered later is found from then on.
    const CRuntimeClass* rc = CRuntimeClass::FromName(lpszClass);
    return p && rc && p->IsKindOf(rc);
}

// The common part of the object's turned bounds and the reference rectangle; false when they
// do not meet, or when the part is empty and the object is no shape (a straight line has empty
// bounds and is still drawn).
bool partToDraw(CDrawObj* pObj, const CRect& rcRef, CRect& part)
{
    RECT common;
    // Both rectangles are normalized, so that it does not matter from which corner an object was
    // drawn out.
    if (!RectsIntersect(NormalizedRect(pObj->GetRotatedPositionRect()), NormalizedRect(rcRef), common)) return false;
    part = common;
    // A common part from (10,20) to (50,20) has no height and counts as empty; it is still drawn
    // for a CDrawRect or a class derived from it.
    return !part.IsRectEmpty() || pObj->IsKindOf(RUNTIME_CLASS(CDrawRect));
}

} // namespace

CXmlPage::CXmlPage(CXmlProject* pProject) : m_pProject(pProject) {}

CXmlPage::~CXmlPage()
{
    DeleteAllObjects();
    delete m_pBackground;
    delete m_pFrame;
}

void CXmlPage::DeleteAllObjects()
{
    while (!m_objects.IsEmpty()) {
        CDrawObj* obj = m_objects.RemoveHead();
        // Must come before the delete: releaseRefs reaches a group's members through the living
        // group.
        releaseRefs(obj);
        delete obj;
    }
    // No object is left to use the effects, so those remaining are deleted whatever their counts
    // say.
    for (CFillEffect* fe : m_fillEffects) delete fe;
    m_fillEffects.clear();
    m_takenRefs.clear();
}

bool CXmlPage::IsEmpty() const
{
    return !m_pBackground && !m_pFrame && m_color == RGB(255, 255, 255) && m_objects.IsEmpty();
}

// Without a project the size is -1 by -1, so callers must test for a positive size before they
// divide by it or map with it.
CSize CXmlPage::GetPageSize() const { return m_pProject ? m_pProject->GetPageSize() : CSize(-1, -1); }

// ---- objects --------------------------------------------------------------------

void CXmlPage::takeRefs(CDrawObj* pObj)
{
    if (!pObj) return;
    // The map keeps the very description that was counted for the object. A second call therefore
    // counts nothing twice, and the later release matches even if the object's own description has
    // changed meanwhile.
    if (m_takenRefs.find(pObj) == m_takenRefs.end()) {
        CFillEffectInfo info = pObj->GetFillEffect();
        m_takenRefs[pObj] = info;
        AddFillEffectRef(info);
    }
    // Members are visited even when the group itself is already counted, so those that joined it
    // since get their reference too.
    if (auto* group = dynamic_cast<CDrawGroup*>(pObj))
        for (POSITION pos = group->GetObjects().GetHeadPosition(); pos;) takeRefs(group->GetObjects().GetNext(pos));
}

void CXmlPage::releaseRefs(CDrawObj* pObj)
{
    if (!pObj) return;
    if (auto* group = dynamic_cast<CDrawGroup*>(pObj))
        for (POSITION pos = group->GetObjects().GetHeadPosition(); pos;) releaseRefs(group->GetObjects().GetNext(pos));
    // An object without an entry holds no reference here. Otherwise the stored description is
    // released, not the one the object has now.
    auto it = m_takenRefs.find(pObj);
    if (it == m_takenRefs.end()) return;
    // Copied out, since erasing the entry ends the life of it->second.
    CFillEffectInfo info = it->second;
    m_takenRefs.erase(it);
    ReleaseFillEffectRef(info);
}

void CXmlPage::prepareObject(CDrawObj* pObj)
{
    // A page without a project numbers from its own counter. Each adding gives a new id, also to
    // an object that was on a page before.
    pObj->SetObjectId(m_pProject ? m_pProject->NextObjectId() : m_nNextLocalId++);
    pObj->SetPage(this);
    takeRefs(pObj);
    m_bModified = true;
}

void CXmlPage::AddObject(CDrawObj* pObj)
{
    if (!pObj) return;
    prepareObject(pObj);
    m_objects.AddTail(pObj);
}

// A negative index, or one past the end, appends the object and so puts it in front of all others;
// InsertObjectBefore puts it at the head in that case, behind all others.
void CXmlPage::InsertObjectAfter(CDrawObj* pObj, int nIndex)
{
    if (!pObj) return;
    POSITION pos = nIndex >= 0 ? m_objects.FindIndex(nIndex) : nullptr;
    prepareObject(pObj);
    if (pos)
        m_objects.InsertAfter(pos, pObj);
    else
        m_objects.AddTail(pObj);
}

void CXmlPage::InsertObjectBefore(CDrawObj* pObj, int nIndex)
{
    if (!pObj) return;
    POSITION pos = nIndex >= 0 ? m_objects.FindIndex(nIndex) : nullptr;
    prepareObject(pObj);
    if (pos)
        m_objects.InsertBefore(pos, pObj);
    else
        m_objects.AddHead(pObj);
}

// Takes the object out of the list without deleting it, so the caller owns it from here on. Its
// fill effect, and those of a group's members, are given back.
bool CXmlPage::RemoveObject(CDrawObj* pObj)
{
    m_bModified = true;
    POSITION pos = pObj ? m_objects.Find(pObj) : nullptr;
    if (!pos) return false;
    m_objects.RemoveAt(pos);
    releaseRefs(pObj);
    return true;
}

// Looks only at objects lying directly on the page; a member of a group gives -1.
int CXmlPage::IndexOfObject(const CDrawObj* pObj) const
{
    if (!pObj) return -1;
    int i = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos; ++i)
        if (m_objects.GetNext(pos) == pObj) return i;
    return -1;
}

// Gives -1 when the list is empty or none of its objects lies directly on the page. Passed to
// InsertObjectAfter, that value appends.
int CXmlPage::HighestIndexOf(const CDrawObjList& list) const
{
    int highest = -1;
    for (POSITION pos = list.GetHeadPosition(); pos;) highest = std::max(highest, IndexOfObject(list.GetNext(pos)));
    return highest;
}

void CXmlPage::SwapObjects(int i, int j)
{
    const int n = int(m_objects.GetCount());
    if (i < 0 || j < 0 || i >= n || j >= n || i == j) return;
    // Only the pointers in the two list nodes are exchanged, which swaps the drawing order; the
    // objects and their references stay untouched.
    POSITION a = m_objects.FindIndex(i), b = m_objects.FindIndex(j);
    CDrawObj* objA = m_objects.GetAt(a);
    m_objects.SetAt(a, m_objects.GetAt(b));
    m_objects.SetAt(b, objA);
}

CDrawObj* CXmlPage::HitTest(CPoint point)
{
    // Windows rectangles leave out their right and bottom edges, so the point needs a size of one:
    // (5,7) becomes (5,7,6,8).
    const CRect probe(point.x, point.y, point.x + 1, point.y + 1);
    // Runs from the tail because the object drawn last lies on top; the first hit wins.
    for (POSITION pos = m_objects.GetTailPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetPrev(pos); obj && obj->Intersects(probe)) return obj;
    return nullptr;
}

// ---- background and frame -------------------------------------------------------

void CXmlPage::SetBackground(CDrawBackground* pBackground)
{
    // Setting the present pointer again must not delete it, as it is stored right after.
    if (pBackground != m_pBackground) delete m_pBackground;
    m_pBackground = pBackground;
    m_bModified = true;
}

void CXmlPage::SetFrame(CBCFrame* pFrame)
{
    if (pFrame != m_pFrame) delete m_pFrame;
    m_pFrame = pFrame;
    m_bModified = true;
}

// Ownership passes to the caller; clearing the member keeps the destructor from deleting the
// background as well. DetachFrame does the same for the frame.
CDrawBackground* CXmlPage::DetachBackground()
{
    CDrawBackground* p = m_pBackground;
    m_pBackground = nullptr;
    return p;
}

CBCFrame* CXmlPage::DetachFrame()
{
    CBCFrame* p = m_pFrame;
    m_pFrame = nullptr;
    return p;
}

bool CXmlPage::HasDPBackground() const
{
    return m_pBackground && m_pBackground->GetBackground() &&
           m_pBackground->GetBackground()->IsKindOf(RUNTIME_CLASS(CDPBackground));
}

// ---- fill effects ---------------------------------------------------------------

CFillEffect* CXmlPage::FindFillEffect(const CFillEffectInfo& info)
{
    for (CFillEffect* fe : m_fillEffects)
        if (fe && fe->GetFillInfo() == info) return fe;
    return nullptr;
}

// Equal descriptions share one record: two objects with the same info give one element in
// m_fillEffects, with AddRef called for the second. Types below 1 have no record, here as in
// ReleaseFillEffectRef, so the two calls stay balanced.
void CXmlPage::AddFillEffectRef(const CFillEffectInfo& info)
{
    if (info.m_nType < 1) return;
    if (CFillEffect* fe = FindFillEffect(info))
        fe->AddRef();
    else
        m_fillEffects.push_back(new CFillEffect(info, true));
}

void CXmlPage::ReleaseFillEffectRef(const CFillEffectInfo& info)
{
    if (info.m_nType < 1) return;
    CFillEffect* fe = FindFillEffect(info);
    if (!fe) return;
    fe->Release();
    if (fe->IsReferenced()) return;
    // Taken out of the vector before the delete, so that FindFillEffect never meets a freed
    // record.
    m_fillEffects.erase(std::find(m_fillEffects.begin(), m_fillEffects.end(), fe));
    delete fe;
}

void CXmlPage::SetObjectFillEffect(CDrawObj* pObj, const CFillEffectInfo& info)
{
    if (!pObj) return;
    auto it = m_takenRefs.find(pObj);
    // An object without an entry holds no reference on this page, so only its own description
    // changes.
    if (it != m_takenRefs.end()) {
        // Take the new reference first, so that a record both descriptions share stays.
        AddFillEffectRef(info);
        ReleaseFillEffectRef(it->second);
        // Set only after the release has used the old description; releaseRefs will later give
        // back the one stored here.
        it->second = info;
    }
    pObj->SetFillEffect(info);
}

// ---- queries over the objects ---------------------------------------------------

bool CXmlPage::HasGroup() const
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos); obj && obj->IsKindOf(RUNTIME_CLASS(CDrawGroup))) return true;
    return false;
}

bool CXmlPage::HasCounter() const
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (isKindOfNamed(m_objects.GetNext(pos), "CDrawCounter")) return true;
    return false;
}

namespace {
// Shared by all pages, and null until SetCounterHooks is called; while null, stepping and
// resetting do nothing.
void (*g_pfnAdvanceCounter)(CDrawObj*, int) = nullptr;
void (*g_pfnResetCounter)(CDrawObj*) = nullptr;
} // namespace

void CXmlPage::SetCounterHooks(void (*pfnAdvance)(CDrawObj*, int), void (*pfnReset)(CDrawObj*))
{
    g_pfnAdvanceCounter = pfnAdvance;
    g_pfnResetCounter = pfnReset;
}

// Counter objects bring their own class with their stepping; without it no page holds one.
void CXmlPage::StepCounters(int nSteps)
{
    if (!g_pfnAdvanceCounter) return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos); isKindOfNamed(obj, "CDrawCounter"))
            g_pfnAdvanceCounter(obj, nSteps);
}

void CXmlPage::ResetCounters()
{
    if (!g_pfnResetCounter) return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos); isKindOfNamed(obj, "CDrawCounter")) g_pfnResetCounter(obj);
}

// Gives each user data object the rectangle calculated for its text, as changed user data can need
// another size. Objects inside groups are not visited here.
void CXmlPage::RefreshUserDataObjects()
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos); isUserData(obj))
            obj->SetPosition(static_cast<CDrawUserData*>(obj)->CalcTextRect());
}

bool CXmlPage::ContainsText(CStringList& texts)
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos); obj && obj->ContainsText(texts)) return true;
    return false;
}

bool CXmlPage::CollectTexts(CStringList& texts)
{
    // There is no early return as in ContainsText, because each object has to add its texts.
    bool any = false;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos); obj && obj->CollectTexts(texts)) any = true;
    return any;
}

// Goes on after the first change so that all text objects are treated; objects that are no
// CDrawText are passed over.
bool CXmlPage::ReplaceText(const CStringList& oldTexts, const CStringList& newTexts)
{
    bool changed = false;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (auto* text = dynamic_cast<CDrawText*>(m_objects.GetNext(pos));
            text && text->ReplaceText(oldTexts, newTexts))
            changed = true;
    return changed;
}

// The test with isUserData has to stand before the static_cast in the condition, since only then
// is the cast valid.
bool CXmlPage::ReplaceUserFieldId(const CArray<int, int>& oldIds, const CArray<int, int>& newIds)
{
    bool changed = false;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos);
            isUserData(obj) && static_cast<CDrawUserData*>(obj)->ReplaceFieldId(oldIds, newIds))
            changed = true;
    return changed;
}

// ---- resources ------------------------------------------------------------------

bool CXmlPage::LoadResources()
{
    // A failure is noted but does not stop the loop, so whatever can be loaded is loaded.
    bool ok = true;
    if (m_pBackground && !m_pBackground->LoadResources()) ok = false;
    if (m_pFrame && !m_pFrame->Load()) ok = false;
    for (CFillEffect* fe : m_fillEffects)
        if (fe) fe->Render();
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos); obj && !obj->LoadResources()) ok = false;
    return ok;
}

namespace {

// Calls fn for every resource of the page's objects and of the page itself that the resource
// type selects, in page order; missing ones are skipped.
template <class Fn>
void forEachResource(CDrawObjList& objects, CDrawBackground* pBackground, CBCFrame* pFrame, int nResType, Fn fn)
{
    auto visit = [&](COVObj* p) {
        if (p) fn(p);
    };
    const auto type = ResTypeId(nResType);
    // Both background types sit in the same member, and the object's class tells them apart: a
    // CDPBackground is visited for DPBackground and skipped for Background.
    if (type == ResTypeId::Background || type == ResTypeId::DPBackground) {
        CBackground* bg = pBackground ? pBackground->GetBackground() : nullptr;
        if (bg && bg->IsKindOf(RUNTIME_CLASS(CDPBackground)) == (type == ResTypeId::DPBackground)) fn(bg);
        return;
    }
    if (type == ResTypeId::BCFrame) return visit(pFrame);
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        auto* picture = dynamic_cast<CDrawPicture*>(obj);
        // Stencil and mat of a picture hang on its photo, so a picture object without one offers
        // nothing for these types.
        CPicture* photo = picture ? picture->GetPicture() : nullptr;
        switch (type) {
        case ResTypeId::Photo: visit(photo); break;
        case ResTypeId::Stencil:
            if (photo) visit(photo->GetStencil());
            break;
        case ResTypeId::Mat:
            // For a photo the mat belongs to the photo itself; for clipart, text and user data it
            // belongs to the drawing object.
            if (photo)
                visit(photo->GetFrame());
            else if (dynamic_cast<CDrawClipart*>(obj) || dynamic_cast<CDrawText*>(obj) || isUserData(obj))
                visit(obj->GetFrame());
            break;
        case ResTypeId::Clipart:
            if (auto* clipart = dynamic_cast<CDrawClipart*>(obj)) visit(clipart->GetClipart());
            break;
        case ResTypeId::Outline:
            if (auto* outline = dynamic_cast<CDrawOutline*>(obj)) visit(outline->GetOutline());
            break;
        // The type is the same for each object, so one not handled here ends the walk at the first
        // object.
        default: return;
        }
    }
}

} // namespace

// A resource used by two objects is listed twice. Without a data manager the resource's own URL is
// taken.
void CXmlPage::CollectResourceLinks(CStringList& links, int nResType)
{
    forEachResource(m_objects, m_pBackground, m_pFrame, nResType,
                    [&](COVObj* p) { links.AddTail(g_pDataManager ? g_pDataManager->GetObjectUrl(p) : p->GetUrl()); });
}

bool CXmlPage::ReplaceResourcePath(const CStringList& oldPaths, const CStringList& newPaths, int nResType)
{
    bool changed = false;
    forEachResource(m_objects, m_pBackground, m_pFrame, nResType, [&](COVObj* p) {
        if (p->ReplacePaths(oldPaths, newPaths)) changed = true;
    });
    return changed;
}

// ---- copying --------------------------------------------------------------------

CXmlPage* CXmlPage::Clone(CXmlProject* pProject)
{
    if (!pProject) return nullptr;
    auto* copy = new CXmlPage;
    copy->m_color = m_color;
    // Background and frame are cloned, not shared, because each page deletes its own.
    copy->SetBackground(m_pBackground ? static_cast<CDrawBackground*>(m_pBackground->Clone()) : nullptr);
    copy->SetFrame(m_pFrame ? static_cast<CBCFrame*>(m_pFrame->Clone()) : nullptr);
    // Must come before the objects are added, so that their ids come from the project and not from
    // the page's local counter. Adding them also builds the copy's own fill effects.
    copy->SetProject(pProject);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos)) copy->AddObject(obj->Clone());
    // The setters and AddObject have marked the copy as modified, so the mark is cleared last.
    copy->m_bModified = false;
    return copy;
}

// ---- drawing --------------------------------------------------------------------

void CXmlPage::drawPageGround(CDC* pDC, const CRect& rcPage, const CRect& rcPart)
{
    // A background that draws nothing (one kept unresolved) leaves the page's colour.
    if ((!m_pBackground || !m_pBackground->DrawBackground(pDC, rcPage, rcPart)) && !rcPart.IsRectEmpty())
        pDC->FillSolidRect(rcPart, m_color);
    // Drawn after the ground and before the objects, so it covers the one and lies under the
    // others.
    if (m_pFrame) m_pFrame->Draw(pDC->GetSafeHdc(), rcPage, rcPart, FALSE);
}

void CXmlPage::drawObjects(CDC* pDC, const CRect& rcRef, bool bSkipUserFields)
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        CRect part;
        // partToDraw stands last in the test, as it also fills the part that DrawContent receives.
        if (!obj || (bSkipUserFields && isUserData(obj)) || !partToDraw(obj, rcRef, part)) continue;
        obj->DrawContent(pDC, part, 0);
    }
}

void CXmlPage::Draw(const CRect& rcDest, CDC* pDC, bool bSkipUserFields)
{
    const CSize size = GetPageSize();
    if (!m_pProject || !pDC || size.cx <= 0 || size.cy <= 0) return;
    const CRect P(0, 0, size.cx, size.cy);
    // Lives to the end of the function, so ground and objects are drawn under the same mapping.
    // Only the size of rcDest is used, not its position; the caller has to place the origin.
    PageMapping mapping(pDC, size, rcDest);
    drawPageGround(pDC, P, P);
    drawObjects(pDC, P, bSkipUserFields);
}

void CXmlPage::DrawClipped(CDC* pDC, const CRect& rcClip)
{
    if (!m_pProject || !pDC) return;
    const CSize size = GetPageSize();
    // A size of -1 becomes 0, so a page without a usable size gets no ground.
    const CRect P(0, 0, std::max(0, int(size.cx)), std::max(0, int(size.cy)));
    CRect I;
    if (!I.IntersectRect(&P, &rcClip)) I.SetRectEmpty();
    if (!I.IsRectEmpty()) drawPageGround(pDC, P, I);
    // Objects are tested against the clip itself, not against its part on the page. On a page of
    // 100 by 100 a clip of (80,80,150,150) gives a ground of (80,80,100,100), while an object
    // reaching past the page edge is still drawn there.
    drawObjects(pDC, rcClip, false);
}

// Groups are handed the area too, so that they draw just the user data within them; all other
// objects are passed over.
void CXmlPage::DrawUserDataObjects(CDC* pDC, const CRect& rcArea)
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        CRect part;
        if (!obj || !partToDraw(obj, rcArea, part)) continue;
        if (isUserData(obj))
            obj->DrawContent(pDC, part, 0);
        else if (auto* group = dynamic_cast<CDrawGroup*>(obj))
            group->DrawUserDataContent(pDC, part);
    }
}

// Uses the mapping of Draw, so with the same destination the fields land where Draw would put
// them.
void CXmlPage::DrawUserFields(const CRect& rcDest, CDC* pDC)
{
    const CSize size = GetPageSize();
    if (!m_pProject || !pDC || size.cx <= 0 || size.cy <= 0) return;
    PageMapping mapping(pDC, size, rcDest);
    DrawUserDataObjects(pDC, CRect(0, 0, size.cx, size.cy));
}

void CXmlPage::DrawScaled(CDC* pDC, const CRect& rcDest)
{
    const CSize size = GetPageSize();
    if (!m_pProject || !pDC || size.cx <= 0 || size.cy <= 0) return;
    // Width and height scale separately, so the page fills the destination even when the
    // proportions differ: 200 by 100 on 100 by 100 gives 0.5 and 1.0.
    const double sx = double(rcDest.Width()) / size.cx, sy = double(rcDest.Height()) / size.cy;
    // The ground is given in destination coordinates, so it has to be drawn before the origin is
    // moved.
    drawPageGround(pDC, rcDest, rcDest);
    // The objects draw at their page position times the scale; the window origin moves them onto
    // the destination, so that no position (nor the modified mark, nor a locked object) changes.
    const POINT oldOrigin = pDC->OffsetWindowOrg(-rcDest.left, -rcDest.top);
    // With rcDest.left at 30 and an old origin of 0 the window origin is now -30, which brings
    // page position 0 to 30.
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos)) obj->DrawScaled(pDC, float(sx), float(sy));
    // Put back before the contour is drawn, since that gets rcDest in the caller's coordinates.
    pDC->SetWindowOrg(oldOrigin);
    // Shaped categories (CD labels, round labels) show their cut line over the page.
    if (CCategory* category = m_pProject->GetCategory()) category->DrawContour(pDC, rcDest);
}

// ---- XML ------------------------------------------------------------------------

namespace {

// The album object of a page reference, loaded from its file when the data manager resolves it,
// else kept as read and marked unresolved; null when the type is not installed or there is no path.
COVObj* createReferenced(IXMLElement* pElement, ResTypeId nType, bool bRelativeByDefault)
{
    if (!g_pDataManager) return nullptr;
    CString path;
    XmlGetStringAttribute(pElement, "path", path);
    // Holds when the element has no "relpath": paths of frames then count as not relative, those
    // of backgrounds as relative.
    bool relative = bRelativeByDefault;
    XmlGetBoolAttribute(pElement, "relpath", relative);
    return g_pDataManager->CreateReferencedObject(g_pDataManager->FindResType(nType), path, relative);
}

} // namespace

void CXmlPage::readFrame(IXMLElement* pElement)
{
    if (!pElement) return;
    COVObj* obj = createReferenced(pElement, ResTypeId::BCFrame, false);
    // Takes only an object of the right class; another one has no owner yet and is deleted.
    // Deleting null does nothing.
    if (auto* frame = dynamic_cast<CBCFrame*>(obj))
        SetFrame(frame);
    else
        delete obj;
}

void CXmlPage::readBackground(IXMLElement* pElement, bool bDesignPaper)
{
    if (!pElement) return;
    // The colour is read before the background object is made, so a page with only a colour keeps
    // it although the method then leaves early.
    int color = int(m_color);
    if (XmlGetIntAttribute(pElement, "color", color)) m_color = COLORREF(color);
    COVObj* obj = createReferenced(pElement, bDesignPaper ? ResTypeId::DPBackground : ResTypeId::Background, true);
    auto* background = dynamic_cast<CBackground*>(obj);
    // The class has to match the element: a plain background named by a design paper element is
    // dropped, and the reverse too.
    if (!background || background->IsKindOf(RUNTIME_CLASS(CDPBackground)) != bDesignPaper) {
        delete obj;
        return;
    }
    // A plain background tiles unless told otherwise; a design paper keeps what it was made with
    // when the element does not say.
    bool tile = bDesignPaper ? background->IsTile() != FALSE : true;
    XmlGetBoolAttribute(pElement, "tile", tile);
    background->SetTile(tile);
    if (bDesignPaper) {
        auto* paper = static_cast<CDPBackground*>(background);
        CString format = paper->GetFormat();
        XmlGetStringAttribute(pElement, "format", format);
        paper->SetFormat(format);
    }
    auto* holder = new CDrawBackground(background);
    holder->ReadEffectsXml(pElement);
    SetBackground(holder);
}

void CXmlPage::readObjects(IXMLElement* pObjects)
{
    XmlForEachChild(pObjects, [&](IXMLElement* child) {
        CString type;
        XmlGetStringAttribute(child, "type", type);
        // A crossword rebuilds its tables from its model.
        if (type.CompareNoCase("tableobject") == 0) return;
        CDrawObj* obj = CreateDrawObjForType(type);
        // A type for which no object can be made is skipped, and reading goes on with the next
        // child.
        if (!obj) return;
        // Read with the page known, then added: the object (and every member of a group) takes
        // its fill-effect reference for the description it read.
        obj->SetPage(this);
        obj->ReadXml(child);
        AddObject(obj);
        if (auto* crosswords = dynamic_cast<CDrawCrosswords*>(obj)) {
            // The tables follow the crossword in the list and so are drawn over it. Being in the
            // list they are also deleted by the page, and SetTablesOnPage tells the crossword that
            // they are there.
            if (CDrawCrosswordsTable* grid = crosswords->GetHintsTable()) AddObject(grid);
            if (CDrawCrosswordsTable* clues = crosswords->GetDefsTable()) AddObject(clues);
            crosswords->SetTablesOnPage(true);
        }
    });
}

void CXmlPage::ReadXml(IXMLElement* pPageElement)
{
    if (!pPageElement) return;
    // A missing frame or background element arrives as null and is passed over. Objects already on
    // the page stay, with those read added behind them.
    readFrame(XmlFindChild(pPageElement, "bcframe"));
    readBackground(XmlFindChild(pPageElement, "background"), false);
    // A design paper takes the place of a plain background.
    readBackground(XmlFindChild(pPageElement, "dpbackground"), true);
    readObjects(XmlFindChild(pPageElement, "objects"));
}

IXMLElement* CXmlPage::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* page = XmlCreateElement(pDoc, 0, "page");
    if (!page) return nullptr;
    // Each child goes in front of those already there: "objects", "bcframe", "background".
    if (XmlElementRef bg{XmlCreateElement(pDoc, 0, HasDPBackground() ? "dpbackground" : "background")}) {
        // Holds the longest value of a 32-bit int, "-2147483648", with its 11 characters and the
        // end mark.
        char color[16];
        std::snprintf(color, sizeof color, "%d", int(m_color));
        XmlSetAttribute(bg, "color", color);
        // The element is written even when there is no background, because it carries the page
        // colour that readBackground looks for.
        if (m_pBackground) m_pBackground->WriteBackgroundXml(bg, pDoc);
        XmlAddChild(page, bg, 0);
    }
    if (m_pFrame)
        if (XmlElementRef frame{m_pFrame->CreateXmlElement(pDoc)}) XmlAddChild(page, frame, 0);
    if (XmlElementRef objects{XmlCreateElement(pDoc, 0, "objects")}) {
        // Rises only for elements really made, so an object that writes nothing leaves no gap. The
        // children keep list order, from which reading rebuilds the drawing order.
        LONG index = 0;
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = m_objects.GetNext(pos);
            if (XmlElementRef e{obj ? obj->WriteXml(pDoc, pArchive) : nullptr}) XmlAddChild(objects, e, index++);
        }
        XmlAddChild(page, objects, 0);
    }
    // Returned as a bare pointer, unlike the children held by XmlElementRef, so the caller takes
    // it over.
    return page;
}
