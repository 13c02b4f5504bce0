// Mode 4 of the start wizard, the design generator's grid: the master design first, then one
// proposal per resource, the design's chosen element replaced by that resource. The proposals
// are drawn on one copy of the design, so the design itself never changes while they are made.
#pragma once

#include "templates/SelectViewBase.h"

#include <functional>
#include <memory>

class CDrawObj;
class COVObj;
class CResourceAssignment;
class CXmlProject;

class CSelectWizardView : public CSelectViewBase
{
    DECLARE_DYNCREATE(CSelectWizardView)
public:
    CSelectWizardView();
    ~CSelectWizardView() override;

    // Shows the master and starts the proposals, one per resource (copied; the list stays the
    // caller's). False while a generation runs or without a design.
    bool Generate(CXmlProject* pDesign, CObject* pTarget, const std::vector<COVObj*>& resources);
    // The assignment of the selected proposal; null for the master or no selection.
    CResourceAssignment* GetSelectedObject() const;
    void SetTarget(CObject* pTarget) { m_pTarget = pTarget; }
    // Forgets the design (and the copy the proposals are drawn on) before it goes.
    void ReleaseDesign();

    void StartHighlight();
    void StopHighlight();
    int GetHighlightTicks() const { return s_nTicks; }
    // The four corners of the outline of a rectangle of that size turned by the angle (tenths
    // of a degree) about its centre, in the order they are joined.
    static void OutlineCorners(const CRect& rect, int nAngle, POINT corners[4]);

    // Called with the object of page 0 under a click on the master (null for none).
    void SetTargetPicker(std::function<bool(CDrawObj*)> fn) { m_pickTarget = std::move(fn); }

protected:
    LoadState& state() override;
    bool LoadNext() override;
    void OnLoadEnded() override;
    int DoubleClickButton() const override { return 1012; }
    UINT ContextMenuId() const override;
    CString TipTextFor(CPreviewTpl*) override { return CString(); }
    void DrawOver(CDC* pDC, CPreviewTpl* pPreview) override;
    void OnClick(CPreviewTpl* pHit, CPoint canvasPoint) override;

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMakeMaster();
    DECLARE_MESSAGE_MAP()

public:
    // The group's make-master operation for command 32910.
    void SetMakeMaster(std::function<void()> fn) { m_makeMaster = std::move(fn); }

private:
    void renderDesign(CPreviewTpl* pPreview, CXmlProject* pProject);

    CXmlProject* m_pDesign = nullptr; // not owned
    CObject* m_pTarget = nullptr;     // not owned
    std::unique_ptr<CXmlProject> m_pWork;
    CObject* m_pWorkTarget = nullptr;
    std::vector<COVObj*> m_resources; // copies, owned until given to a proposal
    size_t m_nNext = 0;
    std::function<bool(CDrawObj*)> m_pickTarget;
    std::function<void()> m_makeMaster;
    static int s_nTicks;
};
