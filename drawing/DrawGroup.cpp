/*
 * Makes a list of draw objects act as one: drawing, sizing, saving and loading are passed on to
 * the members in list order, and nested groups pass them on again. Interactive resizing has two
 * steps: transformMembers computes track rectangles and track angles from the committed geometry,
 * and CommitTrackRect then makes them the real ones. SetPosition skips tracking and maps the
 * members' positions directly in integers. The text functions share templates that reach texts and
 * user fields at any depth. Reading keeps per-thread state that bounds the nesting and, for
 * archives, stops an object from getting two owners.
 */
#include "drawing/DrawGroup.h"

#include "core/GroupMemberGeometry.h"
#include "core/RectFunctions.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawObjTypes.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Exception.h"
#include "project/XmlPage.h"

#include <algorithm>
#include <set>
#include <vector>
#include <cstring>
#include <cstdlib>

IMPLEMENT_SERIAL(CDrawGroup, CDrawObj, 0)

namespace {

// How deep the group being read lies, for the nesting limit.
thread_local int t_readDepth = 0;

// Counts one level for as long as a group is being read. The destructor takes it back even when
// the read ends in an exception, so a failed read does not use up levels of the next one.
struct DepthScope
{
    DepthScope() { ++t_readDepth; }
    ~DepthScope() { --t_readDepth; }
};

// The objects an archive read has handed out so far (members, and what the reader noted): one
// handed out again is a reference to an object another owner holds already.
thread_local std::set<const CObject*> t_handedOut;
// Number of BeginArchiveRead calls still open. While it is above zero, Serialize leaves
// t_handedOut alone, so the set spans all groups read in between.
thread_local int t_readSessions = 0;
// The groups whose members are being read, outermost first: none may become its own member.
thread_local std::vector<const CObject*> t_reading;

// Keeps a group in t_reading while its members are read. A group enters t_handedOut only after
// ReadObject has returned it, so until then this stack is what reveals a member that refers back
// to an enclosing group.
struct ReadingScope
{
    explicit ReadingScope(const CObject* p) { t_reading.push_back(p); }
    ~ReadingScope() { t_reading.pop_back(); }
};

// Rounds by adding a half and cutting the fraction: 10.4 becomes 10.9 and gives 10, 10.5 becomes
// 11.0 and gives 11. NaN gives 0, and values beyond the int range stop at its ends, because
// converting them directly would be undefined behaviour.
int roundToInt(double v)
{
    v += 0.5;
    // NaN is the one value that does not equal itself. It has to be caught here, since both range
    // tests below are false for it and it would reach the cast.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return int(v);
}

// User-data fields are drawn in a pass of their own.
bool isUserData(const CDrawObj* pObj) { return dynamic_cast<const CDrawUserData*>(pObj) != nullptr; }

// Tells the members whose DrawContent gets a rectangle cut down to their own bounds. The runtime
// class name must match exactly, so renaming either class or adding a subclass with its own
// runtime name changes the answer without a compile error.
bool drawsInRectOfOwn(const CDrawObj* pObj)
{
    const char* name = pObj->GetRuntimeClass()->m_lpszClassName;
    return std::strcmp(name, "CDrawPicture") == 0 || std::strcmp(name, "CDrawClipart") == 0;
}

} // namespace

CDrawGroup::CDrawGroup() = default;

CDrawGroup::CDrawGroup(const CRect& position) : CDrawObj(position) {}

// The pointers are taken over but the passed list is left as it was. The caller must not delete
// the objects afterwards, since the destructor of the group does.
CDrawGroup::CDrawGroup(CDrawObjList& objects)
{
    m_position = objects.IsEmpty() ? CRect(0, 0, 0, 0) : objects.GetHead()->GetRotatedPositionRect();
    m_logPen.lopnStyle = PS_INSIDEFRAME;
    m_logPen.lopnWidth = POINT{1, 1};
    m_logPen.lopnColor = 0;
    m_logBrush.lbStyle = BS_SOLID;
    m_logBrush.lbColor = 0xC0C0C0;
    m_logBrush.lbHatch = 0;
    m_bFilled = true;
    m_bTrackingShown = false;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        m_objects.AddTail(obj);
        CRect r = NormalizedRect(obj->GetRotatedPositionRect());
        RECT u;
        RectsUnion(m_position.left, m_position.top, m_position.right, m_position.bottom, r.left, r.top, r.right,
                   r.bottom, u);
        m_position = u;
    }
    // Both rectangles start equal, so a commit without any tracking before it leaves the position
    // as it is.
    m_trackRect = m_position;
}

