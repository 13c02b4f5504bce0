/*
 * Reads the skin's index.xml and makes the program's windows and dialogs from it.
 * LoadSkinDescription has to succeed first: it fills the root, the class list, the menus and the
 * bitmaps that the lookups search. Creation then follows a common pattern: take or find an
 * element, choose a plain class or a registered factory, attach the node and create the window or
 * leave that to the caller. The factories sit in tables shared by the whole program, so they are
 * registered before their windows are asked for. The manager also runs the splash screen and
 * tracks the working mode.
 */
#include "ui/XMLUIManager.h"

#include "core/XmlHelpers.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Sync.h"
#include "platform/mfc/Exception.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/WinUser.h"
#include "ui/Skin.h"
#include "ui/SkinBitmap.h"
#include "ui/SkinControls.h"
#include "ui/SkinManager.h"
#include "ui/SkinMenu.h"
#include "ui/XMLDialog.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLScrollbar.h"

#include <map>
#include <string>

namespace {

// The manager constructed last. The destructor clears it just when it still points to the object
// being destroyed.
CXMLUIManager* g_pUIManager = nullptr;

// Orders names without regard to case, so "SplashWnd" and "splashwnd" are the same key in the maps
// that use it.
struct NoCase
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        return CString(a.c_str()).CompareNoCase(b.c_str()) < 0;
    }
};

// The custom classes of the skin; their window classes come with their own parts of the program.
std::map<std::string, CXMLUIManager::WindowFactory, NoCase>& customWindows()
{
    // Built on first use, so a factory can be registered from another file's static initialiser
    // whatever the order. A null entry is a known name without a factory, and the lookups treat it
    // like a missing one.
    static std::map<std::string, CXMLUIManager::WindowFactory, NoCase> m = {
        {"splashwnd", nullptr},  {"drawtoolwnd", nullptr}, {"drawtoolpicturewnd", nullptr}, {"aligntoolwnd", nullptr},
        {"historywnd", nullptr}, {"ovobjwnd", nullptr},    {"pictureeffwnd", nullptr},
    };
    return m;
}

std::map<std::string, CXMLUIManager::ViewFactory, NoCase>& views()
{
    static std::map<std::string, CXMLUIManager::ViewFactory, NoCase> m = {
        {"selecttype", nullptr},   {"selecttpl", nullptr},     {"selectfamily", nullptr},
        {"selectwizard", nullptr}, {"templatesview", nullptr}, {"pictureview", nullptr},
    };
    return m;
}

std::map<std::string, CXMLUIManager::DialogFactory>& customDialogs()
{
    // This map has the default ordering, so dialog names must match in case, unlike the window and
    // view names.
    static std::map<std::string, CXMLUIManager::DialogFactory> m = {{"DLG_ABOUT", nullptr}};
    return m;
}

CXMLDibWnd* plainMainWindow(SIZE) { return new CXMLDibWnd; }
CXMLUIManager::MainWindowFactory g_mainFactory = plainMainWindow;
CXMLUIManager::SplashThreadFactory g_splashFactory = nullptr;

CString strAttr(IXMLElement* e, const char* name)
{
    CString v;
    XmlGetStringAttribute(e, name, v);
    return v;
}

// A missing or different type counts as a plain window.
bool isCustom(IXMLElement* e) { return strAttr(e, "type").CompareNoCase("custom") == 0; }

// Creates the window; on failure frees the object unless its window already did.
template <class F> CXMLDibWnd* createOrFree(CXMLDibWnd* w, F create)
{
    if (create(w)) return w;
    if (CXMLDibWnd::IsAlive(w)) delete w;
    return nullptr;
}

} // namespace

// Registering a name again replaces its factory, and a name not listed above is added.
void CXMLUIManager::RegisterCustomWindow(LPCTSTR lpszClass, WindowFactory fn) { customWindows()[lpszClass] = fn; }
// Null brings back the plain main window, so g_mainFactory can be called without a test.
void CXMLUIManager::SetMainWindowFactory(MainWindowFactory fn) { g_mainFactory = fn ? fn : plainMainWindow; }
void CXMLUIManager::SetSplashThreadFactory(SplashThreadFactory fn) { g_splashFactory = fn; }
void CXMLUIManager::RegisterView(LPCTSTR lpszName, ViewFactory fn) { views()[lpszName] = fn; }
void CXMLUIManager::RegisterCustomDialog(LPCTSTR lpszName, DialogFactory fn) { customDialogs()[lpszName] = fn; }

