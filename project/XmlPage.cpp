#include "project/XmlPage.h"

#include "core/XmlHelpers.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawObjTypes.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawUserData.h"
#include "core/RectFunctions.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "drawing/FillEffect.h"
#include "project/XmlProject.h"

#include <algorithm>

CXmlPage::CXmlPage(CXmlProject* pProject) : m_pProject(pProject) {}

CXmlPage::~CXmlPage() { DeleteAllObjects(); }

void CXmlPage::DeleteAllObjects()
{
    while (!m_objects.IsEmpty()) {
        CDrawObj* obj = m_objects.RemoveHead();
        releaseRefs(obj);
        delete obj;
    }
    for (CFillEffect* fe : m_fillEffects) delete fe;
    m_fillEffects.clear();
    m_takenRefs.clear();
}

void CXmlPage::takeRefs(CDrawObj* pObj)
{
    if (!pObj) return;
    if (m_takenRefs.find(pObj) == m_takenRefs.end()) {
        CFillEffectInfo info = pObj->GetFillEffect();
        m_takenRefs[pObj] = info;
        AddFillEffectRef(info);
    }
    if (auto* group = dynamic_cast<CDrawGroup*>(pObj))
        for (POSITION pos = group->GetObjects().GetHeadPosition(); pos;) takeRefs(group->GetObjects().GetNext(pos));
}

void CXmlPage::releaseRefs(CDrawObj* pObj)
{
    if (!pObj) return;
    if (auto* group = dynamic_cast<CDrawGroup*>(pObj))
        for (POSITION pos = group->GetObjects().GetHeadPosition(); pos;) releaseRefs(group->GetObjects().GetNext(pos));
    auto it = m_takenRefs.find(pObj);
    if (it == m_takenRefs.end()) return;
    CFillEffectInfo info = it->second;
    m_takenRefs.erase(it);
    ReleaseFillEffectRef(info);
}

void CXmlPage::prepareObject(CDrawObj* pObj)
{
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

void CXmlPage::InsertObjectAfter(CDrawObj* pObj, int nIndex)
{
    if (!pObj) return;
    POSITION pos = m_objects.FindIndex(nIndex);
    if (!pos) return AddObject(pObj);
    prepareObject(pObj);
    m_objects.InsertAfter(pos, pObj);
}

void CXmlPage::InsertObjectBefore(CDrawObj* pObj, int nIndex)
{
    if (!pObj) return;
    POSITION pos = m_objects.FindIndex(nIndex);
    if (!pos) return AddObject(pObj);
    prepareObject(pObj);
    m_objects.InsertBefore(pos, pObj);
}

bool CXmlPage::RemoveObject(CDrawObj* pObj)
{
    POSITION pos = m_objects.Find(pObj);
    if (!pos) return false;
    m_objects.RemoveAt(pos);
    releaseRefs(pObj);
    m_bModified = true;
    return true;
}

CFillEffect* CXmlPage::FindFillEffect(const CFillEffectInfo& info)
{
    for (CFillEffect* fe : m_fillEffects)
        if (fe && fe->GetFillInfo() == info) return fe;
    return nullptr;
}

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
    m_fillEffects.erase(std::find(m_fillEffects.begin(), m_fillEffects.end(), fe));
    delete fe;
}

void CXmlPage::SetObjectFillEffect(CDrawObj* pObj, const CFillEffectInfo& info)
{
    if (!pObj) return;
    auto it = m_takenRefs.find(pObj);
    if (it != m_takenRefs.end()) {
        // Take the new reference first, so that a record both descriptions share stays.
        AddFillEffectRef(info);
        ReleaseFillEffectRef(it->second);
        it->second = info;
    }
    pObj->SetFillEffect(info);
}

bool CXmlPage::LoadResources()
{
    bool ok = true;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos); obj && !obj->LoadResources()) ok = false;
    for (CFillEffect* fe : m_fillEffects)
        if (fe) fe->Render();
    return ok;
}

IXMLElement* CXmlPage::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* page = XmlCreateElement(pDoc, 0, "page");
    if (!page) return nullptr;
    if (XmlElementRef objects{XmlCreateElement(pDoc, 0, "objects")}) {
        LONG index = 0;
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = m_objects.GetNext(pos);
            if (XmlElementRef e{obj ? obj->WriteXml(pDoc, pArchive) : nullptr}) XmlAddChild(objects, e, index++);
        }
        XmlAddChild(page, objects, 0);
    }
    return page;
}

