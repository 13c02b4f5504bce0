#include "project/XmlPage.h"

#include "core/XmlHelpers.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawObjTypes.h"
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
