/*
 * Stacks the thumbnail list over the details view in a splitter of two rows, and keeps their
 * proportion when the pane is resized. Commands that reach this view are passed to the frame as
 * private messages.
 */
#include "resmanager/ResManagerSplitterView.h"

#include "platform/user/FrameWnd.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerDetailsView.h"
#include "resmanager/ResManagerMessages.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CResManagerSplitterView, CView)

BEGIN_MESSAGE_MAP(CResManagerSplitterView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(ID_RM_SETTINGS, OnSettings)
    ON_COMMAND(ID_RM_SORT_ASCENDING, OnSortAscending)
    ON_COMMAND(ID_RM_SORT_DESCENDING, OnSortDescending)
    ON_COMMAND(ID_RM_INTERNET, OnInternet)
END_MESSAGE_MAP()

int CResManagerSplitterView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1) return -1;
    // The creation context came with this view's own creation; handing it on gives the inner views
    // the same document.
    auto* context = reinterpret_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    m_splitter.CreateStatic(this, 2, 1);
    m_splitter.CreateView(0, 0, RUNTIME_CLASS(CObjectsView), CSize(0, 0), context);
    m_splitter.CreateView(1, 0, RUNTIME_CLASS(CResManagerDetailsView), CSize(0, 0), context);
    return 0;
}

void CResManagerSplitterView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size message can arrive before OnCreate has made the splitter.
    if (!m_splitter.GetSafeHwnd()) return;
    m_splitter.MoveWindow(0, 0, cx, cy);
    // A height of 400 gives the list 300 and leaves the rest to the details. The new row height
    // takes effect in RecalcLayout.
    m_splitter.SetRowInfo(0, 3 * cy / 4, 100);
    m_splitter.RecalcLayout();
}

namespace {
void toFrame(CView* view, UINT message)
{
    if (CFrameWnd* frame = view->GetParentFrame()) frame->SendMessage(message);
}
} // namespace

void CResManagerSplitterView::OnSettings() { toFrame(this, RMM_VIEW_SETTINGS); }
void CResManagerSplitterView::OnSortAscending() { toFrame(this, RMM_SORT_ASCENDING); }
void CResManagerSplitterView::OnSortDescending() { toFrame(this, RMM_SORT_DESCENDING); }
void CResManagerSplitterView::OnInternet() { toFrame(this, RMM_VIEW_INTERNET); }
