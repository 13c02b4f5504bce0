// A picture-editing project: the picture being edited. This is the least the application shell
// and the picture editing view need of it; the picture editor completes the class.
#pragma once

#include "platform/mfc/List.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"

class CDC;
class CEffStep;
class CPictureInfo;

class CEffProject : public CObject
{
public:
    CEffProject() = default;
    ~CEffProject() override;
    CEffProject(const CEffProject&) = delete;
    CEffProject& operator=(const CEffProject&) = delete;

    // The shown picture; setting one deletes the previous one.
    CPictureInfo* GetPicture() const { return m_pPicture; }
    void SetPicture(CPictureInfo* pPicture);
    // Width and height in picture pixels; (0, 0) without a picture.
    virtual CSize GetSize() const;
    // Draws into a device context whose mapping makes one unit one picture pixel: the part of the
    // picture inside the clip rectangle (picture pixels), on the background colour.
    virtual void Draw(CDC* pDC, const CRect& rcClip) const;
    // A copy of the shown picture for the caller, null without one.
    CPictureInfo* CloneShownPicture() const;

    COLORREF GetBackgroundColor() const { return m_crBackground; }

    // The preview of an effect on the current picture, or none; setting one deletes the old one.
    CPictureInfo* GetPreview() const { return m_pPreview; }
    void SetPreview(CPictureInfo* pPreview);

    // The steps (CEffStep, head = first), owned; the selected one's index.
    CObList& GetStepList() { return m_steps; }
    int* GetSelectedStepPtr() { return &m_nSelectedStep; }
    // Drops the steps after the selected one, appends the step (taken) and selects it.
    void AddStep(CEffStep* pStep);
    // Selects a step; with bPictures its picture's copies become the current and the preview
    // picture. False for an index of no step.
    bool SelectStep(int nIndex, bool bPictures);

private:
    CPictureInfo* m_pPicture = nullptr;
    CPictureInfo* m_pPreview = nullptr;
    CObList m_steps;
    int m_nSelectedStep = -1;
    COLORREF m_crBackground = RGB(255, 255, 255);
};
