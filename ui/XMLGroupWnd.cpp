#include "ui/XMLGroupWnd.h"

#include "core/XmlHelpers.h"
#include "ui/XMLAniButton.h"
#include "ui/XMLBitmapButton.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLProgressCtrl.h"
#include "ui/XMLScrollView.h"
#include "ui/XMLRadioGroupWnd.h"

IMPLEMENT_DYNAMIC(CXMLGroupWnd, CObject)

namespace {
// The members beside the skinned windows that a group shows and hides.
bool isShownKind(const CObject* p)
{
    return p->IsKindOf(RUNTIME_CLASS(CXMLScrollView)) || p->IsKindOf(RUNTIME_CLASS(CXMLBitmapButton)) ||
           p->IsKindOf(RUNTIME_CLASS(CXMLAniButton)) || p->IsKindOf(RUNTIME_CLASS(CXMLProgressCtrl));
}
} // namespace

CXMLGroupWnd::~CXMLGroupWnd() = default;

void CXMLGroupWnd::SetElement(IXMLElement* pElement)
{
    if (m_pElement.get() != pElement) m_pElement.reset(pElement);
}

bool CXMLGroupWnd::Build()
{
    if (m_bBuilt) return true;
    bool visible = false;
    if (m_pElement) XmlGetBoolAttribute(m_pElement, "visible", visible);
    if (m_pOwner)
        XmlForEachChild(m_pElement, [&](IXMLElement* e) {
            CObject* made = m_pOwner->CreateChild(e, true);
            if (!made) return;
            if (auto* g = DYNAMIC_DOWNCAST(CXMLGroupWnd, made))
                g->ShowGroup(visible);
            else if (auto* w = dynamic_cast<CWnd*>(made))
                w->ShowWindow(visible ? SW_SHOW : SW_HIDE);
            m_members.push_back(made);
        });
    m_bBuilt = true;
    if (m_pOwner && m_pOwner->GetSafeHwnd()) {
        RECT rc;
        m_pOwner->GetClientRect(&rc);
        m_pOwner->LayoutChildren(rc.right - rc.left, rc.bottom - rc.top);
    }
    return true;
}

void CXMLGroupWnd::ShowGroup(bool bShow)
{
    if (bShow && !m_bBuilt) Build();
    for (CObject* m : m_members) {
        if (auto* radio = DYNAMIC_DOWNCAST(CXMLRadioGroupWnd, m))
            radio->ShowGroup(bShow);
        else if (auto* skinned = DYNAMIC_DOWNCAST(CXMLDibWnd, m))
            skinned->Show(bShow);
        else if (isShownKind(m))
            static_cast<CWnd*>(m)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
    m_bVisible = bShow;
}