// Deletes every member still in the list. Whoever wants members to outlive the group must take
// them out first, for example with CopyObjectsTo followed by RemoveAllObjects.
CDrawGroup::~CDrawGroup()
{
    while (!m_objects.IsEmpty()) delete m_objects.RemoveHead();
}

// The former members are only dropped from the list. Unless someone else holds them they are lost,
// while the new ones are deleted with this group from now on.
void CDrawGroup::SetObjects(const CDrawObjList& objects)
{
    m_objects.RemoveAll();
    for (POSITION pos = objects.GetHeadPosition(); pos;) m_objects.AddTail(objects.GetNext(pos));
}

// Appends to whatever the list already holds, and hands out the member pointers themselves, not
// clones. The group stays their owner.
void CDrawGroup::CopyObjectsTo(CDrawObjList* pList) const
{
    if (!pList) return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) pList->AddTail(m_objects.GetNext(pos));
}

LOGFONT CDrawGroup::GetFirstMemberFont() const
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    if (m_objects.IsEmpty()) return lf;
    CDrawObj* head = m_objects.GetHead();
    if (auto* group = dynamic_cast<CDrawGroup*>(head)) return group->GetFirstMemberFont();
    if (auto* text = dynamic_cast<CDrawText*>(head)) return *text->GetLogFont();
    if (auto* field = dynamic_cast<CDrawUserData*>(head)) return *field->GetLogFont();
    return lf;
}

// ---- text forms ---------------------------------------------------------------

namespace {

// Calls f with the member as a text (round texts included) or a user field; false for a member
// of another kind.
template <class F> bool visitTextLike(CDrawObj* obj, F&& f)
{
    // The callback is a generic lambda compiled once for each of the two classes, so whatever it
    // calls must exist in both CDrawText and CDrawUserData. Where they differ, an overload pair
    // such as setTextColor bridges the gap.
    if (auto* text = dynamic_cast<CDrawText*>(obj)) {
        f(text);
        return true;
    }
    if (auto* field = dynamic_cast<CDrawUserData*>(obj)) {
        f(field);
        return true;
    }
    return false;
}

// Calls f on every text and user-field member, nested groups included.
template <class F> void forEachTextLike(const CDrawObjList& objects, F f)
{
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        if (auto* group = dynamic_cast<CDrawGroup*>(obj))
            forEachTextLike(group->GetObjects(), f);
        else
            visitTextLike(obj, f);
    }
}

// AND of test over the text and user-field members; false as soon as a member is of another
// kind.
template <class F> bool allTextLike(const CDrawObjList& objects, F test)
{
    // An empty list passes, so an empty group counts as all bold and as text only.
    bool result = true;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        if (auto* group = dynamic_cast<CDrawGroup*>(obj)) {
            // The recursive call stands before the && so that it runs even when the result is
            // false already. A member of another kind inside the nested group makes that call
            // false, which makes the final result false too.
            result = allTextLike(group->GetObjects(), test) && result;
            continue;
        }
        bool passed = false;
        if (!visitTextLike(obj, [&](auto* t) { passed = test(t); })) return false;
        result = passed && result;
    }
    return result;
}

void setTextColor(CDrawText* text, COLORREF c) { text->SetTextColor(c); }
// A user field's text colour sits in its fill-colour slot.
void setTextColor(CDrawUserData* field, COLORREF c) { field->SetFillColor(c); }

} // namespace

