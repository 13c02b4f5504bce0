// The group of UI mode 5, project editing: the editing view with the windows around it. So far
// it finds its editing view and records its align tool and history windows.
#pragma once

#include "ui/XMLGroupWnd.h"

class CHistoryWnd;
class CTemplatesView;
class CWnd;

class CEditTplProjGroupWnd : public CXMLGroupWnd
{
    DECLARE_DYNAMIC(CEditTplProjGroupWnd)
public:
    CEditTplProjGroupWnd() = default;
    ~CEditTplProjGroupWnd() override = default;

    // The editing view among the members (itself or in its scroll-view frame); null before the
    // group is built.
    CTemplatesView* GetTemplatesView() const;
    // The align tool window, not owned; it tells the group with null when it is destroyed.
    void SetAlignToolWnd(CWnd* pWnd) { m_pAlignToolWnd = pWnd; }
    CWnd* GetAlignToolWnd() const { return m_pAlignToolWnd; }
    // The history window, not owned; it tells the group with null when it is destroyed.
    void SetHistoryWnd(CHistoryWnd* pWnd) { m_pHistoryWnd = pWnd; }
    CHistoryWnd* GetHistoryWnd() const { return m_pHistoryWnd; }

    // The main window's project-editing group, found through the lookup the main window sets
    // (CMainWnd::GetEditTplProjGroup); null while there is none.
    using MainGroupLookup = CEditTplProjGroupWnd* (*)();
    static void SetMainGroupLookup(MainGroupLookup fn);
    static CEditTplProjGroupWnd* GetMainGroup();
    // The editing view of the main window's group, or null.
    static CTemplatesView* GetMainTemplatesView();

protected:
    CWnd* m_pAlignToolWnd = nullptr;
    CHistoryWnd* m_pHistoryWnd = nullptr;
};
