#include "ui/ChildFrameHost.h"

#include "platform/user/Document.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/View.h"

bool CreateChildFrame(CWnd* page, UINT areaId, CFrameWnd* frame, CDocument* doc, CRuntimeClass* viewClass)
{
    CRect rc(0, 0, 0, 0);
    if (CWnd* area = page->GetDlgItem(areaId)) {
        area->GetWindowRect(&rc);
        page->ScreenToClient(&rc);
    }
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = doc;
    context.m_pCurrentFrame = frame;
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr, ::GetSysColorBrush(COLOR_WINDOW));
    if (!frame->Create(cls, nullptr, WS_CHILD | WS_VISIBLE, rc, page, nullptr, WS_EX_CONTROLPARENT, &context)) {
        delete doc;
        return false;
    }
    return true;
}