bool CDrawGroup::ContainsOnlyTextObjects() const
{
    // The test accepts everything, so only the check of the member's kind inside allTextLike can
    // make this false.
    return allTextLike(m_objects, [](auto*) { return true; });
}
bool CDrawGroup::IsAllBold() const
{
    return allTextLike(m_objects, [](auto* t) { return t->IsBold(); });
}
bool CDrawGroup::IsAllItalic() const
{
    return allTextLike(m_objects, [](auto* t) { return t->IsItalic(); });
}
bool CDrawGroup::IsAllUnderline() const
{
    return allTextLike(m_objects, [](auto* t) { return t->IsUnderline(); });
}
void CDrawGroup::SetBold(bool b)
{
    forEachTextLike(m_objects, [b](auto* t) { t->SetBold(b); });
}
void CDrawGroup::SetItalic(bool b)
{
    forEachTextLike(m_objects, [b](auto* t) { t->SetItalic(b); });
}
void CDrawGroup::SetUnderline(bool b)
{
    forEachTextLike(m_objects, [b](auto* t) { t->SetUnderline(b); });
}
void CDrawGroup::SetTextEffect(DWORD v)
{
    forEachTextLike(m_objects, [v](auto* t) { t->SetTextEffect(v); });
}
void CDrawGroup::SetHAlign(int v)
{
    forEachTextLike(m_objects, [v](auto* t) { t->SetHAlign(v); });
}
void CDrawGroup::SetVAlign(int v)
{
    forEachTextLike(m_objects, [v](auto* t) { t->SetVAlign(v); });
}
void CDrawGroup::SetFontFaceName(const CString& s)
{
    forEachTextLike(m_objects, [&s](auto* t) { t->SetFontFaceName(s); });
}
void CDrawGroup::SetFontHeight(int v)
{
    forEachTextLike(m_objects, [v](auto* t) { t->SetFontHeight(v); });
}
void CDrawGroup::SetTextColor(COLORREF c)
{
    forEachTextLike(m_objects, [c](auto* t) { setTextColor(t, c); });
}

DWORD CDrawGroup::GetTextEffect() const
{
    if (m_objects.IsEmpty()) return 0;
    // A member of another kind is left out of the comparison.
    auto effectOf = [](CDrawObj* obj, DWORD& value) {
        if (auto* g = dynamic_cast<CDrawGroup*>(obj)) {
            value = g->GetTextEffect();
            return true;
        }
        return visitTextLike(obj, [&](auto* t) { value = t->GetTextEffect(); });
    };
    DWORD value = 0;
    effectOf(m_objects.GetHead(), value);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        DWORD other = 0;
        // A nested group takes part with its own combined value, so one whose texts differ counts
        // as 0 here.
        if (effectOf(m_objects.GetNext(pos), other) && other != value) return 0;
    }
    return value;
}

CString CDrawGroup::GetFontFaceName() const
{
    if (m_objects.IsEmpty()) return CString();
    auto faceOf = [](CDrawObj* obj, CString& name) {
        if (auto* g = dynamic_cast<CDrawGroup*>(obj)) {
            name = g->GetFontFaceName();
            return true;
        }
        return visitTextLike(obj, [&](auto* t) { name = t->GetFontFaceName(); });
    };
    CString name;
    faceOf(m_objects.GetHead(), name);
    // With no face name from the head there is nothing to compare against, so the other members
    // are not asked.
    if (name.IsEmpty()) return name;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CString other;
        // Case is ignored: "Arial" and "ARIAL" agree, and the head member's spelling is returned.
        if (faceOf(m_objects.GetNext(pos), other) && other.CompareNoCase(name) != 0) return CString();
    }
    return name;
}

int CDrawGroup::GetFontPointSize() const
{
    if (m_objects.IsEmpty()) return -1;
    auto sizeOf = [](CDrawObj* obj) {
        if (auto* g = dynamic_cast<CDrawGroup*>(obj)) return g->GetFontPointSize();
        // A member of another kind keeps the -1. Unlike in the two functions above it is not left
        // out: text of 12 points next to a rectangle gives -1 for the whole group.
        int size = -1;
        visitTextLike(obj, [&](auto* t) { size = t->GetFontPointSize(); });
        return size;
    };
    POSITION pos = m_objects.GetHeadPosition();
    const int size = sizeOf(m_objects.GetNext(pos));
    if (size == -1) return -1;
    while (pos)
        if (sizeOf(m_objects.GetNext(pos)) != size) return -1;
    return size;
}

