/*
 * Lets the wizard groups find their parts by walking the member list and testing runtime types, so
 * no group needs fixed pointers to its windows. The searches return the first match, or null when
 * there is none, and callers have to check for that.
 */
#include "templates/SelGroupBase.h"

#include "core/XmlHelpers.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLProgressCtrl.h"
#include "ui/XMLRadioButton.h"
#include "ui/XMLScrollView.h"
#include "ui/XMLScrollViewFrame.h"
#include "ui/XMLToolbar.h"

IMPLEMENT_DYNAMIC(CSelGroupBase, CXMLGroupWnd)

CXMLScrollView* CSelGroupBase::GetSelectionView() const
{
    // The first frame decides, even if it holds no view.
    for (CObject* m : m_members)
        if (auto* frame = dynamic_cast<CXMLScrollViewFrame*>(m)) return frame->GetView();
    return nullptr;
}

CXMLProgressCtrl* CSelGroupBase::GetProgressCtrl() const
{
    for (CObject* m : m_members)
        if (auto* p = dynamic_cast<CXMLProgressCtrl*>(m)) return p;
    // Second pass, for a control nested in a skinned member; only direct children are looked at.
    for (CObject* m : m_members)
        if (auto* w = dynamic_cast<CXMLDibWnd*>(m); w && w->GetSafeHwnd())
            for (CWnd* c = w->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
                if (auto* p = dynamic_cast<CXMLProgressCtrl*>(c)) return p;
    return nullptr;
}

CXMLDibWnd* CSelGroupBase::memberOfClass(const char* lpszClass) const
{
    for (CObject* m : m_members)
        if (auto* w = dynamic_cast<CXMLDibWnd*>(m))
            if (IXMLElement* e = w->GetXMLNode()) {
                CString cls;
                XmlGetStringAttribute(e, "class", cls);
                // The class name from the skin is compared without regard to case.
                if (cls.CompareNoCase(lpszClass) == 0) return w;
            }
    return nullptr;
}

CXMLDibWnd* CSelGroupBase::GetCategWnd() const { return memberOfClass("categwnd"); }
CXMLDibWnd* CSelGroupBase::GetObjectFrame() const { return memberOfClass("objListWnd"); }

CXMLToolbar* CSelGroupBase::GetToolbar() const
{
    for (CObject* m : m_members)
        if (auto* t = dynamic_cast<CXMLToolbar*>(m)) return t;
    return nullptr;
}

CXMLToolbar* CSelGroupBase::GetToolbarById(int nId) const
{
    for (CObject* m : m_members)
        if (auto* t = dynamic_cast<CXMLToolbar*>(m); t && t->GetSafeHwnd() && t->GetDlgCtrlID() == nId) return t;
    return nullptr;
}

void CSelGroupBase::SelectRadio(CWnd* pButton)
{
    // A button already checked is left alone, so repeated idle updates cause no repainting.
    if (auto* radio = dynamic_cast<CXMLRadioButton*>(pButton); radio && !radio->GetCheck()) {
        radio->Select();
        radio->Invalidate(FALSE);
    }
}
