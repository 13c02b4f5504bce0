// The skinned slider: a thumb on a track that sets a value and reports a drag with
// WM_HSCROLL/WM_VSCROLL code 5 (position in the high word) to its notify window or parent.
#pragma once

#include "platform/user/ToolTipCtrl.h"
#include "ui/XMLDibWnd.h"

class CXMLSliderButton;

class CXMLSliderWnd : public CXMLDibWnd
{
    DECLARE_DYNCREATE(CXMLSliderWnd)
public:
    CXMLSliderWnd() = default;

    static CXMLSliderWnd* CreateFromXML(CWnd* pParent, IXMLElement* pElement);

    void SetRange(int nMin, int nMax);
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = m_nMin;
        nMax = m_nMax;
    }
    // Both keep the position inside the range; SetPos reports it to the slider's parent.
    void SetPos(int nPos);
    void SetPosSilent(int nPos);
    int GetPos() const;
    void SetNotifyWindow(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
    void AddPositionTip();
    void UpdateToolTip();
    bool IsVertical() const { return m_bVertical; }
    CXMLSliderButton* GetThumb() const { return m_pThumb; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

    CObject* CreateChild(IXMLElement* pElement, bool bChild) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnThumbDragged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int length(CWnd* w) const;
    int clamp(int nPos) const;

    CXMLSliderButton* m_pThumb = nullptr;
    bool m_bVertical = false;
    CString m_strTip;
    CWnd* m_pNotifyWnd = nullptr;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    CToolTipCtrl m_toolTip;
};