// ---- archive ------------------------------------------------------------------

void CDrawGroup::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        // The count comes first because reading relies on it to know how many objects follow. The
        // order written is the drawing order and is restored by the AddTail calls when reading.
        ar.WriteCount(DWORD_PTR(m_objects.GetCount()));
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) ar.WriteObject(m_objects.GetNext(pos));
        return;
    }
    DepthScope depth;
    // The outermost group is level 1, so level 64 is still read and level 65 throws. ReadObject
    // leads back into this function for a nested group, so without the limit a deeply nested
    // archive could exhaust the stack.
    if (t_readDepth > kMaxNesting) AfxThrowArchiveException(CArchiveException::badSchema);
    // Only the outermost group outside a session starts afresh. The set holds bare addresses, and
    // one left from an earlier read could belong to a new object by now, which would then be
    // refused as a duplicate.
    if (t_readDepth == 1 && t_readSessions == 0) t_handedOut.clear();
    ReadingScope reading(this);
    DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        // Only draw-object classes are created from the class names stored in the archive.
        CObject* obj = ar.ReadObject(RUNTIME_CLASS(CDrawObj));
        // A null reference in the archive is skipped, so the group may end up with fewer members
        // than the count says.
        if (!obj) continue;
        // A member is owned by its group alone: a reference to an object read before would be
        // deleted twice.
        if (std::find(t_reading.begin(), t_reading.end(), obj) != t_reading.end() || !t_handedOut.insert(obj).second)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Reached only by objects not seen before. When the check above throws, the refused object
        // is not in the list, so destroying this half-read group does not delete it, while the
        // members added earlier are deleted.
        m_objects.AddTail(static_cast<CDrawObj*>(obj));
    }
}

void CDrawGroup::BeginArchiveRead()
{
    // Sessions may nest; only the first one opened clears the set, so an inner session still knows
    // the objects of the outer one.
    if (t_readSessions++ == 0) t_handedOut.clear();
}

void CDrawGroup::EndArchiveRead()
{
    // An end without a matching begin is ignored, which keeps the counter from going negative. The
    // addresses are dropped with the last session, before the objects behind them can be deleted
    // and their memory reused.
    if (t_readSessions > 0 && --t_readSessions == 0) t_handedOut.clear();
}

// Uses the same set as Serialize, so an object noted here and then met again as a group member
// makes that group's read throw.
bool CDrawGroup::NoteArchiveObject(const CObject* pObj) { return t_handedOut.insert(pObj).second; }

// ---- geometry -------------------------------------------------------------------

CRect CDrawGroup::GetRotatedPositionRect()
{
    if (m_objects.IsEmpty()) return CRect(0, 0, 0, 0);
    // Each member is asked once: asking the head twice doubled the work at every nesting level.
    const CRect head = m_objects.GetHead()->GetRotatedPositionRect();
    CRect result = head;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* member = m_objects.GetNext(pos);
        CRect r = NormalizedRect(member == m_objects.GetHead() ? head : member->GetRotatedPositionRect());
        RECT u;
        RectsUnion(result.left, result.top, result.right, result.bottom, r.left, r.top, r.right, r.bottom, u);
        result = u;
    }
    return result;
}

int CDrawGroup::GetMinWidth()
{
    // The result is at most 20 and shrinks to the narrowest member: widths 35 and 12 give 12,
    // widths 35 and 50 give 20. Positions are normalized first, so a mirrored member does not
    // count as negative.
    int m = 20;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos)) m = std::min(m, NormalizedRect(obj->GetPosition()).Width());
    return m;
}

int CDrawGroup::GetMinHeight()
{
    int m = 20;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos)) m = std::min(m, NormalizedRect(obj->GetPosition()).Height());
    return m;
}

int CDrawGroup::GetBorderWidth()
{
    int w = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos)) w = std::max(w, obj->GetBorderWidth());
    return w;
}

