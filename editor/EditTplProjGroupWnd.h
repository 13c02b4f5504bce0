// The group of UI mode 5, project editing: the editing view with the windows around it, the tool
// windows owned by the main window (draw-tool palette, align tool, history), the toolbar states
// refreshed at idle time, printing and scanning a page background.
#pragma once

#include "platform/mfc/Rect.h"
#include "ui/XMLGroupWnd.h"

#include <functional>

class CHistoryWnd;
class CTemplatesView;
class CWnd;
class CXMLDibWnd;
class CXMLProgressCtrl;
class CXMLToolbar;
class CXmlProject;
class CZoomComboBox;
struct IDibPicture;

class CEditTplProjGroupWnd : public CXMLGroupWnd
{
    DECLARE_DYNAMIC(CEditTplProjGroupWnd)
public:
    CEditTplProjGroupWnd() = default;
    ~CEditTplProjGroupWnd() override = default;

    void ShowGroup(bool bShow) override;
    void OnIdleUpdate() override;

    // The editing view among the members (itself or in its scroll-view frame); null before the
    // group is built.
    CTemplatesView* GetTemplatesView() const;
    CXMLToolbar* GetToolbar() const;
    // The category window member (skin class "categwnd"), or null.
    CXMLDibWnd* GetCategWnd() const;
    CXMLProgressCtrl* FindProgressCtrl() const;
    CXMLToolbar* GetSideToolbar() const { return m_pSideToolbar; }

    // The align tool window, not owned; it tells the group with null when it is destroyed.
    void SetAlignToolWnd(CWnd* pWnd) { m_pAlignToolWnd = pWnd; }
    CWnd* GetAlignToolWnd() const { return m_pAlignToolWnd; }
    // The draw-tool palette, not owned; it tells the group with null when it is destroyed.
    void SetDrawToolWnd(CWnd* pWnd) { m_pDrawToolWnd = pWnd; }
    CWnd* GetDrawToolWnd() const { return m_pDrawToolWnd; }
    // The history window, not owned; it tells the group with null when it is destroyed.
    void SetHistoryWnd(CHistoryWnd* pWnd) { m_pHistoryWnd = pWnd; }
    CHistoryWnd* GetHistoryWnd() const { return m_pHistoryWnd; }

    void SetCategSelection(DWORD dwData) { m_dwCategSelection = dwData; }
    DWORD GetCategSelection() const { return m_dwCategSelection; }
    void SetCategResType(int nType) { m_nCategResType = nType; }
    int GetCategResType() const { return m_nCategResType; }

    void ToggleDrawToolWnd();
    void ToggleAlignToolWnd();
    void UpdateToolbarStates();
    // The toolbar's "Rückgängig" and "Wiederholen" as the history allows.
    void UpdateUndoButtons();
    void UpdateSideButtons();
    void SyncZoomCombo();
    // Scans a picture into the backgrounds' images folder and makes it the current page's
    // background as one undo step.
    void ScanBackground();

    // The main window's project-editing group, found through the lookup the main window sets
    // (CMainWnd::GetEditTplProjGroup); null while there is none.
    using MainGroupLookup = CEditTplProjGroupWnd* (*)();
    static void SetMainGroupLookup(MainGroupLookup fn);
    static CEditTplProjGroupWnd* GetMainGroup();
    // The editing view of the main window's group, or null.
    static CTemplatesView* GetMainTemplatesView();

    // What the group asks of the shell; the main window fills it in, an empty entry answers no.
    struct Shell
    {
        std::function<CXmlProject*()> currentProject;
        std::function<bool()> canUndo, canRedo, blankPaperFirst;
        // Records the page's new background picture file as an undo step; false when the file
        // holds no picture.
        std::function<bool(CXmlProject*, const char*)> setPageBackground;
        // The settings sheet on its scanner page, for a scan without a chosen source; true on OK.
        std::function<bool()> chooseScanner;
        // The tutorial-video dialog (F2 in the editing view).
        std::function<void()> showVideoTips;
    };
    static Shell& GetShell();

    // Toggles a tool window of the main window: shows or hides it when it exists, else makes it
    // from the skin's custom window class at pos; the new window, or null.
    static CXMLDibWnd* ToggleToolWindow(CWnd* pExisting, const char* lpszClass, CPoint pos, CWnd* pOwner);
    // Sets a skinned button's shown state: 2 pressed, 0 released.
    static void SetButtonPressed(CWnd* pButton, bool bPressed);
    // Fills a zoom box with "Beste Ansicht" and the first nCount - 1 zoom presets.
    static void FillZoomCombo(CZoomComboBox* pCombo, int nCount, CWnd* pTarget);

protected:
    CWnd* m_pAlignToolWnd = nullptr;
    CWnd* m_pDrawToolWnd = nullptr;
    CHistoryWnd* m_pHistoryWnd = nullptr;
    int m_nCategResType = 0;
    DWORD m_dwCategSelection = 0;
    CXMLToolbar* m_pSideToolbar = nullptr;
};
