// A page of a project: its draw objects in drawing order, its modified flag and the rendered
// gradients its objects share (one record per distinct fill-effect description, counted by the
// objects that use it). It reads and writes its objects as the element "objects".
#pragma once

#include "drawing/DrawObj.h"
#include "drawing/FillEffectInfo.h"
#include "platform/mfc/Object.h"

#include <map>
#include <vector>

class CDC;
class CFillEffect;
class CXmlProject;
class CZipArchive;
class IXMLDocument;
class IXMLElement;

class CXmlPage : public CObject
{
public:
    explicit CXmlPage(CXmlProject* pProject = nullptr);
    ~CXmlPage() override;
    CXmlPage(const CXmlPage&) = delete;
    CXmlPage& operator=(const CXmlPage&) = delete;

    void SetModified(bool bModified) { m_bModified = bModified; }
    bool IsModified() const { return m_bModified; }
    CXmlProject* GetProject() const { return m_pProject; }
    void SetProject(CXmlProject* pProject) { m_pProject = pProject; }
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF crColor) { m_crColor = crColor; }
    // True when an object of the list is a group.
    bool HasGroup();
    // A copy for the project (its objects numbered by it), not modified; null without a project.
    CXmlPage* Clone(CXmlProject* pProject);
    bool HasBackground() const { return false; }
    bool HasFrame() const { return false; }
    // The whole page fitted into the destination (isotropic mapping), user-data objects left
    // out when asked.
    void Draw(const CRect& rcDest, CDC* pDC, bool bSkipUserFields);
    // Only the user-data objects, mapped as Draw.
    void DrawUserFields(const CRect& rcDest, CDC* pDC);
    // The whole page scaled into the destination in device units (printing, pictures).
    void DrawScaled(CDC* pDC, const CRect& rcDest);

    // The page's objects; the page owns them.
    CDrawObjList& GetObjects() { return m_objects; }
    // Numbers the object, gives it the page, takes the fill-effect references of the object and
    // its group members, and appends (or inserts) it; marks the page modified.
    void AddObject(CDrawObj* pObj);
    void InsertObjectAfter(CDrawObj* pObj, int nIndex);
    void InsertObjectBefore(CDrawObj* pObj, int nIndex);
    // Takes the object off the page without deleting it and releases the references it took.
    bool RemoveObject(CDrawObj* pObj);
    // Deletes every object.
    void DeleteAllObjects();

    // The record equal to the description, or null.
    virtual CFillEffect* FindFillEffect(const CFillEffectInfo& info);
    // Type 1 and up: one more reference to the equal record, which is made (and rendered) when
    // there is none.
    void AddFillEffectRef(const CFillEffectInfo& info);
    // Type 1 and up: one reference less; the record goes when none is left.
    void ReleaseFillEffectRef(const CFillEffectInfo& info);
    // Gives a page object (or a member of a page group) a new description, moving its reference.
    void SetObjectFillEffect(CDrawObj* pObj, const CFillEffectInfo& info);
    int GetFillEffectCount() const { return int(m_fillEffects.size()); }
    const std::vector<CFillEffect*>& GetFillEffects() const { return m_fillEffects; }

    // Every object loads its resources, then every record without a gradient is rendered; false
    // when an object failed.
    bool LoadResources();

    // A new element "page" (not attached) holding "objects" with one "object" per draw object in
    // drawing order; null when the document refuses it.
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive);
    // Reads the children of the element's "objects" in document order; children of unknown or
    // missing type are skipped.
    void ReadXml(IXMLElement* pPageElement);

    // Draws the objects that meet rect (page units) in drawing order, each with DrawContent.
    void Draw(CDC* pDC, const CRect& rect);

private:
    void takeRefs(CDrawObj* pObj);
    void releaseRefs(CDrawObj* pObj);
    void prepareObject(CDrawObj* pObj);

    CXmlProject* m_pProject;
    COLORREF m_crColor = 0xFFFFFF;
    bool m_bModified = false;
    int m_nNextLocalId = 1;
    CDrawObjList m_objects;
    std::vector<CFillEffect*> m_fillEffects;
    // The description each object (group members included) took a reference for.
    std::map<const CDrawObj*, CFillEffectInfo> m_takenRefs;
};
