#include "editor/EditTplProjGroupWnd.h"

#include "editor/TemplatesView.h"
#include "ui/XMLScrollViewFrame.h"

IMPLEMENT_DYNAMIC(CEditTplProjGroupWnd, CXMLGroupWnd)

CTemplatesView* CEditTplProjGroupWnd::GetTemplatesView() const
{
    for (CObject* member : m_members) {
        if (auto* view = dynamic_cast<CTemplatesView*>(member)) return view;
        if (auto* frame = dynamic_cast<CXMLScrollViewFrame*>(member))
            if (auto* view = dynamic_cast<CTemplatesView*>(frame->GetView())) return view;
    }
    return nullptr;
}

namespace {

CEditTplProjGroupWnd::MainGroupLookup g_mainGroupLookup = nullptr;

} // namespace

void CEditTplProjGroupWnd::SetMainGroupLookup(MainGroupLookup fn) { g_mainGroupLookup = fn; }

CEditTplProjGroupWnd* CEditTplProjGroupWnd::GetMainGroup() { return g_mainGroupLookup ? g_mainGroupLookup() : nullptr; }

CTemplatesView* CEditTplProjGroupWnd::GetMainTemplatesView()
{
    CEditTplProjGroupWnd* group = GetMainGroup();
    return group ? group->GetTemplatesView() : nullptr;
}
