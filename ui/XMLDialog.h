// A dialog whose caption, size, look and controls come from a dialog class of the skin. Buttons
// with "dll" and "function" call one of the program's skin dialog functions, found by that pair.
#pragma once

#include "platform/user/Dialog.h"
#include "platform/user/ToolTipCtrl.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLZoneSet.h"

#include <vector>

class CWinApp;
class CXMLDialog;

// A function skin dialogs name by "dll" and "function": the application, then the dialog.
using SkinFunctionProc = void (*)(CWinApp* pApp, CXMLDialog* pDialog);

// Adds a function under its pair of names (compared without case; the library with or without
// ".dll"). The program's dialog functions register themselves here.
void RegisterSkinDialogFunction(LPCTSTR lpszLibrary, LPCTSTR lpszFunction, SkinFunctionProc fn);

class CXMLDialog : public CDialog, public CXMLZoneSet
{
    DECLARE_DYNAMIC(CXMLDialog)
public:
    explicit CXMLDialog(CWnd* pParent = nullptr);
    ~CXMLDialog() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void ApplyLayout();
    virtual void ReapplyLayout() {}
    virtual bool CreateChild(IXMLElement* pElement);
    void CreateChildren();
    bool ReloadChildren();
    CWnd* FindChild(int nId) const;

    const std::vector<CWnd*>& GetChildren() const { return m_children; }
    const std::vector<CXMLDibWnd::Tool>& GetTools() const { return m_tools; }
    void RemoveChild(CWnd* pChild) { std::erase(m_children, pChild); }

    CToolTipCtrl& GetToolTip() { return m_toolTip; }

protected:
    void PostNcDestroy() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnButtonFunction(UINT nId);
    DECLARE_MESSAGE_MAP()

    std::vector<CWnd*> m_children; // not owned
    std::vector<CXMLDibWnd::Tool> m_tools;
    CToolTipCtrl m_toolTip;
    bool m_bNested = false; // made by a parent dialog; deleted with its window
};