CXMLUIManager::CXMLUIManager()
{
    RegisterSkinControls();
    g_pUIManager = this;
    BOOL drag = TRUE;
    if (SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &drag, 0)) m_bDragFullWindows = drag;
}

CXMLUIManager::~CXMLUIManager()
{
    // The splash goes first, as its thread object holds a pointer to this manager.
    CloseSplash();
    releaseDocument();
    m_menus.clear();
    m_bitmaps.clear();
    if (g_pUIManager == this) g_pUIManager = nullptr;
}

CXMLUIManager* CXMLUIManager::GetInstance() { return g_pUIManager; }

// Releases the elements before the document they belong to.
void CXMLUIManager::releaseDocument()
{
    m_pClasses.reset();
    m_pRoot.reset();
    m_pDoc.reset();
}

bool CXMLUIManager::LoadSkinDescription()
{
    CSkinManager* skins = CSkinManager::GetInstance();
    CSkin* skin = skins ? skins->GetCurrentSkin() : nullptr;
    if (!skin || !skin->Open()) return false;
    DWORD size = 0;
    HGLOBAL h = skin->GetFile("index.xml", size);
    if (!h) return false;
    XmlDocumentRef doc(XmlLoadFromMemory(h, size));
    // Freed before the result is tested, so a failed parse does not leak the block.
    GlobalFree(h);
    if (!doc) return false;
    // The old description is kept until the new one has been parsed, so an unreadable skin leaves
    // it in use. A parsed document without a root does replace it, and the method returns false.
    releaseDocument();
    m_pDoc = std::move(doc);
    m_pRoot.reset(XmlGetRoot(m_pDoc));
    if (!m_pRoot) return false;
    // A skin without "wndclasses" still loads; the class lookups then find nothing.
    m_pClasses = XmlFindChild(m_pRoot, "wndclasses");
    readResources();
    return true;
}

void CXMLUIManager::readResources()
{
    // This ends the objects FindMenu and FindBitmap have handed out, so such pointers must not be
    // kept across a reload.
    m_menus.clear();
    m_bitmaps.clear();
    CSkin* skin = CSkinManager::GetInstance() ? CSkinManager::GetInstance()->GetCurrentSkin() : nullptr;
    XmlForEachChild(XmlFindChild(m_pRoot, "resources"), [&](IXMLElement* e) {
        CString tag = XmlGetTagName(e);
        if (tag.CompareNoCase("menu") == 0) {
            if (CObject* m = CSkinMenu::FromElement(e)) m_menus.emplace_back(m);
        } else if (tag.CompareNoCase("bitmap") == 0) {
            auto b = std::make_unique<CSkinBitmap>(strAttr(e, "id"), strAttr(e, "base"), strAttr(e, "ext"));
            // The entry is added even without a current skin, and the result of Load is not looked
            // at. Finding an id therefore does not prove that its picture was loaded.
            if (skin) b->Load(skin->GetArchive());
            m_bitmaps.push_back(std::move(b));
        }
    });
}

XmlElementRef CXMLUIManager::findClass(LPCTSTR lpszAttribute, LPCTSTR lpszName) const
{
    XmlCollectionRef kids(XmlGetChildren(m_pClasses));
    return XmlElementRef(XmlFindChildByAttribute(kids, lpszAttribute, lpszName));
}

