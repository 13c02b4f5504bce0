// The base of the skinned buttons: an owner-drawn button whose look is the zones of its skin
// element in four states (normal, highlighted, pressed, disabled). It notifies its parent by
// posting WM_COMMAND on release (code 0 for the left button, 5 for the right one) and deletes
// itself when its window is destroyed.
#pragma once

#include "platform/user/Controls.h"
#include "platform/user/Wnd.h"
#include "ui/XMLZoneSet.h"

class IXMLElement;

class CXMLBitmapButton : public CWnd, public CXMLZoneSet
{
    DECLARE_DYNAMIC(CXMLBitmapButton)
public:
    enum { stateNormal = 0, stateHighlighted = 1, statePressed = 2, stateDisabled = 3 };

    CXMLBitmapButton();
    ~CXMLBitmapButton() override;

    static CXMLBitmapButton* CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild);

    // Moves the button to the rectangle of the element's "layoutdll"/"layoutfn" pair for the
    // parent's new size; false (the button stays) when the pair names no built-in function.
    virtual bool LayoutFromDll(SIZE* pParentDesign, SIZE* pParentNew);
    // Releases the element held and takes the new one.
    void SetElement(IXMLElement* pElement);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS);
    void Resize(int width, int height) override;

    UINT GetButtonState() const { return (UINT)::SendMessage(m_hWnd, BM_GETSTATE, 0, 0); }
    bool IsHover() const { return m_bHover; }

    // Whether a button object still exists (a failed creation may have deleted it).
    static bool IsAlive(const CXMLBitmapButton* p);

protected:
    // Allocates T and creates its window from the element; null (the object freed once) on failure.
    template <class T> static T* Make(CWnd* pParent, IXMLElement* pElement, bool bChild, DWORD dwStyle);
    bool CreateButton(CWnd* pParent, IXMLElement* pElement, bool bChild, DWORD dwStyle);

    // The state the push flags give; the current one for combinations without a rule.
    int StateFromFlags() const;
    // The state's window region, copied to the window when it differs from the one applied.
    void ApplyRegion(bool bForce);
    void NotifyParent(int nCode) const;

    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    bool m_bTracking = false;
    bool m_bHover = false;
    int m_nRegionState = -1; // state whose region the window has; -1 none yet
};

template <class T> T* CXMLBitmapButton::Make(CWnd* pParent, IXMLElement* pElement, bool bChild, DWORD dwStyle)
{
    if (!pElement) return nullptr;
    T* b = new T;
    if (b->CreateButton(pParent, pElement, bChild, dwStyle)) return b;
    if (IsAlive(b)) delete b;
    return nullptr;
}
