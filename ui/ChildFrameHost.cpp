/*
 * Puts a document's frame window inside a dialog page, in the place of one control, and settles
 * who frees the document when a step fails. HostNewDocument makes both objects by class name and
 * passes them to CreateChildFrame; DeleteUnviewedDocument later frees a document that has no view
 * left to do it.
 */
#include "ui/ChildFrameHost.h"

#include "platform/user/Document.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/View.h"

bool CreateChildFrame(CWnd* page, UINT areaId, CFrameWnd* frame, CDocument* doc, CRuntimeClass* viewClass)
{
    CRect rc(0, 0, 0, 0);
    if (CWnd* area = page->GetDlgItem(areaId)) {
        area->GetWindowRect(&rc);
        // Child windows are placed in the parent's client coordinates, while GetWindowRect gives
        // screen coordinates.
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

bool HostNewDocument(CWnd* page, UINT areaId, const char* docClass, const char* frameClass, CFrameWnd*& frame,
                     CDocument*& doc)
{
    auto* madeDoc = CreateObjectOfClass<CDocument>(docClass);
    if (!madeDoc) return false;
    auto* madeFrame = CreateObjectOfClass<CFrameWnd>(frameClass);
    if (!madeFrame) {
        // There is no frame to take the document over, so it is freed here.
        delete madeDoc;
        return false;
    }
    // The document is nobody's until the frame's views take it.
    if (!CreateChildFrame(page, areaId, madeFrame, madeDoc)) return false;
    frame = madeFrame;
    doc = madeDoc;
    return doc->OnNewDocument();
}

void DeleteUnviewedDocument(CDocument*& doc)
{
    // Views still there release the document as they go.
    if (doc && !doc->GetFirstViewPosition()) delete doc;
    doc = nullptr;
}