bool CDrawGroup::Intersects(const CRect& rect)
{
    RECT result;
    return RectsIntersect(NormalizedRect(rect), NormalizedRect(m_position), result);
}

HCURSOR CDrawGroup::GetHandleCursor(int nHandle) { return CDrawObj::GetHandleCursor(nHandle); }

void CDrawGroup::MoveHandleTo(int nHandle, CPoint point, CTemplatesView* pView, bool bKeepProportions)
{
    CDrawObj::MoveHandleTo(nHandle, point, pView, bKeepProportions);
}

bool CDrawGroup::ShowsTrackerMarks() { return false; }

// ---- drawing --------------------------------------------------------------------

bool CDrawGroup::Draw(const CRect& clip, CDC* pDC)
{
    RECT common;
    // An overlap without width or height counts as none. A group outside the clip answers true,
    // since false is kept for a member that failed and ends the drawing of those after it.
    if (!RectsIntersect(GetBoundingRect(), clip, common) || common.right <= common.left || common.bottom <= common.top)
        return true;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (!m_objects.GetNext(pos)->Draw(clip, pDC)) return false;
    return true;
}

void CDrawGroup::DrawContent(CDC* pDC, const CRect& rect, int nFlag)
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        if (!obj) continue;
        if (drawsInRectOfOwn(obj)) {
            CRect part, bounds = obj->GetBoundingRect();
            // A picture or clipart gets only the part of the rectangle inside its own bounds:
            // bounds (10,10,50,50) and rect (0,0,30,30) give (10,10,30,30). Without overlap it is
            // still called, with an empty rectangle.
            if (!part.IntersectRect(&bounds, &rect)) part.SetRectEmpty();
            obj->DrawContent(pDC, part, nFlag);
        } else {
            obj->DrawContent(pDC, rect, nFlag);
        }
    }
}

void CDrawGroup::DrawShape(CDC*) {}

void CDrawGroup::DrawScaled(CDC* pDC, float fScaleX, float fScaleY)
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        // User fields are left out here at every level, because a nested group filters its own in
        // the same way. A caller that wants them must also call DrawUserDataContent.
        if (!isUserData(obj)) obj->DrawScaled(pDC, fScaleX, fScaleY);
    }
}

void CDrawGroup::DrawUserDataContent(CDC* pDC, const CRect& rect)
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        if (isUserData(obj))
            obj->DrawContent(pDC, rect, 0);
        else if (auto* group = dynamic_cast<CDrawGroup*>(obj))
            group->DrawUserDataContent(pDC, rect);
    }
}

void CDrawGroup::DrawAsPath(CDC* pDC, const CRect* pDest, double dScaleX, double dScaleY, DWORD dwOptions)
{
    // All members get the same destination and scale. Their positions are in page units rather
    // than relative to the group, so no offset has to be added.
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        m_objects.GetNext(pos)->DrawAsPath(pDC, pDest, dScaleX, dScaleY, dwOptions);
}

void CDrawGroup::DrawInRect(CDC*, const CRect&) {}

// ---- copies, page, resources ------------------------------------------------------

CDrawObj* CDrawGroup::Clone()
{
    auto* clone = new CDrawGroup;
    clone->m_position = m_position;
    // The clone's track rectangle is taken from the committed position, not from m_trackRect, so
    // the rectangle of a resize in progress is not carried over.
    clone->m_trackRect = m_position;
    CopyBaseAttributesTo(clone);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        // Members are cloned too, nested groups recursively, so the two groups share no member and
        // each can delete its own.
        if (obj) clone->m_objects.AddTail(obj->Clone());
    }
    return clone;
}

void CDrawGroup::SetPage(CXmlPage* pPage)
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos)) obj->SetPage(pPage);
    m_pPage = pPage;
}

bool CDrawGroup::LoadResources()
{
    bool ok = true;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos); obj && !obj->LoadResources()) ok = false;
    return ok;
}

// ---- XML ----------------------------------------------------------------------

