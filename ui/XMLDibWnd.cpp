/*
 * Hosts a skinned window: it makes the children its element describes, paints the zones, and keeps
 * window region and children in step with the size. Creation runs OnCreate, which makes the
 * tooltip, loads the zones and passes each child element to CreateChild, where a table maps the
 * tag to a factory. A size change goes through the zones first, then the region cut from them,
 * then the children. A locked set of existing objects lets callers check whether a failed creation
 * has already deleted a window.
 */
#include "ui/XMLDibWnd.h"

#include "core/XmlHelpers.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/PaintDC.h"
#include "ui/SkinFunctions.h"
#include "ui/XMLAniButton.h"
#include "ui/XMLCheckButton.h"
#include "ui/XMLColorBitmapButton.h"
#include "ui/XMLComboBox.h"
#include "ui/XMLMenuTextButton.h"
#include "ui/XMLMultiListCtrl.h"
#include "ui/XMLProgressCtrl.h"
#include "ui/XMLRadioButton.h"
#include "ui/XMLRadioGroupWnd.h"
#include "ui/XMLRulerWnd.h"
#include "ui/XMLScrollView.h"
#include "ui/XMLSliderWnd.h"
#include "ui/XMLTextBitmapButton.h"
#include "ui/XMLTextRadioButton.h"
#include "ui/XMLUIManager.h"

#include "platform/base/GlobalMemory.h"
#include "platform/mfc/File.h"

#include <algorithm>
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

// One row per child tag, in the order tags are matched: the tag, whether the child takes the
// element's "tooltip", and what makes it. A window made is kept as a child of this window.
struct ChildKind
{
    const char* tag;
    bool tooltip;
    // May return null, or an object that is not a window; CreateChild then passes the result on
    // without listing it or giving it a tooltip.
    CObject* (*make)(CXMLDibWnd* pParent, IXMLElement* pElement, bool bChild);
};

// A "window" with a "type" is the owner's own kind of child; without, a skinned child window.
CObject* makeWindow(CXMLDibWnd* pParent, IXMLElement* pElement)
{
    CString type;
    XmlGetStringAttribute(pElement, "type", type);
    if (!type.IsEmpty()) return pParent->CreateCustomChild(pElement);
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    return ui ? ui->CreateChildWindow(pElement, pParent) : nullptr;
}

// The factories are lambdas without captures, so they convert to plain function pointers, and the
// methods they call on the parent have to be public. To support a new tag, add a row; tags are
// compared without case and the first match ends the search.
const ChildKind g_kinds[] = {
    {"bmpbutton", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool c) -> CObject* { return CXMLBitmapButton::CreateFromXML(p, e, c); }},
    {"colorbmpbutton", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool c) -> CObject* { return CXMLColorBitmapButton::CreateFromXML(p, e, c); }},
    {"textbmpbutton", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool c) -> CObject* { return CXMLTextBitmapButton::CreateFromXML(p, e, c); }},
    {"textradiobutton", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool c) -> CObject* { return CXMLTextRadioButton::CreateFromXML(p, e, c); }},
    {"progressctrl", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return CXMLProgressCtrl::CreateFromXML(e, p); }},
    {"checkbutton", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return CXMLCheckButton::CreateFromXML(e, p); }},
    {"radiobutton", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return CXMLRadioButton::CreateFromXML(e, p); }},
    {"menubutton", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool c) -> CObject* { return CXMLMenuTextButton::CreateFromXML(p, e, c); }},
    {"scrollbar", false,
     [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* {
         CXMLUIManager* ui = CXMLUIManager::GetInstance();
         return ui ? ui->CreateScrollbar(e, p) : nullptr;
     }},
    {"rulerwnd", false,
     [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return CXMLRulerWnd::CreateFromXML(p, e); }},
    {"radiowndgroup", false, [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return p->CreateRadioGroup(e); }},
    {"wndgroup", false,
     [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* {
         // CreateGroup returns nothing, so this row yields null even when an override has made
         // windows. Such windows are not listed through CreateChild.
         p->CreateGroup(e);
         return nullptr;
     }},
    {"aniradiobutton", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return CXMLDibWnd::CreateAniRadioButton(p, e); }},
    {"list", true, [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return CXMLListCtrl::CreateFromXML(p, e); }},
    {"multilist", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return CXMLMultiListCtrl::CreateFromXML(p, e); }},
    {"sliderwnd", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return CXMLSliderWnd::CreateFromXML(p, e); }},
    {"window", true, [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return makeWindow(p, e); }},
    {"scrollview", true, [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return p->CreateCustomChild(e); }},
    {"combobox", true,
     [](CXMLDibWnd* p, IXMLElement* e, bool) -> CObject* { return CXMLComboBox::CreateFromXML(p, e); }},
};

// Guards g_alive in the constructor, the destructor and IsAlive.
std::mutex g_aliveLock;
std::set<const CXMLDibWnd*> g_alive;

} // namespace

CXMLDibWnd::CXMLDibWnd()
{
    std::lock_guard<std::mutex> lock(g_aliveLock);
    // Registered from construction, before a window exists, so IsAlive is meaningful even when
    // Create fails early.
    g_alive.insert(this);
}

