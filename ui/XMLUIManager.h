// Turns the current skin's description into windows: it keeps the parsed "index.xml", its
// window classes and shared pictures, makes windows, views and dialogs by class name, holds the
// UI mode and a few editor settings. One instance exists, reached through GetInstance.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "platform/user/Wnd.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CPictureInfo;
class CSkinBitmap;
class CXMLDibWnd;
class CXMLUIManager;

// The splash window's thread, which the application brings (SetSplashThreadFactory). Windows
// live on the user-interface thread, so what the thread does runs there: InitInstance makes and
// shows the window, the UI manager then lets the window take its messages and paint while
// start-up waits and between start-up's steps (PaintSplash), and HideSplash closes it.
class CSplashThreadBase
{
public:
    virtual ~CSplashThreadBase() = default;
    // Makes the splash window and sets m_pMainWnd; FALSE when there is none (the thread ends).
    virtual BOOL InitInstance() = 0;
    // Closes the splash window, when it is still there.
    virtual void HideSplash() = 0;

    CXMLUIManager* m_pUIManager = nullptr; // the manager that started it
    CWnd* m_pMainWnd = nullptr;            // the splash window
};

class CXMLUIManager
{
public:
    CXMLUIManager();
    ~CXMLUIManager();
    CXMLUIManager(const CXMLUIManager&) = delete;
    CXMLUIManager& operator=(const CXMLUIManager&) = delete;
    static CXMLUIManager* GetInstance();

    bool Init() { return true; }
    // Opens the current skin and parses its description; false when that fails.
    bool LoadSkinDescription();
    // The main window from the root's first "mainwnd" element, created and centred; null on failure.
    CXMLDibWnd* CreateMainWindow();
    CXMLDibWnd* GetMainWnd() const { return m_pMainWnd; }
    // When the skin has a "splashwnd" class: starts the splash thread, which shows the splash
    // window, and waits the splash time while the splash takes its messages and paints. False
    // (with a message) when no splash thread can be made.
    bool StartSplash();
    // Lets the splash window take its messages and puts it on the screen whole; start-up calls
    // it between its long steps, where the splash's own thread would go on meanwhile.
    void PaintSplash();
    // Has the splash thread close its window; the thread ends.
    void CloseSplash();
    void SetSplashTime(DWORD ms) { m_dwSplashTime = ms; }
    // The splash time of managers made from now on, 2000 ms unless changed; returns the previous
    // one. Tests that start the whole program many times shorten it.
    static DWORD SetDefaultSplashTime(DWORD ms) { return std::exchange(s_dwDefaultSplashTime, ms); }
    // The splash window while it is there, else null.
    HWND GetSplashWnd() const;

    // ---- factories ----
    // An object for a window class, not yet created; null for a class the skin lacks.
    CXMLDibWnd* CreateCustomWindow(LPCTSTR lpszClass, CWnd* pParent);
    CXMLDibWnd* CreateWindowFromNode(IXMLElement* pElement);
    // A "window" child without "type": a created window or null.
    CXMLDibWnd* CreateChildWindow(IXMLElement* pElement, CWnd* pParent);
    CXMLDibWnd* CreateScrollbar(IXMLElement* pElement, CWnd* pParent);
    CWnd* CreateViewByClass(LPCTSTR lpszName);
    // A dialog object with its element given, not yet run; null (with a message when the skin
    // lacks the class) otherwise.
    CWnd* CreateDialogByClass(LPCTSTR lpszName, CWnd* pParent);

    // ---- lookups ----
    CObject* FindMenu(LPCTSTR lpszName) const;
    CPictureInfo* FindBitmap(LPCTSTR lpszId) const;
    IXMLElement* GetRoot() const { return m_pRoot; }
    IXMLElement* GetWindowClasses() const { return m_pClasses; }

    // ---- mode and settings ----
    int GetMode() const { return m_nMode; }
    void SetMode(int nMode);
    // Keeps where the mode's tool window stands on the screen (mode 5 the draw-tool palette,
    // mode 6 the step list), through the queries the main window gives.
    void SaveToolWindowPos(int nMode);
    CPoint GetDrawToolPos() const { return m_ptDrawTool; }
    CPoint GetAlignToolPos() const { return m_ptAlignTool; }
    CPoint GetHistoryPos() const { return m_ptHistory; }
    CRect GetPictureHistoryRect() const { return m_rcPictureHistory; }
    CRect GetSpareToolRect() const { return m_rcSpare; }
    int GetGridSpacing() const { return m_nGridSpacing; }
    void SetGridSpacing(int n) { m_nGridSpacing = n; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    void SetBackgroundColor(COLORREF c) { m_crBackground = c; }
    static int GetDefaultGridSpacing() { return 100; }
    static COLORREF GetDefaultBackgroundColor() { return RGB(255, 255, 255); }
    BOOL GetDragFullWindows() const { return m_bDragFullWindows; }

    // ---- what other parts of the program bring ----
    using WindowFactory = CXMLDibWnd* (*)();
    // The class of a custom window class name ("splashwnd", "drawtoolwnd" ...), without case.
    static void RegisterCustomWindow(LPCTSTR lpszClass, WindowFactory fn);
    using MainWindowFactory = CXMLDibWnd* (*)(SIZE minTrackSize);
    // The main window's class; a plain skinned window until the main window is in.
    static void SetMainWindowFactory(MainWindowFactory fn);
    using SplashThreadFactory = CSplashThreadBase* (*)();
    static void SetSplashThreadFactory(SplashThreadFactory fn);
    using ViewFactory = CWnd* (*)();
    static void RegisterView(LPCTSTR lpszName, ViewFactory fn);
    using DialogFactory = CWnd* (*)(CWnd* pParent);
    // The custom dialogs by name ("DLG_ABOUT"); the others are plain skinned dialogs.
    static void RegisterCustomDialog(LPCTSTR lpszName, DialogFactory fn);
    // The undo manager's reactions to mode changes.
    void SetUndoHooks(std::function<void()> clearHistory, std::function<void()> applyPendingSelection);
    // The editor groups' draw-tool window and picture history dialog, asked when a mode is left.
    void SetToolWindowQueries(std::function<CWnd*()> drawTool, std::function<CWnd*()> pictureHistory);

private:
    void readResources();
    XmlElementRef findClass(LPCTSTR lpszAttribute, LPCTSTR lpszName) const;
    void releaseDocument();

    XmlDocumentRef m_pDoc;
    XmlElementRef m_pRoot;
    XmlElementRef m_pClasses;
    CXMLDibWnd* m_pMainWnd = nullptr;
    std::vector<std::unique_ptr<CObject>> m_menus;
    std::vector<std::unique_ptr<CSkinBitmap>> m_bitmaps;
    BOOL m_bDragFullWindows = TRUE;
    int m_nMode = 1;
    CPoint m_ptDrawTool{200, 150};
    CPoint m_ptAlignTool{600, 150};
    CPoint m_ptHistory{700, 150};
    CRect m_rcPictureHistory{200, 150, 320, 370};
    CRect m_rcSpare{100, 150, 300, 300};
    COLORREF m_crBackground = RGB(255, 255, 255);
    int m_nGridSpacing = 100;
    std::unique_ptr<CSplashThreadBase> m_pSplashThread;
    HWND m_hSplash = nullptr;
    static inline DWORD s_dwDefaultSplashTime = 2000;
    DWORD m_dwSplashTime = s_dwDefaultSplashTime;
    std::function<void()> m_clearHistory, m_applyPendingSelection;
    std::function<CWnd*()> m_drawTool, m_pictureHistory;
};