IXMLElement* CDrawGroup::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "group");
    XmlElementRef props(XmlCreateElement(pDoc, 0, "properties"));
    if (!props) return obj;
    if (XmlElementRef objects{XmlCreateElement(pDoc, 0, "objects")}) {
        // Advances only for a member that delivered an element, so the children stay numbered
        // without gaps.
        LONG index = 0;
        for (POSITION pos = m_objects.GetHeadPosition(); pos;)
            if (XmlElementRef e{m_objects.GetNext(pos)->WriteXml(pDoc, pArchive)}) XmlAddChild(objects, e, index++);
        XmlAddChild(props, objects, 0);
    }
    XmlAddChild(obj, props, 2);
    return obj;
}

void CDrawGroup::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    // Counted after the base class has read its part, and shared with the archive reader. Unlike
    // there, a group nested too deep is skipped without an exception and the rest of the page is
    // still read.
    DepthScope depth;
    XmlElementRef props = XmlFindChild(pElement, "properties");
    if (!props) return;
    XmlElementRef objects = XmlFindChild(props, "objects");
    props.reset();
    if (!objects) return;
    XmlForEachChild(objects, [&](IXMLElement* child) {
        CString type;
        XmlGetStringAttribute(child, "type", type);
        // Groups nested deeper than the limit are left out.
        if (type.CompareNoCase("group") == 0 && t_readDepth >= kMaxNesting) return;
        CDrawObj* member = CreateDrawObjForType(type);
        if (!member) return;
        // The page must be set before reading: a nested group hands its own m_pPage to the members
        // it creates inside ReadXml.
        member->SetPage(m_pPage);
        member->ReadXml(child);
        m_objects.AddTail(member);
    });
}

// ---- transformations ----------------------------------------------------------------

void CDrawGroup::transformMembers(const CRect& N, CTemplatesView* pView, bool bTrack)
{
    // Everything is measured from the committed position and the members' committed geometry,
    // never from the last track rectangles. Repeated calls during one drag therefore do not add up
    // rounding errors.
    const CRect& P = m_position;
    const int W = P.Width(), H = P.Height(), W2 = N.Width(), H2 = N.Height();
    if (W == W2 && H == H2) {
        // With the size unchanged this is a plain move by the distance between the centres. From
        // (10,10,110,60) to (30,15,130,65) the centres are (60,35) and (80,40), so every member
        // shifts by (20,5) without any scaling or rounding.
        const CPoint d((N.left + N.right) / 2 - (P.left + P.right) / 2,
                       (N.top + N.bottom) / 2 - (P.top + P.bottom) / 2);
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = m_objects.GetNext(pos);
            if (!obj) continue;
            CRect r = obj->GetPosition();
            r.OffsetRect(d);
            obj->SetTrackRect(r);
        }
        m_trackRect = N;
        return;
    }
    // A group without extent in a direction keeps its members' offsets there.
    const double fx = W != 0 ? double(W2) / W : 1.0, fy = H != 0 ? double(H2) / H : 1.0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        if (!obj) continue;
        const int a = obj->GetAngle();
        const CRect B = obj->GetRotatedPositionRect();
        // The member's turned bounds keep their relative place. With P from 100 to 300 and N from
        // 50 to 150, fx is 0.5, and bounds from 140 to 180 land at 50 + 40 * 0.5 = 70 and 50 + 80
        // * 0.5 = 90.
        const int x1 = roundToInt(N.left + (double(B.left) - P.left) * fx),
                  x2 = roundToInt(N.left + (double(B.right) - P.left) * fx);
        const int y1 = roundToInt(N.top + (double(B.top) - P.top) * fy),
                  y2 = roundToInt(N.top + (double(B.bottom) - P.top) * fy);
        CRect M;
        // Rounding must not push a member outside N. When the group was dragged over its opposite
        // edge, N runs backwards and the limits swap: P from 0 to 100 and N from 100 to 0 map 20
        // and 50 to 80 and 50, so M is mirrored as well.
        if (N.left < N.right) {
            M.left = std::max<int>(N.left, x1);
            M.right = std::min<int>(N.right, x2);
        } else {
            M.left = std::min<int>(N.left, x1);
            M.right = std::max<int>(N.right, x2);
        }
        if (N.top < N.bottom) {
            M.top = std::max<int>(N.top, y1);
            M.bottom = std::min<int>(N.bottom, y2);
        } else {
            M.top = std::min<int>(N.top, y1);
            M.bottom = std::max<int>(N.bottom, y2);
        }
        // A nested group takes M as its own new rectangle and spreads it over its members by the
        // same rules, so the angle computation below is left to the single objects.
        if (auto* group = dynamic_cast<CDrawGroup*>(obj)) {
            if (bTrack)
                group->TrackTo(M, pView);
            else
                group->SetTrackRect(M);
            continue;
        }
        CDoubleRect newRect;
        double newAngle = a;
        ComputeRotatedMemberRect(CDoubleRect(obj->GetPosition()), a, M, newRect, newAngle);
        // Only the track angle changes here. The real angle follows in CommitTrackRect or
        // UpdateBoundsFromMembers, so the next call still starts from the original one.
        obj->SetTrackAngle(TruncToInt(newAngle));
        const CRect r(newRect.ToRect());
        auto* rect = dynamic_cast<CDrawRect*>(obj);
        if (bTrack && rect && rect->IsRoundRectangle()) {
            rect->TrackTo(r, pView);
            rect->DrawTracking(pView);
        } else {
            obj->SetTrackRect(r);
        }
    }
    m_trackRect = N;
}

