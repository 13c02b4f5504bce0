#include "ui/XMLDibWnd.h"

#include "core/XmlHelpers.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/PaintDC.h"
#include "ui/SkinFunctions.h"
#include "ui/XMLRadioGroupWnd.h"
#include "ui/XMLUIManager.h"

#include <mutex>
#include <set>

IMPLEMENT_DYNCREATE(CXMLDibWnd, CWnd)

BEGIN_MESSAGE_MAP(CXMLDibWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

enum Made { madeByCreator, madeRadioGroup, madeGroup, madeAniRadio, madeWindow, madeCustom, madeScrollbar };

struct ChildKind {
    const char* tag;
    Made how;
    bool tooltip;
    CXMLDibWnd::ChildCreator creator;
};

CWnd* notYet(CXMLDibWnd*, IXMLElement*, bool) { return nullptr; }

// The tags in the order they are matched. The controls of the first rows come with their own
// classes, which set their creators.
ChildKind g_kinds[] = {
    {"bmpbutton", madeByCreator, true, notYet},
    {"colorbmpbutton", madeByCreator, true, notYet},
    {"textbmpbutton", madeByCreator, true, notYet},
    {"textradiobutton", madeByCreator, true, notYet},
    {"progressctrl", madeByCreator, true, notYet},
    {"checkbutton", madeByCreator, true, notYet},
    {"radiobutton", madeByCreator, true, notYet},
    {"menubutton", madeByCreator, true, notYet},
    {"scrollbar", madeScrollbar, false, nullptr},
    {"rulerwnd", madeByCreator, false, notYet},
    {"radiowndgroup", madeRadioGroup, false, nullptr},
    {"wndgroup", madeGroup, false, nullptr},
    {"aniradiobutton", madeAniRadio, true, nullptr},
    {"list", madeByCreator, true, notYet},
    {"multilist", madeByCreator, true, notYet},
    {"sliderwnd", madeByCreator, true, notYet},
    {"window", madeWindow, true, nullptr},
    {"scrollview", madeCustom, true, nullptr},
    {"combobox", madeByCreator, true, notYet},
};

std::vector<CXMLDibWnd::ChildLayout> g_layouts;
CXMLDibWnd::AniRadioCreator g_aniRadioCreator = nullptr;

std::mutex g_aliveLock;
std::set<const CXMLDibWnd*> g_alive;

} // namespace

CXMLDibWnd::CXMLDibWnd()
{
    std::lock_guard<std::mutex> lock(g_aliveLock);
    g_alive.insert(this);
}

CXMLDibWnd::~CXMLDibWnd()
{
    m_ownedObjects.clear();
    std::lock_guard<std::mutex> lock(g_aliveLock);
    g_alive.erase(this);
}

bool CXMLDibWnd::IsAlive(const CXMLDibWnd* p)
{
    std::lock_guard<std::mutex> lock(g_aliveLock);
    return g_alive.count(p) != 0;
}

void CXMLDibWnd::SetChildCreator(LPCTSTR lpszTag, ChildCreator fn)
{
    for (ChildKind& k : g_kinds)
        if (CString(lpszTag).CompareNoCase(k.tag) == 0 && k.how == madeByCreator) k.creator = fn ? fn : notYet;
}

void CXMLDibWnd::AddChildLayout(ChildLayout fn) { g_layouts.push_back(fn); }
void CXMLDibWnd::SetAniRadioCreator(AniRadioCreator fn) { g_aniRadioCreator = fn; }

void CXMLDibWnd::PostNcDestroy() { delete this; }

void CXMLDibWnd::SetElement(IXMLElement* pElement)
{
    ReleaseXMLNode();
    SetXMLNode(pElement);
    if (pElement) {
        LoadZones();
        OnElementChanged();
    }
}

int CXMLDibWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_pElement) {
        LoadZones();
        CreateChildren();
    }
    return 0;
}

BOOL CXMLDibWnd::CreateChildren()
{
    XmlForEachChild(m_pElement, [this](IXMLElement* e) { CreateChild(e, true); });
    return TRUE;
}

