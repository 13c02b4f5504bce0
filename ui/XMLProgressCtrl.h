// The skinned window's progress bar: a standard smooth progress bar placed from its element,
// whose zones follow its size.
#pragma once

#include "platform/user/ProgressCtrl.h"
#include "platform/user/ToolTipCtrl.h"
#include "ui/XMLZoneSet.h"

#include <vector>

class CXMLProgressCtrl : public CProgressCtrl, public CXMLZoneSet
{
    DECLARE_DYNAMIC(CXMLProgressCtrl)
public:
    CXMLProgressCtrl() = default;
    ~CXMLProgressCtrl() override = default;

    static CXMLProgressCtrl* CreateFromXML(IXMLElement* pElement, CWnd* pParent);

    CToolTipCtrl& GetToolTip() { return m_toolTip; }
    void Show(bool bShow) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }

    // Fills the parent's new size from (0, 0).
    virtual bool LayoutFromDll(SIZE* pParentDesign, SIZE* pParentNew);
    virtual BOOL CreateChildren() { return TRUE; }
    virtual CObject* CreateChild(IXMLElement*, bool) { return nullptr; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    std::vector<CWnd*> m_children; // stays empty
    CToolTipCtrl m_toolTip;
    bool* m_pDeleted = nullptr;
};
