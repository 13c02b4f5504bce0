// A button that shows bitmap frames of the current skin: the first frame at rest (or a hover
// picture under the mouse); a click plays the frames once and reports the click at the end.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/gdi/Bitmap.h"
#include "platform/user/Wnd.h"

#include <memory>
#include <vector>

class IXMLElement;

class CXMLAniButton : public CWnd
{
    DECLARE_DYNAMIC(CXMLAniButton)
public:
    ~CXMLAniButton() override;

    void SetImageBase(LPCTSTR lpszBase) { m_strImageBase = lpszBase; }
    void SetImageCount(int n) { m_nImageCount = n < 1 ? 1 : n; }
    void SetInterval(int ms) { m_nInterval = ms; }
    void SetElement(IXMLElement* pElement);
    IXMLElement* GetElement() const { return m_pElement; }
    void StartTimer() { SetTimer(kTimerId, UINT(m_nInterval), nullptr); }
    // Frames and hover picture from the skin; a missing one stays empty. Always true.
    virtual bool LoadPictures();
    bool LayoutFromDll(SIZE* pParentDesign, SIZE* pParentNew);

    int GetCurrentFrame() const { return m_nCurrent; }
    int GetFrameCount() const { return int(m_frames.size()); }
    bool IsAnimating() const { return m_bAnimating; }
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS);

protected:
    static constexpr UINT_PTR kTimerId = 7;
    static std::unique_ptr<CBitmap> loadSkinPicture(const CString& name);
    void blit(HDC hdc, const RECT& rc, CBitmap* pBitmap);
    virtual void OnAnimationEnd() {}

    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    bool m_bPainting = false;
    std::unique_ptr<CBitmap> m_hoverPicture;
    bool m_bTracking = false;
    bool m_bHover = false;
    bool m_bClickPending = false;
    bool m_bAnimating = false;
    int m_nImageCount = 1;
    CString m_strImageBase;
    XmlElementRef m_pElement;
    std::vector<std::unique_ptr<CBitmap>> m_frames; // an empty entry for a missing frame
    int m_nInterval = 50;
    int m_nCurrent = 0;
    HDC m_hMemDC = nullptr;
};

class CXMLRadioGroupWnd;

// An animated button of a radio group: checked when its animation has run to the end, and then
// showing its "down" picture.
class CXMLAniRadioButton : public CXMLAniButton
{
    DECLARE_DYNAMIC(CXMLAniRadioButton)
public:
    static CWnd* CreateFromXML(CWnd* pParent, IXMLElement* pElement);

    bool LoadPictures() override;
    // False when already checked; else the group selects this button.
    bool Select();
    void SetGroup(CXMLRadioGroupWnd* pGroup) { m_pGroup = pGroup; }
    void SetChecked(int n) { m_nChecked = n; }
    int GetChecked() const { return m_nChecked; }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    void OnAnimationEnd() override { m_nChecked = 1; }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CBitmap> m_downPicture;
    CXMLRadioGroupWnd* m_pGroup = nullptr;
    int m_nChecked = 0;
};