CXMLDibWnd::~CXMLDibWnd()
{
    // The radio groups are destroyed before the lock is taken: std::mutex is not recursive, and a
    // destructor that reached IsAlive under the lock would hang.
    m_ownedObjects.clear();
    std::lock_guard<std::mutex> lock(g_aliveLock);
    g_alive.erase(this);
}

// Looks up the address without dereferencing it, so a dangling pointer may be passed. Ask right
// after the failed creation, since a later object could be given the same address.
bool CXMLDibWnd::IsAlive(const CXMLDibWnd* p)
{
    std::lock_guard<std::mutex> lock(g_aliveLock);
    return g_alive.count(p) != 0;
}

void CXMLDibWnd::PostNcDestroy() { delete this; }

// Takes over the caller's reference, as CXMLDialog::ReloadChildren does with release(). Null just
// drops the old element: the zones are not reloaded and OnElementChanged is not called.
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
    // The order matters: children add their tools to the tooltip window while they are being made,
    // and the zones are loaded before children appear on top of them.
    CreateToolTip();
    if (m_pElement) {
        LoadZones();
        // Runs during window creation, after the constructors have finished, so overrides of
        // CreateChildren and CreateChild in derived classes are reached.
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
    if (tag.GetLength() > 19) return nullptr; // the tag is read into 20 bytes
    for (const ChildKind& k : g_kinds) {
        if (tag.CompareNoCase(k.tag) != 0) continue;
        CObject* made = k.make(this, pElement, bChild);
        // The cast gives null both for a failed factory and for a radio group, which is no window;
        // either way the result goes straight back to the caller.
        auto* wnd = dynamic_cast<CWnd*>(made);
        if (!wnd) return made;
        m_children.push_back(wnd);
        CString tip;
        if (k.tooltip && XmlGetStringAttribute(pElement, "tooltip", tip)) AddTool(wnd, tip);
        return wnd;
    }
    return nullptr;
}

void CXMLDibWnd::CreateToolTip()
{
    // Does nothing if the tooltip already exists. TTS_ALWAYSTIP shows tips while the owner window
    // is inactive, and TTS_NOPREFIX keeps ampersands in the text visible.
    if (!m_toolTip.GetSafeHwnd() && m_toolTip.Create(this, WS_VISIBLE | TTS_ALWAYSTIP | TTS_NOPREFIX))
        m_toolTip.Activate(TRUE);
}

void CXMLDibWnd::AddTool(CWnd* pChild, const CString& text)
{
    m_tools.push_back({pChild->GetSafeHwnd(), text});
    if (m_toolTip.GetSafeHwnd()) m_toolTip.AddTool(pChild, text);
}

// The members are ordinary children of this window, made by CreateChild and listed in m_children;
// the group just ties them together. The window owns the group, so the returned pointer is
// borrowed and becomes invalid when this object is destructed.
CXMLRadioGroupWnd* CXMLDibWnd::CreateRadioGroup(IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    auto group = std::make_unique<CXMLRadioGroupWnd>();
    XmlForEachChild(pElement, [&](IXMLElement* e) {
        CObject* member = CreateChild(e, true);
        // An element that makes nothing is left out, and the rest of the group is still built.
        if (!member) return;
        if (CWnd* w = dynamic_cast<CWnd*>(member)) CXMLRadioGroupWnd::TellMemberItsGroup(w, group.get());
        group->AddMember(member);
    });
    // Taken before the move, which leaves group empty.
    CXMLRadioGroupWnd* p = group.get();
    m_ownedObjects.push_back(std::move(group));
    return p;
}

CWnd* CXMLDibWnd::CreateAniRadioButton(CXMLDibWnd* pParent, IXMLElement* pElement)
{
    return CXMLAniRadioButton::CreateFromXML(pParent, pElement);
}

// Reports the background as erased without touching it, which avoids a flash before OnPaint draws
// the zones.
BOOL CXMLDibWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CXMLDibWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT clip{0, 0, 0, 0};
    // Limits the drawing to the part that needs repainting.
    dc.GetClipBox(&clip);
    Draw(&dc, clip);
}

void CXMLDibWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Zones come first because the region below is taken from them and has to match the new size.
    Resize(cx, cy);
    if (HRGN rgn = GetRegion()) {
        // SetWindowRgn takes ownership of the handle it gets, while the zone set keeps using its
        // own region, so a copy is needed. CombineRgn wants an existing region as destination,
        // hence the empty one.
        HRGN copy = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(copy, rgn, nullptr, RGN_COPY);
        SetWindowRgn(copy, TRUE); // the window takes the copy
    }
    LayoutChildren(cx, cy);
    OnLayoutChanged();
}

// Passes the design size and the current size to the children instead of a difference from the
// last size. Positions are worked out afresh from the skin's rectangles, so rounding does not
// build up over many resizes.
void CXMLDibWnd::LayoutChildren(int width, int height, bool)
{
    SIZE design = m_designSize, now{width, height};
    for (CWnd* child : m_children) {
        if (auto* skinned = dynamic_cast<CXMLDibWnd*>(child)) {
            skinned->LayoutFromDll(&design, &now);
            continue;
        }
        // Bitmap buttons and views follow their parent; animated buttons keep their place.
        if (auto* button = dynamic_cast<CXMLBitmapButton*>(child))
            button->LayoutFromDll(&design, &now);
        else if (auto* view = dynamic_cast<CXMLScrollView*>(child))
            view->OnParentResized(&design, &now);
    }
}

