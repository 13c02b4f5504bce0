// A picture-editing project: the picture being edited. This is the least the application shell
// and the picture editing view need of it; the picture editor completes the class.
#pragma once

#include "platform/mfc/List.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/TypedPtr.h"

class CDC;
class CEffObj;
class CEffStep;
class CEffect;
class CPictureInfo;
struct IXMLDocument;
struct IXMLElement;

typedef CTypedPtrList<CObList, CEffect*> CEffectPtrList;
typedef CTypedPtrList<CObList, CEffObj*> CEffObjList;

class CEffProject : public CObject
{
    DECLARE_DYNCREATE(CEffProject)
public:
    CEffProject() = default;
    // Takes both pictures; the history starts with the "Original Foto" step holding a copy of
    // the current picture, selected.
    CEffProject(CPictureInfo* pCurrent, CPictureInfo* pPreview);
    ~CEffProject() override;
    CEffProject(const CEffProject&) = delete;
    CEffProject& operator=(const CEffProject&) = delete;

    // The shown picture; setting one deletes the previous one.
    CPictureInfo* GetPicture() const { return m_pPicture; }
    void SetPicture(CPictureInfo* pPicture);
    // Width and height in picture pixels; (0, 0) without a picture.
    virtual CSize GetSize() const;
    // Draws into a device context whose mapping makes one unit one picture pixel: inside the clip
    // rectangle (picture pixels) the background colour, the preview picture over it and the layer
    // objects on top.
    virtual void Draw(CDC* pDC, const CRect& rcClip) const;
    // The part of the preview inside the rectangle onto the same rectangle.
    void DrawPreviewPicture(CDC* pDC, const CRect& rc) const;
    // A copy of the shown picture (the preview, else the current picture) for the caller, null
    // without one.
    CPictureInfo* CloneShownPicture() const;

    COLORREF GetBackgroundColor() const { return m_crBackground; }
    void SetBackgroundColor(COLORREF cr) { m_crBackground = cr; }
    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified) { m_bModified = bModified != FALSE; }
    // A white project without layer objects.
    BOOL IsBlank() const;

    // ---- layer objects (owned; the tail is topmost) ----
    int NextObjectNumber() { return m_nNextObject++; }
    void AddObject(CEffObj* pObj);
    void InsertObjectAfter(CEffObj* pObj, int nIndex);
    void InsertObjectBefore(CEffObj* pObj, int nIndex);
    // Takes the object out of the list without deleting it.
    void RemoveObject(CEffObj* pObj);
    // The topmost object whose rectangle meets the pixel at the point, or null.
    CEffObj* ObjectFromPoint(CPoint pt) const;
    CEffObjList& GetObjects() { return m_objects; }
    CEffObj* GetObjectAt(int nIndex) const;
    int GetObjectIndex(const CEffObj* pObj) const;
    // The largest index of the given objects, -1 when none is in the project.
    int GetHighestIndex(const CEffObjList& objects) const;
    void SwapObjects(int i, int j);
    // The object at nFrom goes before the one that was at nTo.
    void MoveObject(int nFrom, int nTo);
    void MoveToBack(CEffObj* pObj);
    void MoveToFront(CEffObj* pObj);
    void MoveBackward(CEffObj* pObj);
    void MoveForward(CEffObj* pObj);
    // An element "page" of the document, without attributes or children, for the caller to append.
    IXMLElement* CreatePageElement(IXMLDocument* pDoc) const;
    virtual BOOL ContainsGroup() const;
    virtual BOOL AreAllObjectsReady() const;
    // The background and the layer objects scaled into a target rectangle (no pictures).
    virtual void DrawScaled(CDC* pDC, const CRect& rcTarget);
    virtual void DrawFitted(const CRect& rcTarget, CDC* pDC) const;

    // The preview of an effect on the current picture, or none; setting one deletes the old one.
    CPictureInfo* GetPreview() const { return m_pPreview; }
    void SetPreview(CPictureInfo* pPreview);

    // The steps (CEffStep, head = first), owned; the selected one's index.
    CObList& GetStepList() { return m_steps; }
    int* GetSelectedStepPtr() { return &m_nSelectedStep; }
    // Drops the steps after the selected one, appends the step (taken) and selects it.
    void AddStep(CEffStep* pStep);
    // Stores the index as the selected step, also one of no step; with bPictures the step's
    // pictures are loaded.
    void SelectStep(int nIndex, bool bPictures);
    // Copies of the step's picture become the current and the preview picture; nothing for a
    // missing step or one without a picture.
    void LoadStepPictures(const CEffStep* pStep);
    int GetSelectedStep() const { return m_nSelectedStep; }
    CEffStep* GetStep(int nIndex) const;

    // Appends copies of the effects of every step after the first, whatever step is selected.
    // The caller owns the copies.
    void GetEffects(CEffectPtrList& effects) const;
    // Appends a step for a copy of each effect at the end of the history, the selection kept;
    // with bApply each is applied in turn, and its step keeps the picture it gave.
    void AddEffects(const CEffectPtrList& effects, BOOL bApply);
    // The preview becomes the current picture with the effect applied; none when no effect
    // plug-in applies it.
    void ApplyPreview(const CEffect& effect);
    // A copy of the preview for the caller, null without one.
    CPictureInfo* CopyPreviewPicture() const;
    // The colour of a pixel of the current picture; 0 outside it or for other depths than 24.
    COLORREF GetPixelColor(const CPoint& pt) const;

private:
    CPictureInfo* m_pPicture = nullptr;
    CPictureInfo* m_pPreview = nullptr;
    CObList m_steps;
    int m_nSelectedStep = -1;
    COLORREF m_crBackground = RGB(255, 255, 255);
    CEffObjList m_objects;
    bool m_bModified = false;
    int m_nNextObject = 0;
};
