// A page of a project: its colour, its background object and border frame, its draw objects in
// drawing order (head at the bottom, tail on top), its modified flag and the rendered gradients
// its objects share (one record per distinct fill-effect description, counted by the objects
// that use it). It numbers its objects through its project, answers hit tests, draws itself for
// the editing view, fitted into a rectangle, scaled for printing and for the user fields alone,
// copies itself, and reads and writes the element "page".
#pragma once

#include "drawing/DrawObj.h"
#include "drawing/FillEffectInfo.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"

#include <map>
#include <vector>

class CBCFrame;
class CDC;
class CDrawBackground;
class CFillEffect;
class CXmlProject;
class CZipArchive;
class IXMLDocument;
class IXMLElement;

class CXmlPage : public CObject
{
    DECLARE_DYNCREATE(CXmlPage)
public:
    // White, empty and not modified.
    explicit CXmlPage(CXmlProject* pProject = nullptr);
    ~CXmlPage() override;
    CXmlPage(const CXmlPage&) = delete;
    CXmlPage& operator=(const CXmlPage&) = delete;

    // State. Only adding, inserting and removing objects and setting the background or the frame
    // mark the page modified here; the draw objects mark it when they change.
    void SetProject(CXmlProject* pProject) { m_pProject = pProject; }
    CXmlProject* GetProject() const { return m_pProject; }
    void SetModified(bool bModified) { m_bModified = bModified; }
    bool IsModified() const { return m_bModified; }
    // The page colour, painted while the page has no background object.
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }
    // No background object, no frame, white, no objects.
    bool IsEmpty() const;
    // The project's page size in page units, or (-1, -1) without a project.
    virtual CSize GetPageSize() const;

    // The object list. The page owns the objects on it.
    CDrawObjList& GetObjectList() { return m_objects; }
    CDrawObjList& GetObjects() { return m_objects; }
    // Numbers the object through the project, gives it the page, takes the fill-effect
    // references of the object and its group members, appends it and marks the page modified.
    void AddObject(CDrawObj* pObj);
    // As AddObject, after (before) the object at the 0-based index; an index naming no object
    // appends (puts the object first).
    void InsertObjectAfter(CDrawObj* pObj, int nIndex);
    void InsertObjectBefore(CDrawObj* pObj, int nIndex);
    // Takes the object off the page without deleting it and releases the references it took;
    // false when it was not on the page. The page is marked modified either way.
    bool RemoveObject(CDrawObj* pObj);
    // Deletes every object.
    void DeleteAllObjects();
    int IndexOfObject(const CDrawObj* pObj) const;
    // The highest index among the objects of the list that lie on the page, or -1.
    int HighestIndexOf(const CDrawObjList& list) const;
    // Exchanges the objects at the two indexes; nothing when either names no object.
    void SwapObjects(int i, int j);
    // The top-most object whose bounds meet the 1 x 1 rectangle at the point, or null.
    CDrawObj* HitTest(CPoint point);

    // Background object and border frame, both owned. The setters delete the present one and
    // mark the page modified; the detachers hand it to the caller and do not.
    void SetBackground(CDrawBackground* pBackground);
    void SetFrame(CBCFrame* pFrame);
    CDrawBackground* DetachBackground();
    CBCFrame* DetachFrame();
    CDrawBackground* GetBackground() const { return m_pBackground; }
    CBCFrame* GetFrame() const { return m_pFrame; }
    bool HasBackground() const { return m_pBackground != nullptr; }
    bool HasFrame() const { return m_pFrame != nullptr; }
    // A background object holding a design-paper background.
    bool HasDPBackground() const;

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

    // Over the objects of the list (members of groups are not visited).
    virtual bool HasGroup() const;
    bool HasCounter() const;
    void StepCounters(int nSteps);
    void ResetCounters();
    // The counter objects' library, above the page, registers how one counter advances and resets.
    static void SetCounterHooks(void (*pfnAdvance)(CDrawObj*, int), void (*pfnReset)(CDrawObj*));
    // Every user field takes the rectangle its present text needs.
    void RefreshUserDataObjects();
    bool ContainsText(CStringList& texts);
    bool CollectTexts(CStringList& texts);
    bool ReplaceText(const CStringList& oldTexts, const CStringList& newTexts);
    bool ReplaceUserFieldId(const CArray<int, int>& oldIds, const CArray<int, int>& newIds);

    // The background object, the frame, every record without a gradient and every object load
    // their resources; false when one failed (all are asked).
    virtual bool LoadResources();
    // The url of every resource of the page that the resource type selects, in page order.
    virtual void CollectResourceLinks(CStringList& links, int nResType);
    // Those resources replace their paths by the pairs of the two lists; true when one changed.
    bool ReplaceResourcePath(const CStringList& oldPaths, const CStringList& newPaths, int nResType);

    // A copy for the project (null without one): colour, copies of background, frame and
    // objects, the objects numbered anew by the project; not modified.
    virtual CXmlPage* Clone(CXmlProject* pProject);

    // The whole page fitted into the destination (isotropic mapping, page size onto its size);
    // user fields are left out when asked. Nothing without a project.
    virtual void Draw(const CRect& rcDest, CDC* pDC, bool bSkipUserFields);
    // The part of the page inside the clip rectangle in the device context's own mapping (the
    // editing view).
    void DrawClipped(CDC* pDC, const CRect& rcClip);
    // The user fields alone, top-level and in groups, mapped as Draw maps.
    virtual void DrawUserFields(const CRect& rcDest, CDC* pDC);
    // The user-field pass in the present mapping: the fields and the groups' fields whose bounds
    // meet the area.
    void DrawUserDataObjects(CDC* pDC, const CRect& rcArea);
    // The whole page scaled into the destination, for printing and pictures. Positions and the
    // modified mark are left as they were.
    virtual void DrawScaled(CDC* pDC, const CRect& rcDest);

    // Reads a "page" element; nothing without one.
    virtual void ReadXml(IXMLElement* pPageElement);
    // A new element "page" (not attached) holding "objects", "bcframe" with a frame and
    // "background" or "dpbackground"; null when the document refuses it. The archive goes to the
    // objects' writers.
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive);

private:
    void takeRefs(CDrawObj* pObj);
    void releaseRefs(CDrawObj* pObj);
    void prepareObject(CDrawObj* pObj);
    // Paints the background object or the colour over the page rectangle, limited to the part,
    // and the frame over it.
    void drawPageGround(CDC* pDC, const CRect& rcPage, const CRect& rcPart);
    // The objects whose turned bounds meet the reference rectangle, each for the common part.
    void drawObjects(CDC* pDC, const CRect& rcRef, bool bSkipUserFields);
    void readBackground(IXMLElement* pElement, bool bDesignPaper);
    void readFrame(IXMLElement* pElement);
    void readObjects(IXMLElement* pObjects);

    COLORREF m_color = RGB(255, 255, 255);
    CDrawObjList m_objects;
    CXmlProject* m_pProject;
    CDrawBackground* m_pBackground = nullptr;
    CBCFrame* m_pFrame = nullptr;
    bool m_bModified = false;
    // Object numbers of a page that belongs to no project yet.
    int m_nNextLocalId = 1;
    std::vector<CFillEffect*> m_fillEffects;
    // The description each object (group members included) took a reference for.
    std::map<const CDrawObj*, CFillEffectInfo> m_takenRefs;
};