CXMLDibWnd* CXMLUIManager::CreateMainWindow()
{
    if (!m_pRoot) return nullptr;
    XmlElementRef main;
    XmlForEachChild(m_pRoot, [&](IXMLElement* e) {
        // The main window is looked for directly under the root, not in "wndclasses", and the
        // first match wins.
        if (!main && strAttr(e, "class").CompareNoCase("mainwnd") == 0) main = XmlElementRef::Share(e);
    });
    if (!main) return nullptr;

    int w = XmlIntAttribute(main, "width", 100), h = XmlIntAttribute(main, "height", 100);
    SIZE minTrack{XmlIntAttribute(main, "minX"), XmlIntAttribute(main, "minY")};
    CString title = strAttr(main, "title");
    LPCTSTR cls =
        AfxRegisterWndClass(0x000B, LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(UINT_PTR)8 /* system colour 7, plus one */,
                            LoadIcon(AfxGetInstanceHandle(), "ICON_APP"));
    CXMLDibWnd* wnd = nullptr;
    try {
        wnd = g_mainFactory(minTrack);
    } catch (CException* e) {
        // MFC exceptions arrive as pointers and have to be deleted by whoever catches them. wnd
        // stays null and the method ends below.
        e->ReportError();
        e->Delete();
    }
    if (!wnd) return nullptr;
    // main is empty after the move, so the size, minimum and title have been read from it before.
    // The node has to be in place when CreateEx runs the window's creation handlers.
    wnd->SetXMLNode(std::move(main));
    wnd->SetDesignSize({w, h});
    wnd = createOrFree(wnd, [&](CXMLDibWnd* p) {
        return p->CreateEx(WS_EX_APPWINDOW, cls, title,
                           WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                               WS_MAXIMIZEBOX,
                           0, 0, w, h, nullptr, nullptr);
    });
    if (!wnd) return nullptr;
    wnd->CenterWindow();
    // Set after a successful creation, so a failed attempt does not leave a pointer to a freed
    // object.
    m_pMainWnd = wnd;
    return wnd;
}

// Returns true when the skin has no splash window or once the wait is over, and false when no
// splash thread object could be made.
bool CXMLUIManager::StartSplash()
{
    if (!findClass("class", "splashwnd")) return true;
    CSplashThreadBase* thread = g_splashFactory ? g_splashFactory() : nullptr;
    if (!thread) {
        MessageBox(nullptr, "Failed to create splash screen", "", MB_OK | MB_ICONSTOP);
        return false;
    }
    m_pSplashThread.reset(thread);
    // Set before InitInstance, which can then already reach the manager.
    thread->m_pUIManager = this;
    // InitInstance is called directly, so the splash window belongs to the calling thread. That is
    // why its messages have to be pumped by PaintSplash during the wait.
    if (thread->InitInstance() && thread->m_pMainWnd)
        m_hSplash = thread->m_pMainWnd->GetSafeHwnd();
    else
        m_pSplashThread.reset(); // the thread ends without a window
    // The splash is on the screen before start-up waits, and stays so while it waits.
    PaintSplash();
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    while (GetTickCount() - start < m_dwSplashTime) {
        Sleep(10);
        PaintSplash();
    }
    return true;
}