// The null view is never used on this path, because the view is passed on only when bTrack is set.
void CDrawGroup::SetTrackRect(const CRect& rect) { transformMembers(rect, nullptr, false); }

void CDrawGroup::TrackTo(const CRect& rect, CTemplatesView* pView)
{
    if (rect == m_trackRect) return;
    // Draws with the old track rectangles before they change, and again with the new ones
    // afterwards. transformMembers has to stay between the two calls, since DrawTracking works
    // from the members' current tracking state.
    if (m_bTrackingShown) DrawTracking(pView);
    transformMembers(rect, pView, true);
    if (m_bTrackingShown) DrawTracking(pView);
}

void CDrawGroup::DrawTracking(CTemplatesView* pView)
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos)) obj->DrawTracking(pView);
}

void CDrawGroup::CommitTrackRect()
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        if (!obj) continue;
        obj->CommitTrackRect();
        // Resizing a turned member may have given it a new track angle, which becomes the real one
        // only here. Members whose angle did not change are spared the SetAngle call.
        if (obj->GetAngle() != obj->GetTrackAngle()) obj->SetAngle(obj->GetTrackAngle());
    }
    // From here on the new rectangle is the base that transformMembers and mapInteger measure
    // from.
    m_position = m_trackRect;
}

CRect CDrawGroup::mapInteger(const CRect& p, const CRect& N) const
{
    const CRect& P = m_position;
    // In 64 bits, because the products below can exceed an int: an offset of 40000 times a width
    // of 60000 is 2,400,000,000.
    const long long W = P.Width(), H = P.Height(), W2 = N.Width(), H2 = N.Height();
    // std::clamp requires the lower bound first, so the bounds are swapped for a rectangle that
    // runs backwards.
    auto clampInto = [](long long v, long long a, long long b) {
        return a <= b ? std::clamp(v, a, b) : std::clamp(v, b, a);
    };
    auto mapX = [&](int x) {
        // Without a width there is no scale to divide by, so the member keeps its offset from the
        // left edge, limited to the new rectangle.
        if (W == 0) return int(clampInto(x - P.left + (long long)N.left, N.left, N.right));
        // Multiplies before dividing to lose less, and the division drops the fraction. With P
        // from 100 to 300 and N from 50 to 150, x = 133 gives 33 * 100 / 200 = 16, hence 66.
        return int((x - (long long)P.left) * W2 / W + N.left);
    };
    auto mapY = [&](int y) {
        if (H == 0) return int(clampInto(y - P.top + (long long)N.top, N.top, N.bottom));
        return int((y - (long long)P.top) * H2 / H + N.top);
    };
    return CRect(mapX(p.left), mapY(p.top), mapX(p.right), mapY(p.bottom));
}

