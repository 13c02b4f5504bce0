#include "ui/XMLBitmapButton.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "ui/SkinFunctions.h"
#include "ui/SkinKeys.h"

#include <mutex>
#include <set>

IMPLEMENT_DYNAMIC(CXMLBitmapButton, CWnd)

BEGIN_MESSAGE_MAP(CXMLBitmapButton, CWnd)
    ON_WM_CREATE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

namespace {
std::mutex g_aliveLock;
std::set<const CXMLBitmapButton*> g_alive;
} // namespace

CXMLBitmapButton::CXMLBitmapButton()
{
    m_nStateCount = 0;
    std::lock_guard<std::mutex> lock(g_aliveLock);
    g_alive.insert(this);
}

CXMLBitmapButton::~CXMLBitmapButton()
{
    ReleaseXMLNode();
    std::lock_guard<std::mutex> lock(g_aliveLock);
    g_alive.erase(this);
}

bool CXMLBitmapButton::IsAlive(const CXMLBitmapButton* p)
{
    std::lock_guard<std::mutex> lock(g_aliveLock);
    return g_alive.count(p) != 0;
}

CXMLBitmapButton* CXMLBitmapButton::CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild)
{
    return Make<CXMLBitmapButton>(pParent, pElement, bChild, BS_OWNERDRAW);
}

bool CXMLBitmapButton::CreateButton(CWnd* pParent, IXMLElement* pElement, bool bChild, DWORD dwStyle)
{
    if (!bChild) dwStyle |= WS_POPUP;
    if (SkinBoolKey(pElement, "visible", true)) dwStyle |= WS_VISIBLE;
    int l = XmlIntAttribute(pElement, "left"), t = XmlIntAttribute(pElement, "top");
    int w = XmlIntAttribute(pElement, "width"), h = XmlIntAttribute(pElement, "height");
    SetXMLNode(XmlElementRef::Share(pElement));
    SetDesignSize({w, h});
    RECT rc{l, t, l + w, t + h};
    if (bChild)
        return Create(WC_BUTTON, SkinStringKey(pElement, "title"), dwStyle | WS_CHILD, rc, pParent,
                      UINT(XmlIntAttribute(pElement, "id")));
    return CreateEx(0, WC_BUTTON, "scroale", dwStyle, rc, pParent, 0);
}

void CXMLBitmapButton::PostNcDestroy() { delete this; }

void CXMLBitmapButton::SetElement(IXMLElement* pElement)
{
    ReleaseXMLNode();
    SetXMLNode(pElement);
}

int CXMLBitmapButton::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_pElement) LoadZones();
    return 0;
}

int CXMLBitmapButton::StateFromFlags() const
{
    UINT s = GetButtonState();
    if ((s & (BST_PUSHED | BST_FOCUS | BST_CHECKED)) == 0) return m_bHover ? stateHighlighted : stateNormal;
    if (s & BST_PUSHED) return statePressed;
    if (s & BST_FOCUS) return stateHighlighted;
    return GetState();
}

void CXMLBitmapButton::ApplyRegion(bool bForce)
{
    HRGN rgn = GetRegion();
    if (!rgn || (!bForce && m_nRegionState == GetState())) return;
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(copy, rgn, nullptr, RGN_COPY);
    SetWindowRgn(copy, TRUE); // the window owns the copy
    m_nRegionState = GetState();
}

void CXMLBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    SetState(IsWindowEnabled() ? StateFromFlags() : stateDisabled);
    ApplyRegion(false);
    Draw(CDC::FromHandle(lpDIS->hDC), lpDIS->rcItem);
}

void CXMLBitmapButton::Resize(int width, int height)
{
    CXMLZoneSet::Resize(width, height);
    ApplyRegion(true);
}

void CXMLBitmapButton::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    Resize(cx, cy);
}

BOOL CXMLBitmapButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CXMLBitmapButton::OnMouseMove(UINT, CPoint)
{
    if (IsWindowEnabled()) {
        if (!m_bTracking) {
            TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            if (::TrackMouseEvent(&tme)) {
                m_bTracking = true;
                Invalidate(FALSE);
            }
        }
        m_bHover = true;
    }
    Default();
}

void CXMLBitmapButton::OnMouseLeave()
{
    Invalidate(FALSE);
    m_bTracking = m_bHover = false;
}

void CXMLBitmapButton::NotifyParent(int nCode) const
{
    ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), (LPARAM)m_hWnd);
}

// Releasing the capture first keeps the button from reporting a click of its own.
void CXMLBitmapButton::OnLButtonUp(UINT, CPoint)
{
    ::ReleaseCapture();
    Default();
    NotifyParent(BN_CLICKED);
}

void CXMLBitmapButton::OnRButtonUp(UINT, CPoint)
{
    ::ReleaseCapture();
    Default();
    NotifyParent(BN_DOUBLECLICKED); // owners read it as a right click
}

bool CXMLBitmapButton::LayoutFromDll(SIZE* pParentDesign, SIZE* pParentNew)
{
    if (!m_pElement || !pParentDesign || !pParentNew) return false;
    SkinRectFunction f =
        FindSkinFunction(SkinStringKey(m_pElement, "layoutdll"), SkinStringKey(m_pElement, "layoutfn"));
    if (!f) return false;
    int l = XmlIntAttribute(m_pElement, "left"), t = XmlIntAttribute(m_pElement, "top");
    RECT skin{l, t, l + m_designSize.cx, t + m_designSize.cy};
    RECT r = f(*pParentDesign, *pParentNew, skin);
    SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}