void CXMLUIManager::PaintSplash()
{
    HWND splash = GetSplashWnd();
    if (!splash) return;
    // What the splash thread would have handled meanwhile: the messages of the splash window and
    // of its owner, nothing of the other windows.
    for (HWND h : {splash, ::GetWindow(splash, GW_OWNER)}) {
        MSG msg;
        // The window is tested again on each turn, since a dispatched message may have destroyed
        // it.
        while (h && ::IsWindow(h) && ::PeekMessage(&msg, h, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            // A window that does not validate would be painted forever.
            if (msg.message == WM_PAINT && ::IsWindow(h) && ::GetUpdateRect(h, nullptr, FALSE))
                ::ValidateRect(h, nullptr);
        }
    }
    // Tested once more, as the loop above may have closed the splash.
    if (::IsWindow(splash)) PaintWindowNow(splash);
}

// Can be called repeatedly: a second call finds no thread object and does nothing more.
void CXMLUIManager::CloseSplash()
{
    if (m_pSplashThread) m_pSplashThread->HideSplash();
    m_pSplashThread.reset();
    m_hSplash = nullptr;
}

// Answers null once the window is gone, even if m_hSplash still holds its old handle.
HWND CXMLUIManager::GetSplashWnd() const { return m_hSplash && ::IsWindow(m_hSplash) ? m_hSplash : nullptr; }

CXMLDibWnd* CXMLUIManager::CreateCustomWindow(LPCTSTR lpszClass, CWnd*)
{
    return CreateWindowFromNode(findClass("class", lpszClass));
}

// Returns an object with its node and design size but without a window. The caller has to create
// the window, and must free the object if it does not. Null means no element, a custom class
// without a factory, or a factory that failed.
CXMLDibWnd* CXMLUIManager::CreateWindowFromNode(IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    CXMLDibWnd* w = nullptr;
    if (!isCustom(pElement)) {
        w = new CXMLDibWnd;
    } else {
        auto it = customWindows().find(strAttr(pElement, "class").str());
        if (it == customWindows().end() || !it->second) return nullptr;
        try {
            w = it->second();
        } catch (CException* e) {
            e->ReportError();
            e->Delete();
        }
        if (!w) return nullptr;
    }
    w->SetXMLNode(XmlElementRef::Share(pElement));
    w->SetDesignSize({XmlIntAttribute(pElement, "width"), XmlIntAttribute(pElement, "height")});
    return w;
}

// Unlike CreateWindowFromNode, this also creates the window and returns null if that fails. Its
// class is plain CXMLDibWnd, whatever type the element names.
CXMLDibWnd* CXMLUIManager::CreateChildWindow(IXMLElement* pElement, CWnd* pParent)
{
    if (!pElement) return nullptr;
    int id = XmlIntAttribute(pElement, "id"), l = XmlIntAttribute(pElement, "left"),
        t = XmlIntAttribute(pElement, "top");
    int w = XmlIntAttribute(pElement, "width"), h = XmlIntAttribute(pElement, "height");
    CString title = strAttr(pElement, "title");
    // An element without the "child" attribute becomes a child window.
    bool child = true;
    XmlGetBoolAttribute(pElement, "child", child);
    auto* wnd = new CXMLDibWnd;
    wnd->SetXMLNode(XmlElementRef::Share(pElement));
    wnd->SetDesignSize({w, h});
    // The skin gives a size, while RECT needs edges: left 10, top 20, width 100 and height 30
    // become 10, 20, 110, 50.
    RECT rc{l, t, l + w, t + h};
    return createOrFree(wnd, [&](CXMLDibWnd* p) {
        if (child) return p->Create(nullptr, title, WS_CHILD | WS_VISIBLE, rc, pParent, UINT(id)) != FALSE;
        // For a popup the rectangle is in screen coordinates, and the last argument stands for a
        // menu rather than a control id, so the element's id is not passed.
        return p->CreateEx(0, AfxRegisterWndClass(0), title, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rc, pParent, 0) !=
               FALSE;
    });
}

CXMLDibWnd* CXMLUIManager::CreateScrollbar(IXMLElement* pElement, CWnd* pParent)
{
    if (!pElement) return nullptr;
    CXMLDibWnd* bar = new CXMLScrollbar;
    int id = XmlIntAttribute(pElement, "id"), l = XmlIntAttribute(pElement, "left"),
        t = XmlIntAttribute(pElement, "top");
    int w = XmlIntAttribute(pElement, "width"), h = XmlIntAttribute(pElement, "height");
    // Without the node the bar's OnCreate would stop early and leave it with no buttons or thumb.
    // If the skin lacks one of these, the creation fails and createOrFree returns null.
    bar->SetXMLNode(XmlElementRef::Share(pElement));
    bar->SetDesignSize({w, h});
    RECT rc{l, t, l + w, t + h};
    CString title = strAttr(pElement, "title");
    return createOrFree(bar, [&](CXMLDibWnd* p) {
        return p->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, pParent, UINT(id)) != FALSE;
    });
}

CWnd* CXMLUIManager::CreateViewByClass(LPCTSTR lpszName)
{
    // A std::string key cannot be built from a null pointer, hence the substitute.
    auto it = views().find(lpszName ? lpszName : "");
    return it != views().end() && it->second ? it->second() : nullptr;
}

