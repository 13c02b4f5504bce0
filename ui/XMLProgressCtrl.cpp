#include "ui/XMLProgressCtrl.h"

#include "core/XmlHelpers.h"
#include "platform/user/Controls.h"
#include "ui/XMLDibWnd.h"

IMPLEMENT_DYNAMIC(CXMLProgressCtrl, CProgressCtrl)

BEGIN_MESSAGE_MAP(CXMLProgressCtrl, CProgressCtrl)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CXMLProgressCtrl* CXMLProgressCtrl::CreateFromXML(IXMLElement* pElement, CWnd* pParent)
{
    if (!pElement) return nullptr;
    bool vertical = false;
    XmlGetBoolAttribute(pElement, "orientation", vertical);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | PBS_SMOOTH | (vertical ? PBS_VERTICAL : 0);
    int x = XmlIntAttribute(pElement, "left"), y = XmlIntAttribute(pElement, "top");
    int cx = XmlIntAttribute(pElement, "width"), cy = XmlIntAttribute(pElement, "height"),
        id = XmlIntAttribute(pElement, "id");
    auto* bar = new CXMLProgressCtrl;
    bar->SetXMLNode(XmlElementRef::Share(pElement));
    bar->SetDesignSize(SIZE{cx, cy});
    bool deleted = false;
    bar->m_pDeleted = &deleted;
    if (bar->Create(style, RECT{x, y, x + cx, y + cy}, pParent, UINT(id))) {
        bar->m_pDeleted = nullptr;
        return bar;
    }
    if (!deleted) delete bar; // a window made and destroyed again has deleted itself
    return nullptr;
}

int CXMLProgressCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CProgressCtrl::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_toolTip.Create(this, WS_VISIBLE)) m_toolTip.Activate(TRUE);
    if (m_pElement) {
        LoadZones();
        CreateChildren();
    }
    return 0;
}

void CXMLProgressCtrl::OnSize(UINT nType, int cx, int cy)
{
    CProgressCtrl::OnSize(nType, cx, cy);
    Resize(cx, cy);
}

bool CXMLProgressCtrl::LayoutFromDll(SIZE*, SIZE* pParentNew)
{
    if (pParentNew) MoveWindow(0, 0, pParentNew->cx, pParentNew->cy);
    return true;
}

BOOL CXMLProgressCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.m_hWnd && m_toolTip.GetToolCount() > 0) m_toolTip.RelayEvent(pMsg);
    return CProgressCtrl::PreTranslateMessage(pMsg);
}

void CXMLProgressCtrl::PostNcDestroy()
{
    if (m_pDeleted) *m_pDeleted = true;
    delete this;
}
