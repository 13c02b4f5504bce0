#include "ui/XMLRadioGroupWnd.h"

#include "ui/XMLAniButton.h"
#include "ui/XMLRadioButton.h"

IMPLEMENT_DYNAMIC(CXMLRadioGroupWnd, CXMLGroupWnd)

namespace {
// Plain radio buttons are unchecked only when checked, animated ones always.
void check(CObject* p, bool bCheck)
{
    if (auto* ani = dynamic_cast<CXMLAniRadioButton*>(p)) {
        ani->SetChecked(bCheck ? 1 : 0);
        ani->Invalidate();
    } else if (auto* radio = dynamic_cast<CXMLRadioButton*>(p); radio && (bCheck || radio->GetCheck())) {
        radio->SetCheck(bCheck ? 1 : 0);
        radio->Invalidate();
    }
}
} // namespace

void CXMLRadioGroupWnd::TellMemberItsGroup(CWnd* pMember, CXMLRadioGroupWnd* pGroup)
{
    if (auto* ani = dynamic_cast<CXMLAniRadioButton*>(pMember))
        ani->SetGroup(pGroup);
    else if (auto* radio = dynamic_cast<CXMLRadioButton*>(pMember))
        radio->SetGroup(pGroup);
}

void CXMLRadioGroupWnd::Select(CObject* pMember)
{
    if (!pMember) return;
    for (CObject* m : m_members)
        if (m != pMember) check(m, false);
    check(pMember, true);
}
