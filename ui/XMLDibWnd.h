// The base of every window whose look, size and children come from a skin element: it paints its
// zones, takes its window region from them, answers hit tests from them when it is an owned
// top-level window, and makes a child for each child element it knows.
//
// Objects live on the heap and delete themselves when their window is destroyed.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/user/ToolTipCtrl.h"
#include "platform/user/Wnd.h"
#include "ui/XMLZoneSet.h"

#include <memory>
#include <vector>

class CXMLRadioGroupWnd;

class CXMLDibWnd : public CWnd, public CXMLZoneSet
{
    DECLARE_DYNCREATE(CXMLDibWnd)
public:
    CXMLDibWnd();
    ~CXMLDibWnd() override;

    // Moves this window to the rectangle the skin's layout function gives; false when the
    // element names no built-in function, and the window then stays where it is.
    virtual bool LayoutFromDll(SIZE* pParentDesign, SIZE* pParentNew);
    virtual void OnLayoutChanged() {}
    virtual CXMLRadioGroupWnd* CreateRadioGroup(IXMLElement* pElement);
    virtual BOOL CreateChildren();
    virtual BOOL OnElementChanged() { return TRUE; }
    // One child by the element's tag name; a window, a radio group or null.
    virtual CObject* CreateChild(IXMLElement* pElement, bool bChild);
    virtual CWnd* CreateControl(IXMLElement*) { return nullptr; }
    virtual CWnd* CreateCustomChild(IXMLElement*) { return nullptr; }
    virtual void CreateGroup(IXMLElement*) {}

    // Releases the element held, takes the new one and reloads the zones; children stay.
    void SetElement(IXMLElement* pElement);
    void LayoutChildren(int width, int height, bool bUnused = false);
    void Show(bool bShow) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The animated radio button of an element, or null.
    static CWnd* CreateAniRadioButton(CXMLDibWnd* pParent, IXMLElement* pElement);

    // The window of an element, moved by the element's "layoutdll"/"layoutfn" pair; shared with
    // the skinned controls that are not skinned windows.
    static bool LayoutWindowFromElement(CWnd* pWnd, IXMLElement* pElement, SIZE* pParentDesign, SIZE* pParentNew);

    const std::vector<CWnd*>& GetChildren() const { return m_children; }
    // Children that others make with this window as parent (skinned dialogs).
    void AddChildWindow(CWnd* pChild) { m_children.push_back(pChild); }
    void RemoveChildWindow(CWnd* pChild) { std::erase(m_children, pChild); }
    // The tools of the tooltip: child window and text.
    struct Tool
    {
        HWND hwnd;
        CString text;
    };
    const std::vector<Tool>& GetTools() const { return m_tools; }
    // Shows the children's "tooltip" texts while the mouse rests on them.
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

    // Reads a BMP file: *phDIB becomes a new block holding the file after its file header (an
    // earlier block is freed), *ppBits points at the bits in it, and for 8 bits per pixel
    // *phPalette is a new palette of the colour table; false when the file is missing, cannot be
    // read or is no BMP file.
    static bool LoadDIBFile(LPCTSTR lpszPath, HGLOBAL* phDIB, HPALETTE* phPalette, BYTE** ppBits);

    // Whether a skinned window object still exists (a failed creation may have deleted it).
    static bool IsAlive(const CXMLDibWnd* p);

protected:
    void PostNcDestroy() override;
    // The tooltip control, made at creation; AddTool gives it a tool covering the whole child
    // window with the text.
    void CreateToolTip();
    void AddTool(CWnd* pChild, const CString& text);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

    std::vector<CWnd*> m_children; // not owned
    std::vector<Tool> m_tools;
    CToolTipCtrl m_toolTip;
    std::vector<std::unique_ptr<CXMLRadioGroupWnd>> m_ownedObjects;
};
