#include "ui/XMLAniButton.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Rgn.h"
#include "core/BitmapResource.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "ui/SkinFunctions.h"
#include "ui/SkinKeys.h"
#include "ui/SkinManager.h"
#include "ui/XMLRadioGroupWnd.h"

IMPLEMENT_DYNAMIC(CXMLAniButton, CWnd)
IMPLEMENT_DYNAMIC(CXMLAniRadioButton, CXMLAniButton)

BEGIN_MESSAGE_MAP(CXMLAniButton, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CXMLAniRadioButton, CXMLAniButton)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
thread_local const void* t_lastDeleted = nullptr;
}

void CXMLAniButton::PostNcDestroy()
{
    t_lastDeleted = this;
    delete this;
}

CXMLAniButton::~CXMLAniButton()
{
    if (m_hMemDC) DeleteDC(m_hMemDC);
}

void CXMLAniButton::SetElement(IXMLElement* pElement)
{
    if (m_pElement.get() != pElement) m_pElement.reset(pElement);
}

std::unique_ptr<CBitmap> CXMLAniButton::loadSkinPicture(const CString& name)
{
    CSkinManager* skins = CSkinManager::GetInstance();
    CSkin* skin = skins ? skins->GetCurrentSkin() : nullptr;
    if (!skin || !skin->Open()) return nullptr;
    return std::unique_ptr<CBitmap>(LoadBitmapFromZipEntry(name, skin->GetArchive()));
}

bool CXMLAniButton::LoadPictures()
{
    m_frames.clear();
    for (int i = 0; i < m_nImageCount; ++i) {
        CString name;
        name.Format("%s%02d.bmp", m_strImageBase.GetString(), i);
        m_frames.push_back(loadSkinPicture(name));
    }
    m_hoverPicture = loadSkinPicture(m_strImageBase + "H.bmp");
    return true;
}

bool CXMLAniButton::LayoutFromDll(SIZE* pParentDesign, SIZE* pParentNew)
{
    if (!m_pElement || !pParentDesign || !pParentNew) return false;
    SkinRectFunction f =
        FindSkinFunction(SkinStringKey(m_pElement, "layoutdll"), SkinStringKey(m_pElement, "layoutfn"));
    if (!f) return false;
    int l = XmlIntAttribute(m_pElement, "left"), t = XmlIntAttribute(m_pElement, "top");
    RECT r = f(*pParentDesign, *pParentNew,
               RECT{l, t, l + XmlIntAttribute(m_pElement, "width"), t + XmlIntAttribute(m_pElement, "height")});
    SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

int CXMLAniButton::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    HDC screen = ::GetDC(nullptr);
    m_hMemDC = CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    m_nCurrent = 0;
    return 0;
}

void CXMLAniButton::OnDestroy()
{
    CWnd::OnDestroy();
    KillTimer(kTimerId);
    m_frames.clear();
    m_hoverPicture.reset();
}

BOOL CXMLAniButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CXMLAniButton::blit(HDC hdc, const RECT& rc, CBitmap* pBitmap)
{
    if (!m_hMemDC) return;
    HGDIOBJ old = SelectObject(m_hMemDC, pBitmap->GetSafeHandle());
    BitBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, m_hMemDC, 0, 0, SRCCOPY);
    SelectObject(m_hMemDC, old);
}

void CXMLAniButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    m_bPainting = true;
    CBitmap* pic = nullptr;
    if (m_nCurrent == 0 && m_bHover)
        pic = m_hoverPicture.get();
    else if (size_t(m_nCurrent) < m_frames.size())
        pic = m_frames[size_t(m_nCurrent)].get();
    if (pic) blit(lpDIS->hDC, lpDIS->rcItem, pic);
    m_bPainting = false;
}

void CXMLAniButton::OnMouseMove(UINT, CPoint)
{
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        if (::TrackMouseEvent(&tme)) {
            m_bTracking = true;
            Invalidate(FALSE);
        }
    }
    m_bHover = true;
    Default();
}

void CXMLAniButton::OnMouseLeave()
{
    Invalidate(FALSE);
    m_bTracking = m_bHover = false;
}

void CXMLAniButton::OnLButtonUp(UINT, CPoint)
{
    ::ReleaseCapture();
    Default();
    m_bClickPending = true;
    m_bAnimating = true;
    StartTimer();
}

void CXMLAniButton::OnTimer(UINT_PTR)
{
    if (++m_nCurrent >= int(m_frames.size())) {
        KillTimer(kTimerId);
        m_nCurrent = 0;
        m_bAnimating = false;
        OnAnimationEnd();
        if (m_bClickPending) {
            m_bClickPending = false;
            ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
        }
    }
    if (!m_bPainting) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CWnd* CXMLAniRadioButton::CreateFromXML(CWnd* pParent, IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    auto* b = new CXMLAniRadioButton;
    b->SetImageBase(SkinStringKey(pElement, "imagebase"));
    b->SetImageCount(XmlIntAttribute(pElement, "imagecount", 1));
    b->SetInterval(XmlIntAttribute(pElement, "timer", 50));
    b->LoadPictures();
    int l = XmlIntAttribute(pElement, "left"), t = XmlIntAttribute(pElement, "top");
    RECT rc{l, t, l + XmlIntAttribute(pElement, "width"), t + XmlIntAttribute(pElement, "height")};
    t_lastDeleted = nullptr;
    if (!b->Create(WC_BUTTON, SkinStringKey(pElement, "title"), BS_OWNERDRAW | WS_VISIBLE | WS_CHILD, rc, pParent,
                   UINT(XmlIntAttribute(pElement, "id")))) {
        if (t_lastDeleted != b) delete b; // a window made and destroyed took the object with it
        return nullptr;
    }
    b->SetElement(XmlElementRef::Share(pElement).release());
    return b;
}

bool CXMLAniRadioButton::LoadPictures()
{
    CXMLAniButton::LoadPictures();
    m_downPicture = loadSkinPicture(m_strImageBase + "D.bmp");
    return true;
}

bool CXMLAniRadioButton::Select()
{
    if (m_nChecked) return false;
    if (m_pGroup) m_pGroup->Select(this);
    return true;
}

void CXMLAniRadioButton::OnLButtonDown(UINT, CPoint)
{
    if (Select()) Default(); // a checked button does not push
}

void CXMLAniRadioButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (m_nChecked && m_nCurrent == 0 && m_downPicture) {
        m_bPainting = true;
        blit(lpDIS->hDC, lpDIS->rcItem, m_downPicture.get());
        m_bPainting = false;
        return;
    }
    CXMLAniButton::DrawItem(lpDIS);
}