void CXmlPage::ReadXml(IXMLElement* pPageElement)
{
    XmlElementRef objects = XmlFindChild(pPageElement, "objects");
    if (!objects) return;
    XmlForEachChild(objects, [&](IXMLElement* child) {
        CString type;
        XmlGetStringAttribute(child, "type", type);
        CDrawObj* obj = CreateDrawObjForType(type);
        if (!obj) return;
        // Read with the page known, then added: the object takes its references for what it read.
        obj->SetPage(this);
        obj->ReadXml(child);
        AddObject(obj);
    });
}

void CXmlPage::Draw(CDC* pDC, const CRect& rect)
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        if (obj && obj->Intersects(rect)) obj->DrawContent(pDC, rect, 0);
    }
}

bool CXmlPage::HasGroup()
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (dynamic_cast<CDrawGroup*>(m_objects.GetNext(pos))) return true;
    return false;
}

CXmlPage* CXmlPage::Clone(CXmlProject* pProject)
{
    if (!pProject) return nullptr;
    auto* page = new CXmlPage(pProject);
    page->m_crColor = m_crColor;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = m_objects.GetNext(pos)) page->AddObject(obj->Clone());
    page->m_bModified = false;
    return page;
}

namespace {
template <class Fn> void ForObjectsMeeting(CDrawObjList& objects, const CRect& r, Fn fn)
{
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        if (!obj) continue;
        CRect bounds = NormalizedRect(obj->GetRotatedPositionRect());
        RECT common;
        if (!RectsIntersect(bounds, r, common)) continue;
        CRect c(common);
        if (c.IsRectEmpty() && !dynamic_cast<CDrawRect*>(obj)) continue;
        fn(obj, c);
    }
}
} // namespace

void CXmlPage::Draw(const CRect& rcDest, CDC* pDC, bool bSkipUserFields)
{
    if (!m_pProject || !pDC) return;
    CSize size = m_pProject->GetPageSize();
    CRect page(0, 0, size.cx, size.cy);
    int oldMode = pDC->SetMapMode(MM_ISOTROPIC);
    SIZE oldWindow = pDC->SetWindowExt(size.cx, size.cy);
    SIZE oldViewport = pDC->SetViewportExt(rcDest.Width(), rcDest.Height());
    CBrush brush(m_crColor);
    pDC->FillRect(page, &brush);
    ForObjectsMeeting(m_objects, page, [&](CDrawObj* obj, const CRect& c) {
        if (bSkipUserFields && dynamic_cast<CDrawUserData*>(obj)) return;
        obj->DrawContent(pDC, c, 0);
    });
    pDC->SetWindowExt(oldWindow);
    pDC->SetViewportExt(oldViewport);
    pDC->SetMapMode(oldMode);
}

void CXmlPage::DrawUserFields(const CRect& rcDest, CDC* pDC)
{
    if (!m_pProject || !pDC) return;
    CSize size = m_pProject->GetPageSize();
    CRect page(0, 0, size.cx, size.cy);
    int oldMode = pDC->SetMapMode(MM_ISOTROPIC);
    SIZE oldWindow = pDC->SetWindowExt(size.cx, size.cy);
    SIZE oldViewport = pDC->SetViewportExt(rcDest.Width(), rcDest.Height());
    ForObjectsMeeting(m_objects, page, [&](CDrawObj* obj, const CRect& c) {
        if (dynamic_cast<CDrawUserData*>(obj)) obj->DrawContent(pDC, c, 0);
    });
    pDC->SetWindowExt(oldWindow);
    pDC->SetViewportExt(oldViewport);
    pDC->SetMapMode(oldMode);
}

void CXmlPage::DrawScaled(CDC* pDC, const CRect& rcDest)
{
    if (!m_pProject || !pDC) return;
    CSize size = m_pProject->GetPageSize();
    if (size.cx <= 0 || size.cy <= 0) return;
    double sx = double(rcDest.Width()) / size.cx;
    double sy = double(rcDest.Height()) / size.cy;
    CBrush brush(m_crColor);
    pDC->FillRect(rcDest, &brush);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_objects.GetNext(pos);
        if (!obj) continue;
        CRect at = obj->GetPosition();
        CRect moved = at;
        moved.OffsetRect(int(rcDest.left / sx + 0.5), int(rcDest.top / sy + 0.5));
        obj->SetPosition(moved);
        obj->DrawScaled(pDC, float(sx), float(sy));
        obj->SetPosition(at);
    }
}