// Builds the dialog object for a class of the skin and gives it the element. A null result means
// no class list, an unknown name, a custom dialog without a factory, or an exception.
CWnd* CXMLUIManager::CreateDialogByClass(LPCTSTR lpszName, CWnd* pParent)
{
    if (!m_pClasses) return nullptr;
    XmlElementRef e = findClass("CLASS", lpszName);
    if (!e) {
        // The message is shown if the class list has a child collection to search; otherwise the
        // failure is silent.
        if (XmlCollectionRef(XmlGetChildren(m_pClasses))) {
            CString msg;
            msg.Format("Class %s not found in current skin", lpszName);
            MessageBox(nullptr, msg, "", MB_OK);
        }
        return nullptr;
    }
    CWnd* dlg = nullptr;
    try {
        if (isCustom(e)) {
            auto it = customDialogs().find(lpszName);
            if (it != customDialogs().end() && it->second) dlg = it->second(pParent);
        } else {
            dlg = new CXMLDialog(pParent);
        }
    } catch (CException* ex) {
        ex->ReportError();
        ex->Delete();
        dlg = nullptr;
    }
    // The cast also covers a null dlg, which falls through and is returned as null. A custom
    // dialog that is not a CXMLZoneSet is returned without its element.
    if (auto* zones = dynamic_cast<CXMLZoneSet*>(dlg)) {
        zones->SetXMLNode(std::move(e));
        return dlg;
    }
    return dlg;
}

// Menu names are compared without regard to case. The manager keeps the menu, so the caller must
// not delete it.
CObject* CXMLUIManager::FindMenu(LPCTSTR lpszName) const
{
    for (auto& m : m_menus)
        if (CSkinMenu::NameOf(m.get()).CompareNoCase(lpszName) == 0) return m.get();
    return nullptr;
}

CPictureInfo* CXMLUIManager::FindBitmap(LPCTSTR lpszId) const
{
    // Unlike menu names, bitmap ids have to match in case.
    for (auto& b : m_bitmaps)
        if (b->GetId() == lpszId) return b->GetPicture();
    return nullptr;
}

void CXMLUIManager::SetUndoHooks(std::function<void()> clearHistory, std::function<void()> applyPendingSelection)
{
    m_clearHistory = std::move(clearHistory);
    m_applyPendingSelection = std::move(applyPendingSelection);
}

void CXMLUIManager::SetToolWindowQueries(std::function<CWnd*()> drawTool, std::function<CWnd*()> pictureHistory)
{
    m_drawTool = std::move(drawTool);
    m_pictureHistory = std::move(pictureHistory);
}

// Leaving mode 5 clears the history and entering it applies the pending selection, but a change
// between 5 and 6 does neither. So 5 to 1 clears, 1 to 5 applies, and 5 to 6 to 1 calls no hook at
// all. The hooks run before m_nMode changes, so during them the manager still holds the old mode.
void CXMLUIManager::SetMode(int nMode)
{
    if (nMode == m_nMode) return;
    if (m_nMode == 5 && nMode != 6) {
        if (m_clearHistory) m_clearHistory();
    } else if (nMode == 5 && m_nMode != 6) {
        if (m_applyPendingSelection) m_applyPendingSelection();
    }
    m_nMode = nMode;
}

void CXMLUIManager::SaveToolWindowPos(int nMode)
{
    if (!m_pMainWnd || !m_pMainWnd->GetSafeHwnd()) return;
    // Any mode but 5 picks the second query here; the next line turns away modes other than 5 and
    // 6 before it is used.
    std::function<CWnd*()>& query = nMode == 5 ? m_drawTool : m_pictureHistory;
    if ((nMode != 5 && nMode != 6) || !query) return;
    CWnd* w = query();
    if (!w || !w->GetSafeHwnd()) return;
    // Kept as the screen rectangle: the tool windows are popups and open there again.
    CRect rc;
    w->GetWindowRect(&rc);
    // The draw tool keeps just its top left corner, while the picture history keeps its size as
    // well.
    if (nMode == 5)
        m_ptDrawTool = rc.TopLeft();
    else
        m_rcPictureHistory = rc;
}