void CDrawGroup::SetPosition(const CRect& rect)
{
    if (rect == m_position) return;
    // The members go first because mapInteger still needs the old m_position; setting it earlier
    // would map everything from the new rectangle onto itself.
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos)) obj->SetPosition(mapInteger(obj->GetPosition(), rect));
    m_trackRect = rect;
    m_position = rect;
    MarkModified();
}

bool CDrawGroup::ResizeContent(const CRect& rect)
{
    if (rect == m_position) return true;
    bool ok = true;
    // Every member is asked even after one has failed, so on a false result others may already
    // have their new size.
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos); obj && !obj->ResizeContent(mapInteger(obj->GetPosition(), rect)))
            ok = false;
    return ok;
}

void CDrawGroup::CopyTrackStateFrom(CDrawGroup* pOther)
{
    // Members are paired purely by their place in the list, so differing counts leave this level
    // untouched. A nested group whose counterpart is no group arrives here as null and is left
    // alone too.
    if (!pOther || pOther->m_objects.GetCount() != m_objects.GetCount()) return;
    POSITION a = m_objects.GetHeadPosition(), b = pOther->m_objects.GetHeadPosition();
    while (a && b) {
        CDrawObj* mine = m_objects.GetNext(a);
        CDrawObj* theirs = pOther->m_objects.GetNext(b);
        if (!mine || !theirs) continue;
        if (auto* group = dynamic_cast<CDrawGroup*>(mine)) {
            group->CopyTrackStateFrom(dynamic_cast<CDrawGroup*>(theirs));
            continue;
        }
        mine->SetTrackAngle(theirs->GetTrackAngle());
        mine->SetTrackRect(theirs->GetTrackRect());
        auto* rect = dynamic_cast<CDrawRect*>(mine);
        auto* other = dynamic_cast<CDrawRect*>(theirs);
        // Reads the other object's roundness, not its track roundness. A value changed while
        // tracking comes across only if CommitMemberRoundness has run on the other group before.
        if (rect && other && rect->IsRoundRectangle())
            rect->SetRoundness(other->GetRoundness().x, other->GetRoundness().y);
    }
    m_trackRect = pOther->m_trackRect;
}

void CDrawGroup::CommitMemberRoundness()
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        if (auto* rect = dynamic_cast<CDrawRect*>(obj))
            rect->SetRoundness(rect->GetTrackRoundness().x, rect->GetTrackRoundness().y);
        else if (auto* group = dynamic_cast<CDrawGroup*>(obj))
            group->CommitMemberRoundness();
    }
}

bool CDrawGroup::IsTrackSizeValid()
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        if (!obj) continue;
        if (auto* group = dynamic_cast<CDrawGroup*>(obj)) {
            // A nested group is judged by its members, not by its own track rectangle.
            if (!group->IsTrackSizeValid()) return false;
            continue;
        }
        // A line may be shorter than the minimum in either direction; a level one has no height at
        // all and would otherwise block every resize.
        if (auto* rect = dynamic_cast<CDrawRect*>(obj); rect && rect->IsLine()) continue;
        const CRect t = obj->GetTrackRect();
        // The absolute value admits rectangles mirrored by the drag: a width of -25 passes, 19 or
        // -19 does not.
        if (std::abs(t.Width()) < kMinMemberWidth || std::abs(t.Height()) < kMinMemberHeight) return false;
    }
    return true;
}

void CDrawGroup::UpdateBoundsFromMembers()
{
    // UnionRect ignores an empty rectangle, so starting empty does not pull the origin into the
    // result: (10,10,40,40) and (30,20,90,60) give (10,10,90,60).
    m_position.SetRectEmpty();
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        if (!obj) continue;
        // The angle has to be committed before the bounds are taken, so that they are measured
        // with the member as it will be shown.
        if (obj->GetAngle() != obj->GetTrackAngle()) obj->SetAngle(obj->GetTrackAngle());
        CRect b = obj->GetBoundingRect(), u;
        u.UnionRect(&m_position, &b);
        m_position = u;
    }
    m_trackRect = m_position;
}
