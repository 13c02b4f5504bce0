// The project-type manager's frame: a toolbar whose one button has no handler, a status bar of
// one pane, and a static splitter with an empty tree and an empty list.
#pragma once

#include "platform/user/FrameWnd.h"
#include "platform/user/SplitterWnd.h"
#include "platform/user/StatusBar.h"
#include "platform/user/ToolBar.h"

class CPrjManagerWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CPrjManagerWnd)
public:
    CPrjManagerWnd() = default;
    CToolBar& GetToolBar() { return m_toolBar; }
    CStatusBar& GetStatusBar() { return m_statusBar; }
    CSplitterWnd& GetSplitter() { return m_splitter; }
    // The tree's ideal width in a frame of that width: a third, halves rounded up.
    static int TreeWidthFor(int cx) { return (cx + 1) / 3; }

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    CSplitterWnd m_splitter;
};