bool CXMLDibWnd::LayoutFromDll(SIZE* pParentDesign, SIZE* pParentNew)
{
    return LayoutWindowFromElement(this, m_pElement, pParentDesign, pParentNew);
}

// Builds the child's design rectangle from the element and lets the named function turn it into
// the new one. With left 10 and width 100 the function sees right as 110; if it returns 20, 10,
// 140, 60, the window moves to 20, 10 and becomes 120 by 50.
bool CXMLDibWnd::LayoutWindowFromElement(CWnd* pWnd, IXMLElement* pElement, SIZE* pParentDesign, SIZE* pParentNew)
{
    if (!pWnd || !pElement || !pParentDesign || !pParentNew) return false;
    CString dll, fn;
    XmlGetStringAttribute(pElement, "layoutdll", dll);
    XmlGetStringAttribute(pElement, "layoutfn", fn);
    SkinRectFunction f = FindSkinFunction(dll, fn);
    // Without a matching function the window is not touched, and false tells the caller so.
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
    // For an owned popup GetParent returns the owner, of which the popup is no child, so it goes
    // on to the zones. Child windows and windows without an owner get the default answer.
    if (!parent || ::IsChild(parent, m_hWnd)) return CWnd::OnNcHitTest(point);
    POINT pt = point;
    // The hit test point arrives in screen coordinates, while the zones are laid out in client
    // coordinates.
    ScreenToClient(&pt);
    return HitTest(pt);
}

BOOL CXMLDibWnd::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control learns of mouse movement from the messages relayed here; with no tools
    // there is nothing to show.
    if (m_toolTip.GetSafeHwnd() && m_toolTip.GetToolCount() > 0) m_toolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

bool CXMLDibWnd::LoadDIBFile(LPCTSTR lpszPath, HGLOBAL* phDIB, HPALETTE* phPalette, BYTE** ppBits)
{
    if (!lpszPath || !phDIB || !phPalette || !ppBits) return false;
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite)) return false;
    BITMAPFILEHEADER fh{};
    const ULONGLONG length = file.GetLength();
    // A usable file is longer than its two headers, 14 + 40 = 54 bytes. The upper limit keeps the
    // later cast to DWORD from cutting the length.
    if (length <= sizeof fh + sizeof(BITMAPINFOHEADER) || length > 0x7FFFFFFF) return false;
    // 0x4D42 is "BM", the signature of a BMP file, read as a little-endian word.
    if (file.Read(&fh, sizeof fh) != sizeof fh || fh.bfType != 0x4D42) return false;
    const DWORD rest = DWORD(length - sizeof fh);
    // bfOffBits counts from the start of the file, but the block starts after the file header. An
    // 8-bit image with 256 colours has its bits at 1078 in the file and so at 1078 - 14 = 1064 in
    // the block.
    if (fh.bfOffBits < sizeof fh + sizeof(BITMAPINFOHEADER) || fh.bfOffBits - sizeof fh >= rest) return false;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, rest);
    if (!block) return false;
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    // A short read frees the block and leaves the caller's outputs unchanged; they are written
    // once everything has succeeded.
    if (file.Read(bytes, rest) != rest) {
        GlobalUnlock(block);
        GlobalFree(block);
        return false;
    }
    const auto* bih = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
    // Stays null for images that are not 8 bits per pixel.
    HPALETTE palette = nullptr;
    if (bih->biBitCount == 8) {
        // Zero in biClrUsed stands for the full 256 colours; larger counts are cut to 256, which
        // is what the palette buffer has room for.
        const DWORD used = bih->biClrUsed ? std::min<DWORD>(bih->biClrUsed, 256) : 256;
        const BYTE* table = bytes + bih->biSize;
        if (bih->biSize + used * 4 <= rest) {
            std::vector<BYTE> buf(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
            auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
            lp->palVersion = 0x300;
            lp->palNumEntries = WORD(used);
            // The colour table stores blue, green, red, while a palette entry starts with red:
            // table bytes 10, 20, 30 become red 30, green 20, blue 10.
            for (DWORD i = 0; i < used; ++i)
                lp->palPalEntry[i] = PALETTEENTRY{table[i * 4 + 2], table[i * 4 + 1], table[i * 4], 0};
            palette = CreatePalette(lp);
        }
    }
    GlobalUnlock(block);
    // An earlier block is freed only now, so a failed load keeps the old image. On entry *phDIB
    // has to be null or a valid handle, not an uninitialised one.
    if (*phDIB) GlobalFree(*phDIB);
    *phDIB = block;
    *phPalette = palette;
    *ppBits = static_cast<BYTE*>(GlobalLock(block)) + (fh.bfOffBits - sizeof fh);
    GlobalUnlock(block);
    return true;
}