CObject* CXMLDibWnd::CreateChild(IXMLElement* pElement, bool bChild)
{
    if (!pElement) return nullptr;
    CString tag = XmlGetTagName(pElement);
    if (tag.GetLength() > 19) return nullptr;  // the tag is read into 20 bytes
    for (const ChildKind& k : g_kinds) {
        if (tag.CompareNoCase(k.tag) != 0) continue;
        CWnd* made = nullptr;
        switch (k.how) {
        case madeByCreator: made = k.creator(this, pElement, bChild); break;
        case madeScrollbar:
            if (CXMLUIManager* ui = CXMLUIManager::GetInstance()) made = ui->CreateScrollbar(pElement, this);
            break;
        case madeRadioGroup: return CreateRadioGroup(pElement);
        case madeGroup: CreateGroup(pElement); return nullptr;
        case madeAniRadio: made = CreateAniRadioButton(this, pElement); break;
        case madeWindow: {
            CString type;
            XmlGetStringAttribute(pElement, "type", type);
            if (type.IsEmpty()) {
                if (CXMLUIManager* ui = CXMLUIManager::GetInstance()) made = ui->CreateChildWindow(pElement, this);
            } else {
                made = CreateCustomChild(pElement);
            }
            break;
        }
        case madeCustom: made = CreateCustomChild(pElement); break;
        }
        if (!made) return nullptr;
        m_children.push_back(made);
        CString tip;
        if (k.tooltip && XmlGetStringAttribute(pElement, "tooltip", tip)) AddTool(made, tip);
        return made;
    }
    return nullptr;
}

void CXMLDibWnd::AddTool(CWnd* pChild, const CString& text) { m_tools.push_back({pChild->GetSafeHwnd(), text}); }

CXMLRadioGroupWnd* CXMLDibWnd::CreateRadioGroup(IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    auto group = std::make_unique<CXMLRadioGroupWnd>();
    XmlForEachChild(pElement, [&](IXMLElement* e) {
        CObject* member = CreateChild(e, true);
        if (!member) return;
        if (CWnd* w = dynamic_cast<CWnd*>(member)) CXMLRadioGroupWnd::TellMemberItsGroup(w, group.get());
        group->AddMember(member);
    });
    CXMLRadioGroupWnd* p = group.get();
    m_ownedObjects.push_back(std::move(group));
    return p;
}

CWnd* CXMLDibWnd::CreateAniRadioButton(CXMLDibWnd* pParent, IXMLElement* pElement)
{
    return g_aniRadioCreator ? g_aniRadioCreator(pParent, pElement) : nullptr;
}

BOOL CXMLDibWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CXMLDibWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT clip{0, 0, 0, 0};
    dc.GetClipBox(&clip);
    Draw(&dc, clip);
}

void CXMLDibWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    Resize(cx, cy);
    if (HRGN rgn = GetRegion()) {
        HRGN copy = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(copy, rgn, nullptr, RGN_COPY);
        SetWindowRgn(copy, TRUE);  // the window takes the copy
    }
    LayoutChildren(cx, cy);
    OnLayoutChanged();
}

void CXMLDibWnd::LayoutChildren(int width, int height, bool)
{
    SIZE design = m_designSize, now{width, height};
    for (CWnd* child : m_children) {
        if (auto* skinned = dynamic_cast<CXMLDibWnd*>(child)) {
            skinned->LayoutFromDll(&design, &now);
            continue;
        }
        for (ChildLayout fn : g_layouts)
            if (fn(child, &design, &now)) break;
    }
}

bool CXMLDibWnd::LayoutFromDll(SIZE* pParentDesign, SIZE* pParentNew)
{
    return LayoutWindowFromElement(this, m_pElement, pParentDesign, pParentNew);
}

bool CXMLDibWnd::LayoutWindowFromElement(CWnd* pWnd, IXMLElement* pElement, SIZE* pParentDesign, SIZE* pParentNew)
{
    if (!pWnd || !pElement || !pParentDesign || !pParentNew) return false;
    CString dll, fn;
    XmlGetStringAttribute(pElement, "layoutdll", dll);
    XmlGetStringAttribute(pElement, "layoutfn", fn);
    SkinRectFunction f = FindSkinFunction(dll, fn);
    if (!f) return false;
    int l = XmlIntAttribute(pElement, "left"), t = XmlIntAttribute(pElement, "top");
    RECT skin{l, t, l + XmlIntAttribute(pElement, "width"), t + XmlIntAttribute(pElement, "height")};
    RECT r = f(*pParentDesign, *pParentNew, skin);
    pWnd->SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

LRESULT CXMLDibWnd::OnNcHitTest(CPoint point)
{
    HWND parent = ::GetParent(m_hWnd);
    if (!parent || ::IsChild(parent, m_hWnd)) return CWnd::OnNcHitTest(point);
    POINT pt = point;
    ScreenToClient(&pt);
    return HitTest(pt);
}

BOOL CXMLDibWnd::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control takes mouse messages for its tools once it is in the window system;
    // until then the tools are kept and nothing is relayed.
    return CWnd::PreTranslateMessage(pMsg);
}
